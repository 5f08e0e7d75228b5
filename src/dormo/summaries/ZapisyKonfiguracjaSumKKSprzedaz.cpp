// A VAT sales register summed by categories and classifications: layout 1 with the documents and
// their corrections by rate and the categories and classifications of each rate below it,
// layout 2 with the categories and classifications of the documents and of the corrections as
// rows and one column per rate amount. Ranges before 1 September 2005 keep the rates of that
// time; later ranges add the tax-free sales, 23 %, 8 % and the farmers' rates, by whether the
// range lies before or after May 2008.

#include <utility>

#include <QDateEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "dormo/core/Data.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/vcl/Exception.h"

namespace {

// The places of the amounts in Kwoty, as both procedures return them.
enum : int
{
    N23 = 0,
    N22 = 2,
    N12 = 4,
    N8 = 6,
    N7 = 8,
    N65 = 10,
    N5 = 12,
    N5n = 14,
    N4 = 16,
    N3 = 18,
    N0 = 20,
    N0E = 21,
    N0ETF = 22,
    N0EWDT = 23,
    NZW = 24,
    NNP = 25,
    NSP = 26,
};

const QDate kMaj2008{2008, 5, 1};
const QDate kCzerwiec2008{2008, 6, 1};

// Nodes made by the window are printed (state 2) unless a view command says otherwise.
void drukowany(QTreeWidgetItem* node)
{
    TFZapisyKonfiguracjaSumKK::UstawStan(node, 2);
}

} // namespace

QTreeWidgetItem* TFZapisyKonfiguracjaSumKK::wezelSzkieletu(QTreeWidgetItem* parent, const QString& text, int section,
                                                           int net, int vat, bool countsNet)
{
    QTreeWidgetItem* node = DodajWezel(FT, parent, text);
    node->setData(0, RolaSzkieletu, true);
    node->setData(0, RolaSekcji, section);
    if (net >= 0)
        m_miejscaStawek.insert(Tag(node), {net, vat, countsNet});
    return node;
}

void TFZapisyKonfiguracjaSumKK::przygotujUklad1Sprzedazy()
{
    FT->clear();
    THT::ZerujTagi(FT);
    m_miejscaStawek.clear();
    m_galezie = {};
    // The form's three columns; the ledger's layout may have left more.
    FT->setColumnCount(3);
    FT->setHeaderLabels({QStringLiteral("Pozycja"), QStringLiteral("Wartość sprz."), QStringLiteral("Podatek należny")});
    FT->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    FT->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    FT->setColumnWidth(0, 300);
    FT->setColumnWidth(1, 110);
    m_wezlySprzedazy = true;
    UstawMenu(FT, pmMenuRejestr);
}

void TFZapisyKonfiguracjaSumKK::uklad2Sprzedazy(const QList<TKolumnaSprzedazy>& columns)
{
    FT1->clear();
    THT::ZerujTagi(FT1);
    FT1->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const TKolumnaSprzedazy& c : columns)
        titles << c.tytul;
    FT1->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        FT1->headerItem()->setData(i, Qt::UserRole, columns[i].klucz);
        FT1->headerItem()->setData(i, Qt::UserRole + 1, columns[i].indeks);
        FT1->setColumnHidden(i, false);
        if (i > 0)
            FT1->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    FT1->setColumnWidth(0, 183);
    DodajWezel(FT1, nullptr, QStringLiteral("SPRZEDAŻ"));
    DodajWezel(FT1, nullptr, QStringLiteral("KOREKTY"));
    UstawMenu(FT1, pmMenuRejestr01);
}

void TFZapisyKonfiguracjaSumKK::wypelnijWierszSprzedazy(QTreeWidgetItem* node, const TDaneWezla& row)
{
    for (int c = 1; c < FT1->columnCount(); ++c)
        node->setText(c, Kwota(row.Kwoty[size_t(FT1->headerItem()->data(c, Qt::UserRole + 1).toInt())]));
}

// ---- before September 2005

