#pragma once
// A sales statement (kind 76): many sales invoices booked as one ledger and VAT entry. The entry
// is a KP_ZAPIS row with ZEST_SPRZED 1 whose per-rate amounts, totals and ledger amount are the
// sums of its invoices (KP_FAKTURY rows, kind 77). The window keeps the invoices in memory while
// it is open and writes them with the entry, on the caller's command inside its transaction: a
// cancelled statement leaves no invoice behind, and a failed save leaves none half-written.

#include <array>

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "dormo/framework/Formatka.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TADOConnection;
class TPBNumEdit;

namespace Dormos {

// One VAT rate line of a statement invoice: its column code in KP_FAKTURY and KP_ZAPIS ("23",
// "5n", "ZW" …), the tax in percent and whether the rate has a VAT column at all.
struct TStawkaZestawienia
{
    QString Kod;
    QString Nazwa;
    int Procent = 0;
    bool ZVat = true;
};
// The rate lines an invoice issued on the date offers: 22, 12, 7 and 3 % before 2011-01-01,
// 23, 8 and 5 % from then on; then 0 %, "ZW" and "NP" always.
QList<TStawkaZestawienia> StawkiZestawienia(const QDate& date);
// Every per-rate net and VAT column a statement invoice may carry (N23, V23, … NDK), base
// currency only.
const QStringList& KolumnyKwotZestawienia();

// The nine flat-rate amounts of an invoice, in split order (Uslugi, Produkcja, Handel,
// Zalacznik_2, WolnyZawod, DziesiecProcent, Przetwory, Najem100, WARTOSC_KOLUMNY9), in grosze.
using TKwotyRyczaltu = std::array<qint64, 9>;
// The KP_FAKTURY columns of the nine flat-rate amounts, in split order.
const QStringList& KolumnyRyczaltu();

// An invoice of a statement as the window keeps it: amounts in grosze by column (N23, V23 …),
// in the base currency (Grosze) and in the invoice's currency (GroszeWal; the same for PLN).
struct TFakturaZestawienia
{
    int Id = 0; // 0 until written
    QString Numer;
    QString Nip;
    int Znacznik = 0; // POCZATEK_KONIEC: -1 first, 1 last, 0 neither
    bool Fiskalny = false;
    QMap<QString, qint64> Grosze;
    QMap<QString, qint64> GroszeWal;
    // The currency and the rate its VAT was valued at (per Przelicznik units), with the rate's
    // day and the check-mode bits of the rate frame.
    QString Waluta = QStringLiteral("PLN");
    double Kurs = 1.0;
    int Przelicznik = 1;
    QDate DataKursu;
    int StatusKursu = 0;
    TKwotyRyczaltu Ryczalt{};

    qint64 Netto() const;
    qint64 Vat() const;
    qint64 Brutto() const { return Netto() + Vat(); }
};

// The per-rate sums of the invoices and their net and VAT totals, in grosze.
struct TSumyZestawienia
{
    QMap<QString, qint64> Grosze;
    QMap<QString, qint64> GroszeWal;
    TKwotyRyczaltu Ryczalt{};
    qint64 Netto = 0;
    qint64 Vat = 0;
    qint64 Brutto() const { return Netto + Vat; }
};
TSumyZestawienia SumujFaktury(const QList<TFakturaZestawienia>& invoices);

// The flat-rate slots of a statement entry: every one of the first six sums (Uslugi …
// DziesiecProcent) that is not 0 takes the next slot, as (column number 1..6, amount in grosze).
QList<std::pair<int, qint64>> SlotyRyczaltu(const TKwotyRyczaltu& sums);

// Writes the statement's invoices on the connection: removed ones deleted, kept ones updated,
// new ones inserted, each row with its totals (WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO)
// computed from its own amounts. Failures raise.
void ZapiszFakturyZestawienia(TADOConnection& connection, int entryId, int companyId,
                              const QList<TFakturaZestawienia>& invoices, const QList<int>& removedIds);
// The invoices of a statement entry, in id order.
QList<TFakturaZestawienia> WczytajFakturyZestawienia(TADOConnection& connection, int entryId);

// The first and last invoice numbers a description names: the marked ones, else the first and
// last of the others in list order; "Zest. f-r VAT od <first> nr <last>", empty when they are
// the same or one is missing.
QString OpisZestawienia(const QList<TFakturaZestawienia>& invoices);

} // namespace Dormos

