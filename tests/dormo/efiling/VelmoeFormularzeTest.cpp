// The e-forms bridge: a notice of cars (VAT-26, whose template the e-forms engine makes) created,
// saved, edited, viewed and printed from the declaration register; its additional parameters and
// start document; templates whose form version the engine does not hold.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "database/procedures/EForms.h"
#include "dormo/cars/Cars.h"
#include "dormo/cars/SamochodB.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DaneKryterialne.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/efiling/VelmoeFormularze.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"
#include "support/EFilingCompany.h"
#include "support/EntryBuilder.h"
#include "support/OpenedList.h"
#include "support/PrintoutChoice.h"
#include "support/QueryRows.h"
#include "support/SignedInCompany.h"

namespace {

using Parametry = QList<std::pair<QString, QString>>;

constexpr int kWzorzecVat26 = 1082;
constexpr int kWersjaVat26 = 10838;
const QString kVinPoprawny = QStringLiteral("JTDKB20U003012345");
// A letter O, which no vehicle identification number has: the official schema refuses it.
const QString kVinBledny = QStringLiteral("JTDKB20U0O3012345");

class EForms : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterCars();
        RegisterEForms();
        m_wejscia = BibliotekaEFormularzy();
        CzyJestPolaczenieZInternetem = [] { return false; };
        CompanyFilesElectronically(Db(), Current.Company, {57});
        Db().Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY) values (501, :f, "
                                 "'Toyota Corolla', 'WX 12345')"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into KP_POJAZD_HISTORIA (ID_KP_POJAZD_HISTORIA, ID_SAMOCHODU, DATA_OD, "
                                 "PRZEZNACZENIE) values (1, 501, '2025-06-01', 2)"));
        EntryBuilder::Main(601, Current.Company, QDate(2025, 6, 3)).Car(501).Write(Db());
        SetUpDone();
        Month(2025, 6);
    }

    void TearDown() override
    {
        BibliotekaEFormularzy() = m_wejscia;
        SignedInCompany::TearDown();
    }

    int Ile(const QString& sql, const QVariantMap& p = {}) { return Db().Scalar(sql, p).toInt(); }
    QString Tekst(const QString& sql, const QVariantMap& p = {}) { return Db().Scalar(sql, p).toString(); }

    TFDeklaracjaB* Rejestr()
    {
        RunCommand(QStringLiteral("mDeklaracjaB2"));
        return OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    }

    void WybierzSamochod()
    {
        Ui->QueueForm<TFSamochodB>([](TFSamochodB& samochody) {
            ASSERT_TRUE(samochody.DBGrid->LocateKey(501));
            samochody.BSelect->click();
        });
    }

    // The register's "Dodaj" of a VAT-26 for the car; the step runs on the engine's window.
    void Nowa(std::function<void(TFFormularzDeklaracji&)> krok)
    {
        TFDeklaracjaB* lista = Rejestr();
        ASSERT_NE(lista, nullptr);
        QueuePrintoutChoice(*Ui, QStringLiteral(" VAT-26"));
        WybierzSamochod();
        Ui->QueueForm<TFFormularzDeklaracji>(std::move(krok));
        lista->BInsert->click();
    }

    static std::function<void(TFFormularzDeklaracji&)> Wpisz(const QString& vin, bool zapisz = true)
    {
        return [vin, zapisz](TFFormularzDeklaracji& f) {
            QLineEdit* pole = f.Pole(0, QStringLiteral("P_Pc[1]"));
            ASSERT_NE(pole, nullptr);
            pole->setText(vin);
            Q_EMIT pole->textEdited(vin);
            if (zapisz)
                f.BOK->click();
            else
                f.reject();
        };
    }

    // A saved notice with a right number: the declaration's id.
    int Zapisana()
    {
        Nowa(Wpisz(kVinPoprawny));
        return Ile(QStringLiteral("select max(ID) from KP_DEKLARACJA"));
    }

    TDaneKryterialne DaneDeklaracji(int id)
    {
        TDaneKryterialne dane(id);
        dane.TypDeklaracji = 57;
        dane.RodzajWlasciciela = 1;
        dane.IdWlasciciela = Current.Company;
        dane.IdWzorca = kWzorzecVat26;
        dane.DataPoczatkowa = TDateTime(QDate(2025, 6, 1));
        dane.IdPojazdow = QStringLiteral("501");
        return dane;
    }

    // Counts the calls of every entry of the engine, which still answers as it does.
    int LiczWywolania()
    {
        TEFormularzeWejscia& w = BibliotekaEFormularzy();
        for (auto* wejscie : {&w.xml_uruchom, &w.xml_zapisz_pdf, &w.xml_sprawdz_skrypt})
            *wejscie = [this, prawdziwe = *wejscie](const QString& s) {
                ++m_wywolania;
                return prawdziwe(s);
            };
        return m_wywolania = 0;
    }

    int m_wywolania = 0;

