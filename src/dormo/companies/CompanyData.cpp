#include "dormo/companies/CompanyData.h"

#include <QRegularExpression>
#include <QStringList>

#include "database/procedures/Identifiers.h"
#include "database/procedures/LedgerNumbering.h"
#include "database/procedures/Records.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

QString NIPZKreatora;
bool PrzekazanoNIPZKreatora = false;
bool WeryfikujHistorieDzialalnosci = false;

namespace {

void companyDataResetHandOvers()
{
    NIPZKreatora.clear();
    PrzekazanoNIPZKreatora = false;
    WeryfikujHistorieDzialalnosci = false;
    WybraneFirmy.clear();
}

[[maybe_unused]] const bool g_companyDataResetRegistered = (RegisterStateReset(&companyDataResetHandOvers), true);

} // namespace
QString DodatkowyFiltrFirm;
QList<int> WybraneFirmy;

void UstawPodpisujacego(TADOConnection& connection, const QList<int>& keys, int userId)
{
    if (keys.isEmpty())
        return;
    QVariantMap params{{QStringLiteral("uzytkownik"), userId}};
    QStringList names;
    for (int key : keys) {
        names << QStringLiteral(":k%1").arg(names.size());
        params.insert(names.last().mid(1), key);
    }
    const QString in = u'(' + names.join(u',') + u')';
    connection.BeginTrans();
    try {
        connection.Exec(QStringLiteral("delete from KP_ODPOWIEDZIALNOSC where Zakres = 5 and IDFirmy in ") + in, params);
        for (const QString& name : names)
            connection.Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (") +
                                name + QStringLiteral(", :uzytkownik, 5)"),
                            params);
        connection.CommitTrans();
    } catch (...) {
        if (connection.InTransaction())
            connection.RollbackTrans();
        throw;
    }
}

namespace {

QString companyDataIso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The day count of the address tables: days from 30 December 1899, plus 36161.
int companyDataDayCount(const QDate& date)
{
    return int(QDate(1899, 12, 30).daysTo(date)) + 36161;
}

QString companyDataLookUp(const QString& sql, int companyId, int column)
{
    if (companyId <= 0)
        return {};
    Tex q(sql + QString::number(companyId));
    if (q.Eof())
        return {};
    return q[column]->AsString();
}

// The record kind and the rental-at-flat-rate flag in force in the year; nothing without the
// company.
std::optional<std::pair<int, bool>> companyDataKind(TADOConnection& connection, int companyId, int year)
{
    const QVariantMap params{{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}};
    const dormo::db::Recordset yearly = connection.Query(
        QStringLiteral("select KP_ID_Rodzaju, KP_RYCZALT_JAKO_NAJEM from KP_HISTORIA_DZIALALNOSCI "
                       "where IDFirmy = :id and Rok <= :rok order by Rok desc limit 1"),
        params);
    if (!yearly->AtEnd())
        return std::pair{yearly->Value(0).toInt(), yearly->Value(1).toInt() == 1};
    const dormo::db::Recordset own = connection.Query(
        QStringLiteral("select KP_ID_RODZAJU, KP_RYCZALT_JAKO_NAJEM from FIRMA where ID_FIRMY = :id"),
        {{QStringLiteral("id"), companyId}});
    if (own->AtEnd())
        return std::nullopt;
    return std::pair{own->Value(0).toInt(), own->Value(1).toInt() == 1};
}

} // namespace

QString PobierzNIPFirmy(int companyId)
{
    return companyDataLookUp(QStringLiteral("Select NIP From FIRMA With(NoLock) Where ID_FIRMY = "), companyId, 0);
}

QString PobierzNazweFirmy(int companyId, bool fullName)
{
    return companyDataLookUp(QStringLiteral("Select NAZWA, NAZWA_PELNA From FIRMA With(NoLock) Where ID_FIRMY = "),
                             companyId, fullName ? 1 : 0);
}

