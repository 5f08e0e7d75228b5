#pragma once
// The ledger's columns summed by the categories and classifications of the entries:
// KP_SumowanieKsiegiKK (the template up to 2016) and KP_SumowanieKsiegiKK2016 (the templates
// from 2016), which the summing window by categories and classifications reads.
//
// Arguments: @IDFirmy the company (minus it for its buffer), @DataOd and @DataDo the range's
// first and last day, @Flaga (accepted; the columns keep the base numbering whatever it says).
// Rows, ordered by ID_KLASYFIKACJI: every category of the company (minus its id), one total row
// (0), every classification of the company (its id); columns ID_KLASYFIKACJI, ID_GRUPY_KLASYFIKACJI
// (ID_KATEGORII in the 2016 procedure), ID_KORZENIA, NAZWA, GRUPA_KLASYFIKACJI (KATEGORIA), then
// per ledger column K<n> (the range) and K<n>a (1 January of the first day's year to the last
// day): K7 … K16 (K7 … K17 in 2016), with K9 = K7 + K8 and K15 = K12 + K13 + K14, and Ilosc,
// Ilosca, the number of entries.
//
// Which entries a row counts (each at most once, however many of its links lead there): the
// total row every main entry of the range; a category the entries linked to the whole category
// or to any of its classifications; a classification the entries linked to it or to any
// classification below it. A link to the whole category counts in the category only.

#include <array>

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>

class TADOConnection;

namespace dormo::database {

// The sums of one row in grosze, by the base numbering of the ledger's columns (7 … 17), for the
// range and the year to date, and the number of entries.
struct TSumyKategorii
{
    int Id = 0;        // minus the category, 0 the total, or the classification
    int IdKategorii = 0;
    int IdKorzenia = 0;
    QString Nazwa;     // the classification's name; empty for a category and the total
    QString Kategoria; // the category's name
    std::array<qint64, 18> Zakres{};
    std::array<qint64, 18> Rok{};
    qint64 IloscZakres = 0;
    qint64 IloscRok = 0;
};

// The categories and classifications of a company, and the rows an entry's link counts in.
struct TKategorieFirmy
{
    struct TKlasyfikacja
    {
        int Kategoria = 0;
        int Korzen = 0;
        QString Nazwa;
    };
    QHash<int, QString> Kategorie;             // category id → name
    QHash<int, TKlasyfikacja> Klasyfikacje;    // classification id → its category, parent, name

    // The rows a link counts in: a whole-category link (minus the category) its category; a
    // classification its category (minus its id), itself and every classification above it. An
    // unknown link counts nowhere. Appends to targets what is not there yet.
    void Cele(int link, QVarLengthArray<int, 16>& targets) const;
};

TKategorieFirmy KategorieFirmy(TADOConnection& connection, int company);

// The rows as the procedures give them (ordered by Id). Failures raise.
// flatRate: the flat-rate register's entries by the day the revenue was earned, their amounts by
// the rate slot (1 … 9) in place of the column.
QList<TSumyKategorii> SumyKsiegiWgKategorii(TADOConnection& connection, int owner, const QDate& from,
                                            const QDate& to, bool flatRate = false);

void RegisterLedgerCategorySumProcedures();

} // namespace dormo::database
