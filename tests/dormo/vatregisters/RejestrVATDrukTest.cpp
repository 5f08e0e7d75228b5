// The VAT register printouts as a user reaches them: the VAT menu, the register's list, "Drukuj"
// or "Drukuj (bufor)", the chooser, the print dialog to a PDF file; the printed register read
// back from that PDF.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/FilterComponent.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/EntryBuilder.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"
#include "VatRegisterMenu.h"

namespace {

class RejestrVATDrukTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterPrintDialog(); // as the program does
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        Month(2025, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    void NewRegister(const QString& name, int variant, bool margin)
    {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                                 "PRZENIESIENIE_ZAPISU, MARZA) values (:f, :n, :w, 3, 1, :m)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID},
                   {QStringLiteral("n"), name},
                   {QStringLiteral("w"), variant},
                   {QStringLiteral("m"), margin ? 1 : 0}});
    }
    // The register's item of the main window's VAT menu, clicked; the list it opened.
    TFZapisRejestrB* Open(const QString& name)
    {
        Window->RebuildCompanyMenus();
        return OpenRegisterFromMenu(*Window, name);
    }
    // An entry of the register: its number, document, VAT date and one rate's net and VAT.
    EntryBuilder Entry(int id, const QString& registerName, int number, const QString& document, const QDate& date,
                       const char* net, const char* vat, double netAmount, double vatAmount, bool buffer = false)
    {
        EntryBuilder entry = buffer ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, date)
                                    : EntryBuilder::Main(id, TAktualnaFirma::ID, date);
        entry.InRegister(RegisterId(registerName), number, date, QDate(date.year(), date.month(), 1))
            .Set(QStringLiteral("KOLUMNA"), 0)
            .Set(QStringLiteral("NR_DOKUMENTU"), document)
            .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), date)
            .Set(QStringLiteral("DATA_ODBIORU_FAKTURY"), date)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Odbiorca ") + document)
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("5260001246"))
            .Set(QStringLiteral("Wartosc_Netto"), netAmount)
            .Set(QStringLiteral("Wartosc_Vat"), vatAmount)
            .Set(QString::fromLatin1(net), netAmount);
        if (vat)
            entry.Set(QString::fromLatin1(vat), vatAmount);
        return entry;
    }

    // The chooser's title and captions as it showed them, then the row with that caption
    // chosen; an empty caption cancels.
    std::shared_ptr<QStringList> Choose(const QString& caption) { return QueuePrintoutChoice(*Ui, caption); }
    // The print dialog sending the register to a PDF file; its extra information as shown.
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
    // The document numbers the pages list, in their order.
    static QStringList Documents(const PdfText& text, const QStringList& among)
    {
        QStringList found;
        for (const PdfText::Page& page : text.Pages)
            for (const PdfText::Piece& piece : page.Pieces)
                if (among.contains(piece.Text))
                    found << piece.Text;
        return found;
    }
};

