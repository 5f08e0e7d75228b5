#include "dormo/ksef/WalidacjaKSeF.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/integrations/VelmoPontivo.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

// The invoice's data from the entry, its company, its contractor and the buffered document the
// entry was made from (its key). An entry made from several buffered documents takes the first.
const QString kEntrySql = QStringLiteral(
    "select coalesce(F.NIP, '') as NIPSprzedawcy, coalesce(K.NIPL, '') as NIPOdbiorcy, Z.DATA_ZAPISU as DataSprzedazy, "
    "coalesce(Z.WARTOSC_NETTO, 0) as KwotaNetto, coalesce(Z.WARTOSC_NETTO, 0) + coalesce(Z.WARTOSC_VAT, 0) as "
    "KwotaBrutto, coalesce(Z.KSeF_ID, '') as KSeFNumer, Z.KSeF_Data_Potwierdzenia as KSeFData, "
    "coalesce(Z.NR_DOKUMENTU, '') as NumerFaktury, '' as NumerRachunku, coalesce(F.ID_FIRMY, 0) as IDFirmy, "
    "coalesce(BD.KLUCZ, '') as Klucz "
    "from KP_ZAPIS Z left join FIRMA F on F.ID_FIRMY = Z.ID_FIRMY "
    "left join KONTRAHENT K on K.ID_KONTRAHENTA = Z.ID_KONTRAHENTA "
    "left join BUF_FK_DOKUMENT BFD on BFD.ID_DOKUMENTU_FK = Z.ID "
    "left join BUF_DOKUMENT BD on BD.ID_BUF_DOKUMENT = BFD.ID_BUF_DOKUMENT "
    "where Z.ID = :id order by coalesce(BD.KLUCZ, '') desc limit 1");

// The pair changes only when it differs, so an entry checked again with the same answer is not
// rewritten.
const QString kUpdateSql = QStringLiteral(
    "update KP_ZAPIS set KSeF_Status = :status, KSeF_Status_Blad = :key where ID = :id and "
    "(coalesce(KSeF_Status, -1) <> :status or coalesce(KSeF_Status_Blad, '') <> :key)");

TADOConnection& ksefConnection()
{
    return *DataM->EC->Connection();
}

void ksefLog(const QString& text, int type = EVENTLOG_INFORMATION_TYPE)
{
    THandleException::SaveToEventLog(QStringLiteral("KSeF:") + text, type);
}

QDateTime ksefMomentOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString text = value.toString().trimmed();
    text.replace(u' ', u'T');
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return moment;
}

QDate ksefDateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

void WalidujFaktureKSeF(TVelmoPontivo& bridge, int entryId)
{
    const QString id = QString::number(entryId);
    ksefLog(QStringLiteral("Start walidacji faktury dla zapisu ID:") + id);
    try {
        const dormo::db::Recordset row = ksefConnection().Query(kEntrySql, {{QStringLiteral("id"), entryId}});
        if (!row || row->AtEnd())
            throw Exception(QStringLiteral("Nie odnaleziono zapisu do wskazanego ID:") + id);
        TDaneWalidacjiFaktury dane;
        dane.NIPSprzedawcy = row->Value(0).toString();
        dane.NIPOdbiorcy = row->Value(1).toString();
        dane.DataSprzedazy = ksefDateOf(row->Value(2));
        dane.KwotaNetto = row->Value(3).toDouble();
        dane.KwotaBrutto = row->Value(4).toDouble();
        dane.KSeFNumer = row->Value(5).toString();
        dane.KSeFData = ksefMomentOf(row->Value(6));
        dane.NumerFaktury = row->Value(7).toString();
        dane.NumerRachunku = row->Value(8).toString();
        dane.IDFirmy = row->Value(9).toInt();
        dane.Klucz = row->Value(10).toString();
        if (dane.KSeFNumer.isEmpty()) {
            ksefLog(QStringLiteral("Identyfikator KSeF dla zapisu ID:") + id + QStringLiteral(" jest pusty"));
        } else {
            int status = 1;
            int keyStatus = 1;
            if (!dane.Klucz.isEmpty()) {
                const bool confirmed = bridge.WalidujIdentyfikatorFaktury(dane).isEmpty();
                status = confirmed ? 2 : 1;
                keyStatus = confirmed ? 0 : 2;
            }
            ksefConnection().Exec(kUpdateSql, {{QStringLiteral("status"), status},
                                           {QStringLiteral("key"), QString::number(keyStatus)},
                                           {QStringLiteral("id"), entryId}});
        }
    } catch (const Exception& e) {
        ksefLog(QStringLiteral("Błąd walidacji faktury dla zapisu ID:") + id + QStringLiteral(".\n") + e.Message,
                EVENTLOG_ERROR_TYPE);
        ksefLog(QStringLiteral("Stop walidacji faktury dla zapisu ID:") + id);
        throw;
    }
    ksefLog(QStringLiteral("Stop walidacji faktury dla zapisu ID:") + id);
}

void WalidujFakturyKSeF(quintptr parent)
{
    ksefLog(QStringLiteral("Start walidacji faktur"));
    try {
        TWaitCursor wait;
        QList<int> ids;
        const dormo::db::Recordset rows = ksefConnection().Query(
            QStringLiteral("select ID from KP_ZAPIS where ID_FIRMY = :company and coalesce(KSeF_ID, '') <> '' and "
                           "KSeF_Status = 0 order by ID"),
            {{QStringLiteral("company"), TAktualnaFirma::ID}});
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        if (ids.isEmpty()) {
            ksefLog(QStringLiteral("Lista faktur do walidacji jest pusta"));
        } else {
            TVelmoPontivo bridge(parent);
            bool cancelled = false;
            const auto progress = UiService::Current().Progress(
                QStringLiteral("Walidacja faktur KSeF"),
                QStringLiteral("Sprawdzanie numerów KSeF %1 faktur w usłudze Pontivo").arg(ids.size()),
                [&cancelled] { cancelled = true; });
            for (const int id : ids) {
                // No transaction is open here: each entry's answer is kept as soon as it comes.
                QCoreApplication::processEvents();
                if (cancelled) {
                    ksefLog(QStringLiteral("Przerwano walidację faktur"));
                    break;
                }
                WalidujFaktureKSeF(bridge, id);
            }
        }
    } catch (const Exception& e) {
        ksefLog(QStringLiteral("Błąd walidacji faktur: ") + e.Message, EVENTLOG_ERROR_TYPE);
        ksefLog(QStringLiteral("Stop walidacji faktur"));
        throw;
    }
    ksefLog(QStringLiteral("Stop walidacji faktur"));
}
