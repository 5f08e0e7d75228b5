// The e-office and tax-order services as a user reaches them: the main window offers each command
// exactly when the option, the company that stands for the office and the services' state allow
// it, a command reaches the stand-in of the common service library with the context, the
// partner's liabilities statement hands its report to the e-office service, the attachments of
// the document buffer open in the desktop's viewer, and the companies list switches the
// e-office synchronisation.
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/integrations/VelmoFiscalo.h"
#include "dormo/integrations/VelmoeOrvik.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/base/UrlOpener.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/ClerkRights.h"
#include "support/SignedInCompany.h"
#include "CompanionFixture.h"

namespace {

const QStringList kEOfficeItems = {QStringLiteral("mPortaleOrvik"), QStringLiteral("mIntegracjaZeOrvik"),
                                   QStringLiteral("mDodajUzytkownikaDoeOrvik"), QStringLiteral("mZaprosFirmeDoeOrvik"),
                                   QStringLiteral("mGrupoweZapraszanieFirmDoeOrvik")};
const QStringList kTaxOrderItems = {QStringLiteral("mPortalFiscalo"), QStringLiteral("mIntegracjaZFiscalo"),
                                    QStringLiteral("mDodajUzytkownikaDoFiscalo"),
                                    QStringLiteral("mSynchronizujFirmeZFiscalo"), QStringLiteral("mSprawyFiscaloF")};

class PortalsTest : public CompanionFixture
{
protected:
    void SetUp() override
    {
        CompanionFixture::SetUp();
        // The office's tax number written with dashes, the company's without.
        Db().Exec(QStringLiteral("update KP_BIURO set NIP = '525-000-12-34' where ID = 1"));
        SetNip(Current.Company, QStringLiteral("5250001234"));
    }

    void SetNip(int company, const QString& nip)
    {
        Db().Exec(QStringLiteral("update FIRMA set NIP = :nip where ID_FIRMY = :id"),
                  {{QStringLiteral("nip"), nip}, {QStringLiteral("id"), company}});
    }
    static void Option(const QString& name, int value)
    {
        TOpcjeSystemowe::ZapiszOpcje(name, value, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0);
    }
    void State(const QString& service, int company, int partner, bool started, bool invited, bool synchronised)
    {
        Db().Exec(QStringLiteral("insert into VELMOERP_USLUGI_STAN (ID_FIRMY, ID_UDZIALOWCA, PRG_KOD, USLUGA, "
                                 "URUCHOMIONA, ZAPROSZONA, ZSYNCHRONIZOWANA) values (:f, :u, 2, :s, :r, :z, :y)"),
                  {{QStringLiteral("f"), company},
                   {QStringLiteral("u"), partner},
                   {QStringLiteral("s"), service},
                   {QStringLiteral("r"), started ? 1 : 0},
                   {QStringLiteral("z"), invited ? 1 : 0},
                   {QStringLiteral("y"), synchronised ? 1 : 0}});
    }
    // The items of the list the menus show now, after the menus were built again.
    QStringList Offered(const QStringList& items)
    {
        Window->UpdateMenusForContext();
        QStringList shown;
        for (const QString& item : items)
            if (Window->Item(item)->isVisible())
                shown << item;
        return shown;
    }
    void InstallCommon(const char* stub = COMPANION_STUB_FULL) { Install(stub, true); }
};

TEST_F(PortalsTest, EOfficeCommandsAreOfferedAsTheOptionTheOfficeCompanyAndTheServiceStateAllow)
{
    InstallCommon();
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    EnterCompany(Current.Company);

    // Without the option nothing is offered, and a command run anyway calls nothing.
    EXPECT_EQ(Offered(kEOfficeItems), QStringList());
    EXPECT_FALSE(Window->Menu(QStringLiteral("meOrvik"))->menuAction()->isVisible());
    TVelmoeOrvik* bridge = Window->GetVelmoeOrvik();
    bridge->UruchomIntegracje();
    bridge->UruchomPortal();
    bridge->ZaprosFirmyZbiorczo();
    EXPECT_EQ(Entries(), QStringList());
    EXPECT_FALSE(bridge->IsLoaded());

    // Switched on in the office's company, no integration yet: only its start.
    Option(QStringLiteral("eOrvik"), 1);
    EXPECT_EQ(Offered(kEOfficeItems), QStringList{QStringLiteral("mIntegracjaZeOrvik")});
    RunCommand(QStringLiteral("mIntegracjaZeOrvik"));
    QList<Call> calls = Journal();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Entry, QStringLiteral("ActivateEOrvikService"));
    EXPECT_EQ(calls[0].Owner, quintptr(Window->winId()));
    EXPECT_EQ(calls[0].Element(QStringLiteral("CompanyId")), QString::number(Current.Company));
    EXPECT_EQ(calls[0].Element(QStringLiteral("FiscalYear")), QString::number(MiesiacAktualny.Rok));
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("VelmoeOrvik:Start integracji")));

    // The service has started the integration: the office's company works with it, another
    // company may be invited.
    State(QStringLiteral("ER"), Current.Company, 0, true, false, false);
    EXPECT_EQ(Offered(kEOfficeItems), (QStringList{QStringLiteral("mPortaleOrvik"),
                                                   QStringLiteral("mDodajUzytkownikaDoeOrvik"),
                                                   QStringLiteral("mGrupoweZapraszanieFirmDoeOrvik")}));
    EnterCompany(other.Company);
    EXPECT_EQ(Offered(kEOfficeItems),
              (QStringList{QStringLiteral("mPortaleOrvik"), QStringLiteral("mZaprosFirmeDoeOrvik")}));
    RunCommand(QStringLiteral("mZaprosFirmeDoeOrvik"));
    calls = Journal();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].Entry, QStringLiteral("InviteCompanyEOrvikService"));
    EXPECT_EQ(calls[1].Element(QStringLiteral("CompanyId")), QString::number(other.Company));

    // A user without the service's right is refused before anything is called.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Inne.VelmoeOrvik")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
        RunCommand(QStringLiteral("mPortaleOrvik"));
    }
    EXPECT_EQ(Journal().size(), 2);
}

