#include "dormo/filters/EntryFilters.h"

#include <QAction>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QTreeWidget>

#include "database/procedures/Art24d.h"
#include "database/procedures/Settlements.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Data.h"
#include "dormo/access/HistoriaZapisowFilters.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/Filter.h"
#include "dormo/ksef/KSeF.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/TextMatch.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection* filterConnection()
{
    return DataM ? DataM->BrowseConnection : nullptr;
}

// The rows of a statement of a component's list; a statement that fails gives none and leaves
// its cause in the event log, so the component shows an empty node rather than stopping the list.
template <class Row>
void readRows(const QString& where, const QString& sql, const QVariantMap& params, Row&& row)
{
    TADOConnection* connection = filterConnection();
    if (!connection)
        return;
    try {
        auto rows = connection->Query(sql, params);
        for (; rows && !rows->AtEnd(); rows->Next())
            row(*rows);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, where);
    }
}

std::vector<TEntryFilterValue> flat(const std::vector<std::pair<QString, int>>& values)
{
    std::vector<TEntryFilterValue> nodes;
    for (const auto& [caption, value] : values)
        nodes.push_back({caption, value, -1});
    return nodes;
}

std::vector<std::pair<QString, int>> choicesOf(const std::vector<TEntryFilterValue>& nodes)
{
    std::vector<std::pair<QString, int>> choices;
    for (const TEntryFilterValue& node : nodes)
        choices.emplace_back(node.Caption, node.Value);
    return choices;
}

const std::vector<std::pair<QString, int>> yesNo{{QStringLiteral("Tak"), 1}, {QStringLiteral("Nie"), 0}};

} // namespace

QTreeWidgetItem* AboveOwnNode(QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* at = node; at; at = at->parent()) {
        const TFilterNodeData* data = NodeData(at);
        if (data && TAlgoTools::GetBit(data->Flags, UserNodeFlagBit))
            return at->parent();
    }
    return node ? node->parent() : nullptr;
}

// ---- the common list component ------------------------------------------------------------------

TFCEntryValues::TFCEntryValues(TFilterHost* browser, const QString& caption, int id, Condition condition)
    : TFilterComponent(browser), m_condition(std::move(condition))
{
    Caption = caption;
    Id = id;
    ValueKind = 3;
}

std::vector<TEntryFilterValue> TFCEntryValues::Nodes()
{
    return m_nodes;
}

std::vector<std::pair<QString, int>> TFCEntryValues::Choices()
{
    return m_choices.empty() ? choicesOf(Nodes()) : m_choices;
}

QTreeWidgetItem* TFCEntryValues::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    const QString condition = m_condition(value, info);
    // Parenthesised: a condition with "or" stays whole when the walk joins it with others.
    if (!condition.isEmpty())
        info.Condition = u'(' + condition + u')';
    return AboveOwnNode(node);
}

void TFCEntryValues::BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info)
{
    BuildCondition(nullptr, valueText.trimmed().toInt(), info);
    if (!info.Condition.isEmpty() && operatorSql == QLatin1String("<>"))
        info.Condition = QStringLiteral("NOT ") + info.Condition;
}

void TFCEntryValues::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    std::vector<QTreeWidgetItem*> made;
    for (const TEntryFilterValue& value : Nodes()) {
        QTreeWidgetItem* parent =
            value.Parent >= 0 && value.Parent < int(made.size()) ? made[std::size_t(value.Parent)] : headerNode;
        made.push_back(AddValueNode(parent, value.Caption, value.Value));
    }
}

void TFCEntryValues::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    for (const auto& [caption, value] : Choices())
        dialog.AddValueChoice(lineIndex, caption, value);
}

// ---- transaction kinds ----------------------------------------------------------------------------

TFCRodzTransHandl::TFCRodzTransHandl(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Rodzaj trans.handl."), 731,
                     [column](int value, SQLInfo& info) -> QString {
                         // Read again, so a kind removed meanwhile selects nothing of its own.
                         QString code;
                         QString direction;
                         bool found = false;
                         readRows(QStringLiteral("TFCRodzTransHandl::BuildCondition"),
                                  QStringLiteral("select KOD_JPK, KIERUNEK_TRANSAKCJI from "
                                                 "KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ where ID_RODZAJU_TRANSAKCJI = :id"),
                                  {{QStringLiteral("id"), value}}, [&](auto& row) {
                                      code = row.Value(0).toString().trimmed();
                                      direction = row.Value(1).toString();
                                      found = true;
                                  });
                         if (!found || code.isEmpty())
                             return {};
                         const int d = direction == QLatin1String("s") ? 1 : direction == QLatin1String("z") ? 2 : -1;
                         // The entry keeps its codes as one blank-delimited text: the kind's code
                         // must be one of them whole ("B_SPV" is not "B_SPV_DOSTAWA").
                         return QStringLiteral("KIERUNEK = ") + info.Bind(d) + QStringLiteral(" and (' ' || coalesce(") +
                                column + QStringLiteral(", '') || ' ') like ") +
                                info.Bind(QStringLiteral("% ") + dormo::db::LikeLiteral(code) + QStringLiteral(" %")) +
                                QStringLiteral(" escape '!'");
                     })
{
    readRows(QStringLiteral("TFCRodzTransHandl"),
             QStringLiteral("select distinct ID_RODZAJU_TRANSAKCJI, KIERUNEK_TRANSAKCJI, KOD_JPK from "
                            "KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ order by KIERUNEK_TRANSAKCJI, KOD_JPK"),
             {}, [this](auto& row) {
                 const QString direction = row.Value(1).toString();
                 const QString text = direction == QLatin1String("s")   ? QStringLiteral("Sprzedaż")
                                      : direction == QLatin1String("z") ? QStringLiteral("Zakup")
                                                                        : QString();
                 m_nodes.push_back({text + QStringLiteral(" - ") + row.Value(2).toString(), row.Value(0).toInt(), -1});
             });
}

// ---- VAT rate ---------------------------------------------------------------------------------------

namespace {

// The rates a filter offers: every Polish rate but the placeholders "?" and "*".
std::vector<const TStawkaVATPL*> filterRates()
{
    std::vector<const TStawkaVATPL*> rates;
    for (int position = 0; position < StawkiVATPL.Count(); ++position) {
        const TStawkaVATPL* rate = StawkiVATPL.Stawka(position);
        if (!rate || rate->Indeks == 0 || rate->Indeks == 1 || rate->Indeks == 17 || rate->Kolumna.isEmpty())
            continue;
        rates.push_back(rate);
    }
    return rates;
}

QString rateAmountCondition(const TStawkaVATPL& rate)
{
    // The suffix is the program's own constant, never user text.
    return QStringLiteral("coalesce(n") + rate.Kolumna + QStringLiteral(",0) <> 0");
}

} // namespace

TFCStawkaVAT::TFCStawkaVAT(TFilterHost* browser, const QString&)
    : TFCEntryValues(browser, QStringLiteral("Stawka VAT"), 734, [](int value, SQLInfo&) -> QString {
          if (value == 100) {
              QString any = QStringLiteral("1 = 0");
              for (const TStawkaVATPL* rate : filterRates())
                  if (!rate->Pierwotne)
                      any += QStringLiteral(" or ") + rateAmountCondition(*rate);
              return any;
          }
          for (const TStawkaVATPL* rate : filterRates())
              if (rate->Indeks == value)
                  return rateAmountCondition(*rate);
          return {};
      })
{
}

