#pragma once
// The link between an exchange-rate frame and what follows it. A frame keeps its followers
// (VAT lines, sum lines, amount frames) and tells each the document's currency and the rate for
// one unit of it; a follower remembers its frame and leaves it when it is destroyed first. The
// currency frames implement the frame's side, so the VAT lines need not know them.

#include <vector>

#include <QString>

namespace dormo::vat {

class ExchangeRateFollower;

// The frame's side, as its followers see it.
class ExchangeRateSource
{
public:
    virtual ~ExchangeRateSource() = default;
    // Forgets the follower without freeing it (the follower is going away).
    virtual void DetachFollower(ExchangeRateFollower& follower) = 0;
};

class ExchangeRateFollower
{
public:
    virtual ~ExchangeRateFollower() = default;
    virtual void FollowCurrency(const QString& symbol) = 0;
    // Base-currency units for one unit of the foreign currency.
    virtual void FollowUnitRate(double rate) = 0;

    ExchangeRateSource* RateSource() const { return m_rateSource; }
    // Set and cleared only by the frame's attach and detach.
    void SetRateSource(ExchangeRateSource* source) { m_rateSource = source; }

protected:
    // For the follower's destructor: leaves its frame, if any.
    void LeaveRateSource();

private:
    ExchangeRateSource* m_rateSource = nullptr;
};

// The followers of one frame in attachment order, with the rules every frame keeps: a follower
// has one frame at a time; a new follower hears the present currency and rate at once; the
// currency goes out before the rate, so the derived amounts are computed at the new rate last.
class ExchangeRateFollowers
{
public:
    explicit ExchangeRateFollowers(ExchangeRateSource& owner) : m_owner(owner) {}
    // Detaches every follower still attached (the frame is going away).
    ~ExchangeRateFollowers();
    ExchangeRateFollowers(const ExchangeRateFollowers&) = delete;
    ExchangeRateFollowers& operator=(const ExchangeRateFollowers&) = delete;

    // Raises Exception "Kontrolka jest już dołączona do kursu waluty!" for a follower that
    // already has a frame (this one or another); the list is then unchanged.
    void Attach(ExchangeRateFollower& follower, const QString& symbol, double unitRate);
    void Detach(ExchangeRateFollower& follower);
    void Broadcast(const QString& symbol, double unitRate);
    const std::vector<ExchangeRateFollower*>& Followers() const { return m_followers; }

private:
    ExchangeRateSource& m_owner;
    std::vector<ExchangeRateFollower*> m_followers;
};

// An amount in the base and a foreign currency as an amount frame holds it, read without side
// effects; a VAT line takes such an amount as its net amounts.
class CurrencyAmountSource
{
public:
    virtual ~CurrencyAmountSource() = default;
    virtual bool InForeignCurrency() const = 0;
    virtual double UnitRate() const = 0;
    virtual double BaseAmount() const = 0;
    virtual double ForeignAmount() const = 0;
};

} // namespace dormo::vat
