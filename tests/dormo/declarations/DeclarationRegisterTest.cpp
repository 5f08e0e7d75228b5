// The declaration register from the main window: whose declarations each context lists and the
// pre-filters of a register opened by another window, the columns by the e-declaration option,
// the date the year view compares, editing after the warning about a sent declaration, the row
// read again after a save, the printouts, deleting after the three warnings and the period lock,
// the properties panel kept between openings, the symbol columns and the PIT-RC commands.
#include <algorithm>
#include <functional>
#include <utility>

#include <QDateEdit>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/DateQuestion.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/DetaleDeklaracjiB.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/IniFile.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"

namespace {

const QString kRefused = QStringLiteral("Brak uprawnień do wykonania");
const QString kGenericQuestion = QStringLiteral("Czy potwierdzasz usunięcie");
const QString kVatQuestion = QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów");

QList<int> Keys(TWFDBGrid* grid)
{
    QList<int> keys;
    for (int r = 0; r < grid->Model()->rowCount(); ++r)
        keys << grid->Model()->Key(r).toInt();
    std::sort(keys.begin(), keys.end());
    return keys;
}

class DeclarationRegister : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterStaff();
        RegisterPrintDialog();
        ProgramOptions::UzywajEDeklaracji = 0;
        ProgramOptions::FiltrPoDacieDo = 0;
        ProgramOptions::OstrzegajOEDeklaracjach = 1;
        SetUpDone();
    }

    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    struct Row
    {
        int Id = 0;
        int Template = 1000;
        QString Month = QStringLiteral("2024-03-01");
        int Owner = 0; // 0: the current company
        int Employee = 0;
        int Status = 0;
        QVariant End = {};
    };

    void Store(const Row& r)
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, ID_PRACOWNIKA, MIESIAC_ROK, "
                                 "Data_Do, WLASCIWA, Data, Wzorzec, Nazwa, STATUS_KOD) values (:id, :w, :o, :p, :m, :e, 1, "
                                 ":m, 'X', :n, :s)"),
                  {{QStringLiteral("id"), r.Id},
                   {QStringLiteral("w"), r.Template},
                   {QStringLiteral("o"), r.Owner ? r.Owner : Current.Company},
                   {QStringLiteral("p"), r.Employee},
                   {QStringLiteral("m"), r.Month},
                   {QStringLiteral("e"), r.End},
                   {QStringLiteral("n"), QStringLiteral("Deklaracja %1").arg(r.Id)},
                   {QStringLiteral("s"), r.Status}});
    }

    // The values of a VAT-7 saved by its form, so that it can be saved or computed again.
    void FormValues(int id)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                                 "values (:id, 'Formularz', 'VAT7_22', '000', 0), (:id, 'PWlasciwa', '1', '010', 1)"),
                  {{QStringLiteral("id"), id}});
    }

    void Template(int id, int type, int whose)
    {
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "UdzialowiecProgramFirma) values (:id, :t, 'T', 'T', :n, :u)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("t"), type},
                   {QStringLiteral("n"), QStringLiteral("TEST%1").arg(id)},
                   {QStringLiteral("u"), whose}});
    }

    TFDeklaracjaB* Open(const QString& item = QStringLiteral("mDeklaracjaB2"), int kind = DeclarationKinds::Deklaracja)
    {
        RunCommand(item);
        return OpenedList<TFDeklaracjaB>(kind);
    }

    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }
};

TEST_F(DeclarationRegister, EachContextListsItsOwnDeclarationsAndPreFiltersAreBoundConditions)
{
    Template(3100, 1, -1);  // a partner's
    Template(3200, 8, 2);   // an employee's
    Template(3300, 41, 1);  // type 41 kept as the company's
    Store({.Id = 601});
    Store({.Id = 602, .Owner = 999});
    Store({.Id = 603, .Template = 3100, .Owner = Current.Partner});
    Store({.Id = 604, .Template = 3100, .Owner = Current.Partner, .Employee = 5});
    Store({.Id = 605, .Template = 3200, .Employee = 5});
    Store({.Id = 606, .Template = 3300, .Owner = 999, .Employee = 7});
    Store({.Id = 607, .Template = 3300});
    Store({.Id = 608, .Month = QStringLiteral("2023-03-01")});

    struct Case
    {
        const char* what;
        bool partner;
        const char* item;
        int kind;
        QList<int> expected;
        const char* caption;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"the company", false, "mDeklaracjaB2", 30, {601, 607, 608}, "Deklaracje"},
             {"the employees", false, "mDeklaracjePracownikow", 99, {605, 606}, "Deklaracje pracowników"},
             {"the partner", true, "mDeklaracjeUdzialowca", 30, {603}, "Deklaracje"}}) {
        if (c.partner)
            EnterPartner(Current.Partner);
        else
            EnterCompany(Current.Company);
        TFDeklaracjaB* list = Open(QString::fromLatin1(c.item), c.kind);
        ASSERT_NE(list, nullptr) << c.what;
        EXPECT_EQ(Keys(list->DBGrid), c.expected) << c.what;
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(list->FilterTreeNumber(), c.partner ? 107 : 108) << c.what;
        // The owner is a bound value, never part of the statement's text.
        EXPECT_TRUE(list->BrowseDataSet->SelectSql().contains(QStringLiteral(":wlasciciel"))) << c.what;
        EXPECT_EQ(list->BrowseDataSet->Params().value(QStringLiteral("wlasciciel")).toInt(),
                  c.partner ? Current.Partner : Current.Company)
            << c.what;
        delete list;
    }

    // Another window's chooser with the pre-filters, in the empty context too: a valid condition
    // with the values bound (the year view, stored down, does not limit a register of one type).
    EnterCompany(Current.Company);
    struct PreFilter
    {
        const char* what;
        bool empty;
        QVariant from;
        QVariant to;
        QList<int> expected;
    };
    Store({.Id = 609, .Owner = 999, .End = QStringLiteral("2024-03-31")});
    for (const PreFilter& p : std::initializer_list<PreFilter>{
             {"company, type 3", false, {}, {}, {601, 608}},
             {"company, type 3 of March 2024", false, QDate(2024, 3, 1), {}, {601}},
             {"empty context, type 3", true, {}, {}, {601, 602, 608, 609}},
             {"empty context, type 3 of March 2024 ending on its last day", true, QDate(2024, 3, 1), QDate(2024, 3, 31),
              {609}}}) {
        if (p.empty)
            LeaveContext();
        DataM->Ini()->WriteString(QStringLiteral("BROW_POS FDeklaracjaB 3"), QStringLiteral("BRokFiltruj"),
                                  QStringLiteral("1"));
        ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaIDTypu"), 3);
        if (p.from.isValid())
            ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaOkresOd"), p.from);
        if (p.to.isValid())
            ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaOkresDo"), p.to);
        QList<int> shown;
        bool yearDown = true;
        Ui->QueueForm<TFDeklaracjaB>([&](TFDeklaracjaB& list) {
            shown = Keys(list.DBGrid);
            yearDown = list.BRokFiltruj->isChecked();
            EXPECT_FALSE(list.BrowseDataSet->SelectSql().contains(QStringLiteral("2024-03"))) << p.what;
            list.reject();
        });
        DataM->SelectFromBrowser(DeclarationKinds::Deklaracja, QStringLiteral("0"));
        EXPECT_EQ(shown, p.expected) << p.what;
        EXPECT_FALSE(yearDown) << p.what;
        if (p.empty)
            EnterCompany(Current.Company);
    }
}

