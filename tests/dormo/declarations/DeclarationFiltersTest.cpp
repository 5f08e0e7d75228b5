// Narrowing the declaration lists from their filter trees, as a clerk does it: the e-filing status
// tree and the statuses of paper declarations, the planned sending day, the signature and the
// signer, the declaration's date, the types of the company and of the partner by year, list and
// method, the e-declarations' types and owners, and the JPK readiness records by scheme and state.
#include <algorithm>

#include <QCoreApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/DetaleDeklaracjiB.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/filters/DeclarationFilters.h"
#include "dormo/framework/FilterTestComponents.h"
#include "dormo/jpk/InformacjaJPKB.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/AutoFilter.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

QList<int> Sorted(QList<int> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

QStringList Captions(const QTreeWidgetItem* head)
{
    QStringList captions;
    for (int i = 0; head && i < head->childCount(); ++i)
        captions << head->child(i)->text(0);
    return captions;
}

QStringList ChoiceCaptions(const std::vector<std::pair<QString, int>>& choices)
{
    QStringList captions;
    for (const auto& [caption, value] : choices)
        captions << caption;
    return captions;
}

// The nearest node below head with the caption, or null.
QTreeWidgetItem* NodeOf(QTreeWidgetItem* head, const QString& caption)
{
    QList<QTreeWidgetItem*> nodes{head};
    while (!nodes.isEmpty()) {
        QTreeWidgetItem* node = nodes.takeFirst();
        for (int i = 0; i < node->childCount(); ++i) {
            if (node->child(i)->text(0) == caption) return node->child(i);
            nodes << node->child(i);
        }
    }
    return nullptr;
}

class DeclarationFilters : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        RegisterEDeclarationList();
        RegisterJpkReadiness();
        m_uzywaj = ProgramOptions::UzywajEDeklaracji;
        m_poDacieDo = ProgramOptions::FiltrPoDacieDo;
        ProgramOptions::UzywajEDeklaracji = 1;
        ProgramOptions::FiltrPoDacieDo = 0;
        Window->UpdateMenusForContext();
        Db().Exec(QStringLiteral(
            "insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, CzyEDeklaracja, "
            "UdzialowiecProgramFirma) values (3000, 3, 'VAT-7', 'VAT-7', 'VAT7_T', 1, 1), (3045, 45, "
            "'VAT-27', 'VAT-27', "
            "'VAT27_T', 1, 1), (3001, 1, 'PIT-5', 'PIT-5', 'PIT5_T', 1, -1), (3022, 22, 'PIT-28', 'PIT-28', "
            "'PIT28_T', 1, "
            "-1)"));
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        ProgramOptions::UzywajEDeklaracji = m_uzywaj;
        ProgramOptions::FiltrPoDacieDo = m_poDacieDo;
        SignedInCompany::TearDown();
    }

    struct Row
    {
        int Id = 0;
        int Status = 0;
        QVariant Uid = {};
        int Template = 3000;
        QString Month = QStringLiteral("2024-03-01");
        QVariant End = {};
        QVariant Planned = {};
        QVariant Signature = {};
        QVariant Signer = {};
        int Owner = 0; // 0: the current company
        int OwnerKind = 1;
        int Final = 1;
        QVariant Gateway = {}; // none: the e-declaration gateway
    };
    void Store(const Row& r)
    {
        Db().Exec(
            QStringLiteral(
                "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                "Data_Do, WLASCIWA, Data, Wzorzec, Nazwa, Podatnik, STATUS_KOD, UID, "
                "DataPlanowegoWyslania, RodzajPodpisu, ID_Podpisujacego, BRAMKA) values (:id, :w, :o, :ok, :m, "
                ":e, :wl, :m, 'X', :n, 'P', :s, :uid, :plan, :podpis, :p, :bramka)"),
            {{QStringLiteral("bramka"), r.Gateway},
             {QStringLiteral("id"), r.Id},
             {QStringLiteral("w"), r.Template},
             {QStringLiteral("o"), r.Owner ? r.Owner : Current.Company},
             {QStringLiteral("ok"), r.OwnerKind},
             {QStringLiteral("m"), r.Month},
             {QStringLiteral("e"), r.End},
             {QStringLiteral("wl"), r.Final},
             {QStringLiteral("n"), QStringLiteral("Deklaracja %1").arg(r.Id)},
             {QStringLiteral("s"), r.Status},
             {QStringLiteral("uid"), r.Uid},
             {QStringLiteral("plan"), r.Planned},
             {QStringLiteral("podpis"), r.Signature},
             {QStringLiteral("p"), r.Signer}});
    }

    // The list a command opens, with every year shown.
    template <class List> List* Open(const QString& item, int kind)
    {
        RunCommand(item);
        auto* list = OpenedList<List>(kind);
        EXPECT_NE(list, nullptr) << item.toStdString();
        if (list && !list->BRokFiltruj->isHidden() && list->BRokFiltruj->isChecked())
            list->BRokFiltruj->click();
        return list;
    }
    TFDeklaracjaB* OpenRegister()
    {
        return Open<TFDeklaracjaB>(QStringLiteral("mDeklaracjaB2"), DeclarationKinds::Deklaracja);
    }

    // The rows the list shows under the value of the component chosen as a user does.
    QList<int> Chosen(TFBrowserTree& list, const QString& component, const QString& value)
    {
        ChooseAutoFilterValue(list, component, value);
        return Sorted(ListedKeys(list));
    }
    struct Case
    {
        const char* component;
        const char* value;
        QList<int> ids;
    };
    // Each value chosen in turn lists its rows.
    void ExpectChosen(TFBrowserTree& list, std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Chosen(list, QString::fromUtf8(c.component), QString::fromUtf8(c.value)), c.ids)
                << c.component << " / " << c.value;
    }

    int m_uzywaj = 0;
    int m_poDacieDo = 0;
};

