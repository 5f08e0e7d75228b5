#include "database/procedures/ExchangeDifferences.h"

#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// The settlement rows of the company's financial documents dated in the period that settle the
// company's own entries with a difference not yet named by an internal-document item. The
// documents are found by their company and date (the index on both), the rows by document.
QString unpostedDifferencesFrom()
{
    return QStringLiteral(
               " from KP_DOKUMENT_FINANSOWY f "
               "join KP_ROZRACHUNEK r on r.ID_DOKUMENTU_FINANSOWEGO = f.ID_Dokumentu_Finansowego "
               "join KP_ZAPIS z on z.ID = r.ID_ZAPISU "
               "where f.ID_Firmy = :firma and f.Data >= :od and f.Data <= :do and z.ID_FIRMY = :firma "
               "and coalesce(r.MP90, 0) = 0 and r.ROZNICA_KURSOWA_NETTO <> 0 "
               "and not exists (select 1 from KP_POZYCJA_DOWODU_WEWNETRZNEGO p "
               "where p.ID_OBIEKTU_POWIAZANEGO = r.ID and p.TYP_OBIEKTU_POWIAZANEGO = %1)")
        .arg(kExchangeDifferenceObjectType);
}

} // namespace

QString ExchangeDifferenceColumns()
{
    return QStringLiteral("ID,NR_DOKUMENTU,NR_DF,KWOTA_WAL,SYM_WALUTY,KURS_DF,KURS_PD,WARTOSC_NETTO_WAL,"
                          "WARTOSC_VAT_WAL,ROZNICA_KURSOWA_NETTO");
}

void RegisterExchangeDifferenceProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_RozniceKursoweDoZaksiegowania"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"), QStringLiteral("@Tryb")},
         [](ProcedureCall& call) {
             const QVariantMap params{
                 {QStringLiteral("firma"), call.IntArg(QStringLiteral("@IDFirmy"))},
                 {QStringLiteral("od"), call.DateArg(QStringLiteral("@DataOd")).Date().toString(Qt::ISODate)},
                 {QStringLiteral("do"), call.DateArg(QStringLiteral("@DataDo")).Date().toString(Qt::ISODate)}};
             const qint64 mode = call.Arg(QStringLiteral("@Tryb")).isNull() ? 0 : call.IntArg(QStringLiteral("@Tryb"));
             if (mode == 1) {
                 dormo::db::RowSet any;
                 any.columns = {QStringLiteral("JEST")};
                 const auto rows =
                     call.Connection.Query(QStringLiteral("select 1") + unpostedDifferencesFrom() + QStringLiteral(" limit 1"),
                                           params);
                 if (rows && !rows->AtEnd())
                     any.AddRow({1});
                 call.Results.push_back(std::move(any));
                 return;
             }
             const auto rows = call.Connection.Query(
                 QStringLiteral("select r.ID, z.NR_DOKUMENTU, f.Numer, r.KWOTA_WAL, z.SYM_WALUTY, f.KURS, z.KURS_PD, "
                                "z.WARTOSC_NETTO_WAL, z.WARTOSC_VAT_WAL, r.ROZNICA_KURSOWA_NETTO") +
                     unpostedDifferencesFrom() + QStringLiteral(" order by f.Data, f.Numer, r.ID"),
                 params);
             dormo::db::RowSet positive, negative;
             positive.columns = ExchangeDifferenceColumns().split(u',');
             negative.columns = positive.columns;
             const int columns = int(positive.columns.size());
             for (; rows && !rows->AtEnd(); rows->Next()) {
                 QVariantList values;
                 values.reserve(columns);
                 for (int i = 0; i < columns; ++i)
                     values << rows->Value(i);
                 (values.last().toDouble() > 0 ? positive : negative).AddRow(std::move(values));
             }
             call.Results.push_back(std::move(positive));
             call.Results.push_back(std::move(negative));
         }});
}

} // namespace dormo::database
