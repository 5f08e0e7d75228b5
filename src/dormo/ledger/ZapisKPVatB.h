#pragma once
// The list of the current company's entries (kind 8): its revenue and expense ledger "Księga
// PiR", its rental register "Ewidencja PiR" or its flat-rate register "Ewidencja przychodów",
// by the company's kind of records in the working year. Posted and buffer entries are listed
// together; the buffer counter above the grid counts the month's buffer entries and limits the
// list to them; the sum panel sums the amounts of exactly the rows listed.
//
// Values derived from other columns (a ledger column in the numbering of the entry's year, the
// amounts shown only for the matching currency) are computed for the rows read, never in the
// statement, so sorting and paging stay on stored, indexed columns.

#include <memory>
#include <optional>

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/PanelWyksiegowan.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/reports/ReportTypes.h"
#include "platform/vcl/Exception.h"

class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QSplitter;
class QToolButton;
class TFIleWBuforzeFr;
class TFWybierzWydruk;
class TFrKlasyfikacjeTree;
class TFrPodsumowaniaWStawkach;
class TFrWlasciwosciObiektu;

// The condition a window that chooses entries puts on the list (named parameter
// "ParametrWyboruZapisu"): our own SQL over KP_ZAPIS columns with the values bound by name.
struct TWarunekWyboruZapisu
{
    QString Warunek;
    QVariantMap Wartosci;

    QVariant ToVariant() const
    {
        return QVariantMap{{QStringLiteral("Warunek"), Warunek}, {QStringLiteral("Wartosci"), Wartosci}};
    }
    static std::optional<TWarunekWyboruZapisu> FromVariant(const QVariant& value)
    {
        if (value.metaType().id() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariantMap map = value.toMap();
        TWarunekWyboruZapisu condition{map.value(QStringLiteral("Warunek")).toString(),
                                       map.value(QStringLiteral("Wartosci")).toMap()};
        if (condition.Warunek.trimmed().isEmpty())
            return std::nullopt;
        return condition;
    }

    // The entries of one direction and party other than the entry being edited (a new entry's id
    // is not stored yet, so no row has it), narrowed further by the condition over its values.
    static TWarunekWyboruZapisu ZapisyKontrahenta(int kierunek, int kontrahent, int biezacy, const QString& warunek,
                                                  QVariantMap wartosci)
    {
        wartosci.insert(QStringLiteral("wyborKierunek"), kierunek);
        wartosci.insert(QStringLiteral("wyborKontrahent"), kontrahent);
        wartosci.insert(QStringLiteral("wyborId"), biezacy);
        return {QStringLiteral("KIERUNEK = :wyborKierunek and ID_KONTRAHENTA = :wyborKontrahent and ID <> :wyborId and ") +
                    warunek,
                wartosci};
    }
    // Entries that are themselves art. 89a corrections are no source of one.
    static QString BezKorektArt89a() { return QStringLiteral("coalesce(IDVAT150, 0) = 0"); }

    // The window's named parameter "ParametrWyboruZapisu" put onto its list: the condition joins
    // the main filter and its values are bound. Nothing when the parameter is absent; a value
    // the program did not make raises.
    static bool NalozNaListe(const QVariant& parametr, TWFADODataSet& dane)
    {
        if (!parametr.isValid() || parametr.isNull())
            return false;
        const std::optional<TWarunekWyboruZapisu> condition = FromVariant(parametr);
        if (!condition)
            throw Exception(QStringLiteral("Warunek wyboru zapisów nie jest warunkiem programu."));
        dane.SqlMainFilter += QStringLiteral(" and (") + condition->Warunek + u')';
        for (auto it = condition->Wartosci.cbegin(); it != condition->Wartosci.cend(); ++it)
            dane.SetParam(it.key(), it.value());
        return true;
    }
};

class TFZapisKPVatB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFZapisKPVatB(QWidget* owner = nullptr);

    static constexpr int Kind = 8;

    QPushButton* BSumowanie;
    QPushButton* BRozlicz;
    QPushButton* BZestawienieFaktur;
    QPushButton* BKlasyfikacje;
    QPushButton* BGrafika;
    QPushButton* btOperacje;
    QPushButton* BHistoria;
    QPushButton* BKasowy;
    QPushButton* Button1; // "Drukuj (bufor)"
    QPushButton* Button2; // "Grafika (bufor)"
    QToolButton* BShowSum;
    TFIleWBuforzeFr* IleWBuforze;
    QFrame* PSum;
    QLineEdit* LSum;

    int KolumnaZrodla = -1;
    int KolumnaStatusuKSeF = -1;
    int KolumnaTrybuKSeF = -1;
    // The company's kind of records the window was built for: 1 ledger, 2 rental, 3 flat rate.
    int RodzajEwidencji = 1;
    bool TrybWyboru = false;

