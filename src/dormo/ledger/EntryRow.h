#pragma once
// The writer of an entry row: the values of one entry by parameter name, written with one of the
// three statements of the column catalogue (EntryColumns.h). A parameter the caller does not set
// is written as NULL. Amounts are doubles rounded to the grosz, dates go as dates (an empty or
// zero date as NULL), and the derived columns are filled by UzupelnijKolumnyPochodne right before
// every write, whoever the caller is.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TADOConnection;

namespace Dormos {

class TWierszZapisu
{
public:
    // Sets a parameter (its name without regard to case). A name the catalogue does not know, or
    // a derived column, raises Exception: that is a fault of the caller, never of the data.
    TWierszZapisu& Ustaw(const QString& parametr, const QVariant& wartosc);
    QVariant Wartosc(const QString& parametr) const;
    bool Ustawiony(const QString& parametr) const;
    void Wyczysc(const QString& parametr);

    // The amounts of one VAT rate (its column code: "23", "5n", "0E" …): written only when the
    // line has an amount, so a rate without one keeps NULL in its columns. A rate without VAT
    // has no VAT column and ignores the tax.
    void UstawKwotyStawki(const QString& kodKolumny, double netto, double vat, double nettoWal, double vatWal);

    // The statements, on the connection (inside the caller's transaction). Failures raise.
    void Wstaw(TADOConnection& connection) const;          // InsertCommand
    void Popraw(TADOConnection& connection) const;         // UpdateCommand, keyed by ID
    void WstawPozycjeVAT(TADOConnection& connection) const; // InsertCommandVAT

    // The values as the statement of the kind binds them (derived columns not yet filled).
    QVariantMap Parametry(unsigned polecenie) const;

private:
    void wykonaj(TADOConnection& connection, unsigned polecenie) const;

    QHash<QString, QVariant> m_values; // by lower-case parameter name
};

// Fills the derived columns of an entry row in the values of a statement: id_firmy_abs (the
// company without the buffer's sign), RodzajDzial (the record kind of the company's year of the
// booking date x 100), and on inserts DataDodaniaZapisu (now) and RENUMERUJ (1, 0 for a summary
// row of the period before the program). Every write of KP_ZAPIS goes through it.
void UzupelnijKolumnyPochodne(TADOConnection& connection, QVariantMap& values, unsigned polecenie);

} // namespace Dormos
