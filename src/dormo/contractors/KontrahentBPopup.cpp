#include "dormo/contractors/KontrahentBPopup.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace {

QPointer<TFKontrahentBPopup> g_kontrahentBPopup;

void kontrahentBPopupReset()
{
    delete g_kontrahentBPopup.data();
}

[[maybe_unused]] const bool g_kontrahentBPopupResetRegistered = (RegisterStateReset(&kontrahentBPopupReset), true);

// The columns of the list's rows, from the contractor table itself so that the company and the
// sort column reach its indexes. The NIP is the stored NIPL: a contractor without one never
// comes after a typed text in NIP order, so it is not in a list ordered by NIP.
const char* const kKontrahentBPopupSelect =
    "select ID_KONTRAHENTA, NIPL, NAZWA_PELNA, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL "
    "from KONTRAHENT where ID_FIRMY = :firma and ";
// The rest of the row the user picks.
const char* const kKontrahentBPopupPicked =
    "select kp_id_zdarzenia, KontrahentUE, case PLATNIK_VAT when 1 then 'N:' else 'P:' end as TypNrIP, SYM_KRAJU "
    "from KONTRAHENT where ID_KONTRAHENTA = :id";

// The visible columns: title, row column and width.
struct KontrahentBPopupColumn
{
    const char* title;
    int column;
    int width;
};
const KontrahentBPopupColumn kKontrahentBPopupColumns[] = {
    {"Nr IP", TKontrahentBPopupModel::ColNipL, 100},
    {"Nazwa Pełna", TKontrahentBPopupModel::ColNazwaPelna, 120},
    {"Kod", TKontrahentBPopupModel::ColKodPocztowy, 50},
    {"Miejscowość", TKontrahentBPopupModel::ColMiejscowosc, 100},
    {"Ulica", TKontrahentBPopupModel::ColUlicaLokal, 120},
};

} // namespace

// ---- rows ------------------------------------------------------------------------------------

void TKontrahentBPopupModel::Setup(TADOConnection* connection, int company, bool byNip)
{
    m_connection = connection;
    m_company = company;
    m_byNip = byNip;
}

QString TKontrahentBPopupModel::sortColumn() const
{
    return m_byNip ? QStringLiteral("NIPL") : QStringLiteral("NAZWA_PELNA");
}

std::vector<QVariantList> TKontrahentBPopupModel::read(const QString& condition, const QVariantList& params,
                                                        bool backward)
{
    if (!m_connection) throw EADOError(QStringLiteral("Lista kontrahentów nie ma połączenia z bazą danych"));
    const QString direction = backward ? QStringLiteral(" desc") : QString();
    // The values in the order of their placeholders: the company, then the condition's.
    QVariantList bound{m_company};
    bound.append(params);
    const QString sql = QString::fromLatin1(kKontrahentBPopupSelect) + condition + QStringLiteral(" order by ") +
                        sortColumn() + direction + QStringLiteral(", ID_KONTRAHENTA") + direction +
                        QStringLiteral(" limit ") + QString::number(PageSize);
    ++m_statements;
    dormo::db::Recordset rows = m_connection->Run(sql, bound);
    std::vector<QVariantList> result;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        QVariantList row;
        row.reserve(ColumnCount);
        for (int column = 0; column < ColumnCount; ++column)
            row.append(rows->Value(column));
        result.push_back(std::move(row));
    }
    return result;
}

