// The JPK_V7 file of a month made by this program, as a user reaches it with no other JPK program
// named: "Velmo JPK" opens the window "JPK", which makes the file from the VAT registers and the
// period's proper VAT-7 and checks it against its structure's schema; "Wyślij plik JPK" makes and
// checks it and answers with the result code when it cannot go.
#include <functional>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/jpk/JPK.h"
#include "dormo/jpk/PlikJPK.h"
#include "dormo/jpk/VelmoJPK.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "JpkFixture.h"

namespace {

const char* const kProperMissing = "nie ma właściwej deklaracji VAT-7";

class JpkFileTest : public JpkFixture
{
protected:
    void SetUp() override
    {
        JpkFixture::SetUp();
        RegisterJpkProgram();
        JpkTaxpayer();
        SetUpDone();
    }

    int Rejestr(int wariant)
    {
        const QVariantMap p{{QStringLiteral("f"), Current.Company}, {QStringLiteral("w"), wariant}};
        const QString jaki = QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = "
                                            ":w and coalesce(WARIANT_WSTO, 0) = 0");
        if (Db().Scalar(jaki, p).toInt() == 0)
            Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                     "values (:f, 'Rejestr ' || :w, :w, 3)"),
                      p);
        return Db().Scalar(jaki, p).toInt();
    }

    // A sales invoice at 23 % or at 8 % (200,50 gives 16,04 of VAT), its contractor's NIP.
    void Sprzedaz(int id, const QDate& dzien, double netto23, double netto8, const QString& nip = QStringLiteral("7680002466"))
    {
        EntryBuilder::Main(id, Current.Company, dzien)
            .InRegister(Rejestr(1), id, dzien)
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Odbiorca %1").arg(id))
            .Set(QStringLiteral("KONTRAHENT_NIP"), nip)
            .Set(QStringLiteral("N23"), netto23)
            .Set(QStringLiteral("V23"), netto23 * 0.23)
            .Set(QStringLiteral("N8"), netto8)
            .Set(QStringLiteral("V8"), netto8 == 200.5 ? 16.04 : netto8 * 0.08)
            .Write(Db());
    }

    void Zakup(int id, const QDate& dzien, double netto)
    {
        EntryBuilder::Main(id, Current.Company, dzien)
            .InRegister(Rejestr(2), id, dzien, QDate(dzien.year(), dzien.month(), 1))
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Dostawca"))
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("PL 526-104-08-28"))
            .Set(QStringLiteral("N23"), netto)
            .Set(QStringLiteral("V23"), netto * 0.23)
            .Write(Db());
    }

    // February's proper VAT-7 carries 50 złoty on.
    void Luty()
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, WLASCIWA, Data, Wzorzec) values (500, 1001, :f, 1, '2026-02-01', 1, "
                                 "'2026-02-01', 'VAT-7')"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA) "
                                 "values (500, 'P_62', '50', '010')"));
    }

    // The month's VAT-7 made and saved through the main window's command, made the proper one.
    void Vat7()
    {
        Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów przed "
                                       "utworzeniem/otwarciem deklaracji?"),
                        IDNO);
        Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& f) { f.BOK->click(); });
        RunCommand(QStringLiteral("mVAT7"));
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 1 where ID = (select max(ID) from "
                                 "KP_DEKLARACJA)"));
    }

    // "Velmo JPK": the window makes the file of the current month; the file and the window's
    // findings.
    struct Okno
    {
        QByteArray plik;
        QStringList uwagi;
        QString stan;
    };
    Okno VelmoJpk()
    {
        Okno wynik;
        Ui->QueueForm<TFJPK>([&wynik](TFJPK& okno) {
            okno.btUtworz->click();
            wynik.plik = okno.Plik();
            for (int r = 0; r < okno.dbgBledy->rowCount(); ++r)
                wynik.uwagi << okno.dbgBledy->item(r, 1)->text();
            wynik.stan = okno.lbStan->text();
            okno.BAnuluj->click();
        });
        RunCommand(QStringLiteral("mVelmoJPK"));
        return wynik;
    }

    // The texts of the elements of that name in the file, in order.
    static QStringList Teksty(const QByteArray& xml, const QString& nazwa)
    {
        QStringList t;
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == nazwa)
                t << r.readElementText(QXmlStreamReader::IncludeChildElements);
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return t;
    }
    static QString Atrybut(const QByteArray& xml, const QString& element, const QString& atrybut)
    {
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
                return r.attributes().value(atrybut).toString();
        return {};
    }

    QString Stan(const QString& od)
    {
        return Db()
            .Scalar(QStringLiteral("select STAN_JPK || '|' || TYP_KOREKTY from INFORMACJE_SCHEMAT_JPK where ID_FIRMY = :f "
                                   "and KOD_SCHEMATU = 8 and DATA_OD = :od"),
                    {{QStringLiteral("f"), Current.Company}, {QStringLiteral("od"), od}})
            .toString();
    }
};

