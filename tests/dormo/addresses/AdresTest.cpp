// The address form as the company form opens it from its address and documentation lists: the
// rows an add stores, its checks, what editing each kind shows, the PKD codes of a new place of
// business, the documentation place that copies the seat, and what the context switch reads
// afterwards.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include "AddressFixture.h"
#include "dormo/addresses/AddressOwner.h"
#include "dormo/addresses/Adres.h"
#include "dormo/addresses/Pkd.h"
#include "dormo/addresses/WyborKodu.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "support/Keyboard.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"

namespace {

constexpr int kOffice0271 = 1; // the first seeded tax office, Wrocław-Fabryczna (code 0224)

// The micro-account service of the database as the bank-accounts module installs it: here it
// records its calls and fails on demand.
struct MicroAccountService
{
    static inline QStringList Calls;
    static inline bool Fails = false;
    static void Install()
    {
        Calls.clear();
        Fails = false;
        dormo::db::RegisterProcedure({QStringLiteral("VelmoERP_Proc_MikrorachunkiFirmydoUrzedu"),
                                      {QStringLiteral("IDFirmy"), QStringLiteral("IDUrzedu")},
                                      [](dormo::db::ProcedureCall& call) {
                                          if (Fails)
                                              throw Exception(QStringLiteral("brak połączenia z usługą"));
                                          Calls << QStringLiteral("%1:%2")
                                                       .arg(call.IntArg(QStringLiteral("IDFirmy")))
                                                       .arg(call.IntArg(QStringLiteral("IDUrzedu")));
                                      }});
    }
};

class AdresTest : public AddressFixture
{
protected:
    void SetUp() override
    {
        AddressFixture::SetUp();
        MicroAccountService::Install();
    }
    // Types a Wrocław address starting 1 January 2024.
    static void Fill(TFAdres& form)
    {
        form.dtDataOd->setDate(QDate(2024, 1, 1));
        form.EMiejscowosc->setText(QStringLiteral("Wrocław"));
        form.EUlica->setText(QStringLiteral("Rynek"));
        form.ENrDomu->setText(QStringLiteral("1"));
        form.EKodPocztowy->setText(QStringLiteral("50-101"));
        form.EPoczta->setText(QStringLiteral("Wrocław"));
    }
    // Chooses the tax office through its chooser.
    void ChooseOffice(TFAdres& form, int id)
    {
        QueueChoice<TFUrzad_SkarbowyB>(id, QStringLiteral("Wybierz Urząd Skarbowy"));
        form.BUrzad->click();
    }
    QStringList Rows(int company)
    {
        return Joined(Db(), QStringLiteral(
                                "select TYP_ADRESU || ':' || MIEJSCOWOSC || ':' || substr(KP_DATA_OD, 1, "
                                "10) || ':' || DATA_OD || ':' || ID_URZEDU_SKARBOWEGO from ADRESY_FIRMY "
                                "where ID_FIRMY = %1 and MIEJSCOWOSC = 'Wrocław' order by ID_ADRESY_FIRMY")
                                .arg(company))
            .split(u',', Qt::SkipEmptyParts);
    }
    // Opens the address row of the company form for editing and runs the step on the form.
    void Edit(TFFirma& company, int id, std::function<void(TFAdres&)> step)
    {
        company.frAdresy->Refresh();
        ASSERT_TRUE(company.frAdresy->DBGrid->LocateKey(id));
        Ui->QueueForm<TFAdres>(std::move(step));
        company.frAdresy->BUpdate->click();
    }
};

TEST_F(AdresTest, AddingWithTheThreeBoxesStoresSeatCorrespondenceAndBusinessWithThePkdCodesOnTheBusinessRow)
{
    InForm(Firma, [&](TFFirma& company) {
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego adresu firmy"));
            EXPECT_TRUE(form.wfcbSiedziba->isChecked() && form.wfcbDzialalnosc->isChecked() &&
                        form.wfcbKorespondencja->isChecked());
            EXPECT_TRUE(form.pcAdres->isTabVisible(1));
            EXPECT_FALSE(form.gbDodDzialalnosci->isHidden());
            EXPECT_EQ(form.pnZUS->text(), QStringLiteral("[Wybierz]"));
            // With every group shown the form still fits a 768-pixel screen with its title bar
            // and the system's panel: its groups scroll.
            EXPECT_LE(form.minimumSizeHint().expandedTo(form.minimumSize()).height(), 768 - 60);
            // It opens as tall as its groups ask, where the screen has room.
            const int free = form.screen()->availableGeometry().height() - 60;
            EXPECT_GE(form.height(), std::min(form.sizeHint().height(), free));
            Fill(form);
            // Two codes before the first save: one typed, one chosen from the official list.
            Ui->QueueForm<TFPKD>([](TFPKD& pkd) {
                EXPECT_EQ(pkd.windowTitle(), QStringLiteral("Dodawanie PKD"));
                pkd.ENrPKD->setText(QStringLiteral("62.01.Z"));
                pkd.mOpisPKD->setPlainText(QStringLiteral("Działalność związana z oprogramowaniem"));
                pkd.BOK->click();
            });
            form.bDodajPKD->click();
            Ui->QueueForm<TFPKD>([this](TFPKD& pkd) {
                Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& picker) {
                    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Lista kodów PKD"));
                    QTreeWidgetItem* code = FindCode(picker.ftvUrzedy, QStringLiteral("69.20.Z"));
                    ASSERT_NE(code, nullptr);
                    picker.ftvUrzedy->setCurrentItem(code);
                    picker.BOK->click();
                });
                pkd.BKodyPKD->click();
                EXPECT_EQ(pkd.ENrPKD->text(), QStringLiteral("69.20.Z"));
                EXPECT_EQ(pkd.mOpisPKD->toPlainText(),
                          QStringLiteral("Działalność rachunkowo-księgowa; doradztwo podatkowe"));
                pkd.cbPrzewazajacy->setChecked(true);
                pkd.BOK->click();
            });
            form.bDodajPKD->click();
            ASSERT_EQ(form.dbgPKD->Model()->rowCount(), 2);
            EXPECT_EQ(form.dbgPKD->Model()->Value(0, QStringLiteral("PKD")).toString(),
                      QStringLiteral("69.20.Z"));
            ChooseOffice(form, kOffice0271);
            EXPECT_EQ(form.pnUrzad->text(), QStringLiteral("Urząd Skarbowy Wrocław-Fabryczna"));
            form.BOK->click();
        });
        company.frAdresy->BInsert->click();

        const QString office = QString::number(kOffice0271);
        EXPECT_EQ(Rows(Firma), (QStringList{QStringLiteral("S:Wrocław:2024-01-01:81453:") + office,
                                            QStringLiteral("K:Wrocław:2024-01-01:81453:") + office,
                                            QStringLiteral("D:Wrocław:2024-01-01:81453:") + office}));
        const int business = RowOf(Firma, "D");
        EXPECT_EQ(company.frAdresy->DBGrid->CurrentKey().toInt(), business);
        EXPECT_EQ(Joined(Db(), QStringLiteral(
                                   "select PKD from KP_PKD where IDAdresu = %1 order by Przewazajacy desc")
                                   .arg(business)),
                  QStringLiteral("69.20.Z,62.01.Z"));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PKD where IDAdresu < 0")).toInt(), 0);
        // The company form's OK keeps them.
        company.BOK->click();
    });
    EXPECT_EQ(Rows(Firma).size(), 3);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PKD where IDAdresu = :d"),
                          {{QStringLiteral("d"), RowOf(Firma, "D")}})
                  .toInt(),
              2);

    // The context switch reads the new seat (the one valid in the company's month).
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2024-05-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), Firma}});
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
        ASSERT_TRUE(list.DBGrid->LocateKey(Firma));
        list.BSelect->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_EQ(TAktualnaFirma::ID, Firma);
    EXPECT_EQ(TAktualnaFirma::Ulica, QStringLiteral("Rynek 1"));
    EXPECT_EQ(TAktualnaFirma::Adres, QStringLiteral("Rynek 1, 50-101 Wrocław"));
}

