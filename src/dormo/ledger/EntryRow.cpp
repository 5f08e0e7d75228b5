#include "dormo/ledger/EntryRow.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

#include <QDate>
#include <QDateTime>

#include <QLineEdit>

#include "database/procedures/LedgerNumbering.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/SqlText.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

#include <QMap>

namespace Dormos {

namespace {

const TKolumnaZapisu& entryColumnOf(const QString& parametr)
{
    const TKolumnaZapisu* column = KolumnaZapisuPoParametrze(parametr);
    if (!column)
        throw Exception(QStringLiteral("Zapis nie ma parametru '%1'").arg(parametr));
    return *column;
}

std::optional<QDate> entryDateOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<TDateTime>()) {
        const TDateTime date = value.value<TDateTime>();
        if (date.Val == 0)
            return std::nullopt;
        return date.Date();
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    if (const auto parsed = TDateTime::FromIsoText(value.toString()))
        return parsed->Date();
    throw Exception(QStringLiteral("Wartość '%1' nie jest datą").arg(value.toString()));
}

// A value as its column keeps it.
QVariant entryBound(const TKolumnaZapisu& column, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (column.Rodzaj) {
    case TRodzajKolumny::Integer:
        return value.toLongLong();
    case TRodzajKolumny::Bit:
        return value.toBool() ? 1 : 0;
    case TRodzajKolumny::Amount:
        return TAlgoTools::Round(value.toDouble(), 0.01);
    case TRodzajKolumny::Rate:
        return TAlgoTools::Round(value.toDouble(), 0.000001);
    case TRodzajKolumny::Text: {
        const QString text = value.toString();
        return column.Przycinana && column.Dlugosc > 0 ? text.left(column.Dlugosc) : text;
    }
    case TRodzajKolumny::Date: {
        const auto date = entryDateOf(value);
        return date && date->isValid() ? QVariant(TDateTime::IsoDateText(*date)) : QVariant();
    }
    case TRodzajKolumny::DateTime: {
        if (value.metaType() == QMetaType::fromType<TDateTime>()) {
            const TDateTime stamp = value.value<TDateTime>();
            return stamp.Val == 0 ? QVariant() : QVariant(stamp.ToQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        }
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        return value.toString();
    }
    }
    return value;
}

} // namespace

namespace {

std::size_t entrySlotOf(const TKolumnaZapisu& column)
{
    return std::size_t(&column - KolumnyZapisu().data());
}

// For each column of the catalogue, the position its parameter's value is kept at: that of the
// first column of the name (two columns of one parameter take one value).
const std::vector<std::size_t>& entrySlots()
{
    static const std::vector<std::size_t> slots = [] {
        std::vector<std::size_t> s;
        for (const TKolumnaZapisu& column : KolumnyZapisu())
            s.push_back(entrySlotOf(entryColumnOf(column.Parametr)));
        return s;
    }();
    return slots;
}

// Positions of columns in the order of their parameter names, as a map of the values orders them
// (columns of one name in the order given), so each value goes in at the map's end.
std::vector<std::size_t> entryNameOrder(const std::vector<const TKolumnaZapisu*>& columns)
{
    std::vector<std::size_t> order(columns.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&columns](std::size_t a, std::size_t b) { return columns[a]->Parametr < columns[b]->Parametr; });
    return order;
}

const std::vector<const TKolumnaZapisu*>& entryCatalogue()
{
    static const std::vector<const TKolumnaZapisu*> columns = [] {
        std::vector<const TKolumnaZapisu*> c;
        for (const TKolumnaZapisu& column : KolumnyZapisu())
            c.push_back(&column);
        return c;
    }();
    return columns;
}

const std::vector<std::size_t>& entryCatalogueNameOrder()
{
    static const std::vector<std::size_t> order = entryNameOrder(entryCatalogue());
    return order;
}

std::size_t entryIdSlot()
{
    static const std::size_t slot = entrySlotOf(entryColumnOf(QStringLiteral("ID")));
    return slot;
}

} // namespace

