// The run of a record editor: add and edit return the saved key, a failed save is shown and
// corrected once from a savepoint, AfterSave follows a save that succeeded, the close question,
// recall and moves with page memory, and the pending linked documents of each editor.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormatkaEdit.h"
#include "dormo/framework/Skylet.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/vcl/Exception.h"
#include "platform/tools/ListaParametrow.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

constexpr int TestKind = 900;

class TFProbaEdit : public TFFormatkaEdit
{
public:
    explicit TFProbaEdit(const QString& name = QStringLiteral("FProbaEdit")) : TFFormatkaEdit(nullptr)
    {
        setObjectName(name);
        eNazwa = new QLineEdit(Client);
        eNazwa->setObjectName(QStringLiteral("eNazwa"));
        pcStrony = new QTabWidget(Client);
        pcStrony->setObjectName(QStringLiteral("pcStrony"));
        for (int i = 0; i < 3; ++i)
            pcStrony->addTab(new QWidget, QString::number(i));
        InsertReturnsID = true;
        InsertCommand->SetCommandText(
            QStringLiteral("insert into T_PROBA (Nazwa) values (:Nazwa) returning ID"));
        UpdateCommand->SetCommandText(QStringLiteral("update T_PROBA set Nazwa = :Nazwa where ID = :ID"));
        AddBinding(QStringLiteral("Nazwa"), 'a', eNazwa);
        SetTag(BDokumentyPowiazane, 6);
    }

    QLineEdit* eNazwa;
    QTabWidget* pcStrony;
    int afterSaves = 0;
    QString refusal; // the OK handler's refusal
    bool sideWrite = false;

    void PrepareForm(bool) override
    {
        LoadBindings(Mode == 2 ? RowData : nullptr);
        if (Mode == 2)
            SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
    }
    void ApplyChanges(TParameters* parameters) override
    {
        StoreBindings(parameters);
        if (Mode == 2)
            parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
        if (sideWrite) // a statement of the descendant's own, in the caller's transaction
            Connection()->Exec(QStringLiteral("insert into T_DZIENNIK (Tekst) values (:t)"),
                               {{QStringLiteral("t"), eNazwa->text()}});
    }
    void AfterSave() override { ++afterSaves; }
    void BOKClick() override
    {
        if (!refusal.isEmpty())
            throw Exception(refusal);
    }
};

void Type(QDialog& form, const QString& text)
{
    form.findChild<QLineEdit*>(QStringLiteral("eNazwa"))->setText(text);
}

void PressOk(QDialog& form)
{
    form.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
}

void PressCancel(QDialog& form)
{
    form.findChild<QPushButton*>(QStringLiteral("BAnuluj"))->click();
}

void FreeReleasedForms()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormatkaEditTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Execute(QStringLiteral(
            "create table T_PROBA (ID integer primary key, Nazwa varchar(50) not null, NrDok varchar(20))"));
        Db().Execute(QStringLiteral("create unique index AK_T_PROBA on T_PROBA (Nazwa)"));
        Db().Execute(QStringLiteral("create table T_DZIENNIK (Tekst varchar(50))"));
        Db().Execute(QStringLiteral("insert into T_PROBA (ID, Nazwa, NrDok) values (7, 'Zajęta', 'FV 1''2')"));
        Db().Exec(QStringLiteral("insert into KP_FORMS_BROWS (ID, Opis, Tabela, KolumnaID, KolumnaDokumentu) "
                                 "values (:id, 'Próba', 'T_PROBA', 'ID', 'NrDok')"),
                  {{QStringLiteral("id"), TestKind}});
        command.SetConnection(&Db());
    }

    // One pass as the record operations run it: a transaction on the editing connection,
    // committed when a key came back.
    QString Run(TFProbaEdit* form, int mode, int& recall, int& navigation, TADODataSet* row = nullptr)
    {
        Db().BeginTrans();
        const QString key = form->Execute(mode, row, &command, true, recall, navigation);
        if (key.isEmpty())
            Db().RollbackTrans();
        else
            Db().CommitTrans();
        FreeReleasedForms();
        return key;
    }
    QString Add(TFProbaEdit* form)
    {
        int recall = 0;
        int navigation = 0;
        return Run(form, 1, recall, navigation);
    }
    int Count(const QString& table)
    {
        return Db().Scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }

    TADOCommand command;
};

