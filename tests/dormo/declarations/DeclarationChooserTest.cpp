// New declarations from the declaration register: the chooser's rows by context and month, the
// checks before a chosen type is created, the keypad shortcuts and their assignment, and the
// details view of the marked declarations with its one-time filling of amounts.
#include <memory>
#include <tuple>

#include <QAction>
#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/DeclarationRecords.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/DetaleDeklaracjiB.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/declarations/NowaDeklaracja.h"
#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/IniFile.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"

namespace {

using K = TKontekstNowejDeklaracji;

QStringList captions(const K& k)
{
    QStringList names;
    for (const TPozycjaNowejDeklaracji& p : PozycjeNowejDeklaracji(k))
        names << p.Nazwa;
    return names;
}

QList<int> types(const K& k)
{
    QList<int> list;
    for (const TPozycjaNowejDeklaracji& p : PozycjeNowejDeklaracji(k))
        list << p.Typ;
    return list;
}

K company(int year, int month)
{
    K k;
    k.Firma = true;
    k.Rok = year;
    k.Dzien = QDate(year, month, 1);
    k.RodzajEwidencji = 1;
    k.WzorKPiR2017 = year >= 2017 && year <= 2025;
    k.LiczbaUdzialowcow = 1;
    k.MaxYearPIT11 = k.MaxYearPIT28 = k.MaxYearPIT36 = k.MaxYearPIT36L = 2025;
    k.MaxYearPIT40 = 2019;
    k.MaxYearDSF1 = 2026;
    return k;
}

K partner(int year, int month, int method)
{
    K k = company(year, month);
    k.Firma = false;
    k.Metoda = method;
    k.MetodaRyczaltowa = method == 2;
    return k;
}

QStringList split(const char* list)
{
    return QString::fromUtf8(list).split(u'|', Qt::SkipEmptyParts);
}

TEST(NewDeclarationChoice, TheChooserOffersTheRowsTheContextAndMonthAllow)
{
    const K nonVat2024 = company(2024, 3);
    K nonVat2011 = company(2011, 3);
    K quarterly = company(2024, 3);
    quarterly.PlatnikVAT = quarterly.KwartalnyVAT = true;
    K ended = company(2010, 3);
    ended.PlatnikVAT = ended.KoniecVAT = true;
    K ended2009 = ended;
    ended2009.Rok = 2009;
    ended2009.Dzien = QDate(2009, 3, 1);
    K method0 = partner(2024, 3, 0);
    K method0In2011 = partner(2011, 3, 0);
    struct Case
    {
        const char* what;
        K context;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"no VAT payer, ledger, one partner, March 2024", nonVat2024,
              " UPL-1| OPL-1| VAT-9M| SUM-XR| NIP-1| NIP-2| ZPIT-4| PIT-4R| ZPIT-8A| PIT-8AR"},
             {"the same in 2011", nonVat2011, " UPL-1| NIP-1| EDG-1| NIP-2| ZPIT-4| PIT-4R| ZPIT-8A| PIT-8AR"},
             {"a quarterly VAT payer", quarterly,
              " UPL-1| OPL-1| VAT-7K| VAT-UE| VAT-UEK| VAT-R| VAT-26| VAT-29| VII-DO| VIU-DO| VIU-R| VII-R|VAT-8| "
              "VAT-9M| SUM-XR| NIP-1| NIP-2| ZPIT-4| PIT-4R| ZPIT-8A| PIT-8AR"},
             {"VAT registration ended, March 2010 (ZPIT-8A from May 2010)", ended,
              " UPL-1| VAT-7| VAT-UE| VAT-UEK| VAT-Z| NIP-1| NIP-2| ZPIT-4| PIT-4R| PIT-8AR"},
             {"VAT registration ended, 2009", ended2009,
              " VAT-7| VAT-UE| VAT-UEK| NIP-1| NIP-2| ZPIT-4| PIT-4R| PIT-8AR"},
             {"a partner of no method, 2024", method0, " UPL-1| OPL-1| DSF-1"},
             {"a partner of no method, 2011", method0In2011, " UPL-1| NIP-3"},
         })
        EXPECT_EQ(captions(c.context), split(c.expected)) << c.what;
    EXPECT_EQ(types(quarterly)[2], 3);
}

