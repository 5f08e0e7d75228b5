#pragma once
// How a list hands its marked rows to the group-change dialog, a window of a later layer: the
// dialog's layer installs the runner; until it does, the lists say the function is not there yet.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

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
// opens on the page with the marked keys (or the keys selectionOf gives for them), then the user
// may drop the marks and the open lists of the kinds read their rows again.
void ZmianyGrupoweZaznaczonych(QWidget* owner, TWFDBGrid* grid, int page, int kind,
                               const std::function<QString(const QStringList&)>& selectionOf = {},
                               const QList<int>& alsoRefreshed = {});

// The quick changes of one field of the entries marked in the ledger's or a VAT register's list:
// the remark, the transaction codes, the country code of the NIP number. Their dialogs belong to a
// later layer, which installs the runner.
enum class TSzybkaZmiana
{
    Uwagi,
    KodyTransakcji,
    KodKraju
};

struct TSzybkaZmianaWywolanie
{
    TSzybkaZmiana Rodzaj = TSzybkaZmiana::Uwagi;
    // The marked keys, parenthesised.
    QString Selection;
    // Opened from a VAT register's list: the remark is the VAT one.
    bool VatRemarks = false;
    // The class of the codes offered (1, 4 or 5) and the date they are offered at.
    int RodzajDokumentu = 0;
    TDateTime DataKodow;
};

using TSzybkaZmianaRunner = std::function<void(QWidget* owner, const TSzybkaZmianaWywolanie& call)>;
void SetSzybkaZmianaRunner(TSzybkaZmianaRunner runner);

// The list's command: refuses an empty marking, classifies the marked entries' VAT kinds for the
// codes (asking when the ledger's entries are of several), runs the dialog and lets the open lists
// of entries read their rows again.
void SzybkaZmianaZaznaczonych(QWidget* owner, TWFDBGrid* grid, TSzybkaZmiana rodzaj, bool fromVatRegister);

class QMenu;
// Puts the three quick changes into the list's operations menu; run wraps each command as the
// list runs its handlers.
void DodajSzybkieZmiany(QMenu* menu, QWidget* owner, TWFDBGrid* grid, bool fromVatRegister,
                        const std::function<void(const std::function<void()>&)>& run);
