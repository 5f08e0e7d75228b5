#include "database/procedures/Settlements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include <QStringList>
#include <QVariantMap>

#include "database/procedures/Identifiers.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlFunctions.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// Bound id lists stay well under every engine's limit of parameters per statement.
constexpr int kIdsPerStatement = 500;

qint64 toCents(double amount)
{
    return std::llround(TAlgoTools::Round(amount, 0.01) * 100.0);
}

double fromCents(qint64 cents)
{
    return TAlgoTools::Round(double(cents) / 100.0, 0.01);
}

qint64 centsOf(const QVariant& value)
{
    return value.isNull() ? 0 : toCents(value.toDouble());
}

// Runs the work once per chunk of the ids with "(:i0, :i1, …)" for the chunk and its values.
void forIdChunks(const QList<int>& ids, const std::function<void(const QString&, const QVariantMap&)>& work)
{
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        QStringList names;
        QVariantMap values;
        const qsizetype end = std::min<qsizetype>(ids.size(), start + kIdsPerStatement);
        for (qsizetype i = start; i < end; ++i) {
            const QString name = QStringLiteral("i%1").arg(i - start);
            names << u':' + name;
            values.insert(name, ids[i]);
        }
        work(u'(' + names.join(QStringLiteral(", ")) + u')', values);
    }
}

QList<int> intColumn(TADOConnection& connection, const QString& sql, const QVariantMap& values)
{
    QList<int> result;
    const db::Recordset rows = connection.Query(sql, values);
    for (; rows && !rows->AtEnd(); rows->Next())
        result << rows->Value(0).toInt();
    return result;
}

// The first column of the query over every chunk of the ids (":lista" stands for the chunk),
// each value once.
QList<int> idsOver(TADOConnection& connection, const QString& sql, const QList<int>& ids)
{
    QList<int> result;
    forIdChunks(ids, [&](const QString& list, const QVariantMap& values) {
        QString text = sql;
        for (const int id : intColumn(connection, text.replace(QStringLiteral(":lista"), list), values))
            if (!result.contains(id)) result << id;
    });
    return result;
}

void execOver(TADOConnection& connection, const QString& sql, const QList<int>& ids)
{
    forIdChunks(ids, [&](const QString& list, const QVariantMap& values) {
        QString text = sql;
        connection.Exec(text.replace(QStringLiteral(":lista"), list), values);
    });
}

// An amount in whole grosze.
QString cents(const QString& expression)
{
    return QStringLiteral("round(coalesce(%1, 0) * 100)").arg(expression);
}

// The sum of amounts in whole grosze: each amount times 100 is a whole number give or take far
// less than a grosz, so the total rounds to the exact sum.
QString centsSum(const QString& expression)
{
    return QStringLiteral("round(coalesce(sum(%1 * 100), 0))").arg(expression);
}

// An entry's base remaining amount from t (baza, reszta): reszta itself in the base currency,
// otherwise Wartosc in the proportion of reszta to WARTOSC_WAL.
QString entryBaseRemainingSql()
{
    return QStringLiteral("case when t.baza = 1 then t.reszta else KP_RoundedShare(KP_ZAPIS.Wartosc, t.reszta, "
                          "KP_ZAPIS.WARTOSC_WAL) end");
}

// What is left to settle of an entry or a document (amount, foreignAmount) in its own currency
// over its settlement rows (alias r), in grosze: in the base currency (base) the amount less the
// rows' KWOTA, otherwise the foreign amount less their KWOTA_WAL (KWOTA where a row has none). Both
// sums run over the rows and the currency is tested once for the entry or document: testing it
// on every row cost a text comparison per row of a foreign entry.
QString restSql(const QString& base, const QString& amount, const QString& foreignAmount)
{
    return QStringLiteral("case when %1 then (%2 - %3) / 100.0 else (%4 - %5) / 100.0 end")
        .arg(base, cents(amount), centsSum(QStringLiteral("r.KWOTA")), cents(foreignAmount),
             centsSum(QStringLiteral("coalesce(r.KWOTA_WAL, r.KWOTA)")));
}

// The same for an entry (alias), 0 for an entry not subject to settlement.
QString entryRestSql(const QString& alias)
{
    return QStringLiteral("(case when coalesce(%1.nie_rozliczaj, 0) = 1 then 0 else %2 end)")
        .arg(alias, restSql(BaseCurrencySql(alias + QStringLiteral(".SYM_WALUTY")), alias + QStringLiteral(".Wartosc"),
                            alias + QStringLiteral(".WARTOSC_WAL")));
}

// The remaining amounts of the entries the filter selects (alias z), one statement.
QString entryRecomputeSql(const QString& filter)
{
    return QStringLiteral(
               "update KP_ZAPIS set Pozostalo_WAL = t.reszta, Pozostalo = %4 "
               "from (select z.ID, case when %1 then 1 else 0 end as baza, %2 as reszta "
               "from KP_ZAPIS z left join KP_ROZRACHUNEK r on r.ID_ZAPISU = z.ID and coalesce(r.MP90, 0) = 0 "
               "%3 group by z.ID) t "
               "where t.ID = KP_ZAPIS.ID")
        .arg(BaseCurrencySql(QStringLiteral("z.SYM_WALUTY")), entryRestSql(QStringLiteral("z")), filter,
             entryBaseRemainingSql());
}

