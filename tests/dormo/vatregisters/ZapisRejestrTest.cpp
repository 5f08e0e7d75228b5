// The VAT register entry form as a user reaches it: the main window's VAT menu, the register's
// list, "Dodaj" (Ins) or "Popraw" (F2). A new entry takes the shape of its register, a stored
// entry shows exactly as stored, a copy takes what a copy keeps, and the form follows the user's
// typing: VAT type, main line and VAT lines, margin, settlement kind, the primary document.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include <algorithm>

#include <gtest/gtest.h>

#include "database/procedures/Settlements.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/finance/ListaNotKorygujacych.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/KontrahentBPopup.h"
#include "support/ContractorChooser.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/RowFields.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/framework/XMLViewer.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/periods/Informacja.h"
#include "dormo/vatcodes/EdycjaRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatcodes/WyborRodzTransHandl.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/Walidator.h"
#include "support/LocalHttpServer.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "support/AutoFilter.h"
#include "support/ClassificationChoice.h"
#include "support/EntryBuilder.h"
#include "support/Keyboard.h"
#include "support/SignedInCompany.h"
#include "VatRegisterMenu.h"

namespace {

class ZapisRejestrTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterContractors();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        Month(2025, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        UserPreferences::NumerujRecznie = false;
        UserPreferences::DodanieKopiuje = true;
        UserPreferences::DodanieKopiujeDaty = false;
        UserPreferences::DodanieKopiujeNrDokSprzedazy = true;
        UserPreferences::DodanieKopiujeNrDokZakupu = false;
        TAktualnyUzytkownik::OperacjeBezposrednie = true;
        SignedInCompany::TearDown();
    }
    int Company() const { return Current.Company; }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    // The register's item of the main window's VAT menu, clicked; the list it opened.
    TFZapisRejestrB* Open(const QString& name)
    {
        Window->RebuildCompanyMenus();
        return OpenRegisterFromMenu(*Window, name);
    }
    // A purchase of 1 234,56 net at 23 % in the register, as the entry row writer stores it.
    EntryBuilder Entry(int id, const QString& registerName, int direction, int vatType, const QDate& issued)
    {
        return EntryBuilder::Main(id, Company(), issued)
            .InRegister(RegisterId(registerName), 7, issued)
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), 0)
            .Set(QStringLiteral("typ_vat"), vatType)
            .Set(QStringLiteral("Bez_VAT"), false)
            .Set(QStringLiteral("DATA_ODBIORU_FAKTURY"), issued)
            .Set(QStringLiteral("Kod_Stawki"), QStringLiteral("23"))
            .Set(QStringLiteral("Wartosc_Netto"), 1234.56)
            .Set(QStringLiteral("Wartosc_Vat"), 283.95)
            .Set(QStringLiteral("Wartosc_Netto_Wal"), 1234.56)
            .Set(QStringLiteral("Wartosc_Vat_Wal"), 283.95)
            .Set(QStringLiteral("N23"), 1234.56)
            .Set(QStringLiteral("V23"), 283.95)
            .Set(QStringLiteral("N23_WAL"), 1234.56)
            .Set(QStringLiteral("V23_WAL"), 283.95);
    }
    int Entries() { return Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(); }

    // "Dodaj" of the list; the step looks at the form while it is shown, then "Anuluj" (and
    // "Nie" to saving the changes the step made).
    bool Add(TFZapisRejestrB& list, const std::function<void(TFZapisRejestr&)>& look, bool changes = false)
    {
        if (changes)
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        bool shown = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            shown = true;
            look(form);
            form.BAnuluj->click();
        });
        list.BInsert->click();
        return shown;
    }
    bool Edit(TFZapisRejestrB& list, int id, const std::function<void(TFZapisRejestr&)>& look)
    {
        list.RefreshBrowser();
        EXPECT_TRUE(list.DBGrid->LocateKey(id)) << "entry " << id << " is not listed";
        bool shown = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            shown = true;
            look(form);
            form.BAnuluj->click();
        });
        list.BUpdate->click();
        return shown;
    }
    // "Dodaj" (or "Popraw" on the entry) of the list; the step fills the form, then "Zapisz"
    // or "Zapisz do bufora". True when the form closed.
    bool Save(TFZapisRejestrB& list, const std::function<void(TFZapisRejestr&)>& fill, bool toBuffer = false,
              int edited = 0)
    {
        bool closed = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            ActivateForKeys(&form);
            fill(form);
            (toBuffer ? form.btnDoBufora : form.BOK)->click();
            closed = !form.isVisible();
            if (!closed)
                form.BAnuluj->click();
        });
        if (edited != 0) {
            EXPECT_TRUE(list.DBGrid->LocateKey(edited)) << "entry " << edited << " is not listed";
            list.BUpdate->click();
        } else {
            list.BInsert->click();
        }
        return closed;
    }
    // A new entry at 23 %: the net typed into the main line, the document number, and the other
    // side's name and address typed by hand (no contractor of the list).
    static void Fill(TFZapisRejestr& form, const QString& number, const QString& net = QStringLiteral("1000"))
    {
        ChooseRate(form, QStringLiteral("23"));
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, net);
        form.ENumerDowodu->setText(number);
        form.FrKontrahent->ENazwa->setText(QStringLiteral("Jan Kowalski"));
        form.FrKontrahent->EAdres->setText(QStringLiteral("Polna 1, Kraków"));
    }
    // A contractor of the list: a domestic one or one from the EU.
    void Contractor(int id, bool eu, const QString& name = QString())
    {
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, MIEJSCOWOSC, "
                                 "ULICA_LOKAL, KONTRAHENTUE, SYM_KRAJU) values (:id, :f, :n, :n, :m, 'Długa 2', :eu, :k)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Company()},
                   {QStringLiteral("n"), !name.isEmpty() ? name
                                         : eu       ? QStringLiteral("Berliner GmbH")
                                                    : QStringLiteral("Hurtownia Wiślana")},
                   {QStringLiteral("m"), eu ? QStringLiteral("Berlin") : QStringLiteral("Toruń")},
                   {QStringLiteral("eu"), eu ? 1 : 0},
                   {QStringLiteral("k"), eu ? QStringLiteral("DE") : QStringLiteral("PL")}});
    }
    // A purchase deducted in the receipt's month, of the first kind of deduction offered.
    static void DetermineMonth(TFZapisRejestr& form)
    {
        if (form.COdliczenieVAT->currentIndex() < 0)
            form.COdliczenieVAT->setCurrentIndex(0);
        if (!form.CMiesiacOdliczeniaFr->cbOkreslony->isChecked())
            form.CMiesiacOdliczeniaFr->cbOkreslony->click();
    }
    QVariantMap Stored(const QString& number, const QStringList& columns)
    {
        auto rows = Db().Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                                   QStringLiteral(" from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                               {{QStringLiteral("nr"), number}});
        QVariantMap row;
        if (rows && !rows->AtEnd())
            for (int i = 0; i < columns.size(); ++i)
                row.insert(columns[i].toLower(), rows->Value(i));
        else
            ADD_FAILURE() << "no entry " << number.toStdString();
        return row;
    }
    int IdOf(const QString& number)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                           {{QStringLiteral("nr"), number}})
            .toInt();
    }
    // Category "Działy" (active) with "Handel", and the inactive "Dawne" with "Stary dział".
    void Categories()
    {
        Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values "
                                 "(9101, 'Działy', :f, 1), (9102, 'Dawne', :f, 0)"),
                  {{QStringLiteral("f"), Company()}});
        Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                 "values (9111, 0, 9101, 'Handel', 1), (9112, 0, 9102, 'Stary dział', 1)"));
    }
    QStringList Links(int entry)
    {
        QStringList ids;
        for (auto rows = Db().Query(QStringLiteral("select ID_KLASYFIKACJI from KP_Klasyfikacja_Zapisu where ID = :z "
                                                   "order by ID_KLASYFIKACJI"),
                                    {{QStringLiteral("z"), entry}});
             rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toString();
        return ids;
    }
    // "Wybierz" of the classifications tab in category "Działy": ticks "Handel".
    void ChooseHandel(TFZapisRejestr& form) { ChooseClassification(*Ui, form, 9101, 9111); }
    static bool TabShown(TFZapisRejestr& form, QWidget* page)
    {
        return form.Zakladki->isTabVisible(form.Zakladki->indexOf(page));
    }
    static void ChooseRate(TFZapisRejestr& form, const QString& name)
    {
        QComboBox* list = form.KwotaGlowna->StawkaVATComboBox;
        const int index = list->findText(name, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << name.toStdString() << " is not offered";
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
};

TEST_F(ZapisRejestrTest, InsOpensANewEntryShapedByItsRegister)
{
    struct Case
    {
        const char* name;
        int direction;
        bool saleDate;
        bool twoNumbers;
    };
    const Case cases[] = {
        {"Sprzedaż", 1, true, false},
        {"Zakupy", 2, false, false},
        {"WNT środków trwałych", 2, false, true},
        {"Odwrotne obciążenie", 2, false, true},
    };
    const QDate working(2025, 3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.name));
        ASSERT_NE(list, nullptr);
        for (const bool manual : {false, true}) {
            UserPreferences::NumerujRecznie = manual;
            ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego zapisu do Rejestru VAT"));
                EXPECT_EQ(form.LName->text(), QString::fromUtf8(c.name));
                EXPECT_EQ(form.GetDirection(), c.direction);
                for (const QDate& date : {form.GetDataWystawienia(), form.GetDataSprzedazy(), form.GetDataOtrzymania(),
                                          form.GetDataNaliczeniaVAT(),
                                          form.RozliczenieZLista->GetPaymentDate().Date()})
                    EXPECT_EQ(date, working);
                EXPECT_TRUE(form.RozliczenieZLista->GetNotSettled());
                EXPECT_EQ(form.EData_Sprzedazy->isHidden(), !c.saleDate);
                EXPECT_EQ(form.LNumer->text(),
                          c.twoNumbers ? QStringLiteral("Nr w rej należ.") : QStringLiteral("Nr w rejestrze"));
                EXPECT_EQ(form.ENumerWNalicz->isHidden(), !c.twoNumbers);
                EXPECT_EQ(form.ENumer->text(), QStringLiteral("0"));
                EXPECT_EQ(form.ENumer->isEnabled(), manual);
                EXPECT_EQ(form.ENumerWNalicz->isEnabled(), manual);
                EXPECT_GT(form.GetObjectID(), 0);
                EXPECT_EQ(form.Zakladki->count(), 7);
                EXPECT_EQ(form.Zakladki->tabText(0), QStringLiteral("&1) Podstawowe"));
                EXPECT_EQ(form.Zakladki->tabText(6), QStringLiteral("7) Dodatkowy opis"));
                EXPECT_FALSE(form.btnDoBufora->isHidden());
                EXPECT_TRUE(form.imBuforowana->isHidden());
                // A primary-documents register hides "Korekta do", unticked.
                EXPECT_TRUE(form.BKorekta->isHidden());
                EXPECT_FALSE(form.BKorekta->isChecked());
            }));
        }
        list->close();
    }
    EXPECT_EQ(Entries(), 0) << "opening and cancelling wrote an entry";

    // A user who may not post directly books into the buffer.
    TAktualnyUzytkownik::OperacjeBezposrednie = false;
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(Add(*sales, [](TFZapisRejestr& form) {
        EXPECT_FALSE(form.imBuforowana->isHidden());
        EXPECT_TRUE(form.btnDoBufora->isHidden());
    }));
}

TEST_F(ZapisRejestrTest, ASaleIsSavedWithItsRegisterNumberListedAndReopenedAsSaved)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Save(*list, [](TFZapisRejestr& form) { Fill(form, QStringLiteral("FV 1/2025")); }));
    const QStringList columns{QStringLiteral("ID_FIRMY"),         QStringLiteral("ID_REJESTRU_VAT"),
                              QStringLiteral("NR_ZAPISU_KSIEGI"), QStringLiteral("NR_ZAPISU_REJESTRU"),
                              QStringLiteral("NR_ZAPISU_REJESTRU_TP"), QStringLiteral("KIERUNEK"),
                              QStringLiteral("KOD_STAWKI"),       QStringLiteral("WARTOSC_NETTO"),
                              QStringLiteral("WARTOSC_VAT"),      QStringLiteral("n23"),
                              QStringLiteral("v23"),              QStringLiteral("n8"),
                              QStringLiteral("N23_WAL"),          QStringLiteral("KOLUMNA"),
                              QStringLiteral("KWOTA_ZAPISU"),     QStringLiteral("ID_KONTRAHENTA"),
                              QStringLiteral("Typ_Kontrahenta"),  QStringLiteral("KodOdliczeniaVAT"),
                              QStringLiteral("Wartosc"),          QStringLiteral("typ_vat"),
                              QStringLiteral("DATA_NALICZENIA_VAT"), QStringLiteral("Pozostalo")};
    QVariantMap row = Stored(QStringLiteral("FV 1/2025"), columns);
    EXPECT_EQ(row[QStringLiteral("id_firmy")].toInt(), Company());
    EXPECT_EQ(row[QStringLiteral("id_rejestru_vat")].toInt(), RegisterId(QStringLiteral("Sprzedaż")));
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 0);
    EXPECT_FALSE(row[QStringLiteral("nr_zapisu_ksiegi")].isNull());
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_rejestru")].toInt(), 1);
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_rejestru_tp")].toInt(), 0);
    EXPECT_EQ(row[QStringLiteral("kierunek")].toInt(), 1);
    EXPECT_EQ(row[QStringLiteral("kod_stawki")].toString().trimmed(), QStringLiteral("23"));
    EXPECT_DOUBLE_EQ(row[QStringLiteral("wartosc_netto")].toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("wartosc_vat")].toDouble(), 230.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("n23")].toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("v23")].toDouble(), 230.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("n23_wal")].toDouble(), 1000.00);
    EXPECT_TRUE(row[QStringLiteral("n8")].isNull()) << "a rate without an amount keeps NULL";
    EXPECT_EQ(row[QStringLiteral("kolumna")].toInt(), 0);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("kwota_zapisu")].toDouble(), 0.0);
    EXPECT_TRUE(row[QStringLiteral("id_kontrahenta")].isNull());
    EXPECT_EQ(row[QStringLiteral("typ_kontrahenta")].toString(), QStringLiteral("K"));
    EXPECT_EQ(row[QStringLiteral("kododliczeniavat")].toInt(), 0);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("wartosc")].toDouble(), 1230.00);
    EXPECT_EQ(row[QStringLiteral("typ_vat")].toInt(), 1);
    EXPECT_EQ(RowIsoDate(row[QStringLiteral("data_naliczenia_vat")]), QDate(2025, 3, 1));
    EXPECT_FALSE(row[QStringLiteral("pozostalo")].isNull()) << "the remaining amount was not computed";
    const int id = IdOf(QStringLiteral("FV 1/2025"));
    EXPECT_TRUE(list->DBGrid->LocateKey(id)) << "the list does not show the saved entry at once";

    // Reopened it shows what was saved; saved again with a new document number it keeps its
    // number and stays one row.
    ASSERT_TRUE(Save(
        *list,
        [&](TFZapisRejestr& form) {
            EXPECT_EQ(form.GetObjectID(), id);
            EXPECT_EQ(form.ENumer->text(), QStringLiteral("1"));
            EXPECT_EQ(form.GetVatRate(), QStringLiteral("23"));
            EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 1000.00);
            EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 230.00);
            EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1000.00);
            form.ENumerDowodu->setText(QStringLiteral("FV 1A/2025"));
        },
        false, id));
    row = Stored(QStringLiteral("FV 1A/2025"), columns);
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_rejestru")].toInt(), 1);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("n23")].toDouble(), 1000.00);
    EXPECT_EQ(Entries(), 1);
    // The next sale takes the next number.
    ASSERT_TRUE(Save(*list, [](TFZapisRejestr& form) { Fill(form, QStringLiteral("FV 2/2025"), QStringLiteral("50")); }));
    EXPECT_EQ(Stored(QStringLiteral("FV 2/2025"), {QStringLiteral("NR_ZAPISU_REJESTRU")})
                  .value(QStringLiteral("nr_zapisu_rejestru"))
                  .toInt(),
              2);
}

