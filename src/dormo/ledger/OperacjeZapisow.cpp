#include "dormo/ledger/OperacjeZapisow.h"

#include <QLocale>
#include <QHash>
#include <QSet>

#include "database/procedures/BoundLists.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/ledger/BufferMoves.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/UsuwanieZapisow.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/quenta/EQuenta.h"

namespace Dormos {

const QString TekstUsuwanyRozliczony = QStringLiteral(
    "Co najmniej jeden z kasowanych dokumentów jest rozliczony.\r\nNie można kasować takich zapisów dopóki nie usunie "
    "się ich rozrachunków.\r\n\r\nJeśli chcesz usunąć rozrachunki kasowanych dokumentów, użyj prawego klawisza myszy "
    "i przejdź do rozrachunków używając z menu podręcznego polecenia \"Pokaż\\Dokumenty rozliczające\"");
const QString TekstUsuwanyZablokowanyOkres = QStringLiteral("Nie można usuwać zapisów z zablokowanych okresów.");
const QString TekstUsuwanyBezOperacjiBezposrednich =
    QStringLiteral("Nie można usuwać zapisów z księgi nie posiądając uprawnień do operacji bezpośrednich.");
const QString TekstUsuwanaRozliczonaZaliczka =
    QStringLiteral("Nie można kasować dokumentów, które są rozliczonymi zaliczkami.\nNajpierw należy usunąć dokument "
                   "końcowy lub usunąć jego powiązanie z zaliczką.");

namespace {

constexpr int kLedgerEntryKind = 8;
constexpr int kInternalDocKind = 23;

const QString kDeleteCancelled = QStringLiteral("Operacja anulowana");

QString inList(const QList<int>& ids, QVariantMap& params)
{
    return dormo::database::BoundIntList(QStringLiteral("z"), ids, params);
}

QList<int> intColumn(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    QList<int> found;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next())
        found.append(rows->Value(0).toInt());
    return found;
}

// "yyyy-mm" of a stored date text, empty for none.
QString monthOf(const QVariant& date)
{
    const QString text = date.toString().trimmed();
    return text.size() >= 7 ? text.left(7) : QString();
}

bool warningConfirmed(const QString& content, const QString& mainInstruction, const QString& expander,
                      const QString& expanded)
{
    return ShowTaskDialog(MB_ICONWARNING, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, content, QStringLiteral("Ostrzeżenie"),
                          mainInstruction, expander, expanded) == IDOK;
}

// The internal documents the entries were posted from or are settled by: they go with them.
QList<int> documentsGoingWith(TADOConnection& connection, const QList<int>& ids)
{
    QVariantMap params;
    const QString list = inList(ids, params);
    QList<int> documents = intColumn(
        connection,
        QStringLiteral("select distinct IDDWRozliczajacego from KP_ZAPIS where coalesce(IDDWRozliczajacego, 0) <> 0 "
                       "and ID") + list,
        params);
    for (int id : intColumn(connection,
                            QStringLiteral("select distinct ID_Obiektu_Powiazanego from KP_ZAPIS where "
                                           "Typ_Obiektu_Powiazanego = 23 and coalesce(ID_Obiektu_Powiazanego, 0) <> 0 "
                                           "and ID") + list,
                            params))
        if (!documents.contains(id)) documents.append(id);
    return documents;
}

struct EntryHead
{
    int id = 0;
    QString number;
    QString date;
    int direction = 0;
};

// The entries of the company among the ids, in the order of the ids.
QList<EntryHead> entryHeads(TADOConnection& connection, const QList<int>& ids, int companyId)
{
    QVariantMap params{{QStringLiteral("firma"), companyId}};
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        names << QStringLiteral(":e%1").arg(i);
        params.insert(QStringLiteral("e%1").arg(i), ids[i]);
    }
    QHash<int, EntryHead> found;
    for (auto rows = connection.Query(QStringLiteral("select ID, NR_DOKUMENTU, DATA_ZAPISU, KIERUNEK from KP_ZAPIS "
                                                     "where id_firmy_abs = :firma and ID in (") +
                                          names.join(QStringLiteral(", ")) + u')',
                                      params);
         rows && !rows->AtEnd(); rows->Next())
        found.insert(rows->Value(0).toInt(), {rows->Value(0).toInt(), rows->Value(1).toString(),
                                              rows->Value(2).toString(), rows->Value(3).toInt()});
    QList<EntryHead> heads;
    for (int id : ids)
        if (found.contains(id)) heads << found.value(id);
    return heads;
}

