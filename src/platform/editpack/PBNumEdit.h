#pragma once
// The numeric edit every amount field of the program uses: it keeps the exact value it was
// given and only formats it for display.

#include <optional>

#include <QLineEdit>

class TPBNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TPBNumEdit(QWidget* parent = nullptr);
    ~TPBNumEdit() override;

    double Value() const { return m_value; }
    void SetValue(double value);

    // True while the value the user typed is being taken (Enter, or leaving the edit): the change
    // it fires comes from the user even when the focus has already moved on.
    bool TakingTypedText() const { return m_takingTypedText; }

    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals);

    // The most digits before the comma the edit takes: what the column behind it holds (13 for
    // money, numeric(15,2); 9 for an edit with more than two decimals, numeric(15,6)).
    int MaxIntegerDigits() const;
    void SetMaxIntegerDigits(int digits) { m_maxIntegerDigits = digits; }

    // The field's name in messages: the name set, else the label that names the edit on its form
    // (its buddy, or the label beside or above it), else its tool tip, else its object name.
    QString FieldName() const;
    void SetFieldName(const QString& name) { m_fieldName = name; }

    // The number a text stands for, as a user types or pastes it ("1 234,56", "1.234,56 zł",
    // "-0,01"); an empty text is 0; nullopt for anything else.
    static std::optional<double> ReadNumber(const QString& text);

    // Why the edit cannot give its value, in Polish and naming the field: the text typed is not a
    // number, or the value (typed or computed) has more digits than the column holds. Empty when
    // the value is good.
    QString Problem() const;
    // Takes the text typed into each edit under root that has not been taken yet (a button that
    // takes no focus leaves the focus in the edit), then raises EQuenta at the first edit of root
    // that shown and enabled cannot give its value.
    static void CheckValues(QWidget* root);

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
    // The text typed and not taken yet (the focus is still in the edit).
    bool holdsUntakenText() const;
    // Whether Problem() has something to say.
    bool hasProblem() const;

    double m_value = 0.0;
    int m_decimals = 2;
    int m_maxIntegerDigits = 0; // 0: by the decimals
    QString m_fieldName;
    // The text typed that is not a number, kept in the edit as the user left it; empty when none.
    QString m_refusedText;
    bool m_refusedTooLarge = false;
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
