// The rights check: the database's decision over all of the user's groups, the targets each
// operation asks for, the special rules of cars, declarations, financial documents and insurance
// bases, and the refusal texts.
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RightsFixture.h"
#include "support/SignedInCompany.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "platform/base/Context.h"
#include "platform/quenta/EQuenta.h"
#include "platform/signin/PasswordHash.h"
#include "support/QtPrinters.h"

namespace {

const QString kNoRightText = QStringLiteral("Brak uprawnień do wykonania tej operacji!");
const QString kNoAccountText =
    QStringLiteral("Nie wskazano w danych udziałowca firmowego konta do przelewów");

QString refusalOf(const QString& code)
{
    return QStringLiteral("Brak uprawnień do wykonania operacji:\n\"%1\"").arg(code);
}

// The message of the EQuenta the call raises; empty when it returns.
template <typename Call> QString refusal(Call&& call)
{
    try {
        call();
    } catch (const EQuenta& e) {
        return e.Message;
    }
    return {};
}

const QString kUserPassword = QStringLiteral("Jkowal-haslo-3");

// The user JKOWAL, added by the administrator in two groups of their own and signed in through
// "Ponowne wejście"; companies and partners are entered through the context switch, each made on
// its first entry and given to whoever is signed in then.
class SignedInRights : public SignedInCompany
{
protected:
    static constexpr int GroupA = 2;
    static constexpr int GroupB = 3;

    void SetUp() override
    {
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (2, 'Księgowi'), (3, 'Kadry'), (4, 'Obca')"));
        User = AddUser(QStringLiteral("JKOWAL"), kUserPassword, {GroupA, GroupB});
        SignInAs(QStringLiteral("JKOWAL"), kUserPassword);
    }

    void Grant(int group, const QString& code, int kind, std::initializer_list<int> objects = {})
    {
        GrantRight(Db(), group, code, kind, objects);
    }

    int User = 0;
};

class RightsCheckTest : public SignedInRights
{
protected:
    void SetUp() override
    {
        SignedInRights::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SetRightUseReport([this](const QString& code) {
            if (m_reporting) m_reported.append(code);
        });
        // Refusal texts name the code, so each test sees which right was asked for.
        Db().Exec(QStringLiteral("update KP_UPRAWNIENIE set TEKST = KOD"));
    }
    void TearDown() override
    {
        SetRightUseReport(nullptr);
        SignedInRights::TearDown();
    }

    // The switches and sign-ins below test rights of their own, which are not the ones a test
    // here asks about: they are not reported.
    void EnterCompany(int id)
    {
        Unreported([&] {
            if (m_made.insert({3, id}).second) GiveCompanyRow(id, QStringLiteral("Firma %1").arg(id));
            SignedInCompany::EnterCompany(id);
        });
    }
    void EnterPartner(int id)
    {
        Unreported([&] {
            if (m_made.insert({1, id}).second) GivePartnerRow(id, QStringLiteral("Udziałowiec %1").arg(id));
            SignedInCompany::EnterPartner(id);
        });
    }
    void LeaveContext()
    {
        Unreported([&] { SignedInCompany::LeaveContext(); });
    }
    void SignInAs(const QString& name, const QString& password)
    {
        Unreported([&] { SignedInCompany::SignInAs(name, password); });
    }
    // The row of a company or partner made by the fixture itself.
    void Made(int type, int id) { m_made.insert({type, id}); }

