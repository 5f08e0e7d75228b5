#pragma once
// The share of one partner in one stock-taking (kind 7, KP_UDZIALY): a common fraction or a
// percent, the percent stored in both cases. The stock-taking form opens it on its own command,
// so the share is saved in the stock-taking's transaction, after naming the stock-taking and,
// for an add, the total its shares reach so far.

#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPBNumEdit;

// The stock-taking whose shares are edited, and its share total as its form shows it.
inline int IdRemanentuUdzialow = 0;
inline QString SumaUdzialowRemanentu = QStringLiteral("0");

class TFUdzial : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFUdzial(QWidget* owner = nullptr);

    // The partners by surname; the first item "[Wybierz]" stands for none.
    QComboBox* EUdzialowiec;
    QPushButton* BUdzialowiec;
    QGroupBox* wfUdzialy; // "Udział wspólnika określony : "
    QRadioButton* rbUlamek;
    QRadioButton* rbProcent;
    QSpinBox* ELicznikUdzialu;
    QSpinBox* EMianownikUdzialu;
    TPBNumEdit* EProcent;

    static constexpr const char* InsertSql =
        "insert into kp_udzialy (ID_UDZIALOWCA, ID_REMANENTU, Procent, Licznik_UDZ, MIAN_UDZ) values "
        "(:ParID_Udzialowca, :parID_Remanentu, :ParProcent, :ParLicznik_UDZ, :ParMIAN_UDZ) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_udzialy set id_udzialowca = :ParID_Udzialowca, procent = :ParProcent, "
        "LICZNIK_UDZ = :ParLICZNIK_UDZ, MIAN_UDZ = :ParMIAN_UDZ where ID = :ParId";

    // The chosen partner (0 none).
    int Udzialowiec() const;
    // Chooses the partner; false when he is not listed.
    bool UstawUdzialowca(int id);
    // Whether the share is given as a fraction (item 0 of the entry mode).
    bool Ulamkiem() const;

public Q_SLOTS:
    void BOKClick() override;
    void BUdzialowiecClick();
    void wfUdzialyClick();
    void ELicznikUdzialuChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void loadPartners();
};
