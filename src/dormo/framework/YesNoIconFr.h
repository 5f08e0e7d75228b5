#pragma once
// A 16-pixel yes/no picture that starts neutral (an empty square) until it is first set.

#include <QFrame>

class QLabel;

class TFrYesNoIcon : public QFrame
{
    Q_OBJECT
public:
    explicit TFrYesNoIcon(QWidget* owner = nullptr);

    QLabel* ImageCheck;
    QLabel* ImageUncheck;
    QFrame* shNone;

    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }

private:
    bool m_checked = false;
};
