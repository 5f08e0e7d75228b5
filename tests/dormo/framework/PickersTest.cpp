// The record pickers: the choose-and-clear frame and the picker field, their descriptions read
// from the database with the key bound, the choice through the selection list, the narrowing to
// candidates, and their use by the editors' bindings.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/DataField.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/framework/WybierzUsunFr.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const QString RemarkQuery = QStringLiteral("select ID, Akronim from KP_UWAGI with(nolock) where ID = ");

class PickersTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        // Signed in with no company entered.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        RegisterStandardRemarks();
        for (const char* acronym : {"ALFA", "BETA", "GAMMA", "DELTA"})
            Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values (:a, 'tekst')"),
                      {{QStringLiteral("a"), QString::fromLatin1(acronym)}});
    }
    QString IdOf(const char* acronym)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_UWAGI where Akronim = :a"),
                           {{QStringLiteral("a"), QString::fromLatin1(acronym)}})
            .toString();
    }
    // The selection list of remarks: the user picks the row of the acronym, or closes the list.
    void QueueChoice(const char* acronym)
    {
        const QString id = acronym ? IdOf(acronym) : QString();
        Ui->QueueForm<TFUwagiB>([id](TFUwagiB& list) {
            if (id.isEmpty()) {
                list.BClose->click();
                return;
            }
            ASSERT_TRUE(list.DBGrid->LocateKey(id.toInt()));
            list.BSelect->click();
        });
    }
};

struct KeyCase
{
    const char* key;
    const char* shown; // "=ALFA": the description of that row
};

TEST_F(PickersTest, TheChooserShowsTheDescriptionOfANonZeroKeyAndNotifiesEveryChange)
{
    TFrWybierzUsun frame;
    frame.DescriptionExpression = QStringLiteral("Akronim || '/' || Tekst");
    frame.SetObjectType(115);
    int notified = 0;
    frame.OnZmienionoIDObiektu = [&notified, &frame](QObject* sender) {
        EXPECT_EQ(sender, &frame);
        ++notified;
    };
    const QString beta = IdOf("BETA");
    const KeyCase cases[] = {
        {"BETA", "BETA/tekst"},
        {"0", "[ Kliknij obok, aby wybrać ]"},
        {"abc", "[ Kliknij obok, aby wybrać ]"},
        {"1 or 1=1", "[ Kliknij obok, aby wybrać ]"}, // not a number: never reaches the statement
        {"999", ""},                                  // no such row
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key) == QLatin1String("BETA") ? beta : QString::fromLatin1(c.key);
        const int before = notified;
        frame.SetSelectedKey(key);
        frame.SetSelectedKey(key); // the same key again changes nothing
        EXPECT_EQ(notified, before + 1);
        EXPECT_EQ(frame.EOpisObiektu->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(frame.GetSelectedKey(), key);
    }
    frame.BDelete->click();
    EXPECT_EQ(frame.GetSelectedKey(), QString());
    const int afterClear = notified;
    frame.BDelete->click(); // already empty
    EXPECT_EQ(notified, afterClear);
}

TEST_F(PickersTest, TheChooserTakesTheRowPickedInTheListAndNothingWhenTheListIsClosed)
{
    TFrWybierzUsun frame;
    frame.DescriptionExpression = QStringLiteral("Akronim");
    frame.BSelect->click();
    EXPECT_EQ(frame.EOpisObiektu->text(), QStringLiteral("Nie podano typu obiektu"));

    frame.SetObjectType(115);
    EXPECT_EQ(frame.GetObjectType(), 115);
    int notified = 0;
    frame.OnZmienionoIDObiektu = [&notified](QObject*) { ++notified; };
    QueueChoice("GAMMA");
    frame.BSelect->click();
    EXPECT_EQ(frame.GetSelectedKey(), IdOf("GAMMA"));
    EXPECT_EQ(frame.EOpisObiektu->text(), QStringLiteral("GAMMA"));
    QueueChoice(nullptr);
    frame.BSelect->click();
    EXPECT_EQ(frame.GetSelectedKey(), IdOf("GAMMA"));
    EXPECT_EQ(notified, 1);
}

