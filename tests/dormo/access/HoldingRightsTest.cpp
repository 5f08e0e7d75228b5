// Rights as a clerk meets them, with every window of the program registered as it is at start:
// a user whose group holds no rights opens, adds, edits, deletes, prints and exports nothing and
// runs no guarded command; users and groups change only by an administrator's hand; the last
// administrator stays; the command search shows greyed commands greyed and says why.
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/Grupa.h"
#include "dormo/access/Uzytkownicy.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mail/KlientEPoczty.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/mainwindow/About.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/EventViewer.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/MenuSearch.h"
#include "dormo/vatperiod/ZleDlugi.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const QString kClerkPassword = QStringLiteral("Haslo-urzednika-2");
constexpr int kClerk = 2001;
constexpr int kClerkGroup = 5;
const QString kRefusal = QStringLiteral("Brak uprawnień do wykonania operacji:\n\"");

class HoldingRights : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        // The clerk's company: Alfa, entered by the administrator first.
        FirstCompanyName = QStringLiteral("Alfa");
        SignedInCompany::SetUp();
        // Entered through the context switch again whenever a command left it.
        Month(2024, 4);
        Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:id, 'KLERK', :hash, 1)"),
                  {{QStringLiteral("id"), kClerk}, {QStringLiteral("hash"), dormo::signin::HashPassword(kClerkPassword)}});
        Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (:id, 'Bez uprawnień')"),
                  {{QStringLiteral("id"), kClerkGroup}});
        Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (:g, :u)"),
                  {{QStringLiteral("g"), kClerkGroup}, {QStringLiteral("u"), kClerk}});
        // The clerk sees Alfa and its owner.
        for (const auto& [type, object] : {std::pair{3, Current.Company}, std::pair{1, Current.Partner}})
            Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (:u, :o, :t)"),
                      {{QStringLiteral("u"), kClerk}, {QStringLiteral("o"), object}, {QStringLiteral("t"), type}});
    }

    // The context a command runs in, as the signed-in user enters it: 0 empty, 1 partner (Alfa's
    // owner), 2 company (Alfa), in April 2024.
    void Enter(int state)
    {
        if (state == TContext::Empty) {
            LeaveContext();
            return;
        }
        if (state == TContext::Company && !(Ctx->GetState() == TContext::Company && TAktualnaFirma::ID == Current.Company))
            EnterCompany(Current.Company);
        if (state == TContext::Partner &&
            !(Ctx->GetState() == TContext::Partner && TAktualnyUdzialowiec::ID == Current.Partner))
            EnterPartner(Current.Partner);
        Month(2024, 4);
    }

    // The kinds the program has a list window or a record form for.
    static QList<int> RegisteredKinds()
    {
        QList<int> kinds;
        for (int kind = 1; kind < TKindSet::MaxKind; ++kind)
            if (HasBrowser(kind) || IsEditFormRegistered(EditFormClassOf(kind)))
                kinds << kind;
        return kinds;
    }

    static QString BaseCode(TADOConnection& db, int kind)
    {
        return db.Scalar(QStringLiteral("select KOD from KP_FORMS_BROWS where ID = :id"), {{QStringLiteral("id"), kind}})
            .toString();
    }

    QStringList NewMessages()
    {
        const QStringList all = Ui->Messages();
        const QStringList fresh = all.mid(m_seen);
        m_seen = all.size();
        return fresh;
    }

private:
    qsizetype m_seen = 0;
};

const QString kSuffixes[] = {QString(), QStringLiteral(".Dod"), QStringLiteral(".Edy"), QStringLiteral(".Usu"),
                             QStringLiteral(".Konf"), QStringLiteral(".DrWid")};

// What a check answered: empty when granted, else the refusal's text.
QString Answer(int kind, const QString& suffix)
{
    try {
        CheckObjectOperationText(kind, suffix, 0);
        return {};
    } catch (const EQuenta& refusal) {
        return refusal.Message;
    }
}

} // namespace

