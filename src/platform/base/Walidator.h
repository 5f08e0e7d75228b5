#pragma once
// Checks of Polish identification numbers and of e-mail addresses, and random valid numbers
// for sample data. Blanks and dashes inside a number are ignored; an empty text is not valid.

#include <QDate>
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
        // The birth date the number encodes; an invalid date for a number that is not valid.
        static QDate GetBirthday(const QString& text);
        // The number of a person born on the date with the four serial digits (the last of them
        // tells the sex) and its check digit; empty for a date outside 1800-2299 or a serial
        // that is not four digits.
        static QString Make(const QDate& born, const QString& serial);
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
        // The digits grouped for reading: the two check digits, then groups of four.
        static QString ToFormatted(const QString& text);
        // The two check digits that make the 24 digits after them a valid number.
        static QString CheckDigits(const QString& rest24);
    };

    // An address of the form name@domain.tld, without blanks.
    struct EMail
    {
        static bool IsValid(const QString& text);
    };

    // The text without blanks and dashes.
    static QString Digits(const QString& text);

    // Only the digits of the text, in their order.
    static QString DigitOnly(const QString& text);

    // Tax micro-account: a valid account number of the form CC 10100071 222 T IIIIIIIIIIII: the
    // central bank's branch, the constant 222, the identifier's kind T (1 PESEL, 2 NIP) and the
    // identifier padded on the right with zeros to twelve digits.
    struct NMRB
    {
        enum Kind { None = 0, Pesel = 1, Nip = 2 };
        static bool IsValid(const QString& text);
        // The micro-account of a valid NIP or PESEL; empty for anything else.
        static QString Make(const QString& identifier);
        // The identifier encoded in a valid micro-account; empty otherwise.
        static QString Identifier(const QString& text);
        static Kind Type(const QString& text);
        static QString TypeStr(Kind kind);
    };
};
