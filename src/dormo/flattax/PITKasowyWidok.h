#pragma once
// The cash-basis views of the ledger ("Księga - widok kasowy", kind 178) and of the flat-rate
// register ("Ryczałt - widok kasowy", kind 179): the positions of a range of dates rebuilt and
// renumbered when the window opens and on "Aktualizuj i renumeruj", read-only, with their
// printouts and the jumps to the entries and the financial documents behind them. The range comes
// from the opener in the named parameters "KsiegaDataOd" and "KsiegaDataDo".

#include <QDate>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

class TFPITKasowyWidokB : public TFBrowserTree
{
    Q_OBJECT
public:
    TFPITKasowyWidokB(QWidget* owner, bool ryczalt);

    QDate DataOd;
    QDate DataDo;
    QLabel* lbInfo;
    QPushButton* btAktualizuj;
    QPushButton* BSumowanie;
    QMenu* SumowaniaMenu;
    QAction* Sumowaniezwyke1;
    QAction* Wewidencjiksigowej1;
    QAction* Wdokumentachfinansowych1;

    bool Ryczalt() const { return m_ryczalt; }
    // Rebuilds and renumbers the range (asked first when withQuestion) and shows it; a failed
    // procedure is told and the rows shown stay.
    void AktualizujWidokKasowy(bool withQuestion);

    void btAktualizujClick();
    void BDrukujClick();
    void BSumowanieClick();
    void Sumowaniezwyke1Click();
    void Wewidencjiksigowej1Click();
    void Wdokumentachfinansowych1Click();

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void ustawFiltr();
    void dodajKolumny();
    void dodajFiltry();
    // The entries (kind 8) or financial documents (kind 36) behind the marked rows, or the
    // current one.
    QStringList idsBehind(const QString& column) const;
    bool m_ryczalt;
};

class TFPITKasowyKsiegaB : public TFPITKasowyWidokB
{
    Q_OBJECT
public:
    explicit TFPITKasowyKsiegaB(QWidget* owner = nullptr) : TFPITKasowyWidokB(owner, false) {}
    static constexpr int Kind = 178;
};

class TFPITKasowyRyczaltB : public TFPITKasowyWidokB
{
    Q_OBJECT
public:
    explicit TFPITKasowyRyczaltB(QWidget* owner = nullptr) : TFPITKasowyWidokB(owner, true) {}
    static constexpr int Kind = 179;
};

void RegisterCashBasisViews();
