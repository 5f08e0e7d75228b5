#include "dormo/companyperiods/CompanyPeriods.h"

#include <QPointer>

#include "dormo/companyperiods/DaneBiura.h"
#include "dormo/companyperiods/HistoriaMP.h"
#include "dormo/companyperiods/ZawieszenieDzialalnosci.h"
#include "dormo/framework/EditFormRunner.h"

namespace {
QPointer<TFHistoriaMP> FHistoriaMP;
QPointer<TFZawieszenieDzialalnosci> FZawieszenieDzialalnosci;
QPointer<TFDaneBiura> FDaneBiura;
} // namespace

void RegisterCompanyPeriods()
{
    RegisterEditorClass<TFHistoriaMP>(QStringLiteral("TFHistoriaMP"), FHistoriaMP);
    RegisterEditorClass<TFZawieszenieDzialalnosci>(QStringLiteral("TFZawieszenieDzialalnosci"),
                                                   FZawieszenieDzialalnosci);
    RegisterEditorClass<TFDaneBiura>(QStringLiteral("TFDaneBiura"), FDaneBiura);
}
