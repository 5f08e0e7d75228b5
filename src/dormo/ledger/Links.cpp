#include "dormo/ledger/Links.h"

#include <map>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

struct LinkStatements
{
    QString one;
    QString list;
};

std::map<int, LinkStatements> builtinLinkKinds();

// The kinds over the entry table and the tables there from the start (contractors, countries)
// are in from the first question; the others come with their subsystems.
std::map<int, LinkStatements>& linkRegistry()
{
    static std::map<int, LinkStatements> kinds = builtinLinkKinds();
    return kinds;
}

TADOConnection& linkConnection(TADOConnection* connection)
{
    if (connection)
        return *connection;
    if (!DataM)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

int linkAnswer(TADOConnection& connection, const QString& sql, const QVariantMap& values)
{
    const QVariant answer = connection.Scalar(sql, values);
    return answer.isNull() ? 0 : answer.toInt();
}

// ":lista" becomes "(:i0, :i1, …)" with the values bound.
int linkListAnswer(TADOConnection& connection, const QString& sql, const QVariantList& members)
{
    QStringList names;
    QVariantMap values;
    for (int i = 0; i < members.size(); ++i) {
        names << QStringLiteral(":i%1").arg(i);
        values.insert(QStringLiteral("i%1").arg(i), members[i]);
    }
    QString text = sql;
    text.replace(QStringLiteral(":lista"), u'(' + names.join(QStringLiteral(", ")) + u')');
    return linkAnswer(connection, text, values);
}

const LinkStatements* linkKind(int rodzaj)
{
    const auto found = linkRegistry().find(rodzaj);
    return found == linkRegistry().end() ? nullptr : &found->second;
}

int linkList(int rodzaj, const QVariantList& members, TADOConnection* connection)
{
    const LinkStatements* kind = linkKind(rodzaj);
    if (!kind || kind->list.isEmpty())
        throw Exception(QStringLiteral("Nieobsługiwany typ powiązania %1 dla CzyDokumentMa").arg(rodzaj));
    if (members.isEmpty())
        return rodzaj == 33 || rodzaj == 34 ? 1 : 0;
    return linkListAnswer(linkConnection(connection), kind->list, members);
}

} // namespace

void RejestrujPowiazanie(int rodzaj, const QString& jednego, const QString& listy)
{
    linkRegistry()[rodzaj] = {jednego, listy};
}

bool PowiazanieZarejestrowane(int rodzaj)
{
    const LinkStatements* kind = linkKind(rodzaj);
    return kind && !kind->one.isEmpty();
}

namespace {

const QString& oneRecordStatement(int rodzaj)
{
    const LinkStatements* kind = rodzaj >= 1 && rodzaj <= 35 ? linkKind(rodzaj) : nullptr;
    if (!kind || kind->one.isEmpty())
        throw Exception(QStringLiteral("Nieprawidłowy typ powiązania %1 dla CzyDokumentMa").arg(rodzaj));
    return kind->one;
}

QVariantMap oneRecordValues(const QString& statement, int id)
{
    QVariantMap values{{QStringLiteral("id"), id}};
    if (statement.contains(QStringLiteral(":firma")))
        values.insert(QStringLiteral("firma"), TAktualnaFirma::ID);
    return values;
}

} // namespace

int CzyDokumentMa(int rodzaj, int id, TADOConnection* connection)
{
    const QString& statement = oneRecordStatement(rodzaj);
    return linkAnswer(linkConnection(connection), statement, oneRecordValues(statement, id));
}

QList<int> CzyDokumentMa(const QList<int>& rodzaje, int id, TADOConnection* connection)
{
    // Each kind's statement is a scalar subquery: its first column of the first row, or 0.
    QStringList columns;
    QVariantMap values;
    for (const int rodzaj : rodzaje) {
        const QString& statement = oneRecordStatement(rodzaj);
        columns << QStringLiteral("coalesce((%1), 0)").arg(statement);
        values.insert(oneRecordValues(statement, id));
    }
    QList<int> answers;
    if (columns.isEmpty())
        return answers;
    const auto row = linkConnection(connection).Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")),
                                                      values);
    if (row->AtEnd())
        throw Exception(QStringLiteral("Brak odpowiedzi na pytanie o powiązania dokumentu %1").arg(id));
    for (int i = 0; i < rodzaje.size(); ++i)
        answers << (row->Value(i).isNull() ? 0 : row->Value(i).toInt());
    return answers;
}

int CzyDokumentMa(int rodzaj, const QList<int>& ids, TADOConnection* connection)
{
    QVariantList members;
    for (const int id : ids)
        members << id;
    return linkList(rodzaj, members, connection);
}

