// The amount edit shows the value it keeps, in Polish, with its decimals, whatever it showed before.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

namespace {

// One step on an edit, then the text it must show.
struct Step
{
    enum Kind { Value, Decimals, Typed } kind;
    double value;
    const char* typed;
    QString shown;
};

TEST(PBNumEdit, ShowsTheValueItKeepsAfterEachChange)
{
    const QString nbsp = QStringLiteral("\u00a0");
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"a value, then the same value over text typed and left",
         {{Step::Value, 12345.5, nullptr, QStringLiteral("12") + nbsp + QStringLiteral("345,50")},
          {Step::Typed, 0, "abc", QStringLiteral("abc")},
          {Step::Value, 12345.5, nullptr, QStringLiteral("12") + nbsp + QStringLiteral("345,50")}}},
        {"the same value shown with other decimals",
         {{Step::Value, 2.25, nullptr, QStringLiteral("2,25")},
          {Step::Decimals, 4, nullptr, QStringLiteral("2,2500")},
          {Step::Value, 2.25, nullptr, QStringLiteral("2,2500")},
          {Step::Decimals, 0, nullptr, QStringLiteral("2")}}},
        {"values back and forth",
         {{Step::Value, 1, nullptr, QStringLiteral("1,00")},
          {Step::Value, 0, nullptr, QStringLiteral("0,00")},
          {Step::Value, 1, nullptr, QStringLiteral("1,00")},
          {Step::Value, 0.004, nullptr, QStringLiteral("0,00")},
          {Step::Value, -7, nullptr, QStringLiteral("-7,00")}}},
    };
    for (const auto& [what, steps] : cases) {
        SCOPED_TRACE(what);
        TPBNumEdit edit;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Value: edit.SetValue(step.value); break;
            case Step::Decimals: edit.SetDecimals(int(step.value)); break;
            case Step::Typed: edit.setText(QString::fromLatin1(step.typed)); break;
            }
            EXPECT_EQ(edit.text(), step.shown);
        }
    }
}

