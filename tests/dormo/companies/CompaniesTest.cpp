// The companies as a user meets them: the company chooser of the main window with its list of
// the companies given to the user, adding companies through the wizard, taking over a company
// another product keeps, the chooser's "Wybierz", deleting, and the name and NIP look-ups.
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/HistoriaDokumentu.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class CompaniesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        // The companies' windows are used from the empty context.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        // The registers procedure tells what it was asked.
        dormo::db::RegisterProcedure({QStringLiteral("KP_DodajRejestry"),
                                      {QStringLiteral("@IDFirmy"), QStringLiteral("@OddzielneKorekty")},
                                      [this](dormo::db::ProcedureCall& call) {
                                          const QVariant second = call.Arg(QStringLiteral("@OddzielneKorekty"));
                                          Registers << QString::number(call.IntArg(QStringLiteral("@IDFirmy"))) +
                                                           (second.isNull() ? QString() : u',' + second.toString());
                                      }});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        RegisterCompanyProcedures();
        SignedInCompany::TearDown();
    }

    void Run(const QString& item) { RunCommand(item); }

    template <class W> W* OpenWindow()
    {
        for (QWidget* w : OpenChildWindows())
            if (auto* found = qobject_cast<W*>(w))
                return found;
        return nullptr;
    }

    // The wizard's demonstration company, walked to its end.
    static void DemoCompany(TFKreatorFirmy& k)
    {
        k.TrybAutomatyczny->setChecked(true);
        for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
            k.Dalej->trigger();
        ASSERT_TRUE(k.StronaKoncowa());
        k.Zakoncz->trigger();
    }

    QStringList Keys(TWFDBGrid* grid)
    {
        QStringList keys;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            keys << grid->Model()->Key(row).toString();
        return keys;
    }

    QString Value(const QString& sql, int id)
    {
        return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toString();
    }

    QStringList Registers;
};

