// The tax-order cases as an office works them: the main window's command lists the cases the
// service handed over for this program and this company, by due date; the list draws the days
// left, the status colours and the sending state, changes the status of the marked cases in one
// go, sends them back through the common service library and shows a case's log; the case form
// keeps products and notes, sets the status by its rules and shows a sent case read-only.
#include <optional>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDomDocument>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Filter.h"
#include "dormo/integrations/FXProduktSlownikB.h"
#include "dormo/integrations/FXSprawa.h"
#include "dormo/integrations/FXSprawaB.h"
#include "dormo/integrations/FXSprawaNotatka.h"
#include "dormo/integrations/TaxOrders.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/AutoFilter.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/QueryRows.h"
#include "CompanionFixture.h"

namespace {

constexpr int kOtherProgram = 1;

struct CaseRow
{
    int Id = 0;
    // Days from today to the due date; none when unset.
    std::optional<int> DueIn;
    int Status = 2;
    int Sent = 0;
    int Program = 2;
    int Company = -1; // -1: the current company
    int Partner = 0;  // a partner's case has no company
    int Type = 1;
    int Kind = 1;
};

class TaxOrdersTest : public CompanionFixture
{
protected:
    void SetUp() override
    {
        CompanionFixture::SetUp();
        RegisterTaxOrders([this]() -> TVelmoFiscalo* { return Window ? Window->GetVelmoFiscalo() : nullptr; });
        // The current company stands for the office, the integration is started and the company
        // synchronised: the menu offers the cases.
        StartTaxOrderService();
        Db().Exec(QStringLiteral("insert into FX_SprawaSlownik (Id, Kod, Opis) values (1, 'Deklaracje', 'Deklaracje "
                                 "miesięczne'), (2, 'Ewidencje', 'Ewidencje')"));
        Db().Exec(QStringLiteral("insert into FX_SprawaTypSlownik (Id, Kod, Nazwa) values (1, 'Miesięczna', "
                                 "'Miesięczna'), (2, 'Roczna', 'Roczna')"));
        // A status without colours, and one no longer offered.
        Db().Exec(QStringLiteral("insert into FX_SprawaStatusSlownik (Id, Kod, Nazwa, CzyAktywny) values (1, 'Nowa', "
                                 "'Nowa', 1), (20, 'Archiwalna', 'Archiwalna', 0)"));
    }

    void AddCase(const CaseRow& c)
    {
        QVariant due{QMetaType(QMetaType::QString)};
        if (c.DueIn)
            due = QDate::currentDate().addDays(*c.DueIn).toString(Qt::ISODate);
        Db().Exec(QStringLiteral("insert into FX_Sprawa (Id, PrgKod, Id_Firma, Id_Udzialowiec, Rok, Miesiac, "
                                 "Id_FX_SprawaSlownik, Id_FX_SprawaTypSlownik, Id_FX_SprawaStatusSlownik, Numer, Nazwa, "
                                 "Opis, OkresOd, OkresDo, TerminZakonczenia, StatusSynchronizacji) values (:id, :prg, "
                                 ":firma, :udzialowiec, 2025, 2, :kind, :type, :status, :numer, :nazwa, 'Opis sprawy', "
                                 "'2025-02-01', '2025-02-28', :due, :sent)"),
                  {{QStringLiteral("id"), c.Id},
                   {QStringLiteral("prg"), c.Program},
                   {QStringLiteral("firma"), c.Partner != 0 ? QVariant(QMetaType(QMetaType::Int))
                                                            : QVariant(c.Company < 0 ? Current.Company : c.Company)},
                   {QStringLiteral("udzialowiec"), c.Partner != 0 ? QVariant(c.Partner) : QVariant(QMetaType(QMetaType::Int))},
                   {QStringLiteral("kind"), c.Kind},
                   {QStringLiteral("type"), c.Type},
                   {QStringLiteral("status"), c.Status},
                   {QStringLiteral("numer"), QStringLiteral("S-%1").arg(c.Id)},
                   {QStringLiteral("nazwa"), QStringLiteral("Sprawa %1").arg(c.Id)},
                   {QStringLiteral("due"), due},
                   {QStringLiteral("sent"), c.Sent}});
    }
    // A product of a case; linked: its file is there (prepared).
    void AddProduct(int id, int caseId, int kind, bool linked, bool fromTemplate = false)
    {
        Db().Exec(QStringLiteral("insert into FX_SprawaProdukt (Id, Id_FX_Sprawa, Id_FX_ProduktSlownik, "
                                 "ID_DOKUMENTU_PODSTAWOWEGO, ZSzablonu, Wymagany) values (:id, :sprawa, :kind, :doc, "
                                 ":tpl, :tpl)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("sprawa"), caseId},
                   {QStringLiteral("kind"), kind},
                   {QStringLiteral("doc"), linked ? QVariant(900 + id) : QVariant(QMetaType(QMetaType::Int))},
                   {QStringLiteral("tpl"), fromTemplate ? 1 : 0}});
    }
    void AddAmount(int id, int product, const QVariant& value)
    {
        Db().Exec(QStringLiteral("insert into FX_SprawaProduktKwota (Id, Id_FX_SprawaProdukt, KwotaNazwa, "
                                 "KwotaWartosc) values (:id, :p, :n, :v)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), product},
                   {QStringLiteral("n"), QStringLiteral("Kwota %1").arg(id)},
                   {QStringLiteral("v"), value}});
    }

