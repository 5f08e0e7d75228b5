// The company settings kept outside the company row, as the company form shows and saves them,
// and the booking parameters of the current company opened from the main window.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/CompanySettings.h"
#include "dormo/companies/CompanyTestSupport.h"
#include "dormo/companies/DaneFirmy.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/HistoriaNumeracjiKsiegi.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/companies/ParametryDzialalnosci.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/events/ZdarzenieB.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PartnerTaxation.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kSettingsPassword = QStringLiteral("Haslo-ustawien-3");
const QString kNoRates =
    QStringLiteral("Nie wybrano ani jednej stawki VAT dla dokumentów pierwotnych lub korygujących!");

class CompanySettingsTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterUsers();
        NIPZKreatora.clear();
        PrzekazanoNIPZKreatora = false;
        for (int i = 0; i < StawkiVATPL.Count(); ++i)
            m_rates.push_back({StawkiVATPL.Stawka(i)->Pierwotne, StawkiVATPL.Stawka(i)->Korygujace});
        qputenv("DORMO_ADMIN_PASSWORD", kSettingsPassword.toUtf8());
        // The procedures the context switch runs on entering a company, as the program registers them.
        RegisterContextProcedures();
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kSettingsPassword));
        ASSERT_TRUE(Window->SignedIn());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        Db().Exec(
            QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, IMIE, NAZWISKO, HASLOS, AKTYWNY) values "
                           "(7, 'jkowal', 'Jan', 'Kowalski', '', 1), (8, 'anowak', 'Anna', 'Nowak', '', 1)"));
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        // The rate table is the program's: the next test starts from its initial availability.
        for (int i = 0; i < StawkiVATPL.Count(); ++i) {
            StawkiVATPL.Stawka(i)->Pierwotne = m_rates[std::size_t(i)].first;
            StawkiVATPL.Stawka(i)->Korygujace = m_rates[std::size_t(i)].second;
        }
        FreshDatabase::TearDown();
    }

    int MakeCompany(int year, const QString& name, int vat = 1) { return WizardCompany(year, name, vat); }
    void Edit(int id, std::function<void(TFFirma&)> step, bool refused = false)
    {
        EditCompany(*Ui, id, std::move(step), refused);
    }

    // A new company added through the wizard's choice of the form without its pages, on the
    // companies list or (chooser) on the chooser of "Wybór firmy"; the step gets the form.
    void Add(std::function<void(TFFirma&)> step, bool chooser = false)
    {
        if (chooser)
            Ui->QueueForm<TFFirmaB>([](TFFirmaB& list) {
                list.BInsert->click();
                list.BClose->click();
            });
        Ui->QueueForm<TFKreatorFirmy>([](TFKreatorFirmy& k) {
            k.TrybBezKreatora->setChecked(true);
            k.edNIP->setText(QStringLiteral("7740001454"));
            for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
                k.Dalej->trigger();
            k.Zakoncz->trigger();
        });
        Ui->QueueForm<TFFirma>(std::move(step));
        if (chooser) {
            RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
            return;
        }
        auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
        ASSERT_NE(list, nullptr);
        list->BInsert->click();
    }

    // What a company needs to be saved: names, a seat, the year's record kind and numbering.
    void FillNew(TFFirma& f, const QString& name = QStringLiteral("Nowa"))
    {
        f.ENazwaKrotka->setText(name);
        f.ENazwaPelna->setText(name + QStringLiteral(" sp. z o.o."));
        RegisterEditForm(EditFormClassOf(15), [id = f.GetObjectID()](TEditFormCall& call) {
            call.command->Connection()->Exec(
                QStringLiteral("insert into ADRESY_FIRMY (ID_ADRESY_FIRMY, ID_FIRMY, TYP_ADRESU, KP_DATA_OD, "
                               "MIEJSCOWOSC) values (:adres, :id, 'S', '2020-01-01', 'Gdańsk')"),
                {{QStringLiteral("adres"), 7000 + id}, {QStringLiteral("id"), id}});
            return QString::number(7000 + id);
        });
        f.frAdresy->BInsert->click();
        RegisterEditForm(EditFormClassOf(15), nullptr);
        Ui->QueueForm<TFParametryDzialalnosci>([](TFParametryDzialalnosci& p) { p.BOK->click(); });
        f.frRodzajDzialalnosci->BInsert->click();
        Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([](TFHistoriaNumeracjiKsiegi& p) { p.BOK->click(); });
        f.frHistoriaNumeracji->BInsert->click();
    }

    // The company becomes the program's context through "Wybór firmy".
    void Enter(int id)
    {
        Ui->QueueForm<TFFirmaB>([id](TFFirmaB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
            list.BSelect->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
        ASSERT_EQ(TAktualnaFirma::ID, id);
    }

    // The user of the users list chosen with the scope's choose button.
    void Choose(TUstawieniaFirmy& s, int scope, int user)
    {
        Ui->QueueForm<TFUzytkownikB>([user](TFUzytkownikB& users) {
            ASSERT_TRUE(users.DBGrid->LocateKey(user));
            users.BSelect->click();
        });
        s.Wybierz[std::size_t(scope - 1)]->click();
    }

    QString Text(const QString& sql, int id)
    {
        return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toString();
    }
    QString Rows(const QString& sql, int id)
    {
        return Joined(Db(), QString(sql).replace(QStringLiteral(":id"), QString::number(id)));
    }
    QString RateRows(int id)
    {
        return Rows(
            QStringLiteral("select IDStawki || ':' || Pierwotne || Korygujace from KP_STAWKI_VAT_AKTYWNOSC "
                           "where IDFirmy = :id order by IDStawki"),
            id);
    }
    QString DeclarationRows(int id)
    {
        return Rows(QStringLiteral(
                        "select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'UzywajEDeklaracji' "
                        "and UdzialowiecProgramFirma = 1 and IDFirmyUdzialowca = :id order by ID"),
                    id);
    }
    static QStringList Tree(const QTreeWidget& tree)
    {
        QStringList rows;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree.topLevelItem(i);
            rows << item->text(0) + u':' + (item->checkState(1) == Qt::Checked ? u'1' : u'0') +
                        (item->checkState(2) == Qt::Checked ? u'1' : u'0');
        }
        return rows;
    }
    static QTreeWidgetItem* Rate(TUstawieniaFirmy& s, const QString& name)
    {
        const QList<QTreeWidgetItem*> found = s.FTVStawkiVAT->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    std::unique_ptr<TFMain> Window;
    std::vector<std::pair<bool, bool>> m_rates;
};

TEST_F(CompanySettingsTest, ANewCompanyStartsFromTheDefaultsAndSavesItsSettingsWithTheCompany)
{
    int added = 0;
    // "Wybór firmy", where a company is added.
    Add(
        [&](TFFirma& f) {
            added = f.GetObjectID();
            TUstawieniaFirmy& s = *f.Ustawienia;
            QStringList declarations;
            for (int i = 0; i < s.clKonfiguracjaEDeklaracji->count(); ++i) {
                const QListWidgetItem* item = s.clKonfiguracjaEDeklaracji->item(i);
                EXPECT_EQ(item->checkState(), Qt::Checked) << item->text().toStdString();
                declarations << item->text();
            }
            EXPECT_EQ(declarations,
                      (QStringList{"NIP-2", "NIP-8", "PIT-4R", "PIT-8AR", "VAT-7 lub VAT-7K", "VAT-8",
                                   "VAT-9M", "VAT-27", "VAT-27 (K)", "VAT-UE", "VAT-UEK", "VAT-R", "VAT-Z"}));
            // The rates offered per company, in the table's order, as a new company has them.
            EXPECT_EQ(Tree(*s.FTVStawkiVAT),
                      (QStringList{"23 %:11", "22 %:11", "12 %:00", "8 %:11", "7 %:11", "6.5%:00",
                                   "6 %:11", "5 %:11", "4 %:11", "3 %:11"}));
            EXPECT_TRUE(s.cbDrukujUID->isChecked());
            EXPECT_EQ(s.rgDokadEDeklaracje->checkedId(), 1);
            EXPECT_EQ(s.rgVAT7NettoZakupProp->checkedId(), 1);
            EXPECT_FALSE(s.cbZgodaNaREGON->isChecked());
            Choose(s, 1, 7);
            EXPECT_EQ(s.Odpowiedzialni[0]->text(), QStringLiteral("Kowalski Jan [jkowal]"));
            Choose(s, 6, 8);
            s.ENIPIOSS->setText(QStringLiteral("IM1234567'8"));
            s.clKonfiguracjaEDeklaracji->item(1)->setCheckState(Qt::Unchecked);
            FillNew(f);
            f.BOK->click();
        },
        true);
    ASSERT_GT(added, 0);
    EXPECT_EQ(Text(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), added),
              QStringLiteral("Nowa"));
    EXPECT_EQ(Rows(QStringLiteral(
                       "select Zakres || ':' || IDPracownika from KP_ODPOWIEDZIALNOSC where IDFirmy = :id "
                       "order by Zakres"),
                   added),
              QStringLiteral("1:7,6:8"));
    // The IOSS number is stored as typed, apostrophe and all; a row made by the save holds only
    // the form's values.
    EXPECT_EQ(
        Text(QStringLiteral("select NIP_IOSS || '/' || KiedyPPK || '/' || Rozliczanie from KP_DANE_FIRMY "
                            "where ID = :id"),
             added),
        QStringLiteral("IM1234567'8/0/0"));
    EXPECT_EQ(DeclarationRows(added), QStringLiteral("17,21,25,3,50,48,45,46,10,13,15,36"));
    EXPECT_EQ(RateRows(added), QStringLiteral("2:11,3:11,4:00,5:11,6:11,7:11,8:11,9:11,14:11,16:00"));
    for (const auto& [option, value] : {std::pair{"DrukujUID", "1"}, std::pair{"DokadEDeklaracje", "1"},
                                        std::pair{"PomijajUjemneRK", "0"}, std::pair{"Miesiac24dPDOF", ""}}) {
        SCOPED_TRACE(option);
        const QString stored =
            TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(option), QStringLiteral("brak"), 3,
                                           TOpcjeSystemowe::ScopeCompany, added, 0)
                .toString();
        if (QByteArray(option) == "Miesiac24dPDOF") {
            EXPECT_TRUE(stored.startsWith(QStringLiteral("2100"))) << stored.toStdString();
        } else {
            EXPECT_EQ(stored, QString::fromLatin1(value));
        }
    }
}

