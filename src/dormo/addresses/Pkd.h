#pragma once
// The editor of one PKD code of a company address: the code (chosen from the official list or
// typed), its description, remarks, the predominant flag and the period.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TFPKD : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPKD(QWidget* owner = nullptr);

    QLineEdit* ENrPKD;
    QToolButton* BKodyPKD;
    QToolButton* BKodyPKD2;
    QPlainTextEdit* mOpisPKD;
    QPlainTextEdit* mUwagi;
    QCheckBox* cbPrzewazajacy;
    QDateEdit* dtOdDnia;
    QCheckBox* cbDoDnia;
    QDateEdit* dtDoDnia;

    int IDAdresu = 0;
    QDate MinData;

    void cbDoDniaClick();
    void BKodyPKDClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void fillFromRow();
};
