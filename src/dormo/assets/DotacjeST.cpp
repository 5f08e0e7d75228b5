#include "dormo/assets/DotacjeST.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

TFDotacjeST::TFDotacjeST(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDotacjeST"));
    setWindowTitle(QStringLiteral("Kwoty nie podlegająca zaliczeniu w koszty"));
    LabelName->setText(QStringLiteral("Nazwa ŚT:"));
    auto* column = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    EData = new QDateEdit(Client);
    EData->setObjectName(QStringLiteral("EData"));
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(QStringLiteral("Data"), EData);
    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    form->addRow(QStringLiteral("Kwota"), EKwota);
    EOpis = new QLineEdit(Client);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    EOpis->setMaxLength(100);
    form->addRow(QStringLiteral("Opis"), EOpis);
    EDotacja = new QCheckBox(QStringLiteral("Dotacja"), Client);
    EDotacja->setObjectName(QStringLiteral("EDotacja"));
    form->addRow(QString(), EDotacja);
    column->addLayout(form);
    InfoBox = new QLabel(QStringLiteral("<b>Uwaga!</b><br>Pozycje zaznaczone jako 'Dotacja' są sumowane narastająco od "
                                        "początku. Pozostałe pozycje ustalają limit w okresie rozpoczynającym się od "
                                        "podanej daty."),
                         Client);
    InfoBox->setObjectName(QStringLiteral("InfoBox"));
    InfoBox->setWordWrap(true);
    column->addWidget(InfoBox);
    column->addStretch(1);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    AddBinding(QStringLiteral("KWOTA"), 'f', EKwota);
    AddBinding(QStringLiteral("OPIS"), 't', EOpis);
}

TADOConnection* TFDotacjeST::db() const
{
    TADOConnection* connection = Connection();
    return connection ? connection : DataM->EditConnection;
}

void TFDotacjeST::PrepareForm(bool /*prepare*/)
{
    m_asset = ListaParametrow.GetParametr(QStringLiteral("ID_SRODKA"), FormKey).toInt();
    LName->setText(ListaParametrow.GetParametr(QStringLiteral("NazwaSrodka"), FormKey).toString());
    m_acceptance = TDateTime(ListaParametrow.GetParametr(QStringLiteral("DataPrzyjecia"), FormKey).toDate());
    const QVariant strikeOff = ListaParametrow.GetParametr(QStringLiteral("DataSkreslenia"), FormKey);
    m_strikeOff = strikeOff.isValid() && strikeOff.toDate().isValid() ? TDateTime(strikeOff.toDate()) : TDateTime();
    // One value caps the subsidies whether a row is added or edited: the acceptance value.
    m_value = ListaParametrow.GetParametr(QStringLiteral("WartoscPrzyjecia"), FormKey).toDouble();
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Wprowadzanie kwoty"));
        EData->setDate(QDate::currentDate());
        m_oldDate = TDateTime();
    } else if (Mode == 2 && RowData) {
        LoadBindings(RowData);
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        EData->setDate(QDate::fromString(RowData->FieldByName(QStringLiteral("DataDotacji"))->AsString().left(10), Qt::ISODate));
        EDotacja->setChecked(RowData->FieldByName(QStringLiteral("Dotacja"))->AsInteger() != 0);
        setWindowTitle(QStringLiteral("Edycja kwoty"));
        m_oldDate = TDateTime(EData->date());
        EKwota->setFocus();
    }
}

void TFDotacjeST::BOKClick()
{
    const QDate date = EData->date();
    CheckMonthsNotLocked(TAktualnaFirma::ID, -1, TDateTime(date), m_oldDate);
    if (IstniejaOdpisyOdDaty(m_asset, TDateTime(date), db()) &&
        MsgBox(QStringLiteral("Data kwoty musi być późniejsza niż data ostatniej zaksięgowanej raty amortyzacji\nw "
                              "przeciwnym razie kwoty zaliczane w koszty mogą być nieprawidłowe.\nCzy na pewno zapisać?"),
               QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        throw EQuenta();
    if (EKwota->Value() < 0.0)
        throw EQuenta(EKwota, nullptr, QStringLiteral("Wpisz kwotę równą zero lub większą"));
    QWidget* dateControl = EData->isEnabled() ? EData : nullptr;
    if (date < m_acceptance.Date())
        throw EQuenta(dateControl, nullptr,
                      QStringLiteral("Data kwoty nie może być wcześniejsza niż data przyjęcia do użytkowania ( ") +
                          STLongDate(m_acceptance.Date()) + QStringLiteral(" )"));
    if (m_strikeOff.Date().isValid() && m_strikeOff.Date() > QDate(1900, 1, 1) && date > m_strikeOff.Date())
        throw EQuenta(dateControl, nullptr,
                      QStringLiteral("Data kwoty nie może być późniejsza niż data likwidacji ( ") +
                          STLongDate(m_strikeOff.Date()) + QStringLiteral(" )"));
    if (!EDotacja->isChecked())
        return;
    const double others = SumaDotacjiST(m_asset, GetObjectID(), Mode == 2, db());
    const double room = std::max(0.0, TAlgoTools::Round(m_value - others, 0.01));
    if (TAlgoTools::Round(EKwota->Value() + others, 0.01) > TAlgoTools::Round(m_value, 0.01)) {
        EKwota->SetValue(room);
        throw EQuenta(EKwota, nullptr,
                      QStringLiteral("Ta kwota dotacji, wraz z sumą kwot dotacji dotychczas wprowadzonych, spowoduje "
                                     "przekroczenie wartości nabycia środka trwałego.\r\nMaksymalna kwota dotacji wynosi ") +
                          FormatNumber(room, QStringLiteral("#,##0.00")) + QStringLiteral(" zł"));
    }
}

void TFDotacjeST::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_SRODKA"))->Value = m_asset;
    parameters->ParamByName(QStringLiteral("DataDotacji"))->Value = EData->date().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("Dotacja"))->Value = EDotacja->isChecked() ? 1 : 0;
    StoreBindings(parameters);
}

#include "moc_DotacjeST.cpp"
