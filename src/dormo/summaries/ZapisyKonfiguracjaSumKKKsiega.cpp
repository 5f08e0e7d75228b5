// The ledger summed by categories and classifications: the skeleton of the ledger's columns in
// the template of the working year, the columns' amounts with the categories and classifications
// below them, the derived rows, and layout 2 with one column per ledger column.

#include <functional>
#include <iterator>

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Data.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

QString day(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

struct TKolumnaUkladu2
{
    QString Tytul;
    QString Klucz;
    bool Ukryta = false;
};

} // namespace

TFZapisyKonfiguracjaSumKK::TSzkieletKsiegi TFZapisyKonfiguracjaSumKK::SzkieletKsiegi() const
{
    // Working years before the template of 15 March 2007 are summed in the template up to 2016
    // as well: its texts follow the range's dates.
    switch (m_wersjaWzoru) {
    case 9: return TSzkieletKsiegi::Od2026;
    case 7: return TSzkieletKsiegi::Od2016;
    default: return TSzkieletKsiegi::Do2016;
    }
}

int TFZapisyKonfiguracjaSumKK::IndeksKolumnyKsiegi(int tag) const
{
    // By skeleton tag; the rows without a column of their own give 0.
    static constexpr int do2016[] = {0, 2, 4, 6, 8, 10, 0, 0, 0, 12, 14, 16, 0, 0, 18, 20};
    static constexpr int od2016[] = {0, 2, 4, 6, 8, 12, 14, 16, 0, 0, 18, 20, 22};
    if (SzkieletKsiegi() == TSzkieletKsiegi::Do2016)
        return tag >= 0 && tag < int(std::size(do2016)) ? do2016[tag] : 0;
    return tag >= 0 && tag < int(std::size(od2016)) ? od2016[tag] : 0;
}

