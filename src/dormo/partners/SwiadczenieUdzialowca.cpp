#include "dormo/partners/SwiadczenieUdzialowca.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kBenefitTable = QStringLiteral("KP_SWIADCZENIE_UDZIALOWCA");

QDateEdit* benefitDate(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QToolButton* benefitCodeButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    return button;
}

} // namespace

const QString BenefitListSql =
    QStringLiteral("select ID, ID_UDZIALOWCA, KOD_SWIADCZENIA, OKRES_OD, OKRES_DO, ILOSC_DNI, KOD_CHOROBY, KWOTA from "
                   "KP_SWIADCZENIE_UDZIALOWCA");

void AddBenefitColumns(TWFDBGrid* grid)
{
    grid->AddCol(QStringLiteral("KOD_SWIADCZENIA"), QStringLiteral("Kod świadczenia"), 100);
    grid->AddCol(QStringLiteral("OKRES_OD"), QStringLiteral("Od dnia"), 90, dormo::db::ColumnKind::Date);
    grid->AddCol(QStringLiteral("OKRES_DO"), QStringLiteral("Do dnia"), 90, dormo::db::ColumnKind::Date);
    grid->AddCol(QStringLiteral("ILOSC_DNI"), QStringLiteral("Ilość dni"), 70, dormo::db::ColumnKind::Number);
    grid->SetColumnFormat(QStringLiteral("ILOSC_DNI"), QStringLiteral("#"));
    grid->AddCol(QStringLiteral("KOD_CHOROBY"), QStringLiteral("Kod choroby"), 90);
    grid->AddCol(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 100, dormo::db::ColumnKind::Number);
    grid->SetColumnFormat(QStringLiteral("KWOTA"), QStringLiteral("#,##0.00"));
}

// ---- list --------------------------------------------------------------------------------------

TFSwiadczenieUdzialowcaB::TFSwiadczenieUdzialowcaB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FSwiadczenieUdzialowcaB"));
    setWindowTitle(QStringLiteral("Świadczenia udziałowca"));
    LBig->setText(QStringLiteral("Świadczenia udziałowca"));
    // The owner key the list was opened with: a partner, or 0.
    m_owner = BrowserMode;
    BrowseDataSet->SqlSource = BenefitListSql;
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("OKRES_OD");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :wlasciciel");
    BrowseDataSet->SetParam(QStringLiteral("wlasciciel"), m_owner);
    SetKind(Kind);
    AddBenefitColumns(DBGrid);

    PrzejmijOperacje([this] { BDodajClick(); }, [this] { BPoprawClick(); }, [this] { BUsunClick(); });
}

void TFSwiadczenieUdzialowcaB::passHeader(bool add)
{
    BrowserMode = m_owner;
    const bool partner = m_owner != 0;
    ListaParametrow.AddParametr(QStringLiteral("NaglowekFormatki"),
                                partner ? (add ? QStringLiteral("Udzialowiec") : QStringLiteral("Udzialowiec: "))
                                        : QString());
    ListaParametrow.AddParametr(QStringLiteral("Udzialowiec"),
                                partner ? TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1
                                        : QString());
}

void TFSwiadczenieUdzialowcaB::BDodajClick()
{
    passHeader(true);
    TFBrowser::BInsertClick();
}

void TFSwiadczenieUdzialowcaB::BPoprawClick()
{
    passHeader(false);
    TFBrowser::BUpdateClick();
}

void TFSwiadczenieUdzialowcaB::BUsunClick()
{
    // Neither end of a period may lie in a locked month.
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("OKRES_OD"), kBenefitTable, TAktualnyUdzialowiec::ID, QStringLiteral("ID"),
                           QStringLiteral("ID_UDZIALOWCA"));
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("OKRES_DO"), kBenefitTable, TAktualnyUdzialowiec::ID, QStringLiteral("ID"),
                           QStringLiteral("ID_UDZIALOWCA"));
    TFBrowser::BDelClick();
}