const QVariant* TWierszZapisu::found(std::size_t slot) const
{
    return slot < m_set.size() && m_set[slot] ? &m_values[slot] : nullptr;
}

TWierszZapisu& TWierszZapisu::Ustaw(const QString& parametr, const QVariant& wartosc)
{
    const TKolumnaZapisu& column = entryColumnOf(parametr);
    if (column.Pochodna)
        throw Exception(QStringLiteral("Kolumna '%1' jest wyliczana przy zapisie").arg(column.Nazwa));
    if (m_values.empty()) {
        m_values.resize(KolumnyZapisu().size());
        m_set.resize(KolumnyZapisu().size());
    }
    const std::size_t slot = entrySlotOf(column);
    m_values[slot] = wartosc;
    m_set[slot] = true;
    return *this;
}

QVariant TWierszZapisu::Wartosc(const QString& parametr) const
{
    const QVariant* value = found(entrySlotOf(entryColumnOf(parametr)));
    return value ? *value : QVariant();
}

bool TWierszZapisu::Ustawiony(const QString& parametr) const
{
    return found(entrySlotOf(entryColumnOf(parametr))) != nullptr;
}

void TWierszZapisu::Wyczysc(const QString& parametr)
{
    const std::size_t slot = entrySlotOf(entryColumnOf(parametr));
    if (slot < m_set.size()) {
        m_values[slot] = QVariant();
        m_set[slot] = false;
    }
}

void TWierszZapisu::UstawKwotyStawki(const QString& kodKolumny, double netto, double vat, double nettoWal,
                                     double vatWal)
{
    if (TAlgoTools::Round(netto, 0.01) == 0 && TAlgoTools::Round(vat, 0.01) == 0 &&
        TAlgoTools::Round(nettoWal, 0.01) == 0 && TAlgoTools::Round(vatWal, 0.01) == 0)
        return;
    const QString code = kodKolumny.trimmed();
    Ustaw(u'N' + code, netto);
    Ustaw(u'N' + code + QStringLiteral("_WAL"), nettoWal);
    if (KolumnaZapisuPoParametrze(u'V' + code)) {
        Ustaw(u'V' + code, vat);
        Ustaw(u'V' + code + QStringLiteral("_WAL"), vatWal);
    }
}

QVariantMap TWierszZapisu::Parametry(unsigned polecenie) const
{
    QVariantMap values;
    const std::vector<TKolumnaZapisu>& columns = KolumnyZapisu();
    const std::vector<std::size_t>& slots = entrySlots();
    for (const std::size_t i : entryCatalogueNameOrder()) {
        const TKolumnaZapisu& column = columns[i];
        if (!(column.Polecenia & polecenie) || (polecenie == PolecenieInsertVAT && column.StalaWPozycjiVAT >= 0))
            continue;
        const QVariant* set = found(slots[i]);
        QVariant value = set ? entryBound(column, *set) : QVariant();
        if (value.isNull() && column.ZeroGdyPusta)
            value = 0;
        values.insert(values.cend(), column.Parametr, value);
    }
    if (polecenie == PolecenieUpdate) {
        const QVariant* id = found(entryIdSlot());
        values.insert(QStringLiteral("ID"), entryBound(columns[entryIdSlot()], id ? *id : QVariant()));
    }
    return values;
}

// Where a placeholder of an entry statement takes its value from: a column of the row (its place
// in the catalogue), the row's id, or a derived column (by its name).
struct EntryBinding
{
    int Kolumna = -1;
    bool Id = false;
    QString Pochodna;
};

