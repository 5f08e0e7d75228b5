// The taxation-choice declaration printed from the partner card's shares: the company of the
// selected share row, its co-owners of the year's last stock-taking with their addresses of
// 31 December, the year's revenue from the ledger, and the rights that guard it.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/Wyniki.h"
#include "PartnerFixture.h"
#include "platform/grid/WFDBGrid.h"
#include "support/Keyboard.h"
#include "support/MenuCommands.h"
#include "support/ScriptedUi.h"
#include "support/PostedSignIn.h"

namespace {

class TaxationChoice : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        if (HasFatalFailure())
            return;
        // Alfa (ledger) and Beta (flat rate) start in 2024, each with its own wizard partner.
        Alfa = Company2024(QStringLiteral("Alfa"), QStringLiteral("Anna"), QStringLiteral("Nowak"),
                           QStringLiteral("1234563218"), 1);
        Anna = LastPartner();
        Beta = Company2024(QStringLiteral("Beta"), QStringLiteral("Piotr"), QStringLiteral("Zieliński"),
                           QStringLiteral("7251801126"), 3);
        Piotr = LastPartner();
        // Alfa from July 2024 is Jan's, Anna's and Piotr's; from February 2025 Jan's alone.
        Shares(Alfa, 501, QStringLiteral("2024-07-01"), {{Partner, 50}, {Anna, 30}, {Piotr, 20}});
        Shares(Alfa, 502, QStringLiteral("2025-02-01"), {{Partner, 100}});
        // Beta from March 2024 is Jan's alone.
        Shares(Beta, 503, QStringLiteral("2024-03-01"), {{Partner, 100}});
        // Each person's address of 31 December 2024, and one each that is not yet valid then.
        Address(601, Partner, "M", "2019-05-01", "Janowo", "555 111 222");
        Address(602, Anna, "Z", "2024-06-01", "Krakowo", "");
        Address(603, Anna, "Z", "2025-01-01", "Gdańskowo", "");
        Address(604, Piotr, "M", "2024-12-31", "Piotrkowo", "");
        Address(605, Partner, "M", "2025-01-01", "Późniejsze", "");
        // Alfa's revenue of 2024: columns 7 and 8 of its posted entries of the year only.
        const struct
        {
            int id, company;
            const char* date;
            int column;
            double amount;
        } entries[] = {{701, Alfa, "2024-01-15", 7, 1000.50},   {702, Alfa, "2024-12-31", 8, 234.00},
                       {703, Alfa, "2024-06-01", 10, 999.00},   {704, Alfa, "2023-12-31", 7, 50.00},
                       {705, Alfa, "2025-01-01", 7, 70.00},     {706, -Alfa, "2024-05-05", 7, 80.00},
                       {707, Alfa, "2024-08-08", 7, 1000000.00}};
        for (const auto& e : entries)
            Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, KOLUMNA, KWOTA_ZAPISU) values "
                                     "(:id, :firma, :data, :kolumna, :kwota)"),
                      {{QStringLiteral("id"), e.id},
                       {QStringLiteral("firma"), e.company},
                       {QStringLiteral("data"), QString::fromLatin1(e.date)},
                       {QStringLiteral("kolumna"), e.column},
                       {QStringLiteral("kwota"), e.amount}});
    }

    int Company2024(const QString& name, const QString& first, const QString& last, const QString& nip, int kind)
    {
        TDaneNowejFirmy d;
        d.Rok = 2024;
        d.UdzialowiecImie = first;
        d.UdzialowiecNazwisko = last;
        d.UdzialowiecNIP = nip;
        d.FirmaNazwa = name;
        d.FirmaNazwaPelna = name + QStringLiteral(" spółka cywilna");
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaREGON = QStringLiteral("012345678");
        d.FirmaRodzajEwidencji = kind;
        d.FirmaVATRozliczanie = 1;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaMiejscowosc = QStringLiteral("Siedzibowo");
        d.UdzialowiecMiejscowosc = QStringLiteral("Kreatorowo");
        const int id = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        GrantObjectAccess(3, id, TAktualnyUzytkownik::ID, true);
        return id;
    }
    int LastPartner() { return Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt(); }
    void Shares(int company, int id, const QString& date, std::initializer_list<std::pair<int, int>> shares)
    {
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (:id, :firma, :numer, :data)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("numer"), QString::number(id)},
                   {QStringLiteral("data"), date}});
        for (const auto& [partner, percent] : shares)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, "
                                     "MIAN_UDZ) values (:r, :u, :p, 0, 0)"),
                      {{QStringLiteral("r"), id}, {QStringLiteral("u"), partner}, {QStringLiteral("p"), percent}});
    }
    void Address(int id, int partner, const char* type, const char* from, const QString& city, const QString& phone)
    {
        Db().Exec(QStringLiteral("insert into KP_ADRES_UDZIALOWCA (ID, ID_Udzialowca, TYP_ADRESU, Data_OD, Sym_Kraju, "
                                 "MIASTO, ULICA, NR_DOMU, KOD_POCZTOWY, POCZTA, TELEFON) values (:id, :u, :typ, :od, "
                                 "'PL', :miasto, 'Polna', '7', '00-001', :miasto, :tel)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("u"), partner},
                   {QStringLiteral("typ"), QString::fromLatin1(type)},
                   {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("miasto"), city},
                   {QStringLiteral("tel"), phone}});
    }
    int ShareRow(int stockTaking)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_UDZIALY where ID_REMANENTU = :r and ID_UDZIALOWCA = :u"),
                           {{QStringLiteral("r"), stockTaking}, {QStringLiteral("u"), Partner}})
            .toInt();
    }

    // Opens the card of the context partner on its shares page with the year set.
    void OnShares(int year, std::function<void(TFUdzialowiec&)> step)
    {
        bool opened = false;
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            opened = true;
            card.ERokAktualny->setValue(year);
            card.OtworzSekcje(u'i');
            step(card);
            card.ResetTouched();
            card.BAnuluj->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
        EXPECT_TRUE(opened);
    }
    // Presses "Oświadczenie" on the share row of the stock-taking; the declaration's lines, and
    // the step run on the window while it shows.
    QStringList Declaration(TFUdzialowiec& card, int stockTaking, std::function<void(TFWyniki&)> step = {})
    {
        EXPECT_TRUE(card.frUdzialy->DBGrid->LocateKey(ShareRow(stockTaking)));
        QStringList lines;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
            lines = window.Memo->toPlainText().split(u'\n');
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Oświadczenie"));
            EXPECT_FALSE(window.Memo->isReadOnly());
            // Shown, the title stays bold in 12 points and the first heading bold.
            const QTextDocument& document = *window.Memo->document();
            const auto format = [&](int block) { return document.findBlockByNumber(block).begin().fragment().charFormat(); };
            EXPECT_EQ(format(0).fontWeight(), QFont::Bold);
            EXPECT_EQ(format(0).fontPointSize(), 12);
            EXPECT_EQ(format(9).fontWeight(), QFont::Bold);
            EXPECT_EQ(format(11).fontWeight(), QFont::Normal);
            if (step)
                step(window);
            window.reject();
        });
        card.BOswiadczenie->click();
        return lines;
    }

    int Alfa = 0, Beta = 0, Anna = 0, Piotr = 0;
};