TEST_F(FormatkaEditTest, AddAndEditReturnTheSavedId)
{
    QPointer<TFProbaEdit> form = new TFProbaEdit;
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Nowa"));
        PressOk(shown);
    });
    const QString id = Add(form);
    EXPECT_FALSE(form); // released
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Nazwa from T_PROBA where ID = :id"), {{"id", id.toInt()}}),
              QVariant("Nowa"));

    TADODataSet row;
    row.SetConnection(&Db());
    row.SetCommandText(QStringLiteral("select * from T_PROBA where ID = :id"));
    row.Parameters()->ParamByName(QStringLiteral("id"))->Value = id.toInt();
    row.Open();
    auto* edit = new TFProbaEdit;
    Ui->QueueForm([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QLineEdit*>(QStringLiteral("eNazwa"))->text(), QStringLiteral("Nowa"));
        Type(shown, QStringLiteral("Poprawiona"));
        PressOk(shown);
    });
    int recall = 0;
    int navigation = 0;
    EXPECT_EQ(Run(edit, 2, recall, navigation, &row), id);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Nazwa from T_PROBA where ID = :id"), {{"id", id.toInt()}}),
              QVariant("Poprawiona"));
}

TEST_F(FormatkaEditTest, AFailedSaveIsShownAndCorrectedFromItsSavepoint)
{
    Ui->ExpectMessage(QStringLiteral("Violation of UNIQUE KEY constraint 'AK_T_PROBA'"));
    auto* form = new TFProbaEdit;
    form->sideWrite = true;
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Zajęta")); // the unique index refuses it
        PressOk(shown);
    });
    Ui->QueueForm([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QLineEdit*>(QStringLiteral("eNazwa"))->text(), QStringLiteral("Zajęta"));
        Type(shown, QStringLiteral("Wolna"));
        PressOk(shown);
    });
    int afterSaves = 0;
    Db().BeginTrans();
    int recall = 0;
    int navigation = 0;
    const QString id = form->Execute(1, nullptr, &command, true, recall, navigation);
    afterSaves = form->afterSaves;
    Db().CommitTrans();
    FreeReleasedForms();

    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(afterSaves, 1); // only the save that succeeded
    ASSERT_EQ(Ui->Requests().size(), 3);
    EXPECT_EQ(Ui->Requests()[1].kind, UiKind::MessageBox);
    EXPECT_EQ(Ui->Requests()[1].caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Nazwa from T_PROBA where ID = :id"), {{"id", id.toInt()}}),
              QVariant("Wolna"));
    // The failed attempt's own writes went back with its savepoint; the corrected one's stay.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from T_DZIENNIK")).toInt(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Tekst from T_DZIENNIK")), QVariant("Wolna"));
}

TEST_F(FormatkaEditTest, ASaveNotCorrectedReturnsNothingWithoutAfterSave)
{
    Ui->ExpectMessage(QStringLiteral("Violation of UNIQUE KEY constraint 'AK_T_PROBA'"));
    Ui->ExpectMessage(QStringLiteral("Violation of UNIQUE KEY constraint 'AK_T_PROBA'"));
    Ui->ExpectMessage(QStringLiteral("Violation of UNIQUE KEY constraint 'AK_T_PROBA'"));
    struct Case
    {
        const char* name;
        bool failAgain; // else the correction is cancelled
    };
    for (const Case c : {Case{"cancelled", false}, Case{"failed again", true}}) {
        auto* form = new TFProbaEdit;
        Ui->QueueForm([](QDialog& shown) {
            Type(shown, QStringLiteral("Zajęta"));
            PressOk(shown);
        });
        Ui->QueueForm([c](QDialog& shown) {
            if (c.failAgain)
                PressOk(shown);
            else
                PressCancel(shown);
        });
        Db().BeginTrans();
        int recall = 0;
        int navigation = 0;
        const int requestsBefore = int(Ui->Requests().size());
        EXPECT_EQ(form->Execute(1, nullptr, &command, true, recall, navigation), QString()) << c.name;
        EXPECT_EQ(form->afterSaves, 0) << c.name;
        EXPECT_EQ(form->GetObjectID(), -1);
        Db().RollbackTrans();
        FreeReleasedForms();
        // Form, message, correction form, and after a second failure its message: no third showing.
        EXPECT_EQ(int(Ui->Requests().size()) - requestsBefore, c.failAgain ? 4 : 3) << c.name;
        EXPECT_EQ(TFFormatkaEdit::SaveRetryDepth, 0);
    }
    EXPECT_EQ(Count(QStringLiteral("T_PROBA")), 1);
}

