#pragma once
// "Zmiany grupowe": chosen fields of the records marked in a list, changed together. One dialog
// serves one family of records for its life (entries of the ledger and the VAT registers,
// contractors, contract bills, payroll lists, internal-document items), shown on its own page.
// "Wykonaj" runs the chosen changes and keeps the dialog open with its preview read again, so
// several changes follow one another; "Zamknij" closes it.
//
// The dialog guards what the lists leave to it: the kind's ".Edy" right, the current company
// (entries of another one are neither shown nor changed) and the locked months (a marked entry
// dated in one refuses the run, unless the user may edit locked periods).

#include <functional>

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/framework/Formatka.h"
#include "platform/vcl/DateTime.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TFUstalRodzTransHandl;
class TInfoBoxFr;
class TWFADODataSet;
class TWFDBGrid;

// A titled group of radio buttons answering with the index of the chosen one.
class TRadioGroupZmian : public QWidget
{
public:
    TRadioGroupZmian(QWidget* parent, const char* name, const QString& title, const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The buttons' group, whose idClicked tells a click.
    QButtonGroup* Group() const { return m_group; }
    QGroupBox* Box;
    QList<QRadioButton*> Items;

private:
    QButtonGroup* m_group;
};

class TFZmianyGrupowe : public TFFormatka
{
    Q_OBJECT
public:
    static constexpr int PageZapisy = 0;
    static constexpr int PageKontrahenci = 1;
    static constexpr int PageRachunki = 2;
    static constexpr int PageListyPlac = 3;
    static constexpr int PagePozycjeDW = 4;
    // The option tree's nodes (tags 0..7); node 7, "Inne", is never shown.
    static constexpr int OptionCount = 8;

    // The entries page; the caller then gives the selection (SetSelection), MixedVatKinds and the
    // code frame's direction and date.
    explicit TFZmianyGrupowe(QWidget* owner);
    // The page given, with the marked keys as the list's grid gives them.
    TFZmianyGrupowe(QWidget* owner, const QString& selection, int page);

    // Stores the keys without parentheses when they differ from the stored ones.
    void SetSelection(const QString& selection);

    QString Selection;
    int Page = PageZapisy;
    bool MixedVatKinds = false;

    // Both page controls, their tabs hidden: pcAll holds the families, pcZmianyGrupowe the option
    // pages of the entries page that the tree selects.
    QTabWidget* pcAll;
    QTabWidget* pcZmianyGrupowe;

    // Entries page.
    QLabel* lbListaOpcji;
    QTreeWidget* ftDrzewoOpcji;
    TFUstalRodzTransHandl* UstalRodzTransHandl;
    TInfoBoxFr* ibKody;
    TInfoBoxFr* ibUwagi;
    TInfoBoxFr* ibNIP;
    TInfoBoxFr* ibPrzedmiot;
    TInfoBoxFr* ibDaty;
    TInfoBoxFr* ibKsiega;
    TWFADODataSet* dsZaznaczone;
    TWFDBGrid* dbZaznaczone;

    // Option 1: remarks.
    TRadioGroupZmian* rgWypelnijPoleUwag;
    QLineEdit* EUwagi;
    TRadioGroupZmian* rgWypelnijPoleUwagVAT;
    QLineEdit* EUwagiVAT;
    TRadioGroupZmian* rgWidocznoscUwagKsiegi;
    TRadioGroupZmian* rgWidocznoscUwagRejestru;
    // Option 2: transaction codes (with the code frame above).
    TRadioGroupZmian* rgWypelnijPoleGTU;
    QCheckBox* cbKodyKontrahenta;
    // Option 3: NIP numbers and country codes.
    QComboBox* cbListaKrajow;
    TRadioGroupZmian* rgWypelnijKodKraju;
    TRadioGroupZmian* rgNumerNIP;
    QLineEdit* edNowyNrNIP;
    QCheckBox* cbUsunKreskiZNIP;
    // Option 4: subject of taxation.
    QCheckBox* cbPrzepiszPrzedmiotZeZdarzenia;
    QCheckBox* cbPrzepiszZeZdarzenia;
    QCheckBox* cbPrzepiszPrzedmiotZOpisu;
    QCheckBox* cbUsunWszystkie;
    // Option 5: dates.
    TRadioGroupZmian* rgDataKsiegowania;
    QDateEdit* EDataKsiegowania;
    TRadioGroupZmian* rgDataVAT;
    QDateEdit* EDataObowiazkuPodatkowego;
    // Option 6: ledger fields.
    TRadioGroupZmian* rgWypelnijZdarzenieGospodarcze;
    QLineEdit* EOpisZdarzenia;
    TRadioGroupZmian* rgPITKasowy;
    QToolButton* btInfoPITKasowy;
    // Option 7: one-stop-shop data, on the sub-pages "Podstawowe" and "Dodatkowe".
    QTabWidget* pcIOSSOSS;
    TRadioGroupZmian* rgTypWSTO;
    QComboBox* cbTypOSS;
    QToolButton* InfoSkrotyOSS;
    TRadioGroupZmian* rgWypelnijStawkeVAT;
    QComboBox* cbStawkaVATUE;
    QCheckBox* cbObliczVAT;
    TRadioGroupZmian* rgDataObowiazku;
    QDateEdit* EDataNaliczeniaVAT;
    TRadioGroupZmian* rgWypelnijIDRejestruVAT;
    QComboBox* cbListaRejestrowWSTO;
    QComboBox* cbListaKrajowWSTO;
    TRadioGroupZmian* rgWypelnijKrajRozpWys;

