// Social-insurance rates at a date and the contribution-code picker.
#include "dormo/bookkeeping/Functions.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/StawkiZUS.h"
#include "dormo/payroll/WyborKoduZUS.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

const QString kNoRatesText = QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!");

// The rates of the date into the record; 0 after the alert when there are none. A failing read
// is logged and shown, and leaves the record as it was.
int loadRatesAtDate(TStawkiZUS& stawki, TDateTime data)
{
    try {
        if (!dormo::payroll::LoadZusRates(*DataM->EditConnection, data, TAktualnaFirma::ID, stawki)) {
            MsgBoxAlert(kNoRatesText);
            return 0;
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Data:PobierzStawkiZUS"));
        MsgBoxStop(QStringLiteral("Wystąpił błąd podczas wykonywania procedury PobierzStawkiZUS.\n") + e.Message);
        return 0;
    }
    stawki.Data = data;
    return 1;
}

} // namespace

int PobierzStawkiZUS(TStawkiZUS& stawki, TDateTime data)
{
    if (data.DatePart().IsEmpty()) {
        const TDateTime kept = stawki.Data;
        stawki = {};
        stawki.Data = kept;
        return 1;
    }
    return loadRatesAtDate(stawki, data);
}

int WczytajStawkiZUS(TDateTime data)
{
    return loadRatesAtDate(StawkiZUS, data);
}

QString WybierzKodZUS(int lista, const QString& kod, QString* tekst)
{
    const QString search = tekst ? *tekst : QString();
    if (tekst) tekst->clear();
    TFWyborKoduZUS picker(Ctx ? Ctx->GetParentForm() : nullptr, lista, kod);
    if (!search.isEmpty()) picker.Szukaj(search);
    if (picker.LiczbaKodow() == 0) {
        MsgBox(QStringLiteral("Lista kodów nr %1 jest pusta.").arg(lista), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return kod;
    }
    if (picker.ShowModal() != mrOk) return kod;
    if (tekst) *tekst = picker.Opis();
    return picker.Kod();
}

} // namespace Dormos
