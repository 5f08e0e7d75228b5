// A purchase or two-sided VAT register summed by categories and classifications: the VAT the
// buyer accounts for (mode 4) by the kind of the acquisition, and the input VAT (mode 5) of the
// acquisitions and their corrections by deduction kind and rate. Layout 1 only.
//
// The input VAT tree numbers its nodes: a deduction node's rate rows are the node's number plus
// the offset of the rate. Offsets 1 to 6 and 8 are the older rates and " ZW"; 7 is 23 %, 9 is 8 %
// and 50 is the 5 % rate of the later years (110 + 50 = 160 stays clear of every other node).

#include <QDateEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "dormo/core/Data.h"
#include "dormo/framework/THT.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/vcl/Exception.h"

// Named within: the unit build puts the sources of a library into one.
namespace {
namespace vat_kk {

// The places of the input VAT amounts in Kwoty, as KP_SumowanieVATNaliczonyKK gives them.
enum : int
{
    kN22 = 0,
    kN12 = 2,
    kN7 = 4,
    kN65 = 6,
    kN5 = 8,
    kN3 = 10,
    kN0 = 12,
    kN0E = 13,
    kNZW = 14,
    kNNP = 15,
    kN23 = 16,
    kN8 = 18,
    kN5n = 20,
    kKwotyNaliczonego = 22,
};

// A rate row under a deduction node: its offset, caption (empty: the 5 %/6 % caption of the
// range), amount pair (vat -1: none).
struct TStawkaNaliczonego
{
    int offset;
    const char* caption;
    int net;
    int vat;
};
// In the order shown: the rates from the highest.
constexpr TStawkaNaliczonego kStawki[] = {
    {7, "23%", kN23, kN23 + 1}, {1, "22%", kN22, kN22 + 1}, {2, "12%", kN12, kN12 + 1}, {9, " 8%", kN8, kN8 + 1},
    {3, " 7%", kN7, kN7 + 1},   {4, "", kN5, kN5 + 1},      {50, " 5%", kN5n, kN5n + 1}, {5, " 3%", kN3, kN3 + 1},
    {6, " 0%", kN0, -1},
};
constexpr int kOffsetZW = 8;
constexpr int kWezlyOdliczen[] = {110, 120, 140};

const QDate kGrudzien2008{2008, 12, 1};

// The layout-1 columns of a VAT tree: the description, the net, the VAT and their sum.
void kolumnyVAT(QTreeWidget* tree, const QString& first, const QString& firstKey, int width)
{
    tree->clear();
    THT::ZerujTagi(tree);
    tree->setColumnCount(4);
    tree->setHeaderLabels({first, QStringLiteral("Wartość nabycia"), QStringLiteral("Podatek naliczony"),
                           QStringLiteral("Razem")});
    const QStringList keys{firstKey, QStringLiteral("WNabycia"), QStringLiteral("Podatek"), QStringLiteral("Razem")};
    for (int c = 0; c < 4; ++c) {
        tree->headerItem()->setData(c, Qt::UserRole, keys[c]);
        tree->setColumnHidden(c, false);
        if (c > 0) {
            tree->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            tree->setColumnWidth(c, width);
        }
    }
    tree->setColumnWidth(0, 400);
}

void komorkiVAT(QTreeWidgetItem* node, double net, double vat, bool hasVat)
{
    node->setText(1, TFZapisyKonfiguracjaSumKK::Kwota(net));
    node->setText(2, hasVat ? TFZapisyKonfiguracjaSumKK::Kwota(vat) : QString());
    node->setText(3, TFZapisyKonfiguracjaSumKK::Kwota(net + vat));
}

} // namespace vat_kk
} // namespace

using namespace vat_kk;

QTreeWidgetItem* TFZapisyKonfiguracjaSumKK::WezelVAT(int number) const
{
    return m_wezlyVAT.value(number, nullptr);
}

QTreeWidgetItem* TFZapisyKonfiguracjaSumKK::wezelVAT(QTreeWidgetItem* parent, const QString& text, int number)
{
    QTreeWidgetItem* node = DodajWezel(FT, parent, text);
    node->setData(0, RolaSzkieletu, true);
    m_wezlyVAT.insert(number, node);
    return node;
}