    QStringList m_reported;

private:
    template <typename Step> void Unreported(Step&& step)
    {
        m_reporting = false;
        step();
        m_reporting = true;
    }
    bool m_reporting = true;
    std::set<std::pair<int, int>> m_made;
};

// --- the database's decision ---------------------------------------------------------------

struct DecisionCase
{
    const char* name;
    int groupAKind;                 // -1: no base row
    std::vector<int> groupAObjects; // conditional rows
    int groupBKind;
    std::vector<int> groupBObjects;
    int target;
    bool granted;
};

void PrintTo(const DecisionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecisionTest : public SignedInRights, public ::testing::WithParamInterface<DecisionCase>
{
};

TEST_P(DecisionTest, AnyOfTheUsersGroupsDecides)
{
    const DecisionCase& c = GetParam();
    const QString code = QStringLiteral("KP.Narz.BlokOkres");
    auto grant = [&](int group, int kind, const std::vector<int>& objects) {
        if (kind < 0) return;
        Grant(group, code, kind);
        for (int object : objects)
            Db().Exec(
                QStringLiteral(
                    "insert into KP_DOSTEP (KOD, ID_GRUPY, ID2, RODZAJ_DOSTEPU) values (:k, :g, :o, 2)"),
                {{QStringLiteral("k"), code}, {QStringLiteral("g"), group}, {QStringLiteral("o"), object}});
    };
    grant(GroupA, c.groupAKind, c.groupAObjects);
    grant(GroupB, c.groupBKind, c.groupBObjects);
    EXPECT_EQ(CheckAccess(code, false, c.target), c.granted) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecisionTest,
    ::testing::Values(DecisionCase{"no row in any group", -1, {}, -1, {}, 5, false},
                      DecisionCase{"no access", 0, {}, -1, {}, 5, false},
                      DecisionCase{"full access", 1, {}, -1, {}, 5, true},
                      DecisionCase{"full access, empty context", 1, {}, -1, {}, 0, true},
                      DecisionCase{"conditional, object listed", 2, {5, 9}, -1, {}, 5, true},
                      DecisionCase{"conditional, object not listed", 2, {5, 9}, -1, {}, 6, false},
                      DecisionCase{"conditional, no target", 2, {5}, -1, {}, 0, false},
                      DecisionCase{"conditional without objects", 2, {}, -1, {}, 5, false},
                      DecisionCase{"conditional, all objects", 2, {-1}, -1, {}, 6, true},
                      DecisionCase{"conditional, all objects, no target", 2, {-1}, -1, {}, 0, true},
                      DecisionCase{"one group refuses, the other grants", 0, {}, 1, {}, 5, true},
                      DecisionCase{"objects of both groups count", 2, {5}, 2, {6}, 6, true},
                      DecisionCase{"objects of neither group", 2, {5}, 2, {6}, 7, false},
                      DecisionCase{
                          "objects of a group without conditional base row", 0, {5}, -1, {}, 5, false}),
    [](const ::testing::TestParamInfo<DecisionCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(RightsCheckTest, RowsOfAGroupTheUserIsNotInGrantNothing)
{
    Grant(4, QStringLiteral("KP.Narz.BlokOkres"), 1);
    Grant(GroupA, QStringLiteral("KP.Narz.DefrKomp"), 2);
    Grant(4, QStringLiteral("KP.Narz.DefrKomp"), 2, {5});
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Narz.BlokOkres"), false, 5));
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Narz.DefrKomp"), false, 5));
}

TEST_F(RightsCheckTest, TheAdministratorHoldsEveryRightOfTheCatalogue)
{
    SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
    auto rows = Db().Query(QStringLiteral("select KOD from KP_UPRAWNIENIE"));
    int codes = 0;
    for (; !rows->AtEnd(); rows->Next(), ++codes)
        ASSERT_TRUE(CheckAccess(rows->Value(0).toString(), false, 17))
            << rows->Value(0).toString().toStdString();
    EXPECT_GT(codes, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA || '|' || AKTYWNY from KP_UZYTKOWNIK where ID = 1000001")),
              QVariant(QStringLiteral("Administrator|1")));
    // Its first sign-in stored the password's hash, never the password.
    const QString hash = Db().Scalar(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = 1000001")).toString();
    EXPECT_NE(hash, AdministratorPassword());
    EXPECT_TRUE(dormo::signin::VerifyPassword(hash, AdministratorPassword()));
}

TEST_F(RightsCheckTest, EveryObjectTypeCodeWithEverySuffixIsInTheCatalogue)
{
    auto rows = Db().Query(QStringLiteral(
        "select B.KOD || S.SUFIKS from KP_FORMS_BROWS B, (select '' as SUFIKS union all select '.Dod' union "
        "all "
        "select '.Edy' union all select '.Usu' union all select '.Konf' union all select '.DrWid') S "
        "where B.KOD is not null and B.KOD || S.SUFIKS not in (select KOD from KP_UPRAWNIENIE)"));
    QStringList missing;
    for (; !rows->AtEnd(); rows->Next())
        missing.append(rows->Value(0).toString());
    EXPECT_EQ(missing, QStringList());
}

TEST_F(RightsCheckTest, EveryNodeOfTheCatalogueHasItsParent)
{
    const QVariant orphans =
        Db().Scalar(QStringLiteral("select count(*) from KP_UPRAWNIENIE C where C.POZIOMTREE > 1 and not "
                                   "exists (select 1 from KP_UPRAWNIENIE P "
                                   "where P.KODTREE = substr(C.KODTREE, 1, 3 * (C.POZIOMTREE - 1)) and "
                                   "P.POZIOMTREE = C.POZIOMTREE - 1)"));
    EXPECT_EQ(orphans.toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "select count(*) from KP_UPRAWNIENIE where length(KODTREE) <> 3 * POZIOMTREE "
                              "or coalesce(TEKST, '') = ''"))
                  .toInt(),
              0);
}

// --- CheckAccess ---------------------------------------------------------------------------

TEST_F(RightsCheckTest, ARefusalQuotesTheRightsTextOrSaysNoRightWithoutACatalogueRow)
{
    Db().Exec(QStringLiteral(
        "update KP_UPRAWNIENIE set TEKST = 'Blokowanie okresów' where KOD = 'KP.Narz.BlokOkres'"));
    const qsizetype shown = Ui->Requests().size();
    EXPECT_EQ(refusal([] { CheckAccess(QStringLiteral("KP.Narz.BlokOkres"), true, 0); }),
              QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Blokowanie okresów\""));
    EXPECT_EQ(refusal([] { CheckAccess(QStringLiteral("KP.Nieznany"), true, 0); }), kNoRightText);
    Db().Exec(QStringLiteral("update KP_UPRAWNIENIE set TEKST = null where KOD = 'KP.Narz.BlokOkres'"));
    EXPECT_EQ(refusal([] { CheckAccess(QStringLiteral("KP.Narz.BlokOkres"), true, 0); }), kNoRightText);
    EXPECT_EQ(Ui->Requests().size(), shown);
}

TEST_F(RightsCheckTest, AGrantAndASilentRefusalAreReportedARaisedRefusalIsNot)
{
    Grant(GroupA, QStringLiteral("KP.Narz.OLAP"), 1);
    EXPECT_TRUE(CheckAccess(QStringLiteral("KP.Narz.OLAP"), true, 0));
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Narz.DefrKomp"), false, 0));
    EXPECT_FALSE(refusal([] { CheckAccess(QStringLiteral("KP.Narz.BlokOkres"), true, 0); }).isEmpty());
    EXPECT_EQ(m_reported, (QStringList{QStringLiteral("KP.Narz.OLAP"), QStringLiteral("KP.Narz.DefrKomp")}));
}

TEST_F(RightsCheckTest, TheTargetIsTheAbsoluteIdOrTheCurrentCompanyOrPartner)
{
    Grant(GroupA, QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), 2, {7});
    EXPECT_TRUE(CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), false, -7));
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), false, 8));

    // The empty context keeps the partner opened last.
    EnterPartner(7);
    LeaveContext();
    EXPECT_TRUE(CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), false, 0));
    EnterCompany(8);
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), false, 0));
    EnterCompany(7);
    EXPECT_TRUE(CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), false, 0));
}