// Two clerks add entries at once: the sale of the one who opened "Dodaj" first and saves last is
// not refused for the other's entry saved meanwhile under a higher id.
TEST_F(ZapisRejestrTest, ASaleAnotherWorkstationOpenedLaterAndSavedFirstDoesNotStopThisOne)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    int mine = 0;
    int other = 0;
    ASSERT_TRUE(Save(*list, [&](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("FV 7/2025"));
        mine = form.GetObjectID();
        // The other workstation takes the next id from the counter on its own connection and
        // saves its entry first.
        auto taken = Db().ExecProc(QStringLiteral("kp_max"), {8});
        ASSERT_TRUE(taken && !taken->AtEnd());
        other = taken->Value(0).toInt() + 1;
        EntryBuilder::Main(other, Company(), QDate(2025, 3, 3)).Write(Db());
    }));
    EXPECT_GT(other, mine);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID in (:a, :b)"),
                          {{QStringLiteral("a"), mine}, {QStringLiteral("b"), other}})
                  .toInt(),
              2);
}

TEST_F(ZapisRejestrTest, RegisterNumbersFollowTheRegistersNumberingAndTheEntrysPeriod)
{
    struct Case
    {
        const char* what;
        const char* registerName;
        const char* setup; // run on the register before the save (":r" its id), or empty
        std::function<void(TFZapisRejestr&)> change;
        int number;
        int second;
    };
    const auto none = [](TFZapisRejestr&) {};
    const auto april = [](TFZapisRejestr& form) { form.SetDataNaliczeniaVAT(QDate(2025, 4, 2)); };
    // Without the VAT date or the month of deduction OK gives its notice first.
    const auto vatDateOff = [this](TFZapisRejestr& form) {
        ASSERT_TRUE(form.cbDataNaliczeniaVAT->isChecked());
        form.cbDataNaliczeniaVAT->click();
        Ui->QueueAnswer(QStringLiteral("Nie zaznaczono daty powstania obowiązku podatkowego"), TDCBF_OK_BUTTON);
    };
    const auto monthUndetermined = [this](TFZapisRejestr& form) {
        if (form.COdliczenieVAT->currentIndex() < 0)
            form.COdliczenieVAT->setCurrentIndex(0);
        if (form.CMiesiacOdliczeniaFr->cbOkreslony->isChecked())
            form.CMiesiacOdliczeniaFr->cbOkreslony->click();
        Ui->QueueAnswer(QStringLiteral("Nie zaznaczono miesiąca odliczenia podatku VAT"), TDCBF_OK_BUTTON);
    };
    const auto monthDetermined = [](TFZapisRejestr& form) { DetermineMonth(form); };
    const Case cases[] = {
        {"yearly from 120", "Sprzedaż", "update KP_REJESTR_VAT set TRYB_NUMERACJI = 2, NR_STARTOWY = 120 where ID = :r",
         none, 120, 0},
        {"yearly, the next", "Sprzedaż", "", none, 121, 0},
        {"monthly, March goes on", "Sprzedaż", "update KP_REJESTR_VAT set TRYB_NUMERACJI = 1 where ID = :r", none, 122,
         0},
        {"monthly, April starts at 1", "Sprzedaż", "", april, 1, 0},
        {"a sale without its VAT date", "Sprzedaż", "", vatDateOff, 0, 0},
        {"a purchase, month of deduction undetermined", "Zakupy", "", monthUndetermined, 0, 0},
        {"a purchase in its month", "Zakupy", "", monthDetermined, 1, 0},
        {"WNT: both numbers", "WNT środków trwałych", "", monthDetermined, 1, 1},
        {"reverse charge, month undetermined: neither number", "Odwrotne obciążenie", "", monthUndetermined, 0, 0},
        {"reverse charge in its month", "Odwrotne obciążenie", "", monthDetermined, 1, 1},
    };
    Contractor(501, true);
    int n = 0;
    QMap<QString, TFZapisRejestrB*> lists;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromUtf8(c.registerName);
        if (*c.setup)
            Db().Exec(QString::fromUtf8(c.setup), {{QStringLiteral("r"), RegisterId(name)}});
        if (!lists.contains(name))
            lists.insert(name, Open(name));
        TFZapisRejestrB* list = lists.value(name);
        ASSERT_NE(list, nullptr);
        const QString number = QStringLiteral("D %1").arg(++n);
        ASSERT_TRUE(Save(*list, [&](TFZapisRejestr& form) {
            Fill(form, number);
            // An intra-EU purchase needs a contractor from the EU.
            if (form.GetVatType() == 5)
                form.FrKontrahent->LoadParty(501);
            c.change(form);
        }));
        const QVariantMap row =
            Stored(number, {QStringLiteral("NR_ZAPISU_REJESTRU"), QStringLiteral("NR_ZAPISU_REJESTRU_TP")});
        EXPECT_EQ(row.value(QStringLiteral("nr_zapisu_rejestru")).toInt(), c.number);
        EXPECT_EQ(row.value(QStringLiteral("nr_zapisu_rejestru_tp")).toInt(), c.second);
    }

    // Editing keeps a number the user typed; a number typed into a new entry is not kept.
    UserPreferences::NumerujRecznie = true;
    TFZapisRejestrB* sales = lists.value(QStringLiteral("Sprzedaż"));
    sales->RefreshBrowser();
    ASSERT_TRUE(Save(
        *sales, [](TFZapisRejestr& form) { form.ENumer->setText(QStringLiteral("55")); }, false,
        IdOf(QStringLiteral("D 2"))));
    EXPECT_EQ(Stored(QStringLiteral("D 2"), {QStringLiteral("NR_ZAPISU_REJESTRU")}).value(QStringLiteral("nr_zapisu_rejestru")).toInt(),
              55);
    ASSERT_TRUE(Save(*sales, [](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("D 99"));
        form.ENumer->setText(QStringLiteral("77"));
    }));
    EXPECT_EQ(Stored(QStringLiteral("D 99"), {QStringLiteral("NR_ZAPISU_REJESTRU")}).value(QStringLiteral("nr_zapisu_rejestru")).toInt(),
              123);
}

TEST_F(ZapisRejestrTest, EachVatTypeWritesItsOwnAmountColumns)
{
    struct Case
    {
        const char* what;
        const char* registerName;
        int vatType;
        const char* present; // the per-rate column that holds the amount, or none
        double amount;
    };
    const Case cases[] = {
        {"domestic sale", "Sprzedaż", 1, "n23", 1000.00},
        {"intra-EU supply: the other amount at 0 % exp.", "Sprzedaż", 2, "n0e", 400.00},
        {"export", "Sprzedaż", 3, "n0e", 400.00},
        {"supply outside the country", "Sprzedaż", 8, "n0e", 400.00},
    };
    const QStringList rateColumns{QStringLiteral("n23"), QStringLiteral("v23"), QStringLiteral("n0"),
                                  QStringLiteral("n0e"), QStringLiteral("nzw"), QStringLiteral("n8")};
    Contractor(501, true);
    QMap<QString, TFZapisRejestrB*> lists;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromUtf8(c.registerName);
        if (!lists.contains(name))
            lists.insert(name, Open(name));
        ASSERT_NE(lists.value(name), nullptr);
        const QString number = QStringLiteral("T %1").arg(++n);
        ASSERT_TRUE(Save(*lists.value(name), [&](TFZapisRejestr& form) {
            Fill(form, number);
            if (c.vatType == 1)
                return;
            form.TypVAT->SetVatType(c.vatType);
            form.TypVATChange(form.TypVAT);
            // An intra-EU supply needs a contractor from the EU.
            if (c.vatType == 2)
                form.FrKontrahent->LoadParty(501);
            if (c.vatType == 2 || c.vatType == 3 || c.vatType == 8) {
                ASSERT_TRUE(form.KwotaGlowna->IsOtherGroup());
                form.KwotaGlowna->Inna->SetAmounts(400.00, 400.00);
            }
        }));
        const QVariantMap row = Stored(number, rateColumns);
        for (const QString& column : rateColumns) {
            const QVariant value = row.value(column);
            if (c.present && column == QLatin1String(c.present)) {
                EXPECT_DOUBLE_EQ(value.toDouble(), c.amount) << column.toStdString();
            } else if (!(c.vatType == 1 && column == QStringLiteral("v23"))) {
                EXPECT_TRUE(value.isNull()) << column.toStdString() << " holds " << value.toString().toStdString();
            }
        }
    }
}

// Shift+F10, shown beside "Zapisz do bufora", saves into the buffer as the button does, never into
// the register.
TEST_F(ZapisRejestrTest, ShiftF10SavesIntoTheBuffer)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    bool closed = false;
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        ActivateForKeys(&form);
        Fill(form, QStringLiteral("B 9"));
        EXPECT_EQ(form.lbDoBufora->text(), QStringLiteral("Shift+F10"));
        PressKey(&form, Qt::Key_F10, Qt::ShiftModifier);
        closed = !form.isVisible();
        if (!closed)
            form.BAnuluj->click();
    });
    list->BInsert->click();
    ASSERT_TRUE(closed) << "Shift+F10 left the form open";
    const QVariantMap row = Stored(QStringLiteral("B 9"), {QStringLiteral("ID_FIRMY"), QStringLiteral("NR_ZAPISU_REJESTRU")});
    EXPECT_EQ(row[QStringLiteral("id_firmy")].toInt(), -Company());
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_rejestru")].toInt(), 0);
}

TEST_F(ZapisRejestrTest, ZapiszDoBuforaTakesNoNumberAndASettledEntryIsPaidAtOnce)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Save(
        *list, [](TFZapisRejestr& form) { Fill(form, QStringLiteral("B 1")); }, true));
    QVariantMap row = Stored(QStringLiteral("B 1"), {QStringLiteral("ID_FIRMY"), QStringLiteral("NR_ZAPISU_KSIEGI"),
                                                    QStringLiteral("NR_ZAPISU_REJESTRU")});
    EXPECT_EQ(row[QStringLiteral("id_firmy")].toInt(), -Company());
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 0);
    EXPECT_FALSE(row[QStringLiteral("nr_zapisu_ksiegi")].isNull()) << "a buffered entry stores 0, not NULL";
    EXPECT_EQ(row[QStringLiteral("nr_zapisu_rejestru")].toInt(), 0);

    // Subject to settlement and due at once: settled by a document made for it. A document to be
    // settled names a contractor of the list.
    Contractor(502, false);
    ASSERT_TRUE(Save(*list, [](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("B 2"));
        form.FrKontrahent->LoadParty(502);
        form.RozliczenieZLista->SetNotSettled(false);
        form.RozliczenieZLista->SetDaysToPay(0);
    }));
    const int paid = IdOf(QStringLiteral("B 2"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"),
                          {{QStringLiteral("id"), paid}})
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("B 2"), {QStringLiteral("Pozostalo")}).value(QStringLiteral("pozostalo")).toDouble(),
                     0.0);
    // With days to pay it stays open for its whole gross.
    ASSERT_TRUE(Save(*list, [](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("B 3"));
        form.FrKontrahent->LoadParty(502);
        form.RozliczenieZLista->SetNotSettled(false);
        form.RozliczenieZLista->SetDaysToPay(14);
    }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"),
                          {{QStringLiteral("id"), IdOf(QStringLiteral("B 3"))}})
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("B 3"), {QStringLiteral("Pozostalo")}).value(QStringLiteral("pozostalo")).toDouble(),
                     1230.0);
}

TEST_F(ZapisRejestrTest, DeleteRefusesOrAsksInItsOrderAndRemovesTheEntryWithItsSettlement)
{
    const QDate march(2025, 3, 10);
    Entry(2001, QStringLiteral("Sprzedaż"), 1, 1, march).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("L 1")).Write(Db());
    Entry(2002, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 4, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("P 1"))
        .Write(Db());
    // 2003 is a position of 2002; 2004 is corrected by 2005 (an invoice to receipts).
    Entry(2003, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 4, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("P 1/1"))
        .Write(Db());
    Entry(2004, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 4, 11))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("R 1"))
        .Write(Db());
    Entry(2005, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 4, 12))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("R 1K"))
        .Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set IDDokumentuNadrzednego = 2002 where ID = 2003"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_FV_DO_PAR = 2004 where ID = 2005"));
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), Company()}});
    Month(2025, 4);
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    const auto remaining = [this] {
        QList<int> ids;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_ZAPIS order by ID")); rows && !rows->AtEnd();
             rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    };
    struct Case
    {
        const char* what;
        QStringList marked;
        std::function<void()> expect;
        QList<int> left;
    };
    const QList<int> all{2001, 2002, 2003, 2004, 2005};
    const Case cases[] = {
        {"one entry of a locked month refuses the whole selection, nothing asked",
         {QStringLiteral("2001"), QStringLiteral("2004")},
         [&] { Ui->ExpectMessage(QStringLiteral("Nie można usuwać zapisów z zablokowanych okresów.")); },
         all},
        {"a position of a multi-position entry",
         {QStringLiteral("2003")},
         [&] { Ui->ExpectMessage(QStringLiteral("posiadają dokument nadrzędny")); },
         all},
        {"the invoice to receipts a correction names: No stops",
         {QStringLiteral("2004")},
         [&] { Ui->QueueAnswer(QStringLiteral("są korektą faktur do paragonów"), IDNO); },
         all},
        {"the correcting invoice: Yes, then the delete's own question",
         {QStringLiteral("2005")},
         [&] {
             Ui->QueueAnswer(QStringLiteral("są skorygowaną fakturą do paragonów"), IDYES);
             Ui->QueueAnswer(QStringLiteral("potwierdzasz usunięcie"), IDYES);
         },
         {2001, 2002, 2003, 2004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->RefreshBrowser();
        list->DBGrid->SetMarkedKeys(c.marked);
        c.expect();
        list->BDel->click();
        EXPECT_EQ(remaining(), c.left);
    }

    // A plain delete removes the row with its settlement and its key/value pairs.
    Contractor(502, false);
    ASSERT_TRUE(Save(*list, [](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("U 1"));
        form.FrKontrahent->LoadParty(502);
        form.SetDataNaliczeniaVAT(QDate(2025, 4, 2));
        form.RozliczenieZLista->SetNotSettled(false);
        form.RozliczenieZLista->SetDaysToPay(0);
    }));
    const int id = IdOf(QStringLiteral("U 1"));
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_KLUCZ_WARTOSC (ID_KP_ZAPIS_KLUCZ_WARTOSC, ID_KP_ZAPIS, KLUCZ, WARTOSC) "
                             "values (1, :id, 'k', 'v')"),
              {{QStringLiteral("id"), id}});
    ASSERT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              1);
    list->RefreshBrowser();
    list->DBGrid->SetMarkedKeys({});
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
    for (const auto& [table, column] : {std::pair{"KP_ROZRACHUNEK", "ID_ZAPISU"},
                                        std::pair{"KP_ZAPIS_KLUCZ_WARTOSC", "ID_KP_ZAPIS"}})
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from %1 where %2 = :id")
                                  .arg(QLatin1String(table), QLatin1String(column)),
                              {{QStringLiteral("id"), id}})
                      .toInt(),
                  0)
            << table;
}

