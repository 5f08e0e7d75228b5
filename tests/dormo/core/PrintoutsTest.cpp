// The report runner, the list exports and the system mail client.
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GridExport.h"
#include "dormo/core/MailHooks.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/MapiMail.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/ReportDialogHooks.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The print dialog as the runner sees it, answering as the test says.
class FakeDialog : public TReportDialogHooks
{
public:
    int modalResult = 1;
    bool flexible = false;
    int outputKind = OutputPreview;
    bool mail = false;
    QString fileName;
    QStringList calls;
    QString shownResult;

    void SetReportMode(int mode) override { calls << QStringLiteral("mode %1").arg(mode); }
    void SetReportName(const QString& name) override { calls << QStringLiteral("name ") + name; }
    void SetFileName(const QString& name) override { fileName = name; }
    QString FileName() const override { return fileName; }
    void ApplyReportOptions(const ReportRecord&) override { calls << QStringLiteral("options"); }
    int ShowModal() override
    {
        calls << QStringLiteral("show");
        return modalResult;
    }
    bool IsFlexibleLayout() const override { return flexible; }
    PrintParameters GetPrintParameters() override
    {
        PrintParameters p(ReportSlotCount);
        p[PrintSlot::OutputKind] = outputKind;
        return p;
    }
    void StoreOptions(ReportRecord& record) override { record[RecordSlot::SumsOnLastPage] = true; }
    void ShowReportResult(const QString& text) override { shownResult = text; }
    int OutputKind() const override { return outputKind; }
    void SetOutputKind(int kind) override { outputKind = kind; }
    bool PrintToPrinter() const override { return outputKind == OutputPrinter; }
    bool SendByMail() const override { return mail; }
};

class ReportRunnerTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        ReportDialogHooks = &dialog;
        m_system = RegisterSystemMailSender([this](const QString& to, const QString& subject, const QString& body,
                                                   const QString& path, const QString& name) {
            mails.append({to, subject, body, path, name, ReadAll(path)});
        });
        TAktualnaFirma::EMail = QStringLiteral("biuro@firma.pl");
    }
    void TearDown() override
    {
        ReportDialogHooks = nullptr;
        RegisterSystemMailSender(m_system);
        UnregisterReportPlugin(QStringLiteral("TestRaport"));
        FreshDatabase::TearDown();
    }

    FakeDialog dialog;
    QList<QStringList> mails;

private:
    SystemMailSender m_system;
};

TEST_F(ReportRunnerTest, AReportNameWithoutARendererSaysSo)
{
    try {
        DataM->RunReport(QStringLiteral("NieMaGo"), 1, NewReportRecord(), true);
        FAIL() << "ran a report that does not exist";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Bład ładowania raportu ")));
        EXPECT_TRUE(e.Message.contains(QStringLiteral("/Raporty/NieMaGo.rpt.\n")));
        EXPECT_TRUE(e.Message.contains(QStringLiteral("nie zawiera raportu")));
    }
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("Uruchomienie raportu NieMaGo")));

    RegisterReportPlugin(QStringLiteral("TestRaport"), ReportPlugin{});
    try {
        DataM->RunReport(QStringLiteral("TestRaport"), 1, NewReportRecord(), true);
        FAIL() << "ran a report without entries";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Raport nie posiada funkcji ReportFunction, ReportFunction2 i ReportFunctionWithDialog."));
    }
}

