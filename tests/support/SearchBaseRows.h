#pragma once
// The search base's rows of one document as one text (see QueryRows.h): owner type, owner,
// number, date as "yyyymmdd", value with two decimals, saver, one line per row; and whether its
// metric holds a word, as the search matches it.

#include "platform/db/ADOConnection.h"
#include "support/QueryRows.h"

inline QString DescribedAs(TADOConnection& db, int type, int id)
{
    return Rows(
        db,
        QStringLiteral("select TypWlasciciela, NazwaWlasciciela, Numer, DataOd_Txt, KP_KwotaTekst(KwotaZ), "
                       "Uzytkownik from KP_HISTORIA_2 where IDTypu = :t and IDOryginalu = :id"),
        {{QStringLiteral("t"), type}, {QStringLiteral("id"), id}});
}

inline bool MetricHolds(TADOConnection& db, int type, int id, const QString& normalizedWord)
{
    return db.Scalar(QStringLiteral(
                         "select count(*) from KP_HISTORIA_2 where IDTypu = :t and IDOryginalu = :id and "
                         "MetrykaNorm like :w"),
                     {{QStringLiteral("t"), type},
                      {QStringLiteral("id"), id},
                      {QStringLiteral("w"), u'%' + normalizedWord + u'%'}})
               .toInt() == 1;
}
