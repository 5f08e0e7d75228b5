// A partner's deduction registers: the tree the partner's method and year choose, the items of a
// register reached from "Składniki deklaracji PIT-5/5L", the register alone for a declaration,
// and the item form with the positions it offers and the rules of its OK.
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/access/RightsModel.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/partners/Ewidencja.h"
#include "dormo/partners/EwidencjaB.h"
#include "dormo/partners/Udzialowiec.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"
#include "support/SearchBaseRows.h"

namespace {

const QString kRegistersPassword = QStringLiteral("Haslo-ewidencji-1");

// The registers the tree lets the user reach: nodes not hidden, nor under a hidden heading.
QList<int> Reachable(QTreeWidget* tree)
{
    QList<int> ids;
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        bool shown = true;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            shown = shown && !p->isHidden();
        if (shown && (*it)->data(0, Qt::UserRole).toInt() > 0)
            ids << (*it)->data(0, Qt::UserRole).toInt();
    }
    return ids;
}

class Registers : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id"),
                  {{QStringLiteral("id"), Partner}});
    }

    // The partner's taxation of the year: 1 general rules, 2 flat rate.
    void Taxation(int year, int method, bool linear = false)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                 "liniowy_PD) values (:id, :rok, :sposob, :liniowy)"),
                  {{QStringLiteral("id"), Partner},
                   {QStringLiteral("rok"), year},
                   {QStringLiteral("sposob"), method},
                   {QStringLiteral("liniowy"), linear ? 1 : 0}});
    }

    // A partner taxed by the flat rate reaches the registers by "mOdliczeniaOdRyczaltu".
    TFEwidencjaB* OpenRegisters(int month, int year, const char* command = "mSkladnikiFormularzaPIT")
    {
        Month(year, month);
        RunOfferedCommand(*Window, QString::fromLatin1(command));
        for (QWidget* w : OpenChildWindows())
            if (auto* window = qobject_cast<TFEwidencjaB*>(w))
                return window;
        return nullptr;
    }

    int AddItem(int registerId, const QDate& deduction, double amount, int code = 0, int marker = -1)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, "
                                   "DATA_ODLICZENIA, OPIS, KWOTA, POZYCJA_W_PITO, InneWyrozniki) values (:e, :u, :d, "
                                   ":o, 'pozycja', :k, :p, :w) returning ID"),
                    {{QStringLiteral("e"), registerId},
                     {QStringLiteral("u"), Partner},
                     {QStringLiteral("d"), deduction},
                     {QStringLiteral("o"), deduction},
                     {QStringLiteral("k"), amount},
                     {QStringLiteral("p"), code},
                     {QStringLiteral("w"), marker}})
            .toInt();
    }

};

TEST(RegisterTrees, ThePartnersMethodAndYearChooseTheTree)
{
    const int last = OstatniRokEwidencji();
    const struct
    {
        int year, month, method;
        bool linear, xlxs, linear2004;
        QList<int> types2004;
        QString tree;
    } cases[] = {
        {2010, 5, 2, false, false, false, {}, QStringLiteral("ProTreeR200101")},
        {1999, 5, 2, false, false, false, {}, QStringLiteral("ProTreeR200101")},
        {2000, 3, 1, false, false, false, {}, QString()},
        {2000, 4, 1, false, false, false, {}, QStringLiteral("ProTree200001")},
        {2002, 1, 1, false, false, false, {}, QStringLiteral("ProTree200101")},
        {2004, 1, 1, false, false, true, {1, 9}, QStringLiteral("ProTree200301")},
        {2004, 1, 1, false, false, false, {9}, QStringLiteral("ProTreeL2004")},
        {2004, 1, 1, false, false, true, {}, QStringLiteral("ProTreeL2004")},
        {2004, 1, 1, false, false, false, {}, QStringLiteral("ProTree200301")},
        {2005, 1, 1, true, false, false, {}, QStringLiteral("ProTreeL2004")},
        {2006, 1, 1, false, false, false, {}, QStringLiteral("ProTree200501")},
        {2022, 6, 1, true, true, false, {}, QStringLiteral("ProTreeL2007")},
        {2022, 7, 1, true, true, false, {}, QStringLiteral("ProTree2007")},
        {2022, 7, 1, true, false, false, {}, QStringLiteral("ProTreeL2007")},
        {last, 12, 1, false, false, false, {}, QStringLiteral("ProTree2007")},
        {last + 1, 1, 1, false, false, false, {}, QString()},
    };
    for (const auto& c : cases) {
        TWyborDrzewa w;
        w.Rok = c.year;
        w.Miesiac = c.month;
        w.Sposob = c.method;
        w.Liniowy = c.linear;
        w.XL_XS = c.xlxs;
        w.Liniowy2004 = c.linear2004;
        w.Typy2004 = c.types2004;
        w.OstatniRok = last;
        EXPECT_EQ(WybierzDrzewo(w), c.tree) << c.year << "/" << c.month;
    }
}

