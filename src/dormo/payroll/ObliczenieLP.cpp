#include "dormo/payroll/ObliczenieLP.h"

#include <algorithm>

#include "database/procedures/Payroll.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/payroll/VelmoPPK.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace {

using dormo::payroll::BoundDay;
using dormo::payroll::PayrollConnection;

constexpr int kKazdyRodzaj = 0;

double round01(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

bool isBill(int typ)
{
    return typ == -2 || typ == -3;
}

// Advances were rounded to tenths of a złoty until the end of 2005 (art. 63 § 1 of the tax
// ordinance as it stood then), to whole złoty since.
double advanceStep(TDateTime data)
{
    return data.DatePart() <= TDateTime::FromDate(2005, 12, 31) ? 0.1 : 1.0;
}

// The first half of 2022, when the middle-class relief and the rule of 7 January 2022 applied
// (ustawa z 29 października 2021 r., Dz.U. 2021 poz. 2105; rozporządzenie MF z 7 stycznia 2022 r.,
// Dz.U. 2022 poz. 28), until the act of 9 June 2022 ended both.
bool firstHalfOf2022(TDateTime data)
{
    const TDateTime day = data.DatePart();
    return day >= TDateTime::FromDate(2022, 1, 1) && day <= TDateTime::FromDate(2022, 6, 30);
}

// The monthly tax-reducing amount the 2021 comparison takes: 525.12 zł a year / 12 (art. 32
// ust. 3 of the income-tax act as in force in 2021).
constexpr double kOdliczenie2021 = 43.76;
// The monthly revenue up to which the rule of 7 January 2022 protects the advance (§ 1 of the
// regulation of 7 January 2022: 12 800 zł).
constexpr double kLimit0701 = 12800.0;
// The mandate bills' per diem exemption from 18 August 2023 (art. 21 ust. 1 pkt 16 as amended).
const TDateTime kDietaUmowZlecenia = TDateTime::FromDate(2023, 8, 18);

// The benefits of codes 331–338 (the employer's sick pay of the month) of a position.
const QString kSickPaySql = QStringLiteral(
    "select coalesce(sum(KWOTA), 0) from kp_swiadczenie where ID_POZYCJI_LISTY_PLAC = :id "
    "and KOD_SWIADCZENIA in ('331','332','333','334','335','336','337','338')");

// The employee's other rows of one header kind up to the end of the month: the gross and the
// withheld differences of the month, and the withheld differences of every month so far. A list
// position counts in the month of its list, a bill in the month of its own date.
const QString kMonthRowsSql = QStringLiteral(
    "select coalesce(sum(case when R.DZIEN >= :od then R.KWOTA else 0 end), 0), "
    "coalesce(sum(case when R.DZIEN >= :od then R.DZNP else 0 end), 0), coalesce(sum(R.DZNP), 0) from ("
    "select case when PLP.TYP_NAGLOWKA = 1 then LP.DATA_LISTY else PLP.RACHUNEK_DATA end as DZIEN, "
    "coalesce(PLP.BRUTTO, 0) + coalesce(PLP.SKLADNIK_NIE_OBJETY_ZUS, 0) + coalesce(PLP.URLOP_WYPOCZYNKOWY_KWOTA, 0) + "
    "coalesce(PLP.PREMIA_INNA_KWOTA, 0) + coalesce(PLP.PREMIA_MIESIECZNA, 0) + coalesce(PLP.PRACA_GODZINOWA_KWOTA, 0) + "
    "coalesce(PLP.PPK_PracStDodWart, 0) + coalesce(PLP.PPK_PracStPodWart, 0) as KWOTA, "
    "coalesce(PLP.DZNP22ZNP21, 0) as DZNP "
    "from KP_POZYCJA_LISTY_PLAC PLP left join KP_LISTA_PLAC LP on LP.ID = PLP.ID_NAGLOWKA "
    "where PLP.ID_PRACOWNIKA = :pracownik and PLP.TYP_NAGLOWKA = :naglowek and PLP.ID <> :id) R "
    "where R.DZIEN < :do");

// The employee's gross with the employer's PPK on the payroll lists of a month.
const QString kMonthGrossSql = QStringLiteral(
    "select coalesce(sum(coalesce(PLP.BRUTTO, 0) + coalesce(PLP.PPK_POOP_D, 0) + coalesce(PLP.PPK_POOP_P, 0)), 0) "
    "from KP_POZYCJA_LISTY_PLAC PLP join KP_LISTA_PLAC LP on LP.ID = PLP.ID_NAGLOWKA "
    "where PLP.TYP_NAGLOWKA = 1 and PLP.ID_PRACOWNIKA = :pracownik and LP.DATA_LISTY >= :od and LP.DATA_LISTY < :do");

// A position's components with their options and values; a bill (header kind 2) has none.
const QString kComponentsSql = QStringLiteral(
    "select Rodzaj, coalesce(CzyOpcja, 0), coalesce(Kwota_01, 0) * coalesce(Mnoznik_01, 1) * coalesce(Mnoznik, 1) "
    "from KP_V_SD_PLP where ID_PLP = :id and not exists "
    "(select 1 from KP_POZYCJA_LISTY_PLAC P where P.ID = :id and P.TYP_NAGLOWKA <> 1)");

const QString kRuleDateSql = QStringLiteral("select DATA_OD from KP_DATA_PRZEPISOW where NAZWA = :nazwa");

double employeePpk(const TDanePPK& ppk)
{
    return SkladkaPodstawowaUczestnikaPPK(ppk).Wartosc + ppk.DodatkowaUczestnika.Wartosc;
}

} // namespace

