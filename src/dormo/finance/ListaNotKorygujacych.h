#pragma once
// The corrective notes of one entry ("Lista not korygujących"), opened from the ledger and VAT
// entry forms: add, change and delete them through the note form (kind 88) and print the current
// one. What the printout says of the invoice comes from the entry form's named parameters.

#include <QDate>
#include <QString>

#include "dormo/framework/Formatka.h"

class QPushButton;
class TFrBrowser;

class TFListaNotKorygujacych : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFListaNotKorygujacych(QWidget* owner = nullptr);

    static constexpr int NoteKind = 88;

    // The entry forms' call: the list of the entry the named parameters describe, shown modally.
    static void Show(QWidget* owner);
    // Whether a note may go on for a document of the issue date: after January 2026 the user is
    // warned that notes were abolished and decides.
    static bool ConfirmDocumentDate(const QDate& issued);

    TFrBrowser* Lista;
    QPushButton* BDrukuj; // "Drukuj"

    int EntryId() const { return m_entryId; }
    // 1 sale, 2 purchase.
    int Direction() const { return m_direction; }

public Q_SLOTS:
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();
    void BDrukujClick();

private:
    void changed();

    int m_entryId = 0;
    int m_direction = 2;
    QString m_contractor;
    QString m_address;
    QString m_nip;
    QString m_invoiceNumber;
    QDate m_invoiceDate;
};