std::vector<TEntryFilterValue> TFCStawkaVAT::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    int unused = -1;
    for (const TStawkaVATPL* rate : filterRates()) {
        if (rate->Pierwotne) {
            nodes.push_back({rate->NazwaWidoczna(), rate->Indeks, -1});
            continue;
        }
        if (unused < 0) {
            unused = int(nodes.size());
            nodes.push_back({QStringLiteral("Nie używane"), 100, -1});
        }
        nodes.push_back({rate->NazwaWidoczna(), rate->Indeks, unused});
    }
    return nodes;
}

std::vector<std::pair<QString, int>> TFCStawkaVAT::Choices()
{
    std::vector<std::pair<QString, int>> choices;
    for (const TStawkaVATPL* rate : filterRates())
        choices.emplace_back(rate->NazwaWidoczna(), rate->Indeks);
    return choices;
}

// ---- art. 26i ---------------------------------------------------------------------------------------

TFCzyNiePodlega26i::TFCzyNiePodlega26i(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Art 26i"), 736, [](int value, SQLInfo&) -> QString {
          switch (value) {
          case 0:
              return QStringLiteral("ID not in (select ID from KP_26i_ZAPIS)");
          case 1:
              return QStringLiteral("ID in (select ID from KP_26i_ZAPIS where NiePodlega26i = 0)");
          case 2:
              return QStringLiteral("ID in (select ID from KP_26i_ZAPIS where NiePodlega26i = 1)");
          default:
              return {};
          }
      })
{
    m_nodes = flat({{QStringLiteral("Nie dotyczy"), 0}, {QStringLiteral("Podlega"), 1}, {QStringLiteral("Nie podlega"), 2}});
}

// ---- VAT type ---------------------------------------------------------------------------------------

TFCZapisTypVAT::TFCZapisTypVAT(TFilterHost* browser, int option)
    : TFCEntryValues(browser, QStringLiteral("Typ VAT"), 113, [](int value, SQLInfo& info) -> QString {
          switch (value) {
          case 0:
              return QStringLiteral("bez_vat=1");
          case 1:
              // A revenue entry without a type is a domestic sale, an expense one a domestic purchase.
              return QStringLiteral("(kierunek = 1 and typ_vat is null) or typ_vat = 1");
          case 4:
              return QStringLiteral("(kierunek = 2 and typ_vat is null) or typ_vat = 4");
          case 106:
              return QStringLiteral("typ_vat = 6 and coalesce(Art28Art100,0) = 1");
          case 108:
              return QStringLiteral("typ_vat = 8 and coalesce(Art28Art100,0) = 1");
          default:
              if (value < 0 || value >= NazwyTypuVAT.size())
                  return {};
              return QStringLiteral("typ_vat = ") + info.Bind(value);
          }
      })
{
    for (int type = option == 1 ? 0 : 1; type < NazwyTypuVAT.size(); ++type) {
        m_nodes.push_back({NazwyTypuVAT[type], type, -1});
        m_choices.emplace_back(NazwyTypuVAT[type], type);
        if (type == 6 || type == 8) {
            const QString sub = type == 6 ? QStringLiteral("w tym art.28b") : QStringLiteral("w tym art.100");
            m_nodes.push_back({sub, 100 + type, int(m_nodes.size()) - 1});
            m_choices.emplace_back(NazwyTypuVAT[type] + u' ' + sub, 100 + type);
        }
    }
}

// ---- VAT deduction -------------------------------------------------------------------------------

TFCZapisOdliczenieVAT::TFCZapisOdliczenieVAT(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Odliczenie VAT"), 101, [](int value, SQLInfo& info) -> QString {
          const QString inRegister = QStringLiteral(" and coalesce(ID_REJESTRU_VAT,0) <> 0");
          if (value == 299)
              return QStringLiteral("KodOdliczeniaVAT/100 = 2") + inRegister;
          if (value == 499)
              return QStringLiteral("KodOdliczeniaVAT/100 = 4") + inRegister;
          if (value == -1)
              return {};
          return QStringLiteral("KodOdliczeniaVAT = ") + info.Bind(value) + inRegister;
      })
{
    m_nodes = {{QStringLiteral("Całkowite"), 100, -1},    {QStringLiteral("Częściowe"), 299, -1},
               {QStringLiteral("Częściowe A"), 200, 1},   {QStringLiteral("Częściowe B"), 203, 1},
               {QStringLiteral("Częściowe C"), 204, 1},   {QStringLiteral("Bez odliczenia"), 499, -1},
               {QStringLiteral("Paliwo"), 401, 5},        {QStringLiteral("Pojazdy"), 402, 5},
               {QStringLiteral("Pozostałe"), 400, 5}};
    m_choices = {{QStringLiteral("Całkowite"), 100},     {QStringLiteral("Częściowe A"), 200},
                 {QStringLiteral("Częściowe B"), 203},   {QStringLiteral("Częściowe C"), 204},
                 {QStringLiteral("B.o. Paliwo"), 401},   {QStringLiteral("B.o. Pojazdy"), 402},
                 {QStringLiteral("B.o. Pozostałe"), 400}};
}

// ---- month of deduction ----------------------------------------------------------------------------

