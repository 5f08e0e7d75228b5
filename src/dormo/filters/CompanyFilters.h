#pragma once
// The filter components of the companies list.

#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/FilterComponent.h"

// A flag column of the company with the nodes "Tak" (1) and "Nie" (0), each selecting the rows
// holding exactly that value: "<column>=value".
class TFCFirmaFlaga : public TFCBool
{
public:
    TFCFirmaFlaga(TFilterHost* browser, const QString& column, const QString& caption, int id);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
};

// "Płatnik VAT" (601).
class TFCFirmaPlatnikVAT : public TFCFirmaFlaga
{
public:
    explicit TFCFirmaPlatnikVAT(TFilterHost* browser);
};

// "Aktywna" (602).
class TFCFirmaAktywna : public TFCFirmaFlaga
{
public:
    explicit TFCFirmaAktywna(TFilterHost* browser);
};

// "Typ ewidencji" (603): the record kind of the company's current month, with rental taxed at
// the flat rate nested under the flat rate. The list's statement gives that kind in the column
// KP_RODZAJ_KOD: twice the kind (1 ledger, 2 rental, 3 flat rate), plus 1 for rental taxed at the
// flat rate.
class TFCFirmaTyp : public TFilterComponent
{
public:
    explicit TFCFirmaTyp(TFilterHost* browser);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;
};
