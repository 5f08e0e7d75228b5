#include "dormo/contractors/ContractorData.h"

#include <QDate>

#include "database/procedures/Identifiers.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

TWymianaKontrahenta WymianaKontrahenta;

namespace {

// Whether the database keeps a country table: -1 not known yet, found out once per database.
int g_contractorHasCountries = -1;

void contractorDataReset()
{
    WymianaKontrahenta = {};
    g_contractorHasCountries = -1;
}

[[maybe_unused]] const bool g_contractorDataResetRegistered = (RegisterStateReset(&contractorDataReset), true);

// The columns a contractor carries into another company (all but its key and company).
const char* const kContractorCopiedColumns =
    "NAZWA, NAZWA_PELNA, NIP, NIPL, PESEL, REGON, NR_EORI, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, "
    "Wojewodztwo, SYM_KRAJU_KOR, KOD_POCZTOWY_KOR, MIEJSCOWOSC_KOR, ULICA_LOKAL_KOR, Wojewodztwo_Kor, ADRES_WWW, "
    "Adres_Email, Telefon_firmowy, ODBIORCA, DOSTAWCA, PLATNIK_VAT, VAT_CZYNNY, KP_PLATNIK_VAT, KontrahentUE, "
    "KP_DataWeryfUE, incydentalny, wyroznik, kp_id_zdarzenia, TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN, RODO_DATA, "
    "RODO_ZANONIMIZOWANY, RODZAJ_TRANSAKCJI_HANDLOWEJ, GRUPA_VAT, IDENTYFIKATOR_KSEF, UWAGI";

QVariant contractorClarionDay(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    const QDate date = value.toDate();
    if (!date.isValid()) throw EADOError(QStringLiteral("Niepoprawna data udziału w KSeF: ") + value.toString());
    return TDataCzas::SQLToClarionDate(TDateTime(date));
}

// KSeF participation of a contractor in a company: a null date switches sending or receiving off.
void contractorKsefSet(dormo::db::ProcedureCall& call)
{
    const qint64 company = call.IntArg(QStringLiteral("@IDFirmy"));
    const qint64 id = call.IntArg(QStringLiteral("@IDKontrahenta"));
    const QVariant sending = contractorClarionDay(call.Arg(QStringLiteral("@DataOdW")));
    const QVariant receiving = contractorClarionDay(call.Arg(QStringLiteral("@DataOdO")));
    const QVariantMap params{{QStringLiteral("id"), id},
                             {QStringLiteral("firma"), company},
                             {QStringLiteral("w"), sending.isNull() ? 0 : 1},
                             {QStringLiteral("dw"), sending},
                             {QStringLiteral("o"), receiving.isNull() ? 0 : 1},
                             {QStringLiteral("do"), receiving}};
    call.Connection.Exec(QStringLiteral("delete from KSEF_KONTRAHENT where ID_KONTRAHENTA = :id and ID_FIRMY = :firma"),
                         params);
    call.Connection.Exec(QStringLiteral("insert into KSEF_KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, WYSYLKA, DATA_OD_W, "
                                        "ODBIOR, DATA_OD_O) values (:id, :firma, :w, :dw, :o, :do)"),
                         params);
}

// Brings a contractor of another company into the company: a contractor of the company with the
// same NIP (compared without dashes) or the same short name is the one it already has. Answers one
// row: the contractor's id in the company and 1 when it was created now, 0 when it existed.
void contractorResolveImport(dormo::db::ProcedureCall& call)
{
    const qint64 source = call.IntArg(QStringLiteral("@IDKontrahenta"));
    const qint64 company = call.IntArg(QStringLiteral("@IDFirmy"));
    TADOConnection& connection = call.Connection;
    auto row = connection.Query(QStringLiteral("select NAZWA, NIPL, ID_FIRMY from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                {{QStringLiteral("id"), source}});
    if (!row || row->AtEnd()) throw EADOError(QStringLiteral("Nie znaleziono kontrahenta ") + QString::number(source));
    const QString name = row->Value(0).toString();
    const QString nip = KontrahentNipL(row->Value(1).toString());
    const bool sameCompany = row->Value(2).toLongLong() == company;
    row.reset();
    dormo::db::RowSet result;
    result.columns = {QStringLiteral("ID_KONTRAHENTA"), QStringLiteral("ZAIMPORTOWANY")};
    QVariant existing;
    if (sameCompany)
        existing = source;
    else if (nip.isEmpty())
        existing = connection.Scalar(QStringLiteral("select ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY = :firma and "
                                                    "NAZWA = :nazwa order by ID_KONTRAHENTA limit 1"),
                                     {{QStringLiteral("firma"), company}, {QStringLiteral("nazwa"), name}});
    else
        existing = connection.Scalar(
            QStringLiteral("select ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY = :firma and (NAZWA = :nazwa or "
                           "NIPL = :nip) order by ID_KONTRAHENTA limit 1"),
            {{QStringLiteral("firma"), company}, {QStringLiteral("nazwa"), name}, {QStringLiteral("nip"), nip}});
    if (!existing.isNull()) {
        result.AddRow({existing.toLongLong(), 0});
    } else {
        const qint64 id =
            dormo::database::TakeIdentifier(connection, 4, {{QStringLiteral("KONTRAHENT"), QStringLiteral("ID_KONTRAHENTA")}}) + 1;
        const QString columns = QString::fromLatin1(kContractorCopiedColumns);
        connection.Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, ") + columns +
                            QStringLiteral(") select :nowy, :firma, ") + columns +
                            QStringLiteral(" from KONTRAHENT where ID_KONTRAHENTA = :id"),
                        {{QStringLiteral("nowy"), id}, {QStringLiteral("firma"), company}, {QStringLiteral("id"), source}});
        connection.Exec(QStringLiteral("insert into KONTAKT (ID_KONTRAHENTA, NAZWISKO, IMIE, TYTUL, STANOWISKO, TEL, "
                                       "TEL_KOM, FAX, E_MAIL, UWAGI, DOMYSLNY, RODO_DATA, RODO_ZANONIMIZOWANY) select "
                                       ":nowy, NAZWISKO, IMIE, TYTUL, STANOWISKO, TEL, TEL_KOM, FAX, E_MAIL, UWAGI, "
                                       "DOMYSLNY, RODO_DATA, RODO_ZANONIMIZOWANY from KONTAKT where ID_KONTRAHENTA = "
                                       ":id order by ID_KONTAKTU"),
                        {{QStringLiteral("nowy"), id}, {QStringLiteral("id"), source}});
        result.AddRow({id, 1});
    }
    call.Results.push_back(std::move(result));
}

} // namespace

QString KontrahentNipL(const QString& nip)
{
    return QString(nip).remove(u'-');
}

QString KontrahentNazwaKraju(TADOConnection& connection, const QString& symbol)
{
    const QString sym = symbol.trimmed();
    int& hasCountries = g_contractorHasCountries;
    if (hasCountries != 0) {
        try {
            const QVariant name = connection.Scalar(QStringLiteral("select Nazwa from Kraje where Sym_Kraju = :sym"),
                                                    {{QStringLiteral("sym"), sym}});
            hasCountries = 1;
            return name.toString();
        } catch (const Exception& e) {
            if (hasCountries == 1) {
                THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: nazwa kraju ") + sym);
                return {};
            }
            THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: brak tabeli krajów, kraj domyślny Polska"));
            hasCountries = 0;
        }
    }
    if (sym.isEmpty() || sym == u"PL") return QStringLiteral("Polska");
    return sym;
}

void RegisterContractorProcedures()
{
    dormo::db::RegisterProcedure({QStringLiteral("KP_KSEF_KontrahentSet"),
                                  {QStringLiteral("@IDFirmy"), QStringLiteral("@IDKontrahenta"),
                                   QStringLiteral("@DataOdW"), QStringLiteral("@DataOdO")},
                                  contractorKsefSet});
    dormo::db::RegisterProcedure({QStringLiteral("KP_ResolveImportKontrahent"),
                                  {QStringLiteral("@BazaDanych"), QStringLiteral("@IDKontrahenta"),
                                   QStringLiteral("@IDFirmy")},
                                  contractorResolveImport});
}
