#include "dormo/partners/DzieckoOkresy.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dormo/core/FieldLookups.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/RowFields.h"
#include "dormo/framework/WybierzUsunFr.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"

QDateEdit* PeriodDateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

namespace {

// A date as the engines return it: a date, a timestamp or ISO text.
QDate asDate(const QVariant& value) { return RowIsoDate(value); }

QDate monthStart(const QDate& d)
{
    return TDataCzas::PoczatekMiesiaca(TDateTime(d)).Date();
}
QDate monthEnd(const QDate& d)
{
    return TDataCzas::KoniecMiesiaca(TDateTime(d)).Date();
}

// Restores the flag on every way out, a raised error included.
class LoadingScope
{
public:
    explicit LoadingScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~LoadingScope() { m_flag = m_was; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

const QString kEndBeforeStart = QStringLiteral("Data końcowa nie może być wcześniejsza, niż data początkowa");

} // namespace

void ShowOpenDates(TFrBrowser* list)
{
    TWFGridModel* model = list->DBGrid->Model();
    model->DisplayHook = [model](int row, const QString& field) -> std::optional<QString> {
        if (field.compare(QLatin1String("DataOd"), Qt::CaseInsensitive) != 0 &&
            field.compare(QLatin1String("DataDo"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const QVariant value = model->Value(row, field);
        if (value.isNull() || !value.isValid() || value.toString().isEmpty())
            return TFDzieckoOkres::NieOkreslono;
        return std::nullopt;
    };
}

QDate RocznicaUrodzin(const QDate& born, int years)
{
    // Qt moves an invalid day to the month's last: 29 February becomes 28 February.
    return born.addYears(years);
}

// ---- a period with an end that may be left open ------------------------------------------------

TOpenEndDateEdit::TOpenEndDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

void TOpenEndDateEdit::SetOpen(bool open)
{
    m_open = open;
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QString TOpenEndDateEdit::textFromDateTime(const QDateTime& dateTime) const
{
    return m_open ? TFDzieckoOkres::NieOkreslono : QDateEdit::textFromDateTime(dateTime);
}

const QString TFDzieckoOkres::NieOkreslono = QStringLiteral("nie określono");

TFDzieckoOkres::TFDzieckoOkres(QWidget* owner, const QString& ownerColumn, const QString& ownerParameter)
    : TFFormatkaEdit(owner), m_ownerColumn(ownerColumn)
{
    m_ownerId = GetParameter(ownerParameter).toInt();
    InsertReturnsID = true;
    auto* layout = new QVBoxLayout(Client);
    m_body = new QWidget(Client);
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    auto* dates = new QFormLayout;
    EDataOd = PeriodDateEdit(Client, "EDataOd");
    EDataDo = new TOpenEndDateEdit(Client);
    EDataDo->setObjectName(QStringLiteral("EDataDo"));
    cbDataDo = new QCheckBox(Client);
    cbDataDo->setObjectName(QStringLiteral("cbDataDo"));
    auto* end = new QHBoxLayout;
    end->addWidget(cbDataDo);
    end->addWidget(EDataDo, 1);
    m_startLabel = new QLabel(QStringLiteral("Od "), Client);
    m_endLabel = new QLabel(QStringLiteral("Do"), Client);
    dates->addRow(m_startLabel, EDataOd);
    dates->addRow(m_endLabel, end);
    layout->addLayout(dates);
    layout->addStretch();
    AddBinding(QStringLiteral("DataOd"), 'd', EDataOd);
    AddBinding(QStringLiteral("DataDo"), 'd', EDataDo, cbDataDo);
    connect(cbDataDo, &QCheckBox::clicked, this, [this] { cbDataDoClick(); });
}

void TFDzieckoOkres::showEndFormat()
{
    EDataDo->SetOpen(!cbDataDo->isChecked());
}

void TFDzieckoOkres::cbDataDoClick()
{
    showEndFormat();
    if (!m_loading && cbDataDo->isChecked())
        EDataDo->setDate(EDataOd->date().addDays(1));
}

void TFDzieckoOkres::PrepareForm(bool /*prepare*/)
{
    LoadingScope loading(m_loading);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie danych"));
        LoadBindings(nullptr);
    } else {
        setWindowTitle(QStringLiteral("Edycja danych"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        LoadBindings(RowData);
    }
    showEndFormat();
    EDataOd->setFocus();
}

void TFDzieckoOkres::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(m_ownerColumn)->Value = m_ownerId;
    StoreBindings(parameters);
}

// ---- parent link -------------------------------------------------------------------------------

TFDzieckoRodzic::TFDzieckoRodzic(QWidget* owner)
    : TFDzieckoOkres(owner, QStringLiteral("ID_RODZICA"), QStringLiteral("IDRodzica"))
{
    setObjectName(QStringLiteral("FDzieckoRodzic"));
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_DZIECI_RODZICE (DataDo, DataOd, ID_DZIECKA, ID_RODZICA, UdzialPodatnika)\n"
        " values  (:DataDo, :DataOd, :ID_DZIECKA, :ID_RODZICA, :UdzialPodatnika)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_DZIECI_RODZICE\n set DataDo=:DataDo, DataOd=:DataOd, ID_DZIECKA=:ID_DZIECKA, "
        "ID_RODZICA=:ID_RODZICA, UdzialPodatnika=:UdzialPodatnika\n where ID=:ID"));
    auto* form = new QFormLayout;
    WybierzUsunDziecko = new TFrWybierzUsun(m_body);
    WybierzUsunDziecko->setObjectName(QStringLiteral("WybierzUsunDziecko"));
    WybierzUsunDziecko->DescriptionExpression = QStringLiteral("NAZWISKO || ' ' || IMIE");
    WybierzUsunDziecko->SetObjectType(162);
    WybierzUsunDziecko->OnZmienionoIDObiektu = [this](QObject*) { ChildChanged(); };
    form->addRow(QStringLiteral("Dziecko"), WybierzUsunDziecko);
    static_cast<QVBoxLayout*>(m_body->layout())->addLayout(form);
    EUdzialPodatnika = new TPBNumEdit(Client);
    EUdzialPodatnika->setObjectName(QStringLiteral("EUdzialPodatnika"));
    EUdzialPodatnika->SetDecimals(2);
    connect(EUdzialPodatnika, &TPBNumEdit::ValueChanged, this, [this](double value) {
        if (value > 100)
            EUdzialPodatnika->SetValue(100);
        else if (value < 0)
            EUdzialPodatnika->SetValue(0);
    });
    auto* share = new QFormLayout;
    share->addRow(QStringLiteral("Udział podatnika w odliczeniu ulgi"), EUdzialPodatnika);
    static_cast<QVBoxLayout*>(Client->layout())->insertLayout(2, share);
    AddBinding(QStringLiteral("ID_DZIECKA"), 'w', WybierzUsunDziecko);
    AddBinding(QStringLiteral("UdzialPodatnika"), 'f', EUdzialPodatnika);
}

void TFDzieckoRodzic::PrepareForm(bool prepare)
{
    TFDzieckoOkres::PrepareForm(prepare);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie danych dziecka"));
        EUdzialPodatnika->SetValue(100);
    } else {
        setWindowTitle(QStringLiteral("Edycja danych dziecka"));
    }
    WybierzUsunDziecko->setFocus();
}

void TFDzieckoRodzic::ChildChanged()
{
    if (m_loading)
        return;
    const int child = WybierzUsunDziecko->GetSelectedKey().toInt();
    QDate start = QDate::currentDate();
    if (child != 0) {
        const QDate born = asDate(GetObjectFieldValue(QStringLiteral("DataUrodzenia"), 162, child, true, QVariant()));
        if (born.isValid())
            start = born;
    }
    EDataOd->setDate(start);
    EDataDo->setDate(RocznicaUrodzin(start, 18));
}

void TFDzieckoRodzic::BOKClick()
{
    if (WybierzUsunDziecko->GetSelectedKey().toInt() == 0) {
        EQuenta(WybierzUsunDziecko, nullptr, QStringLiteral("Wybierz dziecko z listy")).Show();
        SetModalResult(mrNone);
    }
}

// ---- not studying ------------------------------------------------------------------------------

TFDzieckoNieuk::TFDzieckoNieuk(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDzieckoNieuk"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_DZIECKO_NIEUK (DataDo, DataOd, IDDziecka, Przyczyna) values  (:DataDo, :DataOd, "
        ":IDDziecka, :Przyczyna) \n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_DZIECKO_NIEUK set DataDo=:DataDo, DataOd=:DataOd, IDDziecka=:IDDziecka, Przyczyna=:Przyczyna "
        "\nwhere ID=:ID"));
    m_childId = GetParameter(QStringLiteral("IDDziecka")).toInt();
    m_born = asDate(GetParameter(QStringLiteral("DataUrodzenia")));
    m_age18 = RocznicaUrodzin(m_born, 18);
    m_age25 = RocznicaUrodzin(m_born, 25);

