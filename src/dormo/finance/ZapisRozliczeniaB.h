#pragma once
// "Zapisy - Rozliczenia" (kind 112): the settlement state of the current company's entries (those
// of manual purchase registers aside) with what each has left to pay in its own currency and
// its payment date. The clerk settles the marked entries ("&Rozlicz"), lists the documents that
// paid them, totals the filtered entries per currency and looks at how the current entry was
// paid, with its exchange differences. Totals and the payment summary are read only while their
// panel is shown; the summary follows the current row a moment after it moves.

#include <QString>
#include <QVariantList>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class TFrWlasciwosciObiektu;

class TFZapisRozliczeniaB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 112;
    explicit TFZapisRozliczeniaB(QWidget* owner = nullptr);

    static constexpr const char* ListSql =
        "select ID, nr_dokumentu, data_wystawienia_faktury, kontrahent_nazwa, kontrahent_nip, SYM_WALUTY, Wartosc, "
        "WARTOSC_WAL, coalesce(POZOSTALO_WAL, POZOSTALO) as Pozostalo, kierunek, id_samochodu, bez_vat, MP, "
        "nie_rozliczaj, data_platnosci, kwota_zapisu, KWOTA_ZAPISU_WAL, wartosc_netto, WARTOSC_NETTO_WAL, TERMIN, "
        "kontrahent_kod_kraju from KP_V_ROZRACHUNKI Z";
    // The company's entries outside the manual purchase registers (structure 1).
    static constexpr const char* CompanyCondition =
        "id_firmy = :firma and id_rejestru_vat not in (select id from kp_rejestr_vat where struktura = 1)";

    QToolButton* BShowSum;
    QToolButton* BPeep;
    QSplitter* spBottom;
    QFrame* PSum;
    QTabWidget* PageControl;
    // "Podsumowania dla dokumentu": how the current entry was paid, then the totals row.
    QTableWidget* GridBSet;
    // "Dla dokumentów w bieżącym filtrze": the filtered entries' value per currency.
    QTableWidget* GridBS3;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    QTimer* DetailsTimer;
    QAction* mPokazDR;
    // The summary procedure's second result: its totals, kept beside the shown rows.
    QVariantList SummaryTotals;

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BRozliczClick();
    void mPokazDRClick();
    void BDrukujRozliczeniaClick();
    void BShowSumClick();
    void BPeepClick();
    void BWlasciwosciObiektuClick();
    void DBGridChangeSelection();
    // The details timer's tick: the summary of the row current now.
    void DetailsTimerTimer();
    void DBGridReload();
    void ArrangePanels();
    void ShowDetails();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setCurrencyColumnsShown(bool shown, const QString& symbol);
};

void RegisterSettlementsBrowser();
