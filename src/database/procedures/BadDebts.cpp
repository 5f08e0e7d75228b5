#include "database/procedures/BadDebts.h"

#include <cmath>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

qint64 zdGrosze(const QVariant& value)
{
    return value.isNull() ? 0 : std::llround(value.toDouble() * 100.0);
}

// amount × part / whole in grosze, rounded half away from zero; the amount itself for no whole.
qint64 zdUdzial(qint64 amount, qint64 part, qint64 whole)
{
    if (whole == 0) return amount;
    const long double exact = static_cast<long double>(amount) * part / whole;
    return std::llround(exact);
}

QVariant zdKwota(qint64 value)
{
    return double(value) / 100.0;
}

QVariant zdData(const QVariant& text)
{
    const QDate day = QDate::fromString(text.toString().left(10), Qt::ISODate);
    return day.isValid() ? QVariant(day) : QVariant();
}

} // namespace

int DniPrzeterminowania(const QDate& okres)
{
    return okres < QDate(2020, 1, 1) ? 150 : 90;
}

TOkresZleDlugi OkresVATZleDlugi(TADOConnection& connection, int companyId, const QDate& day)
{
    const auto row = connection.Query(
        QStringLiteral("select kwartalny_vat from HistoriaMP where id_firmy = :id and kp_data_od <= :d "
                       "order by kp_data_od desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), day.toString(Qt::ISODate)}});
    const bool quarterly = !row->AtEnd() && row->Value(0).toInt() == 1;
    const int firstMonth = quarterly ? (day.month() - 1) / 3 * 3 + 1 : day.month();
    const QDate from(day.year(), firstMonth, 1);
    return {from, from.addMonths(quarterly ? 3 : 1).addDays(-1)};
}

void RegisterBadDebtProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_VAT_UZD_POZYCJE"),
         {QStringLiteral("@pIDFirmy"), QStringLiteral("@pDataOkresu"), QStringLiteral("@pNaleznyNaliczony"),
          QStringLiteral("@pOkresVAT150")},
         [](ProcedureCall& call) {
             const qint64 company = call.IntArg(QStringLiteral("@pIDFirmy"));
             const QDate day = call.DateArg(QStringLiteral("@pDataOkresu")).Date();
             if (!day.isValid()) throw EADOError(QStringLiteral("Nie podano okresu rozliczenia VAT."));
             const qint64 side = call.IntArg(QStringLiteral("@pNaleznyNaliczony"));
             if (side != 1 && side != 2)
                 throw EADOError(QStringLiteral("Nieznany rodzaj zestawienia: %1").arg(side));
             const TOkresZleDlugi okres = OkresVATZleDlugi(call.Connection, int(company), day);
             const QVariant daysArg = call.Arg(QStringLiteral("@pOkresVAT150"));
             const int days = daysArg.isNull() || call.IntArg(QStringLiteral("@pOkresVAT150")) <= 0
                                  ? DniPrzeterminowania(okres.Od)
                                  : int(call.IntArg(QStringLiteral("@pOkresVAT150")));
             // The seller's relief runs out this many years after the end of the year of issue;
             // the buyer's duty does not.
             const int years = okres.Od < QDate(2020, 1, 1) ? 2 : 3;

             // Domestic sales registers (VAT-7 link 1, no OSS or IOSS) for the VAT due; domestic purchases (2, 3) for the
             // input VAT: reverse charge and intra-EU acquisitions pay no VAT to the seller.
             const QString registers = side == 1 ? QStringLiteral("r.WARIANT_VAT7 = 1 and coalesce(r.WARIANT_WSTO, 0) = 0")
                                                 : QStringLiteral("r.WARIANT_VAT7 in (2, 3)");
             // The unpaid invoices come by company and payment date from their own index. The
             // unary plus keeps the planner off the index of corrections: nearly every row holds 0
             // there, yet averaged statistics can make "= 0" look selective.
             auto rows = call.Connection.Query(
                 QStringLiteral(
                     "select z.ID, z.NR_DOKUMENTU, z.KONTRAHENT_NAZWA, r.NAZWA, z.NR_ZAPISU_REJESTRU, z.DATA_ZAPISU, "
                     "z.Data_Platnosci, coalesce(z.DATA_WYSTAWIENIA_FAKTURY, z.DATA_ZAPISU), z.Wartosc, z.Pozostalo, "
                     "z.WARTOSC_NETTO, z.WARTOSC_VAT, "
                     "(select sum(k.WARTOSC_NETTO) from KP_ZAPIS k where k.IDVAT150 = z.ID and k.ID_FIRMY = z.ID_FIRMY), "
                     "(select sum(k.WARTOSC_VAT) from KP_ZAPIS k where k.IDVAT150 = z.ID and k.ID_FIRMY = z.ID_FIRMY) "
                     "from KP_ZAPIS z join KP_REJESTR_VAT r on r.ID = z.ID_REJESTRU_VAT "
                     "where z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and +z.IDVAT150 = 0 and z.KOREKTA = 0 "
                     "and coalesce(z.NieDotyczyVAT150, 0) = 0 and z.nie_rozliczaj = 0 and z.Pozostalo > 0 "
                     "and z.Data_Platnosci >= :od and z.Data_Platnosci <= :do and %1 "
                     "order by z.Data_Platnosci, r.NAZWA, z.NR_ZAPISU_REJESTRU, z.ID")
                     .arg(registers),
                 {{QStringLiteral("firma"), company},
                  {QStringLiteral("od"), okres.Od.addDays(-days).toString(Qt::ISODate)},
                  {QStringLiteral("do"), okres.Do.addDays(-days).toString(Qt::ISODate)}});

             dormo::db::RowSet result;
             result.columns = {QStringLiteral("ID"),           QStringLiteral("NR_DOKUMENTU"),
                               QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("NazwaRejestru"),
                               QStringLiteral("NR_ZAPISU_REJESTRU"), QStringLiteral("DATA_ZAPISU"),
                               QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("DATA_UZD"),
                               QStringLiteral("WARTOSC"),      QStringLiteral("POZOSTALO"),
                               QStringLiteral("WYR_N"),        QStringLiteral("WYR_V"),
                               QStringLiteral("DO_WYR_N"),     QStringLiteral("DO_WYR_V")};
             for (; !rows->AtEnd(); rows->Next()) {
                 const QDate payment = zdData(rows->Value(6)).toDate();
                 const QDate issued = zdData(rows->Value(7)).toDate();
                 if (!payment.isValid()) continue;
                 const QDate due = payment.addDays(days);
                 if (side == 1 && issued.isValid() && due > QDate(issued.year() + years, 12, 31)) continue;
                 const qint64 gross = zdGrosze(rows->Value(8));
                 const qint64 left = zdGrosze(rows->Value(9));
                 // Corrections lower the register's amounts: what they took is their sum negated.
                 const qint64 takenNet = -zdGrosze(rows->Value(12));
                 const qint64 takenVat = -zdGrosze(rows->Value(13));
                 const qint64 net = zdUdzial(zdGrosze(rows->Value(10)), left, gross);
                 const qint64 vat = zdUdzial(zdGrosze(rows->Value(11)), left, gross);
                 result.AddRow({rows->Value(0), rows->Value(1), rows->Value(2), rows->Value(3), rows->Value(4),
                                zdData(rows->Value(5)), QVariant(payment), QVariant(due), zdKwota(gross), zdKwota(left),
                                zdKwota(takenNet), zdKwota(takenVat), zdKwota(std::max<qint64>(0, net - takenNet)),
                                zdKwota(std::max<qint64>(0, vat - takenVat))});
             }
             call.Results.push_back(std::move(result));

             dormo::db::RowSet period;
             period.columns = {QStringLiteral("BeginData"), QStringLiteral("EndData")};
             period.AddRow({okres.Od, okres.Do});
             call.Results.push_back(std::move(period));
         }});
}

} // namespace dormo::database
