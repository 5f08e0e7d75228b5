// The monthly summing of a VAT register as a clerk reaches it: "Sumowanie zwykłe" of the menu of a
// register's entry list or of its list of the current period, the right it needs, the range
// dialog and the report in the results window read back line by line: the purchase report by
// deduction kind, the sales report, the VAT due of a reverse-charge register. Also the positions
// kept per user by earlier versions, taken over as the period's list is refreshed in a locked
// month.

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisterReports.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/core/Browsers.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/ClerkRights.h"
#include "SummingReport.h"
#include "VatSummingFixture.h"
#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"

namespace {

const QString kMonthly = QStringLiteral("Sumowanie miesięczne Rejestru VAT");
const QString kQuarterly = QStringLiteral("Sumowanie kwartalne Rejestru VAT");
const QString kLocked = QStringLiteral("Okres, za który chcesz sporządzić wydruk zawiera miesiące zablokowane");

// The amount columns of a purchase report line: after 36 characters of label and dots, six of 10.
QString Column(const QString& line, int column)
{
    return line.mid(36 + 10 * column, 10).trimmed();
}

class VatRegisterSummingTest : public VatSummingFixture
{
protected:
    void SetUp() override
    {
        VatSummingFixture::SetUp();
        Month(2025, 3);
    }

    // An entry of the register on the day (its VAT date and, for a purchase, its deduction month)
    // in the rate's columns; a purchase with the deduction kind's code.
    EntryBuilder Entry(int id, const QString& registerName, const QDate& day, double net, double vat,
                       const char* rate = "23", int deductionCode = 0, bool buffered = false)
    {
        EntryBuilder e = buffered ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, day)
                                  : EntryBuilder::Main(id, TAktualnaFirma::ID, day);
        e.InRegister(RegisterId(registerName), id, day, deductionCode != 0 ? QDate(day.year(), day.month(), 1) : QDate());
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("N") + QString::fromLatin1(rate), net);
        if (vat != 0)
            e.Set(QStringLiteral("V") + QString::fromLatin1(rate), vat);
        if (deductionCode != 0)
            e.Set(QStringLiteral("KodOdliczeniaVAT"), deductionCode);
        return e;
    }

    // The list item "Sumowanie zwykłe" as the user picks it; the dialog's caption is checked, the
    // range given is summed ("Oblicz", with "VAT naliczony" chosen when asked) and the report is
    // read. Without a range the dialog is closed with the range it proposed ("Zamknij").
    SummingReport Sum(QAction* item, const QString& caption, const QDate& from = {}, const QDate& to = {},
                      bool naliczony = false, bool sideShown = false, std::pair<QDate, QDate>* proposed = nullptr)
    {
        SummingReport report;
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->text(), QStringLiteral("Sumowanie z&wykłe"));
        Ui->QueueForm<TFZapisyKonfiguracjaSum>([&](TFZapisyKonfiguracjaSum& dialog) {
            EXPECT_EQ(dialog.windowTitle(), caption);
            EXPECT_EQ(dialog.GVAT->isHidden(), !sideShown);
            if (proposed)
                *proposed = {dialog.EDataOd->date(), dialog.EDataDo->date()};
            if (!from.isValid()) {
                dialog.BAnuluj->click();
                return;
            }
            EXPECT_TRUE(dialog.BNalezny->isChecked());
            if (naliczony)
                dialog.BNaliczony->setChecked(true);
            dialog.EDataOd->setDate(from);
            dialog.EDataDo->setDate(to);
            dialog.BOK->click();
        });
        if (from.isValid())
            Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
                report = ReadSummingReport(window);
                EXPECT_TRUE(window.Panel1->isVisible());
                window.BZamknij->click();
            });
        item->trigger();
        return report;
    }

    SummingReport SumRegister(const QString& name, const QDate& from, const QDate& to, bool naliczony = false)
    {
        TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, name);
        if (!list)
            return {};
        const bool twoSided = name == QStringLiteral("Odwrotne obciążenie") || name == QStringLiteral("WNT środków trwałych");
        return Sum(list->Sumowaniezwykle1, kMonthly, from, to, naliczony, twoSided);
    }

    // "Rejestr za bieżący okres" of the register's list: its view of the month.
    TFZapisKasowyB* PeriodView(const QString& name)
    {
        TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, name);
        if (!list)
            return nullptr;
        list->BKasowy->click();
        for (QWidget* w : OpenChildWindows())
            if (auto* view = qobject_cast<TFZapisKasowyB*>(w))
                return view;
        ADD_FAILURE() << "\"Rejestr za bieżący okres\" opened no view";
        return nullptr;
    }
};