    void UstawKolumnyKsiegi();
    void DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);
    // After every reading of the rows: the buffer counter, then the sum while its panel shows.
    void DBGridReload();
    void BShowSumClick();
    void IleWBuforzesbBuforClick();
    void CurrentMonthChanged() override;
    void OdswiezLicznikBufora();

    // Record operations: delete the marked (or the current) entries after the refusals and the
    // warnings about what goes with them; move the marked entries between the buffer and the
    // records; edit with a warning for an entry posted from an internal document.
    QMenu* OperacjeMenu;
    QAction* PrzeniesDoKsiegi;
    QAction* PrzeniesDoBufora;
    void BDelZapisClick();
    void BUpdateZapisClick();
    void PrzeniesDoKsiegiClick();
    void PrzeniesDoBuforaClick();
    void PrzeniesZaznaczone(bool doKsiegi);
    // A sales statement (kind 76) may be added only before the company sends its VAT records as
    // the JPK file: from then on sales go in entries with several VAT lines.
    void BZestawienieFakturClick();
    // "Rozlicz": pays the marked entries (or the current one) with one financial document.
    void BRozliczClick();
    static bool ZestawienieDozwolone(const QDate& dataJPK, const QDate& miesiac);
    // Builds the operations menu and puts the record commands on their buttons.
    void UstawOperacje();
    // The marked entries' ids, or the current row's when none is marked.
    QList<int> ZaznaczoneLubBiezacy() const;

    // The sum of kwota_zapisu over the rows the list shows, in grosze (exact); nullopt when the
    // statement failed (the cause is logged).
    std::optional<qint64> SumaKwot();

    // A ledger column stored in the base numbering as the template of the year numbers it
    // (null stays null), and every ledger column of a row as one text.
    static QVariant KolumnaWRoku(const QVariant& column, int year);

    // Printouts: tag 1 the posted entries, -1 the buffer.
    void BDrukujClick(int tag);
    void DrukujKsiege(int tag);
    void DrukujRyczalt(int tag);
    void DrukujEwidencjePiR(int tag);
    // The yearly chart of the chosen months (none for the rental register).
    void BGrafikaClick(int tag);
    // "Sumowanie" (Ctrl+S): its right, then the menu of the summings at the button.
    QMenu* SumowaniaMenu = nullptr;
    QAction* Sumowaniezwyke1 = nullptr;
    QAction* Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1 = nullptr;
    void BSumowanieClick();
    // The monthly summing of the records the company keeps; a cash-basis company is asked first.
    void Sumowaniezwyke1Click();
    void Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1Click();
    // The cash-basis view of the ledger or the flat-rate register for a range asked first; from
    // 2025 on only.
    void BKasowyClick();
    // "Ewidencja dokumentów podlegających PIT kasowemu" of a range asked first.
    void DrukujEwidencjePITKasowego(ReportRecord& record, int tag);
    // Items 0 to 5 of the report values: the owner (company id times the tag), the company's
    // address at the end of the working month, its name and NIP, the working month and year.
    ReportRecord ParametryWydruku(int tag) const;
    // Whether the working month's ledger books anything in column 12 of the template before
    // 15 March 2007.
    bool CzySaWpisyWKolumnie12() const;
    struct TZestawienieSprzedazy
    {
        int Id = 0;
        QString Numer;
        QDate Data;
        QDate DataWystawienia;
    };
    // The current row when it is a sales statement.
    std::optional<TZestawienieSprzedazy> CzyZestawienieSprzedazy() const;

    // Panes that follow the current row: the per-rate strip under the grid (pnSzczegoly), the
    // classifications and the properties of the entry beside it (pnInfos). Each is switched by
    // its button; a pane switched off costs nothing while the row moves. Their states are kept
    // per user, company and kind of records.
    static constexpr int WysokoscPodgladuStawek = 105;
    QToolButton* BPeep;
    QToolButton* BCategory;
    QToolButton* BAutoPodgladZalacznika;
    QWidget* pnGrid;
    QFrame* pnSzczegoly;
    QSplitter* Splitter3;
    QFrame* pnInfos;
    QSplitter* Splitter5;
    TFrPodsumowaniaWStawkach* PPeep;
    TFrKlasyfikacjeTree* FrKlasyfikacjeTree;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    // The art. 24d operations of the current entry, in the details panel above the per-rate strip.
    std::unique_ptr<TPanelWyksiegowanHost> Wyksiegowania;
    void BWyksiegowaniaClick();
    // After a command changed the current entry: its art. 24d operations loaded again, when the
    // company keeps them up to date continuously.
    void OdswiezWyksiegowaniaPoZmianie();

    // "BROW_POS <name> <mode> <company> <kind of records>"; the base list's section stands in
    // while the full one does not exist.
    QString SekcjaUkladu() const;
    void DBGridChangeSelection();
    void AfterRefresh() override;
    void UlozPanelSzczegolow();
    void BPeepClick();
    void BCategoryClick();
    void BWlasciwosciObiektuClick();
    void BAutoPodgladZalacznikaClick();
    void OdswiezPodgladStawek();
    void OdswiezKlasyfikacje();
    void LBigMouseEnter();

    // "Pokaż" of the grid's menu: the documents related to the marked entries (the current one
    // when none is marked), each list opened on ids read with every value bound.
    QAction* mDokumentKoncowy;
    QAction* mDokumentyRozliczajace;
    QAction* mWRejestrzeVAT;
    QAction* mHistorieDokumentu;
    QAction* mDowodWewnetrzny;
    QAction* mDowodywewnetrzne24PDOF;
    QAction* mDokumentyWyrejestrowujace;
    QAction* mDowodZaksiegowany;
    QAction* Operacjegrupowe1;
    QAction* mOpenAttachment;
    // "Księgowanie różnic kursowych": the working month's exchange differences posted as
    // internal documents, confirmed one by one in their form.
    QAction* mKsiegowanieRoznicKursowych;
    void mKsiegowanieRoznicKursowychClick();
    // Art. 24d of the working month, offered up to 2015: the write-off of overdue unpaid costs
    // after its refusals and the check of write-off entries and documents (a ledger company),
    // and the recomputation of the entries' write-off amounts and terms.
    QAction* mWyksieguj24dPDOF = nullptr;
    QAction* mSkontrolujZapisy24dPDOF = nullptr;
    QAction* mAktualizuj24D = nullptr;
    // The grid's "Aktualizuj operacje zwiazane z art 24d PDOF dla tego zapisu", while the pane is on.
    QAction* mAktualizujoperacje24D = nullptr;
    void mAktualizujoperacje24DClick();
    void UstawOperacje24d();
    void PokazOperacje24d();
    void WyksiegujPrzeterminowane();
    QAction* mOpenAttachmentMenu;
    void UstawPokaz();
    void mPokazClick(QAction* item);
    void mDowodWewnetrznyClick(QAction* item);
    void mDokumentyWyrejestrowujaceClick();
    void BHistoriaClick();
    // The register in which to show entries: of the registers (ids with names) one is taken at
    // once, several are offered; 0 when none is there (the user is told) or the choice is
    // cancelled.
    int RejestrDoPokazania(const QList<int>& ids, const QStringList& names);
    // What the group-change dialog is given for the marked entries.
    struct TZmianyGrupowe
    {
        QList<int> Klucze;
        bool RozneTypyVAT = false;
        bool SaZakupy = false;
        int Kierunek = 0;
        QDate OstatniDzien;
    };
    std::optional<TZmianyGrupowe> PrzygotujZmianyGrupowe();
    void Operacjegrupowe1Click();
    void mOpenAttachmentClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Alt+M belongs to the window's key handler (the strip's "Su&muj" would take it anywhere).
    bool event(QEvent* event) override;

