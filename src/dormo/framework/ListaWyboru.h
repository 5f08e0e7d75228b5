#pragma once
// A choice from a fixed list of identity-document kinds (list kinds 1001 and 1002). The caller
// sets the kind, shows the window and after OK reads the chosen text.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QLabel;

class TFListaWyboru : public QDialog
{
    Q_OBJECT
public:
    explicit TFListaWyboru(QWidget* owner = nullptr);

    QListWidget* lbPozycje;
    QPushButton* BOK;
    QPushButton* WFBitBtn1;

    int ListKind = 0;
    // The text of the selected item, stored when the window closes (also on cancel).
    QString ChosenText;

    // mrOk or mrCancel, through the UI service.
    int ShowModal();

    // The items of a list kind; empty for another kind.
    static QStringList ItemsOf(int kind);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};