namespace {
const QStringList monthNames = {
    QStringLiteral("Styczeń"), QStringLiteral("Luty"),     QStringLiteral("Marzec"),      QStringLiteral("Kwiecień"),
    QStringLiteral("Maj"),     QStringLiteral("Czerwiec"), QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"),
    QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

TFCZapisMiesiacOdliczeniaVAT::TFCZapisMiesiacOdliczeniaVAT(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Miesiąc odliczenia VAT"), 109, [](int value, SQLInfo& info) -> QString {
          // The month is kept as ISO date text: its digits are the month.
          const QString month = QStringLiteral("CAST(substr(MIESIAC_ODLICZENIA_VAT,6,2) AS INTEGER) = ");
          if (value == 20)
              return month + info.Bind(QDate::currentDate().month());
          if (value >= 101 && value <= 112)
              return month + info.Bind(value - 100);
          return {};
      })
{
    m_nodes = {{QStringLiteral("Wszystkie"), 0, -1}, {QStringLiteral("Bieżący miesiąc"), 20, -1},
               {QStringLiteral("Dowolny miesiąc"), 0, -1}};
    m_choices = {{QStringLiteral("Bieżący miesiąc"), 20}};
    for (int month = 1; month <= 12; ++month) {
        m_nodes.push_back({monthNames[month - 1], 100 + month, 2});
        m_choices.emplace_back(monthNames[month - 1], 100 + month);
    }
}

namespace {
// Whether a date of the entry is set: "Określony" (1) or "Nieokreślony" (2).
TFCEntryValues::Condition dateIsSet(const QString& column)
{
    return [column](int value, SQLInfo&) -> QString {
        return column + (value == 1 ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
    };
}
const std::vector<TEntryFilterValue> dateSetNodes = {{QStringLiteral("Określony"), 1, -1}, {QStringLiteral("Nieokreślony"), 2, -1}};
} // namespace

TFCDataNaliczeniaVAT::TFCDataNaliczeniaVAT(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Moment naliczenia VAT"), 715, dateIsSet(QStringLiteral("DATA_NALICZENIA_VAT")))
{
    m_nodes = dateSetNodes;
}

TFCMiesiacOdliczeniaVAT::TFCMiesiacOdliczeniaVAT(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Moment odliczenia VAT"), 716, dateIsSet(QStringLiteral("MIESIAC_ODLICZENIA_VAT")))
{
    m_nodes = dateSetNodes;
}

// ---- ledger column ----------------------------------------------------------------------------------

namespace {

int recordKind()
{
    return TAktualnaFirma::IdRodzaju;
}

} // namespace

TFCZapisKolumna::TFCZapisKolumna(TFilterHost* browser, int browserKind)
    : TFCEntryValues(browser, QString(), 102,
                     [browserKind](int value, SQLInfo& info) -> QString {
                         if (value == -1)
                             return {};
                         if (browserKind == 12)
                             return QStringLiteral("kolumna = ") + info.Bind(value);
                         if (browserKind == 170)
                             return QStringLiteral("WK_ = ") + info.Bind(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
                         if (recordKind() == 3) {
                             // The rate's own amount column; the number is one of our nine, never typed.
                             if (value < 1 || value > 9)
                                 return {};
                             return QStringLiteral("st") + QString::number(value) + QStringLiteral(" is not null");
                         }
                         const QString v = info.Bind(value);
                         return v + QStringLiteral(" in (kolumna, kolumna2, kolumna3, kolumna4, kolumna5)");
                     }),
      m_browserKind(browserKind)
{
    switch (recordKind()) {
    case 1:
        Caption = QStringLiteral("Kolumna");
        break;
    case 2:
        Caption = QStringLiteral("Rodzaj zapisu");
        break;
    case 3:
        Caption = QStringLiteral("Rodzaj przychodu");
        break;
    default:
        break;
    }
}

namespace {

// The columns of the ledger template of the year, as the tree (tree) or the custom-filter dialog
// shows them: the tree starts with "Wszystkie" and pads the revenue numbers with blanks, the
// dialog puts a blank before a one-digit number and, for the 2017 template, still offers the old
// column 12.
std::vector<std::pair<QString, int>> ledgerColumns(int year, bool tree)
{
    std::vector<std::pair<QString, int>> values;
    if (tree)
        values.emplace_back(QStringLiteral("Wszystkie"), -1);
    if (year >= 2026) {
        values.insert(values.end(), {{tree ? QStringLiteral("09   - sprzedaż towarów i usług")
                                           : QStringLiteral("09 - sprzedaż towarów i usług"), 7},
                                     {tree ? QStringLiteral("10   - inne przychody") : QStringLiteral("10 - inne przychody"), 8},
                                     {QStringLiteral("12 - zakup towarów"), 10},
                                     {QStringLiteral("13 - koszty uboczne zakupu"), 11},
                                     {QStringLiteral("14 - wynagrodzenia"), 13},
                                     {QStringLiteral("15 - pozostałe koszty"), 14},
                                     {QStringLiteral("17 - inne"), 16},
                                     {QStringLiteral("18 - działalność badaw.-rozwoj."), 17}});
        return values;
    }
    values.insert(values.end(), {{tree ? QStringLiteral("7   - sprzedaż towarów i usług")
                                       : QStringLiteral(" 7 - sprzedaż towarów i usług"), 7},
                                 {tree ? QStringLiteral("8   - inne przychody") : QStringLiteral(" 8 - inne przychody"), 8},
                                 {QStringLiteral("10 - zakup towarów"), 10},
                                 {QStringLiteral("11 - koszty uboczne zakupu"), 11}});
    if (CzyNowyWzorKPiR(year) || CzyWzorKPiR2017(year)) {
        values.insert(values.end(), {{QStringLiteral("12 - wynagrodzenia"), 13},
                                     {QStringLiteral("13 - pozostałe koszty"), 14},
                                     {QStringLiteral("15 - inne"), 16}});
        if (CzyWzorKPiR2017(year))
            values.emplace_back(QStringLiteral("16 - działalność badaw.-rozwoj."), 17);
        if (CzyNowyWzorKPiR(year) || !tree)
            values.emplace_back(QStringLiteral("!12! - ze starego wzoru księgi"), 12);
    } else {
        values.insert(values.end(), {{QStringLiteral("12 - koszty reprezentacji i reklamy"), 12},
                                     {QStringLiteral("13 - wynagrodzenia"), 13},
                                     {QStringLiteral("14 - pozostałe koszty"), 14},
                                     {QStringLiteral("16 - inne"), 16}});
    }
    return values;
}

// The flat-rate rates of the working year, 1 to 9.
std::vector<std::pair<QString, int>> flatRates()
{
    std::vector<std::pair<QString, int>> values;
    for (int i = 0; i < 9; ++i)
        values.emplace_back(TStawkiRyczaltu::Stawki[std::size_t(i)].EtykietaOpis, i + 1);
    return values;
}

} // namespace

std::vector<TEntryFilterValue> TFCZapisKolumna::Nodes()
{
    switch (recordKind()) {
    case 1:
        return flat(ledgerColumns(MiesiacAktualny.Rok, true));
    case 2:
        return flat({{QStringLiteral("Wszystkie"), -1}, {QStringLiteral("Przychód"), 1}, {QStringLiteral("Rozchód"), 2}});
    case 3: {
        std::vector<TEntryFilterValue> nodes{{QStringLiteral("Wszystkie"), -1, -1}};
        const std::vector<TEntryFilterValue> rates = flat(flatRates());
        nodes.insert(nodes.end(), rates.begin(), rates.end());
        return nodes;
    }
    default:
        return {};
    }
}

std::vector<std::pair<QString, int>> TFCZapisKolumna::Choices()
{
    switch (recordKind()) {
    case 1:
        return ledgerColumns(MiesiacAktualny.Rok, false);
    case 2:
        return {{QStringLiteral(" Wszystkie"), -1}, {QStringLiteral(" Przychód"), 1}, {QStringLiteral(" Rozchód"), 2}};
    case 3:
        return flatRates();
    default:
        return {};
    }
}

// ---- companies and rates of the business events ----------------------------------------------------

TFCDFirmy::TFCDFirmy(TFilterHost* browser, int browserKind)
    : TFCEntryValues(browser, QStringLiteral("Firmy"), 407, [browserKind](int value, SQLInfo& info) -> QString {
          if (browserKind == 134)
              return QStringLiteral("KP_ZDARZENIE_GOSPODARCZE.ID_Firmy = ") + info.Bind(value);
          return QStringLiteral("UdzialowiecFirma = 1 and ID_Udzialowca = ") + info.Bind(value);
      })
{
}

std::vector<TEntryFilterValue> TFCDFirmy::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    readRows(QStringLiteral("TFCDFirmy::FillTree"),
             QStringLiteral("select NAZWA, ID_FIRMY from FIRMA where DORMO = 1 and KP_Aktywna = 1 order by NAZWA"), {},
             [&](auto& row) { nodes.push_back({row.Value(0).toString(), row.Value(1).toInt(), -1}); });
    return nodes;
}

TFCImportTransakcja::TFCImportTransakcja(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Import dokumentów"), 749, [column](int value, SQLInfo& info) -> QString {
          return column + QStringLiteral(" = ") + info.Bind(value);
      })
{
    readRows(QStringLiteral("TFCImportTransakcja"),
             QStringLiteral("select ID_TRANSAKCJI, DATA_IMPORTU, OPIS from KP_IMPORT_INFORMACJA_O_TRANSAKCJI "
                            "where ID_FIRMY = :firma order by DATA_IMPORTU, ID_TRANSAKCJI"),
             {{QStringLiteral("firma"), TAktualnaFirma::ID}}, [this](auto& row) {
                 m_nodes.push_back({ImportCaption(row.Value(1).toString(), row.Value(2).toString()), row.Value(0).toInt(), -1});
             });
}

QString TFCImportTransakcja::ImportCaption(const QString& moment, const QString& description)
{
    // Kept as "yyyy-MM-dd HH:mm:ss"; a "T" between the day and the time is read as well.
    QString iso = moment.trimmed();
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime when = QDateTime::fromString(iso.left(19), Qt::ISODate);
    const QString shown = when.isValid() ? when.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : moment;
    return shown + u' ' + description;
}

TFCJakiSamochod::TFCJakiSamochod(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Samochód"), 718, [](int value, SQLInfo& info) -> QString {
          return QStringLiteral("ID_SAMOCHODU = ") + info.Bind(value);
      })
{
}

std::vector<TEntryFilterValue> TFCJakiSamochod::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    readRows(QStringLiteral("TFCJakiSamochod::FillTree"),
             QStringLiteral("select MARKA || ': ' || NR_REJESTRACYJNY as NAZWA, ID from KP_SAMOCHOD where ID_FIRMY = "
                            ":firma order by MARKA || ': ' || NR_REJESTRACYJNY, ID"),
             {{QStringLiteral("firma"), TAktualnaFirma::ID}},
             [&](auto& row) { nodes.push_back({row.Value(0).toString(), row.Value(1).toInt(), -1}); });
    return nodes;
}

TFCStawkiVAT::TFCStawkiVAT(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Stawki VAT"), 125, [](int value, SQLInfo& info) -> QString {
          const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoIndeksie(value);
          if (!rate)
              return {};
          return QStringLiteral("stawka_Vat = ") + info.Bind(rate->NazwaKrotka);
      })
{
}

