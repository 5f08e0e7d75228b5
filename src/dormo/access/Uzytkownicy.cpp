#include "dormo/access/Uzytkownicy.h"

#include "platform/quenta/EQuenta.h"

#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QKeySequence>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/access/Grupa.h"
#include "dormo/access/KonfiguracjaUprawnien.h"
#include "dormo/access/SzachownicaFr.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

using namespace dormo::users;

namespace {

TWFADODataSet* uzytkownicyDataSet(QObject* owner, const char* name, const QString& source, const QString& order)
{
    auto* dataSet = new TWFADODataSet(owner);
    dataSet->setObjectName(QLatin1String(name));
    dataSet->SetConnection(DataM->BrowseConnection);
    dataSet->SqlSource = source;
    dataSet->SqlOrder = order;
    dataSet->SqlMainID = QStringLiteral("id");
    return dataSet;
}

TWFDBGrid* uzytkownicyGrid(QWidget* parent, const char* name, TWFADODataSet* dataSet)
{
    auto* grid = new TWFDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSet(dataSet);
    return grid;
}

QPushButton* uzytkownicyArrow(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setFixedWidth(36);
    return button;
}

// Reads a list again (the first time its layout and first page).
void uzytkownicyOpen(TWFDBGrid* grid)
{
    if (grid->Initialized())
        grid->RefreshIt();
    else
        grid->Init();
}

QString uzytkownicyName(TADOConnection& connection, const char* table, int id)
{
    const dormo::db::Recordset row =
        connection.Query(QStringLiteral("select NAZWA from %1 where ID = :id").arg(QLatin1String(table)),
                         {{QStringLiteral("id"), id}});
    return row && !row->AtEnd() ? row->Value(0).toString().trimmed() : QString();
}

// Runs a change of users or groups in one transaction of the edit connection, after the check
// that the signed-in user is an administrator. The change returns whether it was made.
void uzytkownicyInTransaction(const std::function<bool(TADOConnection&)>& change)
{
    DataM->EditConnection->RunInTransaction([&change](TADOConnection& connection) {
        RequireAdministrator(connection);
        return change(connection);
    });
}

} // namespace

