#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "storage/DateTime.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class CountdownText;
class CountdownTextElement;
class ScheduledRewardDefinition;
class StoreItemDefinition;
class VromiButton;
class VromiText;

// The player's standing in the running scheduled event, over the profile's
// event progress: rewards claimed, location keys marked, open entries.
class ScheduledEventMarks {
public:
    static constexpr const char* GrantReason = "23";

    // False without a profile or reward.
    [[nodiscard]] static bool IsClaimed(const ScheduledRewardDefinition* reward);
    // Records the reward claimed, grants its store item and saves the profile;
    // false (nothing granted) when it is not claimable now.
    static bool Claim(const ScheduledRewardDefinition* reward);
    // The reward's place on the running event's track, from 0; -1 when absent.
    [[nodiscard]] static int IndexOf(const ScheduledRewardDefinition* reward);
    // Whether the event's progress entry has marked the location key; true
    // while the event has no entry (or there is no profile): nothing to mark.
    [[nodiscard]] static bool HasLocationKey(const std::string& eventId, std::int32_t key);
    // Marks the key in the event's entry (made when missing) and saves the profile.
    static void AddLocationKey(const std::string& eventId, std::int32_t key);
    // The distinct location keys of the running event's active dated missions
    // that its entry has not marked; 0 while none runs.
    [[nodiscard]] static int CountOpenEventItems();
    // Any item of the store item's bundle (the item included) is a weapon.
    [[nodiscard]] static bool HoldsWeapon(StoreItemDefinition* item);
    // The time left to `end` plus a minute, in seconds, at the trusted now.
    [[nodiscard]] static double SecondsWithGrace(const DateTime& end);
    static constexpr const char* EndedTextKey = "CountdownEndedText";
    // Makes the event countdown (running, showing the ended text once the time is
    // up, zero units never shown) on first use and restarts it on later ones.
    static void RunCountdown(std::shared_ptr<CountdownText>& countdown, float seconds);

    ScheduledEventMarks() = delete;
};

// The screen that opens when an event reward has been earned: it grants the
// reward once when it wakes and plays the reveal (the reward's action after
// 2 s, the pending reward cleared 1 s later).
class EventRewardScreen : public MonoSingleton<EventRewardScreen>, public IVromiActionHandler {
public:
    static constexpr const char* BundleName = "ScheduledEventContent";
    static constexpr const char* WeaponRewardAction = "ShowEventWeaponReward";
    static constexpr const char* RewardAction = "ShowEventReward";
    static constexpr const char* ContinueAction = "EventRewardContinue";
    static constexpr float RevealSeconds = 2.0f;
    static constexpr float SettleSeconds = 1.0f;

    engine::Ref<engine::Component> celebration;
    engine::Ref<engine::GameObject> introPanel;
    engine::Ref<engine::GameObject> mainPanel;

    void Awake() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // The reward being revealed; null before and after.
    [[nodiscard]] ScheduledRewardDefinition* get_PendingReward() const { return pendingReward.get(); }
    // The pending reward of the screen when one exists.
    [[nodiscard]] static ScheduledRewardDefinition* FindPendingReward();

private:
    engine::IEnumerator RevealRoutine();
    void SetCelebrating(bool value);

    std::shared_ptr<ScheduledRewardDefinition> pendingReward;

    static const bool registered;
};

// The running event's name.
class EventNameLabel : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> text;

    void Start() override;

private:
    static const bool registered;
};

// The event button's panel: how many dated missions are open, the time left,
// and the notice shown when the event has ended.
class EventCounterPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* InfoCloseAction = "EventInfoClose";
    static constexpr const char* OpenEventAction = "EventKind6Action";
    static constexpr const char* EndedTextKey = ScheduledEventMarks::EndedTextKey;

    engine::Ref<engine::GameObject> badge;
    engine::Ref<VromiText> countText;
    engine::Ref<VromiButton> openButton;
    engine::Ref<engine::GameObject> endedPanel;
    engine::Ref<CountdownTextElement> countdownWidget;

    void Refresh();
    void RefreshCountdown();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnEnable() override { Refresh(); }

    [[nodiscard]] const std::shared_ptr<CountdownText>& get_Countdown() const { return countdown; }

private:
    std::shared_ptr<CountdownText> countdown;

    static const bool registered;
};

}  // namespace game
