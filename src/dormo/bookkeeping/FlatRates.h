#pragma once
// The flat-rate income-tax rates of a year, loaded into the program-wide TStawkiRyczaltu when a
// flat-rate company or partner is entered.

class TADOConnection;

// Loads the rates in force in the year (the latest set not after it); the year becomes the
// object's year. Without a set the alert "Nie zdefiniowano stawek ryczałtu dla roku …!" is shown,
// the object is left as it was and false is returned.
bool WczytajStawkiRyczaltu(TADOConnection& connection, int year);
