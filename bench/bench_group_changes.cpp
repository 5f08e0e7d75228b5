// The group-change dialog over 10,000 marked entries of one company among about 1,000,000 entries
// of 200 companies: its preview (the keys into the session's key table, then the first page of
// both registers' views restricted to the company and the keys) and a change of the remarks of
// the marked entries (the column checked, the keys carried, only differing rows written), a new
// booking date (the date, the record kind it implies and the date counter raised on every marked
// entry) and a merge of transaction codes (mode 1: one prepared update per entry, the receipt
// flags after it, in one transaction), each against plain SQL doing the same with the keys in a
// temporary table; the one-stop-shop changes of the same entries (an EU rate assigned, the VAT
// recomputed from it, the OSS register assigned and removed) and the PPK date of the positions of
// 200 payroll lists of 1,000 positions each (only employees with PPK at the date), against plain
// SQL doing the same updates. Goal: 1.5x.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Globals.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "database/procedures/LedgerNumbering.h"
#include "dormo/core/Data.h"

#include <QComboBox>
#include <QDateEdit>
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_group_changes {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 200;
constexpr int kCompany = 7;
constexpr int kMarked = 10000;
constexpr int kMarkedFirst = 2000001;
constexpr int kOssFirst = 3000001;
constexpr int kOssRegister = 900001;
constexpr int kEmployees = 1000;
constexpr int kFirstEmployee = 500000;
constexpr int kLists = 200;
constexpr int kFirstList = 60000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, BenchEntries(kEntries), kCompanies);
        // The marked entries: sales of March 2026 of company 7.
        for (const int first : {kMarkedFirst, kOssFirst})
            c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < :last) "
                              "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                              "DATA_NALICZENIA_VAT, KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, "
                              "KWOTA_ZAPISU, WARTOSC_NETTO, WARTOSC_VAT, typ_vat, STATUS, RENUMERUJ) select :first + x, "
                              ":firma, :firma, 100, '2026-03-' || substr('0' || (1 + x % 28), -2), "
                              "'2026-03-' || substr('0' || (1 + x % 28), -2), 1, 7, 10, 'PLN', 'FS/' || x, 10, 10, "
                              "2.3, 1, 0, 1 from n"),
               {{QStringLiteral("last"), kMarked - 1},
                {QStringLiteral("first"), first},
                {QStringLiteral("firma"), kCompany}});
        // The second marked set: OSS sales to German buyers.
        c.Exec(QStringLiteral("update KP_ZAPIS set WARIANT_WSTO = 2, KONTRAHENT_KOD_KRAJU = 'DE', typ_vat = 0, "
                              "WARTOSC_NETTO_WAL = 10.5 + ID % 100 where ID between :first and :last"),
               {{QStringLiteral("first"), kOssFirst}, {QStringLiteral("last"), kOssFirst + kMarked - 1}});
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, RODZAJ_DOKUMENTU_TEKST, WARIANT_VAT7, "
                              "WARIANT_WSTO) values (:id, :firma, 'OSS', 'sprzedaż', 0, 2)"),
               {{QStringLiteral("id"), kOssRegister}, {QStringLiteral("firma"), kCompany}});
        // 1,000 employees of the company, every other one in PPK since 2024, and 200 lists of
        // March 2025 with one position per employee.
        c.Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:firma, '2020-01-01')"),
               {{QStringLiteral("firma"), kCompany}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < :last) "
                              "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) select :first + x, :firma, "
                              "'P' || x, 'Jan' from n"),
               {{QStringLiteral("last"), kEmployees - 1}, {QStringLiteral("first"), kFirstEmployee}, {QStringLiteral("firma"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) select ID_PRACOWNIKA, "
                              "'2024-01-01' from PRACOWNIK where ID_PRACOWNIKA >= :first and ID_PRACOWNIKA % 2 = 0"),
               {{QStringLiteral("first"), kFirstEmployee}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < :last) "
                              "insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) select :first + x, :firma, "
                              "'LP ' || x, '2025-03-31' from n"),
               {{QStringLiteral("last"), kLists - 1}, {QStringLiteral("first"), kFirstList}, {QStringLiteral("firma"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, BRUTTO) "
                              "select L.ID * 10000 + P.ID_PRACOWNIKA - :employee, P.ID_PRACOWNIKA, L.ID, 1, 1000 "
                              "from KP_LISTA_PLAC L, PRACOWNIK P where L.ID >= :list and P.ID_PRACOWNIKA >= :employee"),
               {{QStringLiteral("list"), kFirstList}, {QStringLiteral("employee"), kFirstEmployee}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2026};
    });
    return p;
}

