#pragma once
// The code sets of an invoice's KSeF data kept in an entry: where the data came from, the result
// of checking the KSeF number (status and key status), and the working mode the invoice was
// issued in (stored as its code text). One place for their texts, pictures and choice lists, used
// by the entry forms' KSeF group, the lists' KSeF filters and the properties panel.

#include <utility>
#include <vector>

#include <QPixmap>
#include <QString>

// Items of a choice list: the text shown and the code it stands for.
using TKSeFLista = std::vector<std::pair<QString, int>>;

// Data source (KSeF_Zrodlo_Danych): 0 "Ręcznie" ... 4 "OCR"; any other code an empty text.
QString KSeFZrodloDanychNazwa(int code);
// Appends the five sources in code order.
TKSeFLista& KSeFZrodlaDanychLista(TKSeFLista& list);

// Validation status (KSeF_Status) with its key status (KSeF_Status_Blad).
QString KSeFStatusTekst(int status, int keyStatus);
QString KSeFStatusKluczaTekst(int keyStatus);
int KSeFStatusIkona(int status, int keyStatus);
// The combined code of a status choice: status * 65536 + key status.
constexpr int KSeFStatusKod(int status, int keyStatus) { return status * 65536 + keyStatus; }
// Appends the seven status choices with their combined codes.
TKSeFLista& KSeFStatusyLista(TKSeFLista& list);

// Working mode: a number derived from the stored code (KSeF_Tryb). 0 no code, 1 to 6 the known
// codes, -1 a code not recognised.
QString KSeFTrybKod(int mode);
QString KSeFTrybNazwa(int mode);
int KSeFTrybIkona(int mode);
int KSeFTrybZKodu(const QString& code);
// Appends modes 1 to 6 (no mode and an unknown one are not offered).
TKSeFLista& KSeFTrybyLista(TKSeFLista& list);

// The pictures of KSeF states, shared by everything that shows a status or a mode: 16 x 16,
// drawn by the program. An index without a picture of its own gives the empty picture.
namespace KSeFObrazki {
constexpr int Offline = 1;        // amber clock
constexpr int Online = 2;         // green circle
constexpr int TotalFailure = 3;   // red cross
constexpr int Emergency = 4;      // orange warning triangle
constexpr int Unconfirmed = 8;    // grey question mark
constexpr int Verified = 11;      // green tick
constexpr int None = 12;          // empty
constexpr int Confirmed = 13;     // blue tick
constexpr int KeyProblem = 15;    // red exclamation mark
} // namespace KSeFObrazki
QPixmap KSeFObrazek(int index);
