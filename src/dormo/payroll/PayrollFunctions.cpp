#include "dormo/payroll/PayrollFunctions.h"

#include <algorithm>
#include <cmath>

#include "database/procedures/Contributions.h"
#include "database/procedures/Payroll.h"
#include "dormo/core/Data.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/payroll/PracownikZwolnienie.h"
#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

using dormo::payroll::BoundDay;
using dormo::payroll::PayrollConnection;

// The bounds of the date's month, as bound values of ":od" and ":do".
QVariantMap monthRange(TDateTime date)
{
    const TDateTime first = dormo::database::KP_BeginOfMonth(date);
    return {{QStringLiteral("od"), BoundDay(first)}, {QStringLiteral("do"), BoundDay(dormo::database::BeginOfNextMonth(first))}};
}

// The benefits of a position by group and by whether they carry deductible costs.
const QString kBenefitSumsSql = QStringLiteral(
    "select ZM.GRUPA, ZM.WylaczenieKUP, coalesce(sum(SW.KWOTA), 0) from kp_swiadczenie SW "
    "join KP_ZUS_KODY_SWIADCZEN ZM on ZM.KOD = SW.KOD_SWIADCZENIA where SW.ID_POZYCJI_LISTY_PLAC = :id "
    "group by ZM.GRUPA, ZM.WylaczenieKUP");

const QString kOtherPucwSql = QStringLiteral(
    "select coalesce(sum(PUCW), 0) from KP_V_POZYCJE_LP where ID_PRACOWNIKA = :pracownik and DATA_LISTY >= :od "
    "and DATA_LISTY < :do and ID <> :id");

const QString kBillDeductionsSql = QStringLiteral(
    "select coalesce(sum(ODLICZENIE_OD_PODATKU), 0) from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :pracownik "
    "and TYP_NAGLOWKA = 2 and RACHUNEK_DATA >= :od and RACHUNEK_DATA < :do");

// The latest statement of the year or earlier; the column by the kind of pay.
const QString kPit2Sql = QStringLiteral(
    "select coalesce(%1, 0) from KP_PRACOWNIK_PIT2 where ID_PRACOWNIKA = :pracownik and Rok <= :rok "
    "order by Rok desc, ID desc limit 1");

const QString kScaleAmountSql = QStringLiteral(
    "select coalesce(WARTOSC_PLUS, 0) from KP_STAWKA_PD where ROK = :rok and WARTOSC_OD = 0 order by ID desc limit 1");

// Until 30 June 2022 the advance was reduced by a twelfth of 5 100 zł (art. 32 ust. 3 of the
// income-tax act as it stood then), whatever the scale of the year held.
bool beforeMid2022(TDateTime data)
{
    return data.DatePart() >= TDateTime::FromDate(2022, 1, 1) && data.DatePart() < TLumira::DataPL20();
}

const QString kComponentsSumSql = QStringLiteral(
    "select sum(coalesce(Kwota_01, 0) * coalesce(Mnoznik_01, 1) * coalesce(Mnoznik, 1)) from KP_V_SD_PLP "
    "where ID_PLP = :id and %1 and %2");
const QString kComponentsListSql = QStringLiteral(
    "select Nazwa, Kwota_01, coalesce(Mnoznik_01, 1) as Mnoznik_01, "
    "Kwota_01 * coalesce(Mnoznik_01, 1) * coalesce(Mnoznik, 1) as WARTOSC, coalesce(TXT_01, '') as TXT_01 "
    "from KP_V_SD_PLP where ID_PLP = :id and %1 and %2 order by ID");
// The rows a result tree shows under a group: each component's value with its multipliers.
const QString kComponentRowsSql = QStringLiteral(
    "select Nazwa, coalesce(Kwota_01, 0) * coalesce(Mnoznik_01, 1) * coalesce(Mnoznik, 1), coalesce(TXT_01, ''), "
    "Rodzaj, coalesce(CzyOpcja, 0) from KP_V_SD_PLP where ID_PLP = :id order by ID");

// The kind condition; any other kind means every kind.
QString kindCondition(int rodzaj, QVariantMap& params)
{
    if (!CzyRodzajSkladnika(rodzaj)) return QStringLiteral("1 = 1");
    params.insert(QStringLiteral("rodzaj"), rodzaj);
    return QStringLiteral("Rodzaj = :rodzaj");
}

