// A company's business events as a user keeps them: the list from the main window with the event
// form, the column texts of each ledger layout, the import from another company, the keypad
// shortcuts, and the bulk change of the VAT rate over the companies given to the user.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/events/ZdarzenieB.h"
#include "dormo/events/ZdarzenieToolsB.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

using namespace dormo::events;

class BusinessEventsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        // These tests count the events they add: the companies start without the wizard's
        // standard ones.
        Db().Exec(QStringLiteral("delete from KP_ZDARZENIE_WZOR"));
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_REJESTR = 0, ID_ZDARZENIA_AMORTYZACJA = 0, "
                                 "ID_ZDARZENIA_LISTA = 0, ID_ZDARZENIA_RACHUNKI = 0, ID_ZDARZENIA_ZUS = 0"));
        Db().Exec(QStringLiteral("delete from KP_ZDARZENIE_GOSPODARCZE"));
        RegisterBusinessEvents();
        TFZdarzenieB::ImportCompany = 0;
        m_copies = UserPreferences::DodanieKopiuje;
    }
    void TearDown() override
    {
        UserPreferences::DodanieKopiuje = m_copies;
        for (QWidget* w : OpenChildWindows())
            delete w;
        if (DataM && DataM->EditConnection->InTransaction()) DataM->EditConnection->RollbackTrans();
        SignedInCompany::TearDown();
    }

    template <class List> List* Open(const QString& command)
    {
        RunCommand(command);
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<List*>(w)) return list;
        ADD_FAILURE() << "the list did not open";
        return nullptr;
    }

    void Event(int id, int company, const QString& opis, int kolumna = 14,
               const QString& stawka = QStringLiteral("23"), int skrot = 0)
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, UWAGI, KOLUMNA, STAWKA_VAT, "
                      "typ_VAT, ID_SKROTU, RODZAJ_TRANSAKCJI_HANDLOWEJ, SYM_WALUTY, Termin) values (:id, "
                      ":firma, :opis, 'uwagi', :kolumna, :stawka, 4, :skrot, 'GTU_01', 'EUR', 14)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("opis"), opis},
                   {QStringLiteral("kolumna"), kolumna},
                   {QStringLiteral("stawka"), stawka},
                   {QStringLiteral("skrot"), skrot}});
    }
    QString Row(int id, const QString& columns)
    {
        return Joined(Db(), QStringLiteral("select ") + columns +
                                QStringLiteral(" from KP_ZDARZENIE_GOSPODARCZE where ID = ") +
                                QString::number(id));
    }
    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }

private:
    bool m_copies = true;
};

