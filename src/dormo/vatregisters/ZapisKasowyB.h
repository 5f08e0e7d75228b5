#pragma once
// "Rejestr za bieżący okres" (kind 113, its rows object type 139): the positions of a VAT register
// for the current VAT period as they are printed, rebuilt from the entries whenever the window is
// made and on "Odśwież". One register (opened from its entry list with its side) or all the
// company's registers of one side ("VAT należny", "VAT naliczony" of the main window). A locked
// month in the period keeps the positions as they were. The per-rate strip sums the marked
// positions; "W rejestrze VAT" opens the entries behind them in their register.

#include <functional>

#include <QDate>
#include <QString>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QPushButton;
class QToolButton;
class TFrPodsumowaniaWStawkach;
class TFrWlasciwosciObiektu;

class TFZapisKasowyB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int OpenKind = 113;
    static constexpr int PositionsKind = 139;

    explicit TFZapisKasowyB(QWidget* owner = nullptr);

    QDate DataOd;
    QDate DataDo;
    int RejestrZbiorowy = 0;
    int TrybRejestruOO = 0;
    int IDRejestru = 0;
    int WariantVAT7 = 0;
    int WariantWSTO = 0;
    int IDUzytkownika = 0;
    int DniMP90 = 180;
    bool Autorenumeracja = false;
    bool Marza = false;
    QString OkresTekst;
    QString NazwaRejestru;
    // What the caption begins with: the opener's prefix, or the command of a collective view.
    QString PoczatekTytulu;

    QPushButton* BGeneruj;
    QPushButton* BSumowanie;
    QPushButton* btWeryfikacjaNIP;
    QPushButton* btUtworzKorekteParagonow;
    QToolButton* BPeep;
    TFrPodsumowaniaWStawkach* PPeep = nullptr;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    QAction* mWRejestrze;
    // "Sumowanie zwykłe" of the list's menu: the register's sums by rate for a range of days.
    QAction* Sumowaniezwykle1;

    // The OSS (WariantWSTO 2, by VAT quarter) or IOSS (1, by month) view: period, lock test and
    // rebuild of the EU positions; the columns, the list, the filters and the hidden buttons of
    // these views. A collective view whose euro rates cannot be had stops with an empty EQuenta.
    void UtworzZapisyRejestruUE(bool pierwszy);
    void KolumnyUE();
    void WarunekUE();
    void FiltryUE();
    void UkryjPrzyciskiUE();

    // Rebuilds the period's positions (unless a month of it is locked), sets the list and the
    // caption and re-reads the rows; the columns only on the first call.
    void UtworzZapisyRejestru(bool pierwszy);
    QString TytulRejestru() const;
    void BGenerujClick();
    void BSumowanieClick();
    void Sumowaniezwykle1Click();
    // "Drukuj": the right, the register's renumbering and margin flags, then the printouts.
    void BDrukujClick();
    void BDrukujNew();
    void DrukujUE();
    // An output register's correcting entry for the marked invoices issued to receipts.
    void btUtworzKorekteParagonowClick();
    void btWeryfikacjaNIPClick();
    void BPeepClick();
    void DBGridChangeSelection();
    void BWlasciwosciObiektuClick();
    void mWRejestrzeClick();
    // The marked positions, or the current one when none is marked.
    QList<int> Zaznaczone() const;

    void SetCaption(const QString& caption) override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void UstawDrukowanie();
    void ustawOkres(bool monthly);
    void regeneruj();
    // Runs a rebuild; a failure is shown and the stored positions stay. False when the update
    // stopped on its own after telling the user why.
    bool przebuduj(const std::function<bool()>& rebuild);
    void ustawListe();
    void dodajKolumny();
    bool m_inSelectionChange = false;
};

void RegisterCurrentPeriodRegister();
