#pragma once
// Files linked to records of any kind (KP_DOKUMENT_POWIAZANY): what the next added document is
// linked to, whose documents the per-record list shows, opening a linked file, and the hooks
// through which every edit form lists, assigns and lets go its documents.
//
// A document attached while its record is being added belongs to that editor alone: it is kept
// in the editor's pending pool (stored with IDZapisu 0) and given the record's id, number and
// date by the editor's save; an editor that goes without saving lets it go, linked to nothing.

#include <QString>

class TPendingDocuments;

// What the next insert of a linked document writes. IDFirmyUdzialowca 0: the owner comes from
// the context (the current partner with CzyFirma 0, else the current company with 1).
struct TNowePowiazanie
{
    int IDTabeli = 0;
    int IDZapisu = 0;
    int IDFirmyUdzialowca = 0;
    int CzyFirma = 1;
    // The pool of the editor whose record has no id yet; the list adds the new documents to it.
    TPendingDocuments* Pending = nullptr;
};
extern TNowePowiazanie NowePowiazanie;

// The owner of the documents the per-record list shows; Id 0 means none is set.
struct TWlascicielListyPowiazan
{
    int Id = 0;
    int CzyFirma = 1;
};
extern TWlascicielListyPowiazan WlascicielListyPowiazan;

// The owner the context gives: the current partner (CzyFirma 0) in a partner context, else the
// current company (CzyFirma 1).
void OwnerOfContext(int& id, int& czyFirma);

// Opens a linked file with the program the desktop associates with it. Raises Exception with
// the reason when the path names no existing file or names a program or script, which are never
// started from here.
void OpenLinkedDocument(const QString& path);

// Installs the hooks of the edit forms and registers the windows (kinds 83 and 84).
void RegisterLinkedDocuments();
