#include "database/procedures/Vat7Declaration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/DeclarationCompute.h"
#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// Where the output amounts of a rate block of a sales register (link 1) go: the base's position
// and the tax's (empty for a rate without tax). Rates no longer in force have no position.
struct MiejsceStawkiVat7
{
    const char* column;
    const char* base;
    const char* tax;
};
const MiejsceStawkiVat7 kMiejscaStawekVat7[] = {
    {"23", "P_19", "P_20"}, {"22", "P_19", "P_20"}, {"8", "P_17", "P_18"}, {"7", "P_17", "P_18"},
    {"5n", "P_15", "P_16"}, {"0", "P_13", ""},      {"ZW", "P_10", ""},   {"NP", "P_11", ""},
};

// The output side of the registers linked both ways: intra-Community acquisitions of fixed assets
// (link 4) and the purchases the buyer settles (link 5).
const char* podstawaNaleznego(int link)
{
    return link == 4 ? "P_23" : "P_31";
}
const char* podatekNalezny(int link)
{
    return link == 4 ? "P_24" : "P_32";
}
// The input side: fixed assets (links 3 and 4), other purchases (2 and 5).
const char* podstawaNaliczonego(int link)
{
    return link == 3 || link == 4 ? "P_40" : "P_42";
}
const char* podatekNaliczony(int link)
{
    return link == 3 || link == 4 ? "P_41" : "P_43";
}

// The place of each rate block of the entries (EntryRateBlocks' order) in a sales register's
// declaration; null for a rate without one. Looked up once.
const std::vector<const MiejsceStawkiVat7*>& miejscaBlokow()
{
    static const std::vector<const MiejsceStawkiVat7*> places = [] {
        std::vector<const MiejsceStawkiVat7*> v;
        for (const EntryRateBlock& block : EntryRateBlocks()) {
            const MiejsceStawkiVat7* place = nullptr;
            for (const MiejsceStawkiVat7& p : kMiejscaStawekVat7)
                if (std::strcmp(block.column, p.column) == 0)
                    place = &p;
            v.push_back(place);
        }
        return v;
    }();
    return places;
}

// The number of a position's name ("P_19" → 19).
int numerPozycji(const char* name)
{
    return std::atoi(name + 2);
}

// The positions the registers fill, so a computation made again clears what no longer has an
// amount.
const char* const kPozycjeZRejestrowVat7[] = {"P_10", "P_11", "P_13", "P_15", "P_16", "P_17", "P_18", "P_19", "P_20",
                               "P_23", "P_24", "P_31", "P_32", "P_39", "P_40", "P_41", "P_42", "P_43",
                               "P_68", "P_69"};

// A sum of amounts in grosze; the engines sum exactly in numeric (PostgreSQL) or near enough in
// binary (SQLite) that rounding to the grosz gives the exact grosze.
qint64 sumaGroszy(const QVariant& sum)
{
    return sum.isNull() ? 0 : qint64(std::llround(sum.toDouble() * 100.0));
}

// art. 63 § 1 of the Tax Ordinance: below 50 grosze dropped, from 50 up; a negative amount mirrors
// a positive one.
qint64 caleZlote(qint64 grosze)
{
    const qint64 zl = (std::llabs(grosze) + 50) / 100;
    return grosze < 0 ? -zl : zl;
}

const char* const kPozycjeIRejestry =
    " from KP_VAT_REJESTR_POZYCJE p join KP_REJESTR_VAT r on r.ID = p.ID_Rejestru";
const char* const kStronaOkresu =
    " and p.IDUzytkownika = 0 and p.DataObowiazkuVAT between :od and :do and p.TrybRejestru = ";

// Output: the amounts of each rate of the entries behind the positions, the entry itself or, for
// an entry with VAT positions of its own, those of them in the register and period; grouped by
// the given columns (the register's link first), then two sums per rate block. With onePerPosition
// the columns name one position (its id among them): an entry of its own is its position's only
// row, so its amounts are read as they are, with no grouping (a sum of one amount is the amount);
// only the VAT positions of an entry are summed.
QString zapytanieSprzedazy(const QString& groupBy, const QString& ofSide, bool onePerPosition = false)
{
    QStringList sums;
    QStringList amounts;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const QString column = QString::fromLatin1(block.column);
        sums << QStringLiteral("sum(z.n") + column + u')';
        sums << (block.hasVat ? QStringLiteral("sum(z.v") + column + u')' : QStringLiteral("0"));
        amounts << QStringLiteral("z.n") + column;
        amounts << (block.hasVat ? QStringLiteral("z.v") + column : QStringLiteral("0"));
    }
    const QString select = QStringLiteral("select ") + groupBy + QStringLiteral(", ") + sums.join(QStringLiteral(", "));
    const QString positions = QString::fromLatin1(kPozycjeIRejestry);
    const QString own = QStringLiteral(" join KP_ZAPIS z on z.ID = p.IDZapisu") + ofSide +
                        QStringLiteral("1 and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = "
                                       "z.ID and c.IDDokumentuNadrzednego <> 0)");
    const QString ownRows =
        onePerPosition ? QStringLiteral("select ") + groupBy + QStringLiteral(", ") + amounts.join(QStringLiteral(", ")) +
                             positions + own
                       : select + positions + own + QStringLiteral(" group by ") + groupBy;
    return ownRows + QStringLiteral(" union all ") + select + positions +
           QStringLiteral(" join KP_ZAPIS z on z.IDDokumentuNadrzednego = p.IDZapisu and z.IDDokumentuNadrzednego <> 0 "
                          "and z.ID_REJESTRU_VAT = p.ID_Rejestru and z.DATA_NALICZENIA_VAT between :od and :do") +
           ofSide + QStringLiteral("1 group by ") + groupBy;
}

