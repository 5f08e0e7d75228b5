// "Rozlicz" of the ledger list as a clerk uses it: the marked entries are checked, the amount is
// confirmed in "Rozliczanie dokumentów" / "Kompensacja dokumentów", and the financial document
// form opens with the transfer that pays them; an entry kept out of settlement goes through
// "Rozliczanie dokumentu" first.
#include <QDateEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/core/EditForms.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "platform/tools/ListaParametrow.h"
#include "database/procedures/Settlements.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/Finance.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/finance/RozliczenieZapisu.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/ScriptedUi.h"

namespace settle_marked {

constexpr int kContractor = 701;
constexpr int kOtherContractor = 702;
constexpr int kAccount = 801;
const QString kAsked = QStringLiteral("Rozliczono zaznaczone dokumenty, czy zlikwidować zaznaczenie?");
const QString kNotSubject = QStringLiteral("Ten dokument nie podlega rozliczaniu. Czy na pewno chcesz go rozliczyć?");

class SettleMarkedTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        LedgerBrowserFixture::SetUp();
        RegisterFinance();
        RegisterContractors();
        RegisterCurrencies();
        RegisterBankAccounts();
        RegisterAddresses();
        for (const int id : {kContractor, kOtherContractor})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL) values "
                                     "(:id, :firma, :nazwa, 'Hurtownia', '1234563218')"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), Current.Company},
                       {QStringLiteral("nazwa"), QStringLiteral("Hurt %1").arg(id)}});
        Db().Exec(QStringLiteral("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU, LK, NRB) "
                                 "values (:id, :k, '109010140000071219812874', '61', 1)"),
                  {{QStringLiteral("id"), kAccount}, {QStringLiteral("k"), kContractor}});
        // The company's default account, which a transfer is paid from.
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK, NRB, "
                                 "RODZAJ_RACHUNKU) values (802, :firma, '114020040000300201355387', '27', 1, 1)"),
                  {{QStringLiteral("firma"), Current.Company}});
        Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 802 where ID_FIRMY = :firma"),
                  {{QStringLiteral("firma"), Current.Company}});
        EnterCompany(Current.Company);
        Today = QDate::currentDate();
        Month(Today.year(), Today.month());
    }

    struct Spec
    {
        int id;
        QString number;
        double value;
        int direction = 2;
        bool correction = false;
        QString currency = QStringLiteral("PLN");
        int contractor = kContractor;
        int daysBefore = 0; // issued that many days before today
    };
    // An open entry of the contractor as the entry form saves it, its remaining amount computed.
    void Entry(const Spec& s)
    {
        const QDate date = Today.addDays(-s.daysBefore);
        EntryBuilder::Main(s.id, Current.Company, date)
            .Set(QStringLiteral("NR_DOKUMENTU"), s.number)
            .Set(QStringLiteral("Wartosc"), s.currency == QLatin1String("PLN") ? s.value : s.value * 4)
            .Set(QStringLiteral("WARTOSC_WAL"), s.value)
            .Set(QStringLiteral("KWOTA_ZAPISU"), s.value)
            .Set(QStringLiteral("KIERUNEK"), s.direction)
            .Set(QStringLiteral("KOLUMNA"), s.direction == 2 ? 10 : 7)
            .Set(QStringLiteral("KOREKTA"), s.correction ? 1 : 0)
            .Set(QStringLiteral("SYM_WALUTY"), s.currency)
            .Set(QStringLiteral("ID_KONTRAHENTA"), s.contractor)
            .Set(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"))
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Hurt %1").arg(s.contractor))
            .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), date.toString(Qt::ISODate))
            .Write(Db());
        dormo::database::RecomputeEntries(Db(), {s.id});
    }
    void Sql(const QString& statement) { Db().Exec(statement); }
    // No entries, documents or settlements: each case starts from nothing.
    void Clear()
    {
        for (const char* table : {"KP_ROZRACHUNEK", "KP_DOKUMENT_FINANSOWY", "KP_ZAPIS"})
            Sql(QStringLiteral("delete from ") + QLatin1String(table));
    }
    // Paid in full by a document of its own.
    void Paid(int entry) { dormo::database::SettleEntryAtOnce(Db(), entry); }
    double Remaining(int entry)
    {
        return Db().Scalar(QStringLiteral("select Pozostalo from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), entry}})
            .toDouble();
    }
    int Documents()
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where coalesce(Ukryty, 0) = 0")).toInt();
    }
    // The rows the open document form made, as "entry:amount".
    static QStringList RowsOf(TFDokumentFinansowy& form)
    {
        QStringList rows;
        for (auto r = form.Connection()->Query(QStringLiteral("select ID_ZAPISU, KWOTA from KP_ROZRACHUNEK where "
                                                              "ID_DOKUMENTU_FINANSOWEGO = :id order by ID_ZAPISU"),
                                               {{QStringLiteral("id"), form.GetObjectID()}});
             r && !r->AtEnd(); r->Next())
            rows << QStringLiteral("%1:%2").arg(r->Value(0).toInt()).arg(r->Value(1).toDouble(), 0, 'f', 2);
        return rows;
    }
    // "Rozlicz" on the ledger list with the entries marked.
    TFZapisKPVatB* Settle(const QList<int>& marked)
    {
        if (!Ledger) Ledger = OpenLedger();
        EXPECT_NE(Ledger, nullptr);
        if (!Ledger) return nullptr;
        Ledger->RefreshGrid();
        QStringList keys;
        for (const int id : marked)
            keys << QString::number(id);
        Ledger->DBGrid->SetMarkedKeys(keys);
        Ledger->BRozlicz->click();
        return Ledger;
    }
    // The confirmed amount, as typed into "Kwota rozliczana".
    static void Confirm(TFRozlicz& dialog, double amount)
    {
        dialog.ERozlicz->SetValue(amount);
        dialog.BOK->click();
    }

    QDate Today;
    TFZapisKPVatB* Ledger = nullptr;
};

