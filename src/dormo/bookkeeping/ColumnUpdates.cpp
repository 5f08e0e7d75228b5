#include "dormo/bookkeeping/ColumnUpdates.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QSet>
#include <QStringList>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Cursor.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// The columns the group changes and the other callers may write, per table. A column is written
// under the name written here, never under the name a caller passed.
struct TWritableColumns
{
    const char* Table;
    std::initializer_list<const char*> Columns;
};

const std::array<TWritableColumns, 5>& writableColumns()
{
    static const std::array<TWritableColumns, 5> list{{
        {"KONTRAHENT",
         {"SYM_KRAJU", "ODBIORCA", "DOSTAWCA", "PLATNIK_VAT", "KontrahentUE", "KP_PLATNIK_VAT", "RODZAJ_TRANSAKCJI_HANDLOWEJ"}},
        {"KP_ZAPIS",
         {"UWAGI", "NieDrukujUwag", "UWAGIVAT", "NieDrukujUwagVAT", "KONTRAHENT_NIP", "KONTRAHENT_KOD_KRAJU",
          "PrzedmiotOpodatkowania", "OPIS_ZDARZENIA", "DATA_ZAPISU", "DATA_NALICZENIA_VAT", "MIESIAC_ODLICZENIA_VAT",
          "RODZAJ_TRANSAKCJI_HANDLOWEJ", "ZWERYF_RODZ_TRANS_HAND", "WARIANT_WSTO", "TYP_OSS", "KRAJ_ROZP_WYS",
          "ID_STAWKI_VAT_UE", "PITKasowy", "FISKALNY", "NIEFISKALNY", "CZY_FV_DO_PAR", "KodOdliczeniaVAT",
          "ODLICZENIE_VAT", "bez_odliczenia_typ", "TRG", "WARTOSC_VAT_WAL", "ID_REJESTRU_VAT"}},
        {"KP_POZYCJA_LISTY_PLAC", {"DATA_PPK"}},
        {"KP_POZYCJA_DOWODU_WEWNETRZNEGO", {"Dodatkowe"}},
        {"KP_DEKLARACJA", {"DisableSilentCalc"}},
    }};
    return list;
}

