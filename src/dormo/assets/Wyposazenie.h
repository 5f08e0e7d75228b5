#pragma once
// The editor of one item of low-value equipment (kind 59): what was bought, when, for how much,
// under which document or ledger purchase entry, who uses it, and when and why it was
// liquidated. The liquidation date is stored only while "Zlikwidowano" is ticked.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class TPBNumEdit;

class TFWyposazenie : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWyposazenie(QWidget* owner = nullptr);

    QDateEdit* EData_Nabycia;
    QLineEdit* ENumer_Rachunku;
    QToolButton* BDokumentPierwotny;
    QToolButton* wffUsunUzytkownika;
    QLineEdit* ENazwa;
    TPBNumEdit* ECena;
    QLabel* LNumer;
    QLineEdit* EPozycja_W_Ksiedze;
    QCheckBox* CZlikwidowano;
    QDateEdit* EData_Likwidacji;
    QLineEdit* EPrzyczyna_Likwidacji;
    QLineEdit* EUzytkownik;

    static constexpr const char* InsertSql =
        "insert into kp_wyposazenie (id_firmy, data_nabycia, nazwa, cena, data_likwidacji, przyczyna_likwidacji, "
        "pozycja_w_ksiedze, numer_rachunku, uzytkownik) values (:ID_Firmy, :DATA_NABYCIA, :Nazwa, :CENA, "
        ":DATA_LIKWIDACJI, :PRZYCZYNA_LIKWIDACJI, :pozycja_w_ksiedze, :Numer_Rachunku, :Uzytkownik) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_wyposazenie set data_nabycia = :DATA_NABYCIA, nazwa = :Nazwa, cena = :CENA, data_likwidacji = "
        ":DATA_LIKWIDACJI, przyczyna_likwidacji = :PRZYCZYNA_LIKWIDACJI, pozycja_w_ksiedze = :pozycja_w_ksiedze, "
        "numer_rachunku = :Numer_Rachunku, uzytkownik = :Uzytkownik where id = :ID";

    // The caption of the ledger position by the company's record kind (1 ledger, 2 rental
    // register, 3 flat-rate register).
    static QString PozycjaCaption(int recordKind);

    // The linked purchase entry (0 when none).
    int IdZapisu() const { return m_entry; }

    void BOKClick() override;
    void CZlikwidowanoClick();
    void ENazwaChange();
    void BDokumentPierwotnyClick();
    void wffUsunUzytkownikaClick();
    // Shows the entry's ledger position and puts its document number into the document field.
    void WczytajPozycjeKsiegi(int entry);

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    void liquidationRule();

    int m_entry = 0;
    QDate m_loadedDate; // the acquisition date as loaded in edit mode
};
