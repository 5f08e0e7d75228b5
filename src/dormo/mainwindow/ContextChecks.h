#pragma once
// The checks of entering a company: the opening stock-taking reminder and the database work the
// switch runs on entry.

#include <QDate>
#include <QString>
#include <QVariantList>

class TFMain;

// Whether the user wants to add the opening stock-taking of the year now: asked when the company
// has no stock-taking on the day its activity started (when that is later than 1 January of the
// year) or on 1 January. Anuluj silences the question for that company and year for every user.
bool SprawdzRemanentPoczatkowy(int year, int companyId);

// Runs a database procedure the switch only starts: a failure is logged and the switch goes on.
void ContextRunProcedure(const QString& name, const QVariantList& arguments);

// The procedures of entering a context that later parts of the program fill; they do nothing yet.
void RegisterContextProcedures();

namespace Dormos {

// Words the VAT-UE and VAT-UEK items of the main menu for the date: "za aktualny miesiąc" while
// the summary is monthly, "za aktualny kwartał" otherwise.
void UstawOpisyMenuVATUE(TFMain& window, const QDate& date);
// Refreshes the current company's VAT flags for its current month and words "VAT-7" (item, hint
// and tool button) after its settlement; the status text "VAT - Kwartalny" or "VAT - Miesięczny",
// or empty for a company that is not a VAT payer (then nothing changes). Without a history row
// the settlement is monthly and the wording stays.
QString OdswiezOkresVATFirmy(TFMain& window);

} // namespace Dormos
