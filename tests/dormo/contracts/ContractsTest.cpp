// Civil-law contracts as a user keeps them from "Płace" → "Umowy zlecenia i o dzieło": the new
// contract's defaults, the contractor with his insurance data, the reactions of the form, the
// checks of OK in their order, automatic numbering with the bills made meanwhile, the history
// line, the list's year filter and commands, the printout and the guarded delete.
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/contracts/RachunkiKsiegowanie.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/HistoriaDokumentu.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/SignedInCompany.h"
#include "ContractsFixture.h"

namespace {

class ContractsTest : public ContractsFixture
{
protected:
    // The employee's insurance: the four social ones as "ECRW" letters, health from the day.
    void Insurance(int id, const QString& social, const QVariant& healthFrom, const QString& code)
    {
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, "
                                 "OChorobowe, ORentowe, OWypadkowe, OZdrowotne_Data) values (:id, :kod, :e, :c, :r, :w, :z)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("kod"), code},
                   {QStringLiteral("e"), social.contains(u'E') ? 1 : 0},
                   {QStringLiteral("c"), social.contains(u'C') ? 1 : 0},
                   {QStringLiteral("r"), social.contains(u'R') ? 1 : 0},
                   {QStringLiteral("w"), social.contains(u'W') ? 1 : 0},
                   {QStringLiteral("z"), healthFrom.isValid() ? healthFrom : QVariant(QMetaType(QMetaType::QString))}});
    }
    // A bill of the contract as the bill form stores it.
    void Bill(int contract, const QString& number, const QString& date, double gross, double costs = 0,
              int posted = 0, int employee = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "RACHUNEK_NUMER, RACHUNEK_DATA, BRUTTO, KOSZT_UZYSKANIA, RACHUNEK_ZAKSIEGOWANY, "
                                 "ZALICZKA_NA_PODATEK, NALEZNOSC) values (:id, :p, :u, 2, :n, :d, :b, :k, :z, 10, 20)"),
                  {{QStringLiteral("id"), ++m_bill},
                   {QStringLiteral("p"), employee},
                   {QStringLiteral("u"), contract},
                   {QStringLiteral("n"), number},
                   {QStringLiteral("d"), date},
                   {QStringLiteral("b"), gross},
                   {QStringLiteral("k"), costs},
                   {QStringLiteral("z"), posted}});
    }
    // The employees list opened as the contractor's chooser: the employee's row is taken.
    void ChooseInChooser(int employee)
    {
        Ui->QueueForm<TFPracownikB>([employee](TFPracownikB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(employee));
            list.BSelect->click();
        });
    }
    void ChooseContractor(TFUmowa& form, int employee)
    {
        ChooseInChooser(employee);
        form.BPracownik->click();
    }
    // A mandate of the contractor with the number and the contract date as the form saves it
    // ("Nie utworzono żadnego rachunku" answered "Tak" when it has no bills).
    int AddContract(TFUmowaB* list, const std::function<void(TFUmowa&)>& fill)
    {
        int saved = 0;
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            saved = form.GetObjectID();
            fill(form);
        });
        list->BInsert->click();
        return saved;
    }
    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_UMOWA where ID = :id"),
                           {{QStringLiteral("id"), id}});
    }
    int m_bill = 9000;
};

const QString kNoBillsSaveQuestion = QStringLiteral("Nie utworzono żadnego rachunku dla umowy.\nCzy chcesz zapisać?");

