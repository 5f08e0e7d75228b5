#include "platform/vcl/DisplayFormat.h"

#include <QTime>

#include "platform/vcl/FormatDateTime.h"

QString DisplayDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString DisplayDateTime(const QDateTime& moment)
{
    if (!moment.isValid()) return {};
    if (moment.time() == QTime(0, 0)) return DisplayDate(moment.date());
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString DisplayNumber(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString DisplayLongDate(const QDate& date)
{
    return FormatDateTime(QStringLiteral("d mmmm yyyy"), date.startOfDay());
}

QString DisplayMonthYear(const QDate& date)
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), date.startOfDay());
}

QString DisplayDayMonth(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM")) : QString();
}

QDateTime ReadStoredMoment(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QString: break;
    default: return {};
    }
    const QString text = value.toString();
    // Only the shapes the engines write: a text that merely starts with digits stays text.
    if (text.size() != 10 && text.size() < 16) return {};
    const auto digitsAt = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i)
            if (i >= text.size() || !text.at(i).isDigit()) return false;
        return true;
    };
    if (!digitsAt(0, 4) || text.at(4) != u'-' || !digitsAt(5, 2) || text.at(7) != u'-' || !digitsAt(8, 2)) return {};
    const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!date.isValid()) return {};
    if (text.size() == 10) return date.startOfDay();
    if ((text.at(10) != u' ' && text.at(10) != u'T') || !digitsAt(11, 2) || text.at(13) != u':' || !digitsAt(14, 2))
        return {};
    QTime time(text.mid(11, 2).toInt(), text.mid(14, 2).toInt());
    if (text.size() >= 19 && text.at(16) == u':' && digitsAt(17, 2))
        time = QTime(time.hour(), time.minute(), text.mid(17, 2).toInt());
    if (!time.isValid()) return {};
    return QDateTime(date, time);
}
