#include "dormo/core/Url.h"

#include "dormo/core/Globals.h"

namespace {

const QString programNumber = QStringLiteral("2");
const QString programVersion = QStringLiteral(DORMO_VERSION);

// HTML form encoding: letters, digits and . _ - * @ stay, a blank becomes "+", every other
// byte of the UTF-8 text becomes %XX.
QString FormEncoded(const QString& text)
{
    QString encoded;
    const QByteArray bytes = text.toUtf8();
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '.' || byte == '_' || byte == '-' || byte == '*' || byte == '@') {
            encoded += QChar(byte);
        } else if (byte == ' ') {
            encoded += u'+';
        } else {
            encoded += u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
        }
    }
    return encoded;
}

void AddIfKnown(QString& url, const QString& name, const QString& value)
{
    if (!value.isEmpty()) AddQueryParam(url, name, value);
}

} // namespace

QString AddQueryParam(QString& url, const QString& name, const QString& value)
{
    if (name.isEmpty()) return url;
    const qsizetype question = url.indexOf(u'?');
    if (question < 0)
        url += u'?';
    else if (question != url.size() - 1)
        url += u'&';
    // A "+" of the value itself is %2B by now, so only blanks turn into %20.
    url += FormEncoded(name) + u'=' + FormEncoded(value).replace(u'+', QStringLiteral("%20"));
    return url;
}

QString AddProgramUrlParams(QString url, const QString& operatorCode)
{
    AddIfKnown(url, QStringLiteral("opr"), operatorCode);
    AddQueryParam(url, QStringLiteral("prg"), programNumber);
    AddQueryParam(url, QStringLiteral("nw"), programVersion);
    return url;
}

QString AddCompanyUrlParams(QString url)
{
    AddQueryParam(url, QStringLiteral("companyName"), TAktualnaFirma::NazwaPelna);
    AddIfKnown(url, QStringLiteral("vatNumber"), TAktualnaFirma::NIP);
    AddIfKnown(url, QStringLiteral("city"), TAktualnaFirma::Miejscowosc);
    AddIfKnown(url, QStringLiteral("street"), TAktualnaFirma::Ulica);
    AddIfKnown(url, QStringLiteral("zipCode"), TAktualnaFirma::KodPocztowy);
    return url;
}
