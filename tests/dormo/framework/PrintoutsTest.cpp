// The print-parameters dialog with the list printout, the results window, the printout chooser,
// the XLSX export and the XML viewer, driven through the scripted user.
#include <clocale>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QDate>
#include <QRegularExpression>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GridExport.h"
#include "dormo/core/MailHooks.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/XMLViewer.h"
#include "dormo/framework/XlsxExport.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "platform/reports/RowSource.h"
#include "platform/reports/ZipEntry.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrintoutsTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        m_printer = Printer();
        Printer().Printers.clear();
        Printer().PrinterIndex = -1;
        TAktualnyUzytkownik::ID = 1000001;
        TAktualnaFirma::EMail = QStringLiteral("biuro@firma.pl");
        RegisterPrintDialog(); // as the program does: the first printout makes the dialog
        m_system = RegisterSystemMailSender([this](const QString& to, const QString& subject, const QString& body,
                                                   const QString& path, const QString& name) {
            mails.append({to, subject, body, path, name, QString::fromUtf8(ReadBytes(path))});
        });
    }
    void TearDown() override
    {
        delete FDrukowanie.data();
        delete FWyniki.data();
        RegisterSystemMailSender(m_system);
        Printer() = m_printer;
        FreshDatabase::TearDown();
    }

    static ListRowSource Contractors()
    {
        return ListRowSource({{QStringLiteral("Nazwa"), ReportColumnType::Text},
                              {QStringLiteral("Kwota"), ReportColumnType::Number}},
                             {{QStringLiteral("Kowalski"), 12.5}, {QStringLiteral("Gdańsk Sp."), 3.0}});
    }
    TIniFile Settings() const
    {
        return TIniFile(Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() + QStringLiteral("/Konfiguracje.ini"));
    }

    // The list's Excel item on a computer with no program for workbooks: the file is written and
    // the user is told why it does not open (NoWorkbookProgram).
    void ExportWorkbook(TFBrowser& browser, const QString& path)
    {
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", TempPath().toUtf8());
        Ui->QueueFile(path);
        Ui->QueueAnswer(QStringLiteral("Nie można odnaleźć aplikacji do otwarcia pliku typu .xlsx,"), IDOK);
        browser.EksportujWidokXLSX1->trigger();
        qputenv("XDG_DATA_DIRS", dataDirs);
    }
    const QString NoWorkbookProgram = QStringLiteral("Nie można odnaleźć aplikacji do otwarcia pliku typu .xlsx, lub "
                                                     "powiązanie aplikacji z tym typem pliku jest niepoprawne");

    QList<QStringList> mails;

private:
    TPrinter m_printer;
    SystemMailSender m_system;
};

TEST_F(PrintoutsTest, AListGoesToATextFileAndAPdfAndItsSettingsAreKeptPerReport)
{
    Ui->ExpectMessage(QStringLiteral("Dokonano zapisu do pliku : "));
    Ui->ExpectMessage(QStringLiteral("Dokonano zapisu do pliku : "));
    ListRowSource rows = Contractors();
    const QString text = TempPath() + QStringLiteral("/lista.txt");
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        EXPECT_EQ(d.LName->text(), QStringLiteral("Wybierz drukarkę, rodzaj wydruku i jego parametry"));
        EXPECT_TRUE(d.LName->isVisible());
        EXPECT_TRUE(d.CElastyczny->isChecked());
        EXPECT_FALSE(d.CStandardowy->isEnabled());
        // The graphic printer type is named after this machine's printing system.
        EXPECT_EQ(d.CTypDrukarki->itemText(2), QStringLiteral("CUPS (systemowa)"));
        // Every key stands under its own button, and goes when its button goes.
        for (const auto& [button, label] :
             {std::pair{d.BPodglad, "WFLPodglad"}, std::pair{d.BDoPliku, "WFLDoPliku"},
              std::pair{d.BEmail, "WFLEmail"}, std::pair{d.BDrukuj, "WFLZapisz"}, std::pair{d.BAnuluj, "WFLAnuluj"}}) {
            SCOPED_TRACE(label);
            const auto* key = d.findChild<QLabel*>(QString::fromLatin1(label));
            ASSERT_NE(key, nullptr);
            ASSERT_TRUE(key->isVisible());
            const QRect under = button->geometry();
            EXPECT_GE(key->geometry().top(), under.bottom());
            EXPECT_GE(key->geometry().center().x(), under.left());
            EXPECT_LE(key->geometry().center().x(), under.right());
            EXPECT_TRUE(key->alignment() & Qt::AlignHCenter);
            button->hide();
            EXPECT_TRUE(key->isHidden());
            button->show();
            EXPECT_TRUE(key->isVisible());
        }
        d.CTXT->setChecked(true);
        d.CPaperSize->setCurrentIndex(0);
        d.ELewy->setValue(2);
        d.BDoPliku->click();
    });
    Ui->QueueFile(text);
    DataM->PrintBrowser(rows, QStringLiteral("Kontrahenci"));
    const QString written = QString::fromUtf8(ReadBytes(text));
    EXPECT_TRUE(written.startsWith(QStringLiteral("  Kontrahenci\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("  Gdańsk Sp. |  3,00")));
    EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Dokonano zapisu do pliku : \n") + text);
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Kontrahenci"), QStringLiteral("CPaperSize"), -1), 0);
    EXPECT_TRUE(Settings().ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("GRodzaj"), false));
    EXPECT_FALSE(Settings().ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("CPDF")));

    const QString pdf = TempPath() + QStringLiteral("/lista");
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        EXPECT_EQ(d.CPaperSize->currentIndex(), 0); // read back
        EXPECT_EQ(d.ELewy->value(), 2);
        EXPECT_TRUE(d.CPDF->isChecked()); // the file type is never kept
        d.BDoPliku->click();
    });
    Ui->QueueFile(pdf);
    DataM->PrintBrowser(rows, QStringLiteral("Kontrahenci"));
    EXPECT_TRUE(ReadBytes(pdf + QStringLiteral(".pdf")).startsWith("%PDF-"));
}

