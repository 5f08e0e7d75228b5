#pragma once
// A company's VAT settlement rhythm from a quarter on (kind 64, table HistoriaMP): monthly or
// quarterly, with or without the cash method. The company's list sets BrowserMode to the
// company before it adds or edits a row.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace Dormos {
// The first day of the quarter: 1 January, 1 April, 1 July or 1 October; in 2004 the second
// quarter began on 1 May.
QDate DataOdOkresu(int rok, int kwartal);
// The quarter (1 to 4) a stored start date shows as: 1 April 2004 still belongs to the first.
int KwartalDaty(const QDate& data);
} // namespace Dormos

class TFHistoriaMP : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFHistoriaMP(QWidget* owner = nullptr);

    QRadioButton* CMiesieczne;
    QRadioButton* CKwartalne;
    QSpinBox* ERok;
    QRadioButton* CI;
    QRadioButton* CII;
    QRadioButton* CIII;
    QRadioButton* CIV;
    QCheckBox* CKasowe;

    static constexpr const char* InsertSql = "insert into historiamp (id_firmy,kp_data_od,mp,kwartalny_vat) "
                                             "values (:id_firmy, :kp_data_od, :mp, :kwartalny_vat) "
                                             "returning id_historiamp";
    static constexpr const char* UpdateSql = "update historiamp set kp_data_od = :kp_data_od, mp = :mp, "
                                             "kwartalny_vat = :kwartalny_vat where id_historiamp = :id";

    // The start date the form stands for.
    QDate DataOd() const;
    int Kwartal() const;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void setKwartal(int kwartal);
    int m_firma = 0;
};
