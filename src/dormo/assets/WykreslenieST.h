#pragma once
// Striking an asset off the register (kind 72, edited on the asset row itself): the date, the
// document number and the reason. For a company keeping the ledger or the rental register the
// value not yet charged to costs goes to costs through a posted internal document; the database
// then ends the asset's life (KP_STLikwidacja: STATUS 3, planned instalments after the month
// gone) and the form's update writes the strike-off columns, all in the edit's transaction.

#include <QDate>
#include <QString>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The reasons offered, in the list's order, and the letter each is stored as in
// PRZYCZYNA_WYKRESLENIA (the letters the asset card shows).
namespace PrzyczynyWykreslenia {
inline constexpr int Sprzedaz = 0;
inline constexpr int SprzedazSamochodu = 1;
inline constexpr int Darowizna = 2;
inline constexpr int Likwidacja = 3;
inline constexpr int Przeksztalcenie = 4;
QString Tekst(int index);
QString Litera(int index);
// The list position for a stored letter: "I" with a liquidation reason is a liquidation,
// without one a transformation; a letter the list does not offer gives -1.
int Pozycja(const QString& letter, const QString& liquidationReason);
} // namespace PrzyczynyWykreslenia

// The value of the asset not yet charged to costs at its strike-off: from 2019 the initial value
// (for the sale of a passenger car at most 150 000) less the write-offs charged through internal
// documents and the subsidies up to the month's end, before 2019 the planned remainder; never below 0.
double PozostalaWartoscST(const QDate& strikeOff, bool carSale, double initialValue, double chargedToCosts,
                          double subsidies, double plannedRemainder);

class TFWykreslenieST : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWykreslenieST(QWidget* owner = nullptr);

    QDateEdit* EData_Zbycia;
    QLineEdit* ENrDowoduZbycia;
    QComboBox* EPrzyczynaWykreslenia;
    QCheckBox* cbZaliczWKoszty;
    QLabel* LPrzyczynaLikwidacji;
    QLineEdit* EPrzyczynaLikwidacji;

    static constexpr const char* UpdateSql =
        "update KP_SRODEK_TRWALY set DATA_WYKRESLENIA = :DATA_WYKRESLENIA, NR_DOKUMENTU_WYKRESLENIA = "
        ":NR_DOKUMENTU_WYKRESLENIA, PRZYCZYNA_WYKRESLENIA = :PRZYCZYNA_WYKRESLENIA, PRZYCZ_LIKWID = :PRZYCZ_LIKWID "
        "where ID = :ID";

    // The figures of the last OK, for the caller's checks.
    double ResztaPlanu() const { return m_plannedRemainder; }
    double PozostalaWartosc() const { return m_remaining; }

    void BOKClick() override;

public Q_SLOTS:
    void EPrzyczynaWykresleniaChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void strikeOff(TADOConnection& db);
    int issueInternalDocument(TADOConnection& db, double amount);

    int m_kind = 1;
    double m_plannedRemainder = 0.0;
    double m_remaining = 0.0;
};
