#include "dormo/filters/DeclarationFilters.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

#include <QHash>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/Browser.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"

namespace {

std::vector<TEntryFilterValue> flatValues(std::initializer_list<std::pair<const char*, int>> values)
{
    std::vector<TEntryFilterValue> nodes;
    for (const auto& [caption, value] : values)
        nodes.push_back({QString::fromUtf8(caption), value, -1});
    return nodes;
}

std::vector<std::pair<QString, int>> choiceValues(std::initializer_list<std::pair<const char*, int>> values)
{
    std::vector<std::pair<QString, int>> choices;
    for (const auto& [caption, value] : values)
        choices.emplace_back(QString::fromUtf8(caption), value);
    return choices;
}

// A condition picked from a fixed table by value; none for a value it does not list.
QString fixedCondition(std::initializer_list<std::pair<int, const char*>> table, int value)
{
    for (const auto& [key, condition] : table)
        if (key == value) return QString::fromLatin1(condition);
    return {};
}

// The rows of a statement of our own text (no outside value in it) through the query object,
// which logs a failing statement and reads as empty.
template <class Row> void readTexRows(const QString& sql, Row&& row)
{
    if (!DataM || !DataM->BrowseConnection) return;
    Tex rows(DataM->BrowseConnection, sql);
    for (; !rows.Eof(); rows.Next())
        row(rows);
}

// The declarations whose template has the type.
QString templateTypeCondition(int type, SQLInfo& info)
{
    return QStringLiteral("ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where TYP = ") +
           info.Bind(type) + u')';
}

// ---- the e-filing status tree ---------------------------------------------------------------------

struct StatusNode
{
    const char* Caption;
    int Value;
};

const StatusNode kServerErrors[] = {{"100:Niepoprawny komunikat SOAP", 100},
                                    {"101:Wyślij powtórnie dokument", 101},
                                    {"102:Pobierz powtórnie UPO", 102},
                                    {"198:Upłynął limit czasu pobierania UPO", 198}};
const StatusNode kAccepted[] = {{"200:Przetwarzanie zakończone", 200}};
const StatusNode kProcessing[] = {{"300:Brak dokumentu", 300},
                                  {"301:Przetwarzane", 301},
                                  {"302:Wstępnie przetworzone", 302},
                                  {"303:Weryfikacja podpisu", 303}};
const StatusNode kRejected[] = {
    {"400:Przetwarzanie zakończone błędem", 400},
    {"401:Niezgodne ze schematem", 401},
    {"402:Dokument wystawiony przez nieupoważniony podmiot", 402},
    {"403:Niepoprawny podpis", 403},
    {"404:Niepoprawny certyfikat", 404},
    {"405:Odwołany certyfikat", 405},
    {"406:Dokument z certyfikatem z nieobsługiwanym dostawcą", 406},
    {"407:Dokument z certyfikatem z nieprawidłową ścieżką", 407},
    {"408:Niemożliwe do przetworzenia", 408},
    {"409:Błędna ilość elementów", 409},
    {"410:Korekta bez podpisu", 410},
    {"411:Dokument z takim NIP już złożony", 411},
    {"412:Niezgodność danych informacyjnych", 412},
    {"413:Brak atrybutów certyfikatu", 413},
    {"414:Błąd danych indentyfikacyjnych", 414},
    {"415:Zawartość załącznika niezgodna z deklarowaną listą plików", 415},
    {"416:Załącznik binarny nie jest dozwolony", 416},
    {"417:Wniosek VAT-REF niekompletny", 417},
    {"418:Wymagany podpis kwalifikowany", 418},
    {"419:Brak zaznaczenia lub uzasadnienia korekty", 419},
    {"420:Podpis DaneAutoryzująceVAP dozwolony tylko dla VAP-1", 420},
    {"421:VAP-1 można złożyć tylko z podpisem DaneAutoryzująceVAP", 421},
    {"422:Dokument z użyciem danych autoryzujących może złożyć tylko osoba fizyczna", 422},
    {"423:Dokument może złożyć wyłącznie osoba fizyczna, niebędąca pełnomocnikiem", 423},
    {"424:Nie podano numeru VAT dostawcy lub numeru faktury, a nie jest to faktura uproszczona", 424},
    {"425:Kod państwa członkowskiego identyfikacji dostawcy jest niezgodny z kodem państwa, do którego "
     "kierowany jest "
     "wniosek",
     425},
    {"440:Paczka/Dokument zbiorczy zawiera deklarację, która została już przesłana.", 440},
    {"441:Przesłany plik przekroczył dopuszczalny rozmiar.", 441},
    {"442:Przesłana paczka znajduje się już w systemie.", 442},
    {"443:Dokument znajduje się już w systemie.", 443},
    {"444:Nie znaleziono płatnika lub podatnika, którego dotyczy zeznanie.", 444},
    {"445:Przesłany plik przekroczył dopuszczalny rozmiar danych po rozpakowaniu.", 445},
    {"448:Błędny plik lub niepoprawna struktura pliku ZIP).", 448},
    {"452:Weryfikacja negatywna – nieobsługiwany typ deklaracji.", 452},
    {"453:Weryfikacja negatywna – nieobsługiwany typ deklaracji dla tego kanału.", 453},
    {"460:Nieprawidłowa struktura NIP", 460},
    {"461:Nieprawidłowa struktura Numeru identyfikacyjnego VAT lub go brak", 461},
    {"462:Nieprawidłowa struktura Numeru IBAN", 462},
    {"463:Nieprawidłowa struktura Numeru BIC", 463},
    {"464:W przypadku wyrejestrowania należy wybrać Cel złożenia równy 2", 464},
    {"465:W przypadku zmiany państwa członkowskiego identyfikacji konieczne jest podanie jej szczegółów",
     465},
    {"466:Nieprawidłowe podsumowanie kwot", 466},
    {"467:Kod państwa członkowskiego konsumpcji nie może być taki jak kod państwa stałego miejsca "
     "prowadzenia "
     "działalności gospodarczej",
     467},
};

struct StatusGroup
{
    const char* Caption;
    int Value;
    const StatusNode* First;
    std::size_t Count;
};

const StatusGroup kSentGroups[] = {
    {"Błędy serwera", 199, kServerErrors, std::size(kServerErrors)},
    {"Poprawne i przyjęte", 299, kAccepted, std::size(kAccepted)},
    {"W trakcie przetwarzania", 399, kProcessing, std::size(kProcessing)},
    {"Odrzucone", 499, kRejected, std::size(kRejected)},
};

std::vector<TEntryFilterValue> statusTree()
{
    std::vector<TEntryFilterValue> nodes;
    const auto add = [&nodes](const char* caption, int value, int parent) {
        nodes.push_back({QString::fromUtf8(caption), value, parent});
        return int(nodes.size()) - 1;
    };
    add("Nie dotyczy", 0, -1);
    const int edeclarations = add("E-deklaracje", 1, -1);
    add("900:Robocze", 900, edeclarations);
    add("901:Gotowa do podpisania", 901, edeclarations);
    add("902:Nie utworzono", 902, edeclarations);
    add("903:Podpisana,gotowa do wysyłania", 903, edeclarations);
    add("904:W trakcie wysyłania", 904, edeclarations);
    const int connection = add("Problemy z połączeniem", 950, edeclarations);
    add("951:Problemy przy wysyłaniu deklaracji", 951, connection);
    add("952:Problemy przy pobieraniu UPO", 952, connection);
    const int sent = add("Wysłane", 999, edeclarations);
    for (const StatusGroup& group : kSentGroups) {
        const int at = add(group.Caption, group.Value, sent);
        for (std::size_t i = 0; i < group.Count; ++i)
            add(group.First[i].Caption, group.First[i].Value, at);
    }
    return nodes;
}

std::vector<std::pair<QString, int>> statusChoices()
{
    std::vector<std::pair<QString, int>> choices =
        choiceValues({{"Nie dotyczy", 0},
                      {"900:Robocze", 900},
                      {"901:Gotowe do podpisania", 901},
                      {"902:Nie utworzono", 902},
                      {"903:Gotowa do wysyłania", 903},
                      {"904:W trakcie wysyłania", 904},
                      {"950:Problemy z połączeniem", 950},
                      {"951:Problemy przy wysyłaniu deklaracji", 951},
                      {"952:Problemy przy pobieraniu UPO", 952}});
    for (const StatusGroup& group : kSentGroups)
        for (std::size_t i = 0; i < group.Count; ++i)
            choices.emplace_back(QString::fromUtf8(group.First[i].Caption), group.First[i].Value);
    return choices;
}

// ---- the declaration types ------------------------------------------------------------------------

// What the rules of a type ask of the open company or partner, worked out once per fill; the
// properties that need the database are read only when a rule asks for them.
class TypeContext
{
public:
    TypeContext(TFilterHost* browser)
    {
        Year = MiesiacAktualny.Rok;
        MonthStart = QDate(MiesiacAktualny.Rok, std::max<int>(1, MiesiacAktualny.Miesiac), 1);
        if (const auto* list = dynamic_cast<const TFBrowser*>(browser)) {
            Employees = list->GetBrowserKind() == 99;
            Register = list->objectName() == QLatin1String("FDeklaracjaB");
        }
    }

