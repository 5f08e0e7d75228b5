#include "dormo/finance/ZestawienieSprzedazyDruk.h"

#include <cstdlib>

#include <QDate>

#include "dormo/finance/ZestawienieSprzedazy.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// Keys of the totals among the per-rate amounts of a row.
constexpr int kNetto = 1001;
constexpr int kVat = 1002;
constexpr int kBrutto = 1003;

} // namespace

TKsiegaDoDruku WczytajZestawienieSprzedazyDoDruku(TADOConnection& connection, const QVariantList& record, bool from2011)
{
    const int owner = SlotRaportu(record, 0).toInt();
    const int entry = SlotRaportu(record, 47).toInt();
    if (owner == 0 || entry <= 0)
        throw Exception(QStringLiteral("Wydruk zestawienia faktur sprzedaży wymaga firmy i zestawienia."));
    const QVariant found = connection.Scalar(
        QStringLiteral("select count(*) from KP_ZAPIS where ID = :id and id_firmy_abs = :firma and coalesce(ZEST_SPRZED, 0) = 1"),
        {{QStringLiteral("id"), entry}, {QStringLiteral("firma"), std::abs(owner)}});
    if (found.toInt() == 0)
        throw Exception(QStringLiteral("Nie znaleziono zestawienia faktur sprzedaży do wydruku."));

    // The edition's rates: each rate with VAT gives a net and a VAT column, then 0 %, exempt and
    // outside the scope; amounts in rates of the other edition still count in the totals.
    TKsiegaDoDruku book;
    QMap<QString, int> keys;
    int n = 0;
    const auto add = [&](TKolumnaWydruku::Rodzaj type, const QString& title, int base, int weight) {
        book.Kolumny.append({QString::number(++n), title, type, base, weight});
    };
    add(TKolumnaWydruku::Lp, QStringLiteral("Lp."), 0, 1);
    add(TKolumnaWydruku::Dokument, QStringLiteral("Numer faktury"), 0, 3);
    add(TKolumnaWydruku::NIP, QStringLiteral("Nr IP kontrahenta"), 0, 3);
    const QDate edition = from2011 ? QDate(2011, 1, 1) : QDate(2010, 12, 31);
    for (const TStawkaZestawienia& rate : StawkiZestawienia(edition)) {
        if (rate.ZVat) {
            keys.insert(QStringLiteral("N") + rate.Kod, keys.size() + 1);
            add(TKolumnaWydruku::Kwota, QStringLiteral("Netto %1%").arg(rate.Procent), keys.size(), 2);
            keys.insert(QStringLiteral("V") + rate.Kod, keys.size() + 1);
            add(TKolumnaWydruku::Kwota, QStringLiteral("VAT %1%").arg(rate.Procent), keys.size(), 2);
        }
    }
    for (const auto& [code, title] : {std::pair{"N0", "0%"}, std::pair{"NZW", "Zwolnione"}, std::pair{"NNP", "Nie podlega"}}) {
        keys.insert(QString::fromLatin1(code), keys.size() + 1);
        add(TKolumnaWydruku::Kwota, QString::fromUtf8(title), keys.size(), 2);
    }
    add(TKolumnaWydruku::Kwota, QStringLiteral("Wartość netto"), kNetto, 2);
    add(TKolumnaWydruku::Kwota, QStringLiteral("VAT"), kVat, 2);
    add(TKolumnaWydruku::Kwota, QStringLiteral("Wartość brutto"), kBrutto, 2);

    TMiesiacKsiegi all;
    for (const TFakturaZestawienia& invoice : WczytajFakturyZestawienia(connection, entry)) {
        TWierszKsiegi row;
        row.Id = invoice.Id;
        row.Dokument = invoice.Numer;
        row.NIP = invoice.Nip;
        for (auto it = invoice.Grosze.cbegin(); it != invoice.Grosze.cend(); ++it)
            if (const int key = keys.value(it.key()); key > 0)
                row.Kwoty[key] += it.value();
        row.Kwoty[kNetto] = invoice.Netto();
        row.Kwoty[kVat] = invoice.Vat();
        row.Kwoty[kBrutto] = invoice.Brutto();
        all.Wiersze.append(row);
    }
    const QDate date = DataWartosci(SlotRaportu(record, 69));
    all.Rok = date.isValid() ? date.year() : 0;
    all.Miesiac = date.isValid() ? date.month() : 0;

    book.Firma = NaglowekFirmy(record);
    book.Tytul = QStringLiteral("Zestawienie faktur sprzedaży VAT numer ") + SlotRaportu(record, 68).toString();
    if (owner < 0)
        book.Tytul += QStringLiteral(" Dokumenty niezaksięgowane");
    book.Okres = date.isValid() ? QStringLiteral("z dnia ") + date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Zestawienie");
    book.Miesiace.append(all);
    return book;
}

void RegisterSalesStatementPrintouts()
{
    for (const bool from2011 : {false, true})
        RegisterBookReport(from2011 ? QStringLiteral("ZestawienieFVATSprzedazy_201101") : QStringLiteral("ZestawienieFVATSprzedazy"),
                           [from2011](TADOConnection* connection, const QVariantList& record) {
                               if (!connection)
                                   throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
                               return WczytajZestawienieSprzedazyDoDruku(*connection, record, from2011);
                           });
}

} // namespace Dormos