TEST_F(ZapisRejestrTest, MovesBetweenTheBufferAndTheRegisterKeepSaleNumbersUnique)
{
    // A posted sale "S 1"; in the buffer another "S 1", a sale "S 2" and a purchase "S 1".
    Entry(3001, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 3, 5)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("S 1")).Write(Db());
    Entry(3002, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 3, 6))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("S 1"))
        .Set(QStringLiteral("ID_FIRMY"), -Company())
        .Write(Db());
    Entry(3003, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 3, 7))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("S 2"))
        .Set(QStringLiteral("ID_FIRMY"), -Company())
        .Write(Db());
    Entry(3004, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 7))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("S 1"))
        .Set(QStringLiteral("ID_FIRMY"), -Company())
        .Write(Db());
    const auto owner = [this](int id) {
        return Db().Scalar(QStringLiteral("select ID_FIRMY from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}}).toInt();
    };
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_FALSE(sales->btOperacje->isHidden());
    sales->RefreshBrowser();
    sales->DBGrid->SetMarkedKeys({QStringLiteral("3002"), QStringLiteral("3003")});
    Ui->ExpectMessage(QStringLiteral("Dokumenty o numerach : \r\nS 1\nznajdują się już w rejestrze."));
    Ui->ExpectMessage(QStringLiteral("konieczna może być renumeracja zapisów"));
    sales->PrzeniesDoKsiegi->trigger();
    EXPECT_EQ(owner(3002), -Company()) << "a sale with a number already in the register stays in the buffer";
    EXPECT_EQ(owner(3003), Company());
    // A purchase's number is never checked.
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    purchases->RefreshBrowser();
    purchases->DBGrid->SetMarkedKeys({QStringLiteral("3004")});
    Ui->ExpectMessage(QStringLiteral("konieczna może być renumeracja zapisów"));
    purchases->PrzeniesDoKsiegi->trigger();
    EXPECT_EQ(owner(3004), Company());
    // Back to the buffer, all at once and unchecked.
    sales->RefreshBrowser();
    sales->DBGrid->SetMarkedKeys({QStringLiteral("3001"), QStringLiteral("3003")});
    Ui->ExpectMessage(QStringLiteral("konieczna może być renumeracja zapisów"));
    sales->PrzeniesDoBufora->trigger();
    EXPECT_EQ(owner(3001), -Company());
    EXPECT_EQ(owner(3003), -Company());
}

TEST_F(ZapisRejestrTest, PoprawShowsTheStoredEntryExactly)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, KontrahentUE) values (501, :f, "
                             "'Hurtownia', '5260250274', 1)"),
              {{QStringLiteral("f"), Company()}});
    Entry(1001, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 12/03"))
        .Set(QStringLiteral("DATA_ODBIORU_FAKTURY"), QDate(2025, 3, 12))
        .Set(QStringLiteral("DATA_NALICZENIA_VAT"), QDate(2025, 3, 12))
        .Set(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), QDate(2025, 4, 1))
        .Set(QStringLiteral("ID_Kontrahenta"), 501)
        .Set(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"))
        .Set(QStringLiteral("Kontrahent_Nazwa"), QStringLiteral("Hurtownia"))
        .Set(QStringLiteral("Kontrahent_Nip"), QStringLiteral("5260250274"))
        .Set(QStringLiteral("Nie_Rozliczaj"), 0)
        .Set(QStringLiteral("DATA_PLATNOSCI"), QDate(2025, 3, 24))
        .Set(QStringLiteral("MPP_Rodzaj"), 1)
        .Set(QStringLiteral("MPP_KwotaVAT"), 283.95)
        .Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("TP"))
        .Set(QStringLiteral("RodzajKwotyRozrach"), 1)
        .Set(QStringLiteral("WARTOSC"), 1518.51)
        .Set(QStringLiteral("WARTOSC_WAL"), 1518.51)
        .Set(QStringLiteral("UwagiVAT"), QStringLiteral("uwaga do VAT"))
        .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
        .Write(Db());
    // The same in euro: foreign amounts, rates and their dates.
    Entry(1002, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 10))
        .Set(QStringLiteral("MP"), 1)
        .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR"))
        .Set(QStringLiteral("KURS_VAT"), 4.3012)
        .Set(QStringLiteral("PRZELICZNIK_KURSU_VAT"), 1)
        .Set(QStringLiteral("DATA_KURSU_VAT"), QDate(2025, 3, 7))
        .Set(QStringLiteral("KURS_PD"), 4.2987)
        .Set(QStringLiteral("PRZELICZNIK_KURSU_PD"), 1)
        .Set(QStringLiteral("DATA_KURSU_PD"), QDate(2025, 3, 7))
        .Set(QStringLiteral("Wartosc_Netto"), 430.12)
        .Set(QStringLiteral("Wartosc_Vat"), 98.93)
        .Set(QStringLiteral("Wartosc_Netto_Wal"), 100.00)
        .Set(QStringLiteral("Wartosc_Vat_Wal"), 23.00)
        .Set(QStringLiteral("N23"), 430.12)
        .Set(QStringLiteral("V23"), 98.93)
        .Set(QStringLiteral("N23_WAL"), 100.00)
        .Set(QStringLiteral("V23_WAL"), 23.00)
        .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 1001, [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja zapisu w Rejestrze VAT"));
        EXPECT_EQ(form.GetObjectID(), 1001);
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("7"));
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("FZ 12/03"));
        EXPECT_EQ(form.GetDataWystawienia(), QDate(2025, 3, 10));
        EXPECT_EQ(form.GetDataOtrzymania(), QDate(2025, 3, 12));
        EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2025, 3, 12));
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(form.GetVatRate(), QStringLiteral("23"));
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 1234.56);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 283.95);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1234.56);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetVATWWalucieBazowej(), 283.95);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka8->GetNettoWWalucieBazowej(), 0.0);
        EXPECT_EQ(form.FrKontrahent->PartyId, 501);
        EXPECT_TRUE(form.FrKontrahent->EuContractor);
        EXPECT_FALSE(form.RozliczenieZLista->GetNotSettled());
        EXPECT_EQ(form.RozliczenieZLista->GetPaymentDate().Date(), QDate(2025, 3, 24));
        EXPECT_EQ(form.MPP->GetKind(), TWyborMPP::Obowiazkowy);
        EXPECT_DOUBLE_EQ(form.MPP->GetVatAmount(), 283.95);
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("TP"));
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Brutto);
        EXPECT_DOUBLE_EQ(form.KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej(), 1518.51);
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("uwaga do VAT"));
        EXPECT_FALSE(form.EData_Sprzedazy->isVisibleTo(&form));
        EXPECT_EQ(form.FBack.PartyId, 501);
        EXPECT_EQ(form.FBack.DeductionMonth, QDate(2025, 4, 1));
        EXPECT_EQ(form.CMiesiacOdliczeniaFr->GetDate().Date(), QDate(2025, 4, 1));
        EXPECT_EQ(PobierzKodOdliczeniaVAT(form.COdliczenieVAT), 1);
        EXPECT_DOUBLE_EQ(form.FBack.NetValue, 1234.56);
        // An edited entry's payment terms and key/value pairs save at once: their add is on.
        EXPECT_TRUE(form.TabListaKluczWartosc->isEnabled());
    }));
    ASSERT_TRUE(Edit(*list, 1002, [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.KursyWalut->GetCurrency(), QStringLiteral("EUR"));
        EXPECT_TRUE(form.CMP->isChecked());
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursVAT->GetRate(), 4.3012);
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursPIT->GetRate(), 4.2987);
        EXPECT_EQ(form.KursyWalut->KursVAT->GetRateDate().date(), QDate(2025, 3, 7));
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieObcej(), 100.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 430.12);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 98.93);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieObcej(), 100.00);
    }));
    EXPECT_EQ(Entries(), 2);
}

// An entry over several rates opens with its rate lines, and a date the user types then (the rates
// offered are filtered for it) leaves them.
TEST_F(ZapisRejestrTest, AnEntryOverSeveralRatesOpensWithItsRateLinesWhateverDateIsTyped)
{
    Entry(1003, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 10))
        .Set(QStringLiteral("Kod_Stawki"), QStringLiteral("*"))
        .Set(QStringLiteral("Wartosc_Netto"), 1500.00)
        .Set(QStringLiteral("Wartosc_Vat"), 270.00)
        .Set(QStringLiteral("Wartosc_Netto_Wal"), 1500.00)
        .Set(QStringLiteral("Wartosc_Vat_Wal"), 270.00)
        .Set(QStringLiteral("N23"), 1000.00)
        .Set(QStringLiteral("V23"), 230.00)
        .Set(QStringLiteral("N23_WAL"), 1000.00)
        .Set(QStringLiteral("V23_WAL"), 230.00)
        .Set(QStringLiteral("N8"), 500.00)
        .Set(QStringLiteral("V8"), 40.00)
        .Set(QStringLiteral("N8_WAL"), 500.00)
        .Set(QStringLiteral("V8_WAL"), 40.00)
        .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    ASSERT_TRUE(Edit(*list, 1003, [&](TFZapisRejestr& form) {
        for (const char* step : {"opened", "issue date typed"}) {
            EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1000.00) << step;
            EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetVATWWalucieBazowej(), 230.00) << step;
            EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka8->GetNettoWWalucieBazowej(), 500.00) << step;
            EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka8->GetVATWWalucieBazowej(), 40.00) << step;
            form.EDataWystawienia->setDate(QDate(2025, 3, 7));
        }
    }));
}

TEST_F(ZapisRejestrTest, EachRateCodeLoadsIntoItsOwnAmount)
{
    struct Case
    {
        const char* code;
        int type;
        const char* register_;
        int direction;
    };
    const Case cases[] = {{"0E", 2, "Sprzedaż", 1}, {"", 0, "Sprzedaż", 1}, {"*", 4, "Zakupy", 2}};
    int id = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ++id;
        EntryBuilder e = Entry(id, QString::fromUtf8(c.register_), c.direction, c.type, QDate(2025, 3, 10))
                             .Set(QStringLiteral("Kod_Stawki"), QString::fromLatin1(c.code))
                             .Set(QStringLiteral("Wartosc_Netto"), 500.25)
                             .Set(QStringLiteral("Wartosc_Netto_Wal"), 500.25);
        if (QByteArray(c.code) == "*")
            e.Set(QStringLiteral("N8"), 100.00).Set(QStringLiteral("V8"), 8.00).Set(QStringLiteral("N8_WAL"), 100.00)
                .Set(QStringLiteral("V8_WAL"), 8.00);
        else
            e.Set(QStringLiteral("N23"), QVariant()).Set(QStringLiteral("V23"), QVariant())
                .Set(QStringLiteral("N23_WAL"), QVariant()).Set(QStringLiteral("V23_WAL"), QVariant());
        e.Write(Db());
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.register_));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Edit(*list, id, [&](TFZapisRejestr& form) {
            const QByteArray code(c.code);
            if (code == "0E") {
                EXPECT_TRUE(form.KwotaGlowna->IsOtherGroup());
                EXPECT_DOUBLE_EQ(form.KwotaGlowna->Inna->GetKwotaWWalucieBazowej(), 500.25);
                EXPECT_FALSE(TabShown(form, form.TabVAT));
            } else if (code.isEmpty()) {
                EXPECT_TRUE(form.KwotaGlowna->IsWithoutVatGroup());
                EXPECT_DOUBLE_EQ(form.KwotaGlowna->BezVAT->GetKwotaWWalucieBazowej(), 500.25);
                EXPECT_FALSE(TabShown(form, form.TabVAT)) << "type 0 without OSS has no VAT tab";
            } else {
                // Several rates: the lines hold the amounts, the main line follows their sum.
                EXPECT_TRUE(form.KwotaGlowna->IsVatGroup());
                EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1234.56);
                EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka8->GetNettoWWalucieBazowej(), 100.00);
                EXPECT_DOUBLE_EQ(form.LinieVAT->Suma->GetNettoWWalucieBazowej(), 1334.56);
            }
        }));
        list->close();
    }
}

TEST_F(ZapisRejestrTest, TheVatDateBoxAndTheCorrectionBoxFollowTheDateAndTheRegister)
{
    // A NULL VAT date: in 2015 the issue date, unticked; before 2014 the box is hidden and ticked.
    Entry(3001, QStringLiteral("Sprzedaż"), 1, 1, QDate(2015, 6, 10)).Set(QStringLiteral("DATA_NALICZENIA_VAT"), QVariant())
        .Write(Db());
    Entry(3002, QStringLiteral("Sprzedaż"), 1, 1, QDate(2013, 6, 10)).Set(QStringLiteral("DATA_NALICZENIA_VAT"), QVariant())
        .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 3001, [](TFZapisRejestr& form) {
        EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2015, 6, 10));
        EXPECT_FALSE(form.cbDataNaliczeniaVAT->isChecked());
        EXPECT_FALSE(form.cbDataNaliczeniaVAT->isHidden());
    }));
    ASSERT_TRUE(Edit(*list, 3002, [](TFZapisRejestr& form) {
        EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2013, 6, 10));
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isChecked());
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isHidden());
    }));
    list->close();

    // The register's kind of documents: 2 corrective only, 1 primary only, 3 both.
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU) values (:f, 'Sprzedaż wszystkie', 1, 3, 1)"),
              {{QStringLiteral("f"), Company()}});
    struct Case
    {
        const char* name;
        bool shown;
        bool ticked;
    };
    for (const Case& c : {Case{"Sprzedaż - korekty", false, true}, Case{"Sprzedaż", false, false},
                          Case{"Sprzedaż wszystkie", true, false}}) {
        SCOPED_TRACE(c.name);
        TFZapisRejestrB* registerList = Open(QString::fromUtf8(c.name));
        ASSERT_NE(registerList, nullptr);
        UserPreferences::DodanieKopiuje = false;
        ASSERT_TRUE(Add(*registerList, [&](TFZapisRejestr& form) {
            EXPECT_EQ(!form.BKorekta->isHidden(), c.shown);
            EXPECT_EQ(form.BKorekta->isChecked(), c.ticked);
            EXPECT_EQ(form.ENumerPierwotnego->isHidden(), !c.shown && !c.ticked);
        }));
        registerList->close();
    }
}

TEST_F(ZapisRejestrTest, ACopyKeepsItsRateAndClassificationsButNotItsNumbersLinksOrAmounts)
{
    Entry(4001, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 2, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 1"))
        .Set(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), 3)
        .Set(QStringLiteral("IDVAT150"), 4001)
        .Set(QStringLiteral("MPP_Rodzaj"), 1)
        .Write(Db());
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (4001, 77)"));
    struct Case
    {
        bool dates;
        bool number;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.dates);
        UserPreferences::DodanieKopiuje = true;
        UserPreferences::DodanieKopiujeDaty = c.dates;
        UserPreferences::DodanieKopiujeNrDokZakupu = c.number;
        TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
        ASSERT_NE(list, nullptr);
        list->RefreshBrowser();
        ASSERT_TRUE(list->DBGrid->LocateKey(4001));
        int newId = 0;
        ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
            newId = form.GetObjectID();
            EXPECT_NE(newId, 4001);
            EXPECT_EQ(form.GetDataWystawienia(), c.dates ? QDate(2025, 2, 10) : QDate(2025, 3, 1));
            EXPECT_EQ(form.ENumerDowodu->text(), c.number ? QStringLiteral("FZ 1") : QString());
            EXPECT_EQ(form.ENumer->text(), QStringLiteral("0"));
            EXPECT_EQ(form.ENumerWNalicz->text(), QStringLiteral("0"));
            EXPECT_EQ(form.FIDVAT150, 0);
            EXPECT_EQ(form.MPP->GetKind(), TWyborMPP::Brak);
            EXPECT_EQ(form.GetVatRate(), QStringLiteral("23"));
            EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 0.0);
            // The classifications follow the copy once its row is written.
            EXPECT_EQ(form.FSourceId, 4001);
        }));
        EXPECT_EQ(Entries(), 1) << "a cancelled copy leaves no row";
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_Klasyfikacja_Zapisu where ID = :id"),
                              {{QStringLiteral("id"), newId}})
                      .toInt(),
                  0)
            << "a cancelled copy leaves no classification";
        list->close();
    }
}

