#pragma once
// Verdicts on statement texts kept per text.

#include <QHash>
#include <QString>

namespace dormo::db {

// What a test of a statement text answered, kept per text: the program runs the same texts again
// and again, and reading a long text costs more than finding it again. Each thread keeps its own.
class TextVerdicts
{
public:
    template <class Test>
    bool Get(const QString& text, Test&& test)
    {
        if (const auto it = m_verdicts.constFind(text); it != m_verdicts.constEnd())
            return it.value();
        const bool verdict = test();
        if (m_verdicts.size() >= 512)
            m_verdicts.clear();
        m_verdicts.insert(text, verdict);
        return verdict;
    }
    void Clear() { m_verdicts.clear(); }

private:
    QHash<QString, bool> m_verdicts;
};

} // namespace dormo::db