    // Contractors page.
    QComboBox* cbListaKrajowKontrahenta;
    TRadioGroupZmian* rgKodKraju;
    TRadioGroupZmian* rgOdbiorca;
    TRadioGroupZmian* rgDostawca;
    TRadioGroupZmian* rgPodlegaNIP;
    TRadioGroupZmian* rgKontrahentUE;
    TRadioGroupZmian* rgCzynnyVAT;
    TWFADODataSet* dsKontrahenci;
    TWFDBGrid* dbKontrahenci;

    // Contract bills page: the date the employer pays the bill's PPK contribution.
    TRadioGroupZmian* rdDataWplatyPPK;
    QDateEdit* dtDataWplatyPPKUZ;
    TWFADODataSet* dsPlaceUmowy;
    TWFDBGrid* dbPlaceUmowy;
    // Payroll lists page: the same date for the positions of the lists.
    TRadioGroupZmian* rbListyPlac;
    QDateEdit* dtDataPPK_ListaPlac;
    TWFADODataSet* dsListyPlac;
    TWFDBGrid* dbListyPlac;
    // Internal-document items page: the additional marker, or left as it is.
    TRadioGroupZmian* rbPDW;
    QListWidget* lbPDW;
    TWFADODataSet* dsPDW;
    TWFDBGrid* dbPDW;
    // The earliest date the PPK and VAT obligation pickers accept.
    static QDate EarliestDate() { return QDate(2021, 1, 7); }

    // The option pages' captions, by tag.
    static QString OptionCaption(int tag);
    // The node of the tag (hidden for tag 7).
    QTreeWidgetItem* Node(int tag) const;
    bool IsTicked(int tag) const;
    // Ticks or unticks the node as a click on its box does: ticking the codes node for entries
    // of mixed VAT kinds asks first, and "Nie" leaves it unticked.
    void SetTicked(int tag, bool ticked);

    // The colours a preview cell is drawn in: the text's (grey for a remark that is not printed)
    // and the background's (invalid: the grid's own).
    struct TKolory
    {
        QColor Tekst;
        QColor Tlo;
    };
    TKolory KoloryKomorki(int row, const QString& field, bool selectedInFocus) const;

    // Fills a country list from the countries table with "PL : Polska" chosen.
    static void FillCountries(QComboBox* list);

    // The change of an option of the entries page, installed by the unit that implements it:
    // Check runs before any change and may refuse (EQuenta); Run makes the change and answers
    // whether all of its statements ran.
    struct TZmianaZapisow
    {
        std::function<void(TFZmianyGrupowe&)> Check;
        std::function<bool(TFZmianyGrupowe&)> Run;
    };
    static void RegisterEntriesChange(int tag, TZmianaZapisow change);

    void BOKClick() override;

    // The entries' changes: the checks of the ticked options (each "Nie" refuses with nothing
    // changed) and the groups themselves, each group in a transaction of its own.
    void CheckRemarks();
    void CheckNip();
    void CheckTransactionCodes();
    // Refuses a new booking date in a locked month for the marked ledger entries.
    void CheckDates();
    void CheckLedgerFields();
    bool ChangeRemarks();
    bool ChangeCountriesAndNip();
    bool ChangeTaxSubject();
    bool ChangeDates();
    bool ChangeLedgerFields();
    // The codes of the frame (blank-delimited) in the mode of rgWypelnijPoleGTU.
    bool ChangeTransactionCodes(const QString& codes, int mode);
    // Whether a marked entry's contractor card holds a country other than the code.
    bool HasContractorsOfOtherCountry(const QString& code);
    static bool HasContractorsOfOtherCountry(const QList<int>& keys, const QString& code);
    // The codes (blank-delimited) of the current company's entries among the keys in the mode:
    // 0 only the contractors' codes added, 1 supplemented, 2 replaced, 3 removed; then the
    // receipt flags follow the codes. All or nothing; raises on a failure.
    static void ApplyTransactionCodes(const QList<int>& keys, const QString& codes, int mode, bool contractor,
                                      bool verified);
    // Whether the codes hold a document-type code ('d') / a code for documents without a KSeF
    // number ('e'), each code compared whole.
    static bool HasDocumentTypeCode(const QString& codes);
    static bool HasNoKsefNumberCode(const QString& codes);
    // Fills the subject of taxation of the marked entries by the method (1, 2, 3): the number
    // of entries filled.
    int FillTaxSubject(int method);
    void cbListaKrajowChange();
    void rgWypelnijPoleGTUClick();
    // The code of a country list's choice (its first two characters), or empty.
    static QString CountryCode(const QComboBox* list);
    // Items 1 and 2 of a country group name the code (kept when there is none).
    static void RelabelCountryItems(TRadioGroupZmian* group, const QString& code);
    // The code of cbListaKrajow, or empty.
    QString ChosenEntryCountry() const;
    // The stage a failure of the option's group is reported with.
    static QString StageName(int tag);
    // The stage of the group running now (a group of several stages names each as it starts).
    QString Stage;

