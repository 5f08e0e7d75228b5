#include "platform/db/PolishCollation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <QCollator>
#include <QLocale>

namespace dormo::db {

namespace {

const QCollator& polishCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

// The characters compared without the collator: printable ASCII, the Polish letters and common
// punctuation of Latin-1 and of the general punctuation block (typographic quotes, dashes). Each
// has one weight of its own in the collator's order, shared only with the characters the
// collator takes for equal to it (the other case of a letter), and differs from every other one
// at the first level, so that texts of them compare as their weights do, one character after
// another. Zero: not known here, the collator decides.
constexpr char32_t kLatinLimit = 0x180;
constexpr char32_t kPunctuationFirst = 0x2000;
constexpr char32_t kPunctuationLimit = 0x2070;
constexpr size_t kWeightedCount = kLatinLimit + (kPunctuationLimit - kPunctuationFirst);
using PolishWeights = std::array<std::uint16_t, kWeightedCount>;

// The place of a character in the table, or kWeightedCount for one outside it.
constexpr size_t weightIndex(char32_t c)
{
    if (c < kLatinLimit)
        return c;
    if (c >= kPunctuationFirst && c < kPunctuationLimit)
        return kLatinLimit + (c - kPunctuationFirst);
    return kWeightedCount;
}

// The weights are taken from the collator itself, so the two ways of comparing give one order.
PolishWeights makePolishWeights()
{
    const QCollator& collator = polishCollator();
    struct KeyedChar
    {
        char16_t c;
        QCollatorSortKey key;
        bool probed; // outside the letters always weighted: kept only when it passes the probe
    };
    std::vector<KeyedChar> chars;
    const QCollatorSortKey nothing = collator.sortKey(QString());
    const auto add = [&](char16_t c, bool probed) {
        QCollatorSortKey key = collator.sortKey(QString(QChar(c)));
        // A character the collator ignores would not have a weight of its own.
        if (key.compare(nothing) != 0)
            chars.push_back({c, std::move(key), probed});
    };
    for (char16_t c = 0x20; c < 0x7f; ++c)
        add(c, false);
    for (char16_t c : std::u16string_view(u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"))
        add(c, false);
    // Punctuation met in names and titles: « » § ° × ÷, dashes, typographic quotes, bullets. (Not
    // the middle dot: after an l the collator reads the two as one letter.)
    for (char16_t c : std::u16string_view(u"\u00a1\u00a7\u00ab\u00b0\u00b6\u00bb\u00bf\u00d7\u00f7"))
        add(c, true);
    for (char16_t c = 0x2010; c < 0x2025; ++c)
        add(c, true);
    for (char16_t c : std::u16string_view(u"\u2030\u2032\u2033\u2039\u203a"))
        add(c, true);
    // Each character's sort key is made once; comparing keys orders them as the collator does,
    // without asking it again for every pair the sort looks at.
    std::stable_sort(chars.begin(), chars.end(),
                     [](const KeyedChar& a, const KeyedChar& b) { return a.key.compare(b.key) < 0; });
    // A character that differs from its neighbour only by an accent, or that the collator reads
    // as two letters, would not compare as one weight: "x" + "z" then comes after "y" + " " although
    // x comes before y. Such a probed character is left to the collator.
    std::vector<bool> left(chars.size(), false);
    const auto firstLevelApart = [&](const KeyedChar& x, const KeyedChar& y) {
        return collator.compare(QString(QChar(x.c)) + QLatin1Char('z'), QString(QChar(y.c)) + QLatin1Char(' ')) < 0;
    };
    for (size_t i = 0; i + 1 < chars.size(); ++i) {
        if (chars[i].key.compare(chars[i + 1].key) == 0 ? chars[i].probed != chars[i + 1].probed
                                                          : !firstLevelApart(chars[i], chars[i + 1])) {
            left[i] = left[i] || chars[i].probed;
            left[i + 1] = left[i + 1] || chars[i + 1].probed;
        }
    }
    PolishWeights weights{};
    std::uint16_t weight = 0;
    const KeyedChar* previous = nullptr;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (left[i])
            continue;
        if (!previous || previous->key.compare(chars[i].key) != 0)
            ++weight;
        weights[weightIndex(chars[i].c)] = weight;
        previous = &chars[i];
    }
    return weights;
}

[[gnu::always_inline]] inline const PolishWeights& polishWeights()
{
    static const PolishWeights weights = makePolishWeights();
    return weights;
}

// Decodes the character at pos (well-formed UTF-8 of up to three bytes only, which covers every
// weighted character); returns its weight and moves pos past it, or 0 for anything else.
[[gnu::always_inline]] inline std::uint16_t nextPolishWeight(const PolishWeights& weights, std::string_view s, size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return weights[b0];
    }
    if ((b0 & 0xe0) == 0xc0) {
        if (pos + 1 >= s.size())
            return 0;
        const auto b1 = static_cast<unsigned char>(s[pos + 1]);
        if ((b1 & 0xc0) != 0x80)
            return 0;
        const char32_t c = (char32_t(b0 & 0x1f) << 6) | (b1 & 0x3f);
        if (c < 0x80 || c >= kLatinLimit)
            return 0;
        pos += 2;
        return weights[c];
    }
    if (b0 != 0xe2 || pos + 2 >= s.size()) // U+2000 to U+2FFF
        return 0;
    const auto b1 = static_cast<unsigned char>(s[pos + 1]);
    const auto b2 = static_cast<unsigned char>(s[pos + 2]);
    if ((b1 & 0xc0) != 0x80 || (b2 & 0xc0) != 0x80)
        return 0;
    const char32_t c = 0x2000 | (char32_t(b1 & 0x3f) << 6) | (b2 & 0x3f);
    const size_t index = weightIndex(c);
    if (index == kWeightedCount)
        return 0;
    pos += 3;
    return weights[index];
}

// Whether the character at pos is one of the weighted ones (so it cannot combine with the
// character before it), or there is none.
[[gnu::always_inline]] inline bool endsCleanly(const PolishWeights& weights, std::string_view s, size_t pos)
{
    return pos >= s.size() || nextPolishWeight(weights, s, pos) != 0;
}

// The length of the bytes both texts begin with, a machine word at a time.
[[gnu::always_inline]] inline size_t commonPrefix(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    size_t k = 0;
    while (k + sizeof(std::uint64_t) <= n) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + k, sizeof x);
        std::memcpy(&y, b.data() + k, sizeof y);
        if (x != y)
            break;
        k += sizeof x;
    }
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}

