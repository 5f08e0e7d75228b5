#include "dormo/events/KategorieZapisow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/BoundLists.h"
#include "database/procedures/Classifications.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/events/GrupaKlasyfikacjiB.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& db()
{
    return *DataM->EditConnection;
}

} // namespace

TFKategorieZapisow::TFKategorieZapisow(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKategorieZapisow"));
    setWindowTitle(QStringLiteral("Przypisanie kategorii i klasyfikacji"));
    LName->setText(QStringLiteral("Lista wybranych zapisów wraz z przypisaniem do klasyfikacji"));
    SetSizeable(true);
    resize(900, 520);
    auto* layout = new QVBoxLayout(Client);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    DBGrid = new QTableWidget(0, 5, Client);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("Numer dokumentu"), QStringLiteral("Data zapisu"),
                                       QStringLiteral("Opis zdarzenia"), QStringLiteral("Nazwa kontrahenta "),
                                       QStringLiteral("Przypisane ")});
    DBGrid->verticalHeader()->hide();
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setColumnWidth(ColumnPrzypisane, 25);
    body->addWidget(DBGrid, 3);

    FrDrzewoKlasyfikacji = new TFrKlasyfikacjeTree(Client);
    FrDrzewoKlasyfikacji->setObjectName(QStringLiteral("FrDrzewoKlasyfikacji"));
    FrDrzewoKlasyfikacji->SetBackground(UserPreferences::DrzewkoTlo);
    FrDrzewoKlasyfikacji->ProTree->installEventFilter(this);
    body->addWidget(FrDrzewoKlasyfikacji, 2);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text, const QString& shortcut) {
        auto* b = new QPushButton(text, Client);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        buttons->addWidget(new QLabel(shortcut, Client));
        return b;
    };
    BPrzywrocStatus = button("BPrzywrocStatus", QStringLiteral("&Przywróć"), QStringLiteral("Ctrl+P"));
    WFButton1 = button("WFButton1", QStringLiteral("&Kategorie"), QStringLiteral("Ctrl+K"));
    BKWybierz = button("BKWybierz", QStringLiteral("&Edytuj przypisanie"), QStringLiteral("Ctrl+E"));
    BKWybierz->hide();
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(BPrzywrocStatus, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzywrocStatusClick(); }); });
    connect(WFButton1, &QPushButton::clicked, this, [this] { RunHandler([this] { WFButton1Click(); }); });
    connect(BKWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { BKWybierzClick(); }); });
    connect(FrDrzewoKlasyfikacji->ProTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { RunHandler([this, node] { PokazListe(node); }); });
    connect(FrDrzewoKlasyfikacji, &TFrKlasyfikacjeTree::NodeChecked, this, [this](QTreeWidgetItem* node) {
        RunHandler([this, node] {
            TFKlasyfikacjeSelect::Cascade(*FrDrzewoKlasyfikacji, node);
            PokazListe(node);
        });
    });

    FrDrzewoKlasyfikacji->LoadActiveCategories();
    FrDrzewoKlasyfikacji->SetShowCheckBoxes(true);
}

bool TFKategorieZapisow::DlaZaznaczonych(QWidget* owner, const QStringList& markedKeys)
{
    QList<int> ids;
    for (const QString& key : markedKeys) {
        bool ok = false;
        const int id = key.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Zaznaczony wiersz o kluczu \"%1\" nie jest zapisem.").arg(key));
        ids << id;
    }
    if (ids.isEmpty())
        return false;
    TFKategorieZapisow dialog(owner);
    dialog.UstawZapisy(ids);
    return dialog.ShowModal() == mrOk;
}