// How a statement's values are bound, worked out once for the statement: the values as the
// statement's map of values by name would give them, placeholder by placeholder, without the map.
struct EntryBindings
{
    std::vector<EntryBinding> Placeholders;
    // The values the derived columns are worked out from (ID_FIRMY, DATA_ZAPISU, STATUS), where
    // the map holds them.
    std::vector<std::pair<QString, EntryBinding>> Pochodne;
};

// keys: the map's names in the order the values went in (a later value of a name replaces the
// earlier); each placeholder is found as a map of values finds it: by its name, else by the first
// name that is the same without regard to case.
static EntryBindings bindingsOf(const QString& sql, const std::vector<std::pair<QString, EntryBinding>>& keys)
{
    QMap<QString, EntryBinding> byName;
    for (const auto& [name, binding] : keys)
        byName.insert(name, binding);
    EntryBindings bindings;
    for (const QString& name : dormo::db::ParseSql(sql).parameters) {
        auto it = byName.constFind(name);
        if (it == byName.constEnd())
            for (auto i = byName.constBegin(); i != byName.constEnd(); ++i)
                if (TParameters::SameName(i.key(), name)) {
                    it = i;
                    break;
                }
        if (it == byName.constEnd())
            throw EADOError(QStringLiteral("Parameter '%1' not found").arg(name));
        bindings.Placeholders.push_back(it.value());
    }
    for (const QString& name : {QStringLiteral("ID_FIRMY"), QStringLiteral("DATA_ZAPISU"), QStringLiteral("STATUS")})
        if (const auto it = byName.constFind(name); it != byName.constEnd() && it->Pochodna.isEmpty())
            bindings.Pochodne.emplace_back(name, it.value());
    return bindings;
}

// The derived columns' names as UzupelnijKolumnyPochodne fills them, after the caller's values.
static void addDerivedKeys(std::vector<std::pair<QString, EntryBinding>>& keys, unsigned polecenie)
{
    QStringList names{QStringLiteral("id_firmy_abs"), QStringLiteral("RodzajDzial")};
    if (polecenie != PolecenieUpdate)
        names << QStringLiteral("DataDodaniaZapisu") << QStringLiteral("RENUMERUJ");
    for (const QString& name : names)
        keys.emplace_back(name, EntryBinding{-1, false, name});
}

QVariant TWierszZapisu::bound(const EntryBinding& binding, const QVariant& id, const QVariantMap& derived) const
{
    if (binding.Id)
        return id;
    if (!binding.Pochodna.isEmpty())
        return derived.value(binding.Pochodna);
    const TKolumnaZapisu& column = KolumnyZapisu()[std::size_t(binding.Kolumna)];
    const QVariant* set = found(entrySlots()[std::size_t(binding.Kolumna)]);
    QVariant value = set ? entryBound(column, *set) : QVariant();
    if (value.isNull() && column.ZeroGdyPusta)
        value = 0;
    return value;
}

int TWierszZapisu::bind(TADOConnection& connection, const QString& sql, const EntryBindings& bindings, unsigned polecenie,
                        const QVariant& id) const
{
    // The derived columns from the values they are worked out from, as every write fills them.
    QVariantMap derived;
    for (const auto& [name, binding] : bindings.Pochodne)
        derived.insert(name, bound(binding, id, {}));
    UzupelnijKolumnyPochodne(connection, derived, polecenie);
    QVariantList values;
    values.reserve(qsizetype(bindings.Placeholders.size()));
    for (const EntryBinding& binding : bindings.Placeholders)
        values.append(bound(binding, id, derived));
    int changed = 0;
    connection.Run(sql, values, &changed);
    return changed;
}