TEST_F(DeclarationRegister, ColumnsFollowTheEDeclarationOptionAndTheYearViewItsDateOption)
{
    struct Case
    {
        int eDeclarations;
        const char* item;
        int kind;
        int columns;
    };
    for (const Case& c : std::initializer_list<Case>{{0, "mDeklaracjaB2", 30, 9},
                                                     {0, "mDeklaracjePracownikow", 99, 10},
                                                     {1, "mDeklaracjaB2", 30, 20},
                                                     {1, "mDeklaracjePracownikow", 99, 21}}) {
        ProgramOptions::UzywajEDeklaracji = c.eDeclarations;
        TFDeklaracjaB* list = Open(QString::fromLatin1(c.item), c.kind);
        ASSERT_NE(list, nullptr);
        const QList<TWFColumn>& columns = list->DBGrid->Columns();
        EXPECT_EQ(columns.size(), c.columns) << c.item << c.eDeclarations;
        EXPECT_EQ(columns.value(7).Title, QStringLiteral("Tryb i status deklaracji"));
        EXPECT_EQ(columns.value(7).Hint, QStringLiteral("N:Nie określono, E: elektroniczna, T: tradycyjna \"papierowa\""));
        EXPECT_EQ(columns.value(8).Title, QStringLiteral("Blokada autom. oblicz."));
        // "US" and the lock are yes/no marks; the mode and status is text.
        EXPECT_EQ(columns.value(6).Kind, dormo::db::ColumnKind::Boolean);
        EXPECT_EQ(columns.value(8).Kind, dormo::db::ColumnKind::Boolean);
        EXPECT_EQ(columns.value(7).Kind, dormo::db::ColumnKind::Text);
        if (c.eDeclarations) {
            const int s = c.columns - 7;
            EXPECT_EQ(columns.value(s).Title, QStringLiteral("S"));
            EXPECT_TRUE(columns.value(s).Hint.contains(QStringLiteral("P- Ministerstwa Finansóww (d. \"produkcyjny\")")));
            EXPECT_EQ(columns.value(c.columns - 3).Title, QStringLiteral("R"));
            EXPECT_EQ(columns.last().Title, QStringLiteral("Informacje dodatkowe"));
        }
        // The filter tree begins with the state without e-declarations; they add their own.
        QStringList captions;
        for (const TFilterComponent* f : list->FilterComponents)
            captions << f->Caption;
        EXPECT_EQ(captions.contains(QStringLiteral("Dekl. z autoprzeliczaniem")), c.eDeclarations == 1);
        EXPECT_TRUE(captions.contains(QStringLiteral("Okresy")));
        delete list;
    }

    // A declaration of December 2023 to February 2024 is of 2024 by its end only.
    Store({.Id = 611, .Month = QStringLiteral("2023-12-01"), .End = QStringLiteral("2024-02-29")});
    Store({.Id = 612, .Month = QStringLiteral("2024-01-01")});
    Month(2024, 3);
    for (const int byEnd : {0, 1}) {
        ProgramOptions::FiltrPoDacieDo = byEnd;
        TFDeklaracjaB* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->YearColumn, byEnd ? QStringLiteral(" coalesce(Data_do,Miesiac_rok) ") : QStringLiteral("miesiac_rok"));
        list->BRokFiltruj->click();
        EXPECT_EQ(Keys(list->DBGrid), byEnd ? (QList<int>{611, 612}) : (QList<int>{612})) << byEnd;
        list->BRokFiltruj->click();
        delete list;
    }
    // The list sorts by its mode and status column on both engines: "T: Robocza" before
    // "T: Zatwierdzona", and the other way round.
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Status = case ID when 611 then 'Zatwierdzona' else 'Robocza' end"));
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    for (const bool descending : {false, true}) {
        list->BrowseDataSet->SetUserSort(QStringLiteral("STATUS_EX"), descending);
        list->DBGrid->RefreshIt();
        ASSERT_EQ(list->DBGrid->Model()->rowCount(), 2);
        EXPECT_EQ(list->DBGrid->Model()->Key(0).toInt(), descending ? 611 : 612) << descending;
    }
}

TEST_F(DeclarationRegister, EditingASentDeclarationAsksFirstAndOneBeingSentIsRefused)
{
    Store({.Id = 621});
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    const QString paper = QStringLiteral("Ta deklaracja została już wysłana do Urzędu Skarbowego.");
    const QString electronic = QStringLiteral("Ta e-deklaracja została już wysłana na serwer Ministerstwa Finansów.");
    struct Case
    {
        int status;
        int warn;
        QString question; // empty: none
        int answer;
        bool opens;
    };
    const int yes = TDCBF_YES_BUTTON;
    const int no = TDCBF_NO_BUTTON;
    for (const Case& c : {Case{899, 1, paper, no, false}, Case{899, 1, paper, yes, true},
                          Case{200, 1, electronic, no, false}, Case{301, 1, electronic, yes, true},
                          Case{899, 0, QString(), 0, true}, Case{803, 1, QString(), 0, true}}) {
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set STATUS_KOD = :s where ID = 621"), {{QStringLiteral("s"), c.status}});
        ProgramOptions::OstrzegajOEDeklaracjach = c.warn;
        ASSERT_TRUE(list->DBGrid->LocateKey(621));
        if (!c.question.isEmpty())
            Ui->QueueAnswer(c.question, c.answer);
        bool opened = false;
        if (c.opens)
            Ui->QueueAnswer(kVatQuestion, IDNO);
        if (c.opens)
            Ui->QueueForm<TFFormularzDeklaracji>([&opened](TFFormularzDeklaracji& form) {
                opened = true;
                form.reject();
            });
        list->BUpdate->click();
        EXPECT_EQ(opened, c.opens) << c.status << ' ' << c.warn;
        EXPECT_TRUE(Ui->UnreadMessages().isEmpty()) << c.status;
    }
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set STATUS_KOD = 904 where ID = 621"));
    Ui->ExpectMessage(QStringLiteral("Deklaracja jest w trakcie wysyłąania, edycja nie jest możliwa"));
    list->BUpdate->click();
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PrzeglDekl.Edy")});
        Ui->ExpectMessage(kRefused);
        list->BUpdate->click();
    }
}

