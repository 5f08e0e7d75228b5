#include "dormo/framework/SimpleFormTemplate.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/base/ControlColours.h"
#include "platform/base/UiService.h"

TSimpleFormTemplate::TSimpleFormTemplate(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SimpleFormTemplate"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(737, 503);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TitlePanel = new QFrame(this);
    TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
    TitlePanel->setFixedHeight(26);
    auto* title = new QHBoxLayout(TitlePanel);
    title->setContentsMargins(10, 0, 0, 0);
    TitleLabel = new QLabel(TitlePanel);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(13);
    bold.setBold(true);
    TitleLabel->setFont(bold);
    title->addWidget(TitleLabel, 1);
    TitleToolBar = new QToolBar(TitlePanel);
    TitleToolBar->setObjectName(QStringLiteral("TitleToolBar"));
    PhotoAction = new QAction(style()->standardIcon(QStyle::SP_DesktopIcon), QStringLiteral("Fotografia"), this);
    PhotoAction->setObjectName(QStringLiteral("PhotoAction"));
    PhotoAction->setToolTip(QStringLiteral("Zrób fotografię"));
    PhotoAction->setEnabled(false);
    TitleToolBar->addAction(PhotoAction);
    PhotoToolButton = qobject_cast<QToolButton*>(TitleToolBar->widgetForAction(PhotoAction));
    PhotoToolButton->setObjectName(QStringLiteral("PhotoToolButton"));
    title->addWidget(TitleToolBar);
    layout->addWidget(TitlePanel);

    ContentPanel = new QFrame(this);
    ContentPanel->setObjectName(QStringLiteral("ContentPanel"));
    auto* content = new QHBoxLayout(ContentPanel);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    LeftMarginPanel = new QFrame(ContentPanel);
    LeftMarginPanel->setObjectName(QStringLiteral("LeftMarginPanel"));
    LeftMarginPanel->setFixedWidth(8);
    RightMarginPanel = new QFrame(ContentPanel);
    RightMarginPanel->setObjectName(QStringLiteral("RightMarginPanel"));
    RightMarginPanel->setFixedWidth(8);
    Content = new QWidget(ContentPanel);
    Content->setObjectName(QStringLiteral("Content"));
    content->addWidget(LeftMarginPanel);
    content->addWidget(Content, 1);
    content->addWidget(RightMarginPanel);
    layout->addWidget(ContentPanel, 1);

    ButtonPanel = new QFrame(this);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    ButtonPanel->setFixedHeight(58);
    auto* buttons = new QHBoxLayout(ButtonPanel);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout;
    CloseButton = new QPushButton(QStringLiteral("Zamknij"), ButtonPanel);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseLabel = new QLabel(QStringLiteral("Esc"), ButtonPanel);
    CloseLabel->setObjectName(QStringLiteral("CloseLabel"));
    CloseLabel->setAlignment(Qt::AlignHCenter);
    TWFShortcutLabel::Apply(CloseLabel);
    column->addWidget(CloseButton);
    column->addWidget(CloseLabel);
    buttons->addLayout(column);
    layout->addWidget(ButtonPanel);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TSimpleFormTemplate::ShowModal()
{
    return UiService::Current().RunModal(*this);
}

#include "moc_SimpleFormTemplate.cpp"
