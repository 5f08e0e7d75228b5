#include "dormo/stocktaking/Remanent.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/stocktaking/ShareSum.h"
#include "dormo/stocktaking/SpisZNatury.h"
#include "dormo/stocktaking/Udzial.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

const QString kAmountFormat = QStringLiteral("#,##0.00");

QPushButton* remanentButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption,
                            const QKeySequence& key = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        button->setShortcut(key);
    row->addWidget(button);
    return button;
}

TWFDBGrid* remanentGrid(QWidget* parent, const char* name, TWFADODataSet* dataSet)
{
    auto* grid = new TWFDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->IniSection = QStringLiteral("FRemanent") + QLatin1String(name);
    grid->SetDataSet(dataSet);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

void openGrid(TWFDBGrid* grid)
{
    if (grid->Initialized())
        grid->RefreshIt();
    else
        grid->Init();
}

} // namespace

QString TFRemanent::DateRuleText()
{
    return QStringLiteral("Data remanentu jest interpretowana przez system jako stan o godzinie 00:00 tego dnia, z "
                          "którym wpisano remanent. Prawidłowe wpisanie tej daty jest bardzo istotne z punktu "
                          "widzenia poprawności wyliczania podatku dochodowego.");
}

TFRemanent::TFRemanent(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRemanent"));
    setWindowTitle(QStringLiteral("Dodawanie nowego remanentu"));
    auto* layout = new QVBoxLayout(Client);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    // Page 1: the stock-taking and its shares.
    auto* basic = new QWidget(PageControl);
    basic->setObjectName(QStringLiteral("tsDanePodstawowe"));
    auto* basicLayout = new QVBoxLayout(basic);
    auto* fields = new QFormLayout;
    ENumer = new QLineEdit(basic);
    ENumer->setObjectName(QStringLiteral("ENumer"));
    ENumer->setMaxLength(20);
    fields->addRow(QStringLiteral("Numer"), ENumer);
    EData = new QDateEdit(basic);
    EData->setObjectName(QStringLiteral("EData"));
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    BPoczatekRoku = new QPushButton(QStringLiteral("< Początek roku"), basic);
    BPoczatekRoku->setObjectName(QStringLiteral("BPoczatekRoku"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(EData);
    dateRow->addWidget(BPoczatekRoku);
    dateRow->addStretch();
    fields->addRow(QStringLiteral("Data"), dateRow);
    EKwota = new TPBNumEdit(basic);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    fields->addRow(QStringLiteral("Kwota"), EKwota);
    basicLayout->addLayout(fields);
    lbOpisDaty = new QLabel(DateRuleText(), basic);
    lbOpisDaty->setObjectName(QStringLiteral("lbOpisDaty"));
    lbOpisDaty->setWordWrap(true);
    basicLayout->addWidget(lbOpisDaty);

    gbUdzialy = new QGroupBox(QStringLiteral(" Udziały "), basic);
    gbUdzialy->setObjectName(QStringLiteral("gbUdzialy"));
    auto* sharesLayout = new QVBoxLayout(gbUdzialy);
    dsUdzialy = new TWFADODataSet(this);
    dsUdzialy->SqlSource =
        QStringLiteral("select U.ID, W.NAZWISKO, W.IMIE_1, U.PROCENT, case when U.MIAN_UDZ > 0 then "
                       "cast(U.LICZNIK_UDZ as varchar(10)) || '/' || cast(U.MIAN_UDZ as varchar(10)) else '' end "
                       "as ULAMEK, U.ID_REMANENTU from KP_UDZIALY U join KP_UDZIALOWIEC W on W.ID = U.ID_UDZIALOWCA");
    dsUdzialy->SqlMainID = QStringLiteral("ID");
    dsUdzialy->SqlOrder = QStringLiteral("NAZWISKO");
    dsUdzialy->SqlMainFilter = QStringLiteral("ID_REMANENTU = :remanent");
    DBGrid2 = remanentGrid(gbUdzialy, "DBGrid2", dsUdzialy);
    DBGrid2->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 120);
    DBGrid2->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imię"), 90);
    DBGrid2->AddCol(QStringLiteral("PROCENT"), QStringLiteral("%"), 80, dormo::db::ColumnKind::Number);
    DBGrid2->SetColumnFormat(QStringLiteral("PROCENT"), QStringLiteral("#,##0.0000"));
    DBGrid2->AddCol(QStringLiteral("ULAMEK"), QStringLiteral(" L/M "), 60);
    sharesLayout->addWidget(DBGrid2, 1);
    auto* shareButtons = new QHBoxLayout;
    BUInsert = remanentButton(gbUdzialy, shareButtons, "BUInsert", QStringLiteral("&Dodaj"));
    BUUpdate = remanentButton(gbUdzialy, shareButtons, "BUUpdate", QStringLiteral("&Popraw"));
    BUDel = remanentButton(gbUdzialy, shareButtons, "BUDel", QStringLiteral("&Usuń"));
    shareButtons->addStretch();
    PSuma = new QLabel(gbUdzialy);
    PSuma->setObjectName(QStringLiteral("PSuma"));
    shareButtons->addWidget(PSuma);
    sharesLayout->addLayout(shareButtons);
    basicLayout->addWidget(gbUdzialy, 1);
    PageControl->addTab(basic, QStringLiteral("&1) Dane podstawowe"));

    // Page 2: the counted items.
    auto* items = new QWidget(PageControl);
    items->setObjectName(QStringLiteral("tsPozycje"));
    auto* itemsLayout = new QVBoxLayout(items);
    dsPozycje = new TWFADODataSet(this);
    dsPozycje->SqlSource = QStringLiteral("select ID, ID_REMANENTU, NR_POZYCJI, JEDNOSTKA_MIARY, ARTYKUL, CENA, ILOSC, "
                                          "WARTOSCZAKUPU, CENANABYCIA, WARTOSCNABYCIA, UWAGI from KP_POZYCJA_REMANENTU");
    dsPozycje->SqlMainID = QStringLiteral("ID");
    dsPozycje->SqlOrder = QStringLiteral("NR_POZYCJI");
    dsPozycje->SqlMainFilter = QStringLiteral("ID_REMANENTU = :remanent");
    dbgPozycjeRemanentu = remanentGrid(items, "dbgPozycjeRemanentu", dsPozycje);
    dbgPozycjeRemanentu->AddCol(QStringLiteral("NR_POZYCJI"), QStringLiteral("LP"), 40, dormo::db::ColumnKind::Number);
    dbgPozycjeRemanentu->AddCol(QStringLiteral("ARTYKUL"), QStringLiteral("Artykuł"), 160);
    for (const auto& [field, title] : {std::pair{"CENA", "Cena zak."}, std::pair{"ILOSC", "Ilość"},
                                       std::pair{"WARTOSCZAKUPU", "Wart.zak."}, std::pair{"CENANABYCIA", "Cena nab."},
                                       std::pair{"WARTOSCNABYCIA", "Wart. nab."}}) {
        dbgPozycjeRemanentu->AddCol(QLatin1String(field), QString::fromUtf8(title), 80, dormo::db::ColumnKind::Number);
        dbgPozycjeRemanentu->SetColumnFormat(QLatin1String(field), kAmountFormat);
    }
    dbgPozycjeRemanentu->AddCol(QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 120);
    itemsLayout->addWidget(dbgPozycjeRemanentu, 1);
    auto* itemButtons = new QHBoxLayout;
    BPDodaj = remanentButton(items, itemButtons, "BPDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert));
    BPPopraw = remanentButton(items, itemButtons, "BPPopraw", QStringLiteral("&Popraw"), QKeySequence(Qt::Key_F2));
    BPUsun = remanentButton(items, itemButtons, "BPUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::Key_Delete));
    BRenumeruj = remanentButton(items, itemButtons, "BRenumeruj", QStringLiteral("&Renumeruj"),
                                QKeySequence(Qt::CTRL | Qt::Key_R));
    btDrukuj = remanentButton(items, itemButtons, "btDrukuj", QStringLiteral("&Drukuj"),
                              QKeySequence(Qt::CTRL | Qt::Key_D));
    itemButtons->addStretch();
    itemsLayout->addLayout(itemButtons);
    auto* transfer = new QGridLayout;
    BPrzenies = new QPushButton(QStringLiteral("&Przenieś"), items);
    BPrzenies->setObjectName(QStringLiteral("BPrzenies"));
    BPrzenies->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    rbSumaNabycia = new QRadioButton(QStringLiteral("sumę wartości nabycia:"), items);
    rbSumaNabycia->setObjectName(QStringLiteral("rbSumaNabycia"));
    rbSumaZakupu = new QRadioButton(QStringLiteral("sumę wartości zakupu:"), items);
    rbSumaZakupu->setObjectName(QStringLiteral("rbSumaZakupu"));
    lbWartoscNabycia = new QLabel(items);
    lbWartoscNabycia->setObjectName(QStringLiteral("lbWartoscNabycia"));
    lbWartoscZakupu = new QLabel(items);
    lbWartoscZakupu->setObjectName(QStringLiteral("lbWartoscZakupu"));
    for (QLabel* total : {lbWartoscNabycia, lbWartoscZakupu})
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    transfer->addWidget(BPrzenies, 0, 0, 2, 1);
    transfer->addWidget(rbSumaNabycia, 0, 1);
    transfer->addWidget(lbWartoscNabycia, 0, 2);
    transfer->addWidget(rbSumaZakupu, 1, 1);
    transfer->addWidget(lbWartoscZakupu, 1, 2);
    transfer->setColumnStretch(3, 1);
    itemsLayout->addLayout(transfer);
    PageControl->addTab(items, QStringLiteral("&2) Pozycje remanentu"));

    const auto handle = [this](QPushButton* button, void (TFRemanent::*slot)()) {
        connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    handle(BPoczatekRoku, &TFRemanent::BPoczatekRokuClick);
    handle(BUInsert, &TFRemanent::BUInsertClick);
    handle(BUUpdate, &TFRemanent::BUUpdateClick);
    handle(BUDel, &TFRemanent::BUDelClick);
    handle(BPDodaj, &TFRemanent::BPDodajClick);
    handle(BPPopraw, &TFRemanent::BPPoprawClick);
    handle(BPUsun, &TFRemanent::BPUsunClick);
    handle(BRenumeruj, &TFRemanent::BRenumerujClick);
    handle(btDrukuj, &TFRemanent::btDrukujClick);
    handle(BPrzenies, &TFRemanent::BPrzeniesClick);
    connect(ENumer, &QLineEdit::textChanged, this, [this](const QString& text) { LName->setText(text); });
    // Edit and delete only while there is something to edit; the item commands likewise.
    connect(DBGrid2, &TWFDBGrid::HaveRows, this, [this] {
        BUUpdate->setEnabled(true);
        BUDel->setEnabled(true);
    });
    connect(DBGrid2, &TWFDBGrid::DontHaveRows, this, [this] {
        BUUpdate->setEnabled(false);
        BUDel->setEnabled(false);
    });
    const auto itemCommands = [this](bool on) {
        for (QPushButton* b : {BPPopraw, BPUsun, BRenumeruj, btDrukuj, BPrzenies})
            b->setEnabled(on);
    };
    connect(dbgPozycjeRemanentu, &TWFDBGrid::HaveRows, this, [itemCommands] { itemCommands(true); });
    connect(dbgPozycjeRemanentu, &TWFDBGrid::DontHaveRows, this, [itemCommands] { itemCommands(false); });
    for (QPushButton* b : {BUUpdate, BUDel, BPPopraw, BPUsun, BRenumeruj, btDrukuj, BPrzenies})
        b->setEnabled(false);

    InsertCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    resize(720, 560);
}

int TFRemanent::company() const
{
    return m_company;
}

void TFRemanent::PrepareForm(bool /*prepare*/)
{
    for (TWFADODataSet* dataSet : {dsUdzialy, dsPozycje})
        dataSet->SetConnection(Connection());
    if (Mode == 1) {
        SetObjectID(NewRecordHandOver(StockTakingKind).Id);
        BAnuluj->show();
        setWindowTitle(QStringLiteral("Dodawanie nowego remanentu"));
        ENumer->clear();
        EKwota->SetValue(0);
        const QVariant proposed = GetParameter(QStringLiteral("DataRemanentuNowego"));
        // A date, or a day number where 0 stands for none.
        QDate date;
        if (proposed.typeId() == QMetaType::QDate || proposed.typeId() == QMetaType::QDateTime)
            date = proposed.toDate();
        else if (proposed.isValid() && !proposed.isNull() && proposed.toDouble() != 0)
            date = TDateTime(proposed.toDouble()).Date();
        if (!date.isValid()) {
            const QDate today = QDate::currentDate();
            date = QDate(today.year(), today.month(), 1);
        }
        EData->setDate(date);
        m_loadedDate = QDate();
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja remanentu"));
        ENumer->setText(RowData->FieldByName(QStringLiteral("Numer"))->AsString().trimmed());
        EKwota->SetValue(RowData->FieldByName(QStringLiteral("Kwota"))->AsFloat());
        EData->setDate(RowData->FieldByName(QStringLiteral("DATA"))->AsDateTime().Date());
        m_loadedDate = EData->date();
    }
    m_company = Connection()
                    ->Scalar(QStringLiteral("select ID_FIRMY from KP_REMANENT where ID = :id"),
                             {{QStringLiteral("id"), GetObjectID()}})
                    .toInt();
    dsUdzialy->SetParam(QStringLiteral("remanent"), GetObjectID());
    dsPozycje->SetParam(QStringLiteral("remanent"), GetObjectID());
    refreshShares();
    refreshItems();
    rbSumaNabycia->setChecked(true);
    LName->setText(ENumer->text());
    PageControl->setCurrentIndex(0);
    ENumer->setFocus();
}

void TFRemanent::refreshShares()
{
    openGrid(DBGrid2);
    Q_EMIT(DBGrid2->HasRows() ? DBGrid2->HaveRows() : DBGrid2->DontHaveRows());
    QList<TShare> shares;
    const dormo::db::Recordset rows =
        Connection()->Query(QStringLiteral("select LICZNIK_UDZ, MIAN_UDZ, PROCENT from KP_UDZIALY where ID_REMANENTU = :id"),
                            {{QStringLiteral("id"), GetObjectID()}});
    for (; !rows->AtEnd(); rows->Next())
        shares << StoredShare(rows->Value(0).toLongLong(), rows->Value(1).toLongLong(), rows->Value(2).toDouble());
    m_sumaUdzialow = SharesTotalPercent(shares, ProgramOptions::DokladnoscUdzialow);
    PSuma->setText(QLocale().toString(m_sumaUdzialow, 'g', 15) + u'%');
}

void TFRemanent::refreshItems()
{
    openGrid(dbgPozycjeRemanentu);
    Q_EMIT(dbgPozycjeRemanentu->HasRows() ? dbgPozycjeRemanentu->HaveRows() : dbgPozycjeRemanentu->DontHaveRows());
    const dormo::db::Recordset sums = Connection()->Query(
        QStringLiteral("select coalesce(sum(WARTOSCZAKUPU), 0), coalesce(sum(WARTOSCNABYCIA), 0) from "
                       "KP_POZYCJA_REMANENTU where ID_REMANENTU = :id"),
        {{QStringLiteral("id"), GetObjectID()}});
    m_sumaZakupu = sums->AtEnd() ? 0.0 : sums->Value(0).toDouble();
    m_sumaNabycia = sums->AtEnd() ? 0.0 : sums->Value(1).toDouble();
    lbWartoscZakupu->setText(FormatNumber(m_sumaZakupu, kAmountFormat));
    lbWartoscNabycia->setText(FormatNumber(m_sumaNabycia, kAmountFormat));
}

void TFRemanent::BPoczatekRokuClick()
{
    EData->setDate(QDate(EData->date().year(), 1, 1));
}

void TFRemanent::BUInsertClick()
{
    IdRemanentuUdzialow = GetObjectID();
    SumaUdzialowRemanentu = QLocale().toString(m_sumaUdzialow, 'g', 15);
    DataM->InsertRecord(ShareKind, DBGrid2, TargetCommand, false, false);
    refreshShares();
}

void TFRemanent::BUUpdateClick()
{
    if (!DBGrid2->HasRows())
        return;
    IdRemanentuUdzialow = GetObjectID();
    DataM->UpdateRecord(ShareKind, DBGrid2, TargetCommand, false, QStringLiteral("0"), false, 0);
    refreshShares();
}

void TFRemanent::BUDelClick()
{
    if (!DBGrid2->HasRows())
        return;
    DataM->DeleteRecord(ShareKind, DBGrid2, TargetCommand, false);
    refreshShares();
}

void TFRemanent::BPDodajClick()
{
    ListaParametrow.AddParametr(QStringLiteral("NrRemanentu"), GetObjectID());
    DataM->InsertRecord(ItemKind, dbgPozycjeRemanentu, TargetCommand, false, false);
    refreshItems();
}

void TFRemanent::BPPoprawClick()
{
    if (!dbgPozycjeRemanentu->HasRows())
        return;
    ListaParametrow.AddParametr(QStringLiteral("NrRemanentu"), GetObjectID());
    DataM->UpdateRecord(ItemKind, dbgPozycjeRemanentu, TargetCommand, false, QStringLiteral("0"), false, 0);
    refreshItems();
}

void TFRemanent::BPUsunClick()
{
    if (!dbgPozycjeRemanentu->HasRows())
        return;
    DataM->DeleteRecord(ItemKind, dbgPozycjeRemanentu, TargetCommand, false);
    refreshItems();
}

void TFRemanent::BRenumerujClick()
{
    // On the form's connection: the items written since the form opened are numbered too.
    Connection()->ExecProc(QStringLiteral("KP_RemanentRenumeruj"), {GetObjectID()});
    refreshItems();
}

void TFRemanent::BPrzeniesClick()
{
    if (rbSumaNabycia->isChecked())
        EKwota->SetValue(m_sumaNabycia);
    else if (rbSumaZakupu->isChecked())
        EKwota->SetValue(m_sumaZakupu);
}

void TFRemanent::btDrukujClick()
{
    ReportRecord record = NewReportRecord();
    const int firma = company();
    const QDate date = EData->date();
    record[0] = firma;
    // The list shows the state at the close of the day before the stock-taking's date.
    record[1] = FormatDateTime(QStringLiteral("dd mmmm yyyy"), QDateTime(date.addDays(-1), QTime()));
    const dormo::db::Recordset row =
        Connection()->Query(QStringLiteral("select NAZWA_PELNA, NAZWA, NIP from FIRMA where ID_FIRMY = :id"),
                            {{QStringLiteral("id"), firma}});
    if (!row->AtEnd()) {
        const QString full = row->Value(0).toString().trimmed();
        record[3] = full.isEmpty() ? row->Value(1).toString() : full;
        record[15] = row->Value(2).toString();
    }
    record[4] = StockTakingSeatAddress(*Connection(), firma, date);
    record[7] = QString::number(GetObjectID());
    DataM->RunReport(QString::fromLatin1(ReportName), 1, record, true, Connection());
}

void TFRemanent::BOKClick()
{
    CheckMonthsNotLocked(company(), 2, TDateTime(EData->date()),
                         m_loadedDate.isValid() ? TDateTime(m_loadedDate) : TDateTime());
}

void TFRemanent::FormClose(TCloseAction& action)
{
    if (ModalResult() == mrOk) {
        if (!DBGrid2->HasRows()) {
            MsgBoxAlert(QStringLiteral("Dla remanentu wymagane określenie udziałów!"));
            action = caNone;
            return;
        }
        const QVariant same = Connection()->Scalar(
            QStringLiteral("select id from kp_remanent where substr(DATA, 1, 10) = :data and id_firmy = :firma "
                           "and id <> :id limit 1"),
            {{QStringLiteral("data"), EData->date().toString(Qt::ISODate)},
             {QStringLiteral("firma"), company()},
             {QStringLiteral("id"), GetObjectID()}});
        if (same.isValid() && !same.isNull()) {
            MsgBoxAlert(QStringLiteral("Istnieje już remanent posiadający taką samą datę!"));
            action = caNone;
            return;
        }
    }
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk)
        return;
    // Closed without saving: a new stock-taking goes with its shares and items, an edited one is
    // given back. Inside the caller's transaction the rollback does the same.
    const QVariantMap id{{QStringLiteral("id"), GetObjectID()}};
    if (Mode == 1) {
        Connection()->Exec(QStringLiteral("delete from KP_POZYCJA_REMANENTU where ID_REMANENTU = :id"), id);
        Connection()->Exec(QStringLiteral("delete from KP_UDZIALY where ID_REMANENTU = :id"), id);
        Connection()->Exec(QStringLiteral("delete from KP_REMANENT where ID = :id"), id);
    } else {
        Connection()->Exec(QStringLiteral("update KP_REMANENT set ID_Uzytkownika = 0, Flaga = 0 where ID = :id"), id);
    }
}

void TFRemanent::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("ParID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("ParNumer"))->Value = ENumer->text();
    // The edit's exact value, never its shown text.
    parameters->ParamByName(QStringLiteral("ParKwota"))->Value = EKwota->Value();
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("ParData")), TDateTime(EData->date()));
    parameters->ParamByName(QStringLiteral("ParZmiana_Udzialow"))->Value = 1;
}

#include "moc_Remanent.cpp"