TEST_F(ContractsTest, ANewContractOpensWithItsDefaultsSavesWithTheContractorAndReopensAsSaved)
{
    Monitor(TFUmowa::Kind);
    const int kowalski = Employee(QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    Insurance(kowalski, QStringLiteral("ECW"), QStringLiteral("2020-01-01"), QStringLiteral("041100"));
    Db().Exec(QStringLiteral("update FIRMA set KP_REPREZENTANT_UZ = 'Anna Prezes' where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    EnterCompany(Current.Company);
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const QDate month = DataMiesiacaAktualnego.Date();
    const int id = AddContract(list, [&](TFUmowa& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej umowy"));
        EXPECT_EQ(form.PageControl->currentWidget(), form.tsGlowne);
        EXPECT_TRUE(form.rbKosztyProcent->isChecked());
        EXPECT_EQ(form.EKoszty->Value(), 20);
        EXPECT_FALSE(form.EKoszty_Kwota->isEnabled());
        // The first bracket of the month's scale, for no contractor yet.
        EXPECT_EQ(form.EStawka_Podatkowa->Value(), 12);
        EXPECT_EQ(form.EIlosc_Rat->Value(), 1);
        EXPECT_TRUE(form.BDoUmowy->isChecked());
        EXPECT_TRUE(form.CZlecenie->isChecked());
        for (QDateEdit* date : {form.EData_Umowy, form.EZakres_Od, form.EData_Startowa})
            EXPECT_EQ(date->date(), month) << date->objectName().toStdString();
        EXPECT_EQ(form.EZakres_Do->date(), QDate(month.year(), month.month(), month.daysInMonth()));
        EXPECT_FALSE(form.CZakres_Do->isChecked());
        EXPECT_FALSE(form.EZakres_Do->isEnabled());
        EXPECT_EQ(form.EReprezentant->text(), QStringLiteral("Anna Prezes"));
        EXPECT_EQ(form.LPracownik->text(), QStringLiteral("[Wybierz]"));

        ChooseContractor(form, kowalski);
        EXPECT_EQ(form.LPracownik->text(), QStringLiteral("Kowalski Jan"));
        form.ENumer->setText(QStringLiteral("U/1/2024"));
        form.EKwota->SetValue(1500);
        form.ETresc->setPlainText(QStringLiteral("  Prowadzenie szkoleń  "));
        form.PageControl->setCurrentWidget(form.tsTresc);
        form.SpeedButton1->click();
        Ui->QueueAnswer(kNoBillsSaveQuestion, IDYES);
        Ui->QueueAnswer(QStringLiteral("Kwota umowy : 1500\nSuma z rachunków : 0"), IDYES);
        form.BOK->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("ID_FIRMY || '/' || ID_PRACOWNIKA || '/' || NUMER || '/' || RODZAJ_UMOWY || '/' || "
                                        "RODZAJ_DOCHODU || '/' || SPOSOB_PLATNOSCI || '/' || KOD_TYTULU_UBEZPIECZENIA || '/' "
                                        "|| EMERYTALNE || CHOROBOWE || RENTOWE || WYPADKOWE || ZDROWOTNE || '/' || KOD_IFT || "
                                        "'/' || INNE_POSTANOWIENIA"))
                  .toString(),
              QStringLiteral("%1/%2/U/1/2024/1/1/1/041100/11011/0/§").arg(Current.Company).arg(kowalski));
    EXPECT_TRUE(Column(id, QStringLiteral("OKRES_DO")).isNull());
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("KWOTA")).toDouble(), 1500);
    EXPECT_EQ(Column(id, QStringLiteral("DATA_UMOWY")).toString().left(10), month.toString(Qt::ISODate));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")), QStringList{QStringLiteral("Kowalski")});

    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja umowy"));
        EXPECT_EQ(form.GetObjectID(), id);
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("U/1/2024"));
        EXPECT_EQ(form.LPracownik->text(), QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(form.ETresc->toPlainText(), QStringLiteral("Prowadzenie szkoleń"));
        EXPECT_EQ(form.EKwota->Value(), 1500);
        EXPECT_EQ(form.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("041100"));
        EXPECT_TRUE(form.CChorobowe->isChecked());
        EXPECT_FALSE(form.CRentowe->isChecked());
        EXPECT_FALSE(form.CZakres_Do->isChecked());
        EXPECT_EQ(form.EReprezentant->text(), QStringLiteral("Anna Prezes"));
        // The history tab lists the line of the add.
        form.PageControl->setCurrentWidget(form.tsHistoria);
        EXPECT_EQ(GridColumnTexts(form.FrHistoriaDokumentu1->DBGrid, QStringLiteral("Nr dokum")),
                  QStringList{QStringLiteral("P:Kowalski Jan U:U/1/2024")});
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

TEST_F(ContractsTest, OkRefusesInItsOrderAndTheNextCheckComesOnlyAfterThePreviousPasses)
{
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    // Another contract of 2024 numbered "Z/1".
    Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY) values (1, :f, :p, "
                             "'Z/1', '2024-02-01')"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), nowak}});
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2024-01-01')"),
              {{QStringLiteral("f"), Current.Company}});
    int id = 0;
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        id = form.GetObjectID();
        const auto ok = [&](const char* step) {
            SCOPED_TRACE(step);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
        };
        // 1 A locked month, for a user who may not lift locks.
        form.EData_Umowy->setDate(QDate(2024, 1, 20));
        {
            ClerkWithout clerk(Db(), {QString::fromLatin1(kLiftLocksRight)});
            Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
            ok("locked month");
        }
        form.EData_Umowy->setDate(QDate(2024, 4, 10));
        // 2 No contractor: the box, then the chooser, which is cancelled here.
        Ui->QueueAnswer(QStringLiteral("Proszę wybrać zleceniobiorcę"), IDOK);
        Ui->QueueForm<TFPracownikB>([](TFPracownikB& chooser) { chooser.BClose->click(); });
        ok("no contractor");
        EXPECT_EQ(form.LPracownik->text(), QStringLiteral("[Wybierz]"));
        // 2 again, the contractor chosen in the chooser this time.
        Ui->QueueAnswer(QStringLiteral("Proszę wybrać zleceniobiorcę"), IDOK);
        ChooseInChooser(nowak);
        ok("contractor chosen");
        EXPECT_EQ(form.LPracownik->text(), QStringLiteral("Nowak Ewa"));
        // 3 Specific work without an end; a mandate without one is not asked.
        form.CDzielo->click();
        Ui->QueueAnswer(QStringLiteral("Nie wskazno terminu wykonania umowy.\nCzy chcesz zapisać?"), IDNO);
        ok("no end");
        form.CZlecenie->click();
        // 4 No number.
        form.ENumer->clear();
        Ui->ExpectMessage(QStringLiteral("Proszę wpisać numer umowy"));
        ok("no number");
        EXPECT_EQ(form.PageControl->currentWidget(), form.tsGlowne);
        form.ENumer->setText(QStringLiteral("Z/1"));
        // 5 No bills.
        Ui->QueueAnswer(kNoBillsSaveQuestion, IDNO);
        ok("no bills");
        EXPECT_EQ(form.PageControl->currentWidget(), form.tsHarmonogram);
        // 6 The bills' gross against the contract's amount, rounded to the grosz: 0.1 + 0.2 is
        // not 0.3 in binary, yet it is not asked about.
        Bill(id, QStringLiteral("R/1"), QStringLiteral("2024-04-09"), 0.1);
        Bill(id, QStringLiteral("R/2"), QStringLiteral("2024-04-30"), 0.2);
        form.EKwota->SetValue(0.31);
        Ui->QueueAnswer(QStringLiteral("Kwota umowy różni się od sumy wartości brutto na rachunkach\nKwota umowy : "
                                       "0,31\nSuma z rachunków : 0,3\nCzy chcesz mimo to zapisać umowę?"),
                        IDNO);
        ok("sums differ");
        form.EKwota->SetValue(0.3);
        // 8 The first bill before the start.
        form.EZakres_Od->setDate(QDate(2024, 4, 10));
        Ui->ExpectMessage(QStringLiteral("Data pierwszego rachunku jest wcześniejsza od terminu rozpoczęcia umowy"));
        ok("bill before the start");
        EXPECT_EQ(form.PageControl->currentWidget(), form.tsHarmonogram);
        form.EZakres_Od->setDate(QDate(2024, 4, 9));
        // 9 A number another contract of the year carries.
        Ui->QueueAnswer(QStringLiteral("W systemie już istnieje umowa o tym numerze.\nCzy chcesz zapisać mimo to?"), IDNO);
        ok("number taken");
        EXPECT_EQ(form.PageControl->currentWidget(), form.tsGlowne);
        // The same number in another year passes.
        form.EData_Umowy->setDate(QDate(2025, 1, 2));
        form.BOK->click();
    });
    list->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("NUMER || '/' || DATA_UMOWY")).toString(), QStringLiteral("Z/1/2025-01-02"));
}

