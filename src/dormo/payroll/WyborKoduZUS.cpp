#include "dormo/payroll/WyborKoduZUS.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace {

const QString kCodesSql = QStringLiteral(
    "select GRUPA, KOD, OPIS from KP_KOD_ZUS where LISTA = :lista order by GRUPA, KOD");

} // namespace

TFWyborKoduZUS::TFWyborKoduZUS(QWidget* owner, int lista, const QString& kod) : TFFormatka(owner), m_lista(lista)
{
    setObjectName(QStringLiteral("FWyborKoduZUS"));
    setWindowTitle(NazwaListy(lista));
    SetSizeable(true);
    BOK->setText(QStringLiteral("Wybierz"));
    LabelName->setText(QStringLiteral("Lista kodów:"));
    LName->setText(NazwaListy(lista));

    auto* layout = new QVBoxLayout(Client);
    auto* searchLabel = new QLabel(QStringLiteral("Szukaj:"), Client);
    layout->addWidget(searchLabel);
    ESzukaj = new QLineEdit(Client);
    ESzukaj->setObjectName(QStringLiteral("ESzukaj"));
    ESzukaj->setPlaceholderText(QStringLiteral("kod lub fragment opisu"));
    searchLabel->setBuddy(ESzukaj);
    layout->addWidget(ESzukaj);
    Kody = new QTreeWidget(Client);
    Kody->setObjectName(QStringLiteral("Kody"));
    Kody->setColumnCount(2);
    Kody->setHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Opis")});
    Kody->header()->setStretchLastSection(true);
    Kody->setColumnWidth(0, 90);
    Kody->setWordWrap(true);
    Kody->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Kody, 1);
    resize(640, 460);

    connect(ESzukaj, &QLineEdit::textChanged, this, &TFWyborKoduZUS::filter);
    connect(Kody, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->parent()) accept();
    });
    load(kod.trimmed());
}

void TFWyborKoduZUS::Szukaj(const QString& text)
{
    ESzukaj->setText(text);
}

TFWyborKoduZUS::~TFWyborKoduZUS() = default;

QString TFWyborKoduZUS::NazwaListy(int lista)
{
    switch (lista) {
    case 6:
        return QStringLiteral("Kody świadczeń i przerw");
    case 7:
        return QStringLiteral("Kody tytułu ubezpieczenia - podmiot podstawowy wraz z rozszerzeniem");
    case 14:
        return QStringLiteral("Kody ustalonego bądź nieustalonego prawa do emerytury lub renty");
    case 15:
        return QStringLiteral("Kody stopnia niepełnosprawności");
    default:
        return QStringLiteral("Kody ZUS - lista nr %1").arg(lista);
    }
}

void TFWyborKoduZUS::load(const QString& current)
{
    dormo::db::Recordset rows = DataM->EditConnection->Query(kCodesSql, {{QStringLiteral("lista"), m_lista}});
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* selected = nullptr;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString groupName = rows->Value(0).toString();
        if (!group || group->text(0) != groupName) {
            group = new QTreeWidgetItem(Kody, {groupName});
            group->setFirstColumnSpanned(true);
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto* code = new QTreeWidgetItem(group, {rows->Value(1).toString().trimmed(), rows->Value(2).toString()});
        ++m_count;
        if (!selected && !current.isEmpty() && code->text(0) == current) selected = code;
    }
    if (selected) {
        Kody->setCurrentItem(selected);
        Kody->scrollToItem(selected);
    }
}

void TFWyborKoduZUS::filter(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int g = 0; g < Kody->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = Kody->topLevelItem(g);
        bool anyShown = false;
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem* code = group->child(c);
            const bool shown = wanted.isEmpty() || code->text(0).startsWith(wanted) ||
                               code->text(1).contains(wanted, Qt::CaseInsensitive);
            code->setHidden(!shown);
            anyShown = anyShown || shown;
        }
        group->setHidden(!anyShown);
    }
}

QTreeWidgetItem* TFWyborKoduZUS::chosenCode() const
{
    QTreeWidgetItem* item = Kody->currentItem();
    return item && item->parent() && !item->isHidden() ? item : nullptr;
}

void TFWyborKoduZUS::BOKClick()
{
    // Only a code can be taken, not the name of its group.
    QTreeWidgetItem* item = chosenCode();
    if (!item) {
        SetModalResult(mrNone);
        return;
    }
    m_kod = item->text(0);
    m_opis = item->text(1);
}

#include "moc_WyborKoduZUS.cpp"
