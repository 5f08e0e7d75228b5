#include "dormo/framework/HistoriaDokumentu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/framework/FrHistoriaDokumentu.h"

TFHistoriaDokumentu::TFHistoriaDokumentu(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FHistoriaDokumentu"));
    setWindowTitle(QStringLiteral("Historia dokumentu"));
    LabelName->setText(QStringLiteral("Historia"));
    SetSizeable(true);
    auto* layout = new QVBoxLayout(Client);
    // The frame fills the whole area.
    layout->setContentsMargins(0, 0, 0, 0);
    FrHistoriaDokumentu1 = new TFrHistoriaDokumentu(Client);
    FrHistoriaDokumentu1->setObjectName(QStringLiteral("FrHistoriaDokumentu1"));
    layout->addWidget(FrHistoriaDokumentu1);
    // The client area of the window (a dialog's size is its client area).
    resize(770, 554);
    // A window to read: nothing to save.
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
}

#include "moc_HistoriaDokumentu.cpp"