class TFZestawienieSprzedazy;
class TWyborKursuWalutyZData;
class TWyborTypuVATIOpcji;
class TfrMonthYearCombo;
class TFrHistoriaDokumentu;
class TFrKlasyfikacje;
class TLinieVAT;
class TListaDokumentowRozliczajacych;

// One invoice of a statement (kind 77), added or edited in memory for the statement window.
// Amounts are typed in the invoice's currency and valued in PLN at its VAT rate; a flat-rate
// company splits the net over its flat-rate tax rates.
class TFFakturaSprzedazy : public TFFormatka
{
    Q_OBJECT
public:
    // index: the statement's invoice edited, -1 to add one.
    TFFakturaSprzedazy(TFZestawienieSprzedazy* statement, int index);

    // The item of the rate choice that splits the net by hand.
    static constexpr int WieleStawek = 9;

    QTabWidget* PageControl;
    QWidget* tsKwotyVAT;
    QWidget* tbStawkiRyczaltu;
    TWyborKursuWalutyZData* WyborKursu;
    // "Stawki podatku zryczałtowanego": the nine amounts in split order, the amount to split,
    // their sum and what is left.
    std::array<QLabel*, 9> LStawki{};
    std::array<TPBNumEdit*, 9> EStawki{};
    TPBNumEdit* EWartoscZVAT;
    TPBNumEdit* EKwotySuma;
    TPBNumEdit* EPozostalo2;
    // The totals in the invoice's currency, shown for a foreign one.
    QLabel* LSumaWal;
    TPBNumEdit* ENettoWal;
    TPBNumEdit* EVatWal;
    TPBNumEdit* EBruttoWal;
    QLabel* LTytul;
    QLineEdit* ENumerFaktury;
    QLineEdit* ENIP;
    QLabel* LKolumna;
    QComboBox* CKolumna;
    QCheckBox* wfcbParagonRO;
    struct Linia
    {
        Dormos::TStawkaZestawienia Stawka;
        TPBNumEdit* Netto = nullptr;
        TPBNumEdit* Vat = nullptr;
    };
    QList<Linia> Linie;
    TPBNumEdit* ENettoSuma;
    TPBNumEdit* EVatSuma;
    TPBNumEdit* EBruttoSuma;

    TPBNumEdit* NettoStawki(const QString& code) const;
    TPBNumEdit* VatStawki(const QString& code) const;
    // The invoice as OK accepted it.
    const Dormos::TFakturaZestawienia& Faktura() const { return m_invoice; }
    static constexpr const char* AutoNumber = "<Auto>";

public Q_SLOTS:
    void BOKClick() override;

private:
    void ok();
    void sumuj();
    void wczytaj(const Dormos::TFakturaZestawienia& invoice);
    // The rate choice: the sale column in a ledger company, the flat-rate rates of the year and
    // "Wiele stawek" in a flat-rate one.
    void UstawRodzajPrzychodu();
    void CKolumnaChange();
    void LiniaVATSumaChange();
    void SumujStawki();
    bool ryczalt() const;
    // PLN per unit of the invoice's currency (1 for PLN).
    double kursJednostkowy() const;
    qint64 naBazowa(qint64 amount) const;
    // Another invoice of the company with the number in the statement's year: written ones of
    // other statements and sales entries in the database, and the statement's own ones still
    // in the window.
    bool czyFakturaIstnieje(const QString& number) const;

    TFZestawienieSprzedazy* m_statement;
    Dormos::TFakturaZestawienia m_invoice;
    int m_index;
    QString m_template;
    qint64 m_netBase = 0;
    qint64 m_vatBase = 0;
};

