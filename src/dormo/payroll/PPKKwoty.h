#pragma once
// The frame that shows the PPK contributions of one position or bill: the employer's and the
// participant's basic and additional contribution, each with its value and percent, and whether
// the participant's reduced basic rate applied.

#include <QFrame>

#include "dormo/payroll/VelmoPPK.h"

class QCheckBox;
class QGroupBox;
class TPBNumEdit;

class TFPPKKwoty : public QFrame
{
    Q_OBJECT
public:
    explicit TFPPKKwoty(QWidget* parent = nullptr);

    TFPPKKwoty& SetData(const TDanePPK& dane);

    QGroupBox* gbKwoty;
    TPBNumEdit* EPracStPodWart;
    TPBNumEdit* EPracStPodProc;
    TPBNumEdit* EPracStDodWart;
    TPBNumEdit* EPracStDodProc;
    TPBNumEdit* EUczeStPodWart;
    TPBNumEdit* EUczeStPodProc;
    TPBNumEdit* EUczeStDodWart;
    TPBNumEdit* EUczeStDodProc;
    QCheckBox* EUczeStPodObni;
};
