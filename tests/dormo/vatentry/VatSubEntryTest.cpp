// A VAT sub-entry written beside the entry being edited through the child-position insert of the
// entry forms: what a fresh record writes, its totals, amounts and rates kept exactly, the remarks
// and flags a command may or may not have, and a command the record cannot fill.

#include <functional>
#include <memory>
#include <vector>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/vatentry/KSeFValues.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace vat_sub_entry_test {

namespace {

// The entry form's own parameters of the child insert, which the record leaves to it.
const char* const FormParameters[] = {"NieDrukujUwagVAT", "IDVAT150", "NieDotyczyVAT150", "RodzajWspolczynnika"};

class KSeFFrame : public dormo::vatentry::KSeFValues
{
public:
    QString KSeFId() const override { return QStringLiteral("5260250274-20260212-0100A0B1C2D3-A6"); }
    TDateTime ConfirmationDate() const override { return TDateTime(QDateTime(QDate(2026, 2, 12), QTime(10, 15, 30))); }
    TDateTime SendingDate() const override { return {}; }
    QString UpoUrl() const override { return QStringLiteral("https://ksef.example/upo/1"); }
    QString UpoReference() const override { return QStringLiteral("UPO-1"); }
    int DataSource() const override { return 2; }
    bool Modified() const override { return true; }
};

} // namespace

class VatSubEntryTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        EntryBuilder::Main(Parent, Current.Company, QDate(2026, 2, 12)).Write(Db());
    }

    // Runs the child insert as the entry forms do: the record fills the command, the form its own
    // parameters, and the derived columns are filled as on every write of an entry row.
    void Insert(const TStrukturaZapisuVAT& record, const QString& commandText = Dormos::InsertCommandVAT())
    {
        TADOCommand command;
        command.SetConnection(&Db());
        command.SetCommandText(commandText);
        TParameters& parameters = *command.Parameters();
        for (const char* name : FormParameters)
            parameters.ParamByName(QString::fromLatin1(name))->Value = 0;
        record.WriteToParameters(parameters);
        QVariantMap values;
        for (int i = 0; i < parameters.Count(); ++i)
            values.insert(parameters.Items(i)->Name, parameters.Items(i)->Value);
        Dormos::UzupelnijKolumnyPochodne(Db(), values, Dormos::PolecenieInsertVAT);
        for (const QString& derived : {QStringLiteral("id_firmy_abs"), QStringLiteral("RodzajDzial"),
                                       QStringLiteral("DataDodaniaZapisu"), QStringLiteral("RENUMERUJ")})
            parameters.ParamByName(derived)->Value = values.value(derived);
        command.Execute();
    }

    TStrukturaZapisuVAT Position()
    {
        TStrukturaZapisuVAT record;
        record.IDDokumentuNadrzednego = Parent;
        record.DATA_ZAPISU = TDateTime::FromDate(2026, 2, 12);
        return record;
    }

    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(column),
                           {{QStringLiteral("id"), id}});
    }

    static constexpr int Parent = 5000;
};

