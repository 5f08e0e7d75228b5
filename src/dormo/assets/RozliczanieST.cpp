#include "dormo/assets/RozliczanieST.h"

#include <QDate>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "dormo/assets/AssetFunctions.h"
#include "platform/db/ADOConnection.h"

using dormo::database::BoundIntList;

namespace {

// The documents of the assets' operations of no group and of their expenditures, subject to
// settlement, as a condition on KP_ZAPIS.
QString AssetDocuments(const QList<int>& assets, QVariantMap& params)
{
    const QString list = BoundIntList(QStringLiteral("st"), assets, params);
    return QStringLiteral("ID in (select ID_ZAPISU from KP_ST_OPERACJA where coalesce(ID_GRUPY_OPERACJI, 0) = 0 and "
                          "ID_SRODKA") +
           list + QStringLiteral(" union all select ID_ZAPISU from KP_ST_WYDATEK where ID_SRODKA") + list +
           QStringLiteral(") and ID > 0 and coalesce(nie_rozliczaj, 0) = 0");
}

QList<int> Ids(TADOConnection& db, const QString& sql, const QVariantMap& params)
{
    QList<int> ids;
    for (auto rows = db.Query(sql, params); rows && !rows->AtEnd(); rows->Next())
        ids.append(rows->Value(0).toInt());
    return ids;
}

const QString kNewLine = QStringLiteral("\r\n");

} // namespace

int IluKontrahentowDoRozliczenia(TADOConnection& db, const QList<int>& assets)
{
    QVariantMap params;
    const QString documents = AssetDocuments(assets, params);
    // Every document without a contractor counts, whether its contractor is 0 or not stored at all.
    const int without = db.Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ") + documents +
                                      QStringLiteral(" and coalesce(ID_KONTRAHENTA, 0) = 0"),
                                  params)
                            .toInt();
    if (without != 0)
        return -without;
    return db.Scalar(QStringLiteral("select count(distinct ID_KONTRAHENTA) from KP_ZAPIS where ") + documents +
                         QStringLiteral(" and coalesce(ID_KONTRAHENTA, 0) > 0"),
                     params)
        .toInt();
}

QList<int> KontrahenciDoRozliczenia(TADOConnection& db, const QList<int>& assets)
{
    QVariantMap params;
    const QString documents = AssetDocuments(assets, params);
    return Ids(db,
               QStringLiteral("select distinct ID_KONTRAHENTA from KP_ZAPIS where ") + documents +
                   QStringLiteral(" and coalesce(ID_KONTRAHENTA, 0) > 0 order by 1"),
               params);
}

QList<int> ZapisyDoRozliczeniaST(TADOConnection& db, const QList<int>& assets, int contractor)
{
    QVariantMap params;
    QString sql = QStringLiteral("select ID from KP_ZAPIS where ") + AssetDocuments(assets, params);
    if (contractor > 0) {
        sql += QStringLiteral(" and ID_KONTRAHENTA = :kontrahent");
        params.insert(QStringLiteral("kontrahent"), contractor);
    }
    return Ids(db, sql + QStringLiteral(" order by ID"), params);
}

QString SprawdzOperacjeDoRozliczenia(TADOConnection& db, int asset)
{
    const QString name = NazwaST(db, asset);
    const auto rows = db.Query(
        QStringLiteral("select coalesce(ID_ZAPISU, 0), coalesce(ID_ZAPISU_ZWERYFIKOWANE, 0), RODZAJ, DATA_OPERACJI from "
                       "KP_ST_OPERACJA where RODZAJ in (1, 2) and coalesce(ID_GRUPY_OPERACJI, 0) = 0 and ID_SRODKA = :id "
                       "union all select coalesce(ID_ZAPISU, 0), coalesce(ID_ZAPISU_ZWERYFIKOWANE, 0), 102, DATA_WYDATKU "
                       "from KP_ST_WYDATEK where ID_SRODKA = :id"),
        {{QStringLiteral("id"), asset}});
    QString text;
    int all = 0;
    int notSubject = 0;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        ++all;
        const int entry = rows->Value(0).toInt();
        const bool verified = rows->Value(1).toInt() != 0;
        const QString operation = u'"' + STOperationKindName(rows->Value(2).toInt()) + u'"';
        const QString date = rows->Value(3).toString().left(10);
        if (entry < 0) {
            text += QStringLiteral("Środka trwałego ") + name + QStringLiteral(" nie można rozliczać ponieważ przypisanie operacji ") +
                    operation + QStringLiteral(" z dnia ") + date +
                    QStringLiteral(" do dokumentu zakupu nie zostało zweryfikowane.Otwórz formatkę środka trwałego a "
                                   "następnie jego operacji, dokonaj sprawdzenia poprawności przypisania, zapisz i spróbuj "
                                   "ponownie rozliczyć środek trwały.") +
                    kNewLine + kNewLine;
        } else if (entry == 0 && verified) {
            ++notSubject;
        } else if (!verified) {
            text += QStringLiteral("Program nie posiada wystarczających informacji, aby dokonać rozliczenia dokumentu "
                                   "przypisanego do operacji ") +
                    operation + QStringLiteral(" z dnia ") + date +
                    QStringLiteral(". Otwórz formatkę środka trwałego, a następnie jego operacji, dokonaj sprawdzenia "
                                   "kompletności wpisanych danych , zapisz i spróbuj ponownie uruchomić rozliczanie.") +
                    kNewLine + kNewLine;
        }
    }
    if (notSubject == all)
        text += QStringLiteral("Żadna z operacji przypisanych do tego środka trwałego nie podlega rozliczaniu.") + kNewLine;
    if (!text.isEmpty())
        text = QStringLiteral("Dotyczy środka trwałego ") + name + kNewLine + text;
    return text;
}

QList<int> DokumentyPowiazaneST(TADOConnection& db, const QList<int>& assets)
{
    QVariantMap params;
    const QString list = BoundIntList(QStringLiteral("st"), assets, params);
    return Ids(db,
               QStringLiteral("select ID_ZAPISU from KP_ST_OPERACJA where ID_SRODKA") + list +
                   QStringLiteral(" and coalesce(ID_ZAPISU, 0) <> 0 union select ID_ZAPISU from KP_ST_WYDATEK where "
                                  "ID_SRODKA") +
                   list +
                   QStringLiteral(" and coalesce(ID_ZAPISU, 0) <> 0 union select ID_ZAPISU_NODL from KP_ST_OPERACJA "
                                  "where ID_SRODKA") +
                   list + QStringLiteral(" and coalesce(ID_ZAPISU, 0) <> 0 and coalesce(ID_ZAPISU_NODL, 0) <> 0 order by 1"),
               params);
}
