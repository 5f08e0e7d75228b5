#pragma once
// The editor of a financial document (object type 36): a transfer, payment, cash slip or
// compensation of the current company. It edits the row the data module made hidden before the
// form opened, so everything the form does while it is open (settlement rows included) belongs
// to the add's transaction: a cancel leaves nothing behind. One UPDATE saves both an add and an
// edit and shows the row (Ukryty 0).
//
// The payer (a company with one of its accounts) and the recipients (one per kind: contractor,
// tax office, employee, owner, company) are party objects kept for the life of the form, so a
// switch of the recipient kind keeps what was chosen for each kind. A tax-office recipient
// carries the 49-character tax-transfer text built on the page "&Formularz podatkowy".

#include <array>
#include <functional>
#include <memory>

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "dormo/bankaccounts/IDPodmiotu.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TADOConnection;
class TFrHistoriaDokumentu;
class TKwotaWWalucie;
class TPBNumEdit;
class TRachunekBankowyIkona;
class TWFADODataSet;
class TWFDBGrid;
class TWyborKursuWaluty;

namespace findocs {

// The eight fields of the tax-transfer text.
struct TaxTransfer
{
    QString Nip;
    QString Typ = QStringLiteral("N");
    QString Okres1 = QStringLiteral("01");
    QString Okres2 = QStringLiteral("M");
    QString Okres3 = QStringLiteral("01");
    QString Okres4;
    QString Symbol = QStringLiteral("VAT7");
    QString Identyfikacja;

    bool operator==(const TaxTransfer&) const = default;
};
constexpr int TaxTextLength = 49;
// A text of any other length than 49 (an empty one too) reads as the defaults.
TaxTransfer ParseTaxText(const QString& text);
// Each field left-aligned and padded to its width (a longer field is cut to it).
QString BuildTaxText(const TaxTransfer& fields);
// The symbols the form offers.
const QStringList& TaxSymbols();

// The texts of the types, outgoing 1..5 then incoming 101..105.
QString TypeText(int type);
// The type list of a direction (0 both, 1 incoming, 2 outgoing) and the conversions between a
// position in it and a type (-1 / 0: none).
QStringList TypeTexts(int direction);
int TypeAt(int direction, int index);
int IndexOfType(int direction, int type);
// Where the selection goes when the list changes direction: from both to incoming 5 back, from
// incoming to both 5 on, otherwise the same position.
int MovedIndex(int index, int fromDirection, int toDirection);

// The kinds of party: 0 contractor K, 1 tax office U, 2 employee P, 3 owner W, 4 company F.
int KindOfLetter(const QString& letter);
QString LetterOfKind(int kind);

// The transfer request other windows fill before they add a document, and the state the form
// keeps between openings.
struct TransferRequest
{
    static inline QString TypOdbiorcy = QStringLiteral("K");
    static inline QChar PrzelewStalyOdbiorca = u' ';
    static inline int PrzelewIDOdbiorcy = 0;
    static inline QString PrzelewOpis;
    static inline QString PrzelewTytulem;
    static inline QDate PrzelewData;
    static inline QString PrzelewWaluta;
    static inline double PrzelewKurs = 0;
    static inline int PrzelewPrzelicznik = 0;
    static inline QString PrzelewCiagPodatkowy;
    static inline QList<int> PrzelewZapisyDoRozliczenia;
    static inline bool PrzelewZachowajKierunek = false;
    static inline QString PrzelewRodzajIdentyfikatora = QStringLiteral("NIP");
    static inline double PrzelewKwota = 0;
    static inline double PrzelewKwotaWal = 0;
    static inline int PrzelewTyp = 0;
    static inline bool RozliczenieZestawieniaSprzedazy = false;
    // The purpose of the transfer: "PIT", "VAT", a tax symbol, or empty.
    static inline QString BrowserText;
    static inline bool DrukujPoDodaniu = false;
    static inline bool DrukujPoAktualizacji = false;
    static inline bool DrukujPoZapisie = false;
    // Split payment: offered for this document, the VAT of the invoice paid and its entry (0
    // none), the end of the VAT period (for the relief of a VAT payment).
    static inline bool PrzelewPodzielonaPlatnosc = false;
    static inline double PrzelewKwotaVAT = 0;
    static inline int PrzelewIDZapisuVAT = 0;
    static inline QDate PrzelewKoniecOkresuVAT;

    static void Reset();
};

// What the relief window for VAT paid by split payment (registered as "TFVAT_PPUlga") is given
// and, after OK, answers: the payment amount and the day it is sent.
struct VatPPRelief
{
    static inline double Kwota = 0;
    static inline QDate DataPlatnosci;
    static inline QDate KoniecOkresuVAT;
    static inline double KwotaWplaty = 0;
    static inline QDate DataNadania;
};

// The title with its split-payment part "w tym VAT PP: <amount>": the part already there is
// replaced, otherwise it is added at the end.
QString TitleWithVatPP(const QString& title, double amount);

} // namespace findocs

