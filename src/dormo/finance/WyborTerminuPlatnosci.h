#pragma once
// The payment term frame of the entry forms (" Płatności "): the days to pay counted from a base
// date the form supplies, and the date the term ends. Each value follows the other while
// AutoRecompute is on; 0 days means paid on receipt ("Zapłacono przy odbiorze"), shown in place
// of the date. Every change, from the user or from code, is reported through OnTerminChange.

#include <functional>

#include <QWidget>

#include "platform/vcl/DateTime.h"

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class TPBNumEdit;

class TWyborTerminuPlatnosci : public QWidget
{
    Q_OBJECT
public:
    explicit TWyborTerminuPlatnosci(QWidget* owner = nullptr);

    QGroupBox* GrupaPlatnosci;
    QLabel* TerminPlatnosciLabel;
    TPBNumEdit* DniDoZaplatyEdit;
    QLabel* DniOdLabel;
    QLabel* UplywaDniaLabel;
    QDateEdit* DataPlatnosciEdit;
    QLabel* ZaplaconoPanel;

    // The most days a term may have.
    static constexpr int MaxDays = 1000;

    bool AutoRecompute = true;
    std::function<void(QObject* sender)> OnTerminChange;

    void SetDaysToPay(int days);
    int GetDaysToPay() const;
    void SetPaymentDate(const TDateTime& date);
    TDateTime GetPaymentDate() const;
    void SetBaseDate(const TDateTime& date);
    TDateTime BaseDate() const { return m_baseDate; }

    virtual void UpdateControls();
    virtual QWidget* FocusableControl();
    virtual void Reset();
    virtual bool Focused() const;

    // The picker's calendar closed.
    void DataPlatnosciEditCloseUp();

protected:
    void DniDoZaplatyEditChange();
    void DataPlatnosciEditChange();
    // Whether the picker's calendar is dropped down now.
    bool CalendarDroppedDown() const;
    // Runs the step with AutoRecompute off, restoring it afterwards (also on an exception).
    void WithoutRecompute(const std::function<void()>& step);
    void NotifyTermChange(QObject* sender);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The row of the group box the derived frames add their controls to.
    QHBoxLayout* m_row = nullptr;

private:
    // The candidate date of the current days from the base date, applied when it may be.
    void applyCandidate();

    TDateTime m_baseDate;
};
