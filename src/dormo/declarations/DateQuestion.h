#pragma once
// "Wybierz zakres dat": the small dialog that asks a range of dates, one date, or the date of the
// data state and the start of a new declaration. Prepared with a declaration type it proposes the
// day after the end of the owner's previous proper declaration of the type ("Od dnia : "); with
// type 0 it offers the current accounting year up to today. The caller shows it modally and on
// OK reads the pickers it prepared: wfdtNaDzien and wfdtPoprzednia, wfdtDataOd and wfdtDataDo, or
// dtPojedynczaData once it showed pnJednaData.

#include "dormo/framework/Formatka.h"
#include "platform/vcl/DateTime.h"

class QDateEdit;
class QLabel;
class QPushButton;

// The date moved by that many whole days; the time of day stays.
TDateTime AddDaysToDate(TDateTime date, int days);

class TFDateQuestion : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFDateQuestion(QWidget* owner = nullptr);

    QDateEdit* wfdtDataOd;
    QDateEdit* wfdtDataDo;
    QPushButton* btCalyRok;
    QWidget* pnNaDzien;
    QDateEdit* wfdtNaDzien;
    QLabel* lbPoprzednia;
    QDateEdit* wfdtPoprzednia;
    QWidget* pnJednaData;
    QLabel* lbOpisDaty;
    QDateEdit* dtPojedynczaData;

    void SetRange(TDateTime od, TDateTime doDnia);
    // Type non-zero: the start of a new declaration of the type for the employee, company or
    // partner; type 0: a range in the current accounting year.
    void Przygotuj(int idPracownika, int typ, int idFirmy, int idUdzialowca);
    // The proposed start of a new declaration: the day after the period of the owner's last
    // proper declaration of the type before the reference date, else the owner's own start
    // (activity, registration, employment), never before 7 January 2006.
    static TDateTime DataOdPoprzedniej(int typ, int idFirmy, int idUdzialowca, int idPracownika, TDateTime naDzien);

public Q_SLOTS:
    void btCalyRokClick();

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    // The range pickers with "Cały &rok".
    QWidget* m_zakres;
};
