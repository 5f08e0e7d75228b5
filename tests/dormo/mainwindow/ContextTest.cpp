// Entering a company or a partner as a user does it: the companies chooser of the main window
// and the partners chooser hand their choice to the context switch, which checks the user's
// access, reads the whole row first and only then takes it over (status bar, event log, the
// current company or partner). A refused or failed switch leaves the previous context whole.
// The look-ups the switch reads (record kind, seat address, VAT periods) have their cases here.
#include <tuple>

#include <QCoreApplication>
#include <QLabel>
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "database/procedures/ExchangeDifferences.h"
#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/ContextPopup.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "dormo/mainwindow/RibbonBar.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "dormo/mainwindow/Toolbars.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kContextPassword = QStringLiteral("Haslo-kontekstu-1");

struct NewCompany
{
    int Company = 0;
    int Partner = 0;
};

class ContextTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        qputenv("DORMO_ADMIN_PASSWORD", kContextPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        // The start-up connection the window posted for itself signs in again once events run.
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kContextPassword));
        ASSERT_TRUE(Window->SignedIn());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void TearDown() override
    {
        Window.reset();
        RegisterCompanyProcedures();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // A company made as the wizard makes it (seat in Demomiasto, VAT monthly), given to the user
    // with its partner.
    NewCompany Company(const QString& name, int recordKind = 1, int vat = 1, int vatUe = 0, int year = 2024,
                       bool given = true)
    {
        TDaneNowejFirmy d;
        d.Rok = year;
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = name + QStringLiteral("owski");
        d.UdzialowiecOpodatkowanie = recordKind == 1 ? 0 : 3;
        d.FirmaNazwa = name;
        d.FirmaNazwaPelna = name + QStringLiteral(" sp. j.");
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaRodzajEwidencji = recordKind;
        d.FirmaVATRozliczanie = vat;
        d.FirmaVATUERozliczanie = vatUe;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaKodPocztowy = QStringLiteral("00-950");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.FirmaUlica = QStringLiteral("Krótka");
        d.FirmaNumerDomu = QStringLiteral("5");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        const TNowaFirma made = KP_KreatorFirmy(*DataM->EditConnection, d);
        NewCompany result;
        result.Company = made.Id;
        result.Partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
        if (given) {
            GrantObjectAccess(3, result.Company, TAktualnyUzytkownik::ID, true);
            GrantObjectAccess(1, result.Partner, TAktualnyUzytkownik::ID, true);
        }
        return result;
    }

    QString Panel(const char* key) const
    {
        TParametrStatusu* p = Window->PaneleStatusow()->PanelWybor->Parameter(QString::fromLatin1(key));
        return p ? p->Text() : QStringLiteral("<none>");
    }

    // The quick month command: one month on.
    void NextMonth()
    {
        Ui->QueueForm<TFSzybkiMiesiac>([](TFSzybkiMiesiac& picker) {
            picker.HandleKey(Qt::Key_Right);
            picker.HandleKey(Qt::Key_Return);
        });
        RunOfferedCommand(*Window, QStringLiteral("mPrzesunMiesiac"));
    }

    QStringList LogSince(qsizetype from) const
    {
        QStringList lines;
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        for (qsizetype i = from; i < log.size(); ++i)
            lines << log[i].text;
        return lines;
    }

    std::unique_ptr<TFMain> Window;
};

