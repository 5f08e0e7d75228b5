#include "dormo/payroll/ResultTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include "platform/grid/NumberFormat.h"
#include "platform/vcl/Exception.h"

namespace {

// The pattern in the program's notation: a space between digit placeholders groups thousands.
QString wzorProgramu(const QString& wzor)
{
    if (wzor == kWzorKwotyWyniku) return QStringLiteral("#,##0.00");
    return wzor;
}

constexpr int kWersjaZapisu = 1;
const QString kKluczWersji = QStringLiteral("drzewo_wynikow");

QJsonArray zapiszWezly(const TDrzewoWynikow& wezly)
{
    QJsonArray tablica;
    for (const TWezelWyniku& w : wezly) {
        QJsonObject o;
        QJsonArray komorki;
        for (const QString& k : w.Komorki)
            komorki.append(k);
        o.insert(QStringLiteral("k"), komorki);
        if (w.Znacznik != 0) o.insert(QStringLiteral("z"), w.Znacznik);
        if (w.Tag != 0) o.insert(QStringLiteral("t"), w.Tag);
        if (!w.Dzieci.empty()) o.insert(QStringLiteral("d"), zapiszWezly(w.Dzieci));
        tablica.append(o);
    }
    return tablica;
}

[[noreturn]] void nieDrzewo(const QString& powod)
{
    throw Exception(QStringLiteral("To nie jest zapisane drzewo wyników: ") + powod);
}

TDrzewoWynikow wczytajWezly(const QJsonValue& wartosc)
{
    if (!wartosc.isArray()) nieDrzewo(QStringLiteral("brak listy węzłów."));
    TDrzewoWynikow wezly;
    for (const QJsonValue& element : wartosc.toArray()) {
        if (!element.isObject()) nieDrzewo(QStringLiteral("węzeł nie jest obiektem."));
        const QJsonObject o = element.toObject();
        const QJsonArray komorki = o.value(QStringLiteral("k")).toArray();
        if (komorki.size() != 5) nieDrzewo(QStringLiteral("węzeł nie ma pięciu kolumn."));
        TWezelWyniku& w = wezly.emplace_back();
        for (int i = 0; i < 5; ++i) {
            if (!komorki[i].isString()) nieDrzewo(QStringLiteral("kolumna węzła nie jest tekstem."));
            w.Komorki[size_t(i)] = komorki[i].toString();
        }
        w.Znacznik = o.value(QStringLiteral("z")).toInt(0);
        w.Tag = o.value(QStringLiteral("t")).toInt(0);
        if (o.contains(QStringLiteral("d"))) w.Dzieci = wczytajWezly(o.value(QStringLiteral("d")));
    }
    return wezly;
}

} // namespace

QString FormatujKwote(double kwota, const QString& wzor)
{
    return FormatNumber(kwota, wzorProgramu(wzor));
}

QString KwotaWyniku(double kwota)
{
    // Only an exact zero is blank: the window hides rows whose value is blank.
    if (kwota == 0.0) return QStringLiteral(" ");
    return FormatujKwote(kwota, kWzorKwotyWyniku);
}

std::array<QString, 5> KomorkiWiersza(const QString& opis, const QString& jednostka, double wartosc,
                                      double lp, const QString& uwagi, int wciecie)
{
    return {opis, jednostka, KwotaWyniku(wartosc), KwotaWyniku(lp), QString(qMax(wciecie, 0), u' ') + uwagi};
}

QString FormatujWierszWyniku(QChar separator, const QString& opis, const QString& jednostka, double wartosc,
                             double lp, const QString& uwagi, int wciecie)
{
    const std::array<QString, 5> k = KomorkiWiersza(opis, jednostka, wartosc, lp, uwagi, wciecie);
    return k[0] + separator + k[1] + separator + k[2] + separator + k[3] + separator + k[4];
}

TWezelWyniku& THT::AddRow(TDrzewoWynikow& drzewo, TWezelWyniku* rodzic, std::array<QString, 5> komorki,
                          int znacznik)
{
    TDrzewoWynikow& cel = rodzic ? rodzic->Dzieci : drzewo;
    TWezelWyniku& w = cel.emplace_back();
    w.Komorki = std::move(komorki);
    w.Znacznik = znacznik;
    return w;
}

TWezelWyniku& THT::AddRow(TDrzewoWynikow& drzewo, TWezelWyniku* rodzic, const QString& wiersz, int znacznik,
                          QChar separator)
{
    const QStringList czesci = wiersz.split(separator);
    std::array<QString, 5> komorki;
    for (int i = 0; i < 5 && i < czesci.size(); ++i)
        komorki[size_t(i)] = czesci[i];
    // More parts than cells: the rest belongs to the remark.
    if (czesci.size() > 5) komorki[4] = czesci.mid(4).join(separator);
    return AddRow(drzewo, rodzic, std::move(komorki), znacznik);
}

double WartoscKomorki(const QString& tekst)
{
    QString liczba;
    liczba.reserve(tekst.size());
    for (QChar c : tekst) {
        if (c == u',')
            liczba += u'.';
        else if (!c.isSpace())
            liczba += c;
    }
    if (liczba.isEmpty()) return 0.0;
    bool ok = false;
    const double wartosc = QLocale::c().toDouble(liczba, &ok);
    return ok ? wartosc : 0.0;
}

void THT::SumaWierszy(TWezelWyniku& wezel, int kolumna, const QString& wzor)
{
    double suma = 0.0;
    for (const TWezelWyniku& dziecko : wezel.Dzieci)
        suma += WartoscKomorki(dziecko.Komorki[size_t(kolumna)]);
    wezel.Komorki[size_t(kolumna)] = FormatujKwote(suma, wzor);
}

QString ZapiszDrzewoWynikow(const TDrzewoWynikow& drzewo)
{
    QJsonObject o;
    o.insert(kKluczWersji, kWersjaZapisu);
    o.insert(QStringLiteral("wezly"), zapiszWezly(drzewo));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

TDrzewoWynikow WczytajTekstDrzewa(const QString& tekst)
{
    QJsonParseError blad;
    const QJsonDocument dokument = QJsonDocument::fromJson(tekst.toUtf8(), &blad);
    if (blad.error != QJsonParseError::NoError) nieDrzewo(blad.errorString() + u'.');
    const QJsonObject o = dokument.object();
    if (o.value(kKluczWersji).toInt(0) != kWersjaZapisu) nieDrzewo(QStringLiteral("nieznany format pliku."));
    return wczytajWezly(o.value(QStringLiteral("wezly")));
}