// On paper and in a PDF the list is a table in a proportional font: amounts end at one edge,
// names start at one, a text too wide for its column keeps its start and ends in "…", and every
// page repeats the titles and carries its number.
TEST_F(PrintoutsTest, APdfListIsATypesetTableWithRightAlignedAmountsCutTextsAndNumberedPages)
{
    Ui->ExpectMessage(QStringLiteral("Dokonano zapisu do pliku : "));
    const QString longName = QStringLiteral("O'Brien i Wspólnicy ") + QString(200, QLatin1Char('x'));
    QList<QVariantList> values{{QStringLiteral("iiii"), 12.5}, {QStringLiteral("MMMM"), 1234.5}, {longName, 7.0}};
    for (int i = 1; i <= 150; ++i) values.append({QStringLiteral("Wiersz %1").arg(i), double(i)});
    ListRowSource rows({{QStringLiteral("Nazwa"), ReportColumnType::Text}, {QStringLiteral("Kwota"), ReportColumnType::Number}},
                       values);
    const QString pdf = TempPath() + QStringLiteral("/tabela");
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        EXPECT_TRUE(d.CPDF->isChecked());
        d.BDoPliku->click();
    });
    Ui->QueueFile(pdf);
    DataM->PrintBrowser(rows, QStringLiteral("Kontrahenci"));

    const PdfText text = PdfText::Read(pdf + QStringLiteral(".pdf"));
    ASSERT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
    ASSERT_GE(text.Pages.size(), 2);
    const auto piece = [](const PdfText::Page& page, const QString& start) -> const PdfText::Piece* {
        for (const PdfText::Piece& p : page.Pieces)
            if (p.Text.startsWith(start)) return &p;
        return nullptr;
    };
    for (qsizetype n = 0; n < text.Pages.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const PdfText::Page& page = text.Pages.at(n);
        EXPECT_EQ(page.Pieces.first().Text, QStringLiteral("Kontrahenci"));
        EXPECT_NE(piece(page, QStringLiteral("Nazwa")), nullptr);
        EXPECT_NE(piece(page, QStringLiteral("Kwota")), nullptr);
        EXPECT_NE(piece(page, QStringLiteral("Strona %1 z %2").arg(n + 1).arg(text.Pages.size())), nullptr);
    }
    const PdfText::Page& first = text.Pages.first();
    const PdfText::Piece* narrow = piece(first, QStringLiteral("iiii"));
    const PdfText::Piece* wide = piece(first, QStringLiteral("MMMM"));
    const PdfText::Piece* small = piece(first, QStringLiteral("12,50"));
    const PdfText::Piece* large = piece(first, QStringLiteral("1234,50"));
    const PdfText::Piece* cut = piece(first, QStringLiteral("O'Brien i Wspólnicy x"));
    ASSERT_TRUE(narrow && wide && small && large && cut);
    EXPECT_NEAR(narrow->At.x(), wide->At.x(), 0.5);            // names start at the column's left edge
    EXPECT_GT(wide->LastX - wide->At.x(), 2 * (narrow->LastX - narrow->At.x())); // a proportional font
    EXPECT_NEAR(small->LastX, large->LastX, 0.5);              // amounts end at its right edge
    EXPECT_GT(small->At.x(), large->At.x());                   // a shorter amount starts further right
    EXPECT_TRUE(cut->Text.endsWith(QStringLiteral("…"))) << cut->Text.toStdString();
    EXPECT_LT(cut->Text.size(), longName.size());
}

TEST_F(PrintoutsTest, WithoutAPrinterPrintingIsRefusedAndCancelStoresNothing)
{
    Ui->ExpectMessage(QStringLiteral("Proszę wybrać drukarkę!"));
    ListRowSource rows = Contractors();
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BDrukuj->click(); });
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        EXPECT_TRUE(d.isVisible()); // the refusal kept the dialog open
        d.CPaperSize->setCurrentIndex(2);
        d.BAnuluj->click();
    });
    DataM->PrintBrowser(rows, QStringLiteral("Anulowany"));
    ASSERT_FALSE(Ui->Messages().isEmpty());
    EXPECT_TRUE(Ui->Messages().first().contains(QStringLiteral("Proszę wybrać drukarkę!")));
    EXPECT_FALSE(Settings().SectionExists(QStringLiteral("Anulowany")));
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("Lista drukarek jest pusta!")));
}

