#pragma once
// The download calendar of one bank: the days of the shown months drawn by how complete the
// bank's rates are (bold with rates, grey when fewer than a complete day has, weekends and days
// off in green), days selected in blocks and moved to a list of date ranges, and the download of
// those ranges one by one; the ranges without rates stay on the list.

#include <QDate>
#include <QHash>
#include <QRect>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <QCalendarWidget>

#include "dormo/framework/Formatka.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class TRateCalendar;

class TFPobierzKursyWalut : public TFFormatka
{
    Q_OBJECT
public:
    TFPobierzKursyWalut(QWidget* owner, int bank);

    struct TStatusDnia
    {
        bool dayOff = false;
        bool weekend = false;
        int rates = 0;
        QString currencies;
    };
    struct TDateRange
    {
        QDate start;
        QDate stop;
    };

    TRateCalendar* Kalendarz;
    QTableWidget* Lista;
    QPushButton* PrzeniesZKalendarzaButton;
    QPushButton* PrzeniesDoKalendarzaButton;
    QPushButton* UsunPrzedzialButton;
    QPushButton* PobierzButton;
    QPushButton* ZaznaczBrakujaceButton;
    // The hint of the day under the pointer, shown while the pointer is over a day of the month.
    QFrame* DzienInfoBox;
    QLabel* DzienInfoText;

    int Bank() const { return m_bank; }
    // The number of rates of a complete day of the bank (0 when there is no expectation).
    int ExpectedCount();
    const TStatusDnia& Status(const QDate& day) const;
    QList<TDateRange> Ranges() const;
    // The hint of a day, as the panel under the pointer shows it.
    QString DayHint(const QDate& day);

public Q_SLOTS:
    void WczytajStatusyDni();
    void PrzeniesZKalendarzaClick();
    void PrzeniesDoKalendarzaClick();
    void UsunPrzedzialClick();
    void ZaznaczBrakujaceClick();
    void PobierzClick();

private:
    void addRange(const TDateRange& range);
    void setButtons();
    void showHint(const QDate& day);

    int m_bank;
    QString m_symbol;
    QDate m_first;
    QDate m_last;
    QVector<TStatusDnia> m_statuses;
    // The statuses of the days first..last, as stored now.
    QVector<TStatusDnia> statusyDni(const QDate& first, const QDate& last);
    int m_expected = 0;
    QDate m_lastHovered;
};

class TRateMonth;

// The calendar of the download: the months from a first shown one, side by side, whose days the
// user selects (a click toggles a day) and the dialog draws by their statuses. The arrows move
// all the months by one; the last month is never after today's.
class TRateCalendar : public QWidget
{
    Q_OBJECT
public:
    // Shows the months from `back` days before today to today.
    TRateCalendar(TFPobierzKursyWalut* owner, int back);

    QSet<QDate> Selected;
    // The first day of the first shown month and the last day of the last.
    QDate FirstShown() const;
    QDate LastShown() const;
    // Moves the months so that the month of `day` is shown, as early among them as today allows.
    void ShowMonthOf(const QDate& day);
    void Toggle(const QDate& day);
    // Consecutive selected days as blocks, in order.
    QList<TFPobierzKursyWalut::TDateRange> Blocks() const;
    void Redraw();
    // The month grid that shows the month of `day`, nullptr when that month is not shown.
    TRateMonth* Month(const QDate& day) const;
    QToolButton* PrevButton;
    QToolButton* NextButton;

Q_SIGNALS:
    void SelectionChanged();
    // The pointer moved over a month: the day under it, the zero date when none.
    void DayHovered(QDate day);
    // Other months are shown.
    void MonthsChanged();

private:
    void showFrom(const QDate& first);

    QVector<TRateMonth*> m_months;
    QVector<QLabel*> m_captions;
    QDate m_first;
    QDate m_lastMonth;
};

// One month of the download calendar.
class TRateMonth : public QCalendarWidget
{
    Q_OBJECT
public:
    TRateMonth(TFPobierzKursyWalut* dialog, TRateCalendar* calendar);

    void ShowMonth(const QDate& first);
    QDate FirstDay() const { return m_first; }
    void Redraw() { updateCells(); }
    // The widget the days are drawn on, and where a day was drawn on it last (empty when it
    // was not drawn).
    QWidget* DaysView() const;
    QRect CellRect(const QDate& day) const;
    // The day of this month at a point of DaysView, else the zero date.
    QDate DayAt(const QPoint& point) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFPobierzKursyWalut* m_dialog;
    TRateCalendar* m_calendar;
    QDate m_first;
    QWidget* m_days = nullptr;
    // Filled as the cells are drawn: the control offers no other way from a point to its day.
    mutable QHash<QDate, QRect> m_cells;
};
