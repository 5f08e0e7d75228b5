#pragma once
// The controls both summing windows ask with: the range ("Sumowanie", Od and Do), which entries
// ("Sumuj dokumenty": posted or the buffer) and, for a two-sided VAT register, its side
// ("VAT należny" or "VAT naliczony"). Named as the windows describe them.

#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

struct TKontrolkiSumowania
{
    QGroupBox* GSumowanie = nullptr;
    QLabel* LOd = nullptr;
    QLabel* LDo = nullptr;
    QDateEdit* EDataOd = nullptr;
    QDateEdit* EDataDo = nullptr;
    QGroupBox* rgJakieSumowac = nullptr;
    QRadioButton* rgZaksiegowane = nullptr;   // chosen
    QRadioButton* rgNiezaksiegowane = nullptr;
    QGroupBox* GVAT = nullptr;
    QRadioButton* BNalezny = nullptr;         // chosen
    QRadioButton* BNaliczony = nullptr;
};

// Made with the parent; the caller lays the three groups out. vatCaption: the VAT group's title;
// its two buttons stand side by side, or one under the other.
TKontrolkiSumowania KontrolkiSumowania(QWidget* parent, const QString& vatCaption, bool vatSideBySide);
