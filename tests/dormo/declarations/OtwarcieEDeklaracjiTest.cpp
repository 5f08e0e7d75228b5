// Creating and opening a declaration from the main window's commands and through the one opening
// operation: the checks that refuse in their order, the contractor VAT-status verification linked
// to the declaration, the stored declaration offered for the period, printing to a file, the
// rental notice of a PIT-RC, the copy of a declaration; and the sole owner's activities that one
// VAT declaration takes in.
#include <functional>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/DeclarationCompute.h"
#include "database/procedures/DeclarationOpening.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/declarations/OpcjeFirmJednoosobowych.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/framework/FmEditBox.h"
#include "dormo/framework/FmListBox.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/Folders.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/FormFiles.h"
#include "support/Keyboard.h"
#include "support/QueryRows.h"
#include "support/SignedInCompany.h"

namespace {

using Krok = std::function<void(TFFormularzDeklaracji&)>;

constexpr int kOpenedVat7 = 1100;

class OtwarcieEDeklaracji : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        // The fixture's own templates alone: the program's VAT-7 versions would stand beside them.
        Db().Exec(QStringLiteral("delete from KP_WZORZEC_DEKLARACJI"));
        RegisterDeclarations();
        const QString formularze = m_dir.filePath(QStringLiteral("Formularze"));
        ASSERT_TRUE(formfiles::WriteTestForms(formularze));
        m_katalog = qgetenv("DORMO_DATA_DIR");
        qputenv("DORMO_DATA_DIR", m_dir.path().toUtf8());
        dormo::database::RegisterDeclarationFamily(QStringLiteral("OTWARCIE_TEST"),
                                                   [](dormo::database::DeclarationFamilyCall&) {});
        // The test form under the templates of the types opened here (a form file each), in force
        // from 2000.
        for (const auto& [id, typ, nazwa] : std::initializer_list<std::tuple<int, int, const char*>>{
                 {kOpenedVat7, 3, "VAT-7"}, {1101, 1, "ZPIT-5"}, {1159, 59, "DSF-1"}, {1105, 505, "PIT-RC"}}) {
            ASSERT_TRUE(QFile::copy(formularze + QStringLiteral("/TEST-1.wpform"),
                                    formularze + QStringLiteral("/T%1.wpform").arg(id)));
            Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                     "NazwaProcedury, DataOd, NumerWersji, CzyEDeklaracja, UdzialowiecProgramFirma) "
                                     "values (:id, :typ, :nazwa, :nazwa, :formularz, 'OTWARCIE_TEST', '2000-01-01', 1, 0, "
                                     ":uf)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("typ"), typ},
                       {QStringLiteral("nazwa"), QString::fromUtf8(nazwa)},
                       {QStringLiteral("formularz"), QStringLiteral("T%1").arg(id)},
                       {QStringLiteral("uf"), typ == 3 ? 1 : -1}});
        }
        CzyJestPolaczenieZInternetem = [] { return true; };
        // The verification statements are numbered by hand.
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set SV_AUTO = 0, SV_SZABLON = null where ID = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Month(2024, 5);
        SetUpDone();
    }

    void TearDown() override
    {
        CzyJestPolaczenieZInternetem = [] { return true; };
        WeryfikacjaPITRCWToku = false;
        dormo::database::RegisterDeclarationOpeningProcedures();
        dormo::database::UnregisterDeclarationFamily(QStringLiteral("OTWARCIE_TEST"));
        if (m_katalog.isNull())
            qunsetenv("DORMO_DATA_DIR");
        else
            qputenv("DORMO_DATA_DIR", m_katalog);
        SignedInCompany::TearDown();
    }

    int Ile(const QString& sql, const QVariantMap& p = {}) { return Db().Scalar(sql, p).toInt(); }
    int Deklaracje() { return Ile(QStringLiteral("select count(*) from KP_DEKLARACJA")); }

    // The answer to the verification question before a VAT-7 opens.
    void Weryfikacja(bool tak)
    {
        Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów przed "
                                       "utworzeniem/otwarciem deklaracji?"),
                        tak ? IDYES : IDNO);
        if (!tak)
            return;
        // A month without contractors to verify: the empty result list, the statement's number.
        Ui->QueueForm<TFFmListBox>([](TFFmListBox& box) { box.BOK->click(); });
        Ui->QueueForm<TFFmEditBox>([](TFFmEditBox& box) {
            box.ebText->setText(QStringLiteral("W/1"));
            box.BOK->click();
        });
        Ui->ExpectMessage(QStringLiteral("sporządzone pomyślnie"));
    }

    // The declaration's form: the step, then "Zapisz" (or what the step pressed).
    void Formularz(Krok krok = {})
    {
        Ui->QueueForm<TFFormularzDeklaracji>([krok](TFFormularzDeklaracji& f) {
            if (krok)
                krok(f);
            else
                f.BOK->click();
        });
    }

    // The verification statements: period, linked object kind and id.
    QString Weryfikacje()
    {
        return Rows(Db(), QStringLiteral("select OkresOd, OkresDo, TypObiektuPowiazanego, IDObiektuPowiazanego from "
                                         "KP_VAT_WERYFIKACJE order by ID"));
    }

    int Nowa(int typ)
    {
        TOtwieranaDeklaracja d;
        d.Typ = typ;
        return OpenEDeclaration(d);
    }

    void Najem(int partner)
    {
        const TestCompany najem = MakeCompany(QStringLiteral("Najem"), 2);
        Db().Exec(QStringLiteral("update KP_UDZIALY set ID_UDZIALOWCA = :p where ID_REMANENTU in (select ID from "
                                 "KP_REMANENT where ID_FIRMY = :f)"),
                  {{QStringLiteral("p"), partner}, {QStringLiteral("f"), najem.Company}});
    }

    // The company's only partner by its stock-taking becomes the partner given; with a second
    // partner it has two.
    void Udzialowcy(int company, int partner, int second = 0)
    {
        const QVariantMap f{{QStringLiteral("f"), company}, {QStringLiteral("p"), partner}, {QStringLiteral("d"), second}};
        Db().Exec(QStringLiteral("update KP_UDZIALY set ID_UDZIALOWCA = :p, PROCENT = 100 where ID_REMANENTU in "
                                 "(select ID from KP_REMANENT where ID_FIRMY = :f)"),
                  f);
        if (second != 0)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) select "
                                     "(select max(ID) + 1 from KP_UDZIALY), ID, :d, 50 from KP_REMANENT where ID_FIRMY "
                                     "= :f"),
                      f);
    }

    QTemporaryDir m_dir;
    QByteArray m_katalog;
};

