#pragma once
// The editor of one bank of the dictionary (kind 2): names, the eight-digit bank number, SWIFT,
// address and contacts. The row exists from the start of an add (a placeholder the save fills and
// a cancel removes), so one update statement saves both modes.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFBank : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFBank(QWidget* owner = nullptr);

    QLineEdit* ESymbol;
    QLineEdit* ENazwa;
    QLineEdit* ENumer;
    QLineEdit* EMiejscowosc;
    QLineEdit* EAdres;
    QLineEdit* EKod;
    QLineEdit* ESwift;
    QLineEdit* ETelefon;
    QLineEdit* EEmail;
    QLineEdit* EWWW;

    // Set from the preparation of an added bank until an address or contact field is first
    // entered.
    bool PierwszeWejscieAdres = false;

    // Entering the number or SWIFT: the number keeps its digits only.
    void ENumerEnter();
    // First entry into an address or contact field after an add: the caret goes after "ul. ".
    void EAdresEnter();

    static constexpr const char* SaveSql =
        "update BANKI set SYMBOL = :SYMBOL, NAZWA = :Nazwa, NUMER_BANKU = :Numer_banku, MIEJSCOWOSC = :Miejscowosc, "
        "ULICA_LOKAL = :Ulica_Lokal, KOD_POCZTOWY = :Kod_Pocztowy, SWIFT = :SWIFT, TEL = :TEL, E_MAIL = :E_MAIL, "
        "ADRES_WWW = :ADRES_WWW where ID_BANKU = :ID_Banku";

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void BOKClick() override;
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_placeholder = 0;
};
