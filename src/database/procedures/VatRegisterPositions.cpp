#include "database/procedures/VatRegisterPositions.h"

#include <optional>

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/DeductionMonth.h"
#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterReports.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ChangeCounters.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlFunctions.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The net and the VAT of one KP_ZAPIS row (alias z): the sum of its rate blocks. Most entries
// carry the first (standard) rate alone: when every other block is empty the sum is that block,
// read without adding the empty ones; the blocks are added in the same order either way, so the
// sum is the same number.
QString rowAmount(bool vat)
{
    QStringList columns;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        if (vat && !block.hasVat) continue;
        columns << QStringLiteral("z.") + (vat ? u'v' : u'n') + QString::fromLatin1(block.column);
    }
    QStringList parts;
    QStringList othersEmpty;
    for (const QString& column : columns) {
        parts << QStringLiteral("coalesce(") + column + QStringLiteral(", 0)");
        if (column != columns.first()) othersEmpty << column + QStringLiteral(" is null");
    }
    return QStringLiteral("(case when ") + othersEmpty.join(QStringLiteral(" and ")) + QStringLiteral(" then ") +
           parts.first() + QStringLiteral(" else ") + parts.join(QStringLiteral(" + ")) + QStringLiteral(" end)");
}

// The document's own columns a position copies, from the alias given.
QString documentColumns(const QString& d)
{
    return QStringList{QStringLiteral("%1.DATA_NALICZENIA_VAT as DataVat"),
                       QStringLiteral("%1.DATA_ODBIORU_FAKTURY as DataOdbioru"),
                       QStringLiteral("%1.KONTRAHENT_NAZWA as Nazwa"),
                       QStringLiteral("%1.KONTRAHENT_KOD_KRAJU as Kraj"),
                       QStringLiteral("%1.KONTRAHENT_NIP as Nip"),
                       QStringLiteral("%1.NR_DOKUMENTU as Numer"),
                       QStringLiteral("%1.DATA_WYSTAWIENIA_FAKTURY as DataWyst"),
                       QStringLiteral("%1.trojstronna as Troj"),
                       QStringLiteral("%1.MPP_Rodzaj as Mpp"),
                       QStringLiteral("%1.CZY_FV_DO_PAR as CzyFvp"),
                       QStringLiteral("%1.ID_FV_DO_PAR as IdFvp"),
                       QStringLiteral("%1.RODZAJ_TRANSAKCJI_HANDLOWEJ as Rth"),
                       QStringLiteral("%1.KSeF_ID as Ksef"),
                       QStringLiteral("%1.KOREKTA as Kor"),
                       QStringLiteral("%1.IDVAT150 as Vat150")}
        .join(QStringLiteral(", "))
        .arg(d);
}

// The year of a period date (an ISO text) as a number.
QString deductionYear(const QString& periodDate)
{
    return QStringLiteral("cast(substr(") + periodDate + QStringLiteral(", 1, 4) as integer)");
}

// The percentage of an amount, rounded to the grosz half away from zero. The amount goes to whole
// grosze first, so a half grosz is exactly a half on both engines and never a binary fraction below.
QString moneyPart(const QString& amount, const QString& percentage)
{
    return QStringLiteral("round(round(") + amount + QStringLiteral(" * 100) * (") + percentage +
           QStringLiteral(") / 100.0) / 100.0");
}

// A proportional deduction in a year without the company's proportion cannot be counted: counting
// all of it or none would put a wrong amount into the register, so the rebuild stops and says
// which year lacks it.
void requireProportions(TADOConnection& connection, const QString& periodDate, const QString& common,
                        const QVariantMap& params)
{
    const auto rows = connection.Query(
        QStringLiteral("select ") + deductionYear(periodDate) +
            QStringLiteral(
                " as Rok, coalesce(z.NR_DOKUMENTU, (select p.NR_DOKUMENTU from KP_ZAPIS p where "
                "p.ID = z.IDDokumentuNadrzednego)) from KP_ZAPIS z join KP_TYPY_ODLICZEN t on t.KodOdlVAT = "
                "z.KodOdliczeniaVAT") +
            common +
            QStringLiteral(" and t.Odliczenie_VAT = 2 and not exists (select 1 from KP_ZAPIS c where "
                           "c.IDDokumentuNadrzednego = z.ID) and not exists (select 1 from "
                           "KP_WSPOLCZYNNIK_ODLICZENIA_VAT w where w.ID_FIRMY = z.ID_FIRMY and w.ROK = ") +
            deductionYear(periodDate) + QStringLiteral(") order by 1, z.ID limit 1"),
        params);
    if (rows && !rows->AtEnd())
        throw EADOError(
            QStringLiteral(
                "Brak współczynnika odliczenia VAT firmy na rok %1, a dokument %2 ma odliczenie "
                "proporcjonalne.\nWprowadź współczynnik na ten rok: VAT → \"Wspólczynniki odliczenia VAT\".")
                .arg(rows->Value(0).toString(), rows->Value(1).toString()));
}

