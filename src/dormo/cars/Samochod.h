#pragma once
// The card of one car (kind 19): its make, registration number, whether it is a passenger car,
// whether it was moved to the archive, and its uses from their dates on. A new card works on the
// row the database made for it when "Dodaj" was pressed; the card and the uses it changes are
// saved in the list's transaction, and a cancelled new card takes its row back with it.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TWFADODataSet;
class TWFDBGrid;

class TFSamochod : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSamochod(QWidget* owner = nullptr);

    QLineEdit* EMarka;
    QLineEdit* ENrRejestracyjny;
    QCheckBox* cbOsobowy;
    QCheckBox* cbArchiwum;
    QGroupBox* gbPrzeznaczenie;
    TWFADODataSet* dsHistoria;
    TWFDBGrid* dbgHistoria;
    QPushButton* BHDodaj;
    QPushButton* BHPopraw;
    QPushButton* BHUsun;

    static constexpr const char* UpdateSql =
        "update KP_SAMOCHOD set MARKA = :parMARKA, NR_REJESTRACYJNY = :parNR_REJESTRACYJNY, OSOBOWY = :parOSOBOWY, "
        "ARCHIWUM = :parARCHIWUM where ID = :parID";

public Q_SLOTS:
    void BOKClick() override;
    void BHDodajClick();
    void BHPoprawClick();
    void BHUsunClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;

private:
    void refreshUses();
};
