// Database errors rewritten into Polish messages.
#include <gtest/gtest.h>

#include "dormo/core/SqlErrors.h"
#include "support/QtPrinters.h"

namespace {

struct Case
{
    const char* name;
    QString raised;
    QString shown;
    bool recognised;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const QString kTimeoutHead = QStringLiteral("Czas przeznaczony na wykonanie zapytania został przekroczony.\n"
                                            "Prawdopodobnie ten komputer i/lub serwer SQL są zbytnio obciążone aby "
                                            "je wykonać!\nOryginalny komunikat [");

class TranslateSqlErrorCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(TranslateSqlErrorCases, RewritesTheMessage)
{
    const Case& c = GetParam();
    Exception e(c.raised);
    EXPECT_EQ(TranslateSqlError(e), c.recognised);
    EXPECT_EQ(e.Message, c.shown);
}

const QString kPrefix = QStringLiteral("[Microsoft][ODBC SQL Server Driver][SQL Server]");

INSTANTIATE_TEST_SUITE_P(
    Table, TranslateSqlErrorCases,
    ::testing::Values(
        Case{"DriverPrefixTwiceRemoved", kPrefix + QStringLiteral("abc ") + kPrefix + QStringLiteral("def"),
             QStringLiteral("abc def"), false},
        Case{"InformationMarkerWinsOverTimeout",
             QStringLiteral("[INFORMACJA]Timeout expired w procedurze"), QStringLiteral("Timeout expired w procedurze"),
             true},
        Case{"BusyInsideAText", QStringLiteral("Rekord Zajete przez innego"),
             kTimeoutHead + QStringLiteral("Rekord Zajete przez innego]."), true},
        Case{"TimeoutAfterPrefixRemoval", kPrefix + QStringLiteral("Timeout expired"),
             kTimeoutHead + QStringLiteral("Timeout expired]."), true},
        Case{"PolishTimeout", QStringLiteral("Upłynął limit czasu"), kTimeoutHead + QStringLiteral("Upłynął limit czasu]."),
             true},
        Case{"LowerCaseTimeoutIsNotRecognised", QStringLiteral("timeout expired"), QStringLiteral("timeout expired"),
             false},
        Case{"AccountRow13NotRow9",
             QStringLiteral("Violation of UNIQUE KEY constraint 'AK_RACHUNEKFIRMY_IDFI_KP_RACHU'."),
             QStringLiteral("Istnieje już rachunek z takim numerem!"), true},
        Case{"CountryName", QStringLiteral("Violation of UNIQUE KEY constraint 'AK_KRAJE_NAZWA_KRAJE'. Cannot insert"),
             QStringLiteral("Istnieje już kraj z taką nazwą!"), true},
        Case{"ConstraintInsideALongerName", QStringLiteral("constraint 'XKEY_IDFIR_ROKX'"),
             QStringLiteral("Współczynniki częściowego odliczenia VAT dla tego roku zostały już wprowadzone."), true},
        Case{"ForeignKeyOfPartner",
             QStringLiteral("The DELETE statement conflicted with the REFERENCE constraint \"FK_KP_UDZIA_REF_114_KP_UDZIA\"."),
             QStringLiteral("Nie można usunąć tego Udziałowca, gdyż posiada lub posiadał w przeszłości udziały w "
                            "przynajmniej jednej firmie."),
             true},
        Case{"FirstRowWinsForTwoTexts", QStringLiteral("Cannot open database requested FIRMA_NAZWA"),
             QStringLiteral("Nie można otworzyć podanej bazy danych. Baza nie istnieje lub jest uszkodzona."), true},
        Case{"LostConnection", QStringLiteral("[DBNETLIB]ConnectionWrite (send())."),
             QStringLiteral("Program utracił połączenie z serwerem. Zamknij aplikację i uruchom ponownie."), true},
        Case{"UnknownKeepsItsWording", QStringLiteral("no such table: X"), QStringLiteral("no such table: X"), false},
        Case{"Empty", QString(), QString(), false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
