#pragma once
// One URL both as text and split into its parts. It is split once, when given; every part but
// the query is kept decoded, and the text is composed again from the parts (each encoded and
// checked against the characters its place allows) when the query was changed.
//
// Our own splitting serves absolute http and https URLs (QUrl in strict mode checks them first);
// no text longer than MaxUrlLength is split, encoded, decoded or composed. A user name or
// password is never quoted in a message: a message quotes "***" in its place.

#include <QString>

#include "platform/vcl/Exception.h"

namespace Internet {

// What a message or log line shows in place of a secret (a password, a credential header's value).
inline const QString MaskText = QStringLiteral("***");

class URLException : public Exception
{
public:
    using Exception::Exception;
};

// An object that carries a text of URL parameters: a URL's query, or a request's form body.
class TURLParametersHolder
{
public:
    virtual ~TURLParametersHolder() = default;
    virtual void SetParameters(const QString& text) = 0;
    virtual QString GetParameters() const = 0;
};

// The scheme numbers the connection and the requests go by.
enum TSchemeNumber : qint8
{
    SchemeUnknown = -1,
    SchemeFtp = 1,
    SchemeGopher = 2,
    SchemeHttp = 3,
    SchemeHttps = 4,
    SchemeFile = 5,
};

class TURL : public TURLParametersHolder
{
public:
    // The longest URL (and part) the client handles.
    static constexpr int MaxUrlLength = 2084;

    explicit TURL(const QString& url = {});

    void SetURL(const QString& url);
    QString GetURL();
    QString GetObjectPath() const;
    void SetParameters(const QString& query) override;
    QString GetParameters() const override { return Query; }

    static QString Decode(const QString& text);
    static QString Encode(const QString& text);

    // The URL for a message or the event log: user name and password replaced by "***".
    static QString Masked(const QString& url);

    QString Url;
    qint8 SchemeNumber = 0;
    QString Scheme;
    QString UserName;
    QString Password;
    QString HostName;
    quint16 Port = 0;
    QString Path;
    bool Modified = false;
    QString Query;
    QString Fragment;
};

} // namespace Internet