TEST_F(JpkFileTest, TheMonthsFileCarriesARowPerInvoiceTheControlRowsAndTheProperDeclaration)
{
    Month(2026, 3);
    Luty();
    Sprzedaz(101, QDate(2026, 3, 10), 1000.0, 0);
    Sprzedaz(102, QDate(2026, 3, 12), 0, 200.5);
    Zakup(103, QDate(2026, 3, 5), 500.0);
    Vat7();

    const Okno okno = VelmoJpk();
    const QByteArray& xml = okno.plik;
    EXPECT_EQ(okno.uwagi, QStringList()) << xml.toStdString();
    EXPECT_EQ(okno.stan, QStringLiteral("Stan: zweryfikowany"));
    EXPECT_EQ(Atrybut(xml, QStringLiteral("KodFormularza"), QStringLiteral("kodSystemowy")), QStringLiteral("JPK_V7M (3)"));
    EXPECT_EQ(Teksty(xml, QStringLiteral("CelZlozenia")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("KodUrzedu")), QStringList{QStringLiteral("1471")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("PelnaNazwa")), QStringList{QStringLiteral("Test & Syn sp. z o.o.")});
    // Two invoices, two rows, each at its rate; neither has a KSeF number.
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_19")), QStringList{QStringLiteral("1000.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_20")), QStringList{QStringLiteral("230.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_17")), QStringList{QStringLiteral("200.50")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_18")), QStringList{QStringLiteral("16.04")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("BFK")).size(), 3);
    EXPECT_EQ(Teksty(xml, QStringLiteral("NrKontrahenta")), QStringList({QStringLiteral("7680002466"), QStringLiteral("7680002466")}));
    EXPECT_EQ(Teksty(xml, QStringLiteral("LiczbaWierszySprzedazy")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("PodatekNalezny")), QStringList{QStringLiteral("246.04")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("NrDostawcy")), QStringList{QStringLiteral("5261040828")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_42")), QStringList{QStringLiteral("500.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_43")), QStringList{QStringLiteral("115.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("LiczbaWierszyZakupow")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("PodatekNaliczony")), QStringList{QStringLiteral("115.00")});
    // The declaration part is the proper VAT-7's.
    EXPECT_EQ(Teksty(xml, QStringLiteral("P_51")), QStringList{QStringLiteral("81")});
    EXPECT_EQ(Stan(QStringLiteral("2026-03-01")), QStringLiteral("4|0"));
}

TEST_F(JpkFileTest, EachMonthGetsItsStructureAndAQuarterlyFileItsDeclarationInTheQuartersLastMonth)
{
    struct Przypadek
    {
        bool kwartalny;
        int miesiac;
        const char* kodSystemowy;
        const char* deklaracja; // kodSystemowy of the declaration part, empty without one
    };
    const Przypadek przypadki[] = {
        {false, 1, "JPK_V7M (2)", "VAT-7 (22)"},
        {true, 1, "JPK_V7K (2)", ""},
        {true, 2, "JPK_V7K (3)", ""},
        {true, 3, "JPK_V7K (3)", "VAT-7K (17)"},
    };
    Sprzedaz(201, QDate(2026, 1, 15), 100.0, 0);
    Sprzedaz(202, QDate(2026, 2, 15), 50.0, 0);
    Sprzedaz(203, QDate(2026, 3, 31), 30.0, 0);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.kodSystemowy);
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        VatSettlement(p.kwartalny);
        Month(2026, p.miesiac);
        if (*p.deklaracja)
            Vat7();
        const Okno okno = VelmoJpk();
        EXPECT_EQ(okno.uwagi, QStringList()) << okno.plik.toStdString();
        EXPECT_EQ(Atrybut(okno.plik, QStringLiteral("KodFormularza"), QStringLiteral("kodSystemowy")),
                  QString::fromLatin1(p.kodSystemowy));
        EXPECT_EQ(Atrybut(okno.plik, QStringLiteral("KodFormularzaDekl"), QStringLiteral("kodSystemowy")),
                  QString::fromLatin1(p.deklaracja));
        EXPECT_EQ(Teksty(okno.plik, QStringLiteral("LiczbaWierszySprzedazy")), QStringList{QStringLiteral("1")});
    }
}

