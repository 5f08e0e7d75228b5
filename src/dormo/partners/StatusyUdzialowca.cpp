#include "dormo/partners/StatusyUdzialowca.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/partners/DzieckoOkresy.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

// ---- research and development centre -----------------------------------------------------------

const QString TFCentrumBadawczoRozwojowe::KoniecPrzedPoczatkiem =
    QStringLiteral("Pole 'Do dnia' powinno zawierać datę większą od daty w polu 'Od dnia'!");

TFCentrumBadawczoRozwojowe::TFCentrumBadawczoRozwojowe(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FCentrumBadawczoRozwojowe"));
    setWindowTitle(QStringLiteral("Wpis opisujący okres posiadania statusu CBR"));
    LName->setText(windowTitle());
    // The card puts its partner here before it opens the form.
    m_owner = BrowserMode;
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral("insert into KP_CENTRUM_BADAWCZO_ROZWOJOWE (ID_UDZIALOWCA,DATA_OD,DATA_DO)\n"
                                                 "values (:ID_UDZIALOWCA,:DATA_OD,:DATA_DO)\nreturning ID"));
    UpdateCommand->SetCommandText(QStringLiteral("update KP_CENTRUM_BADAWCZO_ROZWOJOWE\nset DATA_OD = :DATA_OD,\n"
                                                 "DATA_DO = :DATA_DO\nwhere ID = :ID"));
    auto* form = new QFormLayout(Client);
    dtDataOd = PeriodDateEdit(Client, "dtDataOd");
    cbDataDo = new QCheckBox(Client);
    cbDataDo->setObjectName(QStringLiteral("cbDataDo"));
    dtDataDo = PeriodDateEdit(Client, "dtDataDo");
    auto* end = new QHBoxLayout;
    end->addWidget(cbDataDo);
    end->addWidget(dtDataDo, 1);
    form->addRow(QStringLiteral("Od dnia"), dtDataOd);
    form->addRow(QStringLiteral("Do dnia"), end);
    AddBinding(QStringLiteral("DATA_OD"), 'd', dtDataOd);
    AddBinding(QStringLiteral("DATA_DO"), 'd', dtDataDo, cbDataDo);
    connect(cbDataDo, &QCheckBox::clicked, this, [this] { cbDataDoClick(); });
}

void TFCentrumBadawczoRozwojowe::cbDataDoClick()
{
    dtDataDo->setVisible(cbDataDo->isChecked());
    if (m_loading || !cbDataDo->isChecked())
        return;
    if (m_endEmpty)
        dtDataDo->setDate(QDate::currentDate());
    m_endEmpty = false;
}

void TFCentrumBadawczoRozwojowe::PrepareForm(bool /*prepare*/)
{
    QScopedValueRollback loading(m_loading, true);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie statusu Centrum Badawczo-Rozwojowego"));
        LoadBindings(nullptr);
        dtDataOd->setDate(QDate::currentDate());
    } else {
        setWindowTitle(QStringLiteral("Aktualizacja statusu Centrum Badawczo-Rozwojowego"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        LoadBindings(RowData);
    }
    m_endEmpty = !cbDataDo->isChecked();
    dtDataDo->setVisible(cbDataDo->isChecked());
    dtDataOd->setFocus();
}

void TFCentrumBadawczoRozwojowe::BOKClick()
{
    if (cbDataDo->isChecked() && dtDataOd->date() > dtDataDo->date()) {
        dtDataDo->setFocus();
        SetModalResult(mrNone);
        EQuenta(KoniecPrzedPoczatkiem).Show();
    }
}

void TFCentrumBadawczoRozwojowe::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = m_owner;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    StoreBindings(parameters);
}

// ---- art. 26i ----------------------------------------------------------------------------------

const QDate TFStatus_26I::PierwszyDzien(2020, 1, 1);
const QString TFStatus_26I::ZaWczesnie = QStringLiteral("Data nie może być wcześniejsza niż 1 stycznia 2020");
const QString TFStatus_26I::DataIstnieje = QStringLiteral("Wpis z taką datą już istnieje");
const QString TFStatus_26I::WpisBazowy =
    QStringLiteral("Wpis z 1 stycznia 2020 można wyłącznie edytować. Jego kasowanie jest niedozwolone.");

