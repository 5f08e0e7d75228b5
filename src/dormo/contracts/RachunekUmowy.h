#pragma once
// A bill of a civil-law contract: one row of KP_POZYCJA_LISTY_PLAC under the contract (header
// kind 2). The form takes the contract's values from BiezacaUmowa and the named parameters the
// contract form adds, recalculates the bill a second after each change of an input (stale
// results show the marker imBuforowana until then) and stores the results with the row, so lists,
// printouts and postings read the bill without calculating it again.

#include "dormo/core/Globals.h"
#include "dormo/framework/FormatkaEdit.h"
#include "dormo/payroll/ParametryRozliczenia.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFPPKKwoty;
class TFWyborPracownikZwolnienie;
class TPBNumEdit;
class TfrMonthYearCombo;

// Set by the bills list while it opens a bill only to show it; the form reads it when prepared.
bool& PodgladRachunku();

class TFRachunekUmowy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFRachunekUmowy(QWidget* owner = nullptr);
    ~TFRachunekUmowy() override;

    // Opened from its contract; opened for a preview from the bills list.
    static constexpr int Kind = 106;
    static constexpr int PreviewKind = 121;
    // The identifier counter of the rows of KP_POZYCJA_LISTY_PLAC.
    static constexpr int CounterKind = 48;
    static constexpr int HistoryKind = 121;

    QLineEdit* ERachunek_Numer;
    QDateEdit* ERachunek_Data;
    TPBNumEdit* EIloscGodzin;
    QLabel* LIloscGodzin;
    TPBNumEdit* EPlaca_Zasadnicza;
    TPBNumEdit* EDieta_Mobilna;
    TPBNumEdit* EKwotaUzyskania;
    TPBNumEdit* EOdliczenie_Od_Podatku;
    TPBNumEdit* EEkwiwalent;
    TPBNumEdit* EPotracenia;
    TPBNumEdit* ENaleznosc;
    QCheckBox* CNa_Konto_Wszystko;
    TPBNumEdit* ENa_Konto_Osobiste;
    QCheckBox* cbNieUwzgledniaj0701;
    QLabel* LDZNP22ZNP21;
    TPBNumEdit* EDZNP22ZNP21;
    QToolButton* sbOdroczonaZaliczka;
    QGroupBox* gbZUS;
    QCheckBox* CEmerytalne;
    QCheckBox* CRentowe;
    QCheckBox* CChorobowe;
    QCheckBox* CWypadkowe;
    QCheckBox* CZdrowotne;
    QCheckBox* CBrakFP;
    QCheckBox* CBrakFGSP;
    QCheckBox* CRachunek_Zaksiegowany;
    QLabel* LDataPPK;
    TfrMonthYearCombo* EDataPPK;
    TFPPKKwoty* FPPKKwoty;
    TFWyborPracownikZwolnienie* FWyborPracownikZwolnienie;
    QPushButton* BOblicz;
    // The marker of stale results: visible from a change of an input until the calculation ran.
    QToolButton* imBuforowana;

    int IDPracownika = 0;
    QString Pracownik;
    bool LiczKosztyUzyskania = false;
    bool UczestnikPPK = false;
    // The exempt amount the row had when it was loaded; the year's PIT-0 sum holds it.
    double KwotaZwolnieniaWiersza = 0.0;
    double OdliczenieOdPodatku = 0.0;
    // The rates the bill is calculated and stored with: those of its date.
    TStawkiZUS Stawki;
    // The rates stored with a loaded bill (pension, disability payer and insured, sickness,
    // accident, health).
    double Rachunek[6] = {};
    double BRUTTO = 0.0;
    double ZNP21ZNP22 = 0.0;
    double PUCW = 0.0, PUER = 0.0, PUZD = 0.0, SEP = 0.0, SEU = 0.0, SRP = 0.0, SRU = 0.0, SCU = 0.0, SWP = 0.0;
    double POOP = 0.0, ZUSU = 0.0, ZUSP = 0.0, WspOdliczZUS_S = 0.0, PPK_POOP_P = 0.0, PPK_POOP_D = 0.0;
    double ZALICZKA_NA_PODATEK = 0.0, UBEZPIECZENIE_ZDROWOTNE_POBRANE = 0.0, UBEZPIECZENIE_ZDROWOTNE_ODLICZONE = 0.0;

    // The calculation of the bill; a sender that is a button other than BOK asks for the
    // explanation afterwards.
    void Oblicz(QObject* sender);
    bool Nieaktualne() const;
    void ZaznaczNieaktualne();
    void PodepnijZdarzenia(bool podepnij);
    QString UstawTytul();
    void UstawZwolnienia();

public Q_SLOTS:
    void BOKClick() override;
    void tmInfoTimer();
    void imBuforowanaClick();
    void BObliczClick();
    void sbOdroczonaZaliczkaClick();
    void ERachunek_DataChange();
    void ENaleznoscChange();
    void CNa_Konto_WszystkoClick();
    void FWyborPracownikZwolnieniecbObliczPIT0DMClick();
    void EDataPPKcbOkreslonyClick();
    void EOdliczenie_Od_PodatkuChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    TDateTime dataRachunku() const;
    bool przedDataPL20() const;
    // The rates of the bill's date into Stawki; false (after the alert) when none are defined.
    bool wczytajStawki();
    void pokazWynikiWFormie(const TParametryRozliczenia& r);

    bool m_podpiete = false;
    bool m_stawkiZdefiniowane = false;
};

void RegisterContractBillForm();
