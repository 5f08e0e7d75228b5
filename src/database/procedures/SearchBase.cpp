#include "database/procedures/SearchBase.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/TrigramIndex.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// Where the rows of one source come from. Every member is an SQL expression over the source's
// alias D (our own constants); type may be an expression when one table holds two kinds.
struct Source
{
    QList<int> kinds;        // the metric kinds the source writes
    QList<int> historyTypes; // the types its save paths record in KP_HISTORIA
    QString type;
    QString dotyczy;
    QString from;
    QString where;
    QString id;
    QString date; // ISO text, "yyyy-mm-dd..."
    QString dateTo;
    QString number;
    QString ownerId;
    QString ownerType;
    QString ownerName;
    QString net;
    QString vat;
    QString value;
    QStringList words; // the metric's pieces, joined by blanks where present
};

QString isoDay(const QString& column)
{
    return QStringLiteral("substr(%1, 1, 10)").arg(column);
}

// "dd.mm.yyyy" of an ISO date.
QString shownDay(const QString& column)
{
    return QStringLiteral("substr(%1, 9, 2) || '.' || substr(%1, 6, 2) || '.' || substr(%1, 1, 4)").arg(column);
}

QString companyName(const QString& id)
{
    return QStringLiteral("(select F.NAZWA from FIRMA F where F.ID_FIRMY = %1)").arg(id);
}

QString partnerName(const QString& id)
{
    return QStringLiteral("(select trim(P.NAZWISKO || ' ' || P.IMIE_1) from KP_UDZIALOWIEC P where P.ID = %1)").arg(id);
}

// A labelled piece of the metric: empty when the value is.
QString labelled(const QString& label, const QString& value)
{
    return QStringLiteral("coalesce('%1 ' || nullif(trim(%2), ''), '')").arg(label, value);
}

QString plain(const QString& value)
{
    return QStringLiteral("coalesce(trim(%1), '')").arg(value);
}

QString amount(const QString& label, const QString& value)
{
    return QStringLiteral("coalesce('%1 ' || KP_KwotaTekst(%2), '')").arg(label, value);
}

const QString kEntryDate = QStringLiteral("D.DATA_ZAPISU");
// A kind without such an amount: typed, so the server knows the column's type.
const QString kNoAmount = QStringLiteral("cast(null as numeric(15,2))");
const QString kEntryValue =
    QStringLiteral("case when D.WARTOSC_NETTO is null and D.WARTOSC_VAT is null then D.KWOTA_ZAPISU "
                   "else coalesce(D.WARTOSC_NETTO, 0) + coalesce(D.WARTOSC_VAT, 0) end");

