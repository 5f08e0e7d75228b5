#pragma once
// The editor of one numbering kind's template ("Edycja szablonu"): automatic numbering on or
// off, the template with a preview of the number it gives, and the next number of the counter
// of a chosen year or month.

#include <functional>
#include <optional>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TADOConnection;

class TFSzablon : public TFFormatka
{
    Q_OBJECT
public:
    // Where "&Ustaw kolejny numer" sends the counter chosen: the list window writes it at once or
    // keeps it for its own save. Raises when the write fails.
    using CounterSink = std::function<void(int kind, int year, int month, int number)>;
    // The counter as it stands for the period: the value kept by the list when there is one,
    // else the stored row's, else nothing.
    using CounterSource = std::function<std::optional<int>(int kind, int year, int month)>;

    TFSzablon(QWidget* owner, CounterSource source, CounterSink sink);

    QCheckBox* CAutomatycznaNumeracja;
    QLabel* LFormat;
    QLineEdit* EFormat; // "Format Numeru", at most 30 characters
    QLabel* LOkres;     // "Za rok" or "Za miesiąc"
    QLineEdit* EOkres;
    QLabel* LNumber;    // "Kolejny numer"
    QLineEdit* ENumber;
    QPushButton* ENumberSave; // "&Ustaw kolejny numer"
    QLabel* LWynik;
    QLineEdit* EWynik;  // the preview, read-only

    int Kind = 0;

    // The period as last read: month 0 for a yearly period.
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    bool Monthly() const { return m_monthly; }

public Q_SLOTS:
    void CAutomatycznaNumeracjaClick();
    // The exit rules of the three fields; force runs them also when the text is unchanged.
    void EFormatChange(bool force = false);
    void EOkresChange(bool force = false);
    void ENumberChange();
    void ENumberSaveClick();
    void BOKClick() override;

protected:
    void DoShow() override;

private:
    void showPreview(int number);
    // The year and month of the period's text; false when it is no valid period.
    bool parsePeriod();
    // The number typed, or nothing when it cannot be read.
    std::optional<int> typedNumber() const;

    CounterSource m_source;
    CounterSink m_sink;
    bool m_monthly = false;
    int m_year = 0;
    int m_month = 0;
    bool m_shown = false;
    // The texts the fields had when their rules last ran.
    QString m_format;
    QString m_period;
    QString m_number;
};
