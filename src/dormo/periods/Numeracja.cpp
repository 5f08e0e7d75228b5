#include "dormo/periods/Numeracja.h"

#include <iterator>
#include <optional>
#include <vector>

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/periods/Informacja.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& numeracjaConnection()
{
    if (!DataM || !DataM->MaxValuesConnection)
        throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->MaxValuesConnection;
}

// One statement takes the number and moves the counter on: the unique key of the counter makes
// concurrent first requests meet on one row, and no reader can slip in between.
const QString numeracjaTakeNext = QStringLiteral(
    "insert into kp_numeracja (ROK, MIESIAC, NUMER, TYP, ID_FIRMY) values (:rok, :miesiac, 2, :typ, :firma) "
    "on conflict (ID_FIRMY, TYP, ROK, MIESIAC) do update set NUMER = kp_numeracja.NUMER + 1 "
    "returning NUMER - 1");

// The uniqueness statement of each kind: the table's own names, the company, the number and the
// year as a date range (an index on the number and date serves it). The document being edited is
// passed over while the rows are read.
struct NumeracjaUniqueness
{
    int kind;
    const char* sql;
};
const NumeracjaUniqueness numeracjaUniqueness[] = {
    {-1, "select ID from kp_lista_plac where id_firmy = :firma and numer = :numer "
         "and data_listy >= :od and data_listy < :do"},
    {-2, "select ID from kp_umowa where id_firmy = :firma and numer = :numer "
         "and data_umowy >= :od and data_umowy < :do"},
    {-7, "select ID from kp_zapis where id_firmy = :firma and nr_dokumentu = :numer "
         "and data_zapisu >= :od and data_zapisu < :do"},
    // The invoices of sales statements are kept with the entries they are posted in.
    {-8, "select KP_FAKTURY.ID from KP_FAKTURY, KP_ZAPIS where KP_ZAPIS.ID = KP_FAKTURY.ID_ZAPISU "
         "and KP_ZAPIS.ID_FIRMY = :firma and KP_FAKTURY.NR_DOKUMENTU = :numer and KP_ZAPIS.DATA_ZAPISU >= :od and KP_ZAPIS.DATA_ZAPISU < :do"},
    {-9, "select KP_NOTY_KORYGUJACE.ID from KP_NOTY_KORYGUJACE, KP_ZAPIS where KP_ZAPIS.ID = "
         "KP_NOTY_KORYGUJACE.ID_ZAPISU and KP_ZAPIS.ID_FIRMY = :firma and KP_NOTY_KORYGUJACE.NUMER = :numer and KP_NOTY_KORYGUJACE.DATA_WYSTAWIENIA >= :od "
         "and KP_NOTY_KORYGUJACE.DATA_WYSTAWIENIA < :do"},
    {-10, "select ID from KP_VAT_WERYFIKACJE where ID_Firmy = :firma and Numer = :numer "
          "and DataSprawdzenia >= :od and DataSprawdzenia < :do"},
};
const char* const numeracjaInternalDocuments =
    "select ID from kp_dowod_wewnetrzny where id_firmy = :firma and numer = :numer "
    "and data >= :od and data < :do";

// "yyyy-01-01", a year's first day as the database keeps dates, without a date's formatting.
QString firstDayOfYear(int year)
{
    const char16_t text[] = {char16_t(u'0' + year / 1000 % 10), char16_t(u'0' + year / 100 % 10),
                             char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10), u'-', u'0', u'1', u'-', u'0',
                             u'1'};
    return QString(reinterpret_cast<const QChar*>(text), std::size(text));
}

} // namespace

namespace Dormos {

bool PobierzUstawieniaNumeracji(int kind, QString& templateText, int sourceId)
{
    try {
        TADOConnection& connection = numeracjaConnection();
        QString prefix = TAlgoTools::GetPred(kind);
        if (kind >= 0) {
            // An internal document: a shared source follows its type's pair of the company's
            // settings, a company's own source keeps its settings in its own row.
            prefix.clear();
            auto source = connection.Query(
                QStringLiteral("select ID_FIRMY, TYP, AUTO, SZABLON from KP_ZRODLO_DW where ID = :id"),
                {{QStringLiteral("id"), sourceId}});
            if (!source || source->AtEnd()) return false;
            if (source->Value(0).toInt() == 0) prefix = TAlgoTools::GetPred(source->Value(1).toInt());
            if (prefix.isEmpty()) {
                templateText = source->Value(3).toString();
                return source->Value(2).toInt() != 0;
            }
        }
        if (prefix.isEmpty()) return false;
        // The column names come from the prefix table of our own, never from outside.
        auto rows = connection.Query(QStringLiteral("select ") + prefix + QStringLiteral("_Auto, ") + prefix +
                                         QStringLiteral("_Szablon from kp_dane_firmy where id = :id"),
                                     {{QStringLiteral("id"), TAktualnaFirma::ID}});
        if (!rows || rows->AtEnd()) return false;
        templateText = rows->Value(1).toString();
        return rows->Value(0).toInt() != 0;
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Nie udało się odczytać ustawień numeracji dokumentów: ") + e.Message +
                   QStringLiteral("\nNumer dokumentu trzeba wpisać ręcznie."));
        return false;
    }
}

