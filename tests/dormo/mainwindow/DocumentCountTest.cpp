// The administrator's count of documents entered into the ledger and the VAT registers: the
// window reached from the main window's command, its choice of companies, its dates, its
// printout and its rights, over entries whose additions the record history holds.
#include <functional>

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "database/procedures/DocumentCounts.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/IloscDokumentow.h"
#include "dormo/ledger/UsuwanieZapisow.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

using dormo::database::CompanySelection;

constexpr int kLedgerEntry = 8;
constexpr int kRegisterEntry = 6;

class DocumentCountTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDocumentCountReport();
        RegisterPrintDialog();
        alfa = MakeCompany(QStringLiteral("Alfa")).Company;
        beta = MakeCompany(QStringLiteral("Beta")).Company;
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2026-03-01'"));
        // The user declined the reminder of the year's opening stock-taking before.
        for (int firm : {alfa, beta})
            DataM->InsertSetting(QStringLiteral("RemanentPrzyZmianieRoku"), QStringLiteral("2026"), 1,
                                 TOpcjeSystemowe::ScopeCompany, firm);
        registerId = Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :firma"),
                                 {{QStringLiteral("firma"), alfa}})
                         .toInt();
    }

    enum class Kind
    {
        Ledger,          // a ledger column only
        FromInternalDoc, // a ledger column, booked from an internal document
        Register,        // a VAT register only
        Both,            // a ledger column and a VAT register
    };

    // The entry as the program keeps it, and the history's row of its addition in the list
    // (ledger or VAT register) at the time.
    void Add(int id, int firm, Kind kind, const QString& added, int list = kLedgerEntry)
    {
        EntryBuilder entry = EntryBuilder::Main(id, firm, QDate(2026, 3, 2));
        if (kind == Kind::Register || kind == Kind::Both)
            entry.InRegister(registerId, id, QDate(2026, 3, 2));
        if (kind == Kind::Register)
            entry.Set(QStringLiteral("KOLUMNA"), 0);
        entry.Write(Db());
        if (kind == Kind::FromInternalDoc)
            Db().Exec(QStringLiteral("update KP_ZAPIS set Typ_Obiektu_Powiazanego = 23, ID_Obiektu_Powiazanego = 5 "
                                     "where ID = :id"),
                      {{QStringLiteral("id"), id}});
        History(id, firm, 1, added, list);
    }

    void History(int id, int firm, int operation, const QString& when, int list = kLedgerEntry)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, NrDokumentu, "
                                 "IDWlasciciela, TypWlasciciela, ZapisDoBufora, DataModyfikacji) values (:typ, :op, "
                                 ":id, :nr, :firma, 1, 1, :kiedy)"),
                  {{QStringLiteral("typ"), list},
                   {QStringLiteral("op"), operation},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("nr"), QStringLiteral("FV/%1").arg(id)},
                   {QStringLiteral("firma"), firm},
                   {QStringLiteral("kiedy"), when}});
    }

    // Alfa's documents of March 2026 by class: X 2, XD 1, RV 2, XR 1; Beta's: X 1.
    void MarchEntries()
    {
        Add(11, alfa, Kind::Ledger, QStringLiteral("2026-03-01 08:00:00"));
        Add(12, alfa, Kind::FromInternalDoc, QStringLiteral("2026-03-03 09:00:00"));
        Add(13, alfa, Kind::Register, QStringLiteral("2026-03-04 10:00:00"), kRegisterEntry);
        Add(14, alfa, Kind::Both, QStringLiteral("2026-03-05 11:00:00"), kRegisterEntry);
        // Added and deleted again in March: counted by the list it was added in.
        Add(15, alfa, Kind::Both, QStringLiteral("2026-03-06 12:00:00"), kRegisterEntry);
        Add(16, alfa, Kind::Ledger, QStringLiteral("2026-03-31 23:59:59"));
        Dormos::UsunZapisyKsiegi(Db(), {15});
        // Changed in March but added before, and added in April: not counted.
        Add(17, alfa, Kind::Ledger, QStringLiteral("2026-02-28 23:59:59"));
        History(17, alfa, 0, QStringLiteral("2026-03-10 10:00:00"));
        Add(18, alfa, Kind::Ledger, QStringLiteral("2026-04-01 00:00:00"));
        Add(21, beta, Kind::Ledger, QStringLiteral("2026-03-15 10:00:00"));
    }

    // The grid's rows: the name and the counts X, XD, XR, RV and the total, blank-separated.
    static QStringList Rows(const TFXFIloscDokumentow& window)
    {
        QStringList rows;
        for (int r = 0; r < window.dbListaFirm->rowCount(); ++r) {
            QStringList cells;
            for (int c : {0, 2, 3, 4, 5, 6})
                cells << window.dbListaFirm->item(r, c)->text();
            rows << cells.join(u' ');
        }
        return rows;
    }
    static QString Summary(const TFXFIloscDokumentow& window)
    {
        QStringList values;
        for (const char* name : {"X", "XD", "RV", "XR", "TOTAL", "ILOSC"})
            values << QString::fromLatin1(name) + u'=' + window.Podsumowanie.value(QString::fromLatin1(name))->text();
        return values.join(u' ');
    }

    // Opens the window from its command and hands it to the step.
    void Open(std::function<void(TFXFIloscDokumentow&)> step)
    {
        bool shown = false;
        Ui->QueueForm<TFXFIloscDokumentow>([&](TFXFIloscDokumentow& window) {
            shown = true;
            step(window);
            window.reject();
        });
        RunCommand(QStringLiteral("mIloscDokumentow"));
        EXPECT_TRUE(shown);
    }

    // The companies' list as a chooser: the user marks the companies and chooses.
    void QueueChooser(const QList<int>& companies)
    {
        Ui->QueueForm<TFFirmaB>([companies](TFFirmaB& list) {
            QStringList keys;
            for (int id : companies)
                keys << QString::number(id);
            ASSERT_TRUE(list.DBGrid->LocateKey(companies.first()));
            list.DBGrid->SetMarkedKeys(keys);
            list.BSelect->click();
        });
    }

    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }

    int alfa = 0;
    int beta = 0;
    int registerId = 0;
};

