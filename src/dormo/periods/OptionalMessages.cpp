#include "dormo/periods/OptionalMessages.h"

#include <QString>

#include "platform/db/ADODataSet.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Readers.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/TaskDialog.h"

int ShowOptionalMessageEx(int option, bool question)
{
    const int confirmed = question ? OptionalAnswerYes : OptionalAnswerOk;
    {
        // A failing read counts as not silenced (the query object logs it and yields no row); the
        // notice's own read below then fails the caller.
        Tex silenced(QStringLiteral(" select IDOpcji from KP_DSA_STATUS with(nolock) where IDOpcji = ") +
                     QString::number(option) + QStringLiteral(" and IDUzytkownika = ") +
                     TAktualnyUzytkownik::IdText());
        if (!silenced.Eof()) return confirmed;
    }
    // A notice that cannot be read raises its error: it is never taken as the user's consent.
    QString text;
    int notRecommended = 0;
    GetSQLResults(nullptr,
                  QStringLiteral("select TekstOpcji,Niezalecane from KP_DSA_OPCJE with(nolock) where ID = ") +
                      QString::number(option),
                  QStringLiteral("AI"), {&text, &notRecommended});
    QString box;
    if (notRecommended == 0)
        box = QStringLiteral("Nie pokazuj więcej tego komunikatu");
    else if (notRecommended == 1)
        box = QStringLiteral("Nie pokazuj więcej tego komunikatu (niezalecane)");
    if (text.isEmpty()) return confirmed;
    const int answer = ShowOptionalTaskDialog(text, QStringLiteral("Uwaga!"), box, option, question);
    // A dialog closed without a button gave no consent.
    if (answer == 0) return question ? OptionalAnswerNo : OptionalAnswerCancel;
    return answer;
}

int ShowOptionalMessage(int option)
{
    return ShowOptionalMessageEx(option, false);
}