// A VAT payer added through the form is asked about separate registers of corrections while
// the form is still open; the company, its registers and rates and the user's access are then
// kept together, or, when a step fails, none of them is.
TEST_F(CompanySettingsTest, ANewVatPayerIsAskedAboutItsRegistersBeforeTheSaveThatKeepsItAllOrNothing)
{
    const QString question =
        QStringLiteral("Czy utworzyć oddzielne rejestry VAT dla dokumentów pierwotnych i korekt ?");
    const auto restore = qScopeGuard([] { RegisterCompanyProcedures(); });
    const struct
    {
        int answer;
        bool registersFail;
        const char* registers; // as the procedure was asked
        const char* name;      // as typed
        int access;            // the user's rows of the company in KP_TB_DOSTEPU; 0: not saved
    } cases[] = {
        {IDYES, false, "%1", "Nowa", 1},
        {IDNO, false, "%1,0", "Druga", 1},
        {IDYES, true, "%1", "Trzecia", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == IDYES ? (c.registersFail ? "Tak, failing" : "Tak") : "Nie");
        QStringList asked;
        bool inTransaction = false;
        dormo::db::RegisterProcedure({QStringLiteral("KP_DodajRejestry"),
                                      {QStringLiteral("@IDFirmy"), QStringLiteral("@OddzielneKorekty")},
                                      [&, fail = c.registersFail](dormo::db::ProcedureCall& call) {
                                          const QVariant second = call.Arg(QStringLiteral("@OddzielneKorekty"));
                                          asked << QString::number(call.IntArg(QStringLiteral("@IDFirmy"))) +
                                                       (second.isNull() ? QString() : u',' + second.toString());
                                          inTransaction = call.Connection.InTransaction();
                                          if (fail) throw Exception(QStringLiteral("Brak miejsca na rejestry"));
                                      }});
        int added = 0;
        bool askedWhileOpen = false;
        Ui->QueueAnswer(QStringLiteral("Czy utworzyć oddzielne rejestry VAT dla dokumentów"), c.answer);
        if (c.registersFail) Ui->ExpectMessage(QStringLiteral("Brak miejsca na rejestry"));
        Add([&](TFFirma& f) {
            added = f.GetObjectID();
            FillNew(f, QString::fromUtf8(c.name));
            f.CPlatnikVAT->click();
            ASSERT_TRUE(f.CPlatnikVAT->isChecked());
            f.BOK->click();
            askedWhileOpen = Ui->Messages().contains(question);
        });
        ASSERT_GT(added, 0);
        EXPECT_TRUE(askedWhileOpen);
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.registers).arg(added)});
        EXPECT_TRUE(inTransaction);
        const QString name = Text(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), added);
        if (c.access)
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        else
            EXPECT_TRUE(name.isEmpty() || name.startsWith(QStringLiteral("Nowa firma"))) << name.toStdString();
        EXPECT_EQ(Text(QStringLiteral("select count(*) from KP_TB_DOSTEPU where TypObiektu = 3 and IDObiektu = :id "
                                      "and IDUzytkownika = 1000001"),
                       added),
                  QString::number(c.access));
        EXPECT_EQ(RateRows(added).isEmpty(), c.access == 0);
        EXPECT_FALSE(Db().InTransaction());
        for (QWidget* w : OpenChildWindows())
            delete w;
    }
}

