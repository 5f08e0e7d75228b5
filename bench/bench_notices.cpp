// The notices window ("Powiadomienia") over 2,000 clients, each the owner of a company with five
// final declarations of March 2026 to pay or overpaid (10,000 liabilities). Prints the ratios and
// their goals:
//   Wczytanie   the SMS page read again ("Odśwież"): the liabilities' XML made by its procedure,
//               loaded into the tree with its images, tick boxes, amounts and colours; against one
//               plain statement of the same rows (partner, company, declaration, amounts, phone)
//               filling a plain QTreeWidget of the same three levels and nine columns. Goal 1.5x.
//   Filtruj     the search box typed into ("Kowalski 1996", twice over): the time of one
//               keystroke, the filter run over the 2,000 top rows. No plain side.
//   WyslijSMS   500 ticked rows sent by "Wyślij": the messages built, handed by the worker with
//               its own connection to a provider that takes 20 ms for each (the procedure writes
//               the sending row and asks the provider); against 500 plain calls of the same
//               provider in one loop, which is the provider's latency alone. Goal 1.5x. The
//               counter stall_ms is the longest gap of a 5 ms timer of the main thread meanwhile:
//               the window keeps painting while the texts go (goal below 100 ms); build_ms the
//               part of it the messages' building on the main thread takes.
//   WyslijMail  100 ticked VAT-7 rows of the page "Mail" sent by "Wyślij": each declaration
//               printed to its PDF, the message checked and handed to the outbox with the PDF's
//               contents, its source recorded; against printing the same declarations to PDF files
//               and inserting the same rows (message, attachment, source) plainly in one
//               transaction, as the program writes them. Goal 1.5x. The outbox's claiming of
//               the messages is timed; its worker's building them and sending them to the SMTP
//               server on 127.0.0.1 is not.
#include <chrono>
#include <memory>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUuid>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "BenchCases.h"
#include "BenchMailAccount.h"
#include "BenchProgram.h"
#include "database/procedures/Sms.h"
#include "dormo/core/Configuration.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/mail/MailModule.h"
#include "dormo/mail/Outbox.h"
#include "dormo/notices/Powiadomienia.h"
#include "dormo/notices/PowiadomieniaModul.h"
#include "dormo/notices/ZobowiazaniaViaMail.h"
#include "dormo/notices/ZobowiazaniaViaSMS.h"
#include "dormo/sms/Wysylanie.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "support/LocalSmtpServer.h"

