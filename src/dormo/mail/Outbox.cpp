#include "dormo/mail/Outbox.h"

#include <algorithm>

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMutexLocker>
#include <QPushButton>
#include <QStatusBar>
#include <QTimeZone>
#include <QUuid>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mail/MimeMessage.h"
#include "dormo/mail/ePoczta.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"
#include "platform/tools/SecretBox.h"

namespace dormo::mail {

// The sending's progress on the main window's status bar, with "Anuluj".
class TOutboxStatus : public QWidget
{
public:
    explicit TOutboxStatus(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ePocztaStatus"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        Text = new QLabel(this);
        Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
        Anuluj->setObjectName(QStringLiteral("BAnulujWysylanie"));
        layout->addWidget(Text);
        layout->addWidget(Anuluj);
        connect(Anuluj, &QPushButton::clicked, this, [] { TOutbox::Instance().Cancel(); });
    }
    QLabel* Text;
    QPushButton* Anuluj;
};

namespace {

std::atomic_int retryPause = 30000;

// The program's main window, whose status bar shows the sending; a visible one first.
QMainWindow* mainWindow()
{
    QMainWindow* any = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (!main) continue;
        if (main->isVisible()) return main;
        if (!any) any = main;
    }
    return any;
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A claim this old was left by a program that ended before sending its message.
constexpr int kClaimStaleSeconds = 30 * 60;

QString staleClaim()
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-kClaimStaleSeconds)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// This run of the program, as its claims name it.
const QString& claimToken()
{
    static const QString token = QUuid::createUuid().toString();
    return token;
}

QVariant value(const dormo::db::Recordset& rows, const char* column)
{
    return rows->Value(rows->ColumnIndex(QString::fromLatin1(column)));
}

QList<TMimeAddress> mimeAddresses(const QString& lines)
{
    QList<TMimeAddress> list;
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        const TeAdres a = TeAdres::Z(line);
        list.append({a.Nazwa, a.Adres});
    }
    return list;
}

// A message's account as it is now: its sender and server, or why it cannot send.
struct TAccount
{
    QString Name;
    QString From;
    TSmtpServer Server;
    QString Problem;
};

TAccount account(TADOConnection& db, const QVariant& id)
{
    TAccount a;
    auto konto = db.Query(QStringLiteral("select Nazwa, Adres_Email, Login, Haslo, Serwer_Poczty_Wychodzacej, "
                                         "Port_Poczty_Wychodzacej, SSL_Poczty_Wychodzacej, Aut_Poczty_Wychodzacej "
                                         "from ZD_KONTO where ID = :k"),
                          {{QStringLiteral("k"), id}});
    if (!konto || konto->AtEnd()) {
        a.Problem = QStringLiteral("Konto pocztowe wiadomości zostało usunięte");
        return a;
    }
    a.Name = value(konto, "Nazwa").toString();
    a.From = value(konto, "Adres_Email").toString();
    a.Server.Host = value(konto, "Serwer_Poczty_Wychodzacej").toString();
    a.Server.Port = value(konto, "Port_Poczty_Wychodzacej").toInt();
    a.Server.SSL = TeUsluga::SSLZTekstu(value(konto, "SSL_Poczty_Wychodzacej").toString());
    a.Server.Auth = value(konto, "Aut_Poczty_Wychodzacej").toString();
    a.Server.Login = value(konto, "Login").toString();
    try {
        const QString sealed = value(konto, "Haslo").toString();
        if (!sealed.isEmpty()) a.Server.Password = dormo::SecretBox::Open(sealed);
    } catch (const dormo::ESecretKeyMissing&) {
        a.Problem = QStringLiteral("Na tym stanowisku brak klucza, którym zapisano hasło konta (%1)")
                        .arg(dormo::SecretBox::KeyFilePath());
    } catch (const dormo::ESecretUnreadable&) {
        a.Problem = QStringLiteral("Hasła konta nie można odczytać kluczem tego stanowiska");
    }
    return a;
}

// "yyyy-MM-dd HH:mm:ss" as now() writes it, in UTC; anything else is invalid. Read by hand: a
// format parsed at every message costs more than all the rest of its reading.
QDateTime writtenAt(const QString& text)
{
    if (text.size() != 19) return {};
    static constexpr char shape[] = "0000-00-00 00:00:00";
    for (int i = 0; i < 19; ++i) {
        const QChar c = text[i];
        if (shape[i] == '0' ? !(c >= u'0' && c <= u'9') : c != QLatin1Char(shape[i])) return {};
    }
    const auto number = [&text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) n = n * 10 + (text[i].unicode() - u'0');
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, QTimeZone::utc());
}