// The option condition of a mode; the bits are bound, only the program's own mode-3 text is
// written in.
QString optionCondition(int tryb, std::uint64_t maska, const QString& warunek, QVariantMap& params)
{
    const qint64 low = qint64(maska & 0xffffffffu);
    const qint64 high = qint64(maska >> 32);
    params.insert(QStringLiteral("low"), low);
    switch (tryb) {
    case 1:
        return QStringLiteral("(coalesce(CzyOpcja, 0) & :low) = 0");
    case 2:
        return QStringLiteral("(coalesce(CzyOpcja, 0) & :low) > 0");
    case 3:
        params.remove(QStringLiteral("low"));
        return QStringLiteral("(") + warunek + u')';
    default:
        if (high == 0) return QStringLiteral("(coalesce(CzyOpcja, 0) & :low) = :low");
        params.insert(QStringLiteral("high"), high);
        return QStringLiteral("(coalesce(CzyOpcja, 0) & :low) = :low and (coalesce(CzyOpcja, 0) & :high) = 0");
    }
}

// Only payroll-list positions carry components (a position not found counts as one).
bool hasComponents(int idPozycji)
{
    if (idPozycji == -1) return false;
    const QVariant kind =
        PayrollConnection().Scalar(QStringLiteral("select TYP_NAGLOWKA from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                                   {{QStringLiteral("id"), idPozycji}});
    return kind.isNull() || kind.toInt() == 1;
}

} // namespace

void BladSkladnikowDodatkowych(int idPozycji, const Exception& e)
{
    MsgBoxStop(QStringLiteral("Wystąpił błąd podczas pobierania wartości dodatkowych pozycji listy płac nr ") +
               QString::number(idPozycji) + QStringLiteral("\r\n ") + e.Message);
    // Shown already: the calculation ends without a second message.
    throw EAbort(QString());
}

TStawkiZUS TOdczytyPlac::Stawki(TDateTime data)
{
    return TStawkiZUS(data);
}

double TOdczytyPlac::WynagrodzeniePrognozowane(TDateTime data)
{
    return WynagrodzeniePrognozowaneZUS(data);
}

double TOdczytyPlac::Skladniki(int idPozycji, int rodzaj, std::uint32_t wymagane, std::uint32_t wykluczone)
{
    std::uint64_t maska = 0;
    return SumaSkladnikowDodatkowych(idPozycji, rodzaj, 0, MaskaOpcjiSD(maska, wymagane, wykluczone));
}

double TOdczytyPlac::PUCWInnychPozycji(int idPracownika, int idPozycji, TDateTime data)
{
    return SumaPUCWInnychPozycji(idPracownika, idPozycji, data);
}

double TOdczytyPlac::PodstawyPDPrzedMiesiacem(int idPracownika, int rok, int miesiac)
{
    return dormo::database::KP_PodstawyPDPrzedMiesiacem(PayrollConnection(), idPracownika, rok, miesiac);
}

double TOdczytyPlac::StawkaSkaliPD(int rokSkali, double dochod)
{
    return dormo::database::StawkaSkaliPD(dormo::database::KP_SkalaPD(PayrollConnection(), rokSkali), dochod);
}

std::uint64_t MaskaOpcjiSD(std::uint64_t& maska, std::uint32_t wymagane, std::uint32_t wykluczone)
{
    maska = (std::uint64_t(wykluczone) << 32) | wymagane;
    return maska;
}

void ObliczSkladkiZUS(int pID_PLP, int pTypWynagrodzenia, int pIDPracownika, TDateTime pData, bool pEmerytalne,
                      bool pRentowe, bool pChorobowe, bool pZdrowotne, bool pWypadkowe, double pWynagrodzenia_00,
                      double pOPK, double& rPUCW, double& rPUER, double& rPUZD, double& rSEP, double& rSEU,
                      double& rSRP, double& rSRU, double& rSCU, double& rSWP, double& rPodstawaSkladekZUS_S,
                      double pDietaMobilna, bool pChoroboweZLimitem)
{
    TOdczytyPlac odczyty;
    ObliczSkladkiZUS(odczyty, pID_PLP, pTypWynagrodzenia, pIDPracownika, pData, pEmerytalne, pRentowe, pChorobowe,
                     pZdrowotne, pWypadkowe, pWynagrodzenia_00, pOPK, rPUCW, rPUER, rPUZD, rSEP, rSEU, rSRP, rSRU, rSCU,
                     rSWP, rPodstawaSkladekZUS_S, pDietaMobilna, pChoroboweZLimitem);
}

void ObliczSkladkiZUS(TOdczytyPlac& odczyty, int pID_PLP, int /*pTypWynagrodzenia*/, int pIDPracownika, TDateTime pData,
                      bool pEmerytalne, bool pRentowe, bool pChorobowe, bool /*pZdrowotne*/, bool pWypadkowe,
                      double pWynagrodzenia_00, double pOPK, double& rPUCW, double& rPUER, double& /*rPUZD*/,
                      double& rSEP, double& rSEU, double& rSRP, double& rSRU, double& rSCU, double& rSWP,
                      double& rPodstawaSkladekZUS_S, double pDietaMobilna, bool pChoroboweZLimitem)
{
    const TStawkiZUS stawki = odczyty.Stawki(pData);
    const double x = pWynagrodzenia_00 + odczyty.Skladniki(pID_PLP, 0, SD_ZUS_S, 0);
    const double f = odczyty.WynagrodzeniePrognozowane(pData);
    const double r = odczyty.Skladniki(pID_PLP, kRodzajEkwiwalent, SD_RyczaltSanitarny, 0);
    const double b = x + r;

    // The sanitary lump sum belongs to the base only while the whole stays within the forecast
    // pay; a driver's per diem lowers the base at most down to the forecast pay.
    double base;
    if (TAlgoTools::Round(b, 0.01) <= TAlgoTools::Round(f, 0.01))
        base = b;
    else if (pDietaMobilna > 0)
        base = std::max(x - pDietaMobilna, f);
    else
        base = x;
    rPodstawaSkladekZUS_S = base;

    rPUCW = (pChorobowe || pWypadkowe) ? base : 0.0;
    rPUER = (pOPK > -1 && base > pOPK) ? pOPK : base;
    if (!pEmerytalne && !pRentowe) rPUER = 0.0;

    double e = rPUCW;
    if (pChorobowe && pChoroboweZLimitem)
        e = std::min(rPUCW, std::max(2.5 * f - odczyty.PUCWInnychPozycji(pIDPracownika, pID_PLP, pData), 0.0));

    // Each product in extended precision, rounded once.
    const auto contribution = [](long double rate, long double amount, long double share = 1.0L) {
        return TAlgoTools::Round(double(share * rate * amount * 0.01L), 0.01);
    };
    rSEP = pEmerytalne ? contribution(stawki.Emerytalne, rPUER, 0.5L) : 0.0;
    rSEU = rSEP;
    rSRP = pRentowe ? contribution(stawki.Rentowe_Platnik, rPUER) : 0.0;
    rSRU = pRentowe ? contribution(stawki.Rentowe_Ubezp, rPUER) : 0.0;
    rSCU = pChorobowe ? contribution(stawki.Chorobowe, e) : 0.0;
    rSWP = pWypadkowe ? contribution(stawki.Wypadkowe, rPUCW) : 0.0;
}

double StawkaPDPracownika(int idPracownika, int rok, int miesiac, double podstawa, int rokSkali)
{
    return dormo::database::KP_GetStawkaPDPracownika(PayrollConnection(), idPracownika, rok, miesiac, podstawa,
                                                     rokSkali == 0 ? rok : rokSkali);
}

double StawkaPDPracownika(TOdczytyPlac& odczyty, int idPracownika, int rok, int miesiac, double podstawa,
                          int rokSkali)
{
    return odczyty.StawkaSkaliPD(rokSkali == 0 ? rok : rokSkali,
                                 odczyty.PodstawyPDPrzedMiesiacem(idPracownika, rok, miesiac) + podstawa);
}

SumySwiadczen& SumySwiadczenPozycji(int idPozycji, SumySwiadczen& sumy, TDateTime data)
{
    TADOConnection& db = PayrollConnection();
    if (data == TDateTime()) {
        // The month date of the position: its list's date, or the bill's own.
        const QVariant date = db.Scalar(QStringLiteral("select DATA_LISTY from KP_V_POZYCJE_LP where ID = :id"),
                                        {{QStringLiteral("id"), idPozycji}});
        data = TDateTime::FromIsoText(date.toString()).value_or(TDateTime());
    }
    WyczyscSumySwiadczen(sumy);
    const bool payerOfBenefits = TAktualnaFirma::GetRCA(data) != 0;
    const bool maternity = payerOfBenefits && data.DatePart() >= TLumira::DataPL20();
    dormo::db::Recordset rows = db.Query(kBenefitSumsSql, {{QStringLiteral("id"), idPozycji}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString group = rows->Value(0).toString();
        const double amount = rows->Value(2).toDouble();
        if (group == QLatin1String("SWW"))
            sumy.KwotaSWW += amount;
        else if (group == QLatin1String("~SWW") && payerOfBenefits)
            sumy.KwotaPozaSWW += amount;
        else if (group == QLatin1String("ZM") && maternity)
            sumy.KwotaZM += amount;
        if (rows->Value(1).toInt() == 1)
            sumy.KwotaBezKUP += amount;
    }
    for (double* sum : {&sumy.KwotaSWW, &sumy.KwotaPozaSWW, &sumy.KwotaZM, &sumy.KwotaBezKUP})
        *sum = TAlgoTools::Round(*sum, 0.01);
    sumy.Policzone = true;
    return sumy;
}

double WynagrodzeniePrognozowaneZUS(TDateTime data)
{
    return dormo::database::KP_ZUS_Wynagrodzenie_Prognozowane(PayrollConnection(), data);
}

double SumaPUCWInnychPozycji(int idPracownika, int idPozycji, TDateTime data)
{
    QVariantMap params = monthRange(data);
    params.insert(QStringLiteral("pracownik"), idPracownika);
    params.insert(QStringLiteral("id"), idPozycji);
    return PayrollConnection().Scalar(kOtherPucwSql, params).toDouble();
}

double KwotaZmniejszajacaPodatek(int idPracownika, bool umowa, TDateTime data)
{
    TADOConnection& db = PayrollConnection();
    const int rok = data.Date().year();
    const QVariant statement = db.Scalar(kPit2Sql.arg(umowa ? QStringLiteral("UCP") : QStringLiteral("UP")),
                                         {{QStringLiteral("pracownik"), idPracownika}, {QStringLiteral("rok"), rok}});
    double amount = 0.0;
    if (!statement.isNull()) {
        amount = statement.toDouble();
    } else {
        const QVariant yearly = db.Scalar(kScaleAmountSql, {{QStringLiteral("rok"), rok}});
        amount = yearly.isNull() ? 0.0 : TAlgoTools::Round(std::abs(yearly.toDouble()) / 12.0, 0.01);
    }
    if (beforeMid2022(data) && TAlgoTools::Round(amount, 0.01) == 300.0)
        amount = TAlgoTools::Round(5100.0 / 12.0, 0.01);
    return amount;
}

double PozostaleOdliczenieOdPodatku(int idPracownika, TDateTime data)
{
    return PozostaleOdliczenieOdPodatku(idPracownika, data, KwotaZmniejszajacaPodatek(idPracownika, true, data));
}

double PozostaleOdliczenieOdPodatku(int idPracownika, TDateTime data, double free)
{
    QVariantMap params = monthRange(data);
    params.insert(QStringLiteral("pracownik"), idPracownika);
    const double used = PayrollConnection().Scalar(kBillDeductionsSql, params).toDouble();
    return std::max(0.0, TAlgoTools::Round(free - used, 0.01));
}

double KosztyPodwyzszonePIT2(int idPracownika, TDateTime data)
{
    const QVariant costs =
        PayrollConnection().Scalar(kPit2Sql.arg(QStringLiteral("KUP_UP")),
                                   {{QStringLiteral("pracownik"), idPracownika},
                                    {QStringLiteral("rok"), data.Date().year()}});
    return costs.isNull() ? 250.0 : costs.toDouble();
}

double LimitPrzychoduZwolnienia(int rok)
{
    // The one table the exemption rules read, at the year's end: a year's limit is the one in
    // force by then (2019 had its partial-year limit from August).
    return TOsobaZwolnienie::IncomeLimit(0, TDateTime::FromDate(rok, 12, 31));
}

double WspolczynnikDietyMobilnej(TDateTime data)
{
    return data.DatePart() < TDateTime::FromDate(2023, 8, 19) ? 0.3 : 1.0 / 3.0;
}

double SkladnikiDodatkoweWezel(int rodzaj, int idPozycji, std::uint64_t maska, int tryb, const QString& warunek)
{
    try {
        if (!hasComponents(idPozycji)) return 0.0;
        QVariantMap params{{QStringLiteral("id"), idPozycji}};
        const QString options = optionCondition(tryb, maska, warunek, params);
        const QString kind = kindCondition(rodzaj, params);
        const QVariant sum = PayrollConnection().Scalar(kComponentsSumSql.arg(options, kind), params);
        return sum.isNull() ? 0.0 : sum.toDouble();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        BladSkladnikowDodatkowych(idPozycji, e);
    }
}

TSkladnikiPozycji::TSkladnikiPozycji(int idPozycji)
{
    try {
        if (!hasComponents(idPozycji)) return;
        m_zListy = true;
        for (dormo::db::Recordset rows =
                 PayrollConnection().Query(kComponentRowsSql, {{QStringLiteral("id"), idPozycji}});
             rows && !rows->AtEnd(); rows->Next())
            m_skladniki.push_back({rows->Value(0).toString(), rows->Value(1).toDouble(), rows->Value(2).toString(),
                                   rows->Value(3).toInt(), std::uint32_t(rows->Value(4).toLongLong())});
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        BladSkladnikowDodatkowych(idPozycji, e);
    }
}

bool TSkladnikiPozycji::Pasuje(const Skladnik& s, int rodzaj, std::uint64_t maska, int tryb)
{
    if (CzyRodzajSkladnika(rodzaj) && s.rodzaj != rodzaj) return false;
    const std::uint32_t low = std::uint32_t(maska & 0xffffffffu);
    const std::uint32_t high = std::uint32_t(maska >> 32);
    switch (tryb) {
    case 1:
        return (s.opcje & low) == 0;
    case 2:
        return (s.opcje & low) != 0;
    case 0:
        return (s.opcje & low) == low && (s.opcje & high) == 0;
    default:
        throw Exception(QStringLiteral("Nieznany tryb wyboru składników dodatkowych: ") + QString::number(tryb));
    }
}

double TSkladnikiPozycji::Suma(int rodzaj, std::uint64_t maska, int tryb) const
{
    double suma = 0.0;
    for (const Skladnik& s : m_skladniki)
        if (Pasuje(s, rodzaj, maska, tryb)) suma += s.wartosc;
    return suma;
}

double TSkladnikiPozycji::Wezel(TDrzewoWynikow& drzewo, TWezelWyniku& wezel, int rodzaj, std::uint64_t maska,
                                const QString& tytul, int tryb) const
{
    TWezelWyniku& grupa = THT::AddRow(drzewo, &wezel, KomorkiWiersza(tytul, QStringLiteral("zł"), 0.0, 0.0, QString()), 0);
    double suma = 0.0;
    for (const Skladnik& s : m_skladniki) {
        if (!Pasuje(s, rodzaj, maska, tryb)) continue;
        suma += s.wartosc;
        THT::AddRow(drzewo, &grupa, KomorkiWiersza(s.nazwa, QStringLiteral("zł"), s.wartosc, 0.0, s.tekst), 0);
    }
    grupa.Komorki[2] = KwotaWyniku(suma);
    return suma;
}

double SkladnikiDodatkoweWezel(TDrzewoWynikow& drzewo, TWezelWyniku* wezel, int rodzaj, int idPozycji,
                               std::uint64_t maska, const QString& tytul, int tryb, const QString& warunek)
{
    if (!wezel || tryb == 3) return SkladnikiDodatkoweWezel(rodzaj, idPozycji, maska, tryb, warunek);
    const TSkladnikiPozycji skladniki(idPozycji);
    if (!skladniki.ZListy()) return 0.0;
    return skladniki.Wezel(drzewo, *wezel, rodzaj, maska, tytul, tryb);
}

double SumaSkladnikowDodatkowych(int idPozycji, int rodzaj, int tryb, std::uint64_t maska)
{
    return SkladnikiDodatkoweWezel(rodzaj, idPozycji, maska, tryb);
}

dormo::db::Recordset ZestawienieSkladnikowDodatkowych(int rodzaj, int idPozycji, std::uint32_t bity)
{
    try {
        if (!hasComponents(idPozycji)) return nullptr;
        QVariantMap params{{QStringLiteral("id"), idPozycji}};
        const QString options = optionCondition(0, bity, QString(), params);
        const QString kind = kindCondition(rodzaj, params);
        return PayrollConnection().Query(kComponentsListSql.arg(options, kind), params);
    } catch (const Exception& e) {
        BladSkladnikowDodatkowych(idPozycji, e);
    }
}
