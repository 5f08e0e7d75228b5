#include "dormo/integrations/VelmoUtilVX.h"

#include "dormo/integrations/CompanionLibrary.h"
#include "platform/quenta/EQuenta.h"

namespace {

TVelmoUtilVX::TPobierzDaneGUS& gusEntry()
{
    static TVelmoUtilVX::TPobierzDaneGUS entry;
    return entry;
}

TVelmoUtilVX::TAktualizujTabeleBankow& banksEntry()
{
    static TVelmoUtilVX::TAktualizujTabeleBankow entry;
    return entry;
}

[[noreturn]] void missingEntry(const char* name)
{
    throw LastErrorException(QStringLiteral("GetProcAddress"), QStringLiteral("Mapowanie funkcji ") + QLatin1String(name));
}

} // namespace

void TVelmoUtilVX::ZainstalujPobierzDaneGUS(TPobierzDaneGUS entry)
{
    gusEntry() = std::move(entry);
}

void TVelmoUtilVX::ZainstalujAktualizujTabeleBankow(TAktualizujTabeleBankow entry)
{
    banksEntry() = std::move(entry);
}

bool TVelmoUtilVX::CzyBibliotekaIstnieje() const
{
    return bool(gusEntry()) || bool(banksEntry());
}

void TVelmoUtilVX::ZaladujBiblioteke() const
{
    if (!CzyBibliotekaIstnieje())
        throw EQuenta(QStringLiteral("Brak zainstalowanej biblioteki VelmoUtilVX.\nProszę zainstalować aktualną wersję "
                                     "programu Velmo Dormo na tym komputerze."));
}

QString TVelmoUtilVX::PobierzDaneGUS(const QString& text) const
{
    ZaladujBiblioteke();
    if (!gusEntry())
        missingEntry("PobierzGUSokno");
    return gusEntry()(text);
}

void TVelmoUtilVX::AktualizujTabeleBankow() const
{
    ZaladujBiblioteke();
    if (!banksEntry())
        missingEntry("AktualizujTabeleBankow");
    banksEntry()();
}
