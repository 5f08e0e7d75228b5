#pragma once
// The VAT date picker of the entry forms.

#include <QDateEdit>

// The VAT date picker can show "nie określono" in place of its date, which it keeps.
class TVatDatePicker : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;
    bool IsUndetermined() const { return m_undetermined; }
    void SetUndetermined(bool undetermined)
    {
        if (m_undetermined == undetermined)
            return;
        m_undetermined = undetermined;
        // The same format again makes the edit write its text anew.
        setDisplayFormat(displayFormat());
    }

protected:
    QString textFromDateTime(const QDateTime& dateTime) const override
    {
        return m_undetermined ? QStringLiteral("nie określono") : QDateEdit::textFromDateTime(dateTime);
    }

private:
    bool m_undetermined = false;
};
