// Printing financial documents as a clerk does it from "Dokumenty finansowe": the transfer form
// and the KP/KW slips through "Drukuj", the print right after an add, the payments register of
// the month, the statement of settled entries, and the Elixir-O transfer records a bank imports.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/Settlements.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DokumentFinansowyB.h"
#include "dormo/finance/DrukDokumentowFinansowych.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/finance/Finance.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Wyniki.h"
#include "platform/grid/WFADODataSet.h"
#include "dormo/framework/WybierzWydruk.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

void RegisterInternalDocuments();

namespace {

const QString kRecipientAccount = QStringLiteral("94345678901234567890123456");
const QString kPrintCompanyNumber = QStringLiteral("27114020040000300201355387");
constexpr int kPrintCompanyAccount = 701;

TEST(FinancialPrintRules, AnAccountPrintsAsCheckDigitsBankAndAccountAndATitleAsTwoLines)
{
    ASSERT_TRUE(TWalidator::NRB::IsValid(kRecipientAccount));
    struct Case
    {
        QString number;
        findocs::AccountParts parts;
    };
    const Case cases[] = {
        {QStringLiteral("94 3456 7890 1234 5678 9012 3456"),
         {QStringLiteral("94"), QStringLiteral("3456 7890"), QStringLiteral("1234 5678 9012 3456")}},
        {QStringLiteral("PL94-3456-7890-1234-5678-9012-3456"),
         {QStringLiteral("94"), QStringLiteral("3456 7890"), QStringLiteral("1234 5678 9012 3456")}},
        // No NRB: digits 1-2, 3-10 and the rest.
        {QStringLiteral("12345678"), {QStringLiteral("12"), QStringLiteral("345678"), QString()}},
        {QStringLiteral("95345678901234567890123456"),
         {QStringLiteral("95"), QStringLiteral("34567890"), QStringLiteral("1234567890123456")}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findocs::PodzielRachunekDoWydruku(c.number), c.parts) << c.number.toStdString();

    using Lines = QPair<QString, QString>;
    EXPECT_EQ(findocs::TitleLinesForPrint(QStringLiteral("FV 12/2025")), Lines(QStringLiteral("FV 12/2025\n"), QString()));
    EXPECT_EQ(findocs::TitleLinesForPrint(QStringLiteral("raz\r\ndwa\r\ntrzy")), Lines(QStringLiteral("raz"), QStringLiteral("dwa")));
    EXPECT_EQ(findocs::TitleLinesForPrint(QString()), Lines(QStringLiteral("\n"), QString()));
    for (int type : {1, 2, 101, 102})
        EXPECT_EQ(findocs::PrintoutOfType(type), 1) << type;
    for (int type : {3, 103})
        EXPECT_EQ(findocs::PrintoutOfType(type), 2) << type;
    for (int type : {0, 4, 5, 104, 105})
        EXPECT_EQ(findocs::PrintoutOfType(type), 0) << type;
}

// The Elixir-O import record of a domestic transfer (message type 110), as the banks' published
// descriptions of the format give it ("Struktura pliku wejściowego ipko biznes ELIXIR-O";
// "def3000/CEB Import i eksport danych", 2.1 Struktury plików importu przelewów): one record per
// line ended by CR LF, fields separated by commas, text fields in double quotes; 1 type 110,
// 2 date YYYYMMDD, 3 amount in grosze, 4 the ordering bank's sorting number, 5 0, 6 ordering
// account, 7 beneficiary account, 8 and 9 ordering party and beneficiary in up to 4 lines of 35
// characters joined by "|", 10 0, 11 the beneficiary bank's sorting number, 12 title in up to
// 4 x 35, 13 and 14 empty, 15 classification "51", 16 the optional reference. Files are in
// Windows-1250.
TEST(FinancialPrintRules, AnElixirRecordCarriesEveryFieldOfTheDomesticTransfer)
{
    const struct
    {
        QVariant amount;
        qint64 grosze;
    } amounts[] = {{7.25, 725},   {4.35, 435},   {0.29, 29},       {1234.56, 123456},
                   {QStringLiteral("4.35"), 435}, {QStringLiteral("1234.5"), 123450}, {0.0, 0}, {QVariant(), 0}};
    for (const auto& a : amounts)
        EXPECT_EQ(findocs::Grosze(a.amount), a.grosze) << a.amount.toString().toStdString();

    findocs::ElixirTransfer t;
    t.Date = QDate(2025, 12, 15);
    t.Amount = 1234.56;
    t.PayerAccount = QStringLiteral("PL27 1140 2004 0000 3002 0135 5387");
    t.PayerName = QStringLiteral("Zakład Usług Różnych \"Łódź\" spółka z ograniczoną odpowiedzialnością");
    t.PayerAddress = QStringLiteral("ul. Żółta 5, 90-001 Łódź");
    t.PayeeAccount = QStringLiteral("94 3456 7890 1234 5678 9012 3456");
    t.PayeeName = QStringLiteral("Hurtownia");
    t.PayeeAddress = QStringLiteral("00-950 Warszawa, Prosta 1");
    t.Title = QStringLiteral("FV 12/2025");
    EXPECT_EQ(findocs::ElixirRecord(t),
              QStringLiteral("110,20251215,123456,11402004,0,\"27114020040000300201355387\","
                             "\"94345678901234567890123456\","
                             "\"Zakład Usług Różnych 'Łódź' spółka|z ograniczoną odpowiedzialnością|ul. Żółta 5, 90-001 Łódź\","
                             "\"Hurtownia|00-950 Warszawa, Prosta 1\",0,34567890,\"FV 12/2025\",\"\",\"\",\"51\",\"\"\r\n"));
    // Four lines at most, each of 35 characters at most.
    const QString lines = findocs::ElixirLines({QString(200, u'a')});
    EXPECT_EQ(lines.split(u'|').size(), 4);
    for (const QString& line : lines.split(u'|'))
        EXPECT_EQ(line.size(), 35);
    // The file's Polish letters are single Windows-1250 bytes.
    EXPECT_EQ(findocs::ElixirFileBytes(QStringLiteral("Łódź ąę")), QByteArray("\xa3\xf3\x64\x9f \xb9\xea"));
    EXPECT_THROW(findocs::ElixirFileBytes(QStringLiteral("☃")), Exception);
}

class FinancialPrintingTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterFinance();
        RegisterInternalDocuments();
        RegisterContractors();
        RegisterPrintDialog(); // as the program does: the first printout makes the dialog
        Printer().Printers = {QStringLiteral("Testowa")};
        Printer().PrinterIndex = 0;
        Current = MakeCompany(QStringLiteral("Druki"));
        Db().Exec(QStringLiteral("update FIRMA set NAZWA_PELNA = 'Piekarnia Pod Kłosem' where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("delete from ADRESY_FIRMY where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
        // The seat moved in April 2025: a March document prints the old one.
        Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_ADRESY_FIRMY, ID_FIRMY, TYP_ADRESU, KP_DATA_OD, ULICA, "
                                 "NR_DOMU, KOD_POCZTOWY, POCZTA, MIEJSCOWOSC) values "
                                 "(8001, :f, 'S', '2019-01-01', 'Piekarska', '3', '30-001', 'Kraków', 'Kraków'), "
                                 "(8002, :f, 'S', '2025-04-01', 'Nowa', '9', '31-002', 'Kraków', 'Kraków')"),
                  {{QStringLiteral("f"), Current.Company}});
        // Stored as the account form stores it: the check digits apart from the rest.
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK, NRB) "
                                 "values (:id, :f, :numer, :lk, 1)"),
                  {{QStringLiteral("id"), kPrintCompanyAccount},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("numer"), kPrintCompanyNumber.mid(2)},
                   {QStringLiteral("lk"), kPrintCompanyNumber.left(2)}});
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, KOD_POCZTOWY, "
                                 "MIEJSCOWOSC, ULICA_LOKAL) values (501, :firma, 'Hurt', 'Hurtownia', '00-950', "
                                 "'Warszawa', 'Prosta 1')"),
                  {{QStringLiteral("firma"), Current.Company}});
        EnterCompany(Current.Company);
        OpenList();
    }

    // "Przelewy" of the main window; the list it opened.
    void OpenList()
    {
        List = nullptr;
        RunCommand(QStringLiteral("mPrzelewy"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFDokumentFinansowyB::Kind)
                List = qobject_cast<TFDokumentFinansowyB*>(window);
        ASSERT_NE(List, nullptr);
    }

    void Insert(int id, int type, const QString& date, double amount, const QString& title = QStringLiteral("FV 12/2025"),
                const QVariantMap& more = {})
    {
        QVariantMap values{{QStringLiteral("id"), id},
                           {QStringLiteral("firma"), Current.Company},
                           {QStringLiteral("data"), date},
                           {QStringLiteral("kwota"), amount},
                           {QStringLiteral("typ"), type},
                           {QStringLiteral("tytul"), title},
                           {QStringLiteral("rach"), kPrintCompanyAccount},
                           {QStringLiteral("nr"), kRecipientAccount},
                           {QStringLiteral("waluta"), QStringLiteral("PLN")},
                           {QStringLiteral("kwal"), QVariant()},
                           {QStringLiteral("ciag"), QVariant()},
                           {QStringLiteral("typp"), QStringLiteral("K")},
                           {QStringLiteral("numer"), QStringLiteral("D/") + QString::number(id)}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, "
                                 "ID_Platnika, Nazwa_Platnika, Adres_Platnika, Nr_Rachunku_Platnika, ID_Rachunku, Data, "
                                 "Kwota, Kwota_Wal, SYM_WALUTY, ID_TYPU, Tytulem, Ciag_Podatkowy, Numer, Ukryty, "
                                 "Pozostalo, PozostaloPr) values (:id, :firma, :typp, 0, 'Hurtownia', "
                                 "'00-950 Warszawa, Prosta 1', :nr, :rach, :data, :kwota, :kwal, :waluta, :typ, :tytul, "
                                 ":ciag, :numer, 0, :kwota, 100)"),
                  values);
    }

    // Chooses the printout of the current row by its caption; the remaining steps are queued by
    // the caller.
    void ChoosePrintout(const QString& caption, QStringList* offered = nullptr)
    {
        Ui->QueueForm<TFWybierzWydruk>([caption, offered](TFWybierzWydruk& chooser) {
            EXPECT_EQ(chooser.LName->text(), QStringLiteral("Wydruki dokumentów finansowych"));
            QTreeWidgetItem* wanted = nullptr;
            for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = chooser.ReportsProTree->topLevelItem(i);
                if (offered) offered->append(item->text(0));
                if (item->text(0) == caption) wanted = item;
            }
            if (!wanted) {
                chooser.BAnuluj->click();
                return;
            }
            chooser.ReportsProTree->setCurrentItem(wanted);
            Q_EMIT chooser.ReportsProTree->itemDoubleClicked(wanted, 0);
        });
    }

    // The print dialog's preview: the printout's text from the results window.
    void QueuePreview(QString& text)
    {
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BPodglad->click(); });
        Ui->QueueForm<TFWyniki>([&text](TFWyniki& w) {
            text = w.Memo->toPlainText();
            w.done(1);
        });
    }

    void QueuePdf(const QString& path)
    {
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
            d.CPDF->setChecked(true);
            d.BDoPliku->click();
        });
        Ui->QueueFile(path);
    }

    void Locate(int id)
    {
        List->RefreshGrid();
        ASSERT_TRUE(List->DBGrid->LocateKey(id)) << id;
    }

    static QByteArray Pdf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The PDF's text as a PDF reader extracts it (blanks run together); empty without a reader on
    // the machine. Letters beyond ASCII are not compared: the extraction maps them its own way.
    static QString PdfText(const QString& path)
    {
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("gs"));
        if (reader.isEmpty()) return {};
        QProcess process;
        process.start(reader, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                               QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-sOutputFile=-"), path});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput()).simplified();
    }

    TFDokumentFinansowyB* List = nullptr;
};