void TFZapisyKonfiguracjaSumKK::BudujSzkieletKsiegi(const QDate& doDnia, const QDate& od)
{
    const TSzkieletKsiegi szkielet = SzkieletKsiegi();
    FT->clear();
    THT::ZerujTagi(FT);
    FT->setColumnCount(3);
    FT->setHeaderLabels({QStringLiteral("Kolumna i określenie"), day(od) + QStringLiteral(" - ") + day(doDnia),
                         QStringLiteral("01.01.") + QString::number(od.year()) + QStringLiteral(" - ") + day(doDnia)});
    FT->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    FT->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    FT->setColumnWidth(0, 300);
    FT->setColumnWidth(1, 150);
    FT->setColumnWidth(2, 150);

    QStringList texts;
    QList<int> hidden;
    if (szkielet == TSzkieletKsiegi::Do2016) {
        const bool nowy = CzyNowyWzorKPiR(od.year());
        const QDate y2007(2007, 1, 1);
        const bool od2007 = od >= y2007 || doDnia >= y2007;
        texts = {QStringLiteral(" 7.Przychód ze sprzedaży towarów"),
                 QStringLiteral(" 8.Pozostałe przychody"),
                 QStringLiteral(" 9.Razem przychody"),
                 QStringLiteral("10.Zakup towarow handlowych"),
                 QStringLiteral("11.Koszty uboczne zakupu"),
                 od2007 ? QStringLiteral("12.Koszty reklamy") : QStringLiteral("12.Koszty reprezentacji i reklamy"),
                 QStringLiteral("   Limit 0.25% sumy z kolumny 9"),
                 QStringLiteral("   Kwota przekroczenia limitu"),
                 QStringLiteral("   Kwota niewykorzystania limitu"),
                 nowy ? QStringLiteral("12.Koszty wynagrodzenia w gotówce") : QStringLiteral("13.Koszty wynagrodzenia w gotówce"),
                 nowy ? QStringLiteral("13.Pozostałe wydatki") : QStringLiteral("14.Pozostałe wydatki"),
                 nowy ? QStringLiteral("14.Razem wydatki (12-13)") : QStringLiteral("15.Razem wydatki (12-14)"),
                 nowy ? QStringLiteral("   Razem koszty  (10-13)") : QStringLiteral("   Razem koszty  (10-14)"),
                 QStringLiteral("   DOCHÓD"),
                 nowy ? QStringLiteral("15.Inne") : QStringLiteral("16.Inne"),
                 QStringLiteral("   Ilość zaksięgowanych dokumentów")};
        if (nowy)
            hidden << 5;
        if (od2007)
            hidden << 6 << 7 << 8;
    } else if (szkielet == TSzkieletKsiegi::Od2016) {
        texts = {QStringLiteral(" 7.Przychód ze sprzedaży towarów"),
                 QStringLiteral(" 8.Pozostałe przychody"),
                 QStringLiteral(" 9.Razem przychody"),
                 QStringLiteral("10.Zakup towarow handlowych"),
                 QStringLiteral("11.Koszty uboczne zakupu"),
                 QStringLiteral("12.Koszty wynagrodzenia w gotówce"),
                 QStringLiteral("13.Pozostałe wydatki"),
                 QStringLiteral("14.Razem wydatki (12-13)"),
                 QStringLiteral("   Razem koszty  (10-13)"),
                 QStringLiteral("   DOCHÓD"),
                 QStringLiteral("15.Inne"),
                 QStringLiteral("16.Koszty działalności bad.-rozw."),
                 QStringLiteral("   Liczba zaksięgowanych dokumentów")};
    } else {
        texts = {QStringLiteral("09.Przychód ze sprzedaży towarów"),
                 QStringLiteral("10.Pozostałe przychody"),
                 QStringLiteral("11.Razem przychody"),
                 QStringLiteral("12.Zakup towarow handlowych"),
                 QStringLiteral("13.Koszty uboczne zakupu"),
                 QStringLiteral("14.Koszty wynagrodzenia w gotówce"),
                 QStringLiteral("15.Pozostałe wydatki"),
                 QStringLiteral("16.Razem wydatki (14+15)"),
                 QStringLiteral("   Razem koszty  (12+13+14+15)"),
                 QStringLiteral("   DOCHÓD"),
                 QStringLiteral("17.Inne"),
                 QStringLiteral("18.Koszty działalności bad.-rozw."),
                 QStringLiteral("   Liczba zaksięgowanych dokumentów")};
    }
    for (const QString& text : texts)
        DodajWezel(FT, nullptr, text);
    for (int tag : hidden) {
        QTreeWidgetItem* node = WezelOTagu(FT, tag);
        node->setHidden(true);
        UstawStan(node, 1);
    }

    // Layout 2: the categories and classifications as rows, a column per ledger column.
    QList<TKolumnaUkladu2> columns;
    const auto numbered = [&columns](int from, int to, int firstKey, bool twoDigits) {
        for (int n = from; n <= to; ++n)
            columns.append({QStringLiteral("Kolumna ") +
                                (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n)),
                            QStringLiteral("Kol%1").arg(firstKey + n - from)});
    };
    switch (szkielet) {
    case TSzkieletKsiegi::Do2016:
        if (WzorKPiR2008) {
            numbered(7, 11, 7, false);
            columns.append({QStringLiteral("Nic"), QStringLiteral("Kol12"), true});
            numbered(12, 15, 13, false);
        } else {
            numbered(7, 16, 7, false);
        }
        break;
    case TSzkieletKsiegi::Od2016:
        numbered(7, 11, 7, false);
        numbered(12, 16, 13, false);
        columns.append({QStringLiteral("Liczba dok."), QStringLiteral("KolLiczba")});
        break;
    case TSzkieletKsiegi::Od2026:
        numbered(9, 13, 7, true);
        numbered(14, 18, 13, true);
        columns.append({QStringLiteral("Liczba dok."), QStringLiteral("KolLiczba")});
        break;
    }
    FT1->clear();
    THT::ZerujTagi(FT1);
    FT1->setColumnCount(int(columns.size()) + 1);
    QStringList titles{QStringLiteral("Opis. Kwoty za okres od ") + day(od) + QStringLiteral(" do ") + day(doDnia)};
    for (const TKolumnaUkladu2& c : columns)
        titles << c.Tytul;
    FT1->setHeaderLabels(titles);
    FT1->headerItem()->setData(0, Qt::UserRole, QStringLiteral("Opis"));
    FT1->setColumnWidth(0, 300);
    for (int i = 0; i < columns.size(); ++i) {
        FT1->headerItem()->setData(i + 1, Qt::UserRole, columns[i].Klucz);
        FT1->headerItem()->setTextAlignment(i + 1, Qt::AlignRight | Qt::AlignVCenter);
        FT1->setColumnHidden(i + 1, columns[i].Ukryta);
    }
    DodajWezel(FT1, nullptr, QStringLiteral("Całość"));
    UstawMenu(FT, pmMenuKsiega);
    UstawMenu(FT1, pmMenuKsiega01);
}