TEST_F(BusinessEventsTest, ColumnListsAndListCellsFollowTheLedgerLayoutOfTheYear)
{
    const int kind = TAktualnaFirma::IdRodzaju;
    TAktualnaFirma::IdRodzaju = 1;
    const auto texts = [](int recordKind, int year) {
        QStringList out;
        for (const auto& [text, value] : KolumnyZdarzenia(recordKind, year))
            out << text + u'=' + QString::number(value);
        return out.join(u';');
    };
    EXPECT_EQ(texts(1, 2026),
              QStringLiteral("09 - sprzedaż towarów i usług=7;10 - inne przychody=8;12 - zakup towarów=10;"
                             "13 - koszty uboczne zakupu=11;14 - wynagrodzenia=13;15 - pozostałe koszty=14;"
                             "17 - inne=16;18 - działalność badaw.-rozwoj.=17"));
    EXPECT_EQ(texts(1, 2020),
              QStringLiteral("7   - sprzedaż towarów i usług=7;8   - inne przychody=8;10 - zakup towarów=10;"
                             "11 - koszty uboczne zakupu=11;12 - wynagrodzenia=13;13 - pozostałe koszty=14;"
                             "15 - inne=16;16 - działalność badaw.-rozwoj.=17"));
    EXPECT_EQ(texts(1, 2010),
              QStringLiteral("7   - sprzedaż towarów i usług=7;8   - inne przychody=8;10 - zakup towarów=10;"
                             "11 - koszty uboczne zakupu=11;12 - wynagrodzenia=13;13 - pozostałe koszty=14;"
                             "15 - inne=16"));
    EXPECT_EQ(texts(1, 2005),
              QStringLiteral("7   - sprzedaż towarów i usług=7;8   - inne przychody=8;10 - zakup towarów=10;"
                             "11 - koszty uboczne zakupu=11;12 - koszty reprezentacji i reklamy=12;"
                             "13 - wynagrodzenia=13;14 - pozostałe koszty=14;16 - inne=16"));
    EXPECT_EQ(texts(2, 2026), QStringLiteral("Przychód=1;Rozchód=2"));
    EXPECT_EQ(texts(3, 2026), QString());

    struct Cell
    {
        int recordKind;
        int year;
        const char* stored;
        const char* shown;
    };
    for (const Cell& c : {Cell{1, 2026, "14", "15"}, Cell{1, 2026, "12", "?"}, Cell{1, 2026, "7", "9"},
                          Cell{1, 2026, "x", "?"}, Cell{1, 2020, "14", "13"}, Cell{1, 2020, "12", "!12!"},
                          Cell{1, 2020, "10", "10"}, Cell{1, 2005, "14", "14"},
                          Cell{2, 2026, "1", "Przychód"}, Cell{2, 2026, "2", "Rozchód"}})
        EXPECT_EQ(TekstKolumnyZdarzenia(c.recordKind, c.year, QString::fromLatin1(c.stored)),
                  QString::fromUtf8(c.shown))
            << c.recordKind << " " << c.year << " " << c.stored;
    EXPECT_EQ(TekstSkrotu(0), QStringLiteral(" -- "));
    EXPECT_EQ(TekstSkrotu(16480), QStringLiteral(" -- "));
    EXPECT_EQ(TekstSkrotu(16481), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(TekstSkrotu(16489), QStringLiteral("Ctrl+9"));
    TAktualnaFirma::IdRodzaju = kind;
}

TEST_F(BusinessEventsTest, ANewEventIsSavedFromTheFormAsTheUserFilledIt)
{
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    int id = 0;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        id = form.GetObjectID();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego zdarzenia"));
        EXPECT_EQ(form.SymbolWalutyComboBox->currentText(), QStringLiteral("PLN"));
        EXPECT_TRUE(form.CNie_Rozliczaj->isChecked());
        EXPECT_FALSE(form.CZaplacono->isEnabled());
        EXPECT_EQ(form.KlawiszSkrotu->text(), QStringLiteral(" -- "));
        form.EOpis->setPlainText(QStringLiteral("Zakup\npaliwa"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Zakup"));
        // The third item is the first purchase column of every ledger layout.
        form.CKolumna->setCurrentIndex(2);
        EXPECT_EQ(int(form.TypVAT->Direction), 2);
        form.TypVAT->SetVatType(4);
        EXPECT_TRUE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.tsVAT)));
        TStawkiVATPL::WybierzPoNazwie(form.CStawkaVAT, QStringLiteral("8 %"));
        form.COdliczenieVAT->setCurrentIndex(form.COdliczenieVAT->findText(QStringLiteral("Bez odliczenia")));
        form.CNie_Rozliczaj->click();
        EXPECT_TRUE(form.CZaplacono->isChecked());
        form.CZaplacono->click();
        EXPECT_EQ(form.ETermin->value(), 7);
        form.BOK->click();
    });
    list->BInsert->click();
    ASSERT_NE(id, 0);
    EXPECT_EQ(
        Row(id, QStringLiteral("OPIS || '|' || KOLUMNA || '|' || STAWKA_VAT || '|' || typ_VAT || '|' || "
                               "KodOdliczeniaVAT || '|' || ODLICZENIE_VAT || '|' || NETTOBRUTTO || '|' || "
                               "Nie_Rozliczaj || '|' || SYM_WALUTY || '|' || typ_kontrahenta || '|' || "
                               "coalesce(id_kontrahenta, -9) || '|' || ID_FIRMY")),
        QStringLiteral("Zakup paliwa|10|8|4|400|2|0|0|PLN|K|-9|%1").arg(Current.Company));
    EXPECT_EQ(Row(id, QStringLiteral("cast(Termin as integer)")), QStringLiteral("7"));
}

