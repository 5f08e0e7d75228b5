// The VAT register of the current period: the positions of a month rebuilt from 20,000 entries of
// one register (a company of 200,000 among 1,000,000) and the first page of the list read, and a
// quarter of ten registers rebuilt likewise, each against a plain INSERT ... SELECT of the same
// rows into the positions and the same first page. The program side reads its first page through
// "Rejestr za bieżący okres", the list the user opens: register 1's own view of its sales for the
// month, the collective "VAT należny" view for the quarter (a company settling VAT by quarters),
// both opened in the set-up. Goal 1.5x each.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/VatRegisterPositions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

namespace bench_period_register {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;
constexpr int kRegisters = 10;
constexpr int kMonthEntries = 20000;

// The user of the lists: answers the rebuild's message; any other box is counted.
class ListUser final : public UiService
{
protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (!request.text.startsWith(QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona")))
            Unexpected = request.text;
        return {.result = IDOK};
    }

public:
    QString Unexpected;
};

ListUser& user()
{
    static ListUser u;
    return u;
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, BenchEntries(kEntries), kCompanies);
        for (int r = 1; r <= kRegisters; ++r)
            c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                  "values (:r, :f, 'Sprzedaż ' || :n, 1, 3)"),
                   {{QStringLiteral("r"), r}, {QStringLiteral("f"), kCompany}, {QStringLiteral("n"), r}});
        // The company's entries spread over its ten registers by their VAT date; 20,000 of them
        // are register 1's sales of March 2025.
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 1 + ID % :n, DATA_NALICZENIA_VAT = "
                              "DATA_WYSTAWIENIA_FAKTURY where ID_FIRMY = :f"),
               {{QStringLiteral("n"), kRegisters}, {QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 1, DATA_NALICZENIA_VAT = '2025-03-' || "
                              "substr('0' || (1 + ID % 28), -2) where ID in (select ID from KP_ZAPIS where ID_FIRMY = :f "
                              "order by ID limit :n)"),
               {{QStringLiteral("f"), kCompany}, {QStringLiteral("n"), kMonthEntries}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        TAktualnaFirma::PlatnikVAT = true;
        MiesiacAktualny = {3, 2025};
        RegisterCurrentPeriodRegister();
        UiService::Install(&user());
    });
    return p;
}

// "Rejestr za bieżący okres" opened as the user opens it: a register's own view of one side
// (registerId, side 1, the company's VAT month) or the collective view of the sales side
// (registerId 0, the company's VAT quarter).
TFZapisKasowyB& periodList(int registerId)
{
    program();
    static std::map<int, TFZapisKasowyB*> open;
    TFZapisKasowyB*& list = open[registerId];
    if (!list) {
        TAktualnaFirma::KwartalnyVAT = registerId == 0 ? 1 : 0;
        TAktualnaFirma::VATDrukujMiesiecznie = 0;
        if (registerId != 0)
            ListaParametrow.AddParametr(QStringLiteral("TrybRejestruOO"), 1);
        else
            ListaParametrow.AddParametr(QStringLiteral("RejestrZbiorowy"), 1);
        list = qobject_cast<TFZapisKasowyB*>(DataM->OpenBrowser(TFZapisKasowyB::OpenKind, registerId, 6));
        if (!list || !user().Unexpected.isEmpty())
            qFatal("the period register did not open: %s", qPrintable(user().Unexpected));
    }
    return *list;
}

const QString kFirstPage = QStringLiteral(
    "select RP.ID, RP.Nr_Zapisu_rejestru, RP.DataNaWydruk, RP.Kontrahent_nazwa, RP.NR_DOKUMENTU, RP.Wartosc_netto, "
    "RP.Wartosc_vat, RP.RWartoscNetto, RP.RWartoscVAT, RV.SkrotNazwy from KP_VAT_REJESTR_POZYCJE RP left join "
    "KP_REJESTR_VAT RV on RV.ID = RP.ID_Rejestru where RP.ID_Firmy = ? and RP.IDUzytkownika = 0 and "
    "RP.DataObowiazkuVAT between ? and ? and RP.TrybRejestru = 1 order by RV.SkrotNazwy, RP.Nr_Zapisu_rejestru, RP.ID "
    "limit 200");

