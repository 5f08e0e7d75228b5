#pragma once
// The reduction of VAT paid early from the split-payment VAT account (art. 108d of the VAT act):
// the tax times the central bank's reference rate in force on the day of the payment times the
// days from the debit of the VAT account to the due date, over 365, in whole złoty.

#include <vector>

#include <QDate>

class TADOConnection;

namespace dormo::database {

// The reference rate in hundredths of a percent (5.75 % is 575) in force on the day; -1 when
// the table has no rate that early.
int StopaReferencyjnaNBP(TADOConnection& connection, const QDate& day);

// The due date of the VAT of a period ending on the day: the 25th of the next month.
QDate TerminPlatnosciVAT(const QDate& koniecOkresu);

// The reduction in whole złoty (half a złoty and more up) for a tax in grosze, a rate in
// hundredths of a percent and the days of the early payment; 0 for no day or no rate.
qint64 ObnizenieVAT(qint64 vatGrosze, int stopaSetne, int dni);

struct TWplataVATPP
{
    QDate DataNadania; // the day the VAT account is debited
    QDate DataUznania; // the day the tax office's account is credited
    qint64 Obnizenie = 0; // whole złoty
    qint64 KwotaWplaty = 0; // grosze
};

// The payment days offered: every day from the day after the period (or a later first day)
// to the day before the due date whose reduction is above zero.
std::vector<TWplataVATPP> WplatyVATPP(const QDate& koniecOkresu, int stopaSetne, qint64 vatGrosze,
                                      const QDate& pierwszyDzien = {});

// KP_PP_Ulga @pDataKonceOkresuVAT, @pStopa, @pVAT [, @pDataOd]: the rows "Data nadania", "Data",
// "Obniżenie", "Kwota wpłaty".
void RegisterSplitPaymentReliefProcedures();

} // namespace dormo::database