TEST_F(CompaniesTest, TheChooserListsTheUsersCompaniesAndTheWizardAddsOnesHeIsGiven)
{
    // A company of this program that was never given to the user.
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (50, 'Obca', 1)"));
    const int year = QDate::currentDate().year();
    QList<int> created;
    QStringList listed;
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        EXPECT_EQ(list.Kontekst(), QStringLiteral("Kontekst"));
        EXPECT_EQ(list.DBGrid->Model()->rowCount(), 0);
        for (int i = 0; i < 2; ++i) {
            Ui->QueueForm<TFKreatorFirmy>(&CompaniesTest::DemoCompany);
            list.BInsert->click();
            created << list.DBGrid->CurrentKey().toInt();
        }
        listed = Keys(list.DBGrid);
        // The list stands on the company made last, which may be chosen.
        EXPECT_TRUE(list.BSelect->isEnabled());
        list.BSelect->click();
    });
    Run(QStringLiteral("mWyborFirmy"));
    ASSERT_EQ(created.size(), 2);
    // The chosen company is the context now.
    EXPECT_EQ(Ctx->GetState(), TContext::Company);
    EXPECT_EQ(TAktualnaFirma::ID, created[1]);
    EXPECT_EQ(listed, (QStringList{QString::number(created[0]), QString::number(created[1])}));
    struct Expected
    {
        const char* name;
        const char* surname;
    };
    const Expected expected[] = {{"Solidna Firma Rzetelny Jan", "Rzetelny"}, {"Solidna Firma Rzetelny2 Jan", "Rzetelny2"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int id = created[i];
        const QString jan1 = QStringLiteral("%1-01-01").arg(year);
        EXPECT_EQ(Value(QStringLiteral("select NAZWA || '/' || DORMO || '/' || KP_Miesiac_Aktualny from FIRMA "
                                       "where ID_FIRMY = :id"),
                        id),
                  QString::fromUtf8(expected[i].name) + QStringLiteral("/1/") + jan1);
        EXPECT_EQ(Value(QStringLiteral("select TYP_ADRESU || '/' || KP_DATA_OD || '/' || MIEJSCOWOSC || '/' || ULICA "
                                       "from ADRESY_FIRMY where ID_FIRMY = :id"),
                        id),
                  QStringLiteral("S/") + jan1 + QStringLiteral("/Demomiasto/Krótka"));
        // One partner with a 100 % share from 1 January, born on the day his sample PESEL encodes.
        const QString pesel = Value(QStringLiteral("select U.PESEL from KP_REMANENT R join KP_UDZIALY S on "
                                                   "S.ID_REMANENTU = R.ID join KP_UDZIALOWIEC U on U.ID = S.ID_UDZIALOWCA "
                                                   "where R.ID_FIRMY = :id"),
                                    id);
        ASSERT_TRUE(TWalidator::PESEL::IsValid(pesel)) << pesel.toStdString();
        EXPECT_EQ(Value(QStringLiteral("select U.NAZWISKO || '/' || substr(U.DATA_URODZENIA, 1, 10) || '/' || R.DATA || '/' || "
                                       "cast(S.PROCENT as integer) from KP_REMANENT R join KP_UDZIALY S on "
                                       "S.ID_REMANENTU = R.ID join KP_UDZIALOWIEC U on U.ID = S.ID_UDZIALOWCA "
                                       "where R.ID_FIRMY = :id"),
                        id),
                  QString::fromUtf8(expected[i].surname) + u'/' +
                      TWalidator::PESEL::GetBirthday(pesel).toString(Qt::ISODate) + u'/' + jan1 + QStringLiteral("/100"));
        // The year's record kind, numbering and the partner's taxation; VAT monthly, no VAT-UE.
        EXPECT_EQ(Value(QStringLiteral("select (select count(*) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id "
                                       "and Rok = ") + QString::number(year) +
                            QStringLiteral(") || '/' || (select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where "
                                           "IDFirmy = :id) || '/' || (select count(*) from KP_HISTORIA_UDZIALOWCA H "
                                           "join KP_UDZIALY S on S.ID_UDZIALOWCA = H.IDUdzialowca join KP_REMANENT R "
                                           "on R.ID = S.ID_REMANENTU where R.ID_FIRMY = :id) || '/' || (select "
                                           "kwartalny_vat from HistoriaMP where id_firmy = :id) || '/' || (select "
                                           "count(*) from KP_D_VATUE where IDFirmy = :id)"),
                        id),
                  QStringLiteral("1/1/1/0/0"));
        // The user (here the administrator) is given the company and its partner.
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_TB_DOSTEPU where IDUzytkownika = 1000001 and "
                                       "((TypObiektu = 3 and IDObiektu = :id) or (TypObiektu = 1 and IDObiektu in "
                                       "(select S.ID_UDZIALOWCA from KP_UDZIALY S join KP_REMANENT R on R.ID = "
                                       "S.ID_REMANENTU where R.ID_FIRMY = :id)))"),
                        id),
                  QStringLiteral("2"));
    }
    EXPECT_EQ(Registers, (QStringList{QString::number(created[0]), QString::number(created[1])}));
}

