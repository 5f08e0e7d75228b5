#include "dormo/framework/DataField.h"

#include <functional>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "dormo/core/Data.h"
#include "dormo/framework/MonthYearCombo.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"

const QDate DefaultBindingDate(2003, 1, 1);

namespace {

// The binding's control as the class its kind needs; a control of another class is a fault of
// the editor that bound it.
template <class Control> Control* as(const TDataField& field, QObject* control)
{
    if (auto* typed = dynamic_cast<Control*>(control))
        return typed;
    throw Exception(QStringLiteral("Pole \"") + field.FieldName + QStringLiteral("\" (rodzaj '") +
                    QChar::fromLatin1(field.Kind) + QStringLiteral("') jest powiązane z nieodpowiednią kontrolką"));
}

void setText(const TDataField& field, const QString& text)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field.Control.data()))
        memo->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(field.Control.data()))
        rich->setPlainText(text);
    else
        as<QLineEdit>(field, field.Control)->setText(text);
}

QString textOf(const TDataField& field)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field.Control.data()))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(field.Control.data()))
        return rich->toPlainText();
    return as<QLineEdit>(field, field.Control)->text();
}

// A radio group: a QButtonGroup (button ids are the item indexes) or a widget whose radio
// buttons are its items in order.
QList<QAbstractButton*> groupItems(const TDataField& field)
{
    if (auto* group = qobject_cast<QButtonGroup*>(field.Control.data())) {
        QList<QAbstractButton*> items;
        for (QAbstractButton* button : group->buttons()) {
            const int id = group->id(button);
            if (id >= 0) {
                while (items.size() <= id)
                    items.append(nullptr);
                items[id] = button;
            }
        }
        return items;
    }
    QList<QAbstractButton*> items;
    for (QRadioButton* button : as<QWidget>(field, field.Control)->findChildren<QRadioButton*>())
        items.append(button);
    return items;
}

void setGroupIndex(const TDataField& field, int index)
{
    const QList<QAbstractButton*> items = groupItems(field);
    auto* group = qobject_cast<QButtonGroup*>(field.Control.data());
    const bool exclusive = group && group->exclusive();
    if (group)
        group->setExclusive(false);
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i])
            continue;
        items[i]->setAutoExclusive(false);
        items[i]->setChecked(i == index);
        items[i]->setAutoExclusive(!group);
    }
    if (group)
        group->setExclusive(exclusive);
}

int groupIndex(const TDataField& field)
{
    const QList<QAbstractButton*> items = groupItems(field);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->isChecked())
            return i;
    }
    return -1;
}

// The first item whose integer data matches, -1 when none does.
int findItem(const QComboBox* box, const std::function<bool(int)>& matches)
{
    for (int i = 0; i < box->count(); ++i) {
        if (matches(box->itemData(i).toInt()))
            return i;
    }
    return -1;
}

// Runs the check box's click handlers as a click would, with the box as the sender.
void fireClick(QCheckBox* box)
{
    if (box)
        Q_EMIT box->clicked(box->isChecked());
}

bool ownEnabled(QObject* control)
{
    auto* widget = qobject_cast<QWidget*>(control);
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

char lower(char kind)
{
    return (kind >= 'A' && kind <= 'Z') ? char(kind - 'A' + 'a') : kind;
}

} // namespace

TDataField::TDataField(const QString& fieldName, char kind, QObject* control, QObject* secondControl)
    : FieldName(fieldName), Kind(kind), Control(control), SecondControl(secondControl)
{
}

TDataField::TDataField(const QString& fieldName, char kind, double* variable)
    : FieldName(fieldName), Kind(kind), ValueVariable(variable)
{
}

TDataField::TDataField(const QString& fieldName, char kind, int* variable)
    : FieldName(fieldName), Kind(kind), IntegerVariable(variable)
{
}

TDataField::TDataField(const QString& fieldName, char kind, QString* variable)
    : FieldName(fieldName), Kind(kind), TextVariable(variable)
{
}

