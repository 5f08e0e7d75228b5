#pragma once
// Checks of Polish identification numbers and of e-mail addresses, and random valid numbers
// for sample data. Blanks and dashes inside a number are ignored; an empty text is not valid.

#include <QString>

struct TWalidator
{
    // Tax number: ten digits, the last a weighted check digit.
    struct NIP
    {
        static bool IsValid(const QString& text);
        static QString Random();
    };

    // Personal number: eleven digits, the date of birth (month shifted by the century), a
    // serial number whose last digit tells the sex, and a check digit.
    struct PESEL
    {
        static bool IsValid(const QString& text);
        // 1 man, 2 woman; 0 for a number that is not valid.
        static int GetSex(const QString& text);
        // A valid number of a person born between 1950 and 2004; sex 1 man, 2 woman, any other
        // value either.
        static QString Random(int sex = 0);
    };

    // Statistical number: nine digits, or fourteen for a local unit (whose first nine are a
    // valid number themselves), the last a weighted check digit.
    struct REGON
    {
        static bool IsValid(const QString& text);
        // Fourteen digits when length is 14, nine for any other value.
        static QString Random(int length = 9);
    };

    // Bank account number: 26 digits (optionally preceded by "PL") whose international check
    // (modulo 97) holds.
    struct NRB
    {
        static bool IsValid(const QString& text);
    };

    // An address of the form name@domain.tld, without blanks.
    struct EMail
    {
        static bool IsValid(const QString& text);
    };

    // The text without blanks and dashes.
    static QString Digits(const QString& text);
};
