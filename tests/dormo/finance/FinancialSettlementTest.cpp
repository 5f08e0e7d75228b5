// Paying entries with a financial document: the automatic settlement's distribution and
// compensation stages, the chooser of open entries ("Wybierz rozliczane dokumenty") and the
// document's page "&2) Rozrachunki", from "Dokumenty finansowe" to the ledger showing the entries
// paid.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "database/procedures/Settlements.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DokumentFinansowyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/finance/RozliczAutomatycznie.h"
#include "dormo/finance/ZapisRozrachunekB.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"

namespace financial_settlement {

using findocs::TransferRequest;

constexpr int kContractor = 501;
constexpr int kOtherContractor = 502;
constexpr int kContractorAccount = 601;
const QString kContractorNumber = QStringLiteral("61109010140000071219812874");

class FinancialSettlementTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterFinance();
        RegisterContractors();
        RegisterCurrencies();
        RegisterBankAccounts();
        RegisterAddresses();
        RegisterLedgerBrowser();
        Current = MakeCompany(QStringLiteral("Rozrachunki"));
        Other = MakeCompany(QStringLiteral("Inna"));
        for (const int id : {kContractor, kOtherContractor})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL) values "
                                     "(:id, :firma, :nazwa, 'Hurtownia', '1234563218')"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), Current.Company},
                       {QStringLiteral("nazwa"), QStringLiteral("Hurt %1").arg(id)}});
        Db().Exec(QStringLiteral("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU, LK, NRB) "
                                 "values (:id, :k, :numer, :lk, 1)"),
                  {{QStringLiteral("id"), kContractorAccount},
                   {QStringLiteral("k"), kContractor},
                   {QStringLiteral("numer"), kContractorNumber.mid(2)},
                   {QStringLiteral("lk"), kContractorNumber.left(2)}});
        EnterCompany(Current.Company);
        Month = DataMiesiacaAktualnego.Date();
        RunCommand(QStringLiteral("mPrzelewy"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFDokumentFinansowyB::Kind)
                List = qobject_cast<TFDokumentFinansowyB*>(window);
        ASSERT_NE(List, nullptr);
    }

    struct Spec
    {
        int id;
        int day;
        double value;
        int direction = 2;
        bool correction = false;
        QString currency = QStringLiteral("PLN");
        int contractor = kContractor;
        int company = 0; // the current one; negative: its buffer
        int column = 0;  // by the direction: 10 a cost, 7 a revenue
    };
    // An open entry of the contractor as the entry form saves it, its remaining amount computed.
    void Entry(const Spec& s)
    {
        const int company = s.company == 0 ? Current.Company : std::abs(s.company);
        EntryBuilder entry = s.company < 0 ? EntryBuilder::Buffered(s.id, company, Month.addDays(s.day - 1))
                                           : EntryBuilder::Main(s.id, company, Month.addDays(s.day - 1));
        entry.Set(QStringLiteral("Wartosc"), s.value)
            .Set(QStringLiteral("WARTOSC_WAL"), s.value)
            .Set(QStringLiteral("KWOTA_ZAPISU"), s.value)
            .Set(QStringLiteral("KWOTA_ZAPISU_WAL"), s.value)
            .Set(QStringLiteral("KIERUNEK"), s.direction)
            .Set(QStringLiteral("KOLUMNA"), s.column != 0 ? s.column : s.direction == 2 ? 10 : 7)
            .Set(QStringLiteral("KOREKTA"), s.correction ? 1 : 0)
            .Set(QStringLiteral("SYM_WALUTY"), s.currency)
            .Set(QStringLiteral("ID_KONTRAHENTA"), s.contractor)
            .Set(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"))
            .Write(Db());
        if (s.currency != QLatin1String("PLN"))
            Db().Exec(QStringLiteral("update KP_ZAPIS set Wartosc = :pln where ID = :id"),
                      {{QStringLiteral("pln"), s.value * 4}, {QStringLiteral("id"), s.id}});
        dormo::database::RecomputeEntries(Db(), {s.id});
    }
    void Document(int id, int type, double amount, const QString& currency = QStringLiteral("PLN"))
    {
        const bool foreign = currency != QLatin1String("PLN");
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, "
                                 "ID_Platnika, Data, Kwota, Kwota_Wal, SYM_WALUTY, ID_TYPU, Tytulem, Ukryty) values (:id, "
                                 ":firma, 'K', :k, :data, :kwota, :wal, :waluta, :typ, 'T', 0)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("k"), kContractor},
                   {QStringLiteral("data"), Month.toString(Qt::ISODate)},
                   {QStringLiteral("kwota"), foreign ? amount * 4 : amount},
                   {QStringLiteral("wal"), foreign ? QVariant(amount) : QVariant()},
                   {QStringLiteral("waluta"), currency},
                   {QStringLiteral("typ"), type}});
        dormo::database::RecomputeDocuments(Db(), {id});
    }
    // The document's rows as "entry:amount[:flag]" in the order they were written.
    QStringList RowsOf(int document, bool foreign = false)
    {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select ID_ZAPISU, KWOTA, KWOTA_WAL, NieDoPozostaloDokFin from "
                                                "KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO = :id order by ID"),
                                 {{QStringLiteral("id"), document}});
             r && !r->AtEnd(); r->Next()) {
            EXPECT_EQ(r->Value(foreign ? 1 : 2).isNull(), true) << "a row carries the amount of the other currency";
            rows << QStringLiteral("%1:%2%3")
                        .arg(r->Value(0).toInt())
                        .arg(r->Value(foreign ? 2 : 1).toDouble(), 0, 'f', 2)
                        .arg(r->Value(3).toInt() == 1 ? QStringLiteral(":1") : QString());
        }
        return rows;
    }
    double Remaining(int entry, bool foreign = false)
    {
        return Db()
            .Scalar(foreign ? QStringLiteral("select Pozostalo_WAL from KP_ZAPIS where ID = :id")
                            : QStringLiteral("select Pozostalo from KP_ZAPIS where ID = :id"),
                    {{QStringLiteral("id"), entry}})
            .toDouble();
    }
    QVariant DocumentValue(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id").arg(column),
                           {{QStringLiteral("id"), id}});
    }
    static void Choose(TFDokumentFinansowy& form, int type)
    {
        form.ETypOperacji->setCurrentIndex(findocs::IndexOfType(form.Kierunek(), type));
    }
    static QStringList Keys(TWFDBGrid& grid)
    {
        TWFGridModel* model = grid.Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList keys;
        for (int r = 0; r < model->rowCount(); ++r)
            keys << model->Key(r).toString();
        keys.sort();
        return keys;
    }
    static QStringList Titles(TWFDBGrid& grid)
    {
        QStringList titles;
        for (const TWFColumn& c : grid.Columns())
            titles << c.Title;
        return titles;
    }
    // A new outgoing transfer to the contractor, as a clerk fills it in.
    void FillTransfer(TFDokumentFinansowy& form, double amount)
    {
        Choose(form, 2);
        form.KwotaEdit->SetKwotaWWalucieBazowej(amount);
        form.Odbiorca()->SetID(kContractor);
        form.Odbiorca()->SetIDRachunku(kContractorAccount);
        form.ETytulem->setText(QStringLiteral("Zapłata za faktury"));
    }
    static void OpenSettlementPage(TFDokumentFinansowy& form) { form.PageControl->setCurrentWidget(form.TabRozrachunki); }

    TFDokumentFinansowyB* List = nullptr;
    TestCompany Other;
    QDate Month;
};