// ---- edit form ---------------------------------------------------------------------------------

TFSwiadczenieUdzialowca::TFSwiadczenieUdzialowca(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSwiadczenieUdzialowca"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_SWIADCZENIE_UDZIALOWCA (ID_UDZIALOWCA, KOD_SWIADCZENIA, OKRES_OD, OKRES_DO, ILOSC_DNI, "
        "KOD_CHOROBY, KWOTA) values (:ID_UDZIALOWCA, :Kod_Swiadczenia, :Okres_Od, :Okres_Do, :Ilosc_Dni, "
        ":Kod_Choroby, :Kwota)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_SWIADCZENIE_UDZIALOWCA set KOD_SWIADCZENIA = :Kod_Swiadczenia, OKRES_OD = :Okres_Od, OKRES_DO = "
        ":Okres_Do, ILOSC_DNI = :Ilosc_Dni, KOD_CHOROBY = :Kod_Choroby, KWOTA = :Kwota where ID = :ID"));

    auto* form = new QFormLayout(Client);
    EKod_Swiadczenia = FormLineEdit(Client, "EKod_Swiadczenia", 3);
    BSwiadczenieKod = benefitCodeButton(Client, "BSwiadczenieKod");
    auto* code = new QHBoxLayout;
    code->addWidget(EKod_Swiadczenia);
    code->addWidget(BSwiadczenieKod);
    code->addStretch();
    EOkres_Od = benefitDate(Client, "EOkres_Od");
    EOkres_Do = benefitDate(Client, "EOkres_Do");
    auto* period = new QHBoxLayout;
    period->addWidget(EOkres_Od);
    period->addWidget(new QLabel(QStringLiteral("Do"), Client));
    period->addWidget(EOkres_Do);
    period->addStretch();
    EIlosc_Dni = new TPBNumEdit(Client);
    EIlosc_Dni->setObjectName(QStringLiteral("EIlosc_Dni"));
    EIlosc_Dni->SetDecimals(0);
    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    EKod_Choroby = FormLineEdit(Client, "EKod_Choroby", 3);
    BKod_Choroby = benefitCodeButton(Client, "BKod_Choroby");
    auto* illness = new QHBoxLayout;
    illness->addWidget(EKod_Choroby);
    illness->addWidget(BKod_Choroby);
    illness->addStretch();
    form->addRow(QStringLiteral("Kod świadczenia / przerwy"), code);
    form->addRow(QStringLiteral("Za okres od"), period);
    form->addRow(QStringLiteral("Ilość dni"), EIlosc_Dni);
    form->addRow(QStringLiteral("Kwota"), EKwota);
    form->addRow(QStringLiteral("Kod choroby"), illness);

    AddBinding(QStringLiteral("Kod_Swiadczenia"), 'a', EKod_Swiadczenia);
    AddBinding(QStringLiteral("Okres_Od"), 'd', EOkres_Od);
    AddBinding(QStringLiteral("Okres_Do"), 'd', EOkres_Do);
    AddBinding(QStringLiteral("Ilosc_Dni"), 'f', EIlosc_Dni);
    AddBinding(QStringLiteral("Kwota"), 'f', EKwota);
    AddBinding(QStringLiteral("Kod_Choroby"), 'a', EKod_Choroby);

    connect(EOkres_Od, &QDateEdit::dateChanged, this, &TFSwiadczenieUdzialowca::EOkres_OdChange);
    connect(EOkres_Do, &QDateEdit::dateChanged, this, &TFSwiadczenieUdzialowca::EOkres_DoChange);
    connect(EIlosc_Dni, &TPBNumEdit::ValueChanged, this, &TFSwiadczenieUdzialowca::EIlosc_DniChange);
    // Both buttons choose the benefit code; the illness code is typed.
    for (QToolButton* button : {BSwiadczenieKod, BKod_Choroby})
        connect(button, &QToolButton::clicked, this, [this] { RunHandler([this] { BSwiadczenieKodClick(); }); });
}

