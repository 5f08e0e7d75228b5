#include "dormo/filters/WlasciwosciObiektuOkno.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/filters/WlasciwosciObiektu.h"

QPointer<TFWlasciwosciObiektuOkno> FWlasciwosciObiektuOkno;

TFWlasciwosciObiektuOkno::TFWlasciwosciObiektuOkno(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FWlasciwosciObiektuOkno"));
    setWindowTitle(QStringLiteral("Właściwości obiektu"));
    LName->clear();
    // Only closing is offered: the window shows, it changes nothing.
    BOK->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(Client);
    layout->addWidget(FrWlasciwosciObiektu);
    // Narrow and tall, as the panel stands beside a list.
    resize(340, 520);
}

void TFWlasciwosciObiektuOkno::FormClose(TCloseAction& action)
{
    TFFormatka::FormClose(action);
    action = caFree;
}

void TFWlasciwosciObiektuOkno::ShowModalFor(QWidget* owner, int objectType, int objectId)
{
    FWlasciwosciObiektuOkno = new TFWlasciwosciObiektuOkno(owner);
    TFrWlasciwosciObiektu& panel = *FWlasciwosciObiektuOkno->FrWlasciwosciObiektu;
    panel.ShowObject(objectType, objectId, false);
    // The tree is still empty here; the load that the panel's timer makes opens the categories.
    panel.ApplyCategoryState();
    FWlasciwosciObiektuOkno->ShowModal();
}

#include "moc_WlasciwosciObiektuOkno.cpp"
