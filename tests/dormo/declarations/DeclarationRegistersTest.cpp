// The declaration registers through "Ewidencje deklaracji" of the company and of the partner: the
// checks of OK in their order, the type picker by side and VAT period, the partner's short row and
// the dates of a copy, and the filter tree of the list by declaration type and register type.
#include <algorithm>

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTreeWidget>

#include "dormo/addresses/WyborKodu.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/declarations/EwidencjaDeklaracji.h"
#include "dormo/filters/DeclarationFilters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/OpenedList.h"
#include "support/PartnerDeclarations.h"

namespace {

const QString kNotice89b = QStringLiteral(
    "Począwszy od werji 8.308 programu wpisy do ewidencji deklaracji VAT-7 dotyczące artykułu 89b pkt 1 i 4 od "
    "stycznia 2017 są ignorowane\na wartości do pól deklaracji pobierane są z odpowiednich pozycji rejestrów VAT.\n"
    "Istniejących wpisów nie trzeba usuwać, należy jedynie dopilnować, aby powstały im odpowiadające wpisy w "
    "rejestrach VAT.");

class DeclarationRegisters : public advance::PartnerDeclarations
{
protected:
    void TearDown() override
    {
        UserPreferences::DodanieKopiujeDaty = false;
        advance::PartnerDeclarations::TearDown();
    }
    TFEwidencjaDeklaracjiB* Open(const QString& item)
    {
        Window->RunMenuItem(Window->Item(item));
        auto* list = OpenedList<TFEwidencjaDeklaracjiB>(TFEwidencjaDeklaracjiB::Kind);
        EXPECT_NE(list, nullptr);
        return list;
    }
    // The picker's type rows (not the declaration groups) as "group/description".
    static QStringList Types(TFWyborKodu& picker)
    {
        QStringList rows;
        for (int i = 0; i < picker.ftvUrzedy->topLevelItemCount(); ++i) {
            QTreeWidgetItem* group = picker.ftvUrzedy->topLevelItem(i);
            for (int j = 0; j < group->childCount(); ++j)
                rows << group->text(0) + u'/' + group->child(j)->text(0);
        }
        return rows;
    }
    // The picker chooses the type row of the id.
    static void ChooseType(TFWyborKodu& picker, int id)
    {
        for (int i = 0; i < picker.ftvUrzedy->topLevelItemCount(); ++i) {
            QTreeWidgetItem* group = picker.ftvUrzedy->topLevelItem(i);
            for (int j = 0; j < group->childCount(); ++j)
                if (group->child(j)->text(1) == QString::number(id)) {
                    picker.ftvUrzedy->setCurrentItem(group->child(j));
                    picker.BOK->click();
                    return;
                }
        }
        ADD_FAILURE() << "no register type " << id;
        picker.BAnuluj->click();
    }
    void Type(int id, const QString& opis, int side, const QVariant& from, const QVariant& to, int declaration)
    {
        Db().Exec(QStringLiteral("insert into KP_D_EWIDENCJA_TYPY (ID, Opis, Skrot, UdzialowiecProgramFirma, DataOd, DataDo) "
                                 "values (:id, :o, :o, :s, :od, :do)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("o"), opis},
                   {QStringLiteral("s"), side},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("do"), to}});
        Db().Exec(QStringLiteral("insert into KP_D_EWIDENCJA_POWIAZANIA (IDTypuEwidencji, IDTypuDeklaracji) values (:id, :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("d"), declaration}});
    }
    QString Row(const QString& where)
    {
        auto r = Db().Query(QStringLiteral("select IDTypuEwidencji, Data, Kwota, Uwagi, IDWlasciciela, ID_Kontrahenta, "
                                           "Kontrahent_NIP, Kontrahent_Nazwa, Kontrahent_Adres, NR_DOKUMENTU, "
                                           "DataWystawienia, DataSprzedazyZakupu from KP_D_EWIDENCJA_KWOTY where ") +
                            where + QStringLiteral(" order by ID"));
        QStringList rows;
        for (; r && !r->AtEnd(); r->Next()) {
            QStringList cells;
            for (int i = 0; i < 12; ++i)
                cells << (i == 1 || i >= 10 ? r->Value(i).toString().left(10) : r->Value(i).toString());
            cells[2] = QString::number(r->Value(2).toDouble());
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
};

TEST_F(DeclarationRegisters, TheCompanysRowPassesItsChecksInOrderAndACopyTakesTheAccountingDate)
{
    EnterPartnerOf(1, 2025, 3);
    GrantObjectAccess(3, Company, TAktualnyUzytkownik::ID, true);
    Window->SwitchContext(2, Company, true);
    Window->SetCurrentMonth(2025, 3);
    TFEwidencjaDeklaracjiB* list = Open(QStringLiteral("mEwidencjeDeklaracjiF"));
    ASSERT_NE(list, nullptr);

    // No contractor; then no type: the picker comes at once and OK must be pressed again; a date
    // from 2017 is refused for type 7; the last day of 2016 saves.
    Ui->QueueForm<TFEwidencjaDeklaracji>([this](TFEwidencjaDeklaracji& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Dodawanie pozycji pól deklaracji"));
        EXPECT_EQ(e.EData->date(), QDate(2025, 3, 1));
        Ui->QueueAnswer(QStringLiteral("NIP, nazwa i adres kontrahenta nie mogą pozostać puste"), IDOK);
        e.BOK->click();
    });
    Ui->QueueForm<TFEwidencjaDeklaracji>([this](TFEwidencjaDeklaracji& e) {
        e.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260001246"), QStringLiteral("Dostawca"), QString(),
                                 QStringLiteral("PL"));
        Ui->QueueAnswer(QStringLiteral("NIP, nazwa i adres kontrahenta nie mogą pozostać puste"), IDOK);
        e.BOK->click();
    });
    Ui->QueueForm<TFEwidencjaDeklaracji>([this](TFEwidencjaDeklaracji& e) {
        e.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260001246"), QStringLiteral("Dostawca"),
                                 QStringLiteral("00-001 Warszawa"), QStringLiteral("PL"));
        Ui->QueueAnswer(QStringLiteral("Wybór rodzaju ewidencji jest obowiązkowy"), IDOK);
        e.BOK->click();
    });
    Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Lista pól deklaracji"));
        ChooseType(picker, 7);
    });
    Ui->QueueForm<TFEwidencjaDeklaracji>([this](TFEwidencjaDeklaracji& e) {
        EXPECT_EQ(e.IDTypuEwidencji, 7);
        EXPECT_TRUE(e.edTekst->text().startsWith(QStringLiteral("Korekta podatku naliczonego")));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_D_EWIDENCJA_KWOTY")).toInt(), 0);
        e.EData->setDate(QDate(2017, 1, 1));
        Ui->QueueAnswer(kNotice89b, IDOK);
        e.BOK->click();
    });
    Ui->QueueForm<TFEwidencjaDeklaracji>([](TFEwidencjaDeklaracji& e) {
        e.EData->setDate(QDate(2016, 12, 31));
        e.edDataWystawienia->setDate(QDate(2016, 11, 2));
        e.edNrDokumentu->setText(QStringLiteral("FV/1"));
        e.EKwota->SetValue(230.45);
        e.EUwagi->setText(QStringLiteral("  niezapłacona  "));
        e.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Row(QStringLiteral("1 = 1")),
              QStringLiteral("7|2016-12-31|230.45|  niezapłacona  |%1|0|5260001246|Dostawca|00-001 Warszawa|FV/1|"
                             "2016-11-02|2025-03-01")
                  .arg(Company));
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->HasRows());