class TFDokumentFinansowy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 36;

    // A party of the document: the payer or one recipient.
    class TPodmiot
    {
    public:
        TPodmiot(int rodzaj, std::function<TADOConnection*()> connection);
        virtual ~TPodmiot() = default;

        const int Rodzaj;
        std::function<void(TPodmiot*)> OnChange;
        int ID = 0;
        QDate NaDzien;
        QString NRB;
        QString Adres;
        QString Nazwa;
        int IDRachunku = 0;
        TIDPodmiotu IDPodmiotu;
        int IDRachunkuDomyslnego = 0;

        void SetID(int id);
        void SetNRB(const QString& text);
        void SetIDRachunku(int id);
        void SetNaDzien(const QDate& date);
        void Wyczysc();
        void SetOnChange(std::function<void(TPodmiot*)> handler);
        virtual void Wczytaj();
        virtual int FiltrMikrorachunkow() const = 0;
        // Select and where text of the party's accounts (its own accounts at NaDzien).
        QString SQLRachunkow() const;

        int TypObiektuPodmiotu() const;
        int TypObiektuRachunkow() const;
        QString NazwaRodzaju() const;

    protected:
        TADOConnection* connection() const;
        void notify();

    private:
        std::function<TADOConnection*()> m_connection;
    };

    class TZlecajacy : public TPodmiot
    {
    public:
        explicit TZlecajacy(std::function<TADOConnection*()> connection);
        int FiltrMikrorachunkow() const override { return 2; }
        void UstawRachunekDlaPIT5();
    };

    class TOdbiorcy;
    class TOdbiorca : public TPodmiot
    {
    public:
        TOdbiorca(TOdbiorcy* odbiorcy, int rodzaj, std::function<TADOConnection*()> connection);
        TOdbiorcy* Odbiorcy;
        void Wczytaj() override;
        int FiltrMikrorachunkow() const override;
    };

    class TOdbiorcy
    {
    public:
        TOdbiorcy(TFDokumentFinansowy* formatka, const std::function<TADOConnection*()>& connection);
        TFDokumentFinansowy* Formatka;
        std::array<std::unique_ptr<TOdbiorca>, 5> Odbiorca;
        bool Zmieniony = false;

        TOdbiorca* operator[](int kind) const { return Odbiorca.at(size_t(kind)).get(); }
        void SetNaDzien(const QDate& date);
        void SetOnChange(const std::function<void(TPodmiot*)>& handler);
        void Wyczysc();
        void Wczytaj();
    };

    explicit TFDokumentFinansowy(QWidget* owner = nullptr);
    ~TFDokumentFinansowy() override;

    // Controls of the form (objectName = member name).
    QTabWidget* PageControl;
    QWidget* TabGlowne;
    QWidget* TabPodatkowy;
    QWidget* TabRozrachunki;
    QWidget* TabHistoria;
    QComboBox* ETypOperacji;
    QLineEdit* ENumer;
    QDateEdit* EData;
    TWyborKursuWaluty* KursWaluty;
    TKwotaWWalucie* KwotaEdit;
    QLabel* ERachunek;
    QToolButton* BRachunek;
    QGroupBox* GOdbiorca;
    QGroupBox* GTyp;
    QRadioButton* BKontrahent;
    QRadioButton* BUrzad;
    QRadioButton* BPracownik;
    QRadioButton* BWlasciciel;
    QRadioButton* BFirma;
    QLabel* EPlatnik;
    QToolButton* BPlatnik;
    QPlainTextEdit* EAdresPlatnika;
    QLabel* ERachunekPlatnika;
    QToolButton* BRachunekPlatnika;
    TRachunekBankowyIkona* RachunekBankowyIkona;
    QLineEdit* ETytulem;
    QLineEdit* EOpis;
    QCheckBox* CDrukuj;
    // Hidden as laid out; Ctrl+D prints the values in the form, unsaved.
    QPushButton* BDrukuj;
    QLabel* lbOpisNrIP;
    QLineEdit* ENIP;
    QLineEdit* ETyp;
    QLineEdit* EOkres1;
    QComboBox* EOkres2;
    QLineEdit* EOkres3;
    QLineEdit* EOkres4;
    QComboBox* ESymbol;
    QLineEdit* EIdentyfikacja;
    TFrHistoriaDokumentu* FrHistoria;
    // The settlement page: the entries the document pays and what is left of it.
    TWFADODataSet* Rozrachunki;
    TWFDBGrid* RozrachunkiGrid;
    TPBNumEdit* EPozostalo;
    QPushButton* BWybierz;
    QPushButton* BDelRozrachunek;
    QPushButton* BUstaw;
    // Split payment: the VAT part of a złoty transfer.
    QWidget* pnVAT_PP;
    QLabel* lbVAT_PP;
    TPBNumEdit* EVAT_PP;
    QToolButton* spVAT_PPCalosc;
    QToolButton* sbVAT_PP;
    QPushButton* wfSprawdzMozliwoscObnizeniaVAT;

    static constexpr const char* SaveSql =
        "update kp_dokument_finansowy set\r\n"
        "ID_Platnika = :parID_Platnika,\r\n"
        "ID_Firmy = :parID_Firmy,\r\n"
        "TYP_Platnika = :parTYP_Platnika,\r\n"
        "DATA = :parDATA,\r\n"
        "KWOTA = :parKWOTA,\r\n"
        "KWOTA_WAL = :parKWOTA_WAL,\r\n"
        "OPIS = :parOPIS,\r\n"
        "Tytulem = :parTytulem,\r\n"
        "ID_Rachunku = :parID_Rachunku,\r\n"
        "Nr_Rachunku_Platnika = :parNr_Rachunku_Platnika,\r\n"
        "Adres_Platnika = :parAdres_Platnika,\r\n"
        "Nazwa_Platnika = :parNazwa_Platnika,\r\n"
        "Ciag_Podatkowy = :Ciag_Podatkowy,\r\n"
        "ID_TYPU = :ID_TYPU,\r\n"
        "Numer = :Numer,\r\n"
        "SYM_WALUTY =:SYM_WALUTY,\r\n"
        "KURS =:KURS,\r\n"
        "PRZELICZNIK_KURSU =:PRZELICZNIK_KURSU,\r\n"
        "VAT_PP =:VAT_PP,\r\n"
        "ukryty=0\r\n"
        "where ID_Dokumentu_Finansowego = :parID";

    TZlecajacy* Zlecajacy() const { return m_zlecajacy.get(); }
    TOdbiorcy* Odbiorcy() const { return m_odbiorcy.get(); }
    // The current recipient kind (-1 none) and its recipient (null for none).
    int RodzajOdbiorcy() const;
    void SetRodzajOdbiorcy(int kind);
    TOdbiorca* Odbiorca() const;
    void ZaznaczRodzajOdbiorcy();

    int Kierunek() const { return m_kierunek; }
    void WypelnijTypy(int direction);
    void SetTyp(int type);
    int Typ() const;
    QDate DataDokumentu() const;
    void SetDataDokumentu(const QDate& date);
    double KwotaDokumentu() const;
    int FiltrMikrorachunkow() const;
    void WybierzMikrorachunek();
    void PokazStatusRachunku();
    void UstawCiagPodatkowy(const QString& text);
    QString CiagPodatkowy() const;
    void OdswiezKontrolki();

    // Whether settlement rows name the document (those made while the form is open count).
    bool MaRozrachunki() const;
    // What is left of the document: its amount less what its rows settle; with setAmount the
    // settled sum becomes the amount.
    void PrzeliczPozostalo(bool setAmount);
    void OdswiezRozrachunki();

    void BOKClick() override;
    // The transfer form's values as the form holds them (the parties as they stand, never
    // swapped for an incoming document).
    QVariantList PrintRecord() const;