double UlgaKlasySredniej(double przychod, TDateTime data)
{
    if (!firstHalfOf2022(data)) return 0.0;
    // Art. 26 ust. 1 pkt 2aa of the income-tax act as of 1 January 2022, monthly: the relief
    // rises between 5 701 and 8 549 zł and falls back to 0 at 11 141 zł; 5.88235294117647 is
    // 1 / 0.17 to the act's fourteen decimals.
    constexpr double factor = 5.88235294117647;
    if (przychod <= 5701.0) return 0.0;
    if (przychod <= 8549.0) return round01((przychod * 6.68 * 0.01 - 380.50) * factor);
    if (przychod <= 11141.0) return round01((-przychod * 7.35 * 0.01 + 819.08) * factor);
    return 0.0;
}

double RoznicaUlgiKlasySredniej(int idPracownika, bool stosuj, double kwota, TDateTime data)
{
    if (!stosuj || data.Date().year() < 2022) return 0.0;
    const TDateTime first = dormo::database::KP_BeginOfMonth(data);
    const double month = PayrollConnection()
                             .Scalar(kMonthGrossSql, {{QStringLiteral("pracownik"), idPracownika},
                                                      {QStringLiteral("od"), BoundDay(first)},
                                                      {QStringLiteral("do"), BoundDay(dormo::database::BeginOfNextMonth(first))}})
                             .toDouble();
    return UlgaKlasySredniej(month + kwota, data) - UlgaKlasySredniej(month, data);
}

// ---- look-ups, each read once --------------------------------------------------------------

TDateTime TObliczenieLP::DataPL20()
{
    if (!m_dataPL20) {
        ++m_odczyty;
        const QVariant stored =
            PayrollConnection().Scalar(kRuleDateSql, {{QStringLiteral("nazwa"), QStringLiteral("DataPL20")}});
        // A database without the row keeps the day the act set.
        m_dataPL20 = stored.isNull() ? TLumira::DataPL20()
                                     : TDateTime::FromIsoText(stored.toString()).value_or(TLumira::DataPL20());
    }
    return *m_dataPL20;
}

TStawkiZUS TObliczenieLP::Stawki(TDateTime data)
{
    const double key = data.DatePart().Val;
    auto it = m_stawki.find(key);
    if (it == m_stawki.end()) {
        // The common row, and from 2003 the company's own accident rate.
        m_odczyty += data.DatePart() >= TDateTime::FromDate(2003, 1, 1) ? 2 : 1;
        it = m_stawki.emplace(key, TOdczytyPlac::Stawki(data)).first;
    }
    return it->second;
}

void TObliczenieLP::ZnaneStawki(TDateTime data, const TStawkiZUS& stawki)
{
    TStawkiZUS known;
    TStawkiZUS::KopiujStawki(known, stawki);
    known.Data = data;
    m_stawki.try_emplace(data.DatePart().Val, known);
}

double TObliczenieLP::WynagrodzeniePrognozowane(TDateTime data)
{
    const double key = data.DatePart().Val;
    auto it = m_prognozowane.find(key);
    if (it == m_prognozowane.end()) {
        ++m_odczyty;
        it = m_prognozowane.emplace(key, TOdczytyPlac::WynagrodzeniePrognozowane(data)).first;
    }
    return it->second;
}

