// The access matrices of the users window: what they show, the script of their changes, the
// save with the question to sign in again, and what a user then sees in the companies chooser.
#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>

#include <gtest/gtest.h>

#include "RightsWindowFixture.h"
#include "dormo/access/SzachownicaFr.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Globals.h"
#include "support/QtPrinters.h"

using namespace dormo::users;

namespace {

class AccessMatrixTest : public RightsWindowFixture
{
protected:
    void SetUp() override
    {
        RightsWindowFixture::SetUp();
        RegisterCompanies();
        Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (8, 'BEATA')"));
        // Anna sees Alfa and Beta; Beata sees Alfa; the administrator sees everything he added.
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values "
                                 "(7, 7, 3), (7, 9, 3), (8, 7, 3), (7, 21, 1)"));
    }

    // The matrix of companies of the window, built by showing its tab.
    static TFSzachownicaFr& Companies(TFUzytkownicy& window)
    {
        window.PageControl->setCurrentWidget(window.tbDostepnoscFirm);
        EXPECT_NE(window.FSzachownicaFirm, nullptr);
        return *window.FSzachownicaFirm;
    }
    // Grid column of the user, grid row of the company.
    static int Column(const TFSzachownicaFr& matrix, const QString& user)
    {
        for (int c = 2; c < matrix.LiczbaUzytkownikow() + 2; ++c)
            if (matrix.CellText(c, 0) == user) return c;
        ADD_FAILURE() << user.toStdString();
        return 0;
    }
    static int Row(const TFSzachownicaFr& matrix, const QString& company)
    {
        for (int r = 2; r < matrix.LiczbaObiektow() + 2; ++r)
            if (matrix.CellText(0, r).startsWith(company + QStringLiteral("  ["))) return r;
        ADD_FAILURE() << company.toStdString();
        return 0;
    }
};

TEST_F(AccessMatrixTest, TheMatrixShowsUsersCompaniesAndTheirTotals)
{
    InWindow([&](TFUzytkownicy& window) {
        TFSzachownicaFr& m = Companies(window);
        // Users by name, companies of this program by name with their ids.
        EXPECT_EQ(m.CellText(2, 0), QStringLiteral("Administrator"));
        EXPECT_EQ(m.CellText(3, 0), QStringLiteral("ANNA"));
        EXPECT_EQ(m.CellText(4, 0), QStringLiteral("BEATA"));
        EXPECT_EQ(m.CellText(0, 2), QStringLiteral("Alfa  [7]"));
        EXPECT_EQ(m.CellText(0, 4), QStringLiteral("Gamma  [12]"));
        EXPECT_EQ(m.LiczbaObiektow(), 3);
        const int anna = Column(m, QStringLiteral("ANNA"));
        const int alfa = Row(m, QStringLiteral("Alfa"));
        EXPECT_EQ(m.CellText(anna, alfa), QStringLiteral("True"));
        EXPECT_EQ(m.CellText(anna, Row(m, QStringLiteral("Gamma"))), QStringLiteral("False"));
        // Totals: Anna has two of three, Alfa is everyone's but the administrator's.
        EXPECT_EQ(m.CellText(anna, 1), QStringLiteral("Grayed"));
        EXPECT_EQ(m.CellText(Column(m, QStringLiteral("Administrator")), 1), QStringLiteral("False"));
        EXPECT_EQ(m.CellText(1, alfa), QStringLiteral("Grayed"));
        EXPECT_EQ(m.CellText(1, 1), QStringLiteral("Grayed"));
        // The grid shows the same states.
        EXPECT_EQ(m.FTV->model()->index(alfa - 1, anna - 1).data(Qt::CheckStateRole).toInt(),
                  int(Qt::Checked));
        EXPECT_EQ(m.FTV->model()->headerData(alfa - 1, Qt::Vertical).toString(), QStringLiteral("Alfa  [7]"));
        EXPECT_TRUE(m.xpBar->isHidden());
        EXPECT_GE(m.ColumnWidth(2), TFSzachownicaFr::MinimumColumnWidth);
        EXPECT_LE(m.ColumnWidth(2), TFSzachownicaFr::MaximumColumnWidth);
        // The grid's cell edit goes through the same change.
        m.FTV->model()->setData(m.FTV->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(m.CellText(1, 1), QStringLiteral("True"));

        // Cancel to the closing question keeps the window with its marks.
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), IDCANCEL);
        window.BAnuluj->click();
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(m.CellText(1, 1), QStringLiteral("True"));

        // Partners: only those without a superior.
        window.PageControl->setCurrentWidget(window.tbDostepDoUdzialowcow);
        ASSERT_NE(window.FSzachownicaUdzialowcow, nullptr);
        EXPECT_EQ(window.FSzachownicaUdzialowcow->LiczbaObiektow(), 2);
        EXPECT_EQ(window.FSzachownicaUdzialowcow->CellText(0, 2), QStringLiteral("Nowak Jan  [21]"));
    });
}

