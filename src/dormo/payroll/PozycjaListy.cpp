#include "dormo/payroll/PozycjaListy.h"

#include <algorithm>
#include <functional>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/payroll/SDDrzewoUzycia.h"
#include "dormo/payroll/SDPanelGlowny.h"
#include "dormo/framework/OptionalDate.h"
#include "dormo/payroll/HelpResultForm.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PayrollResults.h"
#include "dormo/payroll/PPKKwoty.h"
#include "dormo/payroll/StaleMarker.h"
#include "dormo/payroll/PayrollDb.h"
#include "database/procedures/Payroll.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/PracownikZwolnienie.h"
#include "dormo/payroll/VelmoPPK.h"
#include "dormo/payroll/WyborPracownikZwolnienie.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/Lumira.h"

namespace dormo::payroll {

double Grosz(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

QString DzienIso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QDate DzienZ(const QVariant& v)
{
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString KwotaTekst(double value)
{
    return QLocale(QLocale::Polish).toString(Grosz(value), 'f', 2);
}

} // namespace dormo::payroll

namespace {

using dormo::payroll::Grosz;
using dormo::payroll::DzienIso;
using dormo::payroll::DzienZ;

// ---- the stored row ------------------------------------------------------------------------------

// One column of KP_POZYCJA_LISTY_PLAC: how a position writes it and how it reads it back (none:
// a result written for the readers of the row, computed again on every calculation).
struct Kolumna
{
    QString nazwa;
    std::function<QVariant(const TPozycjaListy&)> zapis;
    std::function<void(TPozycjaListy&, const QVariant&)> odczyt;
};

using PoleRekordu = double TDaneRozliczenia::*;
using FlagaRekordu = bool TDaneRozliczenia::*;

Kolumna kwota(const char* nazwa, PoleRekordu pole)
{
    return {QString::fromLatin1(nazwa), [pole](const TPozycjaListy& z) { return QVariant(Grosz(z.p.*pole)); },
            [pole](TPozycjaListy& z, const QVariant& v) { z.p.*pole = v.toDouble(); }};
}

// A share or a base kept with its decimals.
Kolumna liczba(const char* nazwa, PoleRekordu pole)
{
    return {QString::fromLatin1(nazwa), [pole](const TPozycjaListy& z) { return QVariant(z.p.*pole); },
            [pole](TPozycjaListy& z, const QVariant& v) { z.p.*pole = v.toDouble(); }};
}

Kolumna flaga(const char* nazwa, FlagaRekordu pole)
{
    return {QString::fromLatin1(nazwa), [pole](const TPozycjaListy& z) { return QVariant(int(z.p.*pole)); },
            [pole](TPozycjaListy& z, const QVariant& v) { z.p.*pole = v.toInt() != 0; }};
}

Kolumna wlasna(const char* nazwa, double TPozycjaListy::*pole)
{
    return {QString::fromLatin1(nazwa), [pole](const TPozycjaListy& z) { return QVariant(Grosz(z.*pole)); },
            [pole](TPozycjaListy& z, const QVariant& v) { z.*pole = v.toDouble(); }};
}

Kolumna wlasnaFlaga(const char* nazwa, bool TPozycjaListy::*pole)
{
    return {QString::fromLatin1(nazwa), [pole](const TPozycjaListy& z) { return QVariant(int(z.*pole)); },
            [pole](TPozycjaListy& z, const QVariant& v) { z.*pole = v.toInt() != 0; }};
}

Kolumna wynik(const char* nazwa, std::function<double(const TPozycjaListy&)> wartosc)
{
    return {QString::fromLatin1(nazwa),
            [wartosc = std::move(wartosc)](const TPozycjaListy& z) { return QVariant(Grosz(wartosc(z))); }, {}};
}

Kolumna skladkaPPK(const char* nazwa, TSkladkaPPK TDanePPK::*skladka, bool procent)
{
    return {QString::fromLatin1(nazwa),
            [skladka, procent](const TPozycjaListy& z) {
                const TSkladkaPPK& s = z.p.DanePPK.*skladka;
                return QVariant(procent ? s.Procent : Grosz(s.Wartosc));
            },
            [skladka, procent](TPozycjaListy& z, const QVariant& v) {
                TSkladkaPPK& s = z.p.DanePPK.*skladka;
                (procent ? s.Procent : s.Wartosc) = v.toDouble();
            }};
}

const std::vector<Kolumna>& kolumny()
{
    static const std::vector<Kolumna> all = [] {
        using R = TDaneRozliczenia;
        std::vector<Kolumna> k = {
            kwota("PLACA_ZASADNICZA", &R::PlacaZasadnicza),
            kwota("PREMIA_MIESIECZNA", &R::PremiaMiesieczna),
            kwota("PREMIA_INNA_KWOTA", &R::PremiaInnaKwota),
            kwota("PRACA_GODZINOWA_ILOSC", &R::PracaGodzinowaIlosc),
            kwota("PRACA_GODZINOWA_STAWKA", &R::PracaGodzinowaStawka),
            kwota("PRACA_GODZINOWA_KWOTA", &R::PracaGodzinowaKwota),
            kwota("URLOP_WYPOCZYNKOWY_KWOTA", &R::UrlopWypoczynkowyKwota),
            wlasna("URLOP_WYPOCZYNKOWY_ILOSC", &TPozycjaListy::UrlopIloscDni),
            kwota("SKLADNIK_NIE_OBJETY_ZUS", &R::SkladnikNieObjetyZUS),
            wlasna("ZASILKI_RODZINNE_KWOTA", &TPozycjaListy::ZasilkiRodzinne),
            wlasna("ZASILKI_PIELEGNACYJNE_KWOTA", &TPozycjaListy::ZasilkiPielegnacyjne),
            wlasna("ZASILEK_WYCHOWAWCZY", &TPozycjaListy::ZasilekWychowawczy),
            kwota("DIETA_MOBILNA", &R::DietaMobilna),
            kwota("KOSZT_UZYSKANIA", &R::KosztUzyskania),
            kwota("ODLICZENIE_OD_PODATKU", &R::OdliczenieOdPodatku),
            kwota("EKWIWALENT", &R::Ekwiwalent),
            kwota("POTRACENIA", &R::Potracenia),
            flaga("NieUwzgledniaj0701", &R::NieUwzgledniaj0701),
            kwota("DZNP22ZNP21", &R::DZNP22ZNP21),
            kwota("ZNP21ZNP22", &R::ZNP21ZNP22),
            kwota("NALEZNOSC", &R::Naleznosc),
            flaga("NA_KONTO_WSZYSTKO", &R::NaKontoWszystko),
            kwota("NA_KONTO_OSOBISTE", &R::NaKontoOsobiste),
            flaga("OEmerytalne", &R::Emerytalne),
            flaga("ORentowe", &R::Rentowe),
            flaga("OChorobowe", &R::Chorobowe),
            flaga("OWypadkowe", &R::Wypadkowe),
            flaga("OZdrowotne", &R::Zdrowotne),
            wlasnaFlaga("BRAK_FP", &TPozycjaListy::BrakFP),
            wlasnaFlaga("BRAK_FGSP", &TPozycjaListy::BrakFGSP),
            kwota("PUCW", &R::PUCW),
            kwota("PUER", &R::PUER),
            kwota("PUZD", &R::PUZD),
            kwota("SEP", &R::SEP),
            kwota("SEU", &R::SEU),
            kwota("SRP", &R::SRP),
            kwota("SRU", &R::SRU),
            kwota("SCU", &R::SCU),
            kwota("SWP", &R::SWP),
            liczba("WspOdliczZUS_S", &R::WspOdliczZUS_S),
            kwota("POOP", &R::PodstawaOpodatkowania),
            kwota("ZALICZKA_NA_PODATEK", &R::ZaliczkaNaPodatek),
            kwota("UBEZPIECZENIE_ZDROWOTNE_POBRANE", &R::ZdrowotnaPobrana),
            kwota("UBEZPIECZENIE_ZDROWOTNE_ODLICZONE", &R::ZdrowotnaOdliczona),
            kwota("PPK_POOP_P", &R::PPKPodstawowaPracodawcy),
            kwota("PPK_POOP_D", &R::PPKDodatkowaPracodawcy),
            skladkaPPK("PPK_PracStPodWart", &TDanePPK::PodstawowaPracodawcy, false),
            skladkaPPK("PPK_PracStPodProc", &TDanePPK::PodstawowaPracodawcy, true),
            skladkaPPK("PPK_PracStDodWart", &TDanePPK::DodatkowaPracodawcy, false),
            skladkaPPK("PPK_PracStDodProc", &TDanePPK::DodatkowaPracodawcy, true),
            skladkaPPK("PPK_UczeStDodWart", &TDanePPK::DodatkowaUczestnika, false),
            skladkaPPK("PPK_UczeStDodProc", &TDanePPK::DodatkowaUczestnika, true),
            wlasna("FP", &TPozycjaListy::FP),
            wlasna("FGSP", &TPozycjaListy::FGSP),
            wynik("BRUTTO", [](const TPozycjaListy& z) { return z.p.WynagrodzenieBrutto(); }),
            wynik("ZUSU", [](const TPozycjaListy& z) { return z.p.SEU + z.p.SRU + z.p.SCU; }),
            wynik("ZUSP", [](const TPozycjaListy& z) { return z.p.SEP + z.p.SRP + z.p.SWP; }),
        };
        // The participant's basic contribution is stored as it was paid: the reduced one when it
        // replaced the basic one.
        k.push_back({QStringLiteral("PPK_UczeStPodWart"),
                     [](const TPozycjaListy& z) { return QVariant(Grosz(SkladkaPodstawowaUczestnikaPPK(z.p.DanePPK).Wartosc)); },
                     [](TPozycjaListy& z, const QVariant& v) { z.p.DanePPK.PodstawowaUczestnika.Wartosc = v.toDouble(); }});
        k.push_back({QStringLiteral("PPK_UczeStPodProc"),
                     [](const TPozycjaListy& z) { return QVariant(SkladkaPodstawowaUczestnikaPPK(z.p.DanePPK).Procent); },
                     [](TPozycjaListy& z, const QVariant& v) { z.p.DanePPK.PodstawowaUczestnika.Procent = v.toDouble(); }});
        k.push_back({QStringLiteral("PPK_UczeStPodObni"),
                     [](const TPozycjaListy& z) { return QVariant(int(z.p.DanePPK.CzyObnizona)); },
                     [](TPozycjaListy& z, const QVariant& v) { z.p.DanePPK.CzyObnizona = v.toInt() != 0; }});
        k.push_back({QStringLiteral("DATA_PPK"),
                     [](const TPozycjaListy& z) { return z.DataPPK.isValid() ? QVariant(DzienIso(z.DataPPK)) : QVariant(); },
                     [](TPozycjaListy& z, const QVariant& v) { z.DataPPK = DzienZ(v); }});
        // The reduction of the pension base: applied with its amount, or -1 for none.
        k.push_back({QStringLiteral("OBNIZENIE_PODSTAWY_ZASTOSUJ"),
                     [](const TPozycjaListy& z) { return QVariant(int(z.p.ObnizeniePodstawy > -1)); },
                     [](TPozycjaListy& z, const QVariant& v) { z.p.ObnizeniePodstawy = v.toInt() != 0 ? 0.0 : -1.0; }});
        k.push_back({QStringLiteral("OBNIZENIE_PODSTAWY_KWOTA"),
                     [](const TPozycjaListy& z) { return QVariant(Grosz(std::max(z.p.ObnizeniePodstawy, 0.0))); },
                     [](TPozycjaListy& z, const QVariant& v) {
                         if (z.p.ObnizeniePodstawy > -1) z.p.ObnizeniePodstawy = v.toDouble();
                     }});
        const char* const zwolnienia[] = {"Oblicz_0PITDM", "Oblicz_PIT0OP", "Oblicz_PIT0PE", "Oblicz_PIT04D",
                                          "Stosuj_WNNZNP", "Stosuj_WNNKU",  "Stosuj_WNNUKS"};
        for (int i = 0; i < 7; ++i)
            k.push_back({QString::fromLatin1(zwolnienia[i]),
                         [i](const TPozycjaListy& z) { return QVariant(int(z.Zwolnienia[size_t(i)])); },
                         [i](TPozycjaListy& z, const QVariant& v) { z.Zwolnienia[size_t(i)] = v.toInt() != 0; }});
        k.push_back({QStringLiteral("Wartosc_0PITDM"),
                     [](const TPozycjaListy& z) { return QVariant(Grosz(z.p.KwotaZwolnienia)); },
                     [](TPozycjaListy& z, const QVariant& v) { z.p.KwotaZwolnienia = z.ZwolnienieZapisane = v.toDouble(); }});
        return k;
    }();
    return all;
}

// The employee's earlier pension and disability bases of the year: list positions by their
// list's date, bills by their own.
const QString kWczesniejszePUER = QStringLiteral(
    "select coalesce(sum(PLP.PUER), 0) from KP_POZYCJA_LISTY_PLAC PLP "
    "left join KP_LISTA_PLAC L on L.ID = PLP.ID_NAGLOWKA and PLP.TYP_NAGLOWKA = 1 "
    "where PLP.ID_PRACOWNIKA = :pracownik and PLP.ID <> :id and ("
    "(PLP.TYP_NAGLOWKA = 1 and L.DATA_LISTY >= :od and L.DATA_LISTY <= :data) or "
    "(PLP.TYP_NAGLOWKA = 2 and PLP.RACHUNEK_DATA >= :od and PLP.RACHUNEK_DATA <= :data))");

// The benefit sums of a position's benefits as the form holds them, by the groups of their codes
// as SumySwiadczenPozycji sums the stored ones.
void sumujSwiadczenia(const std::vector<TSwiadczeniePozycji>& swiadczenia, TDateTime data, SumySwiadczen& sumy)
{
    WyczyscSumySwiadczen(sumy);
    if (swiadczenia.empty()) {
        sumy.Policzone = true;
        return;
    }
    TADOConnection& db = dormo::payroll::PayrollConnection();
    std::map<QString, std::pair<QString, bool>> grupy;
    for (dormo::db::Recordset r =
             db.Query(QStringLiteral("select KOD, GRUPA, WylaczenieKUP from KP_ZUS_KODY_SWIADCZEN"));
         r && !r->AtEnd(); r->Next())
        grupy[r->Value(0).toString()] = {r->Value(1).toString(), r->Value(2).toInt() == 1};
    const bool platnikZasilkow = TAktualnaFirma::GetRCA(data) != 0;
    const bool macierzynskie = platnikZasilkow && data.DatePart() >= TLumira::DataPL20();
    for (const TSwiadczeniePozycji& s : swiadczenia) {
        const auto g = grupy.find(s.Kod);
        if (g == grupy.end())
            throw EQuenta(QStringLiteral("Nieznany kod świadczenia: ") + s.Kod);
        const QString& grupa = g->second.first;
        if (grupa == QLatin1String("SWW"))
            sumy.KwotaSWW += s.Kwota;
        else if (grupa == QLatin1String("~SWW") && platnikZasilkow)
            sumy.KwotaPozaSWW += s.Kwota;
        else if (grupa == QLatin1String("ZM") && macierzynskie)
            sumy.KwotaZM += s.Kwota;
        if (g->second.second)
            sumy.KwotaBezKUP += s.Kwota;
    }
    for (double* sum : {&sumy.KwotaSWW, &sumy.KwotaPozaSWW, &sumy.KwotaZM, &sumy.KwotaBezKUP})
        *sum = Grosz(*sum);
    sumy.Policzone = true;
}

} // namespace

using dormo::payroll::Grosz;
using dormo::payroll::DzienIso;
using dormo::payroll::DzienZ;

TBiezacaListaPlac& BiezacaListaPlac()
{
    static TBiezacaListaPlac lista;
    return lista;
}

// ---- the calculation ---------------------------------------------------------------------------

namespace {

// Art. 19 ust. 1 of the social insurance system act: the year's pension and disability base is
// at most 30 times the forecast average monthly pay of the year.
double obnizenie(double wczesniej, double podstawa, double prognozowane)
{
    const double limit = Grosz(30.0 * prognozowane);
    if (limit <= 0 || wczesniej + podstawa <= limit)
        return -1.0;
    return Grosz(std::max(limit - wczesniej, 0.0));
}

// The employees' pension bases of the year up to the date (every employee, 0 without any), and
// the stored bases of one list's positions that those sums count.
TKontekstListy::PodstawyEmerytalne wczytajPodstawyEmerytalne(const QList<int>& pracownicy, int idListy, QDate data)
{
    TKontekstListy::PodstawyEmerytalne podstawy;
    TADOConnection& db = dormo::payroll::PayrollConnection();
    podstawy.Pracownikow = dormo::database::KP_SumyPozycjiPracownikow(
        db, dormo::database::KolumnaSumy::PUER, pracownicy, QDate(data.year(), 1, 1), data, true);
    if (idListy > 0)
        for (dormo::db::Recordset r =
                 db.Query(QStringLiteral("select PLP.ID, PLP.PUER from KP_POZYCJA_LISTY_PLAC PLP "
                                         "join KP_LISTA_PLAC L on L.ID = PLP.ID_NAGLOWKA "
                                         "where PLP.ID_NAGLOWKA = :lista and PLP.TYP_NAGLOWKA = 1 "
                                         "and L.DATA_LISTY >= :od and L.DATA_LISTY <= :data"),
                          {{QStringLiteral("lista"), idListy},
                           {QStringLiteral("od"), DzienIso(QDate(data.year(), 1, 1))},
                           {QStringLiteral("data"), DzienIso(data)}});
             r && !r->AtEnd(); r->Next())
            podstawy.PozycjiListy.emplace(r->Value(0).toInt(), r->Value(1).toDouble());
    return podstawy;
}

} // namespace

double ObnizeniePodstawy(int idPracownika, int idPozycji, QDate data, double podstawa, double prognozowane)
{
    if (Grosz(30.0 * prognozowane) <= 0)
        return -1.0;
    const double wczesniej =
        dormo::payroll::PayrollConnection()
            .Scalar(kWczesniejszePUER, {{QStringLiteral("pracownik"), idPracownika},
                                        {QStringLiteral("id"), idPozycji},
                                        {QStringLiteral("od"), DzienIso(QDate(data.year(), 1, 1))},
                                        {QStringLiteral("data"), DzienIso(data)}})
            .toDouble();
    return obnizenie(wczesniej, podstawa, prognozowane);
}

double ObnizeniePodstawy(TKontekstListy& kontekst, const TBiezacaListaPlac& lista, int idPracownika, int idPozycji,
                         double podstawa, double prognozowane)
{
    if (kontekst.Pracownicy.isEmpty() || Grosz(30.0 * prognozowane) <= 0)
        return ObnizeniePodstawy(idPracownika, idPozycji, lista.DataListy, podstawa, prognozowane);
    if (!kontekst.Emerytalne)
        kontekst.Emerytalne = wczytajPodstawyEmerytalne(kontekst.Pracownicy, lista.Id, lista.DataListy);
    const auto pracownik = kontekst.Emerytalne->Pracownikow.find(idPracownika);
    // A stored position that is not on this list, or an employee not among the list's: asked alone.
    const auto wlasna = kontekst.Emerytalne->PozycjiListy.find(idPozycji);
    if (pracownik == kontekst.Emerytalne->Pracownikow.end() ||
        (idPozycji > 0 && wlasna == kontekst.Emerytalne->PozycjiListy.end()))
        return ObnizeniePodstawy(idPracownika, idPozycji, lista.DataListy, podstawa, prognozowane);
    const double wczesniej =
        Grosz(pracownik->second - (wlasna != kontekst.Emerytalne->PozycjiListy.end() ? wlasna->second : 0.0));
    return obnizenie(wczesniej, podstawa, prognozowane);
}

void UstawDomyslnePozycji(TPozycjaListy& pozycja, const TBiezacaListaPlac& lista)
{
    const TDateTime data(lista.DataListy);
    TPracownikZwolnienie zasady(pozycja.Pracownik, lista.Id, data, lista.TypNaglowka, 0.0);
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        pozycja.Zwolnienia[size_t(kind)] = zasady.IsApplicable(kind);
    pozycja.DataPPK = CzyUczestnikPodlegaPPK(pozycja.Pracownik, data)
                          ? MiesiacSkladkiPracodawcyPPK(pozycja.Pracownik, data).Date()
                          : QDate();
}

void DlaPozycji(TKontekstListy& kontekst, const std::vector<TPozycjaListy>& pozycje)
{
    kontekst.Pracownicy.clear();
    if (pozycje.size() > 1)
        for (const TPozycjaListy& pozycja : pozycje)
            kontekst.Pracownicy << pozycja.Pracownik;
}

void ObliczPozycjeListy(TPozycjaListy& pozycja, const TBiezacaListaPlac& lista, TKontekstListy* kontekst)
{
    TKontekstListy wlasny;
    TKontekstListy& k = kontekst ? *kontekst : wlasny;
    // The work goes on a copy: a failing read leaves the position as it was.
    TPozycjaListy z = pozycja;
    TParametryRozliczenia& p = z.p;
    const TDateTime data(lista.DataListy);
    p.TypWynagrodzenia = -1;
    p.IDPracownika = z.Pracownik;
    p.ID = z.Id > 0 ? z.Id : -1;
    p.ID_PLP = z.Id;
    p.Data = p.Data2 = data;
    p.LiczKosztyUzyskania = true;
    p.StosujWNNZNP = z.Zwolnienia[4];
    p.StosujWNNKU = z.Zwolnienia[5];
    p.StosujWNNUKS = z.Zwolnienia[6] && lista.DataListy < TLumira::DataPL20().Date();
    if (lista.DataListy >= TLumira::DataPL20().Date())
        p.NieUwzgledniaj0701 = true;
    p.KosztUzyskania = p.StosujWNNKU ? 0.0 : KosztyPodwyzszonePIT2(z.Pracownik, data);
    // The tax-reducing amount only on the employee's PIT-2 statement (none: 0): the payer may
    // deduct it monthly only when the employee has filed one.
    if (!k.ZOswiadczeniem) {
        k.ZOswiadczeniem.emplace();
        for (dormo::db::Recordset r = dormo::payroll::PayrollConnection().Query(
                 QStringLiteral("select distinct S.ID_PRACOWNIKA from KP_PRACOWNIK_PIT2 S join PRACOWNIK P on "
                                "P.ID_PRACOWNIKA = S.ID_PRACOWNIKA where P.ID_FIRMY = :f and S.Rok <= :r"),
                 {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), lista.DataListy.year()}});
             r && !r->AtEnd(); r->Next())
            k.ZOswiadczeniem->insert(r->Value(0).toInt());
    }
    const bool oswiadczenie = k.ZOswiadczeniem->count(z.Pracownik) > 0;
    p.OdliczenieOdPodatku = oswiadczenie ? KwotaZmniejszajacaPodatek(z.Pracownik, false, data) : 0.0;
    k.Obliczenie.WczytajPodstawyPD(k.Pracownicy, lista.DataListy.year(), lista.DataListy.month());
    p.StawkaPodatku = Dormos::StawkaPITWgDaty(StawkaPDPracownika(k.Obliczenie, z.Pracownik, lista.DataListy.year(),
                                                                 lista.DataListy.month(), p.PlacaZasadnicza),
                                              data);
    p.SkladnikNieObjetyZUS2 = p.SkladnikNieObjetyZUS;
    p.Zasilki = z.ZasilkiRodzinne + z.ZasilkiPielegnacyjne + z.ZasilekWychowawczy;
    sumujSwiadczenia(z.Swiadczenia, data, p.SumySwiadczen);