TEST_F(PrintoutsTest, ColumnWidthsAreEditedWithoutATransactionOpenWhileTheDialogWaits)
{
    Ui->ExpectMessage(QStringLiteral("Dokonano zapisu do pliku : "));
    Db().Exec(QStringLiteral("insert into KP_DRUK_OSZCZEDNY (IDUzytkownika, NazwaDrukarki, NazwaRaportu, NazwaKolumny, "
                             "Szerokosc, AkronimKolumny) values (1000001, '', 'Kontrahenci', 'NAZWA', 0, 'Nazwa')"));
    ListRowSource rows = Contractors();
    bool openWhileWaiting = true;
    for (const QString& width : {QStringLiteral("120"), QStringLiteral("999")}) {
        const bool cancel = width == QLatin1String("999");
        Ui->QueueForm<TFDrukowanie>([&, cancel, width](TFDrukowanie& d) {
            openWhileWaiting = Db().InTransaction();
            ASSERT_EQ(d.GridKolumny->rowCount(), 1);
            EXPECT_TRUE(d.PageControl->isTabVisible(d.PageControl->indexOf(d.tbWydrukOszczedny)));
            d.GridKolumny->item(0, 1)->setText(width);
            d.CTXT->setChecked(true);
            if (cancel)
                d.BAnuluj->click();
            else
                d.BDoPliku->click();
        });
        if (!cancel) Ui->QueueFile(TempPath() + QStringLiteral("/w.txt"));
        DataM->PrintBrowser(rows, QStringLiteral("Kontrahenci"));
        EXPECT_FALSE(openWhileWaiting);
        EXPECT_FALSE(Db().InTransaction());
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Szerokosc from KP_DRUK_OSZCZEDNY")).toInt(), 120);
}

TEST_F(PrintoutsTest, APreviewShowsTheListInTheResultsWindow)
{
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    ListRowSource rows = Contractors();
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        EXPECT_EQ(d.EDrukarka->text(), QStringLiteral("Testowa"));
        d.BPodglad->click();
    });
    QString shown;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        shown = w.Memo->toPlainText();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Raport"));
        EXPECT_FALSE(w.Panel1->isVisible());
        w.done(1);
    });
    DataM->PrintBrowser(rows, QStringLiteral("Kontrahenci"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Gdansk Sp.")));
    EXPECT_FALSE(shown.contains(QChar(0x0144)));
}

TEST_F(PrintoutsTest, AListMailedAsTextIsNamedByItsKind)
{
    ListRowSource rows = Contractors();
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CTXT->setChecked(true);
        d.BEmail->click();
    });
    DataM->PrintBrowser(rows, QStringLiteral("Kontrahenci"));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0][0], QStringLiteral("biuro@firma.pl"));
    EXPECT_EQ(mails[0][4], QStringLiteral("Kontrahenci.txt"));
    EXPECT_TRUE(mails[0][3].startsWith(Ctx->Folders().GetTymczasowyUzytkownika() + QStringLiteral("/eksport_")));
    EXPECT_TRUE(mails[0][5].contains(QStringLiteral("Kowalski")));
    EXPECT_FALSE(QFile::exists(mails[0][3]));
}