TFStatus_26I::TFStatus_26I(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FStatus_26I"));
    setWindowTitle(QStringLiteral("Stosowanie art 26i ustawy o PDOF"));
    LName->setText(windowTitle());
    m_owner = BrowserMode;
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral("insert into KP_26I_STATUS\n(ID_UDZIALOWCA,DataOd, Sprzedaz26i, Zakup26i)\n"
                                                 "values (:ID_UDZIALOWCA, :DataOd, :Sprzedaz26i, :Zakup26i)\nreturning ID"));
    UpdateCommand->SetCommandText(QStringLiteral("update KP_26I_STATUS\nset DataOd = :DataOd,\nSprzedaz26i = :Sprzedaz26i,\n"
                                                 "Zakup26i = :Zakup26i\nwhere ID = :ID"));
    auto* form = new QFormLayout(Client);
    dtDataOd = PeriodDateEdit(Client, "dtDataOd");
    cbZakup = new QCheckBox(QStringLiteral("Zakup"), Client);
    cbZakup->setObjectName(QStringLiteral("cbZakup"));
    cbSprzedaz = new QCheckBox(QStringLiteral("Sprzedaż"), Client);
    cbSprzedaz->setObjectName(QStringLiteral("cbSprzedaz"));
    form->addRow(QStringLiteral("Od dnia"), dtDataOd);
    form->addRow(QString(), cbZakup);
    form->addRow(QString(), cbSprzedaz);
    AddBinding(QStringLiteral("DataOd"), 'd', dtDataOd);
    AddBinding(QStringLiteral("Sprzedaz26i"), 'p', cbSprzedaz);
    AddBinding(QStringLiteral("Zakup26i"), 'p', cbZakup);
}

void TFStatus_26I::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie okresu stosowania/wyłączenia art 26i"));
        LoadBindings(nullptr);
        dtDataOd->setDate(QDate::currentDate());
        cbSprzedaz->setChecked(true);
        cbZakup->setChecked(false);
    } else {
        setWindowTitle(QStringLiteral("Aktualizacja okresu stosowania/wyłączenia art 26i"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        LoadBindings(RowData);
    }
    dtDataOd->setFocus();
}

void TFStatus_26I::BOKClick()
{
    QString refusal;
    if (dtDataOd->date() < PierwszyDzien) {
        refusal = ZaWczesnie;
    } else if (Mode == 1) {
        // Read on the card's connection, so rows typed on the open card count; a failing read
        // raises and stops the save.
        const QVariant found = Connection()->Scalar(
            QStringLiteral("select 1 from KP_26I_STATUS where ID_UDZIALOWCA = :udzialowiec and DataOd = :dzien"),
            {{QStringLiteral("udzialowiec"), m_owner}, {QStringLiteral("dzien"), dtDataOd->date()}});
        if (found.isValid() && !found.isNull())
            refusal = DataIstnieje;
    }
    if (refusal.isEmpty())
        return;
    dtDataOd->setFocus();
    SetModalResult(mrNone);
    EQuenta(refusal).Show();
}

void TFStatus_26I::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = m_owner;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    StoreBindings(parameters);
}

// ---- registration ------------------------------------------------------------------------------

namespace {
QPointer<TFCentrumBadawczoRozwojowe> FCentrumBadawczoRozwojowe;
QPointer<TFStatus_26I> FStatus_26I;
} // namespace

void RegisterPartnerStatusForms()
{
    RegisterEditorClass<TFCentrumBadawczoRozwojowe>(QStringLiteral("TFCentrumBadawczoRozwojowe"),
                                                    FCentrumBadawczoRozwojowe);
    RegisterEditorClass<TFStatus_26I>(QStringLiteral("TFStatus_26I"), FStatus_26I);
}

#include "moc_StatusyUdzialowca.cpp"