// Each change writes a remark no run wrote before, so every marked entry differs from it.
int round = 0;

QList<int> marked(int first = kMarkedFirst)
{
    QList<int> ids;
    for (int i = 0; i < kMarked; ++i)
        ids << first + i;
    return ids;
}

QString markedText(int first = kMarkedFirst)
{
    QStringList ids;
    for (int id : marked(first))
        ids << QString::number(id);
    return ids.join(u',');
}

// The keys into a temporary table as the plain side writes them: prepared inserts of 500 rows.
void plainKeys(QSqlDatabase& db, const QList<int>& ids)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("create temporary table if not exists PLAIN_KEYS (ID integer not null primary key)"));
    q.exec(QStringLiteral("delete from PLAIN_KEYS"));
    QStringList marks;
    for (int i = 0; i < 500; ++i)
        marks << QStringLiteral("(?)");
    q.prepare(QStringLiteral("insert into PLAIN_KEYS (ID) values ") + marks.join(u','));
    for (qsizetype start = 0; start < ids.size(); start += 500) {
        for (int i = 0; i < 500; ++i)
            q.bindValue(i, ids[start + i]);
        if (!q.exec()) qFatal("plain keys failed");
    }
}

const QString kPlainColumns = QStringLiteral(
    "ID, DATA_ZAPISU, NR_DOKUMENTU, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, KONTRAHENT_NAZWA, KONTRAHENT_NIP, "
    "RODZAJ_TRANSAKCJI_HANDLOWEJ, WARTOSC_NETTO, WARTOSC_VAT, FISKALNY, UWAGIVAT, UWAGI, PrzedmiotOpodatkowania, "
    "NieDrukujUwag, NieDrukujUwagVAT, IDDokumentuNadrzednego, TYP_VAT, OPIS_ZDARZENIA, DATA_NALICZENIA_VAT");

void Preview_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked();
    const CountedLoop counted;
    for (auto _ : state) {
        plainKeys(db, ids);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select * from (select ") + kPlainColumns +
                  QStringLiteral(" from kp_v_rejestr_vat where id_firmy_abs = ? and coalesce(WARIANT_WSTO, 0) = 0 and ID "
                                 "in (select ID from PLAIN_KEYS) union all select ") +
                  kPlainColumns +
                  QStringLiteral(" from KP_V_REJESTR_VAT_UE where id_firmy_abs = ? and coalesce(WARIANT_WSTO, 0) > 0 "
                                 "and ID in (select ID from PLAIN_KEYS)) A order by ID limit 200"));
        q.addBindValue(kCompany);
        q.addBindValue(kCompany);
        if (!q.exec()) qFatal("plain preview failed");
        int rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0));
            ++rows;
        }
        if (rows != 200) state.SkipWithError("plain preview short");
    }
}

void Preview_Program(benchmark::State& state)
{
    program();
    // The dialog's windows are made once, as they are for all the runs of one dialog; each
    // iteration reads the preview again as "Wykonaj" does after a change.
    TFZmianyGrupowe dialog(nullptr);
    dialog.SetSelection(markedText());
    const CountedLoop counted;
    for (auto _ : state) {
        dialog.PreparePage();
        if (dialog.dbZaznaczone->Model()->rowCount() == 0) state.SkipWithError("nothing previewed");
    }
}

