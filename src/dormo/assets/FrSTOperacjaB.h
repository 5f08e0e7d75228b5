#pragma once
// The list of one asset's operations (kind 32) in date order: the kinds by name, planned
// instalments in colour, the values each operation rests on. Its owner always restricts it to
// one asset and wires its plan and print buttons.

#include <QColor>
#include <QString>

#include "dormo/framework/FrBrowser.h"

class QPainter;
class QRect;

class TFrSTOperacjaB : public TFrBrowser
{
    Q_OBJECT
public:
    explicit TFrSTOperacjaB(QWidget* owner = nullptr);

    QPushButton* BPlan;     // "No&wy plan amortyzacyjny"
    QLabel* LPlan;          // "Ctrl+V"
    QPushButton* WFButton1; // "Drukuj"
    QLabel* LDrukuj;        // "Ctrl+D"

    static constexpr const char* ListSource =
        "select id, data_operacji, rodzaj, nr_dowodu, wartosc_operacji, wartosc_poczatkowa, wartosc_umorzenia, saldo, "
        "opis, KWOTA_DW from kp_st_operacja";

    // Lists the asset's operations only.
    void ShowAsset(int asset);
    // Lists only the planned and booked instalments (kinds 6, 4 and 3), or every operation again.
    void ShowPlanOnly(bool on);

    // The colour a kind's name is drawn in: teal for planned instalments (4), grey for their
    // second code (6); invalid for the others, which keep the grid's.
    static QColor KindColour(int kind);
    // The kind column's cell: its number becomes the kind's name, drawn in the kind's colour.
    void DBGridDrawCell(int column, QString& text, const QRect& rect, QPainter& canvas);
};
