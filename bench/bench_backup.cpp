// The backup at closing of a database with 1,000,000 ledger entries at compression level 6: the
// archiver's backup (VACUUM INTO a private copy, the copy packed by libzip, the backup row
// written) against the same two steps by hand (VACUUM INTO, then one libzip entry deflated at
// level 6). One run each; goal 1.2x.
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "archiver/Archiver.h"
#include "platform/db/ADOConnection.h"

namespace bench_backup {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompany = 100;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, DORMO) values (:f, 'Firma', "
                              "'Firma', '5261040828', 1)"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                              "NR_ZAPISU_KSIEGI, KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, "
                              "KONTRAHENT_NAZWA, KONTRAHENT_NIP) select x, :f, :f, 100, '2026-03-' || substr('0' || "
                              "(1 + x % 28), -2), x, 1 + x % 2, 7, 'PLN', 'FV/' || x, x % 1000 + 0.25, 0, "
                              "'Kontrahent ' || (x % 5000), '7680002466' from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompany}});
    });
    return p;
}

void Backup_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QTemporaryDir target;
        const QString copy = target.filePath(QStringLiteral("bench.db"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("vacuum into ?"));
        q.addBindValue(copy);
        if (!q.exec())
            state.SkipWithError("vacuum into failed");
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(target.filePath(QStringLiteral("bench.zip"))).constData(),
                              ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_source_t* source = zip ? zip_source_file(zip, QFile::encodeName(copy).constData(), 0, 0) : nullptr;
        const zip_int64_t index = source ? zip_file_add(zip, "bench.db", source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0 ||
            zip_close(zip) != 0)
            state.SkipWithError("zip failed");
    }
}

void Backup_Program(benchmark::State& state)
{
    program();
    dormo::archiver::ArchiveSettings settings;
    settings.Connection.database = program().Folder() + QStringLiteral("/bench.db");
    settings.Baza = QStringLiteral("bench");
    settings.Kompresja = 6;
    for (auto _ : state) {
        QTemporaryDir target;
        settings.Katalog = target.path();
        dormo::archiver::Cancel cancel;
        const auto result = dormo::archiver::Backup(settings, QString(), QDateTime::currentDateTime(), {}, cancel);
        if (result.Archive.isEmpty())
            state.SkipWithError("no archive");
    }
}

} // namespace
} // namespace bench_backup

int RunBackupBenchmarks(int argc, char** argv)
{
    RegisterPair("KopiaZapasowa", bench_backup::Backup_Plain, bench_backup::Backup_Program, 1.2, benchmark::kMillisecond,
                 0.0, 1);
    return RunBenchmarks(argc, argv);
}