// Where a claim's columns stand in its rows, looked up once for all of them.
struct TClaimColumns
{
    explicit TClaimColumns(const dormo::db::Recordset& rows)
        : Id(column(rows, "ID")), Session(column(rows, "IdSesji")), Account(column(rows, "IdKonta")),
          Subject(column(rows, "Temat")), Body(column(rows, "Tresc")), To(column(rows, "AdresyDo")),
          Cc(column(rows, "AdresyDW")), Bcc(column(rows, "AdresyUDW")), Created(column(rows, "Utworzona"))
    {
    }
    static int column(const dormo::db::Recordset& rows, const char* name)
    {
        return rows->ColumnIndex(QString::fromLatin1(name));
    }
    int Id, Session, Account, Subject, Body, To, Cc, Bcc, Created;
};

// One waiting message as read, with its account (read for this taking); the worker builds it.
TOutboxJob job(const dormo::db::Recordset& message, const TClaimColumns& at, const TAccount& konto)
{
    TOutboxJob j;
    j.Id = message->Value(at.Id).toInt();
    if (!konto.Problem.isEmpty()) {
        j.Problem = konto.Problem;
        return j;
    }
    j.From = konto.From;
    j.Server = konto.Server;

    TMimeContent& content = j.Content;
    content.From = {konto.Name, j.From};
    content.To = mimeAddresses(message->Value(at.To).toString());
    content.Cc = mimeAddresses(message->Value(at.Cc).toString());
    const QList<TMimeAddress> bcc = mimeAddresses(message->Value(at.Bcc).toString());
    for (const QList<TMimeAddress>* list : std::initializer_list<const QList<TMimeAddress>*>{&content.To, &content.Cc, &bcc})
        for (const TMimeAddress& a : *list) j.Recipients << a.Adres;
    content.Subject = message->Value(at.Subject).toString();
    content.Body = message->Value(at.Body).toString();
    const QDateTime created = writtenAt(message->Value(at.Created).toString());
    j.Created = created.isValid() ? created : QDateTime::currentDateTimeUtc();
    j.Seed = message->Value(at.Session).toByteArray() + QByteArray::number(j.Id);
    return j;
}

} // namespace

TOutbox& TOutbox::Instance()
{
    static TOutbox* outbox = new TOutbox;
    return *outbox;
}

TOutbox::TOutbox()
{
    connect(this, &TOutbox::Progress, this, &TOutbox::ShowProgress);
}

TOutbox::~TOutbox()
{
    Finish();
}

void TOutbox::SetRetryPause(int milliseconds)
{
    retryPause = milliseconds;
}

bool TOutbox::Running() const
{
    return m_worker != nullptr;
}

QList<TOutboxJob> TOutbox::Claim(TADOConnection& db)
{
    // Another workstation may be sending the same outbox: a message is sent by the one whose claim
    // on it took, so no message goes out twice. One statement claims every waiting message this
    // outbox has not taken yet and gives back those it claimed: a message claimed meanwhile by
    // another connection no longer meets the condition when the statement comes to it.
    QList<TOutboxJob> jobs;
    QVariantMap claim{{QStringLiteral("stale"), staleClaim()},
                      {QStringLiteral("me"), claimToken()},
                      {QStringLiteral("now"), now()}};
    QString sql = QStringLiteral("update ZD_WIADOMOSC set Pobrana = :now, PobranaPrzez = :me "
                                 "where Stan = 0 and (Pobrana is null or Pobrana < :stale or PobranaPrzez = :me)");
    if (!m_taken.isEmpty())
        sql += QStringLiteral(" and not (") +
               dormo::database::BoundIntArray(db, QStringLiteral("ID"), m_taken, QStringLiteral("taken"), claim, 20) +
               u')';
    sql += QStringLiteral(" returning ID, IdSesji, IdKonta, Temat, Tresc, AdresyDo, AdresyDW, AdresyUDW, Utworzona");
    // Each account read once for all its messages.
    QHash<int, TAccount> accounts;
    auto rows = db.Query(sql, claim);
    if (rows) {
        const TClaimColumns at(rows);
        for (; !rows->AtEnd(); rows->Next()) {
            const QVariant accountId = rows->Value(at.Account);
            auto found = accounts.find(accountId.toInt());
            if (found == accounts.end()) found = accounts.insert(accountId.toInt(), account(db, accountId));
            jobs.append(job(rows, at, *found));
        }
    }
    rows.reset(); // the statement finished, so the transaction can commit
    // The claim gives its rows in no order; they go out in the order they were written.
    std::sort(jobs.begin(), jobs.end(), [](const TOutboxJob& a, const TOutboxJob& b) { return a.Id < b.Id; });
    return jobs;
}

