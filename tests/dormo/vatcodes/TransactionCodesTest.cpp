// The JPK codes of a record: the code text as every record stores it, the frame's set operations
// and KSeF markers, the dictionary of codes with their dates, and the chooser opened from a
// record frame placed on a form page as the entry forms place it.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "dormo/vatcodes/EdycjaRodzTransHandl.h"
#include "dormo/vatcodes/KodyTransakcji.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatcodes/WyborRodzTransHandl.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

// An entry form's page with the codes frame, as the ledger and VAT entry forms carry it: the form
// sets the direction, the date and the VAT type, then the user presses the chooser button.
class TFTestZapisKody : public QDialog
{
public:
    TFTestZapisKody()
    {
        auto* pages = new QTabWidget(this);
        auto* page = new QWidget(pages);
        pages->addTab(page, QStringLiteral("1) Dane"));
        Kody = new TFUstalRodzTransHandl(page);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(Kody);
        layout->addStretch();
        (new QVBoxLayout(this))->addWidget(pages);
        Kody->PokazOznaczeniaKSeF(true);
    }
    TFUstalRodzTransHandl* Kody;
};

class TransactionCodesTest : public FreshDatabase
{
protected:
    // The codes the chooser offers (code rows only), opened from the host with these settings;
    // step then acts on the dialog before it is closed with OK.
    QStringList Offered(unsigned char kierunek, const QDate& data, signed char typVAT = 0,
                        const QString& kody = {}, std::function<void(TFEdycjaRodzTransHandl&)> step = {})
    {
        Host.Kody->Kierunek = kierunek;
        Host.Kody->Data = TDateTime(data);
        Host.Kody->TypVAT = typVAT;
        Host.Kody->SetKody(kody);
        QStringList offered;
        Ui->QueueForm<TFEdycjaRodzTransHandl>([&](TFEdycjaRodzTransHandl& dialog) {
            offered = Codes(*dialog.WyborRodzTransHandl);
            if (step) step(dialog);
            dialog.BOK->click();
        });
        Host.Kody->ButtonWybor->click();
        return offered;
    }
    static QStringList Codes(const TWyborRodzTransHandl& chooser)
    {
        QStringList codes;
        for (int row = 0; row < chooser.LiczbaWierszy(); ++row)
            if (!chooser.Wiersz(row)->Kod.isEmpty()) codes << chooser.Wiersz(row)->Kod;
        return codes;
    }
    static int Row(const TWyborRodzTransHandl& chooser, const QString& code)
    {
        for (int row = 0; row < chooser.LiczbaWierszy(); ++row)
            if (chooser.Wiersz(row)->Kod == code) return row;
        return -1;
    }

    TFTestZapisKody Host;
};

TEST_F(TransactionCodesTest, TheCodeTextReadsAndWritesAsRecordsStoreIt)
{
    const struct
    {
        const char* text;
        QStringList codes;
        const char* written;
    } cases[] = {
        {"", {}, ""},
        {"FP TP", {"FP", "TP"}, "FP TP"},
        {"  GTU_01   FP  ", {"GTU_01", "FP"}, "GTU_01 FP"},
        {"FP\tTP\nMPP", {"FP", "TP", "MPP"}, "FP TP MPP"},
        {"FP FP", {"FP", "FP"}, "FP FP"},
        {"\"A B\" C", {"A B", "C"}, "\"A B\" C"},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"\"\"", {""}, "\"\""},
        {"\"open", {"open"}, "open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadCodeText(QString::fromUtf8(c.text)), c.codes);
        EXPECT_EQ(WriteCodeText(c.codes), QString::fromUtf8(c.written));
        EXPECT_EQ(ReadCodeText(WriteCodeText(c.codes)), c.codes);
    }
    EXPECT_EQ(WriteCodeText({QStringLiteral("a;b"), QStringLiteral("c")}, u';'), QStringLiteral("\"a;b\";c"));
    EXPECT_EQ(ReadCodeText(QStringLiteral("a;b;"), u';'), (QStringList{"a", "b", ""}));
}