// One row of the output query: the link at the column, the rate sums after it, placed into the
// declaration's positions (in grosze) through add(position, amount); a rate the declaration has no
// position for is named.
template <class Add>
void umiescSprzedaz(const dormo::db::Cursor& row, int linkColumn, Add&& add, QStringList& unplaced)
{
    const std::vector<EntryRateBlock>& blocks = EntryRateBlocks();
    const std::vector<const MiejsceStawkiVat7*>& places = miejscaBlokow();
    const int link = row.Value(linkColumn).toInt();
    for (size_t b = 0; b < blocks.size(); ++b) {
        const qint64 net = sumaGroszy(row.Value(int(linkColumn + 1 + 2 * b)));
        const qint64 vat = blocks[b].hasVat ? sumaGroszy(row.Value(int(linkColumn + 2 + 2 * b))) : 0;
        if (net == 0 && vat == 0)
            continue;
        if (link == 4 || link == 5) {
            add(podstawaNaleznego(link), net);
            add(podatekNalezny(link), vat);
            continue;
        }
        const MiejsceStawkiVat7* place = places[b];
        if (!place || (vat != 0 && !*place->tax)) {
            unplaced << QString::fromUtf8(blocks[b].caption);
            continue;
        }
        add(place->base, net);
        if (*place->tax)
            add(place->tax, vat);
    }
}

// One row of the input side: the link at the column, the counted net and VAT after it.
template <class Add>
void umiescZakup(const dormo::db::Cursor& row, int linkColumn, Add&& add)
{
    const int link = row.Value(linkColumn).toInt();
    if (link < 2 || link > 5)
        return;
    add(podstawaNaliczonego(link), sumaGroszy(row.Value(linkColumn + 1)));
    add(podatekNaliczony(link), sumaGroszy(row.Value(linkColumn + 2)));
}

// Adds to the declaration's sums by the positions' names.
auto doSum(QMap<QString, qint64>& grosz)
{
    return [&grosz](const char* position, qint64 amount) { grosz[QString::fromLatin1(position)] += amount; };
}

// Adds to one position's fields by their numbers, kept in the numbers' order.
auto doPol(Vat7Fields& fields)
{
    return [&fields](const char* position, qint64 amount) {
        const int nr = numerPozycji(position);
        auto it = std::lower_bound(fields.begin(), fields.end(), nr,
                                   [](const std::pair<int, qint64>& f, int n) { return f.first < n; });
        if (it != fields.end() && it->first == nr)
            it->second += amount;
        else
            fields.insert(it, {nr, amount});
    };
}

