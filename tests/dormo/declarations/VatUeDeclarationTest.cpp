// The summary information on intra-Community transactions as the main window's "VAT-UE za
// aktualny kwartał" makes it from the entries, its correction "VAT-UEK za aktualny kwartał" with
// only the rows that changed, and the notice of the cars used only in the business made from the
// register's chooser: computed, saved, opened again, their XML checked against the form's schema.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "database/procedures/VatUeDeclaration.h"
#include "dormo/cars/Cars.h"
#include "dormo/cars/SamochodB.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Configuration.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/efiling/VelmoeFormularze.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/Folders.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/FormXml.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/forms/SilnikFormularzy.h"
#include "support/EFilingCompany.h"
#include "support/EntryBuilder.h"
#include "support/OpenedList.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"
#include "support/StoredDeclaration.h"

namespace {

using dormo::database::KrajINumerVatUe;
using dormo::database::VatUeCzesc;

TEST(VatUeCountry, TheCountryAndNumberAreThoseTheInformationWrites)
{
    const QSet<QString> ue{QStringLiteral("DE"), QStringLiteral("EL"), QStringLiteral("AT"), QStringLiteral("FR")};
    struct Case
    {
        VatUeCzesc czesc;
        const char* kraj;
        const char* numer;
        const char* oczekiwane; // "KRAJ/NUMER" or the start of the error
    };
    for (const Case& c : std::initializer_list<Case>{
             {VatUeCzesc::C, "DE", "DE123456789", "DE/123456789"},
             {VatUeCzesc::C, "DE", "de 123-456-789", "DE/123456789"},
             {VatUeCzesc::C, "GR", "EL123456789", "EL/123456789"},
             {VatUeCzesc::D, "GR", "GR123456789", "EL/123456789"},
             {VatUeCzesc::C, "", "AT U12345678", "AT/U12345678"},
             {VatUeCzesc::C, "DE", "", "Dokument FV/1: kontrahent nie ma numeru identyfikacyjnego VAT"},
             {VatUeCzesc::C, "NO", "NO123456789", "Dokument FV/1: kraj kontrahenta NO nie jest krajem Unii"},
             {VatUeCzesc::C, "GB", "XI123456789", "XI/123456789"},
             {VatUeCzesc::D, "GB", "XI123456789", "XI/123456789"},
             {VatUeCzesc::E, "GB", "XI123456789", "Dokument FV/1: kraj kontrahenta GB nie jest krajem Unii"},
             {VatUeCzesc::C, "GB", "GB123456789", "Dokument FV/1: kraj kontrahenta GB nie jest krajem Unii"},
         }) {
        const auto k = KrajINumerVatUe(c.czesc, QString::fromUtf8(c.kraj), QString::fromUtf8(c.numer), ue,
                                       QStringLiteral("FV/1"));
        const QString jest = k.blad.isEmpty() ? k.kraj + u'/' + k.numer : k.blad;
        EXPECT_TRUE(jest.startsWith(QString::fromUtf8(c.oczekiwane))) << c.kraj << " " << c.numer << ": " << jest.toStdString();
    }
}

TEST(VatUeCorrection, OnlyTheRowsThatDifferAreListedWithBothStates)
{
    using dormo::database::VatUeWiersz;
    const VatUeWiersz de{VatUeCzesc::C, QStringLiteral("DE"), QStringLiteral("1"), false, 100};
    const VatUeWiersz de2{VatUeCzesc::C, QStringLiteral("DE"), QStringLiteral("1"), false, 150};
    const VatUeWiersz at{VatUeCzesc::C, QStringLiteral("AT"), QStringLiteral("2"), true, 50};
    const VatUeWiersz cz{VatUeCzesc::D, QStringLiteral("CZ"), QStringLiteral("3"), false, 70};
    const auto zmiany = dormo::database::KorektaVatUe({de, at}, {de2, at, cz});
    ASSERT_EQ(zmiany.size(), 2);
    // By key: part C before D.
    EXPECT_EQ(zmiany[0].bylo, de);
    EXPECT_EQ(zmiany[0].jest, de2);
    EXPECT_FALSE(zmiany[1].bylo.has_value());
    EXPECT_EQ(zmiany[1].jest, cz);
    // A row gone stands with its old state only.
    const auto usuniete = dormo::database::KorektaVatUe({de, at}, {de});
    ASSERT_EQ(usuniete.size(), 1);
    EXPECT_EQ(usuniete[0].bylo, at);
    EXPECT_FALSE(usuniete[0].jest.has_value());
}

using Wartosci = QMap<QString, QString>;

class VatUeDeclaration : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        // The cars' list, which the notice of cars chooses from.
        RegisterCars();
        // The notice of cars is made by the e-forms engine.
        RegisterEForms();
        CzyJestPolaczenieZInternetem = [] { return false; };
        // The company files these three electronically.
        CompanyFilesElectronically(Db(), Current.Company, {10, 13, 57});
        // The information is monthly from 2026.
        Db().Exec(QStringLiteral("insert into KP_D_VATUE (ID, IDFirmy, DataOd, KwartalMiesiac) values (1, :f, "
                                 "'2026-01-01', 1)"),
                  {{QStringLiteral("f"), Current.Company}});
        SetUpDone();
    }

    int Ile(const QString& sql, const QVariantMap& p = {}) { return Db().Scalar(sql, p).toInt(); }

    int Kontrahent(int id, const QString& kraj, const QString& nip, int firma = 0)
    {
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, SYM_KRAJU) values (:id, :f, "
                                 ":n, :nip, :k)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), firma ? firma : Current.Company},
                   {QStringLiteral("n"), QStringLiteral("Kontrahent %1").arg(id)},
                   {QStringLiteral("nip"), nip},
                   {QStringLiteral("k"), kraj}});
        return id;
    }

    // An entry of the VAT type at 0 % (net only) with its contractor.
    void Zapis(int id, int typVat, int kontrahent, double netto, const QDate& dzien, int firma = 0, bool bufor = false,
               bool trojstronna = false, bool art100 = false)
    {
        const int f = firma ? firma : Current.Company;
        (bufor ? EntryBuilder::Buffered(id, f, dzien) : EntryBuilder::Main(id, f, dzien))
            .Set(QStringLiteral("typ_vat"), typVat)
            .Set(QStringLiteral("ID_KONTRAHENTA"), kontrahent)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV/%1").arg(id))
            .Set(QStringLiteral("DATA_NALICZENIA_VAT"), dzien)
            .Set(QStringLiteral("N0"), netto)
            .Set(QStringLiteral("WARTOSC_NETTO"), netto)
            .Set(QStringLiteral("trojstronna"), trojstronna ? 1 : 0)
            .Set(QStringLiteral("Art28Art100"), art100 ? 1 : 0)
            .Write(Db());
    }

    // The command run, the form saved; the form's values when it was saved. With a stored one
    // offered, it is opened, or a new one made.
    enum class Zapisana
    {
        Brak,
        Otworz,
        Nowa,
    };
    Wartosci Polecenie(const QString& polecenie, Zapisana zapisana = Zapisana::Brak)
    {
        if (zapisana != Zapisana::Brak)
            Ui->QueueForm<TFWyborDeklaracji>([zapisana](TFWyborDeklaracji& wybor) {
                (zapisana == Zapisana::Otworz ? wybor.BOK : wybor.WFButton1)->click();
            });
        Wartosci formularz;
        Ui->QueueForm<TFFormularzDeklaracji>([&formularz](TFFormularzDeklaracji& f) {
            for (const auto& [nazwa, wartosc] : dormo::forms::SilnikFormularzy().Modules().front().values)
                if (nazwa.startsWith(u"P_") && !wartosc.isEmpty())
                    formularz.insert(nazwa, wartosc);
            f.BOK->click();
        });
        RunCommand(polecenie);
        return formularz;
    }

    int Ostatnia() { return Ile(QStringLiteral("select max(ID) from KP_DEKLARACJA")); }

    Wartosci Zapisane(int id)
    {
        Wartosci w;
        for (auto r = Db().Query(QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where "
                                                "ID_DEKLARACJI = :id and ID_POLA like 'P!_%' escape '!'"),
                                 {{QStringLiteral("id"), id}});
             r && !r->AtEnd(); r->Next())
            if (!r->Value(1).toString().isEmpty())
                w.insert(r->Value(0).toString(), r->Value(1).toString());
        return w;
    }

    // The stored XML's objections of the schema.
    QStringList Sprawdz(int id, const QString& schemat) { return StoredXmlObjections(Db(), id, schemat); }
    QString Komunikaty(int id, const QString& typy) { return StoredMessages(Db(), id, typy); }

    // March 2026 as the issue tells it: two supplies to one German buyer, a triangular one to
    // Austria, an acquisition from the Czech Republic entered in a register of both sides, a service
    // to France, an export outside the Union and a supply still in the buffer.
    void Marzec()
    {
        Month(2026, 3);
        const int de = Kontrahent(11, QStringLiteral("DE"), QStringLiteral("DE123456789"));
        const int at = Kontrahent(12, QStringLiteral("AT"), QStringLiteral("ATU12345678"));
        const int cz = Kontrahent(13, QStringLiteral("CZ"), QStringLiteral("12345678"));
        const int fr = Kontrahent(14, QStringLiteral("FR"), QStringLiteral("FR12345678901"));
        const int us = Kontrahent(15, QStringLiteral("US"), QStringLiteral("987654321"));
        Zapis(101, 2, de, 10000.00, QDate(2026, 3, 2));
        Zapis(102, 2, de, 2500.50, QDate(2026, 3, 9));
        Zapis(103, 2, at, 5000.00, QDate(2026, 3, 10), 0, false, true);
        Zapis(104, 5, cz, 3000.00, QDate(2026, 3, 11));
        Zapis(105, 8, fr, 1200.00, QDate(2026, 3, 12), 0, false, false, true);
        Zapis(106, 3, us, 9000.00, QDate(2026, 3, 13));
        Zapis(107, 2, de, 700.00, QDate(2026, 3, 14), 0, true);
        // April's supply is April's.
        Zapis(108, 2, de, 400.00, QDate(2026, 4, 1));
    }
};

