#pragma once
// The identifier of the owner of bank accounts: a NIP, a PESEL or any other text, with its kind
// and validity, telling its listener of every change.

#include <functional>

#include <QString>

class TIDPodmiotu
{
public:
    enum Kind { Other = 0, Pesel = 1, Nip = 2 };

    explicit TIDPodmiotu(const QString& id = {}) { SetID(id); }

    void SetID(const QString& id);
    QString GetID() const { return m_id; }
    Kind GetKind() const { return m_kind; }
    bool IsValid() const { return m_valid; }
    bool IsEmpty() const { return m_id.trimmed().isEmpty(); }
    bool IsValidNip() const { return m_kind == Nip && m_valid; }
    // "NIP", "PESEL" or an empty text.
    QString KindName() const;
    // "NIP: 5260250274"; the bare text for another kind.
    QString GetNamedID() const;

    std::function<void()> OnChange;

private:
    QString m_id;
    Kind m_kind = Other;
    bool m_valid = false;
};
