// Exporting 100,000 list rows to XLSX: the program's export (statement read again, rows
// formatted into the writer's text, workbook written) against a plain libxlsxwriter loop over
// the same query, with the same workbook options (constant memory), columns and cell types.
// The ratio of the two is printed after the table; on a busy machine run them interleaved:
//   bench_xlsx --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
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
const QString kSelect = QStringLiteral("select ID, NAZWA, KWOTA, DATA from BENCH order by ID");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral(
            "create table BENCH (ID integer primary key, NAZWA varchar(40), KWOTA numeric(15,2), "
            "DATA date)"));
        c.BeginTrans();
        const QDate start(2024, 1, 1);
        for (int i = 0; i < kRows; ++i)
            c.Exec(QStringLiteral("insert into BENCH values (:i, :n, :k, :d)"),
                   {{QStringLiteral("i"), i},
                    {QStringLiteral("n"), QStringLiteral("Kontrahent %1").arg(i)},
                    {QStringLiteral("k"), i * 1.25 + 0.01},
                    {QStringLiteral("d"), start.addDays(i % 700).toString(Qt::ISODate)}});
        c.CommitTrans();
    });
    return p;
}

void Export_Program(benchmark::State& state)
{
    BenchProgram& p = program();
    const QString file = p.Folder() + QStringLiteral("/program.xlsx");
    for (auto _ : state) {
        QueryRowSource rows(DataM->BrowseConnection, kSelect, {},
                            {{QStringLiteral("ID"), QStringLiteral("Lp.")},
                             {QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
                             {QStringLiteral("KWOTA"), QStringLiteral("Kwota")},
                             {QStringLiteral("DATA"), QStringLiteral("Data")}});
        WriteXlsxExport(rows, file, QStringLiteral("Kontrahenci"));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Export_Plain(benchmark::State& state)
{
    BenchProgram& p = program();
    const QByteArray file = (p.Folder() + QStringLiteral("/plain.xlsx")).toUtf8();
    QSqlDatabase db = DataM->EditConnection->session()->database();
    for (auto _ : state) {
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
        q.exec(kSelect);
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
        workbook_close(workbook);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace
} // namespace bench_xlsx

int RunXlsxBenchmarks(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Export_Plain", bench_xlsx::Export_Plain)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("Export_Program", bench_xlsx::Export_Program)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    return RunBenchmarks(argc, argv);
}
