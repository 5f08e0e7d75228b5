// The white list in the company form ("Dane firmy" of the main window): the VAT-status button
// beside the NIP checks online and stores the check, "Historia weryfikacji" lists the checks,
// "Pobierz dane z wykazu podatników VAT" fills the form, writes the seat and adds the accounts;
// a refusal or a failing service leaves the form as it was.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/FirmaWPVAT.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "dormo/whitelist/StatusIkony.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"
#include "WhiteListServer.h"

namespace {

const QString kWhiteListPassword = QStringLiteral("Haslo-wykazu-3");
const QString kCompanyNip = QStringLiteral("5260250274");
const QByteArray kSearch = "/api/search/nip/5260250274";

QString whiteListAccount(const char* rest24)
{
    const QString rest = QString::fromLatin1(rest24);
    return TWalidator::NRB::CheckDigits(rest) + rest;
}

class CompanyWhiteListTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterBankAccounts();
        ASSERT_TRUE(Server.Start());
        qputenv("DORMO_ADMIN_PASSWORD", kWhiteListPassword.toUtf8());
        // The procedures the context switch runs on entering a company, as the program registers them.
        RegisterContextProcedures();
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kWhiteListPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        whitelisttest::UseServer(Server);
        Id = MakeCompany(QStringLiteral("Wykazowa"));
        Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
            list.DBGrid->LocateKey(Id);
            list.BSelect->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
        ASSERT_EQ(TAktualnaFirma::ID, Id);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    int MakeCompany(const QString& name)
    {
        TDaneNowejFirmy d;
        d.Rok = QDate::currentDate().year();
        d.FirmaNazwa = name;
        d.FirmaNazwaPelna = name + QStringLiteral(" sp. z o.o.");
        d.FirmaNIP = kCompanyNip;
        d.FirmaKodPocztowy = QStringLiteral("00-001");
        d.FirmaMiejscowosc = QStringLiteral("Radom");
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Wykazowski");
        d.UdzialowiecPESEL = QStringLiteral("44051401458");
        d.UdzialowiecKodPocztowy = QStringLiteral("00-950");
        d.UdzialowiecMiejscowosc = QStringLiteral("Warszawa");
        const int id = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (TypObiektu, IDObiektu, IDUzytkownika) values (3, :id, 1000001)"),
                  {{QStringLiteral("id"), id}});
        return id;
    }
    // "Dane firmy" with the step; the step closes the form.
    void CompanyData(std::function<void(TFFirma&, TFirmaWPVAT&)> step)
    {
        bool ran = false;
        Ui->QueueForm<TFFirma>([&](TFFirma& f) {
            ran = true;
            TFirmaWPVAT* wpvat = TFirmaWPVAT::Of(f);
            ASSERT_NE(wpvat, nullptr);
            step(f, *wpvat);
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneFirmy"));
        EXPECT_TRUE(ran);
    }
    static void Cancel(TFFirma& f)
    {
        f.ResetTouched();
        f.BAnuluj->click();
    }
    int Count(const QString& sql) { return Db().Scalar(sql, {{QStringLiteral("id"), Id}}).toInt(); }
    int SeatRows() { return Count(QStringLiteral("select count(*) from ADRESY_FIRMY where ID_FIRMY = :id and TYP_ADRESU = 'S'")); }
    int Accounts() { return Count(QStringLiteral("select count(*) from RACHUNEK_FIRMY where ID_FIRMY = :id")); }

    TLocalHttpServer Server;
    std::unique_ptr<TFMain> Window;
    int Id = 0;
};

TEST_F(CompanyWhiteListTest, TheNipButtonChecksOnlineStoresTheCheckAndTheHistoryListsItNewestFirst)
{
    Server.AnswerJson("GET", kSearch, 200,
                      whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Wykazowa"), QString(), {},
                                             QStringLiteral("Req-today")));
    const QDate today = QDate::currentDate();
    CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
        TCzynnyPodatnikIkona& icon = *wpvat.CzynnyPodatnikIkona;
        EXPECT_EQ(icon.Number(), kCompanyNip);
        EXPECT_TRUE(icon.CheckButton->isEnabled());
        EXPECT_EQ(icon.Picture(), 0);
        EXPECT_EQ(icon.TooltipText(), QStringLiteral("Podmiot nie został zweryfikowany w rejestrze!"));

        // A check of an earlier day first, then today's.
        Server.AnswerJson("GET", kSearch + "?date=" + today.addDays(-3).toString(Qt::ISODate).toLatin1(), 200,
                          whitelisttest::Subject(QStringLiteral("Zwolniony"), QStringLiteral("Wykazowa"), QString(), {},
                                                 QStringLiteral("Req-earlier")));
        icon.SetDate(today.addDays(-3));
        icon.CheckButton->click();
        EXPECT_EQ(icon.Status(), 0);
        EXPECT_EQ(icon.Picture(), 1);
        icon.SetDate(today);
        EXPECT_TRUE(icon.Stale());
        icon.CheckButton->click();
        EXPECT_FALSE(icon.Stale());
        EXPECT_EQ(icon.Picture(), 2);
        EXPECT_EQ(icon.TooltipText(),
                  QStringLiteral("Podmiot o numerze NIP 5260250274 jest zarejestrowany jako czynny podatnik VAT na dzień ") +
                      today.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('.'));

        bool shown = false;
        Ui->QueueForm<TFHistoriaWeryfikacjiPodatnika>([&](TFHistoriaWeryfikacjiPodatnika& h) {
            shown = true;
            EXPECT_EQ(h.windowTitle(), QStringLiteral("Historia weryfikacji statusu czynnego podatnika VAT"));
            EXPECT_EQ(h.TitleLabel->text(), QStringLiteral("NIP 5260250274"));
            h.DBGrid->Init();
            ASSERT_EQ(h.DBGrid->Model()->rowCount(), 2);
            EXPECT_EQ(h.DBGrid->Model()->Value(0, QStringLiteral("RequestID")).toString(), QStringLiteral("Req-today"));
            EXPECT_EQ(h.DBGrid->Model()->Value(0, QStringLiteral("StatusOpis")).toString(), QStringLiteral("Czynny"));
            EXPECT_EQ(h.DBGrid->Model()->Value(1, QStringLiteral("RequestID")).toString(), QStringLiteral("Req-earlier"));
            EXPECT_EQ(h.DBGrid->Model()->Value(1, QStringLiteral("NaDzien")).toString(),
                      today.addDays(-3).toString(Qt::ISODate));
            h.CloseButton->click();
        });
        icon.HistoriaMenuItem->trigger();
        EXPECT_TRUE(shown);
        Cancel(f);
    });
    // The service was asked twice, once per check, with the day asked for.
    ASSERT_EQ(Server.Requests().size(), 2);
    EXPECT_EQ(Server.Requests()[1].Target, kSearch + "?date=" + today.toString(Qt::ISODate).toLatin1());
    // The checks are stored with the user who asked; cancelling the form took them back.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WPVAT_WERYFIKACJA")).toInt(), 0);
}

