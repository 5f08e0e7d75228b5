#pragma once
// The editor of one office (kind 5): a tax office, a ZUS branch or a statistical office, with its
// address, contacts, official code and, on the second page, its bank accounts. The row exists
// from the start of an add (a placeholder the save fills and a cancel removes), so one update
// statement saves both modes.

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TRachunekFr;

class TFUrzad_Skarbowy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFUrzad_Skarbowy(QWidget* owner = nullptr);

    QTabWidget* Pages;
    QPlainTextEdit* ENazwa;
    QLineEdit* EKod;
    QLineEdit* EMiasto;
    QLineEdit* EAdres;
    QLineEdit* ETelefon;
    QLineEdit* EMail;
    QToolButton* BMail;
    QLineEdit* EKodUS;
    QToolButton* BRachunek;
    QButtonGroup* rgTypInstytucji;
    QRadioButton* rbUS;
    QRadioButton* rbZUS;
    QRadioButton* rbGUS;
    TRachunekFr* RachunekFr1;

    // The code list of the official-code chooser: 1 tax offices, 2 ZUS branches, -1 none.
    int RodzajListyKodow = 1;
    bool PierwszeWejscieNazwa = false;
    bool PierwszeWejscieAdres = false;

    // The type of the checked radio item: "US", "ZUS" or "GUS".
    QString Typ() const;

    void rgTypInstytucjiClick();
    void BRachunekClick();
    void BMailClick();
    void ENazwaEnter();
    void EAdresEnter();

    static constexpr const char* SaveSql =
        "update URZEDY set KOD_POCZTOWY = :ParKod_Pocztowy, MIEJSCOWOSC = :ParMiejscowosc, NAZWA = :ParNAZWA, "
        "ULICA_LOKAL = :ParUlica_Lokal, E_MAIL = :ParE_Mail, TELEFON = :ParTelefon, KOD_US = :parKod_US, "
        "TYP_URZEDU = :parTyp_Urzedu, ID_RACHUNKU = :ID_RACHUNKU where ID_URZEDU = :ParID";

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void BOKClick() override;
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ustawTyp(const QString& type);
    int m_placeholder = 0;
};
