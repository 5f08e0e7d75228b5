#pragma once
// The civil-law contract (kind 49): one row of KP_UMOWA with its contractor (an employee of the
// company), number, dates, kind of contract and income, costs, tax, insurance and the settings of
// the schedule of bills. The contract's bills (KP_POZYCJA_LISTY_PLAC, header kind 2) are written
// under its id on the form's command, also while a new contract is not saved yet, so the caller's
// transaction takes them back with a cancelled form.

#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "dormo/contracts/HarmonogramRachunkow.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TFrBrowser;
class TFrHistoriaDokumentu;
class TPBNumEdit;
class TTytulUbezpieczenia;
class TWFDBGrid;

// What the contract form publishes for the bill form it opens: the bill form only reads it.
struct TBiezacaUmowa
{
    int Id = 0;
    QString Numer;
    int Rodzaj = 1; // 1 mandate, 2 specific work
    double StawkaPodatku = 0;
    double ProcentKosztow = 0;
    bool Zryczaltowany = false;
    QDate DataStartowa;
    bool Emerytalne = false;
    bool Rentowe = false;
    bool Chorobowe = false;
    bool Wypadkowe = false;
    bool Zdrowotne = false;
    bool BrakFP = false;
    bool BrakFGSP = false;
};
TBiezacaUmowa& BiezacaUmowa();
// Set by a window that opens a contract only to show it; the form clears it.
bool& PodgladUmowy();

class TFUmowa : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFUmowa(QWidget* owner = nullptr);
    ~TFUmowa() override;

    static constexpr int Kind = 49;
    // The numbering kind of contracts, the header kind of their bills and the kind of a bill's
    // history.
    static constexpr int NumberingKind = -2;
    static constexpr int BillHeaderKind = 2;
    static constexpr int BillHistoryKind = 121;
    // The identifier counter of contracts.
    static constexpr int CounterKind = 47;

    QTabWidget* PageControl;
    QWidget* tsGlowne;
    QWidget* tsTresc;
    QWidget* tsHarmonogram;
    QWidget* tsHistoria;
    // Główne.
    QLabel* LPracownik;
    QToolButton* BPracownik;
    QLineEdit* ENumer;
    QDateEdit* EData_Umowy;
    QDateEdit* EZakres_Od;
    QCheckBox* CZakres_Do;
    QDateEdit* EZakres_Do;
    QRadioButton* CZlecenie;
    QRadioButton* CDzielo;
    QRadioButton* CUmowa_Zlecenie;
    QRadioButton* CDzialalnosc_Artystyczna;
    QRadioButton* CPrzekazanie_Praw;
    QRadioButton* rbKosztyProcent;
    QRadioButton* rbKosztyKwota;
    QGroupBox* rgKosztyUzyskania;
    TPBNumEdit* EKoszty;
    TPBNumEdit* EKoszty_Kwota;
    QComboBox* lbPozycjaIFT;
    TTytulUbezpieczenia* ETytulUbezpieczenia;
    QCheckBox* CEmerytalne;
    QCheckBox* CRentowe;
    QCheckBox* CChorobowe;
    QCheckBox* CChoroboweZLimitem;
    QCheckBox* CWypadkowe;
    QCheckBox* CZdrowotne;
    QPushButton* BWszystkie;
    QCheckBox* EBrak_FP;
    QCheckBox* EBrak_FGSP;
    QLineEdit* EReprezentant;
    // Treść.
    QPlainTextEdit* ETresc;
    QPlainTextEdit* EInne_Postanowienia;
    QPushButton* SpeedButton1;
    // Harmonogram zapłat.
    TPBNumEdit* EKwota;
    QRadioButton* BDoUmowy;
    QRadioButton* BDoRaty;
    TPBNumEdit* EStawka_Podatkowa;
    QCheckBox* CPodatek_Zryczaltowany;
    QCheckBox* cbNieUwzgledniaj0701;
    QRadioButton* CKwota_Rowne_Raty;
    QRadioButton* CDowolny;
    TPBNumEdit* EIlosc_Rat;
    QDateEdit* EData_Startowa;
    QCheckBox* CNa_Konto;
    // The net the contractor is to receive; its button finds the gross that pays it.
    TPBNumEdit* ENetto;
    QPushButton* BBrutto;
    QProgressBar* pbProgress;
    // Replaces the contract's bills by monthly instalments.
    QPushButton* BGeneruj;
    QProgressBar* SubProgressBar;
    // The contract's bills, written on the form's command inside its transaction.
    TFrBrowser* frRachunki;
    TWFDBGrid* DBGrid;
    QPushButton* BInsert;
    QPushButton* BUpdate;
    QPushButton* BDel;
    QPushButton* BDrukuj;
    // Historia umowy.
    TFrHistoriaDokumentu* FrHistoriaDokumentu1;

    int IDPracownika = 0;
    int RodzajUmowy = 1;
    int RodzajDochodu = 1;
    int SposobPlatnosci = 1;
    int KodIFT = 0;
    QDate PierwotnaDataUmowy;
    QString SzablonNumeru;
    bool NumerNadany = false;
    // The bills the schedule made during this opening; their "<Auto>" numbers and history
    // lines take the contract's number on save.
    QList<int> NoweRachunki;

    // The IFT-1 positions: item text and the code stored in KOD_IFT.
    struct PozycjaIFT
    {
        const char* Tekst;
        int Kod;
    };
    static const QList<PozycjaIFT>& PozycjeIFT();

    // The bills of the contract, as the bills tab counts them.
    int LiczbaRachunkow() const;
    void PokazZleceniobiorce();
    void UstawUbezpieczenia();
    void UstawChoroboweZLimitem();
    void UstawStawkePodatku();
    void WypelnijListeIFT();
    void WybierzPozycjeIFT(int kod);
    int KodPozycjiIFT() const;
    // The settings of the form a bill of this contract is calculated with.
    TWarunkiRachunku WarunkiRachunku() const;
    // Calculates and inserts one bill of the schedule on the form's connection. The schedule's
    // bills share the calculation's look-ups, the contractor's facts and the history's line of
    // his name (read by the first bill that writes history).
    void UtworzRachunek(int id, const QString& numer, double koszt, TDateTime data, double brutto,
                        const TStawkiZUS& stawki, TObliczenieLP& obliczenie, TOsobaUmowy& osoba,
                        std::optional<QString>& personalia);
    // The amount due of one bill of the gross at the schedule's start; the trials of one search
    // share the calculation's look-ups and the contractor's reads.
    double ObliczNetto(const TStawkiZUS& stawki, TDateTime data, double brutto, TObliczenieLP& obliczenie,
                       const TOsobaRachunku& osoba);

