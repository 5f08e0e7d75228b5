#pragma once

#include "dormo/framework/InboxLink.h"
#include "dormo/ledger/ZapisKPVat.h"

// While a handler may open a dialog the form is busy for the document inbox; the state it had
// comes back however the handler ends.
class TFormBusy
{
public:
    explicit TFormBusy(TZapisKPVatStan& state) : m_busy(state.Inbox) {}
    TFormBusy(const TFormBusy&) = delete;
    TFormBusy& operator=(const TFormBusy&) = delete;

private:
    TInboxLink::TBusy m_busy;
};