// A program stopped hard while the wizard shows its summary keeps what the wizard committed: the
// company must already be the user's then, or no list would ever show it again.
TEST_F(CompaniesTest, TheWizardsCompanyIsTheUsersAsSoonAsItIsCreated)
{
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    int id = -1;
    QString given;
    Ui->QueueForm<TFKreatorFirmy>([&](TFKreatorFirmy& k) {
        k.TrybAutomatyczny->setChecked(true);
        k.Dalej->trigger();
        ASSERT_EQ(k.StronaBiezaca(), k.StronaTworzenieZapisow);
        ASSERT_EQ(k.TworzenieZapisowTytul->text(), QStringLiteral("Tworzenie zapisów zakończone pomyślnie."));
        // Nothing is pending: what is read now is what the file keeps.
        ASSERT_FALSE(DataM->EditConnection->InTransaction());
        id = k.NowaFirmaId();
        given = Value(QStringLiteral("select (select count(*) from KP_TB_DOSTEPU where IDUzytkownika = 1000001 and "
                                     "TypObiektu = 3 and IDObiektu = :id) || '/' || (select count(*) from "
                                     "KP_TB_DOSTEPU where IDUzytkownika = 1000001 and TypObiektu = 1 and IDObiektu in "
                                     "(select S.ID_UDZIALOWCA from KP_UDZIALY S join KP_REMANENT R on R.ID = "
                                     "S.ID_REMANENTU where R.ID_FIRMY = :id))"),
                      k.NowaFirmaId());
        for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
            k.Dalej->trigger();
        ASSERT_TRUE(k.StronaKoncowa());
        k.Zakoncz->trigger();
    });
    list->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(given, QStringLiteral("1/1"));
    // The list's own grant at the wizard's end leaves one row each.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_TB_DOSTEPU where TypObiektu = 3 and IDObiektu = :id"), id),
              QStringLiteral("1"));
    EXPECT_EQ(Keys(list->DBGrid), QStringList{QString::number(id)});

    // "M-c aktualny" shows the company's month as yyyy/mm, drawn from the date the grid displays.
    const QDate month = Db().Scalar(QStringLiteral("select kp_miesiac_aktualny from KP_V_FIRMA where id_firmy = :id"),
                                    {{QStringLiteral("id"), id}})
                            .toDate();
    ASSERT_TRUE(month.isValid());
    TWFDBGrid* grid = list->DBGrid;
    int declared = -1;
    for (int c = 0; c < grid->Columns().size(); ++c)
        if (grid->Columns()[c].FieldName == u"kp_miesiac_aktualny")
            declared = c;
    ASSERT_GE(declared, 0);
    const int modelColumn = declared + (grid->Model()->DeclaredColumn(1) == 0 ? 1 : 0);
    QString text = grid->Model()->index(0, modelColumn).data(Qt::DisplayRole).toString();
    QImage canvas(4, 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    grid->OnDrawCell(*grid, declared, text, QRect(), painter);
    EXPECT_EQ(text, month.toString(QStringLiteral("yyyy/MM")));
}

// The company's month reads yyyy/mm whichever way the grid gives the date.
TEST(CompanyMonthText, PolishAndIsoDatesGiveYearAndMonth)
{
    const struct {
        const char* shown;
        const char* expected;
    } cases[] = {{"01.01.2026", "2026/01"}, {"2026-11-01", "2026/11"}, {"", ""}, {"brak", "brak"}};
    for (const auto& c : cases)
        EXPECT_EQ(MiesiacAktualnyText(QString::fromUtf8(c.shown)), QString::fromUtf8(c.expected)) << c.shown;
}