private:
    void PodlaczPanele();
    void PodlaczPokaz();
    void UlozPanelInfo();
    void zmianaWiersza(bool wymusWlasciwosci);
    bool m_ukladOdczytany = false;
    bool m_wZmianie = false;

    void UstawDrukowanie();
    void UstawSumowanie();
    // The date question of a printout of a period, then the period brought up to date and
    // renumbered (the ledger's or the flat-rate register's way); false when cancelled.
    bool OkresWydruku(ReportRecord& record, int tag, int szablon, bool flatRate);
    static void DodajZestawienieSprzedazy(TFWybierzWydruk& chooser, const std::optional<TZestawienieSprzedazy>& statement);
    void DrukujZestawienieSprzedazy(ReportRecord& record, const TZestawienieSprzedazy& statement);
    void dodajKolumny();
    std::optional<QString> tekstKomorki(int row, const QString& field) const;
};

// Registers the list of kind 8 with the browser factory.
void RegisterLedgerBrowser();

// The attachment preview of the lists of entries, one user option for them all. The toggle
// stores the button's state as the option (a list outside the main window cannot preview);
// true when the option is on.
bool PrzelaczPodgladZalacznika(QToolButton* button);
// The button shows the option; while it is on the main window previews the entry's attachment
// (entryId 0: no current row, nothing to preview).
void PodgladZalacznikaWiersza(QToolButton* button, int entryId);
