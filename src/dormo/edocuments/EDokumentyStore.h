#pragma once
// The e-document store: files kept whole in the database (KP_EDOKUMENT) and their attachments to
// records of any type (KP_EDOKUMENT_OBIEKT). It runs inside the program on a connection of its
// own, so nothing about the database sign-in leaves the program. Every change runs in one
// transaction: a file is stored with its attachment or not at all.

#include <QByteArray>
#include <QList>
#include <QString>

class TADOConnection;

// Where a document is attached: the record's table and key column, its id and the kind the
// document is filed under.
struct TEDokumentObiekt
{
    QString Tabela;
    QString Klucz;
    int IdRekordu = 0;
    int Rodzaj = 0;
};

// One row of a documents list.
struct TEDokumentWiersz
{
    int Id = 0;
    // The attachment's row; 0 for a document of the company attached to no record.
    int IdPowiazania = 0;
    QString Nazwa;
    int Rodzaj = 0;
    QString Dodano;
    qint64 Rozmiar = 0;
    // The record it is attached to (company view): table and id; empty for none.
    QString Tabela;
    int IdRekordu = 0;
};

class TEDokumentyStore
{
public:
    // The store's connection, opened on first use and kept while the data module lives.
    static TADOConnection& Connection();

    // Stores the file's bytes for the company, attached to the object when one is given, and
    // returns the new document's id. Raises the database's error: nothing is stored then.
    static int Add(const QByteArray& bytes, const QString& name, int kind, int company, int user,
                   const TEDokumentObiekt* object, const QString& description);
    // The documents attached to one record, oldest first.
    static QList<TEDokumentWiersz> OfRecord(const QString& table, int recordId);
    // Every document of the company with the records it is attached to (one row per
    // attachment, one for a document attached to none), newest first.
    static QList<TEDokumentWiersz> OfCompany(int company);
    // The stored bytes; raises when the document is gone or its bytes no longer match the
    // checksum they were stored with.
    static QByteArray Bytes(int documentId);
    // Removes the attachment (or, for 0, the document of the company attached to nothing); the
    // document goes with its last attachment. Returns whether the bytes were removed.
    static bool Remove(int documentId, int attachmentId);
};
