#include "dormo/declarations/ZeznanieRoczne.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QDate>
#include <QJsonObject>
#include <QVariantMap>

#include "database/procedures/DeclarationCompute.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/core/Configuration.h"
#include "dormo/declarations/EDeklaracje2Skrypty.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "dormo/flattax/ObliczenieRyczaltu.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// The partner's registers the return reads.
constexpr int kRejestrSkladekSpolecznych = 2001010035;
constexpr int kRejestrStrat = 2004010032;
constexpr int kRejestrPITO = 2001010036;

// The declaration types of the advance forms whose amounts to pay are the advances of the year.
const QList<int> kZaliczkiOgolne{1, 9};
const QList<int> kZaliczkiRyczaltu{505, 508};

// The child relief by the month (art. 27f ust. 1 pkt 1-3 of the income-tax act as in force from
// 2022): one sixth of 556.02 zł for the first and second child, 166.67 zł for the third and 225
// zł for the fourth and each further one.
constexpr qint64 kUlgaMiesiac12 = 9267;
constexpr qint64 kUlgaMiesiac3 = 16667;
constexpr qint64 kUlgaMiesiac4 = 22500;
// The income limit for one child (art. 27f ust. 1 pkt 1): 112 000 zł for a married taxpayer the
// whole year, otherwise 56 000 zł.
constexpr qint64 kLimitJednoDzieckoMalzonek = 11200000;
constexpr qint64 kLimitJednoDziecko = 5600000;

QString isoDnia(const QDate& day) { return day.toString(Qt::ISODate); }
QDate dzienZ(const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); }

qint64 rejestrRoku(TADOConnection& connection, int idUdzialowca, int kod, int rok)
{
    return KP_D_SumaEwidencji(connection, idUdzialowca, QString::number(kod), QDate(rok, 1, 1), QDate(rok, 12, 31));
}

// What the proper advance forms of the year of the types left to pay, in whole złoty.
qint64 zaliczkiWplacone(TADOConnection& connection, int idUdzialowca, int rok, const QList<int>& typy)
{
    QStringList lista;
    for (const int typ : typy)
        lista << QString::number(typ);
    auto rows = connection.Query(
        QStringLiteral("select z.WARTOSC from KP_ZAPIS_DEKLARACJI z join KP_DEKLARACJA d on d.ID = z.ID_DEKLARACJI "
                       "join KP_WZORZEC_DEKLARACJI w on w.ID = d.ID_WZORCA where w.TYP in (%1) and d.ID_UDZIALOWCA = :p "
                       "and d.WLASCIWA = 1 and d.MIESIAC_ROK >= :od and d.MIESIAC_ROK < :przed and z.ID_POLA = "
                       "'P_DoZaplaty'")
            .arg(lista.join(u',')),
        {{QStringLiteral("p"), idUdzialowca},
         {QStringLiteral("od"), isoDnia(QDate(rok, 1, 1))},
         {QStringLiteral("przed"), isoDnia(QDate(rok + 1, 1, 1))}});
    qint64 suma = 0;
    for (; rows && !rows->AtEnd(); rows->Next())
        suma += GroszePola(rows->Value(0));
    return CaleZlote(suma);
}

void daneFirmy(TADOConnection& connection, int idFirmy, TFirmaZeznania& f)
{
    auto row = connection.Query(QStringLiteral("select NIP, NAZWA_PELNA, NAZWA from FIRMA where ID_FIRMY = :f"),
                                {{QStringLiteral("f"), idFirmy}});
    if (!row || row->AtEnd())
        return;
    f.Nip = row->Value(0).toString().trimmed();
    f.Nazwa = row->Value(1).toString().trimmed();
    if (f.Nazwa.isEmpty())
        f.Nazwa = row->Value(2).toString().trimmed();
}

bool okresObejmuje(const QDate& od, const QDate& doDnia, const QDate& pierwszy, const QDate& ostatni)
{
    return (!od.isValid() || od <= ostatni) && (!doDnia.isValid() || doDnia >= pierwszy);
}