// Whether the company settled by the cash method at any time: most never did, and their sales
// need no per-row look-up of the method at the issue date.
bool cashMethodEver(TADOConnection& connection, int company)
{
    const auto rows = connection.Query(
        QStringLiteral("select 1 from HistoriaMP where id_firmy = :firma and mp = 1 limit 1"),
        {{QStringLiteral("firma"), company}});
    return rows && !rows->AtEnd();
}

// An amount to the grosz, half away from zero. round(x, 2) would give the same value, but SQLite
// makes it through text; the whole grosze are counted directly.
QString grosze(const QString& amount)
{
    return QStringLiteral("round(") + amount + QStringLiteral(" * 100) / 100.0");
}

// The session's numbers of the positions of one side: the (register, entry) pairs that become
// positions, given ids in entry order register by register, so that a position's number is its id
// less the ids taken before its register's first pair. Kept narrow, so that the numbering sorts one
// id a row and never the positions' wide rows.
const QString kNumbers = QStringLiteral("KP_VAT_NUMERY_POZYCJI");

// Fills the numbers from the pairs of each register in turn (pairsOf gives the statement of one
// register's pairs, columns Dok and Wlasna: 1 an entry of its own, 0 the VAT positions of an entry,
// the register bound as :nrRej); returns the expression of a pair's number (from nr.Id), empty
// when there are no pairs.
QString numberPositions(TADOConnection& connection, const QList<int>& registers, const QString& pairsOf,
                        QVariantMap& params)
{
    connection.Exec(QStringLiteral("create temporary table if not exists ") + kNumbers +
                    QStringLiteral(" (Id integer primary key, Rej integer not null, Dok integer not null, Wlasna integer "
                                   "not null)"));
    connection.Exec(QStringLiteral("create index if not exists IX_") + kNumbers + QStringLiteral(" on ") + kNumbers +
                    QStringLiteral(" (Dok, Rej, Wlasna)"));
    connection.Exec(QStringLiteral("delete from ") + kNumbers);
    // SQLite gives the rows ids in the order they come from the sorted select, one more than the
    // largest id before; its window functions would buffer every row once more. PostgreSQL
    // numbers them with row_number.
    const bool sqlite = connection.dialect().engine() == dormo::db::Engine::SQLite;
    const QString fill =
        QStringLiteral("insert into ") + kNumbers +
        (sqlite ? QStringLiteral(" (Rej, Dok, Wlasna) select :nrRej, p.Dok, p.Wlasna from (") + pairsOf +
                      QStringLiteral(") p order by p.Dok")
                : QStringLiteral(" (Id, Rej, Dok, Wlasna) select :nrPrzed + row_number() over (order by p.Dok), :nrRej, "
                                 "p.Dok, p.Wlasna from (") +
                      pairsOf + QStringLiteral(") p"));
    QString before;
    int numbered = 0;
    for (const int registerId : registers) {
        QVariantMap one = params;
        one.insert(QStringLiteral("nrRej"), registerId);
        const qlonglong taken =
            connection.Scalar(QStringLiteral("select coalesce(max(Id), 0) from ") + kNumbers).toLongLong();
        one.insert(QStringLiteral("nrPrzed"), taken);
        if (connection.Exec(fill, one) <= 0) continue;
        const QString n = QString::number(numbered++);
        before += QStringLiteral(" when :nrRej") + n + QStringLiteral(" then cast(:nrPrzed") + n +
                  QStringLiteral(" as integer)");
        params.insert(QStringLiteral("nrRej") + n, registerId);
        params.insert(QStringLiteral("nrPrzed") + n, taken);
    }
    return numbered > 0 ? QStringLiteral("nr.Id - case nr.Rej") + before + QStringLiteral(" end") : QString();
}

