#include "dormo/framework/Skylet.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

TSkylet::TSkylet(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("Skylet"));
    setHorizontalHeaderLabels({QStringLiteral("Pole"), QStringLiteral("Wartość")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void TSkylet::FillSkylet(TADODataSet* dataSet)
{
    setRowCount(0);
    if (!dataSet || dataSet->Eof())
        return;
    const int count = dataSet->FieldCount();
    setRowCount(count);
    for (int i = 0; i < count; ++i) {
        TField* field = dataSet->Fields(i);
        auto* name = new QTableWidgetItem(field->FieldName());
        auto* value = new QTableWidgetItem(field->IsNull() ? QString() : field->AsString());
        value->setToolTip(value->text());
        setItem(i, 0, name);
        setItem(i, 1, value);
    }
    resizeColumnToContents(0);
}

QString TSkylet::ValueOf(const QString& fieldName) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (item(i, 0) && item(i, 0)->text().compare(fieldName, Qt::CaseInsensitive) == 0)
            return item(i, 1) ? item(i, 1)->text() : QStringLiteral("");
    }
    return QString();
}

TFmSkylet::TFmSkylet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FmSkylet"));
    resize(520, 480);
    auto* layout = new QVBoxLayout(this);
    Skylet = new TSkylet(this);
    layout->addWidget(Skylet);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

#include "moc_Skylet.cpp"