void TFZapisyKonfiguracjaSumKK::wczytajWierszeVAT(const dormo::db::RowSet& rows, bool input)
{
    const int id = KolumnaWyniku(rows, "ID_KLASYFIKACJI");
    const int root = KolumnaWyniku(rows, "ID_KORZENIA");
    const int group = KolumnaWyniku(rows, "ID_GRUPY_KLASYFIKACJI");
    const int kind = KolumnaWyniku(rows, input ? "Odliczenie_VAT" : "TYP_VAT");
    const int correction = input ? KolumnaWyniku(rows, "KOREKTA") : -1;
    const int name = KolumnaWyniku(rows, "NAZWA");
    const int category = KolumnaWyniku(rows, "GRUPA_KLASYFIKACJI");
    const int first = KolumnaWyniku(rows, input ? "N22" : "nwnt");
    // The import of goods under art. 33a is read for ranges ending from December 2008.
    const int amounts = input ? kKwotyNaliczonego : EDataDo->date() >= kGrudzien2008 ? 8 : 6;
    if (rows.columns.size() < first + amounts)
        throw Exception(QStringLiteral("Niepełny wynik sumowania"));
    for (const QVariantList& values : rows.rows) {
        TDaneWezla row;
        row.Id = values.value(id).toInt();
        row.IdKorzenia = values.value(root).toInt();
        row.IdGrupy = values.value(group).toInt();
        row.OdliczenieVAT = values.value(kind).toInt();
        row.Korekta = correction >= 0 ? values.value(correction).toInt() : 0;
        row.Nazwa = row.Id < 0 ? values.value(category).toString() : values.value(name).toString();
        for (int i = 0; i < amounts; ++i)
            row.Kwoty[size_t(i)] = values.value(first + i).toDouble();
        ListaWezlow.append(row);
    }
}

// ---- VAT due

void TFZapisyKonfiguracjaSumKK::BudujSzkieletVATNaleznego(QTreeWidget* ft, QTreeWidget* ft1)
{
    Q_UNUSED(ft);
    Q_UNUSED(ft1);
    m_wezlySprzedazy = false;
    m_wezlyVAT.clear();
    kolumnyVAT(FT, QStringLiteral("OKREŚLENIE"), QStringLiteral("Okreslenie"), 80);
    int number = 0;
    wezelVAT(nullptr, QStringLiteral("Wewnątrzwspólnotowe nabycie towarów"), number++);
    wezelVAT(nullptr, QStringLiteral("Import usług"), number++);
    wezelVAT(nullptr, QStringLiteral("Dostawa towarów,dla której płatnikiem jest nabywca"), number++);
    if (EDataDo->date() >= kGrudzien2008)
        wezelVAT(nullptr, QStringLiteral("Import towarów, podl. rozl. wg art.33"), number++);
    wezelVAT(nullptr, QStringLiteral("Razem"), number);
    UstawMenu(FT, pmMenuVatNalezny);
    FT1->clear();
    pcSumowania->setCurrentIndex(0);
    pcSumowania->setTabVisible(1, false);
}

void TFZapisyKonfiguracjaSumKK::SumujVATNaleznyKK(QTreeWidget* tree, int company, int registerId, const QDate& od,
                                                   const QDate& doDnia)
{
    Q_UNUSED(tree);
    const std::vector<dormo::db::RowSet> sets =
        dormo::db::ExecProcSets(PolaczenieSumowania(), QStringLiteral("KP_SumowanieVATNaleznyKK"),
                                {company, registerId, od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate)});
    if (!sets.empty())
        wczytajWierszeVAT(sets.front(), false);
    SumaNetto = 0;
    SumaVAT = 0;
    for (int k = 0; k < 4; ++k)
        WypelnijPozycjeVATNaleznego(k);
    WypelnijRazemVATNaleznego();
    RozwinDoPoziomu(FT, -1);
}