TEST_F(PrintoutsTest, LedgerRowTextsFillTheControlsPieceByPiece)
{
    TFDrukowanie& d = PrintDialog();
    struct Case
    {
        QString text;
        QList<int> expected;
    } cases[] = {
        {QStringLiteral("027055022020071094"), {27, 55, 22, 20, 71, 94}},
        {QStringLiteral("02705502202007109"), {27, 55, 22, 20, 71, 94}}, // wrong length: unchanged
        {QStringLiteral("0270x5022020071094"), {27, 55, 22, 20, 71, 94}},
        {QStringLiteral("001002x03004005006"), {1, 2, 27, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        d.ApplyRowText(0, c.text);
        EXPECT_EQ(d.BuildRowText(0).size(), 18);
        QList<int> values;
        for (const char* name : {"h1", "h2", "h3", "TL1", "TL2", "H"})
            values.append(d.findChild<QSpinBox*>(QString::fromLatin1(name))->value());
        EXPECT_EQ(values, c.expected) << c.text.toStdString();
    }
}

TEST_F(PrintoutsTest, TheLedgerReportShowsTheRowPageOfItsPeriod)
{
    TFDrukowanie& d = PrintDialog();
    for (const auto& [start, oldPage] : {std::pair{QDate(2025, 12, 31), true}, std::pair{QDate(2026, 1, 1), false}}) {
        ReportRecord record = NewReportRecord();
        record[RecordSlot::PeriodStart] = start;
        d.SetReportMode(1);
        d.SetReportName(QStringLiteral("Ksiega"));
        d.ApplyReportOptions(record);
        Ui->QueueForm<TFDrukowanie>([oldPage = oldPage](TFDrukowanie& form) {
            auto shown = [&form](QWidget* page) { return form.PageControl->isTabVisible(form.PageControl->indexOf(page)); };
            EXPECT_TRUE(shown(form.tbOpcjeSumowaniaNaKoncu));
            EXPECT_EQ(shown(form.tbWysokoscPolKsiegi), oldPage);
            EXPECT_EQ(shown(form.tbWysokoscPolKsiegi_26), !oldPage);
            EXPECT_FALSE(form.CHideColumns->isVisible());
            form.BAnuluj->click();
        });
        EXPECT_EQ(d.ShowModal(), int(mrCancel));
    }
}

TEST_F(PrintoutsTest, TheLedgerPagesNameTheirFieldsAndExplainTheRowInTheirBox)
{
    // Every text a page shows, and the label beside a control.
    auto texts = [](QWidget* page) {
        QStringList all;
        for (const QLabel* label : page->findChildren<QLabel*>())
            all << label->text();
        return all.join(u'|');
    };
    auto captionOf = [](QWidget* page, const char* control) {
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        QWidget* widget = page->findChild<QWidget*>(QString::fromLatin1(control));
        if (!grid || !widget) return QString();
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        return label ? label->text() : QString();
    };
    using Captions = QList<std::pair<const char*, const char*>>;
    TFDrukowanie& d = PrintDialog();
    for (const QDate start : {QDate(2025, 12, 31), QDate(2026, 1, 1)}) {
        const bool oldRow = start.year() == 2025;
        ReportRecord record = NewReportRecord();
        record[RecordSlot::PeriodStart] = start;
        d.SetReportMode(1);
        d.SetReportName(QStringLiteral("Ksiega"));
        d.ApplyReportOptions(record);
        Ui->QueueForm<TFDrukowanie>([&](TFDrukowanie& form) {
            QWidget* page = oldRow ? form.tbWysokoscPolKsiegi : form.tbWysokoscPolKsiegi_26;
            const Captions captions =
                oldRow ? Captions{{"h1", "Numer dokumentu"},
                                  {"h2", "Pełna nazwa kontrahenta"},
                                  {"h3", "Adres kontrahenta"},
                                  {"H", "Wysokość wiersza"}}
                       : Captions{{"H3_26", "Nr KSeF"},
                                  {"P4_26", "Numer dowodu księgowego"},
                                  {"H5_26", "Identyfikator podatkowy"},
                                  {"P6_26", "Imię i nazwisko (nazwa firmy)"},
                                  {"H7_26", "Adres kontrahenta"},
                                  {"L34_26", "Linia między „Nr KSeF” i „Numer dowodu księgowego”"},
                                  {"H_26", "Wysokość wiersza"}};
            for (const auto& [control, caption] : captions)
                EXPECT_EQ(captionOf(page, control), QString::fromUtf8(caption)) << control;
            if (!oldRow) {
                EXPECT_TRUE(texts(page).contains(QStringLiteral("Nr w\nksiędze")));
            }
            // No control goes by its internal name, and no dialog shows a record number.
            EXPECT_FALSE(texts(page).contains(QStringLiteral("_26")));
            EXPECT_FALSE(texts(&form).contains(QStringLiteral("[0]")));

            auto* info = page->findChild<QToolButton*>(oldRow ? QStringLiteral("BInformacjaKsiega")
                                                              : QStringLiteral("BInformacjaKsiega_26"));
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->toolTip(), QStringLiteral("Informacja o używaniu dopasowania wiersza wydruku księgi"));
            Ui->QueueAnswer(QStringLiteral("Używanie opcji regulacji wysokości wiersza wydruku księgi"), TDCBF_OK_BUTTON);
            info->click();
            form.BAnuluj->click();
        });
        EXPECT_EQ(d.ShowModal(), int(mrCancel));
        const ScriptedUi::Shown& box = Ui->Requests().last();
        EXPECT_EQ(box.mainInstruction, QStringLiteral("Używanie opcji regulacji wysokości wiersza wydruku księgi"));
        EXPECT_EQ(box.icon, UiIcon::Information);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("1. "))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("\n10. "))) << box.text.toStdString();
    }
}

TEST_F(PrintoutsTest, TheWidthsPageShowsOnlyTheUsersRowsOfTheReportAndPrinter)
{
    Printer().Printers = {QStringLiteral("Biuro")};
    Printer().PrinterIndex = 0;
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (1000002, 'inny')"));
    for (const char* values : {"(1000001, 'Biuro', 'Raport ''A''', 'NAZWA', 30, 'Nazwa')",
                               "(1000001, 'Biuro', 'Raport ''A''', 'KWOTA', 0, null)",
                               "(1000001, 'Inna', 'Raport ''A''', 'NAZWA', 10, 'Inna drukarka')",
                               "(1000002, 'Biuro', 'Raport ''A''', 'NAZWA', 11, 'Inny użytkownik')",
                               "(1000001, 'Biuro', 'Raport B', 'NAZWA', 12, 'Inny raport')"})
        Db().Exec(QStringLiteral("insert into KP_DRUK_OSZCZEDNY (IDUzytkownika, NazwaDrukarki, NazwaRaportu, "
                                 "NazwaKolumny, Szerokosc, AkronimKolumny) values ") +
                  QString::fromUtf8(values));
    ListRowSource rows = Contractors();
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        EXPECT_EQ(d.EDrukarka->text(), QStringLiteral("Biuro"));
        QStringList shown;
        for (int row = 0; row < d.GridKolumny->rowCount(); ++row)
            shown << d.GridKolumny->item(row, 0)->text() + u'=' + d.GridKolumny->item(row, 1)->text();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Nazwa=30"), QStringLiteral("KWOTA=0")}));
        d.BAnuluj->click();
    });
    DataM->PrintBrowser(rows, QStringLiteral("Raport 'A'"));
}

