#pragma once
// The download calendar of one bank: the days of the shown month drawn by how complete the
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
    int m_expected = 0;
    QDate m_lastHovered;
};

// The calendar of the download: a month view whose days the user selects (a click toggles a
// day) and the dialog draws by their statuses.
class TRateCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit TRateCalendar(TFPobierzKursyWalut* owner);

    QSet<QDate> Selected;
    // The first and last day of the shown month.
    QDate FirstShown() const;
    QDate LastShown() const;
    void Toggle(const QDate& day);
    // Consecutive selected days as blocks, in order.
    QList<TFPobierzKursyWalut::TDateRange> Blocks() const;
    void Redraw() { updateCells(); }
    // The widget the days are drawn on, and where a day was drawn on it last (empty when it
    // is not on the shown page).
    QWidget* DaysView() const;
    QRect CellRect(const QDate& day) const;
    // The day of the shown month at a point of DaysView, else the zero date.
    QDate DayAt(const QPoint& point) const;

Q_SIGNALS:
    void SelectionChanged();
    // The pointer moved over DaysView: the day under it, the zero date when none.
    void DayHovered(QDate day);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFPobierzKursyWalut* m_owner;
    QWidget* m_days = nullptr;
    // Filled as the cells are drawn: the control offers no other way from a point to its day.
    mutable QHash<QDate, QRect> m_cells;
};
