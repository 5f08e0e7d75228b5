// A partner's social insurance on the card reached from "Osoba → Dane osobowe": the ZUS switch
// and the linked company, the checks of OK that read them, the health payers kept with the card,
// the insurance-title picker, and the benefits list of the partner menu's "Świadczenia".
#include <functional>

#include <QCheckBox>
#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/partners/PlatnikZdrowotnego.h"
#include "dormo/partners/UdzialowiecB.h"
#include "dormo/partners/SwiadczenieUdzialowca.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/MenuCommands.h"
#include "support/ZusCodeChoice.h"

namespace {

class PartnerZus : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        Company = Db().Scalar(QStringLiteral("select ID_FIRMY from KP_REMANENT R join KP_UDZIALY U on "
                                             "U.ID_REMANENTU = R.ID where U.ID_UDZIALOWCA = :p"),
                              {{QStringLiteral("p"), Partner}})
                      .toInt();
        ASSERT_GT(Company, 0);
    }

    // Opens "Dane osobowe" and hands the card to the step; a card left open is cancelled.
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

    // A second company whose latest stock-taking before this month gives the partner a share.
    int SecondCompany(const QString& name, double share)
    {
        const int company = Db().Scalar(QStringLiteral("select max(ID_FIRMY) + 1 from FIRMA")).toInt();
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (:f, :n, 1)"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("n"), name}});
        GrantObjectAccess(3, company, TAktualnyUzytkownik::ID, true);
        const int stock = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) + 100 from KP_REMANENT")).toInt();
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (:id, :f, '2000-01-01')"),
                  {{QStringLiteral("id"), stock}, {QStringLiteral("f"), company}});
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, MIAN_UDZ) "
                                 "values (:r, :u, :p, 1, 1)"),
                  {{QStringLiteral("r"), stock}, {QStringLiteral("u"), Partner}, {QStringLiteral("p"), share}});
        return company;
    }

    QString PartnerColumns(const QString& columns)
    {
        return Db().Scalar(QStringLiteral("select ") + columns + QStringLiteral(" from KP_UDZIALOWIEC where ID = :id"),
                           {{QStringLiteral("id"), Partner}})
            .toString();
    }

    int Company = 0;
};

const QString kNoCompany = QStringLiteral("Brak firm powiązanych z tym udziałowcem! Składka ZUS nie będzie naliczana!");

TEST_F(PartnerZus, TheSwitchLinksTheOnlyCompanyOrSaysThereIsNone)
{
    // Shares in exactly one company: it is linked, the title and the five insurances are set,
    // and the save keeps them.
    OpenCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'U');
        card.CRozliczajZUS->click();
        EXPECT_TRUE(card.CRozliczajZUS->isChecked());
        EXPECT_TRUE(card.SekcjaWidoczna(u'Z'));
        EXPECT_EQ(card.FirmaPowiazana(), Company);
        EXPECT_EQ(card.EFirmaPowiazana->text(), QStringLiteral("Udziałowiec"));
        EXPECT_FALSE(card.BFirmaPowiazana->isEnabled()); // one company: nothing to choose
        EXPECT_EQ(card.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("051000"));
        for (QCheckBox* box : {card.COEmerytalne, card.CORentowe, card.COChorobowe, card.COWypadkowe, card.COZdrowotne})
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(card.ETytulUbezpieczenia->PodmiotPodstawowyButton->isEnabled());
        // Alt+T opens the ZUS section; Alt with another key changes nothing.
        const auto altKey = [&card](int key) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::AltModifier);
            QApplication::sendEvent(&card, &event);
        };
        altKey(Qt::Key_T);
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'Z'));
        altKey(Qt::Key_Q);
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'Z'));
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(PartnerColumns(QStringLiteral("ROZLICZAJ_ZUS || '/' || ID_FIRMY_POWIAZANEJ || '/' || "
                                            "TYTUL_UBEZPIECZENIA_KOD || '/' || EMERYTALNE || RENTOWE || CHOROBOWE || "
                                            "WYPADKOWE || ZDROWOTNE")),
              QStringLiteral("1/%1/051000/11111").arg(Company));

    // The second click clears it and the insurances stay as they are; with a code already
    // there, ticking again keeps it.
    OpenCard([&](TFUdzialowiec& card) {
        card.COEmerytalne->setChecked(false);
        card.ETytulUbezpieczenia->KodEdit->setText(QStringLiteral("057000"));
        card.CRozliczajZUS->click();
        EXPECT_FALSE(card.CRozliczajZUS->isChecked());
        EXPECT_FALSE(card.ETytulUbezpieczenia->isEnabled());
        EXPECT_FALSE(card.ETytulUbezpieczenia->PodmiotPodstawowyButton->isEnabled());
        card.CRozliczajZUS->click();
        EXPECT_EQ(card.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("057000"));
        EXPECT_FALSE(card.COEmerytalne->isChecked()); // one was ticked: the rest stay
    });

    // No shares: the box, and the switch stays clear with no company.
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_UDZIALOWCA = :p"), {{QStringLiteral("p"), Partner}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = 0 where ID = :p"), {{QStringLiteral("p"), Partner}});
    OpenCard([&](TFUdzialowiec& card) {
        Ui->ExpectMessage(kNoCompany);
        card.CRozliczajZUS->click();
        EXPECT_FALSE(card.CRozliczajZUS->isChecked());
        EXPECT_FALSE(card.SekcjaWidoczna(u'Z'));
        EXPECT_EQ(card.FirmaPowiazana(), 0);
        EXPECT_TRUE(card.EFirmaPowiazana->text().isEmpty());
    });
}