TEST_F(PrintoutsTest, TheResultsWindowMadeAtStartUpShowsTheUsersSavedFontSize)
{
    // Made with the long-lived windows, before the user's settings file is read.
    delete FWyniki.data();
    FWyniki = new TFWyniki();
    DataM->WriteIni(QStringLiteral("FWyniki"), QStringLiteral("FRozmiar"), QStringLiteral("14"));
    EXPECT_EQ(ResultsWindow().HeightSpin->value(), 14);
}

TEST_F(PrintoutsTest, TheResultsWindowSavesRtfOrTextByTheName)
{
    TFWyniki& w = ResultsWindow();
    w.setWindowTitle(QStringLiteral("Wyniki"));
    const QString rtf = TempPath() + QStringLiteral("/wyniki.RTF");
    const QString rtx = TempPath() + QStringLiteral("/a.rtx");
    Ui->QueueForm<TFWyniki>([&](TFWyniki& form) {
        form.Memo->setPlainText(QStringLiteral("Zażółć {gęślą}\njaźń"));
        Ui->QueueFile(rtf);
        form.BSaveClick();
        Ui->QueueFile(rtx);
        form.BSaveClick();
        Ui->QueueFile(QString()); // cancelled: nothing
        form.BSaveClick();
        form.done(1);
    });
    EXPECT_EQ(w.ShowResults(), 1);
    const QByteArray saved = ReadBytes(rtf);
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));
    EXPECT_TRUE(saved.contains("Za\\u380?\\u243?\\u322?\\u263? \\{g\\u281?\\u347?l\\u261?\\}}\\par"));
    EXPECT_EQ(QString::fromUtf8(ReadBytes(rtx)), QStringLiteral("Zażółć {gęślą}\njaźń"));
    EXPECT_TRUE(w.Memo->toPlainText().isEmpty()); // emptied when it hides
}

TEST_F(PrintoutsTest, TheResultsWindowPrintsAndMailsItsText)
{
    TFWyniki& w = ResultsWindow();
    w.setWindowTitle(QStringLiteral("Zestawienie"));
    const QString pdf = TempPath() + QStringLiteral("/wyniki.pdf");
    Ui->QueueForm<TFWyniki>([&](TFWyniki& form) {
        form.Memo->setPlainText(QStringLiteral("Linia 1\nLinia 2"));
        form.PrintLandscape = true;
        Ui->QueueForm<QPrintDialog>([&](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
        form.BDrukujClick();
        EXPECT_FALSE(form.PrintLandscape);
        form.BSendClick();
        form.done(1);
    });
    w.ShowResults();
    EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF-"));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].mid(0, 3), QStringList({"biuro@firma.pl", "Zestawienie", ""}));
    EXPECT_EQ(mails[0][4], QStringLiteral("Zestawienie.rtf"));
    EXPECT_TRUE(mails[0][3].startsWith(Ctx->Folders().GetTymczasowyUzytkownika() + QStringLiteral("/KPR_wyniki_")));
    EXPECT_TRUE(mails[0][5].startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(mails[0][5].contains(QStringLiteral("Linia 2")));
    EXPECT_FALSE(QFile::exists(mails[0][3]));
}

TEST_F(PrintoutsTest, TheChooserReturnsPositionIdOrRecordId)
{
    struct Case
    {
        bool ids;
        bool description;
        int expected;
    } cases[] = {{false, false, 2}, {true, false, 15}, {true, true, 105}};
    for (const Case& c : cases) {
        TFWybierzWydruk chooser(nullptr);
        chooser.RowsCarryIds = c.ids;
        if (c.description) {
            chooser.SetDescriptionMode(true);
            for (int id : {14, 16, 15}) chooser.AddReportWithDescription(QStringLiteral("KOD"), id + 90, QStringLiteral("Opis"), 1);
        } else {
            for (int id : {14, 16, 15}) chooser.AddReport(QStringLiteral("Wydruk %1").arg(id), id);
        }
        Ui->QueueForm<TFWybierzWydruk>([](TFWybierzWydruk& form) {
            form.ReportsProTree->setCurrentItem(form.ReportsProTree->topLevelItem(2));
            Q_EMIT form.ReportsProTree->itemDoubleClicked(form.ReportsProTree->topLevelItem(2), 0);
        });
        EXPECT_EQ(chooser.ShowModal(), int(mrOk));
        EXPECT_EQ(chooser.Tag(), c.expected);
    }
    TFWybierzWydruk cancelled(nullptr);
    cancelled.AddReport(QStringLiteral("A"), 5);
    Ui->QueueForm<TFWybierzWydruk>([](TFWybierzWydruk& form) { form.BAnuluj->click(); });
    EXPECT_EQ(cancelled.ShowModal(), int(mrCancel));
    EXPECT_EQ(cancelled.Tag(), 0);
}

TEST_F(PrintoutsTest, XlsxExportOfAListReadsBackFromTheWorkbook)
{
    Db().Exec(QStringLiteral("create table T_X (ID integer, NAZWA varchar(40), KWOTA numeric(15,2), DATA date)"));
    Db().Exec(QStringLiteral("insert into T_X values (1, 'Łódź & Syn', 1234.5, '2024-03-05'), (2, 'Drugi', 7, null)"));
    QueryRowSource rows(&Db(), QStringLiteral("select * from T_X order by ID"), {},
                        {{QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
                         {QStringLiteral("KWOTA"), QStringLiteral("Kwota")},
                         {QStringLiteral("DATA"), QStringLiteral("Data")}});
    QString types;
    EXPECT_EQ(XlsxRowText(rows, {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('.')}, types),
              QStringLiteral("Nazwa\x1f" "Kwota\x1f" "Data\x1e" "Łódź & Syn\x1f" "1234,50\x1f" "2024-03-05 00:00:00\x1e"
                             "Drugi\x1f" "7,00\x1f"));
    EXPECT_EQ(types, QStringLiteral(".MD"));

    const QString file = WriteXlsxExport(rows, TempPath() + QStringLiteral("/lista.xls"), QStringLiteral("Kontrahenci"));
    EXPECT_EQ(file, TempPath() + QStringLiteral("/lista.xls.xlsx"));
    const QString sheet = ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Kontrahenci")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Łódź &amp; Syn")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45356</v>")));

    try {
        WriteXlsxExport(rows, QStringLiteral("/nonexistent-dormo-folder/lista.xlsx"), QString());
        FAIL() << "reported a workbook that was not written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Blad eksportu do pliku Excel: "))) << e.Message.toStdString();
    }
}

