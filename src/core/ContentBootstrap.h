#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// A component that takes the values a ContentBootstrap passes on (1 for its
// show action, 3 for its hide action).
class ContentBootstrapReceiver : public engine::MonoBehaviour {
public:
    virtual void SetValue(int value) { lastValue = value; }
    [[nodiscard]] int get_LastValue() const { return lastValue; }

private:
    static const bool registered;
    int lastValue = 0;
};

// Makes a scene usable on its own: hides its content root, starts the content
// loader, waits for it, loads the game data and shows the root again. It
// passes its two actions on, as values, to the active receivers under the root;
// the actions reach it through the dispatch like those of any action handler.
class ContentBootstrap : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kShowAction = "BootstrapShow";
    static constexpr const char* kHideAction = "BootstrapHide";

    engine::Ref<engine::GameObject> root;

    void Awake() override;
    void Start() override;
    [[nodiscard]] engine::IEnumerator StartRoutine();
    // Whether the action is one of the two (passed on even when no receiver is active).
    bool HandleAction(const std::string* action);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void Broadcast(int value);
    [[nodiscard]] const std::vector<engine::Ref<ContentBootstrapReceiver>>& get_Receivers() const { return receivers; }

private:
    static const bool registered;
    std::vector<engine::Ref<ContentBootstrapReceiver>> receivers;
};

}  // namespace game
