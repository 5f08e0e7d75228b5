#include "database/procedures/VatUeDeclaration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QJsonObject>
#include <QRegularExpression>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/DeclarationCompute.h"
#include "database/procedures/Vat7Declaration.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// The VAT types of the entries the information lists.
constexpr int kTypWDT = 2;
constexpr int kTypWNT = 5;
constexpr int kTypPozaKrajem = 8;

// The form's table of each part: its columns (country, number, amount, mark) in the VAT-UE and,
// with the halves B and J, in the VAT-UEK.
struct KolumnyCzesci
{
    VatUeCzesc czesc;
    QChar litera;
    bool maZnacznik;
};
constexpr KolumnyCzesci kCzesci[] = {
    {VatUeCzesc::C, u'D', true},
    {VatUeCzesc::D, u'N', true},
    {VatUeCzesc::E, u'U', false},
};

const KolumnyCzesci& kolumny(VatUeCzesc czesc)
{
    for (const KolumnyCzesci& k : kCzesci)
        if (k.czesc == czesc)
            return k;
    return kCzesci[0];
}

QString pole(const KolumnyCzesci& k, const QString& polowa, QChar kolumna, int wiersz)
{
    return QStringLiteral("P_") + k.litera + polowa + kolumna + QStringLiteral("[%1]").arg(wiersz);
}

QString isoDniaUE(const QDate& d) { return d.toString(Qt::ISODate); }

QDate dzienUEZTekstu(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }


QSet<QString> krajeUE(TADOConnection& connection)
{
    QSet<QString> kraje;
    for (auto rows = connection.Query(QStringLiteral("select SYM_KRAJU from KRAJE where KRAJUE = 1")); rows && !rows->AtEnd();
         rows->Next())
        kraje.insert(rows->Value(0).toString().trimmed().toUpper());
    return kraje;
}

// The period of the call: a month's information may carry no end.
std::pair<QDate, QDate> okres(const DeclarationFamilyCall& call, const QString& nazwa)
{
    const QDate from = dzienUEZTekstu(call.from);
    QDate to = dzienUEZTekstu(call.to);
    if (!from.isValid())
        throw EADOError(QStringLiteral("%1: brak początku okresu").arg(nazwa));
    if (!to.isValid() || to < from)
        to = QDate(from.year(), from.month(), from.daysInMonth());
    return {from, to};
}

// Rows of a table the computation no longer fills are emptied, so a computation made again
// leaves nothing of the previous one.
void wyczyscWiersze(DeclarationFamilyCall& call, const QRegularExpression& kolumny, const QSet<QString>& ustawione)
{
    const QJsonObject wartosci = call.MainValues();
    for (auto it = wartosci.begin(); it != wartosci.end(); ++it)
        if (kolumny.match(it.key()).hasMatch() && !ustawione.contains(it.key()) && !it.value().toString().isEmpty())
            call.SetValue(it.key(), QString());
}

void komunikaty(DeclarationFamilyCall& call, const QList<VatUeKomunikat>& lista)
{
    for (const VatUeKomunikat& k : lista)
        call.AddMessage(k.typ, k.nazwa, k.tekst, QString());
}

QList<VatUeWiersz> wierszeZWartosci(const QHash<QString, QString>& wartosci, const QString& polowa)
{
    QList<VatUeWiersz> wiersze;
    for (const KolumnyCzesci& k : kCzesci)
        for (int w = 1;; ++w) {
            const QString kraj = wartosci.value(pole(k, polowa, u'a', w)).trimmed();
            const QString numer = wartosci.value(pole(k, polowa, u'b', w)).trimmed();
            const QString kwota = wartosci.value(pole(k, polowa, u'c', w)).trimmed();
            if (kraj.isEmpty() && numer.isEmpty() && kwota.isEmpty()) {
                // Rows are numbered from 1 without gaps; a gap ends the table.
                if (!wartosci.contains(pole(k, polowa, u'a', w)))
                    break;
                continue;
            }
            VatUeWiersz r;
            r.czesc = k.czesc;
            r.kraj = kraj;
            r.numer = numer;
            r.kwota = qint64(std::llround(kwota.toDouble()));
            r.trojstronna = k.maZnacznik && wartosci.value(pole(k, polowa, u'd', w)).trimmed() == u"2";
            wiersze << r;
        }
    return wiersze;
}

