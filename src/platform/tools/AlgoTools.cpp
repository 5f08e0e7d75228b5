#include "platform/tools/AlgoTools.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/vcl/Exception.h"

namespace {

__extension__ typedef __int128 Int128;

// A decimal number: mantissa × 10^exponent.
struct Decimal
{
    qint64 mantissa = 0;
    int exponent = 0;
};

// The double read to 15 significant digits, trailing zeros moved into the exponent. Fifteen
// digits are what a double always holds exactly, so the last bits of binary noise drop out.
Decimal ToDecimal(double value)
{
    char text[64];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    Decimal d;
    bool negative = false;
    const char* p = text;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    for (; p < end.ptr && *p != 'e'; ++p)
        if (*p != '.') d.mantissa = d.mantissa * 10 + (*p - '0');
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end.ptr, exponent);
    d.exponent = exponent - 14;
    if (negative) d.mantissa = -d.mantissa;
    while (d.mantissa != 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    return d;
}

Int128 Pow10(int n)
{
    Int128 result = 1;
    while (n-- > 0)
        result *= 10;
    return result;
}

// The double nearest to digits × 10^exponent.
double FromDecimal(Int128 digits, int exponent)
{
    // Written from the end: sign, at most 39 digits, "e" and the exponent fit in 64 characters,
    // and rounding money runs on every amount of a recomputed year (no allocation here).
    char text[64];
    char* const end = text + sizeof text;
    char* begin = end - 16; // room for "e" and the exponent
    const bool negative = digits < 0;
    for (Int128 rest = negative ? -digits : digits; rest > 0; rest /= 10)
        *--begin = char('0' + int(rest % 10));
    if (negative) *--begin = '-';
    char* last = end - 16;
    *last++ = 'e';
    last = std::to_chars(last, end, exponent).ptr;
    double value = 0;
    std::from_chars(begin, last, value);
    return value;
}

QString Padded(qint64 value, qsizetype width)
{
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

double TAlgoTools::Round(double value, double step)
{
    if (!std::isfinite(value) || !std::isfinite(step) || step <= 0) return value;
    // Callers round many values to one step (0.01 mostly): its decimal form is kept.
    thread_local double lastStep = 0;
    thread_local Decimal lastStepDecimal;
    if (step != lastStep) {
        lastStepDecimal = ToDecimal(step);
        lastStep = step;
    }
    const Decimal s = lastStepDecimal;
    // Most amounts rounded are none (an entry's columns of rates it does not use): a zero gives
    // what the division below gives it, without being written out in decimal first.
    if (value == 0) {
        static const int zeroExponent = ToDecimal(0.0).exponent;
        return zeroExponent - s.exponent > 20 ? value : 0.0;
    }
    const Decimal v = ToDecimal(value);
    // value / step = v.mantissa × 10^shift / s.mantissa, computed exactly in integers.
    const int shift = v.exponent - s.exponent;
    // Past 20 digits the quotient is beyond what a double resolves: already a multiple, or 0.
    if (shift > 20) return value;
    if (shift < -20) return 0.0;
    const Int128 numerator = Int128(v.mantissa) * Pow10(std::max(shift, 0));
    const Int128 denominator = Int128(s.mantissa) * Pow10(std::max(-shift, 0));
    Int128 quotient = numerator / denominator;
    const Int128 remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator) quotient += numerator < 0 ? -1 : 1;
    if (quotient == 0) return 0.0;
    return FromDecimal(quotient * s.mantissa, s.exponent);
}

bool TAlgoTools::GetBit(int value, int bit)
{
    return bit >= 0 && bit < 32 && ((unsigned(value) >> bit) & 1u) != 0;
}

int TAlgoTools::SetBit(int value, int bit)
{
    if (bit < 0 || bit >= 32) return value;
    return int(unsigned(value) | (1u << bit));
}

QString TAlgoTools::RemoveIllegalCharacters(const QString& text)
{
    static const QString kIllegal = QStringLiteral("\\/:*?\"<>|");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !kIllegal.contains(c)) result += c;
    return result.trimmed();
}

QString TAlgoTools::CreateValidFileName(const QString& text)
{
    return RemoveIllegalCharacters(text);
}

QString TAlgoTools::MakeDocumentNumber(const QString& pattern, int month, int year, int number)
{
    if (!pattern.contains(u'#')) return {};
    QString result;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == u'#') {
            result += Padded(number, run);
        } else if (c == u'@') {
            result += Padded(month, run);
        } else if (c == u'$') {
            const QString digits = Padded(year, std::max<qsizetype>(run, 4));
            result += digits.right(run);
        } else {
            result += pattern.mid(i, run);
        }
        i += run;
    }
    return result;
}

QString TAlgoTools::GetPred(int kind)
{
    switch (kind) {
    case -1: return QStringLiteral("LP");
    case -2: return QStringLiteral("UZ");
    case -7: return QStringLiteral("ZF");
    case -8: return QStringLiteral("PF");
    case -9: return QStringLiteral("NK");
    case -10: return QStringLiteral("SV");
    // The types of the shared internal-document sources.
    case 1: return QStringLiteral("RE");
    case 2: return QStringLiteral("ZE");
    case 3: return QStringLiteral("AM");
    case 4: return QStringLiteral("SK");
    case 5: return QStringLiteral("SP");
    case 6: return QStringLiteral("WK");
    case 10: return QStringLiteral("KK");
    case 11: return QStringLiteral("KR");
    case 12: return QStringLiteral("RD");
    case 13: return QStringLiteral("RU");
    case 14: return QStringLiteral("PP");
    default: return {};
    }
}

TInClause TAlgoTools::MakeInClause(const QVariantList& values, const QString& prefix)
{
    TInClause clause;
    if (values.isEmpty()) {
        clause.Sql = QStringLiteral("NULL");
        return clause;
    }
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString name = prefix + QString::number(i);
        names << u':' + name;
        clause.Params.append({name, values[i]});
    }
    clause.Sql = names.join(u',');
    return clause;
}

QString TAlgoTools::FloatToDotStr(double value)
{
    if (!std::isfinite(value)) throw EConvertError(QStringLiteral("Wartość nie jest liczbą skończoną"));
    if (value == 0) return QStringLiteral("0");
    char text[400];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, end.ptr - text);
}
