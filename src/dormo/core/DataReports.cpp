// The data module's printouts and list exports: reports by name from the report registry, the
// list printout, and the CSV/XML export of a list.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GridExport.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/MapiMail.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/ReportDialogHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

TReportDialogHooks* ReportDialogHooks = nullptr;

namespace {

std::function<TReportDialogHooks*()>& reportDialogMaker()
{
    static std::function<TReportDialogHooks*()> maker;
    return maker;
}

int NextCall()
{
    static int calls = 0;
    return ++calls;
}

QString ReportPath(const QString& name)
{
    const QString folder = Ctx ? Ctx->Folders().GetAplikacji() : QString();
    return folder + QStringLiteral("/Raporty/") + name + QStringLiteral(".rpt");
}

const ReportPlugin& LoadReport(const QString& name)
{
    const ReportPlugin* plugin = FindReportPlugin(name);
    if (!plugin)
        throw Exception(QStringLiteral("Bład ładowania raportu ") + ReportPath(name) +
                        QStringLiteral(".\nProgram nie zawiera raportu o tej nazwie."));
    return *plugin;
}

TReportDialogHooks& Dialog()
{
    if (!ReportDialogHooks && reportDialogMaker()) reportDialogMaker()();
    if (!ReportDialogHooks) throw Exception(QStringLiteral("Okno parametrów wydruku nie jest dostępne."));
    return *ReportDialogHooks;
}

void MailReport(const QString& name, const QString& file)
{
    DataM->SendMailWithAttachments(TAktualnaFirma::EMail, name, QString(), file, QStringLiteral("e_ksport.pdf"));
}

} // namespace

void SetReportDialogMaker(std::function<TReportDialogHooks*()> maker)
{
    reportDialogMaker() = std::move(maker);
}

int TDataM::RunReport(const QString& name, int kind, ReportRecord parameters, bool showDialog,
                      TADOConnection* connection)
{
    TADOConnection* reading = connection ? connection : BrowseConnection;
    THandleException::SaveToEventLog(QStringLiteral("Uruchomienie raportu ") + name);
    const ReportPlugin& plugin = LoadReport(name);
    if (!plugin.PrintReport && !plugin.PrintReport2 && !plugin.PrintReportWithDialog)
        throw Exception(
            QStringLiteral("Raport nie posiada funkcji ReportFunction, ReportFunction2 i ReportFunctionWithDialog."));
    parameters.resize(ReportSlotCount);
    TReportDialogHooks& dialog = Dialog();
    dialog.SetReportMode(plugin.PrintReport2 ? 1 : 0);
    dialog.SetReportName(name);
    dialog.SetFileName(QString());
    dialog.ApplyReportOptions(parameters);
    if (showDialog && dialog.ShowModal() != 1) return 0;

    TWaitCursor wait;
    if (plugin.PrintReport2 && dialog.IsFlexibleLayout()) {
        const PrintParameters layout = dialog.GetPrintParameters();
        QString result;
        plugin.PrintReport2(NextCall(), reading, kind, 0, dialog.PrintToPrinter(), parameters, layout, result,
                            Printer());
        dialog.ShowReportResult(result);
        return 1;
    }
    dialog.StoreOptions(parameters);
    if (plugin.PrintReport) {
        QString fileName = dialog.FileName();
        const bool mail = dialog.OutputKind() == OutputPdf && dialog.SendByMail();
        if (mail) fileName = NewPrivateTempFile(QStringLiteral("eksport"), QStringLiteral(".pdf"));
        plugin.PrintReport(NextCall(), reading, kind, 0, dialog.OutputKind(), parameters, Printer(), fileName);
        if (mail) {
            if (QFileInfo(fileName).size() > 0)
                MailReport(name, fileName);
            else
                QFile::remove(fileName);
        }
    } else if (plugin.PrintReportWithDialog) {
        QString fileName = NewPrivateTempFile(QStringLiteral("eksport"), QStringLiteral(".pdf"));
        int outputKind = 0;
        plugin.PrintReportWithDialog(NextCall(), reading, kind, 0, outputKind, parameters, Printer(),
                                     fileName);
        dialog.SetOutputKind(outputKind);
        if (outputKind == OutputPdfByMail && QFileInfo(fileName).size() > 0)
            MailReport(name, fileName);
        else
            QFile::remove(fileName);
    }
    return 1;
}

