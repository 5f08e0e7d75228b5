#pragma once
// The depreciation plan of a fixed asset and the figures read from it: the planned instalments
// (kind 4 of KP_ST_OPERACJA) as the personal income-tax act's art. 22h–22k compute them, the
// values every operation rests on, the coefficients of the rate, and the summary of the plan.

#include <optional>

#include <QDate>
#include <QString>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

// The text of the error raised when an instalment would fall below one grosz after the plan has
// begun; the card recognises it by this word.
inline constexpr const char* SmallInstalmentError = "MALA_RATA";

// Plans the asset's depreciation from the month after its acceptance (or from the month of
// `from`, when later; the zero date: from the beginning), after the booked write-offs, replacing
// the unbooked planned instalments (kinds 4 and 6) and nothing else; then recomputes the values of
// every operation. `oneOffGrosze` with `withOneOff` is the amount written off within the one-off
// limit (methods 3 and 4), planned in the acceptance month; `amorWZaw` whether the asset is
// depreciated while the company's activity is suspended (unset: the asset's own setting).
// Returns 0 when planned, -1 when the first instalment would be below one grosz (nothing is
// changed then); raises EADOError with SmallInstalmentError when a later one would be (the whole
// plan is undone). Missing coefficients are first given their defaults.
int KP_STGenerujPlanAmortyzacyjny(TADOConnection& connection, int asset, const TDateTime& from = {},
                                  qint64 oneOffGrosze = 0, bool withOneOff = false,
                                  std::optional<bool> amorWZaw = std::nullopt);

// Recomputes WARTOSC_POCZATKOWA, wartosc_umorzenia and SALDO of each operation of the asset in
// date order, and the asset's WARTOSC_PRZYJECIA (its acceptance value).
void KP_STObliczWartosci(TADOConnection& connection, int asset);

// The summary of the asset's plan.
struct PlanSummary
{
    QDate Today;                  // the day asked
    double NextInstalment = 0.0;  // the first unbooked planned instalment, as a positive amount
    double Value = 0.0;           // the initial value after every operation
    QDate End;                    // the last instalment's date, the suspension's, or 1900-01-01: no plan
    int State = 0;                // 10 while depreciation is suspended, otherwise 0
};
PlanSummary KP_STPodaj_Dane(TADOConnection& connection, int asset);

// The yearly rate in percent in force now: the rate of the latest row times its multiplier.
double KP_GetProcentAmortyzacji(TADOConnection& connection, int asset);
// The number of months ticked in the mask (bit 0 January).
int KP_GetIloscMiesiecyOdpisu(int sezony, int asset, int flag);
// The coefficient (letter W) or the comparative coefficient (letter P) of the method's type
// (1..5 as SPOSOB_AMORTYZACJI) in force on the date; 1 (W) or 0 (P) when no row gives one.
double KP_GetWspolczynnikAmortyzacji(TADOConnection& connection, int asset, int method, const TDateTime& date,
                                     const QString& letter, int kind);
// How many method types of the strategy (1..5) the asset has no coefficient row for.
int KP_SprawdzCzySaMnozniki(TADOConnection& connection, int asset, int strategy);
// Gives each missing type of the strategy its default row from the beginning: 2,0 for the
// degressive type, 1 for the others (comparative 1 for the preferential type).
void KP_STWstawDomyslneMnozniki(TADOConnection& connection, int asset, int strategy, int flag);

void RegisterDepreciationPlanProcedures();

} // namespace dormo::database
