#include "database/procedures/Payroll.h"

#include <algorithm>

#include <QDate>

#include "database/procedures/BoundLists.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlFunctions.h"

namespace dormo::database {

namespace {

QVariant payrollDay(TDateTime date)
{
    return QVariant::fromValue(date.DatePart());
}

// The tax bases of an employee's positions and bills of a year dated before a month: one range
// on the month date of each branch of the positions view.
const QString kEarlierBasesSql = QStringLiteral(
    "select coalesce(sum(POOP), 0) from KP_V_POZYCJE_LP where ID_PRACOWNIKA = :pracownik and DATA_LISTY >= :od "
    "and DATA_LISTY < :do");

const QString kParticipantSql = QStringLiteral(
    "select podstawowa_pracodawcy, dodatkowa_pracodawcy, podstawowa_uczestnika, dodatkowa_uczestnika, "
    "obnizona_uczestnika from KP_PPK_PRACOWNIK where ID_PRACOWNIKA = :pracownik and DATA_PRZYSTAPIENIA <= :data "
    "and (DATA_REZYGNACJI is null or DATA_REZYGNACJI > :data)");

db::RowSet payrollValueRow(const QString& column, const QVariant& value)
{
    db::RowSet rows;
    rows.columns = {column};
    rows.AddRow({value});
    return rows;
}

QVariant beginOfMonthText(const QVariantList& args)
{
    if (args.isEmpty() || args.first().isNull()) return {};
    const QString text = args.first().toString();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid()) return {};
    return QDate(date.year(), date.month(), 1).toString(Qt::ISODate);
}

} // namespace

TDateTime KP_BeginOfMonth(TDateTime date)
{
    const QDate d = date.Date();
    return TDateTime(QDate(d.year(), d.month(), 1));
}

TDateTime BeginOfNextMonth(TDateTime date)
{
    return TDateTime(KP_BeginOfMonth(date).Date().addMonths(1));
}

namespace {

QVariant yearStart(int rok)
{
    return payrollDay(TDateTime::FromDate(rok, 1, 1));
}

QVariant monthStart(int rok, int miesiac)
{
    return payrollDay(TDateTime::FromDate(rok, std::clamp(miesiac, 1, 12), 1));
}

} // namespace

double KP_PodstawyPDPrzedMiesiacem(TADOConnection& connection, int idPracownika, int rok, int miesiac)
{
    return connection
        .Scalar(kEarlierBasesSql, {{QStringLiteral("pracownik"), idPracownika},
                                   {QStringLiteral("od"), yearStart(rok)},
                                   {QStringLiteral("do"), monthStart(rok, miesiac)}})
        .toDouble();
}

std::unordered_map<int, double> KP_PodstawyPDPracownikowPrzedMiesiacem(TADOConnection& connection,
                                                                        const QList<int>& pracownicy, int rok,
                                                                        int miesiac)
{
    return KP_SumyPozycjiPracownikow(connection, KolumnaSumy::POOP, pracownicy, QDate(rok, 1, 1),
                                     QDate(rok, std::clamp(miesiac, 1, 12), 1), false);
}

