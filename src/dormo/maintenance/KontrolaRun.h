#pragma once
// One run of the data checks or repairs: the plan of calls made from the run's list of function
// names (each function's declared parameters mapped by name to the run's values), the journal row
// opened first, outside any transaction, then each registered function called with typed
// arguments in a transaction of its own on the run's connection. Progress and outcomes travel as
// "[KEY:value]" messages (PROCEDURECOUNT, PROCEDURESTEP, JOURNALID, PROCEDURENAME, MAINTITLE,
// SUBTITLE, SUBCOUNT, SUBSTEP, PROCEDURERESULT, PROCEDUREERROR) through ProcessServerMessage; the
// start, each call (as a literal text) and the end are written to the event log.

#include <functional>
#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TADOConnection;

// What the arguments of a run come from: the context (0 empty, 1 partner, 2 company), the
// signed-in user, the current company and partner and the current accounting month.
struct TCheckRunContext
{
    int State = 0;
    int Uzytkownik = 0;
    int Firma = 0;
    int Udzialowiec = 0;
    int Rok = 0;
    int Miesiac = 0;

    // The program's current ones.
    static TCheckRunContext Current();
};

struct TCheckArgument
{
    QString Name;     // as the function declares it
    QString Contract; // the contract's name it stands for
    int TypeId = 0;
    QString Variable; // "@IDFunkcji", "@IDDziennika" or "@Tryb": a value of the run itself
    QVariant Value;   // otherwise the typed value
    QString Literal;  // and its literal

    // "name=value" as the call is written.
    QString Text() const { return Name + u'=' + (Variable.isEmpty() ? Literal : Variable); }
};

struct TCheckCallPlan
{
    QString Procedure;
    QList<TCheckArgument> Arguments;

    // "Exec @Result=NAME @a=1, @b='x';"
    QString Text() const;
};

struct TCheckPlan
{
    int PrgKod = 2;
    int IdUzytkownika = 0;
    int Tryb = 0;
    int ProcedureCount = 0; // every line of the list, those left out included
    std::vector<TCheckCallPlan> Calls;
};

// The list of a run: name=value lines, the value "0" until the run gives the function's result,
// its error or the failure that left it out. Names are compared without case: a name already
// listed is listed once.
class TCheckProcedures
{
public:
    void Add(const QString& name);
    int Count() const { return int(m_lines.size()); }
    QString Value(const QString& name) const;
    void SetValue(const QString& name, const QString& value);
    // Every line as "name=value" followed by a line break.
    QString Text() const;
    const std::vector<std::pair<QString, QString>>& Lines() const { return m_lines; }

private:
    std::vector<std::pair<QString, QString>> m_lines;
};

// The state of one run and what happens on the caller's thread: the plan, the interpretation of
// the run's messages, the counters and the event-log entries. The calls themselves run in
// ExecutePlan, which touches nothing but its connection, so it may run on a worker thread.
class TCheckRun
{
public:
    // list: the caller's list of the run (the run's own when none).
    explicit TCheckRun(bool repair, TCheckRunContext context = TCheckRunContext::Current(),
                       TCheckProcedures* list = nullptr);

    void AddProcedure(const QString& name) { m_list->Add(name); }
    TCheckProcedures& Procedures() { return *m_list; }
    QString ProcedureValue(const QString& name) const { return m_list->Value(name); }

    // The arguments of one function; raises Exception with the text to show when a parameter
    // cannot be mapped or the name is registered by no function.
    QList<TCheckArgument> BuildParameters(const QString& procedureName);
    // The plan of the whole list; a line whose arguments fail is left out, its failure added to
    // the errors, made its value and counted failed.
    TCheckPlan BuildBatch();

    void ProcessServerMessage(const QString& text);
    // The start of a run: its entry in the event log, the counters reset, the plan built and
    // kept (the log names each call as it starts).
    TCheckPlan Start();
    // The end of a run: its entry, of the type its outcome gives.
    void Finish();
    // A whole run on the caller's thread and connection; failures end up in the errors, never
    // thrown.
    void Run(TADOConnection& connection);

    // Runs the plan on the connection: the journal row first, outside any transaction, then
    // each registered function in a transaction of its own, every message handed to the sink.
    // A function's failure is its PROCEDUREERROR and the run goes on; an interrupted
    // connection ends the run with its failure (the function's transaction rolled back).
    static void ExecutePlan(TADOConnection& connection, const TCheckPlan& plan,
                            const std::function<void(const QString&)>& sink);

    void AddError(const QString& text);
    // Number of lines less the correct, incorrect and failed ones.
    int UnknownCount() const { return m_list->Count() - ErrorCount - FaultCount - OkCount; }

    bool Naprawa() const { return m_repair; }
    int JournalId = 0;
    // The run's errors; ErrorList may point the run at the caller's list instead (null: each
    // error is shown in a stop box).
    QStringList Errors;
    QStringList* ErrorList = &Errors;
    int* JournalTarget = &JournalId;
    int ProcedureCount = -1;
    int ProcedureStep = -1;
    int SubCount = -1;
    int SubStep = -1;
    int OkCount = 0;
    int FaultCount = 0;
    int ErrorCount = 0;
    QString CurrentProcedure;
    QString MainTitle;
    QString SubTitle;
    // Called after each message the run took in (a window repaints its progress).
    std::function<void()> OnProgress;

private:
    QString callText(const QString& procedure) const;

    bool m_repair;
    TCheckRunContext m_context;
    TCheckProcedures m_own;
    TCheckProcedures* m_list;
    TCheckPlan m_plan;
};