TEST_F(RightsCheckTest, NoSignedInUserAndAFailingDecisionRefuse)
{
    Grant(GroupA, QStringLiteral("KP.Narz.OLAP"), 1);
    // No user signed in: the program's state before its first sign-in.
    TAktualnyUzytkownik::ID = 0;
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Narz.OLAP"), false, 0));

    TAktualnyUzytkownik::ID = User;
    Db().Exec(QStringLiteral("drop table KP_GRUPA_UZYTKOWNIK"));
    EXPECT_FALSE(CheckAccess(QStringLiteral("KP.Narz.OLAP"), false, 0));
    EXPECT_EQ(refusal([] { CheckAccess(QStringLiteral("KP.Narz.OLAP"), true, 0); }),
              refusalOf(QStringLiteral("KP.Narz.OLAP")));
    EXPECT_FALSE(NewLogLines().filter(QStringLiteral("KP_DostepDoAkcjiZGrupami")).isEmpty());
}

// --- CheckObjectOperation ------------------------------------------------------------------

TEST_F(RightsCheckTest, AnObjectOperationTestsTheTypesCodeWithTheSuffixForTheContext)
{
    Grant(GroupA, QStringLiteral("KP.Fm.KartotFirm.Kontr.Dod"), 2, {5});
    EnterCompany(5);
    EXPECT_NO_THROW(CheckObjectOperation(4, QStringLiteral(".Dod"), -1));
    EXPECT_EQ(refusal([] { CheckObjectOperation(4, QStringLiteral(".Usu"), -1); }),
              refusalOf(QStringLiteral("KP.Fm.KartotFirm.Kontr.Usu")));
    EnterCompany(6);
    EXPECT_EQ(refusal([] { CheckObjectOperation(4, QStringLiteral(".Dod"), -1); }),
              refusalOf(QStringLiteral("KP.Fm.KartotFirm.Kontr.Dod")));
    EXPECT_EQ(m_reported, QStringList{QStringLiteral("KP.Fm.KartotFirm.Kontr.Dod")});
}

