#include "database/procedures/VatGroups.h"

#include <QVariantMap>

#include "database/procedures/BoundLists.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

const QString kOpenEnd = QStringLiteral("2200-01-01");

QString iso(const QDate& date)
{
    return date.isValid() ? TDateTime::IsoDateText(date) : kOpenEnd;
}

QString letter(QChar type)
{
    if (type != u'f' && type != u'k') throw EADOError(QStringLiteral("Nieznany rodzaj członka grupy VAT: ") + type);
    return QString(type);
}

bool anyRow(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    return !connection.Scalar(sql, params).isNull();
}

QString shown(const QString& isoDate)
{
    return isoDate == kOpenEnd ? QStringLiteral("...") : QDate::fromString(isoDate, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
}

// The first membership of the member, other than the excluded rows, that shares a day with the
// period: "" when none.
QString overlapOf(TADOConnection& connection, const QString& type, int member, const QString& start, const QString& end,
                  int excludedId, int excludedGroup, const QString& excludedStart, const QString& excludedEnd)
{
    const auto row = connection.Query(
        QStringLiteral("select M.DATA_OD, coalesce(M.DATA_DO, '2200-01-01'), coalesce(G.NAZWA, ''), "
                       "case when M.TYP_POWIAZANIA = 'f' then F.NAZWA else K.NAZWA end "
                       "from KONTRAHENT_GRUPAVAT M "
                       "left join KONTRAHENT G on G.ID_KONTRAHENTA = M.ID_KONTRAHENTA "
                       "left join FIRMA F on M.TYP_POWIAZANIA = 'f' and F.ID_FIRMY = M.ID_POWIAZANIA "
                       "left join KONTRAHENT K on M.TYP_POWIAZANIA = 'k' and K.ID_KONTRAHENTA = M.ID_POWIAZANIA "
                       "where M.TYP_POWIAZANIA = :typ and M.ID_POWIAZANIA = :czlonek and M.ID <> :id "
                       "and not (M.ID_KONTRAHENTA = :grupa and M.DATA_OD = :poprzednio_od and "
                       "coalesce(M.DATA_DO, '2200-01-01') = :poprzednio_do) "
                       "and M.DATA_OD <= :do_dnia and coalesce(M.DATA_DO, '2200-01-01') >= :od_dnia "
                       "order by M.DATA_OD limit 1"),
        {{QStringLiteral("typ"), type},
         {QStringLiteral("czlonek"), member},
         {QStringLiteral("id"), excludedId},
         {QStringLiteral("grupa"), excludedGroup},
         {QStringLiteral("poprzednio_od"), excludedStart},
         {QStringLiteral("poprzednio_do"), excludedEnd},
         {QStringLiteral("od_dnia"), start},
         {QStringLiteral("do_dnia"), end}});
    if (!row || row->AtEnd()) return {};
    return (type == u"f" ? QStringLiteral("Firma ") : QStringLiteral("Kontrahent ")) + row->Value(3).toString().trimmed() +
           QStringLiteral(" należy w okresie od ") + shown(row->Value(0).toString().left(10)) + QStringLiteral(" do ") +
           shown(row->Value(1).toString().left(10)) + QStringLiteral(" do grupy VAT ") + row->Value(2).toString().trimmed() +
           u'.';
}

bool periodCarried(const VatGroupMembership& m)
{
    return m.previousGroup != 0 && m.previousGroup == m.group &&
           (iso(m.previousStart) != iso(m.start) || iso(m.previousEnd) != iso(m.end));
}

} // namespace

QDate OpenGroupEnd()
{
    return QDate(2200, 1, 1);
}

bool CzyGrupaVATMaCzlonkow(TADOConnection& connection, int group)
{
    return anyRow(connection, QStringLiteral("select 1 from KONTRAHENT_GRUPAVAT where ID_KONTRAHENTA = :grupa limit 1"),
                  {{QStringLiteral("grupa"), group}});
}

bool CzyNalezyDoGrupyVAT(TADOConnection& connection, QChar type, int member)
{
    return anyRow(connection,
                  QStringLiteral("select 1 from KONTRAHENT_GRUPAVAT where TYP_POWIAZANIA = :typ and ID_POWIAZANIA = "
                                 ":czlonek limit 1"),
                  {{QStringLiteral("typ"), letter(type)}, {QStringLiteral("czlonek"), member}});
}