TEST_F(ContextTest, ChoosingAWizardLedgerCompanyEntersItWithItsSeatBankAndPeriods)
{
    const NewCompany firm = Company(QStringLiteral("Solidna"));
    Db().Exec(QStringLiteral("insert into BANKI (ID_BANKU, NAZWA, NUMER_BANKU) values (7, 'Bank Demo', '22223333')"));
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, LK, NUMER_RACHUNKU) "
                             "values (3, :id, 7, '11', '2222 3333')"),
              {{QStringLiteral("id"), firm.Company}});
    Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 3, KP_Miesiac_Aktualny = '2024-05-01', "
                             "KP_IDMarzyDomyslnej = 1 where ID_FIRMY = :id"),
              {{QStringLiteral("id"), firm.Company}});
    const qsizetype logged = THandleException::ReadEventLog().size();
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        ASSERT_EQ(list.DBGrid->CurrentKey().toInt(), firm.Company);
        list.BSelect->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));

    EXPECT_EQ(Ctx->GetState(), TContext::Company);
    EXPECT_EQ(TAktualnaFirma::ID, firm.Company);
    EXPECT_EQ(TAktualnaFirma::Nazwa, QStringLiteral("Solidna"));
    EXPECT_EQ(TAktualnaFirma::IdRodzaju, 1);
    EXPECT_EQ(TAktualnaFirma::Wczytana, 1);
    EXPECT_TRUE(TAktualnaFirma::PlatnikVAT);
    EXPECT_EQ(TAktualnaFirma::Miejscowosc, QStringLiteral("Demomiasto"));
    EXPECT_EQ(TAktualnaFirma::Ulica, QStringLiteral("Krótka 5"));
    EXPECT_EQ(TAktualnaFirma::NazwaBanku, QStringLiteral("Bank Demo"));
    EXPECT_EQ(TAktualnaFirma::NumerRachunku, QStringLiteral("2222 3333"));
    EXPECT_EQ(TAktualnaFirma::KodProceduryMarzy, QStringLiteral("MR_T"));
    EXPECT_EQ(MiesiacAktualny.Miesiac, 5);
    EXPECT_EQ(MiesiacAktualny.Rok, 2024);
    EXPECT_EQ(KoniecMiesiacaAktualnego.Date(), QDate(2024, 5, 31));

    EXPECT_EQ(Panel("Podmiot"), QStringLiteral("Solidna"));
    EXPECT_EQ(Panel("Ewidencja"), QStringLiteral("KSIĘGA PiR"));
    EXPECT_EQ(Panel("RozliczanieVAT"), QStringLiteral("VAT - Miesięczny"));
    EXPECT_EQ(Panel("RozliczanieVATUE"), QStringLiteral("VAT-UE mc."));
    EXPECT_EQ(Window->PaneleStatusow()->PanelData->Date().Date(), QDate(2024, 5, 1));

    const QStringList log = LogSince(logged);
    const QString id = QString::number(firm.Company);
    EXPECT_TRUE(log.contains(QStringLiteral("Zmiana kontekstu..."))) << log.join(u'|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Kontekst firmy ") + id));
    EXPECT_TRUE(log.contains(QStringLiteral("Kontekst firmy (%1) Solidna\nNazwa pełna: Solidna sp. j.\nNIP: 5260001246")
                                 .arg(id)));
    // The company's menus are those of a company now.
    EXPECT_TRUE(Window->Menu(QStringLiteral("mFirma"))->menuAction()->isVisible());
}