TEST_F(RightsCheckTest, AKindWithoutACodeOfItsOwnIsOpenToTheAdministratorsOnly)
{
    // 9999 has no row: it is asked for under the bare suffix, which no group can be given or
    // refused, and logged under its number.
    SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
    const QString nobodysPassword = QStringLiteral("Bez-grupy-4");
    // A user of no group cannot sign in at all: this one is in a group that holds nothing.
    AddUser(QStringLiteral("BEZGRUPY"), nobodysPassword, {4});
    const struct
    {
        QString user;
        QString password;
        bool granted;
    } users[] = {{QStringLiteral("Administrator"), AdministratorPassword(), true},
                 {QStringLiteral("JKOWAL"), kUserPassword, false},
                 {QStringLiteral("BEZGRUPY"), nobodysPassword, false}};
    for (const auto& user : users) {
        SignInAs(user.user, user.password);
        for (const QString& suffix : {QString(), QStringLiteral(".Dod"), QStringLiteral(".Edy"), QStringLiteral(".Usu"),
                                      QStringLiteral(".Konf"), QStringLiteral(".DrWid")}) {
            m_reported.clear();
            const QString refused = refusal([&] { CheckObjectOperation(9999, suffix, -1); });
            EXPECT_EQ(refused, user.granted ? QString() : kNoRightText)
                << "user " << user.user.toStdString() << ", suffix \"" << suffix.toStdString() << "\"";
            EXPECT_EQ(m_reported, user.granted ? QStringList{QStringLiteral("TypObiektu 9999") + suffix} : QStringList());
        }
        EXPECT_EQ(CanEditObjectType(9999), user.granted) << user.user.toStdString();
    }
}

TEST_F(RightsCheckTest, TheAdministratorOpensAndChangesEveryKindInEveryContext)
{
    SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
    QStringList refused;
    for (TContext::TState state : {TContext::Empty, TContext::Company}) {
        if (state == TContext::Company)
            EnterCompany(5);
        else
            LeaveContext();
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_FORMS_BROWS order by ID")); !rows->AtEnd();
             rows->Next()) {
            const int kind = rows->Value(0).toInt();
            for (const QString& suffix : {QString(), QStringLiteral(".Dod"), QStringLiteral(".Edy"),
                                          QStringLiteral(".Usu"), QStringLiteral(".Konf"), QStringLiteral(".DrWid")}) {
                const QString message = refusal([&] { CheckObjectOperation(kind, suffix, -1); });
                if (!message.isEmpty())
                    refused.append(QStringLiteral("%1%2 (%3): %4").arg(kind).arg(suffix).arg(int(state)).arg(message));
            }
        }
    }
    EXPECT_EQ(refused, QStringList());
}