namespace {

const QString& entryStatement(unsigned polecenie)
{
    static const QString update = UpdateCommand(), insert = InsertCommand(), child = InsertCommandVAT();
    return polecenie == PolecenieUpdate ? update : polecenie == PolecenieInsert ? insert : child;
}

// The bindings of the catalogue's statements: the map Parametry gives (the columns in name order,
// the ID of an update after them) with the derived columns after it.
const EntryBindings& entryStatementBindings(unsigned polecenie)
{
    const auto build = [](unsigned statement) {
        std::vector<std::pair<QString, EntryBinding>> keys;
        const std::vector<TKolumnaZapisu>& columns = KolumnyZapisu();
        for (const std::size_t i : entryCatalogueNameOrder()) {
            const TKolumnaZapisu& column = columns[i];
            if (!(column.Polecenia & statement) || (statement == PolecenieInsertVAT && column.StalaWPozycjiVAT >= 0))
                continue;
            keys.emplace_back(column.Parametr, EntryBinding{int(i), false, {}});
        }
        if (statement == PolecenieUpdate)
            keys.emplace_back(QStringLiteral("ID"), EntryBinding{-1, true, {}});
        addDerivedKeys(keys, statement);
        return bindingsOf(entryStatement(statement), keys);
    };
    static const EntryBindings update = build(PolecenieUpdate), insert = build(PolecenieInsert),
                               child = build(PolecenieInsertVAT);
    return polecenie == PolecenieUpdate ? update : polecenie == PolecenieInsert ? insert : child;
}

} // namespace

void TWierszZapisu::wykonaj(TADOConnection& connection, unsigned polecenie) const
{
    const QVariant* id = found(entryIdSlot());
    if (!id || id->toLongLong() <= 0)
        throw Exception(QStringLiteral("Zapis nie ma identyfikatora"));
    const QVariant boundId = entryBound(KolumnyZapisu()[entryIdSlot()], *id);
    const int changed =
        bind(connection, entryStatement(polecenie), entryStatementBindings(polecenie), polecenie, boundId);
    if (polecenie == PolecenieUpdate && changed == 0)
        throw Exception(QStringLiteral("Zapis %1 nie istnieje").arg(boundId.toLongLong()));
}

void TWierszZapisu::Wstaw(TADOConnection& connection) const
{
    wykonaj(connection, PolecenieInsert);
}

void TWierszZapisu::Popraw(TADOConnection& connection) const
{
    wykonaj(connection, PolecenieUpdate);
}

void TWierszZapisu::WstawPozycjeVAT(TADOConnection& connection) const
{
    wykonaj(connection, PolecenieInsertVAT);
}

void TWierszZapisu::WstawKolumny(TADOConnection& connection, const QStringList& parametry) const
{
    wykonajKolumny(connection, PolecenieInsert, parametry);
}

void TWierszZapisu::PoprawKolumny(TADOConnection& connection, const QStringList& parametry) const
{
    wykonajKolumny(connection, PolecenieUpdate, parametry);
}


