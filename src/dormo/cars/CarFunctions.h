#pragma once
// The questions other parts of the program ask about a company's cars: whether a car was moved
// to the archive, and how a car is used at a date. Each reads the database and writes nothing;
// a read that fails raises, so a busy database never reads as "not archived" or "no use".

#include <QDate>
#include <QString>

class TADOConnection;

namespace CarKinds {
inline constexpr int Samochod = 19;            // the cars (list and card)
inline constexpr int StawkaZaKilometr = 20;    // mileage rates
inline constexpr int Przejazd = 21;            // trips
inline constexpr int Trasa = 22;               // typical trips
inline constexpr int KosztySamochodow = 103;   // car-cost entries
inline constexpr int Historia = 155;           // the dated uses of a car
inline constexpr int StawkiOplat = 177;        // fee rates
} // namespace CarKinds

// The uses of KP_POJAZD_PRZEZNACZENIE; 0 stands for none known.
namespace CarUse {
inline constexpr int Mieszany = 1;             // passenger car, mixed use
inline constexpr int WylacznieDzialalnosc = 2; // passenger car, business only (VAT-26)
inline constexpr int DoOdsprzedazy = 3;        // passenger car for resale or paid use
inline constexpr int Konstrukcja = 4;          // a vehicle built for business only
} // namespace CarUse

// "<make> <registration>" of the car, empty when there is no such car.
QString OpisSamochodu(int idSamochodu, TADOConnection* connection = nullptr);

// Whether the car of the current company is in the archive. With pokazKomunikat an archived car
// is named in the alert "Samochód <make> <registration> jest przeniesiony do archiwum!".
bool CzySamochodWArchiwum(int idSamochodu, bool pokazKomunikat, TADOConnection* connection = nullptr);
QString SamochodWArchiwumText(const QString& opis);

// The use of the car at the date: that of its latest dated use not after the date; 0 when it
// has none by then, and for no car (0 or -1).
int PrzeznaczeniePojazdu(int idSamochodu, const QDate& data, TADOConnection* connection = nullptr);
// Whether that use is one of a passenger car (1, 2 or 3).
bool CzyPojazdZPrzeznaczeniem(int idSamochodu, const QDate& data, TADOConnection* connection = nullptr);