    // The exempt revenue still free in the year, when a PIT-0 exemption is ticked.
    p.KwotaZwolnienia = 0.0;
    if (z.Zwolnienia[0] || z.Zwolnienia[1] || z.Zwolnienia[2] || z.Zwolnienia[3]) {
        TPracownikZwolnienie zwolnienie(z.Pracownik, lista.Id, data, lista.TypNaglowka, z.ZwolnienieZapisane);
        p.KwotaZwolnienia = zwolnienie.PIT0Remaining;
    }

    const double podstawa = p.WynagrodzenieZasadnicze();
    WyczyscDanePPK(p.DanePPK);
    // A company that does not pay PPK at the list date never did (its PPK has a start only): its
    // positions have no PPK contributions, nor any of earlier months to tax.
    if (!k.FirmaPPK)
        k.FirmaPPK = CzyFirmaPodlegaPPK(data);
    double ppkDodatkowa = 0.0, ppkPodstawowa = 0.0;
    if (*k.FirmaPPK) {
        // The PPK base takes the position's pay components that the PPK applies to.
        const double podstawaPPK =
            podstawa + (z.Id > 0 ? k.Obliczenie.Skladniki(z.Id, kRodzajWynagrodzenie, SD_PPK, 0) : 0.0);
        if (p.Emerytalne || p.Rentowe || p.Wypadkowe)
            ObliczSkladkiPPK(z.Pracownik, p.DanePPK, podstawaPPK, data);
        SumyPPKPracownikaWMiesiacu(z.Pracownik, lista.TypNaglowka, z.Id, ppkDodatkowa, ppkPodstawowa, podstawaPPK,
                                   z.DataPPK.isValid() ? TDateTime(z.DataPPK) : TDateTime(),
                                   TDateTime::FromDate(lista.DataListy.year(), lista.DataListy.month(), 1));
    }
    p.PPKPodstawowaPracodawcy = ppkPodstawowa;
    p.PPKDodatkowaPracodawcy = ppkDodatkowa;

