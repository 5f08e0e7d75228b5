#pragma once
// The summing of a range of entries by categories and classifications: two trees, layout 1 with
// the record's fixed rows (the ledger's columns) and the categories and classifications of each
// below it, layout 2 with the categories and classifications as rows and the record's columns as
// columns. The ledger (ZapisyKonfiguracjaSumKKKsiega.cpp), the VAT sales registers
// (ZapisyKonfiguracjaSumKKSprzedaz.cpp), the flat-rate and rental registers
// (ZapisyKonfiguracjaSumKKEwidencje.cpp) and a register's VAT due and input
// (ZapisyKonfiguracjaSumKKVAT.cpp, layout 1 only) are summed here and printed
// (ZapisyKonfiguracjaSumKKDruk.cpp).
//
// A caller creates the window and calls ShowMe once; it sums the range as it shows.

#include <array>
#include <functional>
#include <vector>

#include <QDate>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include "dormo/framework/Formatka.h"
#include "dormo/framework/THT.h"
#include "platform/db/Cursor.h"

class QAction;
class TADOConnection;
class TFWyniki;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// One row of a summing procedure, and the data of a tree node (a copy of it).
struct TDaneWezla
{
    int Id = 0;        // 0 the total row, negative a category (group), positive a classification
    int Korekta = 0;
    int IdKorzenia = 0;
    int IdGrupy = 0;
    int OdliczenieVAT = 0;
    QString Nazwa;
    std::array<double, 33> Kwoty{};
};
Q_DECLARE_METATYPE(TDaneWezla)

// A node's state, unique tag and data live in the item's roles (those of the tree helpers).
enum TRolaWezla
{
    RolaStanu = THT::RolaStanu,  // 2 printed, 1 not printed
    RolaTagu = THT::RolaTagu,    // the creation order of the node in its tree, counted from 0
    RolaDanych = THT::RolaDanych, // a TDaneWezla, or nothing
    RolaSzkieletu = Qt::UserRole + 20, // a row of the mode's fixed skeleton: never emptied away
    RolaSekcji = Qt::UserRole + 21     // of a VAT skeleton row: 0 in the documents, 1 in the corrections
};

