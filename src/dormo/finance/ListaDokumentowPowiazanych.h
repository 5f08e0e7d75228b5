#pragma once
// The files linked to one record ("Lista dokumentów powiązanych"), opened from the record's
// editor: add, change and delete them through the linked document's form (kind 84), and open
// the file of the current row.

#include <memory>

#include "dormo/framework/Formatka.h"

class QPushButton;
class TFrBrowser;
class TPendingDocuments;

class TFListaDokumentowPowiazanych : public TFFormatka
{
    Q_OBJECT
public:
    // recordId < 1: the record is being added; the documents of its pending pool are listed and
    // new ones join it.
    TFListaDokumentowPowiazanych(QWidget* owner, int kind, int recordId, TPendingDocuments* pending);
    ~TFListaDokumentowPowiazanych() override;

    static constexpr int DocumentKind = 84;

    // Shows the list of the record modally.
    static void Show(int kind, int recordId, TPendingDocuments* pending);

    TFrBrowser* Lista;
    QPushButton* BOtworz; // "O&twórz"

public Q_SLOTS:
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();
    void BOtworzClick();

private:
    void setSource();

    int m_kind;
    int m_recordId;
    TPendingDocuments* m_pending;
    int m_ownerId = 0;
    int m_ownerIsCompany = 1;
    // What the next add wrote before this list took it over.
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};
