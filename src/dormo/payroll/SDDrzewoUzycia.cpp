#include "dormo/payroll/SDDrzewoUzycia.h"

#include <map>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/PozycjaListy.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/DisplayFormat.h"

TFSDDrzewoUzycia::TFSDDrzewoUzycia(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FSDDrzewoUzycia"));
    setWindowTitle(QStringLiteral("Wykorzystanie składników dodatkowych list płac"));
    auto* v = new QVBoxLayout(Client);
    lbNaglowek = new QLabel(Client);
    lbNaglowek->setObjectName(QStringLiteral("lbNaglowek"));
    v->addWidget(lbNaglowek);
    tvDrzewo = new QTreeView(Client);
    tvDrzewo->setObjectName(QStringLiteral("tvDrzewo"));
    m_model = new QStandardItemModel(0, 2, tvDrzewo);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Składnik / lista / pracownik"), QStringLiteral("Kwota")});
    tvDrzewo->setModel(m_model);
    tvDrzewo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDrzewo->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(tvDrzewo, 1);
    BOK->hide();
    resize(560, 420);
}

void TFSDDrzewoUzycia::FormShow()
{
    const QString firma =
        GetObjectFieldValue(QStringLiteral("NAZWA"), 3, TAktualnaFirma::ID, true, QString()).toString();
    lbNaglowek->setText(QStringLiteral("Zestawienie wykorzystania SDLP w firmie ") + firma + QStringLiteral(" za ") +
                        DisplayMonthYear(Miesiac));
    const QString pracownik =
        IdPracownika == 0 ? QString()
                          : GetObjectFieldValue(QStringLiteral("NAZWISKO || ' ' || IMIE_1"), 45, IdPracownika, true,
                                                QString())
                                .toString();
    // On the editing connection: a position being edited shows its components as they stand.
    const dormo::db::Recordset rows = DataM->EditConnection->ExecProc(
        QStringLiteral("KP_SD_DrzewoUzycia"),
        {TAktualnaFirma::ID, Miesiac.toString(Qt::ISODate), pracownik, IdListy, IdPozycji});
    m_model->removeRows(0, m_model->rowCount());
    std::map<int, QStandardItem*> nodes;
    const int id = rows ? rows->ColumnIndex(QStringLiteral("ID")) : -1;
    const int parent = rows ? rows->ColumnIndex(QStringLiteral("ID_NADRZ")) : -1;
    const int name = rows ? rows->ColumnIndex(QStringLiteral("NAZWA")) : -1;
    const int amount = rows ? rows->ColumnIndex(QStringLiteral("KWOTA")) : -1;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* item = new QStandardItem(rows->Value(name).toString());
        auto* value = new QStandardItem(dormo::payroll::KwotaTekst(rows->Value(amount).toDouble()));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const auto up = nodes.find(rows->Value(parent).toInt());
        QStandardItem* owner = up == nodes.end() ? m_model->invisibleRootItem() : up->second;
        owner->appendRow({item, value});
        nodes[rows->Value(id).toInt()] = item;
    }
    tvDrzewo->expandAll();
}

#include "moc_SDDrzewoUzycia.cpp"
