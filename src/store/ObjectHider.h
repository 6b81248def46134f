#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Deactivates its objects once, in its start step, when its test says the
// player no longer needs them (badges, arrows, hint objects). Never reactivates.
class ObjectHider : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    void Start() override { Apply(); }
    // Deactivates every live object, in order, when ShouldHide is true.
    void Apply();
    [[nodiscard]] virtual bool ShouldHide() { return false; }

private:
    static const bool registered;
};

// Hides while none of its profile flags is set (never while hints are off).
class ProfileFlagObjectHider : public ObjectHider {
public:
    std::string flagKey;
    std::vector<std::string> flagKeys;

    // Adds the single key to the list, then applies.
    void Start() override;
    [[nodiscard]] bool ShouldHide() override;

private:
    static const bool registered;
};

// Hides by the id-set test of the profile's held ids; with the hints switch
// respected, never while hints are off.
class ProfileIdsObjectHider : public ObjectHider {
public:
    std::vector<std::string> ids;
    int mode = 0;
    bool respectHintsSwitch = false;

    [[nodiscard]] bool ShouldHide() override;

private:
    static const bool registered;
};

// Hides while the testers' tutorial debug switch is on.
class DebugOptionObjectHider : public ObjectHider {
public:
    [[nodiscard]] bool ShouldHide() override;

private:
    static const bool registered;
};

}  // namespace game
