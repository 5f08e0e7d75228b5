#include "database/procedures/PayrollDeclarations.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include <QJsonObject>
#include <QRegularExpression>
#include <QVariantMap>

#include "database/procedures/DeclarationCompute.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

// Named rather than anonymous: the sources of this library are compiled together in batches.
namespace place {

// The kinds of rows the sums tell apart (their first column): 1 a list position, 2 a bill taxed by
// the scale, 3 a flat-rate bill, 4 a bill of a non-resident's contract.
constexpr int kPozycjaListy = 1;
constexpr int kRachunekSkali = 2;
constexpr int kRachunekZryczaltowany = 3;

// Amounts in grosze, each row rounded to the grosz before it is summed: exact on both engines.
QString grosze(const QString& wyrazenie) { return QStringLiteral("cast(round((") + wyrazenie + QStringLiteral(") * 100) as bigint)"); }

// The exempt revenue of the young in a position or bill: in one marked exempt (kZwolnienie), the
// amount stored with it (its gross without one), never more than its gross (kZwolnionaKwota); 0
// in any other. (A position without the mark, null, is one not exempt, as a false test is.)
const QString kZwolnienie = QStringLiteral("P.Oblicz_0PITDM = 1");
const QString kZwolnionaKwota = QStringLiteral(
    "(case when coalesce(P.Wartosc_0PITDM, P.BRUTTO) > P.BRUTTO then P.BRUTTO else coalesce(P.Wartosc_0PITDM, "
    "P.BRUTTO) end)");

// The kind of a bill (2, 3 or 4 above) by its contract: a non-resident's contract first, as such a
// contract is always flat-rate.
const QString kRodzajRachunku =
    QStringLiteral("case when U.KOD_IFT <> 0 then 4 when U.Podatek_Zryczaltowany <> 0 then 3 else 2 end");

// The list positions P of a company in a range of days, by their list's (LP) date, and its bills
// P by their own date, each with its contract U. Each is summed in its own half of a statement
// (like the sums of one table): the list's and the contract's company each reach their rows
// through an index.
const QString kPozycjeList = QStringLiteral(
    " from KP_LISTA_PLAC LP join KP_POZYCJA_LISTY_PLAC P on P.ID_NAGLOWKA = LP.ID and P.TYP_NAGLOWKA = 1 where "
    "LP.ID_FIRMY = :firma and LP.DATA_LISTY between :od and :do");
const QString kRachunki = QStringLiteral(
    " from KP_UMOWA U join KP_POZYCJA_LISTY_PLAC P on P.ID_NAGLOWKA = U.ID and P.TYP_NAGLOWKA = 2 where U.ID_FIRMY = "
    ":firma and P.RACHUNEK_DATA between :od and :do");

// A statement of the sums run for every declaration: its text read once, and where each of its
// parameters (":firma", ":od", ":do", ":pracownik") takes its value from, so a run binds them by
// position, the dates formatted once for all their places.
class Sumy
{
public:
    explicit Sumy(const QString& sql) : m_sql(db::ParseSql(sql))
    {
        static const QStringList nazwy{QStringLiteral("firma"), QStringLiteral("od"), QStringLiteral("do"),
                                       QStringLiteral("pracownik")};
        for (const QString& nazwa : m_sql.parameters) {
            const qsizetype i = nazwy.indexOf(nazwa);
            if (i < 0)
                throw EADOError(QStringLiteral("Parameter '%1' not found").arg(nazwa));
            m_zrodla.push_back(int(i));
        }
    }
    db::Recordset Run(TADOConnection& connection, int company, const QDate& from, const QDate& to,
                      int employee = 0) const
    {
        const QVariant wartosci[] = {company, TDateTime::IsoDateText(from), TDateTime::IsoDateText(to), employee};
        QVariantList values;
        values.reserve(qsizetype(m_zrodla.size()));
        for (const int i : m_zrodla)
            values.append(wartosci[i]);
        return connection.Run(m_sql, values);
    }

private:
    db::ParsedSql m_sql;
    std::vector<int> m_zrodla;
};

// art. 63 § 1 of the Tax Ordinance: whole złoty, below 50 grosze dropped, from 50 up.
qint64 zlote(qint64 g)
{
    const qint64 zl = (std::llabs(g) + 50) / 100;
    return g < 0 ? -zl : zl;
}

QString tekstZlotych(qint64 g) { return QString::number(zlote(g)); }
QString tekstGroszy(qint64 g)
{
    const qint64 a = std::llabs(g);
    return (g < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

QDate dzien(const QString& tekst) { return QDate::fromString(tekst.left(10), Qt::ISODate); }

// The month of a monthly declaration: its first day is the period's start.
std::pair<QDate, QDate> miesiac(const DeclarationFamilyCall& call)
{
    const QDate od = dzien(call.from);
    if (!od.isValid())
        throw EADOError(QStringLiteral("Deklaracja miesięczna: brak okresu"));
    const QDate pierwszy(od.year(), od.month(), 1);
    return {pierwszy, pierwszy.addMonths(1).addDays(-1)};
}

// The year of a yearly declaration.
std::pair<QDate, QDate> rok(const DeclarationFamilyCall& call)
{
    const QDate od = dzien(call.from);
    if (!od.isValid())
        throw EADOError(QStringLiteral("Deklaracja roczna: brak okresu"));
    return {QDate(od.year(), 1, 1), QDate(od.year(), 12, 31)};
}

// The range of a person's information: its two dates in either order (the range of an employee's
// information is handed end first); one date alone stands for its year.
std::pair<QDate, QDate> zakres(const DeclarationFamilyCall& call)
{
    const QDate a = dzien(call.from);
    const QDate b = dzien(call.to);
    if (a.isValid() && b.isValid() && a.year() > 1900 && b.year() > 1900)
        return a <= b ? std::pair{a, b} : std::pair{b, a};
    const QDate jedna = a.isValid() && a.year() > 1900 ? a : b;
    if (!jedna.isValid() || jedna.year() <= 1900)
        throw EADOError(QStringLiteral("Informacja o przychodach: brak okresu"));
    return {QDate(jedna.year(), 1, 1), QDate(jedna.year(), 12, 31)};
}

// The person of an employee's declaration, given by the form's context.
int pracownik(DeclarationFamilyCall& call)
{
    const int id = call.MainValues().value(QStringLiteral("IdPracownika")).toString().toInt();
    if (id <= 0)
        call.AddMessage(QStringLiteral("E"), QStringLiteral("BrakPracownika"),
                        QStringLiteral("Nie wskazano pracownika, którego dotyczy deklaracja."), QString());
    return id;
}

// The person's identity, and the code of the person's tax office when it should be the one the
// declaration goes to; answers the person's PESEL (empty when none is known).
QString danePracownika(DeclarationFamilyCall& call, int id, bool urzadPracownika)
{
    auto r = call.connection.Query(
        QStringLiteral("select P.NAZWISKO, P.IMIE_1, coalesce(P.PESEL, ''), coalesce(P.DATA_URODZENIA, ''), "
                       "coalesce(P.NIP, ''), coalesce(U.KOD_US, '') from PRACOWNIK P left join URZEDY U on U.ID_URZEDU "
                       "= P.ID_URZEDU where P.ID_PRACOWNIKA = :id"),
        {{QStringLiteral("id"), id}});
    if (!r || r->AtEnd()) {
        call.AddMessage(QStringLiteral("E"), QStringLiteral("BrakPracownika"),
                        QStringLiteral("Nie znaleziono pracownika (%1).").arg(id), QString());
        return QString();
    }
    call.SetValue(QStringLiteral("Nazwisko"), r->Value(0).toString().trimmed());
    call.SetValue(QStringLiteral("Imie"), r->Value(1).toString().trimmed());
    const QString pesel = r->Value(2).toString().trimmed();
    call.SetValue(QStringLiteral("PESEL"), pesel);
    call.SetValue(QStringLiteral("DataUrodzenia"), r->Value(3).toString().left(10));
    call.SetValue(QStringLiteral("NIPPracownika"),
                  r->Value(4).toString().remove(QRegularExpression(QStringLiteral("[^0-9]"))));
    if (!urzadPracownika)
        return pesel;
    const QString kod = r->Value(5).toString().trimmed();
    if (!kod.isEmpty())
        call.SetValue(QStringLiteral("KodUrzedu"), kod);
    else if (call.MainValues().value(QStringLiteral("KodUrzedu")).toString().trimmed().isEmpty())
        call.AddMessage(QStringLiteral("W"), QStringLiteral("BrakUrzedu"),
                        QStringLiteral("Pracownik nie ma wskazanego urzędu skarbowego."), QStringLiteral("KodUrzedu"),
                        QStringLiteral("Wskaż urząd w danych pracownika albo wpisz jego kod."));
    return pesel;
}

// The twelve rows of a yearly return, each month with its two amounts and their sum.
void miesiaceRoku(DeclarationFamilyCall& call, const QString& a, const QString& b,
                  const std::function<std::pair<qint64, qint64>(const PodatkiMiesiaca&)>& kwoty)
{
    const auto [od, doDnia] = rok(call);
    const QMap<int, PodatkiMiesiaca> m = PodatkiPlatnika(call.connection, call.ownerId, od, doDnia);
    for (int mc = 1; mc <= 12; ++mc) {
        const auto [x, y] = kwoty(m.value(mc));
        const QString wiersz = QStringLiteral("[%1]").arg(mc);
        call.SetValue(QStringLiteral("P_Mc") + wiersz, QString::number(mc));
        call.SetValue(a + wiersz, tekstZlotych(x));
        call.SetValue(b + wiersz, tekstZlotych(y));
        call.SetValue(QStringLiteral("P_Razem") + wiersz, QString::number(zlote(x) + zlote(y)));
    }
}

// A person's PIT-11 from the lists and the bills of its range: the program's own variant (the
// bills in one row), or the published one (`opublikowana`).
void informacjaPIT11(DeclarationFamilyCall& call, bool opublikowana)
{
    call.CompanyHeader(0);
    const int id = pracownik(call);
    if (id <= 0)
        return;
    const QString pesel = danePracownika(call, id, true);
    if (opublikowana && !pesel.isEmpty())
        call.SetValue(QStringLiteral("NIPPracownika"), QString());
    const auto [od, doDnia] = zakres(call);
    const PrzychodyPIT11 w = PrzychodyPracownika(call.connection, call.ownerId, id, od, doDnia);
    std::vector<std::pair<const char*, qint64>> kwotyGroszy = {
        {"P_PracaPrzychod", w.pracaPrzychod},     {"P_PracaKoszty", w.pracaKoszty},
        {"P_ZwolnionyPrzychod", w.zwolnionyPrzychod}, {"P_SpoleczneZwolnione", w.zwolnioneSpoleczne},
        {"P_Spoleczne", w.spoleczne},             {"P_Zdrowotne", w.zdrowotne}};
    std::vector<std::pair<const char*, qint64>> kwotyZlotych = {{"P_PracaZaliczka", w.pracaZaliczka}};
    if (opublikowana) {
        kwotyGroszy.insert(kwotyGroszy.end(), {{"P_UmowyPrzychod", w.zleceniaPrzychod},
                                               {"P_UmowyKoszty", w.zleceniaKoszty},
                                               {"P_DzieloPrzychod", w.umowyPrzychod - w.zleceniaPrzychod},
                                               {"P_DzieloKoszty", w.umowyKoszty - w.zleceniaKoszty},
                                               {"P_ZwolnionyPraca", w.zwolnionyPrzychod - w.zwolnionyUmowy},
                                               {"P_ZwolnionyUmowy", w.zwolnionyUmowy}});
        kwotyZlotych.insert(kwotyZlotych.end(), {{"P_UmowyZaliczka", w.zleceniaZaliczka},
                                                 {"P_DzieloZaliczka", w.umowyZaliczka - w.zleceniaZaliczka}});
    } else {
        kwotyGroszy.insert(kwotyGroszy.end(), {{"P_UmowyPrzychod", w.umowyPrzychod}, {"P_UmowyKoszty", w.umowyKoszty}});
        kwotyZlotych.push_back({"P_UmowyZaliczka", w.umowyZaliczka});
    }
    for (const auto& [pole, kwota] : kwotyGroszy)
        call.SetValue(QString::fromLatin1(pole), tekstGroszy(kwota));
    for (const auto& [pole, kwota] : kwotyZlotych)
        call.SetValue(QString::fromLatin1(pole), tekstZlotych(kwota));
    if (w.pracaPrzychod == 0 && w.umowyPrzychod == 0 && w.zwolnionyPrzychod == 0)
        call.AddMessage(QStringLiteral("I"), QStringLiteral("BrakPrzychodow"),
                        QStringLiteral("Pracownik nie ma w tym okresie przychodów, które wykazuje informacja "
                                       "PIT-11."),
                        QString());
}

} // namespace place

QMap<int, PodatkiMiesiaca> PodatkiPlatnika(TADOConnection& connection, int company, const QDate& from, const QDate& to)
{
    if (from.year() != to.year())
        throw EADOError(QStringLiteral("Podatki płatnika: okres obejmuje więcej niż jeden rok"));
    // Kind, month, advances; the bills by the kind of their contract. The lists are grouped by their
    // date, which their index yields in order (a month's lists are added up here), rather than by
    // its month, which would sort every position first.
    static const place::Sumy sql([] {
        const QString miesiacListy = QStringLiteral("substr(LP.DATA_LISTY, 6, 2)");
        const QString miesiacRachunku = QStringLiteral("substr(P.RACHUNEK_DATA, 6, 2)");
        const QString zaliczki = QStringLiteral("sum(") + place::grosze(QStringLiteral("P.ZALICZKA_NA_PODATEK")) +
                                 QStringLiteral(")");
        return QStringLiteral("select 1, ") + miesiacListy + QStringLiteral(", ") + zaliczki + place::kPozycjeList +
               QStringLiteral(" group by LP.DATA_LISTY union all select ") +
               place::kRodzajRachunku + QStringLiteral(", ") + miesiacRachunku + QStringLiteral(", ") + zaliczki +
               place::kRachunki + QStringLiteral(" group by ") + place::kRodzajRachunku + QStringLiteral(", ") +
               miesiacRachunku;
    }());
    QMap<int, PodatkiMiesiaca> wynik;
    for (auto r = sql.Run(connection, company, from, to); r && !r->AtEnd(); r->Next()) {
        PodatkiMiesiaca& m = wynik[r->Value(1).toString().toInt()];
        const qint64 kwota = r->Value(2).toLongLong();
        switch (r->Value(0).toInt()) {
        case place::kPozycjaListy:
            m.stosunekPracy += kwota;
            break;
        case place::kRachunekSkali:
            m.umowyZlecenia += kwota;
            break;
        case place::kRachunekZryczaltowany:
            m.zryczaltowanyArt30 += kwota;
            break;
        default:
            m.zryczaltowanyArt29 += kwota;
            break;
        }
    }
    return wynik;
}

PrzychodyPIT11 PrzychodyPracownika(TADOConnection& connection, int company, int employee, const QDate& from,
                                   const QDate& to)
{
    // Kind (1 the list positions, 2 the bills taxed by the scale) and the sums, the bills' with
    // those of contracts of mandate apart after them. Flat-rate bills and those of non-residents
    // have their own declarations: they stay out. The exempt share of the contributions is divided
    // as a fraction: SQLite keeps whole amounts of a numeric column as integers and would divide
    // them as integers (342 for 342.50).
    //
    // An amount that depends on the exempt revenue is worked out in two branches: with the exempt
    // amount for an exempt position, with 0 in its place for any other (nearly every row), so the
    // others skip its reckoning. Each branch is the amount's expression with the exempt revenue's
    // value in that branch written in, so each row's figure is the one expression's. The exempt
    // revenue itself and its share of the contributions, 0 for any other row, are summed over the
    // exempt rows alone; so are the contracts of mandate's amounts over their bills (a sum of no
    // rows is null and reads as 0).
    static const place::Sumy sql([] {
        const auto wgZwolnienia = [](const QString& zwolnionej, const QString& pozostalej) {
            return QStringLiteral("case when ") + place::kZwolnienie + QStringLiteral(" then ") + zwolnionej +
                   QStringLiteral(" else ") + pozostalej + QStringLiteral(" end");
        };
        const auto przychod = [](const QString& zwolniony) {
            return place::grosze(QStringLiteral("P.BRUTTO - ") + zwolniony);
        };
        const auto koszty = [](const QString& zwolniony) {
            return QStringLiteral("case when (P.BRUTTO - ") + zwolniony + QStringLiteral(") > 0 then ") +
                   place::grosze(QStringLiteral("P.KOSZT_UZYSKANIA")) + QStringLiteral(" else 0 end");
        };
        const auto suma = [](const QString& kwota, const QString& wiersze = QString()) {
            return QStringLiteral("sum(") + kwota + QStringLiteral(")") +
                   (wiersze.isEmpty() ? QString() : QStringLiteral(" filter (where ") + wiersze + QStringLiteral(")"));
        };
        const QString& zwolniony = place::kZwolnionaKwota;
        const QString przychody = wgZwolnienia(przychod(zwolniony), przychod(QStringLiteral("0")));
        const QString kosztyPrzychodow = wgZwolnienia(koszty(zwolniony), koszty(QStringLiteral("0")));
        const QString zaliczki = place::grosze(QStringLiteral("P.ZALICZKA_NA_PODATEK"));
        const QString sumy =
            QStringList{suma(przychody), suma(kosztyPrzychodow), suma(zaliczki),
                        suma(place::grosze(zwolniony), place::kZwolnienie),
                        suma(QStringLiteral("case when P.BRUTTO <> 0 then ") +
                                 place::grosze(QStringLiteral("P.ZUSU * 1.0 * ") + zwolniony + QStringLiteral(" / P.BRUTTO")) +
                                 QStringLiteral(" else 0 end"),
                             place::kZwolnienie),
                        suma(place::grosze(QStringLiteral("P.ZUSU"))),
                        suma(place::grosze(QStringLiteral("P.UBEZPIECZENIE_ZDROWOTNE_POBRANE")))}
                .join(QStringLiteral(", "));
        const QString zlecenia = QStringLiteral("U.RODZAJ_UMOWY = 1");
        const QString zlecen = QStringLiteral(", ") + QStringList{suma(przychody, zlecenia), suma(kosztyPrzychodow, zlecenia),
                                                                  suma(zaliczki, zlecenia)}
                                                          .join(QStringLiteral(", "));
        const QString osoby = QStringLiteral(" and P.ID_PRACOWNIKA = :pracownik");
        return QStringLiteral("select 1, ") + sumy + QStringLiteral(", 0, 0, 0") + place::kPozycjeList + osoby +
               QStringLiteral(" union all select 2, ") + sumy + zlecen + place::kRachunki + osoby +
               QStringLiteral(" and ") + place::kRodzajRachunku + QStringLiteral(" = ") +
               QString::number(place::kRachunekSkali);
    }());
    PrzychodyPIT11 w;
    for (auto r = sql.Run(connection, company, from, to, employee); r && !r->AtEnd(); r->Next()) {
        const bool praca = r->Value(0).toInt() == place::kPozycjaListy;
        const qint64 przychod = r->Value(1).toLongLong(), koszty = r->Value(2).toLongLong(),
                     zaliczka = r->Value(3).toLongLong(), zwolniony = r->Value(4).toLongLong(),
                     zwolnioneSpoleczne = r->Value(5).toLongLong();
        (praca ? w.pracaPrzychod : w.umowyPrzychod) += przychod;
        (praca ? w.pracaKoszty : w.umowyKoszty) += koszty;
        (praca ? w.pracaZaliczka : w.umowyZaliczka) += zaliczka;
        if (!praca) {
            w.zleceniaPrzychod += r->Value(8).toLongLong();
            w.zleceniaKoszty += r->Value(9).toLongLong();
            w.zleceniaZaliczka += r->Value(10).toLongLong();
            w.zwolnionyUmowy += zwolniony;
        }
        w.zwolnionyPrzychod += zwolniony;
        w.zwolnioneSpoleczne += zwolnioneSpoleczne;
        w.spoleczne += r->Value(6).toLongLong() - zwolnioneSpoleczne;
        w.zdrowotne += r->Value(7).toLongLong();
    }
    return w;
}

QList<WierszIFT> PrzychodyNierezydenta(TADOConnection& connection, int company, int employee, const QDate& from,
                                       const QDate& to)
{
    static const place::Sumy sql(
        QStringLiteral("select U.KOD_IFT, U.STAWKA_PODATKOWA, sum(") + place::grosze(QStringLiteral("P.BRUTTO")) +
        QStringLiteral("), sum(") + place::grosze(QStringLiteral("P.ZALICZKA_NA_PODATEK")) +
        QStringLiteral(") from KP_UMOWA U join KP_POZYCJA_LISTY_PLAC P on P.ID_NAGLOWKA = U.ID and "
                       "P.TYP_NAGLOWKA = 2 where U.ID_FIRMY = :firma and U.KOD_IFT <> 0 and P.ID_PRACOWNIKA = "
                       ":pracownik and P.RACHUNEK_DATA between :od and :do group by U.KOD_IFT, "
                       "U.STAWKA_PODATKOWA order by U.KOD_IFT, U.STAWKA_PODATKOWA"));
    QList<WierszIFT> wiersze;
    for (auto r = sql.Run(connection, company, from, to, employee); r && !r->AtEnd(); r->Next()) {
        WierszIFT w;
        w.kod = r->Value(0).toInt();
        w.stawka = QString::number(r->Value(1).toDouble(), 'g', 8);
        w.przychod = r->Value(2).toLongLong();
        w.podatek = r->Value(3).toLongLong();
        wiersze << w;
    }
    return wiersze;
}

void RegisterPayrollDeclarationFamilies()
{
    RegisterDeclarationFamily(QStringLiteral("ZPIT4"), [](DeclarationFamilyCall& call) {
        const auto [od, doDnia] = place::miesiac(call);
        const PodatkiMiesiaca m = PodatkiPlatnika(call.connection, call.ownerId, od, doDnia).value(od.month());
        call.CompanyHeader(4);
        call.SetValue(QStringLiteral("P_PodatekStosunekPracy"), place::tekstZlotych(m.stosunekPracy));
        call.SetValue(QStringLiteral("P_PodatekUmowyZlecenia"), place::tekstZlotych(m.umowyZlecenia));
    });
    RegisterDeclarationFamily(QStringLiteral("ZPIT8A"), [](DeclarationFamilyCall& call) {
        const auto [od, doDnia] = place::miesiac(call);
        const PodatkiMiesiaca m = PodatkiPlatnika(call.connection, call.ownerId, od, doDnia).value(od.month());
        call.CompanyHeader(37);
        call.SetValue(QStringLiteral("P_Art30"), place::tekstZlotych(m.zryczaltowanyArt30));
        call.SetValue(QStringLiteral("P_Art29"), place::tekstZlotych(m.zryczaltowanyArt29));
    });
    RegisterDeclarationFamily(QStringLiteral("PIT4R"), [](DeclarationFamilyCall& call) {
        call.CompanyHeader(21);
        place::miesiaceRoku(call, QStringLiteral("P_SP"), QStringLiteral("P_UZ"),
                     [](const PodatkiMiesiaca& m) { return std::pair{m.stosunekPracy, m.umowyZlecenia}; });
    });
    // The published PIT-4R (13): the advances of employment (art. 32) in row 1, P_16–P_21 for January
    // to June and P_28–P_33 for July to December, and those of the contracts (art. 41) in row 3,
    // P_46–P_57; the form sums them.
    RegisterDeclarationFamily(QStringLiteral("PIT4R13"), [](DeclarationFamilyCall& call) {
        call.CompanyHeader(21);
        const auto [od, doDnia] = place::rok(call);
        const QMap<int, PodatkiMiesiaca> miesiace = PodatkiPlatnika(call.connection, call.ownerId, od, doDnia);
        for (int mc = 1; mc <= 12; ++mc) {
            const PodatkiMiesiaca m = miesiace.value(mc);
            call.SetValue(QStringLiteral("P_%1").arg(mc <= 6 ? 15 + mc : 21 + mc), place::tekstZlotych(m.stosunekPracy));
            call.SetValue(QStringLiteral("P_%1").arg(45 + mc), place::tekstZlotych(m.umowyZlecenia));
        }
    });
    RegisterDeclarationFamily(QStringLiteral("PIT8AR"), [](DeclarationFamilyCall& call) {
        call.CompanyHeader(25);
        place::miesiaceRoku(call, QStringLiteral("P_A30"), QStringLiteral("P_A29"),
                     [](const PodatkiMiesiaca& m) { return std::pair{m.zryczaltowanyArt30, m.zryczaltowanyArt29}; });
    });
    RegisterDeclarationFamily(QStringLiteral("PIT11"), [](DeclarationFamilyCall& call) { place::informacjaPIT11(call, false); });
    // The published PIT-11 (29): the contracts of mandate in row 6, the other bills in row 5, the
    // exempt revenue of the young split by its source; a person is named by PESEL, by NIP only
    // without one (the schema takes one of the two).
    RegisterDeclarationFamily(QStringLiteral("PIT1129"), [](DeclarationFamilyCall& call) { place::informacjaPIT11(call, true); });
    RegisterDeclarationFamily(QStringLiteral("IFT1R"), [](DeclarationFamilyCall& call) {
        call.CompanyHeader(51);
        const int id = place::pracownik(call);
        if (id <= 0)
            return;
        place::danePracownika(call, id, false);
        const auto [od, doDnia] = place::zakres(call);
        const QList<WierszIFT> wiersze = PrzychodyNierezydenta(call.connection, call.ownerId, id, od, doDnia);
        int n = 0;
        for (const WierszIFT& w : wiersze) {
            const QString wiersz = QStringLiteral("[%1]").arg(++n);
            call.SetValue(QStringLiteral("P_Kod") + wiersz, QString::number(w.kod));
            call.SetValue(QStringLiteral("P_Przychod") + wiersz, place::tekstGroszy(w.przychod));
            call.SetValue(QStringLiteral("P_Stawka") + wiersz, w.stawka);
            call.SetValue(QStringLiteral("P_Podatek") + wiersz, place::tekstZlotych(w.podatek));
        }
        // Rows a previous computation filled and this one does not are emptied.
        static const QRegularExpression kolumny(QStringLiteral("^P_(Kod|Przychod|Stawka|Podatek)\\[(\\d+)\\]$"));
        const QJsonObject wartosci = call.MainValues();
        for (auto it = wartosci.begin(); it != wartosci.end(); ++it)
            if (const auto m = kolumny.match(it.key()); m.hasMatch() && m.captured(2).toInt() > n &&
                                                       !it.value().toString().isEmpty())
                call.SetValue(it.key(), QString());
        if (wiersze.isEmpty())
            call.AddMessage(QStringLiteral("I"), QStringLiteral("BrakPrzychodow"),
                            QStringLiteral("Osoba nie ma w tym okresie rachunków umów przypisanych do pozycji IFT."),
                            QString());
    });
}

} // namespace dormo::database
