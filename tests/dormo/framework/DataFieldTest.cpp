// Bindings of columns to controls: every kind letter loaded from a row, filled for a new record
// and stored into a statement's parameter; what reaches the database.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "dormo/framework/DataField.h"
#include "dormo/framework/MonthYearCombo.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class PickerDouble : public QWidget, public TIdPickerBinding, public TKeyChooserBinding
{
public:
    explicit PickerDouble(QWidget* parent) : QWidget(parent) {}
    void SetId(const QString& id) override { value = id; }
    QString ChosenId() const override { return value; }
    void SetSelectedKey(const QString& key) override { value = key; }
    QString GetSelectedKey() const override { return value; }
    QString value = QStringLiteral("-");
};

QString Text(const QVariant& value)
{
    if (value.canConvert<TDateTime>() && value.metaType() == QMetaType::fromType<TDateTime>())
        return value.value<TDateTime>().Date().toString(Qt::ISODate);
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    return value.toString();
}

QString Checked(const QAbstractButton* button)
{
    return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The controls or variables of one binding and what they show.
struct Probe
{
    QWidget parent;
    double g = -1;
    int i = -1;
    QString s = QStringLiteral("-");
    std::unique_ptr<TDataField> field;
    std::function<QString()> shown;
    QButtonGroup* group = nullptr;
};

using Make = void (*)(Probe&, const QString& column, char kind);

struct BindingCase
{
    char kind;
    const char* column;
    Make make;
    const char* loaded;      // shown after loading the fixture row
    const char* stored;      // the parameter after storing that
    const char* fresh;       // shown after filling a new record
    const char* storedFresh; // the parameter after storing the new record
};

void PrintTo(const BindingCase& c, std::ostream* os)
{
    *os << "kind '" << c.kind << "' on " << c.column;
}

template <class Control> Control* Bind(Probe& p, const QString& column, char kind, QObject* second = nullptr)
{
    auto* control = new Control(&p.parent);
    p.field = std::make_unique<TDataField>(column, kind, control, second);
    return control;
}

void MakeEdit(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QLineEdit>(p, column, kind);
    p.shown = [c] { return c->text(); };
}
void MakeCheck(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QCheckBox>(p, column, kind);
    p.shown = [c] { return Checked(c); };
}
void MakeCodes(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QComboBox>(p, column, kind);
    c->addItem(QStringLiteral("x"), 10);
    c->addItem(QStringLiteral("y"), 20);
    c->addItem(QStringLiteral("z"), 30);
    p.shown = [c] { return QString::number(c->currentIndex()); };
}
void MakeDate(Probe& p, const QString& column, char kind)
{
    auto* box = new QCheckBox(&p.parent);
    auto* c = Bind<QDateEdit>(p, column, kind, box);
    p.shown = [c, box] { return QStringList{c->date().toString(Qt::ISODate), Checked(box)}.join(u'|'); };
}
void MakeEnabledDate(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QDateEdit>(p, column, kind);
    p.shown = [c] { return c->date().toString(Qt::ISODate); };
}
void MakeAmount(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<TPBNumEdit>(p, column, kind);
    p.shown = [c] { return QString::number(c->Value()); };
}
void MakeDouble(Probe& p, const QString& column, char kind)
{
    p.field = std::make_unique<TDataField>(column, kind, &p.g);
    p.shown = [&p] { return QString::number(p.g); };
}
void MakeInt(Probe& p, const QString& column, char kind)
{
    p.field = std::make_unique<TDataField>(column, kind, &p.i);
    p.shown = [&p] { return QString::number(p.i); };
}
void MakeString(Probe& p, const QString& column, char kind)
{
    p.field = std::make_unique<TDataField>(column, kind, &p.s);
    p.shown = [&p] { return p.s; };
}
void MakePicker(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<PickerDouble>(p, column, kind);
    p.shown = [c] { return c->value; };
}
void MakeLetters(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QComboBox>(p, column, kind);
    c->addItem(QStringLiteral("Nie"), int('N'));
    c->addItem(QStringLiteral("Tak"), 0x100 + int('T')); // only the low byte is the code
    p.shown = [c] { return QString::number(c->currentIndex()); };
}
void MakeNumbered(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QComboBox>(p, column, kind);
    c->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    c->setCurrentIndex(3);
    p.shown = [c] { return QString::number(c->currentIndex()); };
}
void MakeThreeState(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QCheckBox>(p, column, kind);
    p.shown = [c] {
        return c->checkState() == Qt::PartiallyChecked ? QStringLiteral("grey") : Checked(c);
    };
}
void MakeSpeedButton(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QToolButton>(p, column, kind);
    c->setCheckable(true);
    p.shown = [c] { return Checked(c); };
}
void MakeRadioPair(Probe& p, const QString& column, char kind)
{
    auto* second = new QRadioButton(&p.parent);
    auto* first = Bind<QRadioButton>(p, column, kind, second);
    first->setChecked(true);
    p.shown = [first, second] { return QStringList{Checked(first), Checked(second)}.join(u'|'); };
}
void MakeMemo(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<QPlainTextEdit>(p, column, kind);
    p.shown = [c] { return c->toPlainText(); };
}
void MakeRadioGroup(Probe& p, const QString& column, char kind)
{
    p.group = new QButtonGroup(&p.parent);
    for (int i = 0; i < 3; ++i)
        p.group->addButton(new QRadioButton(&p.parent), i);
    p.field = std::make_unique<TDataField>(column, kind, p.group);
    p.shown = [&p] { return QString::number(p.group->checkedId()); };
}
void MakeMonth(Probe& p, const QString& column, char kind)
{
    auto* c = Bind<TfrMonthYearCombo>(p, column, kind);
    p.shown = [c] { return QStringList{Checked(c->cbOkreslony), Text(QVariant::fromValue(c->GetDate()))}.join(u'|'); };
}

const BindingCase Cases[] = {
    {'a', "A", MakeEdit, "Tekst", "Tekst", "", ""},
    {'A', "A", MakeEdit, "Tekst", "Tekst", "", ""}, // letters compare in lower case
    {'b', "B", MakeCheck, "1", "1", "0", "0"},
    {'c', "C", MakeCodes, "1", "20", "0", "10"},
    {'c', "U", MakeCodes, "-1", "NULL", "0", "10"}, // no item with the code
    {'d', "D", MakeDate, "2024-03-05|1", "2024-03-05", "2003-01-01|0", "NULL"},
    {'d', "DN", MakeDate, "2000-01-01|0", "NULL", "2003-01-01|0", "NULL"},
    {'e', "E", MakeEnabledDate, "2024-03-06", "2024-03-06", "2003-01-01", "2003-01-01"},
    {'f', "F", MakeAmount, "12.5", "12.5", "0", "0"},
    {'g', "G", MakeDouble, "7.25", "7.25", "0", "0"},
    {'i', "I", MakeInt, "42", "42", "0", "0"},
    {'j', "J", MakePicker, "77", "77", "", ""},
    {'k', "K", MakeLetters, "1", "T", "-1", ""},
    {'k', "J", MakeLetters, "-1", "", "-1", ""}, // "77": no item with the code '7'
    {'l', "L", MakeNumbered, "1", "2", "-1", "0"},
    {'n', "DN", MakeThreeState, "grey", "NULL", "grey", "NULL"},
    {'n', "B", MakeThreeState, "1", "1", "grey", "NULL"},
    {'p', "P", MakeCheck, "1", "1", "0", "0"},
    {'q', "Q", MakeSpeedButton, "1", "true", "0", "false"},
    {'r', "R", MakeRadioPair, "0|1", "0", "0|1", "0"},
    {'s', "S", MakeString, "Zmienna", "przed", "", "przed"}, // loaded only
    {'t', "T", MakeMemo, "memo", "memo", "", ""},
    {'u', "U", MakeNumbered, "3", "3", "0", "0"}, // stored only
    {'w', "W", MakePicker, "9", "9", "0", "0"},
    {'x', "X", MakeRadioGroup, "1", "1", "-1", "-1"},
    {'z', "Z", MakeMonth, "1|2024-02-01", "2024-02-01", "1|2024-02-01", "2024-02-01"}, // new: unchanged
    {'h', "BRAK", MakeEdit, "", "przed", "", "przed"}, // not a kind: nothing, not even a look-up
};

class DataFieldTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Execute(QStringLiteral(
            "create table T_WIAZANIA (A varchar(20), B integer, C integer, D date, DN date, E date, "
            "F numeric(15,2), G numeric(15,2), I integer, J varchar(10), K varchar(1), L integer, P integer, "
            "Q integer, R integer, S varchar(20), T varchar(50), U integer, W integer, X integer, Z date)"));
        Db().Execute(QStringLiteral(
            "insert into T_WIAZANIA values ('Tekst', 1, 20, '2024-03-05', null, '2024-03-06', 12.5, 7.25, 42, "
            "'77', 'T', 2, 3, 1, 0, 'Zmienna', '  memo  ', 5, 9, 1, '2024-02-15')"));
        row.SetConnection(&Db());
        row.SetCommandText(QStringLiteral("select * from T_WIAZANIA"));
        row.Open();
    }

    TADODataSet row;
};

