// The additional payroll components: a company's types ("Płace" → "Typy składników dodatkowych
// list płac") with their form, import and guarded delete; the page "Składniki dodatkowe" of a
// position with its snapshot; the list's set of types; the where-used tree; and the calculation
// taking each component by its flags.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/framework/Filter.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/payroll/PozycjaListy.h"
#include "dormo/payroll/SDDrzewoUzycia.h"
#include "dormo/payroll/SDKwota.h"
#include "dormo/payroll/SDPanelGlowny.h"
#include "dormo/payroll/SDTyp.h"
#include "dormo/payroll/SDTypB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/AutoFilter.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "PayrollListFixture.h"

namespace {

struct TypeSpec
{
    const char* name;
    int kind;
    // CzyPIT, CzyZUS_S, CzyZUS_Z, CzyPPK, CzySwiadczNieodpl
    bool pit, zusS, zusZ, ppk, free;
};

// Records what the shared progress window is told.
class RecordedProgress : public TProgressHooks
{
public:
    RecordedProgress() : m_previous(ProgressHooks) { ProgressHooks = this; }
    ~RecordedProgress() override { ProgressHooks = m_previous; }
    void Start(const QString& caption, int, int) override { Lines << caption; }
    void StartWithText(const QString& caption, int, int) override { Lines << caption; }
    void Step() override {}
    void StepText(const QString& text) override { Lines << text; }
    void SetLines(const QString& first, const QString& second) override { Lines << first + u'|' + second; }
    void Stop() override { Lines << QStringLiteral("stop"); }
    QStringList Lines;

private:
    TProgressHooks* m_previous;
};

class PayrollComponentsTest : public PayrollListFixture
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterPayrollRates();
        SignedInCompany::SetUp();
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        SignedInCompany::TearDown();
    }

    int Type(const TypeSpec& t, int company = 0)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_SD_TYP (ID_FIRMY, NAZWA, Rodzaj, Mnoznik, CzyPIT, CzyZUS_S, CzyZUS_Z, "
                                   "CzyPPK, CzySwiadczNieodpl) values (:f, :n, :r, 1, :pit, :s, :z, :ppk, :free) returning ID"),
                    {{QStringLiteral("f"), company ? company : Current.Company},
                     {QStringLiteral("n"), QString::fromUtf8(t.name)},
                     {QStringLiteral("r"), t.kind},
                     {QStringLiteral("pit"), int(t.pit)},
                     {QStringLiteral("s"), int(t.zusS)},
                     {QStringLiteral("z"), int(t.zusZ)},
                     {QStringLiteral("ppk"), int(t.ppk)},
                     {QStringLiteral("free"), int(t.free)}})
            .toInt();
    }
    int Component(int position, int type, double amount)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_SD_PLP (ID_PLP, ID_TYPU, RODZAJ, KWOTA_01, TXT_01, MNOZNIK_01) select :p, "
                                   "ID, Rodzaj, :k, '', 1 from KP_SD_TYP where ID = :t returning ID"),
                    {{QStringLiteral("p"), position}, {QStringLiteral("t"), type}, {QStringLiteral("k"), amount}})
            .toInt();
    }
    // A stored March 2025 list with a position of 4 666.00 for each employee; the list's key.
    int MarchList()
    {
        TFListaPlacB* lists = OpenLists();
        Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
            MarchHeader(form);
            form.BGeneruj->click();
            for (int row = 0; row < form.Pozycje->rowCount(); ++row)
                form.Pozycje->item(row, 1)->setText(QStringLiteral("4666"));
            form.BOK->click();
        });
        lists->BInsert->click();
        return Db().Scalar(QStringLiteral("select max(ID) from KP_LISTA_PLAC")).toInt();
    }
    int PositionOf(int employee)
    {
        return Db()
            .Scalar(QStringLiteral("select max(ID) from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :p"),
                    {{QStringLiteral("p"), employee}})
            .toInt();
    }
    // The stored position calculated again as its list date has it.
    TPozycjaListy Calculated(int list, int position, double pay)
    {
        TADOConnection& db = Db();
        TBiezacaListaPlac lista;
        lista.Id = list;
        lista.Numer = QStringLiteral("LP 3/2025");
        lista.DataListy = QDate(2025, 3, 31);
        lista.OkresOd = QDate(2025, 3, 1);
        lista.OkresDo = QDate(2025, 3, 31);
        TPozycjaListy z = WczytajPozycjeListy(db, list, position).front();
        z.p.PlacaZasadnicza = pay;
        ObliczPozycjeListy(z, lista);
        return z;
    }
    TFSDTypB* OpenTypes()
    {
        RunCommand(QStringLiteral("mTypySkladnikowDodatkowych"));
        TFSDTypB* types = OpenedList<TFSDTypB>(TFSDTypB::Kind);
        if (!types)
            ADD_FAILURE() << "mTypySkladnikowDodatkowych opened no list";
        return types;
    }
    // Opens the list's only position from the lists window and runs step on it.
    void OnPosition(const std::function<void(TFPozycjaListy&)>& step, int row = 0)
    {
        TFListaPlacB* lists = OpenLists();
        Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
            form.Pozycje->setCurrentCell(row, 0);
            Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) { step(position); });
            form.BPozycja->click();
            form.BOK->click();
        });
        lists->BUpdate->click();
    }
    // "Dodaj pozycję" choosing the type in the type list.
    void AddComponent(TFPozycjaListy& position, int type)
    {
        Ui->QueueForm<TFSDTypB>([type](TFSDTypB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(type));
            chooser.BSelect->click();
        });
        position.frSDPanelGlowny->btDodajPozycje->click();
    }
    static QString PageCaption(TFPozycjaListy& position)
    {
        return position.PageControl->tabText(position.PageControl->indexOf(position.tsSkladnikiDodatkowe));
    }
    static TfrSDKwota* Item(TFPozycjaListy& position, int index)
    {
        const auto& items = position.frSDPanelGlowny->Items();
        return index < int(items.size()) ? qobject_cast<TfrSDKwota*>(items[size_t(index)]) : nullptr;
    }
    double Amounts(int position)
    {
        return Db()
            .Scalar(QStringLiteral("select coalesce(sum(KWOTA_01), -1) from KP_SD_PLP where ID_PLP = :p"),
                    {{QStringLiteral("p"), position}})
            .toDouble();
    }
};

