// The lists behind the address form: offices and countries from the main window, the country
// cache the context switch brings up to date, and the official code-list picker.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>

#include "AddressFixture.h"
#include "dormo/addresses/Kraje.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/core/Browsers.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"

namespace {

class ListsTest : public AddressFixture
{
protected:
    template <class List> List* OpenList(int kind)
    {
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == kind)
                return qobject_cast<List*>(window);
        return nullptr;
    }
    void EnterCompany()
    {
        Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(Firma));
            list.BSelect->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
        ASSERT_EQ(TAktualnaFirma::ID, Firma);
    }
    // The texts of the top-level nodes, and of the children of the first of them.
    static QStringList Groups(QTreeWidget* tree)
    {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts;
    }
};

TEST_F(ListsTest, TheMainWindowOpensTheOfficesAndCountriesLists)
{
    RunOfferedCommand(*Window, QStringLiteral("mUrzedy"));
    auto* offices = OpenList<TFUrzad_SkarbowyB>(TFUrzad_SkarbowyB::OfficesKind);
    ASSERT_NE(offices, nullptr);
    EXPECT_EQ(offices->windowTitle(), QStringLiteral("Urzędy skarbowe, placówki ZUS i GUS"));
    // All three kinds of office: the 400 tax offices of the official list, 8 branches and 16
    // statistical offices.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from URZEDY")).toInt(), 424);
    EXPECT_GT(offices->DBGrid->Model()->rowCount(), 0);
    // The documents sent to an office are printed by the e-filing dialog, not yet in this version;
    // its button is there with its key.
    EXPECT_TRUE(offices->BDrukuj->isVisibleTo(offices));
    EXPECT_TRUE(offices->LDrukujShortcut->isVisibleTo(offices));
    Ui->ExpectMessage(QStringLiteral("Drukuj listę dokumentów"));
    offices->BDrukuj->click();
    // Opened to browse, the list has nothing to choose for: "Wybierz" stays greyed, as in the
    // other lists, and Enter on a row leaves the window open.
    EXPECT_FALSE(offices->BSelect->isEnabled());
    const QPointer<TFUrzad_SkarbowyB> open = offices;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(offices->DBGrid, &enter);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(open->isVisible());

    RunOfferedCommand(*Window, QStringLiteral("mKraj"));
    auto* countries = OpenList<TFKrajB>(TFKrajB::CountriesKind);
    ASSERT_NE(countries, nullptr);
    // Every country of ISO 3166-1 under its Polish name, Greece as EL; Northern Ireland (XI) is
    // in the official list only.
    const struct
    {
        const char* code;
        const char* name; // empty: not in the list
    } known[] = {
        {"PL", "Polska"},          {"EL", "Grecja"},         {"GR", ""},
        {"XI", ""},                {"DE", "Niemcy"},         {"US", "Stany Zjednoczone Ameryki"},
        {"UA", "Ukraina"},         {"JP", "Japonia"},        {"ZA", "Południowa Afryka"},
        {"KR", "Korea Południowa"}, {"SH", "Wyspa Świętej Heleny"}, {"ZW", "Zimbabwe"},
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.code);
        const bool listed = countries->DBGrid->LocateKey(QString::fromLatin1(k.code));
        EXPECT_EQ(listed, *k.name != 0);
        if (listed && *k.name != 0) {
            EXPECT_EQ(countries->DBGrid->CurrentValue(QStringLiteral("nazwa")).toString(), QString::fromUtf8(k.name));
        }
    }
}

