#include "dormo/vat/SkladanieVATUE.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFSkladanieVATUE::TFSkladanieVATUE(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSkladanieVATUE"));
    LabelName->setText(QStringLiteral("Wpis określający przejście firmy na inny sposób rozliczania podatku VAT"));
    auto* layout = new QVBoxLayout(Client);
    auto* from = new QGroupBox(QStringLiteral("począwszy od "), Client);
    auto* fromLayout = new QHBoxLayout(from);
    cbMiesiac = new QComboBox(from);
    cbMiesiac->setObjectName(QStringLiteral("cbMiesiac"));
    cbMiesiac->addItems({QStringLiteral("stycznia"), QStringLiteral("lutego"), QStringLiteral("marca"),
                         QStringLiteral("kwietnia"), QStringLiteral("maja"), QStringLiteral("czerwca"),
                         QStringLiteral("lipca"), QStringLiteral("sierpnia"), QStringLiteral("września"),
                         QStringLiteral("października"), QStringLiteral("listopada"), QStringLiteral("grudnia")});
    fromLayout->addWidget(cbMiesiac);
    fromLayout->addWidget(new QLabel(QStringLiteral("roku :"), from));
    ERok = new QSpinBox(from);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(2010, 2050);
    ERok->setAlignment(Qt::AlignRight);
    fromLayout->addWidget(ERok);
    fromLayout->addStretch();
    layout->addWidget(from);
    rgRytm = new QGroupBox(QStringLiteral("Rytm skladania informacji podsumowujących VAT-UE"), Client);
    rgRytm->setObjectName(QStringLiteral("rgRytm"));
    auto* rhythm = new QHBoxLayout(rgRytm);
    rbKwartalny = new QRadioButton(QStringLiteral("kwartalny"), rgRytm);
    rbKwartalny->setObjectName(QStringLiteral("rbKwartalny"));
    rbMiesieczny = new QRadioButton(QStringLiteral("miesięczny"), rgRytm);
    rbMiesieczny->setObjectName(QStringLiteral("rbMiesieczny"));
    rhythm->addWidget(rbKwartalny);
    rhythm->addWidget(rbMiesieczny);
    layout->addWidget(rgRytm);
    layout->addStretch();
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

int TFSkladanieVATUE::Rytm() const
{
    return rbMiesieczny->isChecked() ? 1 : 0;
}

void TFSkladanieVATUE::SetRytm(int rytm)
{
    (rytm != 0 ? rbMiesieczny : rbKwartalny)->setChecked(true);
}

QDate TFSkladanieVATUE::Od() const
{
    return QDate(ERok->value(), cbMiesiac->currentIndex() + 1, 1);
}

void TFSkladanieVATUE::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        m_company = BrowserMode;
        setWindowTitle(QStringLiteral("Dodawanie zmiany rytmu skladania informacji podsumowujących"));
        const QDate today = QDate::currentDate();
        ERok->setValue(today.year());
        cbMiesiac->setCurrentIndex(today.month() - 1);
        // The rhythm in force lately is proposed (quarterly for a company without one).
        const QVariant last = Connection()->Scalar(
            QStringLiteral("select KwartalMiesiac from KP_D_VATUE where IDFirmy = :firma order by DataOd desc limit 1"),
            {{QStringLiteral("firma"), m_company}});
        SetRytm(last.isNull() ? 0 : last.toInt());
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        m_company = RowData->FieldByName(QStringLiteral("IDFirmy"))->AsInteger();
        setWindowTitle(QStringLiteral("Aktualizacja rytmu skladania informacji podsumowujących"));
        SetRytm(RowData->FieldByName(QStringLiteral("KwartalMiesiac"))->AsInteger());
        const QDate from = RowData->FieldByName(QStringLiteral("DataOd"))->AsDateTime().Date();
        ERok->setValue(from.year());
        cbMiesiac->setCurrentIndex(from.month() - 1);
    }
    ERok->setFocus();
}

void TFSkladanieVATUE::BOKClick()
{
    if (ERok->value() >= 2017 && Rytm() == 0) {
        MsgBox(QStringLiteral("Począwszy od roku 2017 deklaracje VAT-UE oraz VAT-UEK\nmożna składać wyłącznie w "
                              "okresach miesięcznych"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        SetRytm(1);
        SetModalResult(mrNone);
        return;
    }
    // One entry per company and month: an edit moved onto another entry's month is refused as an
    // add is, rather than failing on the table's key.
    const QDate from = Od();
    const QVariant held = Connection()->Scalar(
        QStringLiteral("select ID from KP_D_VATUE where IDFirmy = :firma and DataOd >= :od and DataOd < :nastepny "
                       "and ID <> :id limit 1"),
        {{QStringLiteral("firma"), m_company},
         {QStringLiteral("od"), from.toString(Qt::ISODate)},
         {QStringLiteral("nastepny"), from.addMonths(1).toString(Qt::ISODate)},
         {QStringLiteral("id"), Mode == 2 ? GetObjectID() : 0}});
    if (!held.isNull()) {
        MsgBoxAlert(QStringLiteral("Istnieje już wpis ustalający typ skladania informacji na ten okres!"));
        SetModalResult(mrNone);
    }
}

void TFSkladanieVATUE::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("idfirmy"))->Value = m_company;
    else
        parameters->ParamByName(QStringLiteral("id"))->Value = GetObjectID();
    // Stored as the other writers of the table store it, so the rhythm's look-ups compare alike.
    parameters->ParamByName(QStringLiteral("dataod"))->Value = Od().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("kwartalMiesiac"))->Value = Rytm();
}

namespace {
QPointer<TFSkladanieVATUE> FSkladanieVATUE;
}

void RegisterVatUeRhythm()
{
    RegisterEditorClass<TFSkladanieVATUE>(QStringLiteral("TFSkladanieVATUE"), FSkladanieVATUE);
}

#include "moc_SkladanieVATUE.cpp"