// Every refusal, in the order the checks ask them; a refusal adds no document.
TEST_F(SettleMarkedTest, RefusalsComeInTheirOrderAndAddNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        QList<int> marked;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"a receipt an invoice was issued for",
         [&] {
             Entry({1, QStringLiteral("PAR 1"), 100});
             Entry({2, QStringLiteral("FV 1"), 100});
             Sql(QStringLiteral("update KP_ZAPIS set ID_FV_DO_PAR = 1 where ID = 2"));
             Entry({3, QStringLiteral("FV 3"), 100, 1, false, QStringLiteral("EUR")});
         },
         {1, 3},
         QStringLiteral("Wśród wybranych dokumentów znajdują się takie, których nie można rozliczać.")},
        {"nothing marked", [&] { Entry({1, QStringLiteral("FV 1"), 100}); }, {},
         QStringLiteral("Lista dokumentów do rozliczenia jest pusta")},
        {"two currencies", [&] {
             Entry({1, QStringLiteral("FV 1"), 100});
             Entry({2, QStringLiteral("FV 2"), 100, 2, false, QStringLiteral("EUR")});
         },
         {1, 2}, QStringLiteral("Wybrano dokumenty dotyczące więcej niż jednej waluty")},
        {"two currencies, the foreign one paid", [&] {
             Entry({1, QStringLiteral("FV 1"), 100});
             Entry({2, QStringLiteral("FV 2"), 100, 2, false, QStringLiteral("EUR")});
             Paid(2);
         },
         {1, 2}, QStringLiteral("Wybrano dokumenty dotyczące więcej niż jednej waluty")},
        {"every entry paid", [&] {
             Entry({1, QStringLiteral("FV 1"), 100});
             Entry({2, QStringLiteral("FV 2"), 100});
             Paid(1);
             Paid(2);
         },
         {1, 2}, QStringLiteral("Zaznaczone zapisy są już rozliczone")},
        {"one of two kept out of settlement", [&] {
             Entry({1, QStringLiteral("FV 1"), 100});
             Entry({2, QStringLiteral("FV 2"), 100});
             Sql(QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = 2"));
         },
         {1, 2}, QStringLiteral("Przynajmniej jeden z wybranych dokumentów nie podlega rozliczaniu")},
        {"two contractors", [&] {
             Entry({1, QStringLiteral("FV 1"), 100});
             Entry({2, QStringLiteral("FV 2"), 100, 2, false, QStringLiteral("PLN"), kOtherContractor});
         },
         {1, 2}, QStringLiteral("Wybrano dokumenty dotyczące więcej niż jednego kontrahenta")},
        {"a contractor and an employee", [&] {
             Entry({1, QStringLiteral("FV 1"), 100});
             Entry({2, QStringLiteral("FV 2"), 100});
             Sql(QStringLiteral("update KP_ZAPIS set Typ_Kontrahenta = 'P', ID_KONTRAHENTA = 701 where ID = 2"));
         },
         {1, 2}, QStringLiteral("Wybrano dokumenty dotyczące więcej niż jednego kontrahenta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        c.prepare();
        const int before = Documents();
        Ui->ExpectMessage(c.refusal);
        Settle(c.marked);
        EXPECT_EQ(Documents(), before);
        EXPECT_TRUE(findocs::TransferRequest::PrzelewZapisyDoRozliczenia.isEmpty());
        EXPECT_EQ(Dormos::TRozliczanieZaznaczonych::WalutaRozliczenia, QString());
    }

    // An entry kept out of settlement that had been paid before: made subject again, it is found
    // paid.
    Clear();
    Entry({1, QStringLiteral("FV 1"), 100, 2, false, QStringLiteral("PLN"), kContractor, 5});
    Paid(1);
    Sql(QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = 1"));
    dormo::database::RecomputeEntries(Db(), {1});
    Ui->QueueAnswer(kNotSubject, IDYES);
    Ui->QueueForm<TFRozliczenieZapisu>([](TFRozliczenieZapisu& form) { form.BOK->click(); });
    Ui->ExpectMessage(QStringLiteral("Ten dokument jest już rozliczony"));
    Settle({1});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select nie_rozliczaj from KP_ZAPIS where ID = 1")).toInt(), 0);
}

// The main road: two cost invoices of one contractor paid by one outgoing transfer; the amount
// is checked first; a cancelled form leaves both open.
TEST_F(SettleMarkedTest, TwoInvoicesArePaidByOneTransferOfTheirSum)
{
    Entry({11, QStringLiteral("FV/1"), 1230});
    Entry({12, QStringLiteral("FV/2"), 615});

    const auto dialog = [](TFRozlicz& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rozliczanie dokumentów"));
        EXPECT_EQ(d.BOK->text(), QStringLiteral("Rozlicz"));
        EXPECT_EQ(d.lbKwotaRozliczenia->text(), QStringLiteral("Kwota rozliczana"));
        EXPECT_EQ(d.lbPozostaloDoRozliczenia->text(), QStringLiteral("Pozostało do rozliczenia"));
        EXPECT_EQ(d.EIlosc->Value(), 2.0);
        EXPECT_EQ(d.EPozostalo->Value(), 1845.0);
        EXPECT_EQ(d.ERozlicz->Value(), 1845.0);
        EXPECT_EQ(d.LName->text(), QStringLiteral("Hurt 701"));
        QStringList titles;
        for (const TWFColumn& c : d.DBGrid->Columns())
            titles << c.Title;
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Nr dokumentu"), QStringLiteral("Data wyst."),
                                       QStringLiteral(" Wartość "), QStringLiteral(" Do rozliczenia ")}));
    };
    // Too much, then nothing: each refused and the dialog stays; then the sum.
    Ui->QueueForm<TFRozlicz>([&](TFRozlicz& d) {
        dialog(d);
        Ui->ExpectMessage(QStringLiteral("Kwota rozliczana jest większa od sumy wartości dokumentów."));
        Confirm(d, 2000);
    });
    Ui->QueueForm<TFRozlicz>([&](TFRozlicz& d) {
        Ui->ExpectMessage(QStringLiteral("Nieprawidłowa wartość rozliczenia"));
        Confirm(d, 0);
    });
    Ui->QueueForm<TFRozlicz>([&](TFRozlicz& d) { Confirm(d, 1845); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.Typ(), 1);
        EXPECT_EQ(form.ETypOperacji->currentText(), findocs::TypeText(1));
        EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 1845.0);
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Rozliczenie dokumentów : FV/1, FV/2"));
        EXPECT_EQ(form.Odbiorca()->ID, kContractor);
        // Two invoices make no split-payment offer.
        EXPECT_TRUE(form.pnVAT_PP->isHidden());
        EXPECT_EQ(RowsOf(form), (QStringList{QStringLiteral("11:1230.00"), QStringLiteral("12:615.00")}));
        form.BAnuluj->click();
    });
    Settle({11, 12});
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Remaining(11), 1230.0);
    EXPECT_EQ(Remaining(12), 615.0);
    EXPECT_TRUE(findocs::TransferRequest::PrzelewZapisyDoRozliczenia.isEmpty());

    // Cancelling the amount dialog adds nothing either.
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BAnuluj->click(); });
    Settle({11, 12});
    EXPECT_EQ(Documents(), 0);

    // Saved, the transfer pays both; the marks go when the user says so.
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BOK->click(); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        form.Odbiorca()->SetIDRachunku(kAccount);
        form.BOK->click();
    });
    Ui->QueueAnswer(kAsked, IDYES);
    TFZapisKPVatB* list = Settle({11, 12});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Documents(), 1);
    EXPECT_EQ(Remaining(11), 0.0);
    EXPECT_EQ(Remaining(12), 0.0);
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Tytulem from KP_DOKUMENT_FINANSOWY where coalesce(Ukryty, 0) = 0"))
                  .toString(),
              QStringLiteral("Rozliczenie dokumentów : FV/1, FV/2"));

    // Without the right the command refuses before anything is checked.
    Sql(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where KOD = 'KP.Fm.Op.KPiR.RozlDok'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    Settle({11});
    // A right stored in another case is the same right.
    Sql(QStringLiteral("update KP_DOSTEP set KOD = 'kp.fm.op.kpir.rozldok' where KOD = 'off:KP.Fm.Op.KPiR.RozlDok'"));
    Ui->ExpectMessage(QStringLiteral("Zaznaczone zapisy są już rozliczone"));
    Settle({11});
}

