#include "dormo/assets/StawkaAmortyzacyjna.h"

#include <QDateEdit>
#include <QFormLayout>

#include "dormo/assets/AssetFunctions.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/ListaParametrow.h"

TFStawkaAmortyzacyjna::TFStawkaAmortyzacyjna(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FStawkaAmortyzacyjna"));
    setWindowTitle(QStringLiteral("Stawka amortyzacyjna"));
    LabelName->setText(QStringLiteral("Stawka amortyzacyjna"));
    LName->hide();
    auto* form = new QFormLayout(Client);
    EOdDnia = new QDateEdit(Client);
    EOdDnia->setObjectName(QStringLiteral("EOdDnia"));
    EOdDnia->setCalendarPopup(true);
    EOdDnia->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Od dnia"), EOdDnia);
    EStawka = new TPBNumEdit(Client);
    EStawka->setObjectName(QStringLiteral("EStawka"));
    EStawka->SetDecimals(3);
    form->addRow(QStringLiteral("Stawka"), EStawka);
    EMnoznik = new TPBNumEdit(Client);
    EMnoznik->setObjectName(QStringLiteral("EMnoznik"));
    EMnoznik->SetDecimals(3);
    form->addRow(QStringLiteral("Mnożnik"), EMnoznik);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFStawkaAmortyzacyjna::PrepareForm(bool /*prepare*/)
{
    const QVariant handed = ListaParametrow.GetParametr(QStringLiteral("IdSrodkaStawek"), FormKey);
    m_asset = handed.isValid() ? handed.toInt() : IdSrodkaStawek;
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Dodanie stawki"));
        EOdDnia->setDate(QDate::currentDate());
        EStawka->SetValue(0.0);
        EMnoznik->SetValue(1.0);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja stawki"));
        EOdDnia->setDate(QDate::fromString(RowData->FieldByName(QStringLiteral("Od_Dnia"))->AsString().left(10), Qt::ISODate));
        EStawka->SetValue(RowData->FieldByName(QStringLiteral("Stawka"))->AsFloat());
        EMnoznik->SetValue(RowData->FieldByName(QStringLiteral("Mnoznik"))->AsFloat());
    }
    EOdDnia->setFocus();
}

void TFStawkaAmortyzacyjna::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parIDSrodka"))->Value = m_asset;
    parameters->ParamByName(QStringLiteral("parOdDnia"))->Value = EOdDnia->date().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("parStawka"))->Value = EStawka->Value();
    parameters->ParamByName(QStringLiteral("parMnoznik"))->Value = EMnoznik->Value();
}

#include "moc_StawkaAmortyzacyjna.cpp"
