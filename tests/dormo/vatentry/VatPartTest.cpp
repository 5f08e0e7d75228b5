// The VAT part both entry forms load from a stored entry: what a stored row gives, what a NULL
// column gives, what the snapshot of an edited entry keeps, and the rules of the tax point and the
// caption of the moment of adding.

#include <initializer_list>

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include "dormo/vatentry/VatPart.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"

namespace vat_part_test {

using dormo::vatentry::VatPart;

class VatPartTest : public SignedInCompany
{
protected:
    VatPart ReadEntry(int id)
    {
        TADODataSet row;
        row.SetConnection(&Db());
        row.SetCommandText(QStringLiteral("select * from KP_ZAPIS where ID = %1").arg(id));
        row.Open();
        EXPECT_FALSE(row.IsEmpty());
        return VatPart::Read(row);
    }
};

// A purchase with every value of its VAT part stored reads back as stored: texts trimmed where
// the forms show them trimmed, the deduction month as stored, the rate multiplier as stored.
TEST_F(VatPartTest, StoredValuesOfAPurchaseAreReadAsStored)
{
    EntryBuilder::Main(501, Current.Company, QDate(2025, 3, 10))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), QDate(2025, 3, 8))
        .Set(QStringLiteral("DATA_ODBIORU_FAKTURY"), QDate(2025, 3, 12))
        .Set(QStringLiteral("DATA_NALICZENIA_VAT"), QDate(2025, 3, 9))
        .Set(QStringLiteral("Data_Platnosci"), QDate(2025, 4, 7))
        .Set(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), QDate(2025, 4, 1))
        .Set(QStringLiteral("typ_vat"), 4)
        .Set(QStringLiteral("Bez_VAT"), false)
        .Set(QStringLiteral("Trojstronna"), 1)
        .Set(QStringLiteral("Uslugi"), 1)
        .Set(QStringLiteral("WARIANT_WSTO"), 0)
        .Set(QStringLiteral("TYP_OSS"), 2)
        .Set(QStringLiteral("RodzajWspolczynnika"), 1)
        .Set(QStringLiteral("KodOdliczeniaVAT"), 402)
        .Set(QStringLiteral("MP"), true)
        .Set(QStringLiteral("Art17bVAT"), true)
        .Set(QStringLiteral("IDVAT150"), 77)
        .Set(QStringLiteral("KOREKTA"), 1)
        .Set(QStringLiteral("NR_DOKUMENTU_PIERWOTNEGO"), QStringLiteral("  FV/1/2025  "))
        .Set(QStringLiteral("ID_PIERWOTNEGO"), 400)
        .Set(QStringLiteral("ID_KONTRAHENTA"), 31)
        .Set(QStringLiteral("TYP_KONTRAHENTA"), QStringLiteral("U"))
        .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral(" 5260250995 "))
        .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Dostawca sp. z o.o."))
        .Set(QStringLiteral("KONTRAHENT_KOD_KRAJU"), QStringLiteral("PL"))
        .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR "))
        .Set(QStringLiteral("KURS_ROZLICZENIA"), 4.2512)
        .Set(QStringLiteral("PRZELICZNIK_KURSU_ROZLICZENIA"), 100)
        .Set(QStringLiteral("Wartosc"), 1230.0)
        .Set(QStringLiteral("WARTOSC_WAL"), 289.33)
        .Set(QStringLiteral("nie_rozliczaj"), true)
        .Set(QStringLiteral("MPP_Rodzaj"), 2)
        .Set(QStringLiteral("MPP_KwotaVAT"), 230.0)
        .Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral(" TP "))
        .Set(QStringLiteral("ZWERYF_RODZ_TRANS_HAND"), true)
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral(" FK/7 "))
        .Set(QStringLiteral("PrzedmiotOpodatkowania"), QStringLiteral(" usługa "))
        .Set(QStringLiteral("UWAGIVAT"), QStringLiteral(" uwaga "))
        .Set(QStringLiteral("WARTOSC_NETTO"), 1000.0)
        .Set(QStringLiteral("WARTOSC_VAT"), 230.0)
        .Write(Db());

    const VatPart p = ReadEntry(501);
    EXPECT_EQ(p.Id, 501);
    EXPECT_EQ(p.Booking, QDate(2025, 3, 10));
    EXPECT_EQ(p.Issued, QDate(2025, 3, 8));
    EXPECT_EQ(p.Received, QDate(2025, 3, 12));
    EXPECT_TRUE(p.VatDateStored);
    EXPECT_EQ(p.VatDate, QDate(2025, 3, 9));
    EXPECT_TRUE(p.PaymentDateStored);
    EXPECT_EQ(p.PaymentDate, QDate(2025, 4, 7));
    EXPECT_TRUE(p.DeductionMonthStored);
    EXPECT_EQ(p.DeductionMonth, QDate(2025, 4, 1));
    EXPECT_EQ(p.VatType, 4);
    EXPECT_TRUE(p.Triangular);
    EXPECT_TRUE(p.Services);
    EXPECT_EQ(p.WstoVariant, 0);
    EXPECT_EQ(p.OssType, 2);
    EXPECT_EQ(p.CoefficientKind, 1);
    ASSERT_TRUE(p.DeductionCode.has_value());
    EXPECT_EQ(*p.DeductionCode, 402);
    EXPECT_TRUE(p.CashVat);
    EXPECT_TRUE(p.Art17b);
    EXPECT_EQ(p.Vat150SourceId, 77);
    EXPECT_EQ(p.Correction, 1);
    EXPECT_EQ(p.CorrectedDocNumber, QStringLiteral("FV/1/2025"));
    EXPECT_EQ(p.CorrectedEntryId, 400);
    EXPECT_EQ(p.PartyId, 31);
    EXPECT_EQ(p.PartyKind, 'U');
    EXPECT_EQ(p.PartyNip, QStringLiteral("5260250995"));
    EXPECT_EQ(p.PartyName, QStringLiteral("Dostawca sp. z o.o."));
    EXPECT_EQ(p.PartyCountry, QStringLiteral("PL"));
    EXPECT_EQ(p.Currency, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(p.SettlementRate, 4.2512);
    EXPECT_EQ(p.SettlementRateMultiplier, 100);
    EXPECT_DOUBLE_EQ(p.Settlement, 1230.0);
    EXPECT_DOUBLE_EQ(p.SettlementForeign, 289.33);
    EXPECT_TRUE(p.NotSettled);
    EXPECT_EQ(p.SplitKind, 2);
    EXPECT_DOUBLE_EQ(p.SplitVatAmount, 230.0);
    EXPECT_EQ(p.TransactionCodes, QStringLiteral("TP"));
    EXPECT_TRUE(p.CodesVerified);
    EXPECT_EQ(p.DocumentNumber, QStringLiteral("FK/7"));
    EXPECT_EQ(p.Subject, QStringLiteral("usługa"));
    // Remarks are shown as stored by the ledger's form; the register's form trims them itself.
    EXPECT_EQ(p.VatRemarks, QStringLiteral(" uwaga "));
    EXPECT_DOUBLE_EQ(p.Net, 1000.0);
    EXPECT_DOUBLE_EQ(p.Vat, 230.0);
    // The entry writer stamps the moment of adding.
    EXPECT_TRUE(p.AddedCaption.startsWith(QStringLiteral("Data dodania zapisu: ")));
}

