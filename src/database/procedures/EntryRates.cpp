#include "database/procedures/EntryRates.h"

#include <climits>
#include <cmath>

#include <QList>
#include <QPair>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

using dormo::db::RowSet;

// The most entries the strip sums at once.
constexpr int MaxIds = 16000;

double grosze(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// The rows taking part: the entries themselves, except those with VAT positions, which count
// through them. Each look-up by parent repeats "<> 0" so it reads the index of child rows only (the
// column is 0 on almost every row); it also keeps an id of 0 from taking in every main entry.
QString takingPart(const TADOConnection& connection, const QList<int>& ids, QVariantMap& params)
{
    // The strip of one entry, or of a few marked, binds each id: one statement with OR, so a
    // position given with its parent still counts once.
    constexpr int few = 100;
    if (ids.size() <= few)
        return u'(' + BoundIntArray(connection, QStringLiteral("z.ID"), ids, QStringLiteral("i"), params, few) +
               QStringLiteral(" and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = z.ID and "
                              "c.IDDokumentuNadrzednego <> 0)) or (z.IDDokumentuNadrzednego <> 0 and ") +
               BoundIntArray(connection, QStringLiteral("z.IDDokumentuNadrzednego"), ids, QStringLiteral("p"), params,
                             few) +
               u')';
    // Many: each id gives its VAT positions, or itself when it has none, in one pass over the ids;
    // the set of rows so made holds a position given with its parent once, and the entries are
    // then read once each, in id order.
    return QStringLiteral("z.ID in (select coalesce(c.ID, j.value) from ") +
           BoundIntTable(connection, ids, QStringLiteral("i"), params) +
           QStringLiteral(" j left join KP_ZAPIS c on c.IDDokumentuNadrzednego = j.value and "
                          "c.IDDokumentuNadrzednego <> 0)");
}

RowSet emptyRates()
{
    RowSet result;
    result.columns = {QStringLiteral("Opis"),  QStringLiteral("Netto"), QStringLiteral("Vat"),
                      QStringLiteral("Brutto"), QStringLiteral("MaVAT"), QStringLiteral("Kolejnosc")};
    return result;
}

// The rate set from the sums of the rows taking part: net and VAT of each rate block in turn.
RowSet ratesFromSums(const std::vector<double>& sums)
{
    RowSet result = emptyRates();
    double net = 0;
    double vat = 0;
    std::vector<QVariantList> blocks;
    int order = 0;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const double blockNet = grosze(sums[size_t(2 * order)]);
        const double blockVat = grosze(sums[size_t(2 * order + 1)]);
        ++order;
        if (blockNet == 0 && blockVat == 0)
            continue;
        net += blockNet;
        vat += blockVat;
        blocks.push_back({QString::fromUtf8(block.caption), blockNet, blockVat, grosze(blockNet + blockVat),
                          block.hasVat ? 1 : 0, order});
    }
    result.AddRow({QStringLiteral("Razem"), grosze(net), grosze(vat), grosze(net + vat), 1, 0});
    for (QVariantList& block : blocks)
        result.AddRow(std::move(block));
    return result;
}

// The net and VAT columns of the rate blocks in turn, each wrapped by wrap ("%1" the column); a
// block without VAT gives its VAT as the constant noVat.
QStringList rateColumns(const QString& wrap, const QString& noVat)
{
    QStringList columns;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const QString column = QString::fromLatin1(block.column);
        columns << wrap.arg(QStringLiteral("z.n") + column);
        columns << (block.hasVat ? wrap.arg(QStringLiteral("z.v") + column) : noVat);
    }
    return columns;
}

RowSet rates(TADOConnection& connection, const QList<int>& ids)
{
    QVariantMap params;
    const QString sql = QStringLiteral("select count(*), ") +
                        rateColumns(QStringLiteral("sum(%1)"), QStringLiteral("0")).join(QStringLiteral(", ")) +
                        QStringLiteral(" from KP_ZAPIS z where ") + takingPart(connection, ids, params);
    const dormo::db::Recordset row = connection.Query(sql, params);
    if (!row || row->AtEnd() || row->Value(0).toInt() == 0)
        return emptyRates();
    std::vector<double> sums;
    for (int i = 1; i < row->ColumnCount(); ++i)
        sums.push_back(row->Value(i).toDouble());
    return ratesFromSums(sums);
}

