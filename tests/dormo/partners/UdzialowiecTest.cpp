// The partner card reached from "Osoba → Dane osobowe" of the partner context: its sections,
// the save of the whole row, the checks of OK in their order, the PESEL and birth-date
// coupling, the citizenship chooser and the account or company through which income tax is paid.
#include <functional>
#include <iostream>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/bankaccounts/RachunekB.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "platform/editpack/PBNumEdit.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/partners/ParametryOpodatkowania.h"
#include "PartnerFixture.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/partners/Udzialowiec.h"
#include "dormo/partners/UdzialowiecB.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/Exception.h"
#include "support/AutoFilter.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kPassword = QStringLiteral("Haslo-udzialowca-1");
const QString kPesel = QStringLiteral("44051401359"); // a man born on 14 May 1944
const QString kNip = QStringLiteral("5260250274");

class PartnerCard : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterContextCommands();
        RegisterPartners();
        qputenv("DORMO_ADMIN_PASSWORD", kPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        Company = MakeCompany(QStringLiteral("Kartoteka"));
        Partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set DATA_URODZENIA = '1944-05-14' where ID = :id"),
                  {{QStringLiteral("id"), Partner}});
        GrantObjectAccess(1, Partner, TAktualnyUzytkownik::ID, true);
        Window->SwitchContext(1, Partner, true);
        ASSERT_EQ(Ctx->GetState(), TContext::Partner);
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // A company as the wizard makes it, with its partner holding all of it.
    int MakeCompany(const QString& name)
    {
        TDaneNowejFirmy d;
        d.Rok = QDate::currentDate().year();
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Kowalski");
        d.UdzialowiecNIP = kNip;
        d.UdzialowiecPESEL = kPesel;
        d.FirmaNazwa = name;
        d.FirmaNazwaPelna = name + QStringLiteral(" Jan Kowalski");
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaRodzajEwidencji = 1;
        d.FirmaVATRozliczanie = 1;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        const int id = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        GrantObjectAccess(3, id, TAktualnyUzytkownik::ID, true);
        return id;
    }

    // Opens "Dane osobowe" and hands the card to the step.
    void OpenCard(std::function<void(TFUdzialowiec&)> step)
    {
        bool opened = false;
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            opened = true;
            step(card);
            if (card.isVisible()) {
                card.ResetTouched();
                card.BAnuluj->click();
            }
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
        EXPECT_TRUE(opened);
    }

    // The partner's row as text, column by column.
    QString Row()
    {
        const auto rows = Db().Query(QStringLiteral("select * from KP_UDZIALOWIEC where ID = :id"),
                                     {{QStringLiteral("id"), Partner}});
        QStringList values;
        for (int i = 0; rows && !rows->AtEnd() && i < rows->ColumnCount(); ++i)
            values << rows->ColumnNames().at(i) + u'=' +
                          (rows->Value(i).isNull() ? QStringLiteral("NULL") : rows->Value(i).toString());
        return values.join(u'|');
    }
    QVariant Column(const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_UDZIALOWIEC where ID = :id"),
                           {{QStringLiteral("id"), Partner}});
    }

    // "Dodaj" on the card's taxation page: the form starts with the card's year and saves the
    // general rules on the scale.
    void AddTaxationYear(TFUdzialowiec& card, int year) { ::AddTaxationYear(*Ui, card, year); }

    std::unique_ptr<TFMain> Window;
    int Company = 0;
    int Partner = 0;
};