void TFSwiadczenieUdzialowca::PrepareForm(bool /*prepare*/)
{
    m_owner = BrowserMode;
    LabelName->setText(GetParameter(QStringLiteral("NaglowekFormatki")).toString());
    LName->setText(GetParameter(QStringLiteral("Udzialowiec")).toString());
    m_firstDay = QDate();
    m_lastDay = QDate();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowego świadczenia / przerwy"));
        LoadBindings(nullptr);
        const QDate today = QDate::currentDate();
        const QDate start = DataMiesiacaAktualnego.IsEmpty() ? QDate(today.year(), today.month(), 1)
                                                             : DataMiesiacaAktualnego.Date();
        EOkres_Od->setDate(start);
        EOkres_OdChange();
    } else if (RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja świadczenia / przerwy"));
        m_coupling = true;
        LoadBindings(RowData);
        m_coupling = false;
        m_firstDay = EOkres_Od->date();
        m_lastDay = EOkres_Do->date();
    }
}

void TFSwiadczenieUdzialowca::EOkres_OdChange()
{
    if (m_coupling)
        return;
    if (EOkres_Do->date() < EOkres_Od->date()) {
        const QSignalBlocker block(EOkres_Do);
        EOkres_Do->setDate(EOkres_Od->date());
    }
    EOkres_DoChange();
}

void TFSwiadczenieUdzialowca::EOkres_DoChange()
{
    if (m_coupling)
        return;
    m_coupling = true;
    EIlosc_Dni->SetValue(double(EOkres_Od->date().daysTo(EOkres_Do->date()) + 1));
    m_coupling = false;
}

void TFSwiadczenieUdzialowca::EIlosc_DniChange()
{
    if (m_coupling)
        return;
    const int days = int(EIlosc_Dni->Value());
    if (days == 0)
        return;
    m_coupling = true;
    EOkres_Do->setDate(EOkres_Od->date().addDays(days - 1));
    m_coupling = false;
}

void TFSwiadczenieUdzialowca::BSwiadczenieKodClick()
{
    EKod_Swiadczenia->setText(Dormos::WybierzKodZUS(6, EKod_Swiadczenia->text()));
}

void TFSwiadczenieUdzialowca::BOKClick()
{
    try {
        const auto day = [](const QDate& date) { return date.isValid() ? TDateTime(date) : TDateTime(); };
        CheckMonthsNotLocked(TAktualnyUdzialowiec::ID, 0, day(EOkres_Od->date()), day(m_firstDay));
        CheckMonthsNotLocked(TAktualnyUdzialowiec::ID, 0, day(EOkres_Do->date()), day(m_lastDay));
        if (EKod_Swiadczenia->text().trimmed().isEmpty())
            throw EQuenta(EKod_Swiadczenia, nullptr, QStringLiteral("Wpisz kod świadczenia"));
        if (EOkres_Od->date().toString(QStringLiteral("yyyyMM")) != EOkres_Do->date().toString(QStringLiteral("yyyyMM")))
            throw EQuenta(EOkres_Do, nullptr,
                          QStringLiteral("Jeden wpis może obejmować okres w obrębie tylko jednego miesiąca."));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFSwiadczenieUdzialowca::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = m_owner;
    StoreBindings(parameters);
}

namespace {
QPointer<TFSwiadczenieUdzialowca> FSwiadczenieUdzialowca;
} // namespace

void RegisterPartnerBenefits()
{
    RegisterBrowser({TFSwiadczenieUdzialowcaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFSwiadczenieUdzialowcaB(owner); });
    RegisterEditorClass<TFSwiadczenieUdzialowca>(QStringLiteral("TFSwiadczenieUdzialowca"), FSwiadczenieUdzialowca);
}

#include "moc_SwiadczenieUdzialowca.cpp"
