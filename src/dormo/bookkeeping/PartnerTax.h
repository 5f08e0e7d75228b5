#pragma once
// The tax and social-insurance parameters of the current partner (TAktualnyUdzialowiec::ID) in
// the current month (MiesiacAktualny). Each call asks the database anew; only the quarterly
// advances keep their last answer, which the context switch forgets when another partner comes.

#include <QString>

struct TPodatkiUdzialowca
{
    // The code of settling social insurance; 0 when the partner's contributions are not settled.
    static int GetSposobRozliczaniaZUS();
    // The current year's flat-rate method switched to general rules (2022).
    static bool GetRC_XS();
    // General rules with the yearly settlement switched to the scale.
    static bool GetXL_XS();
    // The income-tax method of the current year: 0 none, 1 general rules, 2 flat rate (a 2022
    // flat rate switched to general rules counts as 1 from July).
    static int GetSposobRozliczaniaPodatku();
    // The same for any partner and month.
    static int SposobRozliczaniaPodatku(int partnerId, int year, int month);
    // Non-zero: linear income tax in the current year.
    static int GetCzyLiniowy();
    // Quarterly income-tax advances in the current month; without an answer the previous one.
    static bool GetCzyPITKwartalny();
    // NIP or PESEL as the partner is identified, and which of the two; "Brak" without the partner.
    static QString GetNIPLubPESEL();
    static QString GetTypNIPLubPESEL();
    // Forgets the last answer of the quarterly advances (another partner is entered).
    static void Zapomnij();

    static inline bool CzyPITKwartalny = false;
};
