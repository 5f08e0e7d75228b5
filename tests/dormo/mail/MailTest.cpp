// The e-mail module as a clerk uses it: the accounts configured in "e-Poczta", messages from
// "Nowa wiadomość Firmowa" and from the results window, background sends, and the outbox, all
// against an SMTP server the test starts on 127.0.0.1.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <functional>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MailHooks.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mail/KlientEPoczty.h"
#include "dormo/mail/MailModule.h"
#include "dormo/mail/MimeMessage.h"
#include "dormo/mail/Outbox.h"
#include "dormo/mail/WiadomoscEPoczty.h"
#include "dormo/mail/ePoczta.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/SecretBox.h"
#include "support/ClerkRights.h"
#include "support/LocalHttpServer.h"
#include "support/RaisedMessage.h"
#include "support/LocalSmtpServer.h"
#include "support/MailAccount.h"
#include "support/SignedInCompany.h"

using dormo::mail::TOutbox;

namespace {

const QString kPassword = QStringLiteral("Tajne-hasło-7");

// The text of the encoded words of a header.
QString DecodedHeader(const QByteArray& mail, const QByteArray& name)
{
    const QByteArray message = "\r\n" + mail;
    const qsizetype start = message.indexOf("\r\n" + name + ": ");
    if (start < 0) return QString();
    qsizetype end = start + 2;
    // The header goes on over folded lines.
    do end = message.indexOf("\r\n", end + 2);
    while (end >= 0 && end + 2 < message.size() && message[end + 2] == ' ');
    const QByteArray header = message.mid(start + 4 + name.size(), end - start - 4 - name.size());
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    for (const auto& m : word.globalMatch(QString::fromLatin1(header))) bytes += QByteArray::fromBase64(m.captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

// Replaces a registered procedure for the life of the object and puts the real one back.
class ProcedureSpy
{
public:
    using Body = std::function<void(dormo::db::ProcedureCall&, const dormo::db::Procedure& real)>;
    ProcedureSpy(const QString& name, Body body) : m_real(*dormo::db::FindProcedure(name))
    {
        dormo::db::RegisterProcedure({m_real.name, m_real.parameters,
                                      [this, body](dormo::db::ProcedureCall& call) { body(call, m_real); }});
    }
    ~ProcedureSpy() { dormo::db::RegisterProcedure(m_real); }

private:
    dormo::db::Procedure m_real;
};

class MailTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        SignedInCompany::SetUp();
        TLocalHttpServer::TrustTestAuthority();
        TOutbox::SetRetryPause(0);
    }
    void TearDown() override
    {
        TOutbox::Instance().Finish();
        SignedInCompany::TearDown();
    }

    // The account as a user configures it: "e-Poczta", the account's tab, "Konfiguracja konta".
    void ConfigureAccount(int kind, quint16 port, const QString& ssl = QStringLiteral("TLS"))
    {
        ConfigureMailAccount(
            *Ui, [this](const QString& item) { RunCommand(item); }, port,
            {.Company = kind == 1,
             .Name = QStringLiteral("Biuro Łódź"),
             .Address = kind == 1 ? QStringLiteral("biuro@firma.pl") : QStringLiteral("kasia@firma.pl"),
             .Login = kind == 1 ? QStringLiteral("biuro") : QStringLiteral("kasia"),
             .Password = kPassword,
             .Ssl = ssl});
    }

    // The outbox as the client window shows it: "state|tries|last error" per message, newest first.
    QStringList Outbox()
    {
        QStringList rows;
        Ui->QueueForm<TFKlientEPoczty>([&](TFKlientEPoczty& client) {
            for (int r = 0; r < client.GWiadomosci->rowCount(); ++r)
                rows << client.GWiadomosci->item(r, 4)->text() + u'|' + client.GWiadomosci->item(r, 5)->text() + u'|' +
                            client.GWiadomosci->item(r, 6)->text();
            client.BZamknij->click();
        });
        RunCommand(QStringLiteral("mePocztaUruchomKlienta"));
        return rows;
    }

    // A background send of the company account to one recipient.
    void SendInBackground(const QString& subject, const QString& attachment = {})
    {
        TeWiadomosc message(nullptr, 1);
        message.Temat = subject;
        message.Tresc = QStringLiteral("Treść");
        message.Do.Dodaj(QStringLiteral("anna@klient.pl"));
        if (!attachment.isEmpty()) message.Zalaczniki.Dodaj(attachment);
        ASSERT_TRUE(message.WyslijWTle());
        EXPECT_GT(message.IdWiadomosci, 0);
    }

    QString WriteFile(const QString& name, const QByteArray& contents)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }

    QTemporaryDir m_files;
};