const Wartosci kMarzec{
    {QStringLiteral("P_Da[1]"), QStringLiteral("AT")},    {QStringLiteral("P_Db[1]"), QStringLiteral("U12345678")},
    {QStringLiteral("P_Dc[1]"), QStringLiteral("5000")},  {QStringLiteral("P_Dd[1]"), QStringLiteral("2")},
    {QStringLiteral("P_Da[2]"), QStringLiteral("DE")},    {QStringLiteral("P_Db[2]"), QStringLiteral("123456789")},
    {QStringLiteral("P_Dc[2]"), QStringLiteral("12501")}, {QStringLiteral("P_Dd[2]"), QStringLiteral("1")},
    {QStringLiteral("P_Na[1]"), QStringLiteral("CZ")},    {QStringLiteral("P_Nb[1]"), QStringLiteral("12345678")},
    {QStringLiteral("P_Nc[1]"), QStringLiteral("3000")},  {QStringLiteral("P_Nd[1]"), QStringLiteral("1")},
    {QStringLiteral("P_Ua[1]"), QStringLiteral("FR")},    {QStringLiteral("P_Ub[1]"), QStringLiteral("12345678901")},
    {QStringLiteral("P_Uc[1]"), QStringLiteral("1200")},
};

// Only the table rows of a form's values.
Wartosci Wiersze(const Wartosci& w)
{
    Wartosci r;
    for (auto it = w.constBegin(); it != w.constEnd(); ++it)
        if (it.key().contains(u'['))
            r.insert(it.key(), it.value());
    return r;
}

