#pragma once
// The company's booked depreciation write-offs summed by month: the yearly write-offs statement
// and the depreciation chart read them by name.

#include <QDate>
#include <QList>

class TADOConnection;

namespace dormo::database {

// Write-offs that count as booked depreciation: instalments, those taken over and the one-off
// (preferential) ones.
inline constexpr const char* BookedWriteOffKinds = "3, 12, 13";

struct TSumaMiesiaca
{
    QDate Miesiac; // the first day of the month
    double Kwota = 0.0;
};

// The months from od to do (both inclusive) in which the company's assets have booked write-offs,
// in date order, each with the write-offs of the month as a positive amount.
QList<TSumaMiesiaca> KP_STSumaUmorzenFirmy(TADOConnection& connection, const QDate& od, const QDate& to, int company);

// For every month of the year whose bit is set in months (bit 0 January), its number and the
// company's booked write-offs of that month (0 when none), in month order.
QList<TSumaMiesiaca> KP_STW_Amortyzacja(TADOConnection& connection, int company, int year, int months);

// KP_STSumaUmorzenFirmy @OD, @DO, @ID_FIRMY: rows ROK (the month's first day), Kwota.
// KP_STW_Amortyzacja @ID_FIRMY, @ROK, @MIESIACE: rows MIESIAC, KWOTA.
void RegisterAssetSumProcedures();

} // namespace dormo::database
