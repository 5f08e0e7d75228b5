// The flat-rate tax of a partner's period: the calculation's rounding and periods, the report's
// fixed-width numbers, the window reached from the partner's menu with its report, its advance
// and its transfer, the rates of each year against the act, and the period question of the
// flat-rate declarations.
#include <memory>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "database/procedures/IncomeTax.h"
#include "dormo/access/RightsModel.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/Finance.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "dormo/flattax/ObliczenieRyczaltu.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/FormatSettings.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PartnerRecords.h"
#include "support/PostedSignIn.h"

namespace {

using flattax::TKolumny;
using flattax::TRodzajOkresu;

// The program's amounts as shown: "2 779,00" with its thousands separator.
QString Amount(double value) { return FormatFloat(QStringLiteral("#,##0.00"), value); }

// The column of the rate at its 1-based position.
int ColumnOf(int position)
{
    for (int c = 1; c < flattax::kKolumny; ++c)
        if (flattax::kStawkaKolumny[std::size_t(c - 1)] == position)
            return c;
    return 0;
}

flattax::TStawki Rates2021() { return {8.5, 5.5, 3, 17, 0, 10, 2, 12.5, 15}; }

TEST(FlatTaxCalculation, BasesTaxesAndRoundingByYear)
{
    struct Case
    {
        const char* what;
        int year;
        double at85, at3, fromRevenue, fromTax;
        double base85, base3, tax85, tax3, after;
    } cases[] = {
        // Deductions spread 3:1, bases to the złoty, the tax after deductions to the złoty.
        {"2021", 2021, 30000, 10000, 1000, 0, 29250, 9750, 2486.25, 292.50, 2779},
        // Up to 2005 bases to the grosz and the tax to 10 groszy.
        {"2005", 2005, 12345.67, 0, 0, 0, 12345.67, 0, 1049.38, 0, 1049.40},
        {"2006 base to the złoty", 2006, 12345.67, 0, 0, 0, 12346, 0, 1049.41, 0, 1049},
        // Deductions from tax above the tax: nothing to pay.
        {"tax deductions above", 2021, 1000, 0, 0, 500, 1000, 0, 85, 0, 0},
        // Deductions from revenue above the revenue: no negative base.
        {"revenue deductions above", 2021, 1000, 0, 1500, 0, 0, 0, 0, 0, 0},
        // No revenue: nothing at all.
        {"no revenue", 2021, 0, 0, 1000, 100, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TKolumny revenue{};
        revenue[ColumnOf(1)] = c.at85;
        revenue[ColumnOf(3)] = c.at3;
        const flattax::TKalkulacja k = flattax::Kalkuluj(revenue, c.fromRevenue, c.fromTax, Rates2021(), c.year);
        EXPECT_DOUBLE_EQ(k.Tabela.Podstawa[ColumnOf(1)], c.base85);
        EXPECT_DOUBLE_EQ(k.Tabela.Podstawa[ColumnOf(3)], c.base3);
        EXPECT_DOUBLE_EQ(k.Tabela.Podatek[ColumnOf(1)], c.tax85);
        EXPECT_DOUBLE_EQ(k.Tabela.Podatek[ColumnOf(3)], c.tax3);
        EXPECT_DOUBLE_EQ(k.Tabela.Podatek[0], c.tax85 + c.tax3);
        EXPECT_DOUBLE_EQ(k.PodatekPoOdliczeniach, c.after);
        if (c.at85 + c.at3 <= 0) {
            EXPECT_DOUBLE_EQ(k.Tabela.Udzial[0], 0.0);
            EXPECT_DOUBLE_EQ(k.Tabela.Odliczenie[0], 0.0);
        }
    }
}

TEST(FlatTaxCalculation, PeriodsOfEachKindAndMode)
{
    struct Case
    {
        TRodzajOkresu kind;
        bool cumulative;
        int year, month;
        QDate from, to;
    } cases[] = {
        {TRodzajOkresu::Miesiac, false, 2021, 12, {2021, 12, 1}, {2021, 12, 31}},
        {TRodzajOkresu::Kwartal, false, 2021, 5, {2021, 4, 1}, {2021, 6, 30}},
        {TRodzajOkresu::Kwartal, true, 2021, 5, {2021, 1, 1}, {2021, 6, 30}},
        {TRodzajOkresu::PolRoku, false, 2021, 8, {2021, 7, 1}, {2021, 12, 31}},
        {TRodzajOkresu::PolRoku, false, 2021, 6, {2021, 1, 1}, {2021, 6, 30}},
        {TRodzajOkresu::Rok, true, 2021, 3, {2021, 1, 1}, {2021, 12, 31}},
        {TRodzajOkresu::Miesiac, true, 2020, 2, {2020, 1, 1}, {2020, 2, 29}},
    };
    for (const Case& c : cases) {
        const flattax::TOkres p = flattax::OkresObliczenia(c.kind, c.cumulative, c.year, c.month);
        EXPECT_EQ(p.Od, c.from) << c.year << '-' << c.month;
        EXPECT_EQ(p.Do, c.to) << c.year << '-' << c.month;
    }
}

TEST(FlatTaxReportFormat, NumbersAreGroupedWithTheProgramsSeparatorsWhateverTheLocale)
{
    const QString sep(ThousandSeparator);
    struct Case
    {
        const char* pattern;
        QVariantList args;
        QString text;
    } cases[] = {
        {"%16.2n", {2778.75}, QStringLiteral("        2") + sep + QStringLiteral("778,75")},
        {"%13.2n", {0.0}, QStringLiteral("         0,00")},
        {"%8.2n", {75.0}, QStringLiteral("   75,00")},
        {"%8.2n", {33.333}, QStringLiteral("   33,33")},
        {"%12.2n", {-1234567.891}, QStringLiteral("-1") + sep + QStringLiteral("234") + sep + QStringLiteral("567,89")},
        {"%8.10n", {50.0}, QStringLiteral("50,0000000000")},
        {"%35s%12.2n", {QStringLiteral("marzec"), 2850.0},
         QString(29, u' ') + QStringLiteral("marzec") + QStringLiteral("    2") + sep + QStringLiteral("850,00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(QString::fromLatin1(c.pattern), c.args), c.text) << c.pattern;
}

// Art. 12 ust. 1 of the ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku dochodowym od
// niektórych przychodów osiąganych przez osoby fizyczne, as in force on 1 January of each year:
//   2003-2015: 20, 17, 10, 8,5, 5,5 and 3 %;
//   2016-2017: 2 % added (processed farm products; Dz.U. 2015 poz. 699);
//   2018-2020: 12,5 % added for rental revenue above 100 000 zł (Dz.U. 2017 poz. 2175);
//   2021: 20 % repealed (free professions at 17 %), 15 % added (Dz.U. 2020 poz. 2123);
//   2022: 14 % and 12 % added (Dz.U. 2021 poz. 2105). The act keeps 2 % too, but the program's nine
//   rate positions hold the other nine rates of 2022.
class FlatRatesByYear : public FreshDatabase
{
};

TEST_F(FlatRatesByYear, EachYearTheWindowServesHasTheRatesOfTheAct)
{
    const QList<double> from2003{20, 17, 10, 8.5, 5.5, 3};
    const QList<double> from2016 = from2003 + QList<double>{2};
    const QList<double> from2018 = from2016 + QList<double>{12.5};
    const QList<double> in2021{17, 15, 12.5, 10, 8.5, 5.5, 3, 2};
    const QList<double> in2022{17, 15, 14, 12.5, 12, 10, 8.5, 5.5, 3};
    for (int year = 2003; year <= 2022; ++year) {
        SCOPED_TRACE(year);
        ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), year));
        QList<double> seeded;
        for (const Stawka& s : TStawkiRyczaltu::Stawki)
            if (s.Zdefiniowana)
                seeded << s.Wartosc;
        std::sort(seeded.begin(), seeded.end(), std::greater<>());
        QList<double> act = year < 2016 ? from2003 : year < 2018 ? from2016 : year < 2021 ? from2018 : year < 2022 ? in2021 : in2022;
        std::sort(act.begin(), act.end(), std::greater<>());
        EXPECT_EQ(seeded, act);
    }
    TStawkiRyczaltu::Reset();
}

// A program signed in with a flat-rate company made by the wizard from 2003 and its partner
// Anna Ryczałtowa entered as the current partner.
class FlatTaxWindow : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        RegisterFinance();
        RegisterFlatTax();
        const QString password = QStringLiteral("Haslo-ryczaltu-7");
        qputenv("DORMO_ADMIN_PASSWORD", password.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, password));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        Company = MakeCompany(QStringLiteral("Alfa"), QStringLiteral("5260001246"));
        Partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set NIP = '526-025-02-74', IMIE_2 = 'Maria' where ID = :id"),
                  {{QStringLiteral("id"), Partner}});
        // The transfer goes to the tax office of the partner's residence.
        Db().Exec(QStringLiteral("update KP_ADRES_UDZIALOWCA set ID_URZEDU_SKARBOWEGO = (select min(ID_URZEDU) from "
                                 "URZEDY) where ID_UDZIALOWCA = :p"),
                  {{QStringLiteral("p"), Partner}});
        GrantObjectAccess(1, Partner, TAktualnyUzytkownik::ID, true);
        Window->SwitchContext(1, Partner, true);
        ASSERT_EQ(TAktualnyUdzialowiec::ID, Partner);
        Month(2021, 3);
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    int MakeCompany(const QString& name, const QString& nip)
    {
        TDaneNowejFirmy d;
        d.Rok = 2003;
        d.UdzialowiecImie = QStringLiteral("Anna");
        d.UdzialowiecNazwisko = QStringLiteral("Ryczałtowa");
        d.UdzialowiecOpodatkowanie = 3;
        d.FirmaNazwa = name;
        d.FirmaNazwaPelna = QStringLiteral("  ") + name + QStringLiteral(" Anna Ryczałtowa ");
        d.FirmaNIP = nip;
        d.FirmaREGON = QStringLiteral("012345678");
        d.FirmaRodzajEwidencji = 3;
        d.FirmaVATRozliczanie = 0;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        const int id = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        GrantObjectAccess(3, id, TAktualnyUzytkownik::ID, true);
        return id;
    }
    void Month(int year, int month)
    {
        Window->SetCurrentMonth(year, month);
        ASSERT_EQ(MiesiacAktualny.Rok, year);
        ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), year));
    }
    // Revenue of the company on the day at the rate's position.
    void Revenue(int company, const QDate& day, int position, double amount)
    {
        AddFlatRevenue(Db(), ++m_entry, company, day, position, amount);
    }
    void Deduction(int registerId, const QDate& day, double amount)
    {
        AddRegisterItem(Db(), ++m_entry, registerId, Partner, day, amount);
    }
    // A share division of the company from the day: the partner's percent (none: left out).
    void Shares(int company, const QDate& from, double percent)
    {
        const int id = 5000 + ++m_entry;
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (:id, :f, 'U', :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("d"), from.toString(Qt::ISODate)}});
        if (percent > 0)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:r, :p, :u)"),
                      {{QStringLiteral("r"), id}, {QStringLiteral("p"), Partner}, {QStringLiteral("u"), percent}});
    }
    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }
    // Opens the window from the partner's menu and runs the steps on it.
    void Open(const std::function<void(TFRyczaltOblicz&)>& steps)
    {
        bool shown = false;
        Ui->QueueForm<TFRyczaltOblicz>([&](TFRyczaltOblicz& window) {
            shown = true;
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Obliczenie podatku zryczałtowanego"));
            steps(window);
            window.BAnuluj->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mObliczenieRyczaltu"));
        EXPECT_TRUE(shown);
    }
    // "Oblicz": the report as the results window shows it.
    QString Calculate(TFRyczaltOblicz& window)
    {
        QString report;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            EXPECT_EQ(results.windowTitle(), QStringLiteral("Obliczenie podatku zryczałtowanego"));
            EXPECT_TRUE(results.Panel1->isVisibleTo(&results));
            report = results.Memo->toPlainText();
            results.BZamknij->click();
        });
        window.BOK->click();
        return report;
    }
    QString Advances()
    {
        const auto rows = Db().Query(QStringLiteral("select OKRES_OD, OKRES_DO, TYP_OKRESU, ID_OKRESU, NAZWA_OKRESU, KWOTA, "
                                                    "WPLATA, ROK from KP_ZALICZKA_RYCZALT order by ID"));
        QStringList lines;
        for (; !rows->AtEnd(); rows->Next())
            lines << QStringList{rows->Value(0).toString().left(10), rows->Value(1).toString().left(10),
                                 rows->Value(2).toString(), rows->Value(3).toString(), rows->Value(4).toString(),
                                 QString::number(rows->Value(5).toDouble(), 'f', 2),
                                 QString::number(rows->Value(6).toDouble(), 'f', 2), rows->Value(7).toString()}
                         .join(u'/');
        return lines.join(u'|');
    }
    void SaveAdvance(TFRyczaltOblicz& window)
    {
        Ui->ExpectMessage(QStringLiteral("Zaliczka została zapisana."));
        window.BZapiszZaliczke->click();
    }
    // March 2021: 30 000,00 at 8,5 % and 10 000,00 at 3 %.
    void MarchRevenue(const QDate& day = QDate(2021, 3, 10))
    {
        Revenue(Company, day, 1, 30000);
        Revenue(Company, day, 3, 10000);
    }

    std::unique_ptr<TFMain> Window;
    int Company = 0;
    int Partner = 0;