bool CzyWspolnaGrupaVAT(TADOConnection& connection, QChar typeA, int idA, QChar typeB, int idB, const QDate& date)
{
    // Both rows of one group's period: equal start and end (two open ends written as no end do
    // not join, as the period's rows always carry their end).
    return anyRow(connection,
                  QStringLiteral("select 1 from KONTRAHENT_GRUPAVAT A join KONTRAHENT_GRUPAVAT B on "
                                 "B.ID_KONTRAHENTA = A.ID_KONTRAHENTA and B.DATA_OD = A.DATA_OD and B.DATA_DO = A.DATA_DO "
                                 "where :dzien between A.DATA_OD and coalesce(A.DATA_DO, '2200-01-01') "
                                 "and A.TYP_POWIAZANIA = :typA and A.ID_POWIAZANIA = :idA "
                                 "and B.TYP_POWIAZANIA = :typB and B.ID_POWIAZANIA = :idB limit 1"),
                  {{QStringLiteral("dzien"), iso(date)},
                   {QStringLiteral("typA"), letter(typeA)},
                   {QStringLiteral("idA"), idA},
                   {QStringLiteral("typB"), letter(typeB)},
                   {QStringLiteral("idB"), idB}});
}

void UsunCzlonkostwaGrupyVAT(TADOConnection& connection, QChar type, int member)
{
    connection.Exec(QStringLiteral("delete from KONTRAHENT_GRUPAVAT where TYP_POWIAZANIA = :typ and ID_POWIAZANIA = :czlonek"),
                    {{QStringLiteral("typ"), letter(type)}, {QStringLiteral("czlonek"), member}});
}

void UsunCzlonkostwoGrupyVAT(TADOConnection& connection, int id)
{
    connection.Exec(QStringLiteral("delete from KONTRAHENT_GRUPAVAT where ID = :id"), {{QStringLiteral("id"), id}});
}

void UsunZaznaczoneCzlonkostwaGrupyVAT(TADOConnection& connection, const QList<int>& ids)
{
    if (ids.isEmpty()) return;
    QVariantMap params;
    connection.Exec(QStringLiteral("delete from KONTRAHENT_GRUPAVAT where ID") + BoundIntList(QStringLiteral("k"), ids, params),
                    params);
}

QString KP_SprawdzKolizjeWGrupieVAT(TADOConnection& connection, const VatGroupMembership& m)
{
    const QString type = letter(m.type);
    const QString start = iso(m.start);
    const QString end = iso(m.end);
    if (end < start) return QStringLiteral("Koniec okresu przynależności do grupy VAT jest wcześniejszy niż jego początek.");
    // The member's own row of the group's former period moves with the group.
    const bool carried = periodCarried(m);
    const QString previousStart = carried ? iso(m.previousStart) : QString();
    const QString previousEnd = carried ? iso(m.previousEnd) : QString();
    QString found = overlapOf(connection, type, m.member, start, end, m.id, carried ? m.group : 0, previousStart, previousEnd);
    if (!found.isEmpty() || !carried) return found;
    // Every other member of the group moves to the new period too, and must be free in it.
    const auto members = connection.Query(
        QStringLiteral("select TYP_POWIAZANIA, ID_POWIAZANIA from KONTRAHENT_GRUPAVAT where ID_KONTRAHENTA = :grupa and "
                       "DATA_OD = :od and coalesce(DATA_DO, '2200-01-01') = :do_dnia and ID <> :id"),
        {{QStringLiteral("grupa"), m.group},
         {QStringLiteral("od"), previousStart},
         {QStringLiteral("do_dnia"), previousEnd},
         {QStringLiteral("id"), m.id}});
    QList<std::pair<QString, int>> others;
    for (; members && !members->AtEnd(); members->Next())
        others.append({members->Value(0).toString(), members->Value(1).toInt()});
    for (const auto& [otherType, other] : others) {
        found = overlapOf(connection, otherType, other, start, end, 0, m.group, previousStart, previousEnd);
        if (!found.isEmpty()) return found;
    }
    return {};
}

