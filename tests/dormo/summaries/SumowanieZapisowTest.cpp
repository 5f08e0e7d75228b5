// The summary of a VAT register by rate and category as a clerk reaches it: "&Sumowanie" of a
// register's entry list and "Sumowanie" of the current period's list (one register or the
// collective ones), the rights they need, the procedure call each setting makes, the trees of both
// layouts with the categories under their rates, the legend, the depth chosen from the tree's menu
// and the printout in the results window.

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisterReports.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/core/Browsers.h"
#include "dormo/framework/THT.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/SumowanieZapisow.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "support/ClerkRights.h"
#include "CategoryRows.h"
#include "SummingReport.h"
#include "VatSummingFixture.h"
#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"

namespace {

const QDate kMay1{2025, 5, 1};
const QDate kMay31{2025, 5, 31};

// A call of a summing procedure as the window made it.
struct Wywolanie
{
    QString procedure;
    QVariantList args;
};

QString plain(QString text)
{
    return text.replace(QChar(0x00A0), u' ');
}

// A node as "text | cell | cell" over the shown columns.
QString row(const QTreeWidget& tree, const QTreeWidgetItem* node)
{
    QStringList cells{node->text(0)};
    for (int c = 1; c < tree.columnCount(); ++c)
        if (!tree.isColumnHidden(c))
            cells << plain(node->text(c));
    return cells.join(QStringLiteral(" | "));
}

// The node's children as rows, each with its own children indented by two blanks.
QStringList below(const QTreeWidget& tree, const QTreeWidgetItem* node, const QString& indent = {})
{
    QStringList rows;
    for (int i = 0; i < node->childCount(); ++i) {
        rows << indent + row(tree, node->child(i));
        rows << below(tree, node->child(i), indent + QStringLiteral("  "));
    }
    return rows;
}

QStringList shownHeaders(const QTreeWidget& tree)
{
    QStringList headers;
    for (int c = 0; c < tree.columnCount(); ++c)
        if (!tree.isColumnHidden(c))
            headers << tree.headerItem()->text(c);
    return headers;
}

QStringList legendLines(const QTextEdit& legend)
{
    QStringList lines;
    for (QTextBlock block = legend.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

class SumowanieZapisowTest : public VatSummingFixture
{
protected:
    void SetUp() override
    {
        VatSummingFixture::SetUp();
        Month(2025, 5);
        Record(QStringLiteral("KP_VAT_RejestrRaport"));
        Record(QStringLiteral("KP_RP_RejestrVATNalezny"));
    }

    // The real procedure, its every call written down (and failing while failures > 0).
    void Record(const QString& name)
    {
        const dormo::db::Procedure real = dormo::db::RequireProcedure(name);
        dormo::db::RegisterProcedure({name, real.parameters, [this, real, name](dormo::db::ProcedureCall& call) {
                                          QVariantList args;
                                          for (const QString& p : real.parameters)
                                              args << call.Arg(p);
                                          calls.append({name, args});
                                          if (failures > 0) {
                                              --failures;
                                              throw EADOError(QStringLiteral("Serwer nie odpowiada"));
                                          }
                                          real.body(call);
                                      }});
    }

    EntryBuilder Entry(int id, const QString& registerName, const QDate& day, double net, double vat,
                       const char* rate = "23", int typVat = 1)
    {
        EntryBuilder e = EntryBuilder::Main(id, TAktualnaFirma::ID, day);
        e.InRegister(RegisterId(registerName), id, day, typVat == 1 ? QDate() : QDate(day.year(), day.month(), 1));
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("typ_vat"), typVat)
            .Set(QStringLiteral("N") + QString::fromLatin1(rate), net);
        if (vat != 0)
            e.Set(QStringLiteral("V") + QString::fromLatin1(rate), vat);
        return e;
    }

    void Category(int id, const QString& name) { AddCategory(Db(), id, name); }
    void Classification(int id, int category, int parent, const QString& name)
    {
        AddClassification(Db(), id, category, parent, name);
    }
    void Classify(int entry, int link) { ClassifyEntry(Db(), entry, {link}); }

    // May 2025 in the sales register: services at 23 % in "Usługi" (its classification "Serwis"
    // holds one of them), goods at 8 %, and an invoice to a receipt at 23 %, also "Usługi".
    void MaySales()
    {
        Category(501, QStringLiteral("Usługi"));
        Classification(1102, 501, 0, QStringLiteral("Serwis"));
        Entry(1, QStringLiteral("Sprzedaż"), QDate(2025, 5, 5), 600.00, 138.00).Write(Db());
        Classify(1, -501);
        Entry(2, QStringLiteral("Sprzedaż"), QDate(2025, 5, 6), 400.00, 92.00).Write(Db());
        Classify(2, 1102);
        Entry(3, QStringLiteral("Sprzedaż"), QDate(2025, 5, 7), 500.00, 40.00, "8").Write(Db());
        Entry(4, QStringLiteral("Sprzedaż"), QDate(2025, 5, 8), 100.00, 23.00)
            .Set(QStringLiteral("CZY_FV_DO_PAR"), 1)
            .Write(Db());
        Classify(4, -501);
    }

    // The step gets the summary as it shows, then it is closed.
    void OpenFromRegister(const QString& name, const std::function<void(TFSumowanieZapisow&)>& step)
    {
        TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, name);
        ASSERT_NE(list, nullptr);
        Open(list->BSumowanie, step);
    }
    void Open(QPushButton* command, const std::function<void(TFSumowanieZapisow&)>& step)
    {
        bool shown = false;
        Ui->QueueForm<TFSumowanieZapisow>([&](TFSumowanieZapisow& window) {
            shown = true;
            step(window);
            window.BAnuluj->click();
        });
        command->click();
        EXPECT_TRUE(shown) << "no summary opened";
    }
    TFZapisKasowyB* PeriodView(const QString& command)
    {
        // The view brings the period's positions up to date as it opens.
        Ui->ExpectMessage(QStringLiteral("zakończona poprawnie"));
        RunCommand(command);
        for (QWidget* w : OpenChildWindows())
            if (auto* view = qobject_cast<TFZapisKasowyB*>(w))
                return view;
        ADD_FAILURE() << command.toStdString() << " opened no view";
        return nullptr;
    }

    QList<Wywolanie> calls;
    int failures = 0;
};

QTreeWidgetItem* node(QTreeWidget* tree, int id)
{
    QTreeWidgetItem* found = THT::FindNodeByItemID(tree, id);
    EXPECT_NE(found, nullptr) << "no node " << id;
    return found;
}

TEST_F(SumowanieZapisowTest, TheSalesSummaryShowsEachRateWithItsCategoriesAndTheInvoicesToReceiptsApart)
{
    MaySales();
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    OpenFromRegister(QStringLiteral("Sprzedaż"), [&](TFSumowanieZapisow& w) {
        EXPECT_TRUE(w.rgUkladPionowy->isChecked());
        EXPECT_TRUE(w.GVAT->isHidden());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Firma ") + TAktualnaFirma::NazwaPelna +
                                       QStringLiteral(", rejestr Sprzedaż, okres od 01.05.2025 do 31.05.2025"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].procedure, QStringLiteral("KP_VAT_RejestrRaport"));
        EXPECT_EQ(calls[0].args, (QVariantList{sales, QVariant(), QStringLiteral("2025-05-01"),
                                               QStringLiteral("2025-05-31"), 2, TAktualnyUzytkownik::ID, QVariant()}));

        // The categories hang below their rate; the invoice to a receipt only below 1301 and
        // outside "RAZEM".
        EXPECT_EQ(shownHeaders(*w.FT), (QStringList{QStringLiteral("Opis"), QStringLiteral("Netto"), QStringLiteral("VAT")}));
        EXPECT_EQ(below(*w.FT, node(w.FT, 1101)), (QStringList{QStringLiteral("Usługi | 1 000,00 | 230,00"),
                                                              QStringLiteral("  Serwis | 400,00 | 92,00")}));
        EXPECT_EQ(row(*w.FT, node(w.FT, 1104)), QStringLiteral("8 % | 500,00 | 40,00"));
        EXPECT_TRUE(below(*w.FT, node(w.FT, 1104)).isEmpty());
        EXPECT_EQ(row(*w.FT, node(w.FT, 1301)), QStringLiteral("23 % | 100,00 | 23,00"));
        EXPECT_EQ(below(*w.FT, node(w.FT, 1301)), QStringList{QStringLiteral("Usługi | 100,00 | 23,00")});
        EXPECT_EQ(row(*w.FT, node(w.FT, 1)), QStringLiteral("RAZEM | 1 500,00 | 270,00"));
        const QStringList legend = legendLines(*w.reLegenda);
        ASSERT_GE(legend.size(), 6);
        EXPECT_EQ(legend[0], QStringLiteral("Uwaga"));
        EXPECT_TRUE(legend.contains(QStringLiteral(
            "Pozycje \"Faktury do paragonów\" i \"Kor. f-r do parag.\" nie wchodzą do sumowania \"RAZEM\"")));
        EXPECT_EQ(legend.mid(legend.size() - 3),
                  (QStringList{QStringLiteral("Uwzględniono tylko dokumenty zaksięgowane ze wskazaną datą obowiązku "
                                              "podatkowego"),
                               QStringLiteral("\"Dostawa RC\" oznacza sprzedaż, dla której płatnikiem jest nabywca."),
                               QStringLiteral("\"OO\" oznacza sprzedaż wykazywaną przez sprzedawcę, dla której "
                                              "płatnikiem jest nabywca.")}));
        EXPECT_TRUE(w.mTylkoStawki->isEnabled());

        // The horizontal layout: a pair of columns per rate holding an amount, the invoice to a
        // receipt left out.
        w.rgUkladPoziomy->click();
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(shownHeaders(*w.FT), (QStringList{QStringLiteral("Opis"), QStringLiteral("N 23%"),
                                                    QStringLiteral("V 23%"), QStringLiteral("N 8%"),
                                                    QStringLiteral("V 8%")}));
        EXPECT_EQ(row(*w.FT, node(w.FT, 1000)), QStringLiteral("Sprzedaż | 1 000,00 | 230,00 | 500,00 | 40,00"));
        EXPECT_EQ(below(*w.FT, node(w.FT, 1000)),
                  (QStringList{QStringLiteral("Usługi | 1 000,00 | 230,00 | 0,00 | 0,00"),
                               QStringLiteral("  Serwis | 400,00 | 92,00 | 0,00 | 0,00")}));
        EXPECT_EQ(row(*w.FT, node(w.FT, 1)), QStringLiteral("RAZEM | 1 000,00 | 230,00 | 500,00 | 40,00"));
        const QStringList wide = legendLines(*w.reLegenda);
        EXPECT_TRUE(wide.contains(QStringLiteral("Układ poziomy nie obejmuje faktur do paragonów")));
        EXPECT_EQ(wide.last(), QStringLiteral("Uwzględniono tylko dokumenty zaksięgowane"));
        EXPECT_FALSE(w.mTylkoStawki->isEnabled());
    });
}