TEST_F(OtwarcieEDeklaracji, EachCheckRefusesInItsTurnAndNothingOpens)
{
    const TestCompany glowna = MakeCompany(QStringLiteral("Główna"));
    struct Przypadek
    {
        const char* nazwa;
        std::function<void()> przygotuj;
        std::function<int()> otworz;
        std::function<void()> posprzataj;
    };
    const auto polecenie = [this](const char* pozycja) {
        return [this, pozycja] {
            RunCommand(QString::fromLatin1(pozycja));
            return 0;
        };
    };
    const Przypadek przypadki[] = {
        {"DSF-1 of a partner not on the general rules the year before",
         [this] {
             EnterPartner(Current.Partner);
             Ui->ExpectMessage(QStringLiteral("Udziałowiec w roku 2023 nie był opodatkowany wg zasad ogólnych,\r\nwięc "
                                              "danina solidarnościowa w roku 2024 nie musi być uiszczana."));
         },
         [this] { return Nowa(59); }, [this] { EnterCompany(Current.Company); }},
        {"DSF-1 without the PIT-36 of the year before",
         [this] {
             Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, "
                                      "Sposob_rozliczania_podatku) values (:p, 2023, 1)"),
                       {{QStringLiteral("p"), Current.Partner}});
             EnterPartner(Current.Partner);
             Ui->ExpectMessage(QStringLiteral("Przed sporządzeniem deklaracji DSF-1 składanej w roku 2024\r\nnależy "
                                              "utworzyć deklarację PIT-36 i/lub PIT-36L za rok 2023."));
         },
         [this] { return Nowa(59); }, [this] { EnterCompany(Current.Company); }},
        {"NDK amounts, the notice cancelled",
         [this] {
             EntryBuilder::Main(9001, Current.Company, QDate(2024, 5, 6)).Set(QStringLiteral("ndk"), 1).Write(Db());
             Ui->QueueAnswer(QStringLiteral("kwoty niepodlegające odliczeniu"), TDCBF_CANCEL_BUTTON);
         },
         polecenie("mVAT7"),
         [this] { Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 9001")); }},
        {"a new VAT-7 of an activity whose VAT the master files",
         [this, &glowna] {
             Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:f, :m)"),
                       {{QStringLiteral("f"), Current.Company}, {QStringLiteral("m"), glowna.Company}});
             Ui->ExpectMessage(QStringLiteral("będą zawierane na deklaracji z działalności \"Główna\".\nAby rozliczyć "
                                              "podatek VAT przejdź do tej firmy"));
         },
         polecenie("mVAT7"), [this] { Db().Exec(QStringLiteral("delete from KP_FIRMY_JEDNOOSOBOWE")); }},
        {"art. 24 reversals undone, the list seen and No",
         [this] {
             EnterPartner(Current.Partner);
             dormo::db::RegisterProcedure({QStringLiteral("KP_ListaFirm24DUdzialowca"),
                                           {QStringLiteral("@IdUdzialowca"), QStringLiteral("@Data")},
                                           [](dormo::db::ProcedureCall& call) {
                                               dormo::db::RowSet rows{{QStringLiteral("Firma"), QStringLiteral("Miesiąc")},
                                                                      {}};
                                               rows.AddRow({QStringLiteral("Warsztat"), QStringLiteral("2015-03")});
                                               call.Results.push_back(std::move(rows));
                                           }});
             Ui->QueueAnswer(QStringLiteral("Nie wykonano niezbędnych operacji w firmach!"), TDCBF_NO_BUTTON);
         },
         [this] {
             const int wynik = Nowa(1);
             const auto& dialog = Ui->Requests().constLast();
             EXPECT_EQ(dialog.expanderCaption, QStringLiteral("Pokaż firmy wraz z miesiącami."));
             EXPECT_TRUE(dialog.expandedText.contains(QStringLiteral("Warsztat")));
             EXPECT_TRUE(dialog.expandedText.contains(QStringLiteral("2015-03")));
             return wynik;
         },
         [this] {
             dormo::database::RegisterDeclarationOpeningProcedures();
             EnterCompany(Current.Company);
         }},
        {"the template's extra message answered No",
         [this] {
             Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set KOMUNIKAT_DODATKOWY = 'Formularz próbny.' "
                                      "where ID = :id"),
                       {{QStringLiteral("id"), kOpenedVat7}});
             Weryfikacja(false);
             Ui->QueueAnswer(QStringLiteral("Formularz próbny.\nCzy kontynuować?"), IDNO);
         },
         polecenie("mVAT7"),
         [this] {
             Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set KOMUNIKAT_DODATKOWY = null where ID = :id"),
                       {{QStringLiteral("id"), kOpenedVat7}});
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        p.przygotuj();
        EXPECT_EQ(p.otworz(), 0);
        EXPECT_EQ(Deklaracje(), 0);
        EXPECT_TRUE(Ui->UnreadMessages().isEmpty()) << Ui->UnreadMessages().join(u'\n').toStdString();
        p.posprzataj();
    }
}

