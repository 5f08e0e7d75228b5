// The entry row: the three statements from one column catalogue against the table, what a main
// entry, a buffered one and a child VAT position store, the derived columns and the identifiers.
#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "database/procedures/Identifiers.h"
#include "dormo/ledger/EntryColumns.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

using namespace Dormos;

class EntryRowTest : public LedgerFixture
{
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        AddCompany(7);
    }
};

TEST_F(EntryRowTest, EveryCatalogueColumnIsATableColumnAndEveryTableColumnIsWrittenOrKnown)
{
    auto rows = Db().Query(QStringLiteral("select * from KP_ZAPIS where 1 = 0"));
    ASSERT_TRUE(rows);
    QSet<QString> table;
    for (const QString& name : rows->ColumnNames())
        table.insert(name.toLower());
    QSet<QString> written;
    for (const TKolumnaZapisu& column : KolumnyZapisu()) {
        EXPECT_TRUE(table.contains(column.Nazwa.toLower())) << column.Nazwa.toStdString();
        EXPECT_FALSE(written.contains(column.Nazwa.toLower())) << "twice: " << column.Nazwa.toStdString();
        written.insert(column.Nazwa.toLower());
        EXPECT_NE(column.Polecenia, 0u) << column.Nazwa.toStdString();
    }
    // Columns the entry form never writes: kept by settlements, KSeF status, sales summaries, the
    // VAT-to-receipt link, the art. 24d recalculation of their own windows, the group changes'
    // count of booking-date changes and the import an entry came in with.
    const QSet<QString> notWritten{QStringLiteral("pozostalo_wal"),       QStringLiteral("id_fv_do_par"),
                                   QStringLiteral("zest_sprzed"),         QStringLiteral("ksef_status"),
                                   QStringLiteral("ksef_status_czynnosc"), QStringLiteral("ksef_status_blad"),
                                   QStringLiteral("ksef_tryb"),           QStringLiteral("kwotadowyksiegowan"),
                                   QStringLiteral("datawyksiegowan"),     QStringLiteral("trg"),
                                   QStringLiteral("id_transakcji")};
    for (const QString& name : table)
        EXPECT_TRUE(written.contains(name) || notWritten.contains(name)) << name.toStdString();
    // Every rate with an amount column has its net column and twin.
    for (const char* name : {"n23", "v23", "N23_WAL", "V23_WAL", "n5", "n5n", "V5N_WAL", "n0e", "N0E_WAL", "nzw", "nnp",
                             "ndk", "NDK_WAL"})
        EXPECT_NE(KolumnaZapisuPoParametrze(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(KolumnaZapisuPoParametrze(QStringLiteral("v0e")), nullptr);
    EXPECT_EQ(KolumnaZapisuPoParametrze(QStringLiteral("WARTOSC1"))->Nazwa, QStringLiteral("wartosc_kolumny1"));
}

TEST_F(EntryRowTest, AnInsertedEntryKeepsWhatTheFormWroteAndLeavesTheRestEmpty)
{
    const QString remark = QString(150, u'u');
    EntryBuilder::Main(15, 7, QDate(2024, 3, 5))
        .Set(QStringLiteral("UWAGI"), remark)
        .Set(QStringLiteral("UWAGIVAT"), QString(120, u'v'))
        .Set(QStringLiteral("typ_vat"), 1)
        .Set(QStringLiteral("Bez_VAT"), false)
        .Set(QStringLiteral("KOD_STAWKI"), QStringLiteral("23"))
        .Set(QStringLiteral("DATA_NALICZENIA_VAT"), QDate(2024, 3, 5))
        .Write(Db());
    // The VAT lines of the entry: 23 % with an amount, 8 % with none.
    TWierszZapisu lines;
    lines.Ustaw(QStringLiteral("ID"), 16).Ustaw(QStringLiteral("ID_FIRMY"), 7).Ustaw(QStringLiteral("DATA_ZAPISU"),
                                                                                     QDate(2024, 3, 6));
    lines.UstawKwotyStawki(QStringLiteral("23"), 1000.005, 230.001, 1000.005, 230.001);
    lines.UstawKwotyStawki(QStringLiteral("8"), 0, 0, 0, 0);
    lines.UstawKwotyStawki(QStringLiteral("ZW"), 50, 7, 50, 7);
    lines.Wstaw(Db());

    EXPECT_EQ(Column(15, QStringLiteral("UWAGI")).toString(), remark.left(100));
    EXPECT_EQ(Column(15, QStringLiteral("UWAGIVAT")).toString().size(), 100);
    EXPECT_EQ(Column(16, QStringLiteral("n23")).toDouble(), 1000.01);
    EXPECT_EQ(Column(16, QStringLiteral("v23")).toDouble(), 230.0);
    EXPECT_EQ(Column(16, QStringLiteral("nzw")).toDouble(), 50.0);
    for (const char* empty : {"n8", "v8", "N8_WAL", "V8_WAL", "n22", "ODLICZENIE_VAT", "bez_odliczenia_typ", "Pozostalo"})
        EXPECT_TRUE(Column(16, QString::fromLatin1(empty)).isNull()) << empty;
    EXPECT_TRUE(Column(15, QStringLiteral("Pozostalo")).isNull());
    EXPECT_TRUE(Column(15, QStringLiteral("MIESIAC_ODLICZENIA_VAT")).isNull());
    EXPECT_EQ(Column(15, QStringLiteral("DATA_NALICZENIA_VAT")).toString(), QStringLiteral("2024-03-05"));

    Db().ExecProc(QStringLiteral("KP_AktualizujPozostalo"), {15});
    EXPECT_EQ(Column(15, QStringLiteral("Pozostalo")).toDouble(), 100.0);
}

TEST_F(EntryRowTest, DerivedColumnsAreFilledOnEveryWrite)
{
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (7, 2025, 3)"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EntryBuilder::Buffered(20, 7, QDate(2024, 12, 31)).Write(Db());
    EXPECT_EQ(Column(20, QStringLiteral("ID_FIRMY")).toInt(), -7);
    EXPECT_EQ(Column(20, QStringLiteral("id_firmy_abs")).toInt(), 7);
    EXPECT_EQ(Column(20, QStringLiteral("RodzajDzial")).toInt(), 100);
    EXPECT_EQ(Column(20, QStringLiteral("RENUMERUJ")).toInt(), 1);
    const QString added = Column(20, QStringLiteral("DataDodaniaZapisu")).toString();
    EXPECT_GE(QDateTime::fromString(added, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), before) << added.toStdString();

    // Moved into the flat-rate year and posted: the kind follows the new date; the time it was
    // added stays.
    EntryBuilder edited = EntryBuilder::Main(20, 7, QDate(2025, 1, 2));
    edited.Row.Popraw(Db());
    EXPECT_EQ(Column(20, QStringLiteral("id_firmy_abs")).toInt(), 7);
    EXPECT_EQ(Column(20, QStringLiteral("RodzajDzial")).toInt(), 300);
    EXPECT_EQ(Column(20, QStringLiteral("DataDodaniaZapisu")).toString(), added);

    // The summary of the period before the program is never renumbered.
    EntryBuilder::Main(21, 7, QDate(2024, 1, 1)).Set(QStringLiteral("STATUS"), StatusBit(EntryStatus::CarriedForward)).Write(Db());
    EXPECT_EQ(Column(21, QStringLiteral("RENUMERUJ")).toInt(), 0);
}

TEST_F(EntryRowTest, AChildPositionKeepsItsOwnAmountsAndNoLedgerAmount)
{
    EntryBuilder::Main(30, 7, QDate(2024, 5, 1)).Write(Db());
    EntryBuilder::Child(31, 30, 7, QDate(2024, 5, 1))
        .Set(QStringLiteral("KwotaDoNadrzednego"), 150000.01)
        .Set(QStringLiteral("KwotaDoNadrzednego_Wal"), 33333.33)
        .Set(QStringLiteral("NETTOBRUTTO"), 3)
        .Set(QStringLiteral("KWOTA_ZAPISU"), 5.0)
        .Write(Db());
    EXPECT_EQ(Column(31, QStringLiteral("IDDokumentuNadrzednego")).toInt(), 30);
    EXPECT_EQ(Column(31, QStringLiteral("KwotaDoNadrzednego")).toDouble(), 150000.01);
    EXPECT_EQ(Column(31, QStringLiteral("KwotaDoNadrzednego_Wal")).toDouble(), 33333.33);
    for (const char* zero : {"KOLUMNA", "KWOTA_ZAPISU", "NETTOBRUTTO"})
        EXPECT_EQ(Column(31, QString::fromLatin1(zero)).toInt(), 0) << zero;
    EXPECT_TRUE(Column(31, QStringLiteral("Pozostalo")).isNull());
    EXPECT_EQ(Column(30, QStringLiteral("IDDokumentuNadrzednego")).toInt(), 0);
}

// A form that keeps its own column lists writes each row with the columns of the list it gives,
// whichever list (insert or update, longer or shorter) was written before it; a value cleared is
// written as NULL, and the derived columns go with every list.
TEST_F(EntryRowTest, AColumnListWritesItsOwnColumnsWhicheverListWroteBefore)
{
    const QStringList full{QStringLiteral("ID_FIRMY"), QStringLiteral("DATA_ZAPISU"), QStringLiteral("NR_DOKUMENTU"),
                           QStringLiteral("KWOTA_ZAPISU"), QStringLiteral("UWAGI")};
    const QStringList brief{QStringLiteral("id_firmy"), QStringLiteral("data_zapisu"), QStringLiteral("nr_zapisu_ksiegi")};
    const auto row = [](int id, const QString& number, double amount) {
        TWierszZapisu r;
        r.Ustaw(QStringLiteral("ID"), id)
            .Ustaw(QStringLiteral("ID_FIRMY"), 7)
            .Ustaw(QStringLiteral("data_zapisu"), QDate(2024, 4, 2))
            .Ustaw(QStringLiteral("NR_DOKUMENTU"), number)
            .Ustaw(QStringLiteral("kwota_zapisu"), amount)
            .Ustaw(QStringLiteral("UWAGI"), QStringLiteral("uwagi %1").arg(id));
        return r;
    };
    row(40, QStringLiteral("FV 40"), 40.004).WstawKolumny(Db(), full);
    row(41, QStringLiteral("FV 41"), 41.0).WstawKolumny(Db(), brief);
    TWierszZapisu cleared = row(42, QStringLiteral("FV 42"), 42.0);
    cleared.Wyczysc(QStringLiteral("uwagi"));
    EXPECT_FALSE(cleared.Ustawiony(QStringLiteral("UWAGI")));
    EXPECT_TRUE(cleared.Ustawiony(QStringLiteral("nr_dokumentu")));
    EXPECT_EQ(cleared.Wartosc(QStringLiteral("Nr_Dokumentu")).toString(), QStringLiteral("FV 42"));
    cleared.WstawKolumny(Db(), full);

    struct Expected
    {
        int id;
        QVariant number, amount, remark;
    };
    const Expected inserted[] = {
        {40, QStringLiteral("FV 40"), 40.0, QStringLiteral("uwagi 40")},
        {41, QVariant(), QVariant(), QVariant()},
        {42, QStringLiteral("FV 42"), 42.0, QVariant()},
    };
    for (const Expected& e : inserted) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(Column(e.id, QStringLiteral("NR_DOKUMENTU")).toString(), e.number.toString());
        EXPECT_EQ(Column(e.id, QStringLiteral("NR_DOKUMENTU")).isNull(), e.number.isNull());
        EXPECT_EQ(Column(e.id, QStringLiteral("KWOTA_ZAPISU")).isNull(), e.amount.isNull());
        EXPECT_EQ(Column(e.id, QStringLiteral("KWOTA_ZAPISU")).toDouble(), e.amount.toDouble());
        EXPECT_EQ(Column(e.id, QStringLiteral("UWAGI")).isNull(), e.remark.isNull());
        EXPECT_EQ(Column(e.id, QStringLiteral("UWAGI")).toString(), e.remark.toString());
        EXPECT_EQ(Column(e.id, QStringLiteral("id_firmy_abs")).toInt(), 7);
        EXPECT_EQ(Column(e.id, QStringLiteral("RodzajDzial")).toInt(), 100);
        EXPECT_EQ(Column(e.id, QStringLiteral("RENUMERUJ")).toInt(), 1);
        EXPECT_FALSE(Column(e.id, QStringLiteral("DataDodaniaZapisu")).isNull());
    }

    // The short list's ledger number, not set, is written as 0.
    EXPECT_FALSE(Column(41, QStringLiteral("NR_ZAPISU_KSIEGI")).isNull());
    EXPECT_EQ(Column(41, QStringLiteral("NR_ZAPISU_KSIEGI")).toInt(), 0);

    // An update over the short list changes those columns and leaves the others as they were.
    const QVariant added = Column(40, QStringLiteral("DataDodaniaZapisu"));
    TWierszZapisu edited = row(40, QStringLiteral("FV 40 po zmianie"), 1.0);
    edited.Ustaw(QStringLiteral("NR_ZAPISU_KSIEGI"), 5).Ustaw(QStringLiteral("ID_FIRMY"), -7);
    edited.PoprawKolumny(Db(), brief);
    EXPECT_EQ(Column(40, QStringLiteral("NR_ZAPISU_KSIEGI")).toInt(), 5);
    EXPECT_EQ(Column(40, QStringLiteral("ID_FIRMY")).toInt(), -7);
    EXPECT_EQ(Column(40, QStringLiteral("id_firmy_abs")).toInt(), 7);
    EXPECT_EQ(Column(40, QStringLiteral("NR_DOKUMENTU")).toString(), QStringLiteral("FV 40"));
    EXPECT_EQ(Column(40, QStringLiteral("KWOTA_ZAPISU")).toDouble(), 40.0);
    EXPECT_EQ(Column(40, QStringLiteral("DataDodaniaZapisu")), added);
    // The full list again, now as an update: every column of it is written.
    edited.PoprawKolumny(Db(), full);
    EXPECT_EQ(Column(40, QStringLiteral("NR_DOKUMENTU")).toString(), QStringLiteral("FV 40 po zmianie"));
    EXPECT_EQ(Column(40, QStringLiteral("KWOTA_ZAPISU")).toDouble(), 1.0);
    // A list naming a column the catalogue lacks writes nothing.
    EXPECT_THROW(row(43, QStringLiteral("FV 43"), 1.0).WstawKolumny(Db(), {QStringLiteral("NIE_MA_TAKIEJ")}), Exception);
    EXPECT_TRUE(Column(43, QStringLiteral("ID")).isNull());
}

TEST_F(EntryRowTest, AWriterFaultIsRefusedBeforeAnythingIsWritten)
{
    TWierszZapisu row;
    EXPECT_THROW(row.Ustaw(QStringLiteral("NIE_MA_TAKIEJ"), 1), Exception);
    EXPECT_THROW(row.Ustaw(QStringLiteral("id_firmy_abs"), 1), Exception);
    EXPECT_THROW(row.Wstaw(Db()), Exception); // no id
    row.Ustaw(QStringLiteral("ID"), 99).Ustaw(QStringLiteral("ID_FIRMY"), 7).Ustaw(QStringLiteral("DATA_ZAPISU"),
                                                                                  QDate(2024, 1, 1));
    EXPECT_THROW(row.Popraw(Db()), Exception); // no such entry to update
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);
}

TEST_F(EntryRowTest, NewEntryIdsComeFromCounterEightAboveEveryStoredEntry)
{
    EntryBuilder::Main(500, 7, QDate(2024, 1, 1)).Write(Db());
    const qint64 first = dormo::database::TakeIdentifier(Db(), 8) + 1;
    EXPECT_EQ(first, 501);
    EntryBuilder::Main(int(first), 7, QDate(2024, 1, 1)).Write(Db());
    EXPECT_EQ(dormo::database::TakeIdentifier(Db(), 8) + 1, 502);
    auto rows = Db().ExecProc(QStringLiteral("kp_max"), {8});
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), 502);
}

} // namespace