TEST_F(PortalsTest, TheOfficeCompanyIsTheNamedOneElseTheOnlyOneWithTheOfficesTaxNumber)
{
    const TestCompany second = MakeCompany(QStringLiteral("Druga"));
    EXPECT_EQ(FirmaBiura(), Current.Company);
    // The option names a company that exists: that one, whatever the tax numbers say.
    Option(QStringLiteral("FirmaBiura"), second.Company);
    EXPECT_EQ(FirmaBiura(), second.Company);
    // A company that is gone: the tax number decides again.
    Option(QStringLiteral("FirmaBiura"), 987654);
    EXPECT_EQ(FirmaBiura(), Current.Company);
    // Two companies with the office's tax number: none stands for it.
    SetNip(second.Company, QStringLiteral("525-000-12-34"));
    EXPECT_EQ(FirmaBiura(), 0);
    // No tax number of the office: none.
    SetNip(second.Company, QString());
    Db().Exec(QStringLiteral("update KP_BIURO set NIP = '' where ID = 1"));
    EXPECT_EQ(FirmaBiura(), 0);
}

TEST_F(PortalsTest, TheContextTestsAreFalseWithoutACompanyOrPartner)
{
    EXPECT_TRUE(CzyKontekstFirmy());
    EXPECT_FALSE(CzyKontekstUdzialowca());
    EXPECT_TRUE(CzyKontekstFirmyLubUdzialowca());
    EnterPartner(Current.Partner);
    EXPECT_FALSE(CzyKontekstFirmy());
    EXPECT_TRUE(CzyKontekstUdzialowca());
    LeaveContext();
    EXPECT_FALSE(CzyKontekstFirmy());
    EXPECT_FALSE(CzyKontekstUdzialowca());
    EXPECT_FALSE(CzyKontekstFirmyLubUdzialowca());
    // A company context that holds no company.
    Ctx->SetState(TContext::Company);
    TAktualnaFirma::ID = 0;
    EXPECT_FALSE(CzyKontekstFirmy());
    EXPECT_FALSE(CzyKontekstFirmyLubUdzialowca());
    Ctx->SetState(TContext::Empty);
}

