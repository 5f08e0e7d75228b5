// 1,000 purchases saved from the entry form ("Dodaj", the form filled, "Zapisz"; the filling is
// not timed) into a company of 200,000 entries among 1,000,000: the data module's add runs the rights check, the transaction
// and the lock, OK runs the checks (suspension, form of activity, locks, working month, identifier,
// document number, duplicates), and the save numbers the entry, writes it, settles it, works out
// its remaining amount and records its history. The plain side runs the same look-ups and writes
// with QSqlQuery.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"

namespace bench_entry_save {
namespace {

const int kEntries = BenchEntries(1000000);
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kSaves = 1000;

// The user who fills every entry form with a purchase and saves it; no box is expected.
SavingUser<TFZapisKPVat>& user()
{
    static SavingUser<TFZapisKPVat> u([](TFZapisKPVat& form, int saved) {
        form.SetBookingDate(QDate(2026, 3, 10));
        form.SetIssueDate(QDate(2026, 1, 31));
        form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        form.ENumerDowodu->setText(QStringLiteral("FV/B/%1").arg(saved));
        form.SetColumn(10);
        Q_EMIT form.CKolumna->activated(form.CKolumna->currentIndex());
        form.TypVAT->SetVatType(4);
        form.SetMainRate(QStringLiteral("23 %"));
        form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(100.0 + saved % 900);
        form.KwotaGlowna->VAT->Recalculate(true);
        form.CopySettlementAmount();
        form.CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
        form.CMiesiacOdliczeniaFr->SetDate(TDateTime(QDate(2026, 3, 1)));
    });
    return u;
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                              "PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA) values (1, 7, 'Zakupy', 2, 3, 6, 7)"));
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
    });
    return p;
}

// One save as bare statements: the look-ups of the checks and of the numbering, the row, the
// remaining amount and the history.
void plainSave(QSqlDatabase& db, int id, int n)
{
    const QString number = QStringLiteral("FV/P/%1").arg(n);
    PlainRows(db, QStringLiteral("select 1 from KP_ZAWIESZ where ID_FIRMY = ? and DataOd < ? and "
                                 "coalesce(DataDo, '9999-12-31') >= ?"),
              {kCompany, QStringLiteral("2026-03-11"), QStringLiteral("2026-03-10")});
    PlainRows(db, QStringLiteral("select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = ? and Rok = ?"),
              {kCompany, 2026});
    PlainRows(db, QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where IDFirmy = ? and CzyFirma = 1"), {kCompany});
    PlainRows(db, QStringLiteral("select 1 from KP_ZAPIS where ID >= ?"), {id});
    PlainRows(db, QStringLiteral("select ID, DATA_ZAPISU from KP_ZAPIS where abs(ID_FIRMY) = ? and NR_DOKUMENTU = ? and "
                                 "ID_KONTRAHENTA = 0 and DATA_ZAPISU >= ? and DATA_ZAPISU < ? limit 1"),
              {kCompany, number, QStringLiteral("2026-01-01"), QStringLiteral("2027-01-01")});
    PlainRows(db, QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = ? and STRUKTURA <> 1 and "
                                 "(RODZAJ_DOKUMENTU & 1) > 0 and WARIANT_VAT7 = 2 order by ID"),
              {kCompany});
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_KSIEGI) from KP_ZAPIS where ID_FIRMY = ? and "
                                 "IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= ? and DATA_ZAPISU <= ?"),
              {kCompany, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_REJESTRU) from KP_ZAPIS where ID_REJESTRU_VAT = ? and "
                                 "MIESIAC_ODLICZENIA_VAT >= ? and MIESIAC_ODLICZENIA_VAT <= ?"),
              {1, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")});
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
        "DATA_ODBIORU_FAKTURY, MIESIAC_ODLICZENIA_VAT, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, ID_REJESTRU_VAT, KIERUNEK, "
        "KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, WARTOSC, WARTOSC_NETTO, WARTOSC_VAT, "
        "KOD_STAWKI, n23, v23, typ_vat, Bez_VAT, STATUS, RENUMERUJ, KodOdliczeniaVAT, KONTRAHENT_NAZWA, "
        "KONTRAHENT_ADRES, KONTRAHENT_NIP) values (?, ?, ?, 100, '2026-03-10', '2026-01-31', '2026-03-10', "
        "'2026-03-01', ?, ?, 1, 2, 10, ?, 'PLN', ?, ?, ?, ?, ?, '23', ?, ?, 4, 0, 0, 1, 1, 'Hurtownia', "
        "'00-950 Warszawa, Prosta 1', '5260250995')"));
    const double net = 100.0 + n % 900;
    for (const QVariant& value : QVariantList{id, kCompany, kCompany, n, n, net, number, net, net * 1.23, net,
                                              net * 0.23, net, net * 0.23})
        insert.addBindValue(value);
    insert.exec();
    QSqlQuery remaining(db);
    remaining.prepare(QStringLiteral("update KP_ZAPIS set Pozostalo = WARTOSC - coalesce((select sum(KWOTA) from "
                                     "KP_ROZRACHUNEK where ID_ZAPISU = ?), 0) where ID = ?"));
    remaining.addBindValue(id);
    remaining.addBindValue(id);
    remaining.exec();
}

void Zapisz1000_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    RunPlainSaves(state, db, kSaves, plainSave);
}

void Zapisz1000_Program(benchmark::State& state)
{
    program();
    RunProgramSaves(state, user(), 8, kSaves);
}

} // namespace
} // namespace bench_entry_save

int RunEntrySaveBenchmarks(int argc, char** argv)
{
    using namespace bench_entry_save;
    RegisterPair("Zapisz1000", Zapisz1000_Plain, Zapisz1000_Program, 1.5, benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