QList<VatUeWiersz> stanInformacji(TADOConnection& connection, int id, int glebokosc)
{
    // A chain of corrections longer than this is a loop in the stored links.
    if (glebokosc > 100)
        throw EADOError(QStringLiteral("Korekty informacji VAT-UE wskazują na siebie nawzajem (deklaracja %1)").arg(id));
    const QVariant typ = connection.Scalar(QStringLiteral("select W.TYP from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W "
                                                          "on W.ID = D.ID_WZORCA where D.ID = :id"),
                                           {{QStringLiteral("id"), id}});
    if (typ.isNull())
        throw EADOError(QStringLiteral("Nie znaleziono korygowanej informacji VAT-UE (deklaracja %1)").arg(id));
    QHash<QString, QString> wartosci;
    for (auto rows = connection.Query(
             QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id"),
             {{QStringLiteral("id"), id}});
         rows && !rows->AtEnd(); rows->Next())
        wartosci.insert(rows->Value(0).toString(), rows->Value(1).toString());
    if (typ.toInt() != 13)
        return wierszeZWartosci(wartosci, QString());
    // A correction: the state it was built on, each changed row taken out and its new state put in.
    QList<VatUeWiersz> stan = stanInformacji(connection, wartosci.value(QStringLiteral("UEKdoUEK")).toInt(), glebokosc + 1);
    const QList<VatUeWiersz> bylo = wierszeZWartosci(wartosci, QStringLiteral("B"));
    stan.removeIf([&bylo](const VatUeWiersz& r) {
        return std::any_of(bylo.begin(), bylo.end(), [&r](const VatUeWiersz& b) { return b.Klucz() == r.Klucz(); });
    });
    stan << wierszeZWartosci(wartosci, QStringLiteral("J"));
    std::sort(stan.begin(), stan.end(), [](const VatUeWiersz& a, const VatUeWiersz& b) { return a.Klucz() < b.Klucz(); });
    return stan;
}

void wpiszWiersz(DeclarationFamilyCall& call, QSet<QString>& ustawione, const VatUeWiersz& r, const QString& polowa,
                 int numer)
{
    const KolumnyCzesci& k = kolumny(r.czesc);
    auto ustaw = [&](QChar kolumna, const QString& wartosc) {
        const QString nazwa = pole(k, polowa, kolumna, numer);
        call.SetValue(nazwa, wartosc);
        ustawione.insert(nazwa);
    };
    ustaw(u'a', r.kraj);
    ustaw(u'b', r.numer);
    ustaw(u'c', QString::number(r.kwota));
    if (k.maZnacznik)
        ustaw(u'd', r.trojstronna ? QStringLiteral("2") : QStringLiteral("1"));
}

const QRegularExpression& kolumnyVatUe()
{
    static const QRegularExpression re(QStringLiteral("^P_(D[a-d]|N[a-d]|U[a-c])\\[\\d+\\]$"));
    return re;
}

const QRegularExpression& kolumnyVatUek()
{
    static const QRegularExpression re(QStringLiteral("^P_(D[BJ][a-d]|N[BJ][a-d]|U[BJ][a-c])\\[\\d+\\]$"));
    return re;
}

// The first day of the stretch of days the car has been used only in the business, up to the
// day given; invalid when it is not so used on that day.
QDate poczatekWylacznie(TADOConnection& connection, int samochod, const QDate& dzien)
{
    QDate poczatek;
    for (auto rows = connection.Query(QStringLiteral("select DATA_OD, PRZEZNACZENIE from KP_POJAZD_HISTORIA where "
                                                     "ID_SAMOCHODU = :s and DATA_OD <= :d order by DATA_OD"),
                                      {{QStringLiteral("s"), samochod}, {QStringLiteral("d"), isoDniaUE(dzien)}});
         rows && !rows->AtEnd(); rows->Next()) {
        const int przeznaczenie = rows->Value(1).toInt();
        // 2 and 3: used only in the business (art. 86a ust. 3 pkt 1 lit. a of the VAT act).
        if (przeznaczenie == 2 || przeznaczenie == 3) {
            if (!poczatek.isValid())
                poczatek = dzienUEZTekstu(rows->Value(0).toString());
        } else {
            poczatek = QDate();
        }
    }
    return poczatek;
}

