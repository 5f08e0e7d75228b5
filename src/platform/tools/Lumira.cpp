#include "platform/tools/Lumira.h"

#include "platform/tools/OpcjeSystemowe.h"

TDateTime TLumira::DataPL20()
{
    return TDateTime::FromDate(2022, 7, 1);
}

TDateTime TLumira::Data12Proc()
{
    return TDateTime::FromDate(2022, 7, 1);
}

TDateTime TLumira::DataLimituMobilnego()
{
    return TDateTime::FromDate(2022, 2, 2);
}

int TLumira::MaxIloscSkladnikowDodatkowychLP()
{
    const QVariant value = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("MaxIloscSkladnikowDodatkowychLP"),
                                                          DomyslnaMaxIloscSkladnikowDodatkowychLP,
                                                          TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0);
    bool ok = false;
    const int limit = value.toInt(&ok);
    return ok && limit > 0 ? limit : DomyslnaMaxIloscSkladnikowDodatkowychLP;
}