// The keyboard's road through the chooser and the wizard: Tab goes round the list's controls and
// round each page of the wizard, fields and buttons, never stopping; Esc cancels the wizard and
// closes the chooser without a company.
TEST_F(CompaniesTest, TabGoesRoundTheChooserAndTheWizardsPagesAndEscLeavesBoth)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (74, 'Nasza', 1)"));
    Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, 74, 3)"));
    const auto shown = [](const QList<QWidget*>& walk) {
        for (const QWidget* w : walk)
            EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    };
    Ui->QueueForm<TFFirmaB>([this, &shown](TFFirmaB& list) {
        ActivateForKeys(&list);
        list.DBGrid->setFocus();
        const QList<QWidget*> fromList = TabWalk(&list);
        EXPECT_EQ(QApplication::focusWidget(), list.DBGrid) << Names(fromList).join(u' ').toStdString();
        EXPECT_TRUE(fromList.contains(list.ELocate)) << Names(fromList).join(u' ').toStdString();
        shown(fromList);
        Ui->QueueForm<TFKreatorFirmy>([&shown](TFKreatorFirmy& k) {
            ActivateForKeys(&k);
            k.TrybManualny->click();
            k.TrybManualny->setFocus();
            const QList<QWidget*> modePage = TabWalk(&k);
            EXPECT_EQ(QApplication::focusWidget(), k.TrybManualny) << Names(modePage).join(u' ').toStdString();
            EXPECT_TRUE(modePage.contains(k.TrybRok) && modePage.contains(k.BDalej))
                << Names(modePage).join(u' ').toStdString();
            shown(modePage);
            PressKey(&k, Qt::Key_F9);
            ASSERT_EQ(k.StronaBiezaca(), k.StronaDaneUdzialowca);
            EXPECT_EQ(QApplication::focusWidget(), k.UdzialowiecImie);
            const QList<QWidget*> partnerPage = TabWalk(&k);
            EXPECT_EQ(QApplication::focusWidget(), k.UdzialowiecImie) << Names(partnerPage).join(u' ').toStdString();
            EXPECT_TRUE(partnerPage.contains(k.UdzialowiecNumerLokalu) && partnerPage.contains(k.BWroc) &&
                        partnerPage.contains(k.BDalej))
                << Names(partnerPage).join(u' ').toStdString();
            shown(partnerPage);
            PressKey(&k, Qt::Key_Escape);
        });
        PressKey(&list, Qt::Key_Insert);
        PressKey(&list, Qt::Key_Escape);
    });
    Run(QStringLiteral("mWyborFirmy"));
    EXPECT_EQ(Ctx->GetState(), TContext::Empty);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from FIRMA where ID_FIRMY <> 0")).toInt(), 1);
}

TEST_F(CompaniesTest, AnotherProductsCompanyIsTakenOverWithItsRegistersAndThenChosen)
{
    // Written as a sibling product writes it: no flag of this program at all.
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, brol) values (60, 'Cudza', 'Cudza SA', 1)"));
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (61, 'Trzecia', 0)"));
    Run(QStringLiteral("mPrzydzielanieFirm"));
    TFFirmaBAdmin* admin = OpenWindow<TFFirmaBAdmin>();
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->SNiePrzydzielone->isChecked());
    EXPECT_EQ(Keys(admin->DBGrid), (QStringList{QStringLiteral("60"), QStringLiteral("61")}));
    ASSERT_TRUE(admin->DBGrid->LocateKey(60));
    ASSERT_TRUE(admin->BPrzydziel->isEnabled());
    Ui->QueueAnswer(QStringLiteral("Czy utworzyć oddzielne rejestry VAT dla dokumentów"), IDNO); // no separate registers of corrections
    admin->BPrzydziel->click();
    EXPECT_EQ(Registers, QStringList{QStringLiteral("60,0")});
    EXPECT_EQ(Keys(admin->DBGrid), QStringList{QStringLiteral("61")});
    admin->SPrzydzielone->click();
    EXPECT_EQ(Keys(admin->DBGrid), QStringList{QStringLiteral("60")});
    EXPECT_FALSE(admin->BPrzydziel->isEnabled());

    // In the companies list, item "Nieobsługiwane" shows the other one; taking it over answers
    // "Tak" and passes the id alone.
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    list->EObslugaFirm->setCurrentIndex(1);
    EXPECT_EQ(Keys(list->DBGrid), QStringList{QStringLiteral("61")});
    EXPECT_TRUE(list->BPrzydziel->isEnabled());
    Ui->QueueAnswer(QStringLiteral("Czy utworzyć oddzielne rejestry VAT dla dokumentów"), IDYES);
    list->BPrzydziel->click();
    EXPECT_EQ(Registers.last(), QStringLiteral("61"));
    EXPECT_EQ(Keys(list->DBGrid), QStringList());
    // Both are now the user's companies and can be chosen.
    list->EObslugaFirm->setCurrentIndex(0);
    EXPECT_EQ(Keys(list->DBGrid), (QStringList{QStringLiteral("60"), QStringLiteral("61")}));
    EXPECT_FALSE(list->BPrzydziel->isEnabled());
    Ui->QueueForm<TFFirmaB>([](TFFirmaB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(60));
        chooser.BSelect->click();
    });
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("Kontekst"));
    EXPECT_EQ(DataM->SelectFromBrowser(TFFirmaB::CompaniesKind, QStringLiteral("0")), QStringLiteral("60"));
}

