#pragma once
// The booking parameters of the current company (kind 58): the default business event of each
// kind of automatic posting, the default settle switches of new documents and the way payroll
// lists are booked, in the company's row of KP_DANE_FIRMY.

#include <array>

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TInfoBoxFr;

class TFDaneFirmy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDaneFirmy(QWidget* owner = nullptr);

    static constexpr int Kind = 58;
    // Slots 0 to 11: the events; 12 Rozliczanie; 13 typ_ksiegowania_plac.
    static constexpr int EventSlots = 12;

    QTabWidget* PageControl1;
    QWidget* tsZdarzenia;
    QWidget* tsRozliczanie;
    QWidget* tsPlace;
    // Per event slot: its group, "Treść", "Kolumna" and "Wybierz".
    std::array<QGroupBox*, EventSlots> Grupy{};
    std::array<QLineEdit*, EventSlots> Tresc{};
    std::array<QLineEdit*, EventSlots> Kolumna{};
    std::array<QPushButton*, EventSlots> BZdarzenie{};
    // The six settle switches, bit 1 to bit 32.
    std::array<QCheckBox*, 6> Rozliczaj{};
    TInfoBoxFr* InfoBoxFr1;
    QRadioButton* rbBrutto;
    QRadioButton* rbBruttoBezSkladek;

    // The slots as the bindings load and store them.
    std::array<int, 14> Wartosci{};

    static const QString& InsertSql();
    static const QString& UpdateSql();

public Q_SLOTS:
    void BOKClick() override;
    void BZdarzenieClick(int slot);
    void PokazZdarzenie(int slot);

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // 1 or 2 from the chosen radio button, 0 when none is chosen.
    int payrollKind() const;
    // Whether the company books payroll: a payroll posting asked for the kind, or the events of
    // payroll lists or of bills are chosen. Only then is the kind required.
    bool payrollUsed() const;
    void refuse(QWidget* page, const QString& text);
    bool m_flatRate = false;
};

void RegisterBookingParametersForm();
