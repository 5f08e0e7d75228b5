// From a sales VAT register to the ledger as a clerk closes a month: "Do księgi" of the register's
// list (reached from the main window's VAT menu) sums the month's manual sales into one internal
// document, which its form opens prefilled and posts to the ledger.
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/EditForms.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/FreshDatabase.h"
#include "VatRegisterMenu.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

constexpr int kSalesEvent = 7101;

class VatPostingTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterBusinessEvents();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values "
                                 "(:id, 0, 'Sprzedaż towarów', 7)"),
                  {{QStringLiteral("id"), kSalesEvent}});
        SetSalesEvent(kSalesEvent);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        LedgerBrowserFixture::TearDown();
    }
    void SetSalesEvent(int event)
    {
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_REJESTR = :e where ID = :f"),
                  {{QStringLiteral("e"), event}, {QStringLiteral("f"), TAktualnaFirma::ID}});
    }
    int Sales()
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = 'Sprzedaż'"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}})
            .toInt();
    }
    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }
    TFZapisRejestrB* OpenSales() { return OpenRegisterFromMenu(*Window, QStringLiteral("Sprzedaż")); }
    // A manual sale of the register (no ledger column) with its net and VAT, dated by its invoice
    // and its tax point.
    EntryBuilder Sale(int id, double net, const QDate& invoice, const QDate& taxPoint = {})
    {
        EntryBuilder e = EntryBuilder::Main(id, TAktualnaFirma::ID, invoice);
        e.InRegister(Sales(), id, taxPoint.isValid() ? taxPoint : invoice)
            .Set(QStringLiteral("KOLUMNA"), 0)
            .Set(QStringLiteral("WARTOSC_NETTO"), net)
            .Set(QStringLiteral("WARTOSC_VAT"), net * 0.23)
            .Set(QStringLiteral("Bez_VAT"), false);
        return e;
    }
    // "Do księgi" clicked with the internal-document form's amount and description read, then
    // the form left by Anuluj; nothing is saved.
    std::pair<double, QString> SumShown(TFZapisRejestrB& list)
    {
        std::pair<double, QString> shown{-1.0, QString()};
        Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
            shown = {form.EKwota->Value(), form.EOpis1->text()};
            form.BAnuluj->click();
        });
        list.BDoKsiegi->click();
        return shown;
    }
};

TEST_F(VatPostingTest, DoKsiegiBooksTheMonthsManualSalesAsOneInternalDocumentPostedToTheLedger)
{
    // A company that numbers these documents by hand.
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set SP_AUTO = 0 where ID = :f"), {{QStringLiteral("f"), TAktualnaFirma::ID}});
    const QDate march(2025, 3, 10);
    Sale(1, 1000.00, march).Write(Db());
    Sale(2, 500.00, QDate(2025, 3, 31)).Write(Db());
    // None of these is a manual sale of March in the register.
    EntryBuilder buffered = EntryBuilder::Buffered(3, TAktualnaFirma::ID, march);
    buffered.InRegister(Sales(), 3, march).Set(QStringLiteral("KOLUMNA"), 0).Set(QStringLiteral("WARTOSC_NETTO"), 70.0);
    buffered.Write(Db());
    Sale(4, 200.00, march).Set(QStringLiteral("KOLUMNA"), 7).Write(Db());
    EntryBuilder child = EntryBuilder::Child(5, 1, TAktualnaFirma::ID, march);
    child.InRegister(Sales(), 5, march).Set(QStringLiteral("KOLUMNA"), 0).Set(QStringLiteral("WARTOSC_NETTO"), 300.0);
    child.Write(Db());
    Sale(6, 400.00, march).Set(QStringLiteral("CZY_FV_DO_PAR"), 1).Write(Db());
    Sale(7, 800.00, QDate(2025, 4, 1)).Write(Db());
    Sale(8, 900.00, QDate(2025, 2, 28)).Write(Db());

    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->BDoKsiegi->isHidden());
    int document = 0;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        document = form.GetObjectID();
        EXPECT_DOUBLE_EQ(form.EKwota->Value(), 1500.00);
        EXPECT_EQ(form.EOpis1->text(), QStringLiteral("Obrót na podst. rejestru VAT za miesiąc : marzec 2025"));
        EXPECT_TRUE(form.cbZaksieguj->isChecked());
        EXPECT_EQ(form.ETresc->text(), QStringLiteral("Sprzedaż towarów"));
        form.ENumer->setText(QStringLiteral("SP 3/2025"));
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
            EXPECT_EQ(entry.GetLedgerColumn(), 7);
            entry.BOK->click();
        });
        form.BOK->click();
    });
    // Ctrl+K, as the button's key says.
    QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::sendEvent(list, &ctrlK);
    const QVariantMap params{{QStringLiteral("id"), document}};
    ASSERT_NE(document, 0);
    EXPECT_EQ(Value(QStringLiteral("select Zaksiegowany from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id "
                                   "and Tekst = 'Obrót'"),
                    params)
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA_ZAPISU from KP_ZAPIS where NR_DOKUMENTU = 'SP 3/2025'")).toDouble(),
                     1500.00);
    EXPECT_EQ(Value(QStringLiteral("select KOLUMNA from KP_ZAPIS where NR_DOKUMENTU = 'SP 3/2025'")).toInt(), 7);
}

