#pragma once
// A value or nothing: dates a query may leave empty travel in it, and reading an empty one is a
// fault the caller made, raised rather than answered with a zero.

#include "platform/vcl/Exception.h"

class NullableException : public Exception
{
public:
    explicit NullableException(SourceLocation where = SourceLocation::current())
        : Exception(QStringLiteral("Próba odczytu wartości z pustego obiektu TNullable."), where)
    {
    }
};

template <typename T> class TNullable
{
public:
    TNullable() = default;
    TNullable(const T& value) : m_value(value), m_hasValue(true) {}

    bool HasValue() const { return m_hasValue; }
    const T& Value(SourceLocation where = SourceLocation::current()) const
    {
        if (!m_hasValue)
            throw NullableException(where);
        return m_value;
    }

private:
    T m_value{};
    bool m_hasValue = false;
};