TEST_F(PortalsTest, TheServiceStateFunctionsAnswerFromTheStateRowsAndNoWithoutOne)
{
    State(QStringLiteral("ER"), 7, 0, true, false, false);
    State(QStringLiteral("FX"), 7, 0, false, false, true);
    State(QStringLiteral("FX"), 0, 7, false, false, true);
    const struct
    {
        const char* function;
        int id;
        bool expected;
    } cases[] = {
        {"ER_IntegracjaUruchomiona_FN", 7, true},
        {"ER_IntegracjaUruchomiona_FN", 8, false},
        {"ER_CzyFirmaZaproszonaDoWspolpracy_FN", 7, false},
        {"FX_IntegracjaUruchomiona_FN", 7, false},
        {"FX_FirmaZsynchronizowana_FN", 7, true},
        {"FX_UdzialowiecZsynchronizowany_FN", 7, true},
        {"FX_UdzialowiecZsynchronizowany_FN", 8, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StanUslugi(c.function, c.id), c.expected) << c.function << " " << c.id;

    // The contractor's tax number of an inbox document; none for a document the buffer lacks.
    Db().Exec(QStringLiteral("insert into BUF_DOKUMENT (ID_BUF_DOKUMENT, PRG_KOD, NIP_KONTRAHENTA) values "
                             "(51, 2, '7771234567')"));
    EXPECT_EQ(NipKontrahentaDokumentuEOrvik(51), QStringLiteral("7771234567"));
    EXPECT_EQ(NipKontrahentaDokumentuEOrvik(52), QString());
}

TEST_F(PortalsTest, TheLiabilitiesStatementHandsItsReportToTheEOfficeServiceForThePartner)
{
    // Without its library the command says why.
    EnterPartner(Current.Partner);
    Ui->QueueAnswer(QStringLiteral("Nie mozna zaladowac KP_Fsc_KK.dll:\n"), IDOK);
    RunCommand(QStringLiteral("mZestawWydatkow"));

    InstallCommon();
    InstallAs(COMPANION_STUB_FULL, QStringLiteral("program"), QStringLiteral("KP_Fsc_KK.dll"));
    Option(QStringLiteral("eOrvik"), 1);
    State(QStringLiteral("ER"), Current.Company, 0, true, false, false);
    const QString report = Folder(QStringLiteral("raport.txt"));
    {
        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Zobowiązania\r\nPIT-36: 120,00\nZUS: 0,00");
    }
    qputenv("DORMO_STUB_OBLIGATIONS_FILE", report.toUtf8());
    qputenv("DORMO_STUB_OBLIGATIONS_PARTNER", "0");
    RunCommand(QStringLiteral("mZestawWydatkow"));
    QList<Call> calls = Journal();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].Entry, QStringLiteral("ShowKP_Fsc_KK"));
    EXPECT_EQ(calls[0].Owner, quintptr(Current.Partner));
    EXPECT_TRUE(calls[0].Context.startsWith(QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1)
                                                .toString(QStringLiteral("yyyyMMdd;")) +
                                            QString::number(TAktualnyUzytkownik::ID) + u';'))
        << calls[0].Context.toStdString();
    EXPECT_EQ(calls[1].Entry, QStringLiteral("AddObligationsReport"));
    const QString year = QString::number(MiesiacAktualny.Rok);
    const QString month = QString::number(MiesiacAktualny.Miesiac);
    EXPECT_EQ(Parameters(calls[1]),
              (QStringList{QStringLiteral("Id_Udzialowca=") + QString::number(Current.Partner),
                           QStringLiteral("Rok=") + year, QStringLiteral("Miesiac=") + month,
                           QStringLiteral("Raport=Zobowiązania\nPIT-36: 120,00\nZUS: 0,00\n")}));

    // In the company's context a report without a partner names none, and the next call carries
    // no parameters of the report.
    EnterCompany(Current.Company);
    Window->GetVelmoeOrvik()->DodajRaportZobowiazan(report, 0);
    RunCommand(QStringLiteral("mPortaleOrvik"));
    calls = Journal();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(Parameters(calls[2]), (QStringList{QStringLiteral("Rok=") + year, QStringLiteral("Miesiac=") + month,
                                                 QStringLiteral("Raport=Zobowiązania\nPIT-36: 120,00\nZUS: 0,00\n")}));
    EXPECT_EQ(calls[3].Entry, QStringLiteral("RunEOrvikPortal"));
    EXPECT_EQ(Parameters(calls[3]), QStringList());
}