TEST_F(TransactionCodesTest, TheFramesSetOperationsIgnoreLetterCaseAndNormaliseTheText)
{
    TFUstalRodzTransHandl& f = *Host.Kody;
    const struct
    {
        const char* start;
        std::function<void(TFUstalRodzTransHandl&)> change;
        const char* result;
    } cases[] = {
        {"Z", [](auto& k) { k.ZmienKody("X", ""); k.ZmienKody("Y", ""); }, "Y X Z"},
        {"Z", [](auto& k) { k.ZmienKody("X Y", ""); }, "Y X Z"},
        {"fp TP", [](auto& k) { k.ZmienKody("FP", ""); }, "fp TP"},
        {"FP TP", [](auto& k) { k.ZmienKody("TP", "tp"); }, "TP FP"},
        {"A  B", [](auto& k) { k.ZmienKody("", ""); }, "A B"},
        {"TP FP TP", [](auto& k) { k.UsunKody("tp"); }, "FP TP"},
        {"FP", [](auto& k) { k.UsunKody("MPP"); }, "FP"},
        {"old", [](auto& k) { k.PolaczKody("FP TP", "TP GTU_01"); }, "FP TP TP GTU_01"},
        {"BFK GTU_01", [](auto& k) { k.N21->trigger(); }, "DI GTU_01"},
        {"DI OFF GTU_01", [](auto& k) { k.N1BK1->trigger(); }, "BFK GTU_01"},
        {"GTU_01", [](auto& k) { k.N3OFF1->trigger(); }, "OFF GTU_01"},
        {"\"A B\" C", [](auto& k) { k.UsunKody("C"); }, "\"A B\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        f.SetKody(QString::fromUtf8(c.start));
        c.change(f);
        EXPECT_EQ(f.GetKody(), QString::fromUtf8(c.result));
    }

    f.SetKody(QStringLiteral("FP  TP"));
    EXPECT_EQ(f.GetKody(), QStringLiteral("FP  TP"));
    EXPECT_EQ(f.LabelKody->text(), QStringLiteral("FP,,TP"));
    EXPECT_TRUE(f.CzyZawieraKody(QString()));
    EXPECT_TRUE(f.CzyZawieraKody(QStringLiteral("tp fp")));
    EXPECT_FALSE(f.CzyZawieraKody(QStringLiteral("FP MPP")));
    EXPECT_EQ(f.IndeksKodu(QStringLiteral("tp")), 1);
    EXPECT_EQ(f.IndeksKodu(QStringLiteral("MPP")), -1);
}

TEST_F(TransactionCodesTest, TheKSeFMarkerFollowsTheStoredMarkerWhileItsButtonIsShown)
{
    TFUstalRodzTransHandl& f = *Host.Kody;
    f.SetKody(QStringLiteral("BFK GTU_01"));
    f.UstawOznaczenieKSeF(2);
    EXPECT_EQ(f.GetKody(), QStringLiteral("DI GTU_01"));
    // Unchanged marker: nothing happens, even when the text has lost it meanwhile.
    f.SetKody(QStringLiteral("GTU_01"));
    f.UstawOznaczenieKSeF(2);
    EXPECT_EQ(f.GetKody(), QStringLiteral("GTU_01"));
    f.SetKody(QStringLiteral("BFK GTU_01"));
    f.PokazOznaczeniaKSeF(true);
    EXPECT_EQ(f.GetKody(), QStringLiteral("DI GTU_01"));
    EXPECT_FALSE(f.btOFF->isHidden());
    f.PokazOznaczeniaKSeF(false);
    EXPECT_EQ(f.GetKody(), QStringLiteral("GTU_01"));
    EXPECT_TRUE(f.btOFF->isHidden());
    // Hidden markers: a new marker only removes them.
    f.SetKody(QStringLiteral("OFF FP"));
    f.UstawOznaczenieKSeF(1);
    EXPECT_EQ(f.GetKody(), QStringLiteral("FP"));
    // Clearing empties the text, the marker included, and shows the marker button again.
    f.ButtonUsun->click();
    EXPECT_EQ(f.GetKody(), QString());
    EXPECT_FALSE(f.btOFF->isHidden());
}

TEST_F(TransactionCodesTest, TheDictionaryHoldsTheCodesOfTheRegulationWithTheirDates)
{
    const struct
    {
        const char* code;
        const char* direction;
        const char* from;
        const char* to;
        const char* type;
        int contractor;
    } cases[] = {
        {"GTU_01", "s", "2020-10-01", "9999-12-31", "g", 0},  {"GTU_13", "s", "2020-10-01", "9999-12-31", "g", 0},
        {"SW", "s", "2020-10-01", "2021-06-30", "t", 0},      {"EE", "s", "2020-10-01", "2021-06-30", "t", 0},
        {"WSTO_EE", "s", "2021-07-01", "9999-12-31", "t", 0}, {"IED", "s", "2021-07-01", "9999-12-31", "t", 0},
        {"TP", "s", "2020-10-01", "9999-12-31", "t", 1},      {"TT_WNT", "s", "2020-10-01", "9999-12-31", "t", 0},
        {"TT_D", "s", "2020-10-01", "9999-12-31", "t", 0},    {"MR_T", "s", "2020-10-01", "9999-12-31", "t", 0},
        {"MR_UZ", "s", "2020-10-01", "9999-12-31", "t", 0},   {"I_42", "s", "2020-10-01", "9999-12-31", "t", 0},
        {"I_63", "s", "2020-10-01", "9999-12-31", "t", 0},    {"B_SPV", "s", "2020-10-01", "9999-12-31", "t", 0},
        {"B_SPV_DOSTAWA", "s", "2020-10-01", "9999-12-31", "t", 0},
        {"B_MPV_PROWIZJA", "s", "2020-10-01", "9999-12-31", "t", 0},
        {"MPP", "s", "2020-10-01", "2021-12-31", "t", 0},     {"MPP", "z", "2020-10-01", "2021-12-31", "t", 0},
        {"IMP", "z", "2022-01-01", "9999-12-31", "t", 0},     {"RO", "s", "2020-10-01", "9999-12-31", "d", 0},
        {"WEW", "s", "2020-10-01", "9999-12-31", "d", 0},     {"FP", "s", "2020-10-01", "9999-12-31", "d", 0},
        {"MK", "z", "2020-10-01", "9999-12-31", "d", 0},      {"VAT_RR", "z", "2020-10-01", "9999-12-31", "d", 0},
        {"WEW", "z", "2020-10-01", "9999-12-31", "d", 0},     {"BFK", "s", "2026-02-01", "9999-12-31", "e", 0},
        {"DI", "z", "2026-02-01", "9999-12-31", "e", 0},      {"OFF", "s", "2026-02-01", "9999-12-31", "e", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.direction);
        const auto row = Db().Query(
            QStringLiteral("select DATA_OD, DATA_DO, TYP_JPK, KONTRAHENT from KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ "
                           "where KOD_JPK = :kod and KIERUNEK_TRANSAKCJI = :kierunek"),
            {{QStringLiteral("kod"), QString::fromLatin1(c.code)}, {QStringLiteral("kierunek"), QString::fromLatin1(c.direction)}});
        ASSERT_FALSE(row->AtEnd());
        EXPECT_EQ(row->Value(0).toString(), QString::fromLatin1(c.from));
        EXPECT_EQ(row->Value(1).toString(), QString::fromLatin1(c.to));
        EXPECT_EQ(row->Value(2).toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(row->Value(3).toInt(), c.contractor);
    }
    // GTU codes mark sales only; no code is offered twice for one direction on one day.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ where TYP_JPK = 'g' "
                                         "and KIERUNEK_TRANSAKCJI <> 's'")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ a join "
                                         "KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ b on a.KOD_JPK = b.KOD_JPK and "
                                         "a.KIERUNEK_TRANSAKCJI = b.KIERUNEK_TRANSAKCJI and a.ID_RODZAJU_TRANSAKCJI < "
                                         "b.ID_RODZAJU_TRANSAKCJI and a.DATA_OD <= b.DATA_DO and b.DATA_OD <= a.DATA_DO"))
                  .toInt(), 0);
}