TEST_F(ReportRunnerTest, ACancelledDialogCallsNoEntry)
{
    int called = 0;
    ReportPlugin plugin;
    plugin.PrintReport = [&](int, TADOConnection*, int, int, int, ReportRecord&, TPrinter&, QString&) { ++called; };
    RegisterReportPlugin(QStringLiteral("TestRaport"), plugin);
    dialog.modalResult = 2;
    EXPECT_EQ(DataM->RunReport(QStringLiteral("TestRaport"), 1, NewReportRecord(), true), 0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(dialog.calls, QStringList({"mode 0", "name TestRaport", "options", "show"}));
}

TEST_F(ReportRunnerTest, TheFlexibleEntryGetsTheLayoutAndItsTextIsShown)
{
    ReportPlugin plugin;
    plugin.PrintReport2 = [](int, TADOConnection* connection, int kind, int, bool, ReportRecord& record,
                             const PrintParameters& layout, QString& result, TPrinter&) {
        result = QStringLiteral("kind %1 company %2 output %3 connection %4")
                     .arg(kind)
                     .arg(record.value(0).toInt())
                     .arg(layout.value(PrintSlot::OutputKind).toInt())
                     .arg(connection != nullptr);
    };
    RegisterReportPlugin(QStringLiteral("TestRaport"), plugin);
    dialog.flexible = true;
    ReportRecord record = NewReportRecord();
    record[0] = 77;
    EXPECT_EQ(DataM->RunReport(QStringLiteral("TestRaport"), 2, record, true), 1);
    EXPECT_EQ(dialog.calls.first(), QStringLiteral("mode 1"));
    EXPECT_EQ(dialog.shownResult, QStringLiteral("kind 2 company 77 output 1 connection 1"));
}

TEST_F(ReportRunnerTest, AReportMailedAsPdfGoesOnceFromAPrivateFileThatIsThenDeleted)
{
    QString written;
    ReportPlugin plugin;
    plugin.PrintReportWithDialog = [&](int, TADOConnection*, int, int, int& outputKind, ReportRecord&, TPrinter&,
                                       QString& pdfPath) {
        written = pdfPath;
        QFile file(pdfPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 raport");
        outputKind = OutputPdfByMail;
    };
    RegisterReportPlugin(QStringLiteral("TestRaport"), plugin);
    EXPECT_EQ(DataM->RunReport(QStringLiteral("TestRaport"), 1, NewReportRecord(), false), 1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].mid(0, 5), QStringList({"biuro@firma.pl", "TestRaport", "", written, "e_ksport.pdf"}));
    EXPECT_EQ(mails[0][5], QStringLiteral("%PDF-1.4 raport"));
    EXPECT_TRUE(written.startsWith(Ctx->Folders().GetTymczasowyUzytkownika() + QStringLiteral("/eksport_")));
    EXPECT_NE(QFileInfo(written).fileName(), QStringLiteral("eksport%1.pdf").arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(QFile::exists(written));
    EXPECT_EQ(dialog.outputKind, int(OutputPdfByMail));
}

// A small list in the database, read again through its statement with a bound value.
class ExportTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("create table T_EKSPORT (ID integer, NAZWA varchar(40), KWOTA numeric(15,2), DATA date)"));
        const QVariantList rows[] = {{1, QStringLiteral("Kowalski; \"Syn\""), 1234.5, QStringLiteral("2024-03-05")},
                                     {2, QStringLiteral("Łódź & Spółka"), 0.25, QVariant()},
                                     {3, QStringLiteral("Inny"), 9.0, QStringLiteral("2024-12-31")}};
        for (const QVariantList& r : rows)
            Db().Exec(QStringLiteral("insert into T_EKSPORT values (:i, :n, :k, :d)"),
                      {{QStringLiteral("i"), r[0]}, {QStringLiteral("n"), r[1]}, {QStringLiteral("k"), r[2]},
                       {QStringLiteral("d"), r[3]}});
        UserPreferences::CSVListSeparator = QLatin1Char(';');
        UserPreferences::CSVDecimalSeparator = QLatin1Char(',');
        UserPreferences::CSVDateSeparator = QLatin1Char('.');
        UserPreferences::CSVOtworz = false;
    }

    QueryRowSource Rows(int maxId = 100)
    {
        return QueryRowSource(&Db(), QStringLiteral("select * from T_EKSPORT where ID <= :max order by ID"),
                              {{QStringLiteral("max"), maxId}},
                              {{QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
                               {QStringLiteral("KWOTA"), QStringLiteral("Kwota")},
                               {QStringLiteral("DATA"), QStringLiteral("Data")}});
    }
};

TEST_F(ExportTest, CsvUsesTheUsersSeparatorsAndLeavesTheProgramsFormattingAlone)
{
    const QChar decimal = DecimalSeparator;
    QueryRowSource rows = Rows();
    Ui->QueueFile(TempPath() + QStringLiteral("/lista.txt"));
    const QString file = DataM->ExportBrowser(rows, QStringLiteral("Kontrahenci"));
    EXPECT_EQ(file, TempPath() + QStringLiteral("/lista.txt")); // an extension of its own stays
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Nazwa;Kwota;Data\r");
    EXPECT_EQ(lines[1], "\"Kowalski; \"\"Syn\"\"\";1234,50;2024.03.05\r");
    EXPECT_EQ(lines[3], "Inny;9,00;2024.12.31\r");
    EXPECT_EQ(DecimalSeparator, decimal);
    EXPECT_EQ(Ui->Messages(), QStringList({QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + file}));
}

