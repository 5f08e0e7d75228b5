#include "platform/reports/Printer.h"

#include <QPrinter>
#include <QPrinterInfo>

void TPrinter::Refresh()
{
    Printers = QPrinterInfo::availablePrinterNames();
    PrinterIndex = Printers.indexOf(QPrinterInfo::defaultPrinterName());
    if (PrinterIndex < 0 && !Printers.isEmpty()) PrinterIndex = 0;
}

void TPrinter::Select(const QString& name)
{
    if (name.isEmpty()) return;
    PrinterIndex = Printers.indexOf(name);
    if (PrinterIndex < 0) {
        Printers.append(name);
        PrinterIndex = int(Printers.size()) - 1;
    }
}

std::unique_ptr<QPrinter> TPrinter::Open() const
{
    if (!Usable()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(CurrentName());
    printer->setCopyCount(qMax(1, Copies));
    return printer;
}

TPrinter& Printer()
{
    static TPrinter printer = [] {
        TPrinter p;
        p.Refresh();
        return p;
    }();
    return printer;
}