TEST_F(AdresTest, TheChecksOfOkRefuseInTheirOrderAndKeepTheFormOpen)
{
    struct Case
    {
        const char* what;
        bool seat, business, correspondence;
        bool office;
        const char* mail;
        const char* message;
    };
    const Case cases[] = {
        {"only correspondence, no office", false, false, true, false, "", "Wybierz urząd skarbowy"},
        {"bad e-mail", true, true, true, true, "jan@", "Niepoprawny adres e-mail!"},
        {"no kind ticked", false, false, false, true, "jan@firma.pl", "Nie wybrano żadnego typu adresu."},
    };
    InForm(Firma, [&](TFFirma& company) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            bool stillOpen = false;
            Ui->QueueForm<TFAdres>([&](TFAdres& form) {
                Fill(form);
                form.wfcbSiedziba->setChecked(c.seat);
                form.wfcbDzialalnosc->setChecked(c.business);
                form.wfcbKorespondencja->setChecked(c.correspondence);
                if (c.office) ChooseOffice(form, kOffice0271);
                form.EEmail->setText(QString::fromUtf8(c.mail));
                Ui->ExpectMessage(QString::fromUtf8(c.message));
                form.BOK->click();
                stillOpen = form.ModalResult() == mrNone;
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            });
            company.frAdresy->BInsert->click();
            EXPECT_TRUE(stillOpen);
            EXPECT_TRUE(Rows(Firma).isEmpty());
        }

        // Only the correspondence box, with an office: one K row carrying the e-delivery address.
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            Fill(form);
            form.wfcbSiedziba->setChecked(false);
            form.wfcbDzialalnosc->setChecked(false);
            EXPECT_FALSE(form.EPuap->isHidden());
            EXPECT_FALSE(form.pcAdres->isTabVisible(1));
            form.EPuap->setText(QStringLiteral("/solidna/skrytka"));
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        company.frAdresy->BInsert->click();
        EXPECT_EQ(
            Joined(Db(), QStringLiteral(
                             "select TYP_ADRESU || ':' || KP_EPuap from ADRESY_FIRMY where ID_FIRMY = %1 "
                             "and MIEJSCOWOSC = 'Wrocław'")
                             .arg(Firma)),
            QStringLiteral("K:/solidna/skrytka"));
        Cancel(company);
    });
}

