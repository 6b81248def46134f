/*
 * Runs the event's reward screen, the event name label and the counter panel, plus the claim and
 * countdown helpers that they and the item views share. When the screen awakes it looks up a
 * claimable reward, claims it at once and then plays a timed reveal. pendingReward stays set until
 * the reveal has settled, and other views read it through FindPendingReward to hold back their own
 * changes. Progress lives in the player profile, records and schedule in their managers, and the
 * helpers cope with a missing profile or manager.
 */
#include "screens/EventRewardScreen.h"

#include <algorithm>

#include "analytics/AnalyticsReporter.h"
#include "app/ScheduledContent.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/CountdownText.h"
#include "debug/GameSettings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace game {

const bool EventRewardScreen::registered = [] {
    engine::TypeRegistry::Register<EventRewardScreen, engine::MonoBehaviour>("EventRewardScreen")
        .Field("celebration", &EventRewardScreen::celebration)
        .Field("introPanel", &EventRewardScreen::introPanel)
        .Field("mainPanel", &EventRewardScreen::mainPanel);
    engine::TypeRegistry::Register<EventNameLabel, engine::MonoBehaviour>("EventNameLabel")
        .Field("text", &EventNameLabel::text);
    engine::TypeRegistry::Register<EventCounterPanel, engine::MonoBehaviour>("EventCounterPanel")
        .Field("badge", &EventCounterPanel::badge)
        .Field("countText", &EventCounterPanel::countText)
        .Field("openButton", &EventCounterPanel::openButton)
        .Field("endedPanel", &EventCounterPanel::endedPanel)
        .Field("countdownWidget", &EventCounterPanel::countdownWidget);
    return true;
}();

namespace {

ScheduledContentManager* Content() {
    return ScheduledContentManager::get_Exists() ? ScheduledContentManager::get_Instance() : nullptr;
}

ScheduledRewardManager* Rewards() {
    return ScheduledRewardManager::get_Exists() ? ScheduledRewardManager::get_Instance() : nullptr;
}

// No manager counts as an inactive schedule.
bool ScheduleInactive() {
    const ScheduledContentManager* content = Content();
    return content == nullptr || content->IsInactive();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* target = object.get()) target->SetActive(value);
}

// The player's progress in the event; null without a profile or before the event's entry.
const ScheduledEventEntry* EventProgress(const std::string& eventId) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->get_ScheduledEventProgress().GetEntry(eventId) : nullptr;
}

// The reward record as the manager holds it, so a reload cannot leave it dangling.
std::shared_ptr<ScheduledRewardDefinition> HeldRecord(const ScheduledRewardDefinition* reward) {
    const ScheduledRewardManager* rewards = Rewards();
    const auto* records = rewards != nullptr ? rewards->get_Records() : nullptr;
    if (reward == nullptr || records == nullptr) return nullptr;
    // Matches by address to turn the raw pointer into a share of ownership. A record missing from
    // the list gives null, and then Awake starts no reveal.
    const auto found = std::find_if(records->begin(), records->end(),
                                    [reward](const auto& record) { return record.get() == reward; });
    return found != records->end() ? *found : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// ScheduledEventMarks

bool ScheduledEventMarks::IsClaimed(const ScheduledRewardDefinition* reward) {
    // The reward's entry id doubles as the event id under which progress is kept.
    const ScheduledEventEntry* entry = reward != nullptr ? EventProgress(reward->get_EntryId()) : nullptr;
    return entry != nullptr && entry->HasClaimed(reward->get_Id());
}

bool ScheduledEventMarks::Claim(const ScheduledRewardDefinition* reward) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const ScheduledRewardManager* rewards = Rewards();
    // ClaimReward has to succeed before anything is granted; a refused claim returns here and
    // hands out no item.
    if (profile == nullptr || rewards == nullptr || !rewards->ClaimReward(reward)) return false;
    // A reward without a store item is logged but still counts as claimed: the profile is saved
    // and the result is true.
    if (StoreItemDefinition* item = reward->GetStoreItem())
        item->Grant(GrantReason);
    else
        engine::Debug::LogError("ScheduledEventMarks: reward '" + reward->get_Id() + "' names no store item");
    (void)profile->Save();
    return true;
}

