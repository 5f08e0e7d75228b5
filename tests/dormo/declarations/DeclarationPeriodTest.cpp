// What is settled before a declaration opens: the proposed start of a new one, its period and
// owner by type, the template version, the chooser of stored declarations of the period, the
// VAT-UE a VAT-UEK corrects, and the small look-ups around them.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DaneKryterialne.h"
#include "dormo/declarations/DateQuestion.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/declarations/OkresDeklaracji.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/declarations/WzorzecDeklaracji.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/periods/Informacja.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "platform/quenta/EQuenta.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }
QString Iso(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
// The empty date of a period shows as an empty text.
QString Day(TDateTime t) { return t.IsEmpty() ? QString() : t.Date().toString(Qt::ISODate); }

class DeclarationPeriod : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        // The fixture's own templates alone: the program's VAT-7 versions would stand beside them.
        Db().Exec(QStringLiteral("delete from KP_WZORZEC_DEKLARACJI"));
        // One template of each type the tests store declarations of; the e-forms definition spares
        // them the form file.
        for (const auto& [id, typ, nazwa] : std::initializer_list<std::tuple<int, int, const char*>>{
                 {1003, 3, "VAT-7"}, {1004, 4, "ZPIT-4"}, {1007, 7, "PIT-11"}, {1008, 8, "PIT-40"},
                 {1010, 10, "VAT-UE"}, {1013, 13, "VAT-UEK"}, {1023, 23, "PIT-36"}, {1025, 25, "PIT-8AR"},
                 {1026, 26, "PIT-8AR stary"}, {1501, 501, "SUM-XR"}})
            Wzorzec(id, typ, QString::fromUtf8(nazwa), {}, {}, 1, 1);
    }
    void TearDown() override
    {
        ProgramOptions::WyborDeklaracji = 1;
        ProgramOptions::OstrzegajOEDeklaracjach = 1;
        qunsetenv("DORMO_DATA_DIR");
        SignedInCompany::TearDown();
    }

    void Wzorzec(int id, int typ, const QString& nazwa, const QDate& od, const QDate& doDnia, int numer, int eDef,
                 const QString& uwagi = {})
    {
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "NazwaProcedury, DataOd, DataDo, NumerWersji, ID_EDEK_DEKLARACJA_DEF, Uwagi) values "
                                 "(:id, :typ, :nazwa, :nazwa, :wzorzec, :procedura, :od, :do, :numer, :edef, :uwagi)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("typ"), typ},
                   {QStringLiteral("nazwa"), nazwa},
                   {QStringLiteral("wzorzec"), QStringLiteral("W%1").arg(id)},
                   {QStringLiteral("procedura"), QStringLiteral("P%1").arg(id)},
                   {QStringLiteral("od"), od.isValid() ? QVariant(Iso(od)) : QVariant()},
                   {QStringLiteral("do"), doDnia.isValid() ? QVariant(Iso(doDnia)) : QVariant()},
                   {QStringLiteral("numer"), numer},
                   {QStringLiteral("edef"), eDef == 0 ? QVariant() : QVariant(eDef)},
                   {QStringLiteral("uwagi"), uwagi}});
    }

    struct Stored
    {
        int wzorzec;
        int wlasciciel;
        QDate miesiac;
        QDate doDnia = {};
        int wlasciwa = 0;
        int pracownik = 0;
        int udzialowiecFirma = 1;
        QString data = QStringLiteral("2024-05-10 12:00:00");
        int status = 0;
        QString nazwa = QStringLiteral("Deklaracja");
    };
    int Deklaracja(const Stored& s)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, ID_PRACOWNIKA, "
                                 "UdzialowiecFirma, MIESIAC_ROK, Data_Do, Nazwa, Komentarz, Data, WLASCIWA, Status_KOD, "
                                 "IDSporzadzajacego) values (:id, :w, :o, :p, :uf, :mr, :dd, :n, :k, :data, :wl, :s, "
                                 "1000001)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("w"), s.wzorzec},
                   {QStringLiteral("o"), s.wlasciciel},
                   {QStringLiteral("p"), s.pracownik},
                   {QStringLiteral("uf"), s.udzialowiecFirma},
                   {QStringLiteral("mr"), Iso(s.miesiac)},
                   {QStringLiteral("dd"), s.doDnia.isValid() ? QVariant(Iso(s.doDnia)) : QVariant()},
                   {QStringLiteral("n"), s.nazwa},
                   {QStringLiteral("k"), QStringLiteral("uwaga %1").arg(id)},
                   {QStringLiteral("data"), s.data},
                   {QStringLiteral("wl"), s.wlasciwa},
                   {QStringLiteral("s"), s.status}});
        return id;
    }
    void Pracownik(int id, const QString& nazwisko, const QVariant& zatrudniony)
    {
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, "
                                 ":n, 'Anna')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), nazwisko}});
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA) values (:id, :z)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("z"), zatrudniony}});
    }
    // The partner's taxation of 2024: the method (1 scale, 2 flat rate), the 2022 marks and the
    // quarterly advances.
    void Opodatkowanie(int sposob, int rcXs, int xlXs, int kwartalny)
    {
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :p"),
                  {{QStringLiteral("p"), Current.Partner}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                 "RC_XS, XL_XS, PIT_kwartalny) values (:p, 2024, :s, :rc, :xl, :k)"),
                  {{QStringLiteral("p"), Current.Partner},
                   {QStringLiteral("s"), sposob},
                   {QStringLiteral("rc"), rcXs},
                   {QStringLiteral("xl"), xlXs},
                   {QStringLiteral("k"), kwartalny}});
    }
    void RytmVATUE(bool miesieczny)
    {
        Db().Exec(QStringLiteral("delete from KP_D_VATUE where IDFirmy = :f"), {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_D_VATUE (IDFirmy, DataOd, KwartalMiesiac) values (:f, '2004-05-01', :m)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("m"), miesieczny ? 1 : 0}});
    }
    // The period of a new declaration of the type: the result, the dates and the owner.
    struct Okres
    {
        int wynik;
        QString od;
        QString doDnia;
        int rodzaj;
        int wlasciciel;
        int klucz;
    };
    Okres NowaZTypem(int& typ)
    {
        TDaneKryterialne dane;
        const int wynik = UstalOkresDeklaracji(-1, typ, false, dane);
        return {wynik, Day(dane.DataPoczatkowa), Day(dane.DataKoncowa), dane.RodzajWlasciciela, dane.IdWlasciciela,
                dane.IdPracownika};
    }
    Okres Nowa(int typ) { return NowaZTypem(typ); }
    // The company's books taken back to the year, then the month moved there as the status bar's
    // month panel does.
    void EarlierMonth(int year, int month)
    {
        BooksFrom(year);
        ASSERT_TRUE(Window->CanChangeYear(year, month)) << year;
        Month(year, month);
        ASSERT_EQ(MiesiacAktualny.Rok, year);
        ASSERT_EQ(MiesiacAktualny.Miesiac, month);
    }

    int m_next = 5000;
};