namespace {

// A statement over a caller's column list: the list's columns and the statement's text, which
// depend on the list and the kind of statement alone (the derived columns are always the same
// ones), so a form saving with the same list again reuses them.
struct EntryColumnsStatement
{
    unsigned Polecenie = 0;
    QStringList Parametry;
    std::vector<const TKolumnaZapisu*> Kolumny;
    std::vector<std::size_t> KolejnoscNazw; // Kolumny in the order of their parameter names
    QString Sql;
    EntryBindings Wiazania;
};

EntryColumnsStatement buildColumnsStatement(unsigned polecenie, const QStringList& parametry)
{
    EntryColumnsStatement statement{polecenie, parametry, {}, {}, {}, {}};
    // The placeholders are the parameters of the list, the ID of an insert and the derived
    // columns, in the order of their names.
    QMap<QString, QString> columnOf; // parameter -> column
    for (const QString& parametr : parametry) {
        const TKolumnaZapisu& column = entryColumnOf(parametr);
        statement.Kolumny.push_back(&column);
        columnOf.insert(column.Parametr, column.Nazwa);
    }
    statement.KolejnoscNazw = entryNameOrder(statement.Kolumny);
    if (polecenie == PolecenieInsert)
        columnOf.insert(QStringLiteral("ID"), QStringLiteral("ID"));
    for (const QString& derived : {QStringLiteral("id_firmy_abs"), QStringLiteral("RodzajDzial")})
        if (!columnOf.contains(derived))
            columnOf.insert(derived, derived);
    if (polecenie != PolecenieUpdate)
        for (const QString& derived : {QStringLiteral("DataDodaniaZapisu"), QStringLiteral("RENUMERUJ")})
            if (!columnOf.contains(derived))
                columnOf.insert(derived, derived);
    QStringList names, placeholders, sets;
    for (auto it = columnOf.cbegin(); it != columnOf.cend(); ++it) {
        names << it.value();
        placeholders << u':' + it.key();
        sets << it.value() + QStringLiteral(" = :") + it.key();
    }
    statement.Sql = polecenie == PolecenieInsert
                        ? QStringLiteral("insert into kp_zapis (%1) values (%2)")
                              .arg(names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")))
                        : QStringLiteral("update kp_zapis set %1 where ID = :ID").arg(sets.join(QStringLiteral(", ")));
    // The values as the map of a save gives them: the list's columns in name order, the ID of an
    // insert, the derived columns, the ID of an update.
    std::vector<std::pair<QString, EntryBinding>> keys;
    for (const std::size_t i : statement.KolejnoscNazw) {
        const TKolumnaZapisu* column = statement.Kolumny[i];
        keys.emplace_back(column->Parametr, EntryBinding{int(entrySlotOf(*column)), false, {}});
    }
    if (polecenie == PolecenieInsert)
        keys.emplace_back(QStringLiteral("ID"), EntryBinding{-1, true, {}});
    addDerivedKeys(keys, polecenie);
    if (polecenie != PolecenieInsert)
        keys.emplace_back(QStringLiteral("ID"), EntryBinding{-1, true, {}});
    statement.Wiazania = bindingsOf(statement.Sql, keys);
    return statement;
}

const EntryColumnsStatement& columnsStatement(unsigned polecenie, const QStringList& parametry)
{
    // The forms keep a few lists each; a list not met lately is built again.
    thread_local std::vector<EntryColumnsStatement> kept;
    for (const EntryColumnsStatement& statement : kept)
        if (statement.Polecenie == polecenie && statement.Parametry == parametry)
            return statement;
    if (kept.size() >= 16)
        kept.erase(kept.begin());
    kept.push_back(buildColumnsStatement(polecenie, parametry));
    return kept.back();
}

} // namespace

void TWierszZapisu::wykonajKolumny(TADOConnection& connection, unsigned polecenie, const QStringList& parametry) const
{
    const QVariant* setId = found(entryIdSlot());
    if (!setId || setId->toLongLong() <= 0)
        throw Exception(QStringLiteral("Zapis nie ma identyfikatora"));
    const EntryColumnsStatement& statement = columnsStatement(polecenie, parametry);
    const QVariant id = entryBound(KolumnyZapisu()[entryIdSlot()], *setId);
    const int changed = bind(connection, statement.Sql, statement.Wiazania, polecenie, id);
    if (polecenie != PolecenieInsert && changed == 0)
        throw Exception(QStringLiteral("Zapis %1 nie istnieje").arg(id.toLongLong()));
}

bool UstawKwotyStawekTypu(TWierszZapisu& row, int vatType, double otherBase, double otherForeign,
                          const std::function<void(TParameters&)>& writeLines)
{
    if (vatType == 2 || vatType == 3 || vatType == 8) {
        row.Ustaw(QStringLiteral("N0E"), otherBase);
        row.Ustaw(QStringLiteral("N0E_WAL"), otherForeign);
        return false;
    }
    if (vatType == 0 || vatType == 10)
        return false;
    // The lines write the rate amounts, whose parameters all begin with N or V.
    static const QStringList rateParameters = [] {
        QStringList names;
        for (const QString& name : dormo::db::ParameterNames(InsertCommand()))
            if (name.startsWith(u'N', Qt::CaseInsensitive) || name.startsWith(u'V', Qt::CaseInsensitive))
                names << name;
        return names;
    }();
    TParameters lines;
    for (const QString& name : rateParameters)
        lines.CreateParameter(name, ftUnknown, pdInput, 0, QVariant());
    writeLines(lines);
    bool any = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const TParameter* line = lines.Items(i);
        if (!line->Value.isNull() && (line->Name.startsWith(u'N', Qt::CaseInsensitive) ||
                                      line->Name.startsWith(u'V', Qt::CaseInsensitive))) {
            row.Ustaw(line->Name, line->Value);
            any = true;
        }
    }
    return any;
}

