#include "dormo/mail/SmtpSender.h"

#include <curl/curl.h>

#include <memory>

#include <QFile>
#include <QHostAddress>

namespace dormo::mail {

namespace {

struct Upload
{
    const QByteArray* data;
    qsizetype position = 0;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype left = upload->data->size() - upload->position;
    const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
    memcpy(buffer, upload->data->constData() + upload->position, size_t(n));
    upload->position += n;
    return size_t(n);
}

// The server's last refusal (a 4xx or 5xx reply). Only what the server said is looked at: what
// the program sends (the AUTH lines among it) is never kept.
struct Refusal
{
    int Code = 0;
    QByteArray Line;
};

int watchReplies(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN) return 0;
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    bool ok = false;
    const int code = line.left(3).toInt(&ok);
    if (ok && code >= 400) *static_cast<Refusal*>(user) = {code, line};
    return 0;
}

bool isThisMachine(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The system's authorities with the extra file appended, as one PEM blob.
QByteArray authorities()
{
    const QByteArray extraPath = qgetenv("DORMO_EXTRA_CA_FILE");
    if (extraPath.isEmpty()) return {};
    QByteArray pem;
    if (const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW); info && info->cainfo) {
        QFile system(QString::fromLocal8Bit(info->cainfo));
        if (system.open(QIODevice::ReadOnly)) pem = system.readAll() + "\n";
    }
    QFile extra(QString::fromLocal8Bit(extraPath));
    if (extra.open(QIODevice::ReadOnly)) pem += extra.readAll();
    return pem;
}

struct CurlDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

[[maybe_unused]] const bool curlReady = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);

} // namespace

TSmtpResult SendSmtp(const TSmtpServer& server, const QString& from, const QStringList& recipients,
                     const QByteArray& message)
{
    TSmtpResult result;
    if (server.SSL == 0 && !isThisMachine(server.Host) && qgetenv("DORMO_MAIL_ALLOW_PLAIN") != "1") {
        result.Error = QStringLiteral("Połączenie bez szyfrowania jest dozwolone tylko z tym komputerem (serwer %1)")
                           .arg(server.Host);
        return result;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.Error = QStringLiteral("Nie można przygotować połączenia SMTP");
        return result;
    }
    CURL* c = curl.get();
    const QByteArray url = (server.SSL == 1 ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           server.Host.toUtf8() + ":" + QByteArray::number(server.Port);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering ends the try after a minute of silence.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, server.SSL == 0 ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    const QByteArray pem = authorities();
    curl_blob blob{const_cast<char*>(pem.constData()), size_t(pem.size()), CURL_BLOB_NOCOPY};
    if (!pem.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);

    const QByteArray login = server.Login.toUtf8();
    const QByteArray password = server.Password.toUtf8();
    QByteArray options;
    if (server.SSL != 0 && !login.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        const QString auth = server.Auth.toUpper();
        options = auth == u"PLAIN" || auth == u"LOGIN" ? "AUTH=" + auth.toLatin1() : QByteArray("AUTH=*");
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, options.constData());
    }
    const QByteArray mailFrom = "<" + from.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    std::unique_ptr<curl_slist, ListDeleter> rcpt;
    for (const QString& r : recipients) {
        const QByteArray one = "<" + r.toUtf8() + ">";
        rcpt.reset(curl_slist_append(rcpt.release(), one.constData()));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    Upload upload{&message};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    Refusal refusal;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &watchReplies);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &refusal);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(c);
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    result.Ok = code == CURLE_OK;
    result.Reply = int(reply);
    if (!result.Ok) {
        // The server's own words where it refused; the library's where the conversation broke.
        if (refusal.Code != 0) {
            result.Reply = refusal.Code;
            result.Error = QString::fromUtf8(refusal.Line);
        } else {
            result.Error = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
        }
    }
    return result;
}

} // namespace dormo::mail
