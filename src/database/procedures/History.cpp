#include "database/procedures/History.h"

#include "database/procedures/SearchBase.h"

#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DateTime.h"

namespace dormo::database {

namespace {

const QString kInsert = QStringLiteral(
    "insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, NrDokumentu, IDWlasciciela, TypWlasciciela, "
    "NazwaWlasciciela, ZapisDoBufora, IDUzytkownika, DataModyfikacji, IDPrivFirmy) values (:typ, :rodzaj, "
    ":id, "
    ":numer, :wlasciciel, :typWlasciciela, :nazwa, :bufor, :uzytkownik, :data, :firma)");

// The user signed in on this session: the sign-in records the program's process and host in the
// user's row, with the server process of the connection it signed in on. A program whose
// connections are served by several server processes is found by its own process and host; the
// row naming this very server process wins.
QVariant sessionUser(TADOConnection& connection)
{
    const db::SessionInfo session = connection.DescribeSession();
    bool ok = false;
    const qint64 process = session.processId.trimmed().toLongLong(&ok);
    if (!ok) return {};
    return connection.Scalar(
        QStringLiteral("select ID from KP_UZYTKOWNIK where HOSTPROCESS = :proces and ADRES_IP = :host "
                       "order by case when NR_SPID = :spid then 0 else 1 end, ID limit 1"),
        {{QStringLiteral("spid"), process},
         {QStringLiteral("proces"), session.hostProcess.trimmed()},
         {QStringLiteral("host"), session.hostName.trimmed()}});
}

// 1 when the document belongs to a company, 0 to a partner: the work open in the program
// says which; with none open only partner rows themselves belong to a partner.
int ownerKind(qint64 type)
{
    if (Ctx && Ctx->GetState() == TContext::Partner) return 0;
    if (Ctx && Ctx->GetState() == TContext::Company) return 1;
    return type == 1 ? 0 : 1;
}

void updateHistory(db::ProcedureCall& call)
{
    TADOConnection& connection = call.Connection;
    const qint64 type = call.IntArg(QStringLiteral("@TypOperacji"));
    const qint64 owner = call.IntArg(QStringLiteral("@IDWlasciciela"));
    const int kind = ownerKind(type);
    const QVariant user = sessionUser(connection);
    // The parameters are typed text(50) and text(500): longer values are cut as the server did.
    connection.Exec(
        kInsert,
        {{QStringLiteral("typ"), type},
         {QStringLiteral("rodzaj"), call.IntArg(QStringLiteral("@RodzajOperacji"))},
         {QStringLiteral("id"), call.IntArg(QStringLiteral("@IDDokumentu"))},
         {QStringLiteral("numer"), call.Arg(QStringLiteral("@NrDokumentu")).toString().left(50)},
         {QStringLiteral("wlasciciel"), owner},
         {QStringLiteral("typWlasciciela"), kind},
         {QStringLiteral("nazwa"), call.Arg(QStringLiteral("@NazwaWlasciciela")).toString().left(500)},
         {QStringLiteral("bufor"), call.IntArg(QStringLiteral("@ZapisDoBufora"))},
         {QStringLiteral("uzytkownik"), user},
         {QStringLiteral("data"), QVariant::fromValue(TDateTime::Now())},
         {QStringLiteral("firma"), kind == 1 ? QVariant(owner) : QVariant()}});
    // The search base describes the document as saved now (1 added, 0 changed); a deletion
    // leaves its row in place, so the document can still be found.
    const qint64 operation = call.IntArg(QStringLiteral("@RodzajOperacji"));
    if ((operation == 0 || operation == 1) && DescribesDocument(int(type)))
        WriteDocumentMetric(connection, int(type), call.IntArg(QStringLiteral("@IDDokumentu")), user);
}

} // namespace

void RegisterHistoryProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("KP_UpdateHistory"),
         {QStringLiteral("@TypOperacji"), QStringLiteral("@RodzajOperacji"), QStringLiteral("@IDDokumentu"),
          QStringLiteral("@NrDokumentu"), QStringLiteral("@IDWlasciciela"), QStringLiteral("@ZapisDoBufora"),
          QStringLiteral("@NazwaWlasciciela"), QStringLiteral("@Formatka")},
         updateHistory});
}

} // namespace dormo::database
