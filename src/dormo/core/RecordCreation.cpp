// Records made before their edit form opens: placeholder rows of new master records, rows the
// database creates for stock-takings, cars, internal and financial documents, and the reservation
// of existing ones. A JPK readiness record is written by its form's procedure alone.
#include <algorithm>
#include <map>

#include <QWidget>

#include "database/procedures/Identifiers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/SqlErrors.h"
#include "dormo/core/Tex.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

// The new row of a master record: its insert (parameters :id, :nazwa, :firma and for banks
// :numer) and the name it starts with.
struct Placeholder
{
    int kind;
    const char* table;
    const char* key;
    const char* nameColumn;
    const char* insert;
    const char* name; // %1: the id
};

// clang-format off
const Placeholder kPlaceholders[] = {
    {2, "banki", "id_banku", "nazwa",
     "insert into banki (id_banku, nazwa, numer_banku) values (:id, :nazwa, :numer)", "Nowy Bank (%1)"},
    {3, "firma", "id_firmy", "nazwa",
     "insert into firma (id_firmy, nazwa) values (:id, :nazwa)", "Nowa firma (%1) "},
    {4, "kontrahent", "id_kontrahenta", "nazwa",
     "insert into kontrahent (id_kontrahenta, id_firmy, nazwa) values (:id, :firma, :nazwa)", "nowy (%1)"},
    {5, "urzedy", "id_urzedu", "nazwa",
     "insert into urzedy (id_urzedu, nazwa, Typ_Urzedu) values (:id, :nazwa, 'US')", "Nowy Urząd (%1)"},
    {45, "pracownik", "id_pracownika", "nazwisko",
     "insert into pracownik (id_pracownika, id_firmy, nazwisko, nr_ewidencyjny) values (:id, :firma, :nazwa, :numer)",
     "nowy (%1)"},
};
// clang-format on

const Placeholder* placeholderOf(int kind)
{
    for (const Placeholder& p : kPlaceholders) {
        if (p.kind == kind) return &p;
    }
    return nullptr;
}

// A write of its own that the caller's transaction does not hold: committed at once where
// another connection may write while the caller's transaction runs; on a single-writer file a
// running transaction takes it in.
void writeAlone(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    const dormo::db::ParsedSql parsed = dormo::db::ParseSql(sql);
    QVariantList values;
    for (const QString& name : parsed.parameters)
        values.append(params.value(name));
    connection.session()->RunInOwnTransaction(parsed, values);
}

int firstInteger(const dormo::db::Recordset& rows)
{
    if (!rows || rows->AtEnd()) throw EADOError(QStringLiteral("Procedura nie zwróciła wyniku."));
    return rows->Value(0).toInt();
}

} // namespace

namespace {
std::map<int, TBeforeCommit>& beforeCommits()
{
    static std::map<int, TBeforeCommit> actions;
    return actions;
}
} // namespace

void RegisterBeforeCommit(int kind, TBeforeCommit action)
{
    if (action)
        beforeCommits()[kind] = std::move(action);
    else
        beforeCommits().erase(kind);
}

void RunBeforeCommit(int kind, TADOCommand* command, const QString& id)
{
    const auto found = beforeCommits().find(kind);
    if (found != beforeCommits().end() && found->second) found->second(command, id);
}

TBeforeCommitScope::TBeforeCommitScope(int kind, TBeforeCommit action) : m_kind(kind)
{
    const auto found = beforeCommits().find(kind);
    if (found != beforeCommits().end()) m_previous = found->second;
    beforeCommits()[kind] = [previous = m_previous, action = std::move(action)](TADOCommand* command, const QString& id) {
        if (previous) previous(command, id);
        if (action) action(command, id);
    };
}

TBeforeCommitScope::~TBeforeCommitScope()
{
    RegisterBeforeCommit(m_kind, m_previous);
}

TNewRecordHandOver& NewRecordHandOver(int kind)
{
    static std::map<int, TNewRecordHandOver> handOvers;
    return handOvers[kind];
}

