#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class RegionNavigationItem;
class VromiProcessBase;

// One reward of a summary page: its currency (or reward) id, its amount and
// where it starts relative to the reward anchor.
struct LabelCountEntry {
    LabelCountEntry() = default;
    LabelCountEntry(std::string label_, std::int64_t count_, engine::Vector3 position_)
        : label(std::move(label_)), count(count_), position(position_) {}
    std::string label;
    std::int64_t count = 0;
    engine::Vector3 position;
};

using RewardGroups = std::vector<std::vector<LabelCountEntry>>;

// The reward part of the mission results: a queue of short messages shown one
// after another, then each reward group flown into the frame's counters, the
// progress snapshot following each landing, and the completion once every
// reward has arrived. Groups play on the player's actions after a won mission;
// after a lost one the next group starts each time a reward arrives. A reward
// that cannot fly (no effect, no target, nothing to fly)
// counts as arrived at once, its amount still added to the frame.
class MissionRewardSequence : public MonoSingleton<MissionRewardSequence>, public IVromiActionHandler {
public:
    static constexpr const char* RewardNextMessage = "RewardNextMessage";
    static constexpr const char* RewardNextGroup = "RewardNextGroup";
    // The string table of the messages.
    static constexpr const char* UiStringTable = "UI";
    static constexpr const char* RewardHeadlineKey = "reward_headline";
    static constexpr const char* RewardStatsManyKey = "reward_stats_many";
    static constexpr const char* RewardStatsOneKey = "reward_stats_one";
    static constexpr const char* RewardBonusManyKey = "reward_bonus_many";
    static constexpr const char* RewardBonusOneKey = "reward_bonus_one";
    static constexpr const char* RewardFixedLineKey = "reward_fixed_line";
    static constexpr const char* RewardFixedId = "region_unlock";
    static constexpr const char* RewardSpecialId = "special";
    static constexpr float EntrySpacingSeconds = 0.05f;

    // Set while a refill bought during the results is on its way: every flight
    // finishes by itself; cleared when all rewards have arrived.
    static inline bool RefillFlag = false;

    float messageDelay = 0.5f;
    // The panel's animation process, restarted with every group.
    engine::Ref<VromiProcessBase> panelProcess;
    engine::Ref<engine::Component> firstAnchor;
    engine::Ref<engine::Component> secondAnchor;
    engine::Ref<engine::Transform> messageParent;
    engine::Ref<engine::GameObject> messagePrefab;

    [[nodiscard]] bool get_Ready() const { return ready; }
    void set_Ready(bool value) { ready = value; }
    void MarkReady() { ready = true; }
    [[nodiscard]] bool get_Finished() const { return finished; }
    void set_Finished(bool value) { finished = value; }

    void Start() override;
    void ShowMissionRewards(RewardGroups groups, std::function<void()> onComplete);
    // One message and one fixed reward of amount 1: the announcement of a
    // newly unlocked area.
    void ShowFixedReward();
    void Show(RewardGroups groups, std::function<void()> onComplete);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void ShowNextMessage();
    void PlayNextGroup();
    // True without a pending region in the profile. Otherwise, while no region
    // item is held, looks the region's item up and keeps it, answering whether
    // one was found; false while one is held.
    bool TryFindRegionItem();
    // The item the region reward flies to, or null.
    [[nodiscard]] RegionNavigationItem* get_RegionItem() const { return regionItem.get(); }

    // queries
    [[nodiscard]] const std::deque<std::string>& get_Messages() const { return messages; }
    [[nodiscard]] const std::vector<std::string>& get_ShownMessages() const { return shownMessages; }
    [[nodiscard]] int get_Arrived() const { return arrived; }
    [[nodiscard]] int get_Total() const { return total; }
    // Reward groups not yet flown.
    [[nodiscard]] int get_GroupsLeft() const { return static_cast<int>(groups.size()); }
    // Whether a message toast is still to come or on screen and not finished:
    // the results stay until their last toast has run out. A message without a
    // toast (a plain text prefab, or none) has nothing to wait for.
    [[nodiscard]] bool get_IsShowingMessages() const;

private:
    static const bool registered;

    engine::IEnumerator FirstMessageAfterDelay();
    engine::IEnumerator FlyGroup(std::vector<LabelCountEntry> group);
    void FlyReward(const LabelCountEntry& entry);
    void OnRewardLanded(const std::string& id);
    void OnRewardDone(const std::string& id, std::int64_t amount);
    [[nodiscard]] static bool MissionSucceeded();

    std::function<void()> completion;
    engine::Ref<RegionNavigationItem> regionItem;
    RewardGroups groups;
    int arrived = 0;
    int total = 0;
    std::deque<std::string> messages;
    std::vector<std::string> shownMessages;
    // The message on screen; it goes when the next one comes or it has finished.
    engine::Ref<engine::GameObject> shownMessage;
    bool ready = false;
    bool finished = false;
};

}  // namespace game