std::vector<TEntryFilterValue> TFCStawkiVAT::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    for (int position = 0; position < StawkiVATPL.Count(); ++position) {
        const TStawkaVATPL* rate = StawkiVATPL.Stawka(position);
        if (rate && rate->Aktywna)
            nodes.push_back({rate->NazwaWidoczna(), rate->Indeks, -1});
    }
    return nodes;
}

// ---- direction, settlement, suspension, renumbering ---------------------------------------------

TFCPR::TFCPR(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Przychód-Rozchód"), 112, [](int value, SQLInfo&) -> QString {
          return value == 1 ? QStringLiteral("kierunek=1") : QStringLiteral("kierunek=2");
      })
{
    m_nodes = flat({{QStringLiteral("Przychód"), 1}, {QStringLiteral("Rozchód"), 2}});
}

TFCRozliczenie::TFCRozliczenie(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Stan Rozliczenia"), 111, [](int value, SQLInfo& info) -> QString {
          // What is left to settle, in złoty for a złoty entry and in its own currency otherwise.
          const QString left = QStringLiteral("(case when ") +
                               dormo::database::BaseCurrencySql(QStringLiteral("SYM_WALUTY")) +
                               QStringLiteral(" then coalesce(Pozostalo,0) else coalesce(Pozostalo_wal,0) end)");
          switch (value) {
          case 1:
              return QStringLiteral("Nie_rozliczaj=1");
          case 2:
              return left + QStringLiteral(" = 0 and Nie_rozliczaj=0");
          case 3:
              return left + QStringLiteral(" <> 0 and Nie_rozliczaj=0");
          case 4:
              return left + QStringLiteral(" <> 0 and Data_Platnosci >= ") +
                     info.Bind(QDate::currentDate().toString(Qt::ISODate)) + QStringLiteral(" and Nie_rozliczaj=0");
          case 5:
              return left + QStringLiteral(" <> 0 and Data_Platnosci < ") +
                     info.Bind(QDate::currentDate().toString(Qt::ISODate)) + QStringLiteral(" and Nie_rozliczaj=0");
          default:
              return {};
          }
      })
{
    m_nodes = {{QStringLiteral("Wszystkie"), -1, -1},       {QStringLiteral("Nie podlegające"), 1, -1},
               {QStringLiteral("Rozliczone"), 2, -1},       {QStringLiteral("Nie rozliczone"), 3, -1},
               {QStringLiteral("Nie przeterminowane"), 4, 3}, {QStringLiteral("Przeterminowane"), 5, 3}};
    m_choices = {{QStringLiteral("Nie podlegające"), 1},
                 {QStringLiteral("Rozliczone"), 2},
                 {QStringLiteral("Nie rozliczone"), 3},
                 {QStringLiteral("Nie przeterminowane"), 4},
                 {QStringLiteral("Przeterminowane"), 5}};
}

TFCArt24D::TFCArt24D(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Art 24d"), 127, [](int value, SQLInfo& info) -> QString {
          const QString purchase = QStringLiteral("coalesce(NiePodlega24D,0) = 0 and KIERUNEK = 2");
          switch (value) {
          case 1: return QStringLiteral("coalesce(NiePodlega24D,0) = 1 and KIERUNEK = 2");
          case 2:
              // The purchases the rule follows: posted, from 2013, subject to settlement, not a
              // write-off entry itself.
              return purchase + QStringLiteral(" and ID_FIRMY > 0 and DATA_ZAPISU >= ") + info.Bind(QStringLiteral("2013-01-01")) +
                     QStringLiteral(" and coalesce(Nie_rozliczaj,0) = 0 and (STATUS & 16) = 0");
          case 3:
          case 4: {
              // The entries of the accounting month's check, found by the rule's own computation
              // over that month and bound as values.
              const QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
              QStringList ids;
              for (int id : dormo::database::ZapisyKontroli24d(*DataM->BrowseConnection, TAktualnaFirma::ID, month, value == 3))
                  ids << info.Bind(id);
              return ids.isEmpty() ? QStringLiteral("1 = 0") : purchase + QStringLiteral(" and ID in (") + ids.join(u',') + u')';
          }
          default: return {};
          }
      })
{
    m_nodes = {{QStringLiteral("Wszystkie"), -1, -1},
               {QStringLiteral("Wyłączone z 24d"), 1, -1},
               {QStringLiteral("Podlegajace 24d"), 2, -1},
               {QStringLiteral("Wymagające działań z art 24d w akt. m-cu"), 3, 2},
               {QStringLiteral("Niewymagające działań z art 24d w akt. m-cu"), 4, 2}};
    m_choices = {{QStringLiteral("Wyłączone z 24d"), 1},
                 {QStringLiteral("Podlegajace 24d"), 2},
                 {QStringLiteral("Wymagające działań z art 24d w akt. m-cu"), 3},
                 {QStringLiteral("Niewymagające działań z art 24d w akt. m-cu"), 4}};
}

TFCZawieszenieDzialalnosci::TFCZawieszenieDzialalnosci(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Zawieszenie działalności"), 795, [](int value, SQLInfo& info) -> QString {
          if (value != 0 && value != 1)
              return {};
          // The periods keep their days as date text, an open one without an end.
          const QString suspended =
              QStringLiteral("exists (select 1 from KP_ZAWIESZ Z where Z.ID_FIRMY = ") + info.Bind(TAktualnaFirma::ID) +
              QStringLiteral(" and substr(Z.DataOd,1,10) <= data_zapisu and "
                             "coalesce(substr(Z.DataDo,1,10),'9999-12-31') >= data_zapisu)");
          return value == 1 ? suspended : QStringLiteral("not ") + suspended;
      })
{
    m_nodes = flat(yesNo);
}

