// "Utwórz zapis korygujący do faktur do paragonów" of an output register's period: the marked
// invoices issued to receipts are checked, corrected by KP_FakturaDoParagonow and, on request,
// the period's positions rebuilt. The checks and the corrections run in one transaction, so a
// failure leaves no correction half made.

#include <QScopeGuard>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/vatregisters/KorektaFakturDoParagonow.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& korektaConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

struct TSprawdzenie
{
    const char* Warunek;
    const char* Separator;
    const char* Przed;
    const char* Po;
};

// In this order; the first that finds a marked position stops the command.
const TSprawdzenie kSprawdzenia[] = {
    {"Z.SYM_WALUTY <> 'PLN'", ",", "Wśród zaznaczonych zapisów znajdują się zapisy walutowe (",
     "), które nie mogą zostać wzięte pod uwagę"},
    {"coalesce(Z.ID_FV_DO_PAR, 0) <> 0", "\r\n",
     "Wśród zaznaczonych zapisów znajdują się faktury już ujęte w dokumencie korygującym do faktur do paragonów :\n",
     ",\nktóre nie mogą zostać wzięte pod uwagę ponownie."},
    {"exists (select 1 from KP_ZAPIS K where K.ID_FV_DO_PAR = Z.ID)", "\r\n",
     "Wśród zaznaczonych zapisów znajdują się dokumenty będące już korektami do faktur do paragonów :\n",
     ",\nktóre nie mogą zostać wzięte pod uwagę przy tworzeniu zapisu."},
    {"coalesce(Z.CZY_FV_DO_PAR, 0) = 0", "\r\n",
     "Wśród zaznaczonych zapisów znajdują się dokumenty, które nie są fakturami do paragonów :\n",
     ",\n i nie mogą zostać wzięte pod uwagę przy tworzeniu zapisu."},
};

// The first check's alert over the marked positions, or an empty text when all pass.
QString sprawdz(TADOConnection& db, const QList<int>& positions)
{
    for (const TSprawdzenie& check : kSprawdzenia) {
        QVariantMap params;
        const QString in = dormo::database::BoundIntList(QStringLiteral("p"), positions, params);
        QStringList numbers;
        for (auto rows = db.Query(QStringLiteral("select RP.ID, RP.NR_DOKUMENTU, RP.DATA_WYSTAWIENIA_FAKTURY from "
                                                 "KP_VAT_REJESTR_POZYCJE RP left outer join KP_ZAPIS Z on RP.IDZapisu = "
                                                 "Z.ID where ") +
                                      QString::fromLatin1(check.Warunek) + QStringLiteral(" and RP.ID") + in +
                                      QStringLiteral(" order by RP.ID"),
                                  params);
             rows && !rows->AtEnd(); rows->Next())
            numbers << rows->Value(1).toString();
        if (!numbers.isEmpty())
            return QString::fromUtf8(check.Przed) + numbers.join(QString::fromLatin1(check.Separator)) +
                   QString::fromUtf8(check.Po);
    }
    return {};
}

} // namespace

void TFZapisKasowyB::btUtworzKorekteParagonowClick()
{
    if (!MsgBoxYesNo(QStringLiteral("Czy utworzyć zapis korygujący do faktur do paragonów dla zaznaczonych wierszy?")))
        return;
    const int option = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("KorektaDoFVDoParag"), 0, 1, 1,
                                                      TAktualnaFirma::ID, 0)
                           .toInt();
    QList<int> positions;
    for (const QString& key : DBGrid->MarkedKeys())
        positions << key.toInt();
    if (positions.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej pozycji"));
        return;
    }
    QString alert;
    // Once the corrections have been tried, made or not, the marks go.
    bool tried = false;
    const auto clearMarks = qScopeGuard([this, &tried] {
        if (tried) {
            DBGrid->SetMarkedKeys({});
            DBGrid->viewport()->update();
        }
    });
    try {
        {
            TWaitCursor wait;
            korektaConnection().RunInTransaction([&](TADOConnection& db) {
                alert = sprawdz(db, positions);
                if (!alert.isEmpty())
                    return false;
                tried = true;
                TProgressWindow progress(true, QStringLiteral("Trwa przetwarzanie zapisów, proszę czekać..."), 0);
                progress.SetLines(QStringLiteral("Trwa przetwarzanie zapisów, proszę czekać..."), QString());
                Dormos::KP_FakturaDoParagonow(db, positions, option);
                return true;
            });
        }
        if (!alert.isEmpty()) {
            MsgBoxAlert(alert);
            return;
        }
        if (MsgBoxYesNo(QStringLiteral("Przetwarzanie zapisów zakończone sukcesem.\nCzy zaktualizować rejestr za bieżący "
                                       "okres?"))) {
            UtworzZapisyRejestru(false);
            MsgBox(QStringLiteral("Aktualizacja rejestru za bieżący okres zakończona."), QStringLiteral("Informacja"),
                   MB_OK | MB_ICONINFORMATION);
        }
    } catch (const Exception& error) {
        tried = true;
        MsgBox(QStringLiteral("Wystąpił wyjątek ") + error.Message, QStringLiteral("Uwaga"), MB_OK);
    }
}
