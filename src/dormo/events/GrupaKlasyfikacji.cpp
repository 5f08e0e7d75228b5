#include "dormo/events/GrupaKlasyfikacji.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/events/Klasyfikacja.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFGrupaKlasyfikacji::TFGrupaKlasyfikacji(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FGrupaKlasyfikacji"));
    setWindowTitle(QStringLiteral("Kategoria"));
    LabelName->setText(QStringLiteral("Kategoria"));
    SetSizeable(true);
    resize(460, 520);
    auto* layout = new QVBoxLayout(Client);
    auto* fields = new QFormLayout;
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(30);
    fields->addRow(QStringLiteral("Nazwa kategorii"), ENazwa);
    cbAktywna = new QCheckBox(QStringLiteral("Kategoria aktywna"), Client);
    cbAktywna->setObjectName(QStringLiteral("cbAktywna"));
    fields->addRow(QString(), cbAktywna);
    layout->addLayout(fields);
    gbKlasyfikacje = new QGroupBox(QStringLiteral(" Klasyfikacje "), Client);
    gbKlasyfikacje->setObjectName(QStringLiteral("gbKlasyfikacje"));
    auto* groupLayout = new QVBoxLayout(gbKlasyfikacje);
    FrKlasyfikacjeTree = new TFrKlasyfikacjeTree(gbKlasyfikacje);
    groupLayout->addWidget(FrKlasyfikacjeTree, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption, const QKeySequence& key) {
        auto* b = new QPushButton(caption, gbKlasyfikacje);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, b, [b] {
            if (b->isVisible() && b->isEnabled()) b->click();
        });
        return b;
    };
    BInsert = button("BInsert", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert));
    BUpdate = button("BUpdate", QStringLiteral("&Popraw"), QKeySequence(Qt::Key_F2));
    BDel = button("BDel", QStringLiteral("&Usuń"), QKeySequence(Qt::Key_Delete));
    buttons->addStretch();
    groupLayout->addLayout(buttons);
    layout->addWidget(gbKlasyfikacje, 1);
    FrKlasyfikacjeTree->UpdateButton = BUpdate;
    FrKlasyfikacjeTree->DeleteButton = BDel;
    BUpdate->setEnabled(false);
    BDel->setEnabled(false);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertClick(); }); });
    connect(BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BUpdateClick(); }); });
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClick(); }); });
}

void TFGrupaKlasyfikacji::PrepareForm(bool /*prepare*/)
{
    disconnect(ENazwa, &QLineEdit::textChanged, this, &TFGrupaKlasyfikacji::ENazwaChange);
    FrKlasyfikacjeTree->WriteCommand = TargetCommand;
    if (Mode == 1) {
        SetObjectID(DataM->NextMaxID(11) + 1);
        FrKlasyfikacjeTree->IDGrupy = GetObjectID();
        FrKlasyfikacjeTree->NewTree();
        cbAktywna->setChecked(true);
        setWindowTitle(QStringLiteral("Dodawanie nowej kategorii"));
        ENazwa->clear();
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        ENazwa->setText(RowData->FieldByName(QStringLiteral("NAZWA"))->AsString().trimmed());
        cbAktywna->setChecked(RowData->FieldByName(QStringLiteral("AKTYWNA"))->AsInteger() != 0);
        FrKlasyfikacjeTree->IDGrupy = GetObjectID();
        FrKlasyfikacjeTree->ReloadTree();
        setWindowTitle(QStringLiteral("Edycja kategorii"));
    }
    LName->setText(ENazwa->text());
    // Attached only now, so loading the name renames nothing.
    connect(ENazwa, &QLineEdit::textChanged, this, &TFGrupaKlasyfikacji::ENazwaChange);
    ENazwa->setFocus();
}

void TFGrupaKlasyfikacji::ENazwaChange(const QString& text)
{
    LName->setText(text);
    if (QTreeWidgetItem* category = FrKlasyfikacjeTree->ProTree->topLevelItem(0)) category->setText(0, text);
}

void TFGrupaKlasyfikacji::DoShow()
{
    TFFormatkaEdit::DoShow();
    FrKlasyfikacjeTree->Select(FrKlasyfikacjeTree->ProTree->topLevelItem(0));
}

void TFGrupaKlasyfikacji::BInsertClick()
{
    TFKlasyfikacja dialog(this);
    FrKlasyfikacjeTree->AddClassifications(dialog.AskNames());
}

void TFGrupaKlasyfikacji::BUpdateClick()
{
    FrKlasyfikacjeTree->RenameSelected();
}

void TFGrupaKlasyfikacji::BDelClick()
{
    FrKlasyfikacjeTree->DeleteSelected();
}

void TFGrupaKlasyfikacji::BOKClick()
{
    QTreeWidgetItem* category = FrKlasyfikacjeTree->ProTree->topLevelItem(0);
    if (!category || category->childCount() == 0) {
        FrKlasyfikacjeTree->ProTree->setFocus();
        MsgBoxAlert(QStringLiteral("Nie wypełniłeś klasyfikacji dla tej kategorii!"));
        SetModalResult(mrNone);
        return;
    }
    if (ENazwa->text().trimmed().isEmpty()) {
        ENazwa->setFocus();
        MsgBoxAlert(QStringLiteral("Proszę wybrać nazwę kategorii"));
        SetModalResult(mrNone);
    }
}

void TFGrupaKlasyfikacji::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parNAZWA"))->Value = ENazwa->text();
    parameters->ParamByName(QStringLiteral("parAktywna"))->Value = cbAktywna->isChecked() ? 1 : 0;
    parameters->ParamByName(QStringLiteral("parID_FIRMY"))->Value = TAktualnaFirma::ID;
}

#include "moc_GrupaKlasyfikacji.cpp"
