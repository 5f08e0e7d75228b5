#pragma once
// The failures that leave the HTTP client: a failed step of the conversation (InternetException,
// which names the step and says why it failed) and an answer whose status the request does not
// accept (HttpRequestException, one subclass per well-known status).

#include <QString>

#include "platform/vcl/Exception.h"

namespace Internet {

class THttpResponse;

// The error codes the client reports, numbered as the usual Internet API numbers them; the answer
// cap, which that API lacks, takes a number of its own.
enum TInternetError : quint32
{
    ErrorNone = 0,
    ErrorInsufficientBuffer = 122,
    ErrorTimeout = 12002,
    ErrorNotAllowedAddress = 12006,
    ErrorNameNotResolved = 12007,
    ErrorCancelled = 12017,
    ErrorCannotConnect = 12029,
    ErrorConnectionAborted = 12030,
    ErrorRedirectRefused = 12042,
    ErrorInvalidCertificate = 12045,
    ErrorAnswerTooLarge = 12999,
    ErrorHeaderNotFound = 12150,
};

// The text of a failed step: the step, what failed, and why.
QString LastErrorText(const QString& call, const QString& message, const QString& description);

// The last failure of the client on this thread (what the next InternetException describes).
void SetLastInternetError(quint32 code, const QString& description = {});
quint32 LastInternetError();
// Why a code failed, in the user's words; a description set with the code wins.
QString InternetErrorDescription(quint32 code);

class InternetException : public Exception
{
public:
    // Describes this thread's last failure of the client.
    InternetException(const QString& callText, const QString& message);
    // Describes the code given, whatever failed last.
    InternetException(quint32 errorCode, const QString& callText, const QString& message);

    quint32 ErrorCode() const { return m_errorCode; }
    const QString& CallText() const { return m_callText; }

private:
    quint32 m_errorCode;
    QString m_callText;
};

class HttpRequestException : public Exception
{
public:
    explicit HttpRequestException(THttpResponse& response);

    int StatusCode = 0;
    QString StatusText;
};

#define DORMO_HTTP_STATUS_EXCEPTION(name)                                                                    \
    class name : public HttpRequestException                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        using HttpRequestException::HttpRequestException;                                                    \
    };

DORMO_HTTP_STATUS_EXCEPTION(HttpContinueException)
DORMO_HTTP_STATUS_EXCEPTION(HttpSwitchProtocolsException)
DORMO_HTTP_STATUS_EXCEPTION(HttpOKException)
DORMO_HTTP_STATUS_EXCEPTION(HttpCreatedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpAcceptedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpPartialException)
DORMO_HTTP_STATUS_EXCEPTION(HttpNoContentException)
DORMO_HTTP_STATUS_EXCEPTION(HttpResetContentException)
DORMO_HTTP_STATUS_EXCEPTION(HttpPartialContentException)
DORMO_HTTP_STATUS_EXCEPTION(HttpAmbiguousException)
DORMO_HTTP_STATUS_EXCEPTION(HttpMovedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpRedirectException)
DORMO_HTTP_STATUS_EXCEPTION(HttpRedirectMethodException)
DORMO_HTTP_STATUS_EXCEPTION(HttpNotModifiedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpUseProxyException)
DORMO_HTTP_STATUS_EXCEPTION(HttpRedirectKeepVerbException)
DORMO_HTTP_STATUS_EXCEPTION(HttpBadRequestException)
DORMO_HTTP_STATUS_EXCEPTION(HttpDeniedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpPaymentReqException)
DORMO_HTTP_STATUS_EXCEPTION(HttpForbiddenException)
DORMO_HTTP_STATUS_EXCEPTION(HttpNotFoundException)
DORMO_HTTP_STATUS_EXCEPTION(HttpBadMethodException)
DORMO_HTTP_STATUS_EXCEPTION(HttpNoneAcceptableException)
DORMO_HTTP_STATUS_EXCEPTION(HttpProxyAuthReqException)
DORMO_HTTP_STATUS_EXCEPTION(HttpRequestTimeoutException)
DORMO_HTTP_STATUS_EXCEPTION(HttpConflictException)
DORMO_HTTP_STATUS_EXCEPTION(HttpGoneException)
DORMO_HTTP_STATUS_EXCEPTION(HttpLengthRequiredException)
DORMO_HTTP_STATUS_EXCEPTION(HttpPrecondFailedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpRequestTooLargeException)
DORMO_HTTP_STATUS_EXCEPTION(HttpUriTooLongException)
DORMO_HTTP_STATUS_EXCEPTION(HttpUnsupportedMediaException)
DORMO_HTTP_STATUS_EXCEPTION(HttpRetryWithException)
DORMO_HTTP_STATUS_EXCEPTION(HttpServerErrorException)
DORMO_HTTP_STATUS_EXCEPTION(HttpNotSupportedException)
DORMO_HTTP_STATUS_EXCEPTION(HttpBadGatewayException)
DORMO_HTTP_STATUS_EXCEPTION(HttpServiceUnavailException)
DORMO_HTTP_STATUS_EXCEPTION(HttpGatewayTimeoutException)
DORMO_HTTP_STATUS_EXCEPTION(HttpVersionNotSupException)

#undef DORMO_HTTP_STATUS_EXCEPTION

// Raises the exception of the response's status: its class, or HttpRequestException itself for a
// status without one.
[[noreturn]] void RaiseStatusException(THttpResponse& response);

} // namespace Internet
