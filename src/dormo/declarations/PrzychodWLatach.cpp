#include "dormo/declarations/PrzychodWLatach.h"

#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/editpack/PBNumEdit.h"

TFPrzychodWLatachB::TFPrzychodWLatachB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FPrzychodWLatachB"));
    SetKind(Kind);
    setWindowTitle(QStringLiteral("Przychody w latach poprzednich"));
    BrowseDataSet->SqlSource = QString::fromLatin1(Source);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Rok");
    BrowseDataSet->SetParam(QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID);
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_Udzialowca = :udzialowiec");
    DBGrid->AddCol(QStringLiteral("ROK"), QStringLiteral("Rok"), 60);
    DBGrid->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 120);
    DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("Nazwa_D"), QStringLiteral("Deklaracja"), 220);
}

TFPrzychodWLatach::TFPrzychodWLatach(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPrzychodWLatach"));
    auto* layout = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(2000, 9999);
    form->addRow(QStringLiteral("Rok"), ERok);
    auto* amountRow = new QHBoxLayout;
    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    btPobierz = new QPushButton(QStringLiteral("Pobierz z deklaracji"), Client);
    btPobierz->setObjectName(QStringLiteral("btPobierz"));
    amountRow->addWidget(EKwota);
    amountRow->addWidget(btPobierz);
    form->addRow(QStringLiteral("Kwota przychodu"), amountRow);
    layout->addLayout(form);
    pnPowiazanieZDeklaracja = new QFrame(Client);
    pnPowiazanieZDeklaracja->setObjectName(QStringLiteral("pnPowiazanieZDeklaracja"));
    auto* panel = new QVBoxLayout(pnPowiazanieZDeklaracja);
    auto* warning = new QLabel(QStringLiteral("Uwaga !!"), pnPowiazanieZDeklaracja);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    Label2 = new QLabel(pnPowiazanieZDeklaracja);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    panel->addWidget(warning);
    panel->addWidget(Label2);
    layout->addWidget(pnPowiazanieZDeklaracja);
    layout->addStretch();

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
    connect(btPobierz, &QPushButton::clicked, this, [this] { RunHandler([this] { btPobierzClick(); }); });
}

void TFPrzychodWLatach::PrepareForm(bool /*prepare*/)
{
    IDDeklaracji = 0;
    if (Mode == 1 || !RowData) {
        setWindowTitle(QStringLiteral("Dodawanie przychodów w latach"));
        ERok->setValue(MiesiacAktualny.Rok - 2);
        EKwota->SetValue(0);
        pnPowiazanieZDeklaracja->hide();
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja przychodów w latach"));
        ERok->setValue(RowData->FieldByName(QStringLiteral("Rok"))->AsInteger());
        EKwota->SetValue(RowData->FieldByName(QStringLiteral("Kwota"))->AsFloat());
        IDDeklaracji = RowData->FieldByName(QStringLiteral("IDDeklaracji"))->AsInteger();
    }
    const bool linked = IDDeklaracji != 0;
    ERok->setReadOnly(linked);
    EKwota->setReadOnly(linked);
    btPobierz->setVisible(!linked);
    pnPowiazanieZDeklaracja->setVisible(linked);
    if (linked) {
        const QString name = Connection()
                                 ->Scalar(QStringLiteral("select nazwa_D from KP_V_DEKLARACJE where ID = :id"),
                                          {{QStringLiteral("id"), IDDeklaracji}})
                                 .toString();
        Label2->setText(QStringLiteral("Kwota przychodu pobrana z deklaracji podatkowej ") + name +
                        QStringLiteral(" i nie można jej zmieniać."));
    }
    LName->setText(QStringLiteral("Przychody w latach poprzednich"));
    ERok->setFocus();
}

void TFPrzychodWLatach::btPobierzClick()
{
    const int rok = ERok->value();
    // The proper PIT-28, PIT-36 or PIT-36L of the year; any one of several will do.
    auto row = Connection()->Query(
        QStringLiteral("select ID, Przychod from KP_D_PRZEGLADARKA where IDWlasciciela = :p and Miesiac_Rok >= :od and "
                       "Miesiac_Rok < :przed and TYP in (22,23,24) and Wlasciwa = 1 order by ID limit 1"),
        {{QStringLiteral("p"), TAktualnyUdzialowiec::ID},
         {QStringLiteral("od"), QDate(rok, 1, 1).toString(Qt::ISODate)},
         {QStringLiteral("przed"), QDate(rok + 1, 1, 1).toString(Qt::ISODate)}});
    if (!row || row->AtEnd()) {
        MsgBoxAlert(QStringLiteral("Brak deklaracji za rok ") + QString::number(rok));
        return;
    }
    EKwota->SetValue(row->Value(1).toDouble());
    IDDeklaracji = row->Value(0).toInt();
    MsgBox(QStringLiteral("Kwota przychodu za rok ") + QString::number(rok) + QStringLiteral(" została pobrana."),
           QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void TFPrzychodWLatach::BOKClick()
{
    // One row a year: when adding, and also when an edit moves a row onto a year already kept.
    const QVariant taken = Connection()->Scalar(
        QStringLiteral("select count(*) from KP_D_PrzychodyZaPoprzednieLata where ROK = :rok and ID_Udzialowca = :p and "
                       "ID <> :id"),
        {{QStringLiteral("rok"), ERok->value()},
         {QStringLiteral("p"), TAktualnyUdzialowiec::ID},
         {QStringLiteral("id"), Mode == 1 ? -1 : GetObjectID()}});
    if (taken.toInt() != 0) {
        MsgBoxAlert(QStringLiteral("Istnieje już wpis w tym roku!"));
        SetModalResult(mrNone);
    }
}

void TFPrzychodWLatach::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("Rok"))->Value = ERok->value();
    parameters->ParamByName(QStringLiteral("Kwota"))->Value = EKwota->Value();
    parameters->ParamByName(QStringLiteral("ID_Udzialowca"))->Value = TAktualnyUdzialowiec::ID;
    parameters->ParamByName(QStringLiteral("IDDeklaracji"))->Value = IDDeklaracji;
}

namespace {
QPointer<TFPrzychodWLatach> FPrzychodWLatach;
}

void RegisterRevenueOfPreviousYears()
{
    RegisterBrowser({TFPrzychodWLatachB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPrzychodWLatachB(owner); });
    RegisterEditorClass<TFPrzychodWLatach>(QStringLiteral("TFPrzychodWLatach"), FPrzychodWLatach);
}

#include "moc_PrzychodWLatach.cpp"
