#include "dormo/access/HistoriaZapisowB.h"

#include <memory>

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/HistoriaZapisowFilters.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/ReportDialogHooks.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Gridlow.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

// Grid positions.
constexpr int HistoriaZapisowColData = 3;
constexpr int HistoriaZapisowColBufor = 6;
// The picture of a buffer entry among the grids' pictures.
constexpr int HistoriaZapisowIconBuffer = 30;

const QString kHistoriaZapisowWarning =
    QStringLiteral("Usunięcie wpisów historii operacji może uniemożliwić weryfikację działań użytkowników "
                   "programu.\r\nCzy jesteś pewien, że chcesz dokonać ingerencji w historię operacji?");

} // namespace

TFHistoriaZapisowB::TFHistoriaZapisowB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FHistoriaZapisowB"));
    setWindowTitle(QStringLiteral("Historia zapisów"));
    SetKind(HistoryKind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QString::fromLatin1(ListOrder);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    // Only the history of owners the user may see; the administrator sees all of it.
    const QString visible = VisibleOwnersCondition(TAktualnyUzytkownik::ID);
    BrowseDataSet->SetSqlMainFilter(visible.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("1=1 and ") + visible);
    if (!visible.isEmpty()) BrowseDataSet->SetParam(VisibleOwnersUser, TAktualnyUzytkownik::ID);

    YearColumn = QStringLiteral("DataModyfikacji");
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko zapisy z aktualnego roku   <F9>"));
    LBig->setText(QStringLiteral("Historia zapisów"));
    BInsert->hide();
    WFShortcutIns->hide();
    mDodaj->setEnabled(false);
    BUpdate->setText(QStringLiteral("&Historia"));
    BDrukuj->show();
    LDrukujShortcut->show();

    // Rows are marked from the tree's menu, with its keys or with Space, and "Usuń" deletes the
    // marked ones: the marks show in the check column.
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Użytkownik"), 150);
    DBGrid->AddCol(QStringLiteral("Dotyczy"), QStringLiteral("Typ dokum."), 50);
    DBGrid->AddCol(QStringLiteral("NrDokumentu"), QStringLiteral("Nr dokum."), 50);
    DBGrid->AddCol(QStringLiteral("DataModyfikacji"), QStringLiteral("Data modyfikacji"), 50,
                   dormo::db::ColumnKind::DateTime);
    DBGrid->AddCol(QStringLiteral("TypOpis"), QStringLiteral("Rodzaj akcji"), 150);
    DBGrid->AddCol(QStringLiteral("NazwaWlasciciela"), QStringLiteral("Udziałowiec/Firma"), 150);
    DBGrid->AddCol(QStringLiteral("ZapisDoBufora"), QStringLiteral("Bufor"), 50);
    OpenToShowColumns();
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(grid, column, text, rect, canvas);
    };

    auto* periods = new TFCOkresy(this, QStringLiteral("DataModyfikacji"), QStringLiteral("Okresy"), 105);
    periods->ListKind = HistoryKind;
    FilterComponents << new TFCTypDokumentu(this) << new TFCRodzajOperacji(this) << periods
                     << new TFCUzytkownicy(this) << new TFCFirmy(this) << new TFCUdzialowcy(this);

    rewire(BUpdate, &TFHistoriaZapisowB::BUpdateClick);
    rewire(mPopraw, &TFHistoriaZapisowB::BUpdateClick);
    rewire(BDel, &TFHistoriaZapisowB::BDelClick);
    rewire(mUsun, &TFHistoriaZapisowB::BDelClick);
    rewire(BDrukuj, &TFHistoriaZapisowB::BDrukujClick);
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (BUpdate->isEnabled()) RunHandler([this] { BUpdateClick(); });
    });
}

// The list's own handlers take the place of the generic ones on its buttons and menu items.
void TFHistoriaZapisowB::rewire(QObject* sender, void (TFHistoriaZapisowB::*slot)())
{
    disconnect(sender, nullptr, this, nullptr);
    const auto run = [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); };
    if (auto* button = qobject_cast<QPushButton*>(sender))
        connect(button, &QPushButton::clicked, this, run);
    else if (auto* action = qobject_cast<QAction*>(sender))
        connect(action, &QAction::triggered, this, run);
}

