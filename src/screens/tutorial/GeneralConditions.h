#pragma once

#include <any>
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/tutorial/IUiCondition.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// Conditions about the scene, the screens and the game's switches.

class AlwaysMetCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override { return true; }

private:
    static const bool registered;
};

// The target object is set and active itself.
class ObjectActiveCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    engine::Ref<engine::GameObject> target;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Counts its delay down on the frames its sequence asks (scaled frame time),
// then holds while no level-up panel is open. The remaining time is the setting.
class DelayCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    float delay = 0.0f;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The testers' tutorial switch has the expected value.
class DebugOptionCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    bool expected = true;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Latches once a UI action of its name reaches it (sent from its object or a child).
class ActionReceivedCondition : public engine::MonoBehaviour, public IUiCondition, public IVromiActionHandler {
public:
    std::string actionName;

    [[nodiscard]] bool IsMet() override { return received; }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
    bool received = false;
};

// Scheduled content runs now.
class ScheduledContentActiveCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// A named content switch is on: the tuning value of the key read as a bool
// (ContentValueOverrides holds the content store's named values); an empty key
// is met, a key without a value is not.
class ContentSwitchCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string switchKey;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The menu frame's panel is shown.
class UiFrameCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The featured sale item is on sale, not owned, while the time is trusted.
class FeaturedSaleCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Met while no sequence of its key has begun since the profile last recorded a
// mission result. Woken beside a tutorial sequence, it takes that sequence's key.
class NotShownYetCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string key;

    void Awake() override;
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

}  // namespace game