    TFFXSprawaB* OpenCases()
    {
        // The menus follow the service's state as they are built again.
        Window->UpdateMenusForContext();
        RunCommand(QStringLiteral("mSprawyFiscaloF"));
        auto* list = OpenedList<TFFXSprawaB>(TFFXSprawaB::Kind);
        EXPECT_NE(list, nullptr);
        return list;
    }
    // Opens the case form on the case and runs the step in it.
    void EditCase(TFFXSprawaB* list, int id, std::function<void(TFFXSprawa&)> step)
    {
        ASSERT_TRUE(list->DBGrid->LocateKey(id));
        bool ran = false;
        Ui->QueueForm<TFFXSprawa>([&](TFFXSprawa& form) {
            ran = true;
            step(form);
        });
        list->BUpdate->click();
        EXPECT_TRUE(ran);
    }
    QString CaseStatuses(const QString& ids)
    {
        return Joined(Db(), QStringLiteral("select Id || '=' || Id_FX_SprawaStatusSlownik from FX_Sprawa where Id in "
                                           "(%1) order by Id")
                                .arg(ids));
    }
    // The cell of the list's column drawn for the text: the picture and the text left to draw.
    static std::pair<QImage, QString> Draw(TFFXSprawaB* list, int column, const QString& cell)
    {
        QImage image(105, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QString text = cell;
        {
            QPainter painter(&image);
            list->DBGrid->OnDrawCell(*list->DBGrid, column, text, QRect(0, 0, 105, 20), painter);
        }
        return {image, text};
    }
};

TEST_F(TaxOrdersTest, TheListShowsThisCompanysCasesOfThisProgramByDueDateWithoutADueDateFirst)
{
    const TestCompany other = MakeCompany(QStringLiteral("Inna"));
    EnterCompany(Current.Company);
    AddCase({.Id = 1, .DueIn = 6});
    AddCase({.Id = 2, .DueIn = -5});
    AddCase({.Id = 3, .DueIn = std::nullopt});
    AddCase({.Id = 4, .DueIn = 1, .Program = kOtherProgram});
    AddCase({.Id = 5, .DueIn = 2, .Company = other.Company});

    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Numer")),
              (QStringList{QStringLiteral("S-3"), QStringLiteral("S-2"), QStringLiteral("S-1")}));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Pozostalo dni")),
              (QStringList{QString(), QStringLiteral("-5"), QStringLiteral("6")}));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select StatusPozostaloDniId from FX_Sprawa_V where Id in (1, 2, 3) order by "
                                          "Id")),
              QStringLiteral("3,1,4"));

    // A partner, synchronised with the service, has the list of its own cases.
    AddCase({.Id = 6, .DueIn = 2, .Partner = Current.Partner});
    Db().Exec(QStringLiteral("insert into VELMOERP_USLUGI_STAN (ID_FIRMY, ID_UDZIALOWCA, PRG_KOD, USLUGA, "
                             "ZSYNCHRONIZOWANA) values (0, :u, 2, 'FX', 1)"),
              {{QStringLiteral("u"), Current.Partner}});
    list->close();
    EnterPartner(Current.Partner);
    Window->UpdateMenusForContext();
    RunCommand(QStringLiteral("mSprawyFiscaloU"));
    list = OpenedList<TFFXSprawaB>(TFFXSprawaB::Kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Numer")), QStringList{QStringLiteral("S-6")});

    // Out of a company or a partner there is no list.
    LeaveContext();
    Ui->ExpectMessage(QStringLiteral("Wymagany jest kontekst firmy lub udziałowca!"));
    try {
        DataM->OpenBrowser(TFFXSprawaB::Kind);
    } catch (const Exception& e) {
        DataM->ApplicationException(nullptr, e);
    }
    EXPECT_EQ(OpenedList<TFFXSprawaB>(TFFXSprawaB::Kind), nullptr);
}

