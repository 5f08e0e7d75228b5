#include "database/procedures/LedgerNumbering.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include <QList>

#include "database/procedures/CashBasis.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

struct NumberingRange
{
    QDate from;
    QDate to;
};

QString numberingIso(const QDate& date)
{
    return TDateTime::IsoDateText(date);
}

NumberingRange numberingMonth(const QDate& d)
{
    const QDate first(d.year(), d.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

NumberingRange numberingQuarter(const QDate& d)
{
    const QDate first(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
    return {first, first.addMonths(3).addDays(-1)};
}

NumberingRange numberingYear(const QDate& d)
{
    return {QDate(d.year(), 1, 1), QDate(d.year(), 12, 31)};
}

// A date argument; an empty one, day 0 (1899-12-30) or any other day before 1901 is no date.
QDate numberingDateArg(const db::ProcedureCall& call, const QString& name)
{
    const QVariant value = call.Arg(name);
    // A date passed is empty when its text would be (without writing the text out).
    if (value.isNull() ||
        (value.typeId() == QMetaType::QDate ? TDateTime::IsoDateText(value.toDate()) : value.toString()).isEmpty())
        return {};
    const QDate date = call.DateArg(name).Date();
    return date.isValid() && date.year() > 1900 ? date : QDate();
}

struct LedgerNumberingMode
{
    bool monthly = true;
    int start = 1;
};

// The ledger's numbering of a year: monthly unless the company's latest row up to the year says
// yearly; a yearly numbering starts from the year's own start number.
LedgerNumberingMode ledgerNumberingMode(TADOConnection& connection, int companyId, int year)
{
    LedgerNumberingMode mode;
    mode.monthly = LedgerNumberingModeOfYear(connection, companyId, year) == 1;
    if (!mode.monthly)
        mode.start = LedgerStartNumberOfYear(connection, companyId, year);
    return mode;
}

// Two workstations numbering entries of one company and year take turns: the row of each year
// is written (and so locked) before the highest number is read, and stays locked until the
// saving transaction ends. Years in ascending order, so two savers never wait on each other.
void lockNumbering(TADOConnection& connection, int companyId, const std::set<int>& years)
{
    for (const int year : years)
        connection.Exec(QStringLiteral("insert into KP_NUMERACJA_ZAPISOW_BLOKADA (ID_FIRMY, ROK, LICZNIK) "
                                       "values (:firma, :rok, 1) on conflict (ID_FIRMY, ROK) do update set "
                                       "LICZNIK = KP_NUMERACJA_ZAPISOW_BLOKADA.LICZNIK + 1"),
                        {{QStringLiteral("firma"), companyId}, {QStringLiteral("rok"), year}});
}

int highestNumber(TADOConnection& connection, const QString& sql, const QVariantMap& values)
{
    const QVariant top = connection.Scalar(sql, values);
    return top.isNull() ? 0 : top.toInt();
}

bool registerQuarterly(TADOConnection& connection, int companyId, const QDate& date)
{
    const QVariant quarterly = connection.Scalar(
        QStringLiteral("select kwartalny_vat from HistoriaMP where id_firmy = :firma and substr(kp_data_od, 1, 10) "
                       "<= :data order by kp_data_od desc limit 1"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("data"), numberingIso(date)}});
    return !quarterly.isNull() && quarterly.toInt() == 1;
}

// The period a register numbers in: the year for a yearly register, otherwise the company's VAT
// period at the date (a quarter for a quarterly VAT payer, else the month).
NumberingRange registerPeriod(TADOConnection& connection, int companyId, int mode, const QDate& date)
{
    if (mode == 2)
        return numberingYear(date);
    return registerQuarterly(connection, companyId, date) ? numberingQuarter(date) : numberingMonth(date);
}

int nextRegisterNumber(TADOConnection& connection, const QString& numberColumn, const QString& dateColumn,
                       int registerId, int carId, const NumberingRange& range, int start)
{
    const int top = highestNumber(
        connection,
        QStringLiteral("select max(%1) from KP_ZAPIS where ID_REJESTRU_VAT = :rejestr and ID_Samochodu = :samochod "
                       "and %2 >= :od and %2 <= :do and ID_FIRMY > 0")
            .arg(numberColumn, dateColumn),
        {{QStringLiteral("rejestr"), registerId},
         {QStringLiteral("samochod"), carId},
         {QStringLiteral("od"), numberingIso(range.from)},
         {QStringLiteral("do"), numberingIso(range.to)}});
    return std::max(top + 1, start);
}

void kpNrKsiegowaniaPobierz(db::ProcedureCall& call)
{
    const EntryNumbers numbers = NextEntryNumbers(
        call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))), int(call.IntArg(QStringLiteral("@IDRejestru"))),
        int(call.IntArg(QStringLiteral("@IDSamochodu"))), numberingDateArg(call, QStringLiteral("@DataZapisu")),
        numberingDateArg(call, QStringLiteral("@DataVAT")), numberingDateArg(call, QStringLiteral("@DataPrzychodu")),
        numberingDateArg(call, QStringLiteral("@MiesiacOdliczenia")));
    db::RowSet rows;
    rows.columns = {QStringLiteral("NrKsiegi"), QStringLiteral("NrRejestru"), QStringLiteral("NrRejestruTP")};
    rows.AddRow({numbers.ledger, numbers.registerNumber, numbers.registerSecond});
    call.Results.push_back(std::move(rows));
}