// Wherever a write of "Do księgi" fails, the document, its item, its ledger entry and its posted
// mark are all taken back, and the command done again books the month once; the document it
// posted is never offered for posting again without the question.
TEST_F(VatPostingTest, DoKsiegiWritesTheDocumentItsEntryAndItsMarkTogetherOrNothing)
{
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set SP_AUTO = 0 where ID = :f"), {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Sale(1, 1000.00, QDate(2025, 3, 10)).Write(Db());
    struct Case
    {
        const char* name;
        const char* table;
        const char* event;
        bool documentShown;
        bool entryShown;
    };
    const Case cases[] = {
        {"the document's item", "KP_POZYCJA_DOWODU_WEWNETRZNEGO", "insert", false, false},
        {"the document's own row", "KP_DOWOD_WEWNETRZNY", "update", true, false},
        {"the ledger entry", "KP_ZAPIS", "insert", true, true},
        {"the posted mark", "KP_DOWOD_WEWNETRZNY", "update of Zaksiegowany", true, true},
    };
    // Every document row (also one made only for the form), the items, the ledger's entries and
    // the documents marked posted.
    const auto written = [this] {
        return QList<int>{Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(),
                          Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")).toInt(),
                          Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(),
                          Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Zaksiegowany = 1")).toInt()};
    };
    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    int number = 0;
    int document = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString numbered = QStringLiteral("SP %1/2025").arg(++number);
        // Each form answers as a clerk does: the document numbered and saved, the entry saved.
        const auto post = [&](bool entryShown) {
            Ui->QueueForm<TFDowodWewnetrzny>([&, entryShown](TFDowodWewnetrzny& form) {
                document = form.GetObjectID();
                form.ENumer->setText(numbered);
                if (entryShown)
                    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
                        EXPECT_EQ(entry.ENumerDowodu->text(), numbered);
                        entry.BOK->click();
                    });
                form.BOK->click();
            });
        };
        const QList<int> before = written();
        RefuseWrites(Db(), QString::fromLatin1(c.table), QString::fromLatin1(c.event));
        if (c.documentShown) post(c.entryShown);
        // A document whose save failed stays open for a correction; the clerk gives up.
        if (c.documentShown && !c.entryShown)
            Ui->QueueForm<TFDowodWewnetrzny>([](TFDowodWewnetrzny& form) { form.BAnuluj->click(); });
        Ui->ExpectMessage(QStringLiteral("odmowa"));
        list->BDoKsiegi->click();
        EXPECT_EQ(written(), before);

        AllowWrites(Db(), QString::fromLatin1(c.table), QString::fromLatin1(c.event));
        post(true);
        list->BDoKsiegi->click();
        EXPECT_EQ(written(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1}));
        const QVariantMap params{{QStringLiteral("id"), document}, {QStringLiteral("n"), numbered}};
        EXPECT_EQ(Value(QStringLiteral("select Numer from KP_DOWOD_WEWNETRZNY where ID = :id and Zaksiegowany = 1"), params)
                      .toString(),
                  numbered);
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA_ZAPISU from KP_ZAPIS where NR_DOKUMENTU = :n"), params).toDouble(),
                         1000.00);
    }

    // The document posted is offered again only with the question; "Nie" books nothing more.
    RunCommand(QStringLiteral("mDowodyWewnetrzne"));
    TFDowodWewnetrznyB* documents = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* opened = qobject_cast<TFDowodWewnetrznyB*>(window)) documents = opened;
    ASSERT_NE(documents, nullptr);
    ASSERT_TRUE(documents->DBGrid->LocateKey(document));
    const QList<int> posted = written();
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        form.cbZaksieguj->setChecked(true);
        Ui->QueueAnswer(QStringLiteral("Ten dowód wewnętrzny został już zaksięgowany. \r\nCzy zaksięgować ponownie?"), IDNO);
        form.BOK->click();
    });
    documents->BUpdate->click();
    EXPECT_EQ(written(), posted);
}