void TDataM::RunReportToFile(const QString& name, int kind, ReportRecord& parameters, const QString& fileName)
{
    TWaitCursor wait;
    THandleException::SaveToEventLog(QStringLiteral("Uruchomienie raportu ") + name +
                                     QStringLiteral(" z wdrukiem do pliku ") + fileName);
    const ReportPlugin* plugin = FindReportPlugin(name);
    if (!plugin)
        throw Exception(QStringLiteral("Ładowanie biblioteki ") + ReportPath(name) + QStringLiteral("."));
    if (!plugin->PrintReport) throw Exception(QStringLiteral("Mapowanie funkcji ReportFunction"));
    parameters.resize(ReportSlotCount);
    QString file = fileName;
    plugin->PrintReport(NextCall(), BrowseConnection, kind, 0, OutputPdf, parameters, Printer(), file);
}

int TDataM::ShowChart(const QString& name, QVariantList& parameters)
{
    const ReportPlugin* plugin = FindReportPlugin(name);
    if (!plugin)
        throw Exception(QStringLiteral("Bład ładowania raportu ") + name +
                        QStringLiteral(".\nProgram nie zawiera raportu o tej nazwie."));
    if (!plugin->PokazWykres) throw Exception(QStringLiteral("Wystąpił błąd podczas mapowania funkcji PokazWykres.\n"));
    plugin->PokazWykres(BrowseConnection, parameters);
    return 1;
}

void TDataM::PrintBrowser(ReportRowSource& rows, const QString& title)
{
    const ReportPlugin* plugin = FindReportPlugin(QStringLiteral("Gridlow"));
    if (!plugin)
        throw Exception(QStringLiteral("Bład ładowania biblioteki Gridlow.rpt.\nProgram nie zawiera tego raportu."));
    if (!plugin->PrintReport3) throw Exception(QStringLiteral("Wystąpił błąd podczas mapowania funkcji PrintReport3.\n"));
    TReportDialogHooks& dialog = Dialog();
    dialog.SetReportMode(2);
    dialog.SetReportName(title);
    if (dialog.ShowModal() != 1) return;
    const QVariantList record{title};
    const PrintParameters layout = dialog.GetPrintParameters();
    QString result;
    {
        TWaitCursor wait;
        plugin->PrintReport3(NextCall(), rows, 0, 0, dialog.PrintToPrinter(), record, layout, result, Printer());
    }
    dialog.ShowReportResult(result);
}

void TDataM::PrintBrowser(TWFDBGrid* grid, const QString& title)
{
    if (!grid) return;
    std::unique_ptr<QueryRowSource> rows = GridRows(*grid);
    PrintBrowser(*rows, title);
}

QString TDataM::ExportBrowser(ReportRowSource& rows, const QString& title)
{
    const QString folder = Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QDir::homePath();
    QString filter;
    QString fileName = UiService::Current().SaveFileName(
        QStringLiteral("Wybierz nazwę pliku"), folder + QLatin1Char('/') + TAlgoTools::CreateValidFileName(title),
        QStringLiteral("Pliki CSV (*.csv);;Pliki XML (*.xml)"), filter);
    if (fileName.isEmpty()) return {};
    const int kind = ExportKindOfFilter(filter);
    fileName = WithExportExtension(fileName, kind);
    QList<qint64> lossy;
    {
        TWaitCursor wait;
        std::unique_ptr<TProgressEntry> progress =
            MainFormHooks ? MainFormHooks->AddProgress(QStringLiteral("Eksport"), int(rows.RowCount()) + 2) : nullptr;
        lossy = WriteGridExport(rows, fileName, kind, UserExportSeparators(), [&progress] {
            if (progress) progress->StepBy();
        });
    }
    if (!lossy.isEmpty()) MsgBox(LostCharactersMessage(lossy), QStringLiteral("Uwaga"), MB_ICONWARNING);
    if (UserPreferences::CSVOtworz)
        RunFile(fileName, QString(), false, false);
    else
        MsgBox(QStringLiteral("Dokonano pomyślnego eskportu do pliku : ") + fileName, QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
    return fileName;
}

QString TDataM::ExportBrowser(TWFDBGrid* grid, const QString& title)
{
    if (!grid) return {};
    std::unique_ptr<QueryRowSource> rows = GridRows(*grid);
    return ExportBrowser(*rows, title);
}
