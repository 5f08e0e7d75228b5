// 1,000 purchases saved from the entry form ("Dodaj", the form filled, "Zapisz") into a company of
// 200,000 entries among 1,000,000. Measured is the save, from the click on "Zapisz" to the end of
// the data module's add: OK runs the checks (suspension, form of activity, locks, working month,
// identifier, document number, duplicates), and the save numbers the entry, writes it, settles it,
// works out its remaining amount, records its history and commits; the rights check, opening,
// loading and filling the form are not measured. The plain side runs the same look-ups and writes
// (the same row, every column the program writes) with QSqlQuery.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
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
const int kSaves = BenchSaves(1000);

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
        EnterLedgerBenchCompany(kCompany);
        RegisterEntryForm();
        UiService::Install(&user());
    });
    return p;
}

// The insert of a purchase as the program's save writes it: every column it writes, with the
// same values; the id, company, number, ledger and register numbers and the amounts are bound.
const QString kPlainInsert = QStringLiteral(
    "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DataDodaniaZapisu, RENUMERUJ, "
    "Typ_Obiektu_Powiazanego, ID_Obiektu_Powiazanego, STATUS, ID_KONTRAHENTA, Typ_Kontrahenta, KONTRAHENT_NIP, "
    "KONTRAHENT_KOD_KRAJU, KONTRAHENT_NAZWA, KONTRAHENT_ADRES, NR_DOKUMENTU, KOREKTA, NR_DOKUMENTU_PIERWOTNEGO, "
    "ID_PIERWOTNEGO, OPIS_ZDARZENIA, PrzedmiotOpodatkowania, UWAGI, NieDrukujUwag, UWAGIVAT, NieDrukujUwagVAT, "
    "OpisUslugi, CzyNota, DATA_ZAPISU, Data_Uzyskania_Przychodu, DATA_WYSTAWIENIA_FAKTURY, DATA_ODBIORU_FAKTURY, "
    "DATA_NALICZENIA_VAT, MIESIAC_ODLICZENIA_VAT, Data_Platnosci, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, "
    "NR_ZAPISU_REJESTRU_TP, KIERUNEK, KOLUMNA, wartosc_kolumny1, kolumna2, wartosc_kolumny2, kolumna3, "
    "wartosc_kolumny3, kolumna4, wartosc_kolumny4, kolumna5, wartosc_kolumny5, kolumna6, wartosc_kolumny6, kolumna7, "
    "wartosc_kolumny7, kolumna8, wartosc_kolumny8, kolumna9, wartosc_kolumny9, KWOTA_ZAPISU, KWOTA_ZAPISU_WAL, "
    "NETTOBRUTTO, OpisBadRozw, RodzajBadRozw, ID_REJESTRU_VAT, typ_vat, Bez_VAT, trojstronna, Art28Art100, Uslugi, "
    "WARIANT_WSTO, TYP_OSS, KOD_STAWKI, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_NETTO_WAL, WARTOSC_VAT_WAL, Przeliczaj, "
    "ID_STAWKI_VAT_UE, KRAJ_ROZP_WYS, Tax_Free, NDK_TowUsl, MP, KodOdliczeniaVAT, ODLICZENIE_VAT, "
    "bez_odliczenia_typ, RodzajWspolczynnika, MPP_Rodzaj, MPP_KwotaVAT, MPP_KwotaDobrowolna, "
    "RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND, IDVAT150, NieDotyczyVAT150, FISKALNY, NIEFISKALNY, "
    "CZY_FV_DO_PAR, Art17bVAT, n23, v23, N23_WAL, V23_WAL, n22, v22, N22_WAL, V22_WAL, n12, v12, N12_WAL, V12_WAL, "
    "n8, v8, N8_WAL, V8_WAL, n7, v7, N7_WAL, V7_WAL, n65, v65, N65_WAL, V65_WAL, n5, v5, N5_WAL, V5_WAL, n5n, v5n, "
    "N5N_WAL, V5N_WAL, n4, v4, N4_WAL, V4_WAL, n3, v3, N3_WAL, V3_WAL, n0, N0_WAL, n0e, N0E_WAL, nzw, NZW_WAL, nnp, "
    "NNP_WAL, ndk, NDK_WAL, SYM_WALUTY, KURS_ROZLICZENIA, PRZELICZNIK_KURSU_ROZLICZENIA, KURS_PD, "
    "PRZELICZNIK_KURSU_PD, DATA_KURSU_PD, STATUS_KURSU_PD, KURS_VAT, PRZELICZNIK_KURSU_VAT, DATA_KURSU_VAT, "
    "STATUS_KURSU_VAT, Wartosc, WARTOSC_WAL, RodzajKwotyRozrach, nie_rozliczaj, Pozostalo, IDDWRozliczajacego, "
    "ZALICZKA, ZALICZKA_WAL, Status_zaliczki, IDFryKoncowej, Marza, MarzaSprzedaz, MarzaSprzedaz_WAL, MarzaZakup, "
    "MarzaZakup_WAL, SPOSOB_KSIEGOWANIA_MARZY, ID_Samochodu, Zakup_Paliwa, NiePodlega24d, NiePodlegaZUS, PITKasowy, "
    "KSeF_ID, KSeF_Data_Potwierdzenia, KSeF_Data_Wyslania, KSeF_UPO_URL, KSeF_UPO_Reference, KSeF_Zrodlo_Danych, "
    "KSeF_Modyfikowany) values (?, ?, ?, 100, current_timestamp, 1, 0, 0, 0, null, 'K', '5260250995', 'PL', "
    "'Hurtownia', '00-950 Warszawa, Prosta 1', ?, 0, null, 0, '', '', '', 0, '', 0, null, 0, '2026-03-10', "
    "'2026-03-10', '2026-01-31', '2026-03-10', null, '2026-03-01', '2026-01-31', ?, ?, 0, 2, 10, ?, null, null, "
    "null, null, null, null, null, null, null, null, null, null, null, null, null, null, ?, ?, 2, null, 0, 1, 4, 0, "
    "0, 0, 0, 0, 0, '23', ?, ?, ?, ?, 1, null, null, 0, 0, 0, 1, null, null, 0, 0, 0.0, 0.0, 'BFK', 0, 0, 0, 0, 0, "
    "0, 0, ?, ?, ?, ?, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
    "null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
    "null, null, null, null, null, null, null, null, null, null, null, null, null, 'PLN', 1.0, 1, 1.0, 1, "
    "'2026-02-27', 0, 1.0, 1, '2026-02-27', 0, ?, ?, 1, 1, null, 0, 0.0, 0.0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, "
    "0, 0, 0, '', null, null, '', '', 0, 0)");

