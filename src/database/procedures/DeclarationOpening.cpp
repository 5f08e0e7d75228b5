#include "database/procedures/DeclarationOpening.h"

#include <QDateTime>

#include "database/procedures/Art24d.h"
#include "database/procedures/EForms.h"
#include "database/procedures/Identifiers.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

using dormo::db::ProcedureCall;
using dormo::db::RowSet;

// The identifier counter of stored declarations.
constexpr int kDeclarationCounter = 30;

// What a copy takes of the copied declaration's row: everything but its key, whether it is the proper
// one, its filing state and what its filing and payment left in it.
const QString kCopiedColumns = QStringLiteral(
    "ID_WZORCA, ID_UDZIALOWCA, ID_PRACOWNIKA, UdzialowiecFirma, MIESIAC_ROK, Data_Do, Nazwa, Komentarz, Extra, "
    "Flagi, Informacje, Ostrzezenia, Bledy, Bledy_ED, Podatnik, Wzorzec, Liczona, E_Deklaracja, Serwer_ED, "
    "ID_Podpisujacego, RodzajPodpisu, DisableSilentCalc");

int copyDeclaration(TADOConnection& c, int id)
{
    const auto original = c.Query(QStringLiteral("select Status_KOD from KP_DEKLARACJA where ID = :id"),
                                  {{QStringLiteral("id"), id}});
    if (!original || original->AtEnd())
        return -1;
    // Paper states are 0 and 800 to 899 (902: filing switched off); the rest are e-filing states.
    const int code = original->Value(0).toInt();
    const bool paper = code == 0 || code == 902 || (code >= 800 && code <= 899);
    const int copy = int(TakeIdentifier(c, kDeclarationCounter)) + 1;
    const QVariantMap keys{{QStringLiteral("id"), id}, {QStringLiteral("kopia"), copy}};
    QVariantMap row = keys;
    row.insert(QStringLiteral("kod"), paper ? 800 : 900);
    row.insert(QStringLiteral("data"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    c.Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ") + kCopiedColumns +
               QStringLiteral(", WLASCIWA, Data, Status_KOD, Status) select :kopia, ") + kCopiedColumns +
               QStringLiteral(", 0, :data, :kod, 'Robocza' from KP_DEKLARACJA where ID = :id"),
           row);
    c.Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                          "select :kopia, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP from KP_ZAPIS_DEKLARACJI "
                          "where ID_DEKLARACJI = :id"),
           keys);
    c.Exec(QStringLiteral("insert into KP_D_KOMUNIKATY (IDDeklaracji, Typ, Zrodlo, Nazwa, Tekst, Opis, Pole, Przycisk, "
                          "Procedura, LP) select :kopia, Typ, Zrodlo, Nazwa, Tekst, Opis, Pole, Przycisk, Procedura, LP "
                          "from KP_D_KOMUNIKATY where IDDeklaracji = :id"),
           keys);
    c.ExecProc(QStringLiteral("KP_D_Transformuj"), {copy});
    return copy;
}

QString openingIso(const QDate& d) { return d.toString(Qt::ISODate); }

// The first day after the date's month: a stock-taking dated before it is in force in the month.
QDate openingNextMonth(const QDate& date) { return QDate(date.year(), date.month(), 1).addMonths(1); }

} // namespace

QList<SoleOwnerCompany> SoleOwnerCompanies(TADOConnection& connection, const QDate& date, int companyId)
{
    struct Row
    {
        SoleOwnerCompany company;
        bool person = false;
        int partners = 0;
        int partner = 0;
        int master = 0;
    };
    // Every company of this program and every company linked to this one, with its partners by
    // its latest stock-taking of the month and the master it is linked to.
    const auto rows = connection.Query(
        QStringLiteral(
            "select F.ID_FIRMY, F.NAZWA, coalesce(F.NIP, ''), coalesce(F.KP_Osoba_Fizyczna, 0), "
            "count(distinct U.ID_UDZIALOWCA), coalesce(min(U.ID_UDZIALOWCA), 0), coalesce(J.ID_FIRMA_MASTER, 0) "
            "from FIRMA F "
            "left join KP_FIRMY_JEDNOOSOBOWE J on J.ID_FIRMY = F.ID_FIRMY "
            "left join KP_UDZIALY U on U.ID_REMANENTU = (select R.ID from KP_REMANENT R where R.ID_FIRMY = "
            "F.ID_FIRMY and R.DATA < :nastepny order by R.DATA desc, R.ID desc limit 1) "
            "where F.ID_FIRMY <> 0 and (coalesce(F.DORMO, 0) = 1 or J.ID_FIRMA_MASTER = :firma or F.ID_FIRMY = :firma) "
            "group by F.ID_FIRMY, F.NAZWA, F.NIP, F.KP_Osoba_Fizyczna, J.ID_FIRMA_MASTER order by F.NAZWA, F.ID_FIRMY"),
        {{QStringLiteral("nastepny"), openingIso(openingNextMonth(date))}, {QStringLiteral("firma"), companyId}});
    QList<Row> all;
    Row current;
    bool found = false;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        Row r;
        r.company = {rows->Value(0).toInt(), 0, rows->Value(1).toString(), rows->Value(2).toString()};
        r.person = rows->Value(3).toInt() != 0;
        r.partners = rows->Value(4).toInt();
        r.partner = rows->Value(5).toInt();
        r.master = rows->Value(6).toInt();
        if (r.company.Id == companyId) {
            current = r;
            found = true;
        } else {
            all.append(r);
        }
    }
    QList<SoleOwnerCompany> result;
    if (!found)
        return result;
    if (!current.person || current.partners != 1) {
        if (!current.person)
            result.append({companyId, SoleOwner::NotAPerson, current.company.Name, current.company.Nip});
        if (current.partners != 1)
            result.append({companyId, SoleOwner::NotSoleOwner, current.company.Name, current.company.Nip});
        return result;
    }
    result.append({companyId, SoleOwner::Current, current.company.Name, current.company.Nip});
    for (const Row& r : all) {
        const bool fits = r.person && r.partners == 1 && r.partner == current.partner;
        const bool linked = r.master == companyId;
        if (linked)
            result.append({r.company.Id, fits ? SoleOwner::Linked : SoleOwner::NoLongerFits, r.company.Name, r.company.Nip});
        else if (fits && r.master == 0)
            result.append({r.company.Id, SoleOwner::Linkable, r.company.Name, r.company.Nip});
    }
    return result;
}