TEST_F(OtwarcieEDeklaracji, TheVerificationOfTheWholeMonthBelongsToTheDeclarationItWasMadeFor)
{
    struct Przypadek
    {
        const char* nazwa;
        bool weryfikuj;
        bool zapisz;
        int miesiac;
    };
    const Przypadek przypadki[] = {
        {"Tak, saved", true, true, 5},
        {"Tak, the form cancelled", true, false, 6},
        {"Nie", false, true, 7},
    };
    QStringList oczekiwane;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Month(2024, p.miesiac);
        Weryfikacja(p.weryfikuj);
        Formularz(p.zapisz ? Krok() : Krok([](TFFormularzDeklaracji& f) { f.BAnuluj->click(); }));
        RunCommand(QStringLiteral("mVAT7"));
        const int id = Ile(QStringLiteral("select coalesce(max(ID), 0) from KP_DEKLARACJA where MIESIAC_ROK = :m"),
                           {{QStringLiteral("m"), QDate(2024, p.miesiac, 1).toString(Qt::ISODate)}});
        EXPECT_EQ(id > 0, p.zapisz);
        if (p.weryfikuj)
            oczekiwane << QStringLiteral("%1|%2|3|%3")
                              .arg(QDate(2024, p.miesiac, 1).toString(Qt::ISODate),
                                   QDate(2024, p.miesiac, 1).addMonths(1).addDays(-1).toString(Qt::ISODate))
                              .arg(p.zapisz ? id : -1);
        EXPECT_EQ(Weryfikacje(), oczekiwane.join(u'\n'));
    }
}