TEST(RegisterTrees, PositionsOfferedFollowTheRegisterTheMethodAndTheYear)
{
    const auto has = [](int reg, int method, int year, int code) { return PozycjePIT(reg, method, year).contains(code); };
    EXPECT_TRUE(has(2001010036, 1, 2012, 1));
    for (int code : {19, 20, 21})
        EXPECT_FALSE(has(2001010036, 1, 2012, code)) << code;
    EXPECT_FALSE(has(2001010036, 1, 2013, 1));
    for (int code : {19, 20, 21})
        EXPECT_TRUE(has(2001010036, 1, 2013, code)) << code;
    EXPECT_TRUE(has(2001010036, 1, 2018, 6));
    EXPECT_FALSE(has(2001010036, 1, 2019, 6));
    for (int code : {22, 23})
        EXPECT_TRUE(has(2001010036, 1, 2019, code)) << code;
    for (int code : {27, 28, 29, 31})
        EXPECT_TRUE(has(2001010036, 1, 2022, code)) << code;
    EXPECT_FALSE(has(2001011002, 2, 2015, 6));
    EXPECT_TRUE(has(2001011002, 2, 2015, 14));
    EXPECT_TRUE(TekstPozycjiPIT(14, 2).contains(QStringLiteral("przychodzie")));
    EXPECT_EQ(PozycjePIT(2001010036, 0, 2022), QList<int>{0});
    EXPECT_EQ(TekstPozycjiPIT(0, 1), QStringLiteral("Bez przypisania do pozycji w PIT/O lub PIT/D"));
}

TEST_F(Registers, TheRegistersWindowListsTheItemsOfTheChosenRegister)
{
    Taxation(2022, 1);
    Taxation(2023, 1);
    AddItem(2001010036, QDate(2023, 12, 31), 100);
    AddItem(2001010036, QDate(2023, 3, 1), 50);
    TFEwidencjaB* window = OpenRegisters(3, 2023);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drzewo(), QStringLiteral("ProTree2007"));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Ewidencje - składniki formularza obliczeniowego zaliczki na podatek dochodowy"));
    // The root heading: nothing to list, nothing to add.
    EXPECT_FALSE(window->BInsert->isEnabled());
    EXPECT_TRUE(GridColumnTexts(window->DBGrid, QStringLiteral("Opis")).isEmpty());
    ASSERT_TRUE(window->WybierzEwidencje(2001010036));
    EXPECT_TRUE(window->BInsert->isEnabled());
    EXPECT_EQ(window->LOpis->text(), QStringLiteral("32 - Odliczenia od dochodu [PIT/O cz.B]"));
    EXPECT_EQ(GridColumnTexts(window->DBGrid, QStringLiteral("Rok/Miesiąc odliczenia/uiszczenia")),
              (QStringList{QStringLiteral("2023/03"), QStringLiteral("Roczne za 2023")}));
    // With the year filter off the label names the partner's taxation years.
    window->BRokFiltruj->setChecked(false);
    window->BRokFiltrujClick();
    EXPECT_TRUE(window->lbInfo->isVisibleTo(window));
    EXPECT_EQ(window->lbInfo->text(), QStringLiteral("Filtr obejmuje lata: 2022, 2023"));
    // Selecting a heading empties the list and disables "Dodaj".
    window->ProTree->setCurrentItem(window->ProTree->topLevelItem(0)->child(0));
    EXPECT_FALSE(window->BInsert->isEnabled());
    EXPECT_TRUE(window->LOpis->text().isEmpty());
    EXPECT_TRUE(GridColumnTexts(window->DBGrid, QStringLiteral("Opis")).isEmpty());
}