TEST_F(ContextTest, EachRecordKindAndVatSettlementShowsOnTheStatusBar)
{
    struct Case
    {
        const char* name;
        int kind, vat, vatUe;
        const char* records;
        const char* vatText;
        const char* vatUeText;
    };
    const Case cases[] = {
        {"Ksiega", 1, 1, 0, "KSIĘGA PiR", "VAT - Miesięczny", "VAT-UE mc."},
        {"Najem", 2, 2, 2, "NAJEM", "VAT - Kwartalny", "VAT-UE kw."},
        {"Ryczalt", 3, 0, 0, "RYCZAŁT", "", "VAT-UE mc."},
        {"Unijna", 1, 1, 1, "KSIĘGA PiR", "VAT - Miesięczny", "VAT-UE mc."},
    };
    // A set of flat-rate test figures in place of the program's own, in force from 2020.
    Db().Exec(QStringLiteral("delete from KP_Stawka_Ryczaltu"));
    Db().Exec(QStringLiteral("insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, ST1_TXT, Stawka2) "
                             "values (1, 2020, 15, 'Testowa', 3)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NewCompany firm = Company(QString::fromLatin1(c.name), c.kind, c.vat, c.vatUe);
        Window->SwitchContext(2, firm.Company, true);
        EXPECT_EQ(TAktualnaFirma::ID, firm.Company);
        EXPECT_EQ(TAktualnaFirma::IdRodzaju, c.kind);
        EXPECT_EQ(TAktualnaFirma::NazwaBanku, QString());
        EXPECT_EQ(Panel("Podmiot"), QString::fromLatin1(c.name));
        EXPECT_EQ(Panel("Ewidencja"), QString::fromUtf8(c.records));
        EXPECT_EQ(Panel("RozliczanieVAT"), QString::fromUtf8(c.vatText));
        EXPECT_EQ(Panel("RozliczanieVATUE"), QString::fromUtf8(c.vatUeText));
        // The flat-rate company brings the rates of its year.
        if (c.kind == 3) {
            EXPECT_EQ(TStawkiRyczaltu::Rok, 2024);
            EXPECT_EQ(TStawkiRyczaltu::Liczba, 2);
            EXPECT_EQ(TStawkiRyczaltu::Stawki[0].Opis, QStringLiteral("Testowa"));
        }
    }
}

TEST_F(ContextTest, ARefusedOrKindlessCompanyLeavesThePreviousContextWhole)
{
    const NewCompany first = Company(QStringLiteral("Pierwsza"));
    const NewCompany stranger = Company(QStringLiteral("Obca"), 1, 1, 0, 2024, false);
    const NewCompany kindless = Company(QStringLiteral("Bezrodzajowa"));
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id"),
              {{QStringLiteral("id"), kindless.Company}});
    Db().Exec(QStringLiteral("update FIRMA set KP_ID_RODZAJU = 0, Platnik_VAT = 0, "
                             "KP_Miesiac_Aktualny = '2025-03-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), kindless.Company}});
    Window->SwitchContext(2, first.Company, true);
    ASSERT_EQ(TAktualnaFirma::ID, first.Company);

    const auto expectFirstStays = [&] {
        EXPECT_EQ(Ctx->GetState(), TContext::Company);
        EXPECT_EQ(TAktualnaFirma::ID, first.Company);
        EXPECT_EQ(TAktualnaFirma::Nazwa, QStringLiteral("Pierwsza"));
        EXPECT_TRUE(TAktualnaFirma::PlatnikVAT);
        EXPECT_EQ(TAktualnaFirma::IdRodzaju, 1);
        EXPECT_EQ(MiesiacAktualny.Rok, 2024);
        EXPECT_EQ(MiesiacAktualny.Miesiac, 1);
        EXPECT_EQ(Panel("Podmiot"), QStringLiteral("Pierwsza"));
    };
    // A company the user was not given.
    Ui->ExpectMessage(QStringLiteral("nie ma praw dostępu do firmy Obca"));
    Window->SwitchContext(2, stranger.Company, true);
    EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Brak dostępu"));
    expectFirstStays();
    // A company with no record kind for the year of its month.
    Ui->ExpectMessage(QStringLiteral("Ta działalność nie posiada atrybutów potrzebnych do działania\nw programie "
                                     "Velmo Dormo. Wejdź do formatki i dokonaj edycji"));
    Window->SwitchContext(2, kindless.Company, true);
    expectFirstStays();
    // A company that is gone.
    GrantObjectAccess(3, 9999, TAktualnyUzytkownik::ID, true);
    EXPECT_THROW(Window->SwitchContext(2, 9999, true), Exception);
    expectFirstStays();
}

TEST_F(ContextTest, ThePartnersChooserEntersThePartnerAsOsoba)
{
    const NewCompany firm = Company(QStringLiteral("Wspolna"));
    const NewCompany other = Company(QStringLiteral("Druga"));
    Window->SwitchContext(2, firm.Company, true);
    Ui->QueueForm<TFContextWyborUdzialowca>([&](TFContextWyborUdzialowca& chooser) {
        EXPECT_EQ(chooser.Lista->rowCount(), 2);
        ASSERT_TRUE(chooser.Ustaw(other.Partner));
        chooser.BWybierz->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborUdzialowca"));
    EXPECT_EQ(Ctx->GetState(), TContext::Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, other.Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::Nazwisko, QStringLiteral("Drugaowski"));
    EXPECT_EQ(Panel("Podmiot"), QStringLiteral("Drugaowski Jan"));
    EXPECT_EQ(Panel("Ewidencja"), QStringLiteral("OSOBA"));
    EXPECT_EQ(Panel("RozliczanieVAT"), QString());
    EXPECT_EQ(Panel("RozliczanieVATUE"), QString());
    EXPECT_TRUE(Window->Menu(QStringLiteral("mOsoba"))->menuAction()->isVisible());

    // A partner without an income-tax method: the alert, and the partner context stays.
    Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = 0 "
                             "where IDUdzialowca = :id"),
              {{QStringLiteral("id"), firm.Partner}});
    Ui->ExpectMessage(QStringLiteral("Ten udziałowiec nie posiada atrybutów potrzebnych do działania"));
    Window->SwitchContext(1, firm.Partner, true);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, other.Partner);
    EXPECT_EQ(Panel("Podmiot"), QStringLiteral("Drugaowski Jan"));
}

TEST_F(ContextTest, LookUpsReadTheRowInForceAtTheDate)
{
    const NewCompany firm = Company(QStringLiteral("Dawna"), 1, 1, 0, 2019);
    TADOConnection& db = *DataM->EditConnection;
    const QVariantMap id{{QStringLiteral("id"), firm.Company}};
    // Seat rows of 2019 (the wizard's) and 2023; the VAT settlement quarterly from April 2021.
    Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, MIEJSCOWOSC, ULICA, "
                             "NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA) values (:id, 'S', '2023-01-01', 'Nowe', "
                             "'Długa', '7', '2', '11-111', 'Stare')"),
              id);
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) "
                             "values (:id, '2021-04-01', 1, 1)"),
              id);
    struct Case
    {
        QDate date;
        const char* place;
        const char* street;
        const char* address;
        bool quarterly;
        const char* vatText;
    };
    const Case cases[] = {
        {QDate(2018, 12, 31), "", "", "", false, "VAT - Miesięczny"},
        {QDate(2021, 3, 31), "Demomiasto", "Krótka 5", "Krótka 5, 00-950 Demomiasto", false, "VAT - Miesięczny"},
        {QDate(2021, 4, 1), "Demomiasto", "Krótka 5", "Krótka 5, 00-950 Demomiasto", true, "VAT - Kwartalny"},
        {QDate(2023, 1, 1), "Nowe", "Długa 7 / 2", "Nowe Długa 7 / 2, 11-111 Stare", true, "VAT - Kwartalny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const Dormos::TAdresFirmy a = Dormos::AdresFirmy(db, firm.Company, c.date);
        EXPECT_EQ(a.Miejscowosc, QString::fromUtf8(c.place));
        EXPECT_EQ(a.Ulica, QString::fromUtf8(c.street));
        EXPECT_EQ(a.Adres, QString::fromUtf8(c.address));
        const Dormos::TOkresVAT okres = Dormos::OkresVAT(db, firm.Company, c.date);
        EXPECT_EQ(okres.Kwartalny, c.quarterly);
        EXPECT_EQ(okres.MalyPodatnik, c.quarterly);
        EXPECT_EQ(Dormos::OpisOkresuVAT(true, okres), QString::fromUtf8(c.vatText));
        EXPECT_EQ(Dormos::OpisOkresuVAT(false, okres), QString());
    }
    EXPECT_EQ(Dormos::IdRodzaju(db, firm.Company, QStringLiteral("D"), QDate(2021, 6, 1)), 1);
    try {
        Dormos::IdRodzaju(db, 9999, QStringLiteral("D"), QDate(2021, 6, 1));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Funkcja KP_ID_RODZAJU nie zwróciła danych"));
    }
}