TEST_F(FormatkaEditTest, TheOkHandlersRefusalKeepsTheFormOpen)
{
    Ui->ExpectMessage(QStringLiteral("Nie podano nazwy"));
    auto* form = new TFProbaEdit;
    form->refusal = QStringLiteral("Nie podano nazwy");
    Ui->QueueForm([form](QDialog& shown) {
        PressOk(shown);
        form->refusal.clear();
    });
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Druga"));
        PressOk(shown);
    });
    EXPECT_FALSE(Add(form).isEmpty());
    EXPECT_EQ(Ui->Messages(), QStringList{"Nie podano nazwy"});
}

TEST_F(FormatkaEditTest, TheCloseQuestionOfAChangedForm)
{
    struct Case
    {
        const char* name;
        bool change;
        bool okEnabled;
        QList<int> answers; // answered in order; the form is closed with "Anuluj" before each
        int questions;
        bool saved;
    };
    const QList<Case> cases = {
        {"unchanged asks nothing", false, true, {}, 0, false},
        {"Zapisz disabled asks nothing", true, false, {}, 0, false},
        {"no closes without saving", true, true, {IDNO}, 1, false},
        {"cancel stays, then no", true, true, {IDCANCEL, IDNO}, 2, false},
        {"yes saves", true, true, {IDYES}, 1, true},
    };
    for (const Case& c : cases) {
        const int before = Count(QStringLiteral("T_PROBA"));
        auto* form = new TFProbaEdit;
        form->BOK->setEnabled(c.okEnabled);
        const int steps = std::max<int>(1, int(c.answers.size()));
        for (int i = 0; i < steps; ++i) {
            Ui->QueueForm([c, i](QDialog& shown) {
                if (c.change && i == 0)
                    Type(shown, QStringLiteral("Zmieniona"));
                PressCancel(shown);
            });
        }
        for (const int answer : c.answers)
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), answer);
        const int requestsBefore = int(Ui->Requests().size());
        const QString key = Add(form);
        int questions = 0;
        for (int i = requestsBefore; i < Ui->Requests().size(); ++i)
            if (Ui->Requests()[i].text == QStringLiteral("Czy chcesz zapisać zmiany ?")) {
                ++questions;
                EXPECT_EQ(Ui->Requests()[i].caption, QStringLiteral("Pytanie"));
                EXPECT_EQ(Ui->Requests()[i].flags, 291);
            }
        EXPECT_EQ(questions, c.questions) << c.name;
        EXPECT_EQ(!key.isEmpty(), c.saved) << c.name;
        EXPECT_EQ(Count(QStringLiteral("T_PROBA")) - before, c.saved ? 1 : 0) << c.name;
    }
}

TEST_F(FormatkaEditTest, YesOnAFormWhoseOkHandlerRefusesKeepsItOpen)
{
    Ui->ExpectMessage(QStringLiteral("Nie podano nazwy"));
    auto* form = new TFProbaEdit;
    form->refusal = QStringLiteral("Nie podano nazwy");
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Zmieniona"));
        PressCancel(shown);
    });
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDYES);
    Ui->QueueForm([form](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        form->refusal.clear();
        PressOk(shown);
    });
    EXPECT_FALSE(Add(form).isEmpty());
}