std::optional<int> KP_ID_RODZAJU(TADOConnection& connection, int companyId, int year, const QString& code)
{
    const auto kind = companyDataKind(connection, companyId, year);
    if (!kind)
        return std::nullopt;
    const QString c = code.trimmed().toUpper();
    const bool rentalAtFlatRate = kind->first == 3 && kind->second;
    if (c == u"D")
        return kind->first;
    if (c == u"DF")
        return rentalAtFlatRate ? 4 : kind->first;
    if (c == u"RN")
        return rentalAtFlatRate ? 1 : 0;
    return std::nullopt;
}

int KP_TRYB_NUMERACJI(TADOConnection& connection, int companyId, int year)
{
    return dormo::database::LedgerNumberingModeOfYear(connection, companyId, year);
}

void UstawDomyslneParametryKsiegowania(TADOConnection& connection, int companyId, int recordKind)
{
    using dormo::database::TakeIdentifier;
    const QVariantMap company{{QStringLiteral("firma"), companyId}};
    struct StandardEvent
    {
        QString text;
        int column;
        QString parameter;
    };
    QList<StandardEvent> events;
    {
        auto rows = connection.Query(QStringLiteral("select OPIS, KOLUMNA, coalesce(PARAMETR, '') from KP_ZDARZENIE_WZOR "
                                                    "where KP_ID_RODZAJU = :rodzaj order by LP"),
                                     {{QStringLiteral("rodzaj"), recordKind}});
        for (; rows && !rows->AtEnd(); rows->Next())
            events.append({rows->Value(0).toString(), rows->Value(1).toInt(), rows->Value(2).toString()});
    }
    // The column a standard event fills is one of the event columns of the row; a name read from
    // the seed table is checked before it goes into the statement's text.
    static const QRegularExpression eventColumn(QStringLiteral("^ID_ZDARZENIA_[A-Z_]+$"));
    for (const StandardEvent& e : events) {
        const int id =
            int(TakeIdentifier(connection, 12, {{QStringLiteral("KP_ZDARZENIE_GOSPODARCZE"), QStringLiteral("ID")}}) + 1);
        connection.Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) "
                                       "values (:id, :firma, :opis, :kolumna)"),
                        {{QStringLiteral("id"), id},
                         {QStringLiteral("firma"), companyId},
                         {QStringLiteral("opis"), e.text},
                         {QStringLiteral("kolumna"), e.column}});
        if (e.parameter.isEmpty())
            continue;
        if (!eventColumn.match(e.parameter).hasMatch())
            throw EADOError(QStringLiteral("Nieznany parametr księgowania zdarzenia: %1").arg(e.parameter));
        connection.Exec(QStringLiteral("update KP_DANE_FIRMY set ") + e.parameter + QStringLiteral(" = :id where ID = :firma"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("firma"), companyId}});
    }
    // Payroll is booked at its gross value until the user chooses otherwise.
    connection.Exec(QStringLiteral("update KP_DANE_FIRMY set typ_ksiegowania_plac = 1 where ID = :firma"), company);
    // The internal document "Do księgi" of a VAT register makes ("Przeniesienie z VAT") is
    // numbered by its source's template: the user closing a month has no number of his own for it.
    const QString transferPattern =
        connection.Scalar(QStringLiteral("select SZABLON from KP_ZRODLO_DW where ID_FIRMY = 0 and TYP = 5 order by ID limit 1"))
            .toString();
    if (!transferPattern.isEmpty())
        connection.Exec(QStringLiteral("update KP_DANE_FIRMY set SP_AUTO = 1, SP_SZABLON = :szablon where ID = :firma"),
                        {{QStringLiteral("szablon"), transferPattern}, {QStringLiteral("firma"), companyId}});
}

