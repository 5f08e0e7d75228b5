#include "EntryFramesHost.h"

#include <QDate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"

TFTestZapisVAT::TFTestZapisVAT(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFTestZapisVAT"));
    resize(760, 720);
    PageControl = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    Kurs = new TKursWalutyEdycja(this);
    layout->addWidget(Kurs);
    layout->addWidget(PageControl);

    auto* main = new QWidget;
    TypVAT = new TWyborTypuVATIOpcji(main);
    TypVAT->move(4, 4);
    KwotyGlowne = new TWyborKwotGlownych(main);
    KwotyGlowne->setGeometry(4, 84, 560, 150);
    PageControl->addTab(main, QStringLiteral("&1) Dokument"));

    auto* options = new QWidget;
    MPP = new TWyborMPP(options);
    MPP->move(4, 4);
    Marza = new TWyborVATMarza(options);
    Marza->setGeometry(4, 164, 640, 100);
    PageControl->addTab(options, QStringLiteral("&4) Opcje"));

    LinieVAT = new TLinieVAT;
    PageControl->addTab(LinieVAT, QStringLiteral("&5) Pozycje VAT"));

    Kurs->AttachAmount(KwotyGlowne->BezVAT);
    Kurs->AttachAmount(KwotyGlowne->Inna);
    Kurs->AttachVatLineFull(KwotyGlowne->VAT);
    Kurs->AttachVatLineFull(KwotyGlowne->WSTO);
    Kurs->AttachVatLineSum(LinieVAT->Suma);
    Kurs->AttachVatMargin(Marza);
}

void TFTestZapisVAT::NowyZapis(int formKind, int registerWstoVariant, int direction)
{
    Kurs->Init();
    Kurs->SetCurrency(kBaseCurrency);
    TypVAT->Init(formKind, registerWstoVariant);
    KwotyGlowne->Init();
    StawkiVATPL.WypelnijListe(KwotyGlowne->StawkaVATComboBox, direction, false, QDate::currentDate());
    MPP->Init();
    Marza->Init();
    LinieVAT->Clear();
}

#include "moc_EntryFramesHost.cpp"
