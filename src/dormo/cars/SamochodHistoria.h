#pragma once
// One dated use of a car (kind 155): from which day the car is used in which way. The car's card
// opens it on its own command, so the use is saved in the card's transaction, after naming the
// car in the named parameter "IDSamochodu". A day in a locked month is neither given nor left.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QComboBox;
class QDateEdit;

class TFSamochodHistoria : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSamochodHistoria(QWidget* owner = nullptr);

    QDateEdit* EDataOd;
    // The uses of KP_POJAZD_PRZEZNACZENIE; the first item "[Wybierz]" stands for none.
    QComboBox* CPrzeznaczenie;

    static constexpr const char* InsertSql =
        "insert into KP_POJAZD_HISTORIA (ID_SAMOCHODU, DATA_OD, PRZEZNACZENIE) values (:parID_SAMOCHODU, :parDATA_OD, "
        ":parPRZEZNACZENIE) returning ID_KP_POJAZD_HISTORIA";
    static constexpr const char* UpdateSql =
        "update KP_POJAZD_HISTORIA set DATA_OD = :parDATA_OD, PRZEZNACZENIE = :parPRZEZNACZENIE where "
        "ID_KP_POJAZD_HISTORIA = :parID";

    // Chooses the use; false when it is not offered.
    bool UstawPrzeznaczenie(int id);

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_car = 0;
    QDate m_loadedDate;
};
