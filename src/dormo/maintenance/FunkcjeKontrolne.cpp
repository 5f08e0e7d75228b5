#include "dormo/maintenance/FunkcjeKontrolne.h"

#include <map>

#include <QDate>

#include "database/procedures/LedgerNumbering.h"
#include "database/procedures/Settlements.h"
#include "database/procedures/StartupChecks.h"
#include "dormo/maintenance/SqlTypes.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

// Registered functions by upper-case name.
std::map<QString, TCheckFunction>& registry()
{
    static std::map<QString, TCheckFunction> functions;
    return functions;
}

// The contract's parameters with their spellings without the underscore.
const std::pair<const char*, const char*> kContract[] = {
    {"@id_funkcji", "@idfunkcji"},         {"@id_dziennika", "@iddziennika"}, {"@tryb", nullptr},
    {"@id_uzytkownika", "@iduzytkownika"}, {"@id_firmy", "@idfirmy"},         {"@id_udzialowca", "@idudzialowca"},
    {"@aktualny_rok", nullptr},            {"@aktualny_miesiac", nullptr},    {"@data_od", "@data_zakres_od"},
    {"@data_do", "@data_zakres_do"},
};

// The parameters every function of the company takes.
QList<TCheckParameter> companyParameters(std::initializer_list<TCheckParameter> more = {})
{
    QList<TCheckParameter> parameters{{QStringLiteral("@id_funkcji"), SqlTypeId::Int},
                                      {QStringLiteral("@id_dziennika"), SqlTypeId::Int},
                                      {QStringLiteral("@tryb"), SqlTypeId::TinyInt},
                                      {QStringLiteral("@id_firmy"), SqlTypeId::Int}};
    parameters.append(QList<TCheckParameter>(more));
    return parameters;
}

int companyOf(const TCheckCall& call)
{
    return call.IntArg(QStringLiteral("@id_firmy"));
}

// The company's main entries from 2022 on whose VAT-register assignment does not fit their VAT
// type (the start-up finder's rule). Only a check: each entry is mended in its own editor.
int przypisanieDoRejestrowVAT(TCheckCall& call)
{
    const int wrong = call.Connection
                          .Scalar(QStringLiteral("select count(*) from KP_ZAPIS Z where ") +
                                      dormo::database::WarunekPrzypisaniaDoRejestrowVAT(),
                                  {{QStringLiteral("firma"), companyOf(call)}, {QStringLiteral("od"), QStringLiteral("2022-01-01")}})
                          .toInt();
    call.Report(QStringLiteral("SUBTITLE"), QStringLiteral("Zapisy z niezgodnym przypisaniem do rejestru VAT: %1").arg(wrong));
    return call.Status(wrong == 0);
}

// The ledger numbers of the current year: a period whose numbers have a gap or a repeat is
// renumbered in a repair as "Renumeracja" renumbers the book, with the company's same-day order.
int numeracjaKsiegi(TCheckCall& call)
{
    const int company = companyOf(call);
    const int year = call.IntArg(QStringLiteral("@aktualny_rok"));
    QList<QDate> faults = dormo::database::LedgerNumberingFaults(call.Connection, company, year);
    if (!faults.isEmpty() && call.Naprawa()) {
        const int ordering = call.Connection
                                 .Scalar(QStringLiteral("select coalesce(TYP_NUMERACJI_KSIEGA, 0) from KP_DANE_FIRMY "
                                                        "where ID = :firma"),
                                         {{QStringLiteral("firma"), company}})
                                 .toInt();
        call.Report(QStringLiteral("SUBCOUNT"), faults.size());
        int step = 0;
        for (const QDate& from : faults) {
            call.Report(QStringLiteral("SUBTITLE"), QStringLiteral("Renumeracja od ") + from.toString(QStringLiteral("dd.MM.yyyy")));
            call.Connection.ExecProc(QStringLiteral("KP_RenumerujZapisy"), {company, 0, from.toString(Qt::ISODate), ordering});
            call.Report(QStringLiteral("SUBSTEP"), ++step);
        }
        faults = dormo::database::LedgerNumberingFaults(call.Connection, company, year);
    }
    return call.Status(faults.isEmpty());
}

