#pragma once
// The positions of the OSS and IOSS registers for a period (KP_VAT_UE_REJESTR_POZYCJE), rebuilt
// from the distance sales of KP_ZAPIS: KP_AktualizujRejestry_UE for every register of a company
// of one kind (1 IOSS, 2 OSS), KP_VAT_RejestrRaport_UE for one register. One position per entry
// of that kind whose VAT date falls in the period, buffer entries included (with the negative
// company id they carry). Amounts in another currency than the euro are converted at the ECB
// rate of the period's last day, or of the next day the ECB published when it published none,
// rounded to the cent half away from zero. A rebuild runs in one transaction under the row of
// KP_VAT_UE_REJESTR_GENEROWANIE of its company and kind, and deletes only what it rebuilds.

#include <QDate>
#include <QMap>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The day whose ECB rates convert a period ending on periodEnd: that day when the ECB publishes
// on it, else the next day it publishes (invalid when none within ten days).
QDate DzienKursuEBC(TADOConnection& connection, const QDate& periodEnd);

// One euro rate of the ECB: Kurs units of the currency buy Przelicznik euro.
struct KursEUR
{
    double Kurs = 0;
    int Przelicznik = 1;
    QString Data; // the table's day, yyyy-MM-dd
};

// The ECB's euro rates of the day by currency (PLN from the table against złoty, the others from
// the table of other relations; the latest table of the day when there are more); EUR itself is
// not among them.
QMap<QString, KursEUR> KursyEUR(TADOConnection& connection, const QDate& day);

// Rebuilds the positions of kind (1 IOSS, 2 OSS) of the company's registers, or of one register
// when registerId is not 0, for the period. Raises when a currency of the period has no ECB rate
// on the conversion day; nothing is changed then. Returns the number of positions written.
int OdbudujPozycjeRejestruUE(TADOConnection& connection, int company, int registerId, int kind, const QDate& from,
                             const QDate& to);

void RegisterEuVatRegisterPositionProcedures();

} // namespace dormo::database
