#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiButtonContainer;
class VromiButtonStateReaction;

// Switches the state reactions of its object when the button container there
// changes its visual state: the reactions of the left state exit last to first,
// then those of the entered state enter first to last.
class VromiButtonContainerStateTracker : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/Button Container State Tracker";
    // A new list of the reaction components of this object (not its children), in
    // component order, disabled ones included.
    [[nodiscard]] std::vector<VromiButtonStateReaction*> CollectReactions() const;
    // Leaves the current state and enters `name`; nothing when it is the current one.
    void SetState(const std::string& name);
    [[nodiscard]] const std::optional<std::string>& get_CurrentState() const { return currentState; }

    // messages
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static const bool registered;

    void Initialize();

    std::vector<engine::Ref<VromiButtonStateReaction>> reactions;
    bool reactionsCollected = false;
    engine::Ref<VromiButtonContainer> container;
    MulticastEvent<const std::string&>::HandlerId subscription = 0;
    std::optional<std::string> currentState;
    bool started = false;
};

}  // namespace game
