#include "dormo/bookkeeping/FlatRates.h"

#include <QStringList>

#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/FormatSettings.h"

namespace {

// "%8.2f%%" with the decimal separator in force.
QString flatRatesPercent(double value)
{
    QString text = QString::asprintf("%8.2f", value);
    text.replace(u'.', DecimalSeparator);
    return text + u'%';
}

} // namespace

bool WczytajStawkiRyczaltu(TADOConnection& connection, int year)
{
    QStringList columns;
    for (int n = 1; n <= 9; ++n)
        columns << QStringLiteral("Stawka%1").arg(n);
    for (int n = 1; n <= 9; ++n)
        columns << QStringLiteral("ST%1_TXT").arg(n);
    const auto row = connection.Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                                          QStringLiteral(" from KP_Stawka_Ryczaltu where Rok <= :rok "
                                                         "order by Rok desc limit 1"),
                                      {{QStringLiteral("rok"), year}});
    if (row->AtEnd()) {
        MsgBoxAlert(QStringLiteral("Nie zdefiniowano stawek ryczałtu dla roku %1!").arg(year));
        return false;
    }
    int defined = 0;
    for (int i = 0; i < 9; ++i) {
        Stawka& s = TStawkiRyczaltu::Stawki[std::size_t(i)];
        const QVariant rate = row->Value(i);
        s.Zdefiniowana = !rate.isNull();
        s.Wartosc = rate.isNull() ? 0.0 : rate.toDouble();
        s.Opis = row->Value(9 + i).toString();
        s.Etykieta = s.Zdefiniowana ? flatRatesPercent(s.Wartosc) : QString();
        s.EtykietaOpis = s.Zdefiniowana ? s.Etykieta + QStringLiteral(": ") + s.Opis : QString();
        if (s.Zdefiniowana)
            ++defined;
    }
    TStawkiRyczaltu::Liczba = defined;
    TStawkiRyczaltu::Rok = year;
    return true;
}
