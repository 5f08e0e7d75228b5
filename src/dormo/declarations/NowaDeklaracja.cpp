#include "dormo/declarations/NowaDeklaracja.h"

#include <functional>
#include <initializer_list>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"

namespace {

using KN = TKontekstNowejDeklaracji;
using WarunekWyboru = std::function<bool(const KN&)>;

// One row of a table: its type, caption and description, when the chooser offers it and when
// it puts its type on the shortcut list (no condition: as the chooser; kNigdy: never).
struct WierszWyboru
{
    int Typ;
    const char* Nazwa;
    const char* Opis;
    WarunekWyboru Wybor;
    WarunekWyboru Skrot;
};

const WarunekWyboru kNigdy = [](const KN&) { return false; };
const WarunekWyboru kZawsze = [](const KN&) { return true; };

QDate pierwszyDzien(int rok, int miesiac)
{
    return QDate(rok, miesiac, 1);
}

// The rows of the employees' register.
QList<WierszWyboru> wierszePracownikow()
{
    const WarunekWyboru pit11 = [](const KN& k) { return k.Rok <= k.MaxYearPIT11; };
    return {
        {7, " PIT-11", "", pit11, {}},
        {44, " IFT-1", "", pit11, kZawsze},
        {51, " IFT-1R", "", pit11, kZawsze},
        {41, " ZAP-3", "", [](const KN& k) { return k.Rok >= 2012; }, {}},
        {8, " PIT-40", "", [](const KN& k) { return k.Rok <= k.MaxYearPIT40; }, {}},
    };
}

// The rows of the company's own register (the caption of type 3 is decided where it is added).
QList<WierszWyboru> wierszeFirmy()
{
    const WarunekWyboru vat = [](const KN& k) { return k.PlatnikVAT; };
    const WarunekWyboru vat27 = [](const KN& k) {
        return k.PlatnikVAT && k.Dzien >= pierwszyDzien(2015, 7) && k.Dzien <= QDate(2019, 10, 31);
    };
    const WarunekWyboru vat27Skrot = [](const KN& k) { return k.PlatnikVAT && k.Dzien >= pierwszyDzien(2015, 7); };
    const WarunekWyboru vat29 = [](const KN& k) { return k.PlatnikVAT && k.Dzien >= pierwszyDzien(2021, 7); };
    const WarunekWyboru nip1 = [](const KN& k) { return k.RodzajEwidencji != 2 && k.LiczbaUdzialowcow == 1; };
    const WarunekWyboru nieJeden = [](const KN& k) { return k.RodzajEwidencji != 2 && k.LiczbaUdzialowcow != 1; };
    const WarunekWyboru od2007 = [](const KN& k) { return k.Rok >= 2007; };
    return {
        {39, " UPL-1", "", [](const KN& k) { return k.Rok >= 2010; }, {}},
        {43, " OPL-1", "", [](const KN& k) { return k.Rok >= 2012; }, {}},
        {3, " VAT-7", "", vat, {}},
        {503, " VAT-7 JPK", "Formularz pomocniczy dla JPK",
         [](const KN& k) { return k.PlatnikVAT && k.Rok <= 2024 && k.KwartalnyVATWJPK; }, {}},
        {10, " VAT-UE", "Od lipca 2017 - składanie wyłącznie elektroniczne", vat, {}},
        {13, " VAT-UEK", "Od lipca 2017 - składanie wyłącznie elektroniczne", vat, {}},
        {15, " VAT-R", "", [](const KN& k) { return k.PlatnikVAT && !k.KoniecVAT; }, {}},
        {36, " VAT-Z", "", [](const KN& k) { return k.PlatnikVAT && k.KoniecVAT && k.Rok >= 2010; }, {}},
        {57, " VAT-26", "", [](const KN& k) { return k.PlatnikVAT && k.Dzien >= pierwszyDzien(2021, 10); }, kNigdy},
        {45, " VAT-27", "Od stycznia 2017 - składanie wyłącznie elektroniczne", vat27, vat27Skrot},
        {46, " VAT-27 korekta", "Od stycznia 2017 - składanie wyłącznie elektroniczne", vat27, vat27Skrot},
        {52, " VAT-29", "", vat29, kNigdy},
        {53, " VII-DO", "", vat29, kNigdy},
        {56, " VIU-DO", "", vat29, kNigdy},
        {54, " VIU-R", "", vat29, kNigdy},
        {55, " VII-R", "", vat29, kNigdy},
        {50, "VAT-8", "", [](const KN& k) { return k.PlatnikVAT && k.Dzien >= pierwszyDzien(2017, 1); }, {}},
        {48, " VAT-9M", "", [](const KN& k) { return k.Dzien >= pierwszyDzien(2016, 1); }, {}},
        {501, " SUM-XR", "Sumowanie księgi za wskazany okres",
         [](const KN& k) { return k.RodzajEwidencji == 1 && k.WzorKPiR2017; },
         [](const KN& k) {
             return (k.RodzajEwidencji == 1 && k.WzorKPiR2017) || (k.RodzajEwidencji == 3 && k.Rok >= 2018);
         }},
        {507, " SUM-RC", "Sumowanie ewidencji przychodów za wskazany okres",
         [](const KN& k) { return k.RodzajEwidencji == 3 && k.Rok >= 2018 && k.PITKasowy; }, kNigdy},
        {504, " SUM-RC", "Sumowanie ewidencji przychodów za wskazany okres",
         [](const KN& k) { return k.RodzajEwidencji == 3 && k.Rok >= 2018 && !k.PITKasowy; }, kNigdy},
        {16, " NIP-1", "", nip1, {}},
        {40, " EDG-1", "", [nip1](const KN& k) { return nip1(k) && k.Rok == 2011; }, {}},
        {58, " NIP-8", "", nieJeden, {}},
        {17, " NIP-2", "", [](const KN& k) { return k.RodzajEwidencji != 2; }, nieJeden},
        {4, " PIT-4", "", [](const KN& k) { return k.Rok <= 2006; }, {}},
        {4, " ZPIT-4", "", od2007, {}},
        {21, " PIT-4R", "", od2007, {}},
        {37, " ZPIT-8A", "", [](const KN& k) { return k.Rok >= 2007 && k.Dzien >= pierwszyDzien(2010, 5); }, {}},
        {25, " PIT-8AR", "", od2007, {}},
    };
}

// The rows of a partner (and of any context other than a company's).
QList<WierszWyboru> wierszeUdzialowca()
{
    const WarunekWyboru m1 = [](const KN& k) { return k.Metoda == 1 && k.Rok >= 2007; };
    const WarunekWyboru nieRyczalt = [](const KN& k) { return !k.MetodaRyczaltowa && k.Rok >= 2007; };
    const WarunekWyboru pit36Liniowy = [](const KN& k) { return k.Rok <= k.MaxYearPIT36 && k.XL_XS; };
    return {
        {38, " UPL-1", "", [](const KN& k) { return !k.TrybPracownikow && k.Rok >= 2010; }, {}},
        {42, " OPL-1", "", [](const KN& k) { return !k.TrybPracownikow && k.Rok >= 2012; }, {}},
        {41, " ZAP-3", "", kNigdy, [](const KN& k) { return !k.TrybPracownikow && k.Rok >= 2012; }},
        {22, " PIT-28", "", [](const KN& k) { return k.Metoda == 2 && k.Rok <= k.MaxYearPIT28; },
         [](const KN& k) { return k.MetodaRyczaltowa && k.Rok <= k.MaxYearPIT28; }},
        {23, " PIT-36", "", [](const KN& k) { return k.Metoda == 2 && k.Rok <= k.MaxYearPIT36 && k.RC_XS; }, kNigdy},
        {1, " ZPIT-5 (Najem) ", "", [](const KN& k) { return k.Metoda == 2 && k.Najem && k.Rok >= 2007; },
         [](const KN& k) { return k.MetodaRyczaltowa && k.Najem && k.Rok >= 2007; }},
        {505, " PIT-RC ", "",
         [](const KN& k) { return k.Metoda == 2 && k.Dzien >= (k.PITKwartalny ? pierwszyDzien(2022, 4) : pierwszyDzien(2022, 6)); },
         kNigdy},
        {9, " PIT-5L", "", [](const KN& k) { return k.Metoda == 1 && k.Rok <= 2006 && k.Liniowy; },
         [](const KN& k) { return !k.MetodaRyczaltowa && k.Rok <= 2006 && k.Liniowy; }},
        {1, " PIT-5", "", [](const KN& k) { return k.Metoda == 1 && k.Rok <= 2006 && !k.Liniowy; },
         [](const KN& k) { return !k.MetodaRyczaltowa && k.Rok <= 2006 && !k.Liniowy; }},
        {9, " ZPIT-5L", "", [m1](const KN& k) { return m1(k) && k.Liniowy; },
         [nieRyczalt](const KN& k) { return nieRyczalt(k) && k.Liniowy; }},
        {23, " PIT-36", "", [m1, pit36Liniowy](const KN& k) { return m1(k) && k.Liniowy && pit36Liniowy(k); }, kNigdy},
        // PIT-36L only where the PIT-36 of the row above is not offered.
        {24, " PIT-36L", "",
         [m1, pit36Liniowy](const KN& k) {
             return m1(k) && k.Liniowy && k.Rok <= k.MaxYearPIT36L && !pit36Liniowy(k);
         },
         [nieRyczalt](const KN& k) { return nieRyczalt(k) && k.Liniowy && k.Rok <= k.MaxYearPIT36L; }},
        {1, " ZPIT-5 (Najem) ", "", [m1](const KN& k) { return m1(k) && k.Liniowy && k.Najem; },
         [nieRyczalt](const KN& k) { return nieRyczalt(k) && k.Liniowy && k.Najem; }},
        {1, " ZPIT-5", "", [m1](const KN& k) { return m1(k) && !k.Liniowy; },
         [nieRyczalt](const KN& k) { return nieRyczalt(k) && !k.Liniowy; }},
        {23, " PIT-36", "", [m1](const KN& k) { return m1(k) && !k.Liniowy && k.Rok <= k.MaxYearPIT36; },
         [nieRyczalt](const KN& k) { return nieRyczalt(k) && !k.Liniowy && k.Rok <= k.MaxYearPIT36; }},
        {22, " PIT-28", "", [m1](const KN& k) { return m1(k) && !k.Liniowy && k.Rok <= k.MaxYearPIT28 && k.RC_XS; },
         kNigdy},
        {59, " DSF-1", "", [](const KN& k) { return k.Rok >= 2024 && k.Rok <= k.MaxYearDSF1; }, {}},
        {19, " NIP-3", "", [](const KN& k) { return k.Rok <= 2011; }, {}},
    };
}

QList<WierszWyboru> wierszeKontekstu(const KN& k)
{
    if (!k.Firma)
        return wierszeUdzialowca();
    return k.TrybPracownikow ? wierszePracownikow() : wierszeFirmy();
}

} // namespace

