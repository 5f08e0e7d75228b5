#pragma once

#include "dormo/ledger/ZapisKPVat.h"

// While a handler may open a dialog the form counts as busy for the document inbox; the state
// it had comes back however the handler ends. The inbox window is not part of this program yet,
// so only the form's own state is kept.
class TFormBusy
{
public:
    explicit TFormBusy(TZapisKPVatStan& state) : m_state(state), m_was(state.InboxRegistered)
    {
        m_state.InboxRegistered = false;
    }
    ~TFormBusy() { m_state.InboxRegistered = m_was; }
    TFormBusy(const TFormBusy&) = delete;
    TFormBusy& operator=(const TFormBusy&) = delete;

private:
    TZapisKPVatStan& m_state;
    bool m_was;
};
