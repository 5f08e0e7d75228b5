#pragma once
// The editor of one amount of an asset that is not a tax cost (kind 94): a subsidy, which adds up
// with the asset's other subsidies and may not take them above the asset's value, or a limit in
// force from its date until the next one.

#include "dormo/framework/FormatkaEdit.h"
#include "platform/vcl/DateTime.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TPBNumEdit;

class TFDotacjeST : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDotacjeST(QWidget* owner = nullptr);

    QDateEdit* EData;
    TPBNumEdit* EKwota;
    QLineEdit* EOpis;
    QCheckBox* EDotacja;
    QLabel* InfoBox;

    static constexpr const char* InsertSql =
        "insert into kp_st_dotacje (ID_SRODKA, DataDotacji, KWOTA, OPIS, Dotacja) values (:ID_SRODKA, :DataDotacji, "
        ":KWOTA, :OPIS, :Dotacja) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_st_dotacje set DataDotacji = :DataDotacji, KWOTA = :KWOTA, OPIS = :OPIS, Dotacja = :Dotacja where id = "
        ":ID";

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    TADOConnection* db() const;

    int m_asset = 0;
    TDateTime m_acceptance;
    TDateTime m_strikeOff;
    double m_value = 0.0;
    TDateTime m_oldDate;
};