// NULL columns read as the forms expect: no VAT date, payment date or deduction month (and not
// "stored"), VAT type 0, no WSTO variant nor OSS type (-1, not 0, which are real values), no
// deduction code, the kind 'K', and a multiplier of at least 1.
TEST_F(VatPartTest, NullColumnsReadAsUndeterminedAndAbsent)
{
    EntryBuilder::Main(502, Current.Company, QDate(2025, 3, 10))
        .Set(QStringLiteral("DATA_NALICZENIA_VAT"), QVariant())
        .Set(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), QVariant())
        .Set(QStringLiteral("Data_Platnosci"), QVariant())
        .Set(QStringLiteral("typ_vat"), QVariant())
        .Set(QStringLiteral("WARIANT_WSTO"), QVariant())
        .Set(QStringLiteral("TYP_OSS"), QVariant())
        .Set(QStringLiteral("KodOdliczeniaVAT"), QVariant())
        .Set(QStringLiteral("TYP_KONTRAHENTA"), QVariant())
        .Set(QStringLiteral("PRZELICZNIK_KURSU_ROZLICZENIA"), 0)
        .Set(QStringLiteral("RodzajWspolczynnika"), -1)
        .Write(Db());

    const VatPart p = ReadEntry(502);
    EXPECT_FALSE(p.VatDateStored);
    EXPECT_FALSE(p.VatDate.isValid());
    EXPECT_FALSE(p.DeductionMonthStored);
    EXPECT_FALSE(p.DeductionMonth.isValid());
    EXPECT_FALSE(p.PaymentDateStored);
    EXPECT_EQ(p.VatType, 0);
    EXPECT_EQ(p.WstoVariant, -1);
    EXPECT_EQ(p.OssType, -1);
    EXPECT_FALSE(p.DeductionCode.has_value());
    EXPECT_EQ(p.PartyKind, 'K');
    EXPECT_EQ(p.SettlementRateMultiplier, 1);
    EXPECT_EQ(p.CoefficientKind, 0);
}

