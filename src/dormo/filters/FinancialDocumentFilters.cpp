#include "dormo/filters/FinancialDocumentFilters.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <QHash>
#include <QStringList>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/Filter.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

TFCDFData::TFCDFData(TFilterHost* browser) : TFCData(browser, QStringLiteral("data"), QStringLiteral("Data"), 301) {}

TFCDFTypOdbiorcy::TFCDFTypOdbiorcy(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Typ odbiorcy"), 302,
                            {{QStringLiteral("Kontrahent"), 1},
                             {QStringLiteral("Pracownik"), 2},
                             {QStringLiteral("Urząd"), 3},
                             {QStringLiteral("Właściciel"), 4}},
                            [](int value, SQLInfo&) -> QString {
                                static const char letters[] = "KPUW";
                                if (value < 1 || value > 4) return {};
                                // The letter is stored as typed by older versions too: compared
                                // without regard to case.
                                return QStringLiteral("upper(typ_platnika)='") + QLatin1Char(letters[value - 1]) +
                                       QLatin1Char('\'');
                            })
{
}

TFCDFTypDokumentu::TFCDFTypDokumentu(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Typ dokumentu"), 303,
                            {{QStringLiteral("Przelew"), 1},
                             {QStringLiteral("Zapłata"), 2},
                             {QStringLiteral("Kasa"), 3},
                             {QStringLiteral("Płatność"), 4}},
                            [](int value, SQLInfo&) -> QString {
                                if (value < 1 || value > 9) return {};
                                return QStringLiteral("id_typu in(%1,10%1)").arg(value);
                            })
{
}

TFCDFKierunek::TFCDFKierunek(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Kierunek płatności"), 304,
                            {{QStringLiteral("Płatność wychodząca >"), 1}, {QStringLiteral("Płatność przychodząca <"), 2}},
                            [](int value, SQLInfo&) -> QString {
                                return value == 1 ? QStringLiteral("id_typu <100") : QStringLiteral("id_typu >100");
                            })
{
}

TFCRozliczanie::TFCRozliczanie(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Stan rozliczenia"), 305,
                            {{QStringLiteral("Nie rozlicza"), 1},
                             {QStringLiteral("Rozlicza częścią"), 2},
                             {QStringLiteral("Rozlicza całością"), 3}},
                            [](int value, SQLInfo&) -> QString {
                                switch (value) {
                                case 1:
                                    return QStringLiteral("pozostalopr = 100");
                                case 2:
                                    return QStringLiteral("pozostalopr <> 100 and pozostalo <> 0");
                                case 3:
                                    return QStringLiteral("pozostalo = 0");
                                default:
                                    return {};
                                }
                            })
{
}

// ---- contractor of the document or entry ------------------------------------------------------

TFCZapisKontrahent::TFCZapisKontrahent(TFilterHost* browser, int browserKind)
    : TFilterComponent(browser), m_browserKind(browserKind)
{
    Caption = QStringLiteral("Kontrahent");
    Id = 103;
    ValueKind = 2;
    LookupKind = 4;
    ShowInMenu = false;
    TreeLookup = true;
}

QTreeWidgetItem* TFCZapisKontrahent::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value != -1) {
        const QString party = m_browserKind == 36 ? QStringLiteral("upper(typ_platnika) = 'K' and id_platnika=")
                                                  : QStringLiteral("upper(typ_kontrahenta) = 'K' and id_kontrahenta=");
        info.Condition = party + info.Bind(value);
    }
    return NodeTwoUp(node);
}

namespace {

// The "Wszyscy" node: no condition.
constexpr int AllContractors = -1;

using ContractorNode = std::pair<QString, int>; // full name, id

// The current company's contractors among ids (those of other companies and those gone left
// out), by full name, read in one statement.
std::vector<ContractorNode> companyContractors(TADOConnection& connection, const QList<int>& ids)
{
    SQLInfo info;
    QStringList placeholders;
    for (const int id : ids)
        if (id != AllContractors)
            placeholders.append(info.Bind(id));
    std::vector<ContractorNode> found;
    if (placeholders.isEmpty())
        return found;
    const QString company = info.Bind(TAktualnaFirma::ID);
    auto rows = connection.Query(QStringLiteral("select id_kontrahenta, nazwa_pelna from kontrahent where id_firmy = ") +
                                     company + QStringLiteral(" and id_kontrahenta in (") +
                                     placeholders.join(QStringLiteral(", ")) +
                                     QStringLiteral(") order by nazwa_pelna, id_kontrahenta"),
                                 info.Params);
    for (; rows && !rows->AtEnd(); rows->Next())
        found.emplace_back(rows->Value(1).toString(), rows->Value(0).toInt());
    return found;
}

} // namespace

