#pragma once
// Object types (TypObiektu): one number per kind of record, which is also the browser kind,
// the row of KP_FORMS_BROWS with the kind's right code, the identifier counter and the history
// and status type. The registry says where a type's rows live; the noun table gives the words
// messages use for it.

#include <cstdint>
#include <functional>
#include <span>

#include <QChar>
#include <QString>

class QObject;

// One row of the registry.
struct bInfo
{
    int ID;
    // The table or view as written after "from", possibly followed by a blank and an alias.
    QString Tabela;
    // The key column as statements write it (with the alias when the table has one).
    QString Klucz;
    // The kind under which the document library files the type's documents; -1: none of its own.
    std::int8_t RodzajDokumentu;

    // The table's name without its alias, for the document library.
    QString TableName() const;
    // The table whose row an editor of the type locks: the table itself, or the table under a
    // view the type is read through.
    QString LockedTable() const;
};

// The registry, sorted by type; fixed for the program's life.
std::span<const bInfo> BrowserInfos();

// The type's row, or null; with report, a type without a row is named in a stop box.
const bInfo* FindBrowserInfo(int type, bool report);

// Whether an edit form of the type offers its linked documents: the type keeps them and a
// company or partner is open.
bool CanLinkDocuments(int type);

// The rights check of an operation on a type (suffix ".Dod", ".Edy", ".Usu" or empty); it
// raises EQuenta on refusal. The rights module installs it; until then nothing is refused.
using ObjectOperationCheck = std::function<void(int type, const QString& suffix, int mode)>;
void SetObjectOperationCheck(ObjectOperationCheck check);
void CheckObjectOperationText(int type, const QString& suffix, int mode);

// Kinds whose edit and delete first ask the record semaphore.
bool IsSemaphoreGuardedKind(int kind);
// Kinds edited without a row lock.
bool IsKindWithoutRowLock(int kind);
// Kinds whose add may start from a copy of the current row.
bool IsCopyOnAddKind(int kind);
// Whether the window is the partner's deduction-register browser.
bool IsDeductionRegisterBrowser(const QObject* window);
// The flag ZEST_SPRZED of the data module's active record (a sales summary).
bool IsSalesSummaryRow();

// The Polish noun of a type: case 'M' nominative, 'D' genitive, 'B' accusative; singular or
// plural. For a type of the table the gender ('M', 'Ż', 'N') goes to gender; any other type is
// a "rekord" and leaves gender as the caller set it. Another case letter gives an empty text.
QString GetObjectNoun(int type, QChar caseLetter, bool plural, QChar& gender);

// The help context of a window by its component name, compared without regard to case.
int GetFormHelpContext(const QString& componentName);
