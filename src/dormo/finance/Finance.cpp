#include "dormo/finance/Finance.h"

#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/RozliczenieZapisu.h"
#include "dormo/finance/ZapisRozliczeniaB.h"
#include "dormo/finance/ZapisRozrachunekB.h"
#include "dormo/finance/ZapisTerminPlatnosci.h"
#include "dormo/framework/EditFormRunner.h"

QPointer<TFZapisTerminPlatnosci> FZapisTerminPlatnosci;
QPointer<TFZapisTerminPlatnosciOpis> FZapisTerminPlatnosciOpis;

void RegisterFinance()
{
    RegisterEditorClass<TFZapisTerminPlatnosci>(QStringLiteral("TFZapisTerminPlatnosci"), FZapisTerminPlatnosci);
    RegisterEditorClass<TFZapisTerminPlatnosciOpis>(QStringLiteral("TFZapisTerminPlatnosciOpis"),
                                                    FZapisTerminPlatnosciOpis);
    RegisterFinancialDocuments();
    RegisterSettlementChooser();
    RegisterEntrySettlementForm();
    RegisterSettlementsBrowser();
}