TEST_F(Registers, ThePropertiesPanelShowsTheCurrentItemWithItsRegisterAndPartner)
{
    Taxation(2023, 1);
    const int yearly = AddItem(2001010036, QDate(2023, 12, 31), 100);
    const int monthly = AddItem(2001010036, QDate(2023, 3, 1), 50.5);
    TFEwidencjaB* window = OpenRegisters(3, 2023);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->WybierzEwidencje(2001010036));
    ASSERT_EQ(GridColumnTexts(window->DBGrid, QStringLiteral("Opis")).size(), 2);
    TFrWlasciwosciObiektu& panel = *window->FrWlasciwosciObiektu;
    const auto values = [&] {
        QStringList texts;
        for (QTreeWidgetItem* row : panel.Rows)
            texts << QString(row->text(0) + u'=' + row->text(1)).replace(QChar(0xA0), u' ');
        return texts;
    };
    ASSERT_TRUE(window->DBGrid->LocateKey(monthly));
    EXPECT_TRUE(panel.isHidden());
    window->BWlasciwosciObiektu->click();
    EXPECT_FALSE(panel.isHidden());
    panel.TimerTimer();
    EXPECT_EQ(values(), (QStringList{QStringLiteral("Pozycja ewidencji PIT="),
                                     QStringLiteral("Opis ewidencji=32 - Odliczenia od dochodu [PIT/O cz.B]"),
                                     QStringLiteral("Opis własny=pozycja"), QStringLiteral("Udziałowiec="),
                                     QStringLiteral("Nazwisko=Kowalski"), QStringLiteral("Pierwsze imię=Jan"),
                                     QStringLiteral("Drugie imię="), QStringLiteral("Dane pozycji="),
                                     QStringLiteral("Data=2023-03-01"), QStringLiteral("Data odliczenia=2023-03-01"),
                                     QStringLiteral("Kwota=50,50 ")}));
    // Another row shows that row; a heading, nothing.
    ASSERT_TRUE(window->DBGrid->LocateKey(yearly));
    ASSERT_TRUE(panel.Timer->isActive());
    panel.TimerTimer();
    EXPECT_TRUE(values().contains(QStringLiteral("Data odliczenia=2023-12-31")));
    EXPECT_TRUE(values().contains(QStringLiteral("Kwota=100,00 ")));
    window->ProTree->setCurrentItem(window->ProTree->topLevelItem(0));
    panel.TimerTimer();
    EXPECT_EQ(panel.pgTabela->topLevelItemCount(), 0);

    // The panel comes back shown in the next session.
    const QString section = window->PositionSection();
    window->close();
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QString()), QStringLiteral("1"));
    window = OpenRegisters(3, 2023);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->BWlasciwosciObiektu->isChecked());
    EXPECT_FALSE(window->FrWlasciwosciObiektu->isHidden());
}

TEST_F(Registers, TheYearHidesTheRegistersItDoesNotHave)
{
    Taxation(2024, 1);
    TFEwidencjaB* window = OpenRegisters(1, 2024);
    ASSERT_NE(window, nullptr);
    const QList<int> reachable = Reachable(window->ProTree);
    EXPECT_FALSE(reachable.contains(2022010100));
    EXPECT_FALSE(reachable.contains(2001010044));
    EXPECT_TRUE(reachable.contains(2001010036));
    window->close();
    delete window;

    Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA"));
    Taxation(2018, 1, true);
    window = OpenRegisters(1, 2018);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drzewo(), QStringLiteral("ProTreeL2007"));
    EXPECT_FALSE(Reachable(window->ProTree).contains(2001010036));

    // A flat-rate partner gets the flat-rate tree and its caption.
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA"));
    Taxation(2003, 2);
    window->close();
    delete window;
    window = OpenRegisters(3, 2003, "mOdliczeniaOdRyczaltu");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drzewo(), QStringLiteral("ProTreeR200101"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ewidencje - odliczenia"));
    window->close();
    delete window;

    // March 2000 of the general rules has no registers: the window does not open.
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA"));
    Taxation(2000, 1);
    Ui->ExpectMessage(QStringLiteral("Brak ewidencji dla roku 2000"));
    EXPECT_EQ(OpenRegisters(3, 2000), nullptr);
    window = OpenRegisters(4, 2000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Drzewo(), QStringLiteral("ProTree200001"));
}

TEST_F(Registers, OneRegisterAloneIsFoundInTheTreeOfThePartnersMethodAndYear)
{
    Taxation(2023, 1);
    Month(2023, 5);
    const struct
    {
        int id;
        QString node;
        QString refusal;
    } cases[] = {
        {2013010056, QStringLiteral("48. Ubezpieczenie społeczne"), {}},
        // Its id names no tree, the partner's tree has it.
        {2022010101, QStringLiteral("99. Składki na ubezpieczenie zdrowotne (od 2022 roku)"), {}},
        {2099010101, {}, QStringLiteral("Brak takiej ewidencji!")},
    };
    for (const auto& c : cases) {
        TFEwidencjaB window;
        if (!c.refusal.isEmpty())
            Ui->ExpectMessage(c.refusal);
        EXPECT_EQ(window.PokazEwidencje(c.id), c.refusal.isEmpty()) << c.id;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(window.IdEwidencji(), c.id);
            EXPECT_EQ(window.LOpis->text(), c.node);
            EXPECT_FALSE(window.ProTree->isVisibleTo(&window));
        }
    }
}

