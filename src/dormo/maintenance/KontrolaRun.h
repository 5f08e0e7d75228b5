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

class TCheckRun
{
public:
    TCheckRun(TADOConnection& connection, bool repair, TCheckRunContext context = TCheckRunContext::Current());

    // The list of the run: name=value lines, the value "0" until the run gives the function's
    // result, error or the failure that left it out. A name already listed (without case) is
    // listed once.
    void AddProcedure(const QString& name);
    const std::vector<std::pair<QString, QString>>& Procedures() const { return m_procedures; }
    QString ProcedureValue(const QString& name) const;

    // The arguments of one function; raises Exception with the text to show when a parameter
    // cannot be mapped or the name is registered by no function.
    QList<TCheckArgument> BuildParameters(const QString& procedureName);
    // The plan of the whole list; a line whose arguments fail is left out, its failure added to
    // the errors, made its value and counted failed.
    TCheckPlan BuildBatch();

    void ProcessServerMessage(const QString& text);
    // Runs the list; failures end up in Errors, never thrown.
    void Run();

    bool Naprawa() const { return m_repair; }
    int JournalId = 0;
    QStringList Errors;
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
    void AddError(const QString& text);
    void SetValue(const QString& name, const QString& value);
    void execute(const TCheckPlan& plan);
    QString listText() const;

    TADOConnection& m_connection;
    bool m_repair;
    TCheckRunContext m_context;
    std::vector<std::pair<QString, QString>> m_procedures;
    QString m_currentCall;
};
