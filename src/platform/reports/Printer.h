#pragma once
// The system printer object reports draw on: the list of installed printers, the current one and
// the number of copies. The list is read from the print system when first asked for.

#include <memory>

#include <QString>
#include <QStringList>

class QPrinter;

class TPrinter
{
public:
    // Installed printers; empty when the print system offers none.
    QStringList Printers;
    // Index into Printers; -1 for none.
    int PrinterIndex = -1;
    int Copies = 1;

    // Reads the installed printers again; the default one becomes current.
    void Refresh();
    bool Usable() const { return PrinterIndex >= 0 && PrinterIndex < Printers.size(); }
    QString CurrentName() const { return Usable() ? Printers.at(PrinterIndex) : QString(); }
    // Makes the named printer current (it is added to the list when missing).
    void Select(const QString& name);

    // A printer for drawing on the current printer with the copies set; null without one.
    std::unique_ptr<QPrinter> Open() const;
    // Where a report draws: the current printer, or a PDF file. Raises "Nie wybrano drukarki."
    // when the printer is asked for and there is none.
    std::unique_ptr<QPrinter> OpenTarget(bool toPrinter, const QString& pdfFile) const;
};

// The program's printer object.
TPrinter& Printer();
