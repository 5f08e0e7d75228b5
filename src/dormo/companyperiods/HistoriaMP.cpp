#include "dormo/companyperiods/HistoriaMP.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

namespace Dormos {

QDate DataOdOkresu(int rok, int kwartal)
{
    static constexpr int months[] = {1, 4, 7, 10};
    const int k = std::clamp(kwartal, 1, 4);
    return QDate(rok, rok == 2004 && k == 2 ? 5 : months[k - 1], 1);
}

int KwartalDaty(const QDate& data)
{
    if (data.year() == 2004 && data.month() == 4)
        return 1;
    return (data.month() - 1) / 3 + 1;
}

} // namespace Dormos

TFHistoriaMP::TFHistoriaMP(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FHistoriaMP"));
    setWindowTitle(QStringLiteral("Dodawanie zmiany sposobu rozliczania VAT"));
    LabelName->setText(QStringLiteral("Wpis określający zmianę sposobu rozliczania podatku VAT"));
    LName->setText(LabelName->text());
    LName->adjustSize();
    auto* layout = new QVBoxLayout(Client);

    auto* rytm = new QGroupBox(QStringLiteral("Rytm rozliczenia VAT "), Client);
    auto* rytmLayout = new QHBoxLayout(rytm);
    CMiesieczne = new QRadioButton(QStringLiteral("Miesięcznie"), rytm);
    CMiesieczne->setObjectName(QStringLiteral("CMiesieczne"));
    CKwartalne = new QRadioButton(QStringLiteral("Kwartalnie"), rytm);
    CKwartalne->setObjectName(QStringLiteral("CKwartalne"));
    rytmLayout->addWidget(CMiesieczne);
    rytmLayout->addWidget(CKwartalne);
    CMiesieczne->setChecked(true);
    layout->addWidget(rytm);

    auto* okres = new QGroupBox(QStringLiteral(" Okres od "), Client);
    auto* okresLayout = new QGridLayout(okres);
    okresLayout->addWidget(new QLabel(QStringLiteral("Roku :"), okres), 0, 0);
    ERok = new QSpinBox(okres);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(1999, 2050);
    okresLayout->addWidget(ERok, 0, 1);
    CI = new QRadioButton(QStringLiteral("I kwartał"), okres);
    CI->setObjectName(QStringLiteral("CI"));
    CII = new QRadioButton(QStringLiteral("II Kwartał"), okres);
    CII->setObjectName(QStringLiteral("CII"));
    CIII = new QRadioButton(QStringLiteral("III kwartał"), okres);
    CIII->setObjectName(QStringLiteral("CIII"));
    CIV = new QRadioButton(QStringLiteral("IV kwartał"), okres);
    CIV->setObjectName(QStringLiteral("CIV"));
    okresLayout->addWidget(CI, 1, 0);
    okresLayout->addWidget(CII, 1, 1);
    okresLayout->addWidget(CIII, 2, 0);
    okresLayout->addWidget(CIV, 2, 1);
    CI->setChecked(true);
    layout->addWidget(okres);

    CKasowe = new QCheckBox(QStringLiteral("Rozliczenie kasowe"), Client);
    CKasowe->setObjectName(QStringLiteral("CKasowe"));
    layout->addWidget(CKasowe);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

int TFHistoriaMP::Kwartal() const
{
    return CIV->isChecked() ? 4 : CIII->isChecked() ? 3 : CII->isChecked() ? 2 : 1;
}

void TFHistoriaMP::setKwartal(int kwartal)
{
    QRadioButton* buttons[] = {CI, CII, CIII, CIV};
    buttons[std::clamp(kwartal, 1, 4) - 1]->setChecked(true);
}

QDate TFHistoriaMP::DataOd() const
{
    return Dormos::DataOdOkresu(ERok->value(), Kwartal());
}

void TFHistoriaMP::PrepareForm(bool /*prepare*/)
{
    m_firma = BrowserMode;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie zmiany sposobu rozliczania VAT"));
        CMiesieczne->setChecked(true);
        const QDate today = QDate::currentDate();
        ERok->setValue(today.year());
        setKwartal(Dormos::KwartalDaty(today));
        // Adding as a copy starts from the flags of the list's current row.
        if (RowData && !RowData->Eof()) {
            CKasowe->setChecked(RowData->FieldByName(QStringLiteral("MP"))->AsInteger() != 0);
            if (RowData->FieldByName(QStringLiteral("KWARTALNY_VAT"))->AsInteger() != 0)
                CKwartalne->setChecked(true);
        }
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("id_historiamp"))->AsInteger());
        setWindowTitle(QStringLiteral("Aktualizacja sposobu rozliczania VAT"));
        m_firma = RowData->FieldByName(QStringLiteral("id_firmy"))->AsInteger();
        CKasowe->setChecked(RowData->FieldByName(QStringLiteral("MP"))->AsInteger() != 0);
        if (RowData->FieldByName(QStringLiteral("KWARTALNY_VAT"))->AsInteger() != 0)
            CKwartalne->setChecked(true);
        else
            CMiesieczne->setChecked(true);
        const QDate od = RowData->FieldByName(QStringLiteral("KP_DATA_OD"))->AsDateTime().Date();
        ERok->setValue(od.year());
        setKwartal(Dormos::KwartalDaty(od));
    }
}

void TFHistoriaMP::BOKClick()
{
    // The flags are compared as they are stored, and an edited row is checked as well (never
    // against itself).
    const int mp = CKasowe->isChecked() ? 1 : 0;
    const int kwartalny = CKwartalne->isChecked() ? 1 : 0;
    QVariantMap params{{QStringLiteral("firma"), m_firma},
                       {QStringLiteral("d"), DataOd().toString(Qt::ISODate)},
                       {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}};
    const QString base = QStringLiteral("select mp, kwartalny_vat from HistoriaMP where id_firmy = :firma "
                                        "and id_historiamp <> :id and substr(kp_data_od, 1, 10) ");
    TADOConnection& connection = *Connection();
    auto same = [&](const QString& tail) {
        const dormo::db::Recordset row = connection.Query(base + tail, params);
        return row && !row->AtEnd() && row->Value(0).toInt() == mp && row->Value(1).toInt() == kwartalny;
    };
    QString refusal;
    const dormo::db::Recordset exact = connection.Query(base + QStringLiteral("= :d limit 1"), params);
    if (exact && !exact->AtEnd())
        refusal = QStringLiteral("Istnieje już wpis ustalający typ rozliczenia na ten okres!");
    else if (same(QStringLiteral("< :d order by kp_data_od desc limit 1")))
        refusal = QStringLiteral("Istnieje już wcześniejszy wpis ustalający ten typ rozliczenia VAT!");
    else if (same(QStringLiteral("> :d order by kp_data_od limit 1")))
        refusal = QStringLiteral("Istnieje już późniejszy wpis ustalający ten typ rozliczenia VAT!");
    if (!refusal.isEmpty()) {
        MsgBoxAlert(refusal);
        SetModalResult(mrNone);
    }
}

void TFHistoriaMP::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("id"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("id_firmy"))->Value = m_firma;
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("kp_data_od")), TDateTime(DataOd()));
    parameters->ParamByName(QStringLiteral("mp"))->Value = CKasowe->isChecked() ? 1 : 0;
    parameters->ParamByName(QStringLiteral("kwartalny_vat"))->Value = CKwartalne->isChecked() ? 1 : 0;
}

#include "moc_HistoriaMP.cpp"
