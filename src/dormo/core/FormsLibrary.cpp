#include "dormo/core/FormsLibrary.h"

#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/forms/SilnikFormularzy.h"

using dormo::forms::SilnikFormularzy;

void (*formsInit)(quintptr, quintptr) = nullptr;
void (*formsFinish)() = nullptr;
void (*formsAddModule)(const QString&) = nullptr;
void (*formsAddValue)(const QString&, const QString&) = nullptr;
void (*formsSetConnectionType)(int, const QString&) = nullptr;
void (*formsSetCountProcedureName)(const QString&) = nullptr;
void (*formsSetStoreConfigProcedureName)(const QString&) = nullptr;
int (*formsRunForms)() = nullptr;
int (*formsGetValue)(QString&, QString&) = nullptr;
void (*formsRunPrint)(int, const QString&) = nullptr;
int (*getXML)(QString*, int) = nullptr;
void (*formsAddMessage)(const QString&, const QString&, const QString&, const QString&, const QString&,
                        const QString&, const QString&, const QString&) = nullptr;
int (*formsGetMessage)(QString&, QString&, QString&, QString&, QString&, QString&, QString&, QString&) = nullptr;
void (*formsSetContext)(int, int, int, double, double, double, int, int) = nullptr;
void (*formsSetProjectsPath)(const QString&) = nullptr;
void (*formsSetConfigPath)(const QString&) = nullptr;
void (*formsSetBCBExternalProcedure)(TFormsExternalProcedure) = nullptr;

namespace {

TFormsExternalProcedure externalProcedure = nullptr;

void bindEntries()
{
    formsInit = [](quintptr parent, quintptr application) { SilnikFormularzy().formsInit(parent, application); };
    formsFinish = [] { SilnikFormularzy().formsFinish(); };
    formsAddModule = [](const QString& module) { SilnikFormularzy().formsAddModule(module); };
    formsAddValue = [](const QString& name, const QString& value) { SilnikFormularzy().formsAddValue(name, value); };
    formsSetConnectionType = [](int kind, const QString& text) { SilnikFormularzy().formsSetConnectionType(kind, text); };
    formsSetCountProcedureName = [](const QString& name) { SilnikFormularzy().formsSetCountProcedureName(name); };
    formsSetStoreConfigProcedureName = [](const QString& name) {
        SilnikFormularzy().formsSetStoreConfigProcedureName(name);
    };
    formsRunForms = [] { return SilnikFormularzy().formsRunForms(); };
    formsGetValue = [](QString& name, QString& value) { return int(SilnikFormularzy().formsGetValue(name, value)); };
    formsRunPrint = [](int mode, const QString& file) { SilnikFormularzy().formsRunPrint(mode, file); };
    getXML = [](QString* buffer, int size) { return SilnikFormularzy().getXML(buffer, size); };
    formsAddMessage = [](const QString& source, const QString& type, const QString& name, const QString& text,
                         const QString& description, const QString& field, const QString& button,
                         const QString& procedure) {
        SilnikFormularzy().formsAddMessage({source, type, name, text, description, field, button, procedure});
    };
    formsGetMessage = [](QString& source, QString& type, QString& name, QString& text, QString& description,
                         QString& field, QString& button, QString& procedure) {
        dormo::forms::FormMessage m;
        const bool more = SilnikFormularzy().formsGetMessage(m);
        source = m.source;
        type = m.type;
        name = m.name;
        text = m.text;
        description = m.description;
        field = m.field;
        button = m.button;
        procedure = m.procedure;
        return more ? 2 : 4;
    };
    formsSetContext = [](int owner, int user, int value, double a, double b, double c, int extra1, int extra2) {
        SilnikFormularzy().formsSetContext(owner, user, value, a, b, c, extra1, extra2);
    };
    formsSetProjectsPath = [](const QString& path) { SilnikFormularzy().formsSetProjectsPath(path); };
    formsSetConfigPath = [](const QString& path) { SilnikFormularzy().formsSetConfigPath(path); };
    formsSetBCBExternalProcedure = [](TFormsExternalProcedure procedure) { externalProcedure = procedure; };
    // The engine computes on the edit connection, so it sees what an open editor has written.
    SilnikFormularzy().SetConnection([]() -> TADOConnection* { return DataM ? DataM->EditConnection : nullptr; });
}

// A freshly started program has not bound the engine.
void resetFormsLibrary()
{
    dormo::forms::ResetSilnikFormularzy();
    externalProcedure = nullptr;
    formsInit = nullptr;
    formsFinish = nullptr;
    formsAddModule = nullptr;
    formsAddValue = nullptr;
    formsSetConnectionType = nullptr;
    formsSetCountProcedureName = nullptr;
    formsSetStoreConfigProcedureName = nullptr;
    formsRunForms = nullptr;
    formsGetValue = nullptr;
    formsRunPrint = nullptr;
    getXML = nullptr;
    formsAddMessage = nullptr;
    formsGetMessage = nullptr;
    formsSetContext = nullptr;
    formsSetProjectsPath = nullptr;
    formsSetConfigPath = nullptr;
    formsSetBCBExternalProcedure = nullptr;
}

} // namespace

TFormsExternalProcedure FormsExternalProcedure() { return externalProcedure; }

void LoadFormsLibrary(QWidget* parent)
{
    static const bool registered = (RegisterStateReset(&resetFormsLibrary), true);
    Q_UNUSED(registered);
    bindEntries();
    const quintptr parentWindow = parent ? parent->winId() : 0;
    const quintptr applicationWindow = parent ? parent->window()->winId() : 0;
    formsInit(parentWindow, applicationWindow);
}