TEST_F(CompanyWhiteListTest, AnAnswerOfAnotherShapeOrAboutAnotherNipIsUnreadableAndNothingIsStored)
{
    const struct
    {
        const char* name;
        QByteArray body;
        QString logged; // why, for the event log only
    } cases[] = {
        {"empty object", "{}", QStringLiteral("no \"result\" object")},
        {"empty result", R"({"result":{}})", QStringLiteral("no \"requestId\"")},
        {"array", "[]", QStringLiteral("not a JSON object")},
        {"not JSON", "<html>busy</html>", QStringLiteral("not JSON")},
        {"no subject", R"({"result":{"requestId":"R-1"}})", QStringLiteral("no \"subject\"")},
        {"subject without status", R"({"result":{"requestId":"R-2","subject":{"nip":"5260250274"}}})",
         QStringLiteral("no \"statusVat\"")},
        {"another NIP",
         whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Obca"), QString(), {}, QStringLiteral("R-3"),
                                QStringLiteral("7740001454")),
         QStringLiteral("\"subject.nip\" 7740001454 is not the NIP asked 5260250274")},
    };
    CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
        TCzynnyPodatnikIkona& icon = *wpvat.CzynnyPodatnikIkona;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Server.Clear();
            Server.AnswerJson("GET", kSearch, 200, c.body);
            const qsizetype logged = THandleException::ReadEventLog().size();
            Ui->ExpectMessage(QStringLiteral("Odpowiedź wykazu podatników VAT jest nieczytelna."));
            icon.CheckButton->click();
            EXPECT_FALSE(Ui->Messages().last().contains(c.logged)) << Ui->Messages().last().toStdString();
            EXPECT_EQ(icon.Picture(), 0);
            bool inLog = false;
            const QList<TEventLogEntry> log = THandleException::ReadEventLog();
            for (qsizetype i = logged; i < log.size(); ++i)
                inLog = inLog || log[i].text.contains(c.logged);
            EXPECT_TRUE(inLog);
        }
        // Nothing was stored: the history lists no check.
        bool shown = false;
        Ui->QueueForm<TFHistoriaWeryfikacjiPodatnika>([&](TFHistoriaWeryfikacjiPodatnika& h) {
            shown = true;
            h.DBGrid->Init();
            EXPECT_EQ(h.DBGrid->Model()->rowCount(), 0);
            h.CloseButton->click();
        });
        icon.HistoriaMenuItem->trigger();
        EXPECT_TRUE(shown);
        f.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WPVAT_WERYFIKACJA")).toInt(), 0);
}

