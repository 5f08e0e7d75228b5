#pragma once
// The ledger form of 2007 ties every expense of its column 13 ("Pozostałe wydatki") that carries
// VAT to a VAT register. For a company, the entries of 2007 booked in that column with VAT and
// without a register get the company's one register that fits them: a purchase register of
// "other purchases" taking costs into the ledger and documents of the entry's kind (primary or
// corrective), not a margin, structure or distance-selling one. Entries for which no register or
// several fit are left as they are and listed for the user. All in one transaction.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TADOConnection;

namespace dormo::database {

struct LedgerCorrection
{
    struct Unassigned
    {
        QDate booked;
        QString documentNumber;
        int ledgerNumber = 0;
    };
    // The registers that received entries, by name, each once.
    QStringList registers;
    // The entries left without a register, by booking date and ledger number.
    QList<Unassigned> unassigned;
};

// Raises on a database error; nothing is then changed.
LedgerCorrection CorrectLedger2007(TADOConnection& connection, int companyId);

// KP_KorektaKsiegi (@ID_FIRMY): the two row sets (Nazwa; DATA_ZAPISU, NR_DOKUMENTU, NR_ZAPISU_KSIEGI).
void RegisterLedgerCorrectionProcedures();

} // namespace dormo::database
