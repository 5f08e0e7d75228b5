#include "dormo/internet/URL.h"

#include <QUrl>

#include "dormo/internet/InternetException.h"

namespace Internet {

namespace {

// The characters each part of a URL may hold once encoded; nothing of 0x80 or above.
enum class TPart
{
    Scheme,
    UserName,
    Password,
    HostName,
    Path,
    Query,
    Fragment
};

bool urlCharAllowed(TPart part, QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x80) return false;
    const bool letterOrDigit = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (part == TPart::Scheme) return letterOrDigit || u == '+' || u == '-' || u == '.';
    static const QString unreservedAndDelimiters = QStringLiteral("-._~!$&'()*+,;=");
    if (letterOrDigit || unreservedAndDelimiters.contains(c)) return true;
    switch (part) {
    case TPart::Scheme:
    case TPart::UserName:
    case TPart::Password:
        return false;
    case TPart::HostName:
        return u == '%' || u == ':' || u == '[' || u == ']';
    case TPart::Path:
    case TPart::Query:
        return u == '%' || u == ':' || u == '@' || u == '/';
    case TPart::Fragment:
        return u == '%' || u == ':' || u == '@' || u == '/' || u == '?';
    }
    return false;
}

QString urlPartLeadIn(TPart part)
{
    switch (part) {
    case TPart::Scheme:
        return QStringLiteral("Typ protokołu ");
    case TPart::UserName:
        return QStringLiteral("Nazwa użytkownika ");
    case TPart::Password:
        return QStringLiteral("Hasło ");
    case TPart::HostName:
        return QStringLiteral("Nazwa hosta o treści ");
    case TPart::Path:
        return QStringLiteral("Ścieżka o treści ");
    case TPart::Query:
        return QStringLiteral("Zapytanie o treści ");
    case TPart::Fragment:
        return QStringLiteral("Zakładka o treści ");
    }
    return {};
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Raises the part's refusal when a character of the (encoded) part is not allowed there.
void checkUrlPart(TPart part, const QString& text)
{
    for (const QChar c : text) {
        if (!urlCharAllowed(part, c)) {
            const bool secret = part == TPart::UserName || part == TPart::Password;
            throw URLException(urlPartLeadIn(part) + quoted(secret ? MaskText : text) +
                               QStringLiteral(", cześć adresu URL, zawiera niedozwolone znaki!"));
        }
    }
}

QString tooLong()
{
    return QStringLiteral("Adres URL albo jego część jest dłuższa niż %1 znaki.").arg(TURL::MaxUrlLength);
}

// Characters escaped when a part is encoded: controls, blank, the characters a URL never holds
// as they are, and "%" itself (a part is decoded first, so its escapes come out as they went in).
bool urlCharUnsafe(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F || QByteArrayView("\"<>\\^`{|}%").contains(c);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escapes decoded, up to the first "?" or "#": what follows them is left as it stands.
QByteArray percentDecoded(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '?' || c == '#') break;
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out + text.mid(i);
}

QByteArray percentEncoded(const QByteArray& text)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '?' || c == '#') break;
        if (urlCharUnsafe(c)) {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + text.mid(i);
}

// Decoding and encoding of a part; a user name or password (secret) is not quoted in a failure.
QString decoded(const QString& text, bool secret)
{
    if (text.size() > TURL::MaxUrlLength)
        throw URLException(LastErrorText(QStringLiteral("InternetCanonicalizeUrl"),
                                         QStringLiteral("Wystąpił błąd podczas dekodowania adresu URL ") +
                                             quoted(secret ? MaskText : text) + QLatin1Char('!'),
                                         tooLong()));
    return QString::fromUtf8(percentDecoded(text.toUtf8()));
}

QString encoded(const QString& text, bool secret)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\n'), QLatin1String("%0A"))
        .replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\t'), QLatin1String("%09"));
    QString result = QString::fromUtf8(percentEncoded(percentDecoded(escaped.toUtf8())));
    if (result.size() > TURL::MaxUrlLength)
        throw URLException(LastErrorText(QStringLiteral("InternetCanonicalizeUrl"),
                                         QStringLiteral("Wystąpił błąd podczas kodowania adresu URL ") +
                                             quoted(secret ? MaskText : text) + QLatin1Char('!'),
                                         tooLong()));
    return result.replace(QLatin1Char('='), QLatin1String("%3D"));
}

