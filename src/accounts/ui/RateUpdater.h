#pragma once

#include "accounts/ExchangeRates.h"
#include "core/Services.h"

#include <chrono>

class QWidget;

namespace pekova {

/// Keeps a report's exchange rates, and fetches new ones from the central bank when they are first needed.
/// The bank's site is the setting [server] centralBank.
class RateUpdater {
public:
    explicit RateUpdater(Services services, std::chrono::milliseconds timeLimit = std::chrono::seconds(60))
        : services_(services), timeLimit_(timeLimit)
    {}

    /// Call it whenever a currency is chosen: once it has succeeded, it does nothing until expire(). It tells the user
    /// the outcome. After a failure the stored rates, which may be none, are still there to use.
    bool update(QWidget* parent);
    void expire() { currenciesUpdated_ = false; }

    const ExchangeRates& rates() const { return rates_; }

private:
    std::optional<QByteArray> download(QWidget* parent) const;

    Services services_;
    std::chrono::milliseconds timeLimit_;
    ExchangeRates rates_;
    bool currenciesUpdated_ = false;
};

} // namespace pekova