// Remaining amounts of entries against their settlement rows; a repair recomputes them from the
// rows as KP_AktualizujPozostalo does, over all the entries found at once.
int pozostaloDoRozliczenia(TCheckCall& call)
{
    const int company = companyOf(call);
    QList<int> stale = dormo::database::EntriesWithStaleRemaining(call.Connection, company);
    if (!stale.isEmpty() && call.Naprawa()) {
        dormo::database::RecomputeEntries(call.Connection, stale);
        stale = dormo::database::EntriesWithStaleRemaining(call.Connection, company);
    }
    call.Report(QStringLiteral("SUBTITLE"), QStringLiteral("Zapisy z błędną kwotą pozostałą: %1").arg(stale.size()));
    return call.Status(stale.isEmpty());
}

// VAT positions (child rows) of the company whose main entry does not exist. Only a check.
int pozycjeVATBezZapisu(TCheckCall& call)
{
    const int orphans =
        call.Connection
            .Scalar(QStringLiteral("select count(*) from KP_ZAPIS c where c.id_firmy_abs = :firma and "
                                   "c.IDDokumentuNadrzednego <> 0 and not exists (select 1 from KP_ZAPIS m where m.ID = "
                                   "c.IDDokumentuNadrzednego)"),
                    {{QStringLiteral("firma"), companyOf(call)}})
            .toInt();
    call.Report(QStringLiteral("SUBTITLE"), QStringLiteral("Pozycje VAT bez zapisu głównego: %1").arg(orphans));
    return call.Status(orphans == 0);
}

} // namespace

TCheckCall::TCheckCall(TADOConnection& connection, QVariantMap arguments, std::function<void(const QString&)> sink)
    : Connection(connection), m_arguments(std::move(arguments)), m_sink(std::move(sink))
{
}

QString TCheckCall::ContractName(const QString& declared)
{
    const QString name = declared.toLower();
    for (const auto& [main, other] : kContract)
        if (name == QLatin1String(main) || (other && name == QLatin1String(other)))
            return QString::fromLatin1(main);
    return {};
}

QVariant TCheckCall::Arg(const QString& name) const
{
    const auto found = m_arguments.constFind(ContractName(name));
    if (found == m_arguments.constEnd())
        throw Exception(QStringLiteral("Funkcja kontrolna nie zadeklarowała parametru \"%1\"").arg(name));
    return *found;
}

int TCheckCall::IntArg(const QString& name) const
{
    bool ok = false;
    const int value = Arg(name).toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Parametr \"%1\" funkcji kontrolnej nie jest liczbą").arg(name));
    return value;
}

void TCheckCall::Report(const QString& key, const QVariant& value) const
{
    if (m_sink)
        m_sink(u'[' + key + u':' + value.toString() + u']');
}

int TCheckCall::Status(bool correct) const
{
    const int status = correct ? 2 : 1;
    Connection.Exec(QStringLiteral("insert into VELMO_ZAPIS_DZIENNIKA_KONTROLI (ID_DZIENNIKA, ID_FUNKCJI_KONTROLI, STATUS) "
                                   "values (:dziennik, :funkcja, :status)"),
                    {{QStringLiteral("dziennik"), IntArg(QStringLiteral("@id_dziennika"))},
                     {QStringLiteral("funkcja"), IntArg(QStringLiteral("@id_funkcji"))},
                     {QStringLiteral("status"), status}});
    return status;
}

void RegisterCheckFunction(TCheckFunction function)
{
    const QString key = function.Name.toUpper();
    registry().insert_or_assign(key, std::move(function));
}

void UnregisterCheckFunction(const QString& name)
{
    registry().erase(name.toUpper());
}

const TCheckFunction* FindCheckFunction(const QString& name)
{
    const auto found = registry().find(name.trimmed().toUpper());
    return found == registry().end() ? nullptr : &found->second;
}

void RegisterDataChecks()
{
    RegisterCheckFunction({QStringLiteral("VELMO_KONTROLA_PRZYPISANIA_DO_REJESTROW_VAT"), companyParameters(),
                           przypisanieDoRejestrowVAT});
    RegisterCheckFunction({QStringLiteral("VELMO_KONTROLA_NUMERACJI_KSIEGI"),
                           companyParameters({{QStringLiteral("@aktualny_rok"), SqlTypeId::Int}}), numeracjaKsiegi});
    RegisterCheckFunction({QStringLiteral("VELMO_KONTROLA_POZOSTALO_DO_ROZLICZENIA"), companyParameters(),
                           pozostaloDoRozliczenia});
    RegisterCheckFunction({QStringLiteral("VELMO_KONTROLA_POZYCJI_VAT_BEZ_ZAPISU"), companyParameters(),
                           pozycjeVATBezZapisu});
}