TEST_F(ZapisRejestrTest, ASavedCopyTakesTheSourcesMarkersAndActiveClassifications)
{
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values "
                             "(9101, 'Działy', :f, 1), (9102, 'Dawne', :f, 0)"),
              {{QStringLiteral("f"), Company()}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                             "values (9111, 0, 9101, 'Handel', 1), (9112, 0, 9102, 'Stary dział', 1)"));
    Entry(4101, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 3)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 7")).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (4101, 9111), "
                             "(4101, 9112), (4101, -9101)"));
    UserPreferences::DodanieKopiuje = true;
    Contractor(503, false);
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    list->RefreshBrowser();
    ASSERT_TRUE(list->DBGrid->LocateKey(4101));
    ASSERT_TRUE(Save(*list, [](TFZapisRejestr& form) {
        ASSERT_EQ(form.FSourceId, 4101);
        Fill(form, QStringLiteral("FZ 8"));
        DetermineMonth(form);
        // The copy is to be settled, so it names a contractor of the list.
        form.FrKontrahent->LoadParty(503);
    }));
    QStringList links;
    for (auto rows = Db().Query(QStringLiteral("select ID_KLASYFIKACJI from KP_Klasyfikacja_Zapisu where ID = :z order "
                                               "by ID_KLASYFIKACJI"),
                                {{QStringLiteral("z"), IdOf(QStringLiteral("FZ 8"))}});
         rows && !rows->AtEnd(); rows->Next())
        links << rows->Value(0).toString();
    EXPECT_EQ(links, (QStringList{QStringLiteral("-9101"), QStringLiteral("9111")}));
}

TEST_F(ZapisRejestrTest, TheMainLineAndTheVatLinesHoldTheSameAmounts)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
        ActivateForKeys(&form);
        ASSERT_EQ(form.GetVatType(), 1);
        ChooseRate(form, QStringLiteral("23"));
        ASSERT_EQ(form.GetVatRate(), QStringLiteral("23"));
        ASSERT_TRUE(form.KwotaGlowna->VAT->isEnabled());
        ASSERT_TRUE(form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit->isEnabled());
        ASSERT_TRUE(form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit->isVisibleTo(&form));
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("100"));
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 100.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 23.00);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 100.00);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetVATWWalucieBazowej(), 23.00);
        for (TLiniaVATPelna* other : {form.LinieVAT->Stawka8, form.LinieVAT->Stawka5})
            EXPECT_DOUBLE_EQ(other->GetNettoWWalucieBazowej(), 0.0);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Suma->GetBruttoWWalucieBazowej(), 123.00);
        // A sale settles its gross amount.
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Brutto);
        EXPECT_DOUBLE_EQ(form.KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej(), 123.00);

        // Typing in a line of the VAT tab recomputes the main line from the sum.
        form.Zakladki->setCurrentWidget(form.TabVAT);
        TypeNumber(&form, form.LinieVAT->Stawka8->NettoWWalucieBazowejEdit, QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(form.LinieVAT->Suma->GetNettoWWalucieBazowej(), 150.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 150.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 27.00);
    }, true));
}

TEST_F(ZapisRejestrTest, TheVatTypeShapesTheFormAndTheSettlementKind)
{
    UserPreferences::DodanieKopiuje = false;
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_TRUE(Add(*purchases, [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Brutto);
        EXPECT_TRUE(form.EDataNaliczeniaVAT->isHidden()) << "a domestic purchase has no VAT date";
        EXPECT_FALSE(form.EDataOtrzymania->isHidden());
        EXPECT_TRUE(form.CMP->isEnabled());
    }));
    purchases->close();
    // Reverse charge settles the net amount, an import of goods the gross; a kind the user chose stays.
    TFZapisRejestrB* reverse = Open(QStringLiteral("Odwrotne obciążenie"));
    ASSERT_NE(reverse, nullptr);
    ASSERT_TRUE(Add(*reverse, [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.GetVatType(), 5);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Netto);
        EXPECT_FALSE(form.EDataNaliczeniaVAT->isHidden());
        form.TypVAT->SetVatType(9);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Brutto);
        form.TypVAT->SetVatType(5);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Netto);
        form.KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Inna);
        form.TypVAT->SetVatType(9);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Inna);
    }, true));
    reverse->close();

    // Type 0 without OSS: no amount group but the amount without VAT, no VAT tab.
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(Add(*sales, [&](TFZapisRejestr& form) {
        EXPECT_TRUE(TabShown(form, form.TabVAT));
        form.TypVAT->SetVatType(0);
        EXPECT_FALSE(TabShown(form, form.TabVAT));
        EXPECT_FALSE(form.KwotaGlowna->IsVatGroup());
        form.TypVAT->SetVatType(2);
        EXPECT_TRUE(form.KwotaGlowna->IsOtherGroup());
        EXPECT_FALSE(TabShown(form, form.TabVAT));
    }, true));
    sales->close();

    // A small taxpayer's domestic sale: "Faktura MP" ticked and locked, no VAT date.
    ASSERT_GT(Db().Exec(QStringLiteral("update HistoriaMP set mp = 1 where id_firmy = :f"), {{QStringLiteral("f"), Company()}}),
              0);
    sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(Add(*sales, [&](TFZapisRejestr& form) {
        form.TypVAT->SetVatType(1);
        EXPECT_TRUE(form.CMP->isChecked());
        EXPECT_FALSE(form.CMP->isEnabled());
        EXPECT_TRUE(form.EDataNaliczeniaVAT->isHidden());
    }));
}

TEST_F(ZapisRejestrTest, AMarginSaleSplitsTheMarginAtTheChosenRate)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU, MARZA) values (:f, 'Marża', 1, 3, 1, 1)"),
              {{QStringLiteral("f"), Company()}});
    TFZapisRejestrB* list = Open(QStringLiteral("Marża"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
        EXPECT_TRUE(form.VATMarza->IsActive());
        EXPECT_FALSE(form.VATMarza->IsActiveEnabled());
        EXPECT_EQ(form.GetVatType(), 1);
        ChooseRate(form, QStringLiteral("23"));
        form.VATMarza->Sprzedaz->SetAmounts(123.00, 123.00);
        form.VATMarzaChange(form.VATMarza);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 100.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 23.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetBruttoWWalucieBazowej(), 123.00);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetBruttoWWalucieBazowej(), 123.00);
        // No rate: the whole margin is gross and VAT.
        form.KwotaGlowna->SetVatRate(nullptr);
        form.ApplyMarginToMainLine();
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 0.0);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 123.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetBruttoWWalucieBazowej(), 123.00);
    }, true));
}

TEST_F(ZapisRejestrTest, ThePrimaryDocumentIsFoundByItsBoundNumber)
{
    const int kontrahent = 502;
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP) values (502, :f, 'Dostawca', "
                             "'1234563218')"),
              {{QStringLiteral("f"), Company()}});
    for (const int id : {5001, 5002})
        Entry(id, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 1, 10))
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 2"))
            .Write(Db());
    Entry(5003, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 1, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 1' or '1'='1"))
        .Write(Db());
    Entry(5004, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 1, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 9"))
        .Set(QStringLiteral("ID_Kontrahenta"), kontrahent)
        .Write(Db());
    UserPreferences::DodanieKopiuje = false;
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż - korekty"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
        ASSERT_TRUE(form.BKorekta->isChecked());
        struct Case
        {
            const char* number;
            int found;
        };
        for (const Case& c : {Case{"FV 2", -2}, Case{"FV 3", -1}, Case{"FV 1' or '1'='1", 5003}}) {
            form.ENumerPierwotnego->setText(QString::fromUtf8(c.number));
            EXPECT_EQ(form.FindOriginalDocument(), c.found) << c.number;
        }
        form.BKorekta->setChecked(false);
        EXPECT_EQ(form.FindOriginalDocument(), 0);
        form.BKorekta->setChecked(true);
        form.ENumerPierwotnego->clear();
        EXPECT_EQ(form.FindOriginalDocument(), 0);
    }, true));
    list->close();
    // A purchase is found by the contractor and the receipt date; a failed read is shown.
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy - korekty"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_TRUE(Add(*purchases, [&](TFZapisRejestr& form) {
        form.FrKontrahent->LoadParty(kontrahent);
        form.ENumerPierwotnego->setText(QStringLiteral("FZ 9"));
        EXPECT_EQ(form.FindOriginalDocument(), 5004);
        // The form's edit transaction holds the change of the table; "Anuluj" rolls it back.
        Db().Exec(QStringLiteral("alter table KP_ZAPIS rename column NR_DOKUMENTU to NR_DOKUMENTU_X"));
        EXPECT_ANY_THROW(form.FindOriginalDocument()) << "a failed read reads as no document";
    }));
}

TEST_F(ZapisRejestrTest, APositionOfALedgerEntryTakesTheParentsValuesAndKeepsThem)
{
    UserPreferences::DodanieKopiuje = false;
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    // What the ledger entry form files before it adds a position of an entry of several VAT positions.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"OperacjaZPoziomuKsiegi", 1},
             {"TypVAT", 10},
             {"NumerDowoduKsiegowego", QStringLiteral("KP 5/03")},
             {"DataWystawieniaDoPodrzednych", QDate(2025, 3, 5)},
             {"DataOtrzymaniaDoPodrzednych", QDate(2025, 3, 6)},
             {"DataSprzedazyDoPodrzednych", QDate(2025, 3, 5)},
             {"WyborRodzTransHandlKody", QStringLiteral("TP")},
             {"MPPDostepne", true},
             {"MPPRodzaj", 2}})
        ListaParametrow.AddParametr(QString::fromLatin1(name), value);
    ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.GetVatType(), 4) << "a purchase position of a parent with several positions";
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("KP 5/03"));
        EXPECT_EQ(form.GetDataWystawienia(), QDate(2025, 3, 5));
        EXPECT_EQ(form.GetDataOtrzymania(), QDate(2025, 3, 6));
        EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2025, 3, 6)) << "a purchase's VAT date is its receipt date";
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("TP"));
        EXPECT_EQ(form.MPP->GetKind(), TWyborMPP::Dobrowolny);
        for (QWidget* fixed : std::initializer_list<QWidget*>{form.ENumerDowodu, form.EDataWystawienia,
                                                             form.EDataOtrzymania, form.CMP, form.BKorekta,
                                                             form.UstalRodzTransHandl, form.GrupaMPP})
            EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
        EXPECT_FALSE(form.BPobierzZNadrzednego->isHidden());
    }));
}

TEST_F(ZapisRejestrTest, ACorrectiveNoteAfterJanuary2026IsOnlyOfferedAfterAWarning)
{
    Month(2026, 2);
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisRejestr& form) {
        // "Nie" leaves the form as it was; "Tak" goes on to the notes of a purchase.
        const auto closeNotes = [](TFListaNotKorygujacych& notes) {
            EXPECT_EQ(notes.Direction(), 2);
            notes.BAnuluj->click();
        };
        Ui->QueueAnswer(QStringLiteral("Noty korygującej nie można wystawiać"), TDCBF_NO_BUTTON);
        form.BNotaKorygujaca->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("Noty korygującej nie można wystawiać"), TDCBF_YES_BUTTON);
        Ui->QueueForm<TFListaNotKorygujacych>(closeNotes);
        form.BNotaKorygujaca->click();
        // January's documents take a note without a question.
        form.SetDataWystawienia(QDate(2026, 1, 31));
        Ui->QueueForm<TFListaNotKorygujacych>(closeNotes);
        form.BNotaKorygujaca->click();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    }));
}

TEST_F(ZapisRejestrTest, AStoredEntryOpensTheNotesOfItsRegistersDirection)
{
    Entry(6101, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 3, 10)).Write(Db());
    Entry(6102, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 10)).Write(Db());
    struct Case
    {
        const char* registerName;
        int id;
        int direction;
    };
    for (const Case& c : {Case{"Sprzedaż", 6101, 1}, Case{"Zakupy", 6102, 2}}) {
        SCOPED_TRACE(c.registerName);
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.registerName));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Edit(*list, c.id, [&](TFZapisRejestr& form) {
            EXPECT_FALSE(form.BNotaKorygujaca->isHidden()) << "a saved entry offers its notes";
            bool listed = false;
            Ui->QueueForm<TFListaNotKorygujacych>([&](TFListaNotKorygujacych& notes) {
                listed = true;
                EXPECT_EQ(notes.EntryId(), c.id);
                EXPECT_EQ(notes.Direction(), c.direction);
                notes.BAnuluj->click();
            });
            form.BNotaKorygujaca->click();
            EXPECT_TRUE(listed);
        }));
    }
}

TEST_F(ZapisRejestrTest, AStoredValueAFrameRefusesStopsTheLoading)
{
    Entry(6001, QStringLiteral("Zakupy"), 2, 12, QDate(2025, 3, 10)).Write(Db());
    Entry(6002, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 10))
        .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("XYZ"))
        .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    struct Case
    {
        int id;
        const char* message;
    };
    for (const Case& c : {Case{6001, "Zła wartość 12 typu VAT!"}, Case{6002, "Brak waluty XYZ w kartotece walut!"}}) {
        SCOPED_TRACE(c.id);
        Ui->ExpectMessage(QString::fromUtf8(c.message));
        list->RefreshBrowser();
        ASSERT_TRUE(list->DBGrid->LocateKey(c.id));
        // No form step is queued: a form shown would wait for the user and fail the test.
        list->BUpdate->click();
    }
    EXPECT_EQ(Entries(), 2);
}

TEST_F(ZapisRejestrTest, AUserWithoutDirectOperationsSeesAPostedEntryWithoutOk)
{
    Entry(7001, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 10)).Write(Db());
    TAktualnyUzytkownik::OperacjeBezposrednie = false;
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 7001, [](TFZapisRejestr& form) {
        EXPECT_FALSE(form.BOK->isEnabled());
        EXPECT_TRUE(form.imBuforowana->isHidden()) << "the entry stands outside the buffer";
    }));
}

// A position of an entry of several VAT positions is edited only through its parent: "Popraw"
// says so and opens the parent's ledger form on its positions, the position chosen.
TEST_F(ZapisRejestrTest, PoprawOnAPositionOpensItsParentLedgerEntryWithThePositionChosen)
{
    RegisterEntryForm();
    const QDate day(2025, 3, 10);
    EntryBuilder::Main(8001, Company(), day)
        .Set(QStringLiteral("typ_vat"), 10)
        .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("PLN"))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("KP 8/03"))
        .Write(Db());
    for (const int id : {8002, 8003})
        EntryBuilder::Child(id, 8001, Company(), day)
            .InRegister(RegisterId(QStringLiteral("Zakupy")), id - 8000, day, QDate(2025, 3, 1))
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("KP 8/03"))
            .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    list->RefreshBrowser();
    // The first "Popraw" makes the ledger form, the second reuses it: each shows its own position.
    ASSERT_EQ(EntryForm(), nullptr) << "the ledger form is to be made by the first Popraw";
    for (const int position : {8003, 8002}) {
        SCOPED_TRACE(position);
        ASSERT_TRUE(list->DBGrid->LocateKey(position)) << "the position is not listed";
        Ui->ExpectMessage(
            QStringLiteral("Edycji tego dokumentu można dokonać wyłącznie przez edycję dokumentu nadrzędnego"));
        bool shown = false;
        // Only the ledger form is queued: a VAT entry form shown instead fails the test.
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            EXPECT_EQ(form.GetObjectID(), 8001);
            EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("KP 8/03"));
            EXPECT_EQ(form.State.DeletedRegisterEntryId, position);
            EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPozycjeVAT);
            EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 2);
            QList<int> chosen;
            for (const QModelIndex& row : form.dbgPozycjeVAT->selectionModel()->selectedRows())
                chosen << form.dbgPozycjeVAT->item(row.row(), 0)->data(Qt::UserRole).toInt();
            EXPECT_EQ(chosen, QList<int>{position});
            form.BAnuluj->click();
        });
        list->BUpdate->click();
        EXPECT_TRUE(shown) << "the parent's ledger form was not opened";
    }
    EXPECT_EQ(Entries(), 3);
}