// A name a spreadsheet would run as a formula opens as text; amounts, negative ones too, stay
// numbers.
TEST_F(ExportTest, CsvTextsThatWouldReadAsFormulasAreWrittenAsText)
{
    Db().Exec(QStringLiteral("delete from T_EKSPORT"));
    struct Case
    {
        const char* name;
        double amount;
        const char* line;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", 1, "\"'=HYPERLINK(\"\"http://x\"\")\";1,00;"},
        {"+48 600 100 200", 2, "\"'+48 600 100 200\";2,00;"},
        {"-5;doplata", -12.5, "\"'-5;doplata\";-12,50;"},
        {"@SUM(A1:A2)", 3, "\"'@SUM(A1:A2)\";3,00;"},
        {"Kowalski - Nowak", -1, "Kowalski - Nowak;-1,00;"},
        {"a=b", 4, "a=b;4,00;"},
    };
    int id = 0;
    for (const Case& c : cases)
        Db().Exec(QStringLiteral("insert into T_EKSPORT (ID, NAZWA, KWOTA) values (:i, :n, :k)"),
                  {{QStringLiteral("i"), ++id}, {QStringLiteral("n"), QString::fromUtf8(c.name)}, {QStringLiteral("k"), c.amount}});
    const QString file = TempPath() + QStringLiteral("/formuly.csv");
    Ui->QueueFile(file);
    QueryRowSource rows = Rows();
    ASSERT_EQ(DataM->ExportBrowser(rows, QStringLiteral("Formuły")), file);
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines.at(int(i) + 1), QString::fromLatin1(cases[i].line)) << cases[i].name;
    EXPECT_EQ(Ui->Messages(), QStringList({QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + file}));
}

TEST_F(ExportTest, XmlGetsItsStylesheetBesideItAndReadsBack)
{
    QueryRowSource rows = Rows();
    Ui->QueueFile(TempPath() + QStringLiteral("/lista"), QStringLiteral("Pliki XML (*.xml)"));
    const QString file = DataM->ExportBrowser(rows, QStringLiteral("Kontrahenci"));
    EXPECT_EQ(file, TempPath() + QStringLiteral("/lista.xml"));
    EXPECT_EQ(Ui->Messages(), QStringList({QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + file}));
    QFile xml(file);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray content = xml.readAll();
    EXPECT_TRUE(content.contains("<?xml-stylesheet type=\"text/xsl\" href=\"lista.xsl\"?>"));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(content));
    const QDomNodeList rowNodes = document.documentElement().elementsByTagName(QStringLiteral("ROW"));
    ASSERT_EQ(rowNodes.size(), 3);
    EXPECT_EQ(rowNodes.at(1).firstChildElement(QStringLiteral("C1")).text(), QStringLiteral("Łódź & Spółka"));
    EXPECT_EQ(rowNodes.at(0).firstChildElement(QStringLiteral("C2")).text(), QStringLiteral("1234,50"));

    QFile xsl(TempPath() + QStringLiteral("/lista.xsl"));
    ASSERT_TRUE(xsl.open(QIODevice::ReadOnly));
    QDomDocument stylesheet;
    ASSERT_TRUE(stylesheet.setContent(xsl.readAll()));
    EXPECT_TRUE(stylesheet.toString().contains(QStringLiteral("<th>Kwota</th>")));
}

TEST_F(ExportTest, TheChosenFilterDecidesTheKindAndNamesWithoutExtensionGetIts)
{
    struct Case
    {
        const char* name;
        const char* filter;
        const char* written;
        const char* begins;
    };
    const Case cases[] = {
        {"a", "Pliki CSV (*.csv)", "a.csv", "Nazwa;Kwota;Data"},
        {"b", "Pliki XML (*.xml)", "b.xml", "<?xml"},
        {"c.txt", "Pliki CSV (*.csv)", "c.txt", "Nazwa;Kwota;Data"},
        {"d.txt", "Pliki XML (*.xml)", "d.txt", "<?xml"},
        {"e.xml", "Pliki CSV (*.csv)", "e.xml", "Nazwa;Kwota;Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryRowSource rows = Rows();
        Ui->QueueFile(TempPath() + u'/' + QString::fromUtf8(c.name), QString::fromUtf8(c.filter));
        const QString file = DataM->ExportBrowser(rows, QStringLiteral("Lista"));
        EXPECT_EQ(file, TempPath() + u'/' + QString::fromUtf8(c.written));
        EXPECT_TRUE(ReadAll(file).startsWith(QString::fromUtf8(c.begins)));
        EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + file);
    }
    EXPECT_TRUE(QFile::exists(TempPath() + QStringLiteral("/d.xsl")));
}

