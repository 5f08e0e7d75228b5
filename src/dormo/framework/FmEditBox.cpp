#include "dormo/framework/FmEditBox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QFrame* NewMessageShape(QWidget* parent, QLabel* message)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(QStringLiteral("shKomunikat"));
    shape->setStyleSheet(QStringLiteral("#shKomunikat { border: 1px solid silver; border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(shape);
    layout->setContentsMargins(8, 6, 8, 6);
    message->setParent(shape);
    message->setWordWrap(true);
    layout->addWidget(message);
    return shape;
}

TFFmEditBox::TFFmEditBox(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FFmEditBox"));
    Belka->hide();
    auto* layout = new QVBoxLayout(Client);
    lbTytul = new QLabel(Client);
    lbTytul->setObjectName(QStringLiteral("lbTytul"));
    ebText = new QLineEdit(Client);
    ebText->setObjectName(QStringLiteral("ebText"));
    ebText->setMaxLength(MaxTextLength);
    lbKomunikat = new QLabel;
    lbKomunikat->setObjectName(QStringLiteral("lbKomunikat"));
    shKomunikat = NewMessageShape(Client, lbKomunikat);
    layout->addWidget(lbTytul);
    layout->addWidget(ebText);
    layout->addStretch(1);
    layout->addWidget(shKomunikat);
}

#include "moc_FmEditBox.cpp"