TEST_F(ContractsTest, TheCostsAmountIsComparedWithTheBillsCostsWhenTheCostsAreAnAmount)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    const int id = AddContract(list, [&](TFUmowa& form) {
        ChooseContractor(form, nowak);
        form.ENumer->setText(QStringLiteral("K/1"));
        Bill(form.GetObjectID(), QStringLiteral("R/1"), QStringLiteral("2024-04-15"), 1000, 150.5);
        form.EKwota->SetValue(1000);
        form.rbKosztyKwota->click();
        form.EKoszty_Kwota->SetValue(200);
        Ui->QueueAnswer(QStringLiteral("Kwota kosztów różni się od sumy wartości kosztów na rachunkach\nKwota umowy : "
                                       "200\nSuma z rachunków : 150,5\nCzy chcesz mimo to zapisać umowę?"),
                        IDYES);
        form.BOK->click();
    });
    // The costs are an amount: the percentage is stored as 0.
    EXPECT_EQ(Column(id, QStringLiteral("KOSZTY_UZYSKANIA")).toDouble(), 0);
    EXPECT_EQ(Column(id, QStringLiteral("KOSZTY_UZYSKANIA_KWOTA")).toDouble(), 200);
}

TEST_F(ContractsTest, TheReactionsOfTheFormFollowItsRules)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        // Artistic activity: 20 % stays and the contract becomes specific work; 0 % becomes 50.
        form.CDzialalnosc_Artystyczna->click();
        EXPECT_EQ(form.EKoszty->Value(), 20);
        EXPECT_TRUE(form.CDzielo->isChecked());
        form.CZlecenie->click();
        form.CUmowa_Zlecenie->click();
        form.EKoszty->SetValue(0);
        form.CDzialalnosc_Artystyczna->click();
        EXPECT_EQ(form.EKoszty->Value(), 50);
        EXPECT_TRUE(form.CDzielo->isChecked());
        form.CUmowa_Zlecenie->click();
        EXPECT_EQ(form.EKoszty->Value(), 20);

        // The sickness limit only for a mandate with sickness insurance.
        form.CChorobowe->click();
        EXPECT_FALSE(form.CChoroboweZLimitem->isEnabled()) << "specific work";
        form.CZlecenie->click();
        EXPECT_TRUE(form.CChoroboweZLimitem->isEnabled());
        form.CChoroboweZLimitem->setChecked(true);
        form.CChorobowe->click();
        EXPECT_FALSE(form.CChoroboweZLimitem->isEnabled());
        EXPECT_FALSE(form.CChoroboweZLimitem->isChecked());

        // Flat-rate tax: both costs zeroed and locked, the IFT-1 position usable; clearing it
        // restores nothing.
        form.rbKosztyKwota->click();
        form.EKoszty_Kwota->SetValue(300);
        EXPECT_FALSE(form.lbPozycjaIFT->isEnabled());
        form.CPodatek_Zryczaltowany->click();
        EXPECT_EQ(form.EKoszty->Value(), 0);
        EXPECT_EQ(form.EKoszty_Kwota->Value(), 0);
        EXPECT_FALSE(form.EKoszty->isEnabled());
        EXPECT_FALSE(form.EKoszty_Kwota->isEnabled());
        EXPECT_FALSE(form.rbKosztyProcent->isEnabled());
        EXPECT_TRUE(form.lbPozycjaIFT->isEnabled());
        EXPECT_TRUE(BiezacaUmowa().Zryczaltowany);
        form.WybierzPozycjeIFT(17);
        EXPECT_EQ(form.KodPozycjiIFT(), 17);
        form.CPodatek_Zryczaltowany->click();
        EXPECT_EQ(form.EKoszty_Kwota->Value(), 0);
        EXPECT_TRUE(form.EKoszty_Kwota->isEnabled());
        EXPECT_FALSE(form.lbPozycjaIFT->isEnabled());
        EXPECT_EQ(form.KodPozycjiIFT(), 0) << "stored as 0 without flat-rate tax";

        // The start of the mid-2022 rules: 17 becomes 12 and the 7.01.2022 box is locked ticked;
        // in the first half of 2022 the box is offered; before 2022 it is hidden and ticked.
        struct Case
        {
            QDate start;
            double before, after;
            bool shown, enabled;
        };
        for (const Case& c : {Case{QDate(2022, 7, 1), 17, 12, false, false}, Case{QDate(2022, 6, 30), 12, 17, true, true},
                              Case{QDate(2021, 12, 31), 17, 17, false, true}}) {
            SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
            form.EStawka_Podatkowa->SetValue(c.before);
            form.cbNieUwzgledniaj0701->setChecked(false);
            form.EZakres_Od->setDate(c.start);
            EXPECT_EQ(form.EData_Startowa->date(), c.start);
            EXPECT_EQ(form.EStawka_Podatkowa->Value(), c.after);
            EXPECT_EQ(!form.cbNieUwzgledniaj0701->isHidden(), c.shown);
            EXPECT_EQ(form.cbNieUwzgledniaj0701->isEnabled(), c.enabled);
            if (!c.shown) {
                EXPECT_TRUE(form.cbNieUwzgledniaj0701->isChecked());
            }
        }
        // "Dowolny" takes the schedule's settings away.
        form.CDowolny->click();
        EXPECT_FALSE(form.EIlosc_Rat->isEnabled());
        form.CKwota_Rowne_Raty->click();
        EXPECT_TRUE(form.EIlosc_Rat->isEnabled());
        form.CZakres_Do->click();
        EXPECT_TRUE(form.EZakres_Do->isEnabled());
        form.BWszystkie->click();
        for (QCheckBox* box : {form.CEmerytalne, form.CRentowe, form.CChorobowe, form.CWypadkowe, form.CZdrowotne})
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        form.BAnuluj->click();
    });
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UMOWA")).toInt(), 0);
}

