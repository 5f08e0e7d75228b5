#include "database/procedures/VatRegisterPositions.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include "database/procedures/EntryRates.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The net and the VAT of one KP_ZAPIS row (alias z): the sum of its rate blocks.
QString rowAmount(bool vat)
{
    QStringList parts;
    for (const EntryRateBlock& block : EntryRateBlocks()) {
        if (vat && !block.hasVat)
            continue;
        parts << QStringLiteral("coalesce(z.") + (vat ? u'v' : u'n') + QString::fromLatin1(block.column) + QStringLiteral(", 0)");
    }
    return u'(' + parts.join(QStringLiteral(" + ")) + u')';
}

// The rows of one side taking part, grouped by document (the entry, or the parent of a VAT
// position) and register, numbered in entry order within the register.
int insertSide(TADOConnection& connection, int company, int registerId, int side, const QDate& from, const QDate& to)
{
    const QString sideVariants = side == 1 ? QStringLiteral("(1, 4, 5)") : QStringLiteral("(2, 3, 4, 5)");
    // The input side goes by the deduction month; an entry without one by its VAT date, so no
    // entry drops out of both periods.
    const QString inPeriod =
        side == 1 ? QStringLiteral("z.DATA_NALICZENIA_VAT between :od and :do")
                  : QStringLiteral("(z.MIESIAC_ODLICZENIA_VAT between :od and :do or "
                                   "(z.MIESIAC_ODLICZENIA_VAT is null and z.DATA_NALICZENIA_VAT between :od and :do))");
    const QString periodDate = side == 1 ? QStringLiteral("z.DATA_NALICZENIA_VAT")
                                         : QStringLiteral("coalesce(z.MIESIAC_ODLICZENIA_VAT, z.DATA_NALICZENIA_VAT)");
    // The part of the document the register counts: the output side all of it; the input side by
    // the deduction kind, nothing for a kind without deduction.
    const QString share = side == 1 ? QStringLiteral("1")
                                    : QStringLiteral("case when t.Odliczenie_VAT = 4 then 0 else 1 end");
    const QString net = rowAmount(false);
    const QString vat = rowAmount(true);
    const QString rows =
        QStringLiteral("select case when z.IDDokumentuNadrzednego <> 0 then z.IDDokumentuNadrzednego else z.ID end as Dok, "
                       "z.ID_REJESTRU_VAT as Rej, r.WARIANT_VAT7 as Wariant, ") +
        periodDate + QStringLiteral(" as DataOkresu, ") + net + QStringLiteral(" as Netto, ") + vat +
        QStringLiteral(" as Vat, round(") + net + QStringLiteral(" * ") + share + QStringLiteral(", 2) as RNetto, round(") +
        vat + QStringLiteral(" * ") + share +
        QStringLiteral(", 2) as RVat, z.KodOdliczeniaVAT as Kod "
                       "from KP_ZAPIS z join KP_REJESTR_VAT r on r.ID = z.ID_REJESTRU_VAT "
                       "left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT "
                       "where z.ID_FIRMY = :firma and r.ID_FIRMY = :firma and coalesce(r.WARIANT_WSTO, 0) = 0 "
                       "and r.WARIANT_VAT7 in ") +
        sideVariants + QStringLiteral(" and ") + inPeriod +
        (registerId != 0 ? QStringLiteral(" and z.ID_REJESTRU_VAT = :rejestr") : QString()) +
        QStringLiteral(" and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = z.ID)");
    const QString grouped =
        QStringLiteral("select Dok, Rej, max(Wariant) as Wariant, min(DataOkresu) as DataOkresu, sum(Netto) as Netto, "
                       "sum(Vat) as Vat, sum(RNetto) as RNetto, sum(RVat) as RVat, max(Kod) as Kod, "
                       "row_number() over (partition by Rej order by Dok) as Nr from (") +
        rows + QStringLiteral(") w group by Dok, Rej");
    const QString tpNumber = side == 2 ? QStringLiteral("case when g.Wariant in (4, 5) then g.Nr end")
                                       : QStringLiteral("null");
    const QString sql =
        QStringLiteral("insert into KP_VAT_REJESTR_POZYCJE (ID_Firmy, ID_Rejestru, IDUzytkownika, TrybRejestru, "
                       "DataObowiazkuVAT, Nr_Zapisu_rejestru, Nr_Zapisu_rejestru_TP, DataNaWydruk, data_odbioru_faktury, "
                       "Kontrahent_nazwa, Kontrahent_kod_kraju, NIP_VAT, NR_DOKUMENTU, DATA_WYSTAWIENIA_FAKTURY, "
                       "Wartosc_netto, Wartosc_vat, RWartoscNetto, RWartoscVAT, MP90, TROJSTRONNA, MPP_Rodzaj, IDZapisu, "
                       "CZY_FV_DO_PAR, ID_FV_DO_PAR, TypObiektu, IDOryginalu, RODZAJ_TRANSAKCJI_HANDLOWEJ, KSEF_ID, KodOdliczeniaVAT, "
                       "Korekta, IDVAT150) "
                       "select :firma, g.Rej, 0, ") +
        QString::number(side) + QStringLiteral(", g.DataOkresu, g.Nr, ") + tpNumber +
        QStringLiteral(", coalesce(p.DATA_NALICZENIA_VAT, g.DataOkresu), p.DATA_ODBIORU_FAKTURY, p.KONTRAHENT_NAZWA, "
                       "p.KONTRAHENT_KOD_KRAJU, p.KONTRAHENT_NIP, p.NR_DOKUMENTU, p.DATA_WYSTAWIENIA_FAKTURY, "
                       "round(g.Netto, 2), round(g.Vat, 2), round(g.RNetto, 2), round(g.RVat, 2), 0, "
                       "case when coalesce(p.trojstronna, 0) <> 0 then 1 else 0 end, "
                       "case when coalesce(p.MPP_Rodzaj, 0) <> 0 then 1 else 0 end, g.Dok, coalesce(p.CZY_FV_DO_PAR, 0), p.ID_FV_DO_PAR, 8, g.Dok, "
                       "p.RODZAJ_TRANSAKCJI_HANDLOWEJ, p.KSeF_ID, g.Kod, "
                       "case when coalesce(p.KOREKTA, 0) <> 0 then 1 else 0 end, coalesce(p.IDVAT150, 0) "
                       "from (") +
        grouped + QStringLiteral(") g join KP_ZAPIS p on p.ID = g.Dok");
    QVariantMap params{{QStringLiteral("firma"), company}, {QStringLiteral("od"), isoDate(from)},
                       {QStringLiteral("do"), isoDate(to)}};
    if (registerId != 0)
        params.insert(QStringLiteral("rejestr"), registerId);
    return connection.Exec(sql, params);
}

