#include "database/procedures/CashBasis.h"

#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/vcl/DateTime.h"

namespace dormo::database {

namespace {

QString iso(const QDate& date)
{
    return TDateTime::IsoDateText(date);
}

// The shape of one cash-basis table: its name, key and the date column positions are kept by.
struct CashTable
{
    QString table;
    QString key;
    QString date;      // the position's date column
    QString entryDate; // the entry's date an unmarked entry keeps
    QString entries;   // the entries it lists (alias z, bound :firma)
};

CashTable cashTable(bool flatRate)
{
    if (flatRate)
        return {QStringLiteral("KP_RC"), QStringLiteral("ID_RC"), QStringLiteral("DATA_UZYSKANIA_PRZYCHODU"),
                QStringLiteral("z.Data_Uzyskania_Przychodu"),
                QStringLiteral("z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and z.RodzajDzial between 300 and "
                               "399")};
    return {QStringLiteral("KP_X"), QStringLiteral("ID_VX"), QStringLiteral("DATA_ZAPISU"), QStringLiteral("z.DATA_ZAPISU"),
            QStringLiteral("z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and coalesce(z.RodzajDzial, 100) < "
                           "300")};
}

const QString kPairColumns = QStringLiteral(
    "KOLUMNA, wartosc_kolumny1, kolumna2, wartosc_kolumny2, kolumna3, wartosc_kolumny3, kolumna4, wartosc_kolumny4, "
    "kolumna5, wartosc_kolumny5, kolumna6, wartosc_kolumny6, kolumna7, wartosc_kolumny7, kolumna8, wartosc_kolumny8, "
    "kolumna9, wartosc_kolumny9");

// The entry's column pairs, each amount in the share part / whole (SQL expressions); whole pairs
// when part is empty.
QString pairs(const QString& part, const QString& whole)
{
    QStringList values;
    for (int i = 1; i <= 9; ++i) {
        const QString column = i == 1 ? QStringLiteral("z.KOLUMNA") : QStringLiteral("z.kolumna%1").arg(i);
        const QString amount = QStringLiteral("z.wartosc_kolumny%1").arg(i);
        values << column
               << (part.isEmpty() ? amount : QStringLiteral("KP_RoundedShare(%1, %2, %3)").arg(amount, part, whole));
    }
    return values.join(QStringLiteral(", "));
}

// Settled on a cash basis: marked, subject to settlement and with something to pay.
const QString kMarked = QStringLiteral(
    "coalesce(z.PITKasowy, 0) = 1 and coalesce(z.nie_rozliczaj, 0) = 0 and coalesce(z.Wartosc, 0) <> 0");

// Two years after the invoice's issue (the booking date when the entry names none); 29 February
// gives 28 February.
const QString kDeadline = QStringLiteral(
    "cast(cast(substr(coalesce(nullif(z.DATA_WYSTAWIENIA_FAKTURY, ''), z.DATA_ZAPISU), 1, 4) as integer) + 2 as "
    "varchar(4)) || case when substr(coalesce(nullif(z.DATA_WYSTAWIENIA_FAKTURY, ''), z.DATA_ZAPISU), 5, 6) = "
    "'-02-29' then '-02-28' else substr(coalesce(nullif(z.DATA_WYSTAWIENIA_FAKTURY, ''), z.DATA_ZAPISU), 5, 6) end");

} // namespace

QString CzyPITKasowySql(const QString& company, const QString& day)
{
    const QString year = QStringLiteral("cast(substr(%1, 1, 4) as integer)").arg(day);
    return QStringLiteral(
               "(case when exists (select 1 from KP_HISTORIA_DZIALALNOSCI h where h.IDFirmy = %1 and h.PITKasowy = 1 "
               "and h.Rok = (select max(h2.Rok) from KP_HISTORIA_DZIALALNOSCI h2 where h2.IDFirmy = %1 and h2.Rok <= "
               "%2)) and exists (select 1 from KP_PIT_KASOWY_KRYTERIA k where k.ID_FIRMY = %1 and k.Rok = %2 and "
               "(k.Kryterium = 1 or k.KryteriumWymuszone = 1)) then 1 else 0 end)")
        .arg(company, year);
}

bool CzyPITKasowy(TADOConnection& connection, int companyId, const QDate& day)
{
    if (!day.isValid())
        return false;
    return connection
               .Scalar(QStringLiteral("select ") + CzyPITKasowySql(QStringLiteral(":firma"), QStringLiteral(":dzien")),
                       {{QStringLiteral("firma"), companyId}, {QStringLiteral("dzien"), iso(day)}})
               .toInt() != 0;
}

QString CzyKontrahentPowiazanySql(const QString& contractor, const QString& day)
{
    return QStringLiteral("coalesce((select coalesce(p.Powiazany, 0) from KP_PIT_KASOWY_POWIAZANIA p where "
                          "p.id_kontrahenta = %1 and p.OdDnia <= %2 order by p.OdDnia desc, p.ID desc limit 1), 0)")
        .arg(contractor, day);
}

bool CzyKontrahentPowiazanyPITKasowym(TADOConnection& connection, int contractorId, const QDate& day)
{
    if (contractorId == 0 || !day.isValid())
        return false;
    return connection
               .Scalar(QStringLiteral("select ") +
                           CzyKontrahentPowiazanySql(QStringLiteral(":kontrahent"), QStringLiteral(":dzien")),
                       {{QStringLiteral("kontrahent"), contractorId}, {QStringLiteral("dzien"), iso(day)}})
               .toInt() != 0;
}

void PrzebudujEwidencjeKasowa(TADOConnection& connection, int companyId, const QDate& from, const QDate& to,
                              bool flatRate)
{
    if (companyId <= 0 || !from.isValid() || !to.isValid() || from > to)
        return; // the buffer has no cash-basis register
    const CashTable t = cashTable(flatRate);
    const QVariantMap range{{QStringLiteral("firma"), companyId}, {QStringLiteral("od"), iso(from)},
                            {QStringLiteral("do"), iso(to)}};
    connection.Exec(QStringLiteral("delete from %1 where ID_FIRMY = :firma and %2 >= :od and %2 <= :do").arg(t.table, t.date),
                    range);
    const QString insert = QStringLiteral("insert into %1 (ID_FIRMY, ID, ID_DF, %2, Src, %3) ").arg(t.table, t.date, kPairColumns);
    // Entries not settled on a cash basis, whole at their own date.
    connection.Exec(insert + QStringLiteral("select z.ID_FIRMY, z.ID, null, %1, 'Zapis', %2 from KP_ZAPIS z where %3 and "
                                            "not (%4) and %1 >= :od and %1 <= :do")
                                 .arg(t.entryDate, pairs({}, {}), t.entries, kMarked),
                    range);
    // Marked entries: each payment up to the deadline, on its day, for the part it settles.
    connection.Exec(insert + QStringLiteral("select z.ID_FIRMY, z.ID, r.ID_DOKUMENTU_FINANSOWEGO, r.DATA, 'Zapłata', %1 "
                                            "from KP_ZAPIS z join KP_ROZRACHUNEK r on r.ID_ZAPISU = z.ID and "
                                            "coalesce(r.MP90, 0) = 0 where %2 and %3 and r.DATA >= :od and r.DATA <= :do "
                                            "and r.DATA <= %4")
                                 .arg(pairs(QStringLiteral("r.KWOTA"), QStringLiteral("z.Wartosc")), t.entries, kMarked,
                                      kDeadline),
                    range);
    // ... and what those payments leave unpaid, on the deadline.
    connection.Exec(insert + QStringLiteral("select u.ID_FIRMY, u.ID, null, u.TERMIN, 'Brak zapłaty', %1 from (select "
                                            "z.*, %2 as TERMIN, z.Wartosc - coalesce((select sum(r.KWOTA) from "
                                            "KP_ROZRACHUNEK r where r.ID_ZAPISU = z.ID and coalesce(r.MP90, 0) = 0 and "
                                            "r.DATA <= %2), 0) as RESZTA from KP_ZAPIS z where %3 and %4) u where "
                                            "u.TERMIN >= :od and u.TERMIN <= :do and u.RESZTA <> 0")
                                 .arg(pairs(QStringLiteral("u.RESZTA"), QStringLiteral("u.Wartosc"))
                                          .replace(QStringLiteral("z."), QStringLiteral("u.")),
                                      kDeadline, t.entries, kMarked),
                    range);
}

void PrzenumerujEwidencjeKasowa(TADOConnection& connection, int companyId, const QDate& from, const QDate& to,
                                bool flatRate)
{
    if (companyId <= 0 || !from.isValid() || !to.isValid() || from > to)
        return;
    const CashTable t = cashTable(flatRate);
    connection.Exec(QStringLiteral("update %1 as x set NR_ZAPISU = n.NR from (select %2, row_number() over (order by %3, "
                                   "ID, %2) as NR from %1 where ID_FIRMY = :firma and %3 >= :od and %3 <= :do) as n "
                                   "where x.%2 = n.%2 and (x.NR_ZAPISU is null or x.NR_ZAPISU <> n.NR)")
                        .arg(t.table, t.key, t.date),
                    {{QStringLiteral("firma"), companyId}, {QStringLiteral("od"), iso(from)}, {QStringLiteral("do"), iso(to)}});
}

} // namespace dormo::database
