// The summing of a range as a form: "Sumowanie" → "Sumowanie zwykłe" of the ledger list (or of
// the cash-basis view) → "Oblicz" opens SUM-XR or SUM-RC computed from the books instead of the
// text report; the layout of the range's year, the buffer, the rates of the range's year, the
// cash-basis positions, the old advertising limit; saved in the register, opened again, printed.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/declarations/SumowanieDeklaracji.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/finance/Finance.h"
#include "dormo/flattax/PITKasowyWidok.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "platform/forms/SilnikFormularzy.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "../flattax/CashBasisRecords.h"
#include "LedgerSummingFixture.h"

namespace {

using dormo::forms::SilnikFormularzy;

// The form as the window shows it: its module, values, labels and messages.
struct SumForm
{
    QString module;
    QMap<QString, QString> values;
    QMap<QString, QString> labels;
    QStringList messages;

    double Amount(const char* field) const { return values.value(QString::fromLatin1(field)).toDouble(); }
    QString Label(const char* field) const { return labels.value(QString::fromLatin1(field)); }
};

SumForm ReadForm()
{
    SumForm form;
    const auto& m = SilnikFormularzy().Modules().front();
    form.module = m.name;
    for (const auto& [name, value] : m.values)
        form.values.insert(name, value);
    for (const auto& f : m.definition->fields)
        form.labels.insert(f.name, f.label);
    for (const auto& message : SilnikFormularzy().Messages())
        form.messages << message.type + u':' + message.text;
    return form;
}

class SummingDeclarationTest : public LedgerSummingFixture
{
protected:
    void SetUp() override
    {
        LedgerSummingFixture::SetUp();
        RegisterDeclarations();
        RegisterFlatTax();
        RegisterFinance();
    }

    // The ranged dialog answered with "Oblicz", the form read when it shows; `inForm` acts in the
    // window first, then it is saved (BOK) or closed.
    void QueueSumming(const QDate& from, const QDate& to, SumForm& read,
                      const std::function<void(TFFormularzDeklaracji&)>& inForm = {}, bool save = false)
    {
        Ui->QueueForm<TFZapisyKonfiguracjaSum>([from, to, buffer = BufferInDialog](TFZapisyKonfiguracjaSum& dialog) {
            dialog.EDataOd->setDate(from);
            dialog.EDataDo->setDate(to);
            if (buffer)
                dialog.rgNiezaksiegowane->setChecked(true);
            dialog.BOK->click();
        });
        // The stored sum of the range offered first, and taken.
        if (ChooseStored)
            Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& choice) { choice.BOK->click(); });
        // Of the layouts valid on the range's start, the version whose caption holds the text.
        if (!LayoutPicked.isEmpty())
            Ui->QueueForm<TFWybierzWydruk>([picked = LayoutPicked](TFWybierzWydruk& versions) {
                QTreeWidgetItem* wanted = nullptr;
                for (int i = 0; i < versions.ReportsProTree->topLevelItemCount(); ++i)
                    if (versions.ReportsProTree->topLevelItem(i)->text(0).contains(picked))
                        wanted = versions.ReportsProTree->topLevelItem(i);
                ASSERT_NE(wanted, nullptr) << picked.toStdString();
                versions.ReportsProTree->setCurrentItem(wanted);
                versions.BOK->click();
            });
        Ui->QueueForm<TFFormularzDeklaracji>([&read, inForm, save](TFFormularzDeklaracji& window) {
            if (inForm)
                inForm(window);
            read = ReadForm();
            if (save)
                window.BOK->click();
            else
                window.reject();
        });
    }

    // "Sumowanie" → "Sumowanie zwykłe" of the ledger list for the range.
    SumForm Sum(const QDate& from, const QDate& to, const std::function<void(TFFormularzDeklaracji&)>& inForm = {},
                bool save = false)
    {
        SumForm read;
        TFZapisKPVatB* list = OpenLedger();
        if (!list)
            return read;
        QueueSumming(from, to, read, inForm, save);
        list->BSumowanie->click();
        list->SumowaniaMenu->hide();
        list->Sumowaniezwyke1->trigger();
        list->close();
        return read;
    }

    bool ChooseStored = false;
    bool BufferInDialog = false;
    QString LayoutPicked;

    // The ledger's entries of the year: 2 000,00 in January's column 7, eight documents in March.
    void LedgerYear(int year)
    {
        Entry(1, QDate(year, 1, 10), 7, 2000.00);
        const std::pair<int, double> march[] = {{7, 10000.00}, {8, 500.00}, {10, 4000.00}, {11, 200.00},
                                                {13, 1500.00}, {14, 800.00}, {16, 100.00},  {17, 300.00}};
        int id = 10;
        for (const auto& [column, amount] : march) {
            ++id;
            Entry(id, QDate(year, 3, id - 9), column, amount);
        }
    }
};

