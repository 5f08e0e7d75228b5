#include "dormo/stocktaking/JednostkaMiary.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFJednostkaMiary::TFJednostkaMiary(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FJednostkaMiary"));
    setWindowTitle(QStringLiteral("Dodawanie nowej jednostki miary"));
    auto* layout = new QFormLayout(Client);
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(NameLength);
    layout->addRow(QStringLiteral("Nazwa"), ENazwa);
    connect(ENazwa, &QLineEdit::textChanged, this, [this](const QString& text) { LName->setText(text); });
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFJednostkaMiary::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja jednostki miary"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        ENazwa->setText(RowData->Fields(1)->AsString().trimmed());
    } else {
        setWindowTitle(QStringLiteral("Dodawanie nowej jednostki miary"));
        ENazwa->clear();
    }
    LName->setText(ENazwa->text());
    ENazwa->setFocus();
}

void TFJednostkaMiary::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parNazwa"))->Value = ENazwa->text();
}

#include "moc_JednostkaMiary.cpp"