// What is chosen on a new entry's classifications tab waits for its row: saved with the entry,
// in the register or in the buffer; a cancelled entry leaves none.
TEST_F(ZapisRejestrTest, ClassificationsChosenOnANewEntrysTabAreSavedWithIt)
{
    Categories();
    struct Case
    {
        const char* name;
        const char* number;
        QPushButton* TFZapisRejestr::*button;
        QStringList links;
    };
    const Case cases[] = {
        {"Zapisz", "FZ 31", &TFZapisRejestr::BOK, {QStringLiteral("-9101"), QStringLiteral("9111")}},
        {"Zapisz do bufora", "FZ 32", &TFZapisRejestr::btnDoBufora, {QStringLiteral("-9101"), QStringLiteral("9111")}},
        {"Anuluj", "FZ 33", &TFZapisRejestr::BAnuluj, {}},
    };
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int id = 0;
        bool closed = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            ActivateForKeys(&form);
            id = form.GetObjectID();
            Fill(form, QString::fromUtf8(c.number));
            DetermineMonth(form);
            ChooseHandel(form);
            if (c.button == &TFZapisRejestr::BAnuluj)
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            (form.*c.button)->click();
            closed = !form.isVisible();
            if (!closed)
                form.BAnuluj->click();
        });
        list->BInsert->click();
        EXPECT_TRUE(closed);
        ASSERT_NE(id, 0);
        EXPECT_EQ(IdOf(QString::fromUtf8(c.number)), c.links.isEmpty() ? 0 : id);
        EXPECT_EQ(Links(id), c.links);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_Klasyfikacja_Zapisu")).toInt(), 4);
}

// OK judges a new entry step by step in a fixed order. Each case shows its box with its exact text;
// a refusal, an alert or "Nie" leaves the form open with what the user typed and saves nothing,
// "Tak" saves.
TEST_F(ZapisRejestrTest, OKJudgesANewEntryInItsOrderAndKeepsTheFormOpenWhenItStops)
{
    enum class Says
    {
        Refusal, // an error box
        Yes,     // a question answered "Tak"
        No,      // a question answered "Nie"
        Alert,   // a box with OK only
    };
    using Step = std::function<void(TFZapisRejestr&)>;
    struct Case
    {
        const char* what;
        const char* registerName;
        Step change;
        Says says;
        QString text;
        bool saved;
        Step after; // the form after it stopped
    };
    const auto euro = [](double pitRate, double vatRate) {
        return [=](TFZapisRejestr& f) {
            QComboBox* currencies = f.KursyWalut->SymbolWalutyComboBox;
            const int index = currencies->findText(QStringLiteral("EUR"));
            ASSERT_GE(index, 0);
            currencies->setCurrentIndex(index);
            Q_EMIT currencies->activated(index);
            f.KursyWalut->KursPIT->SetRate(pitRate);
            f.KursyWalut->KursVAT->SetRate(vatRate);
        };
    };
    const auto type = [](int vatType) {
        return [=](TFZapisRejestr& f) {
            f.TypVAT->SetVatType(vatType);
            f.TypVATChange(f.TypVAT);
        };
    };
    const auto focused = [](QWidget* TFZapisRejestr::*tab, std::function<QWidget*(TFZapisRejestr&)> control) {
        return [=](TFZapisRejestr& f) {
            EXPECT_EQ(f.Zakladki->currentWidget(), f.*tab);
            if (control) {
                EXPECT_EQ(QApplication::focusWidget(), control(f));
            }
        };
    };
    Contractor(501, true);
    Contractor(502, false);
    Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID, ID_FIRMY, DataOd, DataDo) values (1, :f, '2024-12-01', "
                             "'2025-01-31')"),
              {{QStringLiteral("f"), Company()}});
    const Case cases[] = {
        {"a sale dated within a suspension: Nie", "Sprzedaż", [](TFZapisRejestr& f) { f.SetDataWystawienia(QDate(2025, 1, 15)); },
         Says::No,
         QStringLiteral("Data dokumentu przypada na okres zawieszenia działalności.\nCzy kontynuować zapisanie "
                        "dokumentu?"),
         false, nullptr},
        {"a purchase received within a suspension: Tak, and Tak to its month", "Zakupy",
         [](TFZapisRejestr& f) { f.SetDataOtrzymania(QDate(2025, 1, 15)); },
         Says::Yes, QStringLiteral("Data dokumentu przypada na okres zawieszenia działalności."), true, nullptr},
        {"a euro sale without the income-tax rate", "Sprzedaż", euro(0, 4.30), Says::Refusal,
         QStringLiteral("Wartość kursu waluty dla podatku PIT jest zerowa!"), false, nullptr},
        {"a euro sale without the VAT rate", "Sprzedaż", euro(4.30, 0), Says::Refusal,
         QStringLiteral("Wartość kursu waluty dla podatku VAT jest zerowa!"), false, nullptr},
        {"no rate chosen", "Sprzedaż", [](TFZapisRejestr& f) { f.KwotaGlowna->SetVatRate(nullptr); }, Says::Refusal,
         QStringLiteral("Musisz wybrać stawkę VAT!"), false,
         focused(&TFZapisRejestr::TabPodstawowe, [](TFZapisRejestr& f) -> QWidget* { return f.KwotaGlowna->StawkaVATComboBox; })},
        {"no VAT type", "Sprzedaż", type(-1), Says::Refusal, QStringLiteral("Nie wybrano typu VAT"), false,
         focused(&TFZapisRejestr::TabPodstawowe, nullptr)},
        {"domestic reverse charge to a buyer who is no VAT payer: Nie", "Sprzedaż",
         [](TFZapisRejestr& f) {
             ChooseRate(f, QStringLiteral("OO"));
             f.FrKontrahent->LoadParty(502);
         },
         Says::No,
         QStringLiteral("Sprzedaż z odwrotnym obciążeniem VAT w obrocie krajowym (stawka oznaczona jako \"OO\") "
                        "\r\ndozwolona jest wyłącznie dla nabywców, będących czynnymi podatnikami VAT.\nCzy chcesz "
                        "kontynuować?"),
         false, nullptr},
        {"a number the register holds already: Nie", "Sprzedaż",
         [](TFZapisRejestr& f) { f.ENumerDowodu->setText(QStringLiteral("C 0")); }, Says::No,
         QStringLiteral("Dokument o takim numerze już istnieje w systemie!\nCzy na pewno chcesz zapisać?"), false,
         focused(&TFZapisRejestr::TabPodstawowe, [](TFZapisRejestr& f) -> QWidget* { return f.ENumerDowodu; })},
        {"a number the register holds already: Tak", "Sprzedaż",
         [](TFZapisRejestr& f) { f.ENumerDowodu->setText(QStringLiteral("C 0")); }, Says::Yes,
         QStringLiteral("Dokument o takim numerze już istnieje w systemie!"), true, nullptr},
        {"an intra-EU supply to a domestic contractor", "Sprzedaż",
         [=](TFZapisRejestr& f) {
             type(2)(f);
             f.KwotaGlowna->Inna->SetAmounts(400.00, 400.00);
             f.FrKontrahent->LoadParty(502);
         },
         Says::Refusal, QStringLiteral("Kontrahent musi być kontrahentem UE, żeby dokonać transakcji wewnątrzunijnej!"),
         false, focused(&TFZapisRejestr::TabPodstawowe, nullptr)},
        {"an intra-EU supply to a contractor from the EU", "Sprzedaż",
         [=](TFZapisRejestr& f) {
             type(2)(f);
             f.KwotaGlowna->Inna->SetAmounts(400.00, 400.00);
             f.FrKontrahent->LoadParty(501);
         },
         Says::Yes, {}, true, nullptr},
        {"a purchase without a kind of deduction", "Zakupy",
         [](TFZapisRejestr& f) { f.COdliczenieVAT->setCurrentIndex(-1); }, Says::Alert,
         QStringLiteral("Nie wybrano typu odliczenia VAT"), false,
         focused(&TFZapisRejestr::TabPodstawowe, [](TFZapisRejestr& f) -> QWidget* { return f.COdliczenieVAT; })},
        {"a sale from February 2026 without a KSeF marker: its month asked first (Tak), then Nie", "Sprzedaż",
         [this](TFZapisRejestr& f) {
             f.SetDataWystawienia(QDate(2026, 2, 2));
             f.SetDataSprzedazy(QDate(2026, 2, 2));
             Ui->QueueAnswer(QStringLiteral("spoza aktualnego miesiąca"), IDYES);
         },
         Says::No,
         QStringLiteral("Dokumenty z obowiązkiem VAT po 1 lutego 2026 muszą posiadać nr KSeF albo jeden ze znaczników "
                        "rodzajów transakcji handlowych BFK, OFF, DI.\r\nCzy kontynuować?"),
         false, nullptr},
        {"a sale from February 2026 marked BFK: only its month is asked", "Sprzedaż",
         [](TFZapisRejestr& f) {
             f.SetDataWystawienia(QDate(2026, 2, 2));
             f.SetDataSprzedazy(QDate(2026, 2, 2));
             f.UstalRodzTransHandl->ZmienKody(QStringLiteral("BFK"), QString(), u' ');
         },
         Says::Yes, QStringLiteral("Dokument ma datę sprzedaży spoza aktualnego miesiąca!\nCzy na pewno chcesz zapisać?"),
         true, nullptr},
    };
    // The sale whose number the duplicates meet.
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(Save(*sales, [](TFZapisRejestr& form) { Fill(form, QStringLiteral("C 0")); }));
    QMap<QString, TFZapisRejestrB*> lists{{QStringLiteral("Sprzedaż"), sales}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromUtf8(c.registerName);
        if (!lists.contains(name))
            lists.insert(name, Open(name));
        TFZapisRejestrB* list = lists.value(name);
        ASSERT_NE(list, nullptr);
        const int before = Entries();
        const QString number = QStringLiteral("C %1").arg(++n);
        QString typed;
        bool closed = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            ActivateForKeys(&form);
            Fill(form, number);
            if (form.GetDirection() == 2)
                DetermineMonth(form);
            c.change(form);
            typed = form.ENumerDowodu->text();
            if (!c.text.isEmpty()) {
                switch (c.says) {
                case Says::Refusal:
                case Says::Alert:
                    Ui->ExpectMessage(c.text);
                    break;
                case Says::Yes:
                    Ui->QueueAnswer(c.text, IDYES);
                    break;
                case Says::No:
                    Ui->QueueAnswer(c.text, IDNO);
                    break;
                }
            }
            // A date outside the working month asks later, after the step of the case.
            if (QString::fromUtf8(c.what).contains(QStringLiteral("and Tak to its month")))
                Ui->QueueAnswer(QStringLiteral("spoza aktualnego miesiąca"), IDYES);
            form.BOK->click();
            closed = !form.isVisible();
            if (closed)
                return;
            EXPECT_EQ(form.ENumerDowodu->text(), typed) << "the form lost what was typed";
            if (c.after)
                c.after(form);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            form.BAnuluj->click();
        });
        list->BInsert->click();
        EXPECT_EQ(closed, c.saved);
        EXPECT_EQ(Entries(), before + (c.saved ? 1 : 0));
    }
}

// A locked month stops another user's OK even when the stored date is left as it was, never the
// holder of the right to edit locked periods; a new entry counts only its own dates. A contractor
// is needed to settle; a zero value answered "Nie" leaves the entry unsettled, which a small
// taxpayer may not do.
TEST_F(ZapisRejestrTest, OKKeepsLockedMonthsAndTheSettlementOfTheEntry)
{
    // New entries start empty, not as copies of the list's entry.
    UserPreferences::DodanieKopiuje = false;
    Contractor(502, false);
    Entry(3001, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 2, 10))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("L 1"))
        .Set(QStringLiteral("ID_KONTRAHENTA"), 502)
        .Set(QStringLiteral("Nie_rozliczaj"), 1)
        .Write(Db());
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-02-01')"),
              {{QStringLiteral("f"), Company()}});
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    const auto describe = [](TFZapisRejestr& form) {
        form.EPrzedmiotOpodatkowania->setText(QStringLiteral("Usługa"));
        form.FrKontrahent->LoadParty(502);
    };
    // The holder of the right saves it (its February sale date is asked about).
    sales->RefreshBrowser();
    Ui->QueueAnswer(QStringLiteral("Dokument ma datę sprzedaży spoza aktualnego miesiąca!"), IDYES);
    EXPECT_TRUE(Save(*sales, describe, false, 3001));
    // Another user is refused with the date unchanged.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
    sales->RefreshBrowser();
    ASSERT_TRUE(sales->DBGrid->LocateKey(3001));
    bool refused = false;
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        form.EPrzedmiotOpodatkowania->setText(QStringLiteral("Inna"));
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        refused = form.isVisible();
        EXPECT_EQ(form.EPrzedmiotOpodatkowania->text(), QStringLiteral("Inna"));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    sales->BUpdate->click();
    EXPECT_TRUE(refused);
    EXPECT_EQ(Stored(QStringLiteral("L 1"), {QStringLiteral("PrzedmiotOpodatkowania")})
                  .value(QStringLiteral("przedmiotopodatkowania"))
                  .toString(),
              QStringLiteral("Usługa"));
    // A new sale of March is not touched by the lock of February.
    EXPECT_TRUE(Save(*sales, [](TFZapisRejestr& form) { Fill(form, QStringLiteral("L 3")); }));

    // To be settled without a contractor: the alert, then the contractors' list; the OK stops
    // with the chosen contractor taken, and the next OK saves.
    bool closedAtFirst = true;
    bool closed = false;
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        ActivateForKeys(&form);
        Fill(form, QStringLiteral("L 4"));
        form.RozliczenieZLista->SetNotSettled(false);
        Ui->ExpectMessage(QStringLiteral("Jeśli dokument ma być rozliczany, należy wskazać kontrahenta z kartoteki "
                                         "kontrahentów."));
        Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(502));
            list.BSelect->click();
        });
        form.BOK->click();
        closedAtFirst = !form.isVisible();
        EXPECT_EQ(form.FrKontrahent->GetPartyId(), 502);
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        form.BOK->click();
        closed = !form.isVisible();
        if (!closed)
            form.BAnuluj->click();
    });
    sales->BInsert->click();
    EXPECT_FALSE(closedAtFirst);
    EXPECT_TRUE(closed);
    EXPECT_EQ(IdOf(QStringLiteral("L 4")) != 0, true);

    // A small taxpayer's zero sale: "Nie" to the zero value ticks "Nie podlega rozliczaniu"; the
    // next OK passes that question and refuses the unsettled document, unticking the box again.
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_historiamp, id_firmy, kp_data_od, mp, kwartalny_vat) values "
                             "(9001, :f, '2025-01-01', 1, 0)"),
              {{QStringLiteral("f"), Company()}});
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        ActivateForKeys(&form);
        Fill(form, QStringLiteral("L 5"), QStringLiteral("0"));
        form.FrKontrahent->LoadParty(502);
        form.RozliczenieZLista->SetNotSettled(false);
        Ui->QueueAnswer(QStringLiteral("Wartość dokumentu zerowa - nie będzie on rozliczany\nCzy na pewno chcesz "
                                       "zapisać?"),
                        IDNO);
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        EXPECT_TRUE(form.RozliczenieZLista->GetNotSettled());
        Ui->ExpectMessage(QStringLiteral("Firma jest małym podatnikiem i dokumenty VAT muszą być rozliczane"));
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        EXPECT_FALSE(form.RozliczenieZLista->GetNotSettled());
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPlatnosci);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    sales->BInsert->click();
    EXPECT_EQ(IdOf(QStringLiteral("L 5")), 0);
    Db().Exec(QStringLiteral("delete from HistoriaMP where id_historiamp = 9001"));
}