private:
    int m_entry = 100;
};

TEST_F(FlatTaxWindow, MarchIsComputedShownSavedAndPaid)
{
    MarchRevenue();
    Deduction(2001011001, QDate(2021, 3, 1), 1000);
    Open([&](TFRyczaltOblicz& window) {
        EXPECT_TRUE(window.BMiesiac->isChecked());
        EXPECT_TRUE(window.CZaOkres->isChecked());
        EXPECT_FALSE(window.BPrzelew->isEnabled());
        EXPECT_FALSE(window.BZapiszZaliczke->isEnabled());
        const QString report = Calculate(window);
        // The results window's plain text shows the thousands separator as a blank.
        for (const QString& line : {
                 QStringLiteral(" ZALICZKOWE OBLICZENIE PODATKU ZRYCZAŁTOWANEGO"),
                 QStringLiteral(" Za miesiąc marzec 2021"),
                 QStringLiteral(" Ryczałtowa Anna Maria"),
                 QStringLiteral("    FIRMA: Alfa Anna Ryczałtowa (od 2003-01-01)"),
                 QStringLiteral("      NIP: 5260001246"),
                 QStringLiteral("    REGON: 012345678"),
                 QStringLiteral("  Udziały: 100,0000000000 %"),
                 QStringLiteral("  Przychód w stawkach podatkowych        40 000,00"),
                 QStringLiteral("    Kwota odliczenia        1 000,00"),
                 QStringLiteral("     8,50%       30 000,00   75,00 %        750,00"),
                 QStringLiteral("     3,00%       10 000,00   25,00 %        250,00"),
                 QStringLiteral("  Razem :        40 000,00  100,00        1 000,00"),
                 QStringLiteral("  Przychód po odliczeniach               39 000,00"),
                 QStringLiteral("                           8,50%         29 250,00"),
                 QStringLiteral("  Obliczony podatek                       2 778,75"),
                 QStringLiteral("                           3,00%            292,50"),
                 QStringLiteral("    Podatek należny po odliczeniach    2 779,00")})
            EXPECT_TRUE(report.split(u'\n').contains(line)) << line.toStdString() << "\n" << report.toStdString();
        // One company: no rule between blocks; the per-period report ends with the tax.
        EXPECT_FALSE(report.contains(QStringLiteral(" ----------------------")));
        EXPECT_FALSE(report.contains(QStringLiteral("Kwota do zapłaty")));
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 2779.0);
        EXPECT_TRUE(window.BPrzelew->isEnabled());
        EXPECT_TRUE(window.BZapiszZaliczke->isEnabled());

        SaveAdvance(window);
        EXPECT_EQ(Advances(), QStringLiteral("2021-03-01/2021-03-31/M/3/marzec/2779.00/2779.00/2021"));
        // A second save asks with the stored amount: "Nie" keeps it, "Tak" overwrites the same row.
        Db().Exec(QStringLiteral("update KP_ZALICZKA_RYCZALT set WPLATA = 1000"));
        const QString question = QStringLiteral("W systemie już jest zapisana zaliczka za ten okres o wartości : ") +
                                 Amount(2779) + QStringLiteral(".\nCzy wpisać nową wartość?");
        Ui->QueueAnswer(question, IDNO);
        window.BZapiszZaliczke->click();
        EXPECT_EQ(Advances(), QStringLiteral("2021-03-01/2021-03-31/M/3/marzec/2779.00/1000.00/2021"));
        Ui->QueueAnswer(question, IDYES);
        SaveAdvance(window);
        EXPECT_EQ(Advances(), QStringLiteral("2021-03-01/2021-03-31/M/3/marzec/2779.00/2779.00/2021"));

        // The transfer: without the partner's account for tax payments the form says so and
        // nothing is made; with it, cancelled, nothing is made either.
        const auto documents = [this] { return Db().Scalar(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY where coalesce(Ukryty, 0) = 0")).toInt(); };
        const int before = documents();
        Ui->ExpectMessage(QStringLiteral("Nie wskazano w danych udziałowca firmowego konta do przelewów"));
        window.BPrzelew->click();
        EXPECT_EQ(BrowserMode, 0);
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set id_konta_firmy_dla_pit5 = :f where ID = :p"),
                  {{QStringLiteral("f"), -Company}, {QStringLiteral("p"), Partner}});
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            EXPECT_EQ(form.ETytulem->text(),
                      QStringLiteral("Opłata podatku ryczałtowego za 03/2021, NIP: 526-025-02-74"));
            EXPECT_EQ(form.EOpis->text(), QStringLiteral("Płaci : Ryczałtowa Anna"));
            EXPECT_EQ(form.ENIP->text(), QStringLiteral("5260250274"));
            EXPECT_EQ(form.ETyp->text(), QStringLiteral("N"));
            EXPECT_EQ(form.EOkres1->text(), QStringLiteral("21"));
            EXPECT_EQ(form.CiagPodatkowy().mid(17, 3), QStringLiteral("M03"));
            EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 2779.0);
            EXPECT_EQ(form.Typ(), 1);
            form.BAnuluj->click();
        });
        window.BPrzelew->click();
        EXPECT_EQ(BrowserMode, -Company);
        EXPECT_EQ(documents(), before);
    });
}

