// 1,000 sales saved from the VAT register entry form ("Dodaj" of the register, the form filled,
// "Zapisz") into a sales register of 200,000 entries among 1,000,000. Measured is the save, from the
// click on "Zapisz" to the end of the data module's add: OK runs its checks, and the save takes the
// register number inside the transaction, writes the row, works out the remaining amount, records
// the history and commits; the rights check, opening, loading and filling the form are not
// measured. The plain side runs the same look-ups and writes (the same row, every column the
// program writes) with QSqlQuery.
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"

namespace bench_vat_save {
namespace {

const int kEntries = BenchEntries(1000000);
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kRegister = 1;
const int kSaves = BenchSaves(1000);

// The user who fills every VAT entry form with a 23 % sale and saves it; no box is expected.
SavingUser<TFZapisRejestr>& user()
{
    static SavingUser<TFZapisRejestr> u([](TFZapisRejestr& form, int saved) {
        QComboBox* rates = form.KwotaGlowna->StawkaVATComboBox;
        const int rate = rates->findText(QStringLiteral("23"), Qt::MatchStartsWith);
        rates->setCurrentIndex(rate);
        Q_EMIT rates->activated(rate);
        form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(100.0 + saved % 900);
        form.KwotaGlowna->VAT->Recalculate(true);
        form.ENumerDowodu->setText(QStringLiteral("FS/B/%1").arg(saved));
        // A sale names its buyer, or OK gives its notice first.
        form.FrKontrahent->ENazwa->setText(QStringLiteral("Jan Kowalski"));
        form.FrKontrahent->EAdres->setText(QStringLiteral("Polna 1, Kraków"));
    });
    return u;
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                              "TRYB_NUMERACJI) values (:r, :f, 'Sprzedaż', 1, 3, 2)"),
               {{QStringLiteral("r"), kRegister}, {QStringLiteral("f"), kCompany}});
        // The company's 200,000 entries are the register's sales, numbered within each month.
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :r, ID_Samochodu = 0, KIERUNEK = 1, "
                              "DATA_NALICZENIA_VAT = DATA_ZAPISU, NR_ZAPISU_REJESTRU = 1 + ID / 5 % 5000 "
                              "where ID_FIRMY = :f"),
               {{QStringLiteral("r"), kRegister}, {QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc) values "
                              "('MonitorujZmiany102', '1')"));
        c.Exec(QStringLiteral("analyze"));
        EnterLedgerBenchCompany(kCompany);
        RegisterVatRegisterWindows();
        if (!UstawAktualnyRejestrVAT(c, kRegister))
            qFatal("the sales register is not found");
        UiService::Install(&user());
    });
    return p;
}

