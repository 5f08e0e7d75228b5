#include "dormo/zusexport/RozliczenieZUS.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include <QXmlStreamWriter>

#include "dormo/core/Globals.h"
#include "dormo/zusexport/ZgloszeniaZUS.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace zusexport {

namespace {

QDate dataZ(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

double grosze(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString kwota(double value)
{
    return QString::number(grosze(value), 'f', 2);
}

QString dataKEDU(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Reads every row of the statement; a failed read raises, so a settlement is never written from
// half of its rows.
template <typename Row>
void eachRow(TADOConnection& connection, const QString& sql, const QVariantMap& params, Row&& row)
{
    const dormo::db::Recordset rows = connection.Query(sql, params);
    if (!rows)
        throw Exception(QStringLiteral("Nie udało się odczytać danych rozliczenia ZUS."));
    for (; !rows->AtEnd(); rows->Next())
        row([&rows](const char* name) { return rows->Value(rows->ColumnIndex(QLatin1String(name))); });
}

// The stored results of the payroll-list positions and contract bills of the company's people
// within the month, the contract's title code before the employee's for a bill.
const QString kPozycjeSql = QStringLiteral(
    "select X.ID_PRACOWNIKA, P.NAZWISKO, P.IMIE_1, P.PESEL, P.DATA_URODZENIA, "
    "case when X.TYP_NAGLOWKA = 2 and coalesce(trim(U.KOD_TYTULU_UBEZPIECZENIA), '') <> '' then "
    "U.KOD_TYTULU_UBEZPIECZENIA else D.TYTUL_UBEZPIECZENIA_KOD end as TYTUL, "
    "X.PUER, X.PUCW, X.PUZD, X.SEU, X.SRU, X.SCU, X.SEP, X.SRP, X.SWP, X.UBEZPIECZENIE_ZDROWOTNE_POBRANE as ZDROWOTNE, "
    "X.FP, X.FGSP "
    "from KP_POZYCJA_LISTY_PLAC X "
    "join PRACOWNIK P on P.ID_PRACOWNIKA = X.ID_PRACOWNIKA "
    "left join KP_DANE_PRACOWNIKA D on D.ID_PRACOWNIKA = X.ID_PRACOWNIKA "
    "left join KP_LISTA_PLAC L on X.TYP_NAGLOWKA = 1 and L.ID = X.ID_NAGLOWKA "
    "left join KP_UMOWA U on X.TYP_NAGLOWKA = 2 and U.ID = X.ID_NAGLOWKA "
    "where P.ID_FIRMY = :firma and ((X.TYP_NAGLOWKA = 1 and L.DATA_LISTY >= :od and L.DATA_LISTY < :do) or "
    "(X.TYP_NAGLOWKA = 2 and X.RACHUNEK_DATA >= :od and X.RACHUNEK_DATA < :do)) "
    "order by P.NAZWISKO, P.IMIE_1, X.ID_PRACOWNIKA, X.ID");

const QString kSwiadczeniaSql = QStringLiteral(
    "select P.NAZWISKO, P.IMIE_1, P.PESEL, D.TYTUL_UBEZPIECZENIA_KOD as TYTUL, S.KOD_SWIADCZENIA, S.OKRES_OD, "
    "S.OKRES_DO, S.ILOSC_DNI, S.KWOTA "
    "from kp_swiadczenie S "
    "join KP_POZYCJA_LISTY_PLAC X on X.ID = S.ID_POZYCJI_LISTY_PLAC "
    "join KP_LISTA_PLAC L on X.TYP_NAGLOWKA = 1 and L.ID = X.ID_NAGLOWKA "
    "join PRACOWNIK P on P.ID_PRACOWNIKA = X.ID_PRACOWNIKA "
    "left join KP_DANE_PRACOWNIKA D on D.ID_PRACOWNIKA = X.ID_PRACOWNIKA "
    "where P.ID_FIRMY = :firma and L.DATA_LISTY >= :od and L.DATA_LISTY < :do "
    "order by P.NAZWISKO, P.IMIE_1, S.OKRES_OD, S.ID");

const QString kUdzialowiecSql = QStringLiteral(
    "select U.ID, U.NAZWISKO, U.IMIE_1, U.PESEL, U.NIP, U.DATA_URODZENIA, U.TYTUL_UBEZPIECZENIA_KOD, U.EMERYTALNE, "
    "U.RENTOWE, U.CHOROBOWE, U.WYPADKOWE, U.ZDROWOTNE, U.NieLiczFP from KP_UDZIALOWIEC U where U.ID = :udzialowiec");

// The partner's bases valid in the month: his own row before the standard one.
const QString kPodstawySql = QStringLiteral(
    "select SPOLECZNE, ZDROWOTNE from KP_PODSTAWA_ZUS_UDZIALOWCA where ID_UDZIALOWCA in (:udzialowiec, 0) and "
    "DATA_OD < :do order by case when ID_UDZIALOWCA = 0 then 1 else 0 end, DATA_OD desc limit 1");

const QString kSwiadczeniaUdzialowcaSql = QStringLiteral(
    "select KOD_SWIADCZENIA, OKRES_OD, OKRES_DO, ILOSC_DNI, KWOTA from KP_SWIADCZENIE_UDZIALOWCA "
    "where ID_UDZIALOWCA = :udzialowiec and OKRES_OD >= :od and OKRES_OD < :do order by OKRES_OD, ID");

// The month as a range for date columns kept as text...
QVariantMap miesiac(const QDate& first, const QDate& last)
{
    return {{QStringLiteral("od"), DataSql(first)}, {QStringLiteral("do"), DataSql(last.addDays(1))}};
}

// ...and for datetime columns.
QVariantMap miesiacDataCzas(const QDate& first, const QDate& last)
{
    return {{QStringLiteral("od"), QVariant::fromValue(TDateTime(first))},
            {QStringLiteral("do"), QVariant::fromValue(TDateTime(last.addDays(1)))}};
}

// A partner's contributions of the month from his bases (his own row before the standard one)
// and the rates of the month; only health when the company pays just his health insurance.
void dodajUdzialowca(TADOConnection& connection, TRozliczenieZUS& out, int id, char zrodlo, const QDate& first,
                     const QDate& last, double wypadkowe, double fp)
{
    QVariantMap params = miesiacDataCzas(first, last);
    params.insert(QStringLiteral("udzialowiec"), id);
    // The partner's own settlement gets no rates from its caller: the month's rates serve.
    const TStawkiZUS stawki{TDateTime(first)};
    if (wypadkowe == 0.0)
        wypadkowe = stawki.Wypadkowe;
    if (fp == 0.0)
        fp = stawki.FP;
    double spoleczne = 0.0;
    double zdrowotne = 0.0;
    eachRow(connection, kPodstawySql, params, [&](const auto& value) {
        spoleczne = value("SPOLECZNE").toDouble();
        zdrowotne = value("ZDROWOTNE").toDouble();
    });
    TUbezpieczonyZUS u;
    bool found = false;
    eachRow(connection, kUdzialowiecSql, params, [&](const auto& value) {
        found = true;
        u.Zrodlo = zrodlo;
        u.Id = id;
        u.Nazwisko = value("NAZWISKO").toString().trimmed();
        u.Imie = value("IMIE_1").toString().trimmed();
        u.Pesel = value("PESEL").toString().trimmed();
        u.Nip = Cyfry(value("NIP").toString());
        u.DataUrodzenia = dataZ(value("DATA_URODZENIA"));
        u.KodTytulu = value("TYTUL_UBEZPIECZENIA_KOD").toString().trimmed();
        if (zrodlo != 'Z') {
            u.PodstawaER = spoleczne;
            u.PodstawaCW = spoleczne;
            if (value("EMERYTALNE").toInt() == 1)
                u.EU = grosze(spoleczne * stawki.Emerytalne / 100.0);
            if (value("RENTOWE").toInt() == 1)
                u.RU = grosze(spoleczne * (stawki.Rentowe_Platnik + stawki.Rentowe_Ubezp) / 100.0);
            if (value("CHOROBOWE").toInt() == 1)
                u.CU = grosze(spoleczne * stawki.Chorobowe / 100.0);
            if (value("WYPADKOWE").toInt() == 1)
                u.WU = grosze(spoleczne * wypadkowe / 100.0);
            if (value("NieLiczFP").toInt() == 0 && value("EMERYTALNE").toInt() == 1)
                u.FP = grosze(spoleczne * fp / 100.0);
        }
        if (value("ZDROWOTNE").toInt() == 1 || zrodlo == 'Z') {
            u.PodstawaZD = zdrowotne;
            u.Zdrowotne = grosze(u.PodstawaZD * stawki.Zdrowotne_P / 100.0);
        }
    });
    if (!found)
        throw Exception(QStringLiteral("Nie znaleziono udziałowca o identyfikatorze %1.").arg(id));
    if (u.Spoleczne() != 0.0 || u.Zdrowotne != 0.0 || u.FP != 0.0)
        out.Ubezpieczeni << u;
    if (zrodlo == 'Z')
        return;
    eachRow(connection, kSwiadczeniaUdzialowcaSql, params, [&](const auto& value) {
        out.Swiadczenia << TSwiadczenieZUS{u.Nazwisko,
                                           u.Imie,
                                           u.Pesel,
                                           u.KodTytulu,
                                           value("KOD_SWIADCZENIA").toString().trimmed(),
                                           dataZ(value("OKRES_OD")),
                                           dataZ(value("OKRES_DO")),
                                           value("ILOSC_DNI").toInt(),
                                           value("KWOTA").toDouble()};
    });
}

void writeAmount(QXmlStreamWriter& xml, const char* name, double value)
{
    xml.writeTextElement(QLatin1String(name), kwota(value));
}

void startDocument(QXmlStreamWriter& xml, const char* name, int id)
{
    xml.writeStartElement(QLatin1String(name));
    xml.writeAttribute(QStringLiteral("id_dokumentu"), QString::number(id));
    xml.writeAttribute(QStringLiteral("status_kontroli"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("status_weryfikacji"), QStringLiteral("P"));
}

// The declaration's identifier: its number (01, the first for the month) and its month, which the
// schema types as a year and month, "yyyy-MM".
void writeIdentifierOf(QXmlStreamWriter& xml, const char* position, const QDate& first)
{
    xml.writeStartElement(QLatin1String(position));
    xml.writeTextElement(QStringLiteral("p1"), QStringLiteral("01"));
    xml.writeTextElement(QStringLiteral("p2"), first.toString(QStringLiteral("yyyy-MM")));
    xml.writeEndElement();
}

// Block I of a report (ZUSRCA, ZUSRSA): the identifier alone.
void writeIdentifier(QXmlStreamWriter& xml, const QDate& first)
{
    xml.writeStartElement(QStringLiteral("I"));
    writeIdentifierOf(xml, "p1", first);
    xml.writeEndElement();
}

// A repeated block (III of the reports) carries its number within the document.
void startBlock(QXmlStreamWriter& xml, int id)
{
    xml.writeStartElement(QStringLiteral("III"));
    xml.writeAttribute(QStringLiteral("id_bloku"), QString::number(id));
}

// The insured person's block: surname, first name, the kind of identifier and the identifier.
void writePerson(QXmlStreamWriter& xml, const char* block, const QString& nazwisko, const QString& imie,
                 const QString& pesel)
{
    xml.writeStartElement(QLatin1String(block));
    xml.writeTextElement(QStringLiteral("p1"), nazwisko);
    xml.writeTextElement(QStringLiteral("p2"), imie);
    xml.writeTextElement(QStringLiteral("p3"), QStringLiteral("P"));
    xml.writeTextElement(QStringLiteral("p4"), pesel);
    xml.writeEndElement();
}

void writeFilled(QXmlStreamWriter& xml, const char* block, const QDate& wypelniono)
{
    xml.writeStartElement(QLatin1String(block));
    xml.writeTextElement(QStringLiteral("p1"), dataKEDU(wypelniono));
    xml.writeEndElement();
}

// ZUSRCA of one insured: block III.A the person, III.B the title code, bases and the social
// contributions (insured's part, then payer's), III.C health, III.D FP and FGŚP.
void writeRCA(QXmlStreamWriter& xml, const TPlatnikZUS& platnik, const TUbezpieczonyZUS& u, int id,
              const QDate& first, const QDate& wypelniono)
{
    startDocument(xml, "ZUSRCA", id);
    writeIdentifier(xml, first);
    ZapiszPlatnika(xml, platnik);
    startBlock(xml, 1);
    writePerson(xml, "A", u.Nazwisko, u.Imie, u.Pesel);
    xml.writeStartElement(QStringLiteral("B"));
    ZapiszTytul(xml, u.KodTytulu);
    writeAmount(xml, "p4", u.PodstawaER);
    writeAmount(xml, "p5", u.PodstawaCW);
    writeAmount(xml, "p7", u.EU);
    writeAmount(xml, "p8", u.RU);
    writeAmount(xml, "p9", u.CU);
    writeAmount(xml, "p10", u.WU);
    writeAmount(xml, "p11", u.EP);
    writeAmount(xml, "p12", u.RP);
    writeAmount(xml, "p13", u.CP);
    writeAmount(xml, "p14", u.WP);
    writeAmount(xml, "p29", u.Spoleczne());
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("C"));
    writeAmount(xml, "p1", u.PodstawaZD);
    writeAmount(xml, "p4", u.Zdrowotne);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("D"));
    writeAmount(xml, "p1", u.FP);
    writeAmount(xml, "p2", u.FGSP);
    xml.writeEndElement();
    xml.writeEndElement();
    writeFilled(xml, "IV", wypelniono);
    xml.writeEndElement();
}

void writeRSA(QXmlStreamWriter& xml, const TPlatnikZUS& platnik, const QList<TSwiadczenieZUS>& swiadczenia, int id,
              const QDate& first, const QDate& wypelniono)
{
    startDocument(xml, "ZUSRSA", id);
    writeIdentifier(xml, first);
    ZapiszPlatnika(xml, platnik);
    // One block III per benefit or break: the person (A) and, under his title code, the benefit's
    // code, its period, days and amount (B). The statement is block XI.
    int block = 0;
    for (const TSwiadczenieZUS& s : swiadczenia) {
        startBlock(xml, ++block);
        writePerson(xml, "A", s.Nazwisko, s.Imie, s.Pesel);
        xml.writeStartElement(QStringLiteral("B"));
        ZapiszTytul(xml, s.KodTytulu);
        xml.writeTextElement(QStringLiteral("p2"), s.Kod);
        xml.writeTextElement(QStringLiteral("p3"), dataKEDU(s.Od));
        xml.writeTextElement(QStringLiteral("p4"), dataKEDU(s.Do));
        xml.writeTextElement(QStringLiteral("p5"), QString::number(s.Dni));
        writeAmount(xml, "p6", s.Kwota);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    writeFilled(xml, "XI", wypelniono);
    xml.writeEndElement();
}

struct Sumy
{
    double EU = 0, RU = 0, CU = 0, WU = 0, EP = 0, RP = 0, CP = 0, WP = 0, Zdrowotne = 0, FP = 0, FGSP = 0;
};

// ZUSDRA: block III the number of insured, IV the social contributions (insured's parts, payer's
// parts, total), VI health, VII FP and FGŚP, IX the amount to pay.
void writeDRA(QXmlStreamWriter& xml, const TPlatnikZUS& platnik, const TRozliczenieZUS& r, const QDate& first,
              const QDate& wypelniono)
{
    Sumy s;
    for (const TUbezpieczonyZUS& u : r.Ubezpieczeni) {
        s.EU += u.EU, s.RU += u.RU, s.CU += u.CU, s.WU += u.WU;
        s.EP += u.EP, s.RP += u.RP, s.CP += u.CP, s.WP += u.WP;
        s.Zdrowotne += u.Zdrowotne, s.FP += u.FP, s.FGSP += u.FGSP;
    }
    const double spoleczne = s.EU + s.RU + s.CU + s.WU + s.EP + s.RP + s.CP + s.WP;
    startDocument(xml, "ZUSDRA", 1);
    // Block I: the code of the day the declaration is due, then its identifier. The payers whose
    // books the program keeps (natural persons and partnerships without legal personality) send
    // by the 20th of the next month: code 6.
    xml.writeStartElement(QStringLiteral("I"));
    xml.writeTextElement(QStringLiteral("p1"), QStringLiteral("6"));
    writeIdentifierOf(xml, "p2", first);
    xml.writeEndElement();
    ZapiszPlatnika(xml, platnik);
    xml.writeStartElement(QStringLiteral("III"));
    xml.writeTextElement(QStringLiteral("p1"), QString::number(r.Ubezpieczeni.size()));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("IV"));
    writeAmount(xml, "p1", s.EU);
    writeAmount(xml, "p2", s.RU);
    writeAmount(xml, "p3", s.CU);
    writeAmount(xml, "p4", s.WU);
    writeAmount(xml, "p5", s.EP);
    writeAmount(xml, "p6", s.RP);
    writeAmount(xml, "p7", s.CP);
    writeAmount(xml, "p8", s.WP);
    writeAmount(xml, "p37", spoleczne);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("VI"));
    writeAmount(xml, "p1", s.Zdrowotne);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("VII"));
    writeAmount(xml, "p1", s.FP);
    writeAmount(xml, "p2", s.FGSP);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("IX"));
    writeAmount(xml, "p2", spoleczne + s.Zdrowotne + s.FP + s.FGSP);
    xml.writeEndElement();
    writeFilled(xml, "XIII", wypelniono);
    xml.writeEndElement();
}

} // namespace

