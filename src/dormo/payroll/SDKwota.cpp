#include "dormo/payroll/SDKwota.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

#include "dormo/framework/EditFormRunner.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"

namespace {
QPointer<TFSDKwota> FSDKwota;
}

TFSDKwota::TFSDKwota(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSDKwota"));
    UpdateCommand->SetCommandText(QStringLiteral("update KP_SD_PLP set KWOTA_01 = :Kwota where ID = :ID"));
    auto* form = new QFormLayout(Client);
    lbNazwa = new QLabel(Client);
    lbNazwa->setObjectName(QStringLiteral("lbNazwa"));
    form->addRow(QStringLiteral("Nazwa składnika"), lbNazwa);
    eKwota = new TPBNumEdit(Client);
    eKwota->setObjectName(QStringLiteral("eKwota"));
    eKwota->SetDecimals(2);
    form->addRow(QStringLiteral("Kwota"), eKwota);
}

void TFSDKwota::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja kwoty składnika dodatkowego listy płac"));
        eKwota->SetValue(RowData->FieldByName(QStringLiteral("Kwota_01"))->AsFloat());
        lbNazwa->setText(RowData->FieldByName(QStringLiteral("Nazwa"))->AsString().trimmed());
    } else {
        setWindowTitle(QStringLiteral("Kwota składnika dodatkowego listy płac"));
        eKwota->SetValue(0.0);
        lbNazwa->clear();
    }
    eKwota->setFocus();
}

void TFSDKwota::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("Kwota"))->Value = eKwota->Value();
}

void RegisterSDKwotaForm()
{
    RegisterEditorClass<TFSDKwota>(QStringLiteral("TFSDKwota"), FSDKwota);
}

#include "moc_SDKwota.cpp"