TEST_F(SummingDeclarationTest, TheLedgerRangeOpensTheFormOfItsYearsLayoutComputedFromTheBooks)
{
    const struct
    {
        int year;
        const char* module;
        const char* sales;
        const char* expenses;
        const char* costs;
        const char* research;
    } cases[] = {
        {2025, "SUMXR2017", " 7.Przychód ze sprzedaży towarów", "14.Razem wydatki (12-13)", "   Razem koszty  (10-13)",
         "16.Koszty działalności bad.-rozw."},
        {2026, "SUMXR2026", "09.Przychód ze sprzedaży towarów", "16.Razem wydatki (14+15)",
         "   Razem koszty  (12+13+14+15)", "18.Koszty działalności bad.-rozw."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Activity(c.year, 1);
        Month(c.year, 3);
        LedgerYear(c.year);
        // Only the form: a text report would be an unexpected window.
        const SumForm form = Sum(QDate(c.year, 3, 1), QDate(c.year, 3, 31));
        EXPECT_EQ(form.module, QString::fromLatin1(c.module));
        EXPECT_EQ(form.Label("K7"), QString::fromUtf8(c.sales));
        EXPECT_EQ(form.Label("Wydatki"), QString::fromUtf8(c.expenses));
        EXPECT_EQ(form.Label("Koszty"), QString::fromUtf8(c.costs));
        EXPECT_EQ(form.Label("K17"), QString::fromUtf8(c.research));
        const std::pair<const char*, double> amounts[] = {
            {"K7", 10000}, {"K7R", 12000}, {"K8", 500},       {"K9", 10500},     {"K9R", 12500},
            {"K10", 4000}, {"K11", 200},   {"K13", 1500},     {"K14", 800},      {"Wydatki", 2300},
            {"Koszty", 6500}, {"Dochod", 4000}, {"DochodR", 6000}, {"K16", 100}, {"K17", 300},
            {"Liczba", 8}, {"LiczbaR", 9}};
        for (const auto& [field, amount] : amounts)
            EXPECT_EQ(form.Amount(field), amount) << field;
        EXPECT_FALSE(form.values.contains(QStringLiteral("K12")));
        EXPECT_EQ(form.values.value(QStringLiteral("Firma")), TAktualnaFirma::NazwaPelna);
        EXPECT_EQ(form.values.value(QStringLiteral("Rok")), QStringLiteral(" Rok %1").arg(c.year));
        EXPECT_EQ(form.values.value(QStringLiteral("Dokumenty")), QStringLiteral("Dokumenty zaksięgowane"));
        EXPECT_EQ(form.values.value(QStringLiteral("Okres")), QStringLiteral("01.03.%1 - 31.03.%1").arg(c.year));
        EXPECT_TRUE(form.messages.isEmpty()) << form.messages.join(u'\n').toStdString();
    }
}

TEST_F(SummingDeclarationTest, TheBufferIsSummedAloneAndObliczSwitchesWithoutReopening)
{
    Activity(2025, 1);
    Month(2025, 3);
    LedgerYear(2025);
    Entry(50, QDate(2025, 3, 20), 7, 1000.00, true);
    SumForm posted;
    const SumForm buffer = Sum(QDate(2025, 3, 1), QDate(2025, 3, 31), [&posted](TFFormularzDeklaracji& window) {
        posted = ReadForm();
        auto* choice = window.findChild<QComboBox*>(QStringLiteral("cbSumujDokumenty"));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentIndex(1);
        Q_EMIT choice->textActivated(choice->currentText());
        window.bOblicz->click();
    });
    EXPECT_EQ(posted.values.value(QStringLiteral("SumujDokumenty")), QStringLiteral("zaksięgowane"));
    EXPECT_EQ(posted.Amount("K7"), 10000);
    EXPECT_EQ(buffer.values.value(QStringLiteral("SumujDokumenty")), QStringLiteral("niezaksięgowane (w buforze)"));
    EXPECT_EQ(buffer.values.value(QStringLiteral("Dokumenty")), QStringLiteral("Dokumenty niezaksięgowane (w buforze)"));
    EXPECT_EQ(buffer.Amount("K7"), 1000);
    EXPECT_EQ(buffer.Amount("K8"), 0);
    EXPECT_EQ(buffer.Amount("Liczba"), 1);

    // The buffer chosen in the range dialog is the form's first choice.
    BufferInDialog = true;
    const SumForm fromDialog = Sum(QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(fromDialog.values.value(QStringLiteral("SumujDokumenty")), QStringLiteral("niezaksięgowane (w buforze)"));
    EXPECT_EQ(fromDialog.Amount("K7"), 1000);
}

TEST_F(SummingDeclarationTest, TheFlatRateFormSumsEverySlotWithTheRatesOfTheRangesYear)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    const struct
    {
        int year;
        // slot → revenue
        std::vector<std::pair<int, double>> revenue;
        std::vector<std::pair<int, double>> taxes;
        double total, tax;
        const char* slot7;
    } cases[] = {
        // 2025: 8,5 %, 12 % and 17 %; slot 7 counts in the total unlike the text report's six rows.
        {2025, {{1, 1000.00}, {7, 2000.00}, {4, 333.33}}, {{1, 85.00}, {7, 240.00}, {4, 56.67}}, 3333.33, 381.67,
         "12 % Usługi informatyczne"},
        // A range of 2021 summed in 2025: 2021's rates (slot 7 at 2 %, slot 5 none), not 2022's 12 %.
        {2021, {{1, 1000.00}, {7, 2000.00}}, {{1, 85.00}, {7, 40.00}}, 3000.00, 125.00, "2 % Przetworzone produkty rolne"},
    };
    Activity(2025, 3);
    Month(2025, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Activity(c.year, 3);
        int id = 0;
        for (const auto& [slot, amount] : c.revenue) {
            ++id;
            Entry(id, QDate(c.year, 3, id), slot, amount);
        }
        const SumForm form = Sum(QDate(c.year, 3, 1), QDate(c.year, 3, 31));
        EXPECT_EQ(form.module, QStringLiteral("SUMRC"));
        for (const auto& [slot, amount] : c.revenue)
            EXPECT_EQ(form.values.value(QStringLiteral("P%1").arg(slot)).toDouble(), amount) << slot;
        for (const auto& [slot, tax] : c.taxes)
            EXPECT_EQ(form.values.value(QStringLiteral("Podatek%1").arg(slot)).toDouble(), tax) << slot;
        EXPECT_EQ(form.Amount("Przychod"), c.total);
        EXPECT_EQ(form.Amount("Podatek"), c.tax);
        EXPECT_EQ(form.values.value(QStringLiteral("Stawka7")), QString::fromUtf8(c.slot7));
        EXPECT_EQ(form.values.value(QStringLiteral("Stawka5")).isEmpty(), c.year == 2021);
        EXPECT_EQ(form.Label("Przychod"), QStringLiteral(" Przychód ogółem"));
        EXPECT_EQ(form.Label("Podatek"), QStringLiteral(" Podatek ogółem"));
    }
}

TEST_F(SummingDeclarationTest, TheCashBasisFormsSumWhatWasPaidInTheRange)
{
    // An invoice of 5 000,00 of 10 March, paid 2 000,00 on 20 March and 3 000,00 on 15 April.
    const auto invoice = [this](int company) {
        Db().Exec(QStringLiteral("delete from KP_ROZRACHUNEK"));
        Db().Exec(QStringLiteral("delete from KP_DOKUMENT_FINANSOWY"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        cashbasis::Invoice(Db(), company, 1, QStringLiteral("FS 1/2025"), QDate(2025, 3, 10), 5000.00, true, 7);
        cashbasis::Payment(Db(), company, 801, 1, QDate(2025, 3, 20), 2000.00);
        cashbasis::Payment(Db(), company, 802, 1, QDate(2025, 4, 15), 3000.00);
    };
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);

    // The ledger: its list sums as invoiced (501), its cash-basis view as paid (506).
    Activity(2025, 1, true);
    Month(2025, 3);
    invoice(Current.Company);
    Ui->QueueAnswer(QStringLiteral("Można używać sumowań z wersji niekasowej"), IDYES);
    const SumForm invoiced = Sum(from, to);
    EXPECT_EQ(invoiced.module, QStringLiteral("SUMXR2017"));
    EXPECT_EQ(invoiced.Amount("K7"), 5000);
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    Ui->QueueForm<Dormos::TFZakresDat>([from, to](Dormos::TFZakresDat& range) {
        range.EDataOd->setDate(from);
        range.EDataDo->setDate(to);
        range.BOK->click();
    });
    ledger->BKasowy->click();
    auto* view = OpenedList<TFPITKasowyWidokB>(178);
    ASSERT_NE(view, nullptr);
    SumForm paid;
    QueueSumming(from, to, paid);
    view->BSumowanie->click();
    view->SumowaniaMenu->hide();
    view->Sumowaniezwyke1->trigger();
    EXPECT_EQ(paid.module, QStringLiteral("SUMXRK2017"));
    EXPECT_EQ(paid.Amount("K7"), 2000);
    EXPECT_EQ(paid.Amount("K7R"), 2000);
    view->close();
    ledger->close();

    // The flat-rate register: 507 while it settles on the cash basis, 504 with "PIT kasowy" off.
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt kasowy"), 3);
    EnterCompany(flat.Company);
    for (const bool cash : {true, false}) {
        SCOPED_TRACE(cash);
        Activity(2025, 3, cash);
        Month(2025, 3);
        invoice(flat.Company);
        if (cash)
            Ui->QueueAnswer(QStringLiteral("Można używać sumowań z wersji niekasowej"), IDYES);
        const SumForm form = Sum(from, to);
        EXPECT_EQ(form.module, cash ? QStringLiteral("SUMRCK") : QStringLiteral("SUMRC"));
        EXPECT_EQ(form.Amount("P7"), cash ? 2000 : 5000);
        EXPECT_EQ(form.Amount("Przychod"), cash ? 2000 : 5000);
    }
}

TEST_F(SummingDeclarationTest, ARangeOf2005HasTheOldLayoutWithTheAdvertisingLimit)
{
    Activity(2005, 1);
    Activity(2025, 1);
    Month(2025, 3);
    Entry(1, QDate(2005, 6, 1), 7, 10000.00);
    Entry(2, QDate(2005, 6, 2), 12, 30.00);
    const SumForm form = Sum(QDate(2005, 6, 1), QDate(2005, 6, 30));
    EXPECT_EQ(form.module, QStringLiteral("SUMXR2008"));
    EXPECT_EQ(form.Label("Limit"), QStringLiteral("   Limit 0.25% sumy z kolumny 9"));
    EXPECT_EQ(form.Amount("Limit"), 25);
    EXPECT_EQ(form.Amount("Przekroczenie"), 5);
    EXPECT_EQ(form.Amount("Niewykorzystanie"), 0);
    EXPECT_EQ(form.Amount("Wydatki"), 30);
    EXPECT_EQ(form.Amount("Dochod"), 9970);
    EXPECT_EQ(form.Label("Wydatki"), QStringLiteral("15.Razem wydatki (12-14)"));
}

TEST_F(SummingDeclarationTest, TheSavedSumIsKeptInTheRegisterOpenedAgainUnchangedAndPrintedWhole)
{
    Activity(2025, 1);
    Month(2025, 3);
    LedgerYear(2025);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    const SumForm saved = Sum(from, to, {}, true);
    const auto row = Db().Query(QStringLiteral("select d.ID, w.TYP, d.MIESIAC_ROK, d.Data_Do from KP_DEKLARACJA d join "
                                               "KP_WZORZEC_DEKLARACJI w on w.ID = d.ID_WZORCA"));
    ASSERT_TRUE(row && !row->AtEnd());
    const int id = row->Value(0).toInt();
    EXPECT_EQ(row->Value(1).toInt(), 501);
    EXPECT_TRUE(row->Value(2).toString().startsWith(QStringLiteral("2025-03-01")));
    EXPECT_TRUE(row->Value(3).toString().startsWith(QStringLiteral("2025-03-31")));

    // Summing the same range offers the stored sum, which opens as it was saved.
    ChooseStored = true;
    const SumForm reopened = Sum(from, to);
    EXPECT_EQ(reopened.values.value(QStringLiteral("K7")).toDouble(), saved.Amount("K7"));
    for (const char* field : {"K7R", "K9", "Wydatki", "Koszty", "Dochod", "K17", "Liczba", "Firma", "Okres"})
        EXPECT_EQ(reopened.values.value(QString::fromLatin1(field)), saved.values.value(QString::fromLatin1(field)))
            << field;

    const QString pdf = TempPath() + QStringLiteral("/suma.pdf");
    DrukujDeklaracjeDoPliku(id, pdf);
    const QString printed = PdfText::Read(pdf).All();
    for (const char* line : {" 7.Przychód ze sprzedaży towarów", "14.Razem wydatki (12-13)", "DOCHÓD",
                             "16.Koszty działalności bad.-rozw.", "Liczba zaksięgowanych dokumentów", "10000,00",
                             "12500,00", "2300,00", "6500,00", "Dokumenty zaksięgowane", "01.03.2025 - 31.03.2025"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(line))) << line;
    QFile::remove(pdf);
}

TEST_F(SummingDeclarationTest, TheChoosersSumXrRowLeadsThroughTheRangeDialogToTheFormKeptInTheRegister)
{
    Activity(2025, 1);
    Month(2025, 3);
    LedgerYear(2025);
    RunCommand(QStringLiteral("mDeklaracjaB2"));
    auto* declarations = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(declarations, nullptr);
    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral(" SUM-XR"));
    SumForm form;
    QueueSumming(QDate(2025, 3, 1), QDate(2025, 3, 31), form, {}, true);
    declarations->BInsert->click();
    EXPECT_TRUE(shown->contains(QStringLiteral(" SUM-XR")));
    EXPECT_EQ(form.module, QStringLiteral("SUMXR2017"));
    EXPECT_EQ(form.Amount("K7"), 10000);
    EXPECT_EQ(form.Amount("Dochod"), 4000);
    const QList<int> listed = ListedKeys(*declarations);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select w.TYP from KP_DEKLARACJA d join KP_WZORZEC_DEKLARACJI w on w.ID = "
                                         "d.ID_WZORCA where d.ID = :id"),
                          {{QStringLiteral("id"), listed.front()}})
                  .toInt(),
              501);
    declarations->close();
}

