#include "dormo/contracts/RachunekUZB.h"

#include <QAction>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/contracts/RachunekDruk.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/RachunkiKsiegowanie.h"
#include "dormo/contracts/RachunkiPrzelewy.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/ContractFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/WybierzWydruk.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/reports/RowSource.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr const char* kBillsSummaryReport = "ZestawienieRachunkow";
constexpr const char* kBillsPPKReport = "PPK";

// The summary's slots.
enum SummarySlot
{
    SummaryCompany = 0,
    SummaryYear = 1,
    SummaryMonth = 2,
    SummaryName = 3,
    SummaryAddress = 4,
    SummaryQuery = 5, // the list's condition and the values it binds
    SummaryFilter = 6,
};

// The PPK printout's slots.
enum PPKSlot
{
    PPKAddress = 1,
    PPKName = 2,
    PPKNip = 3,
    PPKQuery = 40,
    PPKFilter = 41,
    PPKTitle = 42,
    PPKBill = 47,
    PPKKind = 51,
};

QVariantMap listQueryBills(const TWFADODataSet& dataSet)
{
    return {{QStringLiteral("Warunek"), dataSet.WhereSql()}, {QStringLiteral("Wartosci"), dataSet.Params()}};
}

// The rows of the bills list under the condition the list handed over, nothing else.
dormo::db::Recordset listRowsBills(TADOConnection* connection, const QVariant& query, const QString& columns,
                              const QString& order)
{
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QVariantMap map = query.toMap();
    const QString condition = map.value(QStringLiteral("Warunek")).toString().trimmed();
    if (!condition.isEmpty() && !condition.startsWith(QStringLiteral("where "), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Nieprawidłowy warunek wydruku."));
    return connection->Query(QStringLiteral("select ") + columns + QStringLiteral(" from (") +
                                 QLatin1String(TFRachunekUZB::ListSql) + QStringLiteral(") q ") + condition +
                                 QStringLiteral(" order by ") + order,
                             map.value(QStringLiteral("Wartosci")).toMap());
}

QString storedDateTextBills(const QVariant& value)
{
    const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? DisplayDate(date) : QString();
}

std::unique_ptr<ReportRowSource> summaryRowsBills(TADOConnection* connection, const ReportRecord& record)
{
    const QList<ReportColumn> columns = {
        {QStringLiteral("Lp."), ReportColumnType::Integer, 0},         {QStringLiteral("Zleceniobiorca"), ReportColumnType::Text, 0},
        {QStringLiteral("Nr umowy"), ReportColumnType::Text, 0},       {QStringLiteral("Nr rach."), ReportColumnType::Text, 0},
        {QStringLiteral("Data rach."), ReportColumnType::Text, 0},     {QStringLiteral("Brutto"), ReportColumnType::Number, 0},
        {QStringLiteral("ZUS pracown."), ReportColumnType::Number, 0}, {QStringLiteral("ZUS zleceniod."), ReportColumnType::Number, 0},
        {QStringLiteral("Zaliczka na PD"), ReportColumnType::Number, 0},
        {QStringLiteral("UZP"), ReportColumnType::Number, 0},          {QStringLiteral("Należność"), ReportColumnType::Number, 0}};
    QList<QVariantList> rows;
    int number = 0;
    for (auto r = listRowsBills(connection, record.value(SummaryQuery),
                           QStringLiteral("PRACOWNIK, NUMER, RACHUNEK_NUMER, RACHUNEK_DATA, PLACA_ZASADNICZA, ZUSU, ZUSP, "
                                          "ZALICZKA_NA_PODATEK, UBEZPIECZENIE_ZDROWOTNE_POBRANE, NALEZNOSC"),
                           QStringLiteral("PRACOWNIK, RACHUNEK_DATA, id"));
         r && !r->AtEnd(); r->Next())
        rows << QVariantList{++number,
                             r->Value(0).toString(),
                             r->Value(1).toString(),
                             r->Value(2).toString(),
                             storedDateTextBills(r->Value(3)),
                             r->Value(4).toDouble(),
                             r->Value(5).toDouble(),
                             r->Value(6).toDouble(),
                             r->Value(7).toDouble(),
                             r->Value(8).toDouble(),
                             r->Value(9).toDouble()};
    return std::make_unique<ListRowSource>(columns, rows);
}

QString titleWithFilterBills(QString title, const QString& address, const QString& filter)
{
    if (!address.isEmpty()) title += QStringLiteral(", ") + address;
    if (!filter.trimmed().isEmpty()) title += QStringLiteral(" (") + filter.trimmed() + u')';
    return title;
}

QVariantList summaryTitleBills(const ReportRecord& record)
{
    return {titleWithFilterBills(QStringLiteral("Zestawienie rachunków - ") + record.value(SummaryName).toString(),
                            record.value(SummaryAddress).toString(), record.value(SummaryFilter).toString())};
}

std::unique_ptr<ReportRowSource> ppkRowsBills(TADOConnection* connection, const ReportRecord& record)
{
    const QList<ReportColumn> columns = {
        {QStringLiteral("Lp."), ReportColumnType::Integer, 0},
        {QStringLiteral("Zleceniobiorca"), ReportColumnType::Text, 0},
        {QStringLiteral("Nr rach."), ReportColumnType::Text, 0},
        {QStringLiteral("Data rach."), ReportColumnType::Text, 0},
        {QStringLiteral("Podstawowa pracodawcy"), ReportColumnType::Number, 0},
        {QStringLiteral("Dodatkowa pracodawcy"), ReportColumnType::Number, 0},
        {QStringLiteral("Podstawowa uczestnika"), ReportColumnType::Number, 0},
        {QStringLiteral("Dodatkowa uczestnika"), ReportColumnType::Number, 0},
        {QStringLiteral("Miesiąc podst. op."), ReportColumnType::Text, 0}};
    QList<QVariantList> rows;
    int number = 0;
    for (auto r = listRowsBills(connection, record.value(PPKQuery),
                           QStringLiteral("PRACOWNIK, RACHUNEK_NUMER, RACHUNEK_DATA, PPK_PracStPodWart, PPK_PracStDodWart, "
                                          "PPK_UczeStPodWart, PPK_UczeStDodWart, DATA_POOP_PPK"),
                           QStringLiteral("PRACOWNIK, RACHUNEK_DATA, id"));
         r && !r->AtEnd(); r->Next()) {
        const QDate month = QDate::fromString(r->Value(7).toString().left(10), Qt::ISODate);
        rows << QVariantList{++number,
                             r->Value(0).toString(),
                             r->Value(1).toString(),
                             storedDateTextBills(r->Value(2)),
                             r->Value(3).toDouble(),
                             r->Value(4).toDouble(),
                             r->Value(5).toDouble(),
                             r->Value(6).toDouble(),
                             month.isValid() ? month.toString(QStringLiteral("MM.yyyy")) : QString()};
    }
    return std::make_unique<ListRowSource>(columns, rows);
}

QVariantList ppkTitleBills(const ReportRecord& record)
{
    QString title = record.value(PPKTitle).toString() + QStringLiteral(" - ") + record.value(PPKName).toString();
    if (!record.value(PPKNip).toString().isEmpty()) title += QStringLiteral(", NIP ") + record.value(PPKNip).toString();
    return {titleWithFilterBills(title, record.value(PPKAddress).toString(), record.value(PPKFilter).toString())};
}

} // namespace

TFRachunekUZB::TFRachunekUZB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FRachunekUZB"));
    setWindowTitle(QStringLiteral("Przegląd rachunków umów zlecenia i o dzieło"));
    LBig->setText(QStringLiteral("Rachunek umowy"));
    SetKind(Kind);
    YearColumn = QStringLiteral("rachunek_data");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data rachunku)  <F9>"));
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QStringLiteral("Numer");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY  = :firma");

    DBGrid->SetCheckColumn(true);
    using dormo::db::ColumnKind;
    const auto text = [this](const char* column, const QString& title, int width) {
        DBGrid->AddCol(QString::fromLatin1(column), title, width);
    };
    const auto date = [this](const char* column, const QString& title) {
        DBGrid->AddCol(QString::fromLatin1(column), title, 80, ColumnKind::Date);
    };
    const auto amount = [this](const char* column, const QString& title) {
        DBGrid->AddCol(QString::fromLatin1(column), title, 90, ColumnKind::Number);
        DBGrid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    };
    text("PRACOWNIK", QStringLiteral("Zleceniobiorca"), 140);
    text("NUMER", QStringLiteral("Nr umowy"), 90);
    date("DATA_UMOWY", QStringLiteral("Data umowy"));
    date("DATA_STARTOWA", QStringLiteral("Data początkowa"));
    text("RODZAJ_UMOWY", QStringLiteral("Rodzaj umowy"), 60);
    text("RACHUNEK_NUMER", QStringLiteral("Nr rach."), 90);
    date("RACHUNEK_DATA", QStringLiteral("Data rach."));
    amount("PLACA_ZASADNICZA", QStringLiteral("Brutto"));
    amount("ZUSP", QStringLiteral("ZUS zleceniod."));
    amount("ZUSU", QStringLiteral("ZUS pracown."));
    amount("NALEZNOSC", QStringLiteral("Należność"));
    amount("ZALICZKA_NA_PODATEK", QStringLiteral("Zaliczka na PD"));
    DBGrid->AddCol(QStringLiteral("RACHUNEK_ZAKSIEGOWANY"), QStringLiteral("Zaksięgowany"), 60, ColumnKind::Boolean);
    DBGrid->SetColumnHint(QStringLiteral("RACHUNEK_ZAKSIEGOWANY"), QStringLiteral("Rachunek zaksięgowany"));
    amount("NA_KONTO_OSOBISTE", QStringLiteral("Na konto"));
    amount("KWOTA_FP", QStringLiteral("FP z FS"));
    amount("KWOTA_FGSP", QStringLiteral("FGŚP"));
    amount("UBEZPIECZENIE_ZDROWOTNE_ODLICZONE", QStringLiteral("UZO"));
    amount("UBEZPIECZENIE_ZDROWOTNE_POBRANE", QStringLiteral("UZP"));
    DBGrid->AddCol(QStringLiteral("Oblicz_0PITDM"), QStringLiteral("Zastosuj 0 PIT"), 60, ColumnKind::Boolean);
    amount("Wartosc_0PITDM", QStringLiteral("K.zwolniona 0 PIT"));
    DBGrid->AddCol(QStringLiteral("DATA_POOP_PPK"), QStringLiteral("Data PPK do podst.op."), 80, ColumnKind::Date);
    DBGrid->SetColumnHint(QStringLiteral("DATA_POOP_PPK"),
                          QStringLiteral("Miesiąc, w którym następuje podniesienie podstawy opodatkowania pracownika o "
                                         "wysokość składek pracodawcy"));

    // Bills belong to their contract: they are added and deleted there.
    BInsert->hide();
    BDel->hide();
    BSelect->hide();
    WFShortcutIns->hide();
    WFShortcutDel->hide();
    WFShortcutSel->hide();
    mDodaj->setEnabled(false);
    mUsun->setEnabled(false);
    BUpdate->setText(QStringLiteral("&Podgląd"));
    BDrukuj->show();
    BOperacje00->show();

    BKsieguj = addLowerButton("BKsieguj", QStringLiteral("&Księguj"), QStringLiteral("Ctrl+K"));
    Button2 = addLowerButton("Button2", QStringLiteral("&Przelewy"), QStringLiteral("Ctrl+P"));
    const auto handle = [this](QObject* sender, void (TFRachunekUZB::*slot)()) {
        if (auto* button = qobject_cast<QPushButton*>(sender)) {
            disconnect(button, &QPushButton::clicked, this, nullptr);
            connect(button, &QPushButton::clicked, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        } else if (auto* action = qobject_cast<QAction*>(sender)) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
        }
    };
    handle(BKsieguj, &TFRachunekUZB::BKsiegujClick);
    handle(Button2, &TFRachunekUZB::Button2Click);
    handle(BUpdate, &TFRachunekUZB::BUpdatePodgladClick);
    handle(mPopraw, &TFRachunekUZB::BUpdatePodgladClick);
    handle(BDrukuj, &TFRachunekUZB::BDrukujRachunkiClick);
    handle(mDrukuj, &TFRachunekUZB::BDrukujRachunkiClick);
    handle(BOperacje00, &TFRachunekUZB::BOperacje00Click);
    // Posting writes ledger entries: only a company keeping the ledger in its current year.
    BKsieguj->setEnabled(TAktualnaFirma::IdRodzaju == 1);

    mPokaz()->menuAction()->setVisible(true);
    mBlank1->setText(QStringLiteral("Umowę"));
    mBlank1->setVisible(true);
    handle(mBlank1, &TFRachunekUZB::mBlank1Click);

    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    Splitter1->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();
    BWlasciwosciObiektu->setToolTip(QStringLiteral("Pokaz wlasciwosci dokumentu"));
    FrWlasciwosciObiektu->FollowList(BWlasciwosciObiektu, DBGrid, Kind);

    auto* billDates = new TFCOkresy(this, QStringLiteral("rachunek_data"), QStringLiteral("Okresy - wg daty rachunku"), 105);
    billDates->ListKind = Kind;
    FilterComponents.append(billDates);
    auto* ppkDates =
        new TFCOkresy(this, QStringLiteral("DATA_POOP_PPK"), QStringLiteral("Okresy - wg daty PPK zleceniod."), 151);
    ppkDates->ListKind = Kind;
    FilterComponents.append(ppkDates);
    FilterComponents.append(
        new TFCBool(this, QStringLiteral("RACHUNEK_ZAKSIEGOWANY"), QStringLiteral("Rachunek zaksięgowany"), 705));
    FilterComponents.append(new TFCDUmowy(this));
    FilterComponents.append(new TFCDRodzajUmowy(this, Kind));
    FilterComponents.append(new TFCDPracownicyUCP_R(this));
}