void TFKategorieZapisow::UstawZapisy(const QList<int>& ids)
{
    m_ids = ids;
    TFrKlasyfikacjeTree& tree = *FrDrzewoKlasyfikacji;
    for (QTreeWidgetItem* node : tree.Nodes())
        tree.SetNodeCheckState(node, TFrKlasyfikacjeTree::NodeLevel(node) == 0 ? TFrKlasyfikacjeTree::NoCheck
                                                                                : TFrKlasyfikacjeTree::Unchecked);
    if (!ids.isEmpty()) {
        QVariantMap params{{QStringLiteral("firma"), TAktualnaFirma::ID}};
        const QString in = dormo::database::BoundIntList(QStringLiteral("e"), ids, params);
        const auto rows = db().Query(
            QStringLiteral("select K.ID, (select count(*) from KP_klasyfikacja_zapisu L where L.ID_KLASYFIKACJI = K.ID "
                           "and L.ID") +
                in +
                QStringLiteral(") from KP_klasyfikacja K where K.ID_GRUPY_KLASYFIKACJI in (select ID from "
                               "KP_GRUPA_KLASYFIKACJI where coalesce(AKTYWNA, 0) = 1 and ID_FIRMY = :firma)"),
            params);
        for (; rows && !rows->AtEnd(); rows->Next()) {
            QTreeWidgetItem* node = tree.FindNode(rows->Value(0).toInt());
            if (!node || TFrKlasyfikacjeTree::NodeLevel(node) == 0)
                continue;
            const int count = rows->Value(1).toInt();
            tree.SetNodeCheckState(node, count == 0             ? TFrKlasyfikacjeTree::Unchecked
                                         : count == ids.size() ? TFrKlasyfikacjeTree::Checked
                                                               : TFrKlasyfikacjeTree::Mixed);
        }
    }
    QTreeWidgetItem* first = tree.ProTree->topLevelItem(0);
    if (first)
        tree.Select(first);
    PokazListe(first);
}

void TFKategorieZapisow::PokazListe(QTreeWidgetItem* node)
{
    DBGrid->setRowCount(0);
    if (m_ids.isEmpty())
        return;
    TFrKlasyfikacjeTree& tree = *FrDrzewoKlasyfikacji;
    const int state = node && TFrKlasyfikacjeTree::NodeLevel(node) > 0 ? tree.NodeCheckState(node)
                                                                       : TFrKlasyfikacjeTree::Unchecked;
    QVariantMap params{{QStringLiteral("klasyfikacja"), node ? TFrKlasyfikacjeTree::NodeData(node) : 0}};
    const QString mark = state == TFrKlasyfikacjeTree::Mixed
                             ? QStringLiteral("(select count(*) from KP_klasyfikacja_zapisu L where L.ID = Z.ID and "
                                              "L.ID_KLASYFIKACJI = :klasyfikacja)")
                         : state == TFrKlasyfikacjeTree::Checked ? QStringLiteral("1")
                                                                 : QStringLiteral("0");
    const QString in = dormo::database::BoundIntList(QStringLiteral("e"), m_ids, params);
    const auto rows = db().Query(QStringLiteral("select Z.ID, Z.NR_DOKUMENTU, Z.DATA_ZAPISU, Z.OPIS_ZDARZENIA, "
                                                "Z.KONTRAHENT_NAZWA, ") +
                                     mark + QStringLiteral(" from KP_ZAPIS Z where Z.ID") + in +
                                     QStringLiteral(" order by Z.DATA_ZAPISU, Z.ID"),
                                 params);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int row = DBGrid->rowCount();
        DBGrid->insertRow(row);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(rows->Value(c + 1).toString());
            item->setData(Qt::UserRole, rows->Value(0));
            DBGrid->setItem(row, c, item);
        }
        auto* assigned = new QTableWidgetItem;
        assigned->setFlags(Qt::ItemIsEnabled);
        assigned->setCheckState(rows->Value(5).toInt() > 0 ? Qt::Checked : Qt::Unchecked);
        DBGrid->setItem(row, ColumnPrzypisane, assigned);
    }
    const bool rowsThere = DBGrid->rowCount() > 0;
    BKWybierz->setEnabled(rowsThere);
    if (rowsThere)
        DBGrid->setCurrentCell(0, 0);
}