// What the marked entries make of the transfer: its type and title.
TEST_F(SettleMarkedTest, TheTransferTakesItsTypeAndTitleFromTheEntries)
{
    struct Case
    {
        const char* name;
        QList<Spec> entries;
        QList<int> marked;
        double left;  // shown and proposed
        int count;    // "Ilość dokumentów"
        int type;
        QString title;
        QStringList rows;
    };
    const QString n36 = QStringLiteral("A").repeated(36);
    const QString n37 = QStringLiteral("B").repeated(37);
    const QString n36b = QStringLiteral("C").repeated(36);
    const std::vector<Case> cases = {
        {"a revenue correction gives money back", {{1, QStringLiteral("KOR/1"), -100, 1, true}}, {1}, -100, 1, 1,
         QStringLiteral("Rozliczenie dokumentu : KOR/1"), {QStringLiteral("1:-100.00")}},
        {"a sale is paid in", {{1, QStringLiteral("FS/1"), 300, 1}}, {1}, 300, 1, 101,
         QStringLiteral("Rozliczenie dokumentu : FS/1"), {QStringLiteral("1:300.00")}},
        {"an entry with its VAT position settles once",
         {{1, QStringLiteral("FV/9"), 500}, {2, QStringLiteral("FV/9"), 100}}, {1, 2}, 500, 1, 1,
         QStringLiteral("Rozliczenie dokumentu : FV/9"), {QStringLiteral("1:500.00")}},
        {"numbers of 74 characters", {{1, n36, 10}, {2, n36b, 10}}, {1, 2}, 20, 2, 1,
         QStringLiteral("Rozliczenie dokumentów : ") + n36 + QStringLiteral(", ") + n36b,
         {QStringLiteral("1:10.00"), QStringLiteral("2:10.00")}},
        {"numbers of 75 characters", {{1, n37, 10}, {2, n36b, 10}}, {1, 2}, 20, 2, 1,
         QStringLiteral("Zbiorcze rozliczenie dokumentów"), {QStringLiteral("1:10.00"), QStringLiteral("2:10.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        for (const Spec& s : c.entries)
            Entry(s);
        if (c.entries.size() == 2 && c.entries[0].number == c.entries[1].number) {
            Sql(QStringLiteral("update KP_ZAPIS set IDDokumentuNadrzednego = 1 where ID = 2"));
            dormo::database::RecomputeEntries(Db(), {2});
        }
        Ui->QueueForm<TFRozlicz>([&](TFRozlicz& d) {
            EXPECT_EQ(d.EIlosc->Value(), c.count);
            EXPECT_EQ(d.EPozostalo->Value(), c.left);
            EXPECT_EQ(d.ERozlicz->Value(), c.left);
            d.BOK->click();
        });
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            EXPECT_EQ(form.Typ(), c.type);
            EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), std::abs(c.left));
            EXPECT_EQ(form.ETytulem->text(), c.title);
            EXPECT_EQ(RowsOf(form), c.rows);
            form.BAnuluj->click();
        });
        Settle(c.marked);
    }
}

