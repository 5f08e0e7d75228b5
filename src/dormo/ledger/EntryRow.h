#pragma once
// The writer of an entry row: the values of one entry by parameter name, written with one of the
// three statements of the column catalogue (EntryColumns.h). A parameter the caller does not set
// is written as NULL. Amounts are doubles rounded to the grosz, dates go as dates (an empty or
// zero date as NULL), and the derived columns are filled by UzupelnijKolumnyPochodne right before
// every write, whoever the caller is.

#include <cstddef>
#include <functional>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TADOConnection;
class TFrKontrahent;
class TStrukturaZapisuVAT;
class TParameters;
class TWyborTypuVATIOpcji;

namespace Dormos {

struct EntryBinding;
struct EntryBindings;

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
    // A statement over the named columns only, for a form that keeps its own column lists (a
    // named column not set is written as NULL, the others are left as the table has them): an
    // insert of them, or an update of them keyed by ID. The derived columns go with either.
    void WstawKolumny(TADOConnection& connection, const QStringList& parametry) const;
    void PoprawKolumny(TADOConnection& connection, const QStringList& parametry) const;

    // The values as the statement of the kind binds them (derived columns not yet filled).
    QVariantMap Parametry(unsigned polecenie) const;

private:
    void wykonaj(TADOConnection& connection, unsigned polecenie) const;
    void wykonajKolumny(TADOConnection& connection, unsigned polecenie, const QStringList& parametry) const;

    const QVariant* found(std::size_t slot) const;
    QVariant bound(const EntryBinding& binding, const QVariant& id, const QVariantMap& derived) const;
    int bind(TADOConnection& connection, const QString& sql, const EntryBindings& bindings, unsigned polecenie,
             const QVariant& id) const;

    // The values set, at the catalogue position of their parameter's column (the first column of
    // the name, as KolumnaZapisuPoParametrze finds it); empty until a value is set.
    std::vector<QVariant> m_values;
    std::vector<bool> m_set;
};

// The per-rate columns of an entry by its VAT type: types 2, 3 and 8 book the other amount at
// "0 % exp.", types 0 and 10 have none, any other type (none, -1, too) takes every amount the VAT
// lines write into the parameters of an insert (writeLines). True when a line gave an amount.
bool UstawKwotyStawekTypu(TWierszZapisu& row, int vatType, double otherBase, double otherForeign,
                          const std::function<void(TParameters&)>& writeLines);

// Writes the in-memory image of a VAT row as a VAT position of the entry table: the structure
// fills the position statement's parameters by name, the derived columns are added, and the row
// goes in on the connection (inside the caller's transaction).
void WstawStrukture(TADOConnection& connection, const TStrukturaZapisuVAT& position);

// The VAT type with its options as the entry forms store them; the service description only
// with "Usługi".
void UstawTypVAT(TWierszZapisu& row, const TWyborTypuVATIOpcji& type, const QString& serviceDescription);
// The party as its frame shows it; with none, ID_KONTRAHENTA stays NULL and the kind is K.
void UstawKontrahenta(TWierszZapisu& row, const TFrKontrahent& party);

// Fills the derived columns of an entry row in the values of a statement: id_firmy_abs (the
// company without the buffer's sign), RodzajDzial (the record kind of the company's year of the
// booking date x 100), and on inserts DataDodaniaZapisu (now) and RENUMERUJ (1, 0 for a summary
// row of the period before the program). Every write of KP_ZAPIS goes through it.
void UzupelnijKolumnyPochodne(TADOConnection& connection, QVariantMap& values, unsigned polecenie);

} // namespace Dormos
