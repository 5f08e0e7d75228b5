#include "dormo/events/KlasyfikacjeFr.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/procedures/Classifications.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/events/GrupaKlasyfikacjiB.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

TFrKlasyfikacje::TFrKlasyfikacje(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("FrKlasyfikacje"));
    auto* layout = new QVBoxLayout(this);
    auto* panes = new QHBoxLayout;
    gbKategorie = new QGroupBox(QStringLiteral(" Dostepne aktywne kategorie "), this);
    gbKategorie->setObjectName(QStringLiteral("gbKategorie"));
    auto* left = new QVBoxLayout(gbKategorie);
    BrowseDataSet = new TWFADODataSet(this);
    BrowseDataSet->setObjectName(QStringLiteral("BrowseDataSet"));
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWA");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("1 = 0");
    DBGrid = new TWFDBGrid(gbKategorie);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetDataSet(BrowseDataSet);
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa kategorii"), 200);
    left->addWidget(DBGrid);
    panes->addWidget(gbKategorie, 1);
    gbWybrane = new QGroupBox(QStringLiteral(" Wybrane klasyfikacje "), this);
    gbWybrane->setObjectName(QStringLiteral("gbWybrane"));
    auto* right = new QVBoxLayout(gbWybrane);
    FrKlasyfikacjeTree = new TFrKlasyfikacjeTree(gbWybrane);
    // The name order of the record's query stands.
    FrKlasyfikacjeTree->SetSorted(false);
    right->addWidget(FrKlasyfikacjeTree);
    panes->addWidget(gbWybrane, 1);
    layout->addLayout(panes, 1);

    auto* buttons = new QGridLayout;
    const auto button = [&](int column, const char* name, const QString& caption, const char* labelName,
                            const QString& key, QLabel*& label) {
        label = new QLabel(key, this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignCenter);
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(label, 0, column);
        buttons->addWidget(b, 1, column);
        return b;
    };
    BKlasyfikacje = button(0, "BKlasyfikacje", QStringLiteral("Klasyfikacje"), "lbKlasyfikacje", QString(), lbKlasyfikacje);
    BKWybierz = button(1, "BKWybierz", QStringLiteral("Wybierz"), "lbKWybierz", QStringLiteral("Spacja"), lbKWybierz);
    BPobierzZNadrzednego = button(2, "BPobierzZNadrzednego", QStringLiteral("Pobierz klasy&fikacje z dokumentu z księgi"),
                                  "lbPobierzZNadrzednego", QStringLiteral("Ctrl+F"), lbPobierzZNadrzednego);
    buttons->setColumnStretch(3, 1);
    layout->addLayout(buttons);
    BPobierzZNadrzednego->hide();
    lbPobierzZNadrzednego->hide();
    BKWybierz->setEnabled(false);

    connect(BKlasyfikacje, &QPushButton::clicked, this, [this] { run(&TFrKlasyfikacje::BKlasyfikacjeClick); });
    connect(BKWybierz, &QPushButton::clicked, this, [this] { run(&TFrKlasyfikacje::BKWybierzClick); });
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { run(&TFrKlasyfikacje::BKWybierzClick); });
    connect(BPobierzZNadrzednego, &QPushButton::clicked, this,
            [this] { run(&TFrKlasyfikacje::BPobierzZNadrzednegoClick); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFrKlasyfikacje::DBGridHaveRows);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFrKlasyfikacje::DBGridDontHaveRows);
}

void TFrKlasyfikacje::run(void (TFrKlasyfikacje::*handler)())
{
    try {
        (this->*handler)();
    } catch (const Exception& e) {
        if (!DataM) throw;
        DataM->ApplicationException(this, e);
    }
}

void TFrKlasyfikacje::BindToRecord(TADOCommand* command, const QString& linkTable, int parentId, int recordId)
{
    if (!m_rebind && recordId == m_recordId) return;
    m_command = command;
    m_linkTable = dormo::database::ClassificationLinkTable(linkTable);
    m_recordId = recordId;
    if (command && command->Connection()) BrowseDataSet->SetConnection(command->Connection());
    else if (DataM) BrowseDataSet->SetConnection(DataM->BrowseConnection);
    if (!m_opened) {
        DBGrid->Init();
        m_opened = true;
    }
    FrKlasyfikacjeTree->WriteCommand = command;
    if (ParentId == 0 && parentId != 0) CopyFromParent(parentId);
    FrKlasyfikacjeTree->LoadForRecord(m_linkTable, recordId);
    FrKlasyfikacjeTree->SetBackground(UserPreferences::DrzewkoTlo);
    m_rebind = false;
}

void TFrKlasyfikacje::Reload()
{
    FrKlasyfikacjeTree->LoadForRecord(m_linkTable, m_recordId);
}

void TFrKlasyfikacje::CopyFromParent(int parentId)
{
    ParentId = parentId;
    if (parentId == 0) return;
    if (!m_command || !m_command->Connection()) throw Exception(QStringLiteral("Brak polecenia zapisu klasyfikacji."));
    m_command->Connection()->ExecProc(QStringLiteral("KP_KopiujKlasyfikacjeDoZapisu"), {parentId, m_recordId, 0});
}

void TFrKlasyfikacje::BPobierzZNadrzednegoClick()
{
    CopyFromParent(ParentId);
    m_rebind = true;
    BindToRecord(m_command, QStringLiteral("KP_klasyfikacja_zapisu"), 0, m_recordId);
}

void TFrKlasyfikacje::BKWybierzClick()
{
    if (!BKWybierz->isEnabled() || DBGrid->CurrentRow() < 0) return;
    TFKlasyfikacjeSelect dialog(window());
    if (dialog.Select(m_linkTable, m_command, 0, m_recordId, DBGrid->CurrentKey().toInt()) == 1) {
        FrKlasyfikacjeTree->LoadForRecord(m_linkTable, m_recordId);
        m_rebind = true;
    }
}

void TFrKlasyfikacje::BKlasyfikacjeClick()
{
    TBrowserProtocol* browser = CreateBrowser(this, TFGrupaKlasyfikacjiB::Kind);
    if (!browser) return;
    auto* list = dynamic_cast<TFGrupaKlasyfikacjiB*>(browser);
    if (list) list->ShowModalBrowser(nullptr);
    delete browser->Window();
    DBGrid->RefreshIt();
    FrKlasyfikacjeTree->LoadForRecord(m_linkTable, m_recordId);
}

void TFrKlasyfikacje::SetCompanyFilter(int company)
{
    if (company == m_company) return;
    m_company = company;
    BrowseDataSet->SqlMainFilter = QStringLiteral(" coalesce(AKTYWNA,0) = 1 and ID_FIRMY  = ") + QString::number(company);
    if (m_opened) DBGrid->RefreshIt();
}

void TFrKlasyfikacje::ShowCopyFromParent(bool show)
{
    if (show == m_copyShown) return;
    m_copyShown = show;
    BPobierzZNadrzednego->setVisible(show);
    lbPobierzZNadrzednego->setVisible(show);
}

void TFrKlasyfikacje::DBGridChangeSelection()
{
    FrKlasyfikacjeTree->WriteCommand = m_command;
}

void TFrKlasyfikacje::DBGridHaveRows()
{
    BKWybierz->setEnabled(true);
}

void TFrKlasyfikacje::DBGridDontHaveRows()
{
    BKWybierz->setEnabled(false);
}

#include "moc_KlasyfikacjeFr.cpp"
