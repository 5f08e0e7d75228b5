#pragma once
// An entry form for tests that embeds the counterparty picker as the record forms do: the frame
// inside a page, the placement of the drop-down list set when the form is shown (left; top with
// the page's top plus 5; height), the country-code buttons shown, and a transaction-code frame
// that keeps the record's codes as a text. The scripted user types into its edits key by key.

#include <QDialog>
#include <QString>

#include "dormo/contractors/FrKontrahent.h"

class QLineEdit;
class QTabWidget;

// The record's JPK transaction codes, space-delimited, as a transaction-code frame keeps them.
class TTestKodyTransakcji : public TKodyTransakcjiOdbiorca
{
public:
    QString Kody;
    void ZmienKody(const QString& doDodania, const QString& doUsuniecia, const QString& separator) override;
    void UsunKody(const QString& kody, const QString& separator) override;
};

class TFTestRamkaKontrahenta : public QDialog
{
    Q_OBJECT
public:
    explicit TFTestRamkaKontrahenta(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    TFrKontrahent* Ramka;
    // A control of the form after the frame: where the user goes on leaving the frame.
    QLineEdit* EOpis;
    TTestKodyTransakcji Kody;

    // Shows the form, makes it the active window and sets the placement of the list.
    void Pokaz();
    // Puts the caret into the edit and types the text a key at a time.
    void Wpisz(QLineEdit* edit, const QString& text);
    // Deletes characters before the caret of the edit, one key at a time.
    void Usun(QLineEdit* edit, int count);
    // Leaves the edit for the form's next control.
    void Opusc();

private:
    void wejdz(QLineEdit* edit);
};