int NextIdAboveHistory(int kind)
{
    Tex rows(QStringLiteral(" select max(IDOryginalu) IDMAX from KP_HISTORIA where IDTypu = ") +
             QString::number(kind));
    if (rows.Eof()) return 0;
    return rows.FieldByName(QStringLiteral("IDMAX"))->AsInteger() + 1;
}

void RemoveAbandonedPlaceholders(TADOCommand* command)
{
    TADOConnection& connection = OpenCommandConnection(command);
    auto rows = connection.Query(QStringLiteral("select ID_TYPU, ID_REKORDU, NAZWA from KP_NOWY_REKORD"));
    struct Left
    {
        const Placeholder* placeholder;
        int id;
        QString name;
    };
    QList<Left> left;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        if (const Placeholder* p = placeholderOf(rows->Value(0).toInt()))
            left.append({p, rows->Value(1).toInt(), rows->Value(2).toString()});
    }
    rows.reset();
    for (const Left& l : left) {
        const QString table = QString::fromLatin1(l.placeholder->table);
        const auto state = connection.dialect().RowLockStateOf(*connection.session(), {table, {}, l.id});
        if (state != dormo::db::RowLockState::Free) continue;
        try {
            // Only a row that still carries its first name: a saved record is never taken.
            writeAlone(connection,
                       QStringLiteral("delete from ") + table + QStringLiteral(" where ") +
                           QString::fromLatin1(l.placeholder->key) + QStringLiteral(" = :id and ") +
                           QString::fromLatin1(l.placeholder->nameColumn) + QStringLiteral(" = :nazwa"),
                       {{QStringLiteral("id"), l.id}, {QStringLiteral("nazwa"), l.name}});
            writeAlone(connection, QStringLiteral("delete from KP_NOWY_REKORD where ID_TYPU = :typ and ID_REKORDU = :id"),
                       {{QStringLiteral("typ"), l.placeholder->kind}, {QStringLiteral("id"), l.id}});
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Usuwanie niezapisanego rekordu ") + table +
                                                    u' ' + QString::number(l.id));
        }
    }
}

void ForgetPlaceholder(TADOCommand* command, int kind, const QString& id)
{
    if (!placeholderOf(kind) || id.isEmpty()) return;
    OpenCommandConnection(command).Exec(QStringLiteral("delete from KP_NOWY_REKORD where ID_TYPU = :typ and ID_REKORDU = :id"),
                                 {{QStringLiteral("typ"), kind}, {QStringLiteral("id"), id.toInt()}});
}

void DiscardPlaceholderRecord(TADOCommand* command, int kind, int id)
{
    const Placeholder* placeholder = placeholderOf(kind);
    if (!placeholder || id <= 0) return;
    TADOConnection& connection = OpenCommandConnection(command);
    int levels = 0;
    while (connection.InTransaction()) {
        connection.RollbackTrans();
        ++levels;
    }
    connection.Exec(QStringLiteral("delete from ") + QString::fromLatin1(placeholder->table) + QStringLiteral(" where ") +
                        QString::fromLatin1(placeholder->key) + QStringLiteral(" = :id"),
                    {{QStringLiteral("id"), id}});
    ForgetPlaceholder(command, kind, QString::number(id));
    for (int i = 0; i < levels; ++i)
        connection.BeginTrans();
}