    int Year = 0;
    QDate MonthStart;
    bool Employees = false; // the register of employees' declarations (kind 99)
    bool Register = false;  // the declaration register itself, not the details of declarations

    // The last year a form is kept for, by its name ("__MaxYearPIT11" …); 0 when none is kept.
    int Limit(const char* name)
    {
        if (!m_limits) {
            m_limits.emplace();
            readTexRows(QStringLiteral("select Nazwa, Rok from KP_LIMITY_LAT_DEKLARACJI"),
                        [this](Tex& row) { m_limits->insert(row[0]->AsString(), row[1]->AsInteger()); });
        }
        return m_limits->value(QString::fromLatin1(name), 0);
    }
    bool CashBasis()
    {
        if (!m_cashBasis) m_cashBasis = TPodatkiFirmy::GetCzyPITKasowy();
        return *m_cashBasis;
    }
    int Method()
    {
        if (!m_method) m_method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
        return *m_method;
    }
    bool Linear()
    {
        if (!m_linear) m_linear = TPodatkiUdzialowca::GetCzyLiniowy() != 0;
        return *m_linear;
    }
    bool Quarterly()
    {
        if (!m_quarterly) m_quarterly = TPodatkiUdzialowca::GetCzyPITKwartalny();
        return *m_quarterly;
    }

private:
    std::optional<QHash<QString, int>> m_limits;
    std::optional<bool> m_cashBasis;
    std::optional<int> m_method;
    std::optional<bool> m_linear;
    std::optional<bool> m_quarterly;
};

using TypeRule = bool (*)(TypeContext&);

struct DeclarationType
{
    const char* Caption;
    int Type;
    TypeRule Tree;
    TypeRule List; // null: not offered among the choices
};

bool never(TypeContext&)
{
    return false;
}
bool always(TypeContext&)
{
    return true;
}

// The ten types the register alone shows in its tree.
bool registerOnly(TypeContext& c)
{
    return !c.Employees && c.Register;
}
bool notEmployees(TypeContext& c)
{
    return !c.Employees;
}
bool dsf1(TypeContext& c)
{
    return c.Year >= 2024 && c.Year <= c.Limit("__MaxYearDSF1");
}

// The company's types in the tree's order. "SUM-RC" takes its value from the cash basis when the
// tree is filled.
const DeclarationType kCompanyTypes[] = {
    {"UPL-1", 39, [](TypeContext& c) { return c.Year >= 2010; },
     [](TypeContext& c) { return c.Year >= 2010; }},
    {"OPL-1", 43, [](TypeContext& c) { return c.Year >= 2010; },
     [](TypeContext& c) { return c.Year >= 2012; }},
    {"SUM-XR", 501, [](TypeContext& c) { return c.Year >= 2016; }, nullptr},
    {"SUM-RC", 504, [](TypeContext& c) { return c.Year >= 2010; }, nullptr},
    {"NIP-3", 20, [](TypeContext& c) { return c.Employees && c.Year <= 2011; },
     [](TypeContext& c) { return c.Employees && c.Year <= 2011; }},
    {"PIT-11", 7, [](TypeContext& c) { return c.Employees && c.Year <= c.Limit("__MaxYearPIT11"); },
     [](TypeContext& c) { return c.Employees; }},
    {"PIT-40", 8, [](TypeContext& c) { return c.Employees && c.Year <= c.Limit("__MaxYearPIT40"); },
     [](TypeContext& c) { return c.Employees; }},
    {"IFT-1", 44, [](TypeContext& c) { return c.Employees && c.Year <= c.Limit("__MaxYearIFT1"); },
     [](TypeContext& c) { return c.Employees && c.Year >= 2015; }},
    {"IFT-1R", 51, [](TypeContext& c) { return c.Employees && c.Year <= c.Limit("__MaxYearIFT1"); },
     [](TypeContext& c) { return c.Employees && c.Year >= 2015; }},
    {"VAT-7", 3, notEmployees, notEmployees},
    {"VAT-7 JPK", 503, [](TypeContext& c) { return !c.Employees && c.Year <= 2024; },
     [](TypeContext& c) { return !c.Employees && c.Year <= 2024; }},
    {"VAT-8", 50, notEmployees, nullptr},
    {"VAT-9M", 48, notEmployees, nullptr},
    {"VAT-26", 57, notEmployees, notEmployees},
    {"VAT-27", 45, notEmployees, notEmployees},
    {"VAT-27(K)", 46, notEmployees, notEmployees},
    {"VAT-29", 52, notEmployees, nullptr},
    {"VII-DO", 53, notEmployees, nullptr},
    {"VIU-DO", 56, notEmployees, nullptr},
    {"VIU-R", 54, notEmployees, nullptr},
    {"VII-R", 55, notEmployees, nullptr},
    {"PIT-4", 4, [](TypeContext& c) { return !c.Employees && c.Year <= 2006; },
     [](TypeContext& c) { return !c.Employees && c.Year <= 2006; }},
    {"ZPIT-4", 4, [](TypeContext& c) { return !c.Employees && c.Year >= 2007; },
     [](TypeContext& c) { return !c.Employees && c.Year >= 2007; }},
    {"ZPIT-8A", 37,
     [](TypeContext& c) { return !c.Employees && c.Year >= 2007 && c.MonthStart >= QDate(2010, 5, 1); },
     [](TypeContext& c) { return !c.Employees && c.Year >= 2007; }},
    {"VAT-UE", 10, registerOnly, notEmployees},
    {"VAT-UEK", 13, registerOnly, notEmployees},
    {"VAT-R", 15, registerOnly, notEmployees},
    {"VAT-Z", 36, registerOnly, notEmployees},
    {"NIP-1", 16, registerOnly, notEmployees},
    {"NIP-2", 17, registerOnly, notEmployees},
    {"NIP-8", 58, registerOnly, notEmployees},
    {"PIT-4R", 21, registerOnly, notEmployees},
    {"PIT-8AR", 25, registerOnly, notEmployees},
    {"EDG-1", 40, registerOnly, notEmployees},
    {"DSF-1", 59, dsf1, dsf1},
};

// The order of the company's choices; types it does not name follow in the tree's order.
const char* const kCompanyChoiceOrder[] = {"VAT-7",  "VAT-7 JPK", "VAT-26", "VAT-27",  "VAT-27(K)", "PIT-4",
                                           "ZPIT-4", "ZPIT-8A",   "VAT-UE", "VAT-UEK", "NIP-1",     "NIP-2",
                                           "NIP-8",  "VAT-R",     "VAT-Z",  "PIT-4R",  "PIT-8AR",   "EDG-1"};

bool zpit5l(TypeContext& c, int from)
{
    return c.Year >= from && c.Method() == 1 && c.Linear();
}
bool zpit5(TypeContext& c, int from)
{
    return c.Year >= from && c.Method() == 1 && !c.Linear();
}
// PIT-RC from April 2022 for quarterly advances, from June 2022 for the others.
bool pitRc(TypeContext& c)
{
    return c.Year >= 2004 && c.Method() != 1 &&
           c.MonthStart >= (c.Quarterly() ? QDate(2022, 4, 1) : QDate(2022, 6, 1));
}

const DeclarationType kPartnerTypes[] = {
    {"UPL-1", 38, [](TypeContext& c) { return c.Year >= 2010; },
     [](TypeContext& c) { return c.Year >= 2010; }},
    {"OPL-1", 42, [](TypeContext& c) { return c.Year >= 2012; },
     [](TypeContext& c) { return c.Year >= 2010; }},
    {"ZAP-3", 41, never, [](TypeContext& c) { return c.Year >= 2010; }},
    {"NIP-3", 19, [](TypeContext& c) { return c.Register; }, always},
    {"PIT-5", 1, [](TypeContext& c) { return c.Year <= 2003; },
     [](TypeContext& c) { return c.Year <= 2006; }},
    {"ZPIT-5L", 9, [](TypeContext& c) { return zpit5l(c, 2004); },
     [](TypeContext& c) { return zpit5l(c, 2007); }},
    {"PIT-36L", 24, [](TypeContext& c) { return zpit5l(c, 2004) && c.Year <= c.Limit("__MaxYearPIT36L"); },
     [](TypeContext& c) { return zpit5l(c, 2007); }},
    {"ZPIT-5", 1, [](TypeContext& c) { return zpit5(c, 2004); },
     [](TypeContext& c) { return zpit5(c, 2007); }},
    {"PIT-36", 23, [](TypeContext& c) { return zpit5(c, 2004) && c.Year <= c.Limit("__MaxYearPIT36"); },
     [](TypeContext& c) { return zpit5(c, 2007); }},
    {"PIT-28", 22,
     [](TypeContext& c) { return c.Year >= 2004 && c.Method() != 1 && c.Year <= c.Limit("__MaxYearPIT28"); },
     [](TypeContext& c) { return c.Year >= 2007 && c.Method() != 1; }},
    {"PIT-RC", 505, pitRc, nullptr},
    {"PIT-RCN", 508, pitRc, nullptr},
    {"DSF-1", 59, dsf1, dsf1},
};

bool companyContext()
{
    return Ctx && Ctx->GetState() == TContext::Company;
}

} // namespace