QList<TPozycjaNowejDeklaracji> PozycjeNowejDeklaracji(const TKontekstNowejDeklaracji& k)
{
    QList<TPozycjaNowejDeklaracji> pozycje;
    for (const WierszWyboru& w : wierszeKontekstu(k)) {
        if (!w.Wybor(k))
            continue;
        TPozycjaNowejDeklaracji p{w.Typ, QString::fromUtf8(w.Nazwa), QString::fromUtf8(w.Opis)};
        if (k.Firma && !k.TrybPracownikow && w.Typ == 3 && k.KwartalnyVAT)
            p.Nazwa = QStringLiteral(" VAT-7K");
        if (k.BezFormularza.contains(w.Typ))
            p.Opis = kBrakFormularza;
        pozycje.append(p);
    }
    return pozycje;
}

QSet<int> TypyDlaSkrotow(const TKontekstNowejDeklaracji& k)
{
    QSet<int> typy;
    for (const WierszWyboru& w : wierszeKontekstu(k))
        if (w.Skrot ? w.Skrot(k) : w.Wybor(k))
            typy.insert(w.Typ);
    return typy;
}

int LimitRokuDeklaracji(TADOConnection& connection, const QString& nazwa)
{
    return connection
        .Scalar(QStringLiteral("select Rok from KP_LIMITY_LAT_DEKLARACJI where Nazwa = :n"),
                {{QStringLiteral("n"), nazwa}})
        .toInt();
}