void TFZapisyKonfiguracjaSumKK::SumujKsiegeKK(const QDate& doDnia, const QDate& od)
{
    CzytajKsiegeKK(doDnia, od);
    WypelnijKsiegeKK();
}

void TFZapisyKonfiguracjaSumKK::CzytajKsiegeKK(const QDate& doDnia, const QDate& od)
{
    WezelSumy = TDaneWezla{};
    MaWezelSumy = false;
    const bool do2016 = SzkieletKsiegi() == TSzkieletKsiegi::Do2016;
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    auto rows = DataM->BrowseConnection->ExecProc(
        do2016 ? QStringLiteral("KP_SumowanieKsiegiKK") : QStringLiteral("KP_SumowanieKsiegiKK2016"),
        {IdFirmyZeZnakiem(), od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate),
         do2016 && CzyNowyWzorKPiR(od.year()) ? 1 : 0});
    const int amounts = do2016 ? 22 : 24;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TDaneWezla row;
        row.Id = rows->Value(0).toInt();
        row.IdGrupy = rows->Value(1).toInt();
        row.IdKorzenia = rows->Value(2).toInt();
        row.Nazwa = rows->Value(3).toString();
        if (row.Nazwa.isEmpty())
            row.Nazwa = rows->Value(4).toString();
        for (int i = 0; i < amounts; ++i)
            row.Kwoty[size_t(i)] = rows->Value(5 + i).toDouble();
        if (row.Id == 0) {
            WezelSumy = row;
            MaWezelSumy = true;
        }
        if (row.Id > 0)
            m_dzieci[row.IdKorzenia != 0 ? row.IdKorzenia : -row.IdGrupy].append(int(ListaWezlow.size()));
        ListaWezlow.append(row);
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijKsiegeKK()
{
    const bool do2016 = SzkieletKsiegi() == TSzkieletKsiegi::Do2016;
    const QList<int> tags =
        do2016 ? QList<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 14, 15} : QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12};
    for (int tag : tags)
        WypelnijKolumneKsiegi(ListaWezlow, FT, tag);
    WierszePochodneKsiegi();
    WypelnijUklad2Ksiegi(0, FT1);
    RozwinDoPoziomu(FT, -1);
    RozwinDoPoziomu(FT1, -1);
}

void TFZapisyKonfiguracjaSumKK::WypelnijKolumneKsiegi(const QList<TDaneWezla>& list, QTreeWidget* tree, int tag)
{
    QTreeWidgetItem* column = WezelOTagu(tree, tag);
    if (!column)
        return;
    const size_t k = size_t(IndeksKolumnyKsiegi(tag));
    const int countTag = SzkieletKsiegi() == TSzkieletKsiegi::Do2016 ? 15 : 12;
    const auto text = [tag, countTag](double value) { return tag == countTag ? Ilosc(value) : Kwota(value); };
    const auto filled = [&](QTreeWidgetItem* node, const TDaneWezla& row) {
        node->setText(1, text(row.Kwoty[k]));
        node->setText(2, text(row.Kwoty[k + 1]));
    };
    // The classifications under a node, each with a copy of its row, where they have an amount.
    std::function<void(QTreeWidgetItem*, int)> hang = [&](QTreeWidgetItem* node, int parentId) {
        for (int place : m_dzieci.value(parentId)) {
            const TDaneWezla& row = list[place];
            if (row.Kwoty[k] == 0 && row.Kwoty[k + 1] == 0)
                continue;
            QTreeWidgetItem* child = DodajWezel(tree, node, row.Nazwa);
            TDaneWezla copy;
            copy.Id = row.Id;
            copy.Nazwa = row.Nazwa;
            UstawDane(child, copy);
            filled(child, row);
            hang(child, row.Id);
        }
    };
    for (const TDaneWezla& row : list) {
        if (row.Id == 0) {
            filled(column, row);
        } else if (row.Id < 0 && (row.Kwoty[k] != 0 || row.Kwoty[k + 1] != 0)) {
            QTreeWidgetItem* group = DodajWezel(tree, column, row.Nazwa);
            UstawDane(group, row);
            filled(group, row);
            hang(group, row.Id);
        }
    }
}

