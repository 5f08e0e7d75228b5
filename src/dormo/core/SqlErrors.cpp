#include "dormo/core/SqlErrors.h"

#include <array>
#include <utility>

#include <QRegularExpression>

namespace {

struct ConstraintText
{
    const char* lookFor;
    const char16_t* message;
};

// First match wins: the order decides when a message holds more than one of the texts.
constexpr std::array<ConstraintText, 31> kConstraintTexts = {{
    {"Cannot open database requested", u"Nie można otworzyć podanej bazy danych. Baza nie istnieje lub jest uszkodzona."},
    {"AK_URZAD_NAZWA_URZEDY", u"Istnieje już urząd skarbowy z taką nazwą!"},
    {"AK_KRAJE_NAZWA_KRAJE", u"Istnieje już kraj z taką nazwą!"},
    {"AK_BANKI_NUMER_BANKI", u"Istnieje już bank z takim numerem!"},
    {"FIRMA_NAZWA", u"Istnieje już firma z taką nazwą!"},
    {"KONTRAHENT_IDFIR_NAZWA", u"Istnieje już kontrahent z taką nazwą!"},
    {"AK_RACHURZ_IDURZ_NUME_RACHUNEK", u"Istnieje już rachunek z takim numerem!"},
    {"AK_RACHPRAC_IDPRAC_NR_RACHUNEK", u"Istnieje już rachunek z takim numerem!"},
    {"AK_RACHUNEKFIRMY_IDFI_RACHUNEK", u"Istnieje już rachunek z takim numerem!"},
    {"AK_RACHKONTR_IDKONTR__RACHUNEK", u"Istnieje już rachunek z takim numerem!"},
    {"AK_ADRESY_PRAC_IDPRAC_ADRESY_P", u"Istnieje już adres z taką datą!"},
    {"AK_KEY_NAZWA_KP_JEDNO", u"Istnieje już jednostka miary z taką nazwą!"},
    {"AK_RACHUNEKFIRMY_IDFI_KP_RACHU", u"Istnieje już rachunek z takim numerem!"},
    {"AK_PRACOWNIK_IDFIR_NR_PRACOWNI", u"Istnieje już pracownik z takim numerem ewidencyjnym!"},
    {"AK_PODST_ZUS_DATA_UDZIALOWIEC", u"Istnieje już wpis dotyczący tej daty i udziałowca!"},
    {"IX_KP_SWIADCZENIE_UDZIALOWCA_ID_DATA_OD", u"Istnieje już wpis dotyczący tej daty i udziałowca!"},
    {"IX_KP_PLATNIK_ZDROWOTNEGO", u"Istnieje już wpis dotyczący tej firmy i udziałowca!"},
    {"IX_KP_ST_WARTOSC", u"Istnieje już wpis dotyczący tego roku"},
    {"IX_KP_ST_PARAMETRY_AMORTYZACJI", u"Istnieje już wpis dla tej metody,miesiąca i tego środka trwałego"},
    {"IX_KP_KRST_KOD", u"Wprowadzona klasyfikacja juz istnieje.\nPopraw ją lub wpisz nową."},
    {"FK_KP_ADRES_REF_7034_URZEDY",
     u"Nie można usunąć tego Urzędu Skarbowego, gdyż jest on związany z co najmniej jednym adresem udziałowca"},
    {"FK_KP_UDZIA_REF_114_KP_UDZIA",
     u"Nie można usunąć tego Udziałowca, gdyż posiada lub posiadał w przeszłości udziały w przynajmniej jednej firmie."},
    {"FK_KP_DOWOD_REF_50298_KP_ZRODL", u"Nie można usunąć tego Źródła, gdyż istnieją dowody wewnętrzne do niego przypisane."},
    {"KEY_IDFIR_ROK", u"Współczynniki częściowego odliczenia VAT dla tego roku zostały już wprowadzone."},
    {"FK_KP_POZYC_REF_44153_PRACOWNI",
     u"Nie można usunąć Pracownika, gdyż istnieją listy płac lub umowy cywilno-prawne na których on występuje."},
    {"ConnectionWrite", u"Program utracił połączenie z serwerem. Zamknij aplikację i uruchom ponownie."},
    {"IX_KP_DNI_WOLNE", u"Ta data została już wprowadzona"},
    {"AK_KURSYWALUT_DATA_WA_KURSY_WA", u"Istnieje już kurs dla takiej waluty"},
    {"IX_FIRMA_BAZY_JPK_FIRMA_PRGKOD_NAZWA_SERWERA_NAZWA_BAZY_UNIQUE", u"Na liście istnieje już baza danych o tej nazwie"},
    {"CK_FIRMA_BAZY_JPK_NAZWA_BAZY_UPPER", u"Nazwa bazy powinna być napisana tylko dużymi literami"},
    {"CK_FIRMA_BAZY_JPK_NAZWA_SERWERA_UPPER", u"Nazwa serwera powinna być napisana tylko dużymi literami"},
}};

// Values a user typed that the database refuses, as the dialects word them on either engine.
bool translateTypedValue(QString& message)
{
    static const QRegularExpression notNull(QStringLiteral("Cannot insert the value NULL into column '([^']*)'"));
    if (const auto m = notNull.match(message); m.hasMatch()) {
        message = QStringLiteral("Nie podano wartości, której baza danych wymaga (pole %1).").arg(m.captured(1));
        return true;
    }
    if (message.contains(QLatin1String("Arithmetic overflow error"))) {
        message = QStringLiteral("Wprowadzona liczba jest za duża, aby można ją było zapisać w bazie danych.\n"
                                 "Kwota może mieć najwyżej 13 cyfr przed przecinkiem.");
        return true;
    }
    if (message.contains(QLatin1String("String or binary data would be truncated"))) {
        static const QRegularExpression length(QStringLiteral("character(?: varying)?\\((\\d+)\\)"));
        const auto m = length.match(message);
        message = QStringLiteral("Wprowadzony tekst jest za długi, aby można go było zapisać w bazie danych.");
        if (m.hasMatch())
            message += QStringLiteral(" Pole mieści najwyżej %1 znaków.").arg(m.captured(1));
        return true;
    }
    if (message.contains(QLatin1String("Conversion failed when converting date"))) {
        message = QStringLiteral("Wprowadzona data jest spoza zakresu, który można zapisać w bazie danych.");
        return true;
    }
    if (message.contains(QLatin1String("Divide by zero error"))) {
        message = QStringLiteral("Dzielenie przez zero: sprawdź wprowadzone wartości.");
        return true;
    }
    if (message.contains(QLatin1String("Error converting data type"))) {
        message = QStringLiteral("Wprowadzona wartość ma postać, której pole bazy danych nie przyjmuje.");
        return true;
    }
    static const QRegularExpression check(QStringLiteral("conflicted with the CHECK constraint \"([^\"]*)\""));
    if (const auto m = check.match(message); m.hasMatch()) {
        message = QStringLiteral("Wprowadzone dane nie spełniają warunku poprawności bazy danych (%1).").arg(m.captured(1));
        return true;
    }
    return false;
}

} // namespace

bool IsTimeoutMessage(const QString& message)
{
    return message.contains(QLatin1String("Timeout expired")) || message.contains(QLatin1String("Zajete")) ||
           message.contains(QStringLiteral("Upłynął limit"));
}

bool TranslateSqlMessage(QString& message)
{
    message.remove(QStringLiteral("[Microsoft][ODBC SQL Server Driver][SQL Server]"));
    if (message.contains(QLatin1String("[INFORMACJA]"))) {
        message.remove(QStringLiteral("[INFORMACJA]"));
        return true;
    }
    if (IsTimeoutMessage(message)) {
        message = QStringLiteral("Czas przeznaczony na wykonanie zapytania został przekroczony.\n"
                                 "Prawdopodobnie ten komputer i/lub serwer SQL są zbytnio obciążone aby je wykonać!\n"
                                 "Oryginalny komunikat [") +
                  message + QStringLiteral("].");
        return true;
    }
    for (const ConstraintText& row : kConstraintTexts) {
        if (message.contains(QLatin1String(row.lookFor))) {
            message = QString::fromUtf16(row.message);
            return true;
        }
    }
    return translateTypedValue(message);
}

bool TranslateSqlError(Exception& e)
{
    return TranslateSqlMessage(e.Message);
}
