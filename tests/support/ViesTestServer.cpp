#include "support/ViesTestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool TViesTestServer::Start()
{
    if (!m_http.Start()) return false;
    m_http.Handle("POST", Path, [this](const TLocalHttpServer::TRequest& request) {
        const QJsonObject question = QJsonDocument::fromJson(request.Body).object();
        const QString code = question.value(QStringLiteral("countryCode")).toString();
        const QString number = question.value(QStringLiteral("vatNumber")).toString();
        Pytania.append(code + u':' + number);
        QJsonObject answer;
        if (!Blad.isEmpty()) {
            QJsonObject wrapper;
            wrapper.insert(QStringLiteral("error"), Blad);
            answer.insert(QStringLiteral("actionSucceed"), false);
            answer.insert(QStringLiteral("errorWrappers"), QJsonArray{wrapper});
        } else {
            answer.insert(QStringLiteral("countryCode"), code);
            answer.insert(QStringLiteral("vatNumber"), number);
            answer.insert(QStringLiteral("requestDate"), DataZadania.toString(Qt::ISODateWithMs));
            answer.insert(QStringLiteral("valid"), Aktywne.contains(code + number));
            answer.insert(QStringLiteral("name"), QStringLiteral("---"));
            answer.insert(QStringLiteral("address"), QStringLiteral("---"));
        }
        return TLocalHttpServer::TAnswer{200, {{"Content-Type", "application/json"}},
                                         QJsonDocument(answer).toJson(QJsonDocument::Compact)};
    });
    return true;
}

QUrl TViesTestServer::Url() const
{
    QUrl url = m_http.BaseUrl();
    url.setPath(QString::fromLatin1(Path));
    return url;
}