bool TKontrahentBPopupModel::Locate(const QString& text)
{
    std::vector<QVariantList> rows;
    try {
        rows = read(sortColumn() + QStringLiteral(" >= :od"), {text}, false);
    } catch (...) {
        Clear();
        throw;
    }
    m_more = int(rows.size()) >= PageSize;
    m_startsLater = true;
    if (!rows.empty() && rows.size() == m_rows.size()) {
        // As many rows as shown: the view keeps its layout and repaints them.
        m_rows = std::move(rows);
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    if (m_rows.empty()) return false;
    const QString first = m_rows.front().at(m_byNip ? ColNipL : ColNazwaPelna).toString();
    return first.startsWith(text, Qt::CaseInsensitive);
}

int TKontrahentBPopupModel::FetchBefore()
{
    if (!m_startsLater || m_rows.empty()) return 0;
    const QVariantList& first = m_rows.front();
    std::vector<QVariantList> rows =
        read(QStringLiteral("(") + sortColumn() + QStringLiteral(", ID_KONTRAHENTA) < (:od, :id)"),
             {first.at(m_byNip ? ColNipL : ColNazwaPelna), first.at(ColId)},
             true);
    m_startsLater = int(rows.size()) >= PageSize;
    if (rows.empty()) return 0;
    const int count = int(rows.size());
    beginInsertRows({}, 0, count - 1);
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.rbegin()), std::make_move_iterator(rows.rend()));
    endInsertRows();
    return count;
}

void TKontrahentBPopupModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_more = false;
    m_startsLater = false;
    endResetModel();
}

QString TKontrahentBPopupModel::Title(int visibleColumn)
{
    return QString::fromUtf8(kKontrahentBPopupColumns[visibleColumn].title);
}

int TKontrahentBPopupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TKontrahentBPopupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(kKontrahentBPopupColumns));
}

QVariant TKontrahentBPopupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return m_rows.at(std::size_t(index.row())).at(kKontrahentBPopupColumns[index.column()].column);
}

QVariant TKontrahentBPopupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Title(section);
}

bool TKontrahentBPopupModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void TKontrahentBPopupModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more || m_rows.empty()) return;
    const QVariantList& last = m_rows.back();
    std::vector<QVariantList> rows;
    try {
        rows = read(QStringLiteral("(") + sortColumn() + QStringLiteral(", ID_KONTRAHENTA) > (:od, :id)"),
                    {last.at(m_byNip ? ColNipL : ColNazwaPelna), last.at(ColId)},
                    false);
    } catch (const Exception& e) {
        // Reached from the view while it scrolls: the rows held stay and the cause is shown.
        m_more = false;
        ShowPickerException(this, e);
        return;
    }
    m_more = int(rows.size()) >= PageSize;
    if (rows.empty()) return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    for (QVariantList& row : rows)
        m_rows.push_back(std::move(row));
    endInsertRows();
}

// ---- the window ------------------------------------------------------------------------------

TFKontrahentBPopup::Cisza::Cisza(TFKontrahentBPopup& popup) : m_popup(&popup), m_before(popup.SuppressSearch)
{
    popup.SuppressSearch = true;
}

TFKontrahentBPopup::Cisza::~Cisza()
{
    if (m_popup) m_popup->SuppressSearch = m_before;
}

TFKontrahentBPopup::TFKontrahentBPopup(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("FKontrahentBPopup"));
    setWindowTitle(QStringLiteral("Wybór kontrahenta"));
    resize(491, 204);
    Model = new TKontrahentBPopupModel(this);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(Model);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(18);
    DBGrid->horizontalHeader()->setFixedHeight(18);
    for (int column = 0; column < int(std::size(kKontrahentBPopupColumns)); ++column)
        DBGrid->setColumnWidth(column, kKontrahentBPopupColumns[column].width);
    DBGrid->setFocusPolicy(Qt::NoFocus);
    // Buttons without width: they carry the shortcuts only.
    BSelect = new QPushButton(QStringLiteral("Enter"), this);
    BSelect->setObjectName(QStringLiteral("BSelect"));
    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    for (QPushButton* button : {BSelect, BClose}) {
        button->setGeometry(0, 0, 0, 0);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid);
    connect(BSelect, &QPushButton::clicked, this, &TFKontrahentBPopup::BSelectClick);
    connect(BClose, &QPushButton::clicked, this, &TFKontrahentBPopup::BCloseClick);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (BSelect->isEnabled()) BSelectClick();
    });
    connect(Model, &QAbstractItemModel::modelReset, this, &TFKontrahentBPopup::refreshSelect);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TFKontrahentBPopup::refreshSelect);
    refreshSelect();
}

TFKontrahentBPopup::~TFKontrahentBPopup() = default;

