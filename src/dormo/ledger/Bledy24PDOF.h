#pragma once
// "Rozbieżności w zapisach związane z art 24d PDOF": the discrepancies the art. 24d write-offs can
// leave (write-off entries without their internal document, documents not posted or naming
// entries that are gone, amounts that differ), each with its recommended repair for the user to
// accept. The accepted repairs run in one transaction, each after the right and the period lock
// of its company, with the history of what they delete or change.

#include <vector>

#include <QDate>

#include "database/procedures/Art24d.h"

#include "dormo/framework/Formatka.h"

class QPushButton;
class QTextEdit;
class QTreeWidget;

class TFBledy24PDOF : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFBledy24PDOF(QWidget* owner = nullptr);

    QTreeWidget* FT2;
    QTextEdit* reLegenda;
    QPushButton* btUruchom;

    // The company (0: every company given to the user) and the date of the check.
    int CompanyId = 0;
    QDate Date;
    // Set by RunCheck when nothing was found (it has said so).
    bool NothingFound = false;

    void RunCheck();
    void btUruchomClick();

    // The description of a kind in the tree and the repair it recommends (0 none).
    static QString KindDescription(int punkt);
    static int RepairAction(int punkt);

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void repair(int id, int action, int company);

    // The rows each company's row of the tree shows (its own first), in the tree's order: a
    // company whose rows a new run finds the same keeps its row of the tree.
    std::vector<std::vector<dormo::database::TBlad24d>> m_shown;
};

namespace Dormos {
// Runs the check and shows the window when it found anything (the ledger's command and the main
// menu's); companyId 0 checks every company given to the user as of today.
void SkontrolujZapisy24d(QWidget* owner, int companyId, const QDate& date);
// Registers the main menu's "Kontrola zapisów z uwagi na art.24d PDOF".
void RegisterArt24dCheckWindow();
} // namespace Dormos