TEST(NewDeclarationChoice, RowsOfOneCaptionCreateTheTypeTheirConditionsSelect)
{
    K flatRate = company(2023, 5);
    flatRate.RodzajEwidencji = 3;
    flatRate.PITKasowy = true;
    EXPECT_TRUE(types(flatRate).contains(507));
    EXPECT_FALSE(types(flatRate).contains(504));
    flatRate.PITKasowy = false;
    EXPECT_TRUE(types(flatRate).contains(504));
    EXPECT_FALSE(types(flatRate).contains(507));
    // The shortcut list takes the ledger summing in their place.
    EXPECT_TRUE(TypyDlaSkrotow(flatRate).contains(501));
    EXPECT_FALSE(TypyDlaSkrotow(flatRate).contains(504));

    struct Case
    {
        const char* what;
        int month;
        bool quarterlyAdvances;
        bool offered;
    };
    for (const Case& c : std::initializer_list<Case>{{"monthly advances, May 2022", 5, false, false},
                                                     {"monthly advances, June 2022", 6, false, true},
                                                     {"quarterly advances, March 2022", 3, true, false},
                                                     {"quarterly advances, April 2022", 4, true, true}}) {
        K k = partner(2022, c.month, 2);
        k.PITKwartalny = c.quarterlyAdvances;
        EXPECT_EQ(captions(k).contains(QStringLiteral(" PIT-RC ")), c.offered) << c.what;
    }
}

TEST(NewDeclarationChoice, ShortcutsAcceptTheirOwnListOfTypes)
{
    K vat = company(2024, 3);
    vat.PlatnikVAT = true;
    const QSet<int> accepted = TypyDlaSkrotow(vat);
    // VAT-27 is no longer offered, but its shortcut still creates it; VAT-26 and VAT-29 are offered
    // but never by a shortcut.
    EXPECT_FALSE(types(vat).contains(45));
    EXPECT_TRUE(accepted.contains(45));
    EXPECT_TRUE(types(vat).contains(57));
    EXPECT_FALSE(accepted.contains(57));
    EXPECT_FALSE(accepted.contains(52));
    // NIP-2 with one partner is offered but takes no shortcut.
    EXPECT_TRUE(types(vat).contains(17));
    EXPECT_FALSE(accepted.contains(17));
    // A partner paying on the scale in 2024: ZPIT-5 and PIT-36 accepted, PIT-28 not; the flat rate
    // the other way round.
    const K scale = partner(2024, 3, 1);
    EXPECT_TRUE(TypyDlaSkrotow(scale).contains(1));
    EXPECT_FALSE(TypyDlaSkrotow(scale).contains(22));
    const K flat = partner(2024, 3, 2);
    EXPECT_TRUE(TypyDlaSkrotow(flat).contains(22));
    EXPECT_FALSE(TypyDlaSkrotow(flat).contains(1));
    // The employees' register: IFT-1 by a shortcut whatever the year.
    K employees = company(2030, 1);
    employees.TrybPracownikow = true;
    EXPECT_FALSE(types(employees).contains(44));
    EXPECT_TRUE(TypyDlaSkrotow(employees).contains(44));
}

// A stand-in for the amounts' filling that records whom it was run for.
QList<std::pair<int, int>> g_transforms;

