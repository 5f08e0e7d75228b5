// Stock-takings as the user reaches them: the "Remanenty" list of the main window, the
// stock-taking form with its shares and items, the share and item forms, the units of measure
// and the stock list printout.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/stocktaking/JednostkaMiary.h"
#include "dormo/stocktaking/JednostkaMiaryB.h"
#include "dormo/stocktaking/PozycjaRemanentu.h"
#include "dormo/stocktaking/Remanent.h"
#include "dormo/stocktaking/RemanentB.h"
#include "dormo/stocktaking/ShareSum.h"
#include "dormo/stocktaking/Udzial.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class StockTakingTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        SignedInCompany::SetUp();
    }

    // The rows of a statement, one text a row with its columns joined by "|".
    QStringList Rows(const QString& sql, const QVariantMap& params = {})
    {
        QStringList rows;
        const dormo::db::Recordset r = Db().Query(sql, params);
        for (; r && !r->AtEnd(); r->Next()) {
            QStringList values;
            for (int c = 0; c < r->ColumnCount(); ++c)
                values << r->Value(c).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }

    TFRemanentB* OpenList()
    {
        RunCommand(QStringLiteral("mRemanenty"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = dynamic_cast<TFRemanentB*>(window))
                return list;
        ADD_FAILURE() << "\"Remanenty\" did not open its list";
        return nullptr;
    }

    // A share of the fixture's partner through the share form: a fraction when the denominator
    // is given, else the percent; the form is expected to save it.
    void QueueShare(int numerator, int denominator, double percent = 0)
    {
        Ui->QueueForm<TFUdzial>([this, numerator, denominator, percent](TFUdzial& f) {
            ASSERT_TRUE(f.UstawUdzialowca(Current.Partner));
            if (denominator > 0) {
                f.rbUlamek->click();
                f.ELicznikUdzialu->setValue(numerator);
                f.EMianownikUdzialu->setValue(denominator);
            } else {
                f.rbProcent->click();
                f.EProcent->SetValue(percent);
            }
            f.BOK->click();
        });
    }

    // An item through the item form.
    void QueueItem(const QString& article, double quantity, double price, double acquisition = 0)
    {
        Ui->QueueForm<TFPozycjaRemanentu>([=](TFPozycjaRemanentu& f) {
            f.EArtykul->setText(article);
            f.EJednostkaMiary->setText(QStringLiteral("szt."));
            f.EIlosc->SetValue(quantity);
            f.ECena->SetValue(price);
            f.ECenaNabycia->SetValue(acquisition);
            f.BOK->click();
        });
    }

    static QStringList Column(TWFDBGrid* grid, int declared)
    {
        QStringList values;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            values << grid->Model()->index(row, grid->Model()->ModelColumn(declared)).data().toString();
        return values;
    }
};

TEST_F(StockTakingTest, AStockTakingIsAddedFromTheListWithItsSharesAndNumberedItems)
{
    TFRemanentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const QDate today = QDate::currentDate();
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego remanentu"));
        EXPECT_EQ(form.EData->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(form.lbOpisDaty->text(), TFRemanent::DateRuleText());
        form.BPoczatekRoku->click();
        EXPECT_EQ(form.EData->date(), QDate(today.year(), 1, 1));
        form.EData->setDate(QDate(today.year(), 2, 16));

        // Without shares the stock-taking is refused and stays open.
        Ui->ExpectMessage(QStringLiteral("Dla remanentu wymagane określenie udziałów!"));
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());

        // A third three times is exactly the whole; nothing more fits.
        for (int i = 0; i < 3; ++i) {
            QueueShare(1, 3);
            form.BUInsert->click();
        }
        EXPECT_EQ(form.DBGrid2->Model()->rowCount(), 3);
        EXPECT_EQ(Column(form.DBGrid2, 3), QStringList(3, QStringLiteral("1/3")));
        Ui->QueueForm<TFUdzial>([this](TFUdzial& f) {
            EXPECT_EQ(f.EProcent->Value(), 0.0);
            ASSERT_TRUE(f.UstawUdzialowca(Current.Partner));
            f.rbUlamek->click();
            f.ELicznikUdzialu->setValue(1);
            f.EMianownikUdzialu->setValue(1000);
            Ui->ExpectMessage(QStringLiteral("Suma udziałów udziałowców w jednym remanencie nie może przekraczać stu procent."));
            f.BOK->click();
            f.ResetTouched();
            f.BAnuluj->click();
        });
        form.BUInsert->click();
        EXPECT_EQ(form.DBGrid2->Model()->rowCount(), 3);

        // Items: numbered on from the highest number until they are renumbered.
        EXPECT_FALSE(form.BPrzenies->isEnabled());
        EXPECT_EQ(form.lbWartoscZakupu->text(), QStringLiteral("0,00"));
        Ui->QueueForm<TFPozycjaRemanentu>([](TFPozycjaRemanentu& f) {
            f.EArtykul->setText(QStringLiteral("Mąka"));
            f.EIlosc->SetValue(2.5);
            f.ECena->SetValue(4.10);
            EXPECT_EQ(f.EWartosc->Value(), 10.25);
            f.BOK->click();
        });
        form.BPDodaj->click();
        QueueItem(QStringLiteral("Cukier"), 1, 1234567.89);
        form.BPDodaj->click();
        QueueItem(QStringLiteral("Sól"), 3, 2, 1.5);
        form.BPDodaj->click();
        EXPECT_EQ(Column(form.dbgPozycjeRemanentu, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        ASSERT_TRUE(form.dbgPozycjeRemanentu->LocateKey(form.dbgPozycjeRemanentu->Model()->ValueAt(1, 0)));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej pozycji remanentu?"), IDYES);
        form.BPUsun->click();
        QueueItem(QStringLiteral("Pieprz"), 1, 1);
        form.BPDodaj->click();
        EXPECT_EQ(Column(form.dbgPozycjeRemanentu, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
        form.BRenumeruj->click();
        EXPECT_EQ(Column(form.dbgPozycjeRemanentu, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

        // The chosen total goes into the amount to the grosz.
        EXPECT_EQ(form.SumaZakupu(), 10.25 + 6 + 1);
        EXPECT_EQ(form.lbWartoscNabycia->text(), QStringLiteral("4,50"));
        form.rbSumaZakupu->setChecked(true);
        form.BPrzenies->click();
        EXPECT_EQ(form.EKwota->Value(), 17.25);
        form.ENumer->setText(QStringLiteral("R/1"));
        form.BOK->click();
    });
    list->BInsert->click();
    const QString date = QDate(today.year(), 2, 16).toString(Qt::ISODate);
    EXPECT_EQ(Rows(QStringLiteral("select Numer, substr(DATA, 1, 10), Kwota, Zmiana_Udzialow, Flaga, ID_Uzytkownika "
                                  "from KP_REMANENT where ID_FIRMY = :f and Numer = 'R/1'"),
                   {{QStringLiteral("f"), Current.Company}}),
              QStringList{QStringLiteral("R/1|%1|17.25|1|0|0").arg(date)});
    EXPECT_EQ(Rows(QStringLiteral("select P.NR_POZYCJI, P.ARTYKUL, P.WARTOSCZAKUPU from KP_POZYCJA_REMANENTU P join "
                                  "KP_REMANENT R on R.ID = P.ID_REMANENTU where R.Numer = 'R/1' order by P.NR_POZYCJI")),
              (QStringList{QStringLiteral("1|Mąka|10.25"), QStringLiteral("2|Sól|6"), QStringLiteral("3|Pieprz|1")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_UDZIALY U join KP_REMANENT R on R.ID = U.ID_REMANENTU "
                                   "where R.Numer = 'R/1' and U.LICZNIK_UDZ = 1 and U.MIAN_UDZ = 3")),
              3);
    EXPECT_TRUE(Column(list->DBGrid, 0).contains(QStringLiteral("R/1")));
}

TEST_F(StockTakingTest, CancellingANewStockTakingLeavesNoRowShareOrItemAndALargeTotalArrivesExactly)
{
    TFRemanentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const int before = Count(QStringLiteral("select count(*) from KP_REMANENT"));
    int id = 0;
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        id = form.GetObjectID();
        QueueShare(0, 0, 100);
        form.BUInsert->click();
        QueueItem(QStringLiteral("Cukier"), 1, 1234567.89);
        form.BPDodaj->click();
        form.rbSumaZakupu->setChecked(true);
        form.BPrzenies->click();
        EXPECT_EQ(form.EKwota->Value(), 1234567.89);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_REMANENT")), before);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UDZIALY where ID_REMANENTU = :id"),
                          {{QStringLiteral("id"), id}}).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_REMANENTU where ID_REMANENTU = :id"),
                          {{QStringLiteral("id"), id}}).toInt(), 0);

    // Saved, the amount is the transferred total to the grosz.
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        id = form.GetObjectID();
        form.EData->setDate(QDate(2024, 7, 1));
        QueueShare(0, 0, 100);
        form.BUInsert->click();
        QueueItem(QStringLiteral("Cukier"), 1, 1234567.89);
        form.BPDodaj->click();
        form.rbSumaZakupu->setChecked(true);
        form.BPrzenies->click();
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Kwota from KP_REMANENT where ID = :id"), {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("1234567.89"));
}

TEST_F(StockTakingTest, ASecondStockTakingOnTheSameDateIsRefusedOnlyInTheSameCompany)
{
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA, Kwota) values (:f, 'X', '2024-05-01', 0)"),
              {{QStringLiteral("f"), Current.Company}});
    TFRemanentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        form.EData->setDate(QDate(2024, 5, 1));
        QueueShare(0, 0, 100);
        form.BUInsert->click();
        Ui->ExpectMessage(QStringLiteral("Istnieje już remanent posiadający taką samą datę!"));
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_REMANENT where substr(DATA, 1, 10) = '2024-05-01'")), 1);

    // The same date in another company is its own.
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        form.EData->setDate(QDate(2024, 5, 1));
        Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
            ASSERT_TRUE(f.UstawUdzialowca(other.Partner));
            f.BOK->click();
        });
        form.BUInsert->click();
        form.BOK->click();
    });
    DataM->InsertRecordInTransaction(TFRemanent::StockTakingKind, nullptr, nullptr, false, other.Company, true);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_REMANENT where substr(DATA, 1, 10) = '2024-05-01'")), 2);
}