void TFKontrahentBPopup::Prepare(TFrKontrahent* frame, int company, bool byNip, QLineEdit* locator)
{
    ServedFrame = frame;
    if (Locator != locator) {
        if (Locator) Locator->removeEventFilter(this);
        Locator = locator;
        if (locator) locator->installEventFilter(this);
    }
    Model->Setup(DataM ? DataM->BrowseConnection : nullptr, company, byNip);
}

bool TFKontrahentBPopup::Locate(const QString& text)
{
    const bool found = Model->Locate(text);
    if (HasRows() && DBGrid->currentIndex().row() != 0) DBGrid->selectRow(0);
    return found;
}

bool TFKontrahentBPopup::HasRows() const
{
    return Model->rowCount() > 0;
}

int TFKontrahentBPopup::CurrentRow() const
{
    const QModelIndex current = DBGrid->currentIndex();
    return current.isValid() ? current.row() : (HasRows() ? 0 : -1);
}

void TFKontrahentBPopup::refreshSelect()
{
    BSelect->setEnabled(HasRows());
}

void TFKontrahentBPopup::BSelectClick()
{
    if (!HasRows()) return;
    TFrKontrahent* frame = ServedFrame;
    if (!frame) {
        hide();
        return;
    }
    const QVariantList row = Model->Row(CurrentRow());
    RunPickerHandler(this, [&] {
        using M = TKontrahentBPopupModel;
        dormo::db::Recordset picked = DataM->BrowseConnection->Query(QString::fromLatin1(kKontrahentBPopupPicked),
                                                                     {{QStringLiteral("id"), row.at(M::ColId)}});
        if (!picked || picked->AtEnd())
            throw EADOError(QStringLiteral("Wybrany kontrahent nie istnieje: ") + row.at(M::ColId).toString());
        const int eventId = picked->Value(0).toInt();
        const bool eu = picked->Value(1).toInt() != 0;
        const QString prefix = picked->Value(2).toString();
        const QString country = picked->Value(3).toString().trimmed();
        picked.reset();
        Cisza quiet(*this);
        frame->SelectingFromList = true;
        const auto selecting = qScopeGuard([frame] { frame->SelectingFromList = false; });
        frame->LoadParty(row.at(M::ColId).toInt());
        frame->SetNip(prefix + row.at(M::ColNipL).toString());
        frame->ENazwa->setText(row.at(M::ColNazwaPelna).toString());
        frame->EAdres->setText(row.at(M::ColKodPocztowy).toString() + u' ' + row.at(M::ColMiejscowosc).toString() +
                               QStringLiteral(", ") + row.at(M::ColUlicaLokal).toString());
        frame->EuContractor = eu;
        frame->DefaultEventId = eventId;
        frame->EKodKraju->setText(frame->sbKodKraju->isChecked() && frame->EuContractor ? country : QString());
    });
    hide();
}

void TFKontrahentBPopup::BCloseClick()
{
    hide();
}

bool TFKontrahentBPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The edit keeps the focus while the list is shown: typing goes on in it, and the keys that
    // move in a list, choose or close come here.
    if (watched != Locator.data() || !isVisible()) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (BSelect->isEnabled()) BSelect->click();
        return true;
    case Qt::Key_Escape:
        BClose->click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (CurrentRow() <= 0) {
            int came = 0;
            RunPickerHandler(this, [&] { came = Model->FetchBefore(); });
            if (came > 0) DBGrid->selectRow(key->key() == Qt::Key_Up ? came - 1 : std::max(0, came - 10));
            return true;
        }
        QApplication::sendEvent(DBGrid, event);
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        QApplication::sendEvent(DBGrid, event);
        return true;
    default:
        return false;
    }
}

TFKontrahentBPopup& FKontrahentBPopup()
{
    if (!g_kontrahentBPopup) g_kontrahentBPopup = new TFKontrahentBPopup(nullptr);
    return *g_kontrahentBPopup;
}

TFKontrahentBPopup* FKontrahentBPopupIfMade()
{
    return g_kontrahentBPopup.data();
}

#include "moc_KontrahentBPopup.cpp"