// Every member of a workbook, by name; the moments the workbook was made are left out.
std::map<QString, QString> WorkbookMembers(const QString& file)
{
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), file});
    std::map<QString, QString> members;
    if (!list.waitForFinished(30000) || list.exitCode() != 0) return members;
    static const QRegularExpression moments(QStringLiteral("(<dcterms:(created|modified)[^>]*>)[^<]*"));
    for (const QString& name : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        members[name] = ZipEntry(file, name).replace(moments, QStringLiteral("\\1"));
    return members;
}

// The export writes its rows as they are read, holding none; the workbook is the one written
// from all the rows prepared at once, to the byte: whether its text columns are decided by the
// first row (a name), only by every row (dates or numbers kept as text, over more rows than are
// ever held), or need no deciding.
TEST_F(PrintoutsTest, TheStreamedWorkbookIsTheOneWrittenFromAllRowsAtOnce)
{
    Db().Exec(QStringLiteral("create table T_STRUMIEN (ID integer, NAZWA varchar(40), KWOTA numeric(15,2), "
                             "DATA date, DATA_TEKST varchar(10))"));
    Db().BeginTrans();
    for (int i = 1; i <= 1500; ++i)
        Db().Exec(QStringLiteral("insert into T_STRUMIEN values (:i, :n, :k, :d, :t)"),
                  {{QStringLiteral("i"), i},
                   {QStringLiteral("n"), i % 7 == 0 ? QVariant() : QVariant(QStringLiteral(u"Łódź „%1” \x1e;%1").arg(i))},
                   {QStringLiteral("k"), i % 5 == 0 ? QVariant() : QVariant(i * 12.5 - 3000)},
                   {QStringLiteral("d"), QDate(2024, 1, 1).addDays(i % 400).toString(Qt::ISODate)},
                   {QStringLiteral("t"), QDate(2023, 6, 1).addDays(i).toString(Qt::ISODate)}});
    Db().CommitTrans();
    const struct
    {
        const char* sql;
        QStringList columns;
        const char* types; // as the rows decide them
    } cases[] = {
        {"select ID, NAZWA, KWOTA, DATA, DATA_TEKST from T_STRUMIEN order by ID",
         {"ID", "NAZWA", "KWOTA", "DATA", "DATA_TEKST"}, "I.MDD"},
        // The server knows the expression's type; on a file its values decide it.
        {"select ID, NAZWA, KWOTA, DATA_TEKST, ID * 2 as PODWOJNY from T_STRUMIEN order by ID",
         {"ID", "NAZWA", "KWOTA", "DATA_TEKST", "PODWOJNY"}, TestsRunOnServer() ? "I.MDI" : "I.MDM"},
        // The first row's name is empty: the second decides.
        {"select ID, NAZWA, KWOTA from T_STRUMIEN where ID >= 7 order by ID", {"ID", "NAZWA", "KWOTA"}, "I.M"},
        {"select ID, KWOTA, DATA from T_STRUMIEN where ID > 1490 order by ID", {"ID", "KWOTA", "DATA"}, "IMD"},
        {"select ID, NAZWA from T_STRUMIEN where ID < 0", {"ID", "NAZWA"}, "I."},
    };
    const ExportSeparators separators = UserExportSeparators();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromLatin1(c.sql);
        QList<QueryColumn> columns;
        for (const QString& name : c.columns) columns.append({name, name.toLower()});
        QueryRowSource rows(&Db(), sql, {}, columns);
        const QString streamed = WriteXlsxExport(rows, TempPath() + QStringLiteral("/strumien.xlsx"), QStringLiteral("Lista"));
        QString types;
        const QString text = XlsxRowText(rows, separators, types);
        EXPECT_EQ(types, QString::fromLatin1(c.types));
        const QString whole = TempPath() + QStringLiteral("/calosc.xlsx");
        TXlsxExport().ExportRows(whole, text, types, separators.Decimal,
                                 UserPreferences::ToColor(UserPreferences::BrowserLiniaParzysta).rgb(),
                                 UserPreferences::ToColor(UserPreferences::BrowserLiniaNieparzysta).rgb(),
                                 QStringLiteral("Lista"));
        const std::map<QString, QString> expected = WorkbookMembers(whole);
        ASSERT_TRUE(expected.count(QStringLiteral("xl/worksheets/sheet1.xml")));
        EXPECT_EQ(WorkbookMembers(streamed), expected);
    }
}

