#include "dormo/vatregisters/KorektaFakturDoParagonow.h"

#include <QDate>
#include <QMap>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/Identifiers.h"
#include "database/procedures/LedgerNumbering.h"
#include "dormo/ledger/EntryRow.h"
#include "dormo/vatregisters/RejestrVATDruk.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// One invoice and its amounts per rate (net, VAT), in grosze.
struct TFaktura
{
    int Id = 0;
    int Firma = 0;
    int Rejestr = 0;
    QDate DataVat;
    QString Numer;
    QString Kontrahent;
    QList<qint64> Netto;
    QList<qint64> Vat;
};

QList<TFaktura> faktury(TADOConnection& connection, const QList<int>& positions)
{
    const QList<TStawkaRejestru>& rates = StawkiRejestruVAT();
    QVariantMap params;
    const QString in = dormo::database::BoundIntList(QStringLiteral("p"), positions, params);
    // An invoice counts through its own row, or through its VAT rows when it has them, as the
    // register's positions count it.
    QString sums;
    for (const TStawkaRejestru& r : rates) {
        sums += QStringLiteral(", coalesce(sum(r.%1), 0)").arg(QString::fromLatin1(r.Netto));
        sums += r.Vat ? QStringLiteral(", coalesce(sum(r.%1), 0)").arg(QString::fromLatin1(r.Vat)) : QStringLiteral(", 0");
    }
    auto rows = connection.Query(
        QStringLiteral("select z.ID, z.ID_FIRMY, z.ID_REJESTRU_VAT, coalesce(z.DATA_NALICZENIA_VAT, z.DATA_WYSTAWIENIA_FAKTURY), "
                       "z.NR_DOKUMENTU, z.KONTRAHENT_NAZWA") +
            sums +
            QStringLiteral(" from KP_ZAPIS z join KP_ZAPIS r on r.ID_REJESTRU_VAT = z.ID_REJESTRU_VAT and "
                           "((r.ID = z.ID and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = z.ID "
                           "and c.IDDokumentuNadrzednego <> 0)) or (r.IDDokumentuNadrzednego = z.ID and "
                           "r.IDDokumentuNadrzednego <> 0)) "
                           "where z.ID in (select RP.IDZapisu from KP_VAT_REJESTR_POZYCJE RP where RP.ID") +
            in +
            QStringLiteral(") group by z.ID, z.ID_FIRMY, z.ID_REJESTRU_VAT, z.DATA_NALICZENIA_VAT, "
                           "z.DATA_WYSTAWIENIA_FAKTURY, z.NR_DOKUMENTU, z.KONTRAHENT_NAZWA order by z.ID"),
        params);
    QList<TFaktura> found;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TFaktura f;
        f.Id = rows->Value(0).toInt();
        f.Firma = rows->Value(1).toInt();
        f.Rejestr = rows->Value(2).toInt();
        f.DataVat = DataWartosci(rows->Value(3));
        f.Numer = rows->Value(4).toString();
        f.Kontrahent = rows->Value(5).toString();
        for (int i = 0; i < rates.size(); ++i) {
            f.Netto << GroszeWartosci(rows->Value(6 + 2 * i));
            f.Vat << GroszeWartosci(rows->Value(7 + 2 * i));
        }
        found << f;
    }
    return found;
}