TEST_F(PartnerZus, WithSeveralCompaniesTheChooserOffersOnlyThoseThatQualify)
{
    const int second = SecondCompany(QStringLiteral("Druga"), 40);
    SecondCompany(QStringLiteral("Trzecia"), 0); // a share of 0 does not qualify
    OpenCard([&](TFUdzialowiec& card) {
        // Nothing chosen while no company is linked: the switch goes off.
        Ui->QueueForm<TFFirmaB>([](TFFirmaB& list) { list.BClose->click(); });
        card.CRozliczajZUS->click();
        EXPECT_FALSE(card.CRozliczajZUS->isChecked());
        EXPECT_EQ(card.FirmaPowiazana(), 0);

        QStringList listed;
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
                listed << list.DBGrid->Model()->Value(row, QStringLiteral("nazwa")).toString();
            ASSERT_TRUE(list.DBGrid->LocateKey(second));
            list.BSelect->click();
        });
        card.CRozliczajZUS->click();
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Druga"), QStringLiteral("Udziałowiec")}));
        EXPECT_TRUE(card.CRozliczajZUS->isChecked());
        EXPECT_EQ(card.FirmaPowiazana(), second);
        EXPECT_EQ(card.EFirmaPowiazana->text(), QStringLiteral("Druga"));
        EXPECT_TRUE(card.BFirmaPowiazana->isEnabled());
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(PartnerColumns(QStringLiteral("ID_FIRMY_POWIAZANEJ")), QString::number(second));
}

TEST_F(PartnerZus, OkStopsOnACompanyThatNoLongerQualifiesAndOnMissingInsuranceData)
{
    const int other = Db().Scalar(QStringLiteral("select max(ID_FIRMY) + 1 from FIRMA")).toInt();
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (:f, 'Sprzedana', 1)"),
              {{QStringLiteral("f"), other}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = 1, ID_FIRMY_POWIAZANEJ = :f, "
                             "TYTUL_UBEZPIECZENIA_KOD = '051000', DATA_REJESTRACJI = '2020-05-01' where ID = :p"),
              {{QStringLiteral("f"), other}, {QStringLiteral("p"), Partner}});
    OpenCard([&](TFUdzialowiec& card) {
        EXPECT_EQ(card.EFirmaPowiazana->text(), QStringLiteral("Sprzedana"));
        // The linked company holds no share of the partner: the only qualifying one takes its place.
        Ui->ExpectMessage(QStringLiteral("Dla aktualnego miesiąca nie można powiązać udziałowca z firmą Sprzedana. "
                                         "Firma zostanie zmieniona na firmę: Udziałowiec"));
        card.BOK->click();
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(card.FirmaPowiazana(), Company);
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'Z'));

        // Sickness insurance from before the registration.
        card.COChorobowe->click();
        EXPECT_EQ(card.dtChorobowe_OdDnia->date(), QDate(2020, 5, 1)); // ticking starts it at the registration
        card.dtChorobowe_OdDnia->setDate(QDate(2020, 4, 30));
        Ui->ExpectMessage(QStringLiteral("Dzień przystąpienia do dobrowolnego ubezpieczenia chorobowego nie może być "
                                         "wcześniejszy, niż data rejestracji udziałowca."));
        card.BOK->click();
        EXPECT_TRUE(card.isVisible());
        card.dtChorobowe_OdDnia->setDate(QDate(2020, 5, 1));

        // Neither PESEL, identity card nor Polish passport.
        card.rbNip->setChecked(true);
        card.EPesel->clear();
        card.EDowod->clear();
        card.EPaszportPolski->clear();
        Ui->ExpectMessage(QStringLiteral("W przypadku rozliczania ZUS w programie co najmniej jedno z pól PESEL, dowódu "
                                         "osobisty, paszport polski musi być wypełnione."));
        card.BOK->click();
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u'o'));

        // A Płatnik folder that is not a folder one can write to.
        card.EDowod->setText(QStringLiteral("ABC123456"));
        card.EKDUPath->setText(QStringLiteral("/nie/ma/takiego"));
        Ui->ExpectMessage(QStringLiteral("Miejsce zapisu plików dla aplikacji Płatnik musi być istniejącym folderem"));
        card.BOK->click();
        EXPECT_TRUE(card.isVisible());
        QTemporaryDir folder;
        card.EKDUPath->setText(folder.path().left(30));
        if (folder.path().size() <= 30) {
            card.BOK->click();
            EXPECT_FALSE(card.isVisible());
        }
    });
}

