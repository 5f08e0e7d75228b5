#pragma once
// Categories and classification trees of a company and the links of records to them. Every
// writer keeps these rules: a record linked to a classification is linked to its ancestors too,
// and has one marker row (minus the category id) for each category it has a link in, and none
// for another. The functions run on the caller's connection, each in one transaction of its own
// (a savepoint inside the caller's), so a failure keeps nothing half-done.

#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The link table of a record kind: "KP_klasyfikacja_zapisu" (ledger and register entries, sales
// statements; also for an empty name) or "KP_klasyfikacja_zdarzenia" (business events). Any other
// name raises EADOError: the name goes into statement text.
QString ClassificationLinkTable(const QString& name);

// The links of an entry not saved yet: they name its id, whose KP_ZAPIS row does not exist before
// the save, so they wait in a table of this session ("KP_klasyfikacja_nowego_zapisu", also taken
// by ClassificationLinkTable). Prepare creates it when needed, clears the entry's rows and returns
// its name; Move, in the save's transaction once the row exists, moves them to the entry.
QString PrepareNewEntryLinks(TADOConnection& connection, int entry);
void MoveNewEntryLinks(TADOConnection& connection, int entry);

// The classification with every classification under it, parents before their children.
QList<int> ClassificationSubtree(TADOConnection& connection, int id);

// Whether entries (KP_ZAPIS rows) and business events link to any of the values (classification
// ids, or minus category ids for the markers).
struct ClassificationUse
{
    bool entries = false;
    bool events = false;
};
ClassificationUse UseOfClassifications(TADOConnection& connection, const QList<int>& values);

// Deletes the classifications with their subtrees and every link to them; a record left with no
// link in a category loses that category's marker.
void DeleteClassifications(TADOConnection& connection, const QList<int>& ids);

// Removes the trees of the categories and every link and marker naming them (the category rows
// are the caller's to delete, in the same transaction).
void DeleteCategoryContents(TADOConnection& connection, const QList<int>& categories);

// KP_KopiujKlasyfikacje: a copy of the category (its id or minus it) with its whole tree, under
// new ids, in the company; returns the new category's id.
int CopyCategory(TADOConnection& connection, int category, int company);

// KP_KopiujKlasyfikacjeDoZapisu: gives the record the links and markers of the parent document
// that it does not have yet.
void CopyRecordClassifications(TADOConnection& connection, int parent, int record);

// The record's classifications in the category become exactly the given ones (with the marker
// when there is any); the ancestors are the caller's to include.
void SetRecordClassifications(TADOConnection& connection, const QString& linkTable, int record, int category,
                              const QList<int>& classifications);

// The classifications of many entries at once, category by category, all in one transaction:
// in each category the entries get exactly the checked classifications, except that their links
// to the mixed ones (held by some of the entries) stay as they are; each entry then has the
// category's marker exactly when it has a link in the category.
struct EntryCategoryChoice
{
    int category = 0;
    QList<int> checked;
};
void AssignEntryClassifications(TADOConnection& connection, const QList<int>& entries,
                                const QList<EntryCategoryChoice>& categories, const QList<int>& mixed);

// The names of the company's categories (any, active or not) that equal a name of one of the
// given categories, in name order.
QStringList ClashingCategoryNames(TADOConnection& connection, int company, const QList<int>& categories);

// Switches the categories on or off in one statement.
void SetCategoriesActive(TADOConnection& connection, const QList<int>& categories, bool active);

void RegisterClassificationProcedures();

} // namespace dormo::database
