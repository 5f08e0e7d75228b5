#include "dormo/contractors/KontrahentZakladki.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

// A look-up of a contractor column by id: a failure is logged and reads as no value.
QString kontrahentZakladkiLookup(const char* column, int contractorId)
{
    if (!DataM) return {};
    try {
        return DataM->BrowseConnection
            ->Scalar(QStringLiteral("select ") + QLatin1String(column) +
                         QStringLiteral(" from KONTRAHENT where ID_KONTRAHENTA = :id"),
                     {{QStringLiteral("id"), contractorId}})
            .toString();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: ") + QLatin1String(column));
        return {};
    }
}

} // namespace

QString PobierzNazweKontrahenta(int contractorId, bool fullName)
{
    return kontrahentZakladkiLookup(fullName ? "NAZWA_PELNA" : "NAZWA", contractorId);
}

QString PobierzNiplKontrahenta(int contractorId)
{
    return kontrahentZakladkiLookup("NIPL", contractorId);
}

TKontrahentZakladki::TKontrahentZakladki(TFKontrahent& form) : QObject(&form), m_form(form)
{
    setObjectName(QStringLiteral("KontrahentZakladki"));

    // ---- 5) the superior unit through the picker, the subordinate units listed
    FrJednostkaNadrzedna = new TFrKontrahent(form.TabJednostki);
    FrJednostkaNadrzedna->setObjectName(QStringLiteral("FrJednostkaNadrzedna"));
    FrJednostkaNadrzedna->GroupBox2->setTitle(QStringLiteral(" Jednostka nadrzędna "));
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             FrJednostkaNadrzedna->BK, FrJednostkaNadrzedna->BP, FrJednostkaNadrzedna->BU,
             FrJednostkaNadrzedna->sbKodKraju, FrJednostkaNadrzedna->EKodKraju, FrJednostkaNadrzedna->BInfoKodKraju,
             FrJednostkaNadrzedna->edJednostkaNadrzedna})
        hidden->hide();
    for (QLineEdit* edit : {FrJednostkaNadrzedna->ENip, FrJednostkaNadrzedna->ENazwa, FrJednostkaNadrzedna->EAdres})
        edit->setReadOnly(true);
    GroupPodlegle = new QGroupBox(QStringLiteral(" Jednostki podrzędne "), form.TabJednostki);
    GroupPodlegle->setObjectName(QStringLiteral("GroupPodlegle"));
    dbPodlegle = new QTableWidget(0, 2, GroupPodlegle);
    dbPodlegle->setObjectName(QStringLiteral("dbPodlegle"));
    dbPodlegle->setHorizontalHeaderLabels({QStringLiteral("NAZWA"), QStringLiteral("NIP")});
    dbPodlegle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbPodlegle->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbPodlegle->verticalHeader()->hide();
    dbPodlegle->horizontalHeader()->setStretchLastSection(true);
    dbPodlegle->setColumnWidth(0, 300);
    (new QVBoxLayout(GroupPodlegle))->addWidget(dbPodlegle);
    auto* units = new QVBoxLayout(form.TabJednostki);
    units->addWidget(FrJednostkaNadrzedna);
    units->addWidget(GroupPodlegle, 1);

    // ---- 6) the cash-basis links in their group, with their buttons
    GroupPITKasowy = new QGroupBox(
        QStringLiteral("  Status powiązania kontrahenta z bieżącą firmą dla celów stosowania PIT Kasowego "),
        form.TabPowiazanie);
    GroupPITKasowy->setObjectName(QStringLiteral("GroupPITKasowy"));
    if (QLayout* page = form.TabPowiazanie->layout()) {
        page->removeWidget(form.Powiazania);
        page->addWidget(GroupPITKasowy);
    }
    form.Powiazania->setParent(GroupPITKasowy);
    (new QVBoxLayout(GroupPITKasowy))->addWidget(form.Powiazania);
    form.Powiazania->Kind = CashBasisLinkKind;
    form.Powiazania->PanelDn->show();
    form.Powiazania->LEsc->hide();
    connect(form.Powiazania->BInsert, &QPushButton::clicked, this,
            [this] { RunPickerHandler(&m_form, [this] { btPITKasowyPowiazaniaDodajClick(); }); });
    connect(form.Powiazania->BUpdate, &QPushButton::clicked, this,
            [this] { RunPickerHandler(&m_form, [this] { btPITKasowyPowiazaniaPoprawClick(); }); });
    connect(form.Powiazania->BDel, &QPushButton::clicked, this,
            [this] { RunPickerHandler(&m_form, [this] { btPITKasowyPowiazaniaUsunClick(); }); });

    // ---- 7) the change history
    frHistoriaKontrahenta = new TFrHistoriaDokumentu(form.TabHistoria);
    frHistoriaKontrahenta->setObjectName(QStringLiteral("frHistoriaKontrahenta"));
    frHistoriaKontrahenta->DeletedLegend->setText(QStringLiteral("Usunięcie dokumentu"));
    frHistoriaKontrahenta->stKomunikatOBraku->setText(
        QStringLiteral("Uwaga: brak pozycji w historii dokumentów może wynikać z usunięcia z niej wpisów starszych "
                       "niż ustawiony przez użytkownika okres ich zapamiętywania  (Konfiguracja/Interfejs/Program/"
                       "Monitoring) bądź niewłączenia opcji śledzenia zmian w tym typie dokumentu"));
    if (QLayout* page = form.TabHistoria->layout()) {
        for (int i = page->count() - 1; i >= 0; --i)
            if (QWidget* old = page->itemAt(i)->widget()) old->hide();
        page->addWidget(frHistoriaKontrahenta);
    }

    connect(form.PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* page = m_form.PageControl->widget(index);
        if (page == m_form.TabJednostki) RunPickerHandler(&m_form, [this] { tbNadrzednyShow(); });
        if (page == m_form.TabPowiazanie) RunPickerHandler(&m_form, [this] { tbPITKasowyPowiazanieShow(); });
        if (page == m_form.TabHistoria) RunPickerHandler(&m_form, [this] { tbHistoriaShow(); });
    });
}

