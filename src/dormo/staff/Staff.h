#pragma once
// The employees of a company as the rest of the program asks about them: the kind numbers, the
// age on a day, the name as lists and histories show it, and the tables that name an employee
// and so keep him from being deleted.

#include <optional>

#include <QDate>
#include <QString>

class TADOConnection;

namespace StaffKinds {
inline constexpr int Pracownik = 45;
inline constexpr int Rachunki = 46;
inline constexpr int Adresy = 50;
} // namespace StaffKinds

// The employee's age in whole years on the day; none when his birth date is not known. A
// caller that gives something by age treats "none" as not known, never as 0 years.
std::optional<int> WiekPracownika(int idPracownika, const QDate& data);

// "NAZWISKO IMIE_1" of the employee; empty when there is none. Raises on a database error.
QString PersonaliaPracownika(TADOConnection& connection, int idPracownika);

// A table whose rows name an employee: `what` completes "Pracownik jest wskazany w: …" and
// `count` counts the rows naming the employee bound as :id. Each table's area adds its own.
void RegisterEmployeeReference(const QString& what, const QString& count);
// The references the employee has, each as its `what`; a failed read raises.
QStringList EmployeeReferences(TADOConnection& connection, int idPracownika);

// Registers the list and the card of kind 45, the delete's checks and the employee's rows that
// go with him.
void RegisterStaff();