TEST_F(VatSubEntryTest, AFreshRecordWritesItsDefaults)
{
    const int counterBefore = DataM->NextMaxID(8);
    const TStrukturaZapisuVAT record = Position();
    EXPECT_EQ(record.ID, counterBefore + 2) << "each record takes the next identifier";
    EXPECT_GT(record.ID, Parent);
    EXPECT_EQ(record.ID_FIRMY, Current.Company);
    Insert(record);

    struct Expected
    {
        const char* column;
        QVariant value;
    };
    const std::vector<Expected> expected = {
        {"ID_FIRMY", Current.Company},
        {"IDDokumentuNadrzednego", Parent},
        {"typ_vat", -1},
        {"WARIANT_WSTO", 0},
        {"TYP_OSS", 0},
        {"ID_STAWKI_VAT_UE", QVariant()},
        {"KRAJ_ROZP_WYS", QVariant()},
        {"KSeF_Data_Potwierdzenia", QVariant()},
        {"KSeF_Data_Wyslania", QVariant()},
        {"DATA_ODBIORU_FAKTURY", QVariant()},
        {"DATA_NALICZENIA_VAT", QVariant()},
        {"DATA_WYSTAWIENIA_FAKTURY", QVariant()},
        {"MIESIAC_ODLICZENIA_VAT", QVariant()},
        {"Data_Platnosci", QVariant()},
        {"DATA_KURSU_PD", QVariant()},
        {"DATA_KURSU_VAT", QVariant()},
        {"RodzajKwotyDoNadrzednego", -1},
        {"RodzajKwotyRozrach", -1},
        {"PRZELICZNIK_KURSU_PD", 1},
        {"PRZELICZNIK_KURSU_VAT", 1},
        {"PRZELICZNIK_KURSU_ROZLICZENIA", 1},
        {"Art17bVAT", 0},
        {"Bez_VAT", 0},
    };
    for (const Expected& e : expected) {
        const QVariant stored = Column(record.ID, QString::fromLatin1(e.column));
        if (e.value.isNull())
            EXPECT_TRUE(stored.isNull()) << e.column << " holds " << stored.toString().toStdString();
        else
            EXPECT_EQ(stored.toLongLong(), e.value.toLongLong()) << e.column;
    }
    for (const char* rate : {"KURS_PD", "KURS_VAT", "KURS_ROZLICZENIA"})
        EXPECT_EQ(Column(record.ID, QString::fromLatin1(rate)).toDouble(), 1.0) << rate;
    for (const char* total : {"Wartosc", "WARTOSC_WAL", "WARTOSC_NETTO", "WARTOSC_VAT", "WARTOSC_NETTO_WAL", "WARTOSC_VAT_WAL", "n23", "nzw"})
        EXPECT_EQ(Column(record.ID, QString::fromLatin1(total)).toDouble(), 0.0) << total;
}