void TFZapisyKonfiguracjaSumKK::BudujSzkieletSprzedazy2005(QTreeWidget* ft, QTreeWidget* ft1)
{
    Q_UNUSED(ft);
    Q_UNUSED(ft1);
    przygotujUklad1Sprzedazy();
    m_sprzedazTaxFree = false;
    QTreeWidgetItem* all = wezelSzkieletu(nullptr, QStringLiteral("Sprzedaż i korekty"), 0);
    // The same rows in both branches: the rates (the tax-free sales are a part of the export and
    // do not count again), then the untaxed sales.
    for (int section = 0; section < 2; ++section) {
        TGalazSprzedazy& branch = m_galezie[size_t(section)];
        QTreeWidgetItem* top = wezelSzkieletu(all, section == 0 ? QStringLiteral("SPRZEDAŻ") : QStringLiteral("KOREKTY"), section);
        QTreeWidgetItem* taxed =
            wezelSzkieletu(top, section == 0 ? QStringLiteral("OPODATKOWANA") : QStringLiteral("OPODATKOWANE"), section);
        branch.galaz = Tag(top);
        branch.opodatkowana = Tag(taxed);
        const auto rate = [&](QTreeWidgetItem* parent, const char* text, int net, int vat, bool counts = true) {
            QTreeWidgetItem* node = wezelSzkieletu(parent, QString::fromUtf8(text), section, net, vat, counts);
            branch.stawki << Tag(node);
            return node;
        };
        rate(taxed, "22%", N22, N22 + 1);
        rate(taxed, "12%", N12, N12 + 1);
        rate(taxed, "7%", N7, N7 + 1);
        rate(taxed, "5%", N5, N5 + 1);
        rate(taxed, "3%", N3, N3 + 1);
        rate(taxed, "0%", N0, -1);
        QTreeWidgetItem* exports = rate(taxed, "0E", N0E, -1);
        rate(exports, "Tax Free", N0ETF, -1, false);
        rate(taxed, "0WDT", N0EWDT, -1);
        QTreeWidgetItem* untaxed = wezelSzkieletu(
            top, section == 0 ? QStringLiteral("NIEOPODATKOWANA") : QStringLiteral("NIEOPODATKOWANE"), section);
        branch.nieopodatkowana = Tag(untaxed);
        branch.zwolnione << Tag(wezelSzkieletu(untaxed, QStringLiteral("ZW"), section, NZW, -1))
                         << Tag(wezelSzkieletu(untaxed, QStringLiteral("NW"), section, NNP, -1));
    }

    QList<TKolumnaSprzedazy> columns{{QStringLiteral("Opis"), QStringLiteral("Opis"), 0}};
    for (const auto& [rate, place] : {std::pair{"22", N22}, {"12", N12}, {"7", N7}, {"6.5", N65}, {"5", N5}, {"3", N3}}) {
        const QString r = QString::fromLatin1(rate);
        const QString key = QString(r).remove(u'.');
        columns.append({QStringLiteral("Netto ") + r, QStringLiteral("N") + key, place});
        columns.append({QStringLiteral("VAT ") + r, QStringLiteral("V") + key, place + 1});
    }
    columns.append({QStringLiteral("0"), QStringLiteral("Zero"), N0});
    columns.append({QStringLiteral("0E"), QStringLiteral("ZeroExp"), N0E});
    columns.append({QStringLiteral("Tax Free"), QStringLiteral("TaxFree"), N0ETF});
    columns.append({QStringLiteral("WDT"), QStringLiteral("0WDT"), N0EWDT});
    columns.append({QStringLiteral("ZW"), QStringLiteral("NP"), NZW});
    uklad2Sprzedazy(columns);
}

void TFZapisyKonfiguracjaSumKK::SumujSprzedazKK2005(QTreeWidget* tree, int company, const QDate& doDnia,
                                                     const QDate& od, int registerId)
{
    WyczyscDrzewo(tree, 4);
    sumujSprzedaz(company, registerId, od, doDnia, false);
}

void TFZapisyKonfiguracjaSumKK::DodajKategorieStawki(const QList<TDaneWezla>& list, QTreeWidget* tree,
                                                      QTreeWidgetItem* rate, int index)
{
    Q_UNUSED(list);
    Q_UNUSED(tree);
    // The tax-free sales lie under the export, which already counts them.
    wypelnijStawke(rate, index, index < N0 ? index + 1 : -1, index != N0ETF);
}

// ---- from September 2005

int TFZapisyKonfiguracjaSumKK::WariantStawek() const
{
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    if (od < kMaj2008 && doDnia < kMaj2008)
        return -1;
    if (od >= kCzerwiec2008 && doDnia >= kCzerwiec2008)
        return 1;
    return 0;
}

