#include "dormo/bookkeeping/VatRegisterUpdate.h"

#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

int AktualizujRejestryVAT(TADOConnection& connection, int companyId, int kind, const QDate& from, const QDate& to,
                          bool showMessage)
{
    if (kind != 0)
        throw Exception(QStringLiteral("Aktualizacja rejestrów VAT procedur unijnych nie jest jeszcze dostępna w tej "
                                       "wersji programu."));
    connection.ExecProc(QStringLiteral("KP_AktualizujRejestry"), {companyId, from, to, 0, QVariant(), QVariant()});
    if (showMessage)
        MsgBox(QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona poprawnie"),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    return 1;
}

int UsunUzytkownikowZRejestruVAT(int, int, const QDate&, const QDate&)
{
    return 0;
}

} // namespace Dormos