TCofnijAmortyzacje& depreciationUndo()
{
    static TCofnijAmortyzacje undo;
    return undo;
}

} // namespace

void SprawdzUsuwanieZapisow(TADOConnection& connection, const QList<int>& ids, int companyId, bool liftLocks,
                            bool direct)
{
    if (ids.isEmpty()) return;
    if (CzyDokumentMa(2, ids, &connection) != 0) throw EQuenta(TekstUsuwanyRozliczony);
    if (!liftLocks && !ZapisyWZablokowanychOkresach(connection, ids, companyId).isEmpty())
        throw EQuenta(TekstUsuwanyZablokowanyOkres);
    QVariantMap params{{QStringLiteral("firma"), companyId}};
    const QString list = inList(ids, params);
    if (!direct &&
        !connection.Scalar(QStringLiteral("select 1 from KP_ZAPIS where ID_FIRMY = :firma and ID") + list +
                               QStringLiteral(" limit 1"),
                           params)
             .isNull())
        throw EQuenta(TekstUsuwanyBezOperacjiBezposrednich);
    params.remove(QStringLiteral("firma"));
    if (!connection.Scalar(QStringLiteral("select ID from KP_ZAPIS where Status_zaliczki = 3 and ID") + list +
                               QStringLiteral(" limit 1"),
                           params)
             .isNull())
        throw EQuenta(TekstUsuwanaRozliczonaZaliczka);
}

QList<int> ZapisyWZablokowanychOkresach(TADOConnection& connection, const QList<int>& ids, int companyId)
{
    QList<int> locked;
    if (ids.isEmpty()) return locked;
    QSet<QString> months;
    for (auto rows = connection.Query(
             QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where IDFirmy = :firma and CzyFirma = 1"),
             {{QStringLiteral("firma"), companyId}});
         rows && !rows->AtEnd(); rows->Next())
        months.insert(monthOf(rows->Value(0)));
    months.remove(QString());
    if (months.isEmpty()) return locked;
    QVariantMap params;
    const QString list = inList(ids, params);
    for (auto rows = connection.Query(QStringLiteral("select ID, DATA_ZAPISU, coalesce(Bez_VAT, 0), KIERUNEK, "
                                                     "DATA_NALICZENIA_VAT, MIESIAC_ODLICZENIA_VAT, DATA_ODBIORU_FAKTURY "
                                                     "from KP_ZAPIS where ID") +
                                          list,
                                      params);
         rows && !rows->AtEnd(); rows->Next()) {
        bool inLocked = months.contains(monthOf(rows->Value(1)));
        if (!inLocked && rows->Value(2).toInt() == 0) {
            const int direction = rows->Value(3).toInt();
            if (direction == 1)
                inLocked = months.contains(monthOf(rows->Value(4)));
            else if (direction == 2)
                inLocked = months.contains(monthOf(rows->Value(5))) || months.contains(monthOf(rows->Value(6)));
        }
        if (inLocked) locked.append(rows->Value(0).toInt());
    }
    return locked;
}

dormo::db::Recordset KP_ListaObiektowDoSkorygowania24dPDOF(TADOConnection& connection, int entryId)
{
    return connection.Query(
        QStringLiteral("select D.Numer as \"Dowód wewnętrzny\", D.Data as \"Data\", P.Tekst as \"Pozycja\", "
                       "P.Wartosc as \"Wartość pozycji\", D.Kwota as \"Kwota dowodu\" from "
                       "KP_POZYCJA_DOWODU_WEWNETRZNEGO P join KP_DOWOD_WEWNETRZNY D on D.ID = "
                       "P.ID_Dowodu_Wewnetrznego where P.ID_ZAPISU <> 0 and P.ID_ZAPISU = :id order by D.Data, "
                       "D.ID, P.Nr_Pozycji, P.ID"),
        {{QStringLiteral("id"), entryId}});
}