    TObliczenieLP& obliczenie = k.Obliczenie;
    p.ObnizeniePodstawy =
        ObnizeniePodstawy(k, lista, z.Pracownik, z.Id, podstawa, obliczenie.WynagrodzeniePrognozowane(data));
    p.UstawZasady2021(false);
    obliczenie.Oblicz(p);

    // The employer's funds on the pension base: the Labour Fund (with the Solidarity Fund) when
    // the month's pay reaches the minimum pay (art. 104 of the act of 20 kwietnia 2004 r. o
    // promocji zatrudnienia i instytucjach rynku pracy), the FGŚP always (art. 9 ust. 1 of the act
    // of 13 lipca 2006 r. o ochronie roszczeń pracowniczych w razie niewypłacalności pracodawcy).
    const TStawkiZUS stawki = obliczenie.Stawki(data);
    const bool ubezpieczony = p.Emerytalne || p.Rentowe;
    const double miesiac = obliczenie.WartosciDrzewa().PodstawaZUSSpoleczne;
    z.FP = (ubezpieczony && !z.BrakFP && Grosz(miesiac) >= Grosz(stawki.Wynagrodzenie_Minimalne))
               ? Grosz(p.PUER * stawki.FP / 100.0)
               : 0.0;
    z.FGSP = (ubezpieczony && !z.BrakFGSP) ? Grosz(p.PUER * stawki.FGSP / 100.0) : 0.0;
    pozycja = std::move(z);
}

// ---- reading and writing -----------------------------------------------------------------------

