#pragma once
// What every VAT line frame offers, so the sum line, the entry forms and the exchange-rate frame
// treat a full line and a net-only line alike.

#include <QColor>
#include <QString>

class QWidget;
class TStawkaVATBazowa;
class TLiniaVATPelna;
class TLiniaVATNetto;
class TLiniaVATSuma;

class TLiniaVATSzablon
{
public:
    virtual ~TLiniaVATSzablon() = default;

    // The edit the user starts in: the foreign net when it can take the focus, else the base net.
    virtual QWidget* GetFocusControl() = 0;
    virtual void SetVatRate(TStawkaVATBazowa* rate) = 0;
    // The rate; until one is set, the rate named by the line's label.
    virtual TStawkaVATBazowa* GetVatRate() = 0;
    virtual void SetBaseEditable(bool editable) = 0;
    virtual void SetForeign(bool foreign) = 0;
    virtual void SetCurrency(const QString& symbol) = 0;
    virtual void SetExchangeRate(double rate) = 0;

    virtual void SetNettoWWalucieBazowej(double value) = 0;
    virtual double GetNettoWWalucieBazowej() = 0;
    virtual void SetNettoWWalucieObcej(double value) = 0;
    virtual double GetNettoWWalucieObcej() = 0;
    virtual void SetNettoWWalucieBazowejPoKursie(double amount, double rate) = 0;
    virtual double GetNettoWWalucieBazowejPoKursie(double rate) = 0;
    virtual void SetVATWWalucieBazowej(double value) = 0;
    virtual double GetVATWWalucieBazowej() = 0;
    virtual void SetVATWWalucieObcej(double value) = 0;
    virtual double GetVATWWalucieObcej() = 0;
    virtual void SetVATWWalucieBazowejPoKursie(double amount, double rate) = 0;
    virtual double GetVATWWalucieBazowejPoKursie(double rate) = 0;
    virtual void SetBruttoWWalucieBazowej(double value) = 0;
    virtual double GetBruttoWWalucieBazowej() = 0;
    virtual void SetBruttoWWalucieObcej(double value) = 0;
    virtual double GetBruttoWWalucieObcej() = 0;
    virtual void SetBruttoWWalucieBazowejPoKursie(double amount, double rate) = 0;
    virtual double GetBruttoWWalucieBazowejPoKursie(double rate) = 0;

    virtual void SetEditableColor(const QColor& color) = 0;
    virtual void SetComputedColor(const QColor& color) = 0;
    virtual void UpdateLayout() = 0;
    // Asks the sum line the line is attached to (if any) to total again.
    virtual void NotifySum() = 0;
    virtual void Clear() = 0;
    virtual bool HasAnyAmount() = 0;
    virtual void AssignFromLine(TLiniaVATPelna* source) = 0;
    virtual void AssignFromNetLine(TLiniaVATNetto* source) = 0;
    virtual void AssignFromSum(TLiniaVATSuma* source) = 0;
    virtual void RecalculateFromNet() = 0;
};