using OkresyDziecka = std::vector<std::pair<QDate, QDate>>;

OkresyDziecka okresyDziecka(TADOConnection& connection, const QString& tabela, int idDziecka)
{
    OkresyDziecka okresy;
    auto rows = connection.Query(QStringLiteral("select DataOd, DataDo from %1 where IDDziecka = :d").arg(tabela),
                                 {{QStringLiteral("d"), idDziecka}});
    for (; rows && !rows->AtEnd(); rows->Next())
        okresy.emplace_back(dzienZ(rows->Value(0)), dzienZ(rows->Value(1)));
    return okresy;
}

bool ktorysObejmuje(const OkresyDziecka& okresy, const QDate& pierwszy, const QDate& ostatni)
{
    return std::any_of(okresy.begin(), okresy.end(),
                       [&](const auto& o) { return okresObejmuje(o.first, o.second, pierwszy, ostatni); });
}

void wierszeFirm(dormo::database::DeclarationFamilyCall& call, const QString& module, const QString& prefix,
             const std::vector<TFirmaZeznania>& firmy, bool koszty)
{
    int i = 0;
    for (const TFirmaZeznania& f : firmy) {
        const QString n = QStringLiteral("[%1]").arg(++i);
        call.SetValue(prefix + QStringLiteral("NIP") + n, f.Nip, module);
        call.SetValue(prefix + QStringLiteral("Nazwa") + n, f.Nazwa, module);
        call.SetValue(prefix + QStringLiteral("Udzial") + n, TekstKwoty(std::llround(f.Udzial * 100.0), false), module);
        call.SetValue(prefix + QStringLiteral("Przychod") + n, TekstKwoty(f.Przychod, false), module);
        if (koszty)
            call.SetValue(prefix + QStringLiteral("Koszty") + n, TekstKwoty(f.Koszty, false), module);
    }
    // Rows of companies the books no longer give are emptied.
    const QJsonObject values = call.values.value(module).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString name = it.key();
        const qsizetype open = name.indexOf(u'[');
        if (name.startsWith(prefix) && open > 0 && name.mid(open + 1).chopped(1).toInt() > i)
            call.SetValue(name, QString(), module);
    }
}

void rodzinaZeznania(dormo::database::DeclarationFamilyCall& call, TFormaOpodatkowania forma, const QString& glowny,
                  const QString& zalacznikB, const QString& zalacznikO)
{
    const QDate od = QDate::fromString(call.from.left(10), Qt::ISODate);
    if (!od.isValid())
        throw EADOError(QStringLiteral("Zeznanie roczne: brak roku zeznania"));
    const TZeznanieRoczne z = ObliczZeznanieRoczne(call.connection, call.ownerId, od.year(), forma);
    const auto amount = [&call](const char* name, qint64 value, bool zloty) {
        call.SetValue(QString::fromLatin1(name), TekstKwoty(value, zloty));
    };
    if (call.values.value(glowny).toObject().value(QStringLiteral("CelZlozenia")).toString().trimmed().isEmpty())
        call.SetValue(QStringLiteral("CelZlozenia"), QStringLiteral("1"));
    amount("P_Przychod", z.Przychod, false);
    amount("P_SkladkiSpoleczne", z.SkladkiSpoleczne, false);
    amount("P_Zaliczki", z.Zaliczki, true);
    if (forma == TFormaOpodatkowania::Ryczalt) {
        amount("P_SkladkiZdrowotne", z.SkladkiZdrowotne, false);
        amount("P_InneOdliczenia", z.OdliczeniaOdDochodu, false);
        amount("P_Podstawa", z.Podstawa, true);
        amount("P_Podatek", CaleZlote(z.Podatek), true);
        amount("P_OdliczeniaOdPodatku", z.OdliczeniaOdPodatku, false);
    } else {
        amount("P_Koszty", z.Koszty, false);
        amount("P_StratyLatUbieglych", z.StratyLatUbieglych, false);
        if (forma == TFormaOpodatkowania::Liniowy) {
            amount("P_SkladkiZdrowotne", z.SkladkiZdrowotne, false);
        } else {
            amount("P_OdliczeniaOdDochodu", z.OdliczeniaOdDochodu, false);
            amount("P_Podatek", z.Podatek, false);
            amount("P_OdliczeniaOdPodatku", z.OdliczeniaOdPodatku, false);
        }
    }
    wierszeFirm(call, zalacznikB, QStringLiteral("P_B_"), z.Firmy, forma != TFormaOpodatkowania::Ryczalt);
    if (!zalacznikO.isEmpty()) {
        call.SetValue(QStringLiteral("P_O_OdliczeniaOdDochodu"), TekstKwoty(z.OdliczeniaOdDochodu, false), zalacznikO);
        call.SetValue(QStringLiteral("P_O_LiczbaDzieci"), QString::number(z.LiczbaDzieci), zalacznikO);
        call.SetValue(QStringLiteral("P_O_UlgaNaDzieci"), TekstKwoty(z.UlgaNaDzieci, false), zalacznikO);
    }
}

} // namespace

