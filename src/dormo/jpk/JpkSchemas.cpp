#include "dormo/jpk/JpkSchemas.h"

QString NazwaSchematuJPK(int code)
{
    switch (code) {
    case ksJPK_EWP: return QStringLiteral("JPK_EWP");
    case ksJPK_FA: return QStringLiteral("JPK_FA");
    case ksJPK_KR: return QStringLiteral("JPK_KR");
    case ksJPK_MAG: return QStringLiteral("JPK_MAG");
    case ksJPK_PKPIR: return QStringLiteral("JPK_PKPIR");
    case ksJPK_VAT: return QStringLiteral("JPK_VAT");
    case ksJPK_WB: return QStringLiteral("JPK_WB");
    case ksJPK_FARR: return QStringLiteral("JPK_FARR");
    case ksJPK_V7: return QStringLiteral("JPK_V7");
    case ksJPK_ST: return QStringLiteral("JPK_ST");
    default: return {};
    }
}

QList<int> OferowaneSchematyJPK(int year)
{
    QList<int> codes{ksJPK_VAT, ksJPK_V7};
    if (year >= 2026) codes << ksJPK_EWP << ksJPK_PKPIR << ksJPK_ST;
    return codes;
}