TEST_F(AdresTest, EditingAKindShowsItsGroupsAndLongValuesAreStoredWhole)
{
    InForm(Firma, [&](TFFirma& company) {
        const QString subRegon = QStringLiteral("12345678901234");
        const QString mail = QStringLiteral("ksiegowosc.dzialu.sprzedazy.hurtowej@bardzo-dluga-domena.pl");
        ASSERT_GT(mail.size(), 50);
        Ui->QueueForm<TFAdres>([&](TFAdres& form) {
            Fill(form);
            form.wfcbSiedziba->setChecked(false);
            form.eSubREGON->setText(subRegon);
            form.EEmail->setText(mail);
            form.EPuap->setText(mail);
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        company.frAdresy->BInsert->click();
        const int business = RowOf(Firma, "D");
        const int correspondence = RowOf(Firma, "K");
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("select KP_SubRegon from ADRESY_FIRMY where ID_ADRESY_FIRMY = :id"),
                        {{QStringLiteral("id"), business}})
                .toString(),
            subRegon);
        EXPECT_EQ(
            Joined(Db(), QStringLiteral("select E_MAIL from ADRESY_FIRMY where ID_ADRESY_FIRMY in (%1, %2)")
                             .arg(business)
                             .arg(correspondence)),
            mail + u',' + mail);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_EPuap from ADRESY_FIRMY where ID_ADRESY_FIRMY = :id"),
                              {{QStringLiteral("id"), correspondence}})
                      .toString(),
                  mail);

        // A place of business: no office group, the PKD tab and the EDG-1 group, its local unit.
        Edit(company, business, [&](TFAdres& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja adresu firmy"));
            EXPECT_TRUE(form.rbRodzaj[1]->isChecked());
            EXPECT_TRUE(form.pnUrzedy->isHidden());
            EXPECT_TRUE(form.pcAdres->isTabVisible(1));
            EXPECT_FALSE(form.gbDodDzialalnosci->isHidden());
            EXPECT_EQ(form.eSubREGON->text(), subRegon);
            EXPECT_TRUE(form.EPuap->isHidden());
            form.BAnuluj->click();
        });
        // Correspondence: the e-delivery field, no PKD tab.
        Edit(company, correspondence, [&](TFAdres& form) {
            EXPECT_TRUE(form.rbRodzaj[2]->isChecked());
            EXPECT_FALSE(form.EPuap->isHidden());
            EXPECT_FALSE(form.pcAdres->isTabVisible(1));
            EXPECT_EQ(form.EEmail->text(), mail);
            form.BAnuluj->click();
        });
        // The wizard's seat: the office group; "< Początek roku" from 15 March 2024; a new start
        // date stored with its day count.
        Edit(company, RowOf(Firma, "S"), [&](TFAdres& form) {
            EXPECT_FALSE(form.pnUrzedy->isHidden());
            EXPECT_TRUE(form.gbDodDzialalnosci->isHidden());
            form.dtDataOd->setDate(QDate(2024, 3, 15));
            form.BPoczatekRoku->click();
            EXPECT_EQ(form.dtDataOd->date(), QDate(2024, 1, 1));
            form.dtDataOd->setDate(QDate(2024, 3, 15));
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        EXPECT_EQ(Db().Scalar(QStringLiteral("select DATA_OD from ADRESY_FIRMY where ID_ADRESY_FIRMY = :id"),
                              {{QStringLiteral("id"), RowOf(Firma, "S")}})
                      .toInt(),
                  81453 + 31 + 29 + 14);
        Cancel(company);
    });
}

