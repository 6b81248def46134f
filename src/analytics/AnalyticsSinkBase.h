#pragma once

#include <mutex>

#include "analytics/IAnalyticsSink.h"

namespace game {

// The shared part of the cloud sinks: user id, environment and game name,
// neutral answers, and the composite events, each of which checks its
// required texts (ArgumentNullException before anything happens), fills the
// pending map under the sink's lock (extras first, then its fixed keys, which
// replace equal extras keys), sends one custom event and clears the map.
class AnalyticsSinkBase : public IAnalyticsSink {
public:
    void LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                        const NullableText& st3, std::int32_t level, std::int32_t value) override;
    using IAnalyticsSink::LogCustomEvent;
    [[nodiscard]] NullableText get_UserId() const override { return userId; }
    void set_UserId(const NullableText& value) override { userId = value; }
    [[nodiscard]] NullableText GetIdentityId() override { return std::string(); }
    [[nodiscard]] NullableText GetAdvertisingId() override { return std::string(); }
    virtual void LogMonetisationEvent(std::int32_t value) = 0;
    [[nodiscard]] std::string get_Environment() const override { return environment; }
    [[nodiscard]] std::string get_GameName() const override { return gameName; }
    void StartHeartbeat(std::int32_t) override {}

    void LogRevenue(std::int32_t amount, const NullableText& itemId, const NullableText& missionText,
                    const NullableText& locationText, const NullableText& note, std::int32_t secondBalance,
                    std::int32_t rewardBalance, std::int32_t playSeconds, const AnalyticsObjectMap* extras) final;
    void LogFunnelStep(const NullableText& name, std::int32_t step, std::int32_t playSeconds,
                       const AnalyticsObjectMap* extras) final;
    void LogProgressEvent(ProgressEventKind kind, const NullableText& detail, const NullableText& missionText,
                          const NullableText& locationText, const NullableText& note, std::int32_t secondBalance,
                          std::int32_t rewardBalance, std::int32_t playSeconds,
                          const AnalyticsObjectMap* extras) final;
    void LogCurrencySpend(std::int32_t amount, CurrencySpendKind kind, const NullableText& currencyId,
                          const NullableText& itemId, const NullableText& reasonText, const NullableText& missionText,
                          const NullableText& locationText, const NullableText& note, std::int32_t secondBalance,
                          std::int32_t rewardBalance, std::int32_t playSeconds, const AnalyticsObjectMap* extras) final;
    void LogCurrencyChange(std::int32_t amount, CurrencyChangeKind kind, const NullableText& currencyId,
                           const NullableText& detailText, const NullableText& changeReason,
                           const NullableText& missionText, const NullableText& locationText,
                           const NullableText& note, std::int32_t secondBalance, std::int32_t rewardBalance,
                           std::int32_t playSeconds, const AnalyticsObjectMap* extras) final;

    // The cloud funnel tag: the step in two digits, the path separator, the name ("03/aim").
    [[nodiscard]] static std::string FunnelTag(std::int32_t step, const std::string& name);

protected:
    AnalyticsSinkBase(std::string gameName, std::string environment);

private:
    // Fills the pending map, sends it and clears it, under the lock.
    template <class Fill>
    void SendComposite(const AnalyticsObjectMap* extras, Fill fill, const NullableText& name, const char* st1,
                       const std::string& st2, const NullableText& st3, std::int32_t level, std::int32_t value);
    using KeyedText = std::pair<const char*, NullableText>;
    void SendCurrencyEvent(std::int32_t amount, const std::string& kindText, bool otherCurrency,
                           const NullableText& currencyId, const KeyedText& first, const KeyedText& second,
                           const NullableText& missionText, const NullableText& locationText,
                           const NullableText& note, std::int32_t secondBalance, std::int32_t rewardBalance,
                           std::int32_t playSeconds, const AnalyticsObjectMap* extras);
    void PutCommon(std::int32_t secondBalance, std::int32_t rewardBalance, const NullableText& missionText,
                   const NullableText& locationText);

    std::mutex lock;
    AnalyticsObjectMap pending{9};
    std::string gameName;
    std::string environment;
    NullableText userId;
};

}  // namespace game
