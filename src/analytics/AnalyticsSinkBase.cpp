/*
 * Turns revenue, funnel, progress and currency calls into custom events with a parameter map. Each
 * composite method checks its required texts, then gives SendComposite a lambda that writes its
 * keys into the shared pending map. SendComposite holds the lock while it copies the extras, runs
 * the lambda, sends through the LogCustomEvent overload that takes a map, which a subclass must
 * supply, and empties the map. The checks have to come first, because the lambdas dereference the
 * optionals without testing them.
 */
#include "analytics/AnalyticsSinkBase.h"

#include <cstdio>

#include "analytics/AnalyticsTexts.h"
#include "engine/Exceptions.h"

namespace game {

namespace T = AnalyticsTexts;

namespace {

// Only a missing value fails; a present but empty text passes. Without a parameter name the
// exception is given the general message instead.
void Require(const NullableText& text, const char* parameter = nullptr) {
    if (!text) throw engine::ArgumentNullException(parameter != nullptr ? parameter : "Value cannot be null.");
}

template <class Kind>
std::string KindText(Kind kind) {
    // The number itself becomes st2, for example "1" for ProgressEventKind::Finish, so renumbering
    // an enumerator changes the events sent.
    return std::to_string(static_cast<std::int32_t>(kind));
}

}  // namespace

AnalyticsSinkBase::AnalyticsSinkBase(std::string game, std::string env)
    : gameName(std::move(game)), environment(std::move(env)) {}

void AnalyticsSinkBase::LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                                       const NullableText& st3, std::int32_t level, std::int32_t value) {
    // A null map stands for no parameters. This path touches neither the lock nor the pending map.
    LogCustomEvent(name, st1, st2, st3, level, value, nullptr);
}

std::string AnalyticsSinkBase::FunnelTag(std::int32_t step, const std::string& name) {
    // Two digits is a minimum width: step 3 gives "03" and step 123 gives "123". The longest
    // 32-bit value takes 11 characters and the terminator, so 16 bytes always suffice.
    char number[16];
    std::snprintf(number, sizeof number, "%02d", step);
    return std::string(number) + T::PathSeparator + name;
}

template <class Fill>
void AnalyticsSinkBase::SendComposite(const AnalyticsObjectMap* extras, Fill fill, const NullableText& name,
                                      const char* st1, const std::string& st2, const NullableText& st3,
                                      std::int32_t level, std::int32_t value) {
    // The lock stays held through the send and is not recursive, so a subclass's LogCustomEvent
    // must not call a composite method of the same sink on this thread.
    std::lock_guard guard(lock);
    // Declared after the guard, so it is destroyed before it: the map is emptied while still
    // locked, even when filling or sending throws. Otherwise keys of one event would leak into the
    // next.
    struct ClearOnExit {
        AnalyticsObjectMap& map;
        ~ClearOnExit() { map.Clear(); }
    } clear{pending};
    if (extras != nullptr)
        for (const auto& [key, entry] : *extras) pending.Set(key, entry);
    fill();
    // The map is lent for this call only and is empty afterwards, so an implementation that sends
    // later has to copy the entries.
    LogCustomEvent(name, std::string(st1), st2, st3, level, value, &pending);
}

void AnalyticsSinkBase::PutCommon(std::int32_t secondBalance, std::int32_t rewardBalance,
                                  const NullableText& missionText, const NullableText& locationText) {
    // Callers run this inside their fill lambda, hence under the lock, and have already required
    // both texts; dereferencing an empty optional would be undefined.
    pending.Set(T::SecondCurrencyId, secondBalance);
    pending.Set(T::RewardCurrencyId, rewardBalance);
    pending.Set(T::KeyMissionId, *missionText);
    pending.Set(T::KeyLocationKind, *locationText);
}

void AnalyticsSinkBase::LogRevenue(std::int32_t amount, const NullableText& itemId, const NullableText& missionText,
                                   const NullableText& locationText, const NullableText& note,
                                   std::int32_t secondBalance, std::int32_t rewardBalance, std::int32_t playSeconds,
                                   const AnalyticsObjectMap* extras) {
    // Checked before the lock is taken, so a failed call leaves the map untouched and sends
    // nothing.
    Require(itemId);
    Require(missionText);
    Require(locationText);
    SendComposite(
        extras,
        [&] {
            PutCommon(secondBalance, rewardBalance, missionText, locationText);
            pending.Set(T::KeyPurchaseItemId, *itemId);
            // Zero means no play time and writes no key, so a play_time entry from the extras then
            // survives; any other value replaces it. The note behaves the same way when null.
            if (playSeconds != 0) pending.Set(T::KeyPlayTime, playSeconds);
            if (note) pending.Set(T::KeyNote, *note);
        },
        std::nullopt, T::StoreGroup, T::PurchaseCompleted, std::nullopt, 0, amount);
    // Runs after the lock is released, and only if the custom event did not throw. The same amount
    // is thus reported twice, as the custom event's value and here.
    LogMonetisationEvent(amount);
}

