#include "dormo/addresses/Kraj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "dormo/addresses/WyborKodu.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

TFKraj::TFKraj(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FKraj"));
    setWindowTitle(QStringLiteral("Kraj"));
    LabelName->setText(QStringLiteral("Symbol kraju"));
    LName->clear();
    auto* grid = new QGridLayout(Client);
    ESym = new QLineEdit(Client);
    ESym->setObjectName(QStringLiteral("ESym"));
    ESym->setMaxLength(3);
    BKraj = new QToolButton(Client);
    BKraj->setObjectName(QStringLiteral("BKraj"));
    BKraj->setText(QStringLiteral("…"));
    BKraj->setToolTip(QStringLiteral("Lista krajów wra z kodami według rozporządzenia Ministra Finansów"));
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(50);
    EKrajUE = new QCheckBox(QStringLiteral("Kraj UE"), Client);
    EKrajUE->setObjectName(QStringLiteral("EKrajUE"));
    lbUwaga = new QLabel(Client);
    lbUwaga->setObjectName(QStringLiteral("lbUwaga"));
    lbUwaga->setWordWrap(true);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Symbol kraju"), Client), row, 0);
    grid->addWidget(ESym, row, 1);
    grid->addWidget(BKraj, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa kraju"), Client), row, 0);
    grid->addWidget(ENazwa, row++, 1, 1, 2);
    grid->addWidget(EKrajUE, row++, 1, 1, 2);
    grid->addWidget(lbUwaga, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    connect(ESym, &QLineEdit::textChanged, this, &TFKraj::ESymChange);
    connect(BKraj, &QToolButton::clicked, this, [this] { RunHandler([this] { BKrajClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
}

void TFKraj::PrepareForm(bool /*prepare*/)
{
    SetObjectID(-1);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie kraju"));
        ENazwa->clear();
        ESym->clear();
        EKrajUE->setChecked(false);
        StarySymbol.clear();
        StaraNazwa.clear();
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja kraju"));
        ESym->setText(RowData->FieldByName(QStringLiteral("Sym_kraju"))->AsString().trimmed());
        ENazwa->setText(RowData->FieldByName(QStringLiteral("Nazwa"))->AsString().trimmed());
        EKrajUE->setChecked(RowData->FieldByName(QStringLiteral("KrajUE"))->AsInteger() != 0);
        TextKey = ESym->text();
        StarySymbol = ESym->text();
        StaraNazwa = ENazwa->text();
    }
    lbUwaga->setText(QStringLiteral(
        "Uwaga\nPoprawne brzmienie nazw krajów wraz z ich kodami akceptowanymi przez systemy elektroniczne "
        "Ministerstwa Finansów  zaleca się wybierać z listy wywoływanej przyciskiem z prawej strony pola z "
        "symbolem kraju"));
    ESym->setFocus();
}

void TFKraj::ESymChange()
{
    LName->setText(ESym->text().trimmed());
}

void TFKraj::BKrajClick()
{
    TFWyborKodu picker(this);
    picker.ListKind = TFWyborKodu::Countries;
    if (picker.ShowModal() != mrOk) return;
    ENazwa->setText(picker.SelectedText.trimmed());
    ESym->setText(picker.SelectedCode.trimmed());
    EKrajUE->setChecked(picker.SelectedIsEU);
}

void TFKraj::BOKClick()
{
    ESym->setText(ESym->text().trimmed());
    ENazwa->setText(ENazwa->text().trimmed());
    const QString symbol = ESym->text();
    if (symbol.isEmpty()) throw EQuenta(ESym, nullptr, QStringLiteral("Podaj symbol kraju"));
    // The symbol is bound: whatever was typed is only ever compared.
    TADOConnection* connection = Connection();
    if (symbol != StarySymbol) {
        const auto rows = connection->Query(QStringLiteral("select sym_kraju from kraje where sym_kraju = :symbol"),
                                            {{QStringLiteral("symbol"), symbol}});
        if (rows && !rows->AtEnd())
            throw EQuenta(ESym, nullptr, QStringLiteral("Kraj o takim symbolu został już wpisany"));
    }
    if (Mode == 2) {
        const auto rows = connection->Query(QStringLiteral("select nazwa from kraje where sym_kraju = :symbol"),
                                            {{QStringLiteral("symbol"), StarySymbol}});
        if (!rows || rows->AtEnd())
            throw EQuenta(ESym, nullptr, QStringLiteral("Ten kraj został usunięty lub zmieniono jego symbol!"));
        const QString stored = rows->Value(0).toString();
        if (stored != StaraNazwa &&
            MsgBoxYesNo(QStringLiteral("Dane kraju zostały zmienione!\nCzy chcesz załadować nowe dane?"))) {
            ENazwa->setText(stored);
            StaraNazwa = stored;
            // The user sees the stored name and confirms again.
            throw EAbort(QString());
        }
    }
    TextKey = symbol;
}

void TFKraj::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("parOldSymKraju"))->Value = StarySymbol;
    parameters->ParamByName(QStringLiteral("parSymKraju"))->Value = ESym->text();
    parameters->ParamByName(QStringLiteral("parNazwa"))->Value = ENazwa->text();
    parameters->ParamByName(QStringLiteral("parKrajUE"))->Value = EKrajUE->isChecked() ? 1 : 0;
}

namespace {
QPointer<TFKraj> KrajEditor;
}

void RegisterCountryForm()
{
    RegisterEditorClass<TFKraj>(QStringLiteral("TFKraj"), KrajEditor);
}

#include "moc_Kraj.cpp"