TEST_F(JpkFileTest, CorrectionsCarryTheRecordsAloneOrWithTheDeclaration)
{
    // TYP_KOREKTY → CelZlozenia and whether the declaration part goes with the records.
    const struct
    {
        int korekta;
        const char* cel;
        bool deklaracja;
    } przypadki[] = {{1, "2", true}, {2, "2", true}, {3, "2", false}};
    Month(2026, 3);
    Sprzedaz(301, QDate(2026, 3, 10), 1000.0, 0);
    Vat7();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.korekta);
        Db().Exec(QStringLiteral("delete from INFORMACJE_SCHEMAT_JPK"));
        Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, p.korekta);
        const Okno okno = VelmoJpk();
        EXPECT_EQ(okno.uwagi, QStringList());
        EXPECT_EQ(Teksty(okno.plik, QStringLiteral("CelZlozenia")), QStringList{QString::fromLatin1(p.cel)});
        EXPECT_EQ(Teksty(okno.plik, QStringLiteral("Deklaracja")).size(), p.deklaracja ? 1 : 0);
        EXPECT_EQ(Teksty(okno.plik, QStringLiteral("K_19")), QStringList{QStringLiteral("1000.00")});
    }
    // Records only need no declaration at all.
    Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
    EXPECT_EQ(Teksty(VelmoJpk().plik, QStringLiteral("LiczbaWierszySprzedazy")), QStringList{QStringLiteral("1")});
}

TEST_F(JpkFileTest, AnInvoicesVatPositionsAndARegisterOfBothSidesGiveTheirRowsTheAmountsTheDeclarationCounts)
{
    // A correction of the records alone. Invoice 601 carries 1000 złoty at 23 % itself, but its
    // VAT positions are what counts: 300 at 23 % and 200.50 at 8 % in March, 50 at 23 % in April
    // (another month's). Entry 605 is in a register of both sides (purchases the buyer settles):
    // its output tax on the sales side, its input tax on the purchases side.
    Month(2026, 3);
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    const QDate marzec(2026, 3, 10);
    Sprzedaz(601, marzec, 1000.0, 0);
    const struct
    {
        int id;
        QDate dzien;
        const char* stawka;
        double netto;
        double vat;
    } pozycje[] = {{602, marzec, "23", 300.0, 69.0},
                   {603, QDate(2026, 3, 20), "8", 200.5, 16.04},
                   {604, QDate(2026, 4, 2), "23", 50.0, 11.5}};
    for (const auto& p : pozycje)
        EntryBuilder::Child(p.id, 601, Current.Company, p.dzien)
            .InRegister(Rejestr(1), 601, p.dzien)
            .Set(QStringLiteral("N") + QString::fromLatin1(p.stawka), p.netto)
            .Set(QStringLiteral("V") + QString::fromLatin1(p.stawka), p.vat)
            .Write(Db());
    EntryBuilder::Main(605, Current.Company, QDate(2026, 3, 15))
        .InRegister(Rejestr(5), 1, QDate(2026, 3, 15), QDate(2026, 3, 1))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Dostawca usług"))
        .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("5261040828"))
        .Set(QStringLiteral("N23"), 400.0)
        .Set(QStringLiteral("V23"), 92.0)
        .Write(Db());

    const Okno okno = VelmoJpk();
    const QByteArray& xml = okno.plik;
    EXPECT_EQ(okno.uwagi, QStringList()) << xml.toStdString();
    EXPECT_EQ(Teksty(xml, QStringLiteral("DowodSprzedazy")), QStringList({QStringLiteral("FV/601"), QStringLiteral("FV/605")}));
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_17")), QStringList{QStringLiteral("200.50")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_18")), QStringList{QStringLiteral("16.04")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_19")), QStringList{QStringLiteral("300.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_20")), QStringList{QStringLiteral("69.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_31")), QStringList{QStringLiteral("400.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_32")), QStringList{QStringLiteral("92.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("PodatekNalezny")), QStringList{QStringLiteral("177.04")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("DowodZakupu")), QStringList{QStringLiteral("FV/605")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_42")), QStringList{QStringLiteral("400.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("K_43")), QStringList{QStringLiteral("92.00")});
    EXPECT_EQ(Teksty(xml, QStringLiteral("PodatekNaliczony")), QStringList{QStringLiteral("92.00")});
    EXPECT_EQ(okno.stan, QStringLiteral("Stan: zweryfikowany"));
}

