#pragma once
// The flat-rate and rental registers and a VAT register's VAT due and VAT input summed by the
// categories and classifications of the entries, as the summing window by categories and
// classifications reads them:
//
// KP_SumowanieRyczaltuKK @IDFirmy, @DataOd, @DataDo: the flat-rate register's revenue per rate
// slot. Rows ordered by ID_KLASYFIKACJI (every category of the company as minus its id, the total
// row 0, every classification); columns ID_KLASYFIKACJI, ID_GRUPY_KLASYFIKACJI, ID_KORZENIA,
// NAZWA, GRUPA_KLASYFIKACJI, then the range's revenue of the slots 5, 4, 8, 6, 1, 2, 3, 7, 9 as
// ST20, ST17, ST12, ST10, ST85, ST55, ST3, ST2, ST09 and the same from 1 January of the first
// day's year with an "n" after the name.
//
// KP_SumowanieNajmuKK @IDFirmy, @DataOd, @DataDo: the rental register's revenue (column 1) and
// expenses (column 2); the rows as above, the amounts Przychod, Rozchod, PrzychodN, RozchodN.
//
// KP_SumowanieVATNaleznyKK @IDFirmy, @IDRejestru, @DataOd, @DataDo: the VAT the buyer accounts
// for (by the VAT date): the categories the entries lead to, one total row (0), the
// classifications; columns ID_KLASYFIKACJI, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, TYP_VAT, Nazwa,
// GRUPA_KLASYFIKACJI, nwnt, vwnt (VAT type 5), nimp, vimp (6), nc210, vc210 (7), nimpt, vimpt (9).
//
// KP_SumowanieVATNaliczonyKK @IDFirmy, @DataOd, @DataDo, @IDRejestru, @WariantVAT7: the input VAT
// (by the deduction month) per section (KOREKTA 0 the acquisitions, 1 the corrections) and
// deduction kind (Odliczenie_VAT 1 in full, 2 in part, 4 none) that holds entries: its categories,
// its total row (0), its classifications, rows of a category or classification without an amount
// of the kind left out; columns ID_KLASYFIKACJI, ID_KORZENIA, KOREKTA, ID_GRUPY_KLASYFIKACJI,
// Odliczenie_VAT, NAZWA, GRUPA_KLASYFIKACJI, N22, V22, N12, V12, N7, V7, N65, V65, N5 (6 %), V5, N3,
// V3, N0, N0E, NZW, NNP, then N23, V23, N8, V8, N5n (5 %), V5n.
//
// ID_KORZENIA is the classification above a classification, 0 for one directly under its
// category. An entry counts once in each row however many of its links lead there; the company
// id with a minus sign sums the buffer.

#include <vector>

#include <QDate>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::database {

std::vector<dormo::db::RowSet> SumyRyczaltuWgKategorii(TADOConnection& connection, int owner, const QDate& from,
                                                       const QDate& to);
std::vector<dormo::db::RowSet> SumyNajmuWgKategorii(TADOConnection& connection, int owner, const QDate& from,
                                                    const QDate& to);
std::vector<dormo::db::RowSet> SumyVATNaleznegoWgKategorii(TADOConnection& connection, int owner, int registerId,
                                                           const QDate& from, const QDate& to);
std::vector<dormo::db::RowSet> SumyVATNaliczonegoWgKategorii(TADOConnection& connection, int owner,
                                                             int registerId, const QDate& from, const QDate& to);

void RegisterBookCategorySumProcedures();

} // namespace dormo::database