int ScheduledEventMarks::IndexOf(const ScheduledRewardDefinition* reward) {
    const ScheduledRewardManager* rewards = Rewards();
    if (reward == nullptr || rewards == nullptr) return -1;
    // The same list that EventItemListSource supplies, so the index is the reward's place there.
    const auto list = rewards->GetActiveEntryRewards();
    const auto found = std::find(list.begin(), list.end(), reward);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

bool ScheduledEventMarks::HasLocationKey(const std::string& eventId, std::int32_t key) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Without a profile every key counts as marked, while AddLocationKey does nothing.
    return profile == nullptr || profile->get_ScheduledEventProgress().HasMarkedNumber(eventId, key);
}

void ScheduledEventMarks::AddLocationKey(const std::string& eventId, std::int32_t key) {
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->get_ScheduledEventProgress().MarkNumber(eventId, key);
}

int ScheduledEventMarks::CountOpenEventItems() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->get_ScheduledEventProgress().CountUnmarkedNumbers() : 0;
}

bool ScheduledEventMarks::HoldsWeapon(StoreItemDefinition* item) {
    if (item == nullptr) return false;
    // One weapon among the members is enough for the whole bundle; the item's own flag decides
    // only when no member is one.
    for (const StoreItemDefinition* member : item->GetBundleItems())
        if (member != nullptr && member->get_IsWeapon()) return true;
    return item->get_IsWeapon();
}

void ScheduledEventMarks::RunCountdown(std::shared_ptr<CountdownText>& countdown, float seconds) {
    // An existing countdown is restarted in place, so a widget that shares the pointer keeps the
    // same object. The run-out text and option are set only on creation.
    if (countdown != nullptr) {
        countdown->Start(false, 2, true, seconds);
        return;
    }
    countdown = std::make_shared<CountdownText>(false, 2, true, seconds);
    countdown->set_Running(true);
    countdown->set_RunOutText(UiHelpers::Localize(EndedTextKey));
    countdown->set_Option(-1);
}

double ScheduledEventMarks::SecondsWithGrace(const DateTime& end) {
    // Taking a minute off the current time adds 60 seconds to what is left: 30 seconds before the
    // end gives 90, 20 seconds after it gives 40, and the result turns negative once the end is
    // more than a minute past.
    const TimeSpan left = end - DeviceInfo::get_TrustedNow().AddMinutes(-1.0);
    return static_cast<double>(left.ticks) / static_cast<double>(TimeSpan::kTicksPerSecond);
}

// ---------------------------------------------------------------------------
// EventRewardScreen

ScheduledRewardDefinition* EventRewardScreen::FindPendingReward() {
    // Null also when no screen exists; badges and rows then show their final state without the
    // reveal delay.
    return get_Exists() ? get_Instance()->get_PendingReward() : nullptr;
}

void EventRewardScreen::Awake() {
    MonoSingleton<EventRewardScreen>::Awake();
    SetActive(introPanel, true);
    SetCelebrating(false);
    const ScheduledRewardManager* rewards = Rewards();
    // Looked up before Claim, which can change what is claimable. The shared pointer keeps the
    // record alive through the reveal's waits.
    pendingReward = HeldRecord(rewards != nullptr ? rewards->GetClaimableReward() : nullptr);
    if (pendingReward != nullptr) {
        // Without a profile the reveal still runs; nothing is granted.
        (void)ScheduledEventMarks::Claim(pendingReward.get());
        // Any grant has been made by now, so closing the screen mid-reveal does not cost the
        // player the item.
        StartCoroutine(RevealRoutine());
    }
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles) {
        const ContentLoader::EntryPtr entry = ContentLoader::FindEntry(BundleName);
        if (entry != nullptr && entry->get_IsAvailable()) (void)entry->BeginLoad({});
    }
    if (const ScheduledContentManager* content = Content()) {
        if (engine::GameObject* banner = content->InstantiateActivePrefab()) {
            banner->get_transform()->SetParent(get_transform(), false);
            // Zeroed after parenting, so the banner sits at the screen's origin whatever offset
            // the prefab carried.
            banner->get_transform()->set_localPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
        }
    }
}

void EventRewardScreen::SetCelebrating(bool value) {
    if (engine::Component* component = celebration.get()) component->get_gameObject()->SetActive(value);
}

