#pragma once
// Invoices unpaid too long for the VAT period: the sales invoices whose VAT due may be lowered and
// the purchase invoices whose input VAT must be lowered, with what is already corrected and what
// is still to correct. Read-only; "Drukuj" lays the open tab out as a fixed-width statement.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

class TFZleDlugi : public QDialog
{
    Q_OBJECT
public:
    explicit TFZleDlugi(QWidget* owner = nullptr);

    QTabWidget* pcVAT;
    QWidget* tsVATNalezny;
    QWidget* tsVATNaliczony;
    QTreeWidget* FTVNalezny;
    QTreeWidget* FTVNaliczony;
    QTextEdit* reObjasnienia;
    QPushButton* btDrukuj;
    QPushButton* BAnuluj;
    QPushButton* BOK;

    QDate OkresOd;
    QDate OkresDo;
    int SzerokoscWydruku = 0;

    // Fills both lists for the company, the days after the payment date and a day of the period.
    void Wczytaj(int idFirmy, int dni, const QDate& dataOkresu);
    // Shows the window modally; the result it closed with.
    int ShowModal();

public Q_SLOTS:
    void btDrukujClick();

private:
    void wczytajDrzewo(QTreeWidget* tree, int idFirmy, int dni, const QDate& dataOkresu, int rodzaj, bool ostatnie);
};

// The main window's "TFZleDlugi": the current company and month, the days the month's law counts.
void RegisterBadDebtRelief();
