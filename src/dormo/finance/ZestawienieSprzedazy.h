#pragma once
// A sales statement (kind 76): many sales invoices booked as one ledger and VAT entry. The entry
// is a KP_ZAPIS row with ZEST_SPRZED 1 whose per-rate amounts, totals and ledger amount are the
// sums of its invoices (KP_FAKTURY rows, kind 77). The window keeps the invoices in memory while
// it is open and writes them with the entry, on the caller's command inside its transaction: a
// cancelled statement leaves no invoice behind, and a failed save leaves none half-written.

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

// An invoice of a statement as the window keeps it: amounts in grosze by column (N23, V23 …).
struct TFakturaZestawienia
{
    int Id = 0; // 0 until written
    QString Numer;
    QString Nip;
    int Znacznik = 0; // POCZATEK_KONIEC: -1 first, 1 last, 0 neither
    bool Fiskalny = false;
    QMap<QString, qint64> Grosze;

    qint64 Netto() const;
    qint64 Vat() const;
    qint64 Brutto() const { return Netto() + Vat(); }
};

// The per-rate sums of the invoices and their net and VAT totals, in grosze.
struct TSumyZestawienia
{
    QMap<QString, qint64> Grosze;
    qint64 Netto = 0;
    qint64 Vat = 0;
    qint64 Brutto() const { return Netto + Vat; }
};
TSumyZestawienia SumujFaktury(const QList<TFakturaZestawienia>& invoices);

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

// One invoice of a statement (kind 77), added or edited in memory for the statement window.
class TFFakturaSprzedazy : public TFFormatka
{
    Q_OBJECT
public:
    // index: the statement's invoice edited, -1 to add one.
    TFFakturaSprzedazy(TFZestawienieSprzedazy* statement, int index);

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
    // Another invoice of the company with the number in the statement's year: written ones of
    // other statements and sales entries in the database, and the statement's own ones still
    // in the window.
    bool czyFakturaIstnieje(const QString& number) const;

    TFZestawienieSprzedazy* m_statement;
    Dormos::TFakturaZestawienia m_invoice;
    int m_index;
    QString m_template;
};

class TFZestawienieSprzedazy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 76;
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
    QPushButton* BGeneruj;
    QComboBox* CKolumna;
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
    QRadioButton* BNetto;
    QRadioButton* BBrutto;
    QCheckBox* CPobieraj;
    TPBNumEdit* KwotaDoKsiegiEdit;
    TPBNumEdit* ENettoSuma;
    TPBNumEdit* EVatSuma;
    TPBNumEdit* EBruttoSuma;
    // "&Płatności"
    QWidget* TabPlatnosci;
    QSpinBox* ETermin;
    QCheckBox* CNieRozliczaj;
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

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void ok();
    void odswiezFaktury(int current = -1);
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
};

void RegisterSalesStatements();