TEST_F(OtwarcieEDeklaracji, TheArt24ListNamesThePartnersCompaniesWithAReversalLeftUndone)
{
    // The company keeps its ledger from 2012 with the control of art. 24d from 2013; its partner
    // holds it from 2012. A purchase of March 2015 unpaid by its term falls to be reversed in April.
    const QVariantMap firma{{QStringLiteral("f"), Current.Company}, {QStringLiteral("p"), Current.Partner}};
    for (int rok = 2012; rok <= 2016; ++rok) {
        QVariantMap r = firma;
        r.insert(QStringLiteral("r"), rok);
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, :r, 1)"), r);
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                                 "IDRejestruVAT) values (:f, :r, 1, 1, 0)"),
                  r);
    }
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), QStringLiteral("20130101"), 1,
                                 TOpcjeSystemowe::ScopeCompany, Current.Company, 0);
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (9100, :f, 'BO', '2012-01-01')"),
              firma);
    Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (9100, 9100, :p, 100)"),
              firma);
    EntryBuilder::Main(9001, Current.Company, QDate(2015, 3, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 1/2015"))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("KOLUMNA"), 10)
        .Set(QStringLiteral("wartosc1"), 10000.00)
        .Set(QStringLiteral("KWOTA_ZAPISU"), 10000.00)
        .Set(QStringLiteral("KWOTA_ZAPISU_WAL"), 10000.00)
        .Set(QStringLiteral("Wartosc"), 12300.00)
        .Set(QStringLiteral("WARTOSC_WAL"), 12300.00)
        .Set(QStringLiteral("Data_Platnosci"), QDate(2015, 3, 24))
        .Write(Db());
    const auto lista = [this](int partner, const QString& dzien) {
        QStringList wiersze;
        auto r = Db().ExecProc(QStringLiteral("KP_ListaFirm24DUdzialowca"), {partner, dzien});
        for (; r && !r->AtEnd(); r->Next())
            wiersze << r->Value(0).toString() + u'|' + r->Value(1).toString();
        return wiersze.join(u'\n');
    };
    EXPECT_EQ(lista(Current.Partner, QStringLiteral("2015-05-01")), FirstCompanyName + QStringLiteral("|2015-04"));
    EXPECT_EQ(lista(Current.Partner, QStringLiteral("2015-03-01")), QString()) << "nothing is due before the term";
    const TestCompany inna = MakeCompany(QStringLiteral("Inna"));
    EXPECT_EQ(lista(inna.Partner, QStringLiteral("2015-05-01")), QString()) << "a partner without a share there";
}

TEST_F(OtwarcieEDeklaracji, APit11AsksOnlyAboutBillsOfSpecificWorkOfTheYearThatClaimARelief)
{
    // Bills of 2024 (the working year) and one of 2023, of contracts of both kinds.
    struct Rachunek
    {
        int pracownik;
        int rodzaj; // 1 mandate, 2 specific work
        const char* data;
        int ulga;
    };
    const Rachunek rachunki[] = {
        {71, 2, "2024-03-10", 1}, {72, 1, "2024-03-10", 1}, {73, 2, "2024-03-10", 0}, {74, 2, "2023-12-10", 1},
    };
    int id = 9200;
    for (const Rachunek& r : rachunki) {
        ++id;
        const QVariantMap w{{QStringLiteral("id"), id},
                            {QStringLiteral("f"), Current.Company},
                            {QStringLiteral("p"), r.pracownik},
                            {QStringLiteral("r"), r.rodzaj},
                            {QStringLiteral("d"), QString::fromLatin1(r.data)},
                            {QStringLiteral("u"), r.ulga}};
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, RODZAJ_UMOWY) values (:id, :f, :p, :r)"), w);
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "RACHUNEK_DATA, Oblicz_PIT0OP) values (:id, :p, :id, 2, :d, :u)"),
                  w);
    }
    struct Przypadek
    {
        int pracownik;
        int odpowiedz; // 0: no question
        bool stop;
    };
    const Przypadek przypadki[] = {{71, IDNO, true}, {71, IDYES, false}, {72, 0, false}, {73, 0, false}, {74, 0, false}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.pracownik);
        if (p.odpowiedz != 0)
            Ui->QueueAnswer(QStringLiteral("Czy kontynuować tworzenie deklaracji PIT-11?"), p.odpowiedz);
        const qsizetype przed = Ui->Requests().size();
        EXPECT_EQ(SprawdzUmowyODzieloPIT11(7, p.pracownik), p.stop);
        EXPECT_EQ(Ui->Requests().size() - przed, p.odpowiedz != 0 ? 1 : 0);
    }
    EXPECT_FALSE(SprawdzUmowyODzieloPIT11(4, 71)) << "only a PIT-11 asks";
}

