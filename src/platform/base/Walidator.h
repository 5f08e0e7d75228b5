#pragma once
// Checks of Polish identification numbers and of e-mail addresses, and random valid numbers
// for sample data. Blanks and dashes inside a number are ignored; an empty text is not valid.

#include <QDate>
#include <QList>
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
    // KSeF, the national e-invoice system: the numbers it gives invoices and the receipts (UPO) of
    // their sending.
    struct KSeF
    {
        struct ID
        {
            // "NIP-YYYYMMDD-XXXXXXXXXXXX-CC": a ten-digit NIP, a real date, twelve upper-case
            // hexadecimal digits and their check CC (CRC-8 of the 32 characters before it, two
            // upper-case hexadecimal digits); or the older 36-character form
            // "NIP-YYYYMMDD-XXXXXX-XXXXXX-XX", which had no check of that kind.
            static bool IsValid(const QString& text);
            // The two check characters of the first 32 characters of a number.
            static QString Check(const QString& first32);
        };

        struct UPO
        {
            // A system that issues receipts, with the address of a receipt: its pattern holds
            // "{ref}" where the reference stands. Receipts of a downloadable system are fetched by
            // the program; those of the others are opened in the browser.
            struct System
            {
                int Code = 0;
                QString Name;
                QString Pattern;
                bool Downloadable = false;
            };
            // The systems the addresses are judged by (the configured ones); until they are set,
            // system 1, the public KSeF, alone.
            static void SetSystems(const QList<System>& systems);
            static QList<System> Systems();
            static System DefaultSystem();

            struct Ref
            {
                // "YYYYMMDD-SS-XXXXXXXXXX-XXXXXXXXXX-XX": a real date, two capitals, then
                // upper-case hexadecimal groups.
                static bool IsValid(const QString& text);
            };

            struct URL
            {
                // An https address with a host that holds a valid reference: where a system's
                // pattern puts it, or as its last path segment.
                static bool IsValid(const QString& text);
                // The reference the address holds; empty when the address is not valid.
                static QString GetRef(const QString& text);
                // The code of the system whose pattern the address follows; 0 for none.
                static int GetSystem(const QString& text);
                // The address of a reference in a system; empty for an unknown system, a system
                // without an address or a reference that is not valid.
                static QString Make(int system, const QString& ref);
            };
        };
    };
};
