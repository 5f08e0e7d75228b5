// The month's ZUS settlement as a user runs it from the main window: "Rozliczenie ZUS" of the
// company writes the KEDU file (DRA, an RCA per insured, an RSA for benefits) and books the
// contributions in an internal document; a partner's own settlement; "Ubezpieczeni" in the
// results window; Mały ZUS Plus of a partner and of the company's partners. The settlement's files
// meet the published KEDU schema of ZUS.
#include <map>
#include <optional>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/staff/Staff.h"
#include "dormo/zusexport/EksportZUS.h"
#include "dormo/zusexport/ZusExport.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/DateTime.h"
#include "support/KeduSchema.h"
#include "support/SignedInCompany.h"

namespace {

constexpr int kZusEvent = 7201;

// The text of every leaf element of a KEDU file by its path below the root ("ZUSRCA/III/B/p4"),
// in document order.
std::map<QString, QStringList> Leaves(const QByteArray& bytes)
{
    std::map<QString, QStringList> out;
    QXmlStreamReader xml(bytes);
    QStringList path;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            text.clear();
        } else if (xml.isCharacters()) {
            text += xml.text().toString().trimmed();
        } else if (xml.isEndElement()) {
            if (!text.isEmpty() && path.size() > 1)
                out[path.mid(1).join(u'/')] << text;
            text.clear();
            path.removeLast();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

double Sum(const QStringList& values)
{
    double sum = 0;
    for (const QString& v : values)
        sum += v.toDouble();
    return sum;
}

struct Item
{
    QString text;
    double amount;
    int owners;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os)
{
    *os << item.text.toStdString() << " " << item.amount << " " << item.owners;
}

class ZusSettlementTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterZusExport();
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterBusinessEvents();
        SignedInCompany::SetUp();
        Month(2025, 3);
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values (:z, 0, "
                                 "'Składki ZUS pracodawcy', 13)"),
                  {{QStringLiteral("z"), kZusEvent}});
        Booking(2, kZusEvent);
        Db().Exec(QStringLiteral("update FIRMA set NIP = '526-104-08-28', REGON = '012345678', KP_KDU_PATH = 'kdu' "
                                 "where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        // No partner is settled with the company unless a test says so.
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ID_FIRMY_POWIAZANEJ = 0"));
        StandardBases(QDate(2025, 1, 1));
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        SignedInCompany::TearDown();
    }

    void Booking(int kind, int event)
    {
        Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :f"), {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, typ_ksiegowania_plac, ID_ZDARZENIA_ZUS) values (:f, :k, :z)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("k"), kind}, {QStringLiteral("z"), event}});
    }
    void StandardBases(const QDate& from)
    {
        Db().Exec(QStringLiteral("delete from KP_PODSTAWA_ZUS_UDZIALOWCA"));
        Db().Exec(QStringLiteral("insert into KP_PODSTAWA_ZUS_UDZIALOWCA (ID, ID_UDZIALOWCA, DATA_OD, SPOLECZNE, "
                                 "ZDROWOTNE) values (1, 0, :od, 5203.80, 4666.00)"),
                  {{QStringLiteral("od"), QVariant::fromValue(TDateTime(from))}});
    }
    // A partner of the company settled with it (method 2) or on his own (1), or not at all (0).
    int Partner(int id, const QString& surname, int method)
    {
        GivePartnerRow(id, surname);
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ID_FIRMY_POWIAZANEJ = :f, ROZLICZAJ_ZUS = :r, "
                                 "SPOSOB_ROZLICZANIA_ZUS = :s, EMERYTALNE = 1, RENTOWE = 1, WYPADKOWE = 1, ZDROWOTNE = 1, "
                                 "PESEL = '80010112345', TYTUL_UBEZPIECZENIA_KOD = '057000' where ID = :id"),
                  {{QStringLiteral("f"), Current.Company},
                   {QStringLiteral("r"), method == 0 ? 0 : 1},
                   {QStringLiteral("s"), method},
                   {QStringLiteral("id"), id}});
        return id;
    }
    int Employee(int id, const QString& surname, const QString& title)
    {
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL, DATA_URODZENIA) "
                                 "values (:id, :f, :n, 'Jan', :p, '1985-01-01')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), surname},
                   {QStringLiteral("p"), QStringLiteral("850101%1").arg(id % 100000, 5, 10, QLatin1Char('0'))}});
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, "
                                 "TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, OChorobowe, OWypadkowe) values (:id, "
                                 "'2024-01-02', :t, 1, 1, 1, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("t"), title}});
        return id;
    }
    // A stored position (header 1, a list) or bill (2, a contract) with its results: the three
    // bases, the insured's pension, disability and sickness, 0, the payer's pension, disability
    // and accident, health, FP, FGŚP, 0.
    void Position(int id, int employee, int kind, int header, const QString& billDate, const std::array<double, 14>& v)
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, RACHUNEK_DATA, "
                      "OEmerytalne, ORentowe, OWypadkowe, PUER, PUCW, PUZD, SEU, SRU, SCU, SWP, SEP, SRP, "
                      "UBEZPIECZENIE_ZDROWOTNE_POBRANE, FP, FGSP, BRUTTO) values (:id, :p, :h, :k, :d, 1, 1, 1, :a0, :a1, "
                      ":a2, :a3, :a4, :a5, :a6, :a7, :a8, :a10, :a11, :a12, :a0)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), employee},
                   {QStringLiteral("h"), header},
                   {QStringLiteral("k"), kind},
                   {QStringLiteral("d"), billDate.isEmpty() ? QVariant() : QVariant(billDate)},
                   {QStringLiteral("a0"), v[0]},
                   {QStringLiteral("a1"), v[1]},
                   {QStringLiteral("a2"), v[2]},
                   {QStringLiteral("a3"), v[3]},
                   {QStringLiteral("a4"), v[4]},
                   {QStringLiteral("a5"), v[5]},
                   {QStringLiteral("a6"), v[9]},
                   {QStringLiteral("a7"), v[7]},
                   {QStringLiteral("a8"), v[8]},
                   {QStringLiteral("a10"), v[10]},
                   {QStringLiteral("a11"), v[11]},
                   {QStringLiteral("a12"), v[12]}});
    }
    // March 2025: an employee of 4 666.00 on the March list, with a sick pay of 3 days, and a
    // mandate bill of 1 000.00 without sickness insurance dated in March.
    void March()
    {
        const int employee = Employee(8001, QStringLiteral("Adamski"), QStringLiteral("011000"));
        const int contractor = Employee(8002, QStringLiteral("Bednarek"), QStringLiteral("011000"));
        Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (9801, :f, "
                                 "'LP 3/2025', '2025-03-31')"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, KOD_TYTULU_UBEZPIECZENIA) "
                                 "values (9802, :f, :p, 'U 1/2025', '041100')"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), contractor}});
        Position(9901, employee, 1, 9801, {},
                 {4666.00, 4666.00, 4026.29, 455.40, 69.99, 114.32, 0, 455.40, 303.29, 77.92, 362.37, 114.32, 4.67, 0});
        Position(9902, contractor, 2, 9802, QStringLiteral("2025-03-20"),
                 {1000.00, 1000.00, 821.80, 97.60, 15.00, 0, 0, 97.60, 65.00, 16.70, 73.96, 0, 1.00, 0});
        // Outside the month: an April bill.
        Position(9903, contractor, 2, 9802, QStringLiteral("2025-04-02"),
                 {500.00, 500.00, 410.90, 48.80, 7.50, 0, 0, 48.80, 32.50, 8.35, 36.98, 0, 0.50, 0});
        Db().Exec(QStringLiteral("insert into kp_swiadczenie (ID, ID_POZYCJI_LISTY_PLAC, KOD_SWIADCZENIA, OKRES_OD, "
                                 "OKRES_DO, ILOSC_DNI, KWOTA) values (1, 9901, '331', '2025-03-10', '2025-03-12', 3, 373.28)"));
    }

    // Runs the company's settlement: the dialog answered with the path (empty: cancelled); the
    // internal document, when it opens, read and saved.
    QList<Item> Settle(const QString& path, bool document = true, const QString& number = QStringLiteral("ZUS 3/2025"))
    {
        QList<Item> items;
        Ui->QueueFile(path);
        if (document)
            Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
                EXPECT_EQ(form.EOpis1->text(), QStringLiteral("Składki ZUS za miesiąc: marzec 2025"));
                form.ENumer->setText(number);
                Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
                form.BOK->click();
            });
        RunCommand(QStringLiteral("mRozliczenieZUSFirmy"));
        for (auto rows = Db().Query(QStringLiteral("select Tekst, Kwota, Dodatkowe from KP_POZYCJA_DOWODU_WEWNETRZNEGO "
                                                   "order by Nr_Pozycji, ID"));
             rows && !rows->AtEnd(); rows->Next())
            items << Item{rows->Value(0).toString(), rows->Value(1).toDouble(), rows->Value(2).toInt()};
        return items;
    }

    QByteArray Read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
};