TEST_F(DocumentCountTest, InACompanyTheWindowCountsItsMonthByClassDeletedEntriesIncluded)
{
    MarchEntries();
    EnterCompany(alfa);
    Open([&](TFXFIloscDokumentow& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Raport o ilości dokumentów  wprowadzonych do księgi i rejestrów VAT"));
        EXPECT_EQ(window.Wybor(), 0);
        EXPECT_EQ(window.cbDataOd->date(), QDate(2026, 3, 1));
        EXPECT_EQ(window.cbDataDo->date(), QDate(2026, 3, 31));
        EXPECT_FALSE(window.btWybierze->isEnabled());
        EXPECT_TRUE(window.BDrukuj->isEnabled());
        EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Alfa 2 1 1 2 6")});
        EXPECT_EQ(Summary(window), QStringLiteral("X=2 XD=1 RV=2 XR=1 TOTAL=6 ILOSC=1"));
        EXPECT_TRUE(window.lbUwaga->text().contains(QStringLiteral("bez względu na to, czy zostały one potem usunięte")));
        // A date changed counts again at once, with the same choice.
        window.cbDataDo->setDate(QDate(2026, 4, 30));
        EXPECT_EQ(Summary(window), QStringLiteral("X=3 XD=1 RV=2 XR=1 TOTAL=7 ILOSC=1"));
        window.cbDataOd->setDate(QDate(2026, 3, 7));
        EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Alfa 2 0 0 0 2")});
    });
}

// Digits typed right after a click into a date replace the part clicked (day, month or year), as
// after Tab: the caret a click leaves between two digits took none of them.
TEST_F(DocumentCountTest, DigitsTypedAfterAClickIntoADateReplaceThePartClicked)
{
    EnterCompany(alfa);
    Open([&](TFXFIloscDokumentow& window) {
        ActivateForKeys(&window);
        QDateEdit* edit = window.cbDataOd;
        auto* line = edit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        const struct
        {
            int caret; // where the click leaves the caret in "01.03.2026"
            const char* typed;
            QDate expected;
        } cases[] = {{1, "15", QDate(2026, 3, 15)}, {4, "07", QDate(2026, 7, 1)}, {8, "2025", QDate(2025, 3, 1)},
                     {10, "2024", QDate(2024, 3, 1)}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            edit->setDate(QDate(2026, 3, 1));
            ASSERT_EQ(line->text(), QStringLiteral("01.03.2026"));
            edit->setFocus(Qt::MouseFocusReason);
            int x = 0;
            while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) != c.caret)
                ++x;
            ASSERT_LT(x, line->width());
            const QPointF at(x, line->height() / 2.0);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, line->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(line, &event);
            }
            for (const char digit : QByteArray(c.typed))
                PressKey(&window, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QLatin1Char(digit)));
            PressKey(&window, Qt::Key_Tab);
            EXPECT_EQ(edit->date(), c.expected) << line->text().toStdString();
        }
    });
}

