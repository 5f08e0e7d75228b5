// The JPK program as a user reaches it: the company's JPK databases on the company form, "Velmo
// JPK" and "Wyślij plik JPK" of the main window starting a stand-in program that records what it
// was given (this test program again), and the question a VAT-7 asks about imported JPK VAT files.
#include <cstdlib>
#include <iostream>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/edocuments/EDokumenty.h"
#include "dormo/edocuments/JpkVatHeader.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/jpk/FirmaBazyJPK.h"
#include "dormo/jpk/PytanieOJPKVAT.h"
#include "dormo/jpk/VelmoJPK.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/IniFile.h"
#include "JpkFixture.h"

namespace {

const char* const kStandIn = "JpkProgramStandIn.DISABLED_RecordsWhatItWasGiven";
const QString kNotInstalled = QStringLiteral("Brak zainstalowanego programu Velmo JPK.\nProszę zainstalować aktualną "
                                             "wersję programu Velmo JPK na tym komputerze.");
const QString kNoRight = QStringLiteral("Brak uprawnień do uruchomienia aplikacji Velmo JPK!");
const QString kStartNow = QStringLiteral("Czy chcesz teraz uruchomić Velmo JPK?");

// What one run of the stand-in program was given.
struct ProgramRun
{
    QStringList arguments;
    QString permissions; // of the parameters file, octal
    QString parameters;  // the file's text

    QString Element(const QString& name) const
    {
        QXmlStreamReader xml(parameters);
        while (xml.readNextStartElement()) {
            if (xml.name() == name)
                return xml.readElementText();
            if (xml.name() != QLatin1String("ParametryJPK"))
                xml.skipCurrentElement();
        }
        return QStringLiteral("<brak %1>").arg(name);
    }
};

class JpkBridgeTest : public JpkFixture
{
protected:
    void SetUp() override
    {
        JpkFixture::SetUp();
        RegisterJpkProgram();
        ASSERT_TRUE(m_dir.isValid());
        // Plain starts wait for the stand-in here, so the test can read what it recorded.
        m_previousStarter = TVelmoJPK::SetStarter([](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.start(program, arguments);
            if (!process.waitForStarted(-1))
                return process.errorString();
            process.waitForFinished(-1);
            return QString();
        });
        SetUpDone();
    }
    void TearDown() override
    {
        TVelmoJPK::SetStarter(m_previousStarter);
        TVelmoJPK::UsunPlikiParametrow();
        QFile::remove(LoginIniPath());
        qunsetenv("DORMO_JPK_RECORD");
        qunsetenv("DORMO_JPK_EXIT");
        JpkFixture::TearDown();
    }

    static QString LoginIniPath() { return dormo::LoginIniPath(); }
    void Setting(const QString& key, const QString& value)
    {
        TIniFile(LoginIniPath()).WriteString(QStringLiteral("Velmo JPK"), key, value);
    }