TEST_F(OtwarcieEDeklaracji, TheFormIsGivenTheDatesOfItsTypesContext)
{
    // The test form's "Rok" and "Miesiac" come from the context's first date: a VAT-7 gets its
    // period's start, a PIT-5 the first of January of its year.
    struct Przypadek
    {
        const char* nazwa;
        bool udzialowiec;
        int typ;
        const char* miesiac;
    };
    const Przypadek przypadki[] = {
        {"a company's VAT-7 of May", false, 3, "5"},
        {"a partner's PIT-5 of May", true, 1, "1"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (p.udzialowiec) {
            EnterPartner(Current.Partner);
            Month(2024, 5);
        } else {
            Weryfikacja(false);
        }
        QString rok;
        QString miesiac;
        Formularz([&](TFFormularzDeklaracji& f) {
            ASSERT_NE(f.Pole(0, QStringLiteral("Miesiac")), nullptr);
            rok = f.Pole(0, QStringLiteral("Rok"))->text();
            miesiac = f.Pole(0, QStringLiteral("Miesiac"))->text();
            f.BAnuluj->click();
        });
        EXPECT_EQ(Nowa(p.typ), -1);
        EXPECT_EQ(rok, QStringLiteral("2024"));
        EXPECT_EQ(miesiac, QString::fromLatin1(p.miesiac));
    }
}

TEST_F(OtwarcieEDeklaracji, AStoredDeclarationOfThePeriodIsOfferedAndSavedAgainUnderItsOwnId)
{
    Weryfikacja(false);
    Formularz([](TFFormularzDeklaracji& f) {
        ActivateForKeys(&f);
        TypeNumber(&f, f.PNazwa, QStringLiteral("Maj"));
        f.BOK->click();
    });
    RunCommand(QStringLiteral("mVAT7"));
    const int zapisana = Ile(QStringLiteral("select max(ID) from KP_DEKLARACJA"));
    ASSERT_GT(zapisana, 0);

    // The second use of the command in May: the stored one chosen, opened with its values, and
    // the verification linked to it (the save of a stored declaration answers 0 by itself).
    Weryfikacja(true);
    Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& wybor) {
        EXPECT_EQ(wybor.ftWyborDeklaracji->topLevelItemCount(), 1);
        wybor.BOK->click();
    });
    Formularz([](TFFormularzDeklaracji& f) {
        EXPECT_EQ(f.PNazwa->text(), QStringLiteral("Maj"));
        f.BOK->click();
    });
    RunCommand(QStringLiteral("mVAT7"));
    EXPECT_EQ(Deklaracje(), 1);
    EXPECT_EQ(Weryfikacje(), QStringLiteral("2024-05-01|2024-05-31|3|%1").arg(zapisana));

    // "Utwórz nową" from the chooser makes a second declaration of the month.
    Weryfikacja(false);
    Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& wybor) { wybor.WFButton1->click(); });
    Formularz();
    RunCommand(QStringLiteral("mVAT7"));
    EXPECT_EQ(Deklaracje(), 2);
}