// A clerk's group lacking any one right the command needs is refused before anything is written;
// with all of them the clerk books the month.
TEST_F(VatPostingTest, DoKsiegiAsksEveryRightItNeedsBeforeItsFirstWrite)
{
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set SP_AUTO = 0 where ID = :f"), {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Sale(1, 1000.00, QDate(2025, 3, 10)).Write(Db());
    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    const auto written = [this] {
        return QList<int>{Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(),
                          Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")).toInt(),
                          Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt()};
    };
    const QList<int> before = written();
    const std::pair<const char*, const char*> denied[] = {
        {"Kp.Fm.Op.RejVAT.DoKsiegi", "Firma / Operacje / Rejestry VAT / Do księgi"},
        {"KP.Fm.Op.DowWewn.Dod", "Firma / Operacje / Dowody wewnętrzne / Dodawanie"},
        {"KP.Fm.Op.KPiR.Dod", "Firma / Operacje / Księga przychodów i rozchodów / Dodawanie"},
    };
    for (const auto& [code, text] : denied) {
        SCOPED_TRACE(code);
        const ClerkWithout clerk(Db(), {QString::fromLatin1(code)});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"") + QString::fromUtf8(text) + u'"');
        list->BDoKsiegi->click();
        EXPECT_EQ(written(), before);
    }

    const ClerkWithout clerk(Db(), {});
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        form.ENumer->setText(QStringLiteral("SP 3/2025"));
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) { entry.BOK->click(); });
        form.BOK->click();
    });
    list->BDoKsiegi->click();
    EXPECT_EQ(written(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1}));
}