TEST_F(FormatkaEditTest, RecallRunsAnotherPassWithTheSameParameters)
{
    ListaParametrow.AddParametr(QStringLiteral("IDRodzajuDokumentu"), TestKind);
    ListaParametrow.AddParametr(QStringLiteral("Wartosc"), 42);
    auto* first = new TFProbaEdit;
    EXPECT_EQ(first->DocumentKind, TestKind);
    const int firstKey = first->FormKey;
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Pierwsza"));
        shown.findChild<QToolButton*>(QStringLiteral("BPrzywolajFormatke"))->setChecked(true);
        PressOk(shown);
    });
    int recall = 0;
    int navigation = 0;
    EXPECT_FALSE(Run(first, 1, recall, navigation).isEmpty());
    EXPECT_EQ(recall, firstKey);

    auto* second = new TFProbaEdit;
    Ui->QueueForm([firstKey](QDialog& shown) {
        auto& form = static_cast<TFProbaEdit&>(shown);
        EXPECT_EQ(form.FormKey, firstKey);
        EXPECT_TRUE(form.BPrzywolajFormatke->isChecked());
        EXPECT_EQ(form.GetParameter(QStringLiteral("Wartosc")), QVariant(42));
        PressCancel(shown);
    });
    EXPECT_EQ(Run(second, 1, recall, navigation), QString());
    EXPECT_EQ(recall, 0);
    EXPECT_FALSE(ListaParametrow.GetParametr(QStringLiteral("Wartosc"), firstKey).isValid());
}

TEST_F(FormatkaEditTest, MovesRememberThePagesForTheSameFormOnly)
{
    TADODataSet row;
    row.SetConnection(&Db());
    row.SetCommandText(QStringLiteral("select * from T_PROBA"));
    row.Open();
    auto* form = new TFProbaEdit(QStringLiteral("FProbaEdit_2"));
    Ui->QueueForm([](QDialog& shown) {
        shown.findChild<QTabWidget*>(QStringLiteral("pcStrony"))->setCurrentIndex(2);
        shown.findChild<QToolButton*>(QStringLiteral("BNastepnyRekord"))->click();
    });
    int recall = 0;
    int navigation = 0;
    EXPECT_EQ(Run(form, 2, recall, navigation, &row), QString());
    EXPECT_EQ(navigation, 1);
    EXPECT_GE(recall, 1);
    EXPECT_EQ(PageMemory.FormName, QStringLiteral("FProbaEdit"));
    EXPECT_EQ(PageMemory.Pages[0], 2);
    EXPECT_EQ(PageMemory.Pages[1], -1);

    row.Open();
    auto* next = new TFProbaEdit;
    Ui->QueueForm([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QTabWidget*>(QStringLiteral("pcStrony"))->currentIndex(), 2);
        shown.findChild<QToolButton*>(QStringLiteral("BPoprzedniRekord"))->click();
    });
    EXPECT_EQ(Run(next, 2, recall, navigation, &row), QString());
    EXPECT_EQ(navigation, 2);

    row.Open();
    auto* other = new TFProbaEdit(QStringLiteral("FInna"));
    Ui->QueueForm([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QTabWidget*>(QStringLiteral("pcStrony"))->currentIndex(), 0);
        PressCancel(shown);
    });
    EXPECT_EQ(Run(other, 2, recall, navigation, &row), QString());
    EXPECT_TRUE(PageMemory.FormName.isEmpty());
}

TEST_F(FormatkaEditTest, OnlyTheFirstTwentyPageControlsAreRemembered)
{
    TFProbaEdit form;
    for (int i = 0; i < 21; ++i) {
        auto* pages = new QTabWidget(form.Client);
        pages->addTab(new QWidget, QStringLiteral("a"));
        pages->addTab(new QWidget, QStringLiteral("b"));
        pages->setCurrentIndex(1);
    }
    form.RememberPages();
    EXPECT_EQ(PageMemory.Pages[0], 0); // pcStrony, created first
    EXPECT_EQ(PageMemory.Pages[19], 1);
    EXPECT_EQ(TFFormatkaEdit::FormBaseName(QStringLiteral("FKontrahent_3")), QStringLiteral("FKontrahent"));
}

TEST_F(FormatkaEditTest, AChangedFormAskedOnMovingSavesOnYes)
{
    TADODataSet row;
    row.SetConnection(&Db());
    row.SetCommandText(QStringLiteral("select * from T_PROBA"));
    row.Open();
    auto* form = new TFProbaEdit;
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Po zmianie"));
        shown.findChild<QToolButton*>(QStringLiteral("BNastepnyRekord"))->click();
    });
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDYES);
    int recall = 0;
    int navigation = 0;
    EXPECT_EQ(Run(form, 2, recall, navigation, &row), QStringLiteral("7"));
    EXPECT_EQ(navigation, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Nazwa from T_PROBA where ID = 7")), QVariant("Po zmianie"));
}