TEST_F(DeclarationRegister, ASavedDeclarationReReadsItsRowAndThePanelFollowsIt)
{
    Store({.Id = 631});
    Store({.Id = 632, .Month = QStringLiteral("2024-02-01")});
    FormValues(632);
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    list->BWlasciwosciObiektu->click();
    ASSERT_FALSE(list->FrWlasciwosciObiektu->isHidden());

    // Changed behind the list: only that row is read again.
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Nazwa = 'Poprawiona' where ID = 631"));
    const qint64 rowsBefore = list->BrowseDataSet->RowsFetched();
    list->OdswiezWierszDeklaracji(631);
    EXPECT_EQ(list->BrowseDataSet->RowsFetched() - rowsBefore, 1);
    EXPECT_TRUE(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwa")).contains(QStringLiteral("Poprawiona")));
    EXPECT_EQ(list->FrWlasciwosciObiektu->ObjectId, 631);
    // A row the list no longer gives: the whole list again.
    Db().Exec(QStringLiteral("delete from KP_DEKLARACJA where ID = 631"));
    list->OdswiezWierszDeklaracji(631);
    EXPECT_EQ(Keys(list->DBGrid), QList<int>{632});

    // Saved from its form: the panel shows it.
    ASSERT_TRUE(list->DBGrid->LocateKey(632));
    Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& form) { form.BOK->click(); });
    Ui->QueueAnswer(kVatQuestion, IDNO);
    list->BUpdate->click();
    EXPECT_EQ(list->FrWlasciwosciObiektu->ObjectId, 632);
    EXPECT_EQ(list->DBGrid->CurrentKey().toInt(), 632);
}

TEST_F(DeclarationRegister, PrintoutsOfferWhatTheRowHasAndRefuseWhatItLacks)
{
    Store({.Id = 641});
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(641));
    // A VAT-7 through its form's printout.
    int pages = 0;
    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj deklarację"));
    Ui->QueueForm<TFPodgladDeklaracji>([&pages](TFPodgladDeklaracji& p) {
        pages = p.pvPodglad->pageCount();
        p.BAnuluj->click();
    });
    list->BDrukuj->click();
    EXPECT_EQ(shown->mid(1), (QStringList{QStringLiteral("Drukuj deklarację"),
                                          QStringLiteral("Drukuj Urzędowe Poświadczenie Odbioru")}));
    EXPECT_GE(pages, 1);
    // No receipt without the gateway's acceptance; the receipt's right first.
    QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj Urzędowe Poświadczenie Odbioru"));
    Ui->ExpectMessage(QStringLiteral("Brak Urzędowego Potwierdzenia Odbioru dla tej deklaracji"));
    list->BDrukuj->click();
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PrzeglDekl.Edekl.DrukUPO")});
        QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj Urzędowe Poświadczenie Odbioru"));
        Ui->ExpectMessage(kRefused);
        list->BDrukuj->click();
    }
    delete list;

    // A partner's PIT-5 of template 310 and on offers its art. 26i statement; a legacy one of
    // 2000 has no printout.
    Template(3310, 9, -1);
    Template(300, 1, -1);
    Template(4, 1, -1);
    Store({.Id = 642, .Template = 3310, .Month = QStringLiteral("2024-02-01"), .Owner = Current.Partner});
    Store({.Id = 643, .Template = 300, .Month = QStringLiteral("2024-01-01"), .Owner = Current.Partner});
    Store({.Id = 644, .Template = 4, .Month = QStringLiteral("2000-12-01"), .Owner = Current.Partner});
    for (const auto& [day, sales] : {std::pair{QStringLiteral("2020-01-01"), 0}, std::pair{QStringLiteral("2024-02-10"), 1},
                                     std::pair{QStringLiteral("2024-04-01"), 0}})
        Db().Exec(QStringLiteral("insert into KP_26I_STATUS (ID, ID_UDZIALOWCA, DataOd, Sprzedaz26i, Zakup26i) values "
                                 "((select coalesce(max(ID), 0) + 1 from KP_26I_STATUS), :p, :d, :s, 1)"),
                  {{QStringLiteral("p"), Current.Partner}, {QStringLiteral("d"), QDate::fromString(day, Qt::ISODate)},
                   {QStringLiteral("s"), sales}});
    EnterPartner(Current.Partner);
    list = Open(QStringLiteral("mDeklaracjeUdzialowca"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(643));
    auto offered = QueuePrintoutChoice(*Ui, QString());
    list->BDrukuj->click();
    EXPECT_EQ(offered->size(), 3);
    ASSERT_TRUE(list->DBGrid->LocateKey(642));
    offered = QueuePrintoutChoice(*Ui, QStringLiteral("Zestawienie 26i"));
    const QString pdf = QueueStandardPdf(*Ui, TempPath(), QStringLiteral("zestawienie26i"));
    list->BDrukuj->click();
    EXPECT_EQ(offered->value(3), QStringLiteral("Zestawienie 26i"));
    const PdfText text = PdfText::Read(pdf);
    ASSERT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    for (const QString& part : {QStringLiteral("Zestawienie 26i"), QStringLiteral("2020-01-01"), QStringLiteral("2024-02-10"),
                                QStringLiteral("01.02.2024 - 29.02.2024")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("2024-04-01")));
    ASSERT_TRUE(list->DBGrid->LocateKey(644));
    QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj deklarację"));
    Ui->ExpectMessage(QStringLiteral("Dla tego wzorca deklaracji Pit-5 nie zdefiniowano wydruku!"));
    list->BDrukuj->click();
}

