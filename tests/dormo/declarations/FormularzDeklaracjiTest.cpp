// The declaration form of the forms engine with the test form: typing, computing and the
// automatic mode; the answers of the form and what each saves; the standard header; what a save
// writes (the declaration's texts, flags, period, values, messages, filing state, amounts) in
// one transaction; a stored declaration read back into the form; the register's small services;
// the preview and printing of stored declarations.
#include <functional>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/DeclarationCompute.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FormFiles.h"
#include "support/Keyboard.h"
#include "support/PdfText.h"
#include "support/QueryRows.h"
#include "support/SignedInCompany.h"

namespace {

using dormo::forms::SilnikFormularzy;
using Krok = std::function<void(TFFormularzDeklaracji&)>;

// The test form under three templates: a paper PIT-4, an e-declaration VAT-7 and a NIP-1.
constexpr int kPit4 = 1000;
constexpr int kVat7 = 1001;
constexpr int kNip1 = 1002;

class FormularzDeklaracjiTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        // The fixture's own templates alone: the program's VAT-7 versions would stand beside them.
        Db().Exec(QStringLiteral("delete from KP_WZORZEC_DEKLARACJI"));
        const QString formularze = m_dir.filePath(QStringLiteral("Formularze"));
        ASSERT_TRUE(formfiles::WriteTestForms(formularze));
        for (const char* kopia : {"TEST-1E", "TEST-1N"})
            ASSERT_TRUE(QFile::copy(formularze + QStringLiteral("/TEST-1.wpform"),
                                    formularze + u'/' + QString::fromLatin1(kopia) + QStringLiteral(".wpform")));
        m_katalog = qgetenv("DORMO_DATA_DIR");
        qputenv("DORMO_DATA_DIR", m_dir.path().toUtf8());
        // The template's computation: the advances paid, and how often it ran.
        dormo::database::RegisterDeclarationFamily(QStringLiteral("TEST_OBLICZ"), [this](dormo::database::DeclarationFamilyCall& call) {
            ++m_obliczenia;
            call.SetValue(QStringLiteral("P_20"), QStringLiteral("10.00"));
        });
        Db().Exec(QStringLiteral(
            "insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, CzyEDeklaracja, "
            "UdzialowiecProgramFirma) values (1000, 4, 'ZPIT-4', 'ZPIT-4 (test)', 'TEST-1', 'TEST_OBLICZ', 0, 1), "
            "(1001, 3, 'VAT-7', 'VAT-7 (test)', 'TEST-1E', 'TEST_OBLICZ', 1, 1), "
            "(1002, 16, 'NIP-1', 'NIP-1 (test)', 'TEST-1N', 'TEST_OBLICZ', 0, 1)"));
        m_uzywaj = ProgramOptions::UzywajEDeklaracji;
        m_papierowe = ProgramOptions::StatusPapierowych;
    }

    void TearDown() override
    {
        ProgramOptions::UzywajEDeklaracji = m_uzywaj;
        ProgramOptions::StatusPapierowych = m_papierowe;
        ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 0);
        dormo::database::UnregisterDeclarationFamily(QStringLiteral("TEST_OBLICZ"));
        if (m_katalog.isNull())
            qunsetenv("DORMO_DATA_DIR");
        else
            qputenv("DORMO_DATA_DIR", m_katalog);
        SignedInCompany::TearDown();
    }

    // The declaration run in the engine with its form handed to the step, as the opening of a
    // declaration runs it; a failure is shown as the program's handler shows it.
    int Otworz(int id, Krok krok, int wzorzec = kPit4, int typ = 4, const QDate& od = QDate(2024, 3, 15))
    {
        if (krok)
            Ui->QueueForm<TFFormularzDeklaracji>(std::move(krok));
        TDeklaracjaWSilniku d;
        d.Typ = typ;
        d.IdDeklaracji = id;
        d.IdWzorca = wzorzec;
        d.IdWlasciciela = Current.Company;
        d.DataOd = TDateTime(od);
        int wynik = -2;
        try {
            wynik = UruchomDeklaracjeWSilniku(d);
        } catch (const Exception& e) {
            DataM->ApplicationException(nullptr, e);
        }
        return wynik;
    }

    // A new declaration saved by "Zapisz" after the step; its id.
    int Nowa(Krok krok = {}, int wzorzec = kPit4, int typ = 4, const QDate& od = QDate(2024, 3, 15))
    {
        return Otworz(-1, [krok](TFFormularzDeklaracji& f) {
            if (krok)
                krok(f);
            f.BOK->click();
        }, wzorzec, typ, od);
    }

    static void Wpisz(TFFormularzDeklaracji& f, QLineEdit* pole, const QString& tekst)
    {
        ASSERT_NE(pole, nullptr);
        ActivateForKeys(&f);
        TypeNumber(&f, pole, tekst);
    }
    // A value the form keeps without an editor of its own (its reserved parameters).
    static void Ustaw(const QString& nazwa, const QString& wartosc) { SilnikFormularzy().SetValue(0, nazwa, wartosc); }

    QString Wartosci(int id)
    {
        return Rows(Db(), QStringLiteral("select POLE_ODNOSNIKA, ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where "
                                         "ID_DEKLARACJI = :id order by LP"),
                    {{QStringLiteral("id"), id}});
    }
    QString Wartosc(int id, const QString& pole)
    {
        return Db()
            .Scalar(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = :p"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("p"), pole}})
            .toString();
    }
    int Ile(const QString& tabela)
    {
        return Db().Scalar(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    QTemporaryDir m_dir;
    QByteArray m_katalog;
    int m_obliczenia = 0;
    int m_uzywaj = 0;
    int m_papierowe = 0;
};

TEST_F(FormularzDeklaracjiTest, AnEditRecomputesAtOnceAndTheManualModeKeepsWhatIsTypedOverAComputedValue)
{
    const int id = Nowa([this](TFFormularzDeklaracji& f) {
        EXPECT_TRUE(f.cbTrybAutomatyczny->isChecked());
        EXPECT_EQ(m_obliczenia, 1) << "the form is computed as it opens";
        QLineEdit* razem = f.Pole(0, QStringLiteral("P_12"));
        ASSERT_NE(razem, nullptr);
        EXPECT_TRUE(razem->isReadOnly()) << "a computed position takes no typing";
        Wpisz(f, f.Pole(0, QStringLiteral("P_10")), QStringLiteral("1000,5"));
        EXPECT_EQ(razem->text(), QStringLiteral("1000,50")) << "an amount shows a comma";
        EXPECT_EQ(f.Pole(0, QStringLiteral("P_13"))->text(), QStringLiteral("1001"));
        EXPECT_EQ(f.Pole(0, QStringLiteral("P_21"))->text(), QStringLiteral("991"));
        Wpisz(f, f.Pole(0, QStringLiteral("P_30[1]")), QStringLiteral("4.50"));
        EXPECT_EQ(f.Pole(0, QStringLiteral("P_31"))->text(), QStringLiteral("4,50")) << "a table row changes its sum";
        EXPECT_EQ(razem->text(), QStringLiteral("1005,00"));

        f.bOblicz->click();
        EXPECT_EQ(m_obliczenia, 2) << "\"Oblicz\" runs the template's computation again";

        f.cbTrybAutomatyczny->click();
        EXPECT_FALSE(razem->isReadOnly());
        Wpisz(f, razem, QStringLiteral("5"));
        EXPECT_TRUE(f.Nadpisane(0, QStringLiteral("P_12")));
        EXPECT_FALSE(f.Nadpisane(0, QStringLiteral("P_13")));
        EXPECT_EQ(f.Pole(0, QStringLiteral("P_13"))->text(), QStringLiteral("1005")) << "nothing recomputes by hand";
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Liczona from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}}).toInt(), 0);
    EXPECT_EQ(Wartosc(id, QStringLiteral("P_12")), QStringLiteral("5"));
    EXPECT_EQ(Wartosc(id, QStringLiteral("PTrybAutomatyczny")), QStringLiteral("0"));
    EXPECT_EQ(Rows(Db(), QStringLiteral("select Przychod, DoZaplaty from KP_D_KWOTY where ID_DEKLARACJI = :id"),
                   {{QStringLiteral("id"), id}}),
              QStringLiteral("1000.5|995"))
        << "the amounts follow the form's map";

    // Computed by itself again, the declaration counts as computed.
    Otworz(id, [](TFFormularzDeklaracji& f) {
        EXPECT_FALSE(f.cbTrybAutomatyczny->isChecked());
        f.cbTrybAutomatyczny->click();
        f.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Liczona from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}}).toInt(), 1);
}

