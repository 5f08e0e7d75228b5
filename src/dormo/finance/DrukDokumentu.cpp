#include "dormo/finance/DrukDokumentu.h"

#include <memory>

#include <QFile>
#include <QPrinter>
#include <QTextDocument>

#include "dormo/core/ReportDialogHooks.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportTypes.h"
#include "platform/vcl/Exception.h"

void RenderDocument(int outputKind, TPrinter& printer, const QString& fileName, const std::function<QString()>& text,
                    const std::function<QString()>& html)
{
    if (outputKind == OutputText || outputKind == OutputPreview) {
        const QString written = text();
        if (outputKind == OutputPreview) {
            if (ReportDialogHooks) ReportDialogHooks->ShowReportResult(written);
            return;
        }
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(written.toUtf8()) < 0)
            throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                            file.errorString());
        return;
    }
    // The page is made before the printer opens: a failing read leaves no empty job behind.
    const QString page = html();
    std::unique_ptr<QPrinter> target;
    if (outputKind == OutputPrinter) {
        target = printer.Open();
        if (!target) throw Exception(QStringLiteral("Nie wybrano drukarki."));
    } else {
        target = std::make_unique<QPrinter>(QPrinter::HighResolution);
        target->setOutputFormat(QPrinter::PdfFormat);
        target->setOutputFileName(fileName);
    }
    QTextDocument document;
    document.setHtml(page);
    document.print(target.get());
}
