#include "database/procedures/EuVatRegisterPositions.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/ExchangeRates.h"
#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

QString euDay(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The ECB publishes at most four closing days in a row with a weekend.
constexpr int kEcbDaysAhead = 10;

} // namespace

QDate DzienKursuEBC(TADOConnection& connection, const QDate& periodEnd)
{
    if (!periodEnd.isValid()) return {};
    // The next working day after the day before: the end day itself when the ECB publishes on it.
    return NextTargetWorkingDay(connection, periodEnd.addDays(-1), kEcbDaysAhead);
}

QMap<QString, KursEUR> KursyEUR(TADOConnection& connection, const QDate& day)
{
    QMap<QString, KursEUR> rates;
    if (!day.isValid()) return rates;
    // Ordered by the table's moment, so the latest table of the day wins.
    const auto rows = connection.Query(
        QStringLiteral("select K.SYMBOL_ZRODLOWEJ, K.KURS_SREDNI, K.PRZELICZNIK, D.DATA_KURSU from V_KURS_WALUTY K "
                       "join V_DATA_KURSU D on D.ID = K.ID_DATY_KURSU where D.ID_BANKU = -1 and D.DATA_KURSU >= :od "
                       "and D.DATA_KURSU < :do and K.SYMBOL_DOCELOWEJ = 'EUR' and K.SYMBOL_ZRODLOWEJ <> 'EUR' "
                       "and coalesce(K.KURS_SREDNI, 0) > 0 order by D.DATA_KURSU, D.ID"),
        {{QStringLiteral("od"), euDay(day)}, {QStringLiteral("do"), euDay(day.addDays(1))}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        KursEUR rate;
        rate.Kurs = rows->Value(1).toDouble();
        rate.Przelicznik = qMax(1, rows->Value(2).toInt());
        rate.Data = rows->Value(3).toString().left(10);
        rates.insert(rows->Value(0).toString().trimmed().toUpper(), rate);
    }
    return rates;
}

int OdbudujPozycjeRejestruUE(TADOConnection& connection, int company, int registerId, int kind, const QDate& from,
                             const QDate& to)
{
    if (!from.isValid() || !to.isValid() || from > to)
        throw EADOError(QStringLiteral("Nieprawidłowy okres rejestru VAT"));
    if (kind != 1 && kind != 2)
        throw EADOError(QStringLiteral("Nieprawidłowy rodzaj rejestru VAT UE: %1").arg(kind));
    const QDate rateDay = DzienKursuEBC(connection, to);
    int written = 0;
    connection.RunInTransaction([&](TADOConnection& db) {
        // The company's row of the kind serialises rebuilds: a second workstation waits here
        // until the first commits, then rebuilds from what the first left.
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const QVariantMap lock{{QStringLiteral("firma"), company},
                               {QStringLiteral("rodzaj"), kind},
                               {QStringLiteral("teraz"), now}};
        db.Exec(QStringLiteral("insert into KP_VAT_UE_REJESTR_GENEROWANIE (ID_FIRMY, WARIANT_WSTO, Wygenerowano) "
                               "values (:firma, :rodzaj, :teraz) on conflict (ID_FIRMY, WARIANT_WSTO) do nothing"),
                lock);
        db.Exec(QStringLiteral("update KP_VAT_UE_REJESTR_GENEROWANIE set Wygenerowano = :teraz where ID_FIRMY = "
                               ":firma and WARIANT_WSTO = :rodzaj"),
                lock);

        QVariantMap params{{QStringLiteral("firma"), company},
                           {QStringLiteral("bufor"), -company},
                           {QStringLiteral("rodzaj"), kind},
                           {QStringLiteral("od"), euDay(from)},
                           {QStringLiteral("do"), euDay(to)}};
        QString remove = QStringLiteral("delete from KP_VAT_UE_REJESTR_POZYCJE where ID_FIRMY_ABS = :firma and "
                                        "WARIANT_WSTO = :rodzaj and IDUzytkownika = 0 and data_naliczenia_vat "
                                        "between :od and :do");
        // The registers of the kind the rebuild covers: the company's, or the one given.
        QString registers = QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :firma");
        if (registerId != 0) {
            remove += QStringLiteral(" and ID_REJESTRU_VAT_UE = :rejestr");
            registers += QStringLiteral(" and ID = :rejestr");
            params.insert(QStringLiteral("rejestr"), registerId);
        }
        db.Exec(remove, params);

        const QString currency = CurrencyCodeSql(QStringLiteral("z.SYM_WALUTY"));
        const QString sales =
            QStringLiteral(" from KP_ZAPIS z where z.ID_FIRMY in (:firma, :bufor) and z.WARIANT_WSTO = :rodzaj and "
                           "z.DATA_NALICZENIA_VAT between :od and :do and z.ID_REJESTRU_VAT in (") +
            registers +
            QStringLiteral(") and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = z.ID and "
                           "c.IDDokumentuNadrzednego <> 0)");

        // Booked sales are numbered apart from those still in the buffer, so the booked register
        // has no gaps.
        // The euro rate of each currency of the period's sales, as a small table of bound values
        // the positions join; a currency the ECB gave no rate for stops the rebuild.
        QMap<QString, KursEUR> rates;
        QString rateTable = QStringLiteral("select 'EUR' as WAL, cast(1 as numeric) as KURS, 1 as PRZ, "
                                           "cast(null as varchar(10)) as DZIEN");
        int n = 0;
        for (auto rows = db.Query(QStringLiteral("select distinct ") + currency + sales, params); rows && !rows->AtEnd();
             rows->Next()) {
            const QString symbol = rows->Value(0).toString();
            if (symbol == QStringLiteral("EUR")) continue;
            if (rates.isEmpty()) rates = KursyEUR(db, rateDay);
            const auto rate = rates.constFind(symbol);
            if (rate == rates.constEnd())
                throw EADOError(QStringLiteral("Brak kursu waluty %1 banku ECB na dzień %2. Nie można przeliczyć "
                                               "rejestru VAT UE na euro.")
                                    .arg(symbol, rateDay.isValid() ? euDay(rateDay) : euDay(to)));
            const QString k = QString::number(n++);
            rateTable += QStringLiteral(" union all select :w%1, cast(:k%1 as numeric), :p%1, :d%1").arg(k);
            params.insert(QStringLiteral("w") + k, symbol);
            params.insert(QStringLiteral("k") + k, rate->Kurs);
            params.insert(QStringLiteral("p") + k, rate->Przelicznik);
            params.insert(QStringLiteral("d") + k, rate->Data);
        }

        const QString sql =
            QStringLiteral(
                "insert into KP_VAT_UE_REJESTR_POZYCJE (ID_REJESTRU_VAT_UE, ID_FIRMY, ID_FIRMY_ABS, IDUzytkownika, "
                "WARIANT_WSTO, data_naliczenia_vat, data_zapisu, nr_zapisu_rejestru, nr_dokumentu, "
                "NR_DOKUMENTU_PIERWOTNEGO, data_wystawienia_faktury, data_platnosci, kontrahent_nazwa, "
                "kontrahent_kod_kraju, kontrahent_adres, sym_waluty, wartosc_netto_wal, wartosc_vat_wal, "
                "wartosc_netto_EUR, wartosc_VAT_EUR, data_kursu_EUR, KURS_EUR, przelicznik_kursu_EUR, UwagiVAT, "
                "IDZapisu, KOREKTA, KRAJ_ROZP_WYS, ID_STAWKI_VAT_UE, TYP_OSS) "
                "select z.ID_REJESTRU_VAT, z.ID_FIRMY, :firma, 0, :rodzaj, z.DATA_NALICZENIA_VAT, z.DATA_ZAPISU, "
                "row_number() over (partition by z.ID_REJESTRU_VAT, case when z.ID_FIRMY < 0 then 1 else 0 end order by "
                "z.DATA_NALICZENIA_VAT, z.ID), "
                "z.NR_DOKUMENTU, z.NR_DOKUMENTU_PIERWOTNEGO, z.DATA_WYSTAWIENIA_FAKTURY, z.Data_Platnosci, "
                "z.KONTRAHENT_NAZWA, z.KONTRAHENT_KOD_KRAJU, z.KONTRAHENT_ADRES, r.WAL, "
                "coalesce(z.WARTOSC_NETTO_WAL, 0), coalesce(z.WARTOSC_VAT_WAL, 0), "
                "KP_RoundedShare(coalesce(z.WARTOSC_NETTO_WAL, 0), r.PRZ, r.KURS), "
                "KP_RoundedShare(coalesce(z.WARTOSC_VAT_WAL, 0), r.PRZ, r.KURS), r.DZIEN, r.KURS, r.PRZ, z.UWAGIVAT, "
                "z.ID, case when coalesce(z.KOREKTA, 0) <> 0 then 1 else 0 end, z.KRAJ_ROZP_WYS, "
                "case when z.ID_STAWKI_VAT_UE > 0 then z.ID_STAWKI_VAT_UE end, "
                "case when z.WARIANT_WSTO = 2 and z.TYP_OSS between 1 and 4 then z.TYP_OSS end") +
            sales.left(sales.indexOf(QStringLiteral(" where "))) + QStringLiteral(" join (") + rateTable +
            QStringLiteral(") r on r.WAL = ") + currency + sales.mid(sales.indexOf(QStringLiteral(" where ")));
        written = db.Exec(sql, params);
        return true;
    });
    return written;
}

void RegisterEuVatRegisterPositionProcedures()
{
    using dormo::db::ProcedureCall;
    // KP_AktualizujRejestry_UE company, from, to, user (positions are built for user 0), one kept
    // argument, and the kind (1 IOSS, 2 OSS).
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_AktualizujRejestry_UE"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
          QStringLiteral("@IDUzytkownika"), QStringLiteral("@Param5"), QStringLiteral("@WariantWSTO")},
         [](ProcedureCall& call) {
             OdbudujPozycjeRejestruUE(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))), 0,
                                      int(call.IntArg(QStringLiteral("@WariantWSTO"))),
                                      call.DateArg(QStringLiteral("@DataOd")).Date(),
                                      call.DateArg(QStringLiteral("@DataDo")).Date());
         }});
    // KP_VAT_RejestrRaport_UE register, from, to: the register's kind and company come from it.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_VAT_RejestrRaport_UE"),
         {QStringLiteral("@IDRejestru"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")},
         [](ProcedureCall& call) {
             const int registerId = int(call.IntArg(QStringLiteral("@IDRejestru")));
             const auto row = call.Connection.Query(
                 QStringLiteral("select ID_FIRMY, WARIANT_WSTO from KP_REJESTR_VAT where ID = :id"),
                 {{QStringLiteral("id"), registerId}});
             if (!row || row->AtEnd())
                 throw EADOError(QStringLiteral("Nie ma rejestru VAT o identyfikatorze %1").arg(registerId));
             OdbudujPozycjeRejestruUE(call.Connection, row->Value(0).toInt(), registerId, row->Value(1).toInt(),
                                      call.DateArg(QStringLiteral("@DataOd")).Date(),
                                      call.DateArg(QStringLiteral("@DataDo")).Date());
         }});
}

} // namespace dormo::database