// The positions of one side in the given registers: an entry of its own, or the VAT positions of
// one entry in one register summed; numbered in entry order within the register. Registers with
// both sides number their input side in Nr_Zapisu_rejestru_TP as well.
int insertSide(TADOConnection& connection, int company, const QList<int>& registers,
               const QList<int>& bothSides, int side, const QDate& from, const QDate& to)
{
    if (registers.isEmpty()) return 0;
    QVariantMap params{{QStringLiteral("firma"), company},
                       {QStringLiteral("od"), isoDate(from)},
                       {QStringLiteral("do"), isoDate(to)}};
    const QString inRegisters = BoundIntList(QStringLiteral("r"), registers, params);
    // The input side goes by the deduction month: the one chosen, else the month of the entry's
    // date.
    // With asText the dates are compared as plain expressions, which no index serves.
    const auto periodTest = [side](bool asText) {
        const QString text = asText ? QStringLiteral(" || ''") : QString();
        return side == 1 ? QStringLiteral("z.DATA_NALICZENIA_VAT%1 between :od and :do").arg(text)
                         : DeductionBetween(QStringLiteral("z"), QStringLiteral("od"), QStringLiteral("do"), text);
    };
    const QString inPeriod = periodTest(false);
    const QString periodDate = side == 1 ? QStringLiteral("z.DATA_NALICZENIA_VAT") : DeductionDate(QStringLiteral("z"));
    // The percentage of the document the register counts: the output side all of it; the input
    // side by the deduction kind: nothing without deduction, the yearly proportion of the
    // deduction year for a proportional kind, all of it otherwise. The proportion is the
    // company's own, or its VAT group's when the entry's coefficient kind says "Grupy VAT" (1);
    // the fixed-asset percentage in the fixed-asset registers, the other purchases' elsewhere.
    const bool shared = side == 2;
    const QString share =
        shared ? QStringLiteral(
                     "case when t.Odliczenie_VAT = 4 then 0 when t.Odliczenie_VAT = 2 then "
                     "case when coalesce(z.RodzajWspolczynnika, 0) = 1 then "
                     "case when rv.WARIANT_VAT7 in (3, 4) then w.STAWKA_ST_GV else w.STAWKA_POZ_GV end "
                     "when rv.WARIANT_VAT7 in (3, 4) then w.STAWKA_ST else w.STAWKA_POZ end else 100 end")
               : QStringLiteral("100");
    const QString deductionJoin =
        shared ? QStringLiteral(
                     " left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT"
                     " left join KP_REJESTR_VAT rv on rv.ID = z.ID_REJESTRU_VAT"
                     " left join KP_WSPOLCZYNNIK_ODLICZENIA_VAT w on w.ID_FIRMY = z.ID_FIRMY and w.ROK = ") +
                     deductionYear(periodDate)
               : QString();
    const QString net = rowAmount(false);
    const QString vat = rowAmount(true);
    const QString common = QStringLiteral(" where z.ID_FIRMY = :firma and z.ID_REJESTRU_VAT") + inRegisters +
                           QStringLiteral(" and ") + inPeriod;
    // The VAT positions of entries are few among a period's rows: they come from the index by
    // company, register and parent, the period tested on the index's rows. Served by the index of
    // the period's dates instead, the statement would read every entry of the period to find the
    // few that have a parent.
    const QString childCommon = QStringLiteral(" where z.ID_FIRMY = :firma and z.ID_REJESTRU_VAT") + inRegisters +
                                QStringLiteral(" and ") + periodTest(true);
    if (shared) requireProportions(connection, periodDate, common, params);
    // The pairs of one register that become positions: the entries of their own (without a parent
    // or VAT positions), and each entry with VAT positions in the period once, when the entry exists.
    const QString number = numberPositions(
        connection, registers,
        QStringLiteral("select z.ID as Dok, 1 as Wlasna from KP_ZAPIS z where z.ID_FIRMY = :firma and "
                       "z.ID_REJESTRU_VAT = :nrRej and ") +
            inPeriod +
            QStringLiteral(" and z.IDDokumentuNadrzednego = 0 and not exists (select 1 from KP_ZAPIS c where "
                           "c.IDDokumentuNadrzednego = z.ID and c.IDDokumentuNadrzednego <> 0) union all select "
                           "distinct z.IDDokumentuNadrzednego, 0 from KP_ZAPIS z where z.ID_FIRMY = :firma and "
                           "z.ID_REJESTRU_VAT = :nrRej and ") +
            periodTest(true) +
            QStringLiteral(" and z.IDDokumentuNadrzednego > 0 and exists (select 1 from KP_ZAPIS p where p.ID = "
                           "z.IDDokumentuNadrzednego)"),
        params);
    if (number.isEmpty()) return 0;
    const QString tpNumber =
        side == 2 && !bothSides.isEmpty()
            ? QStringLiteral("case when u.Rej") + BoundIntList(QStringLiteral("b"), bothSides, params) +
                  QStringLiteral(" then u.Nr end")
            : QStringLiteral("null");
    // Art. 21 of the VAT act (cash method): a sale whose VAT became due only by the lapse of 90
    // days from the delivery (180 days from 2013) rather than by the payment is flagged. Only a
    // small taxpayer settling by the cash method when the invoice was issued has such sales; any
    // other company's VAT is due on delivery however late the VAT date stands.
    QString lapsed = QStringLiteral("0");
    if (side == 1 && cashMethodEver(connection, company)) {
        lapsed = QStringLiteral(
            "case when KP_DniMiedzyDatami(u.DataWyst, coalesce(u.DataVat, u.DataOkresu)) >= :dni "
            "and (select h.mp from HistoriaMP h where h.id_firmy = :firmaKasowa and substr(h.kp_data_od, 1, 10) <= "
            "coalesce(u.DataWyst, u.DataOkresu) order by h.kp_data_od desc limit 1) = 1 then 1 else 0 end");
        params.insert(QStringLiteral("dni"), from.year() >= 2013 ? 180 : 90);
        params.insert(QStringLiteral("firmaKasowa"), company);
    }
    params.insert(QStringLiteral("firmaPozycji"), company);
    // The positions from rows u: their number Nr, the document's columns, its sums Netto and Vat
    // and either its share (Udzial) of them the register counts, or that part counted already
    // (RNetto, RVat).
    // The register's part of an amount (u.Netto or u.Vat) of rows u. All of an entry of its own
    // (whole) is its own value to the grosz: its share of 100 % counted from whole grosze gives
    // the same grosze again, so the value is written as it is without counting it once more.
    const auto registerPart = [](const QString& amount, const QString& counted, bool whole) {
        return whole ? grosze(amount)
                     : grosze(QStringLiteral("case when u.Udzial is null then ") + counted + QStringLiteral(" else ") +
                              moneyPart(amount, QStringLiteral("u.Udzial")) + QStringLiteral(" end"));
    };
    const auto insert = [&](const QString& rows, bool whole) {
        return connection.Exec(
            QStringLiteral(
                "insert into KP_VAT_REJESTR_POZYCJE (ID_Firmy, ID_Rejestru, IDUzytkownika, TrybRejestru, "
                "DataObowiazkuVAT, Nr_Zapisu_rejestru, Nr_Zapisu_rejestru_TP, DataNaWydruk, "
                "data_odbioru_faktury, "
                "Kontrahent_nazwa, Kontrahent_kod_kraju, NIP_VAT, NR_DOKUMENTU, DATA_WYSTAWIENIA_FAKTURY, "
                "Wartosc_netto, Wartosc_vat, RWartoscNetto, RWartoscVAT, MP90, TROJSTRONNA, MPP_Rodzaj, "
                "IDZapisu, "
                "CZY_FV_DO_PAR, ID_FV_DO_PAR, TypObiektu, IDOryginalu, RODZAJ_TRANSAKCJI_HANDLOWEJ, KSEF_ID, "
                "KodOdliczeniaVAT, Korekta, IDVAT150) "
                "select :firmaPozycji, u.Rej, 0, ") +
                QString::number(side) + QStringLiteral(", u.DataOkresu, u.Nr, ") + tpNumber +
                QStringLiteral(", coalesce(u.DataVat, u.DataOkresu), u.DataOdbioru, u.Nazwa, u.Kraj, u.Nip, u.Numer, "
                               "u.DataWyst, ") +
                grosze(QStringLiteral("u.Netto")) + QStringLiteral(", ") + grosze(QStringLiteral("u.Vat")) +
                QStringLiteral(", ") +
                registerPart(QStringLiteral("u.Netto"), QStringLiteral("u.RNetto"), whole) + QStringLiteral(", ") +
                registerPart(QStringLiteral("u.Vat"), QStringLiteral("u.RVat"), whole) +
                QStringLiteral(", ") + lapsed +
                QStringLiteral(
                    ", case when coalesce(u.Troj, 0) <> 0 then 1 else 0 end, "
                    "case when coalesce(u.Mpp, 0) <> 0 then 1 else 0 end, u.Dok, coalesce(u.CzyFvp, 0), u.IdFvp, 8, "
                    "u.Dok, u.Rth, u.Ksef, u.Kod, case when coalesce(u.Kor, 0) <> 0 then 1 else 0 end, "
                    "coalesce(u.Vat150, 0) from (") +
                rows + QStringLiteral(") u"),
            params);
    };
    // The entries of their own, read in the order of the period's index and each given its
    // number; an entry passes its share on, and the register's part is counted from its sums.
    int written = insert(QStringLiteral("select ") + number +
                         QStringLiteral(" as Nr, z.ID as Dok, z.ID_REJESTRU_VAT as Rej, ") + periodDate + QStringLiteral(" as DataOkresu, ") + net + QStringLiteral(" as Netto, ") + vat +
                         QStringLiteral(" as Vat, ") + share +
                         QStringLiteral(" as Udzial, cast(null as numeric) as RNetto, cast(null as numeric) as RVat, "
                                        "z.KodOdliczeniaVAT as Kod, ") +
                         documentColumns(QStringLiteral("z")) + QStringLiteral(" from KP_ZAPIS z cross join ") +
                         kNumbers + QStringLiteral(" nr") + deductionJoin + common +
                         QStringLiteral(" and nr.Rej = z.ID_REJESTRU_VAT and nr.Dok = z.ID and nr.Wlasna = 1"),
                         !shared);
    // The VAT positions of an entry count each position's part and sum them; most periods have none.
    if (connection.Scalar(QStringLiteral("select 1 from ") + kNumbers + QStringLiteral(" where Wlasna = 0 limit 1"))
            .isNull())
        return written;
    written += insert(
        QStringLiteral("select ") + number +
        QStringLiteral(" as Nr, g.Dok, g.Rej, g.DataOkresu, g.Netto, g.Vat, cast(null as numeric) as Udzial, g.RNetto, "
                       "g.RVat, g.Kod, ") +
        documentColumns(QStringLiteral("p")) +
        QStringLiteral(" from (select z.IDDokumentuNadrzednego as Dok, z.ID_REJESTRU_VAT as Rej, min(") + periodDate +
        QStringLiteral(") as DataOkresu, sum(") + net + QStringLiteral(") as Netto, sum(") + vat +
        QStringLiteral(") as Vat, sum(") + moneyPart(net, share) + QStringLiteral(") as RNetto, sum(") +
        moneyPart(vat, share) + QStringLiteral(") as RVat, max(z.KodOdliczeniaVAT) as Kod from KP_ZAPIS z") +
        deductionJoin + childCommon +
        QStringLiteral(" and z.IDDokumentuNadrzednego > 0 group by z.IDDokumentuNadrzednego, z.ID_REJESTRU_VAT) g "
                       "cross join ") +
            kNumbers + QStringLiteral(" nr") +
            QStringLiteral(" join KP_ZAPIS p on p.ID = g.Dok where nr.Rej = g.Rej and nr.Dok = g.Dok and nr.Wlasna = 0"),
        false);
    return written;
}