const std::vector<TObliczenieLP::Skladnik>& TObliczenieLP::skladnikiPozycji(int idPozycji)
{
    auto it = m_skladniki.find(idPozycji);
    if (it != m_skladniki.end()) return it->second;
    std::vector<Skladnik> rows;
    // A position not yet saved (0) or none at all (-1) has no components.
    if (idPozycji > 0) {
        try {
            ++m_odczyty;
            dormo::db::Recordset found = PayrollConnection().Query(kComponentsSql, {{QStringLiteral("id"), idPozycji}});
            for (; found && !found->AtEnd(); found->Next())
                rows.push_back({found->Value(0).toInt(), std::uint32_t(found->Value(1).toLongLong()),
                                found->Value(2).toDouble()});
        } catch (const Exception& e) {
            BladSkladnikowDodatkowych(idPozycji, e);
        }
    }
    return m_skladniki.emplace(idPozycji, std::move(rows)).first->second;
}

double TObliczenieLP::Skladniki(int idPozycji, int rodzaj, std::uint32_t wymagane, std::uint32_t wykluczone)
{
    double sum = 0.0;
    const bool anyKind = !CzyRodzajSkladnika(rodzaj);
    for (const Skladnik& s : skladnikiPozycji(idPozycji)) {
        if (!anyKind && s.rodzaj != rodzaj) continue;
        if ((s.opcje & wymagane) != wymagane || (s.opcje & wykluczone) != 0) continue;
        sum += s.wartosc;
    }
    return sum;
}

double TObliczenieLP::PUCWInnychPozycji(int idPracownika, int idPozycji, TDateTime data)
{
    const auto key = std::make_tuple(idPracownika, idPozycji, dormo::database::KP_BeginOfMonth(data).Val);
    auto it = m_pucw.find(key);
    if (it == m_pucw.end()) {
        ++m_odczyty;
        it = m_pucw.emplace(key, TOdczytyPlac::PUCWInnychPozycji(idPracownika, idPozycji, data)).first;
    }
    return it->second;
}

double TObliczenieLP::PodstawyPDPrzedMiesiacem(int idPracownika, int rok, int miesiac)
{
    const auto key = std::make_tuple(idPracownika, rok, miesiac);
    auto it = m_podstawyPD.find(key);
    if (it == m_podstawyPD.end()) {
        ++m_odczyty;
        it = m_podstawyPD.emplace(key, TOdczytyPlac::PodstawyPDPrzedMiesiacem(idPracownika, rok, miesiac)).first;
    }
    return it->second;
}

void TObliczenieLP::WczytajPodstawyPD(const QList<int>& pracownicy, int rok, int miesiac)
{
    if (pracownicy.isEmpty() || !m_podstawyPDWczytane.insert({rok, miesiac}).second) return;
    ++m_odczyty;
    for (const auto& [pracownik, podstawy] :
         dormo::database::KP_PodstawyPDPracownikowPrzedMiesiacem(PayrollConnection(), pracownicy, rok, miesiac))
        m_podstawyPD.insert_or_assign(std::make_tuple(pracownik, rok, miesiac), podstawy);
}

double TObliczenieLP::StawkaSkaliPD(int rokSkali, double dochod)
{
    auto it = m_skalePD.find(rokSkali);
    if (it == m_skalePD.end()) {
        ++m_odczyty;
        it = m_skalePD.emplace(rokSkali, dormo::database::KP_SkalaPD(PayrollConnection(), rokSkali)).first;
    }
    return dormo::database::StawkaSkaliPD(it->second, dochod);
}

// ---- the run protocol ----------------------------------------------------------------------

void TObliczenieLP::Oblicz(TParametryRozliczenia& p)
{
    if (p.Stawki.Data.DatePart() != p.Data.DatePart() || p.CzyZasady2021()) {
        p.Zasady2021 = false;
        TStawkiZUS::KopiujStawki(p.Stawki, Stawki(p.Data));
        p.Stawki.Data = p.Data;
    }
    if (p.Data.Date().year() < 2022) {
        // No 2022-rules run explains this calculation: its tree shows none of an earlier one.
        m_drzewo = TWartosciDrzewaLP22();
        p.ObliczLP21(*this);
        return;
    }
    // The two older-rules runs take the rates of the last day of 2021.
    const TStawkiZUS stawki2021 = Stawki(TDateTime::FromDate(2021, 12, 31));
    const auto variant = [&](bool limit) {
        TParametryRozliczenia v(p);
        v.Zasady2021 = true;
        TStawkiZUS::KopiujStawki(v.Stawki, stawki2021);
        v.WariantLimituZdrowotnej = limit;
        v.WariantZaliczki2021 = !limit;
        v.ObliczLP21(*this);
        return v.ZaliczkaNaPodatek;
    };
    p.LimitZdrowotnej = variant(true);
    p.ZNP21ZNP22 = variant(false);
    p.ObliczLP22(*this);
}

