/*
 * Plays the rewards of a finished mission: queued text lines first, then groups of rewards that
 * fly from one anchor to another. ShowMissionRewards and ShowFixedReward queue their lines and
 * hand over to Show, which resets the counters and picks what starts first. From there the two
 * actions in HandleAction move things on, and arrivals do so as well when no won mission is on
 * record. Each reward passes through FlyReward, OnRewardLanded and OnRewardDone, and the arrival
 * that brings arrived up to total runs the completion. Messages must therefore be queued before
 * Show is called.
 */
#include "screens/menus/MissionRewardSequence.h"

#include <array>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "core/TransformUtils.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "profile/PlayerProfile.h"
#include "screens/NotificationToast.h"
#include "screens/RegionNavigationItem.h"
#include "screens/UiFrame.h"
#include "screens/menus/ScreenQueries.h"
#include "services/TextLocale.h"
#include "vromi/VromiProcessBase.h"
#include "vromi/VromiText.h"

namespace game {

const bool MissionRewardSequence::registered = [] {
    engine::TypeRegistry::Register<MissionRewardSequence, engine::MonoBehaviour>("MissionRewardSequence")
        .Field("messageDelay", &MissionRewardSequence::messageDelay)
        .Field("panelProcess", &MissionRewardSequence::panelProcess)
        .Field("firstAnchor", &MissionRewardSequence::firstAnchor)
        .Field("secondAnchor", &MissionRewardSequence::secondAnchor)
        .Field("messageParent", &MissionRewardSequence::messageParent)
        .Field("messagePrefab", &MissionRewardSequence::messagePrefab);
    return true;
}();

namespace {

std::string Text(const char* key) { return TextLocale::GetText(MissionRewardSequence::UiStringTable, key); }

// The looked-up text is itself the format string, and value is its only argument.
std::string Text(const char* key, std::int32_t value) {
    const std::array<FormatArg, 1> args{FormatArg(value)};
    return CompositeFormat::Format(Text(key), args);
}

// An unset anchor gives a default position instead of stopping the flight, so the reward still
// sets off and still counts.
engine::Vector3 AnchorPosition(const engine::Ref<engine::Component>& anchor) {
    const engine::Component* component = anchor.get();
    return component != nullptr ? component->get_transform()->get_position() : engine::Vector3();
}

}  // namespace

// A missing session or progress reads as "not succeeded". Outside a mission the groups therefore
// follow one another by themselves, as they do after a lost one.
bool MissionRewardSequence::MissionSucceeded() {
    const MissionSession* session = ScreenQueries::Session();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    return progress != nullptr && progress->success;
}

// The results panel has no intro animation that could call MarkReady: the
// panel is ready once it has started, or the results flow would wait for ever.
void MissionRewardSequence::Start() { ready = true; }

void MissionRewardSequence::ShowMissionRewards(RewardGroups rewardGroups, std::function<void()> onComplete) {
    const MissionSession* session = ScreenQueries::Session();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    if (progress != nullptr && progress->success) {
        messages.push_back(Text(RewardHeadlineKey));
        const MissionStats* stats = session->get_Stats();
        // No stats count as no items. The line is left out at 0, uses its singular text at 1 and
        // its plural text from 2 on, so 3 items give the plural with 3.
        const auto n = stats != nullptr ? static_cast<std::int32_t>(stats->collectedItems.size()) : 0;
        if (n >= 2)
            messages.push_back(Text(RewardStatsManyKey, n));
        else if (n == 1)
            messages.push_back(Text(RewardStatsOneKey, 1));
        if (progress->SumKillBonus() != 0) {
            // Kills from both tallies are added: 1 and 2 give the plural text with 3. A sum below
            // 2 uses the singular text with a fixed 1, because a kill bonus is known to exist at
            // this point.
            const std::int32_t m = stats != nullptr ? stats->tallyA.kills + stats->tallyB.kills : 0;
            messages.push_back(m >= 2 ? Text(RewardBonusManyKey, m) : Text(RewardBonusOneKey, 1));
        }
    }
    Show(std::move(rewardGroups), std::move(onComplete));
}

void MissionRewardSequence::ShowFixedReward() {
    messages.push_back(Text(RewardFixedLineKey));
    // The queued line makes Show start with the message, so this single reward waits for the
    // RewardNextGroup action before it flies.
    Show({{LabelCountEntry(RewardFixedId, 1, {})}}, nullptr);
}

void MissionRewardSequence::Show(RewardGroups rewardGroups, std::function<void()> onComplete) {
    ready = false;
    // A panel that played a sequence before must not report the new one finished at once.
    finished = false;
    completion = std::move(onComplete);
    groups = std::move(rewardGroups);
    arrived = 0;
    total = 0;
    // Entries are counted, not groups, because OnRewardDone counts single arrivals. Groups of 2
    // and 1 rewards give a total of 3.
    for (const auto& group : groups) total += static_cast<int>(group.size());
    // No mission badge is shown: no mission record names a badge asset, and no
    // loader of one exists, so the badge value and parent have nothing to hold.
    if (total == 0) {
        // Nothing can arrive: the sequence is over before it starts.
        groups.clear();
        RefillFlag = false;
        if (UiFrame* frame = UiFrame::get_Instance()) frame->ClearFlyEffects();
        finished = true;
        if (completion) completion();
        return;
    }
    // With a message queued, only the message starts here, and the first group waits for
    // RewardNextGroup. Without one, a group starts at once unless the mission was won, where the
    // action is still needed.
    if (!messages.empty())
        StartCoroutine(FirstMessageAfterDelay());
    else if (!MissionSucceeded())
        PlayNextGroup();
}

engine::IEnumerator MissionRewardSequence::FirstMessageAfterDelay() {
    co_yield engine::WaitForSeconds(messageDelay);
    ShowNextMessage();
}

bool MissionRewardSequence::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == RewardNextMessage) {
        // The message that finished makes room: one message at a time.
        if (engine::GameObject* finishedMessage = shownMessage.get()) engine::Object::Destroy(finishedMessage);
        // ShowNextMessage returns early on an empty queue and leaves the screen as it is, so the
        // last message is removed only because it is cleared here first.
        shownMessage = nullptr;
        ShowNextMessage();
        return true;
    }
    if (action == RewardNextGroup) {
        PlayNextGroup();
        return true;
    }
    return false;
}

