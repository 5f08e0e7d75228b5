// A payroll list in the books, from the main window's "Płace": the March list posted to the
// ledger through the prefilled entry form, its net pay sent as transfers to the employees'
// accounts, the employer's PPK contributions of the month booked as an internal document, and
// the browser of the positions of every list.
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDateTime>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/companies/DaneFirmy.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/payroll/PozycjaLPB.h"
#include "dormo/payroll/PozycjaListy.h"
#include "dormo/staff/Staff.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"
#include "PayrollListFixture.h"

namespace {

constexpr int kListEvent = 7101;
constexpr int kPPKEvent = 7102;

class PayrollBooksTest : public PayrollListFixture
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterPayrollRates();
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterFinancialDocuments();
        RegisterBusinessEvents();
        RegisterBookingParametersForm();
        SignedInCompany::SetUp();
        Month(2025, 3);
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values (:l, 0, "
                                 "'Listy płac', 13), (:p, 0, 'Składki PPK pracodawcy', 13)"),
                  {{QStringLiteral("l"), kListEvent}, {QStringLiteral("p"), kPPKEvent}});
        Booking(1, kListEvent, kPPKEvent);
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        SignedInCompany::TearDown();
    }

    // The company's booking parameters as their form stores them.
    void Booking(int kind, int listEvent, int ppkEvent)
    {
        Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :f"), {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, typ_ksiegowania_plac, ID_ZDARZENIA_LISTA, "
                                 "ID_ZDARZENIA_PPK) values (:f, :k, :l, :p)"),
                  {{QStringLiteral("f"), Current.Company},
                   {QStringLiteral("k"), kind},
                   {QStringLiteral("l"), listEvent},
                   {QStringLiteral("p"), ppkEvent}});
    }
    // An employee of the company employed since 2024, with a PIT-2 statement of 2025 and, when
    // given, a bank account.
    int PaidEmployee(const QString& surname, const QString& account = {})
    {
        const int id = Employee(surname, QStringLiteral("2024-01-02"));
        Statement(id, 2025);
        if (!account.isEmpty())
            Db().Exec(QStringLiteral("insert into RACHUNEK_PRACOWNIKA (ID_RACHUNKU, ID_PRACOWNIKA, LK, NUMER_RACHUNKU, "
                                     "NRB) values (:id, :id, :lk, :n, 1)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("lk"), account.left(2)},
                       {QStringLiteral("n"), account.mid(2)}});
        if (!account.isEmpty())
            Db().Exec(QStringLiteral("update PRACOWNIK set ID_RACHUNKU = :id where ID_PRACOWNIKA = :id"),
                      {{QStringLiteral("id"), id}});
        return id;
    }
    // The March 2025 list made through its form: a position for each employee, the base pays as
    // given, the whole due paid to the personal account where the flag says so.
    int MarchList(TFListaPlacB* lists, const std::vector<std::pair<double, bool>>& pays)
    {
        Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
            form.ENumer->setText(QStringLiteral("LP 3/2025"));
            form.EData->setDate(QDate(2025, 3, 31));
            form.EOkresOd->setDate(QDate(2025, 3, 1));
            form.EOkresDo->setDate(QDate(2025, 3, 31));
            form.BGeneruj->click();
            EXPECT_EQ(form.Pozycje->rowCount(), int(pays.size()));
            for (int row = 0; row < form.Pozycje->rowCount() && row < int(pays.size()); ++row) {
                form.Pozycje->item(row, 1)->setText(QString::number(pays[size_t(row)].first));
                if (!pays[size_t(row)].second)
                    continue;
                form.Pozycje->setCurrentCell(row, 0);
                Ui->QueueForm<TFPozycjaListy>([](TFPozycjaListy& position) {
                    position.CNa_Konto_Wszystko->setChecked(true);
                    position.BOK->click();
                });
                form.BPozycja->click();
            }
            form.BOK->click();
        });
        lists->BInsert->click();
        return Db().Scalar(QStringLiteral("select max(ID) from KP_LISTA_PLAC")).toInt();
    }
    QVariant Value(const QString& sql, const QVariantMap& params = {})
    {
        return Db().Scalar(sql, params);
    }
};