TEST_F(RejestrVATDrukTest, TheMonthsSalesRegisterPrintsInRegisterOrderWithTotalsPerRateAndTheBufferApart)
{
    const QDate march(2025, 3, 10);
    // Register order differs from the order of ids and dates.
    Entry(3001, QStringLiteral("Sprzedaż"), 2, QStringLiteral("FV/8"), march, "N8", "V8", 500.00, 40.00)
        .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("N:9543219871")) // as the entry form stores a NIP
        .Write(Db());
    Entry(3002, QStringLiteral("Sprzedaż"), 1, QStringLiteral("FV/23"), march.addDays(5), "N23", "V23", 1000.00, 230.00)
        .Set(QStringLiteral("UWAGI"), QStringLiteral("uwaga drukowana"))
        .Write(Db());
    Entry(3003, QStringLiteral("Sprzedaż"), 3, QStringLiteral("FV/ZW"), march.addDays(-5), "NZW", nullptr, 300.00, 0.00)
        .Set(QStringLiteral("UWAGI"), QStringLiteral("uwaga ukryta"))
        .Set(QStringLiteral("NieDrukujUwagVAT"), 1)
        .Write(Db());
    Entry(3004, QStringLiteral("Sprzedaż"), 1, QStringLiteral("FV/APR"), QDate(2025, 4, 2), "N23", "V23", 100.00, 23.00)
        .Write(Db());
    Entry(3005, QStringLiteral("Sprzedaż"), 0, QStringLiteral("BUF/1"), march, "N23", "V23", 2000.00, 460.00, true)
        .Write(Db());
    Db().Exec(QStringLiteral("update KP_REJESTR_VAT set WYDRUK_SUMY_NETTO = 1, WYDRUK_SUMY_VAT = 1 where ID = :id"),
              {{QStringLiteral("id"), RegisterId(QStringLiteral("Sprzedaż"))}});
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->BDrukuj->isVisible());

    const auto shown = Choose(QStringLiteral("Rejestr VAT należny  za miesiąc"));
    auto info = std::make_shared<QString>();
    const QString pdf = QueuePdf(QStringLiteral("sprzedaz"), info);
    list->BDrukuj->click();
    EXPECT_EQ(*shown, (QStringList{QStringLiteral("Wydruki rejestru. Dokumenty zaksięgowane"),
                                   QStringLiteral("Rejestr VAT należny  za miesiąc"),
                                   QStringLiteral("Lista transakcji (w bieżącym filtrze)"),
                                   QStringLiteral("Lista transakcji (w bieżącym filtrze) z uwzględnieniem kategorii i "
                                                  "klasyfikacji")}));
    // From 2015 the dialog says how the printout is ordered, and that this register is not
    // renumbered automatically.
    EXPECT_TRUE(info->contains(QStringLiteral("Rejestr za bieżący okres"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("Automatyczna renumeracja pozycji rejestrów jest"))) << info->toStdString();
    // The file offered is named after the month printed, not after the layout's own date.
    QString offered;
    for (const ScriptedUi::Shown& request : Ui->Requests())
        if (request.kind == UiKind::SaveFile) offered = QFileInfo(request.folder).fileName();
    EXPECT_EQ(offered, QStringLiteral("Eksport_RejestrSprzedazyVAT_202503"));

    const PdfText text = PdfText::Read(pdf);
    ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    EXPECT_TRUE(all.contains(QStringLiteral("(zaksięgowane)")));
    EXPECT_TRUE(all.contains(QStringLiteral("Okres od 01.03.2025 do 31.03.2025")));
    EXPECT_TRUE(all.contains(QStringLiteral("uwaga drukowana")));
    EXPECT_FALSE(all.contains(QStringLiteral("uwaga ukryta"))) << "a remark marked not to print was printed";
    EXPECT_TRUE(all.contains(QStringLiteral("9543219871")));
    EXPECT_FALSE(all.contains(QStringLiteral("N:9543219871"))) << "the NIP is printed with its stored prefix";
    EXPECT_EQ(Documents(text, {"FV/8", "FV/23", "FV/ZW", "FV/APR", "BUF/1"}),
              (QStringList{QStringLiteral("FV/23"), QStringLiteral("FV/8"), QStringLiteral("FV/ZW")}));
    // Columns: 8/9 net and VAT 23 %, 10/11 at 8 %, 12 exempt, 13/14/15 the document sums; the
    // unused rates are left out.
    EXPECT_FALSE(all.contains(QStringLiteral("Netto 5%")));
    struct Case
    {
        QString line;
        QMap<QString, QString> amounts;
    } cases[] = {
        {QStringLiteral("FV/23"), {{"8", "1 000,00"}, {"9", "230,00"}, {"13", "1 000,00"}, {"14", "230,00"}, {"15", "1 230,00"}}},
        {QStringLiteral("FV/8"), {{"10", "500,00"}, {"11", "40,00"}, {"15", "540,00"}}},
        {QStringLiteral("FV/ZW"), {{"12", "300,00"}, {"15", "300,00"}}},
        {QStringLiteral("Razem za okres"),
         {{"8", "1 000,00"}, {"9", "230,00"}, {"10", "500,00"}, {"11", "40,00"}, {"12", "300,00"},
          {"13", "1 800,00"}, {"14", "270,00"}, {"15", "2 070,00"}}},
        {QStringLiteral("Przeniesienie z poprzedniej strony"), {{"8", "0,00"}, {"13", "0,00"}}},
    };
    const PdfText::Page& page = text.Pages.last();
    for (const Case& c : cases) {
        const QMap<QString, QString> line = page.AmountsByColumn(c.line);
        for (auto it = c.amounts.cbegin(); it != c.amounts.cend(); ++it)
            EXPECT_EQ(line.value(it.key()), it.value()) << c.line.toStdString() << " column " << it.key().toStdString();
    }

    // The buffer's printout: its own rows alone.
    const auto bufferShown = Choose(QStringLiteral("Rejestr VAT należny  za miesiąc"));
    const QString bufferPdf = QueuePdf(QStringLiteral("bufor"));
    list->BDrukujBufor->click();
    ASSERT_FALSE(bufferShown->isEmpty());
    EXPECT_EQ(bufferShown->first(), QStringLiteral("Wydruki rejestru. Dokumenty niezaksięgowane (w buforze)"));
    const PdfText buffer = PdfText::Read(bufferPdf);
    ASSERT_FALSE(buffer.Pages.isEmpty()) << buffer.Error.toStdString();
    EXPECT_TRUE(buffer.All().contains(QStringLiteral("(w buforze)")));
    EXPECT_EQ(Documents(buffer, {"FV/8", "FV/23", "FV/ZW", "BUF/1"}), QStringList{QStringLiteral("BUF/1")});
    EXPECT_EQ(buffer.Pages.last().AmountsByColumn(QStringLiteral("Razem za okres")).value("8"), QStringLiteral("2 000,00"));
}