TEST_F(FlatTaxWindow, TheTaxPaymentTextPadsEachPieceToItsPlace)
{
    struct Case
    {
        const char* nip;
        int year;
        char letter;
        const char* number;
        const char* text;
    } cases[] = {
        {"526-025-02-74", 2021, 'M', "03", "5260250274    N21M03  PPE   "},
        {"5260250274", 2021, 'K', "03", "5260250274    N21K03  PPE   "},
        {"5260250274", 2005, 'R', "", "5260250274    N05R    PPE   "},
        // Too long an identifier is kept whole: the form then takes its own defaults.
        {"1234567890123456", 2021, 'M', "01", "1234567890123456N21M01  PPE   "},
    };
    for (const Case& c : cases) {
        const QString text = TFRyczaltOblicz::CiagPodatkowy(QString::fromLatin1(c.nip), c.year, QChar::fromLatin1(c.letter),
                                                            QString::fromLatin1(c.number));
        // The identification's 21 places stay blank.
        EXPECT_EQ(text, QString::fromLatin1(c.text) + QString(21, u' ')) << c.nip;
        EXPECT_EQ(findocs::ParseTaxText(text).Nip == QString::fromLatin1(c.nip).remove(u'-'), text.size() == 49);
    }
}

TEST_F(FlatTaxWindow, SharesAndActivityDatesClipTheRevenueOfEachCompany)
{
    const int beta = MakeCompany(QStringLiteral("Beta"), QStringLiteral("5250007313"));
    // Alfa: 50 % all year; Beta: the partner joins on 1 March with 30 %.
    Db().Exec(QStringLiteral("update KP_UDZIALY set PROCENT = 50 where ID_REMANENTU in (select ID from KP_REMANENT "
                             "where ID_FIRMY = :f)"),
              {{QStringLiteral("f"), Company}});
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_REMANENTU in (select ID from KP_REMANENT where ID_FIRMY = :f)"),
              {{QStringLiteral("f"), beta}});
    Shares(beta, QDate(2021, 3, 1), 30);
    Revenue(Company, QDate(2021, 2, 10), 1, 20000);
    Revenue(beta, QDate(2021, 2, 10), 1, 5000);
    Revenue(beta, QDate(2021, 3, 10), 1, 1000);
    Month(2021, 2);
    Open([&](TFRyczaltOblicz& window) {
        const QString report = Calculate(window);
        EXPECT_TRUE(report.contains(QStringLiteral("FIRMA: Alfa")));
        EXPECT_FALSE(report.contains(QStringLiteral("FIRMA: Beta"))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("  Udziały: 50,0000000000 %")));
        // 50 % of 20 000,00.
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 850.0);
    });
    // The quarter counts Beta from 1 March, its block after a rule; Alfa ends its activity on 15 March.
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ZAK_DZIAL = '2021-03-15' where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Company}});
    Revenue(Company, QDate(2021, 3, 15), 1, 2000);
    Revenue(Company, QDate(2021, 3, 16), 1, 4000);
    Month(2021, 3);
    Open([&](TFRyczaltOblicz& window) {
        window.BKwartal->click();
        const QString report = Calculate(window);
        EXPECT_TRUE(report.contains(QStringLiteral(" Za pierwszy kwartał roku 2021")));
        EXPECT_TRUE(report.contains(QStringLiteral("    FIRMA: Alfa Anna Ryczałtowa (od 2003-01-01 do 2021-03-15)")))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral(" ") + QString(51, u'-') + QStringLiteral("\n    FIRMA: Beta")));
        // Alfa: (20 000 + 2 000) × 50 %; Beta: 1 000 × 30 %.
        EXPECT_TRUE(report.contains(QStringLiteral("  Przychód w stawkach podatkowych        11 300,00")))
            << report.toStdString();
    });
}

