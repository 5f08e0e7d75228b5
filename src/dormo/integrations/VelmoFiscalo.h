#pragma once
// The bridge to the maker's tax-order service: its six entries of the common service library and
// the tests from which the main window decides which of the service's commands it offers. The
// cases list sends cases and shows a case's transaction log through it.

#include <QStringList>
#include <QtGlobal>

#include "dormo/integrations/VelmoPortal.h"

class TVelmoFiscalo final : public TVelmoPortal
{
public:
    explicit TVelmoFiscalo(quintptr owner) : TVelmoPortal(owner) {}

    void UruchomPortal() override;
    void UruchomIntegracje() override;
    void DodajUzytkownikow() override;
    void SynchronizujFirme();
    // One Id_FX_Sprawa with the case.
    void PokazLogTransakcji(int idSprawy);
    // One Id_FX_Sprawa per case, in list order.
    void WyslijSprawy(const QStringList& idSpraw);

    static bool CzyUslugaWlaczona();
    static bool CzyIntegracjaUruchomiona();
    static bool CzyFirmaZsynchronizowana();
    static bool CzyUdzialowiecZsynchronizowany();
    // Whether the maker's ERP product keeps no configuration of the service: its table is
    // missing or empty.
    static bool CzyBrakKonfiguracjiUslugi();

    // The preconditions of the commands, by which the menus offer them.
    static bool CzyPortal();
    static bool CzyIntegracja();
    static bool CzyDodajUzytkownika();
    static bool CzySynchronizujFirme();
    // The cases list (the menus test the right besides).
    static bool CzySprawy();

private:
    void wywolajZParametrami(const char* entry, const QStringList& ids, const QString& logText);
};
