/*
 * Turns gameplay, store, economy, progress and content happenings into named events with a
 * parameter list, and hands them to the AnalyticsEventSender singleton. A typical report checks
 * that the app root exists, builds the list with NewParams, appends what is special to the event
 * and sends it with the mission number or a fixed level. Completed purchases, currency spending
 * and funnel steps also go straight to the cloud sink when cloud analytics is on. The screen
 * context and advice key are state shared between calls: they are set before a purchase, then read
 * and reset by the next reported currency spending.
 */
#include "analytics/AnalyticsReporter.h"

#include "core/CompositeFormat.h"
#include "core/TextCase.h"
#include "services/SceneObjectUtils.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

#include "analytics/AnalyticsEventSender.h"
#include "analytics/AnalyticsTexts.h"
#include "analytics/KontagentBridge.h"
#include "app/AppRoot.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "core/Singleton.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Object.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemKind.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "missions/LocationStateTable.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "profile/PersistentActorValues.h"
#include "profile/PlayerProfile.h"
#include "profile/ScheduledEventProgress.h"
#include "storage/ConfigKeys.h"
#include "storage/TimeSpan.h"

namespace game {

namespace T = AnalyticsTexts;

namespace {

// Null when there is no app root, and otherwise whatever the root holds, which can be null as
// well. A non-null result therefore also proves that the root exists, and some callers rely on
// that.
PlayerProfile* RootProfile() {
    if (!AppRoot::get_Exists() || AppRoot::get_Instance() == nullptr) return nullptr;
    return AppRoot::get_Instance()->get_Profile();
}

// Proves the app root only, not the profile. A method that has passed this check must still test
// the result of RootProfile.
bool Guard() { return AppRoot::get_Exists() && AppRoot::get_Instance() != nullptr; }

AnalyticsEventSender& Sender() { return Singleton<AnalyticsEventSender>::get_Instance(); }

// An id in lower case by the rules of the player's culture.
std::string CultureLower(const std::string& id) { return TextCase::ToLower(id, TextLocale::get_Culture().name); }


// The target as a weapon definition that still exists, else null.
const WeaponDefinition* TargetWeapon(const engine::Object* target) {
    // The cast gives null both for a null target and for an object of another type, so callers can
    // pass their target on unchecked. IsAlive then rules out a weapon the engine has already
    // destroyed.
    const auto* weapon = dynamic_cast<const WeaponDefinition*>(target);
    return weapon != nullptr && weapon->IsAlive() ? weapon : nullptr;
}

// The "on sale" value of a category-18 weapon target; empty for any other target.
std::string WeaponOnSaleText(const engine::Object* target) {
    // Has three outcomes: "1" when the weapon has a store item, "0" when it has none, and empty
    // text when the question does not apply. Callers leave the parameter out in the last case, so
    // a missing key differs from "0".
    const WeaponDefinition* weapon = TargetWeapon(target);
    if (weapon == nullptr || weapon->get_Category() != 18) return {};
    return weapon->GetStoreItem() != nullptr ? "1" : "0";
}

// A float in the general numeric format of the current culture.
std::string FloatText(float value) {
    char buffer[32];
    // The number is printed first and localised afterwards: with a decimal comma 0.5 becomes
    // "0,5", while -1 has no point and stays "-1".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, TextLocale::get_Culture().decimalSeparator);
    return text;
}

// A whole number as the standard integer parse reads it: surrounding white
// space and a leading sign are allowed; anything else, or an overflow, is 0.
std::int32_t ParseStepNumber(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is taken off by hand. The
    // second test is needed because "+-5" would otherwise be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return 0;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "12" gives 12, but "12a" stops early and gives 0.
    // Empty text and 2147483648, which does not fit, set an error and give 0 too.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Caps a 64-bit balance at 2147483647 for the 32-bit cloud fields, so 3000000000 is sent as the
// maximum instead of turning negative in the cast. The -1 that stands for an unknown balance
// passes unchanged.
std::int32_t ClampToInt(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------------------
// enumeration texts

std::string AnalyticsReporter::ScreenContextName(ScreenContext value) {
    switch (value) {
        case ScreenContext::Weapon: return "Weapon";
        case ScreenContext::Menu: return "Menu";
        case ScreenContext::Advice: return "Advice";
    }
    // Reached by a number cast to the enumeration that matches none of its names; the event then
    // carries the number as text.
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string AnalyticsReporter::PurchaseContextName(std::int32_t value) {
    switch (value) {
        case 0: return "Screen";
        case 1: return "StorePopup";
        case 2: return "Bank";
        case 3: return "Placement";
        default: return std::to_string(value);
    }
}

// These texts serve as event names as well as parameter values, so changing one splits the
// reported series. A code without a name is sent as its digits: 4 gives "Mission", 3 gives "3".
std::string AnalyticsReporter::TransactionReasonName(std::int32_t value) {
    switch (value) {
        case 1: return "Purchase";
        case 2: return "Reward";
        case 4: return "Mission";
        case 5: return "BankProduct";
        case 11: return "StoreAction";
        case 14: return "Consumable";
        case 19: return "Tutorial";
        case 20: return "Offer";
        case 29: return "CarouselNoSale";
        case 30: return "CarouselSpecialPrice";
        case 31: return "CarouselSale";
        default: return std::to_string(value);
    }
}

std::string AnalyticsReporter::RewardTierName(RewardTier value) {
    switch (value) {
        case RewardTier::RewardSmall: return "RewardSmall";
        case RewardTier::RewardMedium: return "RewardMedium";
        case RewardTier::RewardLarge: return "RewardLarge";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

// ---------------------------------------------------------------------------
// parameter list

AnalyticsReporter::Params AnalyticsReporter::NewParams(bool withCommon, bool withPlayer) {
    // The order is fixed: common parameters, then player parameters, then whatever the caller
    // appends. Without an app root or profile the player part adds nothing, so this can be called
    // before the game is fully up.
    Params list;
    if (withCommon) AddCommonParams(list);
    if (withPlayer) AddPlayerParams(list);
    return list;
}

// A pair with an empty key or empty value is dropped, which lets callers pass optional texts
// without testing them. Code that must keep an empty value calls emplace_back on the list itself.
// A key already in the list is not looked for, so a repeated key is appended a second time;
// AnalyticsEventSender::ToDictionary later keeps the last one.
AnalyticsReporter::Params& AnalyticsReporter::AddParam(Params& list, const std::string& key, const std::string& value) {
    if (!key.empty() && !value.empty()) list.emplace_back(key, value);
    return list;
}

AnalyticsReporter::Params& AnalyticsReporter::AddCommonParams(Params& list) {
    AddParam(list, T::KeyAppVersion, ConfigKeys::get_AppVersion());
    const ContentCatalogLoader* loader =
        ContentCatalogLoader::get_Exists() ? ContentCatalogLoader::get_Instance() : nullptr;
    // The loader can exist before it has a catalogue, so both are tested. In either case a fixed
    // text takes the place of the timestamp.
    if (loader != nullptr && loader->get_Catalog() != nullptr)
        AddParam(list, KeyCatalogueTime, loader->get_Catalog()->get_Timestamp().ToString());
    else
        AddParam(list, KeyCatalogueTime, NoCatalogueText);
    return list;
}

AnalyticsReporter::Params& AnalyticsReporter::AddPlayerParams(Params& list) {
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return list;
    if (GameDatabase::get_Exists()) {
        // Each tracked currency becomes a parameter whose key is the item id itself. A zero
        // balance is still sent, because "0" is not an empty text.
        for (const ItemDefinition* item : GameDatabase::get_Instance().GetAllItems())
            if (item != nullptr && item->get_TrackedCurrency())
                AddParam(list, item->GetId(), std::to_string(profile->get_Wallet().GetBalance(item->GetId())));
    }
    AddParam(list, KeyPlayer, PayerText());
    AddParam(list, KeyHighestMission, std::to_string(profile->get_HighestMissionNumber()));
    AddParam(list, KeyPlayerLevel, std::to_string(profile->get_Level()));
    // An empty slot needs no special case: an empty weapon id also gives an empty parts text, and
    // AddParam drops both pairs.
    const std::string firstWeapon = profile->GetEquippedWeaponId(0);
    AddParam(list, KeyFirstWeapon, firstWeapon);
    AddParam(list, KeyFirstWeaponParts, GetWeaponPartsText(firstWeapon));
    const std::string secondWeapon = profile->GetEquippedWeaponId(1);
    AddParam(list, KeySecondWeapon, secondWeapon);
    AddParam(list, KeySecondWeaponParts, GetWeaponPartsText(secondWeapon));
    AddParam(list, T::KeyPlayTime, std::to_string(static_cast<std::int64_t>(profile->get_PlayTimeSeconds())));
    const double fraction = profile->get_RefillMeter().GetFillFraction();
    // The fraction is sent as a whole percentage, cut off and not rounded: 0.756 becomes "75".
    AddParam(list, KeyRefill, std::to_string(static_cast<std::int64_t>(fraction * 100.0)));
    if (const PersistentActorValues* values = PersistentActorValues::get_Instance()) {
        bool marked = false;
        for (const auto& [key, variant] : values->GetPairs()) {
            // A variant of -1 is skipped. The marker is added once, just before the first variant
            // that counts: with a = -1, b = 2 and c = 0 the list gets the marker, then b "2" and c
            // "0". If all are -1, the marker stays out as well.
            if (variant == -1) continue;
            if (!marked) AddParam(list, KeyExperiments, FlagTextY);
            marked = true;
            AddParam(list, key, std::to_string(variant));
        }
    }
    return list;
}

// Combines two sources: values stored in the profile, which are there even without a running
// mission, and the live session, whose definition and statistics may each be missing. A missing
// one only leaves out its own parameter.
AnalyticsReporter::Params& AnalyticsReporter::AddMissionParams(Params& list) {
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return list;
    // What the mission set-up stored in the profile, of the mission set up last.
    AddParam(list, KeyLocationNumber, std::to_string(profile->get_MissionSetupValue3()));
    AddParam(list, T::KeyLocationKind, LocationKindName(profile->get_MissionSetupValue2()));
    AddParam(list, T::KeyMissionId, profile->get_LastMissionId());
    AddParam(list, KeyMissionRecordValue, LocationRecordKindName(profile->get_SetupCount()));
    AddParam(list, KeyMissionFlag, profile->get_ReportFlagB() ? "1" : "0");
    // The root can be used without a check here because RootProfile has just returned a profile.
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission != nullptr) AddParam(list, KeyMissionGroup, mission->get_ModeName());
    if (const MissionStats* stats = session != nullptr ? session->get_Stats() : nullptr)
        AddParam(list, KeySessionFlag, stats->continued ? "1" : "0");
    return list;
}

// Adds the flags kept in the profile and then the counters of the session's statistics. Without a
// session or statistics the list ends after the two flags, so a result event can lack the counters
// altogether.
AnalyticsReporter::Params& AnalyticsReporter::AddMissionResultParams(Params& list) {
    const PlayerProfile* profile = RootProfile();
    if (profile == nullptr) return list;
    AddParam(list, KeyFocusUsed, profile->get_ReportFlagA() ? "1" : "0");
    AddParam(list, KeyFiredDuringFocus, profile->get_FiredDuringFocus() ? "1" : "0");
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    const MissionStats* stats = session != nullptr ? session->get_Stats() : nullptr;
    if (stats == nullptr) return list;
    // For counters only: a number never becomes an empty text, so zeros are sent and a missing
    // counter means that there were no statistics.
    const auto add = [&list](const char* key, std::int32_t value) { AddParam(list, key, std::to_string(value)); };
    add(KeyUnflaggedShots, stats->unflaggedShots);
    // The first index is the tally and the second the counter. The columns must stay in the order
    // of the four calls in the loop below; swapping two of them would report one counter under
    // another's key without any error.
    const char* const tallyKeys[2][4] = {
        {"tally_a_misses", "tally_a_kills", "tally_a_kind2_hits", "tally_a_flagged_hits"},
        {"tally_b_misses", "tally_b_kills", "tally_b_kind2_hits", "tally_b_flagged_hits"}};
    const MissionStats::ShotTally* tallies[2] = {&stats->tallyA, &stats->tallyB};
    for (int at = 0; at < 2; ++at) {
        // first, third, second, fourth counter
        add(tallyKeys[at][0], tallies[at]->misses);
        add(tallyKeys[at][1], tallies[at]->kills);
        add(tallyKeys[at][2], tallies[at]->kind2Hits);
        add(tallyKeys[at][3], tallies[at]->flaggedHits);
    }
    add(KeyClass3Shots, stats->class3Shots);
    add(KeyClass2Shots, stats->class2Shots);
    add(KeyNonTargetAims, stats->nonTargetAims);
    add(KeyTargetAims, stats->targetAims);
    // This one is text, so it goes through AddParam directly, and an empty label leaves the key
    // out.
    AddParam(list, KeyFirstShotLabel, stats->firstShotLabel);
    add(KeyAbility16Uses, stats->ability16Uses);
    add(KeyAbility64Uses, stats->ability64Uses);
    add(KeyAbility32Uses, stats->ability32Uses);
    add(KeyWeaponSwitches, stats->aimActions);
    add(KeyGunStateEntries, stats->weaponStateActions);
    return list;
}

// Shared by spending, earning and item events. An empty reason or item id just drops its pair,
// which is how LogCurrencyEarned sends no item. The currency key is in lower case, while the item
// id keeps its spelling.
AnalyticsReporter::Params& AnalyticsReporter::AddItemParams(Params& list, const std::string& currencyId,
                                                            std::int64_t amount, const std::string& firstReason,
                                                            const std::string& secondReasonText,
                                                            const std::string& itemId,
                                                            const StoreItemDefinition* storeItem) {
    AddParam(list, KeyFirstReason, firstReason);
    AddParam(list, T::KeyItemId, itemId);
    AddParam(list, KeySecondReason, secondReasonText);
    AddParam(list, T::KeyCurrency, CultureLower(currencyId));
    AddParam(list, KeyAmount, std::to_string(amount));
    if (const PlayerProfile* profile = RootProfile()) AddParam(list, T::KeyMissionId, profile->get_LastMissionId());
    // The flag is asked before the sale is dereferenced, and a null store item skips the block.
    // The sale's parameters bring their own keys and come last.
    if (storeItem != nullptr && storeItem->get_HasActiveSale())
        for (const auto& [key, value] : storeItem->GetActiveSale()->GetAnalyticsParameters()) AddParam(list, key, value);
    return list;
}

AnalyticsReporter::Params& AnalyticsReporter::AddScreenContextParam(Params& list, ScreenContext value) {
    return AddParam(list, KeyScreenContext, ScreenContextName(value));
}

AnalyticsReporter::Params& AnalyticsReporter::AddGoalParams(Params& list, const std::string& goalId,
                                                            std::int32_t number) {
    AddParam(list, KeyGoal, goalId);
    return AddParam(list, KeyGoalNumber, std::to_string(number));
}

AnalyticsReporter::Params& AnalyticsReporter::AddScheduledEventParam(Params& list, const std::string& eventId) {
    return AddParam(list, KeyScheduledEvent, eventId);
}

// ---------------------------------------------------------------------------
// shared operations

std::string AnalyticsReporter::ProductIdToItemId(const std::string* productId) {
    // A null product id gives empty text, which AddParam then leaves out of the event.
    if (productId == nullptr) return {};
    std::string text = *productId;
    const std::string prefix = StoreProductPrefix;
    // Removes the prefix wherever it occurs, not just at the start. The search goes on from the
    // place of the cut, since the rest of the text has moved there. Each pass must shorten the
    // text for the loop to end, so the prefix must not be empty.
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) text.erase(at, prefix.size());
    return text;
}

// Gives empty text unless the database, the profile, the weapon and its definition are all found.
// The caller's AddParam then drops the parts parameter instead of sending an empty list.
std::string AnalyticsReporter::GetWeaponPartsText(const std::string& weaponId) {
    const GameDatabase* database = GameDatabase::FindInstance();
    PlayerProfile* profile = RootProfile();
    if (database == nullptr || profile == nullptr || weaponId.empty() || database->GetWeapon(weaponId) == nullptr ||
        database->GetWeaponDefinition(weaponId) == nullptr)
        return {};
    std::string text = PartsListOpen;
    // Slots are numbered from 1 up to and including kModuleSlots. Each slot adds an entry,
    // whatever is installed in it, so every weapon that is found reports the same number of
    // entries.
    for (int slot = 1; slot <= kModuleSlots; ++slot) {
        const FormatArg installed[] = {profile->GetInstalledModule(slot, weaponId)};
        text += CompositeFormat::Format(PartsListItemFormat, installed);
    }
    return text + PartsListClose;
}

// A kind outside the table gives empty text. LogFeatureOpened and LogFeatureClaimed take that as
// the sign to send nothing, so a new kind stays unreported until the table has a text for it.
std::string AnalyticsReporter::FeatureKindText(const FeatureDefinition& feature) {
    const std::int32_t kind = feature.get_Kind();
    return kind >= 0 && kind < static_cast<std::int32_t>(std::size(FeatureKindTexts)) ? FeatureKindTexts[kind]
                                                                                        : std::string();
}

AnalyticsReporter::Params AnalyticsReporter::NewFeatureParams(const FeatureDefinition& feature, TimeSpan elapsed,
                                                              const std::string& text) {
    Params list = NewParams(true, true);
    AddParam(list, KeyFeatureValue, std::to_string(feature.get_ReportValue()));
    const std::int32_t kind = feature.get_Kind();
    // The kind decides which parameters exist: kind 4 has the text and the time, kind 2 the time
    // alone, and other kinds just the report value.
    if (kind == 4) AddParam(list, KeyFeatureText, text);
    if (kind == 2 || kind == 4) {
        const auto elapsedMinutes = static_cast<std::int64_t>(elapsed.get_TotalMinutes());
        AddParam(list, KeyElapsedMinutes, std::to_string(elapsedMinutes));
        // Compares the uncut minutes, not the whole ones sent above. With a duration of 60 minutes
        // and 60.5 elapsed, the event says "60" and is overdue; exactly 60 is not. Here FlagTextX
        // means yes and FlagTextY no.
        const bool overdue = feature.GetDuration().get_TotalMinutes() < elapsed.get_TotalMinutes();
        AddParam(list, KeyOverdue, overdue ? FlagTextX : FlagTextY);
    }
    return list;
}

// A path without a separator is returned whole, and one that ends in a separator gives empty text.
// The cut skips a single character, so the separator must be one character long.
std::string AnalyticsReporter::LastPathComponent(const std::string& path) {
    const std::size_t at = path.rfind(T::PathSeparator);
    return at == std::string::npos ? path : path.substr(at + 1);
}

// These texts are separate from those of ScreenContextName and are used for the spending event.
// Menu and any unknown value share the last text.
std::string AnalyticsReporter::ScreenContextText(ScreenContext value) {
    if (value == ScreenContext::Advice) return ScreenText1;
    if (value == ScreenContext::Weapon) return ScreenText2;
    return ScreenText3;
}

// The ids are compared exactly, including case. A null or unknown id counts as OtherCurrency, for
// which the cloud report then sends the id itself as a label.
CurrencySpendKind AnalyticsReporter::GetCurrencyKind(const std::string* currencyId) {
    if (currencyId != nullptr && *currencyId == T::SecondCurrencyId) return CurrencySpendKind::SecondCurrency;
    if (currencyId != nullptr && *currencyId == T::RewardCurrencyId) return CurrencySpendKind::RewardCurrency;
    return CurrencySpendKind::OtherCurrency;
}

// Needs a profile and throws without one, unlike GetRevenueDetails, which reports placeholders.
// The balances are capped at the 32-bit maximum, and the play time is cut to whole seconds.
void AnalyticsReporter::GetCloudBalances(std::int32_t& secondBalance, std::int32_t& rewardBalance,
                                         std::int32_t& playSeconds) {
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr) throw engine::InvalidOperationException("The cloud balances need the player profile.");
    secondBalance = ClampToInt(profile->get_Wallet().GetBalance(T::SecondCurrencyId));
    rewardBalance = ClampToInt(profile->get_Wallet().GetBalance(T::RewardCurrencyId));
    playSeconds = static_cast<std::int32_t>(profile->get_PlayTimeSeconds());
}

void AnalyticsReporter::GetRevenueDetails(std::string& missionText, std::string& textB, std::string& textC,
                                          std::int64_t& secondBalance, std::int64_t& rewardBalance,
                                          std::int32_t& playSeconds) {
    // These two texts are emptied on both paths, so a caller never sees what its strings held
    // before.
    textB.clear();
    textC.clear();
    PlayerProfile* profile = RootProfile();
    if (profile == nullptr) {
        missionText.clear();
        // Balances of -1 mark an unknown wallet and so differ from a real balance of 0. The
        // mission text stays empty in this case.
        secondBalance = rewardBalance = -1;
        playSeconds = 0;
        return;
    }
    missionText = std::to_string(profile->get_LastMissionNumber());
    secondBalance = profile->get_Wallet().GetBalance(T::SecondCurrencyId);
    rewardBalance = profile->get_Wallet().GetBalance(T::RewardCurrencyId);
    playSeconds = static_cast<std::int32_t>(profile->get_PlayTimeSeconds());
}

// The cloud half of LogCurrencySpent. The switch is asked first, so with cloud analytics off
// neither the balances nor the sink is touched, and the profile that GetCloudBalances demands is
// not needed.
void AnalyticsReporter::ReportCurrencySpentToCloud(const std::string& currencyId, std::int32_t amount,
                                                   const std::string& itemId, const std::string& kindText,
                                                   const engine::Object* target) {
    AnalyticsEventSender& sender = Sender();
    if (!sender.IsCloudAnalyticsEnabled()) return;
    const CurrencySpendKind kind = GetCurrencyKind(&currencyId);
    // The two known currencies are identified by their kind alone and get an empty label. For any
    // other the kind says too little, so the id goes along as the label.
    const std::string label = kind == CurrencySpendKind::OtherCurrency ? currencyId : std::string();
    std::int32_t secondBalance = 0, rewardBalance = 0, playSeconds = 0;
    GetCloudBalances(secondBalance, rewardBalance, playSeconds);
    // A local map handed over by address, so the sink may read it during the call but must not
    // keep the pointer.
    AnalyticsObjectMap extras;
    if (const std::string onSale = WeaponOnSaleText(target); !onSale.empty()) extras.Set(KeyWeaponOnSale, onSale);
    sender.get_CloudSink()->LogCurrencySpend(amount, kind, label, itemId, kindText, std::string(), std::string(),
                                             std::string(), secondBalance, rewardBalance, playSeconds, &extras);
}

void AnalyticsReporter::SetLayerRecursively(engine::GameObject* gameObject, std::int32_t layer) {
    // A destroyed object is left as it is, like a null one.
    if (gameObject == nullptr || !gameObject->IsAlive()) return;
    SceneObjectUtils::SetLayerRecursively(gameObject, layer);
}

// Used as the level of many events. It is the number stored by the mission set-up, or 0 without a
// profile.
std::int32_t AnalyticsReporter::CurrentMissionNumber() {
    const PlayerProfile* profile = RootProfile();
    return profile != nullptr ? profile->get_MissionSetupValue() : 0;
}

// Without a profile the player is reported as "0", the same as a player who has not paid.
std::string AnalyticsReporter::PayerText() {
    const PlayerProfile* profile = RootProfile();
    return profile != nullptr && profile->get_IsPayer() != 0 ? "1" : "0";
}

// ---------------------------------------------------------------------------
// store events

void AnalyticsReporter::LogStoreEvent(const std::string& name, const std::string& st2, std::int32_t value,
                                      const std::string& itemId, const std::string& kindText, Params extra) {
    // Does not check the app root itself; the purchase methods below do so before they call it.
    // The purchase context is a member that is only read here, so it must be set before the event
    // is logged.
    Params params = NewParams(true, true);
    AddParam(params, KeyPurchaseContext, PurchaseContextName(purchaseContext));
    AddParam(params, T::KeyPurchaseItemId, itemId);
    AddParam(params, KeyItemKind, kindText);
    // The extras pass through AddParam again, so an empty one disappears: a failed purchase with
    // no error text simply has no error key.
    for (const auto& [key, text] : extra) AddParam(params, key, text);
    Sender().LogSubtypedEvent(name, T::StoreGroup, st2, CurrentMissionNumber(), value, params);
}

// Here the event is named after the reason and the value is 0, whereas the purchase events below
// are named after the item and carry the price.
void AnalyticsReporter::LogProductAction(std::int32_t reason, const std::string& productId, const std::string& text) {
    if (!Guard()) return;
    LogStoreEvent(TransactionReasonName(reason), ProductAction, 0, ProductIdToItemId(&productId), text, {});
}

// The item id serves twice, as the event's name and as a parameter. The price in cents is the
// event's value.
void AnalyticsReporter::LogPurchaseStarted(const std::string& productId, std::int32_t priceCents, std::int32_t kind) {
    if (!Guard()) return;
    const std::string itemId = ProductIdToItemId(&productId);
    LogStoreEvent(itemId, PurchaseStarted, priceCents, itemId, StoreItemKindName(kind), {});
}

void AnalyticsReporter::LogPurchaseFailed(const std::string& productId, std::int32_t priceCents, std::int32_t kind,
                                          const std::string& errorText) {
    if (!Guard()) return;
    const std::string itemId = ProductIdToItemId(&productId);
    LogStoreEvent(itemId, PurchaseFailed, priceCents, itemId, StoreItemKindName(kind), {{KeyError, errorText}});
}

void AnalyticsReporter::LogPurchaseCancelled(const std::string& productId, std::int32_t priceCents,
                                             std::int32_t kind) {
    if (!Guard()) return;
    const std::string itemId = ProductIdToItemId(&productId);
    LogStoreEvent(itemId, PurchaseCancelled, priceCents, itemId, StoreItemKindName(kind), {});
}

void AnalyticsReporter::LogPurchaseCompleted(const std::string& productId, std::int32_t priceCents, std::int32_t kind,
                                             const std::string& recordText, std::int32_t code) {
    if (!Guard()) return;
    const std::string itemId = ProductIdToItemId(&productId);
    LogStoreEvent(itemId, T::PurchaseCompleted, priceCents, itemId, StoreItemKindName(kind),
                  {{KeyRecord, recordText}, {KeyCode, std::to_string(code)}});
    // Runs whether or not cloud analytics is on, and once for each call, so a purchase must be
    // logged as completed only once or its revenue counts twice. The delivery event below tracks
    // no revenue.
    KontagentBridge::TrackRevenue(priceCents);
    AnalyticsEventSender& sender = Sender();
    if (!sender.IsCloudAnalyticsEnabled()) return;
    std::string missionText, textB, textC;
    std::int64_t secondBalance = 0, rewardBalance = 0;
    std::int32_t playSeconds = 0;
    GetRevenueDetails(missionText, textB, textC, secondBalance, rewardBalance, playSeconds);
    const AnalyticsObjectMap extras;
    // The balances arrive in 64 bits and are narrowed only here. Without a profile both are -1 and
    // pass through the cap unchanged.
    sender.get_CloudSink()->LogRevenue(priceCents, itemId, missionText, textB, textC, ClampToInt(secondBalance),
                                       ClampToInt(rewardBalance), playSeconds, &extras);
}

// Takes the kind as finished text where the other purchase events take a number, and it reaches
// neither the revenue tracking nor the cloud sink.
void AnalyticsReporter::LogPurchaseDelivered(const std::string& productId, std::int32_t priceCents,
                                             const std::string& kindText, const std::string& recordText,
                                             std::int32_t code) {
    if (!Guard()) return;
    const std::string itemId = ProductIdToItemId(&productId);
    LogStoreEvent(itemId, PurchaseDelivered, priceCents, itemId, kindText,
                  {{KeyRecord, recordText}, {KeyCode, std::to_string(code)}});
}

// ---------------------------------------------------------------------------
// economy events

void AnalyticsReporter::LogCurrencySpent(const std::string& currencyId, std::int32_t amount, std::int32_t reasonA,
                                         std::int32_t reasonB, const std::string& itemId,
                                         const engine::Object* target) {
    // When this returns early, the screen context and the advice key are left in place for the
    // next spending that is reported.
    if (!Guard() || currencyId.empty()) return;
    Params params = NewParams(true, true);
    const StoreItemDefinition* storeItem =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(itemId) : nullptr;
    // The kind text goes to the cloud report alone. An item id unknown to the database gives empty
    // text here and no sale parameters, but the event is still sent.
    const std::string kindText = storeItem != nullptr ? StoreItemKindName(storeItem->get_Kind()) : std::string();
    AddItemParams(params, currencyId, amount, TransactionReasonName(reasonA), TransactionReasonName(reasonB), itemId,
                  storeItem);
    // Only the cloud report uses the weapon's own id. The parameter list above keeps the item id
    // the caller gave, so the two destinations can name the same purchase differently.
    std::string cloudItemId = itemId;
    if (const WeaponDefinition* weapon = TargetWeapon(target); weapon != nullptr && !weapon->get_Id().empty())
        cloudItemId = weapon->get_Id();
    AddParam(params, KeyWeaponOnSale, WeaponOnSaleText(target));
    // The advice key is good for one report: it is cleared once added, so a later spending cannot
    // be credited to the same advice.
    if (screenContext == ScreenContext::Advice) {
        AddParam(params, KeyAdvice, LastPathComponent(adviceKey));
        adviceKey.clear();
    }
    AddParam(params, KeyScreen, ScreenContextText(screenContext));
    // Must come after the screen text has been added. The context holds for one spending only:
    // after LogScreenContext with Advice, the first spending reports ScreenText1 and a second one,
    // with no new context, reports ScreenText3.
    screenContext = ScreenContext::Menu;
    // The event is named after the second reason; the first appears only among the parameters. The
    // subtype joins the lower-case currency id and the suffix, so each currency has its own
    // series.
    Sender().LogCustomEvent(TransactionReasonName(reasonB), T::EconomyGroup, CultureLower(currencyId) + SpentSuffix,
                            PayerText(), CurrentMissionNumber(), amount, params);
    ReportCurrencySpentToCloud(currencyId, amount, cloudItemId, kindText, target);
}

// The counterpart of LogCurrencySpent, but named after the first reason. It carries no item id,
// leaves the screen context alone and sends no separate cloud report.
void AnalyticsReporter::LogCurrencyEarned(const std::string& currencyId, std::int32_t amount, std::int32_t reason,
                                          std::int32_t detail, const StoreItemDefinition* storeItem) {
    if (!Guard() || currencyId.empty()) return;
    Params params = NewParams(true, true);
    AddItemParams(params, currencyId, amount, TransactionReasonName(reason), TransactionReasonName(detail),
                  std::string(), storeItem);
    Sender().LogCustomEvent(TransactionReasonName(reason), T::EconomyGroup, CultureLower(currencyId) + EarnedSuffix,
                            PayerText(), CurrentMissionNumber(), amount, params);
}

void AnalyticsReporter::LogItemEvent(const std::string& name, std::int32_t amount, const std::string& reason,
                                     const std::string& text, const std::string& extra) {
    // Followed in the game log as well, so a run shows what the player received.
    engine::Debug::Log("Analytics item event: " + name + " x" + std::to_string(amount) + " (" + reason + ") " + text +
                       " " + extra);
    // Checked after the log line, so the message appears even when no event can be sent.
    if (!Guard()) return;
    Params params = NewParams(true, true);
    // The item's name fills the currency and the second reason as well, so the currency key holds
    // it in lower case. An empty text is replaced by the name, which keeps the item id from being
    // dropped.
    AddItemParams(params, name, amount, reason, name, text.empty() ? name : text, nullptr);
    if (!extra.empty()) params.emplace_back(KeyExtra, extra);
    Sender().LogCustomEvent(name, T::EconomyGroup, ItemSubtype, PayerText(), CurrentMissionNumber(), amount, params);
}

// Takes the reason as a code and passes on its text: 2 arrives as "Reward".
void AnalyticsReporter::LogItemEvent(const std::string& name, std::int32_t amount, std::int32_t reason,
                                     const std::string& text, const std::string& extra) {
    LogItemEvent(name, amount, TransactionReasonName(reason), text, extra);
}

void AnalyticsReporter::LogItemAction(const std::string& itemId, std::int32_t number, const std::string& note) {
    if (!Guard()) return;
    Params params = NewParams(true, true);
    // The amount is fixed at 1, and reason 29 is sent as "CarouselNoSale". The event goes under a
    // fixed name, so the real item id is found only among the parameters.
    AddItemParams(params, ItemTextA, 1, TransactionReasonName(29), ItemTextA, itemId, nullptr);
    params.emplace_back(KeyNumber, std::to_string(number));
    // Added without AddParam, so an empty note is still sent under its key.
    params.emplace_back(KeyNoteText, note);
    Sender().LogCustomEvent(ItemTextA, T::EconomyGroup, ItemSubtype, PayerText(), CurrentMissionNumber(), 1, params);
}

void AnalyticsReporter::LogScreenContext(ScreenContext value) {
    // Remembered for the next LogCurrencySpent, which reports it and then falls back to Menu. It
    // is stored whether or not an app root exists, so the setting is not lost early in a run.
    screenContext = value;
    Params params = NewParams(true, true);
    AddScreenContextParam(params, value);
    Sender().LogCustomEvent("", T::EconomyGroup, ScreenSubtype, PayerText(), CurrentMissionNumber(), 0, params);
}

void AnalyticsReporter::LogRewardCredited(std::int32_t amount) {
    if (!Guard()) return;
    // Both limits belong to the lower tier: 5 is small, 6 and 25 are medium, and 26 is large.
    const RewardTier tier = amount >= 0 && amount <= 5    ? RewardTier::RewardSmall
                            : amount >= 6 && amount <= 25 ? RewardTier::RewardMedium
                                                          : RewardTier::RewardLarge;
    Sender().LogTypedEvent(RewardTierName(tier), RewardSubtype, CurrentMissionNumber(), amount, NewParams(true, true));
}

// ---------------------------------------------------------------------------
// progress events

std::string AnalyticsReporter::MissionPhaseName(MissionEventPhase phase) {
    switch (phase) {
        case MissionEventPhase::MissionEntered: return "MissionEntered";
        case MissionEventPhase::MissionFailed: return "MissionFailed";
        case MissionEventPhase::MissionSucceeded: return "MissionSucceeded";
    }
    return std::to_string(static_cast<std::int32_t>(phase));
}

std::string AnalyticsReporter::FailureReasonName(std::int32_t reason) {
    // The position in the table is the reason number: 2 is "ForbiddenKill" and 8 is
    // "WoundedEscaped", while 9 has no entry and is sent as "9". New names belong at the end,
    // since inserting one would rename all that follow.
    static constexpr const char* names[] = {"NoReason",     "Abandoned",     "ForbiddenKill",
                                            "ActorAttack",  "KilledByKind4", "Killed",
                                            "TooFewTargets", "GoalMissed",   "WoundedEscaped"};
    if (reason >= 0 && reason < static_cast<std::int32_t>(std::size(names))) return names[reason];
    return std::to_string(reason);
}

std::string AnalyticsReporter::LocationKindName(std::int32_t kind) {
    static constexpr const char* names[] = {"NoLocation",    "LocationKind1", "LocationKind2", "LocationKind3",
                                            "LocationKind4", "LocationKind5", "LocationKind6", "LocationKind7",
                                            "LocationKind8", "LocationKind9"};
    if (kind >= 0 && kind < static_cast<std::int32_t>(std::size(names))) return names[kind];
    return std::to_string(kind);
}

std::string AnalyticsReporter::LocationRecordKindName(std::int32_t kind) {
    // Number 3 is the entry that means no record; the other three are reported by number only.
    static constexpr const char* names[] = {"RecordKind0", "RecordKind1", "RecordKind2", "RecordKindNone"};
    if (kind >= 0 && kind < static_cast<std::int32_t>(std::size(names))) return names[kind];
    return std::to_string(kind);
}

void AnalyticsReporter::LogMissionEvent(MissionEventPhase phase, const MissionDefinition& mission,
                                        std::int32_t failureReason) {
    if (!Guard()) return;
    Params params = NewParams(true, true);
    AddMissionParams(params);
    // Results are added for a failed or won mission only. On entry the counters would say nothing
    // yet about this mission.
    if (phase != MissionEventPhase::MissionEntered) AddMissionResultParams(params);
    if (phase == MissionEventPhase::MissionEntered && mission.GetLocationKind() == kRecordLocationKind) {
        // The game state's record of the mission: the location state whose
        // special mission it is; a missing one reports the defaults.
        const LocationState* record = GameState::get_Instance().FindStateByMission(mission.get_Id());
        // A missing record is sent as -1 in the three number fields, not left out, so it can be
        // told from a record that holds zeros. The float is written with the culture's decimal
        // separator.
        AddParam(params, KeyRecordFloat, FloatText(record != nullptr ? record->initialRemaining : -1.0f));
        AddParam(params, KeyRecordFirst, std::to_string(record != nullptr ? record->bonusCount : -1));
        AddParam(params, KeyRecordSecond, std::to_string(record != nullptr ? record->grantCount : -1));
        AddParam(params, KeyRecordKind, LocationRecordKindName(record != nullptr ? record->status : kMissingRecordKind));
    }
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    if (phase == MissionEventPhase::MissionSucceeded && progress != nullptr) {
        // Two conditions apply: the hint flag needs a won mission with progress, and the counter
        // also needs a counted mode. In other cases the keys are absent.
        AddParam(params, KeyFinished, progress->hintSuppressed ? "True" : "False");
        if (mission.get_IsCountedMode()) AddParam(params, KeyCounted, std::to_string(progress->get_Counter()));
    }
    // A missing session is reported like one that is still running, with SessionTextQ.
    AddParam(params, KeySession, session != nullptr && session->get_IsEnded() ? SessionTextP : SessionTextQ);
    AddParam(params, KeyMissionNumber, std::to_string(mission.get_Number()));
    const PlayerProfile* profile = RootProfile();
    const std::int32_t counted = profile != nullptr ? profile->get_MissionTotalA() : 0;
    // Entry and failure add one for the mission in play; success does not. With a total of 12,
    // entry and failure report 13. A success reports 13 too, provided the profile has already
    // counted the win, so the call must come after that count. Counted modes send -1 instead.
    const std::int32_t count = counted + (phase == MissionEventPhase::MissionSucceeded ? 0 : 1);
    const std::int32_t level = mission.get_IsCountedMode() ? -1 : count;
    // A failure is named after its reason, and the phase still goes along as the subtype: a player
    // who was killed gives "Killed" under "MissionFailed".
    const std::string name =
        phase == MissionEventPhase::MissionFailed ? FailureReasonName(failureReason) : MissionPhaseName(phase);
    Sender().LogSubtypedEvent(name, T::ProgressGroup, MissionPhaseName(phase), level, 0, params);
}

// Sends -1 as both level and value; the goal's number travels in the parameters alone.
void AnalyticsReporter::LogGoalEvent(const std::string& goalId, std::int32_t number) {
    Params params = NewParams(true, true);
    AddGoalParams(params, goalId, number);
    Sender().LogSubtypedEvent(goalId, T::ProgressGroup, GoalSubtype, -1, -1, params);
}

void AnalyticsReporter::LogFunnelStep(const std::string* tag) {
    if (!Guard() || tag == nullptr || tag->empty()) return;
    // A tag is a step number, an underscore and a name. Without an underscore it is ignored
    // entirely and not stored in the profile.
    const std::size_t underscore = tag->find('_');
    if (underscore == std::string::npos) return;
    if (PlayerProfile* profile = RootProfile()) profile->set_ReportTag(*tag);
    // "30_start" gives step 30. A front part that is no number, or is empty, gives 0, and the
    // event is still sent.
    const std::int32_t step = ParseStepNumber(std::string_view(*tag).substr(0, underscore));
    Params params = NewParams(true, true);
    params.emplace_back(T::KeyFunnelTag, *tag);
    Sender().LogCustomEvent(*tag, T::ProgressGroup, T::FunnelSubtype, "", CurrentMissionNumber(), step, params);
    AnalyticsEventSender& sender = Sender();
    if (!sender.IsCloudAnalyticsEnabled()) return;
    const PlayerProfile* profile = RootProfile();
    const std::int32_t playSeconds = profile != nullptr ? static_cast<std::int32_t>(profile->get_PlayTimeSeconds()) : 0;
    const AnalyticsObjectMap extras;
    // The cloud gets the step number as its name, not the whole tag, so tags that differ only
    // after the underscore fall together there. A missing profile counts as 0 seconds of play.
    sender.get_CloudSink()->LogFunnelStep(std::to_string(step), step, playSeconds, &extras);
}

void AnalyticsReporter::LogSaveMigrated() {
    // The only report built without the player parameters: it carries just the app version and the
    // catalogue time, with an empty payer text and level 0.
    Sender().LogCustomEvent(MigrationText, T::ProgressGroup, SaveSubtype, "", 0, 0, NewParams(true, false));
}

// The running total is the event's value, not a difference from the last report, so the values
// must not be added up.
void AnalyticsReporter::ReportKillTotal(std::int32_t total) {
    if (!Guard()) return;
    Sender().LogTypedEvent(KillTotalText, T::ProgressGroup, CurrentMissionNumber(), total, NewParams(true, true));
}

void AnalyticsReporter::ReportStreak(std::int32_t streak) {
    if (!Guard()) return;
    Sender().LogTypedEvent(StreakText, T::ProgressGroup, CurrentMissionNumber(), streak, NewParams(true, true));
}

void AnalyticsReporter::LogScheduledEventProgress(const std::string& eventId, const std::string& definitionId,
                                                  std::int32_t value) {
    Params params = NewParams(true, true);
    // The entry's points are the stage the player has reached in the event.
    PlayerProfile* profile = RootProfile();
    // An event the player has no entry for is reported without a stage, which differs from a stage
    // of "0".
    const ScheduledEventEntry* entry =
        profile != nullptr ? profile->get_ScheduledEventProgress().GetEntry(eventId) : nullptr;
    if (entry != nullptr) AddParam(params, KeyEventStage, std::to_string(entry->get_Points()));
    AddParam(params, KeyEventRecord, definitionId);
    Sender().LogCustomEvent(eventId, T::ContentGroup, ScheduledEventProgressSubtype, "", -1, value, params);
}

// ---------------------------------------------------------------------------
// content events

void AnalyticsReporter::LogScheduledEventAnswer(const std::string& eventId, bool accepted) {
    Params params = NewParams(true, true);
    AddScheduledEventParam(params, eventId);
    Sender().LogSubtypedEvent(accepted ? AcceptText : DeclineText, T::ContentGroup, ScheduledEventSubtype, -1, -1,
                              params);
}

void AnalyticsReporter::LogUiAction(const std::string& actionName) {
    // The action's name goes in as the subtype; the event name is the same for all actions.
    Sender().LogSubtypedEvent(AcceptText, T::ContentGroup, actionName, 1, 1, NewParams(true, true));
}

void AnalyticsReporter::LogAdEvent(const std::string& name, std::int32_t value) {
    Params params = NewParams(true, true);
    AddMissionParams(params);
    // A negative value means there is no time to report and leaves the key out, while 0 is sent.
    // The event's own value is -1 either way.
    if (value >= 0) params.emplace_back(KeySeconds, std::to_string(value));
    Sender().LogSubtypedEvent(name, T::ContentGroup, AdSubtype, -1, -1, params);
}

void AnalyticsReporter::LogFeatureOpened(const FeatureDefinition& feature, TimeSpan elapsed, const std::string& text) {
    const std::string name = FeatureKindText(feature);
    // An empty name means the feature's kind has no text. The event is then dropped, since it
    // would have no name to be found by.
    if (!Guard() || name.empty()) return;
    Sender().LogCustomEvent(name, T::ContentGroup, FeatureOpenedSubtype, "", -1, -1,
                            NewFeatureParams(feature, elapsed, text));
}

// Differs from the opened event in its subtype and in carrying the claimed value, where the other
// sends -1.
void AnalyticsReporter::LogFeatureClaimed(const FeatureDefinition& feature, std::int32_t value, TimeSpan elapsed,
                                          const std::string& text) {
    const std::string name = FeatureKindText(feature);
    if (!Guard() || name.empty()) return;
    Sender().LogCustomEvent(name, T::ContentGroup, FeatureClaimedSubtype, "", -1, value,
                            NewFeatureParams(feature, elapsed, text));
}

void AnalyticsReporter::LogScheduledEventPopup(const engine::Object* eventDefinition, std::int32_t kind,
                                               const std::string& text) {
    if (eventDefinition == nullptr || !eventDefinition->IsAlive()) return;
    std::string name;
    // Kind 2 takes its name from the caller's text; the text is ignored for kinds 0 and 1. Any
    // other kind sends nothing.
    switch (kind) {
        case 0: name = ScreenText3; break;
        case 1: name = PopupText; break;
        case 2: name = text; break;
        default: return;
    }
    Sender().LogSubtypedEvent(name, T::ContentGroup, PopupSubtype, -1, -1, NewParams(true, true));
}

void AnalyticsReporter::LogScheduledContent(const std::string& name, const std::string& contentId, bool flag) {
    Params params = NewParams(true, true);
    AddMissionParams(params);
    AddParam(params, KeyContent, contentId);
    // Here FlagTextY stands for true and FlagTextX for false, the reverse of the overdue flag in
    // NewFeatureParams, so the two keys cannot be read by one rule.
    AddParam(params, KeyContentFlag, flag ? FlagTextY : FlagTextX);
    Sender().LogSubtypedEvent(name, T::ContentGroup, ScheduledContentSubtype, -1, -1, params);
}

void AnalyticsReporter::LogScheduledEventAction(const std::string& name, const std::string& text) {
    Params params = NewParams(true, true);
    AddMissionParams(params);
    // An empty detail leaves its key out, but the event itself is still sent.
    AddParam(params, KeyActionDetail, text);
    Sender().LogSubtypedEvent(name, T::ContentGroup, ScheduledEventActionSubtype, -1, -1, params);
}

void AnalyticsReporter::ReportGameCenterSignIn() {
    Sender().LogCustomEvent(GameCenterSignInText, T::ContentGroup, ServicesSubtype, "", 0, 0, NewParams(true, true));
}

}  // namespace game
