#pragma once
// One entry of a company's VAT-UE filing rhythm: from which month on the summaries are filed
// quarterly or monthly (kind 114, opened from the company form's "VAT-U&E" list).

#include "dormo/framework/FormatkaEdit.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

class TFSkladanieVATUE : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSkladanieVATUE(QWidget* owner = nullptr);

    QComboBox* cbMiesiac;
    QSpinBox* ERok;
    QGroupBox* rgRytm;
    QRadioButton* rbKwartalny;
    QRadioButton* rbMiesieczny;

    static constexpr const char* InsertSql = "insert into KP_D_VATUE (idfirmy,dataod,kwartalMiesiac)\r\n"
                                             "values (:idfirmy,:dataod,:kwartalMiesiac)\r\nreturning ID";
    static constexpr const char* UpdateSql = "update KP_D_VATUE \r\nset \r\ndataod = :dataod,\r\n\r\n"
                                             "kwartalMiesiac=:kwartalMiesiac \r\nwhere id = :id";

    // 0 quarterly, 1 monthly.
    int Rytm() const;
    void SetRytm(int rytm);
    // The first day of the chosen month.
    QDate Od() const;

    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_company = 0;
};

void RegisterVatUeRhythm();
