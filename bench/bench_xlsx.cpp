// Exporting list rows to XLSX: the program's export (the statement read again, each row formatted
// and handed to the workbook, the workbook written) against a plain libxlsxwriter loop over the
// same query, with the same workbook options (constant memory), columns and cell types.
//   Export        100,000 rows; the time ratio is printed with its goal, 1.1x;
//   ExportMemory  100,000 and 1,000,000 rows, one run each: how far the process's peak memory
//                 grows during the export, printed as the program's megabytes over the plain
//                 writer's; goal at most 5 MB more, whatever the number of rows.
// On a busy machine run them interleaved:
//   bench_xlsx --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <cstring>
#include <fstream>
#include <string>

#include <malloc.h>

#include <QDate>
#include <QSqlQuery>

#include <xlsxwriter.h>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/framework/XlsxExport.h"
#include "platform/db/Session.h"

namespace bench_xlsx {
namespace {

constexpr int kRows = 100000;
constexpr int kMostRows = 1000000;

// The first rows of the table.
QString selectRows(int rows)
{
    return QStringLiteral("select ID, NAZWA, KWOTA, DATA from BENCH where ID < %1 order by ID").arg(rows);
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral(
            "create table BENCH (ID integer primary key, NAZWA varchar(40), KWOTA numeric(15,2), "
            "DATA date)"));
        c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < :last) "
                              "insert into BENCH select x, 'Kontrahent ' || x, x * 1.25 + 0.01, "
                              "date('2024-01-01', '+' || (x % 700) || ' days') from n"),
               {{QStringLiteral("last"), kMostRows - 1}});
    });
    return p;
}

// The peak of the process's resident memory since the last reset, and the reset itself (freed
// memory handed back first, so that what an earlier run left does not hide a later one's growth).
double residentMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}
double resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return residentMegabytes("VmRSS:");
}

void exportProgram(int rowCount, const QString& file)
{
    QueryRowSource rows(DataM->BrowseConnection, selectRows(rowCount), {},
                        {{QStringLiteral("ID"), QStringLiteral("Lp.")},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
                         {QStringLiteral("KWOTA"), QStringLiteral("Kwota")},
                         {QStringLiteral("DATA"), QStringLiteral("Data")}});
    WriteXlsxExport(rows, file, QStringLiteral("Kontrahenci"));
}

void Export_Program(benchmark::State& state)
{
    BenchProgram& p = program();
    const QString file = p.Folder() + QStringLiteral("/program.xlsx");
    for (auto _ : state)
        exportProgram(kRows, file);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void exportPlain(int rowCount, const QByteArray& file)
{
    QSqlDatabase db = DataM->EditConnection->session()->database();
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        lxw_format* text[2];
        lxw_format* number[2];
        lxw_format* date[2];
        for (int parity = 0; parity < 2; ++parity) {
            const lxw_color_t colour = parity == 0 ? 0xFAFAF8 : 0xE9FFD2;
            text[parity] = workbook_add_format(workbook);
            number[parity] = workbook_add_format(workbook);
            date[parity] = workbook_add_format(workbook);
            for (lxw_format* f : {text[parity], number[parity], date[parity]}) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, colour);
            }
            format_set_num_format(number[parity], "#,##0.00");
            format_set_num_format(date[parity], "yyyy-mm-dd");
        }
        worksheet_write_string(sheet, 0, 0, "Kontrahenci", bold);
        const char* headers[] = {"Lp.", "Nazwa", "Kwota", "Data"};
        for (lxw_col_t c = 0; c < 4; ++c)
            worksheet_write_string(sheet, 2, c, headers[c], bold);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(selectRows(rowCount))) qFatal("plain export's query failed");
        lxw_row_t row = 3;
        while (q.next()) {
            const int parity = (row - 2) % 2 == 1 ? 0 : 1;
            worksheet_write_string(sheet, row, 0, q.value(0).toString().toUtf8().constData(), text[parity]);
            worksheet_write_string(sheet, row, 1, q.value(1).toString().toUtf8().constData(), text[parity]);
            worksheet_write_number(sheet, row, 2, q.value(2).toDouble(), number[parity]);
            const QDate d = QDate::fromString(q.value(3).toString(), Qt::ISODate);
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(sheet, row, 3, &dt, date[parity]);
            ++row;
        }
        if (workbook_close(workbook) != LXW_NO_ERROR) qFatal("plain workbook not written");
    }
}

void Export_Plain(benchmark::State& state)
{
    BenchProgram& p = program();
    const QByteArray file = (p.Folder() + QStringLiteral("/plain.xlsx")).toUtf8();
    for (auto _ : state)
        exportPlain(kRows, file);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// One export of state.range(0) rows; its peak memory over what the process held before it.
void ExportMemory_Plain(benchmark::State& state)
{
    BenchProgram& p = program();
    const QByteArray file = (p.Folder() + QStringLiteral("/plain-memory.xlsx")).toUtf8();
    for (auto _ : state) {
        const double before = resetPeakMemory();
        exportPlain(int(state.range(0)), file);
        state.counters["MB_peak"] = residentMegabytes("VmHWM:") - before;
    }
}

void ExportMemory_Program(benchmark::State& state)
{
    BenchProgram& p = program();
    const QString file = p.Folder() + QStringLiteral("/program-memory.xlsx");
    for (auto _ : state) {
        const double before = resetPeakMemory();
        exportProgram(int(state.range(0)), file);
        state.counters["MB_peak"] = residentMegabytes("VmHWM:") - before;
    }
}


} // namespace
} // namespace bench_xlsx

int RunXlsxBenchmarks(int argc, char** argv)
{
    using namespace bench_xlsx;
    RegisterPair("Export", Export_Plain, Export_Program, 1.1, benchmark::kMillisecond, 2.0, 2);
    PairMemoryGoals()["ExportMemory"] = 5.0;
    RegisterBench("ExportMemory_Plain", ExportMemory_Plain, benchmark::kMillisecond, 0, 1)->Arg(kRows)->Arg(kMostRows);
    RegisterBench("ExportMemory_Program", ExportMemory_Program, benchmark::kMillisecond, 0, 1)->Arg(kRows)->Arg(kMostRows);
    return RunBenchmarks(argc, argv);
}