dormo::db::Recordset KP_ListaPowiazanZapisow(TADOConnection& connection, const QList<int>& ids)
{
    QVariantMap params;
    const QString list = inList(ids, params);
    // The documents an entry is settled by are the internal-document warning's; here only those
    // the entries were posted from and that warning does not name.
    return connection.Query(
        QStringLiteral("select 'Dowód wewnętrzny' as \"Obiekt\", D.Numer as \"Numer\", D.Data as \"Data\", D.Kwota as "
                       "\"Kwota\" from KP_DOWOD_WEWNETRZNY D where D.ID in (select Z.ID_Obiektu_Powiazanego from "
                       "KP_ZAPIS Z where Z.Typ_Obiektu_Powiazanego = 23 and Z.ID") +
            list +
            QStringLiteral(") and D.ID not in (select coalesce(R.IDDWRozliczajacego, 0) from KP_ZAPIS R where R.ID") +
            list + QStringLiteral(") order by D.Data, D.ID"),
        params);
}

void PotwierdzKorekte24dPDOF(TADOConnection& connection, const QList<int>& ids)
{
    // In the order of the ids' texts, as the list of the warning has always been sorted.
    // One look over the whole list first: most deletes have nothing to correct.
    QVariantMap params;
    QList<int> sorted = intColumn(connection,
                                  QStringLiteral("select distinct ID_ZAPISU from KP_POZYCJA_DOWODU_WEWNETRZNEGO where "
                                                 "ID_ZAPISU") + inList(ids, params),
                                  params);
    std::sort(sorted.begin(), sorted.end(),
              [](int a, int b) { return QString::number(a) < QString::number(b); });
    QString rows;
    int counter = 0;
    int columns = 0;
    for (int id : sorted) {
        TADODataSet items;
        items.SetConnection(&connection);
        items.SetRecordset(KP_ListaObiektowDoSkorygowania24dPDOF(connection, id));
        if (items.IsEmpty()) continue;
        columns = items.FieldCount();
        rows += BuildXamlDataSetRows(items, counter);
    }
    if (counter == 0) return;
    const QString table = BuildXamlScrollPage(
        BuildXamlScrollBorder(BuildXamlGrid(counter, columns, rows, QStringLiteral("Center"), QStringLiteral("Center")),
                              QStringLiteral("5"), QStringLiteral("White"), QStringLiteral("Gray"), 1,
                              QStringLiteral("3")),
        QStringLiteral("Auto"), QStringLiteral("Auto"));
    if (!warningConfirmed(
            QStringLiteral("Ta operacja spowoduje automatyczną korektę niektórych dowodów wewnętrznych oraz zapisów "
                           "księgowych. \r\nKorekta dowodów wewnętrznych polegać będzie na usunięciu z listy ich "
                           "pozycji tych, które wynikają z operacji rozliczania usuwanego dokumentu.\r\nOperacja ta "
                           "będzie dotyczyć pozycji dowodów wewnętrznych bez względu na to, czy są one zaksięgowane "
                           "czy też nie. \r\nZmiany te pociągną za sobą również zmianę kwoty dowodu wewnętrznego - a "
                           "jeśli jest on zaksięgowany - również i kwoty zapisu księgowego, którego podstawą jest "
                           "korygowany dowód wewnętrzny.\r\nCzy kontynuować ?"),
            QStringLiteral("Usunięcie zapisu spowoduje zmiany w wartościach innych dokumentów."),
            QStringLiteral("Pokaż korygowane dokumenty"), table))
        throw EQuenta(QStringLiteral("Anulowano operację"));
}

