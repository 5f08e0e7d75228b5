#include "dormo/core/FormsLibrary.h"

#include <memory>
#include <type_traits>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <QWidget>

#include "dormo/core/Globals.h"
#include "platform/vcl/Exception.h"

void (*formsInit)(quintptr, quintptr) = nullptr;
void (*formsFinish)() = nullptr;
void (*formsAddModule)(const char*) = nullptr;
void (*formsAddValue)(const char*, const char*) = nullptr;
void (*formsSetConnectionType)(int, const char*) = nullptr;
void (*formsSetCountProcedureName)(const char*) = nullptr;
void (*formsSetStoreConfigProcedureName)(const char*) = nullptr;
int (*formsRunForms)() = nullptr;
int (*formsGetValue)(char*, char*) = nullptr;
void (*formsRunPrint)(int, const char*) = nullptr;
int (*getXML)(char*, int) = nullptr;
void (*formsAddMessage)(const char*, const char*, const char*, const char*, const char*, const char*,
                        const char*, const char*) = nullptr;
int (*formsGetMessage)(char*, char*, char*, char*, char*, char*, char*, char*) = nullptr;
void (*formsSetContext)(int, int, int, double, double, double, int, int) = nullptr;
void (*formsSetProjectsPath)(const char*) = nullptr;
void (*formsSetConfigPath)(const char*) = nullptr;
void (*formsSetBCBExternalProcedure)(TFormsExternalProcedure) = nullptr;

namespace {

const QString kDefaultName = QStringLiteral("Tabulon");

struct Engine
{
    QString name = kDefaultName;
    // Kept until the program ends. Dropping it never unloads the engine: QLibrary unloads only
    // when asked to.
    std::unique_ptr<QLibrary> library;
};

Engine& engine()
{
    static Engine e;
    return e;
}

// Every entry pointer with its name, in the order the entries are looked up.
template <typename Visit> void forEachEntry(Visit&& visit)
{
    visit(formsInit, "formsInit");
    visit(formsFinish, "formsFinish");
    visit(formsAddModule, "formsAddModule");
    visit(formsAddValue, "formsAddValue");
    visit(formsSetConnectionType, "formsSetConnectionType");
    visit(formsSetCountProcedureName, "formsSetCountProcedureName");
    visit(formsSetStoreConfigProcedureName, "formsSetStoreConfigProcedureName");
    visit(formsRunForms, "formsRunForms");
    visit(formsGetValue, "formsGetValue");
    visit(formsRunPrint, "formsRunPrint");
    visit(getXML, "getXML");
    visit(formsAddMessage, "formsAddMessage");
    visit(formsGetMessage, "formsGetMessage");
    visit(formsSetContext, "formsSetContext");
    visit(formsSetProjectsPath, "formsSetProjectsPath");
    visit(formsSetConfigPath, "formsSetConfigPath");
    visit(formsSetBCBExternalProcedure, "formsSetBCBExternalProcedure");
}

// The first missing entry stops the binding; those before it stay set.
void bindEntries(QLibrary& library)
{
    forEachEntry([&library](auto& pointer, const char* name) {
        const QFunctionPointer entry = library.resolve(name);
        if (!entry)
            throw Exception(QStringLiteral("Nie można dokonać mapowania funkcji ") +
                            QString::fromLatin1(name) + QStringLiteral(".\n") + library.errorString());
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(entry);
    });
}

// The program's folder first, as the engine ships beside the program; then the system's search.
std::unique_ptr<QLibrary> loadLibrary(const QString& name)
{
    auto library = std::make_unique<QLibrary>();
    if (QFileInfo(name).isRelative() && QCoreApplication::instance()) {
        library->setFileName(QDir(QCoreApplication::applicationDirPath()).filePath(name));
        if (library->load())
            return library;
    }
    library->setFileName(name);
    if (library->load())
        return library;
    throw Exception(QStringLiteral("Wystąpił błąd podczas ładowania biblioteki Tabulon.dll.\n") +
                    library->errorString());
}

// A freshly started program has not loaded the engine.
void resetFormsLibrary()
{
    engine() = Engine();
    forEachEntry([](auto& pointer, const char*) { pointer = nullptr; });
}

void registerReset()
{
    static const bool registered = (RegisterStateReset(&resetFormsLibrary), true);
    Q_UNUSED(registered);
}

} // namespace

void SetFormsLibraryName(const QString& name)
{
    registerReset();
    engine().name = name;
}

void LoadFormsLibrary(QWidget* parent)
{
    registerReset();
    Engine& e = engine();
    if (!e.library)
        e.library = loadLibrary(e.name);
    bindEntries(*e.library);
    const quintptr parentWindow = parent ? parent->winId() : 0;
    const quintptr applicationWindow = parent ? parent->window()->winId() : 0;
    formsInit(parentWindow, applicationWindow);
}