const QDate kMarch1{2025, 3, 1};
const QDate kMarch31{2025, 3, 31};

// The purchases of March 2025 by rate and deduction kind: full (code 1), proportional (2), none
// (400), a rate without VAT, a correction, and an entry with a VAT position of its own counted
// through it; April's deduction, the buffer and the sales register stay out.
TEST_F(VatRegisterSummingTest, APurchaseReportSumsEachRateUnderItsDeductionKindWithTheCorrectionsApart)
{
    const QDate day(2025, 3, 10);
    Entry(1, QStringLiteral("Zakupy"), day, 1000.00, 230.00, "23", 1).Write(Db());
    Entry(2, QStringLiteral("Zakupy"), day, 500.00, 40.00, "8", 2).Write(Db());
    Entry(3, QStringLiteral("Zakupy"), day, 200.00, 46.00, "23", 400).Write(Db());
    Entry(4, QStringLiteral("Zakupy"), day, 100.00, 0, "ZW", 1).Write(Db());
    Entry(5, QStringLiteral("Zakupy"), day, -100.00, -23.00, "23", 1).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
    Entry(6, QStringLiteral("Zakupy"), day, 300.00, 69.00, "23", 1).Write(Db());
    EntryBuilder::Child(7, 6, TAktualnaFirma::ID, day)
        .InRegister(RegisterId(QStringLiteral("Zakupy")), 6, day, kMarch1)
        .Set(QStringLiteral("N5n"), 100.00)
        .Set(QStringLiteral("V5n"), 5.00)
        .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
        .Write(Db());
    Entry(8, QStringLiteral("Zakupy"), QDate(2025, 4, 2), 700.00, 161.00, "23", 1).Write(Db());
    Entry(9, QStringLiteral("Zakupy"), day, 900.00, 207.00, "23", 1, true).Write(Db());
    Entry(10, QStringLiteral("Sprzedaż"), day, 800.00, 184.00).Write(Db());

    const SummingReport report = SumRegister(QStringLiteral("Zakupy"), kMarch1, kMarch31);
    EXPECT_EQ(report.caption, QStringLiteral("Sumowanie rejestru VAT"));
    ASSERT_GE(report.lines.size(), 17);
    EXPECT_EQ(report.lines.mid(0, 4),
              (QStringList{QStringLiteral(" ") + TAktualnaFirma::NazwaPelna,
                           QStringLiteral(" zakres dat od 01.03.2025 do 31.03.2025"), QStringLiteral(" Rejestr VAT: Zakupy"),
                           QStringLiteral(" ") + QString(98, u'=') + QStringLiteral(" ")}));
    // The three-column caption: each deduction kind over its NETTO and VAT.
    const QString kinds = report.lines[4];
    EXPECT_EQ(kinds.left(36).trimmed(), QStringLiteral("ZAKUPY W STAWKACH Z ODLICZENIEM"));
    EXPECT_EQ(kinds.mid(36, 20).trimmed(), QStringLiteral("CAŁKOWITYM"));
    EXPECT_EQ(kinds.mid(56, 20).trimmed(), QStringLiteral("PROPORCJONALNYM"));
    EXPECT_EQ(kinds.mid(76, 20).trimmed(), QStringLiteral("BEZ ODLICZENIA"));
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Column(report.lines[5], c), c % 2 == 0 ? QStringLiteral("NETTO") : QStringLiteral("VAT"));
    EXPECT_EQ(report.lines[6], QStringLiteral(" ") + QString(99, u'=') + QStringLiteral(" "));

    // Label, then the six amounts (a rate without VAT: its three net amounts under the NETTO).
    const auto row = [](const QString& line) {
        QStringList cells{line.left(36).remove(u'.').trimmed()};
        for (int c = 0; c < 6; ++c)
            cells << Column(line, c);
        return cells.join(u'|');
    };
    ASSERT_EQ(report.lines.size(), 18);
    QStringList rows;
    for (int i = 7; i <= 13; ++i)
        rows << row(report.lines[i]);
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("23 %|1 000,00|230,00|0,00|0,00|200,00|46,00"),
                        QStringLiteral("8 %|0,00|0,00|500,00|40,00|0,00|0,00"),
                        QStringLiteral("5 %|100,00|5,00|0,00|0,00|0,00|0,00"),
                        QStringLiteral("ZW|100,00||0,00||0,00|"),
                        QStringLiteral("KOREKTY||||||"),
                        QStringLiteral("23 %|-100,00|-23,00|0,00|0,00|0,00|0,00"),
                        QStringLiteral("RAZEM|1 100,00|212,00|500,00|40,00|200,00|46,00"),
                    }));
    EXPECT_EQ(report.lines.mid(14), (QStringList{QString(), QString(),
                                                 QStringLiteral("Uwaga:\traport nie zawiera stawek podatku VAT,"),
                                                 QStringLiteral("\tdla których kwota netto i podatku jest równa zero")}));
    // Headings, the corrections' heading, the total and the closing note in bold; rate lines plain.
    EXPECT_TRUE(report.bold.contains(report.lines[13]));
    EXPECT_TRUE(report.bold.contains(report.lines[11]));
    EXPECT_FALSE(report.bold.contains(report.lines[7]));
    EXPECT_EQ(report.bold.last(), report.lines.last());
}