TEST_F(CompanyWhiteListTest, ASlowAnswerShowsAProgressWindowWhoseCancelStoresAndChangesNothing)
{
    Server.AnswerJson("GET", kSearch, 200,
                      whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Spóźniona"),
                                             QStringLiteral("ul. Krótka 1, 00-001 Radom"), {whiteListAccount("109010140000071219812874")}),
                      TLocalHttpServer::THold::AfterProgressDelay);
    CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
        TCzynnyPodatnikIkona& icon = *wpvat.CzynnyPodatnikIkona;
        const QString name = f.ENazwaKrotka->text();
        const qsizetype shown = Ui->Messages().size();
        Ui->QueueCancel();
        icon.CheckButton->click();
        EXPECT_EQ(icon.Picture(), 0);
        Ui->QueueCancel();
        wpvat.PobierzZWPVATButton->click();
        EXPECT_EQ(f.ENazwaKrotka->text(), name);
        EXPECT_EQ(f.frRachunki->DBGrid->Model()->rowCount(), 0);
        // Cancelling is the user's own wish: no message follows it.
        EXPECT_EQ(Ui->Messages().size(), shown);
        EXPECT_EQ(Ui->Progresses(),
                  QStringList(2, QStringLiteral("Wykaz podatników VAT: Trwa zapytanie do wykazu podatników VAT…")));
        f.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WPVAT_WERYFIKACJA")).toInt(), 0);
    EXPECT_EQ(SeatRows(), 1);
    EXPECT_EQ(Accounts(), 0);
}

TEST_F(CompanyWhiteListTest, AStoredCheckStaysWithTheSavedFormAndCarriesIntoContractorsOfTheNip)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, NIPL) values (77, :id, "
                             "'Kontrahent', '526-025-02-74', '5260250274')"),
              {{QStringLiteral("id"), Id}});
    Server.AnswerJson("GET", kSearch, 200,
                      whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Wykazowa"), QString(), {},
                                             QStringLiteral("Req-kept")));
    CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
        wpvat.CzynnyPodatnikIkona->CheckButton->click();
        f.BOK->click();
    });
    const auto row = Db().Query(QStringLiteral("select NIP, STATUS, REQUEST_ID, ID_UZYTKOWNIKA, NA_DZIEN, ZSYNCHRONIZOWANA "
                                               "from WPVAT_WERYFIKACJA"));
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->Value(0).toString(), kCompanyNip);
    EXPECT_EQ(row->Value(1).toInt(), 1);
    EXPECT_EQ(row->Value(2).toString(), QStringLiteral("Req-kept"));
    EXPECT_EQ(row->Value(3).toInt(), TAktualnyUzytkownik::ID);
    EXPECT_EQ(row->Value(4).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(row->Value(5).toInt(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select CZYNNY_STATUS from KONTRAHENT_WERYFIKACJA where ID_KONTRAHENTA = 77 "
                                         "and RODZAJ = 2"))
                  .toInt(),
              1);
}

