#include "dormo/addresses/Pkd.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "dormo/addresses/Adres.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/core/Data.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

namespace {

// A memo without line breaks: Enter does not start a new line.
QPlainTextEdit* pkdMemo(QWidget* parent, const char* name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setFixedHeight(48);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->toPlainText();
        if (text.contains(u'\n')) {
            QString single = text;
            single.replace(u'\n', u' ');
            memo->setPlainText(single);
            memo->moveCursor(QTextCursor::End);
        }
    });
    return memo;
}

QDateEdit* pkdDate(QWidget* parent, const char* name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(QLatin1String(name));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return date;
}

} // namespace

TFPKD::TFPKD(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPKD"));
    setWindowTitle(QStringLiteral("PKD"));
    LabelName->setText(QStringLiteral("PKD"));
    auto* layout = new QFormLayout(Client);
    auto* code = new QHBoxLayout;
    ENrPKD = new QLineEdit(Client);
    ENrPKD->setObjectName(QStringLiteral("ENrPKD"));
    ENrPKD->setMaxLength(60);
    BKodyPKD = new QToolButton(Client);
    BKodyPKD->setObjectName(QStringLiteral("BKodyPKD"));
    BKodyPKD->setText(QStringLiteral("..."));
    BKodyPKD->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    BKodyPKD2 = new QToolButton(Client);
    BKodyPKD2->setObjectName(QStringLiteral("BKodyPKD2"));
    BKodyPKD2->setText(QStringLiteral("?"));
    code->addWidget(ENrPKD);
    code->addWidget(BKodyPKD);
    code->addWidget(BKodyPKD2);
    layout->addRow(QStringLiteral("Nr PKD"), code);
    mOpisPKD = pkdMemo(Client, "mOpisPKD");
    layout->addRow(QStringLiteral("Opis PKD"), mOpisPKD);
    mUwagi = pkdMemo(Client, "mUwagi");
    layout->addRow(QStringLiteral("Uwagi"), mUwagi);
    cbPrzewazajacy = new QCheckBox(QStringLiteral("Przeważający rodzaj działalności"), Client);
    cbPrzewazajacy->setObjectName(QStringLiteral("cbPrzewazajacy"));
    layout->addRow(QString(), cbPrzewazajacy);
    dtOdDnia = pkdDate(Client, "dtOdDnia");
    layout->addRow(QStringLiteral("Od dnia"), dtOdDnia);
    auto* end = new QHBoxLayout;
    cbDoDnia = new QCheckBox(QStringLiteral("Do dnia"), Client);
    cbDoDnia->setObjectName(QStringLiteral("cbDoDnia"));
    dtDoDnia = pkdDate(Client, "dtDoDnia");
    dtDoDnia->hide();
    end->addWidget(cbDoDnia);
    end->addWidget(dtDoDnia);
    end->addStretch();
    layout->addRow(QString(), end);

    connect(ENrPKD, &QLineEdit::textChanged, this, [this](const QString& text) { LName->setText(text); });
    connect(cbDoDnia, &QCheckBox::clicked, this, [this] { cbDoDniaClick(); });
    connect(BKodyPKD, &QToolButton::clicked, this, [this] { RunHandler([this] { BKodyPKDClick(); }); });

    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_PKD (IDAdresu, PKD, OpisPKD, Uwagi, Przewazajacy, DataOd, DataDo) values (:parIDAdresu, "
        ":parPKD, :parOpisPKD, :parUwagi, :parPrzewazajacy, :parDataOd, :parDataDo) returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_PKD set IDAdresu = :parIDAdresu, PKD = :parPKD, OpisPKD = :parOpisPKD, Uwagi = :parUwagi, "
        "Przewazajacy = :parPrzewazajacy, DataOd = :parDataOd, DataDo = :parDataDo where ID = :parID"));
    InsertReturnsID = true;
}

void TFPKD::PrepareForm(bool /*prepare*/)
{
    IDAdresu = GetParameter(QStringLiteral("IDAdresu")).toInt();
    if (IDAdresu <= 0)
        IDAdresu = TFAdres::ParkedAddressId();
    MinData = GetParameter(QStringLiteral("MinData")).toDate();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie PKD"));
        ENrPKD->clear();
        mOpisPKD->clear();
        mUwagi->clear();
        cbPrzewazajacy->setChecked(false);
        cbDoDnia->setChecked(false);
        dtDoDnia->hide();
        const QDate today = QDate::currentDate();
        dtOdDnia->setDate(!MinData.isValid() || today > MinData ? today : MinData);
        if (RowData && RowData->Active() && !RowData->Eof())
            fillFromRow();
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja PKD"));
        fillFromRow();
    }
    LName->setText(ENrPKD->text());
    ENrPKD->setFocus();
}

void TFPKD::fillFromRow()
{
    ENrPKD->setText(RowData->FieldByName(QStringLiteral("PKD"))->AsString());
    mOpisPKD->setPlainText(RowData->FieldByName(QStringLiteral("OpisPKD"))->AsString());
    mUwagi->setPlainText(RowData->FieldByName(QStringLiteral("Uwagi"))->AsString());
    cbPrzewazajacy->setChecked(RowData->FieldByName(QStringLiteral("Przewazajacy"))->AsInteger() != 0);
    TField* from = RowData->FieldByName(QStringLiteral("DataOd"));
    if (!from->IsNull())
        dtOdDnia->setDate(from->AsDateTime().Date());
    TField* to = RowData->FieldByName(QStringLiteral("DataDo"));
    const bool ends = !to->IsNull();
    cbDoDnia->setChecked(ends);
    dtDoDnia->setVisible(ends);
    if (ends)
        dtDoDnia->setDate(to->AsDateTime().Date());
    else
        dtDoDnia->setDate(dtOdDnia->date());
}

void TFPKD::cbDoDniaClick()
{
    dtDoDnia->setVisible(cbDoDnia->isChecked());
    if (Mode == 1)
        dtDoDnia->setDate(dtOdDnia->date());
}

void TFPKD::BKodyPKDClick()
{
    QString code;
    QString text;
    if (TFWyborKodu::Wybierz(this, TFWyborKodu::PkdCodes, code, text)) {
        mOpisPKD->setPlainText(text);
        ENrPKD->setText(code);
    }
}

void TFPKD::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parIDAdresu"))->Value = IDAdresu;
    parameters->ParamByName(QStringLiteral("parPKD"))->Value = ENrPKD->text();
    parameters->ParamByName(QStringLiteral("parOpisPKD"))->Value = mOpisPKD->toPlainText();
    parameters->ParamByName(QStringLiteral("parUwagi"))->Value = mUwagi->toPlainText();
    parameters->ParamByName(QStringLiteral("parPrzewazajacy"))->Value = cbPrzewazajacy->isChecked() ? 1 : 0;
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("parDataOd")), TDateTime(dtOdDnia->date()));
    if (cbDoDnia->isChecked())
        TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("parDataDo")), TDateTime(dtDoDnia->date()));
    else
        TDataM::SetIntegerParameter(parameters->ParamByName(QStringLiteral("parDataDo")));
}

#include "moc_Pkd.cpp"