TEST_F(FormularzDeklaracjiTest, EachAnswerSavesAsItSays)
{
    struct Przypadek
    {
        const char* przycisk; // empty: Escape
        bool zapisana;        // a stored declaration is opened
        int wiersze;          // declaration rows afterwards
        bool nowyWiersz;      // the answer is a new row's id (else 0, or -1 when nothing was saved)
        bool zapisano;
        bool drukowano;
    };
    const Przypadek przypadki[] = {
        {"BOK", false, 1, true, true, false},
        {"BOK", true, 1, false, true, false},
        {"bZapiszJakoNowa", true, 2, true, true, false},
        {"bZapiszJakoNowaIDrukuj", true, 2, true, true, true},
        {"bZapiszIDrukuj", true, 1, false, true, true},
        {"", true, 1, false, false, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.przycisk) + (p.zapisana ? " on a stored declaration" : " on a new one"));
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        int id = -1;
        if (p.zapisana) {
            id = Nowa([](TFFormularzDeklaracji& f) { Wpisz(f, f.PNazwa, QStringLiteral("Pierwsza")); });
            ASSERT_GT(id, 0);
            Db().Exec(QStringLiteral("update KP_DEKLARACJA set ID_PRACOWNIKA = 7, Data_Do = '2024-03-31' where ID = :id"),
                      {{QStringLiteral("id"), id}});
        }
        int podglady = 0;
        const int wynik = Otworz(id, [this, &p, &podglady](TFFormularzDeklaracji& f) {
            Wpisz(f, f.PNazwa, QStringLiteral("Druga"));
            if (p.drukowano)
                Ui->QueueForm<TFPodgladDeklaracji>([&podglady](TFPodgladDeklaracji& podglad) {
                    podglady = podglad.pvPodglad->pageCount();
                    podglad.BAnuluj->click();
                });
            if (*p.przycisk)
                f.findChild<QPushButton*>(QString::fromLatin1(p.przycisk))->click();
            else
                PressKey(&f, Qt::Key_Escape);
        });
        EXPECT_EQ(Ile(QStringLiteral("KP_DEKLARACJA")), p.wiersze);
        if (p.nowyWiersz) {
            EXPECT_GT(wynik, 0);
            EXPECT_NE(wynik, id);
            EXPECT_EQ(Db().Scalar(QStringLiteral("select Nazwa from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), wynik}})
                          .toString(),
                      QStringLiteral("Druga"));
        } else {
            EXPECT_EQ(wynik, p.zapisano ? 0 : -1);
        }
        if (p.zapisana) {
            EXPECT_EQ(Rows(Db(), QStringLiteral("select Nazwa, ID_WZORCA, ID_UDZIALOWCA, ID_PRACOWNIKA, MIESIAC_ROK, Data_Do "
                                                "from KP_DEKLARACJA where ID = :id"),
                           {{QStringLiteral("id"), id}}),
                      QStringLiteral("%1|1000|%2|7|2024-03-01|2024-03-31")
                          .arg(p.zapisano && !p.nowyWiersz ? QStringLiteral("Druga") : QStringLiteral("Pierwsza"))
                          .arg(Current.Company))
                << "the stored declaration keeps its template, owner, employee and period";
        }
        if (p.drukowano) {
            EXPECT_GE(podglady, 1) << "the printout follows the save";
        }
    }
}

TEST_F(FormularzDeklaracjiTest, TheHeaderTicksANewDeclarationAsTheProperOneAndAValueThatIsNoNumberStopsTheSave)
{
    const int id = Nowa([](TFFormularzDeklaracji& f) {
        EXPECT_EQ(f.lbModuly->item(0)->text(), QStringLiteral("Nagłówek"));
        EXPECT_EQ(f.PWlasciwa->text(), QStringLiteral("Deklaracja właściwa"));
        EXPECT_TRUE(f.PWlasciwa->isChecked());
        EXPECT_EQ(f.stModuly->currentIndex(), 1) << "the form opens on its main module";
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WLASCIWA from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}}).toInt(), 1);
    Otworz(id, [](TFFormularzDeklaracji& f) {
        EXPECT_TRUE(f.PWlasciwa->isChecked()) << "read back";
        f.PWlasciwa->click();
        f.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WLASCIWA from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}}).toInt(), 0);

    Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
    Db().Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI"));
    Db().Exec(QStringLiteral("delete from KP_D_KOMUNIKATY"));
    Ui->ExpectMessage(QStringLiteral("'x' nie jest prawidłową wartością pola \"Deklaracja właściwa\""));
    EXPECT_EQ(Nowa([](TFFormularzDeklaracji&) { Ustaw(QStringLiteral("PWlasciwa"), QStringLiteral("x")); }), -2);
    EXPECT_EQ(Ile(QStringLiteral("KP_DEKLARACJA")) + Ile(QStringLiteral("KP_ZAPIS_DEKLARACJI")) +
                  Ile(QStringLiteral("KP_D_KOMUNIKATY")),
              0);
}