// art. 63 § 1 of the Tax Ordinance: below 50 grosze dropped, from 50 up; a negative amount mirrors
// a positive one.
qint64 zaokraglijDoZlotych(qint64 grosze)
{
    const qint64 zl = (std::llabs(grosze) + 50) / 100;
    return grosze < 0 ? -zl : zl;
}

} // namespace

QString VatUeWiersz::Klucz() const
{
    return QStringLiteral("%1|%2|%3|%4").arg(int(czesc)).arg(kraj, numer, trojstronna ? QStringLiteral("2") : QStringLiteral("1"));
}

VatUeKontrahent KrajINumerVatUe(VatUeCzesc czesc, const QString& kraj, const QString& numer, const QSet<QString>& krajeUE,
                                const QString& dokument)
{
    VatUeKontrahent k;
    QString nr = numer.toUpper();
    nr.remove(QRegularExpression(QStringLiteral("[\\s\\-./]")));
    QString kod = kraj.trimmed().toUpper();
    // A contractor without a country is known by the prefix of the number.
    if (kod.isEmpty() && nr.size() > 2 && nr.at(0).isLetter() && nr.at(1).isLetter())
        kod = nr.left(2);
    if (kod == u"GR")
        kod = QStringLiteral("EL");
    const bool towary = czesc != VatUeCzesc::E;
    // Northern Ireland trades in goods under the Union's rules: a British contractor with an XI
    // number is listed as XI; services to it are not.
    if ((kod == u"GB" || kod == u"XI") && nr.startsWith(u"XI") && towary)
        kod = QStringLiteral("XI");
    if (nr.isEmpty()) {
        k.blad = QStringLiteral("Dokument %1: kontrahent nie ma numeru identyfikacyjnego VAT - dokument nie został ujęty "
                                "w informacji.")
                     .arg(dokument);
        return k;
    }
    if (!(kod == u"XI" && towary) && !krajeUE.contains(kod)) {
        k.blad = QStringLiteral("Dokument %1: kraj kontrahenta %2 nie jest krajem Unii Europejskiej - dokument nie został "
                                "ujęty w informacji.")
                     .arg(dokument, kod.isEmpty() ? QStringLiteral("(brak)") : kod);
        return k;
    }
    if (nr.startsWith(kod) || (kod == u"EL" && nr.startsWith(u"GR")))
        nr = nr.mid(2);
    if (nr.isEmpty()) {
        k.blad = QStringLiteral("Dokument %1: kontrahent nie ma numeru identyfikacyjnego VAT - dokument nie został ujęty "
                                "w informacji.")
                     .arg(dokument);
        return k;
    }
    k.kraj = kod;
    k.numer = nr;
    return k;
}