private:
    TEFormularzeWejscia m_wejscia;
};

TEST_F(EForms, ANewNoticeIsKeptOnlyWhenTheEngineSavesItAndRemembersTheSchemasErrors)
{
    struct Case
    {
        const char* opis;
        QString vin;
        bool zapisz;
        int bladWalidacji; // -1: nothing kept
    };
    for (const Case& c : {Case{"saved", kVinPoprawny, true, 0}, Case{"saved with the schema's errors", kVinBledny, true, 1},
                          Case{"closed without saving", kVinPoprawny, false, -1}}) {
        SCOPED_TRACE(c.opis);
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI"));
        Db().Exec(QStringLiteral("delete from EDEK_DEKLARACJA"));
        Nowa(Wpisz(c.vin, c.zapisz));
        if (c.bladWalidacji < 0) {
            // The e-forms declaration the engine did not save goes with its declaration and values.
            EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 0);
            EXPECT_EQ(Ile(QStringLiteral("select count(*) from EDEK_DEKLARACJA")), 0);
            EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_ZAPIS_DEKLARACJI")), 0);
            continue;
        }
        ASSERT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 1);
        const int id = Ile(QStringLiteral("select ID from KP_DEKLARACJA"));
        const QVariantMap klucz{{QStringLiteral("id"), id}};
        EXPECT_EQ(Ile(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"), klucz), kWzorzecVat26);
        EXPECT_EQ(Ile(QStringLiteral("select E.Zapisana from EDEK_DEKLARACJA E join KP_DEKLARACJA D on "
                                     "D.ID_EDEK_DEKLARACJA = E.ID where D.ID = :id"),
                      klucz),
                  1);
        EXPECT_EQ(Ile(QStringLiteral("select E.WystapilBladWalidacji from EDEK_DEKLARACJA E join KP_DEKLARACJA D on "
                                     "D.ID_EDEK_DEKLARACJA = E.ID where D.ID = :id"),
                      klucz),
                  c.bladWalidacji);
        EXPECT_EQ(Ile(QStringLiteral("select E.IdKryterialne from EDEK_DEKLARACJA E join KP_DEKLARACJA D on "
                                     "D.ID_EDEK_DEKLARACJA = E.ID where D.ID = :id"),
                      klucz),
                  Current.Company);
        // The form's values, its XML and the filing state are those of the program's save.
        EXPECT_EQ(Tekst(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = "
                                       "'P_Pb[1]'"),
                        klucz),
                  QStringLiteral("WX 12345"));
        EXPECT_TRUE(Tekst(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"), klucz)
                        .contains(QStringLiteral("WX 12345")));
        EXPECT_EQ(Ile(QStringLiteral("select Status_KOD from KP_DEKLARACJA where ID = :id"), klucz),
                  StatusDeklaracji::ERobocza);
        EXPECT_EQ(Ile(QStringLiteral("select Bledy_ED from KP_DEKLARACJA where ID = :id"), klucz) > 0,
                  c.bladWalidacji == 1);
    }
}