TKontekstNowejDeklaracji KontekstNowejDeklaracji(TADOConnection& connection, bool trybPracownikow)
{
    TKontekstNowejDeklaracji k;
    k.Firma = Ctx && Ctx->GetState() == TContext::Company;
    k.TrybPracownikow = trybPracownikow;
    k.Rok = MiesiacAktualny.Rok;
    k.Dzien = QDate(MiesiacAktualny.Rok, qMax<int>(1, MiesiacAktualny.Miesiac), 1);
    for (auto rows = connection.Query(QStringLiteral("select Nazwa, Rok from KP_LIMITY_LAT_DEKLARACJI"));
         !rows->AtEnd(); rows->Next()) {
        const QString nazwa = rows->Value(0).toString();
        const int rok = rows->Value(1).toInt();
        for (const auto& [klucz, pole] : std::initializer_list<std::pair<const char*, int KN::*>>{
                 {"__MaxYearPIT11", &KN::MaxYearPIT11},
                 {"__MaxYearPIT28", &KN::MaxYearPIT28},
                 {"__MaxYearPIT36", &KN::MaxYearPIT36},
                 {"__MaxYearPIT36L", &KN::MaxYearPIT36L},
                 {"__MaxYearPIT40", &KN::MaxYearPIT40},
                 {"__MaxYearDSF1", &KN::MaxYearDSF1}})
            if (nazwa == QLatin1String(klucz))
                k.*pole = rok;
    }
    for (auto rows = connection.Query(QStringLiteral("select typ from KP_TYP_DEKLARACJI where obslugiwana = 0"));
         !rows->AtEnd(); rows->Next())
        k.BezFormularza.insert(rows->Value(0).toInt());
    if (k.Firma) {
        const int firma = TAktualnaFirma::ID;
        k.PlatnikVAT = TAktualnaFirma::PlatnikVAT;
        k.KwartalnyVAT = TAktualnaFirma::KwartalnyVAT != 0;
        k.RodzajEwidencji = TAktualnaFirma::IdRodzaju;
        k.KoniecVAT = !connection
                           .Scalar(QStringLiteral("select KP_DATA_KONCA_VAT from FIRMA where ID_FIRMY = :f"),
                                   {{QStringLiteral("f"), firma}})
                           .toString()
                           .isEmpty();
        k.KwartalnyVATWJPK = k.PlatnikVAT && CzyKwartalnyVATWJPK(firma, k.Dzien);
        k.WzorKPiR2017 = CzyWzorKPiR2017(k.Rok);
        k.PITKasowy = k.RodzajEwidencji == 3 && TPodatkiFirmy::GetCzyPITKasowy();
        k.LiczbaUdzialowcow = Dormos::LiczbaUdzialowcow(firma, k.Dzien);
    } else if (TAktualnyUdzialowiec::ID != 0) {
        k.Metoda = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
        k.Liniowy = TPodatkiUdzialowca::GetCzyLiniowy() != 0;
        k.RC_XS = TPodatkiUdzialowca::GetRC_XS();
        k.XL_XS = TPodatkiUdzialowca::GetXL_XS();
        k.PITKwartalny = TPodatkiUdzialowca::GetCzyPITKwartalny();
        const auto najem = connection.ExecProc(QStringLiteral("KP_D_CzyUdzialowiecMaNajmy"),
                                               {TAktualnyUdzialowiec::ID, k.Dzien.toString(Qt::ISODate)});
        k.Najem = najem && !najem->AtEnd() && najem->Value(0).toInt() > 0;
        k.MetodaRyczaltowa = Dormos::SposobRozliczaniaPodatkuUdzialowca(TAktualnyUdzialowiec::ID, k.Dzien) == 2;
    }
    return k;
}

