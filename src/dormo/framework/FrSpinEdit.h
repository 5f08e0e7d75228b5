#pragma once
// An integer field with up and down buttons, bounds and a step. While the user types, the value
// follows the text as it stands (0 for a text that is not a number); leaving the field brings it
// back within the bounds.

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

class TFrSpinEdit : public QFrame
{
    Q_OBJECT
public:
    explicit TFrSpinEdit(QWidget* owner = nullptr);

    QLabel* lbPreOpis;
    QFrame* Panel1;
    QFrame* Panel3;
    QLineEdit* Edit;
    QFrame* Panel2;
    QFrame* UpDown;
    QToolButton* UpDownUp;
    QToolButton* UpDownDown;
    QLabel* lbPostOpis;

    void Init(int minimum, int maximum, int step, int value);
    int GetValue() const { return m_value; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    void SetValue(int value);
    // The texts before and after the field; a label without a text takes no room, one with a
    // text as much as the text needs.
    void SetCaptions(const QString& before, const QString& after);

public Q_SLOTS:
    void UpDownUpClick();
    void UpDownDownClick();
    void EditChange();
    void EditEnter();
    void EditExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();
    void fitLabels();

    int m_value = 0;
    int m_minimum = -2147483647 - 1;
    int m_maximum = 2147483647;
    int m_step = 1;
    bool m_editing = false;
};