// The distribution of an ordinary document over the chosen entries, in the order of their dates.
TEST_F(FinancialSettlementTest, AnOrdinaryDocumentPaysTheEntriesInTheOrderOfTheirDates)
{
    struct Case
    {
        const char* name;
        QList<Spec> entries;
        double amount;
        QStringList rows;
        double documentLeft;
        std::pair<int, double> entryLeft;
    };
    const QList<Case> cases = {
        {"100 over 30, 50, 40 by date", {{11, 1, 30}, {13, 3, 40}, {12, 2, 50}}, 100,
         {"11:30.00", "12:50.00", "13:20.00"}, 0, {13, 20}},
        {"100 over 30 and 50", {{11, 1, 30}, {12, 2, 50}}, 100, {"11:30.00", "12:50.00"}, 20, {12, 0}},
        {"corrections that sum below 0: the amount goes out negative",
         {{11, 1, -30, 2, true}, {12, 2, -50, 2, true}}, 100, {"11:-30.00", "12:-50.00"}, 180, {12, 0}},
        {"an entry already paid gets a row of 0.00", {{11, 1, 30}, {12, 2, 50}}, 100,
         {"11:0.00", "12:50.00"}, 50, {11, 0}},
    };
    int document = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_ROZRACHUNEK"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        for (const Spec& s : c.entries)
            Entry(s);
        QList<int> ids;
        for (const Spec& s : c.entries)
            ids << s.id;
        if (QByteArray(c.name).contains("already paid")) {
            Document(99, 2, 30);
            findocs::RozliczAutomatycznie(Db(), {.documentId = 99, .amount = 30, .entryIds = {11}});
        }
        Document(++document, 2, c.amount);
        findocs::RozliczAutomatycznie(Db(), {.documentId = document, .amount = c.amount, .entryIds = ids});
        EXPECT_EQ(RowsOf(document), c.rows);
        EXPECT_DOUBLE_EQ(DocumentValue(document, QStringLiteral("Pozostalo")).toDouble(), c.documentLeft);
        EXPECT_DOUBLE_EQ(Remaining(c.entryLeft.first), c.entryLeft.second);
    }
    // None of the document's currency among the chosen: refused, and nothing written.
    Entry({21, 1, 100, 2, false, QStringLiteral("EUR")});
    Document(++document, 2, 100);
    try {
        findocs::RozliczAutomatycznie(Db(), {.documentId = document, .amount = 100, .entryIds = {21}});
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Lista dokumentów do rozliczenia jest pusta"));
    }
    EXPECT_EQ(RowsOf(document), QStringList{});
}

