#pragma once
// The JPK readiness records of a company (INFORMACJE_SCHEMAT_JPK) and the rule that stops a
// period from being marked ready: entries of the VAT registers without a contractor.

#include <QDate>
#include <QList>

class TADOConnection;

namespace dormo::database {

// An entry of a VAT register that names no contractor: the entry (KP_ZAPIS) and its register.
struct EntryWithoutContractor
{
    int entry = 0;
    int vatRegister = 0;
};

// KP_JP_CzyPustyKontrahent: the company's posted VAT-register entries of the period (by their VAT
// date or their deduction month) that name no contractor, neither on the entry nor through a
// contractor with a name; VAT positions under another entry carry their parent's contractor and
// are not counted.
QList<EntryWithoutContractor> KP_JP_CzyPustyKontrahent(TADOConnection& connection, int company, const QDate& from,
                                                      const QDate& to);

// KP_MODYFIKUJ_INFORMACJE_JPK (@kontekst 0 adds a record and returns its id in a row, 1 changes
// the state, remarks and correction kind of @id_informacje_schemat_jpk) and
// KP_JP_CzyPustyKontrahent (@IDFirmy, @DataOd, @DataDo: one row per entry, its id and register).
void RegisterJpkReadinessProcedures();

} // namespace dormo::database
