#pragma once
// What the cash-basis positions are made of: an invoice entry, marked "PIT kasowy" or not, and a
// payment of it by a financial document of the day.

#include <QDate>
#include <QString>

#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"

namespace cashbasis {

// An invoice of the amount in one column (or two, base numbering), marked or not.
inline void Invoice(TADOConnection& db, int company, int id, const QString& number, const QDate& issued, double amount,
                    bool marked, int column = 7, int second = 0, double secondAmount = 0)
{
    EntryBuilder entry = EntryBuilder::Main(id, company, issued);
    entry.Set(QStringLiteral("NR_DOKUMENTU"), number)
        .Set(QStringLiteral("KOLUMNA"), column)
        .Set(QStringLiteral("wartosc1"), amount)
        .Set(QStringLiteral("KWOTA_ZAPISU"), amount + secondAmount)
        .Set(QStringLiteral("Wartosc"), amount + secondAmount)
        .Set(QStringLiteral("WARTOSC_WAL"), amount + secondAmount)
        .Set(QStringLiteral("PITKasowy"), marked ? 1 : 0)
        .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Odbiorca"));
    if (second != 0)
        entry.Set(QStringLiteral("kolumna2"), second).Set(QStringLiteral("wartosc2"), secondAmount);
    entry.Write(db);
}

// A payment of the entry by a new document of the day.
inline void Payment(TADOConnection& db, int company, int document, int entry, const QDate& day, double amount)
{
    db.Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                           "SYM_WALUTY, Numer, ID_TYPU, Ukryty, Pozostalo, PozostaloPr) values (:id, :f, :d, :k, "
                           "'PLN', :n, 101, 0, :k, 100)"),
            {{QStringLiteral("id"), document},
             {QStringLiteral("f"), company},
             {QStringLiteral("d"), day.toString(Qt::ISODate)},
             {QStringLiteral("k"), amount},
             {QStringLiteral("n"), QStringLiteral("KP/%1").arg(document)}});
    dormo::database::AddSettlement(db, {entry, document, amount, {}, false});
}

} // namespace cashbasis