RowSet emptyFacts()
{
    RowSet result;
    result.columns = {QStringLiteral("ID_FIRMY"),
                      QStringLiteral("NR_ZAPISU_KSIEGI"),
                      QStringLiteral("Nazwa"),
                      QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"),
                      QStringLiteral("KodOdliczeniaVAT"),
                      QStringLiteral("Typ_VAT"),
                      QStringLiteral("MIESIAC_ODLICZENIA_VAT"),
                      QStringLiteral("DATA_NALICZENIA_VAT")};
    return result;
}

// The facts of the rows taking part, read from z and the register r; the first columns of the
// statements that read them.
const QString kFactColumns =
    QStringLiteral("z.ID_FIRMY, z.NR_ZAPISU_KSIEGI, r.NAZWA, z.RODZAJ_TRANSAKCJI_HANDLOWEJ, z.KodOdliczeniaVAT, "
                   "z.typ_vat, z.MIESIAC_ODLICZENIA_VAT, z.DATA_NALICZENIA_VAT");
constexpr int kFactCount = 8;
const QString kFactSource =
    QStringLiteral(" from KP_ZAPIS z left join KP_REJESTR_VAT r on r.ID = z.ID_REJESTRU_VAT");

QVariantList leadingValues(const dormo::db::Recordset& rows, int first, int count)
{
    QVariantList values;
    values.reserve(count);
    for (int i = first; i < first + count; ++i)
        values << rows->Value(i);
    return values;
}

RowSet facts(TADOConnection& connection, const QList<int>& ids)
{
    QVariantMap params;
    const dormo::db::Recordset rows =
        ids.isEmpty() ? dormo::db::Recordset()
                      : connection.Query(QStringLiteral("select ") + kFactColumns + kFactSource + QStringLiteral(" where ") +
                                             takingPart(connection, ids, params) + QStringLiteral(" order by z.ID"),
                                         params);
    RowSet result = emptyFacts();
    result.rows.reserve(size_t(ids.size()));
    for (; rows && !rows->AtEnd(); rows->Next())
        result.AddRow(leadingValues(rows, 0, kFactCount));
    return result;
}

// The indicators of one entry from its values of Marza, MP, ZALICZKA, FISKALNY, ID_FIRMY and
// CZY_FV_DO_PAR, read in that order from the columns at first.
const QString kIndicatorColumns =
    QStringLiteral("coalesce(%1.Marza, 0), coalesce(%1.MP, 0), coalesce(%1.ZALICZKA, 0), coalesce(%1.FISKALNY, 0), "
                   "%1.ID_FIRMY, coalesce(%1.CZY_FV_DO_PAR, 0)");

RowSet emptyIndicators()
{
    RowSet result;
    result.columns = {QStringLiteral("lp"), QStringLiteral("Symbol"), QStringLiteral("Hint")};
    return result;
}

RowSet indicatorsFrom(const dormo::db::Recordset& row, int first)
{
    RowSet result = emptyIndicators();
    if (!row || row->AtEnd())
        return result;
    if (row->Value(first).toInt() != 0)
        result.AddRow({0, QStringLiteral("Mar"), QStringLiteral("Procedura marży")});
    if (row->Value(first + 1).toInt() != 0)
        result.AddRow({1, QStringLiteral("MP"), QStringLiteral("Mechanizm podzielonej płatności")});
    if (row->Value(first + 2).toDouble() != 0)
        result.AddRow({2, QStringLiteral("Zal"), QStringLiteral("Zaliczka")});
    if (row->Value(first + 3).toInt() == 1)
        result.AddRow({3, QStringLiteral("Fis"), QStringLiteral("Sprzedaż zaewidencjonowana na kasie fiskalnej")});
    if (row->Value(first + 4).toInt() < 0)
        result.AddRow({6, QString(), QStringLiteral("Zapis w buforze")});
    if (row->Value(first + 5).toInt() != 0)
        result.AddRow({7, QStringLiteral("FP"), QStringLiteral("Faktura do paragonów")});
    return result;
}