    // The stand-in program: a script that runs this test program's stand-in test with the
    // arguments it was given. exitCode: what the stand-in ends with.
    void InstallStandIn(int exitCode)
    {
        const QString script = m_dir.filePath(QStringLiteral("velmo-jpk"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("#!/bin/sh\nexec \"%1\" --gtest_filter=%2 --gtest_also_run_disabled_tests \"$@\"\n")
                       .arg(QCoreApplication::applicationFilePath(), QString::fromLatin1(kStandIn))
                       .toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Setting(QStringLiteral("Program"), script);
        qputenv("DORMO_JPK_RECORD", m_dir.filePath(QStringLiteral("runs")).toUtf8());
        qputenv("DORMO_JPK_EXIT", QByteArray::number(exitCode));
    }

    // The runs the stand-in recorded, oldest first.
    QList<ProgramRun> Runs() const
    {
        QList<ProgramRun> runs;
        QFile file(m_dir.filePath(QStringLiteral("runs")));
        if (!file.open(QIODevice::ReadOnly))
            return runs;
        for (const QString& record : QString::fromUtf8(file.readAll()).split(QStringLiteral("\n=====\n"),
                                                                              Qt::SkipEmptyParts)) {
            ProgramRun run;
            run.arguments = record.section(u'\n', 0, 0).split(u'\x1f');
            run.permissions = record.section(u'\n', 1, 1);
            run.parameters = record.section(u'\n', 2);
            runs << run;
        }
        return runs;
    }

    // Gives the administrator the JPK program, as the users' window saves it, and signs in again
    // so the user's flags are read; the company is entered again in May 2024.
    void AllowJpk()
    {
        Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set ALLOWJPK = 1 where ID = 1000001"));
        SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
        EnterCompany(Current.Company);
        Month(2024, 5);
    }

    QTemporaryDir m_dir;
    TVelmoJPK::Starter m_previousStarter;
};

// ---- the stand-in JPK program --------------------------------------------------------------------

// Run only as the JPK program of the tests above: appends its arguments, the permissions of the
// parameters file and the file's text to the record, then ends with the code it was told.
TEST(JpkProgramStandIn, DISABLED_RecordsWhatItWasGiven)
{
    const QString record = qEnvironmentVariable("DORMO_JPK_RECORD");
    if (record.isEmpty())
        GTEST_SKIP() << "run as the JPK program of JpkBridgeTest";
    QStringList arguments = QCoreApplication::arguments().mid(1);
    arguments.removeIf([](const QString& a) { return a.startsWith(QLatin1String("--gtest")); });
    QString permissions = QStringLiteral("brak pliku");
    QString parameters;
    if (!arguments.isEmpty()) {
        QFile file(arguments.last());
        if (file.open(QIODevice::ReadOnly)) {
            parameters = QString::fromUtf8(file.readAll());
            // Qt's owner, group and other bits as the file mode's three octal digits.
            const int p = int(file.permissions());
            permissions = QString::number(((p >> 12) & 7) * 64 + ((p >> 4) & 7) * 8 + (p & 7), 8);
        }
    }
    QFile out(record);
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write((arguments.join(u'\x1f') + u'\n' + permissions + u'\n' + parameters + QStringLiteral("\n=====\n")).toUtf8());
    out.close();
    std::cout.flush();
    std::_Exit(qEnvironmentVariableIntValue("DORMO_JPK_EXIT"));
}

// ---- the company's JPK databases -------------------------------------------------------------------

TEST_F(JpkBridgeTest, CompanyFormKeepsTheJpkDatabasesTheWorkstationKnowsAndRefusesWhatTheTableRefuses)
{
    Setting(QStringLiteral("Bazy"), QStringLiteral("BAZA_A;BAZA_B;abc"));
    Ui->QueueForm<TFFirma>([this](TFFirma& form) {
        form.PageControl2->setCurrentWidget(form.Pages.value(u'B'));
        TFrBrowser* list = form.frBazyJPK;
        // Added: the first database chosen, the default box ticked.
        Ui->QueueForm<TFFirmaBazyJPK>([](TFFirmaBazyJPK& entry) {
            EXPECT_EQ(entry.windowTitle(), QStringLiteral("Dodawanie bazy danych JPK"));
            EXPECT_EQ(entry.LName->text(), QStringLiteral("Wpis określający bazę danych JPK"));
            QStringList offered;
            for (int i = 0; i < entry.cbNazwaBazy->count(); ++i)
                offered << entry.cbNazwaBazy->itemText(i);
            EXPECT_EQ(offered, (QStringList{QStringLiteral("BAZA_A"), QStringLiteral("BAZA_B"), QStringLiteral("abc")}));
            EXPECT_EQ(entry.cbNazwaBazy->currentText(), QStringLiteral("BAZA_A"));
            EXPECT_TRUE(entry.chbDomyslna->isChecked());
            entry.BOK->click();
        });
        list->BInsert->click();
        // The same database again, then a name in small letters: each refused by the table, the
        // form offered again for a correction.
        for (const auto& [name, message] :
             {std::pair{QStringLiteral("BAZA_A"), QStringLiteral("Na liście istnieje już baza danych o tej nazwie")},
              std::pair{QStringLiteral("abc"), QStringLiteral("Nazwa bazy powinna być napisana tylko dużymi literami")}}) {
            Ui->QueueForm<TFFirmaBazyJPK>([name = name](TFFirmaBazyJPK& entry) {
                entry.cbNazwaBazy->setCurrentText(name);
                entry.BOK->click();
            });
            Ui->ExpectMessage(message);
            Ui->QueueForm<TFFirmaBazyJPK>([](TFFirmaBazyJPK& entry) { entry.BAnuluj->click(); });
            list->BInsert->click();
        }
        // A second default: the newer one is the company's.
        Ui->QueueForm<TFFirmaBazyJPK>([](TFFirmaBazyJPK& entry) {
            entry.cbNazwaBazy->setCurrentText(QStringLiteral("BAZA_B"));
            entry.BOK->click();
        });
        list->BInsert->click();
        EXPECT_EQ(list->DBGrid->Model()->rowCount(), 2);
        form.BOK->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from FIRMA_BAZY_JPK where ID_FIRMY = :f and PRGKOD = 2 and "
                                         "DOMYSLNA = 1 and NAZWA_SERWERA = ''"),
                          {{QStringLiteral("f"), Current.Company}})
                  .toInt(),
              2);
    EXPECT_EQ(TPodatkiFirmy::GetNazwaBazyJPK(), QStringLiteral("BAZA_B"));

    // The workstation forgets BAZA_A: its entry still shows its name, chosen.
    Setting(QStringLiteral("Bazy"), QStringLiteral("BAZA_B"));
    Ui->QueueForm<TFFirma>([this](TFFirma& form) {
        form.PageControl2->setCurrentWidget(form.Pages.value(u'B'));
        TFrBrowser* list = form.frBazyJPK;
        ASSERT_TRUE(list->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID_FIRMA_BAZY_JPK from FIRMA_BAZY_JPK where NAZWA_BAZY = 'BAZA_A'")).toInt()));
        Ui->QueueForm<TFFirmaBazyJPK>([](TFFirmaBazyJPK& entry) {
            EXPECT_EQ(entry.windowTitle(), QStringLiteral("Aktualizacja bazy danych JPK"));
            EXPECT_EQ(entry.cbNazwaBazy->count(), 2);
            EXPECT_EQ(entry.cbNazwaBazy->currentText(), QStringLiteral("BAZA_A"));
            EXPECT_TRUE(entry.chbDomyslna->isChecked());
            entry.chbDomyslna->setChecked(false);
            entry.BOK->click();
        });
        list->BUpdate->click();
        form.BOK->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select DOMYSLNA from FIRMA_BAZY_JPK where NAZWA_BAZY = 'BAZA_A'")).toInt(), 0);
}

// ---- "Velmo JPK" and "Wyślij plik JPK" -------------------------------------------------------------

TEST_F(JpkBridgeTest, TheRightComesBeforeTheInstallationAndAMissingProgramIsTold)
{
    Month(2024, 5);
    // No program named, none in the program's folder: still the right is what the user hears of.
    for (const char* command : {"mVelmoJPK", "mWyslijCyklicznyJPK_VAT"}) {
        Ui->ExpectMessage(kNoRight);
        RunCommand(QString::fromLatin1(command));
    }
    AllowJpk();
    Setting(QStringLiteral("Program"), m_dir.filePath(QStringLiteral("nie-ma-takiego")));
    for (const char* command : {"mVelmoJPK", "mWyslijCyklicznyJPK_VAT"}) {
        Ui->ExpectMessage(kNotInstalled);
        RunCommand(QString::fromLatin1(command));
    }
    EXPECT_TRUE(Runs().isEmpty());
}

TEST_F(JpkBridgeTest, VelmoJpkHandsTheMonthInAPrivateFileNeverOnTheCommandLine)
{
    AllowJpk();
    InstallStandIn(0);
    RunCommand(QStringLiteral("mVelmoJPK"));
    // The company's default database named with characters XML escapes.
    Db().Exec(QStringLiteral("insert into FIRMA_BAZY_JPK (ID_FIRMY, PRGKOD, NAZWA_BAZY, DOMYSLNA) values (:f, 2, "
                             "'R&D<1', 1)"),
              {{QStringLiteral("f"), Current.Company}});
    RunCommand(QStringLiteral("mVelmoJPK"));

    const QList<ProgramRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2);
    const ProgramRun& first = runs.at(0);
    ASSERT_EQ(first.arguments.size(), 1) << first.arguments.join(u' ').toStdString();
    EXPECT_EQ(first.permissions, QStringLiteral("600"));
    EXPECT_TRUE(first.parameters.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\t<ParametryJPK>\n\t\t<JPKDataOd>"
                       "2024-05-01</JPKDataOd>\n\t\t<JPKDataDo>2024-05-31</JPKDataDo>\n")))
        << first.parameters.toStdString();
    const QStringList expected[] = {
        {QStringLiteral("JPKDataOd"), QStringLiteral("2024-05-01")},
        {QStringLiteral("JPKDataDo"), QStringLiteral("2024-05-31")},
        {QStringLiteral("BAZA_ZRODLO"), TConnectionString::DatabaseName()},
        {QStringLiteral("WERSJA_BAZY_ZRODLO"), QStringLiteral("9.20.0")},
        {QStringLiteral("PRGKOD_ZRODLO"), QStringLiteral("2")},
        {QStringLiteral("BAZA_JPK"), QString()},
        {QStringLiteral("USER_JPK"), TConnectionString::UserName()},
        {QStringLiteral("NIP_FIRMY"), TAktualnaFirma::NIP},
        {QStringLiteral("ID_FIRMY"), QString::number(Current.Company)},
    };
    for (const QStringList& element : expected)
        EXPECT_EQ(first.Element(element[0]), element[1]) << element[0].toStdString();
    // A database file is on this computer: no server, a login of its own.
    if (TConnectionString::Settings().host.isEmpty()) {
        EXPECT_EQ(first.Element(QStringLiteral("SERWER")), QString());
        EXPECT_EQ(first.Element(QStringLiteral("nLoginType")), QStringLiteral("1"));
    }

    const ProgramRun& second = runs.at(1);
    EXPECT_TRUE(second.parameters.contains(QStringLiteral("<BAZA_JPK>R&amp;D&lt;1</BAZA_JPK>")))
        << second.parameters.toStdString();
    EXPECT_EQ(second.Element(QStringLiteral("BAZA_JPK")), QStringLiteral("R&D<1"));
    // The second start removed the first one's file; its own stays until the next start or the end.
    EXPECT_FALSE(QFileInfo::exists(first.arguments.last()));
    EXPECT_TRUE(QFileInfo::exists(second.arguments.last()));
    TVelmoJPK::UsunPlikiParametrow();
    EXPECT_FALSE(QFileInfo::exists(second.arguments.last()));
}

TEST_F(JpkBridgeTest, SendingJudgesTheProgramsExitCode)
{
    AllowJpk();
    struct Case
    {
        int exitCode;
        QString message; // empty: done, the question to start the program follows
    };
    const Case cases[] = {
        {0, {}},
        {TVelmoJPK::KodPrzerwania, QStringLiteral("Przerwano pracę kreatora!")},
        {7, QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (7)!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        QFile::remove(m_dir.filePath(QStringLiteral("runs")));
        InstallStandIn(c.exitCode);
        if (c.message.isEmpty())
            Ui->QueueAnswer(kStartNow, IDYES);
        else
            Ui->ExpectMessage(c.message);
        RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
        const QList<ProgramRun> runs = Runs();
        ASSERT_EQ(runs.size(), c.message.isEmpty() ? 2 : 1);
        EXPECT_EQ(runs.at(0).arguments.first(), QStringLiteral("--importuj-i-wyslij"));
        EXPECT_EQ(runs.at(0).permissions, QStringLiteral("600"));
        EXPECT_EQ(runs.at(0).Element(QStringLiteral("JPKDataOd")), QStringLiteral("2024-05-01"));
        // The import-and-send waited for the program, which had read its file: it is gone.
        EXPECT_FALSE(QFileInfo::exists(runs.at(0).arguments.last()));
        if (c.message.isEmpty()) {
            // "Tak" started the program for the same period.
            EXPECT_EQ(runs.at(1).arguments.size(), 1);
            EXPECT_EQ(runs.at(1).Element(QStringLiteral("JPKDataDo")), QStringLiteral("2024-05-31"));
        }
    }

    // The declaration register's cyclic file: the declaration's period, "Nie" to the start.
    QFile::remove(m_dir.filePath(QStringLiteral("runs")));
    InstallStandIn(0);
    Ui->QueueAnswer(kStartNow, IDNO);
    ASSERT_TRUE(MostJPK().ImportujIWyslij);
    MostJPK().ImportujIWyslij(QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QList<ProgramRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).Element(QStringLiteral("JPKDataOd")), QStringLiteral("2024-03-01"));
    EXPECT_EQ(runs.at(0).Element(QStringLiteral("JPKDataDo")), QStringLiteral("2024-03-31"));
}

// ---- the VAT-7 question on imported JPK VAT files -------------------------------------------------

// A JPK_V7M file of the month for the taxpayer.
QByteArray JpkV7M(int year, int month, const QString& nip, const QString& name)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<tns:JPK xmlns:tns=\"http://crd.gov.pl/wzor/2021/12/27/11148/\" "
               "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/\">"
               "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"JPK_V7M (2)\" wersjaSchemy=\"1-0E\">JPK_VAT"
               "</tns:KodFormularza><tns:WariantFormularza>2</tns:WariantFormularza><tns:DataWytworzeniaJPK>"
               "2024-04-10T10:00:00</tns:DataWytworzeniaJPK><tns:NazwaSystemu>Inny</tns:NazwaSystemu>"
               "<tns:CelZlozenia poz=\"P_7\">1</tns:CelZlozenia><tns:KodUrzedu>1471</tns:KodUrzedu>"
               "<tns:Rok>%1</tns:Rok><tns:Miesiac>%2</tns:Miesiac></tns:Naglowek>"
               "<tns:Podmiot1 rola=\"Podatnik\"><tns:OsobaNiefizyczna><tns:NIP>%3</tns:NIP>"
               "<tns:PelnaNazwa>%4</tns:PelnaNazwa><tns:Email>biuro@example.pl</tns:Email></tns:OsobaNiefizyczna>"
               "</tns:Podmiot1><tns:Deklaracja/><tns:Ewidencja><tns:SprzedazWiersz><tns:LpSprzedazy>1"
               "</tns:LpSprzedazy></tns:SprzedazWiersz></tns:Ewidencja></tns:JPK>\n")
        .arg(year)
        .arg(month)
        .arg(nip, name)
        .toUtf8();
}