TEST_F(PartnerZus, HealthPayersAreKeptWithTheCardAndCheckedOnOk)
{
    const auto payers = [this] {
        return Joined(Db(), QStringLiteral("select ID_FIRMY || '/' || KROTNOSC_ZDROWOTNEGO || '/' || "
                                           "TYTUL_UBEZPIECZENIA_KOD from KP_PLATNIK_ZDROWOTNEGO order by ID"));
    };
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = 1, ID_FIRMY_POWIAZANEJ = :f, "
                             "WIECEJ_PLATNIKOW = 0 where ID = :p"),
              {{QStringLiteral("f"), Company}, {QStringLiteral("p"), Partner}});
    // Payers added on a card that is then cancelled are gone with it.
    OpenCard([&](TFUdzialowiec& card) {
        EXPECT_FALSE(card.SekcjaWidoczna(u't'));
        card.COWiecejPlatnikowUbezpieczenia->click();
        ASSERT_TRUE(card.SekcjaWidoczna(u't'));
        card.OtworzSekcje(u't');
        // Saved untouched: own settlement, multiplicity 1, the default title.
        Ui->QueueForm<TFPlatnikZdrowotnego>([](TFPlatnikZdrowotnego& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego płatnika"));
            EXPECT_EQ(form.EFirma->text(), QStringLiteral("[Wybierz]"));
            EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalski Jan"));
            form.BOK->click();
        });
        card.frPlatnicy->BInsert->click();
        // A multiplicity of 0 is refused.
        Ui->QueueForm<TFPlatnikZdrowotnego>([this](TFPlatnikZdrowotnego& form) {
            form.EKrotnosc->SetValue(0);
            Ui->ExpectMessage(QStringLiteral("Krotność ubezpieczenia zdrowotnego musi wynosić przynajmniej 1"));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            form.EKrotnosc->SetValue(1500);
            EXPECT_EQ(form.EKrotnosc->Value(), 1000);
            form.EKrotnosc->SetValue(2);
            form.BOK->click();
        });
        card.frPlatnicy->BInsert->click();
        EXPECT_EQ(payers(), QStringLiteral("0/1/051000,0/2/051000"));
        EXPECT_EQ(card.frPlatnicy->DBGrid->Model()->Value(0, QStringLiteral("NAZWA")).toString(),
                  QStringLiteral("Samodzielne rozliczanie "));
        // With payers the box cannot be cleared.
        card.COWiecejPlatnikowUbezpieczenia->click();
        EXPECT_TRUE(card.COWiecejPlatnikowUbezpieczenia->isChecked());
        // The partner settles it himself while "Samodzielnie" is ticked: refused.
        card.BRozliczajTylkoUdzialowca->setChecked(true);
        Ui->ExpectMessage(QStringLiteral("Usuń możliwość samodzielnego rozliczania ubezpieczenia zdrowotnego z listy "
                                         "płatników tego ubezpieczenia  \nalbo zmień opcję \"Sposób rozliczania ZUS w "
                                         "programie\""));
        card.BOK->click();
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u't'));
    });
    EXPECT_EQ(payers(), QString());

    // The linked company among the payers is refused; deleting the last payer hides the tab.
    Db().Exec(QStringLiteral("insert into KP_PLATNIK_ZDROWOTNEGO (ID, ID_FIRMY, ID_UDZIALOWCA, KROTNOSC_ZDROWOTNEGO, "
                             "TYTUL_UBEZPIECZENIA_KOD) values (7, :f, :p, 1, '051000')"),
              {{QStringLiteral("f"), Company}, {QStringLiteral("p"), Partner}});
    OpenCard([&](TFUdzialowiec& card) {
        EXPECT_TRUE(card.COWiecejPlatnikowUbezpieczenia->isChecked());
        EXPECT_EQ(card.frPlatnicy->DBGrid->Model()->Value(0, QStringLiteral("NAZWA")).toString(),
                  QStringLiteral("Udziałowiec"));
        card.BRozliczajUdzialowcaZFirma->setChecked(true);
        Ui->ExpectMessage(
            QStringLiteral("Firma powiązana nie może znajdować się na liście płatników ubezpieczenia zdrowotnego"));
        card.BOK->click();
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(card.PageControl->currentWidget(), card.Sekcja(u't'));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        card.frPlatnicy->BDel->click();
        EXPECT_FALSE(card.COWiecejPlatnikowUbezpieczenia->isChecked());
        EXPECT_FALSE(card.SekcjaWidoczna(u't'));
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(payers(), QString());
    EXPECT_EQ(PartnerColumns(QStringLiteral("WIECEJ_PLATNIKOW || '/' || SPOSOB_ROZLICZANIA_ZUS")), QStringLiteral("0/2"));
}

TEST_F(PartnerZus, TheInsuranceTitleWalksThroughItsThreeLists)
{
    struct Case
    {
        const char* start;
        const char* first;   // chosen from list 7, or null to cancel it
        const char* second;  // from list 14, or null to cancel
        const char* third;   // from list 15, or null to cancel
        const char* result;
    } cases[] = {
        {"", "0411", "1", "3", "041113"},
        {"", "0411", nullptr, nullptr, "041100"},
        {"05701", "0411", nullptr, nullptr, "041110"},
        {"051000", nullptr, nullptr, nullptr, "051000"},
    };
    const auto pick = [this](const char* code) { QueueZusCodeChoice(*Ui, code); };
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = 1, ID_FIRMY_POWIAZANEJ = :f where ID = :p"),
              {{QStringLiteral("f"), Company}, {QStringLiteral("p"), Partner}});
    OpenCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'Z');
        for (const Case& c : cases) {
            card.ETytulUbezpieczenia->KodEdit->setText(QString::fromLatin1(c.start));
            pick(c.first);
            if (c.first)
                pick(c.second);
            if (c.first && c.second)
                pick(c.third);
            card.ETytulUbezpieczenia->PodmiotPodstawowyButton->click();
            EXPECT_EQ(card.ETytulUbezpieczenia->KodEdit->text(), QString::fromLatin1(c.result)) << c.start;
        }
    });
}