// ---- e-filing status ----------------------------------------------------------------------------

TFCDEDeklaracja::TFCDEDeklaracja(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Status e-deklaracji"), 403,
                     [](int value, SQLInfo&) { return Condition(value); })
{
    m_nodes = statusTree();
    m_choices = statusChoices();
}

QTreeWidgetItem* TFCDEDeklaracja::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    TFCEntryValues::BuildCondition(node, value, info);
    // The groups nest: a node hands the walk to its grandparent, which adds its own condition
    // where it is a group of the tree.
    return NodeTwoUp(node);
}

QString TFCDEDeklaracja::Condition(int value)
{
    const QString status = QStringLiteral("coalesce(Status_KOD,0)");
    // A declaration sent to the JPK gateway reads that gateway's codes by their own meaning: its
    // 110 (the session expired) and 300 (a wrong reference number) are errors, its other 1xx and
    // 3xx in processing. Every other declaration reads the e-declaration gateway's codes.
    const QString jpk = QStringLiteral("ID in (select ID from KP_DEKLARACJA where BRAMKA = 'JPK')");
    const QString ed = QStringLiteral("ID not in (select ID from KP_DEKLARACJA where BRAMKA = 'JPK')");
    switch (value) {
    case 0:
        return status + QStringLiteral(" = 0");
    case 1:
        return status + QStringLiteral(" >= 100");
    case 199:
        return QStringLiteral("((%1 between 100 and 199 and %2) or (%1 in (110,300) and %3))").arg(status, ed, jpk);
    case 299:
        return status + QStringLiteral(" between 200 and 299");
    case 399:
        return QStringLiteral("((%1 between 300 and 399 and %2) or (%1 between 100 and 399 and %1 not in (110,300) "
                              "and %1 not between 200 and 299 and %3))")
            .arg(status, ed, jpk);
    case 499:
        return status + QStringLiteral(" between 400 and 499");
    case 950:
        return status + QStringLiteral(" between 950 and 960");
    // A declaration whose sending has no reference number yet (empty or none) failed in sending;
    // one with a number failed in fetching the official receipt.
    case 951:
        return status + QStringLiteral(" in (951,950) and coalesce(UID,'') = ''");
    case 952:
        return status + QStringLiteral(" in (951,950) and coalesce(UID,'') <> ''");
    // Sent: every reply of the gateway, and the paper statuses too.
    case 999:
        return status + QStringLiteral(" between 100 and 899");
    default:
        break;
    }
    const bool gateway = value == 100 || value == 101 || value == 102 || value == 198 || value == 200 ||
                         (value >= 300 && value <= 303) || (value >= 400 && value <= 425) ||
                         (value >= 440 && value <= 453) || (value >= 460 && value <= 467);
    // The nodes of single gateway codes carry the e-declaration gateway's labels.
    if (gateway)
        return status + QStringLiteral(" = ") + QString::number(value) + QStringLiteral(" and ") + ed;
    return value >= 900 && value <= 904 ? status + QStringLiteral(" = ") + QString::number(value) : QString();
}

