#include "dormo/maintenance/WykonajKontroleINaprawe.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>

#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Session.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kWaiting = QStringLiteral("Proszę czekać trwa zakończenie procesu...");

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* created = new QLabel(parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(geometry);
    created->setAlignment(alignment | Qt::AlignVCenter);
    return created;
}

QProgressBar* bar(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* created = new QProgressBar(parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(geometry);
    created->setRange(0, 100);
    created->setValue(0);
    created->setTextVisible(false);
    return created;
}

// One of the four 16 x 16 status pictures, from the style's standard icons as the check window's
// statuses are.
QLabel* picture(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int top)
{
    QLabel* created = label(parent, name, QRect(548, top, 16, 16));
    created->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
    return created;
}

QString percent(const QProgressBar& bar)
{
    const int range = bar.maximum() - bar.minimum();
    const double value = range < 1 ? 0.0 : double(bar.value()) / range * 100.0;
    return QString::asprintf("%.1f%%", value);
}

// Puts the bar on the count and the step; true when it changed.
bool moveBar(QProgressBar& bar, int count, int step)
{
    bool changed = false;
    if (bar.maximum() != count) {
        bar.setRange(0, std::max(0, count));
        bar.setValue(0);
        changed = true;
    }
    if (bar.value() != step) {
        bar.setValue(std::clamp(step, bar.minimum(), bar.maximum()));
        changed = true;
    }
    return changed;
}

void setCount(QLabel& label, int value)
{
    label.setText(QString::number(value));
}

} // namespace

// ------------------------------------------------------------------------- worker

TProcessThread::TProcessThread(TFWykonajKontroleINaprawe* window, const QString& connectionString)
    : m_window(window), m_connectionString(connectionString)
{
}

TProcessThread::~TProcessThread()
{
    wait();
}

void TProcessThread::Cancel()
{
    const std::lock_guard lock(m_lock);
    m_cancelled = true;
    if (m_interrupt)
        m_interrupt->Interrupt();
}

QStringList TProcessThread::TakeMessages()
{
    const std::lock_guard lock(m_lock);
    return std::exchange(m_messages, {});
}

void TProcessThread::ConnectionInfoMessage(const QString& text)
{
    if (DropMessages)
        return;
    bool first = false;
    {
        const std::lock_guard lock(m_lock);
        first = m_messages.isEmpty();
        m_messages.append(text);
    }
    // One notice per batch of messages: the window takes all that arrived by then.
    if (first)
        Q_EMIT MessagesArrived();
}

void TProcessThread::Execute()
{
    const auto cancelled = [this] {
        const std::lock_guard lock(m_lock);
        return m_cancelled;
    };
    try {
        TADOConnection connection;
        connection.OwnConnection = true;
        connection.LoginPrompt = false;
        connection.Mode = cmReadWrite;
        connection.IsolationLevel = ilReadCommitted;
        connection.CursorLocation = clUseServer;
        connection.CommandTimeout = 0;
        connection.SetConnectionString(m_connectionString);
        connection.Open();
        {
            const std::lock_guard lock(m_lock);
            m_interrupt = connection.Interrupter();
            if (m_cancelled)
                m_interrupt->Interrupt();
        }
        TCheckRun::ExecutePlan(connection, m_plan, [this](const QString& text) { ConnectionInfoMessage(text); });
    } catch (const Exception& e) {
        m_failed = true;
        // A stopped run fails with the stop's text, whatever the engine made of it.
        m_failureText = cancelled() ? dormo::db::SessionInterrupt::Text() : e.Message;
    } catch (const std::exception& e) {
        m_failed = true;
        m_failureText = cancelled() ? dormo::db::SessionInterrupt::Text() : QString::fromUtf8(e.what());
    } catch (...) {
        m_failed = true;
        m_failureText = QStringLiteral("Nieznany wyjątek w wątku roboczym.");
    }
}

// ------------------------------------------------------------------------- window