void TParametryRozliczenia::ObliczLP22(TObliczenieLP& obliczenie)
{
    obliczenie.ObliczPozycjeLP22(*this);
}

void TParametryRozliczenia::ObliczLP21(TObliczenieLP& obliczenie)
{
    obliczenie.ObliczPozycjeLP21(*this);
}

// ---- shared pieces -------------------------------------------------------------------------

double TObliczenieLP::WspolczynnikOdliczeniaZUS(int idPozycji, int /*typ*/, TDateTime data, double wz,
                                                double /*snoz*/, double sww, double ppk2, double /*zwolnienie*/,
                                                double podstawaZUS, double dietaMobilna)
{
    const double n = wz + Skladniki(idPozycji, kKazdyRodzaj, SD_ZUS_S, 0) + sww + ppk2 -
                     round01(WspolczynnikDietyMobilnej(data) * dietaMobilna);
    if (n > 0 && podstawaZUS > 0) return std::min(n / podstawaZUS, 1.0);
    return 1.0;
}

double TObliczenieLP::ObliczPodstaweOpodatkowania(int idPozycji, int typ, int idPracownika, bool emerytalne,
                                                  bool rentowe, bool chorobowe, bool zdrowotne, bool wypadkowe,
                                                  double ulgaOstatnia, double wz, double snoz, double obnizeniePodstawy,
                                                  double procentKosztow, double koszty, const SumySwiadczen& sumy,
                                                  bool liczKoszty, bool zryczaltowany, double ppk2, TDateTime data,
                                                  double zwolnienie, double dietaMobilna, bool choroboweZLimitem)
{
    const double zm = data.DatePart() >= DataPL20() ? sumy.KwotaZM : 0.0;
    const Skladki& zus = skladkiZUS({idPozycji, typ, idPracownika, data.Val, emerytalne, rentowe, chorobowe, zdrowotne,
                                     wypadkowe, wz, obnizeniePodstawy, dietaMobilna, choroboweZLimitem});
    const double ps = zus.PS;
    const double contr = zus.SEU + zus.SRU + zus.SCU;
    const double p = Skladniki(idPozycji, kKazdyRodzaj, SD_PIT, 0);

    double c = koszty;
    if (liczKoszty && isBill(typ))
        c = round01((wz + p + snoz + sumy.KwotaPozaSWW + sumy.KwotaSWW - contr) * procentKosztow * 0.01);
    if (typ == -1) {
        const double k50 = Skladniki(idPozycji, kKazdyRodzaj, SD_KUP50, 0);
        // The creative components bear their proportional part of the contributions; with no
        // pay or taxable component to share them there is no part to take off.
        if (k50 != 0) c += 0.5 * (k50 - (wz + p != 0 ? k50 * contr / (wz + p) : 0.0));
    }
    if (zryczaltowany) return TAlgoTools::Round(wz + p, 1.0);

    const double s =
        WspolczynnikOdliczeniaZUS(idPozycji, typ, data, wz, snoz, sumy.KwotaSWW, ppk2, zwolnienie, ps, dietaMobilna);
    double i = std::max(wz + p + sumy.KwotaSWW + snoz + ppk2 - WspolczynnikDietyMobilnej(data) * dietaMobilna + zm, 0.0);
    i = std::max(i - zwolnienie, 0.0);
    i = std::max(i - c, 0.0);
    i = std::max(i - contr * s, 0.0);
    i = std::max(i - ulgaOstatnia, 0.0);
    return TAlgoTools::Round(i + sumy.KwotaPozaSWW - zm, 1.0);
}