TEST_F(FormularzDeklaracjiTest, TheSaveKeepsTheTextsFlagsAndValuesAsTheFormGaveThem)
{
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 1);
    const QString dlugi = QString(4999, u'a') + u'b';
    const int id = Nowa([&dlugi](TFFormularzDeklaracji& f) {
        Wpisz(f, f.PNazwa, QStringLiteral("Zaliczka 'marzec'"));
        Wpisz(f, f.POpis, QStringLiteral("Bez uwag"));
        for (const auto& [nazwa, wartosc] : std::initializer_list<std::pair<const char*, QString>>{
                 {"PTylkoNajem", QStringLiteral("1")},
                 {"PCzymWalidowane", QStringLiteral("1")},
                 {"PData", QStringLiteral("2024-04-01")},
                 {"CZapiszJako", QStringLiteral("1")},
                 {"Wlasciwa", QStringLiteral("1")},
                 {"CzyEDeklaracja", QStringLiteral("0")},
                 {"PUID", QStringLiteral("abc")},
                 {"PelnaNazwa", dlugi},
                 {"KodUrzedu", QStringLiteral("   ")}})
            Ustaw(QString::fromLatin1(nazwa), wartosc);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Rows(Db(), QStringLiteral("select Nazwa, Komentarz, Flagi, Podatnik, Wzorzec, UdzialowiecFirma from KP_DEKLARACJA "
                                        "where ID = :id"),
                   {{QStringLiteral("id"), id}}),
              QStringLiteral("Zaliczka 'marzec'|Bez uwag|7|Pierwsza|ZPIT-4|1"));
    // The user who made it is its author (the choosers and the e-declarations list show it).
    ASSERT_GT(TAktualnyUzytkownik::ID, 0);
    const auto autor = [&] {
        return Db().Scalar(QStringLiteral("select IDSporzadzajacego from KP_DEKLARACJA where ID = :id"),
                           {{QStringLiteral("id"), id}});
    };
    EXPECT_EQ(autor().toInt(), TAktualnyUzytkownik::ID);
    const QString wartosci = Wartosci(id);
    for (const char* nieZapisane : {"|PNazwa|", "|POpis|", "|PWlasciwa|", "|PTylkoNajem|", "|PCzymWalidowane|", "|PData|",
                                    "|CZapiszJako|", "|Wlasciwa|", "|CzyEDeklaracja|", "|PUID|", "|KodUrzedu|"})
        EXPECT_FALSE(wartosci.contains(QString::fromLatin1(nieZapisane))) << nieZapisane;
    EXPECT_TRUE(wartosci.startsWith(QStringLiteral("000|Formularz|TEST-1\n"))) << wartosci.toStdString();
    EXPECT_EQ(Wartosc(id, QStringLiteral("PelnaNazwa")), QString(4999, u'a'));
    EXPECT_EQ(Wartosc(id, QStringLiteral("PTrybAutomatyczny")), QStringLiteral("1"));

    // Saved again: one set of values and messages, one note of the save.
    const QString komunikaty = Rows(Db(), QStringLiteral("select Typ, Nazwa from KP_D_KOMUNIKATY where IDDeklaracji = :id "
                                                         "order by LP"),
                                    {{QStringLiteral("id"), id}});
    EXPECT_TRUE(komunikaty.endsWith(QStringLiteral("I|DeklaracjaOdczytana"))) << komunikaty.toStdString();
    Otworz(id, [](TFFormularzDeklaracji& f) { f.BOK->click(); });
    EXPECT_EQ(Wartosci(id), wartosci);
    EXPECT_EQ(autor().toInt(), TAktualnyUzytkownik::ID) << "saved again, the author stays";
    EXPECT_EQ(Rows(Db(), QStringLiteral("select TypOperacji, NrDokumentu from KP_HISTORIA where IDTypu = 30 and IDOryginalu = "
                                        ":id order by ID"),
                   {{QStringLiteral("id"), id}}),
              QStringLiteral("1|ZPIT-4: Zaliczka 'marzec' 01.03.2024\n0|ZPIT-4: Zaliczka 'marzec' 01.03.2024"))
        << "the history has the save and the change";
    EXPECT_EQ(Rows(Db(), QStringLiteral("select Typ, Nazwa from KP_D_KOMUNIKATY where IDDeklaracji = :id order by LP"),
                   {{QStringLiteral("id"), id}}),
              komunikaty);
}

