#pragma once
// "Wybór deklaracji": the stored declarations of a type and period offered before one is opened.
// The user opens the chosen one (&Wybierz, Enter, a double click), asks for a new one (Utwórz
// &nową, Ctrl+N), prints the chosen one (&Drukuj, Ctrl+D) or cancels (Esc). The proper
// declaration of the period carries a mark in the first column.

#include "dormo/framework/Formatka.h"

class QTreeWidget;
class Tex;

class TFWyborDeklaracji : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFWyborDeklaracji(QWidget* owner = nullptr);

    QTreeWidget* ftWyborDeklaracji;
    QPushButton* WFButton1; // "Utwórz &nową"
    QPushButton* WFButton2; // "&Drukuj"

    // The chosen declaration: 0 until one is chosen, -1 for a new one.
    int WybranaDeklaracja = 0;

    // The rows of the query (ID, Data, Nazwa, Komentarz, Wlasciwa, IDSporzadzajacego) in its
    // order, the top one selected; the type sets the captions.
    void Wypelnij(Tex& rows, int typ);
    // The id of the selected row; 0 when none.
    int WybranyWiersz() const;

    void BOKClick() override;
    void WFButton2Click();

protected:
    void DoShow() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    bool m_kolumnaWyslana = true;
};

