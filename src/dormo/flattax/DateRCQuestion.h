#pragma once
// "Zakres dat": the period of a flat-rate tax declaration of a partner, asked before the
// declaration is made. The kind of period and whether the tax is counted for the period alone
// or from the start of the year give the days from a reference date; the days stay editable.
// Anything but one month or one quarter counted for the period alone draws a warning and, where
// the cumulative declaration type 508 exists, asks the caller to make that type.
//
// The caller sets DataBazowa and the kind (gbPrzedzial), shows the dialog modally and on OK
// takes dtDataOd and dtDataDo, and DeklaracjaNarastajaca. The named parameters "DataOdPITRC" and
// "DataDoPITRC", when present, give the days of a declaration being corrected.

#include <QDate>
#include <QGroupBox>

#include "dormo/framework/Formatka.h"

class QButtonGroup;
class QDateEdit;
class QRadioButton;

// A group of radio buttons chosen by position, as a radio group of items.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QStringList Items() const;
    // Replaces the items' captions, keeping the choice.
    void SetItems(const QStringList& items);
    QRadioButton* Item(int index) const;

Q_SIGNALS:
    void Clicked();

private:
    QButtonGroup* m_buttons;
};

class TFDateRCQuestion : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFDateRCQuestion(QWidget* owner = nullptr);

    TRadioGroup* gbPrzedzial;
    TRadioGroup* gbStart;
    QGroupBox* gbZakres;
    QDateEdit* dtDataOd;
    QDateEdit* dtDataDo;

    QDate DataBazowa;
    bool DeklaracjaNarastajaca = false;

    // The days from DataBazowa, the kind and the mode; the named parameters win.
    void UstawZakresDat();
    // Whether the days are one month or one quarter counted for the period alone.
    bool ZakresStandardowy() const;

public Q_SLOTS:
    void BOKClick() override;
    void gbStartClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_jest508 = false;
};
