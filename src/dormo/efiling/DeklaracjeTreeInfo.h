#pragma once
// The groups of a filing batch before it runs: the declarations that will be processed and those
// that cannot be, each group with its reason, which a click on its "Info" cell explains. "OK"
// goes on with the declarations that can be processed, "Anuluj" stops the batch.

#include <QStringList>

#include "dormo/framework/Formatka.h"
#include "platform/db/Cursor.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TFDeklaracjeTreeInfo : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFDeklaracjeTreeInfo(QWidget* owner = nullptr);

    // 0 signing, 1 sending, 2 receipt retrieval: which explanations the groups have.
    int Tryb = 0;
    QLabel* lbKomunikat;
    QTreeWidget* Drzewo;

    // Builds the tree: rows keyed by ID under their ParentID, the top level under "0"; the
    // columns the batch needs but the user does not are left out.
    void UstawDane(const dormo::db::RowSet& rows);
    // A click on the cell of the node: in the "Info" column the explanation of its group.
    void DrzewoClick(QTreeWidgetItem* node, int column);

    // The explanation of a group code for the mode; empty for a code the mode has none for.
    static QString Wyjasnienie(int tryb, const QString& kod);
    // The columns of the rows that are not shown.
    static const QStringList& UkryteKolumny();

private:
    QStringList m_fields; // the row column shown in each tree column
};
