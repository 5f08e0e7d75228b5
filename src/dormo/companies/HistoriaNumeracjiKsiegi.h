#pragma once
// How a company numbers its book from a year on (kind 159): per month, or through the year
// from a start number. Edited from the company form's numbering list.

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QSpinBox;

class TFHistoriaNumeracjiKsiegi : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFHistoriaNumeracjiKsiegi(QWidget* owner = nullptr);

    static constexpr int Kind = 159;

    QSpinBox* ERok;
    QButtonGroup* rgSposobNumeracji; // ids 0 "Miesięczna", 1 "Roczna"
    QRadioButton* rbMiesieczna;
    QRadioButton* rbRoczna;
    QLabel* LNumerStartowy;
    QSpinBox* ENumerStartowy;

    static constexpr const char* InsertSql =
        "insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, Rok, TRYB_NUMERACJI, NUMER_STARTOWY) values "
        "(:parIDFirmy, :parRok, :parTRYB_NUMERACJI, :parNUMER_STARTOWY) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_HISTORIA_NUMERACJI_KSIEGI set IDFirmy = :parIDFirmy, Rok = :parRok, "
        "TRYB_NUMERACJI = :parTRYB_NUMERACJI, NUMER_STARTOWY = :parNUMER_STARTOWY where ID = :ParId";

    int IDFirmy() const { return m_companyId; }

public Q_SLOTS:
    void BOKClick() override;
    void rgSposobNumeracjiClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_companyId = 0;
};
