#pragma once
// Reads one member of a zip file (an XLSX workbook) with the unzip program.

#include <QProcess>
#include <QString>

inline QString ZipEntry(const QString& zipPath, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

#include <QStringList>
#include <QXmlStreamReader>

// Reads every XML member of a workbook the way a strict spreadsheet program does and returns what
// it would refuse: a member that is not well-formed XML, a size, margin or position attribute, or a
// numeric cell's value that is not a plain number with a decimal point.
inline QStringList WorkbookFaults(const QString& zipPath)
{
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zipPath});
    if (!list.waitForFinished(30000) || list.exitCode() != 0) return {QStringLiteral("not a zip file: ") + zipPath};
    const QStringList members = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    static const QStringList numericAttributes = {
        QStringLiteral("width"),  QStringLiteral("left"),   QStringLiteral("right"),
        QStringLiteral("top"),    QStringLiteral("bottom"), QStringLiteral("header"),
        QStringLiteral("footer"), QStringLiteral("ht"),     QStringLiteral("defaultRowHeight"),
        QStringLiteral("xSplit"), QStringLiteral("ySplit"), QStringLiteral("min"),
        QStringLiteral("max")};
    const auto isNumber = [](QStringView text) {
        bool ok = false;
        (void)text.toDouble(&ok); // the C locale's reading: a comma is refused
        return ok;
    };
    QStringList faults;
    for (const QString& member : members) {
        if (!member.endsWith(QStringLiteral(".xml")) && !member.endsWith(QStringLiteral(".rels"))) continue;
        // unzip reads a member name as a pattern: the brackets of "[Content_Types].xml" are escaped.
        QString pattern = member;
        pattern.replace(u'[', QStringLiteral("\\[")).replace(u']', QStringLiteral("\\]"));
        const QString text = ZipEntry(zipPath, pattern);
        if (text.isEmpty()) {
            faults << member + QStringLiteral(": not read");
            continue;
        }
        QXmlStreamReader xml(text);
        bool numericCell = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            for (const QXmlStreamAttribute& a : attributes) {
                if (numericAttributes.contains(a.name().toString()) && !isNumber(a.value()))
                    faults << member + QStringLiteral(": <") + xml.name().toString() + QLatin1Char(' ') +
                                  a.name().toString() + QStringLiteral("=\"") + a.value().toString() + QStringLiteral("\">");
            }
            if (xml.name() == QStringLiteral("sz") && !isNumber(attributes.value(QStringLiteral("val"))))
                faults << member + QStringLiteral(": <sz val=\"") + attributes.value(QStringLiteral("val")).toString() +
                              QStringLiteral("\">");
            if (xml.name() == QStringLiteral("c")) {
                const QStringView type = attributes.value(QStringLiteral("t"));
                numericCell = type.isEmpty() || type == QStringLiteral("n");
            } else if (xml.name() == QStringLiteral("v") && numericCell) {
                const QString value = xml.readElementText();
                if (!isNumber(value)) faults << member + QStringLiteral(": <v>") + value + QStringLiteral("</v>");
            }
        }
        if (xml.hasError()) faults << member + QStringLiteral(": ") + xml.errorString();
    }
    return faults;
}
