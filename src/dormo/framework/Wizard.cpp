#include "dormo/framework/Wizard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/framework/Formatka.h"
#include "platform/base/ControlColours.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

QPointer<TFWizard> FWizard;

namespace {

constexpr int FinishTag = 111;

// The 16 x 16 pictures of a done and a pending step.
QPixmap WizardStepPicture(bool done)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (done) {
        painter.setPen(QPen(QColor(0, 128, 0), 2.5));
        painter.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    } else {
        painter.setPen(QPen(Qt::gray, 1.5));
        painter.drawEllipse(QRectF(3, 3, 10, 10));
    }
    return picture;
}

QLabel* WizardKeyLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    TWFShortcutLabel::Apply(label);
    return label;
}

} // namespace

TFWizard::TFWizard(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FWizard"));
    setWindowTitle(QStringLiteral("Czrodziej"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(640, 420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelUpST = new QFrame(this);
    PanelUpST->setObjectName(QStringLiteral("PanelUpST"));
    PanelUpST->setFixedHeight(36);
    auto* top = new QHBoxLayout(PanelUpST);
    LName = new QLabel(QStringLiteral("Opis wizarda"), PanelUpST);
    LName->setObjectName(QStringLiteral("LName"));
    LName->setWordWrap(true);
    top->addWidget(LName);
    layout->addWidget(PanelUpST);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    PanelLeft = new QFrame(this);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setFixedWidth(186);
    m_steps = new QVBoxLayout(PanelLeft);
    m_steps->addStretch(1);
    middle->addWidget(PanelLeft);
    PanelMain = new QFrame(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto* main = new QVBoxLayout(PanelMain);
    WizPageControl = new QTabWidget(PanelMain);
    WizPageControl->setObjectName(QStringLiteral("WizPageControl"));
    WizPageControl->setDocumentMode(true);
    main->addWidget(WizPageControl);
    middle->addWidget(PanelMain, 1);
    layout->addLayout(middle, 1);

    PanelDn = new QFrame(this);
    PanelDn->setObjectName(QStringLiteral("PanelDn"));
    PanelDn->setFixedHeight(50);
    auto* bottom = new QHBoxLayout(PanelDn);
    bottom->addStretch(1);
    auto button = [this, bottom](const char* name, const QString& text, const QString& key, int shortcut) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* b = new QPushButton(text, PanelDn);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setShortcut(QKeySequence(shortcut));
        column->addWidget(b);
        column->addWidget(WizardKeyLabel(key, PanelDn));
        bottom->addLayout(column);
        return b;
    };
    BPrev = button("BPrev", QStringLiteral("<<    Wstecz"), QStringLiteral("F11"), Qt::Key_F11);
    BPrev->setEnabled(false);
    BNext = button("BNext", QStringLiteral("Dalej    >>"), QStringLiteral("F12"), Qt::Key_F12);
    BCancel = button("BCancel", QStringLiteral("Anuluj"), QStringLiteral("Esc"), Qt::Key_Escape);
    ImageCheck = new QLabel(PanelDn);
    ImageCheck->setObjectName(QStringLiteral("ImageCheck"));
    ImageCheck->setPixmap(WizardStepPicture(true));
    ImageCheck->hide();
    ImageUncheck = new QLabel(PanelDn);
    ImageUncheck->setObjectName(QStringLiteral("ImageUncheck"));
    ImageUncheck->setPixmap(WizardStepPicture(false));
    SetTag(ImageUncheck, 1);
    ImageUncheck->hide();
    layout->addWidget(PanelDn);

    connect(BNext, &QPushButton::clicked, this, [this] { runGuarded([this] { BNextClick(); }); });
    connect(BPrev, &QPushButton::clicked, this, [this] { runGuarded([this] { BPrevClick(); }); });
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(WizPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible())
            pageShown(index);
    });

    Command = DataM->CreateIndependentConnection(this, 0);
    Command->Connection()->BeginTrans();
    FWizard = this;
}

TFWizard::~TFWizard()
{
    // A wizard freed without Execute (or while it runs) leaves nothing behind.
    if (Command->Connection()->InTransaction())
        endTransaction(false);
}

QWidget* TFWizard::AddPage(const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(WizPageControl->count() + 1));
    WizPageControl->addTab(page, caption);
    return page;
}

void TFWizard::AddStep(int step, const QString& caption)
{
    if (step < 0 || step >= int(StepsDone.size()))
        throw Exception(QStringLiteral("Numer kroku poza zakresem: %1").arg(step));
    auto* row = new QHBoxLayout;
    auto* image = new QLabel(PanelLeft);
    image->setObjectName(QStringLiteral("ImageStep%1").arg(step));
    image->setFixedSize(16, 16);
    image->setPixmap(ImageUncheck->pixmap());
    SetTag(image, step);
    auto* label = new QLabel(caption, PanelLeft);
    label->setObjectName(QStringLiteral("LabelStep%1").arg(step));
    label->setWordWrap(true);
    SetTag(label, step);
    row->addWidget(image);
    row->addWidget(label, 1);
    m_steps->insertLayout(m_steps->count() - 1, row);
    m_stepImages.append(image);
    m_stepLabels.append(label);
}