TEST_F(FormularzDeklaracjiTest, ThePeriodOfANewDeclarationStartsOnTheFirstOfItsMonthButForTheRegistrations)
{
    struct Przypadek
    {
        int wzorzec;
        int typ;
        const char* poczatek;
    };
    for (const Przypadek& p : {Przypadek{kPit4, 4, "2024-03-01"}, Przypadek{kNip1, 16, "2024-03-15"}}) {
        const int id = Nowa({}, p.wzorzec, p.typ);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select MIESIAC_ROK from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
                      .toString(),
                  QString::fromLatin1(p.poczatek))
            << p.typ;
    }
}

TEST_F(FormularzDeklaracjiTest, TheFilingStateFollowsTheTemplateAndTheOwnersOptions)
{
    auto opcja = [this](const char* nazwa, int wartosc) {
        TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(nazwa), wartosc, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeCompany, Current.Company, 0);
    };
    auto eDeklaracjeFirmy = [this](bool wlaczone) {
        Db().Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'UzywajEDeklaracji'"));
        if (wlaczone)
            Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, IDUzytkownika, IDTypuWartosci, "
                                     "Wartosc, IDFirmyUdzialowca, UdzialowiecProgramFirma) values ('UzywajEDeklaracji', "
                                     "0, 1, '3', :f, 1)"),
                      {{QStringLiteral("f"), Current.Company}});
    };
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (ID, IDFirmy, IDPracownika, Zakres) values (1, :f, 1000001, 5)"),
              {{QStringLiteral("f"), Current.Company}});
    struct Przypadek
    {
        const char* opis;
        int wzorzec;
        int typ;
        bool wlaczone;
        int gotowe;
        const char* p7; // "3" fails the schema
        const char* wynik;
    };
    const Przypadek przypadki[] = {
        {"paper", kPit4, 4, true, 0, "1", "801|Gotowa do zatwierdzenia||NULL"},
        {"e-declaration", kVat7, 3, true, 0, "1", "900|Robocza|T|1000001"},
        {"e-declaration ready", kVat7, 3, true, 1, "1", "901|Gotowa do podpisania|T|1000001"},
        {"e-declaration with schema errors", kVat7, 3, true, 0, "3", "900|Robocza; w e-deklaracji błędy|T|1000001"},
        {"filing off for the company", kVat7, 3, false, 0, "1", "902|Wyłączone||NULL"},
    };
    ProgramOptions::UzywajEDeklaracji = 1;
    ProgramOptions::StatusPapierowych = 2;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        eDeklaracjeFirmy(p.wlaczone);
        opcja("ZapisaneJakoGotowe", p.gotowe);
        const QString p7 = QString::fromLatin1(p.p7);
        const int id = Nowa([&p7](TFFormularzDeklaracji&) {
            Ustaw(QStringLiteral("P_7"), p7);
            Ustaw(QStringLiteral("KodUrzedu"), QStringLiteral("1471"));
            Ustaw(QStringLiteral("NIP"), QStringLiteral("5261040828"));
            Ustaw(QStringLiteral("PelnaNazwa"), QStringLiteral("Pierwsza"));
        }, p.wzorzec, p.typ);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Rows(Db(), QStringLiteral("select Status_KOD, Status, Serwer_ED, ID_Podpisujacego from KP_DEKLARACJA "
                                            "where ID = :id"),
                       {{QStringLiteral("id"), id}}),
                  QString::fromUtf8(p.wynik));
        const QString xml = Db().Scalar(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"),
                                        {{QStringLiteral("id"), id}})
                                .toString();
        EXPECT_EQ(xml.contains(QStringLiteral("<Deklaracja")), p.typ == 3) << "VAT-7 keeps its XML always";
    }

    // A sent declaration saved again starts over, without its signature and receipt.
    eDeklaracjeFirmy(true);
    opcja("DokadEDeklaracje", 1);
    const int wyslana = Nowa({}, kVat7, 3);
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Status_KOD = 200, Status = 'Przetwarzanie zakończone', UPO = '<UPO/>', "
                             "UID = 'ref', E_DEKLARACJA_SGN = '<Podpisana/>', NazwaPodmiotu = 'US', Przyjeto = '1' where ID = :id"),
              {{QStringLiteral("id"), wyslana}});
    Otworz(wyslana, [](TFFormularzDeklaracji& f) { f.BOK->click(); }, kVat7, 3);
    EXPECT_EQ(Rows(Db(), QStringLiteral("select Status_KOD, Serwer_ED, UPO, UID, E_DEKLARACJA_SGN, NazwaPodmiotu, Przyjeto from "
                                        "KP_DEKLARACJA where ID = :id"),
                   {{QStringLiteral("id"), wyslana}}),
              QStringLiteral("900|P|||||"));
}