TEST_F(MailTest, RightsValueFollowsTheTwoRightsAndEachAccountIsRefusedBeforeAnythingIsStored)
{
    struct Case
    {
        QStringList denied;
        int value;
        const char* companyRefusal;
        const char* userRefusal;
    };
    const QString company = QStringLiteral("KP.Koresp.WiadFirm");
    const QString user = QStringLiteral("KP.Koresp.WiadUzytk");
    const Case cases[] = {
        {{}, 0, nullptr, nullptr},
        {{user}, 1, nullptr, "Brak dostępu do konta użytkownika"},
        {{company}, 2, "Brak dostępu do konta firmy", nullptr},
        {{company, user}, 3, "Brak dostępu do konta firmy", "Brak dostępu do konta użytkownika"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.denied.join(u',').toStdString());
        ClerkWithout clerk(Db(), c.denied);
        TePoczta mail;
        EXPECT_EQ(mail.Uprawnienia, c.value);
        for (int kind : {1, 2}) {
            const char* refusal = kind == 1 ? c.companyRefusal : c.userRefusal;
            if (!refusal) continue;
            TeWiadomosc message(&mail, kind);
            message.Temat = QStringLiteral("Temat");
            message.Tresc = QStringLiteral("Treść");
            message.Do.Dodaj(QStringLiteral("anna@klient.pl"));
            EXPECT_EQ(RaisedMessage([&] { message.WyslijWTle(); }), QString::fromUtf8(refusal));
            EXPECT_EQ(RaisedMessage([&] { message.Wyslij(); }), QString::fromUtf8(refusal));
            EXPECT_FALSE(message.Zapisana);
        }
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_PARAMETR")), 0);
    }

    // The menu's company message for a clerk with the user's right only: refused, no window.
    ClerkWithout clerk(Db(), {company});
    Ui->ExpectMessage(QStringLiteral("Brak dostępu do konta firmy"));
    RunCommand(QStringLiteral("mePocztaNowaWiadomoscOdFirmy"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_PARAMETR")), 0);
}

TEST_F(MailTest, SprawdzNamesTheFirstProblemOfTheMessage)
{
    const QString pdf = WriteFile(QStringLiteral("deklaracja.pdf"), "%PDF-1.4");
    struct Case
    {
        const char* name;
        const char* subject;
        QStringList to, cc, bcc;
        const char* body;
        bool attachmentGone;
        const char* expected;
    };
    const Case cases[] = {
        {"only a blind copy", "Temat", {}, {}, {QStringLiteral("szef@biuro.pl")}, "Treść", false, ""},
        {"name and address", "Temat", {QStringLiteral("\"Nowak, Anna\" <anna@klient.pl>")}, {}, {}, "Treść", false, ""},
        {"no subject", "", {QStringLiteral("anna@klient.pl")}, {}, {}, "Treść", false, "Brak tematu wiadomości"},
        {"no recipients", "Temat", {}, {}, {}, "Treść", false, "Brak adresów odbiorców"},
        {"empty body, attachment gone", "Temat", {QStringLiteral("anna@klient.pl")}, {}, {}, "", true,
         "Brak treści wiadomości"},
        {"attachment gone", "Temat", {QStringLiteral("anna@klient.pl")}, {}, {}, "Treść", true,
         "Któryś z załączników jest niepoprawny"},
        {"no domain", "Temat", {QStringLiteral("jan@")}, {}, {}, "Treść", false,
         "Któryś z adresów w polu \"Do\" jest niepoprawny"},
        {"line break in Do", "Temat", {QStringLiteral("jan@firma.pl\r\nBcc: obcy@zly.pl")}, {}, {}, "Treść", false,
         "Któryś z adresów w polu \"Do\" jest niepoprawny"},
        {"bad copy", "Temat", {QStringLiteral("anna@klient.pl")}, {QStringLiteral("anna klient.pl")}, {}, "Treść", false,
         "Któryś z adresów w polu \"DW\" jest niepoprawny"},
        {"bad blind copy", "Temat", {}, {}, {QStringLiteral("<szef@@biuro.pl>")}, "Treść", false,
         "Któryś z adresów w polu \"UDW\" jest niepoprawny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeWiadomosc message(nullptr, 1);
        message.Temat = QString::fromUtf8(c.subject);
        message.Tresc = QString::fromUtf8(c.body);
        for (const QString& a : c.to) message.Do.Dodaj(a);
        for (const QString& a : c.cc) message.DW.Dodaj(a);
        for (const QString& a : c.bcc) message.UDW.Dodaj(a);
        const QString path = WriteFile(QStringLiteral("zalacznik.pdf"), "%PDF");
        message.Zalaczniki.Dodaj(path);
        if (c.attachmentGone) QFile::remove(path);
        EXPECT_EQ(message.Sprawdz(), QString::fromUtf8(c.expected));
    }
    TeWiadomosc message(nullptr, 1);
    EXPECT_EQ(RaisedMessage([&] { message.Zalaczniki.Dodaj(pdf + QStringLiteral(".brak")); }),
              QStringLiteral("Plik załącznika ") + pdf + QStringLiteral(".brak nie istnieje"));
}

TEST_F(MailTest, ParametersAreStoredInKeyOrderInOneTransactionOnceAndAFailureLeavesNone)
{
    const QString pdf = WriteFile(QStringLiteral("deklaracja.pdf"), "%PDF-1.4");
    QStringList keys;
    bool inTransaction = true;
    QString failAt;
    ProcedureSpy spy(QStringLiteral("ZD_sp_Dodaj_Parametr"), [&](dormo::db::ProcedureCall& call, const auto& real) {
        keys << call.Arg(QStringLiteral("@Kod")).toString();
        inTransaction = inTransaction && call.Connection.InTransaction();
        if (keys.last() == failAt) throw Exception(QStringLiteral("Dysk pełny"));
        real.body(call);
    });
    const auto fill = [&](TeWiadomosc& m) {
        m.Temat = QStringLiteral("Temat");
        m.Tresc = QStringLiteral("Treść");
        m.Do.Dodaj(QStringLiteral("anna@klient.pl"));
        m.Do.Dodaj(QStringLiteral("Jan <jan@klient.pl>"));
        m.DW.Dodaj(QStringLiteral("ksiegowa@biuro.pl"));
        m.UDW.Dodaj(QStringLiteral("szef@biuro.pl"));
        m.Zalaczniki.Dodaj(pdf);
    };

    // A failure midway: nothing stays, the message is not stored.
    failAt = QStringLiteral("dw");
    TeWiadomosc failed(nullptr, 1);
    fill(failed);
    EXPECT_TRUE(RaisedMessage([&] { failed.ZapiszParametry(); }).contains(QStringLiteral("Dysk pełny")));
    EXPECT_FALSE(failed.Zapisana);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_PARAMETR")), 0);

    failAt.clear();
    keys.clear();
    TeWiadomosc message(nullptr, 1);
    fill(message);
    message.ZapiszParametry();
    EXPECT_TRUE(inTransaction);
    EXPECT_EQ(keys, (QStringList{"Uprawnienia", "temat", "do", "do", "dw", "udw", "tresc", "zalacznik"}));
    auto rows = Db().Query(QStringLiteral("select Kod, Wartosc from ZD_PARAMETR where IdSesji = :s order by ID"),
                           {{QStringLiteral("s"), message.IdSesjiTekst()}});
    QStringList stored;
    for (; rows && !rows->AtEnd(); rows->Next()) stored << rows->Value(0).toString() + u'=' + rows->Value(1).toString();
    EXPECT_EQ(stored, (QStringList{"Uprawnienia=0", "temat=Temat", "do=anna@klient.pl", "do=Jan <jan@klient.pl>",
                                   "dw=ksiegowa@biuro.pl", "udw=szef@biuro.pl", "tresc=Treść", "zalacznik=" + pdf}));
    EXPECT_EQ(message.IdSesjiTekst().size(), 38);
    EXPECT_EQ(RaisedMessage([&] { message.ZapiszParametry(); }), QStringLiteral("Wiadomość została już zapisana"));

    // Sent once in the background; a second background send is refused.
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    TeWiadomosc sent(nullptr, 1);
    fill(sent);
    EXPECT_TRUE(sent.WyslijWTle());
    EXPECT_EQ(RaisedMessage([&] { sent.WyslijWTle(); }), QStringLiteral("Wiadomość została już wysłana"));
}

TEST_F(MailTest, WczytajReadsTheAccountOfItsKindThroughTheProcedure)
{
    QStringList calls;
    ProcedureSpy spy(QStringLiteral("ZD_sp_Pobierz_Konfiguracje_Konta"), [&](dormo::db::ProcedureCall& call, const auto& real) {
        QStringList args;
        for (const char* name : {"@IdUzytkownika", "@IdProgramu", "@IdFirmy", "@KontoIndywidualne"}) {
            const QVariant v = call.Arg(QLatin1String(name));
            args << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        calls << args.join(u',');
        real.body(call);
    });
    TeKonto company(1);
    company.Wczytaj();
    TeKonto own(2);
    own.Wczytaj();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("NULL,2,1,0"), QStringLiteral("%1,2,1,1").arg(TAktualnyUzytkownik::ID)}));
    EXPECT_EQ(company.Id, -1);
    EXPECT_FALSE(company.CzySkonfigurowane());

    const auto account = [&](const QString& ssl, int port) {
        Db().Exec(QStringLiteral("insert into ZD_KONTO (IdProgramu, IdFirmy, KontoIndywidualne, Nazwa, Adres_Email, Login, "
                                 "Haslo, Serwer_Poczty_Przychodzacej, Port_Poczty_Przychodzacej, SSL_Poczty_Przychodzacej, "
                                 "Aut_Poczty_Przychodzacej, Serwer_Poczty_Wychodzacej, Port_Poczty_Wychodzacej, "
                                 "SSL_Poczty_Wychodzacej, Aut_Poczty_Wychodzacej) values (2, 1, 0, 'Biuro', 'biuro@firma.pl', "
                                 "'biuro', :h, 'imap.firma.pl', 993, 'ssl', 'PLAIN', 'smtp.firma.pl', :p, :s, 'PLAIN')"),
                  {{QStringLiteral("h"), dormo::SecretBox::Seal(kPassword)}, {QStringLiteral("p"), port},
                   {QStringLiteral("s"), ssl}});
    };
    struct Case
    {
        const char* ssl;
        int port;
        int mode;
        bool configured;
    };
    for (const Case& c : {Case{"tls", 587, 2, true}, Case{"SSL", 465, 1, true}, Case{"", 25, 0, true}, Case{"TLS", 0, 2, false}}) {
        SCOPED_TRACE(c.ssl);
        Db().Exec(QStringLiteral("delete from ZD_KONTO"));
        account(QString::fromLatin1(c.ssl), c.port);
        TeKonto k(1);
        k.Wczytaj();
        EXPECT_EQ(k.Wychodzaca.SSL, c.mode);
        EXPECT_EQ(k.Przychodzaca.SSL, 1);
        EXPECT_EQ(k.Haslo, kPassword);
        EXPECT_EQ(k.CzySkonfigurowane(), c.configured);
    }
    account(QStringLiteral("TLS"), 587);
    TeKonto twice(1);
    EXPECT_EQ(RaisedMessage([&] { twice.Wczytaj(); }),
              QStringLiteral("Błąd odczytu konfiguracji kont pocztowych: Więcej niż jedna konfiguracja konta pocztowego"));
}

TEST_F(MailTest, CompanyMessageFromTheMenuGoesOverStartTlsWithEveryRecipientAndItsAttachment)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    // The password is kept sealed only.
    const QString stored = Db().Scalar(QStringLiteral("select Haslo from ZD_KONTO")).toString();
    EXPECT_TRUE(dormo::SecretBox::IsSealed(stored));
    EXPECT_FALSE(stored.contains(kPassword));

    QByteArray pdfBytes = "%PDF-1.4\n";
    for (int i = 0; i < 3000; ++i) pdfBytes += char(i * 7 % 256);
    const QString pdf = WriteFile(QStringLiteral("PIT-4R.pdf"), pdfBytes);
    const QString subject = QStringLiteral("Zobowiązanie – łódź");
    Ui->QueueForm<TFWiadomoscEPoczty>([&](TFWiadomoscEPoczty& w) {
        EXPECT_EQ(w.CBKonto->currentText(), QStringLiteral("Konto firmowe"));
        w.EDo->setText(QStringLiteral("Anna Nowak <anna@klient.pl>; jan@klient.pl"));
        w.EDW->setText(QStringLiteral("ksiegowa@biuro.pl"));
        w.EUDW->setText(QStringLiteral("szef@biuro.pl"));
        w.ETemat->setText(subject);
        w.MTresc->setPlainText(QStringLiteral("Dzień dobry,\n.\nPozdrawiam"));
        Ui->QueueFile(pdf);
        w.BDodajZalacznik->click();
        w.BWyslij->click();
    });
    RunCommand(QStringLiteral("mePocztaNowaWiadomoscOdFirmy"));
    TOutbox::Instance().Finish();

    const QList<TLocalSmtpServer::TSession> sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1);
    const TLocalSmtpServer::TSession& s = sessions[0];
    QStringList verbs;
    for (const QByteArray& c : s.Commands) verbs << QString::fromLatin1(c.split(' ').first());
    EXPECT_EQ(verbs, (QStringList{"EHLO", "STARTTLS", "EHLO", "AUTH", "MAIL", "RCPT", "RCPT", "RCPT", "RCPT", "DATA", "QUIT"}));
    EXPECT_TRUE(s.Encrypted);
    EXPECT_EQ(s.Login, "biuro");
    EXPECT_EQ(QString::fromUtf8(s.Password), kPassword);
    EXPECT_EQ(s.MailFrom, "<biuro@firma.pl>");
    EXPECT_EQ(s.RcptTo, (QList<QByteArray>{"<anna@klient.pl>", "<jan@klient.pl>", "<ksiegowa@biuro.pl>", "<szef@biuro.pl>"}));
    ASSERT_EQ(s.Messages.size(), 1);
    const QByteArray& m = s.Messages[0];
    EXPECT_TRUE(m.contains("\r\nSubject: =?UTF-8?B?")) << m.left(600).toStdString();
    EXPECT_EQ(DecodedHeader(m, "Subject"), subject);
    EXPECT_EQ(DecodedHeader(m, "From"), QStringLiteral("Biuro Łódź"));
    EXPECT_TRUE(m.contains("\r\nTo: Anna Nowak <anna@klient.pl>,\r\n jan@klient.pl\r\n"));
    EXPECT_TRUE(m.contains("\r\nCc: ksiegowa@biuro.pl\r\n"));
    EXPECT_FALSE(m.contains("Bcc")) << "the blind copy shows";
    EXPECT_FALSE(m.contains("szef@biuro.pl"));
    EXPECT_TRUE(m.contains("Content-Type: application/pdf; name=\"PIT-4R.pdf\""));
    EXPECT_TRUE(m.contains(dormo::mail::Base64Lines(pdfBytes)));
    // The body's line "." came through as it was written.
    EXPECT_TRUE(m.contains("Dzie=C5=84 dobry,\r\n.\r\nPozdrawiam\r\n"));
    EXPECT_EQ(Outbox(), QStringList{QStringLiteral("Wysłana|1|")});
}