TEST_F(EForms, EditingAStoredNoticeOpensItsValuesAndSavesItInPlace)
{
    const int id = Zapisana();
    TFDeklaracjaB* lista = Rejestr();
    ASSERT_NE(lista, nullptr);
    lista->DBGrid->RefreshIt();
    ASSERT_TRUE(lista->DBGrid->LocateKey(id));
    WybierzSamochod();
    QString pokazany;
    Ui->QueueForm<TFFormularzDeklaracji>([&pokazany](TFFormularzDeklaracji& f) {
        pokazany = f.Pole(0, QStringLiteral("P_Pc[1]"))->text();
        Wpisz(QStringLiteral("JTDKB20U003099999"))(f);
    });
    lista->BUpdate->click();
    EXPECT_EQ(pokazany, kVinPoprawny);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 1);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from EDEK_DEKLARACJA")), 1);
    EXPECT_EQ(Tekst(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = "
                                   "'P_Pc[1]'"),
                    {{QStringLiteral("id"), id}}),
              QStringLiteral("JTDKB20U003099999"));

    // Deleting it from the register takes its e-forms declaration with it.
    ASSERT_TRUE(lista->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej deklaracji?"), IDYES);
    lista->BDel->click();
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 0);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from EDEK_DEKLARACJA")), 0);
}

TEST_F(EForms, AnAcceptedNoticeIsOnlyShownAndEachCreationOrEditIsRecordedOnce)
{
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 1);
    const auto records = [this](int id) {
        return Rows(Db(), QStringLiteral("select TypOperacji from KP_HISTORIA where IDTypu = 30 and IDOryginalu = :id "
                                         "order by ID"),
                    {{QStringLiteral("id"), id}});
    };
    const int id = Zapisana();
    EXPECT_EQ(records(id), QStringLiteral("1"));
    TFDeklaracjaB* lista = Rejestr();
    ASSERT_NE(lista, nullptr);
    lista->DBGrid->RefreshIt();
    struct Case
    {
        const char* opis;
        int kod;
        bool zapisz;         // on the form, when it opens for editing
        bool podglad;        // the view instead of the form
        QString historia;    // afterwards
    };
    const Case cases[] = {
        {"edited and saved", 900, true, false, QStringLiteral("1\n0")},
        {"edited, closed without saving", 900, false, false, QStringLiteral("1\n0")},
        {"accepted by the office: viewed, not edited", 200, false, true, QStringLiteral("1\n0")},
        {"final: viewed", 999, false, true, QStringLiteral("1\n0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opis);
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set STATUS_KOD = :kod where ID = :id"),
                  {{QStringLiteral("kod"), c.kod}, {QStringLiteral("id"), id}});
        ASSERT_TRUE(lista->DBGrid->LocateKey(id));
        if (c.kod == 200)
            Ui->QueueAnswer(QStringLiteral("Ta e-deklaracja została już wysłana"), TDCBF_YES_BUTTON);
        bool podglad = false;
        // The vehicles are chosen before the engine, whatever it then does with the notice.
        WybierzSamochod();
        if (c.podglad)
            Ui->QueueForm<TFPodgladDeklaracji>([&podglad](TFPodgladDeklaracji& f) {
                podglad = true;
                f.reject();
            });
        else
            Ui->QueueForm<TFFormularzDeklaracji>(Wpisz(QStringLiteral("JTDKB20U003099999"), c.zapisz));
        lista->BUpdate->click();
        EXPECT_EQ(podglad, c.podglad);
        EXPECT_EQ(records(id), c.historia);
        EXPECT_TRUE(Ui->UnreadMessages().isEmpty()) << Ui->UnreadMessages().join(u'\n').toStdString();
    }
    // The value saved by the one edit that was saved, never by a view.
    EXPECT_EQ(Tekst(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = "
                                   "'P_Pc[1]'"),
                    {{QStringLiteral("id"), id}}),
              QStringLiteral("JTDKB20U003099999"));
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 0);
}