// ---- the proposed start of a new declaration -------------------------------------------------------------

TEST_F(DeclarationPeriod, TheStartOfANewDeclarationFollowsTheLastProperOneOrTheOwnersOwnStart)
{
    const int firma = Current.Company;
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2005-03-15' where ID_FIRMY = :f"),
              {{QStringLiteral("f"), firma}});
    AddCompanyRow(7001, QStringLiteral("Późniejsza"));
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2012-05-10' where ID_FIRMY = 7001"));
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set DATA_REJESTRACJI = '2010-02-01' where ID = :p"),
              {{QStringLiteral("p"), Current.Partner}});
    // The proper VAT-7 of April; a later one that is not proper does not count.
    Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 4, 1), .doDnia = D(2024, 4, 30), .wlasciwa = 1});
    Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 5, 1), .doDnia = D(2024, 5, 31)});
    // A monthly ZPIT-4 keeps no end: its period is the month of its start.
    Deklaracja({.wzorzec = 1004, .wlasciciel = firma, .miesiac = D(2024, 6, 1), .wlasciwa = 1});
    Pracownik(501, QStringLiteral("Bez"), QVariant());
    Pracownik(502, QStringLiteral("Zdeklaracja"), QStringLiteral("2015-01-01"));
    Pracownik(503, QStringLiteral("Zatrudniona"), QStringLiteral("2019-03-01"));
    Deklaracja({.wzorzec = 1007, .wlasciciel = firma, .miesiac = D(2023, 1, 1), .doDnia = D(2023, 12, 31),
                .wlasciwa = 1, .pracownik = 502});

    struct Case
    {
        const char* what;
        int typ, firma, udzialowiec, pracownik;
        QDate naDzien;
        QDate expected;
    };
    const QDate dzis = QDate::currentDate();
    const Case cases[] = {
        {"after the proper VAT-7", 3, firma, 0, 0, dzis, D(2024, 5, 1)},
        {"a declaration of the reference month is not previous", 3, firma, 0, 0, D(2024, 4, 1), D(2006, 1, 7)},
        {"a declaration without its end covers its month", 4, firma, 0, 0, dzis, D(2024, 7, 1)},
        {"activity from 2005 starts no earlier than 7 January 2006", 10, firma, 0, 0, dzis, D(2006, 1, 7)},
        {"the start of the activity", 10, 7001, 0, 0, dzis, D(2012, 5, 10)},
        {"the partner's registration", 23, 0, Current.Partner, 0, dzis, D(2010, 2, 1)},
        {"an employee without a start of employment", 7, firma, 0, 501, dzis, D(2006, 1, 7)},
        {"only the employee's own proper declarations", 7, firma, 0, 502, dzis, D(2024, 1, 1)},
        {"the employee's start of employment", 7, firma, 0, 503, dzis, D(2019, 3, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFDateQuestion::DataOdPoprzedniej(c.typ, c.firma, c.udzialowiec, c.pracownik, c.naDzien).Date(),
                  c.expected)
            << c.what;
}

TEST_F(DeclarationPeriod, TheDateQuestionProposesTheStartOrTheAccountingYear)
{
    Deklaracja({.wzorzec = 1003, .wlasciciel = Current.Company, .miesiac = D(2024, 4, 1), .doDnia = D(2024, 4, 30),
                .wlasciwa = 1});
    {
        TFDateQuestion fresh;
        EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Wybierz zakres dat"));
        EXPECT_TRUE(fresh.pnNaDzien->isHidden());
        fresh.Przygotuj(0, 3, Current.Company, 0);
        EXPECT_FALSE(fresh.pnNaDzien->isHidden());
        EXPECT_FALSE(fresh.wfdtPoprzednia->isHidden());
        EXPECT_TRUE(fresh.wfdtDataOd->isHidden() || !fresh.wfdtDataOd->isVisibleTo(&fresh));
        EXPECT_EQ(fresh.lbPoprzednia->text(), QStringLiteral("Od dnia : "));
        EXPECT_EQ(fresh.wfdtPoprzednia->date(), D(2024, 5, 1));
        EXPECT_EQ(fresh.wfdtNaDzien->date(), QDate::currentDate());
    }
    {
        TFDateQuestion disabled;
        disabled.wfdtPoprzednia->setEnabled(false);
        disabled.Przygotuj(0, 3, Current.Company, 0);
        EXPECT_EQ(disabled.lbPoprzednia->text(), QStringLiteral("Poprzednia deklaracja : "));
    }
    // A range of an accounting year that has ended runs to 31 December; of the current one, to today.
    struct Case
    {
        int rok;
        QDate od, doDnia;
    };
    const QDate dzis = QDate::currentDate();
    for (const Case& c : {Case{2024, D(2024, 1, 1), D(2024, 12, 31)}, Case{dzis.year(), D(dzis.year(), 1, 1), dzis}}) {
        Month(c.rok, 1);
        TFDateQuestion range;
        range.Przygotuj(0, 0, 0, 0);
        EXPECT_FALSE(range.pnNaDzien->isHidden());
        EXPECT_TRUE(range.lbPoprzednia->isHidden());
        EXPECT_TRUE(range.wfdtDataOd->isVisibleTo(&range));
        EXPECT_EQ(range.wfdtDataOd->date(), c.od) << c.rok;
        EXPECT_EQ(range.wfdtDataDo->date(), c.doDnia) << c.rok;
        range.btCalyRok->click();
        EXPECT_EQ(range.wfdtDataDo->date(), D(c.rok, 12, 31)) << c.rok;
    }
    EXPECT_EQ(AddDaysToDate(TDateTime(D(2024, 2, 28)), 2).Date(), D(2024, 3, 1));
}

// ---- the period of a new declaration ---------------------------------------------------------------------

TEST_F(DeclarationPeriod, ANewCompanyDeclarationTakesItsMonthOrQuarter)
{
    struct Case
    {
        const char* what;
        bool kwartalnyVAT;
        int typ;
        QString od, doDnia;
    };
    const Case cases[] = {
        {"quarterly VAT-7", true, 3, QStringLiteral("2026-04-01"), QStringLiteral("2026-06-30")},
        {"monthly VAT-7", false, 3, QStringLiteral("2026-05-01"), QString()},
        {"PIT-4R: the year", false, 21, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")},
        {"VAT-27 of a quarterly company from 2017: the month", true, 45, QStringLiteral("2026-05-01"), QString()},
        {"VIU-DO: the quarter", false, 56, QStringLiteral("2026-04-01"), QStringLiteral("2026-06-30")},
    };
    for (const Case& c : cases) {
        VatSettlement(c.kwartalnyVAT);
        Month(2026, 5);
        const Okres o = Nowa(c.typ);
        EXPECT_EQ(o.wynik, 1) << c.what;
        EXPECT_EQ(o.od, c.od) << c.what;
        EXPECT_EQ(o.doDnia, c.doDnia) << c.what;
        EXPECT_EQ(o.rodzaj, 1) << c.what;
        EXPECT_EQ(o.wlasciciel, Current.Company) << c.what;
    }
}

TEST_F(DeclarationPeriod, APartnersYearlyDeclarationFollowsThe2022Marks)
{
    EnterPartner(Current.Partner);
    Month(2024, 3);
    struct Case
    {
        int typ, sposob, rcXs, xlXs;
        QString od, doDnia;
    };
    const Case cases[] = {
        {23, 2, 1, 0, QStringLiteral("2024-07-01"), QStringLiteral("2024-12-31")},
        {23, 1, 0, 0, QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")},
        {22, 2, 1, 0, QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30")},
        {22, 2, 0, 0, QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")},
        {24, 1, 0, 1, QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30")},
    };
    for (const Case& c : cases) {
        Opodatkowanie(c.sposob, c.rcXs, c.xlXs, 0);
        const Okres o = Nowa(c.typ);
        EXPECT_EQ(o.wynik, 1) << c.typ;
        EXPECT_EQ(o.od + u'-' + o.doDnia, c.od + u'-' + c.doDnia) << c.typ << " RC_XS " << c.rcXs;
        EXPECT_EQ(o.rodzaj, -1) << c.typ;
        EXPECT_EQ(o.wlasciciel, Current.Partner) << c.typ;
    }
    // Quarterly advances give PIT-5 its quarter and the quarterly flag.
    Opodatkowanie(1, 0, 0, 1);
    TDaneKryterialne dane;
    int typ = 1;
    EXPECT_EQ(UstalOkresDeklaracji(-1, typ, false, dane), 1);
    EXPECT_EQ(Day(dane.DataPoczatkowa) + u'-' + Day(dane.DataKoncowa), QStringLiteral("2024-01-01-2024-03-31"));
    EXPECT_EQ(dane.Znacznik, 1);
}

TEST_F(DeclarationPeriod, AQuarterlyVatUeBeforeTheEndOfItsQuarterAsks)
{
    const QString pytanie = QStringLiteral("Usiłujesz utworzyć deklarację przed końcem kwartału.\nCzy na pewno "
                                           "kontynuować?");
    const QDate dzis = QDate::currentDate();
    const QDate kwartal(dzis.year(), (dzis.month() - 1) / 3 * 3 + 1, 1);

    RytmVATUE(false);
    Month(dzis.year(), dzis.month());
    Ui->QueueAnswer(pytanie, mrNo);
    EXPECT_EQ(Nowa(10).wynik, 0);
    Ui->QueueAnswer(pytanie, mrYes);
    const Okres tak = Nowa(10);
    EXPECT_EQ(tak.wynik, 1);
    EXPECT_EQ(tak.od + u'-' + tak.doDnia, Iso(kwartal) + u'-' + Iso(kwartal.addMonths(3).addDays(-1)));

    // A quarter that has ended asks nothing; a monthly company takes its month.
    Month(2024, 5);
    EXPECT_EQ(Nowa(10).od + u'-' + Nowa(10).doDnia, QStringLiteral("2024-04-01-2024-06-30"));
    RytmVATUE(true);
    EXPECT_EQ(Nowa(10).od + u'-' + Nowa(10).doDnia, QStringLiteral("2024-05-01-"));
    EXPECT_EQ(Ui->Messages(), QStringList({pytanie, pytanie}));
}

TEST_F(DeclarationPeriod, TheRangeOfPit11IsStoredReversedAndACancelledDialogStopsTheCreation)
{
    for (const int typ : {7, 44}) {
        Ui->QueueForm<TFDateQuestion>([](TFDateQuestion& pytanie) {
            EXPECT_EQ(pytanie.windowTitle(), QStringLiteral("Wybierz zakres dat"));
            pytanie.wfdtDataOd->setDate(D(2024, 1, 1));
            pytanie.wfdtDataDo->setDate(D(2024, 3, 31));
            pytanie.BOK->click();
        });
        const Okres o = Nowa(typ);
        EXPECT_EQ(o.wynik, 1) << typ;
        EXPECT_EQ(o.od, QStringLiteral("2024-03-31")) << typ;
        EXPECT_EQ(o.doDnia, QStringLiteral("2024-01-01")) << typ;
    }
    Ui->QueueForm<TFDateQuestion>([](TFDateQuestion& pytanie) { pytanie.BAnuluj->click(); });
    EXPECT_EQ(Nowa(7).wynik, 0);

    // The registration forms ask the data state and the start: the start comes first.
    Ui->QueueForm<TFDateQuestion>([](TFDateQuestion& pytanie) {
        EXPECT_EQ(pytanie.lbPoprzednia->text(), QStringLiteral("Od dnia : "));
        pytanie.wfdtNaDzien->setDate(D(2024, 4, 15));
        pytanie.wfdtPoprzednia->setDate(D(2024, 4, 2));
        pytanie.BOK->click();
    });
    const Okres zap3 = Nowa(41);
    EXPECT_EQ(zap3.od + u'-' + zap3.doDnia, QStringLiteral("2024-04-02-2024-04-15"));
    EXPECT_EQ(zap3.rodzaj, 2);
}

TEST_F(DeclarationPeriod, AFlatRatePartnersPitRcCountedFromTheYearStartBecomesTheCumulativeType)
{
    EnterPartner(Current.Partner);
    Month(2024, 5);
    Ui->ExpectMessage(QStringLiteral("Zaliczka na podatek zryczałtowany"));
    Ui->QueueForm<TFDateRCQuestion>([](TFDateRCQuestion& pytanie) {
        EXPECT_EQ(pytanie.gbPrzedzial->ItemIndex(), 0);
        pytanie.gbStart->Item(1)->click();
        pytanie.BOK->click();
    });
    int typ = 505;
    const Okres o = NowaZTypem(typ);
    EXPECT_EQ(o.wynik, 1);
    EXPECT_EQ(typ, 508);
    EXPECT_EQ(o.od + u'-' + o.doDnia, QStringLiteral("2024-01-01-2024-05-31"));
    EXPECT_EQ(o.wlasciciel, Current.Partner);
}

TEST_F(DeclarationPeriod, ACompanysUpl1Before2016AsksPitOrVatOfANaturalPerson)
{
    Db().Exec(QStringLiteral("update FIRMA set KP_OSOBA_FIZYCZNA = 1 where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    // The question is asked only for years up to 2015, to which the company's books are taken back.
    EarlierMonth(2015, 3);
    struct Case
    {
        QPushButton* TFInformacja::*przycisk;
        int wynik;
        int klucz;
    };
    for (const Case& c : {Case{&TFInformacja::B1, -1, 2}, Case{&TFInformacja::B2, 1, 1},
                          Case{&TFInformacja::B3, 1, 6}}) {
        Ui->QueueForm<TFInformacja>([&c](TFInformacja& decyzja) {
            EXPECT_EQ(decyzja.windowTitle(), QStringLiteral("Decyzja"));
            EXPECT_EQ(decyzja.LName->text(), QStringLiteral("Dla jakiego typu deklaracji ma być sporządzony dokument ?"));
            EXPECT_EQ(decyzja.B1->text(), QStringLiteral("Anuluj"));
            EXPECT_EQ(decyzja.B2->text(), QStringLiteral("&PIT (4AR, 8AR)"));
            EXPECT_EQ(decyzja.B3->text(), QStringLiteral("&VAT"));
            (decyzja.*c.przycisk)->click();
        });
        const Okres o = Nowa(39);
        EXPECT_EQ(o.wynik, c.wynik);
        EXPECT_EQ(o.klucz, c.klucz);
    }
    EXPECT_TRUE(Ui->Messages().isEmpty());
    // From 2016 the company's own, without a question.
    EarlierMonth(2016, 3);
    const Okres o = Nowa(43);
    EXPECT_EQ(o.wynik, 1);
    EXPECT_EQ(o.rodzaj, 1);
    EXPECT_EQ(o.klucz, 1);
    EXPECT_EQ(o.od, QStringLiteral("2016-03-01"));
}

// ---- the period of a stored declaration -------------------------------------------------------------------

TEST_F(DeclarationPeriod, AStoredDeclarationReadsItsPeriodBackByType)
{
    const int firma = Current.Company;
    struct Case
    {
        const char* what;
        int typ;
        Stored s;
        QString od, doDnia;
    };
    const Case cases[] = {
        {"PIT-40 takes the accounting year", 8, {.wzorzec = 1008, .wlasciciel = firma, .miesiac = D(2019, 1, 1)},
         QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")},
        {"VAT-UE of 2016 keeps its end", 10,
         {.wzorzec = 1010, .wlasciciel = firma, .miesiac = D(2016, 4, 1), .doDnia = D(2016, 6, 30)},
         QStringLiteral("2016-04-01"), QStringLiteral("2016-06-30")},
        {"VAT-UE of 2017 has none", 10,
         {.wzorzec = 1010, .wlasciciel = firma, .miesiac = D(2017, 4, 1), .doDnia = D(2017, 6, 30)},
         QStringLiteral("2017-04-01"), QString()},
        {"PIT-11 stands reversed", 7,
         {.wzorzec = 1007, .wlasciciel = firma, .miesiac = D(2023, 1, 1), .doDnia = D(2023, 12, 31), .pracownik = 9},
         QStringLiteral("2023-12-31"), QStringLiteral("2023-01-01")},
        {"PIT-8AR takes the year of its month", 25, {.wzorzec = 1025, .wlasciciel = firma, .miesiac = D(2022, 5, 1)},
         QStringLiteral("2022-01-01"), QStringLiteral("2022-12-31")},
    };
    Month(2024, 4);
    for (const Case& c : cases) {
        const int id = Deklaracja(c.s);
        TDaneKryterialne dane;
        int typ = c.typ;
        EXPECT_EQ(UstalOkresDeklaracji(id, typ, true, dane), 1) << c.what;
        EXPECT_EQ(Day(dane.DataPoczatkowa), c.od) << c.what;
        EXPECT_EQ(Day(dane.DataKoncowa), c.doDnia) << c.what;
        EXPECT_EQ(dane.IdWlasciciela, firma) << c.what;
        EXPECT_EQ(dane.IdPracownika, c.s.pracownik) << c.what;
    }
}

// ---- the template version ---------------------------------------------------------------------------------

class DeclarationVersion : public DeclarationPeriod
{
protected:
    struct Wybor
    {
        int id = -1;
        QString wzorzec, procedura, blad;
    };
    Wybor Wybierz(int typ, const QDate& dzien, const QString& znacznik = {})
    {
        Wybor w;
        try {
            WybierzWzorzecDeklaracji(typ, w.id, w.wzorzec, znacznik, w.procedura, TDateTime(dzien));
        } catch (const Exception& e) {
            w.blad = e.Message;
        }
        return w;
    }
    // The list's entries as shown; the one whose text contains wybierz is chosen, none closes it.
    std::shared_ptr<QStringList> Lista(const QString& wybierz)
    {
        auto shown = std::make_shared<QStringList>();
        Ui->QueueForm<TFWybierzWydruk>([shown, wybierz](TFWybierzWydruk& lista) {
            *shown << lista.windowTitle();
            QTreeWidgetItem* chosen = nullptr;
            for (int i = 0; i < lista.ReportsProTree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = lista.ReportsProTree->topLevelItem(i);
                *shown << item->text(0) + u'|' + item->text(1);
                if (!wybierz.isEmpty() && item->text(0).contains(wybierz))
                    chosen = item;
            }
            EXPECT_FALSE(lista.ReportsProTree->isColumnHidden(1));
            if (!chosen) {
                lista.BAnuluj->click();
                return;
            }
            lista.ReportsProTree->setCurrentItem(chosen);
            lista.BOK->click();
        });
        return shown;
    }
};

TEST_F(DeclarationVersion, SeveralVersionsInForceAreListedNewestFirstWhenTheOptionAsks)
{
    Wzorzec(40, 23, QStringLiteral("PIT-36 (30)"), D(2023, 1, 1), {}, 30, 1, QStringLiteral("stary"));
    Wzorzec(2001, 23, QStringLiteral("PIT-36 (31)"), D(2023, 1, 1), D(2024, 12, 31), 31, 1, QStringLiteral("starsza"));
    Wzorzec(2002, 23, QStringLiteral("PIT-36 (32)"), D(2024, 1, 1), {}, 32, 1, QStringLiteral("nowsza"));
    Wzorzec(2003, 23, QStringLiteral("PIT-36 (29)"), D(2020, 1, 1), D(2022, 12, 31), 29, 1);

    auto shown = Lista(QStringLiteral("wersji 31"));
    const Wybor wybrana = Wybierz(23, D(2024, 6, 1));
    EXPECT_EQ(*shown, QStringList({QStringLiteral("Wybierz wersję deklaracji lub formularza"),
                                   QStringLiteral(" PIT-36  w wersji 32 obowiązującej od 01.01.2024 |nowsza [2002]"),
                                   QStringLiteral(" PIT-36  w wersji 31 obowiązującej od 01.01.2023 do 31.12.2024|starsza "
                                                  "[2001]")}));
    EXPECT_EQ(wybrana.id, 2001);
    EXPECT_EQ(wybrana.wzorzec, QStringLiteral("W2001"));
    EXPECT_EQ(wybrana.procedura, QStringLiteral("P2001"));

    // Closed without a choice: no template, no message.
    Lista(QString());
    EXPECT_EQ(Wybierz(23, D(2024, 6, 1)).id, -1);

    // Without the option the newest is taken; one version in force is taken without a list.
    ProgramOptions::WyborDeklaracji = 0;
    EXPECT_EQ(Wybierz(23, D(2024, 6, 1)).id, 2002);
    ProgramOptions::WyborDeklaracji = 1;
    EXPECT_EQ(Wybierz(23, D(2025, 6, 1)).id, 2002);
    EXPECT_EQ(Wybierz(23, D(2021, 6, 1)).id, 2003);
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

TEST_F(DeclarationVersion, TheQuarterlyVat7IsListedUnderItsOwnNumbersAndAMissingVersionIsRefused)
{
    Wzorzec(2011, 3, QStringLiteral("VAT-7K (17)"), D(2024, 1, 1), {}, 23, 1);
    Wzorzec(2012, 3, QStringLiteral("VAT7"), D(2023, 1, 1), {}, 0, 1);
    auto shown = Lista(QString());
    Wybierz(3, D(2024, 6, 1), QStringLiteral("VAT7K"));
    ASSERT_EQ(shown->size(), 3);
    EXPECT_EQ((*shown)[1], QStringLiteral(" VAT-7K K w wersji 17 obowiązującej od 01.01.2024 | [2011]"));
    // A name without a blank gives no name part; version 0 is left out.
    auto plain = Lista(QString());
    Wybierz(3, D(2024, 6, 1));
    ASSERT_EQ(plain->size(), 3);
    EXPECT_EQ((*plain)[2], QStringLiteral("  w wersji  obowiązującej od 01.01.2023 | [2012]"));

    EXPECT_EQ(Wybierz(59, D(2010, 1, 1)).blad, QStringLiteral("Nie znaleziono wzorca deklaracji DSF-1 dla wskazanego okresu"));
    ProgramOptions::WyborDeklaracji = 0;
    EXPECT_EQ(Wybierz(59, D(2010, 1, 1)).blad,
              QStringLiteral("Nie znaleziono aktualnego wzorca deklaracji DSF-1 dla żądanego okresu."));
}

TEST_F(DeclarationVersion, AFormsEngineTemplateNeedsItsFormFile)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Formularze")));
    qputenv("DORMO_DATA_DIR", program.path().toUtf8());
    Wzorzec(2021, 59, QStringLiteral("DSF-1 (1)"), D(2024, 1, 1), {}, 1, 0);
    const QString plik = program.path() + QStringLiteral("/Formularze/W2021.wpform");
    EXPECT_EQ(Wybierz(59, D(2024, 6, 1)).blad,
              QStringLiteral("Nie znaleziono pliku ") + QDir::toNativeSeparators(plik) +
                  QStringLiteral(".\r\nDeklaracja lub formularz nie może być przygotowany."));
    QFile file(plik);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Wybor w = Wybierz(59, D(2024, 6, 1));
    EXPECT_EQ(w.blad, QString());
    EXPECT_EQ(w.id, 2021);

    const int id = Deklaracja({.wzorzec = 2021, .wlasciciel = Current.Partner, .miesiac = D(2024, 1, 1)});
    EXPECT_EQ(IdWzorcaDeklaracji(id), 2021);
    EXPECT_EQ(IdWzorcaDeklaracji(999999), -1);
}

// ---- the chooser of stored declarations -------------------------------------------------------------------

TEST_F(DeclarationPeriod, TheChooserOffersTheStoredDeclarationsOfThePeriodTheProperOneFirst)
{
    const int firma = Current.Company;
    const int zwykla = Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 4, 1),
                                   .data = QStringLiteral("2024-05-20 10:00:00"), .nazwa = QStringLiteral("Druga")});
    const int wlasciwa = Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 4, 1), .wlasciwa = 1,
                                     .data = QStringLiteral("2024-05-10 09:30:00"), .nazwa = QStringLiteral("Pierwsza")});
    Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 3, 1)});

    Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set NAZWISKO = 'Nowak', IMIE = 'Ewa' where ID = 1000001"));
    Ui->QueueForm<TFWyborDeklaracji>([&](TFWyborDeklaracji& wybor) {
        EXPECT_EQ(wybor.windowTitle(), QStringLiteral("Wybór deklaracji"));
        EXPECT_EQ(wybor.LName->text(), QStringLiteral("Wybór deklaracji"));
        EXPECT_FALSE(wybor.ftWyborDeklaracji->isColumnHidden(0));
        ASSERT_EQ(wybor.ftWyborDeklaracji->topLevelItemCount(), 2);
        const QTreeWidgetItem* top = wybor.ftWyborDeklaracji->topLevelItem(0);
        EXPECT_EQ(top->text(1), QStringLiteral("10.05.2024 09:30:00"));
        EXPECT_EQ(top->text(2), QStringLiteral("Pierwsza [%1]").arg(wlasciwa));
        EXPECT_EQ(top->text(3), QStringLiteral("Nowak Ewa [Administrator]"));
        EXPECT_EQ(top->text(4), QStringLiteral("uwaga %1").arg(wlasciwa));
        EXPECT_FALSE(top->icon(0).isNull());
        EXPECT_TRUE(wybor.ftWyborDeklaracji->topLevelItem(1)->icon(0).isNull());
        EXPECT_EQ(wybor.ftWyborDeklaracji->currentItem(), top);
        QStringList buttons;
        for (QPushButton* b : {wybor.WFButton2, wybor.WFButton1, wybor.BOK, wybor.BAnuluj})
            buttons << b->text();
        EXPECT_EQ(buttons, QStringList({QStringLiteral("&Drukuj"), QStringLiteral("Utwórz &nową"),
                                        QStringLiteral("&Wybierz"), QStringLiteral("Anuluj")}));
        wybor.ftWyborDeklaracji->setCurrentItem(wybor.ftWyborDeklaracji->topLevelItem(1));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&wybor, &enter);
    });
    EXPECT_EQ(WybierzIstniejacaDeklaracje(3, firma, 0, TDateTime(D(2024, 4, 1)), TDateTime()), zwykla);

    // Ctrl+N asks for a new one, Esc cancels.
    for (const auto& [key, wynik] : {std::pair{Qt::Key_N, -1}, std::pair{Qt::Key_Escape, 0}}) {
        Ui->QueueForm<TFWyborDeklaracji>([key = key](TFWyborDeklaracji& wybor) {
            QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_N ? Qt::ControlModifier : Qt::NoModifier);
            QApplication::sendEvent(&wybor, &press);
        });
        EXPECT_EQ(WybierzIstniejacaDeklaracje(3, firma, 0, TDateTime(D(2024, 4, 1)), TDateTime()), wynik) << key;
    }
    // Nothing stored for the period: a new one, no window.
    EXPECT_EQ(WybierzIstniejacaDeklaracje(3, firma, 0, TDateTime(D(2024, 6, 1)), TDateTime()), -1);
    // A new PIT-8AR finds the stored PIT-8AR, not those of type 26.
    const int pit8ar = Deklaracja({.wzorzec = 1025, .wlasciciel = firma, .miesiac = D(2024, 1, 1)});
    Deklaracja({.wzorzec = 1026, .wlasciciel = firma, .miesiac = D(2024, 1, 1)});
    Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& wybor) {
        EXPECT_EQ(wybor.ftWyborDeklaracji->topLevelItemCount(), 1);
        wybor.BOK->click();
    });
    EXPECT_EQ(WybierzIstniejacaDeklaracje(25, firma, 0, TDateTime(D(2024, 1, 1)), TDateTime()), pit8ar);
}