class BindingKinds : public DataFieldTest, public ::testing::WithParamInterface<BindingCase>
{
};

TEST_P(BindingKinds, LoadFromTheRowFillANewRecordAndStore)
{
    const BindingCase& c = GetParam();
    Probe p;
    c.make(p, QString::fromLatin1(c.column), c.kind);
    TParameters parameters;
    TParameter* parameter =
        parameters.CreateParameter(QString::fromLatin1(c.column), ftUnknown, pdInput, 0, QStringLiteral("przed"));

    p.field->Load(&row);
    EXPECT_EQ(p.shown(), QString::fromUtf8(c.loaded));
    p.field->Store(&parameters);
    EXPECT_EQ(Text(parameter->Value), QString::fromUtf8(c.stored));

    parameter->Value = QStringLiteral("przed");
    p.field->Load(nullptr);
    EXPECT_EQ(p.shown(), QString::fromUtf8(c.fresh));
    p.field->Store(&parameters);
    EXPECT_EQ(Text(parameter->Value), QString::fromUtf8(c.storedFresh));
}

INSTANTIATE_TEST_SUITE_P(All, BindingKinds, ::testing::ValuesIn(Cases));

TEST_F(DataFieldTest, DateCheckBoxHandlersRunAfterLoading)
{
    QWidget parent;
    auto* picker = new QDateEdit(&parent);
    auto* box = new QCheckBox(&parent);
    QList<bool> clicks;
    QObject::connect(box, &QCheckBox::clicked, [&](bool checked) { clicks.append(checked); });
    TDataField field(QStringLiteral("D"), 'd', picker, box);
    field.Load(&row);
    field.Load(nullptr);
    EXPECT_EQ(clicks, (QList<bool>{true, false}));
}

