#pragma once
// The filter components of the lists of entries (the ledger and its flat-rate and rental
// registers, the VAT registers, the settlement and cash-basis views): VAT type, rate and
// deduction, ledger column, settlement state, transaction codes, art. 26i, suspension,
// renumbering, categories, the entry's amount and description, currencies' countries, advances
// and the KSeF fields. Every value a condition needs travels bound in its SQLInfo.

#include <functional>
#include <vector>

#include <QList>
#include <QString>

#include "dormo/filters/ContractorFilters.h"

// The node at which the walk continues above a component whose values may nest: the parent of
// the component's own node (the first node up from node that the user added).
QTreeWidgetItem* AboveOwnNode(QTreeWidgetItem* node);

// One value node of a list; Parent is the index of the node it hangs under, -1 for the
// component's own node.
struct TEntryFilterValue
{
    QString Caption;
    int Value = 0;
    int Parent = -1;
};

// A component with a list of value nodes that may nest, the custom-filter choices of its own
// and a condition per value. A value without a condition adds nothing; the walk continues above
// the component's own node, so no value node adds the condition of the node it hangs under.
class TFCEntryValues : public TFilterComponent
{
public:
    using Condition = std::function<QString(int value, SQLInfo& info)>;
    TFCEntryValues(TFilterHost* browser, const QString& caption, int id, Condition condition);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;
    // A line's value as a node's; "<>" negates a condition, and a value without one adds none.
    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override;

    // The value nodes and the choices as they are now (a list that follows the year or the
    // company is worked out anew at every call).
    virtual std::vector<TEntryFilterValue> Nodes();
    virtual std::vector<std::pair<QString, int>> Choices();

protected:
    std::vector<TEntryFilterValue> m_nodes;
    std::vector<std::pair<QString, int>> m_choices;
    Condition m_condition;
};

// "Rodzaj trans.handl." (731): the transaction kinds of the code list; a kind selects the
// entries of its direction whose code list holds its code as a whole code.
class TFCRodzTransHandl : public TFCEntryValues
{
public:
    TFCRodzTransHandl(TFilterHost* browser, const QString& column);
};

