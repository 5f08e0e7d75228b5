#include "dormo/maintenance/KontrolaINaprawa.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/maintenance/FunkcjeKontrolne.h"
#include "dormo/maintenance/KontrolaRun.h"
#include "dormo/maintenance/WykonajKontroleINaprawe.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int KeyRole = Qt::UserRole;          // on the selection cell: the function's id
constexpr int SelectedRole = Qt::UserRole + 1; // 1 selected, 0 not
constexpr int DescriptionRole = Qt::UserRole + 2;
constexpr int ValueRole = Qt::UserRole + 3; // status and system flag as numbers

// The count of the user's selected functions of a category of the context (alias k).
const QString kSelectedCount = QStringLiteral(
    "(select count(*) from VELMO_KONTROLA_ZAZNACZONE zz "
    "join VELMO_KONTEKST_KONTROLI_FUNKCJE kkf on kkf.ID_FUNKCJI_KONTROLI = zz.UZYCIE "
    "join VELMO_FUNKCJA_KONTROLI fk on fk.ID_FUNKCJI_KONTROLI = zz.UZYCIE "
    "where fk.ID_KATEGORII = k.ID_KATEGORII and zz.PRGKOD = k.PRGKOD and kkf.ID_KONTEKSTU = k.ID_KONTEKSTU "
    "and zz.ID_UZYTKOWNIKA = :uzytkownik) as ZAZNACZONE");

QIcon statusIcon(int status)
{
    QStyle* style = QApplication::style();
    switch (status) {
    case 0: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 1: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 2: return style->standardIcon(QStyle::SP_DialogApplyButton);
    default: return {};
    }
}

QString statusHint(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Nie wykonano / stan nieznany");
    case 1: return QStringLiteral("Wykryto błędy");
    case 2: return QStringLiteral("Ok");
    default: return {};
    }
}