TEST_F(ListsTest, TheOfficeChooserListsOneKindUnderItsCaption)
{
    // Lists of one page: the offices first seeded, without the rest of the official list.
    Db().Exec(QStringLiteral("delete from URZEDY where ID_URZEDU > 10000"));
    const struct
    {
        const char* type;
        const char* caption;
        int rows;
    } cases[] = {{"US", "Wybierz Urząd Skarbowy", 6},
                 {"ZUS", "Wybierz placówkę ZUS", 8},
                 {"GUS", "Wybierz placówkę GUS", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        int rows = -1;
        QString caption;
        Ui->QueueForm<TFUrzad_SkarbowyB>([&](TFUrzad_SkarbowyB& list) {
            rows = list.DBGrid->Model()->rowCount();
            caption = list.windowTitle();
            EXPECT_TRUE(list.BSelect->isEnabled());
            list.reject();
        });
        ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QString::fromLatin1(c.type));
        EXPECT_EQ(DataM->SelectFromBrowser(5, QStringLiteral("0")), QStringLiteral("0"));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(ListsTest, TheOfficesTreeFiltersByTypeAndTheChooserOfOneTypeGoesWithoutIt)
{
    // Lists of one page: the offices first seeded, without the rest of the official list.
    Db().Exec(QStringLiteral("delete from URZEDY where ID_URZEDU > 10000"));
    const auto types = [](TFUrzad_SkarbowyB* list) {
        QStringList found;
        for (int row = 0; row < list->DBGrid->Model()->rowCount(); ++row) {
            const QString type = list->DBGrid->Model()->Value(row, QStringLiteral("TYP_URZEDU")).toString().trimmed();
            if (!found.contains(type))
                found << type;
        }
        found.sort();
        return found;
    };
    const auto select = [](TFUrzad_SkarbowyB* list, QTreeWidgetItem* node) {
        list->ProTree->clearSelection();
        list->ProTree->setCurrentItem(node);
        list->ProTreeChange();
    };

    RunOfferedCommand(*Window, QStringLiteral("mUrzedy"));
    auto* offices = OpenList<TFUrzad_SkarbowyB>(TFUrzad_SkarbowyB::OfficesKind);
    ASSERT_NE(offices, nullptr);
    EXPECT_TRUE(offices->TreePanel->isVisibleTo(offices));
    QStringList titles;
    for (const TWFColumn& column : offices->DBGrid->Columns())
        titles << column.Title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Nazwa"), QStringLiteral("Kod pocztowy"), QStringLiteral("Miasto"),
                                   QStringLiteral("Ulica"), QStringLiteral("Telefon"), QStringLiteral("E-Mail"),
                                   QStringLiteral("Kod urzędu"), QStringLiteral("Typ urzędu")}));
    EXPECT_EQ(offices->DBGrid->Model()->rowCount(), 30);

    // "Typ urzędu" is the tree's one automatic filter.
    QStringList items;
    for (QAction* action : offices->AutoFilterMenu->actions())
        items << action->text();
    ASSERT_EQ(items, QStringList{QStringLiteral("Typ urzędu")});
    select(offices, offices->AllNode());
    offices->AutoFilterItemClick(offices->AutoFilterMenu->actions().first());
    ASSERT_EQ(offices->AllNode()->childCount(), 1);
    QTreeWidgetItem* head = offices->AllNode()->child(0);
    EXPECT_EQ(head->text(0), QStringLiteral("Typ urzędu"));
    ASSERT_EQ(head->childCount(), 3);

    const struct
    {
        const char* node;
        const char* type;
        int rows;
    } cases[] = {{"Urząd Skarbowy", "US", 6}, {"ZUS", "ZUS", 8}, {"GUS", "GUS", 16}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(head->child(i)->text(0), QString::fromUtf8(cases[i].node));
        select(offices, head->child(i));
        EXPECT_EQ(offices->DBGrid->Model()->rowCount(), cases[i].rows);
        EXPECT_EQ(types(offices), QStringList{QString::fromLatin1(cases[i].type)});
    }
    // The component's own node and "Wszystko" restrict nothing.
    for (QTreeWidgetItem* node : {head, offices->AllNode()}) {
        select(offices, node);
        EXPECT_EQ(offices->DBGrid->Model()->rowCount(), 30);
        EXPECT_EQ(types(offices), (QStringList{QStringLiteral("GUS"), QStringLiteral("US"), QStringLiteral("ZUS")}));
    }

    // The tree comes back with the remembered node when the list is opened again.
    offices->BTreeSavePos->setChecked(true);
    select(offices, head->child(1));
    const QPointer<TFUrzad_SkarbowyB> closing = offices;
    offices->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closing.isNull());
    RunOfferedCommand(*Window, QStringLiteral("mUrzedy"));
    offices = OpenList<TFUrzad_SkarbowyB>(TFUrzad_SkarbowyB::OfficesKind);
    ASSERT_NE(offices, nullptr);
    ASSERT_NE(offices->ProTree->currentItem(), nullptr);
    EXPECT_EQ(offices->ProTree->currentItem()->text(0), QStringLiteral("ZUS"));
    EXPECT_EQ(types(offices), QStringList{QStringLiteral("ZUS")});
    offices->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The chooser of tax offices shows no tree, and the node remembered in the list does not
    // empty it.
    bool treeHidden = false;
    QStringList chosen;
    Ui->QueueForm<TFUrzad_SkarbowyB>([&](TFUrzad_SkarbowyB& list) {
        treeHidden = list.TreePanel->isHidden();
        chosen = types(&list);
        EXPECT_EQ(list.DBGrid->Model()->rowCount(), 6);
        list.reject();
    });
    ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QStringLiteral("US"));
    DataM->SelectFromBrowser(TFUrzad_SkarbowyB::OfficesKind, QStringLiteral("0"));
    EXPECT_TRUE(treeHidden);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("US")});
}

