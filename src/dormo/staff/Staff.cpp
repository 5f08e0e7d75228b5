#include "dormo/staff/Staff.h"

#include <vector>

#include "database/procedures/Employees.h"
#include "dormo/core/Data.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/partners/PracownikOkresZwolnienia.h"
#include "dormo/payroll/PracownikPIT2.h"
#include "dormo/staff/Pracownik.h"
#include "dormo/staff/PracownikB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"

namespace {

struct Reference
{
    QString what;
    QString count;
};

std::vector<Reference>& references()
{
    static std::vector<Reference> list;
    return list;
}

} // namespace

std::optional<int> WiekPracownika(int idPracownika, const QDate& data)
{
    const dormo::db::Recordset rows = DataM->EditConnection->ExecProc(
        QStringLiteral("KP_WiekPracownika"), {idPracownika, QVariant::fromValue(data)});
    if (!rows || rows->AtEnd() || rows->Value(0).isNull())
        return std::nullopt;
    return rows->Value(0).toInt();
}

QString PersonaliaPracownika(TADOConnection& connection, int idPracownika)
{
    return connection
        .Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from PRACOWNIK where ID_PRACOWNIKA = :id"),
                {{QStringLiteral("id"), idPracownika}})
        .toString();
}

void RegisterEmployeeReference(const QString& what, const QString& count)
{
    for (Reference& r : references())
        if (r.what == what) {
            r.count = count;
            return;
        }
    references().push_back({what, count});
}

QStringList EmployeeReferences(TADOConnection& connection, int idPracownika)
{
    QStringList found;
    for (const Reference& r : references())
        if (connection.Scalar(r.count, {{QStringLiteral("id"), idPracownika}}).toInt() > 0)
            found << r.what;
    return found;
}

void RegisterStaff()
{
    RegisterEmployeesBrowser();
    RegisterEmployeeCard();
    RegisterExemptionPeriodForm();
    RegisterPIT2Form();
    RegisterEmployeeReference(QStringLiteral("listach płac"),
                              QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :id "
                                             "and TYP_NAGLOWKA = 1"));
    RegisterEmployeeReference(QStringLiteral("rachunkach umów"),
                              QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :id "
                                             "and TYP_NAGLOWKA = 2"));
    // An employee whom payroll rows, bills, contracts or declarations name stays: the message
    // names where he is named.
    RegisterDeleteCheck(StaffKinds::Pracownik, [](TADOCommand* command, const QStringList& keys) {
        for (const QString& key : keys) {
            const QStringList named = EmployeeReferences(*command->Connection(), key.toInt());
            if (named.isEmpty())
                continue;
            MsgBoxStop(QStringLiteral("Nie można usunąć pracownika ") +
                       PersonaliaPracownika(*command->Connection(), key.toInt()) +
                       QStringLiteral(". Pracownik jest wskazany w: ") + named.join(QStringLiteral(", ")) + u'.');
            return -1;
        }
        return 1;
    });
    // His addresses go with him in the delete's transaction; the employment data and the
    // accounts follow their foreign keys.
    RegisterDeleteCascade(StaffKinds::Pracownik, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        connection.Exec(QStringLiteral("delete from ADRESY_PRACOWNIKA where ID_PRACOWNIKA") + in, params);
        connection.Exec(QStringLiteral("delete from KP_DANE_PRACOWNIKA where ID_PRACOWNIKA") + in, params);
        connection.Exec(QStringLiteral("delete from RACHUNEK_PRACOWNIKA where ID_PRACOWNIKA") + in, params);
        connection.Exec(QStringLiteral("delete from KP_PPK_PRACOWNIK where ID_PRACOWNIKA") + in, params);
        connection.Exec(QStringLiteral("delete from KP_PRACOWNIK_PIT2 where ID_PRACOWNIKA") + in, params);
        connection.Exec(QStringLiteral("delete from KP_PRACOWNIK_OKRES_ZWOLNIENIA where ID_PRACOWNIKA") + in, params);
    });
}