QAction* checkableAction(QWidget* owner, const QString& name, const QString& text, bool checked)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QToolButton* toolButton(QWidget* parent, const QString& name, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TFKontrolaINaprawa::TFKontrolaINaprawa(QWidget* owner) : TSimpleFormTemplate(owner), m_db(*DataM->BrowseConnection)
{
    setObjectName(QStringLiteral("TFKontrolaINaprawa"));
    setWindowTitle(QStringLiteral("Kontrola i naprawa danych"));
    TitleLabel->setText(QStringLiteral("Kontrola i naprawa danych"));
    resize(925, 697);
    setMinimumSize(800, 500);

    const QVariant context = m_db.Scalar(QStringLiteral("select ID_KONTEKSTU from VELMO_KONTEKST_KONTROLI where PRGKOD = "
                                                        ":prgkod and NAZWA = '' order by ID_KONTEKSTU"),
                                         {{QStringLiteral("prgkod"), PrgKod}});
    if (context.isNull())
        throw EQuenta(QStringLiteral("Nie odnaleziono kontekstu kontroli!"));
    m_contextId = context.toInt();

    // The button panel: the runs and the reset beside the close button.
    auto* buttons = qobject_cast<QHBoxLayout*>(ButtonPanel->layout());
    const auto button = [&](QPushButton*& target, QAction*& action, const QString& name, const QString& actionName,
                            const QString& text, const QKeySequence& key, int at) {
        action = new QAction(text, this);
        action->setObjectName(actionName);
        action->setShortcut(key);
        addAction(action);
        target = new QPushButton(text, ButtonPanel);
        target->setObjectName(name);
        target->setToolTip(key.toString(QKeySequence::NativeText));
        connect(target, &QPushButton::clicked, action, &QAction::trigger);
        buttons->insertWidget(at, target);
    };
    button(KontrolaButton, KontrolaAction, QStringLiteral("KontrolaButton"), QStringLiteral("KontrolaAction"),
           QStringLiteral("Wykonaj kontrolę"), QKeySequence(Qt::CTRL | Qt::Key_K), 0);
    button(NaprawaButton, NaprawaAction, QStringLiteral("NaprawaButton"), QStringLiteral("NaprawaAction"),
           QStringLiteral("Wykonaj naprawę"), QKeySequence(Qt::CTRL | Qt::Key_N), 1);
    button(ResetButton, ResetAction, QStringLiteral("ResetButton"), QStringLiteral("ResetAction"),
           QStringLiteral("Resetuj statusy"), QKeySequence(Qt::CTRL | Qt::Key_R), 2);
    connect(KontrolaAction, &QAction::triggered, this, [this] { Guarded([this] { KontrolaINaprawaExecute(false); }); });
    connect(NaprawaAction, &QAction::triggered, this, [this] { Guarded([this] { KontrolaINaprawaExecute(true); }); });
    connect(ResetAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            m_journalId = 0;
            RefreshFunctions(false);
        });
    });

    auto* split = new QSplitter(Qt::Horizontal, Content);
    split->setObjectName(QStringLiteral("TreeSplitter"));
    auto* contentLayout = new QVBoxLayout(Content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(split);

    // Left: the categories.
    auto* treePanel = new QWidget(split);
    treePanel->setObjectName(QStringLiteral("TreePanel"));
    treePanel->setMinimumWidth(291);
    auto* tree = new QVBoxLayout(treePanel);
    tree->setContentsMargins(0, 0, 0, 0);
    auto* treeTitle = new QLabel(QStringLiteral("Kategorie funkcji"), treePanel);
    tree->addWidget(treeTitle);
    NumerowanieAction = checkableAction(this, QStringLiteral("NumerowanieAction"), QStringLiteral("numerowanie"), true);
    PusteKategorieAction =
        checkableAction(this, QStringLiteral("PusteKategorieAction"), QStringLiteral("puste kategorie"), true);
    auto* treeOptions = new QHBoxLayout;
    const auto optionBox = [&](QCheckBox*& box, QAction* action, const QString& name) {
        box = new QCheckBox(action->text(), treePanel);
        box->setObjectName(name);
        box->setChecked(action->isChecked());
        connect(box, &QCheckBox::toggled, action, &QAction::setChecked);
        connect(action, &QAction::toggled, box, &QCheckBox::setChecked);
        connect(action, &QAction::toggled, this, [this] { Guarded([this] { RefreshCategories(true); }); });
        treeOptions->addWidget(box);
    };
    optionBox(NumerowanieCheckBox, NumerowanieAction, QStringLiteral("NumerowanieCheckBox"));
    optionBox(PusteKategorieCheckBox, PusteKategorieAction, QStringLiteral("PusteKategorieCheckBox"));
    treeOptions->addStretch(1);
    tree->addLayout(treeOptions);
    TreeView = new QTreeWidget(treePanel);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setColumnCount(1);
    TreeView->setHeaderLabels({QStringLiteral("Nazwa kategorii funkcji")});
    // Long names widen the column and scroll rather than being cut.
    TreeView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeView->header()->setStretchLastSection(false);
    TreeView->setSortingEnabled(true);
    TreeView->sortByColumn(0, Qt::AscendingOrder);
    tree->addWidget(TreeView, 1);
    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this] { Guarded([this] { TreeViewSelectedChanged(); }); });

    // Right: the functions.
    auto* browserPanel = new QWidget(split);
    browserPanel->setObjectName(QStringLiteral("BrowserPanel"));
    auto* browser = new QVBoxLayout(browserPanel);
    browser->setContentsMargins(0, 0, 0, 0);
    browser->addWidget(new QLabel(QStringLiteral("Funkcje"), browserPanel));
    auto* filters = new QHBoxLayout;
    FiltrBladyAction = checkableAction(this, QStringLiteral("FiltrBladyAction"), QStringLiteral("Pokazuj błędy"), true);
    FiltrNieznaneAction = checkableAction(this, QStringLiteral("FiltrNieznaneAction"),
                                          QStringLiteral("Pokazuj ze stanem nieznanym"), true);
    FiltrNieznaneAction->setToolTip(QStringLiteral("Nie wykonano / stan nieznany"));
    FiltrOkAction = checkableAction(this, QStringLiteral("FiltrOkAction"), QStringLiteral("Ok"), true);
    FiltrZaznaczoneAction = checkableAction(this, QStringLiteral("FiltrZaznaczoneAction"),
                                            QStringLiteral("Pokazuj tylko zaznaczone"), false);
    FiltrZaznaczoneAction->setToolTip(QStringLiteral("Pokaż tylko zaznaczone funkcje"));
    FiltrBladyToolButton = toolButton(browserPanel, QStringLiteral("FiltrBladyToolButton"), FiltrBladyAction);
    FiltrNieznaneToolButton = toolButton(browserPanel, QStringLiteral("FiltrNieznaneToolButton"), FiltrNieznaneAction);
    FiltrOkToolButton = toolButton(browserPanel, QStringLiteral("FiltrOkToolButton"), FiltrOkAction);
    FiltrZaznaczoneToolButton =
        toolButton(browserPanel, QStringLiteral("FiltrZaznaczoneToolButton"), FiltrZaznaczoneAction);
    for (QAction* action : {FiltrBladyAction, FiltrNieznaneAction, FiltrOkAction, FiltrZaznaczoneAction})
        connect(action, &QAction::toggled, this, [this] { Guarded([this] { RefreshFunctions(true); }); });
    filters->addWidget(FiltrBladyToolButton);
    filters->addWidget(FiltrNieznaneToolButton);
    filters->addWidget(FiltrOkToolButton);
    filters->addStretch(1);
    filters->addWidget(FiltrZaznaczoneToolButton);
    browser->addLayout(filters);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Wyszukaj wg. fragmentu nazwy"), browserPanel));
    WyszukajEdit = new QLineEdit(browserPanel);
    WyszukajEdit->setObjectName(QStringLiteral("WyszukajEdit"));
    connect(WyszukajEdit, &QLineEdit::textChanged, this, &TFKontrolaINaprawa::LocateByName);
    search->addWidget(WyszukajEdit, 1);
    browser->addLayout(search);

    DBGrid = new QTableWidget(0, ColumnCount, browserPanel);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels(
        {QString(), QString(), QString(), QStringLiteral("Nazwa funkcji"), QStringLiteral("Nazwa procedury")});
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(24);
    for (int column : {int(ColZaznaczone), int(ColStatus), int(ColSysFunc)})
        DBGrid->setColumnWidth(column, 24);
    DBGrid->setColumnWidth(ColNazwa, 300);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { Guarded([=, this] { DBGridCellClicked(row, column); }); });
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { DBGridChangeSelection(); });
    browser->addWidget(DBGrid, 1);
    FunctionDescriptionLabel = new QLabel(browserPanel);
    FunctionDescriptionLabel->setObjectName(QStringLiteral("FunctionDescriptionLabel"));
    FunctionDescriptionLabel->setWordWrap(true);
    FunctionDescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for a description of a few lines, whatever the grid's share of the height.
    FunctionDescriptionLabel->setMinimumHeight(FunctionDescriptionLabel->fontMetrics().lineSpacing() * 4);
    browser->addWidget(FunctionDescriptionLabel);

    // What applies to the functions listed.
    auto* marks = new QHBoxLayout;
    const auto markButton = [&](QPushButton*& target, QAction*& action, const QString& name, const QString& actionName,
                                const QString& text, int how) {
        action = new QAction(text, this);
        action->setObjectName(actionName);
        target = new QPushButton(text, browserPanel);
        target->setObjectName(name);
        connect(target, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::triggered, this, [this, how] { Guarded([this, how] { SetListedSelection(how); }); });
        marks->addWidget(target);
    };
    markButton(ZaznaczWszystkieButton, ZaznaczWszystkieAction, QStringLiteral("ZaznaczWszystkieButton"),
               QStringLiteral("ZaznaczWszystkieAction"), QStringLiteral("Zaznacz wszystkie"), 1);
    markButton(OdznaczWszystkieButton, OdznaczWszystkieAction, QStringLiteral("OdznaczWszystkieButton"),
               QStringLiteral("OdznaczWszystkieAction"), QStringLiteral("Odznacz wszystkie"), 0);
    markButton(OdwrocZaznaczenieButton, OdwrocZaznaczenieAction, QStringLiteral("OdwrocZaznaczenieButton"),
               QStringLiteral("OdwrocZaznaczenieAction"), QStringLiteral("Odwróć zaznaczenie"), -1);
    marks->addStretch(1);
    browser->addLayout(marks);

    split->addWidget(treePanel);
    split->addWidget(browserPanel);
    split->setSizes({291, 620});
    m_ready = true;
}

