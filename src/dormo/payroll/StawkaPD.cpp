#include "dormo/payroll/StawkaPD.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

const QString kFlatRatesInsert = QStringLiteral(
    "insert into kp_stawka_ryczaltu (rok, stawka1, stawka2, stawka3, stawka4, stawka5, stawka6, stawka7, stawka8, "
    "stawka9)\nvalues (:ID, :stawka1, :stawka2, :stawka3, :stawka4, :stawka5, :stawka6, :stawka7, :stawka8, :stawka9)");
const QString kFlatRatesUpdate = QStringLiteral(
    "update kp_stawka_ryczaltu set\nstawka1 = :stawka1,\nstawka2 = :stawka2,\nstawka3 = :stawka3,\nstawka4 = "
    ":stawka4,\nstawka5 = :stawka5,\nstawka6 = :stawka6,\nstawka7 = :stawka7,\nstawka8 = :stawka8,\nstawka9 = "
    ":stawka9\nwhere rok = :ID");

TPBNumEdit* numberEdit(QWidget* parent, const QString& name, int decimals, double maximum = 0.0)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(name);
    edit->SetDecimals(decimals);
    if (maximum > 0.0)
        QObject::connect(edit, &TPBNumEdit::ValueChanged, edit, [edit, maximum](double value) {
            if (value > maximum)
                edit->SetValue(maximum);
        });
    return edit;
}

} // namespace

// ---- list of years -----------------------------------------------------------------------------

TFStawkaPDB::TFStawkaPDB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FStawkaPDB"));
    setWindowTitle(QStringLiteral("Stawki podatku dochodowego"));
    LBig->setText(QStringLiteral("Stawki PD"));
    setMinimumWidth(485);
    BrowseDataSet->SqlSource = QStringLiteral("select Rok from kp_stawka_pd");
    // A year saved through its form always has a threshold from 0: the list shows those years.
    BrowseDataSet->SqlMainFilter = QStringLiteral("wartosc_od = 0");
    BrowseDataSet->SqlMainID = QStringLiteral("Rok");
    BrowseDataSet->SqlOrder = QStringLiteral("Rok");
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("Rok"), QStringLiteral("Rok"), 80);
    ELocate->hide();
    WFShortcutLocate->hide();
    BInstynkt->hide();
    BSelect->hide();
    WFShortcutSel->hide();
    // A year's thresholds are written while its form is open: the form's cancel drops them.
    InTransaction = true;
    PrzejmijOperacje([this] { BInsertClick(); }, [this] { BUpdateClick(); }, [this] { BDelClick(); });
}

void TFStawkaPDB::BInsertClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.StPodDoch.Dod"), true, 0);
    TFBrowser::BInsertClick();
}

void TFStawkaPDB::BUpdateClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.StPodDoch.Edy"), true, 0);
    if (DBGrid->CurrentValue(QStringLiteral("Rok")).toInt() == 2022)
        MsgBoxAlert(QStringLiteral("W przypadku roku 2022 nie należy zmieniać stawki 17% na 12%, jak wynikałoby to z "
                                   "ustaw związanych z Polskim Ładem.\nProgram w tym roku zmienia stawkę podatku "
                                   "automatycznie w zależności od daty listy płac, rachunku umowy cywilno-prawnej itd."));
    TFBrowser::BUpdateClick();
}

void TFStawkaPDB::BDelClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.StPodDoch.Usu"), true, 0);
    TFBrowser::BDelClick();
}

// ---- form of a year ----------------------------------------------------------------------------

