#pragma once
#include <memory>
// The entries of one VAT register (kind 102): the register's rows of KP_ZAPIS of the current
// company, posted or in the buffer. The register's VAT-7 link decides the columns, the date the
// current-year view (F9) reads and the commands offered. As a chooser (the named parameter
// "NrRejestruVAT") it lists the primary documents a correction may point to: earlier entries of
// the same contractor in every register of the same link. The sum panel sums exactly what the
// list shows; the buffer counter counts the register's buffer entries of the month (quarter).

#include <optional>

#include <QDate>
#include <QString>

#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/PanelWyksiegowan.h"

class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QToolButton;
class TADOConnection;
class TFIleWBuforzeFr;
class TFrKlasyfikacjeTree;
class TFrPodsumowaniaWStawkach;
class TFrWlasciwosciObiektu;

class TFZapisRejestrB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFZapisRejestrB(QWidget* owner = nullptr);

    static constexpr int Kind = 102;

    // The register: id, name and codes (KP_REJESTR_VAT).
    int IDRejestru = 0;
    QString NazwaRejestru;
    int WariantVAT7 = 0;
    int WariantWSTO = 0;
    int RodzajDokumentu = 0;
    int PrzeniesienieZapisu = 0;
    int TrybOdliczenia = 0;
    bool Marza = false;
    bool Autorenumeracja = false;
    // False when the register was not found (the window shows nothing and closes).
    bool Zbudowany = false;
    bool TrybWyboru = false;

    QPushButton* BSumowanie;
    QPushButton* BDoKsiegi;
    QPushButton* BRozlicz;
    QPushButton* BKlasyfikacje;
    QPushButton* BDrukujBufor;
    QPushButton* btOperacje;
    QPushButton* BKasowy;
    QPushButton* BHistoria;
    QToolButton* BShowSum;
    // The per-rate strip under the list.
    QToolButton* BPeep;
    TFrPodsumowaniaWStawkach* PPeep;
    // The classifications of the current entry beside the list while BCategory is down.
    QToolButton* BCategory;
    TFrKlasyfikacjeTree* FrKlasyfikacjeTree;
    // The main window previews the current entry's attachment while BAutoPodgladZalacznika is down.
    QToolButton* BAutoPodgladZalacznika;
    // The properties of the current entry beside the list while BWlasciwosciObiektu is down.
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    // The art. 24d operations of the current entry under the grid (14 columns).
    std::unique_ptr<TPanelWyksiegowanHost> Wyksiegowania;
    // "&Operacje": the moves between the buffer and the register.
    QMenu* OperacjeMenu = nullptr;
    QAction* PrzeniesDoKsiegi = nullptr;
    QAction* PrzeniesDoBufora = nullptr;
    // Under "Pokaż" of the grid's menu (ZapisRejestrBPokaz.cpp).
    QAction* mPokazDR = nullptr;
    QAction* mPokazWksiedze = nullptr;
    QAction* mDokumentyWyrejestrowujace = nullptr;
    QAction* mSkorygowaneFVDoParag = nullptr;
    // "Sumowanie zwykłe" of the grid's menu: the register's sums by rate for a range of days.
    QAction* Sumowaniezwykle1 = nullptr;
    // "Sumowanie z uwzględnieniem kategorii i klasyfikacji": the register's summary by rate and category.
    QAction* SumowanieKategorii = nullptr;
    TFIleWBuforzeFr* IleWBuforze;
    QFrame* PSum;
    QLineEdit* LSumNetto;
    QLineEdit* LSumVAT;
    QLineEdit* LSumBrutto;

    // The sums of net and VAT in grosze over what the list shows; nullopt when the statement failed.
    std::optional<std::pair<qint64, qint64>> Sumy();
    void DBGridReload();
    void BShowSumClick();
    void OdswiezLicznikBufora();
    void CurrentMonthChanged() override;
    // The entry form's current register (AktualnyRejestrVAT) becomes this list's register.
    void UstawAktualnyRejestr() const;
    // The record commands (ZapisRejestrBOperacje.cpp). A refusal raises EQuenta before anything
    // is asked or changed.
    void PoprawZapisClick();
    // Warns before the purchase of a fixed asset is edited and names its operation to the form;
    // false when the user stops.
    bool PrzekazPowiazanaOperacjeST(int id, TADOConnection& db);
    void UsunZapisyClick();
    void PrzeniesDoKsiegiClick();
    void PrzeniesDoBuforaClick();
    // The printouts (ZapisRejestrBDruk.cpp): tag 1 the booked entries, -1 those in the buffer.
    struct TOkresWydruku
    {
        QDate Od;
        QDate Do;
        QString Podpis; // " za miesiąc" or " za kwartał"
    };
    // The month, or the VAT quarter of a company settling VAT quarterly that does not print by
    // month; an OSS register by quarter and an IOSS one by month.
    TOkresWydruku OkresWydruku() const;
    void BDrukujClick(int tag);
    // The list's condition, bound values and print order, as the list printouts read them.
    QVariant ZapytanieListy() const;
    // "Do księgi": the month's manual sales as one internal document posted to the ledger
    // (RejestrDoKsiegi.cpp).
    void BDoKsiegiClick();
    // "Dokumenty rozliczające" and "W księdze" of the marked entries; the entries whose column
    // names the current one.
    void PokazClick(QAction* item);
    void PokazPowiazaneZBiezacym(const QString& column);
    // "Rozlicz": the marked entries paid by one new financial document.
    void BRozliczClick();
    // "Rejestr za bieżący okres" (ZapisRejestrBOkres.cpp).
    void BKasowyClick();
    void Sumowaniezwykle1Click();
    // "Sumowanie z uwzględnieniem kategorii i klasyfikacji".
    void SumowanieKategoriiClick();
    // "&E-dokumenty": the document library's view of the current entry.
    void EDokumentyZapisuClick();
    // "(:p0, :p1, …)" with the ids bound into values under the prefix p.
    static QString WiazaneId(const QList<int>& ids, const QString& prefix, QVariantMap& values);
    // The marked rows' ids (keys of KP_ZAPIS, integers).
    QList<int> Zaznaczone() const;
    // The strip follows the current and the marked rows while BPeep is down.
    void DBGridChangeSelection();
    void BPeepClick();
    void BWlasciwosciObiektuClick();
    void BCategoryClick();
    void BAutoPodgladZalacznikaClick();
    // "Klasyfikacje &zapisów": the marked entries' classifications in one dialog.
    void BKlasyfikacjeClick();
    // "Zmień odliczenie VAT": one deduction kind for the marked entries.
    void mZmienodliczenieVATClick();
    QAction* mZmienodliczenieVAT = nullptr;
    // "Operacje grupowe": the marked entries in the group-change dialog, their direction the
    // register's side.
    void Operacjegrupowe1Click();
    QAction* Operacjegrupowe1 = nullptr;
    // The marked rows' ids, or the current row's when none is marked.
    QList<int> ZaznaczoneLubBiezacy() const;
    // "BROW_POS KP_RV " + register id.
    QString SekcjaUkladu() const;

    // A window that found no register shows nothing and goes.
    void PrepareBrowse(const QStringList* ids) override;
    void ShowBrowser() override;
    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;

protected:
    void FormShow() override;
    // Ctrl+K "Do księgi" (Ctrl+E where it is "Do Ewidencji"), Ctrl+R "Rozlicz", Ctrl+Y the
    // register of the current period.
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PodlaczOperacje();
    void UstawDrukowanie();
    void PodlaczPokaz();
    void PodlaczPodsumowanie();
    void PoPrzeniesieniu();
    bool czytajRejestr(int id, bool chooser);
    void dodajKolumny();
    void dodajKolumnyWSTO();
    void dodajFiltry();
    void dodajFiltryWSTO();
    void DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);
    bool m_layoutRead = false;
};

// Registers the list of kind 102 with the browser factory.
void RegisterVatRegisterEntries();
