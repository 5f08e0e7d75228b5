#pragma once
// "Obliczenie podatku zryczałtowanego": the current partner's flat-rate tax for the month,
// quarter, half-year or year of the current month, per period or from the start of the year.
// "Oblicz" writes the calculation into the results window; "Zapisz zaliczkę" keeps the amount
// to pay as the period's advance; "Przelew" opens a transfer of it to the tax office.

#include <QString>

#include "dormo/flattax/ObliczenieRyczaltu.h"
#include "dormo/framework/Formatka.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TFRyczaltOblicz : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFRyczaltOblicz(QWidget* owner = nullptr);

    QGroupBox* GRodzajOkresu;
    QRadioButton* BMiesiac;
    QRadioButton* BKwartal;
    QRadioButton* BPolRoku;
    QRadioButton* BRok;
    QGroupBox* GObliczenia;
    QRadioButton* CZaOkres;
    QRadioButton* COdPoczatku;
    QPushButton* BPrzelew;
    QPushButton* BZapiszZaliczke;

    // The amount to pay of the last calculation.
    double KwotaDoZaplaty = 0.0;

    flattax::TRodzajOkresu RodzajOkresu() const;

    // The text of the tax-transfer identification: the pieces padded to their widths and never
    // cut, so an identifier longer than its field makes the text longer than 49 characters.
    static QString CiagPodatkowy(const QString& nip, int rok, QChar litera, const QString& numer);

public Q_SLOTS:
    void BOKClick() override;
    void BOKresClick();
    void BZapiszZaliczkeClick();
    void BPrzelewClick();

protected:
    void accept() override;
};

// The title's period text and the period number of the tax-transfer text of a flat-rate tax
// period: its kind letter (M month, K quarter, P half-year, R year), its year and a month within it.
void OkresPrzelewuRyczaltu(QChar litera, int rok, int miesiac, QString& okres, QString& numer);
// Opens the financial-document editor to add the transfer of the current partner's flat-rate tax
// of that period, the amount preset, and prints it when the editor asks to; the new document's
// id, 0 when nothing was saved.
int PrzelewPodatkuRyczaltowego(double kwota, QChar litera, int rok, int miesiac);

// The main window's "TFRyczaltOblicz".
void RegisterFlatTax();
