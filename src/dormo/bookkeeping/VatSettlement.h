#pragma once
// How a company settles VAT at a date: the small-taxpayer (cash method) flag and the quarterly
// period, from the company's VAT history (HistoriaMP). Read by the context switch and by the
// entry forms, which ask it for the dates of a document.

#include <QDate>

class TADOConnection;

namespace Dormos {

struct TOkresVAT
{
    bool Found = false;    // a VAT history row is in force
    bool Kwartalny = false;
    bool MalyPodatnik = false;
};
// The VAT settlement in force at the date (the latest history row not after it).
TOkresVAT OkresVAT(TADOConnection& connection, int companyId, const QDate& date);

} // namespace Dormos