class TFZestawienieSprzedazy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 76;
    // The entry's change history is kept and shown as a ledger entry's.
    static constexpr int HistoryKind = 8;
    explicit TFZestawienieSprzedazy(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QLabel* LTytul;
    // "&Podstawowe"
    QWidget* TabPodstawowe;
    QDateEdit* EDataKsiegowania;
    QLabel* LNumer;
    QLineEdit* ENumer;
    QLineEdit* ENumerDowodu;
    QCheckBox* CMP;
    QLineEdit* EOpis;
    QPushButton* BZdarzenie;
    QLabel* LZdarzenie;
    QPushButton* BGeneruj;
    QLabel* LKolumna;
    QComboBox* CKolumna;
    TWyborTypuVATIOpcji* TypVAT;
    QLineEdit* EUwagi;
    // "Pozycje zes&tawienia"
    QWidget* TabPozycje;
    QTableWidget* DBGFaktury;
    QPushButton* BFakturyInsert;
    QPushButton* BFakturyUpdate;
    QPushButton* BFakturyUsun;
    QPushButton* BPierwsza;
    QPushButton* BOstatnia;
    QPushButton* BDowolna;
    // "&Rejestr VAT"
    QWidget* TabRejestr;
    QRadioButton* RBPierwotny;
    QRadioButton* RBKorygujacy;
    QDateEdit* EDataWystawienia;
    QDateEdit* EDataNaliczeniaVAT;
    QLabel* LMiesiacOdliczenia;
    TfrMonthYearCombo* CMiesiacOdliczeniaFr;
    QRadioButton* BNetto;
    QRadioButton* BBrutto;
    QCheckBox* CPobieraj;
    TPBNumEdit* KwotaDoKsiegiEdit;
    TPBNumEdit* ENettoSuma;
    TPBNumEdit* EVatSuma;
    TPBNumEdit* EBruttoSuma;
    // "&Klasyfikacje"
    QWidget* TabKlasyfikacje;
    TFrKlasyfikacje* FrKlasyfikacje;
    // "Kwoty &VAT": the invoices' per-rate sums, read-only.
    QWidget* TabKwotyVAT;
    TLinieVAT* LinieVAT;
    // "&Płatności"
    QWidget* TabPlatnosci;
    QSpinBox* ETermin;
    QCheckBox* CNieRozliczaj;
    TListaDokumentowRozliczajacych* Dokumenty;
    // "&Historia dokumentu"
    QWidget* TabHistoria;
    TFrHistoriaDokumentu* FrHistoriaDokumentu1;
    // Saves the statement into the buffer (Shift+F10).
    QPushButton* btnDoBufora;
    QLabel* lbDoBufora;

    QDate DataKsiegowania() const;
    int IdZapisu() const { return GetObjectID(); }
    const QList<Dormos::TFakturaZestawienia>& Faktury() const { return m_invoices; }
    // The VAT register the entry goes to, chosen anew at every save: 0 when none fits (after an
    // alert), the only one, or the user's choice among several.
    int WybierzRejestr(TADOConnection& connection);
    static constexpr const char* AutoNumber = "<Auto>";

public Q_SLOTS:
    void BOKClick() override;
    void BFakturyInsertClick();
    void BFakturyUpdateClick();
    void BFakturyUsunClick();
    void BPierwszaClick();
    void BOstatniaClick();
    void BDowolnaClick();
    void BGenerujClick();
    void BZdarzenieClick();
    // The ledger column decides the direction and VAT type of the statement (column 7 a domestic
    // sale, column 10 a purchase of goods with its deduction month).
    void CKolumnaChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void ok();
    void odswiezFaktury(int current = -1);
    // The captions of the ledger columns in the layout of the booking date's year.
    void odswiezKolumnyKsiegi();
    void odswiezSumy();
    void oznacz(int mark);
    void ustawKwoteDoKsiegi();
    bool czyNumerZestawieniaWolny(const QString& number) const;
    int biezacaFaktura() const;

    QList<Dormos::TFakturaZestawienia> m_invoices;
    QList<int> m_removed;
    Dormos::TSumyZestawienia m_sums;
    int m_ledgerNumber = 0;
    int m_registerNumber = 0;
    int m_registerId = 0;
    int m_registerAtLoad = 0;
    QDate m_bookingAtLoad;
    QString m_template;
    bool m_issueSet = false;
    bool m_vatSet = false;
    // The settlement as the window was filled, and the decision of the last OK (0, 1 remove, 6 update).
    int m_daysAtLoad = 0;
    qint64 m_grossAtLoad = 0;
    QDate m_paymentAtLoad;
    int m_decision = 0;
    bool m_toBuffer = false;
    int m_lastEvent = 0;
    // Classifications chosen for a statement not saved yet wait for its row.
    bool m_linksStaged = false;

    void PageControlChange(int index);
    void pokazKwotyVAT();
};

void RegisterSalesStatements();
