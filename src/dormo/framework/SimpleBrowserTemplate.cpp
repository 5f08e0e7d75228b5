#include "dormo/framework/SimpleBrowserTemplate.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TSimpleBrowserTemplate::TSimpleBrowserTemplate(QWidget* owner) : TSimpleFormTemplate(owner)
{
    setObjectName(QStringLiteral("SimpleBrowserTemplate"));
    DataSet = new TWFADODataSet(this);
    DataSet->setObjectName(QStringLiteral("DataSet"));
    if (DataM)
        DataSet->SetConnection(DataM->BrowseConnection);
    auto* layout = new QVBoxLayout(Content);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid = new TWFDBGrid(Content);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetDataSet(DataSet);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->verticalHeader()->setDefaultSectionSize(18);
    DBGrid->horizontalHeader()->setFixedHeight(18);
    DBGrid->setStyleSheet(QStringLiteral("QTableView, QHeaderView::section { background: white; }"));
    layout->addWidget(DBGrid);
}

bool TSimpleBrowserTemplate::event(QEvent* event)
{
    const bool handled = TSimpleFormTemplate::event(event);
    if (event->type() == QEvent::WindowActivate && DBGrid->Initialized())
        DBGrid->RefreshIt();
    return handled;
}

void TSimpleBrowserTemplate::showEvent(QShowEvent* event)
{
    TSimpleFormTemplate::showEvent(event);
    m_saved = false;
    DBGrid->Init();
    DBGrid->setFocus();
}

void TSimpleBrowserTemplate::closeEvent(QCloseEvent* event)
{
    TSimpleFormTemplate::closeEvent(event);
    if (!m_saved && DBGrid->Initialized()) {
        DBGrid->Save();
        m_saved = true;
    }
}

void TSimpleBrowserTemplate::done(int result)
{
    // "Zamknij" and Esc end the modal run without a close event: keep the layout there too.
    if (!m_saved && DBGrid->Initialized()) {
        DBGrid->Save();
        m_saved = true;
    }
    TSimpleFormTemplate::done(result);
}

#include "moc_SimpleBrowserTemplate.cpp"