TEST_F(DeclarationFilters, TheStatusTreeSelectsByItsGroupsAndTheWalkAddsTheGroupAbove)
{
    Store({.Id = 1, .Status = 0});
    Store({.Id = 2, .Status = 904});
    Store({.Id = 3, .Status = 100});
    Store({.Id = 4, .Status = 401});
    Store({.Id = 5, .Status = 467});
    Store({.Id = 6, .Status = 950, .Uid = QVariant()}); // no reference number yet
    Store({.Id = 7, .Status = 951, .Uid = QStringLiteral("")});
    Store({.Id = 8, .Status = 951, .Uid = QStringLiteral("abc-123")});
    Store({.Id = 9, .Status = 960});
    Store({.Id = 10, .Status = 800});
    Store({.Id = 11, .Status = 899});
    Store({.Id = 12, .Status = 200});
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    ExpectChosen(*list, {
                            {"Status e-deklaracji", "Nie dotyczy", {1}},
                            {"Status e-deklaracji", "904:W trakcie wysyłania", {2}},
                            {"Status e-deklaracji", "100:Niepoprawny komunikat SOAP", {3}},
                            {"Status e-deklaracji", "Odrzucone", {4, 5}},
                            {"Status e-deklaracji", "Problemy z połączeniem", {6, 7, 8, 9}},
                            {"Status e-deklaracji", "951:Problemy przy wysyłaniu deklaracji", {6, 7}},
                            {"Status e-deklaracji", "952:Problemy przy pobieraniu UPO", {8}},
                            {"Status e-deklaracji", "Wysłane", {3, 4, 5, 10, 11, 12}},
                            {"Status deklaracji tradycyjnej", "Robocze", {10}},
                            {"Tryb deklaracji", "Tradycyjna", {1, 10, 11}},
                            {"Tryb deklaracji", "Elektroniczna", {2, 3, 4, 5, 6, 7, 8, 9, 12}},
                            {"Udostępnienie w Portalu Klienta", "Możliwe", {11, 12}},
                        });

    // Where the walk goes on: a reply code to "Wysłane", a group under it to "E-deklaracje", the
    // statuses right under "E-deklaracje" to the component's own node.
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Status e-deklaracji"));
    ASSERT_NE(head, nullptr);
    TFilterComponent* status = list->FindFilterComponent(403);
    ASSERT_NE(status, nullptr);
    struct Walk
    {
        const char* node;
        const char* next; // null: above the component's node
    };
    for (const Walk& w : std::initializer_list<Walk>{{"100:Niepoprawny komunikat SOAP", "Wysłane"},
                                                     {"Odrzucone", "E-deklaracje"},
                                                     {"952:Problemy przy pobieraniu UPO", "E-deklaracje"},
                                                     {"904:W trakcie wysyłania", "Status e-deklaracji"},
                                                     {"Wysłane", "Status e-deklaracji"},
                                                     {"E-deklaracje", nullptr}}) {
        QTreeWidgetItem* node = NodeOf(head, QString::fromUtf8(w.node));
        ASSERT_NE(node, nullptr) << w.node;
        SQLInfo info;
        QTreeWidgetItem* next = status->BuildCondition(node, NodeData(node)->Value, info);
        QTreeWidgetItem* expected = !w.next ? list->AllNode()
                                    : QString::fromUtf8(w.next) == head->text(0)
                                        ? head
                                        : NodeOf(head, QString::fromUtf8(w.next));
        EXPECT_EQ(next, expected) << w.node;
    }
    // The choices are flat: no group among them.
    auto* statuses = dynamic_cast<TFCDEDeklaracja*>(status);
    ASSERT_NE(statuses, nullptr);
    const QStringList choices = ChoiceCaptions(statuses->Choices());
    EXPECT_EQ(choices.mid(0, 10),
              (QStringList{"Nie dotyczy", "900:Robocze", "901:Gotowe do podpisania", "902:Nie utworzono",
                           "903:Gotowa do wysyłania", "904:W trakcie wysyłania", "950:Problemy z połączeniem",
                           "951:Problemy przy wysyłaniu deklaracji", "952:Problemy przy pobieraniu UPO",
                           "100:Niepoprawny komunikat SOAP"}));
    for (const char* group : {"E-deklaracje", "Wysłane", "Błędy serwera", "Odrzucone"})
        EXPECT_FALSE(choices.contains(QString::fromUtf8(group))) << group;
    delete list;

    // The e-declaration list tells the two connection problems apart as the register does.
    auto* edeclarations = Open<TFEDeklaracjaB>(QStringLiteral("mEdeklaracje"), TFEDeklaracjaB::Kind);
    ASSERT_NE(edeclarations, nullptr);
    EXPECT_EQ(Chosen(*edeclarations, QStringLiteral("Status e-deklaracji"),
                     QStringLiteral("951:Problemy przy wysyłaniu deklaracji")),
              (QList<int>{6, 7}));
    EXPECT_EQ(Chosen(*edeclarations, QStringLiteral("Status e-deklaracji"),
                     QStringLiteral("952:Problemy przy pobieraniu UPO")),
              (QList<int>{8}));
}

