// The tax-identity checks as a user meets them: the company form's fetch from the REGON register
// (names, NIP, REGON, the seat address, the questions, the failures of the service), and the
// contractor form's fetch, VIES check and printout, KSeF and VAT-group controls, with the
// statuses the save stores.
#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/taxidentity/KontrahentTozsamosc.h"
#include "dormo/taxidentity/StatusVATKontrahentow.h"
#include "dormo/taxidentity/DaneGUS.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "dormo/taxidentity/UslugiRejestrow.h"
#include "dormo/taxidentity/WyborJednostkiGUS.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "dormo/whitelist/WhiteListServer.h"
#include "platform/base/Walidator.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/FreshDatabase.h"
#include "support/Keyboard.h"
#include "support/RegonTestServer.h"
#include "support/SignedInCompany.h"
#include "support/ViesTestServer.h"

namespace {

const QString kTaxNip = QStringLiteral("1234563218");

class TaxIdentityTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterTaxIdentity();
        // The companies' tests work from the empty context; the contractors' enter a company.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        ASSERT_TRUE(Regon.Start());
        ASSERT_TRUE(Vies.Start());
        ASSERT_TRUE(WhiteList.Start());
        whitelisttest::UseServer(WhiteList);
        TUslugiRejestrow::UstawAdresGUS(Regon.Url().toString());
        TUslugiRejestrow::UstawAdresVIES(Vies.Url().toString());
        TUslugiRejestrow::ZapiszKluczGUS(Regon.Klucz);
        TWyszukiwarkaGUS::CzasOdpowiedziMs = 5000;
        TWyszukiwarkaGUS::KluczWprowadzony.clear();
        Regon.Jednostki.insert(kTaxNip, {TRegonTestServer::Jednostka(kTaxNip, QStringLiteral("Kowalski i O'Brien sp. j."))});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        TKontrahentTozsamosc::Dzisiaj = [] { return QDate::currentDate(); };
        TWyszukiwarkaGUS::CzasOdpowiedziMs = TRegonClient::DomyslnyCzasMs;
        SignedInCompany::TearDown();
    }

    int MakeCompany()
    {
        TDaneNowejFirmy d;
        d.Rok = QDate::currentDate().year();
        d.FirmaNazwa = QStringLiteral("Stara");
        d.FirmaNazwaPelna = QStringLiteral("Stara nazwa sp. z o.o.");
        d.FirmaNIP = QStringLiteral("5260250274");
        d.FirmaKodPocztowy = QStringLiteral("00-950");
        d.FirmaMiejscowosc = QStringLiteral("Warszawa");
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Nowak");
        d.UdzialowiecPESEL = QStringLiteral("44051401458");
        d.UdzialowiecKodPocztowy = QStringLiteral("00-950");
        d.UdzialowiecMiejscowosc = QStringLiteral("Warszawa");
        const int id = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (TypObiektu, IDObiektu, IDUzytkownika) values (3, :id, 1000001)"),
                  {{QStringLiteral("id"), id}});
        return id;
    }

    // Opens the company in its form through the record operation of the list's "Popraw"; the
    // step ends the form (OK or cancel).
    void EditCompany(int id, std::function<void(TFFirma&)> step)
    {
        Ui->QueueForm<TFFirma>(std::move(step));
        DataM->UpdateRecordById(3, QString::number(id));
    }

    static QPushButton* GusButton(QWidget& form)
    {
        auto* button = form.findChild<QPushButton*>(QStringLiteral("wfPobierzDaneZGUS"));
        EXPECT_NE(button, nullptr);
        return button;
    }

    int Count(const QString& sql, int id) { return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toInt(); }

    // The contractors list of a company entered for it, opened from the main window.
    TFKontrahentB* OpenContractors()
    {
        Current = SignedInCompany::MakeCompany(QStringLiteral("Pierwsza"));
        EnterCompany(Current.Company);
        Month(2024, 4);
        RunCommand(QStringLiteral("mKontrahenci"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w)) return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }

    // Adds a contractor through the list's "Dodaj": the step works on the form and leaves it
    // ready to save (OK is pressed afterwards); returns the saved id.
    int AddContractor(TFKontrahentB& list, std::function<void(TFKontrahent&, TKontrahentTozsamosc&)> step)
    {
        Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
            TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(&form);
            ASSERT_NE(checks, nullptr);
            step(form, *checks);
            form.COdbiorca->setChecked(true);
            form.BOK->click();
        });
        list.BInsert->click();
        return list.LastEditResult.toInt();
    }

public:
    TRegonTestServer Regon;
    TViesTestServer Vies;
    TLocalHttpServer WhiteList;
};

QString taxAccount(const char* rest24)
{
    const QString rest = QString::fromLatin1(rest24);
    return TWalidator::NRB::CheckDigits(rest) + rest;
}