TEST_F(CompanySettingsTest, CancellingAnAddLeavesNoSettingBehind)
{
    int added = 0;
    Add([&](TFFirma& f) {
        added = f.GetObjectID();
        Choose(*f.Ustawienia, 2, 7);
        f.Ustawienia->ENIPIOSS->setText(QStringLiteral("IM1"));
        f.ResetTouched();
        f.BAnuluj->click();
    });
    ASSERT_GT(added, 0);
    for (const char* table :
         {"KP_ODPOWIEDZIALNOSC where IDFirmy", "KP_DANE_FIRMY where ID",
          "KP_STAWKI_VAT_AKTYWNOSC where IDFirmy", "KP_USTAWIENIA_SYSTEMOWE where IDFirmyUdzialowca"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Text(QStringLiteral("select count(*) from ") + QString::fromLatin1(table) +
                           QStringLiteral(" = :id"),
                       added),
                  QStringLiteral("0"));
    }
}

TEST_F(CompanySettingsTest, AnExistingCompanyShowsWhatIsStoredAndTheDefaultsOfTheRest)
{
    const int id = MakeCompany(2014, QStringLiteral("Stara"));
    Db().Exec(
        QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (:id, 7, 1), "
                       "(:id, 8, 5), (:id, 999, 3)"),
        {{QStringLiteral("id"), id}});
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set NIP_IOSS = 'IM9', KiedyPPK = 1 where ID = :id"),
              {{QStringLiteral("id"), id}});
    // Options stored for the company (value), or none (null): what each control then shows.
    const struct
    {
        const char* option;
        const char* stored;
        std::function<bool(TUstawieniaFirmy&)> shows;
    } options[] = {
        {"DrukujUID", "0", [](TUstawieniaFirmy& s) { return !s.cbDrukujUID->isChecked(); }},
        {"DrukujUPO", nullptr, [](TUstawieniaFirmy& s) { return s.cbDrukujUPO->isChecked(); }},
        {"PodpisujacySporzadzajacym", nullptr,
         [](TUstawieniaFirmy& s) { return s.cbPodpisujacySporzadzajacym->isChecked(); }},
        {"DokadEDeklaracje", "0", [](TUstawieniaFirmy& s) { return s.rgDokadEDeklaracje->checkedId() == 0; }},
        {"PomijajUjemneRK", "1", [](TUstawieniaFirmy& s) { return s.cbPomijajUjemneRK->checkedId() == 1; }},
        {"KsiegowanieReczne", nullptr,
         [](TUstawieniaFirmy& s) { return s.rgKsiegowanieReczne->checkedId() == 0; }},
        {"VAT7NettoZakupProp", nullptr,
         [](TUstawieniaFirmy& s) { return s.rgVAT7NettoZakupProp->checkedId() == 1; }},
        {"KorektaDoFVDoParag", "1",
         [](TUstawieniaFirmy& s) { return s.rgKorektaDoFVDoParag->checkedId() == 1; }},
        {"UEKdoUEK", nullptr, [](TUstawieniaFirmy& s) { return !s.cbUEKdoUEK->isChecked(); }},
        {"DrukujFPFGSP", "1", [](TUstawieniaFirmy& s) { return s.cbDrukujFGPFGS->isChecked(); }},
        {"NaUCPNipCzyPesel", nullptr,
         [](TUstawieniaFirmy& s) { return s.cbUCPNipCzyPesel->checkedId() == 0; }},
        {"ZgodaNaREGON", "1", [](TUstawieniaFirmy& s) { return s.cbZgodaNaREGON->isChecked(); }},
    };
    for (const auto& o : options)
        if (o.stored)
            TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(o.option), QString::fromLatin1(o.stored), 1,
                                         TOpcjeSystemowe::ScopeCompany, id, 0);
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), QStringLiteral("20140301"), 1,
                                 TOpcjeSystemowe::ScopeCompany, id, 0);
    Edit(id, [&](TFFirma& f) {
        TUstawieniaFirmy& s = *f.Ustawienia;
        for (const auto& o : options)
            EXPECT_TRUE(o.shows(s)) << o.option;
        // A person whose user is gone is not shown.
        EXPECT_EQ(s.Odpowiedzialni[0]->text(), QStringLiteral("Kowalski Jan [jkowal]"));
        EXPECT_EQ(s.Odpowiedzialni[2]->text(), QString());
        EXPECT_EQ(s.Odpowiedzialni[4]->property("tag").toInt(), 8);
        EXPECT_EQ(s.ENIPIOSS->text(), QStringLiteral("IM9"));
        EXPECT_EQ(s.rgMiesiacWplatyPPK->checkedId(), 1);
        EXPECT_FALSE(f.cbNieMonitoruj->isChecked());
        EXPECT_EQ(f.neMiesiac24dPDOF->value(), 2014);
        EXPECT_EQ(f.cbMiesiac24dPDOF->currentIndex(), 2);
        // A company without e-declaration rows has none ticked.
        for (int i = 0; i < s.clKonfiguracjaEDeklaracji->count(); ++i)
            EXPECT_EQ(s.clKonfiguracjaEDeklaracji->item(i)->checkState(), Qt::Unchecked);
        s.clKonfiguracjaEDeklaracji->item(4)->setCheckState(Qt::Checked);
        // Clearing a scope deletes its row; the person whose user is gone goes too.
        s.Wyczysc[0]->click();
        f.cbMiesiac24dPDOF->setCurrentIndex(5);
        f.BOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral(
                       "select Zakres || ':' || IDPracownika from KP_ODPOWIEDZIALNOSC where IDFirmy = :id "
                       "order by Zakres"),
                   id),
              QStringLiteral("5:8"));
    EXPECT_EQ(DeclarationRows(id), QStringLiteral("3"));
    // Every option reads back as the form showed it.
    for (const auto& o : options) {
        const QString stored =
            TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(o.option), QStringLiteral("brak"), 3,
                                           TOpcjeSystemowe::ScopeCompany, id, 0)
                .toString();
        EXPECT_NE(stored, QStringLiteral("brak")) << o.option;
        if (o.stored) {
            EXPECT_EQ(stored, QString::fromLatin1(o.stored)) << o.option;
        }
    }
    EXPECT_EQ(TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("Miesiac24dPDOF"), QString(), 3,
                                             TOpcjeSystemowe::ScopeCompany, id, 0)
                  .toString(),
              QStringLiteral("20140601"));
    // A month of 2100 means not monitored.
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), QStringLiteral("21000101"), 1,
                                 TOpcjeSystemowe::ScopeCompany, id, 0);
    Edit(id, [](TFFirma& f) {
        EXPECT_TRUE(f.cbNieMonitoruj->isChecked());
        EXPECT_EQ(f.Ustawienia->clKonfiguracjaEDeklaracji->item(4)->checkState(), Qt::Checked);
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

TEST_F(CompanySettingsTest, AVatPayerNeedsARateForPrimaryAndOneForCorrectiveDocuments)
{
    const int year = QDate::currentDate().year();
    const int id = MakeCompany(year, QStringLiteral("Stawkowa"));
    const int other = MakeCompany(year, QStringLiteral("Inna"));
    // The wizard's company has the rates a new company has.
    EXPECT_EQ(RateRows(id), QStringLiteral("2:11,3:11,4:00,5:11,6:11,7:11,8:11,9:11,14:11,16:00"));
    const auto only = [](std::initializer_list<std::pair<const char*, int>> ticks) {
        return [ticks](TFFirma& f) {
            TUstawieniaFirmy& s = *f.Ustawienia;
            for (int i = 0; i < s.FTVStawkiVAT->topLevelItemCount(); ++i)
                for (int column : {1, 2})
                    s.FTVStawkiVAT->topLevelItem(i)->setCheckState(column, Qt::Unchecked);
            for (const auto& [name, column] : ticks)
                Rate(s, QString::fromLatin1(name))->setCheckState(column, Qt::Checked);
        };
    };
    // Primary documents somewhere but corrections nowhere: refused on the rates' page.
    Ui->ExpectMessage(kNoRates);
    Edit(
        id,
        [&](TFFirma& f) {
            only({{"23 %", 1}, {"8 %", 1}})(f);
            f.BOK->click();
            EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u'k'));
        },
        true);
    EXPECT_EQ(RateRows(id), QStringLiteral("2:11,3:11,4:00,5:11,6:11,7:11,8:11,9:11,14:11,16:00"));
    // One rate for each kind saves; the rate table takes the company's choice at once.
    Edit(id, [&](TFFirma& f) {
        EXPECT_EQ(Tree(*f.Ustawienia->FTVStawkiVAT).first(), QStringLiteral("23 %:11"));
        only({{"23 %", 1}, {"8 %", 2}})(f);
        f.BOK->click();
    });
    EXPECT_EQ(RateRows(id), QStringLiteral("2:10,3:00,4:00,5:01,6:00,7:00,8:00,9:00,14:00,16:00"));
    EXPECT_TRUE(StawkiVATPL.ZnajdzPoIndeksie(2)->Pierwotne);
    EXPECT_FALSE(StawkiVATPL.ZnajdzPoIndeksie(2)->Korygujace);
    EXPECT_FALSE(StawkiVATPL.ZnajdzPoIndeksie(5)->Pierwotne);
    // The 6.5 % rate asks first: "Nie" keeps the form open, "Tak" saves.
    const QString raised = QStringLiteral("Stawka 6.5% zgodnie z ustawą VAT jest tymczasowo podniesiona");
    Ui->QueueAnswer(QStringLiteral("Stawka 6.5% zgodnie z ustawą VAT jest tymczasowo"), IDNO);
    Edit(
        id,
        [&](TFFirma& f) {
            only({{"6.5%", 1}, {"6.5%", 2}})(f);
            f.BOK->click();
        },
        true);
    EXPECT_TRUE(Ui->Messages().last().startsWith(raised));
    EXPECT_EQ(Text(QStringLiteral(
                       "select Pierwotne from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :id and IDStawki = 16"),
                   id),
              QStringLiteral("0"));
    Ui->QueueAnswer(QStringLiteral("Stawka 6.5% zgodnie z ustawą VAT jest tymczasowo"), IDYES);
    Edit(id, [&](TFFirma& f) {
        only({{"6.5%", 1}, {"6.5%", 2}})(f);
        f.BOK->click();
    });
    EXPECT_EQ(
        Text(QStringLiteral(
                 "select Pierwotne || ':' || Korygujace from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :id and "
                 "IDStawki = 16"),
             id),
        QStringLiteral("1:1"));
    // A company that is no VAT payer saves with nothing ticked.
    Edit(other, [&](TFFirma& f) {
        f.CPlatnikVAT->setChecked(false);
        f.CPlatnikVATClick();
        only({})(f);
        f.BOK->click();
    });
    EXPECT_EQ(RateRows(other), QStringLiteral("2:00,3:00,4:00,5:00,6:00,7:00,8:00,9:00,14:00,16:00"));
    // Entering a company loads its availability.
    Enter(id);
    EXPECT_TRUE(StawkiVATPL.ZnajdzPoIndeksie(16)->Pierwotne);
    EXPECT_FALSE(StawkiVATPL.ZnajdzPoIndeksie(2)->Pierwotne);
    Enter(other);
    EXPECT_FALSE(StawkiVATPL.ZnajdzPoIndeksie(16)->Pierwotne);
}