TFUzytkownicy::TFUzytkownicy(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FUzytkownicy"));
    setWindowTitle(QStringLiteral("Definiowanie grup i użytkowników"));
    LabelName->setText(QStringLiteral("Administracja użytkownikami programu Velmo Dormo"));
    LName->setText(LabelName->text());
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    SetSizeable(true);
    resize(760, 620);

    xpBar = new QProgressBar(Client);
    xpBar->setObjectName(QStringLiteral("xpBar"));
    xpBar->setRange(0, 0);
    xpBar->hide();
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* clientLayout = new QVBoxLayout(Client);
    clientLayout->addWidget(xpBar);
    clientLayout->addWidget(PageControl);

    // Users
    TSUzytkownicy = new QWidget(PageControl);
    TSUzytkownicy->setObjectName(QStringLiteral("TSUzytkownicy"));
    UserBrowser = new TFrBrowser(TSUzytkownicy, false);
    UserBrowser->setObjectName(QStringLiteral("UserBrowser"));
    UserBrowser->Kind = UserKind;
    UserBrowser->TransactionFlag = true;
    UserBrowser->BrowseDataSet->SqlSource =
        QStringLiteral("select id, nazwa, nazwisko, imie, AllowJPK, AllowKelvar, AllowKorvid from kp_uzytkownik");
    UserBrowser->BrowseDataSet->SqlOrder = QStringLiteral("nazwa");
    UserBrowser->BrowseDataSet->SqlMainID = QStringLiteral("id");
    UserBrowser->DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Identyfikator"), 140);
    UserBrowser->DBGrid->AddCol(QStringLiteral("nazwisko"), QStringLiteral("Nazwisko"), 140);
    UserBrowser->DBGrid->AddCol(QStringLiteral("imie"), QStringLiteral("Imię"), 110);
    UserBrowser->DBGrid->AddCol(QStringLiteral("AllowJPK"), QStringLiteral("JPK"), 45);
    UserBrowser->DBGrid->AddCol(QStringLiteral("AllowKelvar"), QStringLiteral("Kelvar"), 45);
    UserBrowser->DBGrid->AddCol(QStringLiteral("AllowKorvid"), QStringLiteral("Korvid"), 45);
    AllGroups = uzytkownicyDataSet(this, "AllGroups", QStringLiteral("select id, nazwa from kp_grupa"),
                                   QStringLiteral("nazwa"));
    Groups = uzytkownicyDataSet(this, "Groups", QStringLiteral("select id, nazwa from kp_grupa"), QStringLiteral("nazwa"));
    auto* allGroupsBox = new QGroupBox(QStringLiteral(" Dostępne grupy użytkowników "), TSUzytkownicy);
    AllGroupsGrid = uzytkownicyGrid(allGroupsBox, "AllGroupsGrid", AllGroups);
    AllGroupsGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 240);
    (new QVBoxLayout(allGroupsBox))->addWidget(AllGroupsGrid);
    GroupBox3 = new QGroupBox(QStringLiteral("Przydzielone grupy użytkowników"), TSUzytkownicy);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupsGrid = uzytkownicyGrid(GroupBox3, "GroupsGrid", Groups);
    GroupsGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 240);
    (new QVBoxLayout(GroupBox3))->addWidget(GroupsGrid);
    BAddGroup = uzytkownicyArrow(TSUzytkownicy, "BAddGroup", QStringLiteral(">"),
                                 QStringLiteral("Przydziel użytkownika do grupy"));
    BDelGroup = uzytkownicyArrow(TSUzytkownicy, "BDelGroup", QStringLiteral("<"),
                                 QStringLiteral("Usuń użytkownika z grupy"));
    auto* groupArrows = new QVBoxLayout;
    groupArrows->addStretch(1);
    groupArrows->addWidget(BAddGroup);
    groupArrows->addWidget(BDelGroup);
    groupArrows->addStretch(1);
    auto* userMembership = new QHBoxLayout;
    userMembership->addWidget(allGroupsBox);
    userMembership->addLayout(groupArrows);
    userMembership->addWidget(GroupBox3);
    auto* usersLayout = new QVBoxLayout(TSUzytkownicy);
    usersLayout->addWidget(UserBrowser, 3);
    usersLayout->addLayout(userMembership, 2);
    PageControl->addTab(TSUzytkownicy, QStringLiteral("Uż&ytkownicy"));

    // Groups
    TSGrupy = new QWidget(PageControl);
    TSGrupy->setObjectName(QStringLiteral("TSGrupy"));
    FrGrupyUzytkownikow = new TFrGrupyUzytkownikow(TSGrupy);
    FrGrupyUzytkownikow->Kind = GroupKind;
    FrGrupyUzytkownikow->TransactionFlag = true;
    FrGrupyUzytkownikow->BrowseDataSet->SqlSource = QStringLiteral("select id, nazwa, opis from kp_grupa");
    FrGrupyUzytkownikow->BrowseDataSet->SqlOrder = QStringLiteral("nazwa");
    FrGrupyUzytkownikow->BrowseDataSet->SqlMainID = QStringLiteral("id");
    FrGrupyUzytkownikow->DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 220);
    FrGrupyUzytkownikow->DBGrid->AddCol(QStringLiteral("opis"), QStringLiteral("Opis"), 300);
    const QString usersSource = QStringLiteral("select id, nazwa, nazwisko, imie from kp_uzytkownik");
    AllUsers = uzytkownicyDataSet(this, "AllUsers", usersSource, QStringLiteral("nazwa"));
    Users = uzytkownicyDataSet(this, "Users", usersSource, QStringLiteral("nazwa"));
    auto* allUsersBox = new QGroupBox(QStringLiteral(" Dostępni użytkownicy "), TSGrupy);
    AllUsersGrid = uzytkownicyGrid(allUsersBox, "AllUsersGrid", AllUsers);
    auto* usersBox = new QGroupBox(QStringLiteral(" Przydzieleni użytkownicy"), TSGrupy);
    UsersGrid = uzytkownicyGrid(usersBox, "UsersGrid", Users);
    for (TWFDBGrid* grid : {AllUsersGrid, UsersGrid}) {
        grid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Identyfikator"), 110);
        grid->AddCol(QStringLiteral("nazwisko"), QStringLiteral("Nazwisko"), 100);
        grid->AddCol(QStringLiteral("imie"), QStringLiteral("Imię"), 80);
    }
    (new QVBoxLayout(allUsersBox))->addWidget(AllUsersGrid);
    (new QVBoxLayout(usersBox))->addWidget(UsersGrid);
    BAddUser = uzytkownicyArrow(TSGrupy, "BAddUser", QStringLiteral(">"), QStringLiteral("Przydziel użytkownika do grupy"));
    BDelUser = uzytkownicyArrow(TSGrupy, "BDelUser", QStringLiteral("<"), QStringLiteral("Usuń użytkownika z grupy"));
    auto* userArrows = new QVBoxLayout;
    userArrows->addStretch(1);
    userArrows->addWidget(BAddUser);
    userArrows->addWidget(BDelUser);
    userArrows->addStretch(1);
    auto* groupMembership = new QHBoxLayout;
    groupMembership->addWidget(allUsersBox);
    groupMembership->addLayout(userArrows);
    groupMembership->addWidget(usersBox);
    auto* groupsLayout = new QVBoxLayout(TSGrupy);
    groupsLayout->addWidget(FrGrupyUzytkownikow, 3);
    groupsLayout->addLayout(groupMembership, 2);
    PageControl->addTab(TSGrupy, QStringLiteral("&Grupy użytkowników"));
    // Ctrl+K opens the rights editor of the group, as its button does.
    auto* configureKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), TSGrupy);
    configureKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(configureKey, &QShortcut::activated, this, [this] {
        if (FrGrupyUzytkownikow->BKonfigGrup->isEnabled())
            FrGrupyUzytkownikow->BKonfigGrup->click();
    });

    // Access to companies and to partners: a matrix each, built on the tab's first showing; only
    // the administrators' group sees them.
    tbDostepnoscFirm = new QWidget(PageControl);
    tbDostepnoscFirm->setObjectName(QStringLiteral("tbDostepnoscFirm"));
    (new QVBoxLayout(tbDostepnoscFirm))->setContentsMargins(0, 0, 0, 0);
    tbDostepDoUdzialowcow = new QWidget(PageControl);
    tbDostepDoUdzialowcow->setObjectName(QStringLiteral("tbDostepDoUdzialowcow"));
    (new QVBoxLayout(tbDostepDoUdzialowcow))->setContentsMargins(0, 0, 0, 0);
    const bool administrator = IsAdministrator(*DataM->EditConnection, TAktualnyUzytkownik::ID);
    PageControl->setTabVisible(PageControl->addTab(tbDostepnoscFirm, QStringLiteral("Dostęp do firm")), administrator);
    PageControl->setTabVisible(PageControl->addTab(tbDostepDoUdzialowcow, QStringLiteral("Dostęp do udziałowców")),
                               administrator);

    // Log of changes
    tbHistoriaZmian = new QWidget(PageControl);
    tbHistoriaZmian->setObjectName(QStringLiteral("tbHistoriaZmian"));
    HistoryHeaders = uzytkownicyDataSet(
        this, "HistoryHeaders",
        QStringLiteral("select id, substr(czas, 1, 10) as data, substr(czas, 12, 8) as godz, akcjaopis, dotyczy, "
                       "grupa, akcja, czas from KP_V_HISTORIA_UPRAWNIEN_1"),
        QStringLiteral("czas desc"));
    HistoryDetails = uzytkownicyDataSet(
        this, "HistoryDetails",
        QStringLiteral("select id, wartosc, przed, po, grupa, id_rekordu from KP_V_HISTORIA_UPRAWNIEN_2"),
        QStringLiteral("id_rekordu, id"));
    HistoryDetails->SqlMainFilter = QStringLiteral("grupa = :wpisDziennika");
    HistoryDetails->SetParam(QStringLiteral("wpisDziennika"), 0);
    auto* logBox = new QGroupBox(QStringLiteral("Dziennik"), tbHistoriaZmian);
    HistoryHeadersGrid = uzytkownicyGrid(logBox, "HistoryHeadersGrid", HistoryHeaders);
    HistoryHeadersGrid->AddCol(QStringLiteral("data"), QStringLiteral("Data"), 61);
    HistoryHeadersGrid->AddCol(QStringLiteral("godz"), QStringLiteral("Czas"), 52);
    HistoryHeadersGrid->AddCol(QStringLiteral("akcjaopis"), QStringLiteral("Akcja"), 73);
    HistoryHeadersGrid->AddCol(QStringLiteral("dotyczy"), QStringLiteral("Dotyczy"), 103);
    (new QVBoxLayout(logBox))->addWidget(HistoryHeadersGrid);
    auto* detailsBox = new QGroupBox(QStringLiteral("Szczegóły"), tbHistoriaZmian);
    HistoryDetailsGrid = uzytkownicyGrid(detailsBox, "HistoryDetailsGrid", HistoryDetails);
    HistoryDetailsGrid->AddCol(QStringLiteral("wartosc"), QStringLiteral("Wartość"), 146);
    HistoryDetailsGrid->AddCol(QStringLiteral("przed"), QStringLiteral("Przed"), 80);
    HistoryDetailsGrid->AddCol(QStringLiteral("po"), QStringLiteral("Po"), 80);
    HistoryDetailsGrid->AddCol(QStringLiteral("id_rekordu"), QStringLiteral("ID zródłowe"), 25);
    HistoryDetailsGrid->AddCol(QStringLiteral("id"), QStringLiteral("ID historii"), 25);
    (new QVBoxLayout(detailsBox))->addWidget(HistoryDetailsGrid);
    auto* logLayout = new QHBoxLayout(tbHistoriaZmian);
    logLayout->addWidget(logBox);
    logLayout->addWidget(detailsBox);
    PageControl->addTab(tbHistoriaZmian, QStringLiteral("Historia zmian"));

    const auto guarded = [this](void (TFUzytkownicy::*handler)()) {
        return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); };
    };
    connect(UserBrowser->BInsert, &QPushButton::clicked, this, guarded(&TFUzytkownicy::UserBrowserBInsertClick));
    connect(UserBrowser->BUpdate, &QPushButton::clicked, this, guarded(&TFUzytkownicy::UserBrowserBUpdateClick));
    connect(UserBrowser->BDel, &QPushButton::clicked, this, guarded(&TFUzytkownicy::UserBrowserBDelClick));
    connect(FrGrupyUzytkownikow->BInsert, &QPushButton::clicked, this,
            guarded(&TFUzytkownicy::FrGrupyUzytkownikowBInsertClick));
    connect(FrGrupyUzytkownikow->BDel, &QPushButton::clicked, this, guarded(&TFUzytkownicy::FrGrupyUzytkownikowBDelClick));
    connect(FrGrupyUzytkownikow->BKonfigGrup, &QPushButton::clicked, this,
            guarded(&TFUzytkownicy::FrGrupyUzytkownikowBKonfigGrupClick));
    connect(BAddUser, &QPushButton::clicked, this, guarded(&TFUzytkownicy::BAddUserClick));
    connect(BDelUser, &QPushButton::clicked, this, guarded(&TFUzytkownicy::BDelUserClick));
    connect(BAddGroup, &QPushButton::clicked, this, guarded(&TFUzytkownicy::BAddGroupClick));
    connect(BDelGroup, &QPushButton::clicked, this, guarded(&TFUzytkownicy::BDelGroupClick));
    connect(UserBrowser->DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(&TFUzytkownicy::UserBrowserDBGridChangeSelection));
    connect(FrGrupyUzytkownikow->DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(&TFUzytkownicy::FrGrupyUzytkownikowDBGridChangeSelection));
    connect(HistoryHeadersGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(&TFUzytkownicy::HistoryHeadersGridChangeSelection));
    // Double clicks run the button beside the list while it is enabled.
    const QList<QPair<TWFDBGrid*, QPushButton*>> doubleClicks = {
        {AllUsersGrid, BAddUser}, {UsersGrid, BDelUser}, {AllGroupsGrid, BAddGroup}, {GroupsGrid, BDelGroup}};
    for (const auto& [grid, button] : doubleClicks)
        connect(grid, &QAbstractItemView::doubleClicked, button, [button = button] {
            if (button->isEnabled())
                button->click();
        });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (!isVisible())
            return;
        QWidget* page = PageControl->widget(index);
        if (page == TSGrupy)
            RunHandler([this] { RefreshGroupUsers(); });
        else if (page == TSUzytkownicy)
            RunHandler([this] { RefreshUserGroups(); });
        else if (page == tbHistoriaZmian)
            RunHandler([this] { LoadRightsLog(); });
        else if (page == tbDostepnoscFirm)
            RunHandler([this] { tbDostepnoscFirmShow(); });
        else if (page == tbDostepDoUdzialowcow)
            RunHandler([this] { tbDostepDoUdzialowcowShow(); });
    });
    PageControl->setCurrentWidget(TSUzytkownicy);
}