TEST_F(TaxIdentityTest, CompanyFetchFillsTheIdentityAndWritesOneSeatAddressOfToday)
{
    const int id = MakeCompany();
    const int seatsBefore = Count(QStringLiteral("select count(*) from ADRESY_FIRMY where ID_FIRMY = :id and TYP_ADRESU = 'S'"), id);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EditCompany(id, [&](TFFirma& form) {
            form.ENip->setText(QStringLiteral("123-456-32-18"));
            Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO); // no white-list fetch
            GusButton(form)->click();
            EXPECT_EQ(form.ENip->text(), kTaxNip);
            EXPECT_EQ(form.ERegon->text(), QStringLiteral("123456785"));
            EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
            // The name is kept as the register gives it, apostrophe and all.
            EXPECT_EQ(form.ENazwaPelna->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
            EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Czy pobrać status czynnego podatnika")));
            form.BOK->click();
        });
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("Kowalski i O'Brien sp. j."));
    // Two fetches on one day: one seat address dated today beside the wizard's.
    const auto seat = Db().Query(QStringLiteral("select ULICA, NR_DOMU, NR_LOKALU, MIEJSCOWOSC, KOD_POCZTOWY, WOJEWODZTWO "
                                                "from ADRESY_FIRMY where ID_FIRMY = :id and TYP_ADRESU = 'S' "
                                                "order by KP_DATA_OD desc"),
                                 {{QStringLiteral("id"), id}});
    ASSERT_TRUE(seat && !seat->AtEnd());
    EXPECT_EQ(seat->Value(0).toString(), QStringLiteral("ul. Długa"));
    EXPECT_EQ(seat->Value(1).toString(), QStringLiteral("5"));
    EXPECT_EQ(seat->Value(2).toString(), QStringLiteral("3"));
    EXPECT_EQ(seat->Value(3).toString(), QStringLiteral("Warszawa"));
    EXPECT_EQ(seat->Value(4).toString(), QStringLiteral("00-001"));
    EXPECT_EQ(seat->Value(5).toString(), QStringLiteral("mazowieckie"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADRESY_FIRMY where ID_FIRMY = :id and TYP_ADRESU = 'S'"), id),
              seatsBefore + 1);
}

// The buttons that fetch the company's identity stand beside the NIP and under the REGON: Tab
// reaches them there, not after the page's last field.
TEST_F(TaxIdentityTest, TabReachesTheFetchButtonsWhereTheyStand)
{
    const int id = MakeCompany();
    EditCompany(id, [](TFFirma& form) {
        ActivateForKeys(&form);
        form.ENip->setFocus();
        EXPECT_EQ(Names(TabWalk(&form)).mid(0, 5),
                  (QStringList{QStringLiteral("CheckButton"), QStringLiteral("PobierzZWPVATButton"),
                               QStringLiteral("ERegon"), QStringLiteral("wfPobierzDaneZGUS"), QStringLiteral("EEORI")}));
        form.ResetTouched();
        form.BAnuluj->click();
    });
}

TEST_F(TaxIdentityTest, CompanyFetchOfAStruckOffUnitAsksAndWithoutAStreetWritesNoAddress)
{
    const int id = MakeCompany();
    const QString seats = QStringLiteral("select count(*) from ADRESY_FIRMY where ID_FIRMY = :id");
    const int addressesBefore = Count(seats, id);
    TJednostkaGUS struck = TRegonTestServer::Jednostka(kTaxNip, QStringLiteral("Zamknięta"));
    struck.DataZakonczeniaDzialalnosci = QStringLiteral("2022-12-31");
    struck.Ulica.clear();
    struck.NrNieruchomosci.clear();
    struck.NrLokalu.clear();
    Regon.Jednostki.insert(kTaxNip, {struck});
    EditCompany(id, [&](TFFirma& form) {
        form.ENip->setText(kTaxNip);
        // "Nie": nothing changes.
        Ui->QueueAnswer(QStringLiteral("W bazie GUS podmiot o podanym NIP widnieje jako wykreślony"), IDNO);
        GusButton(form)->click();
        EXPECT_TRUE(Ui->Messages().last().contains(
            QStringLiteral("W bazie GUS podmiot o podanym NIP widnieje jako wykreślony z datą 2022-12-31.\nCzy pobrać "
                           "dane mimo to?")));
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Stara"));
        EXPECT_TRUE(form.ERegon->text().isEmpty());
        // "Tak": the names come, no address is written without a street.
        Ui->QueueAnswer(QStringLiteral("W bazie GUS podmiot o podanym NIP widnieje jako wykreślony"), IDYES);
        Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO);
        GusButton(form)->click();
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Zamknięta"));
        EXPECT_EQ(form.ERegon->text(), QStringLiteral("123456785"));
        form.BOK->click();
    });
    EXPECT_EQ(Count(seats, id), addressesBefore);
}