TEST_F(StockTakingTest, TheShareFormRefusesInItsOrderAndComparesTheSumExactly)
{
    struct Case
    {
        const char* what;
        bool partner;
        int numerator;
        int denominator; // 0: the share in percent
        double percent;
        const char* refusal;
    };
    const Case cases[] = {
        {"no partner", false, 0, 0, 50, "Wybierz udziałowca"},
        {"nothing", true, 0, 0, 0, "Udział musi być większy od zera"},
        {"above the whole", true, 0, 0, 100.5, "Udział nie może być większy niż 100%"},
        {"3/2", true, 3, 2, 0, "Udział nie może być większy niż 100%"},
        {"1/0", true, 1, 0, 0, "Udział musi być większy od zera"},
        // Beside 60.000001 per cent, 40 is a hair too much: a single-precision sum let it through.
        {"40 beside 60.000001", true, 0, 0, 40, "Suma udziałów udziałowców w jednym remanencie nie może przekraczać stu procent."},
    };
    TFRemanentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        QueueShare(0, 0, 60.000001);
        form.BUInsert->click();
        EXPECT_EQ(form.SumaUdzialow(), 60.000001);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
                EXPECT_NEAR(f.EProcent->Value(), 39.999999, 1e-9);
                if (c.partner) {
                    ASSERT_TRUE(f.UstawUdzialowca(Current.Partner));
                }
                if (c.numerator > 0) {
                    f.rbUlamek->click();
                    f.ELicznikUdzialu->setValue(c.numerator);
                    f.EMianownikUdzialu->setValue(c.denominator);
                } else {
                    f.EProcent->SetValue(c.percent);
                }
                Ui->ExpectMessage(QString::fromUtf8(c.refusal));
                f.BOK->click();
                EXPECT_TRUE(f.isVisible());
                f.ResetTouched();
                f.BAnuluj->click();
            });
            form.BUInsert->click();
        }
        // Exactly the rest fits; editing a share never counts its own old value.
        QueueShare(0, 0, 39.999999);
        form.BUInsert->click();
        EXPECT_EQ(form.DBGrid2->Model()->rowCount(), 2);
        Ui->QueueForm<TFUdzial>([](TFUdzial& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Zmiana danych udziału"));
            f.EProcent->SetValue(f.EProcent->Value());
            f.BOK->click();
        });
        form.BUUpdate->click();
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_UDZIALY where PROCENT in (60.000001, 39.999999)")), 2);
}

