#pragma once
// What the entry forms of the ledger and of the VAT registers ask of the main window, which lives
// in a later layer: its messenger to the document-inbox window, its inbox command and the
// preview of an entry's attachment. Null while there is no main window.

class QString;
class QWidget;
class TMessaging;

class TEntryFormServices
{
public:
    virtual ~TEntryFormServices() = default;
    // The messenger to the document-inbox window (null while there is none).
    virtual TMessaging* Messaging() const = 0;
    // "Skrzynka odbiorcza (eOrvik)": the main window's inbox command, the form its sender.
    virtual void ExchangeInBox(QWidget* sender) = 0;
    // "Podgląd KSeF/PDF": the automatic preview switched on, the entry's attachment shown.
    // Failures are raised.
    virtual void PreviewAttachment(int entryId) = 0;
    // The attachments of the buffered document the entry was made from, each in the desktop's
    // viewer. Failures are raised.
    virtual void OpenBufferAttachments(int entryId) = 0;
    // The contractor's tax number of a document of the inbox ("" when it has none). Failures are
    // raised.
    virtual QString InboxDocumentVatNumber(int documentId) = 0;
};

extern TEntryFormServices* EntryFormServices;
