#include "database/procedures/ServiceStates.h"

#include <QStringList>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// Which row a question is about: a company's or a partner's.
enum class Subject
{
    Company,
    Partner,
};

// The 0/1 of one column of the service's row of a company or a partner; 0 without a row.
int stateFlag(TADOConnection& c, const QString& service, const char* column, Subject subject, qint64 id, qint64 program)
{
    const QString key = subject == Subject::Company ? QStringLiteral("ID_FIRMY = :id and ID_UDZIALOWCA = 0")
                                                    : QStringLiteral("ID_UDZIALOWCA = :id and ID_FIRMY = 0");
    const QVariant value = c.Scalar(QStringLiteral("select ") + QLatin1String(column) +
                                        QStringLiteral(" from VELMOERP_USLUGI_STAN where USLUGA = :usluga and "
                                                       "PRG_KOD = :prg and ") +
                                        key,
                                    {{QStringLiteral("usluga"), service},
                                     {QStringLiteral("id"), id},
                                     {QStringLiteral("prg"), program}});
    return value.toInt() != 0 ? 1 : 0;
}

// A function of two arguments (the company's or partner's id, the program code) over one column.
void registerStateFunction(const char* name, const char* service, const char* column, Subject subject)
{
    const QString idName = subject == Subject::Company ? QStringLiteral("@IdFirmy") : QStringLiteral("@IdUdzialowca");
    db::RegisterProcedure({QString::fromLatin1(name),
                           {idName, QStringLiteral("@PrgKod")},
                           [service, column, subject, idName](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("Wynik")};
                               rows.AddRow({stateFlag(call.Connection, QString::fromLatin1(service), column, subject,
                                                      call.IntArg(idName), call.IntArg(QStringLiteral("@PrgKod")))});
                               call.Results.push_back(std::move(rows));
                           }});
}

bool companyExists(TADOConnection& c, qint64 company)
{
    return c.Scalar(QStringLiteral("select count(*) from FIRMA where ID_FIRMY = :id and ID_FIRMY <> 0"),
                    {{QStringLiteral("id"), company}})
               .toInt() > 0;
}

// Switches the e-office synchronisation of a company on (1) or off (0). The description of
// what stood in the way, empty when it was done: a company the office has not invited cannot
// be synchronised.
QString switchSynchronisation(TADOConnection& c, qint64 company, bool on, qint64 program)
{
    if (!companyExists(c, company))
        return QStringLiteral("Firma o identyfikatorze %1 nie istnieje.").arg(company);
    if (on && stateFlag(c, QStringLiteral("ER"), "ZAPROSZONA", Subject::Company, company, program) == 0)
        return QStringLiteral("Firma nie została zaproszona do współpracy w eOrvik.");
    c.Exec(QStringLiteral("update FIRMA set SynchronizacjaER = :on where ID_FIRMY = :id"),
           {{QStringLiteral("on"), on ? 1 : 0}, {QStringLiteral("id"), company}});
    return QString();
}

// Forgets everything the e-office service knew of the company for the program.
void removeIntegration(TADOConnection& c, qint64 company, qint64 program)
{
    if (!companyExists(c, company))
        throw EADOError(QStringLiteral("Firma o identyfikatorze %1 nie istnieje.").arg(company));
    c.RunInTransaction([company, program](TADOConnection& t) {
        t.Exec(QStringLiteral("delete from VELMOERP_USLUGI_STAN where USLUGA = 'ER' and PRG_KOD = :prg and "
                              "ID_FIRMY = :id"),
               {{QStringLiteral("prg"), program}, {QStringLiteral("id"), company}});
        t.Exec(QStringLiteral("update FIRMA set ER = 0, SynchronizacjaER = 0 where ID_FIRMY = :id"),
               {{QStringLiteral("id"), company}});
        return true;
    });
}

} // namespace

void RegisterServiceStateProcedures()
{
    registerStateFunction("ER_IntegracjaUruchomiona_FN", "ER", "URUCHOMIONA", Subject::Company);
    registerStateFunction("ER_CzyFirmaZaproszonaDoWspolpracy_FN", "ER", "ZAPROSZONA", Subject::Company);
    registerStateFunction("FX_IntegracjaUruchomiona_FN", "FX", "URUCHOMIONA", Subject::Company);
    registerStateFunction("FX_FirmaZsynchronizowana_FN", "FX", "ZSYNCHRONIZOWANA", Subject::Company);
    registerStateFunction("FX_UdzialowiecZsynchronizowany_FN", "FX", "ZSYNCHRONIZOWANA", Subject::Partner);

    db::RegisterProcedure({QStringLiteral("ER_KonfiguracjaWylacz_P"),
                           {QStringLiteral("@IdFirmy"), QStringLiteral("@Wlacz"), QStringLiteral("@PrgKod"),
                            QStringLiteral("@OpisBledu")},
                           [](db::ProcedureCall& call) {
                               const QString problem = switchSynchronisation(
                                   call.Connection, call.IntArg(QStringLiteral("@IdFirmy")),
                                   call.IntArg(QStringLiteral("@Wlacz")) != 0, call.IntArg(QStringLiteral("@PrgKod")));
                               call.SetOutput(QStringLiteral("@OpisBledu"), problem);
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("OpisBledu")};
                               rows.AddRow({problem});
                               call.Results.push_back(std::move(rows));
                           }});
    db::RegisterProcedure({QStringLiteral("ER_IntegracjaUsun_P"),
                           {QStringLiteral("@IdFirmy"), QStringLiteral("@PrgKod")},
                           [](db::ProcedureCall& call) {
                               removeIntegration(call.Connection, call.IntArg(QStringLiteral("@IdFirmy")),
                                                 call.IntArg(QStringLiteral("@PrgKod")));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_eOrvik_InboxNipKontrahenta"),
                           {QStringLiteral("@IdDokumentu")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("NIP")};
                               for (auto found = call.Connection.Query(
                                        QStringLiteral("select coalesce(NIP_KONTRAHENTA, '') from BUF_DOKUMENT where "
                                                       "ID_BUF_DOKUMENT = :id"),
                                        {{QStringLiteral("id"), call.IntArg(QStringLiteral("@IdDokumentu"))}});
                                    found && !found->AtEnd(); found->Next())
                                   rows.AddRow({found->Value(0).toString()});
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database
