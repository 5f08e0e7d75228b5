#include "dormo/payroll/RodzajRozliczeniaZUS.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/MonthYearCombo.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFRodzajRozliczeniaZUS::TFRodzajRozliczeniaZUS(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRodzajRozliczeniaZUS"));
    m_company = GetParameter(QStringLiteral("IDFirmy")).toInt();
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral("insert into KP_RCA_HISTORIA (IDFirmy, DataOd, Powyzej20Prac)\n"
                                                 "values (:IDFirmy, :DataOd, :Powyzej20Prac)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_RCA_HISTORIA\nset\nDataOd = :DataOd,\nPowyzej20Prac = :Powyzej20Prac\nwhere ID = :ID"));

    auto* v = new QVBoxLayout(Client);
    auto* year = new QHBoxLayout;
    year->addWidget(new QLabel(QStringLiteral("Od roku"), Client));
    dtMiesiacRok = new TfrMonthYearCombo(Client);
    dtMiesiacRok->setObjectName(QStringLiteral("dtMiesiacRok"));
    // Only the year is chosen: the row always starts on 1 January.
    dtMiesiacRok->cbOkreslony->setChecked(true);
    dtMiesiacRok->cbOkreslonyClick();
    dtMiesiacRok->cbOkreslony->hide();
    dtMiesiacRok->cbMiesiace->hide();
    year->addWidget(dtMiesiacRok);
    year->addStretch();
    v->addLayout(year);
    rgLiczbaPracownikow = new QGroupBox(QStringLiteral("Liczba pracowników"), Client);
    rgLiczbaPracownikow->setObjectName(QStringLiteral("rgLiczbaPracownikow"));
    auto* columns = new QHBoxLayout(rgLiczbaPracownikow);
    rbDo20 = new QRadioButton(QStringLiteral("do 20"), rgLiczbaPracownikow);
    rbPowyzej20 = new QRadioButton(QStringLiteral("powyżej 20"), rgLiczbaPracownikow);
    columns->addWidget(rbDo20);
    columns->addWidget(rbPowyzej20);
    Liczba = new QButtonGroup(this);
    Liczba->addButton(rbDo20, 0);
    Liczba->addButton(rbPowyzej20, 1);
    v->addWidget(rgLiczbaPracownikow);
    v->addStretch();
}

int TFRodzajRozliczeniaZUS::ItemIndex() const
{
    return rbPowyzej20->isChecked() ? 1 : 0;
}

QDate TFRodzajRozliczeniaZUS::firstOfYear()
{
    return QDate(dtMiesiacRok->GetDate().Date().year(), 1, 1);
}

void TFRodzajRozliczeniaZUS::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie daty"));
        dtMiesiacRok->SetDate(TDateTime(QDate(QDate::currentDate().year(), 1, 1)));
        rbDo20->setChecked(true);
    } else {
        setWindowTitle(QStringLiteral("Edycja roku"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        const QVariant start = RowData->FieldByName(QStringLiteral("DataOd"))->Value();
        // The list shows the year; the row itself holds its first day.
        const QDate date = start.typeId() == QMetaType::QString && start.toString().size() >= 10
                               ? QDate::fromString(start.toString().left(10), Qt::ISODate)
                               : QDate(start.toInt(), 1, 1);
        dtMiesiacRok->SetDate(TDateTime(date));
        (RowData->FieldByName(QStringLiteral("Powyzej20Prac"))->AsInteger() == 1 ? rbPowyzej20 : rbDo20)
            ->setChecked(true);
    }
    rgLiczbaPracownikow->setFocus();
}

void TFRodzajRozliczeniaZUS::BOKClick()
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const QDate start = firstOfYear();
    const QString day = start.toString(Qt::ISODate);
    if (Mode == 1 &&
        !db.Scalar(QStringLiteral("select 1 from KP_RCA_HISTORIA where IDFirmy = :firma and DataOd >= :od and "
                                  "DataOd < :do limit 1"),
                   {{QStringLiteral("firma"), m_company},
                    {QStringLiteral("od"), day},
                    {QStringLiteral("do"), start.addYears(1).toString(Qt::ISODate)}})
             .isNull()) {
        MsgBox(QStringLiteral("W bazie istnieje już wpis za ten okres"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        SetModalResult(mrNone);
        return;
    }
    const QVariant stored =
        db.Scalar(QStringLiteral("select Powyzej20Prac from KP_RCA_HISTORIA where DataOd = :od and IDFirmy = :firma "
                                 "order by ID limit 1"),
                  {{QStringLiteral("od"), day}, {QStringLiteral("firma"), m_company}});
    if (stored.isNull() || stored.toInt() == ItemIndex())
        return;
    const bool laterLists =
        !db.Scalar(QStringLiteral("select 1 from KP_LISTA_PLAC where ID_FIRMY = :firma and DATA_LISTY >= :od limit 1"),
                   {{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("od"), day}})
             .isNull();
    if (laterLists &&
        !MsgBoxYesNo(QStringLiteral("W firmie istnieją już listy płac z datą późniejszą, niż zmieniana niniejszą "
                                    "formatką.\nMoże to oznaczać konieczność ich ponownego przeliczenia! Nieprzeliczenie "
                                    "list płac może skutkować nieprawidłowym wypełnieniem deklaracji PIT-11.\nCzy "
                                    "kontynuować?")))
        SetModalResult(mrNone);
}

void TFRodzajRozliczeniaZUS::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("DataOd"))->Value = firstOfYear().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("Powyzej20Prac"))->Value = ItemIndex();
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("IDFirmy"))->Value = m_company;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
}

namespace {
QPointer<TFRodzajRozliczeniaZUS> FRodzajRozliczeniaZUS;
} // namespace

void RegisterZusSettlementKind()
{
    RegisterEditorClass<TFRodzajRozliczeniaZUS>(QStringLiteral("TFRodzajRozliczeniaZUS"), FRodzajRozliczeniaZUS);
}

#include "moc_RodzajRozliczeniaZUS.cpp"