TEST_F(EForms, ANoticeTheFormsEngineKeptIsBroughtIntoTheEFormsLayoutWhenOpened)
{
    const int id = Zapisana();
    const QVariantMap klucz{{QStringLiteral("id"), id}};
    // As the forms engine kept it before its template became the e-forms engine's.
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set ID_EDEK_DEKLARACJA = null where ID = :id"), klucz);
    Db().Exec(QStringLiteral("delete from EDEK_DEKLARACJA"));
    TFDeklaracjaB* lista = Rejestr();
    ASSERT_NE(lista, nullptr);
    lista->DBGrid->RefreshIt();
    ASSERT_TRUE(lista->DBGrid->LocateKey(id));
    WybierzSamochod();
    QString pokazany;
    Ui->QueueForm<TFFormularzDeklaracji>([&pokazany](TFFormularzDeklaracji& f) {
        pokazany = f.Pole(0, QStringLiteral("P_Pc[1]"))->text();
        f.reject();
    });
    lista->BUpdate->click();
    EXPECT_EQ(pokazany, kVinPoprawny);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from EDEK_DEKLARACJA")), 1);
    EXPECT_EQ(Rows(Db(), QStringLiteral("select E.Zapisana, E.UdzialowiecFirmaPracownik, E.IdKryterialne, E.ID_DEF from "
                                        "EDEK_DEKLARACJA E join KP_DEKLARACJA D on D.ID_EDEK_DEKLARACJA = E.ID where "
                                        "D.ID = :id"),
                   klucz),
              QStringLiteral("1|1|%1|1").arg(Current.Company));
    const QString parametry = Tekst(QStringLiteral("select E.ParametryDodatkowe from EDEK_DEKLARACJA E join KP_DEKLARACJA "
                                                   "D on D.ID_EDEK_DEKLARACJA = E.ID where D.ID = :id"),
                                    klucz);
    TDaneKryterialne dane(-1);
    dane.TypDeklaracji = 57;
    DaneZParametrow(dane, dormo::database::ParseAdditionalParameters(parametry));
    EXPECT_EQ(dane.DataPoczatkowa.Date(), QDate(2025, 6, 1));
    EXPECT_EQ(dane.IdPojazdow, QStringLiteral("501"));
    // Opened again, it is the e-forms declaration it became: nothing more is made.
    ASSERT_TRUE(lista->DBGrid->LocateKey(id));
    WybierzSamochod();
    Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& f) { f.reject(); });
    lista->BUpdate->click();
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from EDEK_DEKLARACJA")), 1);
}

TEST_F(EForms, ViewingCountsOnlyTheEnginesOneAndPrintingWritesTheNamedPdf)
{
    const int id = Zapisana();
    TVelmoeFormularze silnik;
    std::unique_ptr<TVelmoeFormularz> formularz = silnik.UtworzFormularz(DaneDeklaracji(id));
    ASSERT_NE(formularz, nullptr);

    // The view shows the printout's preview and saves nothing.
    bool podglad = false;
    Ui->QueueForm<TFPodgladDeklaracji>([&podglad](TFPodgladDeklaracji& f) {
        podglad = true;
        f.reject();
    });
    EXPECT_TRUE(formularz->PodgladDeklaracji());
    EXPECT_TRUE(podglad);
    EXPECT_TRUE(formularz->XML.isEmpty()) << "the view's XML is the engine's, never kept by the form object";
    for (const int wynik : {3, 2, 0}) {
        BibliotekaEFormularzy().xml_uruchom = [wynik](const QString&) { return wynik; };
        EXPECT_FALSE(formularz->PodgladDeklaracji()) << wynik;
    }

    // Printing into a file, as the register's print into a file asks for it.
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("vat26.pdf"));
    DrukujDeklaracjeDoPliku(id, plik);
    QFile pdf(plik);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << plik.toStdString();
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

