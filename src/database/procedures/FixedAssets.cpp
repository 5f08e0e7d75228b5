#include "database/procedures/FixedAssets.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QList>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

db::Recordset KP_NiezweryfikowaneDokumentyST(TADOConnection& connection, int asset)
{
    return connection.Query(
        QStringLiteral("select case O.RODZAJ when 1 then 'przyjęcie do użytkowania' else 'rozbudowa/modernizacja' "
                       "end as Operacja, O.DATA_OPERACJI as Data, Z.NR_DOKUMENTU as Dokument, O.WARTOSC_OPERACJI as "
                       "Kwota from KP_ST_OPERACJA O left join KP_ZAPIS Z on Z.ID = O.ID_ZAPISU where O.ID_SRODKA = "
                       ":srodek and O.RODZAJ in (1, 2) and O.ID_ZAPISU <> 0 and O.ID_ZAPISU_ZWERYFIKOWANE = 0 "
                       "union all "
                       "select 'wydatek', W.DATA_WYDATKU, coalesce(Z.NR_DOKUMENTU, W.NR_DOKUMENTU), W.KWOTA from "
                       "KP_ST_WYDATEK W left join KP_ZAPIS Z on Z.ID = W.ID_ZAPISU where W.ID_SRODKA = :srodek and "
                       "W.ID_ZAPISU <> 0 and W.ID_ZAPISU_ZWERYFIKOWANE = 0 "
                       "order by 2"),
        {{QStringLiteral("srodek"), asset}});
}

void KP_STRenumeracjaLiczbyPorzadkowej(TADOConnection& connection, int company)
{
    connection.RunInTransaction([company](TADOConnection& c) {
        QList<int> ids;
        for (db::Recordset rows = c.Query(QStringLiteral("select ID from KP_SRODEK_TRWALY where ID_FIRMY = :firma "
                                                         "order by DATA_PRZYJECIA, ID"),
                                          {{QStringLiteral("firma"), company}});
             rows && !rows->AtEnd(); rows->Next())
            ids.append(rows->Value(0).toInt());
        for (int i = 0; i < ids.size(); ++i)
            c.Exec(QStringLiteral("update KP_SRODEK_TRWALY set LICZBA_PORZADKOWA = :lp where ID = :id"),
                   {{QStringLiteral("lp"), i + 1}, {QStringLiteral("id"), ids[i]}});
        return true;
    });
}

void KP_STLikwidacja(TADOConnection& connection, int asset, const QDate& date, double plannedRemainder,
                     double remainingValue, const QString& documentNumber, bool chargeToCosts, const QString& ksefId)
{
    if (!date.isValid())
        throw Exception(QStringLiteral("KP_STLikwidacja: brak daty wykreślenia środka trwałego %1").arg(asset));
    // The amounts and the document went to costs through the internal document; nothing of them
    // is kept on the asset.
    Q_UNUSED(plannedRemainder);
    Q_UNUSED(remainingValue);
    Q_UNUSED(documentNumber);
    Q_UNUSED(chargeToCosts);
    const QDate monthEnd(date.year(), date.month(), date.daysInMonth());
    connection.RunInTransaction([&](TADOConnection& c) {
        QVariantMap values{{QStringLiteral("data"), date.toString(Qt::ISODate)}, {QStringLiteral("id"), asset}};
        QString sql = QStringLiteral("update KP_SRODEK_TRWALY set STATUS = 3, DATA_WYKRESLENIA = :data");
        if (!ksefId.isEmpty()) {
            sql += QStringLiteral(", KSEF_ID_ZBYCIA = :ksef");
            values.insert(QStringLiteral("ksef"), ksefId);
        }
        const int changed = c.Exec(sql + QStringLiteral(" where ID = :id"), values);
        if (changed != 1)
            throw Exception(QStringLiteral("KP_STLikwidacja: nie znaleziono środka trwałego %1").arg(asset));
        c.Exec(QStringLiteral("delete from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ in (4, 6) and "
                              "DATA_OPERACJI > :koniec"),
               {{QStringLiteral("id"), asset}, {QStringLiteral("koniec"), monthEnd.toString(Qt::ISODate)}});
        return true;
    });
}

namespace {

QString Answer(int code, qint64 number)
{
    return QStringLiteral("%1|%2").arg(code, 2, 10, QLatin1Char('0')).arg(number);
}

int DayNumber(const QString& isoDate)
{
    const auto date = TDateTime::FromIsoText(isoDate.left(10));
    return date ? int(date->Val) : 0;
}

} // namespace

