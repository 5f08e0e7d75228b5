#pragma once
// The message exception: a refusal the user is told about in Polish. It may name the control to
// focus and the tab page to bring forward, so a form that catches it stays open at the right
// place. An empty one is a silent refusal: it shows nothing and only stops the operation.


#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/vcl/Exception.h"

class EQuenta : public Exception
{
public:
    explicit EQuenta(QString message = {}, SourceLocation where = SourceLocation::current());
    // detail, when given, is shown on the lines below the message.
    EQuenta(QWidget* control, QWidget* page, QString message, QString detail = {},
            SourceLocation where = SourceLocation::current());
    // Out of line: the exception is thrown from most windows' sources, and each compiled it.
    ~EQuenta() override;

    QWidget* Control() const { return m_control; }
    QWidget* Page() const { return m_page; }
    QString Detail() const { return m_detail; }

    // Shows the text in a warning box when there is one, then brings the page forward and focuses
    // the control (each when given and still alive).
    void Show() const;

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_page;
    QString m_detail;
};
