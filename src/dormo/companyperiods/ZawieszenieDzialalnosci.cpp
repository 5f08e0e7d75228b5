#include "dormo/companyperiods/ZawieszenieDzialalnosci.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include "dormo/core/Data.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {
QDateEdit* zawieszenieDateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}
} // namespace

TFZawieszenieDzialalnosci::TFZawieszenieDzialalnosci(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZawieszenieDzialalnosci"));
    setWindowTitle(QStringLiteral("Zawieszenie działalności"));
    LabelName->setText(QStringLiteral("Podaj okres zawieszenia działalności firmy"));
    LName->setText(LabelName->text());
    LName->adjustSize();
    auto* layout = new QGridLayout(Client);
    EDataOd = zawieszenieDateEdit(Client, "EDataOd");
    CDataDo = new QCheckBox(QStringLiteral("Do"), Client);
    CDataDo->setObjectName(QStringLiteral("CDataDo"));
    EDataDo = zawieszenieDateEdit(Client, "EDataDo");
    layout->addWidget(new QLabel(QStringLiteral("Data od"), Client), 0, 0);
    layout->addWidget(EDataOd, 0, 1);
    layout->addWidget(CDataDo, 1, 0);
    layout->addWidget(EDataDo, 1, 1);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    connect(CDataDo, &QCheckBox::clicked, this, &TFZawieszenieDzialalnosci::CDataDoClick);
    connect(EDataOd, &QDateEdit::dateChanged, this, &TFZawieszenieDzialalnosci::EDataOdChange);
}

bool TFZawieszenieDzialalnosci::CalyLuty(const QDate& od, const QDate& doDnia)
{
    return od.day() == 1 && od.month() == 2 && doDnia == QDate(od.year(), 2, od.daysInMonth());
}

void TFZawieszenieDzialalnosci::PrepareForm(bool /*prepare*/)
{
    m_firma = ListaParametrow.GetParametr(QStringLiteral("IDFirmy")).toInt();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie okresu zawieszenia dzialalnosci"));
        const QSignalBlocker blocker(EDataOd);
        EDataOd->setDate(QDate::currentDate());
        EDataDo->setDate(QDate::currentDate().addDays(29));
        CDataDo->setChecked(false);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Aktualizacja okresu zawieszenia dzialalnosci"));
        m_firma = RowData->FieldByName(QStringLiteral("ID_FIRMY"))->AsInteger();
        const QSignalBlocker blocker(EDataOd);
        EDataOd->setDate(RowData->FieldByName(QStringLiteral("DATAOD"))->AsDateTime().Date());
        TField* doDnia = RowData->FieldByName(QStringLiteral("DATADO"));
        CDataDo->setChecked(!doDnia->IsNull());
        if (!doDnia->IsNull())
            EDataDo->setDate(doDnia->AsDateTime().Date());
    }
    EDataDo->setEnabled(CDataDo->isChecked());
}

void TFZawieszenieDzialalnosci::CDataDoClick()
{
    EDataDo->setEnabled(CDataDo->isChecked());
    EDataOdChange();
}

void TFZawieszenieDzialalnosci::EDataOdChange()
{
    if (CDataDo->isChecked() && EDataOd->date().daysTo(EDataDo->date()) <= 28)
        EDataDo->setDate(EDataOd->date().addDays(29));
}

void TFZawieszenieDzialalnosci::BOKClick()
{
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();
    if (CDataDo->isChecked() && doDnia < od.addDays(29) && !CalyLuty(od, doDnia)) {
        SetModalResult(mrNone);
        throw EQuenta(EDataDo, nullptr,
                      QStringLiteral("Data 'Do' musi być co najmniej 30 dni późniejsza od daty 'Od' (wyjątkiem "
                                     "jest zawieszenie obejmujące cały luty)!"));
    }
    // Dates and ids are bound; an open end counts as the last day there is.
    const QVariantMap params{{QStringLiteral("firma"), m_firma},
                             {QStringLiteral("od"), od.toString(Qt::ISODate)},
                             {QStringLiteral("do"), CDataDo->isChecked() ? doDnia.toString(Qt::ISODate)
                                                                         : QStringLiteral("9999-12-31")},
                             {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}};
    const dormo::db::Recordset overlap = Connection()->Query(
        QStringLiteral("select ID from KP_ZAWIESZ where ID_FIRMY = :firma and substr(DataOd, 1, 10) <= :do "
                       "and coalesce(substr(DataDo, 1, 10), '9999-12-31') >= :od and ID <> :id"),
        params);
    if (overlap && !overlap->AtEnd()) {
        SetModalResult(mrNone);
        throw EQuenta(EDataOd, nullptr,
                      QStringLiteral("Wybrany okres zawieszenia pokrywa się z innym okresem już zapisanym dla "
                                     "tej firmy!"));
    }
    // The company's employees employed within the period; an unknown date stretches the
    // employment to the end it lacks.
    const QString employed = QStringLiteral(
        "select 1 from KP_DANE_PRACOWNIKA D join PRACOWNIK P on P.ID_PRACOWNIKA = D.ID_PRACOWNIKA where P.ID_FIRMY = "
        ":firma and coalesce(D.ZATRUDNIENIE_DATA, '1900-01-01') <= :do and coalesce(D.ZWOLNIENIE_DATA, '9999-12-31') "
        ">= :od and ");
    const auto any = [&](const QString& condition) {
        const dormo::db::Recordset rows = Connection()->Query(employed + condition + QStringLiteral(" limit 1"), params);
        return rows && !rows->AtEnd();
    };
    if (any(QStringLiteral("D.ZATRUDNIENIE_DATA is not null and D.ZWOLNIENIE_DATA is not null"))) {
        SetModalResult(mrNone);
        throw EQuenta(EDataOd, nullptr,
                      QStringLiteral("Okres zawieszenia działalności pokrywa się z okresem zatrudnienia pracownika. "
                                     "Nie można zapisać takiego okresu zawieszenia!"));
    }
    if (any(QStringLiteral("(D.ZATRUDNIENIE_DATA is null or D.ZWOLNIENIE_DATA is null)")))
        MsgBoxAlert(QStringLiteral("Ponieważ nie wszystkie daty zatrudnienia lub zwolnienia pracowników są "
                                   "wypełnione,\r\nupewnij się, że okres zawieszenia działalności nie koliduje z "
                                   "okresem, w którym firma zatrudnia pracowników."));
}

void TFZawieszenieDzialalnosci::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = m_firma;
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("DataOd")), TDateTime(EDataOd->date()));
    if (CDataDo->isChecked()) {
        TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("DataDo")), TDateTime(EDataDo->date()));
        parameters->ParamByName(QStringLiteral("IloscDni"))->Value = EDataOd->date().daysTo(EDataDo->date()) + 1;
    } else {
        TDataM::SetIntegerParameter(parameters->ParamByName(QStringLiteral("DataDo")));
        TDataM::SetIntegerParameter(parameters->ParamByName(QStringLiteral("IloscDni")));
    }
}

#include "moc_ZawieszenieDzialalnosci.cpp"