TEST_F(PortalsTest, BufferAttachmentsOpenFromAPrivateFolderThatGoesWithTheProgram)
{
    QStringList opened;
    const UrlOpener previous = InstallUrlOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    // Entry 11: only the document's XML. 12: a PDF twice (with and without its dot), a file
    // without content, the XML. 13: a picture, then a file of no known type, then another picture.
    // 14: an extension that tries to leave the folder.
    Db().Exec(QStringLiteral("insert into BUF_DOKUMENT (ID_BUF_DOKUMENT, PRG_KOD) values (1, 2), (2, 2), (3, 2), "
                             "(4, 2), (5, 3)"));
    Db().Exec(QStringLiteral("insert into BUF_FK_DOKUMENT (ID_BUF_DOKUMENT, ID_DOKUMENTU_FK) values (1, 11), (2, 12), "
                             "(3, 13), (4, 14), (5, 15)"));
    const struct
    {
        int id;
        int document;
        QVariant content;
        QString extension;
        QString name;
    } attachments[] = {
        {1, 1, QByteArray("<xml/>"), QStringLiteral("xml"), QStringLiteral("faktura.xml")},
        {2, 2, QByteArray("%PDF-1"), QStringLiteral("pdf"), QStringLiteral("faktura.pdf")},
        {3, 2, QByteArray("%PDF-2"), QStringLiteral(".PDF"), QStringLiteral("korekta.pdf")},
        {4, 2, QVariant(QMetaType::fromType<QByteArray>()), QStringLiteral("png"), QStringLiteral("pusty.png")},
        {5, 2, QByteArray("<xml/>"), QStringLiteral(".XML"), QStringLiteral("dane.xml")},
        {6, 3, QByteArray("JPG"), QStringLiteral("jpg"), QStringLiteral("skan.jpg")},
        {7, 3, QByteArray("???"), QStringLiteral(""), QStringLiteral("x")},
        {8, 3, QByteArray("JPG2"), QStringLiteral("jpg"), QStringLiteral("skan2.jpg")},
        {9, 4, QByteArray("EVIL"), QStringLiteral("/../../sh"), QStringLiteral("zly")},
        {10, 5, QByteArray("OTHER"), QStringLiteral("pdf"), QStringLiteral("obcy.pdf")},
    };
    for (const auto& a : attachments)
        Db().Exec(QStringLiteral("insert into BUF_ZALACZNIK (ID_BUF_ZALACZNIK, ID_BUF_DOKUMENT, PLIK, ROZSZERZENIE, "
                                 "NAZWA) values (:i, :d, :p, :r, :n)"),
                  {{QStringLiteral("i"), a.id},
                   {QStringLiteral("d"), a.document},
                   {QStringLiteral("p"), a.content},
                   {QStringLiteral("r"), a.extension},
                   {QStringLiteral("n"), a.name}});
    const auto failure = [this](int entry) {
        try {
            Window->OpenBufferAttachments(entry);
        } catch (const Exception& e) {
            return e.Message;
        }
        return QString();
    };
    // The owner's, the group's and the others' permissions (not the ones of the user asking).
    const QFile::Permissions kEveryonesBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString none = QStringLiteral("Ten dokument nie posiada załącznika w buforze!");
    // Only XML, another program's document, no document at all.
    for (int entry : {11, 15, 16})
        EXPECT_EQ(failure(entry), none) << entry;
    EXPECT_TRUE(opened.isEmpty());

    EXPECT_EQ(failure(12), QString());
    ASSERT_EQ(opened.size(), 2);
    const QRegularExpression named(QStringLiteral("^Załącznik_\\d{17}\\.(PDF|pdf)$"));
    const QString folder = TVelmoeOrvik::AttachmentFolder();
    for (int i = 0; i < 2; ++i) {
        const QFileInfo file(opened[i]);
        EXPECT_TRUE(named.match(file.fileName()).hasMatch()) << file.fileName().toStdString();
        EXPECT_EQ(file.absolutePath(), folder);
        EXPECT_EQ(file.permissions() & kEveryonesBits, QFile::ReadOwner | QFile::WriteOwner);
        QFile content(opened[i]);
        ASSERT_TRUE(content.open(QIODevice::ReadOnly));
        EXPECT_EQ(content.readAll(), i == 0 ? QByteArray("%PDF-1") : QByteArray("%PDF-2"));
    }
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(QFileInfo(folder).permissions() & kEveryonesBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The file of no known type stops the preview; the picture before it stays open.
    EXPECT_EQ(failure(13), QStringLiteral("Załącznik do 'x' jest nieznanego typu i nie można uruchomić jego podglądu!"));
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[2].endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QFileInfo::exists(opened[2]));

    // The extension is only its letters: the file stays in the folder.
    EXPECT_EQ(failure(14), QString());
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(QFileInfo(opened[3]).absolutePath(), folder);
    EXPECT_TRUE(opened[3].endsWith(QStringLiteral(".sh")));

    InstallUrlOpener(previous);
    // The program ends: the files go with it.
    Window.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(PortalsTest, TaxOrderCommandsAreOfferedAsTheOptionTheConfigurationAndTheServiceStateAllow)
{
    InstallCommon();
    // Without the option: nothing offered, nothing called.
    EXPECT_EQ(Offered(kTaxOrderItems), QStringList());
    Window->GetVelmoFiscalo()->UruchomIntegracje();
    Window->GetVelmoFiscalo()->UruchomPortal();
    EXPECT_EQ(Entries(), QStringList());

    // On, but the ERP product keeps no configuration of the service (an empty table, then none).
    Option(QStringLiteral("Fiscalo"), 1);
    EXPECT_EQ(Offered(kTaxOrderItems), QStringList());
    Db().Exec(QStringLiteral("drop table VelmoERP_Qnt_Uslugi_FX_Konfiguracja"));
    EXPECT_EQ(Offered(kTaxOrderItems), QStringList());
    Db().Exec(QStringLiteral("create table VelmoERP_Qnt_Uslugi_FX_Konfiguracja (ID integer primary key, NAZWA "
                             "varchar(100) not null, WARTOSC varchar(500))"));
    Db().Exec(QStringLiteral("insert into VelmoERP_Qnt_Uslugi_FX_Konfiguracja (ID, NAZWA, WARTOSC) values (1, "
                             "'Adres', 'https://fiscalo.test')"));
    EXPECT_EQ(Offered(kTaxOrderItems), QStringList{QStringLiteral("mIntegracjaZFiscalo")});
    RunCommand(QStringLiteral("mIntegracjaZFiscalo"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ActivateFiscaloService")});

    // Started by the service for the office; this company synchronised: the cases list as well.
    State(QStringLiteral("FX"), Current.Company, 0, true, false, false);
    EXPECT_EQ(Offered(kTaxOrderItems),
              (QStringList{QStringLiteral("mPortalFiscalo"), QStringLiteral("mDodajUzytkownikaDoFiscalo"),
                           QStringLiteral("mSynchronizujFirmeZFiscalo")}));
    Db().Exec(QStringLiteral("update VELMOERP_USLUGI_STAN set ZSYNCHRONIZOWANA = 1"));
    EXPECT_TRUE(Offered(kTaxOrderItems).contains(QStringLiteral("mSprawyFiscaloF")));
    RunCommand(QStringLiteral("mPortalFiscalo"));
    RunCommand(QStringLiteral("mSynchronizujFirmeZFiscalo"));

    // The cases list's two calls: one case per log, the cases sent in their order.
    TVelmoFiscalo* bridge = Window->GetVelmoFiscalo();
    bridge->PokazLogTransakcji(41);
    bridge->PokazLogTransakcji(42);
    bridge->WyslijSprawy({QStringLiteral("3"), QStringLiteral("5")});
    bridge->UruchomPortal();
    const QList<Call> calls = Journal();
    ASSERT_EQ(calls.size(), 7);
    EXPECT_EQ(calls[1].Entry, QStringLiteral("RunFiscaloPortal"));
    EXPECT_EQ(calls[2].Entry, QStringLiteral("FiscaloSyncCompany"));
    EXPECT_EQ(calls[3].Entry, QStringLiteral("ShowFiscaloCaseTransactionLog"));
    EXPECT_EQ(Parameters(calls[3]), QStringList{QStringLiteral("Id_FX_Sprawa=41")});
    EXPECT_EQ(Parameters(calls[4]), QStringList{QStringLiteral("Id_FX_Sprawa=42")});
    EXPECT_EQ(calls[5].Entry, QStringLiteral("SendCasesToFiscalo"));
    EXPECT_EQ(Parameters(calls[5]), (QStringList{QStringLiteral("Id_FX_Sprawa=3"), QStringLiteral("Id_FX_Sprawa=5")}));
    EXPECT_EQ(Parameters(calls[6]), QStringList());
    const QStringList log = NewLogLines();
    EXPECT_TRUE(log.contains(QStringLiteral("VelmoFiscalo:Uruchomienie wysyłania spraw:\n3\n5")));
    EXPECT_TRUE(log.contains(QStringLiteral("VelmoFiscalo:Uruchomienie podglądy logu transacji dla sprawy ID:41")));
}

TEST_F(PortalsTest, AMissingLibraryOrEntryIsReportedAndNothingIsCalled)
{
    Option(QStringLiteral("Fiscalo"), 1);
    State(QStringLiteral("FX"), Current.Company, 0, true, false, false);
    Window->UpdateMenusForContext();
    Ui->ExpectMessage(QStringLiteral("Brak zainstalowanej biblioteki Qnt.Velmo.Common.ExportedAPI.\nProszę zainstalować "
                                     "aktualną wersję programu Velmo Dormo na tym komputerze."));
    RunCommand(QStringLiteral("mPortalFiscalo"));
    InstallCommon(COMPANION_STUB_NOFISCALOPORTAL);
    Ui->ExpectMessage(QStringLiteral("Mapowanie funkcji RunFiscaloPortal"));
    RunCommand(QStringLiteral("mPortalFiscalo"));
    // The other entries of the library are there.
    RunCommand(QStringLiteral("mDodajUzytkownikaDoFiscalo"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("UsersFiscaloService")});
    EXPECT_FALSE(NewLogLines().contains(QStringLiteral("VelmoFiscalo:Uruchomienie portalu")));
}

TEST_F(PortalsTest, TheCompaniesListSwitchesTheEOfficeSynchronisationAndListsWhatWasRefused)
{
    const TestCompany second = MakeCompany(QStringLiteral("Druga"));
    EnterCompany(Current.Company);
    State(QStringLiteral("ER"), Current.Company, 0, true, true, false);
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys({QString::number(Current.Company), QString::number(second.Company)});
    Ui->ExpectMessage(QStringLiteral("Włączanie synchronizacji z e-Orvikiem spowodowało następujące problemy: \n"
                                     "Druga:Firma nie została zaproszona do współpracy w eOrvik.\n"));
    list->miWlaczEOrvikSynchronizacja->trigger();
    const QString synchronised = QStringLiteral("select ID_FIRMY || '=' || SynchronizacjaER from FIRMA where ID_FIRMY "
                                                "in (%1, %2) order by ID_FIRMY")
                                     .arg(Current.Company)
                                     .arg(second.Company);
    EXPECT_EQ(Joined(Db(), synchronised),
              QStringLiteral("%1=1,%2=0").arg(Current.Company).arg(second.Company));

    Ui->QueueAnswer(QStringLiteral("Wyłączanie synchronizacji z e-Orvikiem wykonane bez błędów"), IDOK);
    list->miWylaczEOrvikSynchronizacja->trigger();
    EXPECT_EQ(Joined(Db(), synchronised),
              QStringLiteral("%1=0,%2=0").arg(Current.Company).arg(second.Company));

    // Disconnecting the current company, offered after Ctrl+Shift+S, forgets the service's state
    // of it.
    EXPECT_TRUE(list->btEOrvikRozlacz->isHidden());
    QKeyEvent reveal(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(list, &reveal);
    ASSERT_FALSE(list->btEOrvikRozlacz->isHidden());
    Ui->QueueAnswer(QStringLiteral("Usunięto integrację firmy z Velmo eOrvik"), IDOK);
    list->btEOrvikRozlacz->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select count(*) from VELMOERP_USLUGI_STAN")), QStringLiteral("0"));

    // Switching it on needs its right.
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.SynEOrvik.Wlacz")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    list->miWlaczEOrvikSynchronizacja->trigger();
    EXPECT_TRUE(Ui->UnreadMessages().isEmpty()) << Ui->UnreadMessages().join(u'\n').toStdString();
}

} // namespace
