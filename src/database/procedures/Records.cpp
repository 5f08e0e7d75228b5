#include "database/procedures/Records.h"

#include <QStringList>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Session.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

QStringList& companyDataStatements()
{
    // The tables of this layer that keep rows of a company: documents linked to the company
    // itself; the users' last company goes back to none.
    static QStringList statements{
        QStringLiteral("delete from KP_DOKUMENT_POWIAZANY where CzyFirma = 1 and IDFirmyUdzialowca = :id"),
        QStringLiteral("update KP_UZYTKOWNIK set ID_FIRMY = 0 where ID_FIRMY = :id"),
    };
    return statements;
}

// One row with one integer, as the callers read these procedures.
void answer(db::ProcedureCall& call, const QString& column, const QVariant& value)
{
    db::RowSet rows;
    rows.columns = {column};
    rows.AddRow({value});
    call.Results.push_back(std::move(rows));
}

// Refuses when a live editor of another session holds the record. The user value is the user's
// id when editing and the id plus 20000 when deleting; either way a record open in another
// editor is neither edited nor deleted.
void checkSemaphore(db::ProcedureCall& call)
{
    const QString table = call.Arg(QStringLiteral("@Tabela")).toString().trimmed();
    const qint64 id = call.IntArg(QStringLiteral("@ID"));
    call.IntArg(QStringLiteral("@IDUzytkownika"));
    TADOConnection& connection = call.Connection;
    connection.Open();
    const db::RowLockTarget row{table.section(u' ', 0, 0), {}, id};
    if (connection.dialect().RowLockStateOf(*connection.session(), row) == db::RowLockState::HeldElsewhere)
        throw EADOError(kRecordHeldMessage);
}

// New rows take the next key of their table; inside the caller's write transaction no other
// writer can take the same one.
void addStockTaking(db::ProcedureCall& call)
{
    const QVariantMap values{{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))},
                             {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))}};
    answer(call, QStringLiteral("ID"),
           call.Connection.Scalar(QStringLiteral("insert into KP_Remanent (ID, ID_FIRMY, Flaga, ID_Uzytkownika) "
                                                 "select coalesce(max(ID), 0) + 1, :firma, 1, :uzytkownik "
                                                 "from KP_Remanent where 1 = 1 returning ID"),
                                  values));
}

void addCar(db::ProcedureCall& call)
{
    answer(call, QStringLiteral("ID"),
           call.Connection.Scalar(QStringLiteral("insert into KP_Samochod (ID, ID_FIRMY) "
                                                 "select coalesce(max(ID), 0) + 1, :firma from KP_Samochod "
                                                 "where 1 = 1 returning ID"),
                                  {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))}}));
}

void addInternalDocument(db::ProcedureCall& call)
{
    const QVariantMap values{{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))},
                             {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))}};
    answer(call, QStringLiteral("ID"),
           call.Connection.Scalar(
               QStringLiteral("insert into KP_Dowod_Wewnetrzny (ID, ID_Firmy, Flaga, ID_Uzytkownika) "
                              "select coalesce(max(ID), 0) + 1, :firma, 1, :uzytkownik "
                              "from KP_Dowod_Wewnetrzny where 1 = 1 returning ID"),
               values));
}

// The row of a document being added stays hidden until its first save.
void addFinancialDocument(db::ProcedureCall& call)
{
    answer(call, QStringLiteral("ID"),
           call.Connection.Scalar(
               QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Ukryty) "
                              "select coalesce(max(ID_Dokumentu_Finansowego), 0) + 1, :firma, 1 "
                              "from KP_DOKUMENT_FINANSOWY where 1 = 1 returning ID_Dokumentu_Finansowego"),
               {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))}}));
}

// 1 when the row is now reserved for the user: it was free or the user's own already.
void reserve(db::ProcedureCall& call, const QString& table)
{
    const int changed = call.Connection.Exec(
        QStringLiteral("update ") + table +
            QStringLiteral(" set Flaga = 1, ID_Uzytkownika = :uzytkownik where ID = :id "
                           "and (coalesce(Flaga, 0) = 0 or coalesce(ID_Uzytkownika, 0) in (0, :uzytkownik))"),
        {{QStringLiteral("id"), call.IntArg(QStringLiteral("@ID"))},
         {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))}});
    answer(call, QStringLiteral("Wynik"), changed == 1 ? 1 : 0);
}

void deleteCompany(db::ProcedureCall& call)
{
    const QVariantMap id{{QStringLiteral("id"), call.IntArg(QStringLiteral("@IDFirmy"))}};
    for (const QString& statement : companyDataStatements())
        call.Connection.Exec(statement, id);
}

} // namespace

void RegisterCompanyDataStatement(const QString& sql)
{
    if (!companyDataStatements().contains(sql)) companyDataStatements().append(sql);
}

void RegisterRecordProcedures()
{
    const QString company = QStringLiteral("@IDFirmy");
    const QString user = QStringLiteral("@IDUzytkownika");
    const QString id = QStringLiteral("@ID");
    db::RegisterProcedure({QStringLiteral("QNV_KartotekaSemaforSprawdz"), {QStringLiteral("@Tabela"), id, user},
                           checkSemaphore});
    db::RegisterProcedure({QStringLiteral("KP_RemanentDodaj"), {company, user}, addStockTaking});
    db::RegisterProcedure({QStringLiteral("KP_SamochodDodaj"), {company}, addCar});
    db::RegisterProcedure({QStringLiteral("KP_DowodWewnetrznyDodaj"), {company, user}, addInternalDocument});
    db::RegisterProcedure({QStringLiteral("KP_DokumentFinansowyDodaj"), {company}, addFinancialDocument});
    db::RegisterProcedure({QStringLiteral("KP_RemanentRezerwuj"), {id, user},
                           [](db::ProcedureCall& call) { reserve(call, QStringLiteral("KP_Remanent")); }});
    db::RegisterProcedure({QStringLiteral("KP_DowodWewnetrznyRezerwuj"), {id, user},
                           [](db::ProcedureCall& call) { reserve(call, QStringLiteral("KP_Dowod_Wewnetrzny")); }});
    db::RegisterProcedure({QStringLiteral("KP_UsunFirme"), {company}, deleteCompany});
}

} // namespace dormo::database