class DeclarationChooser : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterStaff();
        g_transforms.clear();
        SetUpDone();
    }

    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        // The real procedures back in place of a stand-in.
        dormo::database::RegisterDeclarationRecordProcedures();
        SignedInCompany::TearDown();
    }

    static void RecordTransforms()
    {
        dormo::db::RegisterProcedure({QStringLiteral("KP_D_TransformAll"),
                                      {QStringLiteral("@Typ"), QStringLiteral("@IdWlasciciela")},
                                      [](dormo::db::ProcedureCall& call) {
                                          g_transforms.append({int(call.IntArg(QStringLiteral("@Typ"))),
                                                               int(call.IntArg(QStringLiteral("@IdWlasciciela")))});
                                      }});
    }

    int Count(const QString& sql, const QVariantMap& p = {}) { return Db().Scalar(sql, p).toInt(); }
    int Declarations() { return Count(QStringLiteral("select count(*) from KP_DEKLARACJA")); }

    TFDeklaracjaB* OpenRegister(const QString& item = QStringLiteral("mDeklaracjaB2"),
                                int kind = DeclarationKinds::Deklaracja)
    {
        RunCommand(item);
        auto* list = OpenedList<TFDeklaracjaB>(kind);
        EXPECT_NE(list, nullptr);
        return list;
    }

    // The chooser's captions as shown (its title first); the row with the caption is chosen.
    std::shared_ptr<QStringList> Choose(const QString& caption, QStringList* descriptions = nullptr)
    {
        return QueuePrintoutChoice(*Ui, caption, descriptions);
    }

    static void Keypad(QWidget* list, int digit, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_0 + digit, modifiers | Qt::KeypadModifier, QString::number(digit));
        QCoreApplication::sendEvent(list, &event);
    }

    void Bind(int type, int digit)
    {
        Db().Exec(QStringLiteral("update KP_TYP_DEKLARACJI set ID_SKROTU = :s where typ = :t"),
                  {{QStringLiteral("s"), 16480 + digit}, {QStringLiteral("t"), type}});
    }

    void Unbind(int type)
    {
        Db().Exec(QStringLiteral("update KP_TYP_DEKLARACJI set ID_SKROTU = 0 where typ = :t"), {{QStringLiteral("t"), type}});
    }

    void SuspendCompany(const QString& from, const QVariant& to = {})
    {
        Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID, ID_FIRMY, DataOd, DataDo) values ((select coalesce(max(ID), "
                                 "0) + 1 from KP_ZAWIESZ), :f, :od, :do)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("od"), from}, {QStringLiteral("do"), to}});
    }

    // A stored declaration of the current company (or partner) by a template.
    void Stored(int id, int templateId, const QString& month, int owner = 0, int whose = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, "
                                 "MIESIAC_ROK, WLASCIWA, Data, Wzorzec) values (:id, :w, :f, :u, :m, 1, :m, 'X')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("w"), templateId},
                   {QStringLiteral("f"), owner ? owner : Current.Company},
                   {QStringLiteral("u"), whose},
                   {QStringLiteral("m"), month}});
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
};

TEST_F(DeclarationChooser, AddOffersTheCompanysTypesAndATypeWithoutAFormCreatesNothing)
{
    // The fixture's company, no VAT payer from March 2024.
    Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = 0 where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    EnterCompany(Current.Company);
    Month(2024, 3);
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    QStringList descriptions;
    const auto shown = Choose(QStringLiteral(" UPL-1"), &descriptions);
    list->BInsert->click();
    EXPECT_EQ(*shown, QStringList{QStringLiteral("Wybierz deklarację lub formularz")} +
                          split(" UPL-1| OPL-1| VAT-9M| SUM-XR| NIP-1| NIP-2| ZPIT-4| PIT-4R| ZPIT-8A| PIT-8AR"));
    // UPL-1 has no form here; the ledger summing has one.
    EXPECT_EQ(descriptions.value(0), kBrakFormularza);
    EXPECT_EQ(descriptions.value(3), QStringLiteral("Sumowanie księgi za wskazany okres"));
    EXPECT_EQ(Ui->Messages(), QStringList{kBrakFormularza});
    EXPECT_EQ(Declarations(), 0);
}

TEST_F(DeclarationChooser, TheChecksBeforeCreationStopIt)
{
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    // Without the right to compute a VAT-7 the chooser's VAT-7 is refused.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.RejVAT.VAT7.OblZRej")});
        Choose(QStringLiteral(" VAT-7"));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
        list->BInsert->click();
        EXPECT_EQ(Declarations(), 0);
    }

    // Suspended for the whole month: the question, No creates nothing.
    Month(2024, 4);
    SuspendCompany(QStringLiteral("2024-03-15"));
    Choose(QStringLiteral(" ZPIT-4"));
    Ui->QueueAnswer(QStringLiteral("Firma jest w okresie zawieszenia działalności przez cały okres"), IDNO);
    list->BInsert->click();
    // From a day in the month the VAT-9M asks its own question.
    Choose(QStringLiteral(" VAT-9M"));
    Ui->QueueAnswer(QStringLiteral("Firma jest w okresie zawieszenia działalności.\nCzy na pewno"), IDNO);
    list->BInsert->click();
    EXPECT_EQ(Declarations(), 0);

}

