#pragma once
// One counted item of a stock-taking (kind 16): article, unit, quantity, purchase and
// acquisition price with their values. Written on the stock-taking form's command, so it is
// committed or taken back with the stock-taking; a new item takes the next number.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;
class QPushButton;
class TPBNumEdit;

class TFPozycjaRemanentu : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPozycjaRemanentu(QWidget* owner = nullptr);

    QLineEdit* EArtykul;
    QLineEdit* EJednostkaMiary;
    QPushButton* BWybierz;
    TPBNumEdit* EIlosc;
    TPBNumEdit* ECena;
    TPBNumEdit* EWartosc;
    TPBNumEdit* ECenaNabycia;
    TPBNumEdit* EWartoscNabycia;
    QLineEdit* EUwagi;

    static constexpr double MaxValue = 999999999.0;
    static constexpr const char* InsertSql =
        "insert into kp_Pozycja_Remanentu (ID_Remanentu, NR_Pozycji, Jednostka_Miary, Artykul, Cena, Ilosc, "
        "CenaNabycia, WartoscZakupu, WartoscNabycia, Uwagi) values (:parID_Remanentu, :parNr_Pozycji, "
        ":parJednostka_Miary, :parArtykul, :parCena, :parIlosc, :parCenaNabycia, :parWartoscZakupu, "
        ":parWartoscNabycia, :parUwagi) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_Pozycja_Remanentu set Jednostka_Miary = :parJednostka_Miary, Artykul = :parArtykul, "
        "Cena = :parCena, Ilosc = :parIlosc, CenaNabycia = :parCenaNabycia, WartoscNabycia = :parWartoscNabycia, "
        "WartoscZakupu = :parWartoscZakupu, Uwagi = :parUwagi where ID = :parID";

    int Remanent() const { return m_remanent; }

public Q_SLOTS:
    void BWybierzClick();
    void ECenaChange();
    void EArtykulChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_remanent = 0;
};
