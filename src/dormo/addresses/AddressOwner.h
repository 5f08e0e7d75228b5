#pragma once
// What a form with an address list hands the address form just before it adds or edits an
// address through the data module: the owner kind, the owner's id, its caption for the form's
// header and, on the employee card, the letter of the active address tab. An opener may instead
// add named parameters of the same names for the form; those take precedence.

#include <QString>

// 14 partner, 15 company, 50 employee, 86 accounting office, 87 a company's documentation place.
inline int TypWlascicielaAdresu = 0;
inline int IDWlascicielaAdresu = 0;
inline QString NazwaWlascicielaAdresu;
inline QString LiteraAdresuPracownika;

namespace AddressOwner {
inline constexpr int Partner = 14;
inline constexpr int Company = 15;
inline constexpr int Employee = 50;
inline constexpr int Office = 86;
inline constexpr int Documentation = 87;
} // namespace AddressOwner