// The arguments each caller and setting hands the procedure.
TEST_F(SumowanieZapisowTest, EachCallerAndSettingRunsTheProcedureWithItsArguments)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int firm = TAktualnaFirma::ID;
    const int user = TAktualnyUzytkownik::ID;
    const QString from = QStringLiteral("2025-05-01"), to = QStringLiteral("2025-05-31");
    const struct
    {
        const char* name;
        QString command; // a collective period view; empty: the sales register's list
        bool buffer;
        QVariantList expected;
    } cases[] = {
        {"one register, posted", {}, false, {sales, QVariant(), from, to, 2, user, QVariant()}},
        {"one register, the buffer", {}, true, {-sales, QVariant(), from, to, 2, user, QVariant()}},
        {"collective VAT due", QStringLiteral("mRejVATZbiorczyNalezny"), false, {firm, 1, from, to, 6, user, QVariant()}},
        {"collective VAT input", QStringLiteral("mRejVATZbiorczyNaliczony"), false,
         {firm, 2, from, to, 6, user, QVariant()}},
        {"collective VAT input, the buffer", QStringLiteral("mRejVATZbiorczyNaliczony"), true,
         {-firm, 2, from, to, 6, user, QVariant()}},
        {"IOSS", QStringLiteral("mVATIOSS"), false, {firm, 1, from, to, 6, user, QVariant()}},
        {"OSS", QStringLiteral("mVATOSS"), false, {firm, 1, from, to, 6, user, QVariant()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        const auto step = [&](TFSumowanieZapisow& w) {
            if (c.buffer)
                w.rgNiezaksiegowane->click();
            EXPECT_EQ(w.NazwaRejestru.isEmpty(), !c.command.isEmpty());
        };
        if (c.command.isEmpty()) {
            OpenFromRegister(QStringLiteral("Sprzedaż"), step);
        } else {
            TFZapisKasowyB* view = PeriodView(c.command);
            ASSERT_NE(view, nullptr);
            // The period view may show a quarter: the summary takes the month unless VAT is quarterly.
            Open(view->BSumowanie, step);
            delete view;
        }
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.last().procedure, QStringLiteral("KP_VAT_RejestrRaport"));
        EXPECT_EQ(calls.last().args, c.expected);
        EXPECT_EQ(calls.size(), c.buffer ? 2 : 1);
        for (QWidget* w : OpenChildWindows())
            delete w;
    }
}