TEST_F(TaxOrdersTest, CellsShowTheDaysLeftTheStatusColoursAndTheSendingState)
{
    AddCase({.Id = 1, .DueIn = 6});
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);

    // Days left: one icon while time remains (zero included), another when overdue; the number
    // is drawn beside it.
    const auto [six, sixText] = Draw(list, list->ColPozostaloDni, QStringLiteral("6"));
    const auto [zero, zeroText] = Draw(list, list->ColPozostaloDni, QStringLiteral("0"));
    const auto [late, lateText] = Draw(list, list->ColPozostaloDni, QStringLiteral("-5"));
    EXPECT_TRUE(sixText.isEmpty() && lateText.isEmpty());
    EXPECT_EQ(six.copy(0, 0, 20, 20), zero.copy(0, 0, 20, 20));
    EXPECT_NE(six.copy(0, 0, 20, 20), late.copy(0, 0, 20, 20));

    // A coloured status: its code on its background; without colours the text stays as it is.
    const auto [coloured, colouredText] = Draw(list, list->ColStatusSprawy, QStringLiteral("\"W toku\";0;65535"));
    EXPECT_TRUE(colouredText.isEmpty());
    EXPECT_EQ(coloured.pixelColor(1, 1), QColor(255, 255, 0));
    bool dark = false;
    for (int x = 0; x < coloured.width() && !dark; ++x)
        for (int y = 0; y < coloured.height() && !dark; ++y)
            dark = coloured.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(dark) << "the code is not drawn";
    const auto [plain, plainText] = Draw(list, list->ColStatusSprawy, QStringLiteral("\"Nowa\";;"));
    EXPECT_EQ(plainText, QStringLiteral("\"Nowa\";;"));
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::white));

    // The list's own texts as the view builds them: a semicolon inside a code stays in it.
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Status sprawy")),
              QStringList{QStringLiteral("\"W toku\";0;65535")});
    EXPECT_EQ(TFFXSprawaB::PodzielTekst(QStringLiteral("\"a;b\";0; 65535")),
              (QStringList{QStringLiteral("\"a;b\""), QStringLiteral("0"), QStringLiteral("65535")}));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Status wysyłki")),
              QStringList{QStringLiteral("\"Niewysłana\";0")});
    const auto [notSent, notSentText] = Draw(list, list->ColStatusWysylki, QStringLiteral("\"Niewysłana\";0"));
    const auto [failed, failedText] = Draw(list, list->ColStatusWysylki, QStringLiteral("\"Błąd\";3"));
    EXPECT_TRUE(notSentText.isEmpty() && failedText.isEmpty());
    EXPECT_NE(notSent.copy(0, 0, 20, 20), failed.copy(0, 0, 20, 20));
}

