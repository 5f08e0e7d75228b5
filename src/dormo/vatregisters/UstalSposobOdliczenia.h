#pragma once
// The choice of one deduction kind for a set of entries: the kinds of KP_TYPY_ODLICZEN with a
// code above 0 and the explanation of the one chosen from the open list.

#include <QComboBox>

#include "dormo/framework/Formatka.h"

class QLabel;

// A drop-down list that knows whether its current choice came from the open list: opening it
// says so, a key pressed while it is closed says not.
class TOdliczenieCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    bool ZListy = false;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TFUstalSposobOdliczenia : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFUstalSposobOdliczenia(QWidget* owner = nullptr);

    TOdliczenieCombo* COdliczenieVAT;
    QLabel* xlInformacja;

    void COdliczenieVATChange();
    // The chosen kind's code; -1 without a choice.
    int Kod() const;
    // OK without a chosen kind is refused: there is nothing to write.
    void BOKClick() override;
};
