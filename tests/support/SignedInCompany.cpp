#include "support/SignedInCompany.h"
#include "support/SignInConnections.h"

#include <QLineEdit>
#include <QPushButton>
#include <QMetaType>
#include <QVariant>

#include "dormo/access/Administrators.h"
#include "dormo/access/RightsModel.h"
#include "dormo/access/Uzytkownicy.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/WizardCompany.h"
#include "dormo/framework/FrBrowser.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"

namespace {

const QString kPassword = QStringLiteral("Haslo-firmy-1");

} // namespace

SignedInCompany::SignedInCompany() = default;
SignedInCompany::~SignedInCompany() = default;

QString SignedInCompany::AdministratorPassword()
{
    return kPassword;
}

void SignedInCompany::SetUp()
{
    // The main window's sign-in below opens the data module's connections, as in the program.
    SignInWillOpenConnections();
    FreshDatabase::SetUp();
    RegisterCompanies();
    RegisterContextCommands();
    qputenv("DORMO_ADMIN_PASSWORD", kPassword.toUtf8());
    Window = std::make_unique<TFMain>();
    ASSERT_TRUE(Window->BConnectClick());
    // The start-up connection the window posted for itself signs in again once events run.
    ASSERT_TRUE(AnswerPostedSignIn(*Ui, kPassword));
    ASSERT_TRUE(Window->SignedIn());
    TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    if (FirstCompanyName.isEmpty())
        return;
    Current = MakeCompany(FirstCompanyName);
    EnterCompany(Current.Company);
}

void SignedInCompany::SetUpDone()
{
    m_setUpMessages = Ui->Messages().size();
    m_setUpRequests = Ui->Requests().size();
}

QStringList SignedInCompany::TestMessages() const
{
    return Ui->Messages().mid(m_setUpMessages);
}

QList<ScriptedUi::Shown> SignedInCompany::TestRequests() const
{
    return Ui->Requests().mid(m_setUpRequests);
}

void SignedInCompany::TearDown()
{
    Window.reset();
    qunsetenv("DORMO_ADMIN_PASSWORD");
    FreshDatabase::TearDown();
}

TestCompany SignedInCompany::MakeCompany(const QString& name, int recordKind, bool granted)
{
    const auto [company, partner] = MakeWizardCompany(name, recordKind);
    if (!granted)
        Db().Exec(QStringLiteral("delete from KP_TB_DOSTEPU where TypObiektu = 3 and IDObiektu = :firma"),
                  {{QStringLiteral("firma"), company}});
    return {company, partner};
}

void SignedInCompany::AddCompanyRow(int id, const QString& name, const QString& jpkStart)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_Data_JPK, KP_ID_RODZAJU, "
                             "KP_Miesiac_Aktualny, KP_HISTORIA) values (:id, :n, :n, 1, :jpk, 1, '2024-04-01', 1)"),
              {{QStringLiteral("id"), id},
               {QStringLiteral("n"), name},
               {QStringLiteral("jpk"), jpkStart.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(jpkStart)}});
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:id, 2024, 1)"),
              {{QStringLiteral("id"), id}});
}

void SignedInCompany::AddPartnerRow(int id, const QString& surname)
{
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, MIESIAC_AKTUALNY, HISTORIA) values "
                             "(:id, :n, 'Jan', '2024-04-01', 1)"),
              {{QStringLiteral("id"), id}, {QStringLiteral("n"), surname}});
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku) "
                             "values (:id, 2024, 1)"),
              {{QStringLiteral("id"), id}});
}

void SignedInCompany::GiveCompanyRow(int id, const QString& name)
{
    AddCompanyRow(id, name);
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA) values (:id, 'BO', '2024-01-01')"),
              {{QStringLiteral("id"), id}});
    GrantObjectAccess(3, id, TAktualnyUzytkownik::ID, false);
}

void SignedInCompany::EnterCompanyRow(int id, const QString& name)
{
    GiveCompanyRow(id, name);
    EnterCompany(id);
}

void SignedInCompany::GivePartnerRow(int id, const QString& surname)
{
    AddPartnerRow(id, surname);
    GrantObjectAccess(1, id, TAktualnyUzytkownik::ID, false);
}

int SignedInCompany::AddUser(const QString& name, const QString& password, const QList<int>& groups)
{
    RegisterUsers();
    int id = 0;
    Ui->QueueForm<TFUzytkownicy>([&](TFUzytkownicy& window) {
        Ui->QueueForm<TFUzytkownik>([&](TFUzytkownik& form) {
            form.ENazwa->setText(name);
            Ui->QueueForm<TFZmianaHasla>([&](TFZmianaHasla& dialog) {
                dialog.EHaslo->setText(password);
                dialog.EHasloPowtorz->setText(password);
                dialog.accept();
            });
            form.BUstawZmienHaslo->click();
            form.BOK->click();
        });
        window.UserBrowser->BInsert->click();
        id = Db().Scalar(QStringLiteral("select ID from KP_UZYTKOWNIK where NAZWA = :n"), {{QStringLiteral("n"), name}})
                 .toInt();
        ASSERT_TRUE(window.UserBrowser->DBGrid->LocateKey(id)) << name.toStdString();
        for (int group : groups) {
            ASSERT_TRUE(window.AllGroupsGrid->LocateKey(group)) << group;
            if (group == dormo::users::AdministratorsGroup)
                Ui->QueueAnswer(QStringLiteral("Przypisywanie użytkowników do grupy administratorów nie"), IDYES);
            window.BAddGroup->click();
        }
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), IDNO);
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mUzytkownicy"));
    EXPECT_GT(id, 0) << name.toStdString();
    return id;
}