TEST_F(FlatTaxWindow, CumulativeModeSubtractsTheAdvancesOfEarlierPeriodsOnly)
{
    for (int month = 1; month <= 4; ++month)
        MarchRevenue(QDate(2021, month, 5));
    for (int month = 1; month <= 3; ++month) {
        Month(2021, month);
        Open([&](TFRyczaltOblicz& window) {
            Calculate(window);
            EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 2850.0);
            SaveAdvance(window);
        });
    }
    Month(2021, 4);
    Open([&](TFRyczaltOblicz& window) {
        window.COdPoczatku->click();
        const QString report = Calculate(window);
        EXPECT_TRUE(report.startsWith(QStringLiteral(" NARASTAJĄCE OBLICZENIE PODATKU ZRYCZAŁTOWANEGO")));
        EXPECT_TRUE(report.contains(QStringLiteral("    Podatek należny po odliczeniach   11 400,00\n\n"
                                                   "           Kwota wpłaconego podatku    8 550,00\n\n"
                                                   "                            styczeń    2 850,00\n"
                                                   "                               luty    2 850,00\n"
                                                   "                             marzec    2 850,00\n\n"
                                                   "                   Kwota do zapłaty    2 850,00")))
            << report.toStdString();
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 2850.0);
        // The year forces the cumulative mode; another kind frees the choice again.
        window.BRok->click();
        EXPECT_TRUE(window.COdPoczatku->isChecked());
        EXPECT_FALSE(window.COdPoczatku->isEnabled());
        EXPECT_FALSE(window.CZaOkres->isEnabled());
        EXPECT_FALSE(window.BZapiszZaliczke->isEnabled());
        window.BKwartal->click();
        EXPECT_TRUE(window.CZaOkres->isEnabled());

        // The second quarter from the start of the year: its own saved advance is not paid
        // towards itself, so a second calculation and save keep the amount.
        Month(2021, 5);
        Calculate(window);
        const double due = window.KwotaDoZaplaty;
        EXPECT_DOUBLE_EQ(due, 4 * 2850.0 - 3 * 2850.0);
        SaveAdvance(window);
        Calculate(window);
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, due);
        Ui->QueueAnswer(QStringLiteral("Czy wpisać nową wartość?"), IDYES);
        SaveAdvance(window);
    });
    EXPECT_TRUE(Advances().endsWith(QStringLiteral("|2021-04-01/2021-06-30/K/2/Drugi kwartał/2850.00/2850.00/2021")))
        << Advances().toStdString();
}