TEST_F(TaxOrdersTest, TheStatusOfTheMarkedCasesChangesTogetherOrNotAtAll)
{
    const TestCompany other = MakeCompany(QStringLiteral("Inna"));
    EnterCompany(Current.Company);
    for (int id : {1, 2, 3, 4})
        AddCase({.Id = id, .DueIn = id, .Status = id == 4 ? 1 : 2, .Sent = id == 3 ? 1 : 0});
    AddCase({.Id = 9, .DueIn = 1, .Company = other.Company});
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (QAction* item : list->mZmienStatusZaznaczonychSpraw->actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("na \"Nowa\""), QStringLiteral("na \"W toku\""),
                                  QStringLiteral("na \"Zakończona\""), QStringLiteral("na \"Wstrzymana\""),
                                  QStringLiteral("na \"Odrzucona\"")}));
    const auto item = [&](const QString& caption) {
        for (QAction* a : list->mZmienStatusZaznaczonychSpraw->actions())
            if (a->text() == caption)
                return a;
        return static_cast<QAction*>(nullptr);
    };

    Ui->ExpectMessage(QStringLiteral("Nie zaznaczono żadnej sprawy!"));
    item(QStringLiteral("na \"Zakończona\""))->trigger();
    EXPECT_EQ(CaseStatuses(QStringLiteral("1, 2, 3")), QStringLiteral("1=2,2=2,3=2"));

    // Whatever their status and sending state; a key of another company's case slipped into the
    // marks changes nothing there.
    list->DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")});
    item(QStringLiteral("na \"Zakończona\""))->trigger();
    EXPECT_EQ(CaseStatuses(QStringLiteral("1, 2, 3, 4, 9")), QStringLiteral("1=3,2=2,3=3,4=3,9=2"));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Status sprawy")).first(),
              QStringLiteral("\"Zakończona\";0;13434828"));

    // A status gone from the dictionary since the list opened: the change fails for all of them.
    Db().Exec(QStringLiteral("delete from FX_SprawaStatusSlownik where Id = 10"));
    Ui->JudgeMessagesAfterwards();
    const qsizetype shown = Ui->Requests().size();
    item(QStringLiteral("na \"Odrzucona\""))->trigger();
    ASSERT_EQ(Ui->Requests().size(), shown + 1);
    EXPECT_EQ(Ui->Requests().back().caption, QStringLiteral("Błąd"));
    EXPECT_EQ(CaseStatuses(QStringLiteral("1, 3, 4")), QStringLiteral("1=3,3=3,4=3"));
    EXPECT_FALSE(DataM->BrowseConnection->InTransaction());
}

TEST_F(TaxOrdersTest, MarkedCasesAreSentInTheListsOrderAndTheLogShowsTheCurrentCase)
{
    AddCase({.Id = 7, .DueIn = 9});
    AddCase({.Id = 5, .DueIn = 2});
    AddCase({.Id = 6, .DueIn = 4});
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);

    Ui->ExpectMessage(QStringLiteral("Nie zaznaczono żadnej sprawy!"));
    list->mWyslijZaznaczoneSprawy->trigger();
    EXPECT_EQ(Entries(), QStringList());

    list->DBGrid->SetMarkedKeys({QStringLiteral("7"), QStringLiteral("5")});
    list->mWyslijZaznaczoneSprawy->trigger();
    ASSERT_TRUE(list->DBGrid->LocateKey(6));
    list->mPokazLogTransakcji->trigger();
    const QList<Call> calls = Journal();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].Entry, QStringLiteral("SendCasesToFiscalo"));
    EXPECT_EQ(Parameters(calls[0]), (QStringList{QStringLiteral("Id_FX_Sprawa=5"), QStringLiteral("Id_FX_Sprawa=7")}));
    EXPECT_EQ(calls[1].Entry, QStringLiteral("ShowFiscaloCaseTransactionLog"));
    EXPECT_EQ(Parameters(calls[1]), QStringList{QStringLiteral("Id_FX_Sprawa=6")});
    EXPECT_TRUE(Ui->Progresses().contains(QStringLiteral("Fiscalo - Sprawa: Trwa wysyłanie spraw.\n\nProszę czekać ...")))
        << Ui->Progresses().join(u'\n').toStdString();
}

