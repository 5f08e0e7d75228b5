#include "dormo/flattax/ObliczenieRyczaltu.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "database/procedures/IncomeTax.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/partners/ZaliczkaRyczalt.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DisplayFormat.h"

namespace flattax {

namespace {

QString iso(const QDate& date) { return date.toString(Qt::ISODate); }

// Dates may be stored with a time: a day's end is "before the next day".
QVariantMap partnerDays(int partner, const QDate& od, const QDate& doDnia)
{
    return {{QStringLiteral("udzialowiec"), partner},
            {QStringLiteral("od"), iso(od)},
            {QStringLiteral("przed"), iso(doDnia.addDays(1))}};
}

double sumOf(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    return connection.Scalar(sql, params).toDouble();
}

// The register's amounts of the days grouped by the rate positions of an entry's nine slots
// (KOLUMNA, kolumna2 .. kolumna9 with wartosc_kolumny1 .. 9): one pass over the rows with nine
// sums each, which the caller spreads over the positions. The same amounts as the register
// view's st1 .. st09 (whose fifth rate stands in st5 up to 2020 and in st9 from 2021, and
// whose ninth in st09), without the view's 81 conditions a row.
QString revenueSelect()
{
    QStringList positions{QStringLiteral("KOLUMNA")};
    QStringList sums{QStringLiteral("sum(wartosc_kolumny1)")};
    for (int slot = 2; slot <= 9; ++slot) {
        positions << QStringLiteral("kolumna%1").arg(slot);
        sums << QStringLiteral("sum(wartosc_kolumny%1)").arg(slot);
    }
    return QStringLiteral("select ") + positions.join(u',') + u',' + sums.join(u',') +
           QStringLiteral(" from kp_zapis where ID_FIRMY = :firma and Data_Uzyskania_Przychodu >= :od and "
                          "Data_Uzyskania_Przychodu < :przed group by ") +
           positions.join(u',');
}

} // namespace

QChar LiteraOkresu(TRodzajOkresu rodzaj)
{
    switch (rodzaj) {
    case TRodzajOkresu::Miesiac: return u'M';
    case TRodzajOkresu::Kwartal: return u'K';
    case TRodzajOkresu::PolRoku: return u'P';
    case TRodzajOkresu::Rok: return u'R';
    }
    return u'M';
}

TOkres OkresObliczenia(TRodzajOkresu rodzaj, bool narastajaco, int rok, int miesiac)
{
    TDateTime first;
    TDateTime last;
    Dormos::ZakresDatOkresu(LiteraOkresu(rodzaj), rok, miesiac, first, last);
    TOkres okres{first.Date(), last.Date()};
    if (narastajaco)
        okres.Od = QDate(rok, 1, 1);
    return okres;
}

TKalkulacja Kalkuluj(const TKolumny& przychod, double odliczeniaOdPrzychodu, double odliczeniaOdPodatku,
                     const TStawki& stawki, int rok)
{
    TKalkulacja k;
    TTabela& t = k.Tabela;
    for (int c = 1; c < kKolumny; ++c) {
        t.Przychod[c] = przychod[c];
        t.Przychod[0] += przychod[c];
    }
    const double krokPodstawy = rok <= 2005 ? 0.01 : 1.0;
    const double krokPodatku = rok <= 2005 ? 0.10 : 1.0;
    const double razem = t.Przychod[0];
    if (razem <= 0)
        return k;
    for (int c = 1; c < kKolumny; ++c) {
        const double stawka = stawki[std::size_t(kStawkaKolumny[std::size_t(c - 1)] - 1)];
        t.PrzychodUzyty[c] = t.Przychod[c];
        t.Udzial[c] = t.Przychod[c] / razem * 100.0;
        t.Odliczenie[c] = TAlgoTools::Round(odliczeniaOdPrzychodu * t.Udzial[c] * 0.01, 0.01);
        t.Podstawa[c] = std::max(0.0, TAlgoTools::Round(t.Przychod[c] - t.Odliczenie[c], krokPodstawy));
        t.Podatek[c] = TAlgoTools::Round(t.Podstawa[c] * stawka * 0.01, 0.01);
        t.PrzychodUzyty[0] += t.PrzychodUzyty[c];
        t.Udzial[0] += t.Udzial[c];
        t.Odliczenie[0] += t.Odliczenie[c];
        t.Podstawa[0] += t.Podstawa[c];
        t.Podatek[0] += t.Podatek[c];
    }
    k.PodatekPoOdliczeniach = std::max(0.0, TAlgoTools::Round(t.Podatek[0] - odliczeniaOdPodatku, krokPodatku));
    return k;
}

TObliczenieRyczaltu::TObliczenieRyczaltu(TADOConnection& connection, int idUdzialowca, int decimals,
                                         const TStawki& stawki)
    : m_connection(connection), m_udzialowiec(idUdzialowca), m_decimals(decimals), m_stawki(stawki)
{
}

TKolumny TObliczenieRyczaltu::przychodFirmy(int idFirmy, const QDate& od, const QDate& doDnia, double udzial,
                                             int /*rok*/) const
{
    static const QString select = revenueSelect();
    std::array<double, 9> positions{};
    for (auto row = m_connection.Query(select, {{QStringLiteral("firma"), idFirmy},
                                                {QStringLiteral("od"), iso(od)},
                                                {QStringLiteral("przed"), iso(doDnia.addDays(1))}});
         !row->AtEnd(); row->Next())
        for (int slot = 0; slot < 9; ++slot) {
            const int position = row->Value(slot).toInt();
            if (position >= 1 && position <= 9)
                positions[std::size_t(position - 1)] += row->Value(9 + slot).toDouble();
        }
    TKolumny kwoty{};
    for (int c = 1; c < kKolumny; ++c) {
        const int position = kStawkaKolumny[std::size_t(c - 1)];
        kwoty[c] = TAlgoTools::Round(positions[std::size_t(position - 1)] * udzial * 0.01, 0.01);
        kwoty[0] += kwoty[c];
    }
    return kwoty;
}

double TObliczenieRyczaltu::odliczeniaOdPrzychodu(const TOkres& okres) const
{
    const double zRejestru =
        sumOf(m_connection,
              QStringLiteral("select coalesce(sum(KWOTA), 0) from KP_POZYCJA_EWIDENCJI where ID_EWIDENCJI = 2001011001 "
                             "and ID_UDZIALOWCA = :udzialowiec and DATA_ODLICZENIA >= :od and DATA_ODLICZENIA < :przed "
                             "and coalesce(POZYCJA_W_PITO, 0) = 0 and InneWyrozniki not in (4, 5, 6)"),
              partnerDays(m_udzialowiec, okres.Od, okres.Do));
    return zRejestru + dormo::database::KP_U_3UlgiZostalo(m_connection, m_udzialowiec, TDateTime(okres.Do)).UlgaDyspozycyjna();
}

double TObliczenieRyczaltu::odliczeniaOdPodatku(const TOkres& okres) const
{
    // The health contribution (register 2001011101) is deducted from the tax up to 2021 only.
    const QString registers = okres.Do.year() < 2022 ? QStringLiteral("2001011101, 2001011102") : QStringLiteral("2001011102");
    return sumOf(m_connection,
                 QStringLiteral("select coalesce(sum(KWOTA), 0) from KP_POZYCJA_EWIDENCJI where ID_EWIDENCJI in (%1) "
                                "and ID_UDZIALOWCA = :udzialowiec and DATA_ODLICZENIA >= :od and DATA_ODLICZENIA < :przed "
                                "and coalesce(POZYCJA_W_PITO, 0) = 0")
                     .arg(registers),
                 partnerDays(m_udzialowiec, okres.Od, okres.Do));
}

std::vector<TZaliczka> TObliczenieRyczaltu::zaliczki(int rok, const QDate& przed) const
{
    std::vector<TZaliczka> result;
    const auto rows = m_connection.Query(
        QStringLiteral("select ROK, NAZWA_OKRESU, coalesce(WPLATA, 0) from KP_ZALICZKA_RYCZALT where ID_UDZIALOWCA = "
                       ":udzialowiec and ROK = :rok and OKRES_OD < :przed order by OKRES_OD, ID"),
        {{QStringLiteral("udzialowiec"), m_udzialowiec}, {QStringLiteral("rok"), rok}, {QStringLiteral("przed"), iso(przed)}});
    for (; !rows->AtEnd(); rows->Next())
        result.push_back({rows->Value(0).toInt(), rows->Value(1).toString(), rows->Value(2).toDouble()});
    return result;
}

TObliczenie TObliczenieRyczaltu::Oblicz(TRodzajOkresu rodzaj, bool narastajaco, int rok, int miesiac) const
{
    TObliczenie o;
    o.Rodzaj = rodzaj;
    o.Narastajaco = narastajaco;
    o.Rok = rok;
    o.Miesiac = miesiac;
    o.Okres = OkresObliczenia(rodzaj, narastajaco, rok, miesiac);

    const double krokUdzialu = std::pow(10.0, -m_decimals);
    const std::vector<dormo::database::TOkresDzialalnosci> rows = dormo::database::KP_DzialalnosciZDatami(
        m_connection, m_udzialowiec, 3, TDateTime(QDate(o.Okres.Do.year(), o.Okres.Do.month(), 1)));
    TKolumny przychod{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.Do < o.Okres.Od || row.Od > o.Okres.Do)
            continue;
        TFirma f;
        f.Id = row.IdFirmy;
        f.Od = row.Od;
        f.Do = row.Do;
        f.Udzial = TAlgoTools::Round(row.Udzial, krokUdzialu);
        f.Pierwsza = i == 0;
        const auto firma = m_connection.Query(
            QStringLiteral("select NAZWA_PELNA, NIP, REGON from FIRMA where ID_FIRMY = :firma"),
            {{QStringLiteral("firma"), f.Id}});
        if (!firma->AtEnd()) {
            f.Nazwa = firma->Value(0).toString();
            f.Nip = firma->Value(1).toString();
            f.Regon = firma->Value(2).toString();
        }
        f.Przychod = przychodFirmy(f.Id, std::max(f.Od, o.Okres.Od), std::min(f.Do, o.Okres.Do), f.Udzial, rok);
        for (int c = 1; c < kKolumny; ++c)
            przychod[c] += f.Przychod[c];
        o.Firmy.push_back(std::move(f));
    }