// "&Księguj" posts the list as one entry by the company's posting kind: cancelled, the list stays
// unposted; saved, the list is marked with its entry; posted again only after the question.
TEST_F(PayrollBooksTest, PostingAListOpensTheEntryPrefilledAndMarksTheListOnlyWhenSaved)
{
    PaidEmployee(QStringLiteral("Adamski"));
    PaidEmployee(QStringLiteral("Bednarek"));
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    const int list = MarchList(lists, {{4666.00, false}, {6000.00, false}});
    const QVariantMap byList{{QStringLiteral("id"), list}};
    struct Case
    {
        int kind;
        double amount;
    };
    // Kind 2 leaves out the insured's contributions, 639.71 and 822.60.
    for (const Case& c : {Case{1, 10666.00}, Case{2, 9203.69}}) {
        SCOPED_TRACE(c.kind);
        Booking(c.kind, kListEvent, kPPKEvent);
        Db().Exec(QStringLiteral("update KP_LISTA_PLAC set ZAKSIEGOWANA = 0, ID_ZAPISU = null"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        lists->RefreshGrid();
        ASSERT_TRUE(lists->DBGrid->LocateKey(list));
        ASSERT_TRUE(lists->BKsieguj->isEnabled());
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
            EXPECT_EQ(entry.GetBookingDate(), QDate(2025, 3, 31));
            EXPECT_EQ(entry.ENumerDowodu->text(), QStringLiteral("LP 3/2025"));
            EXPECT_EQ(entry.EOpis->text(), QStringLiteral("Listy płac"));
            // Base column 13, shown as column 12 of the ledger of 2025.
            EXPECT_EQ(entry.GetLedgerColumn(), 13);
            EXPECT_TRUE(entry.CKolumna->currentText().startsWith(QStringLiteral("12")))
                << entry.CKolumna->currentText().toStdString();
            EXPECT_DOUBLE_EQ(entry.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), c.amount);
            entry.BAnuluj->click();
        });
        lists->BKsieguj->click();
        EXPECT_EQ(Value(QStringLiteral("select ZAKSIEGOWANA from KP_LISTA_PLAC where ID = :id"), byList).toInt(), 0);
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);

        // Ctrl+K of the list does what "&Księguj" does.
        Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
        QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
        QCoreApplication::sendEvent(lists, &ctrlK);
        const int entry = Value(QStringLiteral("select max(ID) from KP_ZAPIS")).toInt();
        EXPECT_EQ(Value(QStringLiteral("select ID_ZAPISU from KP_LISTA_PLAC where ID = :id"), byList).toInt(), entry);
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA_ZAPISU from KP_ZAPIS")).toDouble(), c.amount);
        EXPECT_EQ(GridColumnTexts(lists->DBGrid, QStringLiteral("Zaksięgowana")), QStringList{QStringLiteral("\u2713")});

        // A second entry only after the question; "Nie" writes nothing.
        ASSERT_TRUE(lists->DBGrid->LocateKey(list));
        Ui->QueueAnswer(QStringLiteral("Ta lista płac została już zaksięgowana."), IDNO);
        lists->BKsieguj->click();
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 1);
    }

    // From the list's form: a list changed in the form is to be saved first; an unchanged one is
    // posted as stored once the form has closed, a second entry after the question.
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        form.Pozycje->item(0, 1)->setText(QStringLiteral("5000"));
        Ui->QueueAnswer(QStringLiteral("Lista płac została zmieniona. Zapisz ją przed zaksięgowaniem."), IDOK);
        form.BKsieguj->click();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    lists->BUpdate->click();
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        ASSERT_TRUE(form.BKsieguj->isEnabled());
        Ui->QueueAnswer(QStringLiteral("Ta lista płac została już zaksięgowana."), IDYES);
        Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) {
            EXPECT_DOUBLE_EQ(entry.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), 9203.69);
            entry.BOK->click();
        });
        form.BKsieguj->click();
    });
    lists->BUpdate->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("select ID_ZAPISU from KP_LISTA_PLAC where ID = :id"), byList).toInt(),
              Value(QStringLiteral("select max(ID) from KP_ZAPIS")).toInt());
}