// A 2025 position of 4 666.00 with each kind of component, against the position without it (or
// with the pay raised): the flags decide where the amount goes.
TEST_F(PayrollComponentsTest, EachComponentEntersTheCalculationAsItsFlagsSay)
{
    const int employee = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, '2020-01-01')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) values (:p, '2024-01-01')"),
              {{QStringLiteral("p"), employee}});
    const int list = MarchList();
    const int position = PositionOf(employee);
    const TPozycjaListy plain = Calculated(list, position, 4666.00);
    ASSERT_GT(plain.p.DanePPK.PodstawowaUczestnika.Wartosc, 0.0) << "the employee saves in PPK";
    const TPozycjaListy raised = Calculated(list, position, 5666.00);

    // A bonus taxed and insured is pay: contributions, health, tax and PPK as for 5 666.00.
    const int bonus = Component(position, Type({"Premia uznaniowa", 10000, true, true, true, true, false}), 1000.00);
    TPozycjaListy z = Calculated(list, position, 4666.00);
    EXPECT_NEAR(z.p.SEU + z.p.SRU + z.p.SCU, raised.p.SEU + raised.p.SRU + raised.p.SCU, 0.005);
    EXPECT_NEAR(z.p.ZdrowotnaPobrana, raised.p.ZdrowotnaPobrana, 0.005);
    EXPECT_NEAR(z.p.ZaliczkaNaPodatek, raised.p.ZaliczkaNaPodatek, 0.005);
    EXPECT_NEAR(z.p.SEP + z.p.SRP + z.p.SWP, raised.p.SEP + raised.p.SRP + raised.p.SWP, 0.005);
    EXPECT_NEAR(z.p.Naleznosc, raised.p.Naleznosc, 0.005);
    EXPECT_NEAR(z.p.DanePPK.PodstawowaUczestnika.Wartosc, raised.p.DanePPK.PodstawowaUczestnika.Wartosc, 0.005);
    EXPECT_NEAR(z.p.DanePPK.PodstawowaPracodawcy.Wartosc, raised.p.DanePPK.PodstawowaPracodawcy.Wartosc, 0.005);
    EXPECT_GT(z.p.DanePPK.PodstawowaPracodawcy.Wartosc, plain.p.DanePPK.PodstawowaPracodawcy.Wartosc);
    EXPECT_GT(z.p.ZaliczkaNaPodatek, plain.p.ZaliczkaNaPodatek);
    Db().Exec(QStringLiteral("delete from KP_SD_PLP where ID = :id"), {{QStringLiteral("id"), bonus}});

    struct Case
    {
        TypeSpec type;
        double amount;
        double costs;     // added to the deductible costs
        double due;       // added to the amount due, tax aside
        bool taxed;       // the tax advance grows
    };
    const Case cases[] = {
        {{"Dojazdy", 70000, false, false, false, false, false}, 100.00, 100.00, 0.0, false},
        {{"Pranie odzieży", 50000, false, false, false, false, false}, 50.00, 0.0, 50.00, false},
        {{"Zaliczka", 60000, false, false, false, false, false}, 30.00, 0.0, -30.00, false},
        {{"Pakiet medyczny", 10000, true, false, false, false, true}, 200.00, 0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.name);
        const int row = Component(position, Type(c.type), c.amount);
        z = Calculated(list, position, 4666.00);
        EXPECT_NEAR(z.p.KosztUzyskania - plain.p.KosztUzyskania, c.costs, 0.005);
        const double tax = z.p.ZaliczkaNaPodatek - plain.p.ZaliczkaNaPodatek;
        const double health = z.p.ZdrowotnaPobrana - plain.p.ZdrowotnaPobrana;
        if (c.taxed)
            EXPECT_GT(tax, 0.0);
        else if (c.costs == 0.0)
            EXPECT_NEAR(tax, 0.0, 0.005);
        else
            EXPECT_LT(tax, 0.0);
        // What is not paid out (the free benefit) leaves the due less its tax only.
        EXPECT_NEAR(z.p.Naleznosc - plain.p.Naleznosc, c.due - tax - health, 0.005);
        Db().Exec(QStringLiteral("delete from KP_SD_PLP where ID = :id"), {{QStringLiteral("id"), row}});
    }
}