    o.OdliczeniaOdPrzychodu = odliczeniaOdPrzychodu(o.Okres);
    o.OdliczeniaOdPodatku = odliczeniaOdPodatku(o.Okres);
    const TKalkulacja k = Kalkuluj(przychod, o.OdliczeniaOdPrzychodu, o.OdliczeniaOdPodatku, m_stawki, rok);
    o.Tabela = k.Tabela;
    o.PodatekPoOdliczeniach = k.PodatekPoOdliczeniach;
    o.KwotaDoZaplaty = o.PodatekPoOdliczeniach;

    if (narastajaco) {
        // Advances of the periods that begin before this period: the period's own advance, once
        // saved, is not paid towards itself (a second calculation would otherwise come to 0).
        const TOkres own = OkresObliczenia(rodzaj, false, rok, miesiac);
        o.Zaliczki = zaliczki(rok, own.Od);
        for (const TZaliczka& z : o.Zaliczki)
            o.Wplacone += z.Wplata;
        o.Wplacone = TAlgoTools::Round(o.Wplacone, 0.01);
        o.KwotaDoZaplaty = std::max(0.0, TAlgoTools::Round(o.PodatekPoOdliczeniach - o.Wplacone, 0.01));
    }
    return o;
}

TStawki StawkiRoku()
{
    TStawki stawki{};
    for (std::size_t i = 0; i < stawki.size(); ++i)
        stawki[i] = TStawkiRyczaltu::Stawki[i].Zdefiniowana ? TStawkiRyczaltu::Stawki[i].Wartosc : 0.0;
    return stawki;
}