// Costs and revenues of one contractor, and an invoice with its correction, are compensated; a
// compensation takes any amount.
TEST_F(SettleMarkedTest, OppositeEntriesOfOneContractorAreCompensated)
{
    struct Case
    {
        const char* name;
        QList<Spec> entries;
        int count;
        double left;
        double proposed;
        QString title;
    };
    const std::vector<Case> cases = {
        {"a cost and a revenue", {{1, QStringLiteral("FZ/1"), 1000}, {2, QStringLiteral("FS/1"), 600, 1}}, 2, 600, 600,
         QStringLiteral("Kompensata dokumentów : FZ/1, FS/1")},
        {"an invoice and its correction",
         {{1, QStringLiteral("FZ/1"), 1000}, {2, QStringLiteral("KOR/1"), -200, 2, true}}, 2, 800, 200,
         QStringLiteral("Kompensata dokumentów : FZ/1, KOR/1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        for (const Spec& s : c.entries)
            Entry(s);
        Ui->QueueForm<TFRozlicz>([&](TFRozlicz& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Kompensacja dokumentów"));
            EXPECT_EQ(d.lbKwotaRozliczenia->text(), QStringLiteral("Kwota kompensaty"));
            EXPECT_EQ(d.lbPozostaloDoRozliczenia->text(), QStringLiteral("Pozostało do skompensowania"));
            EXPECT_EQ(d.EIlosc->Value(), c.count);
            EXPECT_EQ(d.EPozostalo->Value(), c.left);
            EXPECT_EQ(d.ERozlicz->Value(), c.proposed);
            // More than is left is no refusal in a compensation.
            Confirm(d, c.left + 5000);
        });
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            EXPECT_EQ(form.Typ(), 5);
            EXPECT_EQ(form.ETytulem->text(), c.title);
            EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), c.left + 5000);
            EXPECT_FALSE(RowsOf(form).isEmpty());
            form.BAnuluj->click();
        });
        Settle({1, 2});
    }
}

