#include "database/procedures/AutomaticTasks.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

// Adds the task of the symbol when it is wanted and missing (its new id goes to the answer),
// removes it when it is not wanted.
void setTask(TADOConnection& c, const QString& symbol, bool wanted, db::RowSet& created)
{
    const QVariantMap key{{QStringLiteral("symbol"), symbol}};
    const QVariant existing = c.Scalar(QStringLiteral("select ID from ZADANIA_AUTO_CZYNNOSCI where SYMBOL = :symbol"), key);
    if (wanted && existing.isNull()) {
        const QVariant id = c.Scalar(
            QStringLiteral("insert into ZADANIA_AUTO_CZYNNOSCI (SYMBOL, PRG_KOD) values (:symbol, 2) returning ID"), key);
        created.AddRow({id.toInt()});
    } else if (!wanted && !existing.isNull()) {
        c.Exec(QStringLiteral("delete from ZADANIA_AUTO_CZYNNOSCI where ID = :id"), {{QStringLiteral("id"), existing}});
    }
}

void addRateDownloads(db::ProcedureCall& call)
{
    db::RowSet created;
    created.columns = {QStringLiteral("ID")};
    const bool nbp = call.IntArg(QStringLiteral("@NBP")) != 0;
    const bool ecb = call.IntArg(QStringLiteral("@ECB")) != 0;
    call.Connection.RunInTransaction([&](TADOConnection& c) {
        setTask(c, QStringLiteral("POBIERANIE_KURSOW_NBP"), nbp, created);
        setTask(c, QStringLiteral("POBIERANIE_KURSOW_ECB"), ecb, created);
        return true;
    });
    call.Results.push_back(std::move(created));
}

} // namespace

void RegisterAutomaticTaskProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("DodajAutoPobieranieKursowWalut"), {QStringLiteral("@NBP"), QStringLiteral("@ECB")}, addRateDownloads});
    // The platform's actions are the services manager's to create: the call only announces the
    // office to it.
    db::RegisterProcedure({QStringLiteral("VELMOERP_Qnt_USLUGI_ZALOZ_CZYNNOSCI_PV"),
                           {QStringLiteral("@IdFirmy"), QStringLiteral("@PrgKod")},
                           [](db::ProcedureCall& call) {
                               call.IntArg(QStringLiteral("@IdFirmy"));
                               call.IntArg(QStringLiteral("@PrgKod"));
                           }});
}

} // namespace dormo::database