TEST_F(MailTest, RefusalsOfTheServerEndInTheOutboxWithTheirReason)
{
    using T = TLocalSmtpServer;
    struct Case
    {
        const char* name;
        T::TTls tls;
        T::TCertificate certificate;
        QList<QByteArray> replies;
        const char* state;
        int tries;
        const char* reason;
        int delivered;
    };
    const Case cases[] = {
        {"no STARTTLS offered", T::TTls::None, T::TCertificate::Trusted, {}, "Niewysłana", 1, "STARTTLS", 0},
        {"untrusted certificate", T::TTls::StartTls, T::TCertificate::Stranger, {}, "Niewysłana", 1, "certificate", 0},
        {"451 every time", T::TTls::StartTls, T::TCertificate::Trusted, QList<QByteArray>(4, "451 4.3.0 Sprobuj pozniej"),
         "Niewysłana", 4, "451 4.3.0 Sprobuj pozniej", 0},
        {"451 once", T::TTls::StartTls, T::TCertificate::Trusted, {"451 4.3.0 Sprobuj pozniej"}, "Wysłana", 2, "", 1},
        {"550 at once", T::TTls::StartTls, T::TCertificate::Trusted, {"550 5.7.1 Odrzucono"}, "Niewysłana", 1,
         "550 5.7.1 Odrzucono", 0},
    };
    bool configured = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from ZD_WIADOMOSC"));
        TLocalSmtpServer server(c.tls, c.certificate);
        ASSERT_TRUE(server.Begin());
        server.QueueDataReplies(c.replies);
        if (!configured) ConfigureAccount(1, server.Port());
        configured = true;
        Db().Exec(QStringLiteral("update ZD_KONTO set Port_Poczty_Wychodzacej = :p"), {{QStringLiteral("p"), server.Port()}});
        SendInBackground(QStringLiteral("Zobowiązania"));
        TOutbox::Instance().Finish();
        const QStringList outbox = Outbox();
        ASSERT_EQ(outbox.size(), 1);
        const QStringList fields = outbox[0].split(u'|');
        EXPECT_EQ(fields[0], QString::fromUtf8(c.state));
        EXPECT_EQ(fields[1].toInt(), c.tries);
        EXPECT_TRUE(fields[2].contains(QString::fromUtf8(c.reason), Qt::CaseInsensitive)) << fields[2].toStdString();
        EXPECT_EQ(server.Messages().size(), c.delivered);
        // No password ever went over a connection in clear.
        for (const auto& s : server.Sessions()) {
            EXPECT_TRUE(s.Login.isEmpty() || s.Encrypted);
        }
    }
}