void TKontrahentZakladki::Prepare(int superiorUnit)
{
    FrJednostkaNadrzedna->Command = m_form.TargetCommand;
    FrJednostkaNadrzedna->LoadParty(superiorUnit);
    m_podlegleRead = false;
    dbPodlegle->setRowCount(0);
    frHistoriaKontrahenta->Loaded = false;
}

void TKontrahentZakladki::tbNadrzednyShow()
{
    if (m_podlegleRead) return;
    m_podlegleRead = true;
    dbPodlegle->setRowCount(0);
    if (!DataM) return;
    try {
        dormo::db::Recordset rows = DataM->BrowseConnection->Query(
            QStringLiteral("select NAZWA, NIPL as NIP from KONTRAHENT where ID_KONTRAHENTA_JST = :id order by NAZWA"),
            {{QStringLiteral("id"), m_form.GetObjectID()}});
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const int row = dbPodlegle->rowCount();
            dbPodlegle->insertRow(row);
            for (int column = 0; column < 2; ++column)
                dbPodlegle->setItem(row, column, new QTableWidgetItem(rows->Value(column).toString()));
        }
    } catch (const Exception& e) {
        // The list stays empty; the cause goes to the log.
        dbPodlegle->setRowCount(0);
        THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: jednostki podrzędne"));
    }
}

void TKontrahentZakladki::tbPITKasowyPowiazanieShow()
{
    if (!m_form.Powiazania->DBGrid->Initialized()) m_form.Powiazania->DBGrid->Init();
}

bool TKontrahentZakladki::linkFormAvailable() const
{
    if (IsEditFormRegistered(EditFormClassOf(CashBasisLinkKind))) return true;
    ShowNotYetAvailable(QStringLiteral("Powiązanie kontrahenta z firmą dla PIT kasowego"));
    return false;
}

void TKontrahentZakladki::btPITKasowyPowiazaniaDodajClick()
{
    if (!linkFormAvailable()) return;
    ListaParametrow.AddParametr(QStringLiteral("IDKontrahenta"), m_form.GetObjectID());
    DataM->InsertRecord(CashBasisLinkKind, m_form.Powiazania->DBGrid, m_form.TargetCommand, false, false);
}

void TKontrahentZakladki::btPITKasowyPowiazaniaPoprawClick()
{
    if (!linkFormAvailable()) return;
    DataM->UpdateRecord(CashBasisLinkKind, m_form.Powiazania->DBGrid, m_form.TargetCommand, false,
                        m_form.Powiazania->DBGrid->CurrentKey().toString(), true, 0);
}

void TKontrahentZakladki::btPITKasowyPowiazaniaUsunClick()
{
    if (!linkFormAvailable()) return;
    DataM->DeleteRecord(CashBasisLinkKind, m_form.Powiazania->DBGrid, m_form.TargetCommand, false);
}

void TKontrahentZakladki::tbHistoriaShow()
{
    frHistoriaKontrahenta->Loaded = false;
    frHistoriaKontrahenta->ShowHistory(m_form.GetObjectID(), TFKontrahent::ContractorKind);
}

void TKontrahentZakladki::AfterSave()
{
    if (TFrHistoriaDokumentu::IsHistoryMonitored(TFKontrahent::ContractorKind)) {
        // The history row joins the save's transaction: it goes on the form's connection.
        TADOCommand* history = DataM->HistoryCommand;
        TADOConnection* before = history->Connection();
        if (m_form.Connection()) history->SetConnection(m_form.Connection());
        const auto restore = qScopeGuard([history, before] { history->SetConnection(before); });
        DataM->UpdateHistory(TFKontrahent::ContractorKind, m_form.Mode, m_form.GetObjectID(),
                             m_form.ENazwaKrotka->text().left(50), TAktualnaFirma::ID, 0, TAktualnaFirma::Nazwa, &m_form);
    }
    // The date of the last VIES check went into the row with the save itself.
    DataM->RefreshBrowsers(false, {LinkedDocumentsKind});
}

#include "moc_KontrahentZakladki.cpp"
