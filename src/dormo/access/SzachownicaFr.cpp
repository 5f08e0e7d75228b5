#include "dormo/access/SzachownicaFr.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPen>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "dormo/core/Scoped.h"
#include "platform/db/PolishCollation.h"

namespace {

// The inner margin of a grid column; a column is four margins wider than its text.
constexpr int szachownicaMargin = 3;
constexpr int szachownicaRowHeight = 18;
// Reading the pairs lets the window repaint once per this many rows.
constexpr int szachownicaProgressEvery = 1000;

bool szachownicaLess(const QString& a, const QString& b)
{
    return dormo::db::ComparePolishText(a, b) < 0;
}

// Sets off the all-users column and the all-objects row with a red edge.
class TSzachownicaDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 0 && index.row() != 0) return;
        painter->save();
        painter->setPen(QPen(Qt::red, 2));
        const QRect r = option.rect;
        if (index.column() == 0) painter->drawLine(r.topRight(), r.bottomRight());
        if (index.row() == 0) painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

} // namespace

// The grid's view of the matrix: model row r is grid row r + 1, model column c grid column c + 1;
// the object names are the vertical header (grid column 0), the captions the horizontal one.
class TSzachownicaModel : public QAbstractTableModel
{
public:
    explicit TSzachownicaModel(TFSzachownicaFr* frame) : QAbstractTableModel(frame), m_frame(frame) {}

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void ChangedAll()
    {
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::CheckStateRole});
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_frame->m_built ? 0 : int(m_frame->m_objects.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_frame->m_built ? 0 : int(m_frame->m_users.size()) + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::CheckStateRole) return {};
        const QString text = m_frame->CellText(index.column() + 1, index.row() + 1);
        return text == u"True" ? Qt::Checked : text == u"Grayed" ? Qt::PartiallyChecked : Qt::Unchecked;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole) return false;
        const bool ticked = value.toInt() == Qt::Checked;
        m_frame->ZmianaKomorki(index.column() + 1, index.row() + 1,
                               ticked ? QStringLiteral("True") : QStringLiteral("False"));
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                               : Qt::NoItemFlags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        return orientation == Qt::Horizontal ? m_frame->CellText(section + 1, 0)
                                             : m_frame->CellText(0, section + 1);
    }

private:
    TFSzachownicaFr* m_frame;
};

TFSzachownicaFr::TSortedList::TSortedList() : entries(&szachownicaLess) {}

void TFSzachownicaFr::TSortedList::Add(const QString& name, const QString& value, int id)
{
    // The first entry of a text wins.
    entries.emplace(name + u'=' + value, id);
}

std::vector<TFSzachownicaFr::TEntry> TFSzachownicaFr::entriesOf(const TSortedList& list)
{
    std::vector<TEntry> out;
    out.reserve(list.entries.size());
    for (const auto& [text, id] : list.entries)
        out.push_back({text.left(text.indexOf(u'=')), id});
    return out;
}

