#pragma once
// The contractors list (kind 4) of the current company: the filter tree, the newest VAT, VIES and
// register checks of every contractor, the list printout, the import of contractors from another
// company, deleting and the chooser of contractors. Opened with the named parameter InnaFirma it
// lists another company's contractors (a company id) or those of every other company given to
// the user (-1) for the import.

#include "dormo/framework/BrowserTree.h"
#include "platform/reports/ReportTypes.h"

class QAction;
class QPushButton;

class TFKontrahentB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFKontrahentB(QWidget* owner = nullptr);

    static constexpr int ContractorKind = 4;
    static constexpr const char* ReportName = "ListaKontrahentow";
    // The slots of the printout's parameters.
    static constexpr int ReportSlotStatement = 5;
    static constexpr int ReportSlotFilters = 6;

    // "0=niezarejestrowany" … "4=przeterminowany": the text of a status code.
    static QString StatusText(const QVariant& code);

    QPushButton* BImportuj;
    QPushButton* BImportujSamodzielnie;
    QPushButton* btStatusVAT;
    QAction* mDokumentywKsiedze;
    QAction* mDokumentyFinansowe;
    QAction* mDowodyWew;

    // The mode the list was opened in: 0 the current company, -1 every other company, or the id of
    // another company.
    int InnaFirma() const { return m_innaFirma; }
    // A chooser of contractors to settle keeps its own caption.
    void SetCaption(const QString& caption) override;
    // The printout's parameters of the list as shown.
    ReportRecord ReportParameters() const;

public Q_SLOTS:
    void BDrukujClick();
    void BImportujClick();
    void BImportujSamodzielnieClick();
    void mPokazDokumenty(int kind);
    void btStatusVATClick();
    void BOperacje00Click();

private:
    // Imports the contractors of another company (or of every other one, -1) that the user picks.
    void importFrom(int company);

    int m_innaFirma = 0;
    bool m_settlement = false;
};

// Registers the contractors list, the contractor and contact editors, the list printout and the
// contractor procedures.
void RegisterContractors();
