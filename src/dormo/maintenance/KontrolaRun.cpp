#include "dormo/maintenance/KontrolaRun.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "dormo/core/Globals.h"
#include "dormo/maintenance/FunkcjeKontrolne.h"
#include "dormo/maintenance/SqlTypes.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kLogTitle = QStringLiteral("Kontrola i naprawa danych");

void writeLog(const QString& text, int type)
{
    THandleException::SaveToEventLog(text, type, 1, 0);
}

int numberOf(const QString& value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok ? number : 0;
}

QString quotedName(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

TCheckRunContext TCheckRunContext::Current()
{
    TCheckRunContext context;
    context.State = Ctx ? int(Ctx->GetState()) : 0;
    context.Uzytkownik = TAktualnyUzytkownik::ID;
    context.Firma = TAktualnaFirma::ID;
    context.Udzialowiec = TAktualnyUdzialowiec::ID;
    context.Rok = MiesiacAktualny.Rok;
    context.Miesiac = MiesiacAktualny.Miesiac;
    return context;
}

QString TCheckCallPlan::Text() const
{
    QStringList arguments;
    for (const TCheckArgument& argument : Arguments)
        arguments << argument.Text();
    return QStringLiteral("Exec @Result=") + Procedure + u' ' + arguments.join(QStringLiteral(", ")) + u';';
}

void TCheckProcedures::Add(const QString& name)
{
    for (const auto& line : m_lines)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return;
    m_lines.emplace_back(name, QStringLiteral("0"));
}

QString TCheckProcedures::Value(const QString& name) const
{
    for (const auto& line : m_lines)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    return {};
}

void TCheckProcedures::SetValue(const QString& name, const QString& value)
{
    for (auto& line : m_lines)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0) {
            line.second = value;
            return;
        }
}

QString TCheckProcedures::Text() const
{
    QString text;
    for (const auto& [name, value] : m_lines)
        text += name + u'=' + value + u'\n';
    return text;
}

TCheckRun::TCheckRun(bool repair, TCheckRunContext context, TCheckProcedures* list)
    : m_repair(repair), m_context(context), m_list(list ? list : &m_own)
{
}

void TCheckRun::AddError(const QString& text)
{
    if (ErrorList)
        ErrorList->append(text);
    else
        MsgBoxStop(text);
}

QList<TCheckArgument> TCheckRun::BuildParameters(const QString& procedureName)
{
    const TCheckFunction* function = FindCheckFunction(procedureName);
    // Only functions the program registers run: a name from the table that none answers to is
    // refused here instead of being called.
    if (!function)
        throw Exception(QStringLiteral("Procedura ") + quotedName(procedureName) +
                        QStringLiteral(" nie jest funkcją kontrolną programu!"));
    const QDate first(m_context.Rok, std::max(1, m_context.Miesiac), 1);
    const auto wrongContext = [&](const QString& parameter) {
        return Exception(QStringLiteral("Procedura ") + quotedName(procedureName) + QStringLiteral(" oczekuje parametru ") +
                         quotedName(parameter) + QStringLiteral(" w złym kontekście!"));
    };
    QList<TCheckArgument> arguments;
    for (const TCheckParameter& parameter : function->Parameters) {
        TCheckArgument argument;
        argument.Name = parameter.Name;
        argument.TypeId = parameter.TypeId;
        argument.Contract = TCheckCall::ContractName(parameter.Name);
        const QString& c = argument.Contract;
        if (c == QLatin1String("@id_funkcji"))
            argument.Variable = QStringLiteral("@IDFunkcji");
        else if (c == QLatin1String("@id_dziennika"))
            argument.Variable = QStringLiteral("@IDDziennika");
        else if (c == QLatin1String("@tryb"))
            argument.Variable = QStringLiteral("@Tryb");
        else if (c == QLatin1String("@id_uzytkownika"))
            argument.Value = m_context.Uzytkownik;
        else if (c == QLatin1String("@id_firmy")) {
            if (m_context.State != int(TContext::Company))
                throw wrongContext(parameter.Name);
            argument.Value = m_context.Firma;
        } else if (c == QLatin1String("@id_udzialowca")) {
            if (m_context.State != int(TContext::Partner))
                throw wrongContext(parameter.Name);
            argument.Value = m_context.Udzialowiec;
        } else if (c == QLatin1String("@aktualny_rok"))
            argument.Value = m_context.Rok;
        else if (c == QLatin1String("@aktualny_miesiac"))
            argument.Value = m_context.Miesiac;
        else if (c == QLatin1String("@data_od"))
            argument.Value = QDateTime(first, QTime(0, 0));
        else if (c == QLatin1String("@data_do"))
            argument.Value = QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59, 999));
        else
            throw Exception(QStringLiteral("Procedura ") + quotedName(procedureName) +
                            QStringLiteral(" posiada nieznany parametr ") + quotedName(parameter.Name) + u'!');
        if (argument.Variable.isEmpty()) {
            argument.Value = ConvertForSqlType(argument.Value, argument.TypeId);
            argument.Literal = SqlLiteral(argument.Value, argument.TypeId);
        }
        arguments << argument;
    }
    return arguments;
}