    // A copy (Shift inverts "adding copies") without copying dates: the accounting date in all
    // three; with it, the row's own dates.
    struct Case
    {
        bool copyDates;
        QDate day, issued;
    } cases[] = {{false, QDate(2025, 3, 1), QDate(2025, 3, 1)}, {true, QDate(2016, 12, 31), QDate(2016, 11, 2)}};
    for (const Case& c : cases) {
        UserPreferences::DodanieKopiujeDaty = c.copyDates;
        ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select min(ID) from KP_D_EWIDENCJA_KWOTY")).toString()));
        Ui->Held = UserPreferences::DodanieKopiuje ? Qt::NoModifier : Qt::ShiftModifier;
        Ui->QueueForm<TFEwidencjaDeklaracji>([c](TFEwidencjaDeklaracji& e) {
            EXPECT_EQ(e.EData->date(), c.day) << c.copyDates;
            EXPECT_EQ(e.edDataWystawienia->date(), c.issued) << c.copyDates;
            EXPECT_EQ(e.IDTypuEwidencji, 7);
            EXPECT_EQ(e.EUwagi->text(), QStringLiteral("niezapłacona"));
            e.BAnuluj->click();
        });
        list->BInsert->click();
        Ui->Held = Qt::NoModifier;
    }

    // A stored row without its dates of issue and sale opens with the row's date in them, and
    // saving writes it back.
    Db().Exec(QStringLiteral("update KP_D_EWIDENCJA_KWOTY set DataWystawienia = null, DataSprzedazyZakupu = null"));
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select min(ID) from KP_D_EWIDENCJA_KWOTY")).toString()));
    Ui->QueueForm<TFEwidencjaDeklaracji>([](TFEwidencjaDeklaracji& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Edycja pola deklaracji"));
        EXPECT_EQ(e.edDataWystawienia->date(), QDate(2016, 12, 31));
        EXPECT_EQ(e.eDataSprzedazyZakupu->date(), QDate(2016, 12, 31));
        e.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Row(QStringLiteral("1 = 1")),
              QStringLiteral("7|2016-12-31|230.45|niezapłacona|%1|0|5260001246|Dostawca|00-001 Warszawa|FV/1|"
                             "2016-12-31|2016-12-31")
                  .arg(Company));
    list->close();
}

TEST_F(DeclarationRegisters, ThePartnersRowKeepsTypeDateAmountAndRemarksOnly)
{
    EnterPartnerOf(1, 2025, 3);
    TFEwidencjaDeklaracjiB* list = Open(QStringLiteral("mEwidencjeDeklaracjiU"));
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFEwidencjaDeklaracji>([](TFEwidencjaDeklaracji& e) {
        EXPECT_EQ(e.LData->text(), QStringLiteral("Data"));
        EXPECT_TRUE(e.FrKontrahent->isHidden());
        EXPECT_TRUE(e.edNrDokumentu->isHidden());
        e.bWybierz->click();
        e.EKwota->SetValue(1200);
        e.EUwagi->setText(QStringLiteral("marzec"));
        e.BOK->click();
    });
    Ui->QueueForm<TFWyborKodu>([](TFWyborKodu& picker) {
        EXPECT_EQ(Types(picker), QStringList() << QStringLiteral("PIT-28.../Składki na ubezpieczenie zdrowotne (od 2022 roku)")
                                               << QStringLiteral("PIT-36L.../Składki na ubezpieczenie zdrowotne (od 2022 roku)")
                                               << QStringLiteral("ZPIT-5L.../Składki na ubezpieczenie zdrowotne (od 2022 roku)"));
        ChooseType(picker, 2022010101);
    });
    list->BInsert->click();
    EXPECT_EQ(Row(QStringLiteral("1 = 1")),
              QStringLiteral("2022010101|2025-03-01|1200|marzec|%1|0|||||2025-03-01|2025-03-01").arg(Partner));
    list->close();
}

TEST_F(DeclarationRegisters, ThePickerListsTheTypesOfTheSideValidOverTheWholeVatPeriod)
{
    EnterPartnerOf(1, 2025, 2);
    // A type that begins in February is not valid over the first quarter, only over February.
    Type(100, QStringLiteral("Od lutego"), 1, QStringLiteral("2025-02-01"), QVariant(), 3);
    Type(101, QStringLiteral("Do końca marca"), 1, QVariant(), QStringLiteral("2025-03-31"), 3);
    // The partner's types in the order of their description with "(M)" as "(Z)".
    Type(200, QStringLiteral("Odliczenie (M)"), -1, QVariant(), QVariant(), 23);
    Type(201, QStringLiteral("Odliczenie (P)"), -1, QVariant(), QVariant(), 23);
    const QString p89b1 = QStringLiteral("VAT-7.../Korekta podatku naliczonego - art. 89b ust. 1 (niezapłacone faktury)");
    const QString p89b4 = QStringLiteral("VAT-7.../Zwiększenie podatku naliczonego - art. 89b ust. 4 (zapłata po korekcie)");
    const QString health = QStringLiteral("/Składki na ubezpieczenie zdrowotne (od 2022 roku)");
    struct Case
    {
        const char* what;
        bool company;
        int quarterly; // the company's VAT period from 2 January: -1 as the wizard left it
        QStringList types;
    } cases[] = {
        {"a monthly company", true, -1,
         {QStringLiteral("VAT-7.../Do końca marca"), p89b1, QStringLiteral("VAT-7.../Od lutego"), p89b4}},
        {"a quarterly company", true, 1, {QStringLiteral("VAT-7.../Do końca marca"), p89b1, p89b4}},
        {"the partner", false, -1,
         {QStringLiteral("PIT-36.../Odliczenie (P)"), QStringLiteral("PIT-36.../Odliczenie (M)"),
          QStringLiteral("PIT-28...") + health, QStringLiteral("PIT-36L...") + health,
          QStringLiteral("ZPIT-5L...") + health}},
    };
    GrantObjectAccess(3, Company, TAktualnyUzytkownik::ID, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.quarterly >= 0)
            Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, "
                                     "'2025-01-02', 0, :q)"),
                      {{QStringLiteral("f"), Company}, {QStringLiteral("q"), c.quarterly}});
        Window->SwitchContext(c.company ? 2 : 1, c.company ? Company : Partner, true);
        Window->SetCurrentMonth(2025, 2);
        TFEwidencjaDeklaracjiB* list =
            Open(c.company ? QStringLiteral("mEwidencjeDeklaracjiF") : QStringLiteral("mEwidencjeDeklaracjiU"));
        ASSERT_NE(list, nullptr);
        QStringList shown;
        Ui->QueueForm<TFEwidencjaDeklaracji>([](TFEwidencjaDeklaracji& e) {
            e.bWybierz->click();
            e.BAnuluj->click();
        });
        Ui->QueueForm<TFWyborKodu>([&shown](TFWyborKodu& picker) {
            shown = Types(picker);
            picker.BAnuluj->click();
        });
        list->BInsert->click();
        EXPECT_EQ(shown, c.types);
        list->close();
    }
}

