#pragma once
// The database side of the VAT-payer status verification: the contractors of a company's VAT
// entries of a period with their stored status (KP_VAT_StatusyDoWyznaczenia), the statement
// header that replaces an earlier one of the same period and object
// (KP_VAT_WERYFIKACJE_WstawNaglowek), and the storing of an object's status
// (KP_AktualizujStatusyObiektow).

#include <QDate>

class TADOConnection;

namespace dormo::database {

struct VatCandidateFilter
{
    int Company = 0;
    int Register = 0; // 0: every register
    int Direction = 0; // 0 both, 1 sales, 2 purchases
    int VatKind = 0;   // 0 every entry, 1 the bad-debt corrections (the VAT-ZD attachment)
    QDate From;
    QDate To;
    bool DeductibleOnly = false;
    bool WithoutReceipts = false;
    bool NipRegisterOnly = false;
    bool Vat150Only = false;
};

// The text of the candidates' statement and its bound values (also what the benchmark runs).
QString VatCandidatesSql(const VatCandidateFilter& filter, QVariantMap& params);

void RegisterVatVerificationProcedures();

} // namespace dormo::database