void TFZapisyKonfiguracjaSumKK::BudujSzkieletSprzedazyTaxFree(QTreeWidget* ft, QTreeWidget* ft1)
{
    Q_UNUSED(ft);
    Q_UNUSED(ft1);
    const int v = WariantStawek();
    przygotujUklad1Sprzedazy();
    m_sprzedazTaxFree = true;
    QTreeWidgetItem* all = wezelSzkieletu(nullptr, QStringLiteral("Sprzedaż i korekty"), 0);
    for (int section = 0; section < 2; ++section) {
        const bool sales = section == 0;
        TGalazSprzedazy& branch = m_galezie[size_t(section)];
        QTreeWidgetItem* top = wezelSzkieletu(all, sales ? QStringLiteral("SPRZEDAŻ") : QStringLiteral("KOREKTY"), section);
        QTreeWidgetItem* taxed =
            wezelSzkieletu(top, sales ? QStringLiteral("OPODATKOWANA") : QStringLiteral("OPODATKOWANE"), section);
        branch.galaz = Tag(top);
        branch.opodatkowana = Tag(taxed);
        const auto rate = [&](QTreeWidgetItem* parent, const QString& text, int net, int vat, bool counts = true) {
            QTreeWidgetItem* node = wezelSzkieletu(parent, text, section, net, vat, counts);
            branch.stawki << Tag(node);
            return node;
        };
        const auto pair = [&](const QString& text, int net) { rate(taxed, text, net, net + 1); };
        // Every rate the procedure returns has a row in both branches, so each amount is shown and
        // counted in the totals; the corrections carry the same rates as the documents.
        pair(QStringLiteral("23%"), N23);
        pair(QStringLiteral("22%"), N22);
        pair(QStringLiteral("12%"), N12);
        pair(QStringLiteral("8%"), N8);
        pair(QStringLiteral("7%"), N7);
        pair(QStringLiteral("6.5%"), N65);
        switch (v) {
        case -1:
            pair(sales ? QStringLiteral("5% RR") : QStringLiteral("5%"), N5);
            pair(QStringLiteral("5%"), N5n);
            break;
        case 0:
            pair(sales ? QStringLiteral("5% RR i 6% RR") : QStringLiteral("5% i 6%"), N5);
            pair(QStringLiteral("5%"), N5n);
            break;
        default:
            pair(QStringLiteral("6%"), N5);
            pair(QStringLiteral("5%"), N5n);
            break;
        }
        // The net of the 4 % sales (the farmers' flat rate) is not a taxed turnover; its VAT is.
        rate(taxed, QStringLiteral("4%"), N4, N4 + 1, false);
        pair(QStringLiteral("3%"), N3);
        QTreeWidgetItem* zero = rate(taxed, QStringLiteral("0%"), N0, -1);
        rate(zero, QStringLiteral("Tax Free"), N0ETF, -1);
        rate(taxed, QStringLiteral("0E"), N0E, -1);
        rate(taxed, QStringLiteral("0WDT"), N0EWDT, -1);
        QTreeWidgetItem* untaxed =
            wezelSzkieletu(top, sales ? QStringLiteral("NIEOPODATKOWANA") : QStringLiteral("NIEOPODATKOWANE"), section);
        branch.nieopodatkowana = Tag(untaxed);
        branch.zwolnione << Tag(wezelSzkieletu(untaxed, QStringLiteral("ZW"), section, NZW, -1))
                         << Tag(wezelSzkieletu(untaxed, QStringLiteral("NP"), section, NNP, -1))
                         << Tag(wezelSzkieletu(untaxed, QStringLiteral("PT"), section, NSP, -1));
    }

    QList<TKolumnaSprzedazy> columns{{QStringLiteral("Opis"), QStringLiteral("Opis"), 0}};
    const auto pairColumns = [&columns](const QString& caption, const QString& key, int place) {
        columns.append({QStringLiteral("Netto ") + caption, QStringLiteral("N") + key, place});
        columns.append({QStringLiteral("VAT ") + caption, QStringLiteral("V") + key, place + 1});
    };
    pairColumns(QStringLiteral("23"), QStringLiteral("23"), N23);
    pairColumns(QStringLiteral("22"), QStringLiteral("22"), N22);
    pairColumns(QStringLiteral("12"), QStringLiteral("12"), N12);
    pairColumns(QStringLiteral("8"), QStringLiteral("8"), N8);
    pairColumns(QStringLiteral("7"), QStringLiteral("7"), N7);
    pairColumns(QStringLiteral("6.5"), QStringLiteral("65"), N65);
    switch (v) {
    case -1: pairColumns(QStringLiteral("5"), QStringLiteral("5"), N5); break;
    case 0: pairColumns(QStringLiteral("5 i 6 RR"), QStringLiteral("5"), N5); break;
    default:
        pairColumns(QStringLiteral("6"), QStringLiteral("5"), N5);
        pairColumns(QStringLiteral("5"), QStringLiteral("5n"), N5n);
        break;
    }
    pairColumns(QStringLiteral("4"), QStringLiteral("4"), N4);
    pairColumns(QStringLiteral("3"), QStringLiteral("3"), N3);
    columns.append({QStringLiteral("0"), QStringLiteral("Zero"), N0});
    columns.append({QStringLiteral("Tax Free"), QStringLiteral("TaxFree"), N0ETF});
    columns.append({QStringLiteral("0E"), QStringLiteral("ZeroExp"), N0E});
    columns.append({QStringLiteral("WDT"), QStringLiteral("0WDT"), N0EWDT});
    columns.append({QStringLiteral("ZW"), QStringLiteral("ZW"), NZW});
    columns.append({QStringLiteral("NP"), QStringLiteral("NP"), NNP});
    columns.append({QStringLiteral("PT"), QStringLiteral("PT"), NSP});
    uklad2Sprzedazy(columns);
}

