#include "dormo/companyperiods/UdzialyFirmy.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

TWFDBGrid* udzialyGrid(QWidget* parent, const char* name, TWFADODataSet* dataSet)
{
    dataSet->SetConnection(DataM->BrowseConnection);
    auto* grid = new TWFDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->IniSection = QStringLiteral("FFirma") + QLatin1String(name);
    grid->SetDataSet(dataSet);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

QHBoxLayout* udzialyButtons(QWidget* parent, QPushButton*& insert, QPushButton*& update, QPushButton*& del,
                            const char* prefix)
{
    auto* row = new QHBoxLayout;
    auto make = [&](const char* suffix, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QLatin1String(prefix) + QLatin1String(suffix));
        b->setFocusPolicy(Qt::ClickFocus);
        row->addWidget(b);
        return b;
    };
    insert = make("Insert", QStringLiteral("&Dodaj"));
    update = make("Update", QStringLiteral("&Popraw"));
    del = make("Del", QStringLiteral("&Usuń"));
    row->addStretch();
    return row;
}

// Runs a handler of the pages: a refusal or failure is shown by the program's handler.
void udzialyGuard(QWidget* page, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        DataM->ApplicationException(page, e);
    }
}

// The width a cell of the grid needs to show the text whole, with the margins the view draws it in.
const QString kShareFormat = QStringLiteral("0.0000");

int udzialyTextWidth(const TWFDBGrid* grid, const QString& text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

void udzialyOpen(TWFDBGrid* grid)
{
    if (grid->Initialized())
        grid->RefreshIt();
    else
        grid->Init();
}

} // namespace

namespace Dormos {

int RemanentBiezacy(TADOConnection& connection, int firma, const QDate& dzien)
{
    return connection
        .Scalar(QStringLiteral("select ID from KP_REMANENT where ID_FIRMY = :firma and substr(DATA, 1, 10) <= :dzien "
                               "order by DATA desc limit 1"),
                {{QStringLiteral("firma"), firma}, {QStringLiteral("dzien"), dzien.toString(Qt::ISODate)}})
        .toInt();
}

} // namespace Dormos

