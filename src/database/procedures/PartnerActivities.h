#pragma once
// The companies of a partner: "KP_DzialalnosciPobierz @IDUdzialowca, @Data[, @TylkoAktywne]"
// answers one row per company kept by this program in which the partner holds a share in the
// month of the date (the latest stock-taking not after the month's last day, or one dated
// within the month): ID_FIRMY, NAZWA and OPIS (the symbol of the company's record kind in the
// date's year), by name. With @TylkoAktywne 1 a company whose activity had ended before the
// month, or started after it, is left out.

#include <QString>
#include <vector>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

struct TDzialalnoscUdzialowca
{
    int id = 0;
    QString nazwa;
    QString opis;
};

std::vector<TDzialalnoscUdzialowca> KP_DzialalnosciPobierz(TADOConnection& connection, int idUdzialowca,
                                                           TDateTime data, bool tylkoAktywne);

// "KP_CzySamRozliczaZdrowotne @IDUdzialowca": 1 when the partner settles his health contribution
// himself (a payer row of his without a company), else 0.
bool KP_CzySamRozliczaZdrowotne(TADOConnection& connection, int idUdzialowca);

void RegisterPartnerActivityProcedures();

} // namespace dormo::database
