#pragma once
// The small frame in which an entry form shows and edits an exchange rate: the rate, and the
// number of currency units it is quoted for. It is the hub that keeps the form's amounts in step
// with the rate: amount frames, VAT lines and the margin frame attach to it, and every change of
// the currency or of the rate goes to all of them at once, as the rate for one unit.

#include <functional>

#include <QFrame>
#include <QString>

#include "dormo/vatregisters/ExchangeRateFollower.h"

// The base currency: rate 1, nothing to enter, wherever a currency frame meets it.
inline const QString kBaseCurrency = QStringLiteral("PLN");

class QLabel;
class TKwotaWWalucie;
class TLiniaVATPelna;
class TLiniaVATSuma;
class TPBNumEdit;

class TKursWalutyEdycja : public QFrame, public dormo::vat::ExchangeRateSource
{
    Q_OBJECT
public:
    explicit TKursWalutyEdycja(QWidget* parent = nullptr);
    ~TKursWalutyEdycja() override;

    QLabel* RodzajLabel;
    TPBNumEdit* WartoscEdit;
    QLabel* PrzelicznikLabel;
    TPBNumEdit* PrzelicznikEdit;

    static constexpr double MaxMultiplier = 1000000000.0;

    // Raised after every change of the rate or of the multiplier: the edit whose value changed,
    // and this frame.
    std::function<void(QObject* sender, TKursWalutyEdycja* frame)> OnChange;

    // Called before every change of the rate that does not come from a look-up; with setDefaults
    // the rate becomes 1 for "PLN" and 0 for any other symbol (also none), the multiplier 1.
    virtual void ResetRate(bool setDefaults);
    // Enables the rate controls exactly for a foreign currency of an enabled frame.
    virtual void UpdateState();
    virtual void SetCurrency(const QString& symbol);
    virtual QWidget* FocusableControl();
    // Back to a fresh frame: default rate, no currency (not passed on).
    virtual void Init();

    void SetRate(double value);
    double GetRate() const;
    // Rate per one unit of currency: the rate itself when the multiplier reads as 0.
    double GetUnitRate() const;
    void SetMultiplier(int multiplier);
    int GetMultiplier() const;
    QString GetCurrency() const { return m_symbol; }
    // A foreign currency (or none) without a usable rate.
    bool IsRateMissing() const;
    // A foreign currency (or none) left at rate 1 for 1 unit.
    bool IsRateUnity() const;
    QString GetKindCaption() const;
    void SetKindCaption(const QString& caption);

    // Followers. Attaching one that already follows a frame raises
    // "Kontrolka jest już dołączona do kursu waluty!"; detaching never frees it.
    void AttachAmount(TKwotaWWalucie* amount);
    void DetachAmount(TKwotaWWalucie* amount);
    void AttachVatLineFull(TLiniaVATPelna* line);
    void DetachVatLineFull(TLiniaVATPelna* line);
    void AttachVatLineSum(TLiniaVATSuma* sum);
    void DetachVatLineSum(TLiniaVATSuma* sum);
    // The margin frame of the VAT options follows the rate through the same interface.
    void AttachVatMargin(dormo::vat::ExchangeRateFollower* margin);
    void DetachVatMargin(dormo::vat::ExchangeRateFollower* margin);
    const std::vector<dormo::vat::ExchangeRateFollower*>& Followers() const { return m_followers.Followers(); }

    // ExchangeRateSource
    void DetachFollower(dormo::vat::ExchangeRateFollower& follower) override;

public Q_SLOTS:
    void WartoscEditChange();
    void PrzelicznikEditChange();

protected:
    void changeEvent(QEvent* event) override;
    // The change handling both edits share; sender is the edit whose value changed.
    void rateChanged(TPBNumEdit* sender);
    static bool typedInto(const TPBNumEdit* edit);
    void passRate();
    void passCurrency();
    static void setEnabledIfDiffers(QWidget* widget, bool enabled);
    bool isCurrencyForeign() const;

    QString m_symbol;
    // On while SetRate, SetMultiplier (and the dated frame's SetRateDate) write a control: the
    // change then counts as an explicit one.
    bool m_programmaticChange = false;
    // Guards the dated frame's date handling against re-entry.
    bool m_dateChangeGuard = false;

private:
    void attach(dormo::vat::ExchangeRateFollower* follower);
    void detach(dormo::vat::ExchangeRateFollower* follower);

    dormo::vat::ExchangeRateFollowers m_followers;
};