TEST_F(StockTakingTest, ExactShareSums)
{
    struct Case
    {
        const char* what;
        QList<TShare> shares;
        bool exceeds;
    };
    const Case cases[] = {
        {"three thirds", {{1, 3, 0}, {1, 3, 0}, {1, 3, 0}}, false},
        {"three thirds and a little", {{1, 3, 0}, {1, 3, 0}, {1, 3, 0}, {0, 0, 0.0000000001}}, true},
        {"percents at ten places", {{0, 0, 33.3333333333}, {0, 0, 33.3333333333}, {0, 0, 33.3333333334}}, false},
        {"a hair above", {{0, 0, 60.000001}, {0, 0, 40}}, true},
        {"halves and sevenths", {{1, 2, 0}, {3, 7, 0}, {1, 14, 0}}, false},
        {"half and percent", {{1, 2, 0}, {0, 0, 50.0000000001}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharesExceedWhole(c.shares, 10), c.exceeds) << c.what;
    // Three thirds stored to ten places still total the whole, so nothing is proposed beyond it.
    EXPECT_EQ(SharesTotalPercent({StoredShare(1, 3, 33.3333333333), StoredShare(1, 3, 33.3333333333),
                                  StoredShare(1, 3, 33.3333333333)},
                                 10),
              100.0);
    EXPECT_EQ(SharesTotalPercent({{0, 0, 60.000001}, {1, 4, 0}}, 10), 85.000001);
    // An older row keeps 1/1 beside its percent: the percent counts.
    EXPECT_EQ(StoredShare(1, 1, 50).Mianownik, 0);
    EXPECT_EQ(StoredShare(1, 3, 100.0 / 3).Mianownik, 3);
}

TEST_F(StockTakingTest, UnitsArePickedFromTheSharedListAndRenamingThemLeavesItems)
{
    TFRemanentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        QueueShare(0, 0, 100);
        form.BUInsert->click();
        Ui->QueueForm<TFPozycjaRemanentu>([&](TFPozycjaRemanentu& item) {
            item.EArtykul->setText(QStringLiteral("Deski"));
            item.EJednostkaMiary->setText(QStringLiteral("kg"));
            // Cancelling the choice keeps the unit.
            Ui->QueueForm<TFJednostkaMiaryB>([](TFJednostkaMiaryB& units) { units.BClose->click(); });
            item.BWybierz->click();
            EXPECT_EQ(item.EJednostkaMiary->text(), QStringLiteral("kg"));
            // A new unit: a name over ten characters cannot be typed.
            Ui->QueueForm<TFJednostkaMiaryB>([&](TFJednostkaMiaryB& units) {
                EXPECT_EQ(units.LBig->text(), QStringLiteral("Jednostki"));
                EXPECT_TRUE(Column(units.DBGrid, 0).contains(QStringLiteral("szt.")));
                Ui->QueueForm<TFJednostkaMiary>([](TFJednostkaMiary& unit) {
                    ActivateForKeys(&unit);
                    unit.ENazwa->setFocus();
                    for (const QChar c : QStringLiteral("metrbieżący"))
                        PressKey(unit.ENazwa, 0, Qt::NoModifier, QString(c));
                    EXPECT_EQ(unit.ENazwa->text(), QStringLiteral("metrbieżąc"));
                    unit.ENazwa->setText(QStringLiteral("mb"));
                    unit.BOK->click();
                });
                units.BInsert->click();
                ASSERT_TRUE(units.DBGrid->Locate(QStringLiteral("mb")));
                units.BSelect->click();
            });
            item.BWybierz->click();
            EXPECT_EQ(item.EJednostkaMiary->text(), QStringLiteral("mb"));
            item.BOK->click();
        });
        form.BPDodaj->click();
        form.EData->setDate(QDate(2024, 8, 1));
        form.BOK->click();
    });
    list->BInsert->click();
    Db().Exec(QStringLiteral("update KP_JEDNOSTKA_MIARY set NAZWA = 'm.b.' where NAZWA = 'mb'"));
    EXPECT_EQ(Rows(QStringLiteral("select JEDNOSTKA_MIARY from KP_POZYCJA_REMANENTU where ARTYKUL = 'Deski'")),
              QStringList{QStringLiteral("mb")});
    // The list is the same in another company.
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    EnterCompany(other.Company);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_JEDNOSTKA_MIARY where NAZWA = 'm.b.'")), 1);
}