// March: an RCA per insured with his bases and stored contributions, the DRA's totals the sums of
// the RCAs, the sick pay in an RSA; the internal document books the insured's parts first
// (posting kind 2), then the payer's, FP and FS, FGŚP, with the ZUS event.
TEST_F(ZusSettlementTest, TheMonthsFileAndItsInternalDocumentComeFromTheStoredResults)
{
    March();
    const QString path = TempPath() + QStringLiteral("/rozliczenie.xml");
    const QList<Item> items = Settle(path);

    std::optional<ScriptedUi::Shown> dialog;
    for (const ScriptedUi::Shown& shown : Ui->Requests())
        if (shown.kind == UiKind::SaveFile)
            dialog = shown;
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->folder, QDir(QStringLiteral("kdu")).filePath(QStringLiteral("Rozl_2025-03-01")));

    // The whole file as checked by hand; the day it is filled in is today's, the kept one's 1 April.
    QByteArray bytes = Read(path);
    bytes.replace(QDate::currentDate().toString(Qt::ISODate).toUtf8(), "2025-04-01");
    QFile expected(QStringLiteral(DORMO_ZUS_DATA_DIR "/rozliczenie-2025-03.xml"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(expected.readAll()));
    EXPECT_EQ(KeduObjections(bytes), QStringList());
    ExpectKeduObjections(
        bytes,
        {{"the DRA without the code of its due day", QStringLiteral("<p1>6</p1>"), QString(),
          QStringLiteral("Element '{http://www.zus.pl/2026/KEDU_5_7}p2': This element is not expected. Expected is ( "
                         "{http://www.zus.pl/2026/KEDU_5_7}p1 )")},
         {"the month written day first", QStringLiteral("<p2>2025-03</p2>"), QStringLiteral("<p2>03-2025</p2>"),
          QStringLiteral("'03-2025' is not a valid value of the atomic type '{http://www.zus.pl/2026/KEDU_5_7}t_Data_MMRRRR_6'")},
         {"an RCA's block III without its number", QStringLiteral(" id_bloku=\"1\""), QString(),
          QStringLiteral("The attribute 'id_bloku' is required but missing")},
         {"an amount with one decimal", QStringLiteral("<p4>4666.00</p4>"), QStringLiteral("<p4>4666.0</p4>"),
          QStringLiteral("'4666.0' is not accepted by the pattern")}});
    const auto leaves = Leaves(bytes);
    const auto at = [&leaves](const char* key) {
        const auto it = leaves.find(QString::fromLatin1(key));
        return it == leaves.end() ? QStringList() : it->second;
    };
    EXPECT_EQ(at("ZUSRCA/III/B/p4"), (QStringList{QStringLiteral("4666.00"), QStringLiteral("1000.00")}));
    EXPECT_EQ(at("ZUSRCA/III/B/p1/p1"), (QStringList{QStringLiteral("0110"), QStringLiteral("0411")}));
    EXPECT_EQ(at("ZUSRCA/III/B/p9"), (QStringList{QStringLiteral("114.32"), QStringLiteral("0.00")}));
    EXPECT_EQ(at("ZUSDRA/II/p1"), QStringList{QStringLiteral("5261040828")});
    EXPECT_EQ(at("ZUSDRA/III/p1"), QStringList{QStringLiteral("2")});
    const std::pair<const char*, const char*> totals[] = {
        {"ZUSDRA/IV/p1", "ZUSRCA/III/B/p7"},  {"ZUSDRA/IV/p2", "ZUSRCA/III/B/p8"},
        {"ZUSDRA/IV/p3", "ZUSRCA/III/B/p9"},  {"ZUSDRA/IV/p5", "ZUSRCA/III/B/p11"},
        {"ZUSDRA/IV/p6", "ZUSRCA/III/B/p12"}, {"ZUSDRA/IV/p8", "ZUSRCA/III/B/p14"},
        {"ZUSDRA/IV/p37", "ZUSRCA/III/B/p29"}, {"ZUSDRA/VI/p1", "ZUSRCA/III/C/p4"},
        {"ZUSDRA/VII/p1", "ZUSRCA/III/D/p1"}, {"ZUSDRA/VII/p2", "ZUSRCA/III/D/p2"}};
    for (const auto& [dra, rca] : totals) {
        SCOPED_TRACE(dra);
        ASSERT_EQ(at(dra).size(), 1);
        EXPECT_NEAR(at(dra).first().toDouble(), Sum(at(rca)), 0.001);
    }
    EXPECT_NEAR(at("ZUSDRA/IV/p37").first().toDouble(), 553.00 + 84.99 + 114.32 + 553.00 + 368.29 + 94.62, 0.001);
    // The benefit's code under the sick employee's title code.
    EXPECT_EQ(at("ZUSRSA/III/B/p2"), QStringList{QStringLiteral("331")});
    EXPECT_EQ(at("ZUSRSA/III/B/p1/p1"), QStringList{QStringLiteral("0110")});
    EXPECT_EQ(at("ZUSRSA/III/B/p3"), QStringList{QStringLiteral("2025-03-10")});
    EXPECT_EQ(at("ZUSRSA/III/A/p1"), QStringList{QStringLiteral("Adamski")});

    EXPECT_EQ(items, (QList<Item>{{QStringLiteral("Emerytalne pracowników (ubezpieczony)"), 553.00, 0},
                                  {QStringLiteral("Rentowe pracowników (ubezpieczony)"), 84.99, 0},
                                  {QStringLiteral("Chorobowe pracowników (ubezpieczony)"), 114.32, 0},
                                  {QStringLiteral("Emerytalne pracowników (płatnik)"), 553.00, 0},
                                  {QStringLiteral("Rentowe pracowników (płatnik)"), 368.29, 0},
                                  {QStringLiteral("Wypadkowe pracowników (płatnik)"), 94.62, 0},
                                  {QStringLiteral("FP i FS pracowników"), 114.32, 0},
                                  {QStringLiteral("FGŚP"), 5.67, 0}}));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID_ZDARZENIA = :z"),
                          {{QStringLiteral("z"), kZusEvent}})
                  .toInt(),
              1);
    const QStringList log = NewLogLines().filter(QStringLiteral("Eksport ZUS - Rozliczenie"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].contains(u"Stop"));
}

