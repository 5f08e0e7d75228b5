#pragma once
// One VAT rate of an entry: net, VAT and gross in the base currency and, for a document in a
// foreign currency, in that currency too. It keeps the three amounts in step with the rate
// ("Licz VAT") and the two rows in step with the exchange rate while the user types, led by the
// net or by the gross, and shows the rounding differences of a foreign document.

#include <functional>

#include <QColor>
#include <QFrame>
#include <QString>

#include "dormo/vatregisters/ExchangeRateFollower.h"
#include "dormo/vatregisters/LiniaVATSzablon.h"
#include "dormo/vatregisters/VatLineRules.h"

class QCheckBox;
class QLabel;
class TPBNumEdit;

class TLiniaVATPelna : public QFrame, public TLiniaVATSzablon, public dormo::vat::ExchangeRateFollower
{
    Q_OBJECT
public:
    explicit TLiniaVATPelna(QWidget* parent = nullptr);
    ~TLiniaVATPelna() override;

    TPBNumEdit* NettoWWalucieObcejEdit;
    TPBNumEdit* VATWWalucieObcejEdit;
    TPBNumEdit* BruttoWWalucieObcejEdit;
    TPBNumEdit* NettoWWalucieBazowejEdit;
    TPBNumEdit* VATWWalucieBazowejEdit;
    TPBNumEdit* BruttoWWalucieBazowejEdit;
    QCheckBox* PrzeliczajCheckbox;
    QLabel* SymbolWalutyLabel;
    QLabel* StawkaLabel;
    QFrame* RoznicaZZaokraglenPanel;
    QLabel* RoznicaZZaokraglenLabel;
    QFrame* Podkreslenie;

    // The amounts follow what the user types into a focused edit of the leading row.
    bool RecalcOnTyping = true;
    // The amounts follow every change of an edit, also one made by code.
    bool RecalcOnAnyChange = false;

    // Fired after an amount changed: the sender is the edit the user typed in, or the line.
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
    void SetVATWWalucieBazowej(double value) override;
    double GetVATWWalucieBazowej() override;
    void SetVATWWalucieObcej(double value) override;
    double GetVATWWalucieObcej() override;
    void SetVATWWalucieBazowejPoKursie(double amount, double rate) override;
    double GetVATWWalucieBazowejPoKursie(double rate) override;
    void SetBruttoWWalucieBazowej(double value) override;
    double GetBruttoWWalucieBazowej() override;
    void SetBruttoWWalucieObcej(double value) override;
    double GetBruttoWWalucieObcej() override;
    void SetBruttoWWalucieBazowejPoKursie(double amount, double rate) override;
    double GetBruttoWWalucieBazowejPoKursie(double rate) override;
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

    // Fixes the VAT at zero (a rate of 0 percent): both VAT amounts become 0 and cannot be typed.
    virtual void SetNoVat(bool noVat);
    // The leading row holds what the rate gives; false without a rate.
    virtual bool IsConsistent();

    void SetFromGross(bool fromGross);
    bool FromGross() const { return m_fromGross; }
    void Recalculate(bool tickCalcVat);
    void RecalculateFromGross();
    // Code that changes "Licz VAT" passes silent = true: the question is then never asked.
    void SetCalcVat(bool tick, bool silent);
    bool GetCalcVat() const;
    // Loads amounts as they are (gross = net + VAT in each currency); "Licz VAT" then tells
    // whether they agree with the rate.
    void SetAmounts(double netBase, double vatBase, double netForeign, double vatForeign);
    void SetAllAmounts(double netBase, double vatBase, double grossBase, double netForeign, double vatForeign,
                       double grossForeign);
    // Loads foreign amounts and values them at the line's exchange rate.
    void SetForeignAmounts(double netForeign, double vatForeign);
    // Takes a currency amount as the line's net amounts (VAT and gross 0), keeping the rate;
    // callers then run Recalculate(true).
    void AssignFromAmount(const dormo::vat::CurrencyAmountSource& amount);
    void SetRoznicaZZaokraglenNetto(double value);
    void SetRoznicaZZaokraglenBrutto(double value);
    double RoznicaZZaokraglenNetto() const { return m_rzn; }
    double RoznicaZZaokraglenBrutto() const { return m_rzb; }

    TLiniaVATPelna& operator=(TLiniaVATPelna& source);
    TLiniaVATPelna& operator=(TLiniaVATSuma& source);
    TLiniaVATPelna& operator=(const dormo::vat::CurrencyAmountSource& source);

    bool Foreign() const { return m_foreign; }
    bool NoVat() const { return m_noVat; }
    bool BaseEditable() const { return m_baseEditable; }
    QString CurrencySymbol() const { return m_currencySymbol; }
    double ExchangeRate() const { return m_exchangeRate; }
    TLiniaVATSuma* Suma() const { return m_suma; }
    // The frame or one of its edits or its check box has the focus.
    bool IsFocused() const;
    // A line shown or hidden asks its sum line to stack the visible lines again.
    void setVisible(bool visible) override;
    // The balloon over the rounding-difference box, as last set.
    QString RoznicaZZaokraglenHint() const { return m_roundingHint; }

    // ExchangeRateFollower
    void FollowCurrency(const QString& symbol) override { SetCurrency(symbol); }
    void FollowUnitRate(double rate) override { SetExchangeRate(rate); }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TLiniaVATSuma;

    enum class Side
    {
        Base,
        Foreign,
    };
    // The change handler of one edit: recomputes its row, carries the amount into the other row
    // and tells the sum and the owner once.
    void amountChanged(Side side, dormo::vat::VatAmount amount, QObject* sender);
    TPBNumEdit* editOf(Side side, dormo::vat::VatAmount amount) const;
    dormo::vat::VatRow rowOf(Side side) const;
    void writeRow(Side side, const dormo::vat::VatRow& row);
    bool typedInto(TPBNumEdit* edit) const;
    void calcVatClicked();
    void recalculateFrom(dormo::vat::VatAmount amount);
    void reevaluateCalcVat();
    void updateRoundingDifferences();
    void showRoundingDifferences();
    void writeAndRun(Side side, dormo::vat::VatAmount amount, double value);
    void writeIfDiffers(TPBNumEdit* edit, double value);
    // What another line, a sum or an amount frame hands over to this line.
    struct Handover
    {
        bool foreign = false;
        double exchangeRate = 1;
        dormo::vat::VatRow base;
        dormo::vat::VatRow foreignRow;
        dormo::vat::RoundingDifferences differences;
    };
    // Takes the amounts: as they are between two foreign lines at the same rate, otherwise the
    // editable row's amounts with the other row derived. Net only: VAT and gross start at 0.
    void takeOver(const Handover& source, bool netOnly);

    bool m_eventsEnabled = true;
    bool m_inBaseRecalc = false;
    bool m_inForeignRecalc = false;
    TStawkaVATBazowa* m_rate = nullptr;
    bool m_baseEditable = true;
    bool m_foreign = false;
    bool m_fromGross = false;
    QString m_currencySymbol;
    double m_exchangeRate = 1;
    bool m_noVat = false;
    double m_rzn = 0;
    double m_rzb = 0;
    QColor m_editableColor;
    QColor m_computedColor;
    TLiniaVATSuma* m_suma = nullptr;
    QString m_roundingHint;
};