// The sales register of March: a rate line per rate holding an amount (0 % without its VAT column),
// the total in bold under the heading's two columns; the buffer's sale stays out.
TEST_F(VatRegisterSummingTest, ASalesReportSumsTheRatesUnderTheValueAndTheOutputVat)
{
    const QDate day(2025, 3, 12);
    Entry(1, QStringLiteral("Sprzedaż"), day, 1000.00, 230.00).Write(Db());
    Entry(2, QStringLiteral("Sprzedaż"), day, 1234.50, 283.94).Write(Db());
    Entry(3, QStringLiteral("Sprzedaż"), day, 200.00, 0, "0").Write(Db());
    Entry(4, QStringLiteral("Sprzedaż"), day, 50.00, 11.50, "23", 0, true).Write(Db());

    const SummingReport report = SumRegister(QStringLiteral("Sprzedaż"), kMarch1, kMarch31);
    EXPECT_EQ(report.caption, QStringLiteral("Sumowanie rejestru VAT"));
    const QString heading = QStringLiteral(" SPRZEDAŻ W STAWKACH                    WARTOŚĆ SPRZED.  PODATEK NALEŻNY");
    EXPECT_EQ(report.lines.mid(0, 7),
              (QStringList{QStringLiteral(" ") + TAktualnaFirma::NazwaPelna,
                           QStringLiteral(" zakres dat od 01.03.2025 do 31.03.2025"), QStringLiteral(" Rejestr VAT: Sprzedaż"),
                           QStringLiteral(" ") + QString(61, u'=') + QStringLiteral(" "), QString(), heading,
                           QStringLiteral(" ") + QString(71, u'-') + QStringLiteral(" ")}));
    // The value ends where its caption ends; the VAT stands under its caption.
    const int valueEnd = int(heading.indexOf(QStringLiteral("SPRZED."))) + 7;
    const int vatEnd = int(heading.size());
    const auto cells = [&](const QString& line) {
        return QStringList{line.left(valueEnd - 15).remove(u'.').trimmed(), line.mid(valueEnd - 15, 15).trimmed(),
                           line.mid(valueEnd, vatEnd - valueEnd).trimmed()}
            .join(u'|');
    };
    QStringList rows;
    for (int i = 7; i < report.lines.size() - 3; ++i)
        rows << cells(report.lines[i]);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("23 %|2 234,50|513,94"), QStringLiteral("0 %|200,00|"),
                                 QStringLiteral("RAZEM|2 434,50|513,94"), QStringLiteral("||")}));
    EXPECT_TRUE(report.bold.contains(report.lines[9]));
    EXPECT_FALSE(report.bold.contains(report.lines[7]));
    EXPECT_EQ(report.lines.last(), QStringLiteral("\tdla których kwota netto i podatku jest równa zero"));
}