TEST_F(ContractsTest, AContractOfArtisticActivityOpensAsSpecificWork)
{
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, OKRES_OD, RODZAJ_UMOWY, "
                             "RODZAJ_DOCHODU, KOSZTY_UZYSKANIA, Podatek_Zryczaltowany, KOD_IFT) values (5, :f, :p, 'A/1', "
                             "'2024-04-02', '2024-04-02', 1, 2, 50, 1, 17)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), nowak}});
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(5));
    Ui->QueueForm<TFUmowa>([](TFUmowa& form) {
        EXPECT_TRUE(form.CDzialalnosc_Artystyczna->isChecked());
        EXPECT_TRUE(form.CDzielo->isChecked());
        EXPECT_TRUE(form.CPodatek_Zryczaltowany->isChecked());
        EXPECT_EQ(form.KodPozycjiIFT(), 17);
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

TEST_F(ContractsTest, AddingFromTheCurrentContractCopiesItWithoutItsNumberAndWithNewDates)
{
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, OKRES_OD, OKRES_DO, "
                             "RODZAJ_UMOWY, KWOTA, TRESC, Do_Umowy) values (5, :f, :p, 'C/1', '2023-06-02', '2023-06-02', "
                             "'2023-12-31', 2, 2500, 'Projekt logo', 0)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), nowak}});
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(5));
    const QDate month = DataMiesiacaAktualnego.Date();
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej umowy"));
        EXPECT_NE(form.GetObjectID(), 5);
        EXPECT_TRUE(form.ENumer->text().isEmpty());
        EXPECT_EQ(form.LPracownik->text(), QStringLiteral("Nowak Ewa"));
        EXPECT_TRUE(form.CDzielo->isChecked());
        EXPECT_EQ(form.EKwota->Value(), 2500);
        EXPECT_TRUE(form.BDoRaty->isChecked());
        EXPECT_EQ(form.ETresc->toPlainText(), QStringLiteral("Projekt logo"));
        EXPECT_EQ(form.EData_Umowy->date(), month);
        EXPECT_EQ(form.EZakres_Od->date(), month);
        EXPECT_FALSE(form.CZakres_Do->isChecked());
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

TEST_F(ContractsTest, TheContractorBringsHisInsuranceAndAChangedContractorTakesTheBillsUnchanged)
{
    const int first = Employee(QStringLiteral("Pierwszy"), QStringLiteral("Adam"));
    Insurance(first, QStringLiteral("ER"), QStringLiteral("2024-04-10"), QStringLiteral("041000"));
    const int later = Employee(QStringLiteral("Późniejszy"), QStringLiteral("Bogdan"));
    Insurance(later, QStringLiteral("ECRW"), QStringLiteral("2024-04-11"), QStringLiteral("041111"));
    const int none = Employee(QStringLiteral("Bezdanych"), QStringLiteral("Cezary"));
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const int id = AddContract(list, [&](TFUmowa& form) {
        form.EData_Umowy->setDate(QDate(2024, 4, 10));
        ChooseContractor(form, first);
        EXPECT_TRUE(form.CEmerytalne->isChecked());
        EXPECT_TRUE(form.CRentowe->isChecked());
        EXPECT_FALSE(form.CChorobowe->isChecked());
        EXPECT_TRUE(form.CZdrowotne->isChecked()) << "insured from the contract date";
        EXPECT_EQ(form.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("041000"));
        // The health insurance starting after the contract date does not count.
        ChooseContractor(form, later);
        EXPECT_TRUE(form.CChorobowe->isChecked());
        EXPECT_TRUE(form.CChoroboweZLimitem->isEnabled());
        EXPECT_FALSE(form.CZdrowotne->isChecked());
        EXPECT_EQ(form.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("041111"));
        // A later contract date reads the data again.
        form.EData_Umowy->setDate(QDate(2024, 4, 11));
        EXPECT_TRUE(form.CZdrowotne->isChecked());
        // Without insurance data the boxes clear and the code stays.
        ChooseContractor(form, none);
        for (QCheckBox* box : {form.CEmerytalne, form.CRentowe, form.CChorobowe, form.CWypadkowe, form.CZdrowotne})
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_EQ(form.ETytulUbezpieczenia->KodEdit->text(), QStringLiteral("041111"));
        ChooseContractor(form, first);
        form.ENumer->setText(QStringLiteral("B/1"));
        Bill(form.GetObjectID(), QStringLiteral("R/1"), QStringLiteral("2024-04-15"), 700, 0, 0, first);
        form.EKwota->SetValue(700);
        form.BOK->click();
    });
    ASSERT_GT(id, 0);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        // With bills the change asks first; "Nie" keeps the contractor.
        Ui->QueueAnswer(QStringLiteral("Zmiana zleceniobiorcy przy wprowadzonych rachunkach do umowy może spowodować,\nże "
                                       "obliczone w nich kwoty nie będą prawidłowe.\nCzy kontynuować?"),
                        IDNO);
        form.BPracownik->click();
        EXPECT_EQ(form.IDPracownika, first);
        Ui->QueueAnswer(QStringLiteral("Zmiana zleceniobiorcy"), IDYES);
        ChooseContractor(form, later);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(id, QStringLiteral("ID_PRACOWNIKA")).toInt(), later);
    const auto bill = Db().Query(QStringLiteral("select ID_PRACOWNIKA, BRUTTO, ZALICZKA_NA_PODATEK from "
                                                "KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = :id"),
                                 {{QStringLiteral("id"), id}});
    ASSERT_FALSE(bill->AtEnd());
    EXPECT_EQ(bill->Value(0).toInt(), later);
    EXPECT_DOUBLE_EQ(bill->Value(1).toDouble(), 700);
    EXPECT_DOUBLE_EQ(bill->Value(2).toDouble(), 10);
}

TEST_F(ContractsTest, AnAutomaticNumberIsGivenOnOkAndReplacesAutoInTheBillsAndTheirHistory)
{
    Monitor(TFUmowa::BillHistoryKind);
    NumberAutomatically();
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    QList<int> ids;
    for (int round = 0; round < 2; ++round) {
        ids << AddContract(list, [&](TFUmowa& form) {
            EXPECT_EQ(form.ENumer->text(), QStringLiteral("<Auto>"));
            EXPECT_FALSE(form.ENumer->isEnabled());
            ChooseContractor(form, nowak);
            // Bills made meanwhile, as the schedule makes them; one number only looks alike.
            Bill(form.GetObjectID(), QStringLiteral("<Auto>/1"), QStringLiteral("2024-04-15"), 100);
            Bill(form.GetObjectID(), QStringLiteral("x<Auto>/2"), QStringLiteral("2024-04-30"), 100);
            Db().Exec(QStringLiteral("insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, NrDokumentu, "
                                     "DataModyfikacji) values (121, 1, :id, '<Auto>/1', '2024-04-15 10:00:00')"),
                      {{QStringLiteral("id"), m_bill - 1}});
            form.NoweRachunki << m_bill - 1;
            form.EKwota->SetValue(200);
            form.BOK->click();
        });
    }
    ASSERT_EQ(ids.size(), 2);
    const int year = DataMiesiacaAktualnego.Date().year();
    EXPECT_EQ(Column(ids[0], QStringLiteral("NUMER")).toString(), QStringLiteral("UZ/1/%1").arg(year));
    EXPECT_EQ(Column(ids[1], QStringLiteral("NUMER")).toString(), QStringLiteral("UZ/2/%1").arg(year));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select min(RACHUNEK_NUMER) || ' ' || max(RACHUNEK_NUMER) from "
                                         "KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = :id"),
                          {{QStringLiteral("id"), ids[0]}})
                  .toString(),
              QStringLiteral("UZ/1/%1/1 x<Auto>/2").arg(year));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 121 and NrDokumentu like "
                                         "'UZ/_/%'"))
                  .toInt(),
              2);
}