TRozliczenieZUS RozliczenieFirmy(TADOConnection& connection, int idFirmy, const QDate& first, const QDate& last,
                                 double wypadkowe, double fp)
{
    TRozliczenieZUS out;
    QVariantMap params = miesiac(first, last);
    params.insert(QStringLiteral("firma"), idFirmy);
    // One RCA per person and title code, the month's positions and bills summed.
    std::map<std::pair<int, QString>, qsizetype> index;
    eachRow(connection, kPozycjeSql, params, [&](const auto& value) {
        const double values[] = {value("PUER").toDouble(), value("PUCW").toDouble(), value("PUZD").toDouble(),
                                 value("SEU").toDouble(), value("SRU").toDouble(), value("SCU").toDouble(),
                                 value("SEP").toDouble(), value("SRP").toDouble(), value("SWP").toDouble(),
                                 value("ZDROWOTNE").toDouble(), value("FP").toDouble(), value("FGSP").toDouble()};
        bool any = false;
        for (double v : values)
            any = any || v != 0.0;
        if (!any)
            return;
        const int id = value("ID_PRACOWNIKA").toInt();
        const QString title = value("TYTUL").toString().trimmed();
        auto it = index.find({id, title});
        if (it == index.end()) {
            TUbezpieczonyZUS u;
            u.Id = id;
            u.Nazwisko = value("NAZWISKO").toString().trimmed();
            u.Imie = value("IMIE_1").toString().trimmed();
            u.Pesel = value("PESEL").toString().trimmed();
            u.DataUrodzenia = dataZ(value("DATA_URODZENIA"));
            u.KodTytulu = title;
            out.Ubezpieczeni << u;
            it = index.emplace(std::pair{id, title}, out.Ubezpieczeni.size() - 1).first;
        }
        TUbezpieczonyZUS& u = out.Ubezpieczeni[it->second];
        double* targets[] = {&u.PodstawaER, &u.PodstawaCW, &u.PodstawaZD, &u.EU, &u.RU, &u.CU,
                             &u.EP,         &u.RP,         &u.WP,         &u.Zdrowotne, &u.FP, &u.FGSP};
        for (size_t i = 0; i < std::size(values); ++i)
            *targets[i] = grosze(*targets[i] + values[i]);
    });
    eachRow(connection, kSwiadczeniaSql, params, [&](const auto& value) {
        out.Swiadczenia << TSwiadczenieZUS{value("NAZWISKO").toString().trimmed(),
                                           value("IMIE_1").toString().trimmed(),
                                           value("PESEL").toString().trimmed(),
                                           value("TYTUL").toString().trimmed(),
                                           value("KOD_SWIADCZENIA").toString().trimmed(),
                                           dataZ(value("OKRES_OD")),
                                           dataZ(value("OKRES_DO")),
                                           value("ILOSC_DNI").toInt(),
                                           value("KWOTA").toDouble()};
    });
    // The partners and co-workers settled with the company, and those whose health insurance the
    // company pays as a further payer.
    QList<std::pair<int, char>> partners;
    eachRow(connection,
            QStringLiteral("select id_udzialowca, zrodlo from kp_v_rozliczenie_zus where id_firmy_powiazanej = :firma "
                           "and rozliczaj_zus = 1 and (sposob_rozliczania_zus = 2 or zrodlo = 'Z') "
                           "order by zrodlo, id_udzialowca"),
            {{QStringLiteral("firma"), idFirmy}}, [&](const auto& value) {
                const QString source = value("zrodlo").toString();
                partners << std::pair{value("id_udzialowca").toInt(), source.isEmpty() ? 'U' : source.at(0).toLatin1()};
            });
    for (const auto& [id, source] : partners)
        dodajUdzialowca(connection, out, id, source, first, last, wypadkowe, fp);
    return out;
}