// The type form: the sanitary box makes an equivalent and locks the kind, boxes a kind hides are
// stored unticked, the name is required and unique in the company only.
TEST_F(PayrollComponentsTest, TheTypeFormKeepsItsKindsFlagsAndNames)
{
    TFSDTypB* types = OpenTypes();
    ASSERT_NE(types, nullptr);
    Type({"Premia", 10000, true, false, false, false, false}, 0);
    const int other = 9001;
    AddCompanyRow(other, QStringLiteral("Obca"));
    Type({"Nagroda", 10000, true, false, false, false, false}, other);

    Ui->QueueForm<TFSDTyp>([&](TFSDTyp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Typ dodatkowego składnika listy płac"));
        EXPECT_EQ(form.lbRodzaj->currentData().toInt(), 10000);
        EXPECT_EQ(form.eMnoznik->Value(), 1.0);
        EXPECT_FALSE(form.cbPIT->isHidden());
        form.cbRyczaltSanitarny->click();
        EXPECT_EQ(form.lbRodzaj->currentData().toInt(), 50000);
        EXPECT_FALSE(form.lbRodzaj->isEnabled());
        EXPECT_FALSE(form.BRodzaj->isHidden());
        for (QCheckBox* box : {form.cbPIT, form.cbKUP50, form.cbCzySwiadczNieodpl, form.cbZUSS, form.cbZUSZ, form.cbPPK,
                               form.cbU26, form.cb3U})
            EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
        form.cbRyczaltSanitarny->click();
        EXPECT_TRUE(form.lbRodzaj->isEnabled());
        EXPECT_EQ(form.lbRodzaj->currentData().toInt(), 50000);
        // Empty, then a name of this company: refused with the form kept open.
        Ui->QueueAnswer(QStringLiteral("Nazwa typu nie może być pusta"), IDOK);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ENazwa->setText(QStringLiteral("Premia"));
        Ui->QueueAnswer(QStringLiteral("Typ o tej nazwie już istnieje"), IDOK);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        // Another company's name is free here.
        form.ENazwa->setText(QStringLiteral("Nagroda"));
        form.lbRodzaj->setCurrentIndex(form.lbRodzaj->findData(10000));
        form.cbPIT->setChecked(true);
        form.lbRodzaj->setCurrentIndex(form.lbRodzaj->findData(60000));
        EXPECT_TRUE(form.cbPIT->isHidden());
        form.BOK->click();
    });
    types->BInsert->click();
    const auto row = Db().Query(QStringLiteral("select Rodzaj, CzyPIT, CzyRyczaltSanitarny, Mnoznik from KP_SD_TYP where "
                                               "ID_FIRMY = :f and NAZWA = 'Nagroda'"),
                                {{QStringLiteral("f"), Current.Company}});
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->Value(0).toInt(), 60000);
    EXPECT_EQ(row->Value(1).toInt(), 0) << "a box the kind hides is stored unticked";
    EXPECT_EQ(row->Value(2).toInt(), 0);
    EXPECT_EQ(row->Value(3).toDouble(), 1.0);
    EXPECT_EQ(GridColumnTexts(types->DBGrid, QStringLiteral("Typ")), (QStringList{QStringLiteral("POT"), QStringLiteral("WYN")}));
    // The flags filter the list.
    ChooseAutoFilterValue(*types, QStringLiteral("Podlega PIT"), QStringLiteral("Tak"));
    EXPECT_EQ(GridColumnTexts(types->DBGrid, QStringLiteral("Nazwa")), QStringList{QStringLiteral("Premia")});
}