void TObliczenieLP::KorektaZaliczki0701(bool& nieUwzgledniaj0701, int typ, int idPLP, int idPracownika,
                                        TDateTime data, double przychod, double zaliczka2021, double& zaliczka,
                                        double& dznp22znp21)
{
    dznp22znp21 = 0.0;
    // The rule protected the advances of the first half of 2022 only, whatever a caller's flag
    // carried over from an earlier bill says.
    if (!firstHalfOf2022(data)) return;
    if (przychod > kLimit0701) nieUwzgledniaj0701 = true;
    if (nieUwzgledniaj0701) return;

    const int naglowek = typ == -1 ? 1 : (isBill(typ) ? 2 : 0);
    const TDateTime first = dormo::database::KP_BeginOfMonth(data);
    TADOConnection& db = PayrollConnection();
    m_odczyty += 2;
    const double sickPay = db.Scalar(kSickPaySql, {{QStringLiteral("id"), idPLP}}).toDouble();
    dormo::db::Recordset month = db.Query(kMonthRowsSql, {{QStringLiteral("pracownik"), idPracownika},
                                                          {QStringLiteral("naglowek"), naglowek},
                                                          {QStringLiteral("id"), idPLP},
                                                          {QStringLiteral("od"), BoundDay(first)},
                                                          {QStringLiteral("do"), BoundDay(dormo::database::BeginOfNextMonth(first))}});
    double otherGross = 0.0, withheldThisMonth = 0.0, withheldSoFar = 0.0;
    if (month && !month->AtEnd()) {
        otherGross = month->Value(0).toDouble();
        withheldThisMonth = month->Value(1).toDouble();
        withheldSoFar = month->Value(2).toDouble();
    }

    if (otherGross + przychod + sickPay > kLimit0701) {
        nieUwzgledniaj0701 = true;
        if (withheldThisMonth > 0) dznp22znp21 = -withheldThisMonth;
    } else if (withheldSoFar >= 0) {
        dznp22znp21 = zaliczka - zaliczka2021;
        // A lower 2022 advance collects back at most what was withheld before.
        if (dznp22znp21 + withheldSoFar < 0) dznp22znp21 = -withheldSoFar;
    }
    zaliczka -= dznp22znp21;
}

// ---- what both rules share -----------------------------------------------------------------

TObliczenieLP::Pozycja TObliczenieLP::pozycja(const TParametryRozliczenia& p, int id)
{
    return {p.TypWynagrodzenia,
            id,
            p.WynagrodzenieZasadnicze(),
            p.SkladnikNieObjetyZUS,
            p.SumySwiadczen.KwotaSWW,
            p.SumySwiadczen.KwotaPozaSWW,
            p.PPKPodstawowaPracodawcy + p.PPKDodatkowaPracodawcy};
}

double TObliczenieLP::skladki(TParametryRozliczenia& p, int id, double dietaMobilna)
{
    const Skladki& zus =
        skladkiZUS({id, p.TypWynagrodzenia, p.IDPracownika, p.Data.Val, p.Emerytalne, p.Rentowe, p.Chorobowe,
                    p.Zdrowotne, p.Wypadkowe, p.WynagrodzenieZasadnicze(), p.ObnizeniePodstawy, dietaMobilna,
                    p.ChoroboweZLimitem});
    p.PUCW = zus.PUCW;
    p.PUER = zus.PUER;
    p.SEP = zus.SEP;
    p.SEU = zus.SEU;
    p.SRP = zus.SRP;
    p.SRU = zus.SRU;
    p.SCU = zus.SCU;
    p.SWP = zus.SWP;
    return zus.PS;
}

const TObliczenieLP::Skladki& TObliczenieLP::skladkiZUS(const WejscieSkladek& w)
{
    // The runs of one calculation ask for the same contributions several times (each older-rules
    // run and its tax base): each set of inputs is computed once.
    for (const auto& [inputs, results] : m_skladkiZUS)
        if (inputs == w) return results;
    Skladki s;
    double puzd = 0.0;
    ObliczSkladkiZUS(*this, w.id, w.typ, w.pracownik, TDateTime(w.data), w.emerytalne, w.rentowe, w.chorobowe,
                     w.zdrowotne, w.wypadkowe, w.brutto, w.obnizenie, s.PUCW, s.PUER, puzd, s.SEP, s.SEU, s.SRP, s.SRU,
                     s.SCU, s.SWP, s.PS, w.dieta, w.choroboweZLimitem);
    m_skladkiZUS.emplace_back(w, s);
    return m_skladkiZUS.back().second;
}