engine::IEnumerator EventRewardScreen::RevealRoutine() {
    SetCelebrating(true);
    co_yield engine::WaitForSeconds(RevealSeconds);
    // A local share, so the record outlives the action's handlers even if pendingReward is cleared
    // meanwhile.
    const std::shared_ptr<ScheduledRewardDefinition> reward = pendingReward;
    if (reward != nullptr) {
        const bool weapon = ScheduledEventMarks::HoldsWeapon(reward->GetStoreItem());
        (void)VromiActionDispatch::SendAction(weapon ? WeaponRewardAction : RewardAction, get_gameObject(),
                                              std::any(reward.get()));
    }
    SetCelebrating(false);
    // pendingReward outlasts the celebration by SettleSeconds, so views built in response to the
    // action can still see the reward as pending. After the reset FindPendingReward gives null.
    co_yield engine::WaitForSeconds(SettleSeconds);
    pendingReward.reset();
}

void EventRewardScreen::OnDestroy() {
    MonoSingleton<EventRewardScreen>::OnDestroy();
    // Other modes began no load in Awake, so there is nothing to release.
    if (ContentLoader::get_LoadingMode() != ContentLoader::kAssetBundles) return;
    if (const ContentLoader::EntryPtr entry = ContentLoader::FindEntry(BundleName)) (void)entry->Release(true);
}

bool EventRewardScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != ContinueAction) return false;
    SetActive(mainPanel, true);
    SetActive(introPanel, false);
    return true;
}

// ---------------------------------------------------------------------------
// EventNameLabel

void EventNameLabel::Start() {
    VromiText* widget = text.get();
    const ScheduledContentEntry* entry = ScheduledContentManager::FindActiveEntry();
    // Without an active entry the label keeps whatever text it already had.
    if (widget == nullptr || entry == nullptr) return;
    widget->set_Text(UiHelpers::Localize(entry->get_TextA()));
}

// ---------------------------------------------------------------------------
// EventCounterPanel

void EventCounterPanel::Refresh() {
    SetActive(endedPanel, false);
    const int count = ScheduledEventMarks::CountOpenEventItems();
    const bool inactive = ScheduleInactive();
    // With three open items in a running event the text is 3 and the badge shows; with none the
    // text is 0 and the badge is hidden; with the schedule off the text is blank and the badge
    // hidden.
    if (VromiText* text = countText.get()) text->set_Text(inactive ? std::string() : std::to_string(count));
    SetActive(badge, count >= 1 && !inactive);
    RefreshCountdown();
}

void EventCounterPanel::RefreshCountdown() {
    if (CountdownTextElement* widget = countdownWidget.get()) {
        DateTime end;
        const ScheduledContentManager* content = Content();
        // The end time is used only when this succeeds; otherwise the widget is hidden and the
        // countdown left alone.
        const bool running = content != nullptr && content->TryGetActiveEnd(end);
        widget->get_gameObject()->SetActive(running);
        if (running) {
            ScheduledEventMarks::RunCountdown(countdown, static_cast<float>(ScheduledEventMarks::SecondsWithGrace(end)));
            widget->SetItem(std::any(countdown));
        }
    }
    // Disabled while the schedule is off; it still sends its actions.
    if (VromiButton* button = openButton.get()) {
        // Lets a press on the disabled button still reach HandleAction, which then opens the ended
        // panel.
        button->actionsWhenDisabled = true;
        button->set_Disabled(ScheduleInactive());
    }
}

bool EventCounterPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == InfoCloseAction) {
        SetActive(endedPanel, false);
        return true;
    }
    if (action != OpenEventAction) return false;
    // With scheduled content switched off in the settings the press is swallowed: no popup is
    // logged and no panel opens.
    if (GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr &&
        GameSettings::get_Instance()->get_ScheduledContentOff())
        return true;
    if (!ScheduleInactive()) {
        if (const ScheduledContentEntry* entry = ScheduledContentManager::FindActiveEntry())
            AnalyticsReporter::LogScheduledEventPopup(entry, 0, "");
        // While the event runs the press is only logged here and reported as not handled.
        return false;
    }
    SetActive(endedPanel, true);
    return true;
}

}  // namespace game