int CzyDokumentMa(int rodzaj, const QStringList& symbole, TADOConnection* connection)
{
    QVariantList members;
    for (const QString& symbol : symbole)
        members << symbol.trimmed();
    return linkList(rodzaj, members, connection);
}

void ZmienPowiazanieFakturyKoncowej(int tryb, int stary, int nowy, TADOConnection* connection)
{
    if (tryb != 1 && tryb != 2)
        throw Exception(QStringLiteral("Nieobsługiwany tryb zmiany powiązania faktury końcowej: %1").arg(tryb));
    TADOConnection& db = linkConnection(connection);
    const QVariantMap ids{{QStringLiteral("stary"), stary}, {QStringLiteral("nowy"), nowy}};
    QString statement;
    db.BeginTrans();
    try {
        if (tryb == 1) {
            statement = QStringLiteral("update KP_ZAPIS set IDFryKoncowej = :nowy where IDFryKoncowej = :stary");
            db.Exec(statement, ids);
        } else {
            statement = QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 0 where ID = :stary");
            db.Exec(statement, {{QStringLiteral("stary"), stary}});
            statement = QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = :nowy");
            db.Exec(statement, {{QStringLiteral("nowy"), nowy}});
        }
        db.CommitTrans();
    } catch (const Exception& e) {
        db.RollbackTrans();
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + statement +
                        QStringLiteral(" wystąpił błąd : ") + e.Message);
    }
}