// The issue date typed by hand moves the sale date, a VAT date the user has not set and the
// rates' dates (to the working day before); set by code it leaves the rates. Before 2014 the VAT
// date always follows it. The deduction controls follow the VAT type, the small-taxpayer status
// and the kind of deduction.
TEST_F(ZapisRejestrTest, TheDatesFollowTheIssueDateAndTheDeductionControlsTheTypeAndTheTaxpayer)
{
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(Add(
        *sales,
        [](TFZapisRejestr& form) {
            ActivateForKeys(&form);
            QComboBox* currencies = form.KursyWalut->SymbolWalutyComboBox;
            const int index = currencies->findText(QStringLiteral("EUR"));
            ASSERT_GE(index, 0);
            currencies->setCurrentIndex(index);
            Q_EMIT currencies->activated(index);
            // By hand: Monday 10 March 2025; the rates move to Friday the 7th.
            form.EDataWystawienia->setFocus(Qt::OtherFocusReason);
            form.EDataWystawienia->setDate(QDate(2025, 3, 10));
            EXPECT_EQ(form.GetDataSprzedazy(), QDate(2025, 3, 10));
            EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2025, 3, 10));
            EXPECT_EQ(form.KursyWalut->KursPIT->GetRateDate().date(), QDate(2025, 3, 7));
            EXPECT_EQ(form.KursyWalut->KursVAT->GetRateDate().date(), QDate(2025, 3, 7));
            // By code: the rates stay.
            form.BOK->setFocus(Qt::OtherFocusReason);
            form.SetDataWystawienia(QDate(2025, 3, 17));
            EXPECT_EQ(form.KursyWalut->KursPIT->GetRateDate().date(), QDate(2025, 3, 7));
            // A VAT date the user set stays from 2014 on, and follows the issue date before it.
            form.EDataNaliczeniaVAT->setFocus(Qt::OtherFocusReason);
            form.EDataNaliczeniaVAT->setDate(QDate(2025, 3, 20));
            form.EDataWystawienia->setFocus(Qt::OtherFocusReason);
            form.EDataWystawienia->setDate(QDate(2025, 3, 12));
            EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2025, 3, 20));
            form.EDataWystawienia->setDate(QDate(2013, 12, 10));
            EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2013, 12, 10));
            // A sale shows none of the deduction controls.
            EXPECT_TRUE(form.COdliczenieVAT->isHidden());
            EXPECT_TRUE(form.CMiesiacOdliczeniaFr->isHidden());
            EXPECT_TRUE(form.pnOdliczenieWgRozrach->isHidden());
            EXPECT_TRUE(form.RGOdliczenieVATRodzajWspolczynnika->isHidden());
        },
        true));

    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    const auto chooseKind = [](TFZapisRejestr& form, int code) {
        for (int i = 0; i < form.COdliczenieVAT->count(); ++i) {
            form.COdliczenieVAT->setCurrentIndex(i);
            if (PobierzKodOdliczeniaVAT(form.COdliczenieVAT) == code)
                return true;
        }
        return false;
    };
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small taxpayer" : "not a small taxpayer");
        if (small)
            Db().Exec(QStringLiteral("insert into HistoriaMP (id_historiamp, id_firmy, kp_data_od, mp, kwartalny_vat) "
                                     "values (9002, :f, '2025-01-01', 1, 0)"),
                      {{QStringLiteral("f"), Company()}});
        ASSERT_TRUE(Add(*purchases, [&](TFZapisRejestr& form) {
            ASSERT_EQ(form.GetVatType(), 4);
            EXPECT_FALSE(form.COdliczenieVAT->isHidden());
            EXPECT_EQ(form.CMiesiacOdliczeniaFr->isHidden(), small);
            EXPECT_EQ(form.LMiesiacOdliczenia->isHidden(), small);
            EXPECT_EQ(form.pnOdliczenieWgRozrach->isHidden(), !small);
            // Kinds 400 to 402 hide the month and the automatic deduction alike.
            ASSERT_TRUE(chooseKind(form, 400)) << "kind 400 is not offered";
            EXPECT_TRUE(form.CMiesiacOdliczeniaFr->isHidden());
            EXPECT_TRUE(form.pnOdliczenieWgRozrach->isHidden());
        }, true));
    }
    Db().Exec(QStringLiteral("delete from HistoriaMP where id_historiamp = 9002"));
}


// A purchase that financial documents settle, edited: what its settlement rests on cannot change;
// leaving it out of settlement, or changing a document paid at once by one document, asks what
// becomes of its settlement, and the save does what the user decided.
TEST_F(ZapisRejestrTest, OKAsksOrRefusesChangesToASettledEntryAndTheSaveFollowsTheDecision)
{
    UserPreferences::DodanieKopiuje = false;
    Contractor(502, false);
    Contractor(503, false, QStringLiteral("Skład Opałowy"));
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    const auto purchase = [](const QString& number, int days) {
        return [number, days](TFZapisRejestr& form) {
            Fill(form, number);
            form.FrKontrahent->LoadParty(502);
            DetermineMonth(form);
            form.RozliczenieZLista->SetNotSettled(false);
            form.RozliczenieZLista->SetDaysToPay(days);
        };
    };
    const auto settlements = [this](int entry) {
        return Db().Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"),
                           {{QStringLiteral("id"), entry}})
            .toInt();
    };
    const auto gross = [this](int entry) {
        return Db().Scalar(QStringLiteral("select WARTOSC from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), entry}})
            .toDouble();
    };
    // Edits the entry: the change, "Zapisz"; true when the form closed. A refused form is left
    // without saving.
    const auto edit = [&](int entry, const std::function<void(TFZapisRejestr&)>& change) {
        purchases->RefreshBrowser();
        bool closed = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            ActivateForKeys(&form);
            change(form);
            form.BOK->click();
            closed = !form.isVisible();
            if (closed)
                return;
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            form.BAnuluj->click();
        });
        EXPECT_TRUE(purchases->DBGrid->LocateKey(entry)) << "entry " << entry << " is not listed";
        purchases->BUpdate->click();
        return closed;
    };

    // With 14 days to pay and a payment of part of it.
    ASSERT_TRUE(Save(*purchases, purchase(QStringLiteral("Z 1"), 14)));
    const int termed = IdOf(QStringLiteral("Z 1"));
    ASSERT_GT(termed, 0);
    ASSERT_EQ(settlements(termed), 0) << "a purchase with a term was settled at once";
    Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, "
                             "ID_Platnika, Nazwa_Platnika, Data, Kwota, SYM_WALUTY, ID_TYPU, Tytulem) values (77, :f, "
                             "'K', 502, 'Hurtownia Wiślana', '2025-03-20', 500, 'PLN', 1, 'T')"),
              {{QStringLiteral("f"), Company()}});
    dormo::database::AddSettlement(Db(), {.entryId = termed, .documentId = 77, .amount = 500.0});

    struct Case
    {
        const char* name;
        std::function<void(TFZapisRejestr&)> change;
        QString refusal; // empty: saved
    };
    const Case cases[] = {
        {"another contractor", [](TFZapisRejestr& f) { f.FrKontrahent->LoadParty(503); },
         QStringLiteral("Ten dokument został rozliczony i nie można zmienić kontrahenta")},
        {"another value", [](TFZapisRejestr& f) { TypeNumber(&f, f.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("900")); },
         QStringLiteral("Ten dokument został rozliczony i nie można zmienić jego wartości")},
        {"only the subject", [](TFZapisRejestr& f) { f.EPrzedmiotOpodatkowania->setText(QStringLiteral("Towar")); },
         QString()},
        // Paid in part by a financial document, its term may end today; the payment stays.
        {"paid at once", [](TFZapisRejestr& f) { f.RozliczenieZLista->SetDaysToPay(0); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool saves = c.refusal.isEmpty();
        if (!saves)
            Ui->ExpectMessage(c.refusal);
        EXPECT_EQ(edit(termed, c.change), saves);
        EXPECT_DOUBLE_EQ(gross(termed), 1230.00);
        EXPECT_EQ(settlements(termed), 1) << "the payment's settlement was lost";
        EXPECT_EQ(Stored(QStringLiteral("Z 1"), {QStringLiteral("ID_KONTRAHENTA")}).value(QStringLiteral("id_kontrahenta")).toInt(),
                  502);
    }
    EXPECT_EQ(Stored(QStringLiteral("Z 1"), {QStringLiteral("PrzedmiotOpodatkowania")})
                  .value(QStringLiteral("przedmiotopodatkowania"))
                  .toString(),
              QStringLiteral("Towar"));

    // "Nie podlega rozliczaniu": "Anuluj" keeps all and the form open, "Usuń" saves the entry
    // and removes its settlement.
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "Usuń" : "Anuluj");
        bool asked = false;
        EXPECT_EQ(edit(termed,
                       [&](TFZapisRejestr& form) {
                           Ui->QueueForm<TFInformacja>([&](TFInformacja& dialog) {
                               asked = true;
                               EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Decyzja"));
                               EXPECT_EQ(dialog.LName->text(), QStringLiteral("Użycie opcji 'Nie podlega rozliczaniu'"));
                               EXPECT_TRUE(dialog.P3->isHidden()) << "only \"Anuluj\" and \"Usuń\" are offered";
                               EXPECT_EQ(dialog.focusWidget(), dialog.B2) << "\"Usuń\" is not the default";
                               (remove ? dialog.B2 : dialog.B1)->click();
                           });
                           form.RozliczenieZLista->SetNotSettled(true);
                       }),
                  remove);
        EXPECT_TRUE(asked);
        EXPECT_EQ(settlements(termed), remove ? 0 : 1);
    }
    EXPECT_EQ(Stored(QStringLiteral("Z 1"), {QStringLiteral("Nie_rozliczaj")}).value(QStringLiteral("nie_rozliczaj")).toInt(),
              1);

    // Paid at once by one document: a changed value asks; "Anuluj" keeps the form open,
    // "Aktualizuj" brings the settlement up to the new value, "Usuń" removes it.
    struct Decision
    {
        const char* name;
        int button; // 1 "Anuluj", 2 "Usuń", 3 "Aktualizuj"
        bool saved;
        int settlements;
    };
    const Decision decisions[] = {
        {"Anuluj saves nothing", 1, false, 1},
        {"Aktualizuj brings the settlement up to the new value", 3, true, 1},
        {"Usuń removes the settlement", 2, true, 0},
    };
    int number = 10;
    for (const Decision& d : decisions) {
        SCOPED_TRACE(d.name);
        const QString doc = QStringLiteral("Z %1").arg(++number);
        ASSERT_TRUE(Save(*purchases, purchase(doc, 0)));
        const int paid = IdOf(doc);
        ASSERT_EQ(settlements(paid), 1) << "not paid at once";
        bool asked = false;
        EXPECT_EQ(edit(paid,
                       [&](TFZapisRejestr& form) {
                           Ui->QueueForm<TFInformacja>([&](TFInformacja& dialog) {
                               asked = true;
                               EXPECT_EQ(dialog.LName->text(), QStringLiteral("Aktualizacja rozliczenia"));
                               EXPECT_EQ(dialog.B1->text(), QStringLiteral(" &Anuluj "));
                               EXPECT_EQ(dialog.B2->text(), QStringLiteral("  &Usuń  "));
                               EXPECT_EQ(dialog.B3->text(), QStringLiteral(" A&ktualizuj "));
                               EXPECT_EQ(dialog.focusWidget(), dialog.B3) << "\"Aktualizuj\" is not the default";
                               QPushButton* buttons[] = {dialog.B1, dialog.B2, dialog.B3};
                               buttons[d.button - 1]->click();
                           });
                           TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("500"));
                       }),
                  d.saved);
        EXPECT_TRUE(asked);
        EXPECT_DOUBLE_EQ(gross(paid), d.saved ? 615.00 : 1230.00);
        EXPECT_EQ(settlements(paid), d.settlements);
        if (d.settlements == 1) {
            EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select KWOTA from KP_ROZRACHUNEK where ID_ZAPISU = :id"),
                                         {{QStringLiteral("id"), paid}})
                                 .toDouble(),
                             d.saved ? 615.00 : 1230.00);
        }
    }
}

} // namespace

// ---- commands and options of the form ---------------------------------------------------------

TEST_F(ZapisRejestrTest, RemarksExpandTypedAcronymsAndTheListFillsTheField)
{
    RegisterStandardRemarks();
    Db().Exec(QStringLiteral("insert into KP_UWAGI (ID, Akronim, Tekst) values (41, 'AB', 'Usługa budowlana'), "
                             "(42, 'O''K', 'Akronim z apostrofem')"));
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ProgramOptions::Akronimy = 1;
    const auto restore = qScopeGuard([] { ProgramOptions::Akronimy = 0; });
    ASSERT_TRUE(Add(
        *list,
        [&](TFZapisRejestr& form) {
            struct Case
            {
                QLineEdit* field;
                QString typed;
                QString shown;
            };
            for (const Case& c : {Case{form.EUwagi, QStringLiteral("*AB*"), QStringLiteral("Usługa budowlana")},
                                  Case{form.EUwagi, QStringLiteral("*O'K*"), QStringLiteral("Akronim z apostrofem")},
                                  Case{form.EUwagi, QStringLiteral("**"), QStringLiteral("**")},
                                  Case{form.EUwagi, QStringLiteral("*AB"), QStringLiteral("*AB")},
                                  Case{form.EUwagi, QStringLiteral("AB*"), QStringLiteral("AB*")},
                                  Case{form.EPrzedmiotOpodatkowania, QStringLiteral("*AB*"),
                                       QStringLiteral("Usługa budowlana")},
                                  Case{form.EOpisUslugi, QStringLiteral("*AB*"), QStringLiteral("*AB*")}}) {
                c.field->setText(c.typed);
                EXPECT_EQ(c.field->text(), c.shown) << c.field->objectName().toStdString() << " " << c.typed.toStdString();
            }
            // The service name's change looks at the remarks only.
            EXPECT_EQ(form.EUwagi->text(), QStringLiteral("AB*"));

            Ui->QueueAnswer(QStringLiteral("Brak w kartotece uwagi o akronimie 'XX'"), IDOK);
            form.EUwagi->setText(QStringLiteral("*XX*"));
            EXPECT_EQ(form.EUwagi->text(), QStringLiteral("*XX*"));

            // The list's choice goes into the field of the pressed button; closed, it changes nothing.
            Ui->QueueForm<TFUwagiB>([](TFUwagiB& remarks) {
                ASSERT_TRUE(remarks.DBGrid->LocateKey(41));
                remarks.BSelect->click();
            });
            form.btUwagi->click();
            EXPECT_EQ(form.EUwagi->text(), QStringLiteral("Usługa budowlana"));
            Ui->QueueForm<TFUwagiB>([](TFUwagiB& remarks) { remarks.BClose->click(); });
            form.btUwagiPrzedmiotOpod->click();
            EXPECT_EQ(form.EPrzedmiotOpodatkowania->text(), QStringLiteral("Usługa budowlana"));
            form.EPrzedmiotOpodatkowania->clear();
            Ui->QueueForm<TFUwagiB>([](TFUwagiB& remarks) { remarks.BClose->click(); });
            form.btUwagiPrzedmiotOpod->click();
            EXPECT_EQ(form.EPrzedmiotOpodatkowania->text(), QString());
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        }));

    // With the option off nothing is looked up (an unknown acronym would show its message).
    ProgramOptions::Akronimy = 0;
    ASSERT_TRUE(Add(
        *list,
        [&](TFZapisRejestr& form) {
            form.EUwagi->setText(QStringLiteral("*AB*"));
            EXPECT_EQ(form.EUwagi->text(), QStringLiteral("*AB*"));
            form.EUwagi->setText(QStringLiteral("*XX*"));
        },
        true));
}

