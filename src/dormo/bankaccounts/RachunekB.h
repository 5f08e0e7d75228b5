#pragma once
// The chooser of a bank account of one or several parties (kinds 41 company, 42 contractor,
// 43 partner, 44 tax office, 46 employee), opened by a form through TDataM::SelectFromBrowser
// after it has put the "Rachunek." named parameters: "ContextType" (the kind), "ContextID" (the
// owner) or "ContextIDs" (a QVariantList of owners, bound), "IDPodmiotu" (the owner's NIP or
// PESEL), "NaDzien" (only accounts valid that day), "FiltrMikrorachunkow" (1 only micro-accounts,
// 2 only standard ones), "DlaPITu" (the income-tax list: companies' names, add, edit, delete)
// "IDDomyslnego" (the default account, emphasised) and "Dodawanie" (a chooser of one owner's
// accounts offers "Dodaj": the account added is the one chosen). The chosen account's id comes back as
// text, "0" when cancelled. The list's menu checks the current account against the white list
// and shows its checks.

#include <QVariantList>

#include "dormo/bankaccounts/IDPodmiotu.h"
#include "dormo/framework/Browser.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/DateTime.h"

class TFRachunekB : public TFBrowser
{
    Q_OBJECT
public:
    // The kind comes from "Rachunek.ContextType"; without it, the kind the window was made for.
    explicit TFRachunekB(QWidget* owner = nullptr, int kind = 0);

    std::uint8_t FiltrMikrorachunkow = 0;
    int ContextID = 0;
    QVariantList ContextIDs;
    TIDPodmiotu IDPodmiotu;
    TDateTime NaDzien;
    int IDDomyslnego = 0;
    bool DlaPITu = false;
    bool Dodawanie = false;
    int KolumnaStatusu = -1;
    bool MaWiersze = true;

    QAction* WeryfikujMenuItem = nullptr;
    QAction* HistoriaMenuItem = nullptr;

    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;

    void PrzygotujListe();
    void UstawPrzyciski();
    // The digits of the current row's number when they are a valid NRB, else empty.
    QString BiezacyNRB() const;

    void BrowserMenuPopup();
    void WeryfikujMenuItemClick();
    void HistoriaMenuItemClick();
    // "Dodaj": the account form for the owner; in a chooser opened for adding ("Dodawanie") the
    // saved account is chosen at once.
    void BInsertRachunekClick();

private:
    // The form's connection when it opened the chooser with its command, else the list's.
    TADOConnection* polaczenie() const;
};

// Registers the chooser for the account kinds.
void RegisterRachunekB();