// The strip of one entry, the case the lists ask for at every move of their current row, in one
// statement: each row taking part (the entry, or its VAT positions) with its facts and amounts,
// and beside it the entry's own indicators. An entry that exists always has a row taking part;
// with none the three sets are empty, as for an id of no entry.
std::vector<RowSet> oneEntry(TADOConnection& connection, int id)
{
    QVariantMap params{{QStringLiteral("e"), id}};
    const QString condition = takingPart(connection, {id}, params);
    // The text is the same for every entry: it is put together once.
    static const QStringList amounts = rateColumns(QStringLiteral("%1"), QStringLiteral("0"));
    static const QString columns = QStringLiteral("select ") + kFactColumns + QStringLiteral(", ") +
                                   kIndicatorColumns.arg(QStringLiteral("e")) + QStringLiteral(", ") +
                                   amounts.join(QStringLiteral(", ")) + kFactSource +
                                   QStringLiteral(" left join KP_ZAPIS e on e.ID = :e where ");
    const dormo::db::Recordset rows = connection.Query(columns + condition + QStringLiteral(" order by z.ID"), params);
    constexpr int indicatorCount = 6;
    std::vector<RowSet> sets{emptyRates(), emptyFacts(), indicatorsFrom(rows, kFactCount)};
    std::vector<double> sums(size_t(amounts.size()), 0.0);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        sets[1].AddRow(leadingValues(rows, 0, kFactCount));
        for (size_t i = 0; i < sums.size(); ++i)
            sums[i] += rows->Value(kFactCount + indicatorCount + int(i)).toDouble();
    }
    if (!sets[1].rows.empty())
        sets[0] = ratesFromSums(sums);
    return sets;
}

void checkCount(const QList<int>& ids)
{
    if (ids.size() > MaxIds)
        throw Exception(QStringLiteral("Zaznaczono zbyt wiele zapisów (%1) do podsumowania w stawkach; "
                                       "można podsumować najwyżej %2.")
                            .arg(ids.size())
                            .arg(MaxIds));
}

// The entries behind register positions (KP_VAT_REJESTR_POZYCJE): a position counts as the
// entry it was built from.
QList<int> positionEntries(TADOConnection& connection, const QList<int>& positions)
{
    QVariantMap params;
    QList<int> entries;
    for (dormo::db::Recordset rows = connection.Query(
             QStringLiteral("select distinct IDZapisu from KP_VAT_REJESTR_POZYCJE where ") +
                 BoundIntArray(connection, QStringLiteral("ID"), positions, QStringLiteral("p"), params) +
                 QStringLiteral(" order by IDZapisu"),
             params);
         rows && !rows->AtEnd(); rows->Next())
        entries << rows->Value(0).toInt();
    return entries;
}

} // namespace

const std::vector<EntryRateBlock>& EntryRateBlocks()
{
    static const std::vector<EntryRateBlock> blocks = {
        {"23 %", "23", true}, {"22 %", "22", true}, {"12 %", "12", true}, {"8 %", "8", true},
        {"7 %", "7", true},   {"6.5%", "65", true}, {"6 %", "5", true},   {"5 %", "5n", true},
        {"4 %", "4", true},   {"3 %", "3", true},   {"0 %", "0", false},  {"0E", "0E", false},
        {"ZW", "ZW", false},  {"NP", "NP", false},  {"OO", "DK", false},
    };
    return blocks;
}

QList<int> EntryIdsArgument(const QVariant& value)
{
    QList<int> ids;
    const auto integer = [](const QVariant& v) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        const int type = v.metaType().id();
        const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                           type == QMetaType::ULongLong || type == QMetaType::Short;
        if (!whole || !ok || n < INT_MIN || n > INT_MAX)
            throw EADOError(QStringLiteral("Parameter '@pID_Zapisu' is not a list of integers"));
        return int(n);
    };
    if (value.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& v : value.toList())
            ids << integer(v);
    } else if (value.canConvert<QList<int>>() && value.metaType() == QMetaType::fromType<QList<int>>()) {
        ids = value.value<QList<int>>();
    } else {
        ids << integer(value);
    }
    return ids;
}

std::vector<RowSet> StawkiZapisu(TADOConnection& connection, const QList<int>& ids, int source)
{
    checkCount(ids);
    if (source == 1 && !ids.isEmpty())
        return StawkiZapisu(connection, positionEntries(connection, ids), 0);
    if (ids.isEmpty())
        return {emptyRates(), emptyFacts(), emptyIndicators()};
    if (ids.size() == 1)
        return oneEntry(connection, ids.first());
    // Several entries: their indicators are not shown.
    return {rates(connection, ids), facts(connection, ids), emptyIndicators()};
}