class PartnerBenefits : public PartnerZus
{
protected:
    TFSwiadczenieUdzialowcaB* OpenList()
    {
        RunOfferedCommand(*Window, QStringLiteral("mSwiadczeniaUdzialowca"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFSwiadczenieUdzialowcaB*>(w))
                return list;
        ADD_FAILURE() << "The benefits list did not open";
        return nullptr;
    }
    QString Benefits()
    {
        return Joined(Db(), QStringLiteral("select ID_UDZIALOWCA || '/' || KOD_SWIADCZENIA || '/' || "
                                           "substr(OKRES_OD || '', 1, 10) || '/' || substr(OKRES_DO || '', 1, 10) || "
                                           "'/' || ILOSC_DNI from KP_SWIADCZENIE_UDZIALOWCA order by ID"));
    }
};

TEST_F(PartnerBenefits, AddedAsPeriodsWithinOneMonth)
{
    TFSwiadczenieUdzialowcaB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Świadczenia udziałowca"));
    Ui->QueueForm<TFSwiadczenieUdzialowca>([this](TFSwiadczenieUdzialowca& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego świadczenia / przerwy"));
        EXPECT_EQ(form.LabelName->text(), QStringLiteral("Udzialowiec"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalski Jan"));
        // A new period starts and ends on the first day of the current month.
        EXPECT_EQ(form.EOkres_Od->date().day(), 1);
        EXPECT_EQ(form.EOkres_Do->date(), form.EOkres_Od->date());
        EXPECT_EQ(form.EIlosc_Dni->Value(), 1);
        Ui->ExpectMessage(QStringLiteral("Wpisz kod świadczenia"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.EKod_Swiadczenia->setText(QStringLiteral("313"));
        form.EOkres_Od->setDate(QDate(2024, 2, 28));
        form.EOkres_Do->setDate(QDate(2024, 3, 2));
        EXPECT_EQ(form.EIlosc_Dni->Value(), 4);
        Ui->ExpectMessage(QStringLiteral("Jeden wpis może obejmować okres w obrębie tylko jednego miesiąca."));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.EOkres_Od->setDate(QDate(2024, 3, 1));
        form.EIlosc_Dni->SetValue(5);
        EXPECT_EQ(form.EOkres_Do->date(), QDate(2024, 3, 5));
        form.EOkres_Do->setDate(QDate(2024, 3, 31));
        EXPECT_EQ(form.EIlosc_Dni->Value(), 31);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Benefits(), QStringLiteral("%1/313/2024-03-01/2024-03-31/31").arg(Partner));
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 1);
}

TEST_F(PartnerBenefits, APeriodEndingInALockedMonthStaysAndOwnerZeroKeepsItsOwnRows)
{
    Db().Exec(QStringLiteral("insert into KP_SWIADCZENIE_UDZIALOWCA (ID, ID_UDZIALOWCA, KOD_SWIADCZENIA, OKRES_OD, "
                             "OKRES_DO, ILOSC_DNI) values (1, :p, '313', '2024-02-10', '2024-03-02', 22), "
                             "(2, 0, '151', '2024-05-01', '2024-05-03', 3)"),
              {{QStringLiteral("p"), Partner}});
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:p, 0, '2024-03-01')"),
              {{QStringLiteral("p"), Partner}});
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
    TFSwiadczenieUdzialowcaB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->DBGrid->Model()->rowCount(), 1);
    Ui->ExpectMessage(QStringLiteral("Wybrany zapis (zapisy) znajduje się w okresie zablokowanym"));
    list->BDel->click();
    // Moving a period into the locked month is refused as well.
    Db().Exec(QStringLiteral("update KP_SWIADCZENIE_UDZIALOWCA set OKRES_DO = '2024-02-12' where ID = 1"));
    list->DBGrid->RefreshIt();
    Ui->QueueForm<TFSwiadczenieUdzialowca>([this](TFSwiadczenieUdzialowca& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja świadczenia / przerwy"));
        EXPECT_EQ(form.LabelName->text(), QStringLiteral("Udzialowiec: "));
        form.EOkres_Od->setDate(QDate(2024, 3, 1));
        form.EOkres_Do->setDate(QDate(2024, 3, 3));
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SWIADCZENIE_UDZIALOWCA")).toInt(), 2);

    // Opened for owner 0: its rows, and rows added there belong to 0.
    auto* zero = qobject_cast<TFSwiadczenieUdzialowcaB*>(DataM->OpenBrowser(67, 0));
    ASSERT_NE(zero, nullptr);
    ASSERT_EQ(zero->DBGrid->Model()->rowCount(), 1);
    EXPECT_EQ(zero->DBGrid->Model()->Value(0, QStringLiteral("KOD_SWIADCZENIA")).toString(), QStringLiteral("151"));
    Ui->QueueForm<TFSwiadczenieUdzialowca>([](TFSwiadczenieUdzialowca& form) {
        EXPECT_TRUE(form.LabelName->text().isEmpty());
        EXPECT_TRUE(form.LName->text().isEmpty());
        form.EKod_Swiadczenia->setText(QStringLiteral("111"));
        form.EOkres_Od->setDate(QDate(2024, 6, 1));
        form.EOkres_Do->setDate(QDate(2024, 6, 1));
        form.BOK->click();
    });
    zero->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_UDZIALOWCA || '/' || ILOSC_DNI from KP_SWIADCZENIE_UDZIALOWCA where "
                                         "KOD_SWIADCZENIA = '111'"))
                  .toString(),
              QStringLiteral("0/1"));
}

} // namespace

