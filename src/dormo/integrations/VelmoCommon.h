#pragma once
// The maker's common service library, bound for the preview of an entry's attachment: the file
// or image of its source document, looked for first in the shared document buffer, then among
// the e-documents attached to the entry. The main window owns one object, made on first use.

#include <QtGlobal>

#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/VelmoApplicationContext.h"

class TVelmoCommon
{
public:
    explicit TVelmoCommon(quintptr owner);
    ~TVelmoCommon();

    QString FolderBiblioteki() const { return m_library.FolderBiblioteki(); }
    QString SciezkaBiblioteki() const { return m_library.SciezkaBiblioteki(); }
    bool CzyBibliotekaIstnieje() const { return m_library.CzyBibliotekaIstnieje(); }
    void ZaladujBiblioteke() { m_library.ZaladujBiblioteke(); }
    void OdswiezKontekst() { m_context.Odswiez(); }

    // Only with a company open and the business-link service switched on.
    void PokazZalacznikDokumentu(int entryId);
    // Nothing unless a preview was opened during the object's life.
    void CloseAllWindows();

    // The attachment of an entry: the buffer attachment's id, else the e-document's id (the
    // other 0; both 0 when there is none).
    struct TAttachment
    {
        int BufferAttachmentId = 0;
        int EDocumentId = 0;
    };
    static TAttachment FindAttachment(int entryId);

    TVelmoApplicationContext& Context() { return m_context; }

private:
    quintptr m_owner;
    TCompanionLibrary m_library;
    TVelmoApplicationContext m_context;
};
