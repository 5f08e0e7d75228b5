// The entries of a VAT sales register over 1,000,000 entry rows of five companies (200,000 of the
// measured one, 2022 to 2026, all in its register, every hundred-and-first in the buffer), the
// register's list open as its menu command opens it: the first page, the next page, Ctrl+End (the
// last page), the year's sums with the current-year view (F9) on and the buffer count of the
// month, each against plain SQL reading the same rows through the same view and indexes. Each pair
// prints its ratio and goal, 1.5x. The rows' absolute company id and record kind come from the
// program's function that derives them on every write of an entry.
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_vat_list {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kRegister = 900;
constexpr int kPage = TWFGridModel::DefaultPageSize;

// The rows of the register as the list reads them.
const QString kPlainCondition = QStringLiteral("ID_FIRMY_ABS = 7 and ID_REJESTRU_VAT = 900");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, Platnik_VAT) values (:f, 'Firma', "
                              "'Firma', 1, 1)"),
               {{QStringLiteral("f"), kCompany}});
        for (int year = 2022; year <= 2026; ++year)
            c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, :r, 1)"),
                   {{QStringLiteral("f"), kCompany}, {QStringLiteral("r"), year}});
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                              "TRYB_NUMERACJI) values (:r, :f, 'Sprzedaż', 1, 3, 2)"),
               {{QStringLiteral("r"), kRegister}, {QStringLiteral("f"), kCompany}});
        // The derived columns of every company (posted and buffered) and year, as the program
        // fills them on a write; the rows below take theirs from here.
        c.Exec(QStringLiteral("create temporary table POCHODNE (ID_FIRMY integer, ROK integer, ABS integer, RODZAJ integer)"));
        for (int company = 3; company < 3 + kCompanies; ++company)
            for (int sign : {1, -1})
                for (int year = 2022; year <= 2026; ++year) {
                    QVariantMap values{{QStringLiteral("ID_FIRMY"), sign * company},
                                       {QStringLiteral("DATA_ZAPISU"), QDate(year, 1, 1)},
                                       {QStringLiteral("STATUS"), 0}};
                    Dormos::UzupelnijKolumnyPochodne(c, values, Dormos::PolecenieInsert);
                    c.Exec(QStringLiteral("insert into POCHODNE values (:f, :r, :a, :k)"),
                           {{QStringLiteral("f"), sign * company},
                            {QStringLiteral("r"), year},
                            {QStringLiteral("a"), values.value(QStringLiteral("id_firmy_abs"))},
                            {QStringLiteral("k"), values.value(QStringLiteral("RodzajDzial"))}});
                }
        // Sales at 23 %; the measured company's rows are its register's, every hundred-and-first
        // waits in the buffer and every fiftieth has no tax point yet (the year view reads its
        // document date).
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
                   "DATA_NALICZENIA_VAT, ID_REJESTRU_VAT, ID_Samochodu, NR_ZAPISU_REJESTRU, KIERUNEK, KOLUMNA, SYM_WALUTY, "
                   "NR_DOKUMENTU, KONTRAHENT_NAZWA, KONTRAHENT_NIP, WARTOSC, WARTOSC_NETTO, WARTOSC_VAT, N23, V23, "
                   "KWOTA_ZAPISU, STATUS, RENUMERUJ) select s.x, s.firma, p.ABS, p.RODZAJ, s.d, s.d, "
                   "case when s.x % 50 = 0 then null else s.d end, case when p.ABS = :firma then :rejestr else 0 end, 0, "
                   "1 + s.x / 25, 1, 0, 'PLN', 'FV/' || s.x, 'Odbiorca ' || (s.x % 97), '5260001246', "
                   "(s.x % 1000) * 1.23, s.x % 1000, (s.x % 1000) * 0.23, s.x % 1000, (s.x % 1000) * 0.23, s.x % 1000, "
                   "0, 1 from (select x, case when 3 + x % :f = :firma and x % 101 = 0 then -(3 + x % :f) "
                   "else 3 + x % :f end as firma, (2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || "
                   "'-' || substr('0' || (1 + x / 3 % 28), -2) as d from n) s join POCHODNE p on p.ID_FIRMY = s.firma "
                   "and p.ROK = cast(substr(s.d, 1, 4) as integer)"),
               {{QStringLiteral("n"), kEntries},
                {QStringLiteral("f"), kCompanies},
                {QStringLiteral("firma"), kCompany},
                {QStringLiteral("rejestr"), kRegister}});
        c.Exec(QStringLiteral("drop table POCHODNE"));
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        TAktualnaFirma::PlatnikVAT = true;
        TAktualnaFirma::KwartalnyVAT = 0;
        MiesiacAktualny = {3, 2026};
        DataMiesiacaAktualnego = TDateTime(QDate(2026, 3, 1));
        KoniecMiesiacaAktualnego = TDateTime(QDate(2026, 3, 31));
        RegisterVatRegisterWindows();
    });
    return p;
}