TNowaFirma KP_KreatorFirmy(TADOConnection& connection, const TDaneNowejFirmy& d, const std::function<void()>& between)
{
    const auto step = [&between] {
        if (between)
            between();
    };
    if (d.FirmaNazwa.trimmed().isEmpty() || d.UdzialowiecNazwisko.trimmed().isEmpty() ||
        d.UdzialowiecImie.trimmed().isEmpty())
        throw EADOError(QStringLiteral("Nie podano nazwy firmy lub danych udziałowca."));
    if (d.FirmaRodzajEwidencji < 1 || d.FirmaRodzajEwidencji > 3)
        throw EADOError(QStringLiteral("Nieznany rodzaj ewidencji: %1").arg(d.FirmaRodzajEwidencji));
    const QDate start(d.Rok, 1, 1);
    if (!start.isValid() || d.Rok < 1900)
        throw EADOError(QStringLiteral("Nieprawidłowy rok: %1").arg(d.Rok));
    // The birth date a valid PESEL encodes; without one, 1 January twenty years back.
    const QString pesel = d.UdzialowiecPESEL.trimmed();
    const QDate born = TWalidator::PESEL::IsValid(pesel) ? TWalidator::PESEL::GetBirthday(pesel) : QDate(d.Rok - 20, 1, 1);
    using dormo::database::TakeIdentifier;

    TNowaFirma result;
    result.Id = int(TakeIdentifier(connection, 3, {{QStringLiteral("FIRMA"), QStringLiteral("ID_FIRMY")}}) + 1);
    const QVariantMap company{
        {QStringLiteral("id"), result.Id},
        {QStringLiteral("nazwa"), d.FirmaNazwa.trimmed()},
        {QStringLiteral("pelna"), d.FirmaNazwaPelna.trimmed()},
        {QStringLiteral("nip"), d.FirmaNIP.trimmed()},
        {QStringLiteral("regon"), d.FirmaREGON.trimmed()},
        {QStringLiteral("vat"), d.FirmaVATRozliczanie != 0 ? 1 : 0},
        {QStringLiteral("vatue"), d.FirmaVATRozliczanie != 0 && d.FirmaVATUERozliczanie != 0 ? 1 : 0},
        {QStringLiteral("rodzaj"), d.FirmaRodzajEwidencji},
        {QStringLiteral("start"), companyDataIso(start)},
    };
    connection.Exec(
        QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, REGON, Platnik_VAT, KP_VATUE, "
                       "KP_ID_RODZAJU, KP_DATA_ROZP_DZIAL, KP_DATA_REJ, KP_Miesiac_Aktualny, KP_OD_KIEDY_W_DORMO, "
                       "KP_Osoba_Fizyczna, KP_WLASCICIEL_PLATNIKIEM_ZUS, KP_Aktywna, KP_HISTORIA, DORMO) "
                       "values (:id, :nazwa, :pelna, :nip, :regon, :vat, :vatue, :rodzaj, :start, :start, :start, "
                       ":start, 1, 1, 1, 1, 1)"),
        company);
    step();
    connection.Exec(
        QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD, DATA_OD, SYM_KRAJU, MIEJSCOWOSC, "
                       "ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY) values (:id, 'S', :start, :dzien, :kraj, :miasto, "
                       ":ulica, :dom, :lokal, :kod)"),
        {{QStringLiteral("id"), result.Id},
         {QStringLiteral("start"), companyDataIso(start)},
         {QStringLiteral("dzien"), companyDataDayCount(start)},
         {QStringLiteral("kraj"), d.FirmaSymbolKraju},
         {QStringLiteral("miasto"), d.FirmaMiejscowosc.trimmed()},
         {QStringLiteral("ulica"), d.FirmaUlica.trimmed()},
         {QStringLiteral("dom"), d.FirmaNumerDomu.trimmed()},
         {QStringLiteral("lokal"), d.FirmaNumerLokalu.trimmed()},
         {QStringLiteral("kod"), d.FirmaKodPocztowy.trimmed()}});
    step();

    const int partner =
        int(TakeIdentifier(connection, 1, {{QStringLiteral("KP_UDZIALOWIEC"), QStringLiteral("ID")}}) + 1);
    const QString nazwisko = d.UdzialowiecNazwisko.trimmed();
    const QString imie = d.UdzialowiecImie.trimmed();
    connection.Exec(
        QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, NAZWA, NIP, PESEL, PLEC, DATA_URODZENIA, "
                       "TYP_EWIDENCJI, MIESIAC_AKTUALNY, HISTORIA) values (:id, :nazwisko, :imie, :nazwa, :nip, "
                       ":pesel, :plec, :urodzony, :typ, :start, 1)"),
        {{QStringLiteral("id"), partner},
         {QStringLiteral("nazwisko"), nazwisko},
         {QStringLiteral("imie"), imie},
         {QStringLiteral("nazwa"), QString(nazwisko + u' ' + imie)},
         {QStringLiteral("nip"), d.UdzialowiecNIP.trimmed()},
         {QStringLiteral("pesel"), d.UdzialowiecPESEL.trimmed()},
         {QStringLiteral("plec"), d.UdzialowiecPlec},
         {QStringLiteral("urodzony"), companyDataIso(born)},
         {QStringLiteral("typ"), d.UdzialowiecNIP.trimmed().isEmpty() ? 1 : 0},
         {QStringLiteral("start"), companyDataIso(start)}});
    connection.Exec(
        QStringLiteral("insert into KP_ADRES_UDZIALOWCA (ID_Udzialowca, TYP_ADRESU, Data_OD, Sym_Kraju, MIASTO, ULICA, "
                       "NR_DOMU, NR_LOKALU, KOD_POCZTOWY) values (:id, 'M', :start, :kraj, :miasto, :ulica, :dom, "
                       ":lokal, :kod)"),
        {{QStringLiteral("id"), partner},
         {QStringLiteral("start"), companyDataIso(start)},
         {QStringLiteral("kraj"), d.UdzialowiecSymbolKraju},
         {QStringLiteral("miasto"), d.UdzialowiecMiejscowosc.trimmed()},
         {QStringLiteral("ulica"), d.UdzialowiecUlica.trimmed()},
         {QStringLiteral("dom"), d.UdzialowiecNumerDomu.trimmed()},
         {QStringLiteral("lokal"), d.UdzialowiecNumerLokalu.trimmed()},
         {QStringLiteral("kod"), d.UdzialowiecKodPocztowy.trimmed()}});
    step();

    const int stockTaking =
        int(TakeIdentifier(connection, 9, {{QStringLiteral("KP_REMANENT"), QStringLiteral("ID")}}) + 1);
    connection.Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota, Zmiana_Udzialow) "
                                   "values (:id, :firma, '1', :start, 0, 1)"),
                    {{QStringLiteral("id"), stockTaking},
                     {QStringLiteral("firma"), result.Id},
                     {QStringLiteral("start"), companyDataIso(start)}});
    connection.Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, MIAN_UDZ) "
                                   "values (:remanent, :udzialowiec, 100, 1, 1)"),
                    {{QStringLiteral("remanent"), stockTaking}, {QStringLiteral("udzialowiec"), partner}});
    step();

    const QVariantMap year{{QStringLiteral("firma"), result.Id}, {QStringLiteral("rok"), d.Rok}};
    QVariantMap kind = year;
    kind.insert(QStringLiteral("rodzaj"), d.FirmaRodzajEwidencji);
    connection.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) "
                                   "values (:firma, :rok, :rodzaj)"),
                    kind);
    connection.Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, "
                                   "NUMER_STARTOWY) values (:firma, :rok, 1, 1)"),
                    year);
    // The partner's taxation: general rules (standard scale, without the tax-free amount, or the
    // linear tax), or the flat rate.
    const int taxation = d.UdzialowiecOpodatkowanie;
    connection.Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                   "Brak_wolnej, liniowy_PD) values (:udzialowiec, :rok, :sposob, :brak, :liniowy)"),
                    {{QStringLiteral("udzialowiec"), partner},
                     {QStringLiteral("rok"), d.Rok},
                     {QStringLiteral("sposob"), taxation == 3 ? 2 : 1},
                     {QStringLiteral("brak"), taxation == 1 || taxation == 2 ? 1 : 0},
                     {QStringLiteral("liniowy"), taxation == 2 ? 1 : 0}});
    if (d.FirmaVATRozliczanie != 0)
        connection.Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) "
                                       "values (:firma, :start, 0, :kwartalny)"),
                        {{QStringLiteral("firma"), result.Id},
                         {QStringLiteral("start"), companyDataIso(start)},
                         {QStringLiteral("kwartalny"), d.FirmaVATRozliczanie == 2 ? 1 : 0}});
    if (d.FirmaVATRozliczanie != 0 && d.FirmaVATUERozliczanie != 0)
        connection.Exec(QStringLiteral("insert into KP_D_VATUE (IDFirmy, DataOd, KwartalMiesiac) "
                                       "values (:firma, :start, :miesiecznie)"),
                        {{QStringLiteral("firma"), result.Id},
                         {QStringLiteral("start"), companyDataIso(start)},
                         {QStringLiteral("miesiecznie"), d.FirmaVATUERozliczanie == 1 ? 1 : 0}});
    connection.Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID) values (:firma)"),
                    {{QStringLiteral("firma"), result.Id}});
    UstawDomyslneParametryKsiegowania(connection, result.Id, d.FirmaRodzajEwidencji);
    connection.ExecProc(QStringLiteral("KP_DodajRejestry"), {result.Id});
    connection.ExecProc(QStringLiteral("KP_DodajRejestry_IOSS"), {result.Id});
    connection.ExecProc(QStringLiteral("KP_UzupelnijStawkiVAT"), {result.Id});
    step();

    static const char16_t* const kinds[] = {u"Księga przychodów i rozchodów", u"Najem", u"Ryczałt"};
    static const char16_t* const periods[] = {u"brak", u"miesięcznie", u"kwartalnie"};
    QStringList lines;
    lines << QStringLiteral("Utworzono firmę: %1 (%2)").arg(d.FirmaNazwa.trimmed(), d.FirmaNazwaPelna.trimmed())
          << QStringLiteral("NIP: %1, REGON: %2").arg(d.FirmaNIP.trimmed(), d.FirmaREGON.trimmed())
          << QStringLiteral("Adres siedziby: %1 %2, %3 %4 %5")
                 .arg(d.FirmaKodPocztowy.trimmed(), d.FirmaMiejscowosc.trimmed(), d.FirmaUlica.trimmed(),
                      d.FirmaNumerDomu.trimmed(), d.FirmaNumerLokalu.trimmed())
                 .trimmed()
          << QStringLiteral("Rodzaj ewidencji od roku %1: %2")
                 .arg(d.Rok)
                 .arg(QString::fromUtf16(kinds[d.FirmaRodzajEwidencji - 1]))
          << QStringLiteral("Rozliczanie VAT: %1, VAT-UE: %2")
                 .arg(QString::fromUtf16(periods[qBound(0, d.FirmaVATRozliczanie, 2)]),
                      QString::fromUtf16(
                          periods[d.FirmaVATRozliczanie != 0 ? qBound(0, d.FirmaVATUERozliczanie, 2) : 0]))
          << QStringLiteral("Udziałowiec: %1 %2 (100% udziałów od %3)")
                 .arg(nazwisko, imie, start.toString(QStringLiteral("dd.MM.yyyy")));
    result.Opis = lines.join(u'\n');
    return result;
}