TEST_F(MailTest, BackgroundSendOnAnAccountThatCannotBeUsedSaysWhy)
{
    EXPECT_EQ(RaisedMessage([&] { SendInBackground(QStringLiteral("Zobowiązania")); }),
              QStringLiteral("Moduł e-Poczty zgłosił błąd Konto pocztowe nie jest skonfigurowane [Konto firmowe: nie "
                             "zostało skonfigurowane]"));
    // A workstation without the key that sealed the password.
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    ASSERT_TRUE(QFile::remove(dormo::SecretBox::KeyFilePath()));
    const QString raised = RaisedMessage([&] { SendInBackground(QStringLiteral("Zobowiązania")); });
    EXPECT_TRUE(raised.startsWith(QStringLiteral("Moduł e-Poczty zgłosił błąd Konto pocztowe nie jest skonfigurowane [Konto "
                                                 "firmowe: na tym stanowisku brak klucza")))
        << raised.toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC")), 0);
}

TEST_F(MailTest, ResultsGoByBuiltInMailAndAnAttachmentDeletedAfterTheSendStillGoesOut)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    KlientPocztyWbudowany = true;
    TFWyniki& results = ResultsWindow();
    results.setWindowTitle(QStringLiteral("Wyniki kontroli"));
    results.Memo->setPlainText(QStringLiteral("Kontrola zakończona"));
    Ui->QueueForm<TFWiadomoscEPoczty>([&](TFWiadomoscEPoczty& w) {
        EXPECT_EQ(w.ETemat->text(), QStringLiteral("Wyniki kontroli"));
        ASSERT_EQ(w.LZalaczniki->count(), 1);
        EXPECT_TRUE(w.LZalaczniki->item(0)->text().endsWith(QStringLiteral(".rtf")));
        w.EDo->setText(QStringLiteral("anna@klient.pl"));
        w.MTresc->setPlainText(QStringLiteral("W załączeniu wyniki."));
        w.BWyslij->click();
    });
    results.BWyslij->click();

    const QString pdf = WriteFile(QStringLiteral("zobowiazanie.pdf"), "%PDF-1.4 zobowiazanie");
    SendInBackground(QStringLiteral("Zobowiązanie"), pdf);
    ASSERT_TRUE(QFile::remove(pdf));
    TOutbox::Instance().Finish();
    const QList<QByteArray> messages = server.Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(DecodedHeader(messages[0], "Subject"), QString()) << "a plain subject needs no encoded word";
    EXPECT_TRUE(messages[0].contains("\r\nSubject: Wyniki kontroli\r\n"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Content-Disposition: attachment; filename=\"[^\"]*\\.rtf\""))
                    .match(QString::fromLatin1(messages[0]))
                    .hasMatch());
    EXPECT_TRUE(messages[1].contains(dormo::mail::Base64Lines("%PDF-1.4 zobowiazanie")));
    EXPECT_EQ(Outbox(), (QStringList{QStringLiteral("Wysłana|1|"), QStringLiteral("Wysłana|1|")}));
}