TEST_F(FlatTaxWindow, TheYear2005RoundsToTenGroszyAndNoRevenueOffersNoTransfer)
{
    Revenue(Company, QDate(2005, 6, 1), 1, 12345.67);
    Month(2005, 6);
    Open([&](TFRyczaltOblicz& window) {
        Calculate(window);
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 1049.40);
        EXPECT_TRUE(window.BPrzelew->isEnabled());
    });
    Month(2005, 7);
    Open([&](TFRyczaltOblicz& window) {
        const QString report = Calculate(window);
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 0.0);
        EXPECT_FALSE(window.BPrzelew->isEnabled());
        EXPECT_TRUE(window.BZapiszZaliczke->isEnabled());
        EXPECT_TRUE(report.contains(QStringLiteral("  Razem :             0,00    0,00            0,00")))
            << report.toStdString();
    });
}

TEST_F(FlatTaxWindow, TheAdvanceOfAQuarterAndALockedMonth)
{
    MarchRevenue(QDate(2021, 5, 3));
    Month(2021, 5);
    Open([&](TFRyczaltOblicz& window) {
        window.BKwartal->click();
        Calculate(window);
        SaveAdvance(window);
        EXPECT_EQ(Advances(), QStringLiteral("2021-04-01/2021-06-30/K/2/Drugi kwartał/2850.00/2850.00/2021"));
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:p, 0, '2021-04-01')"),
                  {{QStringLiteral("p"), Partner}});
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        window.BZapiszZaliczke->click();
        EXPECT_EQ(Advances(), QStringLiteral("2021-04-01/2021-06-30/K/2/Drugi kwartał/2850.00/2850.00/2021"));
    });
}

