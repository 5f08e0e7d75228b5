#pragma once
// The print dialog answered as a user sends a printout's standard layout to a PDF file: the file
// chooser is given folder/name, and the path of the PDF that comes of it is returned.

#include <QRadioButton>
#include <QString>

#include "dormo/framework/Drukowanie.h"
#include "support/ScriptedUi.h"

inline QString QueueStandardPdf(ScriptedUi& ui, const QString& folder, const QString& name)
{
    const QString path = folder + u'/' + name;
    ui.QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CStandardowy->setChecked(true);
        d.CPDF->setChecked(true);
        d.BDoPliku->click();
    });
    ui.QueueFile(path);
    return path + QStringLiteral(".pdf");
}