const std::vector<Source>& sources()
{
    static const std::vector<Source> list = [] {
        std::vector<Source> s;
        // Ledger entries (a ledger column) and entries kept only in VAT registers; the child VAT
        // positions of an entry are part of their parent.
        s.push_back({.kinds = {8, 6},
                     .historyTypes = {8, 102},
                     .type = QStringLiteral("case when coalesce(D.KOLUMNA, 0) > 0 then 8 else 6 end"),
                     .dotyczy = QStringLiteral("case when coalesce(D.KOLUMNA, 0) > 0 then 'Zapis księgowy' "
                                               "else 'Zapis w rejestrze VAT' end"),
                     .from = QStringLiteral("KP_ZAPIS D"),
                     .where = QStringLiteral("D.IDDokumentuNadrzednego = 0"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(kEntryDate),
                     .dateTo = isoDay(QStringLiteral("D.DATA_WYSTAWIENIA_FAKTURY")),
                     .number = QStringLiteral("D.NR_DOKUMENTU"),
                     .ownerId = QStringLiteral("abs(D.ID_FIRMY)"),
                     .ownerType = QStringLiteral("1"),
                     .ownerName = companyName(QStringLiteral("abs(D.ID_FIRMY)")),
                     .net = QStringLiteral("coalesce(D.WARTOSC_NETTO, D.KWOTA_ZAPISU)"),
                     .vat = QStringLiteral("D.WARTOSC_VAT"),
                     .value = kEntryValue,
                     .words = {QStringLiteral("case when coalesce(D.KOLUMNA, 0) > 0 then 'zapis księgowy' "
                                              "else 'zapis w rejestrze VAT' end"),
                               labelled(QStringLiteral("nr"), QStringLiteral("D.NR_DOKUMENTU")),
                               labelled(QStringLiteral("z dnia"), shownDay(kEntryDate)),
                               labelled(QStringLiteral("kontrahent"), QStringLiteral("D.KONTRAHENT_NAZWA")),
                               labelled(QStringLiteral("NIP"), QStringLiteral("D.KONTRAHENT_NIP")),
                               plain(QStringLiteral("D.OPIS_ZDARZENIA")), plain(QStringLiteral("D.UWAGI")),
                               plain(QStringLiteral("D.UWAGIVAT")),
                               amount(QStringLiteral("netto"), QStringLiteral("coalesce(D.WARTOSC_NETTO, D.KWOTA_ZAPISU)")),
                               amount(QStringLiteral("VAT"), QStringLiteral("D.WARTOSC_VAT")),
                               amount(QStringLiteral("wartość"), kEntryValue)}});
        s.push_back({.kinds = {23},
                     .historyTypes = {23},
                     .type = QStringLiteral("23"),
                     .dotyczy = QStringLiteral("'Dowód wewnętrzny'"),
                     .from = QStringLiteral("KP_DOWOD_WEWNETRZNY D"),
                     .where = QStringLiteral("1 = 1"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(QStringLiteral("D.Data")),
                     .dateTo = QStringLiteral("null"),
                     .number = QStringLiteral("D.Numer"),
                     .ownerId = QStringLiteral("D.ID_Firmy"),
                     .ownerType = QStringLiteral("1"),
                     .ownerName = companyName(QStringLiteral("D.ID_Firmy")),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = QStringLiteral("D.Kwota"),
                     .words = {QStringLiteral("'dowód wewnętrzny'"), labelled(QStringLiteral("nr"), QStringLiteral("D.Numer")),
                               labelled(QStringLiteral("z dnia"), shownDay(QStringLiteral("D.Data"))),
                               labelled(QStringLiteral("kontrahent"), QStringLiteral("D.Kontrahent_Nazwa")),
                               labelled(QStringLiteral("NIP"), QStringLiteral("D.Kontrahent_Nip")),
                               plain(QStringLiteral("D.Nazwa")), plain(QStringLiteral("D.Opis1")),
                               plain(QStringLiteral("D.Opis2")), amount(QStringLiteral("wartość"), QStringLiteral("D.Kwota"))}});
        s.push_back({.kinds = {28},
                     .historyTypes = {28},
                     .type = QStringLiteral("28"),
                     .dotyczy = QStringLiteral("'Pozycja ewidencji PIT'"),
                     .from = QStringLiteral("KP_POZYCJA_EWIDENCJI D"),
                     .where = QStringLiteral("1 = 1"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(QStringLiteral("D.DATA")),
                     .dateTo = isoDay(QStringLiteral("D.DATA_ODLICZENIA")),
                     .number = QStringLiteral("null"),
                     .ownerId = QStringLiteral("D.ID_UDZIALOWCA"),
                     .ownerType = QStringLiteral("-1"),
                     .ownerName = partnerName(QStringLiteral("D.ID_UDZIALOWCA")),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = QStringLiteral("D.KWOTA"),
                     .words = {QStringLiteral("'pozycja ewidencji PIT'"),
                               labelled(QStringLiteral("z dnia"), shownDay(QStringLiteral("D.DATA"))),
                               plain(QStringLiteral("D.OPIS")), amount(QStringLiteral("kwota"), QStringLiteral("D.KWOTA"))}});
        s.push_back({.kinds = {30},
                     .historyTypes = {30},
                     .type = QStringLiteral("30"),
                     .dotyczy = QStringLiteral("'Deklaracja podatkowa'"),
                     .from = QStringLiteral("KP_DEKLARACJA D"),
                     .where = QStringLiteral("1 = 1"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(QStringLiteral("D.MIESIAC_ROK")),
                     .dateTo = isoDay(QStringLiteral("D.Data_Do")),
                     .number = QStringLiteral("D.Nazwa"),
                     .ownerId = QStringLiteral("D.ID_UDZIALOWCA"),
                     .ownerType = QStringLiteral("case when D.UdzialowiecFirma = -1 then -1 else 1 end"),
                     .ownerName = QStringLiteral("case when D.UdzialowiecFirma = -1 then %1 else %2 end")
                                      .arg(partnerName(QStringLiteral("D.ID_UDZIALOWCA")),
                                           companyName(QStringLiteral("D.ID_UDZIALOWCA"))),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = kNoAmount,
                     .words = {QStringLiteral("'deklaracja'"), plain(QStringLiteral("D.Nazwa")),
                               labelled(QStringLiteral("za okres od"), shownDay(QStringLiteral("D.MIESIAC_ROK"))),
                               labelled(QStringLiteral("podatnik"), QStringLiteral("D.Podatnik")),
                               labelled(QStringLiteral("NIP"), QStringLiteral("D.NIP")),
                               plain(QStringLiteral("D.Komentarz"))}});
        s.push_back({.kinds = {31},
                     .historyTypes = {31},
                     .type = QStringLiteral("31"),
                     .dotyczy = QStringLiteral("'Środek trwały'"),
                     .from = QStringLiteral("KP_SRODEK_TRWALY D"),
                     .where = QStringLiteral("1 = 1"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(QStringLiteral("D.DATA_PRZYJECIA")),
                     .dateTo = isoDay(QStringLiteral("D.DATA_NABYCIA")),
                     .number = QStringLiteral("D.NR_INWENTARZOWY"),
                     .ownerId = QStringLiteral("D.ID_FIRMY"),
                     .ownerType = QStringLiteral("1"),
                     .ownerName = companyName(QStringLiteral("D.ID_FIRMY")),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = QStringLiteral("D.WARTOSC_PRZYJECIA"),
                     .words = {QStringLiteral("'środek trwały'"), plain(QStringLiteral("D.NAZWA")),
                               labelled(QStringLiteral("nr inw."), QStringLiteral("D.NR_INWENTARZOWY")),
                               labelled(QStringLiteral("przyjęty"), shownDay(QStringLiteral("D.DATA_PRZYJECIA"))),
                               labelled(QStringLiteral("KŚT"), QStringLiteral("D.KOD_KST")),
                               labelled(QStringLiteral("dokument nabycia"), QStringLiteral("D.NR_DOKUMENTU_NABYCIA")),
                               plain(QStringLiteral("D.UWAGI")),
                               amount(QStringLiteral("wartość"), QStringLiteral("D.WARTOSC_PRZYJECIA"))}});
        s.push_back({.kinds = {36},
                     .historyTypes = {36},
                     .type = QStringLiteral("36"),
                     .dotyczy = QStringLiteral("'Dokument finansowy'"),
                     .from = QStringLiteral("KP_DOKUMENT_FINANSOWY D"),
                     .where = QStringLiteral("1 = 1"),
                     .id = QStringLiteral("D.ID_Dokumentu_Finansowego"),
                     .date = isoDay(QStringLiteral("D.Data")),
                     .dateTo = QStringLiteral("null"),
                     .number = QStringLiteral("D.Numer"),
                     .ownerId = QStringLiteral("D.ID_Firmy"),
                     .ownerType = QStringLiteral("1"),
                     .ownerName = companyName(QStringLiteral("D.ID_Firmy")),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = QStringLiteral("D.Kwota"),
                     .words = {QStringLiteral("'dokument finansowy'"), labelled(QStringLiteral("nr"), QStringLiteral("D.Numer")),
                               labelled(QStringLiteral("z dnia"), shownDay(QStringLiteral("D.Data"))),
                               labelled(QStringLiteral("płatnik"), QStringLiteral("D.Nazwa_Platnika")),
                               plain(QStringLiteral("D.Tytulem")), plain(QStringLiteral("D.Opis")),
                               amount(QStringLiteral("kwota"), QStringLiteral("D.Kwota"))}});
        s.push_back({.kinds = {49},
                     .historyTypes = {49},
                     .type = QStringLiteral("49"),
                     .dotyczy = QStringLiteral("'Umowa cywilnoprawna'"),
                     .from = QStringLiteral("KP_UMOWA D"),
                     .where = QStringLiteral("1 = 1"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(QStringLiteral("D.DATA_UMOWY")),
                     .dateTo = isoDay(QStringLiteral("D.OKRES_DO")),
                     .number = QStringLiteral("D.NUMER"),
                     .ownerId = QStringLiteral("D.ID_FIRMY"),
                     .ownerType = QStringLiteral("1"),
                     .ownerName = companyName(QStringLiteral("D.ID_FIRMY")),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = QStringLiteral("D.KWOTA"),
                     .words = {QStringLiteral("'umowa'"), labelled(QStringLiteral("nr"), QStringLiteral("D.NUMER")),
                               labelled(QStringLiteral("z dnia"), shownDay(QStringLiteral("D.DATA_UMOWY"))),
                               plain(QStringLiteral("substr(D.TRESC, 1, 1000)")),
                               amount(QStringLiteral("kwota"), QStringLiteral("D.KWOTA"))}});
        s.push_back({.kinds = {121},
                     .historyTypes = {121},
                     .type = QStringLiteral("121"),
                     .dotyczy = QStringLiteral("'Rachunek umowy'"),
                     .from = QStringLiteral("KP_POZYCJA_LISTY_PLAC D join KP_UMOWA U on U.ID = D.ID_NAGLOWKA"),
                     .where = QStringLiteral("D.TYP_NAGLOWKA = 2"),
                     .id = QStringLiteral("D.ID"),
                     .date = isoDay(QStringLiteral("D.RACHUNEK_DATA")),
                     .dateTo = QStringLiteral("null"),
                     .number = QStringLiteral("D.RACHUNEK_NUMER"),
                     .ownerId = QStringLiteral("U.ID_FIRMY"),
                     .ownerType = QStringLiteral("1"),
                     .ownerName = companyName(QStringLiteral("U.ID_FIRMY")),
                     .net = kNoAmount,
                     .vat = kNoAmount,
                     .value = QStringLiteral("D.BRUTTO"),
                     .words = {QStringLiteral("'rachunek'"), labelled(QStringLiteral("nr"), QStringLiteral("D.RACHUNEK_NUMER")),
                               labelled(QStringLiteral("z dnia"), shownDay(QStringLiteral("D.RACHUNEK_DATA"))),
                               labelled(QStringLiteral("do umowy nr"), QStringLiteral("U.NUMER")),
                               amount(QStringLiteral("brutto"), QStringLiteral("D.BRUTTO"))}});
        return s;
    }();
    return list;
}

const Source* sourceOfKind(int type)
{
    for (const Source& s : sources())
        if (s.kinds.contains(type)) return &s;
    return nullptr;
}

const Source* sourceOfHistory(int historyType)
{
    for (const Source& s : sources())
        if (s.historyTypes.contains(historyType)) return &s;
    return nullptr;
}

const QString kColumns = QStringLiteral(
    "IDOryginalu, IDTypu, Dotyczy, Numer, DataOd, DataDo, DataOd_Txt, Uzytkownik, IDUzytkownika, IDWlasciciela, "
    "TypWlasciciela, NazwaWlasciciela, KwotaN, KwotaV, KwotaZ, Metryka, MetrykaNorm, DataModyfikacji");

// The columns of kColumns over the rows of innerRows as M.
const QString kOuterColumns = QStringLiteral(
    "M.IDOryginalu, M.IDTypu, M.Dotyczy, M.Numer, M.DataOd, M.DataDo, replace(M.DataOd, '-', ''), "
    "(select U.NAZWA from KP_UZYTKOWNIK U where U.ID = M.IDUzytkownika), M.IDUzytkownika, M.IDWlasciciela, "
    "M.TypWlasciciela, M.NazwaWlasciciela, M.KwotaN, M.KwotaV, M.KwotaZ, M.Metryka, "
    "KP_MetrykaNorm(M.Metryka), "
    "cast(:teraz as varchar(23))");

// The rows of the source that meet the condition with their metric. The saver is the user bound
// as :uzytkownik when the caller knows it (a save), else the user of the document's newest
// history row (a rebuild).
QString innerRows(const Source& s, const QString& condition, bool boundSaver)
{
    QString saverId = QStringLiteral("cast(:uzytkownik as integer)");
    if (!boundSaver) {
        QStringList types;
        for (int t : s.historyTypes)
            types << QString::number(t);
        // The newest row by its key, found as the greatest key: "order by ... limit 1" over the
        // rows of two types sorted them at every document.
        saverId = QStringLiteral(
                      "(select H.IDUzytkownika from KP_HISTORIA H where H.ID = (select max(N.ID) from KP_HISTORIA N "
                      "where N.IDTypu in (%1) and N.IDOryginalu = %2))")
                      .arg(types.join(u','), s.id);
    }
    // The pieces joined by blanks in one format() call (every piece is text, none null): a chain of
    // "||" made and copied a longer text at each piece, about a third of a rebuilt row's work.
    QStringList placeholders;
    for (qsizetype i = 0; i < s.words.size(); ++i)
        placeholders << QStringLiteral("%s");
    const QString metric =
        QStringLiteral("format('%1', %2)").arg(placeholders.join(u' '), s.words.join(QStringLiteral(", ")));
    return QStringLiteral(
               "select %1 as IDOryginalu, %2 as IDTypu, %3 as Dotyczy, %4 as Numer, %5 as DataOd, "
               "%6 as DataDo, %7 as IDUzytkownika, "
               "%8 as IDWlasciciela, %9 as TypWlasciciela, %10 as NazwaWlasciciela, %11 as KwotaN, "
               "%12 as KwotaV, %13 as KwotaZ, substr(%14, 1, 4000) as Metryka from %15 where %16 and %17")
        .arg(s.id, s.type, s.dotyczy, s.number, s.date, s.dateTo, saverId, s.ownerId, s.ownerType)
        .arg(s.ownerName, s.net, s.vat, s.value, metric, s.from, s.where, condition);
}

// The source's rows are read in a subquery the engines keep apart from the outer select (its
// OFFSET; SQLite takes an OFFSET only after a LIMIT, and a limit no table reaches is one both
// engines accept): merged into it, the metric's expression would be put in both places that read
// M.Metryka, and every rebuilt row made its metric, with its three amounts, twice.
QString selectRows(const Source& s, const QString& condition)
{
    return QStringLiteral("select %1 from (%2 limit 2147483647 offset 0) M where 1 = 1")
        .arg(kOuterColumns, innerRows(s, condition, false));
}

// The upsert of one document's row, made once per source: every save runs the same prepared text.
const QString& documentUpsertSql(const Source& source)
{
    static const std::vector<QString> made = [] {
        QStringList updates;
        for (const QString& column : kColumns.split(QStringLiteral(", ")))
            if (column != QLatin1String("IDOryginalu") && column != QLatin1String("IDTypu"))
                updates << QStringLiteral("%1 = excluded.%1").arg(column);
        std::vector<QString> texts;
        // The metric, used twice, is made once: the document's row is read in a subquery the engines
        // keep apart from the insert (its OFFSET), read as it is made, where merged into the insert
        // it would put the metric's expression in both places. (A materialized CTE did the same
        // through a temporary table of its own, made at every save, besides the one an insert into
        // a table with triggers fills on SQLite.) The key makes it one row at most.
        for (const Source& s : sources())
            texts.push_back(
                QStringLiteral("insert into KP_HISTORIA_2 (%2) select %3 from (%1 limit 1 offset 0) M "
                               "where 1 = 1 on conflict (IDTypu, IDOryginalu) do update set %4")
                    .arg(innerRows(s, QStringLiteral("%1 = :id").arg(s.id), true), kColumns, kOuterColumns,
                         updates.join(QStringLiteral(", "))));
        return texts;
    }();
    return made[std::size_t(&source - sources().data())];
}

// The kind's documents dated from the start on (a kind sharing its table with another is
// narrowed to its own rows).
QString kindCondition(const Source& s)
{
    QString condition = QStringLiteral("%1 >= :od").arg(s.date);
    if (s.kinds.size() > 1) condition += QStringLiteral(" and (%1) = :typ").arg(s.type);
    return condition;
}

QVariantMap kindParams(const Source& s, int type, const QDate& start)
{
    QVariantMap params{{QStringLiteral("od"), start.toString(Qt::ISODate)}};
    if (s.kinds.size() > 1) params.insert(QStringLiteral("typ"), type);
    return params;
}

const Source& requireKind(int type)
{
    const Source* s = sourceOfKind(type);
    if (!s) throw Exception(QStringLiteral("Nieobsługiwany rodzaj obiektu %1 w bazie wyszukiwania.").arg(type));
    return *s;
}

// The letter a Polish letter of either case is written as in a normalised metric ('\0' for any
// other character).
char polishBase(char16_t u)
{
    switch (u) {
    case u'ą': case u'Ą': return 'a';
    case u'ć': case u'Ć': return 'c';
    case u'ę': case u'Ę': return 'e';
    case u'ł': case u'Ł': return 'l';
    case u'ń': case u'Ń': return 'n';
    case u'ó': case u'Ó': return 'o';
    case u'ś': case u'Ś': return 's';
    case u'ź': case u'Ź': case u'ż': case u'Ż': return 'z';
    default: return '\0';
    }
}

// The amount's text as AmountText writes it, appended; false for an amount beyond those a column
// holds (15 digits, two of them decimals), left to the general formatting. Within them the whole
// cents are written as digits: the same text as the number formatted with two decimals, at a
// fraction of the cost (a save writes three amounts).
bool appendAmountText(double amount, std::string& out)
{
    const double cents = std::round(amount * 100.0);
    if (!(std::abs(cents) < 1e15)) return false;
    const qint64 whole = qint64(cents);
    const qint64 magnitude = whole < 0 ? -whole : whole;
    const int rest = int(magnitude % 100);
    if (whole < 0) out += '-';
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, magnitude / 100);
    out.append(digits, written.ptr);
    out += '.';
    out += char('0' + rest / 10);
    out += char('0' + rest % 10);
    return true;
}

QVariant normalizeMetric(const QVariantList& args)
{
    if (args.isEmpty() || args.first().isNull()) return {};
    return NormalizeMetric(args.first().toString());
}

// KP_MetrykaNorm over the stored UTF-8 text itself (every rebuilt and saved row calls it): ASCII
// and Polish letters, each of them two bytes, mapped as NormalizeMetric maps them; a text holding
// any other character is left to it.
db::SqlUtf8Result normalizeMetricUtf8(const db::SqlArgument& argument, std::string& out)
{
    if (argument.kind == db::SqlArgument::Kind::Null) return db::SqlUtf8Result::Null;
    if (argument.kind != db::SqlArgument::Kind::Text) return db::SqlUtf8Result::Declined;
    const std::string_view text = argument.text;
    out.resize(text.size()); // never longer: a Polish letter's two bytes become one
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out[written++] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        // The Polish letters lie between U+00C0 and U+017F: a lead byte 0xC3..0xC5.
        const bool twoBytes = c >= 0xC3 && c <= 0xC5 && i + 1 < text.size() &&
                              (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        const char base =
            twoBytes ? polishBase(char16_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F)))
                     : '\0';
        if (!base) return db::SqlUtf8Result::Declined;
        out[written++] = base;
        ++i;
    }
    out.resize(written);
    return db::SqlUtf8Result::Text;
}

QVariant amountTextFunction(const QVariantList& args)
{
    if (args.isEmpty() || args.first().isNull()) return {};
    bool ok = false;
    const double value = args.first().toDouble(&ok);
    if (!ok) return {};
    return AmountText(value);
}

// KP_KwotaTekst of a stored number, written straight as UTF-8; a text or an amount beyond a
// column's is left to amountTextFunction.
db::SqlUtf8Result amountTextUtf8(const db::SqlArgument& argument, std::string& out)
{
    double value = 0;
    switch (argument.kind) {
    case db::SqlArgument::Kind::Null:
        return db::SqlUtf8Result::Null;
    case db::SqlArgument::Kind::Integer:
        value = double(argument.integer);
        break;
    case db::SqlArgument::Kind::Real:
        value = argument.real;
        break;
    default:
        return db::SqlUtf8Result::Declined;
    }
    return appendAmountText(value, out) ? db::SqlUtf8Result::Text : db::SqlUtf8Result::Declined;
}

void catchUpMetricIndex(TADOConnection& connection, int waiting)
{
    db::CatchUpTrigramIndex(connection, QStringLiteral("IX_Metryka"), QStringLiteral("KP_HISTORIA_2"),
                            QStringLiteral("MetrykaNorm"), QStringLiteral("ID"), waiting);
}

void metrykaObiektow(db::ProcedureCall& call)
{
    const int type = int(call.IntArg(QStringLiteral("@IDTypu")));
    const QString text = call.Arg(QStringLiteral("@DataOd")).toString().trimmed();
    const QDate start = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        throw Exception(QStringLiteral("Niepoprawna data początkowa metryk: %1.").arg(text));
    call.ReturnValue = CreateKindMetrics(call.Connection, type, start);
    catchUpMetricIndex(call.Connection, 1);
}

} // namespace

const QList<int>& MetricKinds()
{
    static const QList<int> kinds{8, 6, 23, 28, 31, 30, 36, 49, 121};
    return kinds;
}

QString NormalizeMetric(const QString& text)
{
    // A metric is ASCII and Polish letters, nearly always: lowered and stripped here letter by
    // letter (a rebuild normalises every row's metric; the lowering of the whole text through
    // Unicode's tables cost ten times as much). Any other letter takes the general way.
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
            continue;
        }
        const char base = polishBase(u);
        if (!base) {
            result = text.toLower();
            for (QChar& lowered : result) {
                if (lowered.unicode() < 0x80) continue;
                if (const char polish = polishBase(lowered.unicode())) lowered = QLatin1Char(polish);
            }
            return result;
        }
        *out++ = QLatin1Char(base);
    }
    return result;
}