// Unchanged settings run nothing; a failed run is tried again by the same settings.
TEST_F(SumowanieZapisowTest, OnlyAChangedSettingOrAFailedRunSumsAgain)
{
    OpenFromRegister(QStringLiteral("Sprzedaż"), [&](TFSumowanieZapisow& w) {
        ASSERT_EQ(calls.size(), 1);
        w.BSumowanie->click();
        Q_EMIT w.EDataDo->editingFinished();
        w.EDataDo->setDate(w.EDataDo->date());
        EXPECT_EQ(calls.size(), 1);

        failures = 1;
        Ui->ExpectMessage(QStringLiteral("Serwer nie odpowiada"));
        w.EDataOd->setDate(QDate(2025, 5, 2));
        EXPECT_EQ(calls.size(), 2);
        EXPECT_EQ(w.FT->topLevelItemCount(), 0);
        w.BSumowanie->click();
        EXPECT_EQ(calls.size(), 3);
        EXPECT_NE(THT::FindNodeByItemID(w.FT, 1), nullptr);
        w.BSumowanie->click();
        EXPECT_EQ(calls.size(), 3);
    });
}

// A two-sided register: the side box, the VAT due by group (four before July 2015, six from
// then) and the input VAT by deduction kind.
TEST_F(SumowanieZapisowTest, ATwoSidedRegisterSumsItsVatDueByGroupAndItsInputByDeductionKind)
{
    const QString reverse = QStringLiteral("Odwrotne obciążenie");
    const int registerId = RegisterId(reverse);
    OpenFromRegister(reverse, [&](TFSumowanieZapisow& w) {
        EXPECT_FALSE(w.GVAT->isHidden());
        EXPECT_EQ(w.GVAT->title(), QStringLiteral(" Sumowanie dla "));
        EXPECT_TRUE(w.BNalezny->isChecked());
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.last().procedure, QStringLiteral("KP_RP_RejestrVATNalezny"));
        EXPECT_EQ(calls.last().args, (QVariantList{TAktualnaFirma::ID, QStringLiteral("2025-05-01"),
                                                   QStringLiteral("2025-05-31"), registerId}));
        const struct
        {
            QDate from;
            int groups;
            bool notes;
        } dates[] = {{QDate(2015, 6, 30), 4, false}, {QDate(2015, 7, 1), 6, true}};
        for (const auto& d : dates) {
            SCOPED_TRACE(d.from.toString(Qt::ISODate).toStdString());
            w.EDataDo->setDate(QDate(2015, 7, 31));
            w.EDataOd->setDate(d.from);
            EXPECT_EQ(node(w.FT, 11)->childCount(), d.groups);
            EXPECT_EQ(THT::FindNodeByItemID(w.FT, 1100 + d.groups + 1), nullptr);
            const QStringList legend = legendLines(*w.reLegenda);
            EXPECT_EQ(legend.contains(QStringLiteral("\"Dostawa RC\" oznacza sprzedaż, dla której płatnikiem jest nabywca.")),
                      d.notes);
        }
        const qsizetype before = calls.size();
        w.BNaliczony->click();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.last().procedure, QStringLiteral("KP_VAT_RejestrRaport"));
        EXPECT_EQ(w.FT->headerItem()->text(1), QStringLiteral("Netto [C]"));
        EXPECT_EQ(w.FT->headerItem()->text(6), QStringLiteral("VAT [B]"));
        const QStringList legend = legendLines(*w.reLegenda);
        for (const char* line : {"[C] - odliczenie całkowite", "[P] - odliczenie proporcjonalne", "[B] - bez odliczenia"})
            EXPECT_TRUE(legend.contains(QString::fromUtf8(line))) << line;
    });
}