TEST_F(DataFieldTest, ADisabledEnabledDateLeavesItsParameterAsItWas)
{
    QWidget parent;
    auto* picker = new QDateEdit(&parent);
    picker->setEnabled(false);
    TDataField field(QStringLiteral("E"), 'e', picker);
    TParameters parameters;
    TParameter* parameter = parameters.CreateParameter(QStringLiteral("E"), ftInteger, pdInput, 0, 5);
    field.Load(&row);
    field.Store(&parameters);
    EXPECT_EQ(parameter->Value, QVariant(5));
}

TEST_F(DataFieldTest, AMissingColumnOrParameterRaises)
{
    QWidget parent;
    TDataField field(QStringLiteral("BRAK"), 'a', new QLineEdit(&parent));
    EXPECT_THROW(field.Load(&row), EDatabaseError);
    TParameters parameters;
    EXPECT_THROW(field.Store(&parameters), EDatabaseError);
}

TEST_F(DataFieldTest, StoredValuesReachTheDatabase)
{
    QWidget parent;
    auto* edit = new QLineEdit(QStringLiteral("Nowy"), &parent);
    auto* picker = new QDateEdit(QDate(2025, 7, 1), &parent);
    auto* box = new QCheckBox(&parent);
    auto* cleared = new QDateEdit(QDate(2025, 8, 1), &parent);
    auto* clearedBox = new QCheckBox(&parent);
    auto* grey = new QCheckBox(&parent);
    auto* amount = new TPBNumEdit(&parent);
    auto* month = new TfrMonthYearCombo(&parent);
    box->setChecked(true);
    grey->setTristate(true);
    grey->setCheckState(Qt::PartiallyChecked);
    amount->SetValue(12.25);
    month->cbOkreslony->setChecked(true);
    month->csRok->SetValue(2024);
    month->cbMiesiace->setCurrentIndex(10);
    std::vector<TDataField> fields = {
        {QStringLiteral("A"), 'a', edit},          {QStringLiteral("D"), 'd', picker, box},
        {QStringLiteral("DN"), 'd', cleared, clearedBox}, {QStringLiteral("B"), 'n', grey},
        {QStringLiteral("F"), 'f', amount},        {QStringLiteral("Z"), 'z', month},
    };
    TADOCommand insert;
    insert.SetConnection(&Db());
    insert.SetCommandText(QStringLiteral("insert into T_WIAZANIA (A, D, DN, B, F, Z) values (:A, :D, :DN, :B, :F, :Z)"));
    for (TDataField& field : fields)
        field.Store(insert.Parameters());
    insert.Execute();

    TADODataSet saved;
    saved.SetConnection(&Db());
    saved.SetCommandText(QStringLiteral("select D, DN, B, F, Z from T_WIAZANIA where A = 'Nowy'"));
    saved.Open();
    EXPECT_EQ(saved.FieldByName(QStringLiteral("D"))->AsString(), QStringLiteral("2025-07-01"));
    EXPECT_TRUE(saved.FieldByName(QStringLiteral("DN"))->IsNull());
    EXPECT_TRUE(saved.FieldByName(QStringLiteral("B"))->IsNull());
    EXPECT_EQ(saved.FieldByName(QStringLiteral("F"))->AsFloat(), 12.25);
    EXPECT_EQ(saved.FieldByName(QStringLiteral("Z"))->AsString(), QStringLiteral("2024-11-01"));
}

} // namespace