namespace bench_notices {
namespace {

constexpr int kClients = 2000;
constexpr int kMessages = 500;
constexpr int kUser = 1000001;
constexpr int kMails = 100;
constexpr int kVat7Template = 1000; // the VAT-7 of the program's templates: it prints
constexpr auto kLatency = std::chrono::milliseconds(20);

// A provider that takes every text after 20 ms, as a provider's answer over the network does.
class SlowProvider final : public dormo::database::SmsGateway
{
public:
    QString Sender() const override { return QStringLiteral("Biuro"); }
    bool ReportsSinceLastCheck() const override { return false; }
    dormo::database::SmsSendResult Send(const dormo::database::SmsOutgoing& message) override
    {
        std::this_thread::sleep_for(kLatency);
        dormo::database::SmsSendResult result;
        result.Outcome = dormo::database::SmsSendResult::TOutcome::Accepted;
        result.ProviderId = QStringLiteral("p-") + message.MessageId;
        return result;
    }
    QList<dormo::database::SmsReport> NewReports() override { return {}; }
    QList<dormo::database::SmsReport> ReportsOf(const QString&) override { return {}; }
    QString Balance() override { return QStringLiteral("100,00 PLN"); }
};

std::shared_ptr<SlowProvider> provider()
{
    static const std::shared_ptr<SlowProvider> p = std::make_shared<SlowProvider>();
    return p;
}

// The company's mail account, its sealed password's key in a folder of the run.
struct MailSetting
{
    MailSetting()
    {
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        qputenv("DORMO_EXTRA_CA_FILE", QByteArray(DORMO_TEST_DATA_DIR "/tls/ca.pem"));
        server.Begin();
    }
    void Configure()
    {
        dormo::mail::RegisterMail();
        SaveBenchMailAccount(server.Port(), QStringLiteral("haslo-bench"));
    }
    QTemporaryDir dir;
    TLocalSmtpServer server;
};

MailSetting& mailSetting()
{
    static MailSetting s;
    return s;
}

BenchProgram& program()
{
    mailSetting();
    static BenchProgram p([](TADOConnection& c) {
        TAktualnyUzytkownik::ID = kUser;
        MiesiacAktualny = {3, 2026};
        ProgramOptions::SMSLogin = QStringLiteral("biuro");
        ProgramOptions::SMSHaslo = QStringLiteral("haslo");
        ProgramOptions::SMSSender = QStringLiteral("Biuro");
        dormo::database::SetSmsGateway(provider());
        const QVariantMap n{{QStringLiteral("n"), kClients}, {QStringLiteral("u"), kUser}};
        const QString numbers =
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) ");
        // Each client a partner with a phone, the owner of a company; both visible to the user.
        for (const char* insert :
             {"insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) select 10000 + x, case x % 4 when 0 then 'Kowalski' "
              "when 1 then 'Nowak' when 2 then 'Wiśniewski' else 'Zielińska' end || ' ' || x, 'Jan' from n",
              "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) select 20000 + x, 'Firma ' || x, 'Firma ' || x, "
              "1 from n",
              "insert into KP_REMANENT (ID, ID_FIRMY) select 30000 + x, 20000 + x from n",
              "insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) select 30000 + x, 10000 + x, 100 from n",
              "insert into KP_ADRES_UDZIALOWCA (ID_Udzialowca, TYP_ADRESU, Data_OD, MIASTO, TELEFON) select 10000 + x, "
              "'M', '2020-01-01', 'Demomiasto', '600' || substr('000000' || x, -6) from n",
              "insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select :u, 10000 + x, 1 from n union all "
              "select :u, 20000 + x, 3 from n"})
            c.Exec(numbers + QString::fromUtf8(insert), n);
        for (int t = 1; t <= 5; ++t)
            c.Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                  "UdzialowiecProgramFirma) values (:id, :id, :n, :n, :n, 1)"),
                   {{QStringLiteral("id"), 9200 + t}, {QStringLiteral("n"), QStringLiteral("DEK-%1").arg(t)}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n * 5) "
                   "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, Nazwa, "
                   "WLASCIWA, Status_KOD, Status) select 50000 + x, case x % 5 when 0 then :vat7 else 9201 + x % 5 end, "
                   "20000 + (x + 4) / 5, 1, "
                   "'2026-03-01', 'DEK-' || (1 + x % 5) || ' 03/2026', 1, 0, 'Nie dotyczy' from n"),
               {{QStringLiteral("n"), kClients}, {QStringLiteral("vat7"), kVat7Template}});
        c.Exec(QStringLiteral("update KP_UDZIALOWIEC set E_MAIL = 'klient' || ID || '@klient.pl' where ID > 10000"));
        mailSetting().Configure();
        c.Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, DoZaplaty, Nadplata) select ID, case when ID % 3 "
                              "= 0 then null else 100 + ID % 900 end, case when ID % 3 = 0 then 50 + ID % 70 else "
                              "null end from KP_DEKLARACJA where ID > 50000"));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The window as "Powiadomienia" opens it on March 2026, on its SMS page.
TFPowiadomienia& window()
{
    program();
    static TFPowiadomienia* w = [] {
        auto* created = new TFPowiadomienia();
        created->UstawOkres(QDate(2026, 3, 1));
        return created;
    }();
    return *w;
}