TFKontrolaINaprawa::~TFKontrolaINaprawa() = default;

void TFKontrolaINaprawa::Guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& e) {
        DataM->ApplicationException(this, e);
    }
}

void TFKontrolaINaprawa::showEvent(QShowEvent* event)
{
    TSimpleFormTemplate::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Guarded([this] { FormShow(); });
}

void TFKontrolaINaprawa::FormShow()
{
    RefreshCategories(true);
    TreeView->expandAll();
    if (QTreeWidgetItem* root = CategoryNode(m_rootCategory))
        TreeView->setCurrentItem(root);
}

QTreeWidgetItem* TFKontrolaINaprawa::CategoryNode(int categoryId) const
{
    for (const auto& [id, node] : m_categories)
        if (id == categoryId)
            return node;
    return nullptr;
}

QString TFKontrolaINaprawa::CategoryLabel(const QString& name, const QString& order, int selected, int available) const
{
    QString label;
    if (NumerowanieAction->isChecked()) {
        QString mark = order;
        mark.remove(u' ');
        label = mark.mid(1, std::max<qsizetype>(0, mark.size() - 2)) + u' ';
    }
    return label + name + QStringLiteral(" (%1/%2)").arg(selected).arg(available);
}

void TFKontrolaINaprawa::RefreshCategories(bool full)
{
    if (!m_ready || m_treeBusy)
        return;
    m_treeBusy = true;
    const QVariantMap values{{QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                             {QStringLiteral("prgkod"), PrgKod},
                             {QStringLiteral("kontekst"), m_contextId}};
    try {
        if (!full) {
            if (QTreeWidgetItem* node = CategoryNode(m_currentCategory)) {
                QVariantMap one = values;
                one.insert(QStringLiteral("kategoria"), m_currentCategory);
                const auto row = m_db.Query(QStringLiteral("select k.NAZWA, k.KOLEJNOSC, k.DOSTEPNE, ") + kSelectedCount +
                                                QStringLiteral(" from VELMO_KONTROLA_KATEGORIE_V k where k.PRGKOD = :prgkod "
                                                               "and k.ID_KONTEKSTU = :kontekst and k.ID_KATEGORII = :kategoria"),
                                            one);
                if (row && !row->AtEnd())
                    node->setText(0, CategoryLabel(row->Value(0).toString(), row->Value(1).toString(),
                                                   row->Value(3).toInt(), row->Value(2).toInt()));
            }
            m_treeBusy = false;
            return;
        }
        m_rootCategory = 0;
        TreeView->setUpdatesEnabled(false);
        QList<int> seen;
        const auto rows = m_db.Query(
            QStringLiteral("select k.ID_KATEGORII, k.ID_KATEGORII_RODZIC, k.POZIOM, k.NAZWA, k.KOLEJNOSC, k.DOSTEPNE, ") +
                kSelectedCount +
                QStringLiteral(" from VELMO_KONTROLA_KATEGORIE_V k where k.PRGKOD = :prgkod and k.ID_KONTEKSTU = :kontekst") +
                (PusteKategorieAction->isChecked() ? QString() : QStringLiteral(" and k.DOSTEPNE > 0")) +
                QStringLiteral(" order by k.KOD_TREE"),
            values);
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const int id = rows->Value(0).toInt();
            const QString label = CategoryLabel(rows->Value(3).toString(), rows->Value(4).toString(),
                                                rows->Value(6).toInt(), rows->Value(5).toInt());
            if (rows->Value(2).toInt() == 0)
                m_rootCategory = id;
            QTreeWidgetItem* node = CategoryNode(id);
            if (!node) {
                QTreeWidgetItem* parent = rows->Value(1).isNull() ? nullptr : CategoryNode(rows->Value(1).toInt());
                node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
                node->setData(0, Qt::UserRole, id);
                m_categories.append({id, node});
            }
            node->setText(0, label);
            seen << id;
        }
        // Categories no longer returned go, children before their parents.
        for (qsizetype i = m_categories.size() - 1; i >= 0; --i) {
            if (seen.contains(m_categories[i].first))
                continue;
            QTreeWidgetItem* node = m_categories[i].second;
            m_categories.removeAt(i);
            // Children still shown move up to the top level.
            const QList<QTreeWidgetItem*> children = node->takeChildren();
            TreeView->addTopLevelItems(children);
            delete node;
        }
    } catch (...) {
        TreeView->setUpdatesEnabled(true);
        m_treeBusy = false;
        throw;
    }
    TreeView->setUpdatesEnabled(true);
    m_treeBusy = false;
}

