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
    FrHistoriaDokumentu1 = new TFrHistoriaDokumentu(Client);
    FrHistoriaDokumentu1->setObjectName(QStringLiteral("FrHistoriaDokumentu1"));
    layout->addWidget(FrHistoriaDokumentu1);
    resize(760, 420);
    // A window to read: nothing to save.
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
}

#include "moc_HistoriaDokumentu.cpp"