// What stops a posting before any entry: no posting kind (the booking parameters open), no event
// of payroll lists, the list held by another workstation's posting, a company without the ledger.
TEST_F(PayrollBooksTest, APostingWithoutItsParametersOrOfAListHeldElsewhereWritesNothing)
{
    PaidEmployee(QStringLiteral("Adamski"));
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    const int list = MarchList(lists, {{4666.00, false}});
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no posting kind",
         [&] {
             Booking(0, kListEvent, kPPKEvent);
             Ui->QueueAnswer(QStringLiteral("Wybierz sposób księgowania płac dla aktualnej firmy"), IDOK);
             Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& form) { form.BAnuluj->click(); });
         }},
        {"no event",
         [&] {
             Booking(1, 0, kPPKEvent);
             Ui->ExpectMessage(QStringLiteral("Zdefiniuj zdarzenie księgowania list płac („Listy płac”)"));
         }},
        {"held by another workstation",
         [&] {
             Booking(1, kListEvent, kPPKEvent);
             Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, "
                                      "ZYWY) values ('KP_LISTA_PLAC', :id, 'obcy', 'inny-komputer', 4242, :zywy)"),
                       {{QStringLiteral("id"), QString::number(list)},
                        {QStringLiteral("zywy"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
             Ui->QueueAnswer(QStringLiteral("Rekord jest aktualnie zablokowany!"), IDOK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        ASSERT_TRUE(lists->DBGrid->LocateKey(list));
        lists->BKsieguj->click();
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);
        EXPECT_EQ(Value(QStringLiteral("select ZAKSIEGOWANA from KP_LISTA_PLAC")).toInt(), 0);
        EXPECT_FALSE(Db().InTransaction());
    }

    // A company keeping the flat-rate register posts no lists.
    LeaveContext();
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    TFListaPlacB* flatLists = OpenLists();
    ASSERT_NE(flatLists, nullptr);
    EXPECT_FALSE(flatLists->BKsieguj->isEnabled());
}

// "&Przelewy": one transfer per position paid to the personal account, to the employee's
// account, titled after the list; an employee without an account is named and skipped; a second
// run asks before paying a position again, and through the form a cancel leaves it unpaid.
TEST_F(PayrollBooksTest, TransfersPayEachPositionToItsEmployeesAccountOnce)
{
    PaidEmployee(QStringLiteral("Adamski"), QStringLiteral("61109010140000071219812874"));
    PaidEmployee(QStringLiteral("Bednarek"), QStringLiteral("27114020040000300201355387"));
    PaidEmployee(QStringLiteral("Cieślak"));
    PaidEmployee(QStringLiteral("Dudek"), QStringLiteral("83101010230000261395100000"));
    // The company's account the transfers go from, read on entering the company.
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU, NRB, RODZAJ_RACHUNKU) "
                             "values (9501, :f, '10', '105000997603123456789123', 1, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 9501 where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    EnterCompany(Current.Company);
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    // Dudek is paid in cash: no transfer.
    const int list = MarchList(lists, {{4666.00, true}, {6000.00, true}, {4666.00, true}, {4666.00, false}});
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    // While another workstation posts or pays the list, nothing is paid.
    Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, ZYWY) values "
                             "('KP_LISTA_PLAC', :id, 'obcy', 'inny-komputer', 4242, :zywy)"),
              {{QStringLiteral("id"), QString::number(list)},
               {QStringLiteral("zywy"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    Ui->QueueAnswer(QStringLiteral("Rekord jest aktualnie zablokowany!"), IDOK);
    lists->BPrzelewy->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where Ukryty = 0")).toInt(), 0);
    Db().Exec(QStringLiteral("delete from KP_BLOKADA_REKORDU where WLASCICIEL = 'obcy'"));

    Ui->QueueAnswer(QStringLiteral("Czy każdy przelew zatwierdzać na formatce dokumentu finansowego?"), IDNO);
    Ui->QueueAnswer(QStringLiteral("Pracownicy bez rachunku bankowego, dla których nie utworzono przelewu:\nCieślak Jan"),
                    IDOK);
    Ui->QueueAnswer(QStringLiteral("Przelewy zostały utworzone"), IDOK);
    lists->BPrzelewy->click();

    const auto documents = [&] {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral(
                 "select Nazwa_Platnika, Nr_Rachunku_Platnika, Tytulem, Kwota, Pozostalo, ID_TYPU, Typ_Platnika, ID_Rachunku from "
                 "KP_DOKUMENT_FINANSOWY where Ukryty = 0 order by ID_Dokumentu_Finansowego"));
             r && !r->AtEnd(); r->Next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(r->Value(0).toString(), r->Value(1).toString().remove(u' '), r->Value(2).toString(),
                             QString::number(r->Value(3).toDouble(), 'f', 2), QString::number(r->Value(4).toDouble(), 'f', 2),
                             r->Value(5).toString(), r->Value(6).toString(), r->Value(7).toString());
        return rows;
    };
    const QStringList paid = {
        QStringLiteral("Adamski Jan|61109010140000071219812874|Przelew do listy płac nr LP 3/2025|3510.92|3510.92|1|P|9501"),
        QStringLiteral("Bednarek Jan|27114020040000300201355387|Przelew do listy płac nr LP 3/2025|4420.43|4420.43|1|P|9501")};
    EXPECT_EQ(documents(), paid);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC P join KP_DOKUMENT_FINANSOWY D on "
                                   "D.ID_Dokumentu_Finansowego = P.ID_DOKUMENTU_FINANSOWEGO where P.PRZELEW = 1"))
                  .toInt(),
              2);

    // Again through the form: Adamski is paid once more after "Tak", Bednarek's form is cancelled.
    Ui->QueueAnswer(QStringLiteral("Czy każdy przelew zatwierdzać na formatce dokumentu finansowego?"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Dla pozycji pracownika Adamski Jan został już utworzony przelew."), IDYES);
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Przelew do listy płac nr LP 3/2025"));
        EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 3510.92);
        form.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Dla pozycji pracownika Bednarek Jan został już utworzony przelew."), IDYES);
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) { form.BAnuluj->click(); });
    Ui->QueueAnswer(QStringLiteral("Pracownicy bez rachunku bankowego"), IDOK);
    lists->BPrzelewy->click();
    EXPECT_EQ(documents().size(), 3);
    const int bednarek = Value(QStringLiteral("select P.ID_DOKUMENTU_FINANSOWEGO from KP_POZYCJA_LISTY_PLAC P join "
                                              "PRACOWNIK E on E.ID_PRACOWNIKA = P.ID_PRACOWNIKA where E.NAZWISKO = "
                                              "'Bednarek'"))
                             .toInt();
    EXPECT_EQ(Value(QStringLiteral("select Kwota from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :d"),
                    {{QStringLiteral("d"), bednarek}})
                  .toDouble(),
              4420.43);
}