// The same for a few entries by id (":lista"): a correlated sum over the index of the rows, which
// beats grouping when only a few entries change. One aggregate over the entry's rows gives both
// amounts: the rest in the entry's currency and, from it, the base amount (the engines sum an
// aggregate written more than once a single time).
QString entriesByIdRecomputeSql()
{
    const QString base = BaseCurrencySql(QStringLiteral("KP_ZAPIS.SYM_WALUTY"));
    const QString rest = entryRestSql(QStringLiteral("KP_ZAPIS"));
    return QStringLiteral("update KP_ZAPIS set (Pozostalo_WAL, Pozostalo) = (select %1, case when %2 then %1 else "
                          "KP_RoundedShare(KP_ZAPIS.Wartosc, %1, KP_ZAPIS.WARTOSC_WAL) end from KP_ROZRACHUNEK r "
                          "where r.ID_ZAPISU = KP_ZAPIS.ID and coalesce(r.MP90, 0) = 0) where ID in :lista")
        .arg(rest, base);
}

// Sets the remaining amounts of the documents the select gives as (ID, baza, reszta): reszta in
// the document's currency, the base amount in proportion, and its share of the amount.
QString documentBaseRemainingSql()
{
    return QStringLiteral("case when t.baza = 1 then t.reszta else KP_RoundedShare(KP_DOKUMENT_FINANSOWY.Kwota, t.reszta, "
                          "KP_DOKUMENT_FINANSOWY.Kwota_Wal) end");
}

QString documentPercentRemainingSql()
{
    return QStringLiteral("KP_RoundedShare(100, t.reszta, case when t.baza = 1 then KP_DOKUMENT_FINANSOWY.Kwota "
                          "else KP_DOKUMENT_FINANSOWY.Kwota_Wal end)");
}

QString documentUpdateSql(const QString& select)
{
    return QStringLiteral("update KP_DOKUMENT_FINANSOWY set Pozostalo = %2, PozostaloPr = %3 "
                          "from (%1) t where t.ID = KP_DOKUMENT_FINANSOWY.ID_Dokumentu_Finansowego")
        .arg(select, documentBaseRemainingSql(), documentPercentRemainingSql());
}

// The update (one of the statements above, ending in its "where") limited to the rows where at
// least one of the columns would change: the whole pass finds most amounts as they should be,
// and a rewritten row costs the whole record and the indexes on the remaining amount.
QString changedRowsOnly(const QString& update, const QString& table, const QList<std::pair<QString, QString>>& columns)
{
    QStringList changes;
    for (const auto& [column, value] : columns)
        changes << QStringLiteral("%1.%2 is distinct from %3").arg(table, column, value);
    return update + QStringLiteral(" and (") + changes.join(QStringLiteral(" or ")) + u')';
}

// The documents other than compensations the filter selects ("and …"); a compensation's remaining
// amount follows its own rule (compensationRecomputeSql), so its rows are not summed here.
QString documentRecomputeSql(const QString& filter)
{
    const QString base = BaseCurrencySql(QStringLiteral("f.SYM_WALUTY"));
    return documentUpdateSql(
        QStringLiteral("select f.ID_Dokumentu_Finansowego as ID, case when %1 then 1 else 0 end as baza, %2 as reszta "
                       "from KP_DOKUMENT_FINANSOWY f left join KP_ROZRACHUNEK r on r.ID_DOKUMENTU_FINANSOWEGO = "
                       "f.ID_Dokumentu_Finansowego and coalesce(r.MP90, 0) = 0 and coalesce(r.NieDoPozostaloDokFin, 0) = 0 "
                       "where coalesce(f.ID_TYPU, 0) not in (5, 105) %3 "
                       "group by f.ID_Dokumentu_Finansowego")
            .arg(base, restSql(base, QStringLiteral("f.Kwota"), QStringLiteral("f.Kwota_Wal")), filter));
}

// What a compensation (f) has settled, in whole grosze: over the two directions of its entries,
// the larger of the positive sum and of the negated negative sum of its rows.
QString compensationSettledCentsSql(const QString& document, const QString& baseCurrency)
{
    const QString amount =
        QStringLiteral("case when %1 then r.KWOTA else coalesce(r.KWOTA_WAL, r.KWOTA) end").arg(baseCurrency);
    const auto part = [&](int direction, bool positive) {
        return centsSum(QStringLiteral("case when z.KIERUNEK = %1 and (%2) %3 0 then %4(%2) else 0 end")
                            .arg(QString::number(direction), amount, positive ? QStringLiteral(">") : QStringLiteral("<"),
                                 positive ? QString() : QStringLiteral("-")));
    };
    const auto larger = [](const QString& a, const QString& b) {
        return QStringLiteral("case when %1 > %2 then %1 else %2 end").arg(a, b);
    };
    return QStringLiteral("(select %1 from KP_ROZRACHUNEK r join KP_ZAPIS z on z.ID = r.ID_ZAPISU "
                          "where r.ID_DOKUMENTU_FINANSOWEGO = %2 and coalesce(r.MP90, 0) = 0 "
                          "and coalesce(r.NieDoPozostaloDokFin, 0) = 0)")
        .arg(larger(larger(part(1, true), part(1, false)), larger(part(2, true), part(2, false))), document);
}

