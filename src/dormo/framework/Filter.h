#pragma once
// The custom-filter dialog: edits a custom filter of a tree browser (a named node with up to
// eight lines of joiner, column, operator and value), and supplies the operations the browser
// calls for custom-filter nodes: add, edit, delete and the SQL of a custom filter.

#include <QPointer>
#include <QStringList>

#include "dormo/framework/FilterComponent.h"
#include "dormo/framework/Formatka.h"

class QComboBox;
class QHeaderView;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidgetItem;

class TFFilter : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFFilter(QWidget* owner = nullptr);
    ~TFFilter() override;

    // The dialog shared by every browser: the one made at program start, or one made now.
    static TFFilter& Instance();

    static constexpr int MaxLines = 8;
    // The longest value a line may have: the width of the value column of saved trees.
    static constexpr int ValueMaxLength = 255;

    QWidget* PUp;
    QLineEdit* EFilterName;
    QHeaderView* HeaderControl;
    QScrollArea* ScrollBox;
    QWidget* IRow;
    QPushButton* BAdd;
    QPushButton* BDelete;

    // Shows the custom filter of node for editing; true when the user confirmed with OK.
    bool EditCustomFilter(TFilterHost* browser, QTreeWidgetItem* node);
    // Adds a custom filter under node and edits it; the node is removed again on cancel.
    void AddCustomFilter(TFilterHost* browser, QTreeWidgetItem* node);
    // Deletes a filter node with its subtree; false for no node or a top-level node.
    static bool DeleteCustomFilter(QTreeWidgetItem* node);
    // Offers a choice in the drop-down of a value-kind-3 line.
    void AddValueChoice(int lineIndex, const QString& caption, int value);
    // Appends the SQL of the custom filter of node to out.
    static void BuildCustomFilterSql(TFilterHost* browser, QTreeWidgetItem* node, SQLInfo& out);

    // The operator table: the labels a value kind offers, in order; a label's code (0 for any
    // label not listed); a code's SQL text (empty outside 0..7).
    static QStringList OperatorLabels(int valueKind);
    static int OperatorCode(const QString& label);
    static QString OperatorSql(int code);

    // The lines as they stand (for the browser and tests).
    int LineCount() const { return int(m_lines.size()); }
    QComboBox* JoinerBox(int index) const;
    QComboBox* ColumnBox(int index) const;
    QComboBox* OperatorBox(int index) const;
    QWidget* ValueControl(int index) const;
    QToolButton* PickButton(int index) const;
    int MarkedLine() const { return m_marked; }

public Q_SLOTS:
    void BOKClick() override;
    void BAddClick();
    void BDeleteClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line
    {
        QComboBox* Joiner = nullptr;
        QComboBox* Column = nullptr;
        QComboBox* Operator = nullptr;
        QWidget* Value = nullptr;
        QStringList Values; // the values of the drop-down entries (value kind 3)
        QToolButton* Pick = nullptr;
        QString RecordId = QStringLiteral("0");
    };

    int AddLine(const FilterData* line);
    void DeleteLine(int index);
    void LoadLines(const TFilterNodeData& data);
    void StoreLines(TFilterNodeData& data);
    bool LinesValid() const;
    // The first line whose value is longer than ValueMaxLength, or -1.
    int TooLongLine() const;
    void SetLineColumn(int index, const FilterData* line);
    void LayoutLine(int index);
    void MarkLine(int index, bool focus);
    void PickValueClick(int index);
    int ChoiceIndex(int index, const QString& valueText) const;
    static void ShowOperator(QComboBox* operatorBox, int code);
    void ClearLines();
    void UpdateDeleteButton();
    TFilterComponent* LineComponent(int index) const;
    // The line's value as StoreLines stores it; false when it cannot be read.
    bool ReadValue(int index, QString& value) const;
    int LineOf(const QObject* control) const;

    TFilterHost* m_browser = nullptr;
    QWidget* m_lineArea;
    std::vector<Line> m_lines;
    int m_marked = -1;
};

// The dialog made at program start.
extern QPointer<TFFilter> FFilter;
