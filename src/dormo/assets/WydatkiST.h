#pragma once
// The editor of one expenditure on an asset (kind 69): its document, date, amount and
// description, optionally tied to a purchase entry of a VAT register whose amount then bounds
// it, the purchase document's settlement and the documents that settled it. Its date lies
// within the asset's life.

#include "dormo/assets/FrZapisST.h"
#include "dormo/framework/FormatkaEdit.h"
#include "platform/vcl/DateTime.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFrZapisST;
class TPBNumEdit;

class TFWydatkiST : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWydatkiST(QWidget* owner = nullptr);

    QTabWidget* pcWydatek;
    QWidget* tbDaneOperacji;
    QWidget* tbDaneRozrachunku;
    QWidget* tsRozliczenia;
    QLineEdit* ENumerDokumentu;
    QPushButton* BZapis;
    QPushButton* bbUsun;
    QDateEdit* EData;
    TPBNumEdit* EKwota;
    QLineEdit* EOpis;
    TFrZapisST* FrZapisST;
    QTableWidget* DBGRozliczenia;
    QLineEdit* eDataWyksiegowania;
    TPBNumEdit* EPozostalo;

    static constexpr const char* InsertSql =
        "insert into kp_st_wydatek (ID_SRODKA, ID_ZAPISU, DATA_WYDATKU, NR_DOKUMENTU, KWOTA, OPIS, ID_GRUPY_OPERACJI) "
        "values (:ID_SRODKA, :ID_ZAPISU, :DATA_WYDATKU, :NR_DOKUMENTU, :KWOTA, :OPIS, 0) returning ID";
    static constexpr const char* UpdateSql =
        "update kp_st_wydatek set DATA_WYDATKU = :DATA_WYDATKU, NR_DOKUMENTU = :NR_DOKUMENTU, KWOTA = :KWOTA, OPIS = "
        ":OPIS, ID_ZAPISU = :ID_ZAPISU where id = :ID";

    // The amount's upper bound from the linked entry; 0 when there is none.
    double MaxAmount() const { return m_maxAmount; }

public Q_SLOTS:
    void BOKClick() override;
    // The entry chooser; true when an entry was chosen.
    bool WybierzZapis();
    void bbUsunClick();
    void tsRozliczeniaShow();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    TADOConnection* db() const;
    void lockLink(bool locked);
    void capAmount();

    int m_asset = 0;
    TDateTime m_acceptance;
    TDateTime m_strikeOff;
    int m_entry = 0;
    TDateTime m_oldDate;
    bool m_settlementsLoaded = false;
    TSettlingDocumentsPage m_settling;
    double m_maxAmount = 0.0;
};