TEST_F(VatUeDeclaration, TheMonthIsComputedFromTheEntriesSavedOpenedAgainAndItsXmlValid)
{
    Marzec();
    const Wartosci pierwsza = Polecenie(QStringLiteral("mVATUE"));
    EXPECT_EQ(Wiersze(pierwsza), kMarzec);
    const int id = Ostatnia();
    EXPECT_EQ(Wiersze(Zapisane(id)), kMarzec);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK || '|' || Status_KOD from KP_DEKLARACJA "
                                         "where ID = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("1080|2026-03-01|900"));
    EXPECT_EQ(Sprawdz(id, QStringLiteral("VATUE_5.xsd")), QStringList());
    EXPECT_EQ(Komunikaty(id, QStringLiteral("EVW")), QString());
    const QString xml =
        Db().Scalar(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
            .toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("kodSystemowy=\"VAT-UE (5)\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Miesiac>3</Miesiac>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<KodUrzedu>1471</KodUrzedu>")));

    // Opened again: the stored one offered, the same rows, still one declaration.
    EXPECT_EQ(Wiersze(Polecenie(QStringLiteral("mVATUE"), Zapisana::Otworz)), kMarzec);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 1);
}

TEST_F(VatUeDeclaration, ContractorsThatCannotBeListedAndANegativeTotalAreNamed)
{
    Month(2026, 3);
    Zapis(201, 2, Kontrahent(21, QStringLiteral("DE"), QString()), 100.0, QDate(2026, 3, 2));
    Zapis(202, 2, Kontrahent(22, QStringLiteral("NO"), QStringLiteral("NO123456789")), 100.0, QDate(2026, 3, 3));
    Zapis(203, 8, Kontrahent(23, QStringLiteral("GB"), QStringLiteral("XI123456789")), 100.0, QDate(2026, 3, 4), 0,
          false, false, true);
    const int gb = Kontrahent(24, QStringLiteral("GB"), QStringLiteral("XI987654321"));
    Zapis(204, 2, gb, 300.0, QDate(2026, 3, 5));
    // A correction larger than the supply of the month.
    const int el = Kontrahent(25, QStringLiteral("GR"), QStringLiteral("EL123456789"));
    Zapis(205, 2, el, 100.0, QDate(2026, 3, 6));
    Zapis(206, 2, el, -250.0, QDate(2026, 3, 7));
    const Wartosci w = Polecenie(QStringLiteral("mVATUE"));
    EXPECT_EQ(Wiersze(w), (Wartosci{{QStringLiteral("P_Da[1]"), QStringLiteral("XI")},
                                    {QStringLiteral("P_Db[1]"), QStringLiteral("987654321")},
                                    {QStringLiteral("P_Dc[1]"), QStringLiteral("300")},
                                    {QStringLiteral("P_Dd[1]"), QStringLiteral("1")}}));
    EXPECT_EQ(Komunikaty(Ostatnia(), QStringLiteral("EW")),
              QStringLiteral("E|Dokument FV/201: kontrahent nie ma numeru identyfikacyjnego VAT - dokument nie został "
                             "ujęty w informacji.\n"
                             "E|Dokument FV/202: kraj kontrahenta NO nie jest krajem Unii Europejskiej - dokument nie "
                             "został ujęty w informacji.\n"
                             "E|Dokument FV/203: kraj kontrahenta GB nie jest krajem Unii Europejskiej - dokument nie "
                             "został ujęty w informacji.\n"
                             "W|Kwota dla EL 123456789 w okresie jest ujemna (-150.00 zł) - nie została ujęta w "
                             "informacji; zmniejszenie należy wykazać w korekcie VAT-UEK za okres, którego dotyczy."));
}