// An entry kept out of settlement: "Nie" leaves it; "Tak" opens "Rozliczanie dokumentu"; paid on
// its issue day it is settled at once, paid later a transfer follows; a foreign entry paid at once
// needs a rate.
TEST_F(SettleMarkedTest, AnEntryKeptOutOfSettlementIsSettledThroughItsOwnForm)
{
    const auto keptOut = [&](const Spec& s) {
        Entry(s);
        Sql(QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = %1").arg(s.id));
        dormo::database::RecomputeEntries(Db(), {s.id});
    };
    keptOut({1, QStringLiteral("FV/1"), 400});
    Ui->QueueAnswer(kNotSubject, IDNO);
    Settle({1});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select nie_rozliczaj from KP_ZAPIS where ID = 1")).toInt(), 1);

    // Issued today, paid today: settled at once.
    Ui->QueueAnswer(kNotSubject, IDYES);
    Ui->QueueForm<TFRozliczenieZapisu>([&](TFRozliczenieZapisu& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Rozliczanie dokumentu"));
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("FV/1"));
        EXPECT_EQ(form.EWartosc->Value(), 400.0);
        EXPECT_EQ(form.SymbolWalutyLabel->text(), QString());
        EXPECT_EQ(form.DataWystawieniaEdit->text(), Today.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_FALSE(form.Rozliczenie->NieRozliczanyCheckbox->isVisible());
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 0);
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Dokument został rozliczony jednorazową płatnością"));
    Settle({1});
    EXPECT_EQ(Remaining(1), 0.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select nie_rozliczaj from KP_ZAPIS where ID = 1")).toInt(), 0);
    EXPECT_EQ(Documents(), 1);

    // Issued ten days ago: it becomes subject to settlement and the transfer follows.
    keptOut({2, QStringLiteral("FV/2"), 250, 2, false, QStringLiteral("PLN"), kContractor, 10});
    Ui->QueueAnswer(kNotSubject, IDYES);
    Ui->QueueForm<TFRozliczenieZapisu>([&](TFRozliczenieZapisu& form) {
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 10);
        form.BOK->click();
    });
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) {
        EXPECT_EQ(d.ERozlicz->Value(), 250.0);
        d.BOK->click();
    });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(RowsOf(form), QStringList{QStringLiteral("2:250.00")});
        form.BAnuluj->click();
    });
    Settle({2});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select nie_rozliczaj from KP_ZAPIS where ID = 2")).toInt(), 0);
    EXPECT_EQ(Remaining(2), 250.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Data_Platnosci from KP_ZAPIS where ID = 2")).toString().left(10),
              Today.toString(Qt::ISODate));

    // In euro, paid at once without a rate: refused until the payment is three days later.
    keptOut({3, QStringLiteral("FE/3"), 100, 2, false, QStringLiteral("EUR")});
    Ui->QueueAnswer(kNotSubject, IDYES);
    Ui->QueueForm<TFRozliczenieZapisu>([&](TFRozliczenieZapisu& form) {
        EXPECT_EQ(form.SymbolWalutyLabel->text(), QStringLiteral("EUR"));
        form.Rozliczenie->Kurs->SetRate(0);
        Ui->ExpectMessage(QStringLiteral("Wartość kursu rozliczenia jest zerowa!"));
        form.BOK->click();
    });
    Ui->QueueForm<TFRozliczenieZapisu>([&](TFRozliczenieZapisu& form) {
        form.Rozliczenie->SetDaysToPay(3);
        form.BOK->click();
    });
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) {
        EXPECT_EQ(d.lbWalutaRozlicz->text(), QStringLiteral("EUR"));
        d.BAnuluj->click();
    });
    Settle({3});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select nie_rozliczaj from KP_ZAPIS where ID = 3")).toInt(), 0);
}