std::vector<TPozycjaListy> WczytajPozycjeListy(TADOConnection& db, int idListy, int idPozycji)
{
    QStringList nazwy;
    std::vector<const Kolumna*> czytane;
    for (const Kolumna& k : kolumny())
        if (k.odczyt) {
            nazwy << QStringLiteral("PLP.") + k.nazwa;
            czytane.push_back(&k);
        }
    QString warunek = QStringLiteral("PLP.ID_NAGLOWKA = :lista and PLP.TYP_NAGLOWKA = 1");
    QVariantMap params{{QStringLiteral("lista"), idListy}};
    if (idPozycji > 0) {
        warunek += QStringLiteral(" and PLP.ID = :id");
        params.insert(QStringLiteral("id"), idPozycji);
    }
    const TDateTime data(BiezacaListaPlac().DataListy);
    std::vector<TPozycjaListy> pozycje;
    std::map<int, size_t> wgId;
    for (dormo::db::Recordset r = db.Query(
             QStringLiteral("select PLP.ID, PLP.ID_PRACOWNIKA, P.NAZWISKO, P.IMIE_1, %1 from KP_POZYCJA_LISTY_PLAC PLP "
                            "join PRACOWNIK P on P.ID_PRACOWNIKA = PLP.ID_PRACOWNIKA where %2 "
                            "order by P.NAZWISKO, P.IMIE_1, PLP.ID")
                 .arg(nazwy.join(u", "), warunek),
             params);
         r && !r->AtEnd(); r->Next()) {
        TPozycjaListy z;
        z.Id = r->Value(0).toInt();
        z.Pracownik = r->Value(1).toInt();
        z.Nazwisko = r->Value(2).toString() + QLatin1Char(' ') + r->Value(3).toString();
        z.p.TypWynagrodzenia = -1;
        z.p.IDPracownika = z.Pracownik;
        z.p.ID = z.p.ID_PLP = z.Id;
        z.p.Data = data;
        z.p.ObnizeniePodstawy = -1.0;
        for (size_t i = 0; i < czytane.size(); ++i)
            czytane[i]->odczyt(z, r->Value(int(i) + 4));
        wgId[z.Id] = pozycje.size();
        pozycje.push_back(std::move(z));
    }
    // The benefits of all the positions in one read.
    for (dormo::db::Recordset r = db.Query(
             QStringLiteral("select SW.ID, SW.ID_POZYCJI_LISTY_PLAC, SW.KOD_SWIADCZENIA, SW.OKRES_OD, SW.OKRES_DO, "
                            "SW.ILOSC_DNI, SW.KWOTA from kp_swiadczenie SW join KP_POZYCJA_LISTY_PLAC PLP on PLP.ID = "
                            "SW.ID_POZYCJI_LISTY_PLAC where %1 order by SW.ID")
                 .arg(warunek),
             params);
         r && !r->AtEnd(); r->Next()) {
        const auto at = wgId.find(r->Value(1).toInt());
        if (at == wgId.end())
            continue;
        pozycje[at->second].SwiadczeniaWBazie = true;
        pozycje[at->second].Swiadczenia.push_back({r->Value(0).toInt(), r->Value(2).toString(), DzienZ(r->Value(3)),
                                                   DzienZ(r->Value(4)), r->Value(5).toInt(), r->Value(6).toDouble()});
    }
    return pozycje;
}

namespace {

// The three statements that store a position's columns, made once: the update, the update that
// also joins the position to its list, and the insert. Their values go in the order of kolumny().
struct ZapisPozycji
{
    QString Aktualizacja, AktualizacjaZListaPlac, Wstawienie;
};

const ZapisPozycji& zapisPozycji()
{
    static const ZapisPozycji zapis = [] {
        QStringList nazwy, parametry, przypisania;
        for (const Kolumna& k : kolumny()) {
            nazwy << k.nazwa;
            parametry << QLatin1Char(':') + k.nazwa;
            przypisania << k.nazwa + QStringLiteral(" = :") + k.nazwa;
        }
        const QString set = przypisania.join(u", ");
        return ZapisPozycji{
            QStringLiteral("update KP_POZYCJA_LISTY_PLAC set %1 where ID = :ID").arg(set),
            QStringLiteral("update KP_POZYCJA_LISTY_PLAC set %1, ID_NAGLOWKA = :ID_NAGLOWKA where ID = :ID").arg(set),
            QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (%1, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA) "
                           "values (%2, :ID_PRACOWNIKA, :ID_NAGLOWKA, 1) returning ID")
                .arg(nazwy.join(u", "), parametry.join(u", "))};
    }();
    return zapis;
}

} // namespace

void ZapiszPozycjeListy(TADOConnection& db, int idListy, TPozycjaListy& pozycja)
{
    const ZapisPozycji& zapis = zapisPozycji();
    QVariantList values;
    values.reserve(int(kolumny().size()) + 2);
    for (const Kolumna& k : kolumny())
        values << k.zapis(pozycja);
    if (pozycja.Id > 0) {
        // A position stored early for its components, while its list was new, joins the list now.
        if (idListy > 0) values << idListy;
        values << pozycja.Id;
        db.Run(idListy > 0 ? zapis.AktualizacjaZListaPlac : zapis.Aktualizacja, values);
        if (pozycja.SwiadczeniaWBazie)
            db.Exec(QStringLiteral("delete from kp_swiadczenie where ID_POZYCJI_LISTY_PLAC = :id"),
                    {{QStringLiteral("id"), pozycja.Id}});
    } else {
        values << pozycja.Pracownik << idListy;
        dormo::db::Recordset row = db.Run(zapis.Wstawienie, values);
        if (!row || row->AtEnd())
            throw Exception(QStringLiteral("Nie zapisano pozycji listy płac pracownika %1").arg(pozycja.Nazwisko));
        pozycja.Id = row->Value(0).toInt();
        pozycja.p.ID = pozycja.p.ID_PLP = pozycja.Id;
    }
    for (TSwiadczeniePozycji& s : pozycja.Swiadczenia)
        s.Id = db.Scalar(QStringLiteral("insert into kp_swiadczenie (ID_POZYCJI_LISTY_PLAC, KOD_SWIADCZENIA, OKRES_OD, "
                                        "OKRES_DO, ILOSC_DNI, KWOTA) values (:p, :k, :od, :do, :dni, :kwota) returning ID"),
                         {{QStringLiteral("p"), pozycja.Id},
                          {QStringLiteral("k"), s.Kod},
                          {QStringLiteral("od"), s.OkresOd.isValid() ? QVariant(DzienIso(s.OkresOd)) : QVariant()},
                          {QStringLiteral("do"), s.OkresDo.isValid() ? QVariant(DzienIso(s.OkresDo)) : QVariant()},
                          {QStringLiteral("dni"), s.IloscDni},
                          {QStringLiteral("kwota"), Grosz(s.Kwota)}})
                   .toInt();
    pozycja.SwiadczeniaWBazie = !pozycja.Swiadczenia.empty();
}

// ---- the position form -------------------------------------------------------------------------

namespace {

TPBNumEdit* kwotaEdit(QWidget* parent, const char* name, bool wynik = false)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    if (wynik) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

QCheckBox* box(QWidget* parent, const QString& text, const char* name)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

} // namespace

