#include "dormo/addresses/AddressTools.h"

#include <QRegularExpression>

#include "dormo/core/Configuration.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DayNumbers.h"

namespace Adresy {

bool IsEmailAddress(const QString& text)
{
    static const QRegularExpression mail(
        QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return mail.match(text.trimmed()).hasMatch();
}

int DayCountOf(TDateTime date)
{
    return DayNumber(date, DayCount::Clarion);
}

QString OfficeName(TADOConnection& connection, int id, bool withCode)
{
    const auto row = connection.Query(QStringLiteral("select NAZWA, KOD_US from URZEDY where ID_URZEDU = :id"),
                                      {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        return {};
    QString name = row->Value(0).toString();
    if (withCode) {
        const QString code = row->Value(1).toString().trimmed();
        name += QStringLiteral(" (") + (row->Value(1).isNull() || code.isEmpty() ? QStringLiteral("brak kodu") : code) +
                u')';
    }
    return name;
}

QString CountryName(TADOConnection& connection, const QString& symbol)
{
    const auto row = connection.Query(QStringLiteral("select NAZWA from KRAJE where SYM_KRAJU = :sym"),
                                      {{QStringLiteral("sym"), symbol}});
    return row && !row->AtEnd() ? row->Value(0).toString() : QString();
}

QString DomyslneWojewodztwo(TADOConnection& connection)
{
    if (ProgramOptions::UzupelniajWojewodztwo == 0)
        return {};
    const auto row = connection.Query(
        QStringLiteral("select lower(WOJEWODZTWO) from KP_ADRES_BIURA where DATA_OD <= :dzis order by DATA_OD desc "
                       "limit 1"),
        {{QStringLiteral("dzis"), TDateTime::CurrentDate().ToIsoText().left(10)}});
    return row && !row->AtEnd() ? row->Value(0).toString().trimmed() : QString();
}

} // namespace Adresy
