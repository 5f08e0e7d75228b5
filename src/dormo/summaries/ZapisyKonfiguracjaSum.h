#pragma once
// "Sumowanie miesięczne": the range of days a summing covers, then the sums of the current
// company's entries of that range as a fixed-width report in the results window. From the
// ledger list it sums the ledger, the rental register or the flat-rate register, whichever the
// company keeps in the range's first year; ranges that later years sum through their summing
// declarations open those instead. From a VAT register's lists it sums that register by rate
// (ZapisyKonfiguracjaSumVAT.cpp). Other windows ask it for a bare range of days
// (WybierzZakresDat).
//
// A caller creates the dialog and calls one of the two entry operations once.

#include <QDate>
#include <QString>

#include "dormo/framework/Formatka.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTextEdit;

// One row of a VAT register's sums as the reports print it: its label, the amounts of the three
// deduction kinds (full C, proportional P, none B; a sales row has its amounts in C), whether the
// rate carries VAT and the print kind.
struct TPozycjaSumy
{
    QString Stawka;
    int LPStawki = 0;
    double NettoC = 0, VATC = 0, NettoP = 0, VATP = 0, NettoB = 0, VATB = 0;
    int CzyKorekta = 0;
    int TypOdlicz = 0;
    int MaVAT = 0;
    int JakDrukowac = 0;
};

// Accounting months that begin after this day sum the ledger of the 2017 template and the
// flat-rate register through their summing declarations.
inline const QDate DataFormularzySumowania{2016, 4, 8};

class TFZapisyKonfiguracjaSum : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFZapisyKonfiguracjaSum(QWidget* owner = nullptr);

    QGroupBox* GSumowanie;
    QLabel* LOd;
    QLabel* LDo;
    QDateEdit* EDataOd;
    QDateEdit* EDataDo;
    QGroupBox* GVAT;
    QRadioButton* BNalezny;
    QRadioButton* BNaliczony;
    // "Sumuj dokumenty": posted entries (0) or the buffer (1). Hidden: posted entries are summed.
    QGroupBox* rgJakieSumowac;
    QRadioButton* rgZaksiegowane;
    QRadioButton* rgNiezaksiegowane;

    // -1 a bare range of days, 0 the company's revenue and expense records, above 0 a VAT register.
    int IdRejestru = 0;
    int WariantVAT7 = 0;
    QString NazwaRejestru;

    // Asks for the range under the caption and, on "Oblicz", sums it and shows the report.
    // Returns the dialog's modal result, or 0 when the revenue and expense records gave no
    // report (a refusal, or a summing declaration opened instead). kasowe: the caller is a
    // cash-basis list.
    int SumujZapisy(const QString& caption, int registerId, bool kasowe);
    // Asks for a range of days starting from the given ones; the range shown is handed back
    // whatever the answer. Returns the modal result.
    int WybierzZakresDat(const QString& caption, QDate& od, QDate& doDnia);

    // The summing of the revenue and expense records of the dialog's range: true when a report
    // was written into the results window.
    bool SumujKsiege(bool kasowe);

    // The sums of the VAT register of the dialog's range by rate: the purchase report (with the
    // three deduction kinds), the sales report, and the VAT due of a two-sided register.
    void SumujRejestrZakupu();
    void SumujRejestrSprzedazy();
    void SumujVATNalezny();
    // Writes the lines of one row of a register's sums by its print kind; kind 0 and kinds it does
    // not know write nothing.
    static void DrukujPozycje(QTextEdit* memo, const TPozycjaSumy& pozycja);

    int JakieSumowac() const;
    QString JakieSumowacTekst() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The date defaults of the dialog as it shows.
    void FormShow();
    // The record kind the company keeps in the year (1 ledger, 2 rental, 3 flat rate).
    int rodzajWRoku(int year) const;
    // The summing declaration that stands for the range's report, or 0 for a report.
    int typDeklaracjiSumowania(int rodzaj, bool kasowe) const;
};
