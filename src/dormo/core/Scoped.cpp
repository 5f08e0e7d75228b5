#include "dormo/core/Scoped.h"

#include <QGuiApplication>
#include <QWidget>

#include "dormo/core/Data.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/vcl/FormatSettings.h"

TWaitCursor::TWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

TDecimalDot::TDecimalDot() : m_saved(DecimalSeparator)
{
    DecimalSeparator = u'.';
}

TDecimalDot::~TDecimalDot()
{
    DecimalSeparator = m_saved;
}

TADOTimeout::TADOTimeout(QObject* component, int seconds) : m_component(component)
{
    if (auto* command = qobject_cast<TADOCommand*>(component)) {
        m_kind = 1;
        m_savedTimeout = command->CommandTimeout;
        command->CommandTimeout = seconds;
        if (command->Connection())
            command->Connection()->CommandTimeout = seconds;
    } else if (auto* dataSet = qobject_cast<TADODataSet*>(component)) {
        m_kind = 2;
        m_savedTimeout = dataSet->CommandTimeout;
        dataSet->CommandTimeout = seconds;
        if (dataSet->Connection())
            dataSet->Connection()->CommandTimeout = seconds;
    }
}

TADOTimeout::~TADOTimeout()
{
    if (m_kind == 1) {
        auto* command = static_cast<TADOCommand*>(m_component);
        command->CommandTimeout = m_savedTimeout;
        if (command->Connection())
            command->Connection()->CommandTimeout = m_savedTimeout;
    } else if (m_kind == 2) {
        auto* dataSet = static_cast<TADODataSet*>(m_component);
        dataSet->CommandTimeout = m_savedTimeout;
        if (dataSet->Connection())
            dataSet->Connection()->CommandTimeout = m_savedTimeout;
    }
}

TQuickCommand::TQuickCommand(TADOCommand*& command, int connectionIndex)
{
    if (command && connectionIndex == 0) {
        m_command = command;
        return;
    }
    m_command = DataM->CreateIndependentConnection(DataM, connectionIndex);
    m_owns = true;
    command = m_command;
}

TQuickCommand::~TQuickCommand()
{
    if (!m_owns)
        return;
    TADOConnection* connection = m_command->Connection();
    delete connection;
    delete m_command;
}

TBezOdswiezania::TBezOdswiezania(QWidget& widget) : m_widget(widget), m_enabled(widget.updatesEnabled())
{
    m_widget.setUpdatesEnabled(false);
}

TBezOdswiezania::~TBezOdswiezania()
{
    m_widget.setUpdatesEnabled(m_enabled);
}