TEST_F(DeclarationFilters, TheStatusGroupsReadTheJpkGatewaysCodesByTheirOwnMeaning)
{
    const QString jpk = QStringLiteral("JPK");
    Store({.Id = 1, .Status = 100});
    Store({.Id = 2, .Status = 300});
    Store({.Id = 3, .Status = 301, .Gateway = QStringLiteral("ED")});
    Store({.Id = 11, .Status = 100, .Gateway = jpk});
    Store({.Id = 12, .Status = 110, .Gateway = jpk});
    Store({.Id = 13, .Status = 120, .Gateway = jpk});
    Store({.Id = 14, .Status = 300, .Gateway = jpk});
    Store({.Id = 15, .Status = 301, .Gateway = jpk});
    Store({.Id = 16, .Status = 200, .Gateway = jpk});
    Store({.Id = 17, .Status = 401, .Gateway = jpk});
    Store({.Id = 18, .Status = 901, .Gateway = jpk}); // a program state: the same for every gateway
    const std::initializer_list<Case> cases{
        {"Status e-deklaracji", "Błędy serwera", {1, 12, 14}},
        {"Status e-deklaracji", "W trakcie przetwarzania", {2, 3, 11, 13, 15}},
        {"Status e-deklaracji", "Poprawne i przyjęte", {16}},
        {"Status e-deklaracji", "Odrzucone", {17}},
        {"Status e-deklaracji", "100:Niepoprawny komunikat SOAP", {1}},
        {"Status e-deklaracji", "300:Brak dokumentu", {2}},
        {"Status e-deklaracji", "301:Przetwarzane", {3}},
        {"Status e-deklaracji", "901:Gotowa do podpisania", {18}},
        {"Status e-deklaracji", "Wysłane", {1, 2, 3, 11, 12, 13, 14, 15, 16, 17}},
    };
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    ExpectChosen(*list, cases);
    delete list;
    auto* edeclarations = Open<TFEDeklaracjaB>(QStringLiteral("mEdeklaracje"), TFEDeklaracjaB::Kind);
    ASSERT_NE(edeclarations, nullptr);
    ExpectChosen(*edeclarations, cases);
}