TEST_F(DeclarationChooser, APartnersAdvanceNeedsAnActiveCompany)
{
    SuspendCompany(QStringLiteral("2024-01-01"));
    EnterPartner(Current.Partner);
    TFDeklaracjaB* list = OpenRegister(QStringLiteral("mDeklaracjeUdzialowca"));
    ASSERT_NE(list, nullptr);
    const auto shown = Choose(QStringLiteral(" ZPIT-5"));
    Ui->ExpectMessage(QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna."));
    list->BInsert->click();
    EXPECT_TRUE(shown->contains(QStringLiteral(" ZPIT-5")));
    EXPECT_EQ(Declarations(), 0);
}

TEST_F(DeclarationChooser, TheEmployeesRegisterAsksForTheEmployeeFirst)
{
    TFDeklaracjaB* list = OpenRegister(QStringLiteral("mDeklaracjePracownikow"), DeclarationKinds::DeklaracjePracownikow);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->TrybPracownikow());
    // No employee chosen: no chooser either.
    Ui->QueueForm<TFPracownikB>([](TFPracownikB& employees) { employees.reject(); });
    list->BInsert->click();
    EXPECT_EQ(Declarations(), 0);

    // An employee chosen: the employees' forms of the year are offered.
    Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, DATA_URODZENIA) values "
                             "(701, :f, 'Nowak', 'Anna', '1990-01-01')"),
              {{QStringLiteral("f"), Current.Company}});
    Ui->QueueForm<TFPracownikB>([](TFPracownikB& employees) {
        ASSERT_TRUE(employees.DBGrid->LocateKey(701));
        employees.BSelect->click();
    });
    const auto shown = Choose(QString());
    list->BInsert->click();
    EXPECT_EQ(*shown, QStringList{QStringLiteral("Wybierz deklarację lub formularz")} +
                          split(" PIT-11| IFT-1| IFT-1R| ZAP-3"));
    EXPECT_EQ(Declarations(), 0);
}

TEST_F(DeclarationChooser, ARegisterOfOneTypeCreatesItAfterItsRightOnly)
{
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.RejVAT.VAT7.OblZRej")});
    ListaParametrow.AddParametr(QStringLiteral("FiltrDeklaracjDlaIDTypu"), 3);
    ASSERT_NE(DataM->OpenBrowser(DeclarationKinds::Deklaracja, 0, 0), nullptr);
    auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TypFiltru(), 3);
    // No chooser: the right of the VAT-7 is asked at once.
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    list->BInsert->click();
    EXPECT_EQ(Declarations(), 0);
}

TEST_F(DeclarationChooser, KeypadShortcutsAreBoundPerScopeAndCreateTheirType)
{
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    // A partner's shortcut on the same digit stays as it is.
    Bind(1, 5);
    Ui->QueueForm<TFPrzypisanieZdarzen>([](TFPrzypisanieZdarzen& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Przypisanie skrótów klawiaturowych "));
        EXPECT_EQ(dialog.ObjectKind, 151);
        dialog.FPoleWskazania[4]->SetId(QStringLiteral("3"));
        dialog.BOK->click();
    });
    Keypad(list, 0);
    const auto shortcut = [this](int type) {
        return Count(QStringLiteral("select coalesce(ID_SKROTU, 0) from KP_TYP_DEKLARACJI where typ = :t"),
                     {{QStringLiteral("t"), type}});
    };
    EXPECT_EQ(shortcut(3), 16485);
    EXPECT_EQ(shortcut(1), 16485);

    // A save that fails keeps the shortcuts as they were.
    RefuseWrites(Db(), QStringLiteral("KP_TYP_DEKLARACJI"), QStringLiteral("update"));
    Ui->QueueForm<TFPrzypisanieZdarzen>([this](TFPrzypisanieZdarzen& dialog) {
        EXPECT_EQ(dialog.FPoleWskazania[4]->Id(), QStringLiteral("3"));
        dialog.FPoleWskazania[5]->SetId(QStringLiteral("4"));
        Ui->ExpectMessage(QStringLiteral("Wystąpił błąd podczas aktualizacji skrótów klawiaturowych."));
        dialog.BOK->click();
        Ui->QueueAnswer(QStringLiteral("Zmieniono przypisania deklaracji do skrótów klawiaturowych."), IDNO);
        dialog.reject();
    });
    // This time from the menu "Operacje deklaracji".
    ASSERT_EQ(list->mSkrotyKlawiaturowe->text(), QStringLiteral("Skróty klawiaturowe"));
    list->mSkrotyKlawiaturowe->trigger();
    AllowWrites(Db(), QStringLiteral("KP_TYP_DEKLARACJI"), QStringLiteral("update"));
    EXPECT_EQ(shortcut(3), 16485);
    EXPECT_EQ(shortcut(4), 0);

    // Ctrl+keypad 5 creates a VAT-7 (the form saved as it opens).
    Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów"), IDNO);
    Ui->QueueForm<TFFormularzDeklaracji>([](TFFormularzDeklaracji& form) { form.BOK->click(); });
    Keypad(list, 5);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                                   "D.ID_WZORCA where W.TYP = 3")),
              1);
    // Alt with Ctrl does nothing here.
    const qsizetype before = Ui->Requests().size();
    Keypad(list, 5, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Ui->Requests().size(), before);

    struct Case
    {
        const char* what;
        int type; // bound to keypad 7 first; 0 none
        const char* message;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"nothing bound", 0, "Brak przypisanej deklaracji dla tego skrótu klawiaturowego."},
             {"VAT-26", 57, "Nie można utworzyć tej deklaracji dla aktualnej firmy.            "},
             {"VAT-27, no form here", 45, "Brak formularza w programie"},
         }) {
        if (c.type)
            Bind(c.type, 7);
        Keypad(list, 7);
        EXPECT_EQ(Ui->Messages().value(Ui->Messages().size() - 1), QString::fromUtf8(c.message)) << c.what;
        if (c.type)
            Unbind(c.type);
    }
    // A failure inside is shown with its cause.
    Db().Exec(QStringLiteral("drop table KP_LIMITY_LAT_DEKLARACJI"));
    Keypad(list, 5);
    EXPECT_TRUE(Ui->Messages().constLast().startsWith(
        QStringLiteral("Wystąpił błąd podczas wyszukiwania skrótu klawiaturowego.       \r\n")));
    EXPECT_GT(Ui->Messages().constLast().size(), 62);
}