TEST_F(TaxationChoice, TheDeclarationNamesTheSelectedCompanysCoOwnersRevenueAndNextYear)
{
    OnShares(2024, [&](TFUdzialowiec& card) {
        ASSERT_TRUE(card.BOswiadczenie->isEnabled());
        const QStringList alfa = Declaration(card, 501);
        ASSERT_GE(alfa.size(), 45);
        EXPECT_EQ(alfa[0], QStringLiteral("\t\t\t\t  OŚWIADCZENIE"));
        EXPECT_EQ(alfa[2], QStringLiteral("\t     o wyborze formy opodatkowania i rodzaju prowadzonych ksiąg na 2025 r."));
        EXPECT_EQ(alfa[11], QStringLiteral(" Imię i nazwisko      : Jan Kowalski"));
        EXPECT_EQ(alfa[12], QStringLiteral(" Nr PESEL\t       : 44051401359  NIP : 5260250274"));
        EXPECT_TRUE(alfa[16].startsWith(QStringLiteral(" Miejsce zamieszkania : ")) && alfa[16].contains(u"Janowo"))
            << alfa[16].toStdString();
        EXPECT_EQ(alfa[17], QStringLiteral(" Nr telefonu\t       : 555 111 222"));
        EXPECT_EQ(alfa[21], QStringLiteral(" Nazwa firmy\t      : Alfa spółka cywilna"));
        EXPECT_EQ(alfa[22], QStringLiteral(" NIP\t\t : 5260001246  REGON : 012345678"));
        EXPECT_TRUE(alfa[27].contains(u"Siedzibowo")) << alfa[27].toStdString();
        EXPECT_EQ(alfa[29], QStringLiteral(" Wspólnicy\t      : "));
        // The co-owners of July 2024 (not of February 2025), first name first, each with the
        // address valid on 31 December 2024; an empty line follows the last.
        EXPECT_TRUE(alfa[30].startsWith(QStringLiteral("  Anna Nowak zam. ")) && alfa[30].contains(u"Krakowo") &&
                    !alfa[30].contains(u"Gdańskowo") && alfa[30].endsWith(QStringLiteral(" NIP : 1234563218")))
            << alfa[30].toStdString();
        EXPECT_TRUE(alfa[31].startsWith(QStringLiteral("  Piotr Zieliński zam. ")) && alfa[31].contains(u"Piotrkowo") &&
                    alfa[31].endsWith(QStringLiteral(" NIP : 7251801126")))
            << alfa[31].toStdString();
        EXPECT_EQ(alfa[32], QString());
        const int revenue = int(alfa.indexOf(QRegularExpression(QStringLiteral("^ Przychód w .*"))));
        ASSERT_GT(revenue, 0);
        // Columns 7 and 8 of the posted entries of 2024 (the window's plain text shows the
        // thousands separator as a blank).
        EXPECT_EQ(alfa[revenue], QStringLiteral(" Przychód w 2024 roku\t\t  : 1 001 234,50"));
        EXPECT_EQ(alfa[revenue + 1], QStringLiteral(" Stan zatrudnienia na 31.12.2024 : "));
        EXPECT_EQ(alfa.last(), QStringLiteral(" Podpis podatnika : ........................................."));
        EXPECT_EQ(alfa[alfa.size() - 3],
                  QStringLiteral(" Data : ") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));

        // Another row: Beta, whose only owner is the partner, with no entries in the year.
        const QStringList beta = Declaration(card, 503);
        ASSERT_GE(beta.size(), 44);
        EXPECT_EQ(beta[21], QStringLiteral(" Nazwa firmy\t      : Beta spółka cywilna"));
        EXPECT_EQ(beta[29], QStringLiteral(" Wspólnicy\t      : "));
        EXPECT_EQ(beta[30], QString());
        EXPECT_EQ(beta[31], QString());
        EXPECT_EQ(beta[32], QStringLiteral(" Miejsce przechowywania dokumentów podatkowych : "));
        EXPECT_TRUE(beta.contains(QStringLiteral(" Przychód w 2024 roku\t\t  : 0,00")));
    });
    // The title's 12 points, under the cursor when the window shows, do not become the user's
    // size of the results window.
    EXPECT_EQ(DataM->ReadIni(QStringLiteral("FWyniki"), QStringLiteral("FRozmiar"), QString()),
              QString::number(ResultsWindow().HeightSpin->value()));
    EXPECT_NE(ResultsWindow().HeightSpin->value(), 12);
    // The card's year decides: in 2025 Alfa is the partner's alone.
    OnShares(2025, [&](TFUdzialowiec& card) {
        const QStringList alfa = Declaration(card, 501);
        ASSERT_GE(alfa.size(), 33);
        EXPECT_EQ(alfa[2], QStringLiteral("\t     o wyborze formy opodatkowania i rodzaju prowadzonych ksiąg na 2026 r."));
        EXPECT_EQ(alfa[30], QString());
        EXPECT_TRUE(alfa.contains(QStringLiteral(" Przychód w 2025 roku\t\t  : 70,00")));
    });
}