void PotwierdzUsuniecieDowodowWewnetrznych(TADOConnection& connection, const QList<int>& ids)
{
    if (ids.isEmpty()) return;
    QVariantMap params;
    const QString list = inList(ids, params);
    TADODataSet documents;
    documents.SetConnection(&connection);
    documents.SetRecordset(connection.Query(
        QStringLiteral("select Numer as \"NUMER\", Data as \"DATA\", Kwota as \"KWOTA\" from KP_DOWOD_WEWNETRZNY where "
                       "ID in (select IDDWRozliczajacego from KP_ZAPIS where ID") +
            list + QStringLiteral(") order by Data, ID"),
        params));
    if (documents.IsEmpty()) return;
    QString content = QStringLiteral("Aby zachować spójność danych usunięciu dokumentu wyksięgowującego towarzyszyć musi "
                                     "usunięcie zaksięgowanych dowodów wewnętrznych, które są podstawą tego księgowania.");
    QString instruction = QStringLiteral("Niektóre dowody wewnętrzne zostaną usunięte.");
    if (CzyDokumentMa(13, ids, &connection) != 0) {
        QStringList months;
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        for (auto rows = connection.Query(
                 QStringLiteral("select distinct substr(DATA_ZAPISU, 1, 7) from KP_ZAPIS where ID") + list +
                     QStringLiteral(" order by 1"),
                 params);
             rows && !rows->AtEnd(); rows->Next()) {
            const QDate month = QDate::fromString(rows->Value(0).toString() + QStringLiteral("-01"), Qt::ISODate);
            if (month.isValid())
                months << polish.standaloneMonthName(month.month()) + u' ' + QString::number(month.year());
        }
        content += QStringLiteral("\r\n\r\nCo najmniej jeden zapis jest też księgowaniem amortyzacji środków trwałych. "
                                  "Jego usunięcie spowoduje cofnięcie amortyzacji w niektórych miesiącach (") +
                   months.join(u',') +
                   QStringLiteral(") oraz usunięcie z dowodów wewnętrznych pozycji odpowiadających poszczególnym "
                                  "amortyzowanym środkom trwałym.\r\nUsunięcie tego zapisu spowoduje konieczność "
                                  "ponownego naliczenia podatku dochodowego udziałowców tej firmy, oraz konieczność "
                                  "wykonania wszelkich innych czynności związanych z rozliczeniem tych miesięcy");
        instruction += QStringLiteral("\r\nCofnięta zostanie również amortyzacja za bieżący miesiąc.");
    }
    instruction += QStringLiteral("\r\nCzy kontynuować?");
    if (!warningConfirmed(content, instruction, QStringLiteral("Pokaż dowody wewnętrzne, które zostaną usunięte"),
                          BuildXamlTable(documents, QStringLiteral("Lista dowodów wewnętrznych,<LineBreak/>które "
                                                                   "zostaną usunięte"))))
        throw EQuenta(kDeleteCancelled);
}

void PotwierdzUsuniecieObiektowPowiazanych(TADOConnection& connection, const QList<int>& ids)
{
    if (!ids.isEmpty()) {
        TADODataSet objects;
        objects.SetConnection(&connection);
        objects.SetRecordset(KP_ListaPowiazanZapisow(connection, ids));
        if (!objects.IsEmpty() &&
            !warningConfirmed(QStringLiteral("Aby zachować spójność danych usunięciu wskazanych dokumentów towarzyszyć "
                                             "musi usunięcie powiązanych z nimi obiektów, które są podstawą tego "
                                             "księgowania."),
                              QStringLiteral("Niektóre obiekty powiązane zostaną usunięte."),
                              QStringLiteral("Pokaż obiekty, które zostaną usunięte"),
                              BuildXamlTable(objects, QStringLiteral("Lista obiektów,<LineBreak/>które zostaną usunięte"))))
            throw EQuenta(kDeleteCancelled);
    }
    if (DataM) DataM->RefreshBrowsers(true, {kLedgerEntryKind, kInternalDocKind});
}

void RejestrujCofnijAmortyzacje(TCofnijAmortyzacje undo)
{
    depreciationUndo() = std::move(undo);
}

void CofnijAmortyzacje(TADOConnection& connection, int companyId, const QDate& month)
{
    if (depreciationUndo()) depreciationUndo()(connection, companyId, month);
}