TEST_F(CompanySettingsTest, AFailedWriteOfTheRatesFailsTheSaveAndKeepsTheCompanysRows)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Odmowna"));
    Db().Exec(
        QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (:id, 7, 1)"),
        {{QStringLiteral("id"), id}});
    RefuseWrites(Db(), QStringLiteral("KP_STAWKI_VAT_AKTYWNOSC"), QStringLiteral("insert"));
    Ui->ExpectMessage(QStringLiteral("odmowa"));
    // "Popraw" of the companies chooser: the failure reaches the user as the click's error.
    Ui->QueueForm<TFFirmaB>([id](TFFirmaB& list) {
        ASSERT_TRUE(list.DBGrid->LocateKey(id));
        list.BUpdate->click();
        list.BClose->click();
    });
    Ui->QueueForm<TFFirma>([](TFFirma& f) {
        f.Ustawienia->Wyczysc[0]->click();
        f.ENazwaPelna->setText(QStringLiteral("Zmieniona"));
        f.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_EQ(RateRows(id), QStringLiteral("2:11,3:11,4:00,5:11,6:11,7:11,8:11,9:11,14:11,16:00"));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from KP_ODPOWIEDZIALNOSC where IDFirmy = :id"), id),
              QStringLiteral("1"));
    EXPECT_EQ(Text(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), id),
              QStringLiteral("Odmowna sp. z o.o."));
}