TEST_F(VatSubEntryTest, TheTotalsAddEveryRateAndKeepEveryGrosz)
{
    struct Amount
    {
        const char* suffix;
        double net, vat, netForeign, vatForeign;
    };
    struct Case
    {
        const char* what;
        std::vector<Amount> amounts;
        double net, vat, gross, netForeign, vatForeign, grossForeign;
    };
    const std::vector<Case> cases = {
        {"23 % and 0 %", {{"23", 100.00, 23.00, 0, 0}, {"0", 50.00, 0, 0, 0}}, 150.00, 23.00, 173.00, 0, 0, 0},
        {"large amount", {{"8", 123456.78, 9876.54, 0, 0}}, 123456.78, 9876.54, 133333.32, 0, 0, 0},
        {"6.5 % in euro", {{"65", 43.00, 2.80, 10.00, 0.65}}, 43.00, 2.80, 45.80, 10.00, 0.65, 10.65},
        {"many small amounts",
         {{"23", 0.10, 0.02, 0, 0}, {"22", 0.20, 0.04, 0, 0}, {"5n", 0.10, 0.01, 0, 0}, {"zw", 0.30, 0, 0, 0},
          {"dk", 0.01, 0, 0, 0}},
         0.71, 0.07, 0.78, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TStrukturaZapisuVAT record = Position();
        for (const Amount& a : c.amounts)
            record.UstawKwoty(QString::fromLatin1(a.suffix), a.net, a.vat, a.netForeign, a.vatForeign);
        EXPECT_EQ(record.GetNettoWWalucieBazowej(), c.net) << c.what;
        EXPECT_EQ(record.GetBruttoWWalucieBazowej(), c.gross) << c.what;
        Insert(record);
        EXPECT_EQ(Column(record.ID, QStringLiteral("WARTOSC_NETTO")).toDouble(), c.net) << c.what;
        EXPECT_EQ(Column(record.ID, QStringLiteral("WARTOSC_VAT")).toDouble(), c.vat) << c.what;
        EXPECT_EQ(Column(record.ID, QStringLiteral("Wartosc")).toDouble(), c.gross) << c.what;
        EXPECT_EQ(Column(record.ID, QStringLiteral("WARTOSC_NETTO_WAL")).toDouble(), c.netForeign) << c.what;
        EXPECT_EQ(Column(record.ID, QStringLiteral("WARTOSC_VAT_WAL")).toDouble(), c.vatForeign) << c.what;
        EXPECT_EQ(Column(record.ID, QStringLiteral("WARTOSC_WAL")).toDouble(), c.grossForeign) << c.what;
        for (const Amount& a : c.amounts) {
            const QString suffix = QString::fromLatin1(a.suffix);
            EXPECT_EQ(Column(record.ID, u'n' + suffix).toDouble(), a.net) << c.what << " n" << a.suffix;
            EXPECT_EQ(Column(record.ID, u'n' + suffix + QStringLiteral("_WAL")).toDouble(), a.netForeign) << c.what;
            if (a.vat != 0 || a.vatForeign != 0) {
                EXPECT_EQ(Column(record.ID, u'v' + suffix).toDouble(), a.vat) << c.what << " v" << a.suffix;
                EXPECT_EQ(Column(record.ID, u'v' + suffix + QStringLiteral("_WAL")).toDouble(), a.vatForeign) << c.what;
            }
        }
    }
    // The text of the stored amount is the amount, to the grosz.
    TStrukturaZapisuVAT record = Position();
    record.Kwoty(QStringLiteral("23")).Netto = 123456.78;
    record.Kwoty(QStringLiteral("8")).Netto = 1234567.89;
    record.MarzaSprzedaz = 150000.01;
    Insert(record);
    for (auto [column, text] : {std::pair{"n23", "123456.78"}, {"n8", "1234567.89"}, {"WARTOSC_NETTO", "1358024.67"}})
        EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(%1 as varchar(20)) from KP_ZAPIS where ID = :id")
                                  .arg(QString::fromLatin1(column)),
                              {{QStringLiteral("id"), record.ID}})
                      .toString(),
                  QString::fromLatin1(text))
            << column;
    EXPECT_EQ(Column(record.ID, QStringLiteral("MarzaSprzedaz")).toDouble(), 150000.01);
    // A rate without VAT has no VAT amount, and an unknown rate is refused.
    EXPECT_THROW(record.UstawKwoty(QStringLiteral("zw"), 10, 1), Exception);
    EXPECT_THROW(record.Kwoty(QStringLiteral("6")), Exception);
}

