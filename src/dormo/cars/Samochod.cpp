#include "dormo/cars/Samochod.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/cars/CarFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DateTime.h"

TFSamochod::TFSamochod(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSamochod"));
    setWindowTitle(QStringLiteral("Samochód"));
    LabelName->setText(QStringLiteral("Samochód"));
    auto* layout = new QVBoxLayout(Client);
    auto* fields = new QFormLayout;
    EMarka = FormLineEdit(Client, "EMarka", 60);
    EMarka->setMinimumWidth(320);
    fields->addRow(QStringLiteral("&Marka"), EMarka);
    ENrRejestracyjny = FormLineEdit(Client, "ENrRejestracyjny", 20);
    fields->addRow(QStringLiteral("&Nr rejestracyjny"), ENrRejestracyjny);
    cbOsobowy = new QCheckBox(QStringLiteral("Samochód &osobowy"), Client);
    cbOsobowy->setObjectName(QStringLiteral("cbOsobowy"));
    fields->addRow(QString(), cbOsobowy);
    cbArchiwum = new QCheckBox(QStringLiteral("Przeniesiony do &archiwum"), Client);
    cbArchiwum->setObjectName(QStringLiteral("cbArchiwum"));
    fields->addRow(QString(), cbArchiwum);
    layout->addLayout(fields);

    gbPrzeznaczenie = new QGroupBox(QStringLiteral(" Przeznaczenie pojazdu "), Client);
    gbPrzeznaczenie->setObjectName(QStringLiteral("gbPrzeznaczenie"));
    auto* uses = new QVBoxLayout(gbPrzeznaczenie);
    dsHistoria = new TWFADODataSet(this);
    dsHistoria->SqlSource =
        QStringLiteral("select H.ID_KP_POJAZD_HISTORIA, H.DATA_OD, P.NAZWA, H.PRZEZNACZENIE, H.ID_SAMOCHODU from "
                       "KP_POJAZD_HISTORIA H join KP_POJAZD_PRZEZNACZENIE P on P.ID = H.PRZEZNACZENIE");
    dsHistoria->SqlMainID = QStringLiteral("ID_KP_POJAZD_HISTORIA");
    dsHistoria->SqlOrder = QStringLiteral("DATA_OD");
    dsHistoria->SqlMainFilter = QStringLiteral("ID_SAMOCHODU = :samochod");
    dbgHistoria = new TWFDBGrid(gbPrzeznaczenie);
    dbgHistoria->setObjectName(QStringLiteral("dbgHistoria"));
    dbgHistoria->IniSection = QStringLiteral("FSamochoddbgHistoria");
    dbgHistoria->SetDataSet(dsHistoria);
    dbgHistoria->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgHistoria->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Od dnia"), 85, dormo::db::ColumnKind::Date);
    dbgHistoria->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Przeznaczenie"), 520);
    uses->addWidget(dbgHistoria, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, gbPrzeznaczenie);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    BHDodaj = button("BHDodaj", QStringLiteral("&Dodaj"));
    BHPopraw = button("BHPopraw", QStringLiteral("&Popraw"));
    BHUsun = button("BHUsun", QStringLiteral("&Usuń"));
    buttons->addStretch();
    uses->addLayout(buttons);
    layout->addWidget(gbPrzeznaczenie, 1);

    const auto handle = [this](QPushButton* b, void (TFSamochod::*slot)()) {
        connect(b, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BHDodaj, &TFSamochod::BHDodajClick);
    handle(BHPopraw, &TFSamochod::BHPoprawClick);
    handle(BHUsun, &TFSamochod::BHUsunClick);
    connect(dbgHistoria, &TWFDBGrid::HaveRows, this, [this] {
        BHPopraw->setEnabled(true);
        BHUsun->setEnabled(true);
    });
    connect(dbgHistoria, &TWFDBGrid::DontHaveRows, this, [this] {
        BHPopraw->setEnabled(false);
        BHUsun->setEnabled(false);
    });
    connect(EMarka, &QLineEdit::textChanged, this, [this] { LName->setText(EMarka->text()); });

    // The row exists before the card opens (made for a new car): both modes update it.
    InsertCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    resize(700, 460);
}

void TFSamochod::PrepareForm(bool /*prepare*/)
{
    dsHistoria->SetConnection(Connection());
    if (Mode == 1) {
        SetObjectID(NewRecordHandOver(CarKinds::Samochod).Id);
        setWindowTitle(QStringLiteral("Dodawanie samochodu"));
        EMarka->clear();
        ENrRejestracyjny->clear();
        cbOsobowy->setChecked(true);
        cbArchiwum->setChecked(false);
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja samochodu"));
        EMarka->setText(RowData->FieldByName(QStringLiteral("MARKA"))->AsString().trimmed());
        ENrRejestracyjny->setText(RowData->FieldByName(QStringLiteral("NR_REJESTRACYJNY"))->AsString().trimmed());
        cbOsobowy->setChecked(RowData->FieldByName(QStringLiteral("OSOBOWY"))->AsInteger() != 0);
        cbArchiwum->setChecked(RowData->FieldByName(QStringLiteral("ARCHIWUM"))->AsInteger() != 0);
    }
    LName->setText(EMarka->text());
    dsHistoria->SetParam(QStringLiteral("samochod"), GetObjectID());
    refreshUses();
    EMarka->setFocus();
}

void TFSamochod::refreshUses()
{
    if (dbgHistoria->Initialized())
        dbgHistoria->RefreshIt();
    else
        dbgHistoria->Init();
    Q_EMIT(dbgHistoria->HasRows() ? dbgHistoria->HaveRows() : dbgHistoria->DontHaveRows());
}

void TFSamochod::BOKClick()
{
    if (EMarka->text().trimmed().isEmpty())
        throw EQuenta(EMarka, nullptr, QStringLiteral("Wpisz markę samochodu."));
    if (ENrRejestracyjny->text().trimmed().isEmpty())
        throw EQuenta(ENrRejestracyjny, nullptr, QStringLiteral("Wpisz numer rejestracyjny samochodu."));
}

void TFSamochod::BHDodajClick()
{
    ListaParametrow.AddParametr(QStringLiteral("IDSamochodu"), GetObjectID());
    if (!DataM->InsertRecord(CarKinds::Historia, dbgHistoria, TargetCommand, false, false).isEmpty())
        MarkTouched();
    refreshUses();
}

void TFSamochod::BHPoprawClick()
{
    if (!dbgHistoria->HasRows())
        return;
    ListaParametrow.AddParametr(QStringLiteral("IDSamochodu"), GetObjectID());
    if (DataM->UpdateRecord(CarKinds::Historia, dbgHistoria, TargetCommand, false, QStringLiteral("0"), false, 0) == 1)
        MarkTouched();
    refreshUses();
}

void TFSamochod::BHUsunClick()
{
    if (!dbgHistoria->HasRows())
        return;
    // A use that starts in a locked month is part of what that month was booked on.
    const QVariant day = Connection()->Scalar(
        QStringLiteral("select DATA_OD from KP_POJAZD_HISTORIA where ID_KP_POJAZD_HISTORIA = :id"),
        {{QStringLiteral("id"), dbgHistoria->CurrentKey()}});
    const QDate date = QDate::fromString(day.toString().left(10), Qt::ISODate);
    if (date.isValid())
        CheckRecordDeleteNotLocked(TAktualnaFirma::ID, TDateTime(date));
    if (DataM->DeleteRecord(CarKinds::Historia, dbgHistoria, TargetCommand, false) > 0)
        MarkTouched();
    refreshUses();
}

void TFSamochod::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1)
        return;
    // A new car closed without saving goes with its uses; inside the list's transaction the
    // rollback does the same, this also where the card was opened without one.
    const QVariantMap id{{QStringLiteral("id"), GetObjectID()}};
    Connection()->Exec(QStringLiteral("delete from KP_POJAZD_HISTORIA where ID_SAMOCHODU = :id"), id);
    Connection()->Exec(QStringLiteral("delete from KP_SAMOCHOD where ID = :id"), id);
}

void TFSamochod::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parMARKA"))->Value = EMarka->text().trimmed();
    parameters->ParamByName(QStringLiteral("parNR_REJESTRACYJNY"))->Value = ENrRejestracyjny->text().trimmed();
    parameters->ParamByName(QStringLiteral("parOSOBOWY"))->Value = cbOsobowy->isChecked() ? 1 : 0;
    parameters->ParamByName(QStringLiteral("parARCHIWUM"))->Value = cbArchiwum->isChecked() ? 1 : 0;
}

#include "moc_Samochod.cpp"
