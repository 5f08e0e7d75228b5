#pragma once
// The program's companion library of the e-office document exchange: its data-source window
// ("Import dokumentów") and its document inbox ("Skrzynka odbiorcza portalu eOrvik"). The main
// window owns one bridge, made on first use; before a context switch it closes the library's
// windows, after it the bridge's context describes the new company and month.

#include <QtGlobal>

#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/VelmoApplicationContext.h"

class TDormoExchange
{
public:
    // messages: the main window's message endpoint, offered to a library that connects to it.
    explicit TDormoExchange(quintptr owner, quint32 messages = 0);
    // The library's windows are closed (when the inbox was used) before the library is freed.
    ~TDormoExchange();

    QString FolderBiblioteki() const { return m_library.FolderBiblioteki(); }
    QString SciezkaBiblioteki() const { return m_library.SciezkaBiblioteki(); }
    bool CzyBibliotekaIstnieje() const { return m_library.CzyBibliotekaIstnieje(); }
    void ZaladujBiblioteke() { m_library.ZaladujBiblioteke(); }
    void OdswiezKontekst() { m_context.Odswiez(); }

    void ShowDataSourceForm();
    void ShowInBox();
    // Nothing unless the inbox was opened during the bridge's life.
    void CloseAllWindows();

    TVelmoApplicationContext& Context() { return m_context; }
    bool IsLoaded() const { return m_library.IsLoaded(); }

private:
    void showWindow(const char* entry);

    quintptr m_owner;
    quint32 m_messages;
    bool m_hostOffered = false;
    TCompanionLibrary m_library;
    TVelmoApplicationContext m_context;
};
