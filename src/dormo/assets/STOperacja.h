#pragma once
// The editor of one operation of an asset (kind 32): its date, kind, document, amount and the
// part charged through an internal document, on the first page; for a modernisation outside a
// group also its purchase document, the documents that settled it and the expenditures counted
// into it. The amount is stored with the kind's sign whatever the user typed; the acceptance
// keeps its kind, and a planned instalment's second code is saved as the first.

#include "dormo/assets/FrZapisST.h"
#include "dormo/framework/FormatkaEdit.h"
#include "platform/vcl/DateTime.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFrZapisST;
class TPBNumEdit;

class TFSTOperacja : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSTOperacja(QWidget* owner = nullptr);

    QTabWidget* pcOperacja;
    QWidget* tsDaneOperacji;
    QWidget* tsDaneRozrachunku;
    QWidget* tsRozliczenia;
    QWidget* tbOperacje;
    QDateEdit* EData;
    QComboBox* ERodzaj;
    QLineEdit* ENrDowodu;
    QPushButton* BZapis;
    QPushButton* bbUsun;
    TPBNumEdit* EKwota;
    QLabel* LKwotaDW;
    TPBNumEdit* EKwotaDW;
    QLineEdit* EOpis;
    QLabel* xlInfoRozliczenia;
    TFrZapisST* FrZapisST;
    QTableWidget* DBGRozliczenia;
    QLineEdit* eDataWyksiegowania;
    TPBNumEdit* EPozostalo;
    QTableWidget* DBGWydatki;

    static constexpr const char* InsertSql =
        "insert into kp_st_operacja (id_srodka, data_operacji, rodzaj, nr_dowodu, wartosc_operacji, opis, "
        "aktualny_wspolczynnik, kwota_dw, ID_GRUPY_OPERACJI) values (:parid_srodka, :pardata_operacji, :parrodzaj, "
        ":parnr_dowodu, :parwartosc_operacji, :paropis, 0, :kwota_dw, :ID_GRUPY_OPERACJI) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_st_operacja set id_srodka = :parid_srodka, data_operacji = :pardata_operacji, rodzaj = :parrodzaj, "
        "nr_dowodu = :parnr_dowodu, wartosc_operacji = :parwartosc_operacji, opis = :paropis, aktualny_wspolczynnik = "
        "0, kwota_dw = :kwota_dw, ID_GRUPY_OPERACJI = :ID_GRUPY_OPERACJI where id = :parid";

    // The kind the list shows (6 shows as 4).
    int SelectedKind() const;
    // The signed amount stored for a kind from what was typed, and its internal-document part.
    static double StoredAmount(int kind, double typed);
    static double StoredKwotaDW(int kind, double typed);

public Q_SLOTS:
    void ERodzajChange();
    void BOKClick() override;
    void BZapisClick();
    void bbUsunClick();
    void ENrDowoduExit();
    void EOpisExit();
    void tsRozliczeniaShow();
    void tbOperacjeShow();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    TADOConnection* db() const;
    void showPages(bool all);
    void capAmount();

    int m_asset = 0;
    TDateTime m_acceptance;
    bool m_intangible = false;
    TDateTime m_oldDate;
    int m_oldKind = -1;
    int m_group = 0;
    bool m_settlementsLoaded = false;
    TSettlingDocumentsPage m_settling;
    bool m_expendituresLoaded = false;
    // The chosen entry's amount bounds the amount; 0: no bound.
    double m_maxAmount = 0.0;
};