TEST_F(TaxIdentityTest, CompanyFetchFailuresAreToldAndChangeNothing)
{
    const int id = MakeCompany();
    struct Case
    {
        const char* name;
        std::function<void(TaxIdentityTest&)> setUp;
        QString message;
    };
    const Case cases[] = {
        {"refused key", [](TaxIdentityTest& t) { TUslugiRejestrow::ZapiszKluczGUS(QStringLiteral("inny-klucz")); (void)t; },
         QStringLiteral("Usługa REGON (GUS) odmówiła zalogowania")},
        {"fault", [](TaxIdentityTest& t) { t.Regon.BladWyszukiwania = QStringLiteral("Usługa chwilowo niedostępna."); },
         QStringLiteral("Usługa REGON (GUS) zgłosiła błąd: Usługa chwilowo niedostępna.")},
        {"no answer in time",
         [](TaxIdentityTest& t) {
             t.Regon.Opoznienie = TLocalHttpServer::THold::PastTimeLimit;
             TWyszukiwarkaGUS::CzasOdpowiedziMs = 200;
         },
         QStringLiteral("Usługa REGON (GUS) nie odpowiedziała w wyznaczonym czasie.")},
        {"nothing found", [](TaxIdentityTest& t) { t.Regon.Jednostki.clear(); },
         QStringLiteral("W bazie GUS nie znaleziono podmiotu o numerze NIP 1234563218.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUslugiRejestrow::ZapiszKluczGUS(Regon.Klucz);
        Regon.BladWyszukiwania.clear();
        Regon.Opoznienie = TLocalHttpServer::THold::No;
        TWyszukiwarkaGUS::CzasOdpowiedziMs = 5000;
        Regon.Jednostki.insert(kTaxNip, {TRegonTestServer::Jednostka(kTaxNip, QStringLiteral("Nowa"))});
        c.setUp(*this);
        EditCompany(id, [&](TFFirma& form) {
            form.ENip->setText(kTaxNip);
            Ui->ExpectMessage(c.message);
            GusButton(form)->click();
            EXPECT_EQ(Ui->Requests().last().caption, QStringLiteral("Błąd"));
            EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Stara"));
            EXPECT_TRUE(form.ERegon->text().isEmpty());
            form.ResetTouched();
            form.BAnuluj->click();
        });
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("Stara"));
}

TEST_F(TaxIdentityTest, WithoutAKeyTheFetchAsksForOneAndKeepsItSealed)
{
    const int id = MakeCompany();
    TUslugiRejestrow::ZapiszKluczGUS(QString());
    EditCompany(id, [&](TFFirma& form) {
        form.ENip->setText(kTaxNip);
        // Declined: nothing asked further, nothing changed.
        Ui->QueueAnswer(QStringLiteral("Nie ustawiono klucza użytkownika usługi REGON (GUS), bez"), IDNO);
        GusButton(form)->click();
        EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Nie ustawiono klucza użytkownika usługi REGON")));
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Stara"));
        EXPECT_TRUE(Regon.Wywolania.isEmpty());
        // Entered: stored and used.
        Ui->QueueAnswer(QStringLiteral("Nie ustawiono klucza użytkownika usługi REGON (GUS), bez"), IDYES);
        Ui->QueueForm<TFPoleGUS>([this](TFPoleGUS& key) {
            EXPECT_EQ(key.EWartosc->echoMode(), QLineEdit::Password);
            key.EWartosc->setText(Regon.Klucz);
            key.BOK->click();
        });
        Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO);
        GusButton(form)->click();
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
        form.BOK->click();
    });
    EXPECT_EQ(TUslugiRejestrow::KluczGUS(), Regon.Klucz);
    const QString stored = Db().Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :n"),
                                       {{QStringLiteral("n"), TUslugiRejestrow::OpcjaKluczGUS}})
                               .toString();
    EXPECT_FALSE(stored.contains(Regon.Klucz));
}

