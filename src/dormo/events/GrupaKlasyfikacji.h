#pragma once
// The editor of one category with its classification tree. The tree's changes are written at
// once through the editor's command, in the transaction of the edit: cancelling the form undoes
// them with the category row.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TFrKlasyfikacjeTree;

class TFGrupaKlasyfikacji : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFGrupaKlasyfikacji(QWidget* owner = nullptr);

    QLineEdit* ENazwa;
    QCheckBox* cbAktywna;
    QGroupBox* gbKlasyfikacje;
    TFrKlasyfikacjeTree* FrKlasyfikacjeTree;
    QPushButton* BInsert;
    QPushButton* BUpdate;
    QPushButton* BDel;

    static constexpr const char* InsertSql = "insert into kp_grupa_klasyfikacji  (ID, NAZWA, ID_FIRMY,Aktywna)\r\n"
                                             "values (:parID, :parNAZWA, :parID_FIRMY, :parAktywna)";
    static constexpr const char* UpdateSql = "update kp_Grupa_Klasyfikacji set\r\nNAZWA =:ParNAZWA,\r\n"
                                             "ID_FIRMY=:ParID_Firmy,\r\nAktywna=:ParAktywna\r\nwhere ID=:ParID";

    void BOKClick() override;

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void ENazwaChange(const QString& text);

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void DoShow() override;
};
