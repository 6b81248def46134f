#pragma once

#include "engine/ExecuteInEditMode.h"
#include "engine/MonoBehaviour.h"

namespace game {

// The root of the framework's components: a logical active flag, separate from
// the engine's enabled flag and the object's activation, with a change hook; and a
// run-once initialisation that subclasses call from their awake or start code.
// The family also runs in the editor.
class VromiComponent : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;

    // active flag: what it means is up to the subclass (OnActiveChanged)
    [[nodiscard]] bool get_Active() const { return active; }
    // A different value is stored, then OnActiveChanged runs once.
    void set_Active(bool value);

    // initialisation
    // Runs OnInitialize the first time only; the flag is set before the hook runs.
    void EnsureInitialized();
    [[nodiscard]] bool get_Initialized() const { return initialized; }
    void Refresh() { OnRefresh(); }

    // The engine's messages, empty here; a subclass that overrides one calls
    // this version at the start or at the end of its own.
    void Awake() override {}
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

protected:
    VromiComponent() = default;

    virtual void OnInitialize() {}
    virtual void OnRefresh() {}
    virtual void OnActiveChanged() {}

private:
    static const bool registered;

    bool active = true;
    bool initialized = false;
};

}  // namespace game