TEST_F(BusinessEventsTest, ASaleStoresNoDeductionAndTypeNoneEmptiesTheCodes)
{
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    int id = 0;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        id = form.GetObjectID();
        form.EOpis->setPlainText(QStringLiteral("Sprzedaż"));
        form.CKolumna->setCurrentIndex(0);
        EXPECT_EQ(int(form.TypVAT->Direction), 1);
        form.TypVAT->SetVatType(1);
        form.COdliczenieVAT->setCurrentIndex(1);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Row(id, QStringLiteral("KOLUMNA || '|' || typ_VAT || '|' || KodOdliczeniaVAT")),
              QStringLiteral("7|1|0"));

    // Edited to type "Brak", the codes go.
    Db().Exec(
        QStringLiteral(
            "update KP_ZDARZENIE_GOSPODARCZE set RODZAJ_TRANSAKCJI_HANDLOWEJ = 'GTU_01' where ID = :id"),
        {{QStringLiteral("id"), id}});
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych zdarzenia"));
        EXPECT_EQ(form.EOpis->toPlainText(), QStringLiteral("Sprzedaż"));
        form.TypVAT->SetVatType(0);
        EXPECT_FALSE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.tsVAT)));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Row(id, QStringLiteral("typ_VAT || '|' || RODZAJ_TRANSAKCJI_HANDLOWEJ || '|'")),
              QStringLiteral("0||"));
}

// A distance sale under OSS: the tab "6) OSS, IOSS" offers the member states and their rates; the
// rate chosen is stored and shown again, with its country, when the event is opened.
TEST_F(BusinessEventsTest, AnOssSaleKeepsTheEuRateChosenOnItsTab)
{
    const int germanStandard = Db().Scalar(QStringLiteral("select ID_VATUE from STAWKA_VAT_UE where SYM_KRAJU = 'DE' "
                                                          "and STAWKA = 19 and AKTYWNY = 1"))
                                   .toInt();
    ASSERT_GT(germanStandard, 0);
    const auto choose = [](QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    };
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    int id = 0;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        id = form.GetObjectID();
        form.EOpis->setPlainText(QStringLiteral("Sprzedaż wysyłkowa"));
        form.CKolumna->setCurrentIndex(0);
        form.TypVAT->SetVatType(0);
        form.TypVAT->SetWstoVariant(2);
        ASSERT_TRUE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.tsOSS)));
        EXPECT_EQ(form.PageControl->tabText(form.PageControl->indexOf(form.tsOSS)), QStringLiteral("6) OSS, IOSS"));
        choose(form.FrStawkiVATUE->KrajComboBox, QStringLiteral("DE Niemcy"));
        QStringList rates;
        for (int i = 0; i < form.FrStawkiVATUE->StawkaVATComboBox->count(); ++i)
            rates << form.FrStawkiVATUE->StawkaVATComboBox->itemText(i);
        EXPECT_EQ(rates, (QStringList{QStringLiteral("19%"), QStringLiteral("7%")}));
        choose(form.FrStawkiVATUE->StawkaVATComboBox, QStringLiteral("19%"));
        form.BOK->click();
    });
    list->BInsert->click();
    ASSERT_NE(id, 0);
    EXPECT_EQ(Row(id, QStringLiteral("WARIANT_WSTO || '|' || ID_STAWKI_VAT_UE")),
              QStringLiteral("2|%1").arg(germanStandard));

    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    bool shown = false;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        shown = true;
        ASSERT_NE(form.FrStawkiVATUE->WybranyKraj(), nullptr) << "the country was lost";
        EXPECT_EQ(form.FrStawkiVATUE->KrajComboBox->currentText(), QStringLiteral("DE Niemcy"));
        EXPECT_EQ(form.FrStawkiVATUE->StawkaVATComboBox->currentText(), QStringLiteral("19%"));
        EXPECT_EQ(form.FrStawkiVATUE->GetRateId(), germanStandard);
        form.reject();
    });
    list->BUpdate->click();
    EXPECT_TRUE(shown);
}

