#pragma once
// "Drzewo Rejestrów": the company's VAT registers as a tree by VAT-7 link, kind of documents,
// deduction mode and what the entries become in the records. Every final group should hold
// exactly one register: a group with several shows them highlighted, an empty one "Uzupełnij!".
// The list of registers opens it, and so does the declaration that finds the configuration
// incomplete (ZapytajODrzewoRejestrow).

#include <vector>

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TADOConnection;

struct TRejestr
{
    QString Nazwa;
    int WariantVAT7 = 0;
    int RodzajDokumentu = 0;
    int PrzeniesienieZapisu = 0;
    int TrybOdliczenia = 0;
};

struct TRegisterTreeNode
{
    QString Text;
    bool Bold = false;
    bool Several = false; // a register of a group of more than one
    bool Missing = false; // an empty group
    int Image = 1;        // 1 group, 0 register, 2 missing register
    std::vector<TRegisterTreeNode> Children;
};

// The company's registers in the tree's order (VAT-7 link, name, id).
QList<TRejestr> ReadCompanyRegisters(TADOConnection& connection, int company);
// The roots of variants 1 to 5 with their groups; registers of variant 0 stay out.
std::vector<TRegisterTreeNode> BuildRegisterTree(const QList<TRejestr>& registers, int recordKind);
// Whether every final group holds exactly one register.
bool RegisterTreeComplete(const std::vector<TRegisterTreeNode>& roots);

class TFRejestryTree : public QDialog
{
    Q_OBJECT
public:
    explicit TFRejestryTree(QWidget* owner = nullptr);
    ~TFRejestryTree() override;

    QTreeWidget* FT;
    QPushButton* BClose;
    QList<TRejestr> Rejestry;

    // Builds the tree anew from the company's registers (also what the list calls to rebuild).
    void FormShow();
    // Shows the window in the main window's work area.
    void ShowWindow();

public Q_SLOTS:
    void BCloseClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addNodes(QTreeWidgetItem* parent, const std::vector<TRegisterTreeNode>& nodes);
};

// For the VAT declaration that found the configuration incomplete: asks whether to look at the
// tree and shows it on "Tak".
void ZapytajODrzewoRejestrow();
