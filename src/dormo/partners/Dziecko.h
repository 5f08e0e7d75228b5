#pragma once
// A child for the child relief (kind 162): names, birth date and PESEL, whether the child goes on
// studying after 18, and the two lists of the child's periods (not studying or earning above the
// limit between 18 and 25; social pension or care allowance). The row of a new child exists from
// the start of the add, so that periods can be entered before the first save; everything the form
// writes stays in its transaction, so a cancel (or a program that stops) leaves nothing behind.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class TFrBrowser;

class TFDziecko : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDziecko(QWidget* owner = nullptr);

    static constexpr int Kind = 162;

    QTabWidget* PageControl1;
    QWidget* tbPodstawowe;
    QWidget* tbNaukaPo18;
    QWidget* TabSheet1;
    QLineEdit* ENazwisko;
    QLineEdit* EImie;
    QDateEdit* EDataUrodzenia;
    QLineEdit* EPESEL;
    QCheckBox* cbNaukaPo18;
    TFrBrowser* frDzieckoNieuk;  // grid dbgDzieckoNieuk, buttons BDzieciInsert, BDzieciPopraw, BDzieciUsun
    TFrBrowser* frRentaZasilek; // grid dbgRentaZasilek, buttons BRentaDodaj, BRentaPopraw, BRentaUsun

public Q_SLOTS:
    void BOKClick() override;
    void ENazwiskoChange();
    void EPESELChange();
    void EDataUrodzeniaChange();
    void cbNaukaPo18Click();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;

private:
    void pageShown(int index);
    void preparePeriods(TFrBrowser* list);

    bool m_loading = false;
    bool m_nieukPrepared = false;
    bool m_rentaPrepared = false;
};

void RegisterChildForm();
