#pragma once
// A small list with its own add, edit and delete buttons, embedded in another window (the users
// and the groups of the users window). It keeps no logic of its own for the records: each
// button runs the data module's generic record operation for the frame's kind on its grid, so
// the frame adds, edits and deletes through the same edit forms, right checks and
// transactions as a list window. Owners set the kind and the dataset's statement after
// creation and may connect handlers of their own to the buttons in place of the frame's.

#include <initializer_list>
#include <utility>

#include <QWidget>

class QLabel;
class QPushButton;
class TADOCommand;
class TWFADODataSet;
class TWFDBGrid;

// Ins, F2 and Del (or whatever keys the labels beside the buttons show) press the buttons of a
// list inside a form while the focus is within the scope; a button that is hidden or greyed out
// stays unpressed.
void BindListKeys(QWidget* scope, std::initializer_list<std::pair<Qt::Key, QPushButton*>> keys);

// Greys out the edit and delete buttons of a list inside a form while its grid has no rows, so
// neither runs on a row that is not there.
void EnableWithRows(TWFDBGrid* grid, std::initializer_list<QPushButton*> buttons);

class TFrBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit TFrBrowser(QWidget* owner = nullptr, bool connectButtons = true);

    QWidget* PanelDn;
    QPushButton* BInsert; // "&Dodaj"
    QPushButton* BUpdate; // "&Popraw"
    QPushButton* BDel;    // "&Usuń"
    QLabel* LInsert;      // "Ins"
    QLabel* LUpdate;      // "F2"
    QLabel* LDel;         // "Del"
    QLabel* LEsc;         // "Esc"
    TWFDBGrid* DBGrid;
    TWFADODataSet* BrowseDataSet;

    // The object type the frame lists; selects the rights, edit form and table.
    int Kind = 0;
    // The command the operations run on; null: the data module's operations use their own.
    TADOCommand* Command = nullptr;
    bool TransactionFlag = false;
    bool UseTransactionVariants = false;
    // Whether the last add, edit or delete changed data.
    bool Modified = false;

    // Reads the rows again (the first time: the layout and the first page).
    void Refresh();

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void DBGridDblClick();
    virtual void DBGridHaveRows();
    virtual void DBGridDontHaveRows();
};