int PobierzIdZrodlaDW(int type)
{
    auto rows = numeracjaConnection().Query(QStringLiteral("select ID from KP_ZRODLO_DW where TYP = :typ order by ID"),
                                            {{QStringLiteral("typ"), type}});
    return rows && !rows->AtEnd() ? rows->Value(0).toInt() : 1;
}

int PobierzTypZrodlaDW(int sourceId)
{
    auto rows = numeracjaConnection().Query(QStringLiteral("select TYP from KP_ZRODLO_DW where ID = :id"),
                                            {{QStringLiteral("id"), sourceId}});
    // A company's own source has no type: it reads as 0.
    return rows && !rows->AtEnd() ? rows->Value(0).toInt() : 1;
}

QString PobierzKolejnyNumer(int kind, const QString& templateText, TDateTime date)
{
    const QDate day = date.Date();
    const int year = day.year();
    const int month = templateText.contains(u'@') ? day.month() : 0;
    TADOConnection& connection = numeracjaConnection();
    connection.Open();
    auto query = connection.session()->RunInOwnTransaction(
        dormo::db::ParseSql(numeracjaTakeNext), {year, month, kind, TAktualnaFirma::ID});
    if (!query->next())
        throw EADOError(QStringLiteral("Wystąpił błąd podczas wykonywania procedury PobierzKolejnyNumer"));
    const int number = query->value(0).toInt();
    query.reset(); // finished, so the counter commits now
    return TAlgoTools::MakeDocumentNumber(templateText, month, year, number);
}

bool CzyNumerWolny(int recordId, int kind, const QString& number, TDateTime date)
{
    // The statements are parsed, and the place of each value among their parameters found, once:
    // the test runs at every save of a typed number.
    enum class Value { Company, Number, From, To };
    struct Uniqueness
    {
        dormo::db::ParsedSql sql;
        std::vector<Value> values;
    };
    static const QHash<int, Uniqueness> statements = [] {
        const auto prepare = [](const char* text) {
            Uniqueness u{dormo::db::ParseSql(QString::fromLatin1(text)), {}};
            for (const QString& name : u.sql.parameters)
                u.values.push_back(name == u"firma"   ? Value::Company
                                   : name == u"numer" ? Value::Number
                                   : name == u"od"    ? Value::From
                                                      : Value::To);
            return u;
        };
        QHash<int, Uniqueness> all;
        for (const NumeracjaUniqueness& entry : numeracjaUniqueness)
            all.insert(entry.kind, prepare(entry.sql));
        all.insert(0, prepare(numeracjaInternalDocuments));
        return all;
    }();
    const auto found = statements.constFind(kind);
    const Uniqueness& statement = found != statements.constEnd() ? *found : statements[0];
    const int year = date.Date().year();
    QVariantList values;
    values.reserve(qsizetype(statement.values.size()));
    for (const Value value : statement.values) {
        switch (value) {
        case Value::Company: values.append(TAktualnaFirma::ID); break;
        case Value::Number: values.append(number.isNull() ? QStringLiteral("") : number); break; // never NULL
        case Value::From: values.append(firstDayOfYear(year)); break;
        case Value::To: values.append(firstDayOfYear(year + 1)); break;
        }
    }
    TADOConnection& connection = numeracjaConnection();
    connection.Open();
    const dormo::db::Statement rows = connection.session()->Run(statement.sql, values);
    while (rows->next())
        if (rows->value(0).toLongLong() != recordId) return false;
    return true;
}

bool NadajNumerDokumentu(int recordId, int kind, const QString& templateText, QString& number, TDateTime date)
{
    bool firstFree = false;
    std::optional<TWaitCursor> wait;
    // A template that gives the same number every time (one without "#") would send the
    // first-free search round for ever: a number seen before hands the choice back to the user.
    QSet<QString> seen;
    for (;;) {
        if (firstFree && !wait) wait.emplace();
        const QString candidate = PobierzKolejnyNumer(kind, templateText, date);
        if (CzyNumerWolny(recordId, kind, candidate, date)) {
            number = candidate;
            return true;
        }
        const bool repeated = seen.contains(candidate);
        seen.insert(candidate);
        if (firstFree && !repeated) continue;
        firstFree = false;
        wait.reset();
        const int answer = PokazInformacje(
            QStringLiteral("Decyzja"), QStringLiteral("Problem z nadaniem numeru"),
            QStringLiteral("Dokument o numerze : ") + candidate + QStringLiteral(" już istnieje w systemie."), QString(),
            QStringLiteral("&Nie zapisuj"), QStringLiteral("&Zapisz"), QStringLiteral("&Weź następny numer"),
            QStringLiteral("Weź &pierwszy wolny"), 1);
        if (answer == 2) {
            number = candidate;
            return false;
        }
        if (answer == 1) {
            number = candidate;
            return true;
        }
        if (answer == 7) {
            firstFree = true;
            seen.clear();
            seen.insert(candidate);
        }
    }
}

