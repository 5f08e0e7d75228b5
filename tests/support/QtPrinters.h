#pragma once
// gtest printers for the Qt value types, so failed expectations show readable values.

#include <ostream>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '[';
    for (qsizetype i = 0; i < value.size(); ++i)
        *os << (i ? ", " : "") << '"' << value[i].toStdString() << '"';
    *os << ']';
}

inline void PrintTo(const QDate& value, std::ostream* os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}

inline void PrintTo(const QDateTime& value, std::ostream* os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : std::string("(invalid)"));
}

inline void PrintTo(const QVariant& value, std::ostream* os)
{
    if (value.isNull())
        *os << "NULL";
    else
        *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