TCheckPlan TCheckRun::BuildBatch()
{
    TCheckPlan plan;
    plan.IdUzytkownika = m_context.Uzytkownik;
    plan.Tryb = m_repair ? 1 : 0;
    plan.ProcedureCount = m_list->Count();
    SubTitle = QStringLiteral("Trwa przygotowanie procesu ") +
               (m_repair ? QStringLiteral("naprawy") : QStringLiteral("kontroli")) + QStringLiteral(" ...");
    SubCount = m_list->Count();
    SubStep = 0;
    for (const auto& [name, value] : m_list->Lines()) {
        ++SubStep;
        try {
            plan.Calls.push_back({name, BuildParameters(name)});
        } catch (const Exception& e) {
            AddError(e.Message);
            m_list->SetValue(name, e.Message);
            ++ErrorCount;
        }
        if (OnProgress)
            OnProgress();
    }
    SubTitle.clear();
    SubCount = 0;
    return plan;
}

void TCheckRun::ProcessServerMessage(const QString& text)
{
    if (text.size() <= 5 || !text.startsWith(u'[') || !text.endsWith(u']') || !text.contains(u':'))
        return;
    const qsizetype colon = text.indexOf(u':');
    const QString key = text.mid(1, colon - 1);
    const QString value = text.mid(colon + 1, text.size() - colon - 2);
    const int number = numberOf(value);
    if (key == QLatin1String("JOURNALID")) {
        if (JournalTarget)
            *JournalTarget = number;
    }
    else if (key == QLatin1String("PROCEDURECOUNT"))
        ProcedureCount = number;
    else if (key == QLatin1String("SUBCOUNT"))
        SubCount = number;
    else if (key == QLatin1String("PROCEDURESTEP"))
        ProcedureStep = number;
    else if (key == QLatin1String("SUBSTEP"))
        SubStep = number;
    else if (key == QLatin1String("PROCEDURENAME")) {
        SubTitle.clear();
        SubCount = 0;
        CurrentProcedure = value;
        const QString call = callText(CurrentProcedure);
        writeLog(kLogTitle + QStringLiteral("\nStart wykonywania procedury (%1) %2").arg(ProcedureStep).arg(CurrentProcedure) +
                     (call.isEmpty() ? QString() : u'\n' + call),
                 EVENTLOG_INFORMATION_TYPE);
    } else if (key == QLatin1String("MAINTITLE"))
        MainTitle = value;
    else if (key == QLatin1String("SUBTITLE"))
        SubTitle = value;
    else if (key == QLatin1String("PROCEDURERESULT")) {
        if (number == 2)
            ++OkCount;
        else
            ++FaultCount;
        if (!CurrentProcedure.isEmpty())
            m_list->SetValue(CurrentProcedure, value);
        writeLog(kLogTitle + QStringLiteral("\nKoniec wykonywania procedury (%1) %2\nRezultat wykonania procedury %3")
                            .arg(ProcedureStep)
                            .arg(CurrentProcedure, value),
            value == QLatin1String("2") ? EVENTLOG_INFORMATION_TYPE : EVENTLOG_WARNING_TYPE);
    } else if (key == QLatin1String("PROCEDUREERROR")) {
        ++ErrorCount;
        if (!CurrentProcedure.isEmpty())
            m_list->SetValue(CurrentProcedure, value);
        AddError(value);
        writeLog(kLogTitle + QStringLiteral("\nKoniec wykonywania procedury (%1) %2\nBłąd wykonanai procedury: %3")
                            .arg(ProcedureStep)
                            .arg(CurrentProcedure, value),
            EVENTLOG_WARNING_TYPE);
    } else
        return;
    if (OnProgress)
        OnProgress();
}

QString TCheckRun::callText(const QString& procedure) const
{
    for (const TCheckCallPlan& call : m_plan.Calls)
        if (call.Procedure.compare(procedure, Qt::CaseInsensitive) == 0)
            return call.Text();
    return {};
}