TEST_F(Registers, TheItemFormChecksTheReliefsAndStoresWhatTheRegisterKeeps)
{
    Taxation(2013, 1);
    Taxation(2021, 1);
    Taxation(2022, 1);
    Taxation(2023, 1);
    TFEwidencjaB* window = OpenRegisters(5, 2013);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->WybierzEwidencje(2001010036));
    // The Internet relief is limited per tax year: 760.01 at once, or two items of 500.
    const auto internet = [&](double amount, const QString& refusal) {
        Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
            form.EPozycjaWPITO->setCurrentIndex(form.IndeksPozycji(5));
            EXPECT_EQ(form.lbMiesiacZaplatyLbL->text(), QStringLiteral("Rok odliczenia"));
            form.EKwota->SetValue(amount);
            if (!refusal.isEmpty()) {
                Ui->ExpectMessage(refusal);
                form.BOK->click();
                EXPECT_TRUE(form.isVisible());
                form.ResetTouched();
                form.BAnuluj->click();
            } else {
                form.BOK->click();
            }
        });
        window->BInsert->click();
    };
    const QString limit = QStringLiteral("nie może przekroczyć 760.00 zł");
    internet(760.01, limit);
    internet(500, {});
    internet(500, limit);
    internet(260, {});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select sum(KWOTA) from KP_POZYCJA_EWIDENCJI where POZYCJA_W_PITO = 5 and "
                                         "ID_UDZIALOWCA = :id"),
                          {{QStringLiteral("id"), Partner}})
                  .toDouble(),
              760.0);
    window->close();
    delete window;

    // The middle-class relief belongs to 2022 alone.
    const struct
    {
        int year;
        QString refusal;
    } middle[] = {
        {2021, QStringLiteral("Ulga dla klasy średniej obowiązuje od stycznia 2022 roku")},
        {2023, QStringLiteral("2022")},
        {2022, {}},
    };
    for (const auto& c : middle) {
        window = OpenRegisters(5, c.year);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->WybierzEwidencje(2001010035));
        Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
            form.ERokOdliczenia->setValue(c.year);
            form.cbInneWyrozniki->setCurrentIndex(3);
            form.EOpis->setText(QStringLiteral("Składki\r\nstyczeń"));
            if (!c.refusal.isEmpty()) {
                Ui->ExpectMessage(c.refusal);
                form.BOK->click();
                EXPECT_TRUE(form.isVisible()) << c.year;
                form.ResetTouched();
                form.BAnuluj->click();
            } else {
                form.BOK->click();
            }
        });
        window->BInsert->click();
        window->close();
        delete window;
    }
    // A pasted line break is stored as a blank; other registers than 2022010101 store no payment.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select OPIS || '|' || Zaplacone from KP_POZYCJA_EWIDENCJI where "
                                          "ID_EWIDENCJI = 2001010035")),
              QStringLiteral("Składki styczeń|0"));

    // A second exemption of the returning-from-abroad kind in one year is refused; the first
    // saves again.
    const int first = AddItem(2001010032, QDate(2022, 3, 1), 1000, 0, 5);
    window = OpenRegisters(5, 2022);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->WybierzEwidencje(2001010032));
    Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
        EXPECT_EQ(form.cbInneWyrozniki->count(), 7);
        form.ERokOdliczenia->setValue(2022);
        form.cbInneWyrozniki->setCurrentIndex(5);
        Ui->ExpectMessage(QStringLiteral("wyłącznie jeden raz w roku"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    window->BInsert->click();
    window->DBGrid->LocateKey(first);
    const qsizetype shown = Ui->Messages().size();
    Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
        EXPECT_EQ(form.cbInneWyrozniki->currentIndex(), 5);
        form.BOK->click();
    });
    window->BUpdate->click();
    EXPECT_EQ(Ui->Messages().size(), shown);

    // A health contribution of 2022 on is paid when added; a donation asks for the country.
    ASSERT_TRUE(window->WybierzEwidencje(2022010101));
    Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
        EXPECT_TRUE(form.cbZaplacone->isVisibleTo(&form));
        EXPECT_TRUE(form.cbZaplacone->isChecked());
        form.EKwota->SetValue(300);
        form.BOK->click();
    });
    window->BInsert->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select Zaplacone from KP_POZYCJA_EWIDENCJI where ID_EWIDENCJI = 2022010101")),
              QStringLiteral("1"));
    ASSERT_TRUE(window->WybierzEwidencje(2001010036));
    Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
        form.EPozycjaWPITO->setCurrentIndex(form.IndeksPozycji(2));
        EXPECT_TRUE(form.EOpis->text().startsWith(QStringLiteral("[PIT/O]")));
        EXPECT_EQ(form.pwKrajObdarowanego->Id(), QStringLiteral("PL"));
        form.pwKrajObdarowanego->SetId(QString());
        Ui->QueueAnswer(QStringLiteral("Czy wybrać kraj obdarowanego?"), IDNO);
        Ui->ExpectMessage(QStringLiteral("należy wpisać dokładną nazwę obdarowanej instytucji"));
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        form.EOpis->setText(QStringLiteral("Fundacja"));
        Ui->QueueAnswer(QStringLiteral("Czy wybrać kraj obdarowanego?"), IDNO);
        form.BOK->click();
    });
    window->BInsert->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select OPIS || '|' || SYM_KRAJU || '|' || POZYCJA_W_PITO from "
                                          "KP_POZYCJA_EWIDENCJI where ID_EWIDENCJI = 2001010036 and POZYCJA_W_PITO = 2")),
              QStringLiteral("Fundacja||2"));
}

