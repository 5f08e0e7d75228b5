#include "database/procedures/LedgerTemplates.h"

#include "platform/db/SqlFunctions.h"

namespace dormo::database {

const std::vector<LedgerTemplate>& LedgerTemplates()
{
    static const std::vector<LedgerTemplate> templates{
        {1, "Rozporządzenie Ministra Finansów z dnia 26 sierpnia 2003 r. w sprawie prowadzenia podatkowej księgi "
            "przychodów i rozchodów (Dz.U. nr 152, poz. 1475), załącznik nr 1",
         "2003-08-26"},
        // The same template, kept in 2007 by a company that chose not to move to the new one.
        {4, "Rozporządzenie Ministra Finansów z dnia 26 sierpnia 2003 r. (Dz.U. nr 152, poz. 1475), wzór stosowany "
            "w 2007 r. przed zmianą",
         "2003-08-26"},
        {5, "Rozporządzenie Ministra Finansów z dnia 26 sierpnia 2003 r. (Dz.U. nr 152, poz. 1475) w brzmieniu "
            "obowiązującym od 15 marca 2007 r. (bez kolumny kosztów reprezentacji i reklamy)",
         "2007-03-15"},
        {7, "Rozporządzenie Ministra Finansów z dnia 31 marca 2016 r. zmieniające rozporządzenie w sprawie "
            "prowadzenia podatkowej księgi przychodów i rozchodów (kolumna kosztów działalności "
            "badawczo-rozwojowej), wzór utrzymany rozporządzeniem z dnia 23 grudnia 2019 r. (Dz.U. poz. 2544)",
         "2016-03-31"},
        {9, "Rozporządzenie Ministra Finansów i Gospodarki z dnia 6 września 2025 r. w sprawie prowadzenia "
            "podatkowej księgi przychodów i rozchodów (Dz.U. poz. 1299): 19 kolumn, numer KSeF w kolumnie 3, "
            "identyfikator podatkowy kontrahenta w kolumnie 5",
         "2025-09-06"},
    };
    return templates;
}

const std::vector<LedgerTemplateColumn>& LedgerTemplateColumns()
{
    static const char* const k7 = "Wartość sprzedanych towarów i usług";
    static const char* const k8 = "Pozostałe przychody";
    static const char* const k10 = "Zakup towarów handlowych i materiałów wg cen zakupu";
    static const char* const k11 = "Koszty uboczne zakupu";
    static const char* const k12 = "Koszty reprezentacji i reklamy w ograniczonych rozmiarach";
    static const char* const k13 = "Wynagrodzenia w gotówce i w naturze";
    static const char* const k14 = "Pozostałe wydatki";
    static const char* const k16 = "Kolumna wolna";
    static const char* const k17 = "Koszty działalności badawczo-rozwojowej";
    static const std::vector<LedgerTemplateColumn> columns{
        {1, 7, 7, k7},  {1, 8, 8, k8},  {1, 10, 10, k10}, {1, 11, 11, k11}, {1, 12, 12, k12},
        {1, 13, 13, k13}, {1, 14, 14, k14}, {1, 16, 16, k16},
        {4, 7, 7, k7},  {4, 8, 8, k8},  {4, 10, 10, k10}, {4, 11, 11, k11}, {4, 12, 12, k12},
        {4, 13, 13, k13}, {4, 14, 14, k14}, {4, 16, 16, k16},
        {5, 7, 7, k7},  {5, 8, 8, k8},  {5, 10, 10, k10}, {5, 11, 11, k11}, {5, 13, 12, k13},
        {5, 14, 13, k14}, {5, 16, 15, k16},
        {7, 7, 7, k7},  {7, 8, 8, k8},  {7, 10, 10, k10}, {7, 11, 11, k11}, {7, 13, 12, k13},
        {7, 14, 13, k14}, {7, 16, 15, k16}, {7, 17, 16, k17},
        {9, 7, 9, k7},  {9, 8, 10, k8}, {9, 10, 12, k10}, {9, 11, 13, k11}, {9, 13, 14, k13},
        {9, 14, 15, k14}, {9, 16, 17, k16}, {9, 17, 18, k17},
    };
    return columns;
}

int DefaultLedgerTemplateVersion(int year)
{
    if (year <= 2006)
        return 1;
    if (year <= 2015)
        return 5;
    if (year <= 2025)
        return 7;
    return 9;
}

int InYearColumn(int baseColumn, int version)
{
    for (const LedgerTemplateColumn& c : LedgerTemplateColumns())
        if (c.version == version && c.base == baseColumn)
            return c.inYear;
    return -1;
}

int BaseColumn(int inYearColumn, int version)
{
    for (const LedgerTemplateColumn& c : LedgerTemplateColumns())
        if (c.version == version && c.inYear == inYearColumn)
            return c.base;
    return -1;
}

namespace {

// "case kol when 7 then 9 ... else -1 end" of one template, for the server's copy of the function.
QString ledgerTemplateCase(int version, bool toInYear)
{
    QString text = QStringLiteral("case kol");
    for (const LedgerTemplateColumn& c : LedgerTemplateColumns())
        if (c.version == version)
            text += QStringLiteral(" when %1 then %2").arg(toInYear ? c.base : c.inYear).arg(toInYear ? c.inYear : c.base);
    return text + QStringLiteral(" else -1 end");
}

QString ledgerTemplateFunction(const QString& name, bool toInYear)
{
    return QStringLiteral("create or replace function %1(kol bigint, rok bigint) returns integer language sql "
                          "immutable as $$ select case when kol is null or rok is null then null "
                          "when rok <= 2006 then %2 when rok <= 2015 then %3 when rok <= 2025 then %4 else %5 end $$")
        .arg(name, ledgerTemplateCase(1, toInYear), ledgerTemplateCase(5, toInYear), ledgerTemplateCase(7, toInYear),
             ledgerTemplateCase(9, toInYear));
}

QVariant ledgerTemplateTranslate(const QVariantList& args, bool toInYear)
{
    if (args.size() < 2 || args[0].isNull() || args[1].isNull())
        return {};
    const int version = DefaultLedgerTemplateVersion(args[1].toInt());
    return toInYear ? InYearColumn(args[0].toInt(), version) : BaseColumn(args[0].toInt(), version);
}

} // namespace

void RegisterLedgerTemplateFunctions()
{
    db::RegisterSqlFunction({.name = QStringLiteral("KP_GetBit"),
                             .argumentCount = 2,
                             .body = [](const QVariantList& args) -> QVariant {
                                 if (args.size() < 2 || args[1].isNull())
                                     return {};
                                 const qint64 bit = args[1].toLongLong();
                                 if (bit < 0 || bit > 62)
                                     return 0;
                                 return int((args[0].toLongLong() >> bit) & 1);
                             },
                             .serverDefinition = QStringLiteral(
                                 "create or replace function KP_GetBit(v bigint, b bigint) returns integer "
                                 "language sql immutable as $$ select case when b is null then null "
                                 "when b < 0 or b > 62 then 0 else ((coalesce(v, 0) >> b::integer) & 1)::integer end $$")});
    db::RegisterSqlFunction({.name = QStringLiteral("KP_GetInYearCol"),
                             .argumentCount = 2,
                             .body = [](const QVariantList& args) { return ledgerTemplateTranslate(args, true); },
                             .serverDefinition = ledgerTemplateFunction(QStringLiteral("KP_GetInYearCol"), true)});
    db::RegisterSqlFunction({.name = QStringLiteral("KP_GetBaseCol"),
                             .argumentCount = 2,
                             .body = [](const QVariantList& args) { return ledgerTemplateTranslate(args, false); },
                             .serverDefinition = ledgerTemplateFunction(QStringLiteral("KP_GetBaseCol"), false)});
}

} // namespace dormo::database