void RemarksChange_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked();
    for (auto _ : state) {
        plainKeys(db, ids);
        QSqlQuery q(db);
        const QString remark = QStringLiteral("uwaga %1").arg(++round);
        q.prepare(QStringLiteral("update KP_ZAPIS set UWAGI = ? where ID in (select ID from PLAIN_KEYS) and (UWAGI <> ? or "
                                 "UWAGI is null) and id_firmy_abs = ?"));
        q.addBindValue(remark);
        q.addBindValue(remark);
        q.addBindValue(kCompany);
        if (!q.exec()) qFatal("plain change failed: %s", qPrintable(q.lastError().text()));
        if (q.numRowsAffected() != kMarked) qFatal("plain change wrote %d rows", q.numRowsAffected());
    }
}

void RemarksChange_Program(benchmark::State& state)
{
    program();
    const QList<int> ids = marked();
    for (auto _ : state) {
        const QString remark = QStringLiteral("zmiana %1").arg(++round);
        const int changed = Dormos::UpdateColumnChecked(8, QStringLiteral("UWAGI"), Dormos::TColumnValue::Bound(remark),
                                                        false, TFZmianyGrupowe::CompanyCondition(), ids);
        if (changed != kMarked) qFatal("the change wrote %d rows", changed);
    }
}

// Each run books the marked entries on another day of March 2027 or 2028, so every one changes.
QDate nextDay()
{
    ++round;
    return QDate(2027 + round % 2, 3, 1 + round % 28);
}

void BookingDate_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked();
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state) {
        const QDate day = nextDay();
        const int kind = dormo::database::RecordKindOfYear(c, kCompany, day.year()) * 100;
        if (!db.transaction()) qFatal("plain transaction failed");
        plainKeys(db, ids);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update KP_ZAPIS set DATA_ZAPISU = ?, RodzajDzial = ? where ID in (select ID from PLAIN_KEYS) "
                                 "and id_firmy_abs = ? and coalesce(KOLUMNA, 0) <> 0 and (DATA_ZAPISU <> ? or DATA_ZAPISU is "
                                 "null)"));
        q.addBindValue(day.toString(Qt::ISODate));
        q.addBindValue(kind);
        q.addBindValue(kCompany);
        q.addBindValue(day.toString(Qt::ISODate));
        if (!q.exec() || q.numRowsAffected() != kMarked) qFatal("plain date change failed");
        q.prepare(QStringLiteral("update KP_ZAPIS set TRG = TRG + 1 where ID in (select ID from PLAIN_KEYS) and id_firmy_abs = ?"));
        q.addBindValue(kCompany);
        if (!q.exec()) qFatal("plain counter failed");
        if (!db.commit()) qFatal("plain commit failed");
    }
}

void BookingDate_Program(benchmark::State& state)
{
    program();
    TFZmianyGrupowe dialog(nullptr);
    dialog.SetSelection(markedText());
    dialog.rgDataKsiegowania->SetItemIndex(1);
    for (auto _ : state) {
        dialog.EDataKsiegowania->setDate(nextDay());
        bool done = false;
        DataM->EditConnection->RunInTransaction([&](TADOConnection&) { return done = dialog.ChangeDates(); });
        if (!done) qFatal("the date change failed");
    }
}

// Each run puts the other document type in (RO and WEW exclude each other), so every entry changes.
QString nextDocumentType()
{
    return ++round % 2 ? QStringLiteral("RO") : QStringLiteral("WEW");
}