// ---- paper status, mode, server, portal, state towards the office -------------------------------------

TFCDTDeklaracja::TFCDTDeklaracja(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Status deklaracji tradycyjnej"), 713, [](int value, SQLInfo&) {
          const bool known = value == 0 || value == 800 || value == 801 || value == 803 || value == 899;
          return known ? QStringLiteral("coalesce(Status_KOD,0) = ") + QString::number(value) : QString();
      })
{
    m_nodes = flatValues({{"Nie dotyczy", 0},
                          {"Robocze", 800},
                          {"Gotowa do zatwierdzenia", 801},
                          {"Zatwierdzona", 803},
                          {"Wysłana", 899}});
    m_choices = choiceValues({{"Nie dotyczy", 0},
                              {"Robocze", 800},
                              {"Gotowe do zatwierdzenia", 801},
                              {"Zatwierdzona", 803},
                              {"Wysłana", 899}});
}

TFTrybDeklaracji::TFTrybDeklaracji(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Tryb deklaracji"), 712, [](int value, SQLInfo&) {
          return fixedCondition(
              {{1, "Status_KOD in (0,800,801,803,899)"}, {2, "Status_KOD not in (0,800,801,803,899)"}},
              value);
      })
{
    m_nodes = flatValues({{"Tradycyjna", 1}, {"Elektroniczna", 2}});
}