TEST_F(PrintoutsTest, WorkbookCellsTakeTheColumnsTypesEvenWhenTheFirstRowsAreEmpty)
{
    Db().Exec(QStringLiteral("create table T_TYPY (ID integer, ILOSC integer, KWOTA numeric(15,2), DATA date, "
                             "ZAPIS datetime, NAZWA varchar(20), KOD varchar(10))"));
    Db().Exec(QStringLiteral("insert into T_TYPY values (1, null, null, null, null, null, '0012'), "
                             "(2, 5, 12.5, '2024-03-05', '2024-03-05 10:20:30', 'x', '7')"));
    QueryRowSource rows(&Db(), QStringLiteral("select * from T_TYPY order by ID"), {},
                        {{QStringLiteral("ID"), QStringLiteral("Id")},
                         {QStringLiteral("ILOSC"), QStringLiteral("Ilość")},
                         {QStringLiteral("KWOTA"), QStringLiteral("Kwota")},
                         {QStringLiteral("DATA"), QStringLiteral("Data")},
                         {QStringLiteral("ZAPIS"), QStringLiteral("Zapis")},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
                         {QStringLiteral("KOD"), QStringLiteral("Kod")}});
    QString types;
    const QString text = XlsxRowText(rows, {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('.')}, types);
    EXPECT_EQ(types, QStringLiteral("IIMDD.."));
    EXPECT_TRUE(text.endsWith(QStringLiteral("2\x1f" "5\x1f" "12,50\x1f" "2024-03-05 00:00:00\x1f" "2024-03-05 10:20:30\x1f" "x\x1f" "7")));

    const QString file = WriteXlsxExport(rows, TempPath() + QStringLiteral("/typy"), QStringLiteral("Typy"));
    const QString sheet = ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>5</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>12.5</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45356</v>")));
    // A code kept as text stays text, leading zeros and all.
    EXPECT_TRUE(sheet.contains(QStringLiteral("0012")));
}

TEST_F(PrintoutsTest, TheExcelItemOfAListWritesTheWorkbookOfItsRows)
{
    RegisterStandardRemarks();
    Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('GOT', 'Gotówka'), ('PRZ', 'Przelew')"));
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->EksportujWidokXLSX1->isVisible());
    // No program for workbooks on this computer: the file is written and the user told why it
    // does not open.
    ExportWorkbook(*browser, TempPath() + QStringLiteral("/uwagi"));
    EXPECT_EQ(Ui->Requests().first().filter, QStringLiteral("Pliki Excel (*.xlsx)"));
    EXPECT_EQ(Ui->Messages(), QStringList({NoWorkbookProgram}));
    const QString sheet = ZipEntry(TempPath() + QStringLiteral("/uwagi.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Uwagi")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Gotówka")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Przelew")));
    delete browser;
}

TEST_F(PrintoutsTest, WorkbooksWrittenUnderThePolishLocaleKeepDecimalPointsInEveryNumber)
{
    // The test programs run under the Polish locale, as users do; in the C locale this case
    // could not see a decimal comma.
    ASSERT_TRUE(QString::fromLatin1(std::setlocale(LC_CTYPE, nullptr)).startsWith(QStringLiteral("pl_PL")))
        << "the tests must run under pl_PL.UTF-8";
    RegisterStandardRemarks();
    Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('GOT', 'Gotówka')"));
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    ExportWorkbook(*browser, TempPath() + QStringLiteral("/uwagi"));
    EXPECT_EQ(Ui->Messages(), QStringList({NoWorkbookProgram}));
    delete browser;
    EXPECT_EQ(WorkbookFaults(TempPath() + QStringLiteral("/uwagi.xlsx")), QStringList());

    Db().Exec(QStringLiteral("create table T_K (ID integer, KWOTA numeric(15,2), ILOSC integer)"));
    Db().Exec(QStringLiteral("insert into T_K values (1, 1234.56, 3), (2, -0.5, 12)"));
    QueryRowSource rows(&Db(), QStringLiteral("select * from T_K order by ID"), {},
                        {{QStringLiteral("KWOTA"), QStringLiteral("Kwota")}, {QStringLiteral("ILOSC"), QStringLiteral("Ilość")}});
    const QString file = WriteXlsxExport(rows, TempPath() + QStringLiteral("/kwoty.xlsx"), QStringLiteral("Kwoty"));
    EXPECT_EQ(WorkbookFaults(file), QStringList());
    const QString sheet = ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.56</v>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-0.5</v>"))) << sheet.toStdString();
}