// One save as bare statements: the look-ups of the checks (with the purchase's duplicate number,
// trade kinds, deduction code and registers) and of the numbering, the row, the remaining amount
// and whether the history is kept.
void plainSave(QSqlDatabase& db, int id, int n)
{
    const QString number = QStringLiteral("FV/P/%1").arg(n);
    const QString booking = QStringLiteral("2026-03-10");
    PlainCheckLookups(db, kCompany, booking, id);
    PlainRows(db, QStringLiteral("select distinct KOD_JPK from KP_RODZAJ_TRANSAKCJI_HANDLOWEJ where KONTRAHENT = 1 or "
                                 "(KIERUNEK_TRANSAKCJI = 'z' and DATA_OD <= ? and DATA_DO >= ?)"),
              {booking, booking});
    PlainRows(db, QStringLiteral("select KP_ID_Rodzaju, KP_RYCZALT_JAKO_NAJEM from KP_HISTORIA_DZIALALNOSCI where "
                                 "IDFirmy = ? and Rok <= ? order by Rok desc limit 1"),
              {kCompany, 2026});
    PlainRows(db, QStringLiteral("select ID, DATA_ZAPISU from KP_ZAPIS where abs(ID_FIRMY) = ? and NR_DOKUMENTU = ? "
                                 "and ID_KONTRAHENTA = 0 and DATA_ZAPISU >= ? and DATA_ZAPISU < ? and ID <> ? and ID "
                                 "not in (select ID from KP_ZAPIS where IDDokumentuNadrzednego = ? and "
                                 "IDDokumentuNadrzednego <> 0) and ID not in (select coalesce(IDDokumentuNadrzednego, "
                                 "0) from KP_ZAPIS where ID = ?) order by ID limit 1"),
              {kCompany, number, QStringLiteral("2026-01-01"), QStringLiteral("2027-01-01"), id, id, id});
    PlainRows(db, QStringLiteral("select 1 from KP_TYPY_ODLICZEN where DataOd <= ? and DataDo >= ? and KodOdlVAT = ?"),
              {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"), 1});
    PlainRows(db, QStringLiteral("select ID, NAZWA from KP_REJESTR_VAT where ID_FIRMY = ? and STRUKTURA <> 1 and "
                                 "(RODZAJ_DOKUMENTU & 1) > 0 and coalesce(WARIANT_VAT7, 0) = 2 and coalesce(MARZA, 0) "
                                 "= 0 and coalesce(WARIANT_WSTO, 0) = 0 and (PRZENIESIENIE_ZAPISU & 2) > 0 "
                                 "order by ID"),
              {kCompany});
    PlainLedgerNumbering(db, kCompany, 1, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_REJESTRU) from KP_ZAPIS where ID_REJESTRU_VAT = ? and "
                                 "ID_Samochodu = 0 and MIESIAC_ODLICZENIA_VAT >= ? and MIESIAC_ODLICZENIA_VAT <= ? and "
                                 "ID_FIRMY > 0"),
              {1, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
    const double net = 100.0 + n % 900;
    const double vat = net * 0.23;
    static QSqlQuery* insert = PreparedOnce(db, kPlainInsert);
    PlainInsert(*insert, {id, kCompany, kCompany, number, n, n, net, net, net, net, vat, net, vat, net, vat,
                          net, vat, net + vat, net + vat});
    PlainRemaining(db, id);
    PlainRows(db, QStringLiteral("select coalesce(Wartosc, '0') from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = ? "
                                 "limit 1"),
              {QStringLiteral("MonitorujZmiany8")});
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
