// The business-link platform and the services manager as a user reaches them from the main window:
// "Import z KSeF i PontiVo" (the document buffer), "Pontivo" (the office registered as the
// platform's tenant through its configuration window and tool), the KSeF check of the imported
// invoices after "Import dokumentów", "Czynności automatyczne" and the automatic downloads of the
// exchange-rate tables in the configuration window. The libraries are the stand-ins the tests
// build; the tenant tool is a small script.
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include "dormo/configuration/Konfiguracja.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/integrations/KonfiguracjaPontivo.h"
#include "dormo/integrations/VelmoCzynnosciAutomatyczne.h"
#include "dormo/integrations/VelmoPontivo.h"
#include "dormo/integrations/VelmoPortal.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/HandleException.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"
#include "CompanionFixture.h"

namespace {

const QString kMissingPlatform = QStringLiteral(
    "Brak zainstalowanej biblioteki VelmoPontivo.\nProszę zainstalować aktualną wersję programu Velmo Dormo na tym "
    "komputerze.");
const QString kMissingActions = QStringLiteral(
    "Brak zainstalowanej biblioteki Velmo Czynności automatyczne.\nProszę zainstalować aktualną wersję programu "
    "Velmo Dormo na tym komputerze.");
const QString kActionsFolder = QStringLiteral("maker/Velmo Czynnosci automatyczne");

// The arguments an entry of the platform's stand-in received.
QStringList Arguments(const Call& call)
{
    return call.Context.split(QChar(0x1e));
}

// The value of an element of a context document.
QString ElementOf(const QString& xml, const QString& name)
{
    QDomDocument document;
    EXPECT_TRUE(bool(document.setContent(xml))) << xml.toStdString();
    return document.elementsByTagName(name).at(0).toElement().text();
}

class LinkPlatformTest : public CompanionFixture
{
protected:
    void SetUp() override
    {
        CompanionFixture::SetUp();
        m_logStart = THandleException::ReadEventLog().size();
    }

