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

    // While one is alive, an edit whose value changes puts its new text in only when the last one
    // goes: a form that resets its amounts and then fills them sets many edits twice or more, and
    // every new text is laid out anew. The values and ValueChanged are not held. At the end each
    // such edit is given the text it would have been given last, so its text, cursor, selection and
    // undo end as they would have; it is left alone when no text would have been set at all.
    class TextHold
    {
    public:
        TextHold();
        ~TextHold();
        TextHold(const TextHold&) = delete;
        TextHold& operator=(const TextHold&) = delete;
    };

Q_SIGNALS:
    void ValueChanged(double value);

protected:
    // An edit painted while its text is held (a box shown during the filling) shows that text.
    void paintEvent(QPaintEvent* event) override;

private:
    void showValue();
    // Puts in the text held back for this edit, if any.
    void showHeldText();
    void takeTypedText();

    double m_value = 0.0;
    int m_decimals = 2;
    bool m_takingTypedText = false;
    // The text last formatted and the value and decimals it was formatted for: forms set the same
    // amounts again and again, and formatting a number costs more than the comparison that follows.
    QString m_formatted;
    double m_formattedValue = 0.0;
    int m_formattedDecimals = -1;
    // The text the edit would show by now, while a TextHold keeps it back.
    bool m_textHeld = false;
    QString m_heldText;
};