QString TFUzytkownicy::AdministratorGroupWarning()
{
    return QStringLiteral("Przypisywanie użytkowników do grupy administratorów nie jest zalecane ze względów "
                          "bezpieczeństwa. \r\nSugerowane rozwiązanie to utworzenie nowej grupy z ograniczonymi, "
                          "wyłącznie niezbędnymi uprawnieniami \r\ni przypisanie do niej użytkowników, nie będących "
                          "administratorami.\r\nCzy mimo to kontynuować?");
}

int TFUzytkownicy::SelectedUser() const
{
    return UserBrowser->DBGrid->CurrentKey().toInt();
}

int TFUzytkownicy::SelectedGroup() const
{
    return FrGrupyUzytkownikow->DBGrid->CurrentKey().toInt();
}

void TFUzytkownicy::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    RunHandler([this] { refreshAll(); });
}

void TFUzytkownicy::refreshAll()
{
    UserBrowser->Refresh();
    FrGrupyUzytkownikow->Refresh();
    RefreshUserGroups();
    RefreshGroupUsers();
}

void TFUzytkownicy::RefreshGroupUsers()
{
    const int group = SelectedGroup();
    const QString members = QStringLiteral("select ID_UZYTKOWNIKA from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = :wybranaGrupa");
    AllUsers->SqlMainFilter = QStringLiteral("id not in (") + members + u')';
    Users->SqlMainFilter = QStringLiteral("id in (") + members + u')';
    for (TWFADODataSet* dataSet : {AllUsers, Users})
        dataSet->SetParam(QStringLiteral("wybranaGrupa"), group);
    uzytkownicyOpen(AllUsersGrid);
    uzytkownicyOpen(UsersGrid);
    const bool groups = FrGrupyUzytkownikow->DBGrid->HasRows();
    AllUsersGrid->setEnabled(groups);
    UsersGrid->setEnabled(groups);
    BAddUser->setEnabled(groups && AllUsersGrid->HasRows());
    BDelUser->setEnabled(groups && UsersGrid->HasRows());
}