TFCZPrzeniesienia::TFCZPrzeniesienia(TFilterHost* browser, const QString& column, const QString& caption, int id,
                                     int mode)
    : TFCEntryValues(browser, caption, id, [column, mode](int value, SQLInfo&) -> QString {
          if (mode != 1)
              return {};
          return value == 1 ? QStringLiteral("coalesce(") + column + QStringLiteral(",0)=0") : column + QStringLiteral("=1");
      })
{
    m_nodes = flat(yesNo);
}

// ---- categories ---------------------------------------------------------------------------------

TFCZapisKlasyfikacja::TFCZapisKlasyfikacja(TFilterHost* browser, bool flatRateLedger)
    : TFilterComponent(browser),
      m_idColumn(flatRateLedger ? QStringLiteral("kp_v_zapis_ryczalt.id") : QStringLiteral("id"))
{
    Caption = QStringLiteral("Kategoria");
    Id = 104;
    ValueKind = 2;
    LookupKind = 11;
    HasSubmenu = true;
}

void TFCZapisKlasyfikacja::FillMenu(QAction* menuItem)
{
    std::vector<std::pair<QString, int>> groups;
    readRows(QStringLiteral("TFCZapisKlasyfikacja::FillMenu"),
             QStringLiteral("select id, nazwa from KP_grupa_klasyfikacji where coalesce(aktywna,0) = 1 and id_firmy = "
                            ":firma order by nazwa"),
             {{QStringLiteral("firma"), TAktualnaFirma::ID}},
             [&](auto& row) { groups.emplace_back(row.Value(1).toString(), row.Value(0).toInt()); });
    for (const auto& [name, id] : groups)
        Browser->AddFilterMenuItem(name, id, menuItem);
}

void TFCZapisKlasyfikacja::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int tag)
{
    const int group = std::abs(tag);
    QTreeWidget* tree = headerNode->treeWidget();
    if (tree)
        tree->setUpdatesEnabled(false);
    QString name;
    readRows(QStringLiteral("TFCZapisKlasyfikacja::FillTree"),
             QStringLiteral("select nazwa from KP_grupa_klasyfikacji where id = :id and coalesce(aktywna,0) = 1"),
             {{QStringLiteral("id"), group}}, [&](auto& row) { name = row.Value(0).toString(); });
    headerNode->setText(0, QStringLiteral("Kategoria ") + name);
    if (TFilterNodeData* data = NodeData(headerNode)) {
        // The category's node is a choice of its own: every entry of the category.
        data->Value = -group;
        data->Kind = 1;
    }
    struct Row
    {
        int id, parent;
        QString name;
    };
    std::vector<Row> rows;
    readRows(QStringLiteral("TFCZapisKlasyfikacja::FillTree"),
             QStringLiteral("select id, id_korzenia, nazwa from KP_klasyfikacja where id_grupy_klasyfikacji = :grupa "
                            "order by nazwa"),
             {{QStringLiteral("grupa"), group}},
             [&](auto& row) { rows.push_back({row.Value(0).toInt(), row.Value(1).toInt(), row.Value(2).toString()}); });
    // Read by name, a classification may come before its parent: each is placed once its parent
    // is; one whose parent is not in the category hangs right below the category.
    QHash<int, QTreeWidgetItem*> placed;
    std::vector<Row> waiting = rows;
    while (!waiting.empty()) {
        std::vector<Row> still;
        for (const Row& row : waiting) {
            if (row.parent == 0) {
                placed.insert(row.id, AddValueNode(headerNode, row.name, row.id));
            } else if (QTreeWidgetItem* parent = placed.value(row.parent, nullptr)) {
                placed.insert(row.id, AddValueNode(parent, row.name, row.id));
            } else {
                still.push_back(row);
            }
        }
        if (still.size() == waiting.size()) {
            for (const Row& row : still)
                placed.insert(row.id, AddValueNode(headerNode, row.name, row.id));
            break;
        }
        waiting = std::move(still);
    }
    if (tree) {
        tree->expandRecursively(tree->indexFromItem(headerNode));
        tree->setUpdatesEnabled(true);
    }
}

QTreeWidgetItem* TFCZapisKlasyfikacja::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value > 0)
        info.Condition = m_idColumn + QStringLiteral(" in (select id from kp_klasyfikacja_zapisu where id_klasyfikacji = ") +
                         info.Bind(value) + u')';
    else if (value < 0)
        // The category's node: the entries given any classification of the category.
        info.Condition = m_idColumn +
                         QStringLiteral(" in (select kz.id from kp_klasyfikacja_zapisu kz join KP_klasyfikacja k on "
                                        "k.id = kz.id_klasyfikacji where k.id_grupy_klasyfikacji = ") +
                         info.Bind(-value) + u')';
    return AboveOwnNode(node);
}

int TFCZapisKlasyfikacja::SelectValue(int currentId, QString& text)
{
    if (!DataM)
        return 0;
    ListaParametrow.AddParametr(QStringLiteral("TylkoAktywne"), 1);
    const int key = DataM->SelectFromBrowser(LookupKind, QString::number(currentId), nullptr, true).toInt();
    if (key == 0) {
        text.clear();
    } else if (key < 0) {
        readRows(QStringLiteral("TFCZapisKlasyfikacja::SelectValue"),
                 QStringLiteral("select nazwa from KP_grupa_klasyfikacji where id = :id"), {{QStringLiteral("id"), -key}},
                 [&](auto& row) { text = row.Value(0).toString(); });
    } else {
        readRows(QStringLiteral("TFCZapisKlasyfikacja::SelectValue"),
                 QStringLiteral("select g.nazwa, k.nazwa from KP_klasyfikacja k join KP_grupa_klasyfikacji g on g.id = "
                                "k.id_grupy_klasyfikacji where k.id = :id and coalesce(g.aktywna,0) = 1"),
                 {{QStringLiteral("id"), key}},
                 [&](auto& row) { text = row.Value(0).toString() + QStringLiteral(": ") + row.Value(1).toString(); });
    }
    return key;
}

// ---- amount and description ---------------------------------------------------------------------

TFCZapisKwota::TFCZapisKwota(TFilterHost* browser) : TFilterComponent(browser)
{
    Caption = QStringLiteral("Kwota zapisu");
    Id = 106;
    ValueKind = 1;
    ShowInMenu = false;
}

void TFCZapisKwota::BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info)
{
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">=")};
    // A dot or a comma separates the grosze; blanks between thousands are dropped.
    QString text = valueText.trimmed();
    text.remove(u' ');
    text.remove(QChar(0x00A0));
    text.replace(u',', u'.');
    bool ok = false;
    const double amount = QLocale::c().toDouble(text, &ok);
    // An operator outside the dialog's list, or no amount at all, matches nothing.
    if (!comparisons.contains(operatorSql) || !ok) {
        info.Condition = QStringLiteral("1=0");
        return;
    }
    info.Condition = QStringLiteral("kwota_zapisu") + operatorSql + info.Bind(TAlgoTools::Round(amount, 0.01));
}

TFCZapisOpis::TFCZapisOpis(TFilterHost* browser)
    : TFCText(browser, QStringLiteral("opis_zdarzenia"), QStringLiteral("Opis zdarzenia"), 110)
{
    ValueKind = 5;
    LookupKind = 12;
}