namespace {

TEST_F(PartnerZus, CoWorkersHaveTheirOwnCardsAndGoWithACancelledCard)
{
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set DATA_REJESTRACJI = '2019-03-04' where ID = :p"),
              {{QStringLiteral("p"), Partner}});
    const auto coworkers = [this] {
        return Joined(Db(), QStringLiteral("select NAZWISKO || '/' || ID_SZEFA || '/' || substr(DATA_REJESTRACJI || '', "
                                           "1, 10) from KP_UDZIALOWIEC where ID_SZEFA <> 0 order by ID"));
    };
    const auto addCoworker = [this](TFUdzialowiec& card, const QString& surname) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& coworker) {
            EXPECT_TRUE(coworker.Wspolpracownik());
            EXPECT_EQ(coworker.windowTitle(), QStringLiteral("Dodawanie nowej osoby współpracującej"));
            EXPECT_EQ(coworker.dtDataRejestracji->date(), QDate(2019, 3, 4));
            // Only what belongs to a co-worker.
            for (char16_t letter : {u'a', u'b', u'S', u'i', u'W', u'c'})
                EXPECT_FALSE(coworker.SekcjaWidoczna(QChar(letter))) << char(letter);
            EXPECT_TRUE(coworker.SekcjaWidoczna(u'o'));
            coworker.ENazwisko->setText(surname);
            coworker.EImie1->setText(QStringLiteral("Anna"));
            coworker.rbNip->setChecked(true);
            coworker.ENip->setText(QStringLiteral("5260250274"));
            coworker.BOK->click();
            EXPECT_FALSE(coworker.isVisible());
        });
        card.frWspolpracownicy->BInsert->click();
    };
    // Two co-workers and a payer on a card that is then cancelled: none of them stays.
    OpenCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'c');
        addCoworker(card, QStringLiteral("Kowalska"));
        addCoworker(card, QStringLiteral("Nowak"));
        EXPECT_EQ(card.frWspolpracownicy->DBGrid->Model()->rowCount(), 2);
        EXPECT_EQ(coworkers(), QStringLiteral("Kowalska/%1/2019-03-04,Nowak/%1/2019-03-04").arg(Partner));
        card.COWiecejPlatnikowUbezpieczenia->setChecked(true);
        card.OtworzSekcje(u't');
        Ui->QueueForm<TFPlatnikZdrowotnego>([](TFPlatnikZdrowotnego& form) { form.BOK->click(); });
        card.frPlatnicy->BInsert->click();
    });
    EXPECT_EQ(coworkers(), QString());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PLATNIK_ZDROWOTNEGO")).toInt(), 0);

    // Saved with the card; the co-worker's card edits it and keeps its principal.
    OpenCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'c');
        addCoworker(card, QStringLiteral("Kowalska"));
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(coworkers(), QStringLiteral("Kowalska/%1/2019-03-04").arg(Partner));
    OpenCard([&](TFUdzialowiec& card) {
        card.OtworzSekcje(u'c');
        Ui->QueueForm<TFUdzialowiec>([this](TFUdzialowiec& coworker) {
            EXPECT_TRUE(coworker.Wspolpracownik());
            EXPECT_EQ(coworker.windowTitle(), QStringLiteral("Edycja danych osoby współpracującej"));
            coworker.ENazwisko->setText(QStringLiteral("Kowalska-Nowak"));
            // Her ZUS settled here: her own title, and her benefits section.
            EXPECT_FALSE(coworker.SekcjaWidoczna(u'd'));
            coworker.CRozliczajZUS->click();
            EXPECT_TRUE(coworker.SekcjaWidoczna(u'd'));
            EXPECT_EQ(coworker.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("051100"));
            coworker.EDowod->setText(QStringLiteral("ABC123456"));
            coworker.OtworzSekcje(u'd');
            Ui->QueueForm<TFSwiadczenieUdzialowca>([](TFSwiadczenieUdzialowca& form) {
                EXPECT_EQ(form.LabelName->text(), QStringLiteral("Współpracownik: "));
                EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalska-Nowak Anna"));
                form.EKod_Swiadczenia->setText(QStringLiteral("151"));
                form.EOkres_Od->setDate(QDate(2024, 4, 2));
                form.EIlosc_Dni->SetValue(3);
                form.BOK->click();
            });
            coworker.frSwiadczenia->BInsert->click();
            EXPECT_EQ(coworker.frSwiadczenia->DBGrid->Model()->rowCount(), 1);
            EXPECT_TRUE(coworker.frSwiadczenia->BUpdate->isEnabled());
            EXPECT_TRUE(coworker.frSwiadczenia->BDel->isEnabled());
            coworker.BOK->click();
        });
        card.frWspolpracownicy->BUpdate->click();
        // Without the right to delete co-workers nothing is deleted.
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Ud.Edy.Wspolp.Usu'"));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        card.frWspolpracownicy->BDel->click();
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(coworkers(), QStringLiteral("Kowalska-Nowak/%1/2019-03-04").arg(Partner));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select S.KOD_SWIADCZENIA || '/' || substr(S.OKRES_DO || '', 1, 10) || '/' || "
                                         "U.NAZWISKO from KP_SWIADCZENIE_UDZIALOWCA S join KP_UDZIALOWIEC U on U.ID = "
                                         "S.ID_UDZIALOWCA"))
                  .toString(),
              QStringLiteral("151/2024-04-04/Kowalska-Nowak"));
}

} // namespace

