#pragma once
// "Deklaracje" (kind 30) and "Deklaracje pracowników" (kind 99): the stored declarations of the
// current company, partner or the company's employees. New declarations come from the chooser of
// the types the context may make ("Dodaj", Insert) or from a keypad shortcut (Ctrl with a keypad
// digit; Ctrl with keypad 0, or "Skróty klawiaturowe", binds the digits); "Szczególy deklaracji"
// compares the amounts of the marked declarations in the details view of their family. A
// declaration is edited after the warning about a sent one, printed with its receipt or the
// art. 26i statement of a partner, deleted after the warnings about what the deletion breaks and
// the period-lock test, and shown in the properties panel.

#include <functional>

#include <QDate>
#include <QSet>
#include <QString>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QKeyEvent;
class QMenu;
class TADOConnection;
class TFrWlasciwosciObiektu;
class TWFDBGrid;
struct TKontekstNowejDeklaracji;

// The JPK program's bridge as the register calls it; filled by the unit that brings the bridge.
// An entry not filled says the command is not available.
struct TMostJPK
{
    // Starts the JPK program for the current accounting period.
    std::function<void()> UruchomDlaBiezacegoOkresu;
    // Hands the period to the JPK program to import and send the cyclic JPK-VAT file.
    std::function<void(const QDate& od, const QDate& doDnia)> ImportujIWyslij;
};
TMostJPK& MostJPK();

// Sets (or clears) the proper mark of the declaration; setting it clears the mark of the other
// declarations of the same type, owner, employee and period. One transaction (a savepoint inside
// an open one); a declaration that does not exist raises.
void KP_D_UstawJakoWlasciwa(TADOConnection& connection, int idDeklaracji, bool wlasciwa);
// Recomputes without their window and saves the listed declarations that may be recomputed from
// the register (not locked, not sent nor being sent, last saved with automatic calculation, kept
// in the forms engine), each in its own transaction, until cancelled says stop; returns how many.
int KP_D_PrzeliczSilent(TADOConnection& connection, const QStringList& ids, const std::function<bool()>& cancelled = {});
namespace Dormos {
// Locks (1) or unlocks (0) the recalculation from the register of the declarations.
void UstawDisableSilentCalc(TADOConnection& connection, const QStringList& ids, int wartosc);
} // namespace Dormos