TEST_F(EForms, TheReceiptPrintoutShowsTheStoredReceiptAndNothingWithoutOne)
{
    const int id = Zapisana();
    TVelmoeFormularze silnik;
    std::unique_ptr<TVelmoeFormularz> formularz = silnik.UtworzFormularz(DaneDeklaracji(id));
    ASSERT_NE(formularz, nullptr);
    const qsizetype pokazane = Ui->Requests().size();
    EXPECT_FALSE(formularz->DrukujDeklaracje(true));
    EXPECT_EQ(Ui->Requests().size(), pokazane);

    Db().Exec(QStringLiteral("update KP_DEKLARACJA set UPO = '<Potwierdzenie><NumerReferencyjny>0f1e2d3c"
                             "</NumerReferencyjny></Potwierdzenie>' where ID = :id"),
              {{QStringLiteral("id"), id}});
    QString raport;
    Ui->QueueForm<TFWyniki>([&raport](TFWyniki& wyniki) {
        raport = wyniki.Memo->toPlainText();
        wyniki.done(1);
    });
    EXPECT_TRUE(formularz->DrukujDeklaracje(true));
    EXPECT_TRUE(raport.contains(QStringLiteral("NumerReferencyjny: 0f1e2d3c"))) << raport.toStdString();
    // The declaration's stored XML stands beside the receipt.
    EXPECT_TRUE(raport.contains(QStringLiteral("WX 12345"))) << raport.toStdString();
}

TEST_F(EForms, TheAdditionalParametersFollowTheDeclarationsType)
{
    // The company works in May 2026, chosen as the status bar's month panel does.
    Month(2026, 5);
    ASSERT_EQ(MiesiacAktualny.Rok, 2026);
    ASSERT_EQ(MiesiacAktualny.Miesiac, 5);
    const Parametry biezacy{{QStringLiteral("AktualnyRok"), QStringLiteral("2026")},
                            {QStringLiteral("AktualnyMiesiac"), QStringLiteral("5")}};
    struct Case
    {
        int typ;
        Parametry oczekiwane; // before the current year and month
    };
    const QString od = QStringLiteral("20260401");
    const QString koniec = QStringLiteral("20260630");
    const std::initializer_list<Case> przypadki{
        {36, {{QStringLiteral("DataKoncaVat"), od}}},
        {7,
         {{QStringLiteral("DataPoczatkowa"), koniec},
          {QStringLiteral("DataKoncowa"), od},
          {QStringLiteral("IdPracownika"), QStringLiteral("12")}}},
        {44,
         {{QStringLiteral("DataPoczatkowa"), koniec},
          {QStringLiteral("DataKoncowa"), od},
          {QStringLiteral("IdPracownika"), QStringLiteral("12")}}},
        {3,
         {{QStringLiteral("DataPoczatkowa"), od},
          {QStringLiteral("DataKoncowa"), koniec},
          {QStringLiteral("DaneZewnetrzne"), QStringLiteral("1")}}},
        {13, {{QStringLiteral("DataPoczatkowa"), od}, {QStringLiteral("IDDeklaracjiVATUEKorygowanej"), QStringLiteral("44")}}},
        {57, {{QStringLiteral("DataPoczatkowa"), od}, {QStringLiteral("IdPojazdow"), QStringLiteral("501,502")}}},
        {999, {}},
    };
    TVelmoeFormularze silnik;
    for (const Case& c : przypadki) {
        TDaneKryterialne dane;
        dane.TypDeklaracji = c.typ;
        dane.DataPoczatkowa = TDateTime(QDate(2026, 4, 1));
        dane.DataKoncowa = TDateTime(QDate(2026, 6, 30));
        dane.IdPracownika = 12;
        dane.DaneZewnetrzne = 1;
        dane.IdKorygowanejVATUE = 44;
        dane.IdPojazdow = QStringLiteral("501,502");
        TVelmoeFormularz formularz(&silnik, dane);
        const QString xml = formularz.ParametryDodatkowe();
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\"?>"))) << xml.toStdString();
        EXPECT_EQ(dormo::database::ParseAdditionalParameters(xml), c.oczekiwane + biezacy) << c.typ;

        // The engine reads the period back the way it was given, crosswise or not.
        if (c.typ == 999)
            continue;
        TDaneKryterialne odczytane;
        odczytane.TypDeklaracji = c.typ;
        DaneZParametrow(odczytane, dormo::database::ParseAdditionalParameters(xml));
        EXPECT_EQ(odczytane.DataPoczatkowa.Date(), QDate(2026, 4, 1)) << c.typ;
        // The declaration row is kept for the period's start, its end where the type gives one.
        const auto okres = dormo::database::PeriodFromParameters(c.typ, dormo::database::ParseAdditionalParameters(xml));
        EXPECT_EQ(okres.from, QDate(2026, 4, 1)) << c.typ;
    }
}

