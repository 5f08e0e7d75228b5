#pragma once
// A company that files declarations of the given types electronically: e-filing switched on, the
// owner's "UzywajEDeklaracji" option for each type, a NIP and a full name for the header, and
// the test tax office (9001, code 1471) each type goes to.

#include <initializer_list>

#include <QString>

#include "dormo/core/Configuration.h"
#include "platform/db/ADOConnection.h"

inline void CompanyFilesElectronically(TADOConnection& db, int company, std::initializer_list<int> types)
{
    ProgramOptions::UzywajEDeklaracji = 1;
    const QVariantMap firma{{QStringLiteral("f"), company}};
    db.Exec(QStringLiteral("update FIRMA set NIP = '525-000-00-03', NAZWA_PELNA = 'Firma Testowa sp. z o.o.' where "
                           "ID_FIRMY = :f"),
            firma);
    db.Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, KOD_US, TYP_URZEDU) values (9001, 'US Test', '1471', "
                           "'US')"));
    for (const int type : types) {
        const QVariantMap row{{QStringLiteral("f"), company}, {QStringLiteral("t"), type}};
        db.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                               "UdzialowiecProgramFirma) values ('UzywajEDeklaracji', :t, :f, 1)"),
                {{QStringLiteral("f"), company}, {QStringLiteral("t"), QString::number(type)}});
        db.Exec(QStringLiteral("insert into kp_urzad_deklaracji (id_naglowka, id_typu_deklaracji, id_urzedu) values (:f, "
                               ":t, 9001)"),
                row);
    }
}
