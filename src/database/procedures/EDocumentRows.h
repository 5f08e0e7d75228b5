#pragma once
// The rows of one document of the e-document store (KP_EDOKUMENT) and of its attachment to a
// record (KP_EDOKUMENT_OBIEKT), written in the caller's transaction: the one place that knows how a
// stored file is kept (its size and the SHA-256 checksum its bytes are read back against).

#include <QByteArray>
#include <QString>

class TADOConnection;

namespace dormo::database {

// Where a document is attached: the record's table and key column as the object-type registry
// names them, its id and the kind the document is filed under there.
struct EDocumentAttachment
{
    QString table;
    QString key;
    int record = 0;
    int kind = 0;
};

// The checksum a stored document's bytes are kept and checked with (hex SHA-256).
QString EDocumentChecksum(const QByteArray& bytes);

// Inserts the document of the company (and its attachment when one is given, with the
// description); the new document's id. Raises the database's error.
int InsertEDocument(TADOConnection& db, const QByteArray& bytes, const QString& name, int kind, int company, int user,
                    const EDocumentAttachment* attachment, const QString& description);

} // namespace dormo::database