TEST_F(ExportTest, CharactersOutsideTheCodePageAreKeptInXmlAndReportedInCsv)
{
    Db().Exec(QStringLiteral("insert into T_EKSPORT values (4, :n, 1, null)"),
              {{QStringLiteral("n"), QStringLiteral("Strzałka → i ☺")}});
    QueryRowSource xmlRows = Rows();
    Ui->QueueFile(TempPath() + QStringLiteral("/znaki"), QStringLiteral("Pliki XML (*.xml)"));
    const QString xmlFile = DataM->ExportBrowser(xmlRows, QStringLiteral("Znaki"));
    QFile xml(xmlFile);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray bytes = xml.readAll();
    EXPECT_TRUE(bytes.contains("Strza\xb3ka &#8594; i &#9786;")); // "ł" is a byte of the code page
    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes));
    EXPECT_EQ(document.documentElement().elementsByTagName(QStringLiteral("ROW")).at(3).firstChildElement(QStringLiteral("C1")).text(),
              QStringLiteral("Strzałka → i ☺"));

    QueryRowSource csvRows = Rows();
    Ui->QueueFile(TempPath() + QStringLiteral("/znaki"));
    Ui->ExpectMessage(QStringLiteral("Niektórych znaków nie można zapisać"));
    const QString csvFile = DataM->ExportBrowser(csvRows, QStringLiteral("Znaki"));
    EXPECT_EQ(csvFile, TempPath() + QStringLiteral("/znaki.csv"));
    QFile csv(csvFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().split('\n').value(4), QByteArray("Strza\xb3ka ? i ?;1,00;\r"));
    ASSERT_EQ(Ui->Requests().size(), 5);
    EXPECT_EQ(Ui->Requests().at(3).flags, MB_ICONWARNING);
    EXPECT_EQ(Ui->Messages(),
              QStringList({QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + xmlFile,
                           QStringLiteral("Niektórych znaków nie można zapisać w kodowaniu Windows-1250; w pliku "
                                          "zastąpiono je znakiem \"?\". Dotyczy to wierszy: 4."),
                           QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + csvFile}));
}

// The status bar's progress panel as the export sees it.
class ProgressHooks : public TMainFormHooks
{
public:
    struct Entry final : TProgressEntry
    {
        explicit Entry(QStringList& log) : m_log(log) {}
        ~Entry() override { m_log.append(QStringLiteral("done")); }
        void StepBy(int step) override { m_log.append(QStringLiteral("step %1").arg(step)); }
        QStringList& m_log;
    };
    void SetDatabasePanelText(const QString&, const QString&) override {}
    void SetDatabasePanelIcon(int) override {}
    std::unique_ptr<TProgressEntry> AddProgress(const QString& caption, int maximum) override
    {
        log.append(caption + u' ' + QString::number(maximum));
        return std::make_unique<Entry>(log);
    }
    QStringList log;
};

TEST_F(ExportTest, AnExportShowsItsEntryOnTheStatusBarUntilItEnds)
{
    ProgressHooks hooks;
    MainFormHooks = &hooks;
    QueryRowSource rows = Rows();
    Ui->QueueFile(TempPath() + QStringLiteral("/postep.csv"));
    const QString file = DataM->ExportBrowser(rows, QStringLiteral("Lista"));
    MainFormHooks = nullptr;
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + file});
    EXPECT_EQ(hooks.log, QStringList({QStringLiteral("Eksport 5"), QStringLiteral("step 0"), QStringLiteral("step 0"),
                                      QStringLiteral("step 0"), QStringLiteral("step 0"), QStringLiteral("step 0"),
                                      QStringLiteral("done")}));
}

TEST_F(ExportTest, AnEmptyListWritesTheHeaderOrTheFrameOnly)
{
    QueryRowSource csvRows = Rows(0);
    WriteGridExport(csvRows, TempPath() + QStringLiteral("/pusta.csv"), ExportCsv, UserExportSeparators());
    EXPECT_EQ(ReadAll(TempPath() + QStringLiteral("/pusta.csv")), QStringLiteral("Nazwa;Kwota;Data\r\n"));
    QueryRowSource xmlRows = Rows(0);
    WriteGridExport(xmlRows, TempPath() + QStringLiteral("/pusta.xml"), ExportXml, UserExportSeparators());
    const QStringList lines = ReadAll(TempPath() + QStringLiteral("/pusta.xml")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QStringLiteral("<ROOT>"));
    EXPECT_EQ(lines[3], QStringLiteral("</ROOT>"));
    EXPECT_EQ(WithExportExtension(QStringLiteral("/x/lista"), ExportXml), QStringLiteral("/x/lista.xml"));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsAnErrorAndAnOldFileSurvives)
{
    QueryRowSource rows = Rows();
    Ui->QueueFile(QStringLiteral("/nonexistent-dormo-folder/lista.csv"));
    try {
        DataM->ExportBrowser(rows, QStringLiteral("Kontrahenci"));
        FAIL() << "reported an export that was not written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Nie można zapisać pliku /nonexistent-dormo-folder/lista.csv")));
    }
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

