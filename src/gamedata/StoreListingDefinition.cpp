/*
 * Decides whether a store listing is shown and runs its play-time limit. IsHidden combines the
 * item's state, sale, eligibility and timer, and for a group recurses into the member listings.
 * The timer lives in the player profile under the listing's id, so a listing cannot expire until
 * StartTimer has stamped it. The resolved item and the banner reference are cached in the listing
 * itself.
 */
#include "gamedata/StoreListingDefinition.h"

#include <algorithm>

#include "app/DataMemberCategoryAttribute.h"
#include "app/EligibilityCheck.h"
#include "debug/ServiceSettings.h"
#include "missions/GameState.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {

const bool StoreListingDefinition::registered = [] {
    using L = StoreListingDefinition;
    engine::TypeRegistry::Register<L, NamedDefinition>("StoreListingDefinition")
        .Field("groupKeys", &L::groupKeys)
        .With<DataMemberCategory1Attribute>()
        .Field("saleRequired", &L::saleRequired)
        .With<DataMemberCategory1Attribute>()
        .Field("displayValue", &L::displayValue)
        .With<DataMemberCategory1Attribute>()
        .Field("remoteSwitchRequired", &L::remoteSwitchRequired)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &L::storeItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("bannerTextKey", &L::bannerTextKey)
        .With<DataMemberCategory1Attribute>()
        .Field("textKey1", &L::textKey1)
        .With<DataMemberCategory1Attribute>()
        .Field("textKey2", &L::textKey2)
        .With<DataMemberCategory1Attribute>()
        .Field("saleLinkId", &L::saleLinkId)
        .With<DataMemberCategory1Attribute>()
        .Field("minCounterA", &L::minCounterA)
        .With<DataMemberCategory1Attribute>()
        .Field("maxCounterA", &L::maxCounterA)
        .With<DataMemberCategory1Attribute>()
        .Field("minCounterB", &L::minCounterB)
        .With<DataMemberCategory1Attribute>()
        .Field("maxCounterB", &L::maxCounterB)
        .With<DataMemberCategory1Attribute>()
        .Field("minDaysSince", &L::minDaysSince)
        .With<DataMemberCategory1Attribute>()
        .Field("maxDaysSince", &L::maxDaysSince)
        .With<DataMemberCategory1Attribute>()
        .Field("requiredMissionId", &L::requiredMissionId)
        .With<DataMemberCategory1Attribute>()
        .Field("excludingKey", &L::excludingKey)
        .With<DataMemberCategory1Attribute>()
        .Field("timeLimit", &L::timeLimit)
        .With<DataMemberCategory1Attribute>()
        .Field("minPlayTime", &L::minPlayTime)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// The order matches the arguments IsHidden passes to the eligibility check. An untouched listing
// yields {-1, 0, -1, 0, -1, -1}: both counters are capped at 0 and the days are open.
std::vector<std::int32_t> StoreListingDefinition::get_ProgressBounds() const {
    return {minCounterA, maxCounterA, minCounterB, maxCounterB, minDaysSince, maxDaysSince};
}

StoreItemDefinition* StoreListingDefinition::GetStoreItem() {
    if (storeItem.get() == nullptr && GameDatabase::get_Exists() && !storeItemId.empty())
        storeItem = GameDatabase::get_Instance().GetStoreItem(storeItemId);
    return storeItem.get();
}

// Cuts at whichever separator comes next. "a,;b" gives "a" and "b": the cut at 1 yields "a", the
// one at 2 an empty part that is skipped, and the rest is "b". Spaces and duplicates are kept.
std::vector<std::string> StoreListingDefinition::EnumerateGroupKeys() const {
    std::vector<std::string> keys;
    std::size_t start = 0;
    // A trailing separator leaves start equal to the size; find accepts that position and the loop
    // then ends without adding a key.
    while (start <= groupKeys.size()) {
        std::size_t end = std::string::npos;
        std::size_t separatorLength = 0;
        for (std::string_view separator : kGroupKeySeparators) {
            const std::size_t found = groupKeys.find(separator, start);
            // npos is the largest size_t, so a separator that is not found never wins over one
            // that is.
            if (found < end) {
                end = found;
                separatorLength = separator.size();
            }
        }
        const std::size_t stop = end == std::string::npos ? groupKeys.size() : end;
        if (stop > start) keys.push_back(groupKeys.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + separatorLength;
    }
    return keys;
}

SaleDisplayRecord* StoreListingDefinition::GetSaleLink() const {
    if (saleLinkId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetSaleLink(saleLinkId);
}

std::string StoreListingDefinition::GetText1() const { return UiHelpers::Localize(textKey1); }

std::string StoreListingDefinition::GetText2() const { return UiHelpers::Localize(textKey2); }

const ContentReference* StoreListingDefinition::GetBannerReference() {
    if (bannerTextKey.empty()) return nullptr;
    std::string text = UiHelpers::Localize(bannerTextKey);
    // An empty text keeps the reference from an earlier call. The returned pointer aims into this
    // listing, so a later call can overwrite what it points to.
    if (!text.empty()) bannerReference = ContentReference{std::move(text)};
    return bannerReference ? &*bannerReference : nullptr;
}

bool StoreListingDefinition::HasPlayTimeLimit() const {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return HasTimeLimit() && profile != nullptr && profile->HasPlayTimeStampA(get_Id());
}

float StoreListingDefinition::GetRemainingSeconds() const {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const float elapsed = profile != nullptr ? profile->GetPlayTimeSinceStampA(get_Id()) : 0.0f;
    // The limit is in minutes and the elapsed time in seconds: a limit of 2 with 45 seconds
    // elapsed leaves 75, and with 130 elapsed leaves 0.
    return std::max(0.0f, timeLimit * 60.0f - elapsed);
}

void StoreListingDefinition::StartTimer() const {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // An existing stamp is left alone, so repeated calls do not extend the limit.
    if (!HasTimeLimit() || profile == nullptr || profile->HasPlayTimeStampA(get_Id())) return;
    profile->StampPlayTimeA(get_Id());
}

// The first test is essential: a listing without a limit has 0 seconds remaining and would
// otherwise count as expired.
bool StoreListingDefinition::IsExpired() const { return HasPlayTimeLimit() && GetRemainingSeconds() <= 0.0f; }

bool StoreListingDefinition::IsHidden() {
    std::vector<const StoreListingDefinition*> visiting;
    return IsHidden(visiting);
}

bool StoreListingDefinition::IsHidden(std::vector<const StoreListingDefinition*>& visiting) {
    // The list holds the groups on the current path, so a cycle ends here. Answering hidden means
    // a group cannot become visible merely by containing itself.
    if (std::find(visiting.begin(), visiting.end(), this) != visiting.end()) return true;
    StoreItemDefinition* item = GetStoreItem();

    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile != nullptr && profile->get_ProgressFlag() && item != nullptr && item->get_IsWeapon()) {
        const bool inPlay = GameState::get_Instance().IsWeaponInPlay(item->get_Id(), !saleRequired);
        // Without saleRequired, a weapon not in play is hidden at once, and one in play goes on to
        // the checks below. With saleRequired it is the reverse: a weapon in play is shown at
        // once, skipping even the expiry and ownership checks, and one not in play goes on.
        if (!inPlay != saleRequired) return !inPlay;
    }
    // The sale record carries no display switch of its own: an active sale is one the store shows.
    const bool saleShows = item != nullptr && item->get_HasActiveSale();
    // A listing with no resolved item has no active sale, so saleRequired hides it.
    if (saleRequired && !saleShows) return true;
    if (remoteSwitchRequired && !ServiceSettingsFile::IsOnlineEnabled()) return true;
    if (!EligibilityCheck::IsEligible(minCounterA, maxCounterA, minCounterB, maxCounterB, minDaysSince, maxDaysSince))
        return true;
    if (!EligibilityCheck::CheckIds(requiredMissionId, excludingKey) || !EligibilityCheck::HasPlayedMinutes(minPlayTime) ||
        IsExpired())
        return true;

    if (IsGroup()) {
        if (!GameDatabase::get_Exists()) return true;
        // Members are found under this listing's own id, which serves as their group key.
        const auto* group = GameDatabase::get_Instance().GetStoreListingGroup(GetId());
        if (group == nullptr || group->empty()) return true;
        visiting.push_back(this);
        // Stops at the first visible member, as one is enough to show the group.
        const bool allHidden = std::all_of(group->begin(), group->end(), [&visiting](const auto& member) {
            return member == nullptr || member->IsHidden(visiting);
        });
        // Popping keeps the list to the current path. If two sibling groups share a subgroup, it
        // is evaluated under both instead of being taken for a cycle the second time.
        visiting.pop_back();
        return allHidden;
    }
    // An id that could not be resolved hides the listing just as ownership does.
    return item == nullptr || item->IsOwned();
}

}  // namespace game