qint64 UlgaNaDzieci(TADOConnection& connection, int idUdzialowca, int rok, qint64 dochodPoSkladkach, int& liczba)
{
    struct Dziecko
    {
        int id = 0;
        QDate urodzone;
        OkresyDziecka wychowanie; // with the partner's share of the relief
        std::vector<double> udzial;
        OkresyDziecka nieuczy;
        OkresyDziecka renta;
    };
    std::map<int, Dziecko> dzieci;
    std::vector<int> kolejnosc;
    const QDate poczatek(rok, 1, 1);
    const QDate koniec(rok, 12, 31);
    auto rows = connection.Query(
        QStringLiteral("select D.ID, D.DataUrodzenia, R.DataOd, R.DataDo, R.UdzialPodatnika from KP_DZIECI_RODZICE R "
                       "join KP_DZIECI D on D.ID = R.ID_DZIECKA where R.ID_RODZICA = :p and (R.DataOd is null or "
                       "R.DataOd <= :koniec) and (R.DataDo is null or R.DataDo >= :poczatek) order by D.DataUrodzenia, "
                       "D.ID"),
        {{QStringLiteral("p"), idUdzialowca}, {QStringLiteral("poczatek"), isoDnia(poczatek)}, {QStringLiteral("koniec"), isoDnia(koniec)}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int id = rows->Value(0).toInt();
        Dziecko& d = dzieci[id];
        if (d.id == 0) {
            d.id = id;
            d.urodzone = dzienZ(rows->Value(1));
            kolejnosc.push_back(id);
        }
        d.wychowanie.emplace_back(dzienZ(rows->Value(2)), dzienZ(rows->Value(3)));
        d.udzial.push_back(rows->Value(4).toDouble());
    }
    for (auto& [id, d] : dzieci) {
        d.nieuczy = okresyDziecka(connection, QStringLiteral("KP_DZIECKO_NIEUK"), id);
        d.renta = okresyDziecka(connection, QStringLiteral("KP_DZIECKO_RENTA"), id);
    }
    // Per month: the children brought up in it, in the order of their birth, give the month's
    // amount of their place, times the partner's share.
    double suma = 0;
    std::vector<int> uprawnione;
    for (int m = 1; m <= 12; ++m) {
        const QDate pierwszy(rok, m, 1);
        const QDate ostatni(rok, m, pierwszy.daysInMonth());
        int miejsce = 0;
        for (const int id : kolejnosc) {
            const Dziecko& d = dzieci[id];
            double udzial = -1;
            for (size_t i = 0; i < d.wychowanie.size(); ++i)
                if (okresObejmuje(d.wychowanie[i].first, d.wychowanie[i].second, pierwszy, ostatni))
                    udzial = d.udzial[i];
            if (udzial < 0 || !d.urodzone.isValid() || d.urodzone > ostatni)
                continue;
            const bool maloletnie = d.urodzone.addYears(18) > pierwszy;
            const bool uczace = d.urodzone.addYears(25) > pierwszy && !ktorysObejmuje(d.nieuczy, pierwszy, ostatni);
            if (!maloletnie && !uczace && !ktorysObejmuje(d.renta, pierwszy, ostatni))
                continue;
            ++miejsce;
            if (std::find(uprawnione.begin(), uprawnione.end(), id) == uprawnione.end())
                uprawnione.push_back(id);
            const qint64 kwota = miejsce <= 2 ? kUlgaMiesiac12 : miejsce == 3 ? kUlgaMiesiac3 : kUlgaMiesiac4;
            suma += double(kwota) * udzial / 100.0;
        }
    }
    liczba = int(uprawnione.size());
    if (liczba == 1) {
        const bool malzonek = !connection
                                   .Scalar(QStringLiteral("select 1 from KP_DZIECKO_MALZONEK where IDUdzialowca = :p and "
                                                          "(DataOd is null or DataOd <= :poczatek) and (DataDo is null or "
                                                          "DataDo >= :koniec) limit 1"),
                                           {{QStringLiteral("p"), idUdzialowca},
                                            {QStringLiteral("poczatek"), isoDnia(poczatek)},
                                            {QStringLiteral("koniec"), isoDnia(koniec)}})
                                   .isNull();
        if (dochodPoSkladkach > (malzonek ? kLimitJednoDzieckoMalzonek : kLimitJednoDziecko)) {
            liczba = 0;
            return 0;
        }
    }
    return std::llround(suma);
}

TZeznanieRoczne ObliczZeznanieRoczne(TADOConnection& connection, int idUdzialowca, int rok, TFormaOpodatkowania forma)
{
    TZeznanieRoczne z;
    const QDate koniec(rok, 12, 31);
    if (forma == TFormaOpodatkowania::Ryczalt) {
        if (!WczytajStawkiRyczaltu(connection, rok))
            throw EADOError(QStringLiteral("Brak stawek ryczałtu na rok %1").arg(rok));
        const flattax::TStawki stawki = flattax::StawkiRoku();
        const flattax::TObliczenieRyczaltu calculator(connection, idUdzialowca, ProgramOptions::DokladnoscUdzialow, stawki);
        const flattax::TObliczenie o = calculator.Oblicz(flattax::TRodzajOkresu::Rok, false, rok, 12);
        flattax::TKolumny przychod{};
        for (const flattax::TFirma& f : o.Firmy) {
            for (int c = 0; c < flattax::kKolumny; ++c)
                przychod[size_t(c)] += f.Przychod[size_t(c)];
            z.Firmy.push_back({f.Nip.trimmed(), f.Nazwa.trimmed(), f.Udzial, std::llround(f.Przychod[0] * 100.0), 0});
        }
        z.Przychod = std::llround(przychod[0] * 100.0);
        z.SkladkiSpoleczne = std::llround(o.OdliczeniaOdPrzychodu * 100.0);
        // Half of the health contributions paid in the year comes off the revenue (art. 11 ust.
        // 1a of the flat-rate act).
        z.SkladkiZdrowotne = std::llround(double(ZaplaconeSkladkiZdrowotne(connection, idUdzialowca, QDate(rok, 1, 1), koniec)) / 2.0);
        const flattax::TKalkulacja k =
            flattax::Kalkuluj(przychod, o.OdliczeniaOdPrzychodu + double(z.SkladkiZdrowotne) / 100.0,
                              o.OdliczeniaOdPodatku, stawki, rok);
        z.Podstawa = CaleZlote(std::llround(k.Tabela.Podstawa[0] * 100.0));
        z.Podatek = CaleZlote(std::llround(k.Tabela.Podatek[0] * 100.0)) * 100;
        z.OdliczeniaOdPodatku = std::llround(o.OdliczeniaOdPodatku * 100.0);
        z.Zaliczki = zaliczkiWplacone(connection, idUdzialowca, rok, kZaliczkiRyczaltu);
    } else {
        for (const TDzialalnoscUdzialowca& d : DzialalnosciUdzialowca(connection, idUdzialowca, koniec)) {
            TFirmaZeznania f;
            daneFirmy(connection, d.IdFirmy, f);
            f.Udzial = d.Udzial;
            f.Przychod = d.Przychod;
            f.Koszty = d.Koszty;
            z.Przychod += d.Przychod;
            z.Koszty += d.Koszty;
            z.Firmy.push_back(f);
        }
        z.SkladkiSpoleczne = rejestrRoku(connection, idUdzialowca, kRejestrSkladekSpolecznych, rok);
        z.StratyLatUbieglych = rejestrRoku(connection, idUdzialowca, kRejestrStrat, rok);
        const qint64 poSkladkach = qMax<qint64>(z.Dochod() - z.SkladkiSpoleczne, 0);
        if (forma == TFormaOpodatkowania::Liniowy) {
            // The health contributions paid, up to the year's limit (art. 30c ust. 2 pkt 2).
            z.SkladkiZdrowotne = qMin(ZaplaconeSkladkiZdrowotne(connection, idUdzialowca, QDate(rok, 1, 1), koniec), LimitOdliczeniaZdrowotnej(connection, rok));
            z.Podstawa = CaleZlote(qMax<qint64>(poSkladkach - z.SkladkiZdrowotne - z.StratyLatUbieglych, 0));
            z.Podatek = z.Podstawa * 19;
        } else {
            z.OdliczeniaOdDochodu = rejestrRoku(connection, idUdzialowca, kRejestrPITO, rok);
            z.Podstawa = CaleZlote(qMax<qint64>(poSkladkach - z.StratyLatUbieglych - z.OdliczeniaOdDochodu, 0));
            z.Podatek = PodatekWgSkaliWGroszach(connection, z.Podstawa, rok);
            z.UlgaNaDzieci = qMin(UlgaNaDzieci(connection, idUdzialowca, rok, poSkladkach, z.LiczbaDzieci), z.Podatek);
            z.OdliczeniaOdPodatku = z.UlgaNaDzieci;
        }
        z.Zaliczki = zaliczkiWplacone(connection, idUdzialowca, rok, kZaliczkiOgolne);
    }
    z.PodatekNalezny = CaleZlote(qMax<qint64>(z.Podatek - z.OdliczeniaOdPodatku, 0));
    z.DoZaplaty = qMax<qint64>(z.PodatekNalezny - z.Zaliczki, 0);
    z.Nadplata = qMax<qint64>(z.Zaliczki - z.PodatekNalezny, 0);
    return z;
}

void RegisterAnnualReturnFamilies()
{
    using dormo::database::DeclarationFamilyCall;
    using dormo::database::RegisterDeclarationFamily;
    RegisterDeclarationFamily(QStringLiteral("PIT36"), [](DeclarationFamilyCall& call) {
        rodzinaZeznania(call, TFormaOpodatkowania::Skala, QStringLiteral("PIT36_33"), QStringLiteral("PITB_25"),
                     QStringLiteral("PITO_25"));
    });
    RegisterDeclarationFamily(QStringLiteral("PIT36L"), [](DeclarationFamilyCall& call) {
        rodzinaZeznania(call, TFormaOpodatkowania::Liniowy, QStringLiteral("PIT36L_21"), QStringLiteral("PITB_25"), QString());
    });
    RegisterDeclarationFamily(QStringLiteral("PIT28"), [](DeclarationFamilyCall& call) {
        rodzinaZeznania(call, TFormaOpodatkowania::Ryczalt, QStringLiteral("PIT28_29"), QStringLiteral("PIT28B_25"), QString());
    });
}

} // namespace Dormos
