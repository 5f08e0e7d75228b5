#pragma once
// One position of a payroll list (kind 48; 123 when opened from the positions browser): the
// employee's pay inputs, insurances, exemptions, PPK and benefits, the calculation of the month
// by the rules of the list date and every result stored with the row.
//
// A position travels as a TPozycjaListy value: the list form holds its positions so and writes
// them in the list's own transaction; the position form edits a copy and hands it back on OK, so
// a cancelled form changes nothing. TFPozycjaListy::Otworz opens a stored position by its key,
// for a preview or for editing in its own transaction.

#include <array>
#include <optional>
#include <unordered_map>
#include <set>
#include <vector>

#include <QDate>
#include <QString>

#include "dormo/framework/Formatka.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/ParametryRozliczenia.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QDateEdit;
class QLineEdit;
class QToolButton;
class TADOConnection;
class QTabWidget;
class TFPPKKwoty;
class TfrSDPanelGlowny;
class TFWyborPracownikZwolnienie;
class TPBNumEdit;
class TfrMonthYearCombo;

namespace dormo::payroll {
// An amount rounded to the grosz; a day as ISO text; a stored day (NULL: an invalid date).
double Grosz(double value);
QString DzienIso(const QDate& d);
QDate DzienZ(const QVariant& v);
// An amount as the lists show it ("4666,00").
QString KwotaTekst(double value);
} // namespace dormo::payroll

// The list whose position is being edited, published by the list form before a position opens.
struct TBiezacaListaPlac
{
    int Id = 0; // 0: a list not yet saved
    int TypNaglowka = 1;
    QString Numer;
    QDate DataListy;
    QDate OkresOd;
    QDate OkresDo;
};
TBiezacaListaPlac& BiezacaListaPlac();

// A benefit paid with a position (kind 52): ZUS code of list 6, the period, days and amount.
struct TSwiadczeniePozycji
{
    int Id = 0; // 0: not yet stored
    QString Kod;
    QDate OkresOd;
    QDate OkresDo;
    int IloscDni = 0;
    double Kwota = 0.0;
};

struct TPozycjaListy
{
    int Id = 0; // 0: not yet stored
    int Pracownik = 0;
    QString Nazwisko;
    // Inputs beside those of the calculation record.
    double UrlopIloscDni = 0.0;
    double ZasilkiRodzinne = 0.0;
    double ZasilkiPielegnacyjne = 0.0;
    double ZasilekWychowawczy = 0.0;
    bool BrakFP = false;
    bool BrakFGSP = false;
    // Oblicz_0PITDM, Oblicz_PIT0OP, Oblicz_PIT0PE, Oblicz_PIT04D, Stosuj_WNNZNP, Stosuj_WNNKU,
    // Stosuj_WNNUKS: the boxes of the exemption choice.
    std::array<bool, 7> Zwolnienia{};
    // The exempt revenue the row held when it was read: the year's PIT-0 sum holds it already.
    double ZwolnienieZapisane = 0.0;
    QDate DataPPK; // the month of the employer's PPK contribution; invalid: none
    std::vector<TSwiadczeniePozycji> Swiadczenia;
    bool SwiadczeniaWBazie = false; // benefits of the position are stored (a save replaces them)
    // Results beside those of the record: the reduced pension base applied (-1: none) and the
    // employer's Labour Fund and FGŚP contributions.
    double FP = 0.0;
    double FGSP = 0.0;
    TParametryRozliczenia p;
};

// What the positions of one list share while they are calculated together: one calculation
// object (rates, forecast pay and rule dates read once) and the company's facts of the list date,
// each read once when first asked.
struct TKontekstListy
{
    TObliczenieLP Obliczenie;
    std::optional<bool> FirmaPPK;                // the company pays PPK at the list date
    std::optional<std::set<int>> ZOswiadczeniem; // the employees with a PIT-2 statement of the year
    // The employees of the positions calculated together (none: one position): what each of them
    // is asked is read for all of them at once.
    QList<int> Pracownicy;
    // The pension bases of the year up to the list date, read once for a whole list: the sums of
    // its employees, and the stored bases of the list's own positions (taken out again for the
    // position being calculated).
    struct PodstawyEmerytalne
    {
        std::unordered_map<int, double> Pracownikow;
        std::unordered_map<int, double> PozycjiListy;
    };
    std::optional<PodstawyEmerytalne> Emerytalne;
};

