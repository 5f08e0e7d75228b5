// A forms engine for the binding's tests: every entry the binding looks up (getXML left out when
// built WITHOUT_GETXML), doing nothing but counting initialisations.
#include <cstdint>

#define ENTRY extern "C" __attribute__((visibility("default")))

namespace {
int initCalls = 0;
std::uintptr_t lastParent = 0;
std::uintptr_t lastApplication = 0;
} // namespace

ENTRY void formsInit(std::uintptr_t parent, std::uintptr_t application)
{
    ++initCalls;
    lastParent = parent;
    lastApplication = application;
}
ENTRY void formsFinish() {}
ENTRY void formsAddModule(const char*) {}
ENTRY void formsAddValue(const char*, const char*) {}
ENTRY void formsSetConnectionType(int, const char*) {}
ENTRY void formsSetCountProcedureName(const char*) {}
ENTRY void formsSetStoreConfigProcedureName(const char*) {}
ENTRY int formsRunForms()
{
    return 0;
}
ENTRY int formsGetValue(char*, char*)
{
    return 4;
}
ENTRY void formsRunPrint(int, const char*) {}
#ifndef WITHOUT_GETXML
ENTRY int getXML(char*, int)
{
    return 0;
}
#endif
ENTRY void formsAddMessage(const char*, const char*, const char*, const char*, const char*, const char*,
                           const char*, const char*)
{
}
ENTRY int formsGetMessage(char*, char*, char*, char*, char*, char*, char*, char*)
{
    return 4;
}
ENTRY void formsSetContext(int, int, int, double, double, double, int, int) {}
ENTRY void formsSetProjectsPath(const char*) {}
ENTRY void formsSetConfigPath(const char*) {}
ENTRY void formsSetBCBExternalProcedure(void (*)(const char*, const char*, const char*, char*)) {}

// For the tests only: how often formsInit ran and with which windows.
ENTRY int testInitCalls(std::uintptr_t* parent, std::uintptr_t* application)
{
    *parent = lastParent;
    *application = lastApplication;
    return initCalls;
}