// Art. 21 of the VAT act (cash method): a sale whose VAT became due only by the lapse of 90 days
// from the delivery (180 days from 2013) rather than by the payment is flagged.
void flagLapsedDays(TADOConnection& connection, int company, int registerId, const QDate& from, const QDate& to)
{
    const int days = from.year() >= 2013 ? 180 : 90;
    QVariantMap params{{QStringLiteral("firma"), company}, {QStringLiteral("od"), isoDate(from)},
                       {QStringLiteral("do"), isoDate(to)}, {QStringLiteral("najpozniej"), isoDate(to.addDays(-days))}};
    QString sql = QStringLiteral("select ID, DataNaWydruk, DATA_WYSTAWIENIA_FAKTURY from KP_VAT_REJESTR_POZYCJE "
                                 "where ID_Firmy = :firma and TrybRejestru = 1 and IDUzytkownika = 0 and "
                                 "DataObowiazkuVAT between :od and :do and DATA_WYSTAWIENIA_FAKTURY <= :najpozniej");
    if (registerId != 0) {
        sql += QStringLiteral(" and ID_Rejestru = :rejestr");
        params.insert(QStringLiteral("rejestr"), registerId);
    }
    QList<int> lapsed;
    for (dormo::db::Recordset rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const QDate due = QDate::fromString(rows->Value(1).toString().left(10), Qt::ISODate);
        const QDate issued = QDate::fromString(rows->Value(2).toString().left(10), Qt::ISODate);
        if (due.isValid() && issued.isValid() && issued.daysTo(due) >= days)
            lapsed << rows->Value(0).toInt();
    }
    for (int id : lapsed)
        connection.Exec(QStringLiteral("update KP_VAT_REJESTR_POZYCJE set MP90 = 1 where ID = :id"),
                        {{QStringLiteral("id"), id}});
}

QDate dateArg(dormo::db::ProcedureCall& call, const QString& name)
{
    return call.DateArg(name).Date();
}

} // namespace

