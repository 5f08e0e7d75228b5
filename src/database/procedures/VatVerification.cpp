#include "database/procedures/VatVerification.h"

#include <QVariantMap>

#include "database/procedures/DeductionMonth.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/DayNumbers.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

const QStringList kCandidateParameters = {
    QStringLiteral("@pIDFirmy"),         QStringLiteral("@pIDRejestru"),      QStringLiteral("@pKierunek"),
    QStringLiteral("@pTypVAT"),          QStringLiteral("@pDataOd"),          QStringLiteral("@pDataDo"),
    QStringLiteral("@pAktualizujRejestry"), QStringLiteral("@pTylkoOdliczalne"), QStringLiteral("@pBezParagonow"),
    QStringLiteral("@pTylkoEwidencjaNIP"), QStringLiteral("@pCzyVAT150")};

const QStringList kHeaderParameters = {
    QStringLiteral("@IDFirmy"),  QStringLiteral("@IDUzytkownika"), QStringLiteral("@DataSprawdzenia"),
    QStringLiteral("@Numer"),    QStringLiteral("@OkresOd"),       QStringLiteral("@OkresDo"),
    QStringLiteral("@TypObiektu"), QStringLiteral("@IDObiektu"),   QStringLiteral("@CzyNiekompletne")};

const QStringList kObjectStatusParameters = {QStringLiteral("@TypObiektu"), QStringLiteral("@IDObiektu"),
                                             QStringLiteral("@RodzajStatusu"), QStringLiteral("@Status"),
                                             QStringLiteral("@IDUzytkownika")};

constexpr int kContractorObject = 4;

bool flagArg(const db::ProcedureCall& call, const QString& name)
{
    return call.Arg(name).isValid() && !call.Arg(name).isNull() && call.IntArg(name) != 0;
}

void candidates(db::ProcedureCall& call)
{
    VatCandidateFilter filter;
    filter.Company = int(call.IntArg(kCandidateParameters[0]));
    filter.Register = int(call.IntArg(kCandidateParameters[1]));
    filter.Direction = int(call.IntArg(kCandidateParameters[2]));
    filter.VatKind = int(call.IntArg(kCandidateParameters[3]));
    filter.From = call.DateArg(kCandidateParameters[4]).Date();
    filter.To = call.DateArg(kCandidateParameters[5]).Date();
    // The entries are read as they stand, so there is no register copy to bring up to date
    // first: @pAktualizujRejestry is accepted and has nothing to do.
    filter.DeductibleOnly = flagArg(call, kCandidateParameters[7]);
    filter.WithoutReceipts = flagArg(call, kCandidateParameters[8]);
    filter.NipRegisterOnly = flagArg(call, kCandidateParameters[9]);
    filter.Vat150Only = flagArg(call, kCandidateParameters[10]);
    QVariantMap params;
    const auto rows = call.Connection.Query(VatCandidatesSql(filter, params), params);
    db::RowSet result;
    result.columns = {QStringLiteral("NIPL"), QStringLiteral("ID_KONTRAHENTA"), QStringLiteral("CZYNNY_STATUS"),
                      QStringLiteral("DATA"), QStringLiteral("KP_UZ_VAT")};
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QVariant status = rows->Value(2);
        const QVariant day = rows->Value(3);
        // A contractor never verified counts as not verified, with no date.
        result.AddRow({rows->Value(0).toString().trimmed(), rows->Value(1).toString(),
                       status.isNull() ? 3 : status.toInt(),
                       day.isNull() ? QVariant() : QVariant(DateOfDay(day.toInt(), DayCount::Clarion).Date()),
                       rows->Value(4).isNull() ? 0 : rows->Value(4).toInt()});
    }
    call.Results.push_back(std::move(result));
}

void insertHeader(db::ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    const QVariantMap key{{QStringLiteral("firma"), call.IntArg(kHeaderParameters[0])},
                          {QStringLiteral("od"), call.DateArg(kHeaderParameters[4]).Date().toString(Qt::ISODate)},
                          {QStringLiteral("do"), call.DateArg(kHeaderParameters[5]).Date().toString(Qt::ISODate)},
                          {QStringLiteral("typ"), call.IntArg(kHeaderParameters[6])},
                          {QStringLiteral("obiekt"), call.IntArg(kHeaderParameters[7])}};
    const QString same = QStringLiteral(" where ID_Firmy = :firma and OkresOd = :od and OkresDo = :do and "
                                        "TypObiektuPowiazanego = :typ and IDObiektuPowiazanego = :obiekt");
    // A new statement of the same period and object replaces the earlier one.
    c.Exec(QStringLiteral("delete from KP_VAT_STATUS_VAT where IDSprawdzenia in (select ID from KP_VAT_WERYFIKACJE") +
               same + u')',
           key);
    const bool replaced = c.Exec(QStringLiteral("delete from KP_VAT_WERYFIKACJE") + same, key) > 0;
    QVariantMap values = key;
    values.insert(QStringLiteral("uzytkownik"), call.IntArg(kHeaderParameters[1]));
    values.insert(QStringLiteral("data"), call.DateArg(kHeaderParameters[2]).Date().toString(Qt::ISODate));
    const QString number = call.Arg(kHeaderParameters[3]).toString();
    values.insert(QStringLiteral("numer"), number.isEmpty() ? QVariant() : QVariant(number));
    values.insert(QStringLiteral("niekompletne"), call.IntArg(kHeaderParameters[8]) != 0 ? 1 : 0);
    const int id = c.Scalar(QStringLiteral("insert into KP_VAT_WERYFIKACJE (ID_Firmy, IDUzytkownika, DataSprawdzenia, "
                                           "Numer, OkresOd, OkresDo, TypObiektuPowiazanego, IDObiektuPowiazanego, "
                                           "CzyNiekompletne) values (:firma, :uzytkownik, :data, :numer, :od, :do, "
                                           ":typ, :obiekt, :niekompletne) returning ID"),
                            values)
                       .toInt();
    db::RowSet result;
    result.columns = {QStringLiteral("IDNaglowka")};
    result.AddRow({replaced ? -id : id});
    call.Results.push_back(std::move(result));
    call.ReturnValue = replaced ? -id : id;
}

