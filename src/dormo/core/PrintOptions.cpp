#include "dormo/core/PrintOptions.h"

#include "platform/vcl/IniFile.h"

namespace {

const QString kInne = QStringLiteral("Inne");

} // namespace

void PrintOptions::Reset()
{
    DF_DrukujPoDodaniu = false;
    DF_DrukujPoAktualizacji = false;
    OLAPOtworz = true;
}

void LoadPrintOptions(TIniFile& ini)
{
    PrintOptions::DF_DrukujPoDodaniu =
        ini.ReadBool(kInne, QStringLiteral("DF_DrukujPoDodaniu"), PrintOptions::DF_DrukujPoDodaniu);
    PrintOptions::DF_DrukujPoAktualizacji =
        ini.ReadBool(kInne, QStringLiteral("DF_DrukujPoAktualizacji"), PrintOptions::DF_DrukujPoAktualizacji);
    PrintOptions::OLAPOtworz = ini.ReadBool(kInne, QStringLiteral("OLAPOtworz"), true);
}

void SavePrintOptions(TIniFile& ini)
{
    ini.WriteBool(kInne, QStringLiteral("DF_DrukujPoDodaniu"), PrintOptions::DF_DrukujPoDodaniu);
    ini.WriteBool(kInne, QStringLiteral("DF_DrukujPoAktualizacji"), PrintOptions::DF_DrukujPoAktualizacji);
    ini.WriteBool(kInne, QStringLiteral("OLAPOtworz"), PrintOptions::OLAPOtworz);
}