namespace {

const QString kPodwojnaLinia = QStringLiteral(" ") + QString(51, u'=');
const QString kPojedynczaLinia = QStringLiteral(" ") + QString(51, u'-');
const QString kKreskiTabeli = QStringLiteral(" ------     ---------    -------     ----------");

QString kwota(const char* pattern, double value) { return Format(QString::fromLatin1(pattern), {value}); }

QString liniaOkresu(const TObliczenie& o)
{
    switch (o.Rodzaj) {
    case TRodzajOkresu::Miesiac: return QStringLiteral(" Za miesiąc ") + DisplayMonthYear(QDate(o.Rok, o.Miesiac, 1));
    case TRodzajOkresu::Kwartal: {
        static const char* const kwartaly[] = {"pierwszy", "drugi", "trzeci", "czwarty"};
        return QStringLiteral(" Za %1 kwartał roku %2")
            .arg(QString::fromLatin1(kwartaly[(o.Miesiac - 1) / 3]))
            .arg(o.Rok);
    }
    case TRodzajOkresu::PolRoku:
        return (o.Miesiac > 6 ? QStringLiteral(" Za Drugie półrocze roku ") : QStringLiteral(" Za Pierwsze półrocze roku ")) +
               QString::number(o.Rok);
    case TRodzajOkresu::Rok: return QStringLiteral(" Za rok ") + QString::number(o.Rok);
    }
    return QString();
}

} // namespace

