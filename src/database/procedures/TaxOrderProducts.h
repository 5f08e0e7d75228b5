#pragma once
// What the products of tax-order cases ask of the database: the removal of a product's document
// from the e-document store when the product itself put it there, the store's document kept for a
// declaration, the documents report of a company's period as one XML document, and the import of a
// readiness record's JPK file into the store for a product.

#include <QByteArray>
#include <QDate>
#include <QString>

class TADOConnection;

namespace dormo::database {

// Removes the store's document (with its attachments) only when a product made it: it is attached
// to the product row idProduktu of FX_SprawaProdukt and to no other record, and no product links it
// any more (the caller clears the link first). With idProduktu <= 0 it may hang on any product rows,
// but on nothing else. A document chosen from the store, or one the declarations keep, stays.
// Returns whether the document was removed; an id below 1 removes nothing.
bool FX_eDokumentUsunJezeliZFX(TADOConnection& connection, int idProduktu, int idDokumentu);

// The store's document kept for the record (table and key column as the store's attachments name
// them, compared without case): the newest one when there are several, -1 when none or when the
// program code is not this program's (2).
int FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(TADOConnection& connection, int prgKod, int id, const QString& tabela,
                                               const QString& klucz);
// The same for a declaration (KP_DEKLARACJA, key ID) of this program.
int FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(TADOConnection& connection, int idDeklaracji);

// The documents report of the company's period: a UTF-8 XML document whose root RAP-DOK names the
// company (full name, NIP) and the period, with one DOKUMENT per posted entry booked in the period
// (kind, number, dates, contractor and its NIP, net, VAT and gross amounts). Empty when the period
// has no entry.
QByteArray KP_FX_RAP_DOK(TADOConnection& connection, int idFirmy, const QDate& od, const QDate& do_);

// Stores the JPK file of the readiness record in the e-document store as a document of kind 27
// attached to the product, and links it to the product (ID_DOKUMENTU_PODSTAWOWEGO), replacing an
// earlier link when nadpisuj is set; without it a product that has a link keeps it and nothing is
// stored. The file is the one sent with its official receipt collected, or else the company's
// imported JPK file of the record's period. Raises when the product, the record or its file is
// missing, or when the record is of another schema or company than the case. Returns the
// product's document id. user: who adds the document.
int FX_InformacjeJPKDodajDoProduktu_P(TADOConnection& connection, int idProduktu, int idRekorduJPK,
                                      int kodSchematu = 8, bool nadpisuj = true, int user = 0);

// "FX_eDokumentUsunJezeliZFX" (@ID_DOKUMENTU_PODSTAWOWEGO, optional @Id_FX_SprawaProdukt),
// "FX_IdDokumentuPodstawowegoDlaDeklaracji_FN" (@PrgKod, @Id, @Tabela, @Klucz: a row with ID),
// "KP_FX_RAP_DOK" (@IdFirmy, @DataOd, @DataDo: a row with the document, none for an empty period)
// and "FX_InformacjeJPKDodajDoProduktu_P" (@Id_FX_SprawaProdukt, @ID_INFORMACJE_SCHEMAT_JPK,
// @KodSchematu, @Nadpisuj, optional @ID_UZYTKOWNIKA: a row with ID_DOKUMENTU).
void RegisterTaxOrderProductProcedures();

} // namespace dormo::database
