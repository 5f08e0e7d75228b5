// The links of a document asked by kind: the answers over entries, contractors and countries, the
// refusals of unknown kinds, a failing check that raises, and the rewrite of final-invoice links.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/ledger/Links.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

using namespace Dormos;

class LinksTest : public LedgerInCompany
{
protected:
    void SetUp() override
    {
        LedgerInCompany::SetUp();
        EnterLedgerCompany(7);
        const QDate day(2024, 3, 1);
        EntryBuilder::Main(1, 7, day).LedgerNumber(1).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
        EntryBuilder::Main(2, 7, day).Set(QStringLiteral("SYM_WALUTY"), QVariant()).Car(4).Write(Db());
        EntryBuilder::Child(3, 2, 7, day).Car(4).Write(Db());
        EntryBuilder::Buffered(4, 7, day).Set(QStringLiteral("STATUS"), StatusBit(EntryStatus::DepreciationOrNotSettled)).Write(Db());
        // 5 an advance of the final invoice 1; 6 a correction of 1, 8 a later one; 9 corrects 5.
        EntryBuilder::Main(5, 7, day).Set(QStringLiteral("IDFryKoncowej"), 1).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
        EntryBuilder::Main(6, 7, QDate(2024, 3, 5)).Set(QStringLiteral("ID_PIERWOTNEGO"), 1).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
        EntryBuilder::Main(8, 7, QDate(2024, 3, 9)).Set(QStringLiteral("ID_PIERWOTNEGO"), 1).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
        EntryBuilder::Main(9, 7, day).Set(QStringLiteral("IDVAT150"), 5).Set(QStringLiteral("nie_rozliczaj"), true)
            .Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_01 FP")).Write(Db());
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, PLATNIK_VAT, KP_PLATNIK_VAT) values "
                                 "(31, 7, 'A', 1, 1), (32, 7, 'B', 1, 0), (33, 7, 'C', 0, 0)"));
    }
};

TEST_F(LinksTest, EachKindAnswersWithTheRecordThatShowsTheLink)
{
    struct Case
    {
        int kind, id, answer;
    };
    const Case cases[] = {
        {1, 1, 5},  {1, 5, 0},   // the advances of a final invoice
        {3, 6, 6},  {3, 1, 0},   // a correction of an existing entry
        {4, 1, 6},  {4, 6, 0},   // the entry has corrections
        {5, 8, 8},  {5, 6, 0},   // another correction of the same entry not later
        {6, 6, 6},  {6, 8, 0},   // … not earlier
        {10, 1, 1}, {10, 2, 0},  // only with a ledger number
        {16, 1, 1}, {16, 9, 0},  // takes part in settlements
        {17, 4, -7}, {17, 1, 0}, // in the buffer: the negative company
        {19, 2, 3}, {19, 1, 0},  // a parent's child
        {20, 3, 2}, {20, 2, 0},  // the parent of a child
        {23, 2, 2}, {23, 3, 1}, {23, 1, 0}, // the document and its child carry a car
        {24, 5, 9}, {24, 1, 0},  // named as an art. 89a source
        {25, 31, 31}, {25, 32, 0},
        {33, 32, 1}, {33, 33, 0},
        {34, 1, 1}, {34, 2, 0},  // no currency counts as PLN
        {35, 1, 0},              // the builder's entries are without VAT
    };
    for (const Case& c : cases)
        EXPECT_EQ(CzyDokumentMa(c.kind, c.id), c.answer) << c.kind << "/" << c.id;
    // Kind 26 asks about the current company, whatever the id.
    EXPECT_EQ(CzyDokumentMa(26, 0), 0);
    EntryBuilder::Main(10, 7, QDate(2015, 7, 1)).Set(QStringLiteral("ndk"), 10.0).Write(Db());
    EXPECT_EQ(CzyDokumentMa(26, 12345), 10);
}

TEST_F(LinksTest, ListKindsAskAboutAnyMemberOrEveryMember)
{
    struct Case
    {
        int kind;
        QList<int> ids;
        int answer;
    };
    const QList<Case> cases = {
        {10, {2, 3, 1}, 1}, {10, {2, 3}, 0},
        {13, {1, 4}, 4},    {13, {1, 2}, 0},
        {19, {1, 2}, 3},    {20, {1, 3}, 2},
        {24, {1, 5}, 9},    {25, {32, 31}, 31},
        // Every member must fit: all VAT payers; none in PLN (2 has no currency, so PLN).
        {33, {31, 32}, 1},  {33, {31, 33}, 0},
        {34, {1, 5}, 1},    {34, {1, 2}, 0},
        {35, {1, 2}, 0},    {37, {1, 9}, 1}, {37, {1, 2}, 0},
        {10, {}, 0},        {34, {}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CzyDokumentMa(c.kind, c.ids), c.answer) << c.kind;
    EXPECT_EQ(CzyDokumentMa(36, QStringList{QStringLiteral("US"), QStringLiteral("DE")}), 1);
    EXPECT_EQ(CzyDokumentMa(36, QStringList{QStringLiteral("US")}), 0);
}

TEST_F(LinksTest, UnknownKindsAndFailingChecksRaise)
{
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.Message;
        }
        return QString();
    };
    EXPECT_EQ(message([] { CzyDokumentMa(36, 1); }), QStringLiteral("Nieprawidłowy typ powiązania 36 dla CzyDokumentMa"));
    EXPECT_EQ(message([] { CzyDokumentMa(0, 1); }), QStringLiteral("Nieprawidłowy typ powiązania 0 dla CzyDokumentMa"));
    EXPECT_EQ(message([] { CzyDokumentMa(1, QList<int>{1}); }),
              QStringLiteral("Nieobsługiwany typ powiązania 1 dla CzyDokumentMa"));
    // A kind registered later by its subsystem; while its table is missing the question fails
    // instead of answering "no link", so a settled entry is never deleted by mistake.
    RejestrujPowiazanie(9, QStringLiteral("select ID from KP_TABELA_BRAK where ID_ZAPISU = :id"), {});
    EXPECT_THROW(CzyDokumentMa(9, 1), Exception);
    RejestrujPowiazanie(9, {}, {});
}

TEST_F(LinksTest, FinalInvoiceLinksMoveTogether)
{
    ZmienPowiazanieFakturyKoncowej(1, 1, 2);
    EXPECT_EQ(Column(5, QStringLiteral("IDFryKoncowej")).toInt(), 2);
    ZmienPowiazanieFakturyKoncowej(2, 9, 1);
    EXPECT_EQ(Column(9, QStringLiteral("nie_rozliczaj")).toInt(), 0);
    EXPECT_EQ(Column(1, QStringLiteral("nie_rozliczaj")).toInt(), 1);
    // A refused write leaves both as they were and says which statement failed.
    RefuseWrites(Db(), QStringLiteral("KP_ZAPIS"), QStringLiteral("update"));
    try {
        ZmienPowiazanieFakturyKoncowej(2, 1, 9);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Podczas wykonywania polecenia  update KP_ZAPIS set nie_rozliczaj = 0")))
            << e.Message.toStdString();
    }
    EXPECT_EQ(Column(1, QStringLiteral("nie_rozliczaj")).toInt(), 1);
    EXPECT_EQ(Column(9, QStringLiteral("nie_rozliczaj")).toInt(), 0);
}

} // namespace