TEST_F(DocumentCountTest, OutsideACompanyTheUserChoosesCompaniesAndPrintsAll)
{
    MarchEntries();
    Window->SwitchContext(0, -1, true);
    Open([&](TFXFIloscDokumentow& window) {
        const QDate today = QDate::currentDate();
        EXPECT_EQ(window.Wybor(), -1);
        EXPECT_EQ(window.cbDataOd->date(), QDate(today.year(), today.month(), 1));
        EXPECT_FALSE(window.BDrukuj->isEnabled());
        EXPECT_EQ(window.dbListaFirm->rowCount(), 0);
        {
            const QSignalBlocker block(window.cbDataOd);
            window.cbDataOd->setDate(QDate(2026, 3, 1));
        }
        window.cbDataDo->setDate(QDate(2026, 3, 31));

        // The current company outside a company: the alert, and the choice moves on without a chooser.
        Ui->ExpectMessage(QStringLiteral("Program nie pracuje w kontekście firmy. Użyj opcji 'Wybrane firmy' żeby "
                                         "uzyskać wyniki"));
        window.rbBiezaca->click();
        EXPECT_EQ(window.Wybor(), 1);
        EXPECT_TRUE(window.btWybierze->isEnabled());

        // "Wyczyść listę" counts for no company and offers no chooser.
        window.btClear->click();
        EXPECT_EQ(window.WybraneFirmy(), CompanySelection::Nothing());
        EXPECT_EQ(window.dbListaFirm->rowCount(), 0);
        EXPECT_TRUE(window.BDrukuj->isEnabled());

        QueueChooser({beta, alfa});
        window.btWybierze->click();
        EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Alfa 2 1 1 2 6"), QStringLiteral("Beta 1 0 0 0 1")}));
        EXPECT_EQ(Summary(window), QStringLiteral("X=3 XD=1 RV=2 XR=1 TOTAL=7 ILOSC=2"));
        // "Wybierz" again opens the chooser with the companies chosen marked; the user keeps Alfa only.
        QStringList shownMarked;
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            shownMarked = list.DBGrid->MarkedKeys();
            list.DBGrid->SetMarkedKeys({QString::number(alfa)});
            list.BSelect->click();
        });
        window.btWybierze->click();
        EXPECT_EQ(shownMarked, (QStringList{QString::number(beta), QString::number(alfa)}));
        EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Alfa 2 1 1 2 6")});
        QueueChooser({beta, alfa});
        window.btWybierze->click();
        // With companies chosen a changed date does not offer the chooser again.
        window.cbDataOd->setDate(QDate(2026, 3, 10));
        EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Alfa 1 0 0 0 1"), QStringLiteral("Beta 1 0 0 0 1")}));
        window.cbDataOd->setDate(QDate(2026, 3, 1));

        window.rbWszystkie->click();
        EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Alfa 2 1 1 2 6"), QStringLiteral("Beta 1 0 0 0 1"),
                                             QStringLiteral("Pierwsza 0 0 0 0 0")}));

        // The printout counts every company ("*") over the window's dates.
        Printer().Printers = {QStringLiteral("Testowa")};
        Printer().PrinterIndex = 0;
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CElastyczny->setChecked(true);
            d.BPodglad->click();
        });
        QString printed;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
            printed = w.Memo->toPlainText();
            w.done(1);
        });
        window.BDrukuj->click();
        for (const char* part : {"od 01.03.2026 do 31.03.2026", "Alfa", "Beta", "Pierwsza", "RAZEM (firm: 3)"})
            EXPECT_TRUE(printed.contains(QString::fromUtf8(part))) << part << '\n' << printed.toStdString();
    });
}

TEST_F(DocumentCountTest, TheWindowAndItsPrintoutNeedTheirRights)
{
    EnterCompany(alfa);
    Refuse(QStringLiteral("KP.Admin.RapIleDokum.Wydruk"));
    Open([&](TFXFIloscDokumentow& window) {
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        window.BDrukuj->click();
    });
    Refuse(QStringLiteral("KP.Admin.RapIleDokum"));
    // Refused: no window is queued, and one opening fails the test.
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunCommand(QStringLiteral("mIloscDokumentow"));
}

TEST_F(DocumentCountTest, TheChoiceOfCompaniesIsReadAsNumbersOnly)
{
    struct Case
    {
        const char* text;
        CompanySelection expected;
    };
    const Case accepted[] = {
        {"-1", CompanySelection::Nothing()},
        {"*", CompanySelection::Everything()},
        {"0", CompanySelection::Of({0})},
        {" 12, 7 ", CompanySelection::Of({12, 7})},
    };
    for (const Case& c : accepted) {
        EXPECT_EQ(CompanySelection::FromText(QString::fromLatin1(c.text)), c.expected) << c.text;
        EXPECT_EQ(CompanySelection::FromText(c.expected.Text()), c.expected) << c.text;
    }
    for (const char* text : {"", "1,,2", "1) or (1=1", "abc", "-2", "1;2"})
        EXPECT_THROW(CompanySelection::FromText(QString::fromLatin1(text)), Exception) << text;
}

} // namespace