// --- Print preparation ---------------------------------------------------------------------------

// The rows of an owner that carry ledger numbers: main entries in the records (not the buffer, not
// child positions, not the summary of the period before the program) of the ledger and rental
// register (X) or the flat-rate register (RC).
QString numberedRowsCondition(bool flatRate)
{
    return QStringLiteral("ID_FIRMY = :firma and IDDokumentuNadrzednego = 0 and RENUMERUJ = 1 and "
                          "coalesce(KOLUMNA, 0) <> 0 and ") +
           (flatRate ? QStringLiteral("RodzajDzial between 300 and 399")
                     : QStringLiteral("coalesce(RodzajDzial, 100) < 300"));
}

// Renumbers the owner's entries dated from..to period by period of the numbering mode: each period
// goes on from the highest number of its entries dated before the range (a yearly numbering from
// the year's start number at least).
void renumberEntries(TADOConnection& connection, int owner, const QDate& from, const QDate& to, bool flatRate)
{
    if (owner <= 0 || !from.isValid() || !to.isValid() || from > to)
        return; // entries in the buffer are not numbered
    const QString column = NumberingDateColumn(flatRate ? 3 : 1);
    const QString condition = numberedRowsCondition(flatRate);
    QDate cursor = from;
    while (cursor <= to) {
        const LedgerNumberingMode mode = ledgerNumberingMode(connection, owner, cursor.year());
        const NumberingRange period = mode.monthly ? numberingMonth(cursor) : numberingYear(cursor);
        const QDate last = std::min(period.to, to);
        const QVariantMap owned{{QStringLiteral("firma"), owner}};
        QVariantMap before = owned;
        before.insert(QStringLiteral("od"), numberingIso(period.from));
        before.insert(QStringLiteral("do"), numberingIso(cursor));
        int next = highestNumber(connection,
                                 QStringLiteral("select max(NR_ZAPISU_KSIEGI) from KP_ZAPIS where ") + condition +
                                     QStringLiteral(" and %1 >= :od and %1 < :do").arg(column),
                                 before) +
                   1;
        if (!mode.monthly)
            next = std::max(next, mode.start);
        QVariantMap range = owned;
        range.insert(QStringLiteral("od"), numberingIso(cursor));
        range.insert(QStringLiteral("do"), numberingIso(last));
        std::vector<std::pair<int, int>> changes;
        auto rows = connection.Query(QStringLiteral("select ID, NR_ZAPISU_KSIEGI from KP_ZAPIS where ") + condition +
                                         QStringLiteral(" and %1 >= :od and %1 <= :do order by %1, ID").arg(column),
                                     range);
        for (; rows && !rows->AtEnd(); rows->Next(), ++next)
            if (rows->Value(1).toInt() != next)
                changes.emplace_back(rows->Value(0).toInt(), next);
        rows.reset();
        for (const auto& [id, number] : changes)
            connection.Exec(QStringLiteral("update KP_ZAPIS set NR_ZAPISU_KSIEGI = :nr where ID = :id"),
                            {{QStringLiteral("nr"), number}, {QStringLiteral("id"), id}});
        cursor = last.addDays(1);
    }
}