TEST_F(ListsTest, TheOfficesMarkedFromTheTreesMenuShowInTheListAndAreWhatItDeletes)
{
    // A list of one page: the offices first seeded (6 tax offices, 8 branches, 16 statistical
    // offices), without the rest of the tax offices of the official list.
    Db().Exec(QStringLiteral("delete from URZEDY where ID_URZEDU > 10000"));
    RunOfferedCommand(*Window, QStringLiteral("mUrzedy"));
    auto* offices = OpenList<TFUrzad_SkarbowyB>(TFUrzad_SkarbowyB::OfficesKind);
    ASSERT_NE(offices, nullptr);
    const auto shownMarked = [offices] {
        QStringList keys;
        QAbstractItemModel* model = offices->DBGrid->Model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                keys << offices->DBGrid->Model()->Value(row, QStringLiteral("id_urzedu")).toString();
        return keys;
    };

    // "Zaznacz wszystkie" marks every row of the view, and each shows its mark.
    offices->Zaznaczwszystkie1->trigger();
    EXPECT_EQ(offices->DBGrid->MarkedKeys().size(), 30);
    EXPECT_EQ(shownMarked().size(), 30);
    offices->Odznaczwszystkie1->trigger();
    EXPECT_TRUE(shownMarked().isEmpty());

    // Space marks the row under the cursor; "Usuń" then names the marked office.
    ASSERT_TRUE(offices->DBGrid->LocateKey(offices->DBGrid->Model()->Value(3, QStringLiteral("id_urzedu"))));
    const QString key = offices->DBGrid->CurrentValue(QStringLiteral("id_urzedu")).toString();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(offices->DBGrid, &space);
    EXPECT_EQ(shownMarked(), QStringList{key});
    EXPECT_EQ(offices->DBGrid->MarkedKeys(), QStringList{key});
    ASSERT_TRUE(offices->DBGrid->LocateKey(offices->DBGrid->Model()->Value(0, QStringLiteral("id_urzedu"))));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie ZAZNACZONEGO urzędu skarbowego?"), IDNO);
    offices->BDel->click();
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("ZAZNACZONEGO")))
        << Ui->Messages().last().toStdString();
    EXPECT_EQ(offices->DBGrid->Model()->rowCount(), 30);
}