TEST_F(Registers, AnItemIsDescribedInTheSearchBaseOnceKeptCurrentAndOutlivesItsDeletion)
{
    Taxation(2023, 1);
    TFEwidencjaB* window = OpenRegisters(5, 2023);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->WybierzEwidencje(2001010035));
    const auto save = [&](QAbstractButton* button, const QString& text, double amount) {
        Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
            form.EData->setDate(QDate(2023, 5, 12));
            form.EOpis->setText(text);
            form.EKwota->SetValue(amount);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible()) << "the item was not saved";
        });
        button->click();
    };
    save(window->BInsert, QStringLiteral("Składki społeczne"), 300);
    const int id = Db().Scalar(QStringLiteral("select max(ID) from KP_POZYCJA_EWIDENCJI")).toInt();
    ASSERT_GT(id, 0);
    // No history is kept of the items (the switch is off): the description is written all the same.
    EXPECT_EQ(DescribedAs(Db(), 28, id),
              QStringLiteral("-1|Kowalski Jan|NULL|20230512|300.00|Administrator"));
    EXPECT_TRUE(MetricHolds(Db(), 28, id, QStringLiteral("skladki spoleczne")));

    ASSERT_TRUE(window->DBGrid->LocateKey(id));
    save(window->BUpdate, QStringLiteral("Składki zdrowotne"), 450);
    EXPECT_EQ(DescribedAs(Db(), 28, id),
              QStringLiteral("-1|Kowalski Jan|NULL|20230512|450.00|Administrator"));
    EXPECT_TRUE(MetricHolds(Db(), 28, id, QStringLiteral("skladki zdrowotne")));
    EXPECT_FALSE(MetricHolds(Db(), 28, id, QStringLiteral("spoleczne")));

    ASSERT_TRUE(window->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    window->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_EWIDENCJI where ID = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
    EXPECT_EQ(DescribedAs(Db(), 28, id),
              QStringLiteral("-1|Kowalski Jan|NULL|20230512|450.00|Administrator"));
}

TEST_F(Registers, AnItemOfALockedMonthIsNeitherSavedNorDeleted)
{
    Taxation(2023, 1);
    const int item = AddItem(2001010035, QDate(2023, 3, 1), 400);
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:o, 0, '2023-03-01')"),
              {{QStringLiteral("o"), Partner}});
    // Without the right that lifts the locks.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
    TFEwidencjaB* window = OpenRegisters(3, 2023);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->WybierzEwidencje(2001010035));
    window->DBGrid->LocateKey(item);
    Ui->QueueForm<TFEwidencja>([&](TFEwidencja& form) {
        // Moved out of the locked month, it would still leave it: refused.
        form.EMiesiacOdliczenia->setCurrentIndex(4);
        form.EKwota->SetValue(500);
        Ui->ExpectMessage(QStringLiteral("okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    window->BUpdate->click();
    Ui->ExpectMessage(QStringLiteral("znajduje się w okresie zablokowanym"));
    window->BDel->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select KWOTA from KP_POZYCJA_EWIDENCJI")), QStringLiteral("400"));
}

} // namespace
