#pragma once
// A main window signed in by a test posts its own start-up connection, which signs in again
// once events run: the scripted user answers that sign-in as the administrator.

#include <QCoreApplication>
#include <QLineEdit>

#include "platform/signin/VelmoAdmin.h"
#include "support/ScriptedUi.h"

// True when the posted sign-in came and was answered.
inline bool AnswerPostedSignIn(ScriptedUi& ui, const QString& password)
{
    bool signedInAgain = false;
    ui.QueueForm<TFLogowanie>([&signedInAgain, password](TFLogowanie& form) {
        form.EUzytkownik->setText(QStringLiteral("Administrator"));
        form.EHaslo->setText(password);
        form.accept();
        signedInAgain = true;
    });
    for (int i = 0; i < 100 && !signedInAgain; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return signedInAgain;
}
