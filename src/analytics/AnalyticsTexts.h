#pragma once

// The fixed texts of the game's analytics events (sub-types, keys and values),
// shared by the reporter and the cloud sink. Each differs from every other.
namespace game::AnalyticsTexts {

// groups (st1)
inline constexpr const char* StoreGroup = "store";
inline constexpr const char* EconomyGroup = "economy";
inline constexpr const char* ProgressGroup = "progress";
inline constexpr const char* ContentGroup = "content";

// sub-types (st2)
inline constexpr const char* PurchaseCompleted = "purchase_completed";
inline constexpr const char* FunnelSubtype = "funnel";

// currencies: the ids of the game data's two main currencies
inline constexpr const char* RewardCurrencyId = "coins";
inline constexpr const char* SecondCurrencyId = "gems";

// keys
inline constexpr const char* KeyMissionId = "mission_id";
inline constexpr const char* KeyLocationKind = "location_kind";
inline constexpr const char* KeyPlayTime = "play_time";
inline constexpr const char* KeyItemId = "item_id";
inline constexpr const char* KeyReason = "reason";
inline constexpr const char* KeyCurrency = "currency";
inline constexpr const char* KeyDetail = "detail";
inline constexpr const char* KeyFunnelTag = "funnel_tag";
inline constexpr const char* KeyPurchaseItemId = "purchase_item_id";
inline constexpr const char* KeyNote = "note";
inline constexpr const char* KeyChangeReason = "change_reason";
inline constexpr const char* KeyAppVersion = "app_version";

// The separator of path-like keys (advice keys, funnel tags of the cloud sink).
inline constexpr char PathSeparator = '/';

}  // namespace game::AnalyticsTexts
