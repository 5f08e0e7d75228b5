#pragma once
// A partner's reliefs in the register of advance-form components, filled before an income-tax
// advance is computed: the exempt revenue of the PIT-0 groups (working pensioners, persons
// returning from abroad, parents of four children) and, up to May 2022, the middle-class relief;
// and whether any company of a partner is active in a month. Whether a relief applies is decided
// for the partner and the year given. Every value is bound; a failing read or write raises, so
// a register is never taken for empty and never half rewritten.

#include <QString>

#include "dormo/core/Globals.h"
#include "platform/vcl/DateTime.h"

namespace Dormos {

// The register of advance-form components and the middle-class relief's register.
inline constexpr int kEwidencjaSkladnikowZaliczki = 2001010032;
inline constexpr int kEwidencjaUlgiKlasySredniej = 2022010100;
// The limit of exempt revenue an exemption item carries: 85 528 zł a year for the reliefs of art. 21
// ust. 1 pkt 148 and 152-154 of the income-tax act together (from 2022, Dz.U. 2021 poz. 2105).
inline constexpr double kLimitPrzychoduZwolnionego = 85528.0;

// Before an advance of the date: writes the year's exemption item when the partner is entitled
// and has none; asks whether existing items are used ('TAK' keeps them) or computed again ('NIE'
// deletes them and writes the item anew); when the partner is not entitled, offers to delete
// the items there are.
void SprawdzUlgiPrzychoduZwolnionego(int idUdzialowca, TDateTime data);
// The same for the middle-class relief of the date's month: computed only for an advance dated
// before 1 June 2022; a positive sum of items that should not be there is offered for deletion.
void SprawdzUlgeKlasySredniej(int idUdzialowca, TDateTime data);
// Writes one exemption item for the date: the first relief set in the partner's parameters in
// force in the date's year (abroad, pensioner, four children); nothing when none is set.
void DopiszUlgePrzychoduZwolnionego(int idUdzialowca, TDateTime data);
// The middle-class relief of the date's month as the database computes it (KP_PD_UKS, which
// also writes it into the register); 0 without an answer.
double ObliczUlgeKlasySredniej(int idUdzialowca, TDateTime data);
// Whether the partner is entitled in the year (the parameters in force in it; none before 2022).
bool CzyMaUlgePrzychoduZwolnionego(int rok, int idUdzialowca);
// ... to the middle-class relief: not before 2022, not with the linear tax or the flat rate.
bool CzyMaUlgeKlasySredniej(int rok, int idUdzialowca);
// Whether the partner has another exemption item (not idPozycji) counted in the year.
bool CzyJestUlgaPrzychoduZwolnionego(int rok, int idUdzialowca, int idPozycji);
// Whether a company of the partner kept as a ledger or a flat-rate register is active in the
// month: a company counts unless one suspension covers the whole month (an open one runs to
// 9999-12-31).
bool CzyDzialalnoscAktywnaWMiesiacu(const QString& idUdzialowca, TMiesiacAktualny miesiac);

// The amount as the questions show it: "85 528,00 zł".
QString KwotaUlgiTekst(double kwota);

// Lets the main window's partner commands ask whether the current partner is active in the
// current month, and then whether the partner pays the linear tax and quarterly advances.
void RegisterPartnerReliefServices();

} // namespace Dormos
