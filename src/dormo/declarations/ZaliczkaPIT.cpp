#include "dormo/declarations/ZaliczkaPIT.h"

#include <cmath>
#include <map>

#include <QVariantMap>

#include "database/procedures/DeclarationCompute.h"
#include "database/procedures/IncomeTax.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/EDeklaracje2Skrypty.h"
#include "dormo/flattax/ObliczenieRyczaltu.h"
#include "dormo/ledger/RozliczenieRoczne.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/DateTime.h"

namespace Dormos {

namespace {

// Registers of the advance-form components the advance reads.
constexpr int kStratyLatUbieglych = 2004010032;
constexpr int kDochodZwolniony = 2001010032;
constexpr int kSkladkiSpoleczne = 2001010035;
constexpr int kSkladkiZdrowotne = 2022010101;
// The item codes of the PIT-0 exemptions in the exempt-income register.
const QString kKodyPIT0 = QStringLiteral("4, 5, 6");

// The record kinds of a company's year whose income the advance under the general rules takes.
constexpr int kKsiega = 1;
constexpr int kNajem = 2;

QString iso(const QDate& day) { return day.toString(Qt::ISODate); }

qint64 grosze(const QVariant& value) { return GroszePola(value); }

// The sum of the partner's items of a register dated within the days, in grosze.
qint64 sumaRejestru(TADOConnection& connection, int idUdzialowca, int rejestr, const QDate& od, const QDate& doDnia)
{
    return KP_D_SumaEwidencji(connection, idUdzialowca, QString::number(rejestr), od, doDnia);
}

// The exempt-income register's items of the days, in grosze: the PIT-0 exemption items, or the
// others.
qint64 pozycjeZwolnien(TADOConnection& connection, int idUdzialowca, const QDate& od, const QDate& doDnia, bool pit0)
{
    return GroszePola(connection.Scalar(
        QStringLiteral("select coalesce(sum(KWOTA), 0) from KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA = :p and "
                       "ID_EWIDENCJI = :e and InneWyrozniki ") +
            (pit0 ? QStringLiteral("in (") : QStringLiteral("not in (")) + kKodyPIT0 +
            QStringLiteral(") and DATA_ODLICZENIA >= :od and DATA_ODLICZENIA < :przed"),
        {{QStringLiteral("p"), idUdzialowca},
         {QStringLiteral("e"), kDochodZwolniony},
         {QStringLiteral("od"), iso(od)},
         {QStringLiteral("przed"), iso(doDnia.addDays(1))}}));
}

// Whether the partner's parameters in force in the year have the linear-rate advance reduced by
// the health contributions.
bool obnizaOSkladkeZdrowotna(TADOConnection& connection, int idUdzialowca, int rok)
{
    return rok >= 2022 &&
           connection
                   .Scalar(QStringLiteral("select coalesce(ObnizO19, 0) from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :p "
                                          "and Rok <= :r order by Rok desc limit 1"),
                           {{QStringLiteral("p"), idUdzialowca}, {QStringLiteral("r"), rok}})
                   .toInt() != 0;
}

// The share in percent each company of the record kind gives the partner at the day: the share
// division in force on that day, else the latest one begun before it.
std::map<int, double> udzialy(TADOConnection& connection, int idUdzialowca, int rodzaj, const QDate& day)
{
    std::map<int, double> shares;
    std::map<int, QDate> since;
    for (const dormo::database::TOkresDzialalnosci& okres :
         dormo::database::KP_DzialalnosciZDatami(connection, idUdzialowca, rodzaj, TDateTime(day))) {
        if (okres.Od > day)
            continue;
        const auto it = since.find(okres.IdFirmy);
        if (it != since.end() && it->second > okres.Od)
            continue;
        since[okres.IdFirmy] = okres.Od;
        shares[okres.IdFirmy] = okres.Udzial;
    }
    return shares;
}

// grosze × percent / 100, half a grosz away from zero.
qint64 wedlugUdzialu(qint64 amount, double percent)
{
    return std::llround(double(amount) * percent / 100.0);
}

// The advances due for the months before the period: the larger of the tax and the advances
// due of the partner's latest proper ZPIT-5 or ZPIT-5L of the year before the day.
qint64 zaliczkiNalezne(TADOConnection& connection, int idUdzialowca, const QDate& przed)
{
    auto rows = connection.Query(
        QStringLiteral("select z.ID_POLA, z.WARTOSC from KP_ZAPIS_DEKLARACJI z where z.ID_DEKLARACJI = (select d.ID "
                       "from KP_DEKLARACJA d join KP_WZORZEC_DEKLARACJI w on w.ID = d.ID_WZORCA where w.TYP in (1, 9) "
                       "and d.ID_UDZIALOWCA = :p and d.WLASCIWA = 1 and d.MIESIAC_ROK >= :rok and d.MIESIAC_ROK < :od "
                       "order by d.MIESIAC_ROK desc, d.Data desc, d.ID desc limit 1) and z.ID_POLA in ('P_Podatek', "
                       "'P_ZaliczkiNalezne')"),
        {{QStringLiteral("p"), idUdzialowca},
         {QStringLiteral("rok"), iso(QDate(przed.year(), 1, 1))},
         {QStringLiteral("od"), iso(przed)}});
    qint64 due = 0;
    for (; rows && !rows->AtEnd(); rows->Next())
        due = qMax(due, CaleZlote(grosze(rows->Value(1))));
    return due;
}

QDate dzien(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

void setAmount(dormo::database::DeclarationFamilyCall& call, const QString& name, qint64 value, bool zloty)
{
    call.SetValue(name, TekstKwoty(value, zloty));
}

void advanceFamily(dormo::database::DeclarationFamilyCall& call, bool liniowy)
{
    // The form's context: from 1 January to the start of the advance's period (its month, or its
    // quarter for a partner paying quarterly advances); the advance counts to the period's end.
    const QDate from = dzien(call.from);
    const QDate start = dzien(call.to).isValid() ? dzien(call.to) : from;
    if (!start.isValid())
        throw EADOError(QStringLiteral("Formularz zaliczki: brak początku okresu"));
    const bool quarterly = call.ownerId == TAktualnyUdzialowiec::ID && TPodatkiUdzialowca::GetCzyPITKwartalny();
    const QDate last = quarterly ? QDate(start.year(), (start.month() - 1) / 3 * 3 + 3, 1) : start;
    const QDate to(last.year(), last.month(), last.daysInMonth());
    const TZaliczkaPIT5 z = ObliczZaliczkePIT5(call.connection, call.ownerId, to, liniowy);
    setAmount(call, QStringLiteral("P_Przychod"), z.Przychod, false);
    setAmount(call, QStringLiteral("P_Koszty"), z.Koszty, false);
    setAmount(call, QStringLiteral("P_StratyLatUbieglych"), z.StratyLatUbieglych, false);
    setAmount(call, QStringLiteral("P_Zwolniony"), z.Zwolniony, false);
    setAmount(call, QStringLiteral("P_Skladki"), z.Skladki, false);
    if (liniowy)
        setAmount(call, QStringLiteral("P_SkladkiZdrowotne"), z.SkladkiZdrowotne, false);
    setAmount(call, QStringLiteral("P_Podatek"), z.Podatek, true);
    setAmount(call, QStringLiteral("P_ZaliczkiNalezne"), z.ZaliczkiNalezne, true);
    call.SetValue(QStringLiteral("PTylkoNajem"), z.TylkoNajem ? QStringLiteral("1") : QStringLiteral("0"));
    call.SetValue(QStringLiteral("Miesiac"), QString::number(to.month()));
}

flattax::TRodzajOkresu rodzajOkresu(const QDate& od, const QDate& doDnia)
{
    const int months = (doDnia.year() - od.year()) * 12 + doDnia.month() - od.month() + 1;
    if (months >= 12)
        return flattax::TRodzajOkresu::Rok;
    if (months >= 6)
        return flattax::TRodzajOkresu::PolRoku;
    if (months >= 3)
        return flattax::TRodzajOkresu::Kwartal;
    return flattax::TRodzajOkresu::Miesiac;
}

void flatRateFamily(dormo::database::DeclarationFamilyCall& call, bool narastajaco)
{
    const QDate from = dzien(call.from);
    const QDate to = dzien(call.to);
    if (!from.isValid())
        throw EADOError(QStringLiteral("Obliczenie ryczałtu: brak początku okresu"));
    const TRyczaltPITRC r = ObliczPITRC(call.connection, call.ownerId, from, to, narastajaco);
    setAmount(call, QStringLiteral("P_Przychod"), r.Przychod, false);
    for (const auto& [pole, przychod] : r.PrzychodWgStawek)
        setAmount(call, pole, przychod, false);
    setAmount(call, QStringLiteral("P_Odliczenia"), r.Odliczenia, false);
    setAmount(call, QStringLiteral("P_Podstawa"), r.Podstawa, true);
    setAmount(call, QStringLiteral("P_Podatek"), r.Podatek, true);
    setAmount(call, QStringLiteral("P_OdliczeniaOdPodatku"), r.OdliczeniaOdPodatku, false);
    setAmount(call, QStringLiteral("P_Wplacone"), r.Wplacone, false);
}

} // namespace

qint64 GroszePola(const QVariant& value)
{
    if (value.isNull())
        return 0;
    // The value as the engine holds it (numeric text or a number): exact to the grosz.
    return std::llround(value.toString().trimmed().replace(u',', u'.').toDouble() * 100.0);
}

QString TekstKwoty(qint64 value, bool zloty)
{
    return zloty ? QString::number(value)
                 : QStringLiteral("%1%2.%3")
                       .arg(value < 0 ? QStringLiteral("-") : QString())
                       .arg(std::abs(value) / 100)
                       .arg(std::abs(value) % 100, 2, 10, QLatin1Char('0'));
}

qint64 CaleZlote(qint64 grosze)
{
    const qint64 whole = std::abs(grosze) / 100;
    const qint64 rest = std::abs(grosze) % 100;
    const qint64 zloty = whole + (rest >= 50 ? 1 : 0);
    return grosze < 0 ? -zloty : zloty;
}

qint64 ZaplaconeSkladkiZdrowotne(TADOConnection& connection, int idUdzialowca, const QDate& od, const QDate& doDnia)
{
    return GroszePola(connection.Scalar(
        QStringLiteral("select coalesce(sum(KWOTA), 0) from KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA = :p and "
                       "ID_EWIDENCJI = :e and DATA_ODLICZENIA >= :od and DATA_ODLICZENIA < :przed and Zaplacone = 1"),
        {{QStringLiteral("p"), idUdzialowca},
         {QStringLiteral("e"), kSkladkiZdrowotne},
         {QStringLiteral("od"), iso(od)},
         {QStringLiteral("przed"), iso(doDnia.addDays(1))}}));
}

qint64 LimitOdliczeniaZdrowotnej(TADOConnection& connection, int rok)
{
    const QVariant limit = connection.Scalar(
        QStringLiteral("select LimitOdliczeniaZUSZ from kp_stawka_zus where DATA_OD <= :d order by DATA_OD desc limit 1"),
        {{QStringLiteral("d"), iso(QDate(rok, 12, 31))}});
    if (limit.isNull())
        throw EADOError(QStringLiteral("Brak limitu odliczenia składki zdrowotnej na rok %1").arg(rok));
    return GroszePola(limit);
}

qint64 DochodZwolniony(qint64 przychod, qint64 koszty, qint64 zwolnieniaPIT0, qint64 inneZwolnione)
{
    const qint64 dochod = qMax<qint64>(przychod - koszty, 0);
    qint64 zwolniony = 0;
    const qint64 limit = std::llround(kLimitPrzychoduZwolnionego * 100.0);
    const qint64 przychodZwolniony = qMin(qMin(qMax<qint64>(zwolnieniaPIT0, 0), limit), qMax<qint64>(przychod, 0));
    if (przychodZwolniony > 0) {
        // The income of the exempt revenue: the revenue less its share of the costs.
        zwolniony = std::llround(double(dochod) * double(przychodZwolniony) / double(przychod));
    }
    return qMin(zwolniony + qMax<qint64>(inneZwolnione, 0), dochod);
}

qint64 TRyczaltPITRC::DoZaplaty() const
{
    const qint64 poOdliczeniach = CaleZlote(qMax<qint64>(Podatek * 100 - OdliczeniaOdPodatku, 0));
    return CaleZlote(qMax<qint64>(poOdliczeniach * 100 - Wplacone, 0));
}

TRyczaltPITRC ObliczPITRC(TADOConnection& connection, int idUdzialowca, const QDate& od, const QDate& doDnia,
                          bool narastajaco)
{
    QDate to = doDnia;
    if (!to.isValid() || to < od)
        to = QDate(od.year(), od.month(), od.daysInMonth());
    if (!WczytajStawkiRyczaltu(connection, to.year()))
        throw EADOError(QStringLiteral("Brak stawek ryczałtu na rok %1").arg(to.year()));
    // From the start of the year the period is the months up to its end; otherwise the kind of
    // period its days make.
    const flattax::TRodzajOkresu rodzaj = narastajaco ? flattax::TRodzajOkresu::Miesiac : rodzajOkresu(od, to);
    const flattax::TObliczenieRyczaltu calculator(connection, idUdzialowca, ProgramOptions::DokladnoscUdzialow,
                                                  flattax::StawkiRoku());
    const flattax::TObliczenie o = calculator.Oblicz(rodzaj, narastajaco, to.year(), to.month());
    const auto toGrosze = [](double zl) { return std::llround(zl * 100.0); };
    TRyczaltPITRC r;
    r.Przychod = toGrosze(o.Tabela.Przychod[0]);
    r.Odliczenia = toGrosze(o.OdliczeniaOdPrzychodu);
    r.Podstawa = CaleZlote(toGrosze(o.Tabela.Podstawa[0]));
    r.Podatek = CaleZlote(toGrosze(o.Tabela.Podatek[0]));
    r.OdliczeniaOdPodatku = toGrosze(o.OdliczeniaOdPodatku);
    r.Wplacone = toGrosze(o.Wplacone);
    // Each rate's revenue under the field of its rate; the rental rate above 100 000 zł is the
    // only one of 12.5 %.
    const flattax::TStawki stawki = flattax::StawkiRoku();
    static const std::pair<double, const char*> pola[] = {{17, "17"}, {15, "15"}, {14, "14"},
                                                          {12.5, "125N"}, {12, "12"}, {10, "10"},
                                                          {8.5, "85"}, {5.5, "55"}, {3, "30"}};
    for (const auto& [stawka, pole] : pola) {
        qint64 przychod = 0;
        bool jest = false;
        for (int c = 1; c < flattax::kKolumny; ++c) {
            if (stawki[size_t(flattax::kStawkaKolumny[size_t(c - 1)] - 1)] != stawka)
                continue;
            jest = true;
            przychod += toGrosze(o.Tabela.Przychod[size_t(c)]);
        }
        if (jest)
            r.PrzychodWgStawek.emplace_back(QStringLiteral("P_Przychod") + QLatin1String(pole), przychod);
    }
    return r;
}

std::vector<TDzialalnoscUdzialowca> DzialalnosciUdzialowca(TADOConnection& connection, int idUdzialowca, const QDate& to)
{
    std::vector<TDzialalnoscUdzialowca> result;
    const QDate start(to.year(), 1, 1);
    const QDate before = to.addDays(1);
    for (const int rodzaj : {kKsiega, kNajem}) {
        for (const auto& [firma, udzial] : udzialy(connection, idUdzialowca, rodzaj, to)) {
            const TKwotyKolumn sums = SumyKolumn(connection, firma, start, before, false);
            TDzialalnoscUdzialowca d;
            d.IdFirmy = firma;
            d.Udzial = udzial;
            d.Najem = rodzaj == kNajem;
            d.Przychod = wedlugUdzialu(d.Najem ? sums.value(1) : PrzychodKsiegi(sums), udzial);
            d.Koszty = wedlugUdzialu(d.Najem ? sums.value(2) : KosztyKsiegi(sums), udzial);
            result.push_back(d);
        }
    }
    return result;
}

TZaliczkaPIT5 ObliczZaliczkePIT5(TADOConnection& connection, int idUdzialowca, const QDate& to, bool liniowy)
{
    TZaliczkaPIT5 z;
    const QDate start(to.year(), 1, 1);
    bool ksiega = false;
    bool najem = false;
    for (const TDzialalnoscUdzialowca& d : DzialalnosciUdzialowca(connection, idUdzialowca, to)) {
        (d.Najem ? najem : ksiega) = true;
        z.Przychod += d.Przychod;
        z.Koszty += d.Koszty;
    }
    z.TylkoNajem = najem && !ksiega;
    z.StratyLatUbieglych = sumaRejestru(connection, idUdzialowca, kStratyLatUbieglych, start, to);
    // A PIT-0 item carries the year's limit whichever advance wrote it; other exempt income counts
    // by its date.
    const qint64 pit0 = pozycjeZwolnien(connection, idUdzialowca, start, QDate(to.year(), 12, 31), true);
    const qint64 inne = pozycjeZwolnien(connection, idUdzialowca, start, to, false);
    z.Zwolniony = DochodZwolniony(z.Przychod, z.Koszty, pit0, inne);
    z.Skladki = sumaRejestru(connection, idUdzialowca, kSkladkiSpoleczne, start, to);
    // The linear rate's health contributions paid since January, up to the year's limit (art. 30c
    // of the income-tax act), when the partner's parameters of the year choose it.
    if (liniowy && obnizaOSkladkeZdrowotna(connection, idUdzialowca, to.year()))
        z.SkladkiZdrowotne = qMin(ZaplaconeSkladkiZdrowotne(connection, idUdzialowca, start, to),
                                  LimitOdliczeniaZdrowotnej(connection, to.year()));
    const qint64 base = z.Dochod() - z.StratyLatUbieglych - z.Zwolniony - z.Skladki - z.SkladkiZdrowotne;
    z.Podstawa = CaleZlote(qMax<qint64>(base, 0));
    // Linear: 19 % of the base (art. 30c); the scale: the year's scale with its reducing amount.
    z.Podatek = liniowy ? CaleZlote(z.Podstawa * 19) : CaleZlote(PodatekWgSkaliWGroszach(connection, z.Podstawa, to.year()));
    z.ZaliczkiNalezne = zaliczkiNalezne(connection, idUdzialowca, QDate(to.year(), to.month(), 1));
    z.DoZaplaty = qMax<qint64>(z.Podatek - z.ZaliczkiNalezne, 0);
    return z;
}

qint64 PodatekWgSkaliWGroszach(TADOConnection& connection, qint64 podstawaZl, int rok)
{
    return std::llround(dormo::database::PodatekWgSkali(connection, double(podstawaZl), rok) * 100.0);
}

void RegisterAdvanceDeclarationFamilies()
{
    using dormo::database::DeclarationFamilyCall;
    using dormo::database::RegisterDeclarationFamily;
    RegisterDeclarationFamily(QStringLiteral("ZPIT5"), [](DeclarationFamilyCall& call) { advanceFamily(call, false); });
    RegisterDeclarationFamily(QStringLiteral("ZPIT5L"), [](DeclarationFamilyCall& call) { advanceFamily(call, true); });
    RegisterDeclarationFamily(QStringLiteral("PITRC"), [](DeclarationFamilyCall& call) { flatRateFamily(call, false); });
    RegisterDeclarationFamily(QStringLiteral("PITRCN"), [](DeclarationFamilyCall& call) { flatRateFamily(call, true); });
}

} // namespace Dormos