TEST_F(ListsTest, TheCountryCacheReloadsAtACompanySwitchOnlyAfterTheCountriesChanged)
{
    // Norway is written below as a change of another workstation.
    Db().Exec(QStringLiteral("delete from KRAJE where SYM_KRAJU = 'NO'"));
    Kraje.Wyczysc();
    const int reads = Kraje.Odczyty;
    EnterCompany();
    EXPECT_EQ(Kraje.Odczyty, reads + 1);
    ASSERT_NE(Kraje.ZnajdzKraj(QStringLiteral("EL")), nullptr);
    EXPECT_TRUE(Kraje.ZnajdzKraj(QStringLiteral("EL"))->KrajUE);
    EXPECT_EQ(Kraje.ZnajdzKraj(QStringLiteral("el")), nullptr);
    EXPECT_EQ(Kraje.ZnajdzKraj(QString()), nullptr);

    // Nothing changed: the next switch answers from memory.
    EnterCompany();
    EXPECT_EQ(Kraje.Odczyty, reads + 1);

    // A country written on another connection: the next switch reads the table again.
    DataM->BrowseConnection->Exec(QStringLiteral("insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) values ('NO', "
                                                 "'Norwegia', 0)"));
    EXPECT_EQ(Kraje.ZnajdzKraj(QStringLiteral("NO")), nullptr);
    EnterCompany();
    EXPECT_EQ(Kraje.Odczyty, reads + 2);
    ASSERT_NE(Kraje.ZnajdzKraj(QStringLiteral("NO")), nullptr);
    EXPECT_FALSE(Kraje.ZnajdzKraj(QStringLiteral("NO"))->KrajUE);

    // A combo box filled from the cache keeps the current symbol and selects by symbol.
    QComboBox box;
    box.setEditable(true);
    box.setEditText(QStringLiteral("PL"));
    Kraje.WypelnijListe(&box);
    EXPECT_EQ(box.count(), Kraje.Count());
    EXPECT_EQ(box.currentText(), QStringLiteral("PL Polska"));
    TKraje::WybierzWLiscie(&box, QStringLiteral("DE"));
    EXPECT_EQ(box.currentText(), QStringLiteral("DE Niemcy"));
    TKraje::WybierzWLiscie(&box, QString());
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(ListsTest, TheCodePickerGroupsItsListsAndOnlyACodeCanBeChosen)
{
    struct Case
    {
        int kind;
        const char* caption;
        QStringList groups;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {TFWyborKodu::RegistrationBodies, "Lista organów rejestrowych wg rozporz. MF",
         {QStringLiteral("Minister"), QStringLiteral("Sąd")}, "2",
         "Sąd Rejonowy dla m.st. Warszawy w Warszawie, XII Wydział Gospodarczy KRS"},
        {TFWyborKodu::Registers, "Lista rejestrow wg rozporz. MF",
         {QStringLiteral("Centralna..."), QStringLiteral("Krajowy..."), QStringLiteral("Rejestr...")}, "1",
         "Centralna Ewidencja i Informacja o Działalności Gospodarczej"},
        {TFWyborKodu::TaxOffices, "Lista urzędów skarbowych",
         {QStringLiteral("Aleksandrów Kujawski"), QStringLiteral("Augustów"), QStringLiteral("Bartoszyce")},
         "0227", "Urząd Skarbowy Wrocław-Stare Miasto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TFWyborKodu picker;
        picker.ListKind = c.kind;
        Ui->QueueForm<TFWyborKodu>([&](TFWyborKodu& form) {
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
            // Every office stands under its town: the list opens with the towns of "A" and "B".
            const QStringList groups = Groups(form.ftvUrzedy);
            if (c.kind == TFWyborKodu::TaxOffices) {
                EXPECT_EQ(groups.mid(0, c.groups.size()), c.groups);
                EXPECT_FALSE(groups.contains(QString()));
            } else {
                EXPECT_EQ(groups, c.groups);
            }
            EXPECT_TRUE(form.pnWyszukiwanie->isHidden());
            // A group has no code: the button stays disabled.
            form.ftvUrzedy->setCurrentItem(form.ftvUrzedy->topLevelItem(0));
            EXPECT_FALSE(form.BOK->isEnabled());
            form.ftvUrzedy->setCurrentItem(FindCode(form.ftvUrzedy, QString::fromLatin1(c.code)));
            EXPECT_TRUE(form.BOK->isEnabled());
            form.BOK->click();
        });
        ASSERT_EQ(picker.ShowModal(), mrOk);
        EXPECT_EQ(picker.SelectedCode, QString::fromLatin1(c.code));
        EXPECT_EQ(picker.SelectedText, QString::fromUtf8(c.text));
    }
}

TEST_F(ListsTest, TheTaxOfficeChooserOffersEveryOfficeOfTheOfficialListUnderItsCode)
{
    const struct
    {
        const char* code;
        const char* name; // empty: no such code
        const char* town; // the group the office stands under, and its town among the offices
    } known[] = {
        {"0202", "Urząd Skarbowy w Bolesławcu", "Bolesławiec"},
        {"0208", "Urząd Skarbowy w Kamiennej Górze", "Kamienna Góra"},
        {"0224", "Urząd Skarbowy Wrocław-Fabryczna", "Wrocław"},
        {"0271", "Dolnośląski Urząd Skarbowy we Wrocławiu", "Wrocław"},
        {"0272", "", ""},
        {"0412", "Urząd Skarbowy w Nakle nad Notecią", "Nakło nad Notecią"},
        {"1207", "Pierwszy Urząd Skarbowy Kraków", "Kraków"},
        {"1471", "Pierwszy Mazowiecki Urząd Skarbowy w Warszawie", "Warszawa"},
        {"1604", "Urząd Skarbowy w Kędzierzynie-Koźlu", "Kędzierzyn-Koźle"},
        {"1811", "Urząd Skarbowy w Łańcucie", "Łańcut"},
        {"2013", "Urząd Skarbowy w Wysokiem Mazowieckiem", "Wysokie Mazowieckie"},
        {"2608", "Urząd Skarbowy w Ostrowcu Świętokrzyskim", "Ostrowiec Świętokrzyski"},
        {"2472", "Drugi Śląski Urząd Skarbowy w Bielsku-Białej", "Bielsko-Biała"},
        {"3024", "", ""},
        {"3271", "Zachodniopomorski Urząd Skarbowy w Szczecinie", "Szczecin"},
    };
    TFWyborKodu picker;
    picker.ListKind = TFWyborKodu::TaxOffices;
    Ui->QueueForm<TFWyborKodu>([&](TFWyborKodu& form) {
        int coded = 0;
        for (QTreeWidgetItemIterator it(form.ftvUrzedy); *it; ++it)
            coded += (*it)->text(1).isEmpty() ? 0 : 1;
        EXPECT_EQ(coded, 400);
        for (const auto& k : known) {
            SCOPED_TRACE(k.code);
            QTreeWidgetItem* office = FindCode(form.ftvUrzedy, QString::fromLatin1(k.code));
            EXPECT_EQ(office != nullptr, *k.name != 0);
            if (office && *k.name != 0) {
                EXPECT_EQ(office->text(0), QString::fromUtf8(k.name));
                ASSERT_NE(office->parent(), nullptr);
                EXPECT_EQ(office->parent()->text(0), QString::fromUtf8(k.town));
                EXPECT_EQ(Db().Scalar(QStringLiteral("select MIEJSCOWOSC from URZEDY where KOD_US = :kod and "
                                                     "TYP_URZEDU = 'US'"),
                                      {{QStringLiteral("kod"), QString::fromLatin1(k.code)}})
                              .toString(),
                          QString::fromUtf8(k.town));
            }
        }
        form.ftvUrzedy->setCurrentItem(FindCode(form.ftvUrzedy, QStringLiteral("2013")));
        form.BOK->click();
    });
    ASSERT_EQ(picker.ShowModal(), mrOk);
    EXPECT_EQ(picker.SelectedText, QStringLiteral("Urząd Skarbowy w Wysokiem Mazowieckiem"));
    // Each office of the list is one of the program's offices, under its code.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from URZEDY where KOD_US = '2013' and TYP_URZEDU = 'US'")).toString(),
              QStringLiteral("Urząd Skarbowy w Wysokiem Mazowieckiem"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from URZEDY where TYP_URZEDU = 'US'")).toInt(), 400);
}

TEST_F(ListsTest, ThePkdSearchListsCodesMatchingAnyLineAndTheCountryListOnlyMissingCountries)
{
    TFWyborKodu picker;
    picker.ListKind = TFWyborKodu::PkdCodes;
    Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& form) {
        EXPECT_FALSE(form.pnWyszukiwanie->isHidden());
        const auto codes = [&form] {
            QStringList found;
            for (QTreeWidgetItemIterator it(form.ftvUrzedy); *it; ++it)
                if (!(*it)->text(1).isEmpty())
                    found << (*it)->text(1);
            found.sort();
            return found;
        };
        EXPECT_GT(codes().size(), 50);
        const struct
        {
            const char* lines;
            QStringList codes;
        } searches[] = {
            {"69.20\nfryzjer",
             {QStringLiteral("69.20"), QStringLiteral("69.20.Z"), QStringLiteral("96.02.Z"), QStringLiteral("96.21")}},
            {"informatyki", {QStringLiteral("62.02.Z"), QStringLiteral("62.20")}},
        };
        for (const auto& s : searches) {
            form.mSQLWhere->setPlainText(QString::fromUtf8(s.lines));
            form.tmSQLTimer();
            EXPECT_EQ(codes(), s.codes) << s.lines;
        }
        // A trailing empty line matches every code.
        form.mSQLWhere->setPlainText(QStringLiteral("informatyki\n"));
        form.tmSQLTimer();
        EXPECT_GT(codes().size(), 50);
        form.reject();
    });
    EXPECT_EQ(picker.ShowModal(), mrCancel);

    // Countries of the official list not yet in KRAJE, with their EU mark.
    Db().Exec(QStringLiteral("delete from KRAJE where SYM_KRAJU = 'NO'"));
    TFWyborKodu countries;
    countries.ListKind = TFWyborKodu::Countries;
    Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& form) {
        EXPECT_EQ(FindCode(form.ftvUrzedy, QStringLiteral("PL")), nullptr);
        ASSERT_NE(FindCode(form.ftvUrzedy, QStringLiteral("XI")), nullptr);
        QTreeWidgetItem* norway = FindCode(form.ftvUrzedy, QStringLiteral("NO"));
        ASSERT_NE(norway, nullptr);
        EXPECT_EQ(norway->parent()->text(0), QStringLiteral("N"));
        form.ftvUrzedy->setCurrentItem(norway);
        form.BOK->click();
    });
    ASSERT_EQ(countries.ShowModal(), mrOk);
    EXPECT_EQ(countries.SelectedCode, QStringLiteral("NO"));
    EXPECT_FALSE(countries.SelectedIsEU);

    // With every country of the official list present the dialog closes at once, cancelled.
    Db().Exec(QStringLiteral("insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) select SYM_KRAJU, NAZWA || ' (kopia)', "
                             "KRAJUE from KP_KRAJE where SYM_KRAJU not in (select SYM_KRAJU from KRAJE)"));
    TFWyborKodu none;
    none.ListKind = TFWyborKodu::Countries;
    Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& form) { form.reject(); });
    EXPECT_EQ(none.ShowModal(), mrCancel);
}

