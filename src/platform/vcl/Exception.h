#pragma once
// The program's exception hierarchy: every failure the
// program raises or translates derives from Exception, whose Message may be rewritten in place
// (the SQL error translation does that).

#include <exception>
#include <source_location>

#include <QByteArray>
#include <QString>

class Exception : public std::exception
{
public:
    explicit Exception(QString message = {}, std::source_location where = std::source_location::current());
    ~Exception() override;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    const char* what() const noexcept override;

    // Where it was raised, for the event log.
    QString SourceFile() const;
    int SourceLine() const { return int(m_where.line()); }

    QString Message;

private:
    std::source_location m_where;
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
                    std::source_location where = std::source_location::current())
        : Exception(std::move(message), where)
    {
    }
};

// Turns any caught object into an Exception: an Exception or one derived from it keeps its
// message and class, anything else becomes an Exception with an empty message.
Exception ToException(std::exception_ptr error);