VatUeWynik SumVatUeRows(TADOConnection& connection, const QList<int>& companies, const QDate& from, const QDate& to)
{
    VatUeWynik wynik;
    const QSet<QString> ue = krajeUE(connection);
    QVariantMap params{{QStringLiteral("od"), isoDniaUE(from)}, {QStringLiteral("do"), isoDniaUE(to)}};
    const QString inCompanies = BoundIntList(QStringLiteral("f"), companies, params);
    // Each entry once: the entry itself, or its VAT positions when it has any (a position carries
    // its own VAT type); a position names its contractor and document, or takes its parent's.
    const QString kraj = QStringLiteral(
        "coalesce(nullif(k.SYM_KRAJU, ''), nullif(kp.SYM_KRAJU, ''), nullif(z.KONTRAHENT_KOD_KRAJU, ''), "
        "p.KONTRAHENT_KOD_KRAJU, '')");
    const QString numer = QStringLiteral(
        "coalesce(nullif(z.KONTRAHENT_NIP, ''), nullif(p.KONTRAHENT_NIP, ''), nullif(k.NIP, ''), kp.NIP, '')");
    const QString dokument = QStringLiteral("coalesce(nullif(z.NR_DOKUMENTU, ''), p.NR_DOKUMENTU, '')");
    const QString zrodlo =
        QStringLiteral(" from KP_ZAPIS z "
                       "left join KP_ZAPIS p on p.ID = z.IDDokumentuNadrzednego and z.IDDokumentuNadrzednego <> 0 "
                       "left join KONTRAHENT k on k.ID_KONTRAHENTA = z.ID_KONTRAHENTA "
                       "left join KONTRAHENT kp on kp.ID_KONTRAHENTA = p.ID_KONTRAHENTA "
                       "where z.ID_FIRMY") +
        inCompanies +
        QStringLiteral(" and z.typ_vat in (2, 5, 8) and (z.typ_vat <> 8 or coalesce(z.Art28Art100, 0) <> 0) and "
                       "z.DATA_NALICZENIA_VAT between :od and :do "
                       "and not exists (select 1 from KP_ZAPIS c where c.IDDokumentuNadrzednego = z.ID and "
                       "c.IDDokumentuNadrzednego <> 0)");
    // Grouped by what the row's key is made of; each amount is whole grosze, so the sums are exact
    // on both engines.
    const QString sql = QStringLiteral("select z.typ_vat, coalesce(z.trojstronna, 0), ") + kraj + QStringLiteral(", ") +
                        numer +
                        QStringLiteral(", sum(cast(round(z.WARTOSC_NETTO * 100) as bigint))") + zrodlo +
                        QStringLiteral(" group by z.typ_vat, coalesce(z.trojstronna, 0), ") + kraj + QStringLiteral(", ") +
                        numer;
    // Key → the row with its amount in grosze: groups whose contractors write the same country
    // and number are one row.
    QMap<QString, VatUeWiersz> grupy;
    QMap<QString, qint64> sumy;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next()) {
        const int typ = rows->Value(0).toInt();
        const VatUeCzesc czesc = typ == kTypWDT ? VatUeCzesc::C : typ == kTypWNT ? VatUeCzesc::D : VatUeCzesc::E;
        const QString krajKontrahenta = rows->Value(2).toString();
        const QString numerKontrahenta = rows->Value(3).toString();
        const VatUeKontrahent k = KrajINumerVatUe(czesc, krajKontrahenta, numerKontrahenta, ue, QString());
        if (!k.blad.isEmpty()) {
            // The documents of a contractor that cannot be listed, each named.
            QVariantMap p = params;
            p.insert(QStringLiteral("typ"), typ);
            p.insert(QStringLiteral("tr"), rows->Value(1));
            p.insert(QStringLiteral("kraj"), krajKontrahenta);
            p.insert(QStringLiteral("numer"), numerKontrahenta);
            for (auto docs = connection.Query(QStringLiteral("select ") + dokument + zrodlo +
                                                  QStringLiteral(" and z.typ_vat = :typ and coalesce(z.trojstronna, 0) = :tr "
                                                                 "and ") +
                                                  kraj + QStringLiteral(" = :kraj and ") + numer +
                                                  QStringLiteral(" = :numer order by 1"),
                                              p);
                 docs && !docs->AtEnd(); docs->Next())
                wynik.komunikaty << VatUeKomunikat{
                    QStringLiteral("E"), QStringLiteral("KontrahentVATUE"),
                    KrajINumerVatUe(czesc, krajKontrahenta, numerKontrahenta, ue, docs->Value(0).toString()).blad};
            continue;
        }
        VatUeWiersz r;
        r.czesc = czesc;
        r.kraj = k.kraj;
        r.numer = k.numer;
        r.trojstronna = czesc != VatUeCzesc::E && rows->Value(1).toInt() != 0;
        const QString klucz = r.Klucz();
        grupy.insert(klucz, r);
        sumy[klucz] += rows->Value(4).toLongLong();
    }
    // Messages in the order of the documents.
    std::stable_sort(wynik.komunikaty.begin(), wynik.komunikaty.end(),
                     [](const VatUeKomunikat& a, const VatUeKomunikat& b) { return a.tekst < b.tekst; });
    for (auto it = grupy.begin(); it != grupy.end(); ++it) {
        VatUeWiersz r = it.value();
        const qint64 suma = sumy.value(it.key());
        r.kwota = zaokraglijDoZlotych(suma);
        if (suma < 0) {
            wynik.komunikaty << VatUeKomunikat{
                QStringLiteral("W"), QStringLiteral("UjemnaKwotaVATUE"),
                QStringLiteral("Kwota dla %1 %2 w okresie jest ujemna (%3 zł) - nie została ujęta w informacji; "
                               "zmniejszenie należy wykazać w korekcie VAT-UEK za okres, którego dotyczy.")
                    .arg(r.kraj, r.numer, QString::number(double(suma) / 100.0, 'f', 2))};
            continue;
        }
        wynik.wiersze << r;
    }
    return wynik;
}