void AnalyticsSinkBase::LogFunnelStep(const NullableText& name, std::int32_t step, std::int32_t playSeconds,
                                      const AnalyticsObjectMap* extras) {
    Require(name, "name");
    SendComposite(
        extras,
        [&] {
            // Step 12 of "shop" sends the name "shop", level 12 and value 0, with "12/shop" under
            // the funnel tag key.
            pending.Set(T::KeyFunnelTag, FunnelTag(step, *name));
            if (playSeconds != 0) pending.Set(T::KeyPlayTime, playSeconds);
        },
        name, T::ProgressGroup, T::FunnelSubtype, std::nullopt, step, 0);
}

void AnalyticsSinkBase::LogProgressEvent(ProgressEventKind kind, const NullableText& detail,
                                         const NullableText& missionText, const NullableText& locationText,
                                         const NullableText& note, std::int32_t secondBalance,
                                         std::int32_t rewardBalance, std::int32_t playSeconds,
                                         const AnalyticsObjectMap* extras) {
    Require(missionText);
    Require(locationText);
    // The other kinds may leave detail null; whatever it holds is passed on as st3 for every kind.
    if (kind == ProgressEventKind::Detailed) Require(detail, "detail");
    SendComposite(
        extras,
        [&] {
            PutCommon(secondBalance, rewardBalance, missionText, locationText);
            if (playSeconds != 0) pending.Set(T::KeyPlayTime, playSeconds);
            if (note) pending.Set(T::KeyNote, *note);
        },
        std::nullopt, T::ProgressGroup, KindText(kind), detail, 0, 0);
}

void AnalyticsSinkBase::LogCurrencySpend(std::int32_t amount, CurrencySpendKind kind, const NullableText& currencyId,
                                         const NullableText& itemId, const NullableText& reasonText,
                                         const NullableText& missionText, const NullableText& locationText,
                                         const NullableText& note, std::int32_t secondBalance,
                                         std::int32_t rewardBalance, std::int32_t playSeconds,
                                         const AnalyticsObjectMap* extras) {
    // Spending 50 of the reward currency sends st2 "1" and value 50. LogCurrencyChange uses the
    // same group and numbers, so the item and reason keys are what tell a spend from a change.
    SendCurrencyEvent(amount, KindText(kind), kind == CurrencySpendKind::OtherCurrency, currencyId, {T::KeyItemId, itemId},
                      {T::KeyReason, reasonText}, missionText, locationText, note, secondBalance, rewardBalance,
                      playSeconds, extras);
}

void AnalyticsSinkBase::LogCurrencyChange(std::int32_t amount, CurrencyChangeKind kind, const NullableText& currencyId,
                                          const NullableText& detailText, const NullableText& changeReason,
                                          const NullableText& missionText, const NullableText& locationText,
                                          const NullableText& note, std::int32_t secondBalance,
                                          std::int32_t rewardBalance, std::int32_t playSeconds,
                                          const AnalyticsObjectMap* extras) {
    SendCurrencyEvent(amount, KindText(kind), kind == CurrencyChangeKind::OtherCurrency, currencyId,
                      {T::KeyDetail, detailText}, {T::KeyChangeReason, changeReason}, missionText, locationText, note,
                      secondBalance, rewardBalance, playSeconds, extras);
}

void AnalyticsSinkBase::SendCurrencyEvent(std::int32_t amount, const std::string& kindText, bool otherCurrency,
                                          const NullableText& currencyId, const KeyedText& first,
                                          const KeyedText& second, const NullableText& missionText,
                                          const NullableText& locationText, const NullableText& note,
                                          std::int32_t secondBalance, std::int32_t rewardBalance,
                                          std::int32_t playSeconds, const AnalyticsObjectMap* extras) {
    // The two keyed texts are mandatory for both callers, whatever the currency kind.
    Require(first.second);
    Require(second.second);
    Require(missionText);
    Require(locationText);
    if (otherCurrency) Require(currencyId, "currencyId");
    SendComposite(
        extras,
        [&] {
            PutCommon(secondBalance, rewardBalance, missionText, locationText);
            pending.Set(first.first, *first.second);
            pending.Set(second.first, *second.second);
            if (playSeconds != 0) pending.Set(T::KeyPlayTime, playSeconds);
            // Written whenever it is given, also for the two main currencies, where it is
            // optional.
            if (currencyId) pending.Set(T::KeyCurrency, *currencyId);
            if (note) pending.Set(T::KeyNote, *note);
        },
        std::nullopt, T::EconomyGroup, kindText, std::nullopt, 0, amount);
}

}  // namespace game