TEST_F(CompanySettingsTest, AFailedReadOfTheSettingsKeepsTheFormClosedSoNoSaveCanClearThem)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Nieczytelna"));
    Db().Exec(
        QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (:id, 7, 1)"),
        {{QStringLiteral("id"), id}});
    // The persons' read fails; a form shown with their edits empty would delete them on OK.
    Db().Exec(QStringLiteral("alter table KP_ODPOWIEDZIALNOSC rename column Zakres to ZakresInny"));
    Ui->ExpectMessage(QStringLiteral("akres"));
    Ui->QueueForm<TFFirmaB>([id](TFFirmaB& list) {
        ASSERT_TRUE(list.DBGrid->LocateKey(id));
        list.BUpdate->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from KP_ODPOWIEDZIALNOSC where IDFirmy = :id"), id),
              QStringLiteral("1"));
    EXPECT_EQ(RateRows(id), QStringLiteral("2:11,3:11,4:00,5:11,6:11,7:11,8:11,9:11,14:11,16:00"));
}

TEST_F(CompanySettingsTest, BookingParametersStoreTheSettlementAndThePayrollBookingOfTheCurrentCompany)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Ksiegowa"));
    Enter(id);
    QAction* command = Window->Item(QStringLiteral("mParametryKsiegowania"));
    ASSERT_NE(command, nullptr);
    // A company that books no payroll (no event of payroll lists or bills, no kind chosen) is not
    // asked how it would book it.
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set typ_ksiegowania_plac = 0, ID_ZDARZENIA_LISTA = 0, "
                             "ID_ZDARZENIA_RACHUNKI = 0 where ID = :id"),
              {{QStringLiteral("id"), id}});
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja parametrów księgowania"));
        EXPECT_TRUE(d.Grupy[6]->isEnabled());
        EXPECT_TRUE(d.Grupy[5]->isHidden());
        EXPECT_FALSE(d.rbBrutto->isChecked());
        EXPECT_FALSE(d.rbBruttoBezSkladek->isChecked());
        for (QCheckBox* box : d.Rozliczaj)
            box->setChecked(true);
        d.BOK->click();
    });
    RunOfferedCommand(*Window, command);
    EXPECT_EQ(Text(QStringLiteral(
                       "select Rozliczanie || '/' || typ_ksiegowania_plac from KP_DANE_FIRMY where ID = :id"),
                   id),
              QStringLiteral("63/0"));
    EXPECT_EQ(TAktualnaFirma::Rozliczanie, 63);

    // Once payroll lists are booked through an event, the way they are booked must be chosen.
    const int payrollEvent = Text(QStringLiteral("select ID from KP_ZDARZENIE_GOSPODARCZE where ID_FIRMY = :id and "
                                                 "OPIS = 'Wynagrodzenia z listy płac'"),
                                  id)
                                 .toInt();
    ASSERT_NE(payrollEvent, 0);
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_LISTA = :e where ID = :id"),
              {{QStringLiteral("e"), payrollEvent}, {QStringLiteral("id"), id}});
    Ui->ExpectMessage(QStringLiteral("Proszę wybrać sposób księgowania płac!"));
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        d.BOK->click();
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsPlace);
    });
    Ui->QueueForm<TFDaneFirmy>([&](TFDaneFirmy& d) {
        // Business events cannot be chosen yet: the user is told, nothing changes.
        Ui->ExpectMessage(QStringLiteral("Zdarzenia gospodarcze"));
        d.BZdarzenie[0]->click();
        EXPECT_EQ(d.Wartosci[0], payrollEvent);
        d.rbBruttoBezSkladek->setChecked(true);
        d.BOK->click();
    });
    RunOfferedCommand(*Window, command);
    EXPECT_EQ(Text(QStringLiteral(
                       "select Rozliczanie || '/' || typ_ksiegowania_plac from KP_DANE_FIRMY where ID = :id"),
                   id),
              QStringLiteral("63/2"));
    EXPECT_EQ(TAktualnaFirma::Rozliczanie, 63);

    // Without a row the form adds one; no box ticked stores 0.
    Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :id"), {{QStringLiteral("id"), id}});
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        EXPECT_FALSE(d.rbBrutto->isChecked());
        d.rbBrutto->setChecked(true);
        d.BOK->click();
    });
    RunOfferedCommand(*Window, command);
    EXPECT_EQ(Text(QStringLiteral(
                       "select Rozliczanie || '/' || typ_ksiegowania_plac from KP_DANE_FIRMY where ID = :id"),
                   id),
              QStringLiteral("0/1"));
    EXPECT_EQ(TAktualnaFirma::Rozliczanie, 0);

    // A payroll posting that finds no payroll booking sends the user to this form once.
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set typ_ksiegowania_plac = 0 where ID = :id"),
              {{QStringLiteral("id"), id}});
    // It insists there, though the company has no payroll event: the posting needs the kind.
    Ui->ExpectMessage(QStringLiteral("Wybierz sposób księgowania płac dla aktualnej firmy"));
    Ui->ExpectMessage(QStringLiteral("Proszę wybrać sposób księgowania płac!"));
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) { d.BOK->click(); });
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        d.rbBruttoBezSkladek->setChecked(true);
        d.BOK->click();
    });
    EXPECT_EQ(DataM->PayrollPostingKind(true), 2);
    EXPECT_FALSE(DataM->PayrollPostingKindAsked);
}