// A type used on a payroll list asks before it is changed or deleted; one used only on a bill
// does not; the delete takes the components with it.
TEST_F(PayrollComponentsTest, AUsedTypeAsksBeforeItChangesOrGoes)
{
    const int employee = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    const int list = MarchList();
    const int used = Type({"Premia", 10000, true, true, true, false, false});
    const int onBill = Type({"Dodatek", 10000, true, false, false, false, false});
    Component(PositionOf(employee), used, 100.0);
    const int bill = Db().Scalar(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA) "
                                                "values (:p, :l, 2) returning ID"),
                                 {{QStringLiteral("p"), employee}, {QStringLiteral("l"), list}})
                           .toInt();
    Component(bill, onBill, 50.0);
    TFSDTypB* types = OpenTypes();
    ASSERT_NE(types, nullptr);

    const QString question = QStringLiteral("Ten typ składnika był już użyty w tej firmie. \r\nJego zmodyfikowanie");
    ASSERT_TRUE(types->DBGrid->LocateKey(used));
    Ui->QueueForm<TFSDTyp>([&](TFSDTyp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja typu dodatkowego składnika listy płac"));
        Ui->QueueAnswer(question, IDNO);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(question, IDYES);
        form.BOK->click();
    });
    types->BUpdate->click();
    ASSERT_TRUE(types->DBGrid->LocateKey(onBill));
    Ui->QueueForm<TFSDTyp>([&](TFSDTyp& form) { form.BOK->click(); });
    types->BUpdate->click();

    ASSERT_TRUE(types->DBGrid->LocateKey(used));
    Ui->QueueAnswer(QStringLiteral("Jego usunięcie może oznaczać"), IDNO);
    types->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_TYP where ID = :t"), {{QStringLiteral("t"), used}}).toInt(), 1);
    Ui->QueueAnswer(QStringLiteral("Jego usunięcie może oznaczać"), IDYES);
    Ui->QueueAnswer(QStringLiteral("usunięcie wybranego typu składnika listy płac"), IDYES);
    types->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_TYP where ID = :t"), {{QStringLiteral("t"), used}}).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP where ID_TYPU = :t"), {{QStringLiteral("t"), used}}).toInt(), 0);
}

