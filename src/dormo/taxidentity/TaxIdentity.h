#pragma once
// The checks that establish who a company or contractor is, against the public registers: the
// REGON fetch of the company and contractor forms, the contractor's VIES check and its printout,
// the white-list fetches, the VAT-group and KSeF controls of the contractor form and the VAT
// status check of the marked contractors. The forms reach them through named hooks of the
// window registry; RegisterTaxIdentity puts them there.

#include <functional>

class QWidget;

void RegisterTaxIdentity();

// Runs a handler for a form: an exception is shown by the data module's handler. False when it
// raised.
bool UruchomObsluge(QWidget* form, const std::function<void()>& handler);
