#include "dormo/finance/DowodWewnetrznyKsiegowanie.h"

#include <QDate>
#include <QLineEdit>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Numeracja.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"

namespace Dormos {

TKsiegowanieDW RodzajKsiegowaniaDW(int documentId, int sourceType, bool depreciation)
{
    TKsiegowanieDW result;
    const int settled = (sourceType == 10 || sourceType == 11 || sourceType == 3 || depreciation) ? documentId : 0;
    int origin = 0;
    if (settled != 0) origin = (sourceType == 3 || depreciation) ? 6 : 4;
    if (sourceType == 2)
        origin = 8;
    else if (sourceType == 1 || sourceType == 5 || sourceType == 4)
        origin = 9;
    else if (sourceType == 12)
        origin = 10;
    else if (sourceType == 13)
        origin = 11;
    else if (sourceType == 14)
        origin = 14;
    if (origin == 10 || origin == 11 || origin == 14 || sourceType == 6) {
        result.SourceObjectType = 23;
        result.SourceObjectId = documentId;
        result.StatusBit = 0;
    } else {
        result.StatusBit = origin;
        result.SettlingId = settled;
    }
    return result;
}

void SprawdzPrawoKsiegowaniaDW()
{
    CheckObjectOperationText(TFZapisKPVat::Kind, QStringLiteral(".Dod"), -1);
}

bool ZaksiegujDowodWewnetrzny(TADOCommand* command, int documentId)
{
    if (!DataM) return false;
    if (!command) command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    auto row = connection.Query(
        QStringLiteral("select D.Data, D.Numer, D.Kwota, D.ID_Zdarzenia, D.ID_Zrodla, D.ID_Kontrahenta, "
                       "D.Typ_Kontrahenta, D.Kontrahent_Nip, D.Kontrahent_Nazwa, D.Kontrahent_Adres, "
                       "coalesce(E.Opis, ''), coalesce(E.Kolumna, 0) from KP_DOWOD_WEWNETRZNY D left join "
                       "KP_ZDARZENIE_GOSPODARCZE E on E.ID = D.ID_Zdarzenia where D.ID = :id"),
        {{QStringLiteral("id"), documentId}});
    if (!row || row->AtEnd()) return false;
    const QDate date = QDate::fromString(row->Value(0).toString().left(10), Qt::ISODate);
    const QString number = row->Value(1).toString();
    const double amount = row->Value(2).toDouble();
    const int event = row->Value(3).toInt();
    const int source = row->Value(4).toInt();
    const int party = row->Value(5).toInt();
    const QString kind = row->Value(6).toString().trimmed();
    const QString nip = row->Value(7).toString();
    const QString name = row->Value(8).toString();
    const QString address = row->Value(9).toString();
    const QString eventText = row->Value(10).toString();
    const int eventColumn = row->Value(11).toInt();
    row.reset();

    // The column the document form shows for the event, back in the ledger's base numbering.
    const int year = MiesiacAktualny.Rok;
    const int shown = eventColumn != 0 ? PobierzInYearCol(eventColumn, year) : 0;
    const int column = shown > 0 ? PobierzBaseCol(shown, year) : 0;
    const bool depreciation = ListaParametrow.GetParametr(QStringLiteral("AmortyzacjaST")).isValid();
    const TKsiegowanieDW how = RodzajKsiegowaniaDW(documentId, PobierzTypZrodlaDW(source), depreciation);

    TFZapisKPVat* form = CreatedEntryForm(qobject_cast<QWidget*>(DataM->parent()));
    form->PrefillEntry(event, eventText, QString(), how.SourceObjectId, how.SourceObjectType, how.StatusBit,
                       how.SettlingId, date, number, amount, true, column);
    if (party != 0 || !name.isEmpty())
        form->FrKontrahent->SetParty(party, kind.isEmpty() ? 'K' : kind.at(0).toLatin1(), nip, name, address, QString());
    bool posted = false;
    connection.RunInTransaction([&](TADOConnection& db) {
        const QString saved = DataM->InsertRecord(TFZapisKPVat::Kind, nullptr, command, true, true);
        if (saved.isEmpty()) return false;
        db.Exec(QStringLiteral("update KP_DOWOD_WEWNETRZNY set Zaksiegowany = 1 where ID = :id"),
                {{QStringLiteral("id"), documentId}});
        posted = true;
        return true;
    });
    if (posted) DataM->RefreshBrowsers(false, {23});
    return posted;
}

} // namespace Dormos
