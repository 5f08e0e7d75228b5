#pragma once
// "Kontrola i naprawa danych": the categories of the program's check context as a tree (each
// with the count of the user's selected functions and of the available ones), the functions of
// the chosen category with their selection, their status in the journal of the last run started
// here, the system mark, names and procedure names, and the description of the current one. A
// click on the selection cell selects or deselects a function for the user; "Wykonaj kontrolę"
// and "Wykonaj naprawę" run the user's selected functions of the context, or every function of
// the context when none is selected, and the errors of the run come in one box afterwards.

#include <functional>

#include <QList>
#include <QPair>

#include "dormo/framework/SimpleFormTemplate.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TADOConnection;

class TFKontrolaINaprawa : public TSimpleFormTemplate
{
    Q_OBJECT
public:
    // Raises EQuenta "Nie odnaleziono kontekstu kontroli!" when the database has no context of
    // the program.
    explicit TFKontrolaINaprawa(QWidget* owner = nullptr);
    ~TFKontrolaINaprawa() override;

    static constexpr int PrgKod = 3;

    QPushButton* KontrolaButton;
    QPushButton* NaprawaButton;
    QPushButton* ResetButton;
    QPushButton* ZaznaczWszystkieButton;
    QPushButton* OdznaczWszystkieButton;
    QPushButton* OdwrocZaznaczenieButton;
    QAction* KontrolaAction;
    QAction* NaprawaAction;
    QAction* ResetAction;
    QAction* ZaznaczWszystkieAction;
    QAction* OdznaczWszystkieAction;
    QAction* OdwrocZaznaczenieAction;
    QAction* NumerowanieAction;
    QAction* PusteKategorieAction;
    QCheckBox* NumerowanieCheckBox;
    QCheckBox* PusteKategorieCheckBox;
    QTreeWidget* TreeView;
    QAction* FiltrBladyAction;
    QAction* FiltrNieznaneAction;
    QAction* FiltrOkAction;
    QAction* FiltrZaznaczoneAction;
    QToolButton* FiltrBladyToolButton;
    QToolButton* FiltrNieznaneToolButton;
    QToolButton* FiltrOkToolButton;
    QToolButton* FiltrZaznaczoneToolButton;
    QLineEdit* WyszukajEdit;
    QTableWidget* DBGrid;
    QLabel* FunctionDescriptionLabel;

    // Grid columns.
    enum Column
    {
        ColZaznaczone,
        ColStatus,
        ColSysFunc,
        ColNazwa,
        ColNazwaProcedury,
        ColumnCount
    };

    int ContextId() const { return m_contextId; }
    int JournalId() const { return m_journalId; }
    int RootCategory() const { return m_rootCategory; }
    int CurrentCategory() const { return m_currentCategory; }
    int CurrentFunction() const { return m_currentFunction; }
    // The tree node of a category, null when the tree does not show it.
    QTreeWidgetItem* CategoryNode(int categoryId) const;

    void RefreshCategories(bool full);
    void RefreshFunctions(bool keep);
    void SetCurrentCategory(int id);
    // Selects (selected false) or deselects the function for the signed-in user.
    void ToggleFunctionSelection(int functionId, bool selected);
    // The click of a grid cell: on the selection cell it toggles the row's function.
    void DBGridCellClicked(int row, int column);
    void KontrolaINaprawaExecute(bool repair);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void TreeViewSelectedChanged();
    void DBGridChangeSelection();
    void LocateByName(const QString& fragment);
    // Selects, deselects or inverts the selection of every function listed.
    void SetListedSelection(int how);
    QString CategoryLabel(const QString& name, const QString& order, int selected, int available) const;
    void Guarded(const std::function<void()>& work);

    TADOConnection& m_db;
    bool m_ready = false;
    bool m_treeBusy = false;
    bool m_listBusy = false;
    bool m_selectionBusy = false;
    bool m_shown = false;
    bool m_running = false;
    QList<QPair<int, QTreeWidgetItem*>> m_categories;
    int m_journalId = 0;
    int m_contextId = 0;
    int m_rootCategory = -1;
    int m_currentCategory = -1;
    int m_currentFunction = -1;
};

void RegisterCheckWindow();
