// The month's contract bills in the books, from "Płace" → "Przegląd rachunków umów zlecenia i o
// dzieło": posted one by one through the prefilled entry form or all through one internal
// document, refused for bills of other rates, paid by transfers, and the bills list's printouts,
// contract and rights.
#include <cmath>
#include <functional>

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contracts/RachunekUZB.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/RachunkiKsiegowanie.h"
#include "dormo/contracts/RachunkiPrzelewy.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Informacja.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "ContractsFixture.h"

namespace {

constexpr int kBillsEvent = 7201;

class ContractPostingTest : public ContractsFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterFinancialDocuments();
        RegisterBusinessEvents();
        RegisterPrintDialog();
        ContractsFixture::SetUp();
        Month(2025, 3);
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values (:e, 0, "
                                 "'Rachunki do umów', 13)"),
                  {{QStringLiteral("e"), kBillsEvent}});
        Booking(1, kBillsEvent);
        m_rates = TStawkiZUS(TDateTime(QDate(2025, 3, 1)));
        m_nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
        m_contract = Contract(m_nowak, QStringLiteral("U 1/2025"));
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        ContractsFixture::TearDown();
    }

    void Booking(int kind, int event)
    {
        Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :f"), {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, typ_ksiegowania_plac, ID_ZDARZENIA_RACHUNKI) values "
                                 "(:f, :k, :e)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("k"), kind}, {QStringLiteral("e"), event}});
    }
    int Contract(int employee, const QString& number)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, RODZAJ_UMOWY) "
                                 "values (:id, :f, :p, :n, '2025-01-02', 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("p"), employee},
                   {QStringLiteral("n"), number}});
        return id;
    }
    struct BillRow
    {
        QString number;
        QString date = QStringLiteral("2025-03-20");
        double gross = 1000.00;
        double equivalent = 0;
        double insured = 137.10;
        double account = 0;
        // Added to the stored pension rate: the bill was calculated with other rates.
        double rateShift = 0;
        int contract = 0;
    };
    int Bill(const BillRow& b)
    {
        const int id = ++m_next;
        const int contract = b.contract ? b.contract : m_contract;
        const int employee = Db().Scalar(QStringLiteral("select ID_PRACOWNIKA from KP_UMOWA where ID = :id"),
                                         {{QStringLiteral("id"), contract}})
                                 .toInt();
        Db().Exec(QStringLiteral(
                      "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, RACHUNEK_DATA, "
                      "RACHUNEK_NUMER, BRUTTO, PLACA_ZASADNICZA, EKWIWALENT, ZUSU, NALEZNOSC, NA_KONTO_OSOBISTE, RACHUNEK_E, "
                      "RACHUNEK_RP, RACHUNEK_RU, RACHUNEK_C, RACHUNEK_W, RACHUNEK_Z) values (:id, :p, :u, 2, :d, :n, :b, "
                      ":b, :e, :z, :k, :k, :re, :rp, :ru, :rc, :rw, :rz)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), employee},
                   {QStringLiteral("u"), contract},
                   {QStringLiteral("d"), b.date},
                   {QStringLiteral("n"), b.number},
                   {QStringLiteral("b"), b.gross},
                   {QStringLiteral("e"), b.equivalent},
                   {QStringLiteral("z"), b.insured},
                   {QStringLiteral("k"), b.account},
                   {QStringLiteral("re"), m_rates.Emerytalne + b.rateShift},
                   {QStringLiteral("rp"), m_rates.Rentowe_Platnik},
                   {QStringLiteral("ru"), m_rates.Rentowe_Ubezp},
                   {QStringLiteral("rc"), m_rates.Chorobowe},
                   {QStringLiteral("rw"), m_rates.Wypadkowe},
                   {QStringLiteral("rz"), m_rates.Zdrowotne_P}});
        return id;
    }
    TFRachunekUZB* OpenBills()
    {
        RunCommand(QStringLiteral("mRachunkiUmowyZlecenia"));
        auto* list = OpenedList<TFRachunekUZB>(TFRachunekUZB::Kind);
        EXPECT_NE(list, nullptr) << "the bills list did not open";
        return list;
    }
    // "&Księguj" of the bills list with the posting window driven by the step, then closed.
    void Posting(TFRachunekUZB* list, const std::function<void(TFRachunkiKsiegowanie&)>& step)
    {
        Ui->QueueForm<TFRachunkiKsiegowanie>([&](TFRachunkiKsiegowanie& window) {
            step(window);
            window.BAnuluj->click();
        });
        list->BKsieguj->click();
    }
    void Transfers(TFRachunekUZB* list, const std::function<void(TFRachunkiPrzelewy&)>& step)
    {
        Ui->QueueForm<TFRachunkiPrzelewy>([&](TFRachunkiPrzelewy& window) {
            step(window);
            window.BAnuluj->click();
        });
        list->Button2->click();
    }
    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }
    int Posted(int bill)
    {
        return Value(QStringLiteral("select RACHUNEK_ZAKSIEGOWANY from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                     {{QStringLiteral("id"), bill}})
            .toInt();
    }
    QStringList History()
    {
        QStringList lines;
        for (auto r = Db().Query(QStringLiteral("select NrDokumentu from KP_HISTORIA where IDTypu = 121 order by ID"));
             r && !r->AtEnd(); r->Next())
            lines << r->Value(0).toString();
        return lines;
    }

    TStawkiZUS m_rates;
    int m_nowak = 0;
    int m_contract = 0;
};

// "&Księguj" posts the bill under the cursor with the amount of the company's posting kind; the
// entry form opens prefilled and only a saved entry marks the bill, with its history line; a
// second posting asks first.
TEST_F(ContractPostingTest, OneBillIsPostedThroughThePrefilledEntryByThePostingKindAndMarkedOnlyWhenSaved)
{
    Monitor(121);
    const int bill = Bill({QStringLiteral("R 1/2025"), QStringLiteral("2025-03-20"), 1000.00, 50.00, 137.10});
    TFRachunekUZB* list = OpenBills();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        int kind;
        double amount;
    };
    for (const Case& c : {Case{2, 912.90}, Case{1, 1050.00}, Case{0, 1050.00}}) {
        SCOPED_TRACE(c.kind);
        Booking(c.kind, kBillsEvent);
        Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_ZAKSIEGOWANY = 0"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Db().Exec(QStringLiteral("delete from KP_HISTORIA"));
        ASSERT_TRUE(list->BKsieguj->isEnabled());
        Posting(list, [&](TFRachunkiKsiegowanie& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Księgowanie rachunków "));
            EXPECT_EQ(window.LName->text(), QStringLiteral("marzec 2025"));
            EXPECT_EQ(window.lbPodsumowanie->text(),
                      QStringLiteral("Wartość rachunków zaksięgowanych + niezaksięgowanych : 0,00 + 1 050,00 = 1 050,00 zł"));
            EXPECT_EQ(GridColumnTexts(window.DBGrid, QStringLiteral("Kwota")),
                      QStringList{FormatNumber(1050, QStringLiteral("#,##0.00"))});
            ASSERT_TRUE(window.DBGrid->LocateKey(bill));
            Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
                EXPECT_EQ(entry.GetBookingDate(), QDate(2025, 3, 20));
                EXPECT_EQ(entry.ENumerDowodu->text(), QStringLiteral("R 1/2025; Nowak Ewa"));
                EXPECT_EQ(entry.EOpis->text(), QStringLiteral("Rachunki do umów"));
                EXPECT_EQ(entry.GetLedgerColumn(), 13);
                EXPECT_EQ(entry.FrKontrahent->GetPartyId(), m_nowak);
                EXPECT_EQ(entry.FrKontrahent->PartyKind, 'P');
                EXPECT_TRUE(entry.FrKontrahent->ENazwa->text().contains(QStringLiteral("Nowak")))
                    << entry.FrKontrahent->ENazwa->text().toStdString();
                EXPECT_DOUBLE_EQ(entry.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), c.amount);
                entry.BAnuluj->click();
            });
            window.BKsieguj->click();
            EXPECT_EQ(Posted(bill), 0);
            EXPECT_TRUE(History().isEmpty());

            Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
            window.BKsieguj->click();
            EXPECT_EQ(Posted(bill), 1);
            EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA_ZAPISU from KP_ZAPIS")).toDouble(), c.amount);
            EXPECT_EQ(GridColumnTexts(window.DBGrid, QStringLiteral("Zaksięgowany")), QStringList{QStringLiteral("\u2713")});
            EXPECT_EQ(History(), QStringList{QStringLiteral("P:Nowak Ewa U:U 1/2025 R:R 1/2025")});

            Ui->QueueAnswer(QStringLiteral("Ten rachunek został już zaksięgowany.\nCzy chcesz go zaksięgować ponownie?"),
                            IDNO);
            window.BKsieguj->click();
            EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 1);
        });
        EXPECT_FALSE(Db().InTransaction());
    }
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Zaksięgowany")), QStringList{QStringLiteral("\u2713")});

    // While another workstation posts the bill, it is not posted here.
    Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, ZYWY) values "
                             "('KP_POZYCJA_LISTY_PLAC', :id, 'obcy', 'inny-komputer', 4242, :zywy)"),
              {{QStringLiteral("id"), QString::number(bill)},
               {QStringLiteral("zywy"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        ASSERT_TRUE(window.DBGrid->LocateKey(bill));
        Ui->QueueAnswer(QStringLiteral("Rekord jest aktualnie zablokowany!"), IDOK);
        window.BKsieguj->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 1);
    EXPECT_FALSE(Db().InTransaction());
}

// A month without bills offers nothing; without the bill event, for bills of other rates and in
// a month without rates nothing is posted, each with its message. A rate stored within half a
// hundredth of the month's is the month's rate.
TEST_F(ContractPostingTest, PostingIsRefusedWithoutTheEventTheRatesOrForBillsOfOtherRates)
{
    TFRachunekUZB* list = OpenBills();
    ASSERT_NE(list, nullptr);
    Posting(list, [](TFRachunkiKsiegowanie& window) {
        EXPECT_FALSE(window.BKsieguj->isEnabled());
        EXPECT_FALSE(window.BKsiegujWszystkie->isEnabled());
        EXPECT_EQ(window.lbPodsumowanie->text(),
                  QStringLiteral("Wartość rachunków zaksięgowanych + niezaksięgowanych : 0,00 + 0,00 = 0,00 zł"));
    });

    const int same = Bill({QStringLiteral("R 01"), QStringLiteral("2025-03-03"), 1000, 0, 137.10, 0, 0.004});
    QStringList outdated;
    for (int i = 2; i <= 13; ++i) {
        outdated << QStringLiteral("R %1").arg(i, 2, 10, QChar(u'0'));
        Bill({outdated.last(), QStringLiteral("2025-03-05"), 1000, 0, 137.10, 0, 0.01});
    }
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool all;
        int bill;
        QString message;
    };
    const Case cases[] = {
        {"no event", [&] { Booking(1, 0); }, false, same,
         QStringLiteral("Zdefiniuj zdarzenie dla księgowania rachunków w konfiguracji!")},
        {"one bill of other rates", [&] { Booking(1, kBillsEvent); }, false, same + 1,
         QStringLiteral("Rachunek o numerze :\nR 02\nzostał utworzony dla innych stawek niż obowiązujące obecnie.\n"
                        "Należy go poprawić przed zaksięgowaniem.")},
        {"twelve bills of other rates", [] {}, true, 0,
         QStringLiteral("Rachunki o numerach :\nR 02, R 03, R 04, R 05, R 06, R 07, R 08, R 09, R 10, R 11, \r\nR 12, "
                        "R 13\nzostały utworzone dla innych stawek niż obowiązujące obecnie.\nNależy je poprawić przed "
                        "zaksięgowaniem.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        Posting(list, [&](TFRachunkiKsiegowanie& window) {
            Ui->QueueAnswer(c.message, IDOK);
            if (c.all) {
                window.BKsiegujWszystkie->click();
            } else {
                ASSERT_TRUE(window.DBGrid->LocateKey(c.bill));
                window.BKsieguj->click();
            }
        });
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where NUMER is not null")).toInt(), 0);
        EXPECT_EQ(Value(QStringLiteral("select sum(RACHUNEK_ZAKSIEGOWANY) from KP_POZYCJA_LISTY_PLAC")).toInt(), 0);
    }

    // Within half a hundredth: the entry form opens.
    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        ASSERT_TRUE(window.DBGrid->LocateKey(same));
        Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BAnuluj->click(); });
        window.BKsieguj->click();
    });

    // No rates for the month: nothing is compared with the rates of another month.
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_DATA = '1990-01-10', RACHUNEK_E = 0, RACHUNEK_RP "
                             "= 0, RACHUNEK_RU = 0, RACHUNEK_C = 0, RACHUNEK_W = 0, RACHUNEK_Z = 0 where ID = :id"),
              {{QStringLiteral("id"), same}});
    Ui->QueueAnswer(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 1990."), IDOK);
    Month(1990, 1);
    list = OpenBills();
    ASSERT_NE(list, nullptr);
    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        ASSERT_TRUE(window.DBGrid->LocateKey(same));
        Ui->QueueAnswer(QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"), IDOK);
        window.BKsieguj->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);
}