TEST_F(HoldingRights, EveryRegisteredKindHasARightAGroupCanDenyAndAUserWithoutRightsGetsNoOperation)
{
    const QList<int> kinds = RegisteredKinds();
    ASSERT_FALSE(kinds.isEmpty());
    // Operations a user without rights still gets, each with its reason.
    const struct
    {
        int kind;
        const char* suffix;
        const char* answer; // empty: granted
        const char* why;
    } exceptions[] = {
        {18, ".Edy", "", "any user edits their own row (\"Dane użytkownika\"); the form refuses another one"},
        {18, ".Dod", "Zmian użytkowników, grup i uprawnień może dokonywać wyłącznie administrator programu.",
         "users are added by an administrator only"},
        {18, ".Usu", "Zmian użytkowników, grup i uprawnień może dokonywać wyłącznie administrator programu.",
         "users are deleted by an administrator only"},
        {38, ".Dod", "Zmian użytkowników, grup i uprawnień może dokonywać wyłącznie administrator programu.",
         "groups are added by an administrator only"},
        {38, ".Edy", "Zmian użytkowników, grup i uprawnień może dokonywać wyłącznie administrator programu.",
         "groups are changed by an administrator only"},
        {38, ".Usu", "Zmian użytkowników, grup i uprawnień może dokonywać wyłącznie administrator programu.",
         "groups are deleted by an administrator only"},
    };
    // The administrator is granted each operation of each kind; the rights editor lists each code.
    Enter(TContext::Company);
    for (int kind : kinds) {
        const QString base = BaseCode(Db(), kind);
        EXPECT_FALSE(base.isEmpty()) << "kind " << kind;
        for (const QString& suffix : kSuffixes) {
            EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UPRAWNIENIE where KOD = :k"),
                                  {{QStringLiteral("k"), base + suffix}})
                          .toInt(),
                      1)
                << (base + suffix).toStdString();
            EXPECT_EQ(Answer(kind, suffix), QString()) << "administrator, kind " << kind << suffix.toStdString();
        }
    }
    SignInAs(QStringLiteral("KLERK"), kClerkPassword);
    Enter(TContext::Company);
    for (int kind : kinds) {
        const QString base = BaseCode(Db(), kind);
        for (const QString& suffix : kSuffixes) {
            const auto exception = std::find_if(std::begin(exceptions), std::end(exceptions), [&](const auto& e) {
                return e.kind == kind && suffix == QLatin1String(e.suffix);
            });
            const QString answer = Answer(kind, suffix);
            if (exception != std::end(exceptions)) {
                EXPECT_EQ(answer, QString::fromUtf8(exception->answer)) << exception->why;
                continue;
            }
            // The partners' ZUS bases are guarded by the code of the list shown: the standard
            // bases here (a partner's own list asks "KP.Ud.Op.PodstZUSUd"). The declaration
            // register asks the code of its context, the company's here.
            const QString code = kind == 66   ? QStringLiteral("KP.Ud.Op.ZUSStd")
                                 : kind == 30 ? QStringLiteral("KP.Fm.Op.PrzeglDekl")
                                              : base;
            const QString text = Db().Scalar(QStringLiteral("select TEKST from KP_UPRAWNIENIE where KOD = :k"),
                                             {{QStringLiteral("k"), code + suffix}})
                                     .toString();
            EXPECT_EQ(answer, kRefusal + text + u'"') << "kind " << kind << suffix.toStdString();
        }
        // Its list does not open from the data module either.
        const int before = int(OpenChildWindows().size());
        EXPECT_THROW(DataM->OpenBrowser(kind), EQuenta) << "kind " << kind;
        EXPECT_EQ(int(OpenChildWindows().size()), before) << "kind " << kind;
    }
}

TEST_F(HoldingRights, ACodeWithoutAnAreaIsGrantedToTheAdministratorsAlone)
{
    // A kind the program knows nothing of is asked under the suffix alone.
    Enter(TContext::Company);
    EXPECT_EQ(Answer(399, QStringLiteral(".Usu")), QString());
    SignInAs(QStringLiteral("KLERK"), kClerkPassword);
    Enter(TContext::Company);
    EXPECT_EQ(Answer(399, QStringLiteral(".Usu")), QStringLiteral("Brak uprawnień do wykonania tej operacji!"));
    EXPECT_FALSE(CheckAccess(QString(), false, 0));
}

