#pragma once
// User groups (kind 38): the group form, which starts a new group with a copy of a template
// group's rights, and the groups list frame of the users window.

#include "dormo/framework/FormatkaEdit.h"
#include "dormo/framework/FrBrowser.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TFGrupa : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFGrupa(QWidget* owner = nullptr);

    QLineEdit* ENazwa;
    QLineEdit* EOpis;
    QLabel* lbWzorzec;
    QComboBox* cbWzorzecGrupy;

    static constexpr const char* InsertSql =
        "insert into KP_GRUPA (ID, NAZWA, OPIS, AKTYWNA) values (:parID, :parNazwa, :parOpis, 1) returning ID";
    static constexpr const char* UpdateSql = "update KP_GRUPA set NAZWA = :parNazwa, OPIS = :parOpis where ID = :parID";

    // The template list: "Nowa grupa" (no rights), then every group.
    virtual void FillTemplateGroups();

public Q_SLOTS:
    void ENazwaChange();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    QString m_nameBefore;
    QString m_descriptionBefore;
};

class TFrGrupyUzytkownikow : public TFrBrowser
{
    Q_OBJECT
public:
    explicit TFrGrupyUzytkownikow(QWidget* owner = nullptr);

    QPushButton* BKonfigGrup; // "Konfiguracja grup uprawnień"
    QLabel* LKonfigGrup;      // "Ctrl+K"

public Q_SLOTS:
    void BKonfigGrupClick();
    // Deletes the group with its membership and rights rows, in one transaction.
    void BDelClick();
    void DBGridHaveRows() override;
    void DBGridDontHaveRows() override;
};