class TFDeklaracjaB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFDeklaracjaB(QWidget* owner = nullptr);

    QPushButton* BPrzelew;
    QPushButton* BEDeklaracje;
    QPushButton* BHistoria;
    QMenu* OperacjeMenu;
    QAction* mSkrotyKlawiaturowe;
    QAction* mZweryfikujPITRC;
    QAction* mZmienNaNiezweryfikowany;
    // "&Operacje deklaracji" and the list's menu (the rest by objectName).
    QAction* Sporzdzonenagotowe1;
    QAction* mPodpiszDeklaracje;
    QAction* mWyslijDeklaracje;
    QAction* mPobierzUPO;
    QAction* mPrzypiszOdpowiedzialna;
    QAction* mZaznaczJakoWlasciwa;
    QAction* mPowiel;
    QAction* VelmoJPK;
    QAction* WyslijCyklicznyJPK_VAT;
    QAction* mDrukujBezposrednio;
    QAction* mDrukowanieSilent;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    // "Szczególy deklaracji" under "Pokaż".
    QAction* mSzczegolyDeklaracji;

    bool TrybPracownikow() const { return m_pracownicy; }
    // The type of the pre-filter "FiltrDeklaracjDlaIDTypu"; 0 without one.
    int TypFiltru() const { return m_typFiltru; }

    // The picture of a cell of the list's symbol columns ("Liczona" "0": saved with automatic
    // calculation off; the signature kind "K", "P", "-"); -1 for none.
    static int IkonaKomorki(const QString& field, const QString& text);

    // The row of the declaration read again, the whole list when that fails; the declaration
    // shown in the properties panel.
    void OdswiezWierszDeklaracji(int id);
    // Prints the current row: the declaration, or with receipt its official receipt.
    void PrintDeclaration(bool receipt);

    // The transfer that pays a declaration ("Przelew", DeklaracjaBPrzelew.cpp). The amount stored
    // in the declaration's transfer field; the 49-character tax-transfer text and the title for
    // the date of the texts (its year picks the symbols and wordings), the identifier's digits and
    // kind ("NIP" or "PESEL"); nipIoss gives a VII-DO its identification of the liability.
    static double KwotaPrzelewu(int idDeklaracji, const QString& pole, int idWzorca);
    static QString FormularzPodatkowy(int typ, int rok, const QDate& data, const QString& cyfry, bool calyKwartal,
                                      const QString& rodzajIdentyfikatora, const QString& nipIoss = {});
    static QString TytulPrzelewu(int typ, int rok, const QDate& data, const QString& cyfry, bool calyKwartal,
                                 const QString& rodzajIdentyfikatora);
    // Whether the company of the current partner's account for income-tax transfers still lists
    // the partner in its latest share snapshot up to the end of the accounting month.
    static bool CzyRachunekPIT5Aktualny();
    // The transfer of a flat-rate tax computation (PIT-RC), never linked to it.
    void PrzelewRyczaltu();

    // Whether a keypad shortcut may create the type in the current context.
    bool DeclarationIsOnTheList(int typ) const;
    // Ctrl with the keypad key (Qt key of the digit 0-9): 0 binds the digits, 1-9 create.
    void OpenDeclarationByShortcut(int digit);
    // The details view's family of a declaration type (the named parameter TypDeklaracji) and its
    // list kind; 0 for a type without one.
    static int RodzinaSzczegolow(int typ);
    static int RodzajListySzczegolow(int rodzina);

public Q_SLOTS:
    void BInsertClickD();
    void BUpdateClickD();
    void mSkrotyKlawiaturoweClick();
    void mBlank1Click();
    void BDrukujClick();
    void BDelClickD();
    void BPrzelewClick();
    // Checks the right and shows "Operacje deklaracji" under its button.
    void BEDeklaracjeClick();
    void mPowielClick();
    void mPrzeliczDeklaracjeClick();
    void WyslijCyklicznyJPK_VATClick();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TKontekstNowejDeklaracji kontekst() const;
    QWidget* dialogOwner();
    // The dotyczy value of the context: "3" the employees' register, "2" a company's, "1" else.
    QString dotyczy() const;
    // Creates the type after the partner's active-company test where it applies; false when the
    // test stopped it.
    bool partnerActive(int typ) const;
    // Creation of the type: the text of a type without a form, else OpenDeclaration; the new id or
    // 0 / -1 as OpenDeclaration gives them.
    int create(int typ, int employee);
    void showCreated(int id);
    // The right of the context: code + the partner's or the company's prefix; none in the empty
    // context.
    void checkRight(const QString& suffix) const;
    // Whether the sent-declaration warning lets the edit go on.
    bool editAllowed(int id);
    void buildColumns();
    void buildFilters();
    void buildOperations();
    QAction* operation(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler, int tag = 0);
    // The right of a command that may touch sent declarations: the right to operate on sent ones
    // first when a marked one is sent, then the command's own.
    void checkSentGuard(const QString& suffix);
    void planowanaData(bool ustaw);
    void przypiszOdpowiedzialna();
    void ustawWlasciwa(bool wlasciwa);
    void eFiling(const std::function<void(TWFDBGrid*)>& batch, const QString& caption);

    bool m_pracownicy = false;
    int m_typFiltru = 0;
};

// A declaration printed from a list: a legacy template's report (none before January 2001
// outside a company), any other through the forms engine; zaznaczone: the ids of the
// declarations printed together with it.
void DrukujDeklaracjeZListy(int typ, int id, int idWzorca, const QDate& okres, bool firma, bool receipt,
                            const QString& zaznaczone = {});

void RegisterDeclarationRegister();
