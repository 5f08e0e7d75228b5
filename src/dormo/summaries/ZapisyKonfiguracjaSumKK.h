#pragma once
// The summing of a range of entries by categories and classifications: two trees, layout 1 with
// the record's fixed rows (the ledger's columns) and the categories and classifications of each
// below it, layout 2 with the categories and classifications as rows and the record's columns as
// columns. The ledger is summed here (ZapisyKonfiguracjaSumKKKsiega.cpp); the other kinds of
// records say they are not available yet.
//
// A caller creates the window and calls ShowMe once; it sums the range as it shows.

#include <array>

#include <QDate>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include "dormo/framework/Formatka.h"
#include "dormo/framework/THT.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;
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
    RolaDanych = THT::RolaDanych // a TDaneWezla, or nothing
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
    void SumujKsiegeKK(const QDate& doDnia, const QDate& od);
    void WypelnijKolumneKsiegi(const QList<TDaneWezla>& list, QTreeWidget* tree, int tag);
    int IndeksKolumnyKsiegi(int tag) const;
    void WypelnijUklad2Ksiegi(int index, QTreeWidget* tree);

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
    bool m_shown = false;
    // The ledger template of the working year as the window opened (WersjaWzoruKPiR).
    int m_wersjaWzoru = 0;
    // The places in ListaWezlow of the classifications hanging directly under each row's Id.
    QHash<int, QList<int>> m_dzieci;
};