void TFUzytkownicy::RefreshUserGroups()
{
    const int user = SelectedUser();
    const QString memberships =
        QStringLiteral("select ID_GRUPY from KP_GRUPA_UZYTKOWNIK where ID_UZYTKOWNIKA = :wybranyUzytkownik");
    AllGroups->SqlMainFilter = QStringLiteral("id not in (") + memberships + u')';
    Groups->SqlMainFilter = QStringLiteral("id in (") + memberships + u')';
    for (TWFADODataSet* dataSet : {AllGroups, Groups})
        dataSet->SetParam(QStringLiteral("wybranyUzytkownik"), user);
    uzytkownicyOpen(AllGroupsGrid);
    uzytkownicyOpen(GroupsGrid);
    BAddGroup->setEnabled(user != 0 && AllGroupsGrid->HasRows());
    BDelGroup->setEnabled(user != 0 && GroupsGrid->HasRows());
}

void TFUzytkownicy::UserBrowserDBGridChangeSelection()
{
    GroupBox3->setTitle(QStringLiteral("Przydzielone użytkownikowi ") +
                        UserBrowser->DBGrid->CurrentValue(QStringLiteral("nazwa")).toString() + QStringLiteral(" grupy"));
    RefreshUserGroups();
}

void TFUzytkownicy::FrGrupyUzytkownikowDBGridChangeSelection()
{
    RefreshGroupUsers();
}

