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

// The sums of each rate block's amounts over KP_ZAPIS z, two per block (its net, and its VAT or 0),
// in EntryRateBlocks' order.
QString sumyStawek()
{
    QStringList sums;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        const QString column = QString::fromLatin1(block.column);
        sums << QStringLiteral("sum(z.n") + column + u')';
        sums << (block.hasVat ? QStringLiteral("sum(z.v") + column + u')' : QStringLiteral("0"));
    }
    return sums.join(QStringLiteral(", "));
}

// The entry of its own behind an output position (alias p), joined as z: the entry with no VAT
// positions of its own.
const char* const kWpisWlasny =
    "z.ID = p.IDZapisu and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = z.ID and "
    "c.IDDokumentuNadrzednego <> 0)";

// Output: the amounts of each rate of the entries behind the positions of ofSide, grouped by the
// given columns (the register's link first), then two sums per rate block. With children alone only
// the entries with VAT positions of their own, through those of them in the register and period;
// else the entries of their own first.
QString zapytanieSprzedazy(const QString& groupBy, const QString& ofSide, bool children = false)
{
    const QString select = QStringLiteral("select ") + groupBy + QStringLiteral(", ") + sumyStawek();
    const QString positions = QString::fromLatin1(kPozycjeIRejestry);
    const QString childRows =
        select + positions +
        QStringLiteral(" join KP_ZAPIS z on z.IDDokumentuNadrzednego = p.IDZapisu and z.IDDokumentuNadrzednego <> 0 "
                       "and z.ID_REJESTRU_VAT = p.ID_Rejestru and z.DATA_NALICZENIA_VAT between :od and :do") +
        ofSide + QStringLiteral("1 group by ") + groupBy;
    if (children)
        return childRows;
    return select + positions + QStringLiteral(" join KP_ZAPIS z on ") + QString::fromLatin1(kWpisWlasny) + ofSide +
           QStringLiteral("1 group by ") + groupBy + QStringLiteral(" union all ") + childRows;
}

// The amounts of a register of the link (net(b) and vat(b), in grosze, of each rate block in
// EntryRateBlocks' order) placed into the declaration's positions (in grosze) through
// add(position, amount); a rate the declaration has no position for is named.
template <class Net, class Vat, class Add>
void umiescSprzedaz(int link, Net&& net, Vat&& vat, Add&& add, QStringList& unplaced)
{
    const std::vector<EntryRateBlock>& blocks = EntryRateBlocks();
    const std::vector<const MiejsceStawkiVat7*>& places = miejscaBlokow();
    for (size_t b = 0; b < blocks.size(); ++b) {
        const qint64 n = net(b);
        const qint64 v = blocks[b].hasVat ? vat(b) : 0;
        if (n == 0 && v == 0)
            continue;
        if (link == 4 || link == 5) {
            add(podstawaNaleznego(link), n);
            add(podatekNalezny(link), v);
            continue;
        }
        const MiejsceStawkiVat7* place = places[b];
        if (!place || (v != 0 && !*place->tax)) {
            unplaced << QString::fromUtf8(blocks[b].caption);
            continue;
        }
        add(place->base, n);
        if (*place->tax)
            add(place->tax, v);
    }
}

// One row of the output query: the link at the column, the rate sums after it.
template <class Add>
void umiescSprzedaz(const dormo::db::Cursor& row, int linkColumn, Add&& add, QStringList& unplaced)
{
    umiescSprzedaz(
        row.Value(linkColumn).toInt(),
        [&row, linkColumn](size_t b) { return sumaGroszy(row.Value(int(linkColumn + 1 + 2 * b))); },
        [&row, linkColumn](size_t b) { return sumaGroszy(row.Value(int(linkColumn + 2 + 2 * b))); },
        std::forward<Add>(add), unplaced);
}

// The input side: the counted net and VAT of a register of the link.
template <class Add>
void umiescZakup(int link, const QVariant& net, const QVariant& vat, Add&& add)
{
    if (link < 2 || link > 5)
        return;
    add(podstawaNaliczonego(link), sumaGroszy(net));
    add(podatekNaliczony(link), sumaGroszy(vat));
}

// One row of the input side: the link at the column, the counted net and VAT after it.
template <class Add>
void umiescZakup(const dormo::db::Cursor& row, int linkColumn, Add&& add)
{
    umiescZakup(row.Value(linkColumn).toInt(), row.Value(linkColumn + 1), row.Value(linkColumn + 2),
                std::forward<Add>(add));
}

// Adds to the declaration's sums by the positions' names.
auto doSum(QMap<QString, qint64>& grosz)
{
    return [&grosz](const char* position, qint64 amount) { grosz[QString::fromLatin1(position)] += amount; };
}

// Adds to one field of a position's fields by its number, kept in the numbers' order.
void dodajPole(Vat7Fields& fields, int nr, qint64 amount)
{
    auto it = std::lower_bound(fields.begin(), fields.end(), nr,
                               [](const std::pair<int, qint64>& f, int n) { return f.first < n; });
    if (it != fields.end() && it->first == nr)
        it->second += amount;
    else
        fields.insert(it, {nr, amount});
}

