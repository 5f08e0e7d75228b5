#pragma once
// Where the additional payroll components of a company are used in a month:
// KP_SD_DrzewoUzycia (@IdFirmy, @Data, @Pracownik, @IdListy, @IdPozycji[, @TylkoIlosc]).
// The month's positions are those of the company's payroll lists dated in the month, and the
// position given (its list may not be saved yet). With @TylkoIlosc = 1 one row ILE: the number of
// component types used on them. Otherwise the rows of a tree, ID and ID_NADRZ (0 at the top),
// NAZWA and KWOTA (the value with both multipliers): a type, under it each list, under that each
// employee; @Pracownik, when not empty, keeps to the employee of that name ("NAZWISKO IMIE_1").

#include <QString>
#include <QVariant>
#include <vector>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

struct SDDrzewoWiersz
{
    int id = 0;
    int idNadrz = 0;
    QString nazwa;
    double kwota = 0.0;
};

std::vector<SDDrzewoWiersz> KP_SD_DrzewoUzycia(TADOConnection& connection, int idFirmy, TDateTime miesiac,
                                               const QString& pracownik, int idPozycji);
int KP_SD_IloscUzytychTypow(TADOConnection& connection, int idFirmy, TDateTime miesiac, int idPozycji);

void RegisterPayrollComponentProcedures();

} // namespace dormo::database
