#pragma once
// "Deklaracje" (kind 30) and "Deklaracje pracowników" (kind 99): the stored declarations of the
// current company, partner or the company's employees. New declarations come from the chooser of
// the types the context may make ("Dodaj", Insert) or from a keypad shortcut (Ctrl with a keypad
// digit; Ctrl with keypad 0, or "Skróty klawiaturowe", binds the digits); "Szczególy deklaracji"
// compares the amounts of the marked declarations in the details view of their family.

#include <QSet>
#include <QString>

#include "dormo/framework/BrowserTree.h"

class QAction;
class QKeyEvent;
class QMenu;
struct TKontekstNowejDeklaracji;

class TFDeklaracjaB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFDeklaracjaB(QWidget* owner = nullptr);

    QPushButton* BEDeklaracje;
    QMenu* OperacjeMenu;
    QAction* mSkrotyKlawiaturowe;
    // "Szczególy deklaracji" under "Pokaż".
    QAction* mSzczegolyDeklaracji;

    bool TrybPracownikow() const { return m_pracownicy; }
    // The type of the pre-filter "FiltrDeklaracjDlaIDTypu"; 0 without one.
    int TypFiltru() const { return m_typFiltru; }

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

protected:
    bool FormKeyDown(QKeyEvent* event) override;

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

    bool m_pracownicy = false;
    int m_typFiltru = 0;
};

void RegisterDeclarationRegister();
