#pragma once
// The filter components of the civil-law contracts and their bills (the contracts with bills in a
// period, the kind of contract, the contractor, the contract of a bill) and of the types of
// additional payroll components.

#include <QDateTime>
#include <QString>

#include "dormo/filters/AssetFilters.h"

// "Umowy z rachunkami w okresie" (710): the contracts having a bill dated in the period. The
// calendar month and the months test the month alone, so they match that month of every year.
class TFCUmowyZRachunkami : public TFilterComponent
{
public:
    explicit TFCUmowyZRachunkami(TFilterHost* browser);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

    // The condition of value at the moment now with the accounting month given by its first day;
    // empty for a value that gives none.
    static QString Condition(int value, const QDateTime& now, const QDate& accountingMonth, SQLInfo& info);
};

// "Rodzaj umowy" (708): "Zlecenie" 0, "O dzieło" 1, "Prawa autorskie" 2. The bills list keeps the
// kind as the letter Z, D or A; the contracts list knows 1 (mandate) and 2 (specific work) only,
// so both kinds of work select 2 there. Any other list: no condition.
class TFCDRodzajUmowy : public TFCKontrahentWartosci
{
public:
    // listKind: the kind of the owning list (49 contracts, 121 bills).
    TFCDRodzajUmowy(TFilterHost* browser, int listKind);
};

// "Pracownicy" (748): the contractors of the company's contracts, read at every fill.
class TFCDPracownicyUCP : public TFCKontrahentWartosci
{
public:
    explicit TFCDPracownicyUCP(TFilterHost* browser);

protected:
    std::vector<std::pair<QString, int>> Values() override;
};

// "Pracownicy" (706): the employees having rows in view for the company (the bills of contracts
// unless another view is given), read at every fill; an employee selects his rows.
class TFCDPracownicyUCP_R : public TFCKontrahentWartosci
{
public:
    static constexpr const char* BillsView = "KP_V_RACHUNKI_UMOWY_Z";
    explicit TFCDPracownicyUCP_R(TFilterHost* browser, const QString& view = QString::fromLatin1(BillsView));

protected:
    std::vector<std::pair<QString, int>> Values() override;

private:
    QString m_view;
};

// "Umowy" (707): the numbers of the company's contracts that have bills, read at every fill.
class TFCDUmowy : public TFCKontrahentWartosci
{
public:
    explicit TFCDUmowy(TFilterHost* browser);

protected:
    std::vector<std::pair<QString, int>> Values() override;
};

// "Rodzaje SDLP" (750): the kinds of the types of additional payroll components (a kind node
// selects the types of that kind), or one type chosen through the types list (its id).
class TFCTypySDLP : public TFCWartosciZWszystkimi
{
public:
    explicit TFCTypySDLP(TFilterHost* browser);
    int SelectValue(int currentId, QString& text) override;
};
