#pragma once
// The editor of one typical address: its country, voivodeship, county, commune, city, postcode
// and post office, the tax office serving it, and whether the look-up offers it. A new one
// starts in Poland and offered; another country than Poland empties the voivodeship.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFAdresTypowy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFAdresTypowy(QWidget* owner = nullptr);

    QComboBox* EWojewodztwo;
    QLineEdit* EPowiat;
    QLineEdit* EGmina;
    QLineEdit* EMiejscowosc;
    QLineEdit* EKod;
    QLineEdit* EPoczta;
    QCheckBox* EFiltruj;
    QLabel* EKraj;
    QLabel* EUrzad;
    QToolButton* BKraj;
    QToolButton* BUrzad;

    QString SymKrajuAdresu;
    int IdUrzedu = 0;

    static constexpr const char* UpdateSql =
        "update  KP_ADRES_TYPOWY\r\nSET\r\nSYM_KRAJU =:parSYM_KRAJU, \r\nWOJEWODZTWO =:parWOJEWODZTWO, \r\n"
        "POWIAT =:parPOWIAT, \r\nGMINA =:parGMINA, \r\nMIEJSCOWOSC =:parMIEJSCOWOSC,\r\n"
        "KOD_POCZTOWY =:parKOD_POCZTOWY,\r\nPOCZTA =:parPOCZTA, \r\nDoFiltra =:parDoFiltra,\r\n"
        "IDUrzeduSkarbowego =:parIDUrzeduSkarbowego\r\nwhere ID =:parID";
    static constexpr const char* InsertSql =
        "insert into  KP_ADRES_TYPOWY\r\n(SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA, "
        "DoFiltra,IDUrzeduSkarbowego)\r\nvalues\r\n(:parSYM_KRAJU, :parWOJEWODZTWO, :parPOWIAT, :parGMINA, "
        ":parMIEJSCOWOSC, :parKOD_POCZTOWY, :parPOCZTA, :parDoFiltra, :parIDUrzeduSkarbowego)\r\nreturning ID";

public Q_SLOTS:
    void BKrajClick();
    void BUrzadClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};