std::vector<TLinia> Raport(const TObliczenie& o, const TOsoba& osoba, const TStawki& stawki,
                           const std::array<QString, 9>& teksty, int decimals)
{
    std::vector<TLinia> lines;
    bool bold = true;
    const auto add = [&](const QString& text = QString()) { lines.push_back({text, bold}); };
    const auto tekst = [&](int c) { return teksty[std::size_t(kStawkaKolumny[std::size_t(c - 1)] - 1)]; };
    const auto zdefiniowana = [&](int c) { return stawki[std::size_t(kStawkaKolumny[std::size_t(c - 1)] - 1)] != 0; };
    const auto liniaStawki = [&](int c, double value) {
        add(QString(23, u' ') + tekst(c) + QString(5, u' ') + kwota("%13.2n", value));
    };
    const auto stawkiWiersza = [&](const TKolumny& row) {
        for (int c = 1; c < kKolumny; ++c)
            if (zdefiniowana(c))
                liniaStawki(c, row[c]);
    };

    add(o.Narastajaco ? QStringLiteral(" NARASTAJĄCE OBLICZENIE PODATKU ZRYCZAŁTOWANEGO")
                      : QStringLiteral(" ZALICZKOWE OBLICZENIE PODATKU ZRYCZAŁTOWANEGO"));
    add(liniaOkresu(o));
    add(QStringLiteral(" %1 %2 %3").arg(osoba.Nazwisko, osoba.Imie, osoba.DrugieImie));
    add(kPodwojnaLinia);
    add(QStringLiteral("            PRZYCHODY PODATNIKA OBJĘTE"));
    add(QStringLiteral("       ZRYCZAŁTOWANYM PODATKIEM DOCHODOWYM"));
    add();
    bold = false;

    const QString udzialy = QStringLiteral("%8.") + QString::number(decimals) + u'n';
    for (const TFirma& f : o.Firmy) {
        if (!f.Pierwsza)
            add(kPojedynczaLinia);
        QString firma = QStringLiteral("    FIRMA: ") + f.Nazwa.trimmed() + QStringLiteral(" (od ") +
                        f.Od.toString(Qt::ISODate);
        if (f.Do < QDate(2200, 1, 1))
            firma += QStringLiteral(" do ") + f.Do.toString(Qt::ISODate);
        add(firma + u')');
        add(QStringLiteral("      NIP: ") + f.Nip);
        add(QStringLiteral("    REGON: ") + f.Regon);
        add(QStringLiteral("  Udziały: ") + Format(udzialy, {f.Udzial}) + QStringLiteral(" %"));
        add();
        add(QStringLiteral("  Przychód w stawkach podatkowych ") + kwota("%16.2n", f.Przychod[0]));
        for (int c = 1; c < kKolumny; ++c)
            if (f.Przychod[c] != 0)
                liniaStawki(c, f.Przychod[c]);
        add();
    }
    const TTabela& t = o.Tabela;
    add(kPodwojnaLinia);
    add();
    add();
    bold = true;
    add(QStringLiteral("       SUMA PRZYCHODÓW PODATNIKA OBJĘTYCH"));
    add(QStringLiteral("       ZRYCZAŁTOWANYM PODATKIEM DOCHODOWYM"));
    bold = false;
    add();
    add(QStringLiteral("  Przychód w stawkach podatkowych ") + kwota("%16.2n", t.Przychod[0]));
    stawkiWiersza(t.Przychod);

    const auto naglowek = [&](const QString& text) {
        add();
        bold = true;
        add(text);
        bold = false;
        add();
    };
    naglowek(QStringLiteral("            ODLICZENIA OD PRZYCHODÓW"));
    add(QStringLiteral("    Kwota odliczenia") + kwota("%16.2n", o.OdliczeniaOdPrzychodu));
    naglowek(QStringLiteral(" KALKULACJA ODLICZEŃ (NIE ZAWARTA W DEKLARACJI) "));
    add(QStringLiteral(" STAWKI     PRZYCHODY    UDZIAŁY     ODLICZENIA"));
    add(kKreskiTabeli);
    for (int c = 1; c < kKolumny; ++c)
        if (zdefiniowana(c))
            add(QStringLiteral(" ") + tekst(c) + QStringLiteral("   ") + kwota("%13.2n", t.PrzychodUzyty[c]) +
                kwota("%8.2n", t.Udzial[c]) + QStringLiteral(" % ") + kwota("%13.2n", t.Odliczenie[c]));
    add(kKreskiTabeli);
    add(QStringLiteral("  Razem :    ") + kwota("%13.2n", t.PrzychodUzyty[0]) + kwota("%8.2n", t.Udzial[0]) +
        QStringLiteral("   ") + kwota("%13.2n", t.Odliczenie[0]));
    naglowek(QStringLiteral("     PRZYCHÓD PODLEGAJĄCY OPODATKOWANIU"));
    add(QStringLiteral("  Przychód po odliczeniach        ") + kwota("%16.2n", t.Podstawa[0]));
    stawkiWiersza(t.Podstawa);
    naglowek(QStringLiteral(" KALKULACJA PODATKU (NIE ZAWARTA W DEKLARACJI)"));
    add(QStringLiteral("  Obliczony podatek               ") + kwota("%16.2n", t.Podatek[0]));
    stawkiWiersza(t.Podatek);
    naglowek(QStringLiteral("               ODLICZENIA OD PODATKU"));
    add(QStringLiteral("    Kwota odliczenia              ") + kwota("%16.2n", o.OdliczeniaOdPodatku));
    naglowek(QStringLiteral("              PODATEK PO ODLICZENIACH"));
    add(QStringLiteral("    Podatek należny po odliczeniach") + kwota("%12.2n", o.PodatekPoOdliczeniach));
    if (o.Narastajaco) {
        add();
        add(QStringLiteral("           Kwota wpłaconego podatku") + kwota("%12.2n", o.Wplacone));
        if (o.Wplacone != 0) {
            add();
            for (const TZaliczka& z : o.Zaliczki)
                add(Format(QStringLiteral("%35s%12.2n"), {z.Nazwa, z.Wplata}));
        }
        add();
        add(QStringLiteral("                   Kwota do zapłaty") + kwota("%12.2n", o.KwotaDoZaplaty));
    }
    return lines;
}

} // namespace flattax