TEST_F(JpkFileTest, AmountsOfEverySizeAndSignAreWrittenToTheGroszAndSummedInTheControlRow)
{
    // A correction of the records alone; a corrective invoice below zero, one of a few grosze and
    // one of millions, each on a day of its own so that the rows come in this order.
    Month(2026, 3);
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    const struct
    {
        double netto;
        double vat;
        const char* k19;
        const char* k20;
    } faktury[] = {{-100.5, -23.12, "-100.50", "-23.12"}, {0.05, 0.01, "0.05", "0.01"},
                   {1234567.89, 283950.61, "1234567.89", "283950.61"}, {-0.4, -0.09, "-0.40", "-0.09"}};
    QStringList k19;
    QStringList k20;
    int id = 700;
    for (const auto& f : faktury) {
        ++id;
        const QDate dzien(2026, 3, id - 700);
        EntryBuilder::Main(id, Current.Company, dzien)
            .InRegister(Rejestr(1), id, dzien)
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Odbiorca"))
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("7680002466"))
            .Set(QStringLiteral("N23"), f.netto)
            .Set(QStringLiteral("V23"), f.vat)
            .Write(Db());
        k19 << QString::fromLatin1(f.k19);
        k20 << QString::fromLatin1(f.k20);
    }

    const Okno okno = VelmoJpk();
    EXPECT_EQ(okno.uwagi, QStringList()) << okno.plik.toStdString();
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("K_19")), k19);
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("K_20")), k20);
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("PodatekNalezny")), QStringList{QStringLiteral("283927.41")});
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("PodatekNaliczony")), QStringList{QStringLiteral("0.00")});
}

TEST_F(JpkFileTest, SendingRefusesAMonthWithoutItsDeclarationAFileTheSchemaRefusesAndWarnsOfABadNumber)
{
    Month(2026, 3);
    Sprzedaz(401, QDate(2026, 3, 10), 1000.0, 0, QStringLiteral("1234567890"));

    // No proper VAT-7 of March: the period named, nothing made, the result 1.
    Ui->ExpectMessage(QStringLiteral("za okres 01.03.2026 - 31.03.2026"));
    Ui->ExpectMessage(QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (1)!"));
    RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
    EXPECT_TRUE(Ui->Messages().first().contains(QString::fromUtf8(kProperMissing)));

    // With the declaration but no tax office: the schema's error, the result 2, the record to
    // verify again; the contractor's number a warning naming its row and entry.
    Vat7();
    Db().Exec(QStringLiteral("update URZEDY set KOD_US = null where ID_URZEDU = 9101"));
    Ui->ExpectMessage(QStringLiteral("nie jest zgodny ze schematem (błędów: "));
    Ui->ExpectMessage(QStringLiteral("Aplikacja Velmo JPK zwróciła błąd (2)!"));
    RunCommand(QStringLiteral("mWyslijCyklicznyJPK_VAT"));
    EXPECT_EQ(Stan(QStringLiteral("2026-03-01")), QStringLiteral("3|0"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select RODZAJ || '|' || KOMUNIKAT || '|' || TABELA || '|' || ID_TABELI || '|' "
                                         "|| TYP_OBIEKTU from INFORMACJE_JPK_BLEDY_WALIDACJI where TYP_OBIEKTU is not null"))
                  .toString(),
              QStringLiteral("0|Wiersz sprzedaży 1 (dokument FV/401): nieprawidłowy numer NIP kontrahenta 1234567890."
                             "|KP_ZAPIS|401|139"));
    EXPECT_GT(Db().Scalar(QStringLiteral("select count(*) from INFORMACJE_JPK_BLEDY_WALIDACJI where RODZAJ = 2 and "
                                         "KOMUNIKAT like '%KodUrzedu%'"))
                  .toInt(),
              0);
}