TEST_F(CompanyWhiteListTest, TheFetchFillsTheFormWritesOneSeatOfTodayAndAddsTheNewAccounts)
{
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Długa Nazwa Spółka z ograniczoną "
                                            "odpowiedzialnością");
    const QString first = whiteListAccount("109010140000071219812874");
    const QString second = whiteListAccount("114020040000300201355387");
    Server.AnswerJson("GET", kSearch, 200,
                      whitelisttest::Subject(QStringLiteral("Czynny"), longName,
                                             QStringLiteral("ul. Długa 5 m. 2, 00-950 Warszawa"), {first, second}));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
        f.CPlatnikVAT->setChecked(false);
        Ui->ExpectMessage(QStringLiteral("Dodano 2 nowe numery rachunków bankowych."));
        wpvat.PobierzZWPVATButton->click();
        EXPECT_EQ(f.ENazwaKrotka->text(), longName.left(50));
        EXPECT_EQ(f.ENazwaPelna->text(), longName);
        EXPECT_EQ(f.ERegon->text(), QStringLiteral("012345675"));
        EXPECT_TRUE(f.CPlatnikVAT->isChecked());
        EXPECT_EQ(wpvat.CzynnyPodatnikIkona->Status(), 1);
        EXPECT_EQ(f.frRachunki->DBGrid->Model()->rowCount(), 2);

        // The second fetch of the day: nothing new, the seat of today replaced.
        Ui->ExpectMessage(QStringLiteral("Nie dodano żadnego nowego numeru rachunku bankowego."));
        wpvat.PobierzZWPVATButton->click();
        f.BOK->click();
    });
    EXPECT_EQ(Accounts(), 2);
    const auto seat = Db().Query(
        QStringLiteral("select ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, MIEJSCOWOSC, KP_DATA_OD from ADRESY_FIRMY where "
                       "ID_FIRMY = :id and TYP_ADRESU = 'S' and substr(KP_DATA_OD, 1, 10) = :today"),
        {{QStringLiteral("id"), Id}, {QStringLiteral("today"), today}});
    ASSERT_TRUE(seat && !seat->AtEnd());
    EXPECT_EQ(seat->Value(0).toString(), QStringLiteral("ul. Długa"));
    EXPECT_EQ(seat->Value(1).toString(), QStringLiteral("5"));
    EXPECT_EQ(seat->Value(2).toString(), QStringLiteral("2"));
    EXPECT_EQ(seat->Value(3).toString(), QStringLiteral("00-950"));
    EXPECT_EQ(seat->Value(4).toString(), QStringLiteral("Warszawa"));
    // A date, so a look-up of the address valid today finds it.
    EXPECT_EQ(seat->Value(5).toString(), today);
    seat->Next();
    EXPECT_TRUE(seat->AtEnd());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), Id}})
                  .toString(),
              longName);
}