TEST_F(FormatkaEditTest, WithoutAListTheRecallAndMoveButtonsStayHidden)
{
    auto* form = new TFProbaEdit;
    Ui->QueueForm([](QDialog& shown) {
        auto& f = static_cast<TFProbaEdit&>(shown);
        EXPECT_TRUE(f.BPrzywolajFormatke->isHidden());
        EXPECT_TRUE(f.BNastepnyRekord->isHidden());
        EXPECT_FALSE(f.sbPhoto->isHidden());
        PressCancel(shown);
    });
    int recall = -1;
    int navigation = 0;
    EXPECT_EQ(Run(form, 1, recall, navigation), QString());
}

TEST_F(FormatkaEditTest, TheResultKeyByIdAndTextKey)
{
    struct Case
    {
        int id;
        const char* textKey;
        const char* result;
    };
    for (const Case c : {Case{0, "", "0"}, Case{12, "", "12"}, Case{-1, "PL", "PL"}, Case{5, "PL", ""},
                         Case{-1, "", ""}}) {
        auto* form = new TFProbaEdit;
        form->ExecuteOnSave = false;
        Ui->QueueForm([c](QDialog& shown) {
            auto& f = static_cast<TFProbaEdit&>(shown);
            f.ExecuteOnSave = false; // nothing runs: the form's key decides the result
            f.SetObjectID(c.id);
            f.TextKey = QString::fromUtf8(c.textKey);
            f.BPrzywolajFormatke->setChecked(true);
            Type(shown, QStringLiteral("x"));
            PressOk(shown);
        });
        int recall = 0;
        int navigation = 0;
        EXPECT_EQ(Run(form, 1, recall, navigation), QString::fromUtf8(c.result)) << c.id << c.textKey;
        EXPECT_EQ(recall != 0, QString::fromUtf8(c.result) != QString()) << c.id << c.textKey;
    }
}

TEST_F(FormatkaEditTest, TheIdLabel)
{
    TFProbaEdit form;
    EXPECT_EQ(form.GetObjectID(), -1);
    EXPECT_EQ(form.lbObjectID->text(), QString());
    form.SetObjectID(15);
    EXPECT_EQ(form.lbObjectID->text(), QStringLiteral("[15]"));
    form.SetObjectID(0);
    EXPECT_EQ(form.lbObjectID->text(), QString());
    form.SetObjectID(-5);
    EXPECT_EQ(form.lbObjectID->text(), QString());
}

TEST_F(FormatkaEditTest, CtrlDoubleClickOnTheIdShowsTheSavedRecordsFields)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, NAZWISKO) values (4242, 'jnowak', :surname)"),
              {{QStringLiteral("surname"), QStringLiteral("Nowak-Żak")}});
    TFProbaEdit form;
    form.DocumentKind = 18; // users, read from their table by id
    form.SetObjectID(4242);
    const auto doubleClick = [&form](Qt::KeyboardModifiers shift) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          shift);
        QCoreApplication::sendEvent(form.lbObjectID, &event);
    };
    QString caption;
    QStringList values;
    Ui->QueueForm<TFmSkylet>([&](TFmSkylet& window) {
        caption = window.windowTitle();
        for (const char* name : {"ID", "NAZWA", "NAZWISKO", "TELEFON", "AKTYWNY"})
            values.append(window.Skylet->ValueOf(QString::fromLatin1(name)));
        window.reject();
    });
    doubleClick(Qt::ControlModifier);
    EXPECT_EQ(caption, QStringLiteral("TFFormatkaEdit:4242"));
    EXPECT_EQ(values, (QStringList{"4242", "jnowak", "Nowak-Żak", "", "1"}));

    // Without Ctrl, for a record not saved yet, or for a kind without a table nothing opens.
    doubleClick(Qt::NoModifier);
    doubleClick(Qt::AltModifier);
    form.DocumentKind = 99999;
    doubleClick(Qt::ControlModifier);
    form.DocumentKind = 18;
    form.SetObjectID(-1);
    doubleClick(Qt::ControlModifier);
    int windows = 0;
    for (const auto& shown : Ui->Requests())
        windows += shown.kind == UiKind::ModalForm;
    EXPECT_EQ(windows, 1);
}