TEST_F(PartnerCard, DaneOsoboweOpensThePartnersCardWithItsSectionsAndSavesTheRowUnchanged)
{
    // What the card has no control for stays; a sickness date without that insurance goes.
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set RODZAJ_PLATNIKA = 3, CHOROBOWE = 0, Chorobowe_OdDnia = "
                             "'2024-02-01', UWAGI = 'Uwagi', MNazwisko = 'Kowalska', MImie = 'Anna', MNIP = :nip, "
                             "KOD_OBYWATELSTWA = 'PL', OBYWATELSTWO = 'Polska' where ID = :id"),
              {{QStringLiteral("id"), Partner}, {QStringLiteral("nip"), kNip}});
    TOpcjeSystemowe::ZapiszOpcje(TSysTools::Monit(1), 1, TOpcjeSystemowe::KindNumber, 0, 0, 0);
    const QString before = Row();
    OpenCard([&](TFUdzialowiec& card) {
        EXPECT_EQ(card.windowTitle(), QStringLiteral("Edycja danych udziałowca"));
        EXPECT_EQ(card.LName->text(), QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(card.EPesel->text(), kPesel);
        EXPECT_EQ(card.EDataUrodzenia->date(), QDate(1944, 5, 14));
        EXPECT_EQ(card.EMNazwisko->text(), QStringLiteral("Kowalska"));
        // A partner's card: the partner's sections (the exemption periods among them), not the
        // co-worker's ones; ZUS while it is settled in the program.
        struct Section
        {
            char16_t letter;
            bool shown;
        };
        for (const Section s : {Section{u'o', true}, {u'r', true}, {u'a', true}, {u'b', true}, {u'H', true},
                                {u'g', true}, {u'U', true}, {u'S', true}, {u'i', true}, {u'W', true}, {u'c', true},
                                {u'C', true}, {u'd', false}, {u'P', false}, {u'Z', false}, {u'O', true}})
            EXPECT_EQ(card.SekcjaWidoczna(QChar(s.letter)), s.shown) << char(s.letter);
        // (A click of the user's also links the company and ticks the insurances: that is the ZUS
        // tests' part; here the row must stay as it was.)
        card.CRozliczajZUS->setChecked(true);
        EXPECT_TRUE(card.SekcjaWidoczna(u'Z'));
        card.CRozliczajZUS->setChecked(false);
        EXPECT_FALSE(card.SekcjaWidoczna(u'Z'));
        // A node of the tree opens its page, and a page selects its node.
        card.OtworzSekcje(u'W');
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'W'));
        card.PageControl->setCurrentWidget(card.Sekcja(u'a'));
        const QList<QTreeWidgetItem*> selected = card.ftDrzewoOpcji->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(0), QStringLiteral("Dane <u>a</u>dresowe"));
        EXPECT_TRUE(card.frAdresy->BUpdate->isEnabled());
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    // What the card shows is written back as it was; only the sickness date goes, as it is not
    // kept without that insurance.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWISKO || '/' || IMIE_1 || '/' || NIP || '/' || PESEL || '/' || "
                                         "substr(DATA_URODZENIA || '', 1, 10) || '/' || PLEC || '/' || TYP_EWIDENCJI || '/' || MNazwisko || "
                                         "'/' || MImie || '/' || MNIP || '/' || KOD_OBYWATELSTWA || '/' || OBYWATELSTWO || "
                                         "'/' || UWAGI || '/' || RODZAJ_PLATNIKA || '/' || HISTORIA || '/' || "
                                         "MIESIAC_AKTUALNY from KP_UDZIALOWIEC where ID = :id"),
                          {{QStringLiteral("id"), Partner}})
                  .toString(),
              Db().Scalar(QStringLiteral("select 'Kowalski/Jan/' || :nip || '/' || :pesel || '/1944-05-14/1/0/Kowalska/"
                                         "Anna/' || :nip || '/PL/Polska/Uwagi/3/1/' || MIESIAC_AKTUALNY from "
                                         "KP_UDZIALOWIEC where ID = :id"),
                          {{QStringLiteral("id"), Partner}, {QStringLiteral("nip"), kNip}, {QStringLiteral("pesel"), kPesel}})
                  .toString());
    EXPECT_TRUE(Column(QStringLiteral("Chorobowe_OdDnia")).isNull());
    EXPECT_NE(before, Row());
    const QString after = Row();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 1 and IDOryginalu = :id"),
                          {{QStringLiteral("id"), Partner}})
                  .toInt(),
              1);
    // Saved and opened again: the same.
    OpenCard([&](TFUdzialowiec& card) { card.BOK->click(); });
    EXPECT_EQ(Row(), after);
}

TEST_F(PartnerCard, OkRefusesInTheOrderOfItsChecksAndAsksAboutAMissingNip)
{
    OpenCard([&](TFUdzialowiec& card) {
        struct Case
        {
            const char* message;
            std::function<void()> change;
            char16_t section;
        };
        const Case cases[] = {
            {"Proszę wpisać numer NIP", [&] { card.ENip->clear(); }, u'o'},
            {"Numer NIP jest nieprawidłowy", [&] { card.ENip->setText(QStringLiteral("5260250275")); }, u'o'},
            {"Proszę wpisać numer PESEL",
             [&] {
                 card.rbPesel->setChecked(true);
                 card.EPesel->clear();
             },
             u'o'},
            {"Płeć nie jest zgodna z numerem PESEL",
             [&] {
                 card.EPesel->setText(kPesel);
                 card.BKobieta->setChecked(true);
             },
             u'o'},
            {"Data urodzenia jest niezgodna z numerem PESEL",
             [&] {
                 card.BMezczyzna->setChecked(true);
                 const QSignalBlocker keepPesel(card.EDataUrodzenia);
                 card.EDataUrodzenia->setDate(QDate(1944, 5, 15));
             },
             u'o'},
            {"Proszę wpisać numer NIP współmałżonka",
             [&] {
                 card.EDataUrodzenia->setDate(QDate(1944, 5, 14));
                 card.EMNazwisko->setText(QStringLiteral("Kowalska"));
             },
             u'W'},
            {"Proszę wpisać nazwisko",
             [&] {
                 card.EMNazwisko->clear();
                 card.ENazwisko->clear();
             },
             u'o'},
            {"Musisz zdefiniować adres udziałowca",
             [&] {
                 card.ENazwisko->setText(QStringLiteral("Kowalski"));
                 card.OtworzSekcje(u'a');
                 Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
                 card.frAdresy->BDel->click();
                 EXPECT_FALSE(card.frAdresy->BUpdate->isEnabled());
                 EXPECT_FALSE(card.frAdresy->BDel->isEnabled());
                 card.OtworzSekcje(u'o');
             },
             u'a'},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            c.change();
            Ui->ExpectMessage(QString::fromUtf8(c.message));
            card.BOK->click();
            ASSERT_TRUE(card.isVisible());
            EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(QChar(c.section)));
        }
        card.ResetTouched();
        card.BAnuluj->click();
    });
    // The cancelled card took the deleted address back with it.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ADRES_UDZIALOWCA where ID_Udzialowca = :id"),
                          {{QStringLiteral("id"), Partner}})
                  .toInt(),
              1);
    // Identifier PESEL and no NIP: asked; "Nie" keeps the card on the NIP, "Tak" saves.
    OpenCard([&](TFUdzialowiec& card) {
        card.rbPesel->setChecked(true);
        card.ENip->clear();
        card.OtworzSekcje(u'W');
        Ui->QueueAnswer(QStringLiteral("Brak numeru NIP. Czy zapisać?"), IDNO);
        card.BOK->click();
        ASSERT_TRUE(card.isVisible());
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'o'));
        Ui->QueueAnswer(QStringLiteral("Brak numeru NIP. Czy zapisać?"), IDYES);
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(Column(QStringLiteral("TYP_EWIDENCJI")).toInt(), 1);
    EXPECT_EQ(Column(QStringLiteral("coalesce(NIP, '')")).toString(), QString());
}