void RegisterDeclarationOpeningProcedures()
{
    using dormo::db::RegisterProcedure;
    RegisterProcedure({QStringLiteral("KP_EDEK_KonwersjaWpFormNaEForm"),
                       {QStringLiteral("@KpIdDeklaracji"), QStringLiteral("@IdUzytkownika")},
                       [](ProcedureCall& call) {
                           ConvertToEForm(call.Connection, int(call.IntArg(QStringLiteral("@KpIdDeklaracji"))),
                                          call.IntArg(QStringLiteral("@IdUzytkownika")));
                       }});
    RegisterProcedure({QStringLiteral("KP_EDEK_KopiujDeklaracje"),
                       {QStringLiteral("@KpIdDeklaracji"), QStringLiteral("@IdUzytkownika")},
                       [](ProcedureCall& call) {
                           call.ReturnValue =
                               copyDeclaration(call.Connection, int(call.IntArg(QStringLiteral("@KpIdDeklaracji"))));
                       }});
    RegisterProcedure({QStringLiteral("KP_FirmyJednoosobowe"), {QStringLiteral("@Data"), QStringLiteral("@IdFirmy")},
                       [](ProcedureCall& call) {
                           RowSet rows{{QStringLiteral("ID_FIRMY"), QStringLiteral("Status"), QStringLiteral("Nazwa"),
                                        QStringLiteral("NIP")},
                                       {}};
                           for (const SoleOwnerCompany& c :
                                SoleOwnerCompanies(call.Connection, call.DateArg(QStringLiteral("@Data")).Date(),
                                                   int(call.IntArg(QStringLiteral("@IdFirmy")))))
                               rows.AddRow({c.Id, c.Status, c.Name, c.Nip});
                           call.Results.push_back(std::move(rows));
                       }});
    RegisterProcedure(
        {QStringLiteral("KP_ListaFirm24DUdzialowca"), {QStringLiteral("@IdUdzialowca"), QStringLiteral("@Data")},
         [](ProcedureCall& call) {
             const QDate date = call.DateArg(QStringLiteral("@Data")).Date();
             // The companies in whose share division of the month the partner holds a share.
             const auto companies = call.Connection.Query(
                 QStringLiteral("select F.ID_FIRMY, F.NAZWA from FIRMA F where F.ID_FIRMY <> 0 and "
                                "coalesce(F.DORMO, 0) = 1 and exists (select 1 from KP_UDZIALY U where "
                                "U.ID_UDZIALOWCA = :udzialowiec and U.ID_REMANENTU = (select R.ID from KP_REMANENT R "
                                "where R.ID_FIRMY = F.ID_FIRMY and R.DATA < :nastepny order by R.DATA desc, R.ID desc "
                                "limit 1)) order by F.NAZWA, F.ID_FIRMY"),
                 {{QStringLiteral("udzialowiec"), call.IntArg(QStringLiteral("@IdUdzialowca"))},
                  {QStringLiteral("nastepny"), openingIso(openingNextMonth(date))}});
             RowSet rows{{QStringLiteral("Firma"), QStringLiteral("Miesiąc")}, {}};
             for (; companies && !companies->AtEnd(); companies->Next()) {
                 const QDate month = MiesiacZaleglych24d(call.Connection, companies->Value(0).toInt(), date);
                 if (month.isValid())
                     rows.AddRow({companies->Value(1).toString(), month.toString(QStringLiteral("yyyy-MM"))});
             }
             call.Results.push_back(std::move(rows));
         }});
}

} // namespace dormo::database