TEST_F(DeclarationPeriod, TheChooserNamesCalculationAndSummingForms)
{
    const int firma = Current.Company;
    Deklaracja({.wzorzec = 1501, .wlasciciel = firma, .miesiac = D(2024, 4, 1)});
    Deklaracja({.wzorzec = 1004, .wlasciciel = firma, .miesiac = D(2024, 4, 1)});
    struct Case
    {
        int typ;
        int rok;
        QString tytul, naglowek;
        bool kolumna0;
    };
    const QString wybor = QStringLiteral("Wybór deklaracji");
    const QString zaliczka = QStringLiteral("Wybór formularza obliczeniowego zaliczki");
    const Case cases[] = {
        {501, 2024, wybor, QStringLiteral("Wybór formularza sumowań"), false},
        {4, 2024, zaliczka, zaliczka, true},
        {4, 2006, wybor, wybor, true},
    };
    for (const Case& c : cases) {
        EarlierMonth(c.rok, 4);
        Ui->QueueForm<TFWyborDeklaracji>([&c](TFWyborDeklaracji& w) {
            EXPECT_EQ(w.windowTitle(), c.tytul) << c.typ;
            EXPECT_EQ(w.LName->text(), c.naglowek) << c.typ;
            EXPECT_EQ(!w.ftWyborDeklaracji->isColumnHidden(0), c.kolumna0) << c.typ;
            w.BAnuluj->click();
        });
        EXPECT_EQ(WybierzIstniejacaDeklaracje(c.typ, firma, 0, TDateTime(D(2024, 4, 1)), TDateTime()), 0);
    }
}

