#pragma once
// The realised exchange differences of a company's period (art. 24c of the income-tax act) that
// still wait to be posted: KP_RozniceKursoweDoZaksiegowania. A difference belongs to a settlement
// row of KP_ROZRACHUNEK whose financial document is dated in the period and settles an entry of
// the company in another currency; its amount is the row's ROZNICA_KURSOWA_NETTO, which the
// settlement engine keeps (the settled currency amount times the difference of the document's
// rate and the entry's, on the entry's net share, positive when the company gains). A row that an
// item of an internal document already names (linked object type 144) is posted and left out.

#include <QDate>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The linked-object type of an internal-document item that posts a settlement row's difference.
inline constexpr int kExchangeDifferenceObjectType = 144;

// The columns of a difference row, in order.
QString ExchangeDifferenceColumns();

// KP_RozniceKursoweDoZaksiegowania company, from, to, mode: with mode 0 two result sets, the
// positive differences first and the negative second, each with ID (the settlement row),
// NR_DOKUMENTU, NR_DF, KWOTA_WAL, SYM_WALUTY, KURS_DF, KURS_PD, WARTOSC_NETTO_WAL,
// WARTOSC_VAT_WAL and ROZNICA_KURSOWA_NETTO, in the order of the documents' dates; with mode 1
// one set holding one row when any difference waits, none otherwise. One statement per call.
void RegisterExchangeDifferenceProcedures();

} // namespace dormo::database