// Three types of another company marked for import, one named as a type of this company: two
// come, one message names the third, the progress counts the three; a cancelled chooser brings
// nothing, and a company the user may not open lends nothing.
TEST_F(PayrollComponentsTest, TypesAreImportedFromTheCompaniesTheUserMayOpen)
{
    const int lender = 9101;
    const int hidden = 9102;
    GiveCompanyRow(lender, QStringLiteral("Pożyczająca"));
    AddCompanyRow(hidden, QStringLiteral("Ukryta"));
    Type({"Premia", 10000, true, false, false, false, false});
    QStringList marked;
    for (const char* name : {"Premia", "Dodatek stażowy", "Potrącenie komornicze"})
        marked << QString::number(Type({name, QString::fromUtf8(name).startsWith(u"Pot") ? 60000 : 10000, true, true,
                                        false, false, false},
                                       lender));
    const int secret = Type({"Tajny", 10000, false, false, false, false, false}, hidden);
    TFSDTypB* types = OpenTypes();
    ASSERT_NE(types, nullptr);

    Ui->QueueForm<TFSDTypB>([&](TFSDTypB& chooser) { chooser.BClose->click(); });
    types->BImportujSamodzielnie->click();
    EXPECT_EQ(types->DBGrid->Model()->rowCount(), 1);

    RecordedProgress progress;
    Ui->QueueForm<TFSDTypB>([&](TFSDTypB& chooser) {
        EXPECT_FALSE(chooser.BInsert->isEnabled());
        EXPECT_FALSE(chooser.BImportujSamodzielnie->isEnabled());
        EXPECT_FALSE(chooser.DBGrid->LocateKey(secret)) << "a company the user may not open is listed";
        chooser.DBGrid->SetMarkedKeys(marked);
        ASSERT_TRUE(chooser.DBGrid->LocateKey(marked.first()));
        chooser.BSelect->click();
    });
    Ui->QueueAnswer(QStringLiteral("Zaznaczono (3) typy składników listy płac\nCzy dokonać importu ?"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Składnik o nazwie Premia już istnieje i nie zostanie zaimportowany. "), IDOK);
    types->BImportujSamodzielnie->click();
    EXPECT_EQ(GridColumnTexts(types->DBGrid, QStringLiteral("Nazwa")),
              (QStringList{QStringLiteral("Dodatek stażowy"), QStringLiteral("Potrącenie komornicze"), QStringLiteral("Premia")}));
    EXPECT_TRUE(progress.Lines.contains(QStringLiteral("Trwa import typów dodatkowych składników list płac")));
    EXPECT_TRUE(progress.Lines.contains(QStringLiteral("Postęp : 3 z 3")));
    EXPECT_FALSE(progress.Lines.contains(QStringLiteral("Postęp : 1 z 3")));
}

// The components page of a stored position: a type twice asks, an item deleted lowers the count,
// an amount edited and the position cancelled comes back as it was, and OK keeps the amount.
TEST_F(PayrollComponentsTest, ThePositionsComponentsComeBackWhenThePositionIsCancelled)
{
    const int employee = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    MarchList();
    const int position = PositionOf(employee);
    const int bonus = Type({"Premia uznaniowa", 10000, true, true, true, true, false});
    Component(position, bonus, 1000.00);

    OnPosition([&](TFPozycjaListy& form) {
        EXPECT_EQ(PageCaption(form), QStringLiteral("Składniki dodatkowe [1]"));
        TfrSDKwota* item = Item(form, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gbRodzajSkladnika->title(), QStringLiteral("Premia uznaniowa [R] [WYN]"));
        EXPECT_EQ(form.frSDPanelGlowny->lbUzyto->text(), QStringLiteral("Wykorzystano 1 z 100 składników"));
        item->edKwota->SetValue(1500.00);
        EXPECT_EQ(Amounts(position), 1500.00) << "an amount goes to its row at once";
        Ui->QueueAnswer(QStringLiteral("Ten typ składnika dodatkowego znajduje się już na liście. Czy kontynuować?"), IDYES);
        AddComponent(form, bonus);
        EXPECT_EQ(PageCaption(form), QStringLiteral("Składniki dodatkowe [2]"));
        Ui->QueueAnswer(QStringLiteral("Czy usunąć ten składnik dodatkowy listy płac ?"), IDYES);
        Item(form, 1)->BUsunButton->click();
        EXPECT_EQ(PageCaption(form), QStringLiteral("Składniki dodatkowe [1]"));
        form.BAnuluj->click();
    });
    EXPECT_EQ(Amounts(position), 1000.00);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP_TMP")).toInt(), 0);

    const auto advance = [&] {
        return Db()
            .Scalar(QStringLiteral("select ZALICZKA_NA_PODATEK from KP_POZYCJA_LISTY_PLAC where ID = :p"),
                    {{QStringLiteral("p"), position}})
            .toDouble();
    };
    const double before = advance();
    OnPosition([&](TFPozycjaListy& form) {
        Item(form, 0)->edKwota->SetValue(1200.00);
        form.BOK->click();
    });
    EXPECT_EQ(Amounts(position), 1200.00);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP_TMP")).toInt(), 0);
    // The saved position was calculated with the component's amount.
    EXPECT_GT(advance(), before);
}

// An item's information names its type, kind and flags (an unknown kind as such, without a
// mark in the caption); the amount editor writes the amount the item then shows.
TEST_F(PayrollComponentsTest, AnItemTellsItsTypeAndTheAmountEditorChangesItsAmount)
{
    const int employee = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    MarchList();
    const int position = PositionOf(employee);
    Component(position, Type({"Premia uznaniowa", 10000, true, true, false, true, false}), 100.00);
    Component(position, Type({"Stary typ", 12345, false, false, false, false, false}), 10.00);

    OnPosition([&](TFPozycjaListy& form) {
        TfrSDKwota* bonus = Item(form, 0);
        TfrSDKwota* old = Item(form, 1);
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->gbRodzajSkladnika->title(), QStringLiteral("Stary typ [R] "));
        const QString text = bonus->BuildInfoText();
        for (const char* line : {"\r\nNazwa:   Premia uznaniowa\r\nTyp:     Wynagrodzenie\r\nMnożnik: 1,00000",
                                 "\r\n[X]   Podlega PIT\r\n[X]   Podlega PPK\r\n[X]   Podlega ZUS Społecznemu\r\n[  ]   "
                                 "Podlega ZUS Zdrowotnemu"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << text.toStdString();
        EXPECT_TRUE(old->BuildInfoText().contains(QStringLiteral("Typ:     Nieznany")));

        Ui->QueueForm<TFSDKwota>([](TFSDKwota& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edycja kwoty składnika dodatkowego listy płac"));
            EXPECT_EQ(editor.lbNazwa->text(), QStringLiteral("Premia uznaniowa"));
            EXPECT_EQ(editor.eKwota->Value(), 100.00);
            editor.eKwota->SetValue(250.00);
            editor.BOK->click();
        });
        bonus->BEdytujButton->click();
        EXPECT_EQ(bonus->edKwota->Value(), 250.00);
        // "..." shows where the company's components are used in the month, for this employee.
        Ui->QueueForm<TFSDDrzewoUzycia>([](TFSDDrzewoUzycia& tree) {
            const QAbstractItemModel& m = *tree.tvDrzewo->model();
            ASSERT_EQ(m.rowCount(), 2);
            EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("Premia uznaniowa"));
            EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("250,00"));
            EXPECT_EQ(m.index(0, 0, m.index(0, 0)).data().toString(), QStringLiteral("Lista LP 3/2025"));
            tree.BAnuluj->click();
        });
        form.frSDPanelGlowny->sbInfo->click();
        form.BOK->click();
    });
    EXPECT_EQ(Amounts(position), 260.00);
}

// A new list's position: a component added and the position cancelled leaves nothing behind; a
// component kept goes with the list when it is saved.
TEST_F(PayrollComponentsTest, ANewPositionsComponentGoesWithTheListOrWithTheCancel)
{
    Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    const int bonus = Type({"Premia uznaniowa", 10000, true, true, true, true, false});
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    QString shownAdvance;
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        MarchHeader(form);
        form.BGeneruj->click();
        form.Pozycje->item(0, 1)->setText(QStringLiteral("4666"));
        form.Pozycje->setCurrentCell(0, 0);
        Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
            AddComponent(position, bonus);
            EXPECT_EQ(PageCaption(position), QStringLiteral("Składniki dodatkowe [1]"));
            position.BAnuluj->click();
        });
        form.BPozycja->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP")).toInt(), 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 0);
        Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
            EXPECT_EQ(PageCaption(position), QStringLiteral("Składniki dodatkowe [0]"));
            AddComponent(position, bonus);
            Item(position, 0)->edKwota->SetValue(1000.00);
            position.BOK->click();
        });
        form.BPozycja->click();
        // The advance of 4 666.00 without a PIT-2 statement is 453,00; the bonus adds to it.
        shownAdvance = form.Pozycje->item(0, 5)->text();
        EXPECT_NE(shownAdvance, QStringLiteral("453,00"));
        form.BOK->click();
    });
    lists->BInsert->click();
    const int list = Db().Scalar(QStringLiteral("select max(ID) from KP_LISTA_PLAC")).toInt();
    const auto stored = Db().Query(QStringLiteral("select count(*), min(PLP.ID_NAGLOWKA), min(PLP.ZALICZKA_NA_PODATEK), sum(SD.KWOTA_01) "
                                                  "from KP_POZYCJA_LISTY_PLAC PLP join KP_SD_PLP SD on SD.ID_PLP = PLP.ID"));
    ASSERT_TRUE(stored && !stored->AtEnd());
    EXPECT_EQ(stored->Value(0).toInt(), 1);
    EXPECT_EQ(stored->Value(1).toInt(), list);
    EXPECT_EQ(dormo::payroll::KwotaTekst(stored->Value(2).toDouble()), shownAdvance);
    EXPECT_NEAR(stored->Value(3).toDouble(), 1000.00, 0.005);
}