TEST_F(OtwarcieEDeklaracji, AStoredDeclarationOfAnOldTemplateChosenForTheMonthGoesToItsLibrary)
{
    Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                             "UdzialowiecProgramFirma) values (44, 3, 'VAT-7', 'VAT-7', 'Vat7200502', 1)"));
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                             "WLASCIWA, Data, Nazwa) values (9101, 44, :f, 1, '2024-05-01', 1, '2024-05-20', 'Stara')"),
              {{QStringLiteral("f"), Current.Company}});
    // The old VAT-7 wants registers of both kinds for its three links.
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
    for (const int wariant : {1, 2, 3})
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) values "
                                 "(:f, 'Rejestr ' || :w, :w, 3)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("w"), wariant}});
    QList<int> otwarte;
    RegisterDeclarationLibrary(QStringLiteral("Vat7200502"), [&otwarte](int id, TDeklaracjaData&) {
        otwarte << id;
        return 0;
    });
    Weryfikacja(false);
    Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& wybor) { wybor.BOK->click(); });
    RunCommand(QStringLiteral("mVAT7"));
    RegisterDeclarationLibrary(QStringLiteral("Vat7200502"), {});
    EXPECT_EQ(otwarte, QList<int>{9101});
    EXPECT_EQ(Deklaracje(), 1);
}

TEST_F(OtwarcieEDeklaracji, PrintingAStoredDeclarationRunsTheChecksButTheQuestionsAndWritesItsDescription)
{
    Weryfikacja(false);
    Formularz();
    RunCommand(QStringLiteral("mVAT7"));
    const int id = Ile(QStringLiteral("select max(ID) from KP_DEKLARACJA"));
    ASSERT_GT(id, 0);
    const QString plik = TFolders().GetTymczasowyUzytkownika() + u'/' + OpisDeklaracji(id) + QStringLiteral(".pdf");
    QFile::remove(plik);

    // Linked to a master since: the stored one is printed after the warning; no verification
    // question is asked when printing.
    const TestCompany glowna = MakeCompany(QStringLiteral("Główna"));
    Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:f, :m)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("m"), glowna.Company}});
    Ui->ExpectMessage(QStringLiteral("Bieżąca deklaracja powinna zostać usunięta"));
    TOtwieranaDeklaracja d;
    d.Typ = 3;
    d.IdDeklaracji = id;
    d.Drukuj = true;
    d.TrybWydruku = 7;
    EXPECT_EQ(OpenEDeclaration(d), -1);
    EXPECT_TRUE(QFile::exists(plik)) << plik.toStdString();
    QFile::remove(plik);
}