TEST_F(BusinessEventsTest, ACopyTakesTheValuesButNotTheShortcut)
{
    Event(700, Current.Company, QStringLiteral("Paliwo"), 14, QStringLiteral("23"), 16483);
    UserPreferences::DodanieKopiuje = true;
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(700));
    int id = 0;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        id = form.GetObjectID();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego zdarzenia"));
        EXPECT_EQ(form.EOpis->toPlainText(), QStringLiteral("Paliwo"));
        EXPECT_EQ(form.KlawiszSkrotu->text(), QStringLiteral(" -- "));
        EXPECT_EQ(form.CKolumna->currentData().toInt(), 14);
        EXPECT_EQ(form.SymbolWalutyComboBox->currentText(), QStringLiteral("EUR"));
        form.BOK->click();
    });
    list->BInsert->click();
    ASSERT_NE(id, 700);
    EXPECT_EQ(
        Row(id, QStringLiteral(
                    "OPIS || '|' || KOLUMNA || '|' || STAWKA_VAT || '|' || ID_SKROTU || '|' || SYM_WALUTY")),
        QStringLiteral("Paliwo|14|23|0|EUR"));

    // The edit form shows the stored shortcut.
    ASSERT_TRUE(list->DBGrid->LocateKey(700));
    Ui->QueueForm<TFZdarzenie>([](TFZdarzenie& form) {
        EXPECT_EQ(form.KlawiszSkrotu->text(), QStringLiteral("Ctrl+3"));
        form.reject();
    });
    list->BUpdate->click();
}

TEST_F(BusinessEventsTest, AFlatRateCompanySavesNoColumnAndStillListsItsEvents)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    int id = 0;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        id = form.GetObjectID();
        EXPECT_EQ(form.CKolumna->count(), 0);
        form.EOpis->setPlainText(QStringLiteral("Usługa"));
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Row(id, QStringLiteral("KOLUMNA")), QStringLiteral("0"));
    EXPECT_TRUE(list->DBGrid->LocateKey(id));
}