// One złoty invoice with VAT marked: its transfer offers split payment, with the VAT share of what
// it pays written into the title; the VAT part never exceeds the transfer.
TEST_F(SettleMarkedTest, OneInvoicePaidBySplitPaymentCarriesItsVatShare)
{
    Entry({21, QStringLiteral("FV/21"), 1230});
    Sql(QStringLiteral("update KP_ZAPIS set Bez_VAT = 0, WARTOSC_VAT = 230 where ID = 21"));
    const QString marker = QStringLiteral("w tym VAT PP: ");

    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { Confirm(d, 615); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_FALSE(form.pnVAT_PP->isHidden());
        EXPECT_EQ(form.lbVAT_PP->text(), QStringLiteral("w tym VAT PP"));
        EXPECT_EQ(form.sbVAT_PP->toolTip(), QStringLiteral("Informacja o VAT PP"));
        EXPECT_EQ(form.spVAT_PPCalosc->text(), QStringLiteral(" <= wstaw kwotę VAT PP proporcjonalnie"));
        EXPECT_TRUE(form.wfSprawdzMozliwoscObnizeniaVAT->isHidden());
        form.spVAT_PPCalosc->click();
        EXPECT_EQ(form.EVAT_PP->Value(), 115.0);
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Rozliczenie dokumentu : FV/21 w tym VAT PP: 115,00"));
        form.EVAT_PP->SetValue(100);
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Rozliczenie dokumentu : FV/21 w tym VAT PP: 100,00"));
        EXPECT_EQ(form.ETytulem->text().count(marker), 1);
        // Before split payment existed, and in another currency, there is no panel.
        form.EData->setDate(QDate(2018, 6, 30));
        EXPECT_TRUE(form.pnVAT_PP->isHidden());
        form.EData->setDate(QDate(2018, 7, 1));
        EXPECT_FALSE(form.pnVAT_PP->isHidden());
        Ui->QueueAnswer(QStringLiteral("Zgodnie z nowelizacją ustawy o VAT od 1 lipca 2018 roku"), IDOK);
        form.sbVAT_PP->click();
        EXPECT_EQ(Ui->Requests().last().mainInstruction,
                  QStringLiteral("VAT PP - podatek VAT płacony metodą podzielonej płatności"));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    Settle({21});

    // The whole invoice: 1 500.00 of VAT is cut to the transfer's 1 230.00, and the next OK saves.
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BOK->click(); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 1230.0);
        form.Odbiorca()->SetIDRachunku(kAccount);
        form.EVAT_PP->SetValue(1500);
        Ui->ExpectMessage(QStringLiteral("Wartość kwoty VAT PP nie może być większa niż kwota przelewu."));
        form.BOK->click();
    });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.EVAT_PP->Value(), 1230.0);
        EXPECT_TRUE(form.ETytulem->text().endsWith(QStringLiteral("w tym VAT PP: 1 230,00")));
        Ui->QueueAnswer(kAsked, IDNO);
        form.BOK->click();
    });
    Settle({21});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select VAT_PP from KP_DOKUMENT_FINANSOWY where coalesce(Ukryty, 0) = 0"))
                  .toDouble(),
              1230.0);
    EXPECT_EQ(Remaining(21), 0.0);
    EXPECT_FALSE(findocs::TransferRequest::PrzelewPodzielonaPlatnosc);

    // A euro invoice makes no offer.
    Entry({22, QStringLiteral("FE/22"), 100, 2, false, QStringLiteral("EUR")});
    Sql(QStringLiteral("update KP_ZAPIS set Bez_VAT = 0, WARTOSC_VAT = 23 where ID = 22"));
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BOK->click(); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_TRUE(form.pnVAT_PP->isHidden());
        form.BAnuluj->click();
    });
    Settle({22});
}

