#pragma once
// One item of an internal document (kind 24): an article with unit, quantity and unit price
// ("Ilość x Cena"), or a text with an amount ("Opis pozycji"). Written on the document form's
// command, so it is committed or taken back with the document. The links of an item to a ledger
// entry and another object are kept as read; a new item has none.

#include "dormo/framework/FormatkaEdit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TPBNumEdit;

class TFPozycjaDowoduWewnetrznego : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 24;
    explicit TFPozycjaDowoduWewnetrznego(QWidget* owner = nullptr);

    QWidget* pnArtykul;
    QLabel* LArtykul;
    QLineEdit* EArtykul;
    QWidget* pnCena;
    QLabel* LCena;
    TPBNumEdit* ECena;
    QWidget* pnJM;
    QLineEdit* EJM;
    QPushButton* BWybierz;
    QWidget* pnIlosc;
    TPBNumEdit* EIlosc;
    TPBNumEdit* EWartosc;
    QComboBox* CDodatkowe;
    QPushButton* BWyksiegowania;

    static constexpr const char* InsertSql =
        "insert into kp_pozycja_dowodu_wewnetrznego (ID_Dowodu_Wewnetrznego, Nr_Pozycji, Tekst, Jednostka_miary, "
        "Ilosc, Kwota, Wartosc, ID_ZAPISU, ID_OBIEKTU_POWIAZANEGO, TYP_OBIEKTU_POWIAZANEGO, Dodatkowe) values "
        "(:parID_Dowodu_Wewnetrznego, :parNr_Pozycji, :parTekst, :parJednostka_miary, :parIlosc, :parKwota, "
        ":parWartosc, :parID_ZAPISU, :parID_OBIEKTU_POWIAZANEGO, :parTYP_OBIEKTU_POWIAZANEGO, :parDodatkowe) "
        "returning ID";
    static constexpr const char* UpdateSql =
        "update kp_pozycja_dowodu_wewnetrznego set Nr_pozycji = :parNr_Pozycji, Tekst = :parTekst, "
        "Jednostka_miary = :parJednostka_miary, Ilosc = :parIlosc, Kwota = :parKwota, Wartosc = :parWartosc, "
        "ID_ZAPISU = :parID_ZAPISU, ID_OBIEKTU_POWIAZANEGO = :parID_OBIEKTU_POWIAZANEGO, "
        "TYP_OBIEKTU_POWIAZANEGO = :parTYP_OBIEKTU_POWIAZANEGO, Dodatkowe = :parDodatkowe where id = :parID";

    // The value an item of the kind adds to its document: quantity x price to the grosz
    // (rounded on the exact decimal product, so every engine agrees), or the amount itself.
    static double ItemValue(int documentKind, double quantity, double price);
    // The two extra kinds with their values attached.
    static void FillExtraKinds(QComboBox* combo);

    int DocumentKindShown() const { return m_rodzaj; }

public Q_SLOTS:
    void BWybierzClick();
    void BWyksiegowaniaClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void updateValue();
    int m_rodzaj = 1;
    int m_idDokumentu = 0;
    int m_idZapisu = 0;
    int m_idObiektu = 0;
    int m_typObiektu = 0;
    int m_dodatkowe = 0;
};
