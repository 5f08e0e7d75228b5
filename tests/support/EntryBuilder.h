#pragma once
// Entry rows for tests, written through the program's own entry writer: a main entry of a company's
// records, one in its buffer, a child VAT position of an entry. Each starts as a plain revenue of
// 100,00 in column 7 booked on the given date; the setters change what a test is about.

#include <QDate>
#include <QString>
#include <QVariant>

#include "dormo/ledger/EntryRow.h"

class TADOConnection;

class EntryBuilder
{
public:
    static EntryBuilder Main(int id, int company, const QDate& booked);
    static EntryBuilder Buffered(int id, int company, const QDate& booked);
    static EntryBuilder Child(int id, int parent, int company, const QDate& booked);

    EntryBuilder& Set(const QString& parameter, const QVariant& value);
    EntryBuilder& LedgerNumber(int number);
    // In a VAT register with its number, dated by the VAT date and the deduction month.
    EntryBuilder& InRegister(int registerId, int number, const QDate& vatDate, const QDate& deductionMonth = {});
    EntryBuilder& Car(int carId);

    // Inserts the row (the child insert for a child position).
    const EntryBuilder& Write(TADOConnection& db) const;

    Dormos::TWierszZapisu Row;
    bool ChildRow = false;

private:
    EntryBuilder(int id, int companySigned, const QDate& booked);
};