TEST_F(DeclarationRegisters, TheFilterTreeNarrowsByDeclarationAndRegisterTypeOfTheOpenSide)
{
    EnterPartnerOf(1, 2025, 3);
    Type(300, QStringLiteral("Zwrot (M)"), 1, QVariant(), QVariant(), 45);
    Type(301, QStringLiteral("Zwrot (P)"), 1, QVariant(), QVariant(), 3);
    Type(302, QStringLiteral("Ulga (M)"), -1, QVariant(), QVariant(), 23);
    const auto amount = [this](int id, int type, int owner) {
        Db().Exec(QStringLiteral("insert into KP_D_EWIDENCJA_KWOTY (ID, IDTypuEwidencji, Data, Kwota, IDWlasciciela) "
                                 "values (:id, :t, '2025-03-10', 100, :o)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("t"), type}, {QStringLiteral("o"), owner}});
    };
    amount(1, 7, Company);
    amount(2, 8, Company);
    amount(3, 300, Company);
    amount(4, 301, Company);
    amount(5, 2022010101, Partner);
    amount(6, 302, Partner);
    GrantObjectAccess(3, Company, TAktualnyUzytkownik::ID, true);
    const auto captions = [](QTreeWidgetItem* head) {
        QStringList shown;
        for (int i = 0; head && i < head->childCount(); ++i)
            shown << head->child(i)->text(0);
        return shown;
    };
    const auto choices = [](TFBrowserTree& list, int component) {
        QStringList shown;
        auto* values = dynamic_cast<TFCEntryValues*>(list.FindFilterComponent(component));
        EXPECT_NE(values, nullptr) << component;
        for (const auto& [caption, value] : values ? values->Choices() : std::vector<std::pair<QString, int>>{})
            shown << caption;
        return shown;
    };
    const QStringList everyType{QStringLiteral("Korekta podatku naliczonego - art. 89b ust. 1 (niezapłacone faktury)"),
                                QStringLiteral("Składki na ubezpieczenie zdrowotne (od 2022 roku)"),
                                QStringLiteral("Ulga (M)"),
                                QStringLiteral("Zwiększenie podatku naliczonego - art. 89b ust. 4 (zapłata po korekcie)"),
                                QStringLiteral("Zwrot (M)"),
                                QStringLiteral("Zwrot (P)")};
    const QStringList everyDeclaration{"PIT-28", "PIT-36", "PIT-36L", "VAT-27", "VAT-7", "ZPIT-5L"};
    struct Choice
    {
        const char* component;
        const char* value;
        QList<int> ids;
    };
    struct Case
    {
        const char* side;
        bool company;
        QStringList registerTypes;
        QStringList declarationTypes;
        std::vector<Choice> chosen;
    } cases[] = {
        {"the company",
         true,
         {"Art. 89b ust. 1", "Art. 89b ust. 4", "Zwrot (P)", "Zwrot (M)"},
         {"VAT-27", "VAT-7"},
         {{"Typ deklaracji", "VAT-7", {1, 2, 4}},
          {"Typ deklaracji", "VAT-27", {3}},
          {"Typ ewidencji", "Zwrot (M)", {3}},
          {"Typ ewidencji", "Art. 89b ust. 4", {2}}}},
        {"the partner",
         false,
         {"Składki zdrowotne", "Ulga (M)"},
         {"PIT-28", "PIT-36", "PIT-36L", "ZPIT-5L"},
         {{"Typ deklaracji", "PIT-36", {6}},
          {"Typ deklaracji", "ZPIT-5L", {5}},
          {"Typ ewidencji", "Składki zdrowotne", {5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Window->SwitchContext(c.company ? 2 : 1, c.company ? Company : Partner, true);
        TFEwidencjaDeklaracjiB* list =
            Open(c.company ? QStringLiteral("mEwidencjeDeklaracjiF") : QStringLiteral("mEwidencjeDeklaracjiU"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(captions(AddAutoFilter(*list, QStringLiteral("Typ ewidencji"))), c.registerTypes);
        EXPECT_EQ(captions(AddAutoFilter(*list, QStringLiteral("Typ deklaracji"))), c.declarationTypes);
        // The custom filter offers every side's types whichever side is open.
        EXPECT_EQ(choices(*list, 727), everyType);
        EXPECT_EQ(choices(*list, 722), everyDeclaration);
        for (const Choice& choice : c.chosen) {
            ChooseAutoFilterValue(*list, QString::fromUtf8(choice.component), QString::fromUtf8(choice.value));
            QList<int> keys = ListedKeys(*list);
            std::sort(keys.begin(), keys.end());
            EXPECT_EQ(keys, choice.ids) << choice.component << " / " << choice.value;
        }
        list->close();
    }
}

} // namespace