TFPozycjaListy::TFPozycjaListy(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FPozycjaListy"));
    setWindowTitle(QStringLiteral("Pozycja listy płac"));
    resize(980, 680);
    auto* pages = new QVBoxLayout(Client);
    pages->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    pages->addWidget(PageControl);
    auto* tsPozycja = new QWidget(PageControl);
    tsPozycja->setObjectName(QStringLiteral("tsPozycja"));
    PageControl->addTab(tsPozycja, QStringLiteral("Pozycja"));
    tsSkladnikiDodatkowe = new QWidget(PageControl);
    tsSkladnikiDodatkowe->setObjectName(QStringLiteral("tsSkladnikiDodatkowe"));
    PageControl->addTab(tsSkladnikiDodatkowe, QStringLiteral("Składniki dodatkowe [0]"));
    auto* skladniki = new QVBoxLayout(tsSkladnikiDodatkowe);
    frSDPanelGlowny = new TfrSDPanelGlowny(tsSkladnikiDodatkowe);
    skladniki->addWidget(frSDPanelGlowny);
    auto* main = new QVBoxLayout(tsPozycja);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    // Left: the pay inputs.
    auto* wejscie = new QGroupBox(QStringLiteral(" Wynagrodzenie "), Client);
    auto* f = new QGridLayout(wejscie);
    const auto row = [&](int line, int column, const QString& caption, QWidget* edit) {
        auto* label = new QLabel(caption, wejscie);
        label->setBuddy(edit);
        f->addWidget(label, line, column);
        f->addWidget(edit, line, column + 1);
    };
    EPlaca_Zasadnicza = kwotaEdit(wejscie, "EPlaca_Zasadnicza");
    EPremia_Miesieczna = kwotaEdit(wejscie, "EPremia_Miesieczna");
    EPremia_Inna_Kwota = kwotaEdit(wejscie, "EPremia_Inna_Kwota");
    EPraca_Godzinowa_Ilosc = kwotaEdit(wejscie, "EPraca_Godzinowa_Ilosc");
    EPraca_Godzinowa_Stawka = kwotaEdit(wejscie, "EPraca_Godzinowa_Stawka");
    EPraca_Godzinowa_Kwota = kwotaEdit(wejscie, "EPraca_Godzinowa_Kwota", true);
    EUrlop_Wypoczynkowy_Kwota = kwotaEdit(wejscie, "EUrlop_Wypoczynkowy_Kwota");
    EUrlop_Wypoczynkowy_Ilosc = kwotaEdit(wejscie, "EUrlop_Wypoczynkowy_Ilosc");
    ESkladnik_Nie_Objety_ZUS = kwotaEdit(wejscie, "ESkladnik_Nie_Objety_ZUS");
    EDieta_Mobilna = kwotaEdit(wejscie, "EDieta_Mobilna");
    EEkwiwalent = kwotaEdit(wejscie, "EEkwiwalent");
    EPotracenia = kwotaEdit(wejscie, "EPotracenia");
    EZasilki_Rodzinne = kwotaEdit(wejscie, "EZasilki_Rodzinne");
    EZasilki_Pielegnacyjne = kwotaEdit(wejscie, "EZasilki_Pielegnacyjne");
    EZasilek_Wychowawczy = kwotaEdit(wejscie, "EZasilek_Wychowawczy");
    row(0, 0, QStringLiteral("Płaca zasadnicza"), EPlaca_Zasadnicza);
    row(1, 0, QStringLiteral("Premia miesięczna"), EPremia_Miesieczna);
    row(2, 0, QStringLiteral("Premia inna"), EPremia_Inna_Kwota);
    row(3, 0, QStringLiteral("Praca godzinowa: godziny"), EPraca_Godzinowa_Ilosc);
    row(4, 0, QStringLiteral("Stawka za godzinę"), EPraca_Godzinowa_Stawka);
    row(5, 0, QStringLiteral("Kwota za pracę godzinową"), EPraca_Godzinowa_Kwota);
    row(6, 0, QStringLiteral("Wynagrodzenie urlopowe"), EUrlop_Wypoczynkowy_Kwota);
    row(7, 0, QStringLiteral("Dni urlopu"), EUrlop_Wypoczynkowy_Ilosc);
    row(8, 0, QStringLiteral("Składnik nie objęty ZUS"), ESkladnik_Nie_Objety_ZUS);
    row(9, 0, QStringLiteral("Równowartość diet za pobyt za granicą"), EDieta_Mobilna);
    row(10, 0, QStringLiteral("Ekwiwalent"), EEkwiwalent);
    row(11, 0, QStringLiteral("Potrącenia"), EPotracenia);
    row(12, 0, QStringLiteral("Zasiłki rodzinne"), EZasilki_Rodzinne);
    row(13, 0, QStringLiteral("Zasiłki pielęgnacyjne"), EZasilki_Pielegnacyjne);
    row(14, 0, QStringLiteral("Zasiłek wychowawczy"), EZasilek_Wychowawczy);
    columns->addWidget(wejscie);

    // Middle: insurances, PPK, exemptions and the personal account.
    auto* srodek = new QVBoxLayout;
    auto* zus = new QGroupBox(QStringLiteral(" ZUS "), Client);
    auto* z = new QGridLayout(zus);
    CEmerytalne = box(zus, QStringLiteral("Ubezp. Emerytalne"), "CEmerytalne");
    CRentowe = box(zus, QStringLiteral("Ubezp. Rentowe"), "CRentowe");
    CChorobowe = box(zus, QStringLiteral("Ubezp. Chorobowe"), "CChorobowe");
    CWypadkowe = box(zus, QStringLiteral("Ubezp. Wypadkowe"), "CWypadkowe");
    CZdrowotne = box(zus, QStringLiteral("Ubezp. Zdrowotne"), "CZdrowotne");
    CBrakFP = box(zus, QStringLiteral("Brak FP i FS"), "CBrakFP");
    CBrakFGSP = box(zus, QStringLiteral("Brak FGSP"), "CBrakFGSP");
    z->addWidget(CEmerytalne, 0, 0);
    z->addWidget(CRentowe, 0, 1);
    z->addWidget(CChorobowe, 1, 0);
    z->addWidget(CWypadkowe, 1, 1);
    z->addWidget(CZdrowotne, 2, 0);
    z->addWidget(CBrakFP, 3, 0);
    z->addWidget(CBrakFGSP, 3, 1);
    LDataPPK = new QLabel(QStringLiteral("M-c wpłaty  PPK"), zus);
    LDataPPK->setObjectName(QStringLiteral("LDataPPK"));
    EDataPPK = new TfrMonthYearCombo(zus);
    EDataPPK->setObjectName(QStringLiteral("EDataPPK"));
    z->addWidget(LDataPPK, 4, 0);
    z->addWidget(EDataPPK, 4, 1);
    srodek->addWidget(zus);
    auto* konto = new QHBoxLayout;
    konto->addWidget(new QLabel(QStringLiteral("Na konto"), Client));
    ENa_Konto_Osobiste = kwotaEdit(Client, "ENa_Konto_Osobiste");
    konto->addWidget(ENa_Konto_Osobiste);
    CNa_Konto_Wszystko = box(Client, QStringLiteral("Wszystko "), "CNa_Konto_Wszystko");
    konto->addWidget(CNa_Konto_Wszystko);
    srodek->addLayout(konto);
    FWyborPracownikZwolnienie = new TFWyborPracownikZwolnienie(Client);
    FWyborPracownikZwolnienie->setObjectName(QStringLiteral("FWyborPracownikZwolnienie"));
    srodek->addWidget(FWyborPracownikZwolnienie);
    FPPKKwoty = new TFPPKKwoty(Client);
    FPPKKwoty->setObjectName(QStringLiteral("FPPKKwoty"));
    srodek->addWidget(FPPKKwoty);
    srodek->addStretch();
    columns->addLayout(srodek);

    // Right: the results.
    auto* wyniki = new QGroupBox(QStringLiteral(" Wyniki "), Client);
    auto* w = new QFormLayout(wyniki);
    EBrutto = kwotaEdit(wyniki, "EBrutto", true);
    EKoszt_Uzyskania = kwotaEdit(wyniki, "EKoszt_Uzyskania", true);
    EOdliczenie_Od_Podatku = kwotaEdit(wyniki, "EOdliczenie_Od_Podatku", true);
    EObnizeniePodstawy = kwotaEdit(wyniki, "EObnizeniePodstawy", true);
    ESkladkiPracownika = kwotaEdit(wyniki, "ESkladkiPracownika", true);
    EZdrowotna = kwotaEdit(wyniki, "EZdrowotna", true);
    EZaliczka = kwotaEdit(wyniki, "EZaliczka", true);
    ENaleznosc = kwotaEdit(wyniki, "ENaleznosc", true);
    ESEP = kwotaEdit(wyniki, "ESEP", true);
    ESRP = kwotaEdit(wyniki, "ESRP", true);
    ESWP = kwotaEdit(wyniki, "ESWP", true);
    EFP = kwotaEdit(wyniki, "EFP", true);
    EFGSP = kwotaEdit(wyniki, "EFGSP", true);
    w->addRow(QStringLiteral("Brutto"), EBrutto);
    w->addRow(QStringLiteral("Koszty uzyskania"), EKoszt_Uzyskania);
    w->addRow(QStringLiteral("Odliczenie od podatku"), EOdliczenie_Od_Podatku);
    w->addRow(QStringLiteral("Podstawa emer.-rent. po obniżeniu"), EObnizeniePodstawy);
    w->addRow(QStringLiteral("Składki ZUS pracownika"), ESkladkiPracownika);
    w->addRow(QStringLiteral("Ubezp. zdrowotne"), EZdrowotna);
    w->addRow(QStringLiteral("Zaliczka na podatek"), EZaliczka);
    w->addRow(QStringLiteral("Należność"), ENaleznosc);
    w->addRow(QStringLiteral("Emerytalne pracodawcy"), ESEP);
    w->addRow(QStringLiteral("Rentowe pracodawcy"), ESRP);
    w->addRow(QStringLiteral("Wypadkowe"), ESWP);
    w->addRow(QStringLiteral("FP i FS"), EFP);
    w->addRow(QStringLiteral("FGŚP"), EFGSP);
    BOblicz = new QPushButton(QStringLiteral("Pokaż obliczenia"), wyniki);
    BOblicz->setObjectName(QStringLiteral("BOblicz"));
    BOblicz->setToolTip(QStringLiteral("Ctrl+O"));
    w->addRow(BOblicz);
    columns->addWidget(wyniki);

    // Below: the benefits paid with the position.
    auto* swiadczenia = new QGroupBox(QStringLiteral(" Świadczenia "), Client);
    auto* s = new QVBoxLayout(swiadczenia);
    Swiadczenia = new QTableWidget(0, 5, swiadczenia);
    Swiadczenia->setObjectName(QStringLiteral("Swiadczenia"));
    Swiadczenia->setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Od"), QStringLiteral("Do"),
                                            QStringLiteral("Dni"), QStringLiteral("Kwota")});
    Swiadczenia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Swiadczenia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Swiadczenia->verticalHeader()->hide();
    Swiadczenia->setMaximumHeight(120);
    s->addWidget(Swiadczenia);
    auto* przyciski = new QHBoxLayout;
    BSwiadczenieDodaj = new QPushButton(QStringLiteral("Dodaj"), swiadczenia);
    BSwiadczenieDodaj->setObjectName(QStringLiteral("BSwiadczenieDodaj"));
    BSwiadczeniePopraw = new QPushButton(QStringLiteral("Popraw"), swiadczenia);
    BSwiadczeniePopraw->setObjectName(QStringLiteral("BSwiadczeniePopraw"));
    BSwiadczenieUsun = new QPushButton(QStringLiteral("Usuń"), swiadczenia);
    BSwiadczenieUsun->setObjectName(QStringLiteral("BSwiadczenieUsun"));
    przyciski->addWidget(BSwiadczenieDodaj);
    przyciski->addWidget(BSwiadczeniePopraw);
    przyciski->addWidget(BSwiadczenieUsun);
    przyciski->addStretch();
    s->addLayout(przyciski);
    main->addWidget(swiadczenia);

    imBuforowana = NewStaleMarker(*this);

    // One second after the last change of an input the position is calculated.
    disconnect(tmInfo, &QTimer::timeout, this, &TFFormatka::tmInfoTimer);
    tmInfo->setInterval(1000);
    tmInfo->setSingleShot(true);
    connect(tmInfo, &QTimer::timeout, this, [this] {
        if (isVisible())
            RunHandler([this] { oblicz(); });
    });
    connect(imBuforowana, &QToolButton::clicked, this, [this] { RunHandler([this] { oblicz(); }); });

    const auto zmiana = [this] {
        if (!m_wczytywanie)
            zaznaczNieaktualne();
    };
    for (TPBNumEdit* edit : {EPlaca_Zasadnicza, EPremia_Miesieczna, EPremia_Inna_Kwota, EPraca_Godzinowa_Ilosc,
                             EPraca_Godzinowa_Stawka, EUrlop_Wypoczynkowy_Kwota, ESkladnik_Nie_Objety_ZUS,
                             EDieta_Mobilna, EEkwiwalent, EPotracenia, EZasilki_Rodzinne, EZasilki_Pielegnacyjne,
                             EZasilek_Wychowawczy})
        connect(edit, &TPBNumEdit::ValueChanged, this, zmiana);
    for (QCheckBox* check : {CEmerytalne, CRentowe, CChorobowe, CWypadkowe, CZdrowotne, CBrakFP, CBrakFGSP,
                             CNa_Konto_Wszystko})
        connect(check, &QCheckBox::toggled, this, zmiana);
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        connect(FWyborPracownikZwolnienie->Box(kind), &QCheckBox::toggled, this, zmiana);
    connect(EDataPPK->cbOkreslony, &QCheckBox::clicked, this, [this] {
        if (m_wczytywanie)
            return;
        if (EDataPPK->cbOkreslony->isChecked())
            EDataPPK->SetDate(MiesiacSkladkiPracodawcyPPK(m_pozycja.Pracownik, TDateTime(BiezacaListaPlac().DataListy)));
        EDataPPK->cbOkreslonyClick();
        zaznaczNieaktualne();
    });
    connect(EDataPPK->cbMiesiace, &QComboBox::currentIndexChanged, this, zmiana);
    connect(EDataPPK->csRok, &TPBNumEdit::ValueChanged, this, zmiana);
    connect(CNa_Konto_Wszystko, &QCheckBox::toggled, this, [this](bool all) { ENa_Konto_Osobiste->setEnabled(!all); });
    connect(BOblicz, &QPushButton::clicked, this, [this] { RunHandler([this] { ObliczWierszLP22_00(true); }); });
    auto* pokazObliczenia = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this);
    connect(pokazObliczenia, &QShortcut::activated, BOblicz, &QPushButton::click);
    connect(BSwiadczenieDodaj, &QPushButton::clicked, this, [this] { RunHandler([this] { BSwiadczenieDodajClick(); }); });
    connect(BSwiadczeniePopraw, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BSwiadczeniePoprawClick(); }); });
    connect(BSwiadczenieUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { BSwiadczenieUsunClick(); }); });
    connect(Swiadczenia, &QTableWidget::cellDoubleClicked, this,
            [this](int wiersz, int) { RunHandler([this, wiersz] { edytujSwiadczenie(wiersz); }); });

    frSDPanelGlowny->OnChange = [this](QObject*) { RunHandler([this] { skladnikZmieniony(); }); };
    frSDPanelGlowny->ZapiszPozycje = [this] { return zapiszNowaPozycje(); };
    disconnect(frSDPanelGlowny->btDodajPozycje, nullptr, frSDPanelGlowny, nullptr);
    connect(frSDPanelGlowny->btDodajPozycje, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            frSDPanelGlowny->AddComponent();
            podpisSkladnikow();
            frSDPanelGlowny->UpdateUsageLabel(TAktualnaFirma::ID, BiezacaListaPlac().DataListy);
        });
    });
    connect(frSDPanelGlowny->sbInfo, &QToolButton::clicked, this, [this] {
        RunHandler([this] {
            TFSDDrzewoUzycia okno(this);
            okno.Miesiac = BiezacaListaPlac().DataListy;
            okno.IdPracownika = m_pozycja.Pracownik;
            okno.IdPozycji = frSDPanelGlowny->IdPozycji;
            okno.IdListy = BiezacaListaPlac().Id;
            okno.FormShow();
            okno.ShowModal();
        });
    });
}