TEST_F(BusinessEventsTest, ARentalCompanyChoosesRevenueOrExpense)
{
    const TestCompany rental = MakeCompany(QStringLiteral("Najem"), 2);
    EnterCompany(rental.Company);
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    int id = 0;
    Ui->QueueForm<TFZdarzenie>([&](TFZdarzenie& form) {
        id = form.GetObjectID();
        EXPECT_EQ(form.LKolumna->text(), QStringLiteral("Rodzaj zapisu"));
        form.CKolumna->setCurrentIndex(1);
        EXPECT_EQ(form.CKolumna->currentText(), QStringLiteral("Rozchód"));
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Row(id, QStringLiteral("KOLUMNA")), QStringLiteral("2"));
}

TEST_F(BusinessEventsTest, ImportBringsOnlyTheEventsTheCompanyLacks)
{
    const int other = MakeCompany(QStringLiteral("Druga")).Company;
    Event(800, other, QStringLiteral("Towar"));
    Event(801, other, QStringLiteral("Czynsz"));
    Event(802, other, QStringLiteral("Paliwo"));
    Event(810, Current.Company, QStringLiteral("Towar"));
    Event(811, Current.Company, QStringLiteral("Czynsz"));
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    const auto chooseCompany = [this](int company) {
        Ui->QueueForm<TFFirmaB>([company](TFFirmaB& companies) {
            ASSERT_TRUE(companies.DBGrid->LocateKey(company));
            companies.BSelect->click();
        });
    };
    const auto chooseEvents = [this](const QStringList& marked, int single) {
        Ui->QueueForm<TFZdarzenieB>([marked, single](TFZdarzenieB& source) {
            EXPECT_EQ(source.BImportuj, nullptr);
            EXPECT_FALSE(source.BInsert->isEnabled());
            EXPECT_FALSE(source.BDel->isEnabled());
            EXPECT_FALSE(source.BDrukuj->isEnabled());
            ASSERT_TRUE(source.DBGrid->LocateKey(single));
            source.DBGrid->SetMarkedKeys(marked);
            source.BSelect->click();
        });
    };
    chooseCompany(Current.Company);
    Ui->QueueAnswer(QStringLiteral("Musisz wybrać inną firmę niż aktualna!"), IDOK);
    list->BImportuj->click();

    chooseCompany(other);
    chooseEvents({}, 800);
    Ui->QueueAnswer(QStringLiteral("Takie Zdarzenie gospodarcze już istnieje w tej firmie!"), IDOK);
    list->BImportuj->click();

    chooseCompany(other);
    chooseEvents({QStringLiteral("800"), QStringLiteral("801"), QStringLiteral("802")}, 800);
    Ui->QueueAnswer(QStringLiteral("Zaznaczono (3) zdarzenia gospodarcze\nCzy dokonać importu?"), IDYES);
    Ui->QueueAnswer(
        QStringLiteral("Liczba zdarzeń zaimportowanych : 1\nReszta nie została zaimportowana, bo już "
                       "istnieją w tej firmie"),
        IDOK);
    list->BImportuj->click();
    EXPECT_EQ(
        Joined(Db(),
               QStringLiteral("select OPIS || ':' || STAWKA_VAT || ':' || RODZAJ_TRANSAKCJI_HANDLOWEJ || ':' "
                              "|| SYM_WALUTY from KP_ZDARZENIE_GOSPODARCZE where ID_FIRMY = %1 order by OPIS")
                   .arg(Current.Company)),
        QStringLiteral("Czynsz:23:GTU_01:EUR,Paliwo:23:GTU_01:EUR,Towar:23:GTU_01:EUR"));
    const QString imported = Joined(
        Db(),
        QStringLiteral("select ID from KP_ZDARZENIE_GOSPODARCZE where ID_FIRMY = %1 and OPIS = 'Paliwo'")
            .arg(Current.Company));
    EXPECT_EQ(list->DBGrid->MarkedKeys(), QStringList{imported});
    EXPECT_EQ(TFZdarzenieB::ImportCompany, other);
}

TEST_F(BusinessEventsTest, ShortcutsMoveBetweenDigitsAndLeaveOtherCompaniesAlone)
{
    const int other = MakeCompany(QStringLiteral("Druga")).Company;
    Event(900, Current.Company, QStringLiteral("A"), 14, QStringLiteral("23"), 16482);
    Event(901, Current.Company, QStringLiteral("B"), 14, QStringLiteral("23"), 16489);
    Event(902, other, QStringLiteral("C"), 14, QStringLiteral("23"), 16482);
    auto* list = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BOperacje00->isVisible());
    Ui->QueueForm<TFPrzypisanieZdarzen>([this](TFPrzypisanieZdarzen& dialog) {
        EXPECT_EQ(dialog.FPoleWskazania[1]->Id(), QStringLiteral("900"));
        EXPECT_EQ(dialog.FPoleWskazania[8]->Id(), QStringLiteral("901"));
        EXPECT_EQ(dialog.FPoleWskazania[0]->GetText(), QStringLiteral(" nie przypisano "));
        // Answered no, the event stays on its digit.
        Ui->QueueAnswer(
            QStringLiteral(" To zdarzenie gospodarcze  ma już przypisany skrót klawiaturowy.\nCzy usunąć "
                           "poprzedni skrót?"),
            IDNO);
        dialog.FPoleWskazania[4]->SetId(QStringLiteral("900"));
        EXPECT_EQ(dialog.FPoleWskazania[4]->Id(), QStringLiteral("0"));
        EXPECT_EQ(dialog.FPoleWskazania[1]->Id(), QStringLiteral("900"));
        Ui->QueueAnswer(
            QStringLiteral(" To zdarzenie gospodarcze  ma już przypisany skrót klawiaturowy.\nCzy usunąć "
                           "poprzedni skrót?"),
            IDYES);
        dialog.FPoleWskazania[4]->SetId(QStringLiteral("900"));
        EXPECT_EQ(dialog.FPoleWskazania[1]->Id(), QStringLiteral("0"));
        dialog.FPoleWskazania[8]->ClearId();
        dialog.BOK->click();
    });
    list->BOperacje00->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral(
                               "select ID || ':' || ID_SKROTU from KP_ZDARZENIE_GOSPODARCZE order by ID")),
              QStringLiteral("900:16485,901:0,902:16482"));

    // A change left unsaved is asked about on closing; yes saves it.
    Ui->QueueForm<TFPrzypisanieZdarzen>([this](TFPrzypisanieZdarzen& dialog) {
        EXPECT_EQ(dialog.FPoleWskazania[4]->Id(), QStringLiteral("900"));
        dialog.FPoleWskazania[0]->SetId(QStringLiteral("901"));
        Ui->QueueAnswer(
            QStringLiteral("Zmieniono przypisania zdarzeń gospodarczych do skrótów klawiaturowych.\nCzy "
                           "zapisać zmiany?"),
            IDYES);
        dialog.reject();
    });
    list->BOperacje00->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral(
                               "select ID || ':' || ID_SKROTU from KP_ZDARZENIE_GOSPODARCZE order by ID")),
              QStringLiteral("900:16485,901:16481,902:16482"));
}

