#pragma once
// The tree in which a payroll calculation is explained: nodes of five cells (description, unit,
// value, a second value, remark), a mark, a tag and their children. Rows are made from the
// result row text, "|" between the cells; amounts are written "# ### ##0.00" by the program's
// number format, an exact zero as one space, so the window can hide rows without a value.
//
// A tree is saved as JSON: the ".pay" files of the result window hold that text, and a saved
// tree opens again from it. Files in any other format are refused with a message.

#include <array>
#include <list>

#include <QString>

// One row of a result tree with its subtree. Children live in a list, so a node stays where it
// is while rows are added after it.
struct TWezelWyniku
{
    std::array<QString, 5> Komorki;
    int Znacznik = 0; // the row mark: 1 a group's head, 2 social, 3 health, 11 middle-class relief
    int Tag = 0;      // a node's own tag (the health cap's row is 6), 0 for the others
    std::list<TWezelWyniku> Dzieci;

    bool operator==(const TWezelWyniku&) const = default;
};
using TDrzewoWynikow = std::list<TWezelWyniku>;

// The number pattern of result rows.
inline const QString kWzorKwotyWyniku = QStringLiteral("# ### ##0.00");

// An amount of a result row: one space for an exact zero, else the pattern with its sign.
QString KwotaWyniku(double kwota);
// An amount by a pattern of the result tree ("# ### ##0.00", "0#.00000000000 %").
QString FormatujKwote(double kwota, const QString& wzor);

// The five cells of a row: label, unit, the two amounts, and the remark after the given number
// of spaces.
std::array<QString, 5> KomorkiWiersza(const QString& opis, const QString& jednostka, double wartosc,
                                      double lp, const QString& uwagi, int wciecie = 3);
// The row text: the five cells joined by the separator.
QString FormatujWierszWyniku(QChar separator, const QString& opis, const QString& jednostka, double wartosc,
                             double lp, const QString& uwagi, int wciecie);

// The tree functions the result rows are added with (beside the summing windows' own in
// the same namespace).
namespace THT {
// Adds a row made from its text (cells split at the separator) as the last child of the
// parent, or at the top level of the tree when there is none; returns the new node.
TWezelWyniku& AddRow(TDrzewoWynikow& drzewo, TWezelWyniku* rodzic, const QString& wiersz,
                     int znacznik, QChar separator);
// The same from the cells themselves (a label that holds the separator stays whole).
TWezelWyniku& AddRow(TDrzewoWynikow& drzewo, TWezelWyniku* rodzic, std::array<QString, 5> komorki,
                     int znacznik);
// Writes into the value of the node (column 2) the sum of its direct children's values,
// formatted with the pattern.
void SumaWierszy(TWezelWyniku& wezel, int kolumna, const QString& wzor);
} // namespace THT

// The value a cell shows as a number (" " or an empty cell: 0).
double WartoscKomorki(const QString& tekst);

// The tree as the saved text, and back. Reading raises Exception with the reason when the text
// is not a saved result tree.
QString ZapiszDrzewoWynikow(const TDrzewoWynikow& drzewo);
TDrzewoWynikow WczytajTekstDrzewa(const QString& tekst);