TEST_F(PartnerCard, TheNipReachesTheRowOnlyWithTheSave)
{
    OpenCard([&](TFUdzialowiec& card) {
        card.ENip->setText(QStringLiteral("5260001246"));
        // The card's own connection sees what the card wrote so far: nothing.
        EXPECT_EQ(DataM->EditConnection->Scalar(QStringLiteral("select NIP from KP_UDZIALOWIEC where ID = :id"),
                                                {{QStringLiteral("id"), Partner}})
                      .toString(),
                  kNip);
    });
    EXPECT_EQ(Column(QStringLiteral("NIP")).toString(), kNip);
}

TEST_F(PartnerCard, PeselAndBirthDateFollowEachOther)
{
    OpenCard([&](TFUdzialowiec& card) {
        struct Case
        {
            QString pesel;   // typed first
            QDate chosen;    // then chosen (invalid: none)
            QString peselAfter;
            QDate dateAfter;
        };
        const Case cases[] = {
            {kPesel, QDate(), kPesel, QDate(1944, 5, 14)},
            // An empty PESEL takes the date's six digits.
            {QString(), QDate(1985, 3, 7), QStringLiteral("850307"), QDate(1985, 3, 7)},
            // An eleven-digit PESEL keeps its last five when the date changes.
            {kPesel, QDate(2001, 12, 24), QStringLiteral("01322401359"), QDate(2001, 12, 24)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.peselAfter.toStdString());
            card.EPesel->clear();
            card.EPesel->setText(c.pesel);
            if (c.chosen.isValid())
                card.EDataUrodzenia->setDate(c.chosen);
            EXPECT_EQ(card.EPesel->text(), c.peselAfter);
            EXPECT_EQ(card.EDataUrodzenia->date(), c.dateAfter);
        }
        // Typing the first six digits sets the date without touching the PESEL.
        card.EPesel->setText(QStringLiteral("440514"));
        EXPECT_EQ(card.EDataUrodzenia->date(), QDate(1944, 5, 14));
        EXPECT_EQ(card.EPesel->text(), QStringLiteral("440514"));
    });
}