void TDataField::Load(TADODataSet* row)
{
    const char kind = lower(Kind);
    static const QByteArray loading = QByteArrayLiteral("abcdefgijklnpqrstwxz");
    if (kind == 'u') {
        // Stored only: a new record starts at the first item, a row leaves the box alone.
        if (!row)
            as<QComboBox>(*this, Control)->setCurrentIndex(0);
        return;
    }
    if (!loading.contains(kind))
        return;
    TField* field = row ? row->FieldByName(FieldName.toUpper()) : nullptr;
    switch (kind) {
    case 'a':
        setText(*this, field ? field->AsString() : QString());
        break;
    case 'b':
        as<QAbstractButton>(*this, Control)->setChecked(field && field->AsBoolean());
        break;
    case 'c': {
        auto* box = as<QComboBox>(*this, Control);
        if (!field) {
            box->setCurrentIndex(0);
            break;
        }
        const int code = field->AsInteger();
        box->setCurrentIndex(findItem(box, [code](int data) { return data == code; }));
        break;
    }
    case 'd':
    case 'e': {
        auto* picker = as<QDateTimeEdit>(*this, Control);
        auto* box = qobject_cast<QCheckBox*>(SecondControl.data());
        if (!field) {
            picker->setDate(DefaultBindingDate);
            if (box) {
                box->setChecked(false);
                fireClick(box);
            }
            break;
        }
        const TDateTime date = field->AsDateTime();
        const bool given = date > TDateTime::FromDate(1900, 1, 1);
        picker->setDate(given ? date.Date() : QDate(2000, 1, 1));
        if (box) {
            box->setChecked(given);
            fireClick(box);
        }
        break;
    }
    case 'f':
        as<TPBNumEdit>(*this, Control)->SetValue(field ? field->AsFloat() : 0.0);
        break;
    case 'g':
        if (ValueVariable)
            *ValueVariable = field ? field->AsFloat() : 0.0;
        break;
    case 'i':
        if (IntegerVariable)
            *IntegerVariable = field ? field->AsInteger() : 0;
        break;
    case 'j':
        as<TIdPickerBinding>(*this, Control)->SetId(field ? field->AsString() : QString());
        break;
    case 'k': {
        auto* box = as<QComboBox>(*this, Control);
        const QString text = field ? field->AsString() : QString();
        box->setCurrentIndex(text.isEmpty() ? -1 : findItem(box, [&text](int data) {
            return QChar(char16_t(data & 0xFF)) == text.at(0);
        }));
        break;
    }
    case 'l':
        as<QComboBox>(*this, Control)->setCurrentIndex(field ? field->AsInteger() - 1 : -1);
        break;
    case 'n': {
        auto* box = as<QCheckBox>(*this, Control);
        box->setTristate(true);
        if (!field || field->IsNull())
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState(field->AsBoolean() ? Qt::Checked : Qt::Unchecked);
        break;
    }
    case 'p':
        as<QAbstractButton>(*this, Control)->setChecked(field && field->AsInteger() > 0);
        break;
    case 'q':
        as<QAbstractButton>(*this, Control)->setChecked(field && field->AsBoolean());
        break;
    case 'r': {
        auto* first = as<QAbstractButton>(*this, Control);
        auto* second = qobject_cast<QAbstractButton*>(SecondControl.data());
        if (!field) {
            if (second)
                second->setChecked(true);
            break;
        }
        const bool value = field->AsBoolean();
        // The button that becomes ticked first, so exclusive pairs take the state.
        if (value) {
            first->setChecked(true);
            if (second)
                second->setChecked(false);
        } else {
            if (second)
                second->setChecked(true);
            first->setChecked(false);
        }
        break;
    }
    case 's':
        if (TextVariable)
            *TextVariable = field ? field->AsString() : QString();
        break;
    case 't':
        setText(*this, field ? field->AsString().trimmed() : QString());
        break;
    case 'w':
        as<TKeyChooserBinding>(*this, Control)
            ->SetSelectedKey(field ? QString::number(field->AsInteger()) : QStringLiteral("0"));
        break;
    case 'x':
        setGroupIndex(*this, field ? field->AsInteger() : -1);
        break;
    case 'z': {
        if (!field)
            break;
        auto* frame = as<TfrMonthYearCombo>(*this, Control);
        const TDateTime date = field->AsDateTime();
        if (date > TDateTime()) {
            frame->cbOkreslony->setChecked(true);
            frame->SetDate(date);
        } else {
            frame->cbOkreslony->setChecked(false);
        }
        frame->cbOkreslonyClick();
        break;
    }
    default:
        break;
    }
}