QList<TOutboxJob> TOutbox::LoadWaiting()
{
    QList<TOutboxJob> jobs;
    if (!DataM) return jobs;
    QObject owner;
    TADOConnection& db = *DataM->CreateIndependentConnection(&owner, 0)->Connection();
    // The claim and the accounts' reads in one transaction.
    db.RunInTransaction([&](TADOConnection&) {
        jobs = Claim(db);
        return true;
    });
    return jobs;
}

QString TOutbox::Build(TOutboxJob& job, TADOConnection& db)
{
    try {
        auto files = db.Query(
            QStringLiteral("select Nazwa, Zawartosc from ZD_ZALACZNIK where ID_WIADOMOSCI = :m order by ID"),
            {{QStringLiteral("m"), job.Id}});
        for (; files && !files->AtEnd(); files->Next())
            job.Content.Attachments.append({value(files, "Nazwa").toString(), value(files, "Zawartosc").toByteArray()});
    } catch (const Exception& e) {
        return QStringLiteral("Nie można odczytać załączników wiadomości: ") + e.Message;
    }
    job.Data = BuildMime(job.Content, job.Created, job.Seed);
    job.Content = {};
    return {};
}

TOutboxResult TOutbox::SendOne(const TOutboxJob& job, const std::atomic_bool& cancelled, QMutex& pauseLock,
                               QWaitCondition& pause)
{
    TOutboxResult r{job.Id, false, 0, job.Problem};
    if (!job.Problem.isEmpty()) return r;
    for (;;) {
        const TSmtpResult sent = SendSmtp(job.Server, job.From, job.Recipients, job.Data);
        ++r.Tries;
        r.Ok = sent.Ok;
        r.Error = sent.Error;
        if (sent.Ok || !sent.Transient() || r.Tries > kRetries || cancelled) return r;
        QMutexLocker locker(&pauseLock);
        if (retryPause > 0 && !cancelled) pause.wait(&pauseLock, QDeadlineTimer(retryPause.load()));
        if (cancelled) return r;
    }
}

void TOutbox::Start()
{
    start(nullptr);
}

void TOutbox::Start(QList<TOutboxJob> claimed)
{
    start(&claimed);
}

void TOutbox::start(QList<TOutboxJob>* claimed)
{
    if (m_worker) {
        bool ended = false;
        {
            QMutexLocker locker(&m_lock);
            ended = m_workerDone;
        }
        // A worker that took its last message ends; the new ones go to a new worker. Its end
        // gives back this workstation's claims of waiting messages, those a caller claimed among
        // them: they are claimed again here.
        if (ended) {
            Finish();
            claimed = nullptr;
        }
    }
    if (!m_worker) m_cancelled = false;
    const QList<TOutboxJob> jobs = claimed ? std::move(*claimed) : LoadWaiting();
    if (jobs.isEmpty()) return;
    bool workerEnded = false;
    {
        QMutexLocker locker(&m_lock);
        // The worker decides to end under this lock when its queue is empty: asked here, under the
        // same lock, its answer holds until the new messages are in the queue or not.
        workerEnded = m_worker && m_workerDone;
        if (!workerEnded) {
            for (const TOutboxJob& j : jobs) m_taken.insert(j.Id);
            m_queue += jobs;
            m_total += int(jobs.size());
        }
    }
    if (workerEnded) {
        // The worker ran out of messages and ended while these were being claimed, so it would never
        // take them. Its end releases this workstation's claims of waiting messages, these among
        // them, and a new start claims them again for a new worker.
        Finish();
        Start();
        return;
    }
    if (QMainWindow* main = mainWindow(); main && !m_status) {
        m_status = new TOutboxStatus(main->statusBar());
        main->statusBar()->addPermanentWidget(m_status);
    }
    if (m_status) {
        ShowProgress();
        m_status->show();
    }
    if (m_worker) return;
    m_workerDone = false;
    // The worker takes the messages as the main thread adds them, so the main thread goes on
    // taking new ones (and painting) while the earlier ones are being sent.
    m_worker = QThread::create([this, connectionString = TConnectionString::GetConnectionString()] {
        // The attachments are read on a connection of the worker's own, opened for its first message.
        std::unique_ptr<TADOConnection> db;
        for (;;) {
            TOutboxJob next;
            {
                QMutexLocker locker(&m_lock);
                if (m_queue.isEmpty() || m_cancelled) {
                    m_workerDone = true;
                    return;
                }
                next = m_queue.takeFirst();
            }
            if (next.Problem.isEmpty()) {
                try {
                    if (!db) {
                        auto opened = std::make_unique<TADOConnection>();
                        opened->OwnConnection = true; // this thread's own physical connection
                        opened->LoginPrompt = false;
                        opened->SetConnectionString(connectionString);
                        opened->Open();
                        db = std::move(opened);
                    }
                    next.Problem = Build(next, *db);
                } catch (const Exception& e) {
                    next.Problem = QStringLiteral("Nie można połączyć się z bazą danych: ") + e.Message;
                } catch (const std::exception& e) {
                    next.Problem = QStringLiteral("Nie można połączyć się z bazą danych: ") + QString::fromUtf8(e.what());
                }
            }
            const TOutboxResult r = SendOne(next, m_cancelled, m_lock, m_pause);
            int done = 0;
            int all = 0;
            {
                QMutexLocker locker(&m_lock);
                m_results.append(r);
                done = ++m_done;
                all = m_total;
            }
            QMetaObject::invokeMethod(this, &TOutbox::Drain, Qt::QueuedConnection);
            Q_EMIT Progress(done, all);
        }
    });
    connect(m_worker, &QThread::finished, this, &TOutbox::WorkerEnded, Qt::QueuedConnection);
    m_worker->start();
}