TEST_F(DeclarationFilters, PlannedDaySignatureSignerAndDateFollowTodayTheSignersAndTheDateOption)
{
    const QDate today = QDate::currentDate();
    const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate); };
    const int signer = TAktualnyUzytkownik::ID;
    const QString signerName = Db().Scalar(QStringLiteral("select Nazwa from KP_UZYTKOWNIK where ID = :id"),
                                           {{QStringLiteral("id"), signer}})
                                   .toString();
    Store({.Id = 1, .Status = 901, .Planned = day(-1), .Signature = QStringLiteral("K"), .Signer = signer});
    Store({.Id = 2, .Status = 901, .Planned = day(0), .Signature = QStringLiteral("P")});
    Store({.Id = 3, .Status = 903, .Planned = day(1), .Signature = QStringLiteral("-")});
    Store({.Id = 4, .Status = 900, .Planned = day(-1)}); // not ready: under no planned day
    Store({.Id = 5, .Status = 901});
    Store({.Id = 6, .Status = 903, .Planned = QStringLiteral("")});
    Store({.Id = 7, .Status = 0, .Month = QStringLiteral("2024-01-01"), .End = QStringLiteral("2024-12-31")});
    TFDeklaracjaB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    ExpectChosen(*list, {
                            {"Gotowe, z terminem wysłania : ", "Zaległe ", {1}},
                            {"Gotowe, z terminem wysłania : ", "Na dziś", {2}},
                            {"Gotowe, z terminem wysłania : ", "Przyszłe", {3}},
                            {"Gotowe, z terminem wysłania : ", "Bez wskazanej daty", {5, 6}},
                            {"Rodzaj podpisu", "Kwalifikowany ", {1}},
                            {"Rodzaj podpisu", "Przychodem", {2}},
                            {"Rodzaj podpisu", "Brak podpisu", {3, 4, 5, 6, 7}},
                            {"Osoba podpisująca", "nie przypisano", {2, 3, 4, 5, 6, 7}},
                        });
    QTreeWidgetItem* signers = AddAutoFilter(*list, QStringLiteral("Osoba podpisująca"));
    EXPECT_EQ(Captions(signers), (QStringList{QStringLiteral("nie przypisano"), signerName}));
    EXPECT_EQ(Chosen(*list, QStringLiteral("Osoba podpisująca"), signerName), (QList<int>{1}));

    // "Data" serves the custom-filter lines alone; with FiltrPoDacieDo, read when the condition is
    // built, a declaration without an end is dated by its month.
    TFilterComponent* date = list->FindFilterComponent(108);
    ASSERT_NE(date, nullptr);
    EXPECT_FALSE(date->ShowInMenu);
    const auto dated = [&](const QString& from) {
        SQLInfo info;
        date->BuildConditionFromText(from, QStringLiteral(">="), info);
        QList<int> ids;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_V_DEKLARACJE where ") + info.Condition +
                                        QStringLiteral(" order by ID"),
                                    info.Params);
             !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    };
    EXPECT_EQ(dated(QStringLiteral("20240601")), QList<int>{});
    ProgramOptions::FiltrPoDacieDo = 1;
    EXPECT_EQ(dated(QStringLiteral("20240601")), QList<int>{7});
    EXPECT_EQ(dated(QStringLiteral("20240301")), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DeclarationFilters, TheTypesFollowTheYearTheListTheCashBasisAndThePartnersMethod)
{
    Store({.Id = 1, .Template = 3000});
    Store({.Id = 2, .Template = 3045});
    struct Case
    {
        int year;
        bool cashBasis;
        bool jpkVat7;
        int sumRc;
    };
    for (const Case& c : {Case{2024, false, true, 504}, Case{2025, true, false, 507}}) {
        Month(c.year, 3);
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = :k where IDFirmy = :f"),
                  {{QStringLiteral("k"), c.cashBasis ? 1 : 0}, {QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("delete from KP_PIT_KASOWY_KRYTERIA where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral(
                      "insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, :r, 1)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("r"), c.year}});
        TFDeklaracjaB* list = OpenRegister();
        ASSERT_NE(list, nullptr);
        QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Typ deklaracji lub dokumentu"));
        const QStringList tree = Captions(head);
        EXPECT_EQ(tree.contains(QStringLiteral("VAT-7 JPK")), c.jpkVat7) << c.year;
        EXPECT_TRUE(tree.contains(QStringLiteral("VAT-UE"))) << c.year;
        QTreeWidgetItem* sum = NodeOf(head, QStringLiteral("SUM-RC"));
        ASSERT_NE(sum, nullptr);
        EXPECT_EQ(NodeData(sum)->Value, c.sumRc) << c.year;
        EXPECT_EQ(Chosen(*list, QStringLiteral("Typ deklaracji lub dokumentu"), QStringLiteral("VAT-7")),
                  QList<int>{1});
        EXPECT_EQ(Chosen(*list, QStringLiteral("Typ deklaracji lub dokumentu"), QStringLiteral("VAT-27")),
                  QList<int>{2});
        delete list;
    }

    // A list other than the register (the details of declarations) lacks the ten types of the
    // register in its tree and offers them among its choices.
    filtertest::Host details;
    auto* types = details.Add<TFCDETypDeklaracji>();
    TFilterNode* head = types->AddFlaggedValueNode(details.All, types->Caption, 0);
    types->FillTree(&details, head, 0);
    const QStringList choices = ChoiceCaptions(types->Choices());
    for (const char* caption :
         {"VAT-UE", "VAT-UEK", "VAT-R", "VAT-Z", "NIP-1", "NIP-2", "NIP-8", "PIT-4R", "PIT-8AR", "EDG-1"}) {
        EXPECT_FALSE(Captions(head).contains(QString::fromLatin1(caption))) << caption;
        EXPECT_TRUE(choices.contains(QString::fromLatin1(caption))) << caption;
    }
    EXPECT_EQ(choices.mid(0, 4), (QStringList{"VAT-7", "VAT-26", "VAT-27", "VAT-27(K)"}));

    // A partner in 2005, taxed by no general rules that year (his form keeps a flat rate for it):
    // "PIT-28" in the tree, "PIT-5" among the choices alone.
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku) "
                             "values (:p, 2005, 2)"),
              {{QStringLiteral("p"), Current.Partner}});
    EnterPartner(Current.Partner);
    ASSERT_TRUE(Window->CanChangeYear(2005, 3));
    Month(2005, 3);
    ASSERT_EQ(MiesiacAktualny.Rok, 2005);
    TFilterNode* partnerHead = types->AddFlaggedValueNode(details.All, types->Caption, 0);
    types->FillTree(&details, partnerHead, 0);
    const QStringList partnerTree = Captions(partnerHead);
    const QStringList partnerChoices = ChoiceCaptions(types->Choices());
    EXPECT_FALSE(partnerTree.contains(QStringLiteral("PIT-5")));
    EXPECT_TRUE(partnerTree.contains(QStringLiteral("PIT-28")));
    EXPECT_FALSE(partnerTree.contains(QStringLiteral("NIP-3")));
    EXPECT_TRUE(partnerChoices.contains(QStringLiteral("PIT-5")));
    EXPECT_TRUE(partnerChoices.contains(QStringLiteral("NIP-3")));
    for (const char* caption : {"ZPIT-5", "ZPIT-5L", "PIT-28"})
        EXPECT_FALSE(partnerChoices.contains(QString::fromLatin1(caption))) << caption;
}

