#pragma once
// The list of one asset's depreciation rates (kind 34), each in force from its day: the asset is
// the mode the list was opened with. Its add and edit hand that asset to the rate's form, so a
// rate is written for the asset of the list it was added in, whichever list was active last.

#include "dormo/framework/Browser.h"

class TFStawkaAmortyzacyjnaB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFStawkaAmortyzacyjnaB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select id, od_dnia, stawka, mnoznik from kp_stawka_amortyzacyjna";

    int Asset() const { return m_asset; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publishAsset();
    int m_asset = 0;
};
