#pragma once
// Records of a partner's taxes written as the program stores them: an item of a deduction
// register and a revenue entry of the flat-rate register.

#include <QDate>
#include <QString>

#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"

inline void AddRegisterItem(TADOConnection& db, int id, int registerId, int partner, const QDate& day, double amount)
{
    db.Exec(QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID, ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, "
                           "KWOTA) values (:id, :e, :p, :d, :d, :k)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("e"), registerId},
             {QStringLiteral("p"), partner},
             {QStringLiteral("d"), day.toString(Qt::ISODate)},
             {QStringLiteral("k"), amount}});
}

// Revenue of the company on the day at the rate's position.
inline void AddFlatRevenue(TADOConnection& db, int id, int company, const QDate& day, int position, double amount)
{
    EntryBuilder::Main(id, company, day)
        .Set(QStringLiteral("Data_Uzyskania_Przychodu"), day)
        .Set(QStringLiteral("KOLUMNA"), position)
        .Set(QStringLiteral("wartosc1"), amount)
        .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
        .Write(db);
}