void TFUzytkownicy::UserBrowserBInsertClick()
{
    UserBrowser->BInsertClick();
    ResetAccessMatrices();
    refreshAll();
}

void TFUzytkownicy::UserBrowserBUpdateClick()
{
    UserBrowser->BUpdateClick();
    ResetAccessMatrices();
    refreshAll();
}

void TFUzytkownicy::UserBrowserBDelClick()
{
    const int user = SelectedUser();
    if (user == 0)
        return;
    if (user == ProgramAdministrator) {
        MsgBoxAlert(QStringLiteral("Nie możesz usunąć administratora programu."));
        return;
    }
    const QString name = UserBrowser->DBGrid->CurrentValue(QStringLiteral("nazwa")).toString();
    uzytkownicyInTransaction([&](TADOConnection& connection) {
        // The user's membership and visibility rows go with the user, once the delete (which
        // asks the user's own rights first) has been made.
        UserBrowser->Modified = DataM->DeleteRecord(UserKind, UserBrowser->DBGrid, DataM->EditCommand, true) != 0;
        if (UserBrowser->Modified) {
            const QVariantMap key{{QStringLiteral("id"), user}};
            connection.Exec(QStringLiteral("delete from KP_GRUPA_UZYTKOWNIK where ID_UZYTKOWNIKA = :id"), key);
            connection.Exec(QStringLiteral("delete from KP_TB_DOSTEPU where IDUzytkownika = :id"), key);
        }
        if (UserBrowser->Modified)
            LogRightsChange(connection, -1, QStringLiteral("Użytkownik ") + name,
                            {{user, QStringLiteral("Identyfikator"), name, QString()}});
        return UserBrowser->Modified;
    });
    ResetAccessMatrices();
    refreshAll();
}