void TOutbox::ShowProgress()
{
    if (!m_status) return;
    int done = 0;
    int total = 0;
    {
        QMutexLocker locker(&m_lock);
        done = m_done;
        total = m_total;
    }
    // The message being sent; messages added meanwhile count in the total at once.
    if (done < total) m_status->Text->setText(QStringLiteral("e-Poczta: wysyłanie %1 z %2").arg(done + 1).arg(total));
}

void TOutbox::Cancel()
{
    m_cancelled = true;
    QMutexLocker locker(&m_lock);
    m_pause.wakeAll();
}

void TOutbox::Drain()
{
    QList<TOutboxResult> results;
    {
        QMutexLocker locker(&m_lock);
        results.swap(m_results);
    }
    if (!results.isEmpty()) Record(results);
}

void TOutbox::WorkerEnded()
{
    if (!m_worker || !m_worker->isFinished()) return;
    delete m_worker;
    m_worker = nullptr;
    Drain();
    // What a cancel left in the queue stays waiting in the table, free for any workstation.
    if (DataM) {
        QObject owner;
        DataM->CreateIndependentConnection(&owner, 0)->Connection()->Exec(
            QStringLiteral("update ZD_WIADOMOSC set Pobrana = null, PobranaPrzez = null where PobranaPrzez = :me and "
                           "Stan = 0"),
            {{QStringLiteral("me"), claimToken()}});
    }
    m_queue.clear();
    m_taken.clear();
    m_done = m_total = 0;
    if (m_status) m_status->hide();
}

void TOutbox::Finish()
{
    if (!m_worker) return;
    m_worker->wait();
    WorkerEnded();
}

void TOutbox::Record(const QList<TOutboxResult>& results)
{
    if (!DataM) return;
    QObject owner;
    TADOConnection& db = *DataM->CreateIndependentConnection(&owner, 0)->Connection();
    for (const TOutboxResult& r : results)
        db.Exec(QStringLiteral("update ZD_WIADOMOSC set Stan = :s, Proby = Proby + :p, OstatniBlad = :e, "
                               "Wyslana = :w, Pobrana = null, PobranaPrzez = null where ID = :id"),
                {{QStringLiteral("s"), r.Ok ? int(Wyslana) : int(Niewyslana)},
                 {QStringLiteral("p"), r.Tries},
                 {QStringLiteral("e"), r.Ok ? QVariant(QString()) : QVariant(r.Error.left(2000))},
                 {QStringLiteral("w"), r.Ok ? QVariant(now()) : QVariant(QString())},
                 {QStringLiteral("id"), r.Id}});
    Q_EMIT Changed();
}

void TOutbox::Ponow(int id)
{
    DataM->BrowseConnection->Exec(
        QStringLiteral("update ZD_WIADOMOSC set Stan = 0, Proby = 0, OstatniBlad = '', Pobrana = null, PobranaPrzez = null "
                       "where ID = :id and Stan <> 1"),
        {{QStringLiteral("id"), id}});
    Instance().Start();
    Q_EMIT Instance().Changed();
}

void TOutbox::Usun(int id)
{
    DataM->BrowseConnection->Exec(QStringLiteral("delete from ZD_WIADOMOSC where ID = :id"), {{QStringLiteral("id"), id}});
    Q_EMIT Instance().Changed();
}

} // namespace dormo::mail

#include "moc_Outbox.cpp"