void TObliczenieLP::naleznosc(TParametryRozliczenia& p, const Pozycja& k, double w, double contr)
{
    p.Naleznosc = k.wz + w + k.snoz + k.poza + k.sww - contr - p.ZaliczkaNaPodatek - p.ZdrowotnaPobrana +
                  (Skladniki(k.id, kRodzajEkwiwalent, 0, 0) + p.Ekwiwalent) -
                  (Skladniki(k.id, kRodzajPotracenie, 0, 0) + p.Potracenia) + p.Zasilki - employeePpk(p.DanePPK) -
                  Skladniki(k.id, kRodzajWynagrodzenie, SD_SwiadczNieodpl, 0);
    if (p.NaKontoWszystko) p.NaKontoOsobiste = p.Naleznosc;
}

// ---- the rules from 2022 -------------------------------------------------------------------

void TObliczenieLP::ObliczPozycjeLP22(TParametryRozliczenia& p)
{
    m_drzewo = TWartosciDrzewaLP22();
    const Pozycja k = pozycja(p, p.ID_PLP);
    const int typ = k.typ, id = k.id;
    const double wz = k.wz, snoz = k.snoz, sww = k.sww, poza = k.poza, ppk2 = k.ppk2;
    const SumySwiadczen& sumy = p.SumySwiadczen;
    const auto sd = [&](int rodzaj, std::uint32_t wymagane, std::uint32_t wykluczone = 0) {
        return Skladniki(id, rodzaj, wymagane, wykluczone);
    };

    const double ps = skladki(p, id, p.DietaMobilna);
    m_drzewo.PodstawaZUSSpoleczne = ps;
    const double contr = p.SEU + p.SRU + p.SCU;
    const double zm = p.Data.DatePart() >= DataPL20() ? sumy.KwotaZM : 0.0;
    m_drzewo.ZasilkiMacierzynskieDoPIT = zm;
    const double wspDiety = WspolczynnikDietyMobilnej(p.Data);
    const double dz =
        (typ == -1 || (typ == -2 && p.Data.DatePart() >= kDietaUmowZlecenia)) ? wspDiety * p.DietaMobilna : 0.0;
    m_drzewo.KosztyPodstawowe = p.KosztUzyskania;
    const double w = sd(kRodzajWynagrodzenie, SD_PIT);
    p.WspOdliczZUS_S =
        WspolczynnikOdliczeniaZUS(id, typ, p.Data, wz, snoz, sww, ppk2, p.KwotaZwolnienia, ps, p.DietaMobilna);

    if (p.LiczKosztyUzyskania && isBill(typ)) {
        p.KosztUzyskania =
            round01((wz + w + snoz + poza + sww - contr * p.WspOdliczZUS_S + ppk2 - dz) * p.ProcentKosztow * 0.01);
    } else if (typ == -1) {
        // The 50 % costs of creative components, after the contributions those components bear.
        const double k50 = sd(kKazdyRodzaj, SD_KUP50);
        const Skladki& own = skladkiZUS({0, typ, p.IDPracownika, p.Data.Val, p.Emerytalne, p.Rentowe, p.Chorobowe,
                                         p.Zdrowotne, p.Wypadkowe, sd(kKazdyRodzaj, SD_ZUS_S | SD_KUP50),
                                         p.ObnizeniePodstawy, 0.0, p.ChoroboweZLimitem});
        p.Koszty50 = (k50 - (own.SEU + own.SRU + own.SCU)) * 0.5;
        const double costComponents = sd(kRodzajKoszty, 0);
        p.KosztUzyskania += p.Koszty50 + costComponents;
        m_drzewo.KosztyDodatkoweSD = costComponents;
    }
    if (p.StosujWNNKU || (wz + snoz == 0 && sumy.KwotaBezKUP > 0)) p.KosztUzyskania = 0.0;

    // Taxable revenue: what the exemptions of the young, of parents of four and of working
    // pensioners may cover, less the exempt amount, plus the components outside them.
    const double taxable = sd(kKazdyRodzaj, SD_PIT);
    const double outside =
        taxable - (sd(kKazdyRodzaj, SD_U26) + sd(kKazdyRodzaj, SD_3U) - sd(kKazdyRodzaj, SD_U26 | SD_3U));
    const double exemptible = wz + taxable - outside + snoz + sww + zm + ppk2;
    const double rev = std::max(std::max(exemptible - p.KwotaZwolnienia, 0.0) + outside - dz, 0.0);
    m_drzewo.PoopZeSDLPNieUlgowymi = rev;

    const double d1 = std::max(rev - contr * p.WspOdliczZUS_S, 0.0);
    const double d2 = std::max(d1 - p.KosztUzyskania, 0.0);
    p.UKS = (!p.StosujWNNUKS && typ == -1)
                ? UlgaKlasySredniej(wz + w + sww + snoz + ppk2 - wspDiety * p.DietaMobilna, p.Data)
                : 0.0;
    const double d3 = std::max(d2 - p.UKS, 0.0);
    m_drzewo.PoopPoZUS = d1;
    m_drzewo.PoopPoKosztach = d2;
    m_drzewo.PoopPoUldze = d3;
    p.PodstawaOpodatkowania =
        p.PodatekZryczaltowany ? wz + w : std::max(TAlgoTools::Round(d3 + poza - zm, 1.0), 0.0);

    p.PUZD = p.Zdrowotne
                 ? std::max(round01(ps + sww + sd(kKazdyRodzaj, SD_ZUS_Z) - sd(kKazdyRodzaj, SD_ZUS_S) - contr), 0.0)
                 : 0.0;
    p.PodatekNalezny =
        std::max(round01(0.01 * p.StawkaPodatku * p.PodstawaOpodatkowania - p.OdliczenieOdPodatku), 0.0);

    p.ZdrowotnaOdliczona = 0.0;
    p.ZdrowotnaPobrana = p.Zdrowotne ? round01(0.01 * p.PUZD * p.Stawki.Zdrowotne_P) : 0.0;
    if (p.Stawki.Zdrowotne_P != p.Stawki.Zdrowotne_O) {
        p.ZdrowotnaOdliczona = p.Zdrowotne ? round01(0.01 * p.PUZD * p.Stawki.Zdrowotne_O) : 0.0;
    } else {
        p.ZdrowotnaOdliczona = std::min(p.ZdrowotnaPobrana, p.PodatekNalezny);
        p.ZdrowotnaPobrana = p.ZdrowotnaOdliczona;
    }
    if (p.LimitZdrowotnej < p.ZdrowotnaPobrana) p.ZdrowotnaPobrana = p.LimitZdrowotnej;

    if (p.PodatekZryczaltowany) p.ZdrowotnaOdliczona = 0.0;
    p.ZaliczkaNaPodatek = TAlgoTools::Round(p.PodatekNalezny - p.ZdrowotnaOdliczona, advanceStep(p.Data));

    if (p.KwotaZwolnienia > 0) {
        const double eligible = wz + taxable + snoz + sww + ppk2 - sd(kRodzajWynagrodzenie, 0, SD_U26 | SD_3U) +
                                (p.Data.DatePart() >= DataPL20() ? sumy.KwotaZM : 0.0);
        p.KwotaZwolnienia = std::min(p.KwotaZwolnienia, eligible);
        // Nothing eligible: nothing of the revenue is exempt.
        p.UdzialZwolnienia = eligible > 0 ? p.KwotaZwolnienia / eligible : 0.0;
    } else {
        p.UdzialZwolnienia = 1.0;
    }

    p.ZaliczkaPrzedKorekta = p.ZaliczkaNaPodatek;
    double zaliczka = p.ZaliczkaNaPodatek;
    KorektaZaliczki0701(p.NieUwzgledniaj0701, typ, id, p.IDPracownika, p.Data, rev, p.ZNP21ZNP22, zaliczka,
                        p.DZNP22ZNP21);
    p.ZaliczkaNaPodatek = zaliczka;
    if (p.StosujWNNZNP) p.ZaliczkaNaPodatek = 0.0;

    naleznosc(p, k, w, contr);
}