TFSzachownicaFr::TFSzachownicaFr(QWidget* owner) : QFrame(owner)
{
    // One window holds two of these frames.
    setObjectName(QString());
    xpBar = new QProgressBar(this);
    xpBar->setObjectName(QStringLiteral("xpBar"));
    xpBar->setTextVisible(true);
    xpBar->hide();
    FTV = new QTableView(this);
    FTV->setObjectName(QStringLiteral("FTV"));
    m_model = new TSzachownicaModel(this);
    FTV->setModel(m_model);
    FTV->setItemDelegate(new TSzachownicaDelegate(FTV));
    FTV->setGridStyle(Qt::SolidLine);
    FTV->setSelectionMode(QAbstractItemView::SingleSelection);
    FTV->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FTV->verticalHeader()->setDefaultSectionSize(szachownicaRowHeight);
    FTV->horizontalHeader()->setMinimumSectionSize(MinimumColumnWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(xpBar);
    layout->addWidget(FTV);
}

TFSzachownicaFr::~TFSzachownicaFr()
{
    Zwolnij();
}

void TFSzachownicaFr::Zwolnij()
{
    if (m_built) {
        m_built = false;
        m_model->Reset();
    }
    delete m_userList;
    m_userList = nullptr;
    delete m_objectList;
    m_objectList = nullptr;
    m_users.clear();
    m_objects.clear();
    m_userById.clear();
    m_objectById.clear();
    m_matrix.clear();
    m_snapshot.clear();
    m_stride = 0;
}

void TFSzachownicaFr::Inicjuj()
{
    Zwolnij();
    m_userList = new TSortedList;
    m_objectList = new TSortedList;
    m_model->Reset();
}

void TFSzachownicaFr::DodajUzytkownika(const QString& name, const QString& value, int id)
{
    if (m_userList) m_userList->Add(name, value, id);
}

void TFSzachownicaFr::DodajObiekt(const QString& name, const QString& value, int id)
{
    if (m_objectList) m_objectList->Add(name, value, id);
}

void TFSzachownicaFr::WczytajUzytkownikow(const dormo::db::Recordset& rows)
{
    for (; rows && !rows->AtEnd(); rows->Next())
        DodajUzytkownika(rows->Value(1).toString(), QString(), rows->Value(0).toInt());
}

void TFSzachownicaFr::WczytajObiekty(const dormo::db::Recordset& rows)
{
    for (; rows && !rows->AtEnd(); rows->Next())
        DodajObiekt(rows->Value(1).toString(), QString(), rows->Value(0).toInt());
}

int TFSzachownicaFr::LiczbaUzytkownikow() const
{
    return m_userList ? int(m_userList->entries.size()) : 0;
}

int TFSzachownicaFr::LiczbaObiektow() const
{
    return m_objectList ? int(m_objectList->entries.size()) : 0;
}

void TFSzachownicaFr::Zbuduj(const QString& caption)
{
    if (!m_userList || !m_objectList) Inicjuj();
    m_users = entriesOf(*m_userList);
    m_objects = entriesOf(*m_objectList);
    m_stride = m_objects.size() + 2;
    m_matrix.assign((m_users.size() + 2) * m_stride, 0);
    m_snapshot.assign(m_matrix.size(), 0);
    m_userById.clear();
    m_objectById.clear();
    for (size_t u = 0; u < m_users.size(); ++u) {
        cell(int(u) + 2, 0) = m_users[u].id;
        m_userById.emplace(m_users[u].id, int(u) + 2);
    }
    for (size_t o = 0; o < m_objects.size(); ++o) {
        cell(0, int(o) + 2) = m_objects[o].id;
        m_objectById.emplace(m_objects[o].id, int(o) + 2);
    }
    m_caption = caption;
    m_built = true;
    m_model->Reset();
    FTV->verticalHeader()->setFixedWidth(ColumnWidth(0));
    for (int column = 1; column <= int(m_users.size()) + 1; ++column)
        FTV->setColumnWidth(column - 1, ColumnWidth(column));
}

int TFSzachownicaFr::ColumnWidth(int column) const
{
    const QFontMetrics metrics(FTV->font());
    int width = 0;
    if (column == 0) {
        const TEntry* longest = nullptr;
        for (const TEntry& entry : m_objects)
            if (!longest || entry.name.size() > longest->name.size()) longest = &entry;
        width = (longest ? metrics.horizontalAdvance(longest->name) : 0) + 4 * szachownicaMargin;
    } else {
        width = std::min(metrics.horizontalAdvance(CellText(column, 0)) + 4 * szachownicaMargin,
                         MaximumColumnWidth);
    }
    return std::max(width, MinimumColumnWidth);
}

int TFSzachownicaFr::userIndex(int userId) const
{
    const auto it = m_userById.find(userId);
    return it == m_userById.end() ? -1 : it->second;
}

int TFSzachownicaFr::objectIndex(int objectId) const
{
    const auto it = m_objectById.find(objectId);
    return it == m_objectById.end() ? -1 : it->second;
}

void TFSzachownicaFr::UstawDostep(int userId, int objectId, bool granted)
{
    const int u = userIndex(userId);
    const int o = objectIndex(objectId);
    if (u >= 2 && o >= 2) cell(u, o) = granted ? 1 : 0;
}

void TFSzachownicaFr::WczytajDostepy(const dormo::db::Recordset& rows)
{
    if (!m_built) return;
    const int count = rows ? rows->RowCount() : 0;
    xpBar->setRange(0, count);
    xpBar->show();
    // The bar goes also when reading fails.
    struct Hide
    {
        QProgressBar* bar;
        ~Hide() { bar->hide(); }
    } hide{xpBar};
    for (int n = 0; rows && !rows->AtEnd(); rows->Next(), ++n) {
        if (n % szachownicaProgressEvery == 0) {
            xpBar->setValue(n);
            xpBar->setFormat(QString::number(n) + QStringLiteral(" z ") + QString::number(count));
            QCoreApplication::processEvents();
        }
        // A pair of a user or object not listed is left out.
        UstawDostep(rows->Value(0).toInt(), rows->Value(1).toInt(), true);
    }
    m_snapshot = m_matrix;
}

QString TFSzachownicaFr::stateText(int count, int of) const
{
    if (count == of) return QStringLiteral("True");
    return count != 0 ? QStringLiteral("Grayed") : QStringLiteral("False");
}

void TFSzachownicaFr::Przelicz()
{
    if (!m_built) return;
    TWaitCursor wait;
    const int users = int(m_users.size()) + 2;
    const int objects = int(m_objects.size()) + 2;
    for (int u = 1; u < users; ++u)
        cell(u, 1) = 0;
    for (int o = 1; o < objects; ++o)
        cell(1, o) = 0;
    int all = 0;
    for (int u = 2; u < users; ++u) {
        const int* row = &m_matrix[size_t(u) * m_stride];
        int* totals = &m_matrix[m_stride];
        int granted = 0;
        for (int o = 2; o < objects; ++o) {
            granted += row[o];
            totals[o] += row[o];
        }
        cell(u, 1) = granted;
        all += granted;
    }
    cell(1, 1) = all;
    refreshView();
}

void TFSzachownicaFr::refreshView()
{
    m_model->ChangedAll();
}

QString TFSzachownicaFr::CellText(int column, int row) const
{
    if (!m_built || column < 0 || row < 0 || column > int(m_users.size()) + 1 ||
        row > int(m_objects.size()) + 1)
        return {};
    if (row == 0) {
        if (column == 0) return m_caption;
        return column == 1 ? QString() : m_users[size_t(column) - 2].name;
    }
    if (column == 0) return row == 1 ? QString() : m_objects[size_t(row) - 2].name;
    const int users = int(m_users.size());
    const int objects = int(m_objects.size());
    if (column == 1 && row == 1) return stateText(cell(1, 1), users * objects);
    if (row == 1) return stateText(cell(column, 1), objects);
    if (column == 1) return stateText(cell(1, row), users);
    return cell(column, row) ? QStringLiteral("True") : QStringLiteral("False");
}

void TFSzachownicaFr::ZmianaKomorki(int column, int row, const QString& text)
{
    if (!m_built || column < 1 || row < 1 || column > int(m_users.size()) + 1 ||
        row > int(m_objects.size()) + 1)
        return;
    const int value = text == u"True" ? 1 : 0;
    const int users = int(m_users.size()) + 2;
    const int objects = int(m_objects.size()) + 2;
    const int fromUser = column == 1 ? 2 : column;
    const int toUser = column == 1 ? users : column + 1;
    const int fromObject = row == 1 ? 2 : row;
    const int toObject = row == 1 ? objects : row + 1;
    for (int u = fromUser; u < toUser; ++u)
        for (int o = fromObject; o < toObject; ++o)
            cell(u, o) = value;
    Przelicz();
}

QString TFSzachownicaFr::PodajSkryptZapisu(int objectType) const
{
    if (!m_built) return {};
    const QString type = QString::number(objectType);
    QString script;
    const int users = int(m_users.size()) + 2;
    const int objects = int(m_objects.size()) + 2;
    for (int u = 2; u < users; ++u) {
        const QString user = QString::number(cell(u, 0));
        QStringList revoked;
        QStringList granted;
        for (int o = 2; o < objects; ++o) {
            const size_t at = size_t(u) * m_stride + size_t(o);
            if (m_matrix[at] == m_snapshot[at]) continue;
            const QString object = QString::number(cell(0, o));
            if (m_matrix[at] == 0)
                revoked << object;
            else
                granted << u'(' + user + u',' + object + u',' + type + u')';
        }
        if (!revoked.isEmpty())
            script += QStringLiteral("delete from KP_TB_DOSTEPU where IDUzytkownika =") + user +
                      QStringLiteral(" and TypObiektu = ") + type + QStringLiteral(" and IDObiektu in (") +
                      revoked.join(u',') + QStringLiteral(");\n");
        if (!granted.isEmpty())
            script +=
                QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu ,TypObiektu) values ") +
                granted.join(u',') + QStringLiteral(";\n");
    }
    return script;
}

#include "moc_SzachownicaFr.cpp"
