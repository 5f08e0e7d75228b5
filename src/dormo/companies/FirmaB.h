#pragma once
// The companies list (kind 3), as a list window and as the company chooser, and the
// administrator's list that assigns companies of other products to this program (kind 104).

#include "dormo/framework/Browser.h"
#include "dormo/framework/BrowserTree.h"

class QComboBox;
class QMenu;
class QToolButton;

// The company's current month as the list shows it (yyyy/mm), from the date text the grid displays.
QString MiesiacAktualnyText(const QString& displayed);

class TFFirmaB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFFirmaB(QWidget* owner = nullptr);
    ~TFFirmaB() override;

    static constexpr int CompaniesKind = 3;

    QComboBox* EObslugaFirm;
    QPushButton* BPrzydziel;
    QPushButton* BHistoria;
    QPushButton* BPodpisujacy;
    QPushButton* btGotowoscJPK;
    QPushButton* btSynchronizacjaEOrvik;
    QPushButton* btEOrvikRozlacz;
    QMenu* pmEOrvikSynchronizacja;
    QAction* miWlaczEOrvikSynchronizacja;
    QAction* miWylaczEOrvikSynchronizacja;

    // The mode the opener asked for (named parameter "Kontekst").
    QString Kontekst() const { return m_mode; }
    // The condition the list adds for item 0: the company is given to the signed-in user.
    QString CompanyAccessList() const { return m_accessList; }

public Q_SLOTS:
    void EObslugaFirmChange(bool refresh = true);
    void BInsertClickFirmy();
    void BDelClickFirmy();
    void BSelectClickFirmy();
    void BPrzydzielClick();
    void BPodpisujacyClick();
    void btGotowoscJPKClick();
    // The e-office synchronisation of the marked companies switched on or off, one by one; what
    // the service refused is listed afterwards.
    void PrzelaczSynchronizacjeEOrvik(bool on);
    // The e-office integration of the current company removed (the administrator only).
    void btEOrvikRozlaczClick();
    void DBGridChangeSelection();

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    // Shows or hides a button of the lower panel with its key label.
    void showLowerButton(QPushButton* button, bool visible);
    // An empty list says why when companies exist that the user was not given.
    void showAccessNote(bool empty);

    QString m_mode;
    QString m_extraFilter;
    QString m_accessList;
    bool m_chooser = false;
};

// The administrator's list of companies by their assignment to this program.
class TFFirmaBAdmin : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFFirmaBAdmin(QWidget* owner = nullptr);

    static constexpr int AssignmentKind = 104;

    QToolButton* SPrzydzielone;
    QToolButton* SNiePrzydzielone;
    QToolButton* SSkasowane;
    QPushButton* BPrzydziel;

public Q_SLOTS:
    void SPrzydzieloneClick();
    void BPrzydzielClick();
};

// Asks whether the company gets separate VAT registers of corrections and assigns the company
// under the grid's cursor to this program.
void PrzydzielFirmeDoProgramu(TWFDBGrid* grid);

// Registers the companies' list windows, the company chooser command of the main window and the
// company procedures.
void RegisterCompanies();