TUdzialyFirmy::TUdzialyFirmy(QWidget* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("UdzialyFirmy"));
    // "Udziały"
    PageUdzialy = new QWidget(parent);
    PageUdzialy->setObjectName(QStringLiteral("tsUdzialy"));
    auto* shares = new QVBoxLayout(PageUdzialy);
    CBiezace = new QCheckBox(QStringLiteral("Pokaż tylko bieżące"), PageUdzialy);
    CBiezace->setObjectName(QStringLiteral("CBiezace"));
    CBiezace->setChecked(true);
    shares->addWidget(CBiezace);
    dsUdzialy = new TWFADODataSet(this);
    dsUdzialy->SqlSource = QStringLiteral("select U.ID, U.ID_REMANENTU, W.NAZWISKO, W.IMIE_1, U.PROCENT, R.DATA, R.ID_FIRMY "
                                          "from KP_UDZIALY U join KP_UDZIALOWIEC W on W.ID = U.ID_UDZIALOWCA "
                                          "join KP_REMANENT R on R.ID = U.ID_REMANENTU");
    dsUdzialy->SqlMainID = QStringLiteral("ID");
    dsUdzialy->SqlOrder = QStringLiteral("DATA");
    DBGrid2 = udzialyGrid(PageUdzialy, "DBGrid2", dsUdzialy);
    DBGrid2->AddCol(QStringLiteral("DATA"), QStringLiteral("Od dnia"), 85, dormo::db::ColumnKind::Date);
    DBGrid2->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 85);
    DBGrid2->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imię"), 60);
    // The percentage shows four decimals: the column is at least as wide as a whole share needs
    // in the grid's font.
    DBGrid2->AddCol(QStringLiteral("PROCENT"), QStringLiteral("%"),
                    std::max(50, udzialyTextWidth(DBGrid2, FormatNumber(100, kShareFormat))));
    DBGrid2->SetColumnFormat(QStringLiteral("PROCENT"), kShareFormat);
    shares->addWidget(DBGrid2, 1);
    shares->addLayout(udzialyButtons(PageUdzialy, BUInsert, BUUpdate, BUDel, "BU"));

    // "Remanenty"
    PageRemanenty = new QWidget(parent);
    PageRemanenty->setObjectName(QStringLiteral("tsRemanenty"));
    auto* stock = new QVBoxLayout(PageRemanenty);
    dsRemanenty = new TWFADODataSet(this);
    dsRemanenty->SqlSource = QStringLiteral("select ID, Numer, DATA, Kwota, Zmiana_Udzialow, ID_FIRMY from KP_REMANENT");
    dsRemanenty->SqlMainID = QStringLiteral("ID");
    dsRemanenty->SqlOrder = QStringLiteral("Numer");
    dsRemanenty->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    DBGrid3 = udzialyGrid(PageRemanenty, "DBGrid3", dsRemanenty);
    DBGrid3->AddCol(QStringLiteral("Numer"), QStringLiteral("Numer"), 100);
    DBGrid3->AddCol(QStringLiteral("DATA"), QStringLiteral("Data"), 85, dormo::db::ColumnKind::Date);
    DBGrid3->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 100, dormo::db::ColumnKind::Number);
    DBGrid3->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    stock->addWidget(DBGrid3, 1);
    stock->addLayout(udzialyButtons(PageRemanenty, BRInsert, BRUpdate, BRDel, "BR"));
    stock->addWidget(new QLabel(QStringLiteral("Udziałowcy na dzień remanentu"), PageRemanenty));
    dsUdzialyRemanentu = new TWFADODataSet(this);
    dsUdzialyRemanentu->SqlSource = QStringLiteral("select PR.ID, PR.ID_REMANENTU, UD.NAZWA, PR.PROCENT from KP_UDZIALY PR "
                                                   "left outer join KP_UDZIALOWIEC UD on PR.ID_UDZIALOWCA = UD.ID");
    dsUdzialyRemanentu->SqlMainID = QStringLiteral("ID");
    dsUdzialyRemanentu->SqlMainFilter = QStringLiteral("ID_REMANENTU = :remanent");
    DBGrid3U = udzialyGrid(PageRemanenty, "DBGrid3U", dsUdzialyRemanentu);
    DBGrid3U->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Udzialowiec"), 200);
    DBGrid3U->AddCol(QStringLiteral("PROCENT"), QStringLiteral("Udzial"), 80);
    DBGrid3U->SetColumnFormat(QStringLiteral("PROCENT"), QStringLiteral("#0.00 %"));
    stock->addWidget(DBGrid3U, 1);

    connect(CBiezace, &QCheckBox::clicked, this, [this] { udzialyGuard(PageUdzialy, [this] { CBiezaceClick(); }); });
    connect(BUInsert, &QPushButton::clicked, this, [this] { udzialyGuard(PageUdzialy, [this] { BUInsertClick(); }); });
    connect(BUUpdate, &QPushButton::clicked, this, [this] { udzialyGuard(PageUdzialy, [this] { BUUpdateClick(); }); });
    connect(BUDel, &QPushButton::clicked, this, [this] { udzialyGuard(PageUdzialy, [this] { BUDelClick(); }); });
    connect(BRInsert, &QPushButton::clicked, this, [this] { udzialyGuard(PageRemanenty, [this] { BRInsertClick(); }); });
    connect(BRUpdate, &QPushButton::clicked, this, [this] { udzialyGuard(PageRemanenty, [this] { BRUpdateClick(); }); });
    connect(BRDel, &QPushButton::clicked, this, [this] { udzialyGuard(PageRemanenty, [this] { BRDelClick(); }); });
    connect(DBGrid2, &TWFDBGrid::HaveRows, this, [this] {
        BUUpdate->setEnabled(true);
        BUDel->setEnabled(true);
    });
    connect(DBGrid2, &TWFDBGrid::DontHaveRows, this, [this] {
        BUUpdate->setEnabled(false);
        BUDel->setEnabled(false);
    });
    connect(DBGrid3, &TWFDBGrid::HaveRows, this, [this] {
        BRUpdate->setEnabled(true);
        BRDel->setEnabled(true);
    });
    connect(DBGrid3, &TWFDBGrid::DontHaveRows, this, [this] {
        BRUpdate->setEnabled(false);
        BRDel->setEnabled(false);
    });
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TUdzialyFirmy::DBGrid3Changed);
    for (QPushButton* b : {BUUpdate, BUDel, BRUpdate, BRDel})
        b->setEnabled(false);
}

void TUdzialyFirmy::SetCommand(TADOCommand* command)
{
    m_command = command;
    for (TWFADODataSet* dataSet : {dsUdzialy, dsRemanenty, dsUdzialyRemanentu})
        dataSet->SetConnection(&connection());
}

TADOConnection& TUdzialyFirmy::connection() const
{
    return m_command && m_command->Connection() ? *m_command->Connection() : *DataM->BrowseConnection;
}

void TUdzialyFirmy::SetFirma(int firma, int rok, int miesiac)
{
    m_firma = firma;
    m_miesiac = QDate(rok, miesiac, 1);
    dsRemanenty->SetParam(QStringLiteral("firma"), firma);
    Refresh();
}

