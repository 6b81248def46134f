#pragma once

#include <unordered_map>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "vromi/VromiButtonStateReaction.h"

namespace game {

// The reaction kinds. Each does nothing while its target is not set (or destroyed).
// Saved values are written by OnStateEnter and read by OnStateExit; an exit with
// no entry before restores the initial saved value.

// Deactivates the object while the state lasts; restores its own active flag.
class VromiReactionHideObject : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> target;
    [[nodiscard]] std::string GetDisplayName() const override { return "Hide Object"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    bool savedActive = false;
};

// Activates the object while the state lasts; restores its own active flag.
class VromiReactionShowObject : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> target;
    [[nodiscard]] std::string GetDisplayName() const override { return "Show Object"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    bool savedActive = false;
};

// Deactivates the component's object while the state lasts.
class VromiReactionHideComponentObject : public VromiButtonStateReaction {
public:
    engine::Ref<engine::Component> target;
    [[nodiscard]] std::string GetDisplayName() const override { return "Hide Component Object"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    bool savedActive = false;
};

// Activates the component's object while the state lasts.
class VromiReactionShowComponentObject : public VromiButtonStateReaction {
public:
    engine::Ref<engine::Component> target;
    [[nodiscard]] std::string GetDisplayName() const override { return "Show Component Object"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    bool savedActive = false;
};

// Moves the object by `offset` from the local position saved at entry.
class VromiReactionMove : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset;
    [[nodiscard]] std::string GetDisplayName() const override { return "Move"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    engine::Vector3 savedPosition;
};

// Sets the object's local scale to `scale` (not multiplied).
class VromiReactionScale : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    [[nodiscard]] std::string GetDisplayName() const override { return "Scale"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    engine::Vector3 savedScale;
};

// Puts every widget of the target's tree into `displayMode` (a widget that drew
// with its own material, mode 0, gets `material` on its renderer when set); the
// exit gives the widgets recorded at the last entry their old modes and materials back.
class VromiReactionDisplayMode : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> target;
    int displayMode = 5;
    engine::Ref<engine::Material> material;
    [[nodiscard]] std::string GetDisplayName() const override { return "Display Mode"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    struct DisplayModeRecord {
        int oldMode = 0;
        engine::Ref<engine::Material> oldMaterial;  // only for mode 0
    };
    // By the instance id of the widget's object.
    std::unordered_map<int, DisplayModeRecord> records;
};

// Spawns the prefab from the object pool under `parent` (or the reaction's own
// transform) at entry, replacing the one spawned before; the exit leaves it.
class VromiReactionSpawn : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::Transform> parent;
    [[nodiscard]] std::string GetDisplayName() const override { return "Spawn"; }
    void OnStateEnter() override;
    void OnStateExit() override {}
    [[nodiscard]] engine::GameObject* get_Spawned() const { return spawned.get(); }

private:
    static const bool registered;
    engine::Ref<engine::GameObject> spawned;
};

// Tints every widget of the target's tree with `color`; the exit restores the
// colours recorded at the last entry. A text draws its glyphs on its own
// object (its only generated child is the drop shadow, drawn in its own
// shadow colour), so a text is tinted as the widget it is and no child object
// stands in for its glyphs.
class VromiReactionTint : public VromiButtonStateReaction {
public:
    engine::Ref<engine::GameObject> target;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    [[nodiscard]] std::string GetDisplayName() const override { return "Tint"; }
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static const bool registered;
    std::unordered_map<int, engine::Color> records;
};

}  // namespace game