TEST_F(TaxOrdersTest, TheCaseFormCountsItsProductsNotesAndAmountsAndAStatusNeedingANoteWaitsForOne)
{
    AddCase({.Id = 1, .DueIn = 3, .Status = 2});
    AddProduct(11, 1, 2, true);
    AddProduct(12, 1, 3, false);
    AddProduct(13, 1, 5, false);
    for (const auto& [id, value] : {std::pair{21, QVariant(10.5)}, std::pair{22, QVariant(2.0)},
                                    std::pair{23, QVariant(QMetaType(QMetaType::Double))},
                                    std::pair{24, QVariant(QMetaType(QMetaType::Double))}})
        AddAmount(id, 11, value);
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);

    EditCase(list, 1, [&](TFFXSprawa& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Tworzenie i podłączanie produktów sprawy"));
        EXPECT_EQ(form.pcSprawa->tabText(0), QStringLiteral("&1) Produkty sprawy (1/3) "));
        EXPECT_EQ(form.pcSprawa->tabText(1), QStringLiteral("&2) Notatki sprawy (0) "));
        EXPECT_EQ(form.pcSprawa->tabText(2), QStringLiteral("&3) Kwoty sprawy (2/4) "));
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("S-1"));
        EXPECT_EQ(form.EStatusId->currentText(), QStringLiteral("W toku"));

        form.UstawStatus(4);
        Ui->ExpectMessage(QStringLiteral("Aktualnie ustawiony status wymaga co najmniej jednej notatki z wyjaśnieniem!"));
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());

        // The note: a title is required, a single blank is content enough.
        Ui->QueueForm<TFFXSprawaNotatka>([&](TFFXSprawaNotatka& note) {
            EXPECT_EQ(note.windowTitle(), QStringLiteral("Dodawanie notatki"));
            note.ETresc->setPlainText(QStringLiteral(" "));
            Ui->ExpectMessage(QStringLiteral("Podaj tytuł"));
            note.BOK->click();
            ASSERT_TRUE(note.isVisible());
            note.ETytul->setText(QStringLiteral("Brak dokumentów"));
            note.BOK->click();
        });
        form.NotatkaDodajButton->click();
        EXPECT_EQ(form.pcSprawa->tabText(1), QStringLiteral("&2) Notatki sprawy (1) "));

        // Edited, the note keeps its blank content and its case; the title takes 500 characters.
        Ui->QueueForm<TFFXSprawaNotatka>([&](TFFXSprawaNotatka& note) {
            EXPECT_EQ(note.windowTitle(), QStringLiteral("Edycja notatki"));
            EXPECT_EQ(note.ETresc->toPlainText(), QStringLiteral(" "));
            note.ETytul->setText(QString(600, u'x'));
            EXPECT_EQ(note.ETytul->text().size(), 500);
            note.BOK->click();
        });
        ASSERT_TRUE(form.NotatkaPoprawButton->isEnabled());
        form.NotatkaPoprawButton->click();
        form.BOK->click();
    });
    EXPECT_EQ(CaseStatuses(QStringLiteral("1")), QStringLiteral("1=4"));
    EXPECT_EQ(Rows(Db(), QStringLiteral("select Id_FX_Sprawa, length(Tytul), Tresc from FX_SprawaNotatka")),
              QStringLiteral("1|500| "));
}

