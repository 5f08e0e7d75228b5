#include "platform/tools/Lumira.h"

TDateTime TLumira::DataPL20()
{
    return TDateTime::FromDate(2022, 7, 1);
}
