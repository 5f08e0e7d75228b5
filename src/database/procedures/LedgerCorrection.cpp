#include "database/procedures/LedgerCorrection.h"

#include <QSet>

#include "database/procedures/LedgerTemplates.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

struct Register
{
    int id = 0;
    QString name;
    int documentKinds = 0; // bits: 1 primary, 2 corrective
};

QList<Register> fittingRegisters(TADOConnection& connection, int companyId)
{
    // "Other purchases" (VAT-7 link 2) whose entries become costs (bit 4) in the ledger.
    const db::Recordset rows = connection.Query(
        QStringLiteral("select ID, NAZWA, RODZAJ_DOKUMENTU from KP_REJESTR_VAT where ID_FIRMY = :firma and "
                       "WARIANT_VAT7 = 2 and (PRZENIESIENIE_ZAPISU & 4) <> 0 and coalesce(WARIANT_WSTO, 0) = 0 and "
                       "coalesce(MARZA, 0) = 0 and coalesce(Struktura, 0) = 0 and coalesce(Aktualny, 1) = 1 "
                       "order by NAZWA, ID"),
        {{QStringLiteral("firma"), companyId}});
    QList<Register> registers;
    for (; rows && !rows->AtEnd(); rows->Next())
        registers.append({rows->Value(0).toInt(), rows->Value(1).toString(), rows->Value(2).toInt()});
    return registers;
}

void correctLedgerProc(db::ProcedureCall& call)
{
    const LedgerCorrection result = CorrectLedger2007(call.Connection, int(call.IntArg(QStringLiteral("@ID_FIRMY"))));
    db::RowSet registers;
    registers.columns = {QStringLiteral("Nazwa")};
    for (const QString& name : result.registers)
        registers.AddRow({name});
    db::RowSet entries;
    entries.columns = {QStringLiteral("DATA_ZAPISU"), QStringLiteral("NR_DOKUMENTU"), QStringLiteral("NR_ZAPISU_KSIEGI")};
    for (const LedgerCorrection::Unassigned& entry : result.unassigned)
        entries.AddRow({entry.booked, entry.documentNumber, entry.ledgerNumber});
    call.Results.push_back(std::move(registers));
    call.Results.push_back(std::move(entries));
}

} // namespace

LedgerCorrection CorrectLedger2007(TADOConnection& connection, int companyId)
{
    // Column 13 of the 2007 form in the program's base numbering.
    const int column = BaseColumn(13, DefaultLedgerTemplateVersion(2007));
    LedgerCorrection result;
    connection.RunInTransaction([&](TADOConnection& c) {
        result = {};
        const QList<Register> registers = fittingRegisters(c, companyId);
        QString inColumn;
        for (const char* slot : {"KOLUMNA", "kolumna2", "kolumna3", "kolumna4", "kolumna5", "kolumna6", "kolumna7",
                                 "kolumna8", "kolumna9"})
            inColumn += (inColumn.isEmpty() ? QString() : QStringLiteral(" or ")) + QString::fromLatin1(slot) +
                        QStringLiteral(" = :kolumna");
        const db::Recordset rows = c.Query(
            QStringLiteral("select ID, KOREKTA, DATA_ZAPISU, NR_DOKUMENTU, NR_ZAPISU_KSIEGI from KP_ZAPIS where "
                           "ID_FIRMY = :firma and IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= :od and "
                           "DATA_ZAPISU <= :do and coalesce(ID_REJESTRU_VAT, 0) = 0 and "
                           "coalesce(WARTOSC_VAT, 0) <> 0 and (") +
                inColumn + QStringLiteral(") order by DATA_ZAPISU, NR_ZAPISU_KSIEGI, ID"),
            {{QStringLiteral("firma"), companyId},
             {QStringLiteral("od"), QDate(2007, 1, 1).toString(Qt::ISODate)},
             {QStringLiteral("do"), QDate(2007, 12, 31).toString(Qt::ISODate)},
             {QStringLiteral("kolumna"), column}});
        struct Found
        {
            int id;
            int kind;
            LedgerCorrection::Unassigned shown;
        };
        QList<Found> entries;
        for (; rows && !rows->AtEnd(); rows->Next())
            entries.append({rows->Value(0).toInt(), rows->Value(1).toInt() != 0 ? 2 : 1,
                            {QDate::fromString(rows->Value(2).toString().left(10), Qt::ISODate),
                             rows->Value(3).toString(), rows->Value(4).toInt()}});
        QSet<int> used;
        for (const Found& entry : entries) {
            const Register* fit = nullptr;
            int fitting = 0;
            for (const Register& r : registers)
                if (r.documentKinds & entry.kind) {
                    fit = &r;
                    ++fitting;
                }
            if (fitting != 1) {
                result.unassigned.append(entry.shown);
                continue;
            }
            // The entry and its VAT positions that have no register of their own.
            c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :rejestr where (ID = :id or "
                                  "IDDokumentuNadrzednego = :id) and coalesce(ID_REJESTRU_VAT, 0) = 0"),
                   {{QStringLiteral("rejestr"), fit->id}, {QStringLiteral("id"), entry.id}});
            if (!used.contains(fit->id)) {
                used.insert(fit->id);
                result.registers.append(fit->name);
            }
        }
        return true;
    });
    return result;
}

void RegisterLedgerCorrectionProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_KorektaKsiegi"), {QStringLiteral("@ID_FIRMY")}, correctLedgerProc});
}

} // namespace dormo::database
