#pragma once
// The editor of one depreciation rate of an asset (kind 34): from which day, the rate and its
// multiplier. It writes the rate for the asset its list handed over.

#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class TPBNumEdit;

class TFStawkaAmortyzacyjna : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFStawkaAmortyzacyjna(QWidget* owner = nullptr);

    QDateEdit* EOdDnia;
    TPBNumEdit* EStawka;
    TPBNumEdit* EMnoznik;

    static constexpr const char* InsertSql =
        "insert into kp_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:parIDSrodka, :parOdDnia, "
        ":parStawka, :parMnoznik) returning id";
    static constexpr const char* UpdateSql = "update kp_stawka_amortyzacyjna \r\nset od_dnia = :parOdDnia,\r\nstawka = "
                                             ":parStawka,\r\nmnoznik = :parMnoznik,\r\nid_srodka = :parIDSrodka\r\nwhere "
                                             "id = :parID";

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_asset = 0;
};
