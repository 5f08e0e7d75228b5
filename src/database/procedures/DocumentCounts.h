#pragma once
// How many documents were entered into the ledger and the VAT registers in a range of days, per
// company and in total, as the record history recorded their additions: an entry deleted since
// still counts. Each addition falls in one class:
//   X  in the ledger only, not booked from an internal document;
//   XD in the ledger only, booked from an internal document;
//   RV in VAT registers only;
//   XR in the ledger and a VAT register.
// An existing entry is classed by its columns; a deleted one by the list it was added in (the
// ledger: X, a VAT register: RV).

#include <utility>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::database {

// Which companies are counted.
struct CompanySelection
{
    enum class Kind
    {
        None,   // nothing chosen: no rows
        All,    // every company of the program
        Chosen, // the companies of ids (an id of no company counts nothing)
    };
    Kind kind = Kind::None;
    QList<int> ids;

    static CompanySelection Nothing() { return {}; }
    static CompanySelection Everything() { return {Kind::All, {}}; }
    static CompanySelection Of(QList<int> ids) { return {Kind::Chosen, std::move(ids)}; }
    // "-1" nothing, "*" all, else ids separated by commas ("0": the company of id 0, which is
    // none). Raises for any other text, so nothing else ever reaches a statement.
    static CompanySelection FromText(const QString& text);
    QString Text() const;
    bool operator==(const CompanySelection&) const = default;
};

struct DocumentCounts
{
    // Pole, NAZWA, NIP, X, XD, XR, RV, TOTAL: one row per company, by name.
    db::RowSet companies;
    // X, XD, RV, XR, TOTAL, ILOSC (the number of companies): one row.
    db::RowSet summary;
};

// The days from and to, both included. Raises on a database error.
DocumentCounts CountDocuments(TADOConnection& connection, const QDate& from, const QDate& to,
                              const CompanySelection& companies);

// KP_XF_IleDok2 (@OD, @DO, @WSZYSTKIE, @FIRMY): @WSZYSTKIE 1 counts every company, otherwise
// @FIRMY is the list of company ids (a list value, empty or null for none).
void RegisterDocumentCountProcedures();

} // namespace dormo::database
