#include "database/procedures/Printouts.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

const QStringList kColumnWidthParameters = {QStringLiteral("@IDUzytkownika"), QStringLiteral("@NazwaRaportu"),
                                            QStringLiteral("@NazwaDrukarki")};

// The user's column rows of a report on a printer, in the order the report added them.
void chooseReportColumns(db::ProcedureCall& call)
{
    auto found = call.Connection.Query(
        QStringLiteral("select ID, IDUzytkownika, NazwaDrukarki, NazwaRaportu, NazwaKolumny, Szerokosc, AkronimKolumny "
                       "from KP_DRUK_OSZCZEDNY where IDUzytkownika = :uzytkownik and NazwaRaportu = :raport "
                       "and NazwaDrukarki = :drukarka order by ID"),
        {{QStringLiteral("uzytkownik"), call.IntArg(kColumnWidthParameters[0])},
         {QStringLiteral("raport"), call.Arg(kColumnWidthParameters[1]).toString()},
         {QStringLiteral("drukarka"), call.Arg(kColumnWidthParameters[2]).toString()}});
    db::RowSet rows;
    if (found) rows.columns = found->ColumnNames();
    for (; found && !found->AtEnd(); found->Next()) {
        QVariantList values;
        for (int c = 0; c < found->ColumnCount(); ++c)
            values.append(found->Value(c));
        rows.AddRow(std::move(values));
    }
    call.Results.push_back(std::move(rows));
}

} // namespace

void RegisterPrintoutProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_WYBIERZ_KOLUMNY_RAPORTU"), kColumnWidthParameters, chooseReportColumns});
}

} // namespace dormo::database