void TFZapisyKonfiguracjaSumKK::SumujSprzedazKKTaxFree(QTreeWidget* tree, int company, int registerId, const QDate& od,
                                                        const QDate& doDnia)
{
    Q_UNUSED(tree);
    BudujSzkieletSprzedazyTaxFree(FT, FT1);
    sumujSprzedaz(company, registerId, od, doDnia, true);
}

void TFZapisyKonfiguracjaSumKK::WypelnijStawkeSprzedazy(QTreeWidgetItem* row, int net, int vat)
{
    const TMiejsceStawki place = m_miejscaStawek.value(Tag(row));
    wypelnijStawke(row, net, vat, place.liczNetto);
}

// ---- shared by both

void TFZapisyKonfiguracjaSumKK::wypelnijStawke(QTreeWidgetItem* row, int net, int vat, bool countsNet)
{
    const int section = row->data(0, RolaSekcji).toInt();
    for (const TDaneWezla& data : ListaWezlow) {
        // Only the rows of the branch: the documents for the sales, the corrections for theirs.
        if (section == 0 ? data.Korekta == 1 : data.Korekta == 0)
            continue;
        if (data.Id == 0) {
            row->setText(1, Kwota(data.Kwoty[size_t(net)]));
            if (countsNet)
                SumaNetto += data.Kwoty[size_t(net)];
            if (vat >= 0) {
                row->setText(2, Kwota(data.Kwoty[size_t(vat)]));
                SumaVAT += data.Kwoty[size_t(vat)];
            }
            return;
        }
        if (data.Kwoty[size_t(net)] == 0)
            continue;
        QTreeWidgetItem* group = DodajWezel(FT, row, data.Nazwa);
        UstawDane(group, data);
        group->setText(1, Kwota(data.Kwoty[size_t(net)]));
        if (vat >= 0)
            group->setText(2, Kwota(data.Kwoty[size_t(vat)]));
        DodajPodkategorie(FT, ListaWezlow, net, group);
    }
}

void TFZapisyKonfiguracjaSumKK::sumujSprzedaz(int company, int registerId, const QDate& od, const QDate& doDnia,
                                              bool taxFree)
{
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    WypelnijSprzedaz(dormo::db::ExecProcSets(
        *DataM->BrowseConnection,
        taxFree ? QStringLiteral("KP_SumowanieRejestruSprzedazyKK_TaxFree") : QStringLiteral("KP_SumowanieRejestruSprzedazyKK"),
        {company, registerId, od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate)}));
}

