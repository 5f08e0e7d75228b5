#include "dormo/filters/ContractorFilters.h"

#include <QDate>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/Filter.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

std::vector<std::pair<QString, int>> contractorYesNo()
{
    return {{QStringLiteral("Tak"), 1}, {QStringLiteral("Nie"), 2}};
}

TFCKontrahentWartosci::Condition contractorFlag(const QString& column)
{
    return [column](int value, SQLInfo&) -> QString {
        if (value == 1) return column + QStringLiteral("=1");
        if (value == 2) return column + QStringLiteral("=0");
        return {};
    };
}

} // namespace

// ---- free text -------------------------------------------------------------------------------

TFCText::TFCText(TFilterHost* browser, const QString& column, const QString& caption, int id)
    : TFilterComponent(browser), m_column(column)
{
    Caption = caption;
    Id = id;
    ValueKind = 0;
    ShowInMenu = false;
}

void TFCText::BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info)
{
    info.Condition = TextCondition(m_column, operatorSql, valueText, info);
}

TFCKontrahentMiasto::TFCKontrahentMiasto(TFilterHost* browser)
    : TFCText(browser, QStringLiteral("miejscowosc"), QStringLiteral("Miejscowość"), 404)
{
}

// ---- fixed values ----------------------------------------------------------------------------

TFCKontrahentWartosci::TFCKontrahentWartosci(TFilterHost* browser, const QString& caption, int id,
                                             std::vector<std::pair<QString, int>> values, Condition condition)
    : TFilterComponent(browser), m_values(std::move(values)), m_condition(std::move(condition))
{
    Caption = caption;
    Id = id;
    ValueKind = 3;
}

std::vector<std::pair<QString, int>> TFCKontrahentWartosci::Values()
{
    return m_values;
}

QTreeWidgetItem* TFCKontrahentWartosci::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value != -1) info.Condition = m_condition(value, info);
    return NodeTwoUp(node);
}

void TFCKontrahentWartosci::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    for (const auto& [caption, value] : Values())
        AddValueNode(headerNode, caption, value);
}

void TFCKontrahentWartosci::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const auto& [caption, value] : Values())
        dialog.AddValueChoice(lineIndex, caption, value);
}

TFCKontrahentPlatnikVAT::TFCKontrahentPlatnikVAT(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Podlega ewidencji NIP"), 401, contractorYesNo(),
                            contractorFlag(QStringLiteral("platnik_vat")))
{
}

TFCKontrahentKP_PlatnikVAT::TFCKontrahentKP_PlatnikVAT(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Płatnik VAT"), 413, contractorYesNo(),
                            contractorFlag(QStringLiteral("KP_platnik_vat")))
{
}

TFCKontrahentTyp::TFCKontrahentTyp(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Typ"), 402,
                            {{QStringLiteral("Dostawca"), 1}, {QStringLiteral("Odbiorca"), 2}},
                            [](int value, SQLInfo&) -> QString {
                                if (value == 1) return QStringLiteral("Dostawca=1");
                                if (value == 2) return QStringLiteral("Odbiorca=1");
                                return {};
                            })
{
}

TFCKontrahentGrupaVAT::TFCKontrahentGrupaVAT(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Grupa VAT"), 744, contractorYesNo(),
                            [](int value, SQLInfo&) -> QString {
                                if (value == 1) return QStringLiteral("GRUPA_VAT<>0");
                                if (value == 2) return QStringLiteral("GRUPA_VAT=0");
                                return {};
                            })
{
}

TFCStatusPodatnikaVAT::TFCStatusPodatnikaVAT(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Status podatnika VAT"), 724,
                            {{QStringLiteral("Nieczynny"), 0},
                             {QStringLiteral("Czynny"), 1},
                             {QStringLiteral("Zwolniony"), 2},
                             {QStringLiteral("Nie zweryfikowany"), 3},
                             {QStringLiteral("Status przeterminowany"), 4}},
                            [](int value, SQLInfo&) -> QString {
                                if (value < 0 || value > 4) return {};
                                return QStringLiteral("WartoscStatusuVAT=") + QString::number(value);
                            })
{
}