// The remaining amounts of the compensations the filter selects (alias f, "and …"), by their rule.
QString compensationRecomputeSql(const QString& filter)
{
    const QString base = BaseCurrencySql(QStringLiteral("f.SYM_WALUTY"));
    return documentUpdateSql(
        QStringLiteral("select f.ID_Dokumentu_Finansowego as ID, case when %1 then 1 else 0 end as baza, "
                       "(%2 - %3) / 100.0 as reszta from KP_DOKUMENT_FINANSOWY f where f.ID_TYPU in (5, 105) %4")
            .arg(base, cents(QStringLiteral("case when %1 then f.Kwota else f.Kwota_Wal end").arg(base)),
                 compensationSettledCentsSql(QStringLiteral("f.ID_Dokumentu_Finansowego"), base), filter));
}

// Number, date and exchange difference of settlement rows. The difference exists where a
// foreign document settles an entry in the same currency: the settled foreign amount times the
// difference of the two rates (each over its multiplier, a missing or 0 multiplier counting as
// 1), positive when the company gains (a revenue paid at a higher rate, a cost at a lower one);
// the net part is the entry's net share of net + VAT.
QString settlementRefreshSql()
{
    const QString mf = QStringLiteral("case when coalesce(f.PRZELICZNIK_KURSU, 0) = 0 then 1 else f.PRZELICZNIK_KURSU end");
    const QString mz = QStringLiteral("case when coalesce(z.PRZELICZNIK_KURSU_PD, 0) = 0 then 1 else z.PRZELICZNIK_KURSU_PD end");
    return QStringLiteral(
               "update KP_ROZRACHUNEK set NUMER = t.Numer, DATA = t.Data, ROZNICA_KURSOWA_BRUTTO = t.brutto, "
               "ROZNICA_KURSOWA_NETTO = case when t.brutto is null then null "
               "when coalesce(t.netto, 0) + coalesce(t.vat, 0) = 0 then t.brutto "
               "else KP_RoundedShare(t.brutto, coalesce(t.netto, 0), coalesce(t.netto, 0) + coalesce(t.vat, 0)) end "
               "from (select r.ID, f.Numer, f.Data, "
               "case when not (%1) and not (%2) and f.SYM_WALUTY = z.SYM_WALUTY and r.KWOTA_WAL is not null "
               "and f.KURS is not null and z.KURS_PD is not null then "
               "KP_RoundedShare(r.KWOTA_WAL, case when z.KIERUNEK = 2 then -1 else 1 end * (f.KURS * %4 - z.KURS_PD * %3), "
               "%3 * %4) end as brutto, "
               "coalesce(z.WARTOSC_NETTO_WAL, z.WARTOSC_NETTO) as netto, coalesce(z.WARTOSC_VAT_WAL, z.WARTOSC_VAT) as vat "
               "from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f on f.ID_Dokumentu_Finansowego = r.ID_DOKUMENTU_FINANSOWEGO "
               "left join KP_ZAPIS z on z.ID = r.ID_ZAPISU where r.ID in :lista) t "
               "where t.ID = KP_ROZRACHUNEK.ID")
        .arg(BaseCurrencySql(QStringLiteral("f.SYM_WALUTY")), BaseCurrencySql(QStringLiteral("z.SYM_WALUTY")), mf, mz);
}

void refreshRows(TADOConnection& connection, const QList<int>& settlementIds)
{
    execOver(connection, settlementRefreshSql(), settlementIds);
}

// What the engine reads of an entry to settle it.
struct Entry
{
    int id = 0;
    int company = 0;
    int direction = 0;
    bool base = true;
    bool notSettled = false;
    QString currency;
    qint64 valueCents = 0;     // in its own currency
    qint64 remainingCents = 0; // in its own currency
    qint64 valueBaseCents = 0;
    QVariantMap party;
    QVariant number;
    QVariant paymentDate;
    double rate = 0;
    int multiplier = 1;
};

Entry readEntry(TADOConnection& connection, int entryId)
{
    const db::Recordset row = connection.Query(
        QStringLiteral("select ID, id_firmy_abs, KIERUNEK, SYM_WALUTY, coalesce(nie_rozliczaj, 0), Wartosc, WARTOSC_WAL, "
                       "Pozostalo, Pozostalo_WAL, Typ_Kontrahenta, ID_KONTRAHENTA, KONTRAHENT_NAZWA, KONTRAHENT_ADRES, "
                       "NR_DOKUMENTU, coalesce(Data_Platnosci, DATA_WYSTAWIENIA_FAKTURY, DATA_ZAPISU), "
                       "KURS_ROZLICZENIA, PRZELICZNIK_KURSU_ROZLICZENIA, IDDokumentuNadrzednego from KP_ZAPIS where ID = :id"),
        {{QStringLiteral("id"), entryId}});
    if (!row || row->AtEnd())
        throw EADOError(QStringLiteral("Nie ma zapisu o identyfikatorze %1").arg(entryId));
    Entry entry;
    entry.id = row->Value(0).toInt();
    entry.company = row->Value(1).toInt();
    entry.direction = row->Value(2).toInt();
    entry.base = IsBaseCurrency(row->Value(3));
    entry.currency = entry.base ? QStringLiteral("PLN") : row->Value(3).toString().trimmed();
    entry.notSettled = row->Value(4).toInt() == 1;
    entry.valueCents = centsOf(entry.base ? row->Value(5) : row->Value(6));
    entry.remainingCents = centsOf(entry.base ? row->Value(7) : row->Value(8));
    entry.valueBaseCents = centsOf(row->Value(5));
    const QString partyKind = row->Value(9).toString().trimmed();
    entry.party = {{QStringLiteral("typ"), partyKind.isEmpty() ? QStringLiteral("K") : partyKind.left(1)},
                   {QStringLiteral("platnik"), row->Value(10)},
                   {QStringLiteral("nazwa"), row->Value(11)},
                   {QStringLiteral("adres"), row->Value(12)}};
    entry.number = row->Value(13).isNull() ? QVariant(QString()) : QVariant(row->Value(13).toString().left(40));
    entry.paymentDate = row->Value(14);
    entry.rate = row->Value(15).isNull() ? 0.0 : row->Value(15).toDouble();
    entry.multiplier = row->Value(16).toInt() == 0 ? 1 : row->Value(16).toInt();
    if (const int parent = row->Value(17).toInt(); parent != 0)
        return readEntry(connection, parent);
    return entry;
}