TEST_F(FlatTaxWindow, TheTransferOfTheThirdQuarterIsSavedWithItsPresets)
{
    Revenue(Company, QDate(2021, 8, 3), 1, 10000);
    // The partner pays her tax from this account of her company.
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK, NRB, RODZAJ_RACHUNKU) "
                             "values (901, :f, '114020040000300201355387', '27', 1, 1)"),
              {{QStringLiteral("f"), Company}});
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set id_konta_firmy_dla_pit5 = 901 where ID = :p"),
              {{QStringLiteral("p"), Partner}});
    // The office's micro-account of the paying company.
    Db().Exec(QStringLiteral("insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, NUMER_RACHUNKU, LK, NRB, "
                             "RODZAJ_RACHUNKU, MIKRORACHUNEK_ID_FIRMY) select 902, min(ID_URZEDU), "
                             "'10100071222012345678901234', '45', 1, 2, :f from URZEDY"),
              {{QStringLiteral("f"), Company}});
    Month(2021, 8);
    Open([&](TFRyczaltOblicz& window) {
        window.BKwartal->click();
        Calculate(window);
        Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
            EXPECT_EQ(form.ETytulem->text(),
                      QStringLiteral("Opłata podatku ryczałtowego za trzeci kwartał roku 2021, NIP: 526-025-02-74"));
            EXPECT_EQ(form.EOkres1->text(), QStringLiteral("21"));
            EXPECT_EQ(form.CiagPodatkowy().mid(17, 3), QStringLiteral("K03"));
            EXPECT_DOUBLE_EQ(form.KwotaEdit->GetKwotaWWalucieBazowej(), 850.0);
            // The user chooses the office's account.
            ASSERT_NE(form.Odbiorca(), nullptr);
            form.Odbiorca()->SetIDRachunku(902);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        window.BPrzelew->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Ciag_Podatkowy from KP_DOKUMENT_FINANSOWY where coalesce(Ukryty, 0) = 0 "
                                         "and KWOTA = 850"))
                  .toString(),
              TFRyczaltOblicz::CiagPodatkowy(QStringLiteral("5260250274"), 2021, u'K', QStringLiteral("03")));
}

