#include "platform/tools/Lumira.h"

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
