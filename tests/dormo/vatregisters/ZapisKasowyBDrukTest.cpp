// "Drukuj" and the correction of invoices issued to receipts in the register of the current
// period, as a clerk closing March 2025 uses them: the register's "Rejestr za bieżący okres" or
// the main window's "VAT należny", the printout chooser, the print dialog to a PDF file read back;
// the marked invoices corrected and the entries the correction wrote.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "VatRegisterMenu.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

const QString kPrintUpdated = QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona poprawnie");
const QString kPrintSales = QStringLiteral("Rejestr VAT należny  za miesiąc");
const QString kPrintJpk = QStringLiteral("Lista transakcji JPK  za miesiąc");
const QString kPrintOnlyCoded = QStringLiteral("Czy wydrukować tylko pozycje posiadające kody");
const QString kCorrCreate = QStringLiteral("Czy utworzyć zapis korygujący do faktur do paragonów");
const QString kCorrDone = QStringLiteral("Przetwarzanie zapisów zakończone sukcesem.\nCzy zaktualizować rejestr");
const QString kCorrRebuilt = QStringLiteral("Aktualizacja rejestru za bieżący okres zakończona.");

class ZapisKasowyBDrukTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterPrintDialog();
        dormo::database::RegisterVatRegisterProcedures();
        dormo::database::RegisterEntryRateProcedures();
        dormo::database::RegisterVatRegisterPositionProcedures();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        LedgerBrowserFixture::TearDown();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    // A sale of the register dated 10 March, at 23 %.
    EntryBuilder Sale(int id, const QString& registerName, double net, double vat, bool toReceipts = false)
    {
        const QDate march(2025, 3, 10);
        EntryBuilder e = EntryBuilder::Main(id, TAktualnaFirma::ID, march);
        e.InRegister(RegisterId(registerName), id, march, {});
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent %1").arg(id))
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("Bez_VAT"), false)
            .Set(QStringLiteral("Wartosc_Netto"), net)
            .Set(QStringLiteral("Wartosc_Vat"), vat)
            .Set(QStringLiteral("N23"), net)
            .Set(QStringLiteral("V23"), vat)
            .Set(QStringLiteral("CZY_FV_DO_PAR"), toReceipts ? 1 : 0);
        return e;
    }
    // The register's "Rejestr za bieżący okres" (an output register opens without a side chooser).
    TFZapisKasowyB* OpenOwnView(const QString& registerName)
    {
        TFZapisRejestrB* entries = OpenRegisterFromMenu(*Window, registerName);
        if (!entries)
            return nullptr;
        entries->BKasowy->click();
        return Current();
    }
    static TFZapisKasowyB* Current()
    {
        TFZapisKasowyB* found = nullptr;
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFZapisKasowyB*>(w))
                found = list;
        return found;
    }
    QString Key(const QString& document)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_VAT_REJESTR_POZYCJE where NR_DOKUMENTU = :d and TrybRejestru = 1"),
                           {{QStringLiteral("d"), document}})
            .toString();
    }
    // The print dialog sending the printout to a PDF file; its extra information as shown.
    QString QueuePdf(const QString& name, std::shared_ptr<QString> extraInfo = {})
    {
        const QString path = TempPath() + u'/' + name;
        Ui->QueueForm<TFDrukowanie>([extraInfo](TFDrukowanie& d) {
            if (extraInfo)
                *extraInfo = d.xlExtraInfos->isHidden() ? QString() : d.xlExtraInfos->text();
            d.CStandardowy->setChecked(true);
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(path);
        return path + QStringLiteral(".pdf");
    }
    static QStringList Documents(const PdfText& text)
    {
        QStringList found;
        for (const PdfText::Page& page : text.Pages)
            for (const PdfText::Piece& piece : page.Pieces)
                if (piece.Text.startsWith(QLatin1String("FV ")))
                    found << piece.Text;
        return found;
    }
    void Option(int value)
    {
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("KorektaDoFVDoParag"), QString::number(value), 1,
                                     TOpcjeSystemowe::ScopeCompany, TAktualnaFirma::ID, 0);
    }
    // The correcting entries: document, net and VAT at 23 %, in id order.
    QStringList Corrections()
    {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select ID, NR_DOKUMENTU, N23, V23, ID_REJESTRU_VAT, DATA_NALICZENIA_VAT "
                                                "from KP_ZAPIS where exists (select 1 from KP_ZAPIS f where "
                                                "f.ID_FV_DO_PAR = KP_ZAPIS.ID) order by ID"));
             r && !r->AtEnd(); r->Next())
            rows << QStringLiteral("%1 %2/%3 %4 %5")
                        .arg(r->Value(1).toString(), QString::number(r->Value(2).toDouble(), 'f', 2),
                             QString::number(r->Value(3).toDouble(), 'f', 2),
                             r->Value(4).toInt() == RegisterId(QStringLiteral("Sprzedaż")) ? QStringLiteral("SPR")
                                                                                            : QStringLiteral("?"),
                             r->Value(5).toString().left(7));
        return rows;
    }
};

