#pragma once
// "Raport o ilości dokumentów  wprowadzonych do księgi i rejestrów VAT": the administrator's count
// of the documents entered into the ledger and the VAT registers in a range of days, for the
// current company, for companies the user marks, or for every company, with its printout
// "IloscDokumentow".

#include <QDate>
#include <QList>
#include <QMap>

#include "database/procedures/DocumentCounts.h"
#include "dormo/framework/Formatka.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFXFIloscDokumentow : public TFFormatka
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "IloscDokumentow";
    // Slots of the printout's record.
    static constexpr int SlotFrom = 63;
    static constexpr int SlotTo = 64;
    static constexpr int SlotCompanies = 74;

    explicit TFXFIloscDokumentow(QWidget* owner = nullptr);

    QPushButton* BDrukuj;
    QGroupBox* rgWyborFirmy;
    QRadioButton* rbBiezaca;
    QRadioButton* rbWybrane;
    QRadioButton* rbWszystkie;
    QPushButton* btWybierze;
    QPushButton* btClear;
    QGroupBox* gbZakreDat;
    QDateEdit* cbDataOd;
    QDateEdit* cbDataDo;
    QPushButton* btUstaw;
    QTableWidget* dbListaFirm;
    // The summary's counts by the names of its values (X, XD, RV, XR, TOTAL, ILOSC).
    QMap<QString, QLabel*> Podsumowanie;
    QLabel* lbUwaga;

    // -1 no choice, 0 the current company, 1 chosen companies, 2 all companies.
    int Wybor() const;
    void UstawWybor(int choice);
    // The companies chosen for "Wybrane firmy"; none until the user marks some.
    const dormo::database::CompanySelection& WybraneFirmy() const { return m_chosen; }

    // Counts again for the choice and the dates; sender is the control that asked.
    void rgWyborFirmyClick(QObject* sender);
    void btUstawClick();
    void btWybierzeClick();
    void btClearClick();
    void BDrukujClick();

private:
    // The companies the user marks in the companies' list; empty when none or cancelled.
    QList<int> chooseCompanies();
    void showCounts(const dormo::database::DocumentCounts& counts);

    QButtonGroup* m_choices;
    dormo::database::CompanySelection m_chosen;
};

// The window, its command's runner and the printout.
void RegisterDocumentCountReport();