namespace {

TEST_F(PartnerZus, ACancelledNewPartnerLeavesNeitherPayersNorCoWorkers)
{
    int added = 0;
    Ui->QueueForm<TFUdzialowiecB>([&](TFUdzialowiecB& list) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            EXPECT_EQ(card.windowTitle(), QStringLiteral("Dodawanie nowego udziałowca"));
            added = card.GetObjectID();
            card.ENazwisko->setText(QStringLiteral("Nowak"));
            card.EImie1->setText(QStringLiteral("Piotr"));
            card.COWiecejPlatnikowUbezpieczenia->setChecked(true);
            card.OtworzSekcje(u't');
            for (int i = 0; i < 2; ++i) {
                Ui->QueueForm<TFPlatnikZdrowotnego>([](TFPlatnikZdrowotnego& form) { form.BOK->click(); });
                card.frPlatnicy->BInsert->click();
            }
            EXPECT_EQ(card.frPlatnicy->DBGrid->Model()->rowCount(), 2);
            card.OtworzSekcje(u'c');
            Ui->QueueForm<TFUdzialowiec>([](TFUdzialowiec& coworker) {
                EXPECT_TRUE(coworker.Wspolpracownik());
                coworker.ENazwisko->setText(QStringLiteral("Nowakowa"));
                coworker.EImie1->setText(QStringLiteral("Ewa"));
                coworker.ENip->setText(QStringLiteral("5260250274"));
                coworker.BOK->click();
            });
            card.frWspolpracownicy->BInsert->click();
            EXPECT_EQ(card.frWspolpracownicy->DBGrid->Model()->rowCount(), 1);
            card.ResetTouched();
            card.BAnuluj->click();
        });
        list.BInsert->click();
        list.reject();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborUdzialowca"));
    ASSERT_GT(added, 0);
    const QVariantMap id{{QStringLiteral("id"), added}};
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UDZIALOWIEC where ID = :id or ID_SZEFA = :id"), id)
                  .toInt(),
              0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PLATNIK_ZDROWOTNEGO")).toInt(), 0);
}

} // namespace