TEST_F(FormularzDeklaracjiTest, AStoredDeclarationComesBackInItsOrderWithItsMessagesAndTheTimeOfItsSave)
{
    // Three modules as the engine hands them over, with a message of the form and one of its own.
    PrzygotujSilnikFormularzy();
    dormo::forms::SilnikFormularzy().SetTemplateProcedure(QStringLiteral("TEST_OBLICZ"));
    formsInit(0, 0);
    formsAddModule(QStringLiteral("TEST-1"));
    formsAddValue(QStringLiteral("PWlasciwa"), QStringLiteral("1"));
    formsAddValue(QStringLiteral("PelnaNazwa"), QStringLiteral("  Firma z odstępami   "));
    formsAddValue(QStringLiteral("P_10"), QStringLiteral("12.00"));
    formsAddModule(QStringLiteral("ZAL-A"));
    formsAddValue(QStringLiteral("Z_1"), QStringLiteral("pierwszy"));
    formsAddModule(QStringLiteral("ZAL-A"));
    formsAddValue(QStringLiteral("Z_1"), QStringLiteral("drugi"));
    formsAddValue(QStringLiteral("Z_2"), QStringLiteral("3.00"));
    formsAddMessage(QStringLiteral("Urząd"), QStringLiteral("W"), QStringLiteral("Uwaga"), QStringLiteral("Sprawdź 'kod'"),
                    QStringLiteral("Opis"), QStringLiteral("P_10"), QString(), QString());
    int id = 0;
    ASSERT_NO_THROW(id = ZapiszDeklaracje(4, Current.Company, -1, TDateTime(QDate(2024, 3, 1)), kPit4, 0, TDateTime(), true,
                                          false));
    const QString zapisano = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy"));

    Otworz(id, [&zapisano](TFFormularzDeklaracji& f) {
        const auto& moduly = SilnikFormularzy().Modules();
        ASSERT_EQ(moduly.size(), 3u);
        QStringList odczytane;
        for (const auto& m : moduly) {
            QStringList pola;
            for (const auto& [nazwa, wartosc] : m.values)
                if (nazwa.startsWith(u'Z') || nazwa == u"PelnaNazwa" || nazwa == u"P_10")
                    pola << nazwa + u'=' + wartosc;
            odczytane << m.name + u':' + pola.join(u',');
        }
        EXPECT_EQ(odczytane, (QStringList{QStringLiteral("TEST-1:PelnaNazwa=  Firma z odstępami,P_10=12.00"),
                                          QStringLiteral("ZAL-A:Z_1=pierwszy"), QStringLiteral("ZAL-A:Z_1=drugi,Z_2=3.00")}));
        EXPECT_EQ(f.lbModuly->count(), 4);
        QStringList komunikaty;
        QTreeWidgetItem* uwaga = nullptr;
        for (int i = 0; i < f.tvKomunikaty->topLevelItemCount(); ++i) {
            QTreeWidgetItem* k = f.tvKomunikaty->topLevelItem(i);
            if (k->text(0) == u"W" || k->text(0) == u"I")
                komunikaty << k->text(0) + u'|' + k->text(1) + u'|' + k->text(2);
            if (k->text(1) == u"P_10" && k->text(0) == u"W")
                uwaga = k;
        }
        ASSERT_EQ(komunikaty.size(), 2) << komunikaty.join(u'\n').toStdString();
        EXPECT_EQ(komunikaty[0], QStringLiteral("W|P_10|Sprawdź  kod "));
        EXPECT_TRUE(komunikaty[1].startsWith(QStringLiteral("I||Odczytaną deklarację utworzono ") + zapisano + QStringLiteral(" o ")))
            << komunikaty[1].toStdString();
        // A double click on a message goes to its position.
        ASSERT_NE(uwaga, nullptr);
        f.lbModuly->setCurrentRow(3);
        Q_EMIT f.tvKomunikaty->itemDoubleClicked(uwaga, 0);
        EXPECT_EQ(f.lbModuly->currentRow(), 1);
        EXPECT_EQ(f.stModuly->currentIndex(), 1);
        f.BAnuluj->click();
    });
}