QString AmountText(double amount)
{
    std::string digits;
    if (appendAmountText(amount, digits)) return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    const double rounded = std::round(amount * 100.0) / 100.0;
    const QString text = QString::number(rounded, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

bool DescribesDocument(int historyType)
{
    return sourceOfHistory(historyType) != nullptr;
}

void WriteDocumentMetric(TADOConnection& connection, int historyType, qint64 documentId,
                         const QVariant& saver)
{
    const Source* s = sourceOfHistory(historyType);
    if (!s) return;
    connection.Exec(documentUpsertSql(*s),
                    {{QStringLiteral("id"), documentId},
                     {QStringLiteral("uzytkownik"), saver},
                     {QStringLiteral("teraz"), QVariant::fromValue(TDateTime::Now())}});
    // The index takes the saved rows a batch at a time: one save in so many pays for the batch.
    // How many rows wait is asked every so many saves of this program only: the count costs
    // about a tenth of a save. A search brings the index up to the table whatever waits.
    constexpr int kSavesPerBatch = 256;
    constexpr int kSavesPerCount = 16;
    static std::atomic<int> saves{0};
    if (saves.fetch_add(1) % kSavesPerCount == kSavesPerCount - 1) catchUpMetricIndex(connection, kSavesPerBatch);
}

int DeleteKindMetrics(TADOConnection& connection, int type, const QDate& start)
{
    const Source& s = requireKind(type);
    QVariantMap params = kindParams(s, type, start);
    params.insert(QStringLiteral("rodzaj"), type);
    return connection.Exec(QStringLiteral("delete from KP_HISTORIA_2 where IDTypu = :rodzaj and IDOryginalu in "
                                          "(select %1 from %2 where %3 and %4)")
                               .arg(s.id, s.from, s.where, kindCondition(s)),
                           params);
}

QString KindInsertSql(int type)
{
    const Source& s = requireKind(type);
    return QStringLiteral("insert into KP_HISTORIA_2 (%1) %2").arg(kColumns, selectRows(s, kindCondition(s)));
}

int CreateKindMetrics(TADOConnection& connection, int type, const QDate& start)
{
    QVariantMap params = kindParams(requireKind(type), type, start);
    params.insert(QStringLiteral("teraz"), QVariant::fromValue(TDateTime::Now()));
    return connection.Exec(KindInsertSql(type), params);
}

// The B-tree indexes of the base that the rebuild makes again after its rows rather than keeping
// them current row by row: its removal of a kind's rows costs about a quarter less without the
// index of the change dates, and making it again costs less than that. The unique index of the
// documents stays: the saves' upsert needs it.
constexpr const char* kRebuiltIndexes[] = {"IX_TypDataOdDataDoMetryka", "IX_KP_HISTORIA_2_DATA_ID"};

void DropSearchIndexes(TADOConnection& connection)
{
    for (const QString& sql : db::DropTrigramIndexSql(connection.dialect(), QStringLiteral("IX_Metryka"),
                                                         QStringLiteral("KP_HISTORIA_2")))
        connection.Exec(sql);
    for (const char* index : kRebuiltIndexes)
        connection.Exec(QStringLiteral("drop index if exists %1").arg(QLatin1String(index)));
}

void CreateSearchIndexes(TADOConnection& connection)
{
    // Dropped first: a run that failed before may have left either one in place.
    DropSearchIndexes(connection);
    connection.Exec(QStringLiteral("create index IX_TypDataOdDataDoMetryka on KP_HISTORIA_2 (IDTypu, DataOd, DataDo)"));
    connection.Exec(QStringLiteral("create index IX_KP_HISTORIA_2_DATA_ID on KP_HISTORIA_2 (DataModyfikacji, ID)"));
    for (const QString& sql : db::CreateTrigramIndexSql(
             connection.dialect(), QStringLiteral("IX_Metryka"), QStringLiteral("KP_HISTORIA_2"), QStringLiteral("MetrykaNorm"), QStringLiteral("ID")))
        connection.Exec(sql);
}

void CatchUpSearchIndex(TADOConnection& connection)
{
    catchUpMetricIndex(connection, 1);
}

void RegisterSearchBaseProcedures()
{
    db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_MetrykaNorm"),
         .argumentCount = 1,
         .body = normalizeMetric,
         .serverDefinition = QStringLiteral(
             "create or replace function KP_MetrykaNorm(s text) returns text language sql immutable as $$ "
             "select translate(lower(s), 'ĄĆĘŁŃÓŚŹŻąćęłńóśźż', 'acelnoszzacelnoszz') $$"),
         .utf8Body = normalizeMetricUtf8});
    db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_KwotaTekst"),
         .argumentCount = 1,
         .body = amountTextFunction,
         .serverDefinition = QStringLiteral(
             "create or replace function KP_KwotaTekst(x numeric) returns text language sql immutable as $$ "
             "select to_char(round(x, 2), 'FM999999999999990.00') $$"),
         .utf8Body = amountTextUtf8});
    db::RegisterProcedure({QStringLiteral("KP_MetrykaObiektow"),
                           {QStringLiteral("@IDTypu"), QStringLiteral("@DataOd")},
                           metrykaObiektow});
}

} // namespace dormo::database
