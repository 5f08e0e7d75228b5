#include "platform/tools/SysTools.h"

QString TSysTools::Monit(int objectType)
{
    return QStringLiteral("MonitorujZmiany") + QString::number(objectType);
}