TEST_F(AccessMatrixTest, TheScriptHoldsTheChangesSinceLoading)
{
    const QString del = QStringLiteral("delete from KP_TB_DOSTEPU where IDUzytkownika =");
    const QString ins =
        QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu ,TypObiektu) values ");
    struct Edit
    {
        const char* user;    // empty: the all-users column
        const char* company; // empty: the all-objects row
        bool ticked;
    };
    const struct
    {
        const char* what;
        QList<Edit> edits;
        QString script;
    } cases[] = {
        {"a company's all-users cell",
         {{"", "Gamma", true}},
         ins + QStringLiteral("(1000001,12,3);\n") + ins + QStringLiteral("(7,12,3);\n") + ins +
             QStringLiteral("(8,12,3);\n")},
        {"the corner cleared",
         {{"", "", false}},
         del + QStringLiteral("7 and TypObiektu = 3 and IDObiektu in (7,9);\n") + del +
             QStringLiteral("8 and TypObiektu = 3 and IDObiektu in (7);\n")},
        {"one pair granted and revoked", {{"BEATA", "Gamma", true}, {"BEATA", "Gamma", false}}, QString()},
        {"two revoked, one granted",
         {{"ANNA", "Alfa", false}, {"ANNA", "Beta", false}, {"ANNA", "Gamma", true}},
         del + QStringLiteral("7 and TypObiektu = 3 and IDObiektu in (7,9);\n") + ins +
             QStringLiteral("(7,12,3);\n")},
        {"a user's all-objects row", {{"BEATA", "", true}}, ins + QStringLiteral("(8,9,3),(8,12,3);\n")},
    };
    InWindow([&](TFUzytkownicy& window) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            TFSzachownicaFr& m = Companies(window);
            for (const Edit& e : c.edits)
                m.ZmianaKomorki(*e.user ? Column(m, QString::fromLatin1(e.user)) : 1,
                                *e.company ? Row(m, QString::fromLatin1(e.company)) : 1,
                                e.ticked ? QStringLiteral("True") : QStringLiteral("False"));
            EXPECT_EQ(m.PodajSkryptZapisu(3), c.script);
            // Starts again from the database.
            window.ResetAccessMatrices();
        }
    });
}