// The fetch ticks "Płatnik VAT" for an active payer only: an exempt subject leaves the company
// no VAT payer, whatever the box showed before.
TEST_F(CompanyWhiteListTest, TheFetchTicksTheVatPayerBoxForAnActivePayerOnly)
{
    const struct
    {
        const char* status;
        bool before;
        bool after;
    } cases[] = {
        {"Czynny", false, true},
        {"Zwolniony", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Server.AnswerJson("GET", kSearch, 200,
                          whitelisttest::Subject(QString::fromLatin1(c.status), QStringLiteral("Wykazowa"), QString(), {}));
        CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
            f.CPlatnikVAT->setChecked(c.before);
            f.CPlatnikVATClick();
            Ui->ExpectMessage(QStringLiteral("Nie dodano żadnego nowego numeru rachunku bankowego."));
            wpvat.PobierzZWPVATButton->click();
            EXPECT_EQ(f.CPlatnikVAT->isChecked(), c.after);
            EXPECT_EQ(f.CVAT_UE->isEnabled(), c.after);
            Cancel(f);
        });
    }
}

TEST_F(CompanyWhiteListTest, ARefusalOrAFailingServiceLeavesTheFormAsItWas)
{
    const struct
    {
        const char* name;
        const char* nip;
        std::function<void(TLocalHttpServer&)> script;
        const char* message;
    } cases[] = {
        {"bad NIP", "123", [](TLocalHttpServer&) {}, "Proszę podać prawidłowy numer NIP!"},
        {"not registered", "5260250274",
         [](TLocalHttpServer& s) {
             s.AnswerJson("GET", kSearch, 200,
                          whitelisttest::Subject(QStringLiteral("Niezarejestrowany"), QStringLiteral("Obca"),
                                                 QStringLiteral("ul. Krótka 1, 00-001 Radom"), {}));
         },
         "Podmiot o numerze NIP 5260250274 nie jest zarejestrowany na dzień"},
        {"WL error", "5260250274",
         [](TLocalHttpServer& s) {
             s.AnswerJson("GET", kSearch, 400, whitelisttest::Error("WL-112", "Data nie może być datą przyszłą."));
         },
         "Data nie może być datą przyszłą. (WL-112)"},
        {"HTTP error", "5260250274", [](TLocalHttpServer& s) { s.Answer("GET", kSearch, {503, {}, "busy"}); },
         "Usługa odpowiedziała błędem HTTP 503"},
        {"no answer in time", "5260250274",
         [](TLocalHttpServer& s) {
             s.AnswerJson("GET", kSearch, 200,
                          whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Spóźniona"), QString(), {}),
                          TLocalHttpServer::THold::PastTimeLimit);
         },
         "nie odpowiedziała w ciągu 1 s"},
    };
    whitelisttest::UseServer(Server, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server.Clear();
        c.script(Server);
        CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
            f.ENip->setText(QString::fromLatin1(c.nip));
            const QString name = f.ENazwaKrotka->text();
            const bool payer = f.CPlatnikVAT->isChecked();
            Ui->ExpectMessage(QString::fromUtf8(c.message));
            wpvat.PobierzZWPVATButton->click();
            EXPECT_EQ(f.ENazwaKrotka->text(), name);
            EXPECT_EQ(f.ENip->text(), QString::fromLatin1(c.nip));
            EXPECT_EQ(f.CPlatnikVAT->isChecked(), payer);
            EXPECT_EQ(f.frRachunki->DBGrid->Model()->rowCount(), 0);
            Cancel(f);
        });
        EXPECT_EQ(SeatRows(), 1);
        EXPECT_EQ(Accounts(), 0);
    }
}