TEST_F(TaxOrdersTest, AProductIsReadyWithItsFileAndWaitsForTheReceiptOfItsDeclaration)
{
    // The e-declaration kinds are named as exactly one declaration type each, and say in which
    // form (1 XML, 2 PDF) they are delivered.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select count(*) from FX_ProduktSlownik P where Typ = 2 and ((select "
                                          "count(*) from KP_TYP_DEKLARACJI T where T.nazwa = P.Nazwa) <> 1 or "
                                          "coalesce(P.FormatDeklaracji, '') not in ('1', '2'))")),
              QStringLiteral("0"));
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, Status_KOD) values (501, 1, 903), "
                             "(502, 1, 200)"));
    AddCase({.Id = 1, .DueIn = 3});
    struct ProductCase
    {
        int id;
        int kind;
        bool file;
        int declaration;
        const char* name;
        int status;
    };
    // PIT-4R needs the receipt, a JPK kind does not.
    const ProductCase cases[] = {
        {41, 11, true, 0, "PIT-4R", 2},    // its file is linked
        {42, 11, false, 501, "PIT-4R", 1}, // signed, the receipt still to come
        {43, 11, false, 502, "PIT-4R", 0}, // accepted: nothing more to wait for
        {44, 5, false, 501, "JPK-V7M", 0},
        {45, 2, false, 0, "KPIR", 0},
    };
    for (const ProductCase& c : cases) {
        AddProduct(c.id, 1, c.kind, c.file);
        if (c.declaration)
            Db().Exec(QStringLiteral("update FX_SprawaProdukt set DeklaracjaId = :d where Id = :id"),
                      {{QStringLiteral("d"), c.declaration}, {QStringLiteral("id"), c.id}});
    }
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Ilość prod.")), QStringList{QStringLiteral("1 / 5")});
    EditCase(list, 1, [&](TFFXSprawa& form) {
        TWFGridModel* model = form.ProduktyDBGrid->Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        ASSERT_EQ(model->rowCount(), 5);
        for (const ProductCase& c : cases) {
            const int row = model->RowOfKey(c.id);
            ASSERT_GE(row, 0) << c.id;
            EXPECT_EQ(model->Value(row, QStringLiteral("Nazwa")).toString(), QString::fromLatin1(c.name));
            EXPECT_EQ(model->Value(row, QStringLiteral("Status")).toInt(), c.status) << c.id;
        }
        form.BAnuluj->click();
    });
}

TEST_F(TaxOrdersTest, OkChecksTheStatusAgainstTheProducts)
{
    AddCase({.Id = 1, .DueIn = 3, .Status = 20});  // inactive status
    AddCase({.Id = 2, .DueIn = 4, .Status = 2});   // products missing
    AddCase({.Id = 3, .DueIn = 5, .Status = 2});   // all prepared
    AddCase({.Id = 4, .DueIn = 6, .Status = 2});   // no products
    AddProduct(21, 2, 2, true);
    AddProduct(22, 2, 3, false);
    AddProduct(31, 3, 2, true);
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);

    EditCase(list, 1, [&](TFFXSprawa& form) {
        EXPECT_EQ(form.EStatusId->currentIndex(), -1);
        Ui->ExpectMessage(QStringLiteral("Status ma nieprawidłową wartość!"));
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        form.UstawStatus(2);
        form.BOK->click();
    });
    EditCase(list, 2, [&](TFFXSprawa& form) {
        form.UstawStatus(3);
        Ui->QueueAnswer(QStringLiteral("Istnieją jeszcze nieprzygotowane produkty sprawy!"), IDNO);
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("Istnieją jeszcze nieprzygotowane produkty sprawy!"), IDYES);
        form.BOK->click();
    });
    EditCase(list, 3, [&](TFFXSprawa& form) {
        Ui->QueueAnswer(QStringLiteral("Wszystkie produkty sa juz przygotowane.\nCzy chcesz ustawić status sprawy na "
                                       "'Zakończona'?"),
                        IDYES);
        form.BOK->click();
    });
    // Without products nothing is offered.
    EditCase(list, 4, [&](TFFXSprawa& form) { form.BOK->click(); });
    EXPECT_EQ(CaseStatuses(QStringLiteral("1, 2, 3, 4")), QStringLiteral("1=2,2=3,3=3,4=2"));
}