TEST_F(DeclarationRegister, TheReceiptOfAnAcceptedDeclarationIsPrintedNotTheDeclaration)
{
    Store({.Id = 645, .Status = 200});
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set UPO = :u, E_DEKLARACJA = '<Deklaracja><Kod>VAT-7</Kod></Deklaracja>' "
                             "where ID = 645"),
              {{QStringLiteral("u"), QStringLiteral("<Potwierdzenie><NumerReferencyjny>ab12cd34</NumerReferencyjny>"
                                                    "</Potwierdzenie>")}});
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(645));
    QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj Urzędowe Poświadczenie Odbioru"));
    QString title;
    QString text;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
        title = results.windowTitle();
        text = results.Memo->toPlainText();
        results.done(1);
    });
    list->BDrukuj->click();
    EXPECT_EQ(title, QStringLiteral("Urzędowe Poświadczenie Odbioru"));
    EXPECT_TRUE(text.contains(QStringLiteral("NumerReferencyjny: ab12cd34"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<Kod>VAT-7</Kod>"))) << text.toStdString();
}

TEST_F(DeclarationRegister, TheMarkedDeclarationsArePrintedEachWithItsOwnValues)
{
    for (const int id : {646, 647, 648}) {
        Store({.Id = id});
        FormValues(id);
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                                 "values (:id, 'POpis', :opis, '010', 2)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("opis"), QStringLiteral("opis %1").arg(id)}});
    }
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    QStringList printed;
    const auto preview = [this, &printed](int count) {
        for (int i = 0; i < count; ++i)
            Ui->QueueForm<TFPodgladDeklaracji>([&printed](TFPodgladDeklaracji& p) {
                const auto& modules = dormo::forms::SilnikFormularzy().Modules();
                printed << (modules.empty() ? QString() : modules.front().Value(QStringLiteral("POpis")));
                p.BAnuluj->click();
            });
    };
    // Two marked while the cursor stands on a third: the marked ones, each its own.
    ASSERT_TRUE(list->DBGrid->LocateKey(647));
    list->DBGrid->SetMarkedKeys({QStringLiteral("646"), QStringLiteral("648")});
    QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj deklarację"));
    preview(2);
    list->BDrukuj->click();
    printed.sort();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("opis 646"), QStringLiteral("opis 648")}));
    // None marked: the current one.
    printed.clear();
    list->DBGrid->SetMarkedKeys({});
    QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj deklarację"));
    preview(1);
    list->BDrukuj->click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("opis 647")});
}

TEST_F(DeclarationRegister, DeletingWarnsOfWhatItBreaksAndRefusesALockedMonth)
{
    Template(3401, 16, 1); // a VAT-UEK
    Store({.Id = 651, .Template = 3401});
    Store({.Id = 652, .Template = 3401});
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC) values (652, 'UEKdoUEK', '651')"));
    Store({.Id = 653, .Status = 200});
    Store({.Id = 654, .Month = QStringLiteral("2024-01-01")});
    Store({.Id = 655, .Month = QStringLiteral("2024-02-01")});
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    const auto exists = [this](int id) {
        return Count(QStringLiteral("select count(*) from KP_DEKLARACJA where ID = %1").arg(id)) == 1;
    };
    const QString vatUek = QStringLiteral("Wśród deklaracji wskazanych do usunięcia są deklaracje VAT-UEK");
    const QString sent = QStringLiteral("Wśród deklaracji wskazanych do usunięcia są e-deklaracje wysłane");

    // No to any question deletes nothing.
    list->DBGrid->SetMarkedKeys({QStringLiteral("651"), QStringLiteral("653")});
    Ui->QueueAnswer(vatUek, IDNO);
    list->BDel->click();
    Ui->QueueAnswer(vatUek, IDYES);
    Ui->QueueAnswer(sent, IDNO);
    list->BDel->click();
    EXPECT_TRUE(exists(651) && exists(653));
    // Each question names the declarations it is about, one a line.
    EXPECT_TRUE(Ui->Messages().value(0).contains(QStringLiteral(".\nX za 01.03.2024, Deklaracja 651,")))
        << Ui->Messages().value(0).toStdString();
    EXPECT_FALSE(Ui->Messages().value(0).contains(QStringLiteral("Deklaracja 653")));

    // Nothing marked: the current row alone, and without the option no question for a sent one.
    list->DBGrid->SetMarkedKeys({});
    ProgramOptions::OstrzegajOEDeklaracjach = 0;
    ASSERT_TRUE(list->DBGrid->LocateKey(653));
    Ui->QueueAnswer(kGenericQuestion, IDYES);
    list->BDel->click();
    EXPECT_FALSE(exists(653));
    EXPECT_TRUE(exists(651));

    // A locked month: the questions first, then the refusal.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Narz.EdyOkrZablok")});
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2024-03-01')"),
                  {{QStringLiteral("f"), Current.Company}});
        ASSERT_TRUE(list->DBGrid->LocateKey(651));
        Ui->QueueAnswer(vatUek, IDYES);
        Ui->ExpectMessage(QStringLiteral("Wybrany zapis (zapisy) znajduje się w okresie zablokowanym"));
        list->BDel->click();
        EXPECT_TRUE(exists(651));
    }

    // After a deletion an open details view of the PIT family reads again, one of type 508 not.
    ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), 1);
    TFBrowser::OpenBrowserForIds(89, 0, {QStringLiteral("654")});
    ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), 508);
    TFBrowser::OpenBrowserForIds(185, 0, {QStringLiteral("654")});
    auto* pit = OpenedList<TFDetaleDeklaracjiB>(89);
    auto* rc = OpenedList<TFDetaleDeklaracjiB>(185);
    ASSERT_TRUE(pit && rc);
    const qint64 pitBefore = pit->BrowseDataSet->StatementsRun();
    const qint64 rcBefore = rc->BrowseDataSet->StatementsRun();
    ASSERT_TRUE(list->DBGrid->LocateKey(654));
    Ui->QueueAnswer(kGenericQuestion, IDYES);
    list->BDel->click();
    EXPECT_FALSE(exists(654));
    EXPECT_GT(pit->BrowseDataSet->StatementsRun(), pitBefore);
    EXPECT_EQ(rc->BrowseDataSet->StatementsRun(), rcBefore);
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PrzeglDekl.Usu")});
        ASSERT_TRUE(list->DBGrid->LocateKey(655));
        Ui->ExpectMessage(kRefused);
        list->BDel->click();
        EXPECT_TRUE(exists(655));
    }
}

TEST_F(DeclarationRegister, ARevenueRowWarnsOnlyForAPartnerSigningByIncome)
{
    Template(3100, 1, -1);
    Store({.Id = 661, .Template = 3100, .Owner = Current.Partner});
    Db().Exec(QStringLiteral("insert into KP_D_PrzychodyZaPoprzednieLata (ID, ID_Udzialowca, Rok, Kwota, IDDeklaracji) "
                             "values (1, :p, 2023, 1000, 661)"),
              {{QStringLiteral("p"), Current.Partner}});
    EnterPartner(Current.Partner);
    TFDeklaracjaB* list = Open(QStringLiteral("mDeklaracjeUdzialowca"));
    ASSERT_NE(list, nullptr);
    const QString revenue = QStringLiteral("powiązane są z przychodami");
    for (const int byIncome : {0, 1}) {
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set AutoryzacjaPrzychodem = :a where ID = :p"),
                  {{QStringLiteral("a"), byIncome}, {QStringLiteral("p"), Current.Partner}});
        ASSERT_TRUE(list->DBGrid->LocateKey(661));
        if (byIncome)
            Ui->QueueAnswer(revenue, IDNO);
        else
            Ui->QueueAnswer(kGenericQuestion, IDNO);
        list->BDel->click();
        EXPECT_EQ(Ui->Messages().last().contains(revenue), byIncome == 1);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DEKLARACJA where ID = 661")), 1);
}