TFStawkiPD::TFStawkiPD(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FStawkiPD"));
    InsertCommand->SetCommandText(kFlatRatesInsert);
    UpdateCommand->SetCommandText(kFlatRatesUpdate);

    auto* v = new QVBoxLayout(Client);
    auto* year = new QFormLayout;
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    // Scales are entered ahead for a few years at most.
    ERok->setRange(0, QDate::currentDate().year() + 5);
    ERok->setSpecialValueText(QStringLiteral(" "));
    year->addRow(QStringLiteral("Rok obowiązywania stawek"), ERok);
    v->addLayout(year);

    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(PageControl);
    TabOgolne = new QWidget(PageControl);
    TabOgolne->setObjectName(QStringLiteral("TabOgolne"));
    auto* general = new QVBoxLayout(TabOgolne);
    frProgi = new TFrBrowser(TabOgolne);
    frProgi->setObjectName(QStringLiteral("DBGrid"));
    frProgi->Kind = TFStawkaPD::Kind;
    frProgi->BrowseDataSet->SqlSource = QStringLiteral("select ID,Wartosc_OD,Stawka,Wartosc_Plus from kp_stawka_pd");
    frProgi->BrowseDataSet->SqlMainID = QStringLiteral("ID");
    frProgi->BrowseDataSet->SqlOrder = QStringLiteral("Wartosc_OD");
    frProgi->BrowseDataSet->SqlMainFilter = QStringLiteral("Rok = :rok");
    frProgi->BrowseDataSet->SetParam(QStringLiteral("rok"), 0);
    for (const auto& [column, title] : {std::pair{"Wartosc_OD", "OD"}, std::pair{"Stawka", "Stawka"},
                                        std::pair{"Wartosc_Plus", "Plus"}}) {
        frProgi->DBGrid->AddCol(QString::fromLatin1(column), QString::fromLatin1(title), 100,
                                dormo::db::ColumnKind::Number);
        frProgi->DBGrid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    }
    general->addWidget(frProgi);
    PageControl->addTab(TabOgolne, QStringLiteral(" &Zasady ogólne "));

    TabRyczalt = new QWidget(PageControl);
    TabRyczalt->setObjectName(QStringLiteral("TabRyczalt"));
    auto* flat = new QGridLayout(TabRyczalt);
    for (int n = 0; n < 9; ++n) {
        const QString number = QString::number(n + 1);
        CStawka[size_t(n)] = new QCheckBox(TabRyczalt);
        CStawka[size_t(n)]->setObjectName(QStringLiteral("CStawka") + number);
        EStawka[size_t(n)] = numberEdit(TabRyczalt, QStringLiteral("EStawka") + number, 2, 100.0);
        LStawka[size_t(n)] = new QLabel(QStringLiteral("Stawka ") + number, TabRyczalt);
        LStawka[size_t(n)]->setObjectName(QStringLiteral("LStawka") + number);
        flat->addWidget(CStawka[size_t(n)], n, 0);
        flat->addWidget(EStawka[size_t(n)], n, 1);
        flat->addWidget(LStawka[size_t(n)], n, 2);
        connect(CStawka[size_t(n)], &QCheckBox::clicked, this, [this] { RunHandler([this] { CStawkaXClick(); }); });
    }
    flat->setColumnStretch(2, 1);
    PageControl->addTab(TabRyczalt, QStringLiteral(" &Ryczałt "));

    // The thresholds' buttons work on the year of the form.
    for (QPushButton* button : {frProgi->BInsert, frProgi->BUpdate, frProgi->BDel})
        button->disconnect(frProgi);
    connect(frProgi->BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertClick(); }); });
    connect(frProgi->BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BUpdateClick(); }); });
    connect(frProgi->BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClick(); }); });
    connect(ERok, &QSpinBox::valueChanged, this, [this] {
        if (!m_loading)
            RunHandler([this] { ERokChange(); });
    });
}

void TFStawkiPD::showYear(int year)
{
    frProgi->BrowseDataSet->SetParam(QStringLiteral("rok"), year);
    frProgi->Refresh();
    PokazStawkiRyczaltu(year);
}