// The column as the program spells it, or empty when the table's column may not be written.
QString writableColumn(const QString& table, const QString& column)
{
    for (const TWritableColumns& entry : writableColumns()) {
        if (table.compare(QLatin1String(entry.Table), Qt::CaseInsensitive) != 0) continue;
        for (const char* name : entry.Columns)
            if (column.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QLatin1String(name);
    }
    return {};
}

TADOConnection& connectionOr(TADOConnection* connection)
{
    if (connection) return *connection;
    if (!DataM || !DataM->EditConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

const QString kKeyTable = QStringLiteral("TMP_KLUCZE_ZMIAN");

// The value's SQL and its bound values.
QString valueSql(const TColumnValue& value, QVariantMap& params)
{
    if (value.Sql) {
        for (auto it = value.Values.begin(); it != value.Values.end(); ++it)
            params.insert(it.key(), it.value());
        return u'(' + QString::fromUtf8(value.Sql) + u')';
    }
    if (value.IsNull()) return QStringLiteral("null");
    params.insert(QStringLiteral("zmiana_wartosc"), value.Value);
    return QStringLiteral(":zmiana_wartosc");
}

void addCondition(const TColumnCondition& condition, QString& sql, QVariantMap& params)
{
    for (const char* part : condition.Parts)
        sql += u' ' + QString::fromUtf8(part);
    for (auto it = condition.Values.begin(); it != condition.Values.end(); ++it)
        params.insert(it.key(), it.value());
}

// The kind's table and key, or nothing after the message of the guarded update.
const bInfo* registryRow(int kind, bool guarded)
{
    const bInfo* info = FindBrowserInfo(kind, true);
    if (!info && guarded) MsgBoxAlert(QStringLiteral("Nie odnaleziono tabeli o identyfikatorze ") + QString::number(kind));
    return info;
}

// Whether the table has the column: the columns of an empty read of the table (its name is the
// registry's, never a caller's), so both engines answer alike.
bool hasColumn(TADOConnection& connection, const QString& table, const QString& column)
{
    const dormo::db::Recordset empty =
        connection.Query(QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"));
    if (!empty) return false;
    for (const QString& name : empty->ColumnNames())
        if (name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The column the statement writes: "Brak kolumny " when the kind's table (an aliased one never
// qualifies) lacks it or it is not one of the writable columns.
QString checkedColumn(TADOConnection& connection, const bInfo& info, const QString& column)
{
    const QString table = info.Tabela.trimmed();
    const QString name = table.contains(u' ') ? QString() : writableColumn(table, column);
    if (name.isEmpty() || !hasColumn(connection, table, name)) throw EQuenta(QStringLiteral("Brak kolumny ") + column);
    return name;
}

} // namespace

QList<int> ParseIdList(const QString& ids)
{
    // Keys separated by commas and blanks, brackets ignored wherever they stand: "(1, 2,3)".
    // A marked list of tens of thousands of keys is read on every preview, so no pattern is run.
    QString text = ids;
    text.remove(u'(').remove(u')');
    const auto separator = [](QChar c) {
        return c == u',' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
    };
    QList<int> keys;
    const QStringView view(text);
    qsizetype at = 0;
    while (at < view.size()) {
        if (separator(view[at])) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < view.size() && !separator(view[end]))
            ++end;
        const QStringView item = view.mid(at, end - at);
        bool number = false;
        const int key = item.toInt(&number);
        if (!number) throw EQuenta(QStringLiteral("Niepoprawny identyfikator na liście zapisów: ") + item.toString());
        keys << key;
        at = end;
    }
    return keys;
}

QString FillKeyTable(TADOConnection& connection, const QList<int>& keys)
{
    connection.Exec(QStringLiteral("create temporary table if not exists ") + kKeyTable +
                    QStringLiteral(" (ID integer not null primary key)"));
    connection.Exec(QStringLiteral("delete from ") + kKeyTable);
    if (keys.isEmpty()) return QStringLiteral(" in (select ID from ") + kKeyTable + u')';
    // All the keys in one bound value: thousands of placeholders cost the driver more to prepare
    // than the engine takes to store the rows.
    QVariantMap values;
    connection.Exec(QStringLiteral("insert into ") + kKeyTable + QStringLiteral(" (ID) select distinct value from ") +
                        dormo::database::BoundIntTable(connection, keys, QStringLiteral("klucze"), values) +
                        QStringLiteral(" K"),
                    values);
    return QStringLiteral(" in (select ID from ") + kKeyTable + u')';
}

int UpdateColumnChecked(int kind, const QString& column, const TColumnValue& value, bool showCount,
                        const TColumnCondition& extra, const QString& ids, TADOConnection* connection)
{
    QList<int> keys;
    try {
        keys = ParseIdList(ids);
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Wystąpił błąd podczas zmieniania wartości kolumny ") + column + QStringLiteral("\r\n") +
                   e.Message);
        return -1;
    }
    return UpdateColumnChecked(kind, column, value, showCount, extra, keys, connection);
}

int UpdateColumnChecked(int kind, const QString& column, const TColumnValue& value, bool showCount,
                        const TColumnCondition& extra, const QList<int>& keys, TADOConnection* connection)
{
    const bInfo* info = registryRow(kind, true);
    if (!info) return -1;
    try {
        TADOConnection& db = connectionOr(connection);
        QString name;
        try {
            name = checkedColumn(db, *info, column);
        } catch (const EQuenta& e) {
            MsgBoxAlert(e.Message);
            return -1;
        }
        QVariantMap params;
        const QString in = FillKeyTable(db, keys);
        const QString newValue = valueSql(value, params);
        // Only rows whose value differs are written and counted; a NULL value writes them all.
        const QString differs = value.IsNull() ? name + QStringLiteral(" is not null or ") + name + QStringLiteral(" is null")
                                               : name + QStringLiteral(" <> ") + newValue + QStringLiteral(" or ") + name +
                                                     QStringLiteral(" is null");
        QString sql = QStringLiteral("update ") + info->Tabela + QStringLiteral(" set ") + name + QStringLiteral(" = ") +
                      newValue + QStringLiteral(" where ") + info->Klucz + in + QStringLiteral(" and (") + differs + u')';
        addCondition(extra, sql, params);
        const int changed = db.Exec(sql, params);
        if (showCount) MsgBoxAlert(QStringLiteral("Ilość zmienionych wierszy : ") + QString::number(changed));
        return changed;
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Wystąpił błąd podczas zmieniania wartości kolumny ") + column +
                   QStringLiteral(" w tabeli ") + info->Tabela + QStringLiteral("\r\n") + e.Message);
        return -1;
    }
}

bool UpdateColumnValue(int kind, const QString& column, const TColumnValue& value, const TColumnCondition& condition,
                       TADOConnection* connection)
{
    const bInfo* info = registryRow(kind, false);
    if (!info) return false;
    try {
        TADOConnection& db = connectionOr(connection);
        const QString name = checkedColumn(db, *info, column);
        QVariantMap params;
        QString sql = QStringLiteral("update ") + info->Tabela + QStringLiteral(" set ") + name + QStringLiteral(" = ") +
                      valueSql(value, params);
        if (!condition.IsEmpty()) {
            // The condition is written as a further " and …" of a statement that has none before.
            sql += QStringLiteral(" where 1 = 1");
            addCondition(condition, sql, params);
        }
        db.Exec(sql, params);
        return true;
    } catch (const Exception& e) {
        MsgBox(QStringLiteral("Wystąpił błąd podczas zmiany wartości kolumny ") + column + QStringLiteral(" w tabeli ") +
                   info->Tabela + QStringLiteral(": ") + e.Message,
               QStringLiteral("Błąd"), MB_OK);
        return false;
    }
}

void WyzerujZapis(int idZapisu, TADOConnection* connection)
{
    QString sql = QStringLiteral("update KP_ZAPIS set KWOTA_ZAPISU = 0, NETTOBRUTTO = 0");
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("WARTOSC_KOLUMNY%1").arg(i);
        sql += QStringLiteral(", ") + name + QStringLiteral(" = case when ") + name + QStringLiteral(" is null then null else 0 end");
    }
    sql += QStringLiteral(", KWOTA_ZAPISU_WAL = case when KWOTA_ZAPISU_WAL is null then null else 0 end where ID = :id");
    connectionOr(connection).Exec(sql, {{QStringLiteral("id"), idZapisu}});
}

QString JoinColumnValues(TADODataSet& dataSet, const QString& column, const QString& separator)
{
    if (!dataSet.FindField(column)) throw Exception(QStringLiteral("Brak pola ") + column + QStringLiteral(" w tabeli."));
    QString text;
    for (; !dataSet.Eof(); dataSet.Next()) {
        if (!text.isEmpty()) text += separator;
        text += dataSet.FieldByName(column)->AsString();
    }
    return text;
}

QString DelimitedTextWithout(const QString& list, const QString& remove, const QString& delimiters)
{
    const QChar listDelimiter = delimiters.isEmpty() ? QChar(u',') : delimiters.at(0);
    const QChar removeDelimiter = delimiters.size() > 1 ? delimiters.at(1) : listDelimiter;
    QStringList items = list.split(listDelimiter, Qt::SkipEmptyParts);
    for (const QString& item : remove.split(removeDelimiter, Qt::SkipEmptyParts)) {
        const qsizetype at = items.indexOf(item);
        if (at >= 0) items.removeAt(at);
    }
    return items.join(listDelimiter);
}

} // namespace Dormos