// "Księgowanie PPK pracodawcy": the employer's contributions of the positions whose PPK month is
// March, summed into one item of the month's internal document, posted with the PPK event; the
// month booked before is named in the question, every number of it.
TEST_F(PayrollBooksTest, TheEmployersPPKOfTheMonthIsBookedAsOneInternalDocument)
{
    PaidEmployee(QStringLiteral("Adamski"));
    PaidEmployee(QStringLiteral("Bednarek"));
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    MarchList(lists, {{4666.00, false}, {6000.00, false}});
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set DATA_PPK = null, PPK_PracStPodWart = 0"));

    Ui->QueueAnswer(QStringLiteral("Brak kwot PPK do zaksięgowania w tym miesiącu"), IDOK);
    RunCommand(QStringLiteral("mKsiegowaniePPKPracodawcy"));

    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set DATA_PPK = '2025-03-01', PPK_PracStPodWart = case when "
                             "BRUTTO < 5000 then 70 else 90 end"));
    Booking(1, kListEvent, 0);
    Ui->QueueAnswer(QStringLiteral("Zdefiniuj zdarzenie księgowania składek PPK pracodawcy"), IDOK);
    RunCommand(QStringLiteral("mKsiegowaniePPKPracodawcy"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Data is not null")).toInt(), 0);

    Booking(1, kListEvent, kPPKEvent);
    const auto book = [&](const QString& number) {
        Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
            EXPECT_EQ(form.EOpis1->text(), QStringLiteral("Składki PPK za miesiąc: marzec 2025"));
            EXPECT_DOUBLE_EQ(form.EKwota->Value(), 160.00);
            EXPECT_EQ(form.ETresc->text(), QStringLiteral("Składki PPK pracodawcy"));
            EXPECT_TRUE(form.cbZaksieguj->isChecked());
            form.ENumer->setText(number);
            Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
            form.BOK->click();
        });
        RunCommand(QStringLiteral("mKsiegowaniePPKPracodawcy"));
    };
    book(QStringLiteral("PPK 1/2025"));
    const auto items = Db().Query(QStringLiteral("select Tekst, Kwota from KP_POZYCJA_DOWODU_WEWNETRZNEGO"));
    ASSERT_TRUE(items && !items->AtEnd());
    EXPECT_EQ(items->Value(0).toString(), QStringLiteral("Składka podstawowa z list płac"));
    EXPECT_DOUBLE_EQ(items->Value(1).toDouble(), 160.00);
    items->Next();
    EXPECT_TRUE(items->AtEnd());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = 'PPK 1/2025'")).toInt(), 1);

    // Booked once: the question names it; "Tak" books a second. Twice: both numbers.
    Ui->QueueAnswer(QStringLiteral("Składki PPK za miesiąc marzec 2025 zostały już zaksięgowane dokumentem/dokumentami "
                                   "PPK 1/2025\r\nCzy chcesz wprowadzić kolejny zapis?"),
                    IDYES);
    book(QStringLiteral("PPK 2/2025"));
    Ui->QueueAnswer(QStringLiteral("dokumentem/dokumentami PPK 1/2025, PPK 2/2025\r\n"), IDNO);
    RunCommand(QStringLiteral("mKsiegowaniePPKPracodawcy"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 2);
}