TRozliczenieZUS RozliczenieUdzialowca(TADOConnection& connection, int idUdzialowca, const QDate& first,
                                      const QDate& last, double wypadkowe, double fp)
{
    TRozliczenieZUS out;
    dodajUdzialowca(connection, out, idUdzialowca, 'U', first, last, wypadkowe, fp);
    return out;
}

TPlatnikZUS PlatnikUdzialowiec(TADOConnection& connection, int idUdzialowca)
{
    TPlatnikZUS platnik;
    eachRow(connection,
            QStringLiteral("select NIP, REGON, PESEL, NAZWISKO, IMIE_1, NAZWA_SKROCONA from KP_UDZIALOWIEC where ID = :id"),
            {{QStringLiteral("id"), idUdzialowca}}, [&](const auto& value) {
                platnik.Nip = Cyfry(value("NIP").toString());
                platnik.Regon = Cyfry(value("REGON").toString());
                platnik.Pesel = value("PESEL").toString().trimmed();
                platnik.Nazwisko = value("NAZWISKO").toString().trimmed();
                platnik.Imie = value("IMIE_1").toString().trimmed();
                platnik.Nazwa = value("NAZWA_SKROCONA").toString().trimmed();
            });
    return platnik;
}

void WypelnijWartosci(const TRozliczenieZUS& rozliczenie, TWartosciZUS& w)
{
    for (size_t i = 3; i < w.size(); ++i)
        w[i] = 0.0;
    for (const TUbezpieczonyZUS& u : rozliczenie.Ubezpieczeni) {
        if (u.Wlasciciel()) {
            w[9] += u.EU + u.EP;
            w[10] += u.RU + u.RP;
            w[11] += u.CU + u.CP;
            w[12] += u.WU + u.WP;
            w[13] += u.FP;
            continue;
        }
        w[3] += u.EP;
        w[4] += u.RP;
        w[5] += u.FP;
        w[6] += u.FGSP;
        w[7] += u.WP;
        w[8] += u.CP;
        w[15] += u.EU;
        w[16] += u.RU;
        w[17] += u.CU;
        w[18] += u.WU;
    }
    for (size_t i = 3; i < w.size(); ++i)
        w[i] = grosze(w[i]);
}