    // Option 7.
    void FillEuVatRates();
    void FillOssRegisters();
    // The tax in the document's currency at each OSS/IOSS entry's EU rate: false after a failure
    // was shown.
    bool RecalculateEuVat();
    void CheckOss();
    bool ChangeOss();
    void rgTypWSTOClick();
    void rgWypelnijStawkeVATClick();
    void rgDataObowiazkuClick();
    void InfoSkrotyOSSClick();

    // Pages 2 to 4.
    void ChangeBills();
    void ChangePayrollLists();
    // The PPK dates of the marked lists' positions by the item of rbListyPlac (1 by each list's
    // date, 2 the chosen date, 3 none): false after a failure was shown.
    bool WritePayrollListDates(int item);
    void ChangeInternalDocumentItems();
    void FillExtraMarkers();
    void tbListyPlacShow();

    // Fills the page's lists and opens its preview (done once as the dialog shows).
    void PreparePage();
    void ExecuteChanges();
    void ChangeContractors();

    // The marked entries' keys, as integers.
    QList<int> Keys() const;
    // The condition every change of entries carries: the current company's entries only (those
    // in its buffer too), whatever keys the list handed over.
    static Dormos::TColumnCondition CompanyCondition();
    // The condition given (the program's own text), with the current company bound to
    // :zmiany_firma.
    static Dormos::TColumnCondition CompanyOf(Dormos::TSqlText condition);
    // One column of the marked entries of the current company set to the value where it differs,
    // under the further condition: the number of entries changed, -1 after the failure was shown.
    int UpdateEntries(const QString& column, const Dormos::TColumnValue& value,
                      const Dormos::TColumnCondition& extra = {});

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DoShow() override;

private:
    void build(int page);
    QWidget* buildEntriesPage();
    QWidget* buildContractorsPage();
    QWidget* buildItemsPage();
    QWidget* buildBillsPage();
    QWidget* buildPayrollListsPage();
    void buildOssOptions(QVBoxLayout* page);
    // The preview grid and data set of one of pages 2 to 4.
    void openSmallPreview(TWFADODataSet* data, const QString& sql);
    // Fills and opens page 2, 3 or 4.
    void prepareSmallPage();
    // Refuses the run when a marked record of the page lies in a locked month.
    void checkPageNotLocked();
    // The option pages of the entries page, into the pages' layouts by tag.
    void buildEntryOptions(const QList<QVBoxLayout*>& pages);
    void openPreview();
    void ftDrzewoOpcjiSelectedChanged();
    bool ftDrzewoOpcjiStateChanging(int tag, bool ticking);
    void cbListaKrajowKontrahentaChange();
    void dbZaznaczoneDrawColumnCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);
    // The checks of "Wykonaj" shared by the pages: the kind's right, then the locked months of
    // the marked records.
    void checkRights();
public:
    // The ".Edy" right of the page's kind (EQuenta when missing).
    static void CheckRightsOf(int page);
    // Refuses (EQuenta) when a record of the page among the keys lies in a locked month of the
    // current company, unless the user may edit locked periods.
    static void CheckNotLocked(int page, const QList<int>& keys);
private:
    void changeEntries();
    // The selected country's code (the first two characters), or empty.
    QString chosenCountry() const;

    bool m_prepared = false;
    bool m_settingState = false;
};

// Installs the dialog as the lists' group changes.
void RegisterGroupChanges();
// Installs the change of option 7 (done by RegisterGroupChanges).
void RegisterOssGroupChange();
// Installs the changes of options 1 to 6 of the entries page and the procedures they call
// (done by RegisterGroupChanges).
void RegisterEntryGroupChanges();
