#include "dormo/vatregisters/RejestrVATDruk.h"

#include <QLocale>
#include <QRegularExpression>

#include "database/procedures/DeductionMonth.h"
#include "dormo/framework/TaxNumberText.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// Keys of a row's amounts: the document sums first, then two per rate.
enum : int
{
    kSumaNetto = 1,
    kSumaVat = 2,
    kSumaBrutto = 3,
    kMarzaZakup = 4,
    kMarzaSprzedaz = 5,
    kRejestrNetto = 6,
    kRejestrVat = 7,
    kPierwszaStawka = 100,
};

int nettoKey(int rate)
{
    return kPierwszaStawka + 2 * rate;
}
int vatKey(int rate)
{
    return kPierwszaStawka + 2 * rate + 1;
}

QVariant slot(const QVariantList& record, int index)
{
    return SlotRaportu(record, index);
}

QDate dateOf(const QVariant& value)
{
    return DataWartosci(value);
}

qint64 grosze(const QVariant& value)
{
    return GroszeWartosci(value);
}

QString day(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The register's print options (KP_REJESTR_VAT), 1 on.
struct TOpcjeWydruku
{
    bool PelnyKontrahent = true;
    bool PusteStawki = false;
    bool NumerZapisu = false;
    bool SumaBrutto = true;
    bool SumaNetto = false;
    bool SumaVat = false;
};

TOpcjeWydruku opcjeRejestru(TADOConnection& connection, int registerId)
{
    auto row = connection.Query(QStringLiteral("select WYDRUK_KONTRAHENTA, WYDRUK_PUSTYCH_STAWEK_VAT, WYDRUK_NUMERU_ZAPISU, "
                                               "WYDRUK_SUMY_BRUTTO, WYDRUK_SUMY_NETTO, WYDRUK_SUMY_VAT from KP_REJESTR_VAT "
                                               "where ID = :id"),
                                {{QStringLiteral("id"), registerId}});
    if (!row || row->AtEnd())
        throw Exception(QStringLiteral("Rejestr VAT o identyfikatorze %1 nie istnieje.").arg(registerId));
    const auto on = [&row](int i) { return row->Value(i).toInt() == 1; };
    return {on(0), on(1), on(2), on(3), on(4), on(5)};
}

} // namespace

const QList<TStawkaRejestru>& StawkiRejestruVAT()
{
    static const QList<TStawkaRejestru> rates{
        {"N23", "V23", "23%"}, {"N22", "V22", "22%"}, {"N12", "V12", "12%"}, {"N8", "V8", "8%"},
        {"N7", "V7", "7%"},    {"N65", "V65", "6.5%"}, {"N5n", "V5n", "5%"},  {"N4", "V4", "4%"},
        {"N3", "V3", "3%"},    {"N0", nullptr, "0%"},  {"N0E", nullptr, "0% eksport"}, {"NZW", nullptr, "ZW"},
        {"NNP", nullptr, "NP"}};
    return rates;
}

TParametryRejestruDoDruku TParametryRejestruDoDruku::ZSlotow(const QVariantList& record, bool sales)
{
    TParametryRejestruDoDruku p;
    p.Firma = slot(record, 0).toInt();
    const int signedRegister = slot(record, 9).toInt();
    p.Rejestr = std::abs(signedRegister);
    p.Bufor = signedRegister < 0;
    p.Od = dateOf(slot(record, 12));
    p.Do = dateOf(slot(record, 10));
    p.Sprzedaz = sales;
    // The number column comes as a name: only the register's two numbers are accepted, so the
    // slot never reaches the statement as text.
    const QString number = slot(record, 37).toString().trimmed().toUpper();
    if (number == QLatin1String("NR_ZAPISU_REJESTRU_TP"))
        p.NumerTP = true;
    else if (!number.isEmpty() && number != QLatin1String("NR_ZAPISU_REJESTRU"))
        throw Exception(QStringLiteral("Nieznana kolumna numeru zapisu rejestru VAT: ") + number);
    p.Marza = slot(record, 15).toBool();
    p.Nazwa = slot(record, 2).toString();
    p.NIP = slot(record, 3).toString();
    p.Adres = slot(record, 1).toString();
    p.NazwaRejestru = slot(record, 20).toString();
    if (p.Firma <= 0 || p.Rejestr == 0)
        throw Exception(QStringLiteral("Wydruk rejestru VAT wymaga firmy i rejestru."));
    if (!p.Od.isValid() || !p.Do.isValid() || p.Od > p.Do)
        throw Exception(QStringLiteral("Wydruk rejestru VAT wymaga okresu (pierwszego i ostatniego dnia)."));
    return p;
}