TEST_F(VatUeDeclaration, TheMastersInformationTakesInItsLinkedActivity)
{
    Month(2026, 3);
    const TestCompany druga = MakeCompany(QStringLiteral("Druga działalność"));
    Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:d, :m)"),
              {{QStringLiteral("d"), druga.Company}, {QStringLiteral("m"), Current.Company}});
    Zapis(301, 2, Kontrahent(31, QStringLiteral("DE"), QStringLiteral("DE111111111")), 1000.0, QDate(2026, 3, 2));
    Zapis(302, 2, Kontrahent(32, QStringLiteral("DE"), QStringLiteral("DE111111111"), druga.Company), 500.0,
          QDate(2026, 3, 3), druga.Company);
    const TestCompany obca = MakeCompany(QStringLiteral("Obca"));
    Zapis(303, 2, Kontrahent(33, QStringLiteral("DE"), QStringLiteral("DE111111111"), obca.Company), 9000.0,
          QDate(2026, 3, 3), obca.Company);
    EXPECT_EQ(Polecenie(QStringLiteral("mVATUE")).value(QStringLiteral("P_Dc[1]")), QStringLiteral("1500"));
}

TEST_F(VatUeDeclaration, TheCorrectionListsOnlyWhatChangedAndBuildsOnThePreviousOneWithTheOption)
{
    Marzec();
    // Without a VAT-UE of March there is nothing to correct.
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono deklaracji VAT-UE za bieżący okres-nie można utworzyć deklaracji "
                                     "VAT-UEK"));
    RunCommand(QStringLiteral("mVATUEK"));
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 0);

    Polecenie(QStringLiteral("mVATUE"));
    const int vatUe = Ostatnia();
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 1 where ID = :id"), {{QStringLiteral("id"), vatUe}});
    Zapis(110, 2, 11, 1000.00, QDate(2026, 3, 20));
    const Wartosci tylkoDE{{QStringLiteral("P_DBa[1]"), QStringLiteral("DE")},
                           {QStringLiteral("P_DBb[1]"), QStringLiteral("123456789")},
                           {QStringLiteral("P_DBc[1]"), QStringLiteral("12501")},
                           {QStringLiteral("P_DBd[1]"), QStringLiteral("1")},
                           {QStringLiteral("P_DJa[1]"), QStringLiteral("DE")},
                           {QStringLiteral("P_DJb[1]"), QStringLiteral("123456789")},
                           {QStringLiteral("P_DJc[1]"), QStringLiteral("13501")},
                           {QStringLiteral("P_DJd[1]"), QStringLiteral("1")}};
    EXPECT_EQ(Wiersze(Polecenie(QStringLiteral("mVATUEK"))), tylkoDE);
    const int pierwsza = Ostatnia();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = "
                                         "'UEKdoUEK'"),
                          {{QStringLiteral("id"), pierwsza}})
                  .toInt(),
              vatUe);
    EXPECT_EQ(Sprawdz(pierwsza, QStringLiteral("VATUEK_5.xsd")), QStringList());

    // With the option a second correction compares with the first one's state: only the new
    // acquisition from the Czech Republic.
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 1 where ID = :id"), {{QStringLiteral("id"), pierwsza}});
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca) values "
                             "('UEKdoUEK', '1', :f)"),
              {{QStringLiteral("f"), Current.Company}});
    Zapis(111, 5, 13, 500.00, QDate(2026, 3, 21));
    EXPECT_EQ(Wiersze(Polecenie(QStringLiteral("mVATUEK"), Zapisana::Nowa)),
              (Wartosci{{QStringLiteral("P_NBa[1]"), QStringLiteral("CZ")},
                        {QStringLiteral("P_NBb[1]"), QStringLiteral("12345678")},
                        {QStringLiteral("P_NBc[1]"), QStringLiteral("3000")},
                        {QStringLiteral("P_NBd[1]"), QStringLiteral("1")},
                        {QStringLiteral("P_NJa[1]"), QStringLiteral("CZ")},
                        {QStringLiteral("P_NJb[1]"), QStringLiteral("12345678")},
                        {QStringLiteral("P_NJc[1]"), QStringLiteral("3500")},
                        {QStringLiteral("P_NJd[1]"), QStringLiteral("1")}}));
    const int druga = Ostatnia();
    ASSERT_NE(druga, pierwsza);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = "
                                         "'UEKdoUEK'"),
                          {{QStringLiteral("id"), druga}})
                  .toInt(),
              pierwsza);

    // Deleting the first one asks about the one built on it; No keeps both.
    RunCommand(QStringLiteral("mDeklaracjaB2"));
    auto* lista = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(lista, nullptr);
    lista->DBGrid->SetMarkedKeys({QString::number(pierwsza)});
    ASSERT_TRUE(lista->DBGrid->LocateKey(pierwsza));
    Ui->QueueAnswer(QStringLiteral("Wśród deklaracji wskazanych do usunięcia są deklaracje VAT-UEK na podstawie których "
                                   "tworzone były następne (zależne) deklaracje tego typu za ten sam okres."),
                    IDNO);
    lista->BDel->click();
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), pierwsza}}),
              1);
}

