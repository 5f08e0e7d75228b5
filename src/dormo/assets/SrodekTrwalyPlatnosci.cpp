// The card's payments page (the acceptance's purchase document, its link and the documents that
// settle it) and its history page.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/bookkeeping/NavigationTree.h"
#include "dormo/core/Data.h"
#include "dormo/finance/WyborTerminuPlatnosci.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/Wyksiegowanie24d.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"

void TFSrodekTrwaly::buildPaymentsAndHistoryPages()
{
    // The frame and the settling documents are taller than a small screen's card: the page scrolls.
    auto* outer = new QVBoxLayout(tbPlatnosci);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(tbPlatnosci);
    scroll->setObjectName(QStringLiteral("sbPlatnosci"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* payments = new QVBoxLayout(content);
    auto* header = new QLabel(QStringLiteral("Płatności i rozliczenia operacji nabycia środka trwałego"), content);
    header->setObjectName(QStringLiteral("lbPlatnosci"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    payments->addWidget(header);
    FrZapisST = new TFrZapisST(content);
    payments->addWidget(FrZapisST);
    auto* settling = new QGroupBox(QStringLiteral("Dokumenty rozliczające"), content);
    settling->setObjectName(QStringLiteral("gbDokumentyRozliczajace"));
    m_settling.Build(settling);
    DBGRozliczenia = m_settling.Grid;
    DBGRozliczenia->setMinimumHeight(90);
    eDataWyksiegowania = m_settling.WriteOffDate;
    EPozostalo = m_settling.Remaining;
    payments->addWidget(settling, 1);
    FrZapisST->bbWybierz->disconnect(FrZapisST);
    connect(FrZapisST->bbWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { FrZapisSTbbWybierzClick(); }); });

    auto* history = new QVBoxLayout(TabHistoria);
    FrHistoria = new TFrHistoriaDokumentu(TabHistoria);
    FrHistoria->setObjectName(QStringLiteral("FrHistoria"));
    FrHistoria->DeletedLegend->setText(QStringLiteral("Usunięcie dokumentu"));
    FrHistoria->stKomunikatOBraku->setText(
        QStringLiteral("Uwaga: brak pozycji w historii dokumentów może wynikać z usunięcia z niej wpisów starszych niż "
                       "ustawiony przez użytkownika okres ich zapamiętywania  (Konfiguracja/Interfejs/Program/"
                       "Monitoring) bądź niewłączenia opcji śledzenia zmian w tym typie dokumentu"));
    history->addWidget(FrHistoria);
}

void TFSrodekTrwaly::preparePaymentsPage()
{
    // A card the acceptance wizard opens has none of these pages: the wizard links the purchase.
    for (const QChar page : {u'K', u't', u'H'})
        SetNavigationSectionVisible(page, ftDrzewoOpcji, pcSrodekTrwaly, !DanePrzyjeciaST.ZKreatora);
    m_paymentsLoaded = false;
    FrHistoria->Loaded = false;
    FrZapisST->Init(GetObjectID(), TargetCommand, Mode);
    int entry = DanePrzyjeciaST.ZKreatora ? DanePrzyjeciaST.IdZapisuPrzyjecia : 0;
    if (Mode == 2) {
        const int acceptance = IdOperacjiPrzyjeciaST(GetObjectID(), db());
        entry = acceptance != 0 ? IdZapisuPrzyjeciaST(GetObjectID(), db()) : 0;
        FrZapisST->SetSettlementId(acceptance);
    }
    FrZapisST->PreviousEntryId = entry;
    FrZapisST->SetEntryId(entry);
    FrZapisST->LoadEntry(entry);
}

void TFSrodekTrwaly::tbPlatnosciShow()
{
    // Read once per card: documents settled while it is open show when it is opened again.
    if (m_paymentsLoaded)
        return;
    m_paymentsLoaded = true;
    const int entry = IdZapisuPrzyjeciaST(GetObjectID(), db());
    m_settling.Load(entry, FrZapisST->Remaining(), db());
    const QDate writeOff = entry > 0 ? Dormos::PobierzDatyZapisu(*db(), entry) : QDate();
    eDataWyksiegowania->setText(writeOff.isValid() ? writeOff.toString(Qt::ISODate) : QString());
}

void TFSrodekTrwaly::FrZapisSTbbWybierzClick()
{
    FrZapisST->bbWybierzClick();
}

void TFSrodekTrwaly::TabHistoriaShow()
{
    FrHistoria->Loaded = false;
    FrHistoria->ShowHistory(GetObjectID(), AssetKinds::SrodekTrwaly);
}

void TFSrodekTrwaly::savePurchaseLink()
{
    if (Mode != 2)
        return;
    const int entry = IdZapisuPrzyjeciaST(GetObjectID(), db());
    FrZapisST->AutoSettle =
        FrZapisST->TerminPlatnosci->GetDaysToPay() == 0 && (entry == 0 || Dormos::CzyDokumentMa(2, entry, db()) == 0);
    FrZapisST->SaveLink(GetObjectID(), 1);
}