// The print data of a range: per month (yyyy-mm) and column the sum of the amounts booked, every
// column pair of a multi-column entry counted. The printout carries these sums from page to page.
db::RowSet monthlyColumnTotals(TADOConnection& connection, int owner, const QDate& from, const QDate& to,
                               bool flatRate)
{
    db::RowSet rows;
    rows.columns = {QStringLiteral("MIESIAC"), QStringLiteral("KOLUMNA"), QStringLiteral("KWOTA")};
    if (!from.isValid() || !to.isValid() || from > to)
        return rows;
    const QString column = NumberingDateColumn(flatRate ? 3 : 1);
    QString pairs;
    for (int i = 1; i <= 9; ++i) {
        if (i > 1)
            pairs += QStringLiteral(" union all ");
        pairs += QStringLiteral("select substr(%1, 1, 7) M, %2 K, wartosc_kolumny%3 W from KP_ZAPIS where "
                                "ID_FIRMY = :firma and IDDokumentuNadrzednego = 0 and %1 >= :od and %1 <= :do and ")
                     .arg(column, i == 1 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna%1").arg(i))
                     .arg(i) +
                 (flatRate ? QStringLiteral("RodzajDzial between 300 and 399")
                           : QStringLiteral("coalesce(RodzajDzial, 100) < 300"));
    }
    auto totals = connection.Query(
        QStringLiteral("select M, K, sum(W) from (") + pairs +
            QStringLiteral(") p where K is not null and K <> 0 and W is not null group by M, K order by M, K"),
        {{QStringLiteral("firma"), owner},
         {QStringLiteral("od"), numberingIso(from)},
         {QStringLiteral("do"), numberingIso(to)}});
    for (; totals && !totals->AtEnd(); totals->Next())
        rows.AddRow({totals->Value(0), totals->Value(1).toInt(), totals->Value(2).toDouble()});
    return rows;
}

// Besides the entries' print data, the cash-basis ledger (mode 1) or flat-rate register (mode 3)
// of the range is rebuilt, and renumbered with the entries.
void printPreparation(db::ProcedureCall& call, bool flatRate, bool renumber)
{
    const int owner = int(call.IntArg(QStringLiteral("@IDWlasciciela")));
    const QDate from = numberingDateArg(call, QStringLiteral("@DataOd"));
    const QDate to = numberingDateArg(call, QStringLiteral("@DataDo"));
    if (renumber) {
        renumberEntries(call.Connection, owner, from, to, flatRate);
        PrzenumerujEwidencjeKasowa(call.Connection, owner, from, to, flatRate);
        return;
    }
    const int mode = int(call.IntArg(QStringLiteral("@Tryb")));
    if (mode == 1 || mode == 3)
        PrzebudujEwidencjeKasowa(call.Connection, owner, from, to, flatRate);
    call.Results.push_back(monthlyColumnTotals(call.Connection, owner, from, to, flatRate));
}


// --- Renumbering of a company's records (KP_RenumerujZapisy) -------------------------------------

// The same-day order of an ordering: 1 document number (Polish order by the column's collation),
// 2 order of entry, 3 sales by document number, then purchases in order of entry.
QString sameDayOrder(int ordering, const QString& revenueColumns)
{
    switch (ordering) {
    case 2: return QStringLiteral("DataDodaniaZapisu, ID");
    case 3:
        if (revenueColumns.isEmpty())
            return QStringLiteral("DataDodaniaZapisu, ID");
        return QStringLiteral("case when KOLUMNA in (%1) then 0 else 1 end, case when KOLUMNA in (%1) then NR_DOKUMENTU "
                              "collate POLISH end, DataDodaniaZapisu, ID")
            .arg(revenueColumns);
    default: return QStringLiteral("NR_DOKUMENTU, ID");
    }
}

// The first days of the company's locked months from..to, in date order.
QList<QDate> lockedMonths(TADOConnection& connection, int companyId, const NumberingRange& range)
{
    QList<QDate> months;
    auto rows = connection.Query(QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where CzyFirma = 1 and "
                                                "IDFirmy = :firma and Data >= :od and Data <= :do order by Data"),
                                 {{QStringLiteral("firma"), companyId},
                                  {QStringLiteral("od"), numberingIso(QDate(range.from.year(), range.from.month(), 1))},
                                  {QStringLiteral("do"), numberingIso(range.to)}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QDate month = QDate::fromString(rows->Value(0).toString().left(10), Qt::ISODate);
        if (month.isValid())
            months << month;
    }
    return months;
}

struct RenumberRun
{
    QString numberColumn;
    QString dateColumn;
    QString rowsCondition; // over KP_ZAPIS, with the bound values below
    QVariantMap values;
    QString partition;     // empty: one numbering over all rows
    QString order;         // the same-day order
    NumberingRange period;
    int start = 1;
};

// One statement: the rows of the period get start, start + 1, … by date and the same-day order;
// rows of locked months keep their numbers but hold their places in the sequence.
void renumberPeriod(TADOConnection& connection, int companyId, const RenumberRun& run)
{
    QVariantMap values = run.values;
    values.insert(QStringLiteral("od"), numberingIso(run.period.from));
    values.insert(QStringLiteral("do"), numberingIso(run.period.to));
    values.insert(QStringLiteral("poczatek"), run.start - 1);
    QString keep;
    const QList<QDate> locked = lockedMonths(connection, companyId, run.period);
    for (qsizetype i = 0; i < locked.size(); ++i) {
        const QString from = QStringLiteral("blokada_od%1").arg(i);
        const QString to = QStringLiteral("blokada_do%1").arg(i);
        keep += QStringLiteral(" and not (z.%1 >= :%2 and z.%1 < :%3)").arg(run.dateColumn, from, to);
        values.insert(from, numberingIso(locked[i]));
        values.insert(to, numberingIso(locked[i].addMonths(1)));
    }
    const QString window = run.partition.isEmpty() ? QString() : QStringLiteral("partition by ") + run.partition + u' ';
    connection.Exec(QStringLiteral("update KP_ZAPIS as z set %1 = n.NOWY_NR from (select ID, :poczatek + row_number() "
                                   "over (%2order by %3, %4) as NOWY_NR from KP_ZAPIS where %5 and %3 >= :od and %3 <= :do) "
                                   "as n where z.ID = n.ID and z.%1 <> n.NOWY_NR")
                            .arg(run.numberColumn, window, run.dateColumn, run.order, run.rowsCondition) +
                        keep,
                    values);
}

void renumberBook(TADOConnection& connection, int companyId, const QDate& from, int ordering)
{
    const int kind = RecordKindOfYear(connection, companyId, from.year());
    const LedgerNumberingMode mode = ledgerNumberingMode(connection, companyId, from.year());
    RenumberRun run;
    run.numberColumn = QStringLiteral("NR_ZAPISU_KSIEGI");
    run.dateColumn = NumberingDateColumn(kind);
    run.rowsCondition = numberedRowsCondition(kind == 3) + QStringLiteral(" and KOLUMNA > 0");
    run.values = {{QStringLiteral("firma"), companyId}};
    run.order = sameDayOrder(ordering, RevenueColumns(kind));
    run.period = mode.monthly ? numberingMonth(from) : numberingYear(from);
    run.start = mode.monthly ? 1 : mode.start;
    renumberPeriod(connection, companyId, run);
}

void renumberRegister(TADOConnection& connection, int companyId, int registerId, const QDate& from, int ordering)
{
    auto row = connection.Query(QStringLiteral("select WARIANT_VAT7, TRYB_NUMERACJI, NR_STARTOWY from KP_REJESTR_VAT "
                                               "where ID = :id and ID_FIRMY = :firma"),
                                {{QStringLiteral("id"), registerId}, {QStringLiteral("firma"), companyId}});
    if (!row || row->AtEnd())
        throw EADOError(QStringLiteral("KP_RenumerujZapisy: firma nie ma rejestru VAT o identyfikatorze %1").arg(registerId));
    const int variant = row->Value(0).toInt();
    const int mode = row->Value(1).toInt();
    const int start = mode == 2 ? std::max(1, row->Value(2).toInt()) : 1;
    row.reset();
    const QString condition = QStringLiteral("ID_FIRMY = :firma and ID_REJESTRU_VAT = :rejestr");
    const QVariantMap values{{QStringLiteral("firma"), companyId}, {QStringLiteral("rejestr"), registerId}};
    const auto run = [&](const QString& numberColumn, const QString& dateColumn) {
        // Rows whose period is not determined yet carry no number.
        QVariantMap undetermined = values;
        undetermined.insert(QStringLiteral("najwczesniej"), QStringLiteral("1901-01-01"));
        connection.Exec(QStringLiteral("update KP_ZAPIS set %1 = 0 where %3 and %1 <> 0 and (%2 is null or %2 < "
                                       ":najwczesniej)")
                            .arg(numberColumn, dateColumn, condition),
                        undetermined);
        RenumberRun r;
        r.numberColumn = numberColumn;
        r.dateColumn = dateColumn;
        r.rowsCondition = condition;
        r.values = values;
        r.partition = QStringLiteral("ID_Samochodu");
        r.order = sameDayOrder(ordering == 3 ? 1 : ordering, QString());
        r.period = registerPeriod(connection, companyId, mode, from);
        r.start = start;
        renumberPeriod(connection, companyId, r);
    };
    const bool byVatDate = variant == 1 || variant == 4 || variant == 5;
    run(QStringLiteral("NR_ZAPISU_REJESTRU"),
        byVatDate ? QStringLiteral("DATA_NALICZENIA_VAT") : QStringLiteral("MIESIAC_ODLICZENIA_VAT"));
    if (variant == 4 || variant == 5)
        run(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), QStringLiteral("MIESIAC_ODLICZENIA_VAT"));
}