TEST_F(FinancialPrintingTest, AnOutgoingTransferPutsTheRecipientFirstAndAnIncomingOneTheCompany)
{
    Insert(1, 1, QStringLiteral("2025-03-10"), 1230.5, QStringLiteral("FV 12/2025"));
    Insert(2, 101, QStringLiteral("2025-03-11"), 99.99, QStringLiteral("raz\ndwa\ntrzy"));
    const QString company = QStringLiteral("Piekarnia Pod Kłosem");
    const QString seat = QStringLiteral("Piekarska 3, 30-001 Kraków");
    const QStringList recipientAccount{QStringLiteral("94"), QStringLiteral("3456 7890"), QStringLiteral("1234 5678 9012 3456")};
    const QStringList companyAccount{QStringLiteral("27"), QStringLiteral("1140 2004"), QStringLiteral("0000 3002 0135 5387")};
    const QString recipient = QStringLiteral("Hurtownia");
    const QString recipientAddress = QStringLiteral("00-950 Warszawa, Prosta 1");

    const ReportRecord out = findocs::TransferRecord(Db(), findocs::DocumentRow(Db(), 1));
    const ReportRecord in = findocs::TransferRecord(Db(), findocs::DocumentRow(Db(), 2));
    const QVariantList outSlots{recipient, recipientAddress, recipientAccount[0], recipientAccount[1], recipientAccount[2],
                                QStringLiteral("X"), 1230.5, companyAccount[0], companyAccount[1], companyAccount[2],
                                company, seat, QStringLiteral("FV 12/2025\n"), QString(), QStringLiteral("K"),
                                QString(50, u' '), QStringLiteral("PLN"), QStringLiteral("1")};
    const QVariantList inSlots{company, seat, companyAccount[0], companyAccount[1], companyAccount[2],
                               QStringLiteral("X"), 99.99, recipientAccount[0], recipientAccount[1], recipientAccount[2],
                               recipient, recipientAddress, QStringLiteral("raz"), QStringLiteral("dwa"), QStringLiteral("K"),
                               QString(50, u' '), QStringLiteral("PLN"), QStringLiteral("101")};
    for (int i = 0; i < outSlots.size(); ++i) {
        EXPECT_EQ(out.at(i).toString(), outSlots.at(i).toString()) << "outgoing slot " << i;
        EXPECT_EQ(in.at(i).toString(), inSlots.at(i).toString()) << "incoming slot " << i;
    }

    // Through the list: "Drukuj" → "Dokument", seen in the preview and written as a PDF.
    ASSERT_TRUE(List->BDrukuj->isVisibleTo(List));
    Locate(1);
    QString text;
    QStringList offered;
    ChoosePrintout(QStringLiteral("Dokument"), &offered);
    QueuePreview(text);
    List->BDrukuj->click();
    // No settlement rows: no statement of settled documents.
    EXPECT_EQ(offered, QStringList({QStringLiteral("Dokument"), QStringLiteral("Rejestr płatności")}));
    for (const QString& line : {QStringLiteral("nazwa odbiorcy: Hurtownia"),
                                QStringLiteral("nr rachunku odbiorcy: 94 3456 7890 1234 5678 9012 3456"),
                                QStringLiteral("kwota: 1 230,50"), QStringLiteral("waluta: PLN"),
                                QStringLiteral("nazwa zleceniodawcy: Piekarnia Pod Kłosem"),
                                QStringLiteral("nazwa zleceniodawcy cd.: Piekarska 3, 30-001 Kraków"),
                                QStringLiteral("tytułem: FV 12/2025")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    const QString pdf = TempPath() + QStringLiteral("/przelew");
    ChoosePrintout(QStringLiteral("Dokument"));
    QueuePdf(pdf);
    List->BDrukuj->click();
    const QByteArray written = Pdf(pdf + QStringLiteral(".pdf"));
    EXPECT_TRUE(written.startsWith("%PDF-"));
    EXPECT_TRUE(written.contains("/Type /Page"));
    const QString read = PdfText(pdf + QStringLiteral(".pdf"));
    if (!read.isEmpty()) {
        for (const QString& part : {QStringLiteral("POLECENIE PRZELEWU"), QStringLiteral("Hurtownia X"),
                                    QStringLiteral("94 3456 7890 1234 5678 9012 3456"),
                                    QStringLiteral("27 1140 2004 0000 3002 0135 5387"), QStringLiteral("FV 12/2025")})
            EXPECT_TRUE(read.contains(part)) << part.toStdString() << "\n" << read.toStdString();
    }
}

TEST_F(FinancialPrintingTest, ATaxTransferCarriesItsTextAndAForeignOneItsOwnAmount)
{
    const QString tax = QStringLiteral("1234563218    N25M03  VAT7                       ");
    ASSERT_EQ(tax.size(), 49);
    Insert(3, 1, QStringLiteral("2025-03-12"), 400, QStringLiteral("VAT"),
           {{QStringLiteral("typp"), QStringLiteral("U")}, {QStringLiteral("ciag"), tax}});
    Insert(4, 1, QStringLiteral("2025-03-12"), 430.5, QStringLiteral("EUR"),
           {{QStringLiteral("waluta"), QStringLiteral("EUR")}, {QStringLiteral("kwal"), 100.0}});
    const ReportRecord taxRecord = findocs::TransferRecord(Db(), findocs::DocumentRow(Db(), 3));
    EXPECT_EQ(taxRecord.at(15).toString(), tax + QString(50, u' '));
    EXPECT_EQ(taxRecord.at(14).toString(), QStringLiteral("U"));
    // The amount printed is the one of the currency printed beside it.
    const ReportRecord foreign = findocs::TransferRecord(Db(), findocs::DocumentRow(Db(), 4));
    EXPECT_DOUBLE_EQ(foreign.at(6).toDouble(), 100.0);
    EXPECT_EQ(foreign.at(16).toString(), QStringLiteral("EUR"));

    const QString layout = LayoutText(TransferFormLayout(taxRecord));
    EXPECT_TRUE(layout.contains(QStringLiteral("identyfikator / okres / symbol formularza: ") + tax.trimmed()))
        << layout.toStdString();
}

TEST_F(FinancialPrintingTest, CashDocumentsPrintAsSlipsAndOtherTypesSayWhyNothingPrints)
{
    Insert(5, 103, QStringLiteral("2025-03-13"), 21.49, QStringLiteral("Zaliczka"));
    Insert(6, 3, QStringLiteral("2025-03-14"), 10, QStringLiteral("Zwrot"));
    Insert(7, 5, QStringLiteral("2025-03-15"), 10);
    Insert(8, 4, QStringLiteral("2025-03-16"), 10);
    struct Case
    {
        int id;
        QStringList lines;
    };
    const Case slips[] = {
        {5,
         {QStringLiteral("KP - Dowód wpłaty"), QStringLiteral("od kogo: Hurtownia"), QStringLiteral("nr: D/5"),
          QStringLiteral("data: 13.03.2025"), QStringLiteral("za co: Zaliczka"), QStringLiteral("kwota PLN: 21,49"),
          QStringLiteral("słownie: dwadzieścia jeden złotych czterdzieści dziewięć groszy"),
          QStringLiteral("pieczęć firmy: Piekarnia Pod Kłosem\nPiekarska 3, 30-001 Kraków")}},
        {6, {QStringLiteral("KW - Dowód wypłaty"), QStringLiteral("komu: Hurtownia"), QStringLiteral("kwota PLN: 10,00")}},
    };
    for (const Case& c : slips) {
        Locate(c.id);
        QString text;
        ChoosePrintout(QStringLiteral("Dokument"));
        QueuePreview(text);
        List->BDrukuj->click();
        for (const QString& line : c.lines)
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    }
    const QString pdf = TempPath() + QStringLiteral("/kp");
    Locate(5);
    ChoosePrintout(QStringLiteral("Dokument"));
    QueuePdf(pdf);
    List->BDrukuj->click();
    EXPECT_TRUE(Pdf(pdf + QStringLiteral(".pdf")).startsWith("%PDF-"));
    const QString read = PdfText(pdf + QStringLiteral(".pdf"));
    if (!read.isEmpty()) {
        for (const QString& part : {QStringLiteral("KP - Dow"), QStringLiteral("D/5 13.03.2025"),
                                    QStringLiteral("Zaliczka"), QStringLiteral("21,49")})
            EXPECT_TRUE(read.contains(part)) << part.toStdString() << "\n" << read.toStdString();
    }

    Locate(7);
    ChoosePrintout(QStringLiteral("Dokument"));
    Ui->ExpectMessage(QStringLiteral("Wydruk dla dokumentu kompensaty pojawi się w następnej wersji programu."));
    List->BDrukuj->click();
    Locate(8);
    ChoosePrintout(QStringLiteral("Dokument"));
    Ui->ExpectMessage(QStringLiteral("Dla tego typu dokumentu nie przewidziano wydruku"));
    List->BDrukuj->click();
    // A document that no longer exists reads as no type.
    Ui->ExpectMessage(QStringLiteral("Dla tego typu dokumentu nie przewidziano wydruku"));
    DrukujPrzelew(999, &Db());
}

TEST_F(FinancialPrintingTest, ANewDocumentAskedToPrintIsPrintedAtOnceAndACancelledOneIsNot)
{
    QString text;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        form.ETypOperacji->setCurrentIndex(findocs::IndexOfType(form.Kierunek(), 103));
        form.EData->setDate(QDate(2025, 3, 20));
        form.ENumer->setText(QStringLiteral("KP 1/03"));
        form.KwotaEdit->SetKwotaWWalucieBazowej(50);
        form.ETytulem->setText(QStringLiteral("Wpłata własna"));
        form.CDrukuj->setChecked(true);
        form.BPlatnik->click();
        QueuePreview(text);
        form.BOK->click();
    });
    Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(501));
        chooser.BSelect->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where Ukryty = 0")).toInt(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("KP - Dowód wpłaty"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("za co: Wpłata własna"))) << text.toStdString();

    // The box stays ticked for the next add; a cancelled add prints nothing (no print dialog
    // is queued, so one would fail the test).
    Ui->QueueForm<TFDokumentFinansowy>([](TFDokumentFinansowy& form) {
        EXPECT_TRUE(form.CDrukuj->isChecked());
        form.BAnuluj->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 1);
}