// "Księguj &wszystkie" gathers the bills as the items of one internal document posted as one
// entry: the bills are marked, and their history written, only with the document and its entry.
// A month already posted asks which bills; the bills held by another workstation are not taken.
TEST_F(ContractPostingTest, AllBillsArePostedAsOneInternalDocumentAndMarkedOnlyWithItsEntry)
{
    Monitor(121);
    const int kowalski = Employee(QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    const int first = Bill({QStringLiteral("R 1/2025"), QStringLiteral("2025-03-10"), 1000.00, 50.00, 137.10});
    const int second = Bill({QStringLiteral("R 2/2025"), QStringLiteral("2025-03-12"), 500.00, 0, 68.55, 0, 0,
                             Contract(kowalski, QStringLiteral("U 2/2025"))});
    Bill({QStringLiteral("R 3/2025"), QStringLiteral("2025-04-01")}); // April: not this month's
    Booking(2, kBillsEvent);
    TFRachunekUZB* list = OpenBills();
    ASSERT_NE(list, nullptr);
    const auto document = [&](bool saveEntry, const QString& number) {
        Ui->QueueForm<TFDowodWewnetrzny>([this, saveEntry, number](TFDowodWewnetrzny& form) {
            EXPECT_EQ(form.EOpis1->text(), QStringLiteral("Rachunki do umów cywilnoprawnych, miesiąc: marzec 2025"));
            // Posting kind 2: 1 050,00 - 137,10 and 500,00 - 68,55.
            EXPECT_DOUBLE_EQ(form.EKwota->Value(), 912.90 + 431.45);
            EXPECT_TRUE(form.cbZaksieguj->isChecked());
            form.ENumer->setText(number);
            Ui->QueueForm<TFZapisKPVat>([saveEntry](TFZapisKPVat& entry) {
                EXPECT_DOUBLE_EQ(entry.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), 1344.35);
                (saveEntry ? entry.BOK : entry.BAnuluj)->click();
            });
            form.BOK->click();
        });
    };
    // The document saved without its entry: no bill posted, no history.
    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        document(false, QStringLiteral("DW 1"));
        window.BKsiegujWszystkie->click();
    });
    EXPECT_EQ(Posted(first) + Posted(second), 0);
    EXPECT_TRUE(History().isEmpty());

    // Another workstation posts a bill of the month: nothing is taken.
    Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, ZYWY) values "
                             "('KP_POZYCJA_LISTY_PLAC', :id, 'obcy', 'inny-komputer', 4242, :zywy)"),
              {{QStringLiteral("id"), QString::number(second)},
               {QStringLiteral("zywy"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        Ui->QueueAnswer(QStringLiteral("Rachunki tego miesiąca są właśnie księgowane na innym stanowisku."), IDOK);
        window.BKsiegujWszystkie->click();
    });
    Db().Exec(QStringLiteral("delete from KP_BLOKADA_REKORDU where WLASCICIEL = 'obcy'"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where NUMER is not null")).toInt(), 1);

    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        document(true, QStringLiteral("DW 2"));
        window.BKsiegujWszystkie->click();
        EXPECT_EQ(GridColumnTexts(window.DBGrid, QStringLiteral("Zaksięgowany")),
                  (QStringList{QStringLiteral("\u2713"), QStringLiteral("\u2713")}));
    });
    EXPECT_EQ(Posted(first) + Posted(second), 2);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = 'DW 2'")).toInt(), 1);
    QStringList items;
    for (auto r = Db().Query(QStringLiteral("select I.Tekst, I.Kwota from KP_POZYCJA_DOWODU_WEWNETRZNEGO I join "
                                            "KP_DOWOD_WEWNETRZNY D on D.ID = I.ID_DOWODU_WEWNETRZNEGO where D.NUMER = 'DW 2' "
                                            "order by I.ID"));
         r && !r->AtEnd(); r->Next())
        items << r->Value(0).toString() + u'|' + QString::number(r->Value(1).toDouble(), 'f', 2);
    EXPECT_EQ(items, (QStringList{QStringLiteral("R 1/2025; Nowak Ewa|912.90"), QStringLiteral("R 2/2025; Kowalski Jan|431.45")}));
    EXPECT_EQ(History(), (QStringList{QStringLiteral("P:Nowak Ewa U:U 1/2025 R:R 1/2025; Nowak Ewa"),
                                      QStringLiteral("P:Kowalski Jan U:U 2/2025 R:R 2/2025; Kowalski Jan")}));

    // All posted: the dialog offers three buttons; "&Anuluj" writes nothing, "Już za&księgowane"
    // takes the posted bills again.
    const auto decision = [&](QPushButton* TFInformacja::*button) {
        Ui->QueueForm<TFInformacja>([button](TFInformacja& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Decyzja"));
            EXPECT_EQ(dialog.Label2->text(),
                      QStringLiteral("Ilość rachunków zaksięgowanych w bieżącym miesiącu : 2.\r\nIlość rachunków "
                                     "niezaksięgowanych w bieżącym miesiącu : 0.\r\nW tej sytuacji zaksięguj : "));
            EXPECT_EQ(dialog.B1->text(), QStringLiteral("&Anuluj"));
            EXPECT_EQ(dialog.B2->text(), QStringLiteral("&Wszystkie"));
            EXPECT_TRUE(dialog.P3->isHidden());
            EXPECT_EQ(dialog.B4->text(), QStringLiteral("Już za&księgowane"));
            (dialog.*button)->click();
        });
    };
    Posting(list, [&](TFRachunkiKsiegowanie& window) {
        decision(&TFInformacja::B1);
        window.BKsiegujWszystkie->click();
        decision(&TFInformacja::B4);
        document(true, QStringLiteral("DW 3"));
        window.BKsiegujWszystkie->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 2);
    EXPECT_FALSE(Db().InTransaction());
}

// "&Przelewy": the bills paying the personal account, each paid once by a transfer titled after
// the bill and its equivalent; written at once or confirmed in the financial-document form; a
// bill of other rates stops the whole run.
TEST_F(ContractPostingTest, TransfersPayEachBillOfTheMonthOnceTitledWithItsEquivalent)
{
    const int withEquivalent = Bill({QStringLiteral("R 1/2025"), QStringLiteral("2025-03-10"), 1000, 150.00, 137.10, 800.00});
    Bill({QStringLiteral("R 2/2025"), QStringLiteral("2025-03-11"), 1000, 0, 137.10, 0});
    const int plain = Bill({QStringLiteral("R 3/2025"), QStringLiteral("2025-03-12"), 600, 0, 82.26, 500.00});
    // The company's account the transfers go from, read on entering the company.
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, LK, NUMER_RACHUNKU, NRB, RODZAJ_RACHUNKU) "
                             "values (9501, :f, '10', '105000997603123456789123', 1, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 9501 where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    EnterCompany(Current.Company);
    // Nowak's account, which a transfer confirmed in the form goes to.
    Db().Exec(QStringLiteral("insert into RACHUNEK_PRACOWNIKA (ID_RACHUNKU, ID_PRACOWNIKA, LK, NUMER_RACHUNKU, NRB) values "
                             "(:id, :id, '61', '109010140000071219812874', 1)"),
              {{QStringLiteral("id"), m_nowak}});
    Db().Exec(QStringLiteral("update PRACOWNIK set ID_RACHUNKU = :id where ID_PRACOWNIKA = :id"),
              {{QStringLiteral("id"), m_nowak}});
    TFRachunekUZB* list = OpenBills();
    ASSERT_NE(list, nullptr);
    const auto documents = [&] {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select Tytulem, Kwota, Pozostalo, PozostaloPr, ID_TYPU, Typ_Platnika, "
                                                "ID_Platnika from KP_DOKUMENT_FINANSOWY where Ukryty = 0 order by "
                                                "ID_Dokumentu_Finansowego"));
             r && !r->AtEnd(); r->Next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(r->Value(0).toString(), QString::number(r->Value(1).toDouble(), 'f', 2),
                             QString::number(r->Value(2).toDouble(), 'f', 2), r->Value(3).toString(), r->Value(4).toString(),
                             r->Value(5).toString(), r->Value(6).toString());
        return rows;
    };
    const QString nowak = QString::number(m_nowak);
    Transfers(list, [&](TFRachunkiPrzelewy& window) {
        EXPECT_EQ(GridColumnTexts(window.DBGrid, QStringLiteral("Numer")),
                  (QStringList{QStringLiteral("R 1/2025"), QStringLiteral("R 3/2025")}));
        EXPECT_TRUE(window.BZatwierdzaj->isChecked());
        window.BZatwierdzaj->setChecked(false);
        Ui->QueueAnswer(QStringLiteral("Przelewy zostały utworzone"), IDOK);
        window.BGenerujWszystkie->click();
        EXPECT_EQ(documents(),
                  (QStringList{QStringLiteral("Przelew do rachunku nr R 1/2025 - w tym ekwiwalent (150,00 zł)|800.00|800.00|"
                                              "100|1|P|") + nowak,
                               QStringLiteral("Przelew do rachunku nr R 3/2025|500.00|500.00|100|1|P|") + nowak}));
        Ui->QueueAnswer(QStringLiteral("Brak rachunków do których nie wygenerowano przelewów"), IDOK);
        window.BGenerujWszystkie->click();

        // Once more for one bill, only after the question, confirmed in the form.
        ASSERT_TRUE(window.DBGrid->LocateKey(plain));
        Ui->QueueAnswer(QStringLiteral("Dla tego rachunku został już utworzony przelew.\nCzy chcesz utworzyć następny?"),
                        IDNO);
        window.BGeneruj->click();
        EXPECT_EQ(documents().size(), 2);
        window.BZatwierdzaj->setChecked(true);
        ASSERT_TRUE(window.DBGrid->LocateKey(plain));
        Ui->QueueAnswer(QStringLiteral("Dla tego rachunku został już utworzony przelew."), IDYES);
        Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
            EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Przelew do rachunku nr R 3/2025"));
            EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 500.00);
            form.BOK->click();
        });
        window.BGeneruj->click();
    });
    EXPECT_EQ(documents().size(), 3);
    EXPECT_EQ(Value(QStringLiteral("select ID_DOKUMENTU_FINANSOWEGO from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                    {{QStringLiteral("id"), plain}})
                  .toInt(),
              Value(QStringLiteral("select max(ID_Dokumentu_Finansowego) from KP_DOKUMENT_FINANSOWY")).toInt());
    EXPECT_EQ(Value(QStringLiteral("select PRZELEW from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                    {{QStringLiteral("id"), withEquivalent}})
                  .toInt(),
              1);

    // An unpaid bill of other rates stops every transfer of "Generuj &wszystkie".
    Bill({QStringLiteral("R 4/2025"), QStringLiteral("2025-03-13"), 600, 0, 82.26, 500.00, 0.01});
    Bill({QStringLiteral("R 5/2025"), QStringLiteral("2025-03-14"), 600, 0, 82.26, 500.00});
    Transfers(list, [&](TFRachunkiPrzelewy& window) {
        window.BZatwierdzaj->setChecked(false);
        Ui->QueueAnswer(QStringLiteral("Rachunki o numerach :\nR 4/2025\nzostały utworzone dla innych stawek niż "
                                       "obowiązujące obecnie.\nNależy je poprawić przed utworzeniem przelewów."),
                        IDOK);
        window.BGenerujWszystkie->click();
    });
    EXPECT_EQ(documents().size(), 3);
}

// The bills list: posting needs the ledger and its right, the PPK printout a second right;
// "Umowę" shows the bill's contract alone; the summary prints exactly the rows the list keeps,
// by contractor and date.
TEST_F(ContractPostingTest, TheBillsListPrintsItsRowsShowsTheContractAndChecksItsRights)
{
    const int kowalski = Employee(QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    const int other = Contract(kowalski, QStringLiteral("U 2/2025"));
    Bill({QStringLiteral("R 1/2025"), QStringLiteral("2025-03-10")});
    Bill({QStringLiteral("R 2/2025"), QStringLiteral("2025-02-10"), 2000.00, 0, 274.20, 0, 0, other});
    Bill({QStringLiteral("R 9/2024"), QStringLiteral("2024-12-10"), 3333.00});
    TFRachunekUZB* list = OpenBills();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Przegląd rachunków umów zlecenia i o dzieło"));
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_TRUE(list->BDel->isHidden());

    // The current year: the bills of 2025, by contractor and date in the summary.
    list->BRokFiltruj->click();
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nr rach.")).size(), 2);
    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral("Zestawienie rachunków w bieżącym filtrze"));
    const QString pdf = QueueStandardPdf(*Ui, TempPath(), QStringLiteral("zestawienie"));
    list->BDrukuj->click();
    EXPECT_EQ(*shown, (QStringList{QStringLiteral("Wydruki rachunków umów i zleceń"), QStringLiteral("Rachunek"),
                                   QStringLiteral("Zestawienie rachunków w bieżącym filtrze"),
                                   QStringLiteral("Składki PPK w bieżącym filtrze")}));
    const PdfText text = PdfText::Read(pdf);
    ASSERT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    EXPECT_TRUE(all.contains(QStringLiteral("Zestawienie rachunków"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("R 9/2024"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("3 333,00"))) << all.toStdString();
    ASSERT_TRUE(all.contains(QStringLiteral("R 2/2025")) && all.contains(QStringLiteral("R 1/2025"))) << all.toStdString();
    EXPECT_LT(all.indexOf(QStringLiteral("R 2/2025")), all.indexOf(QStringLiteral("R 1/2025")));

    // "&Podgląd": the bill in its form, to read only.
    const int bill = Value(QStringLiteral("select ID from KP_POZYCJA_LISTY_PLAC where RACHUNEK_NUMER = 'R 2/2025'")).toInt();
    ASSERT_TRUE(list->DBGrid->LocateKey(bill));
    Ui->QueueForm<TFRachunekUmowy>([](TFRachunekUmowy& form) {
        EXPECT_EQ(form.ERachunek_Numer->text(), QStringLiteral("R 2/2025"));
        EXPECT_TRUE(form.BOK->isHidden());
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_FALSE(PodgladRachunku());

    // "Umowę": the contracts list with the bill's contract alone.
    ASSERT_TRUE(list->DBGrid->LocateKey(bill));
    list->mBlank1->trigger();
    auto* contracts = OpenedList<TFUmowaB>(TFUmowaB::Kind);
    ASSERT_NE(contracts, nullptr);
    EXPECT_EQ(GridColumnTexts(contracts->DBGrid, QStringLiteral("Numer")), QStringList{QStringLiteral("U 2/2025")});

    // Rights: posting, transfers, and the PPK printout's second right.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.Plac.UmZlec.Ksieg"), QStringLiteral("KP.Fm.Op.Plac.UmZlec.GenPrzel"),
                                  QStringLiteral("KP.Rap.Plac.Paski")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        list->BKsieguj->click();
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        list->Button2->click();
        QueuePrintoutChoice(*Ui, QStringLiteral("Składki PPK w bieżącym filtrze"));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        list->BDrukuj->click();
    }

    // A company keeping the flat-rate register posts no bills.
    LeaveContext();
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    TFRachunekUZB* flatList = OpenBills();
    ASSERT_NE(flatList, nullptr);
    EXPECT_FALSE(flatList->BKsieguj->isEnabled());
    EXPECT_TRUE(flatList->Button2->isEnabled());
}

} // namespace

namespace {

// The funds the bills list shows are worked out from the bill: on the pension base of an insured
// bill at the rates of its date, the Labour Fund only from the minimum pay, neither with its box
// "Brak"; the tax and the amount to pay are the bill's own.
TEST_F(ContractPostingTest, TheBillsListWorksOutTheFundsOfEachBillByItsDatesRates)
{
    const double minimum = m_rates.Wynagrodzenie_Minimalne;
    ASSERT_GT(minimum, 0);
    const auto round2 = [](double v) { return std::round(v * 100) / 100; };
    struct Case
    {
        const char* what;
        double base;
        double pension;
        int noFP;
        int noFGSP;
        double fp;
        double fgsp;
    };
    const Case cases[] = {
        {"insured at the minimum pay", minimum, 100, 0, 0, round2(minimum * m_rates.FP / 100),
         round2(minimum * m_rates.FGSP / 100)},
        {"below the minimum pay", minimum - 0.01, 100, 0, 0, 0, round2((minimum - 0.01) * m_rates.FGSP / 100)},
        {"Labour Fund ticked off", minimum, 100, 1, 0, 0, round2(minimum * m_rates.FGSP / 100)},
        {"both ticked off", minimum, 100, 1, 1, 0, 0},
        {"not insured", minimum, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int bill = Bill({QStringLiteral("F ") + QLatin1String(c.what)});
        Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set PUER = :b, SEP = :s, BRAK_FP = :f, BRAK_FGSP = :g, "
                                 "ZALICZKA_NA_PODATEK = 85, NALEZNOSC = 722.53 where ID = :id"),
                  {{QStringLiteral("b"), c.base},
                   {QStringLiteral("s"), c.pension},
                   {QStringLiteral("f"), c.noFP},
                   {QStringLiteral("g"), c.noFGSP},
                   {QStringLiteral("id"), bill}});
        const auto row = Db().Query(QStringLiteral("select KWOTA_FP, KWOTA_FGSP, PODATEK, DO_WYPLATY, PODSTAWA_FP_FGSP from "
                                                   "KP_V_RACHUNKI_UMOWY_ZT where id = :id"),
                                    {{QStringLiteral("id"), bill}});
        ASSERT_TRUE(row && !row->AtEnd());
        EXPECT_DOUBLE_EQ(row->Value(0).toDouble(), c.fp);
        EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), c.fgsp);
        EXPECT_DOUBLE_EQ(row->Value(2).toDouble(), 85);
        EXPECT_DOUBLE_EQ(row->Value(3).toDouble(), 722.53);
        EXPECT_DOUBLE_EQ(row->Value(4).toDouble(), c.pension > 0 ? c.base : 0);
    }
}

} // namespace