void TFHistoriaZapisowB::DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect,
                                        QPainter& canvas)
{
    if (column == HistoriaZapisowColBufor) {
        if (DataM)
            DataM->DrawGridIcon(grid, column, text, rect, canvas, HistoriaZapisowColBufor, HistoriaZapisowIconBuffer,
                                QStringLiteral("-1"), true);
    } else if (column == HistoriaZapisowColData) {
        if (const std::optional<TDateTime> when = TDateTime::FromIsoText(text.trimmed()))
            text = when->ToQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
}

ReportRecord TFHistoriaZapisowB::ReportParameters() const
{
    ReportRecord record = NewReportRecord();
    record[0] = QVariant::fromValue(TDateTime::CurrentDate());
    record[ReportSlotFilters] = SelectedNodesText();
    // The statement of what the list shows, with the values it binds: never SQL text alone.
    QVariantMap statement;
    statement.insert(QStringLiteral("sql"),
                     QString(BrowseDataSet->SelectSql() + QStringLiteral(" order by DataModyfikacji desc, ID desc")));
    statement.insert(QStringLiteral("params"), BrowseDataSet->Params());
    record[ReportSlotStatement] = statement;
    return record;
}

void TFHistoriaZapisowB::BDrukujClick()
{
    CheckAccess(QStringLiteral("KP.Admin.HistZapis.DrZestOper"), true, 0);
    DataM->RunReport(QString::fromLatin1(ReportName), HistoryKind, ReportParameters(), true);
}

void TFHistoriaZapisowB::BDelClick()
{
    CheckAccess(QStringLiteral("KP.Admin.HistZapis.Usu"), true, 0);
    if (MsgBox(kHistoriaZapisowWarning, QStringLiteral("Ostrzeżenie"), MB_ICONWARNING | MB_YESNO) == IDNO) return;
    TFBrowser::BDelClick();
}

void TFHistoriaZapisowB::BUpdateClick()
{
    if (DBGrid->CurrentRow() < 0) return;
    const int type = DBGrid->CurrentValue(QStringLiteral("IDTypu")).toInt();
    const int company = type == 3 ? DBGrid->CurrentValue(QStringLiteral("IDPrivFirmy")).toInt() : -1;
    Dormos::ShowRecordHistory(DBGrid, type, company);
}

// ---- the printout -------------------------------------------------------------------------------

namespace {

// The rows the list showed, read again from its statement with its bound values, in the columns
// the statement names (the document search prints its own), else those of the record history.
QueryRowSource historiaZapisowRows(TADOConnection* connection, const ReportRecord& record)
{
    const QVariantMap statement = record.value(TFHistoriaZapisowB::ReportSlotStatement).toMap();
    const QString sql = statement.value(QStringLiteral("sql")).toString();
    if (sql.isEmpty()) throw Exception(QStringLiteral("Brak danych do wydruku historii zapisów."));
    QList<QueryColumn> columns;
    for (const QVariant& listed : statement.value(QStringLiteral("columns")).toList()) {
        const QVariantMap column = listed.toMap();
        columns.append({column.value(QStringLiteral("field")).toString(), column.value(QStringLiteral("title")).toString(),
                        dormo::db::ColumnKind(column.value(QStringLiteral("kind")).toInt())});
    }
    if (columns.isEmpty())
        columns = {{QStringLiteral("NAZWA"), QStringLiteral("Użytkownik")},
                   {QStringLiteral("Dotyczy"), QStringLiteral("Typ dokum.")},
                   {QStringLiteral("NrDokumentu"), QStringLiteral("Nr dokum.")},
                   {QStringLiteral("DataModyfikacji"), QStringLiteral("Data modyfikacji"), dormo::db::ColumnKind::DateTime},
                   {QStringLiteral("TypOpis"), QStringLiteral("Rodzaj akcji")},
                   {QStringLiteral("NazwaWlasciciela"), QStringLiteral("Udziałowiec/Firma")}};
    return QueryRowSource(connection, sql, statement.value(QStringLiteral("params")).toMap(), columns);
}

QString historiaZapisowTitle(const ReportRecord& record)
{
    const QString own = record.value(TFHistoriaZapisowB::ReportSlotStatement).toMap().value(QStringLiteral("title")).toString();
    QString title = own.isEmpty() ? QStringLiteral("Historia zapisów") : own;
    const QString filters = record.value(TFHistoriaZapisowB::ReportSlotFilters).toString().trimmed();
    if (!filters.isEmpty()) title += QStringLiteral(" - ") + filters;
    return title;
}

} // namespace

void RegisterOperationHistory()
{
    RegisterBrowser({TFHistoriaZapisowB::HistoryKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFHistoriaZapisowB(owner); });
    RegisterReportPlugin(QString::fromLatin1(TFHistoriaZapisowB::ReportName),
                         ListReport(
                             [](TADOConnection* connection, const ReportRecord& record) {
                                 return std::make_unique<QueryRowSource>(historiaZapisowRows(connection, record));
                             },
                             [](const ReportRecord& record) { return QVariantList{historiaZapisowTitle(record)}; }));
}

#include "moc_HistoriaZapisowB.cpp"
