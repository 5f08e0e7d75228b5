#pragma once
// The list of the current company's fixed assets and intangibles (kind 31) with their values at
// the end of the current accounting month: acceptance value, the value after improvements and
// decreases, the depreciation made and what is left to charge to costs. A change of the month
// rebuilds the list and keeps the current asset. Adding and editing open the asset card;
// deleting warns about the documents linked to the assets; "&Operacje" runs the month's
// depreciation and its undo, renumbers the ordinal numbers, improves the current asset and strikes
// it off; "Rozlicz" settles the purchase documents of the marked assets.

#include <memory>

#include <QString>
#include <QVariantMap>

#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/PanelWyksiegowan.h"
#include "platform/vcl/DateTime.h"

class QAction;
class QMenu;
class QPushButton;

class TFSrodekTrwalyB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFSrodekTrwalyB(QWidget* owner = nullptr);

    QPushButton* BOperacje;
    QPushButton* BGrafika;
    QPushButton* BHistoria;
    QPushButton* BRozlicz;
    QMenu* OperacjeMenu;
    QAction* mAmortyzacja;
    QAction* mCofniecieAmortyzacji;
    QAction* mRenumeracjaLP;
    QAction* mModernizacja;
    QAction* mWykreslenie;
    // The grid's popup: "Pokaż" with the documents settling the assets' entries and those entries
    // in their VAT register, and the art. 24d update of the current asset.
    QAction* mPokazDR;
    QAction* mWRejestrzeVAT;
    QAction* mAktualizujOperacje24D;

    // The list's statement: every asset of the company bound as :stFirma, with the sums of its
    // operations dated before :stDo, the first day after the month.
    static const char* ListSource();
    // The values the statement binds for a company and the first day of a month.
    static QVariantMap ListParams(int company, const TDateTime& firstDayOfMonth);

    void CurrentMonthChanged() override;

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void BOperacjeClick();
    void mRenumeracjaLPClick();
    // The month's depreciation run and its undo.
    void mAmortyzacjaClick();
    void mCofniecieAmortyzacjiClick();
    void BHistoriaClick();
    // The improvement wizard and the strike-off of the current asset.
    void mModernizacjaClick();
    void mWykreslenieClick();
    // "Rozlicz": the purchase documents of the marked assets settled in one go.
    void BRozliczClick();
    void mPokazDRClick(QAction* item);
    void mAktualizujOperacje24DClick();

public:
    // The art. 24d operations of the current asset under the grid.
    std::unique_ptr<TPanelWyksiegowanHost> Wyksiegowania;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildQuery();
    // Updates the operations menu for the current row (the captions carry the asset's name).
    void updateOperacjeMenu();
    // After a command changed the current asset: its art. 24d operations loaded again.
    void showCurrentForced();
    bool m_panelRead = false;
};
