#pragma once
// The verification of stored PIT-RC declarations against the books: the flat-rate tax of the
// declaration's period computed again, without any window, and its amount to pay compared with
// the one the declaration holds. Equal: the declaration is marked as verified (KP_D_PITRCV) and
// the answer is 4. Different: the window shows both amounts; "Koryguj" answers 1 (a correcting
// PIT-RC is wanted), closing it answers 0. A declaration whose period has a later PIT-RC (its
// correction) needs nothing more: 4, so that a run over the list always moves on.

#include <QDate>

#include "dormo/framework/Formatka.h"

class QLabel;
class TADOConnection;

class TfmPITRCVerification : public TFFormatka
{
    Q_OBJECT
public:
    explicit TfmPITRCVerification(QWidget* owner = nullptr);

    QLabel* lbZadeklarowano;
    QLabel* lbZKsiag;
    QPushButton* BKoryguj;

    // The declaration verified; RunVerification finds the partner's proper PIT-RC of the period
    // when it is 0.
    int IdDeklaracji = 0;

    int RunVerification(int idUdzialowca, const QDate& od, const QDate& doDnia, const QDate& dataGraniczna,
                        TADOConnection& connection);
    static void ZaznaczJakoZweryfikowana(TADOConnection& connection, int idDeklaracji, bool zweryfikowana);
};

// Walks the partner's proper PIT-RC declarations of periods from the first one on, issued by the
// cut-off date and not verified yet, in period order (see TfmPITRCVerification); a correction
// asked for is created through OpenDeclaration for the same period. 1 when the window ended the
// run, otherwise 0.
int ZweryfikujPITRC(int idUdzialowca, const QDate& pierwszyOkres, const QDate& dataGraniczna);

// The register's commands for the current partner: the verification from January 2025 up to the
// declarations issued by the date of the program's update that brought it (1 May 2025 without
// one); and the declaration marked as not verified again.
int ZweryfikujPITRCUdzialowca();
void ZmienNaNiezweryfikowany(int idDeklaracji);
