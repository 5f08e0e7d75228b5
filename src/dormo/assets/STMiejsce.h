#pragma once
// The editor of one place where the current company keeps its fixed assets: its name. The
// place is always written for the current company.

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;

class TFSTMiejsce : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSTMiejsce(QWidget* owner = nullptr);

    QLineEdit* EMiejsce;

    static constexpr const char* InsertSql = "insert into kp_st_miejsce( id_firmy, nazwa_miejsca)\r\n"
                                             "values( :parID_Firmy, :parNazwa_Miejsca)\r\n"
                                             "returning id";
    static constexpr const char* UpdateSql = "update kp_st_miejsce set \r\nnazwa_miejsca = :parNazwa_Miejsca,\r\n"
                                             "ID_Firmy = :parID_Firmy  \r\nwhere id = :parID";

public Q_SLOTS:
    void EMiejsceChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};
