#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/tutorial/ITutorialStepListener.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace game {

class AnimalActor;
class VromiText;

// The listeners that change the game around a tutorial step when it starts
// and ends. Each does nothing where the singleton or record it needs is
// missing.

// Switches its objects on (or off) when the step starts.
class ObjectSwitchListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool active = true;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Pays a one-time grant when the step starts: a fixed amount and, with a
// weapon, that weapon's price in the currency. The key is claimed before
// anything is paid, so a grant pays once per profile.
class CurrencyGrantListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    static constexpr int kWalletReason = 19;

    std::string grantKey;
    std::string currencyId;
    int amount = 0;
    std::string weaponId;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Raises the balance of a currency to at least `target` when the step starts; never lowers it.
class CurrencyTopUpListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    std::string currencyId;
    int target = 0;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Sets the mission HUD's control locks (fire, reload, spare, zoom out, zoom
// in) and the zoom panel's lock while the step shows; the end clears all six.
class HudLockListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    bool lockControl1 = false;
    bool lockControl2 = false;
    bool lockControl3 = false;
    bool lockZoomPanel = false;
    bool lockControl4 = false;
    bool lockControl5 = false;

    void OnStepStarted() override;
    void OnStepEnded() override;

private:
    static const bool registered;
    static void Apply(bool c1, bool c2, bool c3, bool zoomPanel, bool c4, bool c5);
};

// Sends a UI action from the step object when the step starts (an empty name sends nothing).
class StepStartActionSender : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    std::string actionName;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Sends a UI action with an object as its data when the step starts.
class StepStartDataActionSender : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    std::string actionName;
    engine::Ref<engine::Object> data;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Has the application's sound queue drop the next request of each sound when the step starts.
class SoundSkipListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    std::vector<std::string> soundIds;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Shows a localised text when the step starts.
class LocalizedTextListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    engine::Ref<VromiText> text;
    std::string key;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Reports the tutorial's completion once per profile when its step starts:
// the profile's mark, an attribution event (when its token is configured) and
// the tutorial's content placement.
class TutorialCompletionReport : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    static constexpr int kPlacement = 10;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Clears the profile's tutorial switch when the step starts.
class ProfileSwitchListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Keeps the kill overlay from showing while the step shows.
class KillFeedbackSuppressor : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    void OnStepStarted() override;
    void OnStepEnded() override;

private:
    static const bool registered;
};

// Picks the item at `index` on a list screen when the step starts: the target
// handles the item-pick action itself, then the action goes up from this object
// as well. Nothing without a target that handles actions.
class IndexedActionListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    // The action the list screens answer with the item index as its data.
    static const char* const kAction;

    engine::Ref<engine::MonoBehaviour> target;
    int index = -1;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Brings up the menu frame's reveal object when the step starts.
class FrameObjectListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Holds the player's aim still while the step shows.
class AimLockListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    void OnStepStarted() override;
    void OnStepEnded() override;

private:
    static const bool registered;
};

// Switches the shooter to each slot whose weapon is of `weaponClass`, in slot
// order (the last match wins), when the step starts; then clears the
// profile's tutorial switch, matched or not. Nothing without a shooter.
class WeaponClassSelectListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    static constexpr int kSlots = 3;

    int weaponClass = 0;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Draws the rig toward the first mission target while the step shows.
class MissionTargetLookListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    static constexpr float kLookStrength = 0.5f;

    void OnStepStarted() override;
    void OnStepEnded() override;
    // The first live actor, in list order, that is a mission target; null for none.
    [[nodiscard]] static AnimalActor* FindFirstMissionTarget();

private:
    static const bool registered;
};

// Sets the rig's two aim-speed multipliers when the step starts.
class RigLookSpeedListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    float lookSpeedA = 1.0f;
    float lookSpeedB = 1.0f;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

// Helps the aim toward the first mission target and highlights it while the
// step shows.
class MissionTargetAssistListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    void OnStepStarted() override;
    void OnStepEnded() override;
    [[nodiscard]] AnimalActor* get_Target() const;

private:
    static const bool registered;
    engine::Ref<engine::Object> target;
};

// Switches the mission scene to a camera view when the step starts; the
// camera rig's blend restarts unless kept, and its follow switch is set.
class CameraViewListener : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    std::string viewName;
    bool keepRigState = false;
    bool rigFollow = false;

    void OnStepStarted() override;
    void OnStepEnded() override {}

private:
    static const bool registered;
};

}  // namespace game