    auto* layout = new QVBoxLayout(Client);
    auto* dates = new QFormLayout;
    EDataOd = PeriodDateEdit(Client, "EDataOd");
    EDataDo = PeriodDateEdit(Client, "EDataDo");
    dates->addRow(QStringLiteral("Od "), EDataOd);
    dates->addRow(QStringLiteral("Do"), EDataDo);
    layout->addLayout(dates);
    auto* box = new QGroupBox(QStringLiteral("  Przyczyna "), Client);
    box->setObjectName(QStringLiteral("gbPrzyczyna"));
    auto* v = new QVBoxLayout(box);
    rgPrzyczyna = new QButtonGroup(box);
    rgPrzyczyna->setObjectName(QStringLiteral("rgPrzyczyna"));
    const QString reasons[] = {QStringLiteral("przerwa w nauce"), QStringLiteral("dochody powyżej limitu")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(reasons[i], box);
        radio->setObjectName(QStringLiteral("rgPrzyczyna%1").arg(i));
        rgPrzyczyna->addButton(radio, i);
        v->addWidget(radio);
    }
    layout->addWidget(box);
    layout->addStretch();
    AddBinding(QStringLiteral("DataOd"), 'd', EDataOd);
    AddBinding(QStringLiteral("DataDo"), 'd', EDataDo);
    AddBinding(QStringLiteral("Przyczyna"), 'x', rgPrzyczyna);
    connect(rgPrzyczyna, &QButtonGroup::idClicked, this, [this] { rgPrzyczynaClick(); });
    connect(EDataOd, &QDateEdit::editingFinished, this, [this] { EDataOdExit(); });
    connect(EDataDo, &QDateEdit::editingFinished, this, [this] { EDataDoExit(); });
}

QDate TFDzieckoNieuk::DefaultStartDate()
{
    const QVariant last = Connection()->Scalar(
        QStringLiteral("select DataDo from KP_DZIECKO_NIEUK where IDDziecka = :dziecko and DataDo is not null "
                       "order by DataDo desc limit 1"),
        {{QStringLiteral("dziecko"), m_childId}});
    const QDate stored = asDate(last);
    return (stored.isValid() ? stored : m_born).addDays(1);
}

void TFDzieckoNieuk::PrepareForm(bool /*prepare*/)
{
    LoadingScope loading(m_loading);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie danych"));
        LoadBindings(nullptr);
        // No reason is chosen for a new period.
        rgPrzyczyna->setExclusive(false);
        for (QAbstractButton* b : rgPrzyczyna->buttons())
            b->setChecked(false);
        rgPrzyczyna->setExclusive(true);
        const QDate start = DefaultStartDate();
        EDataOd->setDate(start);
        EDataDo->setDate(monthEnd(start));
    } else {
        setWindowTitle(QStringLiteral("Edycja danych"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        LoadBindings(RowData);
    }
    EDataOd->setFocus();
}

void TFDzieckoNieuk::FitPeriodToReason()
{
    const int reason = rgPrzyczyna->checkedId();
    if (reason == 0) {
        const QDate start = std::max(monthStart(EDataOd->date()), m_age18);
        EDataOd->setDate(start);
        EDataDo->setDate(std::min(monthEnd(start), m_age25));
    } else if (reason == 1) {
        const QDate start = std::max(QDate(EDataOd->date().year(), 1, 1), m_age18);
        EDataOd->setDate(start);
        EDataDo->setDate(std::min(QDate(start.year(), 12, 31), m_age25));
    }
}

void TFDzieckoNieuk::rgPrzyczynaClick()
{
    if (!m_loading)
        FitPeriodToReason();
}

void TFDzieckoNieuk::EDataOdExit()
{
    if (!m_loading)
        EDataOd->setDate(monthStart(EDataOd->date()));
}

void TFDzieckoNieuk::EDataDoExit()
{
    if (!m_loading)
        EDataDo->setDate(monthEnd(EDataDo->date()));
}

QString TFDzieckoNieuk::Odmowa() const
{
    const QDate from = EDataOd->date();
    const QDate to = EDataDo->date();
    if (from < m_age18)
        return QStringLiteral(
            "Data początkowa nie może być wcześniejsza niż data ukończenia 18 lat przez uczące się dziecko");
    if (from > m_age25)
        return QStringLiteral("Data początkowa nie może być późniejsza niż data ukończenia 25 lat przez dziecko");
    if (to < m_age18)
        return QStringLiteral(
            "Data końcowa nie może być wcześniejsza niż data ukończenia 18 lat przez uczące się dziecko");
    if (to < from)
        return kEndBeforeStart;
    if (rgPrzyczyna->checkedId() < 0)
        return QStringLiteral("Wybierz przyczynę zawieszenia prawa do ulgi");
    return {};
}

void TFDzieckoNieuk::BOKClick()
{
    const QString refusal = Odmowa();
    if (refusal.isEmpty())
        return;
    MsgBoxStop(refusal);
    SetModalResult(mrNone);
}

void TFDzieckoNieuk::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("IDDziecka"))->Value = m_childId;
    StoreBindings(parameters);
}