void SignedInCompany::EnterCompany(int company)
{
    Window->SwitchContext(2, company, true);
    ASSERT_EQ(Ctx->GetState(), TContext::Company) << "The context switch refused the company";
    ASSERT_EQ(TAktualnaFirma::ID, company) << "The context switch refused the company";
}

void SignedInCompany::EnterPartner(int partner)
{
    Window->SwitchContext(1, partner, true);
    ASSERT_EQ(Ctx->GetState(), TContext::Partner) << "The context switch refused the partner";
    ASSERT_EQ(TAktualnyUdzialowiec::ID, partner) << "The context switch refused the partner";
}

void SignedInCompany::SignInAs(const QString& name, const QString& password)
{
    Ui->QueueForm<TFLogowanie>([name, password](TFLogowanie& form) {
        form.EUzytkownik->setText(name);
        form.EHaslo->setText(password);
        form.accept();
    });
    RunCommand(QStringLiteral("mPonowneWejscie"));
    ASSERT_TRUE(Window->SignedIn());
    ASSERT_EQ(TAktualnyUzytkownik::Nazwa, name);
}

void SignedInCompany::LeaveContext()
{
    if (Ctx->GetState() == TContext::Empty)
        return;
    RunCommand(Ctx->GetState() == TContext::Company ? QStringLiteral("mWyjscie1") : QStringLiteral("mWyjscie2"));
    ASSERT_EQ(Ctx->GetState(), TContext::Empty) << "\"Wyjście\" left the context";
}

void SignedInCompany::Month(int year, int month)
{
    if (Ctx->GetState() != TContext::Company) {
        Window->SetCurrentMonth(year, month);
        return;
    }
    const QString january = QStringLiteral("%1-01-01").arg(year);
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA) select :firma, 'BO', :dzien where not "
                             "exists (select 1 from KP_REMANENT where ID_FIRMY = :firmaJest and DATA = :dzienJest)"),
              {{QStringLiteral("firma"), TAktualnaFirma::ID},
               {QStringLiteral("dzien"), january},
               {QStringLiteral("firmaJest"), TAktualnaFirma::ID},
               {QStringLiteral("dzienJest"), january}});
    for (int y = 2025; y <= year; ++y)
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) select :firma, "
                                 ":rok, (select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :firmaOd "
                                 "order by Rok desc limit 1) where not exists (select 1 from KP_HISTORIA_DZIALALNOSCI "
                                 "where IDFirmy = :firmaJest and Rok = :rokJest)"),
                  {{QStringLiteral("firma"), TAktualnaFirma::ID},
                   {QStringLiteral("rok"), y},
                   {QStringLiteral("firmaOd"), TAktualnaFirma::ID},
                   {QStringLiteral("firmaJest"), TAktualnaFirma::ID},
                   {QStringLiteral("rokJest"), y}});
    Window->SetCurrentMonth(year, month);
}

void SignedInCompany::BooksFrom(int year)
{
    const QVariantMap at{{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), year}};
    if (Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f and Rok = :r"), at)
            .toInt() == 0)
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, :r, 1)"),
                  at);
    if (Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f and Rok = :r"),
                    at)
            .toInt() == 0)
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, Rok, TRYB_NUMERACJI, NUMER_STARTOWY) "
                                 "values (:f, :r, 0, 1)"),
                  at);
}

void SignedInCompany::VatSettlement(bool quarterly, bool printMonthly)
{
    const int company = TAktualnaFirma::ID;
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    const QVariantMap byId{{QStringLiteral("id"), company}};
    ASSERT_GT(Db().Scalar(QStringLiteral("select count(*) from HistoriaMP where id_firmy = :id"), byId).toInt(), 0)
        << "The company has no VAT settlement history";
    Db().Exec(QStringLiteral("update HistoriaMP set kwartalny_vat = :q where id_firmy = :id"),
              {{QStringLiteral("q"), quarterly ? 1 : 0}, {QStringLiteral("id"), company}});
    Db().Exec(QStringLiteral("update FIRMA set KP_VAT_DRUKUJ_MIESIECZNIE = :m where ID_FIRMY = :id"),
              {{QStringLiteral("m"), printMonthly ? 1 : 0}, {QStringLiteral("id"), company}});
    EnterCompany(company);
    Month(year, month);
}

void SignedInCompany::SavedSetting(const QString& column, const QVariant& value)
{
    const int company = TAktualnaFirma::ID;
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    Db().Exec(QStringLiteral("update FIRMA set %1 = :v where ID_FIRMY = :id").arg(column),
              {{QStringLiteral("v"), value}, {QStringLiteral("id"), company}});
    EnterCompany(company);
    Month(year, month);
}

void SignedInCompany::RunCommand(const QString& itemName)
{
    RunOfferedCommand(*Window, itemName);
}
