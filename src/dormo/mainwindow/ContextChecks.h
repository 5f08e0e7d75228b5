#pragma once
// The checks of entering a company: the opening stock-taking reminder and the database work the
// switch runs on entry.

#include <QString>
#include <QVariantList>

// Whether the user wants to add the opening stock-taking of the year now: asked when the company
// has no stock-taking on the day its activity started (when that is later than 1 January of the
// year) or on 1 January. Anuluj silences the question for that company and year for every user.
bool SprawdzRemanentPoczatkowy(int year, int companyId);

// Runs a database procedure the switch only starts: a failure is logged and the switch goes on.
void ContextRunProcedure(const QString& name, const QVariantList& arguments);

// The procedures of entering a context that later parts of the program fill; they do nothing yet.
void RegisterContextProcedures();