void TFZapisyKonfiguracjaSumKK::WierszePochodneKsiegi()
{
    if (!MaWezelSumy)
        return;
    const TDaneWezla& t = WezelSumy;
    const auto show = [this](int tag, double range, double year) {
        if (QTreeWidgetItem* node = WezelOTagu(FT, tag)) {
            node->setText(1, Kwota(range));
            node->setText(2, Kwota(year));
        }
    };
    // K7 0, K8 2, K9 4, K10 6, K11 8, K12 10, K13 12, K14 14 in both procedures.
    const auto koszty = [&t](int a) { return t.Kwoty[size_t(6 + a)] + t.Kwoty[size_t(8 + a)] + t.Kwoty[size_t(10 + a)] +
                                             t.Kwoty[size_t(12 + a)] + t.Kwoty[size_t(14 + a)]; };
    if (SzkieletKsiegi() == TSzkieletKsiegi::Do2016) {
        double limit[2], over[2], under[2];
        for (int a = 0; a < 2; ++a) {
            limit[a] = TAlgoTools::Round(t.Kwoty[size_t(4 + a)] * 0.0025, 0.01);
            const double d = TAlgoTools::Round(t.Kwoty[size_t(10 + a)] - limit[a], 0.01);
            over[a] = d > 0 ? d : 0;
            under[a] = d >= 0 ? 0 : -d;
        }
        show(6, limit[0], limit[1]);
        show(7, over[0], over[1]);
        show(8, under[0], under[1]);
        show(12, koszty(0), koszty(1));
        show(13, t.Kwoty[4] - koszty(0), t.Kwoty[5] - koszty(1));
    } else {
        show(8, koszty(0), koszty(1));
        show(9, t.Kwoty[4] - koszty(0), t.Kwoty[5] - koszty(1));
    }
}

void TFZapisyKonfiguracjaSumKK::wypelnijWierszUkladu2(QTreeWidgetItem* node, const TDaneWezla& row, int index)
{
    const bool do2016 = SzkieletKsiegi() == TSzkieletKsiegi::Do2016;
    const QList<int> tags =
        do2016 ? QList<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 14} : QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12};
    for (int i = 0; i < tags.size(); ++i) {
        const double value = row.Kwoty[size_t(IndeksKolumnyKsiegi(tags[i]) + index)];
        node->setText(i + 1, !do2016 && tags[i] == 12 ? FormatFloat(QStringLiteral("   #"), value) : Kwota(value));
    }
    UstawStan(node, 2);
    UstawDane(node, row);
}

void TFZapisyKonfiguracjaSumKK::hangUklad2(QTreeWidgetItem* node, const TDaneWezla& parent, int index)
{
    for (int place : m_dzieci.value(parent.Id)) {
        const TDaneWezla& row = ListaWezlow[place];
        QTreeWidgetItem* child = DodajWezel(FT1, node, row.Nazwa);
        wypelnijWierszUkladu2(child, row, index);
        hangUklad2(child, row, index);
    }
}

void TFZapisyKonfiguracjaSumKK::WypelnijUklad2Ksiegi(int index, QTreeWidget* tree)
{
    QTreeWidgetItem* calosc = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    if (!calosc)
        return;
    qDeleteAll(calosc->takeChildren());
    for (const TDaneWezla& row : ListaWezlow) {
        if (row.Id == 0) {
            wypelnijWierszUkladu2(calosc, row, index);
        } else if (row.Id < 0) {
            QTreeWidgetItem* group = DodajWezel(tree, calosc, row.Nazwa);
            wypelnijWierszUkladu2(group, row, index);
            hangUklad2(group, row, index);
        }
    }
    RozwinDoPoziomu(tree, -1);
}
