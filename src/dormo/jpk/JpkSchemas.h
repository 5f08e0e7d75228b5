#pragma once
// The JPK schemas a readiness record is kept for, by their codes (KOD_SCHEMATU).

#include <QList>
#include <QString>

enum TKodSchematuJPK : int {
    ksJPK_EWP = 0,
    ksJPK_FA = 1,
    ksJPK_KR = 2,
    ksJPK_MAG = 3,
    ksJPK_PKPIR = 4,
    ksJPK_VAT = 5,
    ksJPK_WB = 6,
    ksJPK_FARR = 7,
    ksJPK_V7 = 8,
    ksJPK_ST = 9,
};

// The name of the schema ("JPK_V7"); empty for a code that names none.
QString NazwaSchematuJPK(int code);
// The schemas a record may be added for while the working month lies in the year: "JPK_VAT"
// and "JPK_V7", and from 2026 also "JPK_EWP", "JPK_PKPIR" and "JPK_ST" (the income-tax records).
QList<int> OferowaneSchematyJPK(int year);
