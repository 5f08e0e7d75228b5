#pragma once
// The yearly VAT deduction proportion of the current company (kind 75): the list of its years
// and the form that adds or changes one year's percentages, the company's own computed from the
// previous year's sales on request.

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QPushButton;
class QSpinBox;

class TFWspolczynnikOdliczeniaVAT : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWspolczynnikOdliczeniaVAT(QWidget* owner = nullptr);

    static constexpr const char* InsertSql =
        "insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID_FIRMY, ROK, STAWKA_ST, STAWKA_POZ, PREPROPORCJA, STAWKA_ST_GV, "
        "STAWKA_POZ_GV, PREPROPORCJA_GV)\r\nVALUES (:ID_FIRMY, :ROK, :STAWKA_ST, :STAWKA_POZ, :PREPROPORCJA, "
        ":STAWKA_ST_GV, :STAWKA_POZ_GV, :PREPROPORCJA_GV)\r\nreturning ID";
    static constexpr const char* UpdateSql = "Update KP_WSPOLCZYNNIK_ODLICZENIA_VAT \r\nSet ROK = :ROK,\r\n"
                                             "STAWKA_ST = :STAWKA_ST,\r\nSTAWKA_POZ = :STAWKA_POZ,\r\n"
                                             "PREPROPORCJA = :PREPROPORCJA,\r\nSTAWKA_ST_GV = :STAWKA_ST_GV,\r\n"
                                             "STAWKA_POZ_GV = :STAWKA_POZ_GV,\r\nPREPROPORCJA_GV = :PREPROPORCJA_GV\r\n"
                                             "Where ID = :ID";

    QSpinBox* ERok;
    QSpinBox* EStawka_ST;
    QSpinBox* EStawka_POZ;
    QSpinBox* EPreproporcja;
    QSpinBox* EStawka_ST_GV;
    QSpinBox* EStawka_POZ_GV;
    QSpinBox* EPreproporcja_GV;
    QPushButton* BOblicz;

    void BOKClick() override;
    // The company's two percentages from the sales of a range the user confirms.
    void BObliczClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // The percentage spin boxes with the columns they show, in the column order.
    QList<std::pair<const char*, QSpinBox*>> percentages() const;
    int m_company = 0;
};

class TFWspolczynnikOdliczeniaVATB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFWspolczynnikOdliczeniaVATB(QWidget* owner = nullptr);

    static constexpr int Kind = 75;
};

// The list of kind 75 and its form, as the main window's "Wspólczynniki odliczenia VAT" opens them.
void RegisterDeductionProportion();