// Days from the first ISO date to the second; null when either is not a date.
QVariant daysBetween(const QVariantList& args)
{
    const QDate first = QDate::fromString(args.value(0).toString().left(10), Qt::ISODate);
    const QDate second = QDate::fromString(args.value(1).toString().left(10), Qt::ISODate);
    if (!first.isValid() || !second.isValid()) return {};
    return first.daysTo(second);
}

// The change counters (KP_VAT_POZYCJE_ZMIANY) over every table a rebuild reads: the entries
// (with their parents and VAT positions), the registers, the deduction kinds and proportions, the
// cash method's history, and the positions themselves, whoever writes them. A table the rebuild
// comes to read must get its counter here and in the schema, or a rebuild skipped would leave
// positions of a change nobody counted.
const QStringList& rebuildCounters()
{
    static const QStringList counters{
        QStringLiteral("KP_VAT_ZMIANY_ZAPIS"),      QStringLiteral("KP_VAT_ZMIANY_REJESTR"),
        QStringLiteral("KP_VAT_ZMIANY_ODLICZENIA"), QStringLiteral("KP_VAT_ZMIANY_WSPOLCZYNNIK"),
        QStringLiteral("KP_VAT_ZMIANY_KASOWA"),     QStringLiteral("KP_VAT_ZMIANY_POZYCJE")};
    return counters;
}