int sign(int value) { return (value > 0) - (value < 0); }

int comparePolishDecoded(std::string_view a, std::string_view b)
{
    return ComparePolishText(QString::fromUtf8(a.data(), qsizetype(a.size())),
                             QString::fromUtf8(b.data(), qsizetype(b.size())));
}

} // namespace

int ComparePolishText(const QString& a, const QString& b)
{
    const int r = polishCollator().compare(a, b);
    if (r != 0)
        return sign(r);
    return sign(a.compare(b)); // equal for the collator: keep a stable, total order
}

int ComparePolishUtf8(std::string_view a, std::string_view b)
{
    // The characters both texts begin with give both the same weights, unless a sequence the
    // collator reads as one (a contraction, a letter with its combining mark) runs from them into
    // where the texts part. Every such sequence whose later characters the table knows begins
    // with a character it does not know (U+FDD1 before a digit, a letter or a quote); one that
    // begins with a character of the table (l and the middle dot) goes on with one the table does
    // not know, which hands the pair to the collator below. So the shared beginning counts only
    // through its last character: when the table knows it, no sequence crosses into the rest.
    size_t shared = commonPrefix(a, b);
    if (shared == a.size() && shared == b.size())
        return 0;
    // The table is made at the first comparison of texts that differ (a row looked up by an
    // equal key never needs it).
    const PolishWeights& weights = polishWeights();
    const std::string_view longer = shared < a.size() ? a : b;
    while (shared > 0 && (static_cast<unsigned char>(longer[shared]) & 0xc0) == 0x80)
        --shared;
    size_t i = shared;
    if (shared > 0) {
        // The last shared character: back over at most two continuation bytes to its first byte.
        size_t last = shared - 1;
        while (last > 0 && shared - last < 3 && (static_cast<unsigned char>(a[last]) & 0xc0) == 0x80)
            --last;
        if (nextPolishWeight(weights, a, last) == 0 || last != shared)
            return comparePolishDecoded(a, b);
    }
    size_t j = i;
    while (i < a.size() && j < b.size()) {
        const std::uint16_t wa = nextPolishWeight(weights, a, i);
        const std::uint16_t wb = nextPolishWeight(weights, b, j);
        if (wa == 0 || wb == 0)
            return comparePolishDecoded(a, b); // a character the table does not know
        if (wa != wb) {
            // Decided here, unless what follows is a combining mark that changes the letter.
            if (endsCleanly(weights, a, i) && endsCleanly(weights, b, j))
                return wa < wb ? -1 : 1;
            return comparePolishDecoded(a, b);
        }
    }
    if (i >= a.size() && j >= b.size()) {
        // Equal but for case: by the characters' codes, which is the order of the UTF-8 bytes.
        const int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
        return r != 0 ? sign(r) : sign(int(a.size() > b.size()) - int(a.size() < b.size()));
    }
    // One text is where the other begins: the shorter comes first.
    if (i >= a.size() && endsCleanly(weights, b, j))
        return -1;
    if (j >= b.size() && endsCleanly(weights, a, i))
        return 1;
    return comparePolishDecoded(a, b);
}

} // namespace dormo::db