void CodesMerge_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked();
    for (auto _ : state) {
        const QString code = nextDocumentType();
        if (!db.transaction()) qFatal("plain transaction failed");
        plainKeys(db, ids);
        QSqlQuery read(db);
        read.setForwardOnly(true);
        read.prepare(QStringLiteral("select Z.ID, coalesce(Z.RODZAJ_TRANSAKCJI_HANDLOWEJ, ''), "
                                    "coalesce(K.RODZAJ_TRANSAKCJI_HANDLOWEJ, '') from KP_ZAPIS Z left outer join KONTRAHENT K "
                                    "on K.ID_KONTRAHENTA = Z.ID_KONTRAHENTA where Z.ID in (select ID from PLAIN_KEYS) and "
                                    "coalesce(Z.IDDokumentuNadrzednego, 0) = 0 and coalesce(Z.TYP_VAT, 0) > 0 and "
                                    "Z.id_firmy_abs = ? order by Z.ID"));
        read.addBindValue(kCompany);
        if (!read.exec()) qFatal("plain read failed");
        QList<std::pair<int, QString>> rows;
        while (read.next())
            if (read.value(1).toString() != code) rows.append({read.value(0).toInt(), code});
        QSqlQuery write(db);
        write.prepare(QStringLiteral("update KP_ZAPIS set RODZAJ_TRANSAKCJI_HANDLOWEJ = ? where ID = ?"));
        for (const auto& [id, codes] : rows) {
            write.addBindValue(codes);
            write.addBindValue(id);
            if (!write.exec()) qFatal("plain code write failed");
        }
        if (rows.size() != kMarked) qFatal("plain merge wrote %d rows", int(rows.size()));
        const QString where = QStringLiteral(" where ID in (select ID from PLAIN_KEYS) and id_firmy_abs = ? and "
                                             "coalesce(IDDokumentuNadrzednego, 0) = 0 and coalesce(TYP_VAT, 0) > 0");
        const bool receipt = code == QStringLiteral("RO");
        for (const QString& set : {receipt ? QStringLiteral("FISKALNY = 1, CZY_FV_DO_PAR = 0") : QStringLiteral("CZY_FV_DO_PAR = 0"),
                                   receipt ? QString() : QStringLiteral("FISKALNY = 0")}) {
            if (set.isEmpty()) continue;
            QSqlQuery flags(db);
            flags.prepare(QStringLiteral("update KP_ZAPIS set ") + set + where);
            flags.addBindValue(kCompany);
            if (!flags.exec()) qFatal("plain flags failed");
        }
        QSqlQuery verified(db);
        verified.prepare(QStringLiteral("update KP_ZAPIS set ZWERYF_RODZ_TRANS_HAND = 0 where ID in (select ID from PLAIN_KEYS) "
                                        "and id_firmy_abs = ? and coalesce(IDDokumentuNadrzednego, 0) = 0"));
        verified.addBindValue(kCompany);
        if (!verified.exec()) qFatal("plain verification mark failed");
        if (!db.commit()) qFatal("plain commit failed");
    }
}

void CodesMerge_Program(benchmark::State& state)
{
    program();
    TFZmianyGrupowe dialog(nullptr);
    dialog.SetSelection(markedText());
    for (auto _ : state) {
        const QString code = nextDocumentType();
        bool done = false;
        DataM->EditConnection->RunInTransaction(
            [&](TADOConnection&) { return done = dialog.ChangeTransactionCodes(code, 1); });
        if (!done) qFatal("the codes change failed");
    }
}

// Each run assigns the other of two German rates, so every marked entry changes.
int nextRate()
{
    return ++round % 2 ? 17 : 18;
}

void OssRate_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked(kOssFirst);
    for (auto _ : state) {
        plainKeys(db, ids);
        const int rate = nextRate();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update KP_ZAPIS set ID_STAWKI_VAT_UE = ? where ID in (select ID from PLAIN_KEYS) and "
                                 "(ID_STAWKI_VAT_UE <> ? or ID_STAWKI_VAT_UE is null) and id_firmy_abs = ?"));
        q.addBindValue(rate);
        q.addBindValue(rate);
        q.addBindValue(kCompany);
        if (!q.exec() || q.numRowsAffected() != kMarked) qFatal("plain rate failed");
    }
}