TEST_F(ZapisKasowyBDrukTest, EachViewOffersItsPrintoutsAndTheRightComesFirst)
{
    Sale(1, QStringLiteral("Sprzedaż"), 100.00, 23.00).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SKROTNAZWY, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU) values (:f, 'Bez deklaracji', 'BD', 0, 3, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Window->RebuildCompanyMenus();
    const QString title = QStringLiteral("Wydruki rejestru.");
    struct Case
    {
        const char* view;
        QStringList offered; // empty: the chooser is not shown
    } cases[] = {
        {"Sprzedaż", {title, kPrintSales, kPrintJpk}},
        {"Bez deklaracji", {}},
        // A register of both sides opened without one (the view of the years before 2013).
        {"WNT środków trwałych", {title, kPrintSales, QStringLiteral("Rejestr VAT naliczony  za miesiąc"), kPrintJpk}},
        {"mRejVATZbiorczyNalezny",
         {title, kPrintSales, QStringLiteral("Dokumenty zapłacone przez VAT PP za miesiąc"), kPrintJpk}},
        {"mRejVATZbiorczyNaliczony",
         {title, QStringLiteral("Rejestr VAT naliczony  za miesiąc"), QStringLiteral("Dokumenty zapłacone przez VAT PP za miesiąc"),
          kPrintJpk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const QString view = QString::fromUtf8(c.view);
        TFZapisKasowyB* list = nullptr;
        if (view.startsWith(u'm')) {
            Ui->QueueAnswer(kPrintUpdated, IDOK);
            RunOfferedCommand(*Window, view);
            list = Current();
        } else if (view.startsWith(QLatin1String("WNT"))) {
            DataM->OpenBrowser(TFZapisKasowyB::OpenKind, RegisterId(view), 0);
            list = Current();
        } else {
            list = OpenOwnView(view);
        }
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->BDrukuj->isVisible());
        // The correction is an output register's own.
        EXPECT_EQ(list->btUtworzKorekteParagonow->isVisible(), view == QStringLiteral("Sprzedaż"));

        // A user without the right is refused before anything is offered.
        const int administrator = TAktualnyUzytkownik::ID;
        TAktualnyUzytkownik::ID = 2001;
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
        list->BDrukuj->click();
        TAktualnyUzytkownik::ID = administrator;

        if (c.offered.isEmpty()) {
            // Only the JPK list: taken without the chooser, its question asked, then printed.
            Ui->QueueAnswer(kPrintOnlyCoded, IDNO);
            const QString pdf = QueuePdf(QStringLiteral("jpk"));
            list->BDrukuj->click();
            const PdfText text = PdfText::Read(pdf);
            ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
            EXPECT_TRUE(text.All().contains(QStringLiteral("Lista transakcji JPK: Bez deklaracji")));
        } else {
            // "Anuluj" prints nothing.
            const auto shown = QueuePrintoutChoice(*Ui, QString());
            list->BDrukuj->click();
            EXPECT_EQ(*shown, c.offered);
        }
        delete list;
    }
}

TEST_F(ZapisKasowyBDrukTest, TheOutputRegisterPrintsThePeriodsPositionsInTheListsOrderWithTheNote)
{
    Sale(1, QStringLiteral("Sprzedaż"), 1000.00, 230.00).Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_01")).Write(Db());
    Sale(2, QStringLiteral("Sprzedaż"), 200.00, 16.00).Set(QStringLiteral("MPP_Rodzaj"), 1).Write(Db());
    Sale(3, QStringLiteral("Sprzedaż"), 50.00, 11.50).Set(QStringLiteral("DATA_NALICZENIA_VAT"), QDate(2025, 4, 2)).Write(Db());
    TFZapisKasowyB* list = OpenOwnView(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    const QString renumbering = QStringLiteral("Automatyczna renumeracja pozycji rejestrów jest wyłączona");
    struct Case
    {
        bool descending;
        int autoRenumber;
        QStringList order;
    } cases[] = {
        {false, 0, {QStringLiteral("FV 1"), QStringLiteral("FV 2")}},
        {true, 1, {QStringLiteral("FV 2"), QStringLiteral("FV 1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descending);
        Db().Exec(QStringLiteral("update KP_REJESTR_VAT set AUTORENUMERACJA = :a where ID = :id"),
                  {{QStringLiteral("a"), c.autoRenumber}, {QStringLiteral("id"), RegisterId(QStringLiteral("Sprzedaż"))}});
        list->BrowseDataSet->SetUserSort(QStringLiteral("Nr_Zapisu_rejestru"), c.descending);
        list->DBGrid->RefreshIt();
        QueuePrintoutChoice(*Ui, kPrintSales);
        auto info = std::make_shared<QString>();
        const QString pdf = QueuePdf(c.descending ? QStringLiteral("malejaco") : QStringLiteral("rosnaco"), info);
        list->BDrukuj->click();
        EXPECT_TRUE(info->contains(QStringLiteral("Kolejność sortowania na wydruku uruchomionym z tego miejsca zgodna z "
                                                  "kolejnością sortowania wybraną przez użytkownika w przeglądarce!")))
            << info->toStdString();
        EXPECT_EQ(info->contains(renumbering), c.autoRenumber == 0) << info->toStdString();
        EXPECT_TRUE(PrintDialog().xlExtraInfos->isHidden() || PrintDialog().xlExtraInfos->text().isEmpty())
            << "the note stayed on the print dialog";

        const PdfText text = PdfText::Read(pdf);
        ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        const QString all = text.All();
        EXPECT_EQ(Documents(text), c.order);
        for (const QString& expected : {QStringLiteral("Rejestr sprzedaży VAT: Sprzedaż"), QStringLiteral("marzec roku 2025"),
                                        TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna,
                                        QStringLiteral("NIP: ") + TAktualnaFirma::NIP})
            EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();
        // Columns: 7 net, 8 VAT, 9 gross.
        const QMap<QString, QString> total = text.Pages.last().AmountsByColumn(QStringLiteral("Razem za okres"));
        EXPECT_EQ(total.value(QStringLiteral("7")), QStringLiteral("1 200,00"));
        EXPECT_EQ(total.value(QStringLiteral("8")), QStringLiteral("246,00"));
    }

    // The JPK list: every position with its codes, or the coded ones only.
    for (const int onlyCoded : {IDNO, IDYES}) {
        QueuePrintoutChoice(*Ui, kPrintJpk);
        Ui->QueueAnswer(kPrintOnlyCoded, onlyCoded);
        const QString pdf = QueuePdf(QStringLiteral("jpk%1").arg(onlyCoded));
        list->BDrukuj->click();
        const PdfText text = PdfText::Read(pdf);
        ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        EXPECT_TRUE(text.All().contains(QStringLiteral("GTU_01")));
        EXPECT_EQ(Documents(text).size(), onlyCoded == IDYES ? 1 : 2);
    }

    // The collective view's split-payment list: only the positions paid through it.
    Ui->QueueAnswer(kPrintUpdated, IDOK);
    RunOfferedCommand(*Window, QStringLiteral("mRejVATZbiorczyNalezny"));
    TFZapisKasowyB* collective = Current();
    ASSERT_NE(collective, list);
    QueuePrintoutChoice(*Ui, QStringLiteral("Dokumenty zapłacone przez VAT PP za miesiąc"));
    const QString pdf = QueuePdf(QStringLiteral("pp"));
    collective->BDrukuj->click();
    const PdfText text = PdfText::Read(pdf);
    ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
    EXPECT_TRUE(text.All().contains(QStringLiteral("Dokumenty zapłacone przez VAT PP: VAT należny")));
    EXPECT_EQ(Documents(text), (QStringList{QStringLiteral("FV 2")}));
}

TEST_F(ZapisKasowyBDrukTest, TheNoteStartsIn2015AndTheYearsBefore2013AreNotPrintedHere)
{
    struct Case
    {
        int year;
        bool printed;
    } cases[] = {{2014, true}, {2012, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // A year before the company's numbering of entries: the month command says so.
        Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok %1").arg(c.year));
        Month(c.year, 3);
        Ui->QueueAnswer(kPrintUpdated, IDOK);
        RunOfferedCommand(*Window, QStringLiteral("mRejVATZbiorczyNalezny"));
        TFZapisKasowyB* list = Current();
        ASSERT_NE(list, nullptr);
        if (c.printed) {
            QueuePrintoutChoice(*Ui, kPrintSales);
            auto info = std::make_shared<QString>(QStringLiteral("nie odczytano"));
            const QString pdf = QueuePdf(QStringLiteral("rok%1").arg(c.year), info);
            list->BDrukuj->click();
            EXPECT_TRUE(info->isEmpty()) << info->toStdString();
            const PdfText text = PdfText::Read(pdf);
            ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
            EXPECT_TRUE(text.All().contains(QStringLiteral("marzec roku %1").arg(c.year)));
        } else {
            // No chooser and no print dialog: only the message.
            Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
            list->BDrukuj->click();
        }
        delete list;
    }
}

TEST_F(ZapisKasowyBDrukTest, InvoicesIssuedToReceiptsAreCorrectedByOneEntryOrOneEachAndLinked)
{
    struct Case
    {
        int option;
        int answer; // to "Czy zaktualizować rejestr"
        QStringList corrections;
        int positionsAfter;
    } cases[] = {
        {0, IDYES, {QStringLiteral("Korekta do faktur do paragonów -300.00/-69.00 SPR 2025-03")}, 3},
        {1, IDNO,
         {QStringLiteral("Korekta do FV 1 -100.00/-23.00 SPR 2025-03"), QStringLiteral("Korekta do FV 2 -200.00/-46.00 SPR 2025-03")},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Sale(1, QStringLiteral("Sprzedaż"), 100.00, 23.00, true).Write(Db());
        Sale(2, QStringLiteral("Sprzedaż"), 200.00, 46.00, true).Write(Db());
        Option(c.option);
        TFZapisKasowyB* list = OpenOwnView(QStringLiteral("Sprzedaż"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->DBGrid->Model()->rowCount(), 2);
        list->DBGrid->SetMarkedKeys({Key(QStringLiteral("FV 1")), Key(QStringLiteral("FV 2"))});
        Ui->QueueAnswer(kCorrCreate, IDYES);
        Ui->QueueAnswer(kCorrDone, c.answer);
        if (c.answer == IDYES)
            Ui->QueueAnswer(kCorrRebuilt, IDOK);
        list->btUtworzKorekteParagonow->click();
        EXPECT_EQ(Corrections(), c.corrections);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID in (1, 2) and ID_FV_DO_PAR is not null")).toInt(), 2);
        EXPECT_EQ(list->DBGrid->Model()->rowCount(), c.positionsAfter);
        EXPECT_TRUE(list->DBGrid->MarkedKeys().isEmpty());
        delete list;
    }
}

TEST_F(ZapisKasowyBDrukTest, AFailedCorrectionKeepsNothingShowsItsCauseAndClearsTheMarks)
{
    Sale(1, QStringLiteral("Sprzedaż"), 100.00, 23.00, true).Write(Db());
    Sale(2, QStringLiteral("Sprzedaż"), 200.00, 46.00, true).Write(Db());
    Option(1);
    TFZapisKasowyB* list = OpenOwnView(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    // The invoices cannot take the link: the corrections written before it must go as well.
    RefuseWrites(Db(), QStringLiteral("KP_ZAPIS"), QStringLiteral("update"));
    list->DBGrid->SetMarkedKeys({Key(QStringLiteral("FV 1")), Key(QStringLiteral("FV 2"))});
    Ui->QueueAnswer(kCorrCreate, IDYES);
    Ui->QueueAnswer(QStringLiteral("Wystąpił wyjątek "), IDOK);
    list->btUtworzKorekteParagonow->click();
    EXPECT_EQ(Ui->Requests().last().caption, QStringLiteral("Uwaga"));
    EXPECT_TRUE(Ui->Requests().last().text.contains(QStringLiteral("odmowa"))) << Ui->Requests().last().text.toStdString();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 2);
    EXPECT_TRUE(list->DBGrid->MarkedKeys().isEmpty());
}

TEST_F(ZapisKasowyBDrukTest, TheChecksStopTheCorrectionInOrderAndLeaveTheMarks)
{
    Sale(1, QStringLiteral("Sprzedaż"), 100.00, 23.00, true).Write(Db());
    Sale(2, QStringLiteral("Sprzedaż"), 200.00, 46.00, true).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
    Sale(3, QStringLiteral("Sprzedaż"), 300.00, 69.00, true).Write(Db());
    Sale(4, QStringLiteral("Sprzedaż"), -300.00, -69.00).Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_FV_DO_PAR = 4 where ID = 3"));
    Sale(5, QStringLiteral("Sprzedaż"), 50.00, 11.50).Write(Db());
    TFZapisKasowyB* list = OpenOwnView(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QStringList marked;
        QString alert;
    } cases[] = {
        // The currency check comes first, also among invoices in złoty.
        {{"FV 1", "FV 2", "FV 3", "FV 4", "FV 5"},
         QStringLiteral("Wśród zaznaczonych zapisów znajdują się zapisy walutowe (FV 2), które nie mogą zostać wzięte pod uwagę")},
        {{"FV 1", "FV 3", "FV 4", "FV 5"},
         QStringLiteral("Wśród zaznaczonych zapisów znajdują się faktury już ujęte w dokumencie korygującym do faktur do "
                        "paragonów :\nFV 3,\nktóre nie mogą zostać wzięte pod uwagę ponownie.")},
        {{"FV 1", "FV 4", "FV 5"},
         QStringLiteral("Wśród zaznaczonych zapisów znajdują się dokumenty będące już korektami do faktur do paragonów :\n"
                        "FV 4,\nktóre nie mogą zostać wzięte pod uwagę przy tworzeniu zapisu.")},
        {{"FV 1", "FV 5"},
         QStringLiteral("Wśród zaznaczonych zapisów znajdują się dokumenty, które nie są fakturami do paragonów :\nFV 5,\n i "
                        "nie mogą zostać wzięte pod uwagę przy tworzeniu zapisu.")},
        {{}, QStringLiteral("Nie zaznaczono żadnej pozycji")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert.toStdString());
        QStringList keys;
        for (const QString& document : c.marked)
            keys << Key(document);
        list->DBGrid->SetMarkedKeys(keys);
        Ui->QueueAnswer(kCorrCreate, IDYES);
        Ui->ExpectMessage(c.alert);
        list->btUtworzKorekteParagonow->click();
        EXPECT_EQ(Ui->Requests().last().text, c.alert);
        QStringList after = list->DBGrid->MarkedKeys();
        after.sort();
        keys.sort();
        EXPECT_EQ(after, keys);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 5);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID_FV_DO_PAR is not null")).toInt(), 1);
}

} // namespace
