#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/RewardRecord.h"
#include "core/OrderedMap.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "gamedata/StoreSaleDefinition.h"
#include "storage/SerializableList.h"

namespace game {

class SaleDisplayRecord;

// A special deal shown to selected players: one store item at an offer price,
// with texts that say how far the player is from its conditions. Records of the
// sale-offer table, keyed by Key. Used once per player: when its sale ends or
// the item is bought, the key joins the finished offers (saved with the
// profile) and the offer is never activated again. Main thread only.
class SaleOfferDefinition : public engine::ScriptableObject {
public:
    static constexpr int kRewardSlotCount = 3;
    static constexpr std::int32_t kNeverReached = 9999999;
    static constexpr std::int32_t kRewardKindNone = 0;
    static constexpr std::int32_t kRewardKindPlain = 1;
    static constexpr std::int32_t kRewardKindRanged = 2;

    // content strings
    static constexpr const char* kWeaponIdSeparator = ",";
    static constexpr const char* kDefaultExtraText = "";
    static constexpr const char* kPlaceholder = "{0}";
    static constexpr const char* kDefaultTitleKey = "offer.title.default";
    static constexpr const char* kDefaultDescriptionKey = "offer.description.default";
    static constexpr const char* kDefaultStatusKey = "offer.status.default";
    static constexpr const char* kWeaponCapStatusKey = "offer.status.weapons";
    static constexpr const char* kFirstStatusKey = "offer.status.first";
    static constexpr const char* kSecondStatusKey = "offer.status.second";
    static constexpr const char* kTotalStatusKey = "offer.status.total";
    static constexpr const char* kAlreadyActiveMessage = "Sale offer is already active: ";
    static constexpr const char* kMissingStoreItemMessage = "Sale offer names no store item: ";
    // analytics parameter names
    static constexpr const char* kParamKey = "offer_key";
    static constexpr const char* kParamMission = "offer_mission";
    static constexpr const char* kParamFirstMin = "offer_first_min";
    static constexpr const char* kParamSecondMin = "offer_second_min";
    static constexpr const char* kParamTotalMin = "offer_total_min";
    static constexpr const char* kParamStoreItem = "offer_store_item";
    static constexpr const char* kParamRewardKind = "offer_reward_kind";
    static constexpr const char* kParamTags = "offer_tags";

    // finished offers (process-wide; the profile saves and restores the list)
    [[nodiscard]] static Ser::SerializableList<std::string>& get_FinishedOffers();
    [[nodiscard]] static bool IsFinished(std::string_view key);
    // Adds the key when absent and marks the current profile dirty.
    static void MarkFinished(const std::string& key);
    [[nodiscard]] bool get_IsFinished() const { return IsFinished(key); }
    // "none", "plain" or "ranged".
    [[nodiscard]] static const char* GetRewardKindName(std::int32_t kind);

    // life cycle
    // Closes a finished offer's sale and stops; otherwise corrects the store item
    // id's case, builds the rewards (plain ones win over ranged ones), looks up
    // the display records and turns unset mission minimums into kNeverReached.
    // Safe to run again, as after the profile has restored the finished offers.
    void Prepare();
    // Creates, prepares, files, opens and registers the offer's sale and notes the
    // seen key. Nothing for a finished offer; logs and changes nothing when already
    // active; engine::InvalidOperationException (logged) when the store item is
    // missing.
    void Activate();
    // With end set, closes the sale (its end event then finishes the offer).
    void EndSale(bool end);
    // The created sale's end handler: finishes the offer.
    void OnSaleEnded(StoreSaleDefinition* sale, const DateTime& time);

    // texts
    // The non-empty ids of WeaponIdList, in order.
    [[nodiscard]] std::vector<std::string> GetWeaponIds() const;
    [[nodiscard]] std::string GetTitle() const;
    [[nodiscard]] std::string GetDescriptionText() const;
    // The status line for the mission: how far the player is from the offer's
    // conditions; the weapon cap counts the weapons owned for the mission
    // session's current location.
    [[nodiscard]] std::string GetStatusText(std::string_view missionId, bool strict) const;
    // Null-equivalent (empty) when Key is empty.
    [[nodiscard]] OrderedMap<std::string, std::string> GetAnalyticsParameters() const;
    [[nodiscard]] std::string ToString() const override;

    // ordering (negative puts this offer first): offers without rewards first,
    // then by their first reward's item order, then by the bundle's weapons per
    // class (1, 3, 2, 4: count, then best range), then by first reward.
    [[nodiscard]] int CompareTo(const SaleOfferDefinition* other) const;
    // 1 when either is null; else a's CompareTo(b).
    [[nodiscard]] static int Compare(const SaleOfferDefinition* a, const SaleOfferDefinition* b);