TEST_F(CompaniesTest, TheChooserChoosesOnlyThisProgramsCompaniesAndDeletesOneAtATime)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (71, 'A zero', 0), (72, 'B null', null), "
                             "(73, 'C odlaczona', 2), (74, 'D nasza', 1), (75, 'E nasza', 1)"));
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (9, 74, '2024-01-01')"));
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (74, 2024, 1)"));
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, UdzialowiecProgramFirma, IDFirmyUdzialowca) "
                             "values ('WTrakcieUsuwania', 1, 75)"));
    for (int id : {74, 75})
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, :id, 3)"),
                  {{QStringLiteral("id"), id}});
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("Kontekst"));
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
        EXPECT_TRUE(list.EObslugaFirm->isEnabled());
        list.EObslugaFirm->setCurrentIndex(3);
        EXPECT_EQ(Keys(list.DBGrid).size(), 5);
        const std::pair<int, bool> rows[] = {{71, false}, {72, false}, {73, false}, {74, true}};
        for (const auto& [id, choosable] : rows) {
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
            EXPECT_EQ(list.BSelect->isEnabled(), choosable) << id;
            EXPECT_EQ(list.BPrzydziel->isEnabled(), !choosable) << id;
        }
        // Marked rows are never deleted together.
        list.DBGrid->SetMarkedKeys({QStringLiteral("74"), QStringLiteral("75")});
        Ui->ExpectMessage(QStringLiteral("Usuwanie firm można przeprowadzać wyłącznie pojedynczo"));
        list.BDel->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from FIRMA where ID_FIRMY in (74, 75)")).toInt(), 2);
        // The company under the cursor goes with its rows.
        list.DBGrid->SetMarkedKeys({});
        ASSERT_TRUE(list.DBGrid->LocateKey(74));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej firmy?"), IDYES);
        Ui->ExpectMessage(QStringLiteral("Operacja usuwania firmy jest długotrwała"));
        Ui->ExpectMessage(QStringLiteral("Operacja usuwania firmy przeprowadzona poprawnie."));
        list.BDel->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select (select count(*) from FIRMA where ID_FIRMY = 74) + (select count(*) "
                                             "from KP_REMANENT where ID_FIRMY = 74) + (select count(*) from "
                                             "KP_HISTORIA_DZIALALNOSCI where IDFirmy = 74)"))
                      .toInt(),
                  0);
        ASSERT_TRUE(list.DBGrid->LocateKey(75));
        list.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(TFFirmaB::CompaniesKind, QStringLiteral("0")), QStringLiteral("75"));
    // Choosing a company ends its pending removal mark.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                         "'WTrakcieUsuwania'"))
                  .toInt(),
              0);
}