TEST_F(VatPostingTest, ACompanyJustMadeByTheWizardBooksTheMonthsSalesWithItsOwnEventAndNumber)
{
    // Nothing set by hand: the wizard's standard event and numbering of the company do the work.
    const TestCompany fresh = MakeCompany(QStringLiteral("Świeża"));
    EnterCompany(fresh.Company);
    Month(2025, 3);
    Sale(1, 1000.00, QDate(2025, 3, 10)).Write(Db());
    Sale(2, 250.00, QDate(2025, 3, 20)).Write(Db());
    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    int document = 0;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        document = form.GetObjectID();
        EXPECT_EQ(form.ETresc->text(), QStringLiteral("Sprzedaż zbiorcza z rejestru VAT"));
        EXPECT_DOUBLE_EQ(form.EKwota->Value(), 1250.00);
        // The number is the source's next one, given as the document is saved.
        EXPECT_FALSE(form.ENumer->isEnabled());
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
            EXPECT_EQ(entry.GetLedgerColumn(), 7);
            entry.BOK->click();
        });
        form.BOK->click();
    });
    list->BDoKsiegi->click();
    ASSERT_NE(document, 0);
    const QVariantMap params{{QStringLiteral("id"), document}};
    EXPECT_EQ(Value(QStringLiteral("select Numer || '/' || Zaksiegowany from KP_DOWOD_WEWNETRZNY where ID = :id"), params)
                  .toString(),
              QStringLiteral("1/2025/1"));
    const QVariantMap posted{{QStringLiteral("f"), fresh.Company}};
    EXPECT_EQ(Value(QStringLiteral("select KOLUMNA from KP_ZAPIS where ID_FIRMY = :f and NR_DOKUMENTU = '1/2025'"), posted)
                  .toInt(),
              7);
    EXPECT_DOUBLE_EQ(
        Value(QStringLiteral("select KWOTA_ZAPISU from KP_ZAPIS where ID_FIRMY = :f and NR_DOKUMENTU = '1/2025'"), posted)
            .toDouble(),
        1250.00);
}

TEST_F(VatPostingTest, TheSumTakesMarginsAndRatesAsTheCompanyBooksThemAndTheDateTheOptionNames)
{
    const QDate march(2025, 3, 12);
    struct Case
    {
        const char* name;
        int marginMethod;
        bool taxPointDate;
        std::function<void()> write;
        double expected;
    };
    const Case cases[] = {
        {"margin less its VAT", 2, false,
         [&] {
             Sale(11, 186.99, march)
                 .Set(QStringLiteral("Marza"), true)
                 .Set(QStringLiteral("MarzaSprzedaz"), 1230.00)
                 .Set(QStringLiteral("MarzaZakup"), 1000.00)
                 .Set(QStringLiteral("WARTOSC_VAT"), 43.01)
                 .Write(Db());
         },
         1186.99},
        {"margin by method 1 takes the net", 1, false,
         [&] {
             Sale(12, 186.99, march)
                 .Set(QStringLiteral("Marza"), true)
                 .Set(QStringLiteral("MarzaSprzedaz"), 1230.00)
                 .Set(QStringLiteral("WARTOSC_VAT"), 43.01)
                 .Write(Db());
         },
         186.99},
        {"EUR re-valued to the income-tax rate", 2, false,
         [&] {
             Sale(13, 1000.00, march)
                 .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR"))
                 .Set(QStringLiteral("KURS_PD"), 4.30)
                 .Set(QStringLiteral("KURS_VAT"), 4.25)
                 .Write(Db());
         },
         1011.76},
        {"a missing rate counts as 1", 2, false,
         [&] {
             Sale(14, 425.00, march).Set(QStringLiteral("KURS_PD"), 0).Set(QStringLiteral("KURS_VAT"), 4.25).Write(Db());
             Sale(15, 100.00, march).Set(QStringLiteral("KURS_PD"), 4).Set(QStringLiteral("KURS_VAT"), QVariant()).Write(Db());
         },
         500.00},
        {"whole-number rates divide as decimals", 2, false,
         [&] { Sale(16, 1000, march).Set(QStringLiteral("KURS_PD"), 4).Set(QStringLiteral("KURS_VAT"), 3).Write(Db()); },
         1333.33},
        {"the invoice date decides by default", 2, false,
         [&] {
             Sale(17, 10.00, QDate(2025, 2, 27), march).Write(Db());
             Sale(18, 20.00, march, QDate(2025, 4, 2)).Write(Db());
         },
         20.00},
        {"KsiegowanieReczne takes the tax point", 2, true,
         [&] {
             Sale(19, 10.00, QDate(2025, 2, 27), march).Write(Db());
             Sale(20, 20.00, march, QDate(2025, 4, 2)).Write(Db());
         },
         10.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Db().Exec(QStringLiteral("update FIRMA set KP_SPOSOB_KSIEGOWANIA_MARZY = :m where ID_FIRMY = :f"),
                  {{QStringLiteral("m"), c.marginMethod}, {QStringLiteral("f"), TAktualnaFirma::ID}});
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("KsiegowanieReczne"), c.taxPointDate ? 1 : 0,
                                     TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeCompany, TAktualnaFirma::ID, 0);
        c.write();
        TFZapisRejestrB* list = OpenSales();
        ASSERT_NE(list, nullptr);
        EXPECT_DOUBLE_EQ(SumShown(*list).first, c.expected);
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Data is not null")).toInt(), 0);
        delete list;
    }
}

