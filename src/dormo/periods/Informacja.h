#pragma once
// The decision dialog: a heading, a text, an optional second text and up to four buttons with
// the caller's captions; it answers which button was pressed.

#include <QList>

#include "dormo/framework/Formatka.h"

class QFrame;
class QLabel;
class QPushButton;

class TFInformacja : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFInformacja(QWidget* owner = nullptr);

    QLabel* Label2; // main text
    QLabel* Label3; // second text
    // From the right: B1 (modal result 2), B2 (1, always shown), B3 (6), B4 (7).
    QFrame* P1;
    QFrame* P2;
    QFrame* P3;
    QFrame* P4;
    QPushButton* B1;
    QPushButton* B2;
    QPushButton* B3;
    QPushButton* B4;

    // 1 to 4: the button focused when the dialog shows; any other value leaves the focus alone.
    int DefaultButton = 0;

    // Moves the focus from the button to the next shown one to the right (towards B1) or to the
    // left (towards B4), wrapping around; hidden buttons are skipped.
    void PrzejdzDoPrzycisku(QPushButton* from, bool right);

protected:
    void DoShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Left to right: B4, B3, B2, B1.
    QList<QPushButton*> m_order;
};

// Shows the dialog and returns the modal result of the pressed button: 2 for B1, 1 for B2, 6
// for B3, 7 for B4; closing it by its close box gives 2. An empty caption hides B1, B3 or B4
// (B2 keeps "OK"); an empty second text makes the dialog shorter.
int PokazInformacje(const QString& caption, const QString& heading, const QString& text, const QString& text2,
                    const QString& captionB1, const QString& captionB2, const QString& captionB3,
                    const QString& captionB4, int defaultButton);