TEST_F(AccessMatrixTest, TheFrameCountsZeroOfZeroAsAllAndKeepsTheFirstOfTwoEqualNames)
{
    TFSzachownicaFr frame;
    frame.Inicjuj();
    frame.DodajUzytkownika(QStringLiteral("ANNA"), QString(), 7);
    frame.DodajUzytkownika(QStringLiteral("ANNA"), QString(), 8);
    frame.DodajUzytkownika(QStringLiteral("Ćma"), QString(), 9);
    frame.DodajUzytkownika(QStringLiteral("Celina"), QString(), 10);
    frame.Zbuduj(QString());
    frame.Przelicz();
    EXPECT_EQ(frame.LiczbaUzytkownikow(), 3);
    // Polish order: C before Ć.
    EXPECT_EQ(frame.CellText(3, 0), QStringLiteral("Celina"));
    EXPECT_EQ(frame.CellText(4, 0), QStringLiteral("Ćma"));
    EXPECT_EQ(frame.CellText(2, 1), QStringLiteral("True"));
    EXPECT_EQ(frame.CellText(1, 1), QStringLiteral("True"));
    frame.ZmianaKomorki(1, 1, QStringLiteral("False"));
    EXPECT_EQ(frame.PodajSkryptZapisu(3), QString());
}

TEST_F(AccessMatrixTest, SavingAsksToSignInAgainAndTheUserThenChoosesFromHisCompanies)
{
    // Anna's group may choose a company.
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, RODZAJ_DOSTEPU) values ('KP.Fm', 6, 1)"));
    InWindow(
        [&](TFUzytkownicy& window) {
            TFSzachownicaFr& m = Companies(window);
            const int anna = Column(m, QStringLiteral("ANNA"));
            m.ZmianaKomorki(anna, Row(m, QStringLiteral("Alfa")), QStringLiteral("False"));
            m.ZmianaKomorki(anna, Row(m, QStringLiteral("Gamma")), QStringLiteral("True"));
            window.PageControl->setCurrentWidget(window.tbDostepDoUdzialowcow);
            window.FSzachownicaUdzialowcow->ZmianaKomorki(1, 1, QStringLiteral("False"));
            Ui->ExpectMessage(TFUzytkownicy::ReloginQuestion());
        },
        IDYES, [this] { QueueReloginAsAnna(); });
    EXPECT_EQ(TAktualnyUzytkownik::ID, Anna);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_TB_DOSTEPU where TypObiektu = 1")).toInt(),
              0);

    QStringList listed;
    QString note;
    const auto choose = [&] {
        listed.clear();
        note = QStringLiteral("(not visible)");
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
                listed << list.DBGrid->Model()->Key(row).toString();
            if (!list.lbInfo->isHidden()) note = list.lbInfo->text();
            list.reject();
        });
        Run(QStringLiteral("mWyborFirmy"));
        listed.sort();
    };
    choose();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("12"), QStringLiteral("9")}));
    EXPECT_EQ(note, QStringLiteral("(not visible)"));
    // Given none of the companies, she is told why the chooser is empty.
    Db().Exec(QStringLiteral("delete from KP_TB_DOSTEPU where IDUzytkownika = :id and TypObiektu = 3"),
              {{QStringLiteral("id"), Anna}});
    choose();
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(note, QStringLiteral("Lista jest pusta, bo nie masz dostępu do żadnej z tych firm. Dostęp do firm "
                                   "nadaje administrator programu w oknie \"Definiowanie grup i użytkowników\"."));
}

TEST_F(AccessMatrixTest, TheSaveChecksTheAdministratorsGroupAndKeepsTheWindowOpenOnARefusal)
{
    InWindow([&](TFUzytkownicy& window) {
        TFSzachownicaFr& m = Companies(window);
        m.ZmianaKomorki(Column(m, QStringLiteral("ANNA")), 1, QStringLiteral("False"));
        m.ZmianaKomorki(Column(m, QStringLiteral("BEATA")), 1, QStringLiteral("True"));
        // Another administrator took the signed-in one out of the group meanwhile.
        Db().Exec(QStringLiteral("delete from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = 1"));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), IDYES);
        Ui->ExpectMessage(AdministratorOnlyText());
        window.BAnuluj->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.xpBar->isHidden());
        EXPECT_FALSE(window.ReloginRequested);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_TB_DOSTEPU where TypObiektu = 3")).toInt(),
              3);
}

} // namespace