int KP_DodajLubZmienWGrupieVAT(TADOConnection& connection, const VatGroupMembership& m)
{
    const QString type = letter(m.type);
    int id = m.id;
    connection.RunInTransaction([&](TADOConnection& c) {
        const QVariantMap values{{QStringLiteral("typ"), type},
                                 {QStringLiteral("czlonek"), m.member},
                                 {QStringLiteral("grupa"), m.group},
                                 {QStringLiteral("od"), iso(m.start)},
                                 {QStringLiteral("do_dnia"), iso(m.end)},
                                 {QStringLiteral("rola"), m.role}};
        if (periodCarried(m))
            c.Exec(QStringLiteral("update KONTRAHENT_GRUPAVAT set DATA_OD = :od, DATA_DO = :do_dnia where ID_KONTRAHENTA = "
                                  ":grupa and DATA_OD = :poprzednio_od and coalesce(DATA_DO, '2200-01-01') = :poprzednio_do"),
                   {{QStringLiteral("grupa"), m.group},
                    {QStringLiteral("od"), iso(m.start)},
                    {QStringLiteral("do_dnia"), iso(m.end)},
                    {QStringLiteral("poprzednio_od"), iso(m.previousStart)},
                    {QStringLiteral("poprzednio_do"), iso(m.previousEnd)}});
        if (id == 0) {
            const auto row = c.Query(QStringLiteral("insert into KONTRAHENT_GRUPAVAT (TYP_POWIAZANIA, ID_POWIAZANIA, "
                                                    "ID_KONTRAHENTA, DATA_OD, DATA_DO, ROLA) values (:typ, :czlonek, :grupa, "
                                                    ":od, :do_dnia, :rola) returning ID"),
                                     values);
            if (!row || row->AtEnd()) throw EADOError(QStringLiteral("Nie zapisano przynależności do grupy VAT."));
            id = row->Value(0).toInt();
        } else {
            QVariantMap update = values;
            update.insert(QStringLiteral("id"), id);
            c.Exec(QStringLiteral("update KONTRAHENT_GRUPAVAT set TYP_POWIAZANIA = :typ, ID_POWIAZANIA = :czlonek, "
                                  "ID_KONTRAHENTA = :grupa, DATA_OD = :od, DATA_DO = :do_dnia, ROLA = :rola where ID = :id"),
                   update);
        }
        return true;
    });
    return id;
}

void RegisterVatGroupProcedures()
{
    const QStringList arguments{QStringLiteral("@ID"),          QStringLiteral("@TYP_POWIAZANIA"),
                                QStringLiteral("@ID_POWIAZANIA"), QStringLiteral("@ID_KONTRAHENTA"),
                                QStringLiteral("@DATA_OD"),     QStringLiteral("@DATA_DO"),
                                QStringLiteral("@ROLA"),        QStringLiteral("@POPRZEDNIO_ID_KONTRAHENTA"),
                                QStringLiteral("@POPRZEDNIO_DATA_OD"), QStringLiteral("@POPRZEDNIO_DATA_DO")};
    const auto read = [](db::ProcedureCall& call) {
        VatGroupMembership m;
        m.id = call.Arg(QStringLiteral("@ID")).isNull() ? 0 : int(call.IntArg(QStringLiteral("@ID")));
        const QString type = call.Arg(QStringLiteral("@TYP_POWIAZANIA")).toString();
        m.type = type.isEmpty() ? QChar() : type.front();
        m.member = int(call.IntArg(QStringLiteral("@ID_POWIAZANIA")));
        m.group = int(call.IntArg(QStringLiteral("@ID_KONTRAHENTA")));
        m.start = call.DateArg(QStringLiteral("@DATA_OD")).Date();
        m.end = call.DateArg(QStringLiteral("@DATA_DO")).Date();
        m.role = call.Arg(QStringLiteral("@ROLA")).isNull() ? 0 : int(call.IntArg(QStringLiteral("@ROLA")));
        if (!call.Arg(QStringLiteral("@POPRZEDNIO_ID_KONTRAHENTA")).isNull()) {
            m.previousGroup = int(call.IntArg(QStringLiteral("@POPRZEDNIO_ID_KONTRAHENTA")));
            m.previousStart = call.DateArg(QStringLiteral("@POPRZEDNIO_DATA_OD")).Date();
            m.previousEnd = call.DateArg(QStringLiteral("@POPRZEDNIO_DATA_DO")).Date();
        }
        return m;
    };
    db::RegisterProcedure({QStringLiteral("KP_DodajLubZmienWGrupieVAT"), arguments, [read](db::ProcedureCall& call) {
                               const int id = KP_DodajLubZmienWGrupieVAT(call.Connection, read(call));
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ID")};
                               rows.AddRow({id});
                               call.Results.push_back(std::move(rows));
                           }});
    QStringList checkArguments = arguments;
    checkArguments.removeAt(6);
    db::RegisterProcedure({QStringLiteral("KP_SprawdzKolizjeWGrupieVAT"), checkArguments, [read](db::ProcedureCall& call) {
                               const QString text = KP_SprawdzKolizjeWGrupieVAT(call.Connection, read(call));
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("Kolizja")};
                               rows.AddRow({text});
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database