QList<QLabel*> TFWizard::StepLabels() const
{
    return m_stepLabels;
}

QList<QLabel*> TFWizard::StepImages() const
{
    return m_stepImages;
}

bool TFWizard::Execute()
{
    QTabBar* tabs = WizPageControl->tabBar();
    for (int i = 0; i < WizPageControl->count(); ++i) {
        tabs->setTabVisible(i, false);
        WizPageControl->widget(i)->setEnabled(false);
    }
    HidePageTabs(WizPageControl);
    WizPageControl->setCurrentIndex(0);
    Running = true;
    bool finished = false;
    try {
        finished = UiService::Current().RunModal(*this) == QDialog::Accepted;
    } catch (const Exception& e) {
        DataM->ApplicationException(this, e);
        finished = false;
    }
    Running = false;
    if (!finished) {
        endTransaction(false);
        return true;
    }
    try {
        endTransaction(true);
    } catch (const Exception& e) {
        // A commit the database refused leaves nothing written: the wizard failed.
        DataM->ApplicationException(this, e);
        if (Command->Connection()->InTransaction())
            endTransaction(false);
        return true;
    }
    return false;
}

void TFWizard::endTransaction(bool commit)
{
    TADOConnection* connection = Command->Connection();
    if (!connection->InTransaction())
        return;
    if (commit)
        connection->CommitTrans();
    else
        connection->RollbackTrans();
}

void TFWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Running)
        pageShown(WizPageControl->currentIndex());
}

void TFWizard::pageShown(int index)
{
    if (!Running || index < 0)
        return;
    QWidget* page = WizPageControl->widget(index);
    BPrev->setEnabled(index != 0);
    page->setEnabled(true);
    page->setFocus();
    if (index == WizPageControl->count() - 1) {
        BNext->setText(QStringLiteral("Zakończ"));
        SetTag(BNext, FinishTag);
    } else {
        BNext->setText(QStringLiteral("Dalej    >>"));
        SetTag(BNext, 0);
    }
    runGuarded([this, page] { EnterPage(page, false); });
}

void TFWizard::BNextClick()
{
    if (TagOf(BNext) == FinishTag) {
        if (AllStepsDone())
            Finish();
        else
            MsgBoxAlert(QStringLiteral("Nie wykonałeś wszystkich niezbędnych operacji\nWróć do nich przyciskiem 'Wstecz'."));
        return;
    }
    move(NextPage(WizPageControl->currentWidget()), QStringLiteral("Niewłaściwa kolejność zakładek"));
}

void TFWizard::BPrevClick()
{
    move(PreviousPage(WizPageControl->currentWidget()), QStringLiteral("Niewlaściwa kolejność zakładek"));
}

void TFWizard::move(QWidget* target, const QString& refusal)
{
    if (OnChanging)
        OnChanging(WizPageControl->currentWidget());
    if (!target) {
        MsgBox(refusal, QStringLiteral("Uwaga"), MB_OK | MB_ICONWARNING);
        return;
    }
    WizPageControl->setCurrentWidget(target);
}

void TFWizard::runGuarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        // Whatever fails inside the wizard fails all of it: the error is shown and the modal run
        // ends as cancelled, so Execute rolls every statement back.
        HandleApplicationException(this, std::current_exception());
        if (isVisible())
            reject();
    }
}

void TFWizard::MarkStepDone(int step)
{
    if (step < 0 || step >= int(StepsDone.size()))
        return;
    for (QLabel* image : std::as_const(m_stepImages))
        if (TagOf(image) == step)
            image->setPixmap(ImageCheck->pixmap());
    StepsDone[size_t(step)] = true;
}

void TFWizard::HighlightStep(int step)
{
    for (QLabel* label : std::as_const(m_stepLabels)) {
        QFont font = label->font();
        font.setBold(TagOf(label) == step);
        label->setFont(font);
    }
}

bool TFWizard::AllStepsDone() const
{
    const int n = int(m_stepImages.size());
    for (int step = 0; step <= n - 2; ++step)
        if (!StepsDone[size_t(step)])
            return false;
    return true;
}

void TFWizard::EnterPage(QWidget* /*page*/, bool /*repeat*/) {}

QWidget* TFWizard::NextPage(QWidget* /*current*/)
{
    return nullptr;
}

QWidget* TFWizard::PreviousPage(QWidget* /*current*/)
{
    return nullptr;
}

void TFWizard::Finish() {}

#include "moc_Wizard.cpp"