int InsertPlaceholderRecord(TADOCommand* command, int kind)
{
    const bInfo* info = FindBrowserInfo(kind, true);
    const Placeholder* placeholder = placeholderOf(kind);
    if (!info || !placeholder) throw EAbort(QString());
    TADOConnection& connection = OpenCommandConnection(command);
    RemoveAbandonedPlaceholders(command);
    const QString table = QString::fromLatin1(placeholder->table);
    QString lastFailure;
    for (int attempt = 0; attempt < 5; ++attempt) {
        int id = 0;
        bool locked = false;
        try {
            // The kind's counter, above every key of the table: two workstations adding at
            // once take different ids.
            id = static_cast<int>(dormo::database::TakeIdentifier(
                                      connection, kind, {{table, QString::fromLatin1(placeholder->key)}})) +
                 1;
            id = std::max(id, NextIdAboveHistory(kind));
            // Another editor on this id: take the next attempt.
            if (!TEditLockScope::Lock(command, table, id)) continue;
            locked = true;
            const QString name = QString::fromUtf8(placeholder->name).arg(id);
            writeAlone(connection,
                       QStringLiteral("insert into KP_NOWY_REKORD (ID_TYPU, ID_REKORDU, NAZWA) values (:typ, :id, :nazwa)"),
                       {{QStringLiteral("typ"), kind}, {QStringLiteral("id"), id}, {QStringLiteral("nazwa"), name}});
            try {
                writeAlone(connection, QString::fromLatin1(placeholder->insert),
                           {{QStringLiteral("id"), id},
                            {QStringLiteral("nazwa"), name},
                            {QStringLiteral("firma"), TAktualnaFirma::ID},
                            {QStringLiteral("numer"), kind == 2 ? QVariant(id + 99) : QVariant(QStringLiteral("nowy(%1)").arg(id))}});
            } catch (...) {
                writeAlone(connection, QStringLiteral("delete from KP_NOWY_REKORD where ID_TYPU = :typ and ID_REKORDU = :id"),
                           {{QStringLiteral("typ"), kind}, {QStringLiteral("id"), id}});
                throw;
            }
            // Where the lock is the row's own, it could only be taken once the row exists: the
            // first one kept the id from other editors, this one keeps the record.
            if (!TEditLockScope::Lock(command, table, id)) continue;
        } catch (const Exception& e) {
            if (locked) ReleaseRecordLock(command, table, id);
            // A database another workstation is writing is no clash of ids: another attempt
            // would only wait as long again. The user is told why at once.
            if (IsTimeoutMessage(e.Message)) throw;
            // Typically the id was taken meanwhile; the next attempt reads it anew.
            lastFailure = e.Message;
            continue;
        }
        connection.BeginTrans();
        return id;
    }
    if (!lastFailure.isEmpty())
        THandleException::SaveToEventLog(EADOError(lastFailure),
                                         QStringLiteral("InsertPlaceholderRecord: ") + table);
    QChar gender = u' ';
    MsgBoxAlert(QStringLiteral("Nie można dodać ") + GetObjectNoun(kind, u'D', false, gender));
    throw EAbort(QString());
}

bool CreateRecordByProcedure(int kind, int companyId, TADOCommand* command, TWFDBGrid* grid)
{
    const int company = companyId != 0 ? companyId : TAktualnaFirma::ID;
    const int user = TAktualnyUzytkownik::ID;
    TADOConnection& connection = OpenCommandConnection(command);
    switch (kind) {
    case 9:
        NewRecordHandOver(9) = {firstInteger(connection.ExecProc(QStringLiteral("KP_RemanentDodaj"), {company, user})),
                                true};
        break;
    case 19:
        NewRecordHandOver(19) = {firstInteger(connection.ExecProc(QStringLiteral("KP_SamochodDodaj"), {company})), true};
        break;
    case 23:
    case 36: {
        bool templateLoaded = false;
        if (grid && GridCopyFlag(grid) == 1 && UserPreferences::DodanieKopiuje) {
            try {
                // The template comes only from a list whose edit button the user may use.
                const QWidget* edit = grid->window()->findChild<QWidget*>(QStringLiteral("BUpdate"));
                const QString id = GridCurrentKey(grid);
                if (edit && !edit->isHidden() && !id.isEmpty()) {
                    const QString sql = kind == 23
                                            ? QStringLiteral("select * from kp_dowod_wewnetrzny where ID = :id")
                                            : QStringLiteral("select * from kp_dokument_finansowy where "
                                                             "ID_dokumentu_finansowego = :id");
                    DataM->ActiveRecord->SetRecordset(connection.Query(sql, {{QStringLiteral("id"), id}}));
                    templateLoaded = true;
                }
            } catch (const Exception& e) {
                DataM->ApplicationException(grid, e);
                DataM->ActiveRecord->Close();
                return false;
            }
        }
        if (!templateLoaded) DataM->ActiveRecord->Close();
        if (kind == 23) {
            NewRecordHandOver(23) = {
                firstInteger(connection.ExecProc(QStringLiteral("KP_DowodWewnetrznyDodaj"), {company, user})), true};
            // The form works on the row made for it; without one it must not open.
            if (NewRecordHandOver(23).Id <= 0) {
                MsgBoxAlert(QStringLiteral("Nie udało się utworzyć nowego dowodu wewnętrznego."));
                return false;
            }
        }
        else
            NewRecordHandOver(36).Id =
                firstInteger(connection.ExecProc(QStringLiteral("KP_DokumentFinansowyDodaj"), {company}));
        break;
    }
    default:
        break;
    }
    return true;
}