TEST_F(AdresTest, OfficeNamesCarryTheirCodeOnlyWithEDeclarations)
{
    Db().Exec(QStringLiteral(
        "insert into URZEDY (ID_URZEDU, NAZWA, TYP_URZEDU) values (900, 'Urząd Skarbowy w Demomieście', "
        "'US')"));
    const struct
    {
        int office;
        int eDeclarations;
        const char* shown;
    } cases[] = {
        {900, 1, "Urząd Skarbowy w Demomieście (brak kodu)"},
        {kOffice0271, 1, "Urząd Skarbowy Wrocław-Fabryczna (0224)"},
        {900, 0, "Urząd Skarbowy w Demomieście"},
    };
    InForm(Firma, [&](TFFirma& company) {
        const int seat = RowOf(Firma, "S");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.shown);
            ProgramOptions::UzywajEDeklaracji = c.eDeclarations;
            Db().Exec(QStringLiteral(
                          "update ADRESY_FIRMY set ID_URZEDU_SKARBOWEGO = :u where ID_ADRESY_FIRMY = :id"),
                      {{QStringLiteral("u"), c.office}, {QStringLiteral("id"), seat}});
            company.frAdresy->Refresh();
            Edit(company, seat, [&](TFAdres& form) {
                EXPECT_EQ(form.pnUrzad->text(), QString::fromUtf8(c.shown));
                form.BAnuluj->click();
            });
        }
        Cancel(company);
    });
}