// The insert of a sale as the program's save writes it: every column it writes, with the same
// values; the id, company, number, register and its number and the amounts are bound.
const QString kPlainInsert = QStringLiteral(
    "insert into KP_ZAPIS (Art17bVAT, Art28Art100, Bez_VAT, CZY_FV_DO_PAR, CzyNota, DATA_KURSU_PD, DATA_KURSU_VAT, "
    "DATA_NALICZENIA_VAT, DATA_ODBIORU_FAKTURY, DATA_WYSTAWIENIA_FAKTURY, DATA_ZAPISU, DataDodaniaZapisu, "
    "Data_Platnosci, FISKALNY, ID, IDDokumentuNadrzednego, IDVAT150, ID_FIRMY, ID_KONTRAHENTA, ID_PIERWOTNEGO, "
    "ID_REJESTRU_VAT, ID_STAWKI_VAT_UE, ID_Samochodu, KIERUNEK, KOD_STAWKI, KOLUMNA, KONTRAHENT_ADRES, "
    "KONTRAHENT_KOD_KRAJU, KONTRAHENT_NAZWA, KONTRAHENT_NIP, KOREKTA, KRAJ_ROZP_WYS, KSeF_Data_Potwierdzenia, "
    "KSeF_Data_Wyslania, KSeF_ID, KSeF_Modyfikowany, KSeF_UPO_Reference, KSeF_UPO_URL, KSeF_Zrodlo_Danych, KURS_PD, "
    "KURS_ROZLICZENIA, KURS_VAT, KWOTA_ZAPISU, KWOTA_ZAPISU_WAL, KodOdliczeniaVAT, KwotaDoNadrzednego, "
    "KwotaDoNadrzednego_Wal, MIESIAC_ODLICZENIA_VAT, MP, MPP_KwotaDobrowolna, MPP_KwotaVAT, MPP_Rodzaj, Marza, "
    "MarzaSprzedaz, MarzaSprzedaz_WAL, MarzaZakup, MarzaZakup_WAL, N0E_WAL, N0_WAL, N12_WAL, N22_WAL, N23_WAL, "
    "N3_WAL, N4_WAL, N5N_WAL, N5_WAL, N65_WAL, N7_WAL, N8_WAL, NDK_TowUsl, NDK_WAL, NETTOBRUTTO, NIEFISKALNY, "
    "NNP_WAL, NR_DOKUMENTU, NR_DOKUMENTU_PIERWOTNEGO, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, NR_ZAPISU_REJESTRU_TP, "
    "NZW_WAL, NieDotyczyVAT150, NieDrukujUwagVAT, ODLICZENIE_VAT, OPIS_ZDARZENIA, OpisUslugi, PRZELICZNIK_KURSU_PD, "
    "PRZELICZNIK_KURSU_ROZLICZENIA, PRZELICZNIK_KURSU_VAT, PrzedmiotOpodatkowania, Przeliczaj, RENUMERUJ, "
    "RODZAJ_TRANSAKCJI_HANDLOWEJ, RodzajDzial, RodzajKwotyDoNadrzednego, RodzajKwotyRozrach, RodzajWspolczynnika, "
    "STATUS_KURSU_PD, STATUS_KURSU_VAT, SYM_WALUTY, TYP_OSS, Tax_Free, Typ_Kontrahenta, UWAGIVAT, Uslugi, V12_WAL, "
    "V22_WAL, V23_WAL, V3_WAL, V4_WAL, V5N_WAL, V5_WAL, V65_WAL, V7_WAL, V8_WAL, WARIANT_WSTO, WARTOSC_NETTO, "
    "WARTOSC_NETTO_WAL, WARTOSC_VAT, WARTOSC_VAT_WAL, WARTOSC_WAL, Wartosc, ZWERYF_RODZ_TRANS_HAND, Zakup_Paliwa, "
    "bez_odliczenia_typ, id_firmy_abs, n0, n0e, n12, n22, n23, n3, n4, n5, n5n, n65, n7, n8, ndk, nie_rozliczaj, "
    "nnp, nzw, trojstronna, typ_vat, v12, v22, v23, v3, v4, v5, v5n, v65, v7, v8) values (0, 0, 0, 0, 0, "
    "'2026-02-27', '2026-02-27', '2026-03-01', '2026-03-01', '2026-03-01', '2026-03-01', current_timestamp, "
    "'2026-03-01', 0, ?, 0, 0, ?, null, 0, ?, null, 0, 1, '23', 0, 'Polna 1, Kraków', '', 'Jan Kowalski', '', 0, "
    "null, null, null, '', 0, '', '', 0, 1.0, 1.0, 1.0, 0.0, 0.0, 0, 0.0, 0.0, null, 0, 0.0, 0.0, 0, 0, 0.0, 0.0, "
    "0.0, 0.0, null, null, null, null, null, null, null, null, null, null, null, null, 0, null, 0, 0, null, ?, null, "
    "0, ?, 0, null, 0, 0, null, null, null, 1, 1, 1, '', 1, 1, 'BFK', 100, -1, 1, 0, 0, 0, 'PLN', 0, 0, 'K', '', 0, "
    "null, null, null, null, null, null, null, null, null, null, 0, ?, ?, ?, ?, 0.0, 0.0, 0, null, null, ?, null, "
    "null, null, null, ?, null, null, null, null, null, null, null, null, 1, null, null, 0, 1, null, null, ?, null, "
    "null, null, null, null, null, null)");

