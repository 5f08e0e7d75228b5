#include "dormo/framework/FilterTreeUpdate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"

TFFilterTreeUpdate::TFFilterTreeUpdate(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FFilterTreeUpdate"));
    setWindowTitle(QStringLiteral("Zmień nazwę"));
    LabelName->setText(QStringLiteral("Nazwa drzewa filtrów"));
    BOK->setText(QStringLiteral("Zmień"));
    auto* layout = new QFormLayout(Client);
    EName = new QLineEdit(Client);
    EName->setObjectName(QStringLiteral("EName"));
    EName->setMaxLength(30);
    layout->addRow(QStringLiteral("Nazwa"), EName);
    connect(EName, &QLineEdit::textChanged, LName, &QLabel::setText);
    UpdateCommand->SetCommandText(QStringLiteral("update kp_drzewo_filtrow\r\nset nazwa = :parNazwa\r\nwhere ID = :parID"));
}

TFFilterTreeUpdate::~TFFilterTreeUpdate() = default;

void TFFilterTreeUpdate::PrepareForm(bool /*prepare*/)
{
    if (Mode != 2 || !RowData)
        return;
    SetObjectID(RowData->Fields(0)->AsInteger());
    EName->setText(RowData->FieldByName(QStringLiteral("Nazwa"))->AsString().trimmed());
    LName->setText(EName->text());
    EName->setFocus();
}

void TFFilterTreeUpdate::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("parID"))->Value = ObjectID;
    parameters->ParamByName(QStringLiteral("parNazwa"))->Value = EName->text();
}

void TFFilterTreeUpdate::BOKClick()
{
    if (EName->text().trimmed().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie podano nazwy"));
        EName->setFocus();
        SetModalResult(mrNone);
    }
}

#include "moc_FilterTreeUpdate.cpp"