TEST_F(SummingDeclarationTest, A2016RangeTakesTheCompanysLedgerOf2016AndWarnsInTheOtherLayout)
{
    Activity(2016, 1);
    Activity(2025, 1);
    Month(2025, 3);
    Entry(1, QDate(2016, 5, 4), 7, 700.00);
    const auto ledger2016 = [this](bool newLayout) {
        Db().Exec(QStringLiteral("update FIRMA set KP_Ksiega_2016 = :k where ID_FIRMY = :f"),
                  {{QStringLiteral("k"), newLayout ? 1 : 0}, {QStringLiteral("f"), Current.Company}});
        EnterCompany(Current.Company);
        Month(2025, 3);
    };
    const QString warning = QStringLiteral("W:Wybrany wzór sumowania (wzór księgi 2016-2025) nie odpowiada wzorowi "
                                           "księgi firmy w roku 2016 (wzór księgi do 2016 roku).");
    const struct
    {
        bool newLayout;
        const char* picked; // the version the user picks from the list; empty: the list is off
        const char* module;
        bool warned;
    } cases[] = {
        {false, "do 31.12.2016", "SUMXR2008", false},
        {false, "do 31.12.2025", "SUMXR2017", true},
        {true, "do 31.12.2025", "SUMXR2017", false},
        {false, "", "SUMXR2008", false},
        {true, "", "SUMXR2017", false},
    };
    const int chooser = ProgramOptions::WyborDeklaracji;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.picked);
        ledger2016(c.newLayout);
        ProgramOptions::WyborDeklaracji = *c.picked ? 1 : 0;
        LayoutPicked = QString::fromUtf8(c.picked);
        const SumForm form = Sum(QDate(2016, 5, 1), QDate(2016, 5, 31));
        EXPECT_EQ(form.module, QString::fromLatin1(c.module));
        EXPECT_EQ(form.Amount("K7"), 700);
        EXPECT_EQ(form.messages, c.warned ? QStringList{warning} : QStringList{});
    }
    ProgramOptions::WyborDeklaracji = chooser;
}