// Amounts as users type and paste them are read as their numbers; anything else is no number
// (never a value made up from part of it).
TEST(PBNumEdit, ReadsAmountsAsTypedOrPastedAndNothingElse)
{
    const QString nbsp = QStringLiteral("\u00a0");
    const struct
    {
        QString text;
        std::optional<double> read;
    } cases[] = {
        {QStringLiteral("1234,56"), 1234.56},
        {QStringLiteral(" 1 234,56 zł "), 1234.56},
        {QStringLiteral("1") + nbsp + QStringLiteral("234,56"), 1234.56},
        {QStringLiteral("1.234,56 PLN"), 1234.56},
        {QStringLiteral("1,234.56"), 1234.56},
        {QStringLiteral("-0,01"), -0.01},
        {QStringLiteral("12."), 12.0},
        {QStringLiteral(",5"), 0.5},
        {QStringLiteral(""), 0.0},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("12a"), std::nullopt},
        {QStringLiteral("1e308"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
        {QStringLiteral("1,2,3"), std::nullopt},
        {QStringLiteral("zł"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<double> read = TPBNumEdit::ReadNumber(c.text);
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.read);
        }
    }
}

TEST(PBNumEdit, NegativeZeroShowsAsItDoesInAFreshEdit)
{
    TPBNumEdit fresh;
    fresh.SetValue(-0.0);
    TPBNumEdit used;
    used.SetValue(0.0);
    used.SetValue(-0.0);
    EXPECT_EQ(used.text(), fresh.text());
    used.SetValue(0.0);
    TPBNumEdit zero;
    EXPECT_EQ(used.text(), zero.text());
}

// What a user can find in an edit: its text and value, where the cursor stands, what is selected,
// what undo offers, and whether leaving it reports an edit (a line edit reports one only after its
// text was set or typed since the last report).
struct EditLook
{
    QString text;
    double value;
    int cursor;
    bool selected;
    bool undo;
    bool modified;
    int valueSignals;
    bool reportsOnLeaving;
    bool operator==(const EditLook&) const = default;
};

void PrintTo(const EditLook& l, std::ostream* os)
{
    *os << l.text.toStdString() << " value " << l.value << " cursor " << l.cursor << " selected " << l.selected
        << " undo " << l.undo << " modified " << l.modified << " signals " << l.valueSignals << " reports "
        << l.reportsOnLeaving;
}

// An edit and a neighbour to leave it for, in a shown window.
struct EditInWindow
{
    QWidget window;
    TPBNumEdit* edit = new TPBNumEdit(&window);
    TPBNumEdit* other = new TPBNumEdit(&window);
    int valueSignals = 0;
    int reports = 0;

    EditInWindow()
    {
        other->move(0, 40);
        QObject::connect(edit, &TPBNumEdit::ValueChanged, [this] { ++valueSignals; });
        QObject::connect(edit, &QLineEdit::editingFinished, [this] { ++reports; });
        window.show();
        QApplication::processEvents();
    }
    void leave()
    {
        window.activateWindow();
        edit->setFocus();
        QApplication::processEvents();
        other->setFocus();
        QApplication::processEvents();
    }
    EditLook look()
    {
        EditLook l{edit->text(),        edit->Value(),        edit->cursorPosition(), edit->hasSelectedText(),
                   edit->isUndoAvailable(), edit->isModified(), valueSignals,        false};
        const int before = reports;
        leave();
        l.reportsOnLeaving = reports > before;
        return l;
    }
};

// Values set while a hold is on leave each edit as setting them one by one does: the same text,
// cursor, selection, undo and edited mark, the same value signals, whatever the edit held before.
TEST(PBNumEdit, AHeldTextEndsAsTheTextsSetOneByOne)
{
    using Work = std::function<void(EditInWindow&)>;
    const std::vector<std::pair<const char*, Work>> before = {
        {"fresh", [](EditInWindow&) {}},
        {"a value shown and left", [](EditInWindow& e) { e.edit->SetValue(5); e.leave(); }},
        {"text typed over the value",
         [](EditInWindow& e) {
             e.edit->SetValue(5);
             e.leave();
             e.edit->selectAll();
             e.edit->insert(QStringLiteral("7"));
         }},
        {"the value selected", [](EditInWindow& e) { e.edit->SetValue(5); e.leave(); e.edit->selectAll(); }},
    };
    const std::vector<std::pair<const char*, Work>> filling = {
        {"nothing", [](EditInWindow&) {}},
        {"the value it holds", [](EditInWindow& e) { e.edit->SetValue(e.edit->Value()); }},
        {"reset, then the value it holds",
         [](EditInWindow& e) {
             const double value = e.edit->Value();
             e.edit->SetValue(0);
             e.edit->SetValue(value);
         }},
        {"a new value, other decimals, then back",
         [](EditInWindow& e) {
             e.edit->SetValue(3.125);
             e.edit->SetDecimals(3);
             e.edit->SetDecimals(2);
         }},
        {"a new value while the user is in it",
         [](EditInWindow& e) {
             e.edit->setFocus();
             e.edit->SetValue(8);
             e.edit->SetValue(8);
         }},
        {"a new value, left, then another",
         [](EditInWindow& e) {
             e.edit->setFocus();
             e.edit->SetValue(2.5);
             e.other->setFocus();
             e.edit->SetValue(9);
         }},
    };
    // Each side in a window of its own, alone: a second window shown takes the focus from the first.
    const auto run = [](const Work& prepare, const Work& fill, bool held) {
        EditInWindow e;
        prepare(e);
        std::optional<TPBNumEdit::TextHold> hold;
        if (held)
            hold.emplace();
        fill(e);
        const std::pair<double, int> value{e.edit->Value(), e.valueSignals};
        hold.reset();
        return std::pair{value, e.look()};
    };
    for (const auto& [was, prepare] : before)
        for (const auto& [what, fill] : filling) {
            SCOPED_TRACE(std::string(was) + ", then " + what);
            const auto oneByOne = run(prepare, fill, false);
            const auto held = run(prepare, fill, true);
            EXPECT_EQ(held.first, oneByOne.first) << "a value or its signal was held";
            EXPECT_EQ(held.second, oneByOne.second);
        }
}

// Holds nest: the text goes in when the outer one ends; an edit gone meanwhile is passed over; an
// edit painted while held (a box shown over the form) shows its text.
TEST(PBNumEdit, HeldTextsGoInWhenTheLastHoldEndsOrWhenPainted)
{
    TPBNumEdit kept;
    auto gone = std::make_unique<TPBNumEdit>();
    TPBNumEdit painted;
    auto outer = std::make_optional<TPBNumEdit::TextHold>();
    {
        const TPBNumEdit::TextHold inner;
        kept.SetValue(1);
        gone->SetValue(2);
        painted.SetValue(3);
    }
    EXPECT_EQ(kept.text(), QStringLiteral("0,00")) << "the inner hold put the text in";
    gone.reset();
    QPixmap canvas(painted.size());
    painted.render(&canvas);
    EXPECT_EQ(painted.text(), QStringLiteral("3,00"));
    outer.reset();
    EXPECT_EQ(kept.text(), QStringLiteral("1,00"));
}

// The check of a form's values before a save takes the text typed into any edit under the form and
// refuses the first edit in the form's order (not the order the edits were made in) that, shown
// and enabled, cannot give its value; the edits of another window, hidden ones and gone ones
// take no part.
TEST(PBNumEdit, CheckValuesTakesAndRefusesTheEditsUnderTheFormInItsOrder)
{
    QWidget form;
    auto* first = new QWidget(&form);
    auto* second = new QWidget(&form);
    auto* madeFirst = new TPBNumEdit(second);
    auto* madeLast = new TPBNumEdit(new QWidget(first));
    QWidget other;
    auto* elsewhere = new TPBNumEdit(&other);
    form.show();
    other.show();
    const auto refused = [](QWidget& root) -> QWidget* {
        try {
            TPBNumEdit::CheckValues(&root);
        } catch (const EQuenta& refusal) {
            EXPECT_TRUE(refusal.Message.contains(QStringLiteral("jest za duża"))) << refusal.Message.toStdString();
            return refusal.Control();
        }
        return nullptr;
    };

    EXPECT_EQ(refused(form), nullptr);

    madeLast->selectAll();
    madeLast->insert(QStringLiteral("12,5"));
    ASSERT_TRUE(madeLast->isModified());
    EXPECT_EQ(refused(form), nullptr);
    EXPECT_EQ(madeLast->Value(), 12.5) << "the text typed deep in the form was not taken";
    EXPECT_FALSE(madeLast->isModified());

    elsewhere->SetValue(1e14);
    EXPECT_EQ(refused(form), nullptr) << "another window's edit stopped the form";
    EXPECT_EQ(refused(other), elsewhere);

    madeFirst->SetValue(1e14);
    EXPECT_EQ(refused(form), madeFirst);
    madeLast->SetValue(1e14);
    EXPECT_EQ(refused(form), madeLast) << "the form's first edit in its order is the one named";
    madeLast->hide();
    EXPECT_EQ(refused(form), madeFirst);
    delete madeFirst;
    EXPECT_EQ(refused(form), nullptr);
}

} // namespace