TEST_F(FormularzDeklaracjiTest, AFailedSaveLeavesNothingOfTheDeclarationAndIsShown)
{
    if (Db().dialect().engine() == dormo::db::Engine::PostgreSQL) {
        Db().Exec(QStringLiteral("create function blokada_wartosci() returns trigger language plpgsql as $$ begin "
                                 "raise exception 'Wartość zablokowana'; end $$"));
        Db().Exec(QStringLiteral("create trigger blokada before insert on KP_ZAPIS_DEKLARACJI for each row when (new.LP = 300) "
                                 "execute function blokada_wartosci()"));
    } else {
        Db().Exec(QStringLiteral("create trigger blokada before insert on KP_ZAPIS_DEKLARACJI when new.LP = 300 begin "
                                 "select raise(abort, 'Wartość zablokowana'); end"));
    }
    Ui->ExpectMessage(QStringLiteral("Wartość zablokowana"));
    EXPECT_EQ(Nowa([](TFFormularzDeklaracji&) {
                  for (int i = 1; i <= 320; ++i)
                      Ustaw(QStringLiteral("P_30[%1]").arg(i), QStringLiteral("1.00"));
              }),
              -2);
    EXPECT_EQ(Ile(QStringLiteral("KP_DEKLARACJA")), 0);
    EXPECT_EQ(Ile(QStringLiteral("KP_ZAPIS_DEKLARACJI")), 0);
    EXPECT_EQ(Ile(QStringLiteral("KP_D_KOMUNIKATY")), 0);
    EXPECT_EQ(Ile(QStringLiteral("KP_D_KWOTY")), 0);
}

TEST_F(FormularzDeklaracjiTest, APreviewShowsThePagesAndPrintingMarkedDeclarationsPrintsEachOfThem)
{
    int strony = 0;
    QList<int> ids;
    ids << Nowa([this, &strony](TFFormularzDeklaracji& f) {
        Wpisz(f, f.Pole(0, QStringLiteral("P_10")), QStringLiteral("111"));
        Ui->QueueForm<TFPodgladDeklaracji>([&strony](TFPodgladDeklaracji& p) {
            strony = p.pvPodglad->pageCount();
            p.BAnuluj->click();
        });
        f.bPodglad->click();
    });
    EXPECT_GE(strony, 1);
    for (const char* kwota : {"222", "333"})
        ids << Nowa([kwota](TFFormularzDeklaracji& f) { Wpisz(f, f.Pole(0, QStringLiteral("P_10")), QString::fromLatin1(kwota)); });

    DrukujDeklaracje(ids, 7);
    const char* kwoty[] = {"111,00", "222,00", "333,00"};
    for (int i = 0; i < 3; ++i) {
        const QString plik = PlikWydrukuDeklaracji(ids[i]);
        ASSERT_TRUE(QFileInfo::exists(plik)) << plik.toStdString();
        EXPECT_TRUE(PdfText::Read(plik).All().contains(QString::fromLatin1(kwoty[i]))) << kwoty[i];
        QFile::remove(plik);
    }
    // One declaration to a named file; a missing one is named.
    const QString plik = m_dir.filePath(QStringLiteral("jedna.pdf"));
    DrukujDeklaracjeDoPliku(ids[1], plik);
    EXPECT_TRUE(PdfText::Read(plik).All().contains(QStringLiteral("222,00")));
    EXPECT_THROW(DrukujDeklaracjeDoPliku(999, plik), Exception);
}

