#pragma once
// The "PPK" tab of the employee card: the company's PPK start date, the employee's enrolment and
// resignation dates and his five percents, checked against the bounds of the act on employee
// capital plans, and a preview of the contributions of a pay at a date.

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TADOConnection;
class TFPPKKwoty;
class TPBNumEdit;

class TFrPPKPracownika : public QWidget
{
    Q_OBJECT
public:
    explicit TFrPPKPracownika(QWidget* parent = nullptr);

    // Shows the saved data of the employee and of his company, read on the card's connection.
    void Load(TADOConnection& connection, int idPracownika);
    // Refuses values outside the act's bounds with EQuenta naming the edit on this tab.
    void Validate();
    // Writes the data in the card's transaction.
    void Save(TADOConnection& connection, int idPracownika);
    // Shows the contributions the tab's values give for the preview's pay and date.
    void Przelicz();

    QCheckBox* CFirmaPPK;
    QDateEdit* EFirmaPPKOd;
    QCheckBox* CUczestnikPPK;
    QDateEdit* EDataPrzystapienia;
    QCheckBox* CRezygnacja;
    QDateEdit* EDataRezygnacji;
    TPBNumEdit* EPodstawowaPracodawcy;
    TPBNumEdit* EDodatkowaPracodawcy;
    TPBNumEdit* EPodstawowaUczestnika;
    TPBNumEdit* EObnizonaUczestnika;
    TPBNumEdit* EDodatkowaUczestnika;
    TPBNumEdit* EWynagrodzenie;
    QDateEdit* EDataWyplaty;
    QPushButton* BPrzelicz;
    TFPPKKwoty* FPPKKwoty;
};