// Moved on whenever the positions a rebuild writes change with the program: the note of a rebuild
// by an earlier version is then not trusted.
constexpr int kRebuildVersion = 1;

// What a company's rebuild is noted with: the period, the register and side asked for, the
// counters and the schema scripts applied.
struct RebuildNote
{
    int company = 0;
    int registerId = 0;
    int side = 0;
    QString from;
    QString to;
    QVariant shared;  // company 0's counter (the deduction kinds), read before the rebuild reads anything
    QVariant scripts; // the schema scripts applied
};

// The number of positions of the last rebuild when its note still stands: the same period,
// register and side, both counters where the rebuild left them, the counters' triggers in force,
// no schema script applied since, and no entry of the company a VAT position of another company's
// entry (whose writes count for that company alone). Empty otherwise: then the rebuild must run.
std::optional<int> positionsStillRebuilt(TADOConnection& db, const RebuildNote& note)
{
    if (note.company <= 0 || note.shared.isNull()) return std::nullopt;
    const auto row = db.Query(
        QStringLiteral("select OdbudowaPozycje from KP_VAT_POZYCJE_ZMIANY where ID_Firmy = :firma and "
                       "OdbudowaZmiany = Zmiany and OdbudowaOgolne = :ogolne and OdbudowaWersja = :wersja and "
                       "OdbudowaSkrypty = :skrypty and OdbudowaOd = :od and OdbudowaDo = :do and OdbudowaRejestr = "
                       ":rejestr and OdbudowaStrona = :strona"),
        {{QStringLiteral("firma"), note.company},
         {QStringLiteral("ogolne"), note.shared},
         {QStringLiteral("wersja"), kRebuildVersion},
         {QStringLiteral("skrypty"), note.scripts},
         {QStringLiteral("od"), note.from},
         {QStringLiteral("do"), note.to},
         {QStringLiteral("rejestr"), note.registerId},
         {QStringLiteral("strona"), note.side}});
    if (!row || row->AtEnd() || row->Value(0).isNull()) return std::nullopt;
    const int positions = row->Value(0).toInt();
    if (!dormo::db::ChangeCountersInForce(db, rebuildCounters())) return std::nullopt;
    const auto foreignParent = db.Query(
        QStringLiteral("select 1 from KP_ZAPIS z join KP_ZAPIS p on p.ID = z.IDDokumentuNadrzednego where z.ID_FIRMY "
                       "= :firma and z.IDDokumentuNadrzednego > 0 and p.ID_FIRMY <> z.ID_FIRMY limit 1"),
        {{QStringLiteral("firma"), note.company}});
    if (foreignParent && !foreignParent->AtEnd()) return std::nullopt;
    return positions;
}

