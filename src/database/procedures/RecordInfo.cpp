#include "database/procedures/RecordInfo.h"

#include <QDate>
#include <QStringList>

#include "database/procedures/PartnerActivities.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

QString yesNo(const QVariant& flag)
{
    return flag.toInt() != 0 ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

// Stored dates are ISO texts, some with a time: the day alone is shown.
QString dayOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().left(10);
}

} // namespace

db::RowSet KP_F_INFO(TADOConnection& connection, int idFirmy, TDateTime data)
{
    const QDate date = data.Date();
    const QDate month(date.year(), date.month(), 1);
    const QDate year(date.year(), 1, 1);
    const auto row = connection.Query(
        QStringLiteral(
            "select F.ID_FIRMY, F.NAZWA, F.NAZWA_PELNA, F.NIP, F.REGON, "
            "coalesce(RD.NAZWA_DZIALALNOSCI, ''), F.Platnik_VAT, F.KP_VATUE, F.KP_Miesiac_Aktualny, "
            "F.KP_DATA_ROZP_DZIAL, F.KP_DATA_ZAK_DZIAL, "
            "(select count(*) from KP_ZAPIS Z where Z.ID_FIRMY = F.ID_FIRMY and Z.IDDokumentuNadrzednego = 0 "
            "and Z.DATA_ZAPISU >= :miesiac and Z.DATA_ZAPISU < :nastepny), "
            "(select count(*) from KP_ZAPIS Z where Z.ID_FIRMY = F.ID_FIRMY and Z.IDDokumentuNadrzednego = 0 "
            "and Z.DATA_ZAPISU >= :rok and Z.DATA_ZAPISU < :nastepnyRok), "
            "(select count(*) from KP_ZAPIS Z where Z.ID_FIRMY = -F.ID_FIRMY and Z.IDDokumentuNadrzednego = 0), "
            "(select max(Z.DATA_ZAPISU) from KP_ZAPIS Z where Z.ID_FIRMY = F.ID_FIRMY) "
            "from FIRMA F "
            "left join KP_RODZAJ_DZIALALNOSCI RD on RD.ID = coalesce((select H.KP_ID_Rodzaju from "
            "KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY and H.Rok <= :rokLiczba order by H.Rok desc "
            "limit 1), F.KP_ID_RODZAJU) "
            "where F.ID_FIRMY = :firma"),
        {{QStringLiteral("firma"), idFirmy},
         {QStringLiteral("rokLiczba"), date.year()},
         {QStringLiteral("miesiac"), month.toString(Qt::ISODate)},
         {QStringLiteral("nastepny"), month.addMonths(1).toString(Qt::ISODate)},
         {QStringLiteral("rok"), year.toString(Qt::ISODate)},
         {QStringLiteral("nastepnyRok"), year.addYears(1).toString(Qt::ISODate)}});
    db::RowSet result;
    result.columns = {QStringLiteral("ID_FIRMY"),
                      QStringLiteral("NAZWA"),
                      QStringLiteral("NAZWA_PELNA"),
                      QStringLiteral("NIP"),
                      QStringLiteral("REGON"),
                      QStringLiteral("RODZAJ_EWIDENCJI"),
                      QStringLiteral("PLATNIK_VAT"),
                      QStringLiteral("VAT_UE"),
                      QStringLiteral("MIESIAC_AKTUALNY"),
                      QStringLiteral("DATA_ROZPOCZECIA_DZIALALNOSCI"),
                      QStringLiteral("DATA_ZAKONCZENIA_DZIALALNOSCI"),
                      QStringLiteral("ZAPISY_W_MIESIACU"),
                      QStringLiteral("ZAPISY_W_ROKU"),
                      QStringLiteral("ZAPISY_W_BUFORZE"),
                      QStringLiteral("DATA_OSTATNIEGO_ZAPISU")};
    if (row->AtEnd())
        return result;
    result.AddRow({row->Value(0).toInt(), row->Value(1), row->Value(2), row->Value(3), row->Value(4),
                   row->Value(5), yesNo(row->Value(6)), yesNo(row->Value(7)), dayOf(row->Value(8)),
                   dayOf(row->Value(9)), dayOf(row->Value(10)), row->Value(11).toInt(), row->Value(12).toInt(),
                   row->Value(13).toInt(), dayOf(row->Value(14))});
    return result;
}

db::RowSet KP_U_INFO(TADOConnection& connection, int idUdzialowca, TDateTime data)
{
    const QDate date = data.Date();
    const auto row = connection.Query(
        QStringLiteral("select U.ID, U.NAZWISKO, U.IMIE_1, U.IMIE_2, U.NIP, U.PESEL, U.DATA_URODZENIA, "
                       "U.MIESIAC_AKTUALNY, H.Sposob_rozliczania_podatku, H.liniowy_PD "
                       "from KP_UDZIALOWIEC U "
                       "left join KP_HISTORIA_UDZIALOWCA H on H.IDUdzialowca = U.ID and H.Rok = (select max(H2.Rok) "
                       "from KP_HISTORIA_UDZIALOWCA H2 where H2.IDUdzialowca = U.ID and H2.Rok <= :rok) "
                       "where U.ID = :udzialowiec"),
        {{QStringLiteral("udzialowiec"), idUdzialowca}, {QStringLiteral("rok"), date.year()}});
    db::RowSet result;
    result.columns = {QStringLiteral("ID"),
                      QStringLiteral("NAZWISKO"),
                      QStringLiteral("IMIE_1"),
                      QStringLiteral("IMIE_2"),
                      QStringLiteral("NIP"),
                      QStringLiteral("PESEL"),
                      QStringLiteral("DATA_URODZENIA"),
                      QStringLiteral("MIESIAC_AKTUALNY"),
                      QStringLiteral("OPODATKOWANIE"),
                      QStringLiteral("FIRMY")};
    if (row->AtEnd())
        return result;
    QString taxation;
    if (!row->Value(8).isNull()) {
        if (row->Value(8).toInt() == 2)
            taxation = QStringLiteral("ryczałt od przychodów ewidencjonowanych");
        else if (row->Value(9).toInt() != 0)
            taxation = QStringLiteral("podatek liniowy");
        else
            taxation = QStringLiteral("zasady ogólne");
    }
    QStringList companies;
    for (const TDzialalnoscUdzialowca& company : KP_DzialalnosciPobierz(connection, idUdzialowca, data, false))
        companies << company.nazwa;
    result.AddRow({row->Value(0).toInt(), row->Value(1), row->Value(2), row->Value(3), row->Value(4), row->Value(5),
                   dayOf(row->Value(6)), dayOf(row->Value(7)), taxation, companies.join(QStringLiteral("; "))});
    return result;
}

void RegisterRecordInfoProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_F_INFO"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               call.Results.push_back(KP_F_INFO(call.Connection,
                                                                int(call.IntArg(QStringLiteral("@IDFirmy"))),
                                                                call.DateArg(QStringLiteral("@Data"))));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_U_INFO"),
                           {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               call.Results.push_back(KP_U_INFO(call.Connection,
                                                                int(call.IntArg(QStringLiteral("@IDUdzialowca"))),
                                                                call.DateArg(QStringLiteral("@Data"))));
                           }});
}

} // namespace dormo::database