TEST_F(PartnerCard, CitizenshipOfMarkedCountriesAndAnEmptyStrikeOffDate)
{
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set DATA_WYKRESLENIA = '1899-12-30', PLEC = 0 where ID = :id"),
              {{QStringLiteral("id"), Partner}});
    const QString names = Db().Scalar(QStringLiteral("select (select NAZWA from KRAJE where SYM_KRAJU = 'PL') || ',' || "
                                                     "(select NAZWA from KRAJE where SYM_KRAJU = 'DE')"))
                              .toString();
    ASSERT_FALSE(names.isEmpty());
    OpenCard([&](TFUdzialowiec& card) {
        EXPECT_FALSE(card.cbDzialZakonczona->isChecked());
        EXPECT_FALSE(card.dtDataWykreslenia->isVisibleTo(&card));
        EXPECT_TRUE(card.BKobieta->isChecked());
        // A cancelled chooser changes nothing.
        Ui->QueueForm<TFKrajB>([](TFKrajB& chooser) { chooser.reject(); });
        card.btnObywatelstwo->click();
        EXPECT_EQ(card.EKodObywatelstwa->text(), QString());
        Ui->QueueForm<TFKrajB>([](TFKrajB& chooser) {
            chooser.DBGrid->SetMarkedKeys({QStringLiteral("PL"), QStringLiteral("DE")});
            chooser.BSelect->click();
        });
        card.btnObywatelstwo->click();
        EXPECT_EQ(card.EKodObywatelstwa->text(), QStringLiteral("PL,DE"));
        EXPECT_EQ(card.EObywatelstwo->text(), names);
        // The PESEL is a man's: the card is saved as a man.
        card.BMezczyzna->setChecked(true);
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_TRUE(Column(QStringLiteral("DATA_WYKRESLENIA")).isNull());
    EXPECT_EQ(Column(QStringLiteral("KOD_OBYWATELSTWA")).toString(), QStringLiteral("PL,DE"));
    EXPECT_EQ(Column(QStringLiteral("OBYWATELSTWO")).toString(), names);
    EXPECT_EQ(Column(QStringLiteral("PLEC")).toInt(), 1);
}

TEST_F(PartnerCard, IncomeTaxIsPaidThroughACompanyOfThePartnersShares)
{
    // An account of the partner's company chosen in the accounts chooser is stored and shown;
    // another company's account is not offered.
    const auto account = [this](int company, const QString& number) {
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_FIRMY, NUMER_RACHUNKU, LK, NRB, AKTYWNY, SYM_WALUTY) "
                                 "values (:f, :n, :lk, 1, 1, 'PLN')"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("n"), number.mid(2)}, {QStringLiteral("lk"), number.left(2)}});
        return Db().Scalar(QStringLiteral("select max(ID_RACHUNKU) from RACHUNEK_FIRMY")).toInt();
    };
    const int own = account(Company, QStringLiteral("61109010140000071219812874"));
    const int foreign = account(MakeCompany(QStringLiteral("Cudza")), QStringLiteral("27114020040000300201355387"));
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_UDZIALOWCA <> :p"), {{QStringLiteral("p"), Partner}});
    OpenCard([&](TFUdzialowiec& card) {
        Ui->QueueForm<TFRachunekB>([&](TFRachunekB& chooser) {
            EXPECT_FALSE(chooser.DBGrid->LocateKey(foreign));
            ASSERT_TRUE(chooser.DBGrid->LocateKey(own));
            chooser.BSelect->click();
        });
        card.BRachunek->click();
        EXPECT_EQ(card.KontoDlaPodatku(), own);
        EXPECT_EQ(card.ERachunek->text(), QStringLiteral("61 109010140000071219812874"));
        card.BOK->click();
    });
    EXPECT_EQ(Column(QStringLiteral("ID_Konta_Firmy_Dla_Pit5")).toInt(), own);
    // One company, the chooser cancelled: "Tak" takes that company for cash payments.
    OpenCard([&](TFUdzialowiec& card) {
        Ui->QueueForm<TFRachunekB>([](TFRachunekB& chooser) { chooser.reject(); });
        Ui->QueueAnswer(QStringLiteral("Czy dla wpłat gotówkowych przyjąć firmę"), IDYES);
        card.BRachunek->click();
        EXPECT_EQ(card.KontoDlaPodatku(), -Company);
        EXPECT_EQ(card.lbRachunek->text(), QStringLiteral("Firma do zapłaty podatku dochodowego"));
        EXPECT_EQ(card.ERachunek->text(), QStringLiteral("Kartoteka"));
        card.BOK->click();
    });
    EXPECT_EQ(Column(QStringLiteral("ID_Konta_Firmy_Dla_Pit5")).toInt(), -Company);
    // Shown so when the card opens again; cleared, 0 is saved.
    OpenCard([&](TFUdzialowiec& card) {
        EXPECT_EQ(card.lbRachunek->text(), QStringLiteral("Firma do zapłaty podatku dochodowego"));
        EXPECT_EQ(card.ERachunek->text(), QStringLiteral("Kartoteka"));
        card.WFFolderBtn1->click();
        EXPECT_EQ(card.ERachunek->text(), QStringLiteral("[Wybierz]"));
        card.BOK->click();
    });
    EXPECT_EQ(Column(QStringLiteral("ID_Konta_Firmy_Dla_Pit5")).toInt(), 0);

    // Two companies: the companies list offers exactly those two.
    const int second = MakeCompany(QStringLiteral("Druga"));
    const int other = MakeCompany(QStringLiteral("Obca"));
    const int secondPartner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
    Db().Exec(QStringLiteral("update KP_UDZIALY set ID_UDZIALOWCA = :p where ID_REMANENTU in (select ID from "
                             "KP_REMANENT where ID_FIRMY = :f)"),
              {{QStringLiteral("p"), Partner}, {QStringLiteral("f"), second}});
    ASSERT_NE(other, 0);
    OpenCard([&](TFUdzialowiec& card) {
        Ui->QueueForm<TFRachunekB>([](TFRachunekB& chooser) { chooser.reject(); });
        Ui->QueueAnswer(QStringLiteral("Czy dla wpłat gotówkowych chcesz wybrać firmę"), IDYES);
        QStringList listed;
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
                listed << list.DBGrid->Model()->Value(row, QStringLiteral("nazwa")).toString();
            ASSERT_TRUE(list.DBGrid->LocateKey(second));
            list.BSelect->click();
        });
        card.BRachunek->click();
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Druga"), QStringLiteral("Kartoteka")}));
        EXPECT_EQ(card.KontoDlaPodatku(), -second);
        EXPECT_EQ(card.ERachunek->text(), QStringLiteral("Druga"));
    });

    // A partner without shares cannot choose.
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_UDZIALOWCA = :p"), {{QStringLiteral("p"), Partner}});
    OpenCard([&](TFUdzialowiec& card) {
        Ui->ExpectMessage(QStringLiteral("Ten udziałowiec nie posiada udziałów w żadnej firmie!"));
        card.BRachunek->click();
        EXPECT_EQ(card.KontoDlaPodatku(), 0);
    });
    EXPECT_NE(secondPartner, Partner);
}

