#pragma once
// Whether the shares of a stock-taking add up to more than the whole. Shares given as fractions
// add up as fractions (three times 1/3 is exactly the whole); shares given in percent count at
// the share precision of the options, so no rounding of the binary value lets a total above 100
// through or holds one of exactly 100 back.

#include <QList>

struct TShare
{
    // A fraction share when the denominator is above 0, else a share in percent.
    qint64 Licznik = 0;
    qint64 Mianownik = 0;
    double Procent = 0.0;
};

// A stored share: its fraction when the row is a fraction share whose percent agrees with it,
// else its percent (rows written before fractions were kept carry 1/1 beside any percent).
TShare StoredShare(qint64 licznik, qint64 mianownik, double procent);

// precision: the decimals of a percent share (the option DokladnoscUdzialow).
bool SharesExceedWhole(const QList<TShare>& shares, int precision);
// The total in percent: whole fractions count exactly (three thirds are 100), so the rest the
// share form proposes is exact too.
double SharesTotalPercent(const QList<TShare>& shares, int precision);