TEST_F(OtwarcieEDeklaracji, OnlyAPitRcMadeByHandShowsTheRentalNotice)
{
    Najem(Current.Partner);
    const TDateTime maj(QDate(2024, 5, 1));
    struct Przypadek
    {
        const char* nazwa;
        int typ;
        bool weryfikacja;
        int odpowiedz; // 0: no notice
        bool stop;
    };
    const Przypadek przypadki[] = {
        {"made by the PIT-RC verification", 505, true, 0, false},
        {"the next one by hand", 505, false, TDCBF_OK_BUTTON, false},
        {"by hand, cancelled", 505, false, TDCBF_CANCEL_BUTTON, true},
        {"a PIT-RCN", 508, false, 0, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        WeryfikacjaPITRCWToku = p.weryfikacja;
        if (p.odpowiedz != 0)
            Ui->QueueAnswer(QStringLiteral("Udziałowiec uzyskuje przychody z najmu"), p.odpowiedz);
        const qsizetype przed = Ui->Requests().size();
        EXPECT_EQ(SprawdzNajemPITRC(p.typ, maj, Current.Partner), p.stop);
        EXPECT_EQ(Ui->Requests().size() - przed, p.odpowiedz != 0 ? 1 : 0);
    }
    // A partner without a rental activity is never told.
    EXPECT_FALSE(CzyWsrodDzialalnosciNajem(Current.Partner + 1000, maj));
}

TEST_F(OtwarcieEDeklaracji, ACopyTakesTheValuesAndMessagesAndStartsAsAWorkingDeclaration)
{
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, MIESIAC_ROK, Nazwa, WLASCIWA, "
                             "Status_KOD, Status, UPO, Data) values (50, :w, :f, '2024-05-01', 'Maj', 1, 899, 'Wysłana', "
                             "'upo', '2024-06-01 10:00:00')"),
              {{QStringLiteral("w"), kOpenedVat7}, {QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                             "values (50, 'Formularz', 'TEST-1', '000', 1), (50, 'P_10', '100.00', '010', 2), "
                             "(50, 'P_11', '5.50', '010', 3)"));
    Db().Exec(QStringLiteral("insert into KP_D_KOMUNIKATY (IDDeklaracji, Typ, Tekst, LP) values (50, 'W', 'Pierwszy', 1), "
                             "(50, 'E', 'Drugi', 2)"));
    const auto zapis = [this](int id) {
        return Rows(Db(), QStringLiteral("select ID_POLA, WARTOSC, POLE_ODNOSNIKA from KP_ZAPIS_DEKLARACJI where "
                                         "ID_DEKLARACJI = :id order by LP"),
                    {{QStringLiteral("id"), id}}) +
               u'\n' +
               Rows(Db(), QStringLiteral("select Typ, Tekst from KP_D_KOMUNIKATY where IDDeklaracji = :id order by LP"),
                    {{QStringLiteral("id"), id}});
    };
    const QString oryginal = zapis(50);

    const int kopia = KopiujDeklaracje(50);
    ASSERT_GT(kopia, 50);
    EXPECT_EQ(zapis(kopia), oryginal);
    const QString wiersz = QStringLiteral("select ID_WZORCA, ID_UDZIALOWCA, MIESIAC_ROK, Nazwa, WLASCIWA, Status_KOD, "
                                          "Status, coalesce(UPO, '') from KP_DEKLARACJA where ID = :id");
    EXPECT_EQ(Rows(Db(), wiersz, {{QStringLiteral("id"), kopia}}),
              QStringLiteral("%1|%2|2024-05-01|Maj|0|800|Robocza|").arg(kOpenedVat7).arg(Current.Company));
    EXPECT_EQ(Rows(Db(), wiersz, {{QStringLiteral("id"), 50}}),
              QStringLiteral("%1|%2|2024-05-01|Maj|1|899|Wysłana|upo").arg(kOpenedVat7).arg(Current.Company));
    EXPECT_EQ(zapis(50), oryginal);
    // Nothing to copy: no copy.
    EXPECT_LE(KopiujDeklaracje(999), 0);
}