TEST_F(AdresTest, ADocumentationPlaceCopiesTheSeatAndFollowsOnlyItsChanges)
{
    InForm(Firma, [&](TFFirma& company) {
        const int seat = RowOf(Firma, "S");
        Ui->QueueForm<TFAdres>([&](TFAdres& form) {
            EXPECT_FALSE(form.rgAdresyDokumentacji->isHidden());
            EXPECT_TRUE(form.gbRodzajAdresuAll->isHidden());
            EXPECT_TRUE(form.pnUrzedy->isHidden());
            EXPECT_TRUE(form.rbDokInny->isChecked());
            // A cancelled chooser leaves the link 0 and the fields as they are.
            Ui->QueueForm<TFAdresyBiuraB>([](TFAdresyBiuraB& list) { list.reject(); });
            form.rbDokSiedziba->click();
            EXPECT_EQ(form.IDUrzedu, 0);
            EXPECT_TRUE(form.EUlica->isEnabled());
            QueueChoice<TFAdresyBiuraB>(seat);
            form.rbDokSiedziba->click();
            EXPECT_EQ(form.IDUrzedu, -seat);
            EXPECT_EQ(form.EUlica->text(), QStringLiteral("Krótka"));
            EXPECT_FALSE(form.EUlica->isEnabled());
            form.BOK->click();
        });
        company.frDokumentacja->BInsert->click();
        const int copy = RowOf(Firma, "R");
        ASSERT_GT(copy, 0);
        const auto copied = [&] {
            return Db()
                .Scalar(
                    QStringLiteral(
                        "select ULICA || ':' || ID_URZEDU_SKARBOWEGO || ':' || KP_ZNACZNIK from ADRESY_FIRMY "
                        "where ID_ADRESY_FIRMY = :id"),
                    {{QStringLiteral("id"), copy}})
                .toString();
        };
        EXPECT_EQ(copied(), QStringLiteral("Krótka:%1:1").arg(-seat));

        // Editing the seat updates the copy.
        Edit(company, seat, [&](TFAdres& form) {
            form.EUlica->setText(QStringLiteral("Długa"));
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        EXPECT_EQ(copied(), QStringLiteral("Długa:%1:1").arg(-seat));

        // A change of the correspondence address does not.
        Db().Exec(
            QStringLiteral(
                "insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, DATA_OD, MIEJSCOWOSC, ULICA) "
                "values (:f, 'K', '2024-01-01', 81453, 'Demomiasto', 'Boczna')"),
            {{QStringLiteral("f"), Firma}});
        company.frAdresy->Refresh();
        Edit(company, RowOf(Firma, "K"), [](TFAdres& form) {
            form.EUlica->setText(QStringLiteral("Nowa"));
            form.BOK->click();
        });
        EXPECT_EQ(copied(), QStringLiteral("Długa:%1:1").arg(-seat));

        // The copy shows "Siedziba firmy" with locked fields; "Inny" unlocks them.
        company.frDokumentacja->Refresh();
        ASSERT_TRUE(company.frDokumentacja->DBGrid->LocateKey(copy));
        Ui->QueueForm<TFAdres>([](TFAdres& form) {
            EXPECT_TRUE(form.rbDokSiedziba->isChecked());
            EXPECT_FALSE(form.EUlica->isEnabled());
            EXPECT_FALSE(form.BKraj->isEnabled());
            form.rbDokInny->click();
            EXPECT_TRUE(form.EUlica->isEnabled());
            form.EUlica->setText(QStringLiteral("Własna"));
            form.BOK->click();
        });
        company.frDokumentacja->BUpdate->click();
        EXPECT_EQ(copied(), QStringLiteral("Własna:0:2"));
        Cancel(company);
    });
}

TEST_F(AdresTest, CodesOfACancelledAddDoNotOutliveItNorReachAnotherCompany)
{
    InForm(Firma, [&](TFFirma& company) {
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            Fill(form);
            Ui->QueueForm<TFPKD>([](TFPKD& pkd) {
                pkd.ENrPKD->setText(QStringLiteral("49.41.Z"));
                pkd.BOK->click();
            });
            form.bDodajPKD->click();
            EXPECT_EQ(form.dbgPKD->Model()->rowCount(), 1);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            form.BAnuluj->click();
        });
        company.frAdresy->BInsert->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PKD")).toInt(), 0);
        company.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PKD")).toInt(), 0);

    // The next add of the same user, in another company, starts with no codes and stores none.
    const int other = Company(QStringLiteral("Inna"));
    InForm(other, [&](TFFirma& company) {
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            Fill(form);
            EXPECT_EQ(form.dbgPKD->Model()->rowCount(), 0);
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        company.frAdresy->BInsert->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PKD")).toInt(), 0);
        Cancel(company);
    });
}

TEST_F(AdresTest, ACodeStartsOnTheAddressStartOrTodayAndItsEndFollowsTheBox)
{
    InForm(Firma, [&](TFFirma& company) {
        const QDate nextMonth = QDate::currentDate().addMonths(1);
        Db().Exec(
            QStringLiteral(
                "insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, DATA_OD, MIEJSCOWOSC) values "
                "(:f, 'D', :od, 0, 'Demomiasto')"),
            {{QStringLiteral("f"), Firma}, {QStringLiteral("od"), nextMonth.toString(Qt::ISODate)}});
        company.frAdresy->Refresh();
        Edit(company, RowOf(Firma, "D"), [&](TFAdres& form) {
            Ui->QueueForm<TFPKD>([&](TFPKD& pkd) {
                EXPECT_EQ(pkd.dtOdDnia->date(), nextMonth);
                pkd.ENrPKD->setText(QStringLiteral("43.21.Z"));
                pkd.cbDoDnia->click();
                EXPECT_FALSE(pkd.dtDoDnia->isHidden());
                EXPECT_EQ(pkd.dtDoDnia->date(), nextMonth);
                pkd.cbDoDnia->click();
                pkd.BOK->click();
            });
            form.bDodajPKD->click();
            form.dtDataOd->setDate(QDate(2020, 1, 1));
            Ui->QueueForm<TFPKD>([](TFPKD& pkd) {
                EXPECT_EQ(pkd.dtOdDnia->date(), QDate::currentDate());
                pkd.ENrPKD->setText(QStringLiteral("43.22.Z"));
                pkd.BOK->click();
            });
            form.bDodajPKD->click();
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            form.BAnuluj->click();
        });
        // The codes of an existing address are its own at once; the first has no end.
        EXPECT_EQ(
            Joined(Db(), QStringLiteral(
                             "select PKD || ':' || coalesce(DataDo, 'brak') from KP_PKD where IDAdresu = "
                             "%1 order by PKD")
                             .arg(RowOf(Firma, "D"))),
            QStringLiteral("43.21.Z:brak,43.22.Z:brak"));
        Cancel(company);
    });
}

TEST_F(AdresTest, TheCodesListEditsAndDeletesOnlyARowItHasByButtonOrKey)
{
    InForm(Firma, [&](TFFirma& company) {
        Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, DATA_OD, MIEJSCOWOSC) "
                                 "values (:f, 'D', '2024-01-01', 81453, 'Demomiasto')"),
                  {{QStringLiteral("f"), Firma}});
        company.frAdresy->Refresh();
        const int business = RowOf(Firma, "D");
        Edit(company, business, [&](TFAdres& form) {
            ActivateForKeys(&form);
            form.pcAdres->setCurrentIndex(1);
            form.dbgPKD->setFocus();
            // No code yet: neither "Popraw" nor "Usuń" has a row to act on, by button or by key.
            EXPECT_TRUE(form.bDodajPKD->isEnabled());
            EXPECT_FALSE(form.bPoprawPKD->isEnabled());
            EXPECT_FALSE(form.bUsunPKD->isEnabled());
            const qsizetype shown = Ui->Requests().size();
            PressKey(&form, Qt::Key_F2);
            PressKey(&form, Qt::Key_Delete);
            EXPECT_EQ(Ui->Requests().size(), shown);

            Ui->QueueForm<TFPKD>([](TFPKD& pkd) {
                EXPECT_EQ(pkd.windowTitle(), QStringLiteral("Dodawanie PKD"));
                pkd.ENrPKD->setText(QStringLiteral("62.01.Z"));
                pkd.BOK->click();
            });
            PressKey(&form, Qt::Key_Insert);
            ASSERT_EQ(form.dbgPKD->Model()->rowCount(), 1);
            EXPECT_TRUE(form.bPoprawPKD->isEnabled());
            EXPECT_TRUE(form.bUsunPKD->isEnabled());

            Ui->QueueForm<TFPKD>([](TFPKD& pkd) {
                EXPECT_EQ(pkd.windowTitle(), QStringLiteral("Edycja PKD"));
                EXPECT_EQ(pkd.ENrPKD->text(), QStringLiteral("62.01.Z"));
                pkd.ENrPKD->setText(QStringLiteral("62.02.Z"));
                pkd.BOK->click();
            });
            form.dbgPKD->setFocus();
            PressKey(&form, Qt::Key_F2);
            EXPECT_EQ(form.dbgPKD->Model()->Value(0, QStringLiteral("PKD")).toString(), QStringLiteral("62.02.Z"));

            Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
            form.dbgPKD->setFocus();
            PressKey(&form, Qt::Key_Delete);
            EXPECT_EQ(form.dbgPKD->Model()->rowCount(), 0);
            EXPECT_FALSE(form.bPoprawPKD->isEnabled());
            EXPECT_FALSE(form.bUsunPKD->isEnabled());
            form.BAnuluj->click();
        });
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PKD")).toInt(), 0);
        Cancel(company);
    });
}