TFWykonajKontroleINaprawe::TFWykonajKontroleINaprawe(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_run(std::make_unique<TCheckRun>(false, TCheckRunContext{}))
{
    setObjectName(QStringLiteral("FWykonajKontroleINaprawe"));
    setWindowTitle(QStringLiteral("Kontrola i naprawa - wykonywanie"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(612, 117);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    // A thin border in place of a title bar.
    setStyleSheet(QStringLiteral("TFWykonajKontroleINaprawe { border: 1px solid #808080; }"));

    ProgressImage = label(this, "ProgressImage", QRect(8, 8, 65, 65), Qt::AlignHCenter);
    const QString animation = TFolders().GetAplikacji() + QStringLiteral("/Obrazy/postep.gif");
    if (QFile::exists(animation)) {
        m_movie = new QMovie(animation, QByteArray(), this);
        ProgressImage->setMovie(m_movie);
    } else {
        qWarning().noquote() << "The run's animation is missing:" << animation;
    }

    MainTitleLabel = label(this, "MainTitleLabel", QRect(82, 4, 400, 18));
    MainTitleLabel->setWordWrap(true);
    MainProgressBar = bar(this, "MainProgressBar", QRect(82, 24, 400, 12));
    MainPercentLabel = label(this, "MainPercentLabel", QRect(486, 22, 52, 16), Qt::AlignRight);
    SubTitleLabel = label(this, "SubTitleLabel", QRect(82, 38, 400, 30));
    SubTitleLabel->setWordWrap(true);
    SubProgressBar = bar(this, "SubProgressBar", QRect(82, 70, 400, 12));
    SubPercentLabel = label(this, "SubPercentLabel", QRect(486, 68, 52, 16), Qt::AlignRight);

    OkImage = picture(this, "OkImage", QStyle::SP_DialogApplyButton, 6);
    OkCountLabel = label(this, "OkCountLabel", QRect(568, 6, 40, 16));
    FaultImage = picture(this, "FaultImage", QStyle::SP_MessageBoxWarning, 28);
    FaultCountLabel = label(this, "FaultCountLabel", QRect(568, 28, 40, 16));
    UnknownImage = picture(this, "UnknownImage", QStyle::SP_MessageBoxQuestion, 50);
    UnknownCountLabel = label(this, "UnknownCountLabel", QRect(568, 50, 40, 16));
    ErrorImage = picture(this, "ErrorImage", QStyle::SP_MessageBoxCritical, 72);
    ErrorCountLabel = label(this, "ErrorCountLabel", QRect(568, 72, 40, 16));

    AnulujButton = new QPushButton(QStringLiteral("Anuluj"), this);
    AnulujButton->setObjectName(QStringLiteral("AnulujButton"));
    AnulujButton->setGeometry(QRect(236, 88, 100, 24));
    AnulujButton->setFocusPolicy(Qt::NoFocus);
    connect(AnulujButton, &QPushButton::clicked, this, &TFWykonajKontroleINaprawe::AnulujButtonClick);

    RefreshProgress(true);
}

TFWykonajKontroleINaprawe::~TFWykonajKontroleINaprawe()
{
    // Run waits for its worker; one that never started ends at once.
    if (m_worker)
        m_worker->wait();
}

void TFWykonajKontroleINaprawe::Init(TADOConnection* connection, bool repair, TCheckProcedures* procedures,
                                     int* journal, QStringList* errors)
{
    m_errors = errors;
    try {
        m_connection = connection;
        if (journal)
            *journal = 0;
        m_run = std::make_unique<TCheckRun>(repair, TCheckRunContext::Current(), procedures);
        m_run->JournalTarget = journal;
        m_run->ErrorList = errors;
        m_run->OnProgress = [this] {
            ShowTitles();
            RefreshProgress();
        };
        MainTitleLabel->clear();
        SubTitleLabel->clear();
        SetProcedureCount(0);
        SetSubCount(0);
        m_worker = std::make_unique<TProcessThread>(this, TConnectionString::GetConnectionString());
        connect(m_worker.get(), &TProcessThread::MessagesArrived, this, &TFWykonajKontroleINaprawe::SyncProcessMessages,
                Qt::QueuedConnection);
    } catch (const Exception& e) {
        AddError(e.Message);
    } catch (const std::exception& e) {
        AddError(QString::fromUtf8(e.what()));
    }
}

void TFWykonajKontroleINaprawe::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    show();
    Run();
}

void TFWykonajKontroleINaprawe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFWykonajKontroleINaprawe::FormShow()
{
    try {
        if (m_movie) {
            m_movie->setCacheMode(QMovie::CacheAll);
            m_movie->start(); // the picture loops as long as the window shows
        }
        m_cancelRequest = false;
        repaint();
    } catch (const Exception& e) {
        AddError(e.Message);
    }
}

void TFWykonajKontroleINaprawe::Run()
{
    const bool ready = m_connection && m_run && m_run->Procedures().Count() > 0 && m_run->JournalTarget && m_worker;
    if (!ready) {
        AddError(QStringLiteral("Niezainicjowane parametry!"));
        close();
        return;
    }
    // The worker writes on a connection of its own; on an engine with one writer per database it
    // would wait for ever behind a write transaction of the caller's.
    const auto session = m_connection->Connected() ? m_connection->session() : nullptr;
    if (session && session->WriteTransactionOpen()) {
        AddError(QStringLiteral("Kontrola i naprawa danych nie może rozpocząć się w otwartej transakcji."));
        close();
        return;
    }
    m_running = true;
    try {
        TCheckPlan plan = m_run->Start();
        ShowTitles();
        RefreshProgress(true);
        m_cancelRequest = false;
        m_worker->SetPlan(std::move(plan));
        m_worker->start();
        // The window keeps painting and answering "Anuluj" while the worker runs; no transaction
        // of this thread is open meanwhile. A stop asked for is passed on at every slice until
        // the worker ends, so one that came between two statements is not lost.
        bool stopping = false;
        while (!m_worker->wait(QDeadlineTimer(30))) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (m_cancelRequest) {
                m_cancelRequest = false;
                stopping = true;
            }
            if (stopping)
                m_worker->Cancel();
        }
        SyncProcessMessages();
        if (m_worker->Failed())
            AddError(m_worker->FailureText());
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString());
        AddError(e.Message);
    } catch (const std::exception& e) {
        AddError(QString::fromUtf8(e.what()));
    } catch (...) {
        AddError(QStringLiteral("Nieznany wyjątek podczas wykonywania batcha."));
    }
    try {
        m_run->Finish();
    } catch (const Exception& e) {
        AddError(e.Message);
    } catch (const std::exception& e) {
        AddError(QString::fromUtf8(e.what()));
    } catch (...) {
        AddError(QStringLiteral("Nieznany wyjątek w obsłudze formatki."));
    }
    RefreshProgress(true); // the last state, whatever the throttle let through
    m_running = false;
    close();
}