void TFCZapisKontrahent::FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag)
{
    FillSavedTree(browser, headerNode, tag, {});
}

void TFCZapisKontrahent::FillSavedTree(TFilterHost*, QTreeWidgetItem* headerNode, int, const QList<int>& kept)
{
    // "Wszyscy" goes in with the contractors, so the tree takes one insertion.
    std::vector<ContractorNode> nodes;
    TADOConnection* connection = FilterConnection();
    if (connection && !kept.isEmpty()) {
        try {
            nodes = companyContractors(*connection, kept);
        } catch (const Exception& e) {
            // A list that cannot be read offers no contractors; the cause is in the event log.
            THandleException::SaveToEventLog(e, QStringLiteral("TFCZapisKontrahent::FillTree"));
        }
    }
    nodes.insert(nodes.begin(), {QStringLiteral("Wszyscy"), AllContractors});
    AddValueNodes(headerNode, nodes);
}

bool TFCZapisKontrahent::KeepsValueNode(int value) const
{
    return value != AllContractors;
}

QTreeWidgetItem* TFCZapisKontrahent::PickIntoTree(QTreeWidgetItem* headerNode, int current)
{
    TADOConnection* connection = FilterConnection();
    if (!headerNode || !DataM || !connection) return nullptr;
    const int start = current == AllContractors ? 0 : current;
    const int chosen = DataM->SelectFromBrowser(LookupKind, QString::number(start), nullptr, true).toInt();
    if (chosen == 0) return nullptr; // cancelled
    // The contractor nodes listed now, by id.
    QHash<int, QTreeWidgetItem*> listed;
    QList<int> ids{chosen};
    for (int i = 0; i < headerNode->childCount(); ++i) {
        const TFilterNodeData* data = NodeData(headerNode->child(i));
        if (data && data->Component == this && data->Kind == 0) {
            listed.insert(data->Value, headerNode->child(i));
            ids.append(data->Value);
        }
    }
    if (QTreeWidgetItem* node = listed.value(chosen)) return node;
    // Read with the listed ones, it takes its place among them: after the one before it by
    // name, or right after "Wszyscy".
    const std::vector<ContractorNode> ordered = companyContractors(*connection, ids);
    const auto it = std::find_if(ordered.begin(), ordered.end(), [chosen](const ContractorNode& c) { return c.second == chosen; });
    if (it == ordered.end()) return nullptr; // no longer a contractor of the company
    QTreeWidgetItem* before = it == ordered.begin() ? listed.value(AllContractors) : listed.value(std::prev(it)->second);
    TFilterNode* node = AddValueNode(headerNode, it->first, chosen);
    const int at = before ? headerNode->indexOfChild(before) + 1 : 0;
    if (at < headerNode->childCount() - 1)
        headerNode->insertChild(at, headerNode->takeChild(headerNode->childCount() - 1));
    return node;
}

int TFCZapisKontrahent::SelectValue(int currentId, QString& text)
{
    return SelectKeyWithName(LookupKind, currentId,
                             QStringLiteral("select nazwa_pelna from kontrahent where ID_kontrahenta = :id"), text);
}

// ---- currency ---------------------------------------------------------------------------------

TFCWaluta::TFCWaluta(TFilterHost* browser, const QString& column) : TFilterComponent(browser), m_column(column)
{
    Caption = QStringLiteral("Waluta");
    Id = 720;
    ValueKind = 3;
    TADOConnection* connection = FilterConnection();
    if (!connection) return;
    try {
        auto rows = connection->Query(QStringLiteral("select trim(SYM_WALUTY) from WALUTY order by SYM_WALUTY"));
        for (; rows && !rows->AtEnd(); rows->Next())
            m_symbols.append(rows->Value(0).toString());
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFCWaluta"));
    }
}

int TFCWaluta::CurrencyCode(const QString& symbol)
{
    int code = 0;
    for (const QChar c : symbol.trimmed().left(3))
        code = code * 256 + (c.unicode() & 0xFF);
    return code;
}

QString TFCWaluta::CurrencySymbol(int code)
{
    QString symbol;
    for (; code > 0; code /= 256)
        symbol.prepend(QChar(char16_t(code % 256)));
    return symbol;
}

QTreeWidgetItem* TFCWaluta::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value > 0) info.Condition = m_column + QStringLiteral(" = ") + info.Bind(CurrencySymbol(value));
    return NodeTwoUp(node);
}

void TFCWaluta::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    for (const QString& symbol : m_symbols)
        AddValueNode(headerNode, symbol, CurrencyCode(symbol));
}

void TFCWaluta::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const QString& symbol : m_symbols)
        dialog.AddValueChoice(lineIndex, symbol, CurrencyCode(symbol));
}