// The partners list behind "Wybierz udziałowca..": principals given to the user only; "Dodaj"
// makes a partner its creator and the administrator see at once.
TEST_F(PartnerCard, TheListShowsThePrincipalsGivenToTheUserAndAddGrantsTheNewOne)
{
    const auto addPartner = [this](int id, const QString& surname, int boss) {
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, ID_SZEFA, MIESIAC_AKTUALNY) values "
                                 "(:id, :nazwisko, 'Ewa', :szef, '2025-03-01')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("nazwisko"), surname}, {QStringLiteral("szef"), boss}});
    };
    addPartner(901, QStringLiteral("Współpracująca"), Partner); // a co-worker, given to the user
    addPartner(902, QStringLiteral("Obca"), 0);                 // a partner not given to the user
    addPartner(903, QStringLiteral("Widoczna"), 0);
    for (int id : {901, 903})
        GrantObjectAccess(1, id, TAktualnyUzytkownik::ID, false);
    const int year = QDate::currentDate().year();
    int added = 0;
    Ui->QueueForm<TFUdzialowiecB>([&](TFUdzialowiecB& list) {
        QStringList keys;
        for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
            keys << list.DBGrid->Model()->Key(row).toString();
        keys.sort();
        EXPECT_EQ(keys, (QStringList{QString::number(Partner), QStringLiteral("903")}));
        // The current month reads as year and month.
        int month = -1;
        for (int i = 0; i < list.DBGrid->Columns().size(); ++i)
            if (list.DBGrid->Columns()[i].FieldName == u"MIESIAC_AKTUALNY")
                month = i;
        ASSERT_GE(month, 0);
        QString text = QStringLiteral("2025-03-01");
        QPainter painter;
        list.DBGrid->OnDrawCell(*list.DBGrid, month, text, QRect(), painter);
        EXPECT_EQ(text, QStringLiteral("2025/03"));
        // "Dodaj": OK needs the year's taxation; cancelled, nothing of the partner stays.
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            EXPECT_EQ(card.windowTitle(), QStringLiteral("Dodawanie nowego udziałowca"));
            added = card.GetObjectID();
            card.ENazwisko->setText(QStringLiteral("Nowak"));
            card.EImie1->setText(QStringLiteral("Piotr"));
            card.ENip->setText(kNip);
            Ui->ExpectMessage(QStringLiteral("Nie określono sposobu opodatkowania dla roku ") + QString::number(year) +
                              u'!');
            card.BOK->click();
            ASSERT_TRUE(card.isVisible());
            EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'S'));
            // The year's row is added from the card's taxation page, in the card's transaction.
            AddTaxationYear(card, year);
            card.ResetTouched();
            card.BAnuluj->click();
        });
        list.BInsert->click();
        ASSERT_GT(added, 0);
        for (const char* table : {"KP_UDZIALOWIEC where ID", "KP_HISTORIA_UDZIALOWCA where IDUdzialowca",
                                  "KP_ADRES_UDZIALOWCA where ID_Udzialowca"})
            EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table) +
                                      QStringLiteral(" = :id"),
                                  {{QStringLiteral("id"), added}})
                          .toInt(),
                      0)
                << table;
        // Added with its taxation and address: saved, and listed for its creator at once.
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            added = card.GetObjectID();
            card.ENazwisko->setText(QStringLiteral("Nowak"));
            card.EImie1->setText(QStringLiteral("Piotr"));
            card.ENip->setText(kNip);
            // The year typed into the card (not saved yet) is the year the new row starts with.
            card.ERokAktualny->setValue(year - 1);
            AddTaxationYear(card, year - 1);
            AddCardAddress(card);
            card.BOK->click();
            EXPECT_FALSE(card.isVisible());
        });
        list.BInsert->click();
        EXPECT_TRUE(list.DBGrid->LocateKey(added));
        // Whether the taxation history was verified (the wizard's and the new partner's were).
        const auto listed = [&list] {
            QStringList shown;
            for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
                shown << list.DBGrid->Model()->Key(row).toString();
            shown.sort();
            return shown;
        };
        ChooseAutoFilterValue(list, QStringLiteral("Zweryfikowano historię"), QStringLiteral("Nie"));
        EXPECT_EQ(listed(), QStringList{QStringLiteral("903")});
        ChooseAutoFilterValue(list, QStringLiteral("Zweryfikowano historię"), QStringLiteral("Tak"));
        QStringList verified{QString::number(Partner), QString::number(added)};
        verified.sort();
        EXPECT_EQ(listed(), verified);
        list.reject();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborUdzialowca"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 || ' ' || ID_SZEFA from KP_UDZIALOWIEC "
                                         "where ID = :id"),
                          {{QStringLiteral("id"), added}})
                  .toString(),
              QStringLiteral("Nowak Piotr 0"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_TB_DOSTEPU where TypObiektu = 1 and IDObiektu = :id "
                                         "and IDUzytkownika in (:ja, 1000001)"),
                          {{QStringLiteral("id"), added}, {QStringLiteral("ja"), TAktualnyUzytkownik::ID}})
                  .toInt(),
              TAktualnyUzytkownik::ID == 1000001 ? 1 : 2);
}

