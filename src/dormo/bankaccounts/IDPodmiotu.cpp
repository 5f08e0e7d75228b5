#include "dormo/bankaccounts/IDPodmiotu.h"

#include "platform/base/Walidator.h"

void TIDPodmiotu::SetID(const QString& id)
{
    m_id = id.trimmed();
    const QString digits = TWalidator::Digits(m_id);
    if (TWalidator::NIP::IsValid(digits)) {
        m_kind = Nip;
        m_valid = true;
    } else if (TWalidator::PESEL::IsValid(digits)) {
        m_kind = Pesel;
        m_valid = true;
    } else {
        // A ten-digit text is taken for a NIP that does not hold.
        m_kind = digits.size() == 10 && TWalidator::DigitOnly(digits) == digits ? Nip : Other;
        m_valid = false;
    }
    if (OnChange)
        OnChange();
}

QString TIDPodmiotu::KindName() const
{
    return m_kind == Nip ? QStringLiteral("NIP") : m_kind == Pesel ? QStringLiteral("PESEL") : QString();
}

QString TIDPodmiotu::GetNamedID() const
{
    return m_kind == Other ? m_id : KindName() + QStringLiteral(": ") + TWalidator::Digits(m_id);
}
