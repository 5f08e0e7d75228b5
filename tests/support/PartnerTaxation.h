#pragma once
// A company's partners taxed as its kind of records takes: the general rules for a ledger, the lump
// sum for flat-rate and rental records. Tests that change a company's kind of records by hand give
// its partners the matching taxation, so that entering the company warns of nothing.

#include <QString>

#include "platform/db/ADOConnection.h"

inline void TaxPartnersAsRecordsTake(TADOConnection& db, int company, int recordKind)
{
    db.Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = :sposob where IDUdzialowca "
                           "in (select U.ID_UDZIALOWCA from KP_UDZIALY U join KP_REMANENT R on R.ID = U.ID_REMANENTU "
                           "where R.ID_FIRMY = :firma)"),
            {{QStringLiteral("sposob"), recordKind == 1 ? 1 : 2}, {QStringLiteral("firma"), company}});
}