    // The lines of the event log written since the set-up that begin with the word.
    QStringList LogLines(const QString& word) const
    {
        QStringList lines;
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        for (qsizetype i = m_logStart; i < log.size(); ++i)
            if (log[i].text.startsWith(word))
                lines << log[i].text;
        return lines;
    }
    static void Option(const QString& name, int value)
    {
        TOpcjeSystemowe::ZapiszOpcje(name, value, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0);
    }
    void InstallPlatform() { InstallAs(PONTIVO_STUB, kActionsFolder, QStringLiteral("VelmoPontivo.dll")); }
    void InstallActions() { InstallAs(PONTIVO_STUB, kActionsFolder, QStringLiteral("Wendora.dll")); }
    // The tenant tool: writes how many arguments it got and the first of them.
    void InstallTool()
    {
        const QString folder = Folder(kActionsFolder);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The tool runs in the program's folder.
        ASSERT_TRUE(QDir().mkpath(Folder(QStringLiteral("program"))));
        const QString path = folder + QStringLiteral("/VELMOERP_Qnt_Uslugi_KonfiguracjaTenanta.exe");
        QFile tool(path);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$DORMO_STUB_TOOL_ARGS\"\nprintf '%s' \"$1\" >> "
                   "\"$DORMO_STUB_TOOL_ARGS\"\n");
        tool.close();
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                    QFile::ExeOther));
        qputenv("DORMO_STUB_TOOL_ARGS", Folder(QStringLiteral("tool.txt")).toUtf8());
    }
    // The tool's record: the count of its arguments, then the first.
    QStringList ToolRun() const
    {
        QFile file(Folder(QStringLiteral("tool.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        return {text.section(u'\n', 0, 0), text.section(u'\n', 1)};
    }
    void Tenant(int company, const QString& code, int program = 2)
    {
        Db().Exec(QStringLiteral("insert into VELMOERP_Qnt_USLUGI_KONFIGURACJA (ID_FIRMY, PRG_KOD, KOD_USLUGI, "
                                 "NUMER_BUFORA) values (:f, :p, :k, 7)"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("p"), program}, {QStringLiteral("k"), code}});
    }
    QList<Call> CallsOf(const QString& entry) const
    {
        QList<Call> calls;
        for (const Call& call : Journal())
            if (call.Entry == entry)
                calls << call;
        return calls;
    }

    void TearDown() override
    {
        qunsetenv("DORMO_STUB_TOOL_ARGS");
        CompanionFixture::TearDown();
    }

private:
    qsizetype m_logStart = 0;
};

// ---- the document buffer ------------------------------------------------------------------------

TEST_F(LinkPlatformTest, TheDocumentBufferOpensWithTheSecureContextOnlyForThoseThePlatformServes)
{
    Install(COMPANION_STUB_FULL);
    ASSERT_TRUE(TAktualnyUzytkownik::Grupa1);
    Month(2024, 4);
    RunCommand(QStringLiteral("mImportzKSeFiPontiVo"));
    QList<Call> calls = CallsOf(QStringLiteral("DocumentBuffer"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Owner, quintptr(Window->winId()));
    EXPECT_EQ(calls[0].Element(QStringLiteral("CompanyId")), QString::number(Current.Company));
    EXPECT_EQ(calls[0].Element(QStringLiteral("Encrypt")), QStringLiteral("0"));
    EXPECT_EQ(calls[0].Element(QStringLiteral("TrustCert")), QStringLiteral("0"));
    EXPECT_EQ(calls[0].Element(QStringLiteral("FiscalYear")), QStringLiteral("2024"));
    EXPECT_EQ(calls[0].Element(QStringLiteral("AccountingPeriod")), QStringLiteral("4"));
    EXPECT_FALSE(calls[0].Context.contains(QStringLiteral("Password"), Qt::CaseInsensitive));
    const QStringList lines = LogLines(QStringLiteral("VelmoPontivo:"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("VelmoPontivo:Start uruchomienia bufora"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("VelmoPontivo:Ładowanie biblioteki ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/Dormo .NET/Qnt.Velmo.Dormo.ExportedAPI.dll")));
    EXPECT_EQ(lines[2], QStringLiteral("VelmoPontivo:Stop uruchomienia bufora"));

    // Who the platform does not serve meets nothing at all: no box, no call, no line.
    struct Case
    {
        const char* what;
        int option;
        bool administrator;
        bool officeTenant;
        int calls;
    };
    const Case cases[] = {{"platform switched off", 0, true, false, 1},
                          {"a clerk, office without a tenant", 1, false, false, 1},
                          {"a clerk, office with a tenant", 1, false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Option(QStringLiteral("Pontivo"), c.option);
        Option(QStringLiteral("FirmaBiura"), Current.Company);
        if (c.officeTenant)
            Tenant(Current.Company, QStringLiteral("PONTIVO"));
        {
            ClerkWithout clerk(Db(), {});
            TAktualnyUzytkownik::Grupa1 = c.administrator;
            RunCommand(QStringLiteral("mImportzKSeFiPontiVo"));
            // Nor does the tenant's configuration open for them.
            if (!c.officeTenant)
                RunCommand(QStringLiteral("mVelmoPontivo"));
            TAktualnyUzytkownik::Grupa1 = true;
        }
        EXPECT_EQ(CallsOf(QStringLiteral("DocumentBuffer")).size(), c.calls);
    }
    EXPECT_EQ(TestMessages(), QStringList());
    EXPECT_EQ(LogLines(QStringLiteral("VelmoPontivo:Start")).size(), 2);
    EXPECT_EQ(LogLines(QStringLiteral("VelmoPontivo:Start konfiguracji")), QStringList());
}

// ---- the tenant ---------------------------------------------------------------------------------

TEST_F(LinkPlatformTest, WithoutAnOfficeCompanyTheConfigurationWindowGoesNowhere)
{
    InstallTool();
    const auto refusedNext = [](TFKonfiguracjaPontivo& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Konfiguracja usługi Pontivo"));
        EXPECT_EQ(form.LabelStatus->text(), QStringLiteral("Usługa Pontivo nie jest skonfigurowana."));
        EXPECT_EQ(form.cbFirmaBiura->currentData().toInt(), 0);
        form.ButtonNext->click();
    };
    Ui->QueueForm<TFKonfiguracjaPontivo>(refusedNext);
    Ui->QueueForm<TFKonfiguracjaPontivo>([](TFKonfiguracjaPontivo& form) {
        QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &f10);
    });
    Ui->QueueForm<TFKonfiguracjaPontivo>([](TFKonfiguracjaPontivo& form) { form.ButtonExit->click(); });
    Ui->ExpectMessage(QStringLiteral("Wskaż firmę biura rachunkowego"));
    Ui->ExpectMessage(QStringLiteral("Wskaż firmę biura rachunkowego"));
    RunCommand(QStringLiteral("mVelmoPontivo"));
    EXPECT_EQ(TestMessages().size(), 2);
    EXPECT_EQ(LogLines(QStringLiteral("VelmoPontivo:")), QStringList{QStringLiteral("VelmoPontivo:Start konfiguracji tenanta")});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMOERP_Qnt_USLUGI_KONFIGURACJA")).toInt(), 0);
    EXPECT_EQ(ToolRun(), QStringList());
}

TEST_F(LinkPlatformTest, TheOfficeBecomesATenantAndTheToolGetsItsContextAsOneArgument)
{
    InstallTool();
    // The context's declaration and the office's name carry quotation marks: the argument still
    // arrives whole.
    Db().Exec(QStringLiteral("update FIRMA set NAZWA = 'Biuro \"Rachmistrz\"' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), Current.Company}});
    bool windowEnabledWhileRunning = true;
    const TRunFile::Starter previous = TRunFile::SetStarter({});
    TRunFile::SetStarter([&](const QString& program, const QStringList& arguments, const QString& folder, bool wait) {
        windowEnabledWhileRunning = Window->isEnabled();
        return previous(program, arguments, folder, wait);
    });
    Ui->QueueForm<TFKonfiguracjaPontivo>([this](TFKonfiguracjaPontivo& form) {
        form.cbFirmaBiura->setCurrentIndex(form.cbFirmaBiura->findData(Current.Company));
        EXPECT_EQ(form.LabelStatus->text(), QStringLiteral("Usługa Pontivo nie jest skonfigurowana."));
        EXPECT_TRUE(form.MemoStatus->toPlainText().contains(QStringLiteral("Rachmistrz")));
        form.ButtonNext->click();
    });
    RunCommand(QStringLiteral("mVelmoPontivo"));
    TRunFile::SetStarter(previous);
    EXPECT_FALSE(windowEnabledWhileRunning);
    EXPECT_TRUE(Window->isEnabled());

    const int buffer = Db().Scalar(QStringLiteral("select NUMER_BUFORA from VELMOERP_Qnt_USLUGI_KONFIGURACJA where "
                                                  "ID_FIRMY = :id and PRG_KOD = 2 and KOD_USLUGI = 'PONTIVO'"),
                                   {{QStringLiteral("id"), Current.Company}})
                           .toInt();
    EXPECT_GT(buffer, 0);
    const QStringList run = ToolRun();
    ASSERT_EQ(run.size(), 2);
    EXPECT_EQ(run[0], QStringLiteral("1"));
    EXPECT_EQ(ElementOf(run[1], QStringLiteral("CompanyId")), QString::number(Current.Company));
    EXPECT_EQ(ElementOf(run[1], QStringLiteral("BufferId")), QString::number(buffer));
    EXPECT_EQ(ElementOf(run[1], QStringLiteral("Pontivo")), QStringLiteral("1"));
    EXPECT_EQ(ElementOf(run[1], QStringLiteral("KseF")), QStringLiteral("1"));
    EXPECT_EQ(ElementOf(run[1], QStringLiteral("Encrypt")), QStringLiteral("0"));
    EXPECT_FALSE(run[1].contains(QStringLiteral("Password"), Qt::CaseInsensitive));
    EXPECT_EQ(LogLines(QStringLiteral("VelmoPontivo:")),
              (QStringList{QStringLiteral("VelmoPontivo:Start konfiguracji tenanta"),
                           QStringLiteral("VelmoPontivo:Start tworzenia czynności"),
                           QStringLiteral("VelmoPontivo:Stop tworzenia czynności"),
                           QStringLiteral("VelmoPontivo:Stop konfiguracji tenanta")}));
    EXPECT_EQ(FirmaBiura(), Current.Company);

    // Configured, the window says so and still goes on: the same buffer, the tool again.
    QFile::remove(Folder(QStringLiteral("tool.txt")));
    Ui->QueueForm<TFKonfiguracjaPontivo>([this](TFKonfiguracjaPontivo& form) {
        EXPECT_EQ(form.cbFirmaBiura->currentData().toInt(), Current.Company);
        EXPECT_EQ(form.LabelStatus->text(), QStringLiteral("Usługa Pontivo jest skonfigurowana."));
        EXPECT_TRUE(form.Skonfigurowana());
        form.ButtonNext->click();
    });
    RunCommand(QStringLiteral("mVelmoPontivo"));
    EXPECT_EQ(ElementOf(ToolRun().value(1), QStringLiteral("BufferId")), QString::number(buffer));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMOERP_Qnt_USLUGI_KONFIGURACJA")).toInt(), 1);
    EXPECT_EQ(TestMessages(), QStringList());
}

TEST_F(LinkPlatformTest, ATenantIsConfiguredByAnyCodeHoldingThePlatformsNameForThisProgram)
{
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    struct Case
    {
        const char* code;
        int company;
        int program;
        bool configured;
    };
    const Case cases[] = {{"PONTIVO", Current.Company, 2, true},
                          {"xxpontivoyy", Current.Company, 2, true},
                          {"KSEF", Current.Company, 2, false},
                          {"PONTIVO", Current.Company, 3, false},
                          {"PONTIVO", other.Company, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Db().Exec(QStringLiteral("delete from VELMOERP_Qnt_USLUGI_KONFIGURACJA"));
        Tenant(c.company, QString::fromLatin1(c.code), c.program);
        EXPECT_EQ(CzyTenantPontivoSkonfigurowany(Current.Company), c.configured);
    }
    EXPECT_FALSE(CzyTenantPontivoSkonfigurowany(0));
}

// ---- the invoice document -----------------------------------------------------------------------

TEST_F(LinkPlatformTest, TheInvoiceDocumentIsWrittenTheSameUnderEveryLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TDaneWalidacjiFaktury dane;
    dane.NIPSprzedawcy = QStringLiteral("12&3");
    dane.NIPOdbiorcy = QStringLiteral("<456>");
    dane.DataSprzedazy = QDate(2025, 3, 10);
    dane.KwotaNetto = 1234.5;
    dane.KwotaBrutto = 1518.44;
    dane.KSeFNumer = QStringLiteral("5250001234-20250310-ABCDEF-01");
    dane.KSeFData = QDateTime(QDate(2025, 3, 10), QTime(12, 30));
    dane.NumerFaktury = QStringLiteral("FV 1/03/2025");
    dane.IDFirmy = 17;
    dane.Klucz = QStringLiteral("k-1");
    EXPECT_EQ(OpisFakturyXML(dane), QStringLiteral("<DOKUMENT>\n"
                                                   "\t<NIP_SPRZEDAWCY>12&amp;3</NIP_SPRZEDAWCY>\n"
                                                   "\t<NIP_ODBIORCY>&lt;456&gt;</NIP_ODBIORCY>\n"
                                                   "\t<DATA_SPRZEDAZY>2025-03-10</DATA_SPRZEDAZY>\n"
                                                   "\t<KWOTA_NETTO>1234.50</KWOTA_NETTO>\n"
                                                   "\t<KWOTA_BRUTTO>1518.44</KWOTA_BRUTTO>\n"
                                                   "\t<NUMER_KSEF>5250001234-20250310-ABCDEF-01</NUMER_KSEF>\n"
                                                   "\t<DATA_KSEF>2025-03-10T12:30:00</DATA_KSEF>\n"
                                                   "\t<NUMER_FAKTURY>FV 1/03/2025</NUMER_FAKTURY>\n"
                                                   "\t<NUMER_RACHUNKU></NUMER_RACHUNKU>\n"
                                                   "</DOKUMENT>"));
    EXPECT_TRUE(OpisWalidacji(dane).startsWith(QStringLiteral("ID Firmy: 17\nKlucz: k-1\nParamery:\n<DOKUMENT>\n")));
    // No dates: the zero moment.
    const TDaneWalidacjiFaktury empty;
    EXPECT_TRUE(OpisFakturyXML(empty).contains(QStringLiteral("<DATA_SPRZEDAZY>1899-12-30</DATA_SPRZEDAZY>")));
    EXPECT_TRUE(OpisFakturyXML(empty).contains(QStringLiteral("<DATA_KSEF>1899-12-30T00:00:00</DATA_KSEF>")));
    EXPECT_TRUE(OpisFakturyXML(empty).contains(QStringLiteral("<KWOTA_NETTO>0.00</KWOTA_NETTO>")));
    QLocale::setDefault(before);

    // The platform's library absent: the start line, the error line, the stop line, the refusal.
    TVelmoPontivo bridge(quintptr(Window->winId()));
    try {
        bridge.WalidujIdentyfikatorFaktury(dane);
        ADD_FAILURE() << "no refusal";
    } catch (const EQuenta& e) {
        EXPECT_EQ(e.Message, kMissingPlatform);
    }
    const QString description = OpisWalidacji(dane);
    EXPECT_EQ(LogLines(QStringLiteral("VelmoPontivo:")),
              (QStringList{QStringLiteral("VelmoPontivo:Start walidacji faktury\n") + description,
                           QStringLiteral("VelmoPontivo:Błąd walidacji faktury\n") + kMissingPlatform + u'\n' + description,
                           QStringLiteral("VelmoPontivo:Stop walidacji faktury\n") + description}));
}

// ---- the KSeF check of the imported invoices ----------------------------------------------------

class KSeFValidationTest : public LinkPlatformTest
{
protected:
    // An invoice entry of the company with its KSeF number, its status 0 and, with a key, the
    // buffered document it was made from.
    void Invoice(int id, const QString& key, const QString& ksef = QStringLiteral("5250001234-20250310-ABCDEF-01"))
    {
        EntryBuilder::Main(id, Current.Company, QDate(2024, 4, 2)).Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set KSeF_ID = :ksef, KSeF_Status = 0, KSeF_Status_Blad = '0', "
                                 "KSeF_Data_Potwierdzenia = '2024-04-02T10:15:00', NR_DOKUMENTU = :nr, WARTOSC_NETTO = 100, "
                                 "WARTOSC_VAT = 23 where ID = :id"),
                  {{QStringLiteral("ksef"), ksef.isEmpty() ? QVariant() : QVariant(ksef)},
                   {QStringLiteral("nr"), QStringLiteral("FV %1").arg(id)},
                   {QStringLiteral("id"), id}});
        if (key.isEmpty())
            return;
        Db().Exec(QStringLiteral("insert into BUF_DOKUMENT (ID_BUF_DOKUMENT, PRG_KOD, KLUCZ) values (:id, 2, :key)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("key"), key}});
        Db().Exec(QStringLiteral("insert into BUF_FK_DOKUMENT (ID_BUF_DOKUMENT, ID_DOKUMENTU_FK) values (:id, :id)"),
                  {{QStringLiteral("id"), id}});
    }
    QString Pair(int id)
    {
        return Db().Scalar(QStringLiteral("select cast(KSeF_Status as varchar(5)) || ',' || KSeF_Status_Blad from "
                                          "KP_ZAPIS where ID = :id"),
                           {{QStringLiteral("id"), id}})
            .toString();
    }
    QStringList CheckedKeys() const
    {
        QStringList keys;
        for (const Call& call : CallsOf(QStringLiteral("walidujIdentyfikatorFaktury")))
            keys << Arguments(call).value(9);
        return keys;
    }
    void SetUp() override
    {
        LinkPlatformTest::SetUp();
        Install(COMPANION_STUB_FULL);
    }
};

TEST_F(KSeFValidationTest, ImportedInvoicesGetThePlatformsVerdictAndAreNotAskedAgain)
{
    InstallPlatform();
    struct Case
    {
        int id;
        const char* key;
        const char* ksef;
        const char* pair;
    };
    const Case cases[] = {{51, "zgodny-51", "5250001234-20250310-ABCDEF-01", "2,0"},
                          {52, "inny-52", "5250001234-20250310-ABCDEF-02", "1,2"},
                          {53, "", "5250001234-20250310-ABCDEF-03", "1,1"},
                          {54, "zgodny-54", "", "0,0"}};
    for (const Case& c : cases)
        Invoice(c.id, QString::fromLatin1(c.key), QString::fromLatin1(c.ksef));
    RunCommand(QStringLiteral("mImportDokumentow"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Pair(c.id), QString::fromLatin1(c.pair));
    }
    // Entry 53 has no key and 54 no number: the platform is asked about the other two only.
    EXPECT_EQ(CheckedKeys(), (QStringList{QStringLiteral("zgodny-51"), QStringLiteral("inny-52")}));
    const QStringList first = Arguments(CallsOf(QStringLiteral("walidujIdentyfikatorFaktury")).at(0));
    EXPECT_EQ(first.value(3), QString()); // no password
    EXPECT_EQ(first.value(6), QString::number(Current.Company));
    EXPECT_EQ(first.value(7), QStringLiteral("2"));
    EXPECT_TRUE(first.value(8).contains(QStringLiteral("<NUMER_FAKTURY>FV 51</NUMER_FAKTURY>")));
    EXPECT_TRUE(first.value(8).contains(QStringLiteral("<DATA_KSEF>2024-04-02T10:15:00</DATA_KSEF>")));
    EXPECT_TRUE(first.value(8).contains(QStringLiteral("<KWOTA_NETTO>100.00</KWOTA_NETTO>")));
    EXPECT_TRUE(first.value(8).contains(QStringLiteral("<KWOTA_BRUTTO>123.00</KWOTA_BRUTTO>")));

    // A second import finds nothing left with status 0.
    RunCommand(QStringLiteral("mImportDokumentow"));
    EXPECT_EQ(CheckedKeys().size(), 2);
    const QStringList runs = LogLines(QStringLiteral("KSeF:"));
    EXPECT_EQ(runs.mid(runs.size() - 3),
              (QStringList{QStringLiteral("KSeF:Start walidacji faktur"),
                           QStringLiteral("KSeF:Lista faktur do walidacji jest pusta"),
                           QStringLiteral("KSeF:Stop walidacji faktur")}));
    EXPECT_EQ(TestMessages(), QStringList());
}

TEST_F(KSeFValidationTest, AFailureAtTheThirdOfFiveKeepsTheFirstTwoAndReachesTheUser)
{
    InstallPlatform();
    for (int id = 61; id <= 65; ++id)
        Invoice(id, id == 63 ? QStringLiteral("awaria") : QStringLiteral("zgodny"));
    Ui->ExpectMessage(QStringLiteral("Biblioteka VelmoPontivo nie udzieliła odpowiedzi."));
    RunCommand(QStringLiteral("mImportDokumentow"));
    EXPECT_EQ(TestMessages().size(), 1);
    EXPECT_EQ((QStringList{Pair(61), Pair(62), Pair(63), Pair(64), Pair(65)}),
              (QStringList{QStringLiteral("2,0"), QStringLiteral("2,0"), QStringLiteral("0,0"), QStringLiteral("0,0"),
                           QStringLiteral("0,0")}));
    const QStringList lines = LogLines(QStringLiteral("KSeF:"));
    const QString failure = QStringLiteral("Biblioteka VelmoPontivo nie udzieliła odpowiedzi.");
    EXPECT_EQ(lines.mid(lines.size() - 5),
              (QStringList{QStringLiteral("KSeF:Start walidacji faktury dla zapisu ID:63"),
                           QStringLiteral("KSeF:Błąd walidacji faktury dla zapisu ID:63.\n") + failure,
                           QStringLiteral("KSeF:Stop walidacji faktury dla zapisu ID:63"),
                           QStringLiteral("KSeF:Błąd walidacji faktur: ") + failure,
                           QStringLiteral("KSeF:Stop walidacji faktur")}));
}

TEST_F(KSeFValidationTest, WithoutInvoicesOrWithTheRunCancelledNothingIsAskedOrChanged)
{
    InstallPlatform();
    RunCommand(QStringLiteral("mImportDokumentow"));
    EXPECT_EQ(LogLines(QStringLiteral("KSeF:")),
              (QStringList{QStringLiteral("KSeF:Start walidacji faktur"),
                           QStringLiteral("KSeF:Lista faktur do walidacji jest pusta"),
                           QStringLiteral("KSeF:Stop walidacji faktur")}));
    EXPECT_TRUE(Ui->Progresses().isEmpty());

    Invoice(71, QStringLiteral("zgodny"));
    Invoice(72, QStringLiteral("zgodny"));
    Ui->QueueCancel();
    RunCommand(QStringLiteral("mImportDokumentow"));
    EXPECT_EQ(Ui->Progresses().size(), 1);
    EXPECT_EQ(Pair(71), QStringLiteral("0,0"));
    EXPECT_EQ(Pair(72), QStringLiteral("0,0"));
    EXPECT_EQ(CheckedKeys(), QStringList());
    EXPECT_EQ(TestMessages(), QStringList());
}

// ---- automatic actions --------------------------------------------------------------------------

TEST_F(LinkPlatformTest, TheListOfAutomaticActionsGetsTheUsersGuidAndNoPassword)
{
    Ui->ExpectMessage(kMissingActions);
    RunCommand(QStringLiteral("mVelmoCzynnosciAutomatyczne"));
    EXPECT_EQ(TestMessages(), QStringList{kMissingActions});

    InstallActions();
    const QString guid = QStringLiteral("5f0c2a8e-3d41-4b7a-9c1e-0a2b3c4d5e6f");
    Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set GUID_RODO_KP_UZYTKOWNIK = :g where ID = :id"),
              {{QStringLiteral("g"), guid}, {QStringLiteral("id"), TAktualnyUzytkownik::ID}});
    RunCommand(QStringLiteral("mVelmoCzynnosciAutomatyczne"));
    const QList<Call> calls = CallsOf(QStringLiteral("WUS_ListaCzynnosci2"));
    ASSERT_EQ(calls.size(), 1);
    const QStringList arguments = Arguments(calls[0]);
    ASSERT_EQ(arguments.size(), 9);
    EXPECT_EQ(arguments[2], QStringLiteral("2"));
    EXPECT_EQ(arguments[3], QString::number(Current.Company));
    EXPECT_EQ(arguments[4], guid);
    EXPECT_EQ(arguments[6], QString());
}

class RateDownloadsTest : public LinkPlatformTest
{
protected:
    void SetUp() override
    {
        LinkPlatformTest::SetUp();
        RegisterConfiguration();
    }
    // Opens the configuration through "Interfejs" and hands it to the step.
    void Configure(std::function<void(TFKonfiguracja&)> step)
    {
        Ui->QueueForm<TFKonfiguracja>(std::move(step));
        RunCommand(QStringLiteral("mKonfiguracjaInterfejs"));
    }
    QString Tasks() { return Joined(Db(), QStringLiteral("select SYMBOL from ZADANIA_AUTO_CZYNNOSCI order by SYMBOL")); }
};

TEST_F(RateDownloadsTest, TheBoxesAddAndRemoveTheTasksAndOnlyNewTasksGetAKey)
{
    InstallActions();
    Configure([](TFKonfiguracja& form) {
        EXPECT_TRUE(form.cbPobierajAutomatycznieKursyNBP->isEnabled());
        EXPECT_FALSE(form.cbPobierajAutomatycznieKursyNBP->isChecked());
        EXPECT_FALSE(form.cbPobierajAutomatycznieKursyECB->isChecked());
        form.cbPobierajAutomatycznieKursyNBP->setChecked(true);
        form.BOK->click();
    });
    EXPECT_EQ(Tasks(), QStringLiteral("POBIERANIE_KURSOW_NBP"));
    const QList<Call> keys = CallsOf(QStringLiteral("WUS_UtworzKlucz2"));
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(Arguments(keys[0]).value(1),
              Db().Scalar(QStringLiteral("select ID from ZADANIA_AUTO_CZYNNOSCI")).toString());
    EXPECT_EQ(Arguments(keys[0]).value(3), QString());

    // Reopened: ticked. Cleared: the task goes and nothing is asked of the library.
    Configure([](TFKonfiguracja& form) {
        EXPECT_TRUE(form.cbPobierajAutomatycznieKursyNBP->isChecked());
        EXPECT_FALSE(form.cbPobierajAutomatycznieKursyECB->isChecked());
        form.cbPobierajAutomatycznieKursyNBP->setChecked(false);
        form.BOK->click();
    });
    EXPECT_EQ(Tasks(), QString());
    EXPECT_EQ(CallsOf(QStringLiteral("WUS_UtworzKlucz2")).size(), 1);

    // A symbol that only begins like the download's sets neither box.
    Db().Exec(QStringLiteral("insert into ZADANIA_AUTO_CZYNNOSCI (SYMBOL) values ('POBIERANIE_KURSOW_NBPX')"));
    Configure([](TFKonfiguracja& form) {
        EXPECT_FALSE(form.cbPobierajAutomatycznieKursyNBP->isChecked());
        EXPECT_FALSE(form.cbPobierajAutomatycznieKursyECB->isChecked());
        form.BOK->click();
    });
    EXPECT_EQ(CallsOf(QStringLiteral("WUS_UtworzKlucz2")).size(), 1);
    EXPECT_EQ(TestMessages(), QStringList());
}

TEST_F(RateDownloadsTest, WithoutTheLibraryOnlyARemovalNeedsNoKey)
{
    Db().Exec(QStringLiteral("insert into ZADANIA_AUTO_CZYNNOSCI (SYMBOL) values ('POBIERANIE_KURSOW_ECB')"));
    Configure([](TFKonfiguracja& form) {
        EXPECT_TRUE(form.cbPobierajAutomatycznieKursyECB->isChecked());
        form.cbPobierajAutomatycznieKursyECB->setChecked(false);
        form.BOK->click();
    });
    EXPECT_EQ(Tasks(), QString());

    // A new task needs its key: the missing library is said, nothing is added and the window
    // stays open.
    Ui->ExpectMessage(kMissingActions);
    Ui->QueueForm<TFKonfiguracja>([](TFKonfiguracja& form) {
        form.cbPobierajAutomatycznieKursyECB->setChecked(true);
        form.BOK->click();
    });
    Ui->QueueForm<TFKonfiguracja>([](TFKonfiguracja& form) {
        EXPECT_TRUE(form.cbPobierajAutomatycznieKursyECB->isChecked());
        form.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKonfiguracjaInterfejs"));
    EXPECT_EQ(Tasks(), QString());
    EXPECT_EQ(TestMessages(), QStringList{kMissingActions});
}

} // namespace