// What goes into the document follows the posting kind and the signs of the amounts the exporter
// returns: kind 1 leaves the insured's parts out; the owners' amounts only above 0.0001, marked;
// an employees' amount below zero is listed.
TEST_F(ZusSettlementTest, TheDocumentsPositionsFollowThePostingKindAndTheAmounts)
{
    // What the exporter gives back, kept beyond the test with the exporter's registration.
    static TWartosciZUS returned{};
    RegisterZusExporter(QStringLiteral("PROBA"),
                        {.ZgloszenieZUS = {},
                         .RozliczenieZUS = [](QWidget*, TADOConnection&, int, bool, const QDate&, const QDate&,
                                                       TWartosciZUS& w, int) {
                             for (size_t i = 3; i < w.size(); ++i)
                                 w[i] = returned[i];
                             return QByteArray("<KEDU/>");
                         },
                         .MalyZUSPlus = {}});
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("EksportZUS"), QStringLiteral("PROBA"), TOpcjeSystemowe::KindText, 0, 0,
                                 0);
    returned[15] = 10.00;
    returned[3] = 20.00;
    returned[4] = -0.01;
    returned[9] = 0.00005;
    returned[10] = 12.50;
    const struct
    {
        int kind;
        QList<Item> items;
    } cases[] = {
        {2,
         {{QStringLiteral("Emerytalne pracowników (ubezpieczony)"), 10.00, 0},
          {QStringLiteral("Emerytalne pracowników (płatnik)"), 20.00, 0},
          {QStringLiteral("Rentowe pracowników (płatnik)"), -0.01, 0},
          {QStringLiteral("Rentowe właścicieli"), 12.50, 1}}},
        {1,
         {{QStringLiteral("Emerytalne pracowników (płatnik)"), 20.00, 0},
          {QStringLiteral("Rentowe pracowników (płatnik)"), -0.01, 0},
          {QStringLiteral("Rentowe właścicieli"), 12.50, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO"));
        Booking(c.kind, kZusEvent);
        EXPECT_EQ(Settle(QString(), true, QStringLiteral("ZUS %1").arg(c.kind)), c.items);
    }
}

// The checks that stop the company's settlement before anything is exported, and a flat-rate
// company, which exports and gets no document.
TEST_F(ZusSettlementTest, TheCompanysSettlementStopsOnMissingSetupAndBooksOnlyForALedger)
{
    March();
    const auto dialogs = [this] {
        int n = 0;
        for (const ScriptedUi::Shown& shown : Ui->Requests())
            n += shown.kind == UiKind::SaveFile ? 1 : 0;
        return n;
    };
    Booking(2, 0);
    Ui->ExpectMessage(QStringLiteral("Zdefiniuj zdarzenie dla księgowania ZUS w konfiguracji!"));
    RunCommand(QStringLiteral("mRozliczenieZUSFirmy"));
    EXPECT_EQ(dialogs(), 0);

    Booking(2, kZusEvent);
    Partner(8101, QStringLiteral("Cieślak"), 2);
    // Settled on his own; the company pays only his health insurance.
    Partner(8102, QStringLiteral("Sam"), 1);
    Db().Exec(QStringLiteral("insert into KP_PLATNIK_ZDROWOTNEGO (ID, ID_FIRMY, ID_UDZIALOWCA) values (1, :f, 8102)"),
              {{QStringLiteral("f"), Current.Company}});
    StandardBases(QDate(2025, 4, 1));
    Ui->ExpectMessage(QStringLiteral("Wypełnij podstawy ZUS (standardowe) dla obowiązującego okresu!\nOperacja ta jest "
                                     "dokonywana w kontekście udziałowca."));
    RunCommand(QStringLiteral("mRozliczenieZUSFirmy"));
    EXPECT_EQ(dialogs(), 0);

    // A flat-rate company: the file, no document, no event needed.
    StandardBases(QDate(2025, 1, 1));
    Booking(0, 0);
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_ID_Rodzaju = 3 where IDFirmy = :f"),
              {{QStringLiteral("f"), Current.Company}});
    const QString path = TempPath() + QStringLiteral("/ryczalt.xml");
    Settle(path, false);
    EXPECT_EQ(dialogs(), 1);
    // The partner settled with the company is in the file with his own contributions, the other
    // with his health contribution alone (4 666.00 × 9 %).
    const auto leaves = Leaves(Read(path));
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRCA/III/A/p1")),
              (QStringList{QStringLiteral("Adamski"), QStringLiteral("Bednarek"), QStringLiteral("Cieślak"),
                           QStringLiteral("Sam")}));
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRCA/III/B/p7")),
              (QStringList{QStringLiteral("455.40"), QStringLiteral("97.60"), QStringLiteral("1015.78"),
                           QStringLiteral("0.00")}));
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRCA/III/C/p4")).constLast(), QStringLiteral("419.94"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(), 0);
}