std::unordered_map<int, double> KP_SumyPozycjiPracownikow(TADOConnection& connection, KolumnaSumy kolumna,
                                                           const QList<int>& pracownicy, QDate od, QDate doDnia,
                                                           bool zDniemKonca)
{
    std::unordered_map<int, double> sums;
    if (pracownicy.isEmpty()) return sums;
    const QString column = kolumna == KolumnaSumy::POOP ? QStringLiteral("POOP") : QStringLiteral("PUER");
    const QString end = zDniemKonca ? QStringLiteral("<=") : QStringLiteral("<");
    QVariantMap params = {{QStringLiteral("od"), payrollDay(TDateTime(od))},
                          {QStringLiteral("do"), payrollDay(TDateTime(doDnia))}};
    // The keys are bound once and read twice: list positions as each employee's position on each
    // list of the range (one seek apiece), bills through their own date.
    const QString keys = BoundIntArray(connection, QStringLiteral("PLP.ID_PRACOWNIKA"), pracownicy,
                                       QStringLiteral("pracownicy"), params);
    const QString sql = QStringLiteral("select X.ID_PRACOWNIKA, sum(X.WARTOSC) from ("
                                       "select PLP.ID_PRACOWNIKA, PLP.%1 as WARTOSC from KP_POZYCJA_LISTY_PLAC PLP "
                                       "where %3 and PLP.TYP_NAGLOWKA = 1 and PLP.ID_NAGLOWKA in ("
                                       "select L.ID from KP_LISTA_PLAC L where L.DATA_LISTY >= :od and L.DATA_LISTY %2 :do) "
                                       "union all "
                                       "select PLP.ID_PRACOWNIKA, PLP.%1 from KP_POZYCJA_LISTY_PLAC PLP "
                                       "where %3 and PLP.TYP_NAGLOWKA = 2 and PLP.RACHUNEK_DATA >= :od "
                                       "and PLP.RACHUNEK_DATA %2 :do"
                                       ") X group by X.ID_PRACOWNIKA")
                            .arg(column, end, keys);
    for (const int pracownik : pracownicy)
        sums.emplace(pracownik, 0.0);
    for (db::Recordset rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next())
        sums[rows->Value(0).toInt()] = rows->Value(1).toDouble();
    return sums;
}

std::vector<ProgSkaliPD> KP_SkalaPD(TADOConnection& connection, int rokSkali)
{
    std::vector<ProgSkaliPD> scale;
    for (db::Recordset rows = connection.Query(
             QStringLiteral("select WARTOSC_OD, STAWKA from KP_STAWKA_PD where ROK = "
                            "(select max(ROK) from KP_STAWKA_PD where ROK <= :rok) order by WARTOSC_OD"),
             {{QStringLiteral("rok"), rokSkali}});
         rows && !rows->AtEnd(); rows->Next())
        scale.push_back({rows->Value(0).toDouble(), rows->Value(1).toDouble()});
    return scale;
}

double StawkaSkaliPD(const std::vector<ProgSkaliPD>& skala, double dochod)
{
    // The highest bracket whose lower bound the income passes; the bracket from 0 always counts.
    for (auto it = skala.rbegin(); it != skala.rend(); ++it)
        if (it->WartoscOd < dochod || it->WartoscOd == 0) return it->Stawka;
    return 0.0;
}

double KP_GetStawkaPDPracownika(TADOConnection& connection, int idPracownika, int rok, int miesiac, double podstawa,
                                int rokSkali)
{
    if (rokSkali == 0) rokSkali = rok;
    const double earlier = KP_PodstawyPDPrzedMiesiacem(connection, idPracownika, rok, miesiac);
    return StawkaSkaliPD(KP_SkalaPD(connection, rokSkali), earlier + podstawa);
}

QStringList KP_HR_KodySwiadczen(TADOConnection& connection, const QString& grupa)
{
    QStringList codes;
    db::Recordset rows = connection.Query(
        QStringLiteral("select KOD from KP_ZUS_KODY_SWIADCZEN where GRUPA = :grupa order by KOD"),
        {{QStringLiteral("grupa"), grupa}});
    for (; rows && !rows->AtEnd(); rows->Next())
        codes.append(rows->Value(0).toString());
    return codes;
}

bool VELMO_PPK_CZY_FIRMA_PODLEGA(TADOConnection& connection, int idFirmy, TDateTime data)
{
    return !connection
                .Scalar(QStringLiteral("select 1 from KP_PPK_FIRMA where ID_FIRMY = :firma and DATA_OD <= :data"),
                        {{QStringLiteral("firma"), idFirmy}, {QStringLiteral("data"), payrollDay(data)}})
                .isNull();
}

bool VELMO_PPK_CZY_UCZESTNIK_PODLEGA(TADOConnection& connection, int idPracownika, TDateTime data)
{
    return VELMO_PPK_PROCENTY_SKLADEK(connection, idPracownika, data).has_value();
}