// The same rows written plainly: every column the program writes, copied from the entry (its own
// number, its 23 % amounts as the register's part), with no grouping, numbering or deduction share.
void plainRebuild(QSqlDatabase& db, int registerId, const QString& from, const QString& to)
{
    db.transaction();
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE where ID_Firmy = ? and DataObowiazkuVAT between ? and ?") +
                   (registerId ? QStringLiteral(" and ID_Rejestru = ?") : QString()));
    remove.addBindValue(kCompany);
    remove.addBindValue(from);
    remove.addBindValue(to);
    if (registerId)
        remove.addBindValue(registerId);
    remove.exec();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into KP_VAT_REJESTR_POZYCJE (ID_Firmy, ID_Rejestru, IDUzytkownika, TrybRejestru, "
                                  "DataObowiazkuVAT, Nr_Zapisu_rejestru, Nr_Zapisu_rejestru_TP, DataNaWydruk, "
                                  "data_odbioru_faktury, Kontrahent_nazwa, Kontrahent_kod_kraju, NIP_VAT, NR_DOKUMENTU, "
                                  "DATA_WYSTAWIENIA_FAKTURY, Wartosc_netto, Wartosc_vat, RWartoscNetto, RWartoscVAT, MP90, "
                                  "TROJSTRONNA, MPP_Rodzaj, IDZapisu, CZY_FV_DO_PAR, ID_FV_DO_PAR, TypObiektu, IDOryginalu, "
                                  "RODZAJ_TRANSAKCJI_HANDLOWEJ, KSEF_ID, KodOdliczeniaVAT, Korekta, IDVAT150) "
                                  "select ID_FIRMY, ID_REJESTRU_VAT, 0, 1, DATA_NALICZENIA_VAT, NR_ZAPISU_REJESTRU, "
                                  "NR_ZAPISU_REJESTRU_TP, DATA_NALICZENIA_VAT, DATA_ODBIORU_FAKTURY, KONTRAHENT_NAZWA, "
                                  "KONTRAHENT_KOD_KRAJU, KONTRAHENT_NIP, NR_DOKUMENTU, DATA_WYSTAWIENIA_FAKTURY, n23, v23, "
                                  "n23, v23, 0, coalesce(trojstronna, 0), coalesce(MPP_Rodzaj, 0), ID, "
                                  "coalesce(CZY_FV_DO_PAR, 0), ID_FV_DO_PAR, 8, ID, RODZAJ_TRANSAKCJI_HANDLOWEJ, KSeF_ID, "
                                  "KodOdliczeniaVAT, coalesce(KOREKTA, 0), coalesce(IDVAT150, 0) "
                                  "from KP_ZAPIS where ID_FIRMY = ? and DATA_NALICZENIA_VAT between ? and ?") +
                   (registerId ? QStringLiteral(" and ID_REJESTRU_VAT = ?") : QString()));
    insert.addBindValue(kCompany);
    insert.addBindValue(from);
    insert.addBindValue(to);
    if (registerId)
        insert.addBindValue(registerId);
    // A failed statement would leave the plain side doing nothing and the comparison meaningless.
    if (!remove.isActive() || !insert.exec() || insert.numRowsAffected() <= 0)
        qFatal("plain rebuild failed: %s", qPrintable(insert.lastError().text() + remove.lastError().text()));
    db.commit();
    if (PlainRows(PlainStatement(db, kFirstPage), {kCompany, from, to}) != TWFGridModel::DefaultPageSize)
        qFatal("no plain first page");
}

void programRebuild(TFZapisKasowyB& list, int registerId, const QDate& from, const QDate& to)
{
    TADOConnection& c = *DataM->EditConnection;
    c.BeginTrans();
    dormo::database::OdbudujPozycjeRejestruVAT(c, kCompany, registerId, registerId ? 1 : 0, from, to);
    c.CommitTrans();
    list.DBGrid->RefreshIt();
    if (list.DBGrid->Model()->rowCount() != TWFGridModel::DefaultPageSize)
        qFatal("no first page in the list");
}

// Each plain side opens the list too, before its loop, as its program side runs with it open.
void Month20000_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    periodList(1);
    for (auto _ : state)
        plainRebuild(db, 1, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"));
}

void Month20000_Program(benchmark::State& state)
{
    TFZapisKasowyB& list = periodList(1);
    for (auto _ : state)
        programRebuild(list, 1, QDate(2025, 3, 1), QDate(2025, 3, 31));
}

void QuarterTenRegisters_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    periodList(0);
    for (auto _ : state)
        plainRebuild(db, 0, QStringLiteral("2025-01-01"), QStringLiteral("2025-03-31"));
}

void QuarterTenRegisters_Program(benchmark::State& state)
{
    TFZapisKasowyB& list = periodList(0);
    for (auto _ : state)
        programRebuild(list, 0, QDate(2025, 1, 1), QDate(2025, 3, 31));
}

} // namespace
} // namespace bench_period_register

int RunPeriodRegisterBenchmarks(int argc, char** argv)
{
    using namespace bench_period_register;
    RegisterPair("Month20000", Month20000_Plain, Month20000_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("QuarterTenRegisters", QuarterTenRegisters_Plain, QuarterTenRegisters_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