TEST_F(FormularzDeklaracjiTest, AMessageRunsOnlyTheFormsOwnActions)
{
    PrzygotujSilnikFormularzy();
    formsInit(0, 0);
    formsAddModule(QStringLiteral("TEST-1"));
    formsAddValue(QStringLiteral("PWlasciwa"), QStringLiteral("1"));
    formsAddMessage(QString(), QStringLiteral("W"), QStringLiteral("A"), QStringLiteral("Przelicz"), QString(), QString(),
                    QStringLiteral("Przelicz"), QStringLiteral("Oblicz"));
    formsAddMessage(QString(), QStringLiteral("W"), QStringLiteral("B"), QStringLiteral("Obca"), QString(), QString(),
                    QStringLiteral("Uruchom"), QStringLiteral("delete from KP_DEKLARACJA"));
    const int id = ZapiszDeklaracje(4, Current.Company, -1, TDateTime(QDate(2024, 3, 1)), kPit4, 0, TDateTime(), true, false);
    ASSERT_GT(id, 0);
    Ui->QueueAnswer(QStringLiteral("Akcja \"delete from KP_DEKLARACJA\" nie jest dostępna"), 1);
    Otworz(id, [this](TFFormularzDeklaracji& f) {
        auto wybierz = [&f](const QString& tekst) {
            for (int i = 0; i < f.tvKomunikaty->topLevelItemCount(); ++i)
                if (f.tvKomunikaty->topLevelItem(i)->text(2) == tekst)
                    f.tvKomunikaty->setCurrentItem(f.tvKomunikaty->topLevelItem(i));
        };
        const int przed = m_obliczenia;
        wybierz(QStringLiteral("Przelicz"));
        EXPECT_EQ(f.bAkcjaKomunikatu->text(), QStringLiteral("Przelicz"));
        f.bAkcjaKomunikatu->click();
        EXPECT_EQ(m_obliczenia, przed + 1);
        wybierz(QStringLiteral("Obca"));
        f.bAkcjaKomunikatu->click();
        // "Sprawdź" checks the form and its XML against the schema: an empty required position is
        // an error of both.
        f.bSprawdz->click();
        QStringList typy;
        for (int i = 0; i < f.tvKomunikaty->topLevelItemCount(); ++i)
            typy << f.tvKomunikaty->topLevelItem(i)->text(0) + u':' + f.tvKomunikaty->topLevelItem(i)->text(1);
        EXPECT_TRUE(typy.contains(QStringLiteral("E:P_7"))) << typy.join(u',').toStdString();
        EXPECT_TRUE(typy.join(u',').contains(QStringLiteral("V:"))) << typy.join(u',').toStdString();
        f.BAnuluj->click();
    });
    EXPECT_EQ(Ile(QStringLiteral("KP_DEKLARACJA")), 1);
}

