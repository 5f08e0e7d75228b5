#pragma once
// The download calendar of one bank: the days of the shown month drawn by how complete the
// bank's rates are (bold with rates, grey when fewer than a complete day has, weekends and days
// off in green), days selected in blocks and moved to a list of date ranges, and the download of
// those ranges one by one; the ranges without rates stay on the list.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <QCalendarWidget>

#include "dormo/framework/Formatka.h"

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

    int m_bank;
    QString m_symbol;
    QDate m_first;
    QDate m_last;
    QVector<TStatusDnia> m_statuses;
    int m_expected = 0;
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

Q_SIGNALS:
    void SelectionChanged();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    TFPobierzKursyWalut* m_owner;
};
