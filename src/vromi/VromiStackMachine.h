#pragma once

#include <string>

#include "vromi/VromiStateMachineBase.h"

namespace game {

// A history of states: a requested state is pushed and the covered one's
// content unloaded (its entry stays); `backAction` returns to the previous
// state, `rootAction` to the first. Back requests made before the running one
// completes accumulate: two backs pop two entries in one transition.
class VromiStackMachine : public VromiStateMachineBase {
public:
    static constexpr const char* kMenuPath = "Vromi State/Stack Machine";
    std::string backAction;
    std::string rootAction;
    // A request for a state already open with the same data returns to it.
    bool reuseOpenStates = false;

    [[nodiscard]] VromiStateChange GetChangeKind() const override { return VromiStateChange::Push; }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // stack operations
    virtual void Show(VromiStateBase* state, std::any data, bool alternate);
    virtual void Back();
    virtual void PopTo(VromiStateBase* state, bool alternate);
    // Nothing with fewer than two entries.
    void PopToRoot();
    void GoToState(const std::string& name);

protected:
    // Runs the back or root action the action names; false for any other action.
    bool HandleBackOrRoot(const std::string& action);

private:
    static const bool registered;
};

}  // namespace game