TEST_F(FlatTaxWindow, EachRightRefusesOnItsOwn)
{
    MarchRevenue();
    const char* const rights[] = {"KP.Ud.Op.ObliczPodZrycz.Oblicz", "KP.Ud.Op.ObliczPodZrycz.ZapZal",
                                  "KP.Ud.Op.ObliczPodZrycz.Przel"};
    for (const char* right : rights) {
        SCOPED_TRACE(right);
        Open([&](TFRyczaltOblicz& window) {
            Calculate(window);
            Refuse(QString::fromLatin1(right));
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
            QPushButton* button = QString::fromLatin1(right).endsWith(QLatin1String("Oblicz")) ? window.BOK
                                  : QString::fromLatin1(right).endsWith(QLatin1String("ZapZal")) ? window.BZapiszZaliczke
                                                                                                   : window.BPrzelew;
            button->click();
            EXPECT_EQ(Advances(), QString());
        });
        // Given back as the window's own right is given.
        Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU) "
                                 "select :kod, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU from KP_DOSTEP "
                                 "where KOD = 'KP.Ud.Op.ObliczPodZrycz'"),
                  {{QStringLiteral("kod"), QString::fromLatin1(right)}});
    }
}

TEST_F(FlatTaxWindow, AFailingReadStopsTheCalculationWithItsCause)
{
    MarchRevenue();
    Db().Exec(QStringLiteral("alter table KP_ZAPIS rename to KP_ZAPIS_GDZIE_INDZIEJ"));
    Open([&](TFRyczaltOblicz& window) {
        // No report and no amount: the error is shown instead.
        Ui->ExpectMessage(QStringLiteral("kp_zapis"));
        window.BOK->click();
        EXPECT_DOUBLE_EQ(window.KwotaDoZaplaty, 0.0);
        EXPECT_FALSE(window.BZapiszZaliczke->isEnabled());
    });
}