TEST_F(CompanySettingsTest, TheSettlementNoticeOfBookingParametersShowsItsWholeText)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Uwagowa"));
    Enter(id);
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        d.PageControl1->setCurrentWidget(d.tsRozliczanie);
        d.tsRozliczanie->layout()->activate();
        const QLabel* text = d.InfoBoxFr1->lbTresc;
        ASSERT_TRUE(text->isVisible());
        EXPECT_TRUE(text->text().endsWith(QStringLiteral("rozliczanie dokumentów VAT jest obligatoryjne.")));
        // The label holds every wrapped line of its text, and the box holds the label.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_LE(text->geometry().bottom(), d.InfoBoxFr1->height());
        d.BAnuluj->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mParametryKsiegowania"));
}

TEST_F(CompanySettingsTest, AFlatRateCompanySeesOnlyTheSettlementAndKeepsItsOtherValues)
{
    const int year = QDate::currentDate().year();
    const int id = MakeCompany(year, QStringLiteral("Ryczaltowa"), 0);
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_ID_Rodzaju = 3 where IDFirmy = :id"),
              {{QStringLiteral("id"), id}});
    TaxPartnersAsRecordsTake(Db(), id, 3);
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_LISTA = 77, ID_ZDARZENIA_PPK = 78, "
                             "typ_ksiegowania_plac = 2, Rozliczanie = 1 where ID = :id"),
              {{QStringLiteral("id"), id}});
    Enter(id);
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsRozliczanie);
        EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsZdarzenia)));
        EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsPlace)));
        EXPECT_FALSE(d.Grupy[0]->isEnabled());
        // Not a VAT payer: no collective sales event.
        EXPECT_FALSE(d.BZdarzenie[6]->isEnabled());
        EXPECT_TRUE(d.Rozliczaj[0]->isChecked());
        d.Rozliczaj[0]->setChecked(false);
        d.Rozliczaj[2]->setChecked(true);
        d.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mParametryKsiegowania"));
    EXPECT_EQ(
        Text(QStringLiteral(
                 "select Rozliczanie || '/' || typ_ksiegowania_plac || '/' || ID_ZDARZENIA_LISTA || '/' "
                 "|| ID_ZDARZENIA_PPK from KP_DANE_FIRMY where ID = :id"),
             id),
        QStringLiteral("4/2/77/78"));
}

