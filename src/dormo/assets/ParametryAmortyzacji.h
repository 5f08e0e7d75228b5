#pragma once
// The editor of one dated coefficient of an asset's depreciation rate (kind 71): from which
// month (or from the beginning), for which method type, the coefficient and, for the
// preferential type, the comparative coefficient. The card's strategy decides which types are
// offered and the highest coefficient; a second row of one asset, type and month is refused by
// the table's unique index.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class TPBNumEdit;

class TFParametryAmortyzacji : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFParametryAmortyzacji(QWidget* owner = nullptr);

    QCheckBox* WFCBOdPoczatku;
    QLabel* LOdDnia;
    QDateEdit* WFDTPObowiazujeOdDnia;
    QComboBox* WFCBRodzajAmortyzacji;
    QLabel* Label4;
    TPBNumEdit* EWspolczynnik;
    QLabel* Label3;
    TPBNumEdit* EWspolczynnikPorownawczy;

    static constexpr const char* InsertSql =
        "insert into KP_ST_PARAMETRY_AMORTYZACJI(ID_SRODKA,DATA_OD,ID_TYPU_AMORTYZACJI, "
        "WSPOLCZYNNIK,WSPOLCZYNNIK_POROWNAWCZY)values(:ID_SRODKA,:DATA_OD,:ID_TYPU_AMORTYZACJI,:WSPOLCZYNNIK,"
        ":WSPOLCZYNNIK_POROWNAWCZY) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_ST_PARAMETRY_AMORTYZACJI set DATA_OD = :DATA_OD, ID_TYPU_AMORTYZACJI = :ID_TYPU_AMORTYZACJI, "
        "WSPOLCZYNNIK = :WSPOLCZYNNIK, WSPOLCZYNNIK_POROWNAWCZY = :WSPOLCZYNNIK_POROWNAWCZY where ID = :ID";

    // The names of the method types 1..3, in the order their numbers follow.
    static QString TypeName(int type);
    // The highest coefficient of a strategy (the card's position 0..4).
    static double MaxCoefficient(int strategy);

public Q_SLOTS:
    void WFCBRodzajAmortyzacjiChange();
    void WFCBOdPoczatkuClick();
    void WFDTPObowiazujeOdDniaExit();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_asset = 0;
    double m_max = 0.0;
};