TFCDEDSerwerDocelowy::TFCDEDSerwerDocelowy(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Serwer docelowy e-deklaracji"), 408, [](int value, SQLInfo&) {
          return fixedCondition({{1, "Serwer_ED = 'T'"}, {2, "Serwer_ED = 'P'"}}, value);
      })
{
    m_nodes = flatValues({{"Testowy", 1}, {"Ministerstwa Finansów (d. \"produkcyjny\")", 2}});
}

TFGotoweNaPortalKlienta::TFGotoweNaPortalKlienta(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Udostępnienie w Portalu Klienta"), 714,
                     [](int value, SQLInfo&) {
                         return fixedCondition(
                             {{1, "Status_KOD in (200,803,899,901,903,999) and coalesce(Wlasciwa,0) = 1"},
                              {2, "Status_KOD not in (200,803,899,901,903,999) or coalesce(Wlasciwa,0) = 0"}},
                             value);
                     })
{
    m_nodes = flatValues({{"Możliwe", 1}, {"Niemożliwe", 2}});
}

TFCStanWzgledemUS::TFCStanWzgledemUS(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Stan deklaracji"), 402, [](int value, SQLInfo&) {
          return fixedCondition({{0, "coalesce(WLASCIWA,0) = 0"}, {1, "coalesce(WLASCIWA,0) = 1"}}, value);
      })
{
    m_nodes = flatValues({{"Wszystkie", -1}, {"Do wysłania do US", 1}, {"Pozostałe", 0}});
}

