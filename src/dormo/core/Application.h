#pragma once
// The application object: routes every exception that leaves an event handler to the
// program's exception handler instead of ending the process.

#include <functional>

#include <QApplication>

class Exception;

using ApplicationExceptionEvent = std::function<void(QObject* sender, const Exception& e)>;

// The handler of exceptions that leave event handlers; the data module installs its own.
extern ApplicationExceptionEvent OnApplicationException;

// Passes a caught exception to OnApplicationException (objects not derived from Exception as
// an Exception with an empty message); without a handler it is written to the event log.
void HandleApplicationException(QObject* sender, std::exception_ptr error);

class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