namespace {

// Where the rows come from: a table or view and a condition with its bound values, in an order
// the printout names itself.
struct TZrodloWierszy
{
    QString Zrodlo;
    QString Warunek;
    QVariantMap Wartosci;
    QString Porzadek;
    QString Numer = QStringLiteral("NR_ZAPISU_REJESTRU");
    bool Sprzedaz = true;
};

// The rows of the source as one period's section, and which rates any of them uses.
TMiesiacKsiegi wczytajWiersze(TADOConnection& connection, const TZrodloWierszy& source, QList<bool>& used)
{
    const QList<TStawkaRejestru>& rates = StawkiRejestruVAT();
    QString select = QStringLiteral("select ID, ") + source.Numer +
                     QStringLiteral(", DATA_WYSTAWIENIA_FAKTURY, DATA_NALICZENIA_VAT, DATA_ODBIORU_FAKTURY, NR_DOKUMENTU, "
                                    "KONTRAHENT_NAZWA, KONTRAHENT_ADRES, KONTRAHENT_NIP, UWAGI, NieDrukujUwagVAT, "
                                    "NR_ZAPISU_KSIEGI, WARTOSC_NETTO, WARTOSC_VAT, MarzaZakup, MarzaSprzedaz");
    constexpr int firstRate = 16;
    for (const TStawkaRejestru& r : rates) {
        select += QStringLiteral(", ") + QString::fromLatin1(r.Netto);
        select += QStringLiteral(", ") + (r.Vat ? QString::fromLatin1(r.Vat) : QStringLiteral("0"));
    }
    select += QStringLiteral(" from ") + source.Zrodlo + QStringLiteral(" where ") + source.Warunek +
              QStringLiteral(" order by ") + source.Porzadek + QStringLiteral(", ID");

    TMiesiacKsiegi all;
    used = QList<bool>(rates.size(), false);
    auto rows = connection.Query(select, source.Wartosci);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TWierszKsiegi row;
        row.Id = rows->Value(0).toInt();
        row.Nr = rows->Value(1).toInt();
        row.Data = dateOf(rows->Value(2));
        row.DataWpisu = dateOf(rows->Value(source.Sprzedaz ? 3 : 4));
        row.Dokument = rows->Value(5).toString();
        row.Nazwa = rows->Value(6).toString();
        row.Adres = rows->Value(7).toString();
        row.NIP = DisplayTaxNumber(rows->Value(8).toString());
        if (rows->Value(10).toInt() == 0)
            row.Uwagi = rows->Value(9).toString();
        const int bookNumber = rows->Value(11).toInt();
        row.Opis = bookNumber > 0 ? QString::number(bookNumber) : QString();
        const qint64 net = grosze(rows->Value(12));
        const qint64 vat = grosze(rows->Value(13));
        row.Kwoty[kSumaNetto] = net;
        row.Kwoty[kSumaVat] = vat;
        row.Kwoty[kSumaBrutto] = net + vat;
        row.Kwoty[kMarzaZakup] = grosze(rows->Value(14));
        row.Kwoty[kMarzaSprzedaz] = grosze(rows->Value(15));
        for (int i = 0; i < rates.size(); ++i) {
            const qint64 rateNet = grosze(rows->Value(firstRate + 2 * i));
            const qint64 rateVat = grosze(rows->Value(firstRate + 2 * i + 1));
            row.Kwoty[nettoKey(i)] = rateNet;
            row.Kwoty[vatKey(i)] = rateVat;
            used[i] = used[i] || rateNet != 0 || rateVat != 0;
        }
        all.Wiersze.append(row);
    }
    return all;
}

