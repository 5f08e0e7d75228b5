#include "dormo/framework/BrowserTree.h"

#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/Filter.h"
#include "dormo/framework/FilterTreeLoadSave.h"
#include "dormo/framework/FilterTreeStore.h"
#include "dormo/framework/FilterTreeWhere.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

const char* const ParentItemProperty = "filterParentItem";

// Draws the nodes that head a filter underlined.
class FilterNodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* view = qobject_cast<const QTreeWidget*>(parent());
        const TFilterNodeData* data = view ? NodeData(static_cast<const TFilterTreeView*>(view)->itemFromIndex(index)) : nullptr;
        if (data && data->HeadsFilter())
            option->font.setUnderline(true);
    }
};

// Opens node and every node below it that has children, the view laid out once after. A leaf is
// left as it is: it has nothing to show, and QTreeView::expandRecursively would keep each of
// thousands of leaves (a node per classification) as expanded in a persistent index of its own.
void expandBranches(QTreeWidget* tree, QTreeWidgetItem* node)
{
    std::vector<QTreeWidgetItem*> pending{node};
    while (!pending.empty()) {
        QTreeWidgetItem* branch = pending.back();
        pending.pop_back();
        tree->expandRecursively(tree->indexFromItem(branch), 0); // this one only, laid out later
        for (int i = 0; i < branch->childCount(); ++i)
            if (branch->child(i)->childCount() > 0) pending.push_back(branch->child(i));
    }
}

bool isWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor)
{
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

QToolButton* treeButton(QWidget* parent, const char* name, const QString& hint, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// ---- the tree view ----

TFilterTreeView::TFilterTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setWordWrap(true);
}

void TFilterTreeView::startDrag(Qt::DropActions supportedActions)
{
    QTreeWidgetItem* node = currentItem();
    if (!node || !CanDrag || !CanDrag(node))
        return;
    m_dragged = node;
    QTreeWidget::startDrag(supportedActions);
    m_dragged = nullptr;
}

void TFilterTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this && m_dragged)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFilterTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (m_dragged && target && (!CanDrop || CanDrop(target)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFilterTreeView::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The view moves nothing itself: the window does, or nothing happens.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (m_dragged && target && OnMoveFilter)
        OnMoveFilter(m_dragged, target);
}

// ---- the window ----

TFBrowserTree::TFBrowserTree(QWidget* owner) : TFBrowser(owner)
{
    buildTreePanel();
    FilterTreeRef = std::make_unique<TFilterTree>(ProTree);
    QPalette treeColours = ProTree->palette();
    treeColours.setColor(QPalette::Base, UserPreferences::ToColor(UserPreferences::DrzewkoTlo));
    ProTree->setPalette(treeColours);

    // "Wszystko" selected and focused.
    ProTree->setCurrentItem(AllNode());
    LastSelectedNode = AllNode();
    LastSelectedCount = 1;
}

void TFBrowserTree::OpenToShowColumns()
{
    DBGrid->WidenToTitles();
    int columns = 2 * DBGrid->frameWidth() + DBGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < DBGrid->model()->columnCount(); ++c)
        if (!DBGrid->isColumnHidden(c))
            columns += DBGrid->columnWidth(c);
    const QList<int> parts = Splitter1->sizes();
    Splitter1->setSizes({parts.value(0), columns});
    m_openingWidth = parts.value(0) + Splitter1->handleWidth() + columns + 16;
}

QSize TFBrowserTree::sizeHint() const
{
    const QSize base = TFBrowser::sizeHint();
    return {std::max(base.width(), m_openingWidth), base.height()};
}

TFBrowserTree::~TFBrowserTree()
{
    // The tree's nodes refer to the components: they go first.
    ProTree->clear();
    qDeleteAll(FilterComponents);
    FilterComponents.clear();
}