TEST_F(JpkFileTest, ANaturalPersonsFileNamesItsOwnerAndAnOwnerWithoutHisDataIsAnError)
{
    // A correction of the records alone needs no declaration.
    Month(2026, 3);
    Sprzedaz(501, QDate(2026, 3, 10), 1000.0, 0);
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    const QVariantMap f{{QStringLiteral("f"), Current.Company}};
    Db().Exec(QStringLiteral("update FIRMA set KP_Osoba_Fizyczna = 1 where ID_FIRMY = :f"), f);
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_REMANENTU in (select ID from KP_REMANENT where ID_FIRMY = :f)"), f);
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, DATA_URODZENIA) values (9301, 'Kowalski', "
                             "'Jan', '1980-05-17')"));
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (9302, :f, '2026-03-15')"), f);
    Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (9302, 9301, 100)"));

    const Okno okno = VelmoJpk();
    EXPECT_EQ(okno.uwagi, QStringList()) << okno.plik.toStdString();
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("OsobaFizyczna")).size(), 1);
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("NIP")), QStringList{QStringLiteral("5261040828")});
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("ImiePierwsze")), QStringList{QStringLiteral("Jan")});
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("Nazwisko")), QStringList{QStringLiteral("Kowalski")});
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("DataUrodzenia")), QStringList{QStringLiteral("1980-05-17")});
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("PelnaNazwa")), QStringList());
    EXPECT_EQ(Stan(QStringLiteral("2026-03-01")), QStringLiteral("4|3"));

    // Without the owner's birth date the file cannot go: our finding says why.
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set DATA_URODZENIA = null where ID = 9301"));
    Ui->ExpectMessage(QStringLiteral("nie jest zgodny ze schematem"));
    const Okno bez = VelmoJpk();
    EXPECT_TRUE(bez.uwagi.contains(QStringLiteral("Firma jest osobą fizyczną, a jej właściciel na dzień 31.03.2026 nie "
                                                  "ma imienia, nazwiska lub daty urodzenia.")))
        << bez.uwagi.join(u'\n').toStdString();
    EXPECT_EQ(bez.stan, QStringLiteral("Stan: do ponownej weryfikacji"));
    EXPECT_EQ(Stan(QStringLiteral("2026-03-01")), QStringLiteral("3|3"));
}

