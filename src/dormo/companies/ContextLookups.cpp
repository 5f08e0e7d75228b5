#include "dormo/companies/ContextLookups.h"

#include <optional>

#include "database/procedures/IncomeTax.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

QString contextLookupsIso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

TADOConnection& contextLookupsConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

// The answer of a question; a failing read is logged under the question's name and gives the
// fallback.
template <class T, class F> T contextLookupsRead(const char* name, F read, T fallback)
{
    try {
        return read(contextLookupsConnection());
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(name));
        return fallback;
    }
}

int contextLookupsPartner(int partnerId)
{
    return partnerId != 0 ? partnerId : TAktualnyUdzialowiec::ID;
}

// A date column of the row with the id; null without a row or a value.
QDate contextLookupsDate(const char* name, const QString& sql, int id)
{
    return contextLookupsRead(
        name, [&](TADOConnection& db) { return DataZBazy(db.Scalar(sql, {{QStringLiteral("id"), id}})); }, QDate());
}

// The activity-history row in force in the year: its record kind and its flat-rate-as-rental
// flag; nothing without a row.
std::optional<std::pair<int, int>> contextLookupsActivity(TADOConnection& connection, int companyId, int year)
{
    const auto row = connection.Query(
        QStringLiteral("select KP_ID_Rodzaju, KP_RYCZALT_JAKO_NAJEM from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id "
                       "and Rok <= :rok order by Rok desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}});
    if (row->AtEnd())
        return std::nullopt;
    return std::make_pair(row->Value(0).toInt(), row->Value(1).toInt());
}

// Whether the procedure gives a row; a failure is logged and gives false.
bool contextLookupsAnyRow(TADOConnection& connection, const QString& procedure, const QVariantList& arguments)
{
    try {
        const auto rows = connection.ExecProc(procedure, arguments);
        return rows && !rows->AtEnd();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, procedure);
        return false;
    }
}

} // namespace