TEST_F(TransactionCodesTest, TheChooserOffersTheCodesOfTheDateAndDirection)
{
    const struct
    {
        unsigned char direction;
        QDate date;
        signed char vatType;
        const char* offered;
        const char* notOffered;
    } cases[] = {
        {1, {2020, 10, 1}, 0, "GTU_01", "MK"},
        {1, {2020, 9, 30}, 0, "TP", "GTU_01"},
        {1, {2021, 6, 30}, 0, "SW", "WSTO_EE"},
        {1, {2021, 7, 1}, 0, "WSTO_EE", "SW"},
        {2, {2024, 5, 1}, 0, "IMP", "GTU_01"},
        {2, {2024, 5, 1}, 0, "TP", "MPP"},
        {1, {2026, 2, 1}, 0, "BFK", "VAT_RR"},
        {1, {2026, 1, 31}, 0, "FP", "BFK"},
        // The VAT type decides alone: 5 both directions, 4 purchase, 10 undecided.
        {1, {2024, 5, 1}, 5, "IMP", ""},
        {1, {2024, 5, 1}, 5, "GTU_01", ""},
        {1, {2024, 5, 1}, 4, "MK", "GTU_01"},
        {1, {2024, 5, 1}, 10, "WEW", "GTU_01"},
        // Undecided: what both directions share on the date, and the contractor codes.
        {0, {2021, 3, 1}, 0, "MPP", "FP"},
        {0, {2021, 3, 1}, 0, "TP", "MK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.direction) + "/" +
                     std::to_string(c.vatType) + " " + c.offered);
        const QStringList offered = Offered(c.direction, c.date, c.vatType);
        EXPECT_TRUE(offered.contains(QString::fromLatin1(c.offered))) << offered.join(u' ').toStdString();
        if (*c.notOffered) {
            EXPECT_FALSE(offered.contains(QString::fromLatin1(c.notOffered)));
        }
    }
    EXPECT_EQ(Offered(0, {2021, 3, 1}, 0), (QStringList{"WEW", "MPP", "TP"}));
}