TEST_F(DeclarationFilters, TheEDeclarationListFiltersByTypeOwnerPartnerAndCompany)
{
    Store({.Id = 1, .Status = 900, .Template = 3000});
    Store({.Id = 2, .Status = 900, .Template = 3045});
    Store({.Id = 3, .Status = 900, .Template = 3001, .Owner = Current.Partner, .OwnerKind = -1});
    Store({.Id = 4, .Status = 900, .Template = 3022, .Owner = Current.Partner, .OwnerKind = -1});
    auto* list = Open<TFEDeklaracjaB>(QStringLiteral("mEdeklaracje"), TFEDeklaracjaB::Kind);
    ASSERT_NE(list, nullptr);
    const QString partner =
        Db().Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from KP_UDZIALOWIEC where ID = :id"),
                    {{QStringLiteral("id"), Current.Partner}})
            .toString();
    struct Case
    {
        QString component;
        QString value;
        QList<int> ids;
    };
    for (const Case& c :
         {Case{QStringLiteral("Typ e-deklaracji"), QStringLiteral("VAT-27 "), {2}},
          Case{QStringLiteral("Typ e-deklaracji"), QStringLiteral("VAT-7(K)"), {1}},
          Case{QStringLiteral("Udziałowcy/firmy"), QStringLiteral("Udziałowcy"), {3, 4}},
          Case{QStringLiteral("Udziałowcy/firmy"), QStringLiteral("Firmy"), {1, 2}},
          Case{QStringLiteral("Udziałowcy"), partner, {3, 4}},
          Case{QStringLiteral("Firmy"), FirstCompanyName, {1, 2}},
          Case{QStringLiteral("Status e-deklaracji"), QStringLiteral("900:Robocze"), {1, 2, 3, 4}}})
        EXPECT_EQ(Chosen(*list, c.component, c.value), c.ids)
            << c.component.toStdString() << " / " << c.value.toStdString();
    // The choice "VAT-27" selects what the node "VAT-27 " selects.
    auto* types = dynamic_cast<TFCDETypEDeklaracji*>(list->FindFilterComponent(404));
    ASSERT_NE(types, nullptr);
    const auto choices = types->Choices();
    const auto vat27 = std::find_if(choices.begin(), choices.end(), [](const auto& choice) {
        return choice.first == QStringLiteral("VAT-27");
    });
    ASSERT_NE(vat27, choices.end());
    EXPECT_EQ(vat27->second, 45);
    EXPECT_EQ(ChoiceCaptions(choices).count(QStringLiteral("NIP-3 (Firmy)")), 1);
}