TEST_F(HoldingRights, TheUsageLogWritesTheWholeCodeChecked)
{
    QStringList logged;
    SetRightUseReport([&logged](const QString& code) { logged << code; });
    Enter(TContext::Company);
    CheckObjectOperationText(2, QStringLiteral(".Usu"), -1);
    CheckObjectOperationText(399, QStringLiteral(".Usu"), -1);
    SetRightUseReport(nullptr);
    EXPECT_EQ(logged, (QStringList{QStringLiteral("KP.KartotOg.Banki.Usu"), QStringLiteral("TypObiektu 399.Usu")}));
}

TEST_F(HoldingRights, EveryMainWindowCommandRefusesAUserWithoutRights)
{
    RegisterMenuSearch();
    SignInAs(QStringLiteral("KLERK"), kClerkPassword);
    // Every box the commands show is read below and judged.
    Ui->JudgeMessagesAfterwards();
    // Commands open to every user, each with why; they may show what they show to anybody.
    const std::pair<const char*, const char*> open[] = {
        {"mWyborFirmy", "choosing among the companies the user may see"},
        {"mWyborUdzialowca", "choosing among the partners the user may see"},
        {"mWyjscie1", "leaving the company"},
        {"mWyjscie2", "leaving the partner"},
        {"mWstecz", "the history of contexts"},
        {"mDoPrzodu1", "the history of contexts"},
        {"mPrzesunMiesiac", "the current month"},
        {"mPulpitInformacyjny", "the information dashboard"},
        {"mSzukanieMenu", "the command search, which runs commands through their own checks"},
        {"mZmianaHasla", "the user's own password"},
        {"mDaneUzytkownika", "the user's own data"},
        {"mEventViewer", "the event log; no right in its description"},
        {"mNagrywanieSQL", "no right in its description"},
        {"mPonowneWejscie", "signing in again"},
        {"mKoniecPracyZProgramem", "leaving the program"},
        {"mKontrolaJPKVAT", "no right in its description"},
        {"mKontrolaJPKKPiR", "no right in its description"},
        {"mKontrolaJPKRC", "no right in its description"},
        {"mKontrolaJPKST", "no right in its description"},
        {"mWyslijCyklicznyJPK_VAT", "a bridge to another program, which asks its own rights"},
        {"mVelmoJPK", "a bridge to another program, which asks its own rights"},
        {"mKsiegowaniePPKPracodawcy", "no right in its description"},
        {"mUlgaNaZleDlugi", "no right in its description"},
        {"mKontrola24dPDOF", "no right in its description"},
        {"mKontrolaST24dPDOF", "no right in its description"},
        {"mDiagnostykaKolumn", "no right in its description"},
        {"mDiagnostykaZapisow", "no right in its description"},
        {"mZestawWydatkow", "no right in its description"},
        {"mZUSZRoczny", "no right in its description"},
        {"mePocztaUruchomKlienta", "the mail client, whose accounts ask their own rights"},
        {"mePocztaNowaWiadomoscOdFirmy", "a message of the company account, which asks its right"},
        {"mePocztaNowaWiadomoscOdUzytkownika", "a message of the user's account, which asks its right"},
        {"mVelmoKelvar", "a bridge to another program"},
        {"mVelmoPontivo", "a bridge to another program"},
        {"mVelmoCzynnosciAutomatyczne", "a bridge to another program"},
        {"mOknaKaskada", "arranging windows"},
        {"mOknaWPionie", "arranging windows"},
        {"mOknaWPoziomie", "arranging windows"},
        {"mOknaUporzadkuj", "arranging windows"},
        {"mOknaObokSiebie", "arranging windows"},
        {"mOknaMaksymalizuj", "arranging windows"},
        {"mOknaMinimalizuj", "arranging windows"},
        {"mOknaPrzywroc", "arranging windows"},
        {"mDormoPomoc", "help"},
        {"mCoNowego", "help"},
        {"mZnajdzBiuroRachunkowe", "help"},
        {"mCorvaneVelmo", "help"},
        {"mOProgramie", "about the program"},
    };
    const auto isOpen = [&open](const QString& name) {
        return std::any_of(std::begin(open), std::end(open),
                           [&name](const auto& command) { return name == QLatin1String(command.first); });
    };
    // What a refused or unavailable command may still say.
    const QStringList informational{QStringLiteral("menuItems[Control->Id] is null"),
                                    QStringLiteral("Brak podpiętego zdarzenia"),
                                    // The JPK program asks the user's own flag.
                                    QStringLiteral("Brak uprawnień do uruchomienia aplikacji Velmo JPK!"),
                                    QStringLiteral("Opcja dostępna wyłącznie po wyborze udziałowca lub firmy"),
                                    QStringLiteral("Nie wskazano w danych udziałowca firmowego konta do przelewów"),
                                    // The entry diagnostics need no right; with nothing to report
                                    // they say so.
                                    QStringLiteral("Nie znaleziono błędnych zapisów"),
                                    QStringLiteral("Nie wykryto podejrzanych zapisów w bazie danych"),
                                    // The services manager's list, which asks its own rights, is
                                    // not installed.
                                    QStringLiteral("Brak zainstalowanej biblioteki Velmo Czynności automatyczne.\n"
                                                   "Proszę zainstalować aktualną wersję programu Velmo Dormo na tym "
                                                   "komputerze.")};
    // A command whose description asks something of the partner before its right.
    const std::pair<QString, QString> before[] = {
        {QStringLiteral("mObliczenieRyczaltu"),
         QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna.")},
        // The JPK checks take no right of their own: the flat-rate one answers with its guard in a
        // ledger company, the fixed-asset one says it has no rules yet.
        {QStringLiteral("mKontrolaJPKRC"),
         QStringLiteral("W bieżącym roku księgowość firmy nie jest prowadzona w oparciu o ewidencję przychodów.")},
        {QStringLiteral("mKontrolaJPKST"),
         QStringLiteral("Kontrola danych środków trwałych dla JPK_ST nie jest jeszcze dostępna w tej wersji programu.")},
        // The employer's PPK booking reads the month's contributions before the internal document's
        // right: the clerk's company has none.
        {QStringLiteral("mKsiegowaniePPKPracodawcy"), QStringLiteral("Brak kwot PPK do zaksięgowania w tym miesiącu")}};
    for (int state : {0, 1, 2}) {
        for (int id = 0; id < TFMain::CommandCount; ++id) {
            Enter(state);
            QAction* item = Window->MenuItemOf(id);
            const QString name = item ? item->objectName() : QString();
            // Commands that leave the user or the program are run by their own tests.
            if (name == u"mPonowneWejscie" || name == u"mKoniecPracyZProgramem" || name == u"mWyborFirmy" ||
                name == u"mWyborUdzialowca" || name == u"mDaneUzytkownika" || name == u"mZmianaHasla" ||
                name == u"mPulpitInformacyjny" || name == u"mCorvaneVelmo" || name == u"mZnajdzBiuroRachunkowe" ||
                name == u"mDormoPomoc" || name == u"mCoNowego" || name == u"mPrzesunMiesiac")
                continue;
            if (id == 109)
                Ui->QueueForm<TFAbout>([](TFAbout& about) { about.accept(); });
            if (id == 165)
                Ui->QueueForm<TFSzukanieMenu>([](TFSzukanieMenu& search) { search.reject(); });
            // The bad-debt statements need no right: the window opens for anybody and is closed.
            if (id == 172)
                Ui->QueueForm<TFZleDlugi>([](TFZleDlugi& statements) { statements.reject(); });
            // So does the event viewer.
            if (id == 29)
                Ui->QueueForm<TFPodgladZdarzen>([](TFPodgladZdarzen& viewer) { viewer.accept(); });
            // The mail client opens with both accounts closed to the user.
            if (id == 28)
                Ui->QueueForm<TFKlientEPoczty>([](TFKlientEPoczty& client) {
                    EXPECT_FALSE(client.BKonfiguracjaFirmowego->isEnabled());
                    EXPECT_FALSE(client.BKonfiguracjaUzytkownika->isEnabled());
                    client.reject();
                });
            // The JPK checks of the ledger and of VAT take no right either: they ask their period,
            // which is declined.
            if (id == 58 || id == 61)
                Ui->QueueForm<Dormos::TFZakresDat>([](Dormos::TFZakresDat& range) { range.reject(); });
            // And the yearly health-contribution statement of 2024, which shows its results.
            if (id == 217)
                Ui->QueueForm<TFWyniki>([](TFWyniki& results) { results.reject(); });
            const QString where =
                QStringLiteral("context %1, id %2 (%3)").arg(state).arg(id).arg(name.isEmpty() ? u"none"_qs : name);
            SCOPED_TRACE(where.toStdString());
            const int windows = int(OpenChildWindows().size());
            // The entries that enter the partner's company or the company's partner: the ribbon
            // gives the one clicked, here Alfa and its owner, whom the clerk may see.
            if (id == 39 || id == 171)
                Window->RibbonExecute(id, 1, QString::number(id == 39 ? Current.Company : Current.Partner));
            else
                Window->RibbonExecute(id);
            for (const QString& message : NewMessages()) {
                const bool expected = message.startsWith(QStringLiteral("Brak uprawnień do wykonania")) ||
                                      informational.contains(message) ||
                                      std::find(std::begin(before), std::end(before), std::pair{name, message}) !=
                                          std::end(before) ||
                                      (isOpen(name) && item && message == NotYetAvailableText(item->text())) ||
                                      (id >= 78 && id <= 98 && message == NotYetAvailableText(QStringLiteral("Historia"))) ||
                                      // The liabilities statement without its library, says why.
                                      (name == u"mZestawWydatkow" &&
                                       message.startsWith(QStringLiteral("Nie mozna zaladowac KP_Fsc_KK.dll:\n"))) ||
                                      (id == 26 && message == u"Brak dostępu do konta firmy") ||
                                      (id == 27 && message == u"Brak dostępu do konta użytkownika");
                EXPECT_TRUE(expected) << where.toStdString() << ": " << message.toStdString();
            }
            EXPECT_EQ(int(OpenChildWindows().size()), windows) << where.toStdString();
            EXPECT_TRUE(Window->SignedIn()) << where.toStdString();
        }
    }
}

TEST_F(HoldingRights, TheUsersChooserOffersNoChangeAndAClerkChangesNoUserByAnyPath)
{
    // The clerk may choose a signer: the users list is open to her group.
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU) values "
                             "('KP.Admin.Uzytk', :g, 0, 0, 1), ('KP.Admin.Uzytk.Usu', :g, 0, 0, 1), "
                             "('KP.Admin.Uzytk.Dod', :g, 0, 0, 1)"),
              {{QStringLiteral("g"), kClerkGroup}});
    SignInAs(QStringLiteral("KLERK"), kClerkPassword);
    Enter(TContext::Company);
    const auto users = [this] { return Db().Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK")).toInt(); };
    const int before = users();
    Ui->QueueForm<TFUzytkownikB>([](TFUzytkownikB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(dormo::users::ProgramAdministrator));
        // The menu of the list holds no add, edit or delete: the chooser shows none of their buttons.
        QMenu* menu = chooser.BrowserMenu();
        Q_EMIT menu->aboutToShow();
        for (QAction* change : {chooser.mDodaj, chooser.mPopraw, chooser.mUsun})
            EXPECT_FALSE(change->isVisible()) << change->text().toStdString();
        // Neither the hidden items nor the keys of the hidden buttons act.
        chooser.mUsun->trigger();
        chooser.mDodaj->trigger();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(chooser.DBGrid, &del);
        // The data module's delete itself answers that only an administrator changes users,
        // although the clerk's group holds the list's delete right.
        try {
            DataM->DeleteRecord(dormo::users::UserKind, chooser.DBGrid, DataM->EditCommand, false);
            ADD_FAILURE() << "the delete of a user by a clerk went through";
        } catch (const EQuenta& refusal) {
            EXPECT_EQ(refusal.Message, dormo::users::AdministratorOnlyText());
        }
        chooser.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(dormo::users::UserKind, QStringLiteral("0")),
              QString::number(dormo::users::ProgramAdministrator));
    EXPECT_EQ(users(), before);
    EXPECT_TRUE(dormo::users::IsAdministrator(Db(), dormo::users::ProgramAdministrator));
}

