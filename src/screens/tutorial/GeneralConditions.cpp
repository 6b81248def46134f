/*
 * Answers yes-or-no questions about scene objects, debug and content switches, open screens and
 * sales, so that a tutorial sequence can decide whether to start. Static initialisers register the
 * classes and their settable fields with the type registry. Most of the answers are worked out
 * anew from shared instances at each ask. DelayCondition and ActionReceivedCondition carry state
 * instead: the first counts down as it is asked, the second remembers that its action came.
 */
#include "screens/tutorial/GeneralConditions.h"

#include <algorithm>
#include <vector>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "core/ContentValueOverrides.h"
#include "debug/DebugOptionBool.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "screens/UiFrame.h"
#include "screens/menus/LevelUpRewardPanel.h"
#include "screens/tutorial/TutorialSequence.h"
#include "services/DeviceInfo.h"

namespace game {

// The constants in this block are there for the side effect of their initialisers, which make each
// type known to the registry under its quoted name.
const bool AlwaysMetCondition::registered = [] {
    engine::TypeRegistry::Register<AlwaysMetCondition, engine::MonoBehaviour>("AlwaysMetCondition");
    return true;
}();
const bool ObjectActiveCondition::registered = [] {
    engine::TypeRegistry::Register<ObjectActiveCondition, engine::MonoBehaviour>("ObjectActiveCondition")
        .Field("target", &ObjectActiveCondition::target);
    return true;
}();
const bool DelayCondition::registered = [] {
    engine::TypeRegistry::Register<DelayCondition, engine::MonoBehaviour>("DelayCondition")
        .Field("delay", &DelayCondition::delay);
    return true;
}();
const bool DebugOptionCondition::registered = [] {
    engine::TypeRegistry::Register<DebugOptionCondition, engine::MonoBehaviour>("DebugOptionCondition")
        .Field("expected", &DebugOptionCondition::expected);
    return true;
}();
const bool ActionReceivedCondition::registered = [] {
    engine::TypeRegistry::Register<ActionReceivedCondition, engine::MonoBehaviour>("ActionReceivedCondition")
        .Field("actionName", &ActionReceivedCondition::actionName);
    return true;
}();
const bool ScheduledContentActiveCondition::registered = [] {
    engine::TypeRegistry::Register<ScheduledContentActiveCondition, engine::MonoBehaviour>(
        "ScheduledContentActiveCondition");
    return true;
}();
const bool ContentSwitchCondition::registered = [] {
    engine::TypeRegistry::Register<ContentSwitchCondition, engine::MonoBehaviour>("ContentSwitchCondition")
        .Field("switchKey", &ContentSwitchCondition::switchKey);
    return true;
}();
const bool UiFrameCondition::registered = [] {
    engine::TypeRegistry::Register<UiFrameCondition, engine::MonoBehaviour>("UiFrameCondition");
    return true;
}();
const bool FeaturedSaleCondition::registered = [] {
    engine::TypeRegistry::Register<FeaturedSaleCondition, engine::MonoBehaviour>("FeaturedSaleCondition");
    return true;
}();

const bool NotShownYetCondition::registered = [] {
    engine::TypeRegistry::Register<NotShownYetCondition, engine::MonoBehaviour>("NotShownYetCondition")
        .Field("key", &NotShownYetCondition::key);
    return true;
}();

// A sequence on the same object replaces whatever key was set before; without one the set key
// stays.
void NotShownYetCondition::Awake() {
    if (const TutorialSequence* sequence = get_gameObject()->GetComponent<TutorialSequence>())
        key = sequence->progressKey;
}

bool NotShownYetCondition::IsMet() {
    // An empty key names no sequence, so it is refused here instead of being counted as not yet
    // shown.
    if (key.empty()) return false;
    const std::vector<std::string>& shown = TutorialSequence::get_ShownKeys();
    return std::find(shown.begin(), shown.end(), key) == shown.end();
}

bool ObjectActiveCondition::IsMet() { return target != nullptr && target->get_activeSelf(); }

// Time passes only when this is called, so two calls in one frame take that frame's time twice.
// The call that brings the delay to 0 or below still answers false. With a delay of 0.5 and frames
// of 0.2 seconds, three calls leave about 0.3, 0.1 and -0.1, and the fourth is the first that can
// be met. After that the answer follows the level-up panel and can turn false again.
bool DelayCondition::IsMet() {
    if (delay > 0.0f) {
        delay -= engine::Time::get_deltaTime();
        return false;
    }
    return LevelUpRewardPanel::get_Instance() == nullptr;
}

bool DebugOptionCondition::IsMet() { return AppRoot::get_TutorialDebugOption().get_BoolValue() == expected; }

bool ActionReceivedCondition::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // An unset name matches no action. Returning false reports the action as not handled here.
    if (actionName.empty() || action != actionName) return false;
    received = true;
    return true;
}

bool ScheduledContentActiveCondition::IsMet() {
    // Without the manager scheduled content counts as inactive; asking would create it.
    if (!ScheduledContentManager::get_Exists()) return false;
    const ScheduledContentManager* manager = ScheduledContentManager::get_Instance();
    return manager != nullptr && !manager->IsInactive();
}

bool ContentSwitchCondition::IsMet() {
    if (switchKey.empty()) return true;
    ContentValueOverrides* values = ContentValueOverrides::get_Instance();
    bool on = false;
    return values != nullptr && values->TryGetValue(switchKey, on) && on;
}

bool UiFrameCondition::IsMet() {
    const UiFrame* frame = UiFrame::get_Instance();
    return frame != nullptr && frame->get_PanelVisible();
}

bool FeaturedSaleCondition::IsMet() {
    if (!DeviceInfo::get_Exists() || !DeviceInfo::get_HasTrustedTime()) return false;
    const GameDatabase* database = GameDatabase::FindInstance();
    StoreItemDefinition* item =
        database != nullptr ? database->GetStoreItem(StoreItemDefinition::SpecialOfferItemId) : nullptr;
    // The ownership test and both sale tests must pass; an item flagged as on sale but without a
    // sale object is not met.
    return item != nullptr && !item->IsOwned() && item->get_HasActiveSale() && item->GetActiveSale() != nullptr;
}

}  // namespace game