// The input VAT by category: each deduction kind's amounts under its own columns, also for the
// rates without VAT whose three net values stand where the tree alternates net and VAT.
TEST_F(SumowanieZapisowTest, InputCategoriesPlaceEachValueUnderTheColumnOfItsKey)
{
    Category(501, QStringLiteral("Biuro"));
    Entry(1, QStringLiteral("Zakupy"), QDate(2025, 5, 5), 1000.00, 230.00, "23", 4)
        .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
        .Write(Db());
    Classify(1, -501);
    Entry(2, QStringLiteral("Zakupy"), QDate(2025, 5, 6), 300.00, 0, "ZW", 4)
        .Set(QStringLiteral("KodOdliczeniaVAT"), 400)
        .Write(Db());
    Classify(2, -501);
    OpenFromRegister(QStringLiteral("Zakupy"), [&](TFSumowanieZapisow& w) {
        EXPECT_EQ(shownHeaders(*w.FT), (QStringList{QStringLiteral("Opis"), QStringLiteral("Netto [C]"),
                                                    QStringLiteral("VAT [C]"), QStringLiteral("Netto [B]")}));
        EXPECT_EQ(below(*w.FT, node(w.FT, 1101)), QStringList{QStringLiteral("Biuro | 1 000,00 | 230,00 | 0,00")});
        // An exempt rate has no VAT: its three net values stand under the net columns.
        EXPECT_EQ(below(*w.FT, node(w.FT, 1116)), QStringList{QStringLiteral("Biuro | 0,00 |  | 300,00")});
        w.rgUkladPoziomy->click();
        EXPECT_EQ(shownHeaders(*w.FT), (QStringList{QStringLiteral("Opis"), QStringLiteral("N 23%"),
                                                    QStringLiteral("V 23%"), QStringLiteral("ZW")}));
        EXPECT_EQ(below(*w.FT, node(w.FT, 11000)), QStringList{QStringLiteral("Biuro | 1 000,00 | 230,00 | 0,00")});
        EXPECT_EQ(below(*w.FT, node(w.FT, 41000)), QStringList{QStringLiteral("Biuro | 0,00 | 0,00 | 300,00")});
    });
}