// Of two proper corrections of the period the first one made is the one a new correction builds
// on: by the day it was saved, then the higher id.
TEST_F(VatUeDeclaration, WithTheOptionTheCorrectionFoundIsTheFirstProperOneOfThePeriod)
{
    Month(2026, 3);
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca) values "
                             "('UEKdoUEK', '1', :f)"),
              {{QStringLiteral("f"), Current.Company}});
    const auto zapisana = [this](int id, int wzorzec, const QString& data, int wlasciwa) {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "WLASCIWA, Data, Wzorzec) values (:id, :w, :f, 1, '2026-03-01', :wl, :d, 'VAT-UEK')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("w"), wzorzec},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("wl"), wlasciwa},
                   {QStringLiteral("d"), data}});
    };
    zapisana(700, 1080, QStringLiteral("2026-04-02"), 1);
    zapisana(701, 1081, QStringLiteral("2026-04-10"), 1);
    zapisana(702, 1081, QStringLiteral("2026-04-05"), 1);
    zapisana(703, 1081, QStringLiteral("2026-04-05"), 1);
    zapisana(704, 1081, QStringLiteral("2026-04-01"), 0);
    EXPECT_EQ(ZnajdzKorygowanaVATUE(0, TDateTime()), 703);
}

TEST_F(VatUeDeclaration, TheCarNoticeListsTheChosenCarWithItsFirstExpenseAndTheSchemaJudgesItsNumber)
{
    Month(2025, 6);
    Db().Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY) values (501, :f, 'Toyota "
                             "Corolla', 'WX 12345')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_POJAZD_HISTORIA (ID_KP_POJAZD_HISTORIA, ID_SAMOCHODU, DATA_OD, PRZEZNACZENIE) "
                             "values (1, 501, '2025-01-01', 1), (2, 501, '2025-06-01', 2)"));
    // An expense of May, under mixed use, is not the first one of the business-only use.
    EntryBuilder::Main(601, Current.Company, QDate(2025, 5, 20)).Car(501).Write(Db());
    EntryBuilder::Main(602, Current.Company, QDate(2025, 6, 3)).Car(501).Write(Db());
    EntryBuilder::Main(603, Current.Company, QDate(2025, 6, 9)).Car(501).Write(Db());

    RunCommand(QStringLiteral("mDeklaracjaB2"));
    auto* lista = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(lista, nullptr);

    // The chooser closed: nothing is made.
    // The identification number typed on the form is judged by the schema: none, one with a letter
    // O that no such number has, a right one.
    for (const auto& [vin, bledny] : {std::pair{QString(), true}, std::pair{QStringLiteral("JTDKB20U0O3012345"), true},
                                      std::pair{QStringLiteral("JTDKB20U003012345"), false}}) {
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        QueuePrintoutChoice(*Ui, QStringLiteral(" VAT-26"));
        Ui->QueueForm<TFSamochodB>([](TFSamochodB& samochody) {
            ASSERT_TRUE(samochody.DBGrid->LocateKey(501));
            samochody.BSelect->click();
        });
        Wartosci formularz;
        Ui->QueueForm<TFFormularzDeklaracji>([&formularz, vin = vin](TFFormularzDeklaracji& f) {
            QLineEdit* pole = f.Pole(0, QStringLiteral("P_Pc[1]"));
            ASSERT_NE(pole, nullptr);
            pole->setText(vin);
            Q_EMIT pole->textEdited(vin);
            for (const auto& [nazwa, wartosc] : dormo::forms::SilnikFormularzy().Modules().front().values)
                if (nazwa.startsWith(u"P_P") && !wartosc.isEmpty())
                    formularz.insert(nazwa, wartosc);
            f.BOK->click();
        });
        lista->BInsert->click();
        Wartosci oczekiwane{{QStringLiteral("P_Pa[1]"), QStringLiteral("Toyota Corolla")},
                            {QStringLiteral("P_Pb[1]"), QStringLiteral("WX 12345")},
                            {QStringLiteral("P_Pd[1]"), QStringLiteral("2025-06-03")}};
        if (!vin.isEmpty())
            oczekiwane.insert(QStringLiteral("P_Pc[1]"), vin);
        EXPECT_EQ(formularz, oczekiwane);
        const int id = Ostatnia();
        EXPECT_EQ(Ile(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}}),
                  1082);
        const QString schemat = Komunikaty(id, QStringLiteral("V"));
        EXPECT_EQ(schemat.contains(QStringLiteral("P_Pc")), bledny) << vin.toStdString() << ": " << schemat.toStdString();
        if (!bledny) {
            EXPECT_EQ(Sprawdz(id, QStringLiteral("VAT26_3.xsd")), QStringList());
        }
    }
}

} // namespace