TEST_F(HoldingRights, TheLastAdministratorIsNeitherDeletedNorTakenOutOfTheAdministrators)
{
    // An older database: the program's administrator was made inactive; Ewa administers it alone.
    const QString ewaPassword = QStringLiteral("Haslo-Ewy-3");
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (2002, 'EWA', :hash, 1)"),
              {{QStringLiteral("hash"), dormo::signin::HashPassword(ewaPassword)}});
    Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (1, 2002)"));
    Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set AKTYWNY = 0 where ID = 1000001"));
    SignInAs(QStringLiteral("EWA"), ewaPassword);
    Enter(TContext::Empty);
    const QString lastDeleted = QStringLiteral("Nie można usunąć ostatniego administratora programu: bez niego nikt "
                                               "nie mógłby zmieniać użytkowników, grup i uprawnień.");
    const QString lastTakenOut = QStringLiteral("Nie można wyłączyć ostatniego administratora programu z grupy "
                                                "Administratorzy: bez niego nikt nie mógłby zmieniać użytkowników, "
                                                "grup i uprawnień.");
    Ui->QueueForm<TFUzytkownicy>([&](TFUzytkownicy& window) {
        // Ewa deletes herself: refused.
        ASSERT_TRUE(window.UserBrowser->DBGrid->LocateKey(2002));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego użytkownika?"), IDYES);
        Ui->ExpectMessage(lastDeleted);
        window.UserBrowser->BDel->click();
        // Ewa takes herself out of the administrators: refused.
        window.PageControl->setCurrentWidget(window.TSGrupy);
        ASSERT_TRUE(window.FrGrupyUzytkownikow->DBGrid->LocateKey(dormo::users::AdministratorsGroup));
        ASSERT_TRUE(window.UsersGrid->LocateKey(2002));
        Ui->ExpectMessage(lastTakenOut);
        window.BDelUser->click();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), IDNO);
        window.BAnuluj->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mUzytkownicy"));
    EXPECT_TRUE(dormo::users::IsAdministrator(Db(), 2002));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK where ID = 2002")).toInt(), 1);
}

