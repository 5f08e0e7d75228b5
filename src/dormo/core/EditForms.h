#pragma once
// The edit-form factory: the one place that knows which record editor belongs to which object
// type. The record operations of the data module call ShowEditForm with a type and a mode; it
// picks the editor class and runs it through the runner that the editor's subsystem registered
// under the class name (the editors live in later layers than this one). A runner creates its
// editor, stores it in the editor's global (FFirma for TFFirma), makes its linked-documents and
// OK buttons visible as the type and the user's rights say, runs the edit-form protocol and
// returns what that returns: the saved record's id as text, or an empty text.

#include <functional>

#include <QList>
#include <QDate>
#include <QString>
#include <QStringList>

class QObject;
class TADOCommand;

struct TEditFormCall
{
    QObject* owner = nullptr;
    int type = 0;
    int mode = 1; // 1 add, 2 edit
    TADOCommand* command = nullptr;
    bool prepare = false;
    int& navigation;
    int& recall;
    // The entry editor's car (types 8, 143, 103): 0 none.
    int car = 0;
};

using TEditFormRunner = std::function<QString(TEditFormCall& call)>;

// Registers the runner of an editor class ("TFUwagi"); the long-lived entry editor registers as
// "FZapisKPVat". A later registration replaces an earlier one; an empty runner removes it.
void RegisterEditForm(const QString& className, TEditFormRunner runner);
bool IsEditFormRegistered(const QString& className);
// The editor classes registered so far, sorted.
QStringList RegisteredEditForms();

// The editor class of a type as the factory's table gives it (for types 8, 102, 103 and 143 the
// one chosen when no special case applies); empty for a type without an editor.
QString EditFormClassOf(int type);

// Adds the named parameter "IDRodzajuDokumentu" and runs the type's editor; an empty text when
// the type has no editor (or its subsystem registered none) or nothing was saved.
QString ShowEditForm(QObject* owner, int type, int mode, TADOCommand* command, bool prepare, int& navigation,
                     int& recall);

// Whether the signed-in user may edit records of the type (the rights module installs the
// check; until then every type may be edited). The runners use it in edit mode for the OK button.
void SetObjectEditCheck(std::function<bool(int type)> check);
bool CanEditObjectTypeNow(int type);

// The pending positions of the next internal document: posting operations of other subsystems
// fill the list before they add an internal document; its editor turns them into positions.
// The items belong to the operations that fill the list.
struct TPozycjeOpis
{
    QString Opis;
    double Kwota = 0.0;
    int IdZapisu = 0;
    int TypObiektuPowiazanego = 0;
    int IdObiektuPowiazanego = 0;
    int Dodatkowe = 0;
};
QList<TPozycjeOpis*>& PozycjeDowoduWewnetrznego();

// How the next internal document is prepared and what its editor hands to its item form: one
// state for the process, reset with the program.
struct TDowodWewnetrznyStan
{
    int DWIdZrodla = 1;
    int DWIdZdarzenia = 0;
    bool DWOpisPozycji = false;
    bool DWZaksieguj = false;
    QString DWOpis1;
    QDate DWData;
    int DWRodzajDokumentu = 0;
    int DWIdDokumentu = 0;
};
TDowodWewnetrznyStan& DowodWewnetrznyStan();