void MissionRewardSequence::ShowNextMessage() {
    if (messages.empty()) return;
    std::string text = std::move(messages.front());
    messages.pop_front();
    if (engine::GameObject* previous = shownMessage.get()) engine::Object::Destroy(previous);
    shownMessage = nullptr;
    if (engine::GameObject* prefab = messagePrefab.get()) {
        engine::GameObject* clone = engine::Object::Instantiate(prefab);
        shownMessage = clone;
        if (engine::Transform* parent = messageParent.get()) TransformUtils::SetParent(parent, clone, true);
        if (NotificationToast* toast = clone->GetComponent<NotificationToast>())
            toast->SetText(text);
        else if (VromiText* widget = clone->GetComponentInChildren<VromiText>())
            widget->set_Text(text);
    }
    // The text is recorded even without a prefab. This comes last because the move empties the
    // string that the toast or text widget reads above.
    shownMessages.push_back(std::move(text));
}

bool MissionRewardSequence::get_IsShowingMessages() const {
    // A toast that cannot run (inactive, or made from an inactive prefab) never finishes: nothing to wait for.
    if (const engine::GameObject* shown = shownMessage.get()) {
        const NotificationToast* toast = shown->GetComponent<NotificationToast>();
        if (toast != nullptr && toast->get_isActiveAndEnabled() && !toast->get_FinishedSent()) return true;
    }
    const engine::GameObject* prefab = messagePrefab.get();
    if (messages.empty() || prefab == nullptr || prefab->GetComponent<NotificationToast>() == nullptr) return false;
    // a loaded prefab is held inactive; its clones wake as it was saved
    return engine::Resources::IsPrefabTemplate(prefab) ? engine::Resources::GetPrefabActive(prefab)
                                                       : prefab->get_activeSelf();
}