void kpRenumerujZapisy(db::ProcedureCall& call)
{
    const int company = int(call.IntArg(QStringLiteral("@IDFirmy")));
    const int registerId = int(call.IntArg(QStringLiteral("@IDRejestru")));
    const QDate from = numberingDateArg(call, QStringLiteral("@DataOd"));
    const int ordering = int(call.IntArg(QStringLiteral("@Kolejnosc")));
    if (company <= 0)
        throw EADOError(QStringLiteral("KP_RenumerujZapisy: zapisy bufora nie są numerowane"));
    if (!from.isValid())
        throw EADOError(QStringLiteral("KP_RenumerujZapisy: brak daty początkowej"));
    if (registerId == 0)
        renumberBook(call.Connection, company, from, ordering);
    else
        renumberRegister(call.Connection, company, registerId, from, ordering);
}

} // namespace

int LedgerNumberingModeOfYear(TADOConnection& connection, int companyId, int year)
{
    const QVariant mode = connection.Scalar(
        QStringLiteral("select TRYB_NUMERACJI from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :firma and "
                       "IDRejestruVAT = 0 and ROK <= :rok order by ROK desc limit 1"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("rok"), year}});
    // Only 2 means yearly: anything else a row could hold numbers per month.
    return !mode.isNull() && mode.toInt() == 2 ? 2 : 1;
}