// The list's set of types gives each position its component ([LP]); the where-used tree of
// March 2025 lists the types by list and employee with their amounts; above the limit of the
// month the position is not saved.
TEST_F(PayrollComponentsTest, AListsTypesReachItsPositionsAndTheWhereUsedTreeShowsThem)
{
    const int adamski = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    const int bednarek = Employee(QStringLiteral("Bednarek"), QStringLiteral("2024-01-02"));
    MarchList();
    const int bonus = Type({"Premia uznaniowa", 10000, true, true, true, true, false});
    const int washing = Type({"Pranie odzieży", 50000, false, false, false, false, false});
    Component(PositionOf(bednarek), washing, 40.00);

    TFListaPlacB* lists = OpenLists();
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        Ui->QueueForm<TFSDTypB>([&](TFSDTypB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(bonus));
            chooser.BSelect->click();
        });
        form.BSkladnikDodaj->click();
        EXPECT_EQ(form.lbSkladnikiListy->count(), 1);
        form.BOK->click();
    });
    lists->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP where ID_SD_LP is not null and ID_TYPU = :t"),
                          {{QStringLiteral("t"), bonus}})
                  .toInt(),
              2);

    OnPosition([&](TFPozycjaListy& form) {
        EXPECT_EQ(Item(form, 0)->gbRodzajSkladnika->title(), QStringLiteral("Premia uznaniowa [LP] [WYN]"));
        Item(form, 0)->edKwota->SetValue(300.00);
        form.BOK->click();
    });

    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        Ui->QueueForm<TFSDDrzewoUzycia>([&](TFSDDrzewoUzycia& tree) {
            EXPECT_TRUE(tree.lbNaglowek->text().endsWith(QStringLiteral(" za marzec 2025")));
            const QAbstractItemModel& m = *tree.tvDrzewo->model();
            QStringList shown;
            for (int t = 0; t < m.rowCount(); ++t) {
                const QModelIndex type = m.index(t, 0);
                shown << type.data().toString() + u'=' + m.index(t, 1).data().toString();
                for (int l = 0; l < m.rowCount(type); ++l) {
                    const QModelIndex listNode = m.index(l, 0, type);
                    for (int e = 0; e < m.rowCount(listNode); ++e)
                        shown << m.index(e, 0, listNode).data().toString() + u'=' + m.index(e, 1, listNode).data().toString();
                }
            }
            EXPECT_EQ(shown, (QStringList{QStringLiteral("Pranie odzieży=40,00"), QStringLiteral("Bednarek Jan=40,00"),
                                          QStringLiteral("Premia uznaniowa=300,00"), QStringLiteral("Adamski Jan=300,00"),
                                          QStringLiteral("Bednarek Jan=0,00")}));
            tree.BAnuluj->click();
        });
        form.BWykorzystanieSD->click();
        form.BAnuluj->click();
    });
    lists->BUpdate->click();
    (void)adamski;

    // With a limit of one type a month the second type on the position is refused at OK.
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("MaxIloscSkladnikowDodatkowychLP"), 1, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
    OnPosition([&](TFPozycjaListy& form) {
        EXPECT_EQ(form.frSDPanelGlowny->lbUzyto->text(), QStringLiteral("Wykorzystano 2 z 1 składników"));
        Ui->ExpectMessage(QStringLiteral("można użyć najwyżej 1"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.BAnuluj->click();
    });
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("MaxIloscSkladnikowDodatkowychLP"), 100, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);

    // A type taken out of the list's set takes its components off the positions when the list
    // is saved; the components added on a position stay.
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        ASSERT_EQ(form.lbSkladnikiListy->count(), 1);
        form.lbSkladnikiListy->setCurrentRow(0);
        Ui->QueueAnswer(QStringLiteral("Czy usunąć składnik Premia uznaniowa z listy płac"), IDYES);
        form.BSkladnikUsun->click();
        EXPECT_EQ(form.lbSkladnikiListy->count(), 0);
        form.BOK->click();
    });
    lists->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP where ID_TYPU = :t"), {{QStringLiteral("t"), bonus}}).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_LP")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SD_PLP where ID_TYPU = :t"), {{QStringLiteral("t"), washing}}).toInt(), 1);
}

