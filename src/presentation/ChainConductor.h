#pragma once

#include <string>

#include "content/ContentPath.h"
#include "presentation/EffectContainer.h"

namespace game {

// Chains effects: as its effect plays it sends an action and spawns a
// follow-up; as its effect is killed (not silently) it sends another action
// and spawns another follow-up. A follow-up shows at the screen position the
// first effect had.
class ChainConductor : public EffectConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Chain";
    void set_ActionOnTrigger(std::string value) { actionOnTrigger = std::move(value); }
    void set_EffectOnTrigger(ContentPath value) { effectOnTrigger = std::move(value); }
    void set_ActionOnKill(std::string value) { actionOnKill = std::move(value); }
    void set_EffectOnKill(ContentPath value) { effectOnKill = std::move(value); }

    void Awake() override { FindContainer(); }
    void OnEffectHookA() override;
    void OnEffectKill(bool silent) override;

private:
    static const bool registered;
    void Spawn(const ContentPath& path);

    std::string actionOnTrigger;
    ContentPath effectOnTrigger;
    std::string actionOnKill;
    ContentPath effectOnKill;
};

}  // namespace game
