// The ledger list's commands that change entries, as a user gives them from "Księga": deleting
// the marked or current entries (refusals, warnings, all-or-nothing removal), moving marked
// entries between the buffer and the records, and editing an entry posted from an internal
// document.
#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"

namespace {

const QString kConfirmDelete = QStringLiteral("Czy potwierdzasz usunięcie");
const QString kRenumber = QStringLiteral("Przed wydrukiem księgi i rejestrów VAT konieczna może być renumeracja zapisów");

class LedgerOperationsTest : public LedgerBrowserFixture
{
protected:
    int Company() const { return Current.Company; }

    // A posted (or buffered) entry of the direction with the document number.
    EntryBuilder Entry(int id, const QDate& date, int direction, const QString& number, bool buffered = false)
    {
        EntryBuilder entry = buffered ? EntryBuilder::Buffered(id, Company(), date) : EntryBuilder::Main(id, Company(), date);
        return entry.Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KOLUMNA"), direction == 1 ? 7 : 10)
            .Set(QStringLiteral("wartosc1"), 100.0)
            .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0);
    }
    void Sql(const QString& statement, const QVariantMap& params = {}) { Db().Exec(statement, params); }
    int Count(const QString& statement, const QVariantMap& params = {})
    {
        return Db().Scalar(statement, params).toInt();
    }
    QList<int> Existing()
    {
        QList<int> ids;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_ZAPIS order by ID")); rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    }
    void Lock(const QString& month)
    {
        Sql(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, :d)"),
            {{QStringLiteral("f"), Company()}, {QStringLiteral("d"), month}});
    }
    // Takes the right from the signed-in user until Restore gives it back.
    void Deny(const QString& right)
    {
        Sql(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where KOD = :kod"), {{QStringLiteral("kod"), right}});
    }
    void Restore() { Sql(QStringLiteral("update KP_DOSTEP set KOD = substr(KOD, 5) where KOD like 'off:%'")); }
    static void Mark(TFZapisKPVatB& list, const QList<int>& ids)
    {
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
    }
    int AddDocument(int id, const QString& number, double amount)
    {
        Sql(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota) values (:id, :f, :n, "
                           "'2026-03-31', :k)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("f"), Company()}, {QStringLiteral("n"), number},
             {QStringLiteral("k"), amount}});
        return id;
    }
    void AddItem(int id, int document, double value, int entry)
    {
        Sql(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Kwota, Wartosc, "
                           "ID_ZAPISU) values (:id, :d, 'rozliczenie', :w, :w2, :z)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("d"), document}, {QStringLiteral("w"), value},
             {QStringLiteral("w2"), value}, {QStringLiteral("z"), entry}});
    }
};

// Each refusal of the delete, in the order they are asked, also for a user holding every other
// right; a refused delete leaves every entry, and a permitted one removes exactly the marked ones.
TEST_F(LedgerOperationsTest, DeleteRefusesSettledLockedPostedAndAdvanceEntriesInThatOrder)
{
    const QString settled = QStringLiteral("Co najmniej jeden z kasowanych dokumentów jest rozliczony.");
    const QString locked = QStringLiteral("Nie można usuwać zapisów z zablokowanych okresów.");
    const QString posted =
        QStringLiteral("Nie można usuwać zapisów z księgi nie posiądając uprawnień do operacji bezpośrednich.");
    const QString advance = QStringLiteral("Nie można kasować dokumentów, które są rozliczonymi zaliczkami.");
    struct Case
    {
        const char* name;
        std::function<void()> prepare; // entries 1 (posted, April sale, VAT) and 2 (buffer) exist
        QList<int> marked;
        QString refusal; // empty: deleted
    };
    const auto set = [this](int id, const QString& assignments) {
        Sql(QStringLiteral("update KP_ZAPIS set ") + assignments + QStringLiteral(" where ID = :id"),
            {{QStringLiteral("id"), id}});
    };
    const auto settle = [this](int id) {
        Sql(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values (:z, 0, "
                           "10, 0)"),
            {{QStringLiteral("z"), id}});
    };
    const std::vector<Case> cases = {
        {"settled comes before the lock", [&] { settle(1); Lock(QStringLiteral("2026-04-01")); }, {1}, settled},
        {"a settlement marked MP90 settles nothing", [&] {
             Sql(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                                "(1, 0, 10, 1)"));
         }, {1}, {}},
        {"booking month locked", [&] { Lock(QStringLiteral("2026-04-01")); }, {1}, locked},
        {"only the VAT month of a sale locked",
         [&] { set(1, QStringLiteral("DATA_NALICZENIA_VAT = '2026-03-31'")); Lock(QStringLiteral("2026-03-01")); }, {1},
         locked},
        {"a sale without VAT is judged by its booking date alone",
         [&] { set(1, QStringLiteral("Bez_VAT = 1, DATA_NALICZENIA_VAT = '2026-03-31'")); Lock(QStringLiteral("2026-03-01")); },
         {1}, {}},
        {"the deduction month of a purchase locked",
         [&] { set(1, QStringLiteral("KIERUNEK = 2, MIESIAC_ODLICZENIA_VAT = '2026-03-01'")); Lock(QStringLiteral("2026-03-01")); },
         {1}, locked},
        {"the invoice receipt of a purchase locked",
         [&] { set(1, QStringLiteral("KIERUNEK = 2, DATA_ODBIORU_FAKTURY = '2026-03-20'")); Lock(QStringLiteral("2026-03-01")); },
         {1}, locked},
        {"a holder of the lock right deletes in a locked month",
         [&] { Restore(); Lock(QStringLiteral("2026-04-01")); }, {1}, {}},
        {"without direct operations a posted entry among buffer ones", [&] { Deny(QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr")); },
         {2, 1}, posted},
        {"without direct operations buffer entries go", [&] { Deny(QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr")); }, {2}, {}},
        {"a settled advance", [&] { set(2, QStringLiteral("Status_zaliczki = 3")); }, {1, 2}, advance},
    };
    Month(2026, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("delete from KP_ROZRACHUNEK"));
        Sql(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));
        Sql(QStringLiteral("delete from KP_ZAPIS"));
        Entry(1, QDate(2026, 4, 2), 1, QStringLiteral("FS 1/2026")).Set(QStringLiteral("Bez_VAT"), 0).Write(Db());
        Entry(2, QDate(2026, 4, 3), 1, QStringLiteral("FS 2/2026"), true).Set(QStringLiteral("Bez_VAT"), 0).Write(Db());
        Deny(QString::fromLatin1(kLiftLocksRight));
        c.prepare();
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        list->RefreshGrid();
        Mark(*list, c.marked);
        if (c.refusal.isEmpty())
            Ui->QueueAnswer(kConfirmDelete, IDYES);
        else
            Ui->ExpectMessage(c.refusal);
        list->BDel->click();
        QList<int> left{1, 2};
        if (c.refusal.isEmpty())
            for (int id : c.marked)
                left.removeAll(id);
        EXPECT_EQ(Existing(), left);
        list->close();
        Restore();
    }
}

} // namespace