// An invoice issued to receipts: the receipts have counted its sale, so it stands under its own
// heading and stays out of the total.
TEST_F(VatRegisterSummingTest, ASalesReportShowsInvoicesToReceiptsApartFromTheTotal)
{
    const QDate day(2025, 3, 12);
    Entry(1, QStringLiteral("Sprzedaż"), day, 1000.00, 230.00).Write(Db());
    Entry(2, QStringLiteral("Sprzedaż"), day, 100.00, 23.00).Set(QStringLiteral("CZY_FV_DO_PAR"), 1).Write(Db());

    const SummingReport report = SumRegister(QStringLiteral("Sprzedaż"), kMarch1, kMarch31);
    QStringList rows;
    for (int i = 7; i < report.lines.size() - 3; ++i) {
        const QString& line = report.lines[i];
        rows << QStringList{line.left(40).remove(u'.').trimmed(), line.mid(40, 15).trimmed(), line.mid(55, 15).trimmed()}
                    .join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("23 %|1 000,00|230,00"), QStringLiteral("Faktury do paragonów||"),
                                 QStringLiteral("23 %|100,00|23,00"), QStringLiteral("RAZEM|1 000,00|230,00"),
                                 QStringLiteral("||")}));
}

// The VAT due of the reverse-charge register in November 2008 (before the art. 33a group) and to
// 1 December 2008 (with it), of the intra-EU acquisition register (its own group alone), the
// input side of the same register, and a range across the year end.
TEST_F(VatRegisterSummingTest, TheVatDueOfATwoSidedRegisterGroupsItsEntriesByVatType)
{
    const QString reverse = QStringLiteral("Odwrotne obciążenie");
    const auto due = [&](int id, const QString& registerName, const QDate& day, int type, double net, double vat) {
        Entry(id, registerName, day, net, vat, "23", 1)
            .Set(QStringLiteral("typ_vat"), type)
            .Set(QStringLiteral("WARTOSC_NETTO"), net)
            .Set(QStringLiteral("WARTOSC_VAT"), vat)
            .Write(Db());
    };
    due(1, reverse, QDate(2008, 11, 5), 5, 1000.00, 220.00);
    due(2, reverse, QDate(2008, 11, 6), 6, 500.00, 110.00);
    due(3, reverse, QDate(2008, 11, 7), 7, 300.00, 66.00);
    due(4, reverse, QDate(2008, 11, 8), 9, 200.00, 44.00);
    due(5, reverse, QDate(2008, 11, 9), 1, 999.00, 99.00);
    due(6, reverse, QDate(2008, 12, 1), 6, 10.00, 2.30);
    due(7, QStringLiteral("WNT środków trwałych"), QDate(2008, 11, 5), 5, 4000.00, 880.00);
    due(8, QStringLiteral("WNT środków trwałych"), QDate(2008, 11, 6), 6, 70.00, 15.40);
    due(9, reverse, QDate(2009, 1, 10), 5, 100.00, 22.00);

    const QString company = QStringLiteral(" ") + TAktualnaFirma::NazwaPelna;
    const QString rule = QStringLiteral(" ") + QString(56, u'=');
    const QString wnt = QStringLiteral(" Wewnątrzwspólnotowe nabycie towarów ");
    const QString services = QStringLiteral(" Import usług ");
    const QString art33a = QStringLiteral(" Import towarów podlegający rozliczeniu wg art.33a ");
    const QString buyer = QStringLiteral(" Dostawa towarów dla której płatnikiem jest nabywca ");
    struct Case
    {
        const char* name;
        QString registerName;
        QDate from, to;
        QStringList bold;        // every bold line after the heading's four
        QStringList totalLines;  // the lines after " RAZEM ", up to the closing rule
        QString range;           // the heading's range line
        QString firstGroupNet;   // the net line of the first group
    };
    const Case cases[] = {
        {"November", reverse, QDate(2008, 11, 1), QDate(2008, 11, 30), {wnt, services, buyer, QStringLiteral(" RAZEM "), rule},
         {QStringLiteral("   Wartość netto        2 000,00"), QStringLiteral("   Wartość VAT            440,00"),
          QStringLiteral("   Wartość brutto       2 440,00")},
         QStringLiteral(" Zakres od :  01.11 do 30.11"), QStringLiteral("   Wartość netto        1 000,00")},
        {"to 1 December", reverse, QDate(2008, 11, 1), QDate(2008, 12, 1),
         {wnt, services, art33a, buyer, QStringLiteral(" RAZEM "), rule},
         {QStringLiteral("   Wartość netto        2 010,00"), QStringLiteral("   Wartość VAT            442,30"),
          QStringLiteral("   Wartość brutto       2 452,30")},
         QStringLiteral(" Zakres od :  01.11 do 01.12"), QStringLiteral("   Wartość netto        1 000,00")},
        {"intra-EU register", QStringLiteral("WNT środków trwałych"), QDate(2008, 11, 1), QDate(2008, 11, 30), {wnt, rule}, {},
         QStringLiteral(" Zakres od :  01.11 do 30.11"), QStringLiteral("   Wartość netto        4 000,00")},
        {"across the year end", reverse, QDate(2008, 12, 15), QDate(2009, 1, 15),
         {wnt, services, art33a, buyer, QStringLiteral(" RAZEM "), rule},
         {QStringLiteral("   Wartość netto          100,00"), QStringLiteral("   Wartość VAT             22,00"),
          QStringLiteral("   Wartość brutto         122,00")},
         QStringLiteral(" Zakres od :  15.12 do 15.01"), QStringLiteral("   Wartość netto          100,00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummingReport report = SumRegister(c.registerName, c.from, c.to);
        ASSERT_GE(report.lines.size(), 7);
        EXPECT_EQ(report.lines.mid(0, 5),
                  (QStringList{company, c.range, QStringLiteral(" Rejestr VAT: ") + c.registerName + QStringLiteral(" VAT należny"),
                               rule, QString()}));
        EXPECT_EQ(report.bold.mid(4), c.bold);
        EXPECT_EQ(report.lines[5], wnt);
        EXPECT_EQ(report.lines[6], c.firstGroupNet);
        const qsizetype total = report.lines.indexOf(QStringLiteral(" RAZEM "));
        if (c.totalLines.isEmpty()) {
            EXPECT_EQ(total, -1);
            EXPECT_EQ(report.lines.size(), 11);
        } else {
            ASSERT_GE(total, 0);
            EXPECT_EQ(report.lines.mid(total + 1), c.totalLines + QStringList{rule});
            EXPECT_EQ(report.lines[total - 1], QString());
            EXPECT_EQ(report.lines[total - 2], QString());
        }
    }

    // "VAT naliczony" gives the purchase report of the register.
    const SummingReport input = SumRegister(reverse, QDate(2008, 11, 1), QDate(2008, 11, 30), true);
    ASSERT_GE(input.lines.size(), 8);
    EXPECT_EQ(input.lines[2], QStringLiteral(" Rejestr VAT: ") + reverse);
    EXPECT_EQ(input.lines[4].mid(36, 20).trimmed(), QStringLiteral("CAŁKOWITYM"));
    EXPECT_EQ(input.lines[7].left(36).remove(u'.').trimmed(), QStringLiteral("23 %"));
    EXPECT_EQ(Column(input.lines[7], 0), QStringLiteral("2 999,00"));
}

// The print kinds of the report rows, each row written alone.
TEST_F(VatRegisterSummingTest, EachPrintKindWritesItsLinesOrNothing)
{
    struct Case
    {
        const char* name;
        TPozycjaSumy row;
        QStringList lines;
        int bold = 0;
        int filled = 0;
    };
    const auto row = [](int kind, const QString& label, double nettoC, double vatC, int maVat = 1, double nettoP = 0,
                        double nettoB = 0) {
        TPozycjaSumy p;
        p.Stawka = label;
        p.NettoC = nettoC;
        p.VATC = vatC;
        p.NettoP = nettoP;
        p.NettoB = nettoB;
        p.MaVAT = maVat;
        p.JakDrukowac = kind;
        return p;
    };
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const Case cases[] = {
        {"sales rate without amounts", row(1, QStringLiteral("23 %"), 0, 0), {}},
        {"sales rate with a net amount", row(1, QStringLiteral("23 %"), 100, 0),
         {QStringLiteral("                23 %     ...............         100,00           0,00")}},
        {"sales rate without VAT", row(1, QStringLiteral("ZW"), 100, 0, 0),
         {QStringLiteral("                  ZW     ...............         100,00")}},
        {"heading", row(2, QStringLiteral("KOREKTY"), 0, 0), {QStringLiteral("     KOREKTY").leftJustified(45)}, 1},
        {"total of ten characters", row(3, ten, 1234.5, 283.94),
         {QStringLiteral("          ") + QStringLiteral("     ") + ten + QString(15, u'.') +
              QStringLiteral("       1 234,50         283,94"),
          QString()},
         1},
        {"subtotal of ten characters", row(4, ten, 1, 2),
         {QString(10, u' ') + ten + QString(20, u'.') + QStringLiteral("           1,00           2,00")}, 1},
        {"of which", row(8, QStringLiteral("WNT"), 5, 0),
         {QString(21, u' ') + QStringLiteral("w tym WNT     .....           5,00")}},
        {"purchase rate of zeros", row(101, QStringLiteral("23 %"), 0, 0), {}},
        {"purchase total of zeros", row(103, QStringLiteral("RAZEM"), 0, 0),
         {QStringLiteral("                     RAZEM..........") + QStringLiteral("      0,00").repeated(6), QString()},
         1},
        {"filled line", row(110, QStringLiteral("Suma"), 10, 0),
         {QString(), QStringLiteral("                      Suma..........     10,00"), QString()}, 1, 1},
        {"filled line of three", row(108, QStringLiteral("Suma"), 1, 0, 1, 2, 3),
         {QStringLiteral("                      Suma..........      1,00                2,00                3,00"), QString()},
         1, 1},
        {"unknown kind", row(9, QStringLiteral("23 %"), 100, 23), {}},
        {"kind 0", row(0, QStringLiteral("23 %"), 100, 23), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextEdit memo;
        TFZapisyKonfiguracjaSum::DrukujPozycje(&memo, c.row);
        const SummingReport written = ReadSummingLines(memo);
        // An emptied memo holds one empty paragraph: nothing written reads as that.
        EXPECT_EQ(written.lines, c.lines.isEmpty() ? QStringList{QString()} : c.lines);
        if (c.lines.isEmpty()) {
            EXPECT_EQ(memo.document()->blockCount(), 1);
        }
        EXPECT_EQ(written.bold.size(), c.bold);
        EXPECT_EQ(written.filled.size(), c.filled);
    }
}

// Before 2014 the purchases are summed by KP_RP_RejestrZakupu with the company, from 2014 by
// KP_VAT_RejestrRaport with the register, DEFAULT, mode 2 and the signed-in user; each runs once.
TEST_F(VatRegisterSummingTest, ThePurchaseRangeChoosesItsProcedureAndRunsItOnce)
{
    QList<QVariantList> calls;
    for (const QString& name : {QStringLiteral("KP_RP_RejestrZakupu"), QStringLiteral("KP_VAT_RejestrRaport")}) {
        dormo::db::Procedure recording = *dormo::db::FindProcedure(name);
        recording.body = [&calls, name, body = recording.body,
                          parameters = recording.parameters](dormo::db::ProcedureCall& call) {
            QVariantList args{name};
            for (const QString& parameter : parameters)
                args << call.Arg(parameter);
            calls.append(args);
            body(call);
        };
        dormo::db::RegisterProcedure(recording);
    }
    const int zakupy = RegisterId(QStringLiteral("Zakupy"));
    SumRegister(QStringLiteral("Zakupy"), QDate(2013, 12, 15), QDate(2014, 1, 15));
    SumRegister(QStringLiteral("Zakupy"), QDate(2014, 1, 1), QDate(2014, 1, 31));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], (QVariantList{QStringLiteral("KP_RP_RejestrZakupu"), TAktualnaFirma::ID,
                                      QStringLiteral("2013-12-15"), QStringLiteral("2014-01-15"), zakupy}));
    EXPECT_EQ(calls[1], (QVariantList{QStringLiteral("KP_VAT_RejestrRaport"), zakupy, QVariant(),
                                      QStringLiteral("2014-01-01"), QStringLiteral("2014-01-31"), 2,
                                      TAktualnyUzytkownik::ID, QVariant()}));
}

// The item of both lists asks for its right first; the caption and range follow the company's
// VAT period: monthly, or the VAT quarter of a quarterly payer that does not print monthly.
TEST_F(VatRegisterSummingTest, TheListItemsCheckTheirRightAndProposeTheVatPeriod)
{
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    TFZapisKasowyB* view = PeriodView(QStringLiteral("Zakupy"));
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* name;
        QAction* item;
        const char* right;
        const char* rightText;
    };
    const Case cases[] = {
        {"register list", list->Sumowaniezwykle1, "Kp.Fm.Op.RejVAT.Sum", "Firma / Operacje / Rejestry VAT / Sumowanie"},
        {"period view", view->Sumowaniezwykle1, "KP.Fm.Op.RejVAT.Kasowy.Sum",
         "Firma / Operacje / Rejestry VAT / Metoda kasowa / Sumy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const ClerkWithout clerk(Db(), {QString::fromLatin1(c.right)});
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"") + QString::fromUtf8(c.rightText) +
                              u'"');
            c.item->trigger();
        }
        std::pair<QDate, QDate> range;
        Sum(c.item, c.item == view->Sumowaniezwykle1 ? kQuarterly : kMonthly, {}, {}, false, false, &range);
        EXPECT_EQ(range, std::make_pair(kMarch1, kMarch31));
    }
    // A quarterly payer: the register's list says so and both propose the quarter; printing
    // monthly keeps the list's caption monthly. The company's form saves the settlement and the
    // company is entered again, which closes the lists: they are opened anew.
    VatSettlement(true);
    list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    view = PeriodView(QStringLiteral("Zakupy"));
    ASSERT_NE(view, nullptr);
    std::pair<QDate, QDate> range;
    Sum(list->Sumowaniezwykle1, kQuarterly, {}, {}, false, false, &range);
    EXPECT_EQ(range, std::make_pair(QDate(2025, 1, 1), kMarch31));
    Sum(view->Sumowaniezwykle1, kQuarterly, {}, {}, false, false, &range);
    EXPECT_EQ(range, std::make_pair(QDate(2025, 1, 1), kMarch31));
    VatSettlement(true, true);
    list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    Sum(list->Sumowaniezwykle1, kMonthly);
}