// The columns: number, dates, document, contractor, each rate in use (or every rate), the
// margin, the document sums, the book number (or the classifications of a list) and remarks.
QList<TKolumnaWydruku> kolumny(const TOpcjeWydruku& options, const QList<bool>& used, bool sales, bool margin,
                                const QString& opisTitle)
{
    const QList<TStawkaRejestru>& rates = StawkiRejestruVAT();
    QList<TKolumnaWydruku> columns;
    const auto add = [&columns](TKolumnaWydruku::Rodzaj kind, const QString& title, int weight, int key = 0) {
        columns.append({QString::number(columns.size() + 1), title, kind, key, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 1);
    add(TKolumnaWydruku::Data, QStringLiteral("Data wystawienia"), 2);
    add(TKolumnaWydruku::DataWpisu, sales ? QStringLiteral("Data sprzedaży") : QStringLiteral("Data otrzymania"), 2);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Nr dokumentu"), 2);
    if (options.PelnyKontrahent) {
        add(TKolumnaWydruku::Nazwa, QStringLiteral("Kontrahent"), 3);
        add(TKolumnaWydruku::Adres, QStringLiteral("Adres kontrahenta"), 3);
    }
    add(TKolumnaWydruku::NIP, QStringLiteral("NIP kontrahenta"), 2);
    for (int i = 0; i < rates.size(); ++i) {
        if (!used.value(i) && !options.PusteStawki)
            continue;
        const QString name = QString::fromUtf8(rates[i].Nazwa);
        add(TKolumnaWydruku::Kwota, QStringLiteral("Netto ") + name, 2, nettoKey(i));
        if (rates[i].Vat)
            add(TKolumnaWydruku::Kwota, QStringLiteral("VAT ") + name, 2, vatKey(i));
    }
    if (margin) {
        add(TKolumnaWydruku::Kwota, QStringLiteral("Zakup brutto (marża)"), 2, kMarzaZakup);
        add(TKolumnaWydruku::Kwota, QStringLiteral("Sprzedaż brutto (marża)"), 2, kMarzaSprzedaz);
    }
    if (options.SumaNetto)
        add(TKolumnaWydruku::Kwota, QStringLiteral("Razem netto"), 2, kSumaNetto);
    if (options.SumaVat)
        add(TKolumnaWydruku::Kwota, QStringLiteral("Razem VAT"), 2, kSumaVat);
    if (options.SumaBrutto)
        add(TKolumnaWydruku::Kwota, QStringLiteral("Razem brutto"), 2, kSumaBrutto);
    if (!opisTitle.isEmpty())
        add(TKolumnaWydruku::Opis, opisTitle, 2);
    add(TKolumnaWydruku::Uwagi, QStringLiteral("Uwagi"), 3);
    return columns;
}

QString firmHeading(const QString& name, const QString& address, const QString& nip)
{
    QStringList heading{name, address};
    if (!nip.isEmpty())
        heading << QStringLiteral("NIP: ") + nip;
    heading.removeAll(QString());
    return heading.join(QStringLiteral(", "));
}

} // namespace

TKsiegaDoDruku WczytajRejestrVATDoDruku(TADOConnection& connection, const TParametryRejestruDoDruku& p)
{
    const TOpcjeWydruku options = opcjeRejestru(connection, p.Rejestr);
    // The period is that of the register's side: the tax point for output VAT (the document
    // date where the entry has none, as the register's list reads its year), the deduction month
    // for input VAT (the month of the entry's date where none was chosen, as the period's
    // totals count it). Written as two ranges so the register's date index serves both.
    TZrodloWierszy source;
    source.Zrodlo = QStringLiteral("KP_ZAPIS");
    source.Warunek =
        QStringLiteral("ID_REJESTRU_VAT = :rejestr and id_firmy_abs = :firma and ID_FIRMY = :wlasciciel and ") +
        (p.Sprzedaz ? QStringLiteral("((DATA_NALICZENIA_VAT >= :od and DATA_NALICZENIA_VAT < :przed) or (DATA_NALICZENIA_VAT "
                                     "is null and DATA_WYSTAWIENIA_FAKTURY >= :od and DATA_WYSTAWIENIA_FAKTURY < :przed))")
                    : dormo::database::DeductionBetween(QString(), QStringLiteral("od"), QStringLiteral("do")));
    source.Wartosci = {{QStringLiteral("rejestr"), p.Rejestr},
                       {QStringLiteral("firma"), p.Firma},
                       {QStringLiteral("wlasciciel"), p.Bufor ? -p.Firma : p.Firma},
                       {QStringLiteral("od"), p.Od.toString(Qt::ISODate)}};
    if (p.Sprzedaz)
        source.Wartosci.insert(QStringLiteral("przed"), p.Do.addDays(1).toString(Qt::ISODate));
    else
        source.Wartosci.insert(QStringLiteral("do"), p.Do.toString(Qt::ISODate));
    source.Numer = p.NumerTP ? QStringLiteral("NR_ZAPISU_REJESTRU_TP") : QStringLiteral("NR_ZAPISU_REJESTRU");
    source.Porzadek = source.Numer;
    source.Sprzedaz = p.Sprzedaz;
    QList<bool> used;
    TMiesiacKsiegi all = wczytajWiersze(connection, source, used);
    all.Rok = p.Od.year();
    all.Miesiac = p.Od.month();

    TKsiegaDoDruku book;
    book.Kolumny = kolumny(options, used, p.Sprzedaz, p.Marza,
                           options.NumerZapisu ? QStringLiteral("Nr zapisu w księdze") : QString());
    book.Firma = firmHeading(p.Nazwa, p.Adres, p.NIP);
    book.Tytul = (p.Sprzedaz ? QStringLiteral("Rejestr sprzedaży VAT") : QStringLiteral("Rejestr zakupów VAT")) +
                 QStringLiteral(": ") + p.NazwaRejestru +
                 (p.Bufor ? QStringLiteral(" (w buforze)") : QStringLiteral(" (zaksięgowane)"));
    book.Okres = QStringLiteral("Okres od %1 do %2").arg(day(p.Od), day(p.Do));
    book.Miesiace.append(all);
    return book;
}

TKsiegaDoDruku WczytajListeVATDoDruku(TADOConnection& connection, const QVariantList& record, bool classifications)
{
    // The list hands its condition, bound values and order as data; only the orders the list
    // printouts use are taken.
    const QVariantMap query = slot(record, 5).toMap();
    static const QStringList orders{QStringLiteral("DATA_NALICZENIA_VAT, NR_ZAPISU_REJESTRU"),
                                    QStringLiteral("DATA_ODBIORU_FAKTURY, NR_ZAPISU_REJESTRU"),
                                    QStringLiteral("DATA_ZAPISU, NR_ZAPISU_REJESTRU")};
    const QString order = query.value(QStringLiteral("Porzadek")).toString();
    const QString condition = query.value(QStringLiteral("Warunek")).toString();
    if (!orders.contains(order) || condition.isEmpty())
        throw Exception(QStringLiteral("Lista transakcji VAT wymaga warunku i porządku listy zapisów."));
    const int owner = slot(record, 0).toInt();
    if (owner == 0)
        throw Exception(QStringLiteral("Lista transakcji VAT wymaga firmy."));
    const bool sales = slot(record, 7).toInt() == 1;
    TZrodloWierszy source;
    source.Zrodlo = QStringLiteral("kp_v_rejestr_vat");
    source.Wartosci = query.value(QStringLiteral("Wartosci")).toMap();
    // Booked entries, or those of the buffer, of what the list shows.
    source.Wartosci.insert(QStringLiteral("wlascicielListy"), owner);
    source.Warunek = QStringLiteral("(") + condition + QStringLiteral(") and ID_FIRMY = :wlascicielListy");
    source.Porzadek = order;
    source.Sprzedaz = sales;
    QList<bool> used;
    TMiesiacKsiegi all = wczytajWiersze(connection, source, used);
    all.Rok = slot(record, 1).toInt();
    all.Miesiac = slot(record, 2).toInt();

    if (classifications && !all.Wiersze.isEmpty()) {
        // Each listed entry's categories and classifications, "Kategoria: klasyfikacja".
        const QMap<int, QString> names = KlasyfikacjeZapisow(
            connection, QStringLiteral("select ID from kp_v_rejestr_vat where ") + source.Warunek, source.Wartosci);
        for (TWierszKsiegi& row : all.Wiersze)
            row.Opis = names.value(row.Id);
    }

    TOpcjeWydruku options;
    options.SumaNetto = true;
    options.SumaVat = true;
    TKsiegaDoDruku book;
    book.Kolumny = kolumny(options, used, sales, false,
                           classifications ? QStringLiteral("Kategorie i klasyfikacje") : QString());
    book.Firma = firmHeading(slot(record, 3).toString(), slot(record, 4).toString(), slot(record, 9).toString());
    book.Tytul = QStringLiteral("Lista transakcji: ") + slot(record, 8).toString() +
                 (owner < 0 ? QStringLiteral(" (w buforze)") : QString());
    const QString filter = slot(record, 6).toString().trimmed();
    book.Okres = filter.isEmpty() ? QStringLiteral("Filtr: wszystkie zapisy") : QStringLiteral("Filtr: ") + filter;
    book.Miesiace.append(all);
    return book;
}

TKsiegaDoDruku WczytajWSTODoDruku(TADOConnection& connection, const QVariantList& record)
{
    const QVariantMap query = slot(record, 40).toMap();
    const int company = slot(record, 0).toInt();
    const QDate from = dateOf(slot(record, 12));
    const QDate to = dateOf(slot(record, 10));
    const int printout = slot(record, 47).toInt();
    // 12 and 13: the IOSS or OSS register of the period, read from the positions the register of
    // the current period lists (its statement with its bound values), with their euro amounts.
    const bool positions = printout == 12 || printout == 13;
    int signedRegister = 0;
    dormo::db::Recordset rows;
    if (positions) {
        const QString list = query.value(QStringLiteral("Zapytanie")).toString();
        if (list.isEmpty() || company <= 0 || !from.isValid() || !to.isValid() || from > to)
            throw Exception(QStringLiteral("Rejestr OSS/IOSS wymaga listy pozycji, firmy i okresu."));
        // Grouped by country of consumption and rate, each group by tax point and number.
        rows = connection.Query(
            QStringLiteral("select q.ID, q.nr_zapisu_rejestru, q.data_naliczenia_vat, q.data_wystawienia_faktury, "
                           "q.nr_dokumentu, q.kontrahent_nazwa, q.KRAJ_KONSUMPCJI, q.sym_waluty, q.STAWKA, "
                           "q.wartosc_netto_wal, q.wartosc_vat_wal, q.UwagiVAT, 0, q.wartosc_netto_EUR, q.wartosc_VAT_EUR "
                           "from (") +
                list +
                QStringLiteral(") q order by q.KRAJ_KONSUMPCJI, q.STAWKA, q.sym_waluty, q.data_naliczenia_vat, "
                               "q.nr_zapisu_rejestru, q.ID"),
            query.value(QStringLiteral("Wartosci")).toMap());
    } else {
        const QString condition = query.value(QStringLiteral("Warunek")).toString();
        if (condition.isEmpty() ||
            query.value(QStringLiteral("Porzadek")).toString() != QLatin1String("DATA_ZAPISU, NR_ZAPISU_REJESTRU"))
            throw Exception(QStringLiteral("Lista transakcji OSS/IOSS wymaga warunku i porządku listy zapisów."));
        signedRegister = slot(record, 9).toInt();
        if (company <= 0 || signedRegister == 0 || !from.isValid() || !to.isValid() || from > to)
            throw Exception(QStringLiteral("Lista transakcji OSS/IOSS wymaga firmy, rejestru i okresu."));
        QVariantMap values = query.value(QStringLiteral("Wartosci")).toMap();
        values.insert(QStringLiteral("wstoRejestr"), std::abs(signedRegister));
        values.insert(QStringLiteral("wstoWlasciciel"), signedRegister < 0 ? -company : company);
        values.insert(QStringLiteral("wstoOd"), from.toString(Qt::ISODate));
        values.insert(QStringLiteral("wstoPrzed"), to.addDays(1).toString(Qt::ISODate));
        // The list's rows of the register and the period (by tax point, or the document date), booked
        // or in the buffer, grouped by country of consumption and rate, each group in list order.
        rows = connection.Query(
            QStringLiteral("select ID, NR_ZAPISU_REJESTRU, DATA_NALICZENIA_VAT, DATA_WYSTAWIENIA_FAKTURY, NR_DOKUMENTU, "
                           "KONTRAHENT_NAZWA, KRAJ_KONSUMPCJI, SYM_WALUTY, STAWKA, WARTOSC_NETTO_WAL, WARTOSC_VAT_WAL, "
                           "UWAGI, NieDrukujUwagVAT from KP_V_REJESTR_VAT_UE where (") +
                condition +
                QStringLiteral(") and ID_REJESTRU_VAT = :wstoRejestr and ID_FIRMY = :wstoWlasciciel and "
                               "coalesce(DATA_NALICZENIA_VAT, DATA_WYSTAWIENIA_FAKTURY) >= :wstoOd and "
                               "coalesce(DATA_NALICZENIA_VAT, DATA_WYSTAWIENIA_FAKTURY) < :wstoPrzed "
                               "order by KRAJ_KONSUMPCJI, STAWKA, SYM_WALUTY, DATA_ZAPISU, NR_ZAPISU_REJESTRU, ID"),
            values);
    }
    TKsiegaDoDruku book;
    const QLocale polish(QLocale::Polish);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString country = rows->Value(6).toString();
        const QString currency = rows->Value(7).toString();
        const QString rate = rows->Value(8).isNull() ? QString() : polish.toString(rows->Value(8).toDouble(), 'g', 6) + u'%';
        const QString group = (country.isEmpty() ? QStringLiteral("--") : country) + u' ' + rate + u' ' + currency;
        if (book.Miesiace.isEmpty() || book.Miesiace.last().Podpis != group) {
            TMiesiacKsiegi section;
            section.Rok = from.year();
            section.Miesiac = from.month();
            section.Podpis = group;
            book.Miesiace.append(section);
        }
        TWierszKsiegi row;
        row.Id = rows->Value(0).toInt();
        row.Nr = rows->Value(1).toInt();
        row.Data = dateOf(rows->Value(2));
        row.DataWpisu = dateOf(rows->Value(3));
        row.Dokument = rows->Value(4).toString();
        row.Nazwa = rows->Value(5).toString();
        row.NIP = country;
        row.Adres = currency;
        row.Opis = rate;
        if (rows->Value(12).toInt() == 0)
            row.Uwagi = rows->Value(11).toString();
        const qint64 net = grosze(rows->Value(9));
        const qint64 vat = grosze(rows->Value(10));
        row.Kwoty[kSumaNetto] = net;
        row.Kwoty[kSumaVat] = vat;
        row.Kwoty[kSumaBrutto] = net + vat;
        if (positions) {
            row.Kwoty[kRejestrNetto] = grosze(rows->Value(13));
            row.Kwoty[kRejestrVat] = grosze(rows->Value(14));
        }
        book.Miesiace.last().Wiersze.append(row);
    }
    if (book.Miesiace.isEmpty()) {
        TMiesiacKsiegi none;
        none.Rok = from.year();
        none.Miesiac = from.month();
        book.Miesiace.append(none);
    }
    QList<TKolumnaWydruku>& columns = book.Kolumny;
    const auto add = [&columns](TKolumnaWydruku::Rodzaj kind, const QString& title, int weight, int key = 0) {
        columns.append({QString::number(columns.size() + 1), title, kind, key, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 1);
    add(TKolumnaWydruku::Data, QStringLiteral("Data powstania obowiązku"), 2);
    add(TKolumnaWydruku::DataWpisu, QStringLiteral("Data dokumentu"), 2);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Nr dokumentu"), 2);
    add(TKolumnaWydruku::Nazwa, QStringLiteral("Kontrahent"), 3);
    add(TKolumnaWydruku::NIP, QStringLiteral("Kraj konsumpcji"), 1);
    add(TKolumnaWydruku::Adres, QStringLiteral("Kod waluty"), 1);
    add(TKolumnaWydruku::Opis, QStringLiteral("Stawka"), 1);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Netto"), 2, kSumaNetto);
    add(TKolumnaWydruku::Kwota, QStringLiteral("VAT"), 2, kSumaVat);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Brutto"), 2, kSumaBrutto);
    if (positions) {
        add(TKolumnaWydruku::Kwota, QStringLiteral("Netto €"), 2, kRejestrNetto);
        add(TKolumnaWydruku::Kwota, QStringLiteral("VAT €"), 2, kRejestrVat);
    }
    add(TKolumnaWydruku::Uwagi, QStringLiteral("Uwagi"), 3);
    book.Firma = firmHeading(slot(record, 2).toString(), slot(record, 1).toString(), slot(record, 3).toString());
    if (positions)
        book.Tytul = (printout == 12 ? QStringLiteral("Rejestr IOSS: ") : QStringLiteral("Rejestr OSS: ")) +
                     slot(record, 20).toString();
    else
        book.Tytul = (printout == 10 ? QStringLiteral("Lista transakcji IOSS: ") : QStringLiteral("Lista transakcji OSS: ")) +
                     slot(record, 20).toString() +
                     (signedRegister < 0 ? QStringLiteral(" (w buforze)") : QStringLiteral(" (zaksięgowane)"));
    book.Okres = QStringLiteral("Okres") + slot(record, 50).toString();
    return book;
}

namespace {

// The period of a book of positions as the register window names it: "marzec roku 2025" for a
// month, "I kwartał roku 2025" for a VAT quarter, the dates otherwise.
QString okresPozycji(const QDate& from, const QDate& to)
{
    static const char* const months[] = {"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec",
                                         "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
    static const char* const roman[] = {"I", "II", "III", "IV"};
    const QString year = QStringLiteral(" roku ") + QString::number(from.year());
    if (from.day() == 1 && to == from.addMonths(1).addDays(-1))
        return QString::fromUtf8(months[from.month() - 1]) + year;
    if (from.day() == 1 && (from.month() - 1) % 3 == 0 && to == from.addMonths(3).addDays(-1))
        return QString::fromLatin1(roman[(from.month() - 1) / 3]) + QStringLiteral(" kwartał") + year;
    return QStringLiteral("od %1 do %2").arg(day(from), day(to));
}

} // namespace

bool SaPozycjeOkresu(const QVariantList& record)
{
    const int kind = SlotRaportu(record, 23).toInt();
    return (kind == 1 || kind == 5) && SlotRaportu(record, 40).typeId() == QMetaType::QVariantMap;
}

TKsiegaDoDruku WczytajPozycjeOkresuDoDruku(TADOConnection& connection, const QVariantList& record, TWydrukPozycji kind)
{
    // The window's list with its bound values, re-read in the window's order. The order's
    // columns come as names: only plain column names of the list are taken.
    const QVariantMap query = slot(record, 40).toMap();
    const QString list = query.value(QStringLiteral("Zapytanie")).toString();
    if (list.isEmpty())
        throw Exception(QStringLiteral("Wydruk rejestru za bieżący okres wymaga listy pozycji."));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList order;
    for (const QVariant& key : slot(record, 37).toList()) {
        const QVariantMap k = key.toMap();
        const QString column = k.value(QStringLiteral("Kolumna")).toString();
        if (!name.match(column).hasMatch())
            throw Exception(QStringLiteral("Nieznana kolumna porządku pozycji rejestru: ") + column);
        order << QStringLiteral("q.") + column +
                     (k.value(QStringLiteral("Malejaco")).toBool() ? QStringLiteral(" desc nulls last")
                                                                   : QStringLiteral(" asc nulls first"));
    }
    order << QStringLiteral("q.ID");
    const int side = slot(record, 25).toInt();
    const bool sales = side != 2;
    QString where;
    QVariantMap values = query.value(QStringLiteral("Wartosci")).toMap();
    if (kind == TWydrukPozycji::PodzielonaPlatnosc)
        where = QStringLiteral(" where coalesce(q.MPP_Rodzaj, 0) <> 0");
    else if (kind == TWydrukPozycji::KodyJPK && slot(record, 27).toBool())
        where = QStringLiteral(" where coalesce(q.RODZAJ_TRANSAKCJI_HANDLOWEJ, '') <> ''");
    auto rows = connection.Query(
        QStringLiteral("select q.ID, q.Nr_Zapisu_rejestru, q.DATA_WYSTAWIENIA_FAKTURY, q.DataNaWydruk, "
                       "q.data_odbioru_faktury, q.NR_DOKUMENTU, q.Kontrahent_nazwa, q.NIP_VAT, q.Wartosc_netto, "
                       "q.Wartosc_vat, q.RWartoscNetto, q.RWartoscVAT, q.SkrotNazwy, q.RODZAJ_TRANSAKCJI_HANDLOWEJ "
                       "from (") +
            list + QStringLiteral(") q") + where + QStringLiteral(" order by ") + order.join(QStringLiteral(", ")),
        values);
    const QDate from = dateOf(slot(record, 12));
    const QDate to = dateOf(slot(record, 10));
    const bool collective = slot(record, 23).toInt() == 5;
    TMiesiacKsiegi all;
    all.Rok = from.year();
    all.Miesiac = from.month();
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TWierszKsiegi row;
        row.Id = rows->Value(0).toInt();
        row.Nr = rows->Value(1).toInt();
        row.Data = dateOf(rows->Value(2));
        row.DataWpisu = dateOf(rows->Value(sales ? 3 : 4));
        row.Dokument = rows->Value(5).toString();
        row.Nazwa = rows->Value(6).toString();
        row.NIP = DisplayTaxNumber(rows->Value(7).toString());
        const qint64 net = grosze(rows->Value(8));
        const qint64 vat = grosze(rows->Value(9));
        row.Kwoty[kSumaNetto] = net;
        row.Kwoty[kSumaVat] = vat;
        row.Kwoty[kSumaBrutto] = net + vat;
        row.Kwoty[kRejestrNetto] = grosze(rows->Value(10));
        row.Kwoty[kRejestrVat] = grosze(rows->Value(11));
        row.Adres = rows->Value(12).toString();
        row.Opis = rows->Value(13).toString();
        all.Wiersze.append(row);
    }

    TKsiegaDoDruku book;
    QList<TKolumnaWydruku>& columns = book.Kolumny;
    const auto add = [&columns](TKolumnaWydruku::Rodzaj type, const QString& title, int weight, int key = 0) {
        columns.append({QString::number(columns.size() + 1), title, type, key, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 1);
    add(TKolumnaWydruku::Data, QStringLiteral("Data wystawienia"), 2);
    add(TKolumnaWydruku::DataWpisu, sales ? QStringLiteral("Data sprzedaży") : QStringLiteral("Data otrzymania"), 2);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Nr dokumentu"), 2);
    add(TKolumnaWydruku::Nazwa, QStringLiteral("Kontrahent"), 3);
    add(TKolumnaWydruku::NIP, QStringLiteral("NIP kontrahenta"), 2);
    if (collective)
        add(TKolumnaWydruku::Adres, QStringLiteral("Symbol rej."), 1);
    if (kind == TWydrukPozycji::KodyJPK)
        add(TKolumnaWydruku::Opis, QStringLiteral("Kody transakcji"), 3);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Netto"), 2, kSumaNetto);
    add(TKolumnaWydruku::Kwota, QStringLiteral("VAT"), 2, kSumaVat);
    if (!sales) {
        add(TKolumnaWydruku::Kwota, QStringLiteral("Netto w rejestrze"), 2, kRejestrNetto);
        add(TKolumnaWydruku::Kwota, QStringLiteral("VAT w rejestrze"), 2, kRejestrVat);
    }
    add(TKolumnaWydruku::Kwota, QStringLiteral("Brutto"), 2, kSumaBrutto);
    book.Firma = firmHeading(slot(record, 2).toString(), slot(record, 1).toString(), slot(record, 3).toString());
    const QString register_ = slot(record, 20).toString().trimmed();
    switch (kind) {
    case TWydrukPozycji::Rejestr:
        book.Tytul = (sales ? QStringLiteral("Rejestr sprzedaży VAT: ") : QStringLiteral("Rejestr zakupów VAT: ")) + register_;
        break;
    case TWydrukPozycji::PodzielonaPlatnosc:
        book.Tytul = QStringLiteral("Dokumenty zapłacone przez VAT PP: ") + register_;
        break;
    case TWydrukPozycji::KodyJPK:
        book.Tytul = QStringLiteral("Lista transakcji JPK: ") + register_ +
                     (slot(record, 27).toBool() ? QStringLiteral(" (pozycje z kodami)") : QString());
        break;
    }
    book.Okres = QStringLiteral("Okres: ") + okresPozycji(from, to);
    book.Miesiace.append(all);
    return book;
}

void RegisterVatRegisterPrintouts()
{
    RegisterBookReport(QStringLiteral("WSTO"), [](TADOConnection* connection, const QVariantList& record) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        return WczytajWSTODoDruku(*connection, record);
    });
    for (const bool sales : {true, false}) {
        RegisterBookReport(sales ? QStringLiteral("RejestrSprzedazyVAT_201401") : QStringLiteral("RejestrZakupuVAT_201401"),
                           [sales](TADOConnection* connection, const QVariantList& record) {
                               if (!connection)
                                   throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
                               // The register of the current period hands its positions.
                               if (SaPozycjeOkresu(record))
                                   return WczytajPozycjeOkresuDoDruku(*connection, record, TWydrukPozycji::Rejestr);
                               return WczytajRejestrVATDoDruku(*connection,
                                                               TParametryRejestruDoDruku::ZSlotow(record, sales));
                           });
    }
    RegisterBookReport(QStringLiteral("ListaTransakcjiVAT_PP"), [](TADOConnection* connection, const QVariantList& record) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        return WczytajPozycjeOkresuDoDruku(*connection, record, TWydrukPozycji::PodzielonaPlatnosc);
    });
    RegisterBookReport(QStringLiteral("ListaTransakcjiJPK"), [](TADOConnection* connection, const QVariantList& record) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        return WczytajPozycjeOkresuDoDruku(*connection, record, TWydrukPozycji::KodyJPK);
    });
    for (const bool classifications : {false, true}) {
        RegisterBookReport(classifications ? QStringLiteral("ListaTransakcjiVATKK") : QStringLiteral("ListaTransakcjiVAT"),
                           [classifications](TADOConnection* connection, const QVariantList& record) {
                               if (!connection)
                                   throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
                               return WczytajListeVATDoDruku(*connection, record, classifications);
                           });
    }
}

} // namespace Dormos
