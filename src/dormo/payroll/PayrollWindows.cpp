#include "dormo/payroll/PayrollWindows.h"

#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/ListaPlacKsiegowanie.h"
#include "dormo/payroll/PozycjaLPB.h"
#include "dormo/payroll/RodzajRozliczeniaZUS.h"
#include "dormo/payroll/SDKwota.h"
#include "dormo/payroll/SDTyp.h"
#include "dormo/payroll/SDTypB.h"
#include "dormo/payroll/StawkaPD.h"
#include "dormo/payroll/StawkaZUS.h"
#include "dormo/payroll/VelmoPPK.h"

void RegisterPayrollRates()
{
    RegisterZusRates();
    RegisterIncomeTaxScales();
    RegisterZusSettlementKind();
    RegisterVelmoPPK();
    RegisterPayrollLists();
    RegisterPayrollPositions();
    RegisterPayrollBooks();
    RegisterSDTypForm();
    RegisterSDTypBrowser();
    RegisterSDKwotaForm();
}
