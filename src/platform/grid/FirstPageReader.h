#pragma once
// Reading the first page of a list away from the window: on a worker thread with a connection of
// its own, so the window keeps painting while a long query runs and the query can be stopped.
// A read is first tried on the window's own connection for a few milliseconds, where the engine
// can stop a statement at a deadline: one that ends by then is told at once, without waking the
// worker; one that does not goes on from the start on the worker.
// One read at a time: a new one stops the one still running. What a read gives comes back on the
// owner's thread as the signals below; the rows are handed to the list's dataset
// (TWFADODataSet::OfferPage), so the grid shows them through its ordinary reload without running
// the statement again.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "platform/grid/GridRows.h"

class QTimer;
class TADOConnection;

namespace dormo::db {
class SessionInterrupt;
}

namespace dormo::grid {

// Runs a page's statement on the connection and reads up to limit of its rows as a grid holds
// them. It touches no dataset, so it runs on any thread that owns the connection. Raises the data
// layer's errors.
GridPage ReadPage(TADOConnection& connection, const QString& sql, const QVariantMap& params, int limit);

class FirstPageReader : public QObject
{
    Q_OBJECT
public:
    explicit FirstPageReader(QObject* parent = nullptr);
    // Stops the read that runs and ends the worker.
    ~FirstPageReader() override;

    // Starts reading the statement's first limit rows on the database of the connection; a read
    // still running is stopped (its conditions are out of date). A read that ends within the
    // first try on the connection itself is told before this returns.
    void Start(TADOConnection& connection, const QString& sql, const QVariantMap& params, int limit);
    // Stops the read that runs or waits: the statement through the engine's own call.
    void Stop();
    // Whether the newest read has not ended yet (a read it overtook may still be ending).
    bool Running() const;
    // Waits until the last read has ended and hands over what it gave at once, not through the
    // event loop (a window that closes, a benchmark, a test).
    void Finish();

    // Runs on the worker just before each read's statement, once the read can be stopped (a test
    // holds a read there). Set only while no read runs.
    static inline std::function<void()> BeforeRead;

Q_SIGNALS:
    void Read(const QString& sql, const QVariantMap& params, int limit, const dormo::grid::GridPage& rows);
    void Failed(const QString& sql, const QVariantMap& params, int limit, const QString& message);
    // The newest read was stopped by Stop (one overtaken by a newer read gives nothing).
    void Stopped();

private:
    struct Job
    {
        quint64 id = 0;
        QString connectionString;
        QString sql;
        QVariantMap params;
        int limit = 0;
    };
    struct Outcome
    {
        Job job;
        bool stopped = false;
        std::optional<GridPage> rows;
        QString failure;
    };

    void work();
    // The read tried on the owner's connection: what it gave, or nothing when it did not end in
    // time there (or the engine cannot stop a statement at a deadline).
    std::optional<Outcome> readHere(TADOConnection& connection, const Job& job);
    void deliver();
    // Under m_lock: whether the read that runs is one no longer wanted.
    bool runningUnwanted() const;
    // A stop may reach the engine before the statement does and be lost there; it is passed on
    // again until the unwanted read has ended.
    void repeatStop();
    // Waits for the worker to be idle, passing stops on meanwhile.
    void waitIdle(std::unique_lock<std::mutex>& lock);

    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<Job> m_pending;
    quint64 m_lastId = 0;
    quint64 m_runningId = 0; // 0: none runs
    quint64 m_stoppedId = 0;
    quint64 m_toldId = 0; // the last read whose end the signals have told
    std::shared_ptr<dormo::db::SessionInterrupt> m_interrupt;
    std::optional<Outcome> m_outcome;
    bool m_quit = false;
    QTimer* m_repeat = nullptr;
};

} // namespace dormo::grid
