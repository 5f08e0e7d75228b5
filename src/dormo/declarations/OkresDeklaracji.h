#pragma once
// The period and the owner of a declaration about to open. A new one (id -1) takes them from its
// type and the accounting month: monthly or quarterly VAT and PIT, the VAT-UE rhythm, the
// accounting year, the end of VAT registration, or the dates the user gives in a dialog. A stored
// one reads them back from its row.

class TDaneKryterialne;

// Fills the owner, the extra key, the corrected VAT-UE, the quarterly flag and the two dates of
// the criteria data. The type may change (a PIT-RC counted from the start of the year becomes
// 508); drukowanie spares a stored VAT-UEK the look-up of what it corrects. Returns 1 to go on,
// 0 when a dialog was cancelled, a question answered No or a VAT-UEK has nothing to correct, -1
// when the PIT-or-VAT choice of a company's UPL-1 or OPL-1 was cancelled.
int UstalOkresDeklaracji(int idDeklaracji, int& typ, bool drukowanie, TDaneKryterialne& dane);
