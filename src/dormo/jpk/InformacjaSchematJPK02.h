#pragma once
// One JPK readiness record (kind 146): added for a schema and a period, or changed in its state,
// remarks and correction kind. Written by the procedure KP_MODYFIKUJ_INFORMACJE_JPK.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFInformacjaSchematJPK02 : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFInformacjaSchematJPK02(QWidget* owner = nullptr);

    QComboBox* cbSchemat;
    QDateEdit* dtOkresOd;
    QDateEdit* dtOkresDo;
    QPushButton* BWyborOkresu;
    QCheckBox* cbStan;
    QLineEdit* edUwagi;
    QCheckBox* cbRodzajKorektyV7;
    QRadioButton* rbKorekta1;
    QRadioButton* rbKorekta2;
    QRadioButton* rbKorekta3;
    QCheckBox* cbKorekta;

    // The company of the record: the named parameter "IDFirmyJPK" (0 when not given); a changed
    // record's own company once its row is read.
    int IdFirmy = 0;

    void UstawSchemat(int code);
    // The selected schema's code, -1 when none is selected.
    int WybranySchemat() const;
    static bool CzySchematV7(int code) { return code == 8 || code == 5; }
    void UstawWidocznoscKorekty();
    // The correction kind the form sends: 0 none, 1 to 3 the part of a "JPK_V7"/"JPK_VAT" file,
    // 3 the records of any other schema.
    int TypKorekty() const;

    void BOKClick() override;
    void cbSchematChange();
    void BWyborOkresuClick();
    void cbRodzajKorektyV7Click();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // The company whose registers the ready mark is checked against.
    int m_recordCompany = 0;
};

void RegisterJpkReadinessForm();