qint8 schemeNumberOf(const QString& scheme)
{
    static const char* const known[] = {"ftp",    "gopher", "http",       "https",    "file", "news",
                                        "mailto", "socks",  "javascript", "vbscript", "res"};
    for (int n = 0; n < int(std::size(known)); ++n) {
        if (scheme.compare(QLatin1String(known[n]), Qt::CaseInsensitive) == 0) return qint8(n + 1);
    }
    return SchemeUnknown;
}

quint16 defaultPortOf(qint8 scheme)
{
    switch (scheme) {
    case SchemeFtp:
        return 21;
    case SchemeGopher:
        return 70;
    case SchemeHttp:
        return 80;
    case SchemeHttps:
        return 443;
    default:
        return 0;
    }
}

// The extra information of a URL (from the first "?" or "#" on): the query exactly as written,
// and the encoded fragment, each after its sign when not empty.
QString extraInformation(const QString& query, const QString& encodedFragment)
{
    QString extra;
    if (!query.isEmpty()) extra += QLatin1Char('?') + query;
    if (!encodedFragment.isEmpty()) extra += QLatin1Char('#') + encodedFragment;
    return extra;
}

[[noreturn]] void raiseComposeFailure(const QString& why)
{
    throw URLException(
        LastErrorText(QStringLiteral("InternetCreateUrl"),
                      QStringLiteral("Wystąpił błąd podczas składania z elementów adresu URL!"), why));
}

// Where the authority of an absolute URL lies: after "://", up to the first "/", "?" or "#".
struct TAuthority
{
    qsizetype begin = -1;
    qsizetype end = -1;
};

TAuthority authorityOf(const QString& url)
{
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0 || url.mid(colon + 1, 2) != QLatin1String("//")) return {};
    TAuthority authority{colon + 3, url.size()};
    for (qsizetype i = authority.begin; i < url.size(); ++i) {
        if (url[i] == QLatin1Char('/') || url[i] == QLatin1Char('?') || url[i] == QLatin1Char('#')) {
            authority.end = i;
            break;
        }
    }
    return authority;
}

} // namespace

TURL::TURL(const QString& url)
{
    SetURL(url);
}

QString TURL::Masked(const QString& url)
{
    const TAuthority authority = authorityOf(url);
    if (authority.begin < 0) return url;
    const qsizetype at = url.lastIndexOf(QLatin1Char('@'), authority.end - 1);
    if (at < authority.begin) return url;
    const bool withPassword = url.mid(authority.begin, at - authority.begin).contains(QLatin1Char(':'));
    return url.left(authority.begin) + (withPassword ? MaskText + QLatin1Char(':') + MaskText : MaskText) +
           url.mid(at);
}

QString TURL::Decode(const QString& text)
{
    return decoded(text, false);
}

QString TURL::Encode(const QString& text)
{
    return encoded(text, false);
}

