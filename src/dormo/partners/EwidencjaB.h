#pragma once
// A partner's deduction registers ("Ewidencje", items of kind 28): the tree of the registers that
// fit the partner's income-tax method and the year, and the items of the register chosen in it.
// List mode is a child window of the main window; single-register mode shows one register alone,
// modally, for the declaration form that asks for it.

#include <QList>
#include <QString>

#include "dormo/framework/Browser.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TADOConnection;
class TFrWlasciwosciObiektu;

// One node of a register tree: its level (0 the root), text (with the red markup
// "<color=clRed>…" of the newer trees), register id (-1 for a heading) and tag.
struct TWezelEwidencji
{
    int Poziom;
    const char* Tekst;
    int IdEwidencji;
    int Tag;
};

struct TDrzewoEwidencji
{
    const char* Nazwa;
    QList<TWezelEwidencji> Wezly;
};

// The eight trees, by name ("ProTree2007" …); null for another name.
const TDrzewoEwidencji* DrzewoEwidencji(const QString& name);

// What decides the tree of the partner's registers.
struct TWyborDrzewa
{
    int Rok = 0;
    int Miesiac = 0;
    int Sposob = 0;         // income-tax method: 0 none, 1 general rules, 2 flat rate
    bool Liniowy = false;   // linear tax in the year
    bool XL_XS = false;     // the 2022 switch of the linear tax to the scale
    bool Liniowy2004 = false;
    QList<int> Typy2004;    // the partner's declaration template types among 1 and 9, in 2004
    int OstatniRok = 0;     // the last year the trees serve
};
// The name of the tree, empty when none applies.
QString WybierzDrzewo(const TWyborDrzewa& wybor);
// The last year the trees serve: the year after the current one.
int OstatniRokEwidencji();

// The years of the partner's taxation rows (of the method, any method for 0), in order.
QList<int> KP_LataDanegoOpodatkowania(TADOConnection& connection, int idUdzialowca, int sposob);

// The register of the item being added or edited.
extern int IdEwidencjiBiezacej;

class TFEwidencjaB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFEwidencjaB(QWidget* owner = nullptr);

    static constexpr int Kind = 28;

    QTreeWidget* ProTree;
    QSplitter* Splitter;
    QLabel* LOpis;
    // The properties of the current item, beside the list, while "Właściwości" is down.
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;

    // -1: list mode; a register id: that register alone, modally. False when no tree or no such
    // register (the user was told, and the window is to be dropped).
    bool PokazEwidencje(int idEwidencji);
    bool Zmieniono = false;
    QString Drzewo() const { return m_tree; }
    int IdEwidencji() const { return m_register; }
    // Selects the node of the register (hidden nodes included); false when the tree has none.
    bool WybierzEwidencje(int idEwidencji);

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void ProTreeChanging(QTreeWidgetItem* item);
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TWyborDrzewa wybor() const;
    void buildTree(const TDrzewoEwidencji& tree);

    QString m_tree;
    int m_register = -1;
    int m_method = 0;
    int m_partner = 0;
    bool m_single = false;
};

// The properties panel's filling of a register item (object type 28): the register, the item's
// own description, the partner and the item's dates and amount.
void ShowPitRegisterItem(TFrWlasciwosciObiektu& panel, int id);

void RegisterDeductionRegisters();