void Wczytanie_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    // "+U.ID" keeps the planner from taking the partners the user may see as a constraint of the
    // shares' index: it then probed the shares of every company once for each of the 2,000
    // partners (4 million probes, 300 of the side's 360 ms); the rows are the same.
    const QString sql = QStringLiteral(
        "select U.ID, U.NAZWISKO || ' ' || U.IMIE_1, F.NAZWA, W.NAZWA_TYPU, D.Nazwa, D.Status, K.DoZaplaty, "
        "K.Nadplata, A.TELEFON, D.ID from KP_UDZIALOWIEC U join KP_UDZIALY S on S.ID_UDZIALOWCA = U.ID join "
        "KP_REMANENT R on R.ID = S.ID_REMANENTU join FIRMA F on F.ID_FIRMY = R.ID_FIRMY join KP_DEKLARACJA D on "
        "D.ID_UDZIALOWCA = F.ID_FIRMY and D.UdzialowiecFirma = 1 join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
        "left join KP_D_KWOTY K on K.ID_DEKLARACJI = D.ID left join KP_ADRES_UDZIALOWCA A on A.ID_Udzialowca = U.ID "
        "where D.WLASCIWA = 1 and D.MIESIAC_ROK = '2026-03-01' and +U.ID in (select IDObiektu from KP_TB_DOSTEPU "
        "where TypObiektu = 1 and IDUzytkownika = ?) and F.ID_FIRMY in (select IDObiektu from KP_TB_DOSTEPU where "
        "TypObiektu = 3 and IDUzytkownika = ?) order by U.NAZWISKO, U.IMIE_1, U.ID, F.NAZWA, D.ID");
    QSqlQuery& q = PlainStatement(db, sql);
    QTreeWidget tree;
    tree.setColumnCount(9);
    int rows = 0;
    for (auto _ : state) {
        tree.clear();
        q.bindValue(0, kUser);
        q.bindValue(1, kUser);
        if (!q.exec()) state.SkipWithError(qPrintable(q.lastError().text()));
        QTreeWidgetItem* person = nullptr;
        QTreeWidgetItem* company = nullptr;
        qint64 lastPerson = -1;
        QString lastCompany;
        rows = 0;
        while (q.next()) {
            if (q.value(0).toLongLong() != lastPerson) {
                lastPerson = q.value(0).toLongLong();
                person = new QTreeWidgetItem(&tree, QStringList{q.value(1).toString()});
                person->setText(3, q.value(8).toString());
                lastCompany.clear();
            }
            if (q.value(2).toString() != lastCompany) {
                lastCompany = q.value(2).toString();
                company = new QTreeWidgetItem(person, QStringList{lastCompany, lastCompany});
            }
            auto* row = new QTreeWidgetItem(company);
            row->setText(0, q.value(3).toString());
            row->setText(1, lastCompany);
            row->setText(2, q.value(4).toString());
            row->setText(3, q.value(8).toString());
            const double amount = !q.value(6).isNull() ? -q.value(6).toDouble() : q.value(7).toDouble();
            row->setText(4, KwotaTekst(amount));
            row->setText(6, q.value(5).toString());
            row->setCheckState(0, Qt::Unchecked);
            ++rows;
        }
        q.finish();
    }
    state.counters["rows"] = rows;
}

int liabilities(const QTreeWidget& tree)
{
    int n = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
            n += tree.topLevelItem(i)->child(j)->childCount();
    return n;
}

void Wczytanie_Program(benchmark::State& state)
{
    TFPowiadomienia& w = window();
    for (auto _ : state)
        w.acOdswiez->trigger();
    state.counters["rows"] = liabilities(*w.treeZobowiazaniaViaSMS);
}

// One keystroke an iteration: the next letter of the text, and after its last letter the text
// typed over from its first (the filter then runs once, as for any other change of the box).
void Filtruj_Program(benchmark::State& state)
{
    TFPowiadomienia& w = window();
    const QString typed = QStringLiteral("Kowalski 1996");
    int next = 0;
    for (auto _ : state) {
        w.Lokator->setText(typed.left(next % typed.size() + 1));
        ++next;
    }
    int shown = 0;
    for (int i = 0; i < w.treeZobowiazaniaViaSMS->topLevelItemCount(); ++i)
        shown += w.treeZobowiazaniaViaSMS->topLevelItem(i)->isHidden() ? 0 : 1;
    state.counters["shown"] = shown;
    w.Lokator->clear();
}