QString KP_CheckSTParams(TADOConnection& connection, int asset, const TDateTime& acceptance,
                         const TDateTime& strikeOff, int status)
{
    const QString from = acceptance.Date().toString(Qt::ISODate);
    const QString to = strikeOff.Date().toString(Qt::ISODate);
    const QVariantMap params{{QStringLiteral("id"), asset}, {QStringLiteral("od"), from}, {QStringLiteral("do"), to}};
    const auto count = [&](const QString& sql) { return connection.Scalar(sql, params).toLongLong(); };

    if (const qint64 n = count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                              "DATA_OPERACJI < :od")))
        return Answer(0, n);
    if (status == 3)
        if (const qint64 n = count(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                                  "DATA_OPERACJI > :do")))
            return Answer(1, n);
    if (const qint64 n = count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :id and "
                                              "DATA_WYDATKU < :od")))
        return Answer(2, n);
    if (status == 3)
        if (const qint64 n = count(QStringLiteral("select count(*) from KP_ST_WYDATEK where ID_SRODKA = :id and "
                                                  "DATA_WYDATKU > :do")))
            return Answer(3, n);

    // One pass over the operations in date order: suspensions (10) and resumptions (11) must
    // alternate, starting with a suspension, never in one month, with no write-off between them;
    // the running balance of the values must not fall below zero.
    int lastSuspensionKind = 0;
    QString lastSuspensionDate;
    double balance = 0.0;
    for (db::Recordset rows = connection.Query(QStringLiteral("select RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI from "
                                                              "KP_ST_OPERACJA where ID_SRODKA = :id order by "
                                                              "DATA_OPERACJI, RODZAJ, ID"),
                                               {{QStringLiteral("id"), asset}});
         rows && !rows->AtEnd(); rows->Next()) {
        const int kind = rows->Value(0).toInt();
        const QString date = rows->Value(1).toString().left(10);
        if (kind == 10 || kind == 11) {
            if (kind == lastSuspensionKind || (kind == 11 && lastSuspensionKind == 0))
                return Answer(4, DayNumber(date));
            if (lastSuspensionKind != 0 && date.left(7) == lastSuspensionDate.left(7))
                return Answer(6, DayNumber(date));
            lastSuspensionKind = kind;
            lastSuspensionDate = date;
            continue;
        }
        if (lastSuspensionKind == 10 && (kind == 3 || kind == 4 || kind == 6 || kind == 13))
            return Answer(5, DayNumber(date));
        if (kind == 102)
            continue; // an expenditure already counted in its modernisation
        balance += rows->Value(2).toDouble();
        if (balance < -0.005)
            return Answer(7, DayNumber(date));
    }
    return QStringLiteral("-1|0");
}

double KP_STPrzeniesWydatkiDoOperacji(TADOConnection& connection, int asset, int year, double threshold, int mode)
{
    const QVariantMap params{{QStringLiteral("srodek"), asset},
                             {QStringLiteral("od"), QDate(year, 1, 1).toString(Qt::ISODate)},
                             {QStringLiteral("do"), QDate(year, 12, 31).toString(Qt::ISODate)}};
    // Each amount is a whole number of grosze; their sum is too, read without binary fractions.
    qint64 sum = 0;
    QString latest;
    for (db::Recordset rows = connection.Query(QStringLiteral("select KWOTA, DATA_WYDATKU from KP_ST_WYDATEK where "
                                                              "ID_SRODKA = :srodek and ID_GRUPY_OPERACJI = 0 and "
                                                              "DATA_WYDATKU >= :od and DATA_WYDATKU <= :do"),
                                               params);
         rows && !rows->AtEnd(); rows->Next()) {
        sum += std::llround(rows->Value(0).toDouble() * 100.0);
        latest = std::max(latest, rows->Value(1).toString().left(10));
    }
    const qint64 limit = std::llround(threshold * 100.0);
    if (sum <= limit)
        return 0.0;
    const double amount = double(sum) / 100.0;
    if (mode != 1)
        return amount;
    connection.RunInTransaction([&](TADOConnection& c) {
        const int operation =
            c.Scalar(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, NR_DOWODU, "
                                    "WARTOSC_OPERACJI, OPIS) values (:srodek, :data, 2, '', :kwota, :opis) returning ID"),
                     {{QStringLiteral("srodek"), asset},
                      {QStringLiteral("data"), latest},
                      {QStringLiteral("kwota"), amount},
                      {QStringLiteral("opis"), QStringLiteral("Wydatki na ulepszenie %1").arg(year)}})
                .toInt();
        c.Exec(QStringLiteral("update KP_ST_OPERACJA set ID_GRUPY_OPERACJI = :grupa where ID = :grupa"),
               {{QStringLiteral("grupa"), operation}});
        QVariantMap group = params;
        group.insert(QStringLiteral("grupa"), operation);
        c.Exec(QStringLiteral("update KP_ST_WYDATEK set ID_GRUPY_OPERACJI = :grupa where ID_SRODKA = :srodek and "
                              "ID_GRUPY_OPERACJI = 0 and DATA_WYDATKU >= :od and DATA_WYDATKU <= :do"),
               group);
        return true;
    });
    return amount;
}