void TFKontrolaINaprawa::TreeViewSelectedChanged()
{
    QTreeWidgetItem* node = TreeView->currentItem();
    const QVariant id = node ? node->data(0, Qt::UserRole) : QVariant();
    SetCurrentCategory(id.isValid() ? id.toInt() : -1);
}

void TFKontrolaINaprawa::SetCurrentCategory(int id)
{
    if (id == m_currentCategory)
        return;
    m_currentCategory = id;
    RefreshFunctions(true);
}

void TFKontrolaINaprawa::RefreshFunctions(bool /*keep*/)
{
    if (!m_ready || m_listBusy)
        return;
    m_listBusy = true;
    QVariantMap values{{QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                       {QStringLiteral("prgkod"), PrgKod},
                       {QStringLiteral("kontekst"), m_contextId}};
    QString filter = QStringLiteral("f.PRGKOD = :prgkod and f.ID_KONTEKSTU = :kontekst");
    if (m_currentCategory != m_rootCategory) {
        filter += QStringLiteral(" and f.ID_KATEGORII = :kategoria");
        values.insert(QStringLiteral("kategoria"), m_currentCategory);
    }
    if (FiltrZaznaczoneAction->isChecked())
        filter += QStringLiteral(" and zaz.UZYCIE is not null");
    QString join = QStringLiteral("left join VELMO_KONTROLA_ZAZNACZONE zaz on zaz.UZYCIE = f.ID_FUNKCJI_KONTROLI and "
                                  "zaz.PRGKOD = f.PRGKOD and zaz.ID_UZYTKOWNIKA = :uzytkownik");
    QString status = QStringLiteral("0");
    if (m_journalId >= 1) {
        // The entry of the shown journal only: a function without one (not run, or rolled back)
        // shows status 0 and stays listed whatever earlier journals hold.
        status = QStringLiteral("coalesce(z.STATUS, 0)");
        join += QStringLiteral(" left join VELMO_ZAPIS_DZIENNIKA_KONTROLI z on z.ID_FUNKCJI_KONTROLI = "
                               "f.ID_FUNKCJI_KONTROLI and z.ID_DZIENNIKA = :dziennik");
        values.insert(QStringLiteral("dziennik"), m_journalId);
    }
    QStringList codes;
    if (FiltrNieznaneAction->isChecked())
        codes << QStringLiteral("0");
    if (FiltrBladyAction->isChecked())
        codes << QStringLiteral("1");
    if (FiltrOkAction->isChecked())
        codes << QStringLiteral("2");
    if (!codes.isEmpty())
        filter += QStringLiteral(" and ") + status + QStringLiteral(" in (") + codes.join(QStringLiteral(", ")) + u')';
    const int keepFunction = m_currentFunction;
    try {
        const auto rows = m_db.Query(
            QStringLiteral("select f.ID_FUNKCJI_KONTROLI, f.ID_KATEGORII, case when zaz.UZYCIE is not null then 1 else 0 "
                           "end as ZAZNACZONE, ") +
                status +
                QStringLiteral(" as STATUS, f.SYSFUNC, f.NAZWA, f.OPIS, f.NAZWA_PROCEDURY from VELMO_KONTROLA_FUNKCJE_V f ") +
                join + QStringLiteral(" where ") + filter + QStringLiteral(" order by f.NAZWA, f.ID_FUNKCJI_KONTROLI"),
            values);
        m_selectionBusy = true;
        DBGrid->setRowCount(0);
        int keepRow = -1;
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const int row = DBGrid->rowCount();
            DBGrid->insertRow(row);
            const int id = rows->Value(0).toInt();
            const int selected = rows->Value(2).toInt();
            const int state = rows->Value(3).toInt();
            const int system = rows->Value(4).toInt();
            auto* mark = new QTableWidgetItem;
            mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            mark->setData(Qt::CheckStateRole, selected ? Qt::Checked : Qt::Unchecked);
            mark->setData(KeyRole, id);
            mark->setData(SelectedRole, selected);
            mark->setData(DescriptionRole, rows->Value(6).toString());
            DBGrid->setItem(row, ColZaznaczone, mark);
            auto* statusItem = new QTableWidgetItem(statusIcon(state), QString());
            statusItem->setData(ValueRole, state);
            statusItem->setToolTip(statusHint(state));
            DBGrid->setItem(row, ColStatus, statusItem);
            auto* systemItem = new QTableWidgetItem(
                system == 1 ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : QIcon(), QString());
            systemItem->setData(ValueRole, system);
            DBGrid->setItem(row, ColSysFunc, systemItem);
            DBGrid->setItem(row, ColNazwa, new QTableWidgetItem(rows->Value(5).toString()));
            DBGrid->setItem(row, ColNazwaProcedury, new QTableWidgetItem(rows->Value(7).toString()));
            if (id == keepFunction)
                keepRow = row;
        }
        m_selectionBusy = false;
        if (DBGrid->rowCount() > 0)
            DBGrid->setCurrentCell(std::max(keepRow, 0), ColNazwa);
        DBGridChangeSelection();
    } catch (...) {
        m_selectionBusy = false;
        m_listBusy = false;
        throw;
    }
    m_listBusy = false;
}

