#pragma once
// The numeric edit every amount field of the program uses: it keeps the exact value it was
// given and only formats it for display.

#include <QLineEdit>

class TPBNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TPBNumEdit(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    void SetValue(double value);

    // True while the value the user typed is being taken (Enter, or leaving the edit): the change
    // it fires comes from the user even when the focus has already moved on.
    bool TakingTypedText() const { return m_takingTypedText; }

    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals);

Q_SIGNALS:
    void ValueChanged(double value);

private:
    void showValue();
    void takeTypedText();

    double m_value = 0.0;
    int m_decimals = 2;
    bool m_takingTypedText = false;
    // The text last formatted and the value and decimals it was formatted for: forms set the same
    // amounts again and again, and formatting a number costs more than the comparison that follows.
    QString m_formatted;
    double m_formattedValue = 0.0;
    int m_formattedDecimals = -1;
};