void TFZapisyKonfiguracjaSumKK::WypelnijSprzedaz(const std::vector<dormo::db::RowSet>& sets)
{
    SumaNetto = 0;
    SumaVAT = 0;
    SumySprzedazy.fill(0);
    const int kind = sets.size() > 1 && !sets[1].rows.empty() ? sets[1].rows.front().value(0).toInt() : 0;

    QTreeWidgetItem* sales = WezelOTagu(FT, m_galezie[0].galaz);
    QTreeWidgetItem* corrections = WezelOTagu(FT, m_galezie[1].galaz);
    QTreeWidgetItem* all = WezelOTagu(FT, 0);
    if (kind == 1 || kind == 2) {
        QTreeWidgetItem* kept = kind == 1 ? sales : corrections;
        all->removeChild(kept);
        FT->insertTopLevelItem(0, kept);
        delete all;
        all = nullptr;
    }

    if (!sets.empty()) {
        const dormo::db::RowSet& rows = sets.front();
        const int amounts = int(rows.columns.size()) - 5;
        for (const QVariantList& values : rows.rows) {
            TDaneWezla row;
            row.Id = values.value(0).toInt();
            row.Korekta = values.value(1).toInt();
            row.IdKorzenia = values.value(2).toInt();
            row.IdGrupy = values.value(3).toInt();
            row.Nazwa = values.value(4).toString();
            for (int i = 0; i < amounts && i < int(row.Kwoty.size()); ++i)
                row.Kwoty[size_t(i)] = values.value(5 + i).toDouble();
            ListaWezlow.append(row);
        }
    }
    m_podrzedne = {};
    for (int i = 0; i < ListaWezlow.size(); ++i) {
        const TDaneWezla& row = ListaWezlow[i];
        if (row.Id > 0)
            m_podrzedne[row.Korekta != 0 ? 1 : 0][row.IdKorzenia != 0 ? row.IdKorzenia : -row.IdGrupy] << i;
    }
    m_maPodrzedne = true;

    // One group of rate rows of a branch, its totals in SumaNetto and SumaVAT.
    const auto group = [this](const QList<int>& tags) {
        SumaNetto = 0;
        SumaVAT = 0;
        for (int tag : tags) {
            const TMiejsceStawki place = m_miejscaStawek.value(tag);
            if (m_sprzedazTaxFree)
                WypelnijStawkeSprzedazy(WezelOTagu(FT, tag), place.netto, place.vat);
            else
                DodajKategorieStawki(ListaWezlow, FT, WezelOTagu(FT, tag), place.netto);
        }
    };
    for (int section = 0; section < 2; ++section) {
        if (!(kind == 3 || kind == section + 1))
            continue;
        const TGalazSprzedazy& branch = m_galezie[size_t(section)];
        double& net = SumySprzedazy[size_t(2 * section)];
        double& vat = SumySprzedazy[size_t(2 * section + 1)];
        group(branch.stawki);
        QTreeWidgetItem* taxed = WezelOTagu(FT, branch.opodatkowana);
        taxed->setText(1, Kwota(SumaNetto));
        taxed->setText(2, Kwota(SumaVAT));
        net += SumaNetto;
        vat += SumaVAT;
        group(branch.zwolnione);
        WezelOTagu(FT, branch.nieopodatkowana)->setText(1, Kwota(SumaNetto));
        net += SumaNetto;
        vat += SumaVAT;
        QTreeWidgetItem* top = WezelOTagu(FT, branch.galaz);
        top->setText(1, Kwota(net));
        top->setText(2, Kwota(vat));
    }
    SumySprzedazy[4] = SumySprzedazy[0] + SumySprzedazy[2];
    SumySprzedazy[5] = SumySprzedazy[1] + SumySprzedazy[3];
    if (all) {
        all->setText(1, Kwota(SumySprzedazy[4]));
        all->setText(2, Kwota(SumySprzedazy[5]));
    }

    // Layout 2: the groups of each section under its top row, the section's total in the top row.
    for (const TDaneWezla& row : ListaWezlow) {
        if (row.Id > 0)
            continue;
        QTreeWidgetItem* top = FT1->topLevelItem(row.Korekta == 0 ? 0 : 1);
        QTreeWidgetItem* node = row.Id == 0 ? top : DodajWezel(FT1, top, row.Nazwa);
        drukowany(node);
        UstawDane(node, row);
        wypelnijWierszSprzedazy(node, row);
        DodajWezlyUkladu2(FT1, ListaWezlow, row.Korekta != 0 ? 1 : 0, node);
    }
    for (QTreeWidgetItemIterator it(FT1); *it; ++it)
        if ((*it)->parent() && MaDane(*it) && Dane(*it).Id > 0)
            wypelnijWierszSprzedazy(*it, Dane(*it));
    RozwinDoPoziomu(FT, -1);
    RozwinDoPoziomu(FT1, -1);
}

void TFZapisyKonfiguracjaSumKK::Tylkodostawek1Click()
{
    RozwinDoPoziomu(FT, 2);
    // The tax-free rows stay printed while the categories beside them are not.
    for (QTreeWidgetItemIterator it(FT); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (!node->data(0, RolaSzkieletu).toBool() || node->text(0) != QStringLiteral("Tax Free"))
            continue;
        QTreeWidgetItem* rate = node->parent();
        rate->setExpanded(true);
        for (int i = 0; i < rate->childCount(); ++i)
            UstawStan(rate->child(i), 1);
        UstawStan(node, 2);
    }
}