TEST_F(ContractsTest, TheListKeepsTheYearOnF9AndOffersPostingOnlyToALedgerCompany)
{
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    for (const auto& [id, date] : {std::pair{1, "2023-12-31"}, std::pair{2, "2024-01-01"}, std::pair{3, "2025-01-01"}})
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY) values (:id, :f, "
                                 ":p, :n, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("p"), nowak},
                   {QStringLiteral("n"), QStringLiteral("N/%1").arg(id)},
                   {QStringLiteral("d"), QString::fromLatin1(date)}});
    Bill(2, QStringLiteral("R/1"), QStringLiteral("2024-04-15"), 100);
    Bill(2, QStringLiteral("R/2"), QStringLiteral("2024-05-15"), 100);
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Numer")),
              (QStringList{QStringLiteral("N/1"), QStringLiteral("N/2"), QStringLiteral("N/3")}));
    // The sums of the bills.
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("ZALICZKA")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("NALEZNOSC")).toDouble(), 40);
    list->BRokFiltruj->click();
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Numer")), QStringList{QStringLiteral("N/2")});
    EXPECT_TRUE(list->BKsieguj->isEnabled());
    // Posting and transfers check their rights, then open their windows of the month's bills.
    Ui->QueueForm<TFRachunkiKsiegowanie>([](TFRachunkiKsiegowanie& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Księgowanie rachunków "));
        window.BAnuluj->click();
    });
    list->BKsieguj->click();
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.Plac.UmZlec.GenPrzel")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
        list->Button2->click();
    }

    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    list = OpenContracts();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BKsieguj->isEnabled());
    EXPECT_TRUE(list->Button2->isEnabled());
    EXPECT_TRUE(GridColumnTexts(list->DBGrid, QStringLiteral("Numer")).isEmpty()) << "another company's contracts";
}