TEST_F(CompanyWhiteListTest, ANewCompanyTakesAValidNipAtOnceAnEditedOneOnlyOnOk)
{
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        Ui->QueueForm<TFKreatorFirmy>([](TFKreatorFirmy& k) {
            k.TrybBezKreatora->setChecked(true);
            k.edNIP->setText(QStringLiteral("7740001454"));
            for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
                k.Dalej->trigger();
            k.Zakoncz->trigger();
        });
        Ui->QueueForm<TFFirma>([&](TFFirma& f) {
            const int added = f.GetObjectID();
            // Read in the form's own transaction, where the row is written.
            const auto nip = [&] {
                return f.Connection()->Scalar(QStringLiteral("select coalesce(NIP, '') from FIRMA where ID_FIRMY = :id"),
                                   {{QStringLiteral("id"), added}})
                    .toString();
            };
            EXPECT_EQ(nip(), QStringLiteral("7740001454"));
            f.ENip->setText(QStringLiteral("5260250275"));
            EXPECT_EQ(nip(), QStringLiteral("7740001454"));
            f.ENip->setText(QStringLiteral("526-025-02-74"));
            EXPECT_EQ(nip(), QStringLiteral("526-025-02-74"));
            EXPECT_EQ(TFirmaWPVAT::Of(f)->CzynnyPodatnikIkona->Number(), kCompanyNip);
            Cancel(f);
        });
        list.BInsert->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));

    CompanyData([&](TFFirma& f, TFirmaWPVAT& wpvat) {
        f.ENip->setText(QStringLiteral("7740001454"));
        EXPECT_TRUE(wpvat.CzynnyPodatnikIkona->Stale());
        EXPECT_EQ(Db().Scalar(QStringLiteral("select NIP from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), Id}})
                      .toString(),
                  kCompanyNip);
        Cancel(f);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NIP from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), Id}}).toString(),
              kCompanyNip);
}