TEST_F(EForms, TheStartDocumentNamesTheVersionTheSignerAndThePrintPathButNoConnection)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, IMIE, NAZWISKO, STANOWISKO) values (5001, 'anowak', "
                             "'Anna', 'Nowak', 'Główna księgowa'), (5002, 'jkos', 'Jan', 'Kos', null)"));
    const int id = Zapisana();
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set UID = 'UID-7' where ID = :id"), {{QStringLiteral("id"), id}});
    TVelmoeFormularze silnik;
    struct Case
    {
        QVariant podpisujacy;
        const char* podpis;
        const char* sciezka;
    };
    for (const Case& c : {Case{5001, "Anna Nowak, Główna księgowa", ""}, Case{5002, "Jan Kos", "/tmp/x.pdf"},
                          Case{5999, "", ""}, Case{QVariant(), "", ""}}) {
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set ID_Podpisujacego = :p where ID = :id"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("p"), c.podpisujacy}});
        TDaneKryterialne dane = DaneDeklaracji(id);
        dane.SciezkaWydruku = QString::fromUtf8(c.sciezka);
        std::unique_ptr<TVelmoeFormularz> formularz = silnik.UtworzFormularz(dane);
        ASSERT_NE(formularz, nullptr);
        ASSERT_TRUE(formularz->UtworzXMLStartowy(2));
        const QString xml = formularz->XMLStartowy;
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>")));
        // The engine works on the program's connection: no server, login or password in it.
        EXPECT_FALSE(xml.contains(QStringLiteral("<Connection"))) << xml.toStdString();
        EXPECT_FALSE(xml.contains(QStringLiteral("Password")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<![CDATA[<?xml version=\"1.0\"?>")));
        EXPECT_EQ(xml.contains(QStringLiteral("<PrintPath>")), !dane.SciezkaWydruku.isEmpty());
        const TStartEFormularza s = CzytajStartEFormularza(xml);
        EXPECT_EQ(s.IdWersji, kWersjaVat26);
        EXPECT_EQ(s.IdEDeklaracji, formularz->Dane().IdEDeklaracji);
        EXPECT_GT(s.IdEDeklaracji, 0);
        EXPECT_EQ(s.IdFirmy, Current.Company);
        EXPECT_EQ(s.IdUzytkownika, TAktualnyUzytkownik::ID);
        EXPECT_EQ(s.Tryb, 2);
        EXPECT_EQ(s.NumerUPO, QStringLiteral("UID-7"));
        EXPECT_EQ(s.Podpis1, QString::fromUtf8(c.podpis));
        EXPECT_EQ(s.SciezkaWydruku, dane.SciezkaWydruku);
        EXPECT_EQ(s.Procedura, QStringLiteral("KP_EDEK_DeklaracjaOblicz"));
        QStringList nazwy;
        for (const auto& [nazwa, wartosc] : s.Parametry)
            nazwy << nazwa + u'=' + (nazwa == u"ParametryDodatkowe" ? QStringLiteral("…") : wartosc);
        EXPECT_EQ(nazwy, (QStringList{QStringLiteral("UdzialowiecFirmaPracownik=1"),
                                      QStringLiteral("IdKryterialne=%1").arg(Current.Company),
                                      QStringLiteral("IdUzytkownika=%1").arg(TAktualnyUzytkownik::ID),
                                      QStringLiteral("IdEdekDeklaracji=%1").arg(s.IdEDeklaracji),
                                      QStringLiteral("ParametryDodatkowe=…")}));
    }
}