TEST_F(DeclarationChooser, DetailsCompareTheMarkedDeclarationsOfTheirFamily)
{
    RecordTransforms();
    Stored(501, 1000, QStringLiteral("2024-03-01"));
    Stored(502, 1000, QStringLiteral("2023-12-01"));
    Stored(503, 1000, QStringLiteral("2024-02-01"));
    Template(2050, 50, 1);
    Stored(504, 2050, QStringLiteral("2024-01-01"));
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys({QStringLiteral("501"), QStringLiteral("502")});
    ASSERT_TRUE(list->DBGrid->LocateKey(501));
    list->mSzczegolyDeklaracji->trigger();
    auto* details = OpenedList<TFDetaleDeklaracjiB>(92);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->windowTitle(), QStringLiteral("Przegląd szczegółów deklaracji i formularzy"));
    EXPECT_EQ(details->DBGrid->Columns().size(), 13);
    QStringList periods = GridColumnTexts(details->DBGrid, QStringLiteral("Okres od"));
    EXPECT_EQ(periods.size(), 2);
    // The company's five families filled once, the marker written.
    const QList<std::pair<int, int>> company{
        {3, Current.Company}, {4, Current.Company}, {22, Current.Company}, {23, Current.Company}, {24, Current.Company}};
    EXPECT_EQ(g_transforms, company);
    delete details;
    list->mSzczegolyDeklaracji->trigger();
    details = OpenedList<TFDetaleDeklaracjiB>(92);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(g_transforms, company);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                   "'TransformacjaDeklaracji'")),
              1);
    delete details;

    // With the year button down the previous year's row is not listed.
    DataM->Ini()->WriteString(QStringLiteral("BROW_POS KP_DD 3"), QStringLiteral("BRokFiltrujDD"), QStringLiteral("1"));
    list->mSzczegolyDeklaracji->trigger();
    details = OpenedList<TFDetaleDeklaracjiB>(92);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->BRokFiltruj->isChecked());
    EXPECT_EQ(GridColumnTexts(details->DBGrid, QStringLiteral("Okres od")).size(), 1);

    // The view's export needs its right.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PrzeglDekl.DrWid")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
        details->EksportujWidokCSV1->trigger();
    }
    delete details;

    // A type without a details view opens nothing.
    list->DBGrid->SetMarkedKeys({QStringLiteral("504")});
    ASSERT_TRUE(list->DBGrid->LocateKey(504));
    list->mSzczegolyDeklaracji->trigger();
    for (int kind : {89, 90, 91, 92, 180, 185})
        EXPECT_EQ(OpenedList<TFDetaleDeklaracjiB>(kind), nullptr) << kind;
}

