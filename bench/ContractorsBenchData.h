#pragma once
// The contractors of the benchmarks: perCompany contractors in each of the companies (ids 1 …),
// each with a history of three VAT-payer checks. The contractor numbered x has the NIP
// "%010d" of x (its NIPL), the short name "Kontrahent %06d" of a shuffled number and the full
// name "Kontrahent numer x sp. z o.o.".

#include <QString>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"

inline void FillContractorsBench(TADOConnection& c, int companies, int perCompany)
{
    const QVariantMap n{{QStringLiteral("n"), companies * perCompany}, {QStringLiteral("k"), perCompany}};
    const QString numbers =
        QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) ");
    c.Exec(numbers + QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
                                    "NIPL, MIEJSCOWOSC, ULICA_LOKAL, PLATNIK_VAT, ODBIORCA) select x, (x - 1) / :k "
                                    "+ 1, printf('Kontrahent %06d', (x * 7919) % :k), printf('Kontrahent numer %d "
                                    "sp. z o.o.', x), printf('%03d-%03d-%02d-%02d', x % 1000, x % 997, x % 100, x "
                                    "% 97), printf('%010d', x), 'Kraków', 'ul. Długa 1', 1, 1 from n"),
           n);
    // Three checks of every contractor: the newest says active for two thirds of them.
    c.Exec(numbers + QStringLiteral(", k(r) as (select 0 union all select r + 1 from k where r < 2) "
                                    "insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, "
                                    "CZYNNY_DATA) select x, 2, case when r < 2 then (x + r) % 2 else "
                                    "case when x % 3 = 0 then 0 else 1 end end, 80000 + r * 30 from n, k"),
           {{QStringLiteral("n"), companies * perCompany}});
    c.Exec(QStringLiteral("analyze"));
}
