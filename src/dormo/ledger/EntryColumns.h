#pragma once
// The columns of an entry row (KP_ZAPIS) as the program writes them: one catalogue, from which the
// three statements of the entry form are generated, so a column is added in one place. Each
// column says which statements carry it, the kind of value it takes and its parameter name
// (the column's own, but for the multi-column amounts: wartosc_kolumny1..9 take wartosc1..9).

#include <vector>

#include <QString>

namespace Dormos {

enum class TRodzajKolumny
{
    Integer,
    Bit,
    Amount,   // money, rounded to 0.01
    Rate,     // exchange rates, six decimals
    Text,
    Date,     // a calendar date
    DateTime, // a date with time
};

// Which statements carry a column.
enum : unsigned
{
    PolecenieUpdate = 1,    // UpdateCommand: an entry being edited
    PolecenieInsert = 2,    // InsertCommand: a new main entry
    PolecenieInsertVAT = 4, // InsertCommandVAT: a child VAT position
    PoleceniaGlowne = PolecenieUpdate | PolecenieInsert,
    PoleceniaWszystkie = PolecenieUpdate | PolecenieInsert | PolecenieInsertVAT,
};

struct TKolumnaZapisu
{
    QString Nazwa;
    QString Parametr;
    TRodzajKolumny Rodzaj = TRodzajKolumny::Integer;
    int Dlugosc = 0;                // texts: the longest text the column keeps
    unsigned Polecenia = 0;
    bool Przycinana = false;        // a longer text is cut to Dlugosc (the remarks)
    bool Pochodna = false;          // filled by UzupelnijKolumnyPochodne, never by the caller
    int StalaWPozycjiVAT = -1;      // >= 0: the child insert writes this constant instead
    bool ZeroGdyPusta = false;      // 0 means "none" here: a value not set is written as 0
};

const std::vector<TKolumnaZapisu>& KolumnyZapisu();
// The column whose parameter has the name (without regard to case); null when none has.
const TKolumnaZapisu* KolumnaZapisuPoParametrze(const QString& parametr);

// The statements, with ":parameter" placeholders.
QString UpdateCommand();
QString InsertCommand();
QString InsertCommandVAT();

// The bits of KP_ZAPIS.STATUS (counted from 0, as KP_GetBit and TAlgoTools::GetBit count).
enum class EntryStatus : int
{
    PostedFromPayroll = 0,       // a payroll list posted the entry
    Art24dWriteOff = 4,          // made by an art. 24d operation
    CarriedForward = 5,          // a summary row of the period before the program
    // Bit 6 means two things, by who set it: an entry posted from depreciation (the delete
    // check of kind 13 asks it), and "Nie podlega rozliczaniu" ticked by default.
    DepreciationOrNotSettled = 6,
    NotSettledByDefault = 7,
    PostedFromContractBill = 8,  // a bill of a civil-law contract (or an additional payroll list)
    PostedFromCarCosts = 12,
    PostedFromRetailSales = 13,
};
inline int StatusBit(EntryStatus bit)
{
    return 1 << int(bit);
}
inline bool HasStatus(int status, EntryStatus bit)
{
    return (status & StatusBit(bit)) != 0;
}

} // namespace Dormos