class FlatTaxPeriodQuestion : public FreshDatabase
{
};

TEST_F(FlatTaxPeriodQuestion, TheDaysFollowTheKindAndModeAndOddRangesAreWarned)
{
    struct Case
    {
        int kind, mode;
        QDate from, to;
        bool warned;
    } cases[] = {
        {1, 0, {2021, 4, 1}, {2021, 6, 30}, false},
        {2, 0, {2021, 1, 1}, {2021, 6, 30}, true},
        {0, 1, {2021, 1, 1}, {2021, 5, 31}, true},
        {0, 0, {2021, 5, 1}, {2021, 5, 31}, false},
        {3, 0, {2021, 1, 1}, {2021, 12, 31}, true},
    };
    // The modes name their declarations, the cumulative one being among the declaration types.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.mode);
        TFDateRCQuestion question;
        EXPECT_EQ(question.gbStart->Items(), (QStringList{QStringLiteral("Za okres (zaliczkowe - PIT-RC)"),
                                                          QStringLiteral("Od początku roku (narastająco) - PIT-RCN)")}));
        question.DataBazowa = QDate(2021, 5, 1);
        question.gbPrzedzial->SetItemIndex(c.kind);
        question.gbStart->SetItemIndex(c.mode);
        Ui->QueueForm<TFDateRCQuestion>([&](TFDateRCQuestion& q) {
            EXPECT_EQ(q.dtDataOd->date(), c.from);
            EXPECT_EQ(q.dtDataDo->date(), c.to);
            if (c.warned)
                Ui->ExpectMessage(QStringLiteral("JAKIKOLWIEK inny tryb naliczania zaliczki"));
            q.BOK->click();
        });
        EXPECT_EQ(question.ShowModal(), mrOk);
        // A range other than the standard ones is the cumulative declaration's.
        EXPECT_EQ(question.DeklaracjaNarastajaca, c.warned);
    }
    // Without the cumulative declaration type the modes name no form and the flag stays down.
    Db().Exec(QStringLiteral("delete from KP_TYP_DEKLARACJI where typ = 508"));
    {
        TFDateRCQuestion question;
        EXPECT_EQ(question.gbStart->Items(),
                  (QStringList{QStringLiteral("Za okres (zaliczkowe)"), QStringLiteral("Od początku roku (narastająco)")}));
        question.DataBazowa = QDate(2021, 5, 1);
        question.gbPrzedzial->SetItemIndex(3);
        Ui->QueueForm<TFDateRCQuestion>([&](TFDateRCQuestion& q) {
            Ui->ExpectMessage(QStringLiteral("JAKIKOLWIEK inny tryb naliczania zaliczki"));
            q.BOK->click();
        });
        EXPECT_EQ(question.ShowModal(), mrOk);
        EXPECT_FALSE(question.DeklaracjaNarastajaca);
    }
    // A range edited by hand within one month draws no warning; the corrected declaration's days win.
    TFDateRCQuestion question;
    question.DataBazowa = QDate(2021, 3, 1);
    ListaParametrow.AddParametr(QStringLiteral("DataOdPITRC"), QDate(2021, 2, 1));
    ListaParametrow.AddParametr(QStringLiteral("DataDoPITRC"), QDate(2021, 2, 28));
    Ui->QueueForm<TFDateRCQuestion>([&](TFDateRCQuestion& q) {
        EXPECT_EQ(q.dtDataOd->date(), QDate(2021, 2, 1));
        q.gbStart->Item(1)->click();
        EXPECT_EQ(q.dtDataDo->date(), QDate(2021, 2, 28));
        q.gbStart->Item(0)->click();
        q.dtDataOd->setDate(QDate(2021, 3, 15));
        q.dtDataDo->setDate(QDate(2021, 3, 20));
        q.BOK->click();
    });
    EXPECT_EQ(question.ShowModal(), mrOk);
    ListaParametrow.Reset();
}

} // namespace