void TFRachunekUZB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFRachunekUZB::BUpdatePodgladClick()
{
    if (!DBGrid->HasRows()) return;
    PodgladRachunku() = true;
    const auto clear = qScopeGuard([] { PodgladRachunku() = false; });
    TFBrowser::BUpdateClick();
}

void TFRachunekUZB::BDrukujRachunkiClick()
{
    CheckAccess(QStringLiteral("KP.Rap.Plac.RachUmZl"), true, 0);
    if (!DBGrid->HasRows()) return;
    TFWybierzWydruk chooser(window());
    chooser.setWindowTitle(QStringLiteral("Wydruki rachunków umów i zleceń"));
    const QStringList printouts = {QStringLiteral("Rachunek"), QStringLiteral("Zestawienie rachunków w bieżącym filtrze"),
                                   QStringLiteral("Składki PPK w bieżącym filtrze")};
    for (int i = 0; i < printouts.size(); ++i) chooser.AddReport(printouts.at(i), i);
    if (chooser.ShowModal() != mrOk) return;
    const int choice = chooser.Tag();
    TADOConnection& connection = *BrowseDataSet->Connection();
    const QDate first(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    const QDate last(first.year(), first.month(), first.daysInMonth());
    const QString name = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    if (choice == 0) {
        const QDate date =
            QDate::fromString(DBGrid->CurrentValue(QStringLiteral("RACHUNEK_DATA")).toString().left(10), Qt::ISODate);
        DataM->RunReport(QString::fromLatin1(BillReport), 1,
                         BillReportRecord(connection, DBGrid->CurrentKey().toInt(), date,
                                          DBGrid->CurrentValue(QStringLiteral("ID_PRACOWNIKA")).toInt()),
                         true, &connection);
    } else if (choice == 1) {
        ReportRecord record = NewReportRecord();
        record[SummaryCompany] = TAktualnaFirma::ID;
        record[SummaryYear] = first.year();
        record[SummaryMonth] = first.month();
        record[SummaryName] = name;
        record[SummaryAddress] = Dormos::WczytajAdresFirmy(connection, TAktualnaFirma::ID, last);
        record[SummaryQuery] = listQueryBills(*BrowseDataSet);
        record[SummaryFilter] = SelectedNodesText();
        DataM->RunReport(QString::fromLatin1(kBillsSummaryReport), 0, std::move(record), true, &connection);
    } else if (choice == 2) {
        CheckAccess(QStringLiteral("KP.Rap.Plac.Paski"), true, 0);
        ReportRecord record = NewReportRecord();
        record[PPKNip] = TAktualnaFirma::NIP;
        record[PPKName] = name;
        record[PPKAddress] = Dormos::WczytajAdresFirmy(connection, TAktualnaFirma::ID, last);
        record[PPKBill] = DBGrid->CurrentKey().toInt();
        record[PPKTitle] = QStringLiteral("Składki na PPK do umów cywilno-prawnych");
        record[PPKKind] = 2;
        record[PPKQuery] = listQueryBills(*BrowseDataSet);
        record[PPKFilter] = SelectedNodesText();
        DataM->RunReport(QString::fromLatin1(kBillsPPKReport), 0, std::move(record), true, &connection);
    }
}

void TFRachunekUZB::BKsiegujClick()
{
    if (!BKsieguj->isEnabled()) return;
    PokazKsiegowanieRachunkow(this);
    RefreshGrid();
}

void TFRachunekUZB::Button2Click()
{
    PokazPrzelewyRachunkow(this);
}

void TFRachunekUZB::BOperacje00Click()
{
    ZmianyGrupoweZaznaczonych(window() != this ? window() : nullptr, DBGrid, 2, Kind);
}

void TFRachunekUZB::mBlank1Click()
{
    if (!DBGrid->HasRows()) return;
    QStringList ids;
    for (auto rows = BrowseDataSet->Connection()->Query(QStringLiteral("select distinct ID from KP_UMOWA where ID = :id"),
                                                        {{QStringLiteral("id"),
                                                          DBGrid->CurrentValue(QStringLiteral("ID_UMOWY")).toInt()}});
         rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toString();
    OpenBrowserForIds(49, 0, ids);
}

void TFRachunekUZB::FormShow()
{
    TFBrowserTree::FormShow();
    if (FrWlasciwosciObiektu->ReadState(PositionSection())) BWlasciwosciObiektu->setChecked(true);
}

void TFRachunekUZB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (event->isAccepted()) FrWlasciwosciObiektu->WriteState(PositionSection(), BWlasciwosciObiektu->isChecked());
}

namespace {

// The lists' own owner, the main window: a window owned by the list would be disabled with it
// while it is shown.
QWidget* listsOwner(QWidget* list)
{
    if (DataM)
        if (auto* main = qobject_cast<QWidget*>(DataM->parent())) return main;
    return list ? list->parentWidget() : nullptr;
}

} // namespace

void PokazKsiegowanieRachunkow(QWidget* list)
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.UmZlec.Ksieg"), true, 0);
    TFRachunkiKsiegowanie window(listsOwner(list));
    window.ShowModal();
    if (DataM) DataM->RefreshBrowsers(true, {TFRachunekUZB::Kind});
}

void PokazPrzelewyRachunkow(QWidget* list)
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.UmZlec.GenPrzel"), true, 0);
    TFRachunkiPrzelewy window(listsOwner(list));
    window.ShowModal();
}

void RegisterContractBills()
{
    RegisterBrowser({TFRachunekUZB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFRachunekUZB(owner); });
    RegisterReportPlugin(QString::fromLatin1(kBillsSummaryReport), ListReport(summaryRowsBills, summaryTitleBills));
    RegisterReportPlugin(QString::fromLatin1(kBillsPPKReport), ListReport(ppkRowsBills, ppkTitleBills));
}

#include "moc_RachunekUZB.cpp"
