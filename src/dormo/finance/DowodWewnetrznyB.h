#pragma once
// "Dowody wewnętrzne" (kind 23): the internal documents of the current company with their
// source, counterparty, amount and whether they are posted. A document being added is never
// listed. Delete and edit warn about the ledger entries that belong to the documents (deleting
// takes them along); the sum panel adds up the amounts of the filtered rows; printing gives the
// document in its kind's layout.

#include "dormo/framework/BrowserTree.h"

class QAction;
class QFrame;
class QPushButton;
class QToolButton;
class TPBNumEdit;
class TFrWlasciwosciObiektu;
class QTreeWidgetItem;

class TFDowodWewnetrznyB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 23;
    explicit TFDowodWewnetrznyB(QWidget* owner = nullptr);

    QPushButton* BHistoria;
    QToolButton* BShowSum;
    QFrame* pnSuma;
    TPBNumEdit* ESuma;
    QAction* mPokazPozycje;
    // The properties of the current document beside the list, while "Właściwości" is down.
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;

    static constexpr const char* ListSql =
        "select kp_dowod_wewnetrzny.id, data, KP_DOWOD_WEWNETRZNY.nazwa NazwaDowodu, numer, kontrahent_nazwa, kwota, "
        "zaksiegowany, KP_zrodlo_DW.nazwa ZrDW, OPIS1, OPIS2, KP_DOWOD_WEWNETRZNY.ID_ZRODLA, ID_KONTRAHENTA, "
        "TYP_KONTRAHENTA from kp_dowod_wewnetrzny";
    static constexpr const char* ListJoin =
        "left outer join KP_zrodlo_DW on KP_zrodlo_DW.ID = KP_DOWOD_WEWNETRZNY.ID_ZRODLA";
    // A document being added has no date until its first save: it is not listed nor summed.
    static constexpr const char* CompanyCondition =
        "KP_DOWOD_WEWNETRZNY.id_firmy = :firma and KP_DOWOD_WEWNETRZNY.data is not null";

    void ApplyFilter(bool reset) override;
    // The amounts of the rows the filters leave, as the sum panel shows them.
    double SumOfFiltered();

public Q_SLOTS:
    void BDelDowodClick();
    void BUpdateDowodClick();
    void BDrukujDowodClick();
    void BHistoriaClick();
    void BShowSumClick();
    void mPokazPozycjeClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList markedOrCurrentKeys() const;
    // Asks the database about the month's reversals once documents changed; the answer is
    // for the month's end notices.
    void checkMonthEndReversals();
};

// The properties panel's filling of an internal document (object type 23): the document, its
// counterparty, its items and the posted ledger entries of its counterparty and number.
void ShowInternalDocument(TFrWlasciwosciObiektu& panel, int id);
void ShowInternalDocumentItems(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* parent);

// The documents' ledger entries (posted from them or settled by them) go with them.
void RegisterInternalDocuments();