    // accessors
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_MissionId() const { return missionId; }
    void set_MissionId(std::string value) { missionId = std::move(value); }
    [[nodiscard]] std::int32_t get_MissionTotalMin() const { return missionTotalMin; }
    [[nodiscard]] std::int32_t get_MissionFirstMin() const { return missionFirstMin; }
    [[nodiscard]] std::int32_t get_MissionSecondMin() const { return missionSecondMin; }
    void SetMissionMinimums(std::int32_t total, std::int32_t first, std::int32_t second);
    [[nodiscard]] std::int32_t get_MissionWeaponCap() const { return missionWeaponCap; }
    void set_MissionWeaponCap(std::int32_t value) { missionWeaponCap = value; }
    [[nodiscard]] std::int32_t get_LocationIndex() const { return locationIndex; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    [[nodiscard]] std::int32_t get_MinSpent() const { return eligibleRange1; }
    [[nodiscard]] std::int32_t get_MaxSpent() const { return eligibleRange2; }
    [[nodiscard]] std::int32_t get_MinLargest() const { return eligibleRange3; }
    [[nodiscard]] std::int32_t get_MaxLargest() const { return eligibleRange4; }
    [[nodiscard]] std::int32_t get_MinDays() const { return eligibleRange5; }
    [[nodiscard]] std::int32_t get_MaxDays() const { return eligibleRange6; }
    // Plain reward 1 to 3.
    void SetReward(int slot, std::string itemId, std::int32_t count);
    // Ranged reward 1 to 3.
    void SetRangedReward(int slot, std::string itemId, std::int32_t min, std::int32_t max, std::int32_t count);
    [[nodiscard]] const std::string& GetRangedRewardId(int slot) const;
    // Tag 1 to 5.
    void SetTagId(int number, std::string id);
    void SetTexts(std::string titleKey, std::string descriptionKey, std::string seenKey);
    [[nodiscard]] const std::string& get_SeenKey() const { return seenKey; }
    // The key of the label the offer's sale shows.
    [[nodiscard]] const std::string& get_LabelKey() const { return titleKey; }
    [[nodiscard]] const std::string& get_WeaponIdList() const { return weaponIdList; }
    void set_WeaponIdList(std::string value) { weaponIdList = std::move(value); }
    [[nodiscard]] const std::string& get_ExtraText() const { return extraText; }
    [[nodiscard]] StoreSaleDefinition* get_Sale() const { return sale.get(); }
    [[nodiscard]] const std::vector<RewardRecord>& get_Rewards() const { return rewards; }
    [[nodiscard]] std::array<SaleDisplayRecord*, 5> get_DisplayRecords() const;
    [[nodiscard]] std::int32_t get_RewardKind() const { return rewardKind; }
    [[nodiscard]] bool get_Activated() const { return activated; }

private:
    static const bool registered;

    [[nodiscard]] std::array<const std::string*, 5> TagIds() const;
    [[nodiscard]] std::string FormatWithItemName(const std::string& text) const;

    // stored
    std::string key;
    std::string missionId;
    std::int32_t missionTotalMin = 0;
    std::int32_t missionFirstMin = 0;
    std::int32_t missionSecondMin = 0;
    std::int32_t missionWeaponCap = 0;
    std::int32_t locationIndex = 0;
    std::string storeItemId;
    std::int32_t eligibleRange1 = -1;
    std::int32_t eligibleRange2 = -1;
    std::int32_t eligibleRange3 = -1;
    std::int32_t eligibleRange4 = -1;
    std::int32_t eligibleRange5 = -1;
    std::int32_t eligibleRange6 = -1;
    std::string rewardId1;
    std::int32_t rewardCount1 = 0;
    std::string rewardId2;
    std::int32_t rewardCount2 = 0;
    std::string rewardId3;
    std::int32_t rewardCount3 = 0;
    std::string rangedRewardId1;
    std::int32_t rangedRewardMin1 = 0, rangedRewardMax1 = 0, rangedRewardCount1 = 0;
    std::string rangedRewardId2;
    std::int32_t rangedRewardMin2 = 0, rangedRewardMax2 = 0, rangedRewardCount2 = 0;
    std::string rangedRewardId3;
    std::int32_t rangedRewardMin3 = 0, rangedRewardMax3 = 0, rangedRewardCount3 = 0;
    std::string tagIdA1, tagIdA2, tagIdA3, tagIdA4, tagIdA5;
    std::string costDisplayId1, costDisplayId2, costDisplayId3;
    std::string descriptionKey;
    std::string titleKey;
    std::string seenKey;
    std::string weaponIdList;
    std::string extraText = kDefaultExtraText;

    // run time
    std::vector<RewardRecord> rewards;
    std::array<engine::Ref<SaleDisplayRecord>, 5> displayRecords;
    std::array<engine::Ref<SaleDisplayRecord>, 3> costDisplayRecords;
    std::shared_ptr<StoreSaleDefinition> sale;
    std::int32_t rewardKind = kRewardKindNone;
    bool activated = false;
    // Ends with the offer, so a sale that outlives it never calls back into it.
    StoreSaleDefinition::TimeEvent::Connection saleEnded;
};

}  // namespace game