TEST_F(DeclarationRegister, ThePanelAndItsCategoriesComeBackAndSymbolColumnsShowPictures)
{
    Store({.Id = 671});
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BWlasciwosciObiektu->isChecked());
    list->BWlasciwosciObiektu->click();
    list->FrWlasciwosciObiektu->SetCategoryState(QStringLiteral("0101"));
    list->close();
    delete list;
    list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BWlasciwosciObiektu->isChecked());
    EXPECT_FALSE(list->FrWlasciwosciObiektu->isHidden());
    EXPECT_TRUE(list->FrWlasciwosciObiektu->GetCategoryState().startsWith(QStringLiteral("0101")));

    struct Cell
    {
        const char* field;
        const char* text;
        int picture;
    };
    for (const Cell& c : {Cell{"Liczona", "0", 34}, Cell{"Liczona", "1", -1}, Cell{"RodzajPodpisu", "K", 36},
                          Cell{"RodzajPodpisu", "P", 35}, Cell{"RodzajPodpisu", "-", 40}, Cell{"RodzajPodpisu", "", -1}})
        EXPECT_EQ(TFDeklaracjaB::IkonaKomorki(QString::fromLatin1(c.field), QString::fromLatin1(c.text)), c.picture)
            << c.field << ' ' << c.text;
}

TEST_F(DeclarationRegister, TheRepairMenuMarksAPitRcAsNotVerified)
{
    Store({.Id = 681});
    Db().Exec(QStringLiteral("insert into KP_D_PITRCV (ID_DEKLARACJI, ZWERYFIKOWANA) values (681, 1)"));
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(681));
    ASSERT_EQ(list->mZmienNaNiezweryfikowany->text(), QStringLiteral("Zmień status formularza PIT-RC na niezweryfikowany"));
    list->mZmienNaNiezweryfikowany->trigger();
    EXPECT_EQ(Count(QStringLiteral("select ZWERYFIKOWANA from KP_D_PITRCV where ID_DEKLARACJI = 681")), 0);
    // "Przelew" of this proper VAT-7 without its receipt asks first; cancelled, nothing opens.
    Ui->QueueAnswer(QStringLiteral("nie posiada UPO. Czy kontynuować?"), IDCANCEL);
    list->BPrzelew->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")), 0);
}

// "Operacje deklaracji": the status and filing commands over the marked declarations.
class DeclarationOperations : public DeclarationRegister
{
protected:
    TFDeklaracjaB* OpenWith(const QList<Row>& rows)
    {
        for (const Row& r : rows)
            Store(r);
        return Open();
    }

    QAction* Item(TFDeklaracjaB* list, const char* name)
    {
        return list->findChild<QAction*>(QString::fromLatin1(name));
    }

    // The command as a user gives it: the button's menu opened under its right, then the item.
    void Run(TFDeklaracjaB* list, const char* name)
    {
        list->BEDeklaracje->click();
        QAction* item = Item(list, name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        list->OperacjeMenu->hide();
    }

    QVariant Column(int id, const char* column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_DEKLARACJA where ID = %2").arg(QString::fromLatin1(column)).arg(id));
    }
};

TEST_F(DeclarationOperations, TheMenuOffersTheEDeclarationItemsOnlyWhileTheyAreInUseAndNeedsItsRight)
{
    TFDeklaracjaB* list = OpenWith({{.Id = 701}});
    ASSERT_NE(list, nullptr);
    QStringList top;
    for (QAction* a : list->OperacjeMenu->actions())
        if (!a->isSeparator())
            top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("Zmień status zaz&naczonych e-deklaracji na \"gotowe do podpisania\" "),
                                QStringLiteral("&Podpisz zaznaczone e-deklaracje "),
                                QStringLiteral("&Wyślij zaznaczone e-deklaracje"),
                                QStringLiteral("Po&bierz Urzędowe Poświadczenia Odbioru dla zanaczonych deklaracji"),
                                QStringLiteral("Inne operacje na deklaracjach elektronicznych"),
                                QStringLiteral("Operacje na deklaracjach tradycyjnych (\"papierowych\")"),
                                QStringLiteral("Operacje naprawczo - kontrolne deklaracji"),
                                QStringLiteral("Skróty klawiaturowe")}));
    for (const int e : {0, 1}) {
        ProgramOptions::UzywajEDeklaracji = e;
        list->BEDeklaracje->click();
        for (QAction* a : {list->Sporzdzonenagotowe1, list->mPodpiszDeklaracje, list->mWyslijDeklaracje,
                           list->mPrzypiszOdpowiedzialna})
            EXPECT_EQ(a->isVisible(), e == 1) << a->objectName().toStdString();
        for (const char* kept : {"mPobierzUPO", "mPrzypiszOdpowiedzialnaT", "mZmienStatusNaRobocze"})
            EXPECT_TRUE(Item(list, kept)->isVisible()) << kept;
        list->OperacjeMenu->hide();
    }
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PrzeglDekl.Edekl")});
    Ui->ExpectMessage(kRefused);
    list->BEDeklaracje->click();
    EXPECT_FALSE(list->OperacjeMenu->isVisible());
}

TEST_F(DeclarationOperations, SigningIsRefusedOnceAMarkedDeclarationIsSentWithoutTheRightForSentOnes)
{
    ProgramOptions::UzywajEDeklaracji = 1;
    TFDeklaracjaB* list = OpenWith({{.Id = 711, .Status = 901}, {.Id = 712, .Status = 899}});
    ASSERT_NE(list, nullptr);
    QList<QStringList> signedBatches;
    EDeklaracjeBatches().Podpisz = [&signedBatches](TWFDBGrid* grid) { signedBatches << grid->MarkedKeys(); };
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Edekl.OpDeklWysl")});
    list->DBGrid->SetMarkedKeys({QStringLiteral("711")});
    Run(list, "mPodpiszDeklaracje");
    list->DBGrid->SetMarkedKeys({QStringLiteral("711"), QStringLiteral("712")});
    Ui->ExpectMessage(kRefused);
    Run(list, "mPodpiszDeklaracje");
    EXPECT_EQ(signedBatches, QList<QStringList>{{QStringLiteral("711")}});
    EDeklaracjeBatches().Podpisz = {};
}

