// The numbering templates of a company as the configuration command opens them: the list of
// kinds with their templates, the editor's preview and counter, the save of both, and another
// workstation drawing numbers while the list is open.
#include <iostream>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/finance/Szablon.h"
#include "dormo/finance/Szablony.h"
#include "dormo/periods/Numeracja.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const QString kCommand = QStringLiteral("mSzablonyNumeracjiDokumentow");

class SzablonyTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterNumberingTemplates();
        Month(2025, 3);
    }

    int Company() const { return Current.Company; }
    QString Settings(const QString& columns)
    {
        return Joined(Db(), QStringLiteral("select ") + columns + QStringLiteral(" from KP_DANE_FIRMY where ID = ") +
                                QString::number(Company()));
    }
    QString Counters()
    {
        return Joined(Db(), QStringLiteral("select TYP || '/' || ROK || '/' || MIESIAC || '=' || NUMER from kp_numeracja "
                                           "where ID_FIRMY = ") +
                                QString::number(Company()) + QStringLiteral(" order by TYP, ROK, MIESIAC"));
    }
    // The next number of the kind drawn as a saved document draws it.
    QString Draw(int kind, const QDate& date)
    {
        QString pattern;
        EXPECT_TRUE(Dormos::PobierzUstawieniaNumeracji(kind, pattern, 0));
        return Dormos::PobierzKolejnyNumer(kind, pattern, TDateTime(date));
    }
    // Opens the list through the command; the step gets it.
    void Open(std::function<void(TFSzablony&)> step)
    {
        Ui->QueueForm<TFSzablony>(std::move(step));
        RunCommand(kCommand);
    }
    // Presses "Konfiguruj" of the kind's row; the step gets the editor.
    void Configure(TFSzablony& list, int kind, std::function<void(TFSzablon&)> step)
    {
        Ui->QueueForm<TFSzablon>(std::move(step));
        list.RowOf(kind)->BKonfiguruj->click();
    }
    // A field typed into and left.
    static void Leave(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        Q_EMIT field->editingFinished();
    }
};

TEST_F(SzablonyTest, TheCommandNeedsItsRight)
{
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Konf.SzablNumDok'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    RunCommand(kCommand);
}

TEST_F(SzablonyTest, WithoutSettingsEveryKindStartsByHandWithItsDefaultAndOkInsertsThem)
{
    Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :id"), {{QStringLiteral("id"), Company()}});
    Open([](TFSzablony& list) {
        EXPECT_EQ(list.LName->text(), QStringLiteral("Konfiguruj szablony dla automatycznej numeracji dokumentów"));
        const struct
        {
            int kind;
            const char* caption;
            const char* pattern;
            const char* shown = "Numeracja ręczna";
        } rows[] = {{-1, "Listy płac", "LP #/$$$$"},
                    {-2, "Umowy zlecenie/o dzieło", "#/$$$$"},
                    {-7, "Zestawienia sprzedaży", "ZF #/$$$$"},
                    {-8, "Pozycje zestawienia sprzedaży", "PF #/$$$$"},
                    {-9, "Noty korygujące", "NK #/$$$$"},
                    {-10, "Weryfikacje NIP", "SV #/$$$$"},
                    // The shared sources of types 1 and 4, and 12 and 13 without a default,
                    // which nothing has set yet.
                    {1, "Dowody wewnętrzne", "DW #/$$$$"},
                    {4, "Składki ZUS firmy", "ZUS/P/#/$$$$"},
                    {9, "Różnice kursowe dodatnie", "", "Numeracja Ręczna"},
                    {10, "Różnice kursowe ujemne", "", "Numeracja Ręczna"}};
        for (const auto& row : rows) {
            const TFSzablony::Row* shown = list.RowOf(row.kind);
            ASSERT_NE(shown, nullptr) << row.kind;
            EXPECT_EQ(shown->LCaption->text(), QString::fromUtf8(row.caption));
            EXPECT_EQ(shown->Template, QString::fromUtf8(row.pattern)) << row.kind;
            EXPECT_EQ(shown->LSzablon->text(), QString::fromUtf8(row.shown)) << row.kind;
        }
        EXPECT_EQ(list.Rows().size(), 17);
        list.BOK->click();
    });
    EXPECT_EQ(Settings(QStringLiteral("LP_SZABLON || '|' || LP_AUTO || '|' || RE_SZABLON || '|' || SK_SZABLON || '|' || "
                                      "coalesce(RD_SZABLON, '') || '|' || SV_SZABLON")),
              QStringLiteral("LP #/$$$$|0|DW #/$$$$|ZUS/P/#/$$$$||SV #/$$$$"));
    // Opened again, the window edits the row it inserted and shows what was saved.
    Open([this](TFSzablony& list) {
        EXPECT_EQ(list.GetObjectID(), Company());
        EXPECT_EQ(list.RowOf(4)->Template, QStringLiteral("ZUS/P/#/$$$$"));
        list.BAnuluj->click();
    });
}

