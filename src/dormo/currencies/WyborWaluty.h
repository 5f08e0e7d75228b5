#pragma once
// The frames in which a document's currency is chosen: a drop-down of the symbols of the currency
// file, alone or with the rate frames that follow the chosen currency (one rate, one dated rate,
// or the income-tax and VAT rates of an entry).

#include <functional>

#include <QDate>
#include <QFrame>
#include <QString>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLabel;
class TKursWalutyEdycja;
class TKursWalutyZDataEdycja;

// Clears the list and fills it with the trimmed symbols of the currency file in symbol order,
// then selects the given symbol (nothing when it is empty or not listed).
void WypelnijListeWalut(QComboBox* list, const QString& symbol);
// The currency symbols are read from the file once and kept: after a currency is added, changed
// or removed, and for another company or database, the next list reads them again.
void ForgetCurrencyList();

class TWyborWaluty : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborWaluty(QWidget* parent = nullptr);

    QComboBox* SymbolWalutyComboBox;
    std::function<void(QObject* sender)> OnChange;

    virtual QWidget* FocusableControl();
    virtual void NotifyChange(QObject* sender);
    // Fills the list from the currency file and selects "PLN".
    virtual void SetDefault();
    virtual bool Focused() const;

    // Selects the currency; a symbol missing from the file is added to the list and selected,
    // and then refused with "Brak waluty … w kartotece walut!" (never for "PLN").
    void SetCurrency(const QString& symbol);
    QString GetCurrency() const;
    void SetCurrencyEnabled(bool enabled);
    bool GetCurrencyEnabled() const;

protected:
    void changeEvent(QEvent* event) override;
    // Runs NotifyChange on the list's choice and when it drops down.
    void hookList();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateListLook();
};

// A choice frame with one rate frame that follows the chosen currency.
class TWyborJednegoKursu : public TWyborWaluty
{
    Q_OBJECT
public:
    QWidget* FocusableControl() override;
    void NotifyChange(QObject* sender) override;
    void SetDefault() override;
    bool Focused() const override;

protected:
    TWyborJednegoKursu(QWidget* parent, TKursWalutyEdycja* rate);

private:
    TKursWalutyEdycja* m_rate;
};

class TWyborKursuWaluty : public TWyborJednegoKursu
{
    Q_OBJECT
public:
    explicit TWyborKursuWaluty(QWidget* parent = nullptr);
    TKursWalutyEdycja* Kurs;
};

class TWyborKursuWalutyZData : public TWyborJednegoKursu
{
    Q_OBJECT
public:
    explicit TWyborKursuWalutyZData(QWidget* parent = nullptr);
    TKursWalutyZDataEdycja* Kurs;
};

class TWyborKursowWalutDlaPodatkow : public TWyborWaluty
{
    Q_OBJECT
public:
    explicit TWyborKursowWalutDlaPodatkow(QWidget* parent = nullptr);
    QGroupBox* GroupBox;
    QLabel* KursyDlaPodatkuLabel;
    TKursWalutyZDataEdycja* KursPIT;
    TKursWalutyZDataEdycja* KursVAT;

    QWidget* FocusableControl() override;
    void NotifyChange(QObject* sender) override;
    void SetDefault() override;
    bool Focused() const override;

    // Offers to store the income-tax rate, then the VAT rate unless it is the same rate of the
    // same day.
    void OfferToStoreRates();
    // The income-tax rate takes the working day before the date, the VAT rate its rate date;
    // false (both untouched) when there is no working day.
    bool SetPreviousWorkingDay(const QDate& documentDate);

    // The names under which a source (a row's columns, a parent's parameters) holds the four
    // values of one rate: value, multiplier, date, check bits.
    struct StoredRateNames
    {
        const char* value;
        const char* multiplier;
        const char* date;
        const char* status;
    };
    // Both rates exactly as the source holds them, with their date look-up held off while they go
    // in and restored after; a missing date is the working day before the fallback day (none when
    // the fallback is empty).
    void LoadStoredRates(const StoredRateNames& pit, const StoredRateNames& vat,
                         const std::function<QVariant(const char*)>& value, const QDate& fallback);

protected:
    void changeEvent(QEvent* event) override;
};
