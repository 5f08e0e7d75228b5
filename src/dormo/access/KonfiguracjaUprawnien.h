#pragma once
// The rights editor of one user group: for every right code full access, no access, or access
// limited to chosen companies or partners. Edits stay in the tree's node payloads until "Zapisz"
// replaces all rules of the group in one transaction.

#include "dormo/framework/Formatka.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TRightNode;

class TFKonfiguracjaUprawnien : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKonfiguracjaUprawnien(QWidget* owner = nullptr);
    ~TFKonfiguracjaUprawnien() override;

    QTreeWidget* DrzewoProUprawnien;
    QMenu* DrzewoMenu;
    QAction* Zwi1;
    QAction* Rozwi1;
    QAction* Penydostp1;
    QAction* Brakdostpu1;
    QAction* Dostpwarunkowy1;
    QAction* Przydzielpenydostpdlacaejgrupy1;
    QAction* Odbierzdostpdlacaejgrupy1;
    QGroupBox* bgStatusDostepu;
    QRadioButton* rbBrakDostepu;
    QRadioButton* rbPelnyDostep;
    QRadioButton* rbDostepWarunkowy;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QCheckBox* cbWszystkieFirmy;
    QCheckBox* cbWszyscyUdzialowcy;
    QListWidget* clbFirmy;
    QListWidget* clbUdzialowcy;
    QLabel* HintLabel;
    QLabel* Sciezka;
    QLabel* Label1;
    QLineEdit* Kod;

    int NumerGrupy = 0;
    QString NazwaGrupy;
    TRightNode* AktualnyWezel = nullptr;

    static QString RodoLegend();
    // Codes that never take conditional access.
    static bool RefusesConditionalAccess(const QString& code);

    // Stores the lists of the node being left into it; false (after the message) when a shown
    // list has nothing ticked.
    bool DrzewoProUprawnienSelectedChanging(TRightNode* leaving);
    void DrzewoProUprawnienSelectedChanged();
    void rbBrakDostepuClick();
    void rbPelnyDostepClick();
    void rbDostepWarunkowyClick();
    void Brakdostpu1Click();
    void Penydostp1Click();
    void Dostpwarunkowy1Click();
    void Przydzielpenydostpdlacaejgrupy1Click();
    void Odbierzdostpdlacaejgrupy1Click();
    void Zwi1Click();
    void Rozwi1Click();
    void cbWszystkieFirmyClick();
    void cbWszyscyUdzialowcyClick();
    void clbFirmyClickCheck();
    void clbUdzialowcyClickCheck();
    void BOKClick() override;
    // Replaces every rule of the group by the rows of the node payloads.
    void ZapiszUprawnienia();

    void UstawStanPolaWszystkie(QListWidget* list, QCheckBox* box);
    void ZastosujPoleWszystkie(QListWidget* list, QCheckBox* box);

    // Every node of the tree in tree order.
    QList<TRightNode*> Nodes() const;
    // The node of the code, or null.
    TRightNode* NodeOf(const QString& code) const;

protected:
    void FormClose(TCloseAction& action) override;

private:
    void WczytajUdzialowcow();
    void WczytajFirmy();
    void currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void showList(QListWidget* list, QCheckBox* box, bool shown);
    void fillChecks(QListWidget* list, QCheckBox* box, QCheckBox* otherBox);
    void connectChecks(QListWidget* list, QCheckBox* box, bool connected);
    void wholeGroup(bool grant);

    bool m_saved = false;
};
