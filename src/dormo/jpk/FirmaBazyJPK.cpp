#include "dormo/jpk/FirmaBazyJPK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/jpk/VelmoJPK.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

QPointer<TFFirmaBazyJPK> FFirmaBazyJPK;

TFFirmaBazyJPK::TFFirmaBazyJPK(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FFirmaBazyJPK"));
    setWindowTitle(QStringLiteral("Baza danych JPK"));
    // The company form names the company it edits before every operation on its list.
    m_companyId = BrowserMode;
    LName->setText(QStringLiteral("Wpis określający bazę danych JPK"));

    auto* form = new QFormLayout(Client);
    cbNazwaBazy = new QComboBox(Client);
    cbNazwaBazy->setObjectName(QStringLiteral("cbNazwaBazy"));
    cbNazwaBazy->setEditable(false);
    cbNazwaBazy->setMinimumWidth(260);
    form->addRow(QStringLiteral("Nazwa bazy danych"), cbNazwaBazy);
    chbDomyslna = new QCheckBox(QStringLiteral("Baza danych jest domyślna dla firmy"), Client);
    chbDomyslna->setObjectName(QStringLiteral("chbDomyslna"));
    form->addRow(chbDomyslna);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
}

void TFFirmaBazyJPK::PrepareForm(bool /*prepare*/)
{
    cbNazwaBazy->clear();
    cbNazwaBazy->addItems(TVelmoJPK::GetDBaseJPKList());
    const bool hasRow = RowData && RowData->Active() && !RowData->Eof();
    const QString stored = hasRow ? RowData->FieldByName(QStringLiteral("NAZWA_BAZY"))->AsString().trimmed() : QString();
    // An entry whose database this workstation no longer knows still shows its name.
    if (!stored.isEmpty() && cbNazwaBazy->findText(stored) < 0)
        cbNazwaBazy->addItem(stored);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie bazy danych JPK"));
        cbNazwaBazy->setCurrentIndex(cbNazwaBazy->count() > 0 ? 0 : -1);
        chbDomyslna->setChecked(true);
        if (!hasRow)
            return;
    }
    chbDomyslna->setChecked(RowData->FieldByName(QStringLiteral("DOMYSLNA"))->AsInteger() != 0);
    cbNazwaBazy->setCurrentIndex(cbNazwaBazy->findText(stored));
    if (Mode == 2) {
        setWindowTitle(QStringLiteral("Aktualizacja bazy danych JPK"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_FIRMA_BAZY_JPK"))->AsInteger());
    }
}

void TFFirmaBazyJPK::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1) {
        parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = m_companyId;
        parameters->ParamByName(QStringLiteral("PRGKOD"))->Value = TVelmoJPK::KodProgramu;
    } else {
        parameters->ParamByName(QStringLiteral("ID_FIRMA_BAZY_JPK"))->Value = GetObjectID();
    }
    parameters->ParamByName(QStringLiteral("NAZWA_BAZY"))->Value = cbNazwaBazy->currentText();
    parameters->ParamByName(QStringLiteral("DOMYSLNA"))->Value = chbDomyslna->isChecked() ? 1 : 0;
}

void RegisterFirmaBazyJPK()
{
    RegisterEditorClass<TFFirmaBazyJPK>(QStringLiteral("TFFirmaBazyJPK"), FFirmaBazyJPK);
}

#include "moc_FirmaBazyJPK.cpp"
