#include "database/procedures/Records.h"

#include <QStringList>

#include "database/procedures/Identifiers.h"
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

// A new row under the next identifier of its object type's counter, above every key its table
// holds: two workstations adding at once never take the same one, and neither waits for the
// other's open transaction.
QVariant insertWithNewId(db::ProcedureCall& call, int counter, const QString& table, const QString& key,
                         const QString& insert, QVariantMap values)
{
    values.insert(QStringLiteral("id"), TakeIdentifier(call.Connection, counter, {{table, key}}) + 1);
    return call.Connection.Scalar(insert + QStringLiteral(" returning ") + key, values);
}

void addStockTaking(db::ProcedureCall& call)
{
    answer(call, QStringLiteral("ID"),
           insertWithNewId(call, 9, QStringLiteral("KP_Remanent"), QStringLiteral("ID"),
                           QStringLiteral("insert into KP_Remanent (ID, ID_FIRMY, Flaga, ID_Uzytkownika) "
                                          "values (:id, :firma, 1, :uzytkownik)"),
                           {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))},
                            {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))}}));
}

void addCar(db::ProcedureCall& call)
{
    answer(call, QStringLiteral("ID"),
           insertWithNewId(call, 19, QStringLiteral("KP_Samochod"), QStringLiteral("ID"),
                           QStringLiteral("insert into KP_Samochod (ID, ID_FIRMY) values (:id, :firma)"),
                           {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))}}));
}

void addInternalDocument(db::ProcedureCall& call)
{
    answer(call, QStringLiteral("ID"),
           insertWithNewId(call, 23, QStringLiteral("KP_Dowod_Wewnetrzny"), QStringLiteral("ID"),
                           QStringLiteral("insert into KP_Dowod_Wewnetrzny (ID, ID_Firmy, Flaga, ID_Uzytkownika) "
                                          "values (:id, :firma, 1, :uzytkownik)"),
                           {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))},
                            {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))}}));
}

// The row of a document being added stays hidden until its first save.
void addFinancialDocument(db::ProcedureCall& call)
{
    answer(call, QStringLiteral("ID"),
           insertWithNewId(call, 36, QStringLiteral("KP_DOKUMENT_FINANSOWY"), QStringLiteral("ID_Dokumentu_Finansowego"),
                           QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Ukryty) "
                                          "values (:id, :firma, 1)"),
                           {{QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))}}));
}

// A stock-taking or internal document is reserved for its editor unless a live editor of another
// session holds it; the reservation of an editor that ended without giving it back is taken over.
void reserveHeldRow(db::ProcedureCall& call, const QString& table)
{
    const qint64 id = call.IntArg(QStringLiteral("@ID"));
    TADOConnection& connection = call.Connection;
    connection.Open();
    const db::RowLockTarget row{table, {}, id};
    if (connection.dialect().RowLockStateOf(*connection.session(), row) == db::RowLockState::HeldElsewhere) {
        answer(call, QStringLiteral("Wynik"), 0);
        return;
    }
    const int changed = connection.Exec(
        QStringLiteral("update ") + table + QStringLiteral(" set Flaga = 1, ID_Uzytkownika = :uzytkownik where ID = :id"),
        {{QStringLiteral("id"), id}, {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IDUzytkownika"))}});
    answer(call, QStringLiteral("Wynik"), changed == 1 ? 1 : 0);
}

void reserveStockTaking(db::ProcedureCall& call)
{
    reserveHeldRow(call, QStringLiteral("KP_remanent"));
}

// Numbers the items of a stock-taking 1, 2, 3 ... in the order of their numbers so far (and of
// their keys where numbers repeat), on the caller's connection so that the items of an open form
// are numbered too.
void renumberStockTakingItems(db::ProcedureCall& call)
{
    call.Connection.Exec(
        QStringLiteral("update KP_POZYCJA_REMANENTU set NR_POZYCJI = (select count(*) from KP_POZYCJA_REMANENTU P "
                       "where P.ID_REMANENTU = KP_POZYCJA_REMANENTU.ID_REMANENTU and (P.NR_POZYCJI < "
                       "KP_POZYCJA_REMANENTU.NR_POZYCJI or (P.NR_POZYCJI = KP_POZYCJA_REMANENTU.NR_POZYCJI and "
                       "P.ID <= KP_POZYCJA_REMANENTU.ID))) where ID_REMANENTU = :id"),
        {{QStringLiteral("id"), call.IntArg(QStringLiteral("@ID"))}});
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
    db::RegisterProcedure({QStringLiteral("KP_RemanentRezerwuj"), {id, user}, reserveStockTaking});
    db::RegisterProcedure({QStringLiteral("KP_RemanentRenumeruj"), {id}, renumberStockTakingItems});
    db::RegisterProcedure({QStringLiteral("KP_DowodWewnetrznyRezerwuj"), {id, user},
                           [](db::ProcedureCall& call) { reserveHeldRow(call, QStringLiteral("KP_Dowod_Wewnetrzny")); }});
    db::RegisterProcedure({QStringLiteral("KP_UsunFirme"), {company}, deleteCompany});
}

} // namespace dormo::database
