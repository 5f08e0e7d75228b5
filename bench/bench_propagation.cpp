// Carrying a contractor's data to its rows in other companies, for an office that keeps the
// contractor in 1,000 companies: the window's company tree filled for the NIP (the companies the
// user keeps and may change, grouped by their data) and three columns carried to every row in
// one transaction, against plain SQL doing the same select (its rows put into a bare tree) and
// update. The pair prints its ratio and goal:
//   Carry  the tree read and shown, all rows ticked, the change built and run (rolled back); goal 1.3x.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/contractors/ContractorPropagation.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/ZmianaDanychKontrahenta.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

namespace bench_propagation {
namespace {

constexpr int kCompanies = 1000;
TFZmianaDanychKontrahenta* g_window = nullptr;
QTreeWidget* g_plainTree = nullptr;
constexpr int kOwn = 1; // the edited contractor, in company 1
const QString kBenchNip = QStringLiteral("1234563218");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterContractors();
        TAktualnaFirma::ID = 1;
        TAktualnyUzytkownik::ID = 1000001;
        const QVariantMap n{{QStringLiteral("n"), kCompanies}};
        const QString numbers =
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) ");
        c.Exec(numbers + QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) select x, "
                                        "printf('Firma %04d', x), printf('Firma numer %d', x), 1 from n"),
               n);
        c.Exec(numbers + QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select "
                                        "1000001, x, 3 from n"),
               n);
        // The contractor in every company, its data in ten variants; twenty other contractors each.
        c.Exec(numbers + QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
                                        "NIPL, SYM_KRAJU, MIEJSCOWOSC, ULICA_LOKAL, ODBIORCA, PLATNIK_VAT, ADRES_WWW) "
                                        "select x, x, 'Kowal', 'Kowal sp. z o.o.', '123-456-32-18', '1234563218', "
                                        "'PL', printf('Miasto %d', x % 10), 'ul. Długa 1', 1, 1, 'kowal.pl' from n"),
               n);
        c.Exec(numbers + QStringLiteral(", k(r) as (select 1 union all select r + 1 from k where r < 20) insert "
                                        "into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                        "ODBIORCA) select 1000 + x * 20 + r, x, printf('Inny %d', r), printf('Inny "
                                        "%d', r), printf('%010d', x * 20 + r), printf('%010d', x * 20 + r), 1 from "
                                        "n, k"),
               n);
        c.Exec(QStringLiteral("analyze"));
    });
    // Made once with the database (outside the counted work): the window with the values the
    // contractor form would give it, the plain connection and its bare tree.
    static const bool ready = [] {
        PlainDatabase(p);
        g_plainTree = new QTreeWidget;
        g_plainTree->setColumnCount(20);
        g_window = new TFZmianaDanychKontrahenta;
        TFZmianaDanychKontrahenta& window = *g_window;
        window.ENazwaPelna->setText(QStringLiteral("Kowal sp. z o.o."));
        window.ENazwaSkrocona->setText(QStringLiteral("Kowal"));
        window.ESymbolKraju->setText(QStringLiteral("PL"));
        window.EMiejscowosc->setText(QStringLiteral("Miasto 1"));
        window.EOdbiorca->setText(QStringLiteral("TAK"));
        window.EPlatnikVAT->setText(QStringLiteral("TAK"));
        window.EWWW->setText(QStringLiteral("kowal.pl"));
        window.cbWWW->setChecked(true);
        window.cMail->setChecked(true);
        window.cbKod->setChecked(true);
        return true;
    }();
    (void)ready;
    return p;
}

// The same rows and the same change, written by hand.
const char* const kPlainSelect =
    "select K.NAZWA_PELNA, K.NAZWA, K.REGON, K.PESEL, K.SYM_KRAJU, K.Wojewodztwo, K.KOD_POCZTOWY, K.MIEJSCOWOSC, "
    "K.ULICA_LOKAL, K.SYM_KRAJU_KOR, K.Wojewodztwo_Kor, K.KOD_POCZTOWY_KOR, K.MIEJSCOWOSC_KOR, K.ULICA_LOKAL_KOR, "
    "K.KontrahentUE, K.ODBIORCA, K.DOSTAWCA, K.PLATNIK_VAT, K.ADRES_WWW, K.Adres_Email, K.ID_KONTRAHENTA, "
    "K.ID_FIRMY, F.NAZWA from KONTRAHENT K join FIRMA F on F.ID_FIRMY = K.ID_FIRMY where K.NIPL = ? and K.ID_FIRMY "
    "in (select IDObiektu from KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = ?) order by F.NAZWA";
const char* const kPlainUpdate =
    "update KONTRAHENT set ADRES_WWW = ?, Adres_Email = ?, KOD_POCZTOWY = ? where NIPL = ? and ID_KONTRAHENTA <> ?";

void Carry_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        db.transaction();
        QSqlQuery select(db);
        select.setForwardOnly(true);
        select.prepare(QString::fromLatin1(kPlainSelect));
        select.addBindValue(kBenchNip);
        select.addBindValue(1000001);
        // The rows into a bare tree, one node per row with its texts.
        QTreeWidget& tree = *g_plainTree;
        tree.clear();
        QList<QTreeWidgetItem*> nodes;
        int rows = 0;
        if (select.exec())
            while (select.next()) {
                QStringList texts;
                for (int column = 0; column < 20; ++column)
                    texts << select.value(column).toString();
                auto* node = new QTreeWidgetItem(texts);
                node->setData(0, Qt::UserRole, select.value(20));
                nodes << node;
                ++rows;
            }
        tree.addTopLevelItems(nodes);
        QSqlQuery update(db);
        update.prepare(QString::fromLatin1(kPlainUpdate));
        for (const QVariant& value : {QVariant(QStringLiteral("nowy.pl")), QVariant(QStringLiteral("biuro@nowy.pl")),
                                      QVariant(QStringLiteral("00-001")), QVariant(kBenchNip), QVariant(kOwn)})
            update.addBindValue(value);
        if (rows != kCompanies || !update.exec() || update.numRowsAffected() != kCompanies - 1)
            state.SkipWithError("plain select or update failed");
        db.rollback();
    }
}

void Carry_Program(benchmark::State& state)
{
    program();
    TADOConnection& connection = *DataM->EditConnection;
    TFZmianaDanychKontrahenta& window = *g_window;
    for (auto _ : state) {
        connection.BeginTrans();
        // The form's own save writes its row first.
        connection.Exec(QStringLiteral("update KONTRAHENT set ADRES_WWW = 'nowy.pl', Adres_Email = 'biuro@nowy.pl', "
                                       "KOD_POCZTOWY = '00-001' where ID_KONTRAHENTA = :id"),
                        {{QStringLiteral("id"), kOwn}});
        window.WczytajListe(QStringLiteral("123-456-32-18"));
        for (int g = 0; g < window.FT->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = window.FT->topLevelItem(g);
            group->setCheckState(0, Qt::Checked);
        }
        const TPolecenieZmian change = ZbudujPolecenieZmian(window, 1, kOwn);
        const int changed = WprowadzZmianyDanych(connection, change, kOwn, 1000001);
        if (change.Kontrahenci.size() != std::size_t(kCompanies - 1) || changed != kCompanies - 1)
            state.SkipWithError("not every company changed");
        connection.RollbackTrans();
    }
}

} // namespace
} // namespace bench_propagation

int RunPropagationBenchmarks(int argc, char** argv)
{
    RegisterPair("Carry", bench_propagation::Carry_Plain, bench_propagation::Carry_Program, 1.3, benchmark::kMillisecond,
                 1.0, 3);
    return RunBenchmarks(argc, argv);
}