TEST_F(VatPostingTest, DoKsiegiAsksOrRefusesBeforeItCreatesAnything)
{
    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    const auto documents = [this] {
        return Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Data is not null")).toInt();
    };
    // Nothing to post: the user is asked first; "Nie" ends it, "Tak" opens the document at 0.00.
    Ui->QueueAnswer(QStringLiteral("Suma wartości zapisów ręcznych jest zerowa. Czy chcesz kontynuować tworzenie dokumentu?"),
                    IDNO);
    list->BDoKsiegi->click();
    Ui->QueueAnswer(QStringLiteral("Suma wartości zapisów ręcznych jest zerowa"), IDYES);
    EXPECT_DOUBLE_EQ(SumShown(*list).first, 0.0);
    EXPECT_EQ(documents(), 0);

    // The rights of the register's commands are the administrator's; a user without them is
    // refused before anything is read.
    for (const char* code : {"Kp.Fm.Op.RejVAT.DoKsiegi", "Kp.Fm.Op.RejVAT.Rozlicz", "Kp.Fm.Op.RejVAT.DokRozl",
                             "Kp.Fm.Op.RejVAT.Sum"})
        EXPECT_TRUE(CheckAccess(QString::fromLatin1(code), false, 0)) << code;
    const int administrator = TAktualnyUzytkownik::ID;
    TAktualnyUzytkownik::ID = 2001;
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Rejestry VAT / Do księgi\""));
    list->BDoKsiegi->click();
    TAktualnyUzytkownik::ID = administrator;
    EXPECT_EQ(documents(), 0);

    // A ledger company without the event of collective sales is told to set it.
    SetSalesEvent(0);
    Ui->ExpectMessage(QStringLiteral("Zdefiniuj zdarzenie dla księgowania sprzedaży zbiorczej z Rejestru VAT w konfiguracji!"));
    list->BDoKsiegi->click();
    EXPECT_EQ(documents(), 0);

    // From 2026 it asks first; "Nie" does nothing more (not even the event's alert).
    Month(2026, 1);
    list = OpenSales();
    ASSERT_NE(list, nullptr);
    Ui->QueueAnswer(QStringLiteral("Od roku 2026 księgowanie sprzedaży zbiorczej z Rejestru VAT nie jest dozwolone! Czy kontynuować?"),
                    IDNO);
    list->BDoKsiegi->click();
    Ui->QueueAnswer(QStringLiteral("Od roku 2026 księgowanie sprzedaży zbiorczej"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Zdefiniuj zdarzenie dla księgowania sprzedaży zbiorczej"));
    list->BDoKsiegi->click();
    EXPECT_EQ(documents(), 0);

    // A failing sum is shown as its own error, never as an empty month.
    SetSalesEvent(kSalesEvent);
    Month(2025, 3);
    list = OpenSales();
    ASSERT_NE(list, nullptr);
    Db().Exec(QStringLiteral("alter table KP_ZAPIS rename column KURS_PD to KURS_PD_X"));
    // The engine's own words name the column (the server in lower case).
    Ui->ExpectMessage(TestsRunOnServer() ? QStringLiteral("kurs_pd") : QStringLiteral("KURS_PD"));
    list->BDoKsiegi->click();
    Db().Exec(QStringLiteral("alter table KP_ZAPIS rename column KURS_PD_X to KURS_PD"));
    EXPECT_FALSE(Ui->Messages().join(u'\n').contains(QStringLiteral("Rejestr nie posiada")));
    EXPECT_EQ(documents(), 0);
}

TEST_F(VatPostingTest, AFlatRateCompanyPostsToItsRegisterWithoutAnEvent)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    Month(2025, 3);
    Sale(21, 250.00, QDate(2025, 3, 5)).Write(Db());
    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->BDoKsiegi->text(), QStringLiteral("Do Ewidencji"));
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        EXPECT_DOUBLE_EQ(form.EKwota->Value(), 250.00);
        EXPECT_EQ(DowodWewnetrznyStan().DWIdZdarzenia, 0);
        form.BAnuluj->click();
    });
    // Its key is Ctrl+E.
    QKeyEvent ctrlE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::sendEvent(list, &ctrlE);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Data is not null")).toInt(), 0);
}