// The values of the document that pays the given part of the entry at once, and the amounts of
// its row (base, foreign).
struct AutoDocument
{
    QVariantMap values;
    double amount = 0;
    std::optional<double> amountInCurrency;
};

AutoDocument autoDocument(const Entry& entry, qint64 ownCents)
{
    AutoDocument document;
    QVariantMap& v = document.values;
    v = entry.party;
    v.insert(QStringLiteral("firma"), entry.company);
    v.insert(QStringLiteral("data"), entry.paymentDate);
    v.insert(QStringLiteral("waluta"), entry.currency);
    v.insert(QStringLiteral("numer"), entry.number);
    v.insert(QStringLiteral("typ_dok"), entry.direction == 2 ? 4 : 104);
    if (entry.base) {
        document.amount = fromCents(ownCents);
        v.insert(QStringLiteral("kwota_wal"), QVariant());
        v.insert(QStringLiteral("kurs"), QVariant());
        v.insert(QStringLiteral("przelicznik"), QVariant());
    } else {
        const double foreign = fromCents(ownCents);
        document.amountInCurrency = foreign;
        // Without a settlement rate: the entry's own base value in the same proportion.
        document.amount = entry.rate > 0 ? TAlgoTools::Round(foreign * entry.rate / entry.multiplier, 0.01)
                          : entry.valueCents == 0
                              ? 0.0
                              : TAlgoTools::Round(double(entry.valueBaseCents) * double(ownCents) /
                                                      double(entry.valueCents) / 100.0,
                                                  0.01);
        v.insert(QStringLiteral("kwota_wal"), foreign);
        v.insert(QStringLiteral("kurs"), entry.rate > 0 ? QVariant(entry.rate) : QVariant());
        v.insert(QStringLiteral("przelicznik"), entry.rate > 0 ? QVariant(entry.multiplier) : QVariant());
    }
    v.insert(QStringLiteral("kwota"), document.amount);
    return document;
}

int insertRow(TADOConnection& connection, const SettlementRow& row, bool automatic)
{
    const QVariant id = connection.Scalar(
        QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, KWOTA_WAL, AUTO, MP90, "
                       "USED, NieDoPozostaloDokFin) values (:zapis, :dokument, :kwota, :kwota_wal, :auto, 0, 0, :niedopoz) "
                       "returning ID"),
        {{QStringLiteral("zapis"), row.entryId},
         {QStringLiteral("dokument"), row.documentId},
         {QStringLiteral("kwota"), row.amount ? QVariant(TAlgoTools::Round(*row.amount, 0.01)) : QVariant()},
         {QStringLiteral("kwota_wal"), row.amountInCurrency ? QVariant(TAlgoTools::Round(*row.amountInCurrency, 0.01)) : QVariant()},
         {QStringLiteral("auto"), automatic ? 1 : 0},
         {QStringLiteral("niedopoz"), row.leavesDocumentRemaining ? 1 : 0}});
    if (id.isNull())
        throw EADOError(QStringLiteral("Nie zapisano rozrachunku"));
    return id.toInt();
}

void recomputePair(TADOConnection& connection, int entryId, int documentId)
{
    RecomputeEntries(connection, {entryId});
    RecomputeDocuments(connection, {documentId});
}

void deleteUnusedAutoDocuments(TADOConnection& connection, const QList<int>& documentIds)
{
    execOver(connection,
             QStringLiteral("delete from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego in :lista and not exists "
                            "(select 1 from KP_ROZRACHUNEK r where r.ID_DOKUMENTU_FINANSOWEGO = "
                            "KP_DOKUMENT_FINANSOWY.ID_Dokumentu_Finansowego)"),
             documentIds);
}

// The rows of the entry that settle by documents, with their amounts in the entry's currency.
struct PairRow
{
    int id = 0;
    int document = 0;
    bool automatic = false;
    qint64 ownCents = 0;
    qint64 baseCents = 0;
};

QList<PairRow> settlementRowsOf(TADOConnection& connection, const Entry& entry)
{
    QList<PairRow> rows;
    const db::Recordset found = connection.Query(
        QStringLiteral("select ID, ID_DOKUMENTU_FINANSOWEGO, AUTO, KWOTA, KWOTA_WAL from KP_ROZRACHUNEK "
                       "where ID_ZAPISU = :id and coalesce(MP90, 0) = 0 order by ID"),
        {{QStringLiteral("id"), entry.id}});
    for (; found && !found->AtEnd(); found->Next()) {
        PairRow row;
        row.id = found->Value(0).toInt();
        row.document = found->Value(1).toInt();
        row.automatic = found->Value(2).toInt() == 1;
        row.baseCents = centsOf(found->Value(3));
        row.ownCents = entry.base || found->Value(4).isNull() ? row.baseCents : centsOf(found->Value(4));
        rows << row;
    }
    return rows;
}

