#include "dormo/currencies/DatyKursow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "database/procedures/ExchangeRates.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/DatyKursowB.h"
#include "dormo/currencies/KursWaluty.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/currencies/RateLookup.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kTableBanksKind = 2;
const QString kTableRateFormat = QStringLiteral("#,##0.0000");

} // namespace

TFDatyKursow::TFDatyKursow(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDatyKursow"));
    setWindowTitle(QStringLiteral("Dodawanie kursów walut"));
    LabelName->setText(QStringLiteral("Kursy walut"));
    LName->clear();
    auto* layout = new QVBoxLayout(Client);
    auto* head = new QGridLayout;
    DataKursowEdit = new QDateEdit(Client);
    DataKursowEdit->setObjectName(QStringLiteral("DataKursowEdit"));
    DataKursowEdit->setCalendarPopup(true);
    DataKursowEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    GodzKursowEdit = new QTimeEdit(Client);
    GodzKursowEdit->setObjectName(QStringLiteral("GodzKursowEdit"));
    GodzKursowEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    NBPCheckBox = new QCheckBox(QStringLiteral("NBP"), Client);
    NBPCheckBox->setObjectName(QStringLiteral("NBPCheckBox"));
    ECBPLNCheckBox = new QCheckBox(QStringLiteral("ECB (PLN)"), Client);
    ECBPLNCheckBox->setObjectName(QStringLiteral("ECBPLNCheckBox"));
    ECBInneCheckBox = new QCheckBox(QStringLiteral("ECB (Inne)"), Client);
    ECBInneCheckBox->setObjectName(QStringLiteral("ECBInneCheckBox"));
    WskazBank = new TFPoleWskazania(Client);
    WskazBank->setObjectName(QStringLiteral("WskazBank"));
    head->addWidget(new QLabel(QStringLiteral("Data"), Client), 0, 0);
    head->addWidget(DataKursowEdit, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Godzina"), Client), 0, 2);
    head->addWidget(GodzKursowEdit, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Bank"), Client), 1, 0);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* box : {NBPCheckBox, ECBPLNCheckBox, ECBInneCheckBox}) boxes->addWidget(box);
    boxes->addWidget(WskazBank, 1);
    head->addLayout(boxes, 1, 1, 1, 4);
    head->setColumnStretch(4, 1);
    layout->addLayout(head);

    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* ratesPage = new QWidget(PageControl);
    ratesPage->setObjectName(QStringLiteral("tsPozycje"));
    auto* ratesLayout = new QVBoxLayout(ratesPage);
    DSKursyWalut = new TWFADODataSet(this);
    DSKursyWalut->SqlSource =
        QStringLiteral("select ID, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_ZAKUPU, KURS_SPRZEDAZY, KURS_SREDNI, "
                       "PRZELICZNIK, PRZEZ_ODWROTNOSC, ID_DATY_KURSU from V_KURS_WALUTY");
    DSKursyWalut->SqlOrder = QStringLiteral("SYMBOL_DOCELOWEJ");
    DSKursyWalut->SqlMainID = QStringLiteral("ID");
    DSKursyWalut->SqlMainFilter = QStringLiteral("ID_DATY_KURSU = :tabela");
    DBGKursyWalut = new TWFDBGrid(ratesPage);
    DBGKursyWalut->setObjectName(QStringLiteral("DBGKursyWalut"));
    DBGKursyWalut->IniSection = QStringLiteral("FDatyKursowDBGKursyWalut");
    DBGKursyWalut->SetDataSet(DSKursyWalut);
    DBGKursyWalut->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGKursyWalut->AddCol(QStringLiteral("SYMBOL_ZRODLOWEJ"), QStringLiteral("Waluta źródłowa"), 65);
    DBGKursyWalut->AddCol(QStringLiteral("SYMBOL_DOCELOWEJ"), QStringLiteral("Waluta docelowa"), 65);
    for (const auto& [field, title] : {std::pair{"KURS_ZAKUPU", "Kurs zakupu"}, std::pair{"KURS_SPRZEDAZY", "Kurs sprzedaży"},
                                       std::pair{"KURS_SREDNI", "Kurs średni"}}) {
        DBGKursyWalut->AddCol(QLatin1String(field), QString::fromUtf8(title), 95, dormo::db::ColumnKind::Number);
        DBGKursyWalut->SetColumnFormat(QLatin1String(field), kTableRateFormat);
    }
    DBGKursyWalut->AddCol(QStringLiteral("PRZELICZNIK"), QStringLiteral("Przelicznik"), 70, dormo::db::ColumnKind::Number);
    DBGKursyWalut->SetColumnFormat(QStringLiteral("PRZELICZNIK"), QStringLiteral("#,##0"));
    DBGKursyWalut->AddCol(QStringLiteral("PRZEZ_ODWROTNOSC"), QStringLiteral("Przez odwrotność"), 70,
                          dormo::db::ColumnKind::Boolean);
    DBGKursyWalut->SetColumnHint(QStringLiteral("PRZEZ_ODWROTNOSC"),
                                 QStringLiteral("Kurs obliczony z kursu o odwrotnej relacji walut."));
    ratesLayout->addWidget(DBGKursyWalut, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption, const QKeySequence& key) {
        auto* b = new QPushButton(caption, ratesPage);
        b->setObjectName(QLatin1String(name));
        b->setShortcut(key);
        buttons->addWidget(b);
        return b;
    };
    BDodaj = button("BDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert));
    BPopraw = button("BPopraw", QStringLiteral("&Popraw"), QKeySequence(Qt::Key_F2));
    BUsun = button("BUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::Key_Delete));
    buttons->addStretch();
    ratesLayout->addLayout(buttons);
    PageControl->addTab(ratesPage, QStringLiteral("&1) Pozycje zes&tawienia"));
    FrHistoria = new TFrHistoriaDokumentu(PageControl);
    FrHistoria->setObjectName(QStringLiteral("FrHistoria"));
    PageControl->addTab(FrHistoria, QStringLiteral("&2) Historia dokumentu"));
    layout->addWidget(PageControl, 1);

    const auto handle = [this](QPushButton* b, void (TFDatyKursow::*slot)()) {
        connect(b, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BDodaj, &TFDatyKursow::BDodajClick);
    handle(BPopraw, &TFDatyKursow::BPoprawClick);
    handle(BUsun, &TFDatyKursow::BUsunClick);
    connect(DBGKursyWalut, &QAbstractItemView::doubleClicked, this, [this] {
        if (BPopraw->isEnabled()) RunHandler([this] { BPoprawClick(); });
    });
    const auto rows = [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(BPopraw), static_cast<QWidget*>(BUsun), static_cast<QWidget*>(BOK)})
            w->setEnabled(on);
    };
    connect(DBGKursyWalut, &TWFDBGrid::HaveRows, this, [rows] { rows(true); });
    connect(DBGKursyWalut, &TWFDBGrid::DontHaveRows, this, [rows] { rows(false); });
    rows(false);
    for (QCheckBox* box : {NBPCheckBox, ECBPLNCheckBox, ECBInneCheckBox})
        connect(box, &QCheckBox::clicked, this, [this, box] { RunHandler([this, box] { bankBoxClicked(box); }); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == FrHistoria)
            RunHandler([this] { FrHistoria->ShowHistory(GetObjectID(), dormo::currencies::RateDaysKind); });
    });

    WskazBank->Init(QStringLiteral("Select ID_BANKU, NAZWA From BANKI Where ID_BANKU = "), kTableBanksKind, true,
                    [this](QObject*) { RunHandler([this] { bankPickerChanged(); }); },
                    QString(), QString());
    chooseBank(0, NoType);

    InsertCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    resize(720, 520);
}

void TFDatyKursow::chooseBank(int bank, int type)
{
    if (bank != m_bank || (type != NoType && type != m_type)) {
        if (bank < -1)
            throw Exception(QStringLiteral("Niepoprawny identyfikator banku (") + QString::number(bank) +
                            QStringLiteral(")!"));
        m_bank = bank;
        if (type != NoType || bank == 0)
            m_type = type != NoType ? type : Nbp;
        else if (bank == -1)
            throw Exception(QStringLiteral("ID banku bez typu!"));
        else
            m_type = OtherBank;
        if (m_type == OtherBank) WskazBank->SetId(QString::number(bank));
    }
    showBankControls();
}

void TFDatyKursow::showBankControls()
{
    NBPCheckBox->setChecked(m_type == Nbp);
    ECBPLNCheckBox->setChecked(m_type == EcbPln);
    ECBInneCheckBox->setChecked(m_type == EcbOther);
    if (m_type != OtherBank && DataM)
        WskazBank->edTekst->setText(dormo::currencies::PobierzSymbolBanku(*DataM->BrowseConnection, m_bank));
    for (QWidget* control : {static_cast<QWidget*>(NBPCheckBox), static_cast<QWidget*>(ECBPLNCheckBox),
                             static_cast<QWidget*>(ECBInneCheckBox), static_cast<QWidget*>(WskazBank)})
        control->setEnabled(!m_locked);
}

void TFDatyKursow::bankBoxClicked(QCheckBox* box)
{
    if (m_locked) return;
    // The boxes are one choice: ticking one again keeps it. The picker's emptying is no choice
    // of its own here.
    m_ignorePicker = true;
    WskazBank->ClearId();
    m_ignorePicker = false;
    if (box == NBPCheckBox)
        chooseBank(0, Nbp);
    else if (box == ECBPLNCheckBox)
        chooseBank(-1, EcbPln);
    else
        chooseBank(-1, EcbOther);
}

void TFDatyKursow::bankPickerChanged()
{
    if (m_locked || m_ignorePicker) return;
    if (WskazBank->Id().isEmpty())
        chooseBank(0, NoType);
    else if (WskazBank->Id().toInt() > 0)
        chooseBank(WskazBank->Id().toInt(), OtherBank);
}

QDateTime TFDatyKursow::moment() const
{
    return QDateTime(DataKursowEdit->date(), QTime(GodzKursowEdit->time().hour(), GodzKursowEdit->time().minute()));
}

void TFDatyKursow::PrepareForm(bool /*prepare*/)
{
    PageControl->setCurrentIndex(0);
    DSKursyWalut->SetConnection(Connection());
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie kursów walut"));
        SetObjectID(0);
        DataKursowEdit->setDate(QDate::currentDate());
        GodzKursowEdit->setTime(QTime(12, 0));
        m_locked = false;
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja kursów walut"));
        const int id = RowData->FieldByName(QStringLiteral("ID"))->AsInteger();
        const int bank = RowData->FieldByName(QStringLiteral("ID_BANKU"))->AsInteger();
        SetObjectID(id);
        int type = NoType;
        if (bank == 0)
            type = Nbp;
        else if (bank == -1)
            type = id < 0 ? EcbPln : EcbOther;
        else if (bank > 0)
            type = OtherBank;
        else
            throw Exception(QStringLiteral("Niepoprawny identyfikator banku (") + QString::number(bank) +
                            QStringLiteral(")!"));
        m_locked = true;
        chooseBank(bank, type);
        const QDateTime stored = QDateTime::fromString(
            RowData->FieldByName(QStringLiteral("DATA_KURSU"))->AsString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        DataKursowEdit->setDate(stored.date());
        GodzKursowEdit->setTime(stored.time());
    }
    LName->setText(DisplayDate(DataKursowEdit->date()));
    refreshRates();
    showBankControls();
    DataKursowEdit->setFocus();
}

void TFDatyKursow::refreshRates()
{
    DSKursyWalut->SetParam(QStringLiteral("tabela"), GetObjectID());
    if (DBGKursyWalut->Initialized())
        DBGKursyWalut->RefreshIt();
    else
        DBGKursyWalut->Init();
    Q_EMIT(DBGKursyWalut->HasRows() ? DBGKursyWalut->HaveRows() : DBGKursyWalut->DontHaveRows());
}

bool TFDatyKursow::checkTable()
{
    if (m_type == NoType) {
        MsgBoxStop(QStringLiteral("Nie wybrano banku!"));
        WskazBank->bWybierzClick();
        return false;
    }
    if (Mode != 1) return true;
    const auto present = Connection()->Query(
        QStringLiteral("select 1 from V_DATA_KURSU where ID <> :id and ID_BANKU = :bank and DATA_KURSU = :chwila and "
                       "NOWA_TABELA = :nowa"),
        {{QStringLiteral("id"), GetObjectID()},
         {QStringLiteral("bank"), m_bank},
         {QStringLiteral("chwila"), dormo::database::RateMoment(moment()).text},
         {QStringLiteral("nowa"), newTableFlag() ? 1 : 0}});
    if (present && !present->AtEnd()) {
        MsgBox(QStringLiteral("Kursy walut dla banku ") + WskazBank->GetText() + QStringLiteral(" z dnia ") +
                   DisplayDate(DataKursowEdit->date()) + QStringLiteral(" godziny ") +
                   GodzKursowEdit->time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" zostały już wpisane."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TFDatyKursow::createTable()
{
    if (m_locked) return;
    // On the form's command: the row belongs to the transaction the form's save or Cancel ends.
    const auto rows = Connection()->ExecProc(
        QStringLiteral("DodajDateKursu"),
        {newTableFlag() ? 1 : 0, m_bank, dormo::database::RateMoment(moment()).text});
    if (!rows || rows->AtEnd() || rows->Value(0).isNull()) throw Exception(QStringLiteral("Nieudana próba dodania kursu!"));
    SetObjectID(rows->Value(0).toInt());
    m_locked = true;
    DSKursyWalut->SetParam(QStringLiteral("tabela"), GetObjectID());
}

void TFDatyKursow::giveParameters()
{
    ListaParametrow.AddParametr(QStringLiteral("IDDatyKursow"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("IDBanku"), m_bank);
    ListaParametrow.AddParametr(QStringLiteral("TypBanku"), m_type);
}

void TFDatyKursow::BDodajClick()
{
    if (!checkTable()) return;
    createTable();
    giveParameters();
    DataM->InsertRecord(RateKind, DBGKursyWalut, TargetCommand, false, false);
    refreshRates();
    showBankControls();
}

void TFDatyKursow::BPoprawClick()
{
    if (!m_locked || !DBGKursyWalut->HasRows()) return;
    giveParameters();
    DataM->UpdateRecord(RateKind, DBGKursyWalut, TargetCommand, false, QStringLiteral("0"), false, 0);
    refreshRates();
    showBankControls();
}

void TFDatyKursow::BUsunClick()
{
    if (!DBGKursyWalut->HasRows()) return;
    DataM->DeleteRecord(RateKind, DBGKursyWalut, TargetCommand, false);
    refreshRates();
}

void TFDatyKursow::BOKClick()
{
    // The right of the rate tables themselves: adding a new one, editing a stored one.
    CheckAccess(Mode == 1 ? QStringLiteral("KP.KartotOg.KursyWalut.Dod") : QStringLiteral("KP.KartotOg.KursyWalut.Edy"),
                true, 0);
    if (!checkTable()) SetModalResult(mrNone);
}

void TFDatyKursow::ApplyChanges(TParameters* parameters)
{
    const dormo::database::RateTableMoment stored = dormo::database::RateMoment(moment());
    parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("ID_BANKU"))->Value = m_bank;
    parameters->ParamByName(QStringLiteral("DATA_KURSU"))->Value = stored.text;
    parameters->ParamByName(QStringLiteral("DATA_KURSU_CL"))->Value = stored.clarionDate;
    parameters->ParamByName(QStringLiteral("GODZ_KURSU_CL"))->Value = stored.clarionTime;
}

void TFDatyKursow::AfterSave()
{
    // An ECB table against PLN has a negative id, which the edit protocol hands back only as a
    // text key.
    if (GetObjectID() < 0) {
        TextKey = QString::number(GetObjectID());
        SetObjectID(-1);
    }
}

void TFDatyKursow::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || Mode != 1 || ModalResult() == mrOk || GetObjectID() == 0) return;
    // Opened inside a transaction the caller rolls back, the row goes with it; opened without
    // one, it is deleted here.
    TADOConnection* connection = Connection();
    if (connection && !connection->InTransaction())
        connection->ExecProc(QStringLiteral("UsunDateKursu"), {GetObjectID()});
}

namespace {

QPointer<TFDatyKursow> DatyKursowEditor;
QPointer<TFKursWaluty> KursWalutyEditor;

} // namespace

void RegisterRateTables()
{
    RegisterBrowser({dormo::currencies::RateDaysKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDatyKursowB(owner); });
    RegisterBrowser({TFDatyKursow::RateKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFKursyWalutB(owner); });
    RegisterEditorClass<TFDatyKursow>(QStringLiteral("TFDatyKursow"), DatyKursowEditor);
    RegisterEditorClass<TFKursWaluty>(QStringLiteral("TFKursWaluty"), KursWalutyEditor);
    dormo::currencies::RegisterRateDownloads();
}

#include "moc_DatyKursow.cpp"
