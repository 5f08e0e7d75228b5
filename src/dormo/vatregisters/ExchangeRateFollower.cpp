#include "dormo/vatregisters/ExchangeRateFollower.h"

#include <algorithm>

#include "platform/vcl/Exception.h"

namespace dormo::vat {

void ExchangeRateFollower::LeaveRateSource()
{
    if (m_rateSource) m_rateSource->DetachFollower(*this);
    m_rateSource = nullptr;
}

ExchangeRateFollowers::~ExchangeRateFollowers()
{
    for (ExchangeRateFollower* follower : m_followers)
        follower->SetRateSource(nullptr);
}

void ExchangeRateFollowers::Attach(ExchangeRateFollower& follower, const QString& symbol, double unitRate)
{
    if (follower.RateSource()) throw Exception(QStringLiteral("Kontrolka jest już dołączona do kursu waluty!"));
    m_followers.push_back(&follower);
    follower.SetRateSource(&m_owner);
    follower.FollowCurrency(symbol);
    follower.FollowUnitRate(unitRate);
}

void ExchangeRateFollowers::Detach(ExchangeRateFollower& follower)
{
    const auto it = std::find(m_followers.begin(), m_followers.end(), &follower);
    if (it == m_followers.end()) return;
    follower.SetRateSource(nullptr);
    m_followers.erase(it);
}

void ExchangeRateFollowers::Broadcast(const QString& symbol, double unitRate)
{
    // A follower's reaction never attaches or detaches; a copy keeps the walk safe regardless.
    const std::vector<ExchangeRateFollower*> followers = m_followers;
    for (ExchangeRateFollower* follower : followers) {
        follower->FollowCurrency(symbol);
        follower->FollowUnitRate(unitRate);
    }
}

} // namespace dormo::vat
