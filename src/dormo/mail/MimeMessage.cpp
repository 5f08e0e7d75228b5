#include "dormo/mail/MimeMessage.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

namespace dormo::mail {

namespace {

const QByteArray kCrLf = "\r\n";

bool plainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// A display name: quoted when it holds characters that mean something in an address header.
QByteArray displayName(const QString& name)
{
    if (!plainAscii(name)) return EncodeHeaderText(name);
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (QChar c : name)
        if (specials.contains(c)) {
            QString quoted = name;
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            return '"' + quoted.toLatin1() + '"';
        }
    return name.toLatin1();
}

QByteArray addressList(const QList<TMimeAddress>& list)
{
    QByteArray out;
    for (const TMimeAddress& a : list) {
        if (!out.isEmpty()) out += "," + kCrLf + " ";
        if (a.Nazwa.isEmpty())
            out += a.Adres.toLatin1();
        else
            out += displayName(a.Nazwa) + " <" + a.Adres.toLatin1() + ">";
    }
    return out;
}

QByteArray contentType(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"pdf") return "application/pdf";
    if (suffix == u"xml") return "application/xml";
    if (suffix == u"txt") return "text/plain";
    if (suffix == u"xlsx") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (suffix == u"zip") return "application/zip";
    return "application/octet-stream";
}

QByteArray rfc2822Date(const QDateTime& when)
{
    const QDateTime local = when.toTimeZone(QTimeZone::systemTimeZone());
    const int offset = local.offsetFromUtc() / 60;
    const QLocale c = QLocale::c();
    return c.toString(local, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")).toLatin1() +
           (offset < 0 ? '-' : '+') + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
           QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0');
}

} // namespace

QByteArray EncodeHeaderText(const QString& text)
{
    // A line break inside a header would start a new header: it goes as a space.
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    if (plainAscii(flat) && !flat.contains(QStringLiteral("=?"))) return flat.toLatin1();
    // Words of whole characters: 45 bytes of UTF-8 give 60 characters of base64, within the
    // 75 an encoded word may have.
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty()) return;
        if (!out.isEmpty()) out += kCrLf + " ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < flat.size();) {
        const qsizetype n = flat.at(i).isHighSurrogate() && i + 1 < flat.size() ? 2 : 1;
        const QByteArray one = flat.mid(i, n).toUtf8();
        if (chunk.size() + one.size() > 45) flush();
        chunk += one;
        i += n;
    }
    flush();
    return out;
}

QByteArray QuotedPrintable(const QByteArray& utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    QByteArray normalised = utf8;
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    const QList<QByteArray> lines = normalised.split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QByteArray& line = lines[l];
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            const bool last = i + 1 == line.size();
            QByteArray piece;
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, char(c));
            else
                piece = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            if (column + piece.size() > 75) {
                out += "=" + kCrLf;
                column = 0;
            }
            out += piece;
            column += int(piece.size());
        }
        if (l + 1 < lines.size()) out += kCrLf;
    }
    return out;
}

QByteArray Base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + kCrLf;
    return out;
}

QByteArray BuildMime(const TMimeContent& content, const QDateTime& when, const QByteArray& seed)
{
    const QByteArray hash = QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(32);
    const QByteArray boundary = "=_dormo_" + hash;
    const QString from = content.From.Adres;
    const QByteArray domain = from.mid(from.indexOf(u'@') + 1).toLatin1();

    QByteArray m;
    m += "From: " + addressList({content.From}) + kCrLf;
    if (!content.To.isEmpty()) m += "To: " + addressList(content.To) + kCrLf;
    if (!content.Cc.isEmpty()) m += "Cc: " + addressList(content.Cc) + kCrLf;
    m += "Subject: " + EncodeHeaderText(content.Subject) + kCrLf;
    m += "Date: " + rfc2822Date(when) + kCrLf;
    m += "Message-ID: <" + hash + "@" + (domain.isEmpty() ? QByteArray("localhost") : domain) + ">" + kCrLf;
    m += "MIME-Version: 1.0" + kCrLf;

    const QByteArray textHeaders =
        "Content-Type: text/plain; charset=UTF-8" + kCrLf + "Content-Transfer-Encoding: quoted-printable" + kCrLf;
    const QByteArray text = QuotedPrintable(content.Body.toUtf8()) + kCrLf;
    if (content.Attachments.isEmpty()) {
        m += textHeaders + kCrLf + text;
        return m;
    }
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCrLf + kCrLf;
    m += "This is a multi-part message in MIME format." + kCrLf;
    m += "--" + boundary + kCrLf + textHeaders + kCrLf + text;
    for (const TMimeAttachment& a : content.Attachments) {
        // The name as an encoded word is what mail programs read; quotes cannot break it.
        const QByteArray name = EncodeHeaderText(a.Nazwa).replace('"', "'").replace(kCrLf + " ", " ");
        m += "--" + boundary + kCrLf;
        m += "Content-Type: " + contentType(a.Nazwa) + "; name=\"" + name + "\"" + kCrLf;
        m += "Content-Transfer-Encoding: base64" + kCrLf;
        m += "Content-Disposition: attachment; filename=\"" + name + "\"" + kCrLf + kCrLf;
        m += Base64Lines(a.Zawartosc);
    }
    m += "--" + boundary + "--" + kCrLf;
    return m;
}

} // namespace dormo::mail