void TFUzytkownicy::FrGrupyUzytkownikowBInsertClick()
{
    FrGrupyUzytkownikow->BInsertClick();
    refreshAll();
}

void TFUzytkownicy::FrGrupyUzytkownikowBDelClick()
{
    if (SelectedGroup() == 0)
        return;
    if (SelectedGroup() == AdministratorsGroup) {
        MsgBoxAlert(QStringLiteral("Nie możesz usunąć grupy Administrator."));
        return;
    }
    FrGrupyUzytkownikow->BDelClick();
    refreshAll();
}

void TFUzytkownicy::FrGrupyUzytkownikowBKonfigGrupClick()
{
    // Any other window open (the permanent ones aside) may hold rights read before the change.
    qsizetype others = 0;
    for (QWidget* open : OpenChildWindows())
        if (!MainFormHooks || !MainFormHooks->IsPermanentForm(open))
            ++others;
    if (others >= 1) {
        MsgBoxAlert(QStringLiteral("Przed skonfigurowaniem praw dostępu zamknij wszystkie aktywne okna"));
        return;
    }
    if (SelectedGroup() == 0) {
        MsgBoxAlert(QStringLiteral("Przed skonfigurowaniem praw dostępu wybierz grupę"));
        return;
    }
    FrGrupyUzytkownikow->BKonfigGrupClick();
}

bool TFUzytkownicy::ConfirmAdministratorGroup()
{
    return MsgBox(AdministratorGroupWarning(), QStringLiteral("Przypisywanie użytkowników do grup"),
                  MB_ICONWARNING | MB_YESNO) == IDYES;
}

void TFUzytkownicy::addMembership(int group, int user)
{
    if (group == 0 || user == 0)
        return;
    if (group == AdministratorsGroup && !ConfirmAdministratorGroup())
        return;
    uzytkownicyInTransaction([&](TADOConnection& connection) {
        connection.Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (:grupa, :id)"),
                        {{QStringLiteral("grupa"), group}, {QStringLiteral("id"), user}});
        const QString userName = uzytkownicyName(connection, "KP_UZYTKOWNIK", user);
        const QString groupName = uzytkownicyName(connection, "KP_GRUPA", group);
        LogRightsChange(connection, 1, QStringLiteral("Użytkownik %1 w grupie %2").arg(userName, groupName),
                        {{user, QStringLiteral("Grupa"), QString(), groupName}});
        return true;
    });
}