TEST_F(DeclarationOperations, PaperDeclarationsMoveStepByStepAndOnlyProperOnesGoToApproval)
{
    TFDeklaracjaB* list = OpenWith({{.Id = 721}, {.Id = 722, .Status = 899}, {.Id = 723, .Status = 902}});
    ASSERT_NE(list, nullptr);
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 0 where ID = 723"));
    struct Step
    {
        const char* item;
        QList<int> marked;
        int changed;
        QList<int> codes; // of 721, 722, 723 afterwards
    };
    for (const Step& s : std::initializer_list<Step>{
             {"mZmienStatusNaRobocze", {721, 722, 723}, 2, {800, 899, 800}},
             {"mZmienRoboczeNaGotowe", {721, 723}, 1, {801, 899, 800}},
             {"mZmienGotoweNaZatwierdzone", {721, 723}, 1, {803, 899, 800}},
             {"mZmienZatwierdzoneNaWyslane", {721}, 1, {899, 899, 800}},
             {"mZmienStatusNaNieDotyczy", {721, 722, 723}, 1, {899, 899, 0}}}) {
        QStringList keys;
        for (int id : s.marked)
            keys << QString::number(id);
        list->DBGrid->SetMarkedKeys(keys);
        Ui->ExpectMessage(QStringLiteral("Ilość deklaracji o zmienionych statusach : ") + QString::number(s.changed));
        Run(list, s.item);
        EXPECT_EQ((QList<int>{Column(721, "STATUS_KOD").toInt(), Column(722, "STATUS_KOD").toInt(),
                              Column(723, "STATUS_KOD").toInt()}),
                  s.codes)
            << s.item;
    }
    EXPECT_EQ(Column(721, "Status").toString(), QStringLiteral("Wysłana"));
}

TEST_F(DeclarationOperations, EachMarkedPaperDeclarationGetsAHistoryRecordChangedOrNot)
{
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 1);
    TFDeklaracjaB* list = OpenWith({{.Id = 725}, {.Id = 726, .Status = 899}, {.Id = 727}});
    ASSERT_NE(list, nullptr);
    const auto records = [this](int id) {
        return Count(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 30 and IDOryginalu = %1").arg(id));
    };
    // 726 is sent and stays so, yet it was marked: the record tells of the command; 727 was not marked.
    list->DBGrid->SetMarkedKeys({QStringLiteral("725"), QStringLiteral("726")});
    Ui->ExpectMessage(QStringLiteral("Ilość deklaracji o zmienionych statusach : 1"));
    Run(list, "mZmienStatusNaRobocze");
    EXPECT_EQ((QList<int>{records(725), records(726), records(727)}), (QList<int>{1, 1, 0}));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NrDokumentu from KP_HISTORIA where IDTypu = 30 and IDOryginalu = 725"))
                  .toString()
                  .left(5),
              Db().Scalar(QStringLiteral("select w.NAZWA from KP_WZORZEC_DEKLARACJI w join KP_DEKLARACJA d on d.ID_WZORCA = "
                                         "w.ID where d.ID = 725"))
                  .toString()
                  .left(5));
    Ui->ExpectMessage(QStringLiteral("Ilość deklaracji o zmienionych statusach : 1"));
    Run(list, "mZmienStatusNaNieDotyczy");
    EXPECT_EQ((QList<int>{records(725), records(726), records(727)}), (QList<int>{2, 2, 0}));
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 0);
}