TEST_F(RejestrVATDrukTest, TheRegisterKindAndTheCompanysVatPeriodDecideWhatIsOfferedAndWhichEntriesPrint)
{
    NewRegister(QStringLiteral("Bez VAT-7"), 0, false);
    NewRegister(QStringLiteral("Marża"), 1, true);
    // January and March of the first quarter; input side numbered apart from the output side.
    Entry(4001, QStringLiteral("Sprzedaż"), 1, QStringLiteral("S-JAN"), QDate(2025, 1, 15), "N23", "V23", 100.00, 23.00)
        .Write(Db());
    Entry(4002, QStringLiteral("Sprzedaż"), 2, QStringLiteral("S-MAR"), QDate(2025, 3, 15), "N23", "V23", 200.00, 46.00)
        .Write(Db());
    Entry(4003, QStringLiteral("Odwrotne obciążenie"), 1, QStringLiteral("OO-A"), QDate(2025, 3, 3), "N23", "V23", 10.00, 2.30)
        .Set(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), 2)
        .Write(Db());
    Entry(4004, QStringLiteral("Odwrotne obciążenie"), 2, QStringLiteral("OO-B"), QDate(2025, 3, 4), "N23", "V23", 20.00, 4.60)
        .Set(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), 1)
        .Write(Db());
    Entry(4005, QStringLiteral("Marża"), 1, QStringLiteral("M-1"), QDate(2025, 3, 5), "N23", "V23", 81.30, 18.70)
        .Set(QStringLiteral("MarzaZakup"), 400.00)
        .Set(QStringLiteral("MarzaSprzedaz"), 500.00)
        .Write(Db());

    const QString lists[] = {QStringLiteral("Lista transakcji (w bieżącym filtrze)"),
                             QStringLiteral("Lista transakcji (w bieżącym filtrze) z uwzględnieniem kategorii i "
                                            "klasyfikacji")};
    struct Case
    {
        const char* name;
        int quarterly;
        int byMonth;
        const char* choice; // empty: only look at the chooser
        QStringList offered;
        QStringList printed; // documents in print order
        const char* header;  // a column title the printout must carry
    } cases[] = {
        {"Sprzedaż", 1, 0, "Rejestr VAT należny  za kwartał",
         {"Rejestr VAT należny  za kwartał", lists[0], lists[1]}, {"S-JAN", "S-MAR"}, "Okres od 01.01.2025 do 31.03.2025"},
        {"Sprzedaż", 1, 1, "Rejestr VAT należny  za miesiąc",
         {"Rejestr VAT należny  za miesiąc", lists[0], lists[1]}, {"S-MAR"}, "Okres od 01.03.2025 do 31.03.2025"},
        {"Odwrotne obciążenie", 0, 0, "Rejestr VAT naliczony  za miesiąc",
         {"Rejestr VAT należny  za miesiąc", "Rejestr VAT naliczony  za miesiąc", lists[0], lists[1]},
         {"OO-B", "OO-A"}, "Rejestr zakupów VAT"},
        {"Odwrotne obciążenie", 0, 0, "Rejestr VAT należny  za miesiąc",
         {"Rejestr VAT należny  za miesiąc", "Rejestr VAT naliczony  za miesiąc", lists[0], lists[1]},
         {"OO-A", "OO-B"}, "Rejestr sprzedaży VAT"},
        {"Bez VAT-7", 0, 0, "", {lists[0], lists[1]}, {}, ""},
        {"Marża", 0, 0, "Rejestr VAT należny  za miesiąc",
         {"Rejestr VAT należny  za miesiąc", lists[0], lists[1]}, {"M-1"}, "(marża)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.choice);
        VatSettlement(c.quarterly != 0, c.byMonth != 0);
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.name));
        ASSERT_NE(list, nullptr);
        const QString choice = QString::fromUtf8(c.choice);
        const auto shown = Choose(choice);
        const QString pdf = choice.isEmpty() ? QString() : QueuePdf(QStringLiteral("rejestr%1").arg(++n));
        list->BDrukuj->click();
        ASSERT_FALSE(shown->isEmpty());
        EXPECT_EQ(shown->mid(1), c.offered);
        if (choice.isEmpty())
            continue;
        const PdfText text = PdfText::Read(pdf);
        ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        EXPECT_EQ(Documents(text, {"S-JAN", "S-MAR", "OO-A", "OO-B", "M-1"}), c.printed);
        EXPECT_TRUE(text.All().contains(QString::fromUtf8(c.header))) << c.header;
        if (QString::fromUtf8(c.name) == QStringLiteral("Marża")) {
            const QMap<QString, QString> total = text.Pages.last().AmountsByColumn(QStringLiteral("Razem za okres"));
            EXPECT_TRUE(total.values().contains(QStringLiteral("400,00"))) << "no margin purchase column";
            EXPECT_TRUE(total.values().contains(QStringLiteral("500,00"))) << "no margin sale column";
        }
        delete list;
    }
}