// ---- pension and marriage ----------------------------------------------------------------------

TFDzieckoRenta::TFDzieckoRenta(QWidget* owner)
    : TFDzieckoOkres(owner, QStringLiteral("IDDziecka"), QStringLiteral("IDDziecka"))
{
    setObjectName(QStringLiteral("FDzieckoRenta"));
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_DZIECKO_RENTA (DataDo, DataOd, IDDziecka)\n values  (:DataDo, :DataOd, :IDDziecka)\n "
        "returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_DZIECKO_RENTA\n set DataDo=:DataDo, DataOd=:DataOd, IDDziecka=:IDDziecka\n where ID=:ID"));
    auto* text = new QLabel(
        QStringLiteral("Okres, w którym dziecko otrzymuje rentę socjalną lub zasiłek pielęgnacyjny"), m_body);
    text->setObjectName(QStringLiteral("lbOkres"));
    text->setWordWrap(true);
    m_body->layout()->addWidget(text);
    m_startLabel->setText(QStringLiteral("Od dnia"));
    m_endLabel->setText(QStringLiteral("Do dnia"));
}

void TFDzieckoRenta::PrepareForm(bool prepare)
{
    TFDzieckoOkres::PrepareForm(prepare);
    if (Mode == 1) {
        LoadingScope loading(m_loading);
        EDataDo->setDate(monthEnd(EDataOd->date()));
    }
}

