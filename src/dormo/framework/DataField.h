#pragma once
// Bindings of an edit form's columns to its controls by a kind letter: the editor binds its
// columns once in its constructor, fills every control from the edited row (or with the empty
// values of a new record) with one call and writes every control into the parameters of its
// insert or update statement with another.
//
// Kinds: a edit text; b check box; c combo box with integer codes as item data; d date with an
// optional check box (cleared: NULL); e date stored only while the picker is enabled; f amount
// edit; g double variable; i int variable; j picker field; k combo box with one-character codes;
// l combo box of a 1-based number; n three-state check box (grey: NULL); p check box of an
// integer column; q pressed button; r radio-button pair; s text variable (load only); t memo;
// u combo box of a 0-based number (store only); w choose-and-clear frame; x radio group (a
// QButtonGroup, ids 0..n-1); z month and year frame. Other letters do nothing.

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

class TADODataSet;
class TParameters;

// What kind 'j' needs of a picker field (the frame TFPoleWskazania implements it).
class TIdPickerBinding
{
public:
    virtual ~TIdPickerBinding() = default;
    virtual void SetId(const QString& id) = 0;
    virtual QString ChosenId() const = 0;
};

// What kind 'w' needs of a choose-and-clear frame (the frame TFrWybierzUsun implements it).
class TKeyChooserBinding
{
public:
    virtual ~TKeyChooserBinding() = default;
    virtual void SetSelectedKey(const QString& key) = 0;
    virtual QString GetSelectedKey() const = 0;
};

// One binding.
class TDataField
{
public:
    TDataField(const QString& fieldName, char kind, QObject* control, QObject* secondControl = nullptr);
    TDataField(const QString& fieldName, char kind, double* variable); // 'g'
    TDataField(const QString& fieldName, char kind, int* variable);    // 'i'
    TDataField(const QString& fieldName, char kind, QString* variable); // 's'

    QString FieldName;
    char Kind;
    QPointer<QObject> Control;
    QPointer<QObject> SecondControl;
    double* ValueVariable = nullptr;
    int* IntegerVariable = nullptr;
    QString* TextVariable = nullptr;

    // From the current row of the dataset (null: the empty value of a new record). A missing
    // column raises EDatabaseError "Field 'x' not found".
    void Load(TADODataSet* row);
    // Into the parameter of the same name; a missing one raises EADOError.
    void Store(TParameters* parameters);
};

// Dates of a new record show this day (2003-01-01).
extern const QDate DefaultBindingDate;