// Compensations offset entries against each other in stages; what the document has left counts
// what it offset once, not twice.
TEST_F(FinancialSettlementTest, ACompensationOffsetsCorrectionsInvoicesAndCostsAgainstRevenues)
{
    struct Case
    {
        const char* name;
        QList<Spec> entries;
        double amount;
        QStringList rows;
        double documentLeft;
    };
    const QList<Case> cases = {
        {"a cost of 1 000 against a revenue of 600", {{11, 1, 1000, 2}, {12, 2, 600, 1}}, 600,
         {"11:600.00", "12:600.00"}, 0},
        {"a cost of 1 000 against its correction of -200", {{11, 1, 1000, 2}, {12, 2, -200, 2, true}}, 200,
         {"12:-200.00", "11:200.00"}, 0},
        {"cost corrections of +50 and -50", {{11, 1, 50, 2, true}, {12, 2, -50, 2, true}}, 50,
         {"12:-50.00:1", "11:50.00:1"}, 50},
    };
    int document = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_ROZRACHUNEK"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        QList<int> ids;
        for (const Spec& s : c.entries) {
            Entry(s);
            ids << s.id;
        }
        Document(++document, 5, c.amount);
        findocs::RozliczAutomatycznie(Db(),
                                      {.documentId = document, .amount = c.amount, .compensation = true, .entryIds = ids});
        EXPECT_EQ(RowsOf(document), c.rows);
        EXPECT_DOUBLE_EQ(DocumentValue(document, QStringLiteral("Pozostalo")).toDouble(), c.documentLeft);
        EXPECT_DOUBLE_EQ(dormo::database::DocumentSettled(Db(), document, true, true), c.amount - c.documentLeft);
    }
    // The offset entries are paid as far as they were offset.
    EXPECT_DOUBLE_EQ(Remaining(11), 0.0);
    EXPECT_DOUBLE_EQ(Remaining(12), 0.0);
}

