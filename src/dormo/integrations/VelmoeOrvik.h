#pragma once
// The bridge to the maker's e-office service: its six entries of the common service library, the
// tests that decide when each may run (the main window offers each command under its test), the
// contractor's tax number of an inbox document and the preview of the attachments that came
// with a document through the document buffer.

#include <QString>
#include <QtGlobal>

#include "dormo/integrations/VelmoPortal.h"

class TVelmoeOrvik final : public TVelmoPortal
{
public:
    explicit TVelmoeOrvik(quintptr owner) : TVelmoPortal(owner) {}

    void UruchomPortal() override;
    void UruchomIntegracje() override;
    void DodajUzytkownikow() override;
    void ZaprosFirme();
    void ZaprosFirmyZbiorczo();
    // The report file's lines with the partner (0: the current partner in a partner context,
    // else none), the year and the month of the current month. Raises when the file cannot be
    // read.
    void DodajRaportZobowiazan(const QString& plik, int idUdzialowca);

    static bool CzyUslugaWlaczona();
    static bool CzyIntegracjaUruchomiona();
    static bool CzyFirmaZaproszona();
    static bool CzyRaportDostepny();

    // The preconditions of the commands, by which the menus offer them.
    static bool CzyPortal();
    static bool CzyIntegracja();
    static bool CzyDodajUzytkownika();
    static bool CzyZaprosFirme();
    static bool CzyZaprosFirmyZbiorczo();

    // Opens, in the desktop's viewer, each attachment of the buffered document the entry was
    // made from (XML files excepted). The files go to a private folder of the program that is
    // removed when it ends (RemoveAttachmentFiles).
    static void OtworzZalacznik(int idZapisu);
    // The folder of the attachment files, made on the first preview ("" before).
    static QString AttachmentFolder();
    static void RemoveAttachmentFiles();
};

// The contractor's tax number of an e-office inbox document; empty when the buffer has none.
QString NipKontrahentaDokumentuEOrvik(int idDokumentu);