TEST_F(ContractsTest, TheListShowsAContractsHistoryAndPropertiesAndGuardsItsSettlingDocuments)
{
    Monitor(TFUmowa::Kind);
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const int id = AddContract(list, [&](TFUmowa& form) {
        ChooseContractor(form, nowak);
        form.ENumer->setText(QStringLiteral("H/1"));
        form.BDoRaty->click();
        Ui->QueueAnswer(kNoBillsSaveQuestion, IDYES);
        form.BOK->click();
    });
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    QStringList lines;
    Ui->QueueForm<TFHistoriaDokumentu>([&lines](TFHistoriaDokumentu& window) {
        lines = GridColumnTexts(window.FrHistoriaDokumentu1->DBGrid, QStringLiteral("Nr dokum"));
        window.BAnuluj->click();
    });
    list->BHistoria->click();
    EXPECT_EQ(lines, QStringList{QStringLiteral("P:Nowak Ewa U:H/1")});

    // The properties of the contract beside the list; shown again when the list opens again.
    list->BWlasciwosciObiektu->click();
    ASSERT_FALSE(list->FrWlasciwosciObiektu->isHidden());
    list->FrWlasciwosciObiektu->TimerTimer();
    QStringList shown;
    for (QTreeWidgetItemIterator it(list->FrWlasciwosciObiektu->pgTabela); *it; ++it)
        shown << (*it)->text(0) + u'=' + (*it)->text(1);
    EXPECT_TRUE(shown.contains(QStringLiteral("Numer umowy=H/1"))) << shown.join(u';').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nazwisko=Nowak"))) << shown.join(u';').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Pierwsze imię=Ewa"))) << shown.join(u';').toStdString();
    list->close();
    list = OpenContracts();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BWlasciwosciObiektu->isChecked());

    // The documents settling the contracts need their right.
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.KPiR.DokRozl")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    list->mDokumentFinansowy->trigger();
}

