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
#include "platform/db/ADOConnection.h"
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

int WybierzRejestrVAT(QWidget* owner, const QList<int>& ids, const QStringList& names, int current, int cancelled,
                      const QString& caption)
{
    if (ids.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zdefiniowano Rejestru do którego mógłby być przypisany aktualny zapis."));
        return 0;
    }
    if (ids.size() == 1)
        return ids.first();
    TFWybierzWydruk chooser(owner);
    chooser.setWindowTitle(caption);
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

int WybierzPasujacyRejestrVAT(QWidget* owner, TADOConnection& connection, const TWarunkiRejestruVAT& w, int current,
                              int cancelled)
{
    int variant = 0;
    int mask = 0;
    if (w.Car) {
        variant = 2;
        mask = w.CompanyKind == 3 ? 0 : 4;
    } else if (w.CompanyKind == 1) {
        if (w.Column == 7 || w.Column == 8) {
            variant = 1;
            mask = 1;
        } else if (w.Column == 10) {
            variant = w.VatVariant;
            mask = 2;
        } else if (w.Column == 11 || w.Column == 12 || w.Column == 14 || w.Column == 17) {
            variant = w.VatVariant;
            mask = 4;
        }
    } else if (w.CompanyKind == 3) {
        variant = w.VatVariant;
        mask = 1;
    } else if (w.CompanyKind == 2) {
        variant = w.VatVariant;
        mask = w.RentalRevenue ? 1 : 4;
    }
    if ((w.VatVariant <= 0 && w.WstoVariant < 1) || w.VatType == 10)
        return 0;
    if (w.WstoVariant >= 1)
        variant = 0;
    QString sql = QStringLiteral(
        "select ID, NAZWA from KP_REJESTR_VAT where ID_FIRMY = :firma and STRUKTURA <> 1 "
        "and (RODZAJ_DOKUMENTU & :rodzaj) > 0 and coalesce(WARIANT_VAT7, 0) = :wariant "
        "and coalesce(MARZA, 0) = :marza and coalesce(WARIANT_WSTO, 0) = :wsto");
    QVariantMap values{{QStringLiteral("firma"), w.Company},
                       {QStringLiteral("rodzaj"), w.Correction ? 2 : 1},
                       {QStringLiteral("wariant"), variant},
                       {QStringLiteral("marza"), w.Sale && w.Margin ? 1 : 0},
                       {QStringLiteral("wsto"), w.WstoVariant >= 0 && w.WstoVariant <= 2 ? w.WstoVariant : 0}};
    if (mask != 0) {
        sql += QStringLiteral(" and (PRZENIESIENIE_ZAPISU & :maska) > 0");
        values.insert(QStringLiteral("maska"), mask);
    }
    if (variant != 1 && w.WstoVariant == 0) {
        sql += QStringLiteral(" and (TRYB_ODLICZENIA & :odliczenie) > 0");
        values.insert(QStringLiteral("odliczenie"), w.Sale ? 0 : (w.Deduction > 0 ? w.Deduction : 1));
    }
    sql += QStringLiteral(" order by ID");
    QList<int> found;
    QStringList names;
    auto rows = connection.Query(sql, values);
    while (rows && !rows->AtEnd()) {
        found << rows->Value(0).toInt();
        names << rows->Value(1).toString();
        rows->Next();
    }
    return WybierzRejestrVAT(owner, found, names, current, cancelled);
}

#include "moc_WybierzWydruk.cpp"