TEST_F(RightsCheckTest, TheCarListForTripsNeedsTheTripRightAndTheCarsCode)
{
    Grant(GroupA, QStringLiteral("KP.Fm.Op.Jazd"), 1);
    EXPECT_EQ(refusal([] { CheckObjectOperation(19, QString(), 1); }),
              refusalOf(QStringLiteral("KP.Fm.KartotFirm.Sam")));
    Grant(GroupB, QStringLiteral("KP.Fm.KartotFirm.Sam"), 1);
    EXPECT_NO_THROW(CheckObjectOperation(19, QString(), 1));

    // A record operation tests only the cars' code with the suffix.
    EXPECT_EQ(refusal([] { CheckObjectOperation(19, QStringLiteral(".Dod"), -1); }),
              refusalOf(QStringLiteral("KP.Fm.KartotFirm.Sam.Dod")));
    Grant(GroupB, QStringLiteral("KP.Fm.KartotFirm.Sam.Dod"), 1);
    EXPECT_NO_THROW(CheckObjectOperation(19, QStringLiteral(".Dod"), -1));
    EXPECT_EQ(refusal([] { CheckObjectOperation(19, QStringLiteral(".Edy"), 1); }),
              refusalOf(QStringLiteral("KP.Fm.Op.Jazd.Edy")));
}

TEST_F(RightsCheckTest, DeclarationsInACompanyOrPartnerNeverTestTheBaseCode)
{
    Grant(GroupA, QStringLiteral("KP.Fm.Op.PrzeglDekl"), 1);
    EnterCompany(5);
    EXPECT_NO_THROW(CheckObjectOperation(30, QString(), -1));
    EXPECT_EQ(m_reported, QStringList{QStringLiteral("KP.Fm.Op.PrzeglDekl")});
    EnterPartner(5);
    EXPECT_EQ(refusal([] { CheckObjectOperation(30, QString(), -1); }),
              refusalOf(QStringLiteral("KP.Ud.Op.PrzeglDekl")));

    LeaveContext();
    EXPECT_EQ(refusal([] { CheckObjectOperation(30, QString(), -1); }),
              refusalOf(QStringLiteral("KP.Admin.Edekl")));
    Grant(GroupA, QStringLiteral("KP.Admin.Edekl"), 1);
    EXPECT_NO_THROW(CheckObjectOperation(30, QString(), -1));
}

TEST_F(RightsCheckTest, InsuranceBasesTestThePartnersOrTheStandardRightByBrowserMode)
{
    Grant(GroupA, QStringLiteral("KP.Ud"), 1);
    Grant(GroupA, QStringLiteral("KP.Ud.Op.ZUSStd"), 1);
    BrowserMode = 0;
    EXPECT_NO_THROW(CheckObjectOperation(66, QString(), 0));
    BrowserMode = 3;
    EXPECT_EQ(refusal([] { CheckObjectOperation(66, QString(), 3); }),
              refusalOf(QStringLiteral("KP.Ud.Op.PodstZUSUd")));
    Grant(GroupA, QStringLiteral("KP.Ud.Op.PodstZUSUd"), 1);
    EXPECT_NO_THROW(CheckObjectOperation(66, QString(), 3));
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Ud'"));
    EXPECT_EQ(refusal([] { CheckObjectOperation(66, QString(), 3); }), refusalOf(QStringLiteral("KP.Ud")));
}

TEST_F(RightsCheckTest, TheInstalledCheckGuardsTheCoresRecordOperations)
{
    SetObjectOperationCheck(nullptr);
    EXPECT_NO_THROW(CheckObjectOperationText(4, QStringLiteral(".Dod"), -1)); // nothing installed
    InstallRightsCheck();
    EXPECT_EQ(refusal([] { CheckObjectOperationText(4, QStringLiteral(".Dod"), -1); }),
              refusalOf(QStringLiteral("KP.Fm.KartotFirm.Kontr.Dod")));
}