QByteArray PlikRozliczenia(const TWersjaKEDU& wersja, const TPlatnikZUS& platnik, const TRozliczenieZUS& r,
                           const QDate& first, const QDate& wypelniono)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    ZacznijKEDU(xml, wersja);
    writeDRA(xml, platnik, r, first, wypelniono);
    int id = 1;
    for (const TUbezpieczonyZUS& u : r.Ubezpieczeni)
        writeRCA(xml, platnik, u, ++id, first, wypelniono);
    // One RSA per person, his benefits and breaks in the order read.
    QList<QList<TSwiadczenieZUS>> perPerson;
    for (const TSwiadczenieZUS& s : r.Swiadczenia) {
        auto it = std::find_if(perPerson.begin(), perPerson.end(), [&s](const QList<TSwiadczenieZUS>& list) {
            return list.first().Pesel == s.Pesel && list.first().Nazwisko == s.Nazwisko;
        });
        if (it == perPerson.end())
            perPerson << QList<TSwiadczenieZUS>{s};
        else
            *it << s;
    }
    for (const QList<TSwiadczenieZUS>& list : perPerson)
        writeRSA(xml, platnik, list, ++id, first, wypelniono);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QList<TDaneMalegoZUS> DaneMalegoZUS(TADOConnection& connection, int id, bool czyFirma, int rok)
{
    QList<TDaneMalegoZUS> out;
    eachRow(connection,
            QStringLiteral("select U.ID, U.NAZWISKO, U.IMIE_1, U.PESEL, U.NIP, U.DATA_URODZENIA, "
                           "R.ROCZNY_PRZYCH_PRDG, R.ROCZNY_DOCH_PRDG from KP_UDZIALOWIEC U "
                           "join KP_MALY_ZUSP_DANE_ROCZNE R on R.ID_UDZIALOWCA = U.ID and R.ROK = :rok where ") +
                (czyFirma ? QStringLiteral("U.ID_FIRMY_POWIAZANEJ = :id") : QStringLiteral("U.ID = :id")) +
                QStringLiteral(" order by U.NAZWISKO, U.IMIE_1, U.ID"),
            {{QStringLiteral("id"), id}, {QStringLiteral("rok"), rok}}, [&](const auto& value) {
                TDaneMalegoZUS d;
                d.Osoba.Id = value("ID").toInt();
                d.Osoba.Nazwisko = value("NAZWISKO").toString().trimmed();
                d.Osoba.Imie = value("IMIE_1").toString().trimmed();
                d.Osoba.Pesel = value("PESEL").toString().trimmed();
                d.Osoba.Nip = Cyfry(value("NIP").toString());
                d.Osoba.DataUrodzenia = dataZ(value("DATA_URODZENIA"));
                d.Rok = rok;
                d.Przychod = value("ROCZNY_PRZYCH_PRDG").toDouble();
                d.Dochod = value("ROCZNY_DOCH_PRDG").toDouble();
                out << d;
            });
    return out;
}

