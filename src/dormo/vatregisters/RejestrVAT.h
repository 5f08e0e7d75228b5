#pragma once
// The definition of one VAT register (kind 6): its link with the VAT-7 return, the kinds of
// documents it takes, what its entries become in the company's records, its numbering, its
// print options, the margin scheme, the purchase structure and the OSS/IOSS procedure. The
// deduction modes follow from the VAT-7 link; the dependent boxes follow the rules of the link
// and of each other as the user clicks, and also while a register is loaded.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

class TFRejestrVAT : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFRejestrVAT(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* TSStruktura;
    QWidget* TSWydruk;
    QLineEdit* ENazwa;
    QLineEdit* ESkrotNazwy;
    QComboBox* CWariantVAT7;
    QLabel* LWariantWSTO;
    QComboBox* CWariantWSTO;
    QToolButton* BInfoWSTO;
    QCheckBox* CBPierwotne;
    QCheckBox* CBKorygujace;
    QGroupBox* GBPowiazania;
    QCheckBox* CBSprzedaz;
    QCheckBox* CBTowary;
    QCheckBox* CBKoszty;
    QCheckBox* cbMarza;
    QCheckBox* cbNumeracjaZapisow;
    QGroupBox* GBNumeracja;
    QRadioButton* BMiesieczna;
    QRadioButton* BRoczna;
    QLabel* LNumerStartowy;
    QSpinBox* ENumerStartowy;
    QGroupBox* GBRejestrReczny;
    QCheckBox* CStruktura;
    // A sales register whose turnover the deduction proportion leaves out.
    QCheckBox* CPozaProporcja;
    QGroupBox* GBAktualizacja;
    QLabel* LDataAktualizacji;
    QLabel* LUzytkownikAktualizujacy;
    // The print options (their page is hidden; they still carry the values).
    QRadioButton* BPelne;
    QRadioButton* BTylkoNIP;
    QCheckBox* CBNieuzywaneStawki;
    QCheckBox* CBNumerZapisu;
    QCheckBox* CBBrutto;
    QCheckBox* CBNetto;
    QCheckBox* CBVat;

    static constexpr const char* InsertSql =
        "insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_VAT7_TEKST, RODZAJ_DOKUMENTU, "
        "RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_ZAPISU, PRZENIESIENIE_ZAPISU_TEKST, TRYB_NUMERACJI, NR_STARTOWY, "
        "NR_KONCOWY, TRYB_ODLICZENIA, WYDRUK_KONTRAHENTA, WYDRUK_PUSTYCH_STAWEK_VAT, WYDRUK_NUMERU_ZAPISU, "
        "WYDRUK_SUMY_BRUTTO, WYDRUK_SUMY_NETTO, WYDRUK_SUMY_VAT, Struktura, MARZA, Autorenumeracja, WARIANT_WSTO, "
        "POZA_PROPORCJA) "
        "values (:parID_FIRMY, :parNAZWA, :parSkrotNazwy, :parWARIANT_VAT7, :parWARIANT_VAT7_TEKST, "
        ":parRODZAJ_DOKUMENTU, :parRODZAJ_DOKUMENTU_TEKST, :parPRZENIESIENIE_ZAPISU, :parPRZENIESIENIE_ZAPISU_TEKST, "
        ":parTRYB_NUMERACJI, :parNR_STARTOWY, :parNR_KONCOWY, :parTRYB_ODLICZENIA, :parWYDRUK_KONTRAHENTA, "
        ":parWYDRUK_PUSTYCH_STAWEK_VAT, :parWYDRUK_NUMERU_ZAPISU, :parWYDRUK_SUMY_BRUTTO, :parWYDRUK_SUMY_NETTO, "
        ":parWYDRUK_SUMY_VAT, :parStruktura, :parMARZA, :parAutorenumeracja, :parWARIANT_WSTO, :parPOZA_PROPORCJA) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_REJESTR_VAT set ID_FIRMY = :parID_FIRMY, NAZWA = :parNAZWA, SkrotNazwy = :parSkrotNazwy, "
        "WARIANT_VAT7 = :parWARIANT_VAT7, WARIANT_VAT7_TEKST = :parWARIANT_VAT7_TEKST, "
        "RODZAJ_DOKUMENTU = :parRODZAJ_DOKUMENTU, RODZAJ_DOKUMENTU_TEKST = :parRODZAJ_DOKUMENTU_TEKST, "
        "PRZENIESIENIE_ZAPISU = :parPRZENIESIENIE_ZAPISU, PRZENIESIENIE_ZAPISU_TEKST = :parPRZENIESIENIE_ZAPISU_TEKST, "
        "TRYB_NUMERACJI = :parTRYB_NUMERACJI, NR_STARTOWY = :parNR_STARTOWY, NR_KONCOWY = :parNR_KONCOWY, "
        "TRYB_ODLICZENIA = :parTRYB_ODLICZENIA, WYDRUK_KONTRAHENTA = :parWYDRUK_KONTRAHENTA, "
        "WYDRUK_PUSTYCH_STAWEK_VAT = :parWYDRUK_PUSTYCH_STAWEK_VAT, WYDRUK_NUMERU_ZAPISU = :parWYDRUK_NUMERU_ZAPISU, "
        "WYDRUK_SUMY_BRUTTO = :parWYDRUK_SUMY_BRUTTO, WYDRUK_SUMY_NETTO = :parWYDRUK_SUMY_NETTO, "
        "WYDRUK_SUMY_VAT = :parWYDRUK_SUMY_VAT, Struktura = :parStruktura, MARZA = :parMARZA, "
        "Autorenumeracja = :parAutorenumeracja, WARIANT_WSTO = :parWARIANT_WSTO, "
        "POZA_PROPORCJA = :parPOZA_PROPORCJA where ID = :parID";

    static constexpr const char* ConfirmText =
        "Uwaga! Nieprzemyślane zmiany konfiguracji rejestrów\nmogą doprowadzić do nieprawidłowości w wyliczaniu "
        "deklaracji VAT\n\nCzy na pewno chcesz zmienić konfigurację tego Rejestru VAT?";

public Q_SLOTS:
    void BOKClick() override;
    void CWariantVAT7Change();
    void CBKosztyClick(QCheckBox* sender);
    void cbMarzaClick();
    void CBNumerZapisuClick();
    void BMiesiecznaClick();
    void cbNumeracjaZapisowClick();
    void ENazwaChange();
    void BInfoWSTOClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void DoShow() override;

private:
    // Sets the numbering buttons: 1 monthly, 2 yearly, anything else neither.
    void setNumbering(int mode);
    int numbering() const;
    void setLink(QCheckBox* box, bool enabled, bool cleared);

    // A new register ticks "Numer zapisu w KPiR" with its first link until the user clicks the box.
    bool m_numberAutomatic = false;
};
