#pragma once
// The users-and-groups window: the users with their form, the groups with theirs, the
// membership of users in groups edited from either side, and the log of these changes.

#include "dormo/framework/Formatka.h"

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TADOConnection;
class TFSzachownicaFr;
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
    QWidget* tbDostepnoscFirm;
    QWidget* tbDostepDoUdzialowcow;
    QWidget* tbHistoriaZmian;
    // Shown while the access matrices are saved.
    QProgressBar* xpBar;
    // The access matrices of companies and of partners, built on their tab's first showing;
    // null until then.
    TFSzachownicaFr* FSzachownicaFirm = nullptr;
    TFSzachownicaFr* FSzachownicaUdzialowcow = nullptr;
    // The user chose to sign in again after the save: done once the window has closed.
    bool ReloginRequested = false;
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
    static QString ReloginQuestion();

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
    void tbDostepnoscFirmShow();
    void tbDostepDoUdzialowcowShow();
    // Runs the matrix's script of changes (type 3 companies, 1 partners) on the connection, inside
    // the transaction of the save.
    void SaveAccessMatrix(int objectType, TADOConnection& connection);
    // Drops both matrices with their unsaved marks; they are built again when shown.
    void ResetAccessMatrices();
    // Saves the built matrices and offers to sign in again.
    void BOKClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose(TCloseAction& action) override;

private:
    void addMembership(int group, int user);
    void removeMembership(int group, int user);
    void refreshAll();
    TFSzachownicaFr* buildMatrix(QWidget* tab, const QString& users, const QString& objects, const QString& pairs);
};