void TFDzieckoRenta::BOKClick()
{
    // An end left open is no date: only a given end is compared with the start.
    if (cbDataDo->isChecked() && EDataDo->date() < EDataOd->date()) {
        MsgBoxStop(kEndBeforeStart);
        SetModalResult(mrNone);
    }
}

TFDzieckoMalzonek::TFDzieckoMalzonek(QWidget* owner)
    : TFDzieckoOkres(owner, QStringLiteral("IDUdzialowca"), QStringLiteral("IDUdzialowca"))
{
    setObjectName(QStringLiteral("FDzieckoMalzonek"));
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_DZIECKO_MALZONEK (DataDo, DataOd, IDUdzialowca)\n values  (:DataDo, :DataOd, "
        ":IDUdzialowca)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_DZIECKO_MALZONEK\n set DataDo=:DataDo, DataOd=:DataOd, IDUdzialowca=:IDUdzialowca\n where "
        "ID=:ID"));
    connect(EDataDo, &QDateEdit::dateChanged, this, [this] { EDataDoChange(); });
}

void TFDzieckoMalzonek::EDataDoChange()
{
    if (m_loading)
        return;
    if (!cbDataDo->isChecked()) {
        cbDataDo->setChecked(true);
        showEndFormat();
    }
    EDataDo->setMinimumDate(EDataOd->date().addDays(1));
}

void TFDzieckoMalzonek::BOKClick()
{
    if (cbDataDo->isChecked() && EDataDo->date() < EDataOd->date()) {
        MsgBoxStop(kEndBeforeStart);
        SetModalResult(mrNone);
    }
}

// ---- registration ------------------------------------------------------------------------------

namespace {
QPointer<TFDzieckoRodzic> FDzieckoRodzic;
QPointer<TFDzieckoNieuk> FDzieckoNieuk;
QPointer<TFDzieckoRenta> FDzieckoRenta;
QPointer<TFDzieckoMalzonek> FDzieckoMalzonek;
} // namespace

void RegisterChildPeriodForms()
{
    RegisterEditorClass<TFDzieckoRodzic>(QStringLiteral("TFDzieckoRodzic"), FDzieckoRodzic);
    RegisterEditorClass<TFDzieckoNieuk>(QStringLiteral("TFDzieckoNieuk"), FDzieckoNieuk);
    RegisterEditorClass<TFDzieckoRenta>(QStringLiteral("TFDzieckoRenta"), FDzieckoRenta);
    RegisterEditorClass<TFDzieckoMalzonek>(QStringLiteral("TFDzieckoMalzonek"), FDzieckoMalzonek);
}

#include "moc_DzieckoOkresy.cpp"