// One save as bare statements: the look-ups of the checks (with the sale's duplicate number and
// corrective notes), the numbering lock, the ledger and register number look-ups, the row, the
// remaining amount and the history with its user.
void plainSave(QSqlDatabase& db, int id, int n)
{
    const QString number = QStringLiteral("FS/P/%1").arg(n);
    PlainCheckLookups(db, kCompany, QStringLiteral("2026-03-01"), id);
    PlainRows(db, QStringLiteral("select ID from KP_ZAPIS where ID_FIRMY = ? and NR_DOKUMENTU = ? and KIERUNEK = 1 "
                                 "and DATA_ZAPISU >= ? and DATA_ZAPISU < ? and ID <> ? and "
                                 "coalesce(IDDokumentuNadrzednego, 0) = 0 and ID_REJESTRU_VAT <> 0 limit 1"),
              {kCompany, number, QStringLiteral("2026-01-01"), QStringLiteral("2027-01-01"), id});
    PlainRows(db, QStringLiteral("select count(*) from KP_NOTY_KORYGUJACE where ID_ZAPISU = ?"), {id});
    PlainRows(db, QStringLiteral("select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = ? and Rok <= ? "
                                 "order by Rok desc limit 1"),
              {kCompany, 2026});
    PlainLedgerNumbering(db, kCompany, kRegister, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_REJESTRU) from KP_ZAPIS where ID_REJESTRU_VAT = ? and "
                                 "ID_Samochodu = 0 and DATA_NALICZENIA_VAT >= ? and DATA_NALICZENIA_VAT <= ? and "
                                 "ID_FIRMY > 0"),
              {kRegister, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
    const double net = 100.0 + n % 900;
    const double vat = net * 0.23;
    static QSqlQuery* insert = PreparedOnce(db, kPlainInsert);
    PlainInsert(*insert, {id, kCompany, kRegister, number, 5000 + n, net, net, vat, vat, kCompany, net, vat});
    PlainRemaining(db, id);
    PlainRows(db, QStringLiteral("select coalesce(Wartosc, '0') from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = ? "
                                 "limit 1"),
              {QStringLiteral("MonitorujZmiany102")});
    PlainRows(db, QStringLiteral("select ID from KP_UZYTKOWNIK where HOSTPROCESS = ? and ADRES_IP = ? order by case "
                                 "when NR_SPID = ? then 0 else 1 end, ID limit 1"),
              {QString::number(QCoreApplication::applicationPid()), QSysInfo::machineHostName(),
               QCoreApplication::applicationPid()});
    PlainInsert(PlainStatement(db, QStringLiteral("insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, "
                                                  "NrDokumentu, IDWlasciciela, TypWlasciciela, NazwaWlasciciela, "
                                                  "ZapisDoBufora, IDUzytkownika, DataModyfikacji, IDPrivFirmy) values "
                                                  "(102, 1, ?, ?, ?, 1, null, 1, null, current_timestamp, ?)")),
                {id, number, kCompany, kCompany});
}

void ZapiszVAT1000_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    RunPlainSaves(state, db, kSaves, plainSave);
}

void ZapiszVAT1000_Program(benchmark::State& state)
{
    program();
    RunProgramSaves(state, user(), 102, kSaves);
}

} // namespace
} // namespace bench_vat_save

int RunVatSaveBenchmarks(int argc, char** argv)
{
    using namespace bench_vat_save;
    RegisterPair("ZapiszVAT1000", ZapiszVAT1000_Plain, ZapiszVAT1000_Program, 1.5, benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
