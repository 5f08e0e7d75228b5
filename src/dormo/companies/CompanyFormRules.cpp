#include "dormo/companies/CompanyFormRules.h"

#include "database/procedures/LedgerNumbering.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/quenta/EQuenta.h"

namespace {

QDate companyFormRulesDate(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

void SprawdzOkresyVAT(const QList<TOkresVAT>& okresy, const std::function<bool()>& askWithinYear)
{
    const QDate poczatek(1890, 1, 1);
    const QDate malyPodatnikOd(2002, 10, 1);
    TOkresVAT poprzedni{poczatek, false, false};
    for (const TOkresVAT& okres : okresy) {
        if (okres.Od < malyPodatnikOd && okres.MalyPodatnik)
            throw EQuenta(QStringLiteral("Podatnik nie może być Małym Podatnikiem przed 1 października 2002 roku!"));
        if (okres.Od < malyPodatnikOd && okres.Kwartalny)
            throw EQuenta(QStringLiteral("Podatnik nie może rozliczać się kwartalnie przed 1 października 2002 roku!"));
        const QDate rokPozniej = QDate(poprzedni.Od.year(), poprzedni.Od.month(), 1).addYears(1);
        if (okres.Od < rokPozniej && !askWithinYear())
            throw EQuenta(QString());
        if (okres.MalyPodatnik == poprzedni.MalyPodatnik && okres.Kwartalny == poprzedni.Kwartalny &&
            poprzedni.Od != poczatek)
            throw EQuenta(QStringLiteral("Typ rozliczenia VAT musi pokazywać zmiany rozliczenia VAT w czasie!"));
        poprzedni = okres;
    }
}

QList<TOkresVAT> OkresyVATFirmy(TADOConnection& connection, int companyId)
{
    QList<TOkresVAT> okresy;
    const dormo::db::Recordset rows =
        connection.Query(QStringLiteral("select kp_data_od, mp, kwartalny_vat from HistoriaMP where id_firmy = :id "
                                        "order by kp_data_od"),
                         {{QStringLiteral("id"), companyId}});
    for (; rows && !rows->AtEnd(); rows->Next())
        okresy.append({companyFormRulesDate(rows->Value(0)), rows->Value(1).toInt() != 0, rows->Value(2).toInt() != 0});
    return okresy;
}

bool IdentyfikatorKSeFPoprawny(const QString& nip, const QString& numer)
{
    if (nip.isEmpty() && numer.isEmpty())
        return true;
    return nip.size() >= 10 && numer.size() >= 5;
}

QString IdentyfikatorKSeF(const QString& nip, const QString& numer)
{
    // An empty text, not NULL: the company has no internal identifier.
    if (nip.isEmpty() && numer.isEmpty())
        return QStringLiteral("");
    return nip + u'-' + numer;
}

bool ZnakNumeruKSeF(QChar c)
{
    return (c >= u'0' && c <= u'9') || QStringLiteral("%'#$-.\b\r").contains(c);
}

bool NowyWzor2007ZDaty(const QDate& start)
{
    return start.isValid() && start > QDate(2007, 3, 15);
}

bool NowyWzor2016ZDaty(const QDate& start)
{
    return start.isValid() && start >= QDate(2016, 4, 8);
}

int NajwyzszyRokHistorii()
{
    return QDate::currentDate().year() + 1;
}

int MinYearPITKasowy()
{
    // Income tax on a cash basis may be chosen from the tax year 2025 (the act of 2024
    // amending the income-tax acts, art. 24ba of the personal income-tax act).
    return 2025;
}

bool CzyPITKasowyDozwolony(int year, int kindIndex)
{
    return year >= MinYearPITKasowy() && (kindIndex == 0 || kindIndex == 2);
}

bool CzyRC_XSDozwolone(int year, int kindIndex, bool rentalAtFlatRate)
{
    return year == 2022 && kindIndex == 2 && !rentalAtFlatRate;
}

namespace Dormos {

int IdRodzajuWRoku(TADOConnection& connection, int companyId, int year)
{
    const QVariant kind = connection.Scalar(
        QStringLiteral("select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok <= :rok "
                       "order by Rok desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}});
    return kind.isNull() ? -1 : kind.toInt();
}

int IdHistoriiDzialalnosci(TADOConnection& connection, int companyId, int year)
{
    return connection
        .Scalar(QStringLiteral("select ID from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok <= :rok "
                               "order by Rok desc limit 1"),
                {{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}})
        .toInt();
}

bool JestHistoriaNumeracjiKsiegi(TADOConnection& connection, int companyId, int year)
{
    return !connection
                .Scalar(QStringLiteral("select 1 from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and ROK <= :rok "
                                       "and coalesce(IDRejestruVAT, 0) = 0 limit 1"),
                        {{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}})
                .isNull();
}

int NumerStartowy(TADOConnection& connection, int companyId, int year)
{
    return dormo::database::LedgerStartNumberOfYear(connection, companyId, year);
}

} // namespace Dormos
