// The entry form opened by "Dodaj" and "Popraw" over 1,000,000 entries of five companies (200,000
// of the measured one): the data module's add and edit of kind 8 run the rights check, the
// transaction and the record lock, the form loads a new entry or the stored row and its look-ups,
// and the user cancels. The plain side reads the same row and look-ups with QSqlQuery. Each
// program side also reports the statements one opening runs.
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Formatka.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"

namespace bench_entry_form {
namespace {

const int kEntries = BenchEntries(1000000);
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
// A purchase of company 7 (x % 5 == 4) near the end of the table, booked in 2025.
const int kEntry = kEntries - 6 - kEntries % 5;

// The user who closes every form at once with "Anuluj"; no other box is expected.
class CancellingUser final : public UiService
{
protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (request.kind == UiKind::ModalForm) {
            ++Forms;
            return {.result = mrCancel};
        }
        ++Boxes;
        return {.result = IDOK};
    }

public:
    int Forms = 0;
    int Boxes = 0;
};

CancellingUser& user()
{
    static CancellingUser u;
    return u;
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        TAktualnaFirma::PlatnikVAT = true;
        TAktualnyUzytkownik::OperacjeBezposrednie = true;
        MiesiacAktualny = {3, 2026};
        DataMiesiacaAktualnego = TDateTime(QDate(2026, 3, 1));
        KoniecMiesiacaAktualnego = TDateTime(QDate(2026, 3, 31));
        RegisterEntryForm();
        UiService::Install(&user());
        // The form is made by the first "Dodaj" of a program run and used again by every later
        // one: the set-up makes it, so that each side counts an opening of the form in use.
        DataM->InsertRecord(8, nullptr, DataM->EditCommand, true, false);
    });
    return p;
}

// What any opening reads: the deduction kinds, the company's VAT settlement at the dates, and
// whether other rows point at the entry (positions, art. 89a sources, corrections, settlements).
void plainLookups(QSqlDatabase& db, int id)
{
    PlainRows(db, QStringLiteral("select NazwaOdliczenia, ObjasnienieOdliczenia, Odliczenie_VAT, Bez_Odliczenia_Typ, "
                                 "KodOdlVAT, KwotaDoKsiegi, DataOd, DataDo, MaRodzajWspolczynnika from KP_TYPY_ODLICZEN "
                                 "where KodOdlVAT > 0"));
    for (int i = 0; i < 2; ++i)
        PlainRows(db, QStringLiteral("select mp, kwartalny_vat from HistoriaMP where id_firmy = ? and kp_data_od <= ? "
                                     "order by kp_data_od desc limit 1"),
                  {kCompany, QStringLiteral("2026-03-01")});
    for (const char* column : {"IDDokumentuNadrzednego", "IDVAT150", "ID_Pierwotnego"})
        PlainRows(db, QStringLiteral("select 1 from KP_ZAPIS where %1 = ? limit 1").arg(QLatin1String(column)), {id});
    PlainRows(db, QStringLiteral("select 1 from KP_ROZRACHUNEK where ID_ZAPISU = ? limit 1"), {id});
}

void Dodaj_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        const int id = PlainRows(db, QStringLiteral("select max(ID) from KP_ZAPIS")) + kEntries;
        plainLookups(db, id);
    }
}

void Dodaj_Program(benchmark::State& state)
{
    program();
    qint64 statements = 0;
    for (auto _ : state) {
        const qint64 before = dormo::db::Session::ExecutedStatements();
        DataM->InsertRecord(8, nullptr, DataM->EditCommand, true, false);
        statements = dormo::db::Session::ExecutedStatements() - before;
    }
    if (user().Forms == 0 || user().Boxes != 0)
        state.SkipWithError("the form did not open alone");
    state.counters["statements"] = double(statements);
}

void Popraw_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        PlainRows(db, QStringLiteral("select * from KP_ZAPIS where ID = ?"), {kEntry});
        plainLookups(db, kEntry);
    }
}

void Popraw_Program(benchmark::State& state)
{
    program();
    qint64 statements = 0;
    for (auto _ : state) {
        const qint64 before = dormo::db::Session::ExecutedStatements();
        DataM->UpdateRecord(8, nullptr, DataM->EditCommand, true, QString::number(kEntry), false, 0);
        statements = dormo::db::Session::ExecutedStatements() - before;
    }
    if (user().Forms == 0 || user().Boxes != 0 || !EntryForm() || EntryForm()->GetObjectID() != kEntry)
        state.SkipWithError("the entry was not opened");
    state.counters["statements"] = double(statements);
}

} // namespace
} // namespace bench_entry_form

int RunEntryFormBenchmarks(int argc, char** argv)
{
    using namespace bench_entry_form;
    RegisterPair("Dodaj", Dodaj_Plain, Dodaj_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Popraw", Popraw_Plain, Popraw_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