TEST_F(PickersTest, TheCandidatesDecideTheKeyAndWhetherTheUserMayChoose)
{
    // The frame takes the context it was made in: here a company whose id is BETA's key, so
    // the remarks narrowed by their ID column stand for the rows of that company.
    EnterCompanyRow(IdOf("BETA").toInt(), QStringLiteral("Beta"));
    TFrWybierzUsun frame;
    frame.DescriptionExpression = QStringLiteral("Akronim");
    frame.SetObjectType(115);
    LeaveContext();
    EXPECT_EQ(frame.ContextColumn(), QStringLiteral("ID_FIRMY"));

    struct Case
    {
        const char* name;
        QString contextColumn;
        QString condition;
        QVariantMap values;
        bool wholeQuery;
        QString key;
        bool choosable;
    };
    const Case cases[] = {
        {"two candidates", {}, QStringLiteral("select ID from KP_UWAGI where Akronim like :a"),
         {{QStringLiteral("a"), QStringLiteral("%L%")}}, true, QStringLiteral("0"), true},
        {"one candidate of the whole query", {}, QStringLiteral("select ID from KP_UWAGI where Akronim = :a"),
         {{QStringLiteral("a"), QStringLiteral("DELTA")}}, true, IdOf("DELTA"), false},
        {"a value that tries to widen the query", {}, QStringLiteral("select ID from KP_UWAGI where Akronim = :a"),
         {{QStringLiteral("a"), QStringLiteral("x' or '1'='1")}}, true, QStringLiteral("0"), false},
        {"the context row that meets the condition", QStringLiteral("ID"), QStringLiteral(" and Tekst = :t"),
         {{QStringLiteral("t"), QStringLiteral("tekst")}}, false, IdOf("BETA"), false},
        {"no candidate", QStringLiteral("ID"), QStringLiteral(" and Akronim = :a"),
         {{QStringLiteral("a"), QStringLiteral("ALFA")}}, false, QStringLiteral("0"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.ShowObject(c.contextColumn, c.condition, c.values, c.wholeQuery);
        EXPECT_EQ(frame.GetSelectedKey(), c.key);
        EXPECT_EQ(frame.BSelect->isEnabled(), c.choosable);
        EXPECT_EQ(frame.BDelete->isEnabled(), c.choosable);
    }
    EXPECT_EQ(frame.ContextColumn(), QStringLiteral("ID"));
    EXPECT_THROW(frame.ShowObject(QStringLiteral("ID = 0 or 1"), {}), Exception);
}

TEST_F(PickersTest, ThePickerFieldShowsTheNoneTextUntilARowIsChosen)
{
    TFPoleWskazania field;
    QStringList changes;
    field.Init(RemarkQuery, 115, false, [&changes, &field](QObject*) { changes.append(field.Id()); },
               QStringLiteral(" nie przypisano "), QStringLiteral("0"));
    EXPECT_EQ(field.GetText(), QStringLiteral(" nie przypisano "));
    EXPECT_FALSE(field.bUsun->isEnabled());
    EXPECT_FALSE(field.IsIdChosen());

    struct Case
    {
        QString id;
        QString text;
        bool clearable;
        bool chosen;
    };
    const Case cases[] = {
        {IdOf("ALFA"), QStringLiteral("ALFA"), true, true},
        {IdOf("ALFA") + QStringLiteral("' or '1'='1"), QString(), false, true}, // bound, so no row
        {QStringLiteral("0"), QStringLiteral(" nie przypisano "), false, false},
        {QString(), QString(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        field.SetId(c.id);
        EXPECT_EQ(field.GetText(), c.text);
        EXPECT_EQ(field.bUsun->isEnabled(), c.clearable);
        EXPECT_EQ(field.IsIdChosen(), c.chosen);
    }
    EXPECT_EQ(changes.size(), 4);
    field.SetId(QString());
    EXPECT_EQ(changes.size(), 4);
}

TEST_F(PickersTest, ClearingToMinusOneKeepsTheTextShownButNothingIsChosen)
{
    TFPoleWskazania field;
    int changes = 0;
    field.Init(RemarkQuery, 115, false, [&changes](QObject*) { ++changes; }, QString(), QStringLiteral("-1"));
    QueueChoice("DELTA");
    field.bWybierz->click();
    EXPECT_EQ(field.GetText(), QStringLiteral("DELTA"));
    EXPECT_TRUE(field.IsIdChosen());
    QueueChoice(nullptr); // a cancelled choice changes nothing
    field.bWybierz->click();
    EXPECT_EQ(field.Id(), IdOf("DELTA"));
    field.bUsun->click();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(field.IsIdChosen());
    EXPECT_EQ(field.GetText(), QStringLiteral("DELTA"));
}

TEST_F(PickersTest, EnteringAnEmptyPickerFieldThatOpensOnEnterOpensTheChoice)
{
    // The sign-in was a request of its own.
    const qsizetype requestsBefore = Ui->Requests().size();
    TFPoleWskazania field;
    field.Init(RemarkQuery, 115, true, {}, QString(), QString());
    QueueChoice("BETA");
    field.FrameEnter();
    EXPECT_EQ(field.GetText(), QStringLiteral("BETA"));
    // With a row chosen, entering does not open it again.
    field.FrameEnter();

    TFPoleWskazania quiet;
    quiet.Init(RemarkQuery, 115, false, {}, QString(), QString());
    quiet.FrameEnter();
    EXPECT_EQ(Ui->Requests().size(), requestsBefore + 1);
}

TEST_F(PickersTest, EditorBindingsLoadAndStoreThroughTheFrames)
{
    QWidget form;
    auto* chooser = new TFrWybierzUsun(&form);
    chooser->DescriptionExpression = QStringLiteral("Akronim");
    chooser->SetObjectType(115);
    auto* field = new TFPoleWskazania(&form);
    field->Init(RemarkQuery, 115, false, {}, QStringLiteral("brak"), QStringLiteral("0"));
    TDataField keyBinding(QStringLiteral("K"), 'w', chooser);
    TDataField idBinding(QStringLiteral("J"), 'j', field);

    TADODataSet row;
    row.SetConnection(&Db());
    row.SetCommandText(QStringLiteral("select ID as K, ID as J from KP_UWAGI where Akronim = 'GAMMA'"));
    row.Open();
    keyBinding.Load(&row);
    idBinding.Load(&row);
    EXPECT_EQ(chooser->EOpisObiektu->text(), QStringLiteral("GAMMA"));
    EXPECT_EQ(field->GetText(), QStringLiteral("GAMMA"));

    TParameters parameters;
    TParameter* k = parameters.CreateParameter(QStringLiteral("K"), ftUnknown, pdInput, 0, {});
    TParameter* j = parameters.CreateParameter(QStringLiteral("J"), ftUnknown, pdInput, 0, {});
    keyBinding.Store(&parameters);
    idBinding.Store(&parameters);
    EXPECT_EQ(k->Value.toString(), IdOf("GAMMA"));
    EXPECT_EQ(j->Value.toString(), IdOf("GAMMA"));

    // A new record: the chooser shows nothing chosen, the field its empty id.
    keyBinding.Load(nullptr);
    idBinding.Load(nullptr);
    EXPECT_EQ(chooser->EOpisObiektu->text(), QStringLiteral("[ Kliknij obok, aby wybrać ]"));
    EXPECT_EQ(field->GetText(), QString());
}

} // namespace