TEST_F(CompanyWhiteListTest, TheAccountsFrameFetchesTheListedAccountsChecksOneAndShowsItsHistory)
{
    const QString first = whiteListAccount("109010140000071219812874");
    const QString second = whiteListAccount("114020040000300201355387");
    Server.AnswerJson("GET", kSearch, 200,
                      whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Wykazowa"), QString(), {first, second}));
    Server.AnswerJson("GET", "/api/check/nip/5260250274/bank-account/" + first.toLatin1(), 200,
                      whitelisttest::AccountAnswer("TAK", "Acc-first"));
    CompanyData([&](TFFirma& f, TFirmaWPVAT&) {
        TRachunekFr& frame = *f.frRachunki;
        auto* fetch = frame.findChild<QPushButton*>(QStringLiteral("PobierzRachunkiButton"));
        ASSERT_NE(fetch, nullptr);
        EXPECT_EQ(fetch->text(), QStringLiteral("Pobierz z wykazu podatników VAT "));
        EXPECT_TRUE(fetch->isEnabled());
        f.ENip->setText(QStringLiteral("123"));
        EXPECT_FALSE(fetch->isEnabled());
        f.ENip->setText(kCompanyNip);
        ASSERT_TRUE(fetch->isEnabled());

        Ui->ExpectMessage(QStringLiteral("Dodano 2 nowe numery rachunków bankowych."));
        fetch->click();
        ASSERT_EQ(frame.DBGrid->Model()->rowCount(), 2);
        Ui->ExpectMessage(QStringLiteral("Nie dodano żadnego nowego numeru rachunku bankowego."));
        fetch->click();

        // "Weryfikuj online" on the first account: its status shows in the list.
        auto* menu = frame.findChild<QMenu*>(QStringLiteral("PopupMenu"));
        auto* verify = frame.findChild<QAction*>(QStringLiteral("WeryfikujMenuItem"));
        auto* history = frame.findChild<QAction*>(QStringLiteral("HistoriaMenuItem"));
        ASSERT_TRUE(menu && verify && history);
        int row = 0;
        while (TWalidator::DigitOnly(frame.DBGrid->Model()->Value(row, QStringLiteral("CzytelnyNRB")).toString()) != first)
            ++row;
        frame.DBGrid->LocateKey(frame.DBGrid->Model()->Key(row));
        Q_EMIT menu->aboutToShow();
        ASSERT_TRUE(verify->isEnabled());
        verify->trigger();
        const int shown = frame.DBGrid->CurrentRow();
        EXPECT_EQ(frame.DBGrid->Model()->Value(shown, QStringLiteral("WPVATStatus")).toInt(), 1);
        EXPECT_EQ(frame.DBGrid->Model()->Value(shown, QStringLiteral("WPVATRequestID")).toString(),
                  QStringLiteral("Acc-first"));

        bool listed = false;
        Ui->QueueForm<TFHistoriaWeryfikacjiPodatnika>([&](TFHistoriaWeryfikacjiPodatnika& h) {
            listed = true;
            EXPECT_EQ(h.windowTitle(), QStringLiteral("Historia weryfikacji rachunku bankowego podatnika"));
            EXPECT_EQ(h.TitleLabel->text(), QStringLiteral("NIP 5260250274 NRB ") + TWalidator::NRB::ToFormatted(first));
            h.DBGrid->Init();
            // The fetch stored the account as listed twice, the check once: newest first.
            ASSERT_EQ(h.DBGrid->Model()->rowCount(), 3);
            EXPECT_EQ(h.DBGrid->Model()->Value(0, QStringLiteral("StatusOpis")).toString(), QStringLiteral("Jest na liście"));
            h.CloseButton->click();
        });
        history->trigger();
        EXPECT_TRUE(listed);
        f.BOK->click();
    });
    EXPECT_EQ(Accounts(), 2);
    // One question per fetch and one for the check.
    EXPECT_EQ(Server.Requests().size(), 3);
}

TEST_F(CompanyWhiteListTest, TheAccountFormChecksItsNumberOnTheOwnersList)
{
    const QString number = whiteListAccount("109010140000071219812874");
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_FIRMY, NUMER_RACHUNKU, LK, NRB, AKTYWNY, SYM_WALUTY) values "
                             "(:id, :numer, :lk, 1, 1, 'PLN')"),
              {{QStringLiteral("id"), Id}, {QStringLiteral("numer"), number.mid(2)}, {QStringLiteral("lk"), number.left(2)}});
    const struct
    {
        const char* answer;
        int picture;
        const char* sentence;
    } cases[] = {
        {"TAK", 2, " podmiotu o numerze NIP 5260250274 jest na liście na dzień "},
        {"NIE", 1, " podmiotu o numerze NIP 5260250274 nie jest na liście na dzień "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Server.AnswerJson("GET", "/api/check/nip/5260250274/bank-account/" + number.toLatin1(), 200,
                          whitelisttest::AccountAnswer(c.answer));
        CompanyData([&](TFFirma& f, TFirmaWPVAT&) {
            Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
                auto* icon = form.findChild<TRachunekBankowyIkona*>();
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->Nip(), kCompanyNip);
                EXPECT_EQ(icon->AccountNumber(), number);
                EXPECT_EQ(icon->Picture(), 0);
                icon->CheckButton->click();
                EXPECT_EQ(icon->Picture(), c.picture);
                EXPECT_EQ(icon->TooltipText(), QStringLiteral("Konto bankowe o numerze ") +
                                                    TWalidator::NRB::ToFormatted(number) + QString::fromUtf8(c.sentence) +
                                                    QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                                                    QLatin1Char('.'));
                // Another number is not verified until it is checked.
                form.ERach2->setText(form.ERach2->text().left(15) + QStringLiteral("1"));
                EXPECT_TRUE(icon->Stale());
                form.ResetTouched();
                form.BAnuluj->click();
            });
            f.frRachunki->BUpdate->click();
            Cancel(f);
        });
    }
}

TEST_F(CompanyWhiteListTest, ABatchOfNipsIsOneQuestionWithEachAnswerStored)
{
    Server.AnswerJson("GET", "/api/search/nips/5260250274,7740001454,1234563218", 200,
                      R"({"result":{"subjects":[{"nip":"7740001454","statusVat":"Zwolniony"},)"
                      R"({"nip":"5260250274","statusVat":"Czynny"}],"requestId":"Batch-1"}})");
    TVelmoWPVAT bridge(&Db(), false);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(bridge.ActiveVatPayerStatuses({QStringLiteral("526-025-02-74"), QStringLiteral("7740001454"),
                                             QStringLiteral("1234563218")},
                                            true, today),
              (QList<int>{1, 0, 254}));
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(Server.Requests()[0].Target,
              "/api/search/nips/5260250274,7740001454,1234563218?date=" + today.toString(Qt::ISODate).toLatin1());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WPVAT_WERYFIKACJA where REQUEST_ID = 'Batch-1' and "
                                         "ZSYNCHRONIZOWANA = 0"))
                  .toInt(),
              3);
    bridge.Synchronize(true);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WPVAT_WERYFIKACJA where ZSYNCHRONIZOWANA = 0")).toInt(), 0);

    // More than the register takes in one question is refused before asking.
    QStringList many;
    for (int i = 0; i <= TVelmoWPVAT::MaxBatch; ++i)
        many << kCompanyNip;
    EXPECT_THROW(bridge.ActiveVatPayerStatuses(many, false, today), Exception);
    EXPECT_EQ(Server.Requests().size(), 1);
}

