#pragma once
// The procedures of the record operations: the record semaphore asked before a master record is
// edited or deleted, the creation and reservation of the records that exist before their form
// opens (stock-takings, cars, internal documents, financial documents), and the removal of a
// company's data.

#include <QString>

namespace dormo::database {

void RegisterRecordProcedures();

// The removal of a company's data (KP_UsunFirme) runs, in the order registered, one statement per
// table that keeps rows of a company; each statement has the parameter :id, the company's id.
// The subsystem that owns a table registers it together with the table, children first.
void RegisterCompanyDataStatement(const QString& sql);

// The message of a record another user's editor holds.
inline const QString kRecordHeldMessage = QStringLiteral("Rekord jest aktualnie zablokowany!");

} // namespace dormo::database