// The partner's own settlement: by his settlement method, a box and no export, or his file.
TEST_F(ZusSettlementTest, APartnersSettlementFollowsHisMethod)
{
    const struct
    {
        int method;
        QString message; // empty: exported
    } cases[] = {
        {0, QStringLiteral("Ten udziałowiec nie ma uaktywnionej opcji rozliczania ZUS")},
        {2, QStringLiteral("Ten udziałowiec rozlicza ZUS razem z firmą ") + FirstCompanyName +
                QStringLiteral("\r\nAby go rozliczyć należy wejść do jej kontekstu.")},
        {1, {}},
    };
    const int partner = Partner(8201, QStringLiteral("Dudek"), 0);
    // His sickness benefit of March, and one of April, which is not in the March file.
    Db().Exec(QStringLiteral("insert into KP_SWIADCZENIE_UDZIALOWCA (ID, ID_UDZIALOWCA, KOD_SWIADCZENIA, OKRES_OD, "
                             "OKRES_DO, ILOSC_DNI, KWOTA) values (1, :u, '313', :od, :do, 5, 400), (2, :u, '313', :kw, "
                             ":kw, 1, 80)"),
              {{QStringLiteral("u"), partner},
               {QStringLiteral("od"), QVariant::fromValue(TDateTime(QDate(2025, 3, 3)))},
               {QStringLiteral("do"), QVariant::fromValue(TDateTime(QDate(2025, 3, 7)))},
               {QStringLiteral("kw"), QVariant::fromValue(TDateTime(QDate(2025, 4, 1)))}});
    EnterPartner(partner);
    Month(2025, 3);
    const QString path = TempPath() + QStringLiteral("/udzialowiec.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = :r, SPOSOB_ROZLICZANIA_ZUS = :s where ID = :id"),
                  {{QStringLiteral("r"), c.method == 0 ? 0 : 1},
                   {QStringLiteral("s"), c.method},
                   {QStringLiteral("id"), partner}});
        if (c.message.isEmpty())
            Ui->QueueFile(path);
        else
            Ui->ExpectMessage(c.message);
        RunCommand(QStringLiteral("mRozliczenieZUSUdzialowca"));
        EXPECT_EQ(QFile::exists(path), c.message.isEmpty());
    }
    const QByteArray bytes = Read(path);
    EXPECT_EQ(KeduObjections(bytes), QStringList());
    const auto leaves = Leaves(bytes);
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSDRA/II/p3")), QStringList{QStringLiteral("80010112345")});
    // 5 203.80 × 19.52 %.
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRCA/III/B/p7")), QStringList{QStringLiteral("1015.78")});
    // His benefit under his own title code.
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRSA/III/B/p2")), QStringList{QStringLiteral("313")});
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRSA/III/B/p1/p1")), QStringList{QStringLiteral("0570")});
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSRSA/III/B/p6")), QStringList{QStringLiteral("400.00")});
}

