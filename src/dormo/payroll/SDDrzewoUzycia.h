#pragma once
// Where the additional payroll components of the current company are used in a month: a tree
// of the types, under each the lists, under each list the employees, with their amounts. Opened
// from the payroll list form and from the components page of a position.

#include <QDate>

#include "dormo/framework/Formatka.h"

class QLabel;
class QStandardItemModel;
class QTreeView;

class TFSDDrzewoUzycia : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFSDDrzewoUzycia(QWidget* owner = nullptr);

    // What the caller sets before showing it: the month (any day of it), the employee (0: every
    // employee), the position (0: none) and the list.
    QDate Miesiac;
    int IdPracownika = 0;
    int IdPozycji = 0;
    int IdListy = 0;

    QLabel* lbNaglowek;
    QTreeView* tvDrzewo;

    // Reads the tree; the caller's ShowModal follows.
    void FormShow();

private:
    QStandardItemModel* m_model;
};
