#pragma once
// The printouts of financial documents: "Przelew" (report 1 the two-part transfer / cash-deposit
// form, report 2 the KP or KW cash slip), "RejestrPlatnosci" (a month's payments of the list's
// filter) and "DokumentyRozliczane" (the entries one document settles). Each draws the same
// fields on the printer and into PDF and writes them as text for the text output.

#include <QList>
#include <QRectF>
#include <QString>

#include "platform/reports/ReportTypes.h"

class TADOConnection;

// A text placed on the page (millimetres from the top-left corner) under its small caption.
struct PrintedText
{
    QRectF Box;
    QString Caption;
    QString Text;
    bool Framed = true;
};

QList<PrintedText> TransferFormLayout(const ReportRecord& record);
QList<PrintedText> CashSlipLayout(const ReportRecord& record);
// One line per text: "caption: text".
QString LayoutText(const QList<PrintedText>& layout);

// The payments register and the settled-documents statement as lines of text.
QString PaymentsRegisterText(TADOConnection& connection, const ReportRecord& record);
QString SettledDocumentsText(TADOConnection& connection, const ReportRecord& record);
// The statement of receivables and payables ("Rozrachunki", with classifications "RozrachunkiKK"):
// the settlements list's rows ([40] its statement and bound values) of the chosen contractors
// ([7] their ids; none: all) in the chosen currency ([24]), per contractor with what is left.
QString SettlementsStatementText(TADOConnection& connection, const ReportRecord& record, bool withClassifications);

void RegisterFinancialDocumentReports();