QString dzienIso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QDate dzienZTekstu(const QString& text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace

QList<int> Vat7Companies(TADOConnection& connection, int company)
{
    QList<int> companies{company};
    for (auto rows = connection.Query(QStringLiteral("select ID_FIRMY from KP_FIRMY_JEDNOOSOBOWE where "
                                                     "ID_FIRMA_MASTER = :firma and ID_FIRMY <> :firma order by ID_FIRMY"),
                                      {{QStringLiteral("firma"), company}});
         rows && !rows->AtEnd(); rows->Next())
        companies << rows->Value(0).toInt();
    return companies;
}

Vat7Sums SumVat7Positions(TADOConnection& connection, const QList<int>& companies, const QDate& from,
                          const QDate& to)
{
    Vat7Sums result;
    QMap<QString, qint64> grosz;
    QVariantMap params{{QStringLiteral("od"), dzienIso(from)}, {QStringLiteral("do"), dzienIso(to)}};
    const QString inCompanies = BoundIntList(QStringLiteral("f"), companies, params);
    const QString positions = QString::fromLatin1(kPozycjeIRejestry);
    const QString ofSide = QStringLiteral(" where p.ID_Firmy") + inCompanies + QString::fromLatin1(kStronaOkresu);
    const QString output = zapytanieSprzedazy(QStringLiteral("r.WARIANT_VAT7"), ofSide);
    for (auto rows = connection.Query(output, params); rows && !rows->AtEnd(); rows->Next())
        umiescSprzedaz(*rows, 0, doSum(grosz), result.unplaced);

    // Input: the part of each document the register counts.
    for (auto rows = connection.Query(QStringLiteral("select r.WARIANT_VAT7, sum(p.RWartoscNetto), sum(p.RWartoscVAT)") +
                                          positions + ofSide + QStringLiteral("2 group by r.WARIANT_VAT7"),
                                      params);
         rows && !rows->AtEnd(); rows->Next())
        umiescZakup(*rows, 0, doSum(grosz));

    // The corrections of art. 89a (entries naming the unpaid invoice) are in the rates above as
    // well; the declaration states them once more on their own.
    if (auto rows = connection.Query(QStringLiteral("select sum(p.Wartosc_netto), sum(p.Wartosc_vat)") + positions +
                                         ofSide + QStringLiteral("1 and p.IDVAT150 <> 0"),
                                     params);
        rows && !rows->AtEnd()) {
        grosz[QStringLiteral("P_68")] += sumaGroszy(rows->Value(0));
        grosz[QStringLiteral("P_69")] += sumaGroszy(rows->Value(1));
    }

    for (const char* name : kPozycjeZRejestrowVat7)
        result.positions.insert(QString::fromLatin1(name), 0);
    for (auto it = grosz.constBegin(); it != grosz.constEnd(); ++it)
        result.positions[it.key()] = caleZlote(it.value());
    result.unplaced.removeDuplicates();
    return result;
}

QHash<int, Vat7Fields> Vat7PositionFields(TADOConnection& connection, const QList<int>& companies, const QDate& from,
                                          const QDate& to, QStringList* unplaced)
{
    QHash<int, Vat7Fields> fields;
    QStringList ignored;
    QVariantMap params{{QStringLiteral("od"), dzienIso(from)}, {QStringLiteral("do"), dzienIso(to)}};
    const QString ofSide = QStringLiteral(" where p.ID_Firmy") + BoundIntList(QStringLiteral("f"), companies, params) +
                           QString::fromLatin1(kStronaOkresu);
    for (auto rows = connection.Query(zapytanieSprzedazy(QStringLiteral("p.ID, r.WARIANT_VAT7"), ofSide, true), params);
         rows && !rows->AtEnd(); rows->Next())
        umiescSprzedaz(*rows, 1, doPol(fields[rows->Value(0).toInt()]), unplaced ? *unplaced : ignored);
    for (auto rows = connection.Query(QStringLiteral("select p.ID, r.WARIANT_VAT7, p.RWartoscNetto, p.RWartoscVAT") +
                                          QString::fromLatin1(kPozycjeIRejestry) + ofSide + QStringLiteral("2"),
                                      params);
         rows && !rows->AtEnd(); rows->Next())
        umiescZakup(*rows, 1, doPol(fields[rows->Value(0).toInt()]));
    return fields;
}

qint64 Vat7CarriedSurplus(TADOConnection& connection, int company, const QDate& before)
{
    const QVariant p62 = connection.Scalar(
        QStringLiteral("select coalesce(z.wartosc, '0') from KP_DEKLARACJA d join KP_WZORZEC_DEKLARACJI w on w.ID = "
                       "d.ID_WZORCA left join KP_ZAPIS_DEKLARACJI z on z.id_deklaracji = d.ID and z.id_pola = 'P_62' "
                       "where w.TYP = 3 and d.ID_UDZIALOWCA = :firma and d.WLASCIWA = 1 and d.MIESIAC_ROK < :od "
                       "order by d.MIESIAC_ROK desc, d.Data desc limit 1"),
        {{QStringLiteral("firma"), company}, {QStringLiteral("od"), dzienIso(before)}});
    if (p62.isNull())
        return 0;
    bool ok = false;
    const double value = p62.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? caleZlote(qint64(std::llround(value * 100.0))) : 0;
}

void RegisterVat7DeclarationFamily()
{
    RegisterDeclarationFamily(QStringLiteral("VAT7"), [](DeclarationFamilyCall& call) {
        const QDate from = dzienZTekstu(call.from);
        QDate to = dzienZTekstu(call.to);
        if (!from.isValid())
            throw EADOError(QStringLiteral("Deklaracja VAT-7: brak początku okresu"));
        // A month's declaration may carry no end: the month of its start.
        if (!to.isValid() || to < from)
            to = QDate(from.year(), from.month(), from.daysInMonth());
        const QList<int> companies = Vat7Companies(call.connection, call.ownerId);
        for (const int company : companies)
            OdbudujPozycjeRejestruVAT(call.connection, company, 0, 0, from, to);
        Vat7Sums sums = SumVat7Positions(call.connection, companies, from, to);
        sums.positions[QStringLiteral("P_39")] = Vat7CarriedSurplus(call.connection, call.ownerId, from);
        for (auto it = sums.positions.constBegin(); it != sums.positions.constEnd(); ++it)
            call.SetValue(it.key(), it.value() == 0 ? QString() : QString::number(it.value()));
        for (const QString& rate : sums.unplaced)
            call.AddMessage(QStringLiteral("W"), QStringLiteral("StawkaBezPozycji"),
                            QStringLiteral("Sprzedaż w stawce %1 nie ma pozycji w deklaracji i nie została w niej "
                                           "ujęta.")
                                .arg(rate),
                            QString(), QStringLiteral("Wpisz jej kwoty w odpowiednie pozycje ręcznie."));
    });
}

} // namespace dormo::database