// ---- the rules before 2022 -----------------------------------------------------------------

void TObliczenieLP::ObliczPozycjeLP21(TParametryRozliczenia& p)
{
    const bool wariantA = p.WariantLimituZdrowotnej;
    const bool wariantB = p.WariantZaliczki2021;
    const Pozycja k = pozycja(p, p.ID);
    const int typ = k.typ, id = k.id;
    const double wz = k.wz, snoz = k.snoz, sww = k.sww, poza = k.poza, ppk2 = k.ppk2;
    const SumySwiadczen& sumy = p.SumySwiadczen;

    // The 2021 comparisons tax at the 2021 rate: only a rate of exactly 12 % is of the later
    // scale; 13, 32 and the others stand.
    double stawka = p.StawkaPodatku;
    if ((wariantA || wariantB) && stawka == 12.0) stawka = 17.0;
    double dieta = p.DietaMobilna;
    if (wariantA) {
        p.KwotaZwolnienia = 0.0;
        dieta = 0.0;
    }

    const double ps = skladki(p, id, dieta);
    const double contr = p.SEU + p.SRU + p.SCU;
    const double w = Skladniki(id, kRodzajWynagrodzenie, SD_PIT, 0);

    if (p.LiczKosztyUzyskania && isBill(typ)) {
        p.KosztUzyskania = round01((wz + w + snoz + poza + sww - contr + ppk2) * p.ProcentKosztow * 0.01);
    } else if (!p.LiczKosztyUzyskania && typ == -1) {
        // The cost components; the 50 % costs of creative components enter once, through the tax
        // base below, as they do for a position whose costs the caller computed.
        p.KosztUzyskania += Skladniki(id, kRodzajKoszty, 0, 0);
    }

    const auto base = [&](double zwolnienie) {
        return ObliczPodstaweOpodatkowania(id, typ, p.IDPracownika, p.Emerytalne, p.Rentowe, p.Chorobowe, p.Zdrowotne,
                                           p.Wypadkowe, 0.0, wz, snoz, p.ObnizeniePodstawy, p.ProcentKosztow,
                                           p.KosztUzyskania, sumy, p.LiczKosztyUzyskania, p.PodatekZryczaltowany, ppk2,
                                           p.Data, zwolnienie, dieta, p.ChoroboweZLimitem);
    };
    p.PodstawaOpodatkowania = base(p.KwotaZwolnienia);
    p.WspOdliczZUS_S = WspolczynnikOdliczeniaZUS(id, typ, p.Data, wz, snoz, sww, ppk2, p.KwotaZwolnienia, ps, dieta);
    const double bezZwolnienia = p.KwotaZwolnienia > 0 ? base(0.0) : p.PodstawaOpodatkowania;

    double odliczenie = p.OdliczenieOdPodatku;
    if (wariantA)
        odliczenie = typ == -1 && p.OdliczenieOdPodatku > 0 ? kOdliczenie2021 : 0.0;
    else if (wariantB && typ == -1)
        odliczenie = kOdliczenie2021;

    p.LimitZdrowotnej = std::max(round01(0.01 * stawka * bezZwolnienia - odliczenie), 0.0);
    const double rate = wariantB ? StawkaPDPracownika(*this, p.IDPracownika, p.Data.Date().year(),
                                                      p.Data.Date().month(), p.PodstawaOpodatkowania, 2021)
                                 : stawka;
    p.PodatekNalezny = std::max(round01(0.01 * rate * p.PodstawaOpodatkowania - odliczenie), 0.0);

    p.PUZD = p.Zdrowotne ? std::max(round01(ps + sww - contr), 0.0) : 0.0;
    p.ZdrowotnaPobrana = p.Zdrowotne ? round01(0.01 * p.PUZD * p.Stawki.Zdrowotne_P) : 0.0;
    p.ZdrowotnaOdliczona = p.Zdrowotne ? round01(0.01 * p.PUZD * p.Stawki.Zdrowotne_O) : 0.0;
    p.ZdrowotnaPobrana = std::min(p.ZdrowotnaPobrana, p.LimitZdrowotnej);
    p.ZdrowotnaOdliczona = std::min(p.ZdrowotnaOdliczona, p.LimitZdrowotnej);

    const double step = wariantA ? 0.01 : advanceStep(p.Data);
    p.UdzialZwolnienia = p.WspOdliczZUS_S;
    if (p.KwotaZwolnienia > 0)
        p.KwotaZwolnienia = std::min(p.KwotaZwolnienia, wz + snoz + sww + ppk2 - WspolczynnikDietyMobilnej(p.Data) * dieta);
    if (p.PodatekZryczaltowany) p.ZdrowotnaOdliczona = 0.0;
    p.ZaliczkaNaPodatek =
        wariantA ? round01(p.PodatekNalezny) : TAlgoTools::Round(p.PodatekNalezny - p.ZdrowotnaOdliczona * p.UdzialZwolnienia, step);
    p.ZaliczkaNaPodatek = std::max(p.ZaliczkaNaPodatek, 0.0);

    naleznosc(p, k, w, contr);
}