// The calculation of a position at the list's date: costs and the tax-reducing amount from the
// employee's PIT-2 statement, the scale rate, the exemptions ticked, PPK, the yearly ceiling of
// the pension base, the benefit sums, then the run of the year's rules and the employer's funds.
// A failing read raises; the position is then left as it was. The positions of one list calculated
// together share one context (none: the position's own).
void ObliczPozycjeListy(TPozycjaListy& pozycja, const TBiezacaListaPlac& lista, TKontekstListy* kontekst = nullptr);
// The context of positions calculated together: with more than one, their employees are read at once.
void DlaPozycji(TKontekstListy& kontekst, const std::vector<TPozycjaListy>& pozycje);
// For a new position: the exemptions that apply to the employee at the list date and the month
// of his PPK contribution.
void UstawDomyslnePozycji(TPozycjaListy& pozycja, const TBiezacaListaPlac& lista);
// The yearly ceiling of the pension and disability base (30 times the forecast average pay of
// the year, prognozowane) less what the employee's earlier positions and bills of the year were based on;
// -1 while the ceiling is not reached with the base of this position.
double ObnizeniePodstawy(int idPracownika, int idPozycji, QDate data, double podstawa, double prognozowane);
// The same with the earlier bases read once for the whole list when the context calculates one.
double ObnizeniePodstawy(TKontekstListy& kontekst, const TBiezacaListaPlac& lista, int idPracownika, int idPozycji,
                         double podstawa, double prognozowane);

// The stored positions of a list (every column and benefit); with idPozycji only that one.
std::vector<TPozycjaListy> WczytajPozycjeListy(TADOConnection& db, int idListy, int idPozycji = 0);
// Writes a position with every input and result and its benefits, on the caller's transaction.
void ZapiszPozycjeListy(TADOConnection& db, int idListy, TPozycjaListy& pozycja);