class TFZapisyKonfiguracjaSumKK : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFZapisyKonfiguracjaSumKK(QWidget* owner = nullptr);

    // 0 ledger, 1 VAT sales register, 2 flat-rate register, 3 rental register, 4 VAT due, 5 VAT input.
    int TrybSumowania = 0;
    int IdRejestru = 0;
    int WariantVAT7 = 0;
    QString NazwaRejestru;
    QList<TDaneWezla> ListaWezlow;
    // The total row (Id 0) of the last ledger summing; Id -1 none.
    TDaneWezla WezelSumy;
    bool MaWezelSumy = false;
    bool UkryteKategorie = false;
    bool WzorKPiR2008 = false;
    bool WzorKPiR2017 = false;

    QFrame* Panel2;
    QGroupBox* GVAT;
    QRadioButton* BNalezny;
    QRadioButton* BNaliczony;
    QGroupBox* GSumowanie;
    QDateEdit* EDataOd;
    QDateEdit* EDataDo;
    QGroupBox* rgJakieSumowac;
    QRadioButton* rgZaksiegowane;
    QRadioButton* rgNiezaksiegowane;
    QCheckBox* cbUzyjKolorow;
    QPushButton* BSumowanie;
    QPushButton* BDrukuj;
    QTabWidget* pcSumowania;
    QWidget* tsSprzedaz;
    QWidget* TabSheet2;
    QTreeWidget* FT;
    QTreeWidget* FT1;

    QMenu* pmMenuKsiega;
    QMenu* pmMenuKsiega01;
    QAction* NarastKsiega;
    QMenu* pmMenuRejestr;
    QMenu* pmMenuRejestr01;
    QMenu* pmMenuRyczalt;
    QMenu* pmMenuRyczalt01;
    QAction* NarastRyczalt;
    QMenu* pmMenuNajem;
    QMenu* pmMenuNajem01;
    QAction* NarastNajem;
    QMenu* pmMenuVatNalezny;
    QMenu* pmMenuVatNaliczony;

    // Running totals while a VAT tree is filled: one group of rate rows, and the documents' net
    // and VAT, the corrections' and both.
    double SumaNetto = 0;
    double SumaVAT = 0;
    std::array<double, 6> SumySprzedazy{};
    // The flat-rate and rental totals of the range and of the year to date.
    double SumaPrzychodu = 0;
    double SumaPrzychoduNarast = 0;
    double SumaPodatku = 0;
    double SumaPodatkuNarast = 0;
    double SumaRozchodu = 0;
    double SumaRozchoduNarast = 0;
    double SumaDochodu = 0;
    double SumaDochoduNarast = 0;
    // The VAT input totals: S0 … S14 net, S[i + 15] the VAT of S[i].
    std::array<double, 30> SumyNabyc{};

    // Sets the mode, the caption and the register (which may choose the mode), then shows the
    // window modally. Returns 0.
    int ShowMe(const QString& caption, int registerId, int mode);

    // "Sumuj": checks the range, releases the previous results and sums in the window's mode.
    void BSumowanieClick();
    void BDrukujClick();
    // Layout 2 of the ledger between the range and the year to date (the item's tag says which
    // the next click shows).
    void ZmianaZakresu(QAction* item);

    // The shared tree operations.
    void WyczyscDrzewo(QTreeWidget* tree, int level, QTreeWidgetItem* node = nullptr);
    void DodajPodkategorie(QTreeWidget* tree, const QList<TDaneWezla>& list, int column, QTreeWidgetItem* node);
    void DodajWezlyUkladu2(QTreeWidget* tree, const QList<TDaneWezla>& list, int correction, QTreeWidgetItem* node);
    // Level -1 expands everything; level L expands levels 0 … L−1 and collapses level L.
    void RozwinDoPoziomu(QTreeWidget* tree, int level, QTreeWidgetItem* node = nullptr);
    // Kind 1: no shown row of layout 1 on level 4, but the rate totals, is printed; kind 2: no
    // shown row of layout 1 on level 1 is printed; other kinds false.
    bool CzyUkryteKategorie(int kind) const;

    // Sign of the company: the buffer's entries carry the company's id with a minus sign.
    int IdFirmyZeZnakiem() const;

    // A new node under the parent (or at the top), state 2, with the next unique tag of its tree.
    static QTreeWidgetItem* DodajWezel(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text);
    static QTreeWidgetItem* WezelOTagu(QTreeWidget* tree, int tag);
    static void UstawStan(QTreeWidgetItem* node, int state);
    static int Stan(const QTreeWidgetItem* node);
    static int Tag(const QTreeWidgetItem* node);
    static bool MaDane(const QTreeWidgetItem* node);
    static TDaneWezla Dane(const QTreeWidgetItem* node);
    static void UstawDane(QTreeWidgetItem* node, const TDaneWezla& data);
    static int Poziom(const QTreeWidgetItem* node);
    // Whether the row hangs directly under the node whose data it is (the hanging rule).
    static bool WisiPod(const TDaneWezla& row, const TDaneWezla& parent);
    // Amount texts.
    static QString Kwota(double value);
    static QString Ilosc(double value);

    // Ledger mode.
    enum class TSzkieletKsiegi
    {
        Do2016,
        Od2016,
        Od2026
    };
    TSzkieletKsiegi SzkieletKsiegi() const;
    void BudujSzkieletKsiegi(const QDate& doDnia, const QDate& od);
    // Reads the range's rows (CzytajKsiegeKK) and fills both layouts from them (WypelnijKsiegeKK,
    // on the skeleton BudujSzkieletKsiegi built).
    void SumujKsiegeKK(const QDate& doDnia, const QDate& od);
    void CzytajKsiegeKK(const QDate& doDnia, const QDate& od);
    void WypelnijKsiegeKK();
    void WypelnijKolumneKsiegi(const QList<TDaneWezla>& list, QTreeWidget* tree, int tag);
    int IndeksKolumnyKsiegi(int tag) const;
    void WypelnijUklad2Ksiegi(int index, QTreeWidget* tree);

    // VAT sales register mode: ranges before 1 September 2005 …
    void BudujSzkieletSprzedazy2005(QTreeWidget* ft, QTreeWidget* ft1);
    void SumujSprzedazKK2005(QTreeWidget* tree, int company, const QDate& doDnia, const QDate& od, int registerId);
    void DodajKategorieStawki(const QList<TDaneWezla>& list, QTreeWidget* tree, QTreeWidgetItem* rate, int index);
    // … and from that day, by the rate variant of the range (-1 before May 2008, 1 after it, 0
    // across it).
    int WariantStawek() const;
    void BudujSzkieletSprzedazyTaxFree(QTreeWidget* ft, QTreeWidget* ft1);
    void SumujSprzedazKKTaxFree(QTreeWidget* tree, int company, int registerId, const QDate& od, const QDate& doDnia);
    // One rate row of layout 1 from its amount pair (vat -1: the row has no VAT).
    void WypelnijStawkeSprzedazy(QTreeWidgetItem* row, int net, int vat);
    // Fills both layouts of the skeleton built from the row sets of the sales procedures.
    void WypelnijSprzedaz(const std::vector<dormo::db::RowSet>& sets);
    // "Tylko stawki": the rates only, the tax-free rows still printed.
    void Tylkodostawek1Click();

    // Flat-rate register mode. Row k of layout 1 (and column k + 1 of layout 2) stands for one
    // rate slot of the working year.
    static int SlotWierszaRyczaltu(int k);
    double StawkaWierszaRyczaltu(int k) const;
    void BudujSzkieletRyczaltu(QTreeWidget* tree, const QDate& od, const QDate& doDnia);
    void SumujRyczaltKK(QTreeWidget* tree, int company, const QDate& od, const QDate& doDnia);
    void WypelnijStawkeRyczaltu(int k);
    void DodajKlasyfikacjeRyczaltu(int k, QTreeWidgetItem* node);
    void WypelnijSumyRyczaltu();
    void WypelnijUklad2Ryczaltu(int p, QTreeWidget* tree);
    void DodajWezlyUkladu2Ryczaltu(QTreeWidgetItem* node, int p);
    // Whether a flat-rate range may be summed in the working year (rates changed in 2021).
    bool ZakresRyczaltuDozwolony(const QDate& od, const QDate& doDnia) const;

    // Rental register mode.
    void BudujSzkieletNajmu(QTreeWidget* tree, const QDate& od, const QDate& doDnia);
    void SumujNajemKK(QTreeWidget* tree, int company, const QDate& od, const QDate& doDnia);
    void WypelnijPozycjeNajmu(int k);
    void DodajKlasyfikacjeNajmu(int k, QTreeWidgetItem* node);
    void WypelnijDochodNajmu();
    void WypelnijUklad2Najmu(int p, QTreeWidget* tree);
    void DodajWezlyUkladu2Najmu(QTreeWidgetItem* node, int p);

    // VAT due (mode 4) and VAT input (mode 5).
    void BudujSzkieletVATNaleznego(QTreeWidget* ft, QTreeWidget* ft1);
    void SumujVATNaleznyKK(QTreeWidget* tree, int company, int registerId, const QDate& od, const QDate& doDnia);
    void WypelnijPozycjeVATNaleznego(int k);
    void DodajKlasyfikacjeVATNaleznego(int k, QTreeWidgetItem* node);
    void WypelnijRazemVATNaleznego();
    void BudujSzkieletVATNaliczonego(QTreeWidget* ft, QTreeWidget* ft1);
    void DodajStawkiVATNaliczonego(QTreeWidgetItem* node, bool exempt);
    void SumujVATNaliczonyKK(QTreeWidget* tree, int company, int registerId, const QDate& od, const QDate& doDnia,
                             int variant);
    void WypelnijStawkeVATNaliczonego(int number);
    void DodajKlasyfikacjeVATNaliczonego(int correction, int kind, int net, int vat, QTreeWidgetItem* node);
    // The slot of SumyNabyc a node's total goes to, -1 none.
    static int PozycjaSumyVATNaliczonego(int number);
    void WypelnijSumyVATNaliczonego();
    // The node of a VAT tree by its number (the numbers of the skeleton), or nullptr.
    QTreeWidgetItem* WezelVAT(int number) const;

    // The printouts into the results window.
    void DrukujNaglowek(QTextEdit* report);
    void DrukujKsiege();
    void DrukujSprzedaz();
    void DrukujRyczalt();
    void DrukujNajem();
    void DrukujVAT();

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose(TCloseAction& action) override;

