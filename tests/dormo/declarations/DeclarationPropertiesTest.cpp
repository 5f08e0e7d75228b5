// What the properties panel beside the declaration register shows for the declaration under the
// cursor: its type and owner, the period, the paying document, the amounts of its family of forms,
// the attachment forms and the e-filing state, and the verb that opens its XML.
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/WlasciwosciDeklaracji.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/XMLViewer.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

class DeclarationProperties : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterDeclarations();
        ProgramOptions::UzywajEDeklaracji = 0;
        // One template per type the cases need: the id is 4000 and the type.
        Db().Exec(QStringLiteral(
            "insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
            "UdzialowiecProgramFirma) "
            "values (4001, 1, 'PIT-5', 'PIT-5', 'PIT5_P', 1), (4002, 2, 'PIT-2', 'PIT-2', 'PIT2_P', 1), "
            "(4003, 3, 'VAT-7', 'VAT-7', 'VAT7_P', 1), (4010, 10, 'VAT-UE', 'VAT-UE', 'VATUE_P', 1), "
            "(4013, 13, 'VAT-UEK', 'VAT-UEK', 'VATUEK_P', 1), (4501, 501, 'SUM-XR', 'SUM-XR', 'SUMXR_P', 1), "
            "(4049, 49, 'VAT-ZD', 'VAT-ZD', 'VATZD_1', 1)"));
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
        int Type = 3;
        QVariant Month = QStringLiteral("2026-03-01");
        QVariant End = {};
        int Status = 0;
        QVariant Uid = {};
        QVariant Upo = {};
        int Flags = 0;
        QVariant Server = {};
        QVariant Xml = {};
    };
    void Store(const Row& r)
    {
        Db().Exec(
            QStringLiteral(
                "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, MIESIAC_ROK, Data_Do, WLASCIWA, "
                "Data, Wzorzec, Nazwa, STATUS_KOD, Status, UID, UPO, Flagi, Serwer_ED, E_DEKLARACJA, "
                "PRZYJETO, DataWystawienia) values (:id, :w, :f, :m, :e, 1, '2026-04-02 10:00:00', 'X', "
                ":n, :s, 'stan', :uid, :upo, :fl, :srv, :xml, 'TAK', '2026-04-03T08:00:00')"),
            {{QStringLiteral("id"), r.Id},
             {QStringLiteral("w"), 4000 + r.Type},
             {QStringLiteral("f"), Current.Company},
             {QStringLiteral("m"), r.Month},
             {QStringLiteral("e"), r.End},
             {QStringLiteral("n"), QStringLiteral("Deklaracja %1").arg(r.Id)},
             {QStringLiteral("s"), r.Status},
             {QStringLiteral("uid"), r.Uid},
             {QStringLiteral("upo"), r.Upo},
             {QStringLiteral("fl"), r.Flags},
             {QStringLiteral("srv"), r.Server},
             {QStringLiteral("xml"), r.Xml}});
    }
    void Field(int id, const QString& field, const QString& value,
               const QString& group = QStringLiteral("000"))
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                      "values (:id, :p, :v, :g, (select count(*) from KP_ZAPIS_DEKLARACJI))"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), field},
                   {QStringLiteral("v"), value},
                   {QStringLiteral("g"), group}});
    }

    // The register with the panel shown, as its button shows it.
    TFDeklaracjaB* Open()
    {
        RunCommand(QStringLiteral("mDeklaracjaB2"));
        auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        if (list->BRokFiltruj->isChecked()) list->BRokFiltruj->click();
        list->BWlasciwosciObiektu->click();
        return list;
    }
    // The panel after the cursor went to the declaration.
    TFrWlasciwosciObiektu& Show(TFDeklaracjaB& list, int id)
    {
        EXPECT_TRUE(list.DBGrid->LocateKey(id)) << id;
        TFrWlasciwosciObiektu& panel = *list.FrWlasciwosciObiektu;
        panel.TimerTimer();
        EXPECT_EQ(panel.LoadedId(), id);
        return panel;
    }
    static QTreeWidgetItem* RowOf(TFrWlasciwosciObiektu& panel, const QString& caption)
    {
        for (QTreeWidgetItem* r : panel.Rows)
            if (r->text(0) == caption) return r;
        return nullptr;
    }
    static QString ValueOf(TFrWlasciwosciObiektu& panel, const QString& caption)
    {
        QTreeWidgetItem* r = RowOf(panel, caption);
        return r ? r->text(1).replace(QChar(0xA0), u' ') : QStringLiteral("<none>");
    }
    static QStringList Children(QTreeWidgetItem* parent)
    {
        QStringList texts;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts << QString(parent->child(i)->text(0) + u'=' + parent->child(i)->text(1))
                         .replace(QChar(0xA0), u' ');
        return texts;
    }
};