QList<VatUeWiersz> StanInformacjiVatUe(TADOConnection& connection, int declarationId)
{
    return stanInformacji(connection, declarationId, 0);
}

QList<VatUeKorekta> KorektaVatUe(const QList<VatUeWiersz>& bylo, const QList<VatUeWiersz>& jest)
{
    QMap<QString, VatUeKorekta> wg;
    for (const VatUeWiersz& r : bylo)
        wg[r.Klucz()].bylo = r;
    for (const VatUeWiersz& r : jest)
        wg[r.Klucz()].jest = r;
    QList<VatUeKorekta> zmiany;
    for (const VatUeKorekta& k : std::as_const(wg))
        if (!k.bylo || !k.jest || k.bylo->kwota != k.jest->kwota)
            zmiany << k;
    return zmiany;
}

void RegisterVatUeDeclarationFamilies()
{
    RegisterDeclarationFamily(QStringLiteral("VATUE"), [](DeclarationFamilyCall& call) {
        const auto [from, to] = okres(call, QStringLiteral("Informacja VAT-UE"));
        const VatUeWynik wynik = SumVatUeRows(call.connection, Vat7Companies(call.connection, call.ownerId), from, to);
        call.CompanyHeader(10);
        QSet<QString> ustawione;
        QMap<VatUeCzesc, int> numery;
        for (const VatUeWiersz& r : wynik.wiersze)
            wpiszWiersz(call, ustawione, r, QString(), ++numery[r.czesc]);
        wyczyscWiersze(call, kolumnyVatUe(), ustawione);
        komunikaty(call, wynik.komunikaty);
    });
    RegisterDeclarationFamily(QStringLiteral("VATUEK"), [](DeclarationFamilyCall& call) {
        const auto [from, to] = okres(call, QStringLiteral("Korekta informacji VAT-UEK"));
        call.CompanyHeader(13);
        const int korygowana = call.MainValues().value(QStringLiteral("UEKdoUEK")).toString().toInt();
        if (korygowana <= 0) {
            call.AddMessage(QStringLiteral("E"), QStringLiteral("BrakKorygowanej"),
                            QStringLiteral("Nie wskazano informacji VAT-UE, którą koryguje ta deklaracja."),
                            QStringLiteral("UEKdoUEK"));
            return;
        }
        const VatUeWynik jest = SumVatUeRows(call.connection, Vat7Companies(call.connection, call.ownerId), from, to);
        const QList<VatUeKorekta> zmiany = KorektaVatUe(StanInformacjiVatUe(call.connection, korygowana), jest.wiersze);
        QSet<QString> ustawione;
        QMap<VatUeCzesc, int> numery;
        for (const VatUeKorekta& z : zmiany) {
            const VatUeCzesc czesc = z.bylo ? z.bylo->czesc : z.jest->czesc;
            const int numer = ++numery[czesc];
            if (z.bylo)
                wpiszWiersz(call, ustawione, *z.bylo, QStringLiteral("B"), numer);
            if (z.jest)
                wpiszWiersz(call, ustawione, *z.jest, QStringLiteral("J"), numer);
        }
        wyczyscWiersze(call, kolumnyVatUek(), ustawione);
        komunikaty(call, jest.komunikaty);
        if (zmiany.isEmpty())
            call.AddMessage(QStringLiteral("I"), QStringLiteral("BezZmian"),
                            QStringLiteral("Dane z rejestrów nie różnią się od korygowanej informacji."), QString());
    });
    RegisterDeclarationFamily(QStringLiteral("VAT26"), [](DeclarationFamilyCall& call) {
        const QDate to = okres(call, QStringLiteral("Informacja VAT-26")).second;
        call.CompanyHeader(57);
        const QJsonObject wartosci = call.MainValues();
        if (wartosci.value(QStringLiteral("CelZlozenia")).toString().trimmed().isEmpty())
            call.SetValue(QStringLiteral("CelZlozenia"), QStringLiteral("1"));
        QList<int> samochody;
        for (const QString& id : wartosci.value(QStringLiteral("Pojazdy")).toString().split(u',', Qt::SkipEmptyParts))
            if (const int s = id.trimmed().toInt(); s > 0 && !samochody.contains(s))
                samochody << s;
        static const QRegularExpression kolumnyPojazdu(QStringLiteral("^P_P[a-d]\\[\\d+\\]$"));
        QSet<QString> ustawione;
        int numer = 0;
        for (const int s : samochody) {
            auto rows = call.connection.Query(QStringLiteral("select MARKA, NR_REJESTRACYJNY from KP_SAMOCHOD where ID = "
                                                             ":s and ID_FIRMY = :firma"),
                                              {{QStringLiteral("s"), s}, {QStringLiteral("firma"), call.ownerId}});
            if (!rows || rows->AtEnd())
                continue;
            const QString marka = rows->Value(0).toString().trimmed();
            const QString rejestracja = rows->Value(1).toString().trimmed();
            ++numer;
            const QString wiersz = QStringLiteral("[%1]").arg(numer);
            for (const auto& [kolumna, wartosc] : {std::pair{QChar(u'a'), marka}, std::pair{QChar(u'b'), rejestracja}}) {
                call.SetValue(QStringLiteral("P_P") + kolumna + wiersz, wartosc);
                ustawione.insert(QStringLiteral("P_P") + kolumna + wiersz);
            }
            // The identification number no table holds stays as the user typed it.
            ustawione.insert(QStringLiteral("P_Pc") + wiersz);
            const QString dataPola = QStringLiteral("P_Pd") + wiersz;
            ustawione.insert(dataPola);
            const QDate poczatek = poczatekWylacznie(call.connection, s, to);
            if (!poczatek.isValid()) {
                call.SetValue(dataPola, QString());
                call.AddMessage(QStringLiteral("E"), QStringLiteral("PojazdNieWylacznie"),
                                QStringLiteral("Pojazd %1 %2 nie jest w tym okresie wykorzystywany wyłącznie do "
                                               "działalności gospodarczej.")
                                    .arg(marka, rejestracja),
                                dataPola);
                continue;
            }
            const QVariant pierwszy = call.connection.Scalar(
                QStringLiteral("select min(DATA_ZAPISU) from KP_ZAPIS where ID_Samochodu = :s and ID_FIRMY = :firma and "
                               "DATA_ZAPISU >= :od"),
                {{QStringLiteral("s"), s}, {QStringLiteral("firma"), call.ownerId}, {QStringLiteral("od"), isoDniaUE(poczatek)}});
            call.SetValue(dataPola, pierwszy.isNull() ? QString() : pierwszy.toString().left(10));
            if (pierwszy.isNull())
                call.AddMessage(QStringLiteral("W"), QStringLiteral("PojazdBezWydatku"),
                                QStringLiteral("Pojazd %1 %2 nie ma jeszcze wydatku od %3: wpisz datę pierwszego "
                                               "wydatku.")
                                    .arg(marka, rejestracja, poczatek.toString(QStringLiteral("dd.MM.yyyy"))),
                                dataPola);
        }
        wyczyscWiersze(call, kolumnyPojazdu, ustawione);
        if (numer == 0)
            call.AddMessage(QStringLiteral("E"), QStringLiteral("BrakPojazdow"),
                            QStringLiteral("Nie wybrano żadnego pojazdu firmy."), QString());
    });
}

} // namespace dormo::database
