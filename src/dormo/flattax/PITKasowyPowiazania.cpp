#include "dormo/flattax/PITKasowyPowiazania.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPointer>

#include "database/procedures/CashBasis.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

QDate TFPITKasowyPowiazania::Dzisiaj;

TFPITKasowyPowiazania::TFPITKasowyPowiazania(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPITKasowyPowiazania"));
    setWindowTitle(QStringLiteral("PIT kasowy - powiązania"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral("insert into KP_PIT_KASOWY_POWIAZANIA (ID_KONTRAHENTA,OdDnia,POWIAZANY) "
                                                 "values (:ID_KONTRAHENTA,:OdDnia,:POWIAZANY)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral("update KP_PIT_KASOWY_POWIAZANIA set OdDnia = :OdDnia, Powiazany = "
                                                 ":POWIAZANY, ID_KONTRAHENTA = :ID_KONTRAHENTA where ID =:ID"));
    auto* form = new QFormLayout(Client);
    dtOdDnia = new QDateEdit(Client);
    dtOdDnia->setObjectName(QStringLiteral("dtOdDnia"));
    dtOdDnia->setCalendarPopup(true);
    dtOdDnia->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Data (od dnia)"), dtOdDnia);
    cbKontrahentPowiazany =
        new QCheckBox(QStringLiteral("Kontrahent jest powiązany z firmą w sensie przepisów o PIT Kasowym"), Client);
    cbKontrahentPowiazany->setObjectName(QStringLiteral("cbKontrahentPowiazany"));
    form->addRow(cbKontrahentPowiazany);
    m_contractorId = GetParameter(QStringLiteral("IDKontrahenta")).toInt();
}

void TFPITKasowyPowiazania::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        dtOdDnia->setDate(Dzisiaj.isValid() ? Dzisiaj : QDate::currentDate());
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        // The list shows the day and the status: the contractor is read with them.
        const dormo::db::Recordset row = (Connection() ? *Connection() : *DataM->EditConnection)
                                             .Query(QStringLiteral("select ID_KONTRAHENTA, OdDnia, Powiazany from "
                                                                   "KP_PIT_KASOWY_POWIAZANIA where ID = :id"),
                                                    {{QStringLiteral("id"), GetObjectID()}});
        if (!row || row->AtEnd())
            throw EQuenta(QStringLiteral("Ten rekord został skasowany!"));
        m_contractorId = row->Value(0).toInt();
        dtOdDnia->setDate(QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate));
        cbKontrahentPowiazany->setChecked(row->Value(2).toInt() != 0);
    }
    dtOdDnia->setFocus();
}

void TFPITKasowyPowiazania::BOKClick()
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const QDate day = dtOdDnia->date();
    const int linked = cbKontrahentPowiazany->isChecked() ? 1 : 0;
    const QString dayText = day.toString(Qt::ISODate);
    try {
        const QVariantMap same{{QStringLiteral("kontrahent"), m_contractorId},
                               {QStringLiteral("dzien"), dayText},
                               {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}};
        if (db.Scalar(QStringLiteral("select count(*) from KP_PIT_KASOWY_POWIAZANIA where ID_KONTRAHENTA = :kontrahent "
                                     "and OdDnia = :dzien and ID <> :id"),
                      same)
                .toInt() > 0)
            throw EQuenta(dtOdDnia, nullptr, QStringLiteral("Zapis na wskazany dzień już istnieje."));
        // Any earlier row of that year with the same status, the stored version of this one included.
        if (db.Scalar(QStringLiteral("select count(*) from KP_PIT_KASOWY_POWIAZANIA where ID_KONTRAHENTA = :kontrahent "
                                     "and OdDnia < :dzien and OdDnia >= :rok and Powiazany = :powiazany"),
                      {{QStringLiteral("kontrahent"), m_contractorId},
                       {QStringLiteral("dzien"), dayText},
                       {QStringLiteral("rok"), QDate(day.year(), 1, 1).toString(Qt::ISODate)},
                       {QStringLiteral("powiazany"), linked}})
                .toInt() > 0)
            throw EQuenta(dtOdDnia, nullptr,
                          QStringLiteral("Nie można wstawić w jednym roku dwóch kolejnych, identycznych zapisów"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
        return;
    }
    // Entries of the contractor from that day marked as the new status, where the company settles
    // on a cash basis at their date: their marks may need changing. The save goes on.
    const QVariant count = db.Scalar(
        QStringLiteral("select count(*) from KP_ZAPIS z where z.ID_FIRMY = :firma and z.ID_KONTRAHENTA = :kontrahent and "
                       "coalesce(z.PITKasowy, 0) = :powiazany and z.DATA_ZAPISU >= :dzien and ") +
            dormo::database::CzyPITKasowySql(QStringLiteral("z.ID_FIRMY"), QStringLiteral("z.DATA_ZAPISU")) +
            QStringLiteral(" = coalesce(z.PITKasowy, 0)"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID},
         {QStringLiteral("kontrahent"), m_contractorId},
         {QStringLiteral("powiazany"), linked},
         {QStringLiteral("dzien"), dayText}});
    if (count.toInt() > 0)
        MsgBox(QStringLiteral("W ewidencji księgowej znajdują się dokumenty z datą późniejszą niż ") + dayText +
                   QStringLiteral(", w których zmienić należy status podlegania pod PIT Kasowy."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void TFPITKasowyPowiazania::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("ID_KONTRAHENTA"))->Value = m_contractorId;
    parameters->ParamByName(QStringLiteral("OdDnia"))->Value = dtOdDnia->date().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("POWIAZANY"))->Value = cbKontrahentPowiazany->isChecked() ? 1 : 0;
}

namespace {
QPointer<TFPITKasowyPowiazania> FPITKasowyPowiazania;
} // namespace

void RegisterCashBasisLinks()
{
    RegisterEditorClass<TFPITKasowyPowiazania>(QStringLiteral("TFPITKasowyPowiazania"), FPITKasowyPowiazania);
}

#include "moc_PITKasowyPowiazania.cpp"