int LedgerStartNumberOfYear(TADOConnection& connection, int companyId, int year)
{
    const QVariant start = connection.Scalar(
        QStringLiteral("select NUMER_STARTOWY from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :firma and "
                       "IDRejestruVAT = 0 and ROK = :rok and TRYB_NUMERACJI = 2"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("rok"), year}});
    return start.isNull() || start.toInt() < 1 ? 1 : start.toInt();
}

int RecordKindOfYear(TADOConnection& connection, int companyId, int year)
{
    const QVariant kind = connection.Scalar(
        QStringLiteral("select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :firma and Rok <= :rok "
                       "order by Rok desc limit 1"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("rok"), year}});
    return kind.isNull() ? 1 : kind.toInt();
}

QString RevenueColumns(int recordKind)
{
    switch (recordKind) {
    case 1: return QStringLiteral("7, 8");
    case 2: return QStringLiteral("1, 2");
    case 3: return QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8");
    default: return QString();
    }
}

std::optional<int> DuplicateLedgerNumber(TADOConnection& connection, int companyId, int year)
{
    const int kind = RecordKindOfYear(connection, companyId, year);
    const QVariant number = connection.Scalar(
        QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ") + numberedRowsCondition(kind == 3) +
            QStringLiteral(" and KOLUMNA > 0 and NR_ZAPISU_KSIEGI > 0 and %1 >= :od and %1 <= :do group by "
                           "NR_ZAPISU_KSIEGI having count(*) > 1 order by NR_ZAPISU_KSIEGI limit 1")
                .arg(NumberingDateColumn(kind)),
        {{QStringLiteral("firma"), companyId},
         {QStringLiteral("od"), numberingIso(QDate(year, 1, 1))},
         {QStringLiteral("do"), numberingIso(QDate(year, 12, 31))}});
    if (number.isNull())
        return std::nullopt;
    return number.toInt();
}