void TFKategorieZapisow::ToggleSelected(bool backwards)
{
    TFrKlasyfikacjeTree& tree = *FrDrzewoKlasyfikacji;
    QTreeWidgetItem* node = tree.Selected();
    if (!node)
        return;
    if (TFrKlasyfikacjeTree::NodeLevel(node) > 0) {
        tree.SetNodeCheckState(node, tree.NodeCheckState(node) == TFrKlasyfikacjeTree::Checked
                                         ? TFrKlasyfikacjeTree::Unchecked
                                         : TFrKlasyfikacjeTree::Checked);
        TFKlasyfikacjeSelect::Cascade(tree, node);
        PokazListe(node);
    }
    const QList<QTreeWidgetItem*> nodes = tree.Nodes();
    const int next = int(nodes.indexOf(node)) + (backwards ? -1 : 1);
    if (next >= 0 && next < nodes.size())
        tree.Select(nodes[next]);
}

void TFKategorieZapisow::BPrzywrocStatusClick()
{
    UstawZapisy(m_ids);
}

void TFKategorieZapisow::WFButton1Click()
{
    TBrowserProtocol* browser = CreateBrowser(this, TFGrupaKlasyfikacjiB::Kind);
    if (!browser)
        return;
    if (auto* list = dynamic_cast<TFGrupaKlasyfikacjiB*>(browser))
        list->ShowModalBrowser(nullptr);
    delete browser->Window();
    FrDrzewoKlasyfikacji->LoadActiveCategories();
    FrDrzewoKlasyfikacji->SetShowCheckBoxes(true);
    UstawZapisy(m_ids);
}

void TFKategorieZapisow::BKWybierzClick()
{
    QTreeWidgetItem* node = FrDrzewoKlasyfikacji->Selected();
    const int row = DBGrid->currentRow();
    if (!node || row < 0)
        return;
    QTreeWidgetItem* category = node;
    while (category->parent())
        category = category->parent();
    TFKlasyfikacjeSelect dialog(this);
    if (dialog.Select(QStringLiteral("KP_KLASYFIKACJA_ZAPISU"), DataM->EditCommand, TFrKlasyfikacjeTree::NodeData(node),
                      DBGrid->item(row, 0)->data(Qt::UserRole).toInt(), TFrKlasyfikacjeTree::NodeData(category)) == 1)
        UstawZapisy(m_ids);
}

void TFKategorieZapisow::ZapiszWszystkieKategorie()
{
    TFrKlasyfikacjeTree& tree = *FrDrzewoKlasyfikacji;
    QList<dormo::database::EntryCategoryChoice> choices;
    QList<int> mixed;
    for (QTreeWidgetItem* node : tree.Nodes()) {
        if (TFrKlasyfikacjeTree::NodeLevel(node) == 0) {
            choices.append(dormo::database::EntryCategoryChoice{TFrKlasyfikacjeTree::NodeData(node), {}});
            continue;
        }
        if (choices.isEmpty())
            continue;
        const int state = tree.NodeCheckState(node);
        if (state == TFrKlasyfikacjeTree::Checked)
            choices.last().checked << TFrKlasyfikacjeTree::NodeData(node);
        else if (state == TFrKlasyfikacjeTree::Mixed)
            mixed << TFrKlasyfikacjeTree::NodeData(node);
    }
    dormo::database::AssignEntryClassifications(db(), m_ids, choices, mixed);
}

void TFKategorieZapisow::BOKClick()
{
    TWaitCursor wait;
    ZapiszWszystkieKategorie();
}

bool TFKategorieZapisow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FrDrzewoKlasyfikacji->ProTree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            RunHandler([this, key] { ToggleSelected(key->modifiers() & Qt::ShiftModifier); });
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            BOK->setFocus();
            return true;
        }
    }
    return TFFormatka::eventFilter(watched, event);
}

#include "moc_KategorieZapisow.cpp"
