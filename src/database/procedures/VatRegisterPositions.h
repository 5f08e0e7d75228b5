#pragma once
// The positions of the VAT registers for a period (KP_VAT_REJESTR_POZYCJE), rebuilt from the
// entries: KP_AktualizujRejestry for every domestic register of a company, KP_VAT_RejestrRaport
// for one register and side. One position per entry of a register whose VAT falls in the period:
// the output side (1) by the VAT date, the input side (2) by the deduction month; an entry with VAT
// positions of its own counts through them. Buffer entries take no part. Registers linked to both
// sides of the VAT-7 return (4 and 5) get positions on both sides, numbered on the input side in
// Nr_Zapisu_rejestru_TP. A rebuild runs in one transaction (a savepoint inside the caller's) under
// the company's row of KP_VAT_REJESTR_GENEROWANIE, and deletes only the rows it rebuilds. A rebuild
// asked again for the same period, register and side while nothing it reads was written since
// (the change counters of KP_VAT_POZYCJE_ZMIANY) leaves the positions as the last one wrote them.

#include <QDate>
#include <QString>

class TADOConnection;

namespace dormo::database {

// Rebuilds the positions of the company's domestic registers for the period; registerId 0 all of
// them, side 0 both sides. Returns the number of positions written (by the last rebuild, when the
// positions still stand as it wrote them).
int OdbudujPozycjeRejestruVAT(TADOConnection& connection, int company, int registerId, int side, const QDate& from,
                              const QDate& to);

// The name of a deduction kind by its code; empty for no code or an unknown one.
QString NazwaOdliczeniaByKodOdliczenia(TADOConnection& connection, const QVariant& code);

void RegisterVatRegisterPositionProcedures();

} // namespace dormo::database
