#include "dormo/assets/STMiejsce.h"

#include <QFormLayout>
#include <QLineEdit>

#include "dormo/core/Globals.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFSTMiejsce::TFSTMiejsce(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSTMiejsce"));
    setWindowTitle(QStringLiteral("Miejsce przechowania środka trwałego"));
    LabelName->setText(QStringLiteral("Miejsce"));
    LName->clear();
    auto* layout = new QFormLayout(Client);
    EMiejsce = new QLineEdit(Client);
    EMiejsce->setObjectName(QStringLiteral("EMiejsce"));
    EMiejsce->setMaxLength(60);
    EMiejsce->setMinimumWidth(320);
    layout->addRow(QStringLiteral("Miejsce"), EMiejsce);
    connect(EMiejsce, &QLineEdit::textChanged, this, &TFSTMiejsce::EMiejsceChange);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFSTMiejsce::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Miejsce przechowywania ŚT"));
        EMiejsce->clear();
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja miejsca przechowywania ŚT"));
        EMiejsce->setText(RowData->FieldByName(QStringLiteral("Nazwa_miejsca"))->AsString().trimmed());
    }
    EMiejsce->setFocus();
}

void TFSTMiejsce::EMiejsceChange()
{
    LName->setText(EMiejsce->text());
}

void TFSTMiejsce::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parNazwa_Miejsca"))->Value = EMiejsce->text();
    parameters->ParamByName(QStringLiteral("parID_Firmy"))->Value = TAktualnaFirma::ID;
}

#include "moc_STMiejsce.cpp"
