#pragma once
// The question a VAT-7 asks a company that keeps part of its VAT records outside this program:
// the user imports that company's JPK VAT files of a folder into the document store, looks at
// them, sees which stored files fall in the declaration's period and decides whether the
// declaration adds their amounts.

#include "dormo/framework/Formatka.h"
#include "platform/vcl/DateTime.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

class TFPytanieOJPKVAT : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFPytanieOJPKVAT(QWidget* owner = nullptr);

    // Set by the caller before the dialog shows.
    int IdFirmy = 0;
    TDateTime DataOd;
    TDateTime DataDo;
    QString Folder;

    QLabel* lbOkres;
    QLabel* lbLiczbaPlikow;
    QToolButton* wffOdswiez;
    QPushButton* btOperacje;
    QPushButton* btPodgladVAT;
    QTableWidget* dbgPliki;
    QCheckBox* chbDodajDoDeklaracji;

    // The imported files of the company whose header period lies within the declaration's.
    static constexpr const char* PlikiSql =
        "select NAZWA as PelnaNazwa, NIP, NAZWA_PLIKU, OPIS from KP_FN_ZD_SprPlikiJpk "
        "where ID_FIRMY = :firma and DATA_OD >= :od and DATA_DO <= :do_dnia order by NAZWA_PLIKU, ID_DOKUMENTU";

public Q_SLOTS:
    void FormShow();
    // The count: the files of the period into the grid, the label and the box.
    void tmInfoTimer();
    void btOperacjeClick();
    void btPodgladVATClick();
    void wffOdswiezClick();

protected:
    void DoShow() override;
};

// Fills the declaration creation's question about imported JPK VAT files.
void RegisterPytanieOJPKVAT();
