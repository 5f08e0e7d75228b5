#include "dormo/bookkeeping/IncomeTax.h"

#include <cstring>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FilterComponent.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace Dormos {

namespace {

constexpr int kIncomeTaxDefaultYear = 2011;
constexpr size_t kIncomeTaxResultSize = 4096;

double incomeTaxCall(const QString& function, const QVariantList& arguments)
{
    const auto row = DataM->EditConnection->ExecProc(function, arguments);
    if (!row || row->AtEnd())
        throw EADOError(QStringLiteral("Funkcja %1 nie zwróciła danych").arg(function));
    return row->Value(row->ColumnIndex(QStringLiteral("Podatek"))).toDouble();
}

int incomeTaxNumber(const QString& text, int otherwise)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : otherwise;
}

// The amount in whole grosze as decimal text: the tax is an amount of grosze, so it is written
// from its decimal digits, never multiplied in binary floating point.
QString incomeTaxAmountText(double value)
{
    QString text = QString::number(value, 'f', 2);
    text.remove(u'.');
    return QString::number(text.toLongLong());
}

} // namespace

double ObliczPodatek(int podstawa, int rok)
{
    if (rok >= 2019)
        return incomeTaxCall(QStringLiteral("KP_DN_PD2019"), {podstawa, rok});
    const QString function = rok == 2018   ? QStringLiteral("KP_DN_PD2018")
                             : rok == 2017 ? QStringLiteral("KP_DN_PD2017")
                                           : QStringLiteral("KP_D_ObliczPodatek");
    return incomeTaxCall(function, {podstawa, rok, TAktualnyUdzialowiec::ID});
}

double ObliczPodatekZPD2017(int podstawa, TDateTime data)
{
    return incomeTaxCall(QStringLiteral("KP_DN_ZPD2017"),
                         {podstawa, data.DatePart().ToIsoText(), TAktualnyUdzialowiec::ID});
}

double ObliczZaliczke(int podstawa, TDateTime data)
{
    return incomeTaxCall(QStringLiteral("KP_DN_ObliczZaliczke"),
                         {podstawa, data.DatePart().ToIsoText(), TAktualnyUdzialowiec::ID});
}

std::optional<QString> ObliczeniePodatkuFormularza(const QString& nazwa, const QString& argument1,
                                                   const QString& argument2)
{
    const int podstawa = incomeTaxNumber(argument1, 0);
    if (nazwa == QLatin1String("ObliczPodatek"))
        return incomeTaxAmountText(ObliczPodatek(podstawa, incomeTaxNumber(argument2, kIncomeTaxDefaultYear)));
    if (nazwa == QLatin1String("ObliczZaliczke"))
        return incomeTaxAmountText(ObliczPodatekZPD2017(podstawa, TextToDateTime(argument2)));
    if (nazwa == QLatin1String("ObliczZaliczkeWOkresie"))
        return incomeTaxAmountText(ObliczZaliczke(podstawa, TextToDateTime(argument2)));
    return std::nullopt;
}

void ProceduraPodatkowaFormularza(const char* nazwa, const char* argument1, const char* argument2, char* wynik)
{
    std::memset(wynik, 0, kIncomeTaxResultSize);
    const QString name = QString::fromLatin1(nazwa ? nazwa : "");
    try {
        const std::optional<QString> answer = ObliczeniePodatkuFormularza(
            name, QString::fromLatin1(argument1 ? argument1 : ""), QString::fromLatin1(argument2 ? argument2 : ""));
        if (answer) {
            const QByteArray bytes = answer->toLatin1().left(int(kIncomeTaxResultSize) - 1);
            std::memcpy(wynik, bytes.constData(), size_t(bytes.size()));
        }
    } catch (const Exception& e) {
        THandleException::Do(e, name, QString());
    }
}

} // namespace Dormos