TEST_F(AdresTest, PartnerAndOfficeAddressesGoToTheirTables)
{
    const int partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
    TypWlascicielaAdresu = AddressOwner::Partner;
    IDWlascicielaAdresu = partner;
    NazwaWlascicielaAdresu = QStringLiteral("Jan Solidnaowski");
    Ui->QueueForm<TFAdres>([this](TFAdres& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego adresu udziałowca"));
        EXPECT_EQ(form.wfcbSiedziba->text(), QStringLiteral("Adres zameldowania"));
        EXPECT_EQ(form.wfcbDzialalnosc->text(), QStringLiteral("Adres zamieszkania"));
        EXPECT_FALSE(form.pcAdres->isTabVisible(1));
        EXPECT_EQ(form.pnZUS->text(), QStringLiteral("[Nie dotyczy]"));
        EXPECT_FALSE(form.BZUS->isEnabled());
        Fill(form);
        ChooseOffice(form, kOffice0271);
        form.BOK->click();
    });
    const QString id = DataM->InsertRecord(AddressOwner::Partner, nullptr, DataM->EditCommand, false, false);
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(Joined(Db(), QStringLiteral("select TYP_ADRESU || ':' || MIASTO from KP_ADRES_UDZIALOWCA where "
                                          "ID_Udzialowca = %1 and MIASTO = 'Wrocław' order by ID")
                               .arg(partner)),
              QStringLiteral("M:Wrocław,Z:Wrocław,K:Wrocław"));

    TypWlascicielaAdresu = AddressOwner::Office;
    Ui->QueueForm<TFAdres>([](TFAdres& form) {
        EXPECT_TRUE(form.pnUrzedy->isHidden());
        EXPECT_TRUE(form.gbRodzajAdresuAll->isHidden());
        Fill(form);
        form.BOK->click();
    });
    const QString office =
        DataM->InsertRecord(AddressOwner::Office, nullptr, DataM->EditCommand, false, false);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || ':' || MIASTO || ':' || substr(DATA_OD, 1, 10) from "
                                          "KP_ADRES_BIURA")),
              office + QStringLiteral(":Wrocław:2024-01-01"));
}