TEST_F(ContextTest, AMissingOpeningStockTakingIsAskedForUntilAnulujSilencesItForEveryone)
{
    const NewCompany firm = Company(QStringLiteral("Majowa"));
    // The activity started on 15 May 2024; the wizard's stock-taking of 1 January is not the
    // opening one.
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2024-05-15', KP_Miesiac_Aktualny = "
                             "'2024-06-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), firm.Company}});
    // Nie: asked again at the next entry.
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia działalności 2024."));
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia"), IDNO);
    Window->SwitchContext(2, firm.Company, true);
    EXPECT_EQ(TAktualnaFirma::ID, firm.Company);
    EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Uwaga!"));
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia działalności 2024."));
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia"), IDCANCEL);
    Window->SwitchContext(2, firm.Company, true);
    // Anuluj: silenced for that company and year, whichever user enters it.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                         "'RemanentPrzyZmianieRoku' and IDFirmyUdzialowca = :id and Wartosc = '2024'"),
                          {{QStringLiteral("id"), firm.Company}})
                  .toInt(),
              1);
    const qsizetype boxes = Ui->Messages().size();
    Window->SwitchContext(2, firm.Company, true);
    EXPECT_EQ(Ui->Messages().size(), boxes);
    // The next year asks again, about 1 January.
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2025-02-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), firm.Company}});
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono remanentu początkowego na dzień 1 stycznia 2025."));
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono remanentu początkowego na dzień 1 stycznia"), IDNO);
    Window->SwitchContext(2, firm.Company, true);
}

// The art. 24d notice of a company goes when the company is left: its button edits the company
// it was shown for, which in a partner's context would be a company no longer chosen.
TEST_F(ContextTest, TheArt24dNoticeLeavesWithItsCompany)
{
    ASSERT_TRUE(Window->HasRibbon());
    const NewCompany ledger = Company(QStringLiteral("Ksiegowa"));
    // Books of 2015, when art. 24d still governed.
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2015-06-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), ledger.Company}});
    Window->SwitchContext(2, ledger.Company, true);
    TRibbonBar* bar = Window->Ribbon()->Bar();
    ASSERT_FALSE(bar->MessageBar()->isHidden());
    ASSERT_TRUE(Window->Ribbon()->NoticeMarkup().contains(QStringLiteral("art.24d PDOF")));
    Window->SwitchContext(1, ledger.Partner, true);
    EXPECT_TRUE(bar->MessageBar()->isHidden());
}

// The control month is set at a ledger company's first entry: from its working month while art.
// 24d governed (before 2016), told on the ribbon with the month stored; a company working later
// has nothing to control, keeps the control switched off (2100) and is told nothing.
TEST_F(ContextTest, TheFirstEntryOfALedgerCompanySetsTheArt24dControlMonthOnce)
{
    int prepared = 0;
    dormo::db::RegisterProcedure({QStringLiteral("KP_24D_PREPARE_ForFirma"),
                                  {QStringLiteral("@IDFirmy")},
                                  [&prepared](dormo::db::ProcedureCall&) { ++prepared; }});
    const NewCompany ledger = Company(QStringLiteral("Ksiegowa"));
    const NewCompany rental = Company(QStringLiteral("Najmowa"), 2);
    const NewCompany flat = Company(QStringLiteral("Ryczaltowa"), 3);
    const auto option = [this](int company) {
        return Db().Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                          "'Miesiac24dPDOF' and IDFirmyUdzialowca = :id"),
                           {{QStringLiteral("id"), company}});
    };
    const NewCompany older = Company(QStringLiteral("Dawna"));
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2015-06-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), older.Company}});
    Window->SwitchContext(2, older.Company, true);
    EXPECT_EQ(option(older.Company).toString(), QStringLiteral("20150601"));
    EXPECT_EQ(TAktualnaFirma::Miesiac24dPDOF.Date(), QDate(2015, 6, 1));
    ASSERT_TRUE(Window->HasRibbon());
    EXPECT_FALSE(Window->Ribbon()->Bar()->MessageBar()->isHidden());
    EXPECT_TRUE(Window->Ribbon()->NoticeMarkup().contains(QStringLiteral("czerwiec 2015")))
        << Window->Ribbon()->NoticeMarkup().toStdString();
    EXPECT_EQ(prepared, 1);

    Window->SwitchContext(2, ledger.Company, true);
    EXPECT_EQ(option(ledger.Company).toString(), QStringLiteral("21000101"));
    EXPECT_EQ(TAktualnaFirma::Miesiac24dPDOF.Date(), QDate(2100, 1, 1));
    EXPECT_TRUE(Window->Ribbon()->Bar()->MessageBar()->isHidden() ||
                !Window->Ribbon()->NoticeMarkup().contains(QStringLiteral("art.24d")));
    EXPECT_EQ(prepared, 2);
    Window->SwitchContext(2, ledger.Company, true);
    EXPECT_EQ(prepared, 2);
    // A stored start is read as it is.
    Db().Exec(QStringLiteral("update KP_USTAWIENIA_SYSTEMOWE set Wartosc = '20140301' where NazwaOpcji = "
                             "'Miesiac24dPDOF' and IDFirmyUdzialowca = :id"),
              {{QStringLiteral("id"), ledger.Company}});
    Window->SwitchContext(2, ledger.Company, true);
    EXPECT_EQ(TAktualnaFirma::Miesiac24dPDOF.Date(), QDate(2014, 3, 1));
    // Rental and flat-rate companies keep no control month.
    for (const NewCompany& other : {rental, flat}) {
        Window->SwitchContext(2, other.Company, true);
        EXPECT_TRUE(option(other.Company).isNull());
    }
    EXPECT_EQ(prepared, 2);
    RegisterContextProcedures();
}