void TUdzialyFirmy::Refresh()
{
    CBiezaceClick();
    udzialyOpen(DBGrid3);
    DBGrid3Changed();
}

void TUdzialyFirmy::CBiezaceClick()
{
    dsUdzialy->SetParam(QStringLiteral("firma"), m_firma);
    if (CBiezace->isChecked()) {
        // The shares of the latest stock-taking up to the first day of the form's month; none
        // when there is no such stock-taking.
        dsUdzialy->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma and ID_REMANENTU = :remanent");
        dsUdzialy->SetParam(QStringLiteral("remanent"),
                            Dormos::RemanentBiezacy(connection(), m_firma, m_miesiac));
    } else {
        dsUdzialy->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    }
    udzialyOpen(DBGrid2);
    if (DBGrid2->HasRows())
        Q_EMIT DBGrid2->HaveRows();
    else
        Q_EMIT DBGrid2->DontHaveRows();
}

void TUdzialyFirmy::DBGrid3Changed()
{
    dsUdzialyRemanentu->SetParam(QStringLiteral("remanent"), DBGrid3->HasRows() ? DBGrid3->CurrentKey().toInt() : 0);
    udzialyOpen(DBGrid3U);
}

void TUdzialyFirmy::addStockTaking(TWFDBGrid* grid)
{
    if (!IsEditFormRegistered(EditFormClassOf(StockTakingKind))) {
        ShowNotYetAvailable(QStringLiteral("Remanent"));
        return;
    }
    // On the company form's command: inside its transaction the stock-taking goes with the
    // company's save or cancel.
    DataM->InsertRecordInTransaction(StockTakingKind, grid, m_command, false, m_firma, true);
    Refresh();
}

void TUdzialyFirmy::editStockTaking(TWFDBGrid* grid, int id)
{
    if (!IsEditFormRegistered(EditFormClassOf(StockTakingKind))) {
        ShowNotYetAvailable(QStringLiteral("Remanent"));
        return;
    }
    DataM->UpdateRecordInTransaction(StockTakingKind, grid, m_command, QString::number(id), true);
    Refresh();
}

void TUdzialyFirmy::deleteStockTaking(int id)
{
    const dormo::db::Recordset row = connection().Query(
        QStringLiteral("select Numer, DATA from KP_REMANENT where ID = :id"), {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd())
        return;
    const QDate date = dormo::db::VariantToDateTime(row->Value(1)).Date();
    CheckRecordDeleteNotLocked(m_firma, TDateTime(date));
    if (!DBGrid3->LocateKey(id))
        return;
    DBGrid3->SetMarkedKeys({});
    DataM->DeleteRecord(StockTakingKind, DBGrid3, m_command, m_command == nullptr);
    Refresh();
}

void TUdzialyFirmy::BUInsertClick()
{
    addStockTaking(DBGrid2);
}

void TUdzialyFirmy::BUUpdateClick()
{
    if (DBGrid2->HasRows())
        editStockTaking(DBGrid2, DBGrid2->CurrentValue(QStringLiteral("ID_REMANENTU")).toInt());
}

void TUdzialyFirmy::BUDelClick()
{
    if (!DBGrid2->HasRows())
        return;
    // A share is recorded on a stock-taking: deleting it deletes that whole stock-taking, which
    // the user is told before the data module asks.
    const int id = DBGrid2->CurrentValue(QStringLiteral("ID_REMANENTU")).toInt();
    const QDate date = dormo::db::VariantToDateTime(DBGrid2->CurrentValue(QStringLiteral("DATA"))).Date();
    if (!MsgBoxYesNo(QStringLiteral("Udziały są zapisane w remanencie z dnia %1. Usunięty zostanie cały ten remanent "
                                    "wraz ze wszystkimi zapisanymi w nim udziałami. Kontynuować?")
                         .arg(date.toString(QStringLiteral("dd.MM.yyyy")))))
        return;
    deleteStockTaking(id);
}

void TUdzialyFirmy::BRInsertClick()
{
    addStockTaking(DBGrid3);
}

void TUdzialyFirmy::BRUpdateClick()
{
    if (DBGrid3->HasRows())
        editStockTaking(DBGrid3, DBGrid3->CurrentKey().toInt());
}

void TUdzialyFirmy::BRDelClick()
{
    if (!DBGrid3->HasRows())
        return;
    CheckGridRowsNotLocked(DBGrid3, QStringLiteral("DATA"), QStringLiteral("KP_REMANENT"), m_firma);
    DataM->DeleteRecord(StockTakingKind, DBGrid3, m_command, m_command == nullptr);
    Refresh();
}

#include "moc_UdzialyFirmy.cpp"
