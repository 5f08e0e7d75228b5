#pragma once
// Income tax through the database's functions: the tax of a yearly income by the scale of the
// tax year and the two tax advances of the current partner at a date, and the answers the forms
// engine asks for by name while it fills a declaration. Failures are raised: a tax must never
// read as 0 because its statement failed.

#include <optional>

#include <QString>

#include "platform/vcl/DateTime.h"

namespace Dormos {

// The tax of the yearly income (whole złoty) by the scale of the tax year: up to 2016
// KP_D_ObliczPodatek, 2017 KP_DN_PD2017, 2018 KP_DN_PD2018, from 2019 KP_DN_PD2019 with the
// year, so that 2019, 2020-2021 and the years from 2022 each take their own scale.
double ObliczPodatek(int podstawa, int rok);
// The advance of the current partner on the income since the start of the year at the date
// (KP_DN_ZPD2017).
double ObliczPodatekZPD2017(int podstawa, TDateTime data);
// The advance of the current partner on the income of the period at the date
// (KP_DN_ObliczZaliczke).
double ObliczZaliczke(int podstawa, TDateTime data);

// The forms engine's by-name calculations of the tax: "ObliczPodatek" (income, year: 2011 when
// the text is no number), "ObliczZaliczke" and "ObliczZaliczkeWOkresie" (amount, date text).
// An income that is no number counts 0. The result times 100 as text (general format, up to 15
// significant digits, the decimal comma, no thousands separator); nothing for another name.
std::optional<QString> ObliczeniePodatkuFormularza(const QString& nazwa, const QString& argument1,
                                                   const QString& argument2);

// The same as the engine calls it (names and texts of 8-bit characters, the result into a
// buffer of 4096 bytes, cleared first). A failure is logged and shown, and the result is left
// empty.
void ProceduraPodatkowaFormularza(const char* nazwa, const char* argument1, const char* argument2, char* wynik);

} // namespace Dormos
