#include "dormo/vatcodes/EdycjaRodzTransHandl.h"

#include <QVBoxLayout>

#include "dormo/vatcodes/WyborRodzTransHandl.h"

TFEdycjaRodzTransHandl::TFEdycjaRodzTransHandl(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FEdycjaRodzTransHandl"));
    setWindowTitle(QStringLiteral("Rodzaje transakcji handlowych"));
    LName->setText(QStringLiteral("Rodzaje transakcji handlowych"));
    SetSizeable(true);
    resize(891, 706);
    WyborRodzTransHandl = new TWyborRodzTransHandl(Client);
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WyborRodzTransHandl);
}

#include "moc_EdycjaRodzTransHandl.cpp"