TEST_F(ZapisRejestrTest, ReceiptBoxesKeepASalesCodesInStep)
{
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(Add(
        *sales,
        [&](TFZapisRejestr& form) {
            TFUstalRodzTransHandl& codes = *form.UstalRodzTransHandl;
            codes.SetKody(QStringLiteral("GTU_01 FP WEW"));
            EXPECT_TRUE(form.wfcbNiefiskalny->isHidden());
            form.wfcbParagonRO->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("RO GTU_01"));
            EXPECT_FALSE(form.wfcbNiefiskalny->isHidden());
            EXPECT_FALSE(form.sbNiefiskalnyInfo->isHidden());
            form.wfcbNiefiskalny->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("WEW GTU_01"));
            form.wfcbNiefiskalny->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("RO GTU_01"));
            form.wfcbNiefiskalny->click();
            form.wfcbParagonRO->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("GTU_01"));
            EXPECT_TRUE(form.wfcbNiefiskalny->isHidden());
            EXPECT_FALSE(form.wfcbNiefiskalny->isChecked());
            EXPECT_TRUE(form.sbNiefiskalnyInfo->isHidden());

            // "Faktura do paragonu" takes the receipt's place; a new entry asks nothing.
            form.wfcbParagonRO->click();
            form.wfcbFakturaDoParagonu->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("FP GTU_01"));
            EXPECT_FALSE(form.wfcbParagonRO->isChecked());
            form.wfcbFakturaDoParagonu->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("GTU_01"));

            // Codes chosen in the dialog set the boxes.
            struct Case
            {
                QString chosen;
                bool invoice;
                bool receipt;
            };
            for (const Case& c : {Case{QStringLiteral("RO WEW"), false, false}, Case{QStringLiteral("FP"), true, false},
                                  Case{QStringLiteral("RO"), false, true}}) {
                Ui->QueueForm<TFEdycjaRodzTransHandl>([&](TFEdycjaRodzTransHandl& dialog) {
                    dialog.WyborRodzTransHandl->SetKody(c.chosen);
                    dialog.BOK->click();
                });
                codes.ButtonWybor->click();
                EXPECT_TRUE(codes.CzyZawieraKody(c.chosen)) << codes.GetKody().toStdString();
                EXPECT_EQ(form.wfcbFakturaDoParagonu->isChecked(), c.invoice) << c.chosen.toStdString();
                EXPECT_EQ(form.wfcbParagonRO->isChecked(), c.receipt) << c.chosen.toStdString();
                EXPECT_FALSE(form.wfcbNiefiskalny->isChecked());
            }
            // Clearing the codes unticks their boxes first.
            codes.ButtonUsun->click();
            EXPECT_EQ(codes.GetKody(), QString());
            EXPECT_FALSE(form.wfcbParagonRO->isChecked());

            Ui->QueueAnswer(QStringLiteral("Informacja o opcjach \"Faktura do paragonu\",\"Paragon/raport okresowy\" i "
                                           "\"Niefiskalny\""),
                            IDOK);
            form.wfcbParagonRO->click();
            form.sbNiefiskalnyInfo->click();
            EXPECT_TRUE(Ui->Requests().last().text.contains(QStringLiteral("automatycznie oznaczone kodem \"WEW\".")));
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        }));

    // A purchase: the boxes change no codes, but "Niefiskalny" unticked without a receipt takes WEW out.
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_TRUE(Add(
        *purchases,
        [&](TFZapisRejestr& form) {
            TFUstalRodzTransHandl& codes = *form.UstalRodzTransHandl;
            codes.SetKody(QStringLiteral("MK WEW"));
            form.wfcbFakturaDoParagonu->click();
            EXPECT_TRUE(form.wfcbFakturaDoParagonu->isChecked());
            EXPECT_EQ(codes.GetKody(), QStringLiteral("MK WEW"));
            form.wfcbFakturaDoParagonu->click();
            form.wfcbNiefiskalny->setChecked(true);
            form.wfcbNiefiskalny->click();
            EXPECT_EQ(codes.GetKody(), QStringLiteral("MK"));
        }));
}

TEST_F(ZapisRejestrTest, AReceiptAfterJanuary2026IsMarkedForKsef)
{
    struct Case
    {
        const char* name;
        QDate issue;
        QDate vat;
        bool vatPayer;
        int ticked;
        int unticked;
    };
    const Case cases[] = {
        {"VAT date 2026-02-01", QDate(2026, 1, 30), QDate(2026, 2, 1), true, 2, 1},
        {"both dates 2026-01-31", QDate(2026, 1, 31), QDate(2026, 1, 31), true, 0, 0},
        {"not a VAT payer", QDate(2026, 2, 2), QDate(2026, 2, 2), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The company's form saves whether it pays VAT; entering it again reads that.
        Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = :p where ID_FIRMY = :id"),
                  {{QStringLiteral("p"), c.vatPayer ? 1 : 0}, {QStringLiteral("id"), Company()}});
        EnterCompany(Company());
        Month(2025, 3);
        TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
        ASSERT_NE(sales, nullptr);
        ASSERT_TRUE(Add(
            *sales,
            [&](TFZapisRejestr& form) {
                form.SetDataWystawienia(c.issue);
                form.cbDataNaliczeniaVAT->setChecked(true);
                form.SetDataNaliczeniaVAT(c.vat);
                ASSERT_GT(form.GetVatType(), 0);
                TFUstalRodzTransHandl& codes = *form.UstalRodzTransHandl;
                form.wfcbParagonRO->click();
                EXPECT_EQ(int(codes.OznaczenieKSeF), c.ticked);
                EXPECT_EQ(codes.IndeksKodu(QStringLiteral("DI")) >= 0, c.ticked == 2);
                form.wfcbParagonRO->click();
                EXPECT_EQ(int(codes.OznaczenieKSeF), c.unticked);
                EXPECT_EQ(codes.IndeksKodu(QStringLiteral("BFK")) >= 0, c.unticked == 1);
                EXPECT_LT(codes.IndeksKodu(QStringLiteral("DI")), 0);
            },
            true));
    }
}

TEST_F(ZapisRejestrTest, NinetyDaysBecome180From2013)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QDate sale;
        QDate receipt;
        const char* caption;
    };
    for (const Case& c : {Case{QDate(2012, 12, 31), QDate(2013, 3, 31), "+ 90 dni"},
                          Case{QDate(2013, 1, 1), QDate(2013, 6, 30), "+ 180 dni"}}) {
        ASSERT_TRUE(Add(
            *list,
            [&](TFZapisRejestr& form) {
                form.SetDataWystawienia(c.sale);
                form.SetDataSprzedazy(c.sale);
                EXPECT_EQ(form.B90->text(), QString::fromUtf8(c.caption));
                form.B90->click();
                EXPECT_EQ(form.GetDataOtrzymania(), c.receipt);
            },
            true));
    }

    // Ctrl+9 presses the shown button; Ctrl+Enter in the classification grid goes on to "Zapisz".
    ASSERT_TRUE(Add(
        *list,
        [&](TFZapisRejestr& form) {
            ActivateForKeys(&form);
            form.SetDataSprzedazy(QDate(2012, 12, 31));
            PressKey(&form, Qt::Key_9, Qt::ControlModifier);
            EXPECT_EQ(form.GetDataOtrzymania(), QDate(2025, 3, 1)) << "a hidden button was pressed";
            form.B90->show();
            PressKey(&form, Qt::Key_9, Qt::ControlModifier);
            EXPECT_EQ(form.GetDataOtrzymania(), QDate(2013, 3, 31));
            form.Zakladki->setCurrentWidget(form.TabKlasyfikacje);
            form.FrKlasyfikacje->DBGrid->setFocus();
            PressKey(&form, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_TRUE(form.BOK->hasFocus());
        },
        true));
}

TEST_F(ZapisRejestrTest, TheContractorBringsItsPaymentTermAndTheCompanyDecidesWhatIsSettled)
{
    Contractor(611, false, QStringLiteral("Termin 14 dni"));
    Contractor(612, false, QStringLiteral("Bez rozliczeń"));
    Db().Exec(QStringLiteral("update KONTRAHENT set TERMIN_NALEZNOSCI = 14 where ID_KONTRAHENTA = 611"));
    Db().Exec(QStringLiteral("update KONTRAHENT set TERMIN_NALEZNOSCI = -1 where ID_KONTRAHENTA = 612"));
    const int option = ProgramOptions::TerminZKontrahenta;
    const auto restore = qScopeGuard([=] { ProgramOptions::TerminZKontrahenta = option; });
    ProgramOptions::TerminZKontrahenta = 1;
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    struct Case
    {
        int contractor; // 0: the list closed without a choice
        int days;
        bool notSettled;
    };
    for (const Case& c : {Case{611, 14, false}, Case{612, 0, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.contractor);
        ASSERT_TRUE(Add(
            *sales,
            [&](TFZapisRejestr& form) {
                form.RozliczenieZLista->SetNotSettled(!c.notSettled);
                Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& chooser) {
                    if (c.contractor == 0) {
                        chooser.BClose->click();
                        return;
                    }
                    ASSERT_TRUE(chooser.DBGrid->LocateKey(c.contractor));
                    chooser.BSelect->click();
                });
                form.FrKontrahent->BKontrahent->click();
                EXPECT_EQ(form.FrKontrahent->GetPartyId(), c.contractor);
                EXPECT_EQ(form.RozliczenieZLista->GetNotSettled(), c.notSettled);
                EXPECT_EQ(form.RozliczenieZLista->GetDaysToPay(), c.days);
            },
            c.contractor != 0));
    }

    // "Faktura MP" of a new purchase follows the company's option of settling MP invoices.
    for (const int options : {0, 0x01}) {
        SCOPED_TRACE(options);
        // The option is the company's own setting, read on entering it.
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set Rozliczanie = :o where ID = :id"),
                  {{QStringLiteral("o"), options}, {QStringLiteral("id"), Company()}});
        EnterCompany(Company());
        Month(2025, 3);
        TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
        ASSERT_NE(purchases, nullptr);
        ASSERT_TRUE(Add(
            *purchases,
            [&](TFZapisRejestr& form) {
                ASSERT_TRUE(form.CMP->isEnabled());
                form.RozliczenieZLista->SetNotSettled(options != 0);
                form.CMP->click();
                EXPECT_EQ(form.RozliczenieZLista->GetNotSettled(), options == 0);
            },
            true));
    }
}

TEST_F(ZapisRejestrTest, InvoiceForAReceiptZeroesTheLedgerAmountsOnlyWhenTheEntryIsSaved)
{
    Entry(3701, QStringLiteral("Sprzedaż"), 1, 1, QDate(2025, 3, 4))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV/37"))
        .Set(QStringLiteral("NR_ZAPISU_KSIEGI"), 5)
        .Set(QStringLiteral("nie_rozliczaj"), 1)
        .Set(QStringLiteral("KWOTA_ZAPISU"), 1234.56)
        .Set(QStringLiteral("NETTOBRUTTO"), 1)
        .Set(QStringLiteral("wartosc1"), 1234.56)
        .Write(Db());
    const QStringList ledger{QStringLiteral("KWOTA_ZAPISU"), QStringLiteral("NETTOBRUTTO"),
                             QStringLiteral("WARTOSC_KOLUMNY1"), QStringLiteral("WARTOSC_KOLUMNY2"),
                             QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("CZY_FV_DO_PAR")};
    const QVariantMap before = Stored(QStringLiteral("FV/37"), ledger);
    ASSERT_DOUBLE_EQ(before.value(QStringLiteral("kwota_zapisu")).toDouble(), 1234.56);
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    // "Anuluj" on the notice unticks the box; "OK" and then Cancel of the form leaves the row alone.
    ASSERT_TRUE(Edit(*list, 3701, [&](TFZapisRejestr& form) {
        Ui->QueueAnswer(QStringLiteral("zeruje kwotę w księdze"), TDCBF_CANCEL_BUTTON);
        form.wfcbFakturaDoParagonu->click();
        EXPECT_FALSE(form.wfcbFakturaDoParagonu->isChecked());
        Ui->QueueAnswer(QStringLiteral("zeruje kwotę w księdze"), TDCBF_OK_BUTTON);
        form.wfcbFakturaDoParagonu->click();
        EXPECT_TRUE(form.wfcbFakturaDoParagonu->isChecked());
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("FP"));
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    }));
    EXPECT_EQ(Stored(QStringLiteral("FV/37"), ledger), before) << "Cancel changed the stored entry";

    ASSERT_TRUE(Save(
        *list,
        [&](TFZapisRejestr& form) {
            form.FrKontrahent->ENazwa->setText(QStringLiteral("Jan Kowalski"));
            form.FrKontrahent->EAdres->setText(QStringLiteral("Polna 1, Kraków"));
            Ui->QueueAnswer(QStringLiteral("zeruje kwotę w księdze"), TDCBF_OK_BUTTON);
            form.wfcbFakturaDoParagonu->click();
        },
        false, 3701));
    const QVariantMap after = Stored(QStringLiteral("FV/37"), ledger);
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("kwota_zapisu")).toDouble(), 0.0);
    EXPECT_EQ(after.value(QStringLiteral("nettobrutto")).toInt(), 0);
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("wartosc_kolumny1")).toDouble(), 0.0);
    EXPECT_FALSE(after.value(QStringLiteral("wartosc_kolumny1")).isNull());
    EXPECT_TRUE(after.value(QStringLiteral("wartosc_kolumny2")).isNull()) << "an empty column was filled";
    EXPECT_EQ(after.value(QStringLiteral("rodzaj_transakcji_handlowej")).toString().trimmed(), QStringLiteral("FP"));
    EXPECT_EQ(after.value(QStringLiteral("czy_fv_do_par")).toInt(), 1);
}