TEST_F(SzablonyTest, TheEditorPreviewsTheNumberAndValidatesWhatItKeeps)
{
    Open([this](TFSzablony& list) {
        Configure(
            list, -7,
            [this](TFSzablon& editor) {
                EXPECT_EQ(editor.LName->text(), QStringLiteral("Zestawienia sprzedaży"));
                EXPECT_FALSE(editor.EFormat->isEnabled());
                editor.CAutomatycznaNumeracja->click();
                EXPECT_TRUE(editor.EFormat->isEnabled());
                Leave(editor.EFormat, QStringLiteral("ZF/@@/####/$$"));
                EXPECT_EQ(editor.LOkres->text(), QStringLiteral("Za miesiąc"));
                EXPECT_EQ(editor.EOkres->text(), QStringLiteral("3/2025"));
                EXPECT_EQ(editor.EWynik->text(), QStringLiteral("ZF/03/0001/25"));
                Leave(editor.EFormat, QStringLiteral("ZF/####/$$"));
                EXPECT_EQ(editor.LOkres->text(), QStringLiteral("Za rok"));
                EXPECT_EQ(editor.EOkres->text(), QStringLiteral("2025"));
                // Periods the counter cannot have hide the number and its button.
                const struct
                {
                    const char* pattern;
                    const char* period;
                    bool valid;
                } periods[] = {{"ZF/####/$$", "1990", false},
                               {"ZF/####/$$", "1991", true},
                               {"ZF/####/$$", "rok", true},
                               {"ZF/@@/####/$$", "13/2025", false},
                               {"ZF/@@/####/$$", "12/1990", false},
                               {"ZF/@@/####/$$", "3/2025", true}};
                for (const auto& period : periods) {
                    Leave(editor.EFormat, QString::fromUtf8(period.pattern));
                    Leave(editor.EOkres, QString::fromUtf8(period.period));
                    EXPECT_EQ(!editor.ENumber->isHidden(), period.valid) << period.period;
                    EXPECT_EQ(!editor.ENumberSave->isHidden(), period.valid) << period.period;
                }
                // Templates OK refuses while numbering is automatic.
                for (const char* pattern : {"  ", "ZF/@@"}) {
                    Ui->ExpectMessage(QStringLiteral("Nieprawidłowy szablon"));
                    editor.EFormat->setText(QString::fromUtf8(pattern));
                    editor.BOK->click();
                    EXPECT_TRUE(editor.isVisible()) << pattern;
                }
                editor.EFormat->setText(QStringLiteral("ZF/@@/####/$$"));
                editor.BOK->click();
            });
        EXPECT_EQ(list.RowOf(-7)->LSzablon->text(), QStringLiteral("Szablon : ZF/@@/####/$$"));
        // With numbering by hand an empty template is accepted.
        Configure(
            list, -9,
            [](TFSzablon& editor) {
                editor.EFormat->setText(QString());
                editor.BOK->click();
            });
        EXPECT_EQ(list.RowOf(-9)->LSzablon->text(), QStringLiteral("Numeracja ręczna"));
        list.BOK->click();
    });
    EXPECT_EQ(Settings(QStringLiteral("ZF_SZABLON || '|' || ZF_AUTO || '|' || NK_SZABLON || '|' || NK_AUTO")),
              QStringLiteral("ZF/@@/####/$$|1||0"));
}

const char* const kDrawHelper = "TemplatesHelper.DISABLED_DrawsASalesStatementNumber";
const QString kMonthly = QStringLiteral("ZF/@@/####/$$");

TEST_F(SzablonyTest, ACounterSetInTheEditorIsWrittenWithTheListsSaveWhileOthersGoOnDrawing)
{
    Open([this](TFSzablony& list) {
        Configure(list, -7, [this](TFSzablon& editor) {
            editor.CAutomatycznaNumeracja->click();
            Leave(editor.EFormat, kMonthly);
            Ui->ExpectMessage(QStringLiteral("Podany numer jest niewłaściwy"));
            Leave(editor.ENumber, QStringLiteral("-1"));
            editor.ENumberSave->click();
            Leave(editor.ENumber, QStringLiteral("0"));
            editor.ENumberSave->click();
            Leave(editor.ENumber, QStringLiteral("17"));
            EXPECT_EQ(editor.EWynik->text(), QStringLiteral("ZF/03/0017/25"));
            editor.ENumberSave->click();
            // Leaving the period and coming back shows the number chosen.
            Leave(editor.EOkres, QStringLiteral("4/2025"));
            EXPECT_EQ(editor.ENumber->text(), QStringLiteral("1"));
            Leave(editor.EOkres, QStringLiteral("3/2025"));
            EXPECT_EQ(editor.ENumber->text(), QStringLiteral("17"));
            editor.BOK->click();
        });
        // Nothing is written while the list is open, and another workstation draws the same
        // kind at once.
        EXPECT_EQ(Counters(), QString());
        QProcess helper;
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ASSERT_TRUE(StartHelperTest(helper, kDrawHelper,
                                    {{QStringLiteral("DORMO_TEMPLATES_DB"), DatabasePath()},
                                     {QStringLiteral("DORMO_TEMPLATES_COMPANY"), QString::number(Company())}}));
        const bool finished = helper.waitForFinished(120000);
        if (!finished) helper.kill();
        ASSERT_TRUE(finished) << "the other workstation waited for the open list";
        EXPECT_TRUE(helper.readAllStandardOutput().contains("DORMO-NUMBER ZF/03/0001/25"));
        list.BOK->click();
    });
    // The number typed wins over what was drawn meanwhile.
    EXPECT_EQ(Counters(), QStringLiteral("-7/2025/3=17"));
    EXPECT_EQ(Draw(-7, QDate(2025, 3, 10)), QStringLiteral("ZF/03/0017/25"));
}