void kpRozliczZapisAuto(db::ProcedureCall& call)
{
    SettleEntryAtOnce(call.Connection, int(call.IntArg(QStringLiteral("@ID"))));
}

void kpRozliczZapisUsun(db::ProcedureCall& call)
{
    RemoveEntrySettlement(call.Connection, int(call.IntArg(QStringLiteral("@ID"))));
}

void kpRozliczZapisAktualizacja(db::ProcedureCall& call)
{
    UpdateEntrySettlement(call.Connection, int(call.IntArg(QStringLiteral("@IDZapisu"))),
                          int(call.IntArg(QStringLiteral("@IDDokumentu"))));
}

void kpAktualizujPozostalo(db::ProcedureCall& call)
{
    RecomputeEntries(call.Connection, {int(call.IntArg(QStringLiteral("@ID")))});
}

// amount × part / whole to the grosz, half away from zero.
QVariant roundedShare(const QVariantList& args)
{
    if (args.size() < 3 || args[0].isNull() || args[1].isNull())
        return {};
    const double amount = args[0].toDouble();
    const double part = args[1].toDouble();
    const double whole = args[2].isNull() ? 0.0 : args[2].toDouble();
    if (part == 0.0)
        return 0.0;
    if (whole == 0.0)
        return TAlgoTools::Round(amount, 0.01);
    return TAlgoTools::Round(amount * part / whole, 0.01);
}

} // namespace

bool IsBaseCurrency(const QVariant& symbol)
{
    const QString text = symbol.toString().trimmed();
    return text.isEmpty() || text.compare(QStringLiteral("PLN"), Qt::CaseInsensitive) == 0;
}

// Most entries carry the symbol exactly as "PLN", so that is tested first: the list's filters and
// totals run this over every open entry of a company, and trimming and upper-casing each is what
// made them slow. Same answer as comparing CurrencyCodeSql with 'PLN'.
QString BaseCurrencySql(const QString& symbol)
{
    return QStringLiteral("(%1 = 'PLN' or coalesce(upper(trim(%1)), '') in ('', 'PLN'))").arg(symbol);
}

QString CurrencyCodeSql(const QString& symbol)
{
    return QStringLiteral("case when %1 = 'PLN' then 'PLN' else coalesce(nullif(upper(trim(%1)), ''), 'PLN') end")
        .arg(symbol);
}

QString EntryRemainingSql(const QString& alias)
{
    return QStringLiteral("case when %1 then coalesce(%2.Pozostalo, 0) else coalesce(%2.Pozostalo_WAL, 0) end")
        .arg(BaseCurrencySql(alias + QStringLiteral(".SYM_WALUTY")), alias);
}

int AddSettlement(TADOConnection& connection, const SettlementRow& row)
{
    const int id = insertRow(connection, row, false);
    refreshRows(connection, {id});
    recomputePair(connection, row.entryId, row.documentId);
    return id;
}

QList<int> AddSettlements(TADOConnection& connection, const QList<SettlementRow>& rows)
{
    // Few enough bound values per statement for every engine.
    constexpr qsizetype kRowsPerStatement = 100;
    QList<int> ids;
    QList<int> documents;
    ids.reserve(rows.size());
    for (qsizetype start = 0; start < rows.size(); start += kRowsPerStatement) {
        const qsizetype end = std::min<qsizetype>(rows.size(), start + kRowsPerStatement);
        QStringList tuples;
        QVariantMap values;
        for (qsizetype i = start; i < end; ++i) {
            const SettlementRow& row = rows[i];
            const QString n = QString::number(i - start);
            tuples << QStringLiteral("(:z%1, :d%1, :k%1, :w%1, 0, 0, 0, :n%1)").arg(n);
            values.insert(u'z' + n, row.entryId);
            values.insert(u'd' + n, row.documentId);
            values.insert(u'k' + n, row.amount ? QVariant(TAlgoTools::Round(*row.amount, 0.01)) : QVariant());
            values.insert(u'w' + n, row.amountInCurrency ? QVariant(TAlgoTools::Round(*row.amountInCurrency, 0.01))
                                                         : QVariant());
            values.insert(u'n' + n, row.leavesDocumentRemaining ? 1 : 0);
            if (!documents.contains(row.documentId)) documents << row.documentId;
        }
        const qsizetype before = ids.size();
        const db::Recordset inserted =
            connection.Query(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, "
                                            "KWOTA_WAL, AUTO, MP90, USED, NieDoPozostaloDokFin) values ") +
                                 tuples.join(QStringLiteral(", ")) + QStringLiteral(" returning ID"),
                             values);
        for (; inserted && !inserted->AtEnd(); inserted->Next())
            ids << inserted->Value(0).toInt();
        if (ids.size() - before != end - start)
            throw EADOError(QStringLiteral("Nie zapisano rozrachunków"));
    }
    // The rows' copies of their documents' number and date, one statement per document rather
    // than per chunk of rows (the documents' earlier rows get the same values again). Rows of a
    // document in the base currency have no exchange difference, so they need neither the
    // entries nor the rates: they take the number and date alone.
    const QString baseDocument = BaseCurrencySql(QStringLiteral("f.SYM_WALUTY"));
    QString refresh = settlementRefreshSql();
    execOver(connection,
             refresh.replace(QStringLiteral("r.ID in :lista"),
                             QStringLiteral("r.ID_DOKUMENTU_FINANSOWEGO in :lista and not (%1)").arg(baseDocument)),
             documents);
    execOver(connection,
             QStringLiteral("update KP_ROZRACHUNEK set NUMER = f.Numer, DATA = f.Data, ROZNICA_KURSOWA_BRUTTO = null, "
                            "ROZNICA_KURSOWA_NETTO = null from KP_DOKUMENT_FINANSOWY f where "
                            "f.ID_Dokumentu_Finansowego = KP_ROZRACHUNEK.ID_DOKUMENTU_FINANSOWEGO and "
                            "KP_ROZRACHUNEK.ID_DOKUMENTU_FINANSOWEGO in :lista and %1")
                 .arg(baseDocument),
             documents);
    // The entries the documents pay, in one grouped statement per chunk of documents: each entry's
    // row is written once (by id, each would be written twice, for its two amounts).
    execOver(connection,
             entryRecomputeSql(QStringLiteral("where z.ID in (select ID_ZAPISU from KP_ROZRACHUNEK where "
                                              "ID_DOKUMENTU_FINANSOWEGO in :lista)")),
             documents);
    RecomputeDocuments(connection, documents);
    return ids;
}

