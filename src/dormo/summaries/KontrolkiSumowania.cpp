#include "dormo/summaries/KontrolkiSumowania.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "dormo/framework/FormDateEdit.h"

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TKontrolkiSumowania KontrolkiSumowania(QWidget* parent, const QString& vatCaption, bool vatSideBySide)
{
    TKontrolkiSumowania c;
    c.GSumowanie = new QGroupBox(QStringLiteral("Sumowanie"), parent);
    c.GSumowanie->setObjectName(QStringLiteral("GSumowanie"));
    auto* range = new QGridLayout(c.GSumowanie);
    c.LOd = new QLabel(QStringLiteral("Od"), c.GSumowanie);
    c.LDo = new QLabel(QStringLiteral("Do"), c.GSumowanie);
    c.EDataOd = FormDateEdit(c.GSumowanie, "EDataOd");
    c.EDataDo = FormDateEdit(c.GSumowanie, "EDataDo");
    c.LOd->setBuddy(c.EDataOd);
    c.LDo->setBuddy(c.EDataDo);
    range->addWidget(c.LOd, 0, 0);
    range->addWidget(c.EDataOd, 0, 1);
    range->addWidget(c.LDo, 1, 0);
    range->addWidget(c.EDataDo, 1, 1);
    range->setColumnStretch(2, 1);

    c.rgJakieSumowac = new QGroupBox(QStringLiteral("Sumuj dokumenty"), parent);
    c.rgJakieSumowac->setObjectName(QStringLiteral("rgJakieSumowac"));
    auto* which = new QVBoxLayout(c.rgJakieSumowac);
    c.rgZaksiegowane = radio(c.rgJakieSumowac, "rgJakieSumowac0", QStringLiteral("zaksięgowane"));
    c.rgNiezaksiegowane = radio(c.rgJakieSumowac, "rgJakieSumowac1", QStringLiteral("niezaksięgowane (w buforze)"));
    c.rgZaksiegowane->setChecked(true);
    which->addWidget(c.rgZaksiegowane);
    which->addWidget(c.rgNiezaksiegowane);

    c.GVAT = new QGroupBox(vatCaption, parent);
    c.GVAT->setObjectName(QStringLiteral("GVAT"));
    QBoxLayout* vat = vatSideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(c.GVAT)) : new QVBoxLayout(c.GVAT);
    c.BNalezny = radio(c.GVAT, "BNalezny", QStringLiteral("VAT należny"));
    c.BNaliczony = radio(c.GVAT, "BNaliczony", QStringLiteral("VAT naliczony"));
    c.BNalezny->setChecked(true);
    vat->addWidget(c.BNalezny);
    vat->addWidget(c.BNaliczony);
    return c;
}
