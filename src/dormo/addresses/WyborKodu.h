#pragma once
// The official code-list picker: one official list of the database as a tree of groups and
// codes; the user picks a row with a code and the caller reads its code and text.

#include <QDate>
#include <QString>
#include <QStringList>

#include "dormo/framework/Formatka.h"
#include "platform/db/Cursor.h"

class QPlainTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;
class QLabel;

class TFWyborKodu : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFWyborKodu(QWidget* owner = nullptr);

    // The lists: 1 tax offices, 2 social-insurance branches, 4 countries missing from KRAJE,
    // 5 registration bodies, 6 registers of activity, 7 PKD codes with a search, 8 special
    // sections of agricultural production, 9 public-benefit organisations of the current year.
    enum Kind
    {
        TaxOffices = 1,
        ZusBranches = 2,
        Countries = 4,
        RegistrationBodies = 5,
        Registers = 6,
        PkdCodes = 7,
        SpecialAgriculturalSections = 8,
        PublicBenefitOrganisations = 9,
        // The declaration register types of the company side valid over ValidFrom to ValidTo,
        // and those of the partner side.
        CompanyRegisterTypes = 10,
        PartnerRegisterTypes = 11,
    };

    QTreeWidget* ftvUrzedy;
    QFrame* pnWyszukiwanie;
    QPlainTextEdit* mSQLWhere;
    QTimer* tmSQL;
    // The description above the list, shown when a caller's rows come with one.
    QFrame* pnOpis;
    QPlainTextEdit* stOpis;

    int ListKind = 0;
    // The days a company register type must be valid over (kind 10).
    QDate ValidFrom{1899, 12, 30};
    QDate ValidTo{2099, 12, 30};
    int CurrentKind = 0;
    QString SelectedCode;
    QString SelectedText;
    bool SelectedIsEU = false;

    // Shows the list of the kind modally; on a choice fills the code and text and answers true
    // (a closed picker changes neither).
    static bool Wybierz(QWidget* owner, int kind, QString& code, QString& text);

    // Fills the list from a caller's rows, from the current one to the end: column 0 as the text,
    // column 1 as the code, no groups. An empty title takes the column's name; a description is
    // shown above the list.
    void FillFromDataSet(dormo::db::Cursor& rows, const QString& caption, const QString& description,
                         const QString& title0, const QString& title1);

    // Loads the list of the kind (what showing the dialog does with ListKind).
    void LoadList(int kind);
    // The search of the PKD list: the memo's lines, each a fragment of a description or code.
    void tmSQLTimer();
    // The tree's choice: the selected node's code, text and EU mark; OK closes the dialog.
    void BOKClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ftvUrzedyChange(QTreeWidgetItem* node);
    void loadTaxOffices();
    void loadZusBranches();
    void loadCountries();
    // Registration bodies and registers: a group node per first word of the name.
    void loadGrouped(const QString& sql, const QString& caption, bool ellipsis);
    void loadPkd();
    // Kinds 8 and 9: groups by the first word of column 0, the text column 1, the code column 2.
    void loadCodeList(const QString& sql, const QVariantMap& params, const QString& caption);
    // Kinds 10 and 11: the register types grouped under the declaration each one feeds.
    void loadRegisterTypes(int kind);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, const QString& code);
};
