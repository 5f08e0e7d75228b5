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

void RegisterFinancialDocumentReports();