TEST_F(TaxationChoice, TheUserCompletesTheTextAndSavesItAsHisRightsAllow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("oswiadczenie.txt"));
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Ud.Edy.OswiadczOUdzial.Wyslij'"));
    OnShares(2024, [&](TFUdzialowiec& card) {
        Declaration(card, 501, [&](TFWyniki& window) {
            EXPECT_FALSE(window.BWyslij->isVisibleTo(&window));
            EXPECT_TRUE(window.BZapisz->isVisibleTo(&window));
            EXPECT_TRUE(window.BDrukuj->isVisibleTo(&window));
            QTextCursor cursor = window.Memo->textCursor();
            cursor.movePosition(QTextCursor::End);
            window.Memo->setTextCursor(cursor);
            window.Memo->insertPlainText(QStringLiteral(" Uzupełnione przez użytkownika"));
            Ui->QueueFile(file);
            window.BZapisz->click();
        });
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("ksiąg na 2025 r.")));
        EXPECT_TRUE(text.endsWith(QStringLiteral(" Podpis podatnika : ........................................."
                                                  " Uzupełnione przez użytkownika")))
            << text.right(80).toStdString();

        // Without the right no text is written and the window stays closed.
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Ud.Edy.OswiadczOUdzial'"));
        ASSERT_TRUE(card.frUdzialy->DBGrid->LocateKey(ShareRow(503)));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        card.BOswiadczenie->click();
        EXPECT_TRUE(ResultsWindow().Memo->toPlainText().isEmpty());
    });
}