TEST_F(BusinessEventsTest, TheBulkChangeSetsTheRateOrMovesEveryReferenceToCopies)
{
    Event(950, Current.Company, QStringLiteral("A"), 14, QStringLiteral("23"), 16481);
    Event(951, Current.Company, QStringLiteral("B"), 10, QStringLiteral("5"));
    Event(952, Current.Company, QStringLiteral("C"), 10, QStringLiteral("ZW"));
    auto* list = Open<TFZdarzenieToolsB>(QStringLiteral("mZmianyZdarzenGospodarczych"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BInsert->isVisible());
    Ui->QueueAnswer(
        QStringLiteral("Zaznacz zdarzenia gospodarcze, w których ma być zmieniona stawka podatku VAT"), IDOK);
    list->BZmianaStawekVAT->click();

    list->DBGrid->SetMarkedKeys({QStringLiteral("950"), QStringLiteral("951"), QStringLiteral("952")});
    Ui->QueueForm<TFZmianaVAT>([this](TFZmianaVAT& dialog) {
        Ui->QueueAnswer(QStringLiteral("Musisz wybrać stawkę VAT!"), IDOK);
        dialog.BOK->click();
        EXPECT_TRUE(dialog.isVisible());
        TStawkiVATPL::WybierzPoNazwie(dialog.LBStawkiVAT, QStringLiteral("8 %"));
        dialog.BOK->click();
    });
    list->BZmianaStawekVAT->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select STAWKA_VAT from KP_ZDARZENIE_GOSPODARCZE order by ID")),
              QStringLiteral("8,8,8"));

    // Copies: the contractor's default event and the booking defaults go to the copy.
    for (int contractor : {70001, 70002})
        Db().Exec(
            QStringLiteral(
                "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, KP_ID_ZDARZENIA) values (:id, "
                ":firma, :nazwa, 950)"),
            {{QStringLiteral("id"), contractor},
             {QStringLiteral("firma"), Current.Company},
             {QStringLiteral("nazwa"), QStringLiteral("Dostawca %1").arg(contractor)}});
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_ZUS = 950, ID_ZDARZENIA_REJESTR = 950, "
                             "BROL_ID_ZDARZENIA_FV = 950 where ID = :id"),
              {{QStringLiteral("id"), Current.Company}});
    list->DBGrid->SetMarkedKeys({QStringLiteral("950")});
    Ui->QueueForm<TFZmianaVAT>([](TFZmianaVAT& dialog) {
        EXPECT_FALSE(dialog.cbZmienWKontrahentach->isEnabled());
        dialog.cbUtworzKopie->setChecked(true);
        dialog.cbZmienWKontrahentach->setChecked(true);
        dialog.cbZmienParametryKsiegowania->setChecked(true);
        dialog.cbZmienParametryImportu->setChecked(true);
        dialog.cbUtworzKopie->setChecked(false);
        EXPECT_FALSE(dialog.cbZmienParametryImportu->isChecked());
        EXPECT_FALSE(dialog.cbZmienParametryImportu->isEnabled());
        dialog.cbUtworzKopie->setChecked(true);
        dialog.cbZmienWKontrahentach->setChecked(true);
        dialog.cbZmienParametryKsiegowania->setChecked(true);
        TStawkiVATPL::WybierzPoNazwie(dialog.LBStawkiVAT, QStringLiteral("23 %"));
        dialog.BOK->click();
    });
    list->BZmianaStawekVAT->click();
    const int copy = Db().Scalar(QStringLiteral("select max(ID) from KP_ZDARZENIE_GOSPODARCZE")).toInt();
    ASSERT_GT(copy, 952);
    EXPECT_EQ(
        Row(copy, QStringLiteral(
                      "OPIS || '|' || STAWKA_VAT || '|' || ID_SKROTU || '|' || RODZAJ_TRANSAKCJI_HANDLOWEJ "
                      "|| '|' || SYM_WALUTY || '|' || ID_FIRMY")),
        QStringLiteral("A|23|0|GTU_01|EUR|%1").arg(Current.Company));
    EXPECT_EQ(Row(950, QStringLiteral("STAWKA_VAT || '|' || ID_SKROTU")), QStringLiteral("8|16481"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select distinct KP_ID_ZDARZENIA from KONTRAHENT")),
              QString::number(copy));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_ZDARZENIA_ZUS || ':' || ID_ZDARZENIA_REJESTR || ':' || "
                                          "BROL_ID_ZDARZENIA_FV from KP_DANE_FIRMY where ID = %1")
                               .arg(Current.Company)),
              QStringLiteral("%1:%1:950").arg(copy));
}