// The depth: the level chosen applies with each layout's own level, and the printout shows what
// the tree shows.
TEST_F(SumowanieZapisowTest, ThePrintoutShowsTheRowsTheChosenLevelShows)
{
    MaySales();
    OpenFromRegister(QStringLiteral("Sprzedaż"), [&](TFSumowanieZapisow& w) {
        w.mKategorieBezKlasyfikacji->trigger();
        EXPECT_TRUE(node(w.FT, 1101)->isExpanded());
        ASSERT_GT(node(w.FT, 1101)->childCount(), 0);
        EXPECT_FALSE(node(w.FT, 1101)->child(0)->isExpanded()); // "Usługi" keeps "Serwis" folded
        w.rgUkladPoziomy->click();
        EXPECT_TRUE(node(w.FT, 1000)->isExpanded());
        QTreeWidgetItem* uslugi = node(w.FT, 1000)->child(0);
        ASSERT_NE(uslugi, nullptr);
        EXPECT_FALSE(uslugi->isExpanded());
        w.rgUkladPionowy->click();
        w.mTylkoStawki->trigger();
        EXPECT_FALSE(node(w.FT, 1101)->isExpanded());

        const struct
        {
            const char* name;
            QRadioButton* layout;
            bool landscape;
        } layouts[] = {{"vertical", w.rgUkladPionowy, false}, {"horizontal", w.rgUkladPoziomy, true}};
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.name);
            l.layout->click();
            SummingReport report;
            bool landscape = !l.landscape;
            Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
                report = ReadSummingReport(results);
                landscape = results.PrintLandscape;
                EXPECT_TRUE(results.Panel1->isVisible());
                results.BZamknij->click();
            });
            w.BDrukuj->click();
            EXPECT_EQ(landscape, l.landscape);
            EXPECT_FALSE(ResultsWindow().PrintLandscape);
            EXPECT_TRUE(w.FT->isVisible());
            EXPECT_EQ(w.FT->font(), w.font());
            EXPECT_EQ(report.caption, w.OpisZestawienia());
            ASSERT_GE(report.lines.size(), 8);
            EXPECT_EQ(report.lines[1], QStringLiteral("Firma   :\t") + TAktualnaFirma::NazwaPelna);
            EXPECT_EQ(report.lines[2], QStringLiteral("Rejestr :\tSprzedaż"));
            EXPECT_EQ(report.lines[3], QStringLiteral("Okres od 01.05.2025 do 31.05.2025"));
            EXPECT_TRUE(report.lines[0].startsWith(QStringLiteral("====")));
            EXPECT_TRUE(report.lines[6].startsWith(QStringLiteral("Opis")));
            const qsizetype rule = report.lines.indexOf(QString(report.lines[0].size(), u'-'));
            ASSERT_GT(rule, 6);
            const QStringList rows = report.lines.mid(7, rule - 7);
            // No category row: "Tylko stawki VAT" in the vertical layout, "Ukryj…" level 1 in the other.
            for (const QString& line : rows)
                EXPECT_FALSE(line.contains(QStringLiteral("Usługi"))) << line.toStdString();
            EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("RAZEM")));
            // The legend follows the rule, an empty line before each of its lines.
            const QStringList legend = legendLines(*w.reLegenda);
            EXPECT_EQ(report.lines.mid(rule + 1, 2), (QStringList{QString(), legend[0]}));
            EXPECT_EQ(report.lines.last(), legend.last());
        }
    });
}