TEST_F(JpkFileTest, AFileOfManyRowsKeepsEveryTextAsWrittenAndItsFindingsNameTheirLines)
{
    // A correction of the records alone: no declaration, so the file is the header, the taxpayer
    // and the rows, one a line from line 5. Enough rows for the file to go out and be checked in
    // several pieces; a few texts with markup, quotes and a character beyond the BMP; an invoice
    // without a number late in the file, which the schema refuses.
    Month(2026, 3);
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    const int wierszy = 2000;
    const int bezNumeru = 1900;
    const QMap<int, QString> nazwy{{7, QStringLiteral("Kowalski & Syn <Hurt>")},
                                   {8, QStringLiteral("\"Pod Lipą\" 'Ogrody'")},
                                   {9, QString::fromUtf8("Kwiaty \xF0\x9F\x8C\xB7 i sp\xC3\xB3\xC5\x82ka")},
                                   {11, QStringLiteral("Mąka & Chleb")},
                                   {1950, QStringLiteral("Zakład > 1 & < 3")}};
    Db().RunInTransaction([&](TADOConnection&) {
        for (int i = 1; i <= wierszy; ++i) {
            Sprzedaz(1000 + i, QDate(2026, 3, 10), 100.0 + i, 0);
            if (nazwy.contains(i))
                Db().Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NAZWA = :n where ID = :id"),
                          {{QStringLiteral("n"), nazwy.value(i)}, {QStringLiteral("id"), 1000 + i}});
        }
        return true;
    });
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/1 & \"A\"' where ID = 1010"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = '' where ID = :id"), {{QStringLiteral("id"), 1000 + bezNumeru}});

    Ui->ExpectMessage(QStringLiteral("nie jest zgodny ze schematem"));
    const Okno okno = VelmoJpk();
    ASSERT_GT(okno.plik.size(), 2 * 256 * 1024);
    const QStringList nazwyWPliku = Teksty(okno.plik, QStringLiteral("NazwaKontrahenta"));
    ASSERT_EQ(nazwyWPliku.size(), wierszy);
    for (int i = 1; i <= wierszy; ++i)
        ASSERT_EQ(nazwyWPliku.at(i - 1), nazwy.value(i, QStringLiteral("Odbiorca %1").arg(1000 + i))) << i;
    const QStringList dowody = Teksty(okno.plik, QStringLiteral("DowodSprzedazy"));
    EXPECT_EQ(dowody.at(9), QStringLiteral("FV/1 & \"A\""));
    EXPECT_EQ(dowody.at(bezNumeru - 1), QString());
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("LiczbaWierszySprzedazy")), QStringList{QString::number(wierszy)});
    // 23 % of 100 + i złoty for each row.
    qint64 podatek = 0;
    for (int i = 1; i <= wierszy; ++i)
        podatek += qRound64((100.0 + i) * 0.23 * 100);
    EXPECT_EQ(Teksty(okno.plik, QStringLiteral("PodatekNalezny")),
              QStringList{QString::number(podatek / 100) + u'.' + QStringLiteral("%1").arg(podatek % 100, 2, 10, QLatin1Char('0'))});
    // The refused row's finding names its line; nothing else is wrong with the file.
    ASSERT_EQ(okno.uwagi.size(), 1) << okno.uwagi.join(u'\n').toStdString();
    EXPECT_TRUE(okno.uwagi.first().startsWith(QStringLiteral("Wiersz %1 pliku: ").arg(4 + bezNumeru)))
        << okno.uwagi.first().toStdString();
    EXPECT_TRUE(okno.uwagi.first().contains(QStringLiteral("DowodSprzedazy"))) << okno.uwagi.first().toStdString();
    EXPECT_EQ(okno.stan, QStringLiteral("Stan: do ponownej weryfikacji"));
}

} // namespace