void WyslijSMS_Plain(benchmark::State& state)
{
    program();
    for (auto _ : state)
        for (int i = 0; i < kMessages; ++i) {
            dormo::database::SmsOutgoing message{QStringLiteral("Biuro"), QStringLiteral("+48600000001"),
                                                 QStringLiteral("Zobowiazanie: DEK-1 na kwote 100,00PLN(do zaplaty)."),
                                                 QString::number(i)};
            benchmark::DoNotOptimize(provider()->Send(message));
        }
}

void WyslijSMS_Program(benchmark::State& state)
{
    TFPowiadomienia& w = window();
    // The first 500 liabilities ticked, as a user ticks them.
    int ticked = 0;
    QTreeWidget& tree = *w.treeZobowiazaniaViaSMS;
    for (int i = 0; i < tree.topLevelItemCount() && ticked < kMessages; ++i)
        for (int j = 0; j < tree.topLevelItem(i)->childCount() && ticked < kMessages; ++j) {
            QTreeWidgetItem* company = tree.topLevelItem(i)->child(j);
            for (int k = 0; k < company->childCount() && ticked < kMessages; ++k)
                if (StateIndex(company->child(k)) == 1) {
                    SetStateIndex(company->child(k), 2);
                    ++ticked;
                }
        }
    tree.expandAll();
    if (ticked != kMessages) state.SkipWithError("not enough rows to tick");
    qint64 stall = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        QTimer beat;
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            stall = std::max(stall, since.restart());
        });
        since.start();
        beat.start();
        if (!w.ModulSMS->Wyslij()) state.SkipWithError("the sending failed");
        beat.stop();
    }
    state.counters["stall_ms"] = double(stall);
    // Of the longest stall: the messages built from the ticked rows on the main thread.
    QElapsedTimer building;
    building.start();
    benchmark::DoNotOptimize(w.ModulSMS->ZbudujWiadomosci());
    state.counters["build_ms"] = double(building.elapsed());
}

// The VAT-7 rows of the mail page, the first kMails of them ticked.
QList<QTreeWidgetItem*> tickedVat7(QTreeWidget& tree)
{
    tree.expandAll(); // a row inside a collapsed branch is not sent
    QList<QTreeWidgetItem*> ticked;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j) {
            QTreeWidgetItem* company = tree.topLevelItem(i)->child(j);
            for (int k = 0; k < company->childCount(); ++k) {
                QTreeWidgetItem* row = company->child(k);
                if (StateIndex(row) == 0) continue; // no address: no tick box
                const bool tick = ticked.size() < kMails && row->text(0) == QLatin1String("VAT-7");
                SetStateIndex(row, tick ? 2 : 1);
                if (tick) ticked << row;
            }
        }
    return ticked;
}