TEST_F(ListsTest, TheCompanyFormTakesItsRegistrationBodyAndRegisterFromTheCodeLists)
{
    InForm(Firma, [this](TFFirma& company) {
        const struct
        {
            QToolButton* button;
            QLineEdit* name;
            QLineEdit* code;
            const char* chosen;
            const char* text;
        } cases[] = {
            {company.BOrganRejestrowy, company.EOrganRejestracyjny, company.EOrganRejestracyjnyKod, "6",
             "Sąd Rejonowy dla Wrocławia-Fabrycznej we Wrocławiu, VI Wydział Gospodarczy KRS"},
            {company.BNazwaRejestru, company.ENazwaRejestru, company.ENazwaRejestruKod, "2",
             "Krajowy Rejestr Sądowy - rejestr przedsiębiorców"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            Ui->QueueForm<TFWyborKodu>([&c](TFWyborKodu& picker) {
                picker.ftvUrzedy->setCurrentItem(FindCode(picker.ftvUrzedy, QString::fromLatin1(c.chosen)));
                picker.BOK->click();
            });
            c.button->click();
            EXPECT_EQ(c.name->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(c.code->text(), QString::fromLatin1(c.chosen));
            // A picker closed without a choice changes nothing.
            Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& picker) { picker.reject(); });
            c.button->click();
            EXPECT_EQ(c.code->text(), QString::fromLatin1(c.chosen));
        }
        Cancel(company);
    });
}

} // namespace