void TCheckRun::ExecutePlan(TADOConnection& connection, const TCheckPlan& plan,
                            const std::function<void(const QString&)>& sink)
{
    const auto message = [&sink](const QString& key, const QVariant& value) {
        sink(u'[' + key + u':' + value.toString() + u']');
    };
    // The journal row must survive whatever the functions do, so it is written on its own.
    if (connection.InTransaction())
        throw Exception(QStringLiteral("Kontrola i naprawa danych nie może rozpocząć się w otwartej transakcji."));
    const std::shared_ptr<dormo::db::SessionInterrupt> interrupt = connection.Interrupter();
    int step = 0;
    message(QStringLiteral("PROCEDURECOUNT"), plan.ProcedureCount);
    message(QStringLiteral("PROCEDURESTEP"), step);
    const QVariant journal =
        connection.Scalar(QStringLiteral("insert into VELMO_DZIENNIK_KONTROLI (ID_UZYTKOWNIKA, PRGKOD, RODZAJ) values "
                                         "(:uzytkownik, :prgkod, :rodzaj) returning ID_DZIENNIKA"),
                          {{QStringLiteral("uzytkownik"), plan.IdUzytkownika},
                           {QStringLiteral("prgkod"), plan.PrgKod},
                           {QStringLiteral("rodzaj"), plan.Tryb == 0 ? QStringLiteral("K") : QStringLiteral("N")}});
    message(QStringLiteral("JOURNALID"), journal);

    for (const TCheckCallPlan& planned : plan.Calls) {
        QVariant functionId;
        QString title;
        const auto row = connection.Query(QStringLiteral("select ID_FUNKCJI_KONTROLI, NAZWA from VELMO_FUNKCJA_KONTROLI "
                                                         "where NAZWA_PROCEDURY = :nazwa"),
                                          {{QStringLiteral("nazwa"), planned.Procedure}});
        if (row && !row->AtEnd()) {
            functionId = row->Value(0);
            title = row->Value(1).toString();
        }
        message(QStringLiteral("PROCEDURENAME"), planned.Procedure);
        message(QStringLiteral("MAINTITLE"), title);
        QVariantMap arguments;
        for (const TCheckArgument& argument : planned.Arguments) {
            QVariant value = argument.Value;
            if (argument.Variable == QLatin1String("@IDFunkcji"))
                value = functionId;
            else if (argument.Variable == QLatin1String("@IDDziennika"))
                value = journal;
            else if (argument.Variable == QLatin1String("@Tryb"))
                value = plan.Tryb;
            arguments.insert(argument.Contract, value);
        }
        const TCheckFunction* function = FindCheckFunction(planned.Procedure);
        // The procedure an error names: the function's own once it runs, "?" before.
        QString where = QStringLiteral("?");
        try {
            if (!function)
                throw Exception(QStringLiteral("Funkcja kontrolna nie jest już zarejestrowana"));
            where = planned.Procedure;
            int result = 0;
            connection.RunInTransaction([&](TADOConnection& own) {
                TCheckCall call(own, arguments, sink);
                result = function->Body(call);
                return true;
            });
            message(QStringLiteral("PROCEDURERESULT"), result);
        } catch (const Exception& e) {
            // Rolled back by RunInTransaction. A stopped run ends here; any other error is the
            // function's outcome.
            if (interrupt->Requested())
                throw;
            message(QStringLiteral("PROCEDUREERROR"), e.Message + u'|' + where + QStringLiteral("|0"));
        } catch (const std::exception& e) {
            if (interrupt->Requested())
                throw;
            message(QStringLiteral("PROCEDUREERROR"), QString::fromUtf8(e.what()) + u'|' + where + QStringLiteral("|0"));
        }
        message(QStringLiteral("PROCEDURESTEP"), ++step);
    }
}

TCheckPlan TCheckRun::Start()
{
    const int lines = m_list->Count();
    writeLog(kLogTitle + QStringLiteral(" - start\nTryb %1,\n%2 procedur do wkonania:\n%3")
                             .arg(m_repair ? QStringLiteral("naprawy") : QStringLiteral("kontroli"))
                             .arg(lines)
                             .arg(m_list->Text()),
             EVENTLOG_INFORMATION_TYPE);
    ProcedureCount = lines;
    SubCount = 0;
    CurrentProcedure.clear();
    m_plan = BuildBatch();
    return m_plan;
}

void TCheckRun::Finish()
{
    const int type = ErrorCount != 0   ? EVENTLOG_ERROR_TYPE
                     : FaultCount != 0 ? EVENTLOG_WARNING_TYPE
                                       : EVENTLOG_INFORMATION_TYPE;
    const QString errors = ErrorList && !ErrorList->isEmpty() ? ErrorList->join(u'\n') : QStringLiteral("brak");
    writeLog(kLogTitle + QStringLiteral(" - stop\n%1 procedur, w tym zakończone poprawnie %2, niepoprawnie %3, z błędem "
                                        "wykonania procedur %4:\n%5Błędy wykonania procedur: %6")
                             .arg(m_list->Count())
                             .arg(OkCount)
                             .arg(FaultCount)
                             .arg(ErrorCount)
                             .arg(m_list->Text(), errors),
             type);
}

void TCheckRun::Run(TADOConnection& connection)
{
    if (JournalTarget)
        *JournalTarget = 0;
    if (m_list->Count() == 0) {
        AddError(QStringLiteral("Niezainicjowane parametry!"));
        return;
    }
    try {
        ExecutePlan(connection, Start(), [this](const QString& text) { ProcessServerMessage(text); });
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString());
        AddError(e.Message);
    } catch (const std::exception& e) {
        AddError(QString::fromUtf8(e.what()));
    }
    Finish();
}
