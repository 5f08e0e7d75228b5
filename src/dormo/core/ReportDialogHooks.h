#pragma once
// What the report runner asks of the print-parameters dialog. The dialog is a window of a later
// layer: it registers itself here when it is created, and installs how it is made, so the first
// printout makes it.

#include <functional>

#include <QString>

#include "platform/reports/ReportTypes.h"

class TReportDialogHooks
{
public:
    virtual ~TReportDialogHooks() = default;

    // 0 a report without a flexible layout, 1 with one, 2 the list printout.
    virtual void SetReportMode(int mode) = 0;
    virtual void SetReportName(const QString& name) = 0;
    // The file of the save dialog ("Do pliku").
    virtual void SetFileName(const QString& fileName) = 0;
    virtual QString FileName() const = 0;
    virtual void ApplyReportOptions(const ReportRecord& record) = 0;
    // The modal result (1 OK).
    virtual int ShowModal() = 0;
    virtual bool IsFlexibleLayout() const = 0;
    virtual PrintParameters GetPrintParameters() = 0;
    virtual void StoreOptions(ReportRecord& record) = 0;
    // The text a flexible report returned: preview, written file or mail.
    virtual void ShowReportResult(const QString& text) = 0;
    virtual int OutputKind() const = 0;
    virtual void SetOutputKind(int kind) = 0;
    virtual bool PrintToPrinter() const = 0;
    virtual bool SendByMail() const = 0;
};

// Null while the dialog does not exist.
extern TReportDialogHooks* ReportDialogHooks;

// How the report runner makes the dialog at the first printout: the dialog's layer installs it.
void SetReportDialogMaker(std::function<TReportDialogHooks*()> maker);