bool IsCompensationType(int type)
{
    return type == 5 || type == 105;
}

double DocumentSettled(TADOConnection& connection, int documentId, bool compensation, bool baseCurrency)
{
    const QString base = baseCurrency ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    const QString sql =
        compensation ? QStringLiteral("select %1").arg(compensationSettledCentsSql(QStringLiteral(":id"), base))
                     : QStringLiteral("select %1 from KP_ROZRACHUNEK r where r.ID_DOKUMENTU_FINANSOWEGO = :id and "
                                      "coalesce(r.MP90, 0) = 0 and coalesce(r.NieDoPozostaloDokFin, 0) = 0")
                           .arg(centsSum(QStringLiteral("case when %1 then r.KWOTA else coalesce(r.KWOTA_WAL, r.KWOTA) end")
                                             .arg(base)));
    return fromCents(qint64(std::llround(connection.Scalar(sql, {{QStringLiteral("id"), documentId}}).toDouble())));
}

void DeleteSettlement(TADOConnection& connection, int settlementId)
{
    const db::Recordset row = connection.Query(
        QStringLiteral("select ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID = :id"),
        {{QStringLiteral("id"), settlementId}});
    if (!row || row->AtEnd())
        return;
    const int entryId = row->Value(0).toInt();
    const int documentId = row->Value(1).toInt();
    connection.Exec(QStringLiteral("delete from KP_ROZRACHUNEK where ID = :id"), {{QStringLiteral("id"), settlementId}});
    recomputePair(connection, entryId, documentId);
}

void RefreshSettlement(TADOConnection& connection, int settlementId)
{
    const db::Recordset row = connection.Query(
        QStringLiteral("select ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID = :id"),
        {{QStringLiteral("id"), settlementId}});
    if (!row || row->AtEnd())
        return;
    refreshRows(connection, {settlementId});
    recomputePair(connection, row->Value(0).toInt(), row->Value(1).toInt());
}

void SettleEntryAtOnce(TADOConnection& connection, int entryId)
{
    Entry entry = readEntry(connection, entryId);
    RecomputeEntries(connection, {entry.id});
    entry = readEntry(connection, entry.id);
    if (entry.notSettled || entry.remainingCents == 0)
        return;
    const AutoDocument document = autoDocument(entry, entry.remainingCents);
    QVariantMap values = document.values;
    values.insert(QStringLiteral("id"), TakeIdentifier(connection, 36) + 1);
    const int documentId = connection
                               .Scalar(QStringLiteral(
                                           "insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, "
                                           "ID_Rachunku, Typ_Platnika, ID_Platnika, Nazwa_Platnika, Adres_Platnika, "
                                           "Nr_Rachunku_Platnika, Data, Kwota, Kwota_Wal, SYM_WALUTY, KURS, "
                                           "PRZELICZNIK_KURSU, Tytulem, Opis, Numer, ID_TYPU, VAT_PP, Ukryty, Pozostalo, "
                                           "PozostaloPr) values (:id, :firma, 0, :typ, :platnik, :nazwa, :adres, '', :data, "
                                           ":kwota, :kwota_wal, :waluta, :kurs, :przelicznik, '', '', :numer, :typ_dok, 0, "
                                           "0, :kwota, 100) returning ID_Dokumentu_Finansowego"),
                                       values)
                               .toInt();
    const int rowId = insertRow(connection, {entry.id, documentId, document.amount, document.amountInCurrency, false}, true);
    refreshRows(connection, {rowId});
    recomputePair(connection, entry.id, documentId);
}

void RemoveEntrySettlement(TADOConnection& connection, int entryId)
{
    const Entry entry = readEntry(connection, entryId);
    const QVariantMap id{{QStringLiteral("id"), entry.id}};
    const QList<int> documents = intColumn(
        connection,
        QStringLiteral("select distinct ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID_ZAPISU = :id and "
                       "coalesce(MP90, 0) = 0 order by 1"),
        id);
    const QList<int> automatic = intColumn(
        connection,
        QStringLiteral("select distinct ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID_ZAPISU = :id and AUTO = 1 "
                       "and coalesce(MP90, 0) = 0 order by 1"),
        id);
    connection.Exec(QStringLiteral("delete from KP_ROZRACHUNEK where ID_ZAPISU = :id and coalesce(MP90, 0) = 0"), id);
    deleteUnusedAutoDocuments(connection, automatic);
    RecomputeDocuments(connection, documents);
    RecomputeEntries(connection, {entry.id});
}