const QStringList& TFCKontrahentWojewodztwo::Names()
{
    static const QStringList names{
        QStringLiteral("dolnośląskie"), QStringLiteral("kujawsko-pomorskie"), QStringLiteral("lubelskie"),
        QStringLiteral("lubuskie"),     QStringLiteral("łódzkie"),            QStringLiteral("małopolskie"),
        QStringLiteral("mazowieckie"),  QStringLiteral("opolskie"),           QStringLiteral("podkarpackie"),
        QStringLiteral("podlaskie"),    QStringLiteral("pomorskie"),          QStringLiteral("śląskie"),
        QStringLiteral("świętokrzyskie"), QStringLiteral("warmińsko-mazurskie"), QStringLiteral("wielkopolskie"),
        QStringLiteral("zachodniopomorskie")};
    return names;
}

TFCKontrahentWojewodztwo::TFCKontrahentWojewodztwo(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Województwo"), 403,
                            [] {
                                std::vector<std::pair<QString, int>> values;
                                for (int i = 0; i < Names().size(); ++i)
                                    values.emplace_back(Names()[i], i + 1);
                                return values;
                            }(),
                            [](int value, SQLInfo& info) -> QString {
                                if (value < 1 || value > Names().size()) return {};
                                return QStringLiteral("wojewodztwo = ") + info.Bind(Names()[value - 1]);
                            })
{
}

TFCRODOData::TFCRODOData(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Data RODO"), 759,
                            {{QStringLiteral("5 lat i starsze"), -5},
                             {QStringLiteral("10 lat i starsze"), -10},
                             {QStringLiteral("50 lat i starsze"), -50}},
                            [](int value, SQLInfo& info) -> QString {
                                if (value >= 0) return {};
                                // The bound day is read anew at every change of the selection.
                                const int bound =
                                    TDataCzas::SQLToClarionDate(TDateTime(QDate::currentDate().addYears(value)));
                                return QStringLiteral("RODO_DATA > 0 and RODO_DATA <= ") + info.Bind(bound);
                            })
{
}

// ---- countries -------------------------------------------------------------------------------

int TFCKodKrajuKontrahenta::CountryCode(const QString& symbol)
{
    const QString s = symbol.trimmed();
    if (s.isEmpty()) return 0;
    return s.at(0).unicode() * 100 + (s.size() > 1 ? s.at(1).unicode() : 0);
}

QString TFCKodKrajuKontrahenta::CountrySymbol(int code)
{
    if (code <= 0) return {};
    QString symbol(QChar(char16_t(code / 100)));
    if (code % 100 != 0) symbol += QChar(char16_t(code % 100));
    return symbol;
}

TFCKodKrajuKontrahenta::TFCKodKrajuKontrahenta(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Kod kraju"), 733, {},
                            [](int value, SQLInfo& info) -> QString {
                                if (value == 0) return QStringLiteral("coalesce(SYM_KRAJU,'') = ''");
                                return QStringLiteral("SYM_KRAJU = ") + info.Bind(CountrySymbol(value));
                            })
{
}