TEST_F(StockTakingTest, TheStockListShowsTheDayBeforeItsItemsTotalClosingClauseAndSignatures)
{
    Db().Exec(QStringLiteral("update FIRMA set NAZWA_PELNA = 'Piekarnia Pod Kłosem', NIP = '5250001009' where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    TFRemanentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const QString pdf = TempPath() + QStringLiteral("/spis");
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    QString text;
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        form.EData->setDate(QDate(2025, 1, 1));
        QueueShare(0, 0, 100);
        form.BUInsert->click();
        QueueItem(QStringLiteral("Mąka pszenna"), 2.5, 4.10);
        form.BPDodaj->click();
        QueueItem(QStringLiteral("Drożdże"), 10, 1234.56);
        form.BPDodaj->click();
        // Printed before the stock-taking is saved: the list reads the form's own items.
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CElastyczny->setChecked(true);
            d.BPodglad->click();
        });
        Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
            text = w.Memo->toPlainText();
            w.done(1);
        });
        form.btDrukuj->click();
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CStandardowy->setChecked(true);
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf);
        form.btDrukuj->click();
        form.BOK->click();
    });
    list->BInsert->click();
    QFile written(pdf + QStringLiteral(".pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    // The results window shows the amounts' group separator as a plain space.
    text.replace(QChar(0x00a0), u' ');
    for (const QString& part :
         {QStringLiteral("SPIS Z NATURY"), QStringLiteral("31 grudnia 2024"),
          QStringLiteral("Piekarnia Pod Kłosem"), QStringLiteral("NIP: 5250001009"), QStringLiteral("Lp."),
          QStringLiteral("J.m."), QStringLiteral("Mąka pszenna"), QStringLiteral("10,25"), QStringLiteral("Drożdże"),
          QStringLiteral("12 345,60"), QStringLiteral("Łączna wartość spisu z natury: 12 355,85"),
          QStringLiteral("na pozycji 2."), QStringLiteral("Podpisy osób sporządzających spis"),
          QStringLiteral("Podpis właściciela (wspólników)")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
}

TEST_F(StockTakingTest, AnsweringTakToTheMissingOpeningStockTakingAddsOneOnTheActivitysStart)
{
    const TestCompany firm = MakeCompany(QStringLiteral("Majowa"));
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2024-05-15', KP_Miesiac_Aktualny = "
                             "'2024-06-01' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), firm.Company}});
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia działalności 2024."));
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia"), IDYES);
    Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
        EXPECT_EQ(form.EData->date(), QDate(2024, 5, 15));
        Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
            ASSERT_TRUE(f.UstawUdzialowca(firm.Partner));
            f.BOK->click();
        });
        form.BUInsert->click();
        form.BOK->click();
    });
    EnterCompany(firm.Company);
    EXPECT_EQ(Rows(QStringLiteral("select substr(DATA, 1, 10) from KP_REMANENT where ID_FIRMY = :f and "
                                  "substr(DATA, 1, 10) = '2024-05-15'"),
                   {{QStringLiteral("f"), firm.Company}}),
              QStringList{QStringLiteral("2024-05-15")});
}

TEST_F(StockTakingTest, TheCompanyFormAddsAStockTakingThatGoesWithTheCompanysCancel)
{
    // The stock-takings page of the company form opens the real form, and a stock-taking added
    // there is taken back when the company's changes are cancelled.
    const int before = Count(QStringLiteral("select count(*) from KP_REMANENT"));
    Ui->QueueForm([&](QDialog& dialog) {
        auto* firma = dialog.findChild<QPushButton*>(QStringLiteral("BRInsert"));
        ASSERT_NE(firma, nullptr);
        Ui->QueueForm<TFRemanent>([&](TFRemanent& form) {
            form.EData->setDate(QDate(2024, 9, 1));
            QueueShare(0, 0, 100);
            form.BUInsert->click();
            form.BOK->click();
        });
        firma->click();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_REMANENT")), before + 1);
        if (auto* f = dynamic_cast<TFFormatka*>(&dialog))
            f->ResetTouched();
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("BAnuluj"));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_REMANENT")), before);
}

} // namespace
