#include "dormo/framework/WybierzWydruk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include "dormo/core/Tex.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

namespace {

constexpr int IdRole = Qt::UserRole;
constexpr int RecordRole = Qt::UserRole + 1;

} // namespace

TFWybierzWydruk::TFWybierzWydruk(QWidget* owner) : TFFormatka(owner)
{
    build();
}

TFWybierzWydruk::TFWybierzWydruk(QWidget* owner, const QString& sql, const QString& prompt, const QString& unused)
    : TFFormatka(owner)
{
    Q_UNUSED(unused);
    build();
    RowsCarryIds = true;
    ReportsProTree->setColumnHidden(1, true);
    if (!prompt.isEmpty()) setWindowTitle(prompt);
    Tex query(sql);
    if (query.Eof() || !query.DataSet() || query.DataSet()->FieldCount() < 2) return;
    Image1->hide();
    LabelName->hide();
    LName->hide();
    TADODataSet& dataSet = *query.DataSet();
    FillFromDataSet(dataSet, dataSet.Fields(1)->FieldName(), dataSet.Fields(0)->FieldName());
}

TFWybierzWydruk::~TFWybierzWydruk() = default;

void TFWybierzWydruk::build()
{
    setObjectName(QStringLiteral("FWybierzWydruk"));
    setWindowTitle(QStringLiteral("Wybierz wydruk"));
    BOK->setText(QStringLiteral("Wybierz"));
    auto* layout = new QHBoxLayout(Client);
    Image1 = new QLabel(Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon::fromTheme(QStringLiteral("printer")).pixmap(64, 64));
    layout->addWidget(Image1);
    ReportsProTree = new QTreeWidget(Client);
    ReportsProTree->setObjectName(QStringLiteral("ReportsProTree"));
    ReportsProTree->setColumnCount(2);
    ReportsProTree->setHeaderHidden(true);
    ReportsProTree->setRootIsDecorated(false);
    ReportsProTree->setWordWrap(true);
    ReportsProTree->setUniformRowHeights(false);
    ReportsProTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReportsProTree->setIconSize(QSize(32, 32));
    ReportsProTree->setStyleSheet(QStringLiteral("QTreeView::item { height: 45px; }"));
    layout->addWidget(ReportsProTree, 1);
    SetDescriptionMode(false);
    connect(ReportsProTree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

void TFWybierzWydruk::clearList()
{
    ReportsProTree->clear();
}

void TFWybierzWydruk::AddReport(const QString& caption, int id)
{
    auto* row = new QTreeWidgetItem(ReportsProTree, {caption});
    row->setData(0, IdRole, id);
}

QTreeWidgetItem* TFWybierzWydruk::AddReportWithDescription(const QString& caption, int id, const QString& description,
                                                           int extra)
{
    auto* row = new QTreeWidgetItem(ReportsProTree, {caption, description});
    m_records.push_back(std::make_unique<TChooserItem>(TChooserItem{id, extra}));
    row->setData(0, RecordRole, QVariant::fromValue(static_cast<void*>(m_records.back().get())));
    row->setData(0, IdRole, id);
    return row;
}

void TFWybierzWydruk::FillFromDataSet(TADODataSet& dataSet, const QString& captionField, const QString& idField)
{
    clearList();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        AddReport(dataSet.FieldByName(captionField)->AsString(), dataSet.FieldByName(idField)->AsInteger());
}

void TFWybierzWydruk::FillFromList(const QStringList& captions, const QList<int>& values)
{
    clearList();
    for (int i = 0; i < captions.size(); ++i) AddReport(captions.at(i), values.value(i));
}

void TFWybierzWydruk::SetDescriptionMode(bool on)
{
    m_descriptionMode = on;
    ReportsProTree->setColumnWidth(0, on ? 150 : 450);
    ReportsProTree->setColumnWidth(1, on ? 450 : 150);
}

QTreeWidgetItem* TFWybierzWydruk::ChosenRow() const
{
    const QList<QTreeWidgetItem*> selected = ReportsProTree->selectedItems();
    if (!selected.isEmpty()) return selected.first();
    return ReportsProTree->topLevelItemCount() > 0 ? ReportsProTree->topLevelItem(0) : nullptr;
}

const TChooserItem* TFWybierzWydruk::RecordOf(const QTreeWidgetItem* row) const
{
    return row ? static_cast<const TChooserItem*>(row->data(0, RecordRole).value<void*>()) : nullptr;
}

void TFWybierzWydruk::BOKClick()
{
    // With nothing selected the top row is taken; an empty list has nothing to choose.
    QTreeWidgetItem* row = ChosenRow();
    if (!row) {
        SetModalResult(mrNone);
        return;
    }
    int value = ReportsProTree->indexOfTopLevelItem(row);
    if (RowsCarryRecords || m_descriptionMode) {
        if (const TChooserItem* record = RecordOf(row)) value = record->Id;
    } else if (RowsCarryIds) {
        value = row->data(0, IdRole).toInt();
    }
    SetTag(this, value);
}

int WybierzRejestrVAT(QWidget* owner, const QList<int>& ids, const QStringList& names, int current, int cancelled)
{
    if (ids.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zdefiniowano Rejestru do którego mógłby być przypisany aktualny zapis."));
        return 0;
    }
    if (ids.size() == 1)
        return ids.first();
    TFWybierzWydruk chooser(owner);
    chooser.setWindowTitle(QStringLiteral("Wybierz rejestr VAT, do którego ma być przypisany zapis"));
    chooser.RowsCarryIds = true;
    chooser.Image1->hide();
    chooser.LabelName->hide();
    chooser.LName->hide();
    chooser.FillFromList(names, ids);
    const int stored = ids.indexOf(current);
    if (stored >= 0) {
        QTreeWidgetItem* item = chooser.ReportsProTree->topLevelItem(stored);
        chooser.ReportsProTree->setCurrentItem(item);
        item->setSelected(true);
        chooser.ReportsProTree->setFocus();
    }
    if (chooser.ShowModal() != mrOk)
        return cancelled;
    return TagOf(&chooser);
}

#include "moc_WybierzWydruk.cpp"