// The file made again: with nothing changed since, the same file (but its creation time) from the
// positions as they stand; after any write of what the positions are made from, by whatever
// writer, the file shows it. Each step below changes one thing, makes the file twice, and finds the
// positions the files left as a rebuild makes them.
TEST_F(JpkFileTest, AFileMadeAgainShowsEveryChangeOfWhatItsPositionsAreMadeFromAndIsTheSameWithoutOne)
{
    Month(2026, 3);
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    Sprzedaz(701, QDate(2026, 3, 10), 100.0, 0);
    Sprzedaz(702, QDate(2026, 3, 12), 200.0, 0);
    // A purchase deducted in the company's proportion of 2026, 60 %: 138 of its 230 złoty.
    EntryBuilder::Main(703, Current.Company, QDate(2026, 3, 15))
        .InRegister(Rejestr(2), 703, QDate(2026, 3, 15), QDate(2026, 3, 1))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Dostawca"))
        .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("5261040828"))
        .Set(QStringLiteral("KodOdliczeniaVAT"), 2)
        .Set(QStringLiteral("N23"), 1000.0)
        .Set(QStringLiteral("V23"), 230.0)
        .Write(Db());
    const QVariantMap firma{{QStringLiteral("f"), Current.Company}};
    Db().Exec(QStringLiteral("insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID_FIRMY, ROK, STAWKA_ST, STAWKA_POZ) values "
                             "(:f, 2026, 60, 60)"),
              firma);
    const int rejestrPusty = Rejestr(3);
    // A second company, whose entries may be parents of this company's VAT positions.
    const int inna = Current.Company + 1;
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP) values (:f, 'Inna', 'Inna', "
                             "'7680002466')"),
              {{QStringLiteral("f"), inna}});

    const auto bezDaty = [](QByteArray xml) {
        static const QRegularExpression data(QStringLiteral("<DataWytworzeniaJPK>[^<]*</DataWytworzeniaJPK>"));
        return QString::fromUtf8(xml).replace(data, QString());
    };
    const auto zmien = [&](const QString& sql) { Db().Exec(sql, firma); };
    // The company's positions as they stand, and as a rebuild of March makes them (a write that
    // changes nothing makes the rebuild run).
    const auto pozycje = [&] {
        QStringList rows;
        for (auto r = Db().Query(QStringLiteral("select ID_Rejestru, TrybRejestru, DataObowiazkuVAT, Nr_Zapisu_rejestru, "
                                                "Nr_Zapisu_rejestru_TP, NR_DOKUMENTU, Kontrahent_nazwa, Wartosc_netto, "
                                                "Wartosc_vat, RWartoscNetto, RWartoscVAT, IDZapisu from "
                                                "KP_VAT_REJESTR_POZYCJE where ID_Firmy = :f order by TrybRejestru, "
                                                "ID_Rejestru, Nr_Zapisu_rejestru, IDZapisu"),
                                 firma);
             r && !r->AtEnd(); r->Next()) {
            QStringList values;
            for (int i = 0; i < 12; ++i)
                values << r->Value(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    };
    const auto odbudowane = [&] {
        zmien(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NAZWA = KONTRAHENT_NAZWA where ID = 703"));
        Db().ExecProc(QStringLiteral("KP_AktualizujRejestry"),
                      {Current.Company, QDate(2026, 3, 1), QDate(2026, 3, 31), 0, QVariant(), QVariant()});
        return pozycje();
    };

    // With nothing changed the file is the same; a file made after a write that changes nothing
    // (so the positions are rebuilt) is the same as well.
    const QByteArray pierwszy = VelmoJpk().plik;
    EXPECT_EQ(Teksty(pierwszy, QStringLiteral("DowodSprzedazy")),
              QStringList({QStringLiteral("FV/701"), QStringLiteral("FV/702")}));
    EXPECT_EQ(Teksty(pierwszy, QStringLiteral("K_43")), QStringList{QStringLiteral("138.00")});
    const QByteArray drugi = VelmoJpk().plik;
    EXPECT_EQ(bezDaty(drugi), bezDaty(pierwszy));
    zmien(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NAZWA = KONTRAHENT_NAZWA where ID = 701"));
    const QByteArray odbudowany = VelmoJpk().plik;
    EXPECT_EQ(bezDaty(odbudowany), bezDaty(pierwszy));

    const struct
    {
        const char* what;
        std::function<void()> change;
        const char* element;
        QStringList expected;
    } steps[] = {
        {"an entry edited",
         [&] { zmien(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/701/K' where ID = 701")); },
         "DowodSprzedazy",
         {QStringLiteral("FV/701/K"), QStringLiteral("FV/702")}},
        {"an entry added", [&] { Sprzedaz(704, QDate(2026, 3, 20), 50.0, 0); }, "DowodSprzedazy",
         {QStringLiteral("FV/701/K"), QStringLiteral("FV/702"), QStringLiteral("FV/704")}},
        {"an entry deleted", [&] { zmien(QStringLiteral("delete from KP_ZAPIS where ID = 702")); }, "DowodSprzedazy",
         {QStringLiteral("FV/701/K"), QStringLiteral("FV/704")}},
        {"an entry taken out of its register",
         [&] { zmien(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 0 where ID = 704")); },
         "DowodSprzedazy",
         {QStringLiteral("FV/701/K")}},
        {"the sales register made one of both sides",
         [&] { zmien(QStringLiteral("update KP_REJESTR_VAT set WARIANT_VAT7 = 4 where ID_FIRMY = :f and WARIANT_VAT7 = 1")); },
         "DowodZakupu",
         {QStringLiteral("FV/703"), QStringLiteral("FV/701/K")}},
        {"the register made a sales register again",
         [&] { zmien(QStringLiteral("update KP_REJESTR_VAT set WARIANT_VAT7 = 1 where ID_FIRMY = :f and WARIANT_VAT7 = 4")); },
         "DowodZakupu",
         {QStringLiteral("FV/703")}},
        {"the deduction proportion changed",
         [&] { zmien(QStringLiteral("update KP_WSPOLCZYNNIK_ODLICZENIA_VAT set STAWKA_POZ = 40 where ID_FIRMY = :f")); },
         "K_43",
         {QStringLiteral("92.00")}},
        {"the deduction kind changed for every company",
         [&] { Db().Exec(QStringLiteral("update KP_TYPY_ODLICZEN set Odliczenie_VAT = 1 where KodOdlVAT = 2")); },
         "K_43",
         {QStringLiteral("230.00")}},
        {"the positions deleted by another writer",
         [&] { zmien(QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE where ID_Firmy = :f")); },
         "DowodSprzedazy",
         {QStringLiteral("FV/701/K")}},
        {"an entry edited, then another month rebuilt",
         [&] {
             zmien(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/701/K2' where ID = 701"));
             Db().ExecProc(QStringLiteral("KP_AktualizujRejestry"),
                           {Current.Company, QDate(2026, 4, 1), QDate(2026, 4, 30), 0, QVariant(), QVariant()});
         },
         "DowodSprzedazy",
         {QStringLiteral("FV/701/K2")}},
        {"an entry edited, then an empty register rebuilt alone",
         [&] {
             zmien(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/701/K3' where ID = 701"));
             Db().ExecProc(QStringLiteral("KP_VAT_RejestrRaport"),
                           {rejestrPusty, 0, QDate(2026, 3, 1), QDate(2026, 3, 31), 3, 0, QVariant()});
         },
         "DowodSprzedazy",
         {QStringLiteral("FV/701/K3")}},
        {"another company's VAT position under this company's invoice, the invoice untouched",
         [&] {
             Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                                      "KIERUNEK, KOLUMNA, SYM_WALUTY, KWOTA_ZAPISU, STATUS, IDDokumentuNadrzednego, "
                                      "n23, v23) values (803, :f, :f, 100, '2026-03-10', 1, 7, 'PLN', 1, 0, 701, 1, "
                                      "0.23)"),
                       {{QStringLiteral("f"), inna}});
         },
         "DowodSprzedazy",
         {}},
        {"VAT positions under another company's invoice",
         [&] {
             EntryBuilder::Main(801, inna, QDate(2026, 3, 5)).Write(Db());
             EntryBuilder::Child(802, 801, Current.Company, QDate(2026, 3, 5))
                 .InRegister(Rejestr(1), 801, QDate(2026, 3, 5))
                 .Set(QStringLiteral("N23"), 10.0)
                 .Set(QStringLiteral("V23"), 2.3)
                 .Write(Db());
         },
         "DowodSprzedazy",
         {QStringLiteral("FV/801")}},
        {"that invoice renumbered in its own company",
         [&] { Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/801/K' where ID = 801")); },
         "DowodSprzedazy",
         {QStringLiteral("FV/801/K")}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const QByteArray po = VelmoJpk().plik;
        EXPECT_EQ(Teksty(po, QString::fromLatin1(step.element)), step.expected);
        EXPECT_EQ(bezDaty(VelmoJpk().plik), bezDaty(po));
        const QStringList stoja = pozycje();
        EXPECT_EQ(stoja, odbudowane());
    }
}

// A counter whose trigger is gone counts nothing: while any is missing, the positions are rebuilt
// for every file, and a change it no longer counts still shows.
TEST_F(JpkFileTest, AFileMadeAgainAfterACounterStoppedCountingShowsAChangeItMissed)
{
    Month(2026, 3);
    Record(Current.Company, 8, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 0, 3);
    Sprzedaz(701, QDate(2026, 3, 10), 100.0, 0);
    EXPECT_EQ(Teksty(VelmoJpk().plik, QStringLiteral("DowodSprzedazy")), QStringList{QStringLiteral("FV/701")});
    Db().Exec(Db().dialect().engine() == dormo::db::Engine::SQLite
                  ? QStringLiteral("drop trigger KP_VAT_ZMIANY_ZAPIS_au")
                  : QStringLiteral("drop trigger KP_VAT_ZMIANY_ZAPIS_au on KP_ZAPIS"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/701/K' where ID = 701"));
    EXPECT_EQ(Teksty(VelmoJpk().plik, QStringLiteral("DowodSprzedazy")), QStringList{QStringLiteral("FV/701/K")});
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV/701/K2' where ID = 701"));
    EXPECT_EQ(Teksty(VelmoJpk().plik, QStringLiteral("DowodSprzedazy")), QStringList{QStringLiteral("FV/701/K2")});
}
