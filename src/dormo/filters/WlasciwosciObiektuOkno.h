#pragma once
// The properties of one object in a small window of their own, for forms that have no panel
// beside them (an internal document's item, a document of the art. 24d reversals, a record found
// in the history). The window shows the panel and a "Zamknij" button, keeps no category state of
// its own (each opens with the categories every load opens) and frees itself when closed.

#include <QPointer>

#include "dormo/framework/Formatka.h"

class TFrWlasciwosciObiektu;

class TFWlasciwosciObiektuOkno : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFWlasciwosciObiektuOkno(QWidget* owner = nullptr);

    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;

    // What every caller does: the window made with the calling form as its owner, the object
    // asked for, shown modally; the panel loads a moment after it shows.
    static void ShowModalFor(QWidget* owner, int objectType, int objectId);

protected:
    void FormClose(TCloseAction& action) override;
};

extern QPointer<TFWlasciwosciObiektuOkno> FWlasciwosciObiektuOkno;
