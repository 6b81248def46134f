#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "gamedata/ContentReference.h"
#include "gamedata/NamedDefinition.h"

namespace game {

class SaleDisplayRecord;
class StoreItemDefinition;

// An entry of a store screen: a store item, or a group of further listings
// (no store item id). It belongs to every listing group its group keys name.
// A time limit runs on the profile's play time from the first StartTimer, under
// a profile timer keyed by the listing id. Main thread only.
class StoreListingDefinition : public NamedDefinition {
public:
    // Either separates group keys.
    static constexpr std::string_view kGroupKeySeparators[] = {",", ";"};

    // stored fields
    [[nodiscard]] const std::string& get_GroupKeys() const { return groupKeys; }
    void set_GroupKeys(std::string value) { groupKeys = std::move(value); }
    [[nodiscard]] bool get_SaleRequired() const { return saleRequired; }
    void set_SaleRequired(bool value) { saleRequired = value; }
    [[nodiscard]] std::int32_t get_DisplayValue() const { return displayValue; }
    void set_DisplayValue(std::int32_t value) { displayValue = value; }
    [[nodiscard]] bool get_RemoteSwitchRequired() const { return remoteSwitchRequired; }
    void set_RemoteSwitchRequired(bool value) { remoteSwitchRequired = value; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    [[nodiscard]] const std::string& get_BannerTextKey() const { return bannerTextKey; }
    void set_BannerTextKey(std::string value) { bannerTextKey = std::move(value); }
    [[nodiscard]] const std::string& get_TextKey1() const { return textKey1; }
    void set_TextKey1(std::string value) { textKey1 = std::move(value); }
    [[nodiscard]] const std::string& get_TextKey2() const { return textKey2; }
    void set_TextKey2(std::string value) { textKey2 = std::move(value); }
    [[nodiscard]] const std::string& get_SaleLinkId() const { return saleLinkId; }
    void set_SaleLinkId(std::string value) { saleLinkId = std::move(value); }
    // Bounds of two profile counters and of the days since a profile date, in
    // min/max pairs; a negative bound is open.
    [[nodiscard]] std::vector<std::int32_t> get_ProgressBounds() const;
    [[nodiscard]] const std::string& get_RequiredMissionId() const { return requiredMissionId; }
    void set_RequiredMissionId(std::string value) { requiredMissionId = std::move(value); }
    [[nodiscard]] const std::string& get_ExcludingKey() const { return excludingKey; }
    void set_ExcludingKey(std::string value) { excludingKey = std::move(value); }
    // Minutes of play time the listing stays after it was first shown; 0 or less: no limit.
    [[nodiscard]] float get_TimeLimit() const { return timeLimit; }
    void set_TimeLimit(float value) { timeLimit = value; }
    [[nodiscard]] float get_MinPlayTime() const { return minPlayTime; }
    void set_MinPlayTime(float value) { minPlayTime = value; }

    // lookups
    // The listed store item, cached once found (case-sensitive id); null for a group.
    [[nodiscard]] StoreItemDefinition* GetStoreItem();
    [[nodiscard]] bool IsGroup() const { return storeItemId.empty(); }
    // The group keys split at either separator, empty parts dropped.
    [[nodiscard]] std::vector<std::string> EnumerateGroupKeys() const;
    // Null for an empty sale link id or without a database.
    [[nodiscard]] SaleDisplayRecord* GetSaleLink() const;
    [[nodiscard]] std::string GetText1() const;
    [[nodiscard]] std::string GetText2() const;
    // Null without a banner text key; else a reference to the banner the key's
    // text names, made anew from the current text whenever that text is not empty.
    [[nodiscard]] const ContentReference* GetBannerReference();

    // play-time limit (the profile keeps the timer)
    [[nodiscard]] bool HasTimeLimit() const { return timeLimit > 0.0f; }
    // A time limit and a running timer; false without a profile.
    [[nodiscard]] bool HasPlayTimeLimit() const;
    // Seconds left of the limit, at least 0; the whole limit while no timer runs.
    [[nodiscard]] float GetRemainingSeconds() const;
    // Starts the timer once, at the current play time; nothing without a limit.
    void StartTimer() const;
    [[nodiscard]] bool IsExpired() const;

    // visibility
    // Whether the store screens leave the listing out: a missing or owned store
    // item, unmet sale, eligibility, mission, play-time or time-limit conditions,
    // or a group whose listings are all hidden. A group that reaches itself again
    // through its members counts that member as hidden.
    [[nodiscard]] bool IsHidden();
    [[nodiscard]] static bool IsHidden(StoreListingDefinition* listing) { return listing == nullptr || listing->IsHidden(); }

private:
    static const bool registered;
    [[nodiscard]] bool IsHidden(std::vector<const StoreListingDefinition*>& visiting);

    engine::Ref<StoreItemDefinition> storeItem;  // run time
    std::optional<ContentReference> bannerReference;  // run time
    std::string groupKeys;
    bool saleRequired = false;
    std::int32_t displayValue = 0;
    bool remoteSwitchRequired = false;
    std::string storeItemId;
    std::string bannerTextKey;
    std::string textKey1;
    std::string textKey2;
    std::string saleLinkId;
    std::int32_t minCounterA = -1;
    std::int32_t maxCounterA = 0;
    std::int32_t minCounterB = -1;
    std::int32_t maxCounterB = 0;
    std::int32_t minDaysSince = -1;
    std::int32_t maxDaysSince = -1;
    std::string requiredMissionId;
    std::string excludingKey;
    float timeLimit = 0.0f;
    float minPlayTime = 0.0f;
};

}  // namespace game