bool EditRecordWithReservation(TDataM* dataModule, int kind, const QString& id, TADOCommand* command,
                               TWFDBGrid* grid, bool inTransaction, int& navigation, int& recall)
{
    TADOConnection& connection = OpenCommandConnection(command);
    const int user = TAktualnyUzytkownik::ID;
    QString reservedTable;
    int reserved = 0;
    bool rowLock = false;
    switch (kind) {
    case 9:
        reservedTable = QStringLiteral("KP_Remanent");
        reserved = firstInteger(connection.ExecProc(QStringLiteral("KP_RemanentRezerwuj"), {id, user}));
        // The reservation is kept as the editor's record lock, which names its holder: a
        // reservation whose holder died is taken over, never left forever.
        rowLock = true;
        break;
    case 23:
        reservedTable = QStringLiteral("KP_Dowod_Wewnetrzny");
        reserved = firstInteger(connection.ExecProc(QStringLiteral("KP_DowodWewnetrznyRezerwuj"), {id, user}));
        rowLock = true;
        break;
    case 19:
    case 36:
    case 146:
        reserved = 1;
        rowLock = true;
        break;
    default:
        break;
    }
    if (reserved != 1) {
        MsgBoxAlert(QStringLiteral("Rekord jest w trakcie edycji!"));
        return false;
    }
    // Given back when the form did not save, and also when the form could not open, so that a
    // failure never leaves the record reserved.
    const auto releaseReservation = [&](const QString& key) {
        if (reservedTable.isEmpty()) return;
        connection.Exec(QStringLiteral("update ") + reservedTable +
                            QStringLiteral(" set ID_Uzytkownika = 0, flaga=0 where id = :id"),
                        {{QStringLiteral("id"), key}});
    };
    const auto rollBack = [&] {
        if (inTransaction && connection.InTransaction()) connection.RollbackTrans();
    };

    TEditLockScope locks;
    QString key = id;
    if (inTransaction) connection.BeginTrans();
    try {
        const bInfo* info = FindBrowserInfo(kind, true);
        if (!info) throw EAbort(QString());
        if (grid) key = GridCurrentKey(grid);
        if (rowLock && !TEditLockScope::Lock(command, info->LockedTable(), key)) {
            rollBack();
            MsgBoxAlert(QStringLiteral("Rekord jest w trakcie edycji!"));
            return false;
        }
        dataModule->ActiveRecord->SetRecordset(connection.Query(
            QStringLiteral("select * from ") + info->Tabela + QStringLiteral(" where ") + info->Klucz +
                QStringLiteral(" = :id"),
            {{QStringLiteral("id"), key}}));
    } catch (const Exception& e) {
        dataModule->ApplicationException(grid, e);
        rollBack();
        releaseReservation(key);
        return false;
    }
    QString saved;
    try {
        saved = ShowEditForm(dataModule->parent(), kind, 2, command, false, navigation, recall);
    } catch (const Exception& e) {
        dataModule->ApplicationException(grid, e);
        rollBack();
        releaseReservation(key);
        return false;
    }
    if (!saved.isEmpty()) {
        try {
            RunBeforeCommit(kind, command, saved);
        } catch (...) {
            rollBack();
            releaseReservation(key);
            throw;
        }
        if (inTransaction) connection.CommitTrans();
        if (grid) grid->RefreshIt();
        return true;
    }
    rollBack();
    releaseReservation(key);
    return false;
}

void AfterRecordInserted(int kind, TADOCommand* command, const QString& /*id*/)
{
    // The PKD codes of a new company address are attached by the address form itself, in its
    // save (they wait only inside that form's transaction).
    if (kind == 3 && command)
        command->CommandTimeout = TDataM::DefaultTimeout;
}