void TFBrowserTree::buildTreePanel()
{
    TreePanel = new QFrame;
    TreePanel->setObjectName(QStringLiteral("TreePanel"));
    TreePanel->setAutoFillBackground(true);
    QPalette white = TreePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    TreePanel->setPalette(white);
    auto* panelLayout = new QVBoxLayout(TreePanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    Panel1 = new QFrame(TreePanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(1, 1, 1, 1);
    BTreeDel = treeButton(Panel1, "BTreeDel", QStringLiteral("Usuń filtr"), QStringLiteral("−"));
    BTreeIns = treeButton(Panel1, "BTreeIns", QStringLiteral("Dodaj filtr"), QStringLiteral("+"));
    BTree = treeButton(Panel1, "BTree", QStringLiteral("Własciwości filtru"), QStringLiteral("…"));
    BTree->setEnabled(false);
    BSave = treeButton(Panel1, "BSave", QStringLiteral("Zapisz drzewo filtrów"), QStringLiteral("Z"));
    BOpen = treeButton(Panel1, "BOpen", QStringLiteral("Odczytaj drzewo filtrów"), QStringLiteral("O"));
    BTreeSavePos = treeButton(Panel1, "BTreeSavePos", QStringLiteral("Zapamiętaj pozycje filtra"), QStringLiteral("P"));
    BShowLines = treeButton(Panel1, "BShowLines", QStringLiteral("Pokaż linie wiodące"), QStringLiteral("L"));
    // One group, all up allowed: at most one of the two is down.
    for (QToolButton* toggle : {BTreeSavePos, BShowLines})
        toggle->setCheckable(true);
    connect(BTreeSavePos, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            BShowLines->setChecked(false);
    });
    connect(BShowLines, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            BTreeSavePos->setChecked(false);
    });
    for (QToolButton* button : {BTreeDel, BTreeIns, BTree, BSave, BOpen, BTreeSavePos, BShowLines})
        buttons->addWidget(button);
    buttons->addStretch(1);
    panelLayout->addWidget(Panel1);

    ProTree = new TFilterTreeView(TreePanel);
    ProTree->setObjectName(QStringLiteral("ProTree"));
    ProTree->setIndentation(22);
    ProTree->setItemDelegate(new FilterNodeDelegate(ProTree));
    ProTree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Zaznaczone")}));
    ProTree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Wszystko")}));
    panelLayout->addWidget(ProTree, 1);
    ProTree->CanDrag = [this](QTreeWidgetItem* node) {
        const TFilterNodeData* data = NodeData(node);
        return node->isSelected() && data && data->HeadsFilter() && node != MarkedNode() && node != AllNode();
    };
    ProTree->CanDrop = [this](QTreeWidgetItem* target) { return target != MarkedNode(); };
    ProTree->OnMoveFilter = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        return MoveFilterNode(dragged, target);
    };

    FilterPopupMenuPro = new QMenu(this);
    FilterPopupMenuPro->setObjectName(QStringLiteral("FilterPopupMenuPro"));
    AutoFilterMenu = new QMenu(QStringLiteral("Filtr automatyczny"), FilterPopupMenuPro);
    mAutoFilterPro = FilterPopupMenuPro->addMenu(AutoFilterMenu);
    mAutoFilterPro->setObjectName(QStringLiteral("mAutoFilterPro"));
    FilterPopupMenuPro->addSeparator();
    FilterAddPro = FilterPopupMenuPro->addAction(QStringLiteral("Dodaj..."));
    FilterDelPro = FilterPopupMenuPro->addAction(QStringLiteral("Usuń"));
    FilterPopupMenuPro->addSeparator();
    FilterPropsPro = FilterPopupMenuPro->addAction(QStringLiteral("Właściwości"));
    FilterPopupMenuPro->addSeparator();
    FilterRefreshPro = FilterPopupMenuPro->addAction(QStringLiteral("Odswiez"));
    FilterRefreshPro->setEnabled(false);

    // The grid's menu, with its marking items, is the list's from the start.
    BrowserMenu();

    connect(BTreeDel, &QToolButton::clicked, this, [this] { RunHandler([this] { FilterDelProClick(); }); });
    connect(FilterDelPro, &QAction::triggered, this, [this] { RunHandler([this] { FilterDelProClick(); }); });
    connect(BTreeIns, &QToolButton::clicked, this, [this] { RunHandler([this] { FilterAddProClick(); }); });
    connect(FilterAddPro, &QAction::triggered, this, [this] { RunHandler([this] { FilterAddProClick(); }); });
    connect(BTree, &QToolButton::clicked, this, [this] { RunHandler([this] { FilterPropsClickPro(false); }); });
    connect(FilterPropsPro, &QAction::triggered, this, [this] { RunHandler([this] { FilterPropsClickPro(false); }); });
    connect(BSave, &QToolButton::clicked, this, [this] { RunHandler([this] { BSaveClick(); }); });
    connect(BOpen, &QToolButton::clicked, this, [this] { RunHandler([this] { BOpenClick(); }); });
    connect(BShowLines, &QToolButton::toggled, this, [this] { BShowLinesClick(); });
    connect(AutoFilterMenu, &QMenu::triggered, this,
            [this](QAction* item) { RunHandler([this, item] { AutoFilterItemClick(item); }); });
    connect(ProTree, &QTreeWidget::itemSelectionChanged, this, &TFBrowserTree::ProTreeSelectedChanged);
    connect(ProTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        QTreeWidgetItem* node = ProTree->currentItem();
        if (node && node->childCount() > 0)
            RunHandler([this] { FilterPropsClickPro(true); });
    });
    ProTree->installEventFilter(this);
    ProTree->viewport()->installEventFilter(this);
    DBGrid->installEventFilter(this);

    // The tree goes left of the grid, a splitter between them.
    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    QWidget* gridParent = DBGrid->parentWidget();
    QLayout* gridLayout = gridParent ? gridParent->layout() : nullptr;
    if (gridLayout && gridLayout->indexOf(DBGrid) >= 0) {
        delete gridLayout->replaceWidget(DBGrid, Splitter1);
    } else if (gridParent) {
        auto* layout = gridLayout ? gridLayout : new QVBoxLayout(gridParent);
        layout->addWidget(Splitter1);
    }
    Splitter1->addWidget(TreePanel);
    Splitter1->addWidget(DBGrid);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({183, 600});
}