int TFCZapisOpis::SelectValue(int currentId, QString& text)
{
    if (!DataM)
        return currentId;
    const int chosen = DataM->SelectFromBrowser(LookupKind, QString::number(currentId), nullptr, true).toInt();
    const int id = chosen != 0 ? chosen : currentId;
    readRows(QStringLiteral("TFCZapisOpis::SelectValue"),
             QStringLiteral("select Opis from KP_zdarzenie_gospodarcze where ID = :id"), {{QStringLiteral("id"), id}},
             [&](auto& row) { text = row.Value(0).toString(); });
    return id;
}

// ---- VAT at the nominal rates, advances ---------------------------------------------------------

QString TFCNieLiczVAT::Condition(int value)
{
    // Every rate with a VAT column in the entry row, the present ones (23 %, 8 %, 5 %) as well as
    // the old: its VAT against its net amount at the rate rounded to the grosz as the VAT lines
    // round it, half a grosz away from zero (the nudge keeps a binary 1.005 from rounding down).
    QStringList terms;
    for (int position = 0; position < StawkiVATPL.Count(); ++position) {
        const TStawkaVATPL* rate = StawkiVATPL.Stawka(position);
        if (!rate || rate->Kolumna.isEmpty() || rate->Procent <= 0)
            continue;
        const QString net = QStringLiteral("coalesce(N%1,0)").arg(rate->Kolumna);
        const QString atRate = net + u'*' + QString::number(rate->Procent / 100.0, 'f', 4);
        const QString computed = QStringLiteral("round(%1 + case when %2 < 0 then -0.0000001 else 0.0000001 end, 2)")
                                     .arg(atRate, net);
        const QString difference = QStringLiteral("abs(coalesce(V%1,0) - %2)").arg(rate->Kolumna, computed);
        terms << difference + (value == 1 ? QStringLiteral(" < 0.005") : QStringLiteral(" >= 0.005"));
    }
    return terms.join(value == 1 ? QStringLiteral(" and ") : QStringLiteral(" or "));
}

TFCNieLiczVAT::TFCNieLiczVAT(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Licz VAT"), 120,
                     [](int value, SQLInfo&) -> QString { return Condition(value); })
{
    m_nodes = flat({{QStringLiteral("Tak"), 1}, {QStringLiteral("Nie"), 2}});
}

TFCZaliczka::TFCZaliczka(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Zaliczka, dokument końcowy"), 122, [](int value, SQLInfo&) -> QString {
          switch (value) {
          case 1:
              return QStringLiteral("Status_zaliczki=3");
          case 2:
              return QStringLiteral("Status_zaliczki=2");
          case 3:
              return QStringLiteral("Status_zaliczki=1");
          case 4:
              return QStringLiteral("coalesce(Status_zaliczki,0)=0");
          default:
              return {};
          }
      })
{
    m_nodes = flat({{QStringLiteral("Zaliczka rozliczona"), 1},
                    {QStringLiteral("Zaliczka nierozliczona"), 2},
                    {QStringLiteral("Dokument końcowy"), 3},
                    {QStringLiteral("Nie dotyczy"), 4}});
    m_choices = {{QStringLiteral("Zaliczka rozliczona"), 1},
                 {QStringLiteral("Zaliczka nierozliczona"), 2},
                 {QStringLiteral("Dokument końcowy"), 3}};
}

// ---- countries and EU procedures ----------------------------------------------------------------

namespace {

// A country column's condition: the row's code trimmed, none for "--: Brak" (0).
TFCEntryValues::Condition countryCondition(const QString& column)
{
    return [column](int value, SQLInfo& info) -> QString {
        if (value == 0)
            return QStringLiteral("coalesce(trim(") + column + QStringLiteral("),'') = ''");
        if (value < 0)
            return {};
        return QStringLiteral("trim(") + column + QStringLiteral(") = ") +
               info.Bind(TFCKodKrajuKontrahenta::CountrySymbol(value));
    };
}

// The countries of KRAJE that the condition (with its values) admits, by code, then "--: Brak".
std::vector<TEntryFilterValue> countries(const QString& where, const QString& condition, const QVariantMap& params)
{
    std::vector<TEntryFilterValue> nodes;
    readRows(where, QStringLiteral("select SYM_KRAJU, NAZWA from KRAJE") + condition + QStringLiteral(" order by SYM_KRAJU"),
             params, [&](auto& row) {
                 const QString symbol = row.Value(0).toString().trimmed();
                 nodes.push_back({symbol + QStringLiteral(": ") + row.Value(1).toString().trimmed(),
                                  TFCKodKrajuKontrahenta::CountryCode(symbol), -1});
             });
    nodes.push_back({QStringLiteral("--: Brak"), 0, -1});
    return nodes;
}

} // namespace

TFCKodKraju::TFCKodKraju(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Kraj kontrahenta (tylko użyte)"), 733,
                     countryCondition(QStringLiteral("KONTRAHENT_KOD_KRAJU")))
{
}

std::vector<TEntryFilterValue> TFCKodKraju::Nodes()
{
    return countries(QStringLiteral("TFCKodKraju"),
                     QStringLiteral(" where trim(SYM_KRAJU) in (select distinct trim(KONTRAHENT_KOD_KRAJU) from KP_ZAPIS "
                                    "where ID_FIRMY = :firma)"),
                     {{QStringLiteral("firma"), TAktualnaFirma::ID}});
}

std::vector<std::pair<QString, int>> TFCKodKraju::Choices()
{
    return choicesOf(Nodes());
}

TFCKrajUE::TFCKrajUE(TFilterHost* browser, const QString& caption, int id, const QString& column)
    : TFCEntryValues(browser, caption, id, countryCondition(column))
{
}

std::vector<TEntryFilterValue> TFCKrajUE::Nodes()
{
    return countries(Caption, QStringLiteral(" where KRAJUE = 1 and trim(SYM_KRAJU) not in ('EU', 'GB')"), {});
}

std::vector<std::pair<QString, int>> TFCKrajUE::Choices()
{
    return choicesOf(countries(Caption, {}, {}));
}

TFCKrajKonsumpcji::TFCKrajKonsumpcji(TFilterHost* browser, const QString& column)
    : TFCKrajUE(browser, QStringLiteral("Kraj konsumpcji"), 741, column)
{
}

TFCKrajRozpWysylki::TFCKrajRozpWysylki(TFilterHost* browser, const QString& column)
    : TFCKrajUE(browser, QStringLiteral("Kraj rozp. wysyłki"), 740, column)
{
}

// ---- EU VAT rates ---------------------------------------------------------------------------------

namespace {

struct EuRate
{
    int id;
    QString symbol;
    QString country;
    QString caption; // the rate and the first letter of its name: "19 [S]"
};

// The EU rates by member state (a state's rates from the highest), every one or those the
// company's distance sales (booked or in the buffer) were taxed at.
std::vector<EuRate> euRates(bool used)
{
    std::vector<EuRate> rates;
    QVariantMap params;
    QString sql = QStringLiteral("select SVE.ID_VATUE, SVE.SYM_KRAJU, coalesce(K.NAZWA, SVE.SYM_KRAJU), SVE.STAWKA, "
                                 "SVE.NAZWA from STAWKA_VAT_UE SVE left join KRAJE K on K.SYM_KRAJU = SVE.SYM_KRAJU");
    if (used) {
        sql += QStringLiteral(" where SVE.ID_VATUE in (select distinct ID_STAWKI_VAT_UE from KP_ZAPIS where ID_FIRMY in "
                              "(:firma, :bufor) and coalesce(WARIANT_WSTO, 0) > 0)");
        params = {{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("bufor"), -TAktualnaFirma::ID}};
    }
    sql += QStringLiteral(" order by 3, SVE.SYM_KRAJU, SVE.STAWKA desc, SVE.ID_VATUE");
    readRows(QStringLiteral("TFCStawkaVAT_UE"), sql, params, [&](auto& row) {
        const QString name = row.Value(4).toString().trimmed();
        rates.push_back({row.Value(0).toInt(), row.Value(1).toString().trimmed(), row.Value(2).toString().trimmed(),
                         QString::number(row.Value(3).toDouble(), 'g', 12) +
                             QStringLiteral(" [") + name.left(1).toUpper() + u']'});
    });
    return rates;
}

} // namespace

