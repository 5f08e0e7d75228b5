#pragma once
// "Wybór udziałowca": a plain chooser of the partners, standing in until the partners list
// window comes; the context switch and the counterparty frame of the forms both use it.

#include <QDialog>

class QPushButton;
class QTableWidget;

class TFContextWyborUdzialowca : public QDialog
{
    Q_OBJECT
public:
    // Lists the partners by surname and first name, standing on the given one.
    TFContextWyborUdzialowca(QWidget* owner, int currentId);

    QTableWidget* Lista;
    QPushButton* BWybierz;
    QPushButton* BAnuluj;

    // The partner chosen (0 none).
    int Wybrany() const;
    // Puts the selection on the partner; false when he is not listed.
    bool Ustaw(int id);
};
