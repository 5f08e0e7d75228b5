#pragma once
// What a VAT sub-entry copies of an invoice's KSeF data from the form's KSeF frame. The frame of
// electronic filing implements it; the sub-entry needs nothing else of that frame.

#include <QString>

#include "platform/vcl/DateTime.h"

namespace dormo::vatentry {

class KSeFValues
{
public:
    virtual ~KSeFValues() = default;
    virtual QString KSeFId() const = 0;
    // A zero date when its box is not ticked.
    virtual TDateTime ConfirmationDate() const = 0;
    virtual TDateTime SendingDate() const = 0;
    virtual QString UpoUrl() const = 0;
    virtual QString UpoReference() const = 0;
    // The index of the chosen source of the data.
    virtual int DataSource() const = 0;
    // The data were changed in the frame.
    virtual bool Modified() const = 0;
};

} // namespace dormo::vatentry