// The snapshot of an edited entry keeps the stored KSeF mark, net, VAT and the first day of the
// deduction month, and leaves what the form's controls give alone.
TEST_F(VatPartTest, SnapshotKeepsTheStoredValuesAndTheFirstDayOfTheDeductionMonth)
{
    VatPart p;
    p.KSeFModified = true;
    p.Net = 812.5;
    p.Vat = 186.88;
    p.DeductionMonth = QDate(2025, 6, 17);
    TZapisKPVatBack asLoaded;
    asLoaded.PartyId = 9;
    p.RememberStored(asLoaded);
    EXPECT_TRUE(asLoaded.KSeFModified);
    EXPECT_DOUBLE_EQ(asLoaded.NetValue, 812.5);
    EXPECT_DOUBLE_EQ(asLoaded.VatValue, 186.88);
    EXPECT_EQ(asLoaded.DeductionMonth, QDate(2025, 6, 1));
    EXPECT_EQ(asLoaded.PartyId, 9);

    p.DeductionMonth = QDate();
    p.RememberStored(asLoaded);
    EXPECT_FALSE(asLoaded.DeductionMonth.isValid());
}

TEST(VatPartRulesTest, TaxPointMayBeUndeterminedFrom2014On)
{
    struct Case
    {
        QDate issued;
        bool mayBeUndetermined;
    };
    for (const Case& c : std::initializer_list<Case>{{QDate(2013, 12, 31), false},
                                                     {QDate(2014, 1, 1), true},
                                                     {QDate(2025, 5, 5), true},
                                                     {QDate(), true}}) {
        SCOPED_TRACE(c.issued.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dormo::vatentry::VatDateMayBeUndetermined(c.issued), c.mayBeUndetermined);
    }
}

TEST(VatPartRulesTest, CaptionOfTheMomentOfAdding)
{
    struct Case
    {
        QVariant stored;
        QString caption;
    };
    for (const Case& c : std::initializer_list<Case>{
             {QVariant(QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7))),
              QStringLiteral("Data dodania zapisu: 04.03.2025 09:05:07")},
             {QVariant(QStringLiteral("2025-03-04T21:15:00")), QStringLiteral("Data dodania zapisu: 04.03.2025 21:15:00")},
             {QVariant(), QString()},
             {QVariant(QStringLiteral("wczoraj")), QString()}}) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        EXPECT_EQ(dormo::vatentry::AddedCaption(c.stored), c.caption);
    }
}

} // namespace vat_part_test
