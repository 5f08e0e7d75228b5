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

// The characters compared without the collator: printable ASCII and the Polish letters, all
// below U+0180. Each has one weight of its own in the collator's order, shared only with the
// characters the collator takes for equal to it (the other case of a letter). Zero: not known
// here, the collator decides.
constexpr char32_t kWeightedLimit = 0x180;
using PolishWeights = std::array<std::uint16_t, kWeightedLimit>;

// The weights are taken from the collator itself, so the two ways of comparing give one order.
PolishWeights makePolishWeights()
{
    const QCollator& collator = polishCollator();
    // Each character's sort key is made once; comparing keys orders them as the collator does,
    // without asking it again for every pair the sort looks at.
    struct KeyedChar
    {
        char16_t c;
        QCollatorSortKey key;
    };
    std::vector<KeyedChar> chars;
    const QCollatorSortKey nothing = collator.sortKey(QString());
    const auto add = [&](char16_t c) {
        QCollatorSortKey key = collator.sortKey(QString(QChar(c)));
        // A character the collator ignores would not have a weight of its own.
        if (key.compare(nothing) != 0)
            chars.push_back({c, std::move(key)});
    };
    for (char16_t c = 0x20; c < 0x7f; ++c)
        add(c);
    for (char16_t c : std::u16string_view(u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"))
        add(c);
    std::stable_sort(chars.begin(), chars.end(),
                     [](const KeyedChar& a, const KeyedChar& b) { return a.key.compare(b.key) < 0; });
    PolishWeights weights{};
    std::uint16_t weight = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i == 0 || chars[i - 1].key.compare(chars[i].key) != 0)
            ++weight;
        weights[chars[i].c] = weight;
    }
    return weights;
}

const PolishWeights& polishWeights()
{
    static const PolishWeights weights = makePolishWeights();
    return weights;
}

// Decodes the character at pos (well-formed UTF-8 of up to two bytes only, which covers every
// weighted character); returns its weight and moves pos past it, or 0 for anything else.
inline std::uint16_t nextPolishWeight(const PolishWeights& weights, std::string_view s, size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return weights[b0];
    }
    if ((b0 & 0xe0) != 0xc0 || pos + 1 >= s.size())
        return 0;
    const auto b1 = static_cast<unsigned char>(s[pos + 1]);
    if ((b1 & 0xc0) != 0x80)
        return 0;
    const char32_t c = (char32_t(b0 & 0x1f) << 6) | (b1 & 0x3f);
    if (c < 0x80 || c >= kWeightedLimit)
        return 0;
    pos += 2;
    return weights[c];
}

// Whether the character at pos is one of the weighted ones (so it cannot combine with the
// character before it), or there is none.
inline bool endsCleanly(const PolishWeights& weights, std::string_view s, size_t pos)
{
    return pos >= s.size() || nextPolishWeight(weights, s, pos) != 0;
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
    const PolishWeights& weights = polishWeights();
    size_t i = 0;
    size_t j = 0;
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
        // Equal but for case: by the characters' codes, which is the order of the UTF-8 bytes
        // (case pairs are encoded in as many bytes).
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