void UsunZapisyZPowiazaniami(TADOConnection& connection, const QList<int>& ids, int companyId)
{
    if (ids.isEmpty()) return;
    QVariantMap params;
    const QString list = inList(ids, params);
    // The months whose depreciation the deleted postings booked, read before they go.
    QList<QDate> depreciated;
    for (auto rows = connection.Query(QStringLiteral("select distinct substr(DATA_ZAPISU, 1, 7) from KP_ZAPIS where "
                                                     "KP_GetBit(STATUS, 6) = 1 and ID") +
                                          list + QStringLiteral(" order by 1"),
                                      params);
         rows && !rows->AtEnd(); rows->Next())
        depreciated << QDate::fromString(rows->Value(0).toString() + QStringLiteral("-01"), Qt::ISODate);

    // Art. 24d items accounting for the entries leave their documents, whose amounts follow.
    const QList<int> corrected = intColumn(
        connection,
        QStringLiteral("select distinct ID_Dowodu_Wewnetrznego from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_ZAPISU") +
            list,
        params);
    if (!corrected.isEmpty()) {
        connection.Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_ZAPISU") + list, params);
        QVariantMap docParams;
        const QString docs = dormo::database::BoundIntList(QStringLiteral("d"), corrected, docParams);
        connection.Exec(QStringLiteral("update KP_DOWOD_WEWNETRZNY set Kwota = coalesce((select sum(P.Wartosc) from "
                                       "KP_POZYCJA_DOWODU_WEWNETRZNEGO P where P.ID_Dowodu_Wewnetrznego = "
                                       "KP_DOWOD_WEWNETRZNY.ID), 0) where ID") +
                            docs,
                        docParams);
    }

    // The internal documents that go with the entries take their other entries along.
    QList<int> entries = ids;
    const QList<int> documents = documentsGoingWith(connection, ids);
    for (int document : documents)
        for (int entry : ZapisyDowoduWewnetrznego(connection, document))
            if (!entries.contains(entry)) entries.append(entry);
    UsunZapisyKsiegi(connection, entries);
    if (!documents.isEmpty()) {
        QVariantMap docParams;
        const QString docs = dormo::database::BoundIntList(QStringLiteral("d"), documents, docParams);
        connection.Exec(QStringLiteral("delete from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego") + docs,
                        docParams);
        connection.Exec(QStringLiteral("delete from KP_DOWOD_WEWNETRZNY where ID") + docs, docParams);
    }
    for (const QDate& month : depreciated)
        if (month.isValid()) CofnijAmortyzacje(connection, companyId, month);
}

TWynikPrzeniesienia PrzeniesZapisy(TADOConnection& connection, const QList<int>& ids, int companyId, bool doKsiegi,
                                   bool liftLocks)
{
    TWynikPrzeniesienia result;
    const QList<EntryHead> heads = entryHeads(connection, ids, companyId);
    QList<int> candidates;
    for (const EntryHead& head : heads)
        candidates << head.id;
    // A move changes the records of the entries' months: a locked month keeps its entries where
    // they are unless the user may change locked months.
    const QList<int> locked = liftLocks ? QList<int>{} : ZapisyWZablokowanychOkresach(connection, candidates, companyId);
    for (const EntryHead& head : heads) {
        if (locked.contains(head.id)) {
            result.Zablokowane << head.number;
            continue;
        }
        // Only sales carry the company's own numbers; a purchase's number is its seller's.
        if (doKsiegi && head.direction == 1 &&
            SprawdzPowtorzonyNumerDokumentu(0, head.id, companyId, TDateTime(QDate::fromString(head.date, Qt::ISODate)),
                                            head.number)) {
            result.Powtorzone << head.number;
            continue;
        }
        result.Przeniesione << head.id;
    }
    PrzeniesZapisyDoBufora(result.Przeniesione, doKsiegi, true);
    return result;
}

void RegisterEntryDeletion()
{
    RegisterDeleteCascade(kLedgerEntryKind, [](TADOConnection& connection, const QStringList& keys) {
        QList<int> ids;
        for (const QString& key : keys)
            ids << key.trimmed().toInt();
        UsunZapisyZPowiazaniami(connection, ids, TAktualnaFirma::ID);
    });
}

} // namespace Dormos
