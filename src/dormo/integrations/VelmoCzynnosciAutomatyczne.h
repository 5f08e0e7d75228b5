#pragma once
// The bridge to the maker's services manager: its library (the list of automatic actions, the
// key of a task), the folder of its programs (the platform's tenant configuration tool) and the
// automatic downloads of exchange-rate tables, which are its tasks in ZADANIA_AUTO_CZYNNOSCI.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "dormo/integrations/CompanionLibrary.h"

class TVelmoCzynnosciAutomatyczne
{
public:
    TVelmoCzynnosciAutomatyczne();

    // The maker's common folder followed by "Velmo Czynnosci automatyczne".
    static QString Folder();
    QString FolderBiblioteki() const { return m_library.FolderBiblioteki(); }
    QString SciezkaBiblioteki() const { return m_library.SciezkaBiblioteki(); }
    static QString SciezkaKonfiguracjiTenanta();
    bool CzyBibliotekaIstnieje() const { return m_library.CzyBibliotekaIstnieje(); }
    void ZaladujBiblioteke() { m_library.ZaladujBiblioteke(); }
    bool IsLoaded() const { return m_library.IsLoaded(); }

    void PokazListeCzynnosci();
    void UtworzKlucz(int taskId);

    // Runs the tenant configuration tool with the context text as its one argument, the program
    // folder as its working folder, and waits for it with the owner window disabled (it keeps
    // painting). A missing tool is a refusal; a tool that does not start raises.
    static void UruchomKonfiguracjeTenanta(const QByteArray& context, quintptr owner);

private:
    TCompanionLibrary m_library;
};

// The automatic downloads of the NBP and ECB tables: adds the tasks that are switched on and
// removes those switched off, then has the services manager create the key of each new task.
void DodajAutoPobieranieKursow(bool nbp, bool ecb);
// Which of the two downloads exist.
void CzyAutoPobieranieKursow(bool& nbp, bool& ecb);