TEST(SummingDeclarationRules, TheModuleNamesTheLayoutAndTheTaxOfASlotIsRoundedToTheGrosz)
{
    const struct
    {
        const char* module;
        bool known, ledger, cash;
        int layout;
    } modules[] = {
        {"SUMXR2008", true, true, false, 2008}, {"SUMXRK2017", true, true, true, 2017},
        {"SUMXR2026", true, true, false, 2026}, {"SUMRC", true, false, false, 0},
        {"SUMRCK", true, false, true, 0},       {"SUMXR2019", false, true, false, 2019},
        {"PITRC_1", false, false, false, 0},
    };
    for (const auto& c : modules) {
        Dormos::TUkladSumowania layout;
        EXPECT_EQ(Dormos::UkladSumowania(QString::fromLatin1(c.module), layout), c.known) << c.module;
        if (!c.known)
            continue;
        EXPECT_EQ(layout.Ksiega, c.ledger) << c.module;
        EXPECT_EQ(layout.Kasowe, c.cash) << c.module;
        EXPECT_EQ(layout.Wzor, c.layout) << c.module;
    }
    const struct
    {
        qint64 grosze;
        double rate;
        qint64 tax;
    } taxes[] = {{33333, 17, 5667}, {100, 0.5, 1}, {100000, 8.5, 8500}, {20000, 12, 2400}, {1, 17, 0}, {0, 15, 0}};
    for (const auto& c : taxes)
        EXPECT_EQ(Dormos::PodatekRyczaltu(c.grosze, c.rate), c.tax) << c.grosze << " at " << c.rate;
}

} // namespace
