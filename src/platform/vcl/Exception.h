#pragma once
// The program's exception hierarchy: every failure the
// program raises or translates derives from Exception, whose Message may be rewritten in place
// (the SQL error translation does that).

#include <exception>

#include <QByteArray>
#include <QString>

// Where an exception was raised: the file and line of the expression that made it, filled in by
// the default argument `SourceLocation::current()` as SourceLocation would be. Made of the
// builtins GCC and clang both have, because clang 14 cannot compile the standard library's
// SourceLocation (it lacks the builtin that GCC 12's library calls).
class SourceLocation
{
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) noexcept
    {
        return SourceLocation(file, line);
    }

    constexpr const char* file_name() const noexcept { return m_file; }
    constexpr unsigned line() const noexcept { return m_line; }

private:
    constexpr SourceLocation(const char* file, unsigned line) noexcept : m_file(file), m_line(line) {}

    const char* m_file;
    unsigned m_line;
};

class Exception : public std::exception
{
public:
    explicit Exception(QString message = {}, SourceLocation where = SourceLocation::current());
    ~Exception() override;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    const char* what() const noexcept override;

    // Where it was raised, for the event log.
    QString SourceFile() const;
    int SourceLine() const { return int(m_where.line()); }

    QString Message;

private:
    SourceLocation m_where;
    mutable QByteArray m_what;
};

// A failure of the database layer (driver, statement, connection).
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// A failure reported by the database engine through the connection components.
class EADOError : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};

// A conversion of a value that does not fit the asked type ("'x' is not a valid integer value").
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A silent abort: handlers near the user ignore it.
class EAbort : public Exception
{
public:
    explicit EAbort(QString message = QStringLiteral("Operation aborted"),
                    SourceLocation where = SourceLocation::current())
        : Exception(std::move(message), where)
    {
    }
};

// Turns any caught object into an Exception: an Exception or one derived from it keeps its
// message and class, anything else becomes an Exception with an empty message.
Exception ToException(std::exception_ptr error);