void TFWykonajKontroleINaprawe::reject()
{
    // Escape does not leave a run behind: it ends with its window.
    if (!m_running)
        QDialog::reject();
}

void TFWykonajKontroleINaprawe::AnulujButtonClick()
{
    m_cancelRequest = true;
    AnulujButton->setEnabled(false);
    AnulujButton->setText(QStringLiteral("Czekaj..."));
    m_run->MainTitle = kWaiting;
    m_run->SubTitle.clear();
    ShowTitles();
}

void TFWykonajKontroleINaprawe::AddError(const QString& text)
{
    if (m_errors)
        m_errors->append(text);
    else
        MsgBoxStop(text);
}

void TFWykonajKontroleINaprawe::SyncProcessMessages()
{
    if (!m_worker)
        return;
    for (const QString& message : m_worker->TakeMessages())
        ProcessServerMessage(message);
}

void TFWykonajKontroleINaprawe::ProcessServerMessage(const QString& text)
{
    m_run->ProcessServerMessage(text);
}

void TFWykonajKontroleINaprawe::ShowTitles()
{
    if (MainTitleLabel->text() != m_run->MainTitle)
        MainTitleLabel->setText(m_run->MainTitle);
    if (SubTitleLabel->text() != m_run->SubTitle)
        SubTitleLabel->setText(m_run->SubTitle);
}

void TFWykonajKontroleINaprawe::RefreshProgress(bool force)
{
    const bool due = m_refresh.Allows();
    if (!due && !force)
        return;
    setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    const TCheckRun& run = *m_run;
    moveBar(*MainProgressBar, run.ProcedureCount, run.ProcedureStep);
    MainPercentLabel->setText(percent(*MainProgressBar));
    moveBar(*SubProgressBar, run.SubCount, run.SubStep);
    SubPercentLabel->setText(percent(*SubProgressBar));
    const bool sub = SubProgressBar->value() != 0 && SubProgressBar->maximum() - SubProgressBar->minimum() != 0;
    SubPercentLabel->setVisible(sub);
    SubProgressBar->setVisible(sub);
    setCount(*OkCountLabel, run.OkCount);
    setCount(*FaultCountLabel, run.FaultCount);
    setCount(*ErrorCountLabel, run.ErrorCount);
    setCount(*UnknownCountLabel, GetUnknownCount());
    ErrorImage->setVisible(run.ErrorCount != 0);
    ErrorCountLabel->setVisible(run.ErrorCount != 0);
}

void TFWykonajKontroleINaprawe::SetCounter(int TCheckRun::* counter, int value)
{
    if ((*m_run).*counter == value)
        return;
    (*m_run).*counter = value;
    RefreshProgress();
}

void TFWykonajKontroleINaprawe::SetProcedureCount(int value)
{
    SetCounter(&TCheckRun::ProcedureCount, value);
}

void TFWykonajKontroleINaprawe::SetProcedureStep(int value)
{
    SetCounter(&TCheckRun::ProcedureStep, value);
}

void TFWykonajKontroleINaprawe::SetSubCount(int value)
{
    SetCounter(&TCheckRun::SubCount, value);
}

void TFWykonajKontroleINaprawe::SetSubStep(int value)
{
    SetCounter(&TCheckRun::SubStep, value);
}

void TFWykonajKontroleINaprawe::SetOkCount(int value)
{
    SetCounter(&TCheckRun::OkCount, value);
}

void TFWykonajKontroleINaprawe::SetFaultCount(int value)
{
    SetCounter(&TCheckRun::FaultCount, value);
}

void TFWykonajKontroleINaprawe::SetErrorCount(int value)
{
    SetCounter(&TCheckRun::ErrorCount, value);
}

int TFWykonajKontroleINaprawe::GetUnknownCount() const
{
    return m_run ? m_run->UnknownCount() : 0;
}

#include "moc_WykonajKontroleINaprawe.cpp"
