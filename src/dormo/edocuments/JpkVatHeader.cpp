#include "dormo/edocuments/JpkVatHeader.h"

#include <QXmlStreamReader>

namespace {

// The last day of the month of the day.
QDate monthEnd(const QDate& day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

} // namespace

QString TNaglowekJPKVAT::Opis() const
{
    QString text = KodFormularza;
    if (!Wariant.isEmpty())
        text += QStringLiteral(" (") + Wariant + u')';
    text += QStringLiteral(" za okres ") + DataOd.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
            DataDo.toString(QStringLiteral("dd.MM.yyyy"));
    if (Korekta)
        text += QStringLiteral(", korekta");
    return text;
}

std::optional<TNaglowekJPKVAT> CzytajNaglowekJPKVAT(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("JPK"))
        return std::nullopt;
    TNaglowekJPKVAT header;
    int year = 0, month = 0, quarter = 0;
    QString firstName, surname;
    // Only the header and the taxpayer are read: the records after them may be large.
    while (xml.readNextStartElement()) {
        const QStringView section = xml.name();
        if (section != QLatin1String("Naglowek") && section != QLatin1String("Podmiot1")) {
            if (!header.KodFormularza.isEmpty())
                break;
            xml.skipCurrentElement();
            continue;
        }
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            if (name == QLatin1String("KodFormularza")) {
                // The system code tells the monthly and quarterly forms apart ("JPK_V7M (2)"),
                // which share the text "JPK_VAT".
                const QString system = xml.attributes().value(QLatin1String("kodSystemowy")).toString();
                const QString text = xml.readElementText().trimmed();
                header.KodFormularza = system.isEmpty() ? text : system.section(u' ', 0, 0);
                continue;
            }
            if (name == QLatin1String("OsobaFizyczna") || name == QLatin1String("OsobaNiefizyczna") ||
                name == QLatin1String("IdentyfikatorPodmiotu") || name == QLatin1String("AdresPodmiotu")) {
                ++depth;
                continue;
            }
            const QString value = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            if (name == QLatin1String("WariantFormularza"))
                header.Wariant = value;
            else if (name == QLatin1String("CelZlozenia"))
                header.Korekta = value == QLatin1String("2");
            else if (name == QLatin1String("DataOd"))
                header.DataOd = QDate::fromString(value, Qt::ISODate);
            else if (name == QLatin1String("DataDo"))
                header.DataDo = QDate::fromString(value, Qt::ISODate);
            else if (name == QLatin1String("Rok"))
                year = value.toInt();
            else if (name == QLatin1String("Miesiac"))
                month = value.toInt();
            else if (name == QLatin1String("Kwartal"))
                quarter = value.toInt();
            else if (name == QLatin1String("NIP"))
                header.NIP = value;
            else if (name == QLatin1String("PelnaNazwa"))
                header.Nazwa = value;
            else if (name == QLatin1String("ImiePierwsze"))
                firstName = value;
            else if (name == QLatin1String("Nazwisko"))
                surname = value;
        }
    }
    if (xml.hasError() && header.KodFormularza.isEmpty())
        return std::nullopt;
    if (!header.KodFormularza.startsWith(QLatin1String("JPK_V")))
        return std::nullopt;
    // The newer forms name the month (or the quarter) instead of the days.
    if (!header.DataOd.isValid() && year > 0) {
        if (month >= 1 && month <= 12) {
            header.DataOd = QDate(year, month, 1);
            header.DataDo = monthEnd(header.DataOd);
        } else if (quarter >= 1 && quarter <= 4) {
            header.DataOd = QDate(year, quarter * 3 - 2, 1);
            header.DataDo = monthEnd(header.DataOd.addMonths(2));
        }
    }
    if (!header.DataOd.isValid() || !header.DataDo.isValid() || header.DataDo < header.DataOd)
        return std::nullopt;
    if (header.Nazwa.isEmpty())
        header.Nazwa = (firstName + u' ' + surname).trimmed();
    return header;
}