TEST_F(FinancialPrintingTest, ThePaymentsRegisterListsTheMonthOfTheListsFilterAndTheStatementTheSettledEntries)
{
    Insert(11, 1, QStringLiteral("2025-03-01"), 100, QStringLiteral("marzec wychodzący"));
    Insert(12, 101, QStringLiteral("2025-03-31"), 200, QStringLiteral("marzec przychodzący"));
    Insert(13, 1, QStringLiteral("2025-04-01"), 300, QStringLiteral("kwiecień"));
    // Another year enters the company again, which closes its windows: the list opens again.
    Month(2025, 3);
    OpenList();
    // Only the outgoing payments, as the list's filter shows them.
    List->BrowseDataSet->SetCondition(QStringLiteral("test"), QStringLiteral("id_typu < :tylkoWychodzace"));
    List->BrowseDataSet->SetParam(QStringLiteral("tylkoWychodzace"), 100);
    Locate(11);
    QString text;
    ChoosePrintout(QStringLiteral("Rejestr płatności"));
    QueuePreview(text);
    List->BDrukuj->click();
    EXPECT_TRUE(text.contains(QStringLiteral("REJESTR PŁATNOŚCI za 03.2025"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Piekarnia Pod Kłosem"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Piekarska 3, 30-001 Kraków"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("marzec wychodzący"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("marzec przychodzący"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("kwiecień"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Razem (PLN): 100,00"))) << text.toStdString();

    // A document that settles entries offers their statement.
    EntryBuilder::Main(9101, Current.Company, QDate(2025, 2, 20))
        .Set(QStringLiteral("Wartosc"), 150.0)
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 7/2025"))
        .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), QStringLiteral("2025-02-20"))
        .Write(Db());
    dormo::database::RecomputeEntries(Db(), {9101});
    dormo::database::AddSettlement(Db(), {.entryId = 9101, .documentId = 11, .amount = 100.0});
    Locate(11);
    QStringList offered;
    text.clear();
    ChoosePrintout(QStringLiteral("Zestawienie rozliczanych dokumentów"), &offered);
    QueuePreview(text);
    List->BDrukuj->click();
    EXPECT_EQ(offered.size(), 3);
    for (const QString& part : {QStringLiteral("Dokument: D/11 z dnia 01.03.2025"), QStringLiteral("FV 7/2025"),
                                QStringLiteral("20.02.2025"), QStringLiteral("Razem rozliczono: 100,00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    const QString pdf = TempPath() + QStringLiteral("/zestawienie");
    ChoosePrintout(QStringLiteral("Zestawienie rozliczanych dokumentów"));
    QueuePdf(pdf);
    List->BDrukuj->click();
    EXPECT_TRUE(Pdf(pdf + QStringLiteral(".pdf")).startsWith("%PDF-"));
}

// Each printout of the list asks for its own right before anything is printed: without it the user
// is refused and no print dialog opens (none is queued).
TEST_F(FinancialPrintingTest, EachPrintoutOfTheListIsRefusedWithoutItsRight)
{
    Insert(11, 1, QStringLiteral("2025-03-01"), 100, QStringLiteral("marzec wychodzący"));
    EntryBuilder::Main(9101, Current.Company, QDate(2025, 2, 20))
        .Set(QStringLiteral("Wartosc"), 150.0)
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Write(Db());
    dormo::database::RecomputeEntries(Db(), {9101});
    dormo::database::AddSettlement(Db(), {.entryId = 9101, .documentId = 11, .amount = 100.0});
    struct Case
    {
        const char* caption;
        const char* code;
        const char* right;
    };
    for (const Case& c : {Case{"Dokument", "KP.Rap.DokFin.Przel", "Raporty / Dokumenty finansowe / Przelewy"},
                          Case{"Rejestr płatności", "KP.Rap.DokFin.RejPlatn",
                               "Raporty / Dokumenty finansowe / Rejestr płatności"},
                          Case{"Zestawienie rozliczanych dokumentów", "KP.Rap.DokFin.ZestRozlDok",
                               "Raporty / Dokumenty finansowe / Zestawienie rozliczeń dokumentów"}}) {
        SCOPED_TRACE(c.caption);
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), QString::fromUtf8(c.code)}});
        Locate(11);
        ChoosePrintout(QString::fromUtf8(c.caption));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"%1\"").arg(QString::fromUtf8(c.right)));
        List->BDrukuj->click();
    }
}

TEST_F(FinancialPrintingTest, ElectronicTransfersOfTheMarkedDocumentsGoToTheBoxAndAWindows1250File)
{
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Żuraw Spółka Jawna");
    ASSERT_EQ(longName.size(), 53);
    Insert(21, 1, QStringLiteral("2025-12-15"), 4.35, QStringLiteral("Opłata"));
    Insert(22, 1, QStringLiteral("2025-12-15"), 0.29, QStringLiteral("Druga"));
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Nazwa_Platnika = :n where ID_Dokumentu_Finansowego = 22"),
              {{QStringLiteral("n"), longName}});
    List->RefreshGrid();
    List->DBGrid->SetMarkedKeys({QStringLiteral("21"), QStringLiteral("22")});
    const QString file = TempPath() + QStringLiteral("/przelewy.pli");
    Ui->ExpectMessage(QStringLiteral("110,20251215,435,"));
    Ui->QueueFile(file);
    // The button is shown among the list's commands while there are rows; Ctrl+R runs it too.
    EXPECT_TRUE(List->BElektron->isVisibleTo(List));
    EXPECT_TRUE(List->BElektron->isEnabled());
    auto* electronic = List->findChild<QAction*>(QStringLiteral("mElektron"));
    ASSERT_NE(electronic, nullptr);
    EXPECT_EQ(electronic->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    electronic->trigger();
    // The records are the one box before the file, under the command's caption: no box of bare ids.
    ASSERT_FALSE(Ui->Requests().isEmpty());
    QStringList boxes;
    for (const ScriptedUi::Shown& shown : Ui->Requests())
        if (shown.kind == UiKind::MessageBox) boxes << shown.caption;
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Przelewy w formacie Elixir-O")});
    const QString head = QStringLiteral("110,20251215,%1,11402004,0,\"27114020040000300201355387\",\"94345678901234567890123456\","
                                        "\"Piekarnia Pod Kłosem|Nowa 9, 31-002 Kraków\",\"%2\",0,34567890,\"%3\",\"\",\"\",\"51\",\"\"\r\n");
    const QString expected = head.arg(QStringLiteral("435"), QStringLiteral("Hurtownia|00-950 Warszawa, Prosta 1"),
                                      QStringLiteral("Opłata")) +
                             head.arg(QStringLiteral("29"),
                                      QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe|Żuraw Spółka Jawna|00-950 Warszawa, Prosta 1"),
                                      QStringLiteral("Druga"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QStringDecoder windows(QByteArrayLiteral("windows-1250"));
    EXPECT_EQ(QString(windows.decode(bytes)), expected);
    EXPECT_TRUE(bytes.contains("K\xb3osem")); // "ł" is one Windows-1250 byte
}

TEST_F(FinancialPrintingTest, TheFormPrintsWhatItHoldsWithoutSavingIt)
{
    QString text;
    QVariantList record;
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        // The document's date reads as every date the program shows.
        EXPECT_EQ(form.EData->text(), form.EData->date().toString(QStringLiteral("dd.MM.yyyy")));
        form.ETypOperacji->setCurrentIndex(findocs::IndexOfType(form.Kierunek(), 1));
        form.KwotaEdit->SetKwotaWWalucieBazowej(75.5);
        form.ETytulem->setText(QStringLiteral("Zaliczka"));
        form.Zlecajacy()->SetIDRachunku(kPrintCompanyAccount);
        form.BPlatnik->click();
        record = form.PrintRecord();
        QueuePreview(text);
        auto* print = form.findChild<QAction*>(QStringLiteral("mDrukuj"));
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        EXPECT_FALSE(form.BDrukuj->isVisibleTo(&form));
        print->trigger();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(501));
        chooser.BSelect->click();
    });
    List->BInsert->click();
    ASSERT_GE(record.size(), 37);
    EXPECT_EQ(record.at(0).toString(), QStringLiteral("Hurtownia"));
    EXPECT_EQ(record.at(5).toString(), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(record.at(6).toDouble(), 75.5);
    EXPECT_EQ(record.at(7).toString() + u'|' + record.at(8).toString() + u'|' + record.at(9).toString(),
              QStringLiteral("27|1140 2004|0000 3002 0135 5387"));
    EXPECT_EQ(record.at(12).toString(), QStringLiteral("Zaliczka"));
    EXPECT_EQ(record.at(13).toString(), QString());
    EXPECT_EQ(record.at(14).toString(), QStringLiteral("K"));
    EXPECT_EQ(record.at(15).toString().size(), 49);
    EXPECT_EQ(record.at(16).toString(), QStringLiteral("PLN"));
    // The operation's position in the type list: "Przelew" heads it.
    EXPECT_EQ(record.at(17), QVariant(1));
    EXPECT_TRUE(text.contains(QStringLiteral("nazwa odbiorcy: Hurtownia"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kwota: 75,50"))) << text.toStdString();
    // Printed, never saved.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 0);
}

} // namespace
