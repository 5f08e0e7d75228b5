#include "dormo/maintenance/EntryGroupProcedures.h"

#include <utility>
#include <vector>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

QString companyCondition(const char* alias, int company, QVariantMap& values)
{
    if (company == 0) return {};
    values.insert(QStringLiteral("firma"), company);
    return QStringLiteral(" and ") + QLatin1String(alias) + QStringLiteral("id_firmy_abs = :firma");
}

// The subject an event gives an entry: its own, or its text when it takes the subject from it.
const QString kEventSubject =
    QStringLiteral("case when coalesce(E.PrzedmiotZTresci, 0) <> 0 then E.OPIS else E.PrzedmiotOpodatkowania end");
// The company's event whose text is the entry's event description (explicit collation: the two
// columns are collated differently).
const QString kEventOfEntry = QStringLiteral("from KP_ZDARZENIE_GOSPODARCZE E where E.ID_FIRMY = KP_ZAPIS.id_firmy_abs "
                                             "and E.OPIS = KP_ZAPIS.OPIS_ZDARZENIA collate POLISH");

} // namespace

int PolaczTypyTransakcjiVAT(TADOConnection& db, const QList<int>& keys, const QString& codes, bool replace,
                            bool contractor, int company)
{
    const QString in = FillKeyTable(db, keys);
    const TGrupyKodow groups = ReadExclusiveCodeGroups(db);
    QVariantMap values;
    const QString sql =
        QStringLiteral("select Z.ID, coalesce(Z.RODZAJ_TRANSAKCJI_HANDLOWEJ, ''), coalesce(K.RODZAJ_TRANSAKCJI_HANDLOWEJ, '') "
                       "from KP_ZAPIS Z left outer join KONTRAHENT K on K.ID_KONTRAHENTA = Z.ID_KONTRAHENTA where Z.ID") +
        in + QStringLiteral(" and coalesce(Z.IDDokumentuNadrzednego, 0) = 0 and coalesce(Z.TYP_VAT, 0) > 0") +
        companyCondition("Z.", company, values) + QStringLiteral(" order by Z.ID");
    // Read whole before writing: the updates must not run under an open cursor of the same rows.
    std::vector<std::pair<int, QString>> changed;
    for (auto rows = db.Query(sql, values); rows && !rows->AtEnd(); rows->Next()) {
        const QString own = rows->Value(1).toString();
        QString merged = MergeCodeText(replace ? QString() : own, codes, groups);
        if (contractor) merged = MergeCodeText(merged, rows->Value(2).toString(), groups);
        if (merged != own.trimmed()) changed.emplace_back(rows->Value(0).toInt(), merged);
    }
    for (const auto& [id, merged] : changed)
        db.Exec(QStringLiteral("update KP_ZAPIS set RODZAJ_TRANSAKCJI_HANDLOWEJ = :kody where ID = :id"),
                {{QStringLiteral("kody"), merged}, {QStringLiteral("id"), id}});
    return int(changed.size());
}

int UzupPrzedmiotOpod(TADOConnection& db, int method, const QList<int>& keys, int company)
{
    QString subject;
    QString found;
    switch (method) {
    case 1:
        subject = QStringLiteral("(select ") + kEventSubject + u' ' + kEventOfEntry + QStringLiteral(" and trim(coalesce(") +
                  kEventSubject + QStringLiteral(", '')) <> '' order by E.ID limit 1)");
        found = QStringLiteral("exists (select 1 ") + kEventOfEntry + QStringLiteral(" and trim(coalesce(") + kEventSubject +
                QStringLiteral(", '')) <> '')");
        break;
    case 2:
        subject = QStringLiteral("(select E.OPIS ") + kEventOfEntry +
                  QStringLiteral(" and trim(coalesce(E.OPIS, '')) <> '' order by E.ID limit 1)");
        found = QStringLiteral("exists (select 1 ") + kEventOfEntry + QStringLiteral(" and trim(coalesce(E.OPIS, '')) <> '')");
        break;
    case 3:
        subject = QStringLiteral("trim(OPIS_ZDARZENIA)");
        found = QStringLiteral("trim(coalesce(OPIS_ZDARZENIA, '')) <> ''");
        break;
    default:
        throw Exception(QStringLiteral("Nieznana metoda uzupełniania przedmiotu opodatkowania: %1").arg(method));
    }
    QVariantMap values;
    const QString in = FillKeyTable(db, keys);
    return db.Exec(QStringLiteral("update KP_ZAPIS set PrzedmiotOpodatkowania = ") + subject + QStringLiteral(" where ID") + in +
                       companyCondition("", company, values) +
                       QStringLiteral(" and trim(coalesce(PrzedmiotOpodatkowania, '')) = '' and ") + found,
                   values);
}

void RegisterEntryGroupProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_PolaczTypyTransakcjiVAT"),
         {QStringLiteral("@ID"), QStringLiteral("@Kody"), QStringLiteral("@Zastap"), QStringLiteral("@Kontrahent")},
         [](ProcedureCall& call) {
             PolaczTypyTransakcjiVAT(call.Connection, {int(call.IntArg(QStringLiteral("@ID")))},
                                     call.Arg(QStringLiteral("@Kody")).toString(),
                                     call.IntArg(QStringLiteral("@Zastap")) != 0,
                                     call.IntArg(QStringLiteral("@Kontrahent")) != 0);
         }});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_UzupPrzedmiotOpod"), {QStringLiteral("@Metoda"), QStringLiteral("@Lista")},
         [](ProcedureCall& call) {
             const int filled = UzupPrzedmiotOpod(call.Connection, int(call.IntArg(QStringLiteral("@Metoda"))),
                                                  ParseIdList(call.Arg(QStringLiteral("@Lista")).toString()));
             dormo::db::RowSet result;
             result.columns = {QStringLiteral("ILOSC")};
             result.AddRow({filled});
             call.Results.push_back(std::move(result));
         }});
}

} // namespace Dormos