TEST_F(CompaniesTest, SignerOfMarkedCompaniesNeedsTheEditRightOfEachAndUnassignedCompaniesTheAssignRight)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (91, 'Pierwsza', 1), (92, 'Druga', 1), "
                             "(93, 'Niczyja', 0)"));
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (7, 'jkowal', '', 1)"));
    for (int id : {91, 92})
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, :id, 3)"),
                  {{QStringLiteral("id"), id}});
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (91, 1000001, 5)"));
    RegisterUsers(); // the users list, as the program registers it at start
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    const auto signers = [this] {
        return Joined(Db(), QStringLiteral("select IDFirmy || ':' || IDPracownika from KP_ODPOWIEDZIALNOSC where "
                                           "Zakres = 5 order by IDFirmy"));
    };
    // Nothing marked.
    Ui->ExpectMessage(QStringLiteral(" Nie zaznaczono żadnej firmy "));
    list->BPodpisujacy->click();
    // Both marked: the user chosen signs for both.
    list->DBGrid->SetMarkedKeys({QStringLiteral("91"), QStringLiteral("92")});
    Ui->QueueForm<TFUzytkownikB>([](TFUzytkownikB& users) {
        ASSERT_TRUE(users.DBGrid->LocateKey(7));
        users.BSelect->click();
    });
    list->BPodpisujacy->click();
    EXPECT_EQ(signers(), QStringLiteral("91:7,92:7"));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("NazwaUzytkownika")).toString(), QStringLiteral("jkowal"));
    // Without the edit right nothing changes.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Edy'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->BPodpisujacy->click();
    EXPECT_EQ(signers(), QStringLiteral("91:7,92:7"));
    // Without the assign right "Wszystkie" keeps to the user's companies.
    list->EObslugaFirm->setCurrentIndex(3);
    EXPECT_EQ(Keys(list->DBGrid).size(), 3);
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Przydz'"));
    list->EObslugaFirm->setCurrentIndex(0);
    list->EObslugaFirm->setCurrentIndex(3);
    EXPECT_EQ(Keys(list->DBGrid), (QStringList{QStringLiteral("92"), QStringLiteral("91")}));
}

// "Podpisujący" acts on the companies the user marked with Space (Ctrl+U on the list); Ctrl+Shift+A
// takes the marks away. The list's menu leaves out the items that mark all, none or the others.
TEST_F(CompaniesTest, SpaceMarksTheCompaniesTheSignerIsChosenFor)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (91, 'Pierwsza', 1), (92, 'Druga', 1)"));
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (7, 'jkowal', '', 1)"));
    for (int id : {91, 92})
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, :id, 3)"),
                  {{QStringLiteral("id"), id}});
    RegisterUsers();
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    ActivateForKeys(list);
    list->DBGrid->setFocus();
    ASSERT_TRUE(list->DBGrid->LocateKey(92));
    PressKey(list, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(list->DBGrid->MarkedKeys(), QStringList{QStringLiteral("92")});
    Ui->QueueForm<TFUzytkownikB>([](TFUzytkownikB& users) {
        ASSERT_TRUE(users.DBGrid->LocateKey(7));
        users.BSelect->click();
    });
    PressKey(list, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select IDFirmy || ':' || IDPracownika from KP_ODPOWIEDZIALNOSC where "
                                          "Zakres = 5 order by IDFirmy")),
              QStringLiteral("92:7"));
    list->DBGrid->setFocus();
    PressKey(list, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
    for (const QAction* item : list->BrowserMenu()->actions())
        EXPECT_FALSE(item->isVisible() && (item->text() == u"Zaznacz wszystkie" || item->text() == u"Usuń zaznaczenia" ||
                                           item->text() == u"Odwróć zaznaczenie"))
            << item->text().toStdString();
}

// "Historia" (Ctrl+H) shows the history of the company under the cursor; on an empty list it is
// greyed out rather than doing nothing.
TEST_F(CompaniesTest, HistoryWaitsForACompanyUnderTheCursor)
{
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    ActivateForKeys(list);
    list->DBGrid->setFocus();
    EXPECT_FALSE(list->BHistoria->isEnabled());
    PressKey(list, Qt::Key_H, Qt::ControlModifier);
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (91, 'Pierwsza', 1)"));
    Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, 91, 3)"));
    list->DBGrid->RefreshIt();
    EXPECT_TRUE(list->BHistoria->isEnabled());
    bool shown = false;
    Ui->QueueForm<TFHistoriaDokumentu>([&shown](TFHistoriaDokumentu& window) {
        shown = true;
        EXPECT_TRUE(window.BOK->isHidden());
        window.Client->layout()->activate();
        EXPECT_EQ(window.FrHistoriaDokumentu1->geometry(), window.Client->rect()) << "the frame does not fill the window";
        window.BAnuluj->click();
    });
    PressKey(list, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(shown);
}