TEST_F(CompanySettingsTest, AWizardCompanyStartsWithTheStandardEventsAndBookingParametersOfItsRecordKind)
{
    // The ledger books collective sales, depreciation and payroll through events; the rental and
    // flat-rate registers book by rate and start with none. Each starts booking payroll at gross
    // and numbering the documents of "Do księgi".
    struct Case
    {
        int kind;
        QString events;
        QString parameters;
    };
    const QString ledgerParameters = QStringLiteral("Sprzedaż zbiorcza z rejestru VAT|Amortyzacja środków trwałych|"
                                                    "Wynagrodzenia z listy płac|Rachunki do umów cywilnoprawnych|"
                                                    "Składki ZUS pracodawcy");
    const Case cases[] = {
        {1,
         QStringLiteral("Sprzedaż zbiorcza z rejestru VAT:7;Zakupy zbiorcze z rejestru VAT:10;"
                        "Amortyzacja środków trwałych:14;Wynagrodzenia z listy płac:13;"
                        "Rachunki do umów cywilnoprawnych:13;Składki ZUS pracodawcy:14"),
         ledgerParameters},
        {2, QString(), QStringLiteral("||||")},
        {3, QString(), QStringLiteral("||||")},
    };
    const auto eventText = [](const QString& column) {
        return QStringLiteral("coalesce((select Z.OPIS from KP_ZDARZENIE_GOSPODARCZE Z where Z.ID = D.%1), '')").arg(column);
    };
    for (const Case& c : cases) {
        const int id = WizardCompany(2026, QStringLiteral("Rodzaj%1").arg(c.kind), 1, c.kind);
        QStringList events;
        auto rows = Db().Query(QStringLiteral("select OPIS, KOLUMNA from KP_ZDARZENIE_GOSPODARCZE where ID_FIRMY = :id "
                                              "order by ID"),
                               {{QStringLiteral("id"), id}});
        for (; rows && !rows->AtEnd(); rows->Next())
            events << rows->Value(0).toString() + u':' + rows->Value(1).toString();
        EXPECT_EQ(events.join(u';'), c.events) << c.kind;
        EXPECT_EQ(Text(QStringLiteral("select ") + eventText(QStringLiteral("ID_ZDARZENIA_REJESTR")) + QStringLiteral(" || '|' || ") +
                           eventText(QStringLiteral("ID_ZDARZENIA_AMORTYZACJA")) + QStringLiteral(" || '|' || ") +
                           eventText(QStringLiteral("ID_ZDARZENIA_LISTA")) + QStringLiteral(" || '|' || ") +
                           eventText(QStringLiteral("ID_ZDARZENIA_RACHUNKI")) + QStringLiteral(" || '|' || ") +
                           eventText(QStringLiteral("ID_ZDARZENIA_ZUS")) +
                           QStringLiteral(" from KP_DANE_FIRMY D where D.ID = :id"),
                       id),
                  c.parameters)
            << c.kind;
        EXPECT_EQ(Text(QStringLiteral("select typ_ksiegowania_plac || '/' || SP_AUTO || '/' || SP_SZABLON from "
                                      "KP_DANE_FIRMY where ID = :id"),
                       id),
                  QStringLiteral("1/1/#/$$$$"))
            << c.kind;
    }

    // The ledger company's booking parameters show its events in the ledger layout of 2026 and
    // save as they are.
    RegisterBusinessEvents();
    const int ledger = Db().Scalar(QStringLiteral("select ID_FIRMY from FIRMA where NAZWA = 'Rodzaj1'")).toInt();
    Enter(ledger);
    Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& d) {
        EXPECT_EQ(d.Tresc[6]->text(), QStringLiteral("Sprzedaż zbiorcza z rejestru VAT"));
        EXPECT_EQ(d.Kolumna[6]->text(), QStringLiteral("9"));
        EXPECT_EQ(d.Tresc[3]->text(), QStringLiteral("Amortyzacja środków trwałych"));
        EXPECT_EQ(d.Kolumna[3]->text(), QStringLiteral("15"));
        EXPECT_EQ(d.Kolumna[0]->text(), QStringLiteral("14"));
        EXPECT_TRUE(d.rbBrutto->isChecked());
        d.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mParametryKsiegowania"));
    EXPECT_EQ(Text(QStringLiteral("select typ_ksiegowania_plac from KP_DANE_FIRMY where ID = :id"), ledger),
              QStringLiteral("1"));
}