private:
    void FormShow();
    void ZwolnijWyniki();
    void UstawMenu(QTreeWidget* tree, QMenu* menu);
    // Colours and fonts of every node by its level.
    void ZastosujAtrybuty(QTreeWidget* tree);
    void ZastosujAtrybuty();
    // The ledger's derived rows from the total row.
    void WierszePochodneKsiegi();
    // The cells of a layout-2 row of the ledger.
    void wypelnijWierszUkladu2(QTreeWidgetItem* node, const TDaneWezla& row, int index);
    void hangUklad2(QTreeWidgetItem* node, const TDaneWezla& parent, int index);
    QString zakresDo(const QDate& od) const;
    // One branch of layout 1 (the documents, or the corrections).
    struct TGalazSprzedazy
    {
        int galaz = -1;         // tags of the branch, its taxed and its untaxed node
        int opodatkowana = -1;
        int nieopodatkowana = -1;
        QList<int> stawki;      // tags of the taxed rate rows, in filling order
        QList<int> zwolnione;   // tags of the untaxed rows
    };
    // The amount pair of a rate row, and whether its net counts in its group's total.
    struct TMiejsceStawki
    {
        int netto = 0;
        int vat = -1;
        bool liczNetto = true;
    };
    // Builds the skeleton row under the parent with its amount pair (netto -1: a heading).
    QTreeWidgetItem* wezelSzkieletu(QTreeWidgetItem* parent, const QString& text, int section, int net = -1,
                                    int vat = -1, bool countsNet = true);
    void wypelnijStawke(QTreeWidgetItem* row, int net, int vat, bool countsNet);
    void sumujSprzedaz(int company, int registerId, const QDate& od, const QDate& doDnia, bool taxFree);
    void przygotujUklad1Sprzedazy();
    // A layout-2 column of a VAT tree: caption, key and the place of its amount in Kwoty.
    struct TKolumnaSprzedazy
    {
        QString tytul;
        QString klucz;
        int indeks = 0;
    };
    void uklad2Sprzedazy(const QList<TKolumnaSprzedazy>& columns);
    void wypelnijWierszSprzedazy(QTreeWidgetItem* node, const TDaneWezla& row);
    std::array<TGalazSprzedazy, 2> m_galezie;
    QHash<int, TMiejsceStawki> m_miejscaStawek; // by the tag of a rate row
    bool m_wezlySprzedazy = false; // layout 1 draws as the VAT sales tree
    bool m_sprzedazTaxFree = true; // the rows come from the procedure from September 2005
    // Of the VAT rows in ListaWezlow, per section (0 documents, 1 corrections): the places of the
    // classifications hanging directly under each row's Id, so hanging them reads no other rows.
    std::array<QHash<int, QList<int>>, 2> m_podrzedne;
    bool m_maPodrzedne = false;
    // The places in list of the rows of the section that hang directly under the parent.
    QList<int> podrzedne(const QList<TDaneWezla>& list, const TDaneWezla& parent, int section) const;
    // The connection the summing procedures run on, and a column of their result by name;
    // either missing raises.
    static TADOConnection& PolaczenieSumowania();
    static int KolumnaWyniku(const dormo::db::RowSet& rows, const char* name);
    // Empties the results window and writes the head and the title of a printout.
    QTextEdit* poczatekWydruku(TFWyniki& results, const QString& title);
    // Reads the rows of a book's summing procedure (flat-rate or rental) into ListaWezlow.
    void wczytajWierszeEwidencji(const dormo::db::RowSet& rows, int amounts);
    QTreeWidgetItem* wezelRyczaltu(QTreeWidgetItem* parent, const QString& text);
    // The rows of a layout-2 tree of the flat-rate or rental mode.
    void wypelnijUklad2Ewidencji(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*, const TDaneWezla&)>& cells);
    void dodajWezlyUkladu2Ewidencji(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*, const TDaneWezla&)>& cells);
    // A copy of a row below the node in a layout-1 tree of the books, then its own children.
    void dodajKlasyfikacjeEwidencji(QTreeWidgetItem* node, int range, int yearToDate);
    QTreeWidgetItem* wezelVAT(QTreeWidgetItem* parent, const QString& text, int number);
    void wczytajWierszeVAT(const dormo::db::RowSet& rows, bool input);
    QHash<int, QTreeWidgetItem*> m_wezlyVAT;
    // Layout 1 draws its nodes above this level bold.
    int m_pogrubione = 1;
    // The amount pair of each VAT input rate row, by its number.
    QHash<int, std::pair<int, int>> m_paryVAT;
    bool m_shown = false;
    // The ledger template of the working year as the window opened (WersjaWzoruKPiR).
    int m_wersjaWzoru = 0;
    // The places in ListaWezlow of the classifications hanging directly under each row's Id.
    QHash<int, QList<int>> m_dzieci;
};