TFCStawkaVAT_UE::TFCStawkaVAT_UE(TFilterHost* browser, const QString& column)
    : TFCStawkaVAT_UE(browser, column, QStringLiteral("Stawki VAT transakcji IOSS/OSS (wszystkie)"), 737, false)
{
}

TFCStawkaVAT_UE::TFCStawkaVAT_UE(TFilterHost* browser, const QString& column, const QString& caption, int id, bool used)
    : TFCEntryValues(browser, caption, id,
                     [column = column.isEmpty() ? QStringLiteral("ID_STAWKI_VAT_UE") : column](int value, SQLInfo& info)
                         -> QString {
                         if (value <= 0)
                             return {};
                         return QStringLiteral("coalesce(") + column + QStringLiteral(", 0) = ") + info.Bind(value);
                     }),
      m_column(column.isEmpty() ? QStringLiteral("ID_STAWKI_VAT_UE") : column), m_used(used)
{
}

QTreeWidgetItem* TFCStawkaVAT_UE::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (value != 0 || !node)
        return TFCEntryValues::BuildCondition(node, value, info);
    // A member state's node: its rates below it; a state without rates adds nothing.
    QStringList ids;
    for (int i = 0; i < node->childCount(); ++i)
        if (const TFilterNodeData* data = NodeData(node->child(i)); data && data->Value > 0)
            ids << info.Bind(data->Value);
    if (!ids.isEmpty())
        info.Condition = u'(' + m_column + QStringLiteral(" in (") + ids.join(QStringLiteral(", ")) + QStringLiteral("))");
    return AboveOwnNode(node);
}

std::vector<TEntryFilterValue> TFCStawkaVAT_UE::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    int state = -1;
    QString symbol;
    for (const EuRate& rate : euRates(m_used)) {
        if (state < 0 || rate.symbol != symbol) {
            symbol = rate.symbol;
            state = int(nodes.size());
            nodes.push_back({rate.country, 0, -1});
        }
        nodes.push_back({rate.caption, rate.id, state});
    }
    return nodes;
}

std::vector<std::pair<QString, int>> TFCStawkaVAT_UE::Choices()
{
    std::vector<std::pair<QString, int>> choices;
    for (const EuRate& rate : euRates(m_used)) {
        QString caption = rate.caption;
        caption.insert(caption.indexOf(u' '), u'%');
        choices.emplace_back(rate.country + u' ' + caption, rate.id);
    }
    return choices;
}

TFCStawkaVAT_UE_Used::TFCStawkaVAT_UE_Used(TFilterHost* browser, const QString& column)
    : TFCStawkaVAT_UE(browser, column, QStringLiteral("Stawki VAT transakcji IOSS/OSS (użyte)"), 738, true)
{
}

TFCZapisTypVAT_UE::TFCZapisTypVAT_UE(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Typ OSS/IOSS"), 739, [](int value, SQLInfo& info) -> QString {
          if (value < 0 || value > 2)
              return {};
          return QStringLiteral("coalesce(WARIANT_WSTO,0) = ") + info.Bind(value);
      })
{
    m_nodes = flat({{QStringLiteral("Brak"), 0}, {QStringLiteral("IOSS"), 1}, {QStringLiteral("OSS"), 2}});
}

// ---- flat-rate rates, invoices to receipts ---------------------------------------------------------

TFCXKolumna::TFCXKolumna(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Kolumna"), 760, [](int value, SQLInfo& info) -> QString {
          if (value <= 0)
              return {};
          // Matched as a whole item of ", "-separated numbers: "10" is not found in "11, 07".
          return QStringLiteral("(', ' || KOLUMNY_2 || ',') like ") +
                 info.Bind(QStringLiteral("%, %1,%").arg(value, 2, 10, QLatin1Char('0')));
      })
{
}

namespace {

struct CashColumn
{
    int value;
    const char* from2026;
    const char* choice2026;
    const char* upTo2025;
    const char* choiceUpTo2025;
};

// Three blanks before the dash in the first two nodes; the choices of the two first columns up to
// 2025 start with a blank.
const CashColumn kCashColumns[] = {
    {7, "09   - sprzedaż towarów i usług", "09 - sprzedaż towarów i usług", "7   - sprzedaż towarów i usług",
     " 7 - sprzedaż towarów i usług"},
    {8, "10   - inne przychody", "10 - inne przychody", "8   - inne przychody", " 8 - inne przychody"},
    {10, "12 - zakup towarów", "12 - zakup towarów", "10 - zakup towarów", "10 - zakup towarów"},
    {11, "13 - koszty uboczne zakupu", "13 - koszty uboczne zakupu", "11 - koszty uboczne zakupu",
     "11 - koszty uboczne zakupu"},
    {12, "14 - wynagrodzenia", "14 - wynagrodzenia", "12 - wynagrodzenia", "12 - wynagrodzenia"},
    {13, "15 - pozostałe koszty", "15 - pozostałe koszty", "13 - pozostałe koszty", "13 - pozostałe koszty"},
    {15, "17 - inne", "17 - inne", "15 - inne", "15 - inne"},
    {16, "18 - działalność badaw.-rozwoj.", "18 - działalność badaw.-rozwoj.", "16 - działalność badaw.-rozwoj.",
     "16 - działalność badaw.-rozwoj."},
};

} // namespace

std::vector<TEntryFilterValue> TFCXKolumna::Nodes()
{
    const bool from2026 = MiesiacAktualny.Rok > 2025;
    std::vector<TEntryFilterValue> nodes{{QStringLiteral("Wszystkie"), -1, -1}};
    for (const CashColumn& c : kCashColumns)
        nodes.push_back({QString::fromUtf8(from2026 ? c.from2026 : c.upTo2025), c.value, -1});
    return nodes;
}

std::vector<std::pair<QString, int>> TFCXKolumna::Choices()
{
    const bool from2026 = MiesiacAktualny.Rok > 2025;
    std::vector<std::pair<QString, int>> choices;
    for (const CashColumn& c : kCashColumns)
        choices.emplace_back(QString::fromUtf8(from2026 ? c.choice2026 : c.choiceUpTo2025), c.value);
    return choices;
}

TFCZapisStawkaRC::TFCZapisStawkaRC(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Rodzaj przychodu"), 746, [](int value, SQLInfo&) -> QString {
          if (value >= 1 && value <= 8)
              return QStringLiteral("coalesce(ST") + QString::number(value) + QStringLiteral(",0) <> 0");
          if (value == 9)
              return QStringLiteral("coalesce(ST09,0) <> 0");
          return {};
      })
{
    // The working year's rates, read once with the list; an undefined rate keeps an empty caption.
    m_nodes.push_back({QStringLiteral("Wszystkie"), -1, -1});
    for (int i = 0; i < 9; ++i) {
        const Stawka& rate = TStawkiRyczaltu::Stawki[std::size_t(i)];
        const QString caption = rate.Zdefiniowana ? QString::asprintf("%8.2f%%: ", rate.Wartosc) + rate.Opis : QString();
        m_nodes.push_back({caption, i + 1, -1});
        m_choices.emplace_back(caption, i + 1);
    }
}