namespace {

TEST_F(PartnerZus, APayerIsTheCompanyChosenOrThePartnerHimself)
{
    const auto payers = [this] {
        return Joined(Db(), QStringLiteral("select ID_FIRMY || '/' || ID_UDZIALOWCA from KP_PLATNIK_ZDROWOTNEGO"));
    };
    OpenCard([&](TFUdzialowiec& card) {
        card.COWiecejPlatnikowUbezpieczenia->setChecked(true);
        card.OtworzSekcje(u't');
        Ui->QueueForm<TFPlatnikZdrowotnego>([this](TFPlatnikZdrowotnego& form) {
            form.wfcbSamodzielneRozliczanie->click();
            EXPECT_EQ(form.EFirma->text(), QStringLiteral("Kowalski Jan"));
            EXPECT_FALSE(form.BFirma->isEnabled());
            // Cleared: the company choice opens at once; cancelled, the box comes back.
            Ui->QueueForm<TFFirmaB>([](TFFirmaB& list) { list.BClose->click(); });
            form.wfcbSamodzielneRozliczanie->click();
            EXPECT_TRUE(form.wfcbSamodzielneRozliczanie->isChecked());
            Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
                ASSERT_TRUE(list.DBGrid->LocateKey(Company));
                list.BSelect->click();
            });
            form.wfcbSamodzielneRozliczanie->click();
            EXPECT_FALSE(form.wfcbSamodzielneRozliczanie->isChecked());
            EXPECT_EQ(form.Firma(), Company);
            EXPECT_EQ(form.EFirma->text(), QStringLiteral("Udziałowiec"));
            form.BOK->click();
        });
        card.frPlatnicy->BInsert->click();
        EXPECT_EQ(payers(), QStringLiteral("%1/%2").arg(Company).arg(Partner));
        // Edited: the company shown; ticking the box makes it the partner's own settlement.
        Ui->QueueForm<TFPlatnikZdrowotnego>([](TFPlatnikZdrowotnego& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana istniejącego płatnika"));
            EXPECT_EQ(form.EFirma->text(), QStringLiteral("Udziałowiec"));
            EXPECT_FALSE(form.wfcbSamodzielneRozliczanie->isChecked());
            EXPECT_TRUE(form.BFirma->isEnabled());
            form.wfcbSamodzielneRozliczanie->click();
            form.BOK->click();
        });
        card.frPlatnicy->BUpdate->click();
        EXPECT_EQ(payers(), QStringLiteral("0/%1").arg(Partner));
    });
}

} // namespace

