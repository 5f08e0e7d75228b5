#include "dormo/contractors/ContextWyborUdzialowca.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

TFContextWyborUdzialowca::TFContextWyborUdzialowca(QWidget* owner, int currentId) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFContextWyborUdzialowca"));
    setWindowTitle(QStringLiteral("Wybór udziałowca"));
    Lista = new QTableWidget(this);
    Lista->setColumnCount(3);
    Lista->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("NIP")});
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->verticalHeader()->hide();
    Lista->horizontalHeader()->setStretchLastSection(true);
    BWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BWybierz);
    buttons->addWidget(BAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lista);
    layout->addLayout(buttons);
    resize(520, 400);

    const auto rows = DataM->EditConnection->Query(
        QStringLiteral("select ID, NAZWISKO, IMIE_1, NIP from KP_UDZIALOWIEC order by NAZWISKO, IMIE_1, ID"));
    for (; !rows->AtEnd(); rows->Next()) {
        const int row = Lista->rowCount();
        Lista->insertRow(row);
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(rows->Value(column + 1).toString());
            item->setData(Qt::UserRole, rows->Value(0).toInt());
            Lista->setItem(row, column, item);
        }
    }
    if (!Ustaw(currentId) && Lista->rowCount() > 0) Lista->selectRow(0);
    BWybierz->setEnabled(Lista->rowCount() > 0);
    connect(BWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lista, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

int TFContextWyborUdzialowca::Wybrany() const
{
    const QTableWidgetItem* item = Lista->currentRow() < 0 ? nullptr : Lista->item(Lista->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

bool TFContextWyborUdzialowca::Ustaw(int id)
{
    for (int row = 0; row < Lista->rowCount(); ++row)
        if (Lista->item(row, 0)->data(Qt::UserRole).toInt() == id) {
            Lista->selectRow(row);
            return true;
        }
    return false;
}

#include "moc_ContextWyborUdzialowca.cpp"
