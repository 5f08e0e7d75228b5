#include "dormo/integrations/FXSprawaNotatka.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

const char* const TFFXSprawaNotatka::InsertSql =
    "insert into FX_SprawaNotatka (Id_FX_Sprawa, Tytul, Tresc) values (:Id_FX_Sprawa, :Tytul, :Tresc) returning Id";
const char* const TFFXSprawaNotatka::UpdateSql = "update FX_SprawaNotatka set Tytul = :Tytul, Tresc = :Tresc where Id = :Id";

TFFXSprawaNotatka::TFFXSprawaNotatka(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FFXSprawaNotatka"));
    LabelName->setText(QStringLiteral("Notatka"));
    LName->clear();
    auto* form = new QFormLayout(Client);
    ETytul = FormLineEdit(Client, "ETytul", 500);
    ETresc = new QPlainTextEdit(Client);
    ETresc->setObjectName(QStringLiteral("ETresc"));
    ETresc->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Tytuł"), ETytul);
    form->addRow(QStringLiteral("Treść"), ETresc);
    resize(600, 400);
    connect(ETytul, &QLineEdit::textChanged, this, [this] { ETytulChange(); });
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFFXSprawaNotatka::PrepareForm(bool)
{
    SprawaId = GetParameter(QStringLiteral("SprawaId")).toInt();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie notatki"));
        ETytul->clear();
        ETresc->clear();
    } else if (RowData) {
        setWindowTitle(QStringLiteral("Edycja notatki"));
        SetObjectID(RowData->FieldByName(QStringLiteral("Id"))->AsInteger());
        // As stored: a blank is content.
        ETytul->setText(RowData->FieldByName(QStringLiteral("Tytul"))->AsString());
        ETresc->setPlainText(RowData->FieldByName(QStringLiteral("Tresc"))->AsString());
    }
    ETytulChange();
    ETytul->setFocus();
}

void TFFXSprawaNotatka::ETytulChange()
{
    LName->setText(ETytul->text());
}

void TFFXSprawaNotatka::BOKClick()
{
    // Blanks are content: only a field without any character is empty.
    if (ETytul->text().isEmpty()) {
        SetModalResult(mrNone);
        throw EQuenta(ETytul, nullptr, QStringLiteral("Podaj tytuł"));
    }
    if (ETresc->toPlainText().isEmpty()) {
        SetModalResult(mrNone);
        throw EQuenta(ETresc, nullptr, QStringLiteral("Podaj treść"));
    }
}

void TFFXSprawaNotatka::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("Id"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("Id_FX_Sprawa"))->Value = SprawaId;
    parameters->ParamByName(QStringLiteral("Tytul"))->Value = ETytul->text();
    parameters->ParamByName(QStringLiteral("Tresc"))->Value = ETresc->toPlainText();
}

#include "moc_FXSprawaNotatka.cpp"