TEST_F(VatSubEntryTest, RatesKSeFDataAndTheOptionalParametersOfTheForms)
{
    TWyborKursowWalutDlaPodatkow rates;
    WypelnijListeWalut(rates.SymbolWalutyComboBox, kBaseCurrency);
    rates.SetCurrency(QStringLiteral("EUR"));
    rates.KursPIT->SetRateDate(QDateTime(QDate(2026, 2, 11), QTime(0, 0)));
    rates.KursPIT->SetRate(4.1234567);
    rates.KursVAT->SetRateDate(QDateTime(QDate(2026, 2, 10), QTime(0, 0)));
    rates.KursVAT->SetRate(4.2);
    rates.KursVAT->SetMultiplier(1);
    TWyborRozliczenia settlement;
    settlement.Kurs->SetCurrency(QStringLiteral("EUR"));
    settlement.Kurs->SetRate(4.25);

    TStrukturaZapisuVAT record = Position();
    record.SetTaxRates(rates);
    record.SetSettlementRate(settlement);
    record.SetKSeF(KSeFFrame());
    record.Uwagi = QStringLiteral("uwagi pozycji");
    record.ID_STAWKI_VAT_UE = 7;
    record.KRAJ_ROZP_WYS = QStringLiteral("DE");
    record.Art17bVAT = true;
    Insert(record);
    EXPECT_EQ(Column(record.ID, QStringLiteral("SYM_WALUTY")).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(Column(record.ID, QStringLiteral("KURS_PD")).toDouble(), 4.123457);
    EXPECT_EQ(Column(record.ID, QStringLiteral("KURS_VAT")).toDouble(), 4.2);
    EXPECT_EQ(Column(record.ID, QStringLiteral("KURS_ROZLICZENIA")).toDouble(), 4.25);
    EXPECT_EQ(Column(record.ID, QStringLiteral("DATA_KURSU_PD")).toString().left(10), QStringLiteral("2026-02-11"));
    EXPECT_EQ(Column(record.ID, QStringLiteral("DATA_KURSU_VAT")).toString().left(10), QStringLiteral("2026-02-10"));
    EXPECT_EQ(Column(record.ID, QStringLiteral("KSeF_ID")).toString(), KSeFFrame().KSeFId());
    EXPECT_EQ(Column(record.ID, QStringLiteral("KSeF_Data_Potwierdzenia")).toString().left(19),
              QStringLiteral("2026-02-12 10:15:30"));
    EXPECT_TRUE(Column(record.ID, QStringLiteral("KSeF_Data_Wyslania")).isNull());
    EXPECT_EQ(Column(record.ID, QStringLiteral("KSeF_Zrodlo_Danych")).toInt(), 2);
    EXPECT_EQ(Column(record.ID, QStringLiteral("KSeF_Modyfikowany")).toInt(), 1);
    EXPECT_EQ(Column(record.ID, QStringLiteral("UWAGIVAT")).toString(), QStringLiteral("uwagi pozycji"));
    EXPECT_EQ(Column(record.ID, QStringLiteral("ID_STAWKI_VAT_UE")).toInt(), 7);
    EXPECT_EQ(Column(record.ID, QStringLiteral("KRAJ_ROZP_WYS")).toString(), QStringLiteral("DE"));
    EXPECT_EQ(Column(record.ID, QStringLiteral("Art17bVAT")).toInt(), 1);

    // A command that keeps its remarks in UWAGI and fills Bez_VAT itself gets the remarks there
    // and no Bez_VAT.
    QString registerCommand = Dormos::InsertCommandVAT();
    registerCommand.replace(QStringLiteral(":UWAGIVAT"), QStringLiteral(":UWAGI"));
    registerCommand.replace(QStringLiteral(":Bez_VAT"), QStringLiteral("0"));
    TParameters parameters;
    parameters.ParseSQL(registerCommand);
    ASSERT_EQ(parameters.FindParam(QStringLiteral("Bez_VAT")), nullptr);
    record.WriteToParameters(parameters);
    EXPECT_EQ(parameters.ParamByName(QStringLiteral("uwagi"))->Value.toString(), QStringLiteral("uwagi pozycji"));
    EXPECT_EQ(parameters.FindParam(QStringLiteral("Bez_VAT")), nullptr);
}

TEST_F(VatSubEntryTest, ACommandTheRecordCannotFillInsertsNothing)
{
    QString withoutArt17b = Dormos::InsertCommandVAT();
    withoutArt17b.replace(QRegularExpression(QStringLiteral(",\\s*:Art17bVAT\\b")), QString());
    withoutArt17b.replace(QRegularExpression(QStringLiteral(",\\s*Art17bVAT\\b")), QString());
    ASSERT_FALSE(withoutArt17b.contains(QStringLiteral("Art17bVAT"), Qt::CaseInsensitive));
    TStrukturaZapisuVAT record = Position();
    record.UstawKwoty(QStringLiteral("23"), 100, 23);
    EXPECT_THROW(Insert(record, withoutArt17b), Exception);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), record.ID}})
                  .toInt(),
              0);
    // The same record through the full command is written.
    Insert(record);
    EXPECT_EQ(Column(record.ID, QStringLiteral("Wartosc")).toDouble(), 123.00);
}

} // namespace vat_sub_entry_test