void TURL::SetURL(const QString& url)
{
    if (url == Url) return;
    const auto crackFailure = [&url](const QString& why) {
        return URLException(
            LastErrorText(QStringLiteral("InternetCrackUrl"),
                          QStringLiteral("Wystąpił błąd podczas dzielenia na cześci adresu URL ") +
                              quoted(Masked(url)) + QLatin1Char('!'),
                          why));
    };
    if (url.size() > MaxUrlLength) throw crackFailure(tooLong());
    const TAuthority authority = authorityOf(url);
    if (authority.begin < 0 || !QUrl(url, QUrl::StrictMode).isValid())
        throw crackFailure(QStringLiteral("To nie jest poprawny adres URL z nazwą protokołu i serwera."));

    const QString scheme = url.left(authority.begin - 3);
    const QString authorityText = url.mid(authority.begin, authority.end - authority.begin);
    const qsizetype at = authorityText.lastIndexOf(QLatin1Char('@'));
    const QString userInfo = at < 0 ? QString() : authorityText.left(at);
    const QString hostPort = authorityText.mid(at + 1);
    const qsizetype userEnd = userInfo.indexOf(QLatin1Char(':'));
    QString host = hostPort;
    QString portText;
    const qsizetype bracket = hostPort.lastIndexOf(QLatin1Char(']'));
    const qsizetype portColon = hostPort.lastIndexOf(QLatin1Char(':'));
    if (portColon > bracket) {
        host = hostPort.left(portColon);
        portText = hostPort.mid(portColon + 1);
    }
    const qint8 schemeNumber = schemeNumberOf(scheme);
    quint16 port = defaultPortOf(schemeNumber);
    if (!portText.isEmpty()) {
        bool ok = false;
        const uint given = portText.toUInt(&ok);
        if (!ok || given > 65535) throw crackFailure(QStringLiteral("Numer portu jest nieprawidłowy."));
        port = quint16(given);
    }
    const qsizetype pathEnd = [&] {
        for (qsizetype i = authority.end; i < url.size(); ++i) {
            if (url[i] == QLatin1Char('?') || url[i] == QLatin1Char('#')) return i;
        }
        return url.size();
    }();
    const QString extra = url.mid(pathEnd);
    const qsizetype hash = extra.indexOf(QLatin1Char('#'));
    const qsizetype question = extra.indexOf(QLatin1Char('?'));

    // Everything is decoded before any field changes, so a failure leaves the object as it was.
    const QString decodedScheme = Decode(scheme);
    const QString decodedUser = decoded(userEnd < 0 ? userInfo : userInfo.left(userEnd), true);
    const QString decodedPassword = decoded(userEnd < 0 ? QString() : userInfo.mid(userEnd + 1), true);
    const QString decodedHost = Decode(host);
    const QString decodedPath = Decode(url.mid(authority.end, pathEnd - authority.end));
    const QString fragment = hash < 0 ? QString() : Decode(extra.mid(hash + 1));
    QString query;
    if (question >= 0 && (hash < 0 || question < hash))
        query = extra.mid(question + 1, (hash < 0 ? extra.size() : hash) - question - 1);

    SchemeNumber = schemeNumber;
    Scheme = decodedScheme;
    UserName = decodedUser;
    Password = decodedPassword;
    HostName = decodedHost;
    Port = port;
    Path = decodedPath;
    Fragment = fragment;
    Query = query;
    Url = url;
}

QString TURL::GetURL()
{
    if (!Modified) return Url;
    const QString scheme = Encode(Scheme);
    const QString user = encoded(UserName, true);
    const QString password = encoded(Password, true);
    const QString host = Encode(HostName);
    const QString path = Encode(Path);
    const QString fragment = Encode(Fragment);
    checkUrlPart(TPart::Scheme, scheme);
    checkUrlPart(TPart::UserName, user);
    checkUrlPart(TPart::Password, password);
    checkUrlPart(TPart::HostName, host);
    checkUrlPart(TPart::Path, path);
    checkUrlPart(TPart::Fragment, fragment);
    if (scheme.isEmpty() || host.isEmpty())
        raiseComposeFailure(QStringLiteral("Adres nie ma nazwy protokołu albo serwera."));
    QString composed = scheme + QStringLiteral("://");
    if (!user.isEmpty())
        composed += user + (password.isEmpty() ? QString() : QLatin1Char(':') + password) + QLatin1Char('@');
    composed += host;
    if (Port != 0 && Port != defaultPortOf(SchemeNumber))
        composed += QLatin1Char(':') + QString::number(Port);
    composed += path + extraInformation(Query, fragment);
    if (composed.size() > MaxUrlLength) raiseComposeFailure(tooLong());
    Url = composed;
    Modified = false;
    return Url;
}

QString TURL::GetObjectPath() const
{
    const QString path = Encode(Path);
    const QString fragment = Encode(Fragment);
    checkUrlPart(TPart::Path, path);
    checkUrlPart(TPart::Fragment, fragment);
    const QString objectPath = path + extraInformation(Query, fragment);
    if (objectPath.size() > MaxUrlLength) raiseComposeFailure(tooLong());
    return objectPath;
}

void TURL::SetParameters(const QString& query)
{
    checkUrlPart(TPart::Query, query);
    if (query != Query) {
        Query = query;
        Modified = true;
    }
}

} // namespace Internet
