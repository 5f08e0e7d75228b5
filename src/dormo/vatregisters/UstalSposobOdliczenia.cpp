#include "dormo/vatregisters/UstalSposobOdliczenia.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/framework/Xaml.h"
#include "platform/quenta/EQuenta.h"

void TOdliczenieCombo::showPopup()
{
    ZListy = true;
    QComboBox::showPopup();
}

void TOdliczenieCombo::keyPressEvent(QKeyEvent* event)
{
    ZListy = false;
    QComboBox::keyPressEvent(event);
}

TFUstalSposobOdliczenia::TFUstalSposobOdliczenia(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FUstalSposobOdliczenia"));
    setWindowTitle(QStringLiteral("Wybierz sposób odliczenia VAT"));
    LName->setText(QStringLiteral("Wybierz rodzaj odliczenia, które ma być przypisane do zapisów"));
    LabelName->hide();
    resize(629, 260);
    auto* layout = new QHBoxLayout(Client);
    COdliczenieVAT = new TOdliczenieCombo(Client);
    COdliczenieVAT->setObjectName(QStringLiteral("COdliczenieVAT"));
    COdliczenieVAT->setFixedWidth(183);
    layout->addWidget(COdliczenieVAT, 0, Qt::AlignTop);
    xlInformacja = new QLabel(Client);
    xlInformacja->setObjectName(QStringLiteral("xlInformacja"));
    xlInformacja->setWordWrap(true);
    xlInformacja->setFixedSize(422, 86);
    xlInformacja->hide();
    layout->addWidget(xlInformacja, 1, Qt::AlignTop);
    WczytajTypyOdliczenVAT(COdliczenieVAT);
    COdliczenieVAT->setCurrentIndex(-1);
    connect(COdliczenieVAT, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { COdliczenieVATChange(); }); });
}

void TFUstalSposobOdliczenia::COdliczenieVATChange()
{
    const QString explanation = PobierzObjasnienieOdliczeniaVAT(COdliczenieVAT);
    if (explanation.isEmpty()) {
        xlInformacja->hide();
        return;
    }
    xlInformacja->setVisible(COdliczenieVAT->ZListy);
    xlInformacja->setText(BuildXamlMessage(explanation, 9));
}

int TFUstalSposobOdliczenia::Kod() const
{
    return PobierzKodOdliczeniaVAT(COdliczenieVAT);
}

void TFUstalSposobOdliczenia::BOKClick()
{
    if (Kod() <= 0)
        throw EQuenta(QStringLiteral("Wybierz sposób odliczenia VAT"));
}

#include "moc_UstalSposobOdliczenia.cpp"