TEST_F(ContractsTest, DeletingAContractTakesItsBillsAndTheirHistoryUnlessABillIsPostedOrPaid)
{
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    for (int id : {1, 2})
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY) values (:id, :f, "
                                 ":p, :n, '2024-04-02')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("p"), nowak},
                   {QStringLiteral("n"), QStringLiteral("D/%1").arg(id)}});
    Bill(1, QStringLiteral("R/1"), QStringLiteral("2024-04-15"), 100);
    Db().Exec(QStringLiteral("insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, NrDokumentu, DataModyfikacji) "
                             "values (121, 1, :id, 'R/1', '2024-04-15 10:00:00')"),
              {{QStringLiteral("id"), m_bill}});
    Bill(2, QStringLiteral("R/2"), QStringLiteral("2024-04-15"), 100, 0, 1);
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    // A posted bill keeps its contract; so does one a transfer pays.
    for (const char* paid : {"RACHUNEK_ZAKSIEGOWANY = 1", "RACHUNEK_ZAKSIEGOWANY = 0, PRZELEW = 1"}) {
        SCOPED_TRACE(paid);
        Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set ") + QLatin1String(paid) +
                  QStringLiteral(" where ID_NAGLOWKA = 2"));
        ASSERT_TRUE(list->DBGrid->LocateKey(2));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        Ui->ExpectMessage(QStringLiteral("Nie można usunąć umowy D/2. Rachunki tej umowy zostały zaksięgowane lub "
                                         "opłacone przelewem."));
        list->BDel->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = 2")).toInt(), 1);
    }
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UMOWA")).toInt(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = 1")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 121")).toInt(), 0);
    // The contractor named by a contract is not deleted.
    EXPECT_EQ(EmployeeReferences(Db(), nowak), QStringList{QStringLiteral("umowach zlecenia i o dzieło")});
}