TEST(JpkVatHeaderTest, ThePeriodAndTaxpayerComeFromTheHeaderOfEachKindOfFile)
{
    const QByteArray olderVat =
        "<JPK xmlns=\"http://jpk.mf.gov.pl/wzor/2017/11/13/1113/\"><Naglowek><KodFormularza kodSystemowy=\"JPK_VAT (3)\">"
        "JPK_VAT</KodFormularza><WariantFormularza>3</WariantFormularza><CelZlozenia>2</CelZlozenia>"
        "<DataOd>2018-02-01</DataOd><DataDo>2018-02-28</DataDo></Naglowek><Podmiot1><NIP>1111111111</NIP>"
        "<PelnaNazwa>Stara &amp; Spółka</PelnaNazwa></Podmiot1><SprzedazWiersz/></JPK>";
    const QByteArray quarterly =
        "<JPK><Naglowek><KodFormularza>JPK_V7K</KodFormularza><Rok>2024</Rok><Kwartal>2</Kwartal></Naglowek>"
        "<Podmiot1><OsobaFizyczna><NIP>2222222222</NIP><ImiePierwsze>Jan</ImiePierwsze><Nazwisko>Nowak</Nazwisko>"
        "</OsobaFizyczna></Podmiot1></JPK>";
    struct Case
    {
        QByteArray bytes;
        bool isVat;
        QString from, to, nip, name, description;
    };
    const Case cases[] = {
        {JpkV7M(2024, 3, QStringLiteral("5260250274"), QStringLiteral("Zewnętrzna sp. z o.o.")), true,
         QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), QStringLiteral("5260250274"),
         QStringLiteral("Zewnętrzna sp. z o.o."), QStringLiteral("JPK_V7M (2) za okres 01.03.2024 - 31.03.2024")},
        {olderVat, true, QStringLiteral("2018-02-01"), QStringLiteral("2018-02-28"), QStringLiteral("1111111111"),
         QStringLiteral("Stara & Spółka"), QStringLiteral("JPK_VAT (3) za okres 01.02.2018 - 28.02.2018, korekta")},
        {quarterly, true, QStringLiteral("2024-04-01"), QStringLiteral("2024-06-30"), QStringLiteral("2222222222"),
         QStringLiteral("Jan Nowak"), QStringLiteral("JPK_V7K za okres 01.04.2024 - 30.06.2024")},
        {"<JPK><Naglowek><KodFormularza>JPK_FA</KodFormularza><DataOd>2024-03-01</DataOd><DataDo>2024-03-31</DataDo>"
         "</Naglowek></JPK>",
         false},
        {"<Faktura><Naglowek><KodFormularza>JPK_VAT</KodFormularza></Naglowek></Faktura>", false},
        {"<JPK><Naglowek><KodFormularza>JPK_VAT</KodFormularza></Naglowek></JPK>", false},
        {"to nie jest XML", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.left(120).toStdString());
        const auto header = CzytajNaglowekJPKVAT(c.bytes);
        ASSERT_EQ(header.has_value(), c.isVat);
        if (!header)
            continue;
        EXPECT_EQ(header->DataOd.toString(Qt::ISODate), c.from);
        EXPECT_EQ(header->DataDo.toString(Qt::ISODate), c.to);
        EXPECT_EQ(header->NIP, c.nip);
        EXPECT_EQ(header->Nazwa, c.name);
        EXPECT_EQ(header->Opis(), c.description);
    }
}