// ---- planned sending day ----------------------------------------------------------------------------

TFCDTerminEDeklaracji::TFCDTerminEDeklaracji(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Gotowe, z terminem wysłania : "), 409,
                     [](int value, SQLInfo& info) { return Condition(value, QDate::currentDate(), info); })
{
    m_nodes = flatValues({{"Bez wskazanej daty", 0}, {"Zaległe ", 1}, {"Na dziś", 2}, {"Przyszłe", 3}});
    m_choices = choiceValues({{"Bez wskazanej daty", 0}, {"Zaległe", 1}, {"Na dziś", 2}, {"Przyszłe", 3}});
}

QString TFCDTerminEDeklaracji::Condition(int value, const QDate& today, SQLInfo& info)
{
    // The day is kept as ISO text; none is null, empty or the old "0".
    const QString planned = QStringLiteral("substr(DataPlanowegoWyslania,1,10)");
    const QString given = QStringLiteral("coalesce(DataPlanowegoWyslania,'') not in ('','0')");
    const QString ready = QStringLiteral(" and Status_KOD in (901,903)");
    const auto compared = [&](const char* op) {
        return given + QStringLiteral(" and ") + planned + QLatin1String(op) +
               info.Bind(today.toString(Qt::ISODate)) + ready;
    };
    switch (value) {
    case 0:
        return QStringLiteral("coalesce(DataPlanowegoWyslania,'') in ('','0')") + ready;
    case 1:
        return compared(" < ");
    case 2:
        return compared(" = ");
    case 3:
        return compared(" > ");
    default:
        return {};
    }
}

// ---- signature and signer -------------------------------------------------------------------------

TFCRodzajPodpisu::TFCRodzajPodpisu(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Rodzaj podpisu"), 726, [](int value, SQLInfo&) {
          // A declaration without a kind of signature is unsigned, as the lists show it.
          return fixedCondition({{0, "coalesce(RodzajPodpisu,'-') = '-'"},
                                 {1, "coalesce(RodzajPodpisu,'-') = 'K'"},
                                 {2, "coalesce(RodzajPodpisu,'-') = 'P'"}},
                                value);
      })
{
    m_nodes = flatValues({{"Brak podpisu", 0}, {"Kwalifikowany ", 1}, {"Przychodem", 2}});
    m_choices = choiceValues({{"Brak podpisu", 0}, {"Kwalifikowany", 1}, {"Przychodem", 2}});
}

TFCPodpisujacy::TFCPodpisujacy(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Osoba podpisująca"), 412, [](int value, SQLInfo& info) {
          return QStringLiteral("coalesce(ID_Podpisujacego,0) = ") + info.Bind(value);
      })
{
}

std::vector<TEntryFilterValue> TFCPodpisujacy::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    readTexRows(QStringLiteral("select 0 as ID, 'nie przypisano' as Nazwa union all select ID, Nazwa from "
                               "KP_UZYTKOWNIK where ID in (select distinct coalesce(ID_PODPISUJACEGO,0) from "
                               "KP_DEKLARACJA) order by ID"),
                [&nodes](Tex& row) {
                    nodes.push_back({row[1]->AsString(), row[0]->AsInteger(), -1});
                });
    return nodes;
}

// ---- the declaration's date -------------------------------------------------------------------------

TFCDEDataDeklaracji::TFCDEDataDeklaracji(TFilterHost* browser)
    : TFCData(browser, QStringLiteral("miesiac_rok"), QStringLiteral("Data"), 108)
{
}

void TFCDEDataDeklaracji::BuildConditionFromText(const QString& valueText, const QString& operatorSql,
                                                 SQLInfo& info)
{
    // The option is read at every condition: the configuration may have changed it meanwhile.
    m_column = ProgramOptions::FiltrPoDacieDo != 0
                   ? QStringLiteral(" case when coalesce(Data_do,'') = '' then Miesiac_rok else Data_do end ")
                   : QStringLiteral("miesiac_rok");
    TFCData::BuildConditionFromText(valueText, operatorSql, info);
}

// ---- the declaration types ------------------------------------------------------------------------