QTreeWidgetItem* TFBrowserTree::MarkedNode() const
{
    return ProTree->topLevelItem(0);
}

QTreeWidgetItem* TFBrowserTree::AllNode() const
{
    return ProTree->topLevelItem(1);
}

QAction* TFBrowserTree::AddFilterMenuItem(const QString& caption, int tag, QAction* parent)
{
    QMenu* menu = AutoFilterMenu;
    if (parent) {
        menu = parent->menu();
        if (!menu) {
            menu = new QMenu(caption, AutoFilterMenu);
            menu->setTitle(parent->text());
            parent->setMenu(menu);
        }
    }
    QAction* item = menu->addAction(caption);
    item->setData(tag);
    item->setProperty(ParentItemProperty, QVariant::fromValue(static_cast<QObject*>(parent)));
    return item;
}

// ---- creation, showing, closing ----

void TFBrowserTree::FormCreate()
{
    FilterTreeRef->SavedTreeId = -1;
    if (!FilterComponents.isEmpty()) {
        std::stable_sort(FilterComponents.begin(), FilterComponents.end(),
                         [](const TFilterComponent* a, const TFilterComponent* b) { return CompareFilterCaptions(a, b) < 0; });
        for (int i = 0; i < FilterComponents.size(); ++i) {
            TFilterComponent* component = FilterComponents[i];
            if (!component->ShowInMenu)
                continue;
            QAction* item = AddFilterMenuItem(component->Caption, i, nullptr);
            if (component->HasSubmenu) {
                component->FillMenu(item);
                if (!item->menu() || item->menu()->actions().isEmpty())
                    item->setEnabled(false);
            }
        }
    } else {
        for (QToolButton* button : {BTreeIns, BTreeDel, BTree, BOpen, BSave})
            button->setEnabled(false);
        m_hasPopup = false;
        mAutoFilterPro->setVisible(false);
    }
    const int fontSize = ProgramOptions::BrowserCzcionka;
    if (fontSize > 0) {
        QFont font = ProTree->font();
        font.setPointSize(fontSize);
        ProTree->setFont(font);
    }
    TFBrowser::FormCreate();
}