TEST_F(TransactionCodesTest, TheRecordsCodesComeBackTickedInListOrderAndUnknownOnesUnderTheirOwnGroup)
{
    QStringList groups;
    QString unknownText;
    Offered(1, {2024, 5, 1}, 0, QStringLiteral("XYZ FP GTU_12 SW"), [&](TFEdycjaRodzTransHandl& dialog) {
        TWyborRodzTransHandl& chooser = *dialog.WyborRodzTransHandl;
        for (int row = 0; row < chooser.LiczbaWierszy(); ++row)
            if (chooser.Wiersz(row)->Kod.isEmpty()) groups << chooser.ListaOznaczen->item(row)->text();
        const int xyz = Row(chooser, QStringLiteral("XYZ"));
        ASSERT_GE(xyz, 0);
        EXPECT_TRUE(chooser.CzyZaznaczony(xyz));
        unknownText = chooser.ListaOznaczen->item(xyz)->text();
        // SW ended in 2021: not offered on the date, it stands ticked with its description.
        const int sw = Row(chooser, QStringLiteral("SW"));
        ASSERT_GT(sw, xyz);
        EXPECT_TRUE(chooser.CzyZaznaczony(sw));
        EXPECT_TRUE(chooser.ListaOznaczen->item(sw)->text().startsWith(QStringLiteral("SW - Dostawa w ramach")));
        // The user unticks the unknown code.
        chooser.Zaznacz(xyz, false);
        EXPECT_TRUE(chooser.ZmienionoPrzezUzytkownika);
    });
    EXPECT_EQ(groups, (QStringList{"Typy dokumentów", "Towary i usługi", "Procedury",
                                   "Typy, których słownik nie obejmuje, typy nieaktualne lub prawdopodbonie niezgodne "
                                   "z rodzajem dokumentu"}));
    EXPECT_EQ(unknownText, QStringLiteral("XYZ - "));
    EXPECT_EQ(Host.Kody->GetKody(), QStringLiteral("FP GTU_12 SW"));
}