// The main road: a transfer pays two of the contractor's open invoices; the ledger shows them paid.
TEST_F(FinancialSettlementTest, ATransferPaysTheChosenInvoicesAndTheLedgerShowsThemPaid)
{
    Entry({11, 1, 300});
    Entry({12, 2, 500});
    Entry({13, 3, 400});
    // Never offered: another contractor's, another company's, one in the buffer, one in euro, a
    // revenue, one not subject to settlement, one paid.
    Entry({21, 1, 100, 2, false, QStringLiteral("PLN"), kOtherContractor});
    Entry({22, 1, 100, 2, false, QStringLiteral("PLN"), kContractor, Other.Company});
    Entry({23, 1, 100, 2, false, QStringLiteral("PLN"), kContractor, -Current.Company});
    Entry({24, 1, 100, 2, false, QStringLiteral("EUR")});
    Entry({25, 1, 100, 1});
    Entry({26, 1, 100});
    Db().Exec(QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = 26"));
    dormo::database::RecomputeEntries(Db(), {26});
    Entry({27, 1, 100});
    Document(90, 2, 100);
    findocs::RozliczAutomatycznie(Db(), {.documentId = 90, .amount = 100, .entryIds = {27}});

    int id = 0;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        id = form.GetObjectID();
        FillTransfer(form, 1000);
        OpenSettlementPage(form);
        EXPECT_EQ(form.EPozostalo->Value(), 1000.0);
        EXPECT_TRUE(form.BWybierz->shortcut().matches(QKeySequence(Qt::CTRL | Qt::Key_W)));
        form.BWybierz->click();
        EXPECT_EQ(Keys(*form.RozrachunkiGrid).size(), 2);
        EXPECT_EQ(form.EPozostalo->Value(), 200.0);
        // With rows the amount and the recipient are fixed, the currency stays choosable on an
        // add, and the types keep to the outgoing ones.
        EXPECT_FALSE(form.KwotaEdit->isEnabled());
        EXPECT_FALSE(form.BPlatnik->isEnabled());
        EXPECT_TRUE(form.KursWaluty->isEnabled());
        EXPECT_EQ(form.ETypOperacji->count(), 5);
        EXPECT_EQ(form.Typ(), 2);
        form.BOK->click();
    });
    Ui->QueueForm<TFZapisRozrachunekB>([&](TFZapisRozrachunekB& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Wybierz rozliczane dokumenty"));
        EXPECT_EQ(Keys(*chooser.DBGrid), (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")}));
        EXPECT_EQ(Titles(*chooser.DBGrid), (QStringList{QStringLiteral("Dokument"), QStringLiteral("Data wystawienia"),
                                                         QStringLiteral("Data płatności"), QStringLiteral("Wartość"),
                                                         QStringLiteral("Pozostało")}));
        EXPECT_EQ(chooser.EDoRozliczenia->Value(), 1000.0);
        chooser.DBGrid->SetMarkedKeys({QStringLiteral("11"), QStringLiteral("12")});
        EXPECT_EQ(chooser.EPozostalo->Value(), 200.0);
        chooser.DBGrid->SetMarkedKeys({});
        EXPECT_EQ(chooser.EPozostalo->Value(), 1000.0);
        chooser.DBGrid->SetMarkedKeys({QStringLiteral("11"), QStringLiteral("12")});
        chooser.BSelect->click();
    });
    List->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(RowsOf(id), (QStringList{QStringLiteral("11:300.00"), QStringLiteral("12:500.00")}));
    EXPECT_DOUBLE_EQ(Remaining(11), 0.0);
    EXPECT_DOUBLE_EQ(Remaining(12), 0.0);
    EXPECT_DOUBLE_EQ(Remaining(13), 400.0);
    EXPECT_DOUBLE_EQ(DocumentValue(id, QStringLiteral("Pozostalo")).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(DocumentValue(id, QStringLiteral("PozostaloPr")).toDouble(), 20.0);

    // The ledger shows them paid.
    RunCommand(QStringLiteral("mZapisy"));
    TFZapisKPVatB* ledger = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFZapisKPVatB::Kind)
            ledger = qobject_cast<TFZapisKPVatB*>(window);
    ASSERT_NE(ledger, nullptr);
    TWFGridModel* model = ledger->DBGrid->Model();
    ASSERT_NE(model, nullptr);
    while (model->canFetchMore({}))
        model->fetchMore({});
    const auto shown = [&](int entry) {
        return model->Value(model->RowOfKey(entry), QStringLiteral("pozostalo")).toDouble();
    };
    EXPECT_EQ(shown(11), 0.0);
    EXPECT_EQ(shown(12), 0.0);
    EXPECT_EQ(shown(13), 400.0);

    // Reopened, the document lists what it pays; the amount, recipient and currency are fixed.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        EXPECT_EQ(Keys(*form.RozrachunkiGrid).size(), 2);
        EXPECT_FALSE(form.KursWaluty->isEnabled());
        EXPECT_FALSE(form.KwotaEdit->isEnabled());
        OpenSettlementPage(form);
        EXPECT_EQ(form.EPozostalo->Value(), 200.0);
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}

// The page's amounts and buttons: the settled sum made the amount, nothing left to choose, a row
// removed, rows of the database's own settlement kept, and a cancel that undoes the choice.
TEST_F(FinancialSettlementTest, ThePageKeepsWhatIsLeftAndACancelUndoesTheChoice)
{
    Entry({11, 1, 400});
    Entry({12, 2, 250});
    Entry({13, 3, 500});
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        FillTransfer(form, 1000);
        OpenSettlementPage(form);
        form.BWybierz->click();
        EXPECT_EQ(form.EPozostalo->Value(), 350.0);
        // A second choice spends only what is left: the 500.00 invoice gets 350.00, not 500.00.
        form.BWybierz->click();
        EXPECT_EQ(form.EPozostalo->Value(), 0.0);
        EXPECT_DOUBLE_EQ(
            form.Connection()->Scalar(QStringLiteral("select KWOTA from KP_ROZRACHUNEK where ID_ZAPISU = 13")).toDouble(),
            350.0);
        ASSERT_TRUE(form.RozrachunkiGrid->LocateKey(
            form.Connection()->Scalar(QStringLiteral("select ID from KP_ROZRACHUNEK where ID_ZAPISU = 13")).toInt()));
        form.BDelRozrachunek->click();
        EXPECT_EQ(form.EPozostalo->Value(), 350.0);
        form.BUstaw->click();
        EXPECT_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 650.0);
        EXPECT_EQ(form.EPozostalo->Value(), 0.0);
        Ui->ExpectMessage(QStringLiteral("Kwota 'pozostało do rozliczenia' jest równa zero"));
        form.BWybierz->click();
        // "&Usuń" takes the current row away and reopens its entry.
        ASSERT_TRUE(form.RozrachunkiGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_ROZRACHUNEK where ID_ZAPISU = 12")).toInt()));
        form.BDelRozrachunek->click();
        EXPECT_EQ(Keys(*form.RozrachunkiGrid).size(), 1);
        EXPECT_EQ(form.EPozostalo->Value(), 250.0);
        EXPECT_DOUBLE_EQ(form.Connection()->Scalar(QStringLiteral("select Pozostalo from KP_ZAPIS where ID = 12")).toDouble(),
                         250.0);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    Ui->QueueForm<TFZapisRozrachunekB>([&](TFZapisRozrachunekB& chooser) {
        chooser.DBGrid->SetMarkedKeys({QStringLiteral("11"), QStringLiteral("12")});
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFZapisRozrachunekB>([&](TFZapisRozrachunekB& chooser) {
        // What the document has paid is no longer offered.
        EXPECT_EQ(Keys(*chooser.DBGrid), QStringList{QStringLiteral("13")});
        EXPECT_EQ(chooser.EDoRozliczenia->Value(), 350.0);
        chooser.DBGrid->SetMarkedKeys({QStringLiteral("13")});
        chooser.BSelect->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Remaining(11), 400.0);
    EXPECT_DOUBLE_EQ(Remaining(12), 250.0);

    // The document an entry paid on receipt made: its row is the database's, neither extended
    // nor removed here.
    dormo::database::SettleEntryAtOnce(Db(), 11);
    const int automatic =
        Db().Scalar(QStringLiteral("select ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID_ZAPISU = 11")).toInt();
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(automatic));
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        OpenSettlementPage(form);
        EXPECT_EQ(Keys(*form.RozrachunkiGrid).size(), 1);
        EXPECT_FALSE(form.BWybierz->isEnabled());
        EXPECT_FALSE(form.BDelRozrachunek->isEnabled());
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}

// A document in euro chooses and settles in euro.
TEST_F(FinancialSettlementTest, AForeignDocumentChoosesAndSettlesInItsCurrency)
{
    Entry({11, 1, 300, 2, false, QStringLiteral("EUR")});
    Entry({12, 2, 500, 2, false, QStringLiteral("EUR")});
    Entry({13, 3, 700});
    int id = 0;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        id = form.GetObjectID();
        Choose(form, 2);
        form.KursWaluty->SetCurrency(QStringLiteral("EUR"));
        form.KursWaluty->Kurs->SetRate(4);
        form.KwotaEdit->SetKwotaWWalucieObcej(400);
        form.Odbiorca()->SetID(kContractor);
        form.Odbiorca()->SetIDRachunku(kContractorAccount);
        form.ETytulem->setText(QStringLiteral("Zapłata"));
        OpenSettlementPage(form);
        form.BWybierz->click();
        EXPECT_EQ(form.EPozostalo->Value(), 100.0);
        EXPECT_TRUE(Titles(*form.RozrachunkiGrid).contains(QStringLiteral("Rozliczono EUR")));
        form.BOK->click();
    });
    Ui->QueueForm<TFZapisRozrachunekB>([&](TFZapisRozrachunekB& chooser) {
        EXPECT_EQ(Keys(*chooser.DBGrid), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
        EXPECT_TRUE(Titles(*chooser.DBGrid).contains(QStringLiteral("Wartość EUR")));
        EXPECT_TRUE(Titles(*chooser.DBGrid).contains(QStringLiteral("Pozostało EUR")));
        chooser.DBGrid->SetMarkedKeys({QStringLiteral("11")});
        // In euro: 400 less the 300 the entry has left in euro (its złoty amount is 1 200).
        EXPECT_EQ(chooser.EPozostalo->Value(), 100.0);
        chooser.BSelect->click();
    });
    List->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(RowsOf(id, true), QStringList{QStringLiteral("11:300.00")});
    EXPECT_DOUBLE_EQ(Remaining(11, true), 0.0);
    EXPECT_DOUBLE_EQ(DocumentValue(id, QStringLiteral("PozostaloPr")).toDouble(), 25.0);
}

} // namespace financial_settlement
