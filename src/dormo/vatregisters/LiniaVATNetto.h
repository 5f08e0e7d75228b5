#pragma once
// The VAT line of a rate without VAT (0 %, exempt, not subject, reverse charge): only a net
// amount, in the base currency and, for a foreign document, in that currency. VAT is always 0
// and gross equals net.

#include <functional>

#include <QColor>
#include <QFrame>
#include <QString>

#include "dormo/vatregisters/LiniaVATSzablon.h"

class QLabel;
class TPBNumEdit;

class TLiniaVATNetto : public QFrame, public TLiniaVATSzablon
{
    Q_OBJECT
public:
    explicit TLiniaVATNetto(QWidget* parent = nullptr);
    ~TLiniaVATNetto() override;

    TPBNumEdit* NettoWWalucieObcejEdit;
    TPBNumEdit* NettoWWalucieBazowejEdit;
    QLabel* StawkaLabel;
    QLabel* SymbolWalutyLabel;
    QLabel* OpisLabel;
    QFrame* Podkreslenie;

    bool RecalcOnTyping = true;
    bool RecalcOnAnyChange = false;
    std::function<void(QObject*)> OnChange;
    std::function<void(QObject*)> OnRateChange;

    // TLiniaVATSzablon
    QWidget* GetFocusControl() override;
    void SetVatRate(TStawkaVATBazowa* rate) override;
    TStawkaVATBazowa* GetVatRate() override;
    void SetBaseEditable(bool editable) override;
    void SetForeign(bool foreign) override;
    void SetCurrency(const QString& symbol) override;
    void SetExchangeRate(double rate) override;
    void SetNettoWWalucieBazowej(double value) override;
    double GetNettoWWalucieBazowej() override;
    void SetNettoWWalucieObcej(double value) override;
    double GetNettoWWalucieObcej() override;
    void SetNettoWWalucieBazowejPoKursie(double amount, double rate) override;
    double GetNettoWWalucieBazowejPoKursie(double rate) override;
    void SetVATWWalucieBazowej(double) override {}
    double GetVATWWalucieBazowej() override { return 0; }
    void SetVATWWalucieObcej(double) override {}
    double GetVATWWalucieObcej() override { return 0; }
    void SetVATWWalucieBazowejPoKursie(double, double) override {}
    double GetVATWWalucieBazowejPoKursie(double) override { return 0; }
    void SetBruttoWWalucieBazowej(double value) override { SetNettoWWalucieBazowej(value); }
    double GetBruttoWWalucieBazowej() override { return GetNettoWWalucieBazowej(); }
    void SetBruttoWWalucieObcej(double value) override { SetNettoWWalucieObcej(value); }
    double GetBruttoWWalucieObcej() override { return GetNettoWWalucieObcej(); }
    void SetBruttoWWalucieBazowejPoKursie(double amount, double rate) override
    {
        SetNettoWWalucieBazowejPoKursie(amount, rate);
    }
    double GetBruttoWWalucieBazowejPoKursie(double rate) override { return GetNettoWWalucieBazowejPoKursie(rate); }
    void SetEditableColor(const QColor& color) override;
    void SetComputedColor(const QColor& color) override;
    void UpdateLayout() override;
    void NotifySum() override;
    void Clear() override;
    bool HasAnyAmount() override;
    void AssignFromLine(TLiniaVATPelna* source) override;
    void AssignFromNetLine(TLiniaVATNetto* source) override;
    void AssignFromSum(TLiniaVATSuma* source) override;
    void RecalculateFromNet() override;

    // Loads both nets as they are.
    void SetAmounts(double netBase, double netForeign);

    bool Foreign() const { return m_foreign; }
    QString CurrencySymbol() const { return m_currencySymbol; }
    double ExchangeRate() const { return m_exchangeRate; }
    TLiniaVATSuma* Suma() const { return m_suma; }
    bool IsFocused() const;
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TLiniaVATSuma;

    void netChanged(bool foreignSide, QObject* sender);
    void takeOver(TStawkaVATBazowa* rate, bool sourceForeign, double sourceRate, double netBase, double netForeign);
    void writeAndRun(bool foreignSide, double value);

    bool m_eventsEnabled = true;
    bool m_inRecalc = false;
    TStawkaVATBazowa* m_rate = nullptr;
    bool m_baseEditable = true;
    bool m_foreign = false;
    QString m_currencySymbol;
    double m_exchangeRate = 1;
    QColor m_editableColor;
    QColor m_computedColor;
    TLiniaVATSuma* m_suma = nullptr;
};
