// A declaration of 1,500 values and 50 messages saved again and read back into the forms engine,
// as "Zapisz" and the next opening do (its row updated, its values and messages written anew, its
// amounts and its note, then the read of its values and messages), against plain prepared
// statements doing the same writes and one select of those rows in one transaction. Goal: 1.5×.
#include <QDir>
#include <QFile>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/DeclarationCompute.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "platform/db/ADOConnection.h"

namespace bench_decl_form {
namespace {

constexpr int kValues = 1500;
constexpr int kMessages = 50;

const char* const kForm = R"json({ "formularz": "BENCH-1", "moduly": [ { "nazwa": "BENCH-1",
  "sekcje": [ { "tytul": "A", "pola": [ { "nazwa": "P_1", "rodzaj": "tekst", "tabela": true } ] } ] } ] })json";

int& declaration()
{
    static int id = 0;
    return id;
}

// Loads the engine as a new declaration of the form, with its values and messages.
void fillEngine()
{
    formsInit(0, 0);
    formsAddModule(QStringLiteral("BENCH-1"));
    formsAddValue(QStringLiteral("PWlasciwa"), QStringLiteral("1"));
    for (int i = 1; i <= kValues; ++i)
        formsAddValue(QStringLiteral("P_1[%1]").arg(i), QStringLiteral("Wartość pozycji %1").arg(i));
    for (int i = 1; i <= kMessages; ++i)
        formsAddMessage(QStringLiteral("Formularz"), QStringLiteral("W"), QStringLiteral("P_1[%1]").arg(i),
                        QStringLiteral("Sprawdź pozycję %1").arg(i), QStringLiteral("Opis"), QStringLiteral("P_1"),
                        QString(), QString());
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca) values (9000, 4, "
                              "'ZPIT-4', 'ZPIT-4', 'BENCH-1')"));
    });
    static const bool ready = [] {
        TAktualnaFirma::ID = 7;
        TAktualnaFirma::Nazwa = QStringLiteral("Firma");
        const QString folder = p.Folder();
        QDir().mkpath(folder + QStringLiteral("/Formularze"));
        QFile form(folder + QStringLiteral("/Formularze/BENCH-1.wpform"));
        if (!form.open(QIODevice::WriteOnly) || form.write(kForm) < 0)
            qFatal("form file not written");
        form.close();
        qputenv("DORMO_DATA_DIR", folder.toUtf8());
        PrzygotujSilnikFormularzy();
        fillEngine();
        declaration() = ZapiszDeklaracje(4, 7, -1, TDateTime(QDate(2024, 3, 1)), 9000, 0, TDateTime(), true, false);
        return declaration() > 0;
    }();
    if (!ready)
        qFatal("declaration not saved");
    return p;
}

void SaveAndRead_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    const int id = declaration();
    QSqlQuery& update = PlainStatement(db, QStringLiteral("update KP_DEKLARACJA set Nazwa = ?, Data = ?, Informacje = ?, "
                                                          "Ostrzezenia = ? where ID = ?"));
    QSqlQuery& removeValues = PlainStatement(db, QStringLiteral("delete from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = ?"));
    QSqlQuery& removeMessages = PlainStatement(db, QStringLiteral("delete from KP_D_KOMUNIKATY where IDDeklaracji = ?"));
    QSqlQuery& value = PlainStatement(db, QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, "
                                                         "POLE_ODNOSNIKA, LP) values (?, ?, ?, ?, ?)"));
    QSqlQuery& message = PlainStatement(db, QStringLiteral("insert into KP_D_KOMUNIKATY (IDDeklaracji, Typ, Zrodlo, Nazwa, "
                                                           "Tekst, Opis, Pole, Przycisk, Procedura, LP) values (?, 'W', ?, "
                                                           "?, ?, ?, ?, '', '', ?)"));
    const QString values = QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = ? order "
                                          "by POLE_ODNOSNIKA, LP");
    const QString messages = QStringLiteral("select Zrodlo, Typ, Nazwa, Tekst, Opis, Pole, Przycisk, Procedura from "
                                            "KP_D_KOMUNIKATY where IDDeklaracji = ? order by LP");
    PlainStatement(db, values);
    PlainStatement(db, messages);
    for (auto _ : state) {
        db.transaction();
        PlainInsert(update, {QString(), QStringLiteral("2024-04-01"), 0, kMessages, id});
        PlainInsert(removeValues, {id});
        PlainInsert(removeMessages, {id});
        for (int i = 0; i <= kValues; ++i)
            PlainInsert(value, {id, i == 0 ? QStringLiteral("Formularz") : QStringLiteral("P_1[%1]").arg(i),
                                i == 0 ? QStringLiteral("BENCH-1") : QStringLiteral("Wartość pozycji %1").arg(i),
                                i == 0 ? QStringLiteral("000") : QStringLiteral("010"), i + 1});
        for (int i = 1; i <= kMessages; ++i)
            PlainInsert(message, {id, QStringLiteral("Formularz"), QStringLiteral("P_1[%1]").arg(i),
                                  QStringLiteral("Sprawdź pozycję %1").arg(i), QStringLiteral("Opis"),
                                  QStringLiteral("P_1"), i});
        db.commit();
        if (PlainRows(db, values, {id}) != kValues + 1 || PlainRows(db, messages, {id}) < kMessages)
            state.SkipWithError("rows missing");
    }
}

void SaveAndRead_Program(benchmark::State& state)
{
    program();
    const int id = declaration();
    for (auto _ : state) {
        ZapiszDeklaracje(4, 7, id, TDateTime(QDate(2024, 3, 1)), 9000, 0, TDateTime(), true, false);
        formsInit(0, 0);
        OdczytajDeklaracje(id, false, false);
    }
}

// The recalculation from the register: 100 declarations of the form computed without their window
// and saved again, through the command's procedure against the same computes and saves called
// directly, one run each.
constexpr int kRecalculated = 100;

const QStringList& recalculated()
{
    static const QStringList ids = [] {
        program();
        // The form computes its own formulas; nothing beyond them.
        dormo::database::RegisterDeclarationFamily(QStringLiteral("BENCH-1"), [](dormo::database::DeclarationFamilyCall&) {});
        QStringList list;
        for (int i = 0; i < kRecalculated; ++i) {
            fillEngine();
            list << QString::number(
                ZapiszDeklaracje(4, 7, -1, TDateTime(QDate(2024, 3, 1)), 9000, 0, TDateTime(), true, false));
        }
        return list;
    }();
    return ids;
}

void Recalculation_Plain(benchmark::State& state)
{
    const QStringList& ids = recalculated();
    for (auto _ : state)
        for (const QString& id : ids)
            PrzeliczDeklaracjeBezOkna(id.toInt());
}

void Recalculation_Program(benchmark::State& state)
{
    const QStringList& ids = recalculated();
    for (auto _ : state)
        if (KP_D_PrzeliczSilent(*DataM->EditConnection, ids) != kRecalculated)
            state.SkipWithError("not every declaration recomputed");
}

} // namespace
} // namespace bench_decl_form

int RunDeclFormBenchmarks(int argc, char** argv)
{
    using namespace bench_decl_form;
    RegisterPair("SaveAndRead", SaveAndRead_Plain, SaveAndRead_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("Recalculation", Recalculation_Plain, Recalculation_Program, 1.5, benchmark::kMillisecond, 0, 1);
    return RunBenchmarks(argc, argv);
}
