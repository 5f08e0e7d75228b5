#pragma once
// The small questions the creation and opening of a declaration ask of the database: whether the
// company settles VAT or VAT-UE quarterly, whether the partner pays income-tax advances quarterly,
// which VAT-UE a new VAT-UEK corrects, which declarations of the type and period are stored
// already, whether the user may print it, and the extra message of a template. Each reads the
// current context (company, partner, accounting month) and asks anew; a failed read is logged
// and answers as if no row came back.

#include <QHash>
#include <QList>
#include <QString>

#include "platform/vcl/DateTime.h"

// The periodicity rules as the database's functions gave them, for any company or partner.
// Non-zero: the company settles VAT by quarters at the date (its VAT history in force).
int KP_D_CzyVATKwartalny(int companyId, TDateTime date);
// Non-zero: the company files VAT-UE monthly at the date; a company that never chose a rhythm
// files monthly.
int KP_D_CzyVATUEMiesieczny(int companyId, TDateTime date);
// Non-zero: the partner pays income-tax advances by quarters in the year.
int KP_U_PIT_KWARTALNY(int partnerId, int year);
// Non-zero: the company lowered its VAT due for unpaid sales invoices (art. 89a of the VAT act)
// in an entry of the period, so its VAT return carries the VAT-ZD notice.
int KP_DN_CzyVATZD(int companyId, TDateTime start, TDateTime end);

// The stored declarations of a new declaration's type, owner and period offered in the chooser:
// the chosen id, -1 to create a new one (also when none is stored), 0 cancelled.
int WybierzIstniejacaDeklaracje(int typ, int idWlasciciela, int idPracownika, TDateTime start, TDateTime end);
// Whether a company's UPL-1 or OPL-1 is made for PIT or VAT: 1 PIT, 6 VAT, 2 cancelled.
int WyborPITCzyVAT();
int CzyVATZD(int idFirmy, TDateTime start, TDateTime end);
// Of the current company at the date.
int CzyVATKwartalny(TDateTime date);
// The declaration a VAT-UEK corrects: for a new one (id 0) with an empty start, the period comes
// from the accounting month. 0 or -1: refused after an alert; -2: the VAT-UE of an old template.
int ZnajdzKorygowanaVATUE(int idDeklaracji, TDateTime start);
// Of the current partner in the year of the date; 0 outside a partner context and before 2007.
int CzyPITKwartalny(TDateTime date);
// The company whose VAT declarations take the current company's VAT data; empty when none.
QString NazwaFirmyMaster();
// Whether declarations of the type made from the old templates exist for 2007 or later (types 1,
// 9 and 4); any other type answers true.
bool CzySaNieaktualneDeklaracjePIT(int typ);
// Raises EQuenta when the user may not print declarations of the type.
void SprawdzUprDrukuj(int typ);
// "Kowalski Jan.PIT-36.20250101-20251231"; empty for a declaration that does not exist.
QString OpisDeklaracji(int idDeklaracji);
// The descriptions of many declarations read at once, by id; a declaration that does not exist
// has none.
QHash<int, QString> OpisyDeklaracji(const QList<int>& idDeklaracji);
bool CzyWzorzecMaEFormularz(int idWzorca);
bool CzyDeklaracjaMaEFormularz(int idDeklaracji);
// Shows the template's extra message, if it has one, and asks whether to go on.
bool PokazKomunikatDodatkowy(int idWzorca);