void UpdateEntrySettlement(TADOConnection& connection, int entryId, int documentId)
{
    const Entry entry = readEntry(connection, entryId);
    const QList<PairRow> rows = settlementRowsOf(connection, entry);
    QList<PairRow> pair;
    qint64 otherCents = 0;
    for (const PairRow& row : rows) {
        if (row.document == documentId)
            pair << row;
        else
            otherCents += row.ownCents;
    }
    if (pair.isEmpty()) {
        RecomputeEntries(connection, {entry.id});
        return;
    }
    const qint64 room = entry.notSettled ? 0 : entry.valueCents - otherCents;
    const bool automatic = std::any_of(pair.cbegin(), pair.cend(), [](const PairRow& row) { return row.automatic; });
    qint64 pairCents = 0;
    qint64 pairBaseCents = 0;
    for (const PairRow& row : pair) {
        pairCents += row.ownCents;
        pairBaseCents += row.baseCents;
    }
    // What the pair settles from now on, in the entry's currency.
    qint64 target = pairCents;
    if (automatic)
        target = room;
    else if (room == 0 || (room > 0) != (pairCents > 0))
        target = 0;
    else if (std::llabs(pairCents) > std::llabs(room))
        target = room;

    QList<int> surplus;
    for (qsizetype i = 1; i < pair.size(); ++i)
        surplus << pair[i].id;
    if (target == 0) {
        surplus << pair.first().id;
        execOver(connection, QStringLiteral("delete from KP_ROZRACHUNEK where ID in :lista"), surplus);
        if (automatic)
            deleteUnusedAutoDocuments(connection, {documentId});
        RecomputeEntries(connection, {entry.id});
        RecomputeDocuments(connection, {documentId});
        return;
    }
    if (target != pairCents || pair.size() > 1) {
        execOver(connection, QStringLiteral("delete from KP_ROZRACHUNEK where ID in :lista"), surplus);
        QVariantMap values{{QStringLiteral("id"), pair.first().id}};
        if (automatic) {
            // The document made for the entry follows the entry's amount and data.
            const AutoDocument document = autoDocument(entry, target);
            QVariantMap update = document.values;
            update.insert(QStringLiteral("id"), documentId);
            connection.Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Typ_Platnika = :typ, ID_Platnika = :platnik, "
                                           "Nazwa_Platnika = :nazwa, Adres_Platnika = :adres, Data = :data, Kwota = :kwota, "
                                           "Kwota_Wal = :kwota_wal, SYM_WALUTY = :waluta, KURS = :kurs, PRZELICZNIK_KURSU = "
                                           ":przelicznik, Numer = :numer, ID_TYPU = :typ_dok, ID_Firmy = :firma "
                                           "where ID_Dokumentu_Finansowego = :id"),
                            update);
            values.insert(QStringLiteral("kwota"), document.amount);
            values.insert(QStringLiteral("kwota_wal"),
                          document.amountInCurrency ? QVariant(*document.amountInCurrency) : QVariant());
        } else if (entry.base) {
            values.insert(QStringLiteral("kwota"), fromCents(target));
            values.insert(QStringLiteral("kwota_wal"), QVariant());
        } else {
            // A foreign row keeps its base amount in the same proportion as its foreign one.
            values.insert(QStringLiteral("kwota"), pairCents == 0 ? 0.0
                                                                  : TAlgoTools::Round(double(pairBaseCents) * double(target) /
                                                                                          double(pairCents) / 100.0,
                                                                                      0.01));
            values.insert(QStringLiteral("kwota_wal"), fromCents(target));
        }
        connection.Exec(QStringLiteral("update KP_ROZRACHUNEK set KWOTA = :kwota, KWOTA_WAL = :kwota_wal where ID = :id"),
                        values);
    }
    refreshRows(connection, {pair.first().id});
    recomputePair(connection, entry.id, documentId);
}

void RecomputeEntries(TADOConnection& connection, const QList<int>& entryIds)
{
    static const QString statement = entriesByIdRecomputeSql();
    execOver(connection, statement, entryIds);
}

QList<int> EntriesWithStaleRemaining(TADOConnection& connection, int companyId)
{
    const QString rest = entryRestSql(QStringLiteral("z"));
    return intColumn(connection,
                     QStringLiteral("select z.ID from KP_ZAPIS z left join KP_ROZRACHUNEK r on r.ID_ZAPISU = z.ID and "
                                    "coalesce(r.MP90, 0) = 0 where z.id_firmy_abs = :firma and z.IDDokumentuNadrzednego = 0 group by "
                                    "z.ID having "
                                    "round(coalesce(z.Pozostalo_WAL, 0) * 100) <> round((%1) * 100) or (%2 and "
                                    "round(coalesce(z.Pozostalo, 0) * 100) <> round((%1) * 100)) order by z.ID")
                         .arg(rest, BaseCurrencySql(QStringLiteral("z.SYM_WALUTY"))),
                     {{QStringLiteral("firma"), companyId}});
}

void RecomputeDocuments(TADOConnection& connection, const QList<int>& documentIds)
{
    forIdChunks(documentIds, [&](const QString& list, const QVariantMap& values) {
        connection.Exec(documentRecomputeSql(QStringLiteral("and f.ID_Dokumentu_Finansowego in ") + list), values);
        connection.Exec(compensationRecomputeSql(QStringLiteral("and f.ID_Dokumentu_Finansowego in ") + list), values);
    });
}

