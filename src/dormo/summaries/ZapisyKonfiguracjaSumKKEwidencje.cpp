// The flat-rate and the rental register summed by categories and classifications. Layout 1 of the
// flat-rate register has one row per rate of the working year with its revenue, the total
// revenue, one row per rate with its tax and the total tax; the rental register's has the
// revenue, the expenses and the income. Below the revenue (and expense) rows hang the categories
// and classifications holding an amount there. Layout 2 shows the categories and classifications
// as rows with one column per rate (revenue, expenses, income), for the range or the year to date.

#include <functional>

#include <QDateEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

// Named within: the unit build puts the sources of a library into one.
namespace {
namespace ewidencje_kk {

// The rate slot of each flat-rate row k, and the key of its layout-2 column.
constexpr int kSloty[9] = {5, 4, 8, 6, 1, 2, 3, 7, 9};
const char* const kKlucze[9] = {"St50", "St4", "St8", "St6", "St1", "St2", "St3", "St7", "St09"};
// The order the revenue rows are filled in.
constexpr int kKolejnosc[9] = {0, 5, 7, 1, 2, 3, 4, 6, 8};

// The first day of the year of a date, as a caption shows it.
QString poczatekRoku(const QDate& date) { return QDate(date.year(), 1, 1).toString(QStringLiteral("dd.MM.yyyy")); }

// The columns of a layout-1 tree of the books: the description and the range and year to date.
void kolumnyUkladu1(QTreeWidget* tree, const QString& first, const QString& range, const QString& yearToDate)
{
    tree->clear();
    tree->setColumnCount(3);
    tree->setHeaderLabels({first, range, yearToDate});
    const QStringList keys{QStringLiteral("Okreslenie"), QStringLiteral("Okres"), QStringLiteral("Narastajaco")};
    for (int c = 0; c < 3; ++c) {
        tree->headerItem()->setData(c, Qt::UserRole, keys[c]);
        tree->setColumnHidden(c, false);
        tree->headerItem()->setTextAlignment(c, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    tree->setColumnWidth(0, 300);
}

// The columns of a layout-2 tree of the books: "Opis" of the range, then the amounts.
void kolumnyUkladu2(QTreeWidget* tree, const QDate& od, const QDate& doDnia, const QStringList& captions,
                    const QStringList& keys)
{
    tree->clear();
    tree->setColumnCount(int(captions.size()) + 1);
    tree->setHeaderLabels(QStringList{QStringLiteral("Opis. Kwoty za okres od ") + od.toString(QStringLiteral("dd.MM.yyyy")) +
                                      QStringLiteral(" do ") + doDnia.toString(QStringLiteral("dd.MM.yyyy"))} +
                          captions);
    tree->headerItem()->setData(0, Qt::UserRole, QStringLiteral("Opis"));
    for (int c = 1; c <= captions.size(); ++c) {
        tree->headerItem()->setData(c, Qt::UserRole, keys[c - 1]);
        tree->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        tree->setColumnHidden(c, false);
    }
    tree->setColumnHidden(0, false);
    tree->setColumnWidth(0, 300);
}

// The cells of a layout-2 row: the nine rates, or the revenue, expenses and income, of the range
// (p 0) or of the year to date (p 1).
std::function<void(QTreeWidgetItem*, const TDaneWezla&)> komorkiRyczaltu(int p)
{
    return [p](QTreeWidgetItem* node, const TDaneWezla& row) {
        for (int c = 1; c <= 9; ++c)
            node->setText(c, TFZapisyKonfiguracjaSumKK::Kwota(row.Kwoty[size_t(9 * p + c - 1)]));
    };
}

std::function<void(QTreeWidgetItem*, const TDaneWezla&)> komorkiNajmu(int p)
{
    return [p](QTreeWidgetItem* node, const TDaneWezla& row) {
        const double revenue = row.Kwoty[size_t(2 * p)];
        const double expenses = row.Kwoty[size_t(2 * p + 1)];
        node->setText(1, TFZapisyKonfiguracjaSumKK::Kwota(revenue));
        node->setText(2, TFZapisyKonfiguracjaSumKK::Kwota(expenses));
        node->setText(3, TFZapisyKonfiguracjaSumKK::Kwota(revenue - expenses));
    };
}

} // namespace ewidencje_kk
} // namespace

using namespace ewidencje_kk;

TADOConnection& TFZapisyKonfiguracjaSumKK::PolaczenieSumowania()
{
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->BrowseConnection;
}

int TFZapisyKonfiguracjaSumKK::KolumnaWyniku(const dormo::db::RowSet& rows, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (int at = 0; at < rows.columns.size(); ++at)
        if (rows.columns[at].compare(wanted, Qt::CaseInsensitive) == 0)
            return at;
    throw Exception(QStringLiteral("Brak kolumny %1 w wyniku sumowania").arg(wanted));
}

// ---- shared by the flat-rate and the rental register

void TFZapisyKonfiguracjaSumKK::wczytajWierszeEwidencji(const dormo::db::RowSet& rows, int amounts)
{
    const int id = KolumnaWyniku(rows, "ID_KLASYFIKACJI");
    const int group = KolumnaWyniku(rows, "ID_GRUPY_KLASYFIKACJI");
    const int root = KolumnaWyniku(rows, "ID_KORZENIA");
    const int name = KolumnaWyniku(rows, "NAZWA");
    const int category = KolumnaWyniku(rows, "GRUPA_KLASYFIKACJI");
    const int first = category + 1;
    if (rows.columns.size() < first + amounts)
        throw Exception(QStringLiteral("Niepełny wynik sumowania"));
    for (const QVariantList& values : rows.rows) {
        TDaneWezla row;
        row.Id = values.value(id).toInt();
        row.IdGrupy = values.value(group).toInt();
        row.IdKorzenia = values.value(root).toInt();
        row.Nazwa = values.value(name).toString();
        if (row.Nazwa.isEmpty())
            row.Nazwa = values.value(category).toString();
        for (int i = 0; i < amounts; ++i)
            row.Kwoty[size_t(i)] = values.value(first + i).toDouble();
        ListaWezlow.append(row);
        if (row.Id == 0) {
            WezelSumy = row;
            MaWezelSumy = true;
        }
    }
}

void TFZapisyKonfiguracjaSumKK::dodajKlasyfikacjeEwidencji(QTreeWidgetItem* node, int range, int yearToDate)
{
    const TDaneWezla parent = Dane(node);
    for (const TDaneWezla& row : ListaWezlow) {
        if (!WisiPod(row, parent) || (row.Kwoty[size_t(range)] == 0 && row.Kwoty[size_t(yearToDate)] == 0))
            continue;
        // A copy of its own: the same classification hangs below every row it has an amount in.
        TDaneWezla copy;
        copy.Id = row.Id;
        copy.Nazwa = row.Nazwa;
        QTreeWidgetItem* child = DodajWezel(FT, node, QString());
        child->setText(0, row.Nazwa);
        UstawDane(child, copy);
        child->setText(1, Kwota(row.Kwoty[size_t(range)]));
        child->setText(2, Kwota(row.Kwoty[size_t(yearToDate)]));
        dodajKlasyfikacjeEwidencji(child, range, yearToDate);
    }
}

void TFZapisyKonfiguracjaSumKK::wypelnijUklad2Ewidencji(
    QTreeWidget* tree, const std::function<void(QTreeWidgetItem*, const TDaneWezla&)>& cells)
{
    QTreeWidgetItem* all = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : DodajWezel(tree, nullptr, QStringLiteral("Całość"));
    qDeleteAll(all->takeChildren());
    for (const TDaneWezla& row : ListaWezlow) {
        if (row.Id > 0)
            continue;
        QTreeWidgetItem* node = row.Id == 0 ? all : DodajWezel(tree, all, row.Nazwa);
        UstawStan(node, 2);
        UstawDane(node, row);
        cells(node, row);
        if (row.Id < 0)
            dodajWezlyUkladu2Ewidencji(node, cells);
    }
    RozwinDoPoziomu(tree, -1);
    ZastosujAtrybuty(tree);
}

void TFZapisyKonfiguracjaSumKK::dodajWezlyUkladu2Ewidencji(
    QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*, const TDaneWezla&)>& cells)
{
    const TDaneWezla parent = Dane(node);
    for (const TDaneWezla& row : ListaWezlow) {
        if (!WisiPod(row, parent))
            continue;
        QTreeWidgetItem* child = DodajWezel(node->treeWidget(), node, row.Nazwa);
        UstawDane(child, row);
        cells(child, row);
        dodajWezlyUkladu2Ewidencji(child, cells);
    }
}

// ---- the flat-rate register

int TFZapisyKonfiguracjaSumKK::SlotWierszaRyczaltu(int k)
{
    return k >= 0 && k < 9 ? kSloty[k] : 0;
}

double TFZapisyKonfiguracjaSumKK::StawkaWierszaRyczaltu(int k) const
{
    const int slot = SlotWierszaRyczaltu(k);
    return slot == 0 ? 0.0 : TStawkiRyczaltu::Stawki[size_t(slot - 1)].Wartosc;
}

bool TFZapisyKonfiguracjaSumKK::ZakresRyczaltuDozwolony(const QDate& od, const QDate& doDnia) const
{
    // The rates changed on 1 January 2021: a range is summed with the rates of its own side.
    const int year = MiesiacAktualny.Rok;
    if (year >= 2021)
        return od.year() > 2020 && doDnia.year() > 2020;
    return od.year() < 2021 && doDnia.year() < 2021;
}

QTreeWidgetItem* TFZapisyKonfiguracjaSumKK::wezelRyczaltu(QTreeWidgetItem* parent, const QString& text)
{
    QTreeWidgetItem* node = DodajWezel(FT, parent, text);
    node->setData(0, RolaSzkieletu, true);
    return node;
}

void TFZapisyKonfiguracjaSumKK::BudujSzkieletRyczaltu(QTreeWidget* tree, const QDate& od, const QDate& doDnia)
{
    Q_UNUSED(tree);
    m_wezlySprzedazy = false;
    kolumnyUkladu1(FT, QStringLiteral("Kolumna i określenie"),
                   od.toString(QStringLiteral("dd.MM")) + QStringLiteral(" - ") + doDnia.toString(QStringLiteral("dd.MM")),
                   QStringLiteral("01.01 - ") + doDnia.toString(QStringLiteral("dd.MM")));
    THT::ZerujTagi(FT);
    const auto rateText = [](int k) { return TStawkiRyczaltu::Stawki[size_t(kSloty[k] - 1)].Etykieta; };
    for (int k = 0; k < 9; ++k)
        wezelRyczaltu(nullptr, QStringLiteral("Przychód opodatkowany ") + rateText(k));
    wezelRyczaltu(nullptr, QStringLiteral("Przychód ogółem"));
    for (int k = 0; k < 9; ++k)
        wezelRyczaltu(nullptr, QStringLiteral("Podatek w stawce      ") + rateText(k));
    wezelRyczaltu(nullptr, QStringLiteral("Podatek ogółem"));
    UstawMenu(FT, pmMenuRyczalt);
    UstawMenu(FT1, pmMenuRyczalt01);

    QStringList captions, keys;
    for (int k = 0; k < 9; ++k) {
        captions << rateText(k);
        keys << QString::fromLatin1(kKlucze[k]);
    }
    kolumnyUkladu2(FT1, od, doDnia, captions, keys);
    THT::ZerujTagi(FT1);
    DodajWezel(FT1, nullptr, QStringLiteral("Całość"));
    pcSumowania->setTabVisible(1, true);
}

void TFZapisyKonfiguracjaSumKK::SumujRyczaltKK(QTreeWidget* tree, int company, const QDate& od, const QDate& doDnia)
{
    Q_UNUSED(tree);
    const std::vector<dormo::db::RowSet> sets =
        dormo::db::ExecProcSets(PolaczenieSumowania(), QStringLiteral("KP_SumowanieRyczaltuKK"),
                                {company, od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate)});
    if (!sets.empty())
        wczytajWierszeEwidencji(sets.front(), 18);
    for (int k : kKolejnosc)
        WypelnijStawkeRyczaltu(k);
    WypelnijSumyRyczaltu();
    WypelnijUklad2Ryczaltu(0, FT1);
    RozwinDoPoziomu(FT, -1);
}

