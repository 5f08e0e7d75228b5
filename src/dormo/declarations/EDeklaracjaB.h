#pragma once
// "E-deklaracje" (kind 98): every declaration of the register that takes part in electronic
// filing, across all companies and partners, with its filing state, the dates of sending and the
// signer. From it the marked declarations are signed, sent and their receipts collected in one
// batch, the list or one declaration's receipt is printed, the declaration's and the receipt's
// XML are shown, and declarations are deleted.

#include <functional>

#include <QString>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QLabel;
class QPushButton;
class TFrSpinEdit;

// The filing batches over the grid's marked rows, filled by the signer and the gateway client.
// Until one is filled its command tells the user it is not available yet.
struct TEDeklaracjeBatches
{
    std::function<void(TWFDBGrid* grid)> Podpisz;
    std::function<void(TWFDBGrid* grid)> Wyslij;
    std::function<void(TWFDBGrid* grid)> PobierzUPO;
    // Sets the signature kind of the marked rows: 0 none, 1 qualified, 2 authorisation data.
    std::function<void(TWFDBGrid* grid, int rodzaj)> UstawRodzajPodpisu;
};
TEDeklaracjeBatches& EDeklaracjeBatches();

class TFEDeklaracjaB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFEDeklaracjaB(QWidget* owner = nullptr);

    static constexpr int Kind = 98;
    static constexpr const char* ReportName = "EDeklaracje";
    // The list's statement: every column the grid shows and every column a filter reads, by name.
    static constexpr const char* ListSource =
        "select id, Podatnik, Miesiac_rok, Data_do, Wzorzec, Opis, DataModyfikacji, WLASCIWA, StatusEDeklaracji, "
        "Informacje, Ostrzezenia, Bledy, Bledy_ED, Serwer_ED, DataPlanowegoWyslania, dataWyslania, "
        "LoginPodpisujacego, Podpisujacy, RodzajPodpisu, NazwaSkrocona, Status_kod, id_wzorca, typ, "
        "UdzialowiecFirma, ID_Udzialowca, ID_Podpisujacego, IDUzytkownika from KP_V_ZESTAWIENIE_EDEKLARACJI";
    static constexpr const char* ListOrder = "Podatnik, Wzorzec";
    // The date a declaration is filtered by: its period's end when the option FiltrPoDacieDo is
    // on, else its first month.
    static QString DateExpression();

    QPushButton* BPodpiszDeklaracje = nullptr;
    QPushButton* BWyslijMozliwe = nullptr;
    QPushButton* BPobierzUPO = nullptr;
    TFrSpinEdit* seRokFiltracji = nullptr;
    QAction* PlikUrzdowegoPowiadczeniaOdbioru1 = nullptr;
    // The popup's "Zmień rodzaj podpisu" items.
    QAction* mPodpisKwalifikowany = nullptr;
    QAction* mAutoryzacjaPrzychodem = nullptr;
    QAction* mBezPodpisu = nullptr;

    // True while the e-declaration module is switched on; otherwise the filing controls are
    // disabled for the life of the window after the alert.
    bool CzyModulEDeklaracjiWlaczony();

    void BPodpiszDeklaracjeClick();
    void BWyslijMozliweClick();
    void BPobierzUPOClick();
    void UstawRodzajPodpisuClick(int rodzaj);
    void BDrukujClick();
    void mBlank1Click();
    void PlikUrzdowegoPowiadczeniaOdbioru1Click();
    void mUsunClick();
    void BRokFiltrujClickED();
    void seRokFiltracjiEditChange();
    void DBGridHaveRowsED();
    void DBGridDontHaveRowsED();

    // The picture of a signature kind in "Typ podpisu": "K" 36, "P" 35, "-" 40, else none (-1).
    static int IkonaRodzajuPodpisu(const QString& rodzaj);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runBatch(const QString& right, const std::function<void(TWFDBGrid*)>& batch, const QString& caption);
    void disableFiling();
    QLabel* shortcutOf(const QPushButton* button) const;

    bool m_moduleOff = false;
};

// Registers the list (kind 98), its window for the main window's command and its printout.
void RegisterEDeclarationList();