// Adds to one position's fields by the positions' names.
auto doPol(Vat7Fields& fields)
{
    return [&fields](const char* position, qint64 amount) { dodajPole(fields, numerPozycji(position), amount); };
}

// Where each rate block's net and VAT stand among the amounts Vat7PositionRows reads (the net, then
// the VAT of a block with VAT): two per block, in EntryRateBlocks' order; -1 for no VAT.
const std::vector<int>& kolumnyStawek()
{
    static const std::vector<int> at = [] {
        std::vector<int> v;
        int next = 0;
        for (const EntryRateBlock& block : EntryRateBlocks()) {
            v.push_back(next++);
            v.push_back(block.hasVat ? next++ : -1);
        }
        return v;
    }();
    return at;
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

Vat7PositionRows::Vat7PositionRows(TADOConnection& connection, const QList<int>& companies, const QDate& from,
                                   const QDate& to, int side, const QStringList& columns, const QString& order)
    : m_connection(connection), m_side(side), m_columns(int(columns.size()))
{
    QVariantMap params{{QStringLiteral("od"), dzienIso(from)}, {QStringLiteral("do"), dzienIso(to)}};
    const QString ofSide = QStringLiteral(" where p.ID_Firmy") + BoundIntList(QStringLiteral("f"), companies, params) +
                           QString::fromLatin1(kStronaOkresu);
    QString read = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(", p.ID_Rejestru");
    QString from_ = QStringLiteral(" from KP_VAT_REJESTR_POZYCJE p");
    if (side == 1) {
        // The few entries with VAT positions of their own are summed apart, first; the entries of
        // their own are read with their positions.
        QStringList ignored;
        for (auto rows = connection.Query(zapytanieSprzedazy(QStringLiteral("p.ID, r.WARIANT_VAT7"), ofSide, true),
                                          params);
             rows && !rows->AtEnd(); rows->Next())
            umiescSprzedaz(*rows, 1, doPol(m_zCzesci[rows->Value(0).toInt()]), ignored);
        if (!m_zCzesci.isEmpty())
            read += QStringLiteral(", p.ID");
        // Each rate block's net, and its VAT where it has one.
        for (const EntryRateBlock& block : EntryRateBlocks()) {
            const QString column = QString::fromLatin1(block.column);
            read += QStringLiteral(", z.n") + column;
            if (block.hasVat)
                read += QStringLiteral(", z.v") + column;
        }
        from_ += QStringLiteral(" left join KP_ZAPIS z on ") + QString::fromLatin1(kWpisWlasny);
    } else {
        read += QStringLiteral(", p.RWartoscNetto, p.RWartoscVAT");
    }
    m_rows = connection.Query(read + from_ + ofSide + QString::number(side) + QStringLiteral(" order by ") + order,
                              params);
    umiesc();
}

Vat7PositionRows::~Vat7PositionRows() = default;

bool Vat7PositionRows::AtEnd() const
{
    return !m_rows || m_rows->AtEnd();
}

void Vat7PositionRows::Next()
{
    m_rows->Next();
    umiesc();
}

QVariant Vat7PositionRows::Value(int column) const
{
    return m_rows->Value(column);
}

int Vat7PositionRows::powiazanie(int registerId)
{
    const auto known = m_powiazania.constFind(registerId);
    if (known != m_powiazania.constEnd())
        return *known;
    // -1 for a register that does not exist.
    auto row = m_connection.Query(QStringLiteral("select WARIANT_VAT7 from KP_REJESTR_VAT where ID = :id"),
                                  {{QStringLiteral("id"), registerId}});
    const int link = row && !row->AtEnd() ? row->Value(0).toInt() : -1;
    m_powiazania.insert(registerId, link);
    return link;
}

void Vat7PositionRows::umiesc()
{
    m_fields.clear();
    if (AtEnd())
        return;
    const int link = powiazanie(m_rows->Value(m_columns).toInt());
    if (link < 0)
        return;
    if (m_side != 1) {
        umiescZakup(link, m_rows->Value(m_columns + 1), m_rows->Value(m_columns + 2), doPol(m_fields));
        return;
    }
    // The amounts follow the register (and the position's id when some are summed apart).
    const int first = m_columns + (m_zCzesci.isEmpty() ? 1 : 2);
    const std::vector<int>& at = kolumnyStawek();
    QStringList ignored;
    umiescSprzedaz(
        link, [&](size_t b) { return sumaGroszy(m_rows->Value(first + at[2 * b])); },
        [&](size_t b) { return sumaGroszy(m_rows->Value(first + at[2 * b + 1])); }, doPol(m_fields), ignored);
    if (m_zCzesci.isEmpty())
        return;
    const auto parts = m_zCzesci.constFind(m_rows->Value(m_columns + 1).toInt());
    if (parts != m_zCzesci.constEnd())
        for (const auto& [nr, amount] : *parts)
            dodajPole(m_fields, nr, amount);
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