TEST_F(ContractsTest, ThePrintoutNamesTheContractAndThePartnersPeselWhenTheCompanyAsksForIt)
{
    RegisterPrintDialog();
    const int nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, OKRES_OD, KWOTA, TRESC) "
                             "values (7, :f, :p, 'P/7', '2024-04-02', '2024-04-02', 1234.5, 'Malowanie elewacji')"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), nowak}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set PESEL = '70010112345' where ID = :u"),
              {{QStringLiteral("u"), Current.Partner}});
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(7));
    const auto print = [&](const QString& name) {
        const QString pdf = TempPath() + u'/' + name;
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(pdf);
        list->BDrukuj->click();
        const PdfText text = PdfText::Read(pdf + QStringLiteral(".pdf"));
        EXPECT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        return text.All();
    };
    QString text = print(QStringLiteral("nip"));
    EXPECT_TRUE(text.contains(QStringLiteral("UMOWA ZLECENIE nr P/7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Malowanie elewacji"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("234,50 zł brutto za całą umowę"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("70010112345"))) << text.toStdString();

    // A natural person's company whose option puts the partner's PESEL in place of the NIP.
    Db().Exec(QStringLiteral("update FIRMA set KP_Osoba_Fizyczna = 1 where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NaUCPNipCzyPESEL"), 1, 1, 1, Current.Company, 0);
    EnterCompany(Current.Company);
    list = OpenContracts();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(7));
    text = print(QStringLiteral("pesel"));
    EXPECT_TRUE(text.contains(QStringLiteral("PESEL: 70010112345"))) << text.toStdString();
}

} // namespace