// The document's items follow the month's sums: only those not 0, in their order, the sums of
// contract bills beside those of lists, a correction below zero booked as it stands.
TEST_F(PayrollBooksTest, ThePPKDocumentHasAnItemForEachSumOfTheMonthThatIsNotZero)
{
    const int employee = PaidEmployee(QStringLiteral("Adamski"));
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (9801, :f, 'LP 3/2025', "
                             "'2025-03-31')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER) values (9802, :f, :p, 'U 1/2025')"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), employee}});
    struct Case
    {
        const char* what;
        // Basic and additional of the list's position, then of the bill.
        double list[2];
        double bill[2];
        QStringList items;
    };
    const Case cases[] = {
        {"contracts only", {0, 0}, {50, 20},
         {QStringLiteral("Składka podstawowa z umów cywilno-prawnych|50.00"),
          QStringLiteral("Składka dodatkowa z umów cywilno-prawnych|20.00")}},
        {"one of each kind", {70, 10}, {0, 5},
         {QStringLiteral("Składka podstawowa z list płac|70.00"), QStringLiteral("Składka dodatkowa z list płac|10.00"),
          QStringLiteral("Składka dodatkowa z umów cywilno-prawnych|5.00")}},
        {"a correction", {-30, 0}, {0, 0}, {QStringLiteral("Składka podstawowa z list płac|-30.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_LISTY_PLAC"));
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "DATA_PPK, PPK_PracStPodWart, PPK_PracStDodWart) values (99801, :p, 9801, 1, "
                                 "'2025-03-01', :lp, :ld), (99802, :p, 9802, 2, '2025-03-01', :up, :ud)"),
                  {{QStringLiteral("p"), employee},
                   {QStringLiteral("lp"), c.list[0]},
                   {QStringLiteral("ld"), c.list[1]},
                   {QStringLiteral("up"), c.bill[0]},
                   {QStringLiteral("ud"), c.bill[1]}});
        QStringList items;
        Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
            for (auto r = Db().Query(QStringLiteral("select Tekst, Kwota from KP_POZYCJA_DOWODU_WEWNETRZNEGO where "
                                                    "ID_Dowodu_Wewnetrznego = :d order by Nr_Pozycji, ID"),
                                     {{QStringLiteral("d"), form.GetObjectID()}});
                 r && !r->AtEnd(); r->Next())
                items << r->Value(0).toString() + u'|' + QString::number(r->Value(1).toDouble(), 'f', 2);
            form.BAnuluj->click();
        });
        RunCommand(QStringLiteral("mKsiegowaniePPKPracodawcy"));
        EXPECT_EQ(items, c.items);
    }
    // A cancelled document leaves nothing.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Data is not null")).toInt(), 0);
}

