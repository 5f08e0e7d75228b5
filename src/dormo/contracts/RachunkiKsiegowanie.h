#pragma once
// "Księgowanie rachunków ": the bills of civil-law contracts dated in the current accounting
// month, posted to the revenue and expense ledger one by one (each through the prefilled entry
// form) or all together as the items of one internal document posted as one entry. A bill
// calculated with ZUS rates other than the month's is refused until it is recalculated.
//
// Posting one bill holds the bill's record lock from its read to the entry's save; posting all
// holds the locks of every bill it takes, so two workstations never post one bill at once: the
// second is told the bills are being posted. The bills are marked, and their history lines
// written, in the transaction that saves the document and its entry: a cancel leaves nothing.

#include "dormo/contracts/MonthBills.h"

class QLabel;
class QPushButton;

class TFRachunkiKsiegowanie : public TFMonthBills
{
    Q_OBJECT
public:
    explicit TFRachunkiKsiegowanie(QWidget* owner = nullptr);

    QPushButton* BKsieguj;
    QPushButton* BKsiegujWszystkie;
    QLabel* lbPodsumowanie;

    // Posts the bill with the id, or every bill of the month when it is 0. True when the run
    // went through to its end (also when a form was cancelled), false when it was refused or
    // cancelled before anything was written.
    bool Ksieguj(int idRachunku);

    // The month's bills of the current company, posted or not: their number and the sum of their
    // gross amounts with equivalents.
    int IleRachunkow(int rok, int miesiac, bool zaksiegowane);
    double SumaRachunkow(int rok, int miesiac, bool zaksiegowane);

public Q_SLOTS:
    void BKsiegujClick();
    void BKsiegujWszystkieClick();

private:
    bool ksiegujJeden(int idRachunku, int rodzaj, int zdarzenie, const QString& opis, int kolumna);
    bool ksiegujWszystkie(int rodzaj, int zdarzenie);
};
