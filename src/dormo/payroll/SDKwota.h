#pragma once
// The amount of one additional component of a payroll position (kind 173), seen through its
// type's name.

#include "dormo/framework/FormatkaEdit.h"

class QLabel;
class TPBNumEdit;

class TFSDKwota : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSDKwota(QWidget* owner = nullptr);

    static constexpr int Kind = 173;

    TPBNumEdit* eKwota;
    QLabel* lbNazwa;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

void RegisterSDKwotaForm();