void TFZapisyKonfiguracjaSumKK::WypelnijStawkeRyczaltu(int k)
{
    QTreeWidgetItem* row = WezelOTagu(FT, k);
    QTreeWidgetItem* tax = WezelOTagu(FT, 10 + k);
    if (!row || !tax)
        return;
    const double c = StawkaWierszaRyczaltu(k) * 0.01;
    for (const TDaneWezla& data : ListaWezlow) {
        const double range = data.Kwoty[size_t(k)];
        const double yearToDate = data.Kwoty[size_t(9 + k)];
        if (data.Id == 0) {
            row->setText(1, Kwota(range));
            row->setText(2, Kwota(yearToDate));
            SumaPrzychodu += range;
            SumaPrzychoduNarast += yearToDate;
            // The total tax is the sum of each rate's rounded tax.
            SumaPodatku += TAlgoTools::Round(range * c, 0.01);
            SumaPodatkuNarast += TAlgoTools::Round(yearToDate * c, 0.01);
            tax->setText(1, Kwota(range * c));
            tax->setText(2, Kwota(yearToDate * c));
            return;
        }
        if (range == 0 && yearToDate == 0)
            continue;
        QTreeWidgetItem* group = DodajWezel(FT, row, data.Nazwa);
        UstawDane(group, data);
        group->setText(1, Kwota(range));
        group->setText(2, Kwota(yearToDate));
        DodajKlasyfikacjeRyczaltu(k, group);
    }
}

