#include "dormo/core/Application.h"

#include "platform/base/HandleException.h"
#include "platform/base/NumericLocale.h"
#include "platform/vcl/Exception.h"

ApplicationExceptionEvent OnApplicationException;

void HandleApplicationException(QObject* sender, std::exception_ptr error)
{
    // An abort (the user cancelled what was being done) passes silently.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
        // Any other error is only being told apart from an abort here: it is shown just below.
    }
    const Exception e = ToException(error);
    if (OnApplicationException)
        OnApplicationException(sender, e);
    else
        THandleException::SaveToEventLog(e, QString());
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepNumbersInCLocale();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleApplicationException(receiver, std::current_exception());
    }
    return false;
}

#include "moc_Application.cpp"
