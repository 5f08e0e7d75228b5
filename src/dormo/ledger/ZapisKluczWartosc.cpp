#include "dormo/ledger/ZapisKluczWartosc.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "dormo/framework/EditFormRunner.h"
#include "platform/quenta/EQuenta.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFZapisKluczWartosc::TFZapisKluczWartosc(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZapisKluczWartosc"));
    setWindowTitle(QStringLiteral("Klucz wartosc"));
    m_entryId = GetParameter(QStringLiteral("IDZapisu")).toInt();

    auto* layout = new QFormLayout(Client);
    KluczEdit = new QLineEdit(Client);
    KluczEdit->setObjectName(QStringLiteral("KluczEdit"));
    KluczEdit->setMaxLength(50);
    WartoscEdit = new QLineEdit(Client);
    WartoscEdit->setObjectName(QStringLiteral("WartoscEdit"));
    WartoscEdit->setMaxLength(256);
    WartoscEdit->setMinimumWidth(400);
    layout->addRow(QStringLiteral("Klucz"), KluczEdit);
    layout->addRow(QStringLiteral("Wartość"), WartoscEdit);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    AddBinding(QStringLiteral("KLUCZ"), 'a', KluczEdit);
    AddBinding(QStringLiteral("WARTOSC"), 'a', WartoscEdit);
}

void TFZapisKluczWartosc::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_KP_ZAPIS_KLUCZ_WARTOSC"))->AsInteger());
        LoadBindings(RowData);
    } else {
        LoadBindings(nullptr);
    }
    KluczEdit->setFocus();
}

void TFZapisKluczWartosc::BOKClick()
{
    try {
        // Blanks are a text: only a field with nothing in it is refused.
        if (KluczEdit->text().isEmpty()) {
            KluczEdit->setFocus();
            throw EQuenta(QStringLiteral("Proszę wpisać nazwę klucza!"));
        }
        if (WartoscEdit->text().isEmpty()) {
            WartoscEdit->setFocus();
            throw EQuenta(QStringLiteral("Proszę wpisać wartość!"));
        }
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFZapisKluczWartosc::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID_KP_ZAPIS_KLUCZ_WARTOSC"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_KP_ZAPIS"))->Value = m_entryId;
    StoreBindings(parameters);
}

namespace {
QPointer<TFZapisKluczWartosc> FZapisKluczWartosc;
}

void RegisterEntryPairs()
{
    RegisterEditorClass<TFZapisKluczWartosc>(QStringLiteral("TFZapisKluczWartosc"), FZapisKluczWartosc);
}

#include "moc_ZapisKluczWartosc.cpp"
