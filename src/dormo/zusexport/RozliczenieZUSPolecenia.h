#pragma once
// The main window's commands of the monthly ZUS settlement: the company's settlement with its
// internal document of the contributions, a partner's own settlement, the list of the insured of
// the month and the Mały ZUS Plus data of a partner or of the company's partners.

#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;

// How a partner's ZUS is settled: 0 not in the program, 1 on his own, 2 together with the
// company named.
struct TSposobRozliczeniaZUS
{
    int Sposob = 0;
    QString NazwaFirmy;
};
TSposobRozliczeniaZUS KP_SposobRozliczZUS_Udzialowca(TADOConnection& connection, int idUdzialowca);

// The partners of a company on a day (not struck off before it).
struct TUdzialowiecFirmy
{
    int Id = 0;
    int SposobRozliczania = 0;
    int RozliczajZUS = 0;
};
QList<TUdzialowiecFirmy> KP_DN_ListaUdzialowcow(TADOConnection& connection, int idFirmy, const QDate& dzien);

void RegisterZusSettlement();