namespace {

// What a co-worker's card shows of the partner's settings: her own insurances lead the ZUS page,
// and what belongs to the partner alone (labels included) is gone; the partner's card keeps all.
TEST_F(PartnerZus, ACoWorkersCardLeavesOutThePartnersOwnSettings)
{
    const QStringList partnerLabels = {QStringLiteral("Miesiąc aktualny"),
                                       QStringLiteral("Rachunek firmy (Podatek dochodowy)"),
                                       QStringLiteral("Rodzaj dokumentu tożsamości"),
                                       QStringLiteral("Krotność ubezpieczenia zdrowotnego"),
                                       QStringLiteral("Firma powiązana"),
                                       QStringLiteral("Nazwa skrócona"),
                                       QStringLiteral("REGON"),
                                       QStringLiteral("Miejsce zapisu plików dla aplikacji Płatnik")};
    const QStringList partnerControls = {
        QStringLiteral("gbTypDokumentuDoNIP"), QStringLiteral("gbSposobZUS"),
        QStringLiteral("COWiecejPlatnikowUbezpieczenia"), QStringLiteral("cbPrzedsUprDoMalyZUSP"),
        QStringLiteral("EFirmaPowiazana"), QStringLiteral("BFirmaPowiazana"), QStringLiteral("EKDUPath"),
        QStringLiteral("BBKDUPath"), QStringLiteral("ERachunek"), QStringLiteral("BRachunek"),
        QStringLiteral("EMiesiacAktualny"), QStringLiteral("ERokAktualny"), QStringLiteral("EKrotnosc")};
    const QStringList sharedControls = {QStringLiteral("gbUbezpieczenia"), QStringLiteral("CRozliczajZUS"),
                                        QStringLiteral("CBrakFP"), QStringLiteral("ETytulUbezpieczenia"),
                                        QStringLiteral("gbRoznicaRemanentow")};
    const auto label = [](QWidget& card, const QString& text) -> QLabel* {
        for (QLabel* candidate : card.findChildren<QLabel*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    };
    const auto expectShown = [&](QWidget& card, bool partner) {
        for (const QString& text : partnerLabels) {
            QLabel* found = label(card, text);
            ASSERT_NE(found, nullptr) << text.toStdString();
            EXPECT_EQ(!found->isHidden(), partner) << text.toStdString();
        }
        for (const QString& name : partnerControls) {
            auto* control = card.findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_EQ(!control->isHidden(), partner) << name.toStdString();
        }
        for (const QString& name : sharedControls) {
            auto* control = card.findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_FALSE(control->isHidden()) << name.toStdString();
        }
    };
    const auto firstOfZusPage = [](TFUdzialowiec& card) {
        auto* title = card.ETytulUbezpieczenia;
        auto* form = qobject_cast<QFormLayout*>(title->parentWidget()->layout());
        EXPECT_NE(form, nullptr);
        QLayoutItem* first = form ? form->itemAt(0, QFormLayout::SpanningRole) : nullptr;
        return first ? first->widget() : nullptr;
    };

    OpenCard([&](TFUdzialowiec& card) {
        expectShown(card, true);
        EXPECT_NE(firstOfZusPage(card), card.findChild<QWidget*>(QStringLiteral("gbUbezpieczenia")));
        card.OtworzSekcje(u'c');
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& coworker) {
            ASSERT_TRUE(coworker.Wspolpracownik());
            expectShown(coworker, false);
            EXPECT_EQ(firstOfZusPage(coworker), coworker.findChild<QWidget*>(QStringLiteral("gbUbezpieczenia")));
            // Her ZUS settled here, with no address and none of the partner's settings.
            coworker.ENazwisko->setText(QStringLiteral("Zielińska"));
            coworker.EImie1->setText(QStringLiteral("Ewa"));
            coworker.ENip->setText(QStringLiteral("5260250274"));
            coworker.EPesel->setText(QStringLiteral("44051401359"));
            coworker.CRozliczajZUS->click();
            EXPECT_TRUE(coworker.SekcjaWidoczna(u'Z'));
            coworker.BOK->click();
            EXPECT_FALSE(coworker.isVisible());
        });
        card.frWspolpracownicy->BInsert->click();
        card.BOK->click();
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWISKO || '/' || ROZLICZAJ_ZUS || '/' || TYTUL_UBEZPIECZENIA_KOD "
                                          "|| '/' || (select count(*) from KP_ADRES_UDZIALOWCA A where A.ID_UDZIALOWCA "
                                          "= U.ID) from KP_UDZIALOWIEC U where ID_SZEFA = :p"),
                          {{QStringLiteral("p"), Partner}})
                  .toString(),
              QStringLiteral("Zielińska/1/051100/0"));
}

} // namespace