TEST_F(DeclarationOperations, TheFilingStateCommandsChangeOnlyTheDeclarationsTheyFitUnderTheirRights)
{
    ProgramOptions::UzywajEDeklaracji = 1;
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 1);
    TFDeklaracjaB* list = OpenWith({{.Id = 741, .Status = 200},
                                    {.Id = 742, .Status = 901},
                                    {.Id = 743, .Status = 903},
                                    {.Id = 744, .Status = 101},
                                    {.Id = 745, .Status = 902}});
    ASSERT_NE(list, nullptr);
    // Everything filing left behind, and one of the receipt's fields.
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Serwer_ED = 'T', UPO = '<upo/>', UID = 'REF', DataWyslania = "
                             "'2024-04-02 10:00:00', E_DEKLARACJA_SGN = '<sgn/>', E_DEKLARACJA = '<d/>', NazwaPodmiotu = 'MF'"));
    const QString gateway = QStringLiteral("Wśród zaznaczonych deklaracji są takie, które nie mają statusu gotowych do "
                                           "podpisania lub podpisanych.\nSerwer docelowy nie zostanie dla nich zmieniony.");
    const QString resetQuestion = QStringLiteral("Z zaznaczonych elektronicznych deklaracji zostanie usunięte Urzędowe "
                                                 "Poświadczenie Odbioru oraz ich identyfikator (o ile posiadają)!");
    const QString notInFiling = QStringLiteral("Wśród zaznaczonych deklaracji są takie, które nie są objęte systemem "
                                               "e-deklaracji");
    const QString removeQuestion = QStringLiteral("Z zaznaczonych deklaracji zostanie usunięta ich wersja elektroniczna");
    const char* columns = "cast(STATUS_KOD as varchar(10)) || '|' || coalesce(Status, '') || '|' || coalesce(Serwer_ED, "
                          "'') || '|' || coalesce(UPO, '') || '|' || coalesce(UID, '') || '|' || case when DataWyslania is "
                          "null then '' else 'D' end || '|' || coalesce(E_DEKLARACJA_SGN, '') || '|' || "
                          "coalesce(E_DEKLARACJA, '') || '|' || coalesce(NazwaPodmiotu, '')";
    const QString kept = QStringLiteral("<upo/>|REF|D|<sgn/>|<d/>|MF");
    struct Case
    {
        const char* item;
        QList<int> marked;
        std::function<void()> answers;
        QMap<int, QString> rows; // afterwards
        bool recorded = true;    // one history record per marked declaration, changed or not
    };
    const Case cases[] = {
        {"Zmieserwernaktrytrafimajedeklaracjenaprodukcyjny1",
         {741, 742, 743, 744},
         [&] { Ui->ExpectMessage(gateway); },
         {{741, QStringLiteral("200||T|") + kept},
          {742, QStringLiteral("901||P|") + kept},
          {743, QStringLiteral("903||P|") + kept},
          {744, QStringLiteral("101||P|") + kept}}},
        {"Sporzdzonenagotowe1",
         {743, 745},
         [&] {
             Ui->QueueAnswer(resetQuestion, IDYES);
             Ui->ExpectMessage(notInFiling);
         },
         {{743, QStringLiteral("901|Gotowa do podpisania|P|||||<d/>|MF")}, {745, QStringLiteral("902||T|") + kept}}},
        {"Sporzdzonenagotowe1",
         {744},
         [&] { Ui->QueueAnswer(resetQuestion, IDNO); },
         {{744, QStringLiteral("101||P|") + kept}},
         false},
        {"Zmiestatuszaznaczonychedeklaracjinagotowedopodpisania1",
         {742},
         [&] { Ui->QueueAnswer(removeQuestion, IDYES); },
         {{742, QStringLiteral("0|Nie dotyczy|P||||||MF")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QStringList keys;
        for (int id : c.marked)
            keys << QString::number(id);
        list->DBGrid->SetMarkedKeys(keys);
        const int history = Count(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 30"));
        c.answers();
        Run(list, c.item);
        for (auto it = c.rows.begin(); it != c.rows.end(); ++it)
            EXPECT_EQ(Column(it.key(), columns).toString(), it.value()) << it.key();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 30")) - history,
                  c.recorded ? int(c.marked.size()) : 0);
    }
    // Nothing marked: each command says so and changes nothing.
    list->DBGrid->SetMarkedKeys({});
    for (const char* item : {"Zmiestatus1", "Sporzdzonenagotowe1", "Zmiestatuszaznaczonychedeklaracjinagotowedopodpisania1"}) {
        SCOPED_TRACE(item);
        Ui->ExpectMessage(QStringLiteral("Nie zaznaczono żadnej deklaracji"));
        Run(list, item);
    }
    EXPECT_EQ(Column(741, "Serwer_ED").toString(), QStringLiteral("T"));
    // A clerk without the command's right is refused before anything changes.
    list->DBGrid->SetMarkedKeys({QStringLiteral("743")});
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PrzeglDekl.Edekl.ZmienSerwerEDTest")});
    Ui->ExpectMessage(kRefused);
    Run(list, "Zmiestatus1");
    EXPECT_EQ(Column(743, "Serwer_ED").toString(), QStringLiteral("P"));
    ProgramOptions::SetHistoryFlag(DeclarationKinds::Deklaracja, 0);
}

TEST_F(DeclarationOperations, TheProperMarkMovesWithinItsPeriodAndAFailingKeyKeepsTheEarlierOnes)
{
    TFDeklaracjaB* list = OpenWith({{.Id = 731}, {.Id = 732}, {.Id = 733, .Month = QStringLiteral("2024-02-01")}});
    ASSERT_NE(list, nullptr);
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 0 where ID in (732, 733)"));
    list->DBGrid->SetMarkedKeys({QStringLiteral("732")});
    Ui->ExpectMessage(QStringLiteral("Zmieniono status 1 deklaracji."));
    Run(list, "mZaznaczJakoWlasciwa");
    EXPECT_EQ((QList<int>{Column(731, "WLASCIWA").toInt(), Column(732, "WLASCIWA").toInt()}), (QList<int>{0, 1}));
    list->DBGrid->SetMarkedKeys({});
    Ui->ExpectMessage(QStringLiteral("Zmieniono status 0 deklaracji."));
    Run(list, "mZaznaczJakoWlasciwa");
    // The second key does not exist: the first keeps its mark, the third is never reached.
    list->DBGrid->SetMarkedKeys({QStringLiteral("733"), QStringLiteral("9999"), QStringLiteral("731")});
    Ui->ExpectMessage(QStringLiteral("Błąd podczas zmiany statusu deklaracji.\n"));
    Run(list, "mZaznaczJakoWlasciwa");
    EXPECT_EQ((QList<int>{Column(731, "WLASCIWA").toInt(), Column(732, "WLASCIWA").toInt(), Column(733, "WLASCIWA").toInt()}),
              (QList<int>{0, 1, 1}));
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Edekl.UstawDeklWlasc")});
    Ui->ExpectMessage(kRefused);
    Run(list, "Usuzaznaczeniedeklaracjawaciwa1");
}

TEST_F(DeclarationOperations, PlannedDateAndSigningPersonReachOnlyTheDeclarationsTheyFit)
{
    ProgramOptions::UzywajEDeklaracji = 1;
    TFDeklaracjaB* list = OpenWith({{.Id = 741, .Status = 901}, {.Id = 742, .Status = 903}, {.Id = 743, .Status = 903},
                                    {.Id = 744, .Status = 800}});
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys({QStringLiteral("741"), QStringLiteral("742"), QStringLiteral("743")});
    // Cancelled: nothing written.
    Ui->QueueForm<TFDateQuestion>([](TFDateQuestion& q) { q.BAnuluj->click(); });
    Run(list, "Ustawplanowandatwysaniadeklaracji1");
    EXPECT_TRUE(Column(741, "DataPlanowegoWyslania").isNull());
    QString caption;
    Ui->QueueForm<TFDateQuestion>([&caption](TFDateQuestion& q) {
        caption = q.windowTitle();
        q.dtPojedynczaData->setDate(QDate(2024, 4, 20));
        q.BOK->click();
    });
    Run(list, "Ustawplanowandatwysaniadeklaracji1");
    EXPECT_EQ(caption, QStringLiteral("Wybierz datę"));
    EXPECT_EQ(Column(741, "DataPlanowegoWyslania").toString(), QStringLiteral("2024-04-20"));
    EXPECT_TRUE(Column(742, "DataPlanowegoWyslania").isNull());
    list->DBGrid->SetMarkedKeys({QStringLiteral("742")});
    Ui->ExpectMessage(QStringLiteral("Dla żadnej z zaznaczonych deklaracji nie można ustawić daty planowego wysłania"));
    Run(list, "Ustawplanowandatwysaniadeklaracji1");
    list->DBGrid->SetMarkedKeys({QStringLiteral("741")});
    Run(list, "Usuplanowandatwysaniadeklaracji1");
    EXPECT_TRUE(Column(741, "DataPlanowegoWyslania").isNull());

    // The signing person: the company's responsible one, for those ready for signing only.
    list->DBGrid->SetMarkedKeys({QStringLiteral("741"), QStringLiteral("744")});
    Ui->ExpectMessage(QStringLiteral("Zmiana lub przypisanie osoby"));
    Ui->ExpectMessage(QStringLiteral("Nie wskazano w danych firmy użytkownika upoważnionego"));
    Run(list, "mPrzypiszOdpowiedzialna");
    EXPECT_TRUE(Column(741, "ID_Podpisujacego").isNull());
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (ID, IDFirmy, IDPracownika, Zakres) values (1, :f, 55, 5)"),
              {{QStringLiteral("f"), Current.Company}});
    Ui->ExpectMessage(QStringLiteral("Zmiana lub przypisanie osoby"));
    Run(list, "mPrzypiszOdpowiedzialna");
    EXPECT_EQ(Column(741, "ID_Podpisujacego").toInt(), 55);
    EXPECT_TRUE(Column(744, "ID_Podpisujacego").isNull());
}

TEST_F(DeclarationOperations, APartnersSigningPersonIsTheOneRecordedUnderTheNegatedPartnerId)
{
    ProgramOptions::UzywajEDeklaracji = 1;
    Template(3311, 1, -1);
    Store({.Id = 746, .Template = 3311, .Owner = Current.Partner, .Status = 901});
    // The company of the same number and the partner's own number are other subjects.
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (ID, IDFirmy, IDPracownika, Zakres) values (1, :p, 61, 5), "
                             "(2, :f, 62, 5), (3, :n, 63, 4)"),
              {{QStringLiteral("p"), Current.Partner},
               {QStringLiteral("f"), Current.Company},
               {QStringLiteral("n"), -Current.Partner}});
    EnterPartner(Current.Partner);
    TFDeklaracjaB* list = Open(QStringLiteral("mDeklaracjeUdzialowca"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Keys(list->DBGrid), QList<int>{746});
    list->DBGrid->SetMarkedKeys({QStringLiteral("746")});
    Ui->ExpectMessage(QStringLiteral("Nie wskazano w danych udziałowca użytkownika upoważnionego do podpisywania deklaracji "
                                     "tego podmiotu."));
    Run(list, "mPrzypiszOdpowiedzialna");
    EXPECT_TRUE(Column(746, "ID_Podpisujacego").isNull());
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (ID, IDFirmy, IDPracownika, Zakres) values (4, :n, 64, 5)"),
              {{QStringLiteral("n"), -Current.Partner}});
    // The paper submenu's item runs the same command.
    Run(list, "mPrzypiszOdpowiedzialnaT");
    EXPECT_EQ(Column(746, "ID_Podpisujacego").toInt(), 64);
}