// The shares list shows from which day a share holds, the company's full name and the share as
// kept, to four decimals.
// The card's pages share one scroll view: a short page is as tall as itself, not as the tallest
// page, so the buttons under its list are in sight when it opens.
TEST_F(TaxationChoice, TheSharesAndTaxationPagesShowTheirButtonsWithoutScrolling)
{
    OnShares(2024, [&](TFUdzialowiec& card) {
        const struct
        {
            QChar section;
            QPushButton* button;
        } pages[] = {{u'i', card.BOswiadczenie}, {u'S', card.frHistoria->BInsert}, {u'i', card.BOswiadczenie}};
        for (const auto& page : pages) {
            SCOPED_TRACE(page.button->text().toStdString());
            card.OtworzSekcje(page.section);
            QCoreApplication::processEvents();
            QScrollArea* view = nullptr;
            for (QWidget* w = card.PageControl->parentWidget(); w && !view; w = w->parentWidget())
                view = qobject_cast<QScrollArea*>(w);
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(page.button->isVisible());
            const QRect at(page.button->mapTo(view->viewport(), QPoint(0, 0)), page.button->size());
            EXPECT_TRUE(view->viewport()->rect().contains(at))
                << "the button lies at " << at.y() << " of a view " << view->viewport()->height() << " high";
            EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        }
    });
}

TEST_F(TaxationChoice, TheSharesListShowsTheDayTheCompanyAndTheShareToFourDecimals)
{
    Db().Exec(QStringLiteral("update KP_UDZIALY set PROCENT = 12.5 where ID_REMANENTU = 503"));
    OnShares(2024, [&](TFUdzialowiec& card) {
        TWFDBGrid* grid = card.frUdzialy->DBGrid;
        TWFGridModel* model = grid->Model();
        QStringList titles;
        for (const TWFColumn& column : grid->Columns())
            titles << column.Title;
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Od dnia"), QStringLiteral("Firma"), QStringLiteral("%")}));
        ASSERT_TRUE(grid->LocateKey(ShareRow(503)));
        const int row = grid->CurrentRow();
        QStringList shown;
        for (int c = 0; c < grid->Columns().size(); ++c)
            shown << model->index(row, model->ModelColumn(c)).data().toString();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("01.03.2024"),
                                      Db().Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :f"),
                                                  {{QStringLiteral("f"), Beta}})
                                          .toString(),
                                      QStringLiteral("12,5000")}));
    });
}

TEST_F(TaxationChoice, CtrlOOnTheSharesOffersTheDeclarationOnlyWhileThereAreShares)
{
    const auto pressCtrlO = [](TFUdzialowiec& card) {
        ActivateForKeys(&card);
        card.frUdzialy->DBGrid->setFocus();
        PressKey(card.frUdzialy->DBGrid, Qt::Key_O, Qt::ControlModifier);
    };
    OnShares(2024, [&](TFUdzialowiec& card) {
        ASSERT_TRUE(card.frUdzialy->DBGrid->LocateKey(ShareRow(503)));
        bool shown = false;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
            shown = true;
            EXPECT_TRUE(window.Memo->toPlainText().contains(QStringLiteral("Beta spółka cywilna")));
            window.reject();
        });
        pressCtrlO(card);
        EXPECT_TRUE(shown);
    });
    // Without shares the button is greyed out and the key opens nothing (an unexpected window
    // would fail the test).
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_UDZIALOWCA = :u"), {{QStringLiteral("u"), Partner}});
    OnShares(2024, [&](TFUdzialowiec& card) {
        EXPECT_FALSE(card.BOswiadczenie->isEnabled());
        pressCtrlO(card);
    });
}

} // namespace