TEST_F(TaxOrdersTest, ProductsAreAddedAndRemovedAtOnceWhileTheStatusWaitsForOk)
{
    AddCase({.Id = 1, .DueIn = 3, .Status = 1});
    AddProduct(11, 1, 2, false, true);
    Db().Exec(QStringLiteral("update FX_ProduktSlownik set Dormo = 0 where Id = 3"));
    Db().Exec(QStringLiteral("update FX_ProduktSlownik set CzyAktywny = 0 where Id = 4"));
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);

    EditCase(list, 1, [&](TFFXSprawa& form) {
        // The template's product stays.
        EXPECT_FALSE(form.ProduktUsunButton->isEnabled());
        // Without a product builder installed (this test's program has none), the commands say
        // that the function is not available, and the status stays.
        Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
        form.ProduktPrzygotujButton->click();
        EXPECT_EQ(form.Status(), 1);
        QStringList offered;
        Ui->QueueForm<TFFXProduktSlownikB>([&](TFFXProduktSlownikB& kinds) {
            offered = GridColumnTexts(kinds.DBGrid, QStringLiteral("Nazwa"));
            ASSERT_TRUE(kinds.DBGrid->LocateKey(5));
            kinds.BSelect->click();
        });
        form.ProduktDodajButton->click();
        EXPECT_FALSE(offered.contains(QStringLiteral("EWID-PRZYCH")));
        EXPECT_FALSE(offered.contains(QStringLiteral("RAP-DOK")));
        EXPECT_TRUE(offered.contains(QStringLiteral("JPK-V7M")));
        EXPECT_EQ(form.Status(), 2);
        EXPECT_EQ(form.pcSprawa->tabText(0), QStringLiteral("&1) Produkty sprawy (0/2) "));

        // A removal declined still selects status 2.
        form.UstawStatus(1);
        const int added = Joined(Db(), QStringLiteral("select Id from FX_SprawaProdukt where Id_FX_ProduktSlownik = 5"))
                              .toInt();
        ASSERT_TRUE(form.ProduktyDBGrid->LocateKey(added));
        ASSERT_TRUE(form.ProduktUsunButton->isEnabled());
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDNO);
        Ui->JudgeMessagesAfterwards();
        form.ProduktUsunButton->click();
        EXPECT_EQ(form.Status(), 2);

        // A note, then "Anuluj": products and notes stay, the status does not.
        Ui->QueueForm<TFFXSprawaNotatka>([&](TFFXSprawaNotatka& note) {
            note.ETytul->setText(QStringLiteral("Uwaga"));
            note.ETresc->setPlainText(QStringLiteral("Treść"));
            note.BOK->click();
        });
        form.NotatkaDodajButton->click();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    EXPECT_EQ(CaseStatuses(QStringLiteral("1")), QStringLiteral("1=1"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select Id_FX_ProduktSlownik from FX_SprawaProdukt where Id_FX_Sprawa = 1 "
                                          "order by Id_FX_ProduktSlownik")),
              QStringLiteral("2,5"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select Tytul from FX_SprawaNotatka where Id_FX_Sprawa = 1")),
              QStringLiteral("Uwaga"));
}

TEST_F(TaxOrdersTest, ASentCaseOpensReadOnlyAndNoCaseIsAddedHere)
{
    AddCase({.Id = 1, .DueIn = 3, .Status = 2, .Sent = 1});
    AddProduct(11, 1, 2, false);
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_TRUE(list->BDel->isHidden());
    EXPECT_EQ(list->BUpdate->text(), QStringLiteral("&Tworzenie produktów"));

    EditCase(list, 1, [&](TFFXSprawa& form) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form.BOK, form.EStatusId, form.ProduktPrzygotujButton, form.ProduktDodajButton, form.ProduktUsunButton,
                 form.NotatkaDodajButton})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_EQ(form.EStatusSynchronizacji->text(), QStringLiteral("Wysłana"));
        form.BAnuluj->click();
    });

    // Only the service adds cases: the form refuses to open for adding, whoever asks for it.
    Ui->ExpectMessage(QStringLiteral("Dodawanie nowej sprawy możliwe jest tylko po stronie portalu Fiscalo!"));
    try {
        DataM->InsertRecord(TFFXSprawaB::Kind, list->DBGrid, list->Command, false, false);
    } catch (const Exception& e) {
        DataM->ApplicationException(nullptr, e);
    }
    EXPECT_EQ(Joined(Db(), QStringLiteral("select count(*) from FX_Sprawa")), QStringLiteral("1"));
}