TEST_F(ContextTest, AnActivityOnAnotherCompanysVatDeclarationsIsToldWhereItsDataGo)
{
    const NewCompany master = Company(QStringLiteral("Glowna"));
    const NewCompany attached = Company(QStringLiteral("Dolaczona"));
    Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID, ID_FIRMY, ID_FIRMA_MASTER) values (1, :id, :m)"),
              {{QStringLiteral("id"), attached.Company}, {QStringLiteral("m"), master.Company}});
    Window->SwitchContext(2, attached.Company, true);
    Ui->ExpectMessage(QStringLiteral("Zgodnie z aktualną konfiguracją dane deklaracji VAT z tej działalności są "
                                     "umieszczane na deklaracjach z działalności\n\"Glowna\"\nZmiana konfiguracji "
                                     "jest możliwa z kontekstu tej działalności."));
    RunOfferedCommand(*Window, QStringLiteral("mFirmyJednoosobowe"));
    // The master company settles on its own: the options window is next (not built yet).
    Window->SwitchContext(2, master.Company, true);
    Ui->ExpectMessage(QStringLiteral("Wiele działalności"));
    RunOfferedCommand(*Window, QStringLiteral("mFirmyJednoosobowe"));
}

TEST_F(ContextTest, AHistoryFilledByTheProgramIsOfferedForVerification)
{
    const NewCompany firm = Company(QStringLiteral("Niezweryfikowana"));
    Db().Exec(QStringLiteral("update FIRMA set KP_HISTORIA = 0 where ID_FIRMY = :id"),
              {{QStringLiteral("id"), firm.Company}});
    const QString notice = QStringLiteral("historię rodzajów działalności bieżącej firmy");
    struct Case
    {
        int answer;
        bool verify;
    };
    for (const Case c : {Case{IDOK, true}, Case{IDCANCEL, false}}) {
        SCOPED_TRACE(c.answer);
        Ui->QueueAnswer(QStringLiteral("Program Velmo Dormo uzupełnił automatycznie tabelę"), c.answer);
        Window->SwitchContext(2, firm.Company, true);
        EXPECT_TRUE(Ui->Messages().constLast().contains(notice));
        EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Komunikat"));
        EXPECT_EQ(TFMain::CompanyHistoryToVerify, c.verify);
        EXPECT_EQ(TAktualnaFirma::ID, firm.Company);
    }
}

