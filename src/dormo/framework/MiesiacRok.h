#pragma once
// The month pickers: the month/year compass frame (the month in the middle, the months before and
// after it left and right, the same month a year later above and a year earlier below, over a
// seasonal picture), the quick month window driven by the keyboard, and the tick-months dialog
// that returns any set of the twelve months as bits (bit 0 January … bit 11 December).

#include <array>

#include <QDate>
#include <QDialog>
#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TFMiesiacRokFr : public QFrame
{
    Q_OBJECT
public:
    explicit TFMiesiacRokFr(QWidget* owner = nullptr);

    QLabel* lbBiezacy;
    QLabel* lbPoprzedniMiesiac;
    QLabel* lbNastepnyMiesiac;
    QLabel* lbNastepnyRok;
    QLabel* lbPoprzedniRok;
    // The seasonal pictures, by their names (imChoinka … imBalwan); one is shown at a time.
    QLabel* SeasonPicture;

    void SetMonthYear(int year, int month);
    void MoveYears(int n);
    void MoveMonths(int n);
    void MoveQuarters(int n);
    void SetDate(const QDate& date);
    QDate GetDate() const { return m_date; }
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    bool YearChanged() const { return m_yearChanged; }
    // The redraws so far (a date already shown is not drawn again).
    int Redraws() const { return m_redraws; }

    // The picture of the date's day of the year: "imChoinka", "imGwiazdka", "imWalentynki",
    // "imLiscMocnoZielony", "imSlonce", "imTablica", "imJesien", "imJesienPozna" or "imBalwan".
    static QString SeasonPictureOf(const QDate& date);
    void ShowSeasonPicture(const QDate& date);
    QString ShownSeasonPicture() const { return m_picture; }

protected:
    // A click on a neighbouring month moves there, as its key does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();

    QDate m_date;
    int m_year = 0;
    int m_month = 0;
    int m_initialYear = 0;
    bool m_yearChanged = false;
    int m_redraws = 0;
    QString m_picture;
};

class TFSzybkiMiesiac : public QDialog
{
    Q_OBJECT
public:
    explicit TFSzybkiMiesiac(QWidget* owner = nullptr);

    TFMiesiacRokFr* FrMiesiacRok;

    // PgUp/PgDn a quarter, Up/Down a year, Left/Right a month, Home today; Enter accepts, Esc
    // cancels; other keys are ignored. True when the key was used.
    bool HandleKey(int key);
    // Through the UI service: QDialog::Accepted after Enter.
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TFMonthQuestion : public QDialog
{
    Q_OBJECT
public:
    explicit TFMonthQuestion(QWidget* owner = nullptr);

    QGroupBox* GBMiesiaceOdpisow;
    std::array<QCheckBox*, 12> Months{}; // CStyczen … CGrudzien
    QPushButton* WFBZaznaczWszystkie;
    QPushButton* BOK;
    QPushButton* BAnuluj;

    // Ticks every month unless all are ticked; then clears them all.
    void WFBZaznaczWszystkieClick();
    // The ticked months as bits, computed whenever the window closes.
    int Result() const { return m_result; }
    int ShowModal();
    void done(int result) override;

private:
    int m_result = 0;
};