QDate dateArg(dormo::db::ProcedureCall& call, const QString& name)
{
    return call.DateArg(name).Date();
}

} // namespace

int OdbudujPozycjeRejestruVAT(TADOConnection& connection, int company, int registerId, int side,
                              const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || from > to)
        throw EADOError(QStringLiteral("Nieprawidłowy okres rejestru VAT"));
    if (side < 0 || side > 2)
        throw EADOError(QStringLiteral("Nieprawidłowa strona rejestru VAT: %1").arg(side));
    int written = 0;
    connection.RunInTransaction([&](TADOConnection& db) {
        // The company's row serialises rebuilds: the second workstation waits here until the
        // first commits, then rebuilds from what the first left.
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        db.Exec(QStringLiteral(
                    "insert into KP_VAT_REJESTR_GENEROWANIE (ID_Firmy, Wygenerowano) values (:firma, :teraz) "
                    "on conflict (ID_Firmy) do nothing"),
                {{QStringLiteral("firma"), company}, {QStringLiteral("teraz"), now}});
        db.Exec(QStringLiteral(
                    "update KP_VAT_REJESTR_GENEROWANIE set Wygenerowano = :teraz where ID_Firmy = :firma"),
                {{QStringLiteral("firma"), company}, {QStringLiteral("teraz"), now}});
        // The company's counter row, held to the end (on a server, a writer of what the positions
        // are made from waits here to count its write until the rebuild has ended), and the shared
        // counter as it stands before anything is read: a write counted after it is seen by the
        // next rebuild's comparison whether or not this one saw it.
        db.Exec(QStringLiteral("insert into KP_VAT_POZYCJE_ZMIANY (ID_Firmy, Zmiany) values (:firma, 0) on conflict "
                               "(ID_Firmy) do update set Zmiany = KP_VAT_POZYCJE_ZMIANY.Zmiany"),
                {{QStringLiteral("firma"), company}});
        const RebuildNote note{
            company,
            registerId,
            side,
            isoDate(from),
            isoDate(to),
            db.Scalar(QStringLiteral("select Zmiany from KP_VAT_POZYCJE_ZMIANY where ID_Firmy = 0")),
            db.Scalar(QStringLiteral("select count(*) from SCHEMA_VERSION"))};
        if (const std::optional<int> positions = positionsStillRebuilt(db, note)) {
            written = *positions;
            return true;
        }
        // No note while the rebuild runs: what it writes itself need not be counted.
        db.Exec(QStringLiteral("update KP_VAT_POZYCJE_ZMIANY set OdbudowaZmiany = null where ID_Firmy = :firma"),
                {{QStringLiteral("firma"), company}});
        QVariantMap params{{QStringLiteral("firma"), company},
                           {QStringLiteral("od"), isoDate(from)},
                           {QStringLiteral("do"), isoDate(to)}};
        QString remove =
            QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE where ID_Firmy = :firma and IDUzytkownika = 0 "
                           "and DataObowiazkuVAT between :od and :do");
        if (registerId != 0) {
            remove += QStringLiteral(" and ID_Rejestru = :rejestr");
            params.insert(QStringLiteral("rejestr"), registerId);
        }
        if (side != 0) {
            remove += QStringLiteral(" and TrybRejestru = :strona");
            params.insert(QStringLiteral("strona"), side);
        }
        db.Exec(remove, params);
        // The company's domestic registers by the sides they keep.
        QList<int> output;
        QList<int> input;
        QList<int> bothSides;
        QVariantMap which{{QStringLiteral("firma"), company}};
        QString registers =
            QStringLiteral("select ID, WARIANT_VAT7 from KP_REJESTR_VAT where ID_FIRMY = :firma and "
                           "coalesce(WARIANT_WSTO, 0) = 0");
        if (registerId != 0) {
            registers += QStringLiteral(" and ID = :rejestr");
            which.insert(QStringLiteral("rejestr"), registerId);
        }
        for (auto rows = db.Query(registers, which); rows && !rows->AtEnd(); rows->Next()) {
            const int id = rows->Value(0).toInt();
            const int variant = rows->Value(1).toInt();
            if (variant == 1 || variant == 4 || variant == 5) output << id;
            if (variant >= 2 && variant <= 5) input << id;
            if (variant == 4 || variant == 5) bothSides << id;
        }
        if (side != 2) written += insertSide(db, company, output, bothSides, 1, from, to);
        if (side != 1) written += insertSide(db, company, input, bothSides, 2, from, to);
        // Noted with the company's counter as the rebuild's own writes of the positions left it;
        // not noted (the note cleared) while any counter's trigger is missing, since what was
        // written meanwhile was never counted.
        const bool counted = dormo::db::ChangeCountersInForce(db, rebuildCounters());
        db.Exec(QStringLiteral("update KP_VAT_POZYCJE_ZMIANY set OdbudowaZmiany = case when :liczone = 1 then Zmiany "
                               "end, OdbudowaOgolne = :ogolne, OdbudowaWersja = :wersja, OdbudowaSkrypty = :skrypty, "
                               "OdbudowaOd = :od, OdbudowaDo = :do, OdbudowaRejestr = :rejestr, OdbudowaStrona = "
                               ":strona, OdbudowaPozycje = :pozycje where ID_Firmy = :firma"),
                {{QStringLiteral("liczone"), counted ? 1 : 0},
                 {QStringLiteral("ogolne"), note.shared},
                 {QStringLiteral("wersja"), kRebuildVersion},
                 {QStringLiteral("skrypty"), note.scripts},
                 {QStringLiteral("od"), note.from},
                 {QStringLiteral("do"), note.to},
                 {QStringLiteral("rejestr"), registerId},
                 {QStringLiteral("strona"), side},
                 {QStringLiteral("pozycje"), written},
                 {QStringLiteral("firma"), company}});
        return true;
    });
    return written;
}