void TFBrowserTree::readTreeSettings()
{
    const QString section = PositionSection();
    auto read = [&](const char* key, const QString& fallback) { return DataM->ReadIni(section, QLatin1String(key), fallback); };
    if (!TreePanel->isHidden()) {
        bool ok = false;
        const int width = read("TreeWidth", QString::number(TreePanel->width())).toInt(&ok);
        QList<int> sizes = Splitter1->sizes();
        if (sizes.size() == 2) {
            const int total = sizes[0] + sizes[1];
            sizes[0] = ok ? width : 50;
            if (sizes[0] == 0)
                sizes[0] = 1;
            sizes[1] = qMax(1, total - sizes[0]);
            Splitter1->setSizes(sizes);
        }
        BTreeSavePos->setChecked(read("SaveFilterPos", QStringLiteral("0")) == QLatin1String("1"));
        BShowLines->setChecked(read("SaveLinesVisibility", QStringLiteral("0")) == QLatin1String("1"));
        const int indent = read("TreeIndent", QStringLiteral("12")).toInt(&ok);
        ProTree->setIndentation(ok ? indent : 0);
        applyGuideLines();
    }
    BRokFiltruj->setChecked(read("BRokFiltruj", QStringLiteral("0")) == QLatin1String("1"));
}

void TFBrowserTree::writeTreeSettings()
{
    const QString section = PositionSection();
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    DataM->WriteIni(section, QStringLiteral("BRokFiltruj"), flag(BRokFiltruj->isChecked()));
    if (TreePanel->isHidden())
        return;
    DataM->WriteIni(section, QStringLiteral("TreeWidth"), QString::number(Splitter1->sizes().value(0, TreePanel->width())));
    DataM->WriteIni(section, QStringLiteral("SaveFilterPos"), flag(BTreeSavePos->isChecked()));
    DataM->WriteIni(section, QStringLiteral("SaveLinesVisibility"), flag(BShowLines->isChecked()));
    DataM->WriteIni(section, QStringLiteral("TreeIndent"), QString::number(ProTree->indentation()));
}

void TFBrowserTree::FormShow()
{
    readTreeSettings();
    if (BOpen->isEnabled())
        LoadFilterTree(ftLoadAuto);
    TFBrowser::FormShow();
    if (logicalDpiX() > 100) {
        QFont big = LBig->font();
        big.setPointSize(10);
        LBig->setFont(big);
        for (QToolButton* button : {BTreeDel, BTreeIns, BTree, BSave, BOpen})
            button->setFixedSize(22, 22);
    }
    updateNodeImages();
}

void TFBrowserTree::closeEvent(QCloseEvent* event)
{
    TFBrowser::closeEvent(event);
    if (!event->isAccepted())
        return;
    writeTreeSettings();
    if (!TreePanel->isHidden() && BSave->isEnabled()) {
        try {
            SaveFilterTree(ftSaveAuto);
        } catch (const Exception& e) {
            // Shown; the window closes all the same.
            DataM->ApplicationException(this, e);
        }
    }
}

// ---- the tree ----

namespace {
// Sets the image of node and of every node below it where it differs from the one it shows (a
// filter node answers its own from its children); the item compares any other value itself.
void updateImages(QTreeWidgetItem* node)
{
    const int children = node->childCount();
    const int image = children > 0 ? 1 : 0;
    const QVariant shown = node->data(0, NodeImageRole);
    if (shown.typeId() != QMetaType::Int || shown.toInt() != image) node->setData(0, NodeImageRole, image);
    for (int i = 0; i < children; ++i)
        updateImages(node->child(i));
}
} // namespace

void TFBrowserTree::updateNodeImages()
{
    for (int i = 0; i < ProTree->topLevelItemCount(); ++i)
        updateImages(ProTree->topLevelItem(i));
}

void TFBrowserTree::applyGuideLines()
{
    GuideLinesColour = BShowLines->isChecked() ? QColor(128, 128, 128) : ProTree->palette().color(QPalette::Base);
    ProTree->setStyleSheet(BShowLines->isChecked()
                               ? QStringLiteral("QTreeView::branch:has-siblings { border-left: 1px solid %1; }").arg(GuideLinesColour.name())
                               : QString());
}

QList<QTreeWidgetItem*> TFBrowserTree::selectedNodes() const
{
    QList<QTreeWidgetItem*> selected;
    for (QTreeWidgetItem* node : AllNodes(ProTree))
        if (node->isSelected())
            selected.append(node);
    return selected;
}