TEST_F(DeclarationProperties, TheEFilingCategoryAndTheVerbFollowTheStatusTheTypeAndTheReceipt)
{
    struct Case
    {
        const char* what;
        Row row;
        bool category;
        bool verb;
        const char* lastRow;      // the last row of "E-deklaracja"
        const char* verification; // null: no such row
        const char* server;
    };
    const Case cases[] = {
        {"never filed", {.Id = 1, .Status = 0}, false, false, nullptr, nullptr, nullptr},
        {"not created", {.Id = 2, .Status = 902}, false, true, nullptr, nullptr, nullptr},
        {"a summary form",
         {.Id = 3, .Type = 501, .Status = 200, .Uid = QStringLiteral("U3")},
         false,
         true,
         nullptr,
         nullptr,
         nullptr},
        {"sent without a number",
         {.Id = 4, .Status = 300, .Uid = QStringLiteral("  "), .Flags = 0},
         true,
         true,
         "Kod statusu",
         nullptr,
         "Ministerstwa Finansów"},
        {"a number without a receipt",
         {.Id = 5, .Status = 301, .Uid = QStringLiteral("U5"), .Flags = 2, .Server = QStringLiteral("T")},
         true,
         true,
         "Deklaracja przyjęta ",
         "lokalna",
         "testowy"},
        {"accepted with its receipt",
         {.Id = 6,
          .Status = 200,
          .Uid = QStringLiteral("U6"),
          .Upo = QStringLiteral("<UPO/>"),
          .Flags = 6,
          .Server = QStringLiteral("X")},
         true,
         true,
         "Godzina wystawienia ",
         "przez serwer MF",
         "Ministerstwa Finansów"},
    };
    for (const Case& c : cases)
        Store(c.row);
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        TFrWlasciwosciObiektu& panel = Show(*list, c.row.Id);
        ASSERT_NE(RowOf(panel, QStringLiteral("DEKLARACJA/FORMULARZ [%1]").arg(c.row.Id)), nullptr) << c.what;
        QTreeWidgetItem* filing = RowOf(panel, QStringLiteral("E-deklaracja"));
        EXPECT_EQ(filing != nullptr && filing->parent() == nullptr, c.category) << c.what;
        EXPECT_EQ(!panel.Verbs->isHidden(), c.verb) << c.what;
        if (c.verb) {
            EXPECT_TRUE(panel.Verbs->text().contains(QStringLiteral("Pokaż deklarację w postaci XML"))) << c.what;
        }
        if (!c.category || !filing) continue;
        EXPECT_EQ(filing->child(filing->childCount() - 1)->text(0), QString::fromUtf8(c.lastRow)) << c.what;
        EXPECT_EQ(ValueOf(panel, QStringLiteral("Weryfikacja struktury")),
                  c.verification ? QString::fromUtf8(c.verification) : QStringLiteral("<none>"))
            << c.what;
        EXPECT_EQ(ValueOf(panel, QStringLiteral("Serwer docelowy")), QString::fromUtf8(c.server)) << c.what;
    }
}

