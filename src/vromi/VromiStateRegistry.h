#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiStateBase.h"

namespace game {

// The states under a machine's object, gathered once (active objects only).
class VromiStateRegistry : public engine::MonoBehaviour {
public:
    // Fills the list when it is empty; a list with entries is never refreshed.
    void EnsureStates();
    // By object name (ordinal); does not gather.
    [[nodiscard]] VromiStateBase* FindByObjectName(const std::string& name) const;
    // Gathers, then the first state whose name or alternate name matches.
    [[nodiscard]] VromiStateBase* FindState(const std::string& name);
    [[nodiscard]] const std::vector<engine::Ref<VromiStateBase>>& get_States() const { return states; }

private:
    static const bool registered;
    std::vector<engine::Ref<VromiStateBase>> states;
};

}  // namespace game
