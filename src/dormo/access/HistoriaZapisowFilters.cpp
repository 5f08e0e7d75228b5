#include "dormo/access/HistoriaZapisowFilters.h"

#include "dormo/access/RightsModel.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Filter.h"
#include "platform/db/ADOConnection.h"

namespace {

// The rows of a look-up statement as captions and ids.
QList<QPair<QString, int>> historyFilterRows(const QString& sql, const QVariantMap& params,
                                             const std::function<QString(const dormo::db::Cursor&)>& caption)
{
    QList<QPair<QString, int>> values;
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return values;
    const dormo::db::Recordset rows = connection->Query(sql, params);
    for (; rows && !rows->AtEnd(); rows->Next())
        values.append({caption(*rows), rows->Value(0).toInt()});
    return values;
}

// " and <id column> in (the objects of the type the user may see)" unless the user is the
// administrator.
QString historyFilterVisible(const QString& idColumn, int objectType, QVariantMap& params)
{
    if (TAktualnyUzytkownik::ID == AdministratorUserId) return {};
    params.insert(QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID);
    return QStringLiteral(" and ") + idColumn +
           QStringLiteral(" in (select IDObiektu from KP_TB_DOSTEPU where TypObiektu = ") +
           QString::number(objectType) + QStringLiteral(" and IDUzytkownika = :uzytkownik)");
}

} // namespace

QString VisibleOwnersCondition(int userId)
{
    if (userId == AdministratorUserId) return {};
    const QString user = u':' + VisibleOwnersUser;
    return QStringLiteral("(coalesce(IDWlasciciela, 0) = 0 or exists (select 1 from KP_TB_DOSTEPU D where "
                          "D.IDUzytkownika = ") +
           user +
           QStringLiteral(" and D.IDObiektu = IDWlasciciela and D.TypObiektu = case when TypWlasciciela = 1 then 3 "
                          "else 1 end))");
}

// ---- value lists ---------------------------------------------------------------------------------

THistoryValueComponent::THistoryValueComponent(TFilterHost* browser, const QString& caption, int id, QString column,
                                               QString prefix)
    : TFilterComponent(browser), m_column(std::move(column)), m_prefix(std::move(prefix))
{
    Caption = caption;
    Id = id;
    ValueKind = 3;
}

QTreeWidgetItem* THistoryValueComponent::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    info.Condition = m_prefix + m_column + QStringLiteral("=") + info.Bind(value);
    return NodeAboveComponent(node);
}

void THistoryValueComponent::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    for (const auto& [caption, value] : Values)
        AddValueNode(headerNode, caption, value);
}

void THistoryValueComponent::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const auto& [caption, value] : Values)
        dialog.AddValueChoice(lineIndex, caption, value);
}

TFCTypDokumentu::TFCTypDokumentu(TFilterHost* browser)
    : THistoryValueComponent(browser, QStringLiteral("Typ dokumentu"), 414, QStringLiteral("IDTypu"))
{
    Values = {{QStringLiteral("Udzialowiec"), 1},
              {QStringLiteral("Firma"), 3},
              {QStringLiteral("Zapis w rejestrze"), 6},
              {QStringLiteral("Zapis w księdze"), 8},
              {QStringLiteral("Dowód wewnętrzny"), 23},
              {QStringLiteral("Składniki deklaracji"), 28},
              {QStringLiteral("Środki trwałe"), 31},
              {QStringLiteral("Dokument finansowy"), 36},
              {QStringLiteral("Deklaracje podatkowe"), 30},
              {QStringLiteral("Umowy zlecenia i o dzieło"), 49},
              {QStringLiteral("Rachunki do umów"), 121},
              {QStringLiteral("Logowania do systemu"), 18},
              {QStringLiteral("Kontrahent"), 4},
              {QStringLiteral("Pracownik"), 45}};
}

TFCRodzajOperacji::TFCRodzajOperacji(TFilterHost* browser)
    : THistoryValueComponent(browser, QStringLiteral("Rodzaj operacji"), 415, QStringLiteral("TypOperacji"))
{
    Values = {{QStringLiteral("Dodanie"), 1}, {QStringLiteral("Modyfikacja"), 0}, {QStringLiteral("Usunięcie"), -1}};
}

TFCUzytkownicy::TFCUzytkownicy(TFilterHost* browser)
    : THistoryValueComponent(browser, QStringLiteral("Użytkownicy"), 416, QStringLiteral("IDUzytkownika"))
{
    Values = historyFilterRows(QStringLiteral("Select ID, Nazwa from KP_UZYTKOWNIK order by Nazwa, ID"), {},
                               [](const dormo::db::Cursor& row) { return row.Value(1).toString(); });
}

TFCFirmy::TFCFirmy(TFilterHost* browser)
    : THistoryValueComponent(browser, QStringLiteral("Firmy"), 417, QStringLiteral("IDWlasciciela"),
                             QStringLiteral("TypWlasciciela = 1 and "))
{
    QVariantMap params;
    const QString visible = historyFilterVisible(QStringLiteral("ID_FIRMY"), 3, params);
    Values = historyFilterRows(QStringLiteral("select ID_FIRMY, NAZWA from FIRMA where ID_FIRMY <> 0") + visible +
                                   QStringLiteral(" order by NAZWA, ID_FIRMY"),
                               params, [](const dormo::db::Cursor& row) { return row.Value(1).toString(); });
}

TFCUdzialowcy::TFCUdzialowcy(TFilterHost* browser)
    : THistoryValueComponent(browser, QStringLiteral("Udziałowcy"), 418, QStringLiteral("IDWlasciciela"),
                             QStringLiteral("TypWlasciciela = 0 and "))
{
    QVariantMap params;
    const QString visible = historyFilterVisible(QStringLiteral("ID"), 1, params);
    Values = historyFilterRows(QStringLiteral("select ID, NAZWISKO, IMIE_1 from KP_UDZIALOWIEC where 1=1") + visible +
                                   QStringLiteral(" order by NAZWISKO, IMIE_1, ID"),
                               params, [](const dormo::db::Cursor& row) {
                                   const QString surname = row.Value(1).toString();
                                   const QString name = row.Value(2).toString();
                                   return QString(surname + u' ' + name);
                               });
}