TEST_F(MailTest, MailLeftWaitingWhenTheProgramEndedGoesOutAtTheNextSignIn)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    SendInBackground(QStringLiteral("Zobowiązania"));
    TOutbox::Instance().Finish();
    // As the program that ended before its worker sent the message left it.
    Db().Exec(QStringLiteral("update ZD_WIADOMOSC set Stan = 0, Proby = 0, Utworzona = :u"),
              {{QStringLiteral("u"), QStringLiteral("2026-03-14 09:30:05")}});
    SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
    TOutbox::Instance().Finish();
    ASSERT_EQ(server.Messages().size(), 2);
    // The message is dated when it was written, not when it finally went out.
    const QByteArray& sent = server.Messages().constLast();
    const qsizetype date = sent.indexOf("\r\nDate: ") + 8;
    EXPECT_EQ(QDateTime::fromString(QString::fromLatin1(sent.mid(date, sent.indexOf("\r\n", date) - date)), Qt::RFC2822Date),
              QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5), QTimeZone::utc()));
    EXPECT_EQ(Outbox(), QStringList{QStringLiteral("Wysłana|1|")});
}

TEST_F(MailTest, AMessageAnotherWorkstationClaimedIsLeftToItUntilItsClaimIsStale)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    SendInBackground(QStringLiteral("Zobowiązania"));
    TOutbox::Instance().Finish();
    ASSERT_EQ(server.Messages().size(), 1);
    // A sent message keeps no claim.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC where Pobrana is null and PobranaPrzez is null")), 1);

    const auto claimedBy = [this](const QString& workstation, int minutesAgo) {
        Db().Exec(QStringLiteral("update ZD_WIADOMOSC set Stan = 0, Proby = 0, Pobrana = :t, PobranaPrzez = :w"),
                  {{QStringLiteral("t"), QDateTime::currentDateTimeUtc()
                                             .addSecs(-60 * minutesAgo)
                                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                   {QStringLiteral("w"), workstation}});
    };
    // Waiting, taken by another workstation five minutes ago: this one does not send it too.
    claimedBy(QStringLiteral("{druga-stacja}"), 5);
    TOutbox::Instance().Start();
    TOutbox::Instance().Finish();
    EXPECT_EQ(server.Messages().size(), 1);
    EXPECT_EQ(Outbox(), QStringList{QStringLiteral("Oczekuje|0|")});
    // An hour-old claim was left by a program that ended: the message goes out once, unclaimed.
    claimedBy(QStringLiteral("{druga-stacja}"), 60);
    TOutbox::Instance().Start();
    TOutbox::Instance().Finish();
    EXPECT_EQ(server.Messages().size(), 2);
    EXPECT_EQ(Outbox(), QStringList{QStringLiteral("Wysłana|1|")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC where Pobrana is null and PobranaPrzez is null")), 1);
}

TEST_F(MailTest, MessagesClaimedInTheWritersTransactionGoOnceItCommitsAndStayFreeWhenItRollsBack)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    TeKonto konto(1);
    konto.Wczytaj();
    const auto write = [&](TADOConnection& c, const char* subject) {
        dormo::mail::TParametryWiadomosci p;
        p.Temat = QString::fromUtf8(subject);
        p.Tresc = QStringLiteral("Treść");
        p.Do << QStringLiteral("anna@klient.pl");
        dormo::mail::ZapiszWKolejce(c, konto, TAktualnyUzytkownik::ID, p, {});
    };
    // Each subject has a Polish letter: its header is an encoded word.
    const auto subjects = [&] {
        QStringList all;
        for (const QByteArray& m : server.Messages())
            all << DecodedHeader(m, "Subject");
        return all;
    };
    // A message written and the waiting ones claimed in one transaction, committed or not.
    QList<dormo::mail::TOutboxJob> claimed;
    const auto writeAndClaim = [&](const char* subject, bool commit) {
        Db().RunInTransaction([&](TADOConnection& c) {
            write(c, subject);
            claimed = TOutbox::Instance().Claim(c);
            return commit;
        });
    };
    // Rolled back: the message goes with its claim.
    writeAndClaim("Cofnięta", false);
    EXPECT_EQ(claimed.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC")), 0);
    // A message waiting already and one written now, both claimed in the writer's commit.
    write(Db(), "Czekająca");
    writeAndClaim("Nowa wiadomość", true);
    ASSERT_EQ(claimed.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC where PobranaPrzez is not null")), 2);
    TOutbox::Instance().Start(claimed);
    TOutbox::Instance().Finish();
    EXPECT_EQ(subjects(), (QStringList{QStringLiteral("Czekająca"), QStringLiteral("Nowa wiadomość")}));
    // Handed over after the worker sent its last message, before it was waited for: its end gives
    // the claims back, and the message is claimed again and sent once.
    SendInBackground(QStringLiteral("Trzecia próba"));
    for (int i = 0; i < 1000 && server.Messages().size() < 3; ++i)
        QThread::msleep(10);
    ASSERT_EQ(server.Messages().size(), 3);
    writeAndClaim("Czwarta próba", true);
    TOutbox::Instance().Start(claimed);
    TOutbox::Instance().Finish();
    EXPECT_EQ(subjects(), (QStringList{QStringLiteral("Czekająca"), QStringLiteral("Nowa wiadomość"), QStringLiteral("Trzecia próba"),
                                       QStringLiteral("Czwarta próba")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC where Stan <> 1 or PobranaPrzez is not null")), 0);
}

TEST_F(MailTest, OneTakingSendsEveryFreeMessageOnceInTheOrderWrittenAndLeavesAnotherWorkstationsOwn)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    struct Case
    {
        const char* subject;
        const char* claimedBy; // empty: no claim
        int minutesAgo;
        bool sent;
    };
    const Case cases[] = {
        {"Wiadomość 1", "", 0, true},
        {"Wiadomość 2", "{druga-stacja}", 5, false},
        {"Wiadomość 3", "{druga-stacja}", 60, true},
        {"Wiadomość 4", "", 0, true},
        {"Wiadomość 5", "{trzecia-stacja}", 1, false},
    };
    for (const Case& c : cases) SendInBackground(QString::fromUtf8(c.subject));
    TOutbox::Instance().Finish();
    ASSERT_EQ(server.Messages().size(), qsizetype(std::size(cases)));
    // All waiting again, as another workstation's claims (fresh or left stale) mark them.
    for (const Case& c : cases) {
        const bool claimed = *c.claimedBy != 0;
        Db().Exec(QStringLiteral("update ZD_WIADOMOSC set Stan = 0, Proby = 0, Pobrana = :t, PobranaPrzez = :w "
                                 "where Temat = :s"),
                  {{QStringLiteral("t"), claimed ? QVariant(QDateTime::currentDateTimeUtc()
                                                                .addSecs(-60 * c.minutesAgo)
                                                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                                 : QVariant()},
                   {QStringLiteral("w"), claimed ? QVariant(QString::fromUtf8(c.claimedBy)) : QVariant()},
                   {QStringLiteral("s"), QString::fromUtf8(c.subject)}});
    }
    TOutbox::Instance().Start();
    TOutbox::Instance().Finish();
    QStringList expected;
    for (const Case& c : cases)
        if (c.sent) expected << QString::fromUtf8(c.subject);
    QStringList subjects;
    for (qsizetype i = qsizetype(std::size(cases)); i < server.Messages().size(); ++i)
        subjects << DecodedHeader(server.Messages().at(i), "Subject");
    EXPECT_EQ(subjects, expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        const QVariantMap subject{{QStringLiteral("s"), QString::fromUtf8(c.subject)}};
        EXPECT_EQ(Db().Scalar(QStringLiteral("select Stan from ZD_WIADOMOSC where Temat = :s"), subject).toInt(),
                  c.sent ? 1 : 0);
        // A sent message keeps no claim; one left to its workstation keeps that workstation's.
        EXPECT_EQ(Db().Scalar(QStringLiteral("select PobranaPrzez from ZD_WIADOMOSC where Temat = :s"), subject).toString(),
                  c.sent ? QString() : QString::fromUtf8(c.claimedBy));
    }
}

TEST_F(MailTest, TheOutboxSendsAFailedMessageAgainAndDeletesOne)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    server.QueueDataReplies({"550 5.7.1 Odrzucono"});
    ConfigureAccount(1, server.Port());
    SendInBackground(QStringLiteral("Zobowiązania"));
    TOutbox::Instance().Finish();
    ASSERT_EQ(Outbox(), QStringList{QStringLiteral("Niewysłana|1|550 5.7.1 Odrzucono")});

    Ui->QueueForm<TFKlientEPoczty>([&](TFKlientEPoczty& client) {
        client.Zakladki->setCurrentIndex(2);
        client.GWiadomosci->selectRow(0);
        client.BWyslijPonownie->click();
        TOutbox::Instance().Finish();
        client.BOdswiez->click();
        EXPECT_EQ(client.GWiadomosci->item(0, 4)->text(), QStringLiteral("Wysłana"));
        client.GWiadomosci->selectRow(0);
        Ui->QueueAnswer(QStringLiteral("Usunąć wiadomość"), IDYES);
        client.BUsun->click();
        EXPECT_EQ(client.GWiadomosci->rowCount(), 0);
        client.BZamknij->click();
    });
    RunCommand(QStringLiteral("mePocztaUruchomKlienta"));
    EXPECT_EQ(server.Messages().size(), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC")), 0);
}

TEST_F(MailTest, TheStatusBarCountsTheMessagesAndAnulujStopsAfterTheOneBeingSent)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    server.HoldAfterData(true);
    SendInBackground(QStringLiteral("Zobowiązanie 1"));
    ASSERT_TRUE(server.WaitForHeld());
    // Two more come while the first is being sent: the bar counts them at once.
    SendInBackground(QStringLiteral("Zobowiązanie 2"));
    SendInBackground(QStringLiteral("Zobowiązanie 3"));
    auto* status = Window->statusBar()->findChild<QWidget*>(QStringLiteral("ePocztaStatus"));
    ASSERT_NE(status, nullptr);
    auto* text = status->findChild<QLabel*>();
    auto* anuluj = status->findChild<QPushButton*>(QStringLiteral("BAnulujWysylanie"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(anuluj, nullptr);
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(anuluj->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(text->text(), QStringLiteral("e-Poczta: wysyłanie 1 z 3"));

    // The first goes out; the bar moves on to the second and the outbox shows the first sent.
    server.Release();
    ASSERT_TRUE(server.WaitForHeld());
    QCoreApplication::sendPostedEvents(&TOutbox::Instance());
    EXPECT_EQ(text->text(), QStringLiteral("e-Poczta: wysyłanie 2 z 3"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC where Stan = 1")), 1);

    // "Anuluj" while the second is being sent: the second still goes out, the third waits,
    // unclaimed, and the bar is gone.
    anuluj->click();
    server.Release();
    TOutbox::Instance().Finish();
    EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(server.Messages().size(), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ZD_WIADOMOSC where Stan = 0 and Pobrana is null and PobranaPrzez is "
                                   "null")),
              1);

    // Opening the outbox shows it waiting and sends it, counted anew.
    server.HoldAfterData(false);
    EXPECT_EQ(Outbox(), (QStringList{QStringLiteral("Oczekuje|0|"), QStringLiteral("Wysłana|1|"), QStringLiteral("Wysłana|1|")}));
    EXPECT_EQ(text->text(), QStringLiteral("e-Poczta: wysyłanie 1 z 1"));
    TOutbox::Instance().Finish();
    ASSERT_EQ(server.Messages().size(), 3);
    EXPECT_EQ(DecodedHeader(server.Messages().constLast(), "Subject"), QStringLiteral("Zobowiązanie 3"));
    EXPECT_EQ(Outbox(), QStringList(3, QStringLiteral("Wysłana|1|")));
}

TEST_F(MailTest, TheBuiltInSenderTakesEveryRecipientAndEveryAttachment)
{
    TLocalSmtpServer server;
    ASSERT_TRUE(server.Begin());
    ConfigureAccount(1, server.Port());
    const QString pdf = WriteFile(QStringLiteral("PIT-4R.pdf"), "%PDF-1.4 pit");
    const QString xml = WriteFile(QStringLiteral("JPK_V7M.xml"), "<JPK/>");
    Ui->QueueForm<TFWiadomoscEPoczty>([&](TFWiadomoscEPoczty& w) {
        EXPECT_EQ(w.EDo->text(), QStringLiteral("anna@klient.pl; jan@klient.pl; Biuro <biuro@klient.pl>"));
        ASSERT_EQ(w.LZalaczniki->count(), 2);
        EXPECT_EQ(w.LZalaczniki->item(0)->text(), pdf);
        EXPECT_EQ(w.LZalaczniki->item(1)->text(), xml);
        w.BWyslij->click();
    });
    SendBuiltInMail({QStringLiteral("anna@klient.pl, jan@klient.pl"), QStringLiteral("Biuro <biuro@klient.pl>")},
                    QStringLiteral("Deklaracje"), QStringLiteral("W załączeniu."), {pdf, xml});
    TOutbox::Instance().Finish();
    ASSERT_EQ(server.Sessions().size(), 1);
    EXPECT_EQ(server.Sessions()[0].RcptTo,
              (QList<QByteArray>{"<anna@klient.pl>", "<jan@klient.pl>", "<biuro@klient.pl>"}));
    ASSERT_EQ(server.Messages().size(), 1);
    const QByteArray m = server.Messages().constFirst();
    EXPECT_TRUE(m.contains("filename=\"PIT-4R.pdf\"")) << m.left(1500).toStdString();
    EXPECT_TRUE(m.contains("filename=\"JPK_V7M.xml\""));
    EXPECT_TRUE(m.contains(dormo::mail::Base64Lines("%PDF-1.4 pit")));
    EXPECT_TRUE(m.contains(dormo::mail::Base64Lines("<JPK/>")));

    // The results window mails the company's address, which holds two: the seat's address as the
    // company's form saves it, read when the company is entered again.
    Db().Exec(QStringLiteral("update ADRESY_FIRMY set E_MAIL = :m where ID_FIRMY = :id and TYP_ADRESU = 'S'"),
              {{QStringLiteral("m"), QStringLiteral("ksiegowa@biuro.pl, szef@biuro.pl")},
               {QStringLiteral("id"), Current.Company}});
    EnterCompany(Current.Company);
    ASSERT_EQ(TAktualnaFirma::EMail, QStringLiteral("ksiegowa@biuro.pl, szef@biuro.pl"));
    KlientPocztyWbudowany = true;
    TFWyniki& results = ResultsWindow();
    results.setWindowTitle(QStringLiteral("Wyniki kontroli"));
    results.Memo->setPlainText(QStringLiteral("Kontrola zakończona"));
    Ui->QueueForm<TFWiadomoscEPoczty>([&](TFWiadomoscEPoczty& w) {
        EXPECT_EQ(w.EDo->text(), QStringLiteral("ksiegowa@biuro.pl; szef@biuro.pl"));
        w.MTresc->setPlainText(QStringLiteral("W załączeniu wyniki."));
        w.BWyslij->click();
    });
    results.BWyslij->click();
    TOutbox::Instance().Finish();
    ASSERT_EQ(server.Sessions().size(), 2);
    EXPECT_EQ(server.Sessions()[1].RcptTo, (QList<QByteArray>{"<ksiegowa@biuro.pl>", "<szef@biuro.pl>"}));
}

} // namespace