TEST_F(DeclarationChooser, TheFirstDetailsFillTheAmountsOfDeclarationsStoredWithoutThem)
{
    // A VAT-7 stored with its values but no amounts.
    Stored(511, 1000, QStringLiteral("2024-03-01"));
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) values "
                             "(511, 'Formularz', 'VAT7_22', '000', 0), (511, 'P_38', '1234.5', '010', 1)"));
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys({QStringLiteral("511")});
    ASSERT_TRUE(list->DBGrid->LocateKey(511));
    list->mSzczegolyDeklaracji->trigger();
    auto* details = OpenedList<TFDetaleDeklaracjiB>(92);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select PodatekNalezny from KP_D_KWOTY where ID_DEKLARACJI = 511")).toDouble(),
              1234.5);
    QString shown = GridColumnTexts(details->DBGrid, QStringLiteral("Pod. nal.")).value(0);
    shown.replace(QChar(0xa0), u' ');
    EXPECT_EQ(shown, QStringLiteral("1 234,50"));

    // "Popraw" opens the declaration in its form; closed unsaved, the row stays as it was.
    ASSERT_TRUE(details->DBGrid->LocateKey(511));
    bool opened = false;
    Ui->QueueForm<TFFormularzDeklaracji>([&opened](TFFormularzDeklaracji& form) {
        opened = true;
        form.reject();
    });
    Ui->QueueAnswer(QStringLiteral("Czy przeprowadzić weryfikację statusu VAT kontrahentów"), IDNO);
    details->BUpdate->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Declarations(), 1);
}

TEST_F(DeclarationChooser, APartnersDetailsFillItsAdvancesOnceAndShowTheirFamilysColumns)
{
    RecordTransforms();
    EnterPartner(Current.Partner);
    RunCommand(QStringLiteral("mSzczegolyDeklaracjiUdzialowca"));
    auto* details = OpenedList<TFDetaleDeklaracjiB>(89);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->DBGrid->Columns().size(), 21);
    EXPECT_EQ(g_transforms, (QList<std::pair<int, int>>{{1, Current.Partner}, {9, Current.Partner}}));
    delete details;

    // The PIT-RC view exports without a right of its own; the flat-rate view needs its right.
    Template(2505, 505, -1);
    Stored(601, 2505, QStringLiteral("2024-03-01"), Current.Partner, -1);
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Ud.Op.PrzeglDekl.DrWid"), QStringLiteral("KP.Fm.Op.PrzeglDekl.DrWid")});
        ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), 505);
        DataM->OpenBrowser(180, 0, 0);
        auto* pitRC = OpenedList<TFDetaleDeklaracjiB>(180);
        ASSERT_NE(pitRC, nullptr);
        const QString file = TempPath() + QStringLiteral("/szczegoly.csv");
        Ui->QueueFile(file, QStringLiteral("Pliki CSV (*.csv)"));
        const auto opens = UserPreferences::CSVOtworz;
        UserPreferences::CSVOtworz = 0;
        Ui->ExpectMessage(QStringLiteral("Dokonano pomyślnego eskportu do pliku"));
        pitRC->mDrukuj->trigger();
        UserPreferences::CSVOtworz = opens;
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The file is in the code page of the export: its ASCII parts are read.
        const QStringList lines = QString::fromLatin1(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines.value(0).trimmed().endsWith(QStringLiteral(";Podstawa opod.;Do zap") + QChar(0xb3) +
                                                      QStringLiteral("aty do US")))
            << lines.value(0).toStdString();
        delete pitRC;

        ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), 22);
        DataM->OpenBrowser(91, 0, 0);
        auto* flatRate = OpenedList<TFDetaleDeklaracjiB>(91);
        ASSERT_NE(flatRate, nullptr);
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
        flatRate->EksportujWidokCSV1->trigger();
        delete flatRate;
    }

    // The two PIT-RC views: 508 without the last two columns of 505.
    for (const auto& [family, kind, columns] :
         std::initializer_list<std::tuple<int, int, int>>{{505, 180, 9}, {508, 185, 7}, {22, 91, 24}, {4, 90, 14}}) {
        ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), family);
        DataM->OpenBrowser(kind, 0, 0);
        auto* view = OpenedList<TFDetaleDeklaracjiB>(kind);
        ASSERT_NE(view, nullptr) << family;
        EXPECT_EQ(view->DBGrid->Columns().size(), columns) << family;
        delete view;
    }
}

} // namespace