class JpkVatQuestionTest : public JpkBridgeTest
{
protected:
    void SetUp() override
    {
        JpkBridgeTest::SetUp();
        Db().Exec(QStringLiteral("update FIRMA set KP_ImportJPKXML = 1, KP_FolderXML = :folder where ID_FIRMY = :f"),
                  {{QStringLiteral("folder"), m_dir.path()}, {QStringLiteral("f"), Current.Company}});
        EnterCompany(Current.Company);
        Month(2024, 3);
    }

    // Two files of March and one of April in a folder of their own.
    QString FolderOfFiles()
    {
        const QString folder = m_dir.filePath(QStringLiteral("jpk"));
        QDir().mkpath(folder);
        const std::tuple<const char*, int, const char*> files[] = {
            {"marzec-a.xml", 3, "Oddział Północ"}, {"marzec-b.XML", 3, "Oddział Południe"}, {"kwiecien.xml", 4, "Oddział"}};
        for (const auto& [name, month, company] : files) {
            QFile file(folder + u'/' + QString::fromLatin1(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(JpkV7M(2024, month, QStringLiteral("5260250274"), QString::fromUtf8(company)));
        }
        return folder;
    }

    // "VAT-7" with the verification declined; the question handled by the step.
    void Vat7(std::function<void(TFPytanieOJPKVAT&)> step)
    {
        Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów przed "
                                       "utworzeniem/otwarciem deklaracji?"),
                        IDNO);
        Ui->QueueForm<TFPytanieOJPKVAT>(std::move(step));
        RunCommand(QStringLiteral("mVAT7"));
    }