void TDataField::Store(TParameters* parameters)
{
    const char kind = lower(Kind);
    static const QByteArray storing = QByteArrayLiteral("abcdefgijklnpqrtuwxz");
    if (!storing.contains(kind))
        return;
    TParameter* parameter = parameters->ParamByName(FieldName);
    switch (kind) {
    case 'a':
        parameter->Value = textOf(*this);
        break;
    case 'b':
    case 'p':
        parameter->Value = as<QAbstractButton>(*this, Control)->isChecked() ? 1 : 0;
        break;
    case 'c': {
        auto* box = as<QComboBox>(*this, Control);
        parameter->DataType = ftInteger;
        // No chosen item stores NULL: there is no code to store.
        parameter->Value =
            box->currentIndex() < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(box->currentData().toInt());
        break;
    }
    case 'd': {
        auto* picker = as<QDateTimeEdit>(*this, Control);
        auto* box = qobject_cast<QCheckBox*>(SecondControl.data());
        if (box && !box->isChecked())
            TDataM::SetIntegerParameter(parameter);
        else
            TDataM::SetDateParameter(parameter, TDateTime(picker->date()));
        break;
    }
    case 'e': {
        auto* picker = as<QDateTimeEdit>(*this, Control);
        if (ownEnabled(picker))
            TDataM::SetDateParameter(parameter, TDateTime(picker->date()));
        break;
    }
    case 'f':
        parameter->Value = as<TPBNumEdit>(*this, Control)->Value();
        break;
    case 'g':
        parameter->Value = ValueVariable ? *ValueVariable : 0.0;
        break;
    case 'i':
        parameter->Value = IntegerVariable ? *IntegerVariable : 0;
        break;
    case 'j':
        parameter->Value = as<TIdPickerBinding>(*this, Control)->ChosenId();
        break;
    case 'k': {
        auto* box = as<QComboBox>(*this, Control);
        parameter->DataType = ftString;
        parameter->Value = box->currentIndex() < 0 ? QString()
                                                   : QString(QChar(char16_t(box->currentData().toInt() & 0xFF)));
        break;
    }
    case 'l':
        parameter->Value = as<QComboBox>(*this, Control)->currentIndex() + 1;
        break;
    case 'n': {
        const Qt::CheckState state = as<QCheckBox>(*this, Control)->checkState();
        parameter->DataType = ftInteger;
        parameter->Value =
            state == Qt::PartiallyChecked ? QVariant(QMetaType::fromType<int>()) : QVariant(state == Qt::Checked ? 1 : 0);
        break;
    }
    case 'q':
        parameter->Value = as<QAbstractButton>(*this, Control)->isChecked();
        break;
    case 'r':
        parameter->Value = as<QAbstractButton>(*this, Control)->isChecked() ? 1 : 0;
        break;
    case 't': {
        const QString text = textOf(*this);
        parameter->Size = int(text.size()) + 1;
        parameter->Value = text;
        break;
    }
    case 'u':
        parameter->Value = as<QComboBox>(*this, Control)->currentIndex();
        break;
    case 'w':
        parameter->Value = as<TKeyChooserBinding>(*this, Control)->GetSelectedKey();
        break;
    case 'x':
        parameter->Value = groupIndex(*this);
        break;
    case 'z': {
        auto* frame = as<TfrMonthYearCombo>(*this, Control);
        if (frame->cbOkreslony->isChecked())
            TDataM::SetDateParameter(parameter, frame->GetDate());
        else
            TDataM::SetIntegerParameter(parameter);
        break;
    }
    default:
        break;
    }
}
