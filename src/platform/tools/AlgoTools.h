#pragma once
// The tools library's small algorithms: rounding of amounts, bit sets, file names, document
// numbers from a template and IN lists.

#include <utility>

#include <QList>
#include <QString>
#include <QVariant>

// An IN list whose values travel as bound parameters: Sql goes between the parentheses of
// "in (...)", Params are the names and values to bind.
struct TInClause
{
    QString Sql;
    QList<std::pair<QString, QVariant>> Params;
};

class TAlgoTools
{
public:
    // The value rounded to a multiple of step (0.01, 0.0001, 1, 0.05, 1000 ...), half away from
    // zero on the decimal value: 1.005 gives 1.01 and -1.005 gives -1.01. The value is first
    // read to 15 significant digits, so the noise of binary arithmetic never decides a cent
    // (0.1 + 0.2 rounds as 0.3); the result is the double nearest to the decimal result. A step
    // that is not positive, or a value that is not finite, returns the value unchanged.
    static double Round(double value, double step);

    // Bits numbered from 0 (bit 2 is the value 4). Bits outside 0 to 31 are never set.
    static bool GetBit(int value, int bit);
    [[nodiscard]] static int SetBit(int value, int bit);

    // The text without the characters that file names may not hold (\ / : * ? " < > | and
    // control characters), blanks at both ends dropped.
    static QString RemoveIllegalCharacters(const QString& text);
    static QString CreateValidFileName(const QString& text);

    // A number from a template: a run of '#' is the number, a run of '@' the month, both padded
    // with zeros on the left to the run's length (a longer number is written whole, never cut);
    // "$$" is the year in two digits and "$$$$" in four (a run of n dollars: the last n digits
    // of the year); any other character stands for itself. A template without '#' cannot number
    // documents and gives the empty text. MakeDocumentNumber("LP #/$$$$", 0, 2024, 5) = "LP 5/2024".
    static QString MakeDocumentNumber(const QString& pattern, int month, int year, int number);

    // The column prefix of a numbered document kind's settings: -1 "LP" payroll lists, -2 "UZ"
    // civil-law contracts, -7 "ZF" sales statements, -8 "PF" their invoices, -9 "NK" corrective
    // notes, -10 "SV" VAT-status verifications; and of an internal-document source's type: 1 "RE",
    // 2 "ZE", 3 "AM", 4 "SK", 5 "SP", 6 "WK", 10 "KK", 11 "KR", 12 "RD", 13 "RU", 14 "PP". Any
    // other value (0, a company's own source) has none (the empty text).
    static QString GetPred(int kind);

    // The values as parameters :<prefix>0, :<prefix>1 ... for an IN list; no values give "NULL",
    // which matches no row (an empty "in ()" is a syntax error).
    static TInClause MakeInClause(const QVariantList& values, const QString& prefix = QStringLiteral("in"));

    // The number with a dot as decimal separator, as few digits as give the same double back,
    // never an exponent: 1234.5, 0.1, 100000000000000000000. A value that is not finite cannot be
    // written and raises EConvertError.
    static QString FloatToDotStr(double value);
};
