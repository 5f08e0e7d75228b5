// The kind-specific steps around the generic delete: refusals before it, the removal of a
// company, the documents linked to the deleted records and the lists to refresh after it.
#include <map>

#include "database/procedures/Rights.h"
#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

// A company's removal may take minutes.
constexpr int kCompanyDeletionTimeout = 1200;

// The keys the delete works on: the marked ones, or the current row's.
bool contains(const QStringList& keys, int id)
{
    for (const QString& key : keys) {
        if (key.trimmed() == QString::number(id)) return true;
    }
    return false;
}

std::map<int, TDeleteCheck>& deleteChecks()
{
    static std::map<int, TDeleteCheck> checks;
    return checks;
}

} // namespace

void RegisterDeleteCheck(int kind, TDeleteCheck check)
{
    deleteChecks()[kind] = std::move(check);
}

QString BoundKeyList(const QStringList& keys, QVariantMap& params)
{
    QStringList names;
    for (const QString& key : keys) {
        const QString name = QStringLiteral("k%1").arg(names.size());
        names.append(u':' + name);
        params.insert(name, key.trimmed());
    }
    return QStringLiteral(" in (") + names.join(QStringLiteral(", ")) + u')';
}

int CheckBeforeDelete(int kind, TADOCommand* command, TWFDBGrid* /*grid*/, TADODataSet* scratch,
                      const QStringList& keys)
{
    if (const auto check = deleteChecks().find(kind); check != deleteChecks().end() && check->second(command, keys) < 0)
        return -1;
    switch (kind) {
    case 3:
        // Refused whatever else is marked when the open company is among them.
        if (Ctx && Ctx->GetState() == TContext::Company && contains(keys, TAktualnaFirma::ID)) {
            MsgBoxAlert(QStringLiteral("Nie można usunąć firmy będąc w jej kontekście!"));
            return -1;
        }
        return 2;
    case 36: {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        auto rows = command->Connection()->Query(
            QStringLiteral("select coalesce(count(id), 0) from kp_rozrachunek where id_dokumentu_finansowego") + in,
            params);
        const bool settled = rows && !rows->AtEnd() && rows->Value(0).toInt() > 0;
        rows.reset();
        if (scratch) scratch->Close();
        if (settled && !MsgBoxYesNo(QStringLiteral("Usuwane dokumenty finansowe są powiązane z rozrachunkami. "
                                                   "Usunięcie spowoduje rozłączenie rozrachunków. Czy chcesz usunąć?")))
            return -1;
        return 1;
    }
    case 18: {
        // Without an administrator nobody could change users, groups or rights again.
        QList<int> users;
        for (const QString& key : keys)
            users << key.toInt();
        if (dormo::database::ActiveAdministratorsWithout(*command->Connection(), users) == 0) {
            MsgBoxAlert(QStringLiteral("Nie można usunąć ostatniego administratora programu: bez niego nikt nie "
                                       "mógłby zmieniać użytkowników, grup i uprawnień."));
            return -1;
        }
        return 1;
    }
    case 38:
        if (contains(keys, dormo::database::AdministratorsGroup)) {
            MsgBoxAlert(QStringLiteral("Nie możesz usunąć grupy Administrator."));
            return -1;
        }
        return 1;
    case 1:
        if (Ctx && Ctx->GetState() == TContext::Partner && contains(keys, TAktualnyUdzialowiec::ID)) {
            MsgBoxAlert(QStringLiteral("Nie można usunąć udziałowca będąc w jego kontekście!"));
            return -1;
        }
        return 1;
    default:
        return 1;
    }
}

void DeleteDocumentLinks(int kind, const QStringList& keys, TADOCommand* command)
{
    // Links name their records by number: a record with a text key (a country, a currency) has none.
    QStringList numbers;
    for (const QString& key : keys) {
        bool ok = false;
        key.trimmed().toLongLong(&ok);
        if (ok) numbers.append(key.trimmed());
    }
    if (numbers.isEmpty()) return;
    QVariantMap params{{QStringLiteral("kind"), kind}};
    const QString in = BoundKeyList(numbers, params);
    command->Connection()->Exec(
        QStringLiteral(" delete from KP_DOKUMENT_POWIAZANY where IDTabeli = :kind and IDZapisu") + in, params);
}

void DeleteCompany(TADOCommand* command, int companyId)
{
    TADOConnection& connection = *command->Connection();
    TWaitCursor wait;
    TADOTimeout timeout(command, TDataM::DefaultTimeout);
    const int saved = command->CommandTimeout;
    const QVariantMap id{{QStringLiteral("id"), companyId}};
    connection.BeginTrans();
    try {
        command->CommandTimeout = kCompanyDeletionTimeout;
        MsgBox(QStringLiteral("Operacja usuwania firmy jest długotrwała i może trwać nawet kilka minut (dla każdej "
                              "usuwanej firmy).            \r\nNie należy w tym czasie ingerować w pracę programu."),
               QStringLiteral("Informacja"), 64);
        // Marked as removed by this program in the same transaction: a failure leaves the company
        // as it was, never hidden with its data still there.
        connection.Exec(QStringLiteral("update firma set dormo = 2 where id_firmy = :id"), id);
        connection.ExecProc(QStringLiteral("KP_UsunFirme"), {companyId});
        connection.Exec(QStringLiteral("delete from firma where (coalesce(dormo,0) in (0,1,2)) and "
                                       "(coalesce(brol,0) in (0,2)) and (coalesce(zunda,0) in (0,2)) and "
                                       "(coalesce(kestu,0) in (0,2)) and id_firmy = :id"),
                        id);
        DeleteDocumentLinks(3, {QString::number(companyId)}, command);
        connection.CommitTrans();
        command->CommandTimeout = saved;
    } catch (const Exception& e) {
        if (connection.InTransaction()) connection.RollbackTrans();
        command->CommandTimeout = saved;
        throw Exception(QStringLiteral("Wystąpił błąd podczas usuwania firmy. Firma nie została usunięta .      \n") +
                        e.Message);
    }
    MsgBox(QStringLiteral("Operacja usuwania firmy przeprowadzona poprawnie."), QStringLiteral("Informacja"), 64);
}

void AfterRecordsDeleted(int kind, TADOCommand* command, TKindSet& refresh, TWFDBGrid* /*grid*/,
                         const QStringList& keys)
{
    if (kind == 3) {
        // Each company in turn, each with its links in its own transaction: a company that
        // stays keeps its links.
        for (const QString& key : keys)
            DeleteCompany(command, key.trimmed().toInt());
    } else {
        DeleteDocumentLinks(kind, keys, command);
    }
    if (kind == 8 || kind == 36 || kind == 102) {
        // Settlement rows left behind would keep entries (or documents) reduced for ever.
        QList<int> ids;
        for (const QString& key : keys)
            ids << key.trimmed().toInt();
        TADOConnection& connection = OpenCommandConnection(command);
        if (kind == 36)
            dormo::database::RemoveSettlementsOfDocuments(connection, ids);
        else
            dormo::database::RemoveSettlementsOfEntries(connection, ids);
        for (int other : {8, 36, 102, 112, 113, 83})
            if (other != kind)
                refresh.Include(other);
    }
}