TEST_F(HoldingRights, TheCommandSearchShowsGreyedCommandsGreyedAndSaysWhy)
{
    RegisterMenuSearch();
    ASSERT_TRUE(Window->Ribbon());
    SignInAs(QStringLiteral("KLERK"), kClerkPassword);
    Enter(TContext::Empty);
    Ui->QueueForm<TFSzukanieMenu>([](TFSzukanieMenu& search) {
        search.DynamicSearch->edSzukaj->setText(QStringLiteral("Użytkownicy"));
        QTreeWidgetItem* users = nullptr;
        for (QTreeWidgetItem* row : search.DynamicSearch->VisibleRows()) {
            const bool greyed = !row->data(0, TFDynamicSearch::EnabledRole).toBool();
            if (TFDynamicSearch::Caption(row) == u"Użytkownicy") {
                users = row;
                EXPECT_TRUE(greyed);
            }
        }
        ASSERT_NE(users, nullptr);
        search.DynamicSearch->FTV->setCurrentItem(users);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(search.DynamicSearch->FTV, &enter);
    });
    Ui->ExpectMessage(QStringLiteral("Polecenie „Użytkownicy” jest niedostępne.\nPolecenie jest dostępne wyłącznie "
                                     "dla administratora programu."));
    Window->RibbonExecute(165);
    // The administrator's search shows the command as any other.
    SignInAs(QStringLiteral("Administrator"), SignedInCompany::AdministratorPassword());
    Enter(TContext::Empty);
    Ui->QueueForm<TFSzukanieMenu>([](TFSzukanieMenu& search) {
        search.DynamicSearch->edSzukaj->setText(QStringLiteral("Użytkownicy"));
        for (QTreeWidgetItem* row : search.DynamicSearch->VisibleRows()) {
            if (TFDynamicSearch::Caption(row) == u"Użytkownicy") {
                EXPECT_TRUE(row->data(0, TFDynamicSearch::EnabledRole).toBool());
            }
        }
        search.reject();
    });
    Window->RibbonExecute(165);
}

TEST_F(HoldingRights, TheConfigurationRightIsNamedAsItsCommand)
{
    SignInAs(QStringLiteral("KLERK"), kClerkPassword);
    Enter(TContext::Empty);
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Konfiguracja / Interfejs\""));
    RunOfferedCommand(*Window, QStringLiteral("mKonfiguracjaInterfejs"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select OPIS from KP_UPRAWNIENIE where KOD = 'KP.Konf.Inter'")).toString(),
              QStringLiteral("Interfejs"));
}