RowSet StawkiZapisuUE(TADOConnection& connection, const QList<int>& ids, int source)
{
    checkCount(ids);
    RowSet result;
    result.columns = {QStringLiteral("Opis"),  QStringLiteral("Netto"), QStringLiteral("Vat"),
                      QStringLiteral("Brutto"), QStringLiteral("MaVAT"), QStringLiteral("Kolejnosc")};
    if (ids.isEmpty())
        return result;
    // Positions of the OSS/IOSS registers sum in euro, as the return declares them; entries in the
    // currency of each sale, a currency apart from the others. In grosze, so no binary fraction
    // decides a cent.
    const bool positions = source == 1;
    const QString currency = positions ? QString() : QStringLiteral("z.SYM_WALUTY, ");
    const QString net = positions ? QStringLiteral("z.wartosc_netto_EUR") : QStringLiteral("z.WARTOSC_NETTO_WAL");
    const QString vat = positions ? QStringLiteral("z.wartosc_VAT_EUR") : QStringLiteral("z.WARTOSC_VAT_WAL");
    QVariantMap params;
    const QString groups = currency + QStringLiteral("s.SYM_KRAJU, s.STAWKA");
    const dormo::db::Recordset rows = connection.Query(
        QStringLiteral("select ") + groups + QStringLiteral(", sum(cast(round(coalesce(") + net +
            QStringLiteral(", 0) * 100) as bigint)), sum(cast(round(coalesce(") + vat +
            QStringLiteral(", 0) * 100) as bigint)) from ") +
            (positions ? QStringLiteral("KP_VAT_UE_REJESTR_POZYCJE z") : QStringLiteral("KP_ZAPIS z")) +
            QStringLiteral(" left join STAWKA_VAT_UE s on s.ID_VATUE = z.ID_STAWKI_VAT_UE where ") +
            BoundIntArray(connection, QStringLiteral("z.ID"), ids, QStringLiteral("i"), params, 100) +
            QStringLiteral(" group by ") + groups + QStringLiteral(" order by ") +
            (positions ? QString() : QStringLiteral("coalesce(z.SYM_WALUTY, ''), ")) +
            QStringLiteral("coalesce(s.SYM_KRAJU, ''), s.STAWKA desc"),
        params);
    struct Group
    {
        QString caption;
        qint64 net, vat;
    };
    // Each currency's total comes before its member states and rates.
    QList<QPair<QString, QList<Group>>> byCurrency;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int at = positions ? 0 : 1;
        const QString symbol = positions ? QStringLiteral("€") : rows->Value(0).toString().trimmed();
        const QString country = rows->Value(at).toString().trimmed();
        const QString caption = country.isEmpty() ? QStringLiteral("Brak stawki UE")
                                                  : country + u' ' + QString::number(rows->Value(at + 1).toDouble(), 'g', 12) +
                                                        u'%';
        if (byCurrency.isEmpty() || byCurrency.back().first != symbol)
            byCurrency.append({symbol, {}});
        byCurrency.back().second.append({caption + u' ' + symbol, rows->Value(at + 2).toLongLong(), rows->Value(at + 3).toLongLong()});
    }
    int order = 0;
    const auto add = [&](const QString& caption, qint64 n, qint64 v) {
        result.AddRow({caption, double(n) / 100.0, double(v) / 100.0, double(n + v) / 100.0, 1, order++});
    };
    for (const auto& [symbol, groupsOfCurrency] : byCurrency) {
        qint64 n = 0;
        qint64 v = 0;
        for (const Group& group : groupsOfCurrency) {
            n += group.net;
            v += group.vat;
        }
        add(QStringLiteral("Razem ") + symbol, n, v);
        for (const Group& group : groupsOfCurrency)
            add(group.caption, group.net, group.vat);
    }
    return result;
}

void RegisterEntryRateProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure({QStringLiteral("KP_StawkiZapisu"), {QStringLiteral("@pID_Zapisu"), QStringLiteral("@pZrodlo")},
                                  [](ProcedureCall& call) {
                                      call.Results = StawkiZapisu(call.Connection,
                                                                  EntryIdsArgument(call.Arg(QStringLiteral("@pID_Zapisu"))),
                                                                  int(call.IntArg(QStringLiteral("@pZrodlo"))));
                                  }});
    dormo::db::RegisterProcedure({QStringLiteral("KP_StawkiZapisu_UE"),
                                  {QStringLiteral("@pID_Zapisu"), QStringLiteral("@pZrodlo")},
                                  [](ProcedureCall& call) {
                                      call.Results.push_back(StawkiZapisuUE(
                                          call.Connection, EntryIdsArgument(call.Arg(QStringLiteral("@pID_Zapisu"))),
                                          int(call.IntArg(QStringLiteral("@pZrodlo")))));
                                  }});
}

} // namespace dormo::database
