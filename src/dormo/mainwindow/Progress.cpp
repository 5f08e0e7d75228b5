#include "dormo/mainwindow/Progress.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

QPointer<TFProgress> FProgress;

TFProgress::TFProgress(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FProgress"));
    setWindowTitle(QStringLiteral("Proszę czekać ..."));
    setCursor(Qt::WaitCursor);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    P1 = new QLabel(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setFixedHeight(21);
    P2 = new QLabel(this);
    P2->setObjectName(QStringLiteral("P2"));
    P2->setFixedHeight(24);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setFixedHeight(29);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    layout->addWidget(P1);
    layout->addWidget(P2);
    layout->addStretch();
    layout->addWidget(ProgressBar);
    resize(695, 73);
    FProgress = this;
    ProgressHooks = this;
}

TFProgress::~TFProgress()
{
    if (FProgress == this)
        FProgress = nullptr;
    if (ProgressHooks == this)
        ProgressHooks = nullptr;
}

void TFProgress::start(const QString& caption, int maximum, int step, bool withText)
{
    P1->setVisible(withText);
    P2->setVisible(withText);
    setFixedHeight(withText ? 104 : 50);
    setWindowTitle(caption);
    ProgressBar->setRange(0, std::max(maximum, 0));
    ProgressBar->setValue(0);
    m_step = step;
    show();
}

void TFProgress::Start(const QString& caption, int maximum, int step)
{
    start(caption, maximum, step, false);
}

void TFProgress::StartWithText(const QString& caption, int maximum, int step)
{
    start(caption, maximum, step, true);
}

void TFProgress::Step()
{
    if (ProgressBar->value() >= ProgressBar->maximum())
        return;
    ProgressBar->setValue(std::min(ProgressBar->value() + m_step, ProgressBar->maximum()));
    // Painted now: the main thread is busy and the message loop does not run meanwhile.
    repaint();
}

void TFProgress::StepText(const QString& text)
{
    if (ProgressBar->value() >= ProgressBar->maximum())
        return;
    P2->setText(text);
    Step();
}

void TFProgress::SetLines(const QString& first, const QString& second)
{
    P1->setText(first);
    P2->setText(second);
}

void TFProgress::Stop()
{
    QCoreApplication::processEvents();
    hide();
}

void TFProgress::SetMessage(const QString&)
{
}

void TFProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(desktop.left() + std::max(0, (desktop.width() - frame.width()) / 2),
         desktop.top() + std::max(0, (desktop.height() - frame.height()) / 3));
}

#include "moc_Progress.cpp"