void TFStawkiPD::PrepareForm(bool /*prepare*/)
{
    // The thresholds are written and read on the list's command, in its transaction.
    frProgi->Command = TargetCommand;
    frProgi->TransactionFlag = false;
    if (Connection())
        frProgi->BrowseDataSet->SetConnection(Connection());
    m_loading = true;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowego zestawu stawek podatku dochodowego"));
        ERok->setValue(0);
        ERok->setEnabled(true);
    } else {
        setWindowTitle(QStringLiteral("Edycja zestawu stawek podatku dochodowego"));
        // The list hands over the year's rows; any of them names the year.
        const int year = RowData->FieldByName(QStringLiteral("ROK"))->AsInteger();
        SetObjectID(year);
        ERok->setValue(year);
        RokStawekPD = year;
        ERok->setEnabled(false);
    }
    m_loading = false;
    showYear(ERok->value());
}

void TFStawkiPD::ERokChange()
{
    showYear(ERok->value());
}

void TFStawkiPD::PokazStawkiRyczaltu(int year)
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const dormo::db::Recordset row =
        db.Query(QStringLiteral("select STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, "
                                "STAWKA9, ST1_TXT, ST2_TXT, ST3_TXT, ST4_TXT, ST5_TXT, ST6_TXT, ST7_TXT, ST8_TXT, "
                                "ST9_TXT from KP_STAWKA_RYCZALTU where ROK = :rok"),
                 {{QStringLiteral("rok"), year}});
    const bool found = row && !row->AtEnd();
    for (int n = 0; n < 9; ++n) {
        const QVariant rate = found ? row->Value(n) : QVariant();
        const QVariant text = found ? row->Value(9 + n) : QVariant();
        const bool enabled = found && !text.isNull();
        const bool ticked = enabled && !rate.isNull();
        CStawka[size_t(n)]->setEnabled(enabled);
        CStawka[size_t(n)]->setChecked(ticked);
        EStawka[size_t(n)]->SetValue(ticked ? rate.toDouble() : 0.0);
        LStawka[size_t(n)]->setText(enabled ? text.toString() : QStringLiteral("-"));
    }
    UstawDostepnoscStawek();
}

void TFStawkiPD::UstawDostepnoscStawek()
{
    for (int n = 0; n < 9; ++n) {
        if (!CStawka[size_t(n)]->isEnabled() && CStawka[size_t(n)]->isChecked())
            CStawka[size_t(n)]->setChecked(false);
        EStawka[size_t(n)]->setEnabled(CStawka[size_t(n)]->isChecked());
        if (!EStawka[size_t(n)]->isEnabled() && EStawka[size_t(n)]->Value() != 0.0)
            EStawka[size_t(n)]->SetValue(0.0);
    }
}

void TFStawkiPD::CStawkaXClick()
{
    UstawDostepnoscStawek();
}

void TFStawkiPD::BInsertClick()
{
    const int year = ERok->value();
    if (year <= 2000) {
        MsgBoxAlert(QStringLiteral("Uwaga!\nWybierz rok większy od 2000"));
        return;
    }
    frProgi->BrowseDataSet->SetParam(QStringLiteral("rok"), year);
    RokStawekPD = year;
    const QString id = DataM->InsertRecord(TFStawkaPD::Kind, frProgi->DBGrid, TargetCommand, false, true);
    frProgi->Refresh();
    // A year with thresholds keeps its number.
    if (!id.isEmpty())
        ERok->setEnabled(false);
}

void TFStawkiPD::BUpdateClick()
{
    DataM->UpdateRecord(TFStawkaPD::Kind, frProgi->DBGrid, TargetCommand, false,
                        frProgi->DBGrid->CurrentKey().toString(), true, 0);
    frProgi->Refresh();
}

void TFStawkiPD::BDelClick()
{
    DataM->DeleteRecord(TFStawkaPD::Kind, frProgi->DBGrid, TargetCommand, false);
    frProgi->Refresh();
}