// "Rozlicz" of a VAT register's list, opened from the VAT menu: the marked purchases are paid by
// one transfer that knows it comes from the register, offering split payment for a single złoty
// invoice with VAT.
class VatRegisterSettleTest : public SettleMarkedTest
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        RegisterEntryForm();
        SettleMarkedTest::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SettleMarkedTest::TearDown();
    }
    // A purchase of the register with its VAT.
    void Purchase(const Spec& s, int registerId, double vat)
    {
        Entry(s);
        Db().Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :r, NR_ZAPISU_REJESTRU = :id, "
                                 "DATA_NALICZENIA_VAT = DATA_ZAPISU, Bez_VAT = 0, WARTOSC_VAT = :vat where ID = :id"),
                  {{QStringLiteral("r"), registerId}, {QStringLiteral("id"), s.id}, {QStringLiteral("vat"), vat}});
    }
    int Register(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name}})
            .toInt();
    }
    // "Rozlicz" of the register's list with the entries marked; the offer the document form got
    // is recorded when the form opens.
    void SettleInRegister(TFZapisRejestrB& list, const QList<int>& marked, bool byKey = false)
    {
        list.RefreshGrid();
        QStringList keys;
        for (const int id : marked)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
        if (byKey) {
            QKeyEvent ctrlR(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier);
            QCoreApplication::sendEvent(&list, &ctrlR);
        } else {
            list.BRozlicz->click();
        }
    }
    struct Offer
    {
        bool flag = false;
        double vat = 0;
        int entry = 0;
        bool operator==(const Offer&) const = default;
    };
    static Offer OfferNow()
    {
        using findocs::TransferRequest;
        return {TransferRequest::PrzelewPodzielonaPlatnosc, TransferRequest::PrzelewKwotaVAT,
                TransferRequest::PrzelewIDZapisuVAT};
    }
};

