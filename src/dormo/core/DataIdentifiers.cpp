// The data module's identifier counters.
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"

int TDataM::NextMaxID(int counter)
{
    TWaitCursor wait;
    if (!m_counterDataSet) {
        m_counterDataSet = new TADODataSet(this);
        m_counterDataSet->setObjectName(QStringLiteral("MaxValuesDataSet"));
        m_counterDataSet->SetConnection(MaxValuesConnection);
    }
    m_counterDataSet->SetCommandText(KpMaxProcedure + u' ' + QString::number(counter));
    try {
        m_counterDataSet->SetRecordset(MaxValuesConnection->ExecProc(KpMaxProcedure, {counter}));
        const int highest = m_counterDataSet->Fields(0)->AsInteger();
        m_counterDataSet->Close();
        return highest;
    } catch (...) {
        // Closed, so the next call starts clean.
        m_counterDataSet->Close();
        throw;
    }
}