TEST_F(AdresTest, AnEditedSeatBringsTheMicroAccountInLineAndAFailureIsTold)
{
    InForm(Firma, [&](TFFirma& company) {
        const int seat = RowOf(Firma, "S");
        Edit(company, seat, [this](TFAdres& form) {
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        EXPECT_EQ(MicroAccountService::Calls,
                  QStringList{QStringLiteral("%1:%2").arg(Firma).arg(kOffice0271)});

        // Adding seat rows through the boxes does not run it.
        Ui->QueueForm<TFAdres>([this](TFAdres& form) {
            Fill(form);
            ChooseOffice(form, kOffice0271);
            form.BOK->click();
        });
        company.frAdresy->BInsert->click();
        EXPECT_EQ(MicroAccountService::Calls.size(), 1);

        MicroAccountService::Fails = true;
        Ui->ExpectMessage(QStringLiteral("Nie udało się uzgodnić mikrorachunku podatkowego firmy"));
        Edit(company, seat, [](TFAdres& form) {
            form.EUlica->setText(QStringLiteral("Spokojna"));
            form.BOK->click();
        });
        EXPECT_EQ(Db().Scalar(QStringLiteral("select ULICA from ADRESY_FIRMY where ID_ADRESY_FIRMY = :id"),
                              {{QStringLiteral("id"), seat}})
                      .toString(),
                  QStringLiteral("Spokojna"));
        Cancel(company);
    });
}

} // namespace