std::vector<std::pair<QString, int>> TFCKodKrajuKontrahenta::Values()
{
    std::vector<std::pair<QString, int>> values;
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (connection) {
        // Read at every fill, so a country added meanwhile is offered; a database without the
        // country table offers the countries its contractors use.
        dormo::db::Recordset rows;
        try {
            rows = connection->Query(QStringLiteral("select SYM_KRAJU, NAZWA from KRAJE order by SYM_KRAJU"));
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Filtr kodu kraju: kraje kontrahentów"));
            rows = connection->Query(QStringLiteral("select distinct SYM_KRAJU, SYM_KRAJU from KONTRAHENT where "
                                                    "ID_FIRMY = :firma and coalesce(SYM_KRAJU,'') <> '' order by 1"),
                                     {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        }
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const QString symbol = rows->Value(0).toString().trimmed();
            values.emplace_back(symbol + QStringLiteral(": ") + rows->Value(1).toString().trimmed(),
                                CountryCode(symbol));
        }
    }
    values.emplace_back(QStringLiteral("--: Brak"), 0);
    return values;
}

// ---- offices ---------------------------------------------------------------------------------

TFCTypUrzedu::TFCTypUrzedu(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Typ urzędu"), 703,
                            {{QStringLiteral("Urząd Skarbowy"), 1}, {QStringLiteral("ZUS"), 2}, {QStringLiteral("GUS"), 3}},
                            [](int value, SQLInfo&) -> QString {
                                if (value == 1) return QStringLiteral("Typ_URZEDU ='US'");
                                if (value == 2) return QStringLiteral("Typ_URZEDU ='ZUS'");
                                if (value == 3) return QStringLiteral("Typ_URZEDU ='GUS'");
                                return {};
                            })
{
}

// ---- objects a VAT-status statement was made for ---------------------------------------------

namespace {

constexpr int AllObjects = -1;
constexpr int RegisterObject = 6;

const std::vector<std::pair<QString, int>>& relatedObjectKinds()
{
    static const std::vector<std::pair<QString, int>> kinds{{QStringLiteral("Deklaracja VAT-7"), 3},
                                                            {QStringLiteral("Załącznik VAT-ZD"), 49},
                                                            {QStringLiteral("Rejestr VAT"), RegisterObject}};
    return kinds;
}

} // namespace

TFCObiektPowiazanyZWeryfVAT::TFCObiektPowiazanyZWeryfVAT(TFilterHost* browser) : TFilterComponent(browser)
{
    Caption = QStringLiteral("Obiekty powiązane");
    Id = 725;
    ValueKind = 3;
}

std::vector<std::pair<QString, int>> TFCObiektPowiazanyZWeryfVAT::Registers()
{
    std::vector<std::pair<QString, int>> registers;
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return registers;
    // Read at every fill, so a register added meanwhile is offered.
    try {
        auto rows = connection->Query(
            QStringLiteral("select ID, NAZWA from KP_REJESTR_VAT where ID_FIRMY = :firma order by WARIANT_VAT7, ID"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        for (; rows && !rows->AtEnd(); rows->Next())
            registers.emplace_back(rows->Value(1).toString().trimmed(), -rows->Value(0).toInt());
    } catch (const Exception& e) {
        // A filter offers what it can read; the cause goes to the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("Filtr obiektów powiązanych: rejestry VAT"));
    }
    return registers;
}

void TFCObiektPowiazanyZWeryfVAT::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    AddValueNode(headerNode, QStringLiteral("Wszystkie"), AllObjects);
    for (const auto& [caption, value] : relatedObjectKinds()) {
        TFilterNode* node = AddValueNode(headerNode, caption, value);
        if (value == RegisterObject) AddValueNodes(node, Registers());
    }
}

void TFCObiektPowiazanyZWeryfVAT::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const auto& [caption, value] : relatedObjectKinds())
        dialog.AddValueChoice(lineIndex, caption, value);
    for (const auto& [caption, value] : Registers())
        dialog.AddValueChoice(lineIndex, caption, value);
}

QTreeWidgetItem* TFCObiektPowiazanyZWeryfVAT::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    // A custom-filter line offers no "Wszystkie": there every value not above 0 is a register.
    const TFilterNodeData* parentData = node && node->parent() ? NodeData(node->parent()) : nullptr;
    const bool registerNode =
        value <= 0 && (!node || (parentData && parentData->Component == this && parentData->Value == RegisterObject));
    if (registerNode) {
        info.Condition = QStringLiteral("TypObiektuPowiazanego = ") + info.Bind(RegisterObject) +
                         QStringLiteral(" and IDObiektuPowiazanego = ") + info.Bind(-value);
        // Past "Rejestr VAT", which would only repeat the kind.
        return NodeTwoUp(node);
    }
    if (value > 0) info.Condition = QStringLiteral("TypObiektuPowiazanego = ") + info.Bind(value);
    return NodeTwoUp(node);
}
