#pragma once
// The one control in which categories and their classification trees are shown and edited: one
// category with its whole tree (the category form, the categories list's preview, the selection
// dialog), every active category with check boxes, or the classifications of one record. Writes
// go through the host's command, so they join the host's transaction; reads of a record's
// classifications too, so an open form shows the links it has not saved yet.

#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TADOCommand;
class TADOConnection;

class TFrKlasyfikacjeTree : public QFrame
{
    Q_OBJECT
public:
    explicit TFrKlasyfikacjeTree(QWidget* owner = nullptr);

    // Images of the nodes.
    enum
    {
        ActiveCategory = 0,
        ActiveClassification = 1,
        InactiveCategory = 2,
        InactiveClassification = 3,
    };
    // Check states: none, unchecked, checked, mixed.
    enum
    {
        NoCheck = 0,
        Unchecked = 1,
        Checked = 2,
        Mixed = 3,
    };

    QTreeWidget* ProTree;
    QTimer* tmKlasyfikacje;
    QLabel* stCzekaj;

    // Set by the host before it calls an operation.
    int IDGrupy = 0;
    TADOCommand* WriteCommand = nullptr;
    QPointer<QPushButton> UpdateButton;
    QPointer<QPushButton> DeleteButton;

    void ReloadTree();
    void NewTree();
    void AddClassification(const QString& name);
    void AddClassifications(const QString& names);
    void RenameSelected();
    void DeleteSelected();
    void LoadActiveCategories();
    void LoadForRecord(const QString& linkTable, int recordId);
    void LoadRecordClassifications();
    QTreeWidgetItem* FindNode(int value) const;
    // The question before a classification or a category that records use is deleted.
    static QString InUseQuestion(bool entries, bool events, bool category);

    // Whether nodes show their check boxes.
    void SetShowCheckBoxes(bool show);
    bool ShowCheckBoxes() const { return m_showChecks; }
    // Sorting of sibling nodes by text (on in the frame's own layout).
    void SetSorted(bool sorted);
    void SetBackground(int colour);

    // Node values.
    static int NodeData(const QTreeWidgetItem* node);
    static int NodeImage(const QTreeWidgetItem* node);
    static int NodeLevel(const QTreeWidgetItem* node);
    int NodeCheckState(const QTreeWidgetItem* node) const;
    void SetNodeCheckState(QTreeWidgetItem* node, int state);
    QTreeWidgetItem* Selected() const;
    void Select(QTreeWidgetItem* node);
    // Every node, depth first.
    QList<QTreeWidgetItem*> Nodes() const;

    QString LinkTable() const { return m_linkTable; }
    int RecordId() const { return m_recordId; }

Q_SIGNALS:
    // A node's check box changed by the user (not by a load).
    void NodeChecked(QTreeWidgetItem* node);

public Q_SLOTS:
    void ProTreeChange();
    void tmKlasyfikacjeTimer();

private:
    TADOConnection& connection() const;
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, int image, int data, int check);
    // Adds the rows (id, parent, name) under the category node, each under its parent whatever
    // the order they come in.
    void addClassifications(QTreeWidgetItem* category, const QList<std::tuple<int, int, QString>>& rows, int image,
                            int check);
    void drawNode(QTreeWidgetItem* node);
    void itemEdited(QTreeWidgetItem* node, int column);

    QString m_linkTable;
    int m_recordId = 0;
    bool m_showChecks = false;
    bool m_loading = false;
    QTreeWidgetItem* m_editing = nullptr;
    QString m_textBeforeEdit;
};