TEST_F(CompaniesTest, JpkReadinessNeedsACompanyContext)
{
    const int company = MakeCompany(QStringLiteral("Jedyna")).Company;
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->btGotowoscJPK->isEnabled());
    Ui->ExpectMessage(QStringLiteral("Funkcje związane z gotowością do sporządzenia JPK mogą być używane wyłącznie po "
                                     "wyborze firmy"));
    list->btGotowoscJPK->click();
    // Entering the company closes the list; it is opened again in the company.
    EnterCompany(company);
    list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(list, nullptr);
    Ui->ExpectMessage(NotYetAvailableText(QStringLiteral("Informacja JPK")));
    list->btGotowoscJPK->click();
    EXPECT_EQ(Ui->Messages().size(), 2);
}

TEST_F(CompaniesTest, ModesAndHandOversOfTheOpener)
{
    // 96 a flat-rate company and 97 a ledger one of this program, 98 a sibling product's.
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO, brol, KP_ID_RODZAJU) values "
                             "(96, 'Ryczałtowa', 1, 0, 3), (97, 'Księgowa', 1, 1, 1), (98, 'Bratnia', 0, 1, 1)"));
    for (int id : {96, 97})
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, :id, 3)"),
                  {{QStringLiteral("id"), id}});
    struct Case
    {
        const char* parameter;
        const char* value;
        const char* keys;
        bool locked;
        bool readOnly;
    };
    const Case cases[] = {
        {"Kontekst", "TylkoDormo", "97,96", true, true},
        {"Kontekst", "Brol", "98,97", true, true},
        {"Kontekst", "NoButtons", "98,97,96", true, true},
        {"Kontekst", "AdresBiura", "97,96", false, false},
        {"TypDzialalnosci", "TylkoRyczalt", "96", true, false},
        {"TypDzialalnosci", "TylkoKsiega", "97", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ListaParametrow.AddParametr(QString::fromLatin1(c.parameter), QString::fromLatin1(c.value));
        std::unique_ptr<TFFirmaB> list(qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Keys(list->DBGrid).join(u','), QString::fromLatin1(c.keys));
        EXPECT_EQ(list->EObslugaFirm->isEnabled(), !c.locked);
        EXPECT_EQ(list->BInsert->isEnabled(), !c.readOnly);
        // The parameters served this list only.
        list.reset();
    }
    // The hand-over narrows the first list made after it, and no later one.
    DodatkowyFiltrFirm = QStringLiteral(" And ID_Firmy In (96)");
    auto* first = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    EXPECT_EQ(Keys(first->DBGrid), QStringList{QStringLiteral("96")});
    delete first;
    EXPECT_TRUE(DodatkowyFiltrFirm.isEmpty());
    auto* second = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    EXPECT_EQ(Keys(second->DBGrid), (QStringList{QStringLiteral("97"), QStringLiteral("96")}));
    delete second;
}

TEST_F(CompaniesTest, NameAndNipLookUps)
{
    // Company 0 (the empty context) gives its empty short name up for the case below.
    Db().Exec(QStringLiteral("update FIRMA set NAZWA = 'zero' where ID_FIRMY = 0"));
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP) values (81, 'Alfa', 'Alfa SA', "
                             "'5260250274'), (82, '', 'Bez skrótu', null)"));
    struct Case
    {
        int id;
        const char* nip;
        const char* shortName;
        const char* fullName;
    };
    const Case cases[] = {{81, "5260250274", "Alfa", "Alfa SA"}, {82, "", "", "Bez skrótu"}, {99, "", "", ""},
                          {0, "", "", ""},                      {-81, "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PobierzNIPFirmy(c.id), QString::fromUtf8(c.nip));
        EXPECT_EQ(PobierzNazweFirmy(c.id, false), QString::fromUtf8(c.shortName));
        EXPECT_EQ(PobierzNazweFirmy(c.id, true), QString::fromUtf8(c.fullName));
    }
}

} // namespace