void TFPozycjaListy::podpisSkladnikow()
{
    PageControl->setTabText(PageControl->indexOf(tsSkladnikiDodatkowe),
                            QStringLiteral("Składniki dodatkowe [") +
                                QString::number(frSDPanelGlowny->CountVisibleItems()) + u']');
}

void TFPozycjaListy::skladnikZmieniony()
{
    if (m_wczytywanie || m_tylkoOdczyt)
        return;
    frSDPanelGlowny->SaveItems();
    frSDPanelGlowny->UpdateUsageLabel(TAktualnaFirma::ID, BiezacaListaPlac().DataListy);
    podpisSkladnikow();
    zaznaczNieaktualne();
}

int TFPozycjaListy::zapiszNowaPozycje()
{
    if (m_pozycja.Id > 0)
        return m_pozycja.Id;
    // A component names its position: a position not yet stored is stored now, in the
    // transaction of the list, and taken out again when this form is cancelled.
    zbierz();
    m_polaczenie->RunInTransaction([this](TADOConnection& c) {
        ZapiszPozycjeListy(c, BiezacaListaPlac().Id, m_pozycja);
        return true;
    });
    m_zapisanaTutaj = true;
    return m_pozycja.Id;
}

void TFPozycjaListy::wycofajSkladniki()
{
    frSDPanelGlowny->RestoreSnapshot();
    frSDPanelGlowny->BeforeClose();
    if (m_zapisanaTutaj) {
        m_polaczenie->RunInTransaction([this](TADOConnection& c) {
            const QVariantMap id{{QStringLiteral("id"), m_pozycja.Id}};
            c.Exec(QStringLiteral("delete from KP_SD_PLP where ID_PLP = :id"), id);
            c.Exec(QStringLiteral("delete from kp_swiadczenie where ID_POZYCJI_LISTY_PLAC = :id"), id);
            c.Exec(QStringLiteral("delete from KP_POZYCJA_LISTY_PLAC where ID = :id"), id);
            return true;
        });
        m_zapisanaTutaj = false;
    }
}

void TFPozycjaListy::FormClose(TCloseAction& action)
{
    TFFormatka::FormClose(action);
    if (action == caNone || m_tylkoOdczyt)
        return;
    if (ModalResult() == mrOk) {
        frSDPanelGlowny->SaveItems();
        frSDPanelGlowny->DropSnapshot();
        return;
    }
    // Whatever the components looked like when the form opened, they look so again.
    RunHandler([this] { wycofajSkladniki(); });
}

TFPozycjaListy::~TFPozycjaListy() = default;

void TFPozycjaListy::Wczytaj(const TPozycjaListy& pozycja, bool readOnly, TADOConnection* polaczenie)
{
    m_wczytywanie = true;
    m_polaczenie = polaczenie ? polaczenie : DataM->EditConnection;
    const auto done = qScopeGuard([this] { m_wczytywanie = false; });
    m_pozycja = pozycja;
    m_tylkoOdczyt = readOnly;
    const TBiezacaListaPlac& lista = BiezacaListaPlac();
    const TDateTime data(lista.DataListy);
    const TParametryRozliczenia& p = pozycja.p;
    setWindowTitle(readOnly ? QStringLiteral("Podgląd pozycji listy płac") : QStringLiteral("Pozycja listy płac"));
    LName->setText(pozycja.Nazwisko + QStringLiteral(" - lista ") + lista.Numer + QStringLiteral(", ") +
                   lista.OkresOd.toString(QStringLiteral("dd.MM")) + QStringLiteral("-") +
                   lista.OkresDo.toString(QStringLiteral("dd.MM.yyyy")));
    const std::pair<TPBNumEdit*, double> values[] = {
        {EPlaca_Zasadnicza, p.PlacaZasadnicza},
        {EPremia_Miesieczna, p.PremiaMiesieczna},
        {EPremia_Inna_Kwota, p.PremiaInnaKwota},
        {EPraca_Godzinowa_Ilosc, p.PracaGodzinowaIlosc},
        {EPraca_Godzinowa_Stawka, p.PracaGodzinowaStawka},
        {EPraca_Godzinowa_Kwota, p.PracaGodzinowaKwota},
        {EUrlop_Wypoczynkowy_Kwota, p.UrlopWypoczynkowyKwota},
        {EUrlop_Wypoczynkowy_Ilosc, pozycja.UrlopIloscDni},
        {ESkladnik_Nie_Objety_ZUS, p.SkladnikNieObjetyZUS},
        {EDieta_Mobilna, p.DietaMobilna},
        {EEkwiwalent, p.Ekwiwalent},
        {EPotracenia, p.Potracenia},
        {EZasilki_Rodzinne, pozycja.ZasilkiRodzinne},
        {EZasilki_Pielegnacyjne, pozycja.ZasilkiPielegnacyjne},
        {EZasilek_Wychowawczy, pozycja.ZasilekWychowawczy},
        {ENa_Konto_Osobiste, p.NaKontoOsobiste}};
    for (const auto& [edit, value] : values)
        edit->SetValue(value);
    const std::pair<QCheckBox*, bool> flags[] = {
        {CEmerytalne, p.Emerytalne}, {CRentowe, p.Rentowe},   {CChorobowe, p.Chorobowe},
        {CWypadkowe, p.Wypadkowe},   {CZdrowotne, p.Zdrowotne}, {CBrakFP, pozycja.BrakFP},
        {CBrakFGSP, pozycja.BrakFGSP}, {CNa_Konto_Wszystko, p.NaKontoWszystko}};
    for (const auto& [check, value] : flags)
        check->setChecked(value);
    ENa_Konto_Osobiste->setEnabled(!p.NaKontoWszystko);

    FWyborPracownikZwolnienie->SetDate(data);
    FWyborPracownikZwolnienie->SetPersonId(pozycja.Pracownik);
    FWyborPracownikZwolnienie->UpdateAvailability();
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        FWyborPracownikZwolnienie->Box(kind)->setChecked(pozycja.Zwolnienia[size_t(kind)]);
    if (lista.DataListy >= TLumira::DataPL20().Date()) {
        FWyborPracownikZwolnienie->cbStosujWNNUKS->setChecked(false);
        FWyborPracownikZwolnienie->cbStosujWNNUKS->hide();
    }

    const bool uczestnik = CzyUczestnikPodlegaPPK(pozycja.Pracownik, data);
    EDataPPK->cbOkreslony->setChecked(pozycja.DataPPK.isValid());
    if (pozycja.DataPPK.isValid())
        EDataPPK->SetDate(TDateTime(pozycja.DataPPK));
    EDataPPK->cbOkreslonyClick();
    EDataPPK->setVisible(uczestnik || pozycja.DataPPK.isValid());
    LDataPPK->setVisible(EDataPPK->isVisibleTo(this));

    pokazSwiadczenia();
    pokazWyniki();
    frSDPanelGlowny->Connection = m_polaczenie;
    frSDPanelGlowny->IdListy = lista.Id;
    frSDPanelGlowny->Miesiac = lista.DataListy;
    frSDPanelGlowny->SetReadOnly(readOnly);
    frSDPanelGlowny->LoadForPosition(pozycja.Id);
    frSDPanelGlowny->SetReadOnly(readOnly);
    frSDPanelGlowny->UpdateUsageLabel(TAktualnaFirma::ID, lista.DataListy);
    podpisSkladnikow();
    for (QWidget* widget : Client->findChildren<QWidget*>())
        if (qobject_cast<TPBNumEdit*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QPushButton*>(widget))
            if (readOnly)
                widget->setEnabled(false);
    // A preview explains its figures too.
    BOblicz->setEnabled(true);
    BOK->setVisible(!readOnly);
    WFLZapisz->setVisible(!readOnly);
    imBuforowana->hide();
}