// --- financial documents of a partner ------------------------------------------------------

class PartnerDocumentsTest : public RightsCheckTest
{
protected:
    void SetUp() override
    {
        RightsCheckTest::SetUp();
        for (const auto& [id, name] : {std::pair{5, "Alfa"}, std::pair{6, "Beta"}}) {
            GiveCompanyRow(id, QString::fromUtf8(name));
            Made(3, id);
        }
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU) values (50, 5, '1')"));
        // 70 pays through company 5's account, 71 names company 6 directly, 72 names nothing.
        for (const auto& [id, name] : {std::pair{70, "A"}, std::pair{71, "B"}, std::pair{72, "C"}}) {
            GivePartnerRow(id, QString::fromUtf8(name));
            Made(1, id);
        }
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set id_konta_firmy_dla_pit5 = case ID when 70 then 50 when 71 "
                                 "then -6 end where ID in (70, 71, 72)"));
        Grant(GroupA, QStringLiteral("KP.Fm.Op.DokFin"), 2, {5});
        Grant(GroupA, QStringLiteral("KP.Fm.Op.DokFin.Edy"), 2, {6});
    }
};

TEST_F(PartnerDocumentsTest, ThePartnersTransferCompanyDecides)
{
    EnterPartner(70);
    EXPECT_NO_THROW(CheckObjectOperation(36, QString(), -1));
    EXPECT_EQ(refusal([] { CheckObjectOperation(36, QStringLiteral(".Edy"), -1); }),
              refusalOf(QStringLiteral("KP.Fm.Op.DokFin.Edy")));
    EXPECT_TRUE(m_reported.isEmpty());

    EnterPartner(71);
    EXPECT_TRUE(CanEditObjectType(36));
    EXPECT_EQ(refusal([] { CheckObjectOperation(36, QString(), -1); }),
              refusalOf(QStringLiteral("KP.Fm.Op.DokFin")));
}

TEST_F(PartnerDocumentsTest, APartnerWithoutATransferAccountCannotOpenOrChangeDocuments)
{
    EnterPartner(72);
    EXPECT_EQ(refusal([] { CheckObjectOperation(36, QString(), -1); }), kNoAccountText);
    EXPECT_EQ(refusal([] { CanEditObjectType(36); }), kNoAccountText);
    EnterPartner(70);
    Db().Exec(QStringLiteral("delete from RACHUNEK_FIRMY"));
    EXPECT_EQ(refusal([] { CheckObjectOperation(36, QString(), -1); }), kNoAccountText);
}

TEST_F(PartnerDocumentsTest, InACompanyFinancialDocumentsFollowTheGeneralCheck)
{
    EnterCompany(5);
    EXPECT_NO_THROW(CheckObjectOperation(36, QString(), -1));
    EXPECT_FALSE(CanEditObjectType(36));
    EnterCompany(6);
    EXPECT_TRUE(CanEditObjectType(36));
    EXPECT_EQ(m_reported,
              (QStringList{QStringLiteral("KP.Fm.Op.DokFin"), QStringLiteral("KP.Fm.Op.DokFin")}));
}

// --- CanEditObjectType ---------------------------------------------------------------------

TEST_F(RightsCheckTest, CanEditObjectTypeAnswersSilently)
{
    EnterCompany(5);
    const qsizetype shown = Ui->Requests().size();
    EXPECT_FALSE(CanEditObjectType(8));
    Grant(GroupB, QStringLiteral("KP.Fm.Op.KPiR.Edy"), 2, {-1});
    EXPECT_TRUE(CanEditObjectType(8));
    EXPECT_EQ(m_reported, QStringList{QStringLiteral("KP.Fm.Op.KPiR")});
    EXPECT_EQ(Ui->Requests().size(), shown);
}

} // namespace
