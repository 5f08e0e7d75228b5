#pragma once
// The text a PDF written by the program's printouts shows, read back for tests: per page the
// pieces of text in drawing order, each where it stands on the page. It reads what Qt's PDF
// writer produces (compressed streams, fonts with a ToUnicode map, one text object per piece
// of text) and nothing more.

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

struct PdfText
{
    struct Piece
    {
        QString Text;
        QPointF At; // on the page, x to the right and y downwards
        double LastX = 0; // where its last letter starts
    };
    struct Page
    {
        QList<Piece> Pieces;
        // Every piece, in drawing order, one a line.
        QString All() const;
        // The pieces of the line that holds the piece starting with the caption, each by the
        // nearest column number printed in a header above (two-digit "01"…"19", or "1"…"17"):
        // the amounts of a row or a sum line by the ledger column they stand in.
        QMap<QString, QString> AmountsByColumn(const QString& caption) const;
    };
    QList<Page> Pages;
    QString Error; // why nothing could be read

    QString All() const;
    static PdfText Read(const QString& path);
};