TEST_F(VatRegisterSettleTest, RozliczPaysTheMarkedPurchasesOfTheRegisterWithTheSplitPaymentOffer)
{
    const int purchases = Register(QStringLiteral("Zakupy"));
    ASSERT_GT(purchases, 0);
    Purchase({41, QStringLiteral("FZ/41"), 1230}, purchases, 230);
    Purchase({42, QStringLiteral("FZ/42"), 615}, purchases, 115);
    Purchase({43, QStringLiteral("FE/43"), 100, 2, false, QStringLiteral("EUR")}, purchases, 23);
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);

    // What the document form is offered for each selection; the forms are left by Anuluj.
    struct Case
    {
        const char* name;
        QList<int> marked;
        Offer offer;
    };
    const std::vector<Case> cases = {
        {"two invoices", {41, 42}, {}},
        {"one euro invoice", {43}, {}},
        {"one złoty invoice with VAT", {42}, {true, 115, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer seen{true, -1, -1};
        int fromRegister = 0;
        Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BOK->click(); });
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            seen = OfferNow();
            fromRegister = ListaParametrow.GetParametr(QStringLiteral("RozliczanieZPoziomuRejestru"), form.FormKey).toInt();
            form.BAnuluj->click();
        });
        SettleInRegister(*list, c.marked);
        EXPECT_EQ(seen, c.offer);
        EXPECT_EQ(fromRegister, 1);
        EXPECT_EQ(OfferNow(), Offer{});
        EXPECT_EQ(Documents(), 0);
    }

    // Saved (through Ctrl+R), the transfer pays the invoice with its VAT by split payment; the
    // marks go when the user says so, and the list shows nothing left.
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) {
        EXPECT_EQ(d.EPozostalo->Value(), 1230.0);
        d.BOK->click();
    });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(form.Typ(), 1);
        EXPECT_EQ(form.ETytulem->text(), QStringLiteral("Rozliczenie dokumentu : FZ/41"));
        EXPECT_FALSE(form.pnVAT_PP->isHidden());
        form.spVAT_PPCalosc->click();
        EXPECT_EQ(form.EVAT_PP->Value(), 230.0);
        form.Odbiorca()->SetIDRachunku(kAccount);
        form.BOK->click();
    });
    Ui->QueueAnswer(kAsked, IDYES);
    SettleInRegister(*list, {41}, true);
    EXPECT_EQ(Documents(), 1);
    EXPECT_EQ(Remaining(41), 0.0);
    EXPECT_EQ(Remaining(42), 615.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select VAT_PP from KP_DOKUMENT_FINANSOWY where coalesce(Ukryty, 0) = 0"))
                  .toDouble(),
              230.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY d on "
                                         "d.ID_Dokumentu_Finansowego = r.ID_DOKUMENTU_FINANSOWEGO where r.ID_ZAPISU = 41 and r.KWOTA = 1230 and "
                                         "coalesce(d.Ukryty, 0) = 0"))
                  .toInt(),
              1);
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
    EXPECT_EQ(OfferNow(), Offer{});

    // Paid already: refused. Without the right: refused before anything is read.
    Ui->ExpectMessage(QStringLiteral("Zaznaczone zapisy są już rozliczone"));
    SettleInRegister(*list, {41});
    // The refused call leaves no parameter behind for the next window.
    EXPECT_FALSE(
        ListaParametrow.GetParametr(QStringLiteral("RozliczanieZPoziomuRejestru"), ListaParametrow.Counter() + 1).isValid());
    Sql(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where upper(KOD) = upper('Kp.Fm.Op.RejVAT.Rozlicz')"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    SettleInRegister(*list, {42});
    EXPECT_EQ(Documents(), 1);
}

// An OSS register's entry gets the offer without a VAT share: its VAT is another country's.
TEST_F(VatRegisterSettleTest, AnOssRegisterOffersSplitPaymentWithoutAVatShare)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, WARIANT_WSTO, RODZAJ_DOKUMENTU) "
                             "values (:f, 'OSS', 2, 2, 3)"),
              {{QStringLiteral("f"), Current.Company}});
    Window->RebuildCompanyMenus();
    Purchase({51, QStringLiteral("FO/51"), 500}, Register(QStringLiteral("OSS")), 100);
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("OSS"));
    ASSERT_NE(list, nullptr);
    Offer seen;
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BOK->click(); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        seen = OfferNow();
        form.BAnuluj->click();
    });
    SettleInRegister(*list, {51});
    EXPECT_EQ(seen, (Offer{true, 0, 0}));
}

// The title's split-payment part in the amount format of the title.
TEST(SplitPaymentTitle, ThePartIsReplacedOrAddedWithTheAmountInGroups)
{
    EXPECT_EQ(findocs::TitleWithVatPP(QString(), 115), QStringLiteral("w tym VAT PP: 115,00"));
    EXPECT_EQ(findocs::TitleWithVatPP(QStringLiteral("Zapłata"), 1234567.5), QStringLiteral("Zapłata w tym VAT PP: 1 234 567,50"));
    EXPECT_EQ(findocs::TitleWithVatPP(QStringLiteral("Zapłata w tym VAT PP: 1,00"), 0.07),
              QStringLiteral("Zapłata w tym VAT PP: 0,07"));
}

} // namespace settle_marked
