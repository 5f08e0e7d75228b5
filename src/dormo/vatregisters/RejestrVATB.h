#pragma once
// "Rejestry VAT" (kind 6): the current company's VAT registers. Besides adding, editing and
// deleting (refused while a register holds entries of any date or in the buffer) it merges two
// registers, splits one into its primary and corrective documents, opens a register's entries,
// starts the VAT status check of the marked registers' contractors and shows the register tree.
// Every change of the registers is shown at once by the main window's VAT menus and an open tree.

#include <QPointer>

#include "dormo/framework/Browser.h"

class QPushButton;
class TADOConnection;
class TFRejestryTree;

class TFRejestrVATB : public TFBrowser
{
    Q_OBJECT
public:
    static constexpr int RegistersKind = 6;
    static constexpr int EntriesKind = 102;
    explicit TFRejestrVATB(QWidget* owner = nullptr);

    static constexpr const char* ListSource =
        "select id, nazwa, Rodzaj_Dokumentu_Tekst, Przeniesienie_Zapisu_Tekst, Wariant_VAT7_Tekst, Marza, Aktualny, "
        "SkrotNazwy, case coalesce(WARIANT_WSTO, 0) when 1 then 'Procedura importu IOSS' "
        "when 2 then 'Procedura unijna OSS' else '' end WARIANT_WSTO_TXT, ID_FIRMY from kp_rejestr_vat";

    QPushButton* BShowTree;
    QPushButton* BKombinuj;
    QPushButton* btWeryfikacjaNIP;
    // The tree this list opened, while it is open.
    QPointer<TFRejestryTree> Tree;

    void ApplyFilter(bool reset) override;
    // Refuses (-1, with the "Błąd" box) the delete of registers that entries name; 1 lets it go on.
    static int RefuseDeleteWithEntries(TADOConnection& connection, const QStringList& registers);

public Q_SLOTS:
    void BInsertRejestrClick();
    void BUpdateRejestrClick();
    void BDelRejestrClick();
    void BShowTreeClick();
    void BKombinujClick();
    void mBlank1Click();
    void btWeryfikacjaNIPClick();

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    // The main window's menus and an open tree follow a change of the registers.
    void registersChanged();
    void merge(const QStringList& marked);
    void split();
};