    // The declaration's form, as the question lets it go on: the flag of the imported files.
    // Queued by the question's step just before its OK, after any window the step opens.
    void ExpectFormWithFlag(const QString& flag)
    {
        Ui->QueueForm<TFFormularzDeklaracji>([flag](TFFormularzDeklaracji& form) {
            EXPECT_EQ(dormo::forms::SilnikFormularzy().ContextValue(QStringLiteral("wartosc")), flag);
            form.BOK->click();
        });
    }
};

TEST_F(JpkVatQuestionTest, ImportedFilesOfThePeriodAreCountedAndTheirAmountsAdded)
{
    const QString folder = FolderOfFiles();
    Vat7([this, folder](TFPytanieOJPKVAT& q) {
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Deklaracja VAT-7"));
        EXPECT_EQ(q.lbOkres->text(), QStringLiteral("Deklaracja za okres :  01.03.2024 - 31.03.2024"));
        EXPECT_FALSE(q.wffOdswiez->isEnabled());
        ASSERT_TRUE(q.tmInfo->isActive());
        q.tmInfoTimer();
        EXPECT_FALSE(q.tmInfo->isActive());
        EXPECT_EQ(q.lbLiczbaPlikow->text(), QStringLiteral("Liczba zaimportowanych plików we wskazanym okresie : 0"));
        EXPECT_FALSE(q.chbDodajDoDeklaracji->isChecked());

        // The folder chooser cancelled: nothing imported, nothing counted again.
        Ui->QueueFile(QString());
        q.btOperacje->click();
        EXPECT_FALSE(q.tmInfo->isActive());
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_EDOKUMENT")).toInt(), 0);

        Ui->QueueFile(folder);
        q.btOperacje->click();
        EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Zaimportowano plików: 3."));
        ASSERT_TRUE(q.tmInfo->isActive());
        q.tmInfoTimer();
        EXPECT_EQ(q.lbLiczbaPlikow->text(), QStringLiteral("Liczba zaimportowanych plików we wskazanym okresie : 2"));
        EXPECT_TRUE(q.chbDodajDoDeklaracji->isChecked());
        ASSERT_EQ(q.dbgPliki->rowCount(), 2);
        EXPECT_EQ(q.dbgPliki->item(0, 0)->text(), QStringLiteral("Oddział Północ"));
        EXPECT_EQ(q.dbgPliki->item(0, 1)->text(), QStringLiteral("5260250274"));
        EXPECT_EQ(q.dbgPliki->item(0, 2)->text(), QStringLiteral("marzec-a.xml"));
        EXPECT_EQ(q.dbgPliki->item(0, 3)->text(), QStringLiteral("JPK_V7M (2) za okres 01.03.2024 - 31.03.2024"));
        EXPECT_EQ(q.dbgPliki->item(1, 2)->text(), QStringLiteral("marzec-b.XML"));

        // The preview: the documents view of the company; when it closes the count may be
        // refreshed, and the user removed one file meanwhile.
        Ui->QueueForm<TFEDokumenty>([this](TFEDokumenty& view) {
            EXPECT_EQ(view.Lista->topLevelItemCount(), 3);
            Db().Exec(QStringLiteral("delete from KP_EDOKUMENT where NAZWA = 'marzec-b.XML'"));
            view.BZamknij->click();
        });
        q.btPodgladVAT->click();
        EXPECT_TRUE(q.btPodgladVAT->isEnabled());
        ASSERT_TRUE(q.wffOdswiez->isEnabled());
        q.wffOdswiez->click();
        EXPECT_FALSE(q.wffOdswiez->isEnabled());
        EXPECT_EQ(q.lbLiczbaPlikow->text(), QStringLiteral("Liczba zaimportowanych plików we wskazanym okresie : 1"));
        EXPECT_TRUE(q.chbDodajDoDeklaracji->isChecked());
        ExpectFormWithFlag(QStringLiteral("1"));
        q.BOK->click();
    });
    EXPECT_EQ(Ui->UnreadMessages(), QStringList());
}

TEST_F(JpkVatQuestionTest, CancellingAbandonsTheDeclarationAndWithoutFilesTheUserMayStillAdd)
{
    Vat7([](TFPytanieOJPKVAT& q) { q.BAnuluj->click(); });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA")).toInt(), 0);

    Vat7([this](TFPytanieOJPKVAT& q) {
        q.tmInfoTimer();
        EXPECT_EQ(q.lbLiczbaPlikow->text(), QStringLiteral("Liczba zaimportowanych plików we wskazanym okresie : 0"));
        EXPECT_FALSE(q.chbDodajDoDeklaracji->isChecked());
        q.chbDodajDoDeklaracji->setChecked(true);
        ExpectFormWithFlag(QStringLiteral("1"));
        q.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA")).toInt(), 1);
}

} // namespace