TEST_F(ContextTest, TheVatMenuIsWordedByTheSettlementOfTheCurrentMonth)
{
    // Monthly VAT and quarterly VAT-UE until April 2024, then the other way round.
    const NewCompany turning = Company(QStringLiteral("Zmienna"), 1, 1, 2);
    const QVariantMap byId{{QStringLiteral("id"), turning.Company}};
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) "
                             "values (:id, '2024-04-01', 1, 1)"),
              byId);
    Db().Exec(QStringLiteral("insert into KP_D_VATUE (IDFirmy, DataOd, KwartalMiesiac) values (:id, '2024-04-01', 1)"),
              byId);
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2024-03-01' where ID_FIRMY = :id"), byId);
    const NewCompany historyless = Company(QStringLiteral("Bezhistorii"));
    Db().Exec(QStringLiteral("delete from HistoriaMP where id_firmy = :id"),
              {{QStringLiteral("id"), historyless.Company}});
    const NewCompany exempt = Company(QStringLiteral("Zwolniona"), 1, 0);

    const auto caption = [this](const char* item) { return Window->Item(QString::fromLatin1(item))->text(); };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        const char* vat7;
        const char* vatPanel;
        const char* vatUe;
        const char* vatUePanel;
        int quarterly;
    };
    const Step steps[] = {
        {"March", [&] { Window->SwitchContext(2, turning.Company, true); }, "VAT-7 za aktualny miesiąc",
         "VAT - Miesięczny", "za aktualny kwartał", "VAT-UE kw.", 0},
        {"April", [&] { NextMonth(); }, "VAT-7 za aktualny kwartał", "VAT - Kwartalny", "za aktualny miesiąc",
         "VAT-UE mc.", 1},
        // No settlement row: the settlement is monthly, the wording stays.
        {"no history", [&] { Window->SwitchContext(2, historyless.Company, true); }, "VAT-7 za aktualny kwartał",
         "VAT - Miesięczny", "za aktualny miesiąc", "VAT-UE mc.", 0},
        {"back to April", [&] { Window->SwitchContext(2, turning.Company, true); }, "VAT-7 za aktualny kwartał",
         "VAT - Kwartalny", "za aktualny miesiąc", "VAT-UE mc.", 1},
        // Not a VAT payer: no settlement text and the VAT-7 wording stays; the flags are the
        // company's own, never the previous company's.
        {"exempt", [&] { Window->SwitchContext(2, exempt.Company, true); }, "VAT-7 za aktualny kwartał", "",
         "za aktualny miesiąc", "VAT-UE mc.", 0},
        {"back to monthly", [&] { Window->SwitchContext(2, historyless.Company, true); }, "VAT-7 za aktualny kwartał",
         "VAT - Miesięczny", "za aktualny miesiąc", "VAT-UE mc.", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(caption("mVAT7"), QString::fromUtf8(step.vat7));
        EXPECT_EQ(Window->Item(QStringLiteral("mVAT7"))->toolTip(), QString::fromUtf8(step.vat7));
        const TToolButton* button = Window->ToolCompany()->Buttons[Window->IdxVAT7];
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(step.vat7));
        EXPECT_EQ(Panel("RozliczanieVAT"), QString::fromUtf8(step.vatPanel));
        EXPECT_EQ(caption("mVATUE"), QStringLiteral("VAT-UE ") + QString::fromUtf8(step.vatUe));
        EXPECT_EQ(caption("mVATUEK"), QStringLiteral("VAT-UEK ") + QString::fromUtf8(step.vatUe));
        EXPECT_EQ(Panel("RozliczanieVATUE"), QString::fromUtf8(step.vatUePanel));
        EXPECT_EQ(TAktualnaFirma::KwartalnyVAT, step.quarterly);
    }
}