void TFBrowserTree::ProTreeSelectedChanged()
{
    QTreeWidgetItem* current = ProTree->currentItem();
    if (!current)
        return;
    const QSignalBlocker block(ProTree);
    for (QTreeWidgetItem* node : selectedNodes())
        if (node->parent() != current->parent())
            node->setSelected(false);
    ProTree->viewport()->update();
}

void TFBrowserTree::selectionChangedByUser()
{
    QTreeWidgetItem* current = ProTree->currentItem();
    const int count = int(selectedNodes().size());
    if (current != LastSelectedNode || count != LastSelectedCount)
        ProTreeChange();
    LastSelectedNode = current;
    LastSelectedCount = count;
}

bool TFBrowserTree::MoveFilterNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!dragged || !target || dragged == target || target == MarkedNode() || !dragged->parent() ||
        isWithin(target, dragged))
        return false;
    dragged->parent()->removeChild(dragged);
    target->insertChild(0, dragged);
    target->setExpanded(true);
    ProTree->setCurrentItem(dragged);
    updateNodeImages();
    ProTreeChange();
    return true;
}

void TFBrowserTree::setTreeButtons(QTreeWidgetItem* focused)
{
    QList<QObject*> controls = {mAutoFilterPro, FilterAddPro, FilterDelPro, FilterPropsPro, BTree, BTreeIns, BTreeDel};
    auto enable = [](QObject* control, bool on) {
        if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(on);
        else if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(on);
    };
    if (FilterComponents.isEmpty()) { // a list without filters keeps its tree buttons off
        for (QObject* control : controls)
            enable(control, false);
        return;
    }
    if (focused == MarkedNode() || focused == AllNode()) {
        for (QObject* control : controls)
            enable(control, focused == AllNode());
        return;
    }
    const TFilterNodeData* data = NodeData(focused);
    const bool heads = data && data->HeadsFilter();
    for (QObject* control : {static_cast<QObject*>(mAutoFilterPro), static_cast<QObject*>(FilterAddPro),
                             static_cast<QObject*>(FilterPropsPro), static_cast<QObject*>(BTreeIns)})
        enable(control, true);
    enable(FilterDelPro, heads);
    enable(BTreeDel, heads);
    enable(BTree, focused->childCount() > 0 || (data && data->Component && data->Component->TreeLookup));
}

int TFBrowserTree::ListFilterYear() const
{
    if (BrowserKind == 98)
        return ProgramOptions::RokFiltraEDeklaracji != 0 ? ProgramOptions::RokFiltraEDeklaracji : QDate::currentDate().year();
    return 0;
}

void TFBrowserTree::ProTreeChange()
{
    const QList<QTreeWidgetItem*> selected = selectedNodes();
    if (selected.isEmpty() || LoadingTree)
        return;
    QTreeWidgetItem* focused = ProTree->currentItem();
    if (!focused || !focused->isSelected())
        focused = selected.last();
    setTreeButtons(focused);

    QList<QVariant> marked;
    SQLInfo numbering;
    for (const QString& key : DBGrid->MarkedKeys())
        marked.append(key);
    SQLInfo where = BuildTreeCondition(focused, selected, MarkedNode(), this, BrowseDataSet->SqlMainID, marked, numbering);

    TYearFilterInput input;
    input.Kind = BrowserKind;
    input.YearColumn = YearColumn;
    input.YearFallbackColumn = YearFallbackColumn;
    input.YearButtonVisible = !BRokFiltruj->isHidden();
    input.YearButtonDown = BRokFiltruj->isChecked();
    input.Today = QDate::currentDate().year();
    input.CurrentMonthYear = MiesiacAktualny.Rok;
    input.ListYear = ListFilterYear();
    input.CompanyId = TAktualnaFirma::ID;
    input.RecordKind = TAktualnaFirma::IdRodzaju;
    const TYearFilter year = BuildYearFilter(input, ReadActivityYears);
    lbInfo->setText(year.Info);
    lbInfo->setVisible(year.ShowInfo);

    BrowseDataSet->RemoveParams(FilterParamPrefix);
    for (auto it = where.Params.cbegin(); it != where.Params.cend(); ++it)
        BrowseDataSet->SetParam(it.key(), it.value());
    BrowseDataSet->SetSqlFilter(CombineListFilter(where.Condition, MarkedFilter, year.Condition));
    BrowseDataSet->SqlJoin = where.Join;
    // Before the grid's first reading (when the window is shown) the condition only waits for it:
    // the list is read once.
    if (DBGrid->Initialized())
        DBGrid->RefreshIt();
}

