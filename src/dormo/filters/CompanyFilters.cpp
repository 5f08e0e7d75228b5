#include "dormo/filters/CompanyFilters.h"

#include "dormo/framework/Filter.h"

TFCFirmaFlaga::TFCFirmaFlaga(TFilterHost* browser, const QString& column, const QString& caption, int id)
    : TFCBool(browser, column, caption, id)
{
}

QTreeWidgetItem* TFCFirmaFlaga::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value == 0 || value == 1)
        info.Condition = Column() + u'=' + QString::number(value);
    return NodeTwoUp(node);
}

TFCFirmaPlatnikVAT::TFCFirmaPlatnikVAT(TFilterHost* browser)
    : TFCFirmaFlaga(browser, QStringLiteral("platnik_vat"), QStringLiteral("Płatnik VAT"), 601)
{
}

TFCFirmaAktywna::TFCFirmaAktywna(TFilterHost* browser)
    : TFCFirmaFlaga(browser, QStringLiteral("kp_aktywna"), QStringLiteral("Aktywna"), 602)
{
}

namespace {

struct CompanyKindNode
{
    const char16_t* caption;
    int value;
};

constexpr CompanyKindNode kCompanyKindNodes[] = {
    {u"KPiR [KP]", 1}, {u"Najem [N]", 2}, {u"Ryczałt [RC]", 3}, {u"Najem na ryczałcie [RCN]", 4}};

} // namespace

TFCFirmaTyp::TFCFirmaTyp(TFilterHost* browser) : TFilterComponent(browser)
{
    Caption = QStringLiteral("Typ ewidencji");
    Id = 603;
    ValueKind = 3;
}

QTreeWidgetItem* TFCFirmaTyp::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    // The kind code is the record kind twice, plus 1 for rental taxed at the flat rate.
    switch (value) {
    case 1:
    case 2:
    case 3:
        info.Condition = QStringLiteral("KP_RODZAJ_KOD in (%1,%2)").arg(2 * value).arg(2 * value + 1);
        break;
    case 4:
        info.Condition = QStringLiteral("KP_RODZAJ_KOD=7");
        break;
    default:
        break;
    }
    // For the nested node this is the component's own node, which adds nothing: the flat rate's
    // condition above it is not added.
    return NodeTwoUp(node);
}

void TFCFirmaTyp::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    TFilterNode* flatRate = nullptr;
    for (const CompanyKindNode& kind : kCompanyKindNodes) {
        TFilterNode* added = AddValueNode(kind.value == 4 ? flatRate : headerNode, QString::fromUtf16(kind.caption),
                                          kind.value);
        if (kind.value == 3)
            flatRate = added;
    }
}

void TFCFirmaTyp::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const CompanyKindNode& kind : kCompanyKindNodes)
        dialog.AddValueChoice(lineIndex, QString::fromUtf16(kind.caption), kind.value);
}