// "Stawka VAT" (734): the Polish rates offered on primary documents of the company; the others
// below "Nie używane".
class TFCStawkaVAT : public TFCEntryValues
{
public:
    TFCStawkaVAT(TFilterHost* browser, const QString& column = {});
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// "Art 26i" (736).
class TFCzyNiePodlega26i : public TFCEntryValues
{
public:
    explicit TFCzyNiePodlega26i(TFilterHost* browser);
};

// "Typ VAT" (113): the VAT types from type 0 ("Brak", option 1: the ledger) or type 1.
class TFCZapisTypVAT : public TFCEntryValues
{
public:
    TFCZapisTypVAT(TFilterHost* browser, int option);
};

// "Odliczenie VAT" (101).
class TFCZapisOdliczenieVAT : public TFCEntryValues
{
public:
    explicit TFCZapisOdliczenieVAT(TFilterHost* browser);
};

// "Miesiąc odliczenia VAT" (109).
class TFCZapisMiesiacOdliczeniaVAT : public TFCEntryValues
{
public:
    explicit TFCZapisMiesiacOdliczeniaVAT(TFilterHost* browser);
};

// "Moment naliczenia VAT" (715).
class TFCDataNaliczeniaVAT : public TFCEntryValues
{
public:
    explicit TFCDataNaliczeniaVAT(TFilterHost* browser);
};

// "Moment odliczenia VAT" (716): whether the month of deduction is set.
class TFCMiesiacOdliczeniaVAT : public TFCEntryValues
{
public:
    explicit TFCMiesiacOdliczeniaVAT(TFilterHost* browser);
};

// "Kolumna" / "Rodzaj zapisu" / "Rodzaj przychodu" (102): the ledger columns of the working
// year's template, the rental kinds or the flat-rate rates, by the company's kind of records.
class TFCZapisKolumna : public TFCEntryValues
{
public:
    // browserKind: 12 the business events (one column "kolumna"), 170 the lists keeping "WK_".
    explicit TFCZapisKolumna(TFilterHost* browser, int browserKind = 8);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;

private:
    int m_browserKind;
};

// "Import dokumentów" (749): the imports of documents into the current company, read once with the
// list, oldest first, captioned by their moment ("05-03-2026 14:20:00 ") and description; an
// import selects the entries it brought (column holds the entry's import id).
class TFCImportTransakcja : public TFCEntryValues
{
public:
    TFCImportTransakcja(TFilterHost* browser, const QString& column);
    // The caption of an import made at moment (ISO text) with description.
    static QString ImportCaption(const QString& moment, const QString& description);
};

// "Samochód" (718): the current company's cars by make and registration, read at every fill so a
// car added since shows up; a car selects the entries that name it.
class TFCJakiSamochod : public TFCEntryValues
{
public:
    explicit TFCJakiSamochod(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
};

// "Firmy" (407): the active companies this program keeps, by name. In the events of every company
// (kind 134) a company selects its events; in the other lists the rows that name the company as
// "UdzialowiecFirma = 1 and ID_Udzialowca".
class TFCDFirmy : public TFCEntryValues
{
public:
    TFCDFirmy(TFilterHost* browser, int browserKind);
    // Read at every fill, so a company added since shows up.
    std::vector<TEntryFilterValue> Nodes() override;
};

// "Stawki VAT" (125): the active Polish rates in the table's order; a rate selects the events
// whose "stawka_Vat" is its short name (23 for "23 %").
class TFCStawkiVAT : public TFCEntryValues
{
public:
    explicit TFCStawkiVAT(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
};

// "Przychód-Rozchód" (112).
class TFCPR : public TFCEntryValues
{
public:
    explicit TFCPR(TFilterHost* browser);
};

// "Stan Rozliczenia" (111): judged by the remainder in the entry's own currency; the due day
// itself is not overdue.
class TFCRozliczenie : public TFCEntryValues
{
public:
    explicit TFCRozliczenie(TFilterHost* browser);
};

// "Art 24d" (127): purchases excluded from art. 24d, those under it, and of these the ones that
// need an art. 24d change of their costs at the end of the accounting month and the ones whose
// change there is made. Evaluated when the list is filtered, so it follows the month.
class TFCArt24D : public TFCEntryValues
{
public:
    explicit TFCArt24D(TFilterHost* browser);
};

// "Zawieszenie dzialalnosci" (795): whether the entry's date lies in a suspension of the
// company.
class TFCZawieszenieDzialalnosci : public TFCEntryValues
{
public:
    explicit TFCZawieszenieDzialalnosci(TFilterHost* browser);
};

// A flag whose "Tak" selects the rows where it is not set ("Z przeniesienia" over "Renumeruj").
class TFCZPrzeniesienia : public TFCEntryValues
{
public:
    TFCZPrzeniesienia(TFilterHost* browser, const QString& column, const QString& caption, int id, int mode);
};

// "Kategoria" (104): one sub-item per active category of the company; the category's node and
// each classification below it select the entries classified so.
class TFCZapisKlasyfikacja : public TFilterComponent
{
public:
    // flatRateLedger: the ledger list of a flat-rate company (its rows come from the view).
    TFCZapisKlasyfikacja(TFilterHost* browser, bool flatRateLedger = false);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillMenu(QAction* menuItem) override;
    int SelectValue(int currentId, QString& text) override;

private:
    QString m_idColumn;
};

// "Kwota zapisu" (106): custom-filter lines only; the typed amount, a dot or a comma as its
// separator.
class TFCZapisKwota : public TFilterComponent
{
public:
    explicit TFCZapisKwota(TFilterHost* browser);
    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override;
};

// "Opis zdarzenia" (110): the typed description, or one taken from a business event.
class TFCZapisOpis : public TFCText
{
public:
    explicit TFCZapisOpis(TFilterHost* browser);
    int SelectValue(int currentId, QString& text) override;
};

// "Licz VAT" (120): whether every VAT amount is its net amount at the rate.
class TFCNieLiczVAT : public TFCEntryValues
{
public:
    explicit TFCNieLiczVAT(TFilterHost* browser);
    // 1 ("Tak"): every rate agrees; any other value: some rate differs.
    static QString Condition(int value);
};

// "Zaliczka, dokument końcowy" (122).
class TFCZaliczka : public TFCEntryValues
{
public:
    explicit TFCZaliczka(TFilterHost* browser);
};

// "Kraj kontrahenta (tylko użyte)" (733): the countries of the company's entries.
class TFCKodKraju : public TFCEntryValues
{
public:
    explicit TFCKodKraju(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// The EU VAT rates of the distance sales, grouped by the member state: "Stawki VAT transakcji
// IOSS/OSS (wszystkie)" (737) offers every rate, "... (użyte)" (738) those the company's entries
// were taxed at. A rate selects the rows taxed at it; a member state's node the rows taxed at any
// of its rates below it. The column holds the rate's id (ID_STAWKI_VAT_UE unless given).
class TFCStawkaVAT_UE : public TFCEntryValues
{
public:
    explicit TFCStawkaVAT_UE(TFilterHost* browser, const QString& column = {});
    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;

protected:
    TFCStawkaVAT_UE(TFilterHost* browser, const QString& column, const QString& caption, int id, bool used);

private:
    QString m_column;
    bool m_used = false;
};

class TFCStawkaVAT_UE_Used : public TFCStawkaVAT_UE
{
public:
    explicit TFCStawkaVAT_UE_Used(TFilterHost* browser, const QString& column = {});
};

// A country column of the distance sales: the member states but "EU" and "GB" in the tree, every
// country among the custom filter's choices, then "--: Brak" (no country). A country's value is
// its code as TFCKodKrajuKontrahenta numbers it.
class TFCKrajUE : public TFCEntryValues
{
public:
    TFCKrajUE(TFilterHost* browser, const QString& caption, int id, const QString& column);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// "Kraj konsumpcji" (741): the member state of the rate the sale was taxed at.
class TFCKrajKonsumpcji : public TFCKrajUE
{
public:
    explicit TFCKrajKonsumpcji(TFilterHost* browser, const QString& column = QStringLiteral("KRAJ_KONSUMPCJI"));
};

// "Kraj rozp. wysyłki" (740): where the dispatch started.
class TFCKrajRozpWysylki : public TFCKrajUE
{
public:
    explicit TFCKrajRozpWysylki(TFilterHost* browser, const QString& column = QStringLiteral("KRAJ_ROZP_WYS"));
};

// "Typ OSS/IOSS" (739).
class TFCZapisTypVAT_UE : public TFCEntryValues
{
public:
    explicit TFCZapisTypVAT_UE(TFilterHost* browser);
};

// "Rodzaj przychodu" (746): the nine flat-rate rates of the working year.
class TFCZapisStawkaRC : public TFCEntryValues
{
public:
    explicit TFCZapisStawkaRC(TFilterHost* browser);
};

// "Kolumna" (760) of the cash-basis ledger: its columns as numbered up to 2025 (the values), captioned
// in the numbering of the accounting year, decided at every fill. A column selects the positions
// whose KOLUMNY_2 holds its two-digit number as a whole item of the list.
class TFCXKolumna : public TFCEntryValues
{
public:
    explicit TFCXKolumna(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// "Faktury" (728): invoices to receipts.
class TFCFakturaDoParagonu : public TFCEntryValues
{
public:
    explicit TFCFakturaDoParagonu(TFilterHost* browser);
};

// "KSeF: źródło danych" (783).
class TFCKSeFZrodloDanych : public TFCEntryValues
{
public:
    TFCKSeFZrodloDanych(TFilterHost* browser, const QString& column);
};

// "KSeF: status" (784): status * 65536 + key status.
class TFCKSeFStatus : public TFCEntryValues
{
public:
    TFCKSeFStatus(TFilterHost* browser, const QString& column);
};

// "KSeF: tryb" (785).
class TFCKSeFTryb : public TFCEntryValues
{
public:
    TFCKSeFTryb(TFilterHost* browser, const QString& column);
};

// The KSeF components of a list of entries, in the order both the ledger and the VAT register
// lists show them: the sending and confirmation days with their periods, source, status and
// mode, and the adding day with its periods. listKind is the owning list's kind
// (the periods follow it).
void DodajFiltryKSeF(TFilterHost* browser, int listKind, QList<TFilterComponent*>& components);

// The components of the tax-order cases list, each over the column the list passes: the case's
// type "Typ" (763) and kind "Rodzaj" (764), only those the cases of this program use; its status
// "Status" (765), active or not; its remaining-days state "Status pozostałych dni" (775), which
// keeps the states up to the chosen one; and its sending state "Wysłano" (776). The value lists
// are read once, when the list opens; a statement that fails leaves its component without values.
class TFCFXTyp : public TFCEntryValues
{
public:
    TFCFXTyp(TFilterHost* browser, const QString& column);
};

class TFCFXSprawa : public TFCEntryValues
{
public:
    TFCFXSprawa(TFilterHost* browser, const QString& column);
};

class TFCFXStatus : public TFCEntryValues
{
public:
    TFCFXStatus(TFilterHost* browser, const QString& column);
};

class TFCFXStatusPozostaloDni : public TFCEntryValues
{
public:
    TFCFXStatusPozostaloDni(TFilterHost* browser, const QString& column);
};

class TFCFXStatusWyslano : public TFCEntryValues
{
public:
    TFCFXStatusWyslano(TFilterHost* browser, const QString& column);
};
