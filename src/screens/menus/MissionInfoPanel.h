#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TrackedMonoBehaviour.h"
#include "engine/Ref.h"
#include "storage/TimeSpan.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Animation;
class Component;
class GameObject;
}  // namespace engine

namespace game {

class AssetReference;
class MissionCostLabel;
class MissionDefinition;
class PlayerProfile;
class VromiButton;
class VromiMeter;
class VromiText;
class VromiTransitionTweener;

// One mission of a mission list: title, done state, a progress row of pips
// with a meter and a position text, a subtitle or a live countdown, a pop-up
// badge and an object carried under the panel. Every live panel is tracked,
// so one of them can be marked selected among all.
class MissionInfoPanel : public TrackedMonoBehaviour<MissionInfoPanel>, public IVromiActionHandler {
public:
    static constexpr const char* AnimatedDismissAction = "MissionInfoBadgeDismiss";
    static constexpr const char* InstantDismissAction = "MissionInfoBadgeHide";
    // position (one-based), length
    static constexpr const char* ProgressFormat = "{0}/{1}";
    static constexpr const char* TimeFormat = "{0:D2}";

    // The countdown's state: the time left, a value the panel does not read, and
    // the text shown once the time has run out.
    struct TimerRecord {
        TimeSpan remaining;
        float value = 0.0f;
        std::string expiredText;
    };
    using TimerSource = std::function<std::optional<TimerRecord>()>;

    std::vector<engine::Ref<engine::Component>> progressPips;
    engine::Ref<VromiMeter> progressMeter;
    engine::Ref<VromiText> progressText;
    engine::Ref<VromiText> titleText;
    engine::Ref<VromiText> detailText;
    engine::Ref<engine::GameObject> detailBackground;
    engine::Ref<engine::GameObject> doneObject;
    std::vector<engine::Ref<engine::GameObject>> notDoneObjects;
    engine::Ref<engine::GameObject> timerRunningObject;
    engine::Ref<engine::Component> flagObject;
    // Shows the mission's refill-meter cost.
    engine::Ref<MissionCostLabel> costLabel;
    engine::Ref<engine::GameObject> badgeObject;
    engine::Ref<VromiText> badgeText;
    engine::Ref<VromiTransitionTweener> badgeTweener;
    engine::Ref<engine::Animation> expiredAnimation;
    engine::Ref<engine::GameObject> expiredObject;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // accessors
    [[nodiscard]] std::int32_t get_Current() const { return current; }
    void set_Current(std::int32_t value) { current = value; }
    [[nodiscard]] std::int32_t get_Total() const { return total; }
    void set_Total(std::int32_t value) { total = value; }
    [[nodiscard]] engine::GameObject* get_AttachedObject() const { return attachedObject.get(); }
    // The mission's bubble content, once its load finished: the newest mission's only.
    [[nodiscard]] engine::GameObject* get_BubbleContent() const { return bubbleContent.get(); }
    // The button on the panel's object, found at awake; its actions carry the panel as their data.
    [[nodiscard]] VromiButton* get_Button() const { return button.get(); }
    void set_Button(VromiButton* value) { button = value; }
    [[nodiscard]] bool get_ExpiredShown() const { return expiredShown; }

    // filling
    void SetAttachedObject(engine::GameObject* object);
    void AttachUnder(engine::GameObject* parent);
    void SetDone(bool done);
    // A total of 0 gives an empty meter.
    void SetProgress(std::int32_t current, std::int32_t total);
    void SetMeter(float fraction);
    void SetFlagVisible(bool visible);
    void SetSubtitle(const std::string& text);
    void SetTimer(TimerSource source);
    void ShowBadge(const std::string& text);
    virtual void SetMission(const MissionDefinition* mission);

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Marks the panel's button selected and every other panel's not; a panel
    // without a button is logged and skipped.
    static void Select(const MissionInfoPanel* panel);

    // hours:minutes:seconds, each part by TimeFormat; hours are not capped
    [[nodiscard]] static std::string FormatTime(std::int64_t seconds);
    // Whether the profile counts the mission as done, by its location's kind.
    [[nodiscard]] static bool IsMissionDone(const MissionDefinition& mission, const PlayerProfile* profile);

protected:
    void RefreshCountdown();

private:
    static const bool registered;
    void LoadBubbleContent(const MissionDefinition& mission);
    void OnBubbleContentLoaded(engine::GameObject* content, const MissionDefinition* mission, int load);

    bool expiredShown = false;
    engine::Ref<engine::GameObject> bubbleContent;
    int bubbleLoads = 0;
    engine::Ref<engine::GameObject> attachedObject;
    TimerSource timerSource;
    std::int32_t shownSeconds = 0;
    std::int32_t current = 0;
    std::int32_t total = 0;
    engine::Ref<VromiButton> button;
};

// How many steps of a numbered series the player has left.
class SeriesMissionInfoPanel : public MissionInfoPanel {
public:
    // + the step number 1 ..
    static constexpr const char* SeriesIdFormat = "series_{0}";
    static constexpr const char* SeriesRemainingSingular = "series_remaining_one";
    static constexpr const char* SeriesRemainingPlural = "series_remaining_many";
    static constexpr const char* SingleValueFormat = "{0}";
    static constexpr std::int32_t SeriesLength = 11;

    engine::Ref<VromiText> remainingText;

    void Update() override;
    void RefreshRemaining();
    // SeriesLength - n for the first n whose id the profile lacks; 0 when all are held.
    [[nodiscard]] static std::int32_t CountRemaining(const PlayerProfile& profile);

private:
    static const bool registered;
};

}  // namespace game