class TFPozycjaListy : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFPozycjaListy(QWidget* owner = nullptr);
    ~TFPozycjaListy() override;

    static constexpr int Kind = 48;
    static constexpr int BrowserKind = 123;

    // Opens a stored position: a preview without OK, or an edit saved in its own transaction
    // (the list's right "Edy" and its month's lock are checked first; a refusal is shown). True
    // when it was saved.
    static bool Otworz(int idPozycji, bool edycja, QWidget* owner = nullptr);

    // Fills the form from a position of the published list; readOnly hides OK. The additional
    // components are written at once on the connection given (the list's or the position's
    // editing connection, in its transaction); none: the data module's editing connection.
    void Wczytaj(const TPozycjaListy& pozycja, bool readOnly, TADOConnection* polaczenie = nullptr);
    // The position as calculated on OK.
    const TPozycjaListy& Pozycja() const { return m_pozycja; }
    // The results may be stale: a change of an input the calculation has not yet taken.
    bool Nieaktualne() const;

    TPBNumEdit* EPlaca_Zasadnicza;
    TPBNumEdit* EPremia_Miesieczna;
    TPBNumEdit* EPremia_Inna_Kwota;
    TPBNumEdit* EPraca_Godzinowa_Ilosc;
    TPBNumEdit* EPraca_Godzinowa_Stawka;
    TPBNumEdit* EPraca_Godzinowa_Kwota;
    TPBNumEdit* EUrlop_Wypoczynkowy_Kwota;
    TPBNumEdit* EUrlop_Wypoczynkowy_Ilosc;
    TPBNumEdit* ESkladnik_Nie_Objety_ZUS;
    TPBNumEdit* EDieta_Mobilna;
    TPBNumEdit* EEkwiwalent;
    TPBNumEdit* EPotracenia;
    TPBNumEdit* EZasilki_Rodzinne;
    TPBNumEdit* EZasilki_Pielegnacyjne;
    TPBNumEdit* EZasilek_Wychowawczy;
    QCheckBox* CEmerytalne;
    QCheckBox* CRentowe;
    QCheckBox* CChorobowe;
    QCheckBox* CWypadkowe;
    QCheckBox* CZdrowotne;
    QCheckBox* CBrakFP;
    QCheckBox* CBrakFGSP;
    QCheckBox* CNa_Konto_Wszystko;
    TPBNumEdit* ENa_Konto_Osobiste;
    QLabel* LDataPPK;
    TfrMonthYearCombo* EDataPPK;
    TFPPKKwoty* FPPKKwoty;
    TFWyborPracownikZwolnienie* FWyborPracownikZwolnienie;
    QTableWidget* Swiadczenia;
    QPushButton* BSwiadczenieDodaj;
    QPushButton* BSwiadczeniePopraw;
    QPushButton* BSwiadczenieUsun;
    // Results, read only.
    TPBNumEdit* EKoszt_Uzyskania;
    TPBNumEdit* EOdliczenie_Od_Podatku;
    TPBNumEdit* EBrutto;
    TPBNumEdit* EObnizeniePodstawy;
    TPBNumEdit* ESkladkiPracownika;
    TPBNumEdit* EZdrowotna;
    TPBNumEdit* EZaliczka;
    TPBNumEdit* ENaleznosc;
    TPBNumEdit* ESEP;
    TPBNumEdit* ESRP;
    TPBNumEdit* ESWP;
    TPBNumEdit* EFP;
    TPBNumEdit* EFGSP;
    // "Pokaż obliczenia": the result tree of the position's calculation.
    QPushButton* BOblicz;
    // The marker of stale results: shown from a change of an input until the calculation ran.
    QToolButton* imBuforowana;
    // The pages: the position, and its additional components.
    QTabWidget* PageControl;
    QWidget* tsSkladnikiDodatkowe;
    TfrSDPanelGlowny* frSDPanelGlowny;

public Q_SLOTS:
    void BOKClick() override;
    void BSwiadczenieDodajClick();
    void BSwiadczeniePoprawClick();
    void BSwiadczenieUsunClick();
    // The calculation of the position by the rules of its list date. Explaining, it shows the
    // result tree and writes the figures into the form only when the user presses "Wstaw".
    void ObliczWierszLP22_00(bool wyjasnij);

protected:
    void FormClose(TCloseAction& action) override;

private:
    void zaznaczNieaktualne();
    void oblicz();
    // The additional components: a change of one, the page caption, storing a new position for
    // its first component, and undoing what the form wrote when it is cancelled.
    void skladnikZmieniony();
    void podpisSkladnikow();
    int zapiszNowaPozycje();
    void wycofajSkladniki();
    void zbierz();
    void pokazWyniki();
    void pokazSwiadczenia();
    void edytujSwiadczenie(int row);

    TPozycjaListy m_pozycja;
    bool m_wczytywanie = false;
    bool m_tylkoOdczyt = false;
    TADOConnection* m_polaczenie = nullptr;
    // The position's row was stored by this form (for its first component): a cancel removes it.
    bool m_zapisanaTutaj = false;
};

// The benefit form (kind 52): code of list 6, the period, its days and the amount.
class TFSwiadczenie : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFSwiadczenie(QWidget* owner = nullptr);

    static constexpr int Kind = 52;

    void Wczytaj(const TSwiadczeniePozycji& swiadczenie, bool nowe);
    TSwiadczeniePozycji Swiadczenie() const;

    QLineEdit* EKod_Swiadczenia;
    QToolButton* BKod;
    QDateEdit* EOkres_Od;
    QDateEdit* EOkres_Do;
    TPBNumEdit* EIlosc_Dni;
    TPBNumEdit* EKwota;

public Q_SLOTS:
    void BOKClick() override;

private:
    int m_id = 0;
    bool m_sprzezenie = false;
};
