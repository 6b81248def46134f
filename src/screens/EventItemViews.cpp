/*
 * Shows the running event's rewards as badges and list rows, and supplies the lists themselves.
 * The list sources hand out raw record pointers wrapped in std::any, and a reward row unwraps the
 * same pointer type in SetItem. Badge and row both ask EventRewardScreen which reward is being
 * revealed and ScheduledEventMarks whether theirs is claimed, because a reward under reveal is
 * drawn differently from one merely claimed.
 */
#include "screens/EventItemViews.h"

#include <array>

#include "app/ScheduledContent.h"
#include "core/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/StoreItemDefinition.h"
#include "screens/EventRewardScreen.h"
#include "screens/ItemShowcasePanel.h"
#include "services/ContentPlacementManager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace game {

const bool EventItemBadge::registered = [] {
    engine::TypeRegistry::Register<EventItemBadge, engine::MonoBehaviour>("EventItemBadge")
        .Field("collectedMark", &EventItemBadge::collectedMark)
        .Field("nextMark", &EventItemBadge::nextMark)
        .Field("newMark", &EventItemBadge::newMark);
    return true;
}();

const bool EventItemElement::registered = [] {
    engine::TypeRegistry::Register<EventItemElement, VromiElementBase>("EventItemElement")
        .Field("showcase", &EventItemElement::showcase)
        .Field("nameText", &EventItemElement::nameText)
        .Field("priceLabels", &EventItemElement::priceLabels)
        .Field("openMark", &EventItemElement::openMark)
        .Field("grantedMark", &EventItemElement::grantedMark)
        .Field("pendingMark", &EventItemElement::pendingMark);
    return true;
}();

const bool EventItemListSource::registered = [] {
    engine::TypeRegistry::Register<EventItemListSource, engine::MonoBehaviour>("EventItemListSource");
    engine::TypeRegistry::Register<EventEntryListSource, engine::MonoBehaviour>("EventEntryListSource");
    return true;
}();

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* target = object.get()) target->SetActive(value);
}

ScheduledRewardDefinition* NextReward() { return ScheduledRewardManager::GetFirstUnclaimedReward(); }

}  // namespace

// The target is taken by value because the coroutine goes on after the caller has returned; a
// reference could dangle by the time the wait ends.
engine::IEnumerator DelayedActivation(float delay, engine::Ref<engine::GameObject> target, bool active) {
    co_yield engine::WaitForSeconds(delay);
    if (engine::GameObject* object = target.get()) object->SetActive(active);
}

// ---------------------------------------------------------------------------
// EventItemBadge

void EventItemBadge::SetLater(const engine::Ref<engine::GameObject>& mark, float delay, bool active) {
    if (mark.get() != nullptr) StartCoroutine(DelayedActivation(delay, mark, active));
}

// EventRewardScreen claims the pending reward before its reveal starts, so claim state alone would
// show the outcome too early. Suppose A is claimed, B is pending and C is the next unclaimed one:
// for the first 3 seconds B carries the next mark and C the new mark; then B changes to collected
// and C to next.
void EventItemBadge::Show(const ScheduledRewardDefinition* reward) {
    const bool isNext = reward != nullptr && reward == NextReward();
    const bool collected = ScheduledEventMarks::IsClaimed(reward);
    const ScheduledRewardDefinition* pending = EventRewardScreen::FindPendingReward();
    const bool pendingExists = pending != nullptr;
    const bool isPending = pendingExists && pending == reward;

    // Off at once, so a mark left on by an earlier Show is not seen during the wait.
    SetActive(collectedMark, false);
    SetLater(collectedMark, isPending ? RevealDelay : 0.0f, collected);

    SetActive(nextMark, isPending);
    if (pendingExists)
        SetLater(nextMark, RevealDelay, isNext);
    else
        SetActive(nextMark, isNext);

    if (pendingExists) {
        if (isNext) {
            SetActive(newMark, true);
            SetLater(newMark, RevealDelay, false);
        } else {
            SetActive(newMark, !collected);
        }
    } else {
        SetActive(newMark, !collected && !isNext);
    }
}

