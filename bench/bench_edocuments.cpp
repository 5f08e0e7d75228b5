// The e-document store: 1,000 files of 100 KB attached to entries (each file read, hashed and
// stored with its link in a transaction of its own), and the documents of one entry listed among
// 100,000 links; against plain prepared inserts of the same rows and a plain select over the same
// index. Each pair prints its ratio.
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "platform/db/ADOConnection.h"

namespace bench_edocuments {
namespace {

constexpr int kFiles = 1000;
constexpr int kLinks = 100000;
constexpr int kListedRecord = 4242;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        // 10,000 documents, each attached to ten of 10,000 entries.
        c.RunInTransaction([](TADOConnection& t) {
            for (int d = 1; d <= kLinks / 10; ++d)
                t.Exec(QStringLiteral("insert into KP_EDOKUMENT (ID, ID_FIRMY, NAZWA, RODZAJ, ROZMIAR, SHA256, DANE, DODAL, "
                                      "DODANO) values (:id, 7, 'skan.pdf', 0, 4, '', :dane, 1, '2026-03-01 10:00:00')"),
                       {{QStringLiteral("id"), d}, {QStringLiteral("dane"), QByteArray("%PDF")}});
            for (int l = 0; l < kLinks; ++l)
                t.Exec(QStringLiteral("insert into KP_EDOKUMENT_OBIEKT (ID_DOKUMENTU, TABELA, KLUCZ, ID_REKORDU, RODZAJ, "
                                      "ID_FIRMY) values (:d, 'kp_zapis', 'id', :r, 0, 7)"),
                       {{QStringLiteral("d"), l / 10 + 1}, {QStringLiteral("r"), (l * 7919) % (kLinks / 10) + 1}});
            return true;
        });
        TAktualnaFirma::ID = 7;
        TAktualnyUzytkownik::ID = 1;
    });
    return p;
}

// The 1,000 files of 100 KB, written once.
const QStringList& files()
{
    static const QStringList paths = [] {
        QStringList result;
        QByteArray bytes(100 * 1024, 'x');
        for (int i = 0; i < kFiles; ++i) {
            const QString path = program().Folder() + QStringLiteral("/plik%1.pdf").arg(i);
            bytes[0] = char(i);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("file not written");
            result << path;
        }
        return result;
    }();
    return paths;
}

void Attach_Plain(benchmark::State& state)
{
    program();
    const QStringList& paths = files();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& document = PlainStatement(
        db, QStringLiteral("insert into KP_EDOKUMENT (ID_FIRMY, NAZWA, RODZAJ, ROZMIAR, SHA256, DANE, DODAL, DODANO) "
                           "values (7, ?, 0, ?, ?, ?, 1, ?) returning ID"));
    QSqlQuery& link = PlainStatement(
        db, QStringLiteral("insert into KP_EDOKUMENT_OBIEKT (ID_DOKUMENTU, TABELA, KLUCZ, ID_REKORDU, RODZAJ, ID_FIRMY, "
                           "OPIS) values (?, 'kp_zapis', 'id', ?, 0, 7, ?)"));
    for (auto _ : state) {
        for (int i = 0; i < paths.size(); ++i) {
            QFile file(paths[i]);
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("file not read");
            const QByteArray bytes = file.readAll();
            db.transaction();
            document.bindValue(0, QStringLiteral("plik.pdf"));
            document.bindValue(1, qint64(bytes.size()));
            document.bindValue(2, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
            document.bindValue(3, bytes);
            document.bindValue(4, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            if (!document.exec() || !document.next())
                state.SkipWithError("insert failed");
            const int id = document.value(0).toInt();
            document.finish();
            link.bindValue(0, id);
            link.bindValue(1, i + 1);
            link.bindValue(2, QStringLiteral("Import z ") + paths[i]);
            if (!link.exec())
                state.SkipWithError("insert failed");
            db.commit();
        }
    }
}

void Attach_Program(benchmark::State& state)
{
    program();
    const QStringList& paths = files();
    for (auto _ : state)
        for (int i = 0; i < paths.size(); ++i) {
            int id = -1;
            if (EDokumentyImportFile(8, i + 1, paths[i], id, -1) != 1)
                state.SkipWithError("not attached");
        }
}

void ListRecord_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& select = PlainStatement(
        db, QStringLiteral("select d.ID, o.ID, d.NAZWA, d.RODZAJ, d.DODANO, d.ROZMIAR, o.TABELA, o.ID_REKORDU from "
                           "KP_EDOKUMENT_OBIEKT o join KP_EDOKUMENT d on d.ID = o.ID_DOKUMENTU where o.TABELA = ? and "
                           "o.ID_REKORDU = ? order by d.ID, o.ID"));
    for (auto _ : state) {
        select.bindValue(0, QStringLiteral("kp_zapis"));
        select.bindValue(1, kListedRecord);
        select.exec();
        int rows = 0;
        while (select.next()) {
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(select.value(c));
            ++rows;
        }
        if (rows == 0)
            state.SkipWithError("nothing listed");
    }
}

void ListRecord_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const auto rows = TEDokumentyStore::OfRecord(QStringLiteral("kp_zapis"), kListedRecord);
        if (rows.isEmpty())
            state.SkipWithError("nothing listed");
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace
} // namespace bench_edocuments

int RunEDocumentsBenchmarks(int argc, char** argv)
{
    using namespace bench_edocuments;
    // One run each: every run adds 100 MB to the database.
    RegisterPair("Attach", Attach_Plain, Attach_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("ListRecord", ListRecord_Plain, ListRecord_Program, 1.5, benchmark::kMicrosecond, 0.5);
    return RunBenchmarks(argc, argv);
}