TEST_F(DeclarationProperties, PeriodAttachmentsAmountsPaymentAndCorrectionShowAsTheDeclarationHasThem)
{
    Store({.Id = 11, .Type = 3, .Month = QStringLiteral("2026-03-01")});
    Store({.Id = 12, .Type = 2, .Month = QVariant(), .End = QVariant()});
    Store({.Id = 13, .Type = 13});
    Store({.Id = 14, .Type = 13});
    Store({.Id = 15, .Type = 10});
    for (int i = 0; i < 3; ++i)
        Field(11, QStringLiteral("Formularz"), QStringLiteral("VATZD_1"), QStringLiteral("00%1").arg(i + 1));
    Field(11, QStringLiteral("Formularz"), QStringLiteral("ORDZU_3"), QStringLiteral("004"));
    Field(11, QStringLiteral("Formularz"), QStringLiteral("VAT7_22"), QStringLiteral("000"));
    Field(13, QStringLiteral("UEKdoUE"), QStringLiteral("15"));
    Field(14, QStringLiteral("UEKdoUE"), QStringLiteral("brak"));
    Field(15, QStringLiteral("UEKdoUE"), QStringLiteral("11"));
    Db().Exec(QStringLiteral(
        "insert into KP_D_KWOTY (ID_DEKLARACJI, DoZaplaty, PodatekNalezny) values (11, 1234, 1500)"));
    Db().Exec(
        QStringLiteral(
            "insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
            "SYM_WALUTY, Numer, ID_TYPU, Ukryty, Pozostalo, PozostaloPr) values (901, :f, '2026-04-20', "
            "1234, 'PLN', 'US/1', 1, 0, 0, 0)"),
        {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("update KP_DEKLARACJA set ID_DOKUMENTU_FINANSOWEGO = 901 where ID = 11"));
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);

    TFrWlasciwosciObiektu& panel = Show(*list, 11);
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Typ deklaracji")), QStringLiteral("VAT-7 [4003]"));
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Deklaracja dotyczy")), QStringLiteral("Firmy"));
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Od dnia")), QStringLiteral("2026-03-01"));
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Do dnia")), QStringLiteral("2026-03-31"));
    // Three attachments of one form and one of another; the main form is not one of them.
    EXPECT_EQ(Children(RowOf(panel, QStringLiteral("Załączniki"))),
              (QStringList{QStringLiteral("ORDZU_3=1"), QStringLiteral("VAT-ZD=3")}));
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Załączniki")), QStringLiteral("4"));
    // The paying document under the declaration, not at the top; the amount without a currency.
    QTreeWidgetItem* document = RowOf(panel, QStringLiteral("Dokument finansowy"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->parent(), RowOf(panel, QStringLiteral("DEKLARACJA/FORMULARZ [11]")));
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Do zapłaty")), QStringLiteral("1 234,00 "));
    EXPECT_EQ(RowOf(panel, QStringLiteral("Do zapłaty"))->parent(),
              RowOf(panel, QStringLiteral("Szczegóły deklaracji")));

    // No period known: "Brak informacji" and the end of the month of day 0.
    Show(*list, 12);
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Od dnia")), QStringLiteral("Brak informacji"));
    EXPECT_EQ(ValueOf(panel, QStringLiteral("Do dnia")), QStringLiteral("1899-12-31"));
    QTreeWidgetItem* details = RowOf(panel, QStringLiteral("Szczegóły deklaracji"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->childCount(), 0);
    EXPECT_FALSE(details->isHidden());

    // The corrected declaration of a VAT-UEK; a value that is no number leaves the row empty and
    // the rest shown; a VAT-UE has no such row.
    struct Correction
    {
        int id;
        const char* shown; // null: no row
    };
    for (const Correction& c :
         {Correction{13, "VAT-UE z dn.02.04.2026 [15]"}, Correction{14, ""}, Correction{15, nullptr}}) {
        Show(*list, c.id);
        EXPECT_EQ(ValueOf(panel, QStringLiteral("Korygująca do")),
                  c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("<none>"))
            << c.id;
        EXPECT_EQ(ValueOf(panel, QStringLiteral("Typ deklaracji")),
                  QStringLiteral("%1 [%2]")
                      .arg(c.id == 15 ? QStringLiteral("VAT-UE") : QStringLiteral("VAT-UEK"))
                      .arg(c.id == 15 ? 4010 : 4013))
            << c.id;
    }

    // A declaration without its row of amounts hides the details row.
    TFrWlasciwosciObiektu other;
    QTreeWidgetItem* missing = other.AddCategoryRow(nullptr, QStringLiteral("Szczegóły deklaracji"), 20);
    ShowDeclarationDetails(other, 999, 3, missing);
    EXPECT_TRUE(missing->isHidden());
}

TEST_F(DeclarationProperties, TheArt26iRowsFollowTheSignOfTheChange)
{
    struct Case
    {
        int id;
        double change;
        QStringList rows;
    };
    const Case cases[] = {
        {21,
         -150,
         {QStringLiteral("Zmiana podst op. z tyt. art 26i =-150,00 "),
          QStringLiteral("Kwota z tyt art 26i do późn. wykorz.=40,00 ")}},
        {22,
         150,
         {QStringLiteral("Zmiana podst op. z tyt. art 26i =150,00 "),
          QStringLiteral("Art 26i: kwota z poprz. dekl.=40,00 ")}},
        {23, 0, {QStringLiteral("Zmiana podst op. z tyt. art 26i =0,00 ")}},
    };
    for (const Case& c : cases) {
        Store({.Id = c.id, .Type = 1});
        Db().Exec(QStringLiteral(
                      "insert into KP_D_KWOTY (ID_DEKLARACJI, POP_26I, POP_26I_LEFT) values (:id, :p, 40)"),
                  {{QStringLiteral("id"), c.id}, {QStringLiteral("p"), c.change}});
    }
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        TFrWlasciwosciObiektu& panel = Show(*list, c.id);
        QStringList art26i;
        for (const QString& row : Children(RowOf(panel, QStringLiteral("Szczegóły deklaracji"))))
            if (row.contains(QStringLiteral("26i"))) art26i << row;
        EXPECT_EQ(art26i, c.rows) << c.id;
    }
}

TEST_F(DeclarationProperties, TheVerbShowsTheXmlOfTheShownDeclarationToWhoMaySeeIt)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<Deklaracja><Kwota>1</Kwota></Deklaracja>");
    Store({.Id = 31, .Status = 900, .Xml = xml});
    Store({.Id = 32, .Status = 900});
    TFDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    TFrWlasciwosciObiektu& panel = Show(*list, 31);
    // The row names the XML by its size and first line; the verb shows it whole.
    QTreeWidgetItem* filing = RowOf(panel, QStringLiteral("E-deklaracja"));
    ASSERT_NE(filing, nullptr);
    ASSERT_GT(filing->childCount(), 0);
    EXPECT_EQ(filing->child(0)->text(0), QStringLiteral("E-deklaracja"));
    EXPECT_EQ(filing->child(0)->text(1),
              QStringLiteral("<?xml version=\"1.0\"?> (%1 znaków)").arg(xml.size()));
    QString shown;
    Ui->QueueForm<TFXMLViewer>([&](TFXMLViewer& viewer) {
        shown = viewer.CppWebBrowser1->toPlainText();
        viewer.reject();
    });
    Q_EMIT panel.Verbs->linkActivated(QString::number(PokazXMLDeklaracjiVerb));
    EXPECT_TRUE(shown.contains(QStringLiteral("<Kwota>1</Kwota>"))) << shown.toStdString();

    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Edekl.PokazEDwXML")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
        Q_EMIT panel.Verbs->linkActivated(QString::number(PokazXMLDeklaracjiVerb));
    }
    Show(*list, 32);
    Ui->ExpectMessage(QStringLiteral("Dokument XML nie został utworzony"));
    Q_EMIT panel.Verbs->linkActivated(QString::number(PokazXMLDeklaracjiVerb));
}

} // namespace