double KP_SumaRatSrodkowWMiesiacu(TADOConnection& connection, int company, const QDate& date, bool booked)
{
    // Date ranges on the columns themselves, so the (ID_SRODKA, DATA_OPERACJI, RODZAJ) index
    // serves.
    const QDate first(date.year(), date.month(), 1);
    const QString from = first.toString(Qt::ISODate);
    const QString to = first.addMonths(1).toString(Qt::ISODate);
    return connection
        .Scalar(QStringLiteral("select coalesce(sum(abs(O.WARTOSC_OPERACJI)), 0) from KP_SRODEK_TRWALY S join "
                               "KP_ST_OPERACJA O on O.ID_SRODKA = S.ID and O.DATA_OPERACJI >= :od and O.DATA_OPERACJI "
                               "< :do and O.RODZAJ in (:k1, :k2) where S.ID_FIRMY = :firma and (S.STATUS = 1 or "
                               "(S.STATUS = 3 and S.DATA_WYKRESLENIA >= :od and S.DATA_WYKRESLENIA < :do))"),
                {{QStringLiteral("firma"), company},
                 {QStringLiteral("od"), from},
                 {QStringLiteral("do"), to},
                 {QStringLiteral("k1"), booked ? 3 : 4},
                 {QStringLiteral("k2"), booked ? 13 : 6}})
        .toDouble();
}

void RegisterFixedAssetProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_STPrzeniesWydatkiDoOperacji"),
                           {QStringLiteral("@ID_SRODKA"), QStringLiteral("@ROK"), QStringLiteral("@PROG"),
                            QStringLiteral("@TRYB")},
                           [](db::ProcedureCall& call) {
                               const double amount = KP_STPrzeniesWydatkiDoOperacji(
                                   call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))),
                                   int(call.IntArg(QStringLiteral("@ROK"))),
                                   call.Arg(QStringLiteral("@PROG")).toDouble(), int(call.IntArg(QStringLiteral("@TRYB"))));
                               db::RowSet result;
                               result.columns = {QStringLiteral("KWOTA")};
                               result.AddRow({amount});
                               call.Results.push_back(std::move(result));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_STRenumeracjaLiczbyPorzadkowej"),
                           {QStringLiteral("@ID_FIRMY")},
                           [](db::ProcedureCall& call) {
                               KP_STRenumeracjaLiczbyPorzadkowej(call.Connection,
                                                                 int(call.IntArg(QStringLiteral("@ID_FIRMY"))));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_STLikwidacja"),
                           {QStringLiteral("@ID_SRODKA"), QStringLiteral("@DATA"), QStringLiteral("@RESZTA_PLANU"),
                            QStringLiteral("@POZOSTALO"), QStringLiteral("@NR_DW"), QStringLiteral("@ZALICZ"),
                            QStringLiteral("@KSEF_ID")},
                           [](db::ProcedureCall& call) {
                               KP_STLikwidacja(call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))),
                                               QDate::fromString(call.Arg(QStringLiteral("@DATA")).toString().left(10),
                                                                 Qt::ISODate),
                                               call.Arg(QStringLiteral("@RESZTA_PLANU")).toDouble(),
                                               call.Arg(QStringLiteral("@POZOSTALO")).toDouble(),
                                               call.Arg(QStringLiteral("@NR_DW")).toString(),
                                               call.IntArg(QStringLiteral("@ZALICZ")) != 0,
                                               call.Arg(QStringLiteral("@KSEF_ID")).toString());
                           }});
    db::RegisterProcedure({QStringLiteral("KP_NiezweryfikowaneDokumentyST"),
                           {QStringLiteral("@ID_SRODKA")},
                           [](db::ProcedureCall& call) {
                               const db::Recordset rows = KP_NiezweryfikowaneDokumentyST(
                                   call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))));
                               db::RowSet result;
                               result.columns = {QStringLiteral("Operacja"), QStringLiteral("Data"),
                                                 QStringLiteral("Dokument"), QStringLiteral("Kwota")};
                               for (; rows && !rows->AtEnd(); rows->Next())
                                   result.AddRow({rows->Value(0), rows->Value(1), rows->Value(2), rows->Value(3)});
                               call.Results.push_back(std::move(result));
                           }});
}

} // namespace dormo::database
