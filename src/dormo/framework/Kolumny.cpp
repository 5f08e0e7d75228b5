#include "dormo/framework/Kolumny.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "dormo/core/ColumnChooser.h"
#include "platform/grid/ColumnChoice.h"
#include "platform/grid/WFDBGrid.h"

TFKolumny::TFKolumny(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKolumny"));
    setWindowTitle(QStringLiteral("Konfiguracja kolumn"));
    resize(351, 358);
    LabelName->hide();
    LName->setText(QStringLiteral("Zaznacz kolumny, które mają być widoczne w tabeli"));
    LName->adjustSize();
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    ColumnsList = new QListWidget(Client);
    ColumnsList->setObjectName(QStringLiteral("ColumnsList"));
    ColumnsList->setUniformItemSizes(true);
    layout->addWidget(ColumnsList);
}

void TFKolumny::Fill(TWFDBGrid& grid)
{
    ColumnsList->clear();
    for (const TWFColumn& column : grid.Columns()) {
        auto* item = new QListWidgetItem(column.Title, ColumnsList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column.Width > 0 ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, 18));
    }
}

QList<bool> TFKolumny::Ticked() const
{
    QList<bool> ticked;
    for (int i = 0; i < ColumnsList->count(); ++i)
        ticked.append(ColumnsList->item(i)->checkState() == Qt::Checked);
    return ticked;
}

bool ChooseColumnsInWindow(TWFDBGrid& grid)
{
    TFKolumny window(grid.window());
    window.Fill(grid);
    if (window.ShowModal() != mrOk)
        return false;
    ApplyColumnChoice(grid, window.Ticked());
    return true;
}

void RegisterColumnWindow()
{
    RegisterColumnChooser(ChooseColumnsInWindow);
}

#include "moc_Kolumny.cpp"
