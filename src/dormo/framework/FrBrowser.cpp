#include "dormo/framework/FrBrowser.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

QPushButton* frBrowserButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(60, 23);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QLabel* frBrowserKeyLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFrBrowser::TFrBrowser(QWidget* owner, bool connectButtons)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("FrBrowser"));
    BrowseDataSet = new TWFADODataSet(this);
    BrowseDataSet->setObjectName(QStringLiteral("BrowseDataSet"));
    if (DataM)
        BrowseDataSet->SetConnection(DataM->BrowseConnection);
    DBGrid = new TWFDBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetDataSet(BrowseDataSet);
    QFont font(QStringLiteral("Arial"));
    DBGrid->setFont(font);
    QPalette palette = DBGrid->palette();
    palette.setColor(QPalette::Base, QColor(0xFC, 0xFF, 0xEF));
    DBGrid->setPalette(palette);

    PanelDn = new QWidget(this);
    PanelDn->setObjectName(QStringLiteral("PanelDn"));
    PanelDn->setFixedHeight(47);
    BInsert = frBrowserButton(PanelDn, "BInsert", QStringLiteral("&Dodaj"));
    BUpdate = frBrowserButton(PanelDn, "BUpdate", QStringLiteral("&Popraw"));
    BDel = frBrowserButton(PanelDn, "BDel", QStringLiteral("&Usuń"));
    LInsert = frBrowserKeyLabel(PanelDn, "LInsert", QStringLiteral("Ins"));
    LUpdate = frBrowserKeyLabel(PanelDn, "LUpdate", QStringLiteral("F2"));
    LDel = frBrowserKeyLabel(PanelDn, "LDel", QStringLiteral("Del"));
    LEsc = frBrowserKeyLabel(PanelDn, "LEsc", QStringLiteral("Esc"));
    auto* panel = new QGridLayout(PanelDn);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->addWidget(LInsert, 0, 0);
    panel->addWidget(LUpdate, 0, 1);
    panel->addWidget(LDel, 0, 2);
    panel->addWidget(BInsert, 1, 0);
    panel->addWidget(BUpdate, 1, 1);
    panel->addWidget(BDel, 1, 2);
    panel->setColumnStretch(3, 1);
    panel->addWidget(LEsc, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid, 1);
    layout->addWidget(PanelDn);

    if (connectButtons) {
        connect(BInsert, &QPushButton::clicked, this, &TFrBrowser::BInsertClick);
        connect(BUpdate, &QPushButton::clicked, this, &TFrBrowser::BUpdateClick);
        connect(BDel, &QPushButton::clicked, this, &TFrBrowser::BDelClick);
    }
    // The keys the labels show press their buttons while the list has the focus; a form may hold
    // several lists, each answers its own.
    BindListKeys(this, {{Qt::Key_Insert, BInsert}, {Qt::Key_F2, BUpdate}, {Qt::Key_Delete, BDel}});
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFrBrowser::DBGridHaveRows);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFrBrowser::DBGridDontHaveRows);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, &TFrBrowser::DBGridDblClick);
    DBGridDontHaveRows();
}

void BindListKeys(QWidget* scope, std::initializer_list<std::pair<Qt::Key, QPushButton*>> keys)
{
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), scope);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QPushButton* target = button;
        QObject::connect(shortcut, &QShortcut::activated, target, [target] {
            if (target->isVisible() && target->isEnabled())
                target->click();
        });
    }
}

void EnableWithRows(TWFDBGrid* grid, std::initializer_list<QPushButton*> buttons)
{
    const QList<QPushButton*> targets(buttons);
    const auto enable = [targets](bool on) {
        for (QPushButton* button : targets)
            button->setEnabled(on);
    };
    QObject::connect(grid, &TWFDBGrid::HaveRows, grid, [enable] { enable(true); });
    QObject::connect(grid, &TWFDBGrid::DontHaveRows, grid, [enable] { enable(false); });
    enable(grid->HasRows());
}

void TFrBrowser::Refresh()
{
    if (DBGrid->Initialized())
        DBGrid->RefreshIt();
    else
        DBGrid->Init();
    if (DBGrid->HasRows())
        DBGridHaveRows();
    else
        DBGridDontHaveRows();
}

void TFrBrowser::BInsertClick()
{
    Modified = false;
    const QString id = UseTransactionVariants
                           ? DataM->InsertRecordInTransaction(Kind, DBGrid, Command, true, 0, TransactionFlag)
                           : DataM->InsertRecord(Kind, DBGrid, Command, TransactionFlag, true);
    Modified = !id.isEmpty();
    Refresh();
    DBGrid->setFocus();
}

void TFrBrowser::BUpdateClick()
{
    Modified = false;
    const QString key = DBGrid->CurrentKey().toString();
    Modified = UseTransactionVariants ? DataM->UpdateRecordInTransaction(Kind, DBGrid, Command, key, TransactionFlag)
                                      : DataM->UpdateRecord(Kind, DBGrid, Command, TransactionFlag, key, true, 0) != 0;
    Refresh();
    DBGrid->setFocus();
}

void TFrBrowser::BDelClick()
{
    Modified = false;
    Modified = DataM->DeleteRecord(Kind, DBGrid, Command, TransactionFlag) != 0;
    Refresh();
    DBGrid->setFocus();
}

void TFrBrowser::DBGridDblClick()
{
    if (BUpdate->isEnabled())
        BUpdateClick();
}

void TFrBrowser::DBGridHaveRows()
{
    BUpdate->setEnabled(true);
    BDel->setEnabled(true);
}

void TFrBrowser::DBGridDontHaveRows()
{
    BUpdate->setEnabled(false);
    BDel->setEnabled(false);
}

#include "moc_FrBrowser.cpp"