void TFZapisyKonfiguracjaSumKK::DodajKlasyfikacjeRyczaltu(int k, QTreeWidgetItem* node)
{
    dodajKlasyfikacjeEwidencji(node, k, 9 + k);
}

void TFZapisyKonfiguracjaSumKK::WypelnijSumyRyczaltu()
{
    if (QTreeWidgetItem* revenue = WezelOTagu(FT, 9)) {
        revenue->setText(1, Kwota(SumaPrzychodu));
        revenue->setText(2, Kwota(SumaPrzychoduNarast));
    }
    if (QTreeWidgetItem* tax = WezelOTagu(FT, 19)) {
        tax->setText(1, Kwota(SumaPodatku));
        tax->setText(2, Kwota(SumaPodatkuNarast));
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijUklad2Ryczaltu(int p, QTreeWidget* tree)
{
    wypelnijUklad2Ewidencji(tree, komorkiRyczaltu(p));
}

void TFZapisyKonfiguracjaSumKK::DodajWezlyUkladu2Ryczaltu(QTreeWidgetItem* node, int p)
{
    dodajWezlyUkladu2Ewidencji(node, komorkiRyczaltu(p));
}

// ---- the rental register

void TFZapisyKonfiguracjaSumKK::BudujSzkieletNajmu(QTreeWidget* tree, const QDate& od, const QDate& doDnia)
{
    Q_UNUSED(tree);
    m_wezlySprzedazy = false;
    kolumnyUkladu1(FT, QStringLiteral("Określenie"),
                   od.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                       doDnia.toString(QStringLiteral("dd.MM.yyyy")),
                   poczatekRoku(od) + QStringLiteral(" - ") + doDnia.toString(QStringLiteral("dd.MM.yyyy")));
    FT->setColumnWidth(1, 150);
    FT->setColumnWidth(2, 150);
    THT::ZerujTagi(FT);
    for (const QString& text : {QStringLiteral("Przychód"), QStringLiteral("Rozchód"), QStringLiteral("Dochód")})
        wezelRyczaltu(nullptr, text);
    UstawMenu(FT, pmMenuNajem);
    kolumnyUkladu2(FT1, od, doDnia, {QStringLiteral("Przychód"), QStringLiteral("Rozchód"), QStringLiteral("Dochód")},
                   {QStringLiteral("Przychod"), QStringLiteral("Rozchod"), QStringLiteral("Dochod")});
    THT::ZerujTagi(FT1);
    DodajWezel(FT1, nullptr, QStringLiteral("Całość"));
    UstawMenu(FT1, pmMenuNajem01);
    pcSumowania->setTabVisible(1, true);
}

void TFZapisyKonfiguracjaSumKK::SumujNajemKK(QTreeWidget* tree, int company, const QDate& od, const QDate& doDnia)
{
    Q_UNUSED(tree);
    SumaPrzychodu = SumaPrzychoduNarast = SumaRozchodu = SumaRozchoduNarast = SumaDochodu = SumaDochoduNarast = 0;
    const std::vector<dormo::db::RowSet> sets =
        dormo::db::ExecProcSets(PolaczenieSumowania(), QStringLiteral("KP_SumowanieNajmuKK"),
                                {company, od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate)});
    if (!sets.empty())
        wczytajWierszeEwidencji(sets.front(), 4);
    WypelnijPozycjeNajmu(0);
    WypelnijPozycjeNajmu(1);
    WypelnijDochodNajmu();
    WypelnijUklad2Najmu(0, FT1);
    RozwinDoPoziomu(FT, -1);
}

void TFZapisyKonfiguracjaSumKK::WypelnijPozycjeNajmu(int k)
{
    QTreeWidgetItem* node = WezelOTagu(FT, k);
    if (!node)
        return;
    for (const TDaneWezla& data : ListaWezlow) {
        const double range = data.Kwoty[size_t(k)];
        const double yearToDate = data.Kwoty[size_t(k + 2)];
        if (data.Id == 0) {
            node->setText(1, Kwota(range));
            node->setText(2, Kwota(yearToDate));
            (k == 0 ? SumaPrzychodu : SumaRozchodu) += range;
            (k == 0 ? SumaPrzychoduNarast : SumaRozchoduNarast) += yearToDate;
            return;
        }
        if (data.Id > 0)
            return;
        if (range == 0 && yearToDate == 0)
            continue;
        QTreeWidgetItem* group = DodajWezel(FT, node, data.Nazwa);
        UstawDane(group, data);
        group->setText(1, Kwota(range));
        group->setText(2, Kwota(yearToDate));
        DodajKlasyfikacjeNajmu(k, group);
    }
}

void TFZapisyKonfiguracjaSumKK::DodajKlasyfikacjeNajmu(int k, QTreeWidgetItem* node)
{
    dodajKlasyfikacjeEwidencji(node, k, k + 2);
}

void TFZapisyKonfiguracjaSumKK::WypelnijDochodNajmu()
{
    SumaDochodu = SumaPrzychodu - SumaRozchodu;
    SumaDochoduNarast = SumaPrzychoduNarast - SumaRozchoduNarast;
    if (QTreeWidgetItem* income = WezelOTagu(FT, 2)) {
        income->setText(1, Kwota(SumaDochodu));
        income->setText(2, Kwota(SumaDochoduNarast));
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijUklad2Najmu(int p, QTreeWidget* tree)
{
    wypelnijUklad2Ewidencji(tree, komorkiNajmu(p));
}

void TFZapisyKonfiguracjaSumKK::DodajWezlyUkladu2Najmu(QTreeWidgetItem* node, int p)
{
    dodajWezlyUkladu2Ewidencji(node, komorkiNajmu(p));
}