// "Przegląd pozycji list płac": the company's positions only, the current year with F9, the
// group change asks for marked rows, the position previewed in its form, the properties panel
// remembered across openings.
TEST_F(PayrollBooksTest, ThePositionsBrowserListsTheCompanysPositionsAndRemembersItsPanel)
{
    PaidEmployee(QStringLiteral("Adamski"));
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    MarchList(lists, {{4666.00, false}});
    // A list of 2024 of the company and a list of another company.
    const int employee = m_next;
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (9901, :f, 'LP 12/2024', "
                             "'2024-12-31'), (9902, :f + 1000, 'LP obca', '2025-03-31')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, BRUTTO) "
                             "values (99901, :p, 9901, 1, 4300), (99902, :p, 9902, 1, 9999)"),
              {{QStringLiteral("p"), employee}});

    const auto open = [&] {
        RunCommand(QStringLiteral("mPozycjeLP"));
        return OpenedList<TFPozycjaLPB>(TFPozycjaLPB::Kind);
    };
    TFPozycjaLPB* positions = open();
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->windowTitle(), QStringLiteral("Pozycje list płac"));
    EXPECT_TRUE(positions->BInsert->isHidden());
    EXPECT_TRUE(positions->BDel->isHidden());
    EXPECT_EQ(positions->BUpdate->text(), QStringLiteral("&Podgląd"));
    EXPECT_EQ(GridColumnTexts(positions->DBGrid, QStringLiteral("Nr LP")),
              (QStringList{QStringLiteral("LP 12/2024"), QStringLiteral("LP 3/2025")}));
    positions->BRokFiltruj->click();
    EXPECT_EQ(GridColumnTexts(positions->DBGrid, QStringLiteral("Nr LP")), QStringList{QStringLiteral("LP 3/2025")});
    EXPECT_EQ(GridColumnTexts(positions->DBGrid, QStringLiteral("Brutto")).join(u'|').replace(QChar(0xA0), u' '),
              QStringLiteral("4 666,00"));

    Ui->QueueAnswer(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), IDOK);
    positions->BOperacje00->click();

    // "Pracownicy": the employees of the positions listed here (this one has no contract bill),
    // each selecting his positions.
    QTreeWidgetItem* staff = AddAutoFilter(*positions, QStringLiteral("Pracownicy"));
    ASSERT_NE(staff, nullptr);
    ASSERT_EQ(staff->childCount(), 1);
    EXPECT_TRUE(staff->child(0)->text(0).startsWith(QStringLiteral("Adamski"))) << staff->child(0)->text(0).toStdString();
    SelectAutoFilterValue(*positions, staff, [](QTreeWidgetItem*) { return true; });
    EXPECT_EQ(GridColumnTexts(positions->DBGrid, QStringLiteral("Nr LP")), QStringList{QStringLiteral("LP 3/2025")});

    // The preview shows the stored position without saving it.
    Ui->QueueForm<TFPozycjaListy>([](TFPozycjaListy& form) {
        EXPECT_DOUBLE_EQ(form.EBrutto->Value(), 4666.00);
        EXPECT_TRUE(form.BOK->isHidden());
        EXPECT_TRUE(form.BAnuluj->isEnabled());
        form.BAnuluj->click();
        EXPECT_FALSE(form.isVisible());
    });
    positions->BUpdate->click();

    positions->BWlasciwosciObiektu->click();
    EXPECT_TRUE(positions->FrWlasciwosciObiektu->isVisibleTo(positions));
    positions->FrWlasciwosciObiektu->LoadProperties();
    EXPECT_EQ(positions->FrWlasciwosciObiektu->LoadedType(), TFPozycjaLPB::Kind);
    positions->close();
    delete positions;
    positions = open();
    ASSERT_NE(positions, nullptr);
    EXPECT_TRUE(positions->BWlasciwosciObiektu->isChecked());
}

} // namespace