TEST_F(TaxIdentityTest, SeveralUnitsAreChosenFromAndAWrongNipIsCorrectedInTheSearch)
{
    const int id = MakeCompany();
    Regon.Jednostki[kTaxNip].append(TRegonTestServer::Jednostka(kTaxNip, QStringLiteral("Oddział w Łodzi"),
                                                                QStringLiteral("12345678500010")));
    EditCompany(id, [&](TFFirma& form) {
        form.ENip->setText(QStringLiteral("123"));
        Ui->QueueForm<TFPoleGUS>([](TFPoleGUS& search) {
            EXPECT_EQ(search.EWartosc->text(), QStringLiteral("123"));
            search.EWartosc->setText(kTaxNip);
            search.BOK->click();
        });
        Ui->QueueForm<TFWyborJednostkiGUS>([](TFWyborJednostkiGUS& choice) {
            ASSERT_EQ(choice.tbJednostki->rowCount(), 2);
            EXPECT_EQ(choice.tbJednostki->item(1, 1)->text(), QStringLiteral("Oddział w Łodzi"));
            choice.tbJednostki->selectRow(1);
            choice.BWybierz->click();
        });
        Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO);
        GusButton(form)->click();
        EXPECT_EQ(form.ERegon->text(), QStringLiteral("12345678500010"));
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Oddział w Łodzi"));
        // Cancelling the choice leaves the form as it was and says nothing.
        form.ERegon->clear();
        Ui->QueueForm<TFWyborJednostkiGUS>([](TFWyborJednostkiGUS& choice) { choice.BAnuluj->click(); });
        GusButton(form)->click();
        EXPECT_TRUE(form.ERegon->text().isEmpty());
        form.ResetTouched();
        form.BAnuluj->click();
    });
}

TEST_F(TaxIdentityTest, ANipHandedOverByTheWizardIsFetchedWhenTheNewCompanyOpens)
{
    MakeCompany();
    int added = 0;
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        Ui->QueueForm<TFKreatorFirmy>([](TFKreatorFirmy& k) {
            k.TrybBezKreatora->setChecked(true);
            k.edNIP->setText(kTaxNip);
            for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
                k.Dalej->trigger();
            k.Zakoncz->trigger();
        });
        Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO); // the white-list question after the fetch
        Ui->QueueForm<TFFirma>([&](TFFirma& f) {
            added = f.GetObjectID();
            EXPECT_EQ(f.ENazwaKrotka->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
            EXPECT_EQ(f.ERegon->text(), QStringLiteral("123456785"));
            f.ResetTouched();
            f.BAnuluj->click();
        });
        list.BInsert->click();
        list.BClose->click();
    });
    RunCommand(QStringLiteral("mWyborFirmy"));
    EXPECT_GT(added, 0);
    EXPECT_EQ(Regon.SzukaneNipy, QStringList{kTaxNip});
    // Cancelled: the seat address written by the fetch went with the new company.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADRESY_FIRMY where ID_FIRMY = :id"), added), 0);
}

TEST_F(TaxIdentityTest, ContractorFetchOnAnEmptyFormAsksNothingAndTheSaveStoresTheFetch)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    const int id = AddContractor(*list, [&](TFKontrahent& form, TKontrahentTozsamosc& checks) {
        // Only "ul. " and no voivodeship: nothing to overwrite, so no question before the fetch.
        EXPECT_EQ(form.EUlicaLokal->text(), QStringLiteral("ul. "));
        form.ENip->setText(kTaxNip);
        Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO); // the white-list question
        checks.wfPobierzDaneZGUS->click();
        EXPECT_EQ(Ui->Messages().size(), 1);
        EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Czy pobrać status czynnego podatnika")));
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
        EXPECT_EQ(form.ENazwaPelna->toPlainText(), QStringLiteral("Kowalski i O'Brien sp. j."));
        EXPECT_EQ(form.ERegon->text(), QStringLiteral("123456785"));
        EXPECT_EQ(form.EWojewodztwo->currentText(), QStringLiteral("mazowieckie"));
        EXPECT_EQ(form.EUlicaLokal->text(), QStringLiteral("ul. Długa 5/3"));
        EXPECT_EQ(form.EMiasto->text(), QStringLiteral("Warszawa"));
        EXPECT_EQ(form.EKodPocztowy->text(), QStringLiteral("00-001"));
        EXPECT_TRUE(checks.PobranoZGUS);
        // Now the form holds data: the fetch asks first, and "Nie" leaves everything.
        form.ENazwaKrotka->setText(QStringLiteral("Własna nazwa"));
        Ui->QueueAnswer(QStringLiteral("Na formularzu istnieją już dane o kontrahencie!"), IDNO);
        checks.wfPobierzDaneZGUS->click();
        EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Na formularzu istnieją już dane o kontrahencie!")));
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Własna nazwa"));
        EXPECT_EQ(Regon.SzukaneNipy.size(), 1);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("Kowalski i O'Brien sp. j."));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select DataStatusuGUS from KP_V_KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              TDataCzas::SQLToClarionDate(TDateTime(QDate::currentDate())));
}

