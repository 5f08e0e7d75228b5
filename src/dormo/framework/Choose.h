#pragma once
// A question with up to three lines of text and two answer buttons: "Yes" for the first, "No"
// for the second, cancel when the window is closed otherwise. The caller sets the caption, the
// texts and the button captions.

#include <QDialog>

class QLabel;
class QPushButton;

class TFChoose : public QDialog
{
    Q_OBJECT
public:
    explicit TFChoose(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Image1;
    QPushButton* Button1;
    QPushButton* Button2;

    // mrYes, mrNo or mrCancel (TModalResult), through the UI service.
    int ShowModal();
};