TEST_F(PrintoutsTest, AListPrintsAndExportsOnlyTheRowsItsSearchFound)
{
    RegisterStandardRemarks();
    Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('GOT', 'Gotówka'), ('PRZ', 'Przelew')"));
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    browser->ELocate->setText(QStringLiteral("gotó"));
    browser->BInstynkt->click();
    ASSERT_EQ(browser->DBGrid->Model()->rowCount(), 1);

    Ui->ExpectMessage(QStringLiteral("Dokonano zapisu do pliku : "));
    const QString text = TempPath() + QStringLiteral("/widok.txt");
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CTXT->setChecked(true);
        d.BDoPliku->click();
    });
    Ui->QueueFile(text);
    browser->mDrukuj->trigger();

    Ui->ExpectMessage(QStringLiteral("Dokonano pomyślnego eskportu do pliku : "));
    UserPreferences::CSVOtworz = false;
    const QString csv = TempPath() + QStringLiteral("/widok.csv");
    Ui->QueueFile(csv);
    browser->EksportujWidokCSV1->trigger();

    ExportWorkbook(*browser, TempPath() + QStringLiteral("/widok.xlsx"));
    EXPECT_EQ(Ui->Messages(), QStringList({QStringLiteral("Dokonano zapisu do pliku : \n") + text,
                                           QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + csv,
                                           NoWorkbookProgram}));

    const QString written[] = {QString::fromUtf8(ReadBytes(text)), QString::fromLatin1(ReadBytes(csv)),
                               ZipEntry(TempPath() + QStringLiteral("/widok.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"))};
    for (const QString& file : written) {
        EXPECT_TRUE(file.contains(QStringLiteral("GOT"))) << file.toStdString();
        EXPECT_FALSE(file.contains(QStringLiteral("PRZ"))) << file.toStdString();
    }
    delete browser;
}

TEST_F(PrintoutsTest, AGridIsExportedWholeThroughItsStatementAndBoundValues)
{
    Ui->ExpectMessage(QStringLiteral("Dokonano pomyślnego eskportu do pliku : "));
    Db().Exec(QStringLiteral("create table T_LISTA (ID integer primary key, NAZWA varchar(40), KWOTA integer)"));
    Db().BeginTrans();
    for (int i = 1; i <= 600; ++i)
        Db().Exec(QStringLiteral("insert into T_LISTA values (:i, :n, :k)"),
                  {{QStringLiteral("i"), i}, {QStringLiteral("n"), QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0'))},
                   {QStringLiteral("k"), i}});
    Db().CommitTrans();
    TWFADODataSet dataSet;
    dataSet.SetConnection(&Db());
    dataSet.SqlSource = QStringLiteral("select ID, NAZWA, KWOTA from T_LISTA");
    dataSet.SqlMainFilter = QStringLiteral("KWOTA > :od");
    dataSet.SqlMainID = QStringLiteral("ID");
    dataSet.SqlOrder = QStringLiteral("NAZWA desc");
    dataSet.SetParam(QStringLiteral("od"), 100);
    TWFDBGrid grid;
    grid.SetDataSet(&dataSet);
    grid.AddCol(QStringLiteral("ID"), QStringLiteral("Id"), -1);
    grid.AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"));
    UserPreferences::CSVOtworz = false;
    Ui->QueueFile(TempPath() + QStringLiteral("/siatka"));
    const QString file = DataM->ExportBrowser(&grid, QStringLiteral("Lista"));
    const QList<QByteArray> lines = ReadBytes(file).split('\n');
    ASSERT_EQ(lines.size(), 1 + 500 + 1);
    EXPECT_EQ(lines[0], "Nazwa\r");
    EXPECT_EQ(lines[1], "N0600\r");
    EXPECT_EQ(lines[500], "N0101\r");
}

TEST_F(PrintoutsTest, TheXmlViewerShowsTheFileAndEscCloses)
{
    const QString path = TempPath() + QStringLiteral("/00000001.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Deklaracja><Pozycja>Łódź</Pozycja></Deklaracja>");
    file.close();
    TFXMLViewer viewer;
    EXPECT_TRUE(viewer.CppWebBrowser1->Navigate(path));
    EXPECT_TRUE(viewer.CppWebBrowser1->toPlainText().contains(QStringLiteral("  <Pozycja>Łódź</Pozycja>")));
    Ui->QueueForm<TFXMLViewer>([](TFXMLViewer& form) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(form.CppWebBrowser1, &esc);
    });
    EXPECT_EQ(UiService::Current().RunModal(viewer), 2);
}

} // namespace