void TFKontrolaINaprawa::DBGridChangeSelection()
{
    if (m_selectionBusy)
        return;
    const int row = DBGrid->currentRow();
    QTableWidgetItem* mark = row >= 0 ? DBGrid->item(row, ColZaznaczone) : nullptr;
    m_currentFunction = mark ? mark->data(KeyRole).toInt() : -1;
    FunctionDescriptionLabel->setText(mark ? mark->data(DescriptionRole).toString() : QString());
}

void TFKontrolaINaprawa::LocateByName(const QString& fragment)
{
    if (fragment.isEmpty())
        return;
    for (int row = 0; row < DBGrid->rowCount(); ++row)
        if (DBGrid->item(row, ColNazwa)->text().contains(fragment, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(row, ColNazwa);
            return;
        }
}

void TFKontrolaINaprawa::ToggleFunctionSelection(int functionId, bool selected)
{
    // Runs on its own: whatever transaction the connection may hold is none of its business.
    const QVariantMap values{{QStringLiteral("funkcja"), functionId},
                             {QStringLiteral("prgkod"), PrgKod},
                             {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID}};
    if (selected)
        m_db.Exec(QStringLiteral("delete from VELMO_KONTROLA_ZAZNACZONE where UZYCIE = :funkcja and PRGKOD = :prgkod and "
                                 "ID_UZYTKOWNIKA = :uzytkownik"),
                  values);
    else
        m_db.Exec(QStringLiteral("insert into VELMO_KONTROLA_ZAZNACZONE (ID_ZAZ, UZYCIE, PRGKOD, ID_UZYTKOWNIKA) select "
                                 ":funkcja, :funkcja, :prgkod, :uzytkownik where not exists (select 1 from "
                                 "VELMO_KONTROLA_ZAZNACZONE where UZYCIE = :funkcja and PRGKOD = :prgkod and "
                                 "ID_UZYTKOWNIKA = :uzytkownik)"),
                  values);
}

void TFKontrolaINaprawa::DBGridCellClicked(int row, int column)
{
    if (column != ColZaznaczone || row < 0)
        return;
    QTableWidgetItem* mark = DBGrid->item(row, ColZaznaczone);
    const int id = mark ? mark->data(KeyRole).toInt() : 0;
    if (id <= 0)
        return;
    ToggleFunctionSelection(id, mark->data(SelectedRole).toInt() != 0);
    // The function's category shows its new count too when the tree stands on another one.
    const int category = m_db.Scalar(QStringLiteral("select ID_KATEGORII from VELMO_FUNKCJA_KONTROLI where "
                                                    "ID_FUNKCJI_KONTROLI = :id"),
                                     {{QStringLiteral("id"), id}})
                             .toInt();
    RefreshFunctions(false);
    const int current = m_currentCategory;
    m_currentCategory = category;
    RefreshCategories(false);
    m_currentCategory = current;
    RefreshCategories(false);
}

void TFKontrolaINaprawa::SetListedSelection(int how)
{
    for (int row = 0; row < DBGrid->rowCount(); ++row) {
        QTableWidgetItem* mark = DBGrid->item(row, ColZaznaczone);
        const bool selected = mark->data(SelectedRole).toInt() != 0;
        const bool wanted = how < 0 ? !selected : how == 1;
        if (wanted != selected)
            ToggleFunctionSelection(mark->data(KeyRole).toInt(), selected);
    }
    RefreshFunctions(false);
    RefreshCategories(true);
}

void TFKontrolaINaprawa::KontrolaINaprawaExecute(bool repair)
{
    // The progress window lets clicks through between functions: one run at a time.
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    if (repair)
        CheckAccess(QStringLiteral("KP.Narz.KontrNapr.Edy"), true, 0);
    // The user's selected functions of the context, or all of the context when none is.
    const QVariantMap values{{QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                             {QStringLiteral("prgkod"), PrgKod},
                             {QStringLiteral("kontekst"), m_contextId}};
    const QString functions = QStringLiteral("select f.NAZWA_PROCEDURY from VELMO_KONTROLA_FUNKCJE_V f ");
    const QString context = QStringLiteral(" where f.PRGKOD = :prgkod and f.ID_KONTEKSTU = :kontekst order by f.NAZWA, "
                                           "f.ID_FUNKCJI_KONTROLI");
    QStringList names;
    for (const QString& sql :
         {functions + QStringLiteral("join VELMO_KONTROLA_ZAZNACZONE zaz on zaz.UZYCIE = f.ID_FUNKCJI_KONTROLI and "
                                     "zaz.PRGKOD = f.PRGKOD and zaz.ID_UZYTKOWNIKA = :uzytkownik") +
              context,
          functions + context}) {
        const auto rows = m_db.Query(sql, values);
        for (; rows && !rows->AtEnd(); rows->Next())
            names << rows->Value(0).toString();
        if (!names.isEmpty())
            break;
    }
    if (names.isEmpty())
        throw EQuenta(QStringLiteral("Brak funkcji kontrolnych do wykonania."));
    if (repair &&
        MsgBox(QStringLiteral("Naprawa zmieni dane w bazie. Liczba funkcji, które zostaną wykonane w trybie naprawy: %1.\n"
                              "Czy wykonać naprawę danych?")
                   .arg(names.size()),
               QStringLiteral("Kontrola i naprawa danych"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    TCheckProcedures procedures;
    for (const QString& name : names)
        procedures.Add(name);
    QStringList errors;
    {
        TFWykonajKontroleINaprawe runner(this);
        runner.Init(DataM->EditConnection, repair, &procedures, &m_journalId, &errors);
        runner.ShowModal();
    }
    RefreshFunctions(true);
    if (!errors.isEmpty())
        MsgBoxStop(errors.join(u'\n'));
}

void RegisterCheckWindow()
{
    RegisterDataChecks();
    RegisterWindow(QStringLiteral("TFKontrolaINaprawa"), [](QWidget* owner) {
        TFKontrolaINaprawa window(owner);
        return window.ShowModal();
    });
}

#include "moc_KontrolaINaprawa.cpp"
