#pragma once
// Links of a document: one question with a kind number ("is this entry settled", "has it child
// positions", "is it in the buffer" …) answered by the id of the first record that shows the link,
// or 0. Each kind is a statement over the tables of the subsystem that owns them, registered by
// that subsystem, so kinds over tables that come later are added by their own units. Ids are
// bound, never pasted; a failing statement raises, so a busy database never reads as "no link".

#include <QList>
#include <QString>
#include <QStringList>

class TADOConnection;

namespace Dormos {

// The statements of a kind: one (":id" the record; ":firma" the current company where a kind asks
// about it) and list (":lista" stands for the bound list of ids); an empty text where the kind has
// no such form. The first column of the first row answers; no row answers 0.
void RejestrujPowiazanie(int rodzaj, const QString& jednego, const QString& listy);
// Whether a kind has its one-record statement registered (the subsystem that owns it is built).
bool PowiazanieZarejestrowane(int rodzaj);

// The one-record form: kinds 1 to 35 that are registered; any other raises Exception
// "Nieprawidłowy typ powiązania <kind> dla CzyDokumentMa".
int CzyDokumentMa(int rodzaj, int id, TADOConnection* connection = nullptr);
// The list form; a kind without a list statement raises "Nieobsługiwany typ powiązania <kind>
// dla CzyDokumentMa". An empty list answers 0 for "some member" kinds and 1 for the kinds that
// ask that every member fits (33, 34).
int CzyDokumentMa(int rodzaj, const QList<int>& ids, TADOConnection* connection = nullptr);
// Kind 36 of the list form: whether a country of the list is in the EU.
int CzyDokumentMa(int rodzaj, const QStringList& symbole, TADOConnection* connection = nullptr);
// Several one-record kinds of one document in one statement: the answer of each kind in the
// order asked, as CzyDokumentMa gives it. The same kinds and errors as the one-record form.
QList<int> CzyDokumentMa(const QList<int>& rodzaje, int id, TADOConnection* connection = nullptr);

// Rewrites the links of a final invoice: mode 1 moves the advances of the old final invoice to
// the new one; mode 2 lets the old document take part in settlements again and takes the new
// one out of them. Both updates of mode 2 are one transaction. A failure raises.
void ZmienPowiazanieFakturyKoncowej(int tryb, int stary, int nowy, TADOConnection* connection = nullptr);

} // namespace Dormos