// The other workstation of the test above.
TEST(TemplatesHelper, DISABLED_DrawsASalesStatementNumber)
{
    const QString database = qEnvironmentVariable("DORMO_TEMPLATES_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by ACounterSetInTheEditorIsWrittenWithTheListsSaveWhileOthersGoOnDrawing";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    TAktualnaFirma::ID = qEnvironmentVariableIntValue("DORMO_TEMPLATES_COMPANY");
    std::cout << "DORMO-NUMBER " << Dormos::PobierzKolejnyNumer(-7, kMonthly, TDateTime(QDate(2025, 3, 20))).toStdString()
              << std::endl;
    StopTestProgram();
}

TEST_F(SzablonyTest, CancelUndoesTheTemplatesAndCountersOfASavedCompanyButNotOfANewOne)
{
    const auto setCounter = [this](TFSzablony& list, int kind, const QString& number) {
        Configure(list, kind, [number](TFSzablon& editor) {
            if (!editor.CAutomatycznaNumeracja->isChecked()) editor.CAutomatycznaNumeracja->click();
            Leave(editor.ENumber, number);
            editor.ENumberSave->click();
            editor.BOK->click();
        });
    };
    Open([&](TFSzablony& list) {
        setCounter(list, -1, QStringLiteral("5"));
        list.BAnuluj->click();
    });
    EXPECT_EQ(Counters(), QString());
    EXPECT_EQ(Settings(QStringLiteral("LP_AUTO")), QStringLiteral("0"));
    // A company without settings: the counter stands at once, the templates go with the cancel.
    Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :id"), {{QStringLiteral("id"), Company()}});
    Open([&](TFSzablony& list) {
        setCounter(list, -1, QStringLiteral("5"));
        EXPECT_EQ(Counters(), QStringLiteral("-1/2025/0=5"));
        setCounter(list, -1, QStringLiteral("6"));
        list.BAnuluj->click();
    });
    EXPECT_EQ(Counters(), QStringLiteral("-1/2025/0=6"));
    EXPECT_EQ(Settings(QStringLiteral("count(*)")), QStringLiteral("0"));
}

TEST_F(SzablonyTest, ACompanysOwnSourceKeepsItsTemplateInItsRowAndASharedOneInTheCompanysPair)
{
    Db().Exec(QStringLiteral("insert into KP_ZRODLO_DW (ID, ID_FIRMY, NAZWA, SZABLON, AUTO) values "
                             "(50, :firma, 'Własne', '#/$$$$', 0), (51, :inna, 'Cudze', '#', 0)"),
              {{QStringLiteral("firma"), Company()}, {QStringLiteral("inna"), Company() + 100}});
    const auto configure = [this](TFSzablony& list, int kind, const QString& title, const QString& pattern) {
        Configure(list, kind, [title, pattern](TFSzablon& editor) {
            EXPECT_EQ(editor.LName->text(), title);
            editor.CAutomatycznaNumeracja->click();
            editor.EFormat->setText(pattern);
            editor.BOK->click();
        });
    };
    Open([&](TFSzablony& list) {
        EXPECT_EQ(list.RowOf(51), nullptr);
        configure(list, 50, QStringLiteral("Dowód wewnętrzny - Własne"), QStringLiteral("DW'1 #"));
        configure(list, 1, QStringLiteral("Dowód wewnętrzny - Dowody wewnętrzne"), QStringLiteral("DW #/@@/$$"));
        list.BOK->click();
    });
    EXPECT_EQ(Joined(Db(), QStringLiteral("select SZABLON || '|' || AUTO from KP_ZRODLO_DW where ID in (1, 50, 51) order by ID")),
              QStringLiteral("#/$$$$|0,DW'1 #|1,#|0"));
    EXPECT_EQ(Settings(QStringLiteral("RE_SZABLON || '|' || RE_AUTO")), QStringLiteral("DW #/@@/$$|1"));
    // Both are read back: the own source from its row, the shared one from the pair.
    Open([](TFSzablony& list) {
        EXPECT_EQ(list.RowOf(50)->LSzablon->text(), QStringLiteral("Szablon : DW'1 #"));
        EXPECT_EQ(list.RowOf(1)->LSzablon->text(), QStringLiteral("Szablon : DW #/@@/$$"));
        list.BAnuluj->click();
    });
    QString pattern;
    EXPECT_TRUE(Dormos::PobierzUstawieniaNumeracji(50, pattern, 50));
    EXPECT_EQ(pattern, QStringLiteral("DW'1 #"));
}

} // namespace