void TFStawkiPD::BOKClick()
{
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    // Read on the form's connection, so the thresholds of the open transaction count.
    if (db.Scalar(QStringLiteral("select ID from kp_stawka_pd where Rok = :rok and Wartosc_OD = 0 limit 1"),
                  {{QStringLiteral("rok"), ERok->value()}})
            .isNull()) {
        MsgBoxAlert(QStringLiteral("Brak progu zaczynającego się od wartości 0"));
        SetModalResult(mrNone);
    }
}

void TFStawkiPD::ApplyChanges(TParameters* /*parameters*/)
{
    const int year = ERok->value();
    SetObjectID(year);
    TADOConnection& db = Connection() ? *Connection() : *DataM->EditConnection;
    const bool exists = !db.Scalar(QStringLiteral("select 1 from KP_Stawka_Ryczaltu where ROK = :rok"),
                                   {{QStringLiteral("rok"), year}})
                             .isNull();
    // Whatever the mode, the year's flat-rate row is written: added when it is not there yet.
    TargetCommand->SetCommandText(exists ? kFlatRatesUpdate : kFlatRatesInsert);
    TParameters* parameters = TargetCommand->Parameters();
    for (int n = 0; n < 9; ++n)
        parameters->ParamByName(QStringLiteral("stawka") + QString::number(n + 1))->Value =
            EStawka[size_t(n)]->isEnabled() ? QVariant(EStawka[size_t(n)]->Value()) : QVariant();
    parameters->ParamByName(QStringLiteral("ID"))->Value = year;
}

// ---- form of a threshold -----------------------------------------------------------------------

TFStawkaPD::TFStawkaPD(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FStawkaPD"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral("insert into KP_STAWKA_PD\n(\nROK,\nWARTOSC_OD,\nSTAWKA,\nWARTOSC_PLUS\n)"
                                                 "\nValues\n(\n:ROK,\n:WARTOSC_OD,\n:STAWKA,\n:WARTOSC_PLUS\n)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral("update KP_STAWKA_PD set\nWARTOSC_OD = :WARTOSC_OD,\nSTAWKA = "
                                                 ":STAWKA,\nWARTOSC_PLUS = :WARTOSC_PLUS\nwhere ID = :ID"));
    auto* form = new QFormLayout(Client);
    EWartosc_Od = numberEdit(Client, QStringLiteral("EWartosc_Od"), 2);
    EStawka = numberEdit(Client, QStringLiteral("EStawka"), 0, 100.0);
    EWartosc_Plus = numberEdit(Client, QStringLiteral("EWartosc_Plus"), 2);
    form->addRow(QStringLiteral("Wartość Od"), EWartosc_Od);
    form->addRow(QStringLiteral("Stawka (%)"), EStawka);
    form->addRow(QStringLiteral("Plus"), EWartosc_Plus);
    AddBinding(QStringLiteral("WARTOSC_OD"), 'f', EWartosc_Od);
    AddBinding(QStringLiteral("STAWKA"), 'f', EStawka);
    AddBinding(QStringLiteral("WARTOSC_PLUS"), 'f', EWartosc_Plus);
}

void TFStawkaPD::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowej stawki"));
        LoadBindings(nullptr);
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja stawki podatku"));
        LoadBindings(RowData);
    }
}

void TFStawkaPD::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ROK"))->Value = RokStawekPD;
    StoreBindings(parameters);
}

namespace {
QPointer<TFStawkiPD> FStawkiPD;
QPointer<TFStawkaPD> FStawkaPD;
} // namespace

void RegisterIncomeTaxScales()
{
    RegisterBrowser({TFStawkaPDB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFStawkaPDB(owner); });
    RegisterEditorClass<TFStawkiPD>(QStringLiteral("TFStawkiPD"), FStawkiPD);
    RegisterEditorClass<TFStawkaPD>(QStringLiteral("TFStawkaPD"), FStawkaPD);
}

#include "moc_StawkaPD.cpp"