class FirmyJednoosobowe : public OtwarcieEDeklaracji
{
protected:
    // The window from the VAT menu, its step, then whatever the step leaves.
    void Okno(std::function<void(TFOpcjeFirmJednoosobowych&)> krok)
    {
        Ui->QueueForm<TFOpcjeFirmJednoosobowych>(std::move(krok));
        RunCommand(QStringLiteral("mFirmyJednoosobowe"));
    }
    static QTreeWidgetItem* Wiersz(TFOpcjeFirmJednoosobowych& okno, const QString& nazwa)
    {
        for (int i = 0; i < okno.LV->topLevelItemCount(); ++i)
            if (okno.LV->topLevelItem(i)->text(0) == nazwa)
                return okno.LV->topLevelItem(i);
        ADD_FAILURE() << "no row " << nazwa.toStdString();
        return nullptr;
    }
    static QStringList Stan(TFOpcjeFirmJednoosobowych& okno)
    {
        QStringList wiersze;
        for (int i = 0; i < okno.LV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* w = okno.LV->topLevelItem(i);
            wiersze << w->text(0) + (w->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
        }
        return wiersze;
    }
    QString Powiazane()
    {
        return Rows(Db(), QStringLiteral("select F.NAZWA from KP_FIRMY_JEDNOOSOBOWE J join FIRMA F on F.ID_FIRMY = "
                                         "J.ID_FIRMY where J.ID_FIRMA_MASTER = :m order by F.NAZWA"),
                    {{QStringLiteral("m"), Current.Company}});
    }
};

TEST_F(FirmyJednoosobowe, TheSoleOwnersActivitiesAreLinkedAndARedOneMustBeUntickedFirst)
{
    const TestCompany druga = MakeCompany(QStringLiteral("Druga"));
    const TestCompany wspolna = MakeCompany(QStringLiteral("Wspólna"));
    const TestCompany sprzedana = MakeCompany(QStringLiteral("Sprzedana"));
    const TestCompany obca = MakeCompany(QStringLiteral("Obca"));
    Udzialowcy(druga.Company, Current.Partner);
    Udzialowcy(wspolna.Company, Current.Partner, wspolna.Partner);
    // Linked earlier, sold since: another sole owner now.
    Db().Exec(QStringLiteral("insert into KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY, ID_FIRMA_MASTER) values (:f, :m)"),
              {{QStringLiteral("f"), sprzedana.Company}, {QStringLiteral("m"), Current.Company}});
    const QString nazwa = FirstCompanyName;

    Okno([&](TFOpcjeFirmJednoosobowych& okno) {
        EXPECT_EQ(Stan(okno), (QStringList{nazwa + QStringLiteral(" [x]"), QStringLiteral("Druga [ ]"),
                                           QStringLiteral("Sprzedana [x]")}))
            << "the companies of other owners, or of two, are not offered";
        EXPECT_TRUE(okno.BOK->isEnabled());
        // The current company stays ticked.
        Ui->QueueAnswer(QStringLiteral("Aktualna firma musi pozostać zaznaczona"), IDOK);
        Wiersz(okno, nazwa)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(Wiersz(okno, nazwa)->checkState(0), Qt::Checked);
        // The red one left ticked: refused, nothing written.
        Wiersz(okno, QStringLiteral("Druga"))->setCheckState(0, Qt::Checked);
        Ui->QueueAnswer(QStringLiteral("Na liście zaznaczono firmy,które powinny być wykluczone z listy (zaznaczone "
                                       "kolorem czerwonym)."),
                        IDOK);
        okno.BOK->click();
        EXPECT_EQ(okno.ModalResult(), mrNone) << "the window stays open";
        EXPECT_EQ(Powiazane(), QStringLiteral("Sprzedana"));
        Wiersz(okno, QStringLiteral("Sprzedana"))->setCheckState(0, Qt::Unchecked);
        okno.BOK->click();
    });
    EXPECT_EQ(Powiazane(), QStringLiteral("Druga")) << "the master is not linked to itself";

    // Unticking all deletes every link of the master.
    Okno([&](TFOpcjeFirmJednoosobowych& okno) {
        EXPECT_EQ(Stan(okno), (QStringList{nazwa + QStringLiteral(" [x]"), QStringLiteral("Druga [x]")}));
        Wiersz(okno, QStringLiteral("Druga"))->setCheckState(0, Qt::Unchecked);
        okno.BOK->click();
    });
    EXPECT_EQ(Powiazane(), QString());
    Q_UNUSED(obca);
}

TEST_F(FirmyJednoosobowe, ACompanyOfTwoPartnersCannotTakeInOthersAndAClerkWithoutTheRightOnlyLooks)
{
    const TestCompany drugi = MakeCompany(QStringLiteral("Drugi"));
    Udzialowcy(Current.Company, Current.Partner, drugi.Partner);
    Ui->QueueAnswer(QStringLiteral("Firma posiada obecnie więcej niż jednego udziałowca lub brak jest aktualnego "
                                   "remanentu!\nProszę sprawdzić ustawienia firmy."),
                    IDOK);
    RunCommand(QStringLiteral("mFirmyJednoosobowe"));
    EXPECT_TRUE(Ui->UnreadMessages().isEmpty());

    Udzialowcy(Current.Company, Current.Partner);
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.RejVAT.FmJednoOs.Edy")});
    Okno([](TFOpcjeFirmJednoosobowych& okno) {
        EXPECT_FALSE(okno.BOK->isEnabled());
        okno.BAnuluj->click();
    });
}

} // namespace
