#include "platform/base/Walidator.h"

#include <array>

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace {

bool walidatorAllDigits(const QString& text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

template <std::size_t N>
int walidatorWeighted(const QString& digits, const std::array<int, N>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += (digits[qsizetype(i)].unicode() - u'0') * weights[i];
    return sum;
}

constexpr std::array<int, 9> kNipWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 10> kPeselWeights{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
constexpr std::array<int, 8> kRegon9Weights{8, 9, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 13> kRegon14Weights{2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};

int walidatorRegonCheck(const QString& digits)
{
    const int rest = digits.size() == 9 ? walidatorWeighted(digits, kRegon9Weights) % 11
                                        : walidatorWeighted(digits, kRegon14Weights) % 11;
    return rest == 10 ? 0 : rest;
}

QString walidatorRandomDigits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return s;
}

// The date of birth a number gives, invalid when its month names no century.
QDate walidatorPeselDate(const QString& digits)
{
    const int yy = digits.mid(0, 2).toInt();
    int mm = digits.mid(2, 2).toInt();
    const int dd = digits.mid(4, 2).toInt();
    int century = 0;
    if (mm > 80) { century = 1800; mm -= 80; }
    else if (mm > 60) { century = 2200; mm -= 60; }
    else if (mm > 40) { century = 2100; mm -= 40; }
    else if (mm > 20) { century = 2000; mm -= 20; }
    else { century = 1900; }
    return QDate(century + yy, mm, dd);
}

} // namespace

QString TWalidator::Digits(const QString& text)
{
    QString s = text;
    s.remove(u' ');
    s.remove(u'-');
    return s;
}

bool TWalidator::NIP::IsValid(const QString& text)
{
    const QString d = Digits(text);
    if (!walidatorAllDigits(d, 10))
        return false;
    const int check = walidatorWeighted(d, kNipWeights) % 11;
    return check != 10 && check == d[9].unicode() - u'0';
}

QString TWalidator::NIP::Random()
{
    for (;;) {
        // The tax office prefix never starts with 0.
        QString d = QString::number(QRandomGenerator::global()->bounded(1, 10)) + walidatorRandomDigits(8);
        const int check = walidatorWeighted(d, kNipWeights) % 11;
        if (check != 10)
            return d + QChar(u'0' + check);
    }
}

bool TWalidator::PESEL::IsValid(const QString& text)
{
    const QString d = Digits(text);
    if (!walidatorAllDigits(d, 11))
        return false;
    const int check = (10 - walidatorWeighted(d, kPeselWeights) % 10) % 10;
    return check == d[10].unicode() - u'0' && walidatorPeselDate(d).isValid();
}

int TWalidator::PESEL::GetSex(const QString& text)
{
    if (!IsValid(text))
        return 0;
    return (Digits(text)[9].unicode() - u'0') % 2 == 1 ? 1 : 2;
}

QDate TWalidator::PESEL::GetBirthday(const QString& text)
{
    return IsValid(text) ? walidatorPeselDate(Digits(text)) : QDate();
}

QString TWalidator::PESEL::Make(const QDate& born, const QString& serial)
{
    if (!born.isValid() || born.year() < 1800 || born.year() > 2299 || !walidatorAllDigits(serial, 4))
        return {};
    // The century is carried in the month: +80 for the 1800s, +20 for the 2000s and so on.
    static constexpr int kMonthShift[] = {80, 0, 20, 40, 60};
    const int month = born.month() + kMonthShift[born.year() / 100 - 18];
    const QString d = QStringLiteral("%1%2%3").arg(born.year() % 100, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'))
                          .arg(born.day(), 2, 10, QChar(u'0')) + serial;
    return d + QChar(u'0' + (10 - walidatorWeighted(d, kPeselWeights) % 10) % 10);
}

QString TWalidator::PESEL::Random(int sex)
{
    auto* random = QRandomGenerator::global();
    const QDate born = QDate(1950, 1, 1).addDays(random->bounded(qint64(QDate(1950, 1, 1).daysTo(QDate(2004, 12, 31)))));
    const int month = born.month() + (born.year() >= 2000 ? 20 : 0);
    QString d = QStringLiteral("%1%2%3").arg(born.year() % 100, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'))
                    .arg(born.day(), 2, 10, QChar(u'0'));
    d += walidatorRandomDigits(3);
    int sexDigit = random->bounded(10);
    if (sex == 1 && sexDigit % 2 == 0)
        sexDigit = (sexDigit + 1) % 10;
    else if (sex == 2 && sexDigit % 2 == 1)
        sexDigit = (sexDigit + 1) % 10;
    d += QChar(u'0' + sexDigit);
    return d + QChar(u'0' + (10 - walidatorWeighted(d, kPeselWeights) % 10) % 10);
}

bool TWalidator::REGON::IsValid(const QString& text)
{
    const QString d = Digits(text);
    if (walidatorAllDigits(d, 9))
        return walidatorRegonCheck(d.left(8) + QChar(u'0')) == d[8].unicode() - u'0';
    if (walidatorAllDigits(d, 14))
        return IsValid(d.left(9)) && walidatorRegonCheck(d) == d[13].unicode() - u'0';
    return false;
}

QString TWalidator::REGON::Random(int length)
{
    QString d = walidatorRandomDigits(8);
    d += QChar(u'0' + walidatorRegonCheck(d + QChar(u'0')));
    if (length != 14)
        return d;
    d += walidatorRandomDigits(4);
    return d + QChar(u'0' + walidatorRegonCheck(d + QChar(u'0')));
}

bool TWalidator::NRB::IsValid(const QString& text)
{
    QString d = Digits(text).toUpper();
    if (d.startsWith(QLatin1String("PL")))
        d = d.mid(2);
    if (!walidatorAllDigits(d, 26))
        return false;
    // The country code PL as digits (25 21) and the two check digits go to the end.
    const QString moved = d.mid(2) + QStringLiteral("2521") + d.left(2);
    int rest = 0;
    for (const QChar c : moved)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return rest == 1;
}

bool TWalidator::EMail::IsValid(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*\\.[A-Za-z]{2,}$"));
    return !text.contains(QLatin1String("..")) && pattern.match(text).hasMatch();
}

QString TWalidator::NRB::ToFormatted(const QString& text)
{
    const QString d = DigitOnly(text);
    QString out = d.left(2);
    for (qsizetype i = 2; i < d.size(); i += 4)
        out += u' ' + d.mid(i, 4);
    return out.trimmed();
}

QString TWalidator::NRB::CheckDigits(const QString& rest24)
{
    const QString moved = rest24 + QStringLiteral("252100");
    int rest = 0;
    for (const QChar c : moved)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return QStringLiteral("%1").arg(98 - rest, 2, 10, QLatin1Char('0'));
}

QString TWalidator::DigitOnly(const QString& text)
{
    QString s;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            s += c;
    return s;
}

namespace {
const QString kWalidatorNmrbBank = QStringLiteral("10100071222");
} // namespace

bool TWalidator::NMRB::IsValid(const QString& text)
{
    return Type(text) != None;
}

TWalidator::NMRB::Kind TWalidator::NMRB::Type(const QString& text)
{
    const QString d = Digits(text);
    if (!NRB::IsValid(d) || d.size() != 26 || d.mid(2, 11) != kWalidatorNmrbBank)
        return None;
    const QString id = d.mid(14);
    if (d[13] == u'1' && id.endsWith(u'0') && PESEL::IsValid(id.left(11)))
        return Pesel;
    if (d[13] == u'2' && id.endsWith(QLatin1String("00")) && NIP::IsValid(id.left(10)))
        return Nip;
    return None;
}

QString TWalidator::NMRB::Identifier(const QString& text)
{
    const Kind kind = Type(text);
    const QString d = Digits(text);
    return kind == Pesel ? d.mid(14, 11) : kind == Nip ? d.mid(14, 10) : QString();
}

QString TWalidator::NMRB::TypeStr(Kind kind)
{
    return kind == Pesel ? QStringLiteral("PESEL") : kind == Nip ? QStringLiteral("NIP") : QString();
}

QString TWalidator::NMRB::Make(const QString& identifier)
{
    const QString d = Digits(identifier);
    QString rest;
    if (NIP::IsValid(d))
        rest = kWalidatorNmrbBank + u'2' + d + QStringLiteral("00");
    else if (PESEL::IsValid(d))
        rest = kWalidatorNmrbBank + u'1' + d + u'0';
    else
        return {};
    return NRB::CheckDigits(rest) + rest;
}

namespace {

bool walidatorRealDate(const QString& yyyymmdd)
{
    return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).isValid();
}

QList<TWalidator::KSeF::UPO::System>& walidatorUpoSystems()
{
    static QList<TWalidator::KSeF::UPO::System> systems{TWalidator::KSeF::UPO::DefaultSystem()};
    return systems;
}

// The reference an address holds where the pattern puts it; empty when it does not follow it.
QString walidatorRefByPattern(const QString& address, const QString& pattern)
{
    const qsizetype at = pattern.indexOf(QLatin1String("{ref}"));
    if (at < 0)
        return {};
    const QRegularExpression form(QLatin1Char('^') + QRegularExpression::escape(pattern.left(at)) +
                                      QStringLiteral("([^/?#]+)") + QRegularExpression::escape(pattern.mid(at + 5)) +
                                      QStringLiteral("/?$"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(address);
    return m.hasMatch() && TWalidator::KSeF::UPO::Ref::IsValid(m.captured(1)) ? m.captured(1) : QString();
}

} // namespace

QString TWalidator::KSeF::ID::Check(const QString& first32)
{
    quint8 crc = 0;
    for (const char byte : first32.toLatin1()) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? quint8((crc << 1) ^ 0x07) : quint8(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 2, 16, QLatin1Char('0')).toUpper();
}

bool TWalidator::KSeF::ID::IsValid(const QString& text)
{
    static const QRegularExpression current(QStringLiteral("^\\d{10}-(\\d{8})-[0-9A-F]{12}-([0-9A-F]{2})$"));
    static const QRegularExpression older(QStringLiteral("^\\d{10}-(\\d{8})-[0-9A-F]{6}-[0-9A-F]{6}-[0-9A-F]{2}$"));
    if (const QRegularExpressionMatch m = current.match(text); m.hasMatch())
        return walidatorRealDate(m.captured(1)) && Check(text.left(32)) == m.captured(2);
    const QRegularExpressionMatch m = older.match(text);
    return m.hasMatch() && walidatorRealDate(m.captured(1));
}

TWalidator::KSeF::UPO::System TWalidator::KSeF::UPO::DefaultSystem()
{
    return {1, QStringLiteral("KSeF"), QStringLiteral("https://ksef.mf.gov.pl/upo/{ref}"), false};
}

void TWalidator::KSeF::UPO::SetSystems(const QList<System>& systems)
{
    walidatorUpoSystems() = systems;
}

QList<TWalidator::KSeF::UPO::System> TWalidator::KSeF::UPO::Systems()
{
    return walidatorUpoSystems();
}

bool TWalidator::KSeF::UPO::Ref::IsValid(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{8})-[A-Z]{2}-[0-9A-F]{10}-[0-9A-F]{10}-[0-9A-F]{2}$"));
    const QRegularExpressionMatch m = form.match(text);
    return m.hasMatch() && walidatorRealDate(m.captured(1));
}

QString TWalidator::KSeF::UPO::URL::GetRef(const QString& text)
{
    const QUrl address(text, QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QStringLiteral("https") || address.host().isEmpty() ||
        address.hasFragment() || !address.userInfo().isEmpty())
        return {};
    for (const System& system : walidatorUpoSystems())
        if (const QString ref = walidatorRefByPattern(text, system.Pattern); !ref.isEmpty())
            return ref;
    // An address of no configured system holds its reference as its last path segment.
    if (address.hasQuery())
        return {};
    QString path = address.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    const QString ref = path.section(u'/', -1);
    return Ref::IsValid(ref) ? ref : QString();
}

bool TWalidator::KSeF::UPO::URL::IsValid(const QString& text)
{
    return !GetRef(text).isEmpty();
}

int TWalidator::KSeF::UPO::URL::GetSystem(const QString& text)
{
    if (!IsValid(text))
        return 0;
    for (const System& system : walidatorUpoSystems())
        if (!walidatorRefByPattern(text, system.Pattern).isEmpty())
            return system.Code;
    return 0;
}

QString TWalidator::KSeF::UPO::URL::Make(int system, const QString& ref)
{
    if (!Ref::IsValid(ref))
        return {};
    for (const System& s : walidatorUpoSystems())
        if (s.Code == system && s.Pattern.contains(QLatin1String("{ref}")))
            return QString(s.Pattern).replace(QLatin1String("{ref}"), ref);
    return {};
}