// A year's taxation row as the card's taxation page adds it: what each form, variant and year
// stores, the rules that refuse it and what a reopened row shows.
TEST_F(PartnerCard, TheYearsTaxationStoresOnlyWhatTheYearAndFormAllow)
{
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id"), {{QStringLiteral("id"), Partner}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = 1, SPOSOB_ROZLICZANIA_ZUS = 2 where ID = :id"),
              {{QStringLiteral("id"), Partner}});
    using Setup = std::function<void(TFParametryOpodatkowania&)>;
    const auto choose = [](TFParametryOpodatkowania& form, int year, int f, int v) {
        form.ERok->setValue(year);
        form.rgRozliczeniePodatku->button(0)->click();
        form.rgZasadyOgolne->button(v)->click();
        form.rgRozliczeniePodatku->button(f)->click();
    };
    const auto tick = [](QCheckBox* box) {
        if (!box->isChecked())
            box->click();
    };
    const auto stored = [this](int year, const QString& column) {
        return DataM->EditConnection
            ->Scalar(QStringLiteral("select ") + column +
                         QStringLiteral(" from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok = :rok"),
                     {{QStringLiteral("id"), Partner}, {QStringLiteral("rok"), year}})
            .toDouble();
    };
    OpenCard([&](TFUdzialowiec& card) {
        // Adds a row; a refusal leaves the form open with its message, and the form is closed.
        const auto add = [&](int year, int f, int v, const Setup& setup, const QString& refusal = {}) {
            Ui->QueueForm<TFParametryOpodatkowania>([&](TFParametryOpodatkowania& form) {
                choose(form, year, f, v);
                if (setup)
                    setup(form);
                if (!refusal.isEmpty())
                    Ui->ExpectMessage(refusal);
                else if (year >= 2022 && form.cbPITBWgZestawienia->isChecked())
                    Ui->QueueAnswer(QStringLiteral("W przypadku niekorzystania z ulg Polskiego Ładu"), IDYES);
                form.BOK->click();
                EXPECT_EQ(form.isVisible(), !refusal.isEmpty()) << year;
                if (form.isVisible())
                    form.ResetTouched();
                form.reject();
            });
            card.frHistoria->BInsert->click();
        };
        const auto forget = [&](int year) {
            DataM->EditConnection->Exec(
                QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok = :rok"),
                {{QStringLiteral("id"), Partner}, {QStringLiteral("rok"), year}});
            card.frHistoria->Refresh();
        };

        // A new row of 2022 or later starts with the PIT/B box; earlier years hide PIT-0 and PIT/B.
        for (int year : {2021, 2022}) {
            Ui->QueueForm<TFParametryOpodatkowania>([&](TFParametryOpodatkowania& form) {
                form.ERok->setValue(year);
                EXPECT_EQ(form.cbPITBWgZestawienia->isChecked(), year >= 2022);
                EXPECT_EQ(form.gbPIT0->isVisibleTo(&form), year >= 2022);
                EXPECT_EQ(form.gbPITB->isVisibleTo(&form), year >= 2022);
                // The PIT/B box names the attachment of the chosen form, and so does its information.
                if (year >= 2022) {
                    Ui->ExpectMessage(QStringLiteral("Sposób wypełnienia załącznika PIT/B deklaracji PIT-36 i PIT-36L"));
                    form.sbPITBWgZestawienia->click();
                    form.rgRozliczeniePodatku->button(1)->click();
                    EXPECT_EQ(form.gbPITB->title(), QStringLiteral("PIT28/B"));
                    EXPECT_TRUE(form.cbPITBWgZestawienia->text().startsWith(QStringLiteral("W PIT28/B wstawiaj")));
                    Ui->ExpectMessage(QStringLiteral("Sposób wypełnienia załącznika PIT28/B deklaracji PIT-28"));
                    form.sbPITBWgZestawienia->click();
                }
                form.ResetTouched();
                form.reject();
            });
            card.ERokAktualny->setValue(year);
            card.frHistoria->BInsert->click();
        }

        struct Case {
            const char* what;
            int year, f, v;
            Setup setup;
            std::vector<std::pair<const char*, double>> columns;
        };
        const std::vector<Case> cases = {
            {"the middle-class relief left ticked under the flat rate", 2022, 0, 0,
             [&](TFParametryOpodatkowania& form) {
                 tick(form.cbUKS);
                 form.rgRozliczeniePodatku->button(1)->click();
             },
             {{"UKS", 0}, {"Sposob_rozliczania_podatku", 2}}},
            {"linear 2022 settled yearly on the scale without the free amount", 2022, 0, 2,
             [&](TFParametryOpodatkowania& form) {
                 tick(form.cbXL_XS);
                 EXPECT_TRUE(form.cbBezKwotyWolnej->isVisibleTo(&form));
                 tick(form.cbBezKwotyWolnej);
             },
             {{"Sposob_rozliczania_podatku", 1}, {"liniowy_PD", 1}, {"Brak_wolnej", 1}, {"XL_XS", 1}}},
            {"flat rate: no linear tax, no free-amount flag, no joint settlement", 2023, 1, 2,
             [&](TFParametryOpodatkowania& form) { form.cbRozliczajZeWspolmalzonkiem->setChecked(true); },
             {{"Sposob_rozliczania_podatku", 2}, {"liniowy_PD", 0}, {"Brak_wolnej", 0}, {"rozliczenieWspolne", 0}}},
            {"scale without the free amount", 2021, 0, 1, nullptr, {{"liniowy_PD", 0}, {"Brak_wolnej", 1}}},
            {"a fixed advance before 2014", 2013, 0, 0,
             [&](TFParametryOpodatkowania& form) {
                 tick(form.cbZaliczkiStale);
                 form.EZaliczkiStale->SetValue(1500);
             },
             {{"KWOTA_PD_UPR", 0}}},
            {"a fixed advance from 2014", 2014, 0, 0,
             [&](TFParametryOpodatkowania& form) {
                 tick(form.cbZaliczkiStale);
                 EXPECT_TRUE(form.EZaliczkiStale->isEnabled());
                 form.EZaliczkiStale->SetValue(1500);
             },
             {{"KWOTA_PD_UPR", 1500}}},
            {"first rate only and single parent before their years", 2023, 0, 0,
             [&](TFParametryOpodatkowania& form) {
                 form.cbTylkoPierwszaStawka->setChecked(true);
                 form.cbSamotnyRodzic->setChecked(true);
             },
             {{"TylkoPierwszaStawka", 0}, {"SamotnyRodzic", 0}}},
            {"first rate only from 2024, single parent from 2026", 2026, 0, 0,
             [&](TFParametryOpodatkowania& form) {
                 tick(form.cbTylkoPierwszaStawka);
                 tick(form.cbSamotnyRodzic);
             },
             {{"TylkoPierwszaStawka", 1}, {"SamotnyRodzic", 1}}},
        };
        for (const Case& c : cases) {
            add(c.year, c.f, c.v, c.setup);
            for (const auto& [column, value] : c.columns)
                EXPECT_EQ(stored(c.year, QString::fromLatin1(column)), value) << c.what << ": " << column;
            if (c.year != 2022 || c.f != 0 || c.v != 2)
                forget(c.year);
        }

        // The linear 2022 row reopens as linear with the box ticked.
        const int linear = DataM->EditConnection
                               ->Scalar(QStringLiteral("select ID from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = "
                                                       ":id and Rok = 2022"),
                                        {{QStringLiteral("id"), Partner}})
                               .toInt();
        card.frHistoria->Refresh();
        ASSERT_TRUE(card.frHistoria->DBGrid->LocateKey(linear));
        Ui->QueueForm<TFParametryOpodatkowania>([&](TFParametryOpodatkowania& form) {
            EXPECT_EQ(form.ERok->value(), 2022);
            EXPECT_EQ(form.Wariant(), 2);
            EXPECT_TRUE(form.cbXL_XS->isVisibleTo(&form) && form.cbXL_XS->isChecked());
            EXPECT_TRUE(form.cbBezKwotyWolnej->isVisibleTo(&form) && form.cbBezKwotyWolnej->isChecked());
            form.ResetTouched();
                form.reject();
        });
        card.frHistoria->BUpdate->click();

        // One row a year, also when an edit moves a row onto a taken year.
        add(2022, 0, 0, nullptr, QStringLiteral("Rodzaj opodatkowania w tym roku został już określony"));
        add(2020, 0, 0, nullptr);
        card.frHistoria->Refresh();
        ASSERT_TRUE(card.frHistoria->DBGrid->LocateKey(
            DataM->EditConnection
                ->Scalar(QStringLiteral("select ID from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok = 2020"),
                         {{QStringLiteral("id"), Partner}})
                .toInt()));
        Ui->QueueForm<TFParametryOpodatkowania>([&](TFParametryOpodatkowania& form) {
            form.ERok->setValue(2022);
            Ui->ExpectMessage(QStringLiteral("Rodzaj opodatkowania w tym roku został już określony"));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            form.ResetTouched();
                form.reject();
        });
        card.frHistoria->BUpdate->click();
        EXPECT_EQ(stored(2020, QStringLiteral("count(*)")), 1);

        // Linear tax starts in 2004; the relief needs the partner to settle ZUS on his own.
        add(2003, 0, 2, nullptr, QStringLiteral("Podatek liniowy obowiązuje od roku 2004."));
        forget(2022);
        add(2022, 0, 0,
            [&](TFParametryOpodatkowania& form) {
                tick(form.cbUKS);
                form.cbPITBWgZestawienia->setChecked(false);
            },
            QStringLiteral("należy ustawić w danych udziałowca samodzielny sposób rozliczania ZUS"));
        EXPECT_EQ(stored(2022, QStringLiteral("count(*)")), 0);
    });
}

