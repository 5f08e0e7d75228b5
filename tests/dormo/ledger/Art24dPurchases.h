#pragma once
// What the art. 24d tests write outside the forms: the company's years 2012 to 2016 as a ledger
// numbered monthly, a purchase with its cost in column 10 and its gross amount to settle, and a
// bank statement paying an entry.

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"

inline void Art24dYears(TADOConnection& db, int company)
{
    for (int year = 2012; year <= 2016; ++year) {
        const QVariantMap values{{QStringLiteral("f"), company}, {QStringLiteral("r"), year}};
        db.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) select :f, :r, "
                               "coalesce((select KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f "
                               "order by Rok desc limit 1), 1) where not exists (select 1 from "
                               "KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f and Rok = :r)"),
                values);
        db.Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, "
                               "NUMER_STARTOWY, IDRejestruVAT) select :f, :r, 1, 1, 0 where not exists (select 1 "
                               "from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f and ROK = :r)"),
                values);
    }
}

inline EntryBuilder Art24dPurchase(int id, int company, const QString& number, const QDate& booked, const QDate& term,
                                   double gross, double cost)
{
    return EntryBuilder::Main(id, company, booked)
        .Set(QStringLiteral("NR_DOKUMENTU"), number)
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("KOLUMNA"), 10)
        .Set(QStringLiteral("wartosc1"), cost)
        .Set(QStringLiteral("KWOTA_ZAPISU"), cost)
        .Set(QStringLiteral("KWOTA_ZAPISU_WAL"), cost)
        .Set(QStringLiteral("Wartosc"), gross)
        .Set(QStringLiteral("WARTOSC_WAL"), gross)
        .Set(QStringLiteral("Data_Platnosci"), term);
}

inline void Art24dPay(TADOConnection& db, int company, int entry, int document, const QDate& day, double amount)
{
    db.Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, Numer, "
                           "ID_TYPU, Ukryty) values (:id, :f, :d, :k, :n, 2, 0)"),
            {{QStringLiteral("id"), document},
             {QStringLiteral("f"), company},
             {QStringLiteral("d"), day.toString(Qt::ISODate)},
             {QStringLiteral("k"), amount},
             {QStringLiteral("n"), QStringLiteral("WB %1").arg(document)}});
    dormo::database::AddSettlement(db, {entry, document, amount, std::nullopt});
}