// "Rodzaje SDLP": a kind node selects the types of that kind; a type picked in the types list for
// a custom line selects that type, its name in the line, and a cancelled second pick keeps it.
TEST_F(PayrollComponentsTest, TheTypesAreNarrowedByTheirKindOrToOneTypePickedInTheirList)
{
    const int pay = Type({"Pensja", 10000, true, true, true, false, false});
    const int bonus = Type({"Premia", 10000, true, true, true, false, false});
    const int leave = Type({"Ekwiwalent", 50000, true, false, false, false, false});
    const int deduction = Type({"Potrącenie", 60000, false, false, false, false, false});
    TFSDTypB* types = OpenTypes();
    ASSERT_NE(types, nullptr);
    const auto listed = [&] {
        QList<int> keys = ListedKeys(*types);
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    struct Case
    {
        const char* kind;
        QList<int> ids;
    };
    for (const Case& c : {Case{"Wynagrodzenia", {pay, bonus}}, Case{"Ekwiwalenty", {leave}},
                          Case{"Potrącenia", {deduction}}, Case{"Koszty", {}},
                          Case{"Wszystkie", {pay, bonus, leave, deduction}}}) {
        ChooseAutoFilterValue(*types, QStringLiteral("Rodzaje SDLP"), QString::fromUtf8(c.kind));
        EXPECT_EQ(listed(), c.ids) << c.kind;
    }

    types->ProTree->clearSelection();
    types->ProTree->setCurrentItem(types->AllNode());
    Ui->QueueForm<TFFilter>([&](TFFilter& form) {
        form.ColumnBox(0)->setCurrentText(QStringLiteral("Rodzaje SDLP"));
        form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
        form.OperatorBox(0)->setCurrentText(QStringLiteral("="));
        Ui->QueueForm<TFSDTypB>([&](TFSDTypB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(leave));
            chooser.BSelect->click();
        });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("Ekwiwalent"));
        Ui->QueueForm<TFSDTypB>([](TFSDTypB& chooser) { chooser.BClose->click(); });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("Ekwiwalent"));
        form.BOK->click();
    });
    types->BTreeIns->click();
    types->ProTree->clearSelection();
    types->ProTree->setCurrentItem(types->AllNode()->child(types->AllNode()->childCount() - 1));
    types->ProTreeChange();
    EXPECT_EQ(listed(), (QList<int>{leave}));
}

} // namespace
