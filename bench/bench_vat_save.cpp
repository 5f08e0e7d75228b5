// 1,000 sales saved from the VAT register entry form ("Dodaj" of the register, the form filled,
// "Zapisz"; the filling is not timed) into a sales register of 200,000 entries among 1,000,000:
// the data module's add runs the rights check, the transaction and the lock, and the save takes
// the register number inside the transaction, writes the row, works out the remaining amount and
// records the history. The plain side runs the same look-ups and writes with QSqlQuery.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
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
constexpr int kSaves = 1000;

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
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        TAktualnaFirma::PlatnikVAT = true;
        TAktualnyUzytkownik::OperacjeBezposrednie = true;
        MiesiacAktualny = {3, 2026};
        DataMiesiacaAktualnego = TDateTime(QDate(2026, 3, 1));
        KoniecMiesiacaAktualnego = TDateTime(QDate(2026, 3, 31));
        RegisterVatRegisterWindows();
        if (!UstawAktualnyRejestrVAT(c, kRegister))
            qFatal("the sales register is not found");
        UiService::Install(&user());
    });
    return p;
}

// One save as bare statements: the numbering lock, the ledger and register number look-ups, the
// row, the remaining amount and the history.
void plainSave(QSqlDatabase& db, int id, int n)
{
    const QString number = QStringLiteral("FS/P/%1").arg(n);
    PlainRows(db, QStringLiteral("select WARIANT_VAT7, TRYB_NUMERACJI, NR_STARTOWY from KP_REJESTR_VAT where ID = ?"),
              {kRegister});
    QSqlQuery lock(db);
    lock.prepare(QStringLiteral("insert into KP_NUMERACJA_ZAPISOW_BLOKADA (ID_FIRMY, ROK, LICZNIK) values (?, 2026, 1) "
                                "on conflict (ID_FIRMY, ROK) do update set LICZNIK = "
                                "KP_NUMERACJA_ZAPISOW_BLOKADA.LICZNIK + 1"));
    lock.addBindValue(kCompany);
    lock.exec();
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_KSIEGI) from KP_ZAPIS where ID_FIRMY = ? and "
                                 "IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= ? and DATA_ZAPISU <= ?"),
              {kCompany, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_REJESTRU) from KP_ZAPIS where ID_REJESTRU_VAT = ? and "
                                 "ID_Samochodu = 0 and DATA_NALICZENIA_VAT >= ? and DATA_NALICZENIA_VAT <= ? and "
                                 "ID_FIRMY > 0"),
              {kRegister, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
        "DATA_ODBIORU_FAKTURY, DATA_NALICZENIA_VAT, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, ID_REJESTRU_VAT, "
        "ID_Samochodu, KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, WARTOSC, WARTOSC_NETTO, "
        "WARTOSC_VAT, KOD_STAWKI, n23, v23, typ_vat, Bez_VAT, STATUS, RENUMERUJ, KodOdliczeniaVAT) values (?, ?, ?, "
        "100, '2026-03-01', '2026-03-01', '2026-03-01', '2026-03-01', 0, ?, ?, 0, 1, 0, 'PLN', ?, 0, ?, ?, ?, '23', "
        "?, ?, 1, 0, 0, 1, 0)"));
    const double net = 100.0 + n % 900;
    for (const QVariant& value : QVariantList{id, kCompany, kCompany, 5000 + n, kRegister, number, net * 1.23, net,
                                              net * 0.23, net, net * 0.23})
        insert.addBindValue(value);
    insert.exec();
    QSqlQuery remaining(db);
    remaining.prepare(QStringLiteral("update KP_ZAPIS set Pozostalo = WARTOSC - coalesce((select sum(KWOTA) from "
                                     "KP_ROZRACHUNEK where ID_ZAPISU = ?), 0) where ID = ?"));
    remaining.addBindValue(id);
    remaining.addBindValue(id);
    remaining.exec();
    PlainRows(db, QStringLiteral("select coalesce(Wartosc, '0') from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = ? "
                                 "limit 1"),
              {QStringLiteral("MonitorujZmiany102")});
    QSqlQuery history(db);
    history.prepare(QStringLiteral("insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, NrDokumentu, "
                                   "IDWlasciciela, TypWlasciciela, NazwaWlasciciela, ZapisDoBufora, IDUzytkownika, "
                                   "DataModyfikacji, IDPrivFirmy) values (102, 1, ?, ?, ?, 1, 'Firma', 1, null, "
                                   "current_timestamp, ?)"));
    for (const QVariant& value : QVariantList{id, number, kCompany, kCompany})
        history.addBindValue(value);
    history.exec();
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
