#pragma once
// The company's seat address valid at a date, as the one-line texts printouts, transfer orders
// and the context switch show. Reading it changes nothing of the current context.

#include <QDate>
#include <QString>

class TADOConnection;

namespace Dormos {

struct TAdresFirmy
{
    bool Found = false;
    QString Adres;       // the one-line full address
    QString Ulica;       // the street line
    QString Miejscowosc;
    QString KodPocztowy;
    QString EMail;       // the correspondence e-mail, else the seat's
};
// The seat address valid at the date.
TAdresFirmy AdresFirmy(TADOConnection& connection, int companyId, const QDate& date);

// The seat address of the company (0: the current one) at the date: the one-line text a printout
// shows; empty when the company has no seat address then.
QString WczytajAdresFirmy(TADOConnection& connection, int companyId, const QDate& date);

} // namespace Dormos
