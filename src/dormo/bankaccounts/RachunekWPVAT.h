#pragma once
// The white list on the bank-account forms: the account's VAT-status button on the account form,
// and on the accounts frame of an owner form "Weryfikuj online" and "Historia weryfikacji" for the
// selected account and "Pobierz z wykazu podatników VAT " for the owner's listed accounts.

#include <QString>

class QAction;
class QHBoxLayout;
class QMenu;
class TADOConnection;
class QPushButton;
class TFRachunek;
class TRachunekBankowyIkona;
class TRachunekFr;

// Puts the status button into the account form's number row; it follows the owner's NIP and the
// number typed.
TRachunekBankowyIkona* DolaczStatusRachunku(TFRachunek& form, QHBoxLayout* numberRow);

// The frame's white-list commands.
struct TRachunekFrWPVAT
{
    QPushButton* PobierzRachunkiButton = nullptr; // "Pobierz z wykazu podatników VAT "
    QMenu* PopupMenu = nullptr;
};
void DolaczWykazDoRamki(TRachunekFr& frame);
// Enables the fetch for an owner with a valid NIP (with the frame's other buttons).
void UstawPrzyciskiWykazu(TRachunekFr& frame);
// The commands, as the button and the menu run them.
void PobierzRachunkiButtonClick(TRachunekFr& frame);
void WeryfikujRachunekClick(TRachunekFr& frame);
void HistoriaRachunkuClick(TRachunekFr& frame);

// "Weryfikuj online" and "Historia weryfikacji" of a list of accounts, added to its menu.
struct TMenuWeryfikacjiRachunku
{
    QAction* Weryfikuj = nullptr;
    QAction* Historia = nullptr;
};
TMenuWeryfikacjiRachunku DodajMenuWeryfikacjiRachunku(QMenu* menu);
// Checks the owner's account against the white list today and stores the check on the
// connection (null: the data module's browse connection).
void WeryfikujRachunekOnline(TADOConnection* connection, const QString& nip, const QString& account);