TFCDETypDeklaracji::TFCDETypDeklaracji(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Typ deklaracji lub dokumentu"), 401, templateTypeCondition)
{
}

std::vector<TEntryFilterValue> TFCDETypDeklaracji::Nodes()
{
    TypeContext context(Browser);
    std::vector<TEntryFilterValue> nodes;
    if (companyContext()) {
        for (const DeclarationType& type : kCompanyTypes) {
            if (!type.Tree(context)) continue;
            const bool cashSum = type.Type == 504 && context.CashBasis();
            nodes.push_back({QString::fromLatin1(type.Caption), cashSum ? 507 : type.Type, -1});
        }
        return nodes;
    }
    for (const DeclarationType& type : kPartnerTypes)
        if (type.Tree(context)) nodes.push_back({QString::fromLatin1(type.Caption), type.Type, -1});
    return nodes;
}

std::vector<std::pair<QString, int>> TFCDETypDeklaracji::Choices()
{
    TypeContext context(Browser);
    std::vector<std::pair<QString, int>> choices;
    if (!companyContext()) {
        for (const DeclarationType& type : kPartnerTypes)
            if (type.List && type.List(context))
                choices.emplace_back(QString::fromLatin1(type.Caption), type.Type);
        return choices;
    }
    std::vector<std::pair<QString, int>> others;
    for (const DeclarationType& type : kCompanyTypes)
        if (type.List && type.List(context))
            others.emplace_back(QString::fromLatin1(type.Caption), type.Type);
    for (const char* caption : kCompanyChoiceOrder) {
        const auto found = std::find_if(others.begin(), others.end(), [caption](const auto& choice) {
            return choice.first == QLatin1String(caption);
        });
        if (found == others.end()) continue;
        choices.push_back(*found);
        others.erase(found);
    }
    choices.insert(choices.end(), others.begin(), others.end());
    return choices;
}

// ---- the e-declarations' types and owners ----------------------------------------------------------------

TFCDETypEDeklaracji::TFCDETypEDeklaracji(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Typ e-deklaracji"), 404, templateTypeCondition)
{
    m_nodes = flatValues({{"VAT-UE", 10},
                          {"VAT-UEK", 13},
                          {"VAT-7(K)", 3},
                          {"VAT-27 ", 45},
                          {"VAT-27 Korekta", 46},
                          {"VAT-R", 15},
                          {"VAT-Z", 36},
                          {"PIT-11", 7},
                          {"PIT-40", 8},
                          {"PIT-4R", 21},
                          {"PIT-8AR", 25},
                          {"PIT-36L", 24},
                          {"PIT-36", 23},
                          {"PIT-28", 22},
                          {"DSF-1", 59},
                          {"NIP-3 (Udziałowca)", 19},
                          {"NIP-3 (Pracownika)", 20},
                          {"NIP-3 (Firmy)", 18},
                          {"ZAP-3", 41}});
    m_choices = choiceValues({{"VAT-7(K)", 3},
                              {"VAT-27", 45},
                              {"VAT-27 K", 46},
                              {"VAT-UE", 10},
                              {"VAT-UEK", 13},
                              {"PIT-36L", 24},
                              {"PIT-36", 23},
                              {"DSF-1", 59},
                              {"VAT-R", 15},
                              {"VAT-Z", 36},
                              {"PIT-11", 7},
                              {"PIT-4R", 21},
                              {"PIT-8AR", 25},
                              {"PIT-28", 22},
                              {"NIP-3 (Udziałowca)", 19},
                              {"NIP-3 (Pracownika)", 20},
                              {"NIP-3 (Firmy)", 18},
                              {"PIT-40", 8},
                              {"ZAP-3", 41}});
}

TFCDUdzialowiecFirma::TFCDUdzialowiecFirma(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Udziałowcy/firmy"), 405,
                     [](int value, SQLInfo& info) -> QString {
                         // Partners' declarations are kept with -1 (as "Udziałowcy" below tests them); 0 is
                         // the same owner kind as older rows wrote it.
                         if (value == 0) return QStringLiteral("UdzialowiecFirma in (0,-1)");
                         return QStringLiteral("UdzialowiecFirma = ") + info.Bind(value);
                     })
{
    m_nodes = flatValues({{"Udziałowcy", 0}, {"Firmy", 1}});
    m_choices = choiceValues({{"Udzialowcy", 0}, {"Firmy", 1}});
}

TFCDUdzialowcy::TFCDUdzialowcy(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Udziałowcy"), 406, [](int value, SQLInfo& info) {
          return QStringLiteral("UdzialowiecFirma = -1 and ID_Udzialowca = ") + info.Bind(value);
      })
{
}

std::vector<TEntryFilterValue> TFCDUdzialowcy::Nodes()
{
    std::vector<TEntryFilterValue> nodes;
    readTexRows(
        QStringLiteral("select NAZWISKO || ' ' || IMIE_1 as Udzialowiec, ID from KP_UDZIALOWIEC order by "
                       "NAZWISKO, IMIE_1, ID"),
        [&nodes](Tex& row) {
            nodes.push_back({row[0]->AsString(), row[1]->AsInteger(), -1});
        });
    return nodes;
}

// ---- the declaration registers ------------------------------------------------------------------------

namespace {

// The side of the registers' owner: -1 with a partner open, 1 with a company.
QString registerSide()
{
    return QString::number(Ctx && Ctx->GetState() == TContext::Partner ? -1 : 1);
}

template <class Item> std::vector<Item> registerRows(const QString& sql)
{
    std::vector<Item> items;
    readTexRows(sql, [&items](Tex& row) {
        if constexpr (std::is_same_v<Item, TEntryFilterValue>)
            items.push_back({row[1]->AsString(), row[0]->AsInteger(), -1});
        else
            items.emplace_back(row[1]->AsString(), row[0]->AsInteger());
    });
    return items;
}

} // namespace

TFCTypEwidencji::TFCTypEwidencji(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Typ ewidencji"), 727, [](int value, SQLInfo& info) {
          return QStringLiteral("IDTypuEwidencji = ") + info.Bind(value);
      })
{
}