bool TFPozycjaListy::Nieaktualne() const
{
    return !imBuforowana->isHidden();
}

void TFPozycjaListy::zaznaczNieaktualne()
{
    if (m_tylkoOdczyt)
        return;
    imBuforowana->show();
    tmInfo->start();
}

void TFPozycjaListy::zbierz()
{
    TPozycjaListy& z = m_pozycja;
    TParametryRozliczenia& p = z.p;
    p.PlacaZasadnicza = EPlaca_Zasadnicza->Value();
    p.PremiaMiesieczna = EPremia_Miesieczna->Value();
    p.PremiaInnaKwota = EPremia_Inna_Kwota->Value();
    p.PracaGodzinowaIlosc = EPraca_Godzinowa_Ilosc->Value();
    p.PracaGodzinowaStawka = EPraca_Godzinowa_Stawka->Value();
    p.PracaGodzinowaKwota = Grosz(p.PracaGodzinowaIlosc * p.PracaGodzinowaStawka);
    p.UrlopWypoczynkowyKwota = EUrlop_Wypoczynkowy_Kwota->Value();
    z.UrlopIloscDni = EUrlop_Wypoczynkowy_Ilosc->Value();
    p.SkladnikNieObjetyZUS = ESkladnik_Nie_Objety_ZUS->Value();
    p.DietaMobilna = EDieta_Mobilna->Value();
    p.Ekwiwalent = EEkwiwalent->Value();
    p.Potracenia = EPotracenia->Value();
    z.ZasilkiRodzinne = EZasilki_Rodzinne->Value();
    z.ZasilkiPielegnacyjne = EZasilki_Pielegnacyjne->Value();
    z.ZasilekWychowawczy = EZasilek_Wychowawczy->Value();
    p.Emerytalne = CEmerytalne->isChecked();
    p.Rentowe = CRentowe->isChecked();
    p.Chorobowe = CChorobowe->isChecked();
    p.Wypadkowe = CWypadkowe->isChecked();
    p.Zdrowotne = CZdrowotne->isChecked();
    z.BrakFP = CBrakFP->isChecked();
    z.BrakFGSP = CBrakFGSP->isChecked();
    p.NaKontoWszystko = CNa_Konto_Wszystko->isChecked();
    p.NaKontoOsobiste = ENa_Konto_Osobiste->Value();
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        z.Zwolnienia[size_t(kind)] = FWyborPracownikZwolnienie->Box(kind)->isChecked();
    z.DataPPK = EDataPPK->cbOkreslony->isChecked() ? EDataPPK->GetDate().Date() : QDate();
}

void TFPozycjaListy::oblicz()
{
    ObliczWierszLP22_00(false);
}

void TFPozycjaListy::ObliczWierszLP22_00(bool wyjasnij)
{
    if (!wyjasnij)
        tmInfo->stop();
    TPozycjaListy z;
    TKontekstListy kontekst;
    {
        TWaitCursor wait;
        // A preview explains the figures as they were read.
        if (!m_tylkoOdczyt)
            zbierz();
        z = m_pozycja;
        ObliczPozycjeListy(z, BiezacaListaPlac(), &kontekst);
    }
    if (wyjasnij) {
        // The tree of this very calculation; "Wstaw" takes its figures, anything else none.
        const TBiezacaListaPlac& lista = BiezacaListaPlac();
        TFHelpResultForm okno(this);
        okno.PersonName = m_pozycja.Nazwisko;
        okno.PeriodFrom = lista.OkresOd;
        okno.PeriodTo = lista.OkresDo;
        okno.ListNumber = lista.Numer;
        WczytajDrzewoWynikow(okno.FTV, BudujDrzewoRozliczenia(z.p, kontekst.Obliczenie));
        okno.BOK->setVisible(!m_tylkoOdczyt);
        okno.WFLZapisz->setVisible(!m_tylkoOdczyt);
        if (okno.ShowModal() != mrOk || !okno.Wstawiono() || m_tylkoOdczyt)
            return;
        tmInfo->stop();
    }
    m_pozycja = std::move(z);
    TParametryRozliczenia& p = m_pozycja.p;
    // "Na konto" takes no more than the amount due.
    if (p.NaKontoWszystko || p.NaKontoOsobiste > p.Naleznosc)
        p.NaKontoOsobiste = p.Naleznosc;
    pokazWyniki();
    imBuforowana->hide();
}

void TFPozycjaListy::pokazWyniki()
{
    const bool wczytywanie = m_wczytywanie;
    m_wczytywanie = true;
    const TPozycjaListy& z = m_pozycja;
    const TParametryRozliczenia& p = z.p;
    const std::pair<TPBNumEdit*, double> values[] = {
        {EPraca_Godzinowa_Kwota, p.PracaGodzinowaKwota},
        {EBrutto, p.WynagrodzenieBrutto()},
        {EKoszt_Uzyskania, p.KosztUzyskania},
        {EOdliczenie_Od_Podatku, p.OdliczenieOdPodatku},
        {EObnizeniePodstawy, p.ObnizeniePodstawy > -1 ? p.PUER : 0.0},
        {ESkladkiPracownika, p.SEU + p.SRU + p.SCU},
        {EZdrowotna, p.ZdrowotnaPobrana},
        {EZaliczka, p.ZaliczkaNaPodatek},
        {ENaleznosc, p.Naleznosc},
        {ESEP, p.SEP},
        {ESRP, p.SRP},
        {ESWP, p.SWP},
        {EFP, z.FP},
        {EFGSP, z.FGSP},
        {ENa_Konto_Osobiste, p.NaKontoOsobiste}};
    for (const auto& [edit, value] : values)
        edit->SetValue(Grosz(value));
    FWyborPracownikZwolnienie->EWartoscPIT0->SetValue(p.KwotaZwolnienia);
    FPPKKwoty->SetData(p.DanePPK);
    m_wczytywanie = wczytywanie;
}