TEST_F(VatPostingTest, PokazShowsTheMarkedEntriesInTheLedgerOnOneSideOfTheMidYearChangeAndTheirLinkedEntries)
{
    // The company changed its records on 1 July 2022; it numbers that year's ledger monthly.
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, RC_XS) values (:f, 2022, 1, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK) values (:f, 2022)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    for (const auto& [id, day] : {std::pair{31, QDate(2022, 6, 15)}, std::pair{32, QDate(2022, 8, 10)},
                                  std::pair{33, QDate(2022, 9, 5)}})
        Sale(id, 100.0 * id, day).Set(QStringLiteral("KOLUMNA"), 7).Write(Db());
    // A manual sale of the register is not in the ledger; a deregistering entry points at 31.
    Sale(34, 50.00, QDate(2022, 9, 6)).Write(Db());
    Sale(35, -50.00, QDate(2022, 9, 7)).Set(QStringLiteral("IDVAT150"), 31).Write(Db());
    Month(2022, 9);
    TFZapisRejestrB* list = OpenSales();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->mPokazWksiedze, nullptr);
    const auto ledgerShown = [] {
        QList<int> keys;
        for (QWidget* window : OpenChildWindows())
            if (auto* ledger = qobject_cast<TFZapisKPVatB*>(window)) {
                keys = ListedKeys(*ledger);
                delete ledger;
            }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const auto mark = [&](const QStringList& ids) {
        list->RefreshGrid();
        list->DBGrid->SetMarkedKeys(ids);
    };

    Ui->ExpectMessage(QStringLiteral("Nie wybrano zapisów"));
    list->mPokazWksiedze->trigger();
    EXPECT_TRUE(ledgerShown().isEmpty());

    mark({QStringLiteral("31"), QStringLiteral("32")});
    Ui->ExpectMessage(QStringLiteral("Szukane zapisy znajdują się w okresie przed i po 1 lipca 2022 roku"));
    list->mPokazWksiedze->trigger();
    EXPECT_TRUE(ledgerShown().isEmpty());

    mark({QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34")});
    list->mPokazWksiedze->trigger();
    EXPECT_EQ(ledgerShown(), (QList<int>{32, 33}));

    // Entries before the change seen from a month after it: the user is told, and they are shown.
    mark({QStringLiteral("31")});
    Ui->QueueAnswer(QStringLiteral("Szukane zapisy znajdują się w okresie, w którym obowiązuje inna forma prowadzenia "
                                   "ewidencji księgowej"),
                    IDOK);
    list->mPokazWksiedze->trigger();
    EXPECT_EQ(ledgerShown(), (QList<int>{31}));

    // The settling documents pass the right check; none settles the entry.
    Ui->ExpectMessage(QStringLiteral("Ten dokument nie jest rozliczony"));
    list->mPokazDR->trigger();

    // The entries deregistering the current one under art. 89a open in the register's list.
    ASSERT_TRUE(list->DBGrid->LocateKey(31));
    const int before = int(OpenChildWindows().size());
    list->mDokumentyWyrejestrowujace->trigger();
    ASSERT_EQ(int(OpenChildWindows().size()), before + 1);
    TFZapisRejestrB* deregistering = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* other = qobject_cast<TFZapisRejestrB*>(window); other && other != list) deregistering = other;
    ASSERT_NE(deregistering, nullptr);
    EXPECT_EQ(ListedKeys(*deregistering), (QList<int>{35}));
    // No invoice to a receipt is corrected by it.
    Ui->ExpectMessage(QStringLiteral("spełniających to kryterium"));
    list->mSkorygowaneFVDoParag->trigger();

    // Without a document library installed its e-documents say so.
    ASSERT_FALSE(list->BEDokumenty->isHidden());
    Ui->ExpectMessage(QStringLiteral("E-dokumenty” nie jest jeszcze dostępna"));
    list->BEDokumenty->click();
}

TEST_F(VatPostingTest, TheRegisterOfTheCurrentPeriodAsksWhichSideOfARegisterWithBothAndOpensIt)
{
    const auto open = [this](const QString& name) { return OpenRegisterFromMenu(*Window, name); };
    TFZapisRejestrB* both = open(QStringLiteral("WNT środków trwałych"));
    ASSERT_NE(both, nullptr);
    const auto choose = [this](const QString& side, QStringList* offered) {
        Ui->QueueForm<TFWybierzWydruk>([side, offered](TFWybierzWydruk& chooser) {
            EXPECT_EQ(chooser.LName->text(), QStringLiteral("Wydruki rejestru."));
            QTreeWidgetItem* wanted = nullptr;
            for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = chooser.ReportsProTree->topLevelItem(i);
                offered->append(item->text(0));
                if (item->text(0) == side) wanted = item;
            }
            if (!wanted) {
                chooser.BAnuluj->click();
                return;
            }
            chooser.ReportsProTree->setCurrentItem(wanted);
            Q_EMIT chooser.ReportsProTree->itemDoubleClicked(wanted, 0);
        });
    };
    // Cancel opens nothing.
    QStringList offered;
    choose(QString(), &offered);
    both->BKasowy->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Rejestr VAT należny "), QStringLiteral("Rejestr VAT naliczony ")}));
    // The input side by Ctrl+Y: the list of the current period opens for that side.
    offered.clear();
    choose(QStringLiteral("Rejestr VAT naliczony "), &offered);
    QKeyEvent ctrlY(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::sendEvent(both, &ctrlY);
    TFZapisKasowyB* period = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* list = qobject_cast<TFZapisKasowyB*>(w)) period = list;
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->TrybRejestruOO, 2);
    EXPECT_EQ(period->IDRejestru, both->IDRejestru);

    // An OSS register without sales in other currencies than the euro opens its OSS view at once.
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, WARIANT_WSTO, RODZAJ_DOKUMENTU) "
                             "values (:f, 'OSS', 1, 2, 3)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Window->RebuildCompanyMenus();
    TFZapisRejestrB* oss = open(QStringLiteral("OSS"));
    ASSERT_NE(oss, nullptr);
    oss->BKasowy->click();
    TFZapisKasowyB* ossView = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* list = qobject_cast<TFZapisKasowyB*>(w); list && list->IDRejestru == oss->IDRejestru) ossView = list;
    ASSERT_NE(ossView, nullptr);
    EXPECT_EQ(ossView->WariantWSTO, 2);

    // Before 2013 only a small taxpayer has the cash view.
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK) values (:f, 2012)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, 2012, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Window->SetCurrentMonth(2012, 6);
    TFZapisRejestrB* sales = OpenSales();
    ASSERT_NE(sales, nullptr);
    Ui->ExpectMessage(QStringLiteral("Aktualnie Firma nie jest Małym Podatnikiem"));
    sales->BKasowy->click();
}

} // namespace