// The right each command needs.
TEST_F(SumowanieZapisowTest, EachCommandNeedsItsRight)
{
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    TFZapisKasowyB* view = PeriodView(QStringLiteral("mRejVATZbiorczyNalezny"));
    ASSERT_NE(view, nullptr);
    const struct
    {
        QPushButton* command;
        const char* right;
    } cases[] = {{list->BSumowanie, "Kp.Fm.Op.RejVAT.Sum"}, {view->BSumowanie, "KP.Fm.Op.RejVAT.Kasowy.Sum"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        const ClerkWithout clerk(Db(), {QString::fromLatin1(c.right)});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
        c.command->click();
    }
    EXPECT_TRUE(calls.isEmpty());
    // The list menu's item by categories asks no right of its own: a purchase register's sums
    // its input VAT by categories.
    const ClerkWithout clerk(Db(), {QStringLiteral("Kp.Fm.Op.RejVAT.Sum")});
    TFZapisRejestrB* purchases = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_NE(purchases->SumowanieKategorii, nullptr);
    EXPECT_EQ(purchases->SumowanieKategorii->text(), QStringLiteral("Sumowanie z uwzględnieniem &kategorii i klasyfikacji"));
    bool shown = false;
    Ui->QueueForm<TFZapisyKonfiguracjaSumKK>([&](TFZapisyKonfiguracjaSumKK& w) {
        shown = true;
        EXPECT_EQ(w.IdRejestru, RegisterId(QStringLiteral("Zakupy")));
        EXPECT_EQ(w.TrybSumowania, 5);
        w.BAnuluj->click();
    });
    purchases->SumowanieKategorii->trigger();
    EXPECT_TRUE(shown);
}

} // namespace