TEST_F(EForms, AFormVersionTheEngineDoesNotHoldMakesNoFormObject)
{
    // No definition at all: no form object, and the engine is never called.
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set ID_EDEK_DEKLARACJA_DEF = 99 where ID = :w"),
              {{QStringLiteral("w"), kWzorzecVat26}});
    LiczWywolania();
    {
        TVelmoeFormularze silnik;
        EXPECT_EQ(silnik.UtworzFormularz(DaneDeklaracji(-1)), nullptr);
    }
    TFDeklaracjaB* lista = Rejestr();
    ASSERT_NE(lista, nullptr);
    QueuePrintoutChoice(*Ui, QStringLiteral(" VAT-26"));
    WybierzSamochod();
    Ui->ExpectMessage(QStringLiteral("Wzorzec deklaracji nie ma gotowego do użycia formularza elektronicznego"));
    lista->BInsert->click();
    EXPECT_EQ(m_wywolania, 0);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")), 0);
    EXPECT_EQ(Ile(QStringLiteral("select count(*) from EDEK_DEKLARACJA")), 0);

    // A definition whose file the engine has not (or that names a path out of the forms folder).
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set ID_EDEK_DEKLARACJA_DEF = 1 where ID = :w"),
              {{QStringLiteral("w"), kWzorzecVat26}});
    for (const char* formularz : {"VAT26_99", "../Formularze/VAT26_3"}) {
        Db().Exec(QStringLiteral("update EDEK_DEKLARACJA_DEF set FORMULARZ = :f where ID = 1"),
                  {{QStringLiteral("f"), QString::fromLatin1(formularz)}});
        TVelmoeFormularze silnik;
        EXPECT_FALSE(TVelmoeFormularze::CzyZainstalowana(kWersjaVat26)) << formularz;
        try {
            silnik.UtworzFormularz(DaneDeklaracji(-1));
            ADD_FAILURE() << formularz << ": made";
        } catch (const EQuenta& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Brak zainstalowanej biblioteki Velmo eFormularze.\nProszę zainstalować "
                                                "aktualną wersję programu Velmo Dormo na tym komputerze."));
        }
    }
    EXPECT_EQ(m_wywolania, 0);
}

TEST_F(EForms, OneLoaderLoadsAVersionOnceAndAnEntryTheEngineLacksIsNamed)
{
    const auto linie = [] {
        int n = 0;
        for (const TEventLogEntry& e : THandleException::ReadEventLog())
            if (e.text.startsWith(QStringLiteral("VelmoeFormularze:Ładowanie biblioteki ")) &&
                e.text.endsWith(QStringLiteral("/VAT26_3.wpform")))
                ++n;
        return n;
    };
    const int przed = linie();
    {
        TVelmoeFormularze silnik;
        ASSERT_NE(silnik.UtworzFormularz(DaneDeklaracji(-1)), nullptr);
        ASSERT_NE(silnik.UtworzFormularz(DaneDeklaracji(-1)), nullptr);
    }
    EXPECT_EQ(linie(), przed + 1);

    BibliotekaEFormularzy().xml_sprawdz_skrypt = nullptr;
    TVelmoeFormularze silnik;
    try {
        silnik.UtworzFormularz(DaneDeklaracji(-1));
        ADD_FAILURE() << "bound";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Mapowanie funkcji 'xml_sprawdz_skrypt'."))) << e.Message.toStdString();
    }
}

TEST_F(EForms, TheCriteriaLookUpsRaiseWhenTheDatabaseFails)
{
    const int id = Zapisana();
    TDaneKryterialne dane(id);
    EXPECT_GT(dane.IdEDeklaracji, 0);
    // A failed look-up never passes for a declaration without its e-forms declaration.
    Db().Exec(QStringLiteral("alter table KP_DEKLARACJA rename column ID_EDEK_DEKLARACJA to ID_EDEK_X"));
    EXPECT_THROW(TDaneKryterialne{id}, Exception);
    EXPECT_THROW(dane.SetIdEDeklaracji(5), Exception);
    Db().Exec(QStringLiteral("alter table KP_DEKLARACJA rename column ID_EDEK_X to ID_EDEK_DEKLARACJA"));
}

} // namespace
