#pragma once
// One rate table (kind 142): the bank it comes from, its date and time, and its rates, each
// edited in the rate form. A new table's row is made by the first "&Dodaj", because rates need
// its id; it is made on the form's command inside the transaction the list opened for the form,
// so Cancel (or a program that stops) leaves neither the table nor its rates.

#include <QDateTime>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TFPoleWskazania;
class TFrHistoriaDokumentu;
class TWFADODataSet;
class TWFDBGrid;

class TFDatyKursow : public TFFormatkaEdit
{
    Q_OBJECT
public:
    // Bank types, passed to the rate form as "TypBanku".
    enum BankType { NoType = 0, Nbp = 1, EcbPln = 2, EcbOther = 3, OtherBank = 4 };
    static constexpr int RateKind = 141;

    explicit TFDatyKursow(QWidget* owner = nullptr);

    QDateEdit* DataKursowEdit;
    QTimeEdit* GodzKursowEdit;
    QCheckBox* NBPCheckBox;
    QCheckBox* ECBPLNCheckBox;
    QCheckBox* ECBInneCheckBox;
    TFPoleWskazania* WskazBank;
    QTabWidget* PageControl;
    TWFADODataSet* DSKursyWalut;
    TWFDBGrid* DBGKursyWalut;
    QPushButton* BDodaj;
    QPushButton* BPopraw;
    QPushButton* BUsun;
    TFrHistoriaDokumentu* FrHistoria;

    // The table's moment is stored with its day and time numbers (one write function).
    static constexpr const char* UpdateSql =
        "update V_DATA_KURSU\r\nset  \r\nID_BANKU =:ID_BANKU,\r\nDATA_KURSU =:DATA_KURSU,\r\nDATA_KURSU_CL "
        "=:DATA_KURSU_CL,\r\nGODZ_KURSU_CL =:GODZ_KURSU_CL\r\nwhere ID= :ID\r\n\r\n";

    int Bank() const { return m_bank; }
    int Type() const { return m_type; }
    bool Locked() const { return m_locked; }

    void BOKClick() override;

public Q_SLOTS:
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void FormClose(TCloseAction& action) override;

private:
    void chooseBank(int bank, int type);
    void showBankControls();
    void bankBoxClicked(QCheckBox* box);
    void bankPickerChanged();
    // The checks of OK and "&Dodaj"; false after a refusal was shown.
    bool checkTable();
    void createTable();
    void giveParameters();
    void refreshRates();
    QDateTime moment() const;
    bool newTableFlag() const { return m_type != Nbp && m_type != EcbPln; }

    int m_bank = -2;
    int m_type = NoType;
    bool m_locked = false;
    bool m_ignorePicker = false;
};

// Registers the rate tables' list (kind 142) and editor, and the rate editor and list (141).
void RegisterRateTables();