std::optional<ProcentySkladekPPK> VELMO_PPK_PROCENTY_SKLADEK(TADOConnection& connection, int idPracownika,
                                                            TDateTime data)
{
    db::Recordset row = connection.Query(
        kParticipantSql, {{QStringLiteral("pracownik"), idPracownika}, {QStringLiteral("data"), payrollDay(data)}});
    if (!row || row->AtEnd()) return std::nullopt;
    return ProcentySkladekPPK{row->Value(0).toDouble(), row->Value(1).toDouble(), row->Value(2).toDouble(),
                              row->Value(3).toDouble(), row->Value(4).toDouble()};
}

std::optional<TDateTime> KP_PPK_McSklPracodawcy(TADOConnection& connection, int idPracownika, TDateTime data)
{
    const QVariant company = connection.Scalar(
        QStringLiteral("select ID_FIRMY from PRACOWNIK where ID_PRACOWNIKA = :pracownik"),
        {{QStringLiteral("pracownik"), idPracownika}});
    if (company.isNull() || !VELMO_PPK_CZY_FIRMA_PODLEGA(connection, company.toInt(), data) ||
        !VELMO_PPK_CZY_UCZESTNIK_PODLEGA(connection, idPracownika, data))
        return std::nullopt;
    return BeginOfNextMonth(data);
}

QList<int> PayrollListsOfPositions(TADOConnection& connection, const QList<int>& positions)
{
    QList<int> lists;
    if (positions.isEmpty()) return lists;
    QVariantMap params;
    db::Recordset rows = connection.Query(
        QStringLiteral("select distinct ID_NAGLOWKA from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 1 and ") +
            BoundIntArray(connection, QStringLiteral("ID"), positions, QStringLiteral("pozycje"), params) +
            QStringLiteral(" order by ID_NAGLOWKA"),
        params);
    for (; rows && !rows->AtEnd(); rows->Next())
        lists << rows->Value(0).toInt();
    return lists;
}

void RegisterPayrollProcedures()
{
    db::RegisterSqlFunction({.name = QStringLiteral("KP_BeginOfMonth"),
                             .argumentCount = 1,
                             .body = beginOfMonthText,
                             .serverDefinition = QStringLiteral(
                                 "create or replace function KP_BeginOfMonth(d text) returns text language sql "
                                 "immutable as $$ select case when d is null or length(d) < 10 then null "
                                 "else substr(d, 1, 7) || '-01' end $$")});
    db::RegisterProcedure({QStringLiteral("KP_GetStawkaPDPracownika"),
                           {QStringLiteral("@IdFirmy"), QStringLiteral("@IdPracownika"), QStringLiteral("@Rok"),
                            QStringLiteral("@Miesiac"), QStringLiteral("@Podstawa"), QStringLiteral("@RokSkali")},
                           [](db::ProcedureCall& call) {
                               call.Results.push_back(payrollValueRow(
                                   QStringLiteral("STAWKA"),
                                   KP_GetStawkaPDPracownika(call.Connection, int(call.IntArg(QStringLiteral("@IdPracownika"))),
                                                            int(call.IntArg(QStringLiteral("@Rok"))),
                                                            int(call.IntArg(QStringLiteral("@Miesiac"))),
                                                            call.Arg(QStringLiteral("@Podstawa")).toDouble(),
                                                            int(call.IntArg(QStringLiteral("@RokSkali"))))));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_HR_KodySwiadczen"),
                           {QStringLiteral("@Grupa")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("KOD")};
                               for (const QString& code :
                                    KP_HR_KodySwiadczen(call.Connection, call.Arg(QStringLiteral("@Grupa")).toString()))
                                   rows.AddRow({code});
                               call.Results.push_back(std::move(rows));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_PPK_McSklPracodawcy"),
                           {QStringLiteral("@IdPracownika"), QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               const std::optional<TDateTime> month =
                                   KP_PPK_McSklPracodawcy(call.Connection, int(call.IntArg(QStringLiteral("@IdPracownika"))),
                                                          call.DateArg(QStringLiteral("@Data")));
                               call.Results.push_back(
                                   payrollValueRow(QStringLiteral("DATA"), month ? QVariant(month->ToIsoText()) : QVariant()));
                           }});
}

} // namespace dormo::database