TEST_F(RejestrVATDrukTest, ALockedMonthIsAnnouncedBeforeTheChooserAndCancelPrintsNothing)
{
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    Ui->QueueAnswer(QStringLiteral("Okres, za który chcesz sporządzić wydruk zawiera miesiące zablokowane"), IDOK);
    const auto shown = Choose(QString());
    list->BDrukuj->click();
    EXPECT_EQ(shown->size(), 4) << "the chooser did not open after the information";
    // An unlocked month asks nothing before the chooser.
    Month(2025, 4);
    const auto april = Choose(QString());
    list->BDrukuj->click();
    EXPECT_FALSE(april->isEmpty());
}

TEST_F(RejestrVATDrukTest, TheTransactionListsPrintTheListsFilteredRowsAndARefusedRightPrintsNothing)
{
    const QDate march(2025, 3, 10);
    Entry(5001, QStringLiteral("Sprzedaż"), 1, QStringLiteral("L-2"), march, "N23", "V23", 100.00, 23.00).Write(Db());
    Entry(5002, QStringLiteral("Sprzedaż"), 2, QStringLiteral("L-1"), march.addDays(-5), "N8", "V8", 50.00, 4.00).Write(Db());
    Entry(5003, QStringLiteral("Sprzedaż"), 3, QStringLiteral("L-NEXT"), QDate(2026, 1, 5), "N23", "V23", 10.00, 2.30)
        .Write(Db());
    Entry(5004, QStringLiteral("Sprzedaż"), 0, QStringLiteral("L-BUF"), march, "N23", "V23", 7.00, 1.61, true).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (9101, 'Działy', :f, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                             "values (9111, 0, 9101, 'Handel', 1)"));
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (5001, 9111)"));
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    // The list limited to the current year (F9): the list printout follows it.
    list->BRokFiltruj->click();

    const QString lists[] = {QStringLiteral("Lista transakcji (w bieżącym filtrze)"),
                             QStringLiteral("Lista transakcji (w bieżącym filtrze) z uwzględnieniem kategorii i "
                                            "klasyfikacji")};
    for (const QString& choice : lists) {
        SCOPED_TRACE(choice.toStdString());
        Choose(choice);
        const QString pdf = QueuePdf(choice == lists[0] ? QStringLiteral("lista") : QStringLiteral("listakk"));
        list->BDrukuj->click();
        const PdfText text = PdfText::Read(pdf);
        ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        // By tax point: L-1 before L-2; next year's entry and the buffer's are not in the list.
        EXPECT_EQ(Documents(text, {"L-1", "L-2", "L-NEXT", "L-BUF"}), (QStringList{"L-1", "L-2"}));
        EXPECT_EQ(text.All().contains(QStringLiteral("Działy: Handel")), choice == lists[1]);
        const QStringList total = text.Pages.last().AmountsByColumn(QStringLiteral("Razem za okres")).values();
        EXPECT_TRUE(total.contains(QStringLiteral("150,00"))) << total.join(u' ').toStdString();
        EXPECT_TRUE(total.contains(QStringLiteral("27,00"))) << total.join(u' ').toStdString();
    }

    // Without the right to the register's printout nothing is printed.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Rap.RejVAT.Sp'"));
    Choose(QStringLiteral("Rejestr VAT należny  za miesiąc"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    list->BDrukuj->click();
}

TEST_F(RejestrVATDrukTest, OssAndIossRegistersListTheirOwnColumnsAndPrintTheirTransactionsByCountryAndRate)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU, WARIANT_WSTO) values (:f, 'IOSS', 0, 3, 0, 1), (:f, 'OSS', 0, 3, 0, 2)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    // In euro: DE 19 % (rate 17) in January and March, FR 20 % (rate 38) in March, DE again in
    // April (after the quarter), and one DE sale of March in the buffer.
    struct Sale
    {
        int id;
        const char* reg;
        const char* document;
        QDate date;
        int rate;
        double net;
        double vat;
        bool buffer;
    } sales[] = {
        {6001, "OSS", "OSS-1", QDate(2025, 1, 20), 17, 100.00, 19.00, false},
        {6002, "OSS", "OSS-2", QDate(2025, 3, 2), 17, 200.00, 38.00, false},
        {6003, "OSS", "OSS-3", QDate(2025, 3, 3), 38, 50.00, 10.00, false},
        {6004, "OSS", "OSS-4", QDate(2025, 4, 1), 17, 1000.00, 190.00, false},
        {6005, "OSS", "OSS-B", QDate(2025, 3, 4), 17, 7.00, 1.33, true},
        {6006, "IOSS", "IOSS-1", QDate(2025, 1, 5), 38, 10.00, 2.00, false},
        {6007, "IOSS", "IOSS-2", QDate(2025, 3, 5), 38, 20.00, 4.00, false},
    };
    for (const Sale& sale : sales)
        Entry(sale.id, QString::fromUtf8(sale.reg), sale.id - 6000, QString::fromUtf8(sale.document), sale.date, "N23",
              nullptr, 0.0, 0.0, sale.buffer)
            .Set(QStringLiteral("WARIANT_WSTO"), QString::fromUtf8(sale.reg) == QStringLiteral("OSS") ? 2 : 1)
            .Set(QStringLiteral("ID_STAWKI_VAT_UE"), sale.rate)
            .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR"))
            .Set(QStringLiteral("WARTOSC_NETTO_WAL"), sale.net)
            .Set(QStringLiteral("WARTOSC_VAT_WAL"), sale.vat)
            .Set(QStringLiteral("TYP_OSS"), 1)
            .Write(Db());

    struct Case
    {
        const char* name;
        int columns;
        const char* last;
        bool typeFilter;
        const char* choice;
        QStringList printed;
        QMap<QString, QMap<QString, QString>> totals; // line → column → amount
    } cases[] = {
        {"IOSS", 16, "Kraj rozp. wysyłki", false, "Lista transakcji IOSS (w bieżącym filtrze) za miesiąc", {"IOSS-2"},
         {{"Razem FR 20% EUR", {{"9", "20,00"}, {"10", "4,00"}, {"11", "24,00"}}}}},
        {"OSS", 26, "Data dodania", true, "Lista transakcji OSS (w bieżącym filtrze) za kwartał",
         {"OSS-1", "OSS-2", "OSS-3"},
         {{"Razem DE 19% EUR", {{"9", "300,00"}, {"10", "57,00"}, {"11", "357,00"}}},
          {"Razem FR 20% EUR", {{"9", "50,00"}, {"10", "10,00"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.name));
        ASSERT_NE(list, nullptr);
        const QList<TWFColumn>& columns = list->DBGrid->Columns();
        ASSERT_EQ(columns.size(), c.columns);
        EXPECT_EQ(columns.last().Title, QString::fromUtf8(c.last));
        EXPECT_EQ(columns[6].Title, QStringLiteral("Kraj konsumpcji"));
        bool typeFilter = false;
        for (const TFilterComponent* component : list->FilterComponents)
            typeFilter = typeFilter || component->Caption == QStringLiteral("Typ OSS");
        EXPECT_EQ(typeFilter, c.typeFilter);
        EXPECT_FALSE(list->BSumowanie->isVisible());
        EXPECT_FALSE(list->BShowSum->isVisible());
        EXPECT_FALSE(list->BDoKsiegi->isVisible());

        const auto shown = Choose(QString::fromUtf8(c.choice));
        const QString pdf = QueuePdf(QString::fromUtf8(c.name));
        list->BDrukuj->click();
        EXPECT_EQ(*shown, (QStringList{QStringLiteral("Wydruki rejestru."), QString::fromUtf8(c.choice)}));
        const PdfText text = PdfText::Read(pdf);
        ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
        EXPECT_EQ(Documents(text, {"OSS-1", "OSS-2", "OSS-3", "OSS-4", "OSS-B", "IOSS-1", "IOSS-2"}), c.printed);
        for (auto line = c.totals.cbegin(); line != c.totals.cend(); ++line) {
            QMap<QString, QString> found;
            for (const PdfText::Page& page : text.Pages)
                if (found.isEmpty())
                    found = page.AmountsByColumn(line.key());
            for (auto it = line->cbegin(); it != line->cend(); ++it)
                EXPECT_EQ(found.value(it.key()), it.value()) << line.key().toStdString() << " column " << it.key().toStdString();
        }
        delete list;
    }
}

} // namespace
