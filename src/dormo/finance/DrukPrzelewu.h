#pragma once
// Printing a saved financial document: a transfer on the two-part Polish transfer form
// ("Przelew" report 1) and a cash document as a KP or KW slip ("Przelew" report 2), from its id
// or from the fields of a list row. Also the domestic transfer records of the Elixir-O import
// format that banks read.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/reports/ReportTypes.h"

class TADOConnection;

namespace findocs {

// The three printed parts of an account number: a valid NRB gives its two check digits, the
// eight digits of the bank as "1234 5678" and the sixteen others in groups of four; any other
// text gives its digits 1-2, 3-10 and the rest.
struct AccountParts
{
    QString CheckDigits;
    QString Bank;
    QString Account;
    bool operator==(const AccountParts&) const = default;
};
AccountParts PodzielRachunekDoWydruku(const QString& number);

// The two title lines of the transfer form: with two or more lines the first two; otherwise the
// whole title followed by a line break, and an empty second line.
QPair<QString, QString> TitleLinesForPrint(const QString& title);

// What a document type prints as: 1 the transfer form, 2 the cash slip, 0 nothing.
int PrintoutOfType(int type);

// The values of the report for a document row (column names in any case; "id_firmy" optional,
// the current company otherwise). Reads the company's name, account and seat address at the
// document's date on the connection; changes nothing of the current context.
ReportRecord TransferRecord(TADOConnection& connection, const QVariantMap& row);
ReportRecord CashRecord(TADOConnection& connection, const QVariantMap& row);

// The document's row as DrukujDokumentFinansowy reads it; empty when there is no such document.
QVariantMap DocumentRow(TADOConnection& connection, int documentId);

// An amount in grosze, taken from its decimal text (never from a binary product).
qint64 Grosze(const QVariant& amount);

// One domestic transfer of the Elixir-O import format.
struct ElixirTransfer
{
    QDate Date;
    QVariant Amount;
    QString PayerAccount;
    QString PayerName;
    QString PayerAddress;
    QString PayeeAccount;
    QString PayeeName;
    QString PayeeAddress;
    QString Title;
};
// Text of up to four lines of 35 characters joined by "|"; what does not fit is left out.
QString ElixirLines(const QStringList& parts);
// The record of type 110, ended by CR LF.
QString ElixirRecord(const ElixirTransfer& transfer);
// The records of the documents, in the order of the ids.
QString ElixirRecords(TADOConnection& connection, const QList<int>& documentIds);
// The text in the file's encoding (Windows-1250); raises when a character has no place in it.
QByteArray ElixirFileBytes(const QString& text);

} // namespace findocs

// Prints the document whose fields the row holds (see findocs::TransferRecord): a transfer or
// a cash document through the report "Przelew"; a compensation gives its information, any other
// type (none read included) the warning that it has no printout.
void DrukujDokumentFinansowy(const QVariantMap& row, TADOConnection* connection);
// Prints the saved document with that id.
void DrukujPrzelew(int documentId, TADOConnection* connection = nullptr);