TEST_F(ContextTest, WorkAwaitingTheMonthsEndIsOfferedInThePopUp)
{
    // The ledger's answers for the month's end, as the ledger's procedures will give them; the
    // program's own come back whatever the test's end.
    struct Restore
    {
        ~Restore()
        {
            const auto nothing = [](dormo::db::ProcedureCall&) {};
            dormo::db::RegisterProcedure({QStringLiteral("KP_CzySaZapisyDoWyksiegowania"), {}, nothing});
            dormo::database::RegisterExchangeDifferenceProcedures();
        }
    } restore;
    bool reversals = false, differences = false;
    QVariantList reversalArgs, differenceArgs;
    const auto answer = [](const bool& any, QVariantList& seen, const QStringList& names) {
        return [&any, &seen, names](dormo::db::ProcedureCall& call) {
            seen.clear();
            for (const QString& name : names)
                seen << call.Arg(name).toString();
            // The differences' posting (mode 0) finds two empty sets.
            if (call.Arg(QStringLiteral("@Tryb")).toInt() == 0 && names.size() == 4) {
                call.Results.resize(2);
                return;
            }
            if (!any)
                return;
            dormo::db::RowSet rows;
            rows.columns = {QStringLiteral("ID")};
            rows.AddRow({1});
            call.Results.push_back(rows);
        };
    };
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
         answer(reversals, reversalArgs, {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Tryb")})});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_RozniceKursoweDoZaksiegowania"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"), QStringLiteral("@Tryb")},
         answer(differences, differenceArgs,
                {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                 QStringLiteral("@Tryb")})});
    // A month of 2015: the reversals were repealed from 2016, when no notice offers them.
    const NewCompany firm = Company(QStringLiteral("Miesieczna"));
    const QVariantMap byId{{QStringLiteral("id"), firm.Company}};
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2015-05-01' where ID_FIRMY = :id"), byId);
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), QStringLiteral("20150301"), 1,
                                 TOpcjeSystemowe::ScopeCompany, firm.Company, 0);

    const QString art24d = QStringLiteral("operacji wynikających z przepisów art 24d ustawy o PDOF.");
    const QString since = QStringLiteral("prowadzona jest w tej firmie od dnia ");
    const QString exchange = QStringLiteral("operacji wynikających z księgowania różnic kursowych.");
    struct Case
    {
        const char* name;
        bool reversals, differences;
        const char* start;
        int auto24d;
        std::vector<int> links;
        const char* sinceDate; // the "od dnia" line, empty when it is not there
    };
    const Case cases[] = {
        {"reversals", true, false, "20150301", 1, {1000}, "01.03.2015"},
        {"control from 2013", true, false, "20130101", 1, {1000}, ""},
        {"control off (2100)", true, false, "21000101", 1, {}, ""},
        {"continuous update undecided", true, false, "20150301", -1, {}, ""},
        {"continuous update off", true, false, "20150301", 0, {}, ""},
        {"differences", false, true, "20150301", 1, {4000}, ""},
        {"both", true, true, "20150301", 1, {1000, 4000}, "01.03.2015"},
        {"none", false, false, "20150301", 1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reversals = c.reversals;
        differences = c.differences;
        Db().Exec(QStringLiteral("update KP_USTAWIENIA_SYSTEMOWE set Wartosc = :start where NazwaOpcji = "
                                 "'Miesiac24dPDOF' and IDFirmyUdzialowca = :id"),
                  {{QStringLiteral("start"), QString::fromLatin1(c.start)}, {QStringLiteral("id"), firm.Company}});
        Db().Exec(QStringLiteral("update FIRMA set KP_Auto24D = :auto where ID_FIRMY = :id"),
                  {{QStringLiteral("auto"), c.auto24d}, {QStringLiteral("id"), firm.Company}});
        Window->SwitchContext(2, firm.Company, true);

        // Both questions are asked for the month's end.
        const QString id = QString::number(firm.Company);
        EXPECT_EQ(reversalArgs, QVariantList({id, QStringLiteral("2015-05-31"), QStringLiteral("6")}));
        EXPECT_EQ(differenceArgs,
                  QVariantList({id, QStringLiteral("2015-05-01"), QStringLiteral("2015-05-31"), QStringLiteral("1")}));
        TContextPopup* popup = Window->XPC();
        EXPECT_EQ(popup->isVisible(), !c.links.empty());
        if (c.links.empty())
            continue;
        std::vector<int> links;
        QString text;
        int bottom = 0;
        for (int i = 0; i < popup->Items().size(); ++i) {
            const TContextPopup::TItem& item = popup->Items()[i];
            const QLabel* label = popup->ItemLabel(i);
            // Each item shows whole, below the one before it, inside the pop-up.
            EXPECT_TRUE(label->isVisible());
            EXPECT_GE(label->geometry().top(), bottom);
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            EXPECT_TRUE(popup->rect().contains(label->geometry()));
            bottom = label->geometry().bottom();
            if (item.Link) {
                links.push_back(item.Id);
                EXPECT_EQ(popup->Link(item.Id), label);
            } else {
                text += item.Text;
            }
        }
        EXPECT_EQ(links, c.links);
        EXPECT_TRUE(text.contains(QStringLiteral("na koniec aktualnego miesiąca (maj 2015)"))) << text.toStdString();
        EXPECT_EQ(text.contains(art24d), c.reversals);
        EXPECT_EQ(text.contains(exchange), c.differences);
        EXPECT_EQ(text.contains(since + QString::fromLatin1(c.sinceDate)), *c.sinceDate != 0);
        EXPECT_EQ(text.contains(since), *c.sinceDate != 0);
        EXPECT_EQ(popup->width(), 320);
        EXPECT_GE(popup->height(), c.links.size() == 2 ? 130 + 80 + 130 : *c.sinceDate ? 130 + 80 : 130);
    }

    // The month change asks again for the new month's end.
    reversals = false;
    differences = false;
    Window->SwitchContext(2, firm.Company, true);
    ASSERT_FALSE(Window->XPC()->isVisible());
    differences = true;
    NextMonth();
    EXPECT_EQ(differenceArgs.value(2).toString(), QStringLiteral("2015-06-30"));
    ASSERT_TRUE(Window->XPC()->isVisible());
    ASSERT_NE(Window->XPC()->Link(4000), nullptr);
    EXPECT_TRUE(Window->XPC()->Items().constFirst().Text.contains(QStringLiteral("(czerwiec 2015)")));

    // The link opens the company's ledger for its command; the pop-up goes. Where the ledger's
    // list is registered (by a ledger test run before), its command asks for the month's
    // differences, which the answer above leaves empty.
    Ui->ExpectMessage(HasBrowser(8)
                          ? QStringLiteral("Nie znaleziono niezaksięgowanych dodatnich lub ujemnych różnic kursowych")
                          : QStringLiteral("Lista rodzaju 8 nie jest jeszcze dostępna"));
    Q_EMIT Window->XPC()->Link(4000)->linkActivated(QStringLiteral("4000"));
    EXPECT_FALSE(Window->XPC()->isVisible());

    // A notice about a company does not stay over the next context.
    NextMonth();
    ASSERT_TRUE(Window->XPC()->isVisible());
    Window->SwitchContext(1, firm.Partner, true);
    EXPECT_FALSE(Window->XPC()->isVisible());
}

