#include "dormo/finance/ZrodloDW.h"

#include <QFormLayout>
#include <QLineEdit>

#include "database/procedures/Identifiers.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFZrodloDW::TFZrodloDW(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZrodloDW"));
    setWindowTitle(QStringLiteral("Dodawanie nowego źródła"));
    auto* layout = new QFormLayout(Client);
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(30);
    layout->addRow(QStringLiteral("Nazwa"), ENazwa);
    EEkstraOpis = new QLineEdit(Client);
    EEkstraOpis->setObjectName(QStringLiteral("EEkstraOpis"));
    EEkstraOpis->setMaxLength(20);
    layout->addRow(QStringLiteral("Tekst nagłówka"), EEkstraOpis);
    for (QLineEdit* edit : {ENazwa, EEkstraOpis})
        connect(edit, &QLineEdit::textChanged, this, [this] { LName->setText(ENazwa->text()); });
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    resize(420, 160);
}

void TFZrodloDW::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja nazwy źródła"));
        ENazwa->setText(RowData->FieldByName(QStringLiteral("Nazwa"))->AsString());
        EEkstraOpis->setText(RowData->FieldByName(QStringLiteral("EkstraOpis"))->AsString());
        // A shared source keeps its name: documents of every company show it.
        ENazwa->setEnabled(RowData->FieldByName(QStringLiteral("ID_Firmy"))->AsInteger() > 0);
    } else {
        setWindowTitle(QStringLiteral("Dodawanie nowego źródła"));
        ENazwa->clear();
        EEkstraOpis->clear();
        ENazwa->setEnabled(true);
    }
    LName->setText(ENazwa->text());
    (ENazwa->isEnabled() ? ENazwa : EEkstraOpis)->setFocus();
}

void TFZrodloDW::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QLatin1String(name)); };
    if (Mode == 1) {
        // Above every source any company made, shared ones included.
        param("id")->Value = dormo::database::TakeIdentifier(*Connection(), Kind, {{QStringLiteral("KP_ZRODLO_DW"),
                                                                                    QStringLiteral("ID")}}) +
                             1;
        param("id_firmy")->Value = TAktualnaFirma::ID;
    } else {
        param("id")->Value = GetObjectID();
    }
    param("nazwa")->Value = ENazwa->text();
    param("EkstraOpis")->Value = EEkstraOpis->text();
}

#include "moc_ZrodloDW.cpp"