void objectStatus(db::ProcedureCall& call)
{
    const qint64 type = call.IntArg(kObjectStatusParameters[0]);
    if (type != kContractorObject)
        throw EADOError(QStringLiteral("Statusy obiektów typu %1 nie są przechowywane.").arg(type));
    call.Connection.Exec(
        QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, CZYNNY_DATA, "
                       "ID_UZYTKOWNIKA) values (:id, :rodzaj, :status, :dzien, :uzytkownik)"),
        {{QStringLiteral("id"), call.IntArg(kObjectStatusParameters[1])},
         {QStringLiteral("rodzaj"), call.IntArg(kObjectStatusParameters[2])},
         {QStringLiteral("status"), call.IntArg(kObjectStatusParameters[3])},
         {QStringLiteral("dzien"), DayNumber(TDateTime(QDate::currentDate()), DayCount::Clarion)},
         {QStringLiteral("uzytkownik"), call.IntArg(kObjectStatusParameters[4])}});
}

} // namespace

QString VatCandidatesSql(const VatCandidateFilter& f, QVariantMap& params)
{
    params.insert(QStringLiteral("firma"), f.Company);
    params.insert(QStringLiteral("od"), f.From.toString(Qt::ISODate));
    params.insert(QStringLiteral("do"), f.To.toString(Qt::ISODate));
    // Sales count by their VAT date, purchases by the deduction month, as the registers
    // themselves do.
    QString where = QStringLiteral(
                        " where z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and ((z.KIERUNEK = 1 and "
                        "z.DATA_NALICZENIA_VAT between :od and :do) or (coalesce(z.KIERUNEK, 0) <> 1 and ") +
                    DeductionDate(QStringLiteral("z")) + QStringLiteral(" between :od and :do))");
    if (f.Register != 0) {
        where += QStringLiteral(" and z.ID_REJESTRU_VAT = :rejestr");
        params.insert(QStringLiteral("rejestr"), f.Register);
    } else {
        where += QStringLiteral(" and z.ID_REJESTRU_VAT > 0");
    }
    if (f.Direction == 1)
        where += QStringLiteral(" and z.KIERUNEK = 1");
    else if (f.Direction == 2)
        where += QStringLiteral(" and coalesce(z.KIERUNEK, 0) <> 1");
    if (f.VatKind == 1) where += QStringLiteral(" and coalesce(z.RodzajBadRozw, 0) <> 0");
    if (f.DeductibleOnly)
        where += QStringLiteral(" and not exists (select 1 from KP_TYPY_ODLICZEN t where t.KodOdlVAT = "
                                "z.KodOdliczeniaVAT and t.Odliczenie_VAT = 4)");
    if (f.WithoutReceipts)
        where += QStringLiteral(" and coalesce(z.FISKALNY, 0) = 0 and coalesce(z.NIEFISKALNY, 0) = 0");
    if (f.Vat150Only) where += QStringLiteral(" and z.IDVAT150 <> 0");
    QString contractor = QStringLiteral(" where k.NIPL is not null and trim(k.NIPL) <> ''");
    if (f.NipRegisterOnly) contractor += QStringLiteral(" and coalesce(k.PLATNIK_VAT, 0) > 0");
    return QStringLiteral(
               "select k.NIPL, k.ID_KONTRAHENTA, w.CZYNNY_STATUS, w.CZYNNY_DATA, w.ID_UZYTKOWNIKA from "
               "(select distinct z.ID_KONTRAHENTA from KP_ZAPIS z") +
           where +
           QStringLiteral(
               ") c join KONTRAHENT k on k.ID_KONTRAHENTA = c.ID_KONTRAHENTA left join KONTRAHENT_WERYFIKACJA w on "
               "w.ID = (select v.ID from KONTRAHENT_WERYFIKACJA v where v.ID_KONTRAHENTA = k.ID_KONTRAHENTA and "
               "v.RODZAJ = 2 order by v.CZYNNY_DATA desc, v.ID desc limit 1)") +
           contractor + QStringLiteral(" order by k.NIPL, k.ID_KONTRAHENTA");
}

void RegisterVatVerificationProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_VAT_StatusyDoWyznaczenia"), kCandidateParameters, candidates});
    db::RegisterProcedure({QStringLiteral("KP_VAT_WERYFIKACJE_WstawNaglowek"), kHeaderParameters, insertHeader});
    db::RegisterProcedure({QStringLiteral("KP_AktualizujStatusyObiektow"), kObjectStatusParameters, objectStatus});
}

} // namespace dormo::database
