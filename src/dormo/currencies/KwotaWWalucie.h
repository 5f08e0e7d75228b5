#pragma once
// The amount field of an entry form that may be kept in a foreign currency: the amount in that
// currency and the same amount in złoty, linked by the rate for one unit. For złoty only the base
// amount is shown and typed; for a foreign currency the foreign amount is typed and the base
// amount is computed from it and shown greyed below. The frame follows a rate frame, which tells
// it the currency and the unit rate.

#include <functional>

#include <QColor>
#include <QFrame>
#include <QString>

#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/vatregisters/ExchangeRateFollower.h"

class QLabel;
class TLiniaVATNetto;
class TLiniaVATPelna;
class TLiniaVATSuma;
class TPBNumEdit;

class TKwotaWWalucie : public QFrame,
                       public dormo::vat::ExchangeRateFollower,
                       public dormo::vat::CurrencyAmountSource
{
    Q_OBJECT
public:
    explicit TKwotaWWalucie(QWidget* parent = nullptr);
    ~TKwotaWWalucie() override;

    TPBNumEdit* KwotaWWalucieObcejEdit;
    QLabel* SymbolWalutyLabel;
    TPBNumEdit* KwotaWWalucieBazowejEdit;

    // When on, any change of either amount (also one made by code) recomputes the other.
    bool ForceRecalculation = false;
    // Raised after a change of either amount; the sender is the edit, or the frame.
    std::function<void(QObject* sender)> OnChange;

    virtual QWidget* FocusableControl();
    virtual void SetBaseEditable(bool editable);
    virtual void SetForeign(bool foreign);
    virtual void SetCurrency(const QString& symbol);
    virtual void SetRate(double unitRate);
    virtual void SetKwotaWWalucieBazowej(double amount);
    virtual double GetKwotaWWalucieBazowej() const;
    virtual void SetKwotaWWalucieObcej(double amount);
    virtual double GetKwotaWWalucieObcej() const;
    virtual void SetEditableColor(const QColor& color);
    virtual void SetComputedColor(const QColor& color);
    // The base amount as a × b, to the grosz.
    virtual void SetKwotaWWalucieBazowejProduct(double a, double b);
    // For a foreign currency the foreign amount valued at the unit rate given; else the base.
    virtual double GetKwotaWWalucieBazowejAtRate(double unitRate) const;
    virtual void UpdateLayout();
    virtual void Clear();
    virtual bool IsNonZero() const;
    virtual void CopyAmountsFrom(const TKwotaWWalucie* source);
    virtual void CopyNetFromLine(TLiniaVATPelna* line);
    virtual void CopyVatFromLine(TLiniaVATPelna* line);
    virtual void CopyGrossFromLine(TLiniaVATPelna* line);
    virtual void CopyNetFromNetLine(TLiniaVATNetto* line);
    virtual void CopyNetFromSum(const TLiniaVATSuma* sum);

    void CopyFromAmount(const TKwotaWWalucie* source) { CopyAmountsFrom(source); }
    void CopyFromVatLine(TLiniaVATPelna* line) { CopyNetFromLine(line); }
    // Stores both amounts as given, recomputing nothing.
    void SetAmounts(double foreignAmount, double baseAmount);

    QString GetCurrency() const { return m_symbol; }
    bool IsForeign() const { return m_foreign; }
    bool IsBaseEditable() const { return m_baseEditable; }
    double GetRate() const { return m_unitRate; }
    // The frame, the base amount or the foreign amount has the focus.
    bool Focused() const;

    // ExchangeRateFollower
    void FollowCurrency(const QString& symbol) override { SetCurrency(symbol); }
    void FollowUnitRate(double rate) override { SetRate(rate); }
    // CurrencyAmountSource
    bool InForeignCurrency() const override { return m_foreign; }
    double UnitRate() const override { return m_unitRate; }
    double BaseAmount() const override { return GetKwotaWWalucieBazowej(); }
    double ForeignAmount() const override { return GetKwotaWWalucieObcej(); }

public Q_SLOTS:
    void KwotaWWalucieObcejEditChange(QObject* sender);
    void KwotaWWalucieBazowejEditChange(QObject* sender);

protected:
    void changeEvent(QEvent* event) override;

private:
    // One amount changed: the other follows when the user typed it or recomputation is forced.
    void amountChanged(TPBNumEdit* changed, TPBNumEdit* other, bool fromForeign, QObject* sender);
    void copyFrom(bool sourceForeign, double sourceRate, double sourceBase, double sourceForeignAmount);

    QString m_symbol;
    bool m_foreign = false;
    double m_unitRate = 1.0;
    bool m_baseEditable = true;
    bool m_recalcOnTyping = true;
    bool m_fireEvents = true;
    bool m_recomputing = false;
    QColor m_editableColor;
    QColor m_computedColor;
};