void OssRate_Program(benchmark::State& state)
{
    program();
    TFZmianyGrupowe dialog(nullptr);
    dialog.SetSelection(markedText(kOssFirst));
    dialog.FillEuVatRates();
    dialog.rgWypelnijStawkeVAT->SetItemIndex(1);
    for (auto _ : state) {
        dialog.cbStawkaVATUE->setCurrentIndex(dialog.cbStawkaVATUE->findData(nextRate()));
        bool done = false;
        DataM->EditConnection->RunInTransaction([&](TADOConnection&) { return done = dialog.ChangeOss(); });
        if (!done) qFatal("the rate change failed");
    }
}

// The rate is changed outside the timing, so the recomputation writes every marked entry.
void nextRateUntimed(benchmark::State& state)
{
    state.PauseTiming();
    DataM->EditConnection->Exec(QStringLiteral("update KP_ZAPIS set ID_STAWKI_VAT_UE = :r where ID between :first and :last"),
                                {{QStringLiteral("r"), nextRate()},
                                 {QStringLiteral("first"), kOssFirst},
                                 {QStringLiteral("last"), kOssFirst + kMarked - 1}});
    state.ResumeTiming();
}

void OssRecalculate_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked(kOssFirst);
    for (auto _ : state) {
        nextRateUntimed(state);
        plainKeys(db, ids);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update KP_ZAPIS set WARTOSC_VAT_WAL = (select KP_RoundedShare(KP_ZAPIS.WARTOSC_NETTO_WAL, "
                                 "S.STAWKA, 100) from STAWKA_VAT_UE S where S.ID_VATUE = KP_ZAPIS.ID_STAWKI_VAT_UE) where ID in "
                                 "(select ID from PLAIN_KEYS) and ID_STAWKI_VAT_UE is not null and coalesce(WARIANT_WSTO, 0) > 0 "
                                 "and id_firmy_abs = ?"));
        q.addBindValue(kCompany);
        if (!q.exec() || q.numRowsAffected() != kMarked) qFatal("plain recalculation failed");
    }
}

void OssRecalculate_Program(benchmark::State& state)
{
    program();
    TFZmianyGrupowe dialog(nullptr);
    dialog.SetSelection(markedText(kOssFirst));
    for (auto _ : state) {
        nextRateUntimed(state);
        if (!dialog.RecalculateEuVat()) qFatal("the recalculation failed");
    }
}

// Whether the marked OSS entries are out of the register now: the next run puts them in, else
// takes them out, so every run writes them all.
bool outOfRegister()
{
    return DataM->EditConnection->Scalar(QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS where ID = :id"),
                                         {{QStringLiteral("id"), kOssFirst}})
               .toInt() == 0;
}

void OssRegister_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = marked(kOssFirst);
    for (auto _ : state) {
        plainKeys(db, ids);
        QSqlQuery q(db);
        if (outOfRegister()) {
            q.prepare(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = ? where ID in (select ID from PLAIN_KEYS) and "
                                     "(ID_REJESTRU_VAT <> ? or ID_REJESTRU_VAT is null) and id_firmy_abs = ? and "
                                     "coalesce(WARIANT_WSTO, 0) = (select coalesce(WARIANT_WSTO, 0) from KP_REJESTR_VAT where "
                                     "ID = ?)"));
            q.addBindValue(kOssRegister);
            q.addBindValue(kOssRegister);
            q.addBindValue(kCompany);
            q.addBindValue(kOssRegister);
        } else {
            q.prepare(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 0 where ID in (select ID from PLAIN_KEYS) and "
                                     "(ID_REJESTRU_VAT <> 0 or ID_REJESTRU_VAT is null) and id_firmy_abs = ?"));
            q.addBindValue(kCompany);
        }
        if (!q.exec() || q.numRowsAffected() != kMarked) qFatal("plain register failed");
    }
}

void OssRegister_Program(benchmark::State& state)
{
    program();
    TFZmianyGrupowe dialog(nullptr);
    dialog.SetSelection(markedText(kOssFirst));
    dialog.FillOssRegisters();
    dialog.cbListaRejestrowWSTO->setCurrentIndex(dialog.cbListaRejestrowWSTO->findData(kOssRegister));
    for (auto _ : state) {
        dialog.rgWypelnijIDRejestruVAT->SetItemIndex(outOfRegister() ? 1 : 3);
        bool done = false;
        DataM->EditConnection->RunInTransaction([&](TADOConnection&) { return done = dialog.ChangeOss(); });
        if (!done) qFatal("the register change failed");
    }
}

