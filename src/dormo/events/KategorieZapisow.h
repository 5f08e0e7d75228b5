#pragma once
// The classifications of several entries edited at once: every active category of the company
// as a tree whose boxes say whether none, all or some of the entries have each classification,
// and the entries beside it, marked when they have the chosen one. OK writes every category's
// changes for all the entries in one transaction.

#include <QList>

#include "dormo/framework/Formatka.h"

class QPushButton;
class QTableWidget;
class QTreeWidgetItem;
class TFrKlasyfikacjeTree;

class TFKategorieZapisow : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKategorieZapisow(QWidget* owner = nullptr);

    TFrKlasyfikacjeTree* FrDrzewoKlasyfikacji;
    QTableWidget* DBGrid;
    QPushButton* BPrzywrocStatus;
    QPushButton* WFButton1;
    QPushButton* BKWybierz;

    // The command of the entry lists: the dialog for the marked keys, none when nothing is
    // marked. True after OK (the list then reads its rows again).
    static bool DlaZaznaczonych(QWidget* owner, const QStringList& markedKeys);
    // The entries (KP_ZAPIS ids); reads the check states again, dropping pending changes.
    void UstawZapisy(const QList<int>& ids);
    // Writes the changes of every category for all the entries.
    void ZapiszWszystkieKategorie();
    // The list shown for the node.
    void PokazListe(QTreeWidgetItem* node);
    void ToggleSelected(bool backwards);
    void BPrzywrocStatusClick();
    void WFButton1Click();
    void BKWybierzClick();
    void BOKClick() override;

    // Column of the "Przypisane " mark.
    static constexpr int ColumnPrzypisane = 4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> m_ids;
};
