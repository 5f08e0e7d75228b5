#pragma once
// "Podgląd zdarzeń": the program's event log, newest entry first, with its time, kind and text.
// Read when the window opens; "Odśwież" reads it again.

#include <QDialog>

class QTableWidget;

class TFPodgladZdarzen : public QDialog
{
    Q_OBJECT
public:
    explicit TFPodgladZdarzen(QWidget* parent = nullptr);

    void Wczytaj();
    // The kind of an entry as the list names it.
    static QString Rodzaj(int type);

    QTableWidget* Zdarzenia;
};
