#include "database/procedures/JpkReadiness.h"

#include <QDateTime>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

QString readinessIso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString readinessNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate readinessDateArg(const db::ProcedureCall& call, const QString& name)
{
    const QDate date = call.DateArg(name).Date();
    if (!date.isValid()) throw EADOError(QStringLiteral("Parameter '%1' is not a date").arg(name));
    return date;
}

void modifyReadiness(db::ProcedureCall& call)
{
    TADOConnection& connection = call.Connection;
    const int context = int(call.IntArg(QStringLiteral("@kontekst")));
    const int user = int(call.IntArg(QStringLiteral("@id_uzytkownika")));
    const int state = call.IntArg(QStringLiteral("@stan")) != 0 ? 1 : 0;
    const int correction = int(call.IntArg(QStringLiteral("@Typ_korekty")));
    if (correction < 0 || correction > 3)
        throw EADOError(QStringLiteral("Nieznany rodzaj korekty pliku JPK: %1").arg(correction));
    const QVariant remarks = call.Arg(QStringLiteral("@uwagi"));
    if (context == 0) {
        const int company = int(call.IntArg(QStringLiteral("@id_firmy")));
        const QDate from = readinessDateArg(call, QStringLiteral("@data_od"));
        const QDate to = readinessDateArg(call, QStringLiteral("@data_do"));
        if (to < from) throw EADOError(QStringLiteral("Koniec okresu JPK przypada przed jego początkiem."));
        const QVariant id = connection.Scalar(
            QStringLiteral("insert into INFORMACJE_SCHEMAT_JPK (PRG_KOD, ID_FIRMY, KOD_SCHEMATU, DATA_OD, DATA_DO, STAN, "
                           "STAN_JPK, OPIS, TYP_KOREKTY, DATA_DODANIA, ID_UZYTK_DODANIA, DATA_MODYFIKACJI, "
                           "ID_UZYTK_MODYFIKACJI) values (:prg, :firma, :schemat, :od, :do_dnia, :stan, 0, :opis, "
                           ":korekta, :teraz, :uzytkownik, :teraz, :uzytkownik) returning ID_INFORMACJE_SCHEMAT_JPK"),
            {{QStringLiteral("prg"), call.IntArg(QStringLiteral("@prg_kod"))},
             {QStringLiteral("firma"), company},
             {QStringLiteral("schemat"), call.IntArg(QStringLiteral("@kod_schematu"))},
             {QStringLiteral("od"), readinessIso(from)},
             {QStringLiteral("do_dnia"), readinessIso(to)},
             {QStringLiteral("stan"), state},
             {QStringLiteral("opis"), remarks},
             {QStringLiteral("korekta"), correction},
             {QStringLiteral("teraz"), readinessNow()},
             {QStringLiteral("uzytkownik"), user}});
        db::RowSet rows;
        rows.columns = {QStringLiteral("ID_INFORMACJE_SCHEMAT_JPK")};
        rows.AddRow({id.toInt()});
        call.Results.push_back(std::move(rows));
        return;
    }
    if (context != 1) throw EADOError(QStringLiteral("Nieznany kontekst zmiany informacji JPK: %1").arg(context));
    const int id = int(call.IntArg(QStringLiteral("@id_informacje_schemat_jpk")));
    const int changed = connection.Exec(
        QStringLiteral("update INFORMACJE_SCHEMAT_JPK set STAN = :stan, OPIS = :opis, TYP_KOREKTY = :korekta, "
                       "DATA_MODYFIKACJI = :teraz, ID_UZYTK_MODYFIKACJI = :uzytkownik "
                       "where ID_INFORMACJE_SCHEMAT_JPK = :id"),
        {{QStringLiteral("stan"), state},
         {QStringLiteral("opis"), remarks},
         {QStringLiteral("korekta"), correction},
         {QStringLiteral("teraz"), readinessNow()},
         {QStringLiteral("uzytkownik"), user},
         {QStringLiteral("id"), id}});
    // A record another workstation deleted meanwhile is not silently "saved".
    if (changed == 0) throw EADOError(QStringLiteral("Ten zapis został usunięty z bazy"));
}

} // namespace

QList<EntryWithoutContractor> KP_JP_CzyPustyKontrahent(TADOConnection& connection, int company, const QDate& from,
                                                      const QDate& to)
{
    QList<EntryWithoutContractor> found;
    auto rows = connection.Query(
        QStringLiteral(
            "select Z.ID, Z.ID_REJESTRU_VAT from KP_ZAPIS Z "
            "where Z.ID_FIRMY = :firma and Z.ID_REJESTRU_VAT > 0 and coalesce(Z.IDDokumentuNadrzednego, 0) = 0 "
            "and ((coalesce(Z.DATA_NALICZENIA_VAT, Z.DATA_ZAPISU) >= :od and coalesce(Z.DATA_NALICZENIA_VAT, "
            "Z.DATA_ZAPISU) <= :do_dnia) or (Z.MIESIAC_ODLICZENIA_VAT >= :od and Z.MIESIAC_ODLICZENIA_VAT <= :do_dnia)) "
            "and trim(coalesce(Z.KONTRAHENT_NAZWA, '')) = '' "
            "and trim(coalesce((select K.NAZWA from KONTRAHENT K where K.ID_KONTRAHENTA = Z.ID_KONTRAHENTA), '')) = '' "
            "order by Z.ID"),
        {{QStringLiteral("firma"), company}, {QStringLiteral("od"), readinessIso(from)}, {QStringLiteral("do_dnia"), readinessIso(to)}});
    for (; rows && !rows->AtEnd(); rows->Next())
        found.push_back({rows->Value(0).toInt(), rows->Value(1).toInt()});
    return found;
}

void RegisterJpkReadinessProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_MODYFIKUJ_INFORMACJE_JPK"),
                           {QStringLiteral("@kontekst"), QStringLiteral("@prg_kod"), QStringLiteral("@id_uzytkownika"),
                            QStringLiteral("@id_informacje_schemat_jpk"), QStringLiteral("@id_firmy"),
                            QStringLiteral("@stan"), QStringLiteral("@uwagi"), QStringLiteral("@kod_schematu"),
                            QStringLiteral("@data_od"), QStringLiteral("@data_do"), QStringLiteral("@Typ_korekty")},
                           modifyReadiness});
    db::RegisterProcedure({QStringLiteral("KP_JP_CzyPustyKontrahent"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ID"), QStringLiteral("ID_REJESTRU_VAT")};
                               for (const EntryWithoutContractor& e : KP_JP_CzyPustyKontrahent(
                                        call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                                        readinessDateArg(call, QStringLiteral("@DataOd")),
                                        readinessDateArg(call, QStringLiteral("@DataDo"))))
                                   rows.AddRow({e.entry, e.vatRegister});
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database