TEST_F(FormularzDeklaracjiTest, TheRegistersServicesAnswerByTheCompanyTheTemplateAndTheOwner)
{
    // JPK with quarterly VAT.
    VatSettlement(true);
    struct Jpk
    {
        const char* odJpk; // empty: NULL
        QDate data;
        bool wynik;
    };
    for (const Jpk& j : {Jpk{"", QDate(2024, 5, 1), false}, Jpk{"2016-01-01", QDate(2016, 6, 30), false},
                         Jpk{"2016-07-01", QDate(2024, 5, 1), true}, Jpk{"2024-06-01", QDate(2024, 5, 1), false}}) {
        Db().Exec(QStringLiteral("update FIRMA set KP_Data_JPK = :d where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company},
                   {QStringLiteral("d"), *j.odJpk ? QVariant(QString::fromLatin1(j.odJpk)) : QVariant(QMetaType::fromType<QString>())}});
        EXPECT_EQ(CzyKwartalnyVATWJPK(Current.Company, j.data), j.wynik) << j.odJpk << " " << j.data.toString().toStdString();
    }
    EXPECT_FALSE(CzyKwartalnyVATWJPK(987654, QDate(2024, 5, 1)));

    // Electronic filing of a template for an owner.
    auto opcjaEDeklaracji = [this](const char* nazwa, const char* wartosc, int rodzaj) {
        Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, IDUzytkownika, IDTypuWartosci, Wartosc, "
                                 "IDFirmyUdzialowca, UdzialowiecProgramFirma) values (:n, 0, 1, :w, :f, :r)"),
                  {{QStringLiteral("n"), QString::fromLatin1(nazwa)},
                   {QStringLiteral("w"), QString::fromLatin1(wartosc)},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("r"), rodzaj}});
    };
    opcjaEDeklaracji("InnaOpcja", "3", 1);
    opcjaEDeklaracji("UzywajEDeklaracji", "3", -1);
    ProgramOptions::UzywajEDeklaracji = 0;
    EXPECT_EQ(CzyWzorzecObslugujeEDeklaracje(kVat7), 0) << "filing switched off";
    ProgramOptions::UzywajEDeklaracji = 1;
    EXPECT_EQ(CzyWzorzecObslugujeEDeklaracje(kPit4), -1) << "no e-declaration";
    EXPECT_EQ(CzyWzorzecObslugujeEDeklaracje(kVat7), 0) << "another option, or another kind of owner, names the type";
    opcjaEDeklaracji("UzywajEDeklaracji", "3", 1);
    EXPECT_EQ(CzyWzorzecObslugujeEDeklaracje(kVat7), 1);

    // The signer of a partner's template is kept under the partner's negative id.
    Db().Exec(QStringLiteral("update KP_WZORZEC_DEKLARACJI set UdzialowiecProgramFirma = -1 where ID = :w"),
              {{QStringLiteral("w"), kNip1}});
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (ID, IDFirmy, IDPracownika, Zakres) values (1, -55, 1000001, 5), "
                             "(2, 55, 1000002, 5)"));
    EXPECT_EQ(OdpowiedzialnyZaDeklaracje(55, kNip1), 1000001);
    EXPECT_EQ(OdpowiedzialnyZaDeklaracje(55, kPit4), 1000002);
    EXPECT_EQ(OdpowiedzialnyZaDeklaracje(56, kPit4), 0);

    // Values the engine hands over before its first form carry no group.
    LoadFormsLibrary(nullptr);
    const auto zwykle = formsGetValue;
    formsGetValue = [](QString& nazwa, QString& wartosc) {
        static const std::pair<int, const char*> kroki[] = {{2, "Wstep"}, {1, "TEST-1"}, {2, "P_10"}, {4, ""}};
        static int i = 0;
        const auto [wynik, tekst] = kroki[i];
        i = (i + 1) % 4;
        nazwa = QString::fromLatin1(tekst);
        wartosc = QStringLiteral("v");
        return wynik;
    };
    TPolaDeklaracji pola;
    EXPECT_EQ(PobierzWartosciFormularza(pola), 3);
    formsGetValue = zwykle;
    // A result the lists have no meaning for ends the reading with an error instead of asking the
    // engine again for ever (an engine stuck on it would hang the program).
    {
        const auto zwykleKomunikaty = formsGetMessage;
        formsGetValue = [](QString&, QString&) { return 3; };
        formsGetMessage = [](QString&, QString&, QString&, QString&, QString&, QString&, QString&, QString&) {
            return 1;
        };
        TPolaDeklaracji wartosci;
        TBledyDeklaracji komunikaty;
        for (const auto& [lista, czytaj] :
             {std::pair{"wartości", std::function<void()>([&] { PobierzWartosciFormularza(wartosci); })},
              std::pair{"komunikatów", std::function<void()>([&] { PobierzKomunikatyFormularza(komunikaty); })}}) {
            try {
                czytaj();
                ADD_FAILURE() << lista << ": no error";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message.contains(QString::fromUtf8(lista))) << e.Message.toStdString();
            }
        }
        formsGetValue = zwykle;
        formsGetMessage = zwykleKomunikaty;
    }
    ASSERT_EQ(pola.size(), 3);
    EXPECT_EQ(pola[0].Nazwa + u'@' + pola[0].Grupa, QStringLiteral("Wstep@"));
    EXPECT_EQ(pola[1].Nazwa + u'@' + pola[1].Grupa, QStringLiteral("Formularz@000"));
    EXPECT_EQ(pola[2].Nazwa + u'@' + pola[2].Grupa, QStringLiteral("P_10@010"));
    EXPECT_EQ(PobierzParametrZListy(QStringLiteral("P_10"), pola, true), QStringLiteral("v"));
    EXPECT_EQ(pola.size(), 2);
    EXPECT_EQ(PobierzParametrZListy(QStringLiteral("P_10"), pola, true), QString());

    const int id = Nowa();
    EXPECT_TRUE(MetrykaDeklaracji(id).startsWith(QStringLiteral("ZPIT-4 za 01.03.2024"))) << MetrykaDeklaracji(id).toStdString();
}

} // namespace
