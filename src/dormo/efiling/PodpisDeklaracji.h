#pragma once
// Signing of e-declarations: the signature kind of marked declarations, and the signing batch
// that has the database sort the chosen declarations, writes the XML of those that can be signed
// into a private temporary folder, has them signed (a qualified signature or the taxpayer's
// authorisation data) and stores each signed XML with the state "signed, ready to send".

#include <QByteArray>
#include <QList>
#include <QString>

class TWFDBGrid;

// The signature kinds as the commands pass them.
namespace RodzajPodpisu {
inline constexpr int Brak = 0;
inline constexpr int Kwalifikowany = 1;
inline constexpr int AutoryzacjaPrzychodem = 2;
} // namespace RodzajPodpisu

// Sets the kind of the declarations marked in the grid and refreshes it.
void UstawRodzajPodpisu(TWFDBGrid* grid, int rodzaj);
// The database call and its report; a failure raises "Wystąpił błąd podczas zmiany typu podpisu."
// with its cause.
void UstawRodzajPodpisuDeklaracji(const QList<int>& ids, int rodzaj, int zaznaczonych);

// Signs the declarations marked in the grid or, without one, the declaration; with
// pokazPodatnika the progress names each taxpayer.
void PodpiszDeklaracje(TWFDBGrid* grid, bool pokazPodatnika, int idDeklaracji);
void PodpiszDeklaracjeJedna(int idDeklaracji);

// Stores the signed files the signer's result names (items joined by "?", each the file name and
// a digit telling whether it was signed) from the folder. A declaration whose store fails is
// named in a stop box and keeps its state.
void ZapiszPodpisaneDeklaracje(const QString& folder, const QString& wynik);
// Reads the signed file of the result item and removes it and its source; raises when it
// cannot be read.
QByteArray PobierzPlikPodpisany(const QString& folder, const QString& pozycja);

// The signer's two entries: the qualified signature of each file with the certificate the user
// chooses, and the authorisation data of each "file:amount" item; each writes file + "." +
// suffix beside the file and answers the result list.
QString PodpiszPlikiKwalifikowanym(const QString& folder, const QString& pliki, const QString& sufiks);
QString PodpiszPlikiDanymiAutoryzujacymi(const QString& folder, const QString& pozycje, const QString& sufiks);

// The declaration with the authorisation data of its taxpayer added as the last element of its
// root. Raises when the taxpayer's data are missing.
QByteArray DodajDaneAutoryzujace(const QByteArray& deklaracja, int idDeklaracji, const QString& kwota);

// Fills the e-declarations list's commands and the e-document service's signing entries.
void RegisterEDeclarationSigning();