// ---------------------------------------------------------------------------
// EventItemElement

void EventItemElement::SetItem(const std::any& data) {
    // The pointer form of any_cast gives null for a different type instead of throwing. The item
    // is then null as well, which keeps HandleAction from requesting a placement for the earlier
    // reward.
    ScheduledRewardDefinition* const* reward = std::any_cast<ScheduledRewardDefinition*>(&data);
    item = reward != nullptr ? *reward : nullptr;
    if (item == nullptr) return;
    StoreItemDefinition* storeItem = item->GetStoreItem();
    const int position = ScheduledEventMarks::IndexOf(item);
    if (VromiText* text = nameText.get()) {
        std::string name = storeItem != nullptr ? storeItem->GetDisplayName() : std::string();
        if (name.empty()) {
            const std::string format = UiHelpers::Localize(NameFormatKey);
            // Without the placeholder the name stays empty. With it, the number shown counts from
            // one: position 0 becomes 1.
            if (format.find(SingleValueFormat) != std::string::npos) {
                const std::array<FormatArg, 1> args{FormatArg(std::to_string(position + 1))};
                name = CompositeFormat::Format(format, args);
            }
        }
        text->set_Text(name);
    }
    const bool granted = ScheduledEventMarks::IsClaimed(item);
    // Pending outranks granted, since a pending reward is normally claimed already; exactly one of
    // the three states is switched on.
    isPendingReward = EventRewardScreen::FindPendingReward() == item;
    SetActive(grantedMark, !isPendingReward && granted);
    SetActive(openMark, !isPendingReward && !granted);
    SetActive(pendingMark, isPendingReward);
    if (storeItem != nullptr) {
        if (ItemShowcasePanel* panel = showcase.get()) panel->Show(storeItem, nullptr);
    }
    // Granted is tested first, so a claimed bundle gets the granted label. A bundle holding one
    // item, or a reward with no store item, gets the single label.
    const char* labelKey = granted ? GrantedLabelKey
                           : storeItem != nullptr && storeItem->GetBundleItemCount() >= 2 ? BundleLabelKey
                                                                                           : SingleLabelKey;
    const std::string label = UiHelpers::Localize(labelKey);
    for (const engine::Ref<VromiText>& price : priceLabels)
        if (VromiText* text = price.get()) text->set_Text(label);
}

bool EventItemElement::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == PreviewAction) {
        if (ItemShowcasePanel* panel = showcase.get()) panel->ShowPreview();
        return true;
    }
    if (action != ClaimAction && action != ClaimAltAction) return false;
    if (!placementSent && isPendingReward && item != nullptr) {
        // Set before the request goes out, so repeated presses ask for the placement once.
        placementSent = true;
        ContentPlacementManager::RequestFormattedPlacement(item->get_EntryId(), ScheduledEventMarks::IndexOf(item));
    }
    (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), {});
    // Reported as not handled even though the close action has been sent.
    return false;
}

// ---------------------------------------------------------------------------
// list sources

std::vector<std::any> EventItemListSource::GetItems(std::vector<std::any>& out) {
    out.clear();
    if (ScheduledRewardManager::get_Exists())
        for (ScheduledRewardDefinition* reward : ScheduledRewardManager::get_Instance()->GetActiveEntryRewards())
            out.emplace_back(reward);
    return out;
}

// Key, first and count are ignored: each call delivers the whole list.
void EventItemListSource::GetItems(const std::optional<std::string>&, int, int, std::vector<std::any>& items) {
    (void)GetItems(items);
}

// The entries are mission pointers, so an EventItemElement would treat them as foreign items and
// show nothing new.
std::vector<std::any> EventEntryListSource::GetItems(std::vector<std::any>& out) {
    out.clear();
    if (ScheduledMissionManager::get_Exists())
        for (ScheduledMissionDefinition* mission : ScheduledMissionManager::get_Instance()->GetActiveEntryMissions())
            out.emplace_back(mission);
    return out;
}

void EventEntryListSource::GetItems(const std::optional<std::string>&, int, int, std::vector<std::any>& items) {
    (void)GetItems(items);
}

}  // namespace game