TEST_F(CompanySettingsTest, AnArt24dSlotOfTheBookingParametersTakesOnlyAnEventWithoutVat)
{
    RegisterBusinessEvents();
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Wyksiegowania"));
    Enter(id);
    ASSERT_EQ(TAktualnaFirma::IdRodzaju, 1);
    Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA, STAWKA_VAT, typ_VAT) "
                             "values (951, :f, 'Z VAT', 13, '23', 4), (952, :f2, 'Bez VAT', 13, '', 0)"),
              {{QStringLiteral("f"), id}, {QStringLiteral("f2"), id}});
    const auto choose = [this](TFDaneFirmy& d, int slot, int event) {
        Ui->QueueForm<TFZdarzenieB>([event](TFZdarzenieB& events) {
            ASSERT_TRUE(events.DBGrid->LocateKey(event));
            events.BSelect->click();
        });
        d.BZdarzenie[std::size_t(slot)]->click();
        EXPECT_EQ(d.Wartosci[std::size_t(slot)], event);
    };
    // Each art. 24d and exchange-difference slot refuses an event with VAT.
    for (int slot : {7, 8, 9, 10}) {
        Ui->QueueForm<TFDaneFirmy>([&](TFDaneFirmy& d) {
            d.rbBrutto->setChecked(true);
            choose(d, slot, 951);
            Ui->ExpectMessage(QStringLiteral(" wybierz zdarzenie gospodarcze bez VAT"));
            d.BOK->click();
            EXPECT_TRUE(d.isVisible()) << slot;
            EXPECT_EQ(d.PageControl1->currentWidget(), d.tsZdarzenia);
            choose(d, slot, 952);
            d.BOK->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mParametryKsiegowania"));
    }
    EXPECT_EQ(Text(QStringLiteral("select ID_ZDARZENIA_WKOSZTY || '/' || ID_ZDARZENIA_WPRZYCHODY from KP_DANE_FIRMY "
                                  "where ID = :id"),
                   id),
              QStringLiteral("952/952"));
}

} // namespace