namespace {

std::map<int, LinkStatements> builtinLinkKinds()
{
    std::map<int, LinkStatements> kinds;
    const auto reg = [&kinds](int kind, const char* one, const char* list) {
        kinds[kind] = {QString::fromUtf8(one), QString::fromUtf8(list)};
    };
    // Kinds 5 and 6: another correction of the same corrected entry dated not before (not after).
    const char* laterCorrection =
        "select A.ID from KP_ZAPIS A, KP_ZAPIS B where A.ID_PIERWOTNEGO = B.ID_PIERWOTNEGO and A.ID <> 0 and "
        "A.DATA_ZAPISU %1 B.DATA_ZAPISU and A.ID <> B.ID and coalesce(B.KOREKTA, 0) = 1 and "
        "coalesce(A.KOREKTA, 0) = 1 and A.ID = :id order by A.DATA_ZAPISU, B.DATA_ZAPISU desc limit 1";
    reg(1, "select ID from KP_ZAPIS where IDFryKoncowej <> 0 and IDFryKoncowej = :id limit 1", "");
    // Kinds 2 and 21 read the settlement rows (rows of no entry and rows with MP90 set settle nothing).
    reg(2, "select ID from KP_ROZRACHUNEK where ID_ZAPISU <> 0 and coalesce(MP90, 0) = 0 and ID_ZAPISU = :id limit 1",
        "select ID from KP_ROZRACHUNEK where ID_ZAPISU <> 0 and coalesce(MP90, 0) = 0 and ID_ZAPISU in :lista limit 1");
    reg(21, "select f.ID_Dokumentu_Finansowego as ID from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f on "
            "r.ID_DOKUMENTU_FINANSOWEGO = f.ID_Dokumentu_Finansowego where r.ID_ZAPISU in (select ID from KP_ZAPIS "
            "where (ID = :id and coalesce(IDDokumentuNadrzednego, 0) = 0) or ID in (select IDDokumentuNadrzednego "
            "from KP_ZAPIS where ID = :id)) and coalesce(r.MP90, 0) = 0 order by f.Data, f.ID_Dokumentu_Finansowego "
            "limit 1",
        "");
    reg(3, "select A.ID from KP_ZAPIS A, KP_ZAPIS B where A.ID_PIERWOTNEGO = B.ID and A.ID <> 0 and A.ID = :id limit 1",
        "");
    reg(4, "select A.ID from KP_ZAPIS A, KP_ZAPIS B where A.ID_PIERWOTNEGO = B.ID and coalesce(A.KOREKTA, 0) = 1 "
           "and B.ID <> 0 and B.ID = :id order by A.ID limit 1",
        "");
    kinds[5] = {QString::fromUtf8(laterCorrection).arg(QStringLiteral(">=")), {}};
    kinds[6] = {QString::fromUtf8(laterCorrection).arg(QStringLiteral("<=")), {}};
    reg(10, "select ID from KP_ZAPIS where NR_ZAPISU_KSIEGI > 0 and ID = :id",
        "select ID from KP_ZAPIS where NR_ZAPISU_KSIEGI > 0 and ID in :lista limit 1");
    reg(13, "", "select ID from KP_ZAPIS where ID in :lista and KP_GetBit(STATUS, 6) = 1 limit 1");
    reg(16, "select ID from KP_ZAPIS where coalesce(nie_rozliczaj, 0) = 0 and ID = :id", "");
    reg(17, "select ID_FIRMY as ID from KP_ZAPIS where ID_FIRMY < 0 and ID = :id", "");
    reg(19, "select ID from KP_ZAPIS where IDDokumentuNadrzednego <> 0 and IDDokumentuNadrzednego = :id limit 1",
        "select ID from KP_ZAPIS where IDDokumentuNadrzednego <> 0 and IDDokumentuNadrzednego in :lista limit 1");
    reg(20, "select ID from KP_ZAPIS where ID = (select IDDokumentuNadrzednego from KP_ZAPIS where ID = :id) limit 1",
        "select ID from KP_ZAPIS where ID in (select IDDokumentuNadrzednego from KP_ZAPIS where ID in :lista) limit 1");
    reg(23, "select coalesce((select 1 from KP_ZAPIS where IDDokumentuNadrzednego <> 0 and "
            "IDDokumentuNadrzednego = :id and ID_Samochodu > 0 limit 1), 0) + coalesce((select 1 from KP_ZAPIS "
            "where ID = :id and ID_Samochodu > 0), 0) as ID",
        "");
    reg(24, "select ID from KP_ZAPIS where IDVAT150 <> 0 and IDVAT150 = :id limit 1",
        "select ID from KP_ZAPIS where IDVAT150 <> 0 and IDVAT150 in :lista limit 1");
    reg(25, "select ID_KONTRAHENTA as ID from KONTRAHENT where coalesce(KP_PLATNIK_VAT, 0) = 1 and ID_KONTRAHENTA = :id",
        "select ID_KONTRAHENTA as ID from KONTRAHENT where coalesce(KP_PLATNIK_VAT, 0) = 1 and ID_KONTRAHENTA in "
        ":lista limit 1");
    // Kind 26 asks about the current company whatever the id.
    reg(26, "select ID from KP_ZAPIS where ndk is not null and DATA_ZAPISU >= '2015-07-01' and ID_FIRMY = :firma limit 1",
        "");
    reg(31, "select 1 as ID from KP_ZAPIS where ID_FV_DO_PAR <> 0 and ID_FV_DO_PAR = :id limit 1",
        "select ID from KP_ZAPIS where ID_FV_DO_PAR <> 0 and ID_FV_DO_PAR in :lista limit 1");
    reg(32, "select 1 as ID from KP_ZAPIS where coalesce(ID_FV_DO_PAR, 0) <> 0 and ID = :id",
        "select 1 as ID from KP_ZAPIS where coalesce(ID_FV_DO_PAR, 0) <> 0 and ID in :lista limit 1");
    // Kinds 33 and 34 of the list hold when every member fits.
    reg(33, "select 1 as ID from KONTRAHENT where coalesce(PLATNIK_VAT, 0) > 0 and ID_KONTRAHENTA = :id",
        "select 1 as ID where not exists (select 1 from KONTRAHENT where coalesce(PLATNIK_VAT, 0) = 0 and "
        "ID_KONTRAHENTA in :lista)");
    // An entry without a currency is in PLN.
    reg(34, "select 1 as ID from KP_ZAPIS where coalesce(nullif(SYM_WALUTY, ''), 'PLN') <> 'PLN' and ID = :id",
        "select 1 as ID where not exists (select 1 from KP_ZAPIS where coalesce(nullif(SYM_WALUTY, ''), 'PLN') = "
        "'PLN' and ID in :lista)");
    reg(35, "select 1 as ID from KP_ZAPIS where coalesce(Bez_VAT, 0) = 0 and ID = :id",
        "select 1 as ID from KP_ZAPIS where coalesce(Bez_VAT, 0) = 0 and ID in :lista limit 1");
    reg(36, "", "select 1 as ID from KRAJE where coalesce(KRAJUE, 0) = 1 and SYM_KRAJU in :lista limit 1");
    // The code FP itself, never a longer code that holds the letters.
    reg(37, "", "select 1 as ID from KP_ZAPIS where ' ' || upper(coalesce(RODZAJ_TRANSAKCJI_HANDLOWEJ, '')) || ' ' like "
                "'% FP %' and ID in :lista limit 1");
    return kinds;
}

} // namespace

} // namespace Dormos