void MissionRewardSequence::PlayNextGroup() {
    if (VromiProcessBase* process = panelProcess.get()) {
        // The process is cancelled before it begins again, so a group that follows quickly
        // restarts the animation from its first listed phase, or from phase 0 if none is listed.
        // This happens even when no group is left.
        process->set_enabled(true);
        process->Cancel();
        const std::vector<int> phases = process->GetPhases();
        (void)process->Begin(phases.empty() ? 0 : phases.front());
    }
    if (groups.empty()) return;
    // The group is moved out before its slot is erased and then passed by value, so the coroutine
    // owns its entries across the waits between flights.
    std::vector<LabelCountEntry> group = std::move(groups.front());
    groups.erase(groups.begin());
    StartCoroutine(FlyGroup(std::move(group)));
}

engine::IEnumerator MissionRewardSequence::FlyGroup(std::vector<LabelCountEntry> group) {
    // The wait comes before every entry but the first: three rewards set off at about 0, 0.05 and
    // 0.10 seconds.
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (i > 0) co_yield engine::WaitForSeconds(EntrySpacingSeconds);
        FlyReward(group[i]);
    }
}

void MissionRewardSequence::FlyReward(const LabelCountEntry& entry) {
    // The region reward looks for its region's item as it sets off.
    if (entry.label == RewardFixedId) (void)TryFindRegionItem();
    const engine::Vector3 from = AnchorPosition(firstAnchor);
    const engine::Vector3 to = AnchorPosition(secondAnchor) + entry.position;
    const std::string id = entry.label;
    const std::int64_t amount = entry.count;
    // The callbacks can run after this call has returned, so they hold copies of the id and
    // amount, and a Ref that is tested before use instead of a bare this.
    const engine::Ref<MissionRewardSequence> self(this);
    UiFrame* frame = UiFrame::get_Instance();
    const bool flies =
        frame != nullptr &&
        frame->SpawnCurrencyFly(
            id, amount, RefillFlag, from, to,
            [self, id] {
                if (MissionRewardSequence* sequence = self.get()) sequence->OnRewardLanded(id);
            },
            [self, id, amount] {
                if (MissionRewardSequence* sequence = self.get()) sequence->OnRewardDone(id, amount);
            });
    // Without a flight no callback will come, so both are called here in the same order, landing
    // before done. Skipping them would keep arrived below total and the sequence would not finish.
    if (!flies) {
        OnRewardLanded(id);
        OnRewardDone(id, amount);
    }
}

void MissionRewardSequence::OnRewardLanded(const std::string& id) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Ids the wallet doesn't know, such as a reward that is not a currency, leave the snapshot
    // alone. For the others the wallet's whole balance is written, not the amount added, so a
    // repeated landing cannot count twice.
    if (profile == nullptr || !profile->get_Wallet().HasCurrency(id)) return;
    ProgressSnapshot snapshot = profile->get_ProgressSnapshot();
    if (!snapshot.balances) snapshot.balances = std::make_shared<std::unordered_map<std::string, std::int64_t>>();
    (*snapshot.balances)[id] = profile->get_Wallet().GetBalance(id);
    profile->set_ProgressSnapshot(snapshot);
}

void MissionRewardSequence::OnRewardDone(const std::string& id, std::int64_t amount) {
    UiFrame* frame = UiFrame::get_Instance();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (!id.empty() && frame != nullptr && profile != nullptr && profile->get_Wallet().HasCurrency(id))
        frame->AddReceivedAmount(id, amount);
    if (id == RewardSpecialId && frame != nullptr) frame->SetSpecialRewardShown(true);
    ++arrived;
    // Rewards that are not currencies count here too. After a lost mission with groups of 2 and 1,
    // the first arrival (1 of 3) already starts the second group, the next finds no group left,
    // and the third ends the sequence.
    if (arrived >= total) {
        RefillFlag = false;
        if (frame != nullptr) frame->ClearFlyEffects();
        if (completion) {
            // The callback is moved out and the member cleared before the call, so it runs once
            // and may itself store a new completion without destroying the function that is
            // running.
            std::function<void()> done = std::move(completion);
            completion = nullptr;
            done();
        }
        finished = true;
        return;
    }
    if (!MissionSucceeded()) PlayNextGroup();
}

bool MissionRewardSequence::TryFindRegionItem() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || profile->get_PendingRegionId().empty()) return true;
    // A failed search leaves the Ref empty, so a later call searches again; once an item is held,
    // the search is not repeated.
    if (regionItem) return false;
    regionItem = RegionNavigationItem::Find(profile->get_PendingRegionId());
    return static_cast<bool>(regionItem);
}

}  // namespace game