public Q_SLOTS:
    void BOKClick() override;
    void BPracownikClick();
    void CZlecenieClick();
    void CDzieloClick();
    void CUmowa_ZlecenieClick();
    void CDzialalnosc_ArtystycznaClick();
    void CPrzekazanie_PrawClick();
    void rgKosztyUzyskaniaClick();
    void CPodatek_ZryczaltowanyClick();
    void CChoroboweClick();
    void BWszystkieClick();
    void CZakres_DoClick();
    void EData_UmowyChange();
    void EZakres_OdChange();
    void EData_StartowaChange();
    void EKwotaChange();
    void CDowolnyClick();
    void ENumerChange();
    void SpeedButton1Click();
    void TabHistoriaShow();
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void DBGridDblClick();
    void BDrukujClick();
    void BGenerujClick();
    void BBruttoClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    QWidget* addPage(const QString& caption, const char* name);
    // Reads the bills again after a change of them.
    void odswiezRachunki(bool zmienione);
    // What the bill form reads of the contract: all of it for a new bill.
    void publishContract(bool adding);
    void periodStart(bool fromContractDate);
    // The schedule's run on the form's connection, undone whole when the user stops it.
    void utworzHarmonogram(const QList<TRataHarmonogramu>& raty, const QList<TStawkiZUS>& stawki);
    bool m_loading = false;
    bool m_przerwij = false;
    // After the first save attempt "Prawa autorskie" sets the copyright costs instead of the
    // artistic-activity reaction.
    bool m_appliedOnce = false;
    // The reactions of the income kinds are bound only at the end of preparing the form.
    bool m_incomeBound = false;
};

void RegisterContractForm();
