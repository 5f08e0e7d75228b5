#pragma once
// The margin scheme of an entry: the switch "VAT marża ", and for a sale the gross sale, the gross
// purchase and the margin that follows from them, in the document's currency and in złoty, with
// the choice of what the entry books (the net margin, or the gross sale less the margin VAT). The
// entry form derives the margin's net and VAT with the rate of its main VAT line. The frame
// follows the entry's exchange-rate frame like the other amounts of the form.

#include <cstdint>
#include <functional>

#include <QFrame>

#include "dormo/vatregisters/ExchangeRateFollower.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TKwotaWWalucie;

class TWyborVATMarza : public QFrame, public dormo::vat::ExchangeRateFollower
{
    Q_OBJECT
public:
    explicit TWyborVATMarza(QWidget* parent = nullptr);
    ~TWyborVATMarza() override;

    QCheckBox* AktywnaCheckBox;
    QGroupBox* ObliczeniaGroupBox;
    QLabel* BruttoStaticText;
    QLabel* SprzedazLabel;
    TKwotaWWalucie* Sprzedaz;
    QLabel* MinusStaticText;
    QLabel* ZakupLabel;
    TKwotaWWalucie* Zakup;
    QLabel* EqualStaticText;
    QLabel* MarzaLabel;
    TKwotaWWalucie* Wynik;
    QGroupBox* KsiegujGroupBox;
    QRadioButton* KsiegujZNettoRadioButton;
    QRadioButton* KsiegujZBruttoRadioButton;

    // 1 sale, 2 purchase, 0 not set.
    std::uint8_t Kierunek = 0;
    // 0 none, 1 "Netto", 2 "Brutto", 255 not chosen yet.
    std::uint8_t KsiegujZ = 255;
    bool PowiadamiajOZmianach = true;
    std::function<void(QObject* control)> OnZmiana;

    void Init();
    void SetActive(bool active);
    bool IsActive() const;
    void SetActiveEnabled(bool enabled);
    bool IsActiveEnabled() const;
    bool IsMarginSale() const;
    bool IsMarginPurchase() const;
    void SetDirection(int direction);
    void SetBookFrom(int bookFrom);
    void SetCurrency(const QString& symbol);
    void SetRate(double unitRate);
    QWidget* FocusableControl();

    // ExchangeRateFollower
    void FollowCurrency(const QString& symbol) override { SetCurrency(symbol); }
    void FollowUnitRate(double rate) override { SetRate(rate); }

public Q_SLOTS:
    void OnSprzedazZakupChange(QObject* sender);
    void OnWartoscChange(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void untickBookingButtons();
    QLabel* labelOf(QObject* edit) const;
};
