#pragma once
// The dated facts of the child relief, one small edit form each: the periods in which a partner
// brings a child up with the partner's share of the relief (kind 163), the periods in which a
// child of 18 to 25 does not study or earns above the limit (164), the partner's marriage periods
// (165) and the periods of a child's social pension or care allowance (166).

#include <QDate>
#include <QDateEdit>

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class TFrBrowser;
class TFrWybierzUsun;
class TPBNumEdit;

// The day a person born on the date turns the given age: 29 February moves to 28 February in a
// common year.
QDate RocznicaUrodzin(const QDate& born, int years);

// An end-date picker that shows "nie określono" in place of its date while the end is open.
class TOpenEndDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TOpenEndDateEdit(QWidget* parent = nullptr);
    void SetOpen(bool open);
    bool IsOpen() const { return m_open; }

protected:
    QString textFromDateTime(const QDateTime& dateTime) const override;

private:
    bool m_open = false;
};

// A date picker of the period forms: a calendar drop-down and the day as dd.MM.yyyy.
QDateEdit* PeriodDateEdit(QWidget* parent, const char* name);

// The period lists show an open date as "nie określono".
void ShowOpenDates(TFrBrowser* list);

// A period with a start and an end that may be left open (the box unticked: stored as NULL, the
// picker shows "nie określono").
class TFDzieckoOkres : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDzieckoOkres(QWidget* owner, const QString& ownerColumn, const QString& ownerParameter);

    QDateEdit* EDataOd;
    TOpenEndDateEdit* EDataDo;
    QCheckBox* cbDataDo;

    static const QString NieOkreslono;

public Q_SLOTS:
    void cbDataDoClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    // The end picker shows the date, or "nie określono" while the box is unticked.
    void showEndFormat();
    // A stored row or the reset of a new one is being loaded: handlers of the user's changes
    // leave the other fields alone.
    bool m_loading = false;
    QString m_ownerColumn;
    int m_ownerId = 0;
    // The form's controls go here, above the dates.
    QWidget* m_body;
    QLabel* m_startLabel;
    QLabel* m_endLabel;
};

class TFDzieckoRodzic : public TFDzieckoOkres
{
    Q_OBJECT
public:
    explicit TFDzieckoRodzic(QWidget* owner = nullptr);
    static constexpr int Kind = 163;

    TFrWybierzUsun* WybierzUsunDziecko;
    TPBNumEdit* EUdzialPodatnika;

public Q_SLOTS:
    void BOKClick() override;
    void ChildChanged();

protected:
    void PrepareForm(bool prepare) override;
};

class TFDzieckoNieuk : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDzieckoNieuk(QWidget* owner = nullptr);
    static constexpr int Kind = 164;

    QDateEdit* EDataOd;
    QDateEdit* EDataDo;
    QButtonGroup* rgPrzyczyna; // 0 "przerwa w nauce", 1 "dochody powyżej limitu"

    QDate Urodziny18() const { return m_age18; }
    QDate Urodziny25() const { return m_age25; }
    // The first OK refusal the dates and the reason give; empty when there is none.
    QString Odmowa() const;

public Q_SLOTS:
    void BOKClick() override;
    void rgPrzyczynaClick();
    void EDataOdExit();
    void EDataDoExit();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void FitPeriodToReason();
    QDate DefaultStartDate();

    int m_childId = 0;
    QDate m_born;
    QDate m_age18;
    QDate m_age25;
    bool m_loading = false;
};

class TFDzieckoRenta : public TFDzieckoOkres
{
    Q_OBJECT
public:
    explicit TFDzieckoRenta(QWidget* owner = nullptr);
    static constexpr int Kind = 166;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
};

class TFDzieckoMalzonek : public TFDzieckoOkres
{
    Q_OBJECT
public:
    explicit TFDzieckoMalzonek(QWidget* owner = nullptr);
    static constexpr int Kind = 165;

public Q_SLOTS:
    void BOKClick() override;
    void EDataDoChange();
};

void RegisterChildPeriodForms();