bool SprawdzPowtorzonyNumerDokumentu(int mode, int entryId, int companyId, TDateTime date, const QString& number)
{
    const int year = date.Date().year();
    const QVariantMap values{{QStringLiteral("id"), entryId},
                             {QStringLiteral("firma"), companyId},
                             {QStringLiteral("numer"), number},
                             {QStringLiteral("od"), TDateTime::IsoDateText(QDate(year, 1, 1))},
                             {QStringLiteral("do"), TDateTime::IsoDateText(QDate(year + 1, 1, 1))}};
    QString sql;
    if (mode == 0) {
        sql = QStringLiteral(
            "select ID from kp_zapis where ID_Firmy = :firma and NR_DOKUMENTU = :numer and data_zapisu >= :od "
            "and data_zapisu < :do and ID <> :id and kierunek = 1 "
            "union all "
            "select -KP_ZAPIS.ID from KP_FAKTURY, KP_ZAPIS where KP_FAKTURY.ID_ZAPISU = KP_ZAPIS.ID "
            "and KP_ZAPIS.DATA_ZAPISU >= :od and KP_ZAPIS.DATA_ZAPISU < :do and KP_ZAPIS.ID_FIRMY = :firma "
            "and KP_FAKTURY.NR_DOKUMENTU = :numer");
    } else if (mode == 1) {
        // The entry itself when it has no parent, else its parent.
        const QString parent = QStringLiteral(
            "(case when exists (select ID from kp_zapis where id = :id and coalesce(IDDokumentuNadrzednego, 0) = 0) "
            "then :id else (select coalesce(IDDokumentuNadrzednego, 0) from kp_zapis where id = :id) end)");
        // An entry without a parent has none to compare: it counts (NULL is never unequal).
        sql = QStringLiteral("select ID from kp_zapis where ID_Firmy = :firma and NR_DOKUMENTU = :numer and "
                             "kierunek = 1 and data_zapisu >= :od and data_zapisu < :do and ID <> ") +
              parent + QStringLiteral(" and coalesce(IDDokumentuNadrzednego, 0) <> ") + parent;
    } else {
        return false;
    }
    auto rows = numeracjaConnection().Query(sql, values);
    return rows && !rows->AtEnd();
}

TPowtorzonyNumer ZnajdzPowtorzonyNumerDokumentu(TADOConnection& connection, int entryId, int companyId, int direction,
                                                const QDate& date, int contractorId, const QString& number)
{
    QVariantMap values{{QStringLiteral("id"), entryId},
                       {QStringLiteral("firma"), companyId},
                       {QStringLiteral("numer"), number},
                       {QStringLiteral("od"), TDateTime::IsoDateText(QDate(date.year(), 1, 1))},
                       {QStringLiteral("do"), TDateTime::IsoDateText(QDate(date.year() + 1, 1, 1))}};
    // Neither the entry's parent nor its own child positions.
    const QString family = QStringLiteral(
        " and ID <> :id and ID not in (select ID from kp_zapis where IDDokumentuNadrzednego = :id and "
        "IDDokumentuNadrzednego <> 0) and ID not in (select coalesce(IDDokumentuNadrzednego, 0) from kp_zapis where ID = :id)");
    QString sql;
    if (direction == 2) {
        sql = QStringLiteral("select ID, DATA_ZAPISU from kp_zapis where abs(ID_FIRMY) = :firma and NR_DOKUMENTU = "
                             ":numer and ID_KONTRAHENTA = :kontrahent and DATA_ZAPISU >= :od and DATA_ZAPISU < :do") +
              family + QStringLiteral(" order by ID limit 1");
        values.insert(QStringLiteral("kontrahent"), contractorId);
    } else {
        sql = QStringLiteral("select ID, DATA_ZAPISU from (select ID, DATA_ZAPISU from kp_zapis where abs(ID_FIRMY) = "
                             ":firma and NR_DOKUMENTU = :numer and KIERUNEK = 1 and DATA_ZAPISU >= :od and "
                             "DATA_ZAPISU < :do") +
              family +
              QStringLiteral(" union all select -KP_ZAPIS.ID, KP_ZAPIS.DATA_ZAPISU from KP_FAKTURY, KP_ZAPIS where "
                             "KP_FAKTURY.ID_ZAPISU = KP_ZAPIS.ID and KP_ZAPIS.DATA_ZAPISU >= :od and "
                             "KP_ZAPIS.DATA_ZAPISU < :do and abs(KP_ZAPIS.ID_FIRMY) = :firma and "
                             "KP_FAKTURY.NR_DOKUMENTU = :numer) found order by case when ID > 0 then 0 else 1 end, "
                             "abs(ID) limit 1");
    }
    TPowtorzonyNumer found;
    auto rows = connection.Query(sql, values);
    if (rows && !rows->AtEnd()) {
        found.Id = rows->Value(0).toInt();
        const QVariant day = rows->Value(1);
        found.Data = day.typeId() == QMetaType::QString ? QDate::fromString(day.toString().left(10), Qt::ISODate)
                                                         : day.toDate();
    }
    return found;
}

} // namespace Dormos