void TFUzytkownicy::removeMembership(int group, int user)
{
    if (group == 0 || user == 0)
        return;
    if (group == AdministratorsGroup && user == ProgramAdministrator) {
        MsgBox(QStringLiteral("Ten użytkownik jest przypisany do tej grupy na stałe."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    uzytkownicyInTransaction([&](TADOConnection& connection) {
        if (group == AdministratorsGroup && dormo::database::ActiveAdministratorsWithout(connection, {user}) == 0)
            throw EQuenta(QStringLiteral("Nie można wyłączyć ostatniego administratora programu z grupy "
                                         "Administratorzy: bez niego nikt nie mógłby zmieniać użytkowników, grup i "
                                         "uprawnień."));
        connection.Exec(QStringLiteral("delete from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = :grupa and ID_UZYTKOWNIKA = :id"),
                        {{QStringLiteral("grupa"), group}, {QStringLiteral("id"), user}});
        const QString userName = uzytkownicyName(connection, "KP_UZYTKOWNIK", user);
        const QString groupName = uzytkownicyName(connection, "KP_GRUPA", group);
        LogRightsChange(connection, -1, QStringLiteral("Użytkownik %1 w grupie %2").arg(userName, groupName),
                        {{user, QStringLiteral("Grupa"), groupName, QString()}});
        return true;
    });
}

void TFUzytkownicy::BAddUserClick()
{
    addMembership(SelectedGroup(), AllUsersGrid->CurrentKey().toInt());
    RefreshGroupUsers();
}

void TFUzytkownicy::BDelUserClick()
{
    removeMembership(SelectedGroup(), UsersGrid->CurrentKey().toInt());
    RefreshGroupUsers();
}

void TFUzytkownicy::BAddGroupClick()
{
    addMembership(AllGroupsGrid->CurrentKey().toInt(), SelectedUser());
    RefreshUserGroups();
}

void TFUzytkownicy::BDelGroupClick()
{
    removeMembership(GroupsGrid->CurrentKey().toInt(), SelectedUser());
    RefreshUserGroups();
}

void TFUzytkownicy::LoadRightsLog()
{
    uzytkownicyOpen(HistoryHeadersGrid);
    HistoryHeadersGridChangeSelection();
}

void TFUzytkownicy::HistoryHeadersGridChangeSelection()
{
    HistoryDetails->SetParam(QStringLiteral("wpisDziennika"), HistoryHeadersGrid->CurrentValue(QStringLiteral("grupa")).toInt());
    uzytkownicyOpen(HistoryDetailsGrid);
}

QString TFUzytkownicy::ReloginQuestion()
{
    return QStringLiteral("Aby nowe ustawienia były aktualne należy ponownie zalogować się do systemu.\nCzy chcesz "
                          "zalogować się ponownie?");
}

TFSzachownicaFr* TFUzytkownicy::buildMatrix(QWidget* tab, const QString& users, const QString& objects,
                                            const QString& pairs)
{
    TWaitCursor wait;
    TADOConnection& connection = *DataM->BrowseConnection;
    auto* matrix = new TFSzachownicaFr(tab);
    tab->layout()->addWidget(matrix);
    matrix->Inicjuj();
    matrix->WczytajUzytkownikow(connection.Query(users));
    matrix->WczytajObiekty(connection.Query(objects));
    matrix->Zbuduj(QString());
    matrix->WczytajDostepy(connection.Query(pairs));
    matrix->Przelicz();
    matrix->FTV->setFocus();
    return matrix;
}

void TFUzytkownicy::tbDostepnoscFirmShow()
{
    if (FSzachownicaFirm)
        return;
    FSzachownicaFirm = buildMatrix(
        tbDostepnoscFirm, QStringLiteral("select ID, NAZWA from KP_UZYTKOWNIK order by NAZWA, ID"),
        QStringLiteral("select ID_FIRMY, NAZWA || '  [' || cast(ID_FIRMY as varchar(10)) || ']' as NAZWA from FIRMA "
                       "where DORMO = 1 order by NAZWA, ID_FIRMY"),
        QStringLiteral("select D.IDUzytkownika, D.IDObiektu from KP_TB_DOSTEPU D, KP_UZYTKOWNIK U, FIRMA F "
                       "where U.ID = D.IDUzytkownika and F.ID_FIRMY = D.IDObiektu and D.TypObiektu = 3 "
                       "order by U.NAZWA, F.NAZWA"));
}

void TFUzytkownicy::tbDostepDoUdzialowcowShow()
{
    if (FSzachownicaUdzialowcow)
        return;
    FSzachownicaUdzialowcow = buildMatrix(
        tbDostepDoUdzialowcow, QStringLiteral("select ID, NAZWA from KP_UZYTKOWNIK order by NAZWA"),
        QStringLiteral("select ID, NAZWISKO || ' ' || IMIE_1 || '  [' || cast(ID as varchar(10)) || ']' as NAZWA "
                       "from KP_UDZIALOWIEC where coalesce(ID_SZEFA, 0) = 0 order by NAZWISKO, IMIE_1, ID"),
        QStringLiteral("select D.IDUzytkownika, D.IDObiektu from KP_TB_DOSTEPU D, KP_UDZIALOWIEC P "
                       "where P.ID = D.IDObiektu and D.TypObiektu = 1 order by P.NAZWISKO, P.IMIE_1, P.ID"));
}

void TFUzytkownicy::SaveAccessMatrix(int objectType, TADOConnection& connection)
{
    TWaitCursor wait;
    TFSzachownicaFr* matrix = objectType == 3 ? FSzachownicaFirm : FSzachownicaUdzialowcow;
    const QString script = matrix ? matrix->PodajSkryptZapisu(objectType) : QString();
    if (script.isEmpty())
        return;
    QCoreApplication::processEvents();
    // The script holds only ids the matrix read from the database, one statement a line.
    for (const QString& statement : script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        connection.Exec(statement);
    QCoreApplication::processEvents();
}

void TFUzytkownicy::ResetAccessMatrices()
{
    for (TFSzachownicaFr** matrix : {&FSzachownicaFirm, &FSzachownicaUdzialowcow}) {
        delete *matrix;
        *matrix = nullptr;
    }
    // A matrix tab in view is built again at once.
    QWidget* page = PageControl->currentWidget();
    if (page == tbDostepnoscFirm)
        tbDostepnoscFirmShow();
    else if (page == tbDostepDoUdzialowcow)
        tbDostepDoUdzialowcowShow();
}

void TFUzytkownicy::BOKClick()
{
    TWaitCursor wait;
    // Both matrices in one transaction, checked for the administrators' group where they are
    // written; nothing to write asks nothing.
    const bool changed = (FSzachownicaFirm && !FSzachownicaFirm->PodajSkryptZapisu(3).isEmpty()) ||
                         (FSzachownicaUdzialowcow && !FSzachownicaUdzialowcow->PodajSkryptZapisu(1).isEmpty());
    if (changed) {
        xpBar->show();
        QCoreApplication::processEvents();
        try {
            uzytkownicyInTransaction([this](TADOConnection& connection) {
                SaveAccessMatrix(3, connection);
                QCoreApplication::processEvents();
                SaveAccessMatrix(1, connection);
                return true;
            });
        } catch (...) {
            xpBar->hide();
            throw;
        }
        xpBar->hide();
    }
    if (MsgBox(ReloginQuestion(), QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
        ReloginRequested = true;
}

void TFUzytkownicy::FormClose(TCloseAction& action)
{
    if (ModalResult() == mrOk)
        return;
    const int answer = MsgBox(QStringLiteral("Czy chcesz zapisać zmiany?"), QStringLiteral("Uwaga!"),
                              MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer == IDCANCEL)
        action = caNone;
    else if (answer == IDYES)
        BOKClick();
}

namespace {
QPointer<TFUzytkownik> UzytkownikEditor;
QPointer<TFGrupa> GrupaEditor;
QPointer<TFUzytkownicy> FUzytkownicy;
QPointer<TFKonfiguracjaUprawnien> KonfiguracjaUprawnienEditor;
} // namespace

void RegisterUsers()
{
    // The password's hash the user form writes never goes into a diagnostic text.
    DeclareSecretParameter(QStringLiteral("HASLOS"));
    RegisterEditorClass<TFUzytkownik>(QStringLiteral("TFUzytkownik"), UzytkownikEditor);
    RegisterEditorClass<TFGrupa>(QStringLiteral("TFGrupa"), GrupaEditor);
    RegisterBrowser({UserKind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFUzytkownikB(owner); });
    RegisterWindow(QStringLiteral("TFUzytkownicy"), [](QWidget* owner) {
        auto* window = new TFUzytkownicy(owner);
        FUzytkownicy = window;
        const int result = window->ShowModal();
        const bool relogin = window->ReloginRequested;
        delete window;
        // The main window's "Ponowne wejście", once the window is gone.
        QWidget* main = MainFormHooks ? MainFormHooks->MainWindow() : nullptr;
        if (QAction* again = relogin && main ? main->findChild<QAction*>(QStringLiteral("mPonowneWejscie")) : nullptr)
            again->trigger();
        return result;
    });
    RegisterWindow(QStringLiteral("TFKonfiguracjaUprawnien"), [](QWidget* owner) {
        auto* window = new TFKonfiguracjaUprawnien(owner);
        KonfiguracjaUprawnienEditor = window;
        const int result = window->ShowModal();
        delete window;
        return result;
    });
    // The main window's password change of the signed-in user.
    RegisterWindow(QStringLiteral("TVelmoAdmin::ChangePassword"), [](QWidget*) {
        QString hash;
        if (!ChangePassword(1, TAktualnyUzytkownik::ID, TAktualnyUzytkownik::Nazwa, hash))
            return 0;
        TADOConnection& connection = *DataM->EditConnection;
        connection.BeginTrans();
        try {
            SaveUserPassword(connection, TAktualnyUzytkownik::ID, hash);
            LogRightsChange(connection, 0, QStringLiteral("Użytkownik ") + TAktualnyUzytkownik::Nazwa,
                            {{TAktualnyUzytkownik::ID, QStringLiteral("Hasło"), QString(), QStringLiteral("zmienione")}});
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
        return 1;
    });
}

#include "moc_Uzytkownicy.cpp"