TEST_F(DeclarationFilters, TheJpkRecordsFollowTheirSchemeAndReadinessAndTheSchemesTheYear)
{
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("GotowoscJPK"), QStringLiteral("1"),
                                 TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0);
    EnterCompany(Current.Company);
    const auto record = [this](int schema, const QString& from, int state, int jpkState) {
        return Db()
            .Scalar(
                QStringLiteral(
                    "insert into INFORMACJE_SCHEMAT_JPK (PRG_KOD, ID_FIRMY, KOD_SCHEMATU, DATA_OD, DATA_DO, "
                    "STAN, STAN_JPK, TYP_KOREKTY) values (2, :f, :s, :od, :od, :stan, :jpk, 0) returning "
                    "ID_INFORMACJE_SCHEMAT_JPK"),
                {{QStringLiteral("f"), Current.Company},
                 {QStringLiteral("s"), schema},
                 {QStringLiteral("od"), from},
                 {QStringLiteral("stan"), state},
                 {QStringLiteral("jpk"), jpkState}})
            .toInt();
    };
    const int ready = record(8, QStringLiteral("2024-01-01"), 1, 0);
    const int readySent = record(8, QStringLiteral("2024-02-01"), 1, 10);
    const int again = record(8, QStringLiteral("2024-03-01"), 0, 3);
    const int sent = record(5, QStringLiteral("2024-04-01"), 0, 10);
    const int notReady = record(4, QStringLiteral("2024-05-01"), 0, 0);
    Month(2025, 3);
    auto* list = Open<TFInformacjaJPKB>(QStringLiteral("mInformacjaJPK"), TFInformacjaJPKB::Kind);
    ASSERT_NE(list, nullptr);
    ExpectChosen(*list, {{"Stan", "Gotowy do wysłania", Sorted({ready, readySent})},
                         {"Stan", "Do ponownej weryfikacji", {again}},
                         {"Stan", "Wysłany", {sent}},
                         {"Stan", "Niegotowy do wysłania", {notReady}},
                         {"Schemat JPK", "JPK_V7", Sorted({ready, readySent, again})},
                         {"Schemat JPK", "JPK_VAT", {sent}}});
    EXPECT_EQ(Captions(AddAutoFilter(*list, QStringLiteral("Schemat JPK"))),
              (QStringList{"JPK_VAT", "JPK_V7"}));
    delete list;

    Month(2026, 1);
    list = Open<TFInformacjaJPKB>(QStringLiteral("mInformacjaJPK"), TFInformacjaJPKB::Kind);
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* schemes = AddAutoFilter(*list, QStringLiteral("Schemat JPK"));
    EXPECT_EQ(Captions(schemes), (QStringList{"JPK_VAT", "JPK_V7", "JPK_EWP", "JPK_PKPIR", "JPK_ST"}));
    EXPECT_EQ(NodeData(NodeOf(schemes, QStringLiteral("JPK_EWP")))->Value, 0);
    EXPECT_EQ(Chosen(*list, QStringLiteral("Schemat JPK"), QStringLiteral("JPK_PKPIR")),
              QList<int>{notReady});
}

} // namespace