// The case list's own filters: the nodes offer what the cases of this program use and select the
// cases by the rows they keep; a tree kept with them keeps its rows in a new window and after
// signing in again.
TEST_F(TaxOrdersTest, TheCaseFiltersSelectByTypeDaysLeftAndSendingState)
{
    Db().Exec(QStringLiteral("insert into FX_SprawaTypSlownik (Id, Kod, Nazwa) values (3, 'Kwartalna', 'Kwartalna')"));
    AddCase({.Id = 1, .DueIn = -2, .Sent = 3, .Type = 1});
    AddCase({.Id = 2, .DueIn = 2, .Sent = 1, .Type = 1});
    AddCase({.Id = 3, .DueIn = 20, .Sent = 0, .Type = 1});
    AddCase({.Id = 4, .DueIn = std::nullopt, .Sent = 2, .Type = 1});
    // Type 2 is used only by a case of another program; type 3 by none.
    AddCase({.Id = 5, .DueIn = 1, .Program = kOtherProgram, .Type = 2});
    TFFXSprawaB* list = OpenCases();
    ASSERT_NE(list, nullptr);
    const auto sorted = [](QList<int> keys) {
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const auto captions = [](QTreeWidgetItem* head) {
        QStringList texts;
        for (int i = 0; head && i < head->childCount(); ++i)
            texts << head->child(i)->text(0);
        return texts;
    };

    QTreeWidgetItem* types = AddAutoFilter(*list, QStringLiteral("Typ"));
    EXPECT_EQ(captions(types), QStringList{QStringLiteral("Miesięczna")});

    // Days left: the states up to the chosen one (ids 1 overdue .. 4 without a due date).
    struct DaysCase
    {
        const char* state;
        QList<int> cases;
    };
    for (const DaysCase& c : {DaysCase{"Po terminie", {1}}, DaysCase{"Do 3 dni", {1, 2}},
                              DaysCase{"Bez terminu", {1, 2, 3, 4}}}) {
        ChooseAutoFilterValue(*list, QStringLiteral("Status pozostałych dni"), QString::fromUtf8(c.state));
        EXPECT_EQ(sorted(ListedKeys(*list)), c.cases) << c.state;
    }
    ChooseAutoFilterValue(*list, QStringLiteral("Wysłano"), QStringLiteral("Błąd"));
    EXPECT_EQ(ListedKeys(*list), QList<int>{1});

    // A custom line: every case but the sent one.
    list->ProTree->clearSelection();
    list->ProTree->setCurrentItem(list->AllNode());
    Ui->QueueForm<TFFilter>([](TFFilter& form) {
        form.ColumnBox(0)->setCurrentText(QStringLiteral("Wysłano"));
        form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
        form.OperatorBox(0)->setCurrentText(QStringLiteral("<>"));
        auto* choice = qobject_cast<QComboBox*>(form.ValueControl(0));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentText(QStringLiteral("Wysłana"));
        ASSERT_EQ(choice->currentText(), QStringLiteral("Wysłana"));
        form.BOK->click();
    });
    list->BTreeIns->click();
    const auto selectLast = [](TFFXSprawaB& l) {
        ASSERT_GE(l.AllNode()->childCount(), 1);
        l.ProTree->clearSelection();
        l.ProTree->setCurrentItem(l.AllNode()->child(l.AllNode()->childCount() - 1));
        l.ProTreeChange();
    };
    selectLast(*list);
    EXPECT_EQ(sorted(ListedKeys(*list)), (QList<int>{1, 3, 4}));

    // Kept with the list: the same rows in a new window, and after signing in again.
    const auto close = [](TFFXSprawaB* l) {
        l->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    close(list);
    list = OpenCases();
    ASSERT_NE(list, nullptr);
    selectLast(*list);
    EXPECT_EQ(sorted(ListedKeys(*list)), (QList<int>{1, 3, 4}));
    close(list);
    SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
    EnterCompany(Current.Company);
    list = OpenCases();
    ASSERT_NE(list, nullptr);
    selectLast(*list);
    EXPECT_EQ(sorted(ListedKeys(*list)), (QList<int>{1, 3, 4}));
}

} // namespace