// The rows a list shows, by id.
QList<int> ListedIds(TFBrowser& list)
{
    QList<int> keys = ListedKeys(list);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST_F(BusinessEventsTest, TheEventListsNarrowToAColumnACompanyOrARate)
{
    Event(960, Current.Company, QStringLiteral("Koszty"), 14, QStringLiteral("23"));
    Event(961, Current.Company, QStringLiteral("Towar"), 10, QStringLiteral("8"));
    Event(962, Current.Company, QStringLiteral("Sprzedaż"), 7, QStringLiteral("ZW"));
    // "23" is no part of "ZW" nor "8": a condition that matched a part would show more.
    Event(963, Current.Company, QStringLiteral("Stary"), 14, QStringLiteral("123"));

    auto* events = Open<TFZdarzenieB>(QStringLiteral("mZdarzeniaGospodarcze"));
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(events->TreePanel->isVisibleTo(events));
    EXPECT_EQ(ListedIds(*events), (QList<int>{960, 961, 962, 963}));
    ChooseAutoFilterValue(*events, QStringLiteral("Kolumna"), 10);
    EXPECT_EQ(ListedIds(*events), (QList<int>{961}));
    ChooseAutoFilterValue(*events, QStringLiteral("Kolumna"), 14);
    EXPECT_EQ(ListedIds(*events), (QList<int>{960, 963}));
    delete events;

    const TestCompany other = MakeCompany(QStringLiteral("Druga firma"));
    Event(970, other.Company, QStringLiteral("Koszty"), 14, QStringLiteral("23"));
    Event(971, other.Company, QStringLiteral("Zwolniona"), 7, QStringLiteral("ZW"));
    // A company that is no longer kept active is not offered.
    const TestCompany closed = MakeCompany(QStringLiteral("Zamknięta"));
    Db().Exec(QStringLiteral("update FIRMA set KP_Aktywna = 0 where ID_FIRMY = :id"),
              {{QStringLiteral("id"), closed.Company}});

    auto* all = Open<TFZdarzenieToolsB>(QStringLiteral("mZmianyZdarzenGospodarczych"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(ListedIds(*all), (QList<int>{960, 961, 962, 963, 970, 971}));

    ChooseAutoFilterValue(*all, QStringLiteral("Firmy"), other.Company);
    EXPECT_EQ(ListedIds(*all), (QList<int>{970, 971}));
    QTreeWidgetItem* companies = all->AllNode()->child(all->AllNode()->childCount() - 1);
    QStringList names;
    for (int i = 0; i < companies->childCount(); ++i)
        names << companies->child(i)->text(0);
    EXPECT_TRUE(names.contains(QStringLiteral("Druga firma"))) << names.join(u';').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Zamknięta"))) << names.join(u';').toStdString();

    struct RateCase
    {
        int rate;
        QList<int> ids;
    };
    for (const RateCase& c : {RateCase{2, {960, 970}}, RateCase{5, {961}}, RateCase{12, {962, 971}},
                              RateCase{13, {}}})
    {
        ChooseAutoFilterValue(*all, QStringLiteral("Stawki VAT"), c.rate);
        EXPECT_EQ(ListedIds(*all), c.ids) << "rate " << c.rate;
    }
    // The rates offered are the active ones in the table's order; "0E" is not active.
    QTreeWidgetItem* rates = all->AllNode()->child(all->AllNode()->childCount() - 1);
    QStringList rateNames;
    for (int i = 0; i < rates->childCount(); ++i)
        rateNames << rates->child(i)->text(0);
    EXPECT_EQ(rateNames.join(u';'), QStringLiteral("23 %;22 %;12 %;8 %;7 %;6.5%;6 %;5 %;4 %;3 %;0 %;ZW;NP;OO"));
}

} // namespace

namespace {

TEST_F(BusinessEventsTest, AnEventRateIsUsableAsTheCompanySetItForTheDocumentKind)
{
    // A rate the company switches on and off itself.
    QString name;
    int index = 0;
    for (const char* candidate : {"23", "8", "5", "0", "ZW", "NP", "22", "7", "3", "4"}) {
        const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoNazwie(QString::fromLatin1(candidate));
        if (rate && rate->UstawianaWFirmie) {
            name = rate->NazwaKrotka;
            index = rate->Indeks;
            Db().Exec(QStringLiteral("delete from KP_STAWKI_VAT_AKTYWNOSC where IDStawki = :s"),
                      {{QStringLiteral("s"), int(rate->Indeks)}});
            Db().Exec(QStringLiteral("insert into KP_STAWKI_VAT_AKTYWNOSC (ID, IDFirmy, IDStawki, Pierwotne, Korygujace) "
                                     "values (99001, :firma, :s, 1, 0)"),
                      {{QStringLiteral("firma"), Current.Company}, {QStringLiteral("s"), int(rate->Indeks)}});
            break;
        }
    }
    ASSERT_FALSE(name.isEmpty());
    // Another company where the rate is off for primary documents.
    const int other = MakeCompany(QStringLiteral("Druga")).Company;
    Db().Exec(QStringLiteral("delete from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :firma and IDStawki = :s"),
              {{QStringLiteral("firma"), other}, {QStringLiteral("s"), index}});
    Db().Exec(QStringLiteral("insert into KP_STAWKI_VAT_AKTYWNOSC (ID, IDFirmy, IDStawki, Pierwotne, Korygujace) "
                             "values (99002, :firma, :s, 0, 1)"),
              {{QStringLiteral("firma"), other}, {QStringLiteral("s"), index}});
    Event(960, Current.Company, QStringLiteral("Bez VAT"), 14, name);
    Db().Exec(QStringLiteral("update KP_ZDARZENIE_GOSPODARCZE set typ_VAT = 0 where ID = 960"));
    Event(961, Current.Company, QStringLiteral("Nieznana"), 14, QStringLiteral("XX"));
    Event(962, Current.Company, QStringLiteral("Pierwotny"), 14, name);
    Event(963, Current.Company, QStringLiteral("Korekta"), 14, name);
    Db().Exec(QStringLiteral("update KP_ZDARZENIE_GOSPODARCZE set KOREKTA = 1 where ID = 963"));
    struct Case
    {
        int event;
        int company;
        bool usable;
    };
    for (const Case& c : {Case{960, Current.Company, true}, Case{961, Current.Company, true}, Case{962, Current.Company, true},
                          Case{963, Current.Company, false}, Case{962, other, false}, Case{999, Current.Company, true}})
        EXPECT_EQ(CzyStawkaZdarzeniaAktywna(c.event, c.company), c.usable) << c.event << " " << c.company;

    // A read that fails is an error, not a yes.
    Db().Exec(QStringLiteral("alter table KP_STAWKI_VAT_AKTYWNOSC rename to KP_STAWKI_VAT_AKTYWNOSC_X"));
    EXPECT_ANY_THROW(CzyStawkaZdarzeniaAktywna(962, Current.Company));
}

} // namespace