void RecomputeAllRemaining(TADOConnection& connection)
{
    const QString entry = QStringLiteral("KP_ZAPIS");
    const QString document = QStringLiteral("KP_DOKUMENT_FINANSOWY");
    const QList<std::pair<QString, QString>> documentColumns{{QStringLiteral("Pozostalo"), documentBaseRemainingSql()},
                                                            {QStringLiteral("PozostaloPr"), documentPercentRemainingSql()}};
    connection.Exec(changedRowsOnly(entryRecomputeSql(QString()), entry,
                                    {{QStringLiteral("Pozostalo_WAL"), QStringLiteral("t.reszta")},
                                     {QStringLiteral("Pozostalo"), entryBaseRemainingSql()}}));
    connection.Exec(changedRowsOnly(documentRecomputeSql(QString()), document, documentColumns));
    connection.Exec(changedRowsOnly(compensationRecomputeSql(QString()), document, documentColumns));
}

void RemoveSettlementsOfDocuments(TADOConnection& connection, const QList<int>& documentIds)
{
    const QList<int> entries = idsOver(
        connection, QStringLiteral("select distinct ID_ZAPISU from KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO in :lista"),
        documentIds);
    execOver(connection, QStringLiteral("delete from KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO in :lista"), documentIds);
    RecomputeEntries(connection, entries);
}

void RemoveSettlementsOfEntries(TADOConnection& connection, const QList<int>& entryIds)
{
    const QList<int> documents = idsOver(
        connection, QStringLiteral("select distinct ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID_ZAPISU in :lista"),
        entryIds);
    const QList<int> automatic = idsOver(
        connection,
        QStringLiteral("select distinct ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where AUTO = 1 and ID_ZAPISU in :lista"),
        entryIds);
    execOver(connection, QStringLiteral("delete from KP_ROZRACHUNEK where ID_ZAPISU in :lista"), entryIds);
    execOver(connection,
             QStringLiteral("delete from KP_ZAPIS_TERMIN_PLAT_OPIS where ID_KP_ZAPIS_TERMIN_PLAT in (select "
                            "ID_KP_ZAPIS_TERMIN_PLAT from KP_ZAPIS_TERMIN_PLAT where ID_KP_ZAPIS in :lista)"),
             entryIds);
    execOver(connection, QStringLiteral("delete from KP_ZAPIS_TERMIN_PLAT where ID_KP_ZAPIS in :lista"), entryIds);
    deleteUnusedAutoDocuments(connection, automatic);
    RecomputeDocuments(connection, documents);
}

double RemainingOfEntries(TADOConnection& connection, const QList<int>& entryIds, bool foreignCurrency)
{
    qint64 total = 0;
    forIdChunks(entryIds, [&](const QString& list, const QVariantMap& values) {
        total += std::llround(connection
                                  .Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID in %2")
                                              .arg(centsSum(foreignCurrency ? QStringLiteral("Pozostalo_WAL")
                                                                            : QStringLiteral("Pozostalo")),
                                                   list),
                                          values)
                                  .toDouble());
    });
    return fromCents(total);
}

QList<int> MainEntriesOf(TADOConnection& connection, const QList<int>& entryIds)
{
    QList<int> result = idsOver(
        connection,
        QStringLiteral("select ID from KP_ZAPIS where (ID in :lista and coalesce(IDDokumentuNadrzednego, 0) = 0) or "
                       "ID in (select IDDokumentuNadrzednego from KP_ZAPIS where ID in :lista)"),
        entryIds);
    std::sort(result.begin(), result.end());
    return result;
}

QList<int> SettlingDocumentsOf(TADOConnection& connection, const QList<int>& entryIds)
{
    QList<int> result = idsOver(
        connection,
        QStringLiteral("select distinct ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where coalesce(MP90, 0) = 0 and "
                       "coalesce(ID_ZAPISU, 0) <> 0 and ID_ZAPISU in :lista"),
        entryIds);
    std::sort(result.begin(), result.end());
    return result;
}

void RegisterSettlementProcedures()
{
    db::RegisterSqlFunction({.name = QStringLiteral("KP_RoundedShare"),
                             .argumentCount = 3,
                             .body = roundedShare,
                             .serverDefinition = QStringLiteral(
                                 "create or replace function KP_RoundedShare(a numeric, p numeric, w numeric) "
                                 "returns numeric language sql immutable as $$ select case when a is null or p is null "
                                 "then null when p = 0 then 0 when coalesce(w, 0) = 0 then round(a, 2) "
                                 "else round(a * p / w, 2) end $$")});
    db::RegisterProcedure({QStringLiteral("KP_RozliczZapisAuto"), {QStringLiteral("@ID")}, kpRozliczZapisAuto});
    db::RegisterProcedure({QStringLiteral("kp_RozliczZapisUsun"), {QStringLiteral("@ID")}, kpRozliczZapisUsun});
    db::RegisterProcedure({QStringLiteral("KP_RozliczZapisAktualizacja"),
                           {QStringLiteral("@IDZapisu"), QStringLiteral("@IDDokumentu")},
                           kpRozliczZapisAktualizacja});
    db::RegisterProcedure({QStringLiteral("KP_AktualizujPozostalo"), {QStringLiteral("@ID")}, kpAktualizujPozostalo});
}

} // namespace dormo::database
