#include "dormo/cars/SamochodHistoria.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>

#include "dormo/core/Globals.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/DateTime.h"

TFSamochodHistoria::TFSamochodHistoria(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSamochodHistoria"));
    setWindowTitle(QStringLiteral("Przeznaczenie pojazdu"));
    LabelName->setText(QStringLiteral("Przeznaczenie"));
    auto* layout = new QFormLayout(Client);
    EDataOd = new QDateEdit(Client);
    EDataOd->setObjectName(QStringLiteral("EDataOd"));
    EDataOd->setCalendarPopup(true);
    EDataOd->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    layout->addRow(QStringLiteral("&Od dnia"), EDataOd);
    CPrzeznaczenie = new QComboBox(Client);
    CPrzeznaczenie->setObjectName(QStringLiteral("CPrzeznaczenie"));
    CPrzeznaczenie->setMinimumWidth(420);
    layout->addRow(QStringLiteral("&Przeznaczenie"), CPrzeznaczenie);
    connect(CPrzeznaczenie, &QComboBox::currentTextChanged, this, [this](const QString& text) { LName->setText(text); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

bool TFSamochodHistoria::UstawPrzeznaczenie(int id)
{
    const int index = CPrzeznaczenie->findData(id);
    if (index < 0)
        return false;
    CPrzeznaczenie->setCurrentIndex(index);
    return true;
}

void TFSamochodHistoria::PrepareForm(bool /*prepare*/)
{
    CPrzeznaczenie->clear();
    CPrzeznaczenie->addItem(QStringLiteral("[Wybierz]"), 0);
    const dormo::db::Recordset rows =
        Connection()->Query(QStringLiteral("select ID, NAZWA from KP_POJAZD_PRZEZNACZENIE order by ID"));
    for (; rows && !rows->AtEnd(); rows->Next())
        CPrzeznaczenie->addItem(rows->Value(1).toString(), rows->Value(0).toInt());
    m_car = GetParameter(QStringLiteral("IDSamochodu")).toInt();
    if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Zmiana przeznaczenia pojazdu"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_KP_POJAZD_HISTORIA"))->AsInteger());
        m_car = RowData->FieldByName(QStringLiteral("ID_SAMOCHODU"))->AsInteger();
        m_loadedDate = RowData->FieldByName(QStringLiteral("DATA_OD"))->AsDateTime().Date();
        EDataOd->setDate(m_loadedDate);
        UstawPrzeznaczenie(RowData->FieldByName(QStringLiteral("PRZEZNACZENIE"))->AsInteger());
    } else {
        setWindowTitle(QStringLiteral("Nowe przeznaczenie pojazdu"));
        SetObjectID(-1);
        m_loadedDate = QDate();
        EDataOd->setDate(QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1));
        CPrzeznaczenie->setCurrentIndex(0);
    }
    LName->setText(CPrzeznaczenie->currentText());
    EDataOd->setFocus();
}

void TFSamochodHistoria::BOKClick()
{
    if (CPrzeznaczenie->currentData().toInt() == 0)
        throw EQuenta(CPrzeznaczenie, nullptr, QStringLiteral("Wybierz przeznaczenie pojazdu."));
    // Neither the new day nor the one it is moved from may lie in a locked month.
    CheckMonthsNotLocked(TAktualnaFirma::ID, 2, TDateTime(EDataOd->date()),
                         m_loadedDate.isValid() ? TDateTime(m_loadedDate) : TDateTime());
    const QVariant same = Connection()->Scalar(
        QStringLiteral("select ID_KP_POJAZD_HISTORIA from KP_POJAZD_HISTORIA where ID_SAMOCHODU = :samochod and "
                       "DATA_OD = :data and ID_KP_POJAZD_HISTORIA <> :id limit 1"),
        {{QStringLiteral("samochod"), m_car},
         {QStringLiteral("data"), EDataOd->date().toString(Qt::ISODate)},
         {QStringLiteral("id"), GetObjectID()}});
    if (!same.isNull())
        throw EQuenta(EDataOd, nullptr,
                      QStringLiteral("Przeznaczenie pojazdu od dnia ") + EDataOd->date().toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(" jest już określone."));
}

void TFSamochodHistoria::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("parDATA_OD"))->Value = EDataOd->date().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("parPRZEZNACZENIE"))->Value = CPrzeznaczenie->currentData().toInt();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("parID_SAMOCHODU"))->Value = m_car;
}

#include "moc_SamochodHistoria.cpp"