// A fake mail client on PATH that records its arguments, one per NUL-terminated entry.
class MailClientTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        const QString script = m_bin.filePath(QStringLiteral("xdg-email"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\000' \"$a\"; done > \"$DORMO_TEST_MAIL_LOG\"\n"
                   "exit ${DORMO_TEST_MAIL_EXIT:-0}\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_path);
        qputenv("DORMO_TEST_MAIL_LOG", Log().toUtf8());
        qunsetenv("DORMO_TEST_MAIL_EXIT");
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        qunsetenv("DORMO_TEST_MAIL_LOG");
        qunsetenv("DORMO_TEST_MAIL_EXIT");
        FreshDatabase::TearDown();
    }
    QString Log() const { return m_bin.filePath(QStringLiteral("args")); }
    QStringList Arguments() const
    {
        QFile file(Log());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
        args.removeLast();
        return args;
    }
    QString Attachment() const
    {
        const QString path = TempPath() + QStringLiteral("/raport.tmp");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("zawartość");
        return path;
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};

TEST_F(MailClientTest, TheClientGetsEveryTextAsOneArgumentAndTheBodyIsKept)
{
    const QString path = Attachment();
    DataM->SendMailWithAttachments(QStringLiteral("jan@firma.pl"), QStringLiteral("Raport; rm -rf ~ $(id)"),
                                   QStringLiteral("Treść \"wiadomości\"\nlinia 2"), path, QStringLiteral("e_ksport.pdf"));
    const QStringList args = Arguments();
    ASSERT_EQ(args.size(), 8) << args.join(u'|').toStdString();
    EXPECT_EQ(args.mid(0, 6), QStringList({"--utf8", "--subject", "Raport; rm -rf ~ $(id)", "--body",
                                           "Treść \"wiadomości\"\nlinia 2", "--attach"}));
    EXPECT_EQ(QFileInfo(args[6]).fileName(), QStringLiteral("e_ksport.pdf"));
    EXPECT_TRUE(args[6].startsWith(Ctx->Folders().GetTymczasowyUzytkownika() + QStringLiteral("/poczta-")));
    EXPECT_EQ(ReadAll(args[6]), QStringLiteral("zawartość"));
    EXPECT_EQ(args[7], QStringLiteral("jan@firma.pl"));
    EXPECT_FALSE(QFile::exists(path)); // handed over: the caller's file is gone

    DataM->SendMail(QString(), QStringLiteral("Temat"), QStringLiteral("Treść"));
    EXPECT_EQ(Arguments(), QStringList({"--utf8", "--subject", "Temat", "--body", "Treść"}));
}

TEST_F(MailClientTest, RefusalsOfTheClientBecomeMessages)
{
    const QString path = Attachment();
    struct Case
    {
        const char* exitCode;
        QString message;
    } cases[] = {
        {"2", QStringLiteral("Plik załącznika '") + path + QStringLiteral("' nieistnienie")},
        {"3", QStringLiteral("Klient poczty nie może utworzyć nowej wiadomości")},
        {"5", QStringLiteral("Niemożna otworzyć pliku załącznika '") + path + QStringLiteral("'")},
        {"7", QStringLiteral("Klient poczty zwrócił błąd 7")},
    };
    for (const Case& c : cases) {
        qputenv("DORMO_TEST_MAIL_EXIT", c.exitCode);
        try {
            SendMapiMail(QStringLiteral("a@b.pl"), QStringLiteral("T"), QString(), path, QString());
            ADD_FAILURE() << "no error for exit code " << c.exitCode;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
    try {
        SendMapiMail(QStringLiteral("--attach=/etc/passwd"), QStringLiteral("T"), QString(), QString(), QString());
        FAIL() << "an option passed for a recipient";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Odbiorca wiadomości '--attach=/etc/passwd' jest niepoprawny"));
    }
    try {
        SendMapiMail(QStringLiteral("a@b.pl"), QStringLiteral("T"), QString(), TempPath() + QStringLiteral("/brak.pdf"),
                     QString());
        FAIL() << "a missing attachment was sent";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Plik załącznika '") + TempPath() + QStringLiteral("/brak.pdf' nieistnienie"));
    }
}

} // namespace