TEST_F(DeclarationPeriod, ChoosingASentDeclarationAsksBeforeItIsEdited)
{
    const int firma = Current.Company;
    struct Case
    {
        const char* what;
        int status;
        bool ostrzegaj;
        QString pytanie; // empty: none asked
        int odpowiedz;
        bool wybrana;
    };
    const QString eDeklaracja = QStringLiteral("Ta e-deklaracja została wysłana na serwer Ministerstwa Finansów.");
    const QString papierowa = QStringLiteral("Ta deklaracja została już wysłana do Urzędu Skarbowego.");
    const Case cases[] = {
        {"sent e-declaration, No", 200, true, eDeklaracja, mrNo, false},
        {"sent e-declaration, Yes", 301, true, eDeklaracja, mrYes, true},
        {"sent on paper, No", 899, true, papierowa, mrNo, false},
        {"warning switched off", 200, false, QString(), 0, true},
        {"not sent", 900, true, QString(), 0, true},
    };
    int miesiac = 1;
    for (const Case& c : cases) {
        const QDate okres(2023, miesiac++, 1);
        const int id = Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = okres, .status = c.status});
        ProgramOptions::OstrzegajOEDeklaracjach = c.ostrzegaj ? 1 : 0;
        Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& w) { w.BOK->click(); });
        if (!c.pytanie.isEmpty())
            Ui->QueueAnswer(c.pytanie, c.odpowiedz);
        const qsizetype przed = Ui->Messages().size();
        EXPECT_EQ(WybierzIstniejacaDeklaracje(3, firma, 0, TDateTime(okres), TDateTime()), c.wybrana ? id : 0)
            << c.what;
        const QStringList shown = Ui->Messages().mid(przed);
        ASSERT_EQ(shown.size(), c.pytanie.isEmpty() ? 0 : 1) << c.what;
        if (!c.pytanie.isEmpty()) {
            EXPECT_TRUE(shown.back().startsWith(c.pytanie)) << c.what;
            EXPECT_TRUE(shown.back().contains(QStringLiteral("W konfiguracji interfejsu można wyłączyć wyświetlanie "
                                                             "tego ostrzeżenia.")))
                << c.what;
        }
    }
}

