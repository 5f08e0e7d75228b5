#pragma once
// A period in which a company suspended its activity (kind 193, table KP_ZAWIESZ): from a day,
// to a day or without an end. A period with an end lasts at least 30 days unless it is the whole
// of one February, and the periods of a company never overlap. The company's list passes the
// company in the named parameter "IDFirmy".

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;

class TFZawieszenieDzialalnosci : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZawieszenieDzialalnosci(QWidget* owner = nullptr);

    QDateEdit* EDataOd;
    QCheckBox* CDataDo;
    QDateEdit* EDataDo;

    // IloscDni, the length the company's list shows, is written with the dates (NULL without an
    // end): the two engines share no function for the days between two dates.
    static constexpr const char* InsertSql = "insert into KP_ZAWIESZ (ID_FIRMY, DataOd, DataDo, IloscDni) "
                                             "values (:ID_FIRMY, :DataOd, :DataDo, :IloscDni) returning ID";
    static constexpr const char* UpdateSql = "Update KP_ZAWIESZ set DataOd = :DataOd, DataDo = :DataDo, "
                                             "IloscDni = :IloscDni Where ID = :ID";

    // Whether the period is one whole February (the 1st to its last day).
    static bool CalyLuty(const QDate& od, const QDate& doDnia);

public Q_SLOTS:
    void CDataDoClick();
    void EDataOdChange();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_firma = 0;
};
