#pragma once
// The forms engine of the declarations: keeps one current form (its modules with their values
// and its messages), loads the modules' definitions from the form files, computes them, checks
// them, writes their official XML and prints them. It knows nothing of any declaration: what a
// form computes beyond its own formulas comes from the count procedure that the host names and
// registers, what it shows of the taxpayer from the context values the host gives.
//
// Values travel as QString in both directions, of any length. Amounts are decimal text with a
// dot, dates ISO, flags "1"/"0". Buttons of a form name host actions that the host binds in its
// own table (SetHostAction); nothing named in a form file or a stored message is run otherwise.

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/forms/Decimal.h"
#include "platform/forms/FormDefinition.h"

class TADOConnection;

namespace dormo::forms {

// One message of the form, its eight texts in the order of formsAddMessage.
struct FormMessage
{
    QString source;
    QString type; // I information, W warning, E error, V error against the official schema
    QString name;
    QString text;
    QString description;
    QString field;
    QString button;
    QString procedure;

    friend bool operator==(const FormMessage&, const FormMessage&) = default;
};

// What formsGetValue answers.
enum class ValueStep
{
    Module = 1,
    Field = 2,
    End = 4,
};

// What formsRunPrint is asked to do.
enum class PrintMode
{
    Preview = 0,
    Printer = 6,
    PdfFile = 7,
};

class TSilnikFormularzy
{
public:
    // The name of a module marker among the values read out.
    static inline const QString ModuleMarker = QStringLiteral("Formularz");
    // Sources of the messages the engine makes itself; they are made again at every check.
    static inline const QString RulesSource = QStringLiteral("Formularz");
    static inline const QString SchemaSource = QStringLiteral("Schemat XML");

    TSilnikFormularzy();
    ~TSilnikFormularzy();

    // The entries of the host.
    void formsInit(quintptr parentWindow, quintptr applicationWindow);
    void formsFinish();
    void formsSetProjectsPath(const QString& path);
    void formsSetConfigPath(const QString& path);
    // Accepted and ignored: the engine works through the connection the host gives
    // (SetConnection) and never sees a connection string.
    void formsSetConnectionType(int kind, const QString& connectionString);
    void formsSetCountProcedureName(const QString& name);
    void formsSetStoreConfigProcedureName(const QString& name);
    void formsSetContext(int ownerId, int userId, int value, double dateA, double dateB, double dateC, int extra1,
                         int extra2);
    // Raises FormError: the missing-file text, or why the file cannot be used.
    void formsAddModule(const QString& module);
    void formsAddValue(const QString& name, const QString& value);
    void formsAddMessage(const FormMessage& message);
    // The host's window of the form runs it (SetRunner); without one the form is computed and
    // nothing is saved (0).
    int formsRunForms();
    void formsRunPrint(int mode, const QString& fileName);
    // Next value: Module (its name in value), Field, then End, after which reading starts over.
    ValueStep formsGetValue(QString& name, QString& value);
    // Next message, true; false at the end, after which reading starts over.
    bool formsGetMessage(FormMessage& message);
    // With no buffer: minus the XML's length. With one: the XML in it, its length returned.
    int getXML(QString* buffer, int size);

    // The host's side.
    void SetConnection(std::function<TADOConnection*()> connection) { m_connection = std::move(connection); }
    // The template's procedure name, which the count procedure dispatches on.
    void SetTemplateProcedure(const QString& name) { m_templateProcedure = name; }
    // A value of the context a field's source may name as "kontekst.<name>".
    void SetContextValue(const QString& name, const QString& value) { m_context.insert(name, value); }
    QString ContextValue(const QString& name) const { return m_context.value(name); }
    // The host's action a button of a form may name.
    void SetHostAction(const QString& name, std::function<void()> action);
    // Runs the host action a button names; false when the host has none of that name.
    bool RunHostAction(const QString& name) const;
    // The host's external procedure a form's button may call by the operation's name with two
    // arguments; its answer, text of any length ("a|b" for two values), empty for nothing.
    using ExternalProcedure = std::function<QString(const QString&, const QString&, const QString&)>;
    void SetExternalProcedure(ExternalProcedure procedure) { m_externalProcedure = std::move(procedure); }
    // Runs a module's button: its host action, or its operation of the external procedure with
    // the arguments it names, the answer's parts put into its fields (and their dependents
    // computed). An empty answer, or "N" (nothing changed), leaves the form as it is. False when
    // the host has neither.
    bool RunButton(int module, int button);
    void SetRunner(std::function<int(TSilnikFormularzy&)> runner) { m_runner = std::move(runner); }
    // The host's preview of the printout, which formsRunPrint's mode 0 shows.
    void SetPreview(std::function<void(TSilnikFormularzy&)> preview) { m_preview = std::move(preview); }
    // The parameters the store-config procedure keeps for the form.
    QString StoreConfigProcedure() const { return m_storeConfigProcedure; }

    // A value of a module already added (formsAddValue puts values into the last one), as the
    // form's window sets what the user typed.
    void SetValue(int module, const QString& name, const QString& value);

    // Computes every module: context sources, the count procedure, the formulas; then checks the
    // rules. Raises when the count procedure fails.
    void Compute();
    // After one value changed: its dependents only, in order.
    void ComputeDependents(int module, const QString& field);
    // The rules' messages made again (I, W, E).
    void Check();

    struct ModuleInstance
    {
        QString name;
        std::shared_ptr<const FormDefinition> form;
        const ModuleDefinition* definition = nullptr;
        // Values in the order they came; the index finds them.
        QList<std::pair<QString, QString>> values;
        QHash<QString, int> index;
        // Numbers of the definition's positions, kept beside the texts for the formulas.
        std::vector<Decimal> numbers;

        QString Value(const QString& name) const;
        void Set(const QString& name, const QString& value);
    };
    const std::vector<ModuleInstance>& Modules() const { return m_modules; }
    QList<FormMessage> Messages() const;
    QString ProjectsPath() const { return m_projectsPath; }

private:
    void computeModule(ModuleInstance& m);
    void runCountProcedure();
    void evaluate(ModuleInstance& m, int field);
    Decimal tableSum(const ModuleInstance& m, int field) const;
    QString buildXml();
    void replaceMessages(const QString& source, const QList<FormMessage>& messages);

    QString m_projectsPath;
    QString m_configPath;
    QString m_countProcedure;
    QString m_storeConfigProcedure;
    QString m_templateProcedure;
    QHash<QString, QString> m_context;
    std::function<TADOConnection*()> m_connection;
    std::function<int(TSilnikFormularzy&)> m_runner;
    std::function<void(TSilnikFormularzy&)> m_preview;
    QHash<QString, std::function<void()>> m_hostActions;
    ExternalProcedure m_externalProcedure;

    std::vector<ModuleInstance> m_modules;
    QList<FormMessage> m_messages;
    int m_readModule = 0;
    int m_readValue = -1;
    int m_readMessage = 0;
    QString m_xml;
    bool m_xmlReady = false;
};

// The process's engine, which the host binds its entries to.
TSilnikFormularzy& SilnikFormularzy();
// A fresh engine, as a newly started program has.
void ResetSilnikFormularzy();

} // namespace dormo::forms