void PrzydzielFirmeDoProgramu(int companyId, bool withoutCorrections)
{
    PrzydzielFirmeDoProgramu(*DataM->EditConnection, companyId, withoutCorrections);
}

void PrzydzielFirmeDoProgramu(TADOConnection& connection, int companyId, bool withoutCorrections)
{
    const QVariantMap id{{QStringLiteral("id"), companyId}};
    connection.Exec(QStringLiteral("update firma set dormo = 1 where id_firmy = :id"), id);
    for (const QString& procedure : {QStringLiteral("KP_DodajRejestry"), QStringLiteral("KP_DodajRejestry_IOSS")}) {
        if (withoutCorrections)
            connection.ExecProc(procedure, {companyId, 0});
        else
            connection.ExecProc(procedure, {companyId});
    }
    connection.ExecProc(QStringLiteral("KP_UzupelnijStawkiVAT"), {companyId});
}

namespace {

QString companyDataText(dormo::db::ProcedureCall& call, const char* name)
{
    const QVariant v = call.Arg(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

int companyDataInt(dormo::db::ProcedureCall& call, const char* name)
{
    return int(call.IntArg(QString::fromLatin1(name)));
}

// The procedure as the database offers it: the start date and the date of birth are day
// numbers counted from 1 January 1900.
void companyDataCreateProcedure(dormo::db::ProcedureCall& call)
{
    TDaneNowejFirmy d;
    d.Tryb = companyDataInt(call, "@TrybKreatora");
    d.Rok = QDate(1900, 1, 1).addDays(companyDataInt(call, "@DataPoczatkowa")).year();
    d.UdzialowiecImie = companyDataText(call, "@UdzialowiecImie");
    d.UdzialowiecNazwisko = companyDataText(call, "@UdzialowiecNazwisko");
    d.UdzialowiecPlec = companyDataInt(call, "@UdzialowiecPlec");
    d.UdzialowiecNIP = companyDataText(call, "@UdzialowiecNIP");
    d.UdzialowiecPESEL = companyDataText(call, "@UdzialowiecPESEL");
    d.UdzialowiecOpodatkowanie = companyDataInt(call, "@UdzialowiecOpodatkowanie");
    d.UdzialowiecSymbolKraju = companyDataText(call, "@UdzialowiecSymbolKraju");
    d.UdzialowiecKraj = companyDataText(call, "@UdzialowiecKraj");
    d.UdzialowiecKodPocztowy = companyDataText(call, "@UdzialowiecKodPocztowy");
    d.UdzialowiecMiejscowosc = companyDataText(call, "@UdzialowiecMiejscowosc");
    d.UdzialowiecUlica = companyDataText(call, "@UdzialowiecUlica");
    d.UdzialowiecNumerDomu = companyDataText(call, "@UdzialowiecNumerDomu");
    d.UdzialowiecNumerLokalu = companyDataText(call, "@UdzialowiecNumerLokalu");
    d.FirmaNazwa = companyDataText(call, "@FirmaNazwa");
    d.FirmaNazwaPelna = companyDataText(call, "@FirmaNazwaPelna");
    d.FirmaNIP = companyDataText(call, "@FirmaNIP");
    d.FirmaREGON = companyDataText(call, "@FirmaREGON");
    d.FirmaRodzajEwidencji = companyDataInt(call, "@FirmaRodzajEwidencji");
    d.FirmaVATRozliczanie = companyDataInt(call, "@FirmaVATRozliczanie");
    d.FirmaVATUERozliczanie = companyDataInt(call, "@FirmaVATUERozliczanie");
    d.FirmaSymbolKraju = companyDataText(call, "@FirmaSymbolKraju");
    d.FirmaKraj = companyDataText(call, "@FirmaKraj");
    d.FirmaKodPocztowy = companyDataText(call, "@FirmaKodPocztowy");
    d.FirmaMiejscowosc = companyDataText(call, "@FirmaMiejscowosc");
    d.FirmaUlica = companyDataText(call, "@FirmaUlica");
    d.FirmaNumerDomu = companyDataText(call, "@FirmaNumerDomu");
    d.FirmaNumerLokalu = companyDataText(call, "@FirmaNumerLokalu");
    const TNowaFirma created = KP_KreatorFirmy(call.Connection, d);
    call.SetOutput(QStringLiteral("@RezultatOpis"), created.Opis);
    call.ReturnValue = created.Id;
}

} // namespace

void RegisterCompanyProcedures()
{
    // The company's registers are the database's procedure; registering it again here gives it
    // back to a caller that stood another procedure in for it.
    dormo::database::RegisterVatRegisterProcedures();
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList wizard{
        QStringLiteral("@TrybKreatora"),          QStringLiteral("@DataPoczatkowa"),
        QStringLiteral("@UdzialowiecImie"),       QStringLiteral("@UdzialowiecNazwisko"),
        QStringLiteral("@UdzialowiecDataUrodzenia"), QStringLiteral("@UdzialowiecPlec"),
        QStringLiteral("@UdzialowiecNIP"),        QStringLiteral("@UdzialowiecPESEL"),
        QStringLiteral("@UdzialowiecOpodatkowanie"), QStringLiteral("@UdzialowiecSymbolKraju"),
        QStringLiteral("@UdzialowiecKraj"),       QStringLiteral("@UdzialowiecKodPocztowy"),
        QStringLiteral("@UdzialowiecMiejscowosc"), QStringLiteral("@UdzialowiecUlica"),
        QStringLiteral("@UdzialowiecNumerDomu"),  QStringLiteral("@UdzialowiecNumerLokalu"),
        QStringLiteral("@FirmaNazwa"),            QStringLiteral("@FirmaNazwaPelna"),
        QStringLiteral("@FirmaNIP"),              QStringLiteral("@FirmaREGON"),
        QStringLiteral("@FirmaRodzajEwidencji"),  QStringLiteral("@FirmaVATRozliczanie"),
        QStringLiteral("@FirmaVATUERozliczanie"), QStringLiteral("@FirmaSymbolKraju"),
        QStringLiteral("@FirmaKraj"),             QStringLiteral("@FirmaKodPocztowy"),
        QStringLiteral("@FirmaMiejscowosc"),      QStringLiteral("@FirmaUlica"),
        QStringLiteral("@FirmaNumerDomu"),        QStringLiteral("@FirmaNumerLokalu"),
        QStringLiteral("@RezultatOpis")};
    dormo::db::RegisterProcedure({QStringLiteral("KP_KreatorFirmy"), wizard, companyDataCreateProcedure});
    // KP_DodajRejestry, the company's VAT registers, is one of the database's own procedures.
    dormo::db::RegisterProcedure({QStringLiteral("KP_UzupelnijStawkiVAT"), {QStringLiteral("@IDFirmy")},
                                  [](dormo::db::ProcedureCall& call) {
                                      KP_UzupelnijStawkiVAT(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))));
                                  }});

    // This program's rows of a company go when the company is removed from it; the company row,
    // its addresses and the partners stay for the sibling products that may keep them.
    for (const char* sql : {
             "delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id",
             "delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id",
             "delete from HistoriaMP where id_firmy = :id",
             "delete from KP_D_VATUE where IDFirmy = :id",
             "delete from KP_DANE_FIRMY where ID = :id",
             "delete from KP_ODPOWIEDZIALNOSC where IDFirmy = :id",
             "delete from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :id",
             "delete from kp_stawka_wypadkowa where id_firmy = :id",
             "delete from KP_UDZIALY where ID_REMANENTU in (select ID from KP_REMANENT where ID_FIRMY = :id)",
             "delete from KP_REMANENT where ID_FIRMY = :id",
             "delete from KP_TB_DOSTEPU where TypObiektu = 3 and IDObiektu = :id",
         })
        dormo::database::RegisterCompanyDataStatement(QString::fromLatin1(sql));
}