void TFZapisyKonfiguracjaSumKK::WypelnijPozycjeVATNaleznego(int k)
{
    QTreeWidgetItem* node = WezelVAT(k);
    if (!node)
        return;
    for (const TDaneWezla& row : ListaWezlow) {
        const double net = row.Kwoty[size_t(2 * k)];
        const double vat = row.Kwoty[size_t(2 * k + 1)];
        if (row.Id == 0) {
            komorkiVAT(node, net, vat, true);
            SumaNetto += net;
            SumaVAT += vat;
            return;
        }
        if (row.Id > 0)
            return;
        if (net == 0 && vat == 0)
            continue;
        QTreeWidgetItem* group = DodajWezel(FT, node, row.Nazwa);
        UstawDane(group, row);
        komorkiVAT(group, net, vat, true);
        DodajKlasyfikacjeVATNaleznego(k, group);
    }
}

void TFZapisyKonfiguracjaSumKK::DodajKlasyfikacjeVATNaleznego(int k, QTreeWidgetItem* node)
{
    // Only the classifications directly under the category.
    const TDaneWezla parent = Dane(node);
    for (const TDaneWezla& row : ListaWezlow) {
        const double net = row.Kwoty[size_t(2 * k)];
        const double vat = row.Kwoty[size_t(2 * k + 1)];
        if (row.Id <= 0 || row.IdKorzenia != 0 || row.IdGrupy != -parent.Id || (net == 0 && vat == 0))
            continue;
        TDaneWezla copy;
        copy.Id = row.Id;
        copy.Nazwa = row.Nazwa;
        QTreeWidgetItem* child = DodajWezel(FT, node, row.Nazwa);
        UstawDane(child, copy);
        komorkiVAT(child, net, vat, true);
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijRazemVATNaleznego()
{
    if (QTreeWidgetItem* total = WezelVAT(EDataDo->date() >= kGrudzien2008 ? 4 : 3))
        komorkiVAT(total, SumaNetto, SumaVAT, true);
}

// ---- VAT input

void TFZapisyKonfiguracjaSumKK::BudujSzkieletVATNaliczonego(QTreeWidget* ft, QTreeWidget* ft1)
{
    Q_UNUSED(ft);
    Q_UNUSED(ft1);
    m_wezlySprzedazy = false;
    m_wezlyVAT.clear();
    m_paryVAT.clear();
    kolumnyVAT(FT, QStringLiteral("Pozycja"), QStringLiteral("Nabycia"), 120);
    for (const int section : {0, 1000}) {
        const bool corrections = section != 0;
        QTreeWidgetItem* top = wezelVAT(nullptr, corrections ? QStringLiteral("KOREKTY") : QStringLiteral("NABYCIA"), section);
        QTreeWidgetItem* subject = wezelVAT(top, QStringLiteral("Podlegające VAT"), section + 100);
        DodajStawkiVATNaliczonego(
            wezelVAT(subject,
                     corrections ? QStringLiteral("Korekty nabyć podlegające odliczeniom w całości")
                                 : QStringLiteral("Nabycia podlegające odliczeniom w całości"),
                     section + 110),
            false);
        DodajStawkiVATNaliczonego(
            wezelVAT(subject,
                     corrections ? QStringLiteral("Korekty nabyć podlegające odliczeniu częściowo")
                                 : QStringLiteral("Nabycia podlegające odliczeniu częściowo"),
                     section + 120),
            false);
        DodajStawkiVATNaliczonego(
            wezelVAT(subject,
                     corrections ? QStringLiteral("Korekty nabyć bez odliczenia") : QStringLiteral("Nabycia bez odliczenia"),
                     section + 140),
            true);
        wezelVAT(top, QStringLiteral("Nie podlegające VAT"), section + 209);
    }
    QTreeWidgetItem* all = wezelVAT(nullptr, QStringLiteral("RAZEM NABYCIA I KOREKTY"), 2000);
    wezelVAT(all, QStringLiteral("Podlegające VAT"), 2100);
    wezelVAT(all, QStringLiteral("Nie podlegające VAT"), 2200);
    UstawMenu(FT, pmMenuVatNaliczony);
    FT1->clear();
    pcSumowania->setCurrentIndex(0);
    pcSumowania->setTabVisible(1, false);
}

void TFZapisyKonfiguracjaSumKK::DodajStawkiVATNaliczonego(QTreeWidgetItem* node, bool exempt)
{
    const int number = m_wezlyVAT.key(node, -1);
    const int variant = WariantStawek();
    const QString fiveSix = variant < 0 ? QStringLiteral(" 5%") : variant > 0 ? QStringLiteral(" 6%") : QStringLiteral(" 5% i 6%");
    for (const TStawkaNaliczonego& rate : kStawki) {
        const QString caption = *rate.caption ? QString::fromLatin1(rate.caption) : fiveSix;
        wezelVAT(node, caption, number + rate.offset);
        m_paryVAT.insert(number + rate.offset, {rate.net, rate.vat});
    }
    if (exempt) {
        wezelVAT(node, QStringLiteral(" ZW"), number + kOffsetZW);
        m_paryVAT.insert(number + kOffsetZW, {kNZW, -1});
    }
}

void TFZapisyKonfiguracjaSumKK::SumujVATNaliczonyKK(QTreeWidget* tree, int company, int registerId, const QDate& od,
                                                     const QDate& doDnia, int variant)
{
    Q_UNUSED(tree);
    const std::vector<dormo::db::RowSet> sets = dormo::db::ExecProcSets(
        PolaczenieSumowania(), QStringLiteral("KP_SumowanieVATNaliczonyKK"),
        {company, od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate), registerId, variant});
    if (!sets.empty())
        wczytajWierszeVAT(sets.front(), true);
    SumyNabyc.fill(0);
    for (const int section : {0, 1000}) {
        for (const int deduction : kWezlyOdliczen) {
            for (const TStawkaNaliczonego& rate : kStawki)
                WypelnijStawkeVATNaliczonego(section + deduction + rate.offset);
            if (deduction == 140)
                WypelnijStawkeVATNaliczonego(section + deduction + kOffsetZW);
        }
        WypelnijStawkeVATNaliczonego(section + 209);
    }
    WypelnijSumyVATNaliczonego();
    RozwinDoPoziomu(FT, -1);
}

int TFZapisyKonfiguracjaSumKK::PozycjaSumyVATNaliczonego(int number)
{
    const int section = number >= 1000 ? 6 : 0;
    const int base = number % 1000;
    if (base == 209)
        return section + 5;
    // The deduction node and the rate's offset.
    const int offset = base >= 160 ? 50 : base % 10;
    const int deduction = base - offset;
    if (offset == kOffsetZW || offset == 0)
        return -1;
    switch (deduction) {
    case 110: return section + 2;
    case 120: return section + 3;
    case 140: return section + 4;
    default: return -1;
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijStawkeVATNaliczonego(int number)
{
    QTreeWidgetItem* node = WezelVAT(number);
    if (!node)
        return;
    const int correction = number >= 1000 ? 1 : 0;
    const int base = number % 1000;
    const bool notSubject = base == 209;
    const int offset = base >= 160 ? 50 : base % 10;
    const int kind = notSubject ? 0 : (base - offset) / 10 % 10;
    const auto [net, vat] = notSubject ? std::pair{kNNP, -1} : m_paryVAT.value(number, {kNNP, -1});
    const int slot = PozycjaSumyVATNaliczonego(number);
    // The not-subject amounts are of every deduction kind: each kind's total row adds its own.
    double netSum = 0;
    double vatSum = 0;
    bool any = false;
    for (const TDaneWezla& row : ListaWezlow) {
        if (row.Korekta != correction || (kind != 0 && row.OdliczenieVAT != kind))
            continue;
        const double n = row.Kwoty[size_t(net)];
        const double v = vat >= 0 ? row.Kwoty[size_t(vat)] : 0.0;
        if (row.Id == 0) {
            netSum += n;
            vatSum += v;
            any = true;
            if (kind != 0)
                break;
            continue;
        }
        if (row.Id > 0) {
            if (kind != 0)
                break;
            continue;
        }
        if (n == 0)
            continue;
        QTreeWidgetItem* group = DodajWezel(FT, node, row.Nazwa);
        UstawDane(group, row);
        komorkiVAT(group, n, v, vat >= 0);
        DodajKlasyfikacjeVATNaliczonego(correction, row.OdliczenieVAT, net, vat, group);
    }
    if (!any)
        return;
    komorkiVAT(node, netSum, vatSum, vat >= 0);
    if (slot >= 0) {
        SumyNabyc[size_t(slot)] += netSum;
        SumyNabyc[size_t(slot + 15)] += vatSum;
    }
}

void TFZapisyKonfiguracjaSumKK::DodajKlasyfikacjeVATNaliczonego(int correction, int kind, int net, int vat,
                                                                 QTreeWidgetItem* node)
{
    const TDaneWezla parent = Dane(node);
    for (const TDaneWezla& row : ListaWezlow) {
        if (!WisiPod(row, parent) || row.Korekta != correction || row.OdliczenieVAT != kind)
            continue;
        const double n = row.Kwoty[size_t(net)];
        const double v = vat >= 0 ? row.Kwoty[size_t(vat)] : 0.0;
        if (n == 0 && v == 0)
            continue;
        TDaneWezla copy;
        copy.Id = row.Id;
        copy.Nazwa = row.Nazwa;
        copy.Korekta = row.Korekta;
        copy.OdliczenieVAT = row.OdliczenieVAT;
        QTreeWidgetItem* child = DodajWezel(FT, node, row.Nazwa);
        UstawDane(child, copy);
        komorkiVAT(child, n, v, vat >= 0);
        DodajKlasyfikacjeVATNaliczonego(correction, kind, net, vat, child);
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijSumyVATNaliczonego()
{
    auto& s = SumyNabyc;
    for (const int v : {0, 15}) {
        s[size_t(v + 1)] = s[size_t(v + 2)] + s[size_t(v + 3)] + s[size_t(v + 4)];
        s[size_t(v + 0)] = s[size_t(v + 1)] + s[size_t(v + 5)];
        s[size_t(v + 7)] = s[size_t(v + 8)] + s[size_t(v + 9)] + s[size_t(v + 10)];
        s[size_t(v + 6)] = s[size_t(v + 7)] + s[size_t(v + 11)];
        s[size_t(v + 13)] = s[size_t(v + 1)] + s[size_t(v + 7)];
        s[size_t(v + 14)] = s[size_t(v + 5)] + s[size_t(v + 11)];
        s[size_t(v + 12)] = s[size_t(v + 13)] + s[size_t(v + 14)];
    }
    const auto show = [this](int number, int slot) {
        if (QTreeWidgetItem* node = WezelVAT(number))
            komorkiVAT(node, SumyNabyc[size_t(slot)], SumyNabyc[size_t(slot + 15)], true);
    };
    const auto remove = [this](int number) {
        QTreeWidgetItem* node = WezelVAT(number);
        if (!node)
            return;
        // Forget the numbers of the subtree before it goes.
        for (auto it = m_wezlyVAT.begin(); it != m_wezlyVAT.end();) {
            bool inside = false;
            for (const QTreeWidgetItem* p = it.value(); p && !inside; p = p->parent())
                inside = p == node;
            it = inside ? m_wezlyVAT.erase(it) : std::next(it);
        }
        delete node;
    };
    if (SumyNabyc[0] != 0) {
        const std::pair<int, int> rows[] = {{0, 0}, {100, 1}, {110, 2}, {120, 3}, {140, 4}, {209, 5}};
        for (const auto& [number, slot] : rows)
            show(number, slot);
    } else {
        remove(2000);
        remove(0);
    }
    if (SumyNabyc[6] != 0) {
        const std::pair<int, int> rows[] = {{1000, 6}, {1100, 7}, {1110, 8}, {1120, 9}, {1140, 10}, {1209, 11}};
        for (const auto& [number, slot] : rows)
            show(number, slot);
        if (WezelVAT(2000))
            for (const auto& [number, slot] : {std::pair{2000, 12}, std::pair{2100, 13}, std::pair{2200, 14}})
                show(number, slot);
    } else {
        remove(2000);
        remove(1000);
    }
}
