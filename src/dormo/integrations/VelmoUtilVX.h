#pragma once
// The utility services the contractors and banks reach: the look-up of a party in the
// statistical office's register (GUS) by its tax number and the update of the banks dictionary
// from the central bank's list. This program carries both itself (the register search and the
// list import of the banks' unit), so its "library" is the pair of entries those units install;
// the bridge is made for one operation, as the library would be loaded for one, and hands the
// entries no connection values.

#include <functional>

#include <QString>

class TVelmoUtilVX
{
public:
    // The tagged answer of the register search for a tax number (empty: the search asks for one).
    using TPobierzDaneGUS = std::function<QString(const QString& text)>;
    // Updates the banks dictionary; raises with the reason when it could not.
    using TAktualizujTabeleBankow = std::function<void()>;

    // The units that carry the services install them once (at start).
    static void ZainstalujPobierzDaneGUS(TPobierzDaneGUS entry);
    static void ZainstalujAktualizujTabeleBankow(TAktualizujTabeleBankow entry);

    // Whether any of the services is installed.
    bool CzyBibliotekaIstnieje() const;
    // None installed: EQuenta "Brak zainstalowanej biblioteki VelmoUtilVX.\n…".
    void ZaladujBiblioteke() const;

    // The register's answer: tagged fields ("<REGON>" when a party was chosen) or a message
    // field ("EXIT" when the search was left without a choice).
    QString PobierzDaneGUS(const QString& text) const;
    void AktualizujTabeleBankow() const;
};
