#include "dormo/assets/KRST.h"

#include <QFormLayout>
#include <QLineEdit>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

namespace {

// The classification's names run to a few hundred characters; the edit takes what the column
// holds, so editing a class never cuts its name.
constexpr int kNameLength = 400;

} // namespace

TFKRST::TFKRST(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FKRST"));
    setWindowTitle(QStringLiteral("Klasyfikacja ŚT"));
    LabelName->setText(QStringLiteral("Klasyfikacja"));
    LName->clear();
    auto* layout = new QFormLayout(Client);
    EKod = new QLineEdit(Client);
    EKod->setObjectName(QStringLiteral("EKod"));
    EKod->setMaxLength(4);
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(kNameLength);
    ENazwa->setMinimumWidth(420);
    EStawka = new TPBNumEdit(Client);
    EStawka->setObjectName(QStringLiteral("EStawka"));
    EStawka->SetDecimals(3);
    layout->addRow(QStringLiteral("Kod"), EKod);
    layout->addRow(QStringLiteral("Nazwa"), ENazwa);
    layout->addRow(QStringLiteral("Stawka (%)"), EStawka);
    connect(ENazwa, &QLineEdit::textChanged, this, &TFKRST::ENazwaChange);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFKRST::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Nowa klasyfikacja ŚT"));
        EKod->clear();
        ENazwa->clear();
        EStawka->SetValue(0);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja klasyfikacji ŚT"));
        EKod->setText(RowData->FieldByName(QStringLiteral("Kod"))->AsString().trimmed());
        ENazwa->setText(RowData->FieldByName(QStringLiteral("Nazwa_krst"))->AsString().trimmed());
        EStawka->SetValue(RowData->FieldByName(QStringLiteral("Stawka"))->AsFloat());
    }
    EKod->setFocus();
}

void TFKRST::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFKRST::BOKClick()
{
    if (EStawka->Value() > 100)
        throw EQuenta(EStawka, nullptr, QStringLiteral("Stawka nie może być większa niż 100%"));
    // Checked on every save, a changed symbol too: the row is found by its id, and the unique
    // index refuses a second class of one symbol whoever saves it. A failing look-up raises, so
    // a symbol is never taken as free because the question could not be asked.
    TADOConnection* db = Connection() ? Connection() : DataM->EditConnection;
    const dormo::db::Recordset rows =
        db->Query(QString::fromLatin1(DuplicateSql),
                            {{QStringLiteral("kod"), EKod->text().trimmed()}, {QStringLiteral("id"), GetObjectID()}});
    if (rows && !rows->AtEnd())
        throw EQuenta(EKod, nullptr, QStringLiteral("Wprowadzona klasyfikacja juz istnieje.\nPopraw ją lub wpisz nową."));
}

void TFKRST::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("parid"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parkod"))->Value = EKod->text().trimmed();
    parameters->ParamByName(QStringLiteral("parnazwa_krst"))->Value = ENazwa->text();
    parameters->ParamByName(QStringLiteral("parstawka"))->Value = EStawka->Value();
}

#include "moc_KRST.cpp"
