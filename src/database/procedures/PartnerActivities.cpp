#include "database/procedures/PartnerActivities.h"

#include <QDate>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

std::vector<TDzialalnoscUdzialowca> KP_DzialalnosciPobierz(TADOConnection& connection, int idUdzialowca,
                                                           TDateTime data, bool tylkoAktywne)
{
    const QDate date = data.Date();
    const QDate start(date.year(), date.month(), 1);
    // Dates are ISO texts, with or without a time: "before the next month" holds the whole last day.
    const auto rows = connection.Query(
        QStringLiteral(
            "select F.ID_FIRMY, F.NAZWA, coalesce(RD.SYMBOL, '') from FIRMA F "
            "left join KP_RODZAJ_DZIALALNOSCI RD on RD.ID = coalesce((select H.KP_ID_Rodzaju from "
            "KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY and H.Rok <= :rok order by H.Rok desc limit 1), "
            "F.KP_ID_RODZAJU) "
            "where F.ID_FIRMY <> 0 and coalesce(F.DORMO, 0) = 1 "
            "and (:aktywne = 0 or ((coalesce(F.KP_DATA_ROZP_DZIAL, '') = '' or F.KP_DATA_ROZP_DZIAL < :nastepny) "
            "and (coalesce(F.KP_DATA_ZAK_DZIAL, '') = '' or F.KP_DATA_ZAK_DZIAL >= :poczatek))) "
            "and exists (select 1 from KP_UDZIALY U where U.ID_UDZIALOWCA = :udzialowiec and U.ID_REMANENTU in "
            "(select R.ID from KP_REMANENT R where R.ID_FIRMY = F.ID_FIRMY and R.DATA = (select max(R2.DATA) from "
            "KP_REMANENT R2 where R2.ID_FIRMY = F.ID_FIRMY and R2.DATA < :nastepny) "
            "union select R.ID from KP_REMANENT R where R.ID_FIRMY = F.ID_FIRMY and R.DATA >= :poczatek "
            "and R.DATA < :nastepny)) "
            "order by F.NAZWA, F.ID_FIRMY"),
        {{QStringLiteral("rok"), date.year()},
         {QStringLiteral("aktywne"), tylkoAktywne ? 1 : 0},
         {QStringLiteral("poczatek"), start.toString(Qt::ISODate)},
         {QStringLiteral("nastepny"), start.addMonths(1).toString(Qt::ISODate)},
         {QStringLiteral("udzialowiec"), idUdzialowca}});
    std::vector<TDzialalnoscUdzialowca> companies;
    for (; !rows->AtEnd(); rows->Next())
        companies.push_back({rows->Value(0).toInt(), rows->Value(1).toString(), rows->Value(2).toString()});
    return companies;
}

bool KP_CzySamRozliczaZdrowotne(TADOConnection& connection, int idUdzialowca)
{
    return connection
               .Scalar(QStringLiteral("select count(*) from KP_PLATNIK_ZDROWOTNEGO where ID_UDZIALOWCA = :udzialowiec "
                                      "and ID_FIRMY = 0"),
                       {{QStringLiteral("udzialowiec"), idUdzialowca}})
               .toInt() > 0;
}

void RegisterPartnerActivityProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_CzySamRozliczaZdrowotne"),
                           {QStringLiteral("@IDUdzialowca")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("WYNIK")};
                               rows.AddRow({KP_CzySamRozliczaZdrowotne(
                                                call.Connection, int(call.IntArg(QStringLiteral("@IDUdzialowca"))))
                                                ? 1
                                                : 0});
                               call.Results.push_back(std::move(rows));
                           }});
    db::RegisterProcedure(
        {QStringLiteral("KP_DzialalnosciPobierz"),
         {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data"), QStringLiteral("@TylkoAktywne")},
         [](db::ProcedureCall& call) {
             const bool active =
                 !call.Arg(QStringLiteral("@TylkoAktywne")).isNull() && call.IntArg(QStringLiteral("@TylkoAktywne")) != 0;
             db::RowSet rows;
             rows.columns = {QStringLiteral("ID_FIRMY"), QStringLiteral("NAZWA"), QStringLiteral("OPIS")};
             for (const TDzialalnoscUdzialowca& company :
                  KP_DzialalnosciPobierz(call.Connection, int(call.IntArg(QStringLiteral("@IDUdzialowca"))),
                                         call.DateArg(QStringLiteral("@Data")), active))
                 rows.AddRow({company.id, company.nazwa, company.opis});
             call.Results.push_back(std::move(rows));
         }});
}

} // namespace dormo::database
