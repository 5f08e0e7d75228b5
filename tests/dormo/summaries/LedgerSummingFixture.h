#pragma once
// The ledger's list of a signed-in company with what the summings read: the company's record
// kind by year and its entries in a column.

#include <QDate>
#include <QVariantMap>

#include "support/EntryBuilder.h"
#include "../ledger/LedgerBrowserFixture.h"

class LedgerSummingFixture : public LedgerBrowserFixture
{
protected:
    // The company's record kind from the year on, and the numbering of its book, as its form
    // keeps them.
    void Activity(int year, int kind, bool cashBasis = false)
    {
        const QVariantMap yearOf{{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), year}};
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f and ROK = :r"), yearOf);
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY) "
                                 "values (:f, :r, 1, 1)"),
                  yearOf);
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f and Rok = :r"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), year}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, PITKasowy) "
                                 "values (:f, :r, :k, :p)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID},
                   {QStringLiteral("r"), year},
                   {QStringLiteral("k"), kind},
                   {QStringLiteral("p"), cashBasis ? 1 : 0}});
        // The cash basis counts for a year whose criteria are met, besides the year's option.
        Db().Exec(QStringLiteral("delete from KP_PIT_KASOWY_KRYTERIA where ID_FIRMY = :f and Rok = :r"), yearOf);
        if (cashBasis)
            Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, :r, 1)"),
                      yearOf);
    }

    // A main entry with its amount in one column (a ledger column, a flat rate's position, or the
    // rental register's 1 revenue and 2 expense).
    void Entry(int id, const QDate& date, int column, double amount, bool buffer = false)
    {
        (buffer ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, date) : EntryBuilder::Main(id, TAktualnaFirma::ID, date))
            .Set(QStringLiteral("KOLUMNA"), column)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
            .Write(Db());
    }
};