// Positions an earlier version kept per user, met when the register's view of a locked month is
// refreshed: one user's are taken over silently; of two users the clerk chooses (a deleted user
// listed with an empty name); cancelling keeps everything and lists the signed-in user's.
TEST_F(VatRegisterSummingTest, PositionsKeptPerUserAreTakenOverOrChosenInALockedMonth)
{
    Entry(1, QStringLiteral("Zakupy"), QDate(2025, 3, 10), 1000.00, 230.00, "23", 1).Write(Db());
    TFZapisKasowyB* view = PeriodView(QStringLiteral("Zakupy"));
    ASSERT_NE(view, nullptr);
    const int zakupy = RegisterId(QStringLiteral("Zakupy"));
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, IMIE, NAZWISKO, HASLOS, AKTYWNY) values "
                             "(5001, 'jkowalski', 'Jan', 'Kowalski', '', 1)"));
    const auto legacy = [&](int user, int number, const QString& day, int registerId) {
        Db().Exec(QStringLiteral("insert into KP_VAT_REJESTR_POZYCJE (ID_Firmy, ID_Rejestru, IDUzytkownika, TrybRejestru, "
                                 "DataObowiazkuVAT, Nr_Zapisu_rejestru, NR_DOKUMENTU, IDZapisu, IDOryginalu) values "
                                 "(:f, :r, :u, 2, :d, :n, :dok, 1, 1)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID},
                   {QStringLiteral("r"), registerId},
                   {QStringLiteral("u"), user},
                   {QStringLiteral("d"), day},
                   {QStringLiteral("n"), number},
                   {QStringLiteral("dok"), QStringLiteral("U%1/%2").arg(user).arg(number)}});
    };
    const auto owners = [&] {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select IDUzytkownika, NR_DOKUMENTU from KP_VAT_REJESTR_POZYCJE where "
                                                "ID_Rejestru = :r and DataObowiazkuVAT between '2025-03-01' and "
                                                "'2025-03-31' order by 1, 2"),
                                 {{QStringLiteral("r"), zakupy}});
             r && !r->AtEnd(); r->Next())
            rows << r->Value(0).toString() + u' ' + r->Value(1).toString();
        return rows;
    };
    // Not considered: another register's, and another month's.
    legacy(5002, 1, QStringLiteral("2025-03-05"), RegisterId(QStringLiteral("Sprzedaż")));
    legacy(5002, 2, QStringLiteral("2025-04-05"), zakupy);
    legacy(5001, 1, QStringLiteral("2025-03-05"), zakupy);
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});

    Ui->QueueAnswer(kLocked, IDOK);
    view->BGeneruj->click();
    EXPECT_EQ(owners(), QStringList{QStringLiteral("0 U5001/1")});
    EXPECT_EQ(view->IDUzytkownika, 0);

    // Two users of March, one of them deleted meanwhile.
    legacy(5001, 2, QStringLiteral("2025-03-06"), zakupy);
    legacy(5077, 3, QStringLiteral("2025-03-07"), zakupy);
    const auto choose = [&](const QString& user) {
        Ui->QueueForm<TFWyborKodu>([user](TFWyborKodu& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Lista użytkowników"));
            EXPECT_TRUE(chooser.stOpis->toPlainText().startsWith(
                QStringLiteral("\tW strukturach programu odnaleziono rejestry VAT z poprzedniej wersji programu")));
            EXPECT_EQ(chooser.ftvUrzedy->headerItem()->text(0), QStringLiteral("Nazwisko i imię"));
            EXPECT_EQ(chooser.ftvUrzedy->headerItem()->text(1), QStringLiteral("Identyfikator"));
            ASSERT_EQ(chooser.ftvUrzedy->topLevelItemCount(), 2);
            EXPECT_EQ(chooser.ftvUrzedy->topLevelItem(0)->text(0), QStringLiteral("Kowalski Jan"));
            EXPECT_EQ(chooser.ftvUrzedy->topLevelItem(1)->text(0), QString());
            if (user.isEmpty()) {
                chooser.BAnuluj->click();
                return;
            }
            for (int i = 0; i < chooser.ftvUrzedy->topLevelItemCount(); ++i)
                if (chooser.ftvUrzedy->topLevelItem(i)->text(1) == user)
                    chooser.ftvUrzedy->setCurrentItem(chooser.ftvUrzedy->topLevelItem(i));
            chooser.BOK->click();
        });
        Ui->QueueAnswer(kLocked, IDOK);
        view->BGeneruj->click();
    };
    const QStringList both{QStringLiteral("0 U5001/1"), QStringLiteral("5001 U5001/2"), QStringLiteral("5077 U5077/3")};
    ASSERT_EQ(owners(), both);
    choose(QString());
    EXPECT_EQ(owners(), both);
    EXPECT_EQ(view->IDUzytkownika, TAktualnyUzytkownik::ID);

    choose(QStringLiteral("5077"));
    EXPECT_EQ(owners(), QStringList{QStringLiteral("0 U5077/3")});
    EXPECT_EQ(view->IDUzytkownika, 0);
    // The other register's and the other month's stay as they were.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_REJESTR_POZYCJE where IDUzytkownika = 5002")).toInt(), 2);
}

} // namespace