TEST_F(ZusSettlementTest, TheInsuredOfTheMonthAreListedInTheResultsWindow)
{
    March();
    Partner(8301, QStringLiteral("Cieślak"), 2);
    // Settled on his own, but the company pays his health insurance as a further payer.
    Partner(8302, QStringLiteral("Sam"), 1);
    Db().Exec(QStringLiteral("insert into KP_PLATNIK_ZDROWOTNEGO (ID, ID_FIRMY, ID_UDZIALOWCA) values (1, :f, 8302)"),
              {{QStringLiteral("f"), Current.Company}});
    // The co-worker of the partner settled with the company.
    GivePartnerRow(8303, QStringLiteral("Cieślakowa"));
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ID_SZEFA = 8301 where ID = 8303"));
    QString text;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        text = w.Memo->toPlainText();
        w.reject();
    });
    RunCommand(QStringLiteral("mUbezpieczeni"));
    const QString title = QStringLiteral(" Wykaz ubezpieczonych występujących w rozliczeniu ZUS za marzec 2025");
    const QString rule = QString(title.size(), u'-');
    EXPECT_EQ(text.split(u'\n'), (QStringList{title, rule, QStringLiteral("Udziałowcy :"), QStringLiteral("   Cieślak Jan"),
                                             QStringLiteral("Współpracownicy :"), QStringLiteral("   Cieślakowa Jan"),
                                             QStringLiteral("Udziałowcy - firma jako datkowy płatnik ubezp. zdrowotnego :"),
                                             QStringLiteral("   Sam Jan"), QStringLiteral("Pracownicy :"), QStringLiteral("   Adamski Jan"),
                                             QStringLiteral("   Bednarek Jan"), QString(), rule,
                                             QStringLiteral("Liczba ubezpieczonych na raporcie : 5")}));
}

