#include "dormo/finance/ZapisTerminPlatnosci.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "dormo/core/Data.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

TFZapisTerminPlatnosci::TFZapisTerminPlatnosci(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZapisTerminPlatnosci"));
    setWindowTitle(QStringLiteral("Termin płatności"));
    LabelName->setText(QStringLiteral("Termin płatności"));
    LName->setText(LabelName->text());
    auto* layout = new QHBoxLayout(Client);
    auto* label = new QLabel(QStringLiteral("Termin"), Client);
    BezTerminuCheckBox = new QCheckBox(Client);
    BezTerminuCheckBox->setObjectName(QStringLiteral("BezTerminuCheckBox"));
    BezTerminuCheckBox->setChecked(true);
    TerminEdit = new QDateEdit(Client);
    TerminEdit->setObjectName(QStringLiteral("TerminEdit"));
    TerminEdit->setCalendarPopup(true);
    TerminEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    label->setBuddy(TerminEdit);
    layout->addWidget(label);
    layout->addWidget(BezTerminuCheckBox);
    layout->addWidget(TerminEdit);
    layout->addStretch();
    connect(BezTerminuCheckBox, &QCheckBox::toggled, this, [this] { BezTerminuCheckBoxClick(); });

    m_entryId = ListaParametrow.GetParametr(QStringLiteral("IDZapisu")).toInt();
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFZapisTerminPlatnosci::BezTerminuCheckBoxClick()
{
    TerminEdit->setEnabled(BezTerminuCheckBox->isChecked());
}

void TFZapisTerminPlatnosci::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT"))->AsInteger());
        TField* term = RowData->FieldByName(QStringLiteral("TERMIN"));
        BezTerminuCheckBox->setChecked(!term->IsNull());
        TerminEdit->setDate(term->IsNull() ? QDate::currentDate() : term->AsDateTime().Date());
    } else {
        BezTerminuCheckBox->setChecked(true);
        TerminEdit->setDate(QDate::currentDate());
    }
    BezTerminuCheckBoxClick();
}

void TFZapisTerminPlatnosci::ApplyChanges(TParameters* parameters)
{
    TParameter* term = parameters->ParamByName(QStringLiteral("TERMIN"));
    if (BezTerminuCheckBox->isChecked())
        TDataM::SetDateParameter(term, TDateTime(TerminEdit->date()));
    else
        term->Value = QVariant();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_KP_ZAPIS"))->Value = m_entryId;
}

TFZapisTerminPlatnosciOpis::TFZapisTerminPlatnosciOpis(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZapisTerminPlatnosciOpis"));
    setWindowTitle(QStringLiteral("Opis terminu płatności"));
    LabelName->setText(QStringLiteral("Opis terminu płatności"));
    LName->setText(LabelName->text());
    auto* layout = new QFormLayout(Client);
    IloscEdit = new TPBNumEdit(Client);
    IloscEdit->setObjectName(QStringLiteral("IloscEdit"));
    IloscEdit->SetDecimals(2);
    JednostkaEdit = new QLineEdit(Client);
    JednostkaEdit->setObjectName(QStringLiteral("JednostkaEdit"));
    JednostkaEdit->setMaxLength(50);
    ZdarzenieEdit = new QLineEdit(Client);
    ZdarzenieEdit->setObjectName(QStringLiteral("ZdarzenieEdit"));
    ZdarzenieEdit->setMaxLength(256);
    ZdarzenieEdit->setMinimumWidth(360);
    layout->addRow(QStringLiteral("Ilość"), IloscEdit);
    layout->addRow(QStringLiteral("Klucz"), JednostkaEdit);
    layout->addRow(QStringLiteral("Zdarzenie początkowe"), ZdarzenieEdit);

    m_termId = ListaParametrow.GetParametr(QStringLiteral("IDTerminu")).toInt();
    AddBinding(QStringLiteral("ILOSC"), 'f', IloscEdit);
    AddBinding(QStringLiteral("JEDNOSTKA"), 'a', JednostkaEdit);
    AddBinding(QStringLiteral("ZDARZENIE_POCZATKOWE"), 'a', ZdarzenieEdit);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFZapisTerminPlatnosciOpis::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT_OPIS"))->AsInteger());
        LoadBindings(RowData);
    } else {
        LoadBindings(nullptr);
    }
    IloscEdit->setFocus();
}

void TFZapisTerminPlatnosciOpis::BOKClick()
{
    try {
        if (IloscEdit->Value() < 0)
            throw EQuenta(IloscEdit, nullptr, QStringLiteral("Proszę wpisać ilość większą lub równą zero!"));
        if (JednostkaEdit->text().trimmed().isEmpty())
            throw EQuenta(JednostkaEdit, nullptr, QStringLiteral("Proszę wpisać jednostkę!"));
        if (ZdarzenieEdit->text().trimmed().isEmpty())
            throw EQuenta(ZdarzenieEdit, nullptr, QStringLiteral("Proszę wpisać zdarzenie początkowe!"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFZapisTerminPlatnosciOpis::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT_OPIS"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_KP_ZAPIS_TERMIN_PLAT"))->Value = m_termId;
    StoreBindings(parameters);
}

#include "moc_ZapisTerminPlatnosci.cpp"