QString listsText()
{
    QStringList ids;
    for (int i = 0; i < kLists; ++i)
        ids << QString::number(kFirstList + i);
    return ids.join(u',');
}

// Each run dates the contributions in another month, so every position of a participant changes.
QDate nextPpkDay()
{
    return QDate(2025, 1 + ++round % 2, 1);
}

void PayrollListsPpk_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QList<int> lists;
    for (int i = 0; i < kLists; ++i)
        lists << kFirstList + i;
    for (auto _ : state) {
        const QString day = nextPpkDay().toString(Qt::ISODate);
        if (!db.transaction()) qFatal("plain transaction failed");
        // The 200 list keys one by one (plainKeys takes whole batches of 500).
        QSqlQuery keys(db);
        keys.exec(QStringLiteral("create temporary table if not exists PLAIN_KEYS (ID integer not null primary key)"));
        keys.exec(QStringLiteral("delete from PLAIN_KEYS"));
        keys.prepare(QStringLiteral("insert into PLAIN_KEYS (ID) values (?)"));
        for (int list : lists) {
            keys.bindValue(0, list);
            if (!keys.exec()) qFatal("plain list keys failed");
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "update KP_POZYCJA_LISTY_PLAC set DATA_PPK = ? where TYP_NAGLOWKA = 1 and ID_NAGLOWKA in (select L.ID from "
            "KP_LISTA_PLAC L where L.ID in (select ID from PLAIN_KEYS) and L.ID_FIRMY = ?) and (DATA_PPK <> ? or DATA_PPK is "
            "null) and ID_PRACOWNIKA in (select P.ID_PRACOWNIKA from PRACOWNIK P join KP_PPK_FIRMA F on F.ID_FIRMY = "
            "P.ID_FIRMY and F.DATA_OD <= ? join KP_PPK_PRACOWNIK U on U.ID_PRACOWNIKA = P.ID_PRACOWNIKA and "
            "U.DATA_PRZYSTAPIENIA <= ? and (U.DATA_REZYGNACJI is null or U.DATA_REZYGNACJI > ?))"));
        q.addBindValue(day);
        q.addBindValue(kCompany);
        for (int i = 0; i < 4; ++i)
            q.addBindValue(day);
        if (!q.exec() || q.numRowsAffected() != kLists * kEmployees / 2) qFatal("plain PPK dates failed");
        if (!db.commit()) qFatal("plain commit failed");
    }
}

void PayrollListsPpk_Program(benchmark::State& state)
{
    program();
    TFZmianyGrupowe dialog(nullptr, listsText(), TFZmianyGrupowe::PageListyPlac);
    for (auto _ : state) {
        dialog.dtDataPPK_ListaPlac->setDate(nextPpkDay());
        bool done = false;
        DataM->EditConnection->RunInTransaction([&](TADOConnection&) { return done = dialog.WritePayrollListDates(2); });
        if (!done) qFatal("the PPK dates failed");
    }
}

} // namespace
} // namespace bench_group_changes

int RunGroupChangesBenchmarks(int argc, char** argv)
{
    using namespace bench_group_changes;
    RegisterPair("Preview", Preview_Plain, Preview_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("RemarksChange", RemarksChange_Plain, RemarksChange_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("BookingDate", BookingDate_Plain, BookingDate_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("CodesMerge", CodesMerge_Plain, CodesMerge_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("OssRate", OssRate_Plain, OssRate_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("OssRecalculate", OssRecalculate_Plain, OssRecalculate_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("OssRegister", OssRegister_Plain, OssRegister_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("PayrollListsPpk", PayrollListsPpk_Plain, PayrollListsPpk_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
