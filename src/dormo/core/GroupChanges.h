#pragma once
// How a list hands its marked rows to the group-change dialog, a window of a later layer: the
// dialog's layer installs the runner; until it does, the lists say the function is not there yet.

#include <functional>

#include <QString>

#include "platform/vcl/DateTime.h"

class QWidget;

struct TZmianyGrupoweWywolanie
{
    // 0 entries of the ledger and the VAT registers, 1 contractors, 2 contract bills, 3 payroll
    // lists, 4 internal-document items.
    int Page = 0;
    // The marked keys as the list gives them: comma-separated, with or without parentheses.
    QString Selection;
    // The ledger list's entries are of more than one VAT kind.
    bool MixedVatKinds = false;
    // The transaction-code frame's direction and the date at which it offers codes.
    int Kierunek = 0;
    TDateTime DataKodow;
};

using TZmianyGrupoweRunner = std::function<void(QWidget* owner, const TZmianyGrupoweWywolanie& call)>;
void SetZmianyGrupoweRunner(TZmianyGrupoweRunner runner);
// Runs the dialog modally; false (nothing run) while no dialog is installed.
bool RunZmianyGrupowe(QWidget* owner, const TZmianyGrupoweWywolanie& call);

class TWFDBGrid;
// A list's "O&peracje" on its marked rows: without marks it only informs; otherwise the dialog
// opens on the page with the marked keys, then the user may drop the marks and the open lists of
// the kind read their rows again.
void ZmianyGrupoweZaznaczonych(QWidget* owner, TWFDBGrid* grid, int page, int kind);
