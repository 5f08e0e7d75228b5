#pragma once
// The rows several benchmarks sum: two companies (7 and 8) with one VAT register each, their
// entries of 2025 in ten rates, and the categories and classifications of company 7.

#include <QString>
#include <QStringList>

#include "platform/db/ADOConnection.h"

namespace vat_bench_data {

// The ten rates of the entries, one a row, by x / 2 % 10 (x % 2 is the company).
inline const char* const kRates[] = {"23", "22", "8", "7", "5", "5n", "3", "0", "ZW", "NP"};

// The ten rates' sums ("sum(z.n23), sum(z.v23), …"), seventeen columns.
inline QStringList RateSums()
{
    QStringList sums;
    for (int i = 0; i < 10; ++i) {
        const QString r = QString::fromLatin1(kRates[i]);
        sums << QStringLiteral("sum(z.n%1)").arg(r);
        if (i < 7)
            sums << QStringLiteral("sum(z.v%1)").arg(r);
    }
    return sums;
}

// Companies 7 and 8, each with register 1 or 2 of the name and variant, and perCompany entries
// each in it: the day of 2025 (also the VAT date) from x, every twentieth a correction, every
// fiftieth waiting in the buffer; the direction and the ledger column given, and further columns
// with their values (SQL over x) where a benchmark needs them.
inline void FillVatRegisters(TADOConnection& c, int perCompany, const QString& registerName, int variant,
                             int direction, int column, const QString& moreColumns = {},
                             const QString& moreValues = {})
{
    for (int company : {7, 8}) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, :n, :n, 1)"),
               {{QStringLiteral("f"), company}, {QStringLiteral("n"), QStringLiteral("Firma %1").arg(company)}});
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                              "values (:r, :f, :n, :w, 3)"),
               {{QStringLiteral("r"), company - 6},
                {QStringLiteral("f"), company},
                {QStringLiteral("n"), registerName},
                {QStringLiteral("w"), variant}});
    }
    QStringList columns;
    QStringList values;
    for (int i = 0; i < 10; ++i) {
        const QString r = QString::fromLatin1(kRates[i]);
        columns << QStringLiteral("n") + r;
        values << QStringLiteral("case when x / 2 % 10 = %1 then x % 1000 + 0.25 end").arg(i);
        if (i < 7) {
            columns << QStringLiteral("v") + r;
            values << QStringLiteral("case when x / 2 % 10 = %1 then x % 100 + 0.5 end").arg(i);
        }
    }
    const QString day =
        QStringLiteral("'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2)");
    c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                          "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                          "KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, "
                          "ID_REJESTRU_VAT, DATA_NALICZENIA_VAT, KOREKTA, typ_vat, ") +
               moreColumns + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") select x, case when x % 50 = 0 then -(7 + x % 2) else 7 + x % 2 end, 7 + x % 2, 100, ") +
               day + QStringLiteral(", x, %1, %2, x % 1000, 'PLN', 'FV/' || x, x % 1000, 0, 1 + x % 2, ").arg(direction).arg(column) +
               day + QStringLiteral(", case when x % 20 = 0 then 1 else 0 end, 1, ") + moreValues +
               values.join(QStringLiteral(", ")) + QStringLiteral(" from n"),
           {{QStringLiteral("n"), perCompany * 2}});
}

// Purchases of register "Zakupy" (variant 2), deducted in the month of their day, the deduction
// kinds full, proportional and none in turn.
inline void FillPurchases(TADOConnection& c, int perCompany)
{
    FillVatRegisters(c, perCompany, QStringLiteral("Zakupy"), 2, 2, 10,
                     QStringLiteral("MIESIAC_ODLICZENIA_VAT, KodOdliczeniaVAT, "),
                     QStringLiteral("'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-01', "
                                    "case x % 3 when 0 then 1 when 1 then 2 else 400 end, "));
}

// Company 7's 20 categories of 25 classifications each, five at the top, ten under them and ten
// on a third level; 30 % of the entries (of every company) in two classifications.
inline void FillCategories(TADOConnection& c, int company)
{
    c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 20) "
                          "insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) "
                          "select x, 'Kategoria ' || x, :f, 1 from n"),
           {{QStringLiteral("f"), company}});
    c.Exec(QStringLiteral(
        "with recursive n(x) as (select 0 union all select x + 1 from n where x < 499) "
        "insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
        "select x + 1, case when x % 25 < 5 then 0 when x % 25 < 15 then x - x % 25 + 1 + (x % 25 - 5) % 5 "
        "else x - x % 25 + 6 + (x % 25 - 15) end, x / 25 + 1, 'Klasyfikacja ' || (x + 1), "
        "case when x % 25 < 5 then 1 when x % 25 < 15 then 2 else 3 end from n"));
    c.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select ID, ID % 500 + 1 from "
                          "KP_ZAPIS where ID % 10 < 3 union select ID, ID * 7 % 500 + 1 from KP_ZAPIS where ID % 10 < 3"));
}

} // namespace vat_bench_data