void WyslijMail_Plain(benchmark::State& state)
{
    TFPowiadomienia& w = window();
    w.Strony->setCurrentWidget(w.tabZobowiazaniaViaMail);
    QList<int> declarations;
    for (QTreeWidgetItem* row : tickedVat7(*w.treeZobowiazaniaViaMail))
        declarations << DaneWezla(row)->Zrodlo_ID;
    if (declarations.size() != kMails) state.SkipWithError("not enough VAT-7 rows");
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& message = PlainStatement(
        db, QStringLiteral("insert into ZD_WIADOMOSC (IdSesji, IdKonta, IdUzytkownika, RodzajKonta, Temat, Tresc, "
                           "AdresyDo, AdresyDW, AdresyUDW, Stan, Proby, Utworzona) values (?, 1, ?, 1, ?, ?, ?, '', '', "
                           "0, 0, ?) returning ID"));
    QSqlQuery& attachment =
        PlainStatement(db, QStringLiteral("insert into ZD_ZALACZNIK (ID_WIADOMOSCI, Nazwa, Zawartosc) values (?, ?, ?)"));
    QSqlQuery& source = PlainStatement(
        db, QStringLiteral("insert into KP_POWIADOMIENIE_ZRODLO (Kanal, ID_Wysylki, Zrodlo_Tabela, Zrodlo_ID, "
                           "Zrodlo_Pole, Zrodlo_Wartosc) values ('MAIL', ?, 'KP_D_PRZEGLADARKA', ?, 'KWOTA', ?)"));
    QTemporaryDir folder;
    const CountedLoop counted;
    for (auto _ : state) {
        // Every declaration printed first, then the rows in one transaction, as the program writes them.
        QList<QByteArray> pdfs;
        for (int id : declarations) {
            const QString path = folder.filePath(QString::number(id) + QStringLiteral(".pdf"));
            DrukujDeklaracjeDoPliku(id, path);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("no PDF");
            pdfs << file.readAll();
            file.close();
            QFile::remove(path);
        }
        db.transaction();
        for (qsizetype i = 0; i < declarations.size(); ++i) {
            message.bindValue(0, QUuid::createUuid().toString(QUuid::WithBraces));
            message.bindValue(1, kUser);
            message.bindValue(2, QStringLiteral("Zobowiazanie dokument DEK-1 03/2026"));
            message.bindValue(3, QStringLiteral("Zobowiazanie: VAT-7, dokument DEK-1 03/2026 na kwote 100,00PLN."));
            message.bindValue(4, QStringLiteral("klient@klient.pl"));
            message.bindValue(5, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            if (!message.exec() || !message.next()) state.SkipWithError(qPrintable(message.lastError().text()));
            const QVariant messageId = message.value(0);
            message.finish();
            attachment.bindValue(0, messageId);
            attachment.bindValue(1, QStringLiteral("deklaracja.pdf"));
            attachment.bindValue(2, pdfs[i]);
            if (!attachment.exec()) state.SkipWithError(qPrintable(attachment.lastError().text()));
            source.bindValue(0, messageId);
            source.bindValue(1, declarations[i]);
            source.bindValue(2, -100.0);
            if (!source.exec()) state.SkipWithError(qPrintable(source.lastError().text()));
        }
        if (!db.commit()) state.SkipWithError(qPrintable(db.lastError().text()));
        PauseMeasuring(state);
        QSqlQuery(db).exec(QStringLiteral("delete from ZD_WIADOMOSC where Stan = 0"));
        ResumeMeasuring(state);
    }
}

void WyslijMail_Program(benchmark::State& state)
{
    TFPowiadomienia& w = window();
    w.Strony->setCurrentWidget(w.tabZobowiazaniaViaMail);
    dormo::mail::TOutbox::SetRetryPause(0);
    const CountedLoop counted;
    for (auto _ : state) {
        PauseMeasuring(state);
        if (tickedVat7(*w.treeZobowiazaniaViaMail).size() != kMails) state.SkipWithError("not enough VAT-7 rows");
        ResumeMeasuring(state);
        if (!w.ModulMail->Wyslij()) state.SkipWithError("the sending failed");
        PauseMeasuring(state);
        dormo::mail::TOutbox::Instance().Finish();
        ResumeMeasuring(state);
    }
}

} // namespace
} // namespace bench_notices

int RunNoticesBenchmarks(int argc, char** argv)
{
    using namespace bench_notices;
    RegisterPair("Wczytanie", Wczytanie_Plain, Wczytanie_Program, 1.5, benchmark::kMillisecond, 0, 5);
    RegisterBench("Filtruj_Program", Filtruj_Program, benchmark::kMillisecond, 0, 26);
    RegisterPair("WyslijSMS", WyslijSMS_Plain, WyslijSMS_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("WyslijMail", WyslijMail_Plain, WyslijMail_Program, 1.5, benchmark::kMillisecond, 0, 1);
    return RunBenchmarks(argc, argv);
}