TEST_F(ZapisRejestrTest, Art89aAndTheDeductionKindFollowTheirBoxes)
{
    Entry(3801, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 4))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ/38"))
        .Write(Db());
    Entry(3802, QStringLiteral("Zakupy"), 2, 4, QDate(2025, 3, 5))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("KOR/38"))
        .Set(QStringLiteral("IDVAT150"), 3801)
        .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    // An entry another entry unregisters under art. 89a keeps the regulation.
    ASSERT_TRUE(Edit(*list, 3801, [&](TFZapisRejestr& form) {
        Ui->QueueAnswer(QStringLiteral("Usuń najpierw te zapisy a potem spróbuj ponownie."), IDOK);
        form.cbNieDotyczyArt89->click();
        EXPECT_FALSE(form.cbNieDotyczyArt89->isChecked());
    }));
    // Ticked on the entry that names a source, the source is forgotten.
    ASSERT_TRUE(Edit(*list, 3802, [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.FIDVAT150, 3801);
        form.cbNieDotyczyArt89->click();
        EXPECT_TRUE(form.cbNieDotyczyArt89->isChecked());
        EXPECT_EQ(form.FIDVAT150, 0);
        EXPECT_EQ(form.edNrZrodlowego->text(), QString());
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    }));

    ASSERT_TRUE(Add(
        *list,
        [&](TFZapisRejestr& form) {
            for (const auto& [variant, index] : {std::pair{1, 0}, {2, 1}, {3, 0}, {6, 4}, {7, 0}}) {
                form.SelectDeductionByVariant(variant);
                EXPECT_EQ(form.COdliczenieVAT->currentIndex(), index) << "variant " << variant;
            }
            // Unticking the VAT date shows "nie określono"; ticking it takes the issue date.
            form.SetDataWystawienia(QDate(2025, 3, 10));
            form.cbDataNaliczeniaVAT->setVisible(true);
            form.cbDataNaliczeniaVAT->click();
            EXPECT_FALSE(form.cbDataNaliczeniaVAT->isChecked());
            EXPECT_EQ(form.EDataNaliczeniaVAT->text(), QStringLiteral("nie określono"));
            form.SetDataNaliczeniaVAT(QDate(2025, 3, 20));
            form.cbDataNaliczeniaVAT->click();
            EXPECT_EQ(form.GetDataNaliczeniaVAT(), QDate(2025, 3, 10));
            Ui->QueueAnswer(QStringLiteral("kaucją pobraną za produkty w opakowaniach"), IDOK);
            form.sbArt17b->click();
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        }));
}

namespace {

// The entries the chooser of the VAT register offers, in key order.
QList<int> Offered(TFZapisRejestrB& chooser)
{
    QList<int> keys = ListedKeys(chooser);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST_F(ZapisRejestrTest, TheArt89aSourceIsAnEarlierEntryOfThePartyAndIsSavedWithTheCorrection)
{
    Contractor(701, false);
    Contractor(702, false, QStringLiteral("Ten sam NIP"));
    Db().Exec(QStringLiteral("update KONTRAHENT set NIPL = '1234563218', PLATNIK_VAT = 1 where ID_KONTRAHENTA in (701, 702)"));
    const QString nip = QStringLiteral("N:1234563218");
    struct Source
    {
        int id;
        const char* registerName;
        int direction;
        int party;
        int source; // IDVAT150: the entry is itself a correction
        const char* number;
    };
    for (const Source& s : {Source{3901, "Sprzedaż", 1, 701, 0, "FV/39"},     // offered
                            Source{3902, "Sprzedaż", 1, 701, 3901, "KOR/39"}, // an art. 89a correction
                            Source{3903, "Sprzedaż", 1, 702, 0, "FV/40"},     // another party, the same NIP
                            Source{3904, "Zakupy", 2, 701, 0, "FZ/41"}})      // the other direction
        Entry(s.id, QString::fromUtf8(s.registerName), s.direction, s.direction == 1 ? 1 : 4, QDate(2025, 2, 3))
            .Set(QStringLiteral("NR_DOKUMENTU"), QString::fromLatin1(s.number))
            .Set(QStringLiteral("ID_Kontrahenta"), s.party)
            .Set(QStringLiteral("KONTRAHENT_NIP"), nip)
            .Set(QStringLiteral("IDVAT150"), s.source)
            .Write(Db());
    UserPreferences::DodanieKopiuje = false;
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    int chooserOpened = 0;
    ASSERT_TRUE(Save(*sales, [&](TFZapisRejestr& form) {
        // Without a party the form says so and opens the party list on the first tab.
        form.Zakladki->setCurrentWidget(form.TabInne);
        Ui->QueueAnswer(QStringLiteral("Przed wyborem dokumentu należy wybrać kontrahenta!"), IDOK);
        bool partiesShown = false;
        Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& parties) {
            partiesShown = true;
            parties.BClose->click();
        });
        form.btWybierzZrodlowy->click();
        EXPECT_TRUE(partiesShown) << "the party list did not open";
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        EXPECT_EQ(form.FIDVAT150, 0);

        form.FrKontrahent->LoadParty(701);
        ASSERT_EQ(form.FrKontrahent->GetNip(), nip);
        ASSERT_EQ(form.GetDataWystawienia(), QDate(2025, 3, 1));
        // The chooser offers the party's earlier entries of the direction that are no corrections.
        Ui->QueueForm<TFZapisRejestrB>([&](TFZapisRejestrB& chooser) {
            ++chooserOpened;
            EXPECT_TRUE(chooser.TrybWyboru);
            EXPECT_EQ(Offered(chooser), QList<int>{3901});
            ASSERT_TRUE(chooser.DBGrid->LocateKey(3901));
            chooser.BSelect->click();
        });
        form.btWybierzZrodlowy->click();
        EXPECT_EQ(form.FIDVAT150, 3901);
        EXPECT_EQ(form.edNrZrodlowego->text(), QStringLiteral("FV/39"));
        // Closing the chooser without a choice keeps the source.
        Ui->QueueForm<TFZapisRejestrB>([&](TFZapisRejestrB& chooser) {
            ++chooserOpened;
            chooser.reject();
        });
        form.btWybierzZrodlowy->click();
        EXPECT_EQ(form.FIDVAT150, 3901);
        EXPECT_EQ(form.edNrZrodlowego->text(), QStringLiteral("FV/39"));

        ChooseRate(form, QStringLiteral("23"));
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("-100"));
        form.ENumerDowodu->setText(QStringLiteral("KOR/42"));
    }));
    EXPECT_EQ(chooserOpened, 2);
    EXPECT_EQ(Stored(QStringLiteral("KOR/42"), {QStringLiteral("IDVAT150")}).value(QStringLiteral("idvat150")).toInt(),
              3901);
    // The stored correction is no source itself; reopened it shows its source.
    ASSERT_TRUE(Edit(*sales, IdOf(QStringLiteral("KOR/42")), [&](TFZapisRejestr& form) {
        EXPECT_EQ(form.edNrZrodlowego->text(), QStringLiteral("FV/39"));
        Ui->QueueForm<TFZapisRejestrB>([&](TFZapisRejestrB& chooser) {
            EXPECT_EQ(Offered(chooser), QList<int>{3901});
            chooser.reject();
        });
        form.btWybierzZrodlowy->click();
    }));
}

// Taking a party from the NIP's drop-down moves the focus on to the first of the currency and
// rates, the VAT type, the margin and the main amount that can take it, else to the amounts tab.
TEST_F(ZapisRejestrTest, APartyTakenFromTheNipDropDownMovesTheFocusOn)
{
    Contractor(711, false);
    Db().Exec(QStringLiteral("update KONTRAHENT set NIPL = '7771112233', PLATNIK_VAT = 1 where ID_KONTRAHENTA = 711"));
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    struct Case
    {
        int disabled; // how many of the frames in focus order are disabled
        const char* focused;
    };
    for (const Case& c : {Case{0, "currency"}, Case{1, "type"}, Case{2, "margin"}, Case{3, "amount"}, Case{4, "tab"}}) {
        SCOPED_TRACE(c.focused);
        ASSERT_TRUE(Add(
            *purchases,
            [&](TFZapisRejestr& form) {
                ActivateForKeys(&form);
                const QList<QWidget*> frames{form.KursyWalut, form.TypVAT, form.VATMarza, form.KwotaGlowna};
                for (int i = 0; i < c.disabled; ++i)
                    frames[i]->setEnabled(false);
                const QMap<QString, QWidget*> expected{{QStringLiteral("currency"), form.KursyWalut->FocusableControl()},
                                                       {QStringLiteral("type"), form.TypVAT->FocusableControl()},
                                                       {QStringLiteral("margin"), form.VATMarza->FocusableControl()},
                                                       {QStringLiteral("amount"), form.KwotaGlowna->FocusableControl()}};
                form.FrKontrahent->ENip->setFocus();
                for (const QChar ch : QStringLiteral("777"))
                    form.FrKontrahent->ENip->insert(QString(ch));
                TFKontrahentBPopup& dropDown = FKontrahentBPopup();
                ASSERT_TRUE(dropDown.isVisible()) << "the type-ahead did not run";
                EXPECT_EQ(dropDown.ServedFrame, form.FrKontrahent);
                // The drop-down is placed by the form: at its left edge.
                EXPECT_EQ(dropDown.geometry().x(), form.mapToGlobal(QPoint(0, 0)).x());
                EXPECT_EQ(form.FrKontrahent->PopupBottom, form.height());
                dropDown.BSelectClick();
                QApplication::processEvents();
                EXPECT_EQ(form.FrKontrahent->GetPartyId(), 711);
                if (QString::fromLatin1(c.focused) == u"tab") {
                    EXPECT_EQ(form.Zakladki->currentWidget(), form.TabVAT);
                } else {
                    QWidget* want = expected.value(QString::fromLatin1(c.focused));
                    ASSERT_NE(want, nullptr);
                    EXPECT_EQ(form.focusWidget(), want)
                        << (form.focusWidget() ? form.focusWidget()->objectName().toStdString() : "none");
                }
                // Typing by hand (no choice from the list) leaves the focus in the NIP.
                form.Zakladki->setCurrentWidget(form.TabPodstawowe);
                form.FrKontrahent->ENip->setFocus();
                form.FrKontrahent->ENip->end(false);
                form.FrKontrahent->ENip->backspace();
                QApplication::processEvents();
                EXPECT_EQ(form.focusWidget(), form.FrKontrahent->ENip);
            },
            true));
    }
}

namespace {

// The KSeF number typed on a VAT entry is saved with it and shown by "Popraw"; a second entry
// with the same number asks, naming the first, and "Nie" keeps the form open; a marker beside a
// number refuses under "Uwaga!".
TEST_F(ZapisRejestrTest, TheKSeFNumberIsSavedShownAgainAndGuardedAgainstRepeatsAndMarkers)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    const QString number = QStringLiteral("5260250995-20250310-0123456789AB-8B");
    ASSERT_TRUE(Save(*list, [&](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("FV 1/2025"));
        form.KSeF->IDEdit->setText(number);
    }));
    const int id = IdOf(QStringLiteral("FV 1/2025"));
    EXPECT_EQ(Stored(QStringLiteral("FV 1/2025"), {QStringLiteral("KSeF_ID")}).value(QStringLiteral("ksef_id")).toString(),
              number);
    EXPECT_TRUE(Edit(*list, id, [&](TFZapisRejestr& form) { EXPECT_EQ(form.KSeF->GetKSeFID(), number); }));

    Ui->QueueAnswer(QStringLiteral("Ten numer KSeF (") + number +
                        QStringLiteral(") jest już przypisany do zapisu nr FV 1/2025 z dnia"),
                    IDNO);
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    EXPECT_FALSE(Save(*list, [&](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("FV 2/2025"));
        form.KSeF->IDEdit->setText(number);
    }));
    Ui->QueueAnswer(QStringLiteral("Dokument posiadający numer KsEF nie może być oznaczony"), IDOK);
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    EXPECT_FALSE(Save(*list, [&](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("FV 3/2025"));
        form.KSeF->IDEdit->setText(QStringLiteral("5260250995-20250311-0123456789AB-6E"));
        form.UstalRodzTransHandl->SetKody(QStringLiteral("BFK"));
    }));
    EXPECT_EQ(Entries(), 1);
}

// The receipt systems are the office's configuration: a reference typed on a VAT entry fills the
// address from the public KSeF's configured pattern, and the receipt of a system whose receipts the
// program fetches is shown from the entry form; saving a number whose check characters are wrong
// asks first.
TEST_F(ZapisRejestrTest, TheReceiptOfAnEntryComesFromTheConfiguredSystems)
{
    const QString ref = QStringLiteral("20250310-SE-0123456789-ABCDEF0123-4F");
    TLocalHttpServer::TrustTestAuthority();
    TLocalHttpServer service;
    ASSERT_TRUE(service.StartTls());
    Db().Exec(QStringLiteral("update KSEF_SYSTEM_UPO set ADRES = 'https://upo.example.test/odbior/{ref}' where KOD = 1"));
    Db().Exec(QStringLiteral("update KSEF_SYSTEM_UPO set ADRES = :a where KOD = 4"),
              {{QStringLiteral("a"), service.BaseUrl().toString() + QStringLiteral("/upo/{ref}")}});
    const QString serviceUrl = service.BaseUrl().toString() + QStringLiteral("/upo/") + ref;
    service.AnswerJson("GET", "/upo/" + ref.toLatin1(), 200,
                       "{\"upo\": \"" + QByteArray("<Potwierdzenie>UPO faktury</Potwierdzenie>").toBase64() + "\"}");
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    QString shown;
    ASSERT_TRUE(Save(*list, [&](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("FV 5/2025"));
        form.KSeF->UPOReferenceEdit->setText(ref);
        Q_EMIT form.KSeF->UPOReferenceEdit->editingFinished();
        EXPECT_EQ(form.KSeF->GetUPOURL(), QStringLiteral("https://upo.example.test/odbior/") + ref);
        form.KSeF->UPOURLEdit->setText(serviceUrl);
        Ui->QueueForm<TFXMLViewer>([&](TFXMLViewer& viewer) {
            shown = viewer.CppWebBrowser1->toPlainText();
            viewer.reject();
        });
        form.KSeF->UPOURLButton->click();
    }));
    EXPECT_TRUE(shown.contains(QStringLiteral("UPO faktury"))) << shown.toStdString();
    EXPECT_EQ(service.Requests().size(), 1);
    EXPECT_EQ(Stored(QStringLiteral("FV 5/2025"), {QStringLiteral("KSeF_UPO_URL")}).value(QStringLiteral("ksef_upo_url")).toString(),
              serviceUrl);

    Ui->QueueAnswer(QStringLiteral("Co najmniej jeden identyfikator KSeF jest niepoprawny!"), IDNO);
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    EXPECT_FALSE(Save(*list, [&](TFZapisRejestr& form) {
        Fill(form, QStringLiteral("FV 6/2025"));
        form.KSeF->IDEdit->setText(QStringLiteral("5265877635-20250826-0100001AF629-AE"));
    }));
    TWalidator::KSeF::UPO::SetSystems({TWalidator::KSeF::UPO::DefaultSystem()});
}

// The VAT entry form's counterparty frame shares the contractors chooser with the ledger's: a
// contractor added there is the one the entry is saved with.
TEST_F(ZapisRejestrTest, AContractorAddedInTheChooserIsTheOneTheEntryIsSavedWith)
{
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    int added = 0;
    ASSERT_TRUE(Save(*list, [&](TFZapisRejestr& form) {
        ChooseRate(form, QStringLiteral("23"));
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("1000"));
        form.ENumerDowodu->setText(QStringLiteral("FV 9/2025"));
        added = AddContractorInChooser(*Ui, *form.FrKontrahent, QStringLiteral("Sklep Nowy"));
        EXPECT_EQ(form.FrKontrahent->PartyId, added);
        EXPECT_EQ(form.FrKontrahent->ENazwa->text(), QStringLiteral("Sklep Nowy sp. z o.o."));
    }));
    ASSERT_GT(added, 0);
    EXPECT_EQ(Stored(QStringLiteral("FV 9/2025"), {QStringLiteral("ID_KONTRAHENTA")})[QStringLiteral("id_kontrahenta")].toInt(),
              added);
    EXPECT_EQ(CommittedScalar(QStringLiteral("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = :id"),
                              {{QStringLiteral("id"), added}})
                  .toString(),
              QStringLiteral("Sklep Nowy"));
    EXPECT_FALSE(Db().InTransaction());
}

} // namespace
