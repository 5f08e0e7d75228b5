#include "dormo/internet/InternetException.h"

#include "dormo/internet/HttpRequest.h"

namespace Internet {

namespace {

struct TLastInternetError
{
    quint32 code = ErrorNone;
    QString description;
};

thread_local TLastInternetError t_lastError;

} // namespace

QString LastErrorText(const QString& call, const QString& message, const QString& description)
{
    QString text = call + QStringLiteral(": ") + message;
    if (!description.isEmpty()) text += QLatin1Char(' ') + description;
    return text;
}

void SetLastInternetError(quint32 code, const QString& description)
{
    t_lastError = {code, description};
}

quint32 LastInternetError()
{
    return t_lastError.code;
}

QString InternetErrorDescription(quint32 code)
{
    switch (code) {
    case ErrorNone:
        return {};
    case ErrorInsufficientBuffer:
        return QStringLiteral("Bufor jest za mały.");
    case ErrorTimeout:
        return QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie.");
    case ErrorNotAllowedAddress:
        return QStringLiteral("Tego adresu nie wolno wywołać.");
    case ErrorNameNotResolved:
        return QStringLiteral("Nie znaleziono serwera o tej nazwie.");
    case ErrorCancelled:
        return QStringLiteral("Operację przerwano.");
    case ErrorCannotConnect:
        return QStringLiteral("Nie można połączyć się z serwerem.");
    case ErrorConnectionAborted:
        return QStringLiteral("Połączenie z serwerem zostało przerwane.");
    case ErrorRedirectRefused:
        return QStringLiteral("Serwer przekierował żądanie pod adres, pod który nie wolno go wysłać.");
    case ErrorInvalidCertificate:
        return QStringLiteral("Certyfikat serwera nie został przyjęty.");
    case ErrorAnswerTooLarge:
        return QStringLiteral("Odpowiedź serwera jest za duża.");
    case ErrorHeaderNotFound:
        return QStringLiteral("Odpowiedź nie ma takiego nagłówka.");
    }
    return QStringLiteral("Błąd %1.").arg(code);
}

InternetException::InternetException(const QString& callText, const QString& message)
    : Exception(LastErrorText(callText, message,
                              t_lastError.description.isEmpty() ? InternetErrorDescription(t_lastError.code)
                                                                : t_lastError.description)),
      m_errorCode(t_lastError.code), m_callText(callText)
{
}

InternetException::InternetException(quint32 errorCode, const QString& callText, const QString& message)
    : Exception(LastErrorText(callText, message, InternetErrorDescription(errorCode))),
      m_errorCode(errorCode), m_callText(callText)
{
}

HttpRequestException::HttpRequestException(THttpResponse& response)
    : StatusCode(int(response.GetStatusCode())), StatusText(response.GetStatusText())
{
    Message = (QString::number(StatusCode) + QLatin1Char(' ') + StatusText).trimmed();
}

void RaiseStatusException(THttpResponse& response)
{
    switch (response.GetStatusCode()) {
    case 100:
        throw HttpContinueException(response);
    case 101:
        throw HttpSwitchProtocolsException(response);
    case 200:
        throw HttpOKException(response);
    case 201:
        throw HttpCreatedException(response);
    case 202:
        throw HttpAcceptedException(response);
    case 203:
        throw HttpPartialException(response);
    case 204:
        throw HttpNoContentException(response);
    case 205:
        throw HttpResetContentException(response);
    case 206:
        throw HttpPartialContentException(response);
    case 300:
        throw HttpAmbiguousException(response);
    case 301:
        throw HttpMovedException(response);
    case 302:
        throw HttpRedirectException(response);
    case 303:
        throw HttpRedirectMethodException(response);
    case 304:
        throw HttpNotModifiedException(response);
    case 305:
        throw HttpUseProxyException(response);
    case 307:
        throw HttpRedirectKeepVerbException(response);
    case 400:
        throw HttpBadRequestException(response);
    case 401:
        throw HttpDeniedException(response);
    case 402:
        throw HttpPaymentReqException(response);
    case 403:
        throw HttpForbiddenException(response);
    case 404:
        throw HttpNotFoundException(response);
    case 405:
        throw HttpBadMethodException(response);
    case 406:
        throw HttpNoneAcceptableException(response);
    case 407:
        throw HttpProxyAuthReqException(response);
    case 408:
        throw HttpRequestTimeoutException(response);
    case 409:
        throw HttpConflictException(response);
    case 410:
        throw HttpGoneException(response);
    case 411:
        throw HttpLengthRequiredException(response);
    case 412:
        throw HttpPrecondFailedException(response);
    case 413:
        throw HttpRequestTooLargeException(response);
    case 414:
        throw HttpUriTooLongException(response);
    case 415:
        throw HttpUnsupportedMediaException(response);
    case 449:
        throw HttpRetryWithException(response);
    case 500:
        throw HttpServerErrorException(response);
    case 501:
        throw HttpNotSupportedException(response);
    case 502:
        throw HttpBadGatewayException(response);
    case 503:
        throw HttpServiceUnavailException(response);
    case 504:
        throw HttpGatewayTimeoutException(response);
    case 505:
        throw HttpVersionNotSupException(response);
    default:
        throw HttpRequestException(response);
    }
}

} // namespace Internet