// ---- the VAT-UE a VAT-UEK corrects ---------------------------------------------------------------------------

TEST_F(DeclarationPeriod, AVatUekCorrectsTheProperVatUeOfItsPeriod)
{
    const int firma = Current.Company;
    const QString brak = QStringLiteral("Nie znaleziono deklaracji VAT-UE za bieżący okres-nie można utworzyć deklaracji "
                                        "VAT-UEK");
    const QString niezlozona = QStringLiteral("Nie znaleziono deklaracji VAT-UE złożonej do urzędu skarbowego-nie można "
                                              "utworzyć deklaracji VAT-UEK");
    Wzorzec(48, 10, QStringLiteral("VAT-UE (stary)"), {}, {}, 1, 0);
    const int stara = Deklaracja({.wzorzec = 48, .wlasciciel = firma, .miesiac = D(2008, 1, 1), .wlasciwa = 1});
    (void)stara;
    Deklaracja({.wzorzec = 1010, .wlasciciel = firma, .miesiac = D(2024, 2, 1)});
    const int wlasciwa = Deklaracja({.wzorzec = 1010, .wlasciciel = firma, .miesiac = D(2024, 3, 1), .wlasciwa = 1});
    const int uek = Deklaracja({.wzorzec = 1013, .wlasciciel = firma, .miesiac = D(2024, 3, 1), .wlasciwa = 1});

    struct Case
    {
        const char* what;
        QDate okres;
        int wynik;
        QString komunikat;
    };
    const Case cases[] = {
        {"no VAT-UE of the period", D(2024, 1, 1), -1, brak},
        {"a VAT-UE of an old template", D(2008, 1, 1), -2, QString()},
        {"no proper VAT-UE", D(2024, 2, 1), 0, niezlozona},
        {"the proper VAT-UE", D(2024, 3, 1), wlasciwa, QString()},
    };
    for (const Case& c : cases) {
        if (!c.komunikat.isEmpty())
            Ui->ExpectMessage(c.komunikat);
        EXPECT_EQ(ZnajdzKorygowanaVATUE(0, TDateTime(c.okres)), c.wynik) << c.what;
    }
    // With "UEKdoUEK" a VAT-UEK corrects the proper VAT-UEK of the period.
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca) values "
                             "('UEKdoUEK', '1', :f)"),
              {{QStringLiteral("f"), firma}});
    EXPECT_EQ(ZnajdzKorygowanaVATUE(0, TDateTime(D(2024, 3, 1))), uek);

    // A new VAT-UEK of March 2009 corrects the first quarter, whatever the rhythm.
    RytmVATUE(true);
    EarlierMonth(2009, 3);
    const int kwartal = Deklaracja({.wzorzec = 1010, .wlasciciel = firma, .miesiac = D(2009, 1, 1), .wlasciwa = 1});
    EXPECT_EQ(ZnajdzKorygowanaVATUE(0, TDateTime()), kwartal);
}

