#include "database/procedures/TypicalAddresses.h"

#include <array>

#include <QHash>
#include <QStringList>

#include "platform/db/ADOConnection.h"
#include "platform/db/TextMatch.h"

namespace dormo::database {

namespace {

constexpr int kTypicalParts = 7;
using TypicalParts = std::array<QString, kTypicalParts>;

// Country, voivodeship, county, commune, city, postcode, post office.
const char* const kTypicalColumns[kTypicalParts] = {"SYM_KRAJU", "WOJEWODZTWO", "POWIAT", "GMINA",
                                      "MIEJSCOWOSC", "KOD_POCZTOWY", "POCZTA"};

QString typicalKeyOf(const TypicalParts& parts)
{
    QStringList folded;
    for (const QString& part : parts)
        folded << db::FoldCase(part.trimmed());
    return folded.join(QChar(0x1f));
}

} // namespace

int KP_MergeAdresTypowy(TADOConnection& connection)
{
    int removed = 0;
    connection.RunInTransaction([&removed](TADOConnection& c) {
        // One pass over the rows, the oldest first: the first row of each address (its parts
        // trimmed and folded) stays, every later one is a copy. Folding in C++ costs a fraction of
        // calling the folding function of the database for every part of every row.
        struct Kept
        {
            int id = 0;
            int active = 0;
            int office = 0;
            bool changed = false;
        };
        QHash<QString, Kept> kept;
        QList<int> duplicates;
        QList<std::pair<int, TypicalParts>> untrimmed;
        for (auto rows = c.Query(QStringLiteral("select ID, DoFiltra, IDUrzeduSkarbowego, SYM_KRAJU, WOJEWODZTWO, "
                                                "POWIAT, GMINA, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA from "
                                                "KP_ADRES_TYPOWY order by ID"));
             rows && !rows->AtEnd(); rows->Next()) {
            TypicalParts parts;
            bool trimmed = true;
            for (int i = 0; i < kTypicalParts; ++i) {
                parts[i] = rows->Value(3 + i).toString();
                if (parts[i].size() != parts[i].trimmed().size()) trimmed = false;
            }
            const int id = rows->Value(0).toInt();
            const int active = rows->Value(1).toInt() != 0 ? 1 : 0;
            const int office = rows->Value(2).toInt();
            const QString key = typicalKeyOf(parts);
            const auto found = kept.find(key);
            if (found == kept.end()) {
                kept.insert(key, {id, active, office, false});
                if (!trimmed) untrimmed.append({id, parts});
                continue;
            }
            duplicates.append(id);
            if (active > found->active) {
                found->active = active;
                found->changed = true;
            }
            if (found->office == 0 && office != 0) {
                found->office = office;
                found->changed = true;
            }
        }
        for (const Kept& k : std::as_const(kept)) {
            if (!k.changed) continue;
            c.Exec(QStringLiteral("update KP_ADRES_TYPOWY set DoFiltra = :active, IDUrzeduSkarbowego = :office "
                                  "where ID = :id"),
                   {{QStringLiteral("active"), k.active}, {QStringLiteral("office"), k.office},
                    {QStringLiteral("id"), k.id}});
        }
        for (int id : duplicates)
            c.Exec(QStringLiteral("delete from KP_ADRES_TYPOWY where ID = :id"), {{QStringLiteral("id"), id}});
        for (const auto& [id, parts] : untrimmed) {
            QVariantMap values{{QStringLiteral("id"), id}};
            QString sql = QStringLiteral("update KP_ADRES_TYPOWY set ");
            for (int i = 0; i < kTypicalParts; ++i) {
                const QString name = QStringLiteral("p") + QString::number(i);
                sql += (i ? QStringLiteral(", ") : QString()) + QLatin1String(kTypicalColumns[i]) +
                       QStringLiteral(" = :") + name;
                values.insert(name, parts[i].isNull() ? QVariant() : QVariant(parts[i].trimmed()));
            }
            c.Exec(sql + QStringLiteral(" where ID = :id"), values);
        }
        removed = int(duplicates.size());
        return true;
    });
    return removed;
}

int KP_AdresyTypowe(TADOConnection& connection)
{
    // Country, voivodeship, county, commune, city, postcode, post office and tax office of every
    // address the database keeps.
    static const QString kSources = QStringLiteral(
        "select SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA, "
        "case when TYP_ADRESU = 'S' then ID_URZEDU_SKARBOWEGO else 0 end from ADRESY_FIRMY "
        "union all select SYM_KRAJU, Wojewodztwo, '', '', MIEJSCOWOSC, KOD_POCZTOWY, '', 0 from KONTRAHENT "
        "union all select SYM_KRAJU_KOR, Wojewodztwo_Kor, '', '', MIEJSCOWOSC_KOR, KOD_POCZTOWY_KOR, '', 0 from KONTRAHENT "
        "union all select Sym_Kraju, WOJEWODZTWO, POWIAT, GMINA, MIASTO, KOD_POCZTOWY, POCZTA, 0 from KP_ADRES_UDZIALOWCA "
        "union all select SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIASTO, KOD_POCZTOWY, POCZTA, 0 from KP_ADRES_BIURA "
        "union all select 'PL', '', '', '', MIEJSCOWOSC, KOD_POCZTOWY, '', 0 from URZEDY");
    struct Candidate
    {
        TypicalParts parts;
        int office = 0;
    };
    QHash<QString, int> seen;
    QList<Candidate> candidates;
    for (auto rows = connection.Query(kSources); rows && !rows->AtEnd(); rows->Next()) {
        Candidate c;
        for (int i = 0; i < kTypicalParts; ++i)
            c.parts[i] = rows->Value(i).toString().trimmed();
        if (c.parts[0].isEmpty()) c.parts[0] = QStringLiteral("PL");
        if (c.parts[4].isEmpty() || c.parts[5].isEmpty()) continue;
        c.office = rows->Value(kTypicalParts).toInt();
        const QString key = typicalKeyOf(c.parts);
        const auto found = seen.constFind(key);
        if (found == seen.cend()) {
            seen.insert(key, int(candidates.size()));
            candidates.append(c);
        } else if (candidates[*found].office == 0) {
            candidates[*found].office = c.office;
        }
    }

    int added = 0;
    connection.RunInTransaction([&](TADOConnection& c) {
        for (const Candidate& candidate : candidates) {
            // The typical addresses of the postcode, matched without regard to case.
            bool held = false;
            const QString key = typicalKeyOf(candidate.parts);
            for (auto rows = c.Query(QStringLiteral("select SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, "
                                                    "KOD_POCZTOWY, POCZTA from KP_ADRES_TYPOWY where KOD_POCZTOWY "
                                                    "like :kod escape '!'"),
                                     {{QStringLiteral("kod"), db::LikeLiteral(candidate.parts[5])}});
                 rows && !rows->AtEnd() && !held; rows->Next()) {
                TypicalParts stored;
                for (int i = 0; i < kTypicalParts; ++i)
                    stored[i] = rows->Value(i).toString();
                held = typicalKeyOf(stored) == key;
            }
            if (held) continue;
            QVariantMap values;
            for (int i = 0; i < kTypicalParts; ++i)
                values.insert(QStringLiteral("p") + QString::number(i), candidate.parts[i]);
            values.insert(QStringLiteral("office"), candidate.office);
            c.Exec(QStringLiteral("insert into KP_ADRES_TYPOWY (SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, "
                                  "KOD_POCZTOWY, POCZTA, DoFiltra, IDUrzeduSkarbowego) values (:p0, :p1, :p2, :p3, "
                                  ":p4, :p5, :p6, 1, :office)"),
                   values);
            ++added;
        }
        return true;
    });
    return added;
}

} // namespace dormo::database
