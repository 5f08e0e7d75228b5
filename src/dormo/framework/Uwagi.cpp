#include "dormo/framework/Uwagi.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "dormo/core/Data.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

TFUwagi::TFUwagi(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FUwagi"));
    setWindowTitle(QStringLiteral("Uwaga"));
    LabelName->setText(QStringLiteral("Uwaga"));
    auto* layout = new QFormLayout(Client);
    EAkronim = new QLineEdit(Client);
    EAkronim->setObjectName(QStringLiteral("EAkronim"));
    EAkronim->setMaxLength(20);
    ETekst = new QLineEdit(Client);
    ETekst->setObjectName(QStringLiteral("ETekst"));
    ETekst->setMaxLength(100);
    ETekst->setMinimumWidth(320);
    layout->addRow(QStringLiteral("Akronim"), EAkronim);
    layout->addRow(QStringLiteral("Tekst"), ETekst);
    connect(EAkronim, &QLineEdit::textChanged, this, &TFUwagi::EAkronimChange);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    AddBinding(QStringLiteral("Akronim"), 'a', EAkronim);
    AddBinding(QStringLiteral("Tekst"), 'a', ETekst);
}

void TFUwagi::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie Uwagi"));
        EAkronim->clear();
        ETekst->clear();
        AcronymAtOpen.clear();
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja Uwagi"));
        EAkronim->setText(RowData->FieldByName(QStringLiteral("Akronim"))->AsString().trimmed());
        ETekst->setText(RowData->FieldByName(QStringLiteral("Tekst"))->AsString().trimmed());
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        AcronymAtOpen = EAkronim->text();
        LoadBindings(RowData);
    }
    EAkronim->setFocus();
}

void TFUwagi::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("Akronim"))->Value = EAkronim->text();
    parameters->ParamByName(QStringLiteral("Tekst"))->Value = ETekst->text();
    StoreBindings(parameters);
}

void TFUwagi::EAkronimChange() { LName->setText(EAkronim->text()); }

void TFUwagi::BOKClick()
{
    const QString acronym = EAkronim->text();
    const QString text = ETekst->text();
    if (acronym.isEmpty())
        throw EQuenta(QStringLiteral("Podaj akronim uwagi"));
    if (acronym.startsWith(u'*'))
        throw EQuenta(QStringLiteral("Akronim uwagi nie może zaczynać się od znaku '*'"));
    // An empty text is accepted: only a text that begins with an asterisk is refused.
    if (text.startsWith(u'*'))
        throw EQuenta(QStringLiteral("Tekst uwagi nie może zaczynać się od znaku '*'"));
    if (acronym != AcronymAtOpen) {
        TADOConnection* connection = Connection() ? Connection() : DataM ? DataM->EditConnection : nullptr;
        bool taken = false;
        if (connection) {
            // A failing look-up fails the save (its error is shown, the form stays open): it
            // must not pass for a free acronym. The unique index guards what two users save at
            // once.
            const dormo::db::Recordset rows =
                connection->Query(QString::fromLatin1(DuplicateSql), {{QStringLiteral("Akronim"), acronym}});
            taken = rows && !rows->AtEnd();
        }
        if (taken)
            throw EQuenta(QStringLiteral("Uwaga o takim akronimie została już wpisana"));
    }
}

#include "moc_Uwagi.cpp"