QString TFBrowserTree::SelectedNodesText() const
{
    const QList<QTreeWidgetItem*> selected = selectedNodes();
    QString result;
    if (!selected.isEmpty()) {
        QStringList captions;
        for (const QTreeWidgetItem* node : selected)
            captions.append(node->text(0));
        QString text = captions.join(QStringLiteral(", "));
        QStringList lines;
        for (const QTreeWidgetItem* node = selected.last()->parent(); node; node = node->parent()) {
            const TFilterNodeData* data = NodeData(node);
            if (!data || data->HeadsFilter()) {
                lines.prepend(text.isEmpty() ? node->text(0) : QString(node->text(0) + QStringLiteral(" : ") + text));
                text.clear();
            } else if (text.isEmpty()) {
                text = node->text(0);
            }
        }
        if (lines.size() > 1)
            lines.removeFirst();
        for (const QString& line : lines)
            result += line + u'\n';
    }
    if (ProTree->currentItem() == MarkedNode())
        return QStringLiteral("Zaznaczone");
    if (!MarkedFilter.isEmpty())
        result += (result.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Zaznaczone");
    if (!BrowseDataSet->SearchText().isEmpty())
        result += (result.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Znalezione");
    return result;
}

// ---- the protocol ----

void TFBrowserTree::RefreshBrowser()
{
    ProTreeChange();
}

void TFBrowserTree::ApplyFilter(bool reset)
{
    if (reset) {
        ProTree->clearSelection();
        ProTree->setCurrentItem(AllNode());
        ProTree->setFocus();
        LastSelectedNode = AllNode();
        LastSelectedCount = 1;
        if (!BInstynkt->isHidden() && BInstynkt->isChecked()) {
            BInstynkt->setChecked(false);
            DBGrid->SetIntuitiveSearch(false);
        }
        if (!BRokFiltruj->isHidden())
            BRokFiltruj->setChecked(false);
    }
    ProTreeChange();
}

// ---- saved trees ----

void TFBrowserTree::SaveFilterTree(int mode)
{
    int position = 0;
    if (mode == ftSaveAuto && BTreeSavePos->isChecked())
        position = int(AllNodes(ProTree).indexOf(ProTree->currentItem()));
    SaveFilterTreeRows(*FilterTreeRef, FilterTreeNumber(), mode, qMax(0, position));
}

void TFBrowserTree::LoadFilterTree(int mode)
{
    LoadingTree = true;
    int position = 0;
    bool reading = false;
    try {
        LoadFilterTreeRows(this, *FilterTreeRef, AllNode(), FilterTreeNumber(), mode, position, [this, &reading] {
            reading = true;
            ProTree->clearSelection();
            ProTree->setCurrentItem(AllNode());
        });
    } catch (const Exception& e) {
        DataM->ApplicationException(this, e);
    }
    if (!reading) {
        LoadingTree = false;
        return;
    }
    const QList<QTreeWidgetItem*> nodes = AllNodes(ProTree);
    if (mode == ftLoadAuto && BTreeSavePos->isChecked() && position > 0 && position < nodes.size()) {
        QTreeWidgetItem* node = nodes.value(position, AllNode());
        ProTree->clearSelection();
        ProTree->setCurrentItem(node);
        ProTree->scrollToItem(node, QAbstractItemView::PositionAtTop);
    }
    LastSelectedNode = ProTree->currentItem();
    LastSelectedCount = int(selectedNodes().size());
    LoadingTree = false;
    ProTreeChange();
    expandBranches(ProTree, AllNode());
    if (QTreeWidgetItem* current = ProTree->currentItem()) {
        ProTree->scrollToItem(current, QAbstractItemView::PositionAtTop);
        current->setExpanded(true);
    }
    updateNodeImages();
}

// ---- buttons and menus ----

void TFBrowserTree::AutoFilterItemClick(QAction* item)
{
    if (!item || (item->menu() && !item->menu()->actions().isEmpty()))
        return;
    auto* parent = qobject_cast<QAction*>(item->property(ParentItemProperty).value<QObject*>());
    const int position = (parent ? parent : item)->data().toInt();
    TFilterComponent* component = FilterComponents.value(position, nullptr);
    QTreeWidgetItem* selected = ProTree->currentItem();
    if (!component || !selected)
        return;
    TFilterNode* head = component->AddFlaggedValueNode(selected, component->Caption, 0);
    component->FillTree(this, head, item->data().toInt());
    selected->setExpanded(true);
    expandBranches(ProTree, head);
    updateNodeImages();
}

void TFBrowserTree::FilterAddProClick()
{
    TFFilter::Instance().AddCustomFilter(this, ProTree->currentItem());
    updateNodeImages();
}

void TFBrowserTree::FilterDelProClick()
{
    QTreeWidgetItem* node = ProTree->currentItem();
    const TFilterNodeData* data = NodeData(node);
    if (!data || !data->HeadsFilter())
        return;
    // The deleted filter leaves the tree without a selection; its parent takes it, so the grid
    // shows the parent's rows instead of those of a filter that is gone.
    QTreeWidgetItem* parent = node->parent();
    if (TFFilter::DeleteCustomFilter(node)) {
        updateNodeImages();
        if (parent) {
            ProTree->clearSelection();
            ProTree->setCurrentItem(parent);
            parent->setSelected(true);
            LastSelectedNode = parent;
            LastSelectedCount = 1;
        }
        ProTreeChange();
    }
}

void TFBrowserTree::FilterPropsClickPro(bool /*withoutSender*/)
{
    QTreeWidgetItem* node = ProTree->currentItem();
    const TFilterNodeData* data = NodeData(node);
    if (data && data->Component && data->Component->TreeLookup) {
        pickIntoTree(node);
        return;
    }
    if (!data || data->Kind != 3)
        return;
    TFFilter::Instance().EditCustomFilter(this, node);
    ProTreeChange();
}

void TFBrowserTree::pickIntoTree(QTreeWidgetItem* node)
{
    // Standing on one of the component's values, the look-up starts from it; the values hang
    // right under the component's own node.
    const TFilterNodeData* data = NodeData(node);
    QTreeWidgetItem* head = data->HeadsFilter() ? node : node->parent();
    TFilterComponent* component = data->Component;
    QTreeWidgetItem* picked = component->PickIntoTree(head, data->HeadsFilter() ? 0 : data->Value);
    if (!picked)
        return;
    head->setExpanded(true);
    updateNodeImages();
    ProTree->clearSelection();
    ProTree->setCurrentItem(picked);
    picked->setSelected(true);
    ProTree->scrollToItem(picked);
    LastSelectedNode = picked;
    LastSelectedCount = 1;
    ProTreeChange();
}

void TFBrowserTree::BSaveClick()
{
    SaveFilterTree(ftSaveNamed);
}

void TFBrowserTree::BOpenClick()
{
    LoadFilterTree(ftLoadNamed);
}

void TFBrowserTree::BShowLinesClick()
{
    applyGuideLines();
}

// ---- keys and mouse ----

bool TFBrowserTree::FormKeyDown(QKeyEvent* event)
{
    if (ProTree->hasFocus()) {
        const int key = event->key();
        return key == Qt::Key_Insert || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete ||
               key == Qt::Key_F2;
    }
    return TFBrowser::FormKeyDown(event);
}

bool TFBrowserTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ProTree || watched == ProTree->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Insert || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete ||
                key == Qt::Key_F2)
                return true;
            break;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            if (!LoadingTree)
                selectionChangedByUser();
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QTreeWidgetItem* current = ProTree->currentItem();
            if (mouse->button() == Qt::RightButton && m_hasPopup && current && current != MarkedNode() &&
                ProTree->visualItemRect(current).contains(mouse->position().toPoint())) {
                FilterPopupMenuPro->popup(mouse->globalPosition().toPoint());
                return true;
            }
            break;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                const int step = wheel->angleDelta().y() > 0 ? 1 : -1;
                ProTree->setIndentation(qMax(0, ProTree->indentation() + step));
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TFBrowser::eventFilter(watched, event);
}

#include "moc_BrowserTree.cpp"
