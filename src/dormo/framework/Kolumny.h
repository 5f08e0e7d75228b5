#pragma once
// "Konfiguracja kolumn": the visible columns of a list grid, one ticked line per visible column.
// The list windows' column command opens it through the data module.

#include "dormo/framework/Formatka.h"

class QListWidget;
class TWFDBGrid;

class TFKolumny : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKolumny(QWidget* owner = nullptr);

    QListWidget* ColumnsList;

    // One line per column of the grid, ticked when the column is visible.
    void Fill(TWFDBGrid& grid);
    // The ticks, in column order.
    QList<bool> Ticked() const;
};

// The column choice of a grid in this window: after "Zapisz" ticked hidden columns come back
// with their stored width and unticked visible ones are hidden; "Anuluj" changes nothing.
bool ChooseColumnsInWindow(TWFDBGrid& grid);

// Makes the window the data module's column chooser.
void RegisterColumnWindow();
