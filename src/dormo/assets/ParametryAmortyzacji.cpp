#include "dormo/assets/ParametryAmortyzacji.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const char* const kTypes[] = {"liniowa", "degresywna", "preferencyjna"};

// The types each strategy offers, first the one it starts with.
QList<int> OfferedTypes(int strategy)
{
    switch (strategy) {
    case 0:
        return {1};
    case 1:
        return {2, 1};
    case 2:
        return {3, 1};
    case 3:
        return {3, 2, 1};
    default:
        return {};
    }
}

// The coefficients' bounds: "0.0" with a point, as the messages show them.
QString OneDecimal(double value)
{
    return QLocale::c().toString(value, 'f', 1);
}

} // namespace

QString TFParametryAmortyzacji::TypeName(int type)
{
    return type >= 1 && type <= 3 ? QString::fromLatin1(kTypes[type - 1]) : QString();
}

double TFParametryAmortyzacji::MaxCoefficient(int strategy)
{
    switch (strategy) {
    case 0:
    case 2:
        return 6.0;
    case 1:
    case 3:
        return 4.0;
    default:
        return 0.0;
    }
}

TFParametryAmortyzacji::TFParametryAmortyzacji(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FParametryAmortyzacji"));
    setWindowTitle(QStringLiteral("Parametry amortyzacji"));
    LabelName->hide();
    LName->hide();
    auto* column = new QVBoxLayout(Client);
    auto* period = new QGroupBox(QStringLiteral("Okres obowiązywania"), Client);
    auto* periodRow = new QHBoxLayout(period);
    WFCBOdPoczatku = new QCheckBox(QStringLiteral("Od początku"), period);
    WFCBOdPoczatku->setObjectName(QStringLiteral("WFCBOdPoczatku"));
    LOdDnia = new QLabel(QStringLiteral("Od dnia"), period);
    WFDTPObowiazujeOdDnia = new QDateEdit(period);
    WFDTPObowiazujeOdDnia->setObjectName(QStringLiteral("WFDTPObowiazujeOdDnia"));
    WFDTPObowiazujeOdDnia->setCalendarPopup(true);
    WFDTPObowiazujeOdDnia->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    WFDTPObowiazujeOdDnia->setDate(QDate::currentDate());
    WFDTPObowiazujeOdDnia->installEventFilter(this);
    periodRow->addWidget(WFCBOdPoczatku);
    periodRow->addWidget(LOdDnia);
    periodRow->addWidget(WFDTPObowiazujeOdDnia);
    column->addWidget(period);
    auto* form = new QFormLayout;
    WFCBRodzajAmortyzacji = new QComboBox(Client);
    WFCBRodzajAmortyzacji->setObjectName(QStringLiteral("WFCBRodzajAmortyzacji"));
    form->addRow(QStringLiteral("Metoda amortyzacji"), WFCBRodzajAmortyzacji);
    Label4 = new QLabel(QStringLiteral("Współczynnik  "), Client);
    Label4->setObjectName(QStringLiteral("Label4"));
    EWspolczynnik = new TPBNumEdit(Client);
    EWspolczynnik->setObjectName(QStringLiteral("EWspolczynnik"));
    EWspolczynnik->SetDecimals(4);
    form->addRow(Label4, EWspolczynnik);
    Label3 = new QLabel(QStringLiteral("Współczynnik porównawczy :"), Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    EWspolczynnikPorownawczy = new TPBNumEdit(Client);
    EWspolczynnikPorownawczy->setObjectName(QStringLiteral("EWspolczynnikPorownawczy"));
    EWspolczynnikPorownawczy->SetDecimals(4);
    form->addRow(Label3, EWspolczynnikPorownawczy);
    column->addLayout(form);
    column->addStretch(1);

    connect(WFCBRodzajAmortyzacji, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { WFCBRodzajAmortyzacjiChange(); }); });
    connect(WFCBOdPoczatku, &QCheckBox::clicked, this, [this] { RunHandler([this] { WFCBOdPoczatkuClick(); }); });
    connect(WFDTPObowiazujeOdDnia, &QDateEdit::editingFinished, this,
            [this] { RunHandler([this] { WFDTPObowiazujeOdDniaExit(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    AddBinding(QStringLiteral("WSPOLCZYNNIK"), 'f', EWspolczynnik);
    AddBinding(QStringLiteral("WSPOLCZYNNIK_POROWNAWCZY"), 'f', EWspolczynnikPorownawczy);
}

bool TFParametryAmortyzacji::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == WFDTPObowiazujeOdDnia && event->type() == QEvent::FocusOut)
        RunHandler([this] { WFDTPObowiazujeOdDniaExit(); });
    return TFFormatkaEdit::eventFilter(watched, event);
}

void TFParametryAmortyzacji::PrepareForm(bool /*prepare*/)
{
    m_asset = ListaParametrow.GetParametr(QStringLiteral("ID_SRODKA"), FormKey).toInt();
    const int strategy = ListaParametrow.GetParametr(QStringLiteral("ID_STRATEGII"), FormKey).toInt();
    m_max = MaxCoefficient(strategy);
    {
        const QSignalBlocker quiet(WFCBRodzajAmortyzacji);
        WFCBRodzajAmortyzacji->clear();
        for (const int type : OfferedTypes(strategy)) WFCBRodzajAmortyzacji->addItem(TypeName(type), type);
        WFCBRodzajAmortyzacji->setCurrentIndex(WFCBRodzajAmortyzacji->count() > 0 ? 0 : -1);
    }
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Wprowadzanie parametrów amortyzacji"));
        EWspolczynnik->SetValue(1.0);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja parametrów amortyzacji"));
        const QSignalBlocker quiet(WFCBRodzajAmortyzacji);
        WFCBRodzajAmortyzacji->setCurrentIndex(WFCBRodzajAmortyzacji->findText(TypeName(RowData->Fields(3)->AsInteger())));
        LoadBindings(RowData);
        const QDate from = QDate::fromString(RowData->FieldByName(QStringLiteral("DATA_OD"))->AsString().left(10), Qt::ISODate);
        if (from.isValid() && from > QDate(1900, 1, 1)) {
            WFDTPObowiazujeOdDnia->setDate(from);
            WFCBOdPoczatku->setChecked(false);
            LOdDnia->setVisible(true);
            WFDTPObowiazujeOdDnia->setVisible(true);
            WFDTPObowiazujeOdDnia->setEnabled(true);
        } else {
            WFCBOdPoczatku->setChecked(true);
            WFCBOdPoczatkuClick();
        }
    }
    WFCBRodzajAmortyzacjiChange();
    (WFDTPObowiazujeOdDnia->isEnabled() && !WFCBOdPoczatku->isChecked() ? static_cast<QWidget*>(WFDTPObowiazujeOdDnia)
                                                                         : static_cast<QWidget*>(EWspolczynnik))
        ->setFocus();
}

void TFParametryAmortyzacji::WFCBRodzajAmortyzacjiChange()
{
    const bool preferential = WFCBRodzajAmortyzacji->currentText() == QStringLiteral("preferencyjna");
    Label3->setVisible(preferential);
    EWspolczynnikPorownawczy->setVisible(preferential);
    if (preferential) {
        Label4->setText(QStringLiteral("Współczynnik "));
    } else {
        Label4->setText(QStringLiteral("Współczynnik  "));
        EWspolczynnikPorownawczy->SetValue(0.0);
    }
}

void TFParametryAmortyzacji::WFCBOdPoczatkuClick()
{
    const bool fromStart = WFCBOdPoczatku->isChecked();
    if (fromStart) {
        WFDTPObowiazujeOdDnia->setDate(QDate(1900, 1, 1));
    } else {
        const QDate today = QDate::currentDate();
        WFDTPObowiazujeOdDnia->setDate(QDate(today.year(), today.month(), 1));
    }
    LOdDnia->setEnabled(!fromStart);
    LOdDnia->setVisible(!fromStart);
    WFDTPObowiazujeOdDnia->setEnabled(!fromStart);
    WFDTPObowiazujeOdDnia->setVisible(!fromStart);
}

void TFParametryAmortyzacji::WFDTPObowiazujeOdDniaExit()
{
    const QDate date = WFDTPObowiazujeOdDnia->date();
    if (date.isValid() && date.day() != 1) WFDTPObowiazujeOdDnia->setDate(QDate(date.year(), date.month(), 1));
}

void TFParametryAmortyzacji::BOKClick()
{
    WFDTPObowiazujeOdDniaExit();
    if (WFCBRodzajAmortyzacji->currentIndex() < 0)
        throw EQuenta(WFCBRodzajAmortyzacji, nullptr, QStringLiteral("Wybierz metodę amortyzacji"));
    const double coefficient = EWspolczynnik->Value();
    if (coefficient > m_max || coefficient <= 0.0)
        throw EQuenta(EWspolczynnik, nullptr,
                      Label4->text() + QStringLiteral(" dla wybranej metody musi być większy od 0.0 i nie większy od ") +
                          OneDecimal(m_max));
    if (!EWspolczynnikPorownawczy->isHidden()) {
        const double comparative = EWspolczynnikPorownawczy->Value();
        if (comparative > 2.0 || comparative <= 0.0)
            throw EQuenta(EWspolczynnikPorownawczy, nullptr,
                          Label3->text() + QStringLiteral("musi być większy od 0.0 i nie większy od 2.0 "));
    }
}

void TFParametryAmortyzacji::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("ID_TYPU_AMORTYZACJI"))->Value =
        1 + int(std::find_if(std::begin(kTypes), std::end(kTypes),
                             [this](const char* t) { return WFCBRodzajAmortyzacji->currentText() == QLatin1String(t); }) -
                std::begin(kTypes));
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_SRODKA"))->Value = m_asset;
    parameters->ParamByName(QStringLiteral("DATA_OD"))->Value =
        WFCBOdPoczatku->isChecked() ? QString::fromLatin1(ZeroDateText) : WFDTPObowiazujeOdDnia->date().toString(Qt::ISODate);
    StoreBindings(parameters);
}

#include "moc_ParametryAmortyzacji.cpp"
