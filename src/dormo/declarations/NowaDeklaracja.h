#pragma once
// What the declaration register may create in the current context: the rows of its chooser
// "Wybierz deklarację lub formularz" and the list of types a keypad shortcut may create, both
// decided by the context's values gathered once per command, and the checks made before a chosen
// type is created (the company's suspension, the type's right to compute).

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class TADOConnection;

// The values that decide the two lists; KontekstNowejDeklaracji reads them from the program's
// current context, a test may fill them itself.
struct TKontekstNowejDeklaracji
{
    bool Firma = false;            // company context; any other context takes the partner's lists
    bool TrybPracownikow = false;  // the register of the employees' declarations
    int Rok = 0;                   // Y: the year of the current accounting month
    QDate Dzien;                   // D: the first day of that month

    // The company.
    bool PlatnikVAT = false;
    bool KwartalnyVAT = false;
    int RodzajEwidencji = 0; // 1 ledger, 2 rental, 3 flat-rate register
    bool KoniecVAT = false;  // its VAT registration has an end date
    bool KwartalnyVATWJPK = false;
    bool WzorKPiR2017 = false;
    bool PITKasowy = false;
    int LiczbaUdzialowcow = 0;

    // The partner.
    int Metoda = 0; // M: 0 none, 1 general rules, 2 flat rate
    bool Liniowy = false;
    bool RC_XS = false;
    bool XL_XS = false;
    bool PITKwartalny = false;
    bool Najem = false;
    // The method the shortcut list goes by: the partner's method of the year is the flat rate.
    bool MetodaRyczaltowa = false;

    // The last years the forms are offered for.
    int MaxYearPIT11 = 0;
    int MaxYearPIT28 = 0;
    int MaxYearPIT36 = 0;
    int MaxYearPIT36L = 0;
    int MaxYearPIT40 = 0;
    int MaxYearDSF1 = 0;

    // Types the program has no form for (obslugiwana 0).
    QSet<int> BezFormularza;
};

// One row of the chooser: its caption, the type it creates and the text of its second column.
struct TPozycjaNowejDeklaracji
{
    int Typ = 0;
    QString Nazwa;
    QString Opis;
};

// The text shown beside, and instead of creating, a type the program has no form for.
inline const QString kBrakFormularza = QStringLiteral("Brak formularza w programie");

// The context of the current company or partner in the current accounting month; a failing read
// raises.
TKontekstNowejDeklaracji KontekstNowejDeklaracji(TADOConnection& connection, bool trybPracownikow);
// A year limit by its name ("__MaxYearPIT11" …); 0 when it is not kept.
int LimitRokuDeklaracji(TADOConnection& connection, const QString& nazwa);

// The chooser's rows in their order.
QList<TPozycjaNowejDeklaracji> PozycjeNowejDeklaracji(const TKontekstNowejDeklaracji& k);
// The types a keypad shortcut may create in the context.
QSet<int> TypyDlaSkrotow(const TKontekstNowejDeklaracji& k);

// The company is suspended for the whole month of the date, or for its whole quarter when
// quarterly is set: one of its suspensions covers the period.
bool KP_F_CzyFirmaZawieszonaWOkresie(TADOConnection& connection, int companyId, const QDate& date, bool quarterly);
// One of the company's suspensions covers the day.
bool CzyFirmaZawieszonaWDniu(TADOConnection& connection, int companyId, const QDate& date);
// The right needed to compute declarations of the type (its first template's UprOblicz); empty
// when it has no template.
QString PrawoObliczeniaTypu(TADOConnection& connection, int typ);
