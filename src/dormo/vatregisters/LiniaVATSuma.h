#pragma once
// The sum under an entry's VAT rate lines: it totals the attached lines (without owning them) in
// the base and the foreign currency, passes the currency, the exchange rate and the gross-leads
// mode to them, shows and clears them by the rules of their rates, fills a rate combo, and maps
// each rate to its pair of columns of the entry row (N and V followed by the rate's column code,
// with their "_WAL" twins for the foreign currency).

#include <functional>
#include <vector>

#include <QDate>
#include <QFrame>
#include <QString>

#include "dormo/vatregisters/ExchangeRateFollower.h"
#include "dormo/vatregisters/VatLineRules.h"

class QComboBox;
class QLabel;
class TADODataSet;
class TLiniaVATNetto;
class TLiniaVATPelna;
class TLiniaVATSzablon;
class TParameters;
class TPBNumEdit;
class TStawkaVATBazowa;

class TLiniaVATSuma : public QFrame, public dormo::vat::ExchangeRateFollower
{
    Q_OBJECT
public:
    explicit TLiniaVATSuma(QWidget* parent = nullptr);
    ~TLiniaVATSuma() override;

    TPBNumEdit* NettoWWalucieObcejEdit;
    TPBNumEdit* VATWWalucieObcejEdit;
    TPBNumEdit* BruttoWWalucieObcejEdit;
    QLabel* SymbolWalutyLabel;
    TPBNumEdit* NettoWWalucieBazowejEdit;
    TPBNumEdit* VATWWalucieBazowejEdit;
    TPBNumEdit* BruttoWWalucieBazowejEdit;
    QLabel* RoznicaZZaokraglenLabel;
    TPBNumEdit* RoznicaZZaokraglenNettoEdit;
    TPBNumEdit* RoznicaZZaokraglenBruttoEdit;
    QLabel* SumaLabel;
    QFrame* PodkreslenieGorne;
    QFrame* PodkreslenieDolne;

    // The rate of the sum: the one rate of its filled lines, "*" for several, null for none.
    TStawkaVATBazowa* sumRate = nullptr;
    std::function<void(QObject*)> OnChange;

    // Each raises "Linia VAT jest już dołączona do lini sumy!" for a line that already has a sum.
    void AttachFullLine(TLiniaVATPelna* line);
    void AttachNetLine(TLiniaVATNetto* line);
    void DetachFullLine(TLiniaVATPelna* line);
    void DetachNetLine(TLiniaVATNetto* line);

    void SetCurrency(const QString& symbol);
    void SetRate(double rate);
    void SetFromGross(bool fromGross);
    bool IsForeign() const { return m_foreign; }
    bool FromGross() const { return m_fromGross; }
    QString CurrencySymbol() const { return m_currencySymbol; }
    double ExchangeRate() const { return m_exchangeRate; }

    // Base totals valued at the sum's exchange rate (a foreign document values its foreign totals).
    double GetNettoWWalucieBazowej() const;
    double GetVATWWalucieBazowej() const;
    double GetBruttoWWalucieBazowej() const;
    double GetNettoAtRate(double rate) const;
    double GetVATAtRate(double rate) const;
    double GetBruttoAtRate(double rate) const;
    double GetNettoWWalucieObcej() const;
    double GetVATWWalucieObcej() const;
    double GetBruttoWWalucieObcej() const;
    double GetRoznicaZZaokraglenNetto() const;
    double GetRoznicaZZaokraglenBrutto() const;

    // While off, a request to total only marks it pending; switching on does not total by itself.
    void SetRecalcEnabled(bool enabled);
    bool RecalcEnabled() const { return m_recalcEnabled; }
    void RecalculateTotals();

    void ClearLines();
    // side: 1 sale, 2 purchase. A line stays shown when its rate is allowed for the side and the
    // kind of document (and it holds an amount, unless keepEmpty); the others are cleared and hidden.
    // With a valid date an empty line of a rate not in force on it is hidden too; a line holding
    // an amount stays, so nothing typed or saved is cleared by a date.
    void FilterLines(int side, bool corrective, bool keepEmpty, const QDate& date = {});
    void ShowOnlyFilledLines();
    void EnableStandardRateLines();
    // Stacks the visible lines top-down in attachment order.
    void RestackLines();
    // Every line of the source's rate takes the source's amounts.
    void CopyToRateLine(TLiniaVATPelna* source);
    void FillRateCombo(QComboBox* combo, bool onlyVisible);

    // The amounts into the per-rate parameters of an entry's insert or update; zero amounts and
    // gross amounts are never written. Raises for a rate without columns.
    void WriteToParameters(TParameters& parameters);
    // The amounts from the per-rate fields of an entry row (null reads as 0); a line is shown
    // exactly when it holds an amount.
    void ReadFromFields(TADODataSet& fields);
    // Kept for the entry forms, which call it when the document date changes: the lines do not
    // depend on the date.
    void AdjustLinesForDate(TLiniaVATPelna* mainLine, TLiniaVATPelna* line5, const QDate& date,
                            TLiniaVATPelna* line6);

    // ExchangeRateFollower
    void FollowCurrency(const QString& symbol) override { SetCurrency(symbol); }
    void FollowUnitRate(double rate) override { SetRate(rate); }

    // The lines in attachment order.
    std::vector<TLiniaVATSzablon*> Lines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line
    {
        TLiniaVATSzablon* contract = nullptr;
        QWidget* frame = nullptr;
        TLiniaVATPelna* full = nullptr;
        TLiniaVATNetto* net = nullptr;
        TPBNumEdit* baseNet = nullptr;
        TPBNumEdit* foreignNet = nullptr;
        QFrame* underline = nullptr;
    };
    void attach(const Line& line);
    void detach(QWidget* frame);
    bool isAttached(QWidget* frame) const;
    // Runs work with the totals held back, then totals once when that was asked for; the flag
    // comes back also when an exception passes.
    template <class Work> void suspended(Work&& work);
    // The same, then totals once in any case.
    template <class Work> void suspendedThenTotal(Work&& work);
    dormo::vat::VatRow totalsAtRate(double rate) const;
    void relayout();
    void nettoBruttoChange();
    bool netEditKeyDown(QObject* sender);
    void clearAndHide(const Line& line);

    std::vector<Line> m_lines;
    bool m_recalcEnabled = true;
    bool m_eventsEnabled = true;
    bool m_recalcPending = false;
    bool m_foreign = false;
    bool m_fromGross = false;
    QString m_currencySymbol;
    double m_exchangeRate = 1.0;
    bool m_stackingEnabled = true;
};
