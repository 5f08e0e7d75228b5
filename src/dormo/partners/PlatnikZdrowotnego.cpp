#include "dormo/partners/PlatnikZdrowotnego.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QLineEdit>

#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/core/Data.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

TFPlatnikZdrowotnego::TFPlatnikZdrowotnego(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPlatnikZdrowotnego"));
    setWindowTitle(QStringLiteral("Płatnik ubezpieczenia zdrowotnego"));
    LabelName->setText(QStringLiteral("Udziałowiec"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_PLATNIK_ZDROWOTNEGO (ID_FIRMY, ID_UDZIALOWCA, KROTNOSC_ZDROWOTNEGO, TYTUL_UBEZPIECZENIA_KOD) "
        "values (:id_firmy, :ID_udzialowca, :krotnosc_zdrowotnego, :tytul_ubezpieczenia_kod)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_PLATNIK_ZDROWOTNEGO set ID_FIRMY = :id_firmy, KROTNOSC_ZDROWOTNEGO = :krotnosc_zdrowotnego, "
        "ID_UDZIALOWCA = :ID_udzialowca, TYTUL_UBEZPIECZENIA_KOD = :tytul_ubezpieczenia_kod where ID = :ID"));

    auto* form = new QFormLayout(Client);
    wfcbSamodzielneRozliczanie =
        new QCheckBox(QStringLiteral("Samodzielne rozliczanie ubezpieczenia zdrowotnego"), Client);
    wfcbSamodzielneRozliczanie->setObjectName(QStringLiteral("wfcbSamodzielneRozliczanie"));
    EFirma = new QLabel(Client);
    EFirma->setObjectName(QStringLiteral("EFirma"));
    EFirma->setFrameShape(QFrame::StyledPanel);
    EFirma->setMinimumWidth(250);
    BFirma = new QToolButton(Client);
    BFirma->setObjectName(QStringLiteral("BFirma"));
    BFirma->setText(QStringLiteral("..."));
    BFirma->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    auto* payer = new QHBoxLayout;
    payer->addWidget(EFirma, 1);
    payer->addWidget(BFirma);
    EKrotnosc = new TPBNumEdit(Client);
    EKrotnosc->setObjectName(QStringLiteral("EKrotnosc"));
    EKrotnosc->SetDecimals(0);
    ETytulUbezpieczenia = new TTytulUbezpieczenia(Client);
    ETytulUbezpieczenia->setObjectName(QStringLiteral("ETytulUbezpieczenia"));
    form->addRow(QString(), wfcbSamodzielneRozliczanie);
    form->addRow(QStringLiteral("Nazwa płatnika"), payer);
    form->addRow(QStringLiteral("Krotność"), EKrotnosc);
    form->addRow(QStringLiteral("Kod tytułu ubezpieczenia"), ETytulUbezpieczenia);

    connect(wfcbSamodzielneRozliczanie, &QCheckBox::clicked, this,
            [this] { RunHandler([this] { wfcbSamodzielneRozliczanieClick(); }); });
    connect(BFirma, &QToolButton::clicked, this, [this] { RunHandler([this] { BFirmaClick(); }); });
    // The multiplicity goes up to 1000, as far as the field reaches.
    connect(EKrotnosc, &TPBNumEdit::ValueChanged, this, [this](double value) {
        if (value > 1000)
            EKrotnosc->SetValue(1000);
    });
}

QString TFPlatnikZdrowotnego::companyName(int company) const
{
    return Connection()
        ->Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), company}})
        .toString();
}

void TFPlatnikZdrowotnego::PrepareForm(bool /*prepare*/)
{
    LName->setText(GetParameter(QStringLiteral("NazwaPlatnika")).toString());
    BFirma->setFocus();
    EFirma->setText(QStringLiteral("[Wybierz]"));
    EKrotnosc->SetValue(0);
    m_company = 0;
    wfcbSamodzielneRozliczanie->setChecked(false);
    BFirma->setEnabled(true);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowego płatnika"));
        EKrotnosc->SetValue(1);
        ETytulUbezpieczenia->KodEdit->setText(QStringLiteral("051000"));
    } else if (RowData) {
        setWindowTitle(QStringLiteral("Zmiana istniejącego płatnika"));
        EKrotnosc->SetValue(RowData->FieldByName(QStringLiteral("KROTNOSC_ZDROWOTNEGO"))->AsInteger());
        ETytulUbezpieczenia->KodEdit->setText(
            RowData->FieldByName(QStringLiteral("TYTUL_UBEZPIECZENIA_KOD"))->AsString().trimmed());
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        m_company = Connection()
                        ->Scalar(QStringLiteral("select ID_FIRMY from KP_PLATNIK_ZDROWOTNEGO where ID = :id"),
                                 {{QStringLiteral("id"), GetObjectID()}})
                        .toInt();
        wfcbSamodzielneRozliczanie->setChecked(m_company == 0);
        BFirma->setEnabled(m_company != 0);
        if (m_company == 0) {
            EFirma->setText(LName->text());
        } else {
            const QString name = companyName(m_company);
            if (!name.isEmpty())
                EFirma->setText(name);
        }
    }
}

void TFPlatnikZdrowotnego::wfcbSamodzielneRozliczanieClick()
{
    if (wfcbSamodzielneRozliczanie->isChecked()) {
        m_company = 0;
        EFirma->setText(LName->text());
        BFirma->setEnabled(false);
        return;
    }
    BFirma->setEnabled(true);
    BFirmaClick();
}

void TFPlatnikZdrowotnego::BFirmaClick()
{
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("TylkoDormo"));
    const int chosen = DataM->SelectFromBrowser(3, QString::number(m_company), TargetCommand).toInt();
    if (chosen != 0) {
        m_company = chosen;
        const QString name = companyName(chosen);
        if (!name.isEmpty())
            EFirma->setText(name);
        EKrotnosc->setFocus();
    } else if (m_company == 0) {
        wfcbSamodzielneRozliczanie->setChecked(true);
        wfcbSamodzielneRozliczanieClick();
    }
}

void TFPlatnikZdrowotnego::BOKClick()
{
    try {
        if (EKrotnosc->Value() <= 0)
            throw EQuenta(EKrotnosc, nullptr, QStringLiteral("Krotność ubezpieczenia zdrowotnego musi wynosić przynajmniej 1"));
        if (ETytulUbezpieczenia->KodEdit->text().trimmed().isEmpty())
            throw EQuenta(ETytulUbezpieczenia->KodEdit, nullptr, QStringLiteral("Podaj kod tytułu ubezpieczenia"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFPlatnikZdrowotnego::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("id_firmy"))->Value = m_company;
    parameters->ParamByName(QStringLiteral("krotnosc_zdrowotnego"))->Value = int(EKrotnosc->Value());
    parameters->ParamByName(QStringLiteral("ID_udzialowca"))->Value = GetParameter(QStringLiteral("IDUdzialowca")).toInt();
    parameters->ParamByName(QStringLiteral("tytul_ubezpieczenia_kod"))->Value = ETytulUbezpieczenia->KodEdit->text();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
}

namespace {
QPointer<TFPlatnikZdrowotnego> FPlatnikZdrowotnego;
} // namespace

void RegisterHealthPayerForm()
{
    RegisterEditorClass<TFPlatnikZdrowotnego>(QStringLiteral("TFPlatnikZdrowotnego"), FPlatnikZdrowotnego);
}

#include "moc_PlatnikZdrowotnego.cpp"
