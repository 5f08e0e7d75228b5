#include "dormo/core/Startup.h"

#include <map>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpWeb.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/tools/Zasoby.h"
#include "platform/vcl/Exception.h"

namespace {

struct LongLived
{
    QString className;
    LongLivedCreator creator;
};

std::map<int, LongLived>& longLived()
{
    static std::map<int, LongLived> windows;
    return windows;
}

} // namespace

void RegisterLongLivedWindow(int order, const QString& className, LongLivedCreator creator)
{
    longLived()[order] = {className, std::move(creator)};
}

void ReportStartupException(std::exception_ptr error)
{
    const Exception e = ToException(error);
    if (Ctx)
        Ctx->HandleException().Do(e, QString(), QString());
    else
        MsgBox(e.Message, QStringLiteral("Problem"), 16, 0);
}

void FinalizeContext()
{
    if (!Ctx)
        return;
    THandleException::SaveToEventLog(QStringLiteral("Finalize."), EVENTLOG_INFORMATION_TYPE);
    delete Ctx;
    Ctx = nullptr;
}

bool CreateLongLivedWindows()
{
    // The data module is the second window: the main window's constructor runs before it.
    if (!longLived().count(2))
        RegisterLongLivedWindow(2, QStringLiteral("TDataM"), [] {
            DataM = new TDataM(qApp);
            return DataM.data();
        });
    try {
        for (auto& [order, window] : longLived()) {
            if (window.creator)
                window.creator();
        }
    } catch (...) {
        ReportStartupException(std::current_exception());
        return false;
    }
    return true;
}

bool InstallQtTranslations()
{
    auto* application = QCoreApplication::instance();
    if (!application)
        return false;
    // Qt's own dialogs and buttons ("Anuluj", "Tak", the file chooser) in Polish.
    auto* translator = new QTranslator(application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        THandleException::SaveToEventLog(
            QStringLiteral("Brak polskiego tłumaczenia Qt (qtbase_pl.qm) w folderze ") + folder, EVENTLOG_WARNING_TYPE);
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

int WinMain(int argc, char** argv)
{
    ResetProgramState();
    TApplication app(argc, argv);
    int exitCode = 0;
    InstallQtTranslations();
    try {
        Ctx = new TContext();
        if (WebHelpSystem)
            WebHelpSystem->SetResolver(&ResolveHelpUrl);
        QApplication::setApplicationName(QStringLiteral("dormo"));
        QApplication::setOrganizationName(QStringLiteral("velmo"));
        QApplication::setApplicationDisplayName(QStringLiteral("Velmo Dormo"));
        QApplication::setWindowIcon(TZasoby::ProgramIcon());
        dormo::ApplyKeyLocation();
        exitCode = dormo::RunKeyCommand(QApplication::arguments());
        if (exitCode < 0) {
            exitCode = 0;
            if (CreateLongLivedWindows())
                QApplication::exec();
        }
    } catch (...) {
        ReportStartupException(std::current_exception());
    }
    delete DataM.data();
    FinalizeContext();
    return exitCode;
}
