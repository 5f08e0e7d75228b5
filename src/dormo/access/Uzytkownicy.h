#pragma once
// The users-and-groups window: the users with their form, the groups with theirs, the
// membership of users in groups edited from either side, and the log of these changes.

#include "dormo/framework/Formatka.h"

class QGroupBox;
class QPushButton;
class QTabWidget;
class TFrBrowser;
class TFrGrupyUzytkownikow;
class TWFADODataSet;
class TWFDBGrid;

class TFUzytkownicy : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFUzytkownicy(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* TSUzytkownicy;
    QWidget* TSGrupy;
    QWidget* tbHistoriaZmian;
    TFrBrowser* UserBrowser;
    TFrGrupyUzytkownikow* FrGrupyUzytkownikow;
    TWFADODataSet* AllUsers;
    TWFADODataSet* Users;
    TWFADODataSet* AllGroups;
    TWFADODataSet* Groups;
    TWFADODataSet* HistoryHeaders;
    TWFADODataSet* HistoryDetails;
    TWFDBGrid* AllUsersGrid;
    TWFDBGrid* UsersGrid;
    TWFDBGrid* AllGroupsGrid;
    TWFDBGrid* GroupsGrid;
    TWFDBGrid* HistoryHeadersGrid;
    TWFDBGrid* HistoryDetailsGrid;
    QPushButton* BAddUser;
    QPushButton* BDelUser;
    QPushButton* BAddGroup;
    QPushButton* BDelGroup;
    QGroupBox* GroupBox3;

    static QString AdministratorGroupWarning();

    // The ids the lists stand on (0 when a list is empty).
    int SelectedUser() const;
    int SelectedGroup() const;

public Q_SLOTS:
    void UserBrowserBInsertClick();
    void UserBrowserBUpdateClick();
    void UserBrowserBDelClick();
    void UserBrowserDBGridChangeSelection();
    void FrGrupyUzytkownikowBInsertClick();
    void FrGrupyUzytkownikowBDelClick();
    void FrGrupyUzytkownikowBKonfigGrupClick();
    void FrGrupyUzytkownikowDBGridChangeSelection();
    void BAddUserClick();
    void BDelUserClick();
    void BAddGroupClick();
    void BDelGroupClick();
    void HistoryHeadersGridChangeSelection();
    void RefreshGroupUsers();
    void RefreshUserGroups();
    void LoadRightsLog();
    bool ConfirmAdministratorGroup();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addMembership(int group, int user);
    void removeMembership(int group, int user);
    void refreshAll();
};