// The yearly information of the partners who use Mały ZUS Plus, one ZUSDRA2 (the DRA's second
// part) a partner: I the document's number and the year, II the partner as payer, III the year's
// revenue, the contribution base it gives and the income, V the day it was filled. The schema's
// amounts have no sign, so a loss is stated as an income of 0.00.
QByteArray PlikMalegoZUS(const TWersjaKEDU& wersja, const QList<TDaneMalegoZUS>& dane, const QDate& wypelniono)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    ZacznijKEDU(xml, wersja);
    int id = 0;
    for (const TDaneMalegoZUS& d : dane) {
        startDocument(xml, "ZUSDRA2", ++id);
        xml.writeStartElement(QStringLiteral("I"));
        xml.writeTextElement(QStringLiteral("p1"), QStringLiteral("01"));
        xml.writeTextElement(QStringLiteral("p2"), QString::number(d.Rok));
        xml.writeEndElement();
        TPlatnikZUS platnik;
        platnik.Nip = d.Osoba.Nip;
        platnik.Pesel = d.Osoba.Pesel;
        platnik.Nazwisko = d.Osoba.Nazwisko;
        platnik.Imie = d.Osoba.Imie;
        ZapiszPlatnika(xml, platnik);
        xml.writeStartElement(QStringLiteral("III"));
        writeAmount(xml, "p1", d.Przychod);
        writeAmount(xml, "p2", d.Podstawa);
        writeAmount(xml, "p3", std::max(d.Dochod, 0.0));
        xml.writeEndElement();
        writeFilled(xml, "V", wypelniono);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace zusexport