void TFPozycjaListy::pokazSwiadczenia()
{
    Swiadczenia->setRowCount(int(m_pozycja.Swiadczenia.size()));
    for (int row = 0; row < int(m_pozycja.Swiadczenia.size()); ++row) {
        const TSwiadczeniePozycji& s = m_pozycja.Swiadczenia[size_t(row)];
        const QStringList texts = {s.Kod, s.OkresOd.toString(QStringLiteral("dd.MM.yyyy")),
                                   s.OkresDo.toString(QStringLiteral("dd.MM.yyyy")), QString::number(s.IloscDni),
                                   dormo::payroll::KwotaTekst(s.Kwota)};
        for (int column = 0; column < texts.size(); ++column)
            Swiadczenia->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

void TFPozycjaListy::edytujSwiadczenie(int row)
{
    if (m_tylkoOdczyt)
        return;
    const bool nowe = row < 0;
    TSwiadczeniePozycji s;
    if (nowe) {
        const TBiezacaListaPlac& lista = BiezacaListaPlac();
        s.OkresOd = lista.OkresOd;
        s.OkresDo = lista.OkresOd;
    } else {
        s = m_pozycja.Swiadczenia[size_t(row)];
    }
    TFSwiadczenie form(this);
    form.Wczytaj(s, nowe);
    if (form.ShowModal() != mrOk)
        return;
    if (nowe)
        m_pozycja.Swiadczenia.push_back(form.Swiadczenie());
    else
        m_pozycja.Swiadczenia[size_t(row)] = form.Swiadczenie();
    pokazSwiadczenia();
    zaznaczNieaktualne();
}

void TFPozycjaListy::BSwiadczenieDodajClick()
{
    edytujSwiadczenie(-1);
}

void TFPozycjaListy::BSwiadczeniePoprawClick()
{
    const int row = Swiadczenia->currentRow();
    if (row < 0 || row >= int(m_pozycja.Swiadczenia.size())) {
        MsgBox(QStringLiteral("Wybierz świadczenie do poprawienia"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    edytujSwiadczenie(row);
}

void TFPozycjaListy::BSwiadczenieUsunClick()
{
    const int row = Swiadczenia->currentRow();
    if (row < 0 || row >= int(m_pozycja.Swiadczenia.size())) {
        MsgBox(QStringLiteral("Wybierz świadczenie do usunięcia"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (!MsgBoxYesNo(QStringLiteral("Czy potwierdzasz usunięcie świadczenia ") + m_pozycja.Swiadczenia[size_t(row)].Kod +
                     QStringLiteral("?")))
        return;
    m_pozycja.Swiadczenia.erase(m_pozycja.Swiadczenia.begin() + row);
    pokazSwiadczenia();
    zaznaczNieaktualne();
}

void TFPozycjaListy::BOKClick()
{
    // The company may use no more types of additional components in a month than the limit.
    frSDPanelGlowny->SaveItems();
    const int uzyte = frSDPanelGlowny->UsedTypes(TAktualnaFirma::ID);
    const int limit = TLumira::MaxIloscSkladnikowDodatkowychLP();
    if (uzyte > limit) {
        PageControl->setCurrentWidget(tsSkladnikiDodatkowe);
        throw EQuenta(frSDPanelGlowny->btDodajPozycje, nullptr,
                      QStringLiteral("W firmie w tym miesiącu użyto %1 typów składników dodatkowych list płac, a "
                                     "można użyć najwyżej %2. Usuń nadmiarowe składniki.")
                          .arg(uzyte)
                          .arg(limit));
    }
    // OK always takes the figures of what the form shows: a calculation still pending runs now.
    oblicz();
}

bool TFPozycjaListy::Otworz(int idPozycji, bool edycja, QWidget* owner)
{
    TADOConnection& db = *DataM->EditConnection;
    const dormo::db::Recordset naglowek = db.Query(
        QStringLiteral("select L.ID, L.NUMER, L.DATA_LISTY, L.OKRES_OD, L.OKRES_DO from KP_POZYCJA_LISTY_PLAC PLP "
                       "join KP_LISTA_PLAC L on L.ID = PLP.ID_NAGLOWKA where PLP.ID = :id and PLP.TYP_NAGLOWKA = 1 "
                       "and L.ID_FIRMY = :firma"),
        {{QStringLiteral("id"), idPozycji}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
    if (!naglowek || naglowek->AtEnd()) {
        MsgBox(QStringLiteral("Ta pozycja listy płac została usunięta."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return false;
    }
    TBiezacaListaPlac lista;
    lista.Id = naglowek->Value(0).toInt();
    lista.Numer = naglowek->Value(1).toString();
    lista.DataListy = DzienZ(naglowek->Value(2));
    lista.OkresOd = DzienZ(naglowek->Value(3));
    lista.OkresDo = DzienZ(naglowek->Value(4));
    if (edycja) {
        try {
            CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Edy"), true, 0);
            CheckMonthsNotLocked(TAktualnaFirma::ID, 2, TDateTime(lista.DataListy), TDateTime(lista.DataListy));
        } catch (const EQuenta& refusal) {
            refusal.Show();
            return false;
        }
    }
    const TBiezacaListaPlac poprzednia = BiezacaListaPlac();
    BiezacaListaPlac() = lista;
    const auto restore = qScopeGuard([poprzednia] { BiezacaListaPlac() = poprzednia; });
    std::vector<TPozycjaListy> pozycje = WczytajPozycjeListy(db, lista.Id, idPozycji);
    if (pozycje.empty())
        return false;
    if (!edycja) {
        TFPozycjaListy form(owner);
        form.Wczytaj(pozycje.front(), true);
        form.ShowModal();
        return false;
    }
    // The components are written while the form is open: the form and its save share one
    // transaction, so a failure or a crash leaves the position as a cancel would.
    bool zapisana = false;
    db.RunInTransaction([&](TADOConnection& connection) {
        TFPozycjaListy form(owner);
        form.Wczytaj(pozycje.front(), false, &connection);
        if (form.ShowModal() != mrOk)
            return false;
        TPozycjaListy pozycja = form.Pozycja();
        ZapiszPozycjeListy(connection, lista.Id, pozycja);
        zapisana = true;
        return true;
    });
    return zapisana;
}

// ---- the benefit form --------------------------------------------------------------------------

TFSwiadczenie::TFSwiadczenie(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FSwiadczenie"));
    auto* form = new QFormLayout(Client);
    EKod_Swiadczenia = FormLineEdit(Client, "EKod_Swiadczenia", 3);
    BKod = new QToolButton(Client);
    BKod->setObjectName(QStringLiteral("BKod"));
    BKod->setText(QStringLiteral("..."));
    auto* code = new QHBoxLayout;
    code->addWidget(EKod_Swiadczenia);
    code->addWidget(BKod);
    code->addStretch();
    EOkres_Od = NewDateEdit(Client, "EOkres_Od");
    EOkres_Do = NewDateEdit(Client, "EOkres_Do");
    auto* period = new QHBoxLayout;
    period->addWidget(EOkres_Od);
    period->addWidget(new QLabel(QStringLiteral("Do"), Client));
    period->addWidget(EOkres_Do);
    period->addStretch();
    EIlosc_Dni = new TPBNumEdit(Client);
    EIlosc_Dni->setObjectName(QStringLiteral("EIlosc_Dni"));
    EIlosc_Dni->SetDecimals(0);
    EKwota = kwotaEdit(Client, "EKwota");
    form->addRow(QStringLiteral("Kod świadczenia"), code);
    form->addRow(QStringLiteral("Za okres od"), period);
    form->addRow(QStringLiteral("Ilość dni"), EIlosc_Dni);
    form->addRow(QStringLiteral("Kwota"), EKwota);

    connect(BKod, &QToolButton::clicked, this, [this] {
        RunHandler([this] { EKod_Swiadczenia->setText(Dormos::WybierzKodZUS(6, EKod_Swiadczenia->text())); });
    });
    // The days follow the period; typed days move its end.
    const auto dni = [this] {
        if (m_sprzezenie)
            return;
        m_sprzezenie = true;
        if (EOkres_Do->date() < EOkres_Od->date())
            EOkres_Do->setDate(EOkres_Od->date());
        EIlosc_Dni->SetValue(double(EOkres_Od->date().daysTo(EOkres_Do->date()) + 1));
        m_sprzezenie = false;
    };
    connect(EOkres_Od, &QDateEdit::dateChanged, this, dni);
    connect(EOkres_Do, &QDateEdit::dateChanged, this, dni);
    connect(EIlosc_Dni, &TPBNumEdit::ValueChanged, this, [this] {
        const int days = int(EIlosc_Dni->Value());
        if (m_sprzezenie || days <= 0)
            return;
        m_sprzezenie = true;
        EOkres_Do->setDate(EOkres_Od->date().addDays(days - 1));
        m_sprzezenie = false;
    });
}

void TFSwiadczenie::Wczytaj(const TSwiadczeniePozycji& swiadczenie, bool nowe)
{
    setWindowTitle(nowe ? QStringLiteral("Dodawanie świadczenia") : QStringLiteral("Edycja świadczenia"));
    m_id = swiadczenie.Id;
    m_sprzezenie = true;
    EKod_Swiadczenia->setText(swiadczenie.Kod);
    EOkres_Od->setDate(swiadczenie.OkresOd);
    EOkres_Do->setDate(swiadczenie.OkresDo);
    EIlosc_Dni->SetValue(swiadczenie.IloscDni > 0 ? swiadczenie.IloscDni
                                                  : swiadczenie.OkresOd.daysTo(swiadczenie.OkresDo) + 1);
    EKwota->SetValue(swiadczenie.Kwota);
    m_sprzezenie = false;
}

TSwiadczeniePozycji TFSwiadczenie::Swiadczenie() const
{
    return {m_id, EKod_Swiadczenia->text().trimmed(), EOkres_Od->date(), EOkres_Do->date(), int(EIlosc_Dni->Value()),
            EKwota->Value()};
}

void TFSwiadczenie::BOKClick()
{
    const QString kod = EKod_Swiadczenia->text().trimmed();
    if (kod.isEmpty())
        throw EQuenta(EKod_Swiadczenia, nullptr, QStringLiteral("Wpisz kod świadczenia"));
    const bool znany = dormo::payroll::PayrollConnection()
                           .Scalar(QStringLiteral("select count(*) from KP_ZUS_KODY_SWIADCZEN where KOD = :k"),
                                   {{QStringLiteral("k"), kod}})
                           .toInt() > 0;
    if (!znany)
        throw EQuenta(EKod_Swiadczenia, nullptr, QStringLiteral("Nieznany kod świadczenia: ") + kod);
    if (EOkres_Do->date() < EOkres_Od->date())
        throw EQuenta(EOkres_Do, nullptr, QStringLiteral("Data końca okresu jest wcześniejsza niż data jego początku"));
    if (EKwota->Value() <= 0)
        throw EQuenta(EKwota, nullptr, QStringLiteral("Podaj kwotę świadczenia"));
}

#include "moc_PozycjaListy.cpp"