std::vector<TEntryFilterValue> TFCTypEwidencji::Nodes()
{
    // A short name with "(M)" sorts as if it read "(Z)".
    return registerRows<TEntryFilterValue>(
        QStringLiteral("select ID, Skrot from KP_D_EWIDENCJA_TYPY where UdzialowiecProgramFirma = ") +
        registerSide() + QStringLiteral(" order by replace(Skrot, '(M)', '(Z)') collate POLISH, ID"));
}

std::vector<std::pair<QString, int>> TFCTypEwidencji::Choices()
{
    return registerRows<std::pair<QString, int>>(
        QStringLiteral("select ID, Opis from KP_D_EWIDENCJA_TYPY order by Opis, ID"));
}

TFCEwidencjaDeklaracji::TFCEwidencjaDeklaracji(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Typ deklaracji"), 722, [](int value, SQLInfo& info) {
          return QStringLiteral("IDTypuEwidencji in (select IDTypuEwidencji from KP_D_EWIDENCJA_POWIAZANIA where "
                                "IDTypuDeklaracji = ") +
                 info.Bind(value) + u')';
      })
{
}

std::vector<TEntryFilterValue> TFCEwidencjaDeklaracji::Nodes()
{
    return registerRows<TEntryFilterValue>(
        QStringLiteral("select distinct T.TYP, T.NAZWA from KP_TYP_DEKLARACJI T join KP_D_EWIDENCJA_POWIAZANIA P on "
                       "T.TYP = P.IDTypuDeklaracji join KP_D_EWIDENCJA_TYPY ET on ET.ID = P.IDTypuEwidencji where "
                       "ET.UdzialowiecProgramFirma = ") +
        registerSide() + QStringLiteral(" order by T.NAZWA, T.TYP"));
}

std::vector<std::pair<QString, int>> TFCEwidencjaDeklaracji::Choices()
{
    return registerRows<std::pair<QString, int>>(
        QStringLiteral("select distinct T.TYP, T.NAZWA from KP_TYP_DEKLARACJI T join KP_D_EWIDENCJA_POWIAZANIA P on "
                       "T.TYP = P.IDTypuDeklaracji order by T.NAZWA, T.TYP"));
}

// ---- JPK readiness ------------------------------------------------------------------------------------

TFCSchematJPK::TFCSchematJPK(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Schemat JPK"), 730, [](int value, SQLInfo& info) {
          return QStringLiteral("KOD_SCHEMATU = ") + info.Bind(value);
      })
{
}

std::vector<TEntryFilterValue> TFCSchematJPK::Nodes()
{
    if (MiesiacAktualny.Rok < 2026) return flatValues({{"JPK_VAT", 5}, {"JPK_V7", 8}});
    return flatValues({{"JPK_VAT", 5}, {"JPK_V7", 8}, {"JPK_EWP", 0}, {"JPK_PKPIR", 4}, {"JPK_ST", 9}});
}

TFCStanGotowosciJPK::TFCStanGotowosciJPK(TFilterHost* browser)
    : TFCEntryValues(browser, QStringLiteral("Stan"), 723, [](int value, SQLInfo& info) -> QString {
          const int ready = (value & 0xF0) >> 4;
          const int state = value & 0x0F;
          if (ready == 1) return QStringLiteral("coalesce(STAN,0) = 1");
          return QStringLiteral("coalesce(STAN,0) = ") + info.Bind(ready) +
                 QStringLiteral(" and coalesce(STAN_JPK,0) = ") + info.Bind(state);
      })
{
    m_nodes = flatValues({{"Gotowy do wysłania", 16},
                          {"Niegotowy do wysłania", 0},
                          {"Do ponownej weryfikacji", 3},
                          {"Zweryfikowany", 4},
                          {"Wysłany", 10},
                          {"Odebrane UPO", 11}});
}
