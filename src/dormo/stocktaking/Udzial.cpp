#include "dormo/stocktaking/Udzial.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/stocktaking/ShareSum.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

TFUdzial::TFUdzial(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FUdzial"));
    setWindowTitle(QStringLiteral("Udział firmy ") + TAktualnaFirma::NazwaPelna);
    auto* layout = new QVBoxLayout(Client);
    auto* partner = new QHBoxLayout;
    partner->addWidget(new QLabel(QStringLiteral("Udziałowiec"), Client));
    EUdzialowiec = new QComboBox(Client);
    EUdzialowiec->setObjectName(QStringLiteral("EUdzialowiec"));
    EUdzialowiec->setMinimumWidth(260);
    partner->addWidget(EUdzialowiec, 1);
    BUdzialowiec = new QPushButton(QStringLiteral("..."), Client);
    BUdzialowiec->setObjectName(QStringLiteral("BUdzialowiec"));
    BUdzialowiec->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    partner->addWidget(BUdzialowiec);
    layout->addLayout(partner);

    wfUdzialy = new QGroupBox(QStringLiteral("Udział wspólnika określony : "), Client);
    wfUdzialy->setObjectName(QStringLiteral("wfUdzialy"));
    auto* grid = new QFormLayout(wfUdzialy);
    rbUlamek = new QRadioButton(QStringLiteral("Ułamkiem zwykłym"), wfUdzialy);
    rbUlamek->setObjectName(QStringLiteral("rbUlamek"));
    rbProcent = new QRadioButton(QStringLiteral("Procentowo"), wfUdzialy);
    rbProcent->setObjectName(QStringLiteral("rbProcent"));
    ELicznikUdzialu = new QSpinBox(wfUdzialy);
    ELicznikUdzialu->setObjectName(QStringLiteral("ELicznikUdzialu"));
    ELicznikUdzialu->setRange(0, 999999);
    EMianownikUdzialu = new QSpinBox(wfUdzialy);
    EMianownikUdzialu->setObjectName(QStringLiteral("EMianownikUdzialu"));
    EMianownikUdzialu->setRange(0, 999999);
    auto* fraction = new QHBoxLayout;
    fraction->addWidget(ELicznikUdzialu);
    fraction->addWidget(new QLabel(QStringLiteral("/"), wfUdzialy));
    fraction->addWidget(EMianownikUdzialu);
    grid->addRow(rbUlamek, fraction);
    EProcent = new TPBNumEdit(wfUdzialy);
    EProcent->setObjectName(QStringLiteral("EProcent"));
    grid->addRow(rbProcent, EProcent);
    layout->addWidget(wfUdzialy);

    connect(rbUlamek, &QRadioButton::clicked, this, [this] { RunHandler([this] { wfUdzialyClick(); }); });
    connect(rbProcent, &QRadioButton::clicked, this, [this] { RunHandler([this] { wfUdzialyClick(); }); });
    connect(ELicznikUdzialu, &QSpinBox::valueChanged, this, [this] { ELicznikUdzialuChange(); });
    connect(EMianownikUdzialu, &QSpinBox::valueChanged, this, [this] { ELicznikUdzialuChange(); });
    connect(BUdzialowiec, &QPushButton::clicked, this, [this] { RunHandler([this] { BUdzialowiecClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFUdzial::loadPartners()
{
    EUdzialowiec->clear();
    EUdzialowiec->addItem(QStringLiteral("[Wybierz]"), 0);
    const dormo::db::Recordset rows = Connection()->Query(
        QStringLiteral("select ID, NAZWISKO || ' ' || IMIE_1 from KP_UDZIALOWIEC order by NAZWISKO, IMIE_1, ID"));
    for (; !rows->AtEnd(); rows->Next())
        EUdzialowiec->addItem(rows->Value(1).toString(), rows->Value(0).toInt());
}

int TFUdzial::Udzialowiec() const
{
    return EUdzialowiec->currentData().toInt();
}

bool TFUdzial::UstawUdzialowca(int id)
{
    const int index = EUdzialowiec->findData(id);
    if (index < 0)
        return false;
    EUdzialowiec->setCurrentIndex(index);
    return true;
}

bool TFUdzial::Ulamkiem() const
{
    return rbUlamek->isChecked();
}

void TFUdzial::PrepareForm(bool /*prepare*/)
{
    loadPartners();
    EProcent->SetDecimals(ProgramOptions::DokladnoscUdzialow);
    EProcent->SetValue(0);
    if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Zmiana danych udziału"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        const QSignalBlocker numerator(ELicznikUdzialu);
        const QSignalBlocker denominator(EMianownikUdzialu);
        ELicznikUdzialu->setValue(RowData->FieldByName(QStringLiteral("LICZNIK_UDZ"))->AsInteger());
        EMianownikUdzialu->setValue(RowData->FieldByName(QStringLiteral("MIAN_UDZ"))->AsInteger());
        EProcent->SetValue(RowData->FieldByName(QStringLiteral("PROCENT"))->AsFloat());
        UstawUdzialowca(RowData->FieldByName(QStringLiteral("ID_UDZIALOWCA"))->AsInteger());
        (EMianownikUdzialu->value() == 0 ? rbProcent : rbUlamek)->setChecked(true);
        wfUdzialyClick();
    } else {
        setWindowTitle(QStringLiteral("Dodawanie nowego udziału"));
        rbProcent->setChecked(true);
        wfUdzialyClick();
        // The rest of the stock-taking up to the whole.
        EProcent->SetValue(100.0 - QLocale().toDouble(SumaUdzialowRemanentu));
    }
    BUdzialowiec->setFocus();
}

void TFUdzial::wfUdzialyClick()
{
    const bool fraction = Ulamkiem();
    ELicznikUdzialu->setEnabled(fraction);
    EMianownikUdzialu->setEnabled(fraction);
    EProcent->setEnabled(!fraction);
    if (fraction) {
        ELicznikUdzialuChange();
    } else {
        const QSignalBlocker numerator(ELicznikUdzialu);
        const QSignalBlocker denominator(EMianownikUdzialu);
        ELicznikUdzialu->setValue(0);
        EMianownikUdzialu->setValue(0);
    }
}

void TFUdzial::ELicznikUdzialuChange()
{
    if (!Ulamkiem())
        return;
    const int denominator = EMianownikUdzialu->value();
    EProcent->SetValue(denominator > 0 ? ELicznikUdzialu->value() * 100.0 / denominator : 0.0);
}

void TFUdzial::BUdzialowiecClick()
{
    // The partners' list chooses when it is there; until then the list beside the button does.
    if (!HasBrowser(1)) {
        EUdzialowiec->setFocus();
        EUdzialowiec->showPopup();
        return;
    }
    const QString chosen = DataM->SelectFromBrowser(1, QString::number(Udzialowiec()), TargetCommand);
    if (chosen.toInt() == 0)
        return;
    loadPartners();
    UstawUdzialowca(chosen.toInt());
    EProcent->setFocus();
}

void TFUdzial::BOKClick()
{
    if (Udzialowiec() == 0)
        throw EQuenta(EUdzialowiec, nullptr, QStringLiteral("Wybierz udziałowca"));
    const bool fraction = Ulamkiem();
    const double percent = EProcent->Value();
    if (percent <= 0)
        throw EQuenta(EProcent, nullptr, QStringLiteral("Udział musi być większy od zera"));
    if (percent > 100)
        throw EQuenta(EProcent, nullptr, QStringLiteral("Udział nie może być większy niż 100%"));
    if (fraction && ELicznikUdzialu->value() > EMianownikUdzialu->value())
        throw EQuenta(ELicznikUdzialu, nullptr, QStringLiteral("Licznik udziału nie może być większy od mianownika"));
    if (fraction && EMianownikUdzialu->value() == 0)
        throw EQuenta(EMianownikUdzialu, nullptr, QStringLiteral("Mianownik udziału nie może być zerem"));
    // The other shares of the stock-taking (an edited share never counts its old value); a
    // failing read stops the save with its error.
    QList<TShare> shares;
    const dormo::db::Recordset rows = Connection()->Query(
        QStringLiteral("select LICZNIK_UDZ, MIAN_UDZ, PROCENT from KP_UDZIALY where ID_REMANENTU = :remanent "
                       "and ID <> :id"),
        {{QStringLiteral("remanent"), IdRemanentuUdzialow}, {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}});
    for (; !rows->AtEnd(); rows->Next())
        shares << StoredShare(rows->Value(0).toLongLong(), rows->Value(1).toLongLong(), rows->Value(2).toDouble());
    shares << (fraction ? TShare{ELicznikUdzialu->value(), EMianownikUdzialu->value(), percent}
                        : TShare{0, 0, percent});
    if (SharesExceedWhole(shares, ProgramOptions::DokladnoscUdzialow))
        throw EQuenta(EProcent, nullptr,
                      QStringLiteral("Suma udziałów udziałowców w jednym remanencie nie może przekraczać stu procent."));
}

void TFUdzial::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("ParID_Udzialowca"))->Value = Udzialowiec();
    parameters->ParamByName(QStringLiteral("ParProcent"))->Value = EProcent->Value();
    parameters->ParamByName(QStringLiteral("ParLICZNIK_UDZ"))->Value = ELicznikUdzialu->value();
    parameters->ParamByName(QStringLiteral("ParMIAN_UDZ"))->Value = EMianownikUdzialu->value();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ParId"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("parID_Remanentu"))->Value = IdRemanentuUdzialow;
}

#include "moc_Udzial.cpp"