QString NazwaOdliczeniaByKodOdliczenia(TADOConnection& connection, const QVariant& code)
{
    if (code.isNull()) return {};
    return connection
        .Scalar(QStringLiteral("select NazwaOdliczenia from KP_TYPY_ODLICZEN where KodOdlVAT = :kod"),
                {{QStringLiteral("kod"), code.toInt()}})
        .toString();
}

void RegisterVatRegisterPositionProcedures()
{
    using dormo::db::ProcedureCall;
    using dormo::db::RowSet;
    dormo::db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_DniMiedzyDatami"),
         .argumentCount = 2,
         .body = daysBetween,
         .serverDefinition = QStringLiteral(
             "create or replace function KP_DniMiedzyDatami(a text, b text) returns integer language sql "
             "immutable as "
             "$$ select case when a ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' and b ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' "
             "then left(b, 10)::date - left(a, 10)::date end $$")});
    // KP_AktualizujRejestry company, from, to, user (positions are built for user 0), and two
    // arguments kept for callers that pass them.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_AktualizujRejestry"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
          QStringLiteral("@IDUzytkownika"), QStringLiteral("@Param5"), QStringLiteral("@Param6")},
         [](ProcedureCall& call) {
             OdbudujPozycjeRejestruVAT(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))), 0, 0,
                                       dateArg(call, QStringLiteral("@DataOd")),
                                       dateArg(call, QStringLiteral("@DataDo")));
         }});
    // KP_VAT_RejestrRaport register, side (0 both), from, to, mode, user, and one kept argument: mode 3
    // (and any but the report modes) rebuilds the positions of the register and side.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_VAT_RejestrRaport"),
         {QStringLiteral("@IDRejestru"), QStringLiteral("@TrybRejestru"), QStringLiteral("@DataOd"),
          QStringLiteral("@DataDo"), QStringLiteral("@Tryb"), QStringLiteral("@IDUzytkownika"),
          QStringLiteral("@Param7")},
         [](ProcedureCall& call) {
             // Modes 2 and 6 sum the register by rate; any other rebuilds its positions.
             if (const QVariant mode = call.Arg(QStringLiteral("@Tryb")); !mode.isNull()) {
                 const int m = int(call.IntArg(QStringLiteral("@Tryb")));
                 if (m == 2 || m == 6) {
                     for (RowSet& set : RejestrRaportSumy(call, m))
                         call.Results.push_back(std::move(set));
                     return;
                 }
             }
             const int registerId = int(call.IntArg(QStringLiteral("@IDRejestru")));
             const QVariant company =
                 call.Connection.Scalar(QStringLiteral("select ID_FIRMY from KP_REJESTR_VAT where ID = :id"),
                                        {{QStringLiteral("id"), registerId}});
             if (company.isNull())
                 throw EADOError(QStringLiteral("Nie ma rejestru VAT o identyfikatorze %1").arg(registerId));
             OdbudujPozycjeRejestruVAT(call.Connection, company.toInt(), registerId,
                                       int(call.IntArg(QStringLiteral("@TrybRejestru"))),
                                       dateArg(call, QStringLiteral("@DataOd")),
                                       dateArg(call, QStringLiteral("@DataDo")));
         }});
}

} // namespace dormo::database