// "Tylko dla aktualnej firmy" lists the shareholders of the company's latest stock-taking up to
// the month, never a co-worker; "Podpisujący" names the signer of the marked partners.
TEST_F(PartnerCard, TheCompanysPartnersAndTheirSigner)
{
    for (int id : {911, 912, 913}) {
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, ID_SZEFA) values (:id, :n, 'Ola', "
                                 ":szef)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("n"), QStringLiteral("Wspólnik%1").arg(id)},
                   {QStringLiteral("szef"), id == 913 ? Partner : 0}});
        GrantObjectAccess(1, id, TAktualnyUzytkownik::ID, false);
    }
    const auto stockTaking = [this](const QString& day, std::initializer_list<int> partners) {
        const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) + 100 from KP_REMANENT")).toInt();
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (:id, :f, :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Company}, {QStringLiteral("d"), day}});
        for (int partner : partners)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, "
                                     "MIAN_UDZ) values (:r, :u, 50, 1, 2)"),
                      {{QStringLiteral("r"), id}, {QStringLiteral("u"), partner}});
    };
    Db().Exec(QStringLiteral("delete from KP_UDZIALY"));
    Db().Exec(QStringLiteral("delete from KP_REMANENT"));
    stockTaking(QStringLiteral("2025-01-01"), {911, 913});
    stockTaking(QStringLiteral("2025-04-01"), {912});
    struct Case
    {
        QDate month;
        QStringList listed;
    };
    const Case cases[] = {{QDate(2025, 3, 31), {QStringLiteral("911")}}, {QDate(2024, 12, 31), {}},
                          {QDate(2025, 4, 30), {QStringLiteral("912")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        ListaParametrow.AddParametr(QStringLiteral("IDFirmyDoWyboruUdzialowca"), Company);
        ListaParametrow.AddParametr(QStringLiteral("DataWyboruUdzialowca"), c.month);
        Ui->QueueForm<TFUdzialowiecB>([&](TFUdzialowiecB& list) {
            EXPECT_TRUE(list.CAktualni->isChecked());
            EXPECT_FALSE(list.CAktualni->isEnabled());
            QStringList keys;
            for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
                keys << list.DBGrid->Model()->Key(row).toString();
            EXPECT_EQ(keys, c.listed);
            list.reject();
        });
        EXPECT_EQ(DataM->SelectFromBrowser(1, QStringLiteral("0")), QStringLiteral("0"));
    }

    RegisterUsers();
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, IMIE, NAZWISKO, HASLOS, AKTYWNY) values (7, "
                             "'jkowal', 'Jan', 'Kowal', '', 1), (8, 'anowak', 'Anna', 'Nowak', '', 1)"));
    // Partner 911 signed by user 8 so far.
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (-911, 8, 5)"));
    const auto signers = [this] {
        QStringList rows;
        const auto q = Db().Query(QStringLiteral("select -IDFirmy, IDPracownika from KP_ODPOWIEDZIALNOSC where Zakres = "
                                                 "5 and IDFirmy < 0 order by IDFirmy desc"));
        for (; q && !q->AtEnd(); q->Next())
            rows << q->Value(0).toString() + u':' + q->Value(1).toString();
        return rows.join(u',');
    };
    Ui->QueueForm<TFUdzialowiecB>([&](TFUdzialowiecB& list) {
        Ui->ExpectMessage(QStringLiteral(" Nie zaznaczono żadnego udziałowca "));
        list.BPodpisujacy->click();
        list.DBGrid->SetMarkedKeys({QString::number(Partner), QStringLiteral("911"), QStringLiteral("912")});
        // A cancelled choice changes nothing.
        Ui->QueueForm<TFUzytkownikB>([](TFUzytkownikB& users) { users.reject(); });
        list.BPodpisujacy->click();
        EXPECT_EQ(signers(), QStringLiteral("911:8"));
        Ui->QueueForm<TFUzytkownikB>([](TFUzytkownikB& users) {
            ASSERT_TRUE(users.DBGrid->LocateKey(7));
            users.BSelect->click();
        });
        list.BPodpisujacy->click();
        ASSERT_TRUE(list.DBGrid->LocateKey(911));
        EXPECT_EQ(list.DBGrid->CurrentValue(QStringLiteral("NazwaUzytkownika")).toString(), QStringLiteral("Kowal Jan"));
        list.reject();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(1, QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(signers(), QString::number(Partner) + QStringLiteral(":7,911:7,912:7"));
}

// While the card is open another program's editor of the same partner is refused; once the
// card is closed it may edit.
TEST_F(PartnerCard, AnotherProgramWaitsForThePartnerHeldByTheCard)
{
    const auto otherClerk = [this](bool held) {
        QProcess other;
        QByteArray output;
        if (!StartHelperTest(other, "PartnerOtherClerk.DISABLED_EditsThePartner",
                             {{QStringLiteral("DORMO_PARTNER_DB"), DatabasePath()},
                              {QStringLiteral("DORMO_PARTNER_ID"), QString::number(Partner)},
                              {QStringLiteral("DORMO_PARTNER_HELD"), held ? QStringLiteral("1") : QString()}}))
            return QByteArray("(not started)");
        ReadHelperOutputUntil(other, output, "DORMO-RESULT");
        other.waitForFinished(-1);
        return output + other.readAllStandardOutput();
    };
    QByteArray whileOpen;
    OpenCard([&](TFUdzialowiec& card) {
        whileOpen = otherClerk(true);
        card.EImie2->setText(QStringLiteral("Adam"));
        card.BOK->click();
    });
    EXPECT_TRUE(whileOpen.contains("DORMO-RESULT Rekord jest aktualnie zablokowany!")) << whileOpen.toStdString();
    EXPECT_EQ(Column(QStringLiteral("IMIE_2")).toString(), QStringLiteral("Adam"));
    const QByteArray afterwards = otherClerk(false);
    EXPECT_TRUE(afterwards.contains("DORMO-RESULT edited")) << afterwards.toStdString();
}

} // namespace

// The other program of the test above: opens the partner as "Dane osobowe" does and says what
// happened.
TEST(PartnerOtherClerk, DISABLED_EditsThePartner)
{
    const QString database = qEnvironmentVariable("DORMO_PARTNER_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by the partner card test of two programs";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    const QString held = QStringLiteral("Rekord jest aktualnie zablokowany!");
    if (!qEnvironmentVariable("DORMO_PARTNER_HELD").isEmpty())
        ui.ExpectMessage(held);
    bool edited = false;
    RegisterEditForm(QStringLiteral("TFUdzialowiec"), [&edited](TEditFormCall&) {
        edited = true;
        return QString();
    });
    try {
        DataM->UpdateRecordById(1, qEnvironmentVariable("DORMO_PARTNER_ID"));
    } catch (const EADOError& e) {
        std::cout << "DORMO-RESULT " << e.Message.toStdString() << std::endl;
    }
    if (edited)
        std::cout << "DORMO-RESULT edited" << std::endl;
    else if (ui.Messages().contains(held))
        std::cout << "DORMO-RESULT " << held.toStdString() << std::endl;
    RegisterEditForm(QStringLiteral("TFUdzialowiec"), {});
    StopTestProgram();
}