TEST_F(ContextTest, PartnerLookUpsReadTheYearInForceAndTheCurrentPartnerForZero)
{
    const NewCompany ledger = Company(QStringLiteral("Liniowa"));
    const NewCompany rental = Company(QStringLiteral("Najmu"), 2);
    // The ledger's partner: linear tax from 2022, the flat rate from 2024.
    const int partner = ledger.Partner;
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id"), {{QStringLiteral("id"), partner}});
    for (const auto& [year, method, linear] : {std::tuple{2022, 1, 1}, std::tuple{2024, 2, 0}})
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                 "liniowy_PD) values (:id, :rok, :sposob, :liniowy)"),
                  {{QStringLiteral("id"), partner},
                   {QStringLiteral("rok"), year},
                   {QStringLiteral("sposob"), method},
                   {QStringLiteral("liniowy"), linear}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set Miesiac_Aktualny = '2024-05-01', DATA_WYKRESLENIA = "
                             "'2024-09-30' where ID = :id"),
              {{QStringLiteral("id"), partner}});

    struct TaxCase
    {
        int year;
        int partner;
        bool linear, flatRate;
    };
    const TaxCase taxes[] = {
        {2021, partner, false, false}, // no row up to the year
        {2022, partner, true, false},  {2023, partner, true, false}, // the latest row not after the year
        {2024, partner, false, true},  {2030, partner, false, true},
        {2024, rental.Partner, false, true}, // a rental's partner pays the lump sum
    };
    for (const TaxCase& c : taxes) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.partner);
        EXPECT_EQ(Dormos::CzyLiniowy(c.year, c.partner), c.linear);
        EXPECT_EQ(Dormos::CzyRozliczaRyczalt(c.partner, c.year), c.flatRate);
    }

    // Rental income: a share in a rental activity running in the month.
    const struct
    {
        int partner;
        QDate date;
        bool rents;
    } rentals[] = {
        {rental.Partner, QDate(2024, 5, 15), true},
        {rental.Partner, QDate(2023, 12, 31), false}, // before the activity started
        {partner, QDate(2024, 5, 15), false},         // a ledger, not a rental
    };
    for (const auto& c : rentals) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Dormos::CzyUdzialowiecMaNajmy(c.partner, c.date), c.rents);
    }

    // Partner 0 is the current partner; year 0 the year of the current month.
    Window->SwitchContext(1, partner, true);
    ASSERT_EQ(TAktualnyUdzialowiec::ID, partner);
    EXPECT_TRUE(Dormos::CzyLiniowy(2023));
    EXPECT_TRUE(Dormos::CzyRozliczaRyczalt());
    EXPECT_FALSE(Dormos::CzyUdzialowiecMaNajmy(0, QDate(2024, 5, 15)));
    EXPECT_EQ(Dormos::DataWykresleniaUdzialowca(), QDate(2024, 9, 30));
    Window->SwitchContext(1, rental.Partner, true);
    EXPECT_FALSE(Dormos::CzyLiniowy(2023));
    EXPECT_TRUE(Dormos::CzyUdzialowiecMaNajmy(0, QDate(2024, 5, 15)));
    EXPECT_EQ(Dormos::DataWykresleniaUdzialowca(), QDate());
}

TEST_F(ContextTest, ActivityLookUpsCompareTheYearsInForce)
{
    // A ledger until 2023, then the flat rate; from 2026 the flat rate kept as rental.
    const NewCompany firm = Company(QStringLiteral("Zmieniona"), 3);
    const QVariantMap byId{{QStringLiteral("id"), firm.Company}};
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:id, 2022, 1)"),
              byId);
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, "
                             "KP_RYCZALT_JAKO_NAJEM) values (:id, 2026, 3, 1)"),
              byId);
    const struct
    {
        int from, to, changed;
    } changes[] = {
        {2024, 2023, 1}, {2023, 2022, 0}, {2025, 2024, 0}, {2026, 2025, 1},
        {2024, 2021, 0}, // no row in force in 2021
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        EXPECT_EQ(Dormos::CzyZmianaDzialalnosci(firm.Company, c.from, c.to), c.changed);
    }

    // A null date stands for the year of the company's current month.
    for (const auto& [month, kind] : {std::pair{"2023-05-01", 1}, std::pair{"2024-05-01", 3}}) {
        SCOPED_TRACE(month);
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = :m where ID_FIRMY = :id"),
                  {{QStringLiteral("m"), QString::fromLatin1(month)}, {QStringLiteral("id"), firm.Company}});
        EXPECT_EQ(Dormos::IdRodzaju(Db(), firm.Company, QStringLiteral("D"), QDate()), kind);
    }

    // The end of the current company's activity.
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ZAK_DZIAL = '2024-10-31' where ID_FIRMY = :id"), byId);
    Window->SwitchContext(2, firm.Company, true);
    EXPECT_EQ(Dormos::DataZakonczeniaDzialalnosci(), QDate(2024, 10, 31));
    const NewCompany running = Company(QStringLiteral("Trwajaca"));
    Window->SwitchContext(2, running.Company, true);
    EXPECT_EQ(Dormos::DataZakonczeniaDzialalnosci(), QDate());
}

} // namespace