TEST_F(DeclarationOperations, CopyLockAndTheCyclicJpkFileWorkOnTheCurrentDeclaration)
{
    TFDeklaracjaB* list = OpenWith({{.Id = 751}});
    ASSERT_NE(list, nullptr);
    // Locking the recalculation of the marked ones.
    list->DBGrid->SetMarkedKeys({QStringLiteral("751")});
    Run(list, "mZablokujPrzeliczanie");
    EXPECT_EQ(Column(751, "DisableSilentCalc").toInt(), 1);
    Run(list, "mOdblokujPrzeliczanie");
    EXPECT_EQ(Column(751, "DisableSilentCalc").toInt(), 0);

    // The cyclic JPK-VAT file of March 2024 without an end: the whole month.
    QList<QDate> handed;
    const auto bridge = std::exchange(MostJPK().ImportujIWyslij,
                                      [&handed](const QDate& od, const QDate& doDnia) { handed = {od, doDnia}; });
    ASSERT_TRUE(list->DBGrid->LocateKey(751));
    list->WyslijCyklicznyJPK_VAT->trigger();
    EXPECT_EQ(handed, (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 31)}));
    MostJPK().ImportujIWyslij = bridge;

    // "Powiel": the copy is listed and may be edited at once.
    const int before = Count(QStringLiteral("select count(*) from KP_DEKLARACJA"));
    Ui->QueueAnswer(QStringLiteral("Czy edytować nową deklarację ?"), IDNO);
    list->mPowiel->trigger();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DEKLARACJA")), before + 1);
    EXPECT_NE(list->DBGrid->CurrentKey().toInt(), 751);
    EXPECT_EQ(Keys(list->DBGrid).size(), 2);
}

TEST_F(DeclarationOperations, RecalculationComputesOnlyWhatTheListMayRecomputeAndCanBeCancelled)
{
    TFDeklaracjaB* list = OpenWith({{.Id = 761}, {.Id = 762}, {.Id = 763}, {.Id = 764, .Status = 899}});
    ASSERT_NE(list, nullptr);
    for (int id : {761, 762, 763, 764})
        FormValues(id);
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set DisableSilentCalc = 1 where ID = 762"));
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set Liczona = 0 where ID = 763"));
    // A declaration computed and saved again has the values its form computes besides the two stored.
    const auto values = [this](int id) {
        return Count(QStringLiteral("select count(*) from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = %1").arg(id)) > 2;
    };
    const QString question = QStringLiteral("Uwaga: jeśli w zaznaczonych deklaracjach znajdują się dane wpisane ręcznie");
    list->DBGrid->SetMarkedKeys({QStringLiteral("761"), QStringLiteral("762"), QStringLiteral("763"), QStringLiteral("764")});
    Ui->QueueAnswer(question, IDNO);
    Run(list, "mPrzeliczDeklaracje");
    EXPECT_FALSE(values(761));
    Ui->QueueAnswer(question, IDYES);
    Ui->ExpectMessage(QStringLiteral("Liczba przeliczonych deklaracji : 1"));
    Run(list, "mPrzeliczDeklaracje");
    EXPECT_TRUE(values(761));
    for (int id : {762, 763, 764})
        EXPECT_FALSE(values(id)) << id;
    // Cancelled at once: nothing more is computed, and the answer says so.
    list->DBGrid->SetMarkedKeys({QStringLiteral("761")});
    Db().Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = 761"));
    FormValues(761);
    Ui->QueueAnswer(question, IDYES);
    Ui->QueueCancel();
    Ui->ExpectMessage(QStringLiteral("Żadna deklaracja nie została przeliczona"));
    Run(list, "mPrzeliczDeklaracje");
    EXPECT_FALSE(values(761));
    EXPECT_EQ(Ui->Progresses().size(), 2);
}

TEST_F(DeclarationOperations, ThePopupShowsDetailsAndTheCyclicFileOnlyWhereTheRowHasThem)
{
    Template(3501, 501, 1);
    Template(3505, 505, 1);
    TFDeklaracjaB* list = OpenWith({{.Id = 771, .Template = 3501}, {.Id = 772, .Template = 3505}, {.Id = 773}});
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->mPowiel->isEnabled());
    struct Case
    {
        int id;
        bool details;
        bool cyclic;
    };
    for (const Case& c : {Case{771, false, false}, Case{772, true, false}, Case{773, true, true}}) {
        ASSERT_TRUE(list->DBGrid->LocateKey(c.id));
        Q_EMIT list->BrowserMenu()->aboutToShow();
        EXPECT_EQ(list->mPokaz()->menuAction()->isVisible(), c.details) << c.id;
        EXPECT_EQ(list->WyslijCyklicznyJPK_VAT->isEnabled(), c.cyclic) << c.id;
    }
    // Without the JPK program's bridge the command says it is not there.
    Ui->ExpectMessage(QStringLiteral("Wyślij cykliczny plik JPK-VAT"));
    list->WyslijCyklicznyJPK_VAT->trigger();
}

} // namespace