std::optional<int> DuplicateRegisterNumber(TADOConnection& connection, int companyId, int registerId,
                                           bool byVatDate, const QDate& from, const QDate& to)
{
    const QVariant number = connection.Scalar(
        QStringLiteral("select NR_ZAPISU_REJESTRU from KP_ZAPIS where NR_ZAPISU_REJESTRU > 0 and ID_REJESTRU_VAT = "
                       ":rejestr and ID_FIRMY = :firma and %1 >= :od and %1 <= :do group by NR_ZAPISU_REJESTRU, "
                       "ID_Samochodu having count(*) > 1 order by NR_ZAPISU_REJESTRU limit 1")
            .arg(byVatDate ? QStringLiteral("DATA_NALICZENIA_VAT") : QStringLiteral("MIESIAC_ODLICZENIA_VAT")),
        {{QStringLiteral("firma"), companyId},
         {QStringLiteral("rejestr"), registerId},
         {QStringLiteral("od"), numberingIso(from)},
         {QStringLiteral("do"), numberingIso(to)}});
    if (number.isNull())
        return std::nullopt;
    return number.toInt();
}

QList<QDate> LedgerNumberingFaults(TADOConnection& connection, int companyId, int year)
{
    const int kind = RecordKindOfYear(connection, companyId, year);
    const LedgerNumberingMode mode = ledgerNumberingMode(connection, companyId, year);
    const QString column = NumberingDateColumn(kind);
    // The period of an entry: its month (yyyy-mm of the ISO date) or its year.
    const QString period = QStringLiteral("substr(%1, 1, %2)").arg(column).arg(mode.monthly ? 7 : 4);
    QList<QDate> faults;
    const db::Recordset rows = connection.Query(
        QStringLiteral("select OKRES from (select %1 as OKRES, NR_ZAPISU_KSIEGI as NR, row_number() over (partition by "
                       "%1 order by NR_ZAPISU_KSIEGI) as POZYCJA from KP_ZAPIS where %2 and KOLUMNA > 0 and %3 >= :od "
                       "and %3 <= :do) t where NR <> POZYCJA + :poczatek group by OKRES order by OKRES")
            .arg(period, numberedRowsCondition(kind == 3), column),
        {{QStringLiteral("firma"), companyId},
         {QStringLiteral("od"), numberingIso(QDate(year, 1, 1))},
         {QStringLiteral("do"), numberingIso(QDate(year, 12, 31))},
         {QStringLiteral("poczatek"), (mode.monthly ? 1 : mode.start) - 1}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString text = rows->Value(0).toString();
        faults << (mode.monthly ? QDate::fromString(text + QStringLiteral("-01"), Qt::ISODate) : QDate(year, 1, 1));
    }
    return faults;
}

QString NumberedEntriesCondition(bool flatRate)
{
    return numberedRowsCondition(flatRate);
}

QString NumberingDateColumn(int recordKind)
{
    return recordKind == 3 ? QStringLiteral("Data_Uzyskania_Przychodu") : QStringLiteral("DATA_ZAPISU");
}

EntryNumbers NextEntryNumbers(TADOConnection& connection, int companyId, int registerId, int carId,
                              const QDate& bookingDate, const QDate& vatDate, const QDate& revenueDate,
                              const QDate& deductionMonth)
{
    EntryNumbers numbers;
    const int company = std::abs(companyId);
    if (!bookingDate.isValid())
        throw EADOError(QStringLiteral("KP_NrKsiegowaniaPobierz: brak daty zapisu"));
    const int kind = RecordKindOfYear(connection, company, bookingDate.year());
    const QDate ledgerDate = kind == 3 && revenueDate.isValid() ? revenueDate : bookingDate;

    struct RegisterRow
    {
        int variant = 0;
        int mode = 1;
        int start = 1;
    };
    std::optional<RegisterRow> vatRegister;
    if (registerId > 0) {
        auto row = connection.Query(QStringLiteral("select WARIANT_VAT7, TRYB_NUMERACJI, NR_STARTOWY from KP_REJESTR_VAT "
                                                   "where ID = :id"),
                                    {{QStringLiteral("id"), registerId}});
        if (row && !row->AtEnd())
            vatRegister = RegisterRow{row->Value(0).toInt(), row->Value(1).toInt(), std::max(1, row->Value(2).toInt())};
    }
    // Variants 1, 4 and 5 (sales and the registers that carry output VAT) follow the VAT date,
    // the others the deduction month; either falls back on the booking date.
    const bool byVatDate = vatRegister && (vatRegister->variant == 1 || vatRegister->variant == 4 ||
                                           vatRegister->variant == 5);
    const QDate registerDate = (byVatDate ? vatDate : deductionMonth).isValid() ? (byVatDate ? vatDate : deductionMonth)
                                                                                : bookingDate;
    const QDate secondDate = deductionMonth.isValid() ? deductionMonth : bookingDate;
    const bool second = vatRegister && (vatRegister->variant == 4 || vatRegister->variant == 5);

    std::set<int> years{ledgerDate.year()};
    if (vatRegister)
        years.insert(registerDate.year());
    if (second)
        years.insert(secondDate.year());
    lockNumbering(connection, company, years);

    const LedgerNumberingMode mode = ledgerNumberingMode(connection, company, ledgerDate.year());
    const NumberingRange period = mode.monthly ? numberingMonth(ledgerDate) : numberingYear(ledgerDate);
    const QString column = NumberingDateColumn(kind);
    const int top = highestNumber(connection,
                                  QStringLiteral("select max(NR_ZAPISU_KSIEGI) from KP_ZAPIS where ID_FIRMY = :firma "
                                                 "and IDDokumentuNadrzednego = 0 and %1 >= :od and %1 <= :do")
                                      .arg(column),
                                  {{QStringLiteral("firma"), company},
                                   {QStringLiteral("od"), numberingIso(period.from)},
                                   {QStringLiteral("do"), numberingIso(period.to)}});
    numbers.ledger = mode.monthly ? top + 1 : std::max(top + 1, mode.start);

    if (vatRegister) {
        const int registerStart = vatRegister->mode == 2 ? vatRegister->start : 1;
        numbers.registerNumber = nextRegisterNumber(
            connection, QStringLiteral("NR_ZAPISU_REJESTRU"),
            byVatDate ? QStringLiteral("DATA_NALICZENIA_VAT") : QStringLiteral("MIESIAC_ODLICZENIA_VAT"), registerId,
            carId, registerPeriod(connection, company, vatRegister->mode, registerDate), registerStart);
        if (second)
            numbers.registerSecond = nextRegisterNumber(
                connection, QStringLiteral("NR_ZAPISU_REJESTRU_TP"), QStringLiteral("MIESIAC_ODLICZENIA_VAT"),
                registerId, carId, registerPeriod(connection, company, vatRegister->mode, secondDate), registerStart);
    }
    return numbers;
}

void RegisterLedgerNumberingProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_NrKsiegowaniaPobierz"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@IDRejestru"), QStringLiteral("@IDSamochodu"),
                            QStringLiteral("@DataZapisu"), QStringLiteral("@DataVAT"), QStringLiteral("@DataPrzychodu"),
                            QStringLiteral("@MiesiacOdliczenia")},
                           kpNrKsiegowaniaPobierz});
    const QStringList range{QStringLiteral("@IDWlasciciela"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")};
    QStringList withMode = range;
    withMode << QStringLiteral("@Tryb");
    db::RegisterProcedure({QStringLiteral("KP_X_Update"), withMode,
                           [](db::ProcedureCall& call) { printPreparation(call, false, false); }});
    db::RegisterProcedure({QStringLiteral("KP_RC_Update"), withMode,
                           [](db::ProcedureCall& call) { printPreparation(call, true, false); }});
    db::RegisterProcedure({QStringLiteral("KP_X_Renumeracja"), range,
                           [](db::ProcedureCall& call) { printPreparation(call, false, true); }});
    db::RegisterProcedure({QStringLiteral("KP_RC_Renumeracja"), range,
                           [](db::ProcedureCall& call) { printPreparation(call, true, true); }});
    db::RegisterProcedure({QStringLiteral("KP_RenumerujZapisy"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@IDRejestru"), QStringLiteral("@DataOd"),
                            QStringLiteral("@Kolejnosc")},
                           kpRenumerujZapisy});
}

} // namespace dormo::database