TFCFakturaDoParagonu::TFCFakturaDoParagonu(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Faktury"), 728, [](int value, SQLInfo&) -> QString {
          switch (value) {
          case 1:
              return QStringLiteral("coalesce(CZY_FV_DO_PAR,0) = 1");
          case 2:
              return QStringLiteral("coalesce(CZY_FV_DO_PAR,0) = 1 and coalesce(ID_FV_DO_PAR,0) > 0");
          case 3:
              return QStringLiteral("coalesce(CZY_FV_DO_PAR,0) = 1 and coalesce(ID_FV_DO_PAR,0) = 0");
          case 4:
              return QStringLiteral("coalesce(CZY_FV_DO_PAR,0) = 0");
          default:
              return {};
          }
      })
{
    m_nodes = {{QStringLiteral("Do paragonów"), 1, -1},
               {QStringLiteral("Z zap. koryg."), 2, 0},
               {QStringLiteral("Bez zap. koryg."), 3, 0},
               {QStringLiteral("Pozostałe"), 4, -1}};
}

// ---- KSeF -------------------------------------------------------------------------------------------

namespace {

TFCEntryValues::Condition equalsValue(const QString& column)
{
    return [column](int value, SQLInfo& info) -> QString { return column + QStringLiteral(" = ") + info.Bind(value); };
}

} // namespace

TFCKSeFZrodloDanych::TFCKSeFZrodloDanych(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("KSeF: źródło danych"), 783, equalsValue(column))
{
    TKSeFLista choices;
    m_nodes = flat(KSeFZrodlaDanychLista(choices));
}

TFCKSeFStatus::TFCKSeFStatus(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("KSeF: status"), 784, equalsValue(column))
{
    TKSeFLista choices;
    m_nodes = flat(KSeFStatusyLista(choices));
}

TFCKSeFTryb::TFCKSeFTryb(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("KSeF: tryb"), 785, [column](int value, SQLInfo& info) -> QString {
          // The entry keeps its mode as the mode's code text.
          const QString code = KSeFTrybKod(value);
          if (code.isEmpty())
              return {};
          return column + QStringLiteral(" = ") + info.Bind(code);
      })
{
    TKSeFLista choices;
    m_nodes = flat(KSeFTrybyLista(choices));
}

void DodajFiltryKSeF(TFilterHost* browser, int listKind, QList<TFilterComponent*>& components)
{
    const auto periods = [&](const char* column, const char* caption, int id) {
        auto* component = new TFCOkresy(browser, QString::fromLatin1(column), QString::fromUtf8(caption), id);
        component->ListKind = listKind;
        components.append(component);
    };
    const auto day = [&](const char* column, const char* caption, int id) {
        components.append(new TFCData(browser, QString::fromLatin1(column), QString::fromUtf8(caption), id));
    };
    // The KSeF moments are kept with their time of day: their day is the first ten characters.
    day("substr(KSeF_Data_Wyslania,1,10)", "Data wysł.do KSeF", 781);
    periods("substr(KSeF_Data_Wyslania,1,10)", "Okresy (Data wysł.do KSeF)", 786);
    day("substr(KSeF_Data_Potwierdzenia,1,10)", "Data potw.w KSeF", 782);
    periods("substr(KSeF_Data_Potwierdzenia,1,10)", "Okresy (Data potw.w KSeF)", 787);
    components.append(new TFCKSeFZrodloDanych(browser, QStringLiteral("KSeF_Zrodlo_Danych")));
    // The status in the high sixteen bits, the key's state in the low ones, as the status
    // component's values are coded.
    components.append(new TFCKSeFStatus(browser, QStringLiteral("(coalesce(KSeF_Status,0) * 65536 + case when KSeF_Status_Blad in "
                                                                "('1','2','3') then cast(KSeF_Status_Blad as integer) else 0 end)")));
    components.append(new TFCKSeFTryb(browser, QStringLiteral("KSeF_Tryb")));
    day("substr(DataDodaniaZapisu,1,10)", "Data dodania", 788);
    periods("substr(DataDodaniaZapisu,1,10)", "Okresy (Data dodania)", 789);
}

// ---- tax-order cases --------------------------------------------------------------------------------

namespace {

// The code by which the tax-order service knows this program's cases.
constexpr int kTaxOrderProgramCode = 2;

// One value node per row of the statement: the first column the value, the second the caption.
std::vector<TEntryFilterValue> valuesOf(const char* component, const QString& sql, const QVariantMap& params = {})
{
    std::vector<TEntryFilterValue> nodes;
    readRows(QString::fromLatin1(component), sql, params,
             [&nodes](auto& row) { nodes.push_back({row.Value(1).toString(), row.Value(0).toInt(), -1}); });
    return nodes;
}

// A dictionary of the cases as far as the cases of this program use it.
std::vector<TEntryFilterValue> usedByCases(const char* component, const char* dictionary, const char* caseColumn)
{
    return valuesOf(component,
                    QStringLiteral("select D.Id, D.Kod from %1 D with(nolock) join FX_Sprawa S on S.%2 = D.Id "
                                   "where S.PrgKod = :prgKod group by D.Id, D.Kod order by D.Kod")
                        .arg(QString::fromLatin1(dictionary), QString::fromLatin1(caseColumn)),
                    {{QStringLiteral("prgKod"), kTaxOrderProgramCode}});
}

} // namespace

TFCFXTyp::TFCFXTyp(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Typ"), 763, equalsValue(column))
{
    m_nodes = usedByCases("TFCFXTyp", "FX_SprawaTypSlownik", "Id_FX_SprawaTypSlownik");
}

TFCFXSprawa::TFCFXSprawa(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Rodzaj"), 764, equalsValue(column))
{
    m_nodes = usedByCases("TFCFXSprawa", "FX_SprawaSlownik", "Id_FX_SprawaSlownik");
}

TFCFXStatus::TFCFXStatus(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Status"), 765, equalsValue(column))
{
    m_nodes = valuesOf("TFCFXStatus", QStringLiteral("select Id, Kod from FX_SprawaStatusSlownik with(nolock) order by Kod"));
}

TFCFXStatusPozostaloDni::TFCFXStatusPozostaloDni(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Status pozostałych dni"), 775,
                     [column](int value, SQLInfo& info) -> QString {
                         return column + QStringLiteral(" <= ") + info.Bind(value);
                     })
{
    m_nodes = valuesOf("TFCFXStatusPozostaloDni",
                       QStringLiteral("select Id, Nazwa from FX_PozostaloDniStatusSlownik with(nolock) order by Nazwa"));
}

TFCFXStatusWyslano::TFCFXStatusWyslano(TFilterHost* browser, const QString& column)
    : TFCEntryValues(browser, QStringLiteral("Wysłano"), 776, equalsValue(column))
{
    m_nodes = flat({{QStringLiteral("Niewysłana"), 0},
                    {QStringLiteral("Wysłana"), 1},
                    {QStringLiteral("W trakcie"), 2},
                    {QStringLiteral("Błąd"), 3}});
}