TEST_F(TaxIdentityTest, AContractorAddedForARegisterFetchFetchesWhenItsFormOpens)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    WymianaKontrahenta.PobierzZGUS = true;
    // The form opens without a NIP: the search asks for one.
    Ui->QueueForm<TFPoleGUS>([](TFPoleGUS& search) {
        search.EWartosc->setText(kTaxNip);
        search.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDNO); // the white-list question
    const int id = AddContractor(*list, [&](TFKontrahent& form, TKontrahentTozsamosc& checks) {
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
        EXPECT_TRUE(checks.PobranoZGUS);
    });
    EXPECT_GT(id, 0);
    EXPECT_FALSE(WymianaKontrahenta.PobierzZGUS);
    EXPECT_EQ(Regon.SzukaneNipy, QStringList{kTaxNip});
}

TEST_F(TaxIdentityTest, ViesCheckNeedsAnEuCountryAndItsAnswerIsStoredWithTheSave)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    Vies.Aktywne = {QStringLiteral("DE123456789")};
    const int id = AddContractor(*list, [&](TFKontrahent& form, TKontrahentTozsamosc& checks) {
        form.ENazwaKrotka->setText(QStringLiteral("Niemiecki"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Niemiecki GmbH"));
        // No NIP.
        form.CKontrahent_UE->click();
        Ui->ExpectMessage(QStringLiteral("który nie ma podanego numeru identyfikacji podatkowej."));
        checks.btSprawdzCzyUE->click();
        form.ENip->setText(QStringLiteral("DE123456789"));
        // No country symbol, then one outside the EU: each opens the country chooser.
        struct Case
        {
            QString symbol;
            QString message;
        };
        const Case cases[] = {{QString(), QStringLiteral("Symbol kraju nie może być pusty.")},
                              {QStringLiteral("US"), QStringLiteral("Kraju o symbolu US nie jest krajem Unii Europejskiej.")}};
        for (const Case& c : cases) {
            form.SymKraju = c.symbol;
            form.CKontrahent_UEClick();
            bool chooser = false;
            Ui->QueueForm<TFKrajB>([&](TFKrajB& countries) {
                chooser = true;
                countries.reject();
            });
            Ui->ExpectMessage(c.message);
            checks.btSprawdzCzyUE->click();
            EXPECT_TRUE(chooser) << c.message.toStdString();
            EXPECT_FALSE(checks.SprawdzonoVIES);
        }
        EXPECT_TRUE(Vies.Pytania.isEmpty());
        // The service's failure: told, the flags stay.
        form.SymKraju = QStringLiteral("DE");
        form.CKontrahent_UEClick();
        Vies.Blad = QStringLiteral("MS_UNAVAILABLE");
        Ui->ExpectMessage(QStringLiteral("Błąd sprawdzania kontrahenta w bazie kontrahentów unijnych\nUsługa VIES "
                                         "zgłosiła błąd: usługa państwa członkowskiego jest chwilowo niedostępna "
                                         "(MS_UNAVAILABLE)"));
        checks.btSprawdzCzyUE->click();
        // A failure reads as an error, not as information.
        ASSERT_FALSE(Ui->Requests().isEmpty());
        EXPECT_EQ(Ui->Requests().last().caption, QStringLiteral("Błąd"));
        EXPECT_EQ(IconOf(Ui->Requests().last().flags), UiIcon::Error);
        EXPECT_FALSE(checks.SprawdzonoVIES);
        EXPECT_EQ(form.lbDataWeryfikacjiUE->text(), QStringLiteral("(brak danych)"));
        // An active number: the date of the answer, the box, the flags.
        Vies.Blad.clear();
        Ui->ExpectMessage(QStringLiteral("Ten kontrahent jest aktywnym podatnikiem VAT UE"));
        checks.btSprawdzCzyUE->click();
        EXPECT_EQ(Vies.Pytania.last(), QStringLiteral("DE:123456789"));
        EXPECT_TRUE(checks.SprawdzonoVIES);
        EXPECT_EQ(checks.StatusVIES, 1);
        EXPECT_EQ(form.DataWeryfikacjiUE, Vies.DataZadania);
        EXPECT_EQ(form.lbDataWeryfikacjiUE->text(),
                  Vies.DataZadania.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        EXPECT_TRUE(form.CKontrahent_UE->isChecked());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WartoscStatusuVIES from KP_V_KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              1);
    EXPECT_FALSE(Db().Scalar(QStringLiteral("select KP_DataWeryfUE from KONTRAHENT where ID_KONTRAHENTA = :id"),
                             {{QStringLiteral("id"), id}})
                     .isNull());
}

TEST_F(TaxIdentityTest, ANegativeViesAnswerUnticksTheEuMarkAndThePrintoutHasNoAnswer)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    const int id = AddContractor(*list, [&](TFKontrahent& form, TKontrahentTozsamosc& checks) {
        form.ENazwaKrotka->setText(QStringLiteral("Francuski"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Francuski SARL"));
        form.ENip->setText(QStringLiteral("FR12345678901"));
        form.SymKraju = QStringLiteral("FR");
        form.CKontrahent_UE->click();
        form.lbDataWeryfikacjiUE->setText(QStringLiteral("2024-01-02 03:04:05"));
        Ui->ExpectMessage(QStringLiteral("Ten kontrahent nie jest aktywnym podatnikiem VAT UE"));
        checks.btSprawdzCzyUE->click();
        EXPECT_FALSE(form.CKontrahent_UE->isChecked());
        EXPECT_FALSE(form.DataWeryfikacjiUE.isValid());
        EXPECT_EQ(form.lbDataWeryfikacjiUE->text(), QStringLiteral("2024-01-02 03:04:05"));
        EXPECT_TRUE(checks.SprawdzonoVIES);
        EXPECT_EQ(checks.StatusVIES, 0);
        EXPECT_FALSE(checks.btDrukujOdpowiedzVIES->isEnabled());
        // Ticked again, the printout has no answer to print.
        form.CKontrahent_UE->click();
        QString printed;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            printed = results.Memo->toPlainText();
            EXPECT_EQ(results.windowTitle(), QStringLiteral("Odpowiedź systemu wymiany informacji o VAT (VIES) na "
                                                            "pytanie o potwierdzenie aktywności numeru VAT"));
            results.done(1);
        });
        checks.btDrukujOdpowiedzVIES->click();
        EXPECT_TRUE(printed.contains(QStringLiteral("Numer VAT\t\t:\tFRFR12345678901"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Data pytania\t\t:\t2024-01-02 03:04:05")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Odpowiedź\t\t:\t(brak danych)")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Nazwa\t\t\t:\tFrancuski SARL")));
        EXPECT_TRUE(printed.endsWith(QString(99, u'-')));
        form.CKontrahent_UE->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WartoscStatusuVIES from KP_V_KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KontrahentUE from KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
}

TEST_F(TaxIdentityTest, KsefIdentifierFollowsTheNipFromJuly2024ForPolandAndTakesOnlyItsCharacters)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QDate today;
        QString symbol;
        QString nip;
        QString ksef;
    };
    const Case cases[] = {
        {QDate(2024, 7, 1), QStringLiteral("PL"), kTaxNip, kTaxNip},
        {QDate(2024, 6, 30), QStringLiteral("PL"), kTaxNip, QString()},
        {QDate(2024, 7, 1), QStringLiteral("DE"), kTaxNip, QString()},
        {QDate(2024, 7, 1), QStringLiteral("PL"), QStringLiteral("123-456-32-18"), QString()},
    };
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        for (const Case& c : cases) {
            TKontrahentTozsamosc::Dzisiaj = [&c] { return c.today; };
            form.EKSeFNIP->clear();
            form.ENip->clear();
            form.SymKraju = c.symbol;
            form.CKontrahent_UE->setChecked(true);
            form.CKontrahent_UEClick();
            form.ENip->setText(c.nip);
            EXPECT_EQ(form.EKSeFNIP->text(), c.ksef) << c.today.toString().toStdString() << c.symbol.toStdString();
        }
        // The number part takes digits and its few signs; a letter is dropped.
        form.EKSeFNr->clear();
        for (const QChar ch : QStringLiteral("1-.a%B9")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(form.EKSeFNr, &press);
        }
        EXPECT_EQ(form.EKSeFNr->text(), QStringLiteral("1-.%9"));
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

TEST_F(TaxIdentityTest, AfterTheCompanyFetchTheWhiteListGivesTheStatusAndTheAccounts)
{
    const int id = MakeCompany();
    const QString first = taxAccount("109010140000071219812874");
    const QString second = taxAccount("114020040000300201355387");
    WhiteList.AnswerJson("GET", "/api/search/nip/1234563218", 200,
                         whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Wykazowa"),
                                                QStringLiteral("ul. Krótka 1, 00-002 Warszawa"), {first, second},
                                                QStringLiteral("Req-1"), kTaxNip));
    EditCompany(id, [&](TFFirma& form) {
        form.ENip->setText(kTaxNip);
        form.CPlatnikVAT->setChecked(false);
        Ui->QueueAnswer(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych"), IDYES);
        Ui->ExpectMessage(QStringLiteral("Dodano 2 nowe numery rachunków bankowych."));
        GusButton(form)->click();
        // The register's name stays: only the status and the accounts were asked of the white list.
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Kowalski i O'Brien sp. j."));
        EXPECT_TRUE(form.CPlatnikVAT->isChecked());
        EXPECT_EQ(form.frRachunki->DBGrid->Model()->rowCount(), 2);
        form.BOK->click();
    });
    EXPECT_EQ(WhiteList.Requests().size(), 1);
}

TEST_F(TaxIdentityTest, ContractorWhiteListFetchTakesStatusDataAndAccountsOnce)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    const QString account = taxAccount("109010140000071219812874");
    const auto answer = [&](const char* status) {
        WhiteList.AnswerJson("GET", "/api/search/nip/1234563218", 200,
                             whitelisttest::Subject(QString::fromUtf8(status), QStringLiteral("Wykazowa sp. z o.o."),
                                                    QStringLiteral("ul. Krótka 1, 00-002 Kraków"), {account},
                                                    QStringLiteral("Req-2"), kTaxNip));
    };
    answer("Czynny");
    const int id = AddContractor(*list, [&](TFKontrahent& form, TKontrahentTozsamosc& checks) {
        form.ENip->setText(kTaxNip);
        // An empty form: all three parts, no question.
        checks.PobierzZWPVATButton->click();
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Wykazowa sp. z o.o."));
        EXPECT_EQ(form.EUlicaLokal->text(), QStringLiteral("ul. Krótka 1"));
        EXPECT_EQ(form.EMiasto->text(), QStringLiteral("Kraków"));
        EXPECT_EQ(form.EKodPocztowy->text(), QStringLiteral("00-002"));
        EXPECT_TRUE(form.cbKP_PlatnikVAT->isChecked());
        EXPECT_TRUE(form.CPlatnikVAT->isChecked());
        EXPECT_EQ(form.frRachunki->DBGrid->Model()->rowCount(), 1);
        // The form holds data now: "Tak" takes only the status and the accounts; an exempt payer
        // unticks "Czynny podatnik VAT" only, and the known account is not added again.
        answer("Zwolniony");
        form.ENazwaKrotka->setText(QStringLiteral("Moja nazwa"));
        Ui->QueueAnswer(QStringLiteral("Na formularzu istnieją już dane o kontrahencie!"), IDNO); // not to overwrite the form
        Ui->QueueAnswer(QStringLiteral("Czy pobrać tylko status czynnego podatnika i listę kont"), IDYES);
        checks.PobierzZWPVATButton->click();
        EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Czy pobrać tylko status czynnego podatnika")));
        EXPECT_EQ(form.PageControl->currentWidget(), form.TabKonta);
        EXPECT_EQ(form.ENazwaKrotka->text(), QStringLiteral("Moja nazwa"));
        EXPECT_FALSE(form.cbKP_PlatnikVAT->isChecked());
        EXPECT_TRUE(form.CPlatnikVAT->isChecked());
        EXPECT_EQ(form.frRachunki->DBGrid->Model()->rowCount(), 1);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_PLATNIK_VAT from KONTRAHENT where ID_KONTRAHENTA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
}

TEST_F(TaxIdentityTest, TheMarkedContractorsAreCheckedInBatchesAndAFailureStopsTheRun)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    // Four contractors, the last not subject to NIP registration; one with a NIP that fails its check.
    const QStringList nips{QStringLiteral("5260250274"), QStringLiteral("7740001454"), kTaxNip,
                           QStringLiteral("1234567890")};
    QStringList ids;
    for (int i = 0; i < nips.size(); ++i) {
        const int id = 100 + i;
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "PLATNIK_VAT, ODBIORCA) values (:id, 1, :n, :n, :nip, :nip, :platnik, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("n"), QStringLiteral("K%1").arg(i)},
                   {QStringLiteral("nip"), nips.at(i)},
                   {QStringLiteral("platnik"), i == 3 ? 0 : 1}});
        ids << QString::number(id);
    }
    WhiteList.AnswerJson("GET", "/api/search/nips/5260250274,7740001454,1234563218", 200,
                         R"({"result":{"subjects":[{"nip":"7740001454","statusVat":"Zwolniony"},)"
                         R"({"nip":"5260250274","statusVat":"Czynny"}],"requestId":"Batch-1"}})");
    list->RefreshBrowser();
    list->DBGrid->SetMarkedKeys(ids);
    // "Nie" to marking the fourth, "Tak" to the long run: three checked in one question.
    Ui->QueueAnswer(QStringLiteral("Wśród zaznaczonych kontrahentów znajdują się tacy, którzy"), IDNO);
    Ui->QueueAnswer(QStringLiteral("Operacja weryfikacji statusu VAT kontrahentów może być"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Weryfikacja kontrahentów zakończona pomyślnie."));
    list->btStatusVAT->click();
    ASSERT_EQ(WhiteList.Requests().size(), 1);
    const auto status = [&](int id) {
        return Db().Scalar(QStringLiteral("select WartoscStatusuVAT from KP_V_KONTRAHENT where ID_KONTRAHENTA = :id"),
                           {{QStringLiteral("id"), id}});
    };
    EXPECT_EQ(status(100).toInt(), 1);
    EXPECT_EQ(status(101).toInt(), 2);
    EXPECT_TRUE(status(103).isNull());
    // The list shows the new statuses.
    const int shown = list->DBGrid->Model()->rowCount();
    bool found = false;
    for (int row = 0; row < shown; ++row)
        if (list->DBGrid->Model()->Key(row).toInt() == 100) {
            found = true;
            EXPECT_EQ(list->DBGrid->Model()->Value(row, QStringLiteral("WartoscStatusuVAT")).toInt(), 1);
        }
    EXPECT_TRUE(found);

    // The fourth ticked now, the service refusing: the run stops with the counts and its message.
    WhiteList.ClearRequests();
    WhiteList.AnswerJson("GET", "/api/search/nips/5260250274,7740001454,1234563218", 400,
                         whitelisttest::Error("WL-191", "Przekroczono limit zapytań."));
    Ui->QueueAnswer(QStringLiteral("Wśród zaznaczonych kontrahentów znajdują się tacy, którzy"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Operacja weryfikacji statusu VAT kontrahentów może być"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Weryfikacja kontrahentów nie zakończona pomyślnie!\nIlość NIP-ów poprawnych 0, "
                                     "błędnych 1, problemów z weryfikacją 1.\n\nWeryfikacja jest niekompletna - "
                                     "przerwano po pierwszym niepowodzeniu, nie sprawdzono 4 kontrahentów.\n"));
    list->btStatusVAT->click();
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("Przekroczono limit zapytań.")));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select PLATNIK_VAT from KONTRAHENT where ID_KONTRAHENTA = 103")).toInt(), 1);
}

TEST_F(TaxIdentityTest, CancelStopsTheRunAfterTheBatchAskedAndKeepsItsAnswers)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    // Thirty-one contractors: two questions, Cancel after the first.
    QStringList ids;
    QStringList valid;
    for (int base = 526025000, i = 0; i < 31; ++base) {
        QString nip;
        for (int digit = 0; digit <= 9 && nip.isEmpty(); ++digit)
            if (TWalidator::NIP::IsValid(QString::number(base) + QString::number(digit)))
                nip = QString::number(base) + QString::number(digit);
        if (nip.isEmpty()) continue;
        const int id = 200 + i;
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "PLATNIK_VAT, ODBIORCA) values (:id, 1, :n, :n, :nip, :nip, 1, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("n"), QStringLiteral("Z%1").arg(i)}, {QStringLiteral("nip"), nip}});
        ids << QString::number(id);
        if (i < 30) valid << nip;
        ++i;
    }
    WhiteList.AnswerJson("GET", "/api/search/nips/" + valid.join(u',').toLatin1(), 200,
                         R"({"result":{"subjects":[],"requestId":"Batch-2"}})");
    list->RefreshBrowser();
    list->DBGrid->SetMarkedKeys(ids);
    TStatusVATKontrahentow::PoPartii = [](TFWeryfikacjaKontrahentow& window) { window.BAnuluj->click(); };
    Ui->QueueAnswer(QStringLiteral("Operacja weryfikacji statusu VAT kontrahentów może być"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Weryfikację przerwano na żądanie, nie sprawdzono 1 kontrahentów."));
    list->btStatusVAT->click();
    TStatusVATKontrahentow::PoPartii = nullptr;
    EXPECT_EQ(WhiteList.Requests().size(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT_WERYFIKACJA where RODZAJ = 2")).toInt(), 30);
}

TEST_F(TaxIdentityTest, TheTwoVatGroupMarksExcludeEachOther)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        TKontrahentTozsamosc* checks = TKontrahentTozsamosc::Of(&form);
        ASSERT_NE(checks, nullptr);
        EXPECT_FALSE(checks->ButtonUczestnicyGrupyVAT->isEnabled());
        EXPECT_FALSE(checks->WyborGrupyVAT->isEnabled());
        form.CheckBoxGrupaVAT->click();
        EXPECT_TRUE(checks->ButtonUczestnicyGrupyVAT->isEnabled());
        checks->CheckBoxUczestnikGrupyVAT->click();
        EXPECT_FALSE(form.CheckBoxGrupaVAT->isChecked());
        EXPECT_TRUE(checks->WyborGrupyVAT->isEnabled());
        EXPECT_FALSE(checks->ButtonUczestnicyGrupyVAT->isEnabled());
        form.CheckBoxGrupaVAT->click();
        EXPECT_FALSE(checks->CheckBoxUczestnikGrupyVAT->isChecked());
        // The memberships belong to the VAT settings, not there yet.
        Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
        checks->ButtonUczestnicyGrupyVAT->click();
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

} // namespace
