#pragma once
// What a printout shows in its preview, as a user looks at it: the click prints, the print
// dialog is answered with the flexible layout and "Podgląd", and the results window's text is
// read and the window closed. The printer "Testowa" is the chosen one.

#include <functional>

#include <QString>
#include <QTextEdit>

#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Wyniki.h"
#include "platform/reports/Printer.h"
#include "support/ScriptedUi.h"

inline QString FlexiblePreviewOf(ScriptedUi& ui, const std::function<void()>& print)
{
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    ui.QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CElastyczny->setChecked(true);
        d.BPodglad->click();
    });
    QString shown;
    ui.QueueForm<TFWyniki>([&shown](TFWyniki& w) {
        shown = w.Memo->toPlainText();
        w.done(1);
    });
    print();
    return shown;
}
