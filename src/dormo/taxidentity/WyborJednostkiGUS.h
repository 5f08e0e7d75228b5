#pragma once
// The small windows of the register search: the choice of one unit when several answer a NIP,
// and the entry of one text (the NIP to search for, the REGON user key).

#include <QDialog>
#include <QList>

#include "dormo/taxidentity/RegonClient.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFWyborJednostkiGUS : public QDialog
{
    Q_OBJECT
public:
    TFWyborJednostkiGUS(const QList<TJednostkaGUS>& units, QWidget* parent = nullptr);

    QTableWidget* tbJednostki;
    QPushButton* BWybierz;
    QPushButton* BAnuluj;

    // The chosen row, -1 when none.
    int Wybrana() const;
};

class TFPoleGUS : public QDialog
{
    Q_OBJECT
public:
    // secret: the text is not shown as typed.
    TFPoleGUS(const QString& caption, const QString& label, const QString& text, bool secret,
              QWidget* parent = nullptr);

    QLabel* LOpis;
    QLineEdit* EWartosc;
    QPushButton* BOK;
    QPushButton* BAnuluj;
};