QDate DataZBazy(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int IdRodzaju(TADOConnection& connection, int companyId, const QString& code, const QDate& date)
{
    int year = date.year();
    if (!date.isValid()) {
        const QDate month = DataZBazy(
            connection.Scalar(QStringLiteral("select KP_MIESIAC_AKTUALNY from FIRMA where ID_FIRMY = :id"),
                              {{QStringLiteral("id"), companyId}}));
        year = month.isValid() ? month.year() : 0;
    }
    const std::optional<int> kind = KP_ID_RODZAJU(connection, companyId, year, code);
    if (!kind)
        throw Exception(QStringLiteral("Funkcja KP_ID_RODZAJU nie zwróciła danych"));
    return *kind;
}

bool CzyVATUEMiesieczny(TADOConnection& connection, int companyId, const QDate& date)
{
    const QVariant monthly = connection.Scalar(
        QStringLiteral("select KwartalMiesiac from KP_D_VATUE where IDFirmy = :id and DataOd <= :d "
                       "order by DataOd desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), contextLookupsIso(date)}});
    return monthly.isNull() || monthly.toInt() != 0;
}

QString OpisOkresuVAT(bool platnikVAT, const TOkresVAT& okres)
{
    if (!platnikVAT)
        return {};
    return QStringLiteral("VAT - ") + (okres.Kwartalny ? QStringLiteral("Kwartalny") : QStringLiteral("Miesięczny"));
}

bool CzySaZapisyDoWyksiegowania(TADOConnection& connection, int companyId, const QDate& date)
{
    return contextLookupsAnyRow(connection, QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
                                {companyId, contextLookupsIso(date), 6});
}

bool CzyLiniowy(int year, int partnerId)
{
    return contextLookupsRead(
        "CzyLiniowy",
        [&](TADOConnection& db) {
            return dormo::database::CzyPodatekLiniowy(db, contextLookupsPartner(partnerId), year);
        },
        false);
}

bool CzyRozliczaRyczalt(int partnerId, int year)
{
    const int y = year != 0 ? year : int(MiesiacAktualny.Rok);
    return contextLookupsRead(
        "CzyRozliczaRyczalt",
        [&](TADOConnection& db) {
            return db.Scalar(QStringLiteral("select Sposob_rozliczania_podatku from KP_HISTORIA_UDZIALOWCA where "
                                            "IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
                             {{QStringLiteral("id"), contextLookupsPartner(partnerId)}, {QStringLiteral("rok"), y}})
                       .toInt() == 2;
        },
        false);
}

bool CzyUdzialowiecMaNajmy(int partnerId, const QDate& date)
{
    return contextLookupsRead(
        "CzyUdzialowiecMaNajmy",
        [&](TADOConnection& db) {
            const auto row = db.ExecProc(QStringLiteral("KP_D_CzyUdzialowiecMaNajmy"),
                                         {contextLookupsPartner(partnerId), contextLookupsIso(date)});
            return row && !row->AtEnd() && row->Value(0).toInt() > 0;
        },
        false);
}

QDate DataZakonczeniaDzialalnosci()
{
    return contextLookupsDate("DataZakonczeniaDzialalnosci",
                              QStringLiteral("select KP_DATA_ZAK_DZIAL from FIRMA where ID_FIRMY = :id"),
                              TAktualnaFirma::ID);
}

QDate DataWykresleniaUdzialowca()
{
    return contextLookupsDate("DataWykresleniaUdzialowca",
                              QStringLiteral("select DATA_WYKRESLENIA from KP_UDZIALOWIEC where ID = :id"),
                              TAktualnyUdzialowiec::ID);
}

int CzyZmianaDzialalnosci(int companyId, int yearFrom, int yearTo)
{
    // Raises: a failed check read as "no change" would let a summing run across a change.
    const auto row =
        contextLookupsConnection().ExecProc(QStringLiteral("KP_CzyZmianaDzialalnosci"), {companyId, yearFrom, yearTo});
    return row && !row->AtEnd() ? row->Value(0).toInt() : 0;
}

bool CzySaZapisyDoRoku(int companyId, int year, int kind, bool inside)
{
    QString sql = QStringLiteral("select ID from KP_ZAPIS where DATA_ZAPISU < :koniec");
    QVariantMap values{{QStringLiteral("koniec"), QDate(year + 1, 1, 1).toString(Qt::ISODate)}};
    if (companyId != 0) {
        sql += QStringLiteral(" and ID_FIRMY = :firma");
        values.insert(QStringLiteral("firma"), companyId);
    }
    if (kind != 0) {
        sql += inside ? QStringLiteral(" and RodzajDzial between :od and :do")
                      : QStringLiteral(" and coalesce(RodzajDzial, -1) not between :od and :do");
        values.insert(QStringLiteral("od"), kind * 100);
        values.insert(QStringLiteral("do"), kind * 100 + 99);
    }
    return contextLookupsRead(
        "CzySaZapisyDoRoku",
        [&](TADOConnection& db) { return !db.Scalar(sql + QStringLiteral(" limit 1"), values).isNull(); }, false);
}

bool IsFlatRateAsRental(int companyId, const QDate& date)
{
    if (!DataM || !date.isValid())
        return false;
    const QVariant flag = DataM->BrowseConnection->Scalar(
        QStringLiteral("select coalesce((select H.KP_RYCZALT_JAKO_NAJEM from KP_HISTORIA_DZIALALNOSCI H where "
                       "H.IDFirmy = F.ID_FIRMY and H.Rok <= :rok order by H.Rok desc limit 1), F.KP_RYCZALT_JAKO_NAJEM) "
                       "from FIRMA F where F.ID_FIRMY = :firma"),
        {{QStringLiteral("rok"), date.year()}, {QStringLiteral("firma"), companyId}});
    return !flag.isNull() && flag.toInt() != 0;
}

void RegisterContextLookupProcedures()
{
    namespace db = dormo::db;
    db::RegisterProcedure({QStringLiteral("KP_D_CzyUdzialowiecMaNajmy"),
                           {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               const QList<int> rentals = dormo::database::KP_D_DzialalnosciZDatami(
                                   call.Connection, int(call.IntArg(QStringLiteral("@IDUdzialowca"))), 2,
                                   call.DateArg(QStringLiteral("@Data")));
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ILE_NAJMOW")};
                               rows.AddRow({int(rentals.size())});
                               call.Results.push_back(std::move(rows));
                           }});
    db::RegisterProcedure(
        {QStringLiteral("KP_CzyZmianaDzialalnosci"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@RokOd"), QStringLiteral("@RokDo")},
         [](db::ProcedureCall& call) {
             const int company = int(call.IntArg(QStringLiteral("@IDFirmy")));
             const auto from = contextLookupsActivity(call.Connection, company, int(call.IntArg(QStringLiteral("@RokOd"))));
             const auto to = contextLookupsActivity(call.Connection, company, int(call.IntArg(QStringLiteral("@RokDo"))));
             // A year without a row in force counts as no change; neither year having one leaves
             // the activity of the range unknown.
             const int changed = !from && !to ? -1 : from && to && *from != *to ? 1 : 0;
             db::RowSet rows;
             rows.columns = {QStringLiteral("BylaZmiana")};
             rows.AddRow({changed});
             call.Results.push_back(std::move(rows));
         }});
}

} // namespace Dormos