// Writes one correcting entry for the invoices (one register, one company) and links them to it.
int korekta(TADOConnection& connection, const QList<TFaktura>& invoices)
{
    const QList<TStawkaRejestru>& rates = StawkiRejestruVAT();
    const TFaktura& first = invoices.first();
    QDate day = first.DataVat;
    QList<qint64> net(rates.size(), 0);
    QList<qint64> vat(rates.size(), 0);
    for (const TFaktura& f : invoices) {
        if (f.DataVat > day)
            day = f.DataVat;
        for (int i = 0; i < rates.size(); ++i) {
            net[i] += f.Netto[i];
            vat[i] += f.Vat[i];
        }
    }
    if (!day.isValid())
        throw Exception(QStringLiteral("Faktura %1 nie ma daty obowiązku VAT.").arg(first.Numer));
    const int id = int(dormo::database::TakeIdentifier(connection, 8, {{QStringLiteral("KP_ZAPIS"), QStringLiteral("ID")}}) + 1);
    const dormo::database::EntryNumbers numbers =
        dormo::database::NextEntryNumbers(connection, first.Firma, first.Rejestr, 0, day, day, day, QDate());
    const bool one = invoices.size() == 1;
    const QString document = (one ? QStringLiteral("Korekta do ") + first.Numer
                                  : QStringLiteral("Korekta do faktur do paragonów"))
                                 .left(60);
    TWierszZapisu row;
    row.Ustaw(QStringLiteral("ID"), id)
        .Ustaw(QStringLiteral("ID_FIRMY"), first.Firma)
        .Ustaw(QStringLiteral("NR_DOKUMENTU"), document)
        .Ustaw(QStringLiteral("OPIS_ZDARZENIA"), QStringLiteral("Korekta do faktur do paragonów"))
        .Ustaw(QStringLiteral("DATA_ZAPISU"), day)
        .Ustaw(QStringLiteral("Data_Uzyskania_Przychodu"), day)
        .Ustaw(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), day)
        .Ustaw(QStringLiteral("DATA_NALICZENIA_VAT"), day)
        .Ustaw(QStringLiteral("ID_REJESTRU_VAT"), first.Rejestr)
        .Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU"), numbers.registerNumber)
        .Ustaw(QStringLiteral("KIERUNEK"), 1)
        .Ustaw(QStringLiteral("KOLUMNA"), 0)
        .Ustaw(QStringLiteral("KWOTA_ZAPISU"), 0.0)
        .Ustaw(QStringLiteral("KWOTA_ZAPISU_WAL"), 0.0)
        .Ustaw(QStringLiteral("SYM_WALUTY"), QStringLiteral("PLN"))
        .Ustaw(QStringLiteral("typ_vat"), 1)
        .Ustaw(QStringLiteral("Bez_VAT"), false)
        .Ustaw(QStringLiteral("STATUS"), 0);
    if (one)
        row.Ustaw(QStringLiteral("KONTRAHENT_NAZWA"), first.Kontrahent);
    qint64 totalNet = 0;
    qint64 totalVat = 0;
    for (int i = 0; i < rates.size(); ++i) {
        if (net[i] == 0 && vat[i] == 0)
            continue;
        totalNet += net[i];
        totalVat += vat[i];
        row.Ustaw(QString::fromLatin1(rates[i].Netto), -net[i] / 100.0);
        row.Ustaw(QString::fromLatin1(rates[i].Netto) + QStringLiteral("_WAL"), -net[i] / 100.0);
        if (rates[i].Vat) {
            row.Ustaw(QString::fromLatin1(rates[i].Vat), -vat[i] / 100.0);
            row.Ustaw(QString::fromLatin1(rates[i].Vat) + QStringLiteral("_WAL"), -vat[i] / 100.0);
        }
    }
    row.Ustaw(QStringLiteral("Wartosc_Netto"), -totalNet / 100.0)
        .Ustaw(QStringLiteral("Wartosc_Vat"), -totalVat / 100.0)
        .Ustaw(QStringLiteral("WARTOSC_NETTO_WAL"), -totalNet / 100.0)
        .Ustaw(QStringLiteral("WARTOSC_VAT_WAL"), -totalVat / 100.0);
    row.Wstaw(connection);
    QList<int> ids;
    for (const TFaktura& f : invoices)
        ids << f.Id;
    QVariantMap params{{QStringLiteral("korekta"), id}};
    connection.Exec(QStringLiteral("update KP_ZAPIS set ID_FV_DO_PAR = :korekta where ID") +
                        dormo::database::BoundIntList(QStringLiteral("f"), ids, params),
                    params);
    return id;
}

} // namespace

QList<int> KP_FakturaDoParagonow(TADOConnection& connection, const QList<int>& positions, int option)
{
    if (positions.isEmpty())
        return {};
    const QList<TFaktura> invoices = faktury(connection, positions);
    QList<int> created;
    if (option == 1) {
        for (const TFaktura& f : invoices)
            created << korekta(connection, {f});
        return created;
    }
    // One collective entry per register (and company) of the invoices.
    QMap<QPair<int, int>, QList<TFaktura>> groups;
    for (const TFaktura& f : invoices)
        groups[{f.Firma, f.Rejestr}] << f;
    for (const QList<TFaktura>& group : groups)
        created << korekta(connection, group);
    return created;
}

} // namespace Dormos