QString Joined(const QList<int>& ids)
{
    QStringList texts;
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}

// The linked-documents subsystem as the editor sees it: attaching puts documents into the
// editor's pending pool, assigning records what would be moved.
class LinkedDocumentsDouble : public TLinkedDocumentsHooks
{
public:
    LinkedDocumentsDouble() { LinkedDocumentsHooks = this; }
    ~LinkedDocumentsDouble() override { LinkedDocumentsHooks = nullptr; }
    void ShowObjectDocuments(int, int recordId, TPendingDocuments& pending) override
    {
        if (recordId < 1)
            pending.Add(nextDocument++);
    }
    void ShowLinkedDocumentsList(int, int, TPendingDocuments&) override {}
    void AssignDocuments(TADOConnection&, int kind, int recordId, const QList<int>& pending, const QString& feature,
                         const QString& date) override
    {
        assigned.append(QStringLiteral("%1:%2:%3:%4:%5")
                            .arg(kind)
                            .arg(recordId)
                            .arg(Joined(pending))
                            .arg(feature, date));
    }
    void ReleasePending(int, const QList<int>& pending) override
    {
        for (const int id : pending)
            released.append(id);
    }

    int nextDocument = 101;
    QStringList assigned;
    QList<int> released;
};

TEST_F(FormatkaEditTest, EachAddFormKeepsItsOwnPendingDocumentsUntilASaveSucceeds)
{
    Ui->ExpectMessage(QStringLiteral("Violation of UNIQUE KEY constraint 'AK_T_PROBA'"));
    LinkedDocumentsDouble documents;
    ListaParametrow.AddParametr(QStringLiteral("IDRodzajuDokumentu"), TestKind);
    auto* first = new TFProbaEdit;
    ListaParametrow.AddParametr(QStringLiteral("IDRodzajuDokumentu"), TestKind);
    auto* second = new TFProbaEdit;
    first->BDokumentyPowiazane->click();  // 101
    second->BDokumentyPowiazane->click(); // 102
    first->BDokumentyPowiazane->click();  // 103
    EXPECT_EQ(first->PendingDocuments().Ids(), (QList<int>{101, 103}));
    EXPECT_EQ(second->PendingDocuments().Ids(), QList<int>{102});

    // The first form's save fails and its correction is cancelled: its documents are not moved.
    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Zajęta"));
        PressOk(shown);
    });
    Ui->QueueForm([](QDialog& shown) { PressCancel(shown); });
    EXPECT_EQ(Add(first), QString());
    EXPECT_TRUE(documents.assigned.isEmpty());
    EXPECT_EQ(documents.released, (QList<int>{101, 103}));

    Ui->QueueForm([](QDialog& shown) {
        Type(shown, QStringLiteral("Druga"));
        shown.findChild<QLineEdit*>(QStringLiteral("eNazwa"))->setProperty("dummy", 0);
        PressOk(shown);
    });
    const QString id = Add(second);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(documents.assigned, QStringList{QStringLiteral("%1:%2:102::").arg(TestKind).arg(id)});
}

TEST_F(FormatkaEditTest, TheRecordsDocumentNumberReachesItsDocumentsAsTheRecordKeepsIt)
{
    LinkedDocumentsDouble documents;
    TADODataSet row;
    row.SetConnection(&Db());
    row.SetCommandText(QStringLiteral("select * from T_PROBA where ID = 7"));
    row.Open();
    ListaParametrow.AddParametr(QStringLiteral("IDRodzajuDokumentu"), TestKind);
    auto* form = new TFProbaEdit;
    Ui->QueueForm([](QDialog& shown) { PressOk(shown); });
    int recall = 0;
    int navigation = 0;
    EXPECT_EQ(Run(form, 2, recall, navigation, &row), QStringLiteral("7"));
    EXPECT_EQ(documents.assigned, QStringList{QStringLiteral("%1:7::FV 1'2:").arg(TestKind)});
}

TEST_F(FormatkaEditTest, WithoutTheLinkedDocumentsSubsystemTheButtonSaysSo)
{
    TFProbaEdit form;
    form.BDokumentyPowiazane->click();
    EXPECT_EQ(Ui->Messages(), QStringList{"Dokumenty powiązane nie są dostępne w tej wersji programu."});
}

} // namespace