int OdbudujPozycjeRejestruVAT(TADOConnection& connection, int company, int registerId, int side, const QDate& from,
                              const QDate& to)
{
    if (!from.isValid() || !to.isValid() || from > to)
        throw EADOError(QStringLiteral("Nieprawidłowy okres rejestru VAT"));
    if (side < 0 || side > 2)
        throw EADOError(QStringLiteral("Nieprawidłowa strona rejestru VAT: %1").arg(side));
    int written = 0;
    connection.RunInTransaction([&](TADOConnection& db) {
        // The company's row serialises rebuilds: the second workstation waits here until the
        // first commits, then rebuilds from what the first left.
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        db.Exec(QStringLiteral("insert into KP_VAT_REJESTR_GENEROWANIE (ID_Firmy, Wygenerowano) values (:firma, :teraz) "
                               "on conflict (ID_Firmy) do nothing"),
                {{QStringLiteral("firma"), company}, {QStringLiteral("teraz"), now}});
        db.Exec(QStringLiteral("update KP_VAT_REJESTR_GENEROWANIE set Wygenerowano = :teraz where ID_Firmy = :firma"),
                {{QStringLiteral("firma"), company}, {QStringLiteral("teraz"), now}});
        QVariantMap params{{QStringLiteral("firma"), company}, {QStringLiteral("od"), isoDate(from)},
                           {QStringLiteral("do"), isoDate(to)}};
        QString remove = QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE where ID_Firmy = :firma and IDUzytkownika = 0 "
                                        "and DataObowiazkuVAT between :od and :do");
        if (registerId != 0) {
            remove += QStringLiteral(" and ID_Rejestru = :rejestr");
            params.insert(QStringLiteral("rejestr"), registerId);
        }
        if (side != 0) {
            remove += QStringLiteral(" and TrybRejestru = :strona");
            params.insert(QStringLiteral("strona"), side);
        }
        db.Exec(remove, params);
        for (int s : {1, 2}) {
            if (side == 0 || side == s)
                written += insertSide(db, company, registerId, s, from, to);
        }
        if (side != 2)
            flagLapsedDays(db, company, registerId, from, to);
        return true;
    });
    return written;
}

QString NazwaOdliczeniaByKodOdliczenia(TADOConnection& connection, const QVariant& code)
{
    if (code.isNull())
        return {};
    return connection
        .Scalar(QStringLiteral("select NazwaOdliczenia from KP_TYPY_ODLICZEN where KodOdlVAT = :kod"),
                {{QStringLiteral("kod"), code.toInt()}})
        .toString();
}

void RegisterVatRegisterPositionProcedures()
{
    using dormo::db::ProcedureCall;
    // KP_AktualizujRejestry company, from, to, user (positions are built for user 0), and two
    // arguments kept for callers that pass them.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_AktualizujRejestry"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"), QStringLiteral("@IDUzytkownika"),
          QStringLiteral("@Param5"), QStringLiteral("@Param6")},
         [](ProcedureCall& call) {
             OdbudujPozycjeRejestruVAT(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))), 0, 0,
                                       dateArg(call, QStringLiteral("@DataOd")), dateArg(call, QStringLiteral("@DataDo")));
         }});
    // KP_VAT_RejestrRaport register, side (0 both), from, to, mode, user, and one kept argument.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_VAT_RejestrRaport"),
         {QStringLiteral("@IDRejestru"), QStringLiteral("@TrybRejestru"), QStringLiteral("@DataOd"),
          QStringLiteral("@DataDo"), QStringLiteral("@Tryb"), QStringLiteral("@IDUzytkownika"), QStringLiteral("@Param7")},
         [](ProcedureCall& call) {
             const int registerId = int(call.IntArg(QStringLiteral("@IDRejestru")));
             const QVariant company = call.Connection.Scalar(
                 QStringLiteral("select ID_FIRMY from KP_REJESTR_VAT where ID = :id"), {{QStringLiteral("id"), registerId}});
             if (company.isNull())
                 throw EADOError(QStringLiteral("Nie ma rejestru VAT o identyfikatorze %1").arg(registerId));
             OdbudujPozycjeRejestruVAT(call.Connection, company.toInt(), registerId,
                                       int(call.IntArg(QStringLiteral("@TrybRejestru"))),
                                       dateArg(call, QStringLiteral("@DataOd")), dateArg(call, QStringLiteral("@DataDo")));
         }});
}

} // namespace dormo::database
