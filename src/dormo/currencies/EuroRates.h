#pragma once
// The euro rates that convert limits set in euro by the tax and social-insurance acts: NBP's
// average rate of the last working day of the year before (the ZUS holidays), and of the first
// working day of October of the year before (the cash method of income tax).

namespace Dormos {

// Złoty per euro from NBP's table of the last working day before 1 January of the year. A table
// that is not stored is downloaded from NBP once and stored. A table still missing, a failed or
// stopped download, or a failing read is told to the user ("Błąd odczytu z tabel kursu wymiany €
// na ostatni dzień roku <year>." and the cause) and gives 0; a table without the euro gives 0.
double KursEURNaKoniecRoku(int year);

// Złoty per euro of the first working day of October of the year before; 0 without a table. A
// failing read is told to the user, naming the year before, and gives 0.
double KursEURNa1Pazdziernika(int year);

} // namespace Dormos
