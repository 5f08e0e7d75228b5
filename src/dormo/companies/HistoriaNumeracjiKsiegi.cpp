#include "dormo/companies/HistoriaNumeracjiKsiegi.h"

#include <QButtonGroup>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "dormo/companies/CompanyFormRules.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/base/MsgBox.h"
#include "platform/quenta/EQuenta.h"

TFHistoriaNumeracjiKsiegi::TFHistoriaNumeracjiKsiegi(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FHistoriaNumeracjiKsiegi"));
    setWindowTitle(QStringLiteral("Rodzaj ewidencji"));
    m_companyId = GetParameter(QStringLiteral("IDFirmy")).toInt();

    auto* form = new QFormLayout(Client);
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(2000, NajwyzszyRokHistorii());
    form->addRow(QStringLiteral("Od roku"), ERok);
    auto* group = new QGroupBox(QStringLiteral("Numeracja zapisów ewidencji księgowej"), Client);
    group->setObjectName(QStringLiteral("gbSposobNumeracji"));
    auto* row = new QHBoxLayout(group);
    rbMiesieczna = new QRadioButton(QStringLiteral("Miesięczna"), group);
    rbMiesieczna->setObjectName(QStringLiteral("rbMiesieczna"));
    rbRoczna = new QRadioButton(QStringLiteral("Roczna"), group);
    rbRoczna->setObjectName(QStringLiteral("rbRoczna"));
    row->addWidget(rbMiesieczna);
    row->addWidget(rbRoczna);
    rgSposobNumeracji = new QButtonGroup(this);
    rgSposobNumeracji->setObjectName(QStringLiteral("rgSposobNumeracji"));
    rgSposobNumeracji->addButton(rbMiesieczna, 0);
    rgSposobNumeracji->addButton(rbRoczna, 1);
    form->addRow(group);
    ENumerStartowy = new QSpinBox(Client);
    ENumerStartowy->setObjectName(QStringLiteral("ENumerStartowy"));
    ENumerStartowy->setRange(1, 1000000);
    ENumerStartowy->setValue(1);
    ENumerStartowy->setToolTip(QStringLiteral("Użyteczne tylko w przypadku przejścia na obsługę przez ten program"));
    LNumerStartowy = new QLabel(QStringLiteral("Numer startowy KPiR"), Client);
    LNumerStartowy->setObjectName(QStringLiteral("LNumerStartowy"));
    form->addRow(LNumerStartowy, ENumerStartowy);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();

    connect(rgSposobNumeracji, &QButtonGroup::idClicked, this,
            [this] { RunHandler([this] { rgSposobNumeracjiClick(); }); });
    connect(ERok, &QSpinBox::valueChanged, this,
            [this](int year) { LName->setText(QStringLiteral("Rok ") + QString::number(year)); });
}

void TFHistoriaNumeracjiKsiegi::rgSposobNumeracjiClick()
{
    const bool yearly = rbRoczna->isChecked();
    ENumerStartowy->setEnabled(yearly);
    LNumerStartowy->setEnabled(yearly);
    if (!yearly)
        ENumerStartowy->setValue(1);
}

void TFHistoriaNumeracjiKsiegi::PrepareForm(bool /*prepare*/)
{
    int start = 1;
    if (Mode == 1) {
        ERok->setValue(MiesiacAktualny.Rok != 0 ? int(MiesiacAktualny.Rok)
                                                : GetParameter(QStringLiteral("RokAktualny")).toInt());
        rbRoczna->setChecked(true);
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        ERok->setValue(RowData->FieldByName(QStringLiteral("ROK"))->AsInteger());
        start = RowData->FieldByName(QStringLiteral("NUMER_STARTOWY"))->AsInteger();
        (RowData->FieldByName(QStringLiteral("TRYB_NUMERACJI"))->AsInteger() == 1 ? rbMiesieczna : rbRoczna)
            ->setChecked(true);
    }
    // A stored 0 shows the company's start number of the current accounting year.
    if (start == 0)
        start = Dormos::NumerStartowy(*Connection(), m_companyId, MiesiacAktualny.Rok);
    ENumerStartowy->setValue(start);
    rgSposobNumeracjiClick();
    LName->setText(QStringLiteral("Rok ") + QString::number(ERok->value()));
}

void TFHistoriaNumeracjiKsiegi::BOKClick()
{
    try {
        // A year has one row: also an edit may not move a row onto a year already defined.
        const QVariant taken = Connection()->Scalar(
            QStringLiteral("select 1 from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :firma and Rok = :rok and "
                           "coalesce(IDRejestruVAT, 0) = 0 and ID <> :id"),
            {{QStringLiteral("firma"), m_companyId},
             {QStringLiteral("rok"), ERok->value()},
             {QStringLiteral("id"), Mode == 1 ? -1 : GetObjectID()}});
        if (!taken.isNull())
            throw EQuenta(QStringLiteral("Rodzaj numeracji w tym roku został już określony"));
        // Entries already numbered in the year or later keep their numbers until a renumbering.
        const QVariant entered = Connection()->Scalar(
            QStringLiteral("select 1 from KP_ZAPIS where ID_FIRMY = :firma and DATA_ZAPISU >= :od limit 1"),
            {{QStringLiteral("firma"), m_companyId},
             {QStringLiteral("od"), QDate(ERok->value(), 1, 1).toString(Qt::ISODate)}});
        if (!entered.isNull() &&
            MsgBox(QStringLiteral("W roku ") + QString::number(ERok->value()) +
                       QStringLiteral(" (lub później) zostały już wprowadzone zapisy do ewidencji.\nEwentualna zmiana "
                                      "sposobu numeracji dokumentów wymaga późniejszego uruchomienia operacji "
                                      "renumeracji.\nCzy chcesz kontynuować?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            SetModalResult(mrNone);
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFHistoriaNumeracjiKsiegi::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ParId"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parIDFirmy"))->Value = m_companyId;
    parameters->ParamByName(QStringLiteral("parRok"))->Value = ERok->value();
    const bool monthly = rbMiesieczna->isChecked();
    parameters->ParamByName(QStringLiteral("parTRYB_NUMERACJI"))->Value = monthly ? 1 : 2;
    parameters->ParamByName(QStringLiteral("parNUMER_STARTOWY"))->Value = monthly ? 1 : ENumerStartowy->value();
}

#include "moc_HistoriaNumeracjiKsiegi.cpp"