// A check is carried into the contractors' statuses once: a run stopped half-way leaves it
// pending as a whole, and the next run counts it once.
TEST_F(CompanyWhiteListTest, ACheckIsCarriedIntoTheContractorsStatusesOnceEvenAfterARunStoppedHalfWay)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, NIPL) values (77, :id, "
                             "'Kontrahent', '526-025-02-74', '5260250274')"),
              {{QStringLiteral("id"), Id}});
    Db().Exec(QStringLiteral("insert into WPVAT_WERYFIKACJA (RODZAJ, NIP, NUMER, NA_DZIEN, STATUS, CZAS_ZAPYTANIA, "
                             "ZSYNCHRONIZOWANA) values (0, '5260250274', '', '2026-01-02', 1, '2026-01-02 10:00:00', 0)"));
    const auto statuses = [this] {
        return Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT_WERYFIKACJA where ID_KONTRAHENTA = 77 and "
                                          "RODZAJ = 2"))
            .toInt();
    };
    TVelmoWPVAT bridge(&Db(), false);
    // The mark that the check was carried cannot be written: the run stops after the status.
    RefuseWrites(Db(), QStringLiteral("WPVAT_WERYFIKACJA"), QStringLiteral("update"));
    EXPECT_THROW(bridge.Synchronize(false), Exception);
    EXPECT_EQ(statuses(), 0);
    EXPECT_FALSE(Db().InTransaction());
    Db().Exec(TestsRunOnServer() ? QStringLiteral("drop trigger odmowa_update_WPVAT_WERYFIKACJA on WPVAT_WERYFIKACJA")
                                 : QStringLiteral("drop trigger odmowa_update_WPVAT_WERYFIKACJA"));
    bridge.Synchronize(false);
    bridge.Synchronize(false);
    EXPECT_EQ(statuses(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WPVAT_WERYFIKACJA where ZSYNCHRONIZOWANA = 0")).toInt(), 0);
}

TEST_F(CompanyWhiteListTest, TheHistoryTakesTheNumbersAsValuesAndKnowsTwoKinds)
{
    Db().Exec(QStringLiteral("insert into WPVAT_WERYFIKACJA (RODZAJ, NIP, NUMER, NA_DZIEN, STATUS, CZAS_ZAPYTANIA) values "
                             "(0, 'x''1', '', '2026-01-02', 1, '2026-01-02 10:00:00'), "
                             "(1, '5260250274', '1', '2026-01-02', 0, '2026-01-02 10:00:00')"));
    const struct
    {
        int kind;
        const char* nip;
        const char* account;
        int rows;
    } cases[] = {
        {0, "x'1", "", 1},
        {0, "x' or '1'='1", "", 0},
        {1, "5260250274", "1", 1},
        // The account checked for another NIP is not this one's.
        {1, "7740001454", "1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nip);
        TFHistoriaWeryfikacjiPodatnika h(nullptr, QString::fromLatin1(c.account), QString::fromLatin1(c.nip), c.kind);
        h.DBGrid->Init();
        EXPECT_EQ(h.DBGrid->Model()->rowCount(), c.rows);
    }
    EXPECT_THROW(TFHistoriaWeryfikacjiPodatnika(nullptr, QString(), kCompanyNip, 2), Exception);
}

} // namespace