// ---- descriptions, messages and the small look-ups ----------------------------------------------------------

TEST_F(DeclarationPeriod, TheDescriptionNamesTheOwnerTheTypeAndThePeriod)
{
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set NAZWISKO = 'Kowalski', IMIE_1 = 'Jan' where ID = :p"),
              {{QStringLiteral("p"), Current.Partner}});
    Pracownik(601, QStringLiteral("Nowak"), QStringLiteral("2020-01-01"));
    const int partnera = Deklaracja({.wzorzec = 1023, .wlasciciel = Current.Partner, .miesiac = D(2025, 1, 1),
                                     .doDnia = D(2025, 12, 31), .udzialowiecFirma = -1});
    const int pracownika = Deklaracja({.wzorzec = 1007, .wlasciciel = Current.Company, .miesiac = D(2024, 2, 1),
                                       .pracownik = 601});
    EXPECT_EQ(OpisDeklaracji(partnera), QStringLiteral("Kowalski Jan.PIT-36.20250101-20251231"));
    EXPECT_EQ(OpisDeklaracji(pracownika), FirstCompanyName + QStringLiteral(".Nowak Anna.PIT-11.20240201-20240229"));
    EXPECT_EQ(OpisDeklaracji(999999), QString());
    // Read together, each has the description it has alone; one that does not exist has none.
    const QHash<int, QString> razem = OpisyDeklaracji({pracownika, 999999, partnera});
    EXPECT_EQ(razem, (QHash<int, QString>{{partnera, OpisDeklaracji(partnera)}, {pracownika, OpisDeklaracji(pracownika)}}));
}