TEST_F(TransactionCodesTest, OneDocumentTypeAndOneKSeFMarkerAtATimeAnyNumberOfGoodsCodes)
{
    Offered(1, {2026, 3, 2}, 0, QStringLiteral("RO BFK GTU_01"), [&](TFEdycjaRodzTransHandl& dialog) {
        TWyborRodzTransHandl& chooser = *dialog.WyborRodzTransHandl;
        chooser.Zaznacz(Row(chooser, QStringLiteral("FP")), true);
        chooser.Zaznacz(Row(chooser, QStringLiteral("DI")), true);
        chooser.Zaznacz(Row(chooser, QStringLiteral("GTU_12")), true);
        EXPECT_FALSE(chooser.CzyZaznaczony(Row(chooser, QStringLiteral("RO"))));
        EXPECT_FALSE(chooser.CzyZaznaczony(Row(chooser, QStringLiteral("BFK"))));
    });
    EXPECT_EQ(Host.Kody->GetKody(), QStringLiteral("FP DI GTU_01 GTU_12"));
}

TEST_F(TransactionCodesTest, ShowingAllCodesAsksWithoutADirectionAndKeepsTheTicksItOffers)
{
    const QString question = QStringLiteral("Nierozważne wybieranie kodów transakcji handlowych");
    Ui->QueueAnswer(question, IDNO);
    Offered(0, {2024, 5, 1}, 0, QStringLiteral("TP"), [&](TFEdycjaRodzTransHandl& dialog) {
        TWyborRodzTransHandl& chooser = *dialog.WyborRodzTransHandl;
        chooser.cbPokazWszystkieKody->setChecked(true);
        EXPECT_FALSE(chooser.cbPokazWszystkieKody->isChecked());
        EXPECT_FALSE(Codes(chooser).contains(QStringLiteral("GTU_01")));
    });

    // With the record frame's show-all flag and "Tak", every code of both directions; a code of
    // group 0 that the full list offers moves to its own group, one it does not offer is dropped.
    Ui->QueueAnswer(question, IDYES);
    Host.Kody->PokazWszystkieKody = true;
    const QStringList all = Offered(0, {2024, 5, 1}, 0, QStringLiteral("SW XYZ"), [&](TFEdycjaRodzTransHandl& dialog) {
        TWyborRodzTransHandl& chooser = *dialog.WyborRodzTransHandl;
        EXPECT_TRUE(chooser.cbPokazWszystkieKody->isChecked());
        EXPECT_EQ(chooser.GetKody(), QStringLiteral("SW"));
        EXPECT_EQ(chooser.Wiersz(Row(chooser, QStringLiteral("SW")))->Grupa, 't');
    });
    for (const char* code : {"GTU_01", "MK", "SW", "IMP", "BFK"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(code))) << code;

    // A record with a direction is not asked about.
    const QStringList sales = Offered(1, {2024, 5, 1}, 0);
    EXPECT_TRUE(sales.contains(QStringLiteral("MK")));
}

TEST_F(TransactionCodesTest, AnEmptyListSaysWhyAndDisablesTheVerifiedBox)
{
    Db().Exec(QStringLiteral("update KP_RODZAJ_TRANSAKCJI_HANDLOWEJ set KONTRAHENT = 0"));
    const struct
    {
        unsigned char direction;
        const char* message;
    } cases[] = {
        {2, "Dla zakupów, na dzień 2019-05-31 nie obowiązują oznaczenia."},
        {1, "Dla sprzedaży, na dzień 2019-05-31 nie obowiązują oznaczenia."},
        {0, "Określ rodzaj księgowania (sprzedaż lub zakup)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Host.Kody->Zweryfikowano = true;
        Offered(c.direction, {2019, 5, 31}, 0, {}, [&](TFEdycjaRodzTransHandl& dialog) {
            TWyborRodzTransHandl& chooser = *dialog.WyborRodzTransHandl;
            EXPECT_TRUE(chooser.ListaOznaczen->isHidden());
            EXPECT_FALSE(chooser.ListaJestPusta->isHidden());
            EXPECT_EQ(chooser.ListaJestPusta->text(),
                      QStringLiteral("Lista oznaczeń transakcji handlowych, jest pusta.\n\n") + QString::fromUtf8(c.message));
            EXPECT_FALSE(chooser.OpcjaZweryfikowano->isEnabled());
            EXPECT_TRUE(chooser.CzyZweryfikowano());
            chooser.UstawZweryfikowano(false);
        });
        EXPECT_FALSE(Host.Kody->Zweryfikowano);
    }
}

} // namespace