// The register's list as "Rejestry VAT" opens it, kept open for the program side of every pair.
TFZapisRejestrB& list()
{
    program();
    static TFZapisRejestrB* window = [] {
        auto* w = qobject_cast<TFZapisRejestrB*>(DataM->OpenBrowser(TFZapisRejestrB::Kind, kRegister, 6));
        if (!w || !w->Zbudowany)
            qFatal("the register's list did not open");
        w->resize(1200, 700);
        return w;
    }();
    return *window;
}

// The list's own select, run plainly: the same columns of the same view.
QString plainSelect()
{
    return list().BrowseDataSet->SqlSource + QStringLiteral(" where ") + kPlainCondition;
}

void press(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(widget, &event);
}

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = plainSelect() + QStringLiteral(" order by nr_dokumentu, id limit ") + QString::number(kPage);
    for (auto _ : state)
        if (PlainRows(db, sql) != kPage)
            state.SkipWithError("no first page");
}

void FirstPage_Program(benchmark::State& state)
{
    TFZapisRejestrB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

void NextPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.prepare(plainSelect() + QStringLiteral(" and (nr_dokumentu, id) > (?, ?) order by nr_dokumentu, id limit ") +
              QString::number(kPage));
    // An empty text (not a null one, which no row follows) comes before every document number.
    PlainNextPages(state, q, 1, QStringLiteral(""), kPage);
}

void NextPage_Program(benchmark::State& state)
{
    NextPagesOfList(state, *list().DBGrid);
}

void LastPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql =
        plainSelect() + QStringLiteral(" order by nr_dokumentu desc, id desc limit ") + QString::number(kPage);
    for (auto _ : state)
        if (PlainRows(db, sql) != kPage)
            state.SkipWithError("no last page");
}

// Ctrl+End in the open list; Ctrl+Home between the presses is not counted.
void LastPage_Program(benchmark::State& state)
{
    TFZapisRejestrB& l = list();
    l.DBGrid->RefreshIt();
    for (auto _ : state) {
        PauseMeasuring(state);
        press(l.DBGrid, Qt::Key_Home);
        ResumeMeasuring(state);
        press(l.DBGrid, Qt::Key_End);
    }
    if (l.DBGrid->CurrentRow() != l.DBGrid->Model()->rowCount() - 1 ||
        l.DBGrid->Model()->ValueAt(l.DBGrid->CurrentRow(), 0).toInt() == 0)
        state.SkipWithError("not on the last row");
}

// The current year of a sales register: its tax point in 2026, or none and its document date in
// 2026.
const QString kYear = QStringLiteral(
    " and ((data_naliczenia_vat >= '2026-01-01' and data_naliczenia_vat < '2027-01-01') or (data_naliczenia_vat is "
    "null and data_wystawienia_faktury >= '2026-01-01' and data_wystawienia_faktury < '2027-01-01'))");

void YearSums_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral("select sum(cast(round(wartosc_netto * 100) as bigint)), "
                                       "sum(cast(round(wartosc_vat * 100) as bigint)) from kp_v_rejestr_vat where ") +
                        kPlainCondition + kYear;
    for (auto _ : state)
        if (PlainRows(db, sql) != 1)
            state.SkipWithError("no sums");
}

// The sum panel's figures with F9 down.
void YearSums_Program(benchmark::State& state)
{
    TFZapisRejestrB& l = list();
    l.BRokFiltruj->setChecked(true);
    l.RefreshBrowser();
    for (auto _ : state) {
        const auto sums = l.Sumy();
        if (!sums || sums->first == 0)
            state.SkipWithError("no sums");
    }
    l.BRokFiltruj->setChecked(false);
    l.RefreshBrowser();
}

void BufferCount_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, QStringLiteral("select count(*) from KP_ZAPIS where ID_FIRMY = ? and "
                                                              "ID_REJESTRU_VAT = ? and DATA_NALICZENIA_VAT between ? and ?"),
                                           {-kCompany, kRegister, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
}

// The counter of the month's buffer entries, as the list refreshes it.
void BufferCount_Program(benchmark::State& state)
{
    TFZapisRejestrB& l = list();
    for (auto _ : state) {
        l.OdswiezLicznikBufora();
        if (l.IleWBuforze->Ile() <= 0)
            state.SkipWithError("nothing counted");
    }
}

} // namespace
} // namespace bench_vat_list

int RunVatListBenchmarks(int argc, char** argv)
{
    using namespace bench_vat_list;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("NextPage", NextPage_Plain, NextPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("LastPage", LastPage_Plain, LastPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("YearSums", YearSums_Plain, YearSums_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("BufferCount", BufferCount_Plain, BufferCount_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