TEST_F(DeclarationPeriod, ATemplatesExtraMessageAsksWhetherToGoOn)
{
    Wzorzec(2031, 3, QStringLiteral("VAT-7 (a)"), {}, {}, 1, 1);
    Wzorzec(2032, 3, QStringLiteral("VAT-7 (b)"), {}, {}, 1, 1);
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set KOMUNIKAT_DODATKOWY = '   ' where ID = 2031"));
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set KOMUNIKAT_DODATKOWY = 'Formularz próbny.' where ID = 2032"));
    EXPECT_TRUE(PokazKomunikatDodatkowy(2031));
    EXPECT_TRUE(Ui->Messages().isEmpty());
    for (const auto& [odpowiedz, wynik] : {std::pair{mrYes, true}, std::pair{mrNo, false}}) {
        Ui->QueueAnswer(QStringLiteral("Formularz próbny.\nCzy kontynuować?"), odpowiedz);
        EXPECT_EQ(PokazKomunikatDodatkowy(2032), wynik);
    }
    EXPECT_EQ(Ui->Messages().back(), QStringLiteral("Formularz próbny.\nCzy kontynuować?"));
}

TEST_F(DeclarationPeriod, TheLookupsAnswerForTheirContextAndPeriod)
{
    const int firma = Current.Company;
    // Old-template ZPIT-4 declarations of 2007 or later; any other type answers yes at once.
    EXPECT_TRUE(CzySaNieaktualneDeklaracjePIT(3));
    Wzorzec(12, 4, QStringLiteral("PIT-4 (stary)"), {}, {}, 1, 0);
    Deklaracja({.wzorzec = 12, .wlasciciel = firma, .miesiac = D(2006, 12, 1)});
    EXPECT_FALSE(CzySaNieaktualneDeklaracjePIT(4));
    Deklaracja({.wzorzec = 12, .wlasciciel = firma, .miesiac = D(2007, 1, 1)});
    EXPECT_TRUE(CzySaNieaktualneDeklaracjePIT(4));

    // Quarterly PIT only in a partner context and from 2007.
    Opodatkowanie(1, 0, 0, 1);
    EXPECT_EQ(CzyPITKwartalny(TDateTime(D(2024, 5, 1))), 0);
    EnterPartner(Current.Partner);
    EXPECT_EQ(CzyPITKwartalny(TDateTime(D(2024, 5, 1))), 1);
    EXPECT_EQ(CzyPITKwartalny(TDateTime(D(2006, 5, 1))), 0);

    // The e-forms flags and the criteria data's two ids.
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set ID_EDEK_DEKLARACJA_DEF = null where ID = 1004"));
    EXPECT_TRUE(CzyWzorzecMaEFormularz(1003));
    EXPECT_FALSE(CzyWzorzecMaEFormularz(1004));
    const int id = Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 1, 1)});
    EXPECT_FALSE(CzyDeklaracjaMaEFormularz(id));
    TDaneKryterialne bez(id);
    EXPECT_EQ(bez.IdEDeklaracji, -1);
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set ID_EDEK_DEKLARACJA = 77 where ID = :id"), {{QStringLiteral("id"), id}});
    EXPECT_TRUE(CzyDeklaracjaMaEFormularz(id));
    TDaneKryterialne dane;
    dane.SetIdDeklaracji(id);
    EXPECT_EQ(dane.IdEDeklaracji, 77);
    dane.SetIdEDeklaracji(77);
    EXPECT_EQ(dane.IdDeklaracji, id);
    dane.SetIdEDeklaracji(78);
    EXPECT_EQ(dane.IdDeklaracji, -1);
}