public Q_SLOTS:
    void BDrukujClick();
    void BKontrahentClick();
    void BUrzadClick();
    void BPracownikClick();
    void BWlascicielClick();
    void BFirmaClick();
    void BPlatnikClick();
    void BRachunekClick();
    void BRachunekPlatnikaClick();
    void ESymbolChange();
    void EDataChange();
    void ETypOperacjiChange();
    void ETytulemChange();
    void TabHistoriaShow();
    void BWybierzClick();
    void BDelClick();
    void BUstawClick();
    void PageControlChange();
    void EVAT_PPChange();
    void spVAT_PPCaloscClick();
    void wfSprawdzMozliwoscObnizeniaVATClick();
    void sbVAT_PPClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void hideEvent(QHideEvent* event) override;

private:
    void PodmiotZmieniony(TPodmiot* sender);
    // The amounts the caller set: both when both are given, else the one given; none clears.
    void applyRequestedAmounts();
    void kindClicked(int kind);
    void chooseAccount(TPodmiot* party, int kind, bool forPayer);
    // Pays the entries with what is left of the document, and shows the new rows.
    void settle(const QList<int>& entryIds);
    void openSettlementList();
    TADOConnection* formConnection() const;

    std::unique_ptr<TZlecajacy> m_zlecajacy;
    std::unique_ptr<TOdbiorcy> m_odbiorcy;
    QString m_dla;
    int m_kierunek = 0;
    bool m_zachowajKierunek = false;
    QDate m_dataPierwotna;
    double m_vatPP = 0;
    bool m_preparing = false;
    bool m_settingDate = false;
    std::array<QRadioButton*, 5> m_kindButtons{};
};

// Registers the financial documents list (kind 36) and the document's editor.
void RegisterFinancialDocuments();
