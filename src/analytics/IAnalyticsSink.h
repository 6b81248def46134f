/*
 * Declares the interface through which events reach an analytics sink, with the nullable text type
 * and the event kinds it uses. Plain custom events carry a name, three texts, a level and a value,
 * optionally with a parameter map; the composite calls take typed arguments instead, and
 * AnalyticsSinkBase turns them into such custom events.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/AnalyticsParams.h"

namespace game {

// Texts are nullable: an empty optional is "null".
using NullableText = std::optional<std::string>;

// Kinds of the composite events; 2 always requires the accompanying text.
enum class ProgressEventKind : std::int32_t { Start = 0, Finish = 1, Detailed = 2 };
// 0 the second currency, 1 the reward currency, 2 any other currency.
enum class CurrencySpendKind : std::int32_t { SecondCurrency = 0, RewardCurrency = 1, OtherCurrency = 2 };
// Numbered like CurrencySpendKind; AnalyticsSinkBase sends the number as text, so the values must
// stay stable.
enum class CurrencyChangeKind : std::int32_t { SecondCurrency = 0, RewardCurrency = 1, OtherCurrency = 2 };

// The cloud analytics sink: custom events with typed parameter maps and the
// composite events built on them.
class IAnalyticsSink {
public:
    // Virtual, so a sink can be deleted through a pointer to this interface.
    virtual ~IAnalyticsSink() = default;

    virtual void LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                                const NullableText& st3, std::int32_t level, std::int32_t value) = 0;
    // The map may be null, and AnalyticsSinkBase passes null from the overload without one. It
    // also clears its own map right after the call, so implementations must not keep the pointer.
    virtual void LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                                const NullableText& st3, std::int32_t level, std::int32_t value,
                                const AnalyticsObjectMap* parameters) = 0;
    [[nodiscard]] virtual NullableText get_UserId() const = 0;
    virtual void set_UserId(const NullableText& userId) = 0;
    [[nodiscard]] virtual NullableText GetIdentityId() = 0;
    [[nodiscard]] virtual NullableText GetAdvertisingId() = 0;
    [[nodiscard]] virtual std::string get_Environment() const = 0;
    [[nodiscard]] virtual std::string get_GameName() const = 0;
    // AnalyticsSinkBase does nothing here; a sink that needs a heartbeat overrides it.
    virtual void StartHeartbeat(std::int32_t seconds) = 0;
    // Item, mission and location texts are required by AnalyticsSinkBase, while note and extras
    // may be null and a playSeconds of 0 is left out.
    virtual void LogRevenue(std::int32_t amount, const NullableText& itemId, const NullableText& missionText,
                            const NullableText& locationText, const NullableText& note, std::int32_t secondBalance,
                            std::int32_t rewardBalance, std::int32_t playSeconds, const AnalyticsObjectMap* extras) = 0;
    // The step is sent as the event's level as well as inside the funnel tag.
    virtual void LogFunnelStep(const NullableText& name, std::int32_t step, std::int32_t playSeconds,
                               const AnalyticsObjectMap* extras) = 0;
    // The detail text is required only for the Detailed kind.
    virtual void LogProgressEvent(ProgressEventKind kind, const NullableText& detail, const NullableText& missionText,
                                  const NullableText& locationText, const NullableText& note,
                                  std::int32_t secondBalance, std::int32_t rewardBalance, std::int32_t playSeconds,
                                  const AnalyticsObjectMap* extras) = 0;
    // The currency id is required only for OtherCurrency; item and reason texts are required for
    // every kind.
    virtual void LogCurrencySpend(std::int32_t amount, CurrencySpendKind kind, const NullableText& currencyId,
                                  const NullableText& itemId, const NullableText& reasonText,
                                  const NullableText& missionText, const NullableText& locationText,
                                  const NullableText& note, std::int32_t secondBalance, std::int32_t rewardBalance,
                                  std::int32_t playSeconds, const AnalyticsObjectMap* extras) = 0;
    // Follows the same currency id rule as LogCurrencySpend, with detailText and changeReason as
    // the two required texts.
    virtual void LogCurrencyChange(std::int32_t amount, CurrencyChangeKind kind, const NullableText& currencyId,
                                   const NullableText& detailText, const NullableText& changeReason,
                                   const NullableText& missionText, const NullableText& locationText,
                                   const NullableText& note, std::int32_t secondBalance, std::int32_t rewardBalance,
                                   std::int32_t playSeconds, const AnalyticsObjectMap* extras) = 0;
};

}  // namespace game