void UstawTypVAT(TWierszZapisu& row, const TWyborTypuVATIOpcji& type, const QString& serviceDescription)
{
    row.Ustaw(QStringLiteral("typ_vat"), type.GetVatType());
    row.Ustaw(QStringLiteral("trojstronna"), type.GetTriangular());
    row.Ustaw(QStringLiteral("Art28Art100"), type.GetArt28Art100());
    row.Ustaw(QStringLiteral("Uslugi"), type.GetServices());
    row.Ustaw(QStringLiteral("WARIANT_WSTO"), std::max(0, type.GetWstoVariant()));
    row.Ustaw(QStringLiteral("TYP_OSS"), std::max(0, type.GetOssType()));
    row.Ustaw(QStringLiteral("OpisUslugi"), type.GetServices() ? serviceDescription.left(100) : QString());
}

void UstawKontrahenta(TWierszZapisu& row, const TFrKontrahent& party)
{
    if (party.GetPartyId() != 0)
        row.Ustaw(QStringLiteral("ID_KONTRAHENTA"), party.GetPartyId());
    row.Ustaw(QStringLiteral("Typ_Kontrahenta"), QString(QChar::fromLatin1(party.PartyKind ? party.PartyKind : 'K')));
    row.Ustaw(QStringLiteral("KONTRAHENT_NIP"), party.ENip->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_KOD_KRAJU"), party.EKodKraju->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_NAZWA"), party.ENazwa->text());
    row.Ustaw(QStringLiteral("KONTRAHENT_ADRES"), party.EAdres->text());
}

void UzupelnijKolumnyPochodne(TADOConnection& connection, QVariantMap& values, unsigned polecenie)
{
    const qint64 company = std::abs(values.value(QStringLiteral("ID_FIRMY")).toLongLong());
    values.insert(QStringLiteral("id_firmy_abs"), company);
    QVariant kind;
    if (const auto booked = entryDateOf(values.value(QStringLiteral("DATA_ZAPISU"))); booked && booked->isValid())
        kind = dormo::database::RecordKindOfYear(connection, int(company), booked->year()) * 100;
    values.insert(QStringLiteral("RodzajDzial"), kind);
    if (polecenie != PolecenieUpdate) {
        values.insert(QStringLiteral("DataDodaniaZapisu"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        values.insert(QStringLiteral("RENUMERUJ"),
                      HasStatus(values.value(QStringLiteral("STATUS")).toInt(), EntryStatus::CarriedForward) ? 0 : 1);
    }
}

void WstawStrukture(TADOConnection& connection, const TStrukturaZapisuVAT& position)
{
    TParameters parameters;
    parameters.ParseSQL(InsertCommandVAT());
    position.WriteToParameters(parameters);
    TWierszZapisu row;
    for (int i = 0; i < parameters.Count(); ++i) {
        const TParameter* parameter = parameters.Items(i);
        const TKolumnaZapisu* column = KolumnaZapisuPoParametrze(parameter->Name);
        if (column && !column->Pochodna)
            row.Ustaw(column->Parametr, parameter->Value);
    }
    row.WstawPozycjeVAT(connection);
}

} // namespace Dormos