TEST_F(DeclarationPeriod, TheRightsGuardSentDeclarationsAndPrinting)
{
    const int firma = Current.Company;
    const int wyslana =
        Deklaracja({.wzorzec = 1003, .wlasciciel = firma, .miesiac = D(2024, 2, 1), .status = 200});
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set UprDrukuj = 'KP.Fm.Op.PrzeglDekl.Edy' where ID = 1003"));
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Edekl.OpDeklWysl"), QStringLiteral("KP.Fm.Op.PrzeglDekl.Edy")});

    // A sent declaration without the right to change sent ones: the refusal ends the choice.
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:"));
    Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& w) { w.BOK->click(); });
    EXPECT_EQ(WybierzIstniejacaDeklaracje(3, firma, 0, TDateTime(D(2024, 2, 1)), TDateTime()), 0);
    EXPECT_TRUE(Ui->Messages().back().contains(QStringLiteral("Operacje na deklaracjach wysłanych")));
    (void)wyslana;

    EXPECT_THROW(SprawdzUprDrukuj(3), EQuenta);
    // A type whose templates name no print right prints unguarded.
    EXPECT_NO_THROW(SprawdzUprDrukuj(10));
}

TEST_F(DeclarationPeriod, TheMasterCompanyIsTheOneWhoseVatReturnsTakeTheCompanysData)
{
    EXPECT_EQ(NazwaFirmyMaster(), QString());
    AddCompanyRow(7002, QStringLiteral("Spółka główna"));
    Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:f, 7002)"),
              {{QStringLiteral("f"), Current.Company}});
    EXPECT_EQ(NazwaFirmyMaster(), QStringLiteral("Spółka główna"));
}

TEST_F(DeclarationPeriod, TheVatZdNoticeFollowsTheBadDebtCorrectionsOfThePeriod)
{
    const int firma = Current.Company;
    const QVariantMap f{{QStringLiteral("f"), firma}};
    const int sprzedaz =
        Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 1"), f).toInt();
    const int zakup =
        Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 2"), f).toInt();
    ASSERT_NE(sprzedaz, 0);
    ASSERT_NE(zakup, 0);
    // An unpaid invoice of January and its correction in April; a purchase corrected in May.
    EntryBuilder::Main(9101, firma, D(2024, 1, 10)).InRegister(sprzedaz, 1, D(2024, 1, 10)).Write(Db());
    EntryBuilder::Main(9102, firma, D(2024, 4, 15))
        .InRegister(sprzedaz, 2, D(2024, 4, 15))
        .Set(QStringLiteral("IDVAT150"), 9101)
        .Write(Db());
    EntryBuilder::Main(9103, firma, D(2024, 1, 12)).InRegister(zakup, 1, D(2024, 1, 12)).Write(Db());
    EntryBuilder::Main(9104, firma, D(2024, 5, 15))
        .InRegister(zakup, 2, D(2024, 5, 15))
        .Set(QStringLiteral("IDVAT150"), 9103)
        .Write(Db());
    struct Case
    {
        QDate od, doDnia;
        int wynik;
    };
    const Case cases[] = {
        {D(2024, 4, 1), {}, 1},
        {D(2024, 4, 1), D(2024, 6, 30), 1},
        {D(2024, 5, 1), {}, 0},
        {D(2024, 1, 1), D(2024, 3, 31), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CzyVATZD(firma, TDateTime(c.od), c.doDnia.isValid() ? TDateTime(c.doDnia) : TDateTime()), c.wynik)
            << Iso(c.od).toStdString() << " " << Iso(c.doDnia).toStdString();
}

} // namespace
