#pragma once
// The JPK checks of a company's records before its JPK files are made ("JPK kontrola danych"):
// the structure and its version, the period asked for, the ledger or flat-rate register numbered
// again, and the findings of the checks listed (kind 149) for the user to open.

#include <QString>

// Kinds of check: 0 flat-rate register ("RC"), 4 ledger ("KP"), 8 VAT ("VAT"), 9 fixed assets ("ST").
QString JpkStructureCode(int kind);
// The version of the structure that applies in the current month; empty without a version row.
QString JpkVersion(const QString& code);
// The whole check of the kind for the current company; returns the id of its run, 0 when the
// user cancelled the period question.
int RunJpkValidation(int kind);
// Opens the record a finding is about for editing: 139 a VAT register entry (KP_ZAPIS id) with its
// register, 8 a ledger entry, any other type by its kind. Returns the edit's result.
int OpenJpkObjectCallback(int objectType, const QString& id);

// The four commands of the main window's "JPK kontrola danych", with their guards.
void RegisterJpkChecks();
