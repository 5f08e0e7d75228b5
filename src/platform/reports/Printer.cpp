#include "platform/reports/Printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/vcl/Exception.h"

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

std::unique_ptr<QPrinter> TPrinter::OpenTarget(bool toPrinter, const QString& pdfFile) const
{
    if (toPrinter) {
        std::unique_ptr<QPrinter> target = Open();
        if (!target)
            throw Exception(QStringLiteral("Nie wybrano drukarki."));
        return target;
    }
    auto target = std::make_unique<QPrinter>(QPrinter::HighResolution);
    target->setOutputFormat(QPrinter::PdfFormat);
    target->setOutputFileName(pdfFile);
    return target;
}