bool KP_F_CzyFirmaZawieszonaWOkresie(TADOConnection& connection, int companyId, const QDate& date, bool quarterly)
{
    QDate poczatek(date.year(), date.month(), 1);
    if (quarterly)
        poczatek = QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
    const QDate koniec = poczatek.addMonths(quarterly ? 3 : 1).addDays(-1);
    // Dates may carry a time: only their day is compared.
    return !connection
                .Scalar(QStringLiteral("select 1 from KP_ZAWIESZ where ID_FIRMY = :firma and substr(DataOd, 1, 10) <= "
                                       ":poczatek and coalesce(substr(DataDo, 1, 10), '9999-12-31') >= :koniec limit 1"),
                        {{QStringLiteral("firma"), companyId},
                         {QStringLiteral("poczatek"), poczatek.toString(Qt::ISODate)},
                         {QStringLiteral("koniec"), koniec.toString(Qt::ISODate)}})
                .isNull();
}

bool CzyFirmaZawieszonaWDniu(TADOConnection& connection, int companyId, const QDate& date)
{
    return !connection
                .Scalar(QStringLiteral("select 1 from KP_ZAWIESZ where ID_FIRMY = :firma and substr(DataOd, 1, 10) <= :d "
                                       "and coalesce(substr(DataDo, 1, 10), '9999-12-31') >= :d limit 1"),
                        {{QStringLiteral("firma"), companyId}, {QStringLiteral("d"), date.toString(Qt::ISODate)}})
                .isNull();
}

QString PrawoObliczeniaTypu(TADOConnection& connection, int typ)
{
    return connection
        .Scalar(QStringLiteral("select UprOblicz from KP_WZORZEC_DEKLARACJI where TYP = :typ order by ID limit 1"),
                {{QStringLiteral("typ"), typ}})
        .toString();
}
