#include "dormo/mainwindow/PasekStanu.h"

#include <QHBoxLayout>
#include <QStyle>

void TParametrStatusu::SetText(const QString& text)
{
    if (m_label) {
        m_label->setText(text);
        m_label->setVisible(!text.isEmpty());
    }
}

QString TParametrStatusu::Text() const
{
    return m_label ? m_label->text() : QString();
}

TPanelStatusuBaza::TPanelStatusuBaza(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelStatusuBaza"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("IkonaPolaczenia"));
    layout->addWidget(m_iconLabel);
    for (const char* name : {"Serwer", "Baza", "Użytkownik", "Dostawca", "Połączenie"}) {
        auto* label = new QLabel(this);
        const QString key = QString::fromUtf8(name);
        label->setObjectName(key);
        label->setToolTip(key);
        label->setVisible(false);
        layout->addWidget(label);
        m_parameters.insert(key, new TParametrStatusu(label));
    }
    SetIcon(2);
}

TPanelStatusuBaza::~TPanelStatusuBaza()
{
    qDeleteAll(m_parameters);
}

TParametrStatusu* TPanelStatusuBaza::Parameter(const QString& name)
{
    return m_parameters.value(name);
}

void TPanelStatusuBaza::SetIcon(int icon)
{
    m_icon = icon;
    QStyle::StandardPixmap pixmap = QStyle::SP_DriveNetIcon;
    switch (icon) {
    case 2:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case 5:
    case 6:
        pixmap = QStyle::SP_DialogApplyButton;
        break;
    default:
        pixmap = QStyle::SP_DriveHDIcon;
        break;
    }
    m_iconLabel->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
    m_iconLabel->setToolTip(icon == 2 ? QStringLiteral("Brak połączenia") : QString());
}

TPaneleStatusow::TPaneleStatusow(QStatusBar* bar) : QObject(bar)
{
    m_database = new TPanelStatusuBaza(bar);
    bar->addPermanentWidget(m_database);
}
