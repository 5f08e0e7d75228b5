#include "platform/grid/FirstPageReader.h"

#include <chrono>

#include <QTimer>

#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/vcl/Exception.h"

namespace dormo::grid {

namespace {

// How often a stop is passed on again while the read it stops still runs.
constexpr int kRepeatStopMs = 30;
// How long a read runs on the owner's connection before it goes to the worker: short enough that
// the window's stillness meanwhile goes unnoticed, long enough for a read that finds its page at
// once.
constexpr auto kReadHereWithin = std::chrono::milliseconds(3);

// A page filled from the engine's rows as they come, up to its limit.
class PageSink final : public dormo::db::RowSink
{
public:
    explicit PageSink(int limit)
        : m_limit(limit)
    {
    }
    void Begin(const QStringList& columns) override { m_page = GridPage(columns, m_limit); }
    void Text(const QChar* characters, qsizetype size) override { m_page.AddText(characters, size); }
    void Integer(qlonglong value) override { m_page.AddInteger(value); }
    void Real(double value) override { m_page.AddReal(value); }
    void Null() override { m_page.AddNull(); }
    void Bytes(const QByteArray& value) override { m_page.AddValue(value); }
    bool RowDone() override
    {
        m_page.EndRow();
        // The engine is not asked for a row past the page.
        return m_page.RowCount() < m_limit;
    }
    GridPage Take() { return std::move(m_page); }

private:
    int m_limit;
    GridPage m_page;
};

} // namespace

GridPage ReadPage(TADOConnection& connection, const QString& sql, const QVariantMap& params, int limit)
{
    if (limit > 0) {
        PageSink sink(limit);
        if (connection.ReadRows(sql, params, sink))
            return sink.Take();
    }
    const dormo::db::Recordset rows = connection.Query(sql, params);
    if (!rows)
        return {};
    GridPage page(rows->ColumnNames(), limit);
    while (!rows->AtEnd() && page.RowCount() < limit) {
        page.AddRow(*rows);
        // The engine is not asked for a row past the page.
        if (page.RowCount() >= limit)
            break;
        rows->Next();
    }
    return page;
}

FirstPageReader::FirstPageReader(QObject* parent)
    : QObject(parent)
{
    m_repeat = new QTimer(this);
    m_repeat->setInterval(kRepeatStopMs);
    connect(m_repeat, &QTimer::timeout, this, [this] { repeatStop(); });
    // Started once every member is made.
    m_thread = std::thread([this] { work(); });
}

FirstPageReader::~FirstPageReader()
{
    {
        std::unique_lock lock(m_lock);
        m_quit = true;
        m_pending.reset();
        if (m_runningId != 0)
            m_stoppedId = m_runningId;
        waitIdle(lock);
    }
    m_changed.notify_all();
    m_thread.join();
}

void FirstPageReader::Start(TADOConnection& connection, const QString& sql, const QVariantMap& params, int limit)
{
    Job job;
    bool overtaking = false;
    {
        const std::lock_guard lock(m_lock);
        job = Job{++m_lastId, connection.ConnectionString(), sql, params, limit};
        m_pending.reset();
        // The read still running is of conditions the user has already changed.
        overtaking = m_runningId != 0;
        if (overtaking && m_interrupt)
            m_interrupt->Interrupt();
    }
    if (overtaking)
        m_repeat->start();
    if (std::optional<Outcome> outcome = readHere(connection, job)) {
        {
            const std::lock_guard lock(m_lock);
            m_outcome = std::move(outcome);
        }
        deliver();
        return;
    }
    {
        const std::lock_guard lock(m_lock);
        m_pending = std::move(job);
    }
    m_changed.notify_all();
}

std::optional<FirstPageReader::Outcome> FirstPageReader::readHere(TADOConnection& connection, const Job& job)
{
    const std::shared_ptr<dormo::db::Session> session = connection.session();
    if (!session)
        return std::nullopt;
    const dormo::db::SessionDeadline deadline(*session, kReadHereWithin);
    if (!deadline.Bounded())
        return std::nullopt;
    Outcome outcome{job, false, std::nullopt, QString()};
    try {
        outcome.rows = ReadPage(connection, job.sql, job.params, job.limit);
    } catch (const Exception& e) {
        outcome.failure = e.Message;
    } catch (const std::exception& e) {
        outcome.failure = QString::fromUtf8(e.what());
    }
    // Stopped at the deadline (whatever the engine made of it, even a page cut short): the read
    // starts again on the worker, which reports its own outcome, a failure included.
    if (deadline.Passed())
        return std::nullopt;
    return outcome;
}

void FirstPageReader::Stop()
{
    {
        const std::lock_guard lock(m_lock);
        if (m_lastId == 0)
            return;
        // The user stops the newest read: the one that waits, or the one that runs.
        m_stoppedId = m_lastId;
        m_pending.reset();
        if (m_runningId != 0 && m_interrupt)
            m_interrupt->Interrupt();
    }
    m_changed.notify_all();
    m_repeat->start();
    // Nothing running any more: the stop is told at once.
    deliver();
}

bool FirstPageReader::Running() const
{
    const std::lock_guard lock(m_lock);
    return m_pending || (m_runningId != 0 && m_runningId == m_lastId);
}

bool FirstPageReader::runningUnwanted() const
{
    return m_runningId != 0 && (m_quit || m_stoppedId == m_runningId || m_runningId != m_lastId);
}

void FirstPageReader::repeatStop()
{
    const std::lock_guard lock(m_lock);
    if (!runningUnwanted()) {
        m_repeat->stop();
        return;
    }
    if (m_interrupt)
        m_interrupt->Interrupt();
}

void FirstPageReader::waitIdle(std::unique_lock<std::mutex>& lock)
{
    while (!m_changed.wait_for(lock, std::chrono::milliseconds(kRepeatStopMs),
                               [this] { return !m_pending && m_runningId == 0; })) {
        if (runningUnwanted() && m_interrupt)
            m_interrupt->Interrupt();
    }
}

void FirstPageReader::Finish()
{
    {
        std::unique_lock lock(m_lock);
        waitIdle(lock);
    }
    deliver();
}

void FirstPageReader::work()
{
    // The worker's own connection, opened for the first read and again after a stopped one (a
    // stopped session refuses every later statement) or for another database.
    std::unique_ptr<TADOConnection> connection;
    QString openedOn;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                return;
            job = std::move(*m_pending);
            m_pending.reset();
            m_runningId = job.id;
            m_interrupt.reset();
        }
        Outcome outcome{job, false, std::nullopt, QString()};
        try {
            if (!connection || openedOn != job.connectionString) {
                connection.reset();
                connection = std::make_unique<TADOConnection>();
                connection->OwnConnection = true;
                connection->LoginPrompt = false;
                connection->CommandTimeout = 0;
                connection->SetConnectionString(job.connectionString);
                openedOn.clear();
                connection->Open();
                openedOn = job.connectionString;
            }
            {
                const std::lock_guard lock(m_lock);
                m_interrupt = connection->Interrupter();
                // Stopped or overtaken while the connection opened.
                if (runningUnwanted())
                    m_interrupt->Interrupt();
            }
            if (BeforeRead)
                BeforeRead();
            outcome.rows = ReadPage(*connection, job.sql, job.params, job.limit);
        } catch (const Exception& e) {
            outcome.failure = e.Message;
        } catch (const std::exception& e) {
            outcome.failure = QString::fromUtf8(e.what());
        }
        bool interrupted = false;
        {
            const std::lock_guard lock(m_lock);
            interrupted = m_interrupt && m_interrupt->Requested();
            // Whatever the engine made of a stop, a read no longer wanted gives nothing.
            outcome.stopped = interrupted || runningUnwanted();
            m_interrupt.reset();
            m_runningId = 0;
            // Only the newest read's outcome is of interest.
            if (job.id == m_lastId)
                m_outcome = std::move(outcome);
        }
        if (interrupted || openedOn.isEmpty()) {
            connection.reset();
            openedOn.clear();
        }
        m_changed.notify_all();
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void FirstPageReader::deliver()
{
    std::optional<Outcome> outcome;
    bool stopped = false;
    {
        const std::lock_guard lock(m_lock);
        // The newest read is on its way, or has been told already (a read it overtook may still be
        // ending: what it gives is dropped).
        if (m_pending || (m_runningId != 0 && m_runningId == m_lastId) || m_toldId == m_lastId)
            return;
        m_toldId = m_lastId;
        if (m_outcome && m_outcome->job.id == m_lastId)
            outcome.swap(m_outcome);
        m_outcome.reset();
        stopped = m_stoppedId == m_lastId;
    }
    if (stopped) {
        Q_EMIT Stopped();
    } else if (!outcome || outcome->stopped) {
        return; // ended with the reader
    } else if (outcome->rows) {
        Q_EMIT Read(outcome->job.sql, outcome->job.params, outcome->job.limit, *outcome->rows);
    } else {
        Q_EMIT Failed(outcome->job.sql, outcome->job.params, outcome->job.limit, outcome->failure);
    }
}

} // namespace dormo::grid

#include "moc_FirstPageReader.cpp"