// Mały ZUS Plus of the company's partners in 2024 and of one partner: who it applies to and is
// due to decides between the stop, the question and the file.
TEST_F(ZusSettlementTest, MalyZusPlusAsksOrStopsByThePartnersEntitlement)
{
    Month(2024, 6);
    Ui->ExpectMessage(QStringLiteral("Część udziałowców firmy rozliczana jest indywidualnie"));
    RunCommand(QStringLiteral("mMalyZUSPlusUdzialowcow"));

    const int entitled = Partner(8401, QStringLiteral("Ewa"), 2);
    const int other = Partner(8402, QStringLiteral("Felicja"), 2);
    for (int id : {entitled, other})
        Db().Exec(QStringLiteral("insert into KP_MALY_ZUSP_OKRESY (ID, ID_UDZIALOWCA, DATA_OD, DATA_DO) values (:id, :id, "
                                 ":od, :do)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("od"), QVariant::fromValue(TDateTime(QDate(2024, 1, 1)))},
                   {QStringLiteral("do"), QVariant::fromValue(TDateTime(QDate(2024, 12, 31)))}});
    // The second partner's revenue passes the limit.
    Db().Exec(QStringLiteral("insert into KP_MALY_ZUSP_DANE_ROCZNE (ID, ID_UDZIALOWCA, ROK, ILOSC_DNI_PRDG, "
                             "ROCZNY_PRZYCH_PRDG, ROCZNY_DOCH_PRDG) values (1, :a, 2024, 366, 80000, 40000), (2, :b, "
                             "2024, 366, 200000, 90000)"),
              {{QStringLiteral("a"), entitled}, {QStringLiteral("b"), other}});
    Db().Exec(QStringLiteral("update KP_MALY_ZUSP_OKRESY set DATA_OD = :od where ID = :b"),
              {{QStringLiteral("od"), QVariant::fromValue(TDateTime(QDate(2025, 1, 1)))}, {QStringLiteral("b"), other}});
    Db().Exec(QStringLiteral("update KP_MALY_ZUSP_OKRESY set DATA_DO = :do where ID = :b"),
              {{QStringLiteral("do"), QVariant::fromValue(TDateTime(QDate(2025, 12, 31)))}, {QStringLiteral("b"), other}});
    Ui->QueueAnswer(QStringLiteral("W roku 2024, obowiązuje tylko 1 z 2 udziałowców, przysługuje tylko 1 z 2 "
                                   "udziałowców, 'Mały ZUS Plus'!\nCzy kontynuować?"),
                    IDYES);
    const QString path = TempPath() + QStringLiteral("/mzusp.xml");
    Ui->QueueFile(path);
    RunCommand(QStringLiteral("mMalyZUSPlusUdzialowcow"));
    const ScriptedUi::Shown dialog = Ui->Requests().constLast();
    EXPECT_EQ(dialog.kind, UiKind::SaveFile);
    EXPECT_TRUE(dialog.folder.endsWith(QStringLiteral("MZUSP_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))))
        << dialog.folder.toStdString();
    const QByteArray bytes = Read(path);
    EXPECT_EQ(KeduObjections(bytes), QStringList());
    const auto leaves = Leaves(bytes);
    // Only the entitled partner, with the year, the revenue, the base the income gives (half of
    // 40,000.00 over 366 days a 30-day month, between 30 % of the minimal pay of January 2025 and
    // 60 % of its forecast average pay) and the income.
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSDRA2/II/p7")), QStringList{QStringLiteral("Ewa")});
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSDRA2/I/p2")), QStringList{QStringLiteral("2024")});
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSDRA2/III/p1")), QStringList{QStringLiteral("80000.00")});
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSDRA2/III/p2")),
              QStringList{QStringLiteral("1639.34")});
    EXPECT_EQ(leaves.at(QStringLiteral("ZUSDRA2/III/p3")), QStringList{QStringLiteral("40000.00")});
    ExpectKeduObjections(bytes, {{"a year before the schema's first", QStringLiteral("<p2>2024</p2>"),
                                  QStringLiteral("<p2>1998</p2>"), QStringLiteral("'1998'")},
                                 {"an amount with one decimal", QStringLiteral("80000.00"), QStringLiteral("80000.0"),
                                  QStringLiteral("'80000.0'")}});

    // One partner, not entitled; then no partners at all.
    EnterPartner(other);
    Month(2024, 6);
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set SPOSOB_ROZLICZANIA_ZUS = 1 where ID = :b"),
              {{QStringLiteral("b"), other}});
    Db().Exec(QStringLiteral("update KP_MALY_ZUSP_OKRESY set DATA_OD = :od where ID = :b"),
              {{QStringLiteral("od"), QVariant::fromValue(TDateTime(QDate(2024, 1, 1)))}, {QStringLiteral("b"), other}});
    Ui->ExpectMessage(QStringLiteral("W roku 2024 udziałowcowi nie przysługuje 'Mały ZUS Plus'!"));
    RunCommand(QStringLiteral("mMalyZUSPlusUdzialowca"));
    // Within the limit: his own file.
    Db().Exec(QStringLiteral("update KP_MALY_ZUSP_DANE_ROCZNE set ROCZNY_PRZYCH_PRDG = 50000 where ID = 2"));
    const QString own = TempPath() + QStringLiteral("/mzusp-udzialowca.xml");
    Ui->QueueFile(own);
    RunCommand(QStringLiteral("mMalyZUSPlusUdzialowca"));
    EXPECT_EQ(Leaves(Read(own)).at(QStringLiteral("ZUSDRA2/II/p7")), QStringList{QStringLiteral("Felicja")});

    // Partners with figures of other years only are not counted at all.
    EnterCompany(Current.Company);
    Month(2024, 6);
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set SPOSOB_ROZLICZANIA_ZUS = 2"));
    Db().Exec(QStringLiteral("update KP_MALY_ZUSP_DANE_ROCZNE set ROK = 2023"));
    Ui->ExpectMessage(QStringLiteral("Brak udziałowców w tej firmie!"));
    RunCommand(QStringLiteral("mMalyZUSPlusUdzialowcow"));
}

} // namespace
