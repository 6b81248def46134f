#pragma once

#include <vector>

#include "actors/PointsPopup.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {

class AnimalActor;
class VromiProcessBase;

// Two objects shown one at a time; a missing one is skipped (ShowB needs B).
class MarkerToggle : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> objectA;
    engine::Ref<engine::GameObject> objectB;

    void ShowA();
    void ShowB();

private:
    static const bool registered;
};

// Ends its object's life `seconds` after it starts counting.
class MarkerHintTimer : public engine::MonoBehaviour {
public:
    float seconds = 1.5f;
    void Update() override;

private:
    static const bool registered;
};

// The overhead marker of an actor in the overlay: the aim highlight and the
// aim progress, a spotted state with its badge, a row of icons, a timed
// indicator, a target cue, an attached object, the reward pop-up of a kill,
// direction hints for an actor off the screen, the health bar and kill
// indicator the actor drives, and the kill labels its hits fill. Unless the
// actor is of kind 3 the marker's anchor is registered with the edge
// indicators. Every optional object may be missing; its step is skipped.
class ActorMarker : public engine::MonoBehaviour {
public:
    static constexpr const char* kHintPrefabPath = "Actors/MarkerHint";
    static constexpr float kHintSeconds = 1.5f;
    static constexpr int kHintCapacity = 8;

    engine::Ref<engine::GameObject> baseIcon;
    engine::Ref<engine::Transform> iconRow;
    engine::Ref<engine::GameObject> iconPrefab;
    float iconSpacing = 20.0f;
    engine::Ref<engine::Component> screenAnchor;
    engine::Ref<engine::Component> edgeIndicator;
    engine::Ref<engine::GameObject> aimHighlight;
    engine::Ref<VromiMeter> aimMeter;
    engine::Ref<engine::GameObject> smallRewardPrefab;
    engine::Ref<engine::GameObject> largeRewardPrefab;
    engine::Ref<VromiProcessBase> targetCue;
    engine::Ref<engine::GameObject> spottedObject;
    engine::Ref<engine::GameObject> attachedPrefab;
    engine::Ref<engine::GameObject> timedIndicator;
    engine::Ref<engine::GameObject> clearedObject;
    // driven by the actor
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<VromiMeter> healthMeter;
    engine::Ref<VromiMeter> healthTrailMeter;
    engine::Ref<engine::GameObject> killIndicator;
    // kill labels
    engine::Ref<VromiText> rewardLabel;
    engine::Ref<VromiText> zoneLabel;
    engine::Ref<PointsPopup> pointsPopupPrefab;

    void Update() override;
    void OnDisable() override { ClearHints(); }
    void OnDestroy() override;

    void Attach(AnimalActor* actor, int iconCount);
    void ResetMarker();
    void SetSpotted(bool spotted, bool keepCue);
    void SetNotSpotted(bool value) { spotted = !value; }
    void SetBadgeVisible(bool visible);
    void SetBadge(engine::GameObject* badge);
    void ShowAttached();
    void HideAttached();
    void ShowTimedIndicator();
    void ShowOffscreenHint();
    // The large pop-up above the middle of the mission targets' rewards, else the small one.
    void ShowRewardPopup(int amount);
    void ClearHints();
    // Sets a missing-or-not object active, only when that changes it.
    static void SetObjectActive(engine::GameObject* object, bool on);

    [[nodiscard]] AnimalActor* get_Actor() const;
    [[nodiscard]] bool get_AttachedShown() const { return attachedShown; }
    void set_AttachedShown(bool value) { attachedShown = value; }
    [[nodiscard]] bool get_Spotted() const { return spotted; }
    [[nodiscard]] bool get_Registered() const { return registered; }
    [[nodiscard]] engine::GameObject* get_Badge() const { return badge.get(); }
    [[nodiscard]] engine::GameObject* get_AttachedInstance() const { return attachedInstance.get(); }
    [[nodiscard]] MarkerToggle* get_CueToggle() const { return cueToggle.get(); }
    [[nodiscard]] float get_TimedIndicatorTime() const { return timedIndicatorTime; }
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& get_Hints() const { return hints; }
    [[nodiscard]] engine::GameObject* get_LastRewardPopup() const { return lastRewardPopup.get(); }
    // Set by HideAttached, cleared by ShowAttached.
    [[nodiscard]] bool get_AttachedHidden() const { return attachedHidden; }

private:
    static const bool typeRegistered;
    void UpdateTimedIndicator();

    engine::Ref<engine::Object> actor;
    AnimalActor* attachedActor = nullptr;  // the actor above, while it lives
    engine::Ref<MarkerToggle> cueToggle;
    engine::Ref<engine::GameObject> attachedInstance;
    bool cueShown = false;
    bool spotted = false;
    bool keepCue = false;
    bool registered = false;
    engine::Ref<engine::GameObject> badge;
    float timedIndicatorTime = 0.0f;
    engine::Ref<engine::GameObject> hintPrefab;
    std::vector<engine::Ref<engine::GameObject>> hints;
    bool attachedShown = false;
    bool attachedHidden = false;
    engine::Ref<engine::GameObject> lastRewardPopup;
};

}  // namespace game
