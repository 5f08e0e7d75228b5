// The outbox's sending: 100 messages, each with a PDF of 200 KB, taken by the e-mail module
// (attachment read and stored, the message written to the outbox) and sent by its worker thread
// over STARTTLS with AUTH to an SMTP server on 127.0.0.1, against a plain libcurl loop sending
// the same messages, built beforehand, in one run to the same server. The pair prints its ratio
// and goal, 1.5x. The main thread only waits for the worker here; in the program it goes on
// painting the window meanwhile.
#include <curl/curl.h>

#include <QFile>
#include <QTemporaryDir>

#include "BenchCases.h"
#include "BenchMailAccount.h"
#include "BenchProgram.h"
#include "dormo/mail/MailModule.h"
#include "dormo/mail/MimeMessage.h"
#include "dormo/mail/Outbox.h"
#include "platform/db/ADOConnection.h"
#include "support/LocalSmtpServer.h"

namespace bench_mail {
namespace {

constexpr int kMessages = 100;
const QString kPassword = QStringLiteral("haslo-bench");

struct Setting
{
    Setting()
    {
        // The key that seals the account's password goes to a folder of the run, not the user's.
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        qputenv("DORMO_EXTRA_CA_FILE", QByteArray(DORMO_TEST_DATA_DIR "/tls/ca.pem"));
        server.Begin();
        QByteArray pdf = "%PDF-1.4\n";
        while (pdf.size() < 200 * 1024) pdf += char(pdf.size() * 31 % 251);
        attachment = dir.path() + QStringLiteral("/deklaracja.pdf");
        QFile file(attachment);
        file.open(QIODevice::WriteOnly);
        file.write(pdf);
        file.close();
        dormo::mail::RegisterMail();
        program = std::make_unique<BenchProgram>([](TADOConnection&) {});
        SaveBenchMailAccount(server.Port(), kPassword);
    }
    QTemporaryDir dir;
    TLocalSmtpServer server;
    QString attachment;
    std::unique_ptr<BenchProgram> program;
};

Setting& setting()
{
    static Setting s;
    return s;
}

dormo::mail::TParametryWiadomosci message(int i)
{
    dormo::mail::TParametryWiadomosci p;
    p.Temat = QStringLiteral("Zobowiązanie %1 – łódź").arg(i);
    p.Do = {QStringLiteral("Anna Nowak <anna@klient.pl>")};
    p.Tresc = QStringLiteral("Dzień dobry,\nw załączeniu deklaracja.\n");
    p.Zalaczniki = {setting().attachment};
    return p;
}

void Send_Program(benchmark::State& state)
{
    setting();
    dormo::mail::TOutbox::SetRetryPause(0);
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i)
            if (dormo::mail::DoKolejki(1, 1, 0, message(i)) <= 0) state.SkipWithError("not taken");
        dormo::mail::TOutbox::Instance().Finish();
    }
    if (DataM->BrowseConnection->Scalar(QStringLiteral("select count(*) from ZD_WIADOMOSC where Stan <> 1")).toInt() != 0)
        state.SkipWithError("a message was not sent");
}

size_t readBytes(char* buffer, size_t size, size_t count, void* user)
{
    auto* data = static_cast<std::pair<const QByteArray*, qsizetype>*>(user);
    const qsizetype n = std::min<qsizetype>(data->first->size() - data->second, qsizetype(size * count));
    memcpy(buffer, data->first->constData() + data->second, size_t(n));
    data->second += n;
    return size_t(n);
}

void Send_Plain(benchmark::State& state)
{
    setting();
    QFile file(setting().attachment);
    file.open(QIODevice::ReadOnly);
    const QByteArray pdf = file.readAll();
    QList<QByteArray> messages;
    for (int i = 0; i < kMessages; ++i) {
        dormo::mail::TMimeContent c;
        c.From = {QStringLiteral("Biuro"), QStringLiteral("biuro@firma.pl")};
        c.To = {{QStringLiteral("Anna Nowak"), QStringLiteral("anna@klient.pl")}};
        c.Subject = message(i).Temat;
        c.Body = message(i).Tresc;
        c.Attachments = {{QStringLiteral("deklaracja.pdf"), pdf}};
        messages << dormo::mail::BuildMime(c, QDateTime::currentDateTimeUtc(), QByteArray::number(i));
    }
    QFile ca(QStringLiteral(DORMO_TEST_DATA_DIR "/tls/ca.pem"));
    ca.open(QIODevice::ReadOnly);
    const QByteArray pem = ca.readAll();
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(setting().server.Port());
    for (auto _ : state) {
        for (const QByteArray& m : messages) {
            CURL* c = curl_easy_init();
            curl_easy_setopt(c, CURLOPT_URL, url.constData());
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            curl_blob blob{const_cast<char*>(pem.constData()), size_t(pem.size()), CURL_BLOB_NOCOPY};
            curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(c, CURLOPT_USERNAME, "biuro");
            curl_easy_setopt(c, CURLOPT_PASSWORD, "haslo-bench");
            curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<biuro@firma.pl>");
            curl_slist* rcpt = curl_slist_append(nullptr, "<anna@klient.pl>");
            curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
            std::pair<const QByteArray*, qsizetype> data{&m, 0};
            curl_easy_setopt(c, CURLOPT_READFUNCTION, &readBytes);
            curl_easy_setopt(c, CURLOPT_READDATA, &data);
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            if (curl_easy_perform(c) != CURLE_OK) state.SkipWithError("plain send failed");
            curl_slist_free_all(rcpt);
            curl_easy_cleanup(c);
        }
    }
}

} // namespace
} // namespace bench_mail

int RunMailBenchmarks(int argc, char** argv)
{
    RegisterPair("Send100", bench_mail::Send_Plain, bench_mail::Send_Program, 1.5, benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
